/*
 * Edits the items of charge packages in a modal window with two tabs. A double click in the
 * package list copies the row into the labels of the details tab, loads the items into the entry
 * grid and keeps their texts as the measure for unsaved changes. Add Item then switches the grid
 * from choosing rows to typing, and each entry is checked according to its column. Saving checks
 * the whole grid, replaces the stored items in one transaction and goes back to a freshly read
 * list. The base class GridEntryWindow supplies the entry box and the adding and deleting of rows.
 */
#include "charges/frmBuildPackage.h"

#include "components/code_search.h"
#include "components/drug_item.h"
#include "components/drug_list.h"
#include "core/app_state.h"
#include "core/guarded.h"
#include "core/revenue_lookups.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/column_fit.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/window_parts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace charges {

namespace {

// Item grid columns.
enum PackageColumn : int { PkgDept = 1, PkgItem, PkgDescription, PkgQty, PkgLocation, PkgKind };
constexpr int packageItemColumns = 7;
// Leaving a cell of these adds the next row, once Add Item opened the grid to entry.
const QList<int> addsRowOnLeave {PkgDept, PkgItem, PkgDescription, PkgQty};

QLabel *valueBox(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // A styled panel draws all four sides; a plain sunken one lights its right and bottom
    // edges, which vanish on the window's grey.
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    return label;
}

} // namespace

frmBuildPackage::frmBuildPackage()
    : GridEntryWindow(widgets::WindowKind::Dialog,
                      widgets::FixedBorder | widgets::CenterScreen | widgets::NoTaskbar)
{
    setWindowTitle(QStringLiteral("Package Entry"));
}

void showBuildPackage()
{
    widgets::instance<frmBuildPackage>().showModal();
}

void frmBuildPackage::onLoad()
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9);
    setFont(arial);
    resizeTwips(9720, 7110);
    // The controls must exist before loadWindow, which switches the tabs and fills the list.
    buildControls();
    loadWindow();
}

