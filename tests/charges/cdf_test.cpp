// The CDF balance: how each billing line counts, the five figures and the result, and the dialog
// that shows them for the admission they belong to.
#include "charges/cdf.h"
#include "charges/frmCdfViewing.h"
#include "support/test_bases.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using charges::CdfLine;

// Checks how a billing line is sorted by its revenue code, item code, DRCR and LGRP, without a
// database. Listed revenue codes decide first, and DRCR and LGRP matter for the codes that are not
// listed.
TEST(CdfLines, ClassifiedByNormalisedCodes)
{
    struct Case
    {
        const char *revenue, *item, *drcr, *lgrp;
        CdfLine line;
    };
    // Under SS, item SS2 is a credit, while SS5 or an empty item is not counted, even with DRCR P.
    // Item SS2 is a credit under the unlisted ZZ as well. Any other ZZ item is a credit only when
    // DRCR is C and LGRP is D together; P with D, or C alone, leaves it a charge. Blanks and lower
    // case make no difference.
    const Case cases[] = {
        {.revenue = "CP", .item = "", .drcr = "", .lgrp = "", .line = CdfLine::CdfPayment},
        {.revenue = "  cp ", .item = "", .drcr = "", .lgrp = "", .line = CdfLine::CdfPayment},
        {.revenue = "RM", .item = "", .drcr = "", .lgrp = "D", .line = CdfLine::Charge},
        {.revenue = "md", .item = "", .drcr = "", .lgrp = "", .line = CdfLine::Charge},
        {.revenue = "SS", .item = "ss2", .drcr = "", .lgrp = "", .line = CdfLine::Credit},
        {.revenue = "SS", .item = "SS5", .drcr = "", .lgrp = "", .line = CdfLine::NotCounted},
        {.revenue = "SS", .item = "", .drcr = "P", .lgrp = "", .line = CdfLine::NotCounted},
        {.revenue = "PY", .item = "", .drcr = "P", .lgrp = "", .line = CdfLine::Credit},
        {.revenue = "QF", .item = "", .drcr = "", .lgrp = "", .line = CdfLine::Credit},
        {.revenue = "ZZ", .item = "SS2", .drcr = "P", .lgrp = "", .line = CdfLine::Credit},
        {.revenue = "ZZ", .item = "X", .drcr = " p", .lgrp = "D", .line = CdfLine::Charge},
        {.revenue = "ZZ", .item = "X", .drcr = "C", .lgrp = " d ", .line = CdfLine::Credit},
        {.revenue = "ZZ", .item = "X", .drcr = "C", .lgrp = "", .line = CdfLine::Charge},
        {.revenue = "", .item = "", .drcr = "", .lgrp = "", .line = CdfLine::Charge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.revenue) + " " + c.item);
        EXPECT_EQ(charges::ClassifyCdfLine(QString::fromLatin1(c.revenue),
                                           QString::fromLatin1(c.item), QString::fromLatin1(c.drcr),
                                           QString::fromLatin1(c.lgrp)),
                  c.line);
    }
    // Outer blanks go and letters are raised, but the blank inside the code stays.
    EXPECT_EQ(charges::NormalizeCode(QStringLiteral("  ab c ")), u"AB C");
}

// Gives the database tests short ways to write billing lines and CDF rows. Lines belong to an
// admission through IDNum, whereas CDF rows belong to a patient through HospNum, here always H1,
// so the admissions used in a test share them.
class Cdf : public testsupport::WindowTest
{
protected:
    // The amount is a QVariant so that a test can store a Null as well as a number.
    void line(const char *table, const char *idNum, const char *revenue, QVariant amount,
              const char *item = "")
    {
        fixture.insert(
            QStringLiteral("BILLING..") + QLatin1String(table),
            {{"IDNum", idNum}, {"RevenueID", revenue}, {"ItemID", item}, {"Amount", amount}});
    }
    void cdf(QVariant amount, double utilised = 0)
    {
        fixture.insert(QStringLiteral("BILLING..tbParsCDFTransaction"),
                       {{"HospNum", "H1"}, {"Amount", amount}, {"UtilizedAmount", utilised}});
    }
    // Fixes the order in which the expected lists are written: bill, total CDF, paid CDF, balance,
    // net bill.
    static QList<double> figures(const charges::CdfFigures &f)
    {
        return {f.HospBill, f.TotalCDF, f.PaidCDF, f.CDFBalance, f.NetHospBill};
    }
};

TEST_F(Cdf, FiguresOfAnAdmission)
{
    // The ZD line below carries no DRCR or LGRP of its own; they come from this row, so it has to
    // exist before the figures are read.
    fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                   {{"RevenueID", "ZD"}, {"DRCR", "C"}, {"LGRP", "D"}});
    line("tbBillDailyBill", "A1", "RM", 10000);
    line("tbBillDailyBill", "A1", "ZD", -1500); // an unlisted code of group D: a credit
    line("tbBillDailyBill", "A1", "PH", QVariant()); // Null counts 0
    line("tbBillDailyBill", "A1", "CP", 2000);
    // This line and the next must stay out of the sums: one belongs to another admission, the
    // other sits in the outpatient table, which is not read for A1.
    line("tbBillDailyBill", "A2", "RM", 777);
    line("tbBillOPDailyOut", "A1", "RM", 999);
    cdf(3000, 500);
    cdf(2000);
    const charges::CdfFigures f
        = charges::ReadCdfFigures(QStringLiteral("A1"), QStringLiteral("H1"));
    // Charges 10,000; credits 500 (-1,500 and the CDF payment 2,000); utilised 2,000 + 500.
    EXPECT_EQ(figures(f), (QList<double> {9500, 5000, 2500, 2500, 2000}));
    EXPECT_TRUE(charges::ComputeCDF(QStringLiteral("A1"), QStringLiteral("H1")));
}

