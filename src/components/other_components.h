#pragma once

// The components whose members arrive with the windows that call them; for now they take their
// set-up calls (the connection by string, DrugsORCSR, Class_Terminate) from the base class.

#include "components/component.h"
#include "components/drug_item.h"
#include "components/drug_list.h"
#include "components/results.h"
#include "platform/data/recordset.h"

#include <QDateTime>

namespace components {

// GenericListLib.clsListGeneric lives in drug_list.h.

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
    // department third and the request number last. Type "4" the vital-sign readings with
    // "DATE / TIME", "BLOOD PRESSURE", "Temperature", "RESPIRATORY RATE", "PULSE RATE",
    // "Oxygen Saturation", "Encoder", "ItemID", "Protocol", "Remarks", "Remarks2" and
    // "ScheduleTime". A failing read is thrown.
    data::Recordset GetRequests(const QString &connectionString, const QString &idNum,
                                const QString &requestType) const;
};
// The confinements of one patient: in-patient admissions and ER/OPD visits.
class clsConfinement : public Component
{
public:
    // "Admision No.", "Admision Date/Time", "Discharged Date/Time" and "Room" ("ER/OPD" for a
    // visit) of the patient's confinements that began up to the end of `admissionDate`'s day
    // (all of them for a null date), newest first. A failing read is thrown.
    data::Recordset GetConfinementPeriod(const QString &connectionString,
                                         const QString &hospitalNumber,
                                         const QDateTime &admissionDate) const;
};
// The results of one confinement by type.
class clsConfinementResults : public Component
{
public:
    // Type "1" the medicines the pharmacy processed ("transdate", "Drug Name", "Dosage",
    // "Quantity"); "2" X-ray, "3" ultrasound and "4" CT-scan examinations ("Examination",
    // "Exam. Date", "Interpretation"), oldest first. Any other type gives no rows.
    data::Recordset GetConfinementResults(const QString &connectionString, const QString &idNum,
                                          const QString &resultType) const;
};
} // namespace WardActivityLib

namespace SlipListLib {
class clsChargeSlip : public Component
{
};
} // namespace SlipListLib

namespace IssuedMedsLib {
// The pick list of what an admission was issued: one line per charge slip and item of the kind
// `DrugsORCSR` names (true medicines, false supplies), with the issued and returned quantities.
// issued_medicines.cpp.
class clsIssuedMedicines : public Component
{
public:
    // Lists the admission's issued lines under `title`; answers the picked item's code, "" when
    // nothing was picked. `Chargeslip` and `IssuedQuantity` then describe the picked line.
    QString ListIssuedbyDrugs(const QString &idNum, const QString &title);
    // The same, offering only the lines of one charge slip.
    QString ShowList(const QString &idNum, const QString &chargeSlip, const QString &patientName);

    QString Chargeslip;
    double IssuedQuantity = 0;

private:
    QString pick(const QString &idNum, const QString &chargeSlip, const QString &title);
};
} // namespace IssuedMedsLib

namespace PatientRecLib {
// The patient record of one admission or outpatient visit (a number ending in "B").
// patient_record.cpp.
class Patient : public Component
{
public:
    // True when the admission is found; the properties below then describe it (all blank
    // otherwise). A failing read is thrown.
    bool LoadInfo(const QString &idNum);

    QString AdmissionNumber;
    QString HospitalNumber;
    QString PatientName;
    QString Doctor;
    QString RoomNumber;
    QString Room; // the room's class
    QString StationID;
    QString Station;
    QString Age;
    QString Sex;
};
} // namespace PatientRecLib

namespace ORVANTACLASSES {
// The claim-form checker of the login component's class library.
class clsCF4 : public Component
{
};
} // namespace ORVANTACLASSES

} // namespace components
