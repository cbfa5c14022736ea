/*
 * Answers questions about revenue codes, items, stock locations and a patient's medicines, mostly
 * with one query whose first row decides. Failures take different routes: most functions let the
 * exception reach the caller, IsRevenueGroupP falls back to false, and CheckNotAdministeredMeds
 * shows the error and answers true. GetRevenueLocation also leaves its finding in
 * app().RevenueLocation, and IsProcedureSection may fill in the caller's section.
 */
#include "core/revenue_lookups.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/field_text.h"
#include "core/guarded.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"

#include <cmath>

namespace core {

namespace {

// The department (revenue) code column of the charge and assessment entry grids.
constexpr int EntryRevenueCol = 1;

// The first field of the first row as text; "" when there is no row.
QString firstText(data::Recordset rs, const QString &field)
{
    // The row test must come before the field is read. A missing row and an empty field give the
    // same "".
    return rs.eof() ? QString() : fieldText(rs.field(field));
}

} // namespace

QString GetARCode(const QString &revenueCode, const QString &moduleCode, const QString &kind)
{
    return firstText(db().call(QStringLiteral("STATION..sp_Get_ARCodes"),
                               {revenueCode.trimmed(), moduleCode.trimmed(), kind.trimmed()}),
                     QStringLiteral("ARCode"));
}

bool GridHasRequestingDoctorRevenue(const widgets::FlexGrid &grid)
{
    const QString doctorRevenue = app().Parameters.RevenueForRequestingDoctor().trimmed();
    // Starting at fixedRows() skips the heading rows: with one fixed row out of four, rows 1 to 3
    // are tested.
    for (int row = grid.fixedRows(); row < grid.rows(); ++row) {
        const QString code = grid.textMatrix(row, EntryRevenueCol).trimmed();
        // A blank row is no revenue, even while the switch is not set up.
        if (code.isEmpty())
            continue;
        // Either the literal "DR" or the code set up in the parameters counts. Both comparisons
        // are case-sensitive, and the first match ends the scan.
        if (code == QLatin1String("DR") || code == doctorRevenue)
            return true;
    }
    return false;
}

bool IsRevenueDRCRP(const QString &revenueCode)
{
    // The flag is fetched and compared here, so the server's collation has no say in it.
    // IsRevenueGroupP leaves its comparison to the SQL, where the collation decides whether "p"
    // equals "P".
    data::Recordset rs
        = db().open(QStringLiteral("SELECT ISNULL(DRCR,'') AS DRCR FROM "
                                   "BUILD_FILE..TBCOREVENUECODE WHERE REVENUEID = ?"),
                    {revenueCode});
    // Exact: a lower-case "p" is no professional fee.
    return !rs.eof() && fieldText(rs.field(QStringLiteral("DRCR"))) == QLatin1String("P");
}

bool IsRevenueGroupP(const QString &revenueCode)
{
    // The false handed to guardedOr is the answer when the query fails, so a caller cannot tell a
    // failure from a revenue outside the group.
    return core::guardedOr<bool>(false, [&]() -> bool {
        data::Recordset rs = db().open(QStringLiteral("SELECT 1 FROM BUILD_FILE..TBCOREVENUECODE "
                                                      "WHERE RevenueID = ? AND LGRP = 'P'"),
                                       {revenueCode});
        return !rs.eof();
    });
}

bool GetRevenueLocation(const QString &revenueCode)
{
    // A failing query throws before the state is written, so RevenueLocation belongs to this
    // revenue only after a normal return.
    data::Recordset rs = db().open(QStringLiteral("Select isnull(locationid,'') AS LocationID "
                                                  "from BUILD_FILE..tbCoRevenueCode "
                                                  "where revenueid = ?"),
                                   {revenueCode.trimmed()});
    AppState &state = app();
    // An unknown revenue must not leave the previous revenue's location for the caller.
    state.RevenueLocation = firstText(rs, QStringLiteral("LocationID"));
    // False covers both an unknown revenue and a known one without a location.
    return !state.RevenueLocation.isEmpty();
}

QString GetORSection(const QString &itemCode)
{
    return firstText(db().open(QStringLiteral("Select Isnull(ORsection,'') AS ORSection "
                                              "from BUILD_FILE..tbcoOtherrevenue "
                                              "where OtherSectionId = 'DR' and Otherrevenueid = ?"),
                               {itemCode}),
                     QStringLiteral("ORSection"));
}

bool IsProcedureSection(const QString &itemCode, QString &section)
{
    // The default is written back through the reference, so a caller passing a blank section finds
    // "DR" in its variable afterwards.
    if (section.trimmed().isEmpty())
        section = QStringLiteral("DR");
    data::Recordset rs
        = db().open(QStringLiteral("Select IsNull(SectionID,'') SectionID "
                                   "From Build_File..tbCoOtherRevenue "
                                   "Where Othersectionid = ? and OtherRevenueID = ?"),
                    {section.trimmed(), itemCode.trimmed()});
    // An item not listed under the section is refused here, before the setting below can admit it.
    if (rs.eof())
        return false;
    // An item whose SectionID is "PRC" passes at once; any other listed item passes only when
    // DRProceduresAllSection() is on.
    return fieldText(rs.field(QStringLiteral("SectionID"))).trimmed() == QLatin1String("PRC")
        || app().Parameters.DRProceduresAllSection();
}

QString GetInventoryType(const QString &locationCode)
{
    return firstText(db().open(QStringLiteral("Select Isnull(InventoryType,'') As InventoryType "
                                              "From INVENTORY..tbInvLocation Where LocationID = ?"),
                               {locationCode.trimmed()}),
                     QStringLiteral("InventoryType"));
}

std::int32_t GetDrugOnHand(const QString &locationCode, const QString &itemCode)
{
    data::Recordset rs
        = db().call(QStringLiteral("INVENTORY..Drug_Invent"), {locationCode, itemCode});
    // Rounds to the nearest whole unit, halves away from zero: 2.4 becomes 2, 2.5 becomes 3 and
    // -2.5 becomes -3. No row counts as nothing on hand.
    return rs.eof() ? 0 : std::int32_t(std::lround(rs.field(QStringLiteral("OnHand")).toDouble()));
}

bool IsPatientsMed(const QString &idNum)
{
    data::Recordset rs = db().open(QStringLiteral("Select Isnull(PatientsMed,0) as PatientsMed "
                                                  "from Patient_data..tbPatient2 where IDNum = ?"),
                                   {idNum.trimmed()});
    // An unknown admission reads as false, and any non-zero flag as true.
    return !rs.eof() && rs.field(QStringLiteral("PatientsMed")).toInt() != 0;
}

bool CheckNotAdministeredMeds(const QString &idNum, const QString &itemCode, std::int16_t number)
{
    try {
        data::Recordset rs = db().call(QStringLiteral("STATION..Check_NotAdministeredMeds"),
                                       {idNum.trimmed(), itemCode, QString::number(number)});
        // Compared as a fraction, so half a unit unused (0.5) already answers true; no row answers
        // false.
        return !rs.eof() && rs.field(QStringLiteral("Unused")).toDouble() > 0;
    } catch (const std::exception &e) {
        // A failed check must not let the medicine through as if nothing were unused.
        ShowError(e);
        return true;
    }
}

} // namespace core
