#include "platform/widgets/date_picker.h"

#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_model.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <utility>

namespace widgets {

namespace {

QString convertedToken(QChar letter, int length)
{
    switch (letter.unicode()) {
    case u'd':
    case u'M':
        return QString(std::min(length, 4), letter);
    case u'y':
        return length <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
    case u'h':
    case u'H':
    case u'm':
    case u's':
        return QString(std::min(length, 2), letter);
    case u't':
        return QStringLiteral("AP");
    default:
        // Shown as is: quoted, since Qt gives meaning to letters the classic picker does not.
        return QStringLiteral("'%1'").arg(QString(length, letter));
    }
}

// A whole date as a person types it: month, day and a four-digit year, with or without
// separators ("12152026", "12/15/2026", "1-5-2026").
QDate typedDate(const QString &typed)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})[/.-]?(\d{1,2})[/.-]?(\d{4})\s*$)"));
    const QRegularExpressionMatch m = form.match(typed);
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
}

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

bool isCharacter(const QKeyEvent *event)
{
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// The keys that change the text as a text box's would: characters, erasing, pasting. Each
// starts a typing.
bool changesTheText(const QKeyEvent *event)
{
    return isCharacter(event) || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete
        || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
}

// The keys a typing takes as a text box does: those, moving the cursor, selecting, copying and
// undoing.
bool editsTheTyping(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return changesTheText(event) || isModifierKey(event->key())
            || event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy)
            || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo);
    }
}

} // namespace

QString qtDateTimeFormat(const QString &classicFormat)
{
    QString result;
    qsizetype i = 0;
    while (i < classicFormat.size()) {
        const QChar ch = classicFormat.at(i);
        if (ch == u'\'') {
            const qsizetype end = classicFormat.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? classicFormat.size() : end + 1;
            result += classicFormat.mid(i, stop - i);
            if (end < 0)
                result += u'\'';
            i = stop;
            continue;
        }
        if (!ch.isLetter()) {
            result += ch;
            ++i;
            continue;
        }
        qsizetype run = i;
        while (run < classicFormat.size() && classicFormat.at(run) == ch)
            ++run;
        result += convertedToken(ch, static_cast<int>(run - i));
        i = run;
    }
    return result;
}

QTime readTypedTime(const QString &typed)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})(?::?(\d{2}))?(?::?(\d{2}))?\s*(?:([AaPp])[Mm]?)?\s*$)"));
    const QRegularExpressionMatch m = form.match(typed);
    if (!m.hasMatch())
        return {};
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const int second = m.captured(3).toInt();
    if (const QString half = m.captured(4).toUpper(); !half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return {};
        hour = hour % 12 + (half == u"P" ? 12 : 0);
    }
    return QTime(hour, minute, second); // invalid past 23:59:59
}

// While the user types: a click elsewhere in the window, an access key or a shortcut may run
// something that reads the picker (a label button's save), so the typing is read first, and
// what a refusal stops is dropped (the press with its release).
class DatePicker::TypingWatch : public QObject
{
public:
    explicit TypingWatch(DatePicker *picker) : QObject(picker), m_picker(picker) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonRelease && m_swallowRelease) {
            m_swallowRelease = false;
            return true;
        }
        // While the picker is being destroyed its boxes still send events: it is no picker then.
        if (!qobject_cast<DatePicker *>(parent()))
            return false;
        if (!m_picker->m_typing || !leavesTheBox(watched, event))
            return false;
        if (m_picker->take(Refusal::Tell))
            return false;
        m_swallowRelease = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        event->accept();
        return true;
    }

private:
    bool leavesTheBox(QObject *watched, QEvent *event) const
    {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() != m_picker->window())
            return false; // another window (the refusal's own message box among them)
        switch (event->type()) {
        case QEvent::Shortcut:
            // Escape cancels, and a control that runs no validation (Cancel) needs no reading.
            return static_cast<QShortcutEvent *>(event)->key() != QKeySequence(Qt::Key_Escape)
                && (!widget || causesValidation(widget));
        case QEvent::KeyPress: {
            // Alt+letter: the window's access key, which a router may take before the box.
            const auto *key = static_cast<QKeyEvent *>(event);
            return widget == m_picker && (key->modifiers() & Qt::AltModifier)
                && !(key->modifiers() & Qt::ControlModifier) && !isModifierKey(key->key());
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return widget && widget != m_picker && !m_picker->isAncestorOf(widget)
                && !takesTheFocus(widget) && causesValidation(widget);
        default:
            return false;
        }
    }

    // A click that moves the focus leaves the box through its validate event (the window kit's);
    // Qt gives the focus to the first widget up from the clicked one that takes it by a click.
    static bool takesTheFocus(const QWidget *clicked)
    {
        for (const QWidget *w = clicked; w; w = w->parentWidget()) {
            if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus))
                return true;
            if (w->isWindow())
                break;
        }
        return false;
    }

    DatePicker *m_picker;
    bool m_swallowRelease = false;
};

