#pragma once

// The components whose members arrive with the windows that call them; for now they take their
// set-up calls (the connection by string, DrugsORCSR, Class_Terminate) from the base class.

#include "components/component.h"

namespace components {

namespace DrugItemLib {
class clsDrug : public Component
{
};
} // namespace DrugItemLib

namespace DrugListLib {
class clsListDrugs : public Component
{
};
} // namespace DrugListLib

namespace GenericListLib {
class clsListGeneric : public Component
{
};
} // namespace GenericListLib

namespace ResultViewerLib {
class Labresultviewer : public Component
{
};
} // namespace ResultViewerLib

namespace WardActivityLib {
class clsRequest : public Component
{
};
class clsResults : public Component
{
};
class clsConfinement : public Component
{
};
class clsConfinementResults : public Component
{
};
} // namespace WardActivityLib

namespace SlipListLib {
class clsChargeSlip : public Component
{
};
} // namespace SlipListLib

namespace IssuedMedsLib {
class clsIssuedMedicines : public Component
{
};
} // namespace IssuedMedsLib

namespace PatientRecLib {
class Patient : public Component
{
};
} // namespace PatientRecLib

namespace ORVANTACLASSES {
// The claim-form checker of the login component's class library.
class clsCF4 : public Component
{
};
} // namespace ORVANTACLASSES

} // namespace components
