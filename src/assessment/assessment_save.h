#pragma once

// Saving an assessment: every finished line of the entry grid written under one number drawn
// from the station's counter row, with the oxygen readings of oxygen lines, in one transaction;
// and the print buffer of that number refilled for its slip.

#include "charges/charge_slip.h"

#include <QList>
#include <QString>

namespace data {
class Connection;
}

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
    QList<AssessmentLine> lines;
};

// The counter a cash assessment of the admission draws from: AssessNum, or under a mask with
// FifteenCSlipFormat the charge counters IChargeSlip/OChargeSlip.
charges::SlipCounter assessmentCounter(const charges::SlipNumberForms &forms, const QString &idNum);

// "DR" + value (formatted with NewCSlipFormat when set), or with FifteenCSlipFormat on as well
// the charges' "DR1"/"DR2" number.
QString AssessmentNumber(qint64 counterValue, const charges::SlipNumberForms &forms,
                         const QString &idNum);

// Draws the next number for a save of `kind` inside the caller's transaction (or its own).
// Throws charges::SlipCounterMissing without a counter row.
QString DrawAssessmentNumber(data::Connection &connection, AssessmentKind kind,
                             const QString &idNum, const charges::SlipNumberForms &forms);

// Writes the save's lines under one new number, all or nothing; answers the number. A missing
// counter row throws charges::SlipCounterMissing before anything is written; any failure rolls
// back the counter with the lines.
QString SaveAssessment(data::Connection &connection, const AssessmentSave &save,
                       const charges::SlipNumberForms &forms);

// Replaces the print buffer's rows of `number` with its lines (STATION..sp_DR_PrintAssessment).
void FillAssessmentPrint(data::Connection &connection, const QString &number);

} // namespace assessment
