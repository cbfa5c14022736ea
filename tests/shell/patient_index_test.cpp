// The patient index: a patient by number or by name, the particulars, the posted-procedure list
// by mode, the records it opens (delivery, operating-room, CF4 entry) and what closing restores.
#include "components/cf4_entry.h"
#include "components/patient_search.h"
#include "core/app_state.h"
#include "database/fixture.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/script_failure_gtest.h"
#include "platform/widgets/window_placement.h"
#include "shell/current_patient.h"
#include "shell/frmPatientIndex.h"
#include "support/waiting.h"
#include "support/ward_rows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using core::app;
using shell::frmPatientIndex;

namespace {

// Drives the patient index as a modal dialog over a fixture database holding three patients. The
// global state starts with H009 as the patient of the list behind the index, while the tests
// mostly open it for H001, so a record opened from the index can be told from the patient restored
// on closing. Most tests go through withIndex, which scripts the dialog, runs the test's checks
// while it is open and closes it. Records that the index opens are caught by hooks. The billing
// rows from addRows fix which procedures are listed, in which order and under which reference
// numbers.
class PatientIndex : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::resetAppState();
        shell::patientWindowHooks() = shell::PatientWindowHooks();
        widgets::installGTestScriptFailureHandler();
        app().SqlConnection = &db.connection();
        app().StationCode = QStringLiteral("DR");
        app().User.EmployeeCode = QStringLiteral("N001");
        // The fixed date behind the expected ages. On 9 March 2024 someone born on 1 June 1995 is
        // 28, though the years differ by 29, and someone born on 31 December 2023 is 0.
        app().ServerDateTime = QDateTime(QDate(2024, 3, 9), QTime(10, 0));
        // The search component is built and connected by hand, since no start-up runs here to fill
        // the slot.
        auto search = std::make_shared<components::PatientFinderLib::clsPatientSearch>();
        search->setConnection(&db.connection());
        app().PatientSearch = core::ComponentSlot(search);
        // The list's patient.
        core::PatientInfo &p = app().CurrentPatient;
        p.HospNum = QStringLiteral("H009");
        p.IDNum = QStringLiteral("A009");
        p.PatientType = QStringLiteral("I");
        p.PatientName = QStringLiteral("LISTED, PATIENT X");
        addRows();
    }

    // Windows are destroyed first, while the state they may use and the connection it points to
    // still exist.
    void TearDown() override
    {
        widgets::windows::destroyAll();
        widgets::setScriptFailureHandler({});
        shell::patientWindowHooks() = shell::PatientWindowHooks();
        core::resetAppState();
    }

    // H001 has the admission A001 with three billed items. H002 has no admission, so its list is
    // empty and disabled. H009 has the admission A009 but no bills.
    void addRows()
    {
        const QDateTime day(QDate(2024, 3, 4), QTime(9, 30));
        testsupport::WardRows ward(db);
        ward.room(QStringLiteral("DR-101"))
            .patient(QStringLiteral("H001"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"),
                     {{"MiddleName", "SANTOS"},
                      {"Sex", "F"},
                      {"BirthDate", QDate(1995, 6, 1)},
                      {"Address", "12 MABINI ST"},
                      {"City", "SAMPLE CITY"}})
            .patient(QStringLiteral("H002"), QStringLiteral("REYES"), QStringLiteral("LUZ"),
                     {{"Sex", ""}, {"BirthDate", QDate(2023, 12, 31)}})
            .patient(QStringLiteral("H009"), QStringLiteral("LISTED"));
        // Pairs A001 with H001 and A009 with H009; any other id added to this list would also be
        // given to H009.
        for (const char *id : {"A001", "A009"})
            ward.admission(QLatin1String(id),
                           QLatin1String(id) == QLatin1String("A001") ? QStringLiteral("H001")
                                                                      : QStringLiteral("H009"),
                           {{"RoomID", "DR-101"}, {"AdmDate", day}});
        // The three items differ in what decides their listing: P01 is a procedure without an
        // ORSection, P02 is a procedure with one, and S01 belongs to the section SUP, so it is
        // billed but must not be listed.
        db.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                  {{"OtherSectionID", "DR"},
                   {"OtherRevenueID", "P01"},
                   {"Description", "NORMAL DELIVERY"},
                   {"SectionID", "PRC"}});
        db.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                  {{"OtherSectionID", "DR"},
                   {"OtherRevenueID", "P02"},
                   {"Description", "CAESAREAN SECTION"},
                   {"SectionID", "PRC"},
                   {"ORSection", "OR1"}});
        db.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                  {{"OtherSectionID", "DR"},
                   {"OtherRevenueID", "S01"},
                   {"Description", "GLOVES"},
                   {"SectionID", "SUP"}});
        int n = 0;
        // A braced list is evaluated from left to right, so TransDate sees n already raised by
        // RefNum. The rows become P01 as C1D at 09:31, P02 as C2D at 09:32 and S01 as C3D at
        // 09:33. Newest first, that puts P02 in grid row 1 and P01 in row 2.
        for (const char *item : {"P01", "P02", "S01"})
            db.insert(QStringLiteral("BILLING..tbBillDailyBill"),
                      {{"IDNum", "A001"},
                       {"RefNum", QStringLiteral("C%1D").arg(++n)},
                       {"RevenueID", "DR"},
                       {"ItemID", item},
                       {"TransDate", day.addSecs(n * 60)},
                       {"UserID", "N001"}});
        // Gives C1D alone a delivery record. As the first row of its table it has the number 1,
        // which the grid shows for P01, while P02 shows 0 for no record.
        db.insert(
            QStringLiteral("STATION..tbDRMasterFile"),
            {{"IDNum", "A001"}, {"RefNum", "C1D"}, {"DateofDelivery", day}, {"deliverymode", "2"}});
    }

    // Opens the index for `hospNum` and runs `body` while it is shown, then closes it.
    void withIndex(int mode, const QString &hospNum,
                   const std::function<void(frmPatientIndex &)> &body)
    {
        // The script has to stand before the index is shown, because showPatientIndex returns
        // after the dialog has been closed, and body can run just in between.
        widgets::ModalScript modal;
        modal.then([&body](QDialog *dialog) {
            auto *index = qobject_cast<frmPatientIndex *>(dialog);
            ASSERT_NE(index, nullptr);
            // An ASSERT that fails inside body leaves body alone, so the close button below is
            // still clicked.
            body(*index);
            index->cmdClose->click();
        });
        shell::showPatientIndex(mode, hospNum);
        // Without this check an index that did not open would skip body, and its expectations with
        // it, without a failure.
        EXPECT_EQ(modal.pending(), 0);
    }

    // Starts at 1 because row 0 is the heading. Entry i of the result therefore belongs to grid
    // row i + 1, which is the number setRow needs.
    static QStringList column(const frmPatientIndex &index, int col)
    {
        QStringList texts;
        for (int r = 1; r < index.grdAdmissionList->rows(); ++r)
            texts << index.grdAdmissionList->textMatrix(r, col);
        return texts;
    }

    database::Fixture db;
};

