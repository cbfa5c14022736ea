// Renders a 1,000-row detail report (about 25 pages) to PDF with the report engine, and the
// same rows laid out by QTextDocument (a table with a repeated header row) printed to PDF.
// Prints pages per second for both and ends with the ratio of their times, engine /
// QTextDocument (below 1: the engine is faster).

#include "bench/support/window_bench.h"
#include "platform/data/backend.h"
#include "platform/data/connection.h"
#include "platform/report/report.h"

#include <QDate>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Both sides take their data from rows(), so a new count changes them alike, and the line printed
// by main follows it.
constexpr int RowCount = 1000;

// Takes the place of a database: a query or a procedure call gets the same recordset whatever its
// text and parameters, while statements and transactions do nothing. This keeps database work out
// of the engine's time.
class CannedBackend : public data::Backend
{
public:
    explicit CannedBackend(data::Recordset rows) : m_rows(std::move(rows)) { }
    data::Recordset open(const QString &, const data::Params &) override { return m_rows; }
    int execute(const QString &, const data::Params &) override { return 0; }
    data::Recordset call(const QString &, const data::Params &) override { return m_rows; }
    void begin() override { }
    void commit() override { }
    void rollback() override { }
    void setCommandTimeout(int) override { }
    QString connectionString() const override { return QStringLiteral("canned"); }

private:
    data::Recordset m_rows;
};

// Values follow from the row number, so every run prints the same report. Row 2 is given on 3
// January 2024 with quantity 3 and amount 25.00; the dates start over after 365 rows and the
// quantities run from 1 to 7. The template finds the columns by name and html() by position, so a
// change here must be carried to both.
data::Recordset rows()
{
    QVector<QVariantList> rows;
    for (int i = 1; i <= RowCount; ++i)
        rows.append({i, QStringLiteral("ITEM NUMBER %1 OF THE WARD STOCK").arg(i),
                     QDate(2024, 1, 1).addDays(i % 365), i % 7 + 1, 12.5 * i});
    return data::Recordset({"No", "Item", "Given", "Qty", "Amount"}, rows);
}

// The column widths add up to 15 + 85 + 30 + 15 + 35 = 180 mm, which is the 210 mm of an A4 page
// less its two 15 mm margins. The height of the detail band decides how many rows fit on a page,
// and so the page count.
const char *TemplateJson = R"({
  "units": "mm",
  "page": { "size": "A4", "margins": { "left": 15, "top": 12, "right": 15, "bottom": 12 } },
  "font": { "family": "DejaVu Sans", "size": 9 },
  "parameters": [ { "name": "Station", "default": "DR" } ],
  "data": { "procedure": "STATION..sp_Bench_Rows" },
  "pageHeader": { "height": 10, "objects": [
    { "type": "text", "x": 0, "y": 0, "width": 15, "height": 6, "text": "No", "font": { "bold": true } },
    { "type": "text", "x": 15, "y": 0, "width": 85, "height": 6, "text": "Item", "font": { "bold": true } },
    { "type": "text", "x": 100, "y": 0, "width": 30, "height": 6, "text": "Given", "font": { "bold": true } },
    { "type": "text", "x": 130, "y": 0, "width": 15, "height": 6, "text": "Qty", "align": "right", "font": { "bold": true } },
    { "type": "text", "x": 145, "y": 0, "width": 35, "height": 6, "text": "Amount", "align": "right", "font": { "bold": true } },
    { "type": "line", "x": 0, "y": 7, "x2": 180, "y2": 7 } ] },
  "detail": { "height": 6.6, "objects": [
    { "type": "text", "x": 0, "y": 0, "width": 15, "height": 6, "text": "{No}" },
    { "type": "text", "x": 15, "y": 0, "width": 85, "height": 6, "text": "{Item}" },
    { "type": "text", "x": 100, "y": 0, "width": 30, "height": 6, "text": "{Given|mm/dd/yyyy}" },
    { "type": "text", "x": 130, "y": 0, "width": 15, "height": 6, "text": "{Qty}", "align": "right" },
    { "type": "text", "x": 145, "y": 0, "width": 35, "height": 6, "text": "{Amount|#,##0.00}", "align": "right" } ] },
  "pageFooter": { "height": 8, "objects": [
    { "type": "text", "x": 0, "y": 2, "width": 180, "height": 5, "text": "Page {@PageNumber} of {@PageCount}", "align": "right" } ] }
})";

