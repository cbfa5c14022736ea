#pragma once

#include "components/component.h"

namespace components::DiagCodeLib {

// The ICD-10 look-up: a modal pick list over the ICD-10 code table (MEDICARE..tbICD10, code and
// description). Given its connection through ActiveConnection.
class ICDCodeSearch : public Component
{
public:
    // True on a pick; ICDCode and ICDDescription then hold it (else they are empty).
    bool ValidateICDCode(const QString &searchText = QString());

    QString ICDCode;
    QString ICDDescription;
};

} // namespace components::DiagCodeLib
