#pragma once

// The CDF balance of an admission: the hospital bill from the billing lines, the total CDF of the
// hospital number, the CDF utilised, the balance and the net bill after CDF. ComputeCDF hands the
// five figures to frmCdfViewing and answers whether the patient has a CDF balance.

#include <QString>

namespace charges {

// Upper-cased, then without the blanks around it.
QString NormalizeCode(const QString &text);

// How one billing line counts in the hospital bill.
enum class CdfLine { Charge, Credit, CdfPayment, NotCounted };
// By the line's codes (normalised here): the revenue code first, then the item, DR/CR and group.
CdfLine ClassifyCdfLine(const QString &revenueId, const QString &itemId, const QString &drCr,
                        const QString &lgrp);

struct CdfFigures
{
    double HospBill = 0;
    double TotalCDF = 0;
    double PaidCDF = 0; // the CDF utilised
    double CDFBalance = 0;
    double NetHospBill = 0;
    bool hasCDF = false; // the hospital number has CDF rows
};

// Reads the figures of the admission (a number ending in "B" is a visit) and hospital number.
// A Null amount and a missing utilised row count 0. A failing read is thrown (data::DbError).
CdfFigures ReadCdfFigures(const QString &idNum, const QString &hospNum);

// Reads the figures, hands them to frmCdfViewing for `idNum`, and answers true when the patient
// has CDF rows and a balance other than 0.
bool ComputeCDF(const QString &idNum, const QString &hospNum);

} // namespace charges
