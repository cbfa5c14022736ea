// The exam lines of the pick lists (fixed positions the order writers cut at) and the reading of
// the catalogues: common and active rows, order, rows that cannot keep the positions.
#include "database/embedded_backend.h"
#include "platform/widgets/check_list_box.h"
#include "workspace/exam_catalogues.h"
#include "workspace_fixture.h"

using workspace::examListLine;
using workspace::ExamRow;

namespace {

// Always builds a laboratory line with the tag "LB". A refused row comes back as the text "<left
// out>", so a comparison fails with something readable and no empty optional is dereferenced.
QString laboratoryLine(const QVariant &description, const QVariant &code, const QVariant &section)
{
    return examListLine(ExamRow {description, code, section}, QStringLiteral("LB"), true)
        .value_or(QStringLiteral("<left out>"));
}

} // namespace

// Each expected line is spelled out blank by blank, because readers cut it at fixed columns. The
// description is cut to 45 characters and padded to column 50. A laboratory line then has a
// two-character tag, the section padded to three and the code right-aligned in four. "CBC", "12"
// and "HEM" thus give "Cbc", 47 blanks and "LBHEM  12".
TEST(ExamListLine, KeepsItsFixedPositions)
{
    struct Case
    {
        const char *name;
        QVariant description, code, section;
        const char *tag;
        // Decides whether the section is written. Without it the tag brings its own third
        // character, a blank as in "XR ", and the section is ignored: the "US " case passes "CH"
        // and its line shows none of it.
        bool laboratory;
        QString line;
    };
    const QString d45 = QString(45, QLatin1Char('A'));
    // Only the first letter keeps its capital, so 45 times "A" becomes one "A" and 44 times "a".
    const QString cut45 = QStringLiteral("A") + QString(44, QLatin1Char('a'));
    const QList<Case> cases = {
        {.name = "the example of a laboratory line",
         .description = "CBC",
         .code = "12",
         .section = "HEM",
         .tag = "LB",
         .laboratory = true,
         .line = QStringLiteral("Cbc") + QString(47, ' ') + "LBHEM  12"},
        {.name = "the example of an x-ray line",
         .description = "CHEST PA",
         .code = "105",
         .section = {},
         .tag = "XR ",
         .laboratory = false,
         .line = QStringLiteral("Chest pa") + QString(42, ' ') + "XR  105"},
        {.name = "45 characters: five blanks",
         .description = d45,
         .code = "1",
         .section = "H",
         .tag = "LB",
         .laboratory = true,
         .line = cut45 + QString(5, ' ') + "LBH     1"},
        {.name = "44 characters: six blanks",
         .description = QString(44, 'B'),
         .code = "1234",
         .section = "ABC",
         .tag = "LB",
         .laboratory = true,
         .line = QStringLiteral("B") + QString(43, 'b') + QString(6, ' ') + "LBABC1234"},
        {.name = "longer descriptions are cut to 45",
         .description = QString(60, 'C'),
         .code = "7",
         .section = "CH",
         .tag = "US ",
         .laboratory = false,
         .line = QStringLiteral("C") + QString(44, 'c') + QString(5, ' ') + "US    7"},
        {.name = "a section of one character",
         .description = "UA",
         .code = "3",
         .section = "U",
         .tag = "LB",
         .laboratory = true,
         .line = QStringLiteral("Ua") + QString(48, ' ') + "LBU     3"},
        {.name = "a Null description",
         .description = {},
         .code = "9",
         .section = "X",
         .tag = "LB",
         .laboratory = true,
         .line = QString(50, ' ') + "LBX     9"},
        {.name = "a leading blank lowers the first letter",
         .description = " CBC",
         .code = "1",
         .section = "H",
         .tag = "LB",
         .laboratory = true,
         .line = QStringLiteral("cbc") + QString(47, ' ') + "LBH     1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = examListLine(ExamRow {c.description, c.code, c.section},
                                       QString::fromLatin1(c.tag), c.laboratory);
        // Stops here when the row was refused, since the next checks dereference the optional.
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(*line, c.line);
        // The lengths add up to 50 + 2 + 3 + 4 = 59 for a laboratory line and 50 + 3 + 4 = 57 for
        // the others. They hold for a Null description too, which leaves 50 blanks instead of
        // dropping the row.
        EXPECT_EQ(line->size(),
                  c.laboratory ? workspace::LabLineLength : workspace::OtherLineLength);
    }
}

