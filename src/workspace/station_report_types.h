#pragma once

// The station reports by type (STATION..tbNurse_ReportList.ReportType): what runs before the
// template opens, the template, its values in order and the viewer's caption.

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace workspace {

// When the date prompt lets the report go on.
enum class DatePromptRule {
    None, // no prompt
    BothDates, // both dates chosen
    EitherDate, // at least one date chosen
    Untested, // whatever the answer
};

// What runs before the template opens.
enum class ProcedureKind {
    None,
    ServerClock, // the server clock is read
    Census, // clock, then PATIENT_DATA..sp_Adm_CensusByStation
    DischargeList, // clock, then STATION..Nurse_dischargeList
};

struct StationReportContext
{
    QString admissionNumber; // the header's txtId
};

struct StationReportType
{
    QString type;
    QString right; // empty: none needed
    QString refusal;
    QString promptCaption; // empty: the prompt's own caption
    DatePromptRule prompt = DatePromptRule::None;
    ProcedureKind procedure = ProcedureKind::None;
    QString templateName;
    QString caption;
    bool groupTree = false;
    std::function<QVariantList(const StationReportContext &)> values;
};

const QList<StationReportType> &stationReportTypes();
const StationReportType *findStationReportType(const QString &type);

// Runs the report of `type` (trimmed): false when the type is unknown, refused or its prompt
// was left without dates. Failures are thrown for the caller's error box.
bool runStationReport(const QString &type, const StationReportContext &context);

} // namespace workspace
