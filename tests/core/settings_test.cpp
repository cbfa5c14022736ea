/*
 * Checks how the hospital row, the nursing row and the setup switches reach the shared application
 * state, and which earlier values survive when a column is null or absent or a query fails. Most
 * tests seed tables through the fixture, run LoadSettings and read app(); rows the schema cannot
 * hold go through a canned connection straight into loadHospitalSettings. Values set beforehand
 * act as markers that tell kept, cleared and overwritten apart. Rows, markers and injected
 * failures therefore have to be in place before the load call.
 */
#include "core/load_settings.h"
#include "core/setting_columns.h"
#include "core_state_fixture.h"
#include "platform/data/connection.h"
#include "platform/widgets/msgbox.h"

#include <QVariantMap>

using core::app;

namespace {

const QString hospitalTable = QStringLiteral("PATIENT_DATA..tbHospitalInfo");
const QString nursingTable = QStringLiteral("STATION..tbNursing_Settings");
const QString setupTable = QStringLiteral("STATION..tbNurseSetup");
// Joined to the error's own text when a whole box text is compared, so the blank line between the
// two parts is checked as well.
const QString errorBoxTail = QStringLiteral("\r\n\r\nPlease notify your IT department.");

// A backend that answers every query with one canned result, for rows the schema cannot hold
// (missing columns, words in yes/no columns).
class CannedBackend : public data::Backend
{
public:
    explicit CannedBackend(data::Recordset result) : m_result(std::move(result)) { }
    // The SQL text and parameters are ignored, so the tests using this do not depend on how the
    // loader words its query.
    data::Recordset open(const QString &, const data::Params &) override { return m_result; }
    // Writing and transaction calls do nothing, which is enough because the loader under test gets
    // its row through open.
    int execute(const QString &, const data::Params &) override { return 0; }
    data::Recordset call(const QString &, const data::Params &) override { return {}; }
    void begin() override { }
    void commit() override { }
    void rollback() override { }
    void setCommandTimeout(int) override { }
    QString connectionString() const override { return QStringLiteral("canned"); }

private:
    data::Recordset m_result;
};

// Names and values are paired by position, so both lists need the same length and order. The
// connection takes over the backend through the unique_ptr.
data::Connection cannedConnection(const QStringList &names, const QVariantList &row)
{
    return data::Connection(
        std::make_unique<CannedBackend>(data::Recordset(names, QVector<QVariantList> {row})));
}

} // namespace

using SettingsTest = CoreStateTest;

TEST_F(SettingsTest, HospitalRowFillsItsValuesUnderTheirNames)
{
    // Some columns fill a field of another name: Company goes to HospitalCompany, Address1 to
    // HospitalAddress1 and clientname to SiteCode. A renamed field must keep its column name.
    fixture.insert(hospitalTable,
                   {{"Company", "ST. AGATHA MEDICAL CENTER"},
                    {"Address1", "12 RIZAL AVENUE"},
                    {"clientname", "VOQ"},
                    {"TinNo", "123-456"},
                    {"MTSServerName", "APPSRV"},
                    {"PhoneNum", "555-0101"},
                    {"Bygeneric", 1},
                    {"IsShowAmount", 1},
                    {"AllowZeroOnHand", 1},
                    {"IsAllowNurseToDischarge", 1},
                    {"isstat", 0},
                    {"PSIOxygenComputationType", 2},
                    {"CashStatRate", 12.5}});
    fixture.insert(nursingTable,
                   {{"EnableMotherLabor", 1}, {"PrintPHCSRequest", 1}, {"AssessmentMaxItems", 15}});

    core::LoadSettings();

    const auto &h = app().HospitalSettings;
    EXPECT_EQ(h.HospitalCompany, "ST. AGATHA MEDICAL CENTER");
    EXPECT_EQ(h.HospitalAddress1, "12 RIZAL AVENUE");
    EXPECT_EQ(h.SiteCode, "VOQ");
    EXPECT_EQ(h.TinNo, "123-456");
    EXPECT_EQ(h.MTSServerName, "APPSRV");
    EXPECT_EQ(h.PhoneNum, "555-0101");
    EXPECT_TRUE(h.Bygeneric);
    EXPECT_TRUE(h.IsShowAmount);
    EXPECT_TRUE(h.AllowZeroOnHand);
    EXPECT_TRUE(h.IsAllowNurseToDischarge);
    // isstat was stored as 0, while IsPrintChargeSlip was left out of the insert; both have to
    // come out off.
    EXPECT_FALSE(h.isstat);
    EXPECT_FALSE(h.IsPrintChargeSlip);
    EXPECT_EQ(h.PSIOxygenComputationType, 2);
    EXPECT_DOUBLE_EQ(h.CashStatRate, 12.5);
    const auto &n = app().NursingSettings;
    EXPECT_TRUE(n.EnableMotherLabor);
    EXPECT_TRUE(n.PrintPHCSRequest);
    EXPECT_FALSE(n.ShowPrecautions);
    EXPECT_EQ(n.AssessmentMaxItems, 15);
}