TEST_F(PatientIndex, ByNumberShowsParticularsAndThePostedProcedures)
{
    // Mode 0 without the chart entry switch lists both procedures, P02 included; the switch's own
    // test shows the two modes splitting them.
    withIndex(0, QStringLiteral("H001"), [](frmPatientIndex &index) {
        EXPECT_EQ(index.windowTitle(), QStringLiteral("Update Patient Delivery Procedure"));
        EXPECT_EQ(index.tabAdmissions->tabText(0),
                  QStringLiteral("List of Delivery Procedures Done"));
        EXPECT_EQ(index.tabAdmissions->count(), 1);
        // Named as the patient list names her, the middle name after the first.
        EXPECT_EQ(index.txtPatientName->text(), QStringLiteral("DELA CRUZ, MARIA SANTOS"));
        EXPECT_EQ(index.txtBirthDate->text(), QStringLiteral("06/01/1995"));
        EXPECT_EQ(index.txtAge->text(), QStringLiteral("28")) << "completed years";
        EXPECT_EQ(index.txtSex->text(), QStringLiteral("F"));
        EXPECT_EQ(index.txtAddress[0]->text(), QStringLiteral("12 MABINI ST"));
        EXPECT_EQ(index.txtAddress[2]->text(), QStringLiteral("SAMPLE CITY")) << "no lone comma";
        EXPECT_TRUE(index.grdAdmissionList->isEnabled());
        // Procedures only, newest first; the record number of the delivered one.
        EXPECT_EQ(column(index, 4), (QStringList {"CAESAREAN SECTION", "NORMAL DELIVERY"}));
        EXPECT_EQ(column(index, 0), (QStringList {"A001", "A001"}));
        EXPECT_EQ(column(index, 6), (QStringList {"0", "1"}));
        // Column 6 carries the record number for the code, not for the user, so it has no width.
        EXPECT_EQ(index.grdAdmissionList->colWidth(6), 0);

        // Row 2 is the older P01. The click handler is called directly, in place of a mouse click
        // on that row.
        index.grdAdmissionList->setRow(2);
        index.grdAdmissionList_Click();
        EXPECT_EQ(index.txttoSMProcID->text(), QStringLiteral("P01"));
        EXPECT_EQ(index.txttoSMProcName->text(), QStringLiteral("NORMAL DELIVERY"));
        EXPECT_EQ(index.txttoSMRefnum->text(), QStringLiteral("C1D"));
    });
}

