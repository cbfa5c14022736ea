#include "platform/widgets/window_model.h"

#include "platform/widgets/dialog_keys.h"
#include "platform/widgets/entry_snapshot.h"
#include "platform/widgets/focus_return.h"
#include "platform/widgets/length_limit.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/text_fit.h"
#include "platform/widgets/window_attachment.h"
#include "platform/widgets/window_placement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <unordered_map>

namespace widgets {

// --- Units and colours -------------------------------------------------------------------------

int twipsToPixels(int twips)
{
    return qRound(twips / double(twipsPerPixel));
}

int pixelsToTwips(int pixels)
{
    return pixels * twipsPerPixel;
}

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

namespace {

QColor systemColour(int index)
{
    const QPalette pal = QApplication::palette();
    switch (index) {
    case 0x05: // window background
        return pal.color(QPalette::Base);
    case 0x07: // menu text
    case 0x08: // window text
        return pal.color(QPalette::Text);
    case 0x09: // caption text
    case 0x0E: // highlighted text
        return pal.color(QPalette::HighlightedText);
    case 0x02: // active title bar
    case 0x0D: // highlight
        return pal.color(QPalette::Highlight);
    case 0x10: // button shadow
        return pal.color(QPalette::Dark);
    case 0x11: // grey text
        return pal.color(QPalette::Disabled, QPalette::Text);
    case 0x12: // button text
        return pal.color(QPalette::ButtonText);
    case 0x14: // 3-D highlight
        return pal.color(QPalette::Light);
    case 0x17: // tooltip text
        return pal.color(QPalette::ToolTipText);
    case 0x18: // tooltip background
        return pal.color(QPalette::ToolTipBase);
    case 0x0C: // application workspace
        return pal.color(QPalette::Mid);
    default: // button face and the rest
        return pal.color(QPalette::Button);
    }
}

} // namespace

QColor bgr(quint32 value)
{
    if (value & 0x80000000u)
        return systemColour(int(value & 0xFF));
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 toBgr(const QColor &colour)
{
    return quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
}

// --- Per-control events ------------------------------------------------------------------------

static const char controlEventsName[] = "_orvanta_controlEvents";

ControlEvents::ControlEvents(QWidget *control) : QObject(control)
{
    setObjectName(QLatin1String(controlEventsName));
}

ControlEvents *ControlEvents::of(QWidget *control)
{
    if (ControlEvents *existing = find(control))
        return existing;
    detail::ensureEventFilter();
    return new ControlEvents(control);
}

ControlEvents *ControlEvents::find(const QWidget *control)
{
    if (!control)
        return nullptr;
    return control->findChild<ControlEvents *>(QLatin1String(controlEventsName),
                                               Qt::FindDirectChildrenOnly);
}

bool ControlEvents::validates() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&ControlEvents::validate));
}

void setCausesValidation(QWidget *control, bool causes)
{
    control->setProperty("causesValidation", causes);
}

bool causesValidation(const QWidget *control)
{
    const QVariant v = control->property("causesValidation");
    return !v.isValid() || v.toBool();
}

namespace {

const QString cellListName = QStringLiteral("_orvanta_cellList");

// Hangs on a list marked with setCellList: the grid whose cell it picks for.
class CellList : public QObject
{
public:
    CellList(QWidget *list, QWidget *grid) : QObject(list), grid(grid)
    {
        setObjectName(cellListName);
    }
    const QPointer<QWidget> grid;
};

// The cell list showing that `w` is or lies in (below its window), or none.
QWidget *openCellList(QWidget *w, CellList *&mark)
{
    for (; w && !w->isWindow(); w = w->parentWidget()) {
        mark = w->findChild<CellList *>(cellListName, Qt::FindDirectChildrenOnly);
        if (mark)
            return w->isVisible() ? w : nullptr;
    }
    return nullptr;
}

// Every cell list made, for a click outside the one that shows (a few per window).
QList<QPointer<QWidget>> cellLists;

// Closes a cell list being left, taking what it highlights into its cell first.
void leaveCellList(QWidget *list)
{
    if (!list->isVisible())
        return;
    if (takeCellValue(*list))
        list->hide();
}

} // namespace

void setCellList(QWidget *list, QWidget *grid)
{
    delete list->findChild<CellList *>(cellListName, Qt::FindDirectChildrenOnly);
    new CellList(list, grid);
    cellLists.removeIf([](const QPointer<QWidget> &l) { return !l; });
    if (!cellLists.contains(list))
        cellLists.append(list);
}

// --- The application-wide filter ---------------------------------------------------------------