DatePicker::DatePicker(QWidget *parent) : DatePicker(ShortDate, parent) { }

DatePicker::DatePicker(Format format, QWidget *parent) : QDateTimeEdit(parent), m_format(format)
{
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    calendarWidget(); // created now so that it takes the locale too
    applyFormat();
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &DatePicker::change);
    // A changed value is shown; a value set while the user types ends the typing.
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &DatePicker::showValue);
    // Leaving the box reads the typing first; a refusal keeps the focus here. A typing read so
    // on Tab leaves the box (see focusNextPrevChild).
    connect(ControlEvents::of(this), &ControlEvents::validate, this, [this](bool &cancel) {
        if (cancel)
            return;
        const bool typed = m_typing;
        if (!take(Refusal::Tell))
            cancel = true;
        else
            m_leaving = typed;
    });
}

void DatePicker::showValue()
{
    setBlank(false);
}

void DatePicker::setBlank(bool blank)
{
    endTyping();
    if (m_blank == blank)
        return;
    m_blank = blank;
    // Qt writes the box only when the value changes.
    lineEdit()->setText(textFromDateTime(dateTime()));
}

QString DatePicker::textFromDateTime(const QDateTime &dateTime) const
{
    return m_blank ? QString() : QDateTimeEdit::textFromDateTime(dateTime);
}

void DatePicker::wheelEvent(QWheelEvent *event)
{
    if (m_typing && !take(Refusal::Tell)) {
        event->accept();
        return;
    }
    setBlank(false);
    QDateTimeEdit::wheelEvent(event);
}

void DatePicker::setFormat(Format format)
{
    m_format = format;
    applyFormat();
}

void DatePicker::setCustomFormat(const QString &classicFormat)
{
    m_customFormat = classicFormat;
    m_format = Custom;
    applyFormat();
}

