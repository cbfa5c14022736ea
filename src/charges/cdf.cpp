/*
 * Splits an admission's billing lines into charges, credits and CDF payments and turns them into
 * five figures. ReadCdfFigures sums the lines as ClassifyCdfLine sorts them, then adds what is
 * held under the hospital number: the CDF total and the amount utilised. ComputeCDF passes the
 * result to the viewing dialog and reduces it to a yes or no. Codes are normalised before they are
 * compared, so case and outer blanks in the billing data do not matter.
 */
#include "charges/cdf.h"

#include "charges/frmCdfViewing.h"
#include "core/app_state.h"
#include "platform/data/connection.h"

#include <QSet>

namespace charges {

namespace {

const QSet<QString> &chargeCodes()
{
    static const QSet<QString> codes {"X1", "RA", "X2", "PH", "PC", "X3", "CS", "CC", "NS", "X4",
                                      "OR", "OS", "RM", "X5", "X6", "X7", "DI", "KS", "X8", "XR",
                                      "US", "CT", "X9", "NU", "Y1", "LB", "Y2", "PT", "Y3", "NE",
                                      "Y4", "EL", "HS", "Y5", "PA", "Y6", "PN", "MD"};
    return codes;
}

const QSet<QString> &creditCodes()
{
    static const QSet<QString> codes {"Z1", "Z2", "Z3", "Z4", "Z5", "PY",
                                      "Z6", "CD", "Z7", "PP", "Z8", "QF"};
    return codes;
}

// Expects an already normalised item; " ss1" would not match.
bool isSeniorItem(const QString &item)
{
    return item == u"SS1" || item == u"SS2" || item == u"SS3" || item == u"SS4";
}

double amountOf(const data::Recordset &rs, const QString &field)
{
    return rs.isNull(field) ? 0 : rs.field(field).toDouble();
}

} // namespace

QString NormalizeCode(const QString &text)
{
    return text.toUpper().trimmed();
}

// The order of the tests decides. "LB" with item "SS1" is a Charge, because the charge codes are
// tested before the senior items, while "SS" counts only with a senior item. For a code in no
// list, DR/CR "P" wins over group "D", and a line nothing recognises is a Charge.
CdfLine ClassifyCdfLine(const QString &revenueId, const QString &itemId, const QString &drCr,
                        const QString &lgrp)
{
    const QString revenue = NormalizeCode(revenueId);
    const bool senior = isSeniorItem(NormalizeCode(itemId));
    if (revenue == u"CP")
        return CdfLine::CdfPayment;
    if (chargeCodes().contains(revenue))
        return CdfLine::Charge;
    if (revenue == u"SS")
        return senior ? CdfLine::Credit : CdfLine::NotCounted;
    if (creditCodes().contains(revenue) || senior)
        return CdfLine::Credit;
    if (NormalizeCode(drCr) == u"P")
        return CdfLine::Charge;
    if (NormalizeCode(lgrp) == u"D")
        return CdfLine::Credit;
    return CdfLine::Charge;
}

CdfFigures ReadCdfFigures(const QString &idNum, const QString &hospNum)
{
    data::Connection &db = core::db();
    const bool visit = idNum.endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
    // The two procedures take the same pair of arguments, but a visit number goes in the second
    // place and an admission number in the first.
    data::Recordset lines = visit
        ? db.call(QStringLiteral(
                      "billing..sp_billing_search_for_patient_transactions_Torvex_Consolidated"),
                  {QString(), idNum})
        : db.call(QStringLiteral("billing..sp_billing_search_for_patient_transactions_Torvex"),
                  {idNum, QString()});
    double charges = 0;
    double credits = 0;
    double payments = 0;
    for (; !lines.eof(); lines.moveNext()) {
        const double amount = amountOf(lines, QStringLiteral("Amount"));
        const CdfLine kind = ClassifyCdfLine(
            lines.text(QStringLiteral("RevenueID")), lines.text(QStringLiteral("ItemID")),
            lines.text(QStringLiteral("DrCr")), lines.text(QStringLiteral("LGRP")));
        if (kind == CdfLine::Charge)
            charges += amount;
        else if (kind == CdfLine::Credit || kind == CdfLine::CdfPayment)
            credits += amount;
        // A CDF payment counts twice on purpose: above as a credit on the bill, here as the start
        // of the utilised amount.
        if (kind == CdfLine::CdfPayment)
            payments += amount;
    }
    CdfFigures f;
    // Takes the size of the credits off whichever sign they carry: charges 1000 with credits 300
    // or -300 both give 700.
    f.HospBill = credits >= 0 ? charges - credits : charges + credits;

    const data::Recordset cdf
        = db.open(QStringLiteral("SELECT SUM(Amount) AS Amount, COUNT(*) AS Lines FROM "
                                 "Billing..tbParsCDFTransaction WHERE HospNum = ?"),
                  {hospNum});
    // SUM over no rows still returns one row, with a Null amount, so the count is what tells "no
    // CDF" from CDF rows that add up to 0.
    f.hasCDF = !cdf.eof() && cdf.field(QStringLiteral("Lines")).toLongLong() > 0;
    f.TotalCDF = f.hasCDF ? amountOf(cdf, QStringLiteral("Amount")) : 0;

    double utilised = payments;
    const data::Recordset used
        = db.call(QStringLiteral("Billing..sp_Pars_Get_UtilizedCDF"), {hospNum});
    const double u = used.eof() ? 0 : amountOf(used, QStringLiteral("Amount"));
    // Moves the utilised amount away from zero on its own side: 100 and 50 give 150, -100 and 50
    // give -150.
    if (u > 0)
        utilised = utilised >= 0 ? utilised + u : utilised - u;
    f.PaidCDF = utilised;
    f.CDFBalance = f.TotalCDF - f.PaidCDF;
    f.NetHospBill = f.HospBill - f.TotalCDF - f.PaidCDF;
    return f;
}

// The dialog is filled whatever the answer, but not shown here. A balance below 0 also answers
// true.
bool ComputeCDF(const QString &idNum, const QString &hospNum)
{
    const CdfFigures figures = ReadCdfFigures(idNum, hospNum);
    frmCdfViewing &dialog = widgets::instance<frmCdfViewing>();
    dialog.HospBill = figures.HospBill;
    dialog.TotalCDF = figures.TotalCDF;
    dialog.PaidCDF = figures.PaidCDF;
    dialog.CDFBalance = figures.CDFBalance;
    dialog.NetHospBill = figures.NetHospBill;
    dialog.setAdmission(idNum, hospNum);
    return figures.hasCDF && figures.CDFBalance != 0;
}

} // namespace charges
