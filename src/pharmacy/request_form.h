#pragma once

// The request form "PHCSRequest.RPT": its 13 values from the workspace header and the last user
// validation, opened and shown in the modal report viewer.

#include <QString>
#include <QVariantList>

namespace pharmacy {

// The values in the template's order: copy label, patient, hospital number, age/sex, "",
// account, room, validated user's name, department, admission, validated user's id, reprint
// flag, request number ("" for the latest request of the admission, department and user).
QVariantList requestFormValues(const QString &copyLabel, const QString &department, bool reprint,
                               const QString &requestNum);

// Opens the form and shows it modally under `caption`; failures are thrown.
void showRequestForm(const QVariantList &values, const QString &caption);

} // namespace pharmacy
