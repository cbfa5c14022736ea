#pragma once

// The window model the program's windows stand on: one instance per window class, created on
// first use, with the classic life cycle (initialise once, load, activate, unload), window kinds
// and styles, sizes in twips and colours as BGR values, key preview, Enter as Tab, a cancel
// button, validate-on-leave and the hourglass cursor.

#include "access_keys.h"

#include <QAbstractButton>
#include <QColor>
#include <QDialog>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <typeindex>

class QMdiArea;

namespace widgets {

// --- Units and colours -------------------------------------------------------------------------

// Sizes and positions are given in twips: 15 twips to the pixel (96 dpi).
constexpr int twipsPerPixel = 15;
int twipsToPixels(int twips); // rounded to the nearest pixel
int pixelsToTwips(int pixels);
QRect twipsRect(int left, int top, int width, int height);

// Colours are given as &H00BBGGRR& (BGR). Values with the high bit set (&H80000000& and up) name
// system colours (button face, window text, ...) and are taken from the application's palette.
QColor bgr(quint32 value);
quint32 toBgr(const QColor &colour);

// --- Per-control events ------------------------------------------------------------------------

// The key and validate events of one control as the classic controls raise them. Attach it to
// any control with ControlEvents::of(control); connect to its signals directly (the arguments are
// references the handler may change).
//  - keyDown: keyCode is a Qt::Key value; setting it to 0 keeps the key from the control (typed
//    characters still arrive as keyPress).
//  - keyPress: keyAscii is the typed character (13 Enter, 8 Backspace, 27 Escape); changing it
//    changes what the control receives, 0 discards it. Pasted and dropped text passes here too,
//    character by character.
//  - validate: raised when the focus is about to leave the control for one that causes
//    validation (see setCausesValidation); cancel = true keeps the focus and drops the move or
//    the click.
class ControlEvents : public QObject
{
    Q_OBJECT
public:
    static ControlEvents *of(QWidget *control); // attaches on first use
    static ControlEvents *find(const QWidget *control); // nullptr when none is attached
    bool validates() const; // a validate handler is connected

signals:
    void keyDown(int &keyCode, Qt::KeyboardModifiers shift);
    void keyPress(int &keyAscii);
    void validate(bool &cancel);

private:
    explicit ControlEvents(QWidget *control);
};

// Inserts text into a text box at its cursor, each character passing the window's key preview
// and the box's keyPress first, as pasting and dropping do.
void insertFiltered(QWidget *box, const QString &text);
// True while insertFiltered hands its characters to the key events: a window whose rule is
// about the typed key (the apostrophe) can let a pasted character through.
bool insertingText();

// Whether moving the focus to this control runs the validate event of the control being left.
// True for every control unless set otherwise (a Cancel button is usually exempt).
void setCausesValidation(QWidget *control, bool causes);
bool causesValidation(const QWidget *control);

// Marks `list` as the list a cell of `grid` opens to pick the cell's value, laid over the cell
// with the keyboard while it shows. It is the grid's drop-down: Escape on it closes it and gives
// the keyboard back to the grid, as Escape on an open drop-down list closes the list only; the
// window neither leaves nor asks, and the cell stays current. Leaving it otherwise (a click
// outside it, Tab, Shift+Tab, an access key) closes it too, its highlighted item taken into the
// cell when it is also the cell's editor (setCellEditor, entry_snapshot.h). When a click on it
// closed it (the window picks the clicked item), the second click of a double-click is dropped:
// it would land on the cell or row that lay under the list.
void setCellList(QWidget *list, QWidget *grid);

// --- Windows -----------------------------------------------------------------------------------

enum class WindowKind {
    MdiChild, // inside the main frame's MDI area, maximised
    TopLevel, // a modeless window of its own
    Dialog, // modal, shown through execModal()
};

enum WindowStyle : int {
    NoStyle = 0,
    FixedBorder = 1 << 0, // not resizable
    NoControlBox = 1 << 1, // no system menu, no close/minimise/maximise buttons
    NotMovable = 1 << 2,
    CenterScreen = 1 << 3,
    CenterOwner = 1 << 4,
    NoTaskbar = 1 << 5,
    ToolWindow = 1 << 6,
    NoTitleBar = 1 << 7, // the window draws its own coloured title band
};

// Base of every window. A window class declares Q_OBJECT, builds its controls in onLoad() (they
// are deleted on unload, so the next showing starts from design state; see
// keepControlsAcrossUnloads) and keeps the values that
// must survive an unload (results, last picks) as plain members.
class Window : public QDialog
{
    Q_OBJECT
public:
    explicit Window(WindowKind kind = WindowKind::TopLevel, int styles = NoStyle);
    ~Window() override;

