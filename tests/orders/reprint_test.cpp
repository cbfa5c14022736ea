// The laboratory request-form reprint: the list (an empty one says so), the refusal without a
// request, the print rows rebuilt for the whole print group in one transaction, the form's values
// and its PDF text.
#include "core/frmReportMedicationsheet.h"
#include "core/report_test_support.h"
#include "delivery/delivery_fixture.h"
#include "orders/frmReprintLabForm.h"
#include "platform/report/report.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/picture_button.h"
#include "support/build_paths.h"
#include "support/report_values.h"

using orders::frmReprintLabForm;

namespace {

// Seeds one patient's laboratory requests and the lookups behind them. The tests open the reprint
// list through withList, which works the modal list from a queued handler; the dialogs a reprint
// opens are queued from inside that handler, in the order they appear.
class Reprint : public DeliveryTest
{
protected:
    void SetUp() override
    {
        DeliveryTest::SetUp();
        // The program folder and the application record are shared by the whole process; TearDown
        // resets the folder for the tests that follow.
        sys::setProgramFolder(testsupport::sourceDir());
        core::app().HospitalSettings.HospitalAddress1 = QStringLiteral("1 Test Street");
        core::app().HospitalSettings.PhoneNum = QStringLiteral("555-0100");
        core::app().CurrentPatient.HospNum = QStringLiteral("H001");
        // Starting labels that differ from what the known codes give, so a test can tell a label
        // that was replaced from one that was kept.
        core::app().TransplantLabel = QStringLiteral("Non_Transplant");
        core::app().DialysisLabel = QStringLiteral("None");
        fixture.connection().execute(QStringLiteral(
            "UPDATE PATIENT_DATA..tbPatient SET AttendingDr1 = 'D001' WHERE IDNum = 'A001'"));
        // Lets specimen code 01 appear as BLOOD in the list and on the form.
        fixture.insert(QStringLiteral("BUILD_FILE..tbcoLabSpecimen"),
                       {{"SpecimenID", "01"}, {"Specimen", "BLOOD"}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoLabExam"),
                       {{"LabExamID", "CBC"}, {"Description", "COMPLETE BLOOD COUNT"}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoLabExam"),
                       {{"LabExamID", "UA"}, {"Description", "URINALYSIS"}});
        // One minute apart, so the order of the list is fixed: R1, R2, R3 in rows 1 to 3.
        const QDateTime day(QDate(2024, 3, 5), QTime(9, 15));
        // R1 and R2 share group G1 but differ in stat, section, slip, labels and doctor, so the
        // printed values show which of the two each one was taken from.
        request("R1", "CBC", "G1", "Y", "HE", "CS-11", day, "1", "2", "MENDOZA, LUCIA");
        request("R2", "UA", "G1", "N", "CM", "CS-12", day.addSecs(60), "0", "0", nullptr);
        // Label codes "9" stand for no known label.
        request("R3", "CBC", "G2", "N", "HE", "CS-13", day.addSecs(120), "9", "9", nullptr);
        // Revoked, so neither the list nor a reprint of G2 shows it.
        request("R4", "UA", "G2", "N", "CM", "CS-14", day.addSecs(180), "0", "0", nullptr, "R");
        // An earlier form of the same user, replaced by the reprint.
        fixture.insert(QStringLiteral("LABORATORY..tbLabRequestForm"),
                       {{"UserID", "N101"}, {"ExamCode", "OLD"}});
    }

    void TearDown() override
    {
        sys::setProgramFolder(QString());
        DeliveryTest::TearDown();
    }

    // Writes one request of patient A001, entered by N102, while the reprints are made by N101. A
    // null doctor is stored as NULL, and only a CBC gets a specimen; any other exam has NULL
    // there. Status "R" marks the request as revoked.
    void request(const char *number, const char *exam, const char *group, const char *stat,
                 const char *section, const char *slip, const QDateTime &when,
                 const char *transplant, const char *dialysis, const char *doctor,
                 const char *status = "")
    {
        fixture.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                       {{"RequestNum", number},
                        {"ReferenceNum", slip},
                        {"HospNum", "H001"},
                        {"IDNum", "A001"},
                        {"RevenueID", "LB"},
                        {"ItemID", exam},
                        {"Description", exam},
                        {"LabSectionID", section},
                        {"RequestDate", when},
                        {"UserID", "N102"},
                        {"StationID", "DR"},
                        {"Stat", stat},
                        {"SpecimenID",
                         QLatin1String(exam) == QLatin1String("CBC") ? QVariant("01") : QVariant()},
                        {"Transplant", transplant},
                        {"Dialysis", dialysis},
                        {"DoctorName", doctor ? QVariant(doctor) : QVariant()},
                        {"PrintGroup", group},
                        {"RecordStatus", status}});
    }

    // Opens the reprint list for a patient and runs body in it. The handler is queued first
    // because showReprintLabForm returns only when the list is closed, which is also why body can
    // be captured by reference. Dialogs that body causes must be queued inside body.
    void withList(const QString &idNum, const std::function<void(frmReprintLabForm &)> &body,
                  widgets::ModalScript &modal)
    {
        modal.then([&body](QDialog *dialog) {
            // Gives null when some other dialog came up, and the ASSERT then ends the handler
            // before body can use it.
            auto *list = qobject_cast<frmReprintLabForm *>(dialog);
            ASSERT_NE(list, nullptr);
            body(*list);
            // Closes the list if body left it open, so that the call that opened it can return.
            if (list->isVisible())
                list->cmdOption[1]->click();
        });
        orders::showReprintLabForm(QStringLiteral("DELA CRUZ, MARIA"), idNum);
    }

    // The texts of one column from row 1 on, without the heading but with the empty row that ends
    // the list. Three requests therefore give four texts.
    static QStringList column(const frmReprintLabForm &list, int col)
    {
        QStringList texts;
        for (int r = 1; r < list.mshflexLabList->rows(); ++r)
            texts << list.mshflexLabList->textMatrix(r, col);
        return texts;
    }
};

TEST_F(Reprint, ListsTheRequestsAndRefusesWithoutOne)
{
    widgets::ModalScript modal;
    widgets::MsgBoxScript boxes;
    withList(
        QStringLiteral("A001"),
        [&](frmReprintLabForm &list) {
            EXPECT_EQ(list.windowTitle(),
                      QStringLiteral("List of Requested Laboratory Exams - DELA CRUZ, MARIA"));
            EXPECT_TRUE(list.mshflexLabList->isEnabled());
            // Four requests are on file for this patient, but the revoked R4 is left out.
            EXPECT_EQ(column(list, 1), (QStringList {"CBC", "UA", "CBC", ""}))
                << "ends with an empty row";
            // Stat "Y" reads STAT and "N" reads ROUTINE.
            EXPECT_EQ(column(list, 6), (QStringList {"STAT", "ROUTINE", "ROUTINE", ""}));
            // The UA request has no specimen, so its cell is empty.
            EXPECT_EQ(column(list, 7), (QStringList {"BLOOD", "", "BLOOD", ""}));
            EXPECT_EQ(list.mshflexLabList->textMatrix(0, 2), QStringLiteral("Description"));
            EXPECT_EQ(list.mshflexLabList->colWidth(9), 0);
            // Because the current row holds no request, pressing the print button straight away is
            // refused.
            EXPECT_EQ(list.mshflexLabList->row(), 4) << "the empty last row is current";
            // The answer has to be queued before the click, which shows the box at once.
            boxes.answer(widgets::vbOK);
            list.cmdOption[0]->click();
        },
        modal);
    boxes.answer(widgets::vbOK); // the empty list says so as it opens
    withList(
        QStringLiteral("A999"),
        [&](frmReprintLabForm &list) {
            EXPECT_FALSE(list.mshflexLabList->isEnabled());
            // The heading and one empty row, the same shape a filled list ends with.
            EXPECT_EQ(list.mshflexLabList->rows(), 2);
            boxes.answer(widgets::vbOK);
            list.cmdOption[0]->click();
        },
        modal);
    // In order: the refusal on the empty last row, the notice as the empty list opens, and the
    // refusal there.
    EXPECT_EQ(boxes.texts(),
              (QStringList {"No laboratory exams was selected.",
                            "No laboratory request found for this patient.",
                            "No laboratory exams was selected."}));
    for (const auto &box : boxes.shown()) {
        EXPECT_EQ(box.title, QStringLiteral("Notification"));
        EXPECT_EQ(box.style, widgets::vbInformation);
    }
}

TEST_F(Reprint, ReprintsTheWholeGroupWithTheFirstRequestsType)
{
    widgets::ModalScript modal;
    QVariantList values;
    withList(
        QStringLiteral("A001"),
        [&](frmReprintLabForm &list) {
            // The queue is served in order: the user validation comes first, then the report
            // viewer.
            answerValidation(modal, QStringLiteral("N101"));
            modal.then([&values](QDialog *dialog) {
                auto *viewer = qobject_cast<core::frmReportMedicationsheet *>(dialog);
                ASSERT_NE(viewer, nullptr) << "expected the report viewer";
                EXPECT_EQ(viewer->windowTitle(), QStringLiteral("REPRINT LABORATORY REQUEST FORM"));
                const report::Report &form = *core::app().CurrentReport;
                EXPECT_EQ(form.name(), QStringLiteral("LabRequestForm.RPT"));
                // Read while the viewer is open and checked after the list has closed.
                values << testsupport::reportValues(form);
                viewer->close();
            });
            // Picks R2 rather than R1, to show that the whole group is printed and not just the
            // row chosen.
            list.mshflexLabList->setRow(2); // the group's second request
            list.cmdOption[0]->click();
            EXPECT_TRUE(list.isVisible()) << "stays open for another reprint";
        },
        modal);
    EXPECT_EQ(modal.pending(), 0);
    // One row each for R1 and R2; the earlier OLD row of N101 is gone, or the count would be 3.
    EXPECT_EQ(fixture.count(QStringLiteral("LABORATORY..tbLabRequestForm"),
                            QStringLiteral("UserID = 'N101'")),
              2);
    // R2 was sent as routine, but both rows carry R1's "Y".
    EXPECT_EQ(fixture.count(QStringLiteral("LABORATORY..tbLabRequestForm"),
                            QStringLiteral("RequestType = 'Y' AND AccountNumber = 'C01' AND "
                                           "DoctorCode = 'D001' AND Origin = 'NS'")),
              2)
        << "every row with the first request's type";
    EXPECT_EQ(
        value(QStringLiteral(
                  "SELECT SpecimenID FROM LABORATORY..tbLabRequestForm WHERE ExamCode = 'UA'"))
            .toString(),
        QString())
        << "a NULL specimen is empty text";
    // The loop below indexes 19 values, so a wrong count has to stop the test here.
    ASSERT_EQ(values.size(), 19);
    // The values mix two requests. The slip CS-12 and section CM are those of R2, the row chosen;
    // STAT, both labels and the doctor are those of R1, the group's first. N101 is the user who
    // validated, not N102 who sent the requests.
    const QStringList expected {"1 Test Street",
                                "555-0100",
                                "H001",
                                "A001",
                                "DELA CRUZ, MARIA",
                                "29",
                                "F",
                                "DR-101",
                                "",
                                "CS-12",
                                "",
                                "STAT",
                                "Transplant",
                                "Post-Dialysis",
                                "MENDOZA, LUCIA",
                                "In-Patient",
                                "N101",
                                "CM",
                                "D"};
    // The message counts from 1, so "value 10" is the slip number at index 9.
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(values[i].toString(), expected[i]) << "value " << i + 1;
    // R1's codes 1 and 2 also replace the application's current labels, not only the printed ones.
    EXPECT_EQ(core::app().TransplantLabel, QStringLiteral("Transplant"));
    EXPECT_EQ(core::app().DialysisLabel, QStringLiteral("Post-Dialysis"));
}

// A request sent while no print groups were kept (NULL or empty) prints its form alone; a group,
// or a request without one, revoked after the list was read says that nothing was reprinted.
TEST_F(Reprint, ARequestWithoutAPrintGroupPrintsAloneAndAGoneOneSaysSo)
{
    // A day after the grouped requests, so these two come last in the list, in rows 4 and 5.
    const QDateTime day(QDate(2024, 3, 6), QTime(8, 0));
    request("R5", "UA", "", "N", "CM", "CS-15", day, "0", "0", nullptr);
    request("R6", "CBC", "", "Y", "HE", "CS-16", day.addSecs(60), "0", "0", nullptr);
    // R5 gets a NULL group while R6 keeps the empty one, which covers both ways of having no
    // group. If the empty group were treated as a shared one, R6 could pull in other requests.
    fixture.connection().execute(QStringLiteral(
        "UPDATE STATION..tbNurseCommunicationFile SET PrintGroup = NULL WHERE RequestNum = 'R5'"));
    widgets::ModalScript modal;
    widgets::MsgBoxScript boxes;
    QStringList slips;
    // Queues a handler for the viewer that notes the slip number, at index 9 of the form's values,
    // and closes it. It has to be called after answerValidation, because the validation dialog
    // opens first.
    const auto viewerShown = [&modal, &slips] {
        modal.then([&slips](QDialog *dialog) {
            auto *viewer = qobject_cast<core::frmReportMedicationsheet *>(dialog);
            ASSERT_NE(viewer, nullptr) << "expected the report viewer";
            slips << testsupport::reportValues(*core::app().CurrentReport).value(9).toString();
            viewer->close();
        });
    };
    QStringList printed;
    withList(
        QStringLiteral("A001"),
        [&](frmReprintLabForm &list) {
            // Fixes the row numbers used below; an unexpected order would make them point at other
            // requests.
            ASSERT_EQ(column(list, 8), (QStringList {"R1", "R2", "R3", "R5", "R6", ""}));
            for (int row : {4, 5}) {
                answerValidation(modal, QStringLiteral("N101"));
                viewerShown();
                list.mshflexLabList->setRow(row);
                list.cmdOption[0]->click();
                // Read right after each print, since the next reprint by N101 replaces these rows.
                printed << value(QStringLiteral("SELECT CONCAT(RequestNum, ' ', RequestType) "
                                                "FROM LABORATORY..tbLabRequestForm "
                                                "WHERE UserID = 'N101'"))
                               .toString();
                EXPECT_EQ(fixture.count(QStringLiteral("LABORATORY..tbLabRequestForm"),
                                        QStringLiteral("UserID = 'N101'")),
                          1)
                    << "row " << row << ": the request alone";
            }
            // The requests `where` picks revoked elsewhere after the list was read, then the
            // list's `row` reprinted.
            const auto reprintRevoked = [&](const char *where, int row) {
                fixture.connection().execute(
                    QStringLiteral("UPDATE STATION..tbNurseCommunicationFile "
                                   "SET RecordStatus = 'R' WHERE ")
                    + QLatin1String(where));
                answerValidation(modal, QStringLiteral("N101"));
                boxes.answer(widgets::vbOK);
                list.mshflexLabList->setRow(row);
                list.cmdOption[0]->click();
            };
            // Revokes both requests of the group, leaving nothing of it to print.
            reprintRevoked("PrintGroup = 'G1'", 1);
            // So is R5, which has no group: the row listed no longer stands for it.
            reprintRevoked("RequestNum = 'R5'", 4);
        },
        modal);
    // All validations and both viewers were used up; neither of the revoked reprints left one
    // waiting.
    EXPECT_EQ(modal.pending(), 0);
    // The type is each request's own: N for R5 and Y for R6.
    EXPECT_EQ(printed, (QStringList {"R5 N", "R6 Y"}));
    EXPECT_EQ(slips, (QStringList {"CS-15", "CS-16"}));
    const QString gone = "The requests of this form are no longer on file: nothing was reprinted.";
    EXPECT_EQ(boxes.texts(), QStringList({gone, gone}));
    // R6 was the last form printed. A reprint that finds no requests must not delete it.
    EXPECT_EQ(fixture.count(QStringLiteral("LABORATORY..tbLabRequestForm"),
                            QStringLiteral("RequestNum = 'R6'")),
              1)
        << "the last print rows stay";
}

TEST_F(Reprint, UnknownLabelCodesKeepTheLabelsAndAFailureWritesNothing)
{
    widgets::ModalScript modal;
    withList(
        QStringLiteral("A001"),
        [&](frmReprintLabForm &list) {
            answerValidation(modal, QStringLiteral("N101"));
            modal.then([](QDialog *dialog) { dialog->close(); });
            // Row 3 is R3. Its code 9 matches no label, so the labels set in SetUp have to stay as
            // they are.
            list.mshflexLabList->setRow(3); // group G2: labels "9"
            list.cmdOption[0]->click();
        },
        modal);
    EXPECT_EQ(core::app().TransplantLabel, QStringLiteral("Non_Transplant"));
    EXPECT_EQ(core::app().DialysisLabel, QStringLiteral("None"));
    // The row for R3, the only request of G2 that is not revoked. It is the earlier form that the
    // failing reprint below must leave in place.
    EXPECT_EQ(fixture.count(QStringLiteral("LABORATORY..tbLabRequestForm"),
                            QStringLiteral("ExamCode = 'CBC'")),
              1);

    widgets::MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    withList(
        QStringLiteral("A001"),
        [&](frmReprintLabForm &list) {
            // Only the validation is queued: the failure shows a message box and no viewer.
            answerValidation(modal, QStringLiteral("N101"));
            list.mshflexLabList->setRow(1);
            // The group's second print row fails.
            failInsertsWhere(QStringLiteral("LABORATORY"), QStringLiteral("tbLabRequestForm"),
                             QStringLiteral("NEW.RequestNum = 'R2'"));
            list.cmdOption[0]->click();
        },
        modal);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
    // Only R3's row is left: R1's insert was undone, and so was the removal of the earlier form.
    EXPECT_EQ(fixture.count(QStringLiteral("LABORATORY..tbLabRequestForm")), 1)
        << "the earlier form stays";
    EXPECT_EQ(fixture.count(QStringLiteral("LABORATORY..tbLabRequestForm"),
                            QStringLiteral("RequestNum = 'R3'")),
              1);
    // R1's code 1 would have given "Transplant", so a reprint that fails must not change the label
    // either.
    EXPECT_EQ(core::app().TransplantLabel, QStringLiteral("Non_Transplant"));
}

TEST_F(Reprint, TheFormTemplateRendersThePrintRows)
{
    // Writes the print rows directly under another user, N105, so the template is tested without
    // the reprint list. R1 has a specimen and R2 has none.
    fixture.insert(
        QStringLiteral("LABORATORY..tbLabRequestForm"),
        {{"UserID", "N105"}, {"ExamCode", "CBC"}, {"SpecimenID", "01"}, {"RequestNum", "R1"}});
    fixture.insert(QStringLiteral("LABORATORY..tbLabRequestForm"),
                   {{"UserID", "N105"}, {"ExamCode", "UA"}, {"RequestNum", "R2"}});
    core::app().HospitalSettings.HospitalCompany = hospitalName;
    // The same 19 values in the same order as a reprint passes them. N105, the seventeenth, is the
    // user of the two rows above.
    core::OpenReport(QStringLiteral("LabRequestForm.RPT"),
                     {hospitalAddress, "555-0100", "H001", "A001", "DELA CRUZ, MARIA", "29", "F",
                      "DR-102", "WARD", "CS-12", "", "STAT", "Transplant", "Post-Dialysis",
                      "MENDOZA, LUCIA", "In-Patient", "N105", "CM", "D"});
    const QString pdf = fixture.folder() + QStringLiteral("/form.pdf");
    core::app().CurrentReport->renderPdf(pdf);
    const QString text = pdfText(pdf);
    // Some texts join several values: "29" and "F" print as "29 F", "DR-102" and "WARD" as one
    // room. Each exam line adds the description from its lookup table, and the UA line goes from
    // description to type with no specimen between. The rows carry no type of their own and print
    // ROUTINE although the heading says STAT.
    for (const char *expected :
         {"ST. SAMPLE GENERAL HOSPITAL", "LABORATORY REQUEST FORM", "STAT",
          "Patient: DELA CRUZ, MARIA", "Slip #: CS-12", "Adm. #: A001", "In-Patient",
          "Age/Sex: 29 F", "Room: DR-102 WARD", "Requesting physician: MENDOZA, LUCIA",
          "CBC COMPLETE BLOOD COUNT BLOOD ROUTINE R1", "UA URINALYSIS ROUTINE R2",
          "2 examination(s)", "Printed by: N105"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n"
                                                            << text.toStdString();
    // SetUp's OLD row for N101 is still in the table at this point, so its absence shows that rows
    // are picked by user.
    EXPECT_FALSE(text.contains(QStringLiteral("OLD"))) << "another user's rows are not printed";
}

} // namespace
