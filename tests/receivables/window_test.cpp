// The Receivable Update window: opening through the main window's seam, the headers of an
// admission and a visit, no entry before a header, and closing that leaves the patient list's
// patient and the shared patient search as they were.
#include "components/patient_search.h"
#include "core/app_state.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/list_view.h"
#include "receivable_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using components::PatientFinderLib::clsPatientSearch;

class Window : public ReceivableTest
{
};

TEST_F(Window, OpensEmptyWithItsDepartmentsAndButtonsOff)
{
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Receivable Update"));
    EXPECT_EQ(w->mshflexEntry->rows(), 2);
    EXPECT_EQ(w->mshflexEntry->cols(), 19);
    EXPECT_EQ(at(1, 0), QStringLiteral(" 1"));
    EXPECT_EQ(w->lblMessage->text(),
              QStringLiteral("Type the Charging Code..(See Department Codes for the list)"));
    EXPECT_EQ(w->lvwDepartments->itemCount(), 3);
    EXPECT_EQ(w->lvwDepartments->itemText(1), QStringLiteral("DR"));
    for (QPushButton *off : {w->Command1[0], w->cmdOption[0], w->cmdOption[1]})
        EXPECT_FALSE(off->isEnabled()) << off->text().toStdString();
    EXPECT_FALSE(w->mshflexList->isEnabled());
    // No entry before a header: the box stays hidden.
    w->mshflexEntry->setRow(1);
    w->mshflexEntry->setCol(1);
    EXPECT_FALSE(w->txtEntry->isVisible());
    // A second call brings the same window to the front.
    open();
    EXPECT_EQ(w, &widgets::instance<receivables::frmRecievable>());
}

TEST_F(Window, HeadersOfAnAdmissionAndAVisit)
{
    open();
    searchAndPick(QStringLiteral("A001"));
    EXPECT_EQ(w->txtPatient->text(), QStringLiteral("CRUZ, ANA REYES"));
    EXPECT_EQ(w->txtPno->text(), QStringLiteral("H001"));
    EXPECT_EQ(w->txtId->text(), QStringLiteral("A001"));
    EXPECT_EQ(w->txtRoom->text(), QStringLiteral("DR-1"));
    EXPECT_EQ(w->txtDateDischarged->text(), QStringLiteral("03/04/2024 10:00:00 AM"));
    EXPECT_TRUE(w->Command1[0]->isEnabled());
    EXPECT_EQ(core::app().ReceivableMembership, QStringLiteral("MEM"));
    EXPECT_EQ(core::app().ReceivableADMType, QStringLiteral("OB"));
    EXPECT_EQ(core::app().ReceivablePatient.RoomClassID, QStringLiteral("B"));
    EXPECT_EQ(core::app().ReceivablePatient.Company, QStringLiteral("PERSONAL"));

    // A rows typed for A001 must not survive the load of another patient.
    writeRow(1, {"MS", "10001", "GAUZE", "2", "45", "90", "CSR"});
    w->txtAdiet->setText(QStringLiteral("SOFT"));
    boxes.answer(widgets::vbYes); // the lines may go
    searchAndPick(QStringLiteral("V004B"), 1);
    EXPECT_EQ(w->txtId->text(), QStringLiteral("V004B"));
    EXPECT_EQ(w->txtRoom->text(), QStringLiteral("ER/OPD"));
    EXPECT_EQ(w->txtAdiet->text(), QString());
    EXPECT_EQ(w->txtDiagnosis->text(), QString());
    EXPECT_EQ(core::app().ReceivableCompany, QStringLiteral("PERSONAL"));
    EXPECT_EQ(core::app().ReceivablePatient.RoomClassID, QStringLiteral("A"));
    EXPECT_EQ(at(1, 1), QString());
    EXPECT_EQ(at(1, 0), QStringLiteral(" 1"));
}

// The keyboard starts on Search Patient, and after a search in the first cell of the grid: what is
// typed goes there and Enter commits it (Enter once opened the search again).
TEST_F(Window, TheKeyboardGoesFromTheSearchToTheFirstCell)
{
    open();
    QApplication::setActiveWindow(w);
    EXPECT_EQ(QApplication::focusWidget(), w->Command1[3]);
    searchAndPick(QStringLiteral("A001"));
    QApplication::setActiveWindow(w);
    ASSERT_EQ(QApplication::focusWidget(), w->txtEntry);
    QTest::keyClicks(w->txtEntry, QStringLiteral("ms"));
    QTest::keyClick(w->txtEntry, Qt::Key_Return);
    EXPECT_EQ(at(1, 1), QStringLiteral("MS"));
    EXPECT_EQ(modal.pending(), 0);
}

