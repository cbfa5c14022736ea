/*
 * Checks how the flags of an admitted patient reach the workspace caption and the shared
 * application state, and how the marks are written back. Each test seeds rows through the fixture,
 * calls the core function with a FakeWorkspace or an admission number, then reads the caption,
 * core::app() or the table. The caption and the marks come from the same ShowPatientFlags call, so
 * one test covers the text and another the state it leaves behind. That state lives on between
 * calls, which is why some cases depend on the case before them.
 */
#include "core/patient_flags.h"
#include "core_state_fixture.h"
#include "platform/widgets/msgbox.h"

namespace {

using widgets::MsgBoxScript;

// Takes the place of the real workspace: it hands out a fixed admission number and keeps the last
// caption it was given. The caption starts as the base caption, so a call that sets nothing can be
// told apart from one that sets an empty text.
class FakeWorkspace : public core::WorkspaceCaption
{
public:
    explicit FakeWorkspace(const QString &id) : id(id) { }
    QString admissionNumber() const override { return id; }
    void setCaption(const QString &text) override { caption = text; }

    QString id;
    QString caption = core::workspaceBaseCaption();
};

// The captions are compared exactly, so the ten leading spaces here and the single one in `senior`
// are part of the expected text.
const QString vip = QString(10, ' ') + QStringLiteral("( Patient is Tag As VIP PATIENT )");
const QString senior = QStringLiteral(" ( Patient is Senior Citizen )");

class PatientFlags : public ScriptedCoreTest
{
protected:
    void SetUp() override
    {
        ScriptedCoreTest::SetUp();
        // Just H1 carries a senior-citizen number. An admission of H1 therefore expects the senior
        // text and one of H2 does not.
        ward.patient("H1", {}, {}, {{"SeniorCitizenID", "SC-1"}}).patient("H2");
        // The two package codes sit in different tables, so EX1 and AP1 test two separate name
        // look-ups. GOLD is stored with a space on both sides, and the expected captions show it
        // trimmed.
        fx.insert("BUILD_FILE..tbExecPackageCode",
                  {{"PackageID", "EX1"}, {"Description", " GOLD "}})
            .insert("BUILD_FILE..tbCoAdmPackage",
                    {{"PackageID", "AP1"}, {"Package", "NSD PACKAGE"}});
    }

