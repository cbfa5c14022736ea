#pragma once

// The charge entry row: one charge of an entry grid, one cell of text per column. The Post
// Charges grid has all 22 columns; the receivable window's grid has columns 0 to 18 only. Every
// window and dialog that reads or writes such a row names its cells through this enum.

namespace charges {

enum ChargeColumn : int {
    ColNumber = 0, // the row number as text
    ColDept, // department (revenue) code
    ColItem, // inventory or other-revenue item code
    ColDescription,
    ColQty, // numeric
    ColUnitPrice, // numeric
    ColAmount, // quantity x unit price, plus the meal amount on "DR" rows
    ColLocation, // inventory location; non-blank makes a stock row
    ColARCode,
    ColORSection, // items of department "DR"
    ColPriceBefore, // the unit price found at look-up
    ColOxygenMark, // "1" PSI oxygen, "0" read without PSI, or the approving supervisor
    ColInitialPSI,
    ColLastPSI,
    ColTank,
    ColPackage, // package identifier; empty on other rows
    ColMeal, // doctors' meal amount of a "DR" row
    ColMealRemarks,
    ColDosage, // dosage identifier
    ColStatSurcharge, // Post Charges, cash and clinical assessments: the Stat/holiday surcharge
                      // the amount carries
    ColMarkUpPercent, // Post Charges: the old scheme's mark-up percent (30 for 1.3); kept apart
                      // from the meal, which is added to the amount and logged
    ColUnused21,
};

constexpr int ChargeColumnCount = 22;
constexpr int ReceivableColumnCount = 19;

} // namespace charges
