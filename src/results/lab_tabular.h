#pragma once

// The laboratory results of one admission as a table: one row per exam under its section's
// title row, one column per calendar day.

#include "platform/data/recordset.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace widgets {
class FlexGrid;
}

namespace results {

// The table's columns: the exam (a section's title on its row), its normal values, one per day,
// and last the exam's code (hidden).
constexpr int LabTableExamColumn = 0;
constexpr int LabTableNormalColumn = 1;
// Row 1 holds the first section's title, row 2 its first exam.
constexpr int LabTableFirstExamRow = 2;

// The finished table: cells by row (row 0 the headings), the column widths in twips and
// whether any exam was placed (the grid then takes the table's background colour).
struct LabTable
{
    int rows = 0;
    int cols = 0;
    QList<QStringList> cells;
    QList<int> widths;
    bool hasExams = false;

    QString cell(int row, int col) const { return cells.value(row).value(col); }
};

// The background of a grid that holds exams.
inline QColor labTableColour()
{
    return QColor(255, 192, 192);
}

// Builds the table from the day span (`maxcol`, `StartDate`; no row: no day column) and the
// results (`Section`, `Exam`, `NormalValue`, `Resultdate`, `Result`, `LabExamID`, grouped by
// section and exam). A result is placed in the day column of its date; a Null start date leaves
// the days without headings and places nothing. A section's first result always starts a new
// exam row. Day columns without a result are hidden (width 0).
LabTable buildLabTable(data::Recordset span, data::Recordset values);

// Writes a table into a grid: layout, cells, two fixed columns; the background colour only when
// the table has exams (an empty table keeps the grid's colour).
void writeLabTable(const LabTable &table, widgets::FlexGrid &grid);

// The one table maker of the process (core::app().LaboratoryTabularFormat).
class clsLaboratoryTabularFormat
{
public:
    QString LabExamID;
    QString AdmissionNumber;

    // Replaces the grid's content with the admission's table. A failing read is thrown.
    QString Load_Results(widgets::FlexGrid &grid);
};

// The process-wide instance, made on first use.
clsLaboratoryTabularFormat &laboratoryTabularFormat();

} // namespace results
