// The patient list: its procedures' matching, the search boxes, the date range, patient types,
// row colours, legend and counter, the selection of the current patient and the shortcuts.
#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/current_patient.h"
#include "database/fixture.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/link_label.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/script_failure_gtest.h"
#include "shell/current_patient.h"
#include "shell/frmSearch.h"
#include "shell/shell_hooks.h"
#include "support/ward_rows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using core::app;
using shell::frmSearch;

namespace {

// Drives the patient list window against an embedded database of seven known admissions and checks
// both what the grid shows and what ends up in app().CurrentPatient. SetUp points the process-wide
// app state at the fixture's connection and fills the rows, so the window opened by openList()
// loads from them at once. Tests then act through the window's widgets or handlers and read the
// grid back with column(); call() skips the window and runs the list procedures directly. App
// state and window hooks outlive a single test, so they are reset at both ends.
class PatientList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come first: the assignments below fill the state that this clears.
        core::resetAppState();
        // With default hooks there is no openWorkspace, so a test that wants the procedure links
        // live sets one before opening the list.
        shell::patientWindowHooks() = shell::PatientWindowHooks();
        widgets::installGTestScriptFailureHandler();
        app().SqlConnection = &db.connection();
        app().StationCode = QStringLiteral("DR");
        // A fixed clock makes the dates offered by the date entry predictable.
        app().ServerDateTime = QDateTime(QDate(2024, 3, 9), QTime(10, 0));
        // The search component works on the same connection as the app state, so a row changed
        // through db is seen by both.
        auto search = std::make_shared<components::PatientFinderLib::clsPatientSearch>();
        search->setConnection(&db.connection());
        app().PatientSearch = core::ComponentSlot(search);
        addRows();
    }

    // Windows are destroyed first, while the app state, the hooks and the database they were
    // opened with are still in place.
    void TearDown() override
    {
        widgets::windows::destroyAll();
        widgets::setScriptFailureHandler({});
        shell::patientWindowHooks() = shell::PatientWindowHooks();
        core::resetAppState();
    }

    void patient(const char *hosp, const char *last, const char *first, const char *middle)
    {
        ward.patient(hosp, last, first, {{"MiddleName", middle}, {"Sex", "F"}});
    }

    // Each row stands for one case. H001 is plain with a company account, H002 is billed, H003 is
    // on cash basis, H005 lies on another station, H006 is discharged and H007 is an outpatient.
    // Changing a date, room or flag here shifts the expected lists in several tests.
    void addRows()
    {
        ward.station("DR", "Delivery Room")
            .room("DR-101", "DR", {{"RoomClassID", "B"}, {"RoomRate", 1500}})
            .room("MW-1", "MW", {{"RoomClassID", "C"}});
        db.insert(QStringLiteral("BUILD_FILE..tbCoCompany"),
                  {{"AccountNum", "C100"}, {"Company", "ACME HMO"}});
        // The blanks around the middle name are deliberate: the grid keeps them, giving three
        // spaces after MARIA, while the selected patient's name comes out with single spaces.
        patient("H001", "DELA CRUZ", "MARIA", "  SANTOS ");
        patient("H002", "DELACROIX", "ANA", "");
        patient("H003", "REYES", "LUZ", "M");
        patient("H005", "DELGADO", "ROSA", "P");
        patient("H006", "DELOS SANTOS", "IDA", "Q");
        patient("H007", "BAUTISTA", "JOY", "R");
        ward.admission("A001", "H001",
                       {{"RoomID", "DR-101"},
                        {"AdmDate", QDateTime(QDate(2024, 3, 1), QTime(8, 0))},
                        {"AccountNum", "C100"}});
        // Both billed and on cash basis, to show which state wins. It has no AccountNum, which
        // makes it a personal account.
        ward.admission("A002", "H002",
                       {{"RoomID", "DR-101"},
                        {"AdmDate", QDateTime(QDate(2024, 3, 2), QTime(9, 0))},
                        {"BillingDate", QDateTime(QDate(2024, 3, 8), QTime(9, 0))},
                        {"CashBasis", 1},
                        {"CashBasisRemarks", "SHOULD NOT SHOW"}});
        // The account number equals the hospital number, the second way an account counts as
        // personal.
        ward.admission("A003", "H003",
                       {{"RoomID", "DR-101"},
                        {"AdmDate", QDateTime(QDate(2024, 3, 5), QTime(9, 0))},
                        {"CashBasis", 1},
                        {"CashBasisRemarks", "CASH ONLY"},
                        {"AccountNum", "H003"}});
        // Another station's patient and a discharged one of ours.
        ward.admission(
            "A005", "H005",
            {{"RoomID", "MW-1"}, {"AdmDate", QDateTime(QDate(2024, 3, 5), QTime(9, 0))}});
        // Admitted 20 February and discharged on the 25th, so it is missing from the plain
        // inpatient list but found by a date range covering February.
        ward.admission("A006", "H006",
                       {{"RoomID", "DR-101"},
                        {"AdmDate", QDateTime(QDate(2024, 2, 20), QTime(9, 0))},
                        {"DcrDate", QDateTime(QDate(2024, 2, 25), QTime(9, 0))}});
        // Has no room; the station is given on the admission itself.
        ward.admission(
            "0007B", "H007",
            {{"StationID", "DR"}, {"AdmDate", QDateTime(QDate(2024, 3, 9), QTime(7, 0))}});
    }

    // Returns the admission numbers, taken from the second column, in the order the procedure
    // delivers them, so comparisons also check the sorting. Params are patient type, last name,
    // hospital number and admission number; the by-date procedure takes a start and an end date
    // after these.
    QStringList call(const data::Params &params, bool byDate = false)
    {
        const data::Recordset rs = db.connection().call(
            byDate ? QStringLiteral("STATION..sp_Get_DR_PatientList_by_AdmDate")
                   : QStringLiteral("STATION..sp_Get_DR_PatientList"),
            params);
        QStringList ids;
        for (const QVariantList &row : rs.rows())
            ids << row.value(1).toString();
        return ids;
    }

    // The window is really shown because isVisible() on a child is true only while its parents are
    // visible too.
    frmSearch &openList()
    {
        frmSearch &list = widgets::instance<frmSearch>();
        list.resize(1200, 700);
        list.show();
        return list;
    }

    // Starts at row 1 to skip the header. A search without a match leaves one blank row, so the
    // result is then a list with one empty string, not an empty list. Column 1 holds the hospital
    // number, 2 the admission number and 3 the name.
    static QStringList column(const frmSearch &list, int col)
    {
        QStringList texts;
        for (int r = 1; r < list.mshflexList->rows(); ++r)
            texts << list.listText(r, col);
        return texts;
    }

    // Declared before ward, which is built from it; members are constructed in this order and
    // destroyed in reverse.
    database::Fixture db;
    testsupport::WardRows ward {db};
};