void frmBuildPackage::buildControls()
{
    tabPackage = new widgets::TabControl(this);
    tabPackage->setObjectName(QStringLiteral("tabPackage"));
    widgets::place(tabPackage, 60, 60, 9600, 6980);
    QWidget *list = tabPackage->addTab(QStringLiteral("List of Packages"));
    QWidget *details = tabPackage->addTab(QStringLiteral("Details"));

    const std::array<const char *, 2> revenueCaptions {"Revenue Name", "Revenue Code"};
    // Captions go to places 0 and 3 of the array and value boxes to 1 and 2. loadWindow relies on
    // this when it writes the name to 1 and the code to 2.
    for (int i = 0; i < 2; ++i) {
        lblPackage[i * 3] = new QLabel(QString::fromLatin1(revenueCaptions[i]), list);
        widgets::place(lblPackage[i * 3], 120, 180 + i * 420, 1400, 285);
        lblPackage[i + 1] = valueBox(list);
        widgets::place(lblPackage[i + 1], 1560, 150 + i * 420, 4000, 315);
    }
    fraPackages = new QGroupBox(list);
    widgets::place(fraPackages, 120, 1020, 9240, 5400);
    mshflexPackage = new widgets::FlexGrid(fraPackages);
    mshflexPackage->setObjectName(QStringLiteral("mshflexPackage"));
    mshflexPackage->setSelectionByRow(true);
    widgets::place(mshflexPackage, 60, 120, 9120, 5220);
    connect(mshflexPackage, &widgets::FlexGrid::dblClick, this, &frmBuildPackage::openPackage);

    const std::array<const char *, 10> detailCaptions {
        "Package ID", "Description", "Rate A", "Rate B", "Rate C",
        "Rate D",     "Rate E",      "Rate F", "Rate G", "Rate H"};
    // Caption i belongs to value box i + 10. The first two stand one above the other, the eight
    // rates four to a row: Rate F has i = 7, so (7 - 2) % 4 = 1 and (7 - 2) / 4 = 1 put it at left
    // 2460, top 1200.
    for (int i = 0; i < 10; ++i) {
        const int left = i < 2 ? 120 : 120 + ((i - 2) % 4) * 2340;
        const int top = i < 2 ? 120 + i * 360 : 840 + ((i - 2) / 4) * 360;
        lblDetails[i] = new QLabel(QString::fromLatin1(detailCaptions[i]), details);
        widgets::place(lblDetails[i], left, top + 30, i < 2 ? 1100 : 700, 285);
        lblDetails[i + 10] = valueBox(details);
        widgets::place(lblDetails[i + 10], left + (i < 2 ? 1200 : 720), top, i < 2 ? 5000 : 1500,
                       315);
    }
    fraDetails = new QGroupBox(details);
    widgets::place(fraDetails, 120, 1620, 6400, 4800);
    // Sets up the entry controls of the base class, which the lines below hide, place and style,
    // so it has to come first.
    createEntryControls(fraDetails, details);
    fraMessage->hide();
    widgets::place(mshflexEntry, 60, 120, 6280, 4620);
    txtEntry->setStyleSheet(
        QStringLiteral("background-color: rgb(192, 255, 255); font-weight: bold; border: none;"));
    // The codes and their names whole ("MD - PROFESSIONAL FEES"): the frame takes from the
    // item grid, whose columns fit the room it keeps.
    fraDept = new QGroupBox(QStringLiteral("Department Codes"), details);
    widgets::place(fraDept, 6600, 1620, 2760, 3000);
    for (int i = 0; i < 9; ++i) {
        lblDepartment[i] = new QLabel(fraDept);
        lblDepartment[i]->setObjectName(QStringLiteral("lblDepartment_%1").arg(i));
        widgets::place(lblDepartment[i], 90, 270 + i * 300, 2600, 285);
    }
    // The place of a caption becomes the index that cmdItemOption_Click casts to
    // PackageItemOption, so the captions must keep the order of that enum.
    const std::array<const char *, 4> buttons {"Add Item", "Update/Save", "Remove Item", "Exit"};
    for (int i = 0; i < 4; ++i) {
        cmdItemOption[i] = new QPushButton(QString::fromLatin1(buttons[i]), details);
        cmdItemOption[i]->setObjectName(QStringLiteral("cmdItemOption_%1").arg(i));
        widgets::place(cmdItemOption[i], 6600, 4740 + i * 420, 2760, 390);
        core::connectGuarded(cmdItemOption[i], &QPushButton::clicked, this,
                             [this, i] { cmdItemOption_Click(i); });
    }
}

QString frmBuildPackage::cell(int row, int col) const
{
    return mshflexEntry->textMatrix(row, col);
}

void frmBuildPackage::setCell(int row, int col, const QString &text)
{
    mshflexEntry->setTextMatrix(row, col, text);
}

// --- the list tab ------------------------------------------------------------------------------

void frmBuildPackage::loadWindow()
{
    m_openedLines.clear();
    tabPackage->setTab(0);
    // This runs after a save too. With the details tab disabled, holdsUnsavedLines answers false
    // whatever the item grid still contains.
    tabPackage->setTabEnabled(1, false);
    const data::Recordset revenue = core::db().open(
        QStringLiteral("SELECT RevenueID, Description AS ItemName FROM Build_File..tbCoRevenueCode "
                       "WHERE dractive = 'y' AND recordstatus = 'A' AND IsPackage = 1"));
    // The first matching revenue code is shown; when none matches, the boxes keep the text they
    // had.
    if (!revenue.eof()) {
        lblPackage[1]->setText(QLatin1Char(' ') + revenue.text(QStringLiteral("ItemName")));
        lblPackage[2]->setText(QLatin1Char(' ') + revenue.text(QStringLiteral("RevenueID")));
    }
    const data::Recordset packages
        = core::db().call(QStringLiteral("Station..sp_DR_List_Packages"));
    // The columns name the fields they show, so they are set before the records are bound.
    SetupPackageGrid();
    // An empty list leaves the grid disabled, and openPackage tests for that before it reads a
    // row.
    mshflexPackage->setEnabled(!packages.eof());
    if (!packages.eof())
        mshflexPackage->bind(packages);
    // The list scrolls sideways through its rates: a description is never cut short.
    widgets::widenToText(mshflexPackage, 2);
    mshflexPackage->setFocus(); // a package is picked first
}

