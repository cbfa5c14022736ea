/*
 * Feeds the report tests a fixed set of charges and payments through a fake database and opens the
 * sample report on it. A test fills the backend first, then opens the report on the connection,
 * and can read a printed PDF back as one string per page.
 */
#pragma once

#include "fake_backend.h"
#include "platform/report/report.h"
#include "support/build_paths.h"

#include <QDate>
#include <QProcess>
#include <QStringList>

// The sample template of tests/platform/report/templates with its canned data:
// LABORATORY 3 items (1,634.75), PHARMACY 60 items (18,300.00, spills onto a second page),
// RADIOLOGY 2 items (4,250.50); two payments (7,500.25).
inline QString templatesFolder()
{
    return testsupport::sourcePath("/tests/platform/report/templates");
}

inline const QString &paymentsQuery()
{
    // The same string is the key under which the canned payments are stored, so a change to its
    // wording or spacing changes that key too.
    static const QString sql = QStringLiteral(
        "SELECT ORNumber, PaidOn, Amount FROM BILLING..tbSamplePayments WHERE AdmNum = ? ORDER "
        "BY PaidOn");
    return sql;
}

inline void answerSampleData(FakeBackend &backend)
{
    QVector<QVariantList> rows;
    rows.append({"LABORATORY", "CBC", 1, 350.50});
    rows.append({"LABORATORY", "URINALYSIS", 1, 1200.0});
    rows.append({"LABORATORY", "FECALYSIS", 2, 84.25});
    // Two-digit padding gives MEDICINE 01 to MEDICINE 60, so sorting by name keeps the numeric
    // order. Amounts run 10, 20 ... 600, which sum to 10 * 60 * 61 / 2 = 18,300.
    for (int i = 1; i <= 60; ++i)
        rows.append(
            {"PHARMACY", QStringLiteral("MEDICINE %1").arg(i, 2, 10, QChar(u'0')), 1, 10.0 * i});
    rows.append({"RADIOLOGY", "CHEST X-RAY", 1, 2500.0});
    rows.append({"RADIOLOGY", "ULTRASOUND", QVariant(), 1750.50});
    backend.answers.insert(QStringLiteral("STATION..sp_Sample_Charges"),
                           data::Recordset({"Department", "ItemName", "Qty", "Amount"}, rows));
    backend.answers.insert(paymentsQuery(),
                           data::Recordset({"ORNumber", "PaidOn", "Amount"},
                                           {{"OR-1001", QDate(2024, 3, 1), 5000.0},
                                            {"OR-1002", QDate(2024, 3, 5), 2500.25}}));
}

inline std::shared_ptr<report::Report> openSample(data::Connection &connection)
{
    auto report = report::Report::open(templatesFolder(), QStringLiteral("sample_charges.rpt"),
                                       &connection);
    report->setReportTexts(QStringLiteral("ST. SAMPLE GENERAL HOSPITAL"),
                           QStringLiteral("12 Example Street, Sample City"));
    // A fixed print time keeps the output independent of the clock.
    report->setPrintDateTime(QDateTime(QDate(2024, 3, 9), QTime(14, 5)));
    return report;
}

// The text of each page of a PDF, as pdftotext lays it out.
inline QStringList pdfPages(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    // pdftotext ends every page with a form feed, so four pages split into five pieces, the last
    // one empty. Dropping that piece makes the list size the page count; with no output at all the
    // list ends up empty.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}