namespace {

// The window a control is in. A window of its own stands over its owner (a message box over the
// window in front, a list's pop-up): its keys are not the owner's, whose key preview would
// otherwise take them (Escape on a question asked the question again).
Window *windowOf(QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (auto *window = qobject_cast<Window *>(w))
            return window;
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

// The control whose events a key for `w` raises: `w` itself or the nearest ancestor (below the
// window) with events attached, so composite controls work through their inner widgets.
ControlEvents *eventsOf(QWidget *w, const Window *window)
{
    for (; w && w != window; w = w->parentWidget()) {
        if (ControlEvents *ce = ControlEvents::find(w))
            return ce;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool isPlainEscape(const QKeyEvent *ke)
{
    return ke->key() == Qt::Key_Escape && !(ke->modifiers() & ~Qt::KeypadModifier);
}

// The open drop-down list (or a picker's calendar) that an Escape would close, or none. A menu
// keeps its own Escape.
QWidget *listClosedBy(const QKeyEvent *ke)
{
    if (!isPlainEscape(ke))
        return nullptr;
    QWidget *popup = QApplication::activePopupWidget();
    return popup && !qobject_cast<QMenu *>(popup) ? popup : nullptr;
}

// The drop-down list whose pop-up `popup` is, or none.
QComboBox *listOfPopup(QWidget *popup)
{
    return popup && popup->windowType() == Qt::Popup
        ? qobject_cast<QComboBox *>(popup->parentWidget())
        : nullptr;
}

// A list opens on the value it shows. Qt highlights the list's current item, which a value put
// into an editable list's box (a record's category, a start time) leaves as it was: the list
// opened on its first item, and Enter put that item in place of the value shown. The item equal
// to the shown text is highlighted (the current one first, should two be equal); a value no item
// equals highlights none. A list that cannot be typed into shows its current item, or none.
void highlightShownValue(QComboBox *list)
{
    const QString shown = list->currentText();
    int row = list->currentIndex();
    if (list->isEditable() && (row < 0 || list->itemText(row) != shown))
        row = list->findText(shown, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // Through the view: the keyboard, coming to a view that was never given an item, would put
    // it on the first.
    list->view()->setCurrentIndex(
        row < 0 ? QModelIndex()
                : list->model()->index(row, list->modelColumn(), list->rootModelIndex()));
}

// The keys with which an open list gives its highlighted item to its box.
bool picksHighlightedItem(const QKeyEvent *ke)
{
    switch (ke->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        return ke->modifiers() & Qt::AltModifier;
    default:
        return false;
    }
}

// Enter (F4, Alt+Down, Alt+Up) on an open list closes it and gives its box the item highlighted,
// or, with none highlighted, keeps the value shown (Qt left the list open on Enter, and F4 gave
// the box "no item", emptying it). As with Escape, the check only claims the key: the list closed
// itself there, and the key, finding its window gone, was kept for the window under it, which
// took an Enter of its own (on to the next box, or its default button).
bool picksFromOpenList(QKeyEvent *ke)
{
    QComboBox *list = listOfPopup(QApplication::activePopupWidget());
    if (!list || !picksHighlightedItem(ke))
        return false;
    if (ke->type() == QEvent::KeyPress) {
        const QModelIndex item = list->view()->currentIndex();
        list->hidePopup();
        if (item.isValid() && item.flags().testFlag(Qt::ItemIsEnabled)) {
            const int row = item.row();
            list->setCurrentIndex(row);
            if (list->isEditable())
                list->setEditText(list->itemText(row)); // the current item, the box typed over
            emit list->activated(row);
            emit list->textActivated(list->itemText(row));
        }
    }
    ke->accept();
    return true;
}

// Escape on an open list closes the list and nothing else. The list closed itself on the key's
// shortcut check, before the key came: the key then found its window gone and was handed on to
// the window under it, whose cancel button or close left the window (or asked whether to). So
// the check only claims the key, and the key, arriving while the list still shows, closes it.
// A grid cell's list (setCellList) is no window of its own: the key, which it does not take,
// went on to its window, whose Exit asked "You have unsaved entry" with the list still open.
bool closesOpenList(QWidget *receiver, QKeyEvent *ke)
{
    QWidget *popup = listClosedBy(ke);
    CellList *mark = nullptr;
    QWidget *cellList = popup || !isPlainEscape(ke) ? nullptr : openCellList(receiver, mark);
    if (!popup && !cellList)
        return false;
    if (ke->type() == QEvent::KeyPress) {
        if (cellList) {
            // The keyboard goes back to the grid before the list hides, so that it does not
            // wander on to the window's next control.
            QWidget *grid = mark->grid;
            if (grid && grid->isVisible() && grid->isEnabled())
                grid->setFocus(Qt::OtherFocusReason);
            cellList->hide();
        } else if (auto *list = qobject_cast<QComboBox *>(popup->parentWidget())) {
            list->hidePopup();
        } else {
            popup->close();
        }
    }
    ke->accept();
    return true;
}

// Alt with a character: an access key, never a typed character (AltGr, Ctrl with Alt, types).
bool isAltCharacter(const QKeyEvent *ke)
{
    const Qt::KeyboardModifiers mods = ke->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QString text = ke->text();
    return mods == Qt::AltModifier && text.size() == 1 && text.at(0).isPrint();
}

bool hasValidate(ControlEvents *ce)
{
    return ce && ce->validates();
}

int asciiOf(const QKeyEvent *ke)
{
    switch (ke->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const QString text = ke->text();
    if (text.size() != 1 || ke->modifiers() & Qt::ControlModifier || isAltCharacter(ke))
        return 0;
    const QChar ch = text.at(0);
    return ch.isPrint() ? ch.unicode() : 0;
}

bool isTextBox(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTextEdit *>(w);
}

bool isMultiline(const QWidget *w)
{
    return qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

bool isReadOnly(const QWidget *w)
{
    if (const auto *le = qobject_cast<const QLineEdit *>(w))
        return le->isReadOnly();
    if (const auto *pe = qobject_cast<const QPlainTextEdit *>(w))
        return pe->isReadOnly();
    const auto *te = qobject_cast<const QTextEdit *>(w);
    return te && te->isReadOnly();
}

// A character (a line break too, in a multi-line box) that a box at its length limit refuses.
bool takesNoMore(const QWidget *w, int ascii)
{
    const bool character = ascii >= 32 || (ascii == 13 && isMultiline(w));
    return character && isTextBox(w) && !isReadOnly(w) && lengthRoom(w) == 0;
}

// The widget a Tab (or Shift+Tab) would move the focus to.
QWidget *nextFocus(QWidget *from, bool forward)
{
    QWidget *top = from->window();
    QWidget *w = from;
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return nullptr;
        if (w->window() == top && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisibleTo(top) && !from->isAncestorOf(w))
            return w;
    }
    return nullptr;
}

class EventFilter : public QObject
{
public:
    bool eventFilter(QObject *object, QEvent *event) override;
    // The widget a key event was first delivered to (before it travelled up to the parents).
    QWidget *firstReceiverOf(const QEvent *key) const
    {
        return key == m_lastKey ? m_lastKeyReceiver.data() : nullptr;
    }

private:
    bool keyPress(QWidget *w, QKeyEvent *ke);
    bool focusOut(QWidget *w, QFocusEvent *fe);
    bool mousePress(QWidget *w, QMouseEvent *me);
    void mouseRelease(QWidget *w, const QMouseEvent *me);
    void giveFocusBack();
    bool drop(QWidget *w, QDropEvent *de);
    bool contextMenu(QWidget *w, QContextMenuEvent *ce);
    bool runValidate(QWidget *leaving, QWidget *target);
    static void pasteFiltered(QWidget *box, const QString &text) { insertFiltered(box, text); }

    bool m_delivering = false;
    bool m_validating = false;
    bool m_restoring = false;
    bool m_swallowPress = false;
    bool m_swallowRelease = false;
    bool m_swallowDoubleClick = false; // the double-click event of a press dropped
    // The last click released on a cell list that showed: where and when, and the list.
    QPointer<QWidget> m_clickedList;
    QPoint m_listClickAt;
    QElapsedTimer m_listClickTime;
    // The control the press under way took the focus from (the toolkit moves the focus before
    // the press reaches any filter).
    QPointer<QWidget> m_mouseTookFocusFrom;
    const QEvent *m_lastKey = nullptr;
    QPointer<QWidget> m_lastKeyReceiver;
};

EventFilter *theFilter = nullptr;

// The program's windows, the latest activated first (a few suffice).
QList<QPointer<QWidget>> recentlyActive;

void noteActivated(QWidget *window)
{
    recentlyActive.removeIf([window](const QPointer<QWidget> &w) { return !w || w == window; });
    recentlyActive.prepend(window);
    if (recentlyActive.size() > 8)
        recentlyActive.removeLast();
}

bool EventFilter::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && object->isWidgetType()
        && static_cast<QWidget *>(object)->isWindow())
        noteActivated(static_cast<QWidget *>(object));
    if (!object->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(object);
    if (event->type() == QEvent::Show) {
        if (QComboBox *list = listOfPopup(w))
            highlightShownValue(list);
        return false;
    }
    if (m_delivering)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        return closesOpenList(w, static_cast<QKeyEvent *>(event))
            || picksFromOpenList(static_cast<QKeyEvent *>(event));
    case QEvent::KeyPress:
        return keyPress(w, static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
        return m_restoring;
    case QEvent::FocusOut: {
        if (m_restoring)
            return true;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::MouseFocusReason)
            m_mouseTookFocusFrom = w;
        // A grid cell's list the person leaves (a click elsewhere, Tab, an access key) closes.
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason
            || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
            CellList *mark = nullptr;
            if (QWidget *list = openCellList(w, mark); list && list == w)
                leaveCellList(list);
        }
        return focusOut(w, static_cast<QFocusEvent *>(event));
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->type() == QEvent::MouseButtonDblClick && m_swallowDoubleClick) {
            giveFocusBack();
            event->accept();
            return true;
        }
        if (!m_swallowPress)
            return mousePress(w, static_cast<QMouseEvent *>(event));
        m_swallowPress = false;
        m_swallowRelease = true;
        event->accept();
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_swallowRelease) {
            m_mouseTookFocusFrom = nullptr;
            mouseRelease(w, static_cast<QMouseEvent *>(event));
            return false;
        }
        m_swallowRelease = false;
        m_swallowDoubleClick = false;
        m_mouseTookFocusFrom = nullptr;
        event->accept();
        return true;
    case QEvent::Drop:
        return drop(w, static_cast<QDropEvent *>(event));
    case QEvent::ContextMenu:
        return contextMenu(w, static_cast<QContextMenuEvent *>(event));
    default:
        return false;
    }
}

bool EventFilter::keyPress(QWidget *w, QKeyEvent *ke)
{
    // An ignored key travels up to the parents with the same event: only its first receiver
    // runs the key events.
    const bool propagated = ke == m_lastKey && m_lastKeyReceiver && w != m_lastKeyReceiver
        && w->isAncestorOf(m_lastKeyReceiver);
    if (w != QApplication::focusWidget() && propagated)
        return false;
    m_lastKey = ke;
    m_lastKeyReceiver = w;
    if (closesOpenList(w, ke) || picksFromOpenList(ke))
        return true;

    Window *window = windowOf(w);
    ControlEvents *ce = eventsOf(w, window);
    const bool preview = window && window->keyPreview();
    if (!preview && !ce && !window)
        return false;

    if (ke->key() == Qt::Key_Escape && window && window->cancelButton()
        && window->cancelButton()->isVisible() && window->cancelButton()->isEnabled()) {
        window->cancelButton()->click();
        ke->accept();
        return true;
    }
    // A paste passes the key handlers, and a box's length limit cuts it with its notice.
    if ((preview || ce || lengthLimit(w) > 0) && isTextBox(w) && !isReadOnly(w)
        && ke->matches(QKeySequence::Paste)) {
        pasteFiltered(w, QApplication::clipboard()->text());
        ke->accept();
        return true;
    }

    int keyCode = ke->key();
    if (preview)
        window->previewKeyDown(keyCode, ke->modifiers());
    if (keyCode && ce)
        emit ce->keyDown(keyCode, ke->modifiers());

    const int typed = asciiOf(ke);
    int ascii = typed;
    if (ascii && preview)
        window->previewKeyPress(ascii);
    if (ascii && ce)
        emit ce->keyPress(ascii);
    if (takesNoMore(w, ascii)) {
        showLengthLimit(w);
        ke->accept();
        return true;
    }

    const bool tab = keyCode == Qt::Key_Tab || keyCode == Qt::Key_Backtab;
    const bool enterAsTab = window && window->enterAsTab() && ascii == 13
        && !qobject_cast<QAbstractButton *>(w) && !isMultiline(w);
    // Tab and Shift+Tab leave a multi-line box as they leave any other control.
    const bool tabOutOfBox = tab && isMultiline(w) && !(ke->modifiers() & Qt::ControlModifier);
    if (tab || enterAsTab) {
        const bool forward = enterAsTab
            ? !(ke->modifiers() & Qt::ShiftModifier)
            : keyCode == Qt::Key_Tab && !(ke->modifiers() & Qt::ShiftModifier);
        QWidget *target = nextFocus(w, forward);
        if (target && hasValidate(ce) && !runValidate(w, target)) {
            ke->accept();
            return true;
        }
        if (enterAsTab || tabOutOfBox) {
            if (target)
                target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            ke->accept();
            return true;
        }
    }
    // An access key no control claimed: a box would type its letter. (A child's claimed key
    // arrives here too, on its way to the window's access-key router.)
    if (isAltCharacter(ke) && isTextBox(w) && !(window && accessKeyAction(window, *ke))) {
        ke->accept();
        return true;
    }

    if (keyCode == ke->key() && ascii == typed)
        return false;
    if (keyCode || ascii) {
        const QString text
            = ascii == typed ? ke->text() : (ascii ? QString(QChar(ascii)) : QString());
        // Like the classic edit box, a box still deletes on the Backspace character when the
        // key itself was taken away.
        const int key = keyCode ? keyCode : (ascii == 8 ? int(Qt::Key_Backspace) : 0);
        QKeyEvent changed(QEvent::KeyPress, key, keyCode ? ke->modifiers() : Qt::NoModifier, text,
                          ke->isAutoRepeat(), ke->count());
        m_delivering = true;
        QApplication::sendEvent(w, &changed);
        m_delivering = false;
    }
    ke->accept();
    return true;
}

// A press outside the cell list that shows in its window leaves it (a press on a control that
// takes the focus left it already). The second click of a double-click whose first click closed
// the list (a pick) is dropped with its release: it would land on what lay under the list.
bool EventFilter::mousePress(QWidget *w, QMouseEvent *me)
{
    const QPoint at = me->globalPosition().toPoint();
    QPointer<QWidget> clicked = m_clickedList;
    m_clickedList = nullptr;
    if (clicked && !clicked->isVisible()
        && m_listClickTime.elapsed() <= QApplication::doubleClickInterval()
        && (at - m_listClickAt).manhattanLength() <= QApplication::startDragDistance()) {
        m_swallowRelease = true;
        m_swallowDoubleClick = true;
        giveFocusBack();
        me->accept();
        return true;
    }
    for (const QPointer<QWidget> &list : std::as_const(cellLists))
        if (list && list->isVisible() && list->window() == w->window() && list != w
            && !list->isAncestorOf(w))
            leaveCellList(list);
    return false;
}

// The focus a dropped press (or its double-click) took goes back unseen, to the control the
// pick gave it to.
void EventFilter::giveFocusBack()
{
    QWidget *back = m_mouseTookFocusFrom;
    m_mouseTookFocusFrom = nullptr;
    if (!back || !back->isVisible() || back->hasFocus())
        return;
    m_restoring = true;
    back->setFocus(Qt::OtherFocusReason);
    m_restoring = false;
}

void EventFilter::mouseRelease(QWidget *w, const QMouseEvent *me)
{
    CellList *mark = nullptr;
    if (QWidget *list = openCellList(w, mark)) {
        m_clickedList = list;
        m_listClickAt = me->globalPosition().toPoint();
        m_listClickTime.start();
    }
}

// Returns true when the move may go on.
bool EventFilter::runValidate(QWidget *leaving, QWidget *target)
{
    if (m_validating || !causesValidation(target))
        return true;
    ControlEvents *ce = ControlEvents::find(leaving);
    if (!hasValidate(ce))
        return true;
    bool cancel = false;
    m_validating = true;
    emit ce->validate(cancel);
    m_validating = false;
    return !cancel;
}

bool EventFilter::focusOut(QWidget *w, QFocusEvent *fe)
{
    const Qt::FocusReason reason = fe->reason();
    if (m_validating
        || (reason != Qt::MouseFocusReason && reason != Qt::TabFocusReason
            && reason != Qt::BacktabFocusReason))
        return false;
    if (!hasValidate(ControlEvents::find(w)))
        return false;
    QWidget *target = QApplication::focusWidget();
    if (!target || target == w || w->isAncestorOf(target) || target->window() != w->window())
        return false;
    if (runValidate(w, target))
        return false;
    // Refused: the focus goes back at once (neither side sees the round trip) and the click that
    // moved it is dropped.
    m_swallowPress = reason == Qt::MouseFocusReason;
    m_restoring = true;
    w->setFocus(Qt::OtherFocusReason);
    m_restoring = false;
    return true;
}

} // namespace

namespace {
bool inserting = false;
}

bool insertingText()
{
    return inserting;
}

void insertFiltered(QWidget *box, const QString &text)
{
    const QScopedValueRollback<bool> marked(inserting, true);
    Window *window = windowOf(box);
    ControlEvents *ce = eventsOf(box, window);
    const bool preview = window && window->keyPreview();
    const bool multiline = isMultiline(box);
    QString accepted;
    for (const QChar ch : text) {
        if ((ch == u'\r' || ch == u'\n') && !multiline)
            continue;
        int ascii = ch.unicode();
        if (ch != u'\n' && ch != u'\r' && ch != u'\t') {
            if (ascii && preview)
                window->previewKeyPress(ascii);
            if (ascii && ce)
                emit ce->keyPress(ascii);
        }
        if (ascii)
            accepted += QChar(ascii);
    }
    const int room = lengthRoom(box);
    const bool cut = room >= 0 && accepted.size() > room;
    if (cut)
        accepted.truncate(room);
    if (auto *le = qobject_cast<QLineEdit *>(box))
        le->insert(accepted);
    else if (auto *pe = qobject_cast<QPlainTextEdit *>(box))
        pe->insertPlainText(accepted);
    else if (auto *te = qobject_cast<QTextEdit *>(box))
        te->insertPlainText(accepted);
    if (cut)
        showLengthLimit(box);
}

namespace {

bool EventFilter::drop(QWidget *w, QDropEvent *de)
{
    QWidget *box = isTextBox(w) ? w : w->parentWidget(); // text edits take drops on the viewport
    if (!box || !isTextBox(box) || !de->mimeData()->hasText())
        return false;
    Window *window = windowOf(box);
    if (!(window && window->keyPreview()) && !eventsOf(box, window))
        return false;
    const QPoint pos = de->position().toPoint();
    if (auto *le = qobject_cast<QLineEdit *>(box))
        le->setCursorPosition(le->cursorPositionAt(pos));
    else if (auto *pe = qobject_cast<QPlainTextEdit *>(box))
        pe->setTextCursor(pe->cursorForPosition(pos));
    else if (auto *te = qobject_cast<QTextEdit *>(box))
        te->setTextCursor(te->cursorForPosition(pos));
    pasteFiltered(box, de->mimeData()->text());
    de->acceptProposedAction();
    return true;
}

// The box's own menu, whose Paste goes the way Ctrl+V goes: through the key handlers and the
// length limit, with its notice (Qt's own Paste cut a line box silently and a multi-line box
// not at all).
bool EventFilter::contextMenu(QWidget *w, QContextMenuEvent *cme)
{
    QWidget *box = isTextBox(w) ? w : w->parentWidget(); // text edits take it on the viewport
    if (!box || !isTextBox(box))
        return false;
    Window *window = windowOf(box);
    if (!(window && window->keyPreview()) && !eventsOf(box, window) && lengthLimit(box) <= 0)
        return false;
    QMenu *menu = nullptr;
    QString pasteText;
    if (auto *le = qobject_cast<QLineEdit *>(box)) {
        menu = le->createStandardContextMenu();
        pasteText = QLineEdit::tr("&Paste");
    } else if (auto *pe = qobject_cast<QPlainTextEdit *>(box)) {
        menu = pe->createStandardContextMenu();
    } else {
        menu = static_cast<QTextEdit *>(box)->createStandardContextMenu();
    }
    bool pasteChosen = false;
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")
            || (!pasteText.isEmpty() && action->text().startsWith(pasteText))) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, menu,
                             [&pasteChosen] { pasteChosen = true; });
        }
    }
    const QPointer<QWidget> stays(box);
    menu->exec(cme->globalPos());
    delete menu;
    // Pasted once the menu has closed, and its notice shown once the window has the keyboard
    // again: shown earlier, the menu's closing hid it.
    if (pasteChosen && stays) {
        const LengthLimitNoticeWaitsForFocus waits;
        pasteFiltered(box, QApplication::clipboard()->text());
    }
    cme->accept();
    return true;
}

