// The assessment slips over their pages: a short slip (three lines, each of its own department)
// prints on one page with its total and signatures; a long one breaks with the column headings
// on every page and its last lines kept with the total and the signatures.
#include "platform/report/report.h"
#include "platform/report/report_document.h"
#include "platform/system/program_files.h"
#include "support/build_paths.h"
#include "support/test_bases.h"

namespace {

class SlipPages : public testsupport::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sys::setProgramFolder(testsupport::sourceDir());
    }

    void TearDown() override
    {
        sys::setProgramFolder(QString());
        DatabaseTest::TearDown();
    }

    // `count` lines of assessment DR9, spread over `departments` departments in turn.
    void lines(int count, int departments)
    {
        static const char *const names[] = {"LB", "XR", "US", "PH"};
        for (int i = 0; i < count; ++i)
            fixture.insert(QStringLiteral("STATION..tbDRAssessPrint"),
                           {{"AssessNum", "DR9"},
                            {"RevenueID", names[i % departments]},
                            {"ItemID", QStringLiteral("IT%1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                            {"Description", QStringLiteral("EXAM %1").arg(i + 1)},
                            {"Quantity", 1},
                            {"Amount", 100}});
    }

    // The texts of each page of the slip.
    QList<QStringList> pages(const QString &name)
    {
        auto slip = report::Report::open(sys::reportsFolder(), name, &fixture.connection());
        slip->setReportTexts(QStringLiteral("TEST HOSPITAL"), QStringLiteral("1 Test Street"));
        QVariantList values(17, QStringLiteral("X"));
        values[0] = QStringLiteral("DR9");
        slip->setParameterValues(values);
        const auto document = slip->render();
        QList<QStringList> texts;
        for (int i = 0; i < document->pageCount(); ++i)
            texts << document->pageTexts(i);
        return texts;
    }
};

bool holdsStartingWith(const QStringList &texts, const QString &start)
{
    return std::any_of(texts.cbegin(), texts.cend(),
                       [&start](const QString &text) { return text.startsWith(start); });
}

TEST_F(SlipPages, AShortSlipFitsOnePageAndALongOneKeepsItsLastLinesWithTheTotal)
{
    struct Case
    {
        int lines, departments;
        bool onePage;
        const char *total;
    };
    // Nine lines of three departments, and thirty of four, would leave the total and the
    // signatures alone on their page without the last lines kept with them.
    const Case cases[]
        = {{3, 3, true, "300.00"}, {9, 3, false, "900.00"}, {30, 4, false, "3,000.00"}};
    for (const char *name : {"Assessment_Slip.RPT", "Assessment_Slip_BlankForm.RPT"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(c.lines) + " lines");
            fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbDRAssessPrint"));
            lines(c.lines, c.departments);
            const QList<QStringList> printed = pages(QString::fromLatin1(name));
            ASSERT_FALSE(printed.isEmpty());
            EXPECT_EQ(printed.size() == 1, c.onePage)
                << printed.size() << " pages: " << printed.last().join(u'|').toStdString();
            const QStringList &last = printed.last();
            EXPECT_TRUE(last.contains(QStringLiteral("TOTAL:")));
            EXPECT_TRUE(last.contains(QLatin1String(c.total)));
            if (QLatin1String(name) == QLatin1String("Assessment_Slip_BlankForm.RPT")) {
                EXPECT_TRUE(holdsStartingWith(last, QStringLiteral("Prepared by:")));
            }
            // Never the total and the signatures alone: the last lines come with them.
            EXPECT_TRUE(holdsStartingWith(last, QStringLiteral("EXAM ")))
                << last.join(u'|').toStdString();
            for (const QStringList &page : printed)
                EXPECT_TRUE(page.contains(QStringLiteral("Description")))
                    << "the column headings on every page";
        }
    }
}

} // namespace
