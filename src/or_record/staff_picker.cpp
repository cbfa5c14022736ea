/*
 * Opens the staff picker and returns the code and name held in the application state.
 */
#include "or_record/staff_picker.h"

#include "core/app_state.h"
#include "delivery/frmStaff.h"

namespace or_record {

StaffPick pickStaff(const QString &searchKey)
{
    delivery::showStaffPicker(searchKey);
    return {core::app().SelectedStaffCode, core::app().SelectedStaffName};
}

} // namespace or_record