TEST_F(SettingsTest, NullColumnsClearYesNoButKeepTextsBygenericAndRate)
{
    // A reference into the shared state, so the checks after the load see the new values through
    // the same name.
    auto &h = app().HospitalSettings;
    h.HospitalCompany = "EARLIER NAME";
    h.SiteCode = "JUN";
    h.TinNo = "999";
    // Starts on, like IsShowAmount below; the two then part ways, because a null leaves this one
    // alone and switches the other off.
    h.Bygeneric = true;
    h.IsShowAmount = true;
    h.CashStatRate = 5;
    h.PSIOxygenComputationType = 3;
    app().NursingSettings.EnableMotherLabor = true;
    fixture.insert(hospitalTable,
                   {{"Company", QVariant()},
                    {"clientname", QVariant()},
                    {"TinNo", QVariant()},
                    {"Bygeneric", QVariant()},
                    {"IsShowAmount", QVariant()},
                    {"CashStatRate", QVariant()},
                    {"PSIOxygenComputationType", QVariant()}});
    fixture.insert(nursingTable, {{"EnableMotherLabor", QVariant()}});

    core::LoadSettings();

    // A null has two outcomes here. HospitalCompany, SiteCode, Bygeneric and CashStatRate keep
    // what they held; TinNo, IsShowAmount, PSIOxygenComputationType and EnableMotherLabor fall
    // back to empty, off or 0.
    EXPECT_EQ(h.HospitalCompany, "EARLIER NAME");
    EXPECT_EQ(h.SiteCode, "JUN");
    EXPECT_EQ(h.TinNo, ""); // read joined to an empty text
    EXPECT_TRUE(h.Bygeneric);
    EXPECT_FALSE(h.IsShowAmount);
    EXPECT_DOUBLE_EQ(h.CashStatRate, 5);
    EXPECT_EQ(h.PSIOxygenComputationType, 0);
    EXPECT_FALSE(app().NursingSettings.EnableMotherLabor);
}

TEST_F(SettingsTest, EmptyTablesClearTheSwitchesAndKeepTheTexts)
{
    // No row is inserted in this test, so whatever changes below comes from the load's own
    // resetting and not from a column value.
    auto &h = app().HospitalSettings;
    h.HospitalCompany = "EARLIER NAME";
    h.IsPrintChargeSlip = true;
    h.PSIOxygenComputationType = 1;
    app().NursingSettings.AssessmentMaxItems = 20;

    core::LoadSettings();

    EXPECT_EQ(h.HospitalCompany, "EARLIER NAME");
    EXPECT_FALSE(h.IsPrintChargeSlip);
    // Numbers are reset along with the switches: this one goes from 1 to 0, and AssessmentMaxItems
    // from 20 to 0.
    EXPECT_EQ(h.PSIOxygenComputationType, 0);
    EXPECT_EQ(app().NursingSettings.AssessmentMaxItems, 0);
}

