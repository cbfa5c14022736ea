#pragma once

// The credit line of an admission: the amount up to which the ward may run up the bill. The
// workspace's order save and Post Charges' save hold the posted bill, the requests not yet
// processed and the amounts being entered within it (when the setup switch CheckCredLim is on).

#include <QString>
#include <cstdint>
#include <optional>

namespace widgets {
class FlexGrid;
}

namespace core {

// The text of the entry grid whose save asks for the check; the entry windows hand in their
// grid (see FlexGridText), tests a fake.
class GridText
{
public:
    virtual ~GridText() = default;
    virtual int rows() const = 0; // heading row included
    virtual QString textMatrix(int row, int col) const = 0;
};

class FlexGridText : public GridText
{
public:
    explicit FlexGridText(const widgets::FlexGrid &grid) : m_grid(grid) { }
    int rows() const override;
    QString textMatrix(int row, int col) const override;

private:
    const widgets::FlexGrid &m_grid;
};

// Which grid asks: 1 the Post Charges entry grid (amounts in column 6), any other value the
// workspace order grid (amounts in column 5).
enum CreditGridMode : std::int16_t { ChargeEntryGrid = 1, OrderGrid = 2 };

// For the three database sums: an empty admission number sends no statement and gives 0. A
// failing read shows the common error box, sets *failed (when given) and gives 0. Amounts are
// kept exact as money keeps them, to four places (never made whole): a bill of 1,015.50 is over
// a credit line of 1,015.

// The credit line; 0 without a second admission record; empty when the credit line is Null, that
// is, no credit line is set.
std::optional<double> GetCreditLine(const QString &admissionNumber, bool *failed = nullptr);
// The bill already posted.
double GetCurrentBill(const QString &admissionNumber, bool *failed = nullptr);
// The requests not yet processed (RecordStatus empty).
double GetPendingCharges(const QString &admissionNumber, bool *failed = nullptr);

// The amounts being entered: rows 1 to the last of the mode's column; blank cells add nothing.
// A cell that is not a number stops the sum with a message naming it, sets *failed and gives 0.
double SumEntryGridAmounts(const GridText &grid, std::int16_t mode, bool *failed = nullptr);

// True when posted bill + amounts being entered + pending requests stay within the credit line
// (or no credit line is set), added and compared exactly (values::Decimal, four places). Any
// failure answers false after its box.
bool IsWithinCreditLine(const QString &admissionNumber, const GridText &grid, std::int16_t mode);

// The whole check of a save: with CheckCredLim on and a numeric admission number (outpatient
// visits end in "B" and are never checked), refuses an entry over the line with "Credit amount
// not enough. Remaining credit balance is <balance>." Answers true when the save may go on.
bool CheckCreditLineForSave(const QString &admissionNumber, const GridText &grid,
                            std::int16_t mode);
// The same check run inside a save's transaction: the refusal (or a cell that is not a number)
// is thrown as core::PostRefused, a failing read as data::DbError; nothing is shown.
void RequireWithinCreditLine(const QString &admissionNumber, const GridText &grid,
                             std::int16_t mode);

} // namespace core
