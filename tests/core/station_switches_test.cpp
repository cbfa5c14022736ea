/*
 * Checks how rows of key, value and status become the station's switches. The fixture class
 * inserts rows and loads them into the shared parameters, and the tests read the accessors. Yes/no
 * keys, text keys and the clinical assessment keys follow different rules for odd, empty and
 * repeated values. Inserting adds to what the table holds, so tests that load more than once empty
 * it in between.
 */
#include "core/cls_parameters.h"
#include "core_state_fixture.h"
#include "platform/data/connection.h"

using core::app;

namespace {

// Key and value are variants so that a row can hold a null. Status defaults to "1", which marks
// the row as active.
struct SetupRow
{
    QVariant field;
    QVariant value;
    QString status = QStringLiteral("1");
};

} // namespace

class StationSwitchesTest : public CoreStateTest
{
protected:
    // Adds to the rows already there and loads nothing; the caller decides when to load.
    void insert(const QList<SetupRow> &rows)
    {
        for (const SetupRow &row : rows)
            fixture.insert(QStringLiteral("STATION..tbNurseSetup"),
                           {{"Field", row.field}, {"value", row.value}, {"status", row.status}});
    }

    // Hands back the shared object and not a copy, so a later reload shows through the same
    // reference.
    core::clsParameters &load(const QList<SetupRow> &rows)
    {
        insert(rows);
        app().Parameters.LoadParameters();
        return app().Parameters;
    }
};

TEST_F(StationSwitchesTest, DefaultsBeforeAnyRow)
{
    // Loads from an empty table. Two defaults are not off or empty: the accommodation switch is on
    // and the rate is "A".
    const core::clsParameters &p = load({});
    EXPECT_FALSE(p.CheckCredLim());
    EXPECT_FALSE(p.NurseShowDosage());
    EXPECT_EQ(p.DefaultDosage(), "");
    EXPECT_TRUE(p.ClinicalAssessmentRateByAccomodation());
    EXPECT_EQ(p.ClinicalAssessmentRate(), "A");
}