TEST_F(PatientList, ProceduresMatchLastNamePrefixAndExactNumbersWithWildcardsAsText)
{
    struct Case
    {
        const char *name;
        data::Params params;
        QStringList ids;
    };
    // The blank in "dela c" matters: it keeps DELA CRUZ and drops DELACROIX. Taken as a wildcard,
    // "DEL_" would find A001 and A002, "%" every inpatient of the station and "[D]" the names
    // starting with D, so an empty result proves they are matched as text. Likewise "H00" would
    // find three patients if hospital numbers matched by prefix.
    const QList<Case> cases = {
        {"all inpatients", {"A", "", "", ""}, {"A001", "A002", "A003"}},
        {"prefix", {"A", "DELA", "", ""}, {"A001", "A002"}},
        {"prefix any case", {"A", "dela c", "", ""}, {"A001"}},
        {"underscore is a letter", {"A", "DEL_", "", ""}, {}},
        {"percent is a letter", {"A", "%", "", ""}, {}},
        {"bracket is a letter", {"A", "[D]", "", ""}, {}},
        {"quote is harmless", {"A", "O'BRIEN", "", ""}, {}},
        {"hospital number exact", {"A", "", "H00", ""}, {}},
        {"hospital number", {"A", "", "H003", ""}, {"A003"}},
        {"admission number", {"A", "", "", "A002"}, {"A002"}},
        {"other station", {"A", "", "H005", ""}, {}},
        {"outpatients", {"O", "", "", ""}, {"0007B"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call(c.params), c.ids);
    }
    EXPECT_EQ(call({"A", "", "", "", "02/01/2024", "02/29/2024"}, true), QStringList {"A006"})
        << "the range also finds discharged patients";
    // A003 was admitted at 09:00 on 5 March, so an end date read as midnight would miss it. A005
    // has the same admission time but stays out because of its station.
    EXPECT_EQ(call({"A", "", "", "", "03/05/2024", "03/05/2024"}, true), QStringList {"A003"})
        << "the end date takes its whole day";
}

TEST_F(PatientList, LoadShowsTheStationsInpatientsColouredByBillingState)
{
    frmSearch &list = openList();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Patient List"));
    EXPECT_EQ(list.Command1->text(), QStringLiteral("&Search"));
    EXPECT_FALSE(list.Command1->isEnabled());
    EXPECT_EQ(list.Command2->text(), QStringLiteral("&Refresh"));
    EXPECT_EQ(list.Command3->text(), QStringLiteral("w/ Adm Date"));
    EXPECT_TRUE(list.optPatientType[0]->isChecked());
    EXPECT_EQ(list.mshflexList->textMatrix(0, 1), QStringLiteral("Hospital #"));
    EXPECT_EQ(list.mshflexList->textMatrix(0, 3),
              QStringLiteral(" Patient Name                    "));
    EXPECT_EQ(column(list, 1), (QStringList {"H001", "H002", "H003"}));
    EXPECT_EQ(column(list, 3).first(), QStringLiteral("DELA CRUZ, MARIA   SANTOS "));
    // The first number is the grid's current row, the second the count of patients without the
    // header.
    EXPECT_EQ(list.lblRecNum->text(), QStringLiteral("1  out of  3"));
    for (widgets::LinkLabel *link : list.lblProcedures)
        EXPECT_FALSE(link->isEnabled());
    EXPECT_TRUE(app().CurrentPatient.HospNum.isEmpty()) << "no selection before a click";

    const QColor text = QApplication::palette().color(QPalette::WindowText);
    struct Row
    {
        int row;
        QColor fore;
        QColor back;
        QString cashFlag;
    };
    // Row 1 is neither billed nor on cash basis. Row 2 has CashBasis 1 in the database but takes
    // the billed colour and reads "0". Row 3 keeps its "1". Columns 1 and 6 are sampled to show
    // that the text colour goes across the row.
    for (const Row &r : {Row {1, text, Qt::white, "0"},
                         Row {2, frmSearch::billedColour(), frmSearch::evenRowColour(), "0"},
                         Row {3, frmSearch::cashBasisColour(), Qt::white, "1"}}) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(list.mshflexList->cellForeColor(r.row, 1), r.fore);
        EXPECT_EQ(list.mshflexList->cellForeColor(r.row, 6), r.fore);
        EXPECT_EQ(list.mshflexList->cellBackColor(r.row, 3), r.back);
        EXPECT_EQ(list.listText(r.row, frmSearch::ColCashBasis), r.cashFlag)
            << "a billed row's cash-basis flag is overwritten";
    }

    // Legend and counter follow the grid's current row.
    list.mshflexList->setRow(3);
    EXPECT_TRUE(list.lblLegend[1]->isVisible());
    EXPECT_EQ(list.lblLegend[1]->text(), QStringLiteral("CASH ONLY"));
    EXPECT_EQ(list.lblRecNum->text(), QStringLiteral("3  out of  3"));
    list.mshflexList->setRow(2);
    EXPECT_FALSE(list.lblLegend[1]->isVisible()) << "billed wins over cash basis";
    EXPECT_TRUE(app().CurrentPatient.HospNum.isEmpty()) << "moving is not selecting";
}

