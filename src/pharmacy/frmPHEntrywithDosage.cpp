/*
 * Adds a free-text dosage to the medicine request window and stores it in the Frequency field of
 * the saved request. Columns and policy are copies of frmPHEntry's, altered before the base
 * constructor takes them. During entry, enterFreeDosage() warns about an empty dosage and leaves
 * the rest to the base class. When a row is saved, rowSaved() reads the dosage back from the grid
 * and updates two tables through updateFrequency().
 */
#include "pharmacy/frmPHEntrywithDosage.h"

#include "core/app_state.h"
#include "pharmacy/frmPHEntry.h"
#include "pharmacy/pharmacy_hooks.h"
#include "platform/data/connection.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"

namespace pharmacy {

namespace {

constexpr int frequencyWidth = 1400; // twips

// Index 3 is the dosage code in frmPHEntry's list. Only its heading and width change; its role
// stays DosageCode, so code that looks cells up by role still finds it.
QList<RequestColumn> dosageColumns()
{
    QList<RequestColumn> columns = frmPHEntry::medicineColumns();
    const int code = 3;
    columns[code].heading = QStringLiteral("Freq. ");
    // A frequency shows as its name ("AS DIRECTED"), wider than a code; the description gives
    // the room up.
    columns[code].width = frequencyWidth;
    // Inserting at 4 puts the typed dosage right after the code and moves the quantity from 4 to
    // 5, with the later columns following.
    columns.insert(code + 1,
                   RequestColumn {.role = Role::FreeDosage,
                                  .heading = QStringLiteral("Dosage "),
                                  .width = 1400, // "500 MG" and more, whole
                                  .maxLength = 20,
                                  // Its own hint: the one of the column before would stay.
                                  .hint = QStringLiteral("Type the Dosage (NA if not "
                                                         "applicable) then Press <Enter>."),
                                  .keptWithoutEnter = true});
    return columns;
}

ItemRequestPolicy dosagePolicy()
{
    ItemRequestPolicy p = frmPHEntry::medicinePolicy();
    p.caption = QStringLiteral("Pharmacy Request Entry Dosage");
    return p;
}

// Sets Frequency in the rows that match request, patient and item together; when none match,
// nothing is written. A table name cannot be a bound parameter, so it goes into the text through
// arg() and has to be a fixed name from the code. The values are bound in the order of the
// question marks, which differs from the order of the arguments.
void updateFrequency(const QString &table, const QString &idNum, const QString &requestNum,
                     const QString &value, const QString &itemCode)
{
    // Works on a copy because the argument is const: 1'S is stored as 1`S.
    QString stored = value;
    stored.replace(QLatin1Char('\''), QLatin1Char('`'));
    core::db().execute(QStringLiteral("UPDATE %1 SET Frequency = ? WHERE RequestNum = ? "
                                      "AND IDNum = ? AND ItemID = ?")
                           .arg(table),
                       {stored, requestNum, idNum, itemCode});
}

} // namespace

frmPHEntrywithDosage::frmPHEntrywithDosage() : ItemRequestEntry(dosagePolicy(), dosageColumns()) { }

void frmPHEntrywithDosage::UpdateCommunicationFileField(const QString &idNum,
                                                        const QString &requestNum,
                                                        const QString &value,
                                                        const QString &itemCode)
{
    updateFrequency(QStringLiteral("STATION..tbNurseCommunicationFile"), idNum, requestNum, value,
                    itemCode);
}

void frmPHEntrywithDosage::UpdateLogBookField(const QString &idNum, const QString &requestNum,
                                              const QString &value, const QString &itemCode)
{
    updateFrequency(QStringLiteral("STATION..tbNurseLogBook"), idNum, requestNum, value, itemCode);
}

// The warning does not stop the entry. Once the message is closed the base class handles the empty
// text like any other, and its answer is returned.
bool frmPHEntrywithDosage::enterFreeDosage(int row)
{
    // An empty dosage is warned about here and refused at the save.
    if (txtEntry->text().isEmpty())
        widgets::msgBox(QStringLiteral("Dosage is required. (DEFAULT VALUE: NA if NOT "
                                       "APPLICABLE)."),
                        widgets::vbOKOnly | widgets::vbInformation, QStringLiteral("Notification"));
    return ItemRequestEntry::enterFreeDosage(row);
}

void frmPHEntrywithDosage::rowSaved(int row, const QString &requestNum)
{
    // Inside the save's transaction: a failure here undoes the request too.
    const QString id = patientWorkspace().header(HeaderBox::Id);
    // The cells are found by role, so the inserted column does not disturb them. The item code is
    // needed to pick this row's item out of a request that holds several.
    const QString dosage = cell(row, Role::FreeDosage);
    const QString code = cell(row, Role::Code);
    // Both tables get the same value, so an update left out would make them disagree about one
    // request.
    UpdateCommunicationFileField(id, requestNum, dosage, code);
    UpdateLogBookField(id, requestNum, dosage, code);
}

} // namespace pharmacy