// --- Registry ----------------------------------------------------------------------------------

struct Registry
{
    std::unordered_map<std::type_index, QPointer<Window>> byType;
    QList<QPointer<Window>> all;
    QList<QPointer<Window>> loadOrder;
    QPointer<Window> active;
    QPointer<QMdiArea> mdiArea;
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

void detail::ensureEventFilter()
{
    if (theFilter || !qApp)
        return;
    theFilter = new EventFilter;
    theFilter->setParent(qApp);
    qApp->installEventFilter(theFilter);
    ensureWholeTextFilter();
}

void detail::modalClosed(Window *previouslyActive)
{
    if (previouslyActive && previouslyActive->isLoaded() && previouslyActive->isVisible())
        previouslyActive->activate();
}

Window &registerWindow(std::type_index type, const char *name, Window *(*create)())
{
    Registry &r = registry();
    auto it = r.byType.find(type);
    if (it != r.byType.end() && it->second)
        return *it->second;
    Window *window = create();
    // Windows are known by their own name ("frmSearch"), whatever namespace holds the class.
    const QString qualified = QString::fromLatin1(name);
    const qsizetype scope = qualified.lastIndexOf(QLatin1String("::"));
    window->setObjectName(scope < 0 ? qualified : qualified.mid(scope + 2));
    r.byType[type] = window;
    r.all << window;
    window->initializeOnce();
    return *window;
}

namespace windows {

Window *find(const QString &className)
{
    for (const QPointer<Window> &w : registry().all) {
        if (w && w->objectName() == className)
            return w;
    }
    return nullptr;
}

QList<Window *> loadedWindows()
{
    QList<Window *> list;
    for (const QPointer<Window> &w : registry().loadOrder) {
        if (w)
            list << w;
    }
    return list;
}

void unloadAll()
{
    const QList<Window *> list = loadedWindows();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        (*it)->unload();
}

bool confirmProgramEnd()
{
    const QList<Window *> list = loadedWindows();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // A window an earlier answer unloaded (a save that closes it) is asked nothing.
        if ((*it)->isLoaded() && (*it)->holdsWork() && !(*it)->confirmProgramEnd())
            return false;
    }
    return true;
}

namespace {
int closingUnasked = 0;
} // namespace

ClosingUnasked::ClosingUnasked()
{
    ++closingUnasked;
}

ClosingUnasked::~ClosingUnasked()
{
    --closingUnasked;
}

bool ClosingUnasked::active()
{
    return closingUnasked > 0;
}

void destroyAll()
{
    Registry &r = registry();
    const auto all = r.all;
    r.byType.clear();
    r.all.clear();
    r.loadOrder.clear();
    r.active = nullptr;
    for (const QPointer<Window> &w : all)
        delete w.data();
}

} // namespace windows

