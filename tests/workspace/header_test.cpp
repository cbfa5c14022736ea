// The patient header of an admission and of an outpatient visit, the PHIC label, the failed
// loads and the department switches.
#include "database/embedded_backend.h"
#include "platform/widgets/check_list_box.h"
#include "workspace_fixture.h"

#include <QLabel>
#include <QPushButton>

using core::app;
using workspace::frmFinal;

// One load has to fill two places: the boxes of the window and the application-wide current
// patient, which also carries codes and rates that the boxes don't show. Both are checked after
// the same opening.
TEST_F(WorkspaceTest, AdmissionHeaderFillsBoxesAndCurrentPatient)
{
    frmFinal &w = openPatient("H001", "A001");
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(w.txtPatient->text(), "DELA CRUZ, MARIA SANTOS");
    EXPECT_EQ(w.txtSex->text(), "F");
    EXPECT_EQ(w.txtStatus->text(), "MARRIED");
    EXPECT_EQ(w.txtDob->text(), "05/01/1990");
    EXPECT_EQ(w.txtRoom->text(), "DR-101");
    EXPECT_EQ(w.txtPxAccount->text(), "PERSONAL");
    EXPECT_EQ(w.txtDateAdmitted->text(), "03/01/2024 08:05:09 AM");
    EXPECT_EQ(w.txtDateDischarged->text(), "");
    // The doctor boxes run one ahead of the attending numbers: the first holds the admitting
    // doctor, the second attending doctor 1 and the third attending doctor 2.
    EXPECT_EQ(w.txtDoctor1->text(), "LIM, ROY");
    EXPECT_EQ(w.txtDoctor2->text(), "REYES, JOSE");
    EXPECT_EQ(w.txtDoctor3->text(), "CRUZ, ANA");
    EXPECT_EQ(w.txtBloodType->text(), "O+");
    EXPECT_EQ(w.txtAdiet->text(), "REGULAR DIET");
    EXPECT_EQ(w.txtDiagnosis->text(), "G1P0 PREGNANCY UTERINE 39 WEEKS");
    EXPECT_EQ(w.txtADMDiagnosis->text(), "G1P0 PREGNANCY UTERINE 39 WEEKS");
    EXPECT_EQ(w.txtChiefComplaints->text(), "LABOR PAINS");
    EXPECT_EQ(w.txtImpression->text(), "IN LABOR");
    EXPECT_EQ(w.txtMannerOfAdmission->text(), "WALK-IN");
    // The label's text starts with a blank, which the membership in the current patient does not
    // have.
    EXPECT_EQ(w.lblPhilhealth[1]->text(), " MEMBER");
    EXPECT_EQ(w.HeaderAccountNumber, "H001");
    const core::PatientInfo &p = app().CurrentPatient;
    EXPECT_EQ(p.AttendingDoctor1Code, "D001");
    EXPECT_EQ(p.RoomClassID, "B");
    EXPECT_EQ(p.RoomRate, "1500");
    EXPECT_EQ(p.StationName, "Delivery Room");
    EXPECT_EQ(p.PHICMembership, "MEMBER");
    EXPECT_EQ(p.ADMType, "OB");
    EXPECT_EQ(p.AdmissionDate, "03/01/2024 08:05:09 AM");
    EXPECT_TRUE(w.cmdNextPatient[4]->isEnabled());
    EXPECT_EQ(w.windowTitle(), "Clinical Procedures");
}

// A visit goes through the same window, but its values come in other forms than an admission's:
// the date has no time of day, and the room is a fixed text instead of a room number.
TEST_F(WorkspaceTest, VisitHeaderTakesTheVisitsDoctorsAndDates)
{
    frmFinal &w = openPatient("H007", "0007B");
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(w.txtPatient->text(), "BAUTISTA, JOY R");
    EXPECT_EQ(w.txtDob->text(), "12:00:00 AM") << "a visit writes even the zero birth date";
    EXPECT_EQ(w.txtRoom->text(), "ER/OPD");
    EXPECT_EQ(w.txtDateAdmitted->text(), "03/09/2024");
    EXPECT_EQ(w.txtDoctor2->text(), "REYES, JOSE");
    EXPECT_EQ(w.txtDoctor3->text(), "CRUZ, ANA");
    EXPECT_EQ(w.txtDoctor1->text(), "LIM, ROY");
    EXPECT_EQ(w.txtChiefComplaints->text(), "CHECK-UP");
    EXPECT_EQ(w.txtMannerOfAdmission->text(), "AMBULANCE");
    EXPECT_EQ(w.txtDiagnosis->text(), " ") << "not written for a visit";
    // The same button is enabled for the admission above, so it depends on the kind of patient.
    EXPECT_FALSE(w.cmdNextPatient[4]->isEnabled());
    // The current patient holds "OPD" where the box shows "ER/OPD"; the two texts are not
    // interchangeable.
    EXPECT_EQ(app().CurrentPatient.RoomID, "OPD");
    EXPECT_EQ(app().CurrentPatient.RoomClassID, "A");
    EXPECT_EQ(app().CurrentPatient.StationName, "ER/OP Department");
    EXPECT_EQ(app().CurrentPatient.AttendingDoctor1Code, "D001");
}