void frmBuildPackage::SetupPackageGrid()
{
    // The order counts beyond the display: openPackage copies columns 1 to 10 into the ten detail
    // boxes, so ID, description and Rate A to H must stay in these places. Status, in column 11,
    // is not copied.
    widgets::GridColumns columns {{.width = 200},
                                  {.heading = QStringLiteral("Package ID"),
                                   .width = 1200,
                                   .alignment = Qt::AlignLeft,
                                   .field = QStringLiteral("PackageID")},
                                  {.heading = QStringLiteral("Description"),
                                   .width = 2700,
                                   .alignment = Qt::AlignLeft,
                                   .field = QStringLiteral("Description")}};
    for (const char *letter : {"A", "B", "C", "D", "E", "F", "G", "H"})
        columns.append({QStringLiteral("Rate ") + QLatin1String(letter),
                        1200,
                        {},
                        QStringLiteral("Rate") + QLatin1String(letter)});
    columns.append({QStringLiteral("Status"), 1200, Qt::AlignLeft, QStringLiteral("Status")});
    mshflexPackage->setColumns(columns);
    mshflexPackage->setRows(2);
}

void frmBuildPackage::openPackage()
{
    const int row = mshflexPackage->row();
    // A row with no record behind it, like the blank one of an empty list, opens nothing.
    if (!mshflexPackage->isEnabled() || mshflexPackage->record(row).eof())
        return;
    // The leading blank only sets the text off from the frame. Code that uses the package ID or
    // description as a value must trim it first.
    for (int i = 0; i < 10; ++i)
        lblDetails[10 + i]->setText(QLatin1Char(' ') + mshflexPackage->textMatrix(row, i + 1));
    // The enabled tab is also the sign by which holdsUnsavedLines knows that a package is open.
    tabPackage->setTabEnabled(1, true);
    tabPackage->setTab(1);
    const data::Recordset items
        = core::db().call(QStringLiteral("Build_file..sp_Get_Package_Items"),
                          {QStringLiteral("DR"), lblDetails[10]->text().trimmed()});
    SetupPackageItemGrid();
    // Until Add Item the grid only chooses the row Remove Item takes: a click on a row must
    // choose it (a disabled grid kept row 1, and Remove Item took that one), and leaving a row
    // adds none.
    mshflexEntry->setEnabled(true);
    // Has to follow SetupPackageItemGrid, which hands over a filled list; addItem puts that list
    // back.
    tables().addOnLeave.clear();
    txtEntry->setEnabled(false);
    txtEntry->hide();
    if (!items.eof()) {
        mshflexEntry->bind(items);
        // The number column is bound to no field, so the numbers are written once the records are
        // in.
        renumber();
        // Counts the rows without the heading: 4 grid rows give 3.
        setRowCounter(std::int16_t(mshflexEntry->rows() - 1));
    }
    // Taken from the grid after binding, so later comparisons set cell text against cell text and
    // not against database values.
    m_openedLines = itemLines();
    LoadPackageChargingCodes();
    // Codes and quantities whole; the description takes the room left.
    widgets::fitColumns(mshflexEntry, PkgDescription);
}

