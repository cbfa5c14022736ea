/*
 * Numbers, writes, prints and revokes assessments through stored procedures. A save draws its
 * number from a counter, checks stock if asked and writes its lines in one transaction, so a
 * failure takes the counter back as well. The choice of counter and the form of the number rest on
 * the same test of the number settings and must change together. Printing is a separate step after
 * the save: it refills the print buffer for a number and then opens the report. A revoke reads the
 * status again before it writes.
 */
#include "assessment/assessment_save.h"

#include "charges/charge_writes.h"
#include "components/column_limits.h"
#include "components/drug_item.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/report_runner.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"

#include <algorithm>

namespace assessment {

namespace {

// Both settings are needed: FifteenCSlipFormat without a mask in NewCSlipFormat has no effect.
bool underFifteenForm(const charges::SlipNumberForms &forms)
{
    return !forms.NewCSlipFormat.isEmpty() && forms.FifteenCSlipFormat;
}

// The procedure takes its values by position, so their order is fixed. Remark and specimen can
// only follow as the 13th and 14th.
void writeLine(data::Connection &connection, const AssessmentSave &save, const QString &number,
               const AssessmentLine &line)
{
    data::Params values {save.hospNum, save.idNum,    save.patientName, save.dateTime,
                         line.item,    line.quantity, number,           line.amount,
                         save.userId,  line.dept,     save.doctorCode,  save.doctorName};
    if (save.withRemarks)
        values << line.remark << line.specimen;
    connection.call(QStringLiteral("STATION..sp_DR_AssessmentEntry"), values);
}

// A line of another department, or one whose mark is empty or "0", writes no reading. The
// department is trimmed but compared with its case, so "ox" does not count.
void writeOxygen(data::Connection &connection, const AssessmentSave &save, const QString &number,
                 const AssessmentLine &line)
{
    if (line.dept.trimmed() != u"OX" || !(values::val(line.oxygenMark.trimmed()) > 0))
        return;
    connection.call(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring"),
                    {save.idNum.trimmed(), number, line.item.trimmed(),
                     values::val(line.initialReading.trimmed()),
                     values::val(line.lastReading.trimmed()), line.quantity.trimmed(),
                     line.amount.trimmed(), line.tank.trimmed(), save.userId,
                     QStringLiteral("DR")});
}

} // namespace

// Must pick the counter that matches the form AssessmentNumber gives; otherwise a value from one
// series would be printed in the other's style.
charges::SlipCounter assessmentCounter(const charges::SlipNumberForms &forms, const QString &idNum)
{
    if (!underFifteenForm(forms))
        return charges::SlipCounter::AssessNum;
    return charges::chargeSlipCounter(forms, idNum);
}

// Without a mask the value follows the prefix as it is: 1234 becomes "DR1234".
QString AssessmentNumber(qint64 counterValue, const charges::SlipNumberForms &forms,
                         const QString &idNum)
{
    if (underFifteenForm(forms))
        return charges::ChargeSlipNumber(counterValue, forms, idNum);
    if (forms.NewCSlipFormat.isEmpty())
        return QStringLiteral("DR") + QString::number(counterValue);
    // Every digit of the counter, as the charge slip's number keeps them (no double between).
    return QStringLiteral("DR") + values::formatWhole(counterValue, forms.NewCSlipFormat);
}

charges::SlipNumberKind assessmentNumberKind()
{
    return {QStringLiteral("assessment number"), QStringLiteral("an"),
            QStringLiteral("Nothing was saved.")};
}

// The same number goes into all three columns, so the narrowest decides: widths of 30, 20 and 25
// would give 20. Zero means that no column has been looked at yet.
int AssessmentNumberSize()
{
    int size = 0;
    for (const char *column :
         {"STATION..tbDRAssessment.AssessNum", "STATION..tbDRAssessPrint.AssessNum",
          "STATION..tbDROxygenMonitoring.RefNum"}) {
        const int own = components::columnSize(QString::fromLatin1(column));
        size = size > 0 ? std::min(size, own) : own;
    }
    return size;
}

namespace {

// The number a counter value gives, refused when it would not fit its columns.
QString fittingAssessmentNumber(qint64 value, const charges::SlipNumberForms &forms,
                                const QString &idNum)
{
    const QString number = AssessmentNumber(value, forms, idNum);
    // A number exactly as long as the limit still passes. Refusing here keeps a number from being
    // cut in one table and no longer matching the others.
    if (number.size() > AssessmentNumberSize())
        throw charges::SlipNumberTooLong(number, assessmentNumberKind(), AssessmentNumberSize());
    return number;
}

} // namespace

QString DrawAssessmentNumber(data::Connection &connection, AssessmentKind kind,
                             const QString &idNum, const charges::SlipNumberForms &forms)
{
    // Walk-ins pass empty forms on purpose of the call: the station's mask settings do not reach
    // their numbers.
    if (kind == AssessmentKind::WalkIn)
        return charges::DrawChargeSlipNumber(connection, idNum, charges::SlipNumberForms {});
    data::Transaction transaction(connection);
    // The counter is advanced before the number's length is known. If the number is refused, the
    // exception skips the commit and the advance is undone.
    const QString number = fittingAssessmentNumber(
        charges::AdvanceSlipCounter(connection, assessmentCounter(forms, idNum),
                                    assessmentNumberKind()),
        forms, idNum);
    transaction.commit();
    return number;
}

// Called for its exceptions only, so the number made here is dropped. Nothing is reserved: the
// save draws its own, and another station may have drawn in between.
void RequireNextAssessmentNumber(data::Connection &connection, AssessmentKind kind,
                                 const QString &idNum, const charges::SlipNumberForms &forms)
{
    if (kind == AssessmentKind::WalkIn) {
        charges::RequireNextChargeSlipNumber(connection, idNum, charges::SlipNumberForms {});
        return;
    }
    fittingAssessmentNumber(charges::ReadSlipCounter(connection, assessmentCounter(forms, idNum),
                                                     assessmentNumberKind()),
                            forms, idNum);
}

QString SaveAssessment(data::Connection &connection, const AssessmentSave &save,
                       const charges::SlipNumberForms &forms)
{
    data::Transaction transaction(connection);
    // The draw comes first: without a counter row it throws before any line is written.
    const QString number = DrawAssessmentNumber(connection, save.kind, save.idNum, forms);
    // The stock as it stands now, under the write lock, not as it stood at entry.
    if (save.keepOnHand) {
        auto &drug
            = core::app().DrugItem.require<components::DrugItemLib::clsDrug>("drug item component");
        // All stock lines are checked before the first line is written. Lines without a location
        // draw no stock and are skipped.
        for (const AssessmentLine &line : save.lines)
            if (!line.location.trimmed().isEmpty())
                drug.Drug.RequireOnHand(line.item, line.location, values::val(line.quantity));
    }
    for (const AssessmentLine &line : save.lines) {
        writeLine(connection, save, number, line);
        // Walk-in saves never write oxygen readings, even for an "OX" line.
        if (save.kind == AssessmentKind::Cash)
            writeOxygen(connection, save, number, line);
    }
    transaction.commit();
    return number;
}

void FillAssessmentPrint(data::Connection &connection, const QString &number)
{
    connection.call(QStringLiteral("STATION..sp_DR_PrintAssessment"), {number});
}

// The report takes its values by position, so repeated entries such as the date and the user's
// name must stay. With sexFirst the fourth value reads like "F / 27", otherwise "27 / F".
QVariantList AdmissionSlipValues(const AdmissionSlip &s)
{
    return {s.number,
            s.patient,
            s.hospNum,
            s.sexFirst ? s.sex.trimmed() + QStringLiteral(" / ") + s.age.trimmed()
                       : s.age.trimmed() + QStringLiteral(" / ") + s.sex.trimmed(),
            s.PHICMembership,
            s.Company,
            s.room,
            s.idNum,
            s.dateTime,
            s.dateTime,
            s.doctor,
            s.ADMType,
            s.userName,
            QLatin1Char('(') + s.userId.trimmed() + QStringLiteral(") ") + s.userName,
            s.userName,
            s.copyMark,
            s.remarks};
}

// One moment is split into a date and a time value. The empty eighth value holds a place; without
// it the station would move into the wrong field.
QVariantList WalkInSlipValues(const QString &number, const QDateTime &when, const QString &name,
                              const QString &station)
{
    return {number,
            values::format(when, QStringLiteral("mm/dd/yyyy")),
            name,
            QStringLiteral("CASH"),
            QStringLiteral("CASH"),
            QStringLiteral("ER/OPD"),
            values::format(when, QStringLiteral("hh:mm:ss AM/PM")),
            QString(),
            station};
}

// The buffer is filled before the report opens, so the slip shows this number's current lines. If
// filling fails, no report is opened and the print permission is left as it was.
void PrintAssessmentSlip(const QString &number, const QString &templateName,
                         const QVariantList &values, const QString &caption, bool modal)
{
    FillAssessmentPrint(core::db(), number);
    core::OpenReport(templateName, values);
    core::app().ReportPrintAllowed = true;
    core::ShowReport(false, caption, false, modal);
}

void RevokeAssessment(data::Connection &connection, const QString &idNum, const QString &reference,
                      const QString &userId, const QString &reason)
{
    connection.call(QStringLiteral("STATION..sp_Nurse_Revoke_Assessment"),
                    {idNum, reference, userId, reason});
}

// " Given " counts as closed because of the trim, "given" does not. Any other text, an empty one
// included, counts as open.
bool IsClosedStatus(const QString &status)
{
    const QString trimmed = status.trimmed();
    return trimmed == u"Given" || trimmed == u"REVOKED";
}

// Searches from the list's current row onwards and takes the first match, with both keys trimmed.
// A key that is not found gives an empty status, which IsClosedStatus treats as open.
QString ListedStatus(data::Recordset list, const QString &keyField, const QString &key)
{
    for (; !list.eof(); list.moveNext())
        if (list.text(keyField).trimmed() == key.trimmed())
            return list.text(QStringLiteral("STATUS"));
    return {};
}

// The first function decides whether the revoke may go ahead, the second writes it. `status` is
// cleared first so that no text from an earlier call remains, and it keeps what was read even when
// the revoke succeeds.
bool RevokeAssessmentOnce(const QString &idNum, const QString &reference, const QString &userId,
                          const QString &reason, const std::function<QString()> &statusNow,
                          QString &status)
{
    status.clear();
    return charges::RevokeOnce(
        [&] {
            status = statusNow();
            return !IsClosedStatus(status);
        },
        [&] { RevokeAssessment(core::db(), idNum, reference, userId, reason); });
}

} // namespace assessment
