// Every dialog answers the keyboard: Escape leaves it (through its cancelling button, or as its
// close box does; a question it asks first is answered Yes), unless only its own answer may
// close it.
#include "window_catalogue.h"

#include <QApplication>
#include <QTest>

namespace {

const QStringList noEscape {
    QStringLiteral("frmMeals"), // it closes only through OK, which answers the amount
    QStringLiteral("frmSpecimenEntry"), // it closes only through Enter, which answers the specimen
    QStringLiteral("frmRequestingDoctor"), // nothing is saved without a requesting doctor
    QStringLiteral("frmSplash"), // it closes itself after a second
};

TEST_F(WalkTest, EscapeLeavesEveryDialog)
{
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        widgets::Window &w = e.instance();
        if (w.kind() != widgets::WindowKind::Dialog || noEscape.contains(QLatin1String(e.name)))
            continue;
        SCOPED_TRACE(e.name);
        widgets::MsgBoxScript anyBox;
        widgets::ModalScript dialogs;
        for (int i = 0; i < 20; ++i)
            anyBox.answer(widgets::vbYes);
        bool shown = false;
        bool left = false;
        dialogs.then([&](QDialog *dialog) {
            shown = true;
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus && dialog->isAncestorOf(focus) ? focus : dialog, Qt::Key_Escape);
            left = !dialog->isVisible();
            if (!left)
                dialog->reject();
        });
        for (int i = 0; i < 20; ++i)
            dialogs.then([](QDialog *dialog) { dialog->reject(); }); // what the window opens
        try {
            walk::prepare(w);
            w.showModal();
        } catch (const std::exception &error) {
            ADD_FAILURE() << e.name << " does not open: " << error.what();
        }
        if (shown) {
            EXPECT_TRUE(left) << e.name << " stays open on Escape";
        }
        w.unload();
    }
}

} // namespace