void frmBuildPackage::SetupPackageItemGrid()
{
    // The last two columns have no width. They carry the location and its type, which the nurse
    // does not see but writeItems saves with each item.
    mshflexEntry->setColumns(
        {{QStringLiteral("#"), 850, Qt::AlignLeft, QString()},
         {QStringLiteral("Dept.Code"), 1400, Qt::AlignLeft, QStringLiteral("RevenueID")},
         {QStringLiteral("Item Code"), 1400, Qt::AlignLeft, QStringLiteral("ItemID")},
         {QStringLiteral(" Item   Description    "), 5200, Qt::AlignLeft,
          QStringLiteral("Description")},
         {QStringLiteral("Quantity"), 1000, Qt::AlignLeft, QStringLiteral("Quantity")},
         {QString(), 0, {}, QStringLiteral("LocationID")},
         {QString(), 0, {}, QStringLiteral("LocationType")}});
    orders::GridEntryTables t;
    t.readOnly = {0, PkgDescription, PkgLocation, 0, 0, 0};
    // Goes by column position: 3 characters for the department, 8 for the item code, 35 for the
    // description.
    t.maxLength = {0, 3, 8, 35, 0, 0, 0, 0};
    t.numeric[PkgQty] = true;
    // The same three cells that CompleteRow asks for; the two must change together.
    t.required = {PkgDept, PkgItem, PkgQty};
    t.lastEditable = PkgQty;
    t.addOnEnter = {PkgQty};
    t.addOnLeave = {PkgDept, PkgItem, PkgDescription, PkgQty};
    t.firstRowClearedTo = PkgKind;
    t.quantityCol = PkgQty;
    txtEntry->clear();
    startEntry(t);
    // A package without items still shows one row, which gets its number here. When items are
    // bound, renumber writes all the numbers again.
    setCell(1, 0, QStringLiteral(" 1"));
}

void frmBuildPackage::LoadPackageChargingCodes()
{
    data::Recordset codes = core::db().call(QStringLiteral("Station..sp_DR_Package_ChargingCodes"));
    m_departments.clear();
    for (; !codes.eof(); codes.moveNext()) {
        const QString code = codes.text(QStringLiteral("RevenueID"));
        // The legend has nine places; every code is accepted.
        if (m_departments.size() < int(lblDepartment.size()))
            lblDepartment[m_departments.size()]->setText(code + QStringLiteral(" - ")
                                                         + codes.text(QStringLiteral("ItemName")));
        // Added after the label is filled, because the size of the list before this step is the
        // index of the label.
        m_departments << code;
    }
}

// Gives each row with any content as department, item and quantity, for example MD|1001|2.
// Description, location and type are left out, so a difference in those alone does not count as a
// change.
QStringList frmBuildPackage::itemLines() const
{
    QStringList lines;
    for (int r = 1; r < mshflexEntry->rows(); ++r)
        if (QualifiedRow(r))
            lines << QStringList {cell(r, PkgDept).trimmed(), cell(r, PkgItem).trimmed(),
                                  cell(r, PkgQty).trimmed()}
                         .join(QLatin1Char('|'));
    return lines;
}

bool frmBuildPackage::entering() const
{
    // The enabled state of the box is the window's mode: openPackage disables it and addItem
    // enables it. The test of the pointer covers calls made before the controls exist.
    return txtEntry && txtEntry->isEnabled();
}

bool frmBuildPackage::holdsUnsavedLines() const
{
    if (!mshflexEntry || !tabPackage->tabEnabled(1))
        return false; // no package open: the list shows what is stored
    // Text typed in the box but not yet taken into its cell counts as unsaved as well.
    return itemLines() != m_openedLines || holdsTypedText();
}

void frmBuildPackage::enterCell()
{
    // While the grid only serves to choose a row, the base class's handling of the cell is left
    // out, so a click does not start an entry.
    if (entering())
        GridEntryWindow::enterCell();
}

void frmBuildPackage::renumber()
{
    // Starts below the heading and gives each row its index, which closes the gap after a row was
    // removed.
    for (int r = 1; r < mshflexEntry->rows(); ++r)
        setCell(r, 0, QString::number(r));
}

// --- row roles ---------------------------------------------------------------------------------

bool frmBuildPackage::CompleteRow(int row) const
{
    // These are the cells an item cannot do without. writeItems stores only rows that pass this
    // test, and saveRefused stops at a row that is filled in part.
    return !cell(row, PkgQty).isEmpty() && !cell(row, PkgItem).isEmpty()
        && !cell(row, PkgDept).isEmpty();
}

void frmBuildPackage::AddRow(int row)
{
    // The base class need not add a row on each call, so the count taken before it tells whether
    // there is a new one to number.
    const int before = mshflexEntry->rows();
    GridEntryWindow::AddRow(row);
    // A new row is numbered by its index, without blanks.
    if (mshflexEntry->rows() > before)
        setCell(mshflexEntry->rows() - 1, 0, QString::number(mshflexEntry->rows() - 1));
}