// --- Window ------------------------------------------------------------------------------------

Window::Window(WindowKind kind, int styles) : QDialog(nullptr), m_kind(kind), m_styles(styles)
{
    detail::ensureEventFilter();
    setWindowFlags(kind == WindowKind::Dialog ? Qt::Dialog : Qt::Window);
    static bool followingFocus = false;
    if (!followingFocus && qApp) {
        followingFocus = true;
        QObject::connect(qApp, &QApplication::focusChanged, qApp, &Window::noteFocus);
    }
}

namespace {

const QString focusReturnName = QStringLiteral("_orvanta_focusReturn");

class FocusReturn : public QObject
{
public:
    using QObject::QObject;
    QPointer<QWidget> control;
};

FocusReturn *focusReturnOf(const QWidget *window)
{
    return attachmentOf<FocusReturn>(window, focusReturnName);
}

QWidget *returnTarget(const QWidget *window)
{
    const FocusReturn *chosen = focusReturnOf(window);
    return chosen ? chosen->control.data() : nullptr;
}

} // namespace

void returnFocusTo(Window &window, QWidget *control)
{
    if (!control || !window.isAncestorOf(control))
        return;
    attachTo<FocusReturn>(window, focusReturnName).control = control;
    QMdiSubWindow *sub = window.subWindow();
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    const bool inFront = sub ? area && area->activeSubWindow() == sub && area->isActiveWindow()
                             : window.isActiveWindow();
    if (inFront && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

namespace {
// While the frame brings the next child forward after one closed: maximising it hides it for a
// moment, and the focus wanders from control to control, none of them chosen by anyone.
bool bringingNextChild = false;
} // namespace

void Window::noteFocus(QWidget *old, QWidget *now)
{
    if (bringingNextChild)
        return;
    // Hiding the control with the focus hands it on as Tab would; an MDI frame hides a child for
    // a moment each time it maximises or restores it, so the focus wandered to another child's
    // control or the frame's: no control a person or a window chose.
    if (old && now && !old->isVisible() && old->window() == now->window())
        return;
    for (QWidget *w = now ? now->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *window = qobject_cast<Window *>(w)) {
            window->m_lastFocus = now;
            // The keyboard has moved on from where a command sent it.
            if (FocusReturn *chosen = focusReturnOf(window); chosen && chosen->control != now)
                chosen->control = nullptr;
            return;
        }
        if (w->isWindow())
            return;
    }
}

void Window::focusLastControl()
{
    const auto usable = [this](QWidget *w) {
        return w && isAncestorOf(w) && w->isVisible() && w->isEnabled()
            && w->focusPolicy() != Qt::NoFocus;
    };
    QWidget *chosen = returnTarget(this);
    QWidget *target = usable(chosen) ? chosen
        : usable(m_lastFocus)        ? m_lastFocus.data()
                                     : focusWidget();
    if (usable(target) && QApplication::focusWidget() != target)
        target->setFocus(Qt::ActiveWindowFocusReason);
}

Window::~Window()
{
    Registry &r = registry();
    r.loadOrder.removeAll(this);
    r.all.removeAll(this);
    if (m_subWindow) {
        QMdiSubWindow *sub = m_subWindow;
        m_subWindow = nullptr;
        sub->setWidget(nullptr);
        sub->deleteLater();
    }
}

void Window::setStyles(int styles)
{
    m_styles = styles;
    m_placed = false;
}

void Window::initializeOnce()
{
    if (m_initialized)
        return;
    m_initialized = true;
    onInitialize();
}

void Window::load()
{
    if (m_loaded)
        return;
    initializeOnce();
    m_loaded = true; // before onLoad, so a control touched while loading does not load again
    registry().loadOrder << this;
    runOnLoad();
}

void Window::runOnLoad()
{
    // A fixed border's window loads at its design size: the size the kit fixed at its last
    // showing (grown to a long name) held it there, and it grew again at every opening.
    if (m_styles & FixedBorder) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    onLoad();
    // Where the load put the focus (the first cell of an entry grid) is where the window opens.
    if (QWidget *chosen = focusWidget(); chosen && isAncestorOf(chosen))
        m_lastFocus = chosen;
    emit didLoad();
}

// The controls of the last opening go, as an unload would take them, and are made again; the
// unload's own work is not done, so what the opener reads stays.
void Window::loadAfresh()
{
    discardControls();
    runOnLoad();
}

bool Window::unload()
{
    if (!m_loaded)
        return true;
    bool cancel = false;
    onUnload(cancel);
    if (cancel)
        return false;
    m_loaded = false;
    m_placed = false;
    m_shownSinceLoad = false;
    Registry &r = registry();
    r.loadOrder.removeAll(this);
    if (r.active == this)
        r.active = nullptr;
    // While the controls still hang under every ancestor that may remember one of them.
    releaseFocus();
    if (isVisible())
        QDialog::setVisible(false); // also ends a modal loop
    detachFromMdi();
    if (!m_keepsControls)
        discardControls();
    emit didUnload();
    return true;
}

void Window::releaseFocus()
{
    // Every ancestor up to the top-level window (the main frame, for an MDI child) remembers its
    // last focused control and hands it back at the next activation change, even after this
    // window has gone: a remembered control that is deleted crashes the program there.
    auto inHere = [this](QWidget *w) {
        return w && (w == this || isAncestorOf(w));
    };
    if (QWidget *focused = QApplication::focusWidget(); inHere(focused))
        focused->clearFocus();
    if (QWidget *remembered = focusWidget(); inHere(remembered))
        remembered->clearFocus();
    if (QWidget *remembered = window()->focusWidget(); inHere(remembered))
        remembered->clearFocus();
    m_lastFocus = nullptr;
}

void Window::discardControls()
{
    releaseFocus();
    delete layout();
    // The controls move under a holder that is never shown and is deleted once the events
    // already queued for them are delivered: the unload may run inside one of their own
    // handlers. Set loose instead, each would become a top-level widget of its own.
    auto *discarded = new QWidget;
    discarded->setObjectName(QStringLiteral("_orvanta_discardedControls"));
    const QObjectList kids = children();
    for (QObject *child : kids) {
        // The window watches none of them any more: deleted later, their last events would reach
        // its filter while the members it compares them with point at them half destroyed.
        child->removeEventFilter(this);
        for (QObject *inner : child->findChildren<QObject *>())
            inner->removeEventFilter(this);
        if (auto *timer = qobject_cast<QTimer *>(child))
            timer->stop();
        auto *w = qobject_cast<QWidget *>(child);
        if (auto *owned = qobject_cast<Window *>(w)) {
            // Another window of ours that only stood over this one: it lives on, owned by the
            // frame.
            QWidget *frame = mdiArea() ? mdiArea()->window() : nullptr;
            owned->setParent(frame, owned->windowFlags());
            continue;
        }
        if (w)
            w->hide();
        if (w && w->isWindow())
            w->deleteLater(); // an owned window (a pop-up) is a window already
        else
            child->setParent(discarded);
    }
    discarded->deleteLater();
}

namespace {
void frontOnceFrameActive(QMdiArea *area, QMdiSubWindow *child);
} // namespace

void Window::showWindow()
{
    if (m_kind == WindowKind::Dialog) {
        showModal();
        return;
    }
    show();
    if (m_subWindow) {
        // Brought back as it opened: a minimised child would stay a title bar at the bottom.
        const bool minimised = m_subWindow->isMinimized();
        if (QMdiArea *area = m_subWindow->mdiArea()) {
            area->setActiveSubWindow(m_subWindow);
            frontOnceFrameActive(area, m_subWindow);
        }
        if (minimised)
            m_subWindow->showMaximized();
        m_subWindow->raise();
    } else {
        raise();
    }
}

int Window::showModal()
{
    load();
    return execModal(this);
}

namespace {
// Set on a window the kit centred (not placed by its design).
const char centredByKit[] = "_orvanta_centred";
} // namespace

void Window::setVisible(bool visible)
{
    const bool wasVisible = isVisible();
    if (visible) {
        // Shown again while it stayed loaded: opened again (a child of the frame shown again
        // is only restored).
        if (m_freshOpenings && m_loaded && m_shownSinceLoad && !wasVisible && !m_subWindow)
            loadAfresh();
        load();
        if (m_kind == WindowKind::MdiChild && !m_subWindow && mdiArea()) {
            // Already inside its new frame, the window is being attached: the focus change of
            // the attach can show the frame (and so this window) again before it is recorded.
            if (qobject_cast<QMdiSubWindow *>(parentWidget())) {
                QDialog::setVisible(true);
                return;
            }
            attachToMdi();
            return;
        }
        if (!m_placed && !m_subWindow) {
            applyStyles();
            placeOnShow();
        }
    }
    const QSize placed = size();
    QDialog::setVisible(visible);
    // A window that sizes itself as it shows (the user validation, with or without its reason)
    // is centred again at its new size.
    if (visible && !m_placed && !m_subWindow && size() != placed && property(centredByKit).toBool())
        placeOnShow();
    if (visible) {
        m_placed = true;
        m_shownSinceLoad = true;
    }
    if (visible && !wasVisible && registry().active != this)
        activate();
    if (!visible && registry().active == this)
        registry().active = nullptr;
}

void Window::applyStyles()
{
    // A window shown modally is a dialog, which has no minimise or maximise button (minimised,
    // it left the program blocked behind it with nothing on screen), and a close box, which
    // cancels it, unless it has no control box.
    const bool dialog = m_kind == WindowKind::Dialog || isModal();
    Qt::WindowFlags flags = dialog ? Qt::Dialog : Qt::Window;
    if (m_styles & ToolWindow)
        flags = Qt::Tool;
    // Named, the buttons reach the window manager as the window's own decoration hints (some
    // window managers draw minimise and maximise buttons all the same).
    if (dialog && !(m_styles & NoControlBox))
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint;
    if (m_styles & NoControlBox)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_styles & NoTitleBar)
        flags |= Qt::FramelessWindowHint;
    // An owned window has no task-bar entry. It is owned by the window in front: owned by the
    // main frame, the window manager raised the frame with it, over the dialogs in front.
    QWidget *owner = (m_styles & NoTaskbar) && mdiArea() ? frontWindow(this) : nullptr;
    if (owner && parentWidget() != owner)
        setParent(owner, flags);
    else if (windowFlags() != flags)
        setWindowFlags(flags);
    // A fixed border keeps the user from resizing; a window that loads maximised still fills the
    // screen, so its size is left to the window manager.
    if ((m_styles & FixedBorder) && !(windowState() & Qt::WindowMaximized)) {
        // A laid-out window is never smaller than its layout needs: its design size in twips
        // was measured in other fonts. Nor larger than the screen.
        QSize fixed = testAttribute(Qt::WA_Resized) ? size() : sizeHint();
        if (layout())
            fixed = fixed.expandedTo(layout()->totalMinimumSize());
        const QMargins frame = windowFrame();
        setFixedSize(fixed.boundedTo(screenRoom().size().shrunkBy(frame)));
    }
}

