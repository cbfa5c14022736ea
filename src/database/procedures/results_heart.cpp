// Stand-ins called by the heart-station, rehabilitation, nuclear, pulmonary and neurology result
// sub-tabs (results): their lists, a package request's exams, the search of an ECG or pulmonary
// reading and the writes of its report row.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "platform/data/db_error.h"

namespace database {

namespace {

// STATION..Nurse_GetHrt (admission): the admission's heart-station results, package exams left
// out (they print through their package).
data::Recordset heartResults(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    // Only a null PackageRequestNum marks an exam as standing alone; a row holding an empty string
    // there is not null and stays out of the list. Rows come in ResultID order, not by exam or
    // result date.
    return context.open(
        QStringLiteral("SELECT RequestNum AS [Request No.], Examination AS [EXAMINATION NAME], "
                       "ExamDate AS [TRANS. DATE], ResultDate AS [RESULT DATE], FormType AS Form, "
                       "AttendingDoctor AS [ATTN. DOCTOR], Cardiologist AS CARDIOLOGIST, ReaderID "
                       "FROM STATION..tbHSResult WHERE IDNum = ? AND PackageRequestNum IS NULL "
                       "ORDER BY ResultID"),
        {args.trimmed(0)});
}

// STATION..sp_Nurse_HS_Result_PackageExams (admission, package request): the package's exams.
data::Recordset packageExams(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    // The other half of heartResults: it reads the rows that list leaves out, one package at a
    // time. A row without a package has a null PackageRequestNum, which an equality test never
    // matches, so it cannot appear here.
    return context.open(QStringLiteral("SELECT FormType, RequestNum, Examination "
                                       "FROM STATION..tbHSResult "
                                       "WHERE IDNum = ? AND PackageRequestNum = ? "
                                       "ORDER BY ResultID"),
                        {args.trimmed(0), args.trimmed(1)});
}

// sp_hrtsearchresult (reader code "E" or "R", request number): the reading of the request.
data::Recordset heartSearch(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    // The values are bound in the reverse of the argument order, because the reader code arrives
    // first but the request number is the first placeholder. Blanks are stripped from the stored
    // ReaderID as well as from the argument, so padding on either side does not prevent a match.
    // Several readings can come back, lowest ResultID first.
    return context.open(QStringLiteral("SELECT * FROM STATION..tbHSResult "
                                       "WHERE RequestNum = ? AND LTRIM(RTRIM(ReaderID)) = ? "
                                       "ORDER BY ResultID"),
                        {args.trimmed(1), args.trimmed(0)});
}

// Replaces the report row of an admission and result date with the values as given.
data::Recordset replaceReportRow(ProcedureContext &context, const data::Params &params,
                                 const QString &table, const QStringList &columns, int admission,
                                 int resultDate)
{
    const ProcArgs args(params);
    // The count is checked before anything is deleted, so a call with the wrong number of values
    // leaves the stored row as it was. It also guarantees that the two key positions, which lie
    // within the column list, exist among the arguments.
    if (args.size() != columns.size())
        throw data::DbError(QStringLiteral("%1 expects %2 values.").arg(table).arg(columns.size()));
    // Deleting first lets one path serve both a first save, where no row matches, and a repeated
    // one. A report of the same admission with another result date is kept. The table name is put
    // into the text because a placeholder can stand only for a value; the callers pass fixed
    // names.
    context.execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = ? AND ResultDate = ?").arg(table),
                    {args.text(admission), args.text(resultDate)});
    // Value i goes to column i, so the order of the column list is the order in which the caller
    // must send its arguments. The values are passed on as text, untrimmed, the key fields
    // included.
    data::Params values;
    for (int i = 0; i < args.size(); ++i)
        values.append(args.text(i));
    // The placeholders are made from the column count, so the statement follows the list: three
    // columns would give "?, ?, ?". Only the table and column names are spliced in; the report's
    // values are bound.
    context.execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")),
                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
        values);
    return {};
}

// Nurse_addecg_rep (21 values): the ECG report row.
data::Recordset addEcgReport(ProcedureContext &context, const data::Params &params)
{
    // The order is the argument order of the procedure, and the list is built once and then
    // reused. Inserting or moving a name shifts the key positions passed below.
    static const QStringList columns {QStringLiteral("Rhythm"),
                                      QStringLiteral("Atrial"),
                                      QStringLiteral("Ventric"),
                                      QStringLiteral("PWave"),
                                      QStringLiteral("PRInter"),
                                      QStringLiteral("QRS"),
                                      QStringLiteral("STSeg"),
                                      QStringLiteral("TWave"),
                                      QStringLiteral("QTInter"),
                                      QStringLiteral("Interpret"),
                                      QStringLiteral("PatientName"),
                                      QStringLiteral("IDNum"),
                                      QStringLiteral("Age"),
                                      QStringLiteral("ResultDate"),
                                      QStringLiteral("ExamTime"),
                                      QStringLiteral("Room"),
                                      QStringLiteral("AttendingDoctor"),
                                      QStringLiteral("Cardiologist"),
                                      QStringLiteral("ResidentID"),
                                      QStringLiteral("BP"),
                                      QStringLiteral("WT")};
    // Counting from zero, position 11 is IDNum and 13 is ResultDate, the two fields that select
    // the row to replace.
    return replaceReportRow(context, params, QStringLiteral("STATION..tbECGReport"), columns, 11,
                            13);
}

