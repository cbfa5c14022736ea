// The laboratory request form of a save: its lines and print group, the eighteen values and the
// viewer, the template rendered, and a failure after the commit.
#include "core/frmReportViewer.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/values/value_rules.h"
#include "save_orders_fixture.h"
#include "support/report_values.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using testsupport::pdfText;

// Gives the report's values as texts in their order, so a test can compare the whole list or read
// one value by its index.
QStringList valueTexts(const report::Report &report)
{
    return testsupport::reportTexts(report);
}

class LabFormTest : public SaveOrdersTest
{
protected:
    // The base set-up must run first, because the row goes in through its fixture. The description
    // given here to class B comes back as the ninth value of the inpatient form.
    void SetUp() override
    {
        SaveOrdersTest::SetUp();
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRoomClass"),
                       {{"RoomClassID", "B"}, {"Description", "SEMI-PRIVATE"}});
    }

    // Reads the form table back as one text in FormRowID order: commas between columns, a bar
    // between rows, and an empty text when there are no rows. One comparison thus checks row
    // count, order and content together.
    QString formLines()
    {
        QStringList rows;
        data::Recordset rs = fixture.connection().open(QStringLiteral(
            "SELECT CONCAT(Origin, ',', ExamCode, ',', SpecimenID, ',', UserID, ',', SectionID, "
            "',', ProcessBy, ',', RequestType, ',', AccountNumber, ',', DoctorCode, ',', "
            "EncodedBy) "
            "AS L FROM LABORATORY..tbLabRequestForm ORDER BY FormRowID"));
        for (; !rs.eof(); rs.moveNext())
            rows << rs.text(QStringLiteral("L"));
        return rows.join(QLatin1Char('|'));
    }

    // Checks that a single viewer is open, with the right title and no group tree, then hands out
    // its report by reference. Read the result while that viewer is still there.
    const report::Report &shownForm()
    {
        const auto shown = viewers();
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.last()->windowTitle(), "LABORATORY REQUEST FORM");
        EXPECT_FALSE(shown.last()->CRViewer1->isGroupTreeVisible());
        return *shown.last()->CRViewer1->report();
    }
};

