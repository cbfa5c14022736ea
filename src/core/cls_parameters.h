#pragma once

#include <QString>

namespace data {
class Connection;
}

// The station setup switches, in member order: X(kind, property, key). The key is the text of
// STATION..tbNurseSetup.Field that fills the property, compared exactly (letter case included).
// Kinds:
//   YesNo         on only when a row holds exactly "1"; default off
//   OnUnlessZero  default on; only the value "0" turns it off
//   Text          a row's non-empty value, untrimmed; default empty
//   UpperText     as Text, upper-cased
//   TextDefaultA  as Text, default "A"
#define CORE_STATION_SWITCHES(X)                                                                   \
    X(YesNo, ValidateIfORProcedure, "NurseValidateIfORProcedure")                                  \
    X(Text, RevenueForRequestingDoctor, "DRRevenueForRequestingDoctor")                            \
    X(YesNo, AllowExcludePackageItems, "NurseAllowExcludePackageItems")                            \
    X(YesNo, AllowInternationalRate, "DRAllowInternationalRate")                                   \
    X(YesNo, EditNurseNotes, "NurseEditNurseNotes")                                                \
    X(Text, BirCSlipFormat, "BirCSlipFormat")                                                      \
    X(YesNo, FifteenCSlipFormat, "FifteenCSlipFormat")                                             \
    X(YesNo, HideProcedureSuppliesRpt, "HideProcedureSuppliesRpt")                                 \
    X(Text, NewCSlipFormat, "CSlipFormat")                                                         \
    X(YesNo, ShowCF4, "DRShowCF4")                                                                 \
    X(Text, RequireCF4Start, "CF4RequireStart")                                                    \
    X(YesNo, NoPNFByPass, "NoPNFByPass")                                                           \
    X(YesNo, CheckPNF, "CheckPNF")                                                                 \
    X(Text, TestServer, "TestServerIP")                                                            \
    X(Text, LiveServer, "LiveServerIP")                                                            \
    X(YesNo, HideServerIP, "HideServerIP")                                                         \
    X(YesNo, ShowDosagePostMedicines, "DRShowDosagePostMedicines")                                 \
    X(YesNo, OutInPHICSameChecking, "OutInPHICSameChecking")                                       \
    X(YesNo, DisableRoomTransferNotice, "DisableRoomTransferNotice")                               \
    X(YesNo, EnableChartEntry, "DREnableChartEntry")                                               \
    X(YesNo, DontRequireCirc, "ORDontRequireCirc")                                                 \
    X(YesNo, DontRequireScrub, "ORDontRequireScrub")                                               \
    X(YesNo, DontRequireAnesthesia, "ORDontRequireAnesthesia")                                     \
    X(YesNo, DontRequireAnes, "ORDontRequireAnes")                                                 \
    X(YesNo, UseNonPHICDescription, "ORUseNonPHICDescription")                                     \
    X(YesNo, RequireChartCategory, "ORRequireChartCategory")                                       \
    X(YesNo, DontRequirePHICCOde, "ORDontRequirePHICCode")                                         \
    X(YesNo, ShowCompleteInc, "ORShowCompleteInc")                                                 \
    X(YesNo, ClinicalOperationWithNoPostCharge, "ClinicalOperationWithNoPostCharge")               \
    X(YesNo, ShowAnesthesiaDone, "ORShowAnesthesiaDone")                                           \
    X(YesNo, DisableDcrOrder, "DRDisableDcrOrder")                                                 \
    X(YesNo, HideCSPHRequestAmt, "NurseHideCSPHRequestAmt")                                        \
    X(YesNo, DontAllowINCPackage, "DRDontAllowINCPackage")                                         \
    X(YesNo, DRProceduresAllSection, "DRProceduresAllSection")                                     \
    X(YesNo, UseNewDRMarkUp, "UseNewDRMarkUp")                                                     \
    X(YesNo, AskForHAMADetails, "AskForHAMADetails")                                               \
    X(YesNo, RateIforER, "DRRateIforER")                                                           \
    X(YesNo, DRHMORateByRoomClass, "DRHMORateByRoomClass")                                         \
    X(YesNo, EnableDRHMORate, "EnableDRHMORate")                                                   \
    X(YesNo, ClinAssessRequireDx, "ClinAssessRequireDx")                                           \
    X(YesNo, NotifyZeroAmount, "NotifyZeroAmount")                                                 \
    X(YesNo, HidePackageItemPrice, "HidePackageItemPrice")                                         \
    X(YesNo, DontMixPackages, "DontMixPackages")                                                   \
    X(YesNo, OnlyShowPackageCSlip, "OnlyShowPackageCSlip")                                         \
    X(YesNo, NoDirectReturnSupplies, "NoDirectReturnSupplies")                                     \
    X(YesNo, SupplyRateBasePType, "DRSupplyRateBasePType")                                         \
    X(YesNo, NoPackageItemExclude, "NoPackageItemExclude")                                         \
    X(UpperText, DefaultDosage, "DRDefaultDosage")                                                 \
    X(YesNo, InventoryRoomClassRate, "InventoryRoomClassRate")                                     \
    X(YesNo, DisablePackageIfNotTagged, "DisablePackageIfNotTagged")                               \
    X(YesNo, EnablePulmoResultPrint, "EnablePulmoResultPrint")                                     \
    X(YesNo, ShowReprintLab, "DRShowReprintLab")                                                   \
    X(YesNo, AllowPostChargeCashBasisPx, "DRAllowPostChargeCashBasisPx")                           \
    X(YesNo, DisableLBCancellation, "DisableLBCancellation")                                       \
    X(OnUnlessZero, ClinicalAssessmentRateByAccomodation,                                          \
      "DRClinicalAssessmentRateByAccomodation")                                                    \
    X(TextDefaultA, ClinicalAssessmentRate, "DRClinicalAssessmentRate")                            \
    X(YesNo, DRAllowRequestPersonalPx, "DRAllowRequestPersonalPx")                                 \
    X(YesNo, EnableCashAssessmentForAll, "DREnableCashAssessmentForAll")                           \
    X(YesNo, SupervisorEditAmountPostCharge, "DRSupervisorEditAmountPostCharge")                   \
    X(YesNo, NurseShowDosage, "NurseShowDosage")                                                   \
    X(YesNo, NurseShowRoute, "NurseShowRoute")                                                     \
    X(YesNo, ValidateCF4ORTech, "ORValidateCF4ORTech")                                             \
    X(YesNo, NursePrintCF4, "ORPrintCF4")                                                          \
    X(YesNo, EnableSurgicalMemoForm, "EnableSurgicalMemoForm")                                     \
    X(YesNo, ShowSignature, "ORShowSignature")                                                     \
    X(YesNo, HideOpenHeartCategory, "ORHideOpenHeartCategory")                                     \
    X(YesNo, HideMediumCategory, "ORHideMediumCategory")                                           \
    X(YesNo, ShowOperationDone, "ORShowOperationDone")                                             \
    X(YesNo, ShowSpecimen, "ORShowSpecimen")                                                       \
    X(YesNo, RequireAntibioticGiven, "ORRequireAntibioticGiven")                                   \
    X(YesNo, DontAllowDischargedClinicalOperation, "ORDontAllowDischargedClinicalOperation")       \
    X(Text, ClientRUVtext, "ORClientRUVtext")                                                      \
    X(YesNo, EnableORPrcAsstNurse, "EnableORPrcAsstNurse")                                         \
    X(YesNo, ShowORTechWarning, "ORShowOrtechWarning")                                             \
    X(YesNo, OREnableCaseNumberEntry, "OREnableCaseNumberEntry")                                   \
    X(YesNo, RequireOperativeDiagnosis, "ORRequireOperativeDiagnosis")                             \
    X(YesNo, CheckCredLim, "CheckCredLim")                                                         \
    X(YesNo, EnableLabResultRelease, "EnableLabResultRelease")