bool frmBuildPackage::CheckDepartment(const QString &dept) const
{
    if (dept.trimmed().isEmpty())
        return false;
    // The test for blanks above trims but this lookup does not: the code has to match an entry of
    // the list exactly, case included.
    return m_departments.contains(dept);
}

bool frmBuildPackage::Check_Code(const QString &code) const
{
    const int current = mshflexEntry->row();
    const QString dept = cell(current, PkgDept).trimmed();
    // The last row of the grid is not searched: with 5 grid rows, the heading and rows 1 to 4,
    // only rows 1 to 3 are compared. saveRefused goes through all rows again before anything is
    // written.
    for (int r = 1; r <= mshflexEntry->rows() - 2; ++r) {
        if (r == current)
            continue;
        // The department is part of the comparison, so the same item code may stand under two
        // departments.
        if (cell(r, PkgDept).trimmed() == dept && cell(r, PkgItem).trimmed() == code.trimmed())
            return true;
    }
    return false;
}

bool frmBuildPackage::QualifiedRow(int row) const
{
    // Column 0 is passed over because it holds the row number, which would make a blank row look
    // filled. The hidden location and type columns do count as content.
    for (int c = 1; c < mshflexEntry->cols(); ++c)
        if (!cell(row, c).trimmed().isEmpty())
            return true;
    return false;
}

// --- Enter by column ---------------------------------------------------------------------------

bool frmBuildPackage::commitColumn(int col)
{
    switch (col) {
    case PkgDept:
        return commitDepartment();
    case PkgItem:
        return commitItem();
    case PkgQty:
        return commitQuantity();
    default:
        // Columns without a check of their own accept the entry.
        return true;
    }
}

bool frmBuildPackage::commitDepartment()
{
    const QString typed = txtEntry->text();
    // The code goes into the cell before it is checked, so after a refusal the cell shows what was
    // typed.
    setCell(mshflexEntry->row(), PkgDept, typed);
    if (CheckDepartment(typed.trimmed()))
        return true;
    widgets::msgBox(QStringLiteral("Department Code Not Exist!!!"));
    return false;
}

bool frmBuildPackage::commitItem()
{
    const int row = mshflexEntry->row();
    // Without a department from the list, the item is not looked up and the step answers true.
    if (!CheckDepartment(cell(row, PkgDept)))
        return true;
    // The department decides which search runs: the drug search at the revenue location, or the
    // code search of the other revenues. Either one fills the row itself and answers false when it
    // takes nothing.
    const bool taken = core::GetRevenueLocation(cell(row, PkgDept).trimmed())
        ? stockItem(row)
        : otherRevenueItem(row);
    // A refused code never stays in the box as if it stood: the box shows the cell again.
    if (!taken)
        txtEntry->setText(cell(row, PkgItem));
    return taken;
}

bool frmBuildPackage::stockItem(int row)
{
    core::AppState &state = core::app();
    // An entry that counts as 0 or less opens the drug list in place of a direct search. What the
    // list gives back goes through SearchDrug like a typed code; without a list component the text
    // becomes empty.
    if (values::val(txtEntry->text()) <= 0) {
        auto *list = state.DrugList2.get<components::DrugListLib::clsListDrugs>();
        txtEntry->setText(list ? list->ShowList(txtEntry, false, state.RevenueLocation)
                               : QString());
    }
    auto &component
        = state.DrugItem.require<components::DrugItemLib::clsDrug>("drug item component");
    auto &drug = component.Drug;
    if (!drug.SearchDrug(txtEntry->text(), state.RevenueLocation)) {
        widgets::msgBox(QStringLiteral("Code Not Exists!"));
        return false;
    }
    // The code from the drug record replaces the typed text first, so the search for duplicates
    // compares codes in the form in which the rows keep them.
    txtEntry->setText(drug.DrugCode);
    if (Check_Code(txtEntry->text())) {
        widgets::msgBox(QStringLiteral("Can't charge the same Medicine/Supply !"));
        // The item cell keeps its former code here, and commitItem then puts that code back into
        // the box.
        setCell(row, PkgDescription, QString());
        return false;
    }
    setCell(row, PkgItem, drug.DrugCode);
    setCell(row, PkgDescription, drug.DrugName);
    // A quantity already entered survives a change of item; only an empty cell is set to 1.
    if (cell(row, PkgQty).isEmpty())
        setCell(row, PkgQty, QStringLiteral("1"));
    setCell(row, PkgLocation, state.RevenueLocation);
    // Reads the location cell written just above, so the two steps cannot change places. Type C
    // gives CS, any other gives PH.
    setCell(row, PkgKind,
            core::GetInventoryType(cell(row, PkgLocation)) == u"C" ? QStringLiteral("CS")
                                                                   : QStringLiteral("PH"));
    return true;
}

