#include "platform/report/report_format.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace report {

namespace {

// Date forms never hold '#' or '0', so either marks a number mask ("PHP #,##0.00").
bool isNumberMask(const QString &format)
{
    return format.contains(u'#') || format.contains(u'0');
}

// Converts a date form of the classic runtime ("mm/dd/yyyy hh:nn:ss AM/PM") to Qt's format.
// "mm" right after an hour is minutes, as the classic runtime reads it.
QString qtDateFormat(const QString &form)
{
    QString out;
    bool afterHour = false;
    int i = 0;
    const int n = int(form.size());
    auto run = [&](QChar c) {
        int k = i;
        while (k < n && form[k].toLower() == c)
            ++k;
        return k - i;
    };
    while (i < n) {
        const QChar c = form[i].toLower();
        if (form.mid(i, 5).compare(u"AM/PM", Qt::CaseInsensitive) == 0) {
            out += form[i].isUpper() ? u"AP" : u"ap";
            i += 5;
            continue;
        }
        if (form.mid(i, 3).compare(u"A/P", Qt::CaseInsensitive) == 0) {
            out += form[i].isUpper() ? u"AP" : u"ap";
            i += 3;
            continue;
        }
        const int len = (c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u'n' || c == u's')
            ? run(c)
            : 0;
        if (c == u'y') {
            out += len >= 3 ? u"yyyy" : u"yy";
        } else if (c == u'm' && afterHour && len <= 2) {
            out += QString(len, u'm');
        } else if (c == u'm') {
            out += QString(std::min(len, 4), u'M');
        } else if (c == u'd') {
            out += QString(std::min(len, 4), u'd');
        } else if (c == u'h') {
            out += QString(std::min(len, 2), u'h');
        } else if (c == u'n') {
            out += QString(std::min(len, 2), u'm');
        } else if (c == u's') {
            out += QString(std::min(len, 2), u's');
        } else if (form[i].isLetter()) {
            out += u'\'' + QString(form[i]) + u'\'';
            ++i;
            continue;
        } else {
            out += form[i] == u'\'' ? QStringLiteral("''") : QString(form[i]);
            ++i;
            continue;
        }
        afterHour = c == u'h';
        i += len;
    }
    return out;
}

QDateTime toDateTime(const QVariant &value, bool *ok)
{
    *ok = true;
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    if (value.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    const QString text = value.toString().trimmed();
    for (const auto *form : {"yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm",
                             "yyyy-MM-dd", "MM/dd/yyyy", "MM/dd/yyyy hh:mm:ss AP"}) {
        const QDateTime dt = QDateTime::fromString(text.left(19), QString::fromLatin1(form));
        if (dt.isValid())
            return dt;
    }
    *ok = false;
    return {};
}

QString groupThousands(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

// One section of a number mask: literal prefix, digit part, literal suffix.
QString applyNumberMask(double number, const QString &mask)
{
    int first = -1, last = -1;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'#' || c == u'0' || ((c == u',' || c == u'.') && first >= 0)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    const QString prefix = mask.left(first);
    const QString suffix = mask.mid(last + 1);
    const QString digits = mask.mid(first, last - first + 1);
    if (suffix.contains(u'%'))
        number *= 100.0;
    const int dot = int(digits.indexOf(u'.'));
    const QString intPart = dot < 0 ? digits : digits.left(dot);
    const QString fracPart = dot < 0 ? QString() : digits.mid(dot + 1);
    const int maxDecimals = int(fracPart.count(u'0') + fracPart.count(u'#'));
    const int minDecimals = int(fracPart.count(u'0'));
    const int minIntDigits = int(intPart.count(u'0'));

    QString text = QString::number(std::fabs(number), 'f', maxDecimals);
    QString whole = text.section(u'.', 0, 0);
    QString frac = text.section(u'.', 1, 1);
    while (frac.size() > minDecimals && frac.endsWith(u'0'))
        frac.chop(1);
    if (whole == u"0" && minIntDigits == 0)
        whole.clear();
    while (whole.size() < minIntDigits)
        whole.prepend(u'0');
    if (intPart.contains(u','))
        whole = groupThousands(whole);
    return prefix + whole + (frac.isEmpty() ? QString() : u'.' + frac) + suffix;
}

QString formatNumber(double number, const QString &format)
{
    const QStringList sections = format.split(u';');
    if (number < 0 && sections.size() > 1)
        return applyNumberMask(number, sections[1]);
    if (number == 0 && sections.size() > 2)
        return applyNumberMask(number, sections[2]);
    const QString text = applyNumberMask(number, sections[0]);
    const bool allZero
        = std::all_of(text.begin(), text.end(), [](QChar c) { return !c.isDigit() || c == u'0'; });
    return number < 0 && !allZero ? u'-' + text : text;
}

QString plainText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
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
    if (isNumberMask(format)) {
        bool ok = false;
        const double number = toNumber(value, &ok);
        return ok ? formatNumber(number, format) : plainText(value);
    }
    bool ok = false;
    const QDateTime dt = toDateTime(value, &ok);
    return ok ? QLocale::c().toString(dt, qtDateFormat(format)) : plainText(value);
}

} // namespace report
