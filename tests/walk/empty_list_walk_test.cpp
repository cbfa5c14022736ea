// Every window that lists what was charged, assessed or issued to a patient, opened for a
// patient with lines and then for one without, shows none of the first patient's lines: no row
// of them greyed under the empty text, no record of them behind a row, and no totals of them.
#include "assessment/frmAssessmentClinical.h"
#include "assessment/frmCashAssessment.h"
#include "charges/frmCharge.h"
#include "database/fixture.h"
#include "platform/widgets/flex_grid.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "returns/frmListPosted.h"
#include "window_catalogue.h"
#include "workspace/frmFinal.h"
#include "workspace/workspace_hooks.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// What marks the first patient's lines: a slip, an assessment and a stock-card reference
// number no other line of the demo carries.
const QString markSlip = QStringLiteral("C9901D");
const QString markAssessment = QStringLiteral("DR9901");
const QString markIssue = QStringLiteral("C9902D");

// The visit of VILLAREAL, a demo patient with no line in any of the lists.
workspace::AdmissionHeader withoutLines()
{
    workspace::AdmissionHeader header;
    header.idNum = QStringLiteral("2400201B");
    header.hospNum = QStringLiteral("100206");
    header.patientName = QStringLiteral("VILLAREAL, IRENE TAN");
    header.room = QStringLiteral("ER/OPD");
    return header;
}

// The cells of the list's data rows and the records behind them, as one text per row.
QStringList listed(const widgets::FlexGrid &grid)
{
    QStringList rows;
    for (int r = grid.fixedRows(); r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.cols(); ++c)
            cells << grid.textMatrix(r, c);
        const data::Recordset record = grid.record(r);
        for (const QString &name : record.eof() ? QStringList() : record.fieldNames())
            cells << record.text(name);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

bool anyMentions(const QStringList &rows, const QString &mark)
{
    for (const QString &row : rows)
        if (row.contains(mark))
            return true;
    return false;
}

} // namespace

class EmptyListWalk : public WalkTest
{
protected:
    void SetUp() override
    {
        WalkTest::SetUp();
        if (HasFatalFailure())
            return;
        mother = widgets::instance<workspace::frmFinal>().header();
        ASSERT_FALSE(mother.idNum.isEmpty());
        addLinesOfTheMother();
    }

    // A posted charge, a cash assessment and an issued medicine of the workspace's mother, and
    // a charge of the discharged SANTOS (2400091) for the Receivable Update.
    void addLinesOfTheMother()
    {
        data::Connection &c = *connection;
        const QDateTime when = QDateTime::currentDateTime().addSecs(-3600);
        for (const QString &idNum : {mother.idNum, QStringLiteral("2400091")})
            database::insertRow(c, QStringLiteral("BILLING..tbBillDailyBill"),
                                {{"IDNum", idNum},
                                 {"RefNum", markSlip},
                                 {"RevenueID", "DR"},
                                 {"ItemID", "DRP02"},
                                 {"Description", "NURSERY CARE"},
                                 {"Quantity", 4},
                                 {"Amount", 400},
                                 {"StationID", core::app().StationCode},
                                 {"TransDate", when},
                                 {"UserID", "N1001"}});
        database::insertRow(c, QStringLiteral("STATION..tbDRAssessment"),
                            {{"IDNum", mother.idNum},
                             {"HospNum", mother.hospNum},
                             {"PatientName", mother.patientName},
                             {"AssessNum", markAssessment},
                             {"RevenueID", "DR"},
                             {"ItemID", "DRP02"},
                             {"Description", "NURSERY CARE"},
                             {"Quantity", 1},
                             {"Amount", 100},
                             {"AssessDate", when},
                             {"UserID", "N1001"}});
        database::insertRow(c, QStringLiteral("INVENTORY..tbInvStockCard"),
                            {{"IDNum", mother.idNum},
                             {"HospNum", mother.hospNum},
                             {"RefNum", markIssue},
                             {"ItemID", "20001"},
                             {"LocationID", "PHA"},
                             {"Quantity", 2},
                             {"Amount", 330},
                             {"TransDate", when},
                             {"UserID", "N1001"}});
    }

    workspace::ChargeWindowSetup setupFor(const workspace::AdmissionHeader &header,
                                          const char *caption)
    {
        workspace::ChargeWindowSetup setup;
        setup.deptCode = core::app().StationCode;
        setup.caption = QString::fromLatin1(caption);
        setup.header = header;
        return setup;
    }

    // The Receivable Update's search: the admission typed, Enter, and the row picked.
    void pickReceivable(receivables::frmRecievable &w, const QString &idNum)
    {
        widgets::ModalScript modal;
        modal.then([idNum](QDialog *) {
            auto &search = widgets::instance<receivables::frmSearchRecievable>();
            search.optPatientType[0]->click();
            search.txtSearch[2]->setFocus();
            search.txtSearch[2]->setText(idNum);
            QTest::keyClick(search.txtSearch[2], Qt::Key_Return);
            search.pick();
        });
        w.Command1[3]->click();
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(w.txtId->text().trimmed(), idNum);
    }

