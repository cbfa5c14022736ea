#pragma once

// Reading a printed report back: the values its parameters hold, in the template's order, and
// the text of a PDF it rendered.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace report {
class Report;
}

namespace testsupport {

// How reportTexts() writes a value.
enum class ReportText {
    Plain, // QVariant::toString() (Null as "")
    DatesMonthDayYear, // a date value as "MM/dd/yyyy", the rest plain
    UnsetAsDash, // a parameter never set as "-", so a test tells it from an empty value
};

// The report's parameter values as they are, one per parameter in its order.
QVariantList reportValues(const report::Report &report);

// The same as texts.
QStringList reportTexts(const report::Report &report, ReportText form = ReportText::Plain);

// The text of a PDF as pdftotext lays it out, with runs of blanks collapsed.
QString pdfText(const QString &path);

} // namespace testsupport
