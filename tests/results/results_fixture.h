#pragma once

// The result windows in the real workspace: the workspace's fixture with the result pages
// installed, the result components on the test's connection, printing into a PDF file, and
// radiology and laboratory rows of the admission A001.

#include "components/results.h"
#include "core/report_runner.h"
#include "database/embedded_backend.h"
#include "platform/report/report_viewer.h"
#include "results/results_hooks.h"
#include "shell/shell_hooks.h"
#include "workspace/workspace_fixture.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

class ResultsTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        shell::hooks() = shell::WindowHooks();
        results::installResultHooks();
        database::EmbeddedBackend::setClock(
            [] { return QDateTime(QDate(2024, 3, 9), QTime(10, 0)); });
        core::AppState &s = core::app();
        auto activity = std::make_shared<components::WardActivityLib::clsResults>();
        activity->setConnection(&fixture.connection());
        s.ResultActivity = core::ComponentSlot(activity);
        s.LabResultViewer
            = core::ComponentSlot(std::make_shared<components::ResultViewerLib::Labresultviewer>());
        pdfPath = fixture.folder() + QStringLiteral("/printed.pdf");
        const QString path = pdfPath;
        core::setDirectPrinterFactory([path] {
            auto printer = std::make_unique<QPrinter>();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return printer;
        });
    }

    void TearDown() override
    {
        WorkspaceTest::TearDown();
        shell::hooks() = shell::WindowHooks();
        components::ResultViewerLib::Labresultviewer::setPresenter({});
    }

    static workspace::frmFinal &w() { return widgets::instance<workspace::frmFinal>(); }

    components::ResultViewerLib::Labresultviewer &viewer()
    {
        return *core::app().LabResultViewer.get<components::ResultViewerLib::Labresultviewer>();
    }

    static QString rtf(const QString &text)
    {
        return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b %1}\\par}").arg(text);
    }

    // A radiology result of an admission.
    void radiology(const QString &section, const QString &request, const QString &exam,
                   const QVariantMap &more = {}, const QString &idNum = QStringLiteral("A001"))
    {
        QVariantMap row {{"IDNum", idNum},
                         {"SectionID", section},
                         {"RequestNum", request},
                         {"Examination", exam},
                         {"TransDate", QDateTime(QDate(2024, 3, 2), QTime(9, 30))},
                         {"ResultDate", QDateTime(QDate(2024, 3, 3), QTime(14, 0))},
                         {"DrLastName", "AQUINO"},
                         {"DrFirstName", "RAFAEL"},
                         {"DrMiddleName", "SY"},
                         {"Interpretation", rtf("NORMAL STUDY")}};
        row.insert(more);
        fixture.insert(QStringLiteral("RADIOLOGY..tbRadResult"), row);
    }

    // A laboratory result of A001.
    void lab(const QString &request, const QString &code, const QString &exam,
             const QString &section, const QDateTime &when, const QString &result,
             const QString &normal = QStringLiteral("1-10"))
    {
        fixture.insert(QStringLiteral("LABORATORY..tbLabResult"),
                       {{"RequestNum", request},
                        {"IDNum", "A001"},
                        {"LabExamID", code},
                        {"LabExam", exam},
                        {"SectionName", section},
                        {"ChargeSlip", "CS-" + request},
                        {"ResultDate", when},
                        {"NormalValue", normal},
                        {"Result", result}});
    }

    QVariant value(const QString &sql, const data::Params &params = {})
    {
        data::Recordset rs = fixture.connection().open(sql, params);
        return rs.eof() ? QVariant(QStringLiteral("<no row>")) : rs.field(0);
    }

    // The text of the PDF the direct printer wrote, blanks collapsed.
    QString printedText() const
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput())
            .replace(QRegularExpression(QStringLiteral("[ \t]+")), QStringLiteral(" "));
    }

    // A result print names its patient: name, hospital number, room, age and sex (of A001).
    static void expectIdentity(const QString &printed,
                               const QString &name = QStringLiteral("DELA CRUZ, MARIA SANTOS"))
    {
        for (const QString &part :
             {QStringLiteral("Patient: ") + name, QStringLiteral("Hosp. No.: H001"),
              QStringLiteral("Room: DR-101"), QStringLiteral("Age/Sex: 33 / F")})
            EXPECT_TRUE(printed.contains(part)) << part.toStdString() << "\n"
                                                << printed.toStdString();
    }

    QString pdfPath;
};