    // The list of posted medicines for `idNum`, opened as the return window opens it; `check`
    // runs while it shows.
    void withPostedList(const QString &idNum,
                        const std::function<void(returns::frmListPosted &)> &check)
    {
        auto &list = widgets::instance<returns::frmListPosted>();
        widgets::ModalScript modal;
        bool shown = false;
        modal.then([&](QDialog *) {
            shown = true;
            check(list);
            list.unload();
        });
        list.isCSRMode = false;
        list.IDNum = idNum;
        list.showModal();
        EXPECT_TRUE(shown);
    }

    workspace::AdmissionHeader mother;
};

TEST_F(EmptyListWalk, AListOpenedForAPatientWithoutLinesShowsNoneOfThePatientBefore)
{
    widgets::MsgBoxScript anyBox;
    for (int i = 0; i < 20; ++i)
        anyBox.answer(widgets::vbOK);
    using Check = std::function<void(widgets::FlexGrid & list, QLineEdit & emptyText)>;
    struct Window
    {
        const char *name;
        QString mark;
        // Opens the window for the patient with lines (true) or without and runs the check on
        // its list and the text shown over an empty one while it shows.
        std::function<void(bool withLines, const Check &check)> open;
    };
    const Window windows[] = {
        {"Post Charges", markSlip,
         [this](bool withLines, const Check &check) {
             charges::showCharge(setupFor(withLines ? mother : withoutLines(), "POST CHARGES"));
             auto &w = widgets::instance<charges::frmCharge>();
             check(*w.mshflexList, *w.txtMessage);
         }},
        {"Receivable Update", markSlip,
         [this](bool withLines, const Check &check) {
             receivables::showReceivable();
             auto &w = widgets::instance<receivables::frmRecievable>();
             pickReceivable(w, withLines ? QStringLiteral("2400091") : QStringLiteral("2400092"));
             check(*w.mshflexList, *w.txtMessage);
         }},
        {"Cash Assessment", markAssessment,
         [this](bool withLines, const Check &check) {
             assessment::showCashAssessment(
                 setupFor(withLines ? mother : withoutLines(), "Cash Assessment Entry"));
             auto &w = widgets::instance<assessment::frmCashAssessment>();
             check(*w.mshflexList, *w.txtMessage);
         }},
        {"Clinical Assessment", markAssessment,
         [this](bool withLines, const Check &check) {
             widgets::ModalScript modal;
             bool shown = false;
             modal.then([&](QDialog *dialog) {
                 auto &w = widgets::instance<assessment::frmAssessmentClinical>();
                 shown = dialog == &w;
                 check(*w.mshflexList, *w.txtMessage);
                 w.unload();
             });
             assessment::showAssessmentClinical(setupFor(withLines ? mother : withoutLines(), ""));
             EXPECT_TRUE(shown);
         }},
    };
    for (const Window &window : windows) {
        SCOPED_TRACE(window.name);
        window.open(true, [&window](widgets::FlexGrid &before, QLineEdit &) {
            EXPECT_TRUE(anyMentions(listed(before), window.mark))
                << "the first patient's line is listed: "
                << listed(before).join(u'\n').toStdString();
            // Its line clicked, as a nurse picks one to reprint or revoke.
            before.setRow(before.fixedRows());
            emit before.click();
        });
        window.open(false, [&window](widgets::FlexGrid &grid, QLineEdit &emptyText) {
            EXPECT_FALSE(anyMentions(listed(grid), window.mark))
                << listed(grid).join(u'\n').toStdString();
            for (const QString &row : listed(grid))
                EXPECT_TRUE(QString(row).remove(QLatin1Char('|')).trimmed().isEmpty())
                    << "a row under the empty text: " << row.toStdString();
            EXPECT_FALSE(grid.isEnabled());
            EXPECT_TRUE(emptyText.isVisibleTo(emptyText.window()));
            // Nothing of the first patient is left to reprint or revoke.
            for (QPushButton *option : grid.window()->findChildren<QPushButton *>()) {
                if (option->objectName().startsWith(QLatin1String("cmdOption_"))) {
                    EXPECT_FALSE(option->isEnabled()) << option->objectName().toStdString();
                }
            }
        });
    }

    SCOPED_TRACE("List of Posted Medicines");
    withPostedList(mother.idNum, [](returns::frmListPosted &list) {
        EXPECT_TRUE(anyMentions(listed(*list.flexMSHList), markIssue))
            << listed(*list.flexMSHList).join(u'\n').toStdString();
        EXPECT_FALSE(list.lblTotal->text().isEmpty());
    });
    withPostedList(withoutLines().idNum, [](returns::frmListPosted &list) {
        EXPECT_FALSE(anyMentions(listed(*list.flexMSHList), markIssue));
        for (QLabel *total :
             {list.lblTotalPosted, list.lblTotalReturn, list.lblAdjusted, list.lblTotal})
            EXPECT_EQ(total->text(), QString());
    });
    // Closed before the station signs out, as the program closes them.
    widgets::instance<charges::frmCharge>().unload();
    widgets::instance<receivables::frmRecievable>().unload();
    widgets::instance<assessment::frmCashAssessment>().unload();
}