    WindowKind kind() const { return m_kind; }
    void setKind(WindowKind kind) { m_kind = kind; }
    int styles() const { return m_styles; }
    void setStyles(int styles);

    // Life cycle. load() runs onLoad() when the window is not loaded; showing loads too.
    bool isLoaded() const { return m_loaded; }
    void load();
    // Runs onUnload() (which may refuse), hides the window and discards its controls.
    bool unload();
    // The person's way out (the window's Exit, its close box, Ctrl+F4, a closing Escape): asks
    // what leaving asks (confirmLeave) and unloads on a yes. False when the window stays.
    bool leave();
    // Whether the window holds what a person entered and has not saved (lines, orders, a changed
    // record): ending the program asks its leave question then. By default what the window's
    // work reader says (an EntryGuard sets one); none, nothing is held.
    virtual bool holdsWork() const { return m_workReader && m_workReader(); }
    void setWorkReader(std::function<bool()> reader) { m_workReader = std::move(reader); }
    // Ending the program asks it of the window holding work (see windows::confirmProgramEnd):
    // brought to the front, the window asks what leaving asks. False keeps the program.
    bool confirmProgramEnd();
    // Shows the window as its kind asks (MDI child maximised, top-level, or modal for a Dialog).
    void showWindow();
    // Shows it modally through the modal host, whatever its kind; returns the dialog's result.
    int showModal();

    // Size and position in twips.
    void setGeometryTwips(int left, int top, int width, int height);
    void resizeTwips(int width, int height);

    // Keyboard.
    void setKeyPreview(bool on) { m_keyPreview = on; }
    bool keyPreview() const { return m_keyPreview; }
    void setEnterAsTab(bool on) { m_enterAsTab = on; }
    bool enterAsTab() const { return m_enterAsTab; }
    void setCancelButton(QAbstractButton *button) { m_cancelButton = button; }
    QAbstractButton *cancelButton() const { return m_cancelButton; }

    // The MDI area MDI children go into (the main frame sets it once).
    static void setMdiArea(QMdiArea *area);
    static QMdiArea *mdiArea();
    QMdiSubWindow *subWindow() const { return m_subWindow; }

    // The window that became active last (nullptr when none).
    static Window *activeWindow();

    // Called by the key filter; public so the filter needs no friendship.
    void previewKeyDown(int &keyCode, Qt::KeyboardModifiers shift) { onKeyDown(keyCode, shift); }
    void previewKeyPress(int &keyAscii) { onKeyPress(keyAscii); }
    // Runs the activate step (the modal host calls it when a modal child closes).
    void activate();
    // Runs `body` with the activate step held: activations that come meanwhile (each dialog the
    // body opens and closes) run the step once after it, unless the body has done the step's
    // work after the last of them (see activationStepDone). A save that reads its list again at
    // its end would otherwise read it once more for every dialog closed on the way.
    void withActivationsHeld(const std::function<void()> &body);

signals:
    void didLoad();
    void didActivate();
    void didUnload();

protected:
    virtual void onInitialize() { } // once per process, on first use
    virtual void onLoad() { } // build the controls
    virtual void onActivate() { }
    virtual void onUnload(bool &cancel) { Q_UNUSED(cancel) }
    // Asked by every way out a person takes (see leave()), never by the program's own unloads:
    // false keeps the window as it is (a question answered No).
    virtual bool confirmLeave() { return true; }
    // Key preview: see every key before the control with the focus does.
    virtual void onKeyDown(int &keyCode, Qt::KeyboardModifiers shift)
    {
        Q_UNUSED(keyCode)
        Q_UNUSED(shift)
    }
    virtual void onKeyPress(int &keyAscii) { Q_UNUSED(keyAscii) }

