/*
 * Answers the alert polls with short queries and supplies the colours for blinking buttons. Each
 * query first sets up a LockWait on the connection it was given, then reduces its recordset to a
 * yes/no or a count and closes it. No state is kept between calls; the caller passes the
 * connection, the station and the blink phase each time.
 */
#include "shell/alert_polls.h"

#include "platform/data/connection.h"
#include "platform/widgets/window_model.h"

#include <array>

namespace shell {

namespace {

// Another workstation's lock makes a tick fail after this wait (the tick is skipped and counts
// as a failed poll) instead of freezing the window for the whole command time-out.
constexpr int pollLockWaitMs = 200;

// A recordset that is not open counts as no row. It is closed here, before the answer goes back,
// so the callers can pass a query's result straight in.
bool hasRow(data::Recordset rs)
{
    const bool found = rs.isOpen() && !rs.eof();
    rs.close();
    return found;
}

} // namespace

bool hasLabResults(data::Connection &connection, const QString &stationCode)
{
    // Has to be a named local: it must live until the query below has finished for the short wait
    // to apply to it.
    const data::LockWait wait(connection, pollLockWaitMs);
    return hasRow(connection.call(QStringLiteral("STATION..Nurse_Get_LabResult"),
                                  {stationCode, QStringLiteral("1")}));
}

bool hasPatientsForDischarge(data::Connection &connection, const QString &stationCode)
{
    const data::LockWait wait(connection, pollLockWaitMs);
    return hasRow(connection.call(QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischarge"),
                                  {stationCode}));
}

bool hasMothersInLabor(data::Connection &connection)
{
    const data::LockWait wait(connection, pollLockWaitMs);
    // Only existence matters, hence TOP 1. A row counts when ENDLABOR is null or blank, PREVIOUS
    // is null or 0, and idnum does not begin with X.
    return hasRow(connection.open(
        QStringLiteral("SELECT TOP 1 1 FROM STATION..TBMOTHERLABOR WHERE ISNULL(ENDLABOR,'')='' "
                       "AND ISNULL(PREVIOUS,0)= 0 and idnum  not like 'X%'")));
}

bool hasResultsToPrint(data::Connection &connection, const QString &stationCode)
{
    const data::LockWait wait(connection, pollLockWaitMs);
    return hasRow(
        connection.call(QStringLiteral("Station..sp_Nurse_Get_ResultsAutoPrint"), {stationCode}));
}

int dischargeNoticeCount(data::Connection &connection)
{
    const data::LockWait wait(connection, pollLockWaitMs);
    data::Recordset rs = connection.call(QStringLiteral("STATION..spDR_LoadDischargeNoticeCount"));
    const int count = rs.eof() ? 0 : rs.field(QStringLiteral("RecCount")).toInt();
    rs.close();
    return count;
}

// The button's enum value is the column, so the order of BlinkButton must match the table. The
// first two columns run the same backwards as forwards, so they pass from phase 11 to 0 without a
// jump; the third darkens in steps and then jumps back to light.
QColor blinkColour(BlinkButton button, int phase)
{
    // &H00BBGGRR& values, one row per phase.
    static constexpr std::array<std::array<quint32, 3>, blinkPhases> colours {{
        {0x00C0FFFF, 0x00D0D0FF, 0x00C0C0FF},
        {0x0080FFFF, 0x00C0C0FF, 0x00C0C0FF},
        {0x0000FFFF, 0x00B0B0FF, 0x008080FF},
        {0x0000C0C0, 0x00A0A0FF, 0x008080FF},
        {0x00008080, 0x009090FF, 0x008080FF},
        {0x00004040, 0x008080FF, 0x008080FF},
        {0x00004040, 0x008080FF, 0x000000C0},
        {0x00008080, 0x009090FF, 0x000000C0},
        {0x0000C0C0, 0x00A0A0FF, 0x00000080},
        {0x0000FFFF, 0x00B0B0FF, 0x00000080},
        {0x0080FFFF, 0x00C0C0FF, 0x00000040},
        {0x00C0FFFF, 0x00D0D0FF, 0x00000040},
    }};
    // Brings any phase into 0..11, negatives too, since % keeps the sign: 14 gives 2, and -1 gives
    // (-1 + 12) % 12 = 11.
    const int p = ((phase % blinkPhases) + blinkPhases) % blinkPhases;
    return widgets::bgr(colours[p][static_cast<int>(button)]);
}

} // namespace shell
