#pragma once

// The components whose members arrive with the windows that call them; for now they take their
// set-up calls (the connection by string, DrugsORCSR, Class_Terminate) from the base class.

#include "components/component.h"
#include "platform/data/recordset.h"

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
// The request lists of one admission, read from STATION..tbNurseCommunicationFile on the
// component's connection (the connection string of the classic call is accepted and not used).
class clsRequest : public Component
{
public:
    // Type "1" the processed requests, "2" the pending ones, "3" the exams with results; any
    // other type gives no rows. Processed and result rows carry "ITEM DESCRIPTION", "QTY",
    // "DEPT", "Request Date/Time", "Code", "REQUESTED BY", "PROCESS DATE/TIME", "PROCESSED BY",
    // "RESULT DATE/TIME", "RESULT BY" and "Remarks"; pending rows the description first, the
    // department third and the request number last. A failing read is thrown.
    data::Recordset GetRequests(const QString &connectionString, const QString &idNum,
                                const QString &requestType) const;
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
