/*
 * Words the refusal of a counter whose stored value yields no next number.
 */
#include "components/counter_refusal.h"

#include <cmath>

namespace components {

QString counterHeldText(const QVariant &stored)
{
    if (stored.isNull())
        return QStringLiteral("no value");
    QString text = stored.toString();
    // Whole reals below 1e20 are written without exponent or rounding; fractions such as 99.5 keep
    // toString's form.
    if (stored.typeId() == QMetaType::Double) {
        const double real = stored.toDouble();
        if (std::isfinite(real) && real == std::floor(real) && std::fabs(real) < 1e20)
            text = QString::number(real, 'f', 0);
    }
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString counterRefusalText(const QString &counter, const QVariant &stored, const QString &why,
                           const QString &nothingDone, const QString &setWhat)
{
    // One arg call fills all places together, so a "%1" inside the stored value stays as it is.
    return QStringLiteral("The %1 holds %2, %3 %4 Please notify your IT department to set the %5.")
        .arg(counter, counterHeldText(stored), why, nothingDone, setWhat);
}

} // namespace components