#define CORE_SWITCH_TYPE_YesNo bool
#define CORE_SWITCH_TYPE_OnUnlessZero bool
#define CORE_SWITCH_TYPE_Text QString
#define CORE_SWITCH_TYPE_UpperText QString
#define CORE_SWITCH_TYPE_TextDefaultA QString

namespace core {

// The station setup switches: the Field/value rows of STATION..tbNurseSetup whose status is '1',
// one read-only property per switch (see CORE_STATION_SWITCHES for the keys and kinds). The
// process holds one, AppState::Parameters, reloaded by LoadSettings.
class clsParameters
{
public:
    clsParameters();

#define CORE_SWITCH_GETTER(kind, name, key)                                                        \
    CORE_SWITCH_TYPE_##kind name() const                                                           \
    {                                                                                              \
        return m_##name;                                                                           \
    }
    CORE_STATION_SWITCHES(CORE_SWITCH_GETTER)
#undef CORE_SWITCH_GETTER

    // Reloads every switch from the shared connection (core::db()).
    void LoadParameters();
    // Reloads from `connection`. Every switch is reset to its default, then each active row is
    // applied in the order the server returns them, so each switch follows its row: a row
    // removed or set to "0" turns its switch off at the next load. When the query fails the DbError
    // passes to the caller and the switches keep the values of the previous load.
    void LoadParameters(data::Connection &connection);

    // Applies one Field/value row as a load does; a key that names no switch is ignored.
    // Tests of other windows use it to switch a setting on without a database row.
    void applyRow(const QString &key, const QString &value);
    // Back to the defaults.
    void resetToDefaults();

private:
#define CORE_SWITCH_MEMBER(kind, name, key) CORE_SWITCH_TYPE_##kind m_##name {};
    CORE_STATION_SWITCHES(CORE_SWITCH_MEMBER)
#undef CORE_SWITCH_MEMBER
};

} // namespace core