// Holds the template and both PDFs for the whole run; QTemporaryDir removes them when the program
// ends.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    // The initializer of a static runs once, on the first call, so the template is written before
    // a caller gets the folder. It has to stand after dir, whose path it uses. The file is flushed
    // and closed when the QFile goes out of scope.
    static bool written = [] {
        QFile file(dir.filePath(QStringLiteral("Bench_Detail.RPT")));
        file.open(QIODevice::WriteOnly);
        file.write(TemplateJson);
        return true;
    }();
    (void)written;
    return dir;
}

void BM_ReportEngineToPdf(benchmark::State &state)
{
    // The report is given this connection's address, so the connection is declared first and
    // destroyed last.
    data::Connection connection(std::make_unique<CannedBackend>(rows()));
    // Opened once before the loop, so this step is not timed; each iteration renders the same
    // report again.
    auto report
        = report::Report::open(folder().path(), QStringLiteral("Bench_Detail.RPT"), &connection);
    const QString pdf = folder().filePath(QStringLiteral("engine.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const auto doc = report->render();
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // The template's page has its own margins, so the writer must not add a second set.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        doc->print(writer);
        pages = doc->pageCount();
    }
    state.counters["pages"] = pages;
    // Pages of one run times the number of runs, which kIsRate divides by the measured time: 25
    // pages in 10 iterations over 2 seconds make 125 pages per second.
    state.counters["pages_per_second"]
        = benchmark::Counter(double(pages) * state.iterations(), benchmark::Counter::kIsRate);
}

QString html(const data::Recordset &data)
{
    // QTextDocument repeats the thead rows on each page the table reaches, the counterpart of the
    // template's page header.
    QString out = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">"
                                 "<thead><tr><th align=left>No</th><th align=left>Item</th>"
                                 "<th align=left>Given</th><th align=right>Qty</th>"
                                 "<th align=right>Amount</th></tr></thead>");
    for (const QVariantList &r : data.rows()) {
        // Each arg call fills the lowest-numbered markers still left: %1, then %2 and %3 in one
        // pass, then %4 and %5. The calls must therefore keep the order of the columns.
        out += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td align=right>%4</td>"
                              "<td align=right>%5</td></tr>")
                   .arg(r[0].toInt())
                   .arg(r[1].toString(), r[2].toDate().toString(QStringLiteral("MM/dd/yyyy")))
                   .arg(r[3].toInt())
                   .arg(QLocale::c().toString(r[4].toDouble(), 'f', 2));
    }
    return out + QStringLiteral("</table>");
}

// Reads the count from the output of the pdfinfo tool. Without a "Pages:" line, for instance when
// the tool cannot be started, the capture is empty and the answer is 0.
int pdfPageCount(const QString &path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(30000);
    // The multiline option lets ^ match at the start of every output line, not just at the start
    // of the whole text.
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                   QRegularExpression::MultilineOption);
    return pages.match(QString::fromUtf8(info.readAllStandardOutput())).captured(1).toInt();
}

void BM_TextDocumentToPdf(benchmark::State &state)
{
    // Fetched once outside the loop, so the time covers building the HTML, the layout and the PDF,
    // but not making the rows.
    const data::Recordset data = rows();
    const QString pdf = folder().filePath(QStringLiteral("textdocument.pdf"));
    int pages = 0;
    for (auto _ : state) {
        // The text of the rows is built in both runs: the engine formats its fields too.
        QTextDocument doc;
        // Same family and size as the template's font, so that both sides shape the same text at
        // the same size.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(9);
        doc.setDefaultFont(font);
        doc.setHtml(html(data));
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // The left, top, right and bottom margins of the template's page, given here to the
        // writer.
        writer.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
        doc.print(&writer);
    }
    // The printed copy is laid out on the writer's pages, not the document's own.
    pages = pdfPageCount(pdf);
    state.counters["pages"] = pages;
    state.counters["pages_per_second"]
        = benchmark::Counter(double(pages) * state.iterations(), benchmark::Counter::kIsRate);
}

} // namespace

int main(int argc, char **argv)
{
    // Only announces the run: the benchmarks make their rows and the template folder themselves,
    // ahead of their loops.
    const auto prepare = [] {
        std::printf("%d detail rows to PDF: the report engine against QTextDocument\n", RowCount);
    };
    const benchsupport::Comparison rendering {"BM_ReportEngineToPdf",
                                              BM_ReportEngineToPdf,
                                              "BM_TextDocumentToPdf",
                                              BM_TextDocumentToPdf,
                                              1.00,
                                              benchmark::kMillisecond};
    return benchsupport::runWithWindows(argc, argv, prepare, rendering);
}
