#pragma once

// "DELIVERY ROOM PACKAGES": the packages offered for posting. A click on a package lists its
// items with their marks (selected or unused) after each item's stock and specimen checks; the
// nurse may mark items unused where the setup allows; Accept copies the selected items into the
// caller's entry grid as charge rows tagged with the package.

#include "platform/widgets/image_list.h"
#include "platform/widgets/window_model.h"

#include <array>
#include <cstdint>
#include <optional>

class QLabel;
class QPushButton;

namespace widgets {
class FlexGrid;
class PictureLabelButton;
} // namespace widgets

namespace charges {

class frmListPackage : public widgets::Window
{
    Q_OBJECT
public:
    frmListPackage();

    // Set by the caller before the dialog is shown: its entry grid (charge entry rows), which
    // Accept adds to, and its grid of package items, kept and not used.
    widgets::FlexGrid *SourceGrid = nullptr;
    widgets::FlexGrid *PackageGrid = nullptr;

    // Sets both grids and shows the dialog modally.
    static void showFor(widgets::FlexGrid *sourceGrid, widgets::FlexGrid *packageGrid);

    QLabel *lblPSI = nullptr;
    std::array<QLabel *, 3> lblInfo {};
    widgets::FlexGrid *mshflexPackage = nullptr;
    widgets::FlexGrid *mshflexPackageItems = nullptr;
    std::array<QPushButton *, 2> cmdOption {}; // 0 Close, 1 Accept
    QLabel *lblMessage = nullptr;
    std::array<widgets::PictureLabelButton *, 3> imgLegend {}; // selected, unused, exit
    widgets::ImageList ImageList1; // "Unchecked", "Checked", "Crossed", "lt"

protected:
    void onLoad() override;

private:
    void buildControls();
    void loadPackages();
    void choosePackage();
    // The items list's columns, so its headings show before a package is chosen.
    void layOutPackageItems();
    void LoadPackageItems(const QString &packageCode);
    // The stock on hand of an item that takes more than is left (with the setting that checks
    // it), else nothing.
    std::optional<std::int32_t> shortOnHand(int row);
    void specimen(int row);
    void drawMark(int row);
    void toggleItem();
    void accept();
    bool acceptRefused();
    bool NoPackageItemSelected() const;
    bool IsPackageAlreadyCharged(const QString &packageCode) const;
    void copyItem(int itemRow, const QString &packageCode);
    // The window's marks of an item row (its state, specimen and section) by column.
    QString item(int row, int col) const;
    // A field of an item row as the package lists it.
    QString listed(int row, const char *field) const;

    int m_packageRow = 0;
};

} // namespace charges
