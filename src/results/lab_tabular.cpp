/*
 * Turns two recordsets, the day span and the results, into a table in memory and then writes it to
 * a grid. Load_Results reads both sets before the grid is touched, so a failing read leaves the
 * former table in place. buildLabTable makes a single pass and compares each result only with the
 * one before it, which is why its input must be grouped. Empty day columns get width 0 but keep
 * their place, so column numbers stay tied to dates.
 */
#include "results/lab_tabular.h"

#include "core/app_state.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"

namespace results {

namespace {

constexpr int ExamWidth = 3500;
constexpr int NormalWidth = 2000;
constexpr int DayWidth = 800;
const QString ExamHeading = QStringLiteral("             EXAMINATION");
const QString NormalHeading = QStringLiteral("NORMAL VALUES");

QString text(const data::Recordset &rs, const char *field)
{
    const QVariant v = rs.field(QString::fromLatin1(field));
    return v.isValid() ? v.toString() : QString();
}

// The table being filled, with the grid's habit of adding rows at the bottom.
struct Builder
{
    LabTable t;
    QDate start;
    int days = 0;

    void addRow() { t.cells.append(QStringList(t.cols, QString())), ++t.rows; }

    // The day column of a result date, or -1 when it has none.
    int dayColumn(const QVariant &when) const
    {
        if (!start.isValid() || !when.isValid())
            return -1;
        const QDate date = when.toDate();
        if (!date.isValid())
            return -1;
        // With start 1 March and 5 days, 3 March has offset 2 and goes to column 4; 6 March has
        // offset 5 and is rejected, as is a date before the start.
        const qint64 offset = start.daysTo(date);
        return offset >= 0 && offset < days ? int(offset) + 2 : -1;
    }
};

void hideEmptyColumns(LabTable &t)
{
    for (int c = 2; c < t.cols; ++c) {
        bool empty = true;
        // Starts at row 1, because the date headings in row 0 would make the day columns look
        // filled.
        for (int r = 1; r < t.rows && empty; ++r)
            empty = t.cells[r][c].isEmpty();
        if (empty)
            t.widths[c] = 0;
    }
}

} // namespace

LabTable buildLabTable(data::Recordset span, data::Recordset values)
{
    Builder b;
    if (!span.eof()) {
        b.days = qMax(0, span.field(QStringLiteral("maxcol")).toInt());
        b.start = span.field(QStringLiteral("StartDate")).toDate();
    }
    LabTable &t = b.t;
    // Exam, normal values and code take 3 columns: 5 days give 8, with the days in 2 to 6 and the
    // code in 7, whose width stays 0.
    t.cols = b.days + 3;
    t.widths = QList<int>(t.cols, 0);
    t.widths[LabTableExamColumn] = ExamWidth;
    t.widths[LabTableNormalColumn] = NormalWidth;
    const int last = t.cols - 1;
    // Three blank rows keep LabTableFirstExamRow within the grid, so Get_LabResults can test that
    // cell.
    if (values.eof()) {
        for (int r = 0; r < 3; ++r)
            b.addRow();
        hideEmptyColumns(t);
        return t;
    }
    b.addRow();
    b.addRow();
    for (int c = 2; c <= b.days + 1; ++c) {
        t.widths[c] = DayWidth;
        if (b.start.isValid())
            t.cells[0][c] = b.start.addDays(c - 2).toString(QStringLiteral("MM/dd/yy"));
    }
    t.cells[0][LabTableExamColumn] = ExamHeading;
    t.cells[0][LabTableNormalColumn] = NormalHeading;

    QString section = text(values, "Section");
    bool titleWritten = false;
    bool firstOfSection = true;
    int titleRow = 1;
    QString lastExam;
    for (; !values.eof(); values.moveNext()) {
        const QString rowSection = text(values, "Section");
        // Between results the last row is blank, waiting for the next exam, and titleRow points to
        // it. A new section adds one more row, so the title takes the first blank and the exam the
        // second: after exams in rows 2 and 3, the next title is in row 4 and its exam in row 5.
        if (rowSection.trimmed() != section.trimmed()) {
            section = rowSection;
            b.addRow();
            titleWritten = false;
            firstOfSection = true;
        }
        if (!titleWritten) {
            t.cells[titleRow][LabTableExamColumn] = section.trimmed();
            ++titleRow;
            titleWritten = true;
        }
        if (t.rows == 2)
            b.addRow();
        t.hasExams = true;
        const QString exam = text(values, "Exam");
        const QString result = text(values, "Result").trimmed();
        const int day = b.dayColumn(values.field(QStringLiteral("Resultdate")));
        // A repeat goes to the last exam row, second from the bottom; results 5.1 and 5.4 on one
        // day become "5.1, 5.4". Right after a section change that position is the title row, so
        // firstOfSection has to rule the case out.
        if (!firstOfSection && exam == lastExam) {
            QStringList &row = t.cells[t.rows - 2];
            row[LabTableExamColumn] = QLatin1Char(' ') + exam;
            row[LabTableNormalColumn] = text(values, "NormalValue").trimmed();
            if (day >= 0)
                row[day] = row[day].isEmpty() ? result
                                              : row[day].trimmed() + QStringLiteral(", ") + result;
        } else {
            QStringList &row = t.cells[t.rows - 1];
            row[LabTableExamColumn] = QLatin1Char(' ') + exam;
            row[LabTableNormalColumn] = text(values, "NormalValue");
            row[last] = text(values, "LabExamID");
            if (day >= 0)
                row[day] = result;
            lastExam = exam;
            // Appending may move the rows in memory, so it comes after the last use of the row
            // reference.
            b.addRow();
            ++titleRow;
        }
        firstOfSection = false;
    }
    // Drops the blank row that was waiting for a further exam.
    if (t.rows > 2) {
        t.cells.removeLast();
        --t.rows;
    }
    hideEmptyColumns(t);
    return t;
}

void writeLabTable(const LabTable &table, widgets::FlexGrid &grid)
{
    grid.setRedraw(false);
    grid.clear();
    grid.setCols(table.cols);
    grid.setRows(table.rows);
    grid.setFixedRows(1);
    grid.setFixedCols(2);
    for (int c = 0; c < table.cols; ++c)
        grid.setColWidth(c, table.widths[c]);
    for (int r = 0; r < table.rows; ++r)
        for (int c = 0; c < table.cols; ++c)
            if (!table.cells[r][c].isEmpty())
                grid.setTextMatrix(r, c, table.cells[r][c]);
    if (table.hasExams)
        grid.setBackColor(labTableColour());
    grid.setRedraw(true);
}

QString clsLaboratoryTabularFormat::Load_Results(widgets::FlexGrid &grid)
{
    data::Connection &c = core::db();
    const QString admission = AdmissionNumber.trimmed();
    data::Recordset span
        = c.call(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_MaxCol"), {admission});
    data::Recordset values = c.call(
        QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_NormalValues"), {admission});
    writeLabTable(buildLabTable(std::move(span), std::move(values)), grid);
    return {};
}

clsLaboratoryTabularFormat &laboratoryTabularFormat()
{
    auto &slot = core::app().LaboratoryTabularFormat;
    if (!slot)
        slot = std::make_shared<clsLaboratoryTabularFormat>();
    return *slot;
}

} // namespace results