// A window given no place opens centred on the frame, one with CenterScreen on the screen and
// one with CenterOwner on its owner; one placed by its design (`move`, `setGeometryTwips`) stays
// there. Each is then kept inside the screen, its frame too, and never larger than it.
void Window::placeOnShow()
{
    if (m_subWindow || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect screen = screenRoom();
    if (screen.isEmpty())
        return;
    const QMargins frame = windowFrame();
    // A centring style always centres; otherwise a window moved by its own code keeps its place.
    const bool designed = !(m_styles & (CenterScreen | CenterOwner)) && testAttribute(Qt::WA_Moved)
        && !property(centredByKit).toBool();
    QRect area;
    if (m_styles & CenterOwner) {
        QWidget *owner = parentWidget() ? parentWidget() : QApplication::activeWindow();
        if (owner && owner != this)
            area = owner->frameGeometry();
    }
    if (area.isNull() && !(m_styles & (CenterScreen | CenterOwner)) && !designed && mdiArea()
        && mdiArea()->window()->isVisible())
        area = mdiArea()->window()->frameGeometry();
    if (area.isNull() && !designed)
        area = screen;
    // As large as the window will show: a layout holds it to its minimum, and a laid-out window
    // is as wide as its title needs (widened when it shows, which would put it off the middle).
    resize((testAttribute(Qt::WA_Resized) ? size() : sizeHint())
               .expandedTo(minimumSizeHint())
               .expandedTo(minimumSize()));
    keepTitleWhole(this);
    const QSize shown = size();
    QRect client(designed ? pos() : QPoint(), shown.boundedTo(screen.size().shrunkBy(frame)));
    // The window's own area is centred and set as such, before the window maps. Centring the
    // frame put the first showing (whose frame the window manager had not drawn yet) higher than
    // every later one, so a click aimed where the last showing had a control missed it.
    if (!designed) {
        client.moveCenter(area.center());
        setProperty(centredByKit, true);
    }
    const QRect inside = screen.marginsRemoved(frame);
    client.moveLeft(std::clamp(client.left(), inside.left(),
                               std::max(inside.left(), inside.right() - client.width() + 1)));
    client.moveTop(std::clamp(client.top(), inside.top(),
                              std::max(inside.top(), inside.bottom() - client.height() + 1)));
    setGeometry(client);
}

QWidget *frontWindow(const QWidget *except)
{
    const auto usable = [except](QWidget *w) {
        return w && w->isVisible() && (!except || (w != except && !except->isAncestorOf(w)));
    };
    // The modal host knows the dialogs it runs, newest last.
    const QList<QDialog *> running = detail::runningModals();
    for (auto it = running.rbegin(); it != running.rend(); ++it)
        if (usable(*it))
            return *it;
    if (QWidget *modal = QApplication::activeModalWidget(); usable(modal))
        return modal;
    if (QWidget *active = QApplication::activeWindow(); usable(active))
        return active;
    // None is active right after a message box closed, until the window manager gives the focus
    // back: the window in front is still the one active before it. A second box owned by the
    // frame instead made the window manager raise the frame over a modeless window (Mark Up
    // Settings after its question and its notice), which stayed behind.
    for (const QPointer<QWidget> &recent : std::as_const(recentlyActive))
        if (usable(recent))
            return recent;
    QMdiArea *area = Window::mdiArea();
    return area ? area->window() : nullptr;
}

QRect screenRoom()
{
    QMdiArea *area = Window::mdiArea();
    QScreen *screen = area ? area->window()->screen() : QApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins windowFrame()
{
    QMdiArea *area = Window::mdiArea();
    const QWindow *frame = area ? area->window()->windowHandle() : nullptr;
    return frame && frame->isVisible() ? frame->frameMargins() : QMargins();
}

namespace {

// Puts a child in front once its frame is active again, then goes.
class FrontOnFrameActivation : public QObject
{
public:
    static constexpr const char *name = "frontOnFrameActivation";

    FrontOnFrameActivation(QMdiArea *area, QMdiSubWindow *child)
        : QObject(area), m_area(area), m_child(child)
    {
        setObjectName(QString::fromLatin1(name));
        area->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::WindowActivate)
            return false;
        watched->removeEventFilter(this);
        // After the area's own handling of the activation, which it does on the same event.
        QTimer::singleShot(0, m_area, [area = m_area, child = m_child] {
            if (area && child && child->isVisible())
                area->setActiveSubWindow(child);
        });
        deleteLater();
        return false;
    }

private:
    QPointer<QMdiArea> m_area;
    QPointer<QMdiSubWindow> m_child;
};

// Shown or brought forward while a dialog still holds the activation (a viewer opened from a
// prompt that has just closed), a child would give way to the child that was active before,
// which the area activates again when the frame gets the activation back. Only the child shown
// last waits for the front: an older request would pull its child over the newer one.
void frontOnceFrameActive(QMdiArea *area, QMdiSubWindow *child)
{
    const QString pendingName = QString::fromLatin1(FrontOnFrameActivation::name);
    for (QObject *pending : area->findChildren<QObject *>(pendingName, Qt::FindDirectChildrenOnly))
        delete pending;
    if (!area->isActiveWindow())
        new FrontOnFrameActivation(area, child);
}

} // namespace

namespace {

// The child in front, and the control that had the focus in it, when the frame lost the
// activation (to a list or a dialog of its own) have it again when the frame gets it back. A
// deactivated child drops its focus, and with no focus to return to the frame gave it to its
// first control, in the oldest child: the patient list came forward after results were
// received over the workspace. A child the program brings forward while the frame is inactive
// (a viewer shown from a prompt, its front given once the frame was active for a moment) is the
// front from then on, though no focus change is seen for it: the workspace under it came back
// over the viewer after the next message box.
class FrontChildOnReturn : public QObject
{
public:
    explicit FrontChildOnReturn(QMdiArea *area) : QObject(area), m_area(area)
    {
        QObject::connect(qApp, &QApplication::focusChanged, this,
                         [this](QWidget *, QWidget *now) { noteFocus(now); });
        QObject::connect(area, &QMdiArea::subWindowActivated, this,
                         [this](QMdiSubWindow *sub) { noteFront(sub); });
        area->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Before the activation hands the focus on, so that it goes into the front child.
        if (event->type() == QEvent::WindowActivate && watched == m_area->window())
            giveBack();
        return false;
    }

private:
    QMdiSubWindow *childHolding(QWidget *w) const
    {
        for (; w && w != m_area; w = w->parentWidget())
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
                return sub->mdiArea() == m_area && sub->widget() && sub->widget() != w ? sub
                                                                                       : nullptr;
        return nullptr;
    }

    void noteFocus(QWidget *now)
    {
        if (!now || !m_area->window()->isActiveWindow())
            return;
        if (QMdiSubWindow *sub = childHolding(now)) {
            m_front = sub;
            m_focus = now;
        }
    }

    void noteFront(QMdiSubWindow *sub)
    {
        if (!sub || sub == m_front || !sub->widget())
            return;
        m_front = sub;
        // The control noted belongs to the child left behind.
        if (m_focus && !sub->isAncestorOf(m_focus))
            m_focus = nullptr;
    }

    void giveBack()
    {
        if (!m_front || !m_front->isVisible() || m_front->isMinimized())
            return;
        const auto usable = [this](QWidget *w) {
            return w && w->isVisible() && w->isEnabled() && childHolding(w) == m_front;
        };
        // The control a command of the child chose for its return (the entry a reprint sent the
        // keyboard back to, not the button that was clicked) comes first. Then the control the
        // program gave the focus to while the frame was inactive (a refusal's box sending the
        // nurse to another box): Qt keeps it as the frame's focus widget, but no focus change
        // was seen for it.
        QWidget *chosen = m_front->widget() ? returnTarget(m_front->widget()) : nullptr;
        QWidget *given = m_area->window()->focusWidget();
        QWidget *target = usable(chosen) ? chosen
            : usable(given)              ? given
            : usable(m_focus)            ? m_focus.data()
                                         : nullptr;
        for (QWidget *w = m_front->widget(); !target && w;) {
            w = w->nextInFocusChain();
            if (w == m_front->widget())
                break;
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()
                && m_front->widget()->isAncestorOf(w))
                target = w;
        }
        if (m_area->activeSubWindow() != m_front)
            m_area->setActiveSubWindow(m_front);
        if (target)
            target->setFocus(Qt::ActiveWindowFocusReason);
    }

    QMdiArea *m_area;
    QPointer<QMdiSubWindow> m_front;
    QPointer<QWidget> m_focus;
};

} // namespace