TEST_F(PatientList, SearchBoxesClearEachOtherAndEnterSearches)
{
    frmSearch &list = openList();
    list.activateWindow();
    // Focus events reach a widget only in the active window, and moving the focus between the
    // boxes is what this test relies on.
    QApplication::setActiveWindow(&list);
    list.txtSearch[0]->setFocus();
    // Typed key by key so that the box's own filtering runs: the 1 and the quote are dropped and
    // the rest is upper-cased.
    QTest::keyClicks(list.txtSearch[0], QStringLiteral("de1l'a"));
    EXPECT_EQ(list.txtSearch[0]->text(), QStringLiteral("DELA")) << "digits and quotes discarded";
    EXPECT_TRUE(list.Command1->isEnabled());
    QTest::keyClick(list.txtSearch[0], Qt::Key_Return);
    EXPECT_EQ(column(list, 2), (QStringList {"A001", "A002"}));

    list.txtSearch[1]->setFocus();
    EXPECT_TRUE(list.txtSearch[0]->text().isEmpty());
    EXPECT_FALSE(list.Command1->isEnabled()) << "follows the emptied box";
    // Unlike the name box, this one has to accept digits.
    QTest::keyClicks(list.txtSearch[1], QStringLiteral("H003"));
    list.Command1->click();
    EXPECT_EQ(column(list, 2), QStringList {"A003"});

    list.txtSearch[2]->setFocus();
    EXPECT_TRUE(list.txtSearch[1]->text().isEmpty());
    QTest::keyClicks(list.txtSearch[2], QStringLiteral("A002"));
    QTest::keyClick(list.txtSearch[2], Qt::Key_Return);
    EXPECT_EQ(column(list, 2), QStringList {"A002"});

    list.txtSearch[2]->clear();
    list.Command2->click();
    EXPECT_EQ(column(list, 2).size(), 3) << "&Refresh with empty boxes lists everyone";

    // No match: one empty disabled row, no counter, no selection.
    list.txtSearch[0]->setText(QStringLiteral("NOBODY"));
    list.Command1->click();
    // The header plus one blank row.
    EXPECT_EQ(list.mshflexList->rows(), 2);
    EXPECT_TRUE(list.listText(1, 1).isEmpty());
    EXPECT_FALSE(list.mshflexList->isEnabled());
    EXPECT_TRUE(list.lblRecNum->text().isEmpty());
    EXPECT_TRUE(app().CurrentPatient.HospNum.isEmpty());
    EXPECT_TRUE(app().CurrentPatient.IDNum.isEmpty());
}

