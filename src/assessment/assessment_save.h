#pragma once

// Saving an assessment: every finished line of the entry grid written under one number drawn
// from the station's counter row, with the oxygen readings of oxygen lines, in one transaction;
// and the print buffer of that number refilled for its slip.

#include "charges/charge_slip.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace data {
class Connection;
class Recordset;
} // namespace data

namespace assessment {

// Cash assessments draw "DR" numbers; walk-ins charge-slip numbers "C…D".
enum class AssessmentKind { Cash, WalkIn };

// One line as the grid holds it (texts as typed or computed).
struct AssessmentLine
{
    QString dept;
    QString item;
    QString quantity;
    QString amount;
    // Oxygen readings: written when the line is "OX" and its mark is above 0.
    QString oxygenMark;
    QString initialReading;
    QString lastReading;
    QString tank;
    // Sent only by a save with remarks (AssessmentSave::withRemarks).
    QString remark;
    QString specimen;
    // The stock location of a drug or supply line, empty for any other line.
    QString location;
};

struct AssessmentSave
{
    AssessmentKind kind = AssessmentKind::Cash;
    QString hospNum; // walk-in: "CASH"
    QString idNum; // walk-in: "CASH"
    QString patientName;
    QString dateTime; // "mm/dd/yyyy hh:mm:ss AM/PM"
    QString userId;
    QString doctorCode;
    QString doctorName;
    // The clinical departments' lines carry a remark and a specimen: 14 values, else 12.
    bool withRemarks = false;
    // The windows that refuse a quantity above the stock at entry (AllowZeroOnHand) set it: the
    // save reads each stock line's stock again and refuses what is no longer on hand.
    bool keepOnHand = false;
    QList<AssessmentLine> lines;
};

// The counter a cash assessment of the admission draws from: AssessNum, or under a mask with
// FifteenCSlipFormat the charge counters IChargeSlip/OChargeSlip.
charges::SlipCounter assessmentCounter(const charges::SlipNumberForms &forms, const QString &idNum);

// "DR" + value (formatted with NewCSlipFormat when set), or with FifteenCSlipFormat on as well
// the charges' "DR1"/"DR2" number.
QString AssessmentNumber(qint64 counterValue, const charges::SlipNumberForms &forms,
                         const QString &idNum);

// What a refusal calls an assessment's number.
charges::SlipNumberKind assessmentNumberKind();

// The characters an assessment number may have: the smallest of the columns it is written to
// (the assessment lines, their print buffer and the oxygen readings: 20).
int AssessmentNumberSize();

// Draws the next number for a save of `kind` inside the caller's transaction (or its own).
// Throws charges::SlipCounterMissing without a counter row, charges::SlipCounterUnusable for a
// counter no number can be made of and charges::SlipNumberTooLong for a number past its columns
// (the caller's transaction then rolls back, the counter with it).
QString DrawAssessmentNumber(data::Connection &connection, AssessmentKind kind,
                             const QString &idNum, const charges::SlipNumberForms &forms);

// The same refusals read before a save's questions, nothing drawn.
void RequireNextAssessmentNumber(data::Connection &connection, AssessmentKind kind,
                                 const QString &idNum, const charges::SlipNumberForms &forms);

// Writes the save's lines under one new number, all or nothing; answers the number. A missing
// counter row throws charges::SlipCounterMissing before anything is written; with keepOnHand, a
// stock line above what is on hand now throws components::DrugItemLib::StockNotEnough; any
// failure rolls back the counter with the lines.
QString SaveAssessment(data::Connection &connection, const AssessmentSave &save,
                       const charges::SlipNumberForms &forms);

// Replaces the print buffer's rows of `number` with its lines (STATION..sp_DR_PrintAssessment).
void FillAssessmentPrint(data::Connection &connection, const QString &number);

// What the blank-form slip of an admission's assessment prints besides its lines.
struct AdmissionSlip
{
    QString number;
    QString patient;
    QString hospNum;
    QString age;
    QString sex;
    QString PHICMembership;
    QString Company;
    QString room;
    QString idNum;
    QString dateTime; // "mm/dd/yyyy hh:mm:ss AM/PM"
    QString doctor; // the first attending doctor
    QString ADMType;
    QString userId;
    QString userName;
    QString copyMark; // "ORIGINAL COPY", "REPRINTED COPY"
    QString remarks; // the clinical lines' remark text, printed below the lines
    bool sexFirst = false; // the clinical slip reads "sex / age"
};

// The seventeen values of "Assessment_Slip_BlankForm.RPT", in their order.
QVariantList AdmissionSlipValues(const AdmissionSlip &slip);
// The nine values of the walk-in slip "Assessment_Slip.RPT", in their order.
QVariantList WalkInSlipValues(const QString &number, const QDateTime &when, const QString &name,
                              const QString &station);

// Refills the buffer of `number`, opens `templateName` with the values and shows it (modeless,
// or in a modal viewer when `modal`), with printing allowed. Failures reach the caller.
void PrintAssessmentSlip(const QString &number, const QString &templateName,
                         const QVariantList &values, const QString &caption, bool modal = false);

// Revokes an open assessment (its number) or one open line (its key); the procedure refuses a
// given or revoked one (thrown).
void RevokeAssessment(data::Connection &connection, const QString &idNum, const QString &reference,
                      const QString &userId, const QString &reason);

// Whether a list status ("Given", "REVOKED", trimmed, case as written) closes an assessment.
bool IsClosedStatus(const QString &status);

// The STATUS of the row of a status list whose `keyField` is `key` ("" when none is).
QString ListedStatus(data::Recordset list, const QString &keyField, const QString &key);

// RevokeAssessment on the shared connection in one transaction, once `statusNow`, read inside
// it (under its write lock), shows the assessment still open; a revoke sent from two
// workstations at once is written once. False, with nothing written and `status` holding what
// closed it, when it was given or revoked meanwhile.
bool RevokeAssessmentOnce(const QString &idNum, const QString &reference, const QString &userId,
                          const QString &reason, const std::function<QString()> &statusNow,
                          QString &status);

} // namespace assessment
