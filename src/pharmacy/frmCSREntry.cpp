/*
 * Configures the shared item request window for supplies. supplyPolicy() gives the texts, codes
 * and switches, supplyColumns() the columns of the grid, and the constructor hands both to
 * ItemRequestEntry. Nothing here keeps state or overrides a method, so the window's behaviour is
 * changed through a policy field or a column.
 */
#include "pharmacy/frmCSREntry.h"

namespace pharmacy {

namespace {

// Starts from the defaults of ItemRequestPolicy and overwrites them field by field. The medicine
// policy sets far fewer fields, so a changed default reaches the medicine windows but not a field
// spelled out here.
ItemRequestPolicy supplyPolicy()
{
    ItemRequestPolicy p;
    p.caption = QStringLiteral("Central Supply Request Entry");
    p.department = QStringLiteral("CS");
    // The medicine windows use class "20"; together with the department code this is what sets the
    // two kinds of request apart.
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

// The list order is the order of the columns on the grid. Each column also carries a role, by
// which a cell can be found without knowing its position. Unlike the medicine list there is no
// Generic column, so UnitPrice follows Remarks directly.
QList<RequestColumn> supplyColumns()
{
    // Members left out keep the defaults of RequestColumn. Designated initializers have to follow
    // the order in which the members are declared, so an added one goes in its declared place and
    // not simply at the end. The widths add up to 10301: 800 + 4900 + 1000 + 800 + 2200 + 1 + 600,
    // with the row number and the dosage taking no room.
    return {
        {.role = Role::RowNumber,
         .heading = QStringLiteral("# "),
         .width = 0,
         .maxLength = 0,
         .exempt = true},
        {.role = Role::Code,
         .heading = QStringLiteral("Code "),
         .width = 800,
         .maxLength = 5,
         .hint = QStringLiteral("Type Item Code or first four letters of Item Name then Press "
                                "<Enter>.")},
        {.role = Role::Description,
         .heading = QStringLiteral("Item Description    "),
         .width = 4900,
         .maxLength = 35,
         .exempt = true},
        // Kept for the request's dosage value, which is always empty for a supply.
        {.role = Role::DosageCode,
         .heading = QStringLiteral("Dosage "),
         .width = 0,
         .maxLength = 8,
         .exempt = true,
         .hint
         = QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>.")},
        {.role = Role::Quantity,
         .heading = QStringLiteral("Quantity"),
         .width = 1000,
         .maxLength = 3,
         .numeric = true,
         .hint = QStringLiteral("Type Quantity to request then Press <Enter>.")},
        {.role = Role::Amount,
         .heading = QStringLiteral("Amount "),
         .width = 800,
         .maxLength = 3,
         .numeric = true,
         .exempt = true},
        {.role = Role::Remarks,
         .heading = QStringLiteral("Remarks "),
         .width = 2200,
         .maxLength = 30,
         .hint = QStringLiteral("Type Addition Remarks and then Press <Enter>.")},
        {.role = Role::UnitPrice, .width = 1, .maxLength = 0, .exempt = true, .leftAligned = false},
        {.role = Role::Stat,
         .heading = QStringLiteral("STAT"),
         .width = 600,
         .maxLength = 1, // "Y" or "N", into the request's one-character Stat
         .leftAligned = false,
         .hint
         = QStringLiteral("Type [Y]-YES if the medicine is STAT and [N]-NO if it is Routine and "
                          "then Press <Enter>.")},
    };
}

} // namespace

// Both functions run before the base class is constructed, which is possible because they are free
// functions that need no window.
frmCSREntry::frmCSREntry() : ItemRequestEntry(supplyPolicy(), supplyColumns()) { }

} // namespace pharmacy
