#include "platform/widgets/length_limit.h"

#include "platform/widgets/grid_edit_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <memory>
#include <utility>

namespace widgets {

namespace {

constexpr int lineUnlimited = 32767; // a line edit's own default
const char *const limitProperty = "orvantaLengthLimit";
bool waitForFocus = false;
constexpr int focusBackWait = 300; // ms; the window system gives it back within a few

void showNotice(QWidget *box, int limit)
{
    QApplication::beep();
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), lengthLimitText(limit), box);
}

// Shows the notice once the box's window is the focus window again (at once when it is). Some
// platforms never report the focus back after a menu; after a moment the notice is shown then,
// unless another window has taken the keyboard.
void showNoticeOnceFocused(QWidget *box, int limit)
{
    QWindow *home = box->window()->windowHandle();
    if (!home || QGuiApplication::focusWindow() == home) {
        showNotice(box, limit);
        return;
    }
    auto *waiting = new QObject(box);
    const auto settled = std::make_shared<bool>(false);
    const auto settle = [waiting, settled, box, home, limit] {
        if (std::exchange(*settled, true))
            return;
        waiting->deleteLater();
        QWindow *focus = QGuiApplication::focusWindow();
        if (!focus || focus == home) // after the focus change's own events
            QTimer::singleShot(0, box, [box, limit] { showNotice(box, limit); });
    };
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, waiting, [settle](QWindow *focus) {
        if (focus)
            settle();
    });
    QTimer::singleShot(focusBackWait, waiting, settle);
}

} // namespace

QString lengthLimitText(int length)
{
    return QStringLiteral("At most %1 characters.").arg(length);
}

void limitLength(QWidget *box, int length)
{
    if (auto *le = qobject_cast<QLineEdit *>(box))
        le->setMaxLength(length > 0 ? length : lineUnlimited);
    else if (qobject_cast<QPlainTextEdit *>(box) || qobject_cast<QTextEdit *>(box))
        box->setProperty(limitProperty, std::max(0, length));
}

int lengthLimit(const QWidget *box)
{
    if (const auto *le = qobject_cast<const QLineEdit *>(box))
        return le->maxLength() >= lineUnlimited ? 0 : le->maxLength();
    return box ? box->property(limitProperty).toInt() : 0;
}

int lengthRoom(const QWidget *box)
{
    const int limit = lengthLimit(box);
    if (limit <= 0)
        return -1;
    qsizetype used = 0;
    if (const auto *grid = qobject_cast<const GridEditBox *>(box); grid && grid->offersText()) {
        // A grid's box replaces the text it offers whole, also where the window system's focus
        // return dropped its selection: the first key is no key too many.
        used = 0;
    } else if (const auto *le = qobject_cast<const QLineEdit *>(box)) {
        used = le->text().size() - le->selectedText().size();
    } else {
        const auto *pe = qobject_cast<const QPlainTextEdit *>(box);
        const auto *te = qobject_cast<const QTextEdit *>(box);
        const QTextCursor cursor = pe ? pe->textCursor() : te->textCursor();
        used = (pe ? pe->toPlainText() : te->toPlainText()).size()
            - (cursor.selectionEnd() - cursor.selectionStart());
    }
    return std::max(0, limit - int(used));
}

void showLengthLimit(QWidget *box)
{
    const int limit = lengthLimit(box);
    if (!box || limit <= 0)
        return;
    if (waitForFocus)
        showNoticeOnceFocused(box, limit);
    else
        showNotice(box, limit);
}

LengthLimitNoticeWaitsForFocus::LengthLimitNoticeWaitsForFocus() : m_before(waitForFocus)
{
    waitForFocus = true;
}

LengthLimitNoticeWaitsForFocus::~LengthLimitNoticeWaitsForFocus()
{
    waitForFocus = m_before;
}

} // namespace widgets