bool frmBuildPackage::otherRevenueItem(int row)
{
    auto &search = core::app().CodeSearch.require<components::CodeFinderLib::clsCodeSearch>(
        "code search component");
    // Set before the search so that it works on the department of this row.
    search.OtherSectionID = cell(row, PkgDept).trimmed();
    // Without a result the row stays as it was, and commitItem shows the cell's code in the box
    // again.
    if (!search.SearchListing(txtEntry->text().trimmed(), 21))
        return false;
    txtEntry->setText(search.OtherRevenueRecord.ResultCode);
    if (Check_Code(txtEntry->text())) {
        widgets::msgBox(QStringLiteral("Can't charge the same Service !"));
        return false;
    }
    setCell(row, PkgItem, search.OtherRevenueRecord.ResultCode);
    setCell(row, PkgDescription, search.OtherRevenueRecord.OtherRevenue);
    if (cell(row, PkgQty).isEmpty())
        setCell(row, PkgQty, QStringLiteral("1"));
    return true;
}

bool frmBuildPackage::commitQuantity()
{
    // A refused quantity never reaches the cell, which keeps its former value.
    if (values::val(txtEntry->text()) <= 0) {
        widgets::msgBox(QStringLiteral("Quantity should be greater than Zero!"));
        return false;
    }
    setCell(mshflexEntry->row(), PkgQty, txtEntry->text());
    return true;
}

// --- buttons -----------------------------------------------------------------------------------

void frmBuildPackage::cmdItemOption_Click(int index)
{
    // The index is cast straight to the enum, and a value without a case of its own leaves the
    // window like Exit.
    switch (PackageItemOption(index)) {
    case PackageItemOption::AddItem:
        addItem();
        break;
    case PackageItemOption::Save:
        save();
        break;
    case PackageItemOption::RemoveItem:
        removeItem();
        break;
    case PackageItemOption::Exit:
    default:
        leave();
        break;
    }
}

void frmBuildPackage::addItem()
{
    mshflexEntry->setEnabled(true);
    // From here on leaving a cell may add a row again, and with the box enabled below entering()
    // answers true.
    tables().addOnLeave = addsRowOnLeave;
    txtEntry->setEnabled(true);
    txtEntry->show();
    const int last = mshflexEntry->rows() - 1;
    // A new row is added only behind a complete one. Otherwise the unfinished last row is offered
    // again, so repeated clicks do not pile up blank rows.
    if (CompleteRow(last))
        AddRow(last);
    moveQuietly(mshflexEntry->rows() - 1, PkgDept);
    // Reaches the base class only because the box was enabled above; called earlier it would do
    // nothing.
    enterCell();
    txtEntry->setFocus();
}

