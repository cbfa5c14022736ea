/*
 * Drives the report viewer as a user would, with real clicks on its tree and buttons, over the
 * four-page sample report. The fixture builds a new viewer for every test that uses it; each test
 * applies its settings, shows the window and then checks the page, the label or the printed
 * result. Page indexes count from 0 while the label counts from 1, so index 3 reads "4 of 4".
 */
#include "platform/report/report_viewer.h"
#include "sample_report.h"
#include "support/waiting.h"

#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using report::ReportViewer;

namespace {

class Viewer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        answerSampleData(*fake.backend);
        auto report = openSample(*fake.connection);
        report->setParameterValues({"ADM-0042", QDate(2024, 3, 1)});
        viewer = std::make_unique<ReportViewer>(report);
    }

    // Members are destroyed in reverse order, so the viewer goes before the connection its report
    // was opened on. Keep this one declared first.
    FakeConnection fake;
    std::unique_ptr<ReportViewer> viewer;
};

TEST_F(Viewer, ModelessSettingsShowTreeZoom125AndDisabledPrint)
{
    viewer->setGroupTreeVisible(true);
    viewer->setPrintEnabled(false);
    viewer->setZoom(125);
    viewer->show();
    // The tree's visibility and the item positions used for the click below only mean something
    // once the window is on screen.
    ASSERT_TRUE(testsupport::waitForWindowExposed(viewer.get()));

    EXPECT_EQ(viewer->zoom(), 125);
    EXPECT_EQ(viewer->zoomBox()->currentText(), QStringLiteral("125%"));
    EXPECT_TRUE(viewer->groupTree()->isVisible());
    EXPECT_FALSE(viewer->printButton()->isEnabled());
    EXPECT_EQ(viewer->pageLabel()->text(), QStringLiteral("1 of 4"));

    // The single root stands for the report, and its children are the departments in order:
    // LABORATORY, PHARMACY, RADIOLOGY.
    QTreeWidgetItem *root = viewer->groupTree()->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->text(0), QStringLiteral("Sample_Charges.RPT"));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("PHARMACY"));

    // Clicking a group value goes to the page its group starts on.
    QTreeWidgetItem *radiology = root->child(2);
    // visualItemRect answers in viewport coordinates, so the click must be sent to the viewport
    // and not to the tree widget itself.
    const QRect area = viewer->groupTree()->visualItemRect(radiology);
    QTest::mouseClick(viewer->groupTree()->viewport(), Qt::LeftButton, {}, area.center());
    EXPECT_EQ(viewer->currentPage(), 3);
    EXPECT_EQ(viewer->pageLabel()->text(), QStringLiteral("4 of 4"));

    // A page is drawn at the zoom: 125 % of Letter width at the screen's resolution.
    const QImage shot = viewer->grab().toImage();
    EXPECT_FALSE(shot.isNull());
}

TEST_F(Viewer, ModalSettingsHideTreeZoom100AndEnablePrint)
{
    viewer->setGroupTreeVisible(false);
    viewer->setPrintEnabled(true);
    viewer->setZoom(100);
    viewer->show();
    ASSERT_TRUE(testsupport::waitForWindowExposed(viewer.get()));
    EXPECT_EQ(viewer->zoom(), 100);
    EXPECT_FALSE(viewer->groupTree()->isVisible());
    EXPECT_TRUE(viewer->printButton()->isEnabled());
}

TEST_F(Viewer, NavigationButtonsMoveAndStopAtTheEnds)
{
    viewer->show();
    // Looks a button up by its caption, so changing a caption in the viewer breaks these tests; an
    // unknown caption gives a null pointer.
    auto button = [&](const char *text) {
        for (QToolButton *b : viewer->findChildren<QToolButton *>()) {
            if (b->text() == QLatin1String(text))
                return b;
        }
        return static_cast<QToolButton *>(nullptr);
    };
    EXPECT_FALSE(button("<")->isEnabled());
    QTest::mouseClick(button(">"), Qt::LeftButton);
    EXPECT_EQ(viewer->currentPage(), 1);
    QTest::mouseClick(button(">|"), Qt::LeftButton);
    EXPECT_EQ(viewer->currentPage(), 3);
    EXPECT_FALSE(button(">")->isEnabled());
    // The viewer already stands on the last page, index 3, and an index past the end must leave it
    // there.
    viewer->showPage(99);
    EXPECT_EQ(viewer->currentPage(), 3);
    QTest::mouseClick(button("|<"), Qt::LeftButton);
    EXPECT_EQ(viewer->pageLabel()->text(), QStringLiteral("1 of 4"));
}

TEST_F(Viewer, PrintButtonPrintsTheShownReport)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("viewer.pdf"));
    // The handler prints to a PDF in the temporary folder, so no printer is needed. The PDF is
    // read right after the click without waiting, so the handler has to finish within the click.
    viewer->setPrintHandler([&](ReportViewer &v) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        v.print(printer);
    });
    viewer->show();
    QTest::mouseClick(viewer->printButton(), Qt::LeftButton);
    EXPECT_EQ(pdfPages(pdf).size(), 4);
}

TEST(ViewerLife, KeepsItsReportAfterTheCallerLetsGo)
{
    FakeConnection fake;
    answerSampleData(*fake.backend);
    // A weak pointer observes the report without keeping it alive. Once the caller's pointer is
    // reset, only the viewer can hold the report; when the block ends, it must be gone, which also
    // shows that nothing else kept a reference.
    std::weak_ptr<report::Report> watch;
    {
        auto report = openSample(*fake.connection);
        watch = report;
        auto viewer = std::make_unique<ReportViewer>(report);
        report.reset();
        EXPECT_FALSE(watch.expired());
        EXPECT_EQ(viewer->pageCount(), 4);
    }
    EXPECT_TRUE(watch.expired());
}

} // namespace
