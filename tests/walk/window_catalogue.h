#pragma once

// Every window class of the program, by name, for the checks that walk them all; and a signed-in
// station on the demo data, with the workspace of a demo mother open, for them to walk.

#include "shell/shell_fixture.h"

#include <QList>
#include <functional>

namespace data {
class Connection;
}

namespace orders {
class GridEntryWindow;
}

namespace walk {

struct CatalogueEntry
{
    const char *name;
    std::function<widgets::Window &()> instance;
    // How the program opens it, where its opener does more than load and show it (writes into
    // its controls, names what it shows), on the walk's station and mother; empty: loaded and
    // shown (a dialog modally) as showAsOpened does. A dialog's opener returns once it closed.
    std::function<void()> open;
};

// The windows (not their bases), in no particular order.
const QList<CatalogueEntry> &windowCatalogue();

// Opens the window as the program does: through the entry's opener, or loaded and shown (a
// dialog modally, returning once it closed).
void openAsTheProgramDoes(const CatalogueEntry &entry);

// What a window's opener sets before it loads (a report for a report viewer, the patient of the
// return window). Throws as the opener would.
void prepare(widgets::Window &window);

// Every subsystem's seams filled, as the program fills them before its main window loads.
void installEverySubsystem();

// Opens a grid-entry window as its opener and the nurse's steps do (the charge windows with
// their departments and admission, Receivable Update with the patient it found itself, Build DR
// Package with a package opened and Add Item pressed) and runs `enter` on it while it shows.
void openForEntry(orders::GridEntryWindow &window, data::Connection &connection,
                  const std::function<void()> &enter);

} // namespace walk

// The station of the demo data at 1366x768, signed in, with the patient list and the first
// mother's workspace open.
class WalkTest : public ShellTest
{
protected:
    void SetUp() override;

    // Loads each window of the catalogue in turn (its boxes and dialogs answered with the first
    // button and closed), runs `check` on it, and unloads it.
    void forEachWindow(const std::function<void(widgets::Window &, const QString &name)> &check);

    // Shows `w` as its opener does (a dialog modally), its message boxes answered with `answer`
    // and the dialogs it opens cancelled; runs `check` on it while it shows (the modal dialog,
    // or the window once shown), then unloads it. False when it never showed.
    static bool showAsOpened(widgets::Window &w, widgets::MsgAnswer answer,
                             const std::function<void(QWidget &shown)> &check);

    widgets::MsgBoxScript boxes;
};
