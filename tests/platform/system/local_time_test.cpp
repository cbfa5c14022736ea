/*
 * Checks that reading the time zone ahead of time leaves both the system zone and a TZ value set
 * by the user as they were.
 */
#include "platform/system/local_time.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

// Reading the zone once must not change which zone local times are in.
TEST(LocalTime, ReadOnceKeepsTheWorkstationsZoneAndAUsersTZ)
{
    const QByteArray before = qgetenv("TZ");
    // qgetenv gives an empty array for both an unset and an empty variable, so this flag is needed
    // to restore the right one.
    const bool wasSet = qEnvironmentVariableIsSet("TZ");
    qunsetenv("TZ");
    tzset();
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    // One date in each half of the year, so a zone with daylight saving must keep both of its
    // offsets.
    const QDateTime summer(QDate(2024, 7, 1), QTime(12, 0));
    const QDateTime winter(QDate(2024, 1, 1), QTime(12, 0));
    const int summerOffset = summer.offsetFromUtc();
    const int winterOffset = winter.offsetFromUtc();

    sys::readLocalTimeZoneOnce();
    EXPECT_EQ(QTimeZone::systemTimeZoneId(), zone);
    EXPECT_EQ(QDateTime(QDate(2024, 7, 1), QTime(12, 0)).offsetFromUtc(), summerOffset);
    EXPECT_EQ(QDateTime(QDate(2024, 1, 1), QTime(12, 0)).offsetFromUtc(), winterOffset);

    qputenv("TZ", "UTC");
    sys::readLocalTimeZoneOnce();
    EXPECT_EQ(qgetenv("TZ"), QByteArray("UTC")) << "a zone the user set is kept";

    if (wasSet)
        qputenv("TZ", before);
    else
        qunsetenv("TZ");
    tzset();
}
