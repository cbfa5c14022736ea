/*
 * Turns a report back into values a test can compare, by walking its parameter names in order, and
 * reads a PDF's text through the external pdftotext program.
 */
#include "support/report_values.h"

#include "platform/report/report.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>

namespace testsupport {

QVariantList reportValues(const report::Report &report)
{
    QVariantList values;
    for (const QString &name : report.parameterNames())
        values << report.parameterValue(name);
    return values;
}

QStringList reportTexts(const report::Report &report, ReportText form)
{
    QStringList texts;
    for (const QString &name : report.parameterNames()) {
        const QVariant value = report.parameterValue(name);
        // Under DatesMonthDayYear an unset parameter falls through to toString(); a date of 5
        // March 2024 gives "03/05/2024".
        if (form == ReportText::UnsetAsDash && !report.isParameterSet(name))
            texts << QStringLiteral("-");
        else if (form == ReportText::DatesMonthDayYear && value.typeId() == QMetaType::QDate)
            texts << value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
        else
            texts << value.toString();
    }
    return texts;
}

QString pdfText(const QString &path)
{
    QProcess process;
    // The final "-" makes standard output the target, which is read below.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    // Line breaks stay, since only spaces and tabs match.
    return QString::fromUtf8(process.readAllStandardOutput())
        .replace(QRegularExpression(QStringLiteral("[ \t]+")), QStringLiteral(" "));
}

} // namespace testsupport