// The other windows read the patient from the header value, never from the boxes: it must hold
// what is shown after every load, edit and failure, and nothing of the patient before.
TEST_F(WorkspaceTest, HeaderValueHoldsWhatTheHeaderShows)
{
    frmFinal &w = openPatient("H001", "A001");
    // Taken once by reference and read after two more openings. The checks hold only if the header
    // is changed in place, in a window that stays the same from patient to patient.
    const workspace::AdmissionHeader &h = w.header();
    EXPECT_EQ(h.idNum, "A001");
    EXPECT_EQ(h.hospNum, "H001");
    EXPECT_EQ(h.patientName, "DELA CRUZ, MARIA SANTOS");
    EXPECT_EQ(h.room, "DR-101");
    EXPECT_EQ(h.admittingDoctor, "LIM, ROY");
    EXPECT_EQ(h.attendingDoctor1, "REYES, JOSE");
    EXPECT_EQ(h.attendingDoctor2, "CRUZ, ANA");
    EXPECT_EQ(h.dateAdmitted, "03/01/2024 08:05:09 AM");
    EXPECT_EQ(h.diet, "REGULAR DIET");
    EXPECT_EQ(h.chiefComplaints, "LABOR PAINS");

    // The nurse edits the admission history; a posted diet shows at once.
    w.txtChiefComplaints->setText(QStringLiteral("BACK PAIN"));
    // One call has to change both the header value and the box, so both are checked below.
    w.showDiet(QStringLiteral("SOFT DIET"));
    EXPECT_EQ(h.chiefComplaints, "BACK PAIN");
    EXPECT_EQ(h.diet, "SOFT DIET");
    EXPECT_EQ(w.txtAdiet->text(), "SOFT DIET");

    // Another patient starts from the design blanks: a visit has no diet and no diagnosis.
    openPatient("H007", "0007B");
    EXPECT_EQ(h.idNum, "0007B");
    EXPECT_EQ(h.room, "ER/OPD");
    EXPECT_EQ(h.diet, " ");
    EXPECT_EQ(h.diagnosis, " ");
    EXPECT_EQ(h.chiefComplaints, "CHECK-UP");

    // The answer is queued before the opening, because the unknown admission shows its box during
    // the load.
    boxes.answer(widgets::vbOK);
    openPatient("H001", "A999");
    // After a failed load the number asked for stays, while the rest is empty text and not the
    // single blank that an unwritten field has after a good load.
    EXPECT_EQ(h.idNum, "A999");
    EXPECT_EQ(h.patientName, "");
    EXPECT_EQ(h.room, "");
}