TEST_F(PatientIndex, ByNameAgeAndSexAsStoredAndUnknownNumbers)
{
    // An unknown number is kept in its box, with no name beside it and the list disabled, so the
    // user can correct it.
    withIndex(0, QStringLiteral("NOBODY"), [](frmPatientIndex &index) {
        EXPECT_EQ(index.txtHospNum->text(), QStringLiteral("NOBODY"));
        EXPECT_TRUE(index.txtPatientName->text().isEmpty());
        EXPECT_FALSE(index.grdAdmissionList->isEnabled());

        // Typed in lower case on purpose: the name has to be found although it is stored in
        // capitals.
        index.txtHospNum->setText(QStringLiteral("reyes, luz"));
        // The handler answers through this reference; true keeps the user in the box. It is set to
        // false again before the second call, so a true there can come from the handler alone.
        bool cancel = false;
        index.txtHospNum_Validate(cancel);
        EXPECT_FALSE(cancel);
        EXPECT_EQ(index.txtHospNum->text(), QStringLiteral("H002"))
            << "the name becomes the number";
        EXPECT_EQ(index.txtPatientName->text(), QStringLiteral("REYES, LUZ"));
        EXPECT_EQ(index.txtAge->text(), QStringLiteral("0")) << "born 12/31 of last year";
        EXPECT_EQ(index.txtSex->text(), QString()) << "unknown sex stays blank";
        EXPECT_EQ(index.txtAddress[2]->text(), QString()) << "neither town nor province";
        EXPECT_FALSE(index.grdAdmissionList->isEnabled());

        // An empty box is refused without a new search, so the particulars of H002 stay on the
        // screen.
        index.txtHospNum->clear();
        cancel = false;
        index.txtHospNum_Validate(cancel);
        EXPECT_TRUE(cancel);
        EXPECT_EQ(index.txtPatientName->text(), QStringLiteral("REYES, LUZ")) << "left as it was";
    });
}

TEST_F(PatientIndex, ChartEntrySwitchSendsTheModeAndListsOperations)
{
    // With this switch on, the mode decides by ORSection: mode 1 lists P02, which has one, and
    // mode 0 lists P01, which has none.
    app().Parameters.applyRow(QStringLiteral("DREnableChartEntry"), QStringLiteral("1"));
    withIndex(1, QStringLiteral("H001"), [](frmPatientIndex &index) {
        EXPECT_EQ(index.windowTitle(), QStringLiteral("Update Clinical Operations"));
        EXPECT_EQ(index.tabAdmissions->tabText(0), QStringLiteral("List of Operations Done"));
        EXPECT_EQ(column(index, 4), QStringList {"CAESAREAN SECTION"});
    });
    withIndex(0, QStringLiteral("H001"), [](frmPatientIndex &index) {
        EXPECT_EQ(column(index, 4), QStringList {"NORMAL DELIVERY"});
    });
}

TEST_F(PatientIndex, DoubleClickOpensTheRecordAndClosingRestoresTheListPatient)
{
    QStringList opened;
    // Also notes the global patient at the moment of opening, because the record window depends on
    // it: H001 and A001 must be current then, though the list's patient was H009.
    shell::patientWindowHooks().showDelivery
        = [&](const shell::PatientWindowHooks::DeliveryArgs &a) {
              opened << QStringList {a.PatientIDNum,
                                     a.BirthDate,
                                     a.PatientHospNum,
                                     a.ProcedureID,
                                     a.RefNum,
                                     a.Age,
                                     app().CurrentPatient.HospNum,
                                     app().CurrentPatient.IDNum,
                                     app().SelectedRecordNum}
                            .join(QLatin1Char('|'));
          };
    withIndex(0, QStringLiteral("H001"), [](frmPatientIndex &index) {
        // Row 2 is P01 with the reference C1D, the one that has a delivery record, hence the
        // record number 1 at the end of the expected text.
        index.grdAdmissionList->setRow(2);
        index.grdAdmissionList_DblClick();
    });
    EXPECT_EQ(opened, QStringList {"A001|06/01/1995|H001|P01|C1D|28|H001|A001|1"});
    EXPECT_EQ(app().CurrentPatient.HospNum, QStringLiteral("H009"));
    EXPECT_EQ(app().CurrentPatient.IDNum, QStringLiteral("A009"));
    // Closing puts back the patient but leaves the chosen record number as it was.
    EXPECT_EQ(app().SelectedRecordNum, QStringLiteral("1"));
}

