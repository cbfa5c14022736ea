#pragma once

#include <QDateTimeEdit>

namespace widgets {

// Turns a format of the classic date picker ("MM/dd/yyy hh:mm:ss tt") into Qt's display format:
// "yyy" is the full year, "t"/"tt" AM/PM, and letters that mean nothing to the classic picker
// are shown as they are.
QString qtDateTimeFormat(const QString &classicFormat);

// A whole time as a person types it into any time box: hour, minutes and seconds with or
// without colons, then AM/PM in any case if any ("0800AM", "8:05 pm", "2330", "12:55:00 AM").
// Without AM/PM the hour counts from 0 to 23. Invalid when it is no time of day.
QTime readTypedTime(const QString &typed);

// The date picker: a date (and time) box with a drop-down calendar, a minimum and a maximum
// and no check box. Formats are fixed month/day/year forms, never the machine's locale.
//
// A date or time is typed as text and read whole when the box is left or Enter is pressed, never
// clamped key by key: typed from the first part of the box (or over the whole box, or into a
// blank one) the keys start a new value ("11:15 pm", "1115PM", "12:55:00 AM", "12152026",
// "12/15/2026"); typed from a later part they replace that part ("9:30:40 PM" from the minutes).
// Until it is read the box shows the typing as it is and value() keeps what it held. A typing
// that cannot be read, or lies outside the limits, is refused with a message (the window's own
// limit message, see setLimitMessage) and stays in the box, selected, for the next keys; the
// box keeps the focus and the click that would have left it is dropped. A click elsewhere in the
// window (a label button too) and an access key or shortcut read the typing first in the same
// way, so a save never stores what the box does not show.
class DatePicker : public QDateTimeEdit
{
    Q_OBJECT
public:
    enum Format { LongDate, ShortDate, Time, Custom };

    explicit DatePicker(QWidget *parent = nullptr);

    Format format() const { return m_format; }
    void setFormat(Format format);
    QString customFormat() const { return m_customFormat; }
    void setCustomFormat(const QString &classicFormat); // also switches to Custom

    QDateTime value() const { return dateTime(); }
    void setValue(const QDateTime &value); // outside the limits: the nearest limit
    void setValue(const QDate &value);

    QDate minDate() const { return minimumDate(); }
    void setMinDate(const QDate &date);
    QDate maxDate() const { return maximumDate(); }
    void setMaxDate(const QDate &date);

    // The refusal of a typed value outside the limits, in the window's words ("Date/time labor
    // ended must not be equal or earlier than date/time started labor."); without one the box
    // names the limit it passed.
    void setLimitMessage(const QString &message) { m_limitMessage = message; }
    QString limitMessage() const { return m_limitMessage; }
    // A typing not read yet: the box shows it, value() does not hold it.
    bool isTyping() const { return m_typing; }
    // Reads the typing whole, as leaving the box does: true when it was taken (or nothing was
    // being typed), false when it was refused with its message; the box then has the focus. A
    // save that may run while the box still has the focus (a label button, an access key) reads
    // its pickers first (takeTypedDates).
    bool takeTyping();
    // A picker may show no date at all (a record's date never given): the box is empty and
    // isBlank() says so while value() keeps what was set before. A value set by the program,
    // an edit by key, wheel or calendar ends it, showing the value.
    bool isBlank() const { return m_blank; }
    void setBlank(bool blank = true);

signals:
    void change();

protected:
    DatePicker(Format format, QWidget *parent);
    QString textFromDateTime(const QDateTime &dateTime) const override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void hideEvent(QHideEvent *event) override;
    // While typing the box takes any text: it is read whole when the typing ends.
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    class TypingWatch;
    enum class Refusal { Tell, Quiet };
    void applyFormat();
    void showValue(); // ends the blank state
    void startTyping(QKeyEvent *event);
    void typeKey(QKeyEvent *event);
    bool take(Refusal refusal);
    void endTyping(); // drops the typing: the box shows its value (or blank) again
    QDateTime typedValue(const QString &text) const; // invalid when unreadable
    QString unreadableMessage() const;
    QString outsideMessage(bool early) const;
    void setTyping(bool typing);
    bool m_typing = false;
    bool m_leaving = false; // a typing was read as the box is left by Tab
    TypingWatch *m_watch = nullptr; // watches the window while the user types
    bool m_blankBeforeTyping = false;
    QString m_limitMessage;
    bool m_blank = false;
    Format m_format = ShortDate;
    QString m_customFormat;
};

// Reads the typing of every picker of `window` (takeTyping): false when one was refused.
bool takeTypedDates(QWidget *window);

} // namespace widgets
