#pragma once

#include "components/component.h"

namespace components::RVSOrvanta {

// The relative-value-scale look-up over MEDICARE..tbMedRVS.
class RVS : public Component
{
public:
    // The modal pick list; true on a pick. Afterwards the three values describe the pick, or
    // are empty when the list was closed without one.
    bool List(const QString &searchText = QString());

    QString RVSCode;
    QString RVSDescription;
    QString RVSPoints; // the unit value, as text
};

} // namespace components::RVSOrvanta
