/*
 * Shows the delivery room packages in a modal window and turns the items of the chosen one into
 * charge rows in the caller's entry grid. Choosing a package loads its items, and each row goes
 * through the stock and specimen checks before its mark is drawn. The zero-width Selected cell is
 * the state these steps share: the stock check and the toggle write it, drawMark shows it and
 * accept copies the rows where it is "1". Quantities, amounts and item codes are read from the
 * bound record instead. SourceGrid must be set before the dialog is shown, as accept adds to it.
 */
#include "charges/frmListPackage.h"

#include "charges/charge_row.h"
#include "core/app_state.h"
#include "core/request_checks.h"
#include "core/revenue_lookups.h"
#include "orders/frmSpecimenEntry.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/column_fit.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_record.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/picture_label_button.h"
#include "platform/widgets/window_parts.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace charges {

namespace {

// Item list columns.
enum ItemColumn : int {
    // These are column positions in the items grid and follow the list in layOutPackageItems,
    // where column 0 has no width and no field. Moving a column there means moving its entry here.
    ItemMark = 1,
    ItemCode,
    ItemRevenue,
    ItemDescription,
    ItemQty,
    ItemAmount,
    ItemLocation,
    ItemSelected, // "1" selected, "2" unused
    ItemSpecimen,
    ItemDosage,
    ItemInitialState,
};

// States are compared as text. A cell with anything else, such as a blank, gets no mark and is not
// copied by accept.
const QString selected = QStringLiteral("1");
const QString unused = QStringLiteral("2");
const QColor red(255, 0, 0); // 255

QPixmap markPicture(bool checked, bool crossed)
{
    QPixmap picture(14, 14);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // A one-pixel outline covers one pixel more than the size given, so 13 reaches from pixel 0 to
    // pixel 13 and fits the 14 pixel picture; 14 would cut off the right and bottom sides.
    painter.drawRect(0, 0, 13, 13);
    if (checked) {
        painter.setPen(QPen(QColor(0, 128, 0), 2));
        painter.drawPolyline(QPolygon({QPoint(3, 7), QPoint(6, 10), QPoint(11, 3)}));
    }
    if (crossed) {
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(3, 3, 10, 10);
        painter.drawLine(10, 3, 3, 10);
    }
    return picture;
}

// A figure of a package item as its record holds it (Null: 0).
double figure(const widgets::FlexGrid &items, int row, const char *field)
{
    // Reads the record behind the row and not the cell, so a column of zero width still gives its
    // figure. A row without a record gives 0 as well.
    const data::Recordset item = items.record(row);
    return item.eof() ? 0 : item.field(QString::fromLatin1(field)).toDouble();
}

// An item short of stock: "no stock left" only when none is left; with some left (2 of the 4 the
// package takes) the message says how much, so a nurse never reads that none is there.
QString noStockText(const QString &description, std::int32_t onHand, double needed)
{
    const QString rest = QStringLiteral(". The item will not be included in the request.");
    // A negative count gets the same wording as 0, so the message never quotes stock below zero.
    if (onHand <= 0)
        return QStringLiteral("There is no stock left for ") + description + rest;
    return QStringLiteral("There is not enough stock left for %1 (%2 on hand, %3 needed)")
               .arg(description)
               .arg(onHand)
               .arg(needed)
        + rest;
}

} // namespace

frmListPackage::frmListPackage()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NoControlBox | widgets::CenterScreen)
{
    setWindowTitle(QStringLiteral("DELIVERY ROOM PACKAGES"));
    // drawMark takes its pictures by position and the legend takes them by name, so both the order
    // of these calls and the keys matter.
    ImageList1.add(QStringLiteral("Unchecked"), markPicture(false, false));
    ImageList1.add(QStringLiteral("Checked"), markPicture(true, false));
    ImageList1.add(QStringLiteral("Crossed"), markPicture(false, true));
    ImageList1.add(QStringLiteral("lt"), markPicture(false, false));
}

// Hands over plain pointers before the modal call, because accept works on SourceGrid while the
// dialog is open. The caller has to keep both grids alive until this returns.
void frmListPackage::showFor(widgets::FlexGrid *sourceGrid, widgets::FlexGrid *packageGrid)
{
    frmListPackage &dialog = widgets::instance<frmListPackage>();
    dialog.SourceGrid = sourceGrid;
    dialog.PackageGrid = packageGrid;
    dialog.showModal();
}

