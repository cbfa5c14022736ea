#include "platform/widgets/date_picker.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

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
        setDisplayFormat(QStringLiteral("M/d/yyyy"));
        break;
    case Time:
        setDisplayFormat(QStringLiteral("h:mm:ss AP"));
        break;
    case Custom:
        setDisplayFormat(qtDateTimeFormat(m_customFormat));
        break;
    }
    setCalendarPopup(m_format != Time);
    setDateTime(kept);
}

void DatePicker::keyPressEvent(QKeyEvent *event)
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

void DatePicker::setValue(const QDateTime &value)
{
    setDateTime(value); // Qt keeps it within the limits
}

void DatePicker::setValue(const QDate &value)
{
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
