/*
 * Builds the policy and the columns for medicine requests and opens ItemRequestEntry with them
 * unchanged. Both functions are static and return by value, so the dosage and routing windows can
 * take a copy, alter it and pass it to the same base. A change made here reaches those two windows
 * as well, except for the caption and for the heading and width of the column at index 3, which
 * they replace.
 */
#include "pharmacy/frmPHEntry.h"

namespace pharmacy {

// Sets the texts, the department and the item class. Switches such as medicineChecks or
// quantityStartsAtOne are left at the defaults of ItemRequestPolicy, so the medicine windows
// follow any change made there.
ItemRequestPolicy frmPHEntry::medicinePolicy()
{
    ItemRequestPolicy p;
    p.caption = QStringLiteral("Pharmacy Request Entry");
    p.department = QStringLiteral("PH");
    p.itemClass = QStringLiteral("20");
    p.notice = QStringLiteral(
        "Upon hitting the SAVE button, all entered requests will be shown in the list of pending "
        "requests (Nursing Activity) and Pharmacy department will be notified. Once processed, "
        "requests will be transferred to list of processed requests.");
    p.loadHint = QStringLiteral("Type Item Code or first 4 letters of Item Name then Press "
                                "<Enter>....");
    p.duplicateText = QStringLiteral("Can't request the same medicine! Please check previous "
                                     "requests.");
    p.noItemsText = QStringLiteral("Please enter medicines to request.");
    p.saveErrorText = QStringLiteral("Error While Saving Pharmacy Requests  ");
    p.formCaption = QStringLiteral("PHARMACY REQUEST FORM");
    return p;
}

// Positions matter to the callers: the dosage and routing windows change index 3 (0 row number, 1
// code, 2 description, 3 dosage code) and insert a column of their own at 4. A column added or
// moved ahead of the dosage code would make them alter the wrong one.
QList<RequestColumn> frmPHEntry::medicineColumns()
{
    const QString codeHint
        = QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>.");
    // The widths add up to 11702. The dosage window adds a column of 1400 and so asks for 13102.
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
         .hint = codeHint},
        {.role = Role::Description,
         .heading = QStringLiteral("Item Description    "),
         .width = 4900,
         .maxLength = 35,
         .exempt = true},
        // A dosage code as long as the column takes (eight letters) shows whole; the
        // description gives up the room.
        {.role = Role::DosageCode,
         .heading = QStringLiteral("Dosage "),
         .width = 1400,
         .maxLength = 8,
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
         .heading = QStringLiteral("Remarks    "),
         .width = 2200,
         .maxLength = 30,
         .hint = QStringLiteral("Type additional remarks and then press <Enter>.")},
        {.role = Role::Generic, .width = 1, .maxLength = 0, .exempt = true, .leftAligned = false},
        {.role = Role::UnitPrice, .width = 1, .maxLength = 0, .exempt = true, .leftAligned = false},
        {.role = Role::Stat,
         .heading = QStringLiteral("STAT"),
         .width = 600,
         .maxLength = 1,
         .leftAligned = false,
         .hint
         = QStringLiteral("Type [Y]-YES if the medicine is STAT and [N]-NO if it is Routine and "
                          "then Press <Enter>.")},
    };
}

frmPHEntry::frmPHEntry() : ItemRequestEntry(medicinePolicy(), medicineColumns()) { }

} // namespace pharmacy