// A child that may not move stays maximised. Maximising a frame activates it, so one that has
// just given the front to a newer child (a slip's viewer over Post Charges) waits until it is
// activated again rather than taking the front back.
static void keepMaximised(QMdiSubWindow *sub)
{
    const auto maximiseWhenActive = [sub] {
        QTimer::singleShot(0, sub, [sub] {
            QMdiArea *area = sub->mdiArea();
            if (!sub->isMaximized() && sub->isVisible() && area && area->activeSubWindow() == sub)
                sub->showMaximized();
        });
    };
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                     [maximiseWhenActive](Qt::WindowStates, Qt::WindowStates now) {
                         if (!(now & Qt::WindowMaximized))
                             maximiseWhenActive();
                     });
    QObject::connect(sub, &QMdiSubWindow::aboutToActivate, sub, maximiseWhenActive);
}

void Window::attachToMdi()
{
    QMdiArea *area = mdiArea();
    Qt::WindowFlags flags = Qt::SubWindow;
    if (m_styles & (NotMovable | NoControlBox))
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    QMdiSubWindow *sub = area->addSubWindow(this, flags);
    sub->setAttribute(Qt::WA_DeleteOnClose, false); // the window outlives its frame
    m_subWindow = sub;
    // An unload hid the window itself; a hidden child would leave the new frame empty.
    QDialog::setVisible(true);
    // Un-maximised, the child keeps the whole area in a frame of its own; left to its own size
    // (before it ever laid out) it would shrink to a title bar.
    if (const QSize room = area->viewport()->size(); !room.isEmpty())
        sub->setGeometry(QRect(QPoint(0, 0), room));
    if (m_styles & NotMovable)
        keepMaximised(sub);
    // Maximised or restored (by the area as the front changes, or by us), the frame hid the child
    // for a moment and the focus wandered off: it comes back to the child in front.
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, this,
                     [this, sub](Qt::WindowStates, Qt::WindowStates now) {
                         QMdiArea *area = sub->mdiArea();
                         if (area && area->activeSubWindow() == sub && !(now & Qt::WindowMinimized))
                             focusLastControl();
                     });
    sub->showMaximized();
    area->setActiveSubWindow(sub);
    if (area->activeSubWindow() == sub)
        focusLastControl();
    frontOnceFrameActive(area, sub);
}

