#include "platform/widgets/date_picker.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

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

// A whole time as a person types it: hour, minutes and seconds with or without colons, then
// AM/PM if any ("0800AM", "8:05 pm", "1330", "12AM"). Without AM/PM the hour counts from 0 to 23.
QTime typedTime(const QString &typed)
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

DatePicker::DatePicker(QWidget *parent) : DatePicker(ShortDate, parent) { }

DatePicker::DatePicker(Format format, QWidget *parent) : QDateTimeEdit(parent), m_format(format)
{
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    calendarWidget(); // created now so that it takes the locale too
    applyFormat();
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &DatePicker::change);
    // A changed value is shown.
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &DatePicker::showValue);
}

void DatePicker::showValue()
{
    setBlank(false);
}

void DatePicker::setBlank(bool blank)
{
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
    // A key that edits shows the value it starts from; moving on (Tab, Enter, Escape) does not.
    if (m_blank
        && (!event->text().isEmpty() || event->key() == Qt::Key_Up || event->key() == Qt::Key_Down
            || event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)) {
        const int key = event->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Return
            && key != Qt::Key_Enter && key != Qt::Key_Escape)
            setBlank(false);
    }
    if (m_format == Time && typeTime(event))
        return;
    m_typedTime.clear();
    m_typedOutside = QTime();
    // Qt's box swallows Escape; it belongs to the window (its cancel).
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    typeAsWritten(event);
}

// A date or time typed as it is written: a separator the box already moved past after a full
// section is not taken again as a move on, and "A" or "P" sets the half of the day.
void DatePicker::typeAsWritten(QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    const QChar c = typed.at(0);
    const QLineEdit *box = lineEdit();
    const int at = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    if (!c.isLetterOrNumber() && at > 0 && at <= box->text().size()
        && box->text().at(at - 1) == c) {
        event->accept();
        return;
    }
    if (currentSection() == AmPmSection) {
        const QChar letter = c.toUpper();
        if (letter == u'A' || letter == u'P') {
            const QTime t = time();
            setTime(QTime(t.hour() % 12 + (letter == u'P' ? 12 : 0), t.minute(), t.second()));
            setSelectedSection(AmPmSection);
            event->accept();
            return;
        }
        if (letter == u'M') {
            event->accept();
            return;
        }
    }
    QDateTimeEdit::keyPressEvent(event);
}

// Qt takes a typed time part by part and moves on by itself, so "0800AM" ended as 1:00:00 PM
// or as nothing. Keys typed from the hour (or over the whole box) are kept together and read
// as one time instead.
bool DatePicker::typeTime(QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (event->key() == Qt::Key_Backspace && !m_typedTime.isEmpty()) {
        m_typedTime.chop(1);
    } else {
        const QString text = event->text();
        static const QRegularExpression timeKey(QStringLiteral("^[0-9: AaPpMm]$"));
        if (!timeKey.match(text).hasMatch())
            return false;
        const bool overTheWholeBox = lineEdit()->selectedText() == lineEdit()->text();
        // A digit typed over the whole box starts a new time, whatever was typed before.
        if (overTheWholeBox && text.at(0).isDigit()) {
            m_typedTime.clear();
            m_typedOutside = QTime();
        }
        const bool fromTheHour = currentSection() == HourSection || overTheWholeBox;
        if (m_typedTime.isEmpty() && (!fromTheHour || !text.at(0).isDigit()))
            return false;
        m_typedTime += text;
    }
    if (const QTime time = typedTime(m_typedTime); time.isValid()) {
        setTime(time);
        // Held at a limit: remembered, so that leaving the box can refuse it.
        m_typedOutside = this->time() == time ? QTime() : time;
    }
    setCurrentSection(HourSection); // the box stays where the typing began
    return true;
}

QTime DatePicker::typedOutsideLimits() const
{
    return m_typedTime.isEmpty() ? QTime() : m_typedOutside;
}

void DatePicker::retype()
{
    m_typedTime.clear();
    m_typedOutside = QTime();
    selectAll();
}

void DatePicker::focusOutEvent(QFocusEvent *event)
{
    m_typedTime.clear();
    m_typedOutside = QTime();
    QDateTimeEdit::focusOutEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent *event)
{
    m_typedTime.clear();
    m_typedOutside = QTime();
    QDateTimeEdit::mousePressEvent(event);
}

void DatePicker::setValue(const QDateTime &value)
{
    setBlank(false);
    setDateTime(value); // Qt keeps it within the limits
}

void DatePicker::setValue(const QDate &value)
{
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

} // namespace widgets