TEST_F(SettingsTest, OnlyTheFirstNursingRowCounts)
{
    // The second row contradicts the first in both columns. If the last row won, ShowPrecautions
    // would be off; if the rows were merged, DRNoPreprinted would be on.
    fixture.insert(nursingTable, {{"SettingID", 1}, {"ShowPrecautions", 1}});
    fixture.insert(nursingTable, {{"SettingID", 2}, {"ShowPrecautions", 0}, {"DRNoPreprinted", 1}});

    core::LoadSettings();

    EXPECT_TRUE(app().NursingSettings.ShowPrecautions);
    EXPECT_FALSE(app().NursingSettings.DRNoPreprinted);
}

TEST_F(SettingsTest, MissingColumnsAreSkippedAndTheOthersStillLoad)
{
    // A hospital table of an older server: no IsShowAmount, no clientname, no TinNo.
    data::Connection older = cannedConnection({"Company", "AllowZeroOnHand", "CashStatRate"},
                                              {"OLD SERVER HOSPITAL", true, 7.5});
    // A local set of values is filled, so the shared application state takes no part in this test.
    core::HospitalSettingValues h;
    h.SiteCode = "QZ";
    h.TinNo = "111";
    h.IsShowAmount = true;

    core::loadHospitalSettings(older, h);

    EXPECT_EQ(h.HospitalCompany, "OLD SERVER HOSPITAL");
    EXPECT_TRUE(h.AllowZeroOnHand);
    EXPECT_DOUBLE_EQ(h.CashStatRate, 7.5);
    EXPECT_EQ(h.SiteCode, "QZ");
    // An absent TinNo column keeps "111", whereas a present but null one gives an empty text. The
    // two cases must stay distinct in the loader.
    EXPECT_EQ(h.TinNo, "111");
    // An absent yes/no column ends off even though the switch was on before, unlike the absent
    // texts above.
    EXPECT_FALSE(h.IsShowAmount);
}

