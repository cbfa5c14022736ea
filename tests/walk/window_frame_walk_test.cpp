// Every window has its title. Every modal dialog has no minimise or maximise button, a close box
// only where closing cancels it, and comes back when the window manager minimises it. Every
// window opens inside the screen, centred on the frame unless its design places it.
#include "core/app_state.h"
#include "support/waiting.h"
#include "window_catalogue.h"

#include <QApplication>
#include <QScreen>

namespace {

// Placed by its design: the pharmacy's menu right of the frame's middle.
const QStringList placedByDesign {QStringLiteral("frmPharmacyRequest")};
// Titled by their openers, as the department or the patient asks.
const QStringList titledByOpener {QStringLiteral("frmRequest"), QStringLiteral("frmXray"),
                                  QStringLiteral("frmCF4Entry")};

class WindowFrameWalk : public WalkTest
{
protected:
    // Shows each window of the catalogue but the frame's children, as its opener does (a dialog
    // modally, its boxes and the dialogs it opens answered), hands it to `check` and closes it.
    void forEachShownWindow(const std::function<void(QWidget &, widgets::Window &)> &check)
    {
        for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
            widgets::Window &w = e.instance();
            if (w.kind() == widgets::WindowKind::MdiChild)
                continue;
            SCOPED_TRACE(e.name);
            if (!showAsOpened(w, widgets::vbOK, [&](QWidget &shown) { check(shown, w); }))
                ADD_FAILURE() << e.name << " never showed";
        }
    }
};

TEST_F(WindowFrameWalk, EveryWindowHasItsTitle)
{
    forEachWindow([](widgets::Window &w, const QString &name) {
        // A window without a title bar shows its title nowhere.
        if (!titledByOpener.contains(name) && !(w.styles() & widgets::NoTitleBar)) {
            EXPECT_FALSE(w.windowTitle().trimmed().isEmpty());
        }
    });
}

TEST_F(WindowFrameWalk, ModalDialogsHaveNoMinimiseOrMaximiseButtonAndComeBackWhenMinimised)
{
    forEachShownWindow([](QWidget &dialog, widgets::Window &w) {
        if (w.kind() != widgets::WindowKind::Dialog)
            return;
        const Qt::WindowFlags flags = dialog.windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint) << "a minimise button";
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << "a maximise button";
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), !(w.styles() & widgets::NoControlBox))
            << "a close box only where closing cancels";
        // As the window manager's own minimise button does.
        dialog.setWindowState(dialog.windowState() | Qt::WindowMinimized);
        EXPECT_TRUE(testsupport::waitUntil([&dialog] { return !dialog.isMinimized(); }))
            << "minimised, the program waits behind it unseen";
        EXPECT_TRUE(dialog.isVisible());
    });
}

TEST_F(WindowFrameWalk, EveryWindowOpensInsideTheScreenCentredOnTheFrame)
{
    // The frame as the nurse has it, and a mother selected whose name is as long as the three
    // name columns hold (50 characters each): the patient information shows it.
    window->showMaximized();
    testsupport::settle();
    core::app().CurrentPatient.PatientName = QString(50, u'W') + QStringLiteral(", ")
        + QString(50, u'W') + QLatin1Char(' ') + QString(50, u'W');
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const QPoint middle = window->frameGeometry().center();
    forEachShownWindow([&](QWidget &shown, widgets::Window &w) {
        const QRect at = shown.frameGeometry();
        EXPECT_TRUE(screen.contains(at)) << "outside the screen: " << at.x() << "," << at.y() << " "
                                         << at.width() << "x" << at.height();
        if (placedByDesign.contains(w.objectName()) || shown.isMaximized())
            return;
        const QPoint off = at.center() - middle;
        EXPECT_TRUE(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1)
            << "off the frame's centre by " << off.x() << "," << off.y();
    });
}

// Windows of a fixed design size keep it: a sizable one gets the window manager's resize strip
// along its bottom, which reads as a status strip cut off.
TEST_F(WindowFrameWalk, FixedWindowsCannotBeResized)
{
    for (const char *name :
         {"frmStockMonitoring", "frmForLabRelease", "frmPatientLabResultReceived"}) {
        SCOPED_TRACE(name);
        widgets::Window *w = nullptr;
        for (const walk::CatalogueEntry &e : walk::windowCatalogue())
            if (QLatin1String(e.name) == QLatin1String(name))
                w = &e.instance();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(showAsOpened(*w, widgets::vbOK, [](QWidget &shown) {
            EXPECT_EQ(shown.minimumSize(), shown.maximumSize());
        }));
    }
}

} // namespace
