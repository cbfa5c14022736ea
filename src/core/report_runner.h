#pragma once

// The report runner: every printout opens its template from Reports/ with its parameter values
// in order, then prints it at once or shows it in a viewer window. The opened report is held in
// app().CurrentReport between the calls. Failures (a template that cannot be opened, a value
// its field cannot take, a data or printer failure) are thrown to the caller as
// report::ReportError or data::DbError; the caller shows them in the common error box.

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class QPrinter;

namespace report {
class ReportViewer;
}

namespace core {

// Opens the template `templateName` ("StockMonitoring.RPT") of the program's Reports/ folder
// and makes it app().CurrentReport: the hospital's name and first address line become its two
// report-level texts, its data is read through the shared connection, and value i fills its
// parameter field i (values beyond the fields are dropped; fields beyond the values get none).
// Only a plain file name is accepted, so no caller can reach a file outside Reports/.
void OpenReport(const QString &templateName, const QVariantList &values);

// Fills the own parameter fields of the sub-report `subreportName` of the report just opened.
void OpenSubreport(const QString &subreportName, const QVariantList &values);

// Prints app().CurrentReport without a dialog and releases it (directPrint), or shows it in a
// new viewer window: modal (frmReportMedicationsheet, waits until closed) or modeless
// (frmReportViewer, an MDI child; returns at once).
void ShowReport(bool showGroupTree, const QString &caption, bool directPrint, bool modal);

// A print right in force for the viewers opened while it lives: it sets
// app().ReportPrintAllowed to `allowed` and puts back the value before when it ends, so the
// right decides its own report's print button and no later viewer's.
class ReportPrintRight
{
public:
    explicit ReportPrintRight(bool allowed);
    ~ReportPrintRight();
    ReportPrintRight(const ReportPrintRight &) = delete;
    ReportPrintRight &operator=(const ReportPrintRight &) = delete;

private:
    bool m_before;
};

// Where a direct print goes: the system's default printer unless a factory is set (tests give
// a PDF printer). An empty factory restores the default printer.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
void setDirectPrinterFactory(PrinterFactory factory);

// The viewers' print button: a print dialog shown through the modal host, then printing.
// Failures are shown in the common error box. Answers whether the report was printed.
bool printWithDialog(report::ReportViewer &viewer);

// The date text the report prompts hand to templates and to their callers: "mm/dd/yyyy".
QString reportDateText(const QDate &date);

} // namespace core
