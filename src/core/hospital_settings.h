#pragma once

#include <QString>
#include <cstdint>

namespace data {
class Connection;
}

namespace core {

// The hospital's settings: the first row of PATIENT_DATA..tbHospitalInfo, each value named after
// its column except Company (HospitalCompany), Address1 (HospitalAddress1) and clientname
// (SiteCode).
struct HospitalSettingValues
{
    QString HospitalCompany;
    QString HospitalAddress1;
    bool Bygeneric = false;
    QString MTSServerName;
    bool IsNursePrint = false;
    QString PhoneNum;
    QString SiteCode;
    QString TinNo;
    bool IsLBDirectCharging = false;
    bool IsXRDirectCharging = false;
    bool IsUSDirectCharging = false;
    bool IsCTDirectCharging = false;
    bool IsHSDirectCharging = false;
    bool IsShowAmount = false;
    bool IsPrintChargeSlip = false;
    bool IsAllowRoomTransferWithPendingRequest = false;
    bool IsAllowZeroAmountForORProcedures = false;
    bool IsAllowSupervisorCodeForCancellationOfCharges = false;
    bool IsAllowPostReturnMedicinesInDR = false;
    bool IsAllowClinicalAssessmentWithoutValidation = false;
    bool IsAllowEntryOfReasonForCancellation = false;
    std::int16_t PSIOxygenComputationType = 0;
    bool isstat = false;
    double CashStatRate = 0;
    bool AllowZeroOnHand = false;
    bool IsCompanyPrice = false;
    bool isAllowEditAmount = false;
    bool IsShowMarkUp = false;
    bool blnRequireRadioReason = false;
    bool HighAlert = false;
    bool AutoBillingDate = false;
    bool IsAllowNurseToDischarge = false;
    bool isORTechPrint = false;
};

// Reads the hospital settings into `settings`. The yes/no values (but Bygeneric) and
// PSIOxygenComputationType are cleared first; a missing or Null column leaves its value as the
// clearing left it (texts, Bygeneric and CashStatRate keep their earlier content). When the
// query fails, DbError is thrown and `settings` is not touched at all.
void loadHospitalSettings(data::Connection &connection, HospitalSettingValues &settings);

} // namespace core
