/*
 * Reads the first row of the station's nursing settings, column by column, into a local set and
 * hands that set to the caller in one assignment at the end.
 */
#include "core/nursing_settings.h"

#include "core/setting_columns.h"
#include "platform/data/connection.h"

namespace core {

void loadNursingSettings(data::Connection &connection, NursingSettingValues &settings)
{
    // Read into a fresh set: a failing query leaves the previous values in place.
    data::Recordset rs
        = connection.open(QStringLiteral("Select * from STATION..tbNursing_Settings"));
    NursingSettingValues s;
    // Without a row the reads are skipped and s keeps its defaults: the switches are off and
    // AssessmentMaxItems is 0, meaning no limit.
    if (!rs.eof()) {
        using namespace settings;
        readYesNo(rs, QStringLiteral("EnableMotherLabor"), s.EnableMotherLabor);
        readYesNo(rs, QStringLiteral("ValidateUnusedMedClearance"), s.ValidateUnusedMedClearance);
        readYesNo(rs, QStringLiteral("DRNoPreprinted"), s.DRNoPreprinted);
        readYesNo(rs, QStringLiteral("ShowPrecautions"), s.ShowPrecautions);
        readYesNo(rs, QStringLiteral("NoRequestingAfterFinalNotice"),
                  s.NoRequestingAfterFinalNotice);
        readYesNo(rs, QStringLiteral("AppendDrugDescCharge"), s.AppendDrugDescCharge);
        readYesNo(rs, QStringLiteral("PrintPHCSRequest"), s.PrintPHCSRequest);
        readInt16(rs, QStringLiteral("AssessmentMaxItems"), s.AssessmentMaxItems);
        readYesNo(rs, QStringLiteral("DRShowLabSpecimen"), s.DRShowLabSpecimen);
        readYesNo(rs, QStringLiteral("NurseResultDispositionOnly"), s.NurseResultDispositionOnly);
    }
    // Replaces the whole set, so a switch that was on before and whose column is now Null ends up
    // off.
    settings = s;
}

} // namespace core