// Nurse_addpulmo_rep (12 values): the pulmonary function report row.
data::Recordset addPulmoReport(ProcedureContext &context, const data::Params &params)
{
    // This order differs from the ECG list: the patient's name comes first and the admission
    // number last, so the two reports cannot share key positions.
    static const QStringList columns {
        QStringLiteral("PatientName"),  QStringLiteral("Age"),
        QStringLiteral("ExamName"),     QStringLiteral("Room"),
        QStringLiteral("Sex"),          QStringLiteral("AttendingDoctor"),
        QStringLiteral("Transtime"),    QStringLiteral("Height"),
        QStringLiteral("ResultDate"),   QStringLiteral("Result"),
        QStringLiteral("Cardiologist"), QStringLiteral("IDNum")};
    // IDNum is again at position 11, here the last of the twelve, but ResultDate is at position 8.
    return replaceReportRow(context, params, QStringLiteral("STATION..tbPulmoReport"), columns, 11,
                            8);
}

// STATION..Nurse_GetPT (admission): rehabilitation medicine results.
data::Recordset ptResults(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    // Unlike the heart-station list, this one has no package condition: each row of the admission
    // is returned, in ResultID order.
    return context.open(
        QStringLiteral("SELECT RefNum AS [REF. NO], RequestNum AS [REQ. NO], "
                       "Examination AS [EXAM. NAME], ResultDate AS [RESULT DATE], Result, "
                       "InitialEvaluation AS INITIALEVALUATION, Endorsement "
                       "FROM STATION..tbPTResult WHERE IDNum = ? ORDER BY ResultID"),
        {args.trimmed(0)});
}

// The nuclear and pulmonary lists (one shape; the pulmonary list adds FormType).
data::Recordset readingResults(ProcedureContext &context, const data::Params &params,
                               const QString &table, const QString &more)
{
    const ProcArgs args(params);
    // The extra text lands directly after Interpretation, so it must be empty or start with a
    // comma: ", FormType" gives "Interpretation, FormType FROM". The aliases are the field names
    // of the answer, so the nuclear and pulmonary lists share them, and changing one here changes
    // both.
    return context.open(
        QStringLiteral("SELECT RequestNum AS [TRANS. NO.], Examination AS [EXAM. NAME], "
                       "TransDate AS [TRANS. DATE], ResultDate AS [RESULT DATE], "
                       "DrLastName AS [DR. LASTNAME], DrFirstName AS [DR. FIRSTNAME], "
                       "DrMiddleName AS [Dr. MiddleName], Interpretation%1 "
                       "FROM %2 WHERE IDNum = ? ORDER BY ResultID")
            .arg(more, table),
        {args.trimmed(0)});
}

// STATION..Nurse_GetNeuro (admission): neurology examinations.
data::Recordset neuroResults(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral("SELECT Code, Description, RequestDate AS [Request Date/Time], "
                       "ChargeSlip AS [Charge Slip], RequestNum AS [Request No.], Section, "
                       "FileNumber AS [File Number] "
                       "FROM STATION..tbNeuroResult WHERE IDNum = ? ORDER BY ResultID"),
        {args.trimmed(0)});
}

} // namespace

void registerResultHeartProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..Nurse_GetHrt"), heartResults);
    registry.add(QStringLiteral("STATION..sp_Nurse_HS_Result_PackageExams"), packageExams);
    registry.add(QStringLiteral("STATION..sp_hrtsearchresult"), heartSearch);
    registry.add(QStringLiteral("STATION..Nurse_addecg_rep"), addEcgReport);
    registry.add(QStringLiteral("STATION..Nurse_addpulmo_rep"), addPulmoReport);
    registry.add(QStringLiteral("STATION..Nurse_GetPT"), ptResults);
    // The lambda supplies the table and extra columns that readingResults needs beyond the context
    // and parameters; the empty last argument adds no column.
    registry.add(QStringLiteral("STATION..Nurse_GetNuclear"),
                 [](ProcedureContext &c, const data::Params &p) {
                     return readingResults(c, p, QStringLiteral("STATION..tbNuclearResult"), {});
                 });
    registry.add(QStringLiteral("STATION..Nurse_GetPulmo"),
                 [](ProcedureContext &c, const data::Params &p) {
                     return readingResults(c, p, QStringLiteral("STATION..tbPulmoResult"),
                                           QStringLiteral(", FormType"));
                 });
    registry.add(QStringLiteral("STATION..Nurse_GetNeuro"), neuroResults);
}

} // namespace database
