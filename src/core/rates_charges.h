#pragma once

// Rates and reference numbers of the charge windows: the rate class of an admission, the rates
// put into an entry row's unit price (doctors, procedures, HMO members, packages), the admission
// package, whether a reference number is booked already, and the main window's next charge-slip
// number. They run on the shared connection; unless said otherwise a failing statement, or a
// Null where a rate is expected, is thrown (data::DbError) to the caller. Admission numbers and
// other text arguments are trimmed.

#include <QString>
#include <optional>

class QLabel;

namespace data {
class Connection;
}

namespace core {

// What the rate look-ups ask of the patient-classification checks. The standard sources are the
// shared checks themselves; tests put a fake in their place.
class RateClassSources
{
public:
    virtual ~RateClassSources() = default;
    // The class letter of a room, "" when unclassified. A failure is thrown.
    virtual QString roomClass(const QString &roomId) = 0;
    // The rate type letter of an outpatient visit, "" without a row. A failure is thrown.
    virtual QString opdRateType(const QString &idNum) = 0;
    // Whether the visit is an emergency-room visit. A failure is thrown.
    virtual bool isERPatient(const QString &idNum) = 0;
};

RateClassSources &standardRateClassSources();

// The rate class letter: "F" for an admission priced specially, "A" for an outpatient ("H" for
// rate type "H" at site WIRAN), else the class of `roomCode`; "A" for an unknown admission.
QString GetRateClass(const QString &idNum, const QString &patientType, const QString &roomCode,
                     RateClassSources &sources = standardRateClassSources());

// The doctor's fee for the rate class; 0 without one.
double GetDoctorRate(const QString &doctorCode, const QString &rateClass);

// The procedure's rate for the admission; 0 without one.
double GetProcedureRUVRate(const QString &idNum, const QString &itemCode);

// Whether the doctor has an active fee above 0.
bool DoctorHasBillRate(const QString &doctorCode);

// Whether the admission's HMO class is "P". A failure shows the common error box and answers
// false.
bool IsHMOClassP(const QString &idNum);

// The HMO rate of an item for an admission of HMO class "P"; 0 when the admission is of no such
// HMO or has no rate row for the item. Empty ("no rate") when a look-up failed or the rate row
// holds a Null rate, after the common error box: the caller refuses the line rather than price
// it at 0.
std::optional<double> GetHMORate(const QString &idNum, const QString &roomCode,
                                 const QString &revenueCode, const QString &itemCode,
                                 RateClassSources &sources = standardRateClassSources());

// The package's rate for class "A" to "E" as plain number text ("150", "-20.5"); "" for an
// unknown package or another class.
QString GetPackageRate(const QString &packageId, const QString &rateClass);

// The name of the admission's package; "" when it has none. Patient type "I" reads the
// admission, any other type the outpatient visit.
QString GetAdmissionPackage(const QString &idNum, const QString &patientType);

// Whether an inpatient admission is tagged with a package. A failure answers false (untagged),
// without a box.
bool HasAdmissionPackage(const QString &idNum);

// Whether a reference number is booked in the inpatient or outpatient bills or the stock card.
bool IsRefNumUsed(const QString &refNum);
// The same on a given connection (a draw running on a connection of its own).
bool IsRefNumUsed(data::Connection &connection, const QString &refNum);

// Shows the charge-slip counter in `label` (the main window's lblCS(1)); an empty counter table
// leaves the label as it is.
void RefreshNextChargeSlip(QLabel *label);

} // namespace core
