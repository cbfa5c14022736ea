#pragma once

// "Assessment Entry For Clinical Department": the station prices what a clinical department
// bills the mother open in the workspace (laboratory, x-ray, CT, oxygen, doctors' fees ...),
// saves the lines under one assessment number for the cashier and prints the slip; open lines
// can be reprinted or revoked from the list. The workspace opens it modally through
// showAssessmentClinical with its departments and header. The entry row is the charge entry
// row's columns 0 to 14 (charges/charge_row.h) with the specimen and the remark after them, and
// the line's Stat surcharge in the charge row's own hidden column.

#include "assessment/assessment_window.h"

#include <QString>
#include <array>

namespace workspace {
struct ChargeWindowSetup;
}

namespace assessment {

enum ClinicalColumn : int {
    ColSpecimen = 15, // the laboratory specimen chosen in the remarks dialog
    ColRemark = 16, // the line's remark
};
// Up to the line's Stat surcharge (charges::ColStatSurcharge, hidden); 17 and 18 stay empty.
constexpr int ClinicalColumnCount = charges::ColStatSurcharge + 1;

class frmAssessmentClinical : public AssessmentWindow
{
    Q_OBJECT
public:
    frmAssessmentClinical();

    // The opener's road: the departments and the header, then the modal show.
    void open(const workspace::ChargeWindowSetup &setup);

    // The loading steps (also after every save).
    void InitEntryGrid() override;
    // The admission's lines, one a row, rather than one row an assessment.
    void LoadAssessmentsEntered() override;
    bool CompleteRow(int row) const override;
    // Rows are added up to AssessmentMaxItems (0: no limit), numbered by the row counter.
    void AddRow(int row) override;
    void DeleteRow(int row) override;
    void PutTextBox(int col, int row) override;

    void mshflexList_Click() { listClick(); }

protected:
    void onLoad() override;
    void onActivate() override;
    void enterCell() override;
    bool isLastEditable(int col) const override;
    bool mayMoveToRow(int row) const override;
    // The charge family's item road is not this window's (its own rules follow below); these
    // answer for it all the same.
    bool isDoctorDepartment(const QString &dept) const override { return dept == u"MD"; }
    QString otherRevenueClass() const override;
    QString listAccount() const override;

    // Enter rules
    bool commitQuantity() override;
    bool commitUnitPrice() override;

    // Save, reprint, revoke
    void save() override;
    void reprint() override;
    void revoke() override;
    void ignoreAll() override;
    // Delete: asks in this window's own words, then numbers the lines again.
    void deleteLine() override;

private:
    static charges::SlipNumberForms clinicalForms();
    void buildButtons();
    void clearLine(int row, int first);
    bool isOutpatient() const;
    bool isDoctorLine(int row) const;

    // Steps of the Enter rules
    bool stockItem(int row) override;
    bool doctorItem(int row) override;
    bool otherRevenueItem(int row) override;
    bool serviceItem(int row, const QString &letter);
    bool catalogueItem(int row, const QString &letter);
    bool pharmacyItem(int row, const QString &dept);
    bool finishLookUp(int row);
    // The line's price above 0, else the line is refused and emptied: a price of 0 as a zero
    // amount, a supply without a selling price (`missing`) as a missing price.
    bool priceTest(int row, bool missing = false);
    QString rateLetter(const QString &dept) const;
    bool psiOrTypedOxygen(int row);
    bool refuseTypedQuantity(const QString &text);
    void statSurcharge(int row);

    bool rowsReadyToSave();
    void printSlip(const QString &number, const QString &dateTime, const QString &copyMark,
                   const QString &remarks, const QString &caption);
    // The box of step 1 of a reprint or revoke for a given or revoked line; false when none.
    bool refusedByStatus(const QString &status, bool reprinting);

    // The number of the row the price test last emptied, given back when the row is filled
    // again: a row that stands is always numbered.
    int m_emptiedRow = 0;
    QString m_emptiedNumber;
};

// The workspace's showAssessmentClinical seam.
void showAssessmentClinical(const workspace::ChargeWindowSetup &setup);

} // namespace assessment
