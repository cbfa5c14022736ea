/*
 * Loads the hospital-wide settings from the first row of one table into a plain struct. The load
 * works on a copy: clearForLoad() resets it, readRow() overlays the columns that hold a value, and
 * only then does the copy replace the caller's settings. A value therefore comes either from the
 * row or from the clearing step, which keeps some fields and resets the others to their defaults.
 */
#include "core/hospital_settings.h"

#include "core/setting_columns.h"
#include "platform/data/connection.h"

namespace core {

namespace {

// Resets the whole struct and then puts back the listed fields. A flag added to the struct is thus
// cleared without a change here, but a new field that must outlive a load has to be added to this
// list.
void clearForLoad(HospitalSettingValues &s)
{
    // Texts, Bygeneric and CashStatRate keep their earlier content through a load.
    const HospitalSettingValues kept = s;
    s = HospitalSettingValues {};
    s.HospitalCompany = kept.HospitalCompany;
    s.HospitalAddress1 = kept.HospitalAddress1;
    s.Bygeneric = kept.Bygeneric;
    s.MTSServerName = kept.MTSServerName;
    s.PhoneNum = kept.PhoneNum;
    s.SiteCode = kept.SiteCode;
    s.TinNo = kept.TinNo;
    s.CashStatRate = kept.CashStatRate;
}

// Columns are found by name, so their order in the table does not matter. For example, if
// IsShowAmount was true and CashStatRate 20 before the load and both columns are now Null, the
// result is false and 20, because only the rate survived the clearing.
void readRow(const data::Recordset &rs, HospitalSettingValues &s)
{
    using namespace settings;
    readText(rs, QStringLiteral("Company"), s.HospitalCompany);
    readText(rs, QStringLiteral("Address1"), s.HospitalAddress1);
    readYesNo(rs, QStringLiteral("Bygeneric"), s.Bygeneric);
    readText(rs, QStringLiteral("MTSServerName"), s.MTSServerName);
    readYesNo(rs, QStringLiteral("IsNursePrint"), s.IsNursePrint);
    readText(rs, QStringLiteral("PhoneNum"), s.PhoneNum);
    readText(rs, QStringLiteral("clientname"), s.SiteCode);
    // The tax number is read joined to an empty text, so a Null one empties it.
    if (const auto tin = columnValue(rs, QStringLiteral("TinNo")))
        s.TinNo = joinedText(*tin);
    readYesNo(rs, QStringLiteral("IsLBDirectCharging"), s.IsLBDirectCharging);
    readYesNo(rs, QStringLiteral("IsXRDirectCharging"), s.IsXRDirectCharging);
    readYesNo(rs, QStringLiteral("IsUSDirectCharging"), s.IsUSDirectCharging);
    readYesNo(rs, QStringLiteral("IsCTDirectCharging"), s.IsCTDirectCharging);
    readYesNo(rs, QStringLiteral("IsHSDirectCharging"), s.IsHSDirectCharging);
    readYesNo(rs, QStringLiteral("IsShowAmount"), s.IsShowAmount);
    readYesNo(rs, QStringLiteral("IsPrintChargeSlip"), s.IsPrintChargeSlip);
    readYesNo(rs, QStringLiteral("IsAllowRoomTransferWithPendingRequest"),
              s.IsAllowRoomTransferWithPendingRequest);
    readYesNo(rs, QStringLiteral("IsAllowZeroAmountForORProcedures"),
              s.IsAllowZeroAmountForORProcedures);
    readYesNo(rs, QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"),
              s.IsAllowSupervisorCodeForCancellationOfCharges);
    readYesNo(rs, QStringLiteral("IsAllowPostReturnMedicinesInDR"),
              s.IsAllowPostReturnMedicinesInDR);
    readYesNo(rs, QStringLiteral("IsAllowClinicalAssessmentWithoutValidation"),
              s.IsAllowClinicalAssessmentWithoutValidation);
    readYesNo(rs, QStringLiteral("IsAllowEntryOfReasonForCancellation"),
              s.IsAllowEntryOfReasonForCancellation);
    readInt16(rs, QStringLiteral("PSIOxygenComputationType"), s.PSIOxygenComputationType);
    readYesNo(rs, QStringLiteral("isstat"), s.isstat);
    readDouble(rs, QStringLiteral("CashStatRate"), s.CashStatRate);
    readYesNo(rs, QStringLiteral("AllowZeroOnHand"), s.AllowZeroOnHand);
    readYesNo(rs, QStringLiteral("IsCompanyPrice"), s.IsCompanyPrice);
    readYesNo(rs, QStringLiteral("isAllowEditAmount"), s.isAllowEditAmount);
    readYesNo(rs, QStringLiteral("IsShowMarkUp"), s.IsShowMarkUp);
    readYesNo(rs, QStringLiteral("blnRequireRadioReason"), s.blnRequireRadioReason);
    readYesNo(rs, QStringLiteral("HighAlert"), s.HighAlert);
    readYesNo(rs, QStringLiteral("AutoBillingDate"), s.AutoBillingDate);
    readYesNo(rs, QStringLiteral("IsAllowNurseToDischarge"), s.IsAllowNurseToDischarge);
    readYesNo(rs, QStringLiteral("isORTechPrint"), s.isORTechPrint);
}

} // namespace

void loadHospitalSettings(data::Connection &connection, HospitalSettingValues &settings)
{
    // Read into a copy: a failing query must leave every check as it was (an outage must never
    // switch the stock, credit or supervisor checks off).
    data::Recordset rs
        = connection.open(QStringLiteral("Select * from PATIENT_DATA..tbHospitalInfo"));
    // Starts from the current settings, not from an empty struct, because clearForLoad() takes the
    // values it keeps from here.
    HospitalSettingValues next = settings;
    clearForLoad(next);
    // An empty table is no error: the kept texts and rate remain, and every other value goes to
    // its default.
    if (!rs.eof())
        readRow(rs, next);
    // The only write to the caller's struct. An exception from the query or from reading a column
    // leaves before this point, so the caller never sees a half-read mix of old and new values.
    settings = next;
}

} // namespace core
