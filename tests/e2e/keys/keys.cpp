// The display lane's check of one race of typed-ahead keys, made certain: a key the display
// sends to a window (a box the clerk is answering) is read only after that window's surface has
// gone, while another window (the dialog the answer opened) has the keyboard. The key must reach
// that window: the toolkit drops a key whose window it no longer knows, and the "N" of a user id
// typed right after "y" was lost now and then. Exits 0 when the key arrived, 1 when it did not.
//
//   QT_QPA_PLATFORM=xcb orvanta-e2e-keys
#include "platform/widgets/type_ahead.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <xcb/xcb.h>

namespace {

bool waitFor(const std::function<bool()> &condition)
{
    QDeadlineTimer deadline(30000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// The key code of the letter `keysym` in the display's keyboard map (0 when none).
xcb_keycode_t keycodeOf(xcb_connection_t *x11, xcb_keysym_t keysym)
{
    const xcb_setup_t *setup = xcb_get_setup(x11);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
        x11, xcb_get_keyboard_mapping(x11, setup->min_keycode, count), nullptr);
    if (!map)
        return 0;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
    xcb_keycode_t found = 0;
    for (int i = 0; i < count && !found; ++i)
        if (syms[i * map->keysyms_per_keycode] == keysym)
            found = xcb_keycode_t(setup->min_keycode + i);
    std::free(map);
    return found;
}

int fail(const char *why)
{
    std::fprintf(stderr, "keys: %s\n", why);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    widgets::keepTypedAhead();
    auto *x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return fail("not on an X display (QT_QPA_PLATFORM=xcb)");
    xcb_connection_t *connection = x11->connection();

    QWindow box; // the box being answered
    box.setTitle(QStringLiteral("Box"));
    box.resize(200, 80);
    box.show();
    QLineEdit dialog; // the dialog the answer opened, with the keyboard
    dialog.setWindowTitle(QStringLiteral("Dialog"));
    dialog.show();
    dialog.activateWindow();
    if (!waitFor([&] { return box.isExposed() && dialog.isActiveWindow(); }))
        return fail("the two windows did not come, the dialog with the keyboard");

    const xcb_keycode_t n = keycodeOf(connection, 0x6e); // XK_n
    if (!n)
        return fail("the keyboard map has no n");
    for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
        xcb_key_press_event_t key {};
        key.response_type = type;
        key.detail = n;
        key.time = XCB_CURRENT_TIME;
        key.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        key.event = xcb_window_t(box.winId());
        key.same_screen = 1;
        xcb_send_event(connection, 0, key.event, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&key));
    }
    // The display has sent the keys back before it answers this: they wait to be read.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    box.destroy(); // the box's surface goes before its keys are read

    if (!waitFor([&] { return dialog.text() == QLatin1String("n"); })) {
        std::fprintf(stderr, "keys: the dialog shows '%s'\n", qPrintable(dialog.text()));
        return fail("the key sent to the gone box did not reach the dialog with the keyboard");
    }
    std::puts("keys: the key sent to the gone box reached the dialog with the keyboard");
    return 0;
}
