#pragma once

// The "&Inquiry" menu: patient forms and laboratory result reports of the current patient, the
// CF4 claim-form entry, the labour record, the reprint of laboratory request forms and the
// request status. Every entry works on the current patient (hospital and admission number of
// the patient list's selection) and, without one, says "Please select patient.".

#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

namespace components::cf4 {
struct CF4Properties;
}

namespace shell {

struct InquiryReport
{
    QString entry; // menu entry name
    QString caption; // menu caption
    QString templateName;
    QString viewerCaption;
    bool groupTree = false;
};

// The report entries, in menu order.
const QList<InquiryReport> &inquiryReports();

// Runs one inquiry entry by its menu name ("mnuAssessOB", "mnuCF4", "mnuLabor", ...). Returns
// false for a name that is not an inquiry entry.
bool runInquiry(const QString &entry);

// The claim-form properties for the current patient, in the order the entry sets them.
components::cf4::CF4Properties cf4PropertiesForCurrentPatient();

// A menu of the inquiry entries (the list's right-click menu when there is no main window).
QMenu *buildInquiryMenu(QWidget *parent);

} // namespace shell