    // Adds an admission and, when `second` has columns, its tbPatient2 row. An empty map leaves
    // the admission without that record, which several tests rely on as a case of its own.
    void admission(const QString &id, const QString &hospNum, const QVariantMap &second)
    {
        ward.admission(id, hospNum);
        if (!second.isEmpty()) {
            QVariantMap row {{"IDNum", id}};
            // Merges the given columns into the row. A key present in both maps takes the value
            // from `second`, so an IDNum passed there would replace the one set above.
            row.insert(second);
            fx.insert("PATIENT_DATA..tbPatient2", row);
        }
    }
};

TEST_F(PatientFlags, CaptionAndMarks)
{
    admission("1001", "H1", {{"VIP", 1}});
    admission("1002", "H2", {{"PackageId", "EX1"}, {"VIP", 1}});
    admission("1003", "H2", {{"PackageId", "AP1"}});
    admission("1004", "H1", {{"PackageId", "EX1"}});
    admission("1005", "H2", {{"VIP", 0}});
    // A "B" number has its package on the row that ward.admission writes, not in tbPatient2, so
    // this call goes around the helper.
    ward.admission("2001B", "H1", {{"PackageID", "AP1"}});

    struct Case
    {
        const char *id;
        QString caption;
    };
    // An EX1 package replaces the base caption, as in 1002 and 1004, while an AP1 package is
    // appended to it without a separator, as in 1003. For 2001B the senior text comes before the
    // package, the reverse of 1004. A VIP value of 0 leaves the caption as it was.
    const Case cases[] = {
        {"1001", "Clinical Procedures" + vip + senior},
        {"1002", "Executive Package Type : GOLD" + vip},
        {"1003", "Clinical ProceduresExecutive Package Type : NSD PACKAGE"},
        {"1004", "Executive Package Type : GOLD" + senior},
        {"1005", "Clinical Procedures"},
        {"2001B", "Clinical Procedures" + senior + "Executive Package Type : NSD PACKAGE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        // The trailing space checks that a padded admission number still finds its rows.
        FakeWorkspace workspace(QString::fromLatin1(c.id) + " ");
        core::ShowPatientFlags(workspace);
        EXPECT_EQ(workspace.caption, c.caption);
        core::ShowPatientFlags(workspace); // a reload adds nothing twice
        EXPECT_EQ(workspace.caption, c.caption);
    }
}

TEST_F(PatientFlags, MarksAndLabels)
{
    // Null marks in an existing record must read as "0", the same result as for 1004, which has no
    // record.
    admission("1001", "H2", {{"transplantID", QVariant()}, {"dialysisID", QVariant()}});
    admission("1002", "H2", {{"transplantID", "1"}, {"dialysisID", "2"}});
    admission("1003", "H2", {{"transplantID", "0"}, {"dialysisID", "3"}});
    admission("1004", "H2", {});
    core::AppState &state = core::app();

    struct Case
    {
        const char *id;
        const char *transplant, *dialysis, *transplantLabel, *dialysisLabel;
    };
    // The order matters because the labels stay in the shared state. A dialysis mark of "3" has no
    // label of its own, so 1003 shows "Post-Dialysis" left by 1002. Then 1002 runs again to set
    // both marks and both labels, so that 1004 has something to clear.
    const Case cases[] = {
        {.id = "1001",
         .transplant = "0",
         .dialysis = "0",
         .transplantLabel = "Non_Transplant",
         .dialysisLabel = "None"},
        {.id = "1002",
         .transplant = "1",
         .dialysis = "2",
         .transplantLabel = "Transplant",
         .dialysisLabel = "Post-Dialysis"},
        {.id = "1003",
         .transplant = "0",
         .dialysis = "3",
         .transplantLabel = "Non_Transplant",
         .dialysisLabel = "Post-Dialysis"}, // "3" keeps the previous label
        {.id = "1002",
         .transplant = "1",
         .dialysis = "2",
         .transplantLabel = "Transplant",
         .dialysisLabel = "Post-Dialysis"},
        {.id = "1004",
         .transplant = "0",
         .dialysis = "0",
         .transplantLabel = "Non_Transplant",
         .dialysisLabel = "None"}, // no record: never the previous patient's
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        FakeWorkspace workspace(c.id);
        core::ShowPatientFlags(workspace);
        EXPECT_EQ(state.RemarksEntryResult.TransplantID, QString(c.transplant));
        EXPECT_EQ(state.RemarksEntryResult.DialysisID, QString(c.dialysis));
        EXPECT_EQ(state.TransplantLabel, QString(c.transplantLabel));
        EXPECT_EQ(state.DialysisLabel, QString(c.dialysisLabel));
    }
}

// A read that fails halfway must leave the caption, the mark and the label alone, even though the
// admission has a VIP flag and a transplant mark that would change all three.
TEST_F(PatientFlags, FailedReadChangesNothing)
{
    admission("1001", "H1", {{"VIP", 1}, {"transplantID", "1"}});
    FakeWorkspace workspace("1001");
    // A text that no successful call in these tests produces, so any write to the label would
    // show.
    core::app().TransplantLabel = "None yet";
    fx.connection().failStatement(2); // the senior-citizen check
    EXPECT_THROW(core::ShowPatientFlags(workspace), data::DbError);
    EXPECT_EQ(workspace.caption, core::workspaceBaseCaption());
    EXPECT_EQ(core::app().RemarksEntryResult.TransplantID, QString());
    EXPECT_EQ(core::app().TransplantLabel, QStringLiteral("None yet"));
}

// The marks travel from the shared state to the record of the number given. The row starts with
// "0" in both columns, so finding '1' and '2' proves the update, and the space after 1001 must not
// prevent the match.
TEST_F(PatientFlags, UpdateOtherInfoStoresTheMarks)
{
    admission("1001", "H2", {{"transplantID", "0"}, {"dialysisID", "0"}});
    admission("1002", "H2", {});
    core::app().RemarksEntryResult.TransplantID = "1";
    core::app().RemarksEntryResult.DialysisID = "2";
    core::UpdateOtherInfo("1001 ");
    core::UpdateOtherInfo("1002");
    EXPECT_EQ(fx.count("PATIENT_DATA..tbPatient2",
                       "IDNum = '1001' AND transplantID = '1' AND dialysisID = '2'"),
              1);
    // An admission without the record is given none: the account checks read its columns.
    EXPECT_EQ(fx.count("PATIENT_DATA..tbPatient2", "IDNum = '1002'"), 0);
}

TEST_F(PatientFlags, Precautions)
{
    // The rows cover a text, a text of blanks, a Null and both history tables. The 2002B row is
    // placed in the admissions' table on purpose: a "B" number must not find it there.
    fx.insert("PATIENT_DATA..tbPatientHistory", {{"IDNum", "1001"}, {"Precautions", "FALL RISK"}})
        .insert("PATIENT_DATA..tbPatientHistory", {{"IDNum", "1002"}, {"Precautions", "   "}})
        .insert("PATIENT_DATA..tbPatientHistory", {{"IDNum", "1003"}, {"Precautions", QVariant()}})
        .insert("PATIENT_DATA..tbOutpatientHistory", {{"IDNum", "2001B"}, {"Precautions", "LATEX"}})
        .insert("PATIENT_DATA..tbPatientHistory", {{"IDNum", "2002B"}, {"Precautions", "WRONG"}});
    EXPECT_EQ(core::GetPrecautions("1001 "), QStringLiteral("FALL RISK"));
    // Blanks come back untrimmed, while a Null and an unknown number both give an empty string.
    EXPECT_EQ(core::GetPrecautions("1002"), QStringLiteral("   "));
    EXPECT_EQ(core::GetPrecautions("1003"), QString());
    EXPECT_EQ(core::GetPrecautions("9999"), QString());
    EXPECT_EQ(core::GetPrecautions("2001B"), QStringLiteral("LATEX"));
    EXPECT_EQ(core::GetPrecautions("2002B"), QString()); // visits read their own history

    MsgBoxScript boxes;
    // The answer is queued before the failing call, because the box opens and is answered inside
    // GetPrecautions.
    boxes.answer(widgets::vbOK);
    fx.connection().failStatement(1);
    EXPECT_EQ(core::GetPrecautions("1001"), QString());
    ASSERT_EQ(boxes.shown().size(), 1);
    // Just the end of the text is compared, so the wording of the error in front of it is left
    // open.
    EXPECT_TRUE(boxes.shown().at(0).text.endsWith(
        QStringLiteral("\r\n\r\nPlease notify the EDP department.")));
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Warning"));
    EXPECT_EQ(boxes.shown().at(0).style, int(widgets::vbCritical));
}

} // namespace
