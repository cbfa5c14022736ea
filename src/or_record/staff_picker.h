#pragma once

#include <QString>

namespace or_record {

// A nurse picked in the staff picker; both empty when it was closed without a choice.
struct StaffPick
{
    QString code;
    QString name;
};

// Shows the staff picker "DR Staff" (headed by the hospital's name) for the staff whose last
// name starts with `searchKey` and answers its pick (SelectedStaffCode, SelectedStaffName).
StaffPick pickStaff(const QString &searchKey);

} // namespace or_record
