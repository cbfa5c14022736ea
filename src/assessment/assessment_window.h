#pragma once

// What the assessment entry windows share: the list of assessments already entered with its
// Reprint/Revoke pair, the stacked command buttons (Save, Ignore, Exit, Refresh, Delete), the
// line limit of AddRow, Enter's dispatch to the column's rule, the numbered save in one
// transaction and the revoke. Each window passes in where it differs (AssessmentDifferences)
// and supplies its own entry rules, save steps and reprint.

#include "assessment/assessment_save.h"
#include "charges/charge_entry_window.h"

#include <QString>
#include <array>
#include <optional>

namespace data {
class Recordset;
}

namespace assessment {

// The table of differences between the cash, the walk-in and the clinical window.
struct AssessmentDifferences
{
    AssessmentKind kind = AssessmentKind::Cash;
    widgets::WindowKind windowKind = widgets::WindowKind::MdiChild;
    int windowStyles = widgets::FixedBorder | widgets::NotMovable;
    int columns = 15; // of the entry grid
    bool amountColumnAlwaysShown = false; // the list's total; else only with IsShowAmount
    int numberWidth = 1500; // the list's assessment number column (twips)
    QString revokeGivenText;
    QString revokeRevokedText;
    bool revokeAsksAgain = false; // a refused validation asks whether to validate again
    bool reprintAlwaysEnabled = false; // a click enables Reprint whatever IsPrintChargeSlip says
};

// A control's place in twips.
struct Place
{
    int left;
    int top;
    int width;
    int height;
};

// An assessment window's command buttons by index: Command1[...] and cmdOption[...].
enum class AssessmentCommand { Save, IgnoreAll, Exit, Refresh, DeleteRow };
enum class AssessmentOption { Reprint, Revoke };

class AssessmentWindow : public charges::ChargeEntryWindow
{
    Q_OBJECT
public:
    const AssessmentDifferences &differences() const { return m_differences; }

    // The window's load steps (also after every save).
    virtual void InitEntryGrid() = 0;
    // Lists the assessments of the window's account; "No Assessment Entered" when none.
    virtual void LoadAssessmentsEntered();
    // Lays the list of assessments out with its headings, empty (a list not read yet).
    void layOutAssessmentList();
    // Appends the next line unless the grid already holds AssessmentMaxItems lines.
    void AddRow(int row) override;

    // 0 Save, 1 Ignore (All), 2 Exit, 3 Refresh, 4 Delete
    void Command1_Click(int index) override;
    // 0 Reprint, 1 Revoke
    void cmdOption_Click(int index) override;

protected:
    explicit AssessmentWindow(const AssessmentDifferences &differences);

    // Asked when the cash or walk-in save's validation or requesting doctor is left unanswered.
    static core::RetryQuestion chargesNotSavedQuestion();
    // The save's time read again and, where a line needs one, the requesting doctor asked
    // (Escape there asks the charges question). False when the doctor is left unnamed or a
    // look-up fails (its error shown): nothing is saved then.
    bool requestingDoctorNamed();

    // The frame "List of Cash Assessment Entered" with the grid and the empty notice.
    void buildAssessmentList(const Place &frame);
    // Command1(0..4) and Reprint/Revoke in their places, the note at (noteLeft, noteTop).
    void buildAssessmentButtons(const std::array<Place, 5> &stack,
                                const std::array<Place, 2> &options, int noteLeft, int noteTop);

    // Enter in the department, item, quantity, unit price or amount column runs the window's
    // rule for it; a failing look-up shows the error and ends the key, the rows stay.
    bool commitColumn(int col) final;
    // A department code not listed is refused in the common words; a window with rules of its
    // own for the department column answers them instead.
    virtual bool commitDepartment();
    // Enter in the item code: nothing to do on a row without a listed department; else the
    // department tells the line's kind, a stock item (the department has a stock location), a
    // doctor's fee or another revenue item, and the window's step for that kind looks it up.
    bool commitItemCode();
    bool lookUpItem(int row);
    virtual bool stockItem(int row) = 0;
    virtual bool doctorItem(int row) = 0;
    virtual bool otherRevenueItem(int row) = 0;
    virtual bool commitQuantity() = 0;
    virtual bool commitUnitPrice() = 0;
    virtual bool commitAmount() { return true; }

    // The account whose assessments the list shows: the admission, or "CASH".
    virtual QString listAccount() const = 0;
    virtual void save() = 0;
    virtual void reprint() = 0;
    virtual void revoke();
    // Delete: the current line out of the grid, after the question.
    virtual void deleteLine();
    // Ignore (All): back to one empty line.
    virtual void ignoreAll() = 0;
    // A line was taken out of the grid (what the window keeps per line follows).
    virtual void lineRemoved(int row) { Q_UNUSED(row) }

    // Empties the entry grid and lays out its captions, column count and the widths of the
    // visible columns; prices and amounts show only with `showAmount`.
    void layoutEntryColumns(bool showAmount);
    // Some line holds something (the rows' content, not their count).
    bool hasContent() const;
    // Writes the lines under one new number in one transaction; on a failure nothing stays,
    // the box says why and no number is answered.
    // The patient, the server's time, the validated user and the requesting doctor on a save.
    void stampAssessment(AssessmentSave &save) const;
    std::optional<QString> writeAssessment(const AssessmentSave &save);
    std::optional<QString> writeAssessment(const AssessmentSave &save,
                                           const charges::SlipNumberForms &forms);
    // The list's current entry (eof when the list holds none).
    data::Recordset listEntry() const;
    // Offers the mark-up dialog and answers the price with the mark-up chosen: the new scheme
    // multiplies by 1 + the value or adds it, as Post Charges does; the old one's value is a
    // factor. No mark-up leaves the price.
    static double markedUp(double price);

private:
    // The box of a revoke refused for a given or revoked assessment; false when open.
    bool refusedByStatus(const QString &status);

    AssessmentDifferences m_differences;
};

} // namespace assessment
