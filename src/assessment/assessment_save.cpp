#include "assessment/assessment_save.h"

#include "platform/data/connection.h"
#include "platform/values/value_rules.h"

namespace assessment {

namespace {

bool underFifteenForm(const charges::SlipNumberForms &forms)
{
    return !forms.NewCSlipFormat.isEmpty() && forms.FifteenCSlipFormat;
}

void writeLine(data::Connection &connection, const AssessmentSave &save, const QString &number,
               const AssessmentLine &line)
{
    connection.call(QStringLiteral("STATION..sp_DR_AssessmentEntry"),
                    {save.hospNum, save.idNum, save.patientName, save.dateTime, line.item,
                     line.quantity, number, line.amount, save.userId, line.dept, save.doctorCode,
                     save.doctorName});
}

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

charges::SlipCounter assessmentCounter(const charges::SlipNumberForms &forms, const QString &idNum)
{
    if (!underFifteenForm(forms))
        return charges::SlipCounter::AssessNum;
    return charges::chargeSlipCounter(forms, idNum);
}

QString AssessmentNumber(qint64 counterValue, const charges::SlipNumberForms &forms,
                         const QString &idNum)
{
    if (underFifteenForm(forms))
        return charges::ChargeSlipNumber(counterValue, forms, idNum);
    const QString value = QString::number(counterValue);
    if (forms.NewCSlipFormat.isEmpty())
        return QStringLiteral("DR") + value;
    return QStringLiteral("DR") + values::format(value, forms.NewCSlipFormat);
}

QString DrawAssessmentNumber(data::Connection &connection, AssessmentKind kind,
                             const QString &idNum, const charges::SlipNumberForms &forms)
{
    if (kind == AssessmentKind::WalkIn)
        return charges::DrawChargeSlipNumber(connection, idNum, charges::SlipNumberForms {});
    return AssessmentNumber(
        charges::AdvanceSlipCounter(connection, assessmentCounter(forms, idNum)), forms, idNum);
}

QString SaveAssessment(data::Connection &connection, const AssessmentSave &save,
                       const charges::SlipNumberForms &forms)
{
    if (!charges::SlipCounterExists(connection))
        throw charges::SlipCounterMissing();
    data::Transaction transaction(connection);
    const QString number = DrawAssessmentNumber(connection, save.kind, save.idNum, forms);
    for (const AssessmentLine &line : save.lines) {
        writeLine(connection, save, number, line);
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

} // namespace assessment
