/*
 * Each function here asks the server one question about an exam, item or request and turns the
 * first row into a message box, a yes/no answer, a button state or a number. Finding no row is an
 * ordinary result with its own answer, not an error. The repeat checks share one helper and the
 * quantity look-ups another, so their callers differ only in wording or table. Nothing is kept
 * between calls except in app(): station code and pending texts are read from it, and
 * GetLabExamSpecimen leaves its result there for the remarks dialog.
 */
#include "core/request_checks.h"

#include "core/app_state.h"
#include "core/field_text.h"
#include "platform/data/connection.h"
#include "platform/widgets/msgbox.h"

#include <QAbstractButton>

namespace core {

namespace {

// The trailing space belongs to the title. CheckRequestLocked does not use it, because its boxes
// go through widgets::notify.
const QString messageTitle = QStringLiteral("Message ");
const QString stampMask = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

// The values are bound by position, so a procedure called through here must take admission, item
// and department in that order.
data::Recordset callTrimmed(const QString &procedure, const QString &idNum, const QString &itemCode,
                            const QString &departmentCode)
{
    return db().call(procedure, {idNum.trimmed(), itemCode.trimmed(), departmentCode.trimmed()});
}

// Asks whether to repeat an item done today; true when the user answers No.
bool repeatDeclined(const QString &firstFragment, const QString &idNum, const QString &itemCode,
                    const QString &departmentCode)
{
    data::Recordset rs = callTrimmed(QStringLiteral("STATION..Nurse_CheckExam_Posted"), idNum,
                                     itemCode, departmentCode);
    // No row means nothing was done today: no question is asked and the item goes through.
    if (rs.eof())
        return false;
    const QString text = firstFragment
        + fieldText(rs.field(QStringLiteral("ProcessDate"))).trimmed()
        + QStringLiteral("! Do you wish to REPEAT it ?");
    const int answer = widgets::msgBox(
        text, widgets::vbYesNo | widgets::vbCritical | widgets::vbDefaultButton1, messageTitle);
    // Only No declines. The function answers "declined", not "repeat", so true stops the item.
    return answer == widgets::vbNo;
}

// Table and key column are spliced into the SQL because a placeholder can stand only for a value.
// They must therefore stay constants of this file; the exam id, which comes from outside, is
// bound.
double examMaxQty(const QString &table, const QString &key, const QString &examId)
{
    const QString sql
        = QStringLiteral("Select Case "
                         "When IsNull(Isprocedure,0) = 1 and IsNull(Openquantity,0) = 1 "
                         "then isnull(MaxQty,1) Else 1 End As MaxQty "
                         "From BUILD_FILE..%1 Where %2 = ?")
              .arg(table, key);
    data::Recordset rs = db().open(sql, {examId.trimmed()});
    // An exam without a row gets the same limit as the Else branch. With both flags 1 and MaxQty 5
    // the answer is 5; with Openquantity 0 it is 1, whatever MaxQty holds.
    return rs.eof() ? 1.0 : rs.field(QStringLiteral("MaxQty")).toDouble();
}

} // namespace

bool CheckExamStatus(const QString &idNum, const QString &itemCode, const QString &departmentCode)
{
    data::Recordset rs = callTrimmed(QStringLiteral("STATION..Nurse_CheckExamStatus"), idNum,
                                     itemCode, departmentCode);
    if (rs.eof())
        return false;
    const AppState &state = app();
    // The words around the date come from the application state, so the box reads prefix, request
    // date, suffix. It only informs: the answer is true however it is closed.
    widgets::msgBox(state.ExamPendingPrefix
                        + fieldText(rs.field(QStringLiteral("Requestdate"))).trimmed()
                        + state.ExamPendingSuffix,
                    widgets::vbOKOnly, messageTitle);
    return true;
}

// Runs the same stored procedure as IsRepeatChargeDeclined; only the opening words of the question
// differ.
bool IsRepeatRequestDeclined(const QString &idNum, const QString &itemCode,
                             const QString &departmentCode)
{
    return repeatDeclined(QStringLiteral("This Request has been PROCCESSED TODAY AT "), idNum,
                          itemCode, departmentCode);
}

bool IsRepeatChargeDeclined(const QString &idNum, const QString &itemCode,
                            const QString &departmentCode)
{
    return repeatDeclined(QStringLiteral("This Item has been POSTED TODAY AT "), idNum, itemCode,
                          departmentCode);
}

bool CheckRequestLocked(const QString &requestNumber)
{
    data::Recordset rs
        = db().call(QStringLiteral("STATION..sp_Nurse_Check_Request"), {requestNumber.trimmed()});
    if (rs.eof())
        return false;
    const QString stationId = fieldText(rs.field(QStringLiteral("StationID")));
    // The station test comes first: another station's request is never ours to cancel.
    if (stationId.trimmed() != app().StationCode.trimmed()) {
        widgets::notify(QStringLiteral("You can't revoked item(s)/exam(s) requested from station: ")
                        + stationId);
        return true;
    }
    // Only an exact "R" or "X" locks the request. Any other status, an empty one included, falls
    // through to false and leaves it cancellable.
    const QString status = fieldText(rs.field(QStringLiteral("RecordStatus")));
    if (status == QLatin1String("R")) {
        widgets::notify(QStringLiteral("Item(s)/exam(s) requested has been revoked By: ")
                        + fieldText(rs.field(QStringLiteral("RevokeBy"))) + QStringLiteral(" at ")
                        + fieldDateText(rs.field(QStringLiteral("RevokeDate")), stampMask));
        return true;
    }
    if (status == QLatin1String("X")) {
        widgets::notify(QStringLiteral("Item(s)/exam(s) requested has been processed By: ")
                        + fieldText(rs.field(QStringLiteral("ProcessBy"))) + QStringLiteral(" at ")
                        + fieldDateText(rs.field(QStringLiteral("ProcessDate")), stampMask));
        return true;
    }
    return false;
}

QString GetLabExamSpecimen(const QString &examId, QString &specimenCode)
{
    data::Recordset rs
        = db().call(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), {examId.trimmed()});
    AppState &state = app();
    const int count = rs.recordCount();
    // Written on every successful call, so a single-specimen exam also clears the flag a previous
    // exam set.
    state.MultipleSpecimens = count > 1;
    QString description;
    if (count > 1) {
        // With several specimens none is picked: three rows give an empty code, an empty
        // description and MultipleSpecimens true.
        specimenCode.clear();
    } else if (count == 0) {
        specimenCode = QStringLiteral("0");
        description = QStringLiteral("None");
    } else {
        specimenCode = fieldText(rs.field(QStringLiteral("Code")));
        description = fieldText(rs.field(QStringLiteral("Description")));
    }
    // Copied after all three branches, so the state and the caller's `specimenCode` agree and no
    // earlier exam's code survives.
    state.RemarksEntryResult.SpecimenID = specimenCode;
    return description;
}

