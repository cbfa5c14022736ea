// The two forms of the chart variants render from fixture rows for each of their inputs.
#include "chart_fixture.h"
#include "core/report_runner.h"
#include "core/report_test_support.h"
#include "platform/report/report.h"
#include "platform/system/program_files.h"
#include "support/build_paths.h"

namespace {

// Renders the two printed forms to PDF from fixture rows and looks for expected words in the text
// taken back out. The report database and the program folder must be set before the first render.
// Since a search finds a word anywhere on the form, the rows differ in surgeon, category and room
// to show which record was printed.
class ChartForms : public ChartTest
{
protected:
    // OpenReport has to come first, as it sets the current report that is rendered next. Every
    // call writes the same file, so the text is returned and not the path.
    QString render(const QString &name, const QVariantList &values)
    {
        core::OpenReport(name, values);
        const QString pdf = fixture.folder() + QStringLiteral("/form.pdf");
        core::app().CurrentReport->renderPdf(pdf);
        return pdfText(pdf);
    }

    // Goes on after a missing part, so one run lists all that are absent, each with the full text.
    static void expectAll(const QString &text, const QStringList &parts)
    {
        for (const QString &part : parts)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    }
};

TEST_F(ChartForms, OperationProcedureReadsEitherRecordAndRecordOperationHasBothCounts)
{
    useReportDatabase(fixture);
    sys::setProgramFolder(testsupport::sourceDir());
    // The full chart record. Its code and units print side by side as 59514 12.5, and category 3
    // prints as MAJOR.
    const QString chart = addRecord({{"SurgeonID1", "D01"},
                                     {"PHICCODE", "59514"},
                                     {"RVSUnit", "12.5"},
                                     {"Category", "3"},
                                     {"ORNumber", "OR ROOM 2"},
                                     {"prod", "G1P0 CPD"},
                                     {"OperationDate", QDateTime(saveDay, QTime(0, 0))},
                                     {"PatientIn", QDateTime(saveDay, QTime(8, 0))}});
    // Two values select the full record; the nurses' record further down is asked for with its
    // number alone.
    expectAll(render(QStringLiteral("OperationProcedure.RPT"), {QStringLiteral("A001"), chart}),
              {hospitalName, "OPERATION PROCEDURES RECORD", "DELA CRUZ, MARIA SANTOS",
               "RIZAL, JOSE", "CESAREAN SECTION", "59514 12.5", "MAJOR", "OR ROOM 2", "G1P0 CPD",
               "03/05/2024", "08:00 AM"});
    // Another surgeon, category and room than above, so the second print cannot pass on the first
    // record's data.
    fixture.insert(QStringLiteral("STATION..tbORMasterFile"),
                   {{"HospNum", "H001"},
                    {"IDNUM", "A001"},
                    {"ProcedureID", "OR01"},
                    {"SurgeonID1", "D02"},
                    {"Category", "2"},
                    {"ORNumber", "OR 3"},
                    {"OperationDescription", "PFANNENSTIEL INCISION"},
                    {"OperationDate", QDateTime(saveDay, QTime(0, 0))}});
    const QString nurses
        = value(QStringLiteral("SELECT MAX(OperatingNum) FROM STATION..tbORMasterFile")).toString();
    // One row for each of the two count tables, type 1 for sponges and type 2 for instruments.
    for (const auto &[type, row, label] :
         {std::tuple {1, 1, "8x4"}, std::tuple {2, 1, "INSTRUMENT COUNT"}})
        fixture.insert(QStringLiteral("STATION..tbSpongeCount"),
                       {{"Column1", label},
                        {"Column2", "10"},
                        {"Column3", "9"},
                        {"RowNum", row},
                        {"OPERATINGNUM", nurses},
                        {"IDNUM", "A001"},
                        {"TYPE", type}});
    expectAll(render(QStringLiteral("OperationProcedure.RPT"), {nurses}),
              {"BONIFACIO, ANDRES", "MINOR", "OR 3", "CESAREAN SECTION"});
    // Kept in a variable because the words are searched and the headings then counted in the same
    // text.
    const QString record = render(QStringLiteral("RecordOperation.RPT"), {nurses});
    expectAll(record,
              {hospitalName, "RECORD OF OPERATION", "PFANNENSTIEL INCISION", "BONIFACIO, ANDRES",
               "8x4", "INSTRUMENT COUNT", "10", "SPONGE COUNT", "ON TABLE", "ON FLOOR", "BEFORE",
               "AFTER"});
    // Each table under its own headings: two "TOTAL" over the sponges, one over the others.
    EXPECT_EQ(record.count(QStringLiteral("TOTAL")), 3) << record.toStdString();
    sys::setProgramFolder(QString());
}

} // namespace
