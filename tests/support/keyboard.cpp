#include "support/keyboard.h"

#include "support/waiting.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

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

int enterInOpenedList(QComboBox *list)
{
    list->setFocus();
    list->showPopup();
    QWidget *popup = list->view()->window();
    if (!waitUntil([&] { return popup->isVisible(); })) {
        ADD_FAILURE() << list->objectName().toStdString() << " does not open";
        return -1;
    }
    const int highlighted = list->view()->currentIndex().row();
    // As the display sends it: to the list's own window, which has the keyboard.
    QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
    if (!waitUntil([&] { return !popup->isVisible(); }))
        ADD_FAILURE() << "Enter leaves " << list->objectName().toStdString() << " open";
    return highlighted;
}

} // namespace testsupport