void Window::detachFromMdi()
{
    if (!m_subWindow)
        return;
    QMdiSubWindow *sub = m_subWindow;
    m_subWindow = nullptr;
    const bool wasMaximized = sub->isMaximized();
    sub->hide();
    sub->setWidget(nullptr);
    if (QMdiArea *area = mdiArea()) {
        area->removeSubWindow(sub);
        showNextChild(area, wasMaximized);
    }
    sub->deleteLater();
    setWindowFlags(Qt::Window);
}

// The child under the one that left comes to the front, maximised when that one was, as an MDI
// frame does when a maximised child closes (otherwise it would come back at its restored size).
void Window::showNextChild(QMdiArea *area, bool maximized)
{
    QMdiSubWindow *next = area->activeSubWindow();
    if (!next) {
        const QList<QMdiSubWindow *> stack = area->subWindowList(QMdiArea::StackingOrder);
        for (auto it = stack.rbegin(); it != stack.rend() && !next; ++it)
            if ((*it)->isVisible())
                next = *it;
    }
    if (!next)
        return;
    {
        const QScopedValueRollback<bool> bringing(bringingNextChild, true);
        area->setActiveSubWindow(next);
        if (maximized && !next->isMaximized())
            next->showMaximized();
    }
    // Its control has the keyboard again, wherever the wandering left it.
    if (auto *window = qobject_cast<Window *>(next->widget());
        window && area->activeSubWindow() == next)
        window->focusLastControl();
}

