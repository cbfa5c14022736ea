#include "pharmacy/frmCSREntry.h"

namespace pharmacy {

namespace {

ItemRequestPolicy supplyPolicy()
{
    ItemRequestPolicy p;
    p.caption = QStringLiteral("Central Supply Request Entry");
    p.department = QStringLiteral("CS");
    p.itemClass = QStringLiteral("21");
    p.supplyPickList = true;
    p.medicineChecks = false;
    p.notice = QStringLiteral(
        "Upon hitting the SAVE button, all entered requests will be shown in the list of pending "
        "requests (Nursing Activity) and Central Supplies department will be notified. Once "
        "processed, requests will be transferred to list of processed requests.");
    p.loadHint = QStringLiteral("Type Item Code or first four letters of Item Name then Press "
                                "<Enter>.");
    p.duplicateText = QStringLiteral("Can't request the same supply!");
    p.duplicatePickedText = QStringLiteral("Can't Request the Same Supply!");
    p.typedCodeKept = true;
    p.noItemsText = QStringLiteral("Please enter supplies to request.");
    p.saveErrorText = QStringLiteral("Error while saving requested supplies.  ");
    p.saveErrorWarning = true;
    p.formCaption = QStringLiteral("CSSR REQUEST FORM");
    p.inactiveText = QStringLiteral("Record is inactive. Please check build of items.");
    p.inactivePickedText = QStringLiteral("Record is inactive. Please check build file of items.");
    p.keepRowOnInactivePick = false;
    p.itemAlert = false;
    p.defaultDosage = false;
    p.quantityStartsAtOne = true;
    // Every cell of the row is written again; the remarks stay.
    p.clearRowOnNewCode = false;
    p.openRowCode = QString();
    p.descriptionAlwaysExempt = true;
    p.duplicateInLastRow = false;
    p.cellErrorText = QStringLiteral("Error While Selecting Supply.  ");
    p.statErrorText = QStringLiteral("Invalid entry! Please Enter <Y> STAT and <N> Non STAT.");
    p.dosageRequired = false;
    p.validationQuestion = QStringLiteral("You entered invalid user information. Entered "
                                          "request(s) will not be saved! \r\nDo you want to save "
                                          "the request(s)?");
    return p;
}

QList<RequestColumn> supplyColumns()
{
    return {
        {Role::RowNumber, QStringLiteral("# "), 0, 0, false, true, true, QString()},
        {Role::Code, QStringLiteral("Code "), 800, 5, false, false, true,
         QStringLiteral("Type Item Code or first four letters of Item Name then Press "
                        "<Enter>.")},
        {Role::Description, QStringLiteral("Item Description    "), 4900, 35, false, true, true,
         QString()},
        // Kept for the request's dosage value, which is always empty for a supply.
        {Role::DosageCode, QStringLiteral("Dosage "), 0, 8, false, true, true,
         QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>.")},
        {Role::Quantity, QStringLiteral("Quantity"), 1000, 3, true, false, true,
         QStringLiteral("Type Quantity to request then Press <Enter>.")},
        {Role::Amount, QStringLiteral("Amount "), 800, 3, true, true, true, QString()},
        {Role::Remarks, QStringLiteral("Remarks "), 2200, 30, false, false, true,
         QStringLiteral("Type Addition Remarks and then Press <Enter>.")},
        {Role::UnitPrice, QString(), 1, 0, false, true, false, QString()},
        {Role::Stat, QStringLiteral("STAT"), 600, 0, false, false, false,
         QStringLiteral("Type [Y]-YES if the medicine is STAT and [N]-NO if it is Routine and "
                        "then Press <Enter>.")},
    };
}

} // namespace

frmCSREntry::frmCSREntry() : ItemRequestEntry(supplyPolicy(), supplyColumns()) { }

} // namespace pharmacy
