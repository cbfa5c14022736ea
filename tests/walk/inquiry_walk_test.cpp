// After a patient is picked in Receivable Update, no entry of the Inquiry menu serves the
// patient last clicked in the patient list: each one is disabled, or what it opens (a box, a
// dialog, a report viewer) names no one but the patient in front. The reprint of laboratory
// request forms listed the list's patient's requests under the receivable's patient.
#include "core/frmReportViewer.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/system/program_files.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "support/build_paths.h"
#include "support/test_bases.h"
#include "window_catalogue.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>

namespace {

// The texts a dialog shows: its title, its labels and its boxes.
QStringList shownTexts(QWidget *dialog)
{
    QStringList texts {dialog->windowTitle()};
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    for (const QLineEdit *box : dialog->findChildren<QLineEdit *>())
        texts << box->text();
    return texts;
}

TEST_F(WalkTest, InquiryEntriesNeverServeTheListsPatientAfterAReceivablePick)
{
    sys::setProgramFolder(testsupport::sourceDir()); // the report templates
    const core::PatientInfo listPatient = core::app().CurrentPatient;
    ASSERT_FALSE(listPatient.IDNum.isEmpty());
    const QString listSurname = listPatient.PatientName.section(QLatin1Char(','), 0, 0);

    window->mnuRUpdate_Click();
    auto &receivable = widgets::instance<receivables::frmRecievable>();
    ASSERT_TRUE(receivable.isVisible());
    widgets::ModalScript pickDialog;
    pickDialog.then([](QDialog *) {
        auto &search = widgets::instance<receivables::frmSearchRecievable>();
        search.txtSearch[0]->setText(QStringLiteral("SANTOS"));
        search.SearchReceivablePatients();
        search.MSHFlexList->setRow(1);
        search.pick();
    });
    receivable.Command1_Click(int(receivables::ReceivableCommand::SearchPatient));
    const QString picked = core::app().ReceivableIDNum;
    ASSERT_FALSE(picked.isEmpty());
    ASSERT_NE(picked, listPatient.IDNum);

    QMenu *inquiry = window->menu(QStringLiteral("mnuInquiry"));
    ASSERT_NE(inquiry, nullptr);
    int walked = 0;
    for (QAction *entry : inquiry->actions()) {
        if (entry->isSeparator())
            continue;
        SCOPED_TRACE(entry->objectName().toStdString());
        ++walked;
        entry->setVisible(true); // the site's entries too
        window->refreshEntries();
        if (!entry->isEnabled())
            continue;
        // An entry still enabled runs: what it shows must not be the list's patient.
        QStringList shown;
        widgets::MsgBoxScript anyBox;
        widgets::ModalScript anyDialog;
        for (int i = 0; i < 10; ++i) {
            anyBox.answer(widgets::vbOK);
            anyDialog.then([&shown](QDialog *dialog) {
                shown << shownTexts(dialog);
                dialog->reject();
            });
        }
        const QSet<core::frmReportViewer *> before(
            testsupport::reportViewers(*window->mdiArea).cbegin(),
            testsupport::reportViewers(*window->mdiArea).cend());
        entry->trigger();
        shown << anyBox.texts();
        for (core::frmReportViewer *viewer : testsupport::reportViewers(*window->mdiArea)) {
            if (before.contains(viewer))
                continue;
            const report::Report &report = *viewer->CRViewer1->report();
            for (const QString &name : report.parameterNames())
                shown << report.parameterValue(name).toString();
            viewer->unload();
        }
        for (const QString &text : shown)
            EXPECT_FALSE(text.contains(listPatient.IDNum) || text.contains(listSurname))
                << "\"" << text.toStdString() << "\" serves the list's patient";
    }
    EXPECT_GE(walked, 13) << "every entry of the menu is walked";
    receivable.unload();
}

} // namespace