TEST_F(Cdf, TableOfResults)
{
    struct Case
    {
        const char *name, *idNum;
        QList<std::pair<const char *, double>> lines; // visit lines go to the outpatient bill
        QList<double> cdfRows;
        double utilised;
        QList<double> figures;
        bool result;
    };
    // The summed credits lower the bill by their size whatever their sign: 10,000 with a credit of
    // -1,500 gives 8,500, and a payment of -2,000 alone gives -2,000. A utilised amount follows
    // the sign of the payments, so -2,000 with 500 utilised counts as -2,500 paid, and the balance
    // is 1,000 + 2,500 = 3,500. In these cases the result is true where there are CDF rows and the
    // balance is not 0.
    const Case cases[] = {
        {"no lines, one CDF row", "A1", {}, {5000}, 0, {0, 5000, 0, 5000, -5000}, true},
        {"no CDF rows", "A1", {{"RM", 100}, {"CP", 40}}, {}, 0, {60, 0, 40, -40, 20}, false},
        {"balance exactly 0", "A1", {}, {500}, 500, {0, 500, 500, 0, -1000}, false},
        {"negative payments",
         "A1",
         {{"CP", -2000}},
         {1000},
         500,
         {-2000, 1000, -2500, 3500, -500},
         true},
        {"credits below 0",
         "A1",
         {{"RM", 10000}, {"PY", -1500}},
         {},
         0,
         {8500, 0, 0, 0, 8500},
         false},
        {"visit: consolidated", "V1B", {{"RM", 700}}, {100}, 0, {700, 100, 0, 100, 600}, true},
        {"lower b is a visit too", "V1b", {{"RM", 700}}, {100}, 0, {700, 100, 0, 100, 600}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Most cases reuse A1, and all of them H1, so rows left by one case would be added into
        // the next.
        fixture.connection().execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill"));
        fixture.connection().execute(QStringLiteral("DELETE FROM BILLING..tbBillOPDailyOut"));
        fixture.connection().execute(QStringLiteral("DELETE FROM BILLING..tbParsCDFTransaction"));
        // Mirrors the rule under test: an ID ending in B, in either case, is a visit, and its
        // lines are read from the outpatient bill.
        const bool visit = QByteArray(c.idNum).toUpper().endsWith('B');
        for (const auto &[revenue, amount] : c.lines)
            line(visit ? "tbBillOPDailyOut" : "tbBillDailyBill", c.idNum, revenue, amount);
        for (int i = 0; i < c.cdfRows.size(); ++i)
            cdf(c.cdfRows[i], i == 0 ? c.utilised : 0);
        const charges::CdfFigures f
            = charges::ReadCdfFigures(QString::fromLatin1(c.idNum), QStringLiteral("H1"));
        EXPECT_EQ(figures(f), c.figures);
        EXPECT_EQ(charges::ComputeCDF(QString::fromLatin1(c.idNum), QStringLiteral("H1")),
                  c.result);
    }
}

// Shows the dialog for two admissions in turn and checks the formatted texts and both ways of
// closing it, Escape and the button.
TEST_F(Cdf, TheDialogShowsTheFiguresOfItsAdmission)
{
    line("tbBillDailyBill", "A1", "RM", 1234.5);
    cdf(-250);
    // The balance here is -250, so the result is true for a negative balance too when a CDF row
    // exists.
    EXPECT_TRUE(charges::ComputeCDF(QStringLiteral("A1"), QStringLiteral("H1")));
    modal.then([](QDialog *dialog) {
        auto *d = qobject_cast<charges::frmCdfViewing *>(dialog);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), u"CDF");
        EXPECT_EQ(d->txtHospBill->text(), u"1,234.50");
        // Negative figures appear in brackets without a minus sign. Taking off a negative CDF
        // raises the net bill: 1,234.50 + 250.00 = 1,484.50.
        EXPECT_EQ(d->txtTotalCDF->text(), u"(250.00)");
        EXPECT_EQ(d->txtPaidCDF->text(), u"0.00");
        EXPECT_EQ(d->txtCDFBalance->text(), u"(250.00)");
        EXPECT_EQ(d->txtNetHospBill->text(), u"1,484.50");
        EXPECT_TRUE(d->txtHospBill->isReadOnly());
        // The handler has to close the dialog itself, as nothing else in the test does.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    charges::frmCdfViewing::showFor(QStringLiteral("A1"), QStringLiteral("H1"));
    EXPECT_EQ(modal.pending(), 0);

    // Another admission's figures are computed afresh before they are shown.
    line("tbBillDailyBill", "A2", "RM", 50);
    modal.then([](QDialog *dialog) {
        auto *d = qobject_cast<charges::frmCdfViewing *>(dialog);
        EXPECT_EQ(d->txtHospBill->text(), u"50.00");
        d->cmdClose->click();
    });
    charges::frmCdfViewing::showFor(QStringLiteral("A2"), QStringLiteral("H1"));
    // The shared dialog instance must now hold the second admission and not the one it was first
    // shown for.
    EXPECT_EQ(widgets::instance<charges::frmCdfViewing>().admission(), u"A2");
}

} // namespace