TEST_F(PatientList, AdmissionDateRangeHoldsUntilCancelOrPatientType)
{
    frmSearch &list = openList();
    list.Command3->click();
    EXPECT_TRUE(list.frmDateEntry->isVisible());
    EXPECT_EQ(list.dtpStartDate->date(), QDate(2024, 3, 9)) << "server date";
    EXPECT_EQ(list.cmdOKClose[0]->text(), QStringLiteral("Search"));
    EXPECT_EQ(list.cmdOKClose[1]->text(), QStringLiteral("Cancel"));
    list.dtpStartDate->setValue(QDate(2024, 2, 1));
    list.dtpEndDate->setValue(QDate(2024, 3, 1));
    list.cmdOKClose[0]->click();
    EXPECT_FALSE(list.frmDateEntry->isVisible());
    // A001 was admitted on the end date itself, at 08:00, and is included; A002, a day later, is
    // not. A006 appears although it is discharged.
    EXPECT_EQ(column(list, 2), (QStringList {"A001", "A006"}));
    list.Command2->click();
    EXPECT_EQ(column(list, 2), (QStringList {"A001", "A006"})) << "&Refresh keeps the range";

    list.Command3->click();
    list.cmdOKClose[1]->click();
    // Cancel drops the range but leaves the grid as it was; the inpatient list returns only with
    // the next refresh.
    EXPECT_FALSE(list.searchByAdmDate());
    EXPECT_EQ(column(list, 2), (QStringList {"A001", "A006"})) << "Cancel does not search";
    list.Command2->click();
    EXPECT_EQ(column(list, 2).size(), 3);

    // Turns the range on again without opening the date entry first. The assertion stops the test
    // here, since the reset checked below would prove nothing if the range were already off.
    list.cmdOKClose[0]->click();
    ASSERT_TRUE(list.searchByAdmDate());
    list.optPatientType[1]->click();
    EXPECT_FALSE(list.searchByAdmDate()) << "a change of type resets the list";
    // 0007B was admitted on 9 March, outside the range entered above.
    EXPECT_EQ(column(list, 2), QStringList {"0007B"});
    EXPECT_EQ(app().CurrentPatient.PatientType, QStringLiteral("O"));
}