void DatePicker::applyFormat()
{
    endTyping();
    // Qt drops the parts of the value its display format does not show; the picker keeps them.
    const QDateTime kept = dateTime();
    switch (m_format) {
    case LongDate:
        setDisplayFormat(QStringLiteral("dddd, MMMM dd, yyyy"));
        break;
    case ShortDate:
        // One short form for every date box, as the custom "MM/dd/yyyy" boxes show theirs.
        setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        break;
    case Time:
        setDisplayFormat(QStringLiteral("h:mm:ss AP"));
        break;
    case Custom:
        setDisplayFormat(qtDateTimeFormat(m_customFormat));
        break;
    }
    setCalendarPopup(m_format != Time);
    // A day picked in the calendar is shown, also the one a blank box held.
    if (QCalendarWidget *calendar = calendarWidget()) {
        // Created after the locale was set, the calendar took the program's: its weeks start on
        // Sunday, as the picker's own locale and the month calendar beside it have them.
        calendar->setFirstDayOfWeek(Qt::Sunday);
        connect(calendar, &QCalendarWidget::clicked, this, &DatePicker::showValue,
                Qt::UniqueConnection);
        connect(calendar, &QCalendarWidget::activated, this, &DatePicker::showValue,
                Qt::UniqueConnection);
    }
    setDateTime(kept);
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    m_leaving = false;
    const int key = event->key();
    if (m_typing) {
        if (key == Qt::Key_Escape) {
            // Escape drops the typing; the key itself belongs to the window (its cancel).
            endTyping();
            event->ignore();
            return;
        }
        if (editsTheTyping(event)) {
            typeKey(event);
            return;
        }
        // Any other key (Enter, Tab, an arrow that steps, the calendar's key) reads it first.
        if (!take(Refusal::Tell)) {
            event->accept();
            return;
        }
    } else if (!isReadOnly() && changesTheText(event)) {
        startTyping(event);
        return;
    }
    // A step shows the value it starts from; moving on (Tab, Enter, Escape) does not.
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp
        || key == Qt::Key_PageDown)
        setBlank(false);
    // Qt's box swallows Escape; it belongs to the window (its cancel).
    if (key == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    // Enter moves on from a blank box too: Qt's reading of the empty text would show the value.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_blank) {
        event->ignore();
        emit editingFinished();
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

// The first key of a typing. From the first part of the box, over the whole box or into a blank
// one it starts a new value; from a later part it replaces that part. Qt no longer sees the
// keys (the box's signals are held) until the typing is read whole or dropped.
void DatePicker::startTyping(QKeyEvent *event)
{
    QLineEdit *box = lineEdit();
    const bool character = isCharacter(event);
    const bool anew = m_blank || box->selectedText() == box->text() || currentSectionIndex() == 0;
    if (character && !anew && event->text().at(0).isLetterOrNumber())
        setSelectedSection(currentSection());
    m_blankBeforeTyping = m_blank;
    setTyping(true);
    if (character && anew)
        box->clear();
    typeKey(event);
}

// A key of the typing, as a text box takes it; a separator the box already shows after the
// cursor is passed and the part after it selected ("9:30" then ":" moves on to the seconds).
void DatePicker::typeKey(QKeyEvent *event)
{
    QLineEdit *box = lineEdit();
    const QString typed = event->text();
    if (isCharacter(event) && typed.size() == 1 && !typed.at(0).isLetterOrNumber()
        && !box->hasSelectedText()) {
        const QString text = box->text();
        const int at = box->cursorPosition();
        if (at < text.size() && text.at(at) == typed.at(0)) {
            int end = at + 1;
            while (end < text.size() && text.at(end).isLetterOrNumber())
                ++end;
            box->setSelection(at + 1, end - at - 1);
            event->accept();
            return;
        }
    }
    box->event(event);
}

QDateTime DatePicker::typedValue(const QString &text) const
{
    const bool hasDate = displayedSections() & DateSections_Mask;
    const bool hasTime = displayedSections() & TimeSections_Mask;
    // The box's own form first ("Tuesday, December 15, 2026"), then the forms a person types.
    if (const QDateTime shown = locale().toDateTime(text, displayFormat()); shown.isValid())
        return QDateTime(hasDate ? shown.date() : date(), hasTime ? shown.time() : time());
    if (hasDate && hasTime) {
        // A date, then a time after a blank; a date alone keeps the time.
        const qsizetype blank = text.indexOf(u' ');
        const QDate day = typedDate(text.left(blank));
        const QString rest = blank < 0 ? QString() : text.mid(blank + 1).trimmed();
        const QTime at = rest.isEmpty() ? time() : readTypedTime(rest);
        return day.isValid() && at.isValid() ? QDateTime(day, at) : QDateTime();
    }
    if (hasDate) {
        const QDate day = typedDate(text);
        return day.isValid() ? QDateTime(day, time()) : QDateTime();
    }
    const QTime at = readTypedTime(text);
    return at.isValid() ? QDateTime(date(), at) : QDateTime();
}

QString DatePicker::unreadableMessage() const
{
    const bool hasDate = displayedSections() & DateSections_Mask;
    const bool hasTime = displayedSections() & TimeSections_Mask;
    if (hasDate && hasTime)
        return QStringLiteral("Type a date and time such as 12/15/2026 11:15 PM.");
    return hasDate ? QStringLiteral("Type a date such as 12/15/2026.")
                   : QStringLiteral("Type a time such as 11:15 PM.");
}

QString DatePicker::outsideMessage(bool early) const
{
    if (!m_limitMessage.isEmpty())
        return m_limitMessage;
    const bool hasDate = displayedSections() & DateSections_Mask;
    const bool hasTime = displayedSections() & TimeSections_Mask;
    const QString what = hasDate && hasTime ? QStringLiteral("date and time")
        : hasDate                           ? QStringLiteral("date")
                                            : QStringLiteral("time");
    const QDateTime limit = early ? minimumDateTime() : maximumDateTime();
    return QStringLiteral("The %1 %2 this box takes is %3.")
        .arg(early ? QStringLiteral("earliest") : QStringLiteral("latest"), what,
             locale().toString(limit, displayFormat()));
}

bool DatePicker::take(Refusal refusal)
{
    if (!m_typing)
        return true;
    const QString text = lineEdit()->text().trimmed();
    if (text.isEmpty()) {
        endTyping(); // nothing typed: the box shows what it held (or stays blank)
        return true;
    }
    const QDateTime typed = typedValue(text);
    QString refused;
    if (!typed.isValid())
        refused = unreadableMessage();
    else if (typed < minimumDateTime())
        refused = outsideMessage(true);
    else if (typed > maximumDateTime())
        refused = outsideMessage(false);
    if (refused.isEmpty()) {
        setTyping(false);
        m_blank = false;
        setDateTime(typed);
        // Also when the value was already this one (Qt then writes nothing).
        lineEdit()->setText(QDateTimeEdit::textFromDateTime(dateTime()));
        return true;
    }
    if (refusal == Refusal::Quiet) {
        endTyping();
        return false;
    }
    lineEdit()->selectAll(); // the next keys type anew
    notify(refused);
    return false;
}

void DatePicker::endTyping()
{
    if (!m_typing)
        return;
    setTyping(false);
    m_blank = m_blankBeforeTyping;
    lineEdit()->setText(textFromDateTime(dateTime()));
}

// Qt sees no key of the typing (the box's signals are held) and the watch looks at the window.
void DatePicker::setTyping(bool typing)
{
    m_typing = typing;
    lineEdit()->blockSignals(typing);
    if (!m_watch)
        m_watch = new TypingWatch(this);
    if (typing)
        qApp->installEventFilter(m_watch);
    else
        qApp->removeEventFilter(m_watch);
}

bool DatePicker::takeTyping()
{
    if (take(Refusal::Tell))
        return true;
    setFocus();
    return false;
}

QValidator::State DatePicker::validate(QString &input, int &pos) const
{
    return m_typing ? QValidator::Intermediate : QDateTimeEdit::validate(input, pos);
}

void DatePicker::fixup(QString &input) const
{
    if (!m_typing)
        QDateTimeEdit::fixup(input);
}

void DatePicker::focusInEvent(QFocusEvent *event)
{
    m_leaving = false;
    // Back from a message box or another window: the typing stays as it was.
    if (m_typing) {
        lineEdit()->event(event);
        QWidget::focusInEvent(event);
        return;
    }
    QDateTimeEdit::focusInEvent(event);
}

void DatePicker::focusOutEvent(QFocusEvent *event)
{
    m_leaving = false;
    if (m_typing) {
        const Qt::FocusReason reason = event->reason();
        // A message box or another window in front: the typing waits for the box's return.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
            lineEdit()->event(event);
            QWidget::focusOutEvent(event);
            return;
        }
        // Left without the validate event (for a control that runs none, or moved by the
        // program): a typing that reads within the limits is taken, any other dropped, so the
        // box never shows what it does not hold.
        if (!take(Refusal::Quiet))
            QApplication::beep();
    }
    QDateTimeEdit::focusOutEvent(event);
}