// A code or section wider than its columns would push everything after it to the right, so the row
// is refused and the reason is handed back through the last argument. A Null code is refused as
// well, unlike a Null description.
TEST(ExamListLine, LeavesOutRowsTheReadersWouldMisread)
{
    QString why;
    EXPECT_FALSE(examListLine(ExamRow {"CBC", {}, "H"}, "LB", true, &why));
    EXPECT_EQ(why, QStringLiteral("Null code"));
    EXPECT_FALSE(examListLine(ExamRow {"CBC", "12345", "H"}, "LB", true, &why));
    EXPECT_EQ(why, QStringLiteral("code over 4 characters"));
    EXPECT_FALSE(examListLine(ExamRow {"CBC", "1", "HEMA"}, "LB", true, &why));
    EXPECT_EQ(why, QStringLiteral("section over 3 characters"));
    // A section with blanks around it still fits.
    EXPECT_EQ(laboratoryLine("CBC", "1", " HE "),
              QStringLiteral("Cbc") + QString(47, ' ') + "LBHE    1");
    // This line has no fixed column: the trimmed name is followed by 100 blanks and the trimmed
    // code, so "CT SCAN" puts its code at position 107.
    EXPECT_EQ(workspace::otherDepartmentsLine(" CT SCAN ", " CT "),
              QStringLiteral("CT SCAN") + QString(100, ' ') + "CT");
    // Reading the code back must work for a name of another length, here one character, as the
    // code's position moves with the name.
    EXPECT_EQ(workspace::otherDepartmentsCode(workspace::otherDepartmentsLine("X", "PT")), "PT");
}

class Catalogues : public WorkspaceTest
{
protected:
    // The defaults describe an active, common exam, one that is listed. A test passes status or
    // common only to have the row left out.
    void lab(const char *code, const QVariant &description, const char *section,
             const char *status = "A", const char *common = "Y")
    {
        fixture.insert(QStringLiteral("STATION..LaboratoryExams"),
                       {{"Code", code},
                        {"Description", description},
                        {"sectioncode", section},
                        {"Status", status},
                        {"Common", common}});
    }
};

// Of the six laboratory rows two reach the list. Codes 3, 4 and 5 fail the common or active
// condition, while 12345 meets both and is dropped only when its line is built, which is why it
// alone is expected in the log.
TEST_F(Catalogues, OwnListsTakeActiveCommonExamsSortedByDescription)
{
    lab("2", "CBC", "HEM");
    lab("1", "BLOOD TYPING", "BB");
    lab("3", "OGTT", "CHE", "A", "N"); // not common
    lab("4", "PLATELET", "HEM", "I"); // inactive
    lab("5", "URINALYSIS", "CM", "A", "y"); // compared case-sensitively
    lab("12345", "TOO LONG CODE", "HEM");
    fixture.insert(
        QStringLiteral("STATION..XrayExams"),
        {{"Code", "105"}, {"Description", "CHEST PA"}, {"Status", "A"}, {"Common", "Y"}});
    fixture.insert(QStringLiteral("STATION..OtherExams"),
                   {{"ItemName", "HEART STATION"}, {"RevenueID", "HS"}});
    fixture.insert(QStringLiteral("STATION..OtherExams"),
                   {{"ItemName", "CT SCAN"}, {"RevenueID", "CT"}});

    // The rows must be in the tables before this call, because opening the patient fills the
    // lists.
    workspace::frmFinal &w = openPatient("H001", "A001");
    ASSERT_EQ(w.lstListLaboratory->listCount(), 2);
    EXPECT_TRUE(w.lstListLaboratory->list(0).startsWith("Blood typing"));
    EXPECT_TRUE(w.lstListLaboratory->list(1).startsWith("Cbc"));
    EXPECT_EQ(w.lstListXray->listCount(), 1);
    EXPECT_EQ(w.lstListUltra->listCount(), 0) << "an empty catalogue leaves its list empty";
    ASSERT_EQ(w.lstListOthers->listCount(), 2);
    // Inserted second but listed first, so the order comes from the name. These names also keep
    // their capitals, unlike the exam descriptions.
    EXPECT_TRUE(w.lstListOthers->list(0).startsWith("CT SCAN"));
    EXPECT_TRUE(errorLog().contains("STATION..LaboratoryExams")) << errorLog().toStdString();
    EXPECT_TRUE(errorLog().contains("code over 4 characters"));
    EXPECT_FALSE(errorLog().contains("TOO LONG")) << "descriptions stay out of the log";
}

TEST_F(Catalogues, AFailingCatalogueIsSkippedAndLoggedAndTheOthersFill)
{
    lab("2", "CBC", "HEM");
    fixture.insert(QStringLiteral("STATION..OtherExams"),
                   {{"ItemName", "CT SCAN"}, {"RevenueID", "CT"}});
    // The script goes straight to the embedded backend, where the table is written with one dot,
    // not the two used through the connection. The drop has to precede the opening, so that the
    // x-ray query fails while the lists on either side of it still fill.
    database::embeddedBackend(fixture.connection())
        ->executeScript(QStringLiteral("DROP TABLE STATION.XrayExams"));
    workspace::frmFinal &w = openPatient("H001", "A001");
    EXPECT_EQ(w.lstListLaboratory->listCount(), 1);
    EXPECT_EQ(w.lstListOthers->listCount(), 1);
    // The failure goes to the log alone; a message box here would hold up the nurse for one
    // missing list.
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(errorLog().contains("Workspace initialisation: STATION..XrayExams"));
}