TEST_F(SettingsTest, ColumnContentConvertsAsTheRuntimeConvertsIt)
{
    using core::settings::toInt16;
    using core::settings::toYesNo;
    // One column value with the result expected from each conversion; nullopt stands for content
    // that cannot be converted.
    struct Case
    {
        QVariant value;
        std::optional<bool> yesNo;
        std::optional<std::int16_t> int16;
    };
    // True becomes -1 as a 16-bit number, as in Visual Basic, and not 1. Any non-zero number is
    // on, so 40000 still counts as on although it exceeds 32767 and has no 16-bit result. The
    // words True and false work for yes/no but not as numbers, and blanks around 12 do no harm.
    const Case cases[] = {
        {QVariant(true), true, -1},
        {QVariant(false), false, 0},
        {QVariant(1), true, 1},
        {QVariant(-3), true, -3},
        {QVariant(0), false, 0},
        {QVariant(2.5), true, 2},
        {QVariant(40000), true, std::nullopt}, // outside 16 bits
        {QVariant(QStringLiteral(" 12 ")), true, 12},
        {QVariant(QStringLiteral("0")), false, 0},
        {QVariant(QStringLiteral("True")), true, std::nullopt},
        {QVariant(QStringLiteral("false")), false, std::nullopt},
        {QVariant(QStringLiteral("yes")), std::nullopt, std::nullopt},
        {QVariant(QStringLiteral("")), std::nullopt, std::nullopt},
        {QVariant(), std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        // Names the failing value in the output; the null and the empty text both show as an empty
        // trace.
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(toYesNo(c.value), c.yesNo);
        EXPECT_EQ(toInt16(c.value), c.int16);
    }
}

TEST_F(SettingsTest, AWordInAYesNoColumnLeavesItOff)
{
    // One row mixes three kinds of content: a word that does not convert, the word True, and a
    // number. The first must not stop the other two from loading.
    data::Connection odd = cannedConnection({"IsShowAmount", "HighAlert", "isstat"},
                                            {QStringLiteral("yes"), QStringLiteral("True"), 1});
    core::HospitalSettingValues h;
    // Switched on beforehand, so the check below proves that the unreadable word clears it and
    // does not merely leave it untouched.
    h.IsShowAmount = true;

    core::loadHospitalSettings(odd, h);

    EXPECT_FALSE(h.IsShowAmount);
    EXPECT_TRUE(h.HighAlert);
    EXPECT_TRUE(h.isstat);
}

TEST_F(SettingsTest, AFailingQueryKeepsThePreviousValuesAndShowsTheErrorBox)
{
    // Both values differ from the ones set below, so a row that got through despite the failure
    // would show.
    fixture.insert(hospitalTable, {{"Company", "NEW NAME"}, {"AllowZeroOnHand", 0}});
    fixture.insert(nursingTable, {{"EnableMotherLabor", 1}});
    auto &h = app().HospitalSettings;
    h.HospitalCompany = "EARLIER NAME";
    h.AllowZeroOnHand = true;
    h.IsAllowSupervisorCodeForCancellationOfCharges = true;
    h.PSIOxygenComputationType = 2;

    // The script has to exist before the load, because it supplies the answer to the error box.
    widgets::MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    // The count starts at the next statement, so this relies on LoadSettings reading the hospital
    // table first. Another query placed before it would take the failure instead.
    fixture.connection().failStatement(1); // the hospital query
    core::LoadSettings();

    // The stock and supervisor checks stay on through the outage.
    EXPECT_EQ(h.HospitalCompany, "EARLIER NAME");
    EXPECT_TRUE(h.AllowZeroOnHand);
    EXPECT_TRUE(h.IsAllowSupervisorCodeForCancellationOfCharges);
    EXPECT_EQ(h.PSIOxygenComputationType, 2);
    // The parts after it still load.
    EXPECT_TRUE(app().NursingSettings.EnableMotherLabor);
    // The nursing and setup queries succeed, so a second box would mean that one failure was
    // reported twice.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Injected failure for testing." + errorBoxTail);
    EXPECT_EQ(boxes.shown()[0].title, "Notification");
    EXPECT_EQ(boxes.shown()[0].style, widgets::vbInformation);
    EXPECT_TRUE(errorLog().contains("Injected failure for testing."));
}

TEST_F(SettingsTest, ALostConnectionKeepsEverySettingAndShowsOneBox)
{
    // Each part gets a switch that is on, so a part that resets itself before noticing the lost
    // connection is caught.
    app().HospitalSettings.AllowZeroOnHand = true;
    app().NursingSettings.NoRequestingAfterFinalNotice = true;
    // Switches this on without a table row, so it stays on only if the load leaves the parameters
    // alone.
    app().Parameters.applyRow("CheckCredLim", "1");
    app().Parameters.applyRow("CheckPNF", "1");
    // Here there is no connection at all, unlike the test above, where a single statement fails on
    // an open one.
    app().SqlConnection = nullptr;

    widgets::MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    core::LoadSettings();

    EXPECT_TRUE(app().HospitalSettings.AllowZeroOnHand);
    EXPECT_TRUE(app().NursingSettings.NoRequestingAfterFinalNotice);
    EXPECT_TRUE(app().Parameters.CheckCredLim());
    EXPECT_TRUE(app().Parameters.CheckPNF());
    // Hospital, nursing and setup values all lack a connection, yet the user has to dismiss one
    // box and not one for each part.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "The database connection is not open." + errorBoxTail);
}

TEST_F(SettingsTest, LoadSettingsAlsoReloadsTheSetupSwitches)
{
    // Setup switches are rows of key and value, not columns, and the row needs status 1 to count.
    fixture.insert(setupTable, {{"Field", "CheckCredLim"}, {"value", "1"}, {"status", "1"}});

    core::LoadSettings();

    EXPECT_TRUE(app().Parameters.CheckCredLim());
}