TEST_F(LabFormTest, OneLinePerRequestWithItsPrintGroupAndTheEighteenValues)
{
    settings({{"PhoneNum", "555-0101"}}, {}, {{"DRShowReprintLab", "1"}});
    // These entries and the label must be set before the save that reads them. Transplant 1 prints
    // as "Transplant", while dialysis 7 matches nothing, so the label set here comes through
    // unchanged.
    core::app().RemarksEntryResult.TransplantID = QStringLiteral("1");
    core::app().RemarksEntryResult.DialysisID = QStringLiteral("7"); // unknown: label kept
    core::app().DialysisLabel = QStringLiteral("Pre-Dialysis");
    // The x-ray stands between two laboratory orders to show that it gets no form row and does not
    // disturb their order.
    order("LB", "101", "COMPLETE BLOOD COUNT", " 900.00", "HEM", "Y", "01");
    order("XR", "201", "CHEST PA", " 500.00");
    order("LB", "104", "URINALYSIS", " 150.00", "CM", "N", "0");
    save();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(formLines(),
              "NS,101,01,N001,HEM,N001,Y,H001,D001,N001|"
              "NS,104,0,N001,CM,N001,N,H001,D001,N001");
    EXPECT_EQ(fixture.count("LABORATORY..tbLabRequestForm", "RequestDate = ?", {saveTime()}), 2);
    // The group is patient, user and save time run together. It is built with values::format and
    // then compared with a literal, so a change in the date format fails here and does not pass
    // unnoticed on both sides.
    const QString group = "A001N001" + values::format(saveTime(), "General Date");
    EXPECT_EQ(group, "A001N00103/09/2024 02:05:07 PM");
    EXPECT_EQ(fixture.count("STATION..tbNurseCommunicationFile", "PrintGroup = ?", {group}), 2);
    EXPECT_EQ(fixture.count("STATION..tbNurseCommunicationFile",
                            "RevenueID = 'XR' AND "
                            "PrintGroup IS NULL"),
              1);
    const report::Report &form = shownForm();
    EXPECT_EQ(form.name(), "LabRequestForm.RPT");
    // Priority and section are single values although there are two requests. They follow the last
    // laboratory order, 104, hence ROUTINE and CM and not the STAT and HEM of 101.
    EXPECT_EQ(valueTexts(form),
              (QStringList {"1 Test Street", "555-0101", "H001", "A001", ws->txtPatient->text(),
                            ws->txtAge->text(), ws->txtSex->text(), "DR-101", "SEMI-PRIVATE", "",
                            "", "ROUTINE", "Transplant", "Pre-Dialysis", "REYES, JOSE",
                            "In-Patient", "N001", "CM", ""}));
    // The template shows every line with its own priority and section.
    QTemporaryDir dir;
    const QString path = dir.filePath("form.pdf");
    form.renderPdf(path);
    const QString text = pdfText(path);
    // Specimen 01 prints as BLOOD between name and section, while 104, with specimen 0, prints
    // nothing there. These are substring checks, so the rest of the page may change freely.
    for (const char *expected :
         {"LABORATORY REQUEST FORM", "101 COMPLETE BLOOD COUNT BLOOD HEM STAT",
          "104 URINALYSIS CM ROUTINE", "DELA CRUZ, MARIA SANTOS", "REYES, JOSE", "Transplant",
          "Dialysis: Pre-Dialysis", "2 examination(s)"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n"
                                                            << text.toStdString();
}

TEST_F(LabFormTest, OutpatientFormWithoutPrintGroupTakesTheLastRowsPriority)
{
    // The inpatient's window is closed and ws pointed at the new one, since the order and save
    // helpers that follow are meant for the outpatient's window.
    ws->unload();
    ws = &openPatient(QStringLiteral("H007"), QStringLiteral("0007B"));
    // Entered in the opposite order to the inpatient test: the urgent blood count is last, so the
    // form's priority becomes STAT and its section HEM.
    order("LB", "104", "URINALYSIS", " 150.00", "CM", "N");
    order("LB", "101", "COMPLETE BLOOD COUNT", " 900.00", "HEM", "Y", "01");
    save();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(fixture.count("STATION..tbNurseCommunicationFile", "PrintGroup IS NOT NULL"), 0);
    const QStringList values = valueTexts(shownForm());
    // Stops the test here if the list is short, before the indexes below reach past its end.
    ASSERT_EQ(values.size(), 19);
    EXPECT_EQ(values[8], "OPD/HEMODIALYSIS");
    EXPECT_EQ(values[11], "STAT");
    EXPECT_EQ(values[15], "Out-Patient");
    EXPECT_EQ(values[17], "HEM");
}

TEST_F(LabFormTest, ASaveWithoutLaboratoryRequestsLeavesTheFormAlone)
{
    // A row left by the same user makes both mistakes visible: clearing the table would give 0,
    // adding a line would give 2.
    fixture.insert("LABORATORY..tbLabRequestForm", {{"UserID", "N001"}, {"ExamCode", "OLD"}});
    order("XR", "201", "CHEST PA", " 500.00");
    save();
    EXPECT_EQ(fixture.count("LABORATORY..tbLabRequestForm"), 1);
    EXPECT_TRUE(viewers().isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(LabFormTest, AFormFailureAfterTheCommitSaysTheRequestsWereSaved)
{
    QTemporaryDir empty; // a program folder without the templates
    sys::setProgramFolder(empty.path());
    order("LB", "101", "COMPLETE BLOOD COUNT", " 900.00", "HEM");
    boxes.answer(widgets::vbOK);
    save();
    ASSERT_EQ(boxes.shown().size(), 1);
    // Only the opening words are compared, because the text after them depends on the failure
    // itself.
    EXPECT_TRUE(
        boxes.texts()[0].startsWith("Requests were saved; the laboratory request form failed: "))
        << boxes.texts()[0].toStdString();
    EXPECT_EQ(boxes.shown()[0].title, "Notification");
    // The rows are still there because the form is made after the commit, and the single empty
    // code below shows that the grid was cleared as after any good save.
    EXPECT_EQ(fixture.count("STATION..tbNurseCommunicationFile"), 1);
    EXPECT_EQ(fixture.count("LABORATORY..tbLabRequestForm"), 1);
    EXPECT_TRUE(viewers().isEmpty());
    EXPECT_EQ(gridCodes(), QStringList {""});
}

} // namespace