    // Said by the work onActivate() does (reading the window's list): a held activation that
    // came before has nothing left to do.
    void activationStepDone() { m_activationPending = false; }
    // For a dialog opened on every save: its controls stay when it unloads, since building and
    // deleting them was most of its cost. Its onLoad() builds them once and puts every one back
    // in design state (empty boxes, first focus) on each later load.
    void keepControlsAcrossUnloads() { m_keepsControls = true; }
    // For a window kept loaded between openings, hidden rather than unloaded, so that what its
    // opener reads outlives the opening (the receivable search): each opening after the first
    // starts as the first did. Its controls are made anew by onLoad(), without onUnload(), so
    // the keyboard is where the load puts it, and no box, list or choice of an earlier opening
    // is left for a key to act on (Enter in the last search's list picked its patient again).
    void startEachOpeningAfresh() { m_freshOpenings = true; }

    void setVisible(bool visible) override;
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend Window &registerWindow(std::type_index, const char *, Window *(*)());
    void initializeOnce();
    void attachToMdi();
    void detachFromMdi();
    static void showNextChild(QMdiArea *area, bool maximized);
    void applyStyles();
    void placeOnShow();
    void releaseFocus();
    void discardControls();
    void runOnLoad();
    void loadAfresh();
    // The control this window gave the focus to last (its load's choice, then the person's) has
    // it again once the window is in front, wherever the MDI frame put it.
    void focusLastControl();
    static void noteFocus(QWidget *old, QWidget *now);

    WindowKind m_kind;
    int m_styles;
    bool m_initialized = false;
    bool m_loaded = false;
    bool m_keyPreview = false;
    bool m_enterAsTab = false;
    bool m_placed = false;
    bool m_keepsControls = false;
    bool m_freshOpenings = false;
    bool m_shownSinceLoad = false;
    int m_activationHolds = 0;
    bool m_activationPending = false;
    QPointer<QAbstractButton> m_cancelButton;
    QPointer<QMdiSubWindow> m_subWindow;
    QPointer<QWidget> m_lastFocus;
    std::function<bool()> m_workReader;
    // Not a child object: unloading moves every child away.
    AccessKeyRouter m_accessKeys {this};
};

// --- The registry of window instances ----------------------------------------------------------

Window &registerWindow(std::type_index type, const char *name, Window *(*create)());

// The one instance of window class T, created (and initialised) on first use; not loaded.
template<class T> T &instance()
{
    return static_cast<T &>(registerWindow(typeid(T), T::staticMetaObject.className(),
                                           [] { return static_cast<Window *>(new T); }));
}

// The instance of T, loaded (as a first reference to one of its controls loads it).
template<class T> T &loaded()
{
    T &window = instance<T>();
    window.load();
    return window;
}

namespace windows {
Window *find(const QString &className); // an existing instance by class name, or nullptr
QList<Window *> loadedWindows(); // in load order
void unloadAll(); // last loaded first; refusals are ignored
void destroyAll(); // deletes every instance (tests, program exit)

// Ending the program by a person's hand (the main window's close box, Alt+F4, Exit
// Application): each loaded window that holds work, last loaded first, asks its own leave
// question. False at the first that stays: the program and every window's work are kept.
bool confirmProgramEnd();

// While one lives, windows closed by the program close without their leave question: the
// program ending closes every child and nothing may keep it.
class ClosingUnasked
{
public:
    ClosingUnasked();
    ~ClosingUnasked();
    ClosingUnasked(const ClosingUnasked &) = delete;
    ClosingUnasked &operator=(const ClosingUnasked &) = delete;
    static bool active();
};
} // namespace windows

// --- Hourglass ---------------------------------------------------------------------------------

// Shows the hourglass cursor for as long as it lives.
class HourglassCursor
{
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor &) = delete;
    HourglassCursor &operator=(const HourglassCursor &) = delete;
};

namespace detail {
void ensureEventFilter(); // installs the application-wide key/validate filter once
void modalClosed(Window *previouslyActive);
} // namespace detail

} // namespace widgets
