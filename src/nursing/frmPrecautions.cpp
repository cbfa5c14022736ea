/*
 * Shows the precautions recorded for the workspace's admission and lets a validated user change
 * them. The text opens read-only, and one button serves as both Edit and Save, its caption being
 * the only record of which mode the window is in. Saving asks for confirmation, validates the
 * user, updates the history row, writes the station log and unloads the window, in that order.
 * Stopping at any of the first three steps leaves the window open with the typed text.
 */
#include "nursing/frmPrecautions.h"

#include "components/column_limits.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/patient_flags.h"
#include "nursing/nursing_common.h"
#include "platform/data/connection.h"
#include "platform/widgets/length_limit.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"
#include "workspace/frmFinal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace nursing {

namespace {

const QString notification = QStringLiteral("Notification");

// Empty when no workspace is loaded, so callers need no null check of their own.
QString workspaceAdmission()
{
    workspace::frmFinal *w = workspace::loadedWorkspace();
    return w ? w->header().idNum : QString();
}

} // namespace

frmPrecautions::frmPrecautions()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NoControlBox | widgets::CenterScreen)
{ }

void frmPrecautions::onLoad()
{
    setObjectName(QStringLiteral("frmPrecautions"));
    setWindowTitle(QStringLiteral("Precautions Entry"));
    buildControls();
    // Comes after buildControls, which creates the box.
    txtPrecautions->setPlainText(core::GetPrecautions(workspaceAdmission()));
}

void frmPrecautions::buildControls()
{
    widgets::LayoutBuilder rows(this);
    auto *band = rows.add(new QWidget);
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("background: rgb(192, 192, 192);"));
    widgets::LayoutBuilder bandLine = widgets::LayoutBuilder::within(band).columns();
    auto *image = bandLine.add(new QLabel);
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    lblBand = bandLine.fill(new QLabel(
        QStringLiteral("Please review the precautions that should be taken for the patient.")));
    lblDetails = rows.add(new QLabel(QStringLiteral("Precaution details:")));
    lblDetails->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    txtPrecautions = rows.add(new QPlainTextEdit);
    txtPrecautions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPrecautions->setObjectName(QStringLiteral("txtPrecautions"));
    components::limitToColumn(txtPrecautions,
                              QStringLiteral("PATIENT_DATA..tbPatientHistory.Precautions"));
    // Viewing is the opening state; edit() lifts this.
    txtPrecautions->setReadOnly(true);
    // Index 1 stands first in the button row, but the indexes follow PrecautionsButton, to which
    // cmdBtn_Click casts them.
    cmdBtn[1] = new QPushButton(QStringLiteral("Edit"));
    cmdBtn[0] = new QPushButton(QStringLiteral("Close"));
    rows.buttons({cmdBtn[1], cmdBtn[0]});
    for (int i = 0; i < 2; ++i)
        connect(cmdBtn[std::size_t(i)], &QPushButton::clicked, this,
                [this, i] { cmdBtn_Click(i); });
}

// The caption is the mode: "Save" means the text is open for editing. Changing that caption in
// edit() without changing it here would make the second press run edit() again instead of save().
// Before the buttons are built the answer is false.
bool frmPrecautions::editing() const
{
    return cmdBtn[1] && cmdBtn[1]->text() == QLatin1String("Save");
}

void frmPrecautions::cmdBtn_Click(int index)
{
    if (PrecautionsButton(index) == PrecautionsButton::Close) {
        leave();
        return;
    }
    // The guard covers both modes, so an error thrown by the update or the log is handled here and
    // the window stays open.
    core::guarded(this, [&] {
        if (editing())
            save();
        else
            edit();
    });
}

void frmPrecautions::edit()
{
    txtPrecautions->setReadOnly(false);
    txtPrecautions->setFocus();
    // Switches the mode: from here on editing() is true and the next press saves.
    cmdBtn[1]->setText(QStringLiteral("Save"));
}

// Each early return leaves the text unlocked and the button on "Save", so the user can try again
// without losing what was typed.
void frmPrecautions::save()
{
    if (widgets::msgBox(QStringLiteral("You are about to save the changes made. Do you want to "
                                       "continue?"),
                        widgets::vbYesNo | widgets::vbInformation, QStringLiteral("Confirmation"))
        != widgets::vbYes)
        return;
    // Must precede the log entry, which is written under the validated user's ID.
    if (!validateUser())
        return;
    const QString idNum = workspaceAdmission();
    // Read once, so that the update and the log entry carry the same text.
    const QString text = txtPrecautions->toPlainText();
    if (!writePrecautions(idNum, text)) {
        widgets::msgBox(QStringLiteral("Precautions were not saved: the admission has no history "
                                       "record."),
                        widgets::vbInformation, notification);
        return;
    }
    // Written only after the update has changed a row, so the log does not report a change that
    // found no record.
    core::WriteStationLog(idNum, QStringLiteral("UPDATE PRECAUTIONS: ") + text,
                          core::app().ValidatedUserID, core::app().StationCode);
    widgets::msgBox(QStringLiteral("Successfully updated precautions for the patient."),
                    widgets::vbInformation, notification);
    unload();
}

// Picks the history table by the last letter of the admission number, ignoring case and outer
// blanks: "12345B" or "12345b " goes to the outpatient table, "12345" to the inpatient one. An
// empty number also takes the inpatient branch.
bool frmPrecautions::writePrecautions(const QString &idNum, const QString &text)
{
    const bool visit = idNum.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
    const QString sql = visit
        ? QStringLiteral("UPDATE PATIENT_DATA..TBOUTPATIENTHISTORY SET PRECAUTIONS = ? WHERE "
                         "IDNUM = ?")
        : QStringLiteral(
            "UPDATE PATIENT_DATA..TBPATIENTHISTORY SET PRECAUTIONS = ? WHERE IDNUM = ?");
    // The number of rows changed tells whether a history row exists; 0 makes save() report that
    // there is none.
    return core::db().execute(sql, {text, idNum}) > 0;
}

} // namespace nursing
