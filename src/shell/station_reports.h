#pragma once

// The station reports of the main window's "Re&ports" menu and of the toolbar's "View Reports"
// drop-down: each entry checks its right, validates a user (census), asks for a date range,
// puts its values together in order and shows its template in a new modeless viewer.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace shell {

struct StationReport
{
    QString entry; // menu entry name ("mnuEquipment")
    QString right; // right code, "" for none
    QString refusal; // shown without the right
    bool validateUser = false; // census entries
    bool datePrompt = false;
    QString promptCaption; // "" keeps the prompt's own caption
    QString templateName;
    QString viewerCaption;
    bool groupTree = false;
};

// Every report entry this module runs, in menu order.
const QList<StationReport> &stationReports();

// The values handed to the template of `entry`, in order, as they are at this moment.
QVariantList stationReportValues(const QString &entry);

// Runs one entry by its menu name; "mnuPHCS" shows the stock monitoring prompt. Returns false
// for a name that is not a station report.
bool runStationReport(const QString &entry);

} // namespace shell