void SetStatOption(const QString &examId, QAbstractButton *routine, QAbstractButton *stat)
{
    // The server's clock decides, never the workstation's.
    static const QString sql = QStringLiteral(
        "Select isnull(stat,'') AS Stat, datepart(dw,GETDATE()) as DayofWeek, "
        "case When CONVERT(datetime, CONCAT(convert(varchar(10),getdate(),101), ' 17:00:00'), 101) "
        ">= GETDATE() then 'F' Else 'T' END AS AFter5 "
        "from BUILD_FILE..tbcoLabExam Where LabexamID = ?");
    data::Recordset rs = db().open(sql, {examId});
    if (rs.eof())
        return;
    const QString flag = fieldText(rs.field(QStringLiteral("Stat")));
    bool chooseStat = false;
    // "Y" and "N" fix the choice and disable the other button; day and hour are not looked at.
    if (flag == QLatin1String("Y")) {
        chooseStat = true;
        routine->setEnabled(false);
        stat->setEnabled(true);
    } else if (flag == QLatin1String("N")) {
        routine->setEnabled(true);
        stat->setEnabled(false);
    } else {
        // Without a "Y" or "N", Null included, both buttons stay open to the user and the clock
        // only preselects one.
        routine->setEnabled(true);
        stat->setEnabled(true);
        // SQL Server numbers weekdays by its DATEFIRST setting; under the US English default, day
        // 7 is Saturday. The hour test is inclusive: on day 3, 17:00:00 exactly still gives "F"
        // and Routine, while 17:10 gives "T" and Stat.
        chooseStat = rs.field(QStringLiteral("DayofWeek")).toInt() == 7
            || fieldText(rs.field(QStringLiteral("AFter5"))) == QLatin1String("T");
    }
    // Both are set: the two buttons need not share an exclusive group.
    routine->setChecked(!chooseStat);
    stat->setChecked(chooseStat);
}

// The laboratory, X-ray and ultrasound versions apply one rule and differ only in the table and
// key column they name.
double GetLabExamMaxQty(const QString &examId)
{
    return examMaxQty(QStringLiteral("tbCoLabExam"), QStringLiteral("LabexamID"), examId);
}

double GetXrayExamMaxQty(const QString &examId)
{
    return examMaxQty(QStringLiteral("tbCoXrayExam"), QStringLiteral("XrayexamID"), examId);
}

double GetUltrasoundExamMaxQty(const QString &examId)
{
    return examMaxQty(QStringLiteral("tbCoultraExam"), QStringLiteral("UltraexamID"), examId);
}

QString GetLabSection(const QString &examId)
{
    data::Recordset rs
        = db().open(QStringLiteral("Select isnull(LabSectionID,'') LabSectionID "
                                   "from Build_File..tbcoLabExam where LabExamID = ?"),
                    {examId});
    // A Null section and an unknown exam both come back as "", so the caller cannot tell them
    // apart.
    return rs.eof() ? QString() : fieldText(rs.field(QStringLiteral("LabSectionID"))).trimmed();
}

} // namespace core