TEST_F(PatientList, RowClickSelectsTheCurrentPatientAndOpensTheWorkspaceFromIt)
{
    QList<std::pair<QString, int>> opened;
    // Records each opening as "hospital number/admission number" with the tab asked for.
    shell::patientWindowHooks().openWorkspace
        = [&](const QString &hosp, const QString &id, int tab) {
              opened << std::make_pair(hosp + QLatin1Char('/') + id, tab);
          };
    frmSearch &list = openList();
    list.mshflexList->setRow(1);
    // The handler works on the grid's current row, so setRow() comes first. It returns true when
    // the patient was confirmed and selected.
    ASSERT_TRUE(list.mshflexList_Click());
    // A reference, not a copy: the checks further down read later selections through it.
    const core::PatientInfo &p = app().CurrentPatient;
    EXPECT_EQ(p.HospNum, QStringLiteral("H001"));
    EXPECT_EQ(p.IDNum, QStringLiteral("A001"));
    EXPECT_EQ(p.PatientName, QStringLiteral("DELA CRUZ, MARIA SANTOS"));
    EXPECT_EQ(p.PatientType, QStringLiteral("I"));
    EXPECT_EQ(p.RoomID, QStringLiteral("DR-101"));
    EXPECT_EQ(p.RoomClassID, QStringLiteral("B"));
    EXPECT_EQ(p.RoomRate, QStringLiteral("1500"));
    EXPECT_EQ(p.AdmissionDate, QStringLiteral("03/01/2024 08:00:00 AM"));
    EXPECT_TRUE(p.DischargeDate.isEmpty());
    EXPECT_EQ(p.AccountNumber, QStringLiteral("C100"));
    EXPECT_EQ(p.Company, QStringLiteral("ACME HMO"));
    EXPECT_EQ(p.ListRow, 1);
    for (widgets::LinkLabel *link : list.lblProcedures)
        EXPECT_TRUE(link->isEnabled());

    // Personal accounts: none given, or the hospital number itself.
    for (int row : {2, 3}) {
        list.mshflexList->setRow(row);
        ASSERT_TRUE(list.mshflexList_Click());
        EXPECT_EQ(p.AccountNumber, p.HospNum);
        EXPECT_EQ(p.Company, QStringLiteral("PERSONAL"));
    }
    EXPECT_EQ(p.PatientName, QStringLiteral("REYES, LUZ M"));

    // Cleared beforehand so that the flag checked below can only come from the openings that
    // follow.
    app().TabReloadFlags.fill(false);
    list.mshflexList->setFocus();
    QTest::keyClick(list.mshflexList, Qt::Key_Return);
    list.lblProcedures[1]->click();
    list.lblProcedures_Click(2);
    // Enter opens tab 0, link 1 opens tab 2 and link 2 opens tab 6, with the patient of row 3 each
    // time.
    EXPECT_EQ(
        opened,
        (QList<std::pair<QString, int>> {{"H003/A003", 0}, {"H003/A003", 2}, {"H003/A003", 6}}));
    EXPECT_TRUE(app().TabReloadFlags[10]);

    // Outpatients: fixed room values.
    list.optPatientType[1]->click();
    EXPECT_TRUE(p.HospNum.isEmpty()) << "a new search ends the selection";
    list.mshflexList->setRow(1);
    ASSERT_TRUE(list.mshflexList_Click());
    EXPECT_EQ(p.PatientType, QStringLiteral("O"));
    // The outpatient's admission has no room, so these values do not come from the rows.
    EXPECT_EQ(p.RoomClassID, QStringLiteral("A"));
    EXPECT_EQ(p.RoomID, QStringLiteral("OPD"));
    EXPECT_TRUE(p.RoomRate.isEmpty());
}

