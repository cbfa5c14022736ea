#pragma once

#include <cstdint>

namespace data {
class Connection;
}

namespace core {

// The station's nursing settings: the first row of STATION..tbNursing_Settings.
struct NursingSettingValues
{
    bool EnableMotherLabor = false;
    bool ValidateUnusedMedClearance = false;
    bool DRNoPreprinted = false;
    bool ShowPrecautions = false;
    bool NoRequestingAfterFinalNotice = false;
    bool AppendDrugDescCharge = false;
    bool PrintPHCSRequest = false;
    std::int16_t AssessmentMaxItems = 0; // 0 = no limit
    bool DRShowLabSpecimen = false;
    bool NurseResultDispositionOnly = false;
};

// Reads the nursing settings into `settings`: everything is cleared first and a missing or Null
// column stays cleared. When the query fails, DbError is thrown and `settings` is not touched.
void loadNursingSettings(data::Connection &connection, NursingSettingValues &settings);

} // namespace core
