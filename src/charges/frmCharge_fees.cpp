// Post Charges: the rate class that prices other revenue items (the roads themselves are the
// charge-entry family's, charge_entry_window_roads.cpp).
#include "charges/frmCharge.h"
#include "core/app_state.h"
#include "core/patient_classification.h"
#include "core/rates_charges.h"

namespace charges {

QString frmCharge::otherRevenueClass() const
{
    const QString idNum = m_admission.IDNum;
    QString rateClass;
    if (core::app().HospitalSettings.SiteCode == u"TOVA") {
        if (IsHMOPatient(idNum))
            rateClass = QStringLiteral("H");
    } else {
        rateClass = core::GetRateClass(idNum, m_admission.PatientType, m_admission.Room);
    }
    return withRateOverrides(rateClass);
}

} // namespace charges
