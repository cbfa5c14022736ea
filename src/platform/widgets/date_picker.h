#pragma once

#include <QDateTimeEdit>

namespace widgets {

// Turns a format of the classic date picker ("MM/dd/yyy hh:mm:ss tt") into Qt's display format:
// "yyy" is the full year, "t"/"tt" AM/PM, and letters that mean nothing to the classic picker
// are shown as they are.
QString qtDateTimeFormat(const QString &classicFormat);

// The date picker: a date (and time) box with a drop-down calendar, a minimum and a maximum
// and no check box. Formats are fixed month/day/year forms, never the machine's locale.
//
// In the time form a time is typed whole, from the hour on: "0800AM", "8:05 pm", "1330" and
// "12AM" are taken as they are typed (each key that makes a whole time sets it). Typed from
// another part of the box, a key changes that part only.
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
    // A typed time or date takes as written: a separator the box already moved past (after a
    // full hour, "12", or month) is not taken again as a move to the section after it, and "A"
    // or "P" (with or without the blank before it and the "M" after it) sets AM or PM.
    // A time typed from the hour is read whole ("0800AM", "1330").
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void applyFormat();
    void showValue(); // ends the blank state
    bool typeTime(QKeyEvent *event);
    void typeAsWritten(QKeyEvent *event);
    QString m_typedTime; // the whole time being typed, from its hour
    bool m_blank = false;
    Format m_format = ShortDate;
    QString m_customFormat;
};

} // namespace widgets
