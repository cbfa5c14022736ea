// STATION procedures of the delivery record and the labour list: the save of a delivery with
// its log row, the newborn rows of a delivery, and the mothers now in labour.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/patient_names.h"
#include "database/procedures/procedures.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"

namespace database {

namespace {

// A date-time sent as "mm/dd/yyyy hh:mm:ss AM/PM"; NULL when empty or unreadable.
QVariant dateArg(const data::Params &params, int i)
{
    const ProcArgs args(params);
    const QString text = args.text(i).trimmed();
    if (text.isEmpty())
        return {};
    const auto value = values::toDateTime(text);
    return value ? QVariant(*value) : QVariant();
}

// An empty text is stored as NULL, as the server's procedure stores an unchosen option.
QVariant textOrNull(const data::Params &params, int i)
{
    const ProcArgs args(params);
    const QString text = args.text(i);
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The delivery number a save names: none (a new delivery) for an empty or non-numeric text.
std::optional<qlonglong> deliveryNumber(const QString &text)
{
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok);
    return ok && number > 0 ? std::optional<qlonglong>(number) : std::nullopt;
}

const QString masterColumns = QStringLiteral(
    "HospNum = ?, IDNum = ?, Age = ?, RoomID = ?, DateofDelivery = ?, operationstart = ?, "
    "operationend = ?, deliverymode = ?, Anesthesiatype = ?, Fetus = ?, aogbs = ?, "
    "Marker1 = ?, Marker2 = ?, Marker3 = ?, Marker4 = ?, Remarks = ?, UserID = ?, "
    "Surgeon1 = ?, Surgeon2 = ?, Surgeon3 = ?, Anesth1 = ?, Anesth2 = ?, anesth3 = ?, "
    "CNurse1 = ?, CNurse2 = ?, SNurse1 = ?, SNurse2 = ?, preopdiagnosis = ?, "
    "postopdiagnosis = ?, Marker5 = ?, RefNum = ?, ProcedureID = ?, TransDate = ?");

// The values of masterColumns in their order, from the procedure's 36 arguments (values 7, 8
// and 11 are reserved by the caller and not stored).
data::Params masterValues(const data::Params &params, const QDateTime &now)
{
    const ProcArgs args(params);
    data::Params v {args.text(0),       args.text(1).trimmed(), args.text(2),      args.text(3),
                    dateArg(params, 4), dateArg(params, 8),     dateArg(params, 9)};
    for (int i = 11; i <= 14; ++i)
        v << textOrNull(params, i);
    for (int i = 15; i <= 18; ++i)
        v << args.text(i);
    for (int i = 19; i <= 32; ++i)
        v << args.text(i);
    v << args.text(33) << args.text(34) << args.text(35) << now;
    return v;
}

void writeDeliveryLog(ProcedureContext &context, const data::Params &params, qlonglong number)
{
    const ProcArgs args(params);
    const QString idNum = args.text(1).trimmed();
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbNurseUserLogs (TransType, TransDate, UserID, IDNum, "
                       "HospNum, PatientName, Remarks, StationID, Hostname) "
                       "VALUES ('L', ?, ?, ?, ?, ?, ?, 'DR', ?)"),
        {context.now(), args.text(20), idNum, args.text(0).trimmed(),
         loggedPatientName(context, args.text(0)),
         QStringLiteral("DELIVERY #%1 REF #%2").arg(number).arg(args.text(34)),
         context.hostName()});
}

// sp_Save_Delivery_List_new (36 values, see the delivery window): adds the delivery when value
// 6 names none, or updates the delivery of that number and admission; a number that names no
// delivery of the admission is refused. Writes the "L" row of the user-activity log and answers
// the delivery's number as DeliveryNum.
data::Recordset saveDeliveryList(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    if (params.size() != 36)
        throw data::DbError(QStringLiteral(
            "Procedure or function sp_Save_Delivery_List_new expects 36 arguments."));
    const QDateTime now = context.now();
    data::Params values = masterValues(params, now);
    qlonglong number = 0;
    if (const auto kept = deliveryNumber(args.text(5))) {
        number = *kept;
        values << number << args.text(1).trimmed();
        if (context.execute(QStringLiteral("UPDATE STATION..tbDRMasterFile SET ") + masterColumns
                                + QStringLiteral(" WHERE DeliveryNum = ? AND IDNum = ?"),
                            values)
            != 1)
            throw data::DbError(QStringLiteral("The delivery to update does not exist."));
    } else {
        context.execute(
            QStringLiteral("INSERT INTO STATION..tbDRMasterFile (HospNum, IDNum, Age, RoomID, "
                           "DateofDelivery, operationstart, operationend, deliverymode, "
                           "Anesthesiatype, Fetus, aogbs, Marker1, Marker2, Marker3, Marker4, "
                           "Remarks, UserID, Surgeon1, Surgeon2, Surgeon3, Anesth1, Anesth2, "
                           "anesth3, CNurse1, CNurse2, SNurse1, SNurse2, preopdiagnosis, "
                           "postopdiagnosis, Marker5, RefNum, ProcedureID, TransDate) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
        number = insertedIdentity(context);
    }
    writeDeliveryLog(context, params, number);
    return data::Recordset({QStringLiteral("DeliveryNum")}, {{number}});
}

// LoadDeliveryBabyInfo (delivery number): the newborn rows of the delivery in the order they
// were saved, sixteen columns as the newborn grid shows them, the mode by its description
// (among every mode, active or not). No rows for "0" or an empty number: those name no
// delivery.
data::Recordset loadDeliveryBabyInfo(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const auto number = deliveryNumber(args.text(0));
    return context.open(
        QStringLiteral(
            "SELECT B.BABYNUMBER AS [Baby Number], B.SEX AS Sex, B.BABYOUT AS [Baby Out], "
            "B.APGAR AS APGAR, B.PLACENTOUT AS [Placent Out], B.WEIGHT AS [Weight(kg)], "
            "B.LENGTH AS [Length (cm)], B.HEADC AS [Head C.], B.CHESTC AS [Chest C.], "
            "B.ABDOMINALC AS [Abdominal C.], B.ARMC AS [Arm C.], B.RECTALC AS [Rectal C.], "
            "B.TEMPERATURE AS Temperature, B.BPMOTHER AS [BP of Mother], "
            "ISNULL(M.Description, '') AS [Delivery Mode], B.REMARKS AS Remarks "
            "FROM STATION..TBDELIVERYBABYINFO B "
            "LEFT OUTER JOIN STATION..tbBuildDeliveryMode M ON M.ModeID = B.DELIVERYMODE "
            "WHERE B.TRANSNUM = ? ORDER BY B.BABYID"),
        {number ? *number : qlonglong(-1)});
}

// SaveDeliveryBabyInfo (20 values: admission, reference number, the fourteen cells of columns
// 1 to 14, the mode id, remarks, delivery number, user): one newborn row. A row needs the
// number of a delivery: an unlinked newborn is refused.
data::Recordset saveDeliveryBabyInfo(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const auto number = deliveryNumber(args.text(18));
    if (!number)
        throw data::DbError(QStringLiteral("A newborn row needs the number of its delivery."));
    data::Params values {args.text(0).trimmed(), args.text(1)};
    for (int i = 2; i <= 15; ++i)
        values << args.text(i);
    values << args.text(16).toInt() << args.text(17) << *number << args.text(19) << context.now();
    context.execute(
        QStringLiteral("INSERT INTO STATION..TBDELIVERYBABYINFO (IDNUM, REFNUM, BABYNUMBER, SEX, "
                       "BABYOUT, APGAR, PLACENTOUT, WEIGHT, LENGTH, HEADC, CHESTC, ABDOMINALC, "
                       "ARMC, RECTALC, TEMPERATURE, BPMOTHER, DELIVERYMODE, REMARKS, TRANSNUM, "
                       "USERID, TRANSDATE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?)"),
        values);
    return {};
}

QString durationText(qint64 seconds)
{
    if (seconds < 0)
        seconds = 0;
    const qint64 minutes = seconds / 60;
    return QStringLiteral("%1 hr(s) %2 min(s)").arg(minutes / 60).arg(minutes % 60);
}

// GetLaborMothers (no arguments): the mothers now in labour (current row, no end, not revoked),
// longest labour first: name, start, how long, who tagged, when, admission number. The name
// parts are trimmed: stored names may carry trailing blanks, and the name becomes the labour
// dialog's heading.
data::Recordset getLaborMothers(ProcedureContext &context, const data::Params &)
{
    data::Recordset rs = context.open(QStringLiteral(
        "SELECT CONCAT(RTRIM(ISNULL(M.LastName, '')), ', ', RTRIM(ISNULL(M.FirstName, '')), ' ', "
        "RTRIM(ISNULL(M.MiddleName, ''))) AS Patient, L.STARTEDLABOR, "
        "CONCAT(ISNULL(U.LastName, ''), ', ', ISNULL(U.FirstName, '')) AS EnteredBy, "
        "L.TRANSDATE, L.IDNUM, L.USERID "
        "FROM STATION..TBMOTHERLABOR L "
        "LEFT OUTER JOIN PATIENT_DATA..tbPatient A ON A.IDNum = L.IDNUM "
        "LEFT OUTER JOIN PATIENT_DATA..tbOutPatient O ON O.IDNum = L.IDNUM "
        "LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = ISNULL(A.HospNum, O.HospNum) "
        "LEFT OUTER JOIN PASSWORD..tbPasswordMain U ON U.EmployeeID = L.USERID "
        "WHERE ISNULL(L.ENDLABOR, '') = '' AND ISNULL(L.PREVIOUS, 0) = 0 "
        "AND L.IDNUM NOT LIKE 'X%' ORDER BY L.STARTEDLABOR, L.LaborID"));
    const QDateTime now = context.now();
    QList<QVariantList> rows;
    for (; !rs.eof(); rs.moveNext()) {
        const QDateTime start = rs.field(QStringLiteral("STARTEDLABOR")).toDateTime();
        QString enteredBy = rs.field(QStringLiteral("EnteredBy")).toString();
        if (enteredBy == QLatin1String(", "))
            enteredBy = rs.field(QStringLiteral("USERID")).toString();
        rows.append({rs.field(QStringLiteral("Patient")).toString().trimmed(),
                     values::format(start, QStringLiteral("mm/dd/yyyy hh:mm AM/PM")),
                     durationText(start.secsTo(now)), enteredBy,
                     values::format(rs.field(QStringLiteral("TRANSDATE")).toDateTime(),
                                    QStringLiteral("mm/dd/yyyy hh:mm AM/PM")),
                     rs.field(QStringLiteral("IDNUM")).toString()});
    }
    return data::Recordset({QStringLiteral("Patient"), QStringLiteral("Start Labor"),
                            QStringLiteral("Laboring for"), QStringLiteral("Entered By"),
                            QStringLiteral("Transaction Date"), QStringLiteral("IDNUM")},
                           rows);
}

} // namespace

void registerDeliveryRecordProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Save_Delivery_List_new"), saveDeliveryList);
    registry.add(QStringLiteral("STATION..LoadDeliveryBabyInfo"), loadDeliveryBabyInfo);
    registry.add(QStringLiteral("STATION..SaveDeliveryBabyInfo"), saveDeliveryBabyInfo);
    registry.add(QStringLiteral("STATION..GetLaborMothers"), getLaborMothers);
}

} // namespace database
