/*
 * Checks that the shared application state starts from known values, that core::app() hands back
 * one shared object, and that core::db() throws data::DbError while no connection is set. The
 * tests call core::resetAppState() first, because the state is global and would otherwise carry
 * values over from an earlier test in the process.
 */
#include "core/app_state.h"
#include "platform/data/db_error.h"

#include <gtest/gtest.h>

using core::app;

TEST(AppStateTest, EveryValueStartsEmpty)
{
    core::resetAppState();
    const core::AppState &s = app();
    EXPECT_EQ(s.StationCode, "");
    EXPECT_EQ(s.SqlConnection, nullptr);
    EXPECT_FALSE(s.CurrentUser);
    // Day zero of OLE Automation dates stands for an unset server time, so comparing with a null
    // QDateTime would not detect it.
    EXPECT_EQ(s.ServerDateTime, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(s.CurrentPatient.HospNum, "");
    EXPECT_EQ(s.CurrentPatient.IDNum, "");
    EXPECT_EQ(s.CurrentPatient.ListRow, 0);
    EXPECT_EQ(s.ValidatedUserID, "");
    EXPECT_FALSE(s.MessageAnswer);
    EXPECT_FALSE(s.ReportPrintAllowed);
    EXPECT_FALSE(s.StartupCompleted);
    EXPECT_EQ(s.MarkUpValue, 0);
    EXPECT_EQ(s.HospitalSettings.SiteCode, "");
    EXPECT_FALSE(s.HospitalSettings.AllowZeroOnHand);
    EXPECT_EQ(s.NursingSettings.AssessmentMaxItems, 0);
    // The setup switches start at their defaults before the first load.
    EXPECT_TRUE(s.Parameters.ClinicalAssessmentRateByAccomodation());
    EXPECT_EQ(s.Parameters.ClinicalAssessmentRate(), "A");
    for (bool flag : s.TabReloadFlags)
        EXPECT_FALSE(flag);
}

TEST(AppStateTest, TheStateIsOneSharedCopy)
{
    core::resetAppState();
    app().StationCode = "DR";
    app().CurrentPatient.HospNum = "000123";
    EXPECT_EQ(&core::app(), &app());
    EXPECT_EQ(core::app().StationCode, "DR");
    core::resetAppState();
    EXPECT_EQ(app().CurrentPatient.HospNum, "");
}

TEST(AppStateTest, DbWithoutAConnectionThrows)
{
    core::resetAppState();
    EXPECT_THROW(core::db(), data::DbError);
}
