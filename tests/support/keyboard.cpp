#include "support/keyboard.h"

#include <QTest>

namespace testsupport {

void typeOnKeyboard(QWidget *widget, const QString &text)
{
    static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    for (const QChar ch : text) {
        const bool shift = ch.isUpper() || shifted.contains(ch);
        // Qt's key codes of the printable ASCII characters are their upper-case codes.
        const auto key = Qt::Key(ch.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(ch),
                            shift ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

} // namespace testsupport
