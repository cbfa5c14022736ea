#include "pharmacy/frmPHEntry.h"

namespace pharmacy {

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

QList<RequestColumn> frmPHEntry::medicineColumns()
{
    const QString codeHint
        = QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>.");
    return {
        {Role::RowNumber, QStringLiteral("# "), 0, 0, false, true, true, QString()},
        {Role::Code, QStringLiteral("Code "), 800, 5, false, false, true, codeHint},
        {Role::Description, QStringLiteral("Item Description    "), 4900, 35, false, true, true,
         QString()},
        {Role::DosageCode, QStringLiteral("Dosage "), 800, 8, false, false, true,
         QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>.")},
        {Role::Quantity, QStringLiteral("Quantity"), 1000, 3, true, false, true,
         QStringLiteral("Type Quantity to request then Press <Enter>.")},
        {Role::Amount, QStringLiteral("Amount "), 800, 3, true, true, true, QString()},
        {Role::Remarks, QStringLiteral("Remarks    "), 2200, 30, false, false, true,
         QStringLiteral("Type additional remarks and then press <Enter>.")},
        {Role::Generic, QString(), 1, 0, false, true, false, QString()},
        {Role::UnitPrice, QString(), 1, 0, false, true, false, QString()},
        {Role::Stat, QStringLiteral("STAT"), 600, 1, false, false, false,
         QStringLiteral("Type [Y]-YES if the medicine is STAT and [N]-NO if it is Routine and "
                        "then Press <Enter>.")},
    };
}

frmPHEntry::frmPHEntry() : ItemRequestEntry(medicinePolicy(), medicineColumns()) { }

} // namespace pharmacy