// Another patient picked over lines typed for the one loaded asks as Exit does: No keeps her,
// her lines and the keyboard on them; the same patient picked again asks nothing.
TEST_F(Window, AnotherPatientPickedOverTypedLinesAsksFirst)
{
    open();
    searchAndPick(QStringLiteral("A001"));
    writeRow(1, {"MS", "10001", "GAUZE", "1", "45", "45", "CSR"});
    boxes.answer(widgets::vbNo);
    searchAndPick(QStringLiteral("A002"));
    EXPECT_EQ(modal.pending(), 0);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text,
              QStringLiteral("You have unsaved entry.  Do you wish to exit?"));
    EXPECT_EQ(boxes.shown().at(0).style, widgets::vbYesNo | widgets::vbQuestion);
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Confirmation"));
    EXPECT_FALSE(widgets::instance<receivables::frmSearchRecievable>().isVisible());
    EXPECT_EQ(w->txtId->text(), QStringLiteral("A001"));
    EXPECT_EQ(w->txtPatient->text(), QStringLiteral("CRUZ, ANA REYES"));
    EXPECT_EQ(core::app().ReceivableIDNum, QStringLiteral("A001"));
    EXPECT_EQ(core::app().ReceivableHospNum, QStringLiteral("H001"));
    EXPECT_EQ(w->loadedIDNum(), QStringLiteral("A001"));
    EXPECT_EQ(at(1, 1), QStringLiteral("MS"));
    EXPECT_EQ(at(1, 4), QStringLiteral("1"));
    EXPECT_TRUE(w->Command1[0]->isEnabled());
    QApplication::setActiveWindow(w);
    EXPECT_EQ(QApplication::focusWidget(), w->txtEntry) << "the keyboard back on the lines";

    searchAndPick(QStringLiteral("A001"));
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(at(1, 1), QStringLiteral("MS"));
}

TEST_F(Window, NotFoundEmptiesTheNumbersAndKeepsSaveOff)
{
    open();
    modal.then([this](QDialog *) {
        auto &search = widgets::instance<receivables::frmSearchRecievable>();
        search.optPatientType[1]->click();
        search.txtSearch[2]->setText(QStringLiteral("V004B"));
        search.SearchReceivablePatients();
        // The visit listed, then picked as an admission: the component finds none.
        search.optPatientType[0]->setChecked(true);
        boxes.answer(widgets::vbOK);
        search.pick();
        EXPECT_TRUE(search.isVisible());
        search.Command2->click();
    });
    w->Command1[3]->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("No Records Found!"));
    EXPECT_EQ(boxes.shown().at(0).style, widgets::vbOKOnly);
    EXPECT_TRUE(core::app().ReceivableIDNum.isEmpty());
    EXPECT_TRUE(w->txtId->text().isEmpty());
    EXPECT_FALSE(w->Command1[0]->isEnabled());
}

TEST_F(Window, ClosingLeavesThePatientListsPatientAsItWas)
{
    core::AppState &state = core::app();
    auto shared = std::make_shared<clsPatientSearch>();
    shared->setConnection(&fixture.connection());
    state.PatientSearch = core::ComponentSlot(shared);
    ward.patient(QStringLiteral("H009"), QStringLiteral("GARCIA"))
        .admission(QStringLiteral("A009"), QStringLiteral("H009"), {{"RoomID", "DR-1"}});
    ASSERT_TRUE(shared->ValidateAdmission(QStringLiteral("A009")));
    state.CurrentPatient.IDNum = QStringLiteral("A009");
    state.CurrentPatient.HospNum = QStringLiteral("H009");
    state.CurrentPatient.PatientName = QStringLiteral("GARCIA, ");
    state.CurrentPatient.RoomID = QStringLiteral("DR-1");
    open();
    searchAndPick(QStringLiteral("A001"));
    ASSERT_EQ(w->txtId->text(), QStringLiteral("A001"));
    w->Command1[2]->click();
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(state.CurrentPatient.IDNum, QStringLiteral("A009"));
    EXPECT_EQ(state.CurrentPatient.PatientName, QStringLiteral("GARCIA, "));
    EXPECT_EQ(state.CurrentPatient.RoomID, QStringLiteral("DR-1"));
    EXPECT_EQ(shared->Admission.IDNumber, QStringLiteral("A009"));
    EXPECT_TRUE(state.ReceivableIDNum.isEmpty());
    EXPECT_TRUE(state.ReceivableMembership.isEmpty());
    EXPECT_FALSE(widgets::instance<receivables::frmSearchRecievable>().isLoaded());
}

} // namespace