// For a visit only a master row with 0 gives NON-PHIC; a 1 or a missing row gives WITH-PHIC. With
// OutInPHICSameChecking on, the visit is judged like an admission and the master row no longer
// counts: the same 1 turns from WITH-PHIC to NON-PHIC.
TEST_F(WorkspaceTest, PhicLabelFollowsKindSwitchAndMasterRow)
{
    struct Case
    {
        const char *name;
        const char *idNum;
        QVariant philhealth; // tbMaster2 row of H007; invalid = no row
        bool sameChecking;
        const char *label;
    };
    const QList<Case> cases = {
        {"visit, master 0", "0007B", "0", false, " NON-PHIC"},
        {"visit, master 1", "0007B", "1", false, " WITH-PHIC"},
        {"visit, no rows at all", "0007B", {}, false, " WITH-PHIC"},
        {"visit with the admission rule", "0007B", "1", true, " NON-PHIC"},
        {"admission with membership", "A001", {}, false, " MEMBER"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied on each pass, so that the case without rows does not find the row of the case
        // before it.
        fixture.connection().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbMaster2"));
        // "0" is a valid value and gets its row; only the empty variant skips the insert.
        if (c.philhealth.isValid())
            fixture.insert(QStringLiteral("PATIENT_DATA..tbMaster2"),
                           {{"Hospnum", "H007"}, {"Philhealth", c.philhealth}});
        settings({}, {},
                 c.sameChecking ? QVariantMap {{"OutInPHICSameChecking", "1"}} : QVariantMap {});
        const QString id = QString::fromLatin1(c.idNum);
        frmFinal &w = openPatient(id == "A001" ? "H001" : "H007", id);
        EXPECT_EQ(w.lblPhilhealth[1]->text(), QString::fromLatin1(c.label));
        w.unload();
    }
}

// Both conditions are set before the opening: the client name and the rate type. The visit tested
// earlier, without them, gets room class A.
TEST_F(WorkspaceTest, VisitAtWiranWithRateTypeHGetsRoomClassH)
{
    settings({{"clientname", "WIRAN"}}, {}, {});
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'H'"));
    openPatient("H007", "0007B");
    EXPECT_EQ(app().CurrentPatient.RoomClassID, "H");
}

TEST_F(WorkspaceTest, UnknownAdmissionEmptiesTheHeaderAndStopsRequests)
{
    boxes.answer(widgets::vbOK);
    frmFinal &w = openPatient("H001", "A999");
    // Comparing the whole list also proves that no second box followed the first.
    EXPECT_EQ(boxes.texts(), QStringList {"No records found."});
    EXPECT_EQ(w.txtPatient->text(), "");
    EXPECT_EQ(w.txtId->text(), "A999") << "the numbers stay for F5";
    // Covers each way to start or change a request: lists, the laboratory's further exams, save,
    // delete, and the pharmacy and supply buttons at 1 and 2.
    for (QWidget *c : std::initializer_list<QWidget *> {w.lstListLaboratory, w.lstListOthers,
                                                        w.cmdLabMore, w.cmdSave, w.cmdDelete,
                                                        w.cmdNextPatient[1], w.cmdNextPatient[2]})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
}

TEST_F(WorkspaceTest, HeaderFailingPartWayShowsTheErrorBoxAndStopsRequests)
{
    // The last argument holds the header load back, which leaves room to drop a table between the
    // opening of the window and the load. The direct Timer1_Timer call then runs it.
    frmFinal &w = openPatient("H001", "A001", 0, false);
    // The diet is only one part of the header, so its missing table makes the load fail with other
    // parts still readable.
    database::embeddedBackend(fixture.connection())
        ->executeScript(QStringLiteral("DROP TABLE BUILD_FILE.tbCoDiet"));
    boxes.answer(widgets::vbOK);
    w.Timer1_Timer();
    expectErrorBox(boxes);
    // The name must be empty even though the patient's own row exists: a header that fails part
    // way is cleared, not left half filled.
    EXPECT_EQ(w.txtPatient->text(), "");
    EXPECT_FALSE(w.lstListLaboratory->isEnabled());
    EXPECT_FALSE(w.cmdSave->isEnabled());
}

class Switches : public WorkspaceTest
{
protected:
    // Writes the map into one UPDATE of A001's row. Values go in unquoted, which is how the text
    // "NULL" becomes a real Null, so only numbers and NULL fit. OkeyXray and OkeyPH at 0 give
    // "OkeyPH = 0, OkeyXray = 0", in key order. An empty map would leave SET without a column, so
    // callers must not pass one.
    void flags(const QVariantMap &values)
    {
        QString sets;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            sets += (sets.isEmpty() ? "" : ", ") + it.key() + " = " + it.value().toString();
        fixture.connection().execute(
            QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET %1 WHERE IDNum = 'A001'")
                .arg(sets));
    }
    // Filled by position, both in state() and in the table of cases, so a new member or another
    // order has to be carried through all of them.
    struct State
    {
        bool lab, xray, ultra, others, pharmacy, supply, assessment;
    };
    // Reads what the user could click, not the flags behind it. Of the buttons, 1 is the pharmacy,
    // 2 the supply and 9 the clinical assessment.
    static State state(const frmFinal &w)
    {
        return {w.lstListLaboratory->isEnabled(), w.lstListXray->isEnabled(),
                w.lstListUltra->isEnabled(),      w.lstListOthers->isEnabled(),
                w.cmdNextPatient[1]->isEnabled(), w.cmdNextPatient[2]->isEnabled(),
                w.cmdNextPatient[9]->isEnabled()};
    }
};

// The assessment runs opposite to the rest: it is enabled as soon as one flag is 0 and disabled
// when none is. Nuclear medicine shows this best, as its 0 leaves the six others on and still
// enables the assessment. A Null does not count as 0, so it changes nothing.
TEST_F(Switches, DepartmentFlagsGateListsAndClinicalAssessment)
{
    struct Case
    {
        const char *name;
        QVariantMap flags;
        State expected;
    };
    const QList<Case> cases = {
        {"all on", {}, {true, true, true, true, true, true, false}},
        {"laboratory off", {{"OkeyLab", 0}}, {false, true, true, true, true, true, true}},
        {"x-ray and pharmacy off",
         {{"OkeyXray", 0}, {"OkeyPH", 0}},
         {true, false, true, true, false, true, true}},
        {"nuclear medicine off governs nothing else",
         {{"OkeyNU", 0}},
         {true, true, true, true, true, true, true}},
        {"a Null flag counts as on",
         {{"OkeyUltra", "NULL"}},
         {true, true, true, true, true, true, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every flag goes back to 1 first, since the row outlives the pass and a 0 from the case
        // before would otherwise stay. The case's own flags are then laid over it.
        flags({{"OkeyLab", 1},
               {"OkeyXray", 1},
               {"OkeyUltra", 1},
               {"OkeyPH", 1},
               {"OkeyCS", 1},
               {"OkeyCT", 1},
               {"OkeyPT", 1},
               {"OkeyHS", 1},
               {"OkeyRTS", 1},
               {"OkeyNU", 1}});
        if (!c.flags.isEmpty())
            flags(c.flags);
        frmFinal &w = openPatient("H001", "A001");
        const State s = state(w);
        EXPECT_EQ(s.lab, c.expected.lab);
        EXPECT_EQ(s.xray, c.expected.xray);
        EXPECT_EQ(s.ultra, c.expected.ultra);
        EXPECT_EQ(s.others, c.expected.others);
        EXPECT_EQ(s.pharmacy, c.expected.pharmacy);
        EXPECT_EQ(s.supply, c.expected.supply);
        EXPECT_EQ(s.assessment, c.expected.assessment);
        w.unload();
    }
}

// The same visit is opened twice with rate type A. At first its requests are off and the
// assessment is on; with DRAllowRequestPersonalPx at 1 both turn round.
TEST_F(Switches, OpdCashBasisGatesVisitsAndTheOtherDepartmentsOfEveryone)
{
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'A'"));
    frmFinal &visit = openPatient("H007", "0007B");
    State s = state(visit);
    EXPECT_FALSE(s.lab);
    EXPECT_FALSE(s.others);
    EXPECT_FALSE(s.pharmacy);
    EXPECT_TRUE(s.assessment);
    // Closed before the setting changes, so that the second opening works out its switches anew;
    // the reference is not used after this.
    visit.unload();

    settings({}, {}, {{"DRAllowRequestPersonalPx", "1"}});
    frmFinal &allowed = openPatient("H007", "0007B");
    s = state(allowed);
    EXPECT_TRUE(s.lab);
    EXPECT_TRUE(s.others);
    EXPECT_FALSE(s.assessment);
}

// A laboratory flag of 0 enables the assessment by itself, as the cases above show. What the
// setting could disturb is the laboratory list, which must stay disabled while x-ray stays open.
TEST_F(Switches, AssessmentWithoutValidationKeepsTheCashBasisGating)
{
    settings({{"IsAllowClinicalAssessmentWithoutValidation", 1}}, {}, {});
    flags({{"OkeyLab", 0}});
    frmFinal &w = openPatient("H001", "A001");
    const State s = state(w);
    EXPECT_TRUE(s.assessment);
    EXPECT_FALSE(s.lab) << "the setting must not lift the laboratory's cash basis";
    EXPECT_TRUE(s.xray);
}