TEST_F(PatientList, AnUnconfirmedRowClearsTheSelectionAndOpensNothing)
{
    int opened = 0;
    shell::patientWindowHooks().openWorkspace = [&](const QString &, const QString &, int) {
        ++opened;
    };
    frmSearch &list = openList();
    list.mshflexList->setRow(1);
    ASSERT_TRUE(list.mshflexList_Click());
    // Deleted after the list was loaded: the grid still shows the row, but the click looks the
    // patient up again and finds nothing.
    db.connection().execute(
        QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient WHERE IDNum = 'A002'"));
    widgets::MsgBoxScript boxes;
    // Queued before the click, because the box is shown and answered while the handler runs.
    boxes.answer(widgets::vbOK);
    list.mshflexList->setRow(2);
    EXPECT_FALSE(list.mshflexList_Click());
    ASSERT_EQ(boxes.texts(), QStringList {"No records found."});
    EXPECT_EQ(boxes.shown().first().title, QStringLiteral("Notification"));
    const core::PatientInfo &p = app().CurrentPatient;
    for (const QString &slot :
         {p.HospNum, p.IDNum, p.PatientName, p.PatientType, p.RoomID, p.AccountNumber, p.Company})
        EXPECT_TRUE(slot.isEmpty()) << slot.toStdString();
    // Another answer for the attempts below, which start from the same missing patient.
    boxes.answer(widgets::vbOK);
    QTest::keyClick(list.mshflexList, Qt::Key_Return);
    // Called directly, so the handler is reached whether or not the link is enabled.
    list.lblProcedures_Click(0);
    EXPECT_EQ(opened, 0);
}

TEST_F(PatientList, WithoutTheWorkspaceTheLinksStayOffAndEnterOnlySelects)
{
    frmSearch &list = openList();
    int changes = 0;
    // Connected after the list has loaded, so only later changes are counted. Using the list as
    // context ends the connection when the window is destroyed.
    QObject::connect(&core::currentPatient(), &core::CurrentPatientService::changed, &list,
                     [&changes] { ++changes; });
    list.mshflexList->setRow(3);
    list.mshflexList->setFocus();
    QTest::keyClick(list.mshflexList, Qt::Key_Return);
    EXPECT_EQ(app().CurrentPatient.IDNum, QStringLiteral("A003"));
    // Selecting a patient announces one change, not one per field.
    EXPECT_EQ(changes, 1);
    for (widgets::LinkLabel *link : list.lblProcedures)
        EXPECT_FALSE(link->isEnabled());
    list.Command2->click();
    EXPECT_EQ(changes, 2) << "a new search ends the selection";
    EXPECT_FALSE(core::currentPatient().has());
}

TEST_F(PatientList, RightClickPopsUpTheInquiryMenu)
{
    frmSearch &list = openList();
    // Sent to the viewport, the child that receives mouse events in a scrolling widget.
    QTest::mouseClick(list.mshflexList->viewport(), Qt::RightButton, {}, QPoint(20, 10));
    QMenu *menu = list.lastPopup();
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction *action : menu->actions())
        captions << action->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("Request Status")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Laboratory Chemistry Result")));
    menu->hide();

    widgets::MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    // An action can be triggered after its menu is hidden. No row has been selected, so the
    // command asks for a patient instead of going ahead.
    for (QAction *action : menu->actions())
        if (action->text() == QLatin1String("Request Status"))
            action->trigger();
    EXPECT_EQ(boxes.texts(), QStringList {"Please select patient."});
}

} // namespace