void frmListPackage::onLoad()
{
    resizeTwips(11400, 6600);
    // Has to come first: the labels and grids used below are null until it has created them.
    buildControls();
    m_packageRow = 0;
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    layOutPackageItems();
    widgets::fitColumns(mshflexPackageItems, ItemDescription);
    loadPackages();
}

void frmListPackage::buildControls()
{
    lblPSI = widgets::addTitleStrip(this, QStringLiteral("DELIVERY ROOM PACKAGES"), 11400);
    lblInfo[0] = new QLabel(QStringLiteral("LIST OF PACKAGES"), this);
    widgets::place(lblInfo[0], 120, 540, 3300, 285);
    lblInfo[1] = new QLabel(this);
    lblInfo[1]->setObjectName(QStringLiteral("lblInfo_1"));
    widgets::place(lblInfo[1], 3600, 540, 5000, 285);
    lblInfo[2] = new QLabel(this);
    lblInfo[2]->setObjectName(QStringLiteral("lblInfo_2"));
    lblInfo[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    widgets::place(lblInfo[2], 8700, 540, 2580, 285);
    mshflexPackage = new widgets::FlexGrid(this);
    mshflexPackage->setObjectName(QStringLiteral("mshflexPackage"));
    mshflexPackage->setSelectionByRow(true);
    widgets::place(mshflexPackage, 120, 840, 3360, 4500);
    mshflexPackageItems = new widgets::FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    widgets::place(mshflexPackageItems, 3600, 840, 7680, 4500);
    lblMessage = new QLabel(
        QStringLiteral("Guideline:\nClick on the List of Packages to view the details."), this);
    widgets::place(lblMessage, 120, 5460, 6000, 540);
    for (int i = 0; i < 3; ++i) {
        imgLegend[i] = new widgets::PictureLabelButton(QString(), this);
        imgLegend[i]->setObjectName(QStringLiteral("imgLegend_%1").arg(i));
        connect(imgLegend[i], &widgets::PictureLabelButton::click, this, [this] { unload(); });
    }
    imgLegend[0]->setPicture(ImageList1.picture(QStringLiteral("Checked")));
    imgLegend[1]->setPicture(ImageList1.picture(QStringLiteral("Crossed")));
    imgLegend[2]->setCaption(QStringLiteral("X"));
    // On the navy title strip: in the strip's own white, never black on navy.
    imgLegend[2]->setPalette(lblPSI->palette());
    imgLegend[2]->setToolTip(QStringLiteral("Exit"));
    // The legend's line: each picture stands before its caption, in a row of its own.
    int left = widgets::twipsToPixels(120);
    const int top = widgets::twipsToPixels(6000);
    // Both helpers share the running left edge by reference, so the order of the calls below is
    // the order on screen. The caption is sized first, as its height centres it and its width
    // moves the edge. With a line of 16 pixels, a caption 12 high sits (16 - 12) / 2 = 2 pixels
    // down.
    const auto legendText = [this, &left, top](const QString &text) {
        auto *caption = new QLabel(text, this);
        caption->adjustSize();
        caption->move(left, top + (widgets::twipsToPixels(240) - caption->height()) / 2);
        left += caption->width() + 6;
    };
    const auto legendPicture = [this, &left, top](widgets::PictureLabelButton *picture) {
        picture->setGeometry(left, top, widgets::twipsToPixels(240), widgets::twipsToPixels(240));
        left += picture->width() + 4;
    };
    legendText(QStringLiteral("LEGEND:"));
    legendPicture(imgLegend[0]);
    legendText(QStringLiteral("Selected Item"));
    legendPicture(imgLegend[1]);
    legendText(QStringLiteral("Un-used Item"));
    widgets::place(imgLegend[2], 11040, 60, 300, 300);
    cmdOption[1] = new QPushButton(QStringLiteral("Accept "), this);
    cmdOption[0] = new QPushButton(QStringLiteral("Close"), this);
    for (int i = 0; i < 2; ++i) {
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        // The buttons run from right to left by index: Close (0) at 10020 and Accept (1) at 10020
        // - 1380 = 8640, which leaves a gap of 120 between them.
        widgets::place(cmdOption[i], 10020 - i * 1380, 5640, 1260, 480);
    }
    // Accept stays off until a package is chosen, since there is nothing to copy before that.
    cmdOption[1]->setEnabled(false);
    connect(cmdOption[0], &QPushButton::clicked, this, [this] { unload(); });
    connect(cmdOption[1], &QPushButton::clicked, this, &frmListPackage::accept);
    connect(mshflexPackage, &widgets::FlexGrid::click, this, &frmListPackage::choosePackage);
    connect(mshflexPackageItems, &widgets::FlexGrid::click, this, &frmListPackage::toggleItem);
}

void frmListPackage::loadPackages()
{
    // Gross has no width here; it is bound so that choosePackage can show it in the label above
    // the items.
    mshflexPackage->setColumns(
        {{QString(), 0, {}, QString()},
         {QStringLiteral("Code"), 700, Qt::AlignLeft, QStringLiteral("PackageID")},
         {QStringLiteral("Description"), 2560, Qt::AlignLeft, QStringLiteral("Description")},
         {QString(), 0, {}, QStringLiteral("Gross")}});
    mshflexPackage->setRows(2);
    const data::Recordset packages
        = core::db().call(QStringLiteral("STATION..sp_Get_AdmPackages"), {2});
    if (!packages.eof())
        mshflexPackage->bind(packages);
    // The package codes whole; the description takes the room left.
    widgets::fitColumns(mshflexPackage, 2);
    // Without packages nothing was bound, and a disabled grid takes no clicks, so the blank line
    // cannot be chosen.
    mshflexPackage->setEnabled(!packages.eof());
}

// Gives the cell as it stands now, including what the checks and the toggle wrote after the bind.
// Use listed() for the values the package came with.
QString frmListPackage::item(int row, int col) const
{
    return mshflexPackageItems->textMatrix(row, col);
}

QString frmListPackage::listed(int row, const char *field) const
{
    return widgets::recordText(*mshflexPackageItems, row, QString::fromLatin1(field));
}

void frmListPackage::choosePackage()
{
    const int row = mshflexPackage->row();
    // A row with no record behind it is no package, so the items and labels already shown stay as
    // they are.
    if (mshflexPackage->record(row).eof())
        return;
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    // Only a starting value: LoadPackageItems switches Accept off again when the package has no
    // items, or when one is short and the setup forbids incomplete packages. This line must
    // therefore stay before that call.
    cmdOption[1]->setEnabled(true);
    mshflexPackage->setRedraw(false);
    LoadPackageItems(widgets::recordText(*mshflexPackage, row, QStringLiteral("PackageID")));
    m_packageRow = row;
    lblInfo[1]->setText(widgets::recordText(*mshflexPackage, row, QStringLiteral("Description")));
    lblInfo[2]->setText(
        QStringLiteral("Gross: ")
        + widgets::recordText(*mshflexPackage, row, QStringLiteral("Gross")).trimmed());
    const QColor windowText = palette().color(QPalette::WindowText);
    // All rows are repainted, not just the new one, so the package chosen before loses its red and
    // underline.
    for (int r = 0; r < mshflexPackage->rows(); ++r)
        for (int c = 1; c < mshflexPackage->cols(); ++c) {
            mshflexPackage->setCellForeColor(r, c, r == row ? red : windowText);
            mshflexPackage->setCellFontUnderline(r, c, r == row);
        }
    // accept and acceptRefused take the package code from the current row of this grid, so that
    // row has to match the items on show.
    mshflexPackage->setRow(row);
    mshflexPackage->setRedraw(true);
}

void frmListPackage::layOutPackageItems()
{
    const core::clsParameters &switches = core::app().Parameters;
    // The same two switches make toggleItem return early, so the mark column has a width just when
    // a click can change a mark.
    const bool marking = !switches.AllowExcludePackageItems() && !switches.NoPackageItemExclude();
    mshflexPackageItems->setColumns(
        {{QString(), 0, {}, QString()},
         {QString(), marking ? 350 : 0, {}, QStringLiteral("Mark")},
         {QStringLiteral("Code"), 600, Qt::AlignLeft, QStringLiteral("ItemID")},
         {QStringLiteral("Revenue"), 800, Qt::AlignLeft, QStringLiteral("RevenueID")},
         {QStringLiteral("Description"), 3500, Qt::AlignLeft, QStringLiteral("Description")},
         {QStringLiteral("Qty"), 400, {}, QStringLiteral("Quantity")},
         {QStringLiteral("Amt"),
          switches.HidePackageItemPrice() ? 0 : 800,
          {},
          QStringLiteral("Amount")},
         {QStringLiteral("Location"), 0, {}, QStringLiteral("LocationID")},
         {QString(), 0, {}, QStringLiteral("Selected")},
         {QStringLiteral("DosageID"), 1000, {}, QStringLiteral("SpecimenID")},
         {QString(), 600, {}, QStringLiteral("DosageID")},
         {QString(), 0, {}, QStringLiteral("InitialState")}});
    // One heading row and one blank row, which also drops the lines of a package listed before.
    mshflexPackageItems->setRows(2);
}

void frmListPackage::LoadPackageItems(const QString &packageCode)
{
    const core::clsParameters &switches = core::app().Parameters;
    mshflexPackageItems->hide();
    layOutPackageItems();
    mshflexPackageItems->show();

    const data::Recordset items = core::db().call(
        QStringLiteral("STATION..sp_Get_ADMPackage_Items"), {packageCode.trimmed(), 2});
    // Leaves before the bind, so the grid keeps the blank row laid out above. Accept has to go off
    // here because choosePackage has just enabled it.
    if (items.eof()) {
        mshflexPackageItems->setEnabled(false);
        cmdOption[1]->setEnabled(false);
        return;
    }
    mshflexPackageItems->bind(items);
    mshflexPackageItems->setEnabled(true);
    cmdOption[1]->setEnabled(true);
    mshflexPackageItems->setRedraw(false);
    bool incomplete = false;
    for (int row = 1; row < mshflexPackageItems->rows(); ++row) {
        // Each short item raises its own message, so a package with three short items shows three
        // in turn. The loop goes on afterwards, and the other items keep the state they were bound
        // with.
        if (const std::optional<std::int32_t> onHand = shortOnHand(row)) {
            widgets::notify(noStockText(listed(row, "Description"), *onHand,
                                        figure(*mshflexPackageItems, row, "Quantity")),
                            widgets::vbCritical);
            mshflexPackageItems->setTextMatrix(row, ItemSelected, unused);
            incomplete = true;
        }
        specimen(row);
        mshflexPackageItems->setRowHeight(row, 280);
        // Drawn after the stock check, because the picture follows the state that check may have
        // changed to unused.
        drawMark(row);
    }
    // Codes, amounts and specimens whole; the description takes the room left.
    widgets::fitColumns(mshflexPackageItems, ItemDescription);
    mshflexPackageItems->setRedraw(true);
    // With this switch on, a single short item blocks the whole package. With it off, the
    // remaining selected items can still be accepted.
    if (switches.DontAllowINCPackage())
        cmdOption[1]->setEnabled(!incomplete);
}

std::optional<std::int32_t> frmListPackage::shortOnHand(int row)
{
    // Gives nothing, meaning no shortage, when the setting is off or no location is found for the
    // item's revenue code. The lookup stands before the read of RevenueLocation below and must
    // stay there.
    if (!core::app().HospitalSettings.AllowZeroOnHand
        || !core::GetRevenueLocation(listed(row, "RevenueID").trimmed()))
        return std::nullopt;
    const std::int32_t onHand
        = core::GetDrugOnHand(core::app().RevenueLocation, listed(row, "ItemID"));
    // Only a need above the stock counts as short: 4 needed with 2 on hand returns 2, while 2
    // needed with 2 on hand returns nothing.
    if (figure(*mshflexPackageItems, row, "Quantity") > onHand)
        return onHand;
    return std::nullopt;
}

void frmListPackage::specimen(int row)
{
    // Only items with revenue code LB go on to the specimen question, and only when the nursing
    // setting asks for it.
    if (!core::app().NursingSettings.DRShowLabSpecimen || listed(row, "RevenueID") != u"LB")
        return;
    const QString code = listed(row, "ItemID");
    mshflexPackageItems->setTextMatrix(row, ItemSpecimen, orders::askSpecimen(code));
    // Replaces the bound DosageID in the cell with the lab section. copyItem reads this cell and
    // not the record, so the section reaches the charge row.
    mshflexPackageItems->setTextMatrix(row, ItemDosage, core::GetLabSection(code));
}

void frmListPackage::drawMark(int row)
{
    // The mark shows the state the checks above left, which Accept copies by.
    const QString state = item(row, ItemSelected).trimmed();
    if (state == selected)
        mshflexPackageItems->setCellPicture(row, ItemMark, ImageList1.picture(2));
    else if (state == unused)
        mshflexPackageItems->setCellPicture(row, ItemMark, ImageList1.picture(3));
    else
        mshflexPackageItems->setCellPicture(row, ItemMark, QPixmap());
}

// Flips the clicked item between selected and unused, repeating the stock check each time because
// the stock may have changed since the package was listed.
void frmListPackage::toggleItem()
{
    const core::clsParameters &switches = core::app().Parameters;
    if (switches.AllowExcludePackageItems() || switches.NoPackageItemExclude())
        return;
    const int row = mshflexPackageItems->row();
    // Row 0 is the heading, and a row without a record is the blank line of an empty list.
    if (row < 1 || mshflexPackageItems->record(row).eof())
        return;
    mshflexPackageItems->setRedraw(false);
    if (const std::optional<std::int32_t> onHand = shortOnHand(row)) {
        widgets::notify(noStockText(listed(row, "Description"), *onHand,
                                    figure(*mshflexPackageItems, row, "Quantity")),
                        widgets::vbCritical);
        // Set to selected on purpose, so that the flip below turns it into unused. A short item
        // thus ends up unused whatever its state was, and clicking it again cannot select it.
        mshflexPackageItems->setTextMatrix(row, ItemSelected, selected);
    }
    if (listed(row, "ItemID").trimmed().isEmpty()) {
        widgets::msgBox(QStringLiteral("No Items To Select."), widgets::vbInformation);
        // Redraw was switched off above, so this early way out has to switch it on again or the
        // grid would stop updating.
        mshflexPackageItems->setRedraw(true);
        return;
    }
    // Any state other than "1" becomes selected, so an item without a mark is selected by its
    // first click and unused after the second.
    const bool nowSelected = item(row, ItemSelected) != selected;
    mshflexPackageItems->setTextMatrix(row, ItemSelected, nowSelected ? selected : unused);
    drawMark(row);
    // Red text repeats the crossed mark across the whole row; selecting the item again brings back
    // the normal text colour.
    const QColor colour = nowSelected ? palette().color(QPalette::WindowText) : red;
    for (int c = 1; c < mshflexPackageItems->cols(); ++c)
        mshflexPackageItems->setCellForeColor(row, c, colour);
    mshflexPackageItems->setRedraw(true);
}

// One row that is not marked unused is enough for false. A grid with no row below the heading
// gives true, so it is refused as well.
bool frmListPackage::NoPackageItemSelected() const
{
    for (int row = 1; row < mshflexPackageItems->rows(); ++row)
        if (item(row, ItemSelected) != unused)
            return false;
    return true;
}

// Looks for the package tag that copyItem writes into each charge row. Both sides are trimmed, so
// padding in the codes cannot hide a match.
bool frmListPackage::IsPackageAlreadyCharged(const QString &packageCode) const
{
    for (int row = 1; row < SourceGrid->rows(); ++row)
        if (SourceGrid->textMatrix(row, ColPackage).trimmed() == packageCode.trimmed())
            return true;
    return false;
}

// Tells the user the first reason that applies and returns true, or returns false when the copy
// may go on. It changes neither grid, so after a refusal the user can correct the choice and press
// Accept again.
bool frmListPackage::acceptRefused()
{
    const bool noMix = core::app().Parameters.DontMixPackages();
    const QString package
        = widgets::recordText(*mshflexPackage, mshflexPackage->row(), QStringLiteral("PackageID"));
    // The first charge row stands for the whole grid: a department there means something is
    // already charged, and a package code there means the charges began with a package.
    const bool firstCharged = !SourceGrid->textMatrix(1, ColDept).isEmpty();
    const bool firstPackage = !SourceGrid->textMatrix(1, ColPackage).isEmpty();
    if (NoPackageItemSelected()) {
        widgets::notify(QStringLiteral("Please select package items."), widgets::vbCritical);
        return true;
    }
    if (noMix && firstCharged && !firstPackage) {
        widgets::notify(QStringLiteral("Please don't mix non-package and package items."),
                        widgets::vbInformation);
        return true;
    }
    // Applies whatever the mixing switch says. It stands before the test for a second package, so
    // adding the same package twice gets the more exact message.
    if (IsPackageAlreadyCharged(package)) {
        widgets::notify(QStringLiteral("Package was previously added to the list of charges."),
                        widgets::vbInformation);
        return true;
    }
    // Reached only for a package that is not in the grid yet, so a package code in the first row
    // must belong to another one.
    if (noMix && firstPackage) {
        widgets::notify(
            QStringLiteral("Please don't mix two or more packages in a single chargeslip."),
            widgets::vbInformation);
        return true;
    }
    // A selected item without a quantity has no unit price: nothing is copied.
    for (int row = 1; row < mshflexPackageItems->rows(); ++row)
        if (item(row, ItemSelected).trimmed() == selected
            && figure(*mshflexPackageItems, row, "Quantity") == 0) {
            // copyItem divides the amount by the quantity, so this refusal is what keeps a zero
            // out of that division.
            widgets::notify(listed(row, "Description")
                                + QStringLiteral(" has no quantity in this package."),
                            widgets::vbCritical);
            return true;
        }
    return false;
}

void frmListPackage::accept()
{
    // The pointer test has to come first, as acceptRefused reads SourceGrid at once. All refusals
    // are settled before the first row is copied, so the items are added together or not at all;
    // checked per row, the second item would find its own package already charged.
    if (!SourceGrid || acceptRefused())
        return;
    const QString package
        = widgets::recordText(*mshflexPackage, mshflexPackage->row(), QStringLiteral("PackageID"))
              .trimmed();
    for (int row = 1; row < mshflexPackageItems->rows(); ++row)
        if (item(row, ItemSelected).trimmed() == selected)
            copyItem(row, package);
    unload();
}

// Adds one package item to the entry grid as a charge row. The caller must have ruled out a zero
// quantity.
void frmListPackage::copyItem(int itemRow, const QString &packageCode)
{
    widgets::FlexGrid &grid = *SourceGrid;
    // An empty department in row 1 means the grid holds no charge yet, so that row is filled
    // instead of adding one. Growing the grid leaves row 1 as it is, so the same test below still
    // gives the same answer.
    if (!grid.textMatrix(1, ColDept).isEmpty())
        grid.setRows(grid.rows() + 1);
    const int row = grid.textMatrix(1, ColDept).isEmpty() ? 1 : grid.rows() - 1;
    const auto put = [&](int col, const QString &text) {
        grid.setTextMatrix(row, col, text);
    };
    const double quantity = figure(*mshflexPackageItems, itemRow, "Quantity");
    const double amount = figure(*mshflexPackageItems, itemRow, "Amount");
    values::NumberTextOptions plain;
    plain.leadingZero = false;
    // The record holds the amount for the full quantity, so the price of one is worked out here:
    // an amount of 150 for 3 gives 50.
    const QString unitPrice = values::numberText(amount / quantity, plain);
    // The heading row is not counted. In a grid of two rows the first item goes to row 1 as number
    // 1; the next makes it three rows and goes to row 2 as number 2.
    put(ColNumber, QLatin1Char(' ') + QString::number(grid.rows() - 1));
    put(ColDept, listed(itemRow, "RevenueID").trimmed());
    put(ColItem, listed(itemRow, "ItemID").trimmed());
    put(ColDescription, listed(itemRow, "Description").trimmed());
    put(ColQty, listed(itemRow, "Quantity").trimmed());
    put(ColUnitPrice, unitPrice);
    put(ColAmount, listed(itemRow, "Amount").trimmed());
    put(ColLocation, listed(itemRow, "LocationID").trimmed());
    put(ColARCode, QString());
    put(ColORSection, QString());
    // Starts out equal to the unit price, as nothing has changed the price of a fresh row.
    put(ColPriceBefore, unitPrice);
    // Blanks the columns from ColOxygenMark to ColTank by number, both ends included, so whatever
    // is placed between them in the column order is blanked too.
    for (int col = ColOxygenMark; col <= ColTank; ++col)
        put(col, QString());
    // The tag that IsPackageAlreadyCharged and the mixing checks look for on the next Accept.
    put(ColPackage, packageCode);
    put(ColDosage, item(itemRow, ItemDosage).trimmed());
}

} // namespace charges
