#pragma once

// Cash Assessment Entry: the clerk prices the lines a cash-basis patient pays at the cashier
// before they are given (medicines and supplies, tests and services), saves them under one
// assessment number and hands over the slip. The workspace opens it through its
// showCashAssessment seam with the admission's header. Lines follow the charge entry row
// (charges/charge_row.h, columns 0 to 14, and the hidden Stat surcharge), so the PSI reading
// dialog writes into it as well.

#include "assessment/assessment_window.h"

#include <QString>

class QPushButton;

namespace workspace {
struct ChargeWindowSetup;
}

namespace assessment {

// The admission the window assesses, captured when it opens: the save, the slips and the list
// read it, never a later current patient.
using AssessedAdmission = charges::ChargeAdmission;

class frmCashAssessment : public AssessmentWindow
{
    Q_OBJECT
public:
    frmCashAssessment();

    QPushButton *cmdCDF = nullptr; // shown while the admission has a CDF balance

    // The opening road: departments, station code, caption, header and the admission.
    void open(const workspace::ChargeWindowSetup &setup);
    const AssessedAdmission &admission() const { return m_admission; }

    void InitEntryGrid() override;
    bool CompleteRow(int row) const override;
    void PutTextBox(int col, int row) override;

protected:
    void onLoad() override;
    void onActivate() override;
    void enterCell() override;
    bool isLastEditable(int col) const override;
    bool isDoctorDepartment(const QString &dept) const override;
    QString otherRevenueClass() const override;
    QString listAccount() const override;
    void save() override;
    void reprint() override;
    void ignoreAll() override;

    // Enter rules
    bool commitQuantity() override;
    bool commitUnitPrice() override;
    // The Stat surcharge answered Yes for the line (its hidden column): a later unit price,
    // taken or refused, keeps it on top of quantity x the new price.
    double keptSurcharge(int row) const override;

private:
    void buildEntry();
    void buildList();
    void buildButtons();

    // Steps of the Enter rules
    bool stockItem(int row) override;
    bool otherRevenueItem(int row) override;
    bool doctorItem(int row) override;
    void markUp(int row);
    // The closing steps of a looked-up line from `fromStep` on: 1 the AR code, 2 the looked-up
    // price, 3 the zero-price refusal.
    bool finishLine(int row, int fromStep = 1);
    void statSurcharge(int row);
    void refreshCdf();
    void refuseLine(int row, const QString &text);

    // Save and reprint
    bool rowsReadyToSave();
    void printSlip(const QString &number, const QString &dateTime, const QString &copyMark,
                   const QString &caption);
};

// The workspace's showCashAssessment seam.
void showCashAssessment(const workspace::ChargeWindowSetup &setup);

} // namespace assessment
