/*
 * Fills the station switches from the active rows of the nurse setup table. The macro list
 * CORE_STATION_SWITCHES gives each switch its kind, member and key, and is expanded once to reset
 * the members and once to match a row's key. The member's type, bool or QString, then picks the
 * overload that does the work.
 */
#include "core/cls_parameters.h"

#include "core/app_state.h"
#include "core/setting_columns.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"

namespace core {

namespace {

enum class Kind { YesNo, OnUnlessZero, Text, UpperText, TextDefaultA };

void resetSwitch(Kind kind, bool &flag)
{
    flag = kind == Kind::OnUnlessZero;
}

void resetSwitch(Kind kind, QString &text)
{
    text = kind == Kind::TextDefaultA ? QStringLiteral("A") : QString();
}

// A switch moves only away from its default: OnUnlessZero starts true and only "0" clears it, the
// other kinds start false and only "1" sets them. If a key came twice, "1" then "0" would leave a
// YesNo switch on.
void applyValue(Kind kind, bool &flag, const QString &value)
{
    if (kind == Kind::OnUnlessZero) {
        if (value == QLatin1String("0"))
            flag = false;
    } else if (value == QLatin1String("1")) {
        flag = true;
    }
}

// An empty value keeps what is there, so a TextDefaultA switch stays "A".
void applyValue(Kind kind, QString &text, const QString &value)
{
    if (value.isEmpty())
        return;
    text = kind == Kind::UpperText ? values::upper(value) : value;
}

} // namespace

clsParameters::clsParameters()
{
    resetToDefaults();
}

void clsParameters::resetToDefaults()
{
#define CORE_SWITCH_RESET(kind, name, key) resetSwitch(Kind::kind, m_##name);
    CORE_STATION_SWITCHES(CORE_SWITCH_RESET)
#undef CORE_SWITCH_RESET
}

// Keys must match exactly, including case; a key not in the list is ignored.
void clsParameters::applyRow(const QString &key, const QString &value)
{
#define CORE_SWITCH_APPLY(kind, name, k)                                                           \
    if (key == QLatin1String(k)) {                                                                 \
        applyValue(Kind::kind, m_##name, value);                                                   \
        return;                                                                                    \
    }
    CORE_STATION_SWITCHES(CORE_SWITCH_APPLY)
#undef CORE_SWITCH_APPLY
}

void clsParameters::LoadParameters()
{
    LoadParameters(db());
}

void clsParameters::LoadParameters(data::Connection &connection)
{
    data::Recordset rs
        = connection.open(QStringLiteral("select * from STATION..tbNurseSetup where status = ?"),
                          {QStringLiteral("1")});
    // Built aside and taken whole, so that a failure keeps the last good switches.
    clsParameters next = *this;
    next.resetToDefaults();
    for (; !rs.eof(); rs.moveNext()) {
        const QString key = settings::joinedText(
            settings::columnValue(rs, QStringLiteral("Field")).value_or(QVariant()));
        const QString value = settings::joinedText(
            settings::columnValue(rs, QStringLiteral("value")).value_or(QVariant()));
        next.applyRow(key, value);
    }
    rs.close();
    *this = next;
}

} // namespace core