// Tab and Shift+Tab after a typing read it and leave the box. Qt would step on through the box's
// parts from the part where the typing began, since it sees no key of a typing: a time typed
// whole ("12:55:00 AM") then stepped to the minutes, while "1255AM" left the box. The window's
// key handling may have read the typing already (its validate step), just before this.
bool DatePicker::focusNextPrevChild(bool next)
{
    const bool typed = std::exchange(m_leaving, false) || m_typing;
    if (!typed)
        return QDateTimeEdit::focusNextPrevChild(next);
    if (!take(Refusal::Tell))
        return true; // refused: the box keeps the focus and the typing
    return QWidget::focusNextPrevChild(next);
}

void DatePicker::hideEvent(QHideEvent *event)
{
    take(Refusal::Quiet); // a closed window keeps no typing for its next opening
    QDateTimeEdit::hideEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent *event)
{
    // The arrows and the calendar's button step or pick from the value: the typing is read first.
    if (m_typing && !take(Refusal::Tell)) {
        event->accept();
        return;
    }
    QDateTimeEdit::mousePressEvent(event);
}

void DatePicker::setValue(const QDateTime &value)
{
    endTyping();
    setBlank(false);
    setDateTime(value); // Qt keeps it within the limits
}

void DatePicker::setValue(const QDate &value)
{
    endTyping();
    setBlank(false);
    setDateTime(QDateTime(value, time()));
}

void DatePicker::setMinDate(const QDate &date)
{
    setMinimumDate(date);
}

void DatePicker::setMaxDate(const QDate &date)
{
    setMaximumDate(date);
}

bool takeTypedDates(QWidget *window)
{
    for (DatePicker *picker : window->findChildren<DatePicker *>()) {
        if (!picker->takeTyping())
            return false;
    }
    return true;
}

} // namespace widgets
