#pragma once

// The one price of an exam picked for the order grid: STATION..Nurse_GetExamAmount by
// department, room class and exam; the department table's rateF for a patient priced at rate
// "F" (exam pickers); times 1.1 for an international patient while the setup allows it. Every
// order writer (the workspace's lists, the exam pickers, the request entry window) prices here.

#include <QString>
#include <optional>

namespace workspace {

// A price as the order grid shows it: one blank before a value of zero or more, "." as decimal
// point, no thousands separators, no trailing zeros (350 gives " 350").
QString amountText(double amount);
// The plain form: no leading blank, at most 15 significant digits (385.00000000000006 gives
// "385").
QString plainAmountText(double amount);

// The price row of Nurse_GetExamAmount; empty without a row or for a Null amount. A failing read
// is thrown (data::DbError).
std::optional<double> examAmount(const QString &department, const QString &roomClass,
                                 const QString &examCode);

// The department table's rateF of an exam ("CT", "NU", "PT", "PA", "HS"); empty without a row,
// for a Null rate, or for a department that has no such table. A failing read is thrown.
std::optional<double> rateFAmount(const QString &department, const QString &examCode);

// True when the setup switch clsParameters.AllowInternationalRate is on and the admission's
// patient is international; with the switch off the patient is not asked.
bool internationalRateApplies(const QString &admissionNumber);
// An amount text times 1.1 in the plain form; an empty or unreadable text stays as it is.
QString internationalAmountText(const QString &amount);

// True for an amount text that is a number equal to 0 (" 0", "0.00"): the exam would be sent at
// no charge, so every order writer refuses it as it refuses an exam without a price, with
// "Cannot charge examination with Zero(0) amount.". An empty text is not zero.
bool isZeroAmount(const QString &amount);

// The refusal of an exam without a price or priced at 0: "Cannot charge examination with
// Zero(0) amount." (exclamation, "Notification").
void refuseUnpricedExam();

// What priceExam needs to know of the patient.
struct PriceFor
{
    QString admissionNumber; // the workspace header's txtId
    QString roomClass; // CurrentPatient.RoomClassID
    QString rateLetter; // GetRateClass; only "F" changes the price, and only with a rate table
};

// The AMOUNT cell of an exam: "" when there is no price (no row, a Null amount, or an
// international patient without one).
QString priceExam(const QString &department, const QString &examCode, const PriceFor &patient);

} // namespace workspace
