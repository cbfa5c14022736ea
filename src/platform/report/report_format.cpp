/*
 * Turns stored values into the text, number or yes/no answer a report needs. formatValue() picks
 * the route by the format: none uses the fixed forms of plainText(), "rtf" strips markup from that
 * same plain text, and anything else goes to the shared value rules. isTruthy() reads booleans and
 * texts itself and leaves other types to toNumber(). An invalid value gives an empty text, false
 * or 0.
 */
#include "platform/report/report_format.h"

#include "platform/values/value_rules.h"
#include "platform/widgets/rtf_converter.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace report {

namespace {

// Date forms never hold '#' or '0', so either marks a number mask ("PHP #,##0.00").
QString plainText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // The bound keeps the cast within qint64 and sends infinity to the line below; NaN fails
        // the equality. 1250.0 prints as "1250".
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A time of exactly midnight counts as no time, so only the date prints.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("MM/dd/yyyy"));
        return dt.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    }
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss AP"));
    default:
        return value.toString();
    }
}

} // namespace

double toNumber(const QVariant &value, bool *ok)
{
    bool converted = false;
    double number = 0;
    // Text may carry blanks and thousands commas: " 1,250.50 " gives 1250.5. Empty text does not
    // convert.
    if (value.isValid() && value.typeId() != QMetaType::QString)
        number = value.toDouble(&converted);
    else if (value.isValid())
        number = value.toString().trimmed().remove(u',').toDouble(&converted);
    if (ok)
        *ok = converted;
    return converted ? number : 0.0;
}

bool isTruthy(const QVariant &value)
{
    if (!value.isValid())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Text is compared with four words and not read as a number: the text "2" is false, the number
    // 2 true.
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed().toUpper();
        return t == u"Y" || t == u"YES" || t == u"TRUE" || t == u"1";
    }
    bool ok = false;
    const double d = toNumber(value, &ok);
    return ok && d != 0;
}

QString formatValue(const QVariant &value, const QString &format)
{
    if (!value.isValid())
        return {};
    if (format.isEmpty())
        return plainText(value);
    // Rich text stored by other departments prints as the text a reader sees.
    if (format.compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0)
        return widgets::rtfToPlainText(plainText(value));
    // Reports format exactly as the windows do.
    return values::formatValue(value, format);
}

} // namespace report