bool frmBuildPackage::saveRefused()
{
    // An item without its quantity is refused as Enter refuses it, on that quantity.
    if (emptyQuantityRefused(
            PkgQty, [this](int r) { return !cell(r, PkgItem).trimmed().isEmpty(); },
            [](int) { widgets::msgBox(QStringLiteral("Quantity should be greater than Zero!")); }))
        return true;
    // Needed ahead of the loop, which passes over blank rows: an empty grid would get through it,
    // and writeItems would then set the stored items inactive and write none in their place.
    if (!CompleteRow(1)) {
        widgets::msgBox(QStringLiteral("Can't Save a blank item!! Enter a package item first."),
                        widgets::vbExclamation);
        return true;
    }
    QStringList keys;
    for (int r = 1; r < mshflexEntry->rows(); ++r) {
        // A blank row, such as the one waiting for the next entry, does not stop the save.
        if (!QualifiedRow(r))
            continue;
        if (!CompleteRow(r)) {
            widgets::msgBox(incompleteRowText(r, cell(r, PkgDescription)), widgets::vbInformation,
                            QStringLiteral("Notification"));
            return true;
        }
        // Department and item are joined with a line break so that two different pairs cannot give
        // the same key. This also covers the last row, which Check_Code leaves out.
        const QString key
            = cell(r, PkgDept).trimmed() + QLatin1Char('\n') + cell(r, PkgItem).trimmed();
        if (keys.contains(key)) {
            widgets::msgBox(QStringLiteral("Please double-check list for duplicate items."),
                            widgets::vbInformation, QStringLiteral("Notification"));
            return true;
        }
        keys << key;
    }
    return false;
}

void frmBuildPackage::writeItems()
{
    data::Connection &db = core::db();
    const QString package = lblDetails[10]->text().trimmed();
    const QString description = lblDetails[11]->text().trimmed();
    // The stored items are first set inactive and the rows of the grid then saved, so an item
    // removed from the grid stays inactive. Both steps share the transaction: if a row fails, the
    // commit is not reached and the former items remain.
    data::Transaction transaction(db);
    db.execute(QStringLiteral("UPDATE Build_file..tbCoPackageItems SET RecordStatus = 'I' "
                              "WHERE PackageID = ?"),
               {package});
    for (int r = 1; r < mshflexEntry->rows(); ++r) {
        // After saveRefused the rows skipped here are the blank ones, as a partly filled row has
        // already stopped the save.
        if (!CompleteRow(r))
            continue;
        db.call(QStringLiteral("Build_File..sp_Save_Package_Items"),
                {cell(r, PkgItem).trimmed(), cell(r, PkgDescription).trimmed(),
                 cell(r, PkgQty).trimmed(), cell(r, PkgDept).trimmed(), QStringLiteral("DR"),
                 package, description, cell(r, PkgLocation).trimmed(), cell(r, PkgKind).trimmed(),
                 core::app().User.EmployeeCode});
    }
    transaction.commit();
}

void frmBuildPackage::save()
{
    // The text still in the box is dealt with first, because the checks and the write read only
    // the cells of the grid. A refusal at either step leaves the window as it is for correction.
    if (!commitShownText() || saveRefused())
        return;
    writeItems();
    widgets::msgBox(QStringLiteral("Package Item(s) successfully saved!"), widgets::vbInformation,
                    QStringLiteral("Notification"));
    // Goes back to the list and disables the details tab, so the package has to be opened again
    // for further changes.
    loadWindow();
}

void frmBuildPackage::removeItem()
{
    const QString title = QStringLiteral("MESSAGE");
    // The question names the row it takes, the one the nurse chose in the grid.
    const int row = mshflexEntry->row();
    const QString name = cell(row, PkgDescription).trimmed();
    // The name is put in last, so a percent sign with a digit in a description is not taken for a
    // placeholder. A row without a description is named by its number alone.
    const QString question = name.isEmpty()
        ? QStringLiteral("Are you sure to delete the item in row %1?").arg(row)
        : QStringLiteral("Are you sure to delete the item in row %1 (%2)?").arg(row).arg(name);
    const RowDeletion done = deleteRowAsked(question, title, title);
    // A refused question leaves counter and numbers alone. Any other outcome renumbers the rows,
    // but the counter is set anew only when a row was really removed.
    if (done != RowDeletion::Refused) {
        if (done == RowDeletion::Removed)
            setRowCounter(std::int16_t(mshflexEntry->rows() - 1));
        renumber();
    }
    // The keyboard goes back to the grid (the box over its cell while entering), not Remove.
    boxOverCell(mshflexEntry->row(), entering() ? mshflexEntry->col() : PkgDept);
}

} // namespace charges
