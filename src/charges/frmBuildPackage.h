#pragma once

// "Package Entry": the item lists of the delivery room's packages. The packages (code,
// description, rates) are shown read-only; a double-click opens one, its items are entered with
// the grid-entry engine (department, item code, quantity), and Update/Save replaces the
// package's items in one transaction. Opened modally from the main window's toolbar.

#include "orders/grid_entry_window.h"

#include <QStringList>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace widgets {
class FlexGrid;
class TabControl;
} // namespace widgets

namespace charges {

// frmBuildPackage's cmdItemOption buttons by index.
enum class PackageItemOption { AddItem, Save, RemoveItem, Exit };

class frmBuildPackage : public orders::GridEntryWindow
{
    Q_OBJECT
public:
    frmBuildPackage();

    widgets::TabControl *tabPackage = nullptr;
    std::array<QLabel *, 4> lblPackage {}; // captions 0 and 3, values 1 and 2
    QGroupBox *fraPackages = nullptr;
    widgets::FlexGrid *mshflexPackage = nullptr;
    std::array<QLabel *, 20> lblDetails {}; // captions 0 to 9, values 10 to 19
    QGroupBox *fraDetails = nullptr;
    QGroupBox *fraDept = nullptr;
    std::array<QLabel *, 9> lblDepartment {};
    std::array<QPushButton *, 4> cmdItemOption {}; // Add Item, Update/Save, Remove Item, Exit

    bool CompleteRow(int row) const override;
    void AddRow(int row) override;
    bool CheckDepartment(const QString &dept) const;
    bool Check_Code(const QString &code) const override;
    bool QualifiedRow(int row) const override;
    // Its lines are the stored package's: leaving asks once they differ from what the package
    // held when it was opened (an item added, changed or removed, a code typed and not entered).
    bool holdsUnsavedLines() const override;

    // Opens the package of the list's current row (as a double-click does).
    void openPackage();
    void cmdItemOption_Click(int index);

protected:
    void onLoad() override;
    bool commitColumn(int col) override;
    // Before Add Item the item grid only chooses a row (for Remove Item): no box over its cells.
    void enterCell() override;

private:
    void buildControls();
    void loadWindow();
    void SetupPackageGrid();
    void SetupPackageItemGrid();
    void LoadPackageChargingCodes();
    bool commitDepartment();
    bool commitItem();
    bool stockItem(int row);
    bool otherRevenueItem(int row);
    bool commitQuantity();
    void addItem();
    void save();
    bool saveRefused();
    void writeItems();
    void removeItem();
    void renumber();
    QString cell(int row, int col) const;
    QStringList itemLines() const; // the rows holding something, as "dept|item|qty"
    bool entering() const; // Add Item has opened the grid to entry
    void setCell(int row, int col, const QString &text);

    QStringList m_departments; // the charging codes of the legend, in order
    QStringList m_openedLines; // itemLines() of the package as it was opened
};

// The main window's "Build DR Packages" seam (the main window checks the right).
void showBuildPackage();

} // namespace charges