TEST_F(PatientIndex, OperationModeOpensTheCF4EntryUntilItsRequirementsAreMet)
{
    // Makes the operating-room record depend on a complete CF4 entry. A001 has none at first, so
    // the first double-click must lead to that entry instead.
    app().Parameters.applyRow(QStringLiteral("ORValidateCF4ORTech"), QStringLiteral("1"));
    QStringList records;
    shell::patientWindowHooks().showOperationRecord
        = [&](const shell::PatientWindowHooks::OperationArgs &a) {
              records << QStringList {a.WindowName, a.ProcedureID, a.ProcedureName, a.RefNum}.join(
                  QLatin1Char('|'));
          };
    widgets::ModalScript modal;
    modal.then([](QDialog *dialog) {
        auto *index = qobject_cast<frmPatientIndex *>(dialog);
        ASSERT_NE(index, nullptr);
        index->grdAdmissionList->setRow(1);
        // The CF4 dialog opens from inside the double-click, while this step is still running, so
        // its own step has to be added to the active script before the double-click.
        widgets::ModalScript *script = widgets::ModalScript::active();
        script->then([](QDialog *cf4) {
            // The index's patient, whose admission the entry holds, not the list's.
            EXPECT_EQ(cf4->windowTitle(),
                      QStringLiteral("PhilHealth CF4 Entries  - DELA CRUZ, MARIA SANTOS ( A001 )"));
            // Unloaded without saving, so the requirements remain unmet and no record may be
            // opened.
            static_cast<widgets::Window *>(cf4)->unload();
        });
        index->grdAdmissionList_DblClick();
        index->cmdClose->click();
    });
    shell::showPatientIndex(1, QStringLiteral("H001"));
    EXPECT_TRUE(records.isEmpty()) << "no operating-room record without the CF4 entry";

    // The row fills the complaint, the diagnosis and the course, after which the double-click goes
    // straight to the operating-room record.
    db.insert(QStringLiteral("STATION..tbDRCF4Entry"),
              {{"IDNum", "A001"},
               {"ChiefComplaint", "PAIN"},
               {"AdmittingDiagnosis", "G1"},
               {"CourseInWard", "CS DONE"}});
    // The site code picks the window: QZ leads to frmChart_QZ. Below, the site XX with the
    // surgical memo switch on leads to frmSurgicalMemo. Procedure and reference are P02 and C2D
    // both times.
    app().HospitalSettings.SiteCode = QStringLiteral("QZ");
    withIndex(1, QStringLiteral("H001"), [](frmPatientIndex &index) {
        index.grdAdmissionList->setRow(1);
        index.grdAdmissionList_DblClick();
    });
    app().HospitalSettings.SiteCode = QStringLiteral("XX");
    app().Parameters.applyRow(QStringLiteral("EnableSurgicalMemoForm"), QStringLiteral("1"));
    withIndex(1, QStringLiteral("H001"), [](frmPatientIndex &index) {
        index.grdAdmissionList->setRow(1);
        index.grdAdmissionList_DblClick();
    });
    EXPECT_EQ(records,
              (QStringList {"frmChart_QZ|P02|CAESAREAN SECTION|C2D",
                            "frmSurgicalMemo|P02|CAESAREAN SECTION|C2D"}));
}