TEST_F(StationSwitchesTest, OnlyTheSingleCharacterOneTurnsAYesNoSwitchOn)
{
    // The value must be exactly "1"; blanks are not trimmed and " 1", "1 " and "01" all stay off.
    // This is stricter than the conversion of yes/no columns, which accepts True.
    const struct
    {
        QVariant value;
        bool on;
    } cases[] = {{"1", true},   {"True", false}, {"yes", false}, {" 1", false},
                 {"01", false}, {"1 ", false},   {"", false},    {QVariant(), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        core::clsParameters p;
        // Without this, the first case's "1" would remain in the table and keep the switch on for
        // all later cases.
        fixture.connection().execute(QStringLiteral("delete from STATION..tbNurseSetup"));
        insert({{"CheckPNF", c.value}});
        p.LoadParameters(fixture.connection());
        EXPECT_EQ(p.CheckPNF(), c.on);
    }
}

TEST_F(StationSwitchesTest, KeysAreComparedExactly)
{
    // Wrong case, a leading blank and an unknown key are passed over without an error. The last
    // key is valid and proves that the load got as far as using a row.
    const core::clsParameters &p = load({{"checkcredlim", "1"},
                                         {" CheckCredLim", "1"},
                                         {"CHECKPNF", "1"},
                                         {"NoSuchSwitch", "1"},
                                         {"DRShowCF4", "1"}});
    EXPECT_FALSE(p.CheckCredLim());
    EXPECT_FALSE(p.CheckPNF());
    EXPECT_TRUE(p.ShowCF4());
}

TEST_F(StationSwitchesTest, RowsThatAreNotActiveAreIgnored)
{
    // Both a status of "0" and an empty one make a row inactive, for yes/no and text switches
    // alike.
    const core::clsParameters &p
        = load({{"CheckCredLim", "1", "0"}, {"LiveServerIP", "DBLIVE", ""}});
    EXPECT_FALSE(p.CheckCredLim());
    EXPECT_EQ(p.LiveServer(), "");
}

TEST_F(StationSwitchesTest, TextSwitchesTakeNonEmptyValuesAsTheyStand)
{
    // The order of these rows matters, since TestServerIP and CSlipFormat appear twice and the
    // later row is weighed against the earlier one.
    const core::clsParameters &p = load({{"LiveServerIP", " DBLIVE "},
                                         {"TestServerIP", "DBTEST"},
                                         {"TestServerIP", ""},
                                         {"CSlipFormat", "000000"},
                                         {"CSlipFormat", "0000000"},
                                         {"DRDefaultDosage", "prn"},
                                         {"ORClientRUVtext", QVariant()}});
    EXPECT_EQ(p.LiveServer(), " DBLIVE ");
    EXPECT_EQ(p.TestServer(), "DBTEST"); // the later empty value does not clear it
    EXPECT_EQ(p.NewCSlipFormat(), "0000000"); // the last non-empty value wins
    // Of the texts checked here, this is the one whose case changes: prn becomes PRN. The blanks
    // around DBLIVE are kept.
    EXPECT_EQ(p.DefaultDosage(), "PRN");
    EXPECT_EQ(p.ClientRUVtext(), "");
}

TEST_F(StationSwitchesTest, TheSameYesNoKeyTwiceIsOnWhenEitherRowHoldsOne)
{
    // The "0" comes second and still does not switch it off, so within one load a yes/no row can
    // turn a switch on but not off again.
    const core::clsParameters &p = load({{"CheckCredLim", "1"}, {"CheckCredLim", "0"}});
    EXPECT_TRUE(p.CheckCredLim());
}

TEST_F(StationSwitchesTest, ClinicalAssessmentDefaults)
{
    // This switch starts on, so the usual rule is turned round: "0" switches it off, while an
    // empty text and even "yes" leave it on. An empty or null rate falls back to "A".
    const struct
    {
        QVariant byAccommodation;
        QVariant rate;
        bool on;
        QString rateClass;
    } cases[] = {
        {"1", "", true, "A"},
        {"", QVariant(), true, "A"},
        {"0", "C", false, "C"},
        {"yes", "B", true, "B"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.byAccommodation.toString().toStdString());
        fixture.connection().execute(QStringLiteral("delete from STATION..tbNurseSetup"));
        insert({{"DRClinicalAssessmentRateByAccomodation", c.byAccommodation},
                {"DRClinicalAssessmentRate", c.rate}});
        app().Parameters.LoadParameters();
        EXPECT_EQ(app().Parameters.ClinicalAssessmentRateByAccomodation(), c.on);
        EXPECT_EQ(app().Parameters.ClinicalAssessmentRate(), c.rateClass);
    }
}

TEST_F(StationSwitchesTest, AReloadTurnsRemovedAndZeroedSwitchesOff)
{
    // Each switch is moved away from its default first, so that the reload has something to undo.
    load({{"CheckCredLim", "1"},
          {"NurseShowDosage", "1"},
          {"NurseShowRoute", "1"},
          {"DRClinicalAssessmentRateByAccomodation", "0"},
          {"DRDefaultDosage", "PRN"}});
    fixture.connection().execute(QStringLiteral("delete from STATION..tbNurseSetup"));
    insert({{"NurseShowDosage", "0"}});

    app().Parameters.LoadParameters();

    const core::clsParameters &p = app().Parameters;
    EXPECT_FALSE(p.CheckCredLim());
    EXPECT_FALSE(p.NurseShowDosage()); // set to "0"
    EXPECT_FALSE(p.NurseShowRoute()); // row removed
    // It was "0" before and its row is gone, so it returns to on. A reload starts again from the
    // defaults, not from the last state.
    EXPECT_TRUE(p.ClinicalAssessmentRateByAccomodation());
    EXPECT_EQ(p.DefaultDosage(), "");
}

TEST_F(StationSwitchesTest, AFailingQueryPassesToTheCallerAndKeepsTheSwitches)
{
    load({{"CheckCredLim", "1"}, {"CheckPNF", "1"}, {"LiveServerIP", "DBLIVE"}});
    // Set after the first load, so the failure hits the reload's query.
    fixture.connection().failStatement(1);

    // No message box here: the error goes to the caller, and LoadSettings is where it turns into
    // one.
    EXPECT_THROW(app().Parameters.LoadParameters(), data::DbError);

    EXPECT_TRUE(app().Parameters.CheckCredLim());
    EXPECT_TRUE(app().Parameters.CheckPNF());
    EXPECT_EQ(app().Parameters.LiveServer(), "DBLIVE");
}