void Window::setGeometryTwips(int left, int top, int width, int height)
{
    setGeometry(twipsRect(left, top, width, height));
}

void Window::resizeTwips(int width, int height)
{
    resize(twipsToPixels(width), twipsToPixels(height));
}

void Window::setMdiArea(QMdiArea *area)
{
    Registry &r = registry();
    if (r.mdiArea == area)
        return;
    r.mdiArea = area;
    if (!area)
        return;
    // A closing child hands the front to the child used before it (the workspace under its lab
    // form), not to the oldest one, as an MDI frame does.
    area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [](QMdiSubWindow *sub) {
        auto *window = sub ? qobject_cast<Window *>(sub->widget()) : nullptr;
        if (window && registry().active != window)
            window->activate();
        // The frame's own choice (the child's first control, or its frame when it remembers
        // none: a child opened again, or under a viewer closed with Ctrl+F4) took typed keys
        // nowhere.
        if (window)
            window->focusLastControl();
    });
    new FrontChildOnReturn(area);
}

QMdiArea *Window::mdiArea()
{
    return registry().mdiArea;
}

Window *Window::activeWindow()
{
    return registry().active;
}

void Window::activate()
{
    registry().active = this;
    if (m_activationHolds > 0)
        m_activationPending = true;
    else
        onActivate();
    emit didActivate();
}

void Window::withActivationsHeld(const std::function<void()> &body)
{
    ++m_activationHolds;
    try {
        body();
    } catch (...) {
        // A failed body's held activation is dropped with it.
        if (--m_activationHolds == 0)
            m_activationPending = false;
        throw;
    }
    if (--m_activationHolds > 0 || !m_activationPending)
        return;
    m_activationPending = false;
    if (m_loaded && isVisible())
        onActivate();
}

bool Window::event(QEvent *event)
{
    // Some window managers draw a minimise button on every window, whatever it asks for: a modal
    // dialog minimised there comes back at once, or the program would wait behind it with nothing
    // on screen.
    if (event->type() == QEvent::WindowStateChange && isModal() && isVisible()
        && (windowState() & Qt::WindowMinimized))
        QTimer::singleShot(0, this, [this] {
            if (!isModal() || !isVisible() || !(windowState() & Qt::WindowMinimized))
                return;
            setWindowState(windowState() & ~Qt::WindowMinimized);
            raise();
            activateWindow();
        });
    if (event->type() == QEvent::WindowActivate && !m_subWindow && m_loaded && isVisible()
        && registry().active != this)
        activate();
    // An MDI child's access keys come before the main menu's (see AccessKeyRouter).
    if (event->type() == QEvent::ShortcutOverride && m_subWindow
        && m_accessKeys.claim(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::event(event);
}

void Window::closeEvent(QCloseEvent *event)
{
    if (!m_loaded) {
        QDialog::closeEvent(event);
        return;
    }
    setResult(QDialog::Rejected);
    // The close box, Ctrl+F4 and a closing Escape are the person's ways out.
    const bool left = windows::ClosingUnasked::active() ? unload() : leave();
    if (left)
        event->accept();
    else
        event->ignore();
}

bool Window::leave()
{
    if (!m_loaded)
        return true;
    if (!confirmLeave())
        return false;
    return unload();
}

bool Window::confirmProgramEnd()
{
    // In front, so that the question is seen to be about this window's work (a modal window
    // keeps the frame from closing at all, so none is shown here).
    if (m_kind != WindowKind::Dialog && !isModal())
        showWindow();
    return confirmLeave();
}

namespace {

bool usable(const QAbstractButton *button)
{
    return button && button->isVisible() && button->isEnabled();
}

QString plainCaption(const QAbstractButton *button)
{
    return QString(button->text()).remove(QLatin1Char('&')).trimmed();
}

bool isDialog(const Window &window)
{
    return window.isModal() || window.kind() == WindowKind::Dialog;
}

} // namespace

QAbstractButton *escapeButton(const Window &window)
{
    if (QAbstractButton *cancel = window.cancelButton())
        return usable(cancel) ? cancel : nullptr;
    if (!isDialog(window))
        return nullptr;
    static const QStringList cancelling {QStringLiteral("Cancel"), QStringLiteral("Close"),
                                         QStringLiteral("Exit")};
    for (QPushButton *button : window.findChildren<QPushButton *>())
        if (usable(button) && cancelling.contains(plainCaption(button), Qt::CaseInsensitive))
            return button;
    return nullptr;
}

namespace {

class EscapeLeaves : public QObject
{
public:
    EscapeLeaves(QWidget *window, std::function<void()> leave)
        : QObject(window), m_window(window), m_leave(std::move(leave))
    {
        window->installEventFilter(this);
    }

protected:
    // Sees the key when it reaches the window itself: no control took it on the way.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        m_leave();
        return true;
    }

private:
    QWidget *m_window;
    std::function<void()> m_leave;
};

} // namespace

void onEscape(QWidget *window, std::function<void()> leave)
{
    new EscapeLeaves(window, std::move(leave));
}

static const char enterDefaultProperty[] = "_orvanta_enterDefault";

void setDefaultButton(QPushButton *button)
{
    button->setProperty(enterDefaultProperty, true);
}

QAbstractButton *enterButton(const Window &window)
{
    if (auto *focused = qobject_cast<QPushButton *>(window.focusWidget()); usable(focused))
        return focused;
    for (QPushButton *button : window.findChildren<QPushButton *>())
        if (button->property(enterDefaultProperty).toBool() && usable(button))
            return button;
    return nullptr;
}

QPushButton *defaultButton(const QWidget &window)
{
    for (QPushButton *button : window.findChildren<QPushButton *>())
        if (button->property(enterDefaultProperty).toBool())
            return button;
    return nullptr;
}

// A key no control took reaches the window: Enter goes to the button it means (the focused one,
// else the default one) and Escape to the cancel button, or closes a dialog as its close box
// does. The dialog's own handling, which would reject it behind the window's back, never runs.
void Window::keyPressEvent(QKeyEvent *event)
{
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    // A box whose Enter moved the focus on to a button has used the key: it is no click.
    QWidget *origin = theFilter ? theFilter->firstReceiverOf(event) : nullptr;
    const bool movedOn = qobject_cast<QPushButton *>(focusWidget()) && origin != focusWidget();
    if (plain && !movedOn && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (QAbstractButton *button = enterButton(*this)) {
            button->click();
            return;
        }
    }
    if (plain && event->key() == Qt::Key_Escape) {
        if (QAbstractButton *button = escapeButton(*this)) {
            button->click();
            return;
        }
        if (isDialog(*this) && !(m_styles & NoControlBox)) {
            close();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// --- Hourglass ---------------------------------------------------------------------------------

HourglassCursor::HourglassCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

HourglassCursor::~HourglassCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace widgets
