#include "platform/widgets/length_limit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolTip>

namespace widgets {

namespace {

constexpr int lineUnlimited = 32767; // a line edit's own default
const char *const limitProperty = "orvantaLengthLimit";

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
    if (const auto *le = qobject_cast<const QLineEdit *>(box)) {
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
    QApplication::beep();
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), lengthLimitText(limit), box);
}

} // namespace widgets