TEST_F(PatientIndex, EscapeClosesAndAMissingListAdmissionIsReported)
{
    // No such admission exists. Closing the index tries to return the patient search to the list's
    // admission, finds nothing and reports it in one box.
    app().CurrentPatient.IDNum = QStringLiteral("GONE");
    widgets::ModalScript modal;
    widgets::MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    modal.then([](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    shell::showPatientIndex(0, QStringLiteral("H001"));
    EXPECT_EQ(boxes.texts(), QStringList {"No records found."});
    // The box must not keep the index open: it is unloaded even though the list's admission was
    // not found.
    EXPECT_FALSE(widgets::instance<frmPatientIndex>().isLoaded());
}

// Enter in the hospital number moves on past the particulars: the name box never takes the
// focus by key, which would select it and show its end with the surname hidden. With procedures
// listed the list keeps the focus it took.
TEST_F(PatientIndex, EnterInTheNumberNeverLeavesTheNameBoxShowingItsEnd)
{
    // Forty letters make the name longer than its box; with a short name the start would be
    // visible wherever the cursor stood.
    db.connection().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET FirstName = ? "
                                           "WHERE HospNum IN ('H001', 'H002')"),
                            {QString(40, u'L')});
    // H001 has procedures and H002 has none, so the focus is tested with an enabled and with a
    // disabled list.
    for (const char *number : {"H001", "H002"}) {
        SCOPED_TRACE(number);
        withIndex(1, QLatin1String(number), [number](frmPatientIndex &index) {
            index.activateWindow();
            // Focus and key handling depend on the window being active, and activation arrives
            // later than the call that asks for it.
            ASSERT_TRUE(testsupport::waitForWindowActive(&index));
            index.txtHospNum->setFocus();
            QTest::keyClick(index.txtHospNum, Qt::Key_Return);
            // Lets focus changes still waiting in the event queue happen before the focus is
            // looked at.
            testsupport::settle();
            EXPECT_FALSE(index.txtPatientName->hasFocus());
            EXPECT_EQ(index.txtPatientName->cursorPosition(), 0);
            EXPECT_EQ(index.txtPatientName->selectedText(), QString());
            // Skipped for H002, whose list is empty and disabled and so cannot take the focus.
            if (QLatin1String(number) == QLatin1String("H001")) {
                EXPECT_TRUE(index.grdAdmissionList->hasFocus()) << "the list of operations";
            }
        });
    }
    // A record opened from the list: the particulars read again still show the name's start.
    shell::patientWindowHooks().showDelivery = [](const shell::PatientWindowHooks::DeliveryArgs &) {
    };
    withIndex(0, QStringLiteral("H001"), [](frmPatientIndex &index) {
        index.grdAdmissionList->setRow(2);
        index.grdAdmissionList_DblClick();
        EXPECT_EQ(index.txtPatientName->cursorPosition(), 0);
    });
}

// Given no place of its own, the index opens centred on the frame, not at the screen's corner
// over the frame's title.
TEST_F(PatientIndex, OpensWithoutAPlaceOfItsOwn)
{
    withIndex(1, QStringLiteral("H001"), [](frmPatientIndex &index) {
        const QRect screen = widgets::screenRoom();
        // Both centres are rounded to whole pixels, so an odd and an even size may differ by one;
        // that is the tolerance below.
        const QPoint off = index.frameGeometry().center() - screen.center();
        EXPECT_TRUE(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1)
            << "off the centre by " << off.x() << "," << off.y();
    });
}

// A visit number typed with a lower-case "b" is still a visit: closing the index puts the patient
// search back on that visit instead of looking for an admission and finding none.
TEST_F(PatientIndex, AListVisitWithALowerCaseBIsAVisit)
{
    testsupport::WardRows(db).admission(QStringLiteral("0888B"), QStringLiteral("H009"),
                                        {{"AdmDate", QDateTime(QDate(2024, 3, 9), QTime(7, 0))}});
    // Differs from the stored number just in the case of its last letter. With the patient type O
    // it stands for an out-patient visit.
    app().CurrentPatient.IDNum = QStringLiteral("0888b");
    app().CurrentPatient.PatientType = QStringLiteral("O");
    // Given no answers because no box is expected; a failed search on closing would show here.
    widgets::MsgBoxScript boxes;
    // An empty body is enough: the behaviour under test happens when withIndex closes the index.
    withIndex(0, QStringLiteral("H009"), [](frmPatientIndex &) {});
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    auto &search = *app().PatientSearch.get<components::PatientFinderLib::clsPatientSearch>();
    // Compared in capitals, so either spelling of the number passes; what counts is that the
    // search stands on the visit again.
    EXPECT_EQ(search.PatientClass.clsOutPatient.IDNumber.toUpper(), QStringLiteral("0888B"));
}

} // namespace
