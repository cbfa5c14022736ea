/*
 * Checks the look-ups that price a charge: rate class, doctor, procedure, HMO and package rates,
 * along with packages, reference numbers and the next charge slip. The rate tests pass a
 * FakeSources, which answers the room, rate-type and emergency questions from fixed tables and
 * logs each one, so a case can check both the result and what was asked to get it. One test leaves
 * the sources out to exercise the standard ones against database rows. Much of the file separates
 * three outcomes: a rate of 0, an empty result, and a failure shown in a box or thrown.
 */
#include "core/app_state.h"
#include "core/rates_charges.h"
#include "core_state_fixture.h"
#include "platform/data/db_error.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/script_failure_gtest.h"

#include <QLabel>

namespace {

using widgets::MsgBoxScript;

// The patient-classification checks as the rate look-ups ask them.
class FakeSources : public core::RateClassSources
{
public:
    // Logs the question before answering, as the other two overrides do. The room is logged as it
    // arrives, so the log also shows whether the caller trimmed it.
    QString roomClass(const QString &roomId) override
    {
        asked << QStringLiteral("room ") + roomId;
        return roomClasses.value(roomId);
    }
    QString opdRateType(const QString &idNum) override
    {
        asked << QStringLiteral("rate type ") + idNum;
        return rateTypes.value(idNum);
    }
    bool isERPatient(const QString &idNum) override
    {
        asked << QStringLiteral("er ") + idNum;
        // The question is already logged at this point, and the exception then takes the place of
        // an answer.
        if (erFails)
            throw data::DbError(QStringLiteral("Injected failure for testing."));
        return erVisits.contains(idNum);
    }

    // DR2 is listed with an empty class. A room that is not listed gives an empty string as well,
    // since value() returns a default for a missing key.
    QHash<QString, QString> roomClasses {{"DR1", "C"}, {"DR2", ""}};
    QHash<QString, QString> rateTypes {{"2001B", "H"}, {"2002B", "A"}};
    QStringList erVisits {"2003B"};
    bool erFails = false;
    // Questions in the order they were asked. Tests that loop over cases clear it before each
    // call, otherwise the questions of earlier cases would be compared too.
    QStringList asked;
};

class RatesCharges : public ScriptedCoreTest
{
protected:
    // The admission or, for a "B" number, the visit of patient H1 under `account`.
    void admission(const char *id, const char *account = "A1")
    {
        ward.admission(id, "H1", {{"AccountNum", account}});
    }
    // Takes a QVariant so that a test can store whichever mark it needs in isSpecial.
    void special(const char *id, const QVariant &value)
    {
        fixture.insert("PATIENT_DATA..tbPatientSpecialRate", {{"IDNum", id}, {"isSpecial", value}});
    }

