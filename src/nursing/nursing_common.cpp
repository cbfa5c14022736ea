/*
 * Shared helpers for the nursing tabs: user validation reduced to yes or no, a guarded exit from
 * the workspace, text forms for saving, and a programmatic Tab step. They keep no state of their
 * own.
 */
#include "nursing/nursing_common.h"

#include "core/app_state.h"
#include "core/user_validation.h"
#include "platform/widgets/msgbox.h"
#include "workspace/frmFinal.h"

#include <QLineEdit>

namespace nursing {

bool validateUser()
{
    return core::askValidatedUser().has_value();
}

bool validateUserUntil(const QString &question)
{
    return core::askValidatedUser(
               {QStringLiteral("Unable to continue this transaction! \n") + question})
        .has_value();
}

void exitWorkspace(workspace::frmFinal &workspace)
{
    if (workspace.header().patientName.startsWith(QLatin1Char(' ')))
        return;
    workspace.cmdExit_Click();
}

QString stampText(const QDateTime &when)
{
    return when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

QString noteText(const QString &text)
{
    QString stored = text;
    return stored.replace(QLatin1Char('\''), QChar(0x60));
}

void focusNext(QWidget *from)
{
    QWidget *top = from->window();
    // Qt's focus chain is a ring, so the walk ends on coming back to `from`, and the focus stays
    // put when no other enabled, visible widget takes Tab.
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(top)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace nursing
