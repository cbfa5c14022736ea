/*
 * These tests cover the small lookups that tell what a revenue code, item, location or patient
 * record means for charging. Each one stores a few rows, calls a core function and checks the
 * result for a match, for a Null column and for a missing row. Some lookups also write to
 * core::app() or to a reference parameter, and the tests preset those to see that old values do
 * not survive. Failing statements are tested as well, since some lookups show an error box and
 * return a fixed answer while others let data::DbError through.
 */
#include "core/app_state.h"
#include "core/revenue_lookups.h"
#include "core_state_fixture.h"
#include "database/embedded_backend.h"
#include "platform/data/db_error.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/script_failure_gtest.h"

namespace {

using widgets::MsgBoxScript;

// Adds a shortcut for revenue rows to the scripted base fixture, which supplies the database, the
// ward data and expectErrorBox().
class RevenueLookups : public ScriptedCoreTest
{
protected:
    // The last three columns are QVariant so that a test can pass QVariant() and store Null, which
    // the lookups must treat differently from a text.
    void revenue(const char *id, const QVariant &drcr, const QVariant &group,
                 const QVariant &location)
    {
        fixture.insert(
            "BUILD_FILE..tbCoRevenueCode",
            {{"RevenueID", id}, {"DRCR", drcr}, {"LGRP", group}, {"LocationID", location}});
    }
};

TEST_F(RevenueLookups, ARCodeByRevenueModuleAndKind)
{
    // The AR code is keyed by revenue, module and kind together. The two DR rows differ in kind
    // alone, so a lookup that ignored it could return 1101 for kind 2.
    fixture.insert("BUILD_FILE..tbCoRevenueARCode",
                   {{"RevenueID", "LB"}, {"ModuleID", "DR"}, {"Kind", "1"}, {"ARCode", "1101"}});
    fixture.insert("BUILD_FILE..tbCoRevenueARCode",
                   {{"RevenueID", "LB"}, {"ModuleID", "DR"}, {"Kind", "2"}, {"ARCode", "1102"}});
    // A row whose code is Null gives an empty string, the same result as the combination OR/3,
    // which has no row.
    fixture.insert(
        "BUILD_FILE..tbCoRevenueARCode",
        {{"RevenueID", "LB"}, {"ModuleID", "ERM"}, {"Kind", "1"}, {"ARCode", QVariant()}});
    EXPECT_EQ(core::GetARCode(" LB ", "DR", "1"), QStringLiteral("1101"));
    EXPECT_EQ(core::GetARCode("LB", "DR", " 2"), QStringLiteral("1102"));
    EXPECT_EQ(core::GetARCode("LB", "ERM", "1"), QString());
    EXPECT_EQ(core::GetARCode("LB", "OR", "3"), QString());
}

TEST_F(RevenueLookups, GridNeedsRequestingDoctor)
{
    struct Case
    {
        QString doctorRevenue; // the setup switch
        QStringList codes;
        bool expected;
    };
    // With the switch unset, the code "DR" counts as the doctor's revenue and blanks around it are
    // ignored. With the switch set to "MD", that code is looked for instead.
    const QList<Case> cases = {
        {"", {"LB", "PH"}, false},
        {"", {"LB", " DR "}, true},
        // The blank entry row at the end is no revenue, even with the switch not set up.
        {"", {"LB", ""}, false},
        {"MD", {"LB", "MD"}, true},
        {"MD", {"LB", "", "XR"}, false},
    };
    for (const Case &c : cases) {
        // Parameters live in core::app() and outlast a single case, so they are reset before the
        // switch of this case is applied. Otherwise "MD" could stay in force for a later case.
        core::app().Parameters.resetToDefaults();
        if (!c.doctorRevenue.isEmpty())
            core::app().Parameters.applyRow(QStringLiteral("DRRevenueForRequestingDoctor"),
                                            c.doctorRevenue);
        widgets::FlexGrid grid;
        grid.setCols(6);
        // Row 0 is the heading, so the codes go to column 1 from row 1 on: two codes need three
        // rows.
        grid.setRows(1 + int(c.codes.size()));
        for (int i = 0; i < c.codes.size(); ++i)
            grid.setTextMatrix(i + 1, 1, c.codes[i]);
        EXPECT_EQ(core::GridHasRequestingDoctorRevenue(grid), c.expected)
            << c.codes.join(',').toStdString();
    }
}

TEST_F(RevenueLookups, ProfessionalFeeAndGroupP)
{
    // LC stores both letters in lower case to show that the DRCR test compares exactly, where "p"
    // is not "P".
    revenue("MD", "P", "P", QVariant());
    revenue("LC", "p", "p", QVariant());
    revenue("LB", QVariant(), "L", QVariant());
    EXPECT_TRUE(core::IsRevenueDRCRP("MD"));
    EXPECT_FALSE(core::IsRevenueDRCRP("LC")); // exact: lower case is no professional fee
    EXPECT_FALSE(core::IsRevenueDRCRP("LB"));
    EXPECT_FALSE(core::IsRevenueDRCRP("NOSUCH"));
    EXPECT_TRUE(core::IsRevenueGroupP("MD"));
    EXPECT_FALSE(core::IsRevenueGroupP("LB"));
    EXPECT_FALSE(core::IsRevenueGroupP("NOSUCH"));
}

TEST_F(RevenueLookups, GroupPFailureShowsTheErrorBox)
{
    revenue("MD", "P", "P", QVariant());
    // The failure is armed after the row is stored, so it hits the lookup and not the insert. The
    // row would give true, so the false below comes from the error path.
    fixture.connection().failStatement(1);
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    EXPECT_FALSE(core::IsRevenueGroupP("MD"));
    expectErrorBox(boxes);
}

TEST_F(RevenueLookups, RevenueLocationIsNeverStale)
{
    // Stored with a leading blank that the expected location keeps. The revenue code asked for is
    // trimmed, the location found is not.
    revenue("PH", QVariant(), QVariant(), " PH1");
    revenue("LB", QVariant(), QVariant(), QVariant());
    struct Case
    {
        QString revenue;
        bool found;
        QString location;
    };
    const QList<Case> cases = {
        {" PH ", true, " PH1"},
        {"LB", false, ""},
        {"NOSUCH", false, ""}, // no row: the previous revenue's location is not kept
    };
    for (const Case &c : cases) {
        // Stands for the location left by an earlier lookup. Each case must replace it, even when
        // nothing is found, because the caller reads the location from here and not from the
        // return value.
        core::app().RevenueLocation = QStringLiteral("CS1");
        EXPECT_EQ(core::GetRevenueLocation(c.revenue), c.found) << c.revenue.toStdString();
        EXPECT_EQ(core::app().RevenueLocation, c.location);
    }
}

TEST_F(RevenueLookups, OtherRevenueSectionsAndProcedures)
{
    // Inserts one item of another revenue section. SectionID "PRC" marks a procedure, while "SUP"
    // serves as an item that is none.
    auto item = [this](const char *section, const char *id, const QVariant &kind,
                       const QVariant &orSection) {
        fixture.insert("BUILD_FILE..tbCoOtherRevenue",
                       {{"OtherSectionID", section},
                        {"OtherRevenueID", id},
                        {"SectionID", kind},
                        {"ORSection", orSection}});
    };
    item("DR", "P1", "PRC", "MAJ");
    item("DR", "S1", "SUP", QVariant());
    item("OR", "P2", "PRC", "MIN");
    EXPECT_EQ(core::GetORSection("P1"), QStringLiteral("MAJ"));
    EXPECT_EQ(core::GetORSection("S1"), QString());
    EXPECT_EQ(core::GetORSection("P2"), QString()); // only section "DR"

    struct Case
    {
        QString item;
        QString section;
        bool allSections;
        bool expected;
        QString sectionAfter;
    };
    // An empty or blank section is replaced by "DR" and handed back. Normally the item must be a
    // "PRC" in that section. With the switch on, S1 passes although it is "SUP", but the item must
    // still exist there: NOSUCH fails, and so does P1 when asked for in OR.
    const QList<Case> cases = {
        {.item = "P1", .section = "", .allSections = false, .expected = true, .sectionAfter = "DR"},
        {.item = "S1",
         .section = " ",
         .allSections = false,
         .expected = false,
         .sectionAfter = "DR"},
        {.item = "S1", .section = "", .allSections = true, .expected = true, .sectionAfter = "DR"},
        {.item = "NOSUCH",
         .section = "",
         .allSections = true,
         .expected = false,
         .sectionAfter = "DR"},
        {.item = "P2",
         .section = "OR",
         .allSections = false,
         .expected = true,
         .sectionAfter = "OR"},
        {.item = "P1",
         .section = "OR",
         .allSections = true,
         .expected = false,
         .sectionAfter = "OR"},
    };
    for (const Case &c : cases) {
        core::app().Parameters.resetToDefaults();
        if (c.allSections)
            core::app().Parameters.applyRow(QStringLiteral("DRProceduresAllSection"),
                                            QStringLiteral("1"));
        // The function may write to its section argument, so it gets a copy and the case keeps the
        // original for the failure message.
        QString section = c.section;
        EXPECT_EQ(core::IsProcedureSection(c.item, section), c.expected)
            << c.item.toStdString() << " in " << c.section.toStdString();
        EXPECT_EQ(section, c.sectionAfter);
    }
}

TEST_F(RevenueLookups, InventoryTypeAndStockOnHand)
{
    fixture.insert("INVENTORY..tbInvLocation", {{"LocationID", "CS1"}, {"InventoryType", "C"}});
    fixture.insert("INVENTORY..tbInvLocation",
                   {{"LocationID", "PH1"}, {"InventoryType", QVariant()}});
    // Stock is kept per location and item. D1 at PH1 has 42 on hand, and D2, which has no row
    // there, reads as 0.
    ward.item("PH1", "D1", {}, {{"OnHand", 42}});
    EXPECT_EQ(core::GetInventoryType(" CS1 "), QStringLiteral("C"));
    EXPECT_EQ(core::GetInventoryType("PH1"), QString());
    EXPECT_EQ(core::GetInventoryType("NOSUCH"), QString());
    EXPECT_EQ(core::GetDrugOnHand("PH1", "D1"), 42);
    EXPECT_EQ(core::GetDrugOnHand("PH1", "D2"), 0);
}

TEST_F(RevenueLookups, PatientsOwnMedicines)
{
    fixture.insert("PATIENT_DATA..tbPatient2", {{"IDNum", "1001"}, {"PatientsMed", 1}});
    // A Null flag counts as no, the same as patient 1003, who has no row at all.
    fixture.insert("PATIENT_DATA..tbPatient2", {{"IDNum", "1002"}, {"PatientsMed", QVariant()}});
    EXPECT_TRUE(core::IsPatientsMed(" 1001 "));
    EXPECT_FALSE(core::IsPatientsMed("1002"));
    EXPECT_FALSE(core::IsPatientsMed("1003"));
}

TEST_F(RevenueLookups, NotAdministeredMedicines)
{
    const QDateTime now(QDate(2024, 3, 7), QTime(10, 0));
    // The age of a request is measured against the server clock, so it is fixed before the rows
    // are dated relative to it.
    database::EmbeddedBackend::setClock([now] { return now; });
    auto request = [this](const char *item, const char *status, const QDateTime &when) {
        fixture.insert("STATION..tbNurseCommunicationFile",
                       {{"IDNum", "1001"},
                        {"RevenueID", "PH"},
                        {"ItemID", item},
                        {"RecordStatus", status},
                        {"RequestDate", when}});
    };
    // With 2 days asked at 10:00 on 7 March, the request of 6 March is inside the period and the
    // one of 2 March is outside. D9 has no request.
    request("D1", "X", now.addDays(-1));
    request("D2", "R", now.addDays(-1)); // revoked: nothing to give
    request("D3", "X", now.addDays(-5)); // older than the days asked
    MsgBoxScript boxes;
    EXPECT_TRUE(core::CheckNotAdministeredMeds("1001", "D1", 2));
    EXPECT_FALSE(core::CheckNotAdministeredMeds("1001", "D2", 2));
    EXPECT_FALSE(core::CheckNotAdministeredMeds("1001", "D3", 2));
    EXPECT_FALSE(core::CheckNotAdministeredMeds("1001", "D9", 2));
    EXPECT_TRUE(boxes.shown().isEmpty());
    // The clock is static and this fixture sets it for one test only, so the test clears it
    // itself.
    database::EmbeddedBackend::setClock({});
}

TEST_F(RevenueLookups, NotAdministeredCheckThatFailsRefusesTheMedicine)
{
    fixture.connection().failStatement(1);
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    // True stops the medicine, so an unreadable request file has the same effect as an open
    // request. The error box tells the user that it was a failure.
    EXPECT_TRUE(core::CheckNotAdministeredMeds("1001", "D1", 2));
    expectErrorBox(boxes);
}

TEST_F(RevenueLookups, UnguardedLookUpsPassFailuresOn)
{
    fixture.connection().failStatement(1);
    EXPECT_THROW(core::GetRevenueLocation("PH"), data::DbError);
    // Armed again for the second lookup, because the first failure was used up by the call before.
    fixture.connection().failStatement(1);
    EXPECT_THROW(core::IsRevenueDRCRP("MD"), data::DbError);
}

} // namespace
