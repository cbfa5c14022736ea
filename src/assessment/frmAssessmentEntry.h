#pragma once

// Assessment Entry for a walk-in patient known only by name: the clerk types the name, prices
// the lines (medicines and supplies at their outpatient price, doctors' fees as typed, other
// services at rate class "A"), saves them under a charge-slip number on the account "CASH" and
// hands over the slip. The main window's Assessment Entry opens it. The entry grid has the
// columns 0 to 8 of the charge entry row (charges/charge_row.h); each line also keeps the unit
// price its look-up found, the floor of a price edit.

#include "assessment/assessment_window.h"

#include <QList>
#include <QString>
#include <array>
#include <utility>

class QLineEdit;

namespace assessment {

class frmAssessmentEntry : public AssessmentWindow
{
    Q_OBJECT
public:
    frmAssessmentEntry();

    QLineEdit *txtName = nullptr;
    std::array<QLabel *, 9> lblDepartment {};

    // The opening road: the department labels (code - name; a tenth code fails), the station
    // code, the caption, then the window shows.
    void open(const QList<std::pair<QString, QString>> &departments, const QString &deptCode);

    void InitEntryGrid() override;
    bool CheckDepartment(const QString &dept) const override;
    bool CompleteRow(int row) const override;
    void AddRow(int row) override;
    void DeleteRow(int row) override;
    void PutTextBox(int col, int row) override;
    // The unit price the line's look-up found ("" when none).
    QString LookedUpUnitPrice(int row) const { return m_lookedUp.value(row); }

protected:
    void onLoad() override;
    void enterCell() override;
    bool isLastEditable(int col) const override;
    bool isDoctorDepartment(const QString &dept) const override { return dept == u"MD"; }
    // Walk-ins are priced at class "A".
    QString otherRevenueClass() const override { return QStringLiteral("A"); }
    QString listAccount() const override;
    void save() override;
    void reprint() override;
    void ignoreAll() override;
    void lineRemoved(int row) override;

    // Enter rules
    bool commitDepartment() override;
    bool commitQuantity() override;
    bool commitUnitPrice() override;
    bool commitAmount() override;

private:
    void buildControls();
    void nameKeyPress(int &keyAscii);
    bool visibleEntryColumn(int col) const;
    void setLookedUp(int row, const QString &price);

    // Steps of the Enter rules
    bool stockItem(int row) override;
    bool doctorItem(int row) override;
    bool otherRevenueItem(int row) override;

    // Save
    bool linesReadyToSave();

    // The columns that take no box; kept across loads, set by the department rule.
    std::array<int, 8> m_exempt {};
    QStringList m_lookedUp; // by grid row
};

// The main window's showAssessmentEntry seam: reads the station's department codes and opens
// the window.
void showAssessmentEntry();

} // namespace assessment