    FakeSources sources;
};

// Sets the special-rate mark against the other ways to a class. The marks "1" and "9" give class F
// without a question to the sources, while "5" is treated like no mark and the room decides.
TEST_F(RatesCharges, RateClassOfAdmissions)
{
    admission("1001");
    admission("1002");
    special("1002", "1");
    admission("1003");
    special("1003", "9");
    admission("1004");
    special("1004", "5");
    admission("2001B");
    admission("2002B");
    admission("2004B");
    special("2004B", "1");
    struct Case
    {
        QString site;
        QString id;
        QString type;
        QString expected;
        QStringList asked;
    };
    // The same visit 2001B gives A at DEMO and H at WIRAN, so the site code decides whether the
    // rate type is asked for. 2004B shows that the special mark comes before the rate type even at
    // WIRAN.
    const QList<Case> cases = {
        {.site = "DEMO",
         .id = "9999",
         .type = "I",
         .expected = "A",
         .asked = {}}, // unknown to the database
        {.site = "DEMO", .id = " 1001 ", .type = "I", .expected = "C", .asked = {"room DR1"}},
        {.site = "DEMO", .id = "1002", .type = "I", .expected = "F", .asked = {}},
        {.site = "DEMO", .id = "1003", .type = "I", .expected = "F", .asked = {}},
        {.site = "DEMO", .id = "1004", .type = "I", .expected = "C", .asked = {"room DR1"}},
        {.site = "DEMO",
         .id = "2001B",
         .type = "O",
         .expected = "A",
         .asked = {}}, // rate type asked only at WIRAN
        {.site = "WIRAN",
         .id = "2001B",
         .type = "O",
         .expected = "H",
         .asked = {"rate type 2001B"}},
        {.site = "WIRAN",
         .id = "2002B",
         .type = "O",
         .expected = "A",
         .asked = {"rate type 2002B"}},
        {.site = "WIRAN", .id = "2004B", .type = "O", .expected = "F", .asked = {}},
    };
    for (const Case &c : cases) {
        // The site code is shared state that outlives the call, so it is set again for each case.
        core::app().HospitalSettings.SiteCode = c.site;
        sources.asked.clear();
        // The room goes in with a leading space, yet the expected log reads "room DR1". The case
        // with " 1001 " does the same for the admission number.
        EXPECT_EQ(core::GetRateClass(c.id, c.type, QStringLiteral(" DR1"), sources), c.expected)
            << c.site.toStdString() << " " << c.id.toStdString();
        EXPECT_EQ(sources.asked, c.asked) << c.id.toStdString();
    }
}

// Calls both look-ups without a sources argument, so the answers have to come from the rows
// inserted here.
TEST_F(RatesCharges, StandardSourcesAreTheSharedChecks)
{
    ward.room("DR1", "DR", {{"RoomClassID", "C"}});
    admission("1001", "HMO1");
    // ERNum and OPDStatus are filled in so that the standard check takes this visit for an
    // emergency one.
    ward.admission("2003B", "H1", {{"AccountNum", "HMO1"}, {"ERNum", "ER1"}, {"OPDStatus", "S"}});
    fixture.insert("BUILD_FILE..tbCoHMOClass", {{"AccountNum", "HMO1"}, {"Class", "P"}});
    // The one HMO rate row is for class I. A result of 150 therefore shows that the visit was
    // priced as an emergency, because another class would find no row.
    fixture.insert(
        "BUILD_FILE..tbCoHMORate",
        {{"RevenueID", "LB"}, {"ItemID", "CBC"}, {"RoomClassID", "I"}, {"HMORate", 150}});
    EXPECT_EQ(core::GetRateClass("1001", "I", "DR1"), QStringLiteral("C"));
    core::app().Parameters.applyRow(QStringLiteral("DRRateIforER"), QStringLiteral("1"));
    EXPECT_EQ(core::GetHMORate("2003B", "", "LB", "CBC"), std::optional<double>(150));
}

// Keeps two doctor tables apart: tbCoDoctorRate holds amounts by room class, tbCoDoctorBill holds
// fee lines. D1 has both, D2 just a fee line of 0 and D3 just a class rate with a Null amount.
TEST_F(RatesCharges, DoctorAndProcedureRates)
{
    // Rates by room class, apart from the fee lines.
    fixture.insert("BUILD_FILE..tbCoDoctorRate",
                   {{"DoctorID", "D1"}, {"RoomClassID", "A"}, {"Amount", 500}, {"Status", 1}});
    fixture.insert("BUILD_FILE..tbCoDoctorRate",
                   {{"DoctorID", "D1"}, {"RoomClassID", "B"}, {"Amount", 750.5}, {"Status", 0}});
    fixture.insert(
        "BUILD_FILE..tbCoDoctorRate",
        {{"DoctorID", "D3"}, {"RoomClassID", "A"}, {"Amount", QVariant()}, {"Status", 1}});
    fixture.insert("BUILD_FILE..tbCoDoctorBill",
                   {{"DoctorID", "D1"}, {"Description", "VISIT"}, {"Amount", 800}, {"Status", 1}});
    fixture.insert("BUILD_FILE..tbCoDoctorBill",
                   {{"DoctorID", "D2"}, {"Description", "ZERO"}, {"Amount", 0}, {"Status", 1}});
    // The spaces around D1 must not hide the row, so the active class A amount of 500 is found.
    EXPECT_EQ(core::GetDoctorRate(" D1 ", "A"), 500);
    EXPECT_EQ(core::GetDoctorRate("D1", "B"), 0); // inactive
    EXPECT_EQ(core::GetDoctorRate("D2", "A"), 0); // a fee line is no rate
    EXPECT_THROW(core::GetDoctorRate("D3", "A"), data::DbError); // a Null fee is no price of 0
    EXPECT_TRUE(core::DoctorHasBillRate("D1"));
    // D2 has an active fee line, but its amount is 0, which does not count as having a rate.
    EXPECT_FALSE(core::DoctorHasBillRate("D2"));
    EXPECT_FALSE(core::DoctorHasBillRate("D3")) << "a rate by class is no fee line";
    EXPECT_FALSE(core::DoctorHasBillRate("D9"));

    ward.room("DR1", "DR", {{"RoomClassID", "C"}});
    ward.admission("1001", "H1", {{"RoomID", "DR1"}});
    admission("2001B");
    fixture.insert("BUILD_FILE..tbCoProcedureRUV",
                   {{"OtherRevenueID", "P1"}, {"RoomClassID", "C"}, {"Rate", 1200}});
    fixture.insert("BUILD_FILE..tbCoProcedureRUV",
                   {{"OtherRevenueID", "P1"}, {"RoomClassID", "A"}, {"Rate", 800}});
    // The admission is priced by the class of its room: DR1 is class C, so 1200. The visit has no
    // room here and gets the class A rate of 800. A procedure without a row gives 0.
    EXPECT_EQ(core::GetProcedureRUVRate("1001", "P1"), 1200);
    EXPECT_EQ(core::GetProcedureRUVRate("2001B", "P1"), 800);
    EXPECT_EQ(core::GetProcedureRUVRate("1001", "P9"), 0);
}

TEST_F(RatesCharges, HMORates)
{
    admission("1001", "HMO1");
    admission("1002", "HMO2");
    admission("2003B", "HMO1"); // emergency visit
    admission("2005B", "HMO1");
    admission("1006", "HMO1");
    fixture.insert("BUILD_FILE..tbCoHMOClass", {{"AccountNum", "HMO1"}, {"Class", "P"}});
    fixture.insert("BUILD_FILE..tbCoHMOClass", {{"AccountNum", "HMO2"}, {"Class", "C"}});
    // Adds a rate for the same item under another room class. The amounts used below all differ,
    // so the result alone tells which class was chosen.
    auto rate = [this](const char *roomClass, double amount) {
        fixture.insert("BUILD_FILE..tbCoHMORate",
                       {{"RevenueID", "LB"},
                        {"ItemID", "CBC"},
                        {"RoomClassID", roomClass},
                        {"HMORate", amount}});
    };
    rate("A", 100);
    rate("I", 150);
    rate("C", 300);
    EXPECT_TRUE(core::IsHMOClassP("1001"));
    // HMO2 has a class row, but with "C", and 9999 has no admission. Both answer false without an
    // error.
    EXPECT_FALSE(core::IsHMOClassP("1002"));
    EXPECT_FALSE(core::IsHMOClassP("9999"));

    struct Case
    {
        QString id;
        QString room;
        bool rateIforER;
        double expected;
        QStringList asked;
    };
    // With the parameter on, 2003B is found in erVisits and gets class I, 150. 2005B is asked
    // about too but is not in that list, so it falls to class A, 100. With the parameter off,
    // 2003B is not asked about and also gets 100. The empty class of DR2 matches no rate row,
    // which gives 0 and not a missing value.
    const QList<Case> cases = {
        {"1002", "DR1", false, 0, {}}, // not of class "P": nothing more is asked
        {"1001", "DR1", false, 300, {"room DR1"}},
        {"1001", "DR2", false, 0, {"room DR2"}}, // unclassified room
        {"2003B", "", true, 150, {"er 2003B"}},
        {"2003B", "", false, 100, {}},
        {"2005B", "", true, 100, {"er 2005B"}},
        {"1006", "DR1 ", false, 300, {"room DR1"}},
    };
    for (const Case &c : cases) {
        // The parameters are shared, so without this reset the flag set for one emergency case
        // would still be on in the cases after it.
        core::app().Parameters.resetToDefaults();
        if (c.rateIforER)
            core::app().Parameters.applyRow(QStringLiteral("DRRateIforER"), QStringLiteral("1"));
        sources.asked.clear();
        const std::optional<double> hmo = core::GetHMORate(c.id, c.room, "LB", "CBC", sources);
        // This has to stop the test on failure, because dereferencing an empty optional below is
        // undefined.
        ASSERT_TRUE(hmo.has_value()) << c.id.toStdString();
        EXPECT_EQ(*hmo, c.expected) << c.id.toStdString();
        EXPECT_EQ(sources.asked, c.asked) << c.id.toStdString();
    }
}

TEST_F(RatesCharges, FailedHMORateIsNoRate)
{
    admission("1001", "HMO1");
    admission("2003B", "HMO1");
    fixture.insert("BUILD_FILE..tbCoHMOClass", {{"AccountNum", "HMO1"}, {"Class", "P"}});
    for (int failing : {1, 2}) { // the class check, then the rate itself
        // A new script for each round, so the check below sees just the box of this round.
        MsgBoxScript boxes;
        boxes.answer(widgets::vbOK);
        fixture.connection().failStatement(failing);
        EXPECT_FALSE(core::GetHMORate("1001", "DR1", "LB", "CBC", sources).has_value());
        expectErrorBox(boxes);
        // Statements are counted from 1, so 0 picks none and the injected failure is over before
        // the next call.
        fixture.connection().failStatement(0);
    }
    // A failing emergency-room check is no rate either, with one box.
    core::app().Parameters.applyRow(QStringLiteral("DRRateIforER"), QStringLiteral("1"));
    // Here the failure comes from the sources and not from the database. The expected text is the
    // one FakeSources throws, which shows that the message reaches the box.
    sources.erFails = true;
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    EXPECT_FALSE(core::GetHMORate("2003B", "", "LB", "CBC", sources).has_value());
    expectErrorBox(boxes, QStringLiteral("Injected failure for testing."));
}

// Separates a row whose rate is Null from an item without a row. The first gives no value and a
// box, the second a valid rate of 0. Mixing them up would charge nothing for an item whose price
// is simply not filled in.
TEST_F(RatesCharges, NullHMORateIsNoRateNeverAZeroPrice)
{
    admission("1001", "HMO1");
    fixture.insert("BUILD_FILE..tbCoHMOClass", {{"AccountNum", "HMO1"}, {"Class", "P"}});
    fixture.insert(
        "BUILD_FILE..tbCoHMORate",
        {{"RevenueID", "LB"}, {"ItemID", "CBC"}, {"RoomClassID", "C"}, {"HMORate", QVariant()}});
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    EXPECT_EQ(core::GetHMORate("1001", "DR1", "LB", "CBC", sources), std::nullopt);
    expectErrorBox(boxes, QStringLiteral("Invalid use of Null"));
    // No rate row at all stays a rate of 0, as before.
    EXPECT_EQ(core::GetHMORate("1001", "DR1", "LB", "XRAY", sources), std::optional<double>(0));
}

// The class check returns a plain bool, so a failure looks like "not class P" to the caller and
// the box is the sole sign of it.
TEST_F(RatesCharges, HMOClassFailureShowsTheErrorBox)
{
    fixture.connection().failStatement(1);
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    EXPECT_FALSE(core::IsHMOClassP("1001"));
    expectErrorBox(boxes);
}

// Rates come back as text without padding: 150 stays "150", 2500.75 keeps its two decimals and
// -20.5 its one. A rate of 0 gives "0", which must stay different from the empty string that means
// no rate.
TEST_F(RatesCharges, PackageRatesAsPlainNumbers)
{
    fixture.insert("INVENTORY..tbInvPackage",
                   {{"PackageID", "PK1"},
                    {"RateA", 150},
                    {"RateB", 2500.75},
                    {"RateC", -20.5},
                    {"RateD", 0},
                    {"RateE", QVariant()}});
    struct Case
    {
        QString package;
        QString rateClass;
        QString expected;
    };
    // PK1 and B are each passed with stray spaces once. The classes F, G and H and the unknown
    // package PK9 give an empty string.
    const QList<Case> cases = {
        {" PK1 ", "A", "150"}, {"PK1", " B", "2500.75"}, {"PK1", "C", "-20.5"}, {"PK1", "D", "0"},
        {"PK1", "F", ""},      {"PK1", "G", ""},         {"PK1", "H", ""},      {"PK9", "A", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(core::GetPackageRate(c.package, c.rateClass), c.expected)
            << c.package.toStdString() << " " << c.rateClass.toStdString();
    // Class E has a column but no amount in it. That is an error for the caller to handle, unlike
    // the classes above that merely return an empty string.
    EXPECT_THROW(core::GetPackageRate("PK1", "E"), data::DbError); // Null rate
}

// An admission has its package in tbPatient2, a visit on its own row. The type passed in picks the
// place to look.
TEST_F(RatesCharges, AdmissionPackages)
{
    fixture.insert("BUILD_FILE..tbCoAdmPackage",
                   {{"PackageID", "NSD"}, {"Package", "NORMAL DELIVERY"}});
    fixture.insert("BUILD_FILE..tbCoAdmPackage", {{"PackageID", "CS"}, {"Package", "CAESAREAN"}});
    fixture.insert("PATIENT_DATA..tbPatient2", {{"IDNum", "1001"}, {"PackageId", "NSD"}});
    fixture.insert("PATIENT_DATA..tbPatient2", {{"IDNum", "1002"}, {"PackageId", ""}});
    ward.admission("2001B", "H1", {{"PackageID", "CS"}});
    EXPECT_EQ(core::GetAdmissionPackage(" 1001 ", "I"), QStringLiteral("NORMAL DELIVERY"));
    EXPECT_EQ(core::GetAdmissionPackage("1002", "I"), QString());
    EXPECT_EQ(core::GetAdmissionPackage("1003", "I"), QString());
    EXPECT_EQ(core::GetAdmissionPackage("2001B", "O"), QStringLiteral("CAESAREAN"));
    // The number is the same as in the line before, but type "I" looks in tbPatient2, where 2001B
    // has no row.
    EXPECT_EQ(core::GetAdmissionPackage("2001B", "I"), QString());

    EXPECT_TRUE(core::HasAdmissionPackage("1001"));
    EXPECT_FALSE(core::HasAdmissionPackage("1002"));
    EXPECT_FALSE(core::HasAdmissionPackage("1003"));
    fixture.connection().failStatement(1);
    // No answer is queued, since no box is expected. The script is there to prove that none was
    // shown.
    MsgBoxScript boxes;
    EXPECT_FALSE(core::HasAdmissionPackage("1001")); // untagged, without a box
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Each number is placed in just one of the three tables, so every positive result proves that its
// table is searched. 1204 is in none of them.
TEST_F(RatesCharges, ReferenceNumbersInUse)
{
    fixture.insert("BILLING..tbBillDailyBill", {{"IDNum", "1001"}, {"RefNum", "1201"}});
    fixture.insert("BILLING..tbBillOPDailyOut", {{"IDNum", "2001B"}, {"RefNum", "1202"}});
    fixture.insert("INVENTORY..tbInvStockCard", {{"IDNum", "1001"}, {"RefNum", "1203"}});
    EXPECT_TRUE(core::IsRefNumUsed(" 1201 "));
    EXPECT_TRUE(core::IsRefNumUsed("1202"));
    EXPECT_TRUE(core::IsRefNumUsed("1203"));
    EXPECT_FALSE(core::IsRefNumUsed("1204"));
}

// The label starts with a text of its own, so a refresh that finds no counter row can be seen to
// leave it untouched. Once the row exists, the label takes its number as it stands, 1205.
TEST_F(RatesCharges, NextChargeSlipOnTheMainWindowLabel)
{
    QLabel label(QStringLiteral("old"));
    core::RefreshNextChargeSlip(&label);
    EXPECT_EQ(label.text(), QStringLiteral("old")); // no counter row: unchanged
    fixture.insert("STATION..tbDRChargeSlip", {{"CounterID", 1}, {"Chargeslip", 1205}});
    core::RefreshNextChargeSlip(&label);
    EXPECT_EQ(label.text(), QStringLiteral("1205"));
}

} // namespace
