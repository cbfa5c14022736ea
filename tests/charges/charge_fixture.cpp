/*
 * Fills the test database with a delivery-room ward, its revenue codes and stock, connects three
 * drug components to it and gives tests a small set of moves for driving the charge window. SetUp
 * prepares data and hooks but opens nothing: w stays null until open runs, and the grid and
 * keyboard helpers all work through w, so open must come first. From there a test either writes
 * cells straight into the entry grid or places the current cell and sends text and keys to the
 * edit box.
 */
#include "charge_fixture.h"

#include "charges/charges_hooks.h"
#include "components/code_search.h"
#include "components/drug_item.h"
#include "components/drug_list.h"
#include "core/app_state.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "workspace/workspace_hooks.h"

#include <QTest>

void ChargeTest::SetUp()
{
    WindowTest::SetUp();
    core::AppState &state = core::app();
    state.StationCode = QStringLiteral("DR");
    state.User.EmployeeCode = QStringLiteral("NURSE1");
    ward.station(QStringLiteral("DR"), QStringLiteral("Delivery Room"))
        .room(QStringLiteral("DR-1"), QStringLiteral("DR"), {{"RoomClassID", "B"}})
        .patient(QStringLiteral("H001"), QStringLiteral("CRUZ"), QStringLiteral("ANA"))
        .admission(QStringLiteral("A001"), QStringLiteral("H001"),
                   {{"RoomID", "DR-1"}, {"AccountNum", "H001"}});
    fixture.insert(QStringLiteral("INVENTORY..tbInvLocation"),
                   {{"LocationID", "CSR"}, {"InventoryType", "C"}});
    fixture.insert(QStringLiteral("INVENTORY..tbInvLocation"),
                   {{"LocationID", "PHA"}, {"InventoryType", "P"}});
    // The fields are revenue ID, DRCR, LGRP and location. Only MS and PH name a location, and it
    // is one of the two inserted above. XX is left out on purpose of the list in setupFor, which
    // does offer it.
    const std::tuple<const char *, const char *, const char *, const char *> revenues[]
        = {{"MS", "C", "S", "CSR"},
           {"PH", "C", "P", "PHA"},
           {"OX", "C", "O", ""},
           {"DR", "C", "D", ""},
           {"MD", "P", "F", ""}};
    for (const auto &[id, drcr, group, location] : revenues)
        fixture.insert(
            QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
            {{"RevenueID", id}, {"DRCR", drcr}, {"LGRP", group}, {"LocationID", location}});
    fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueARCode"),
                   {{"RevenueID", "MS"}, {"ModuleID", "DR"}, {"Kind", "1"}, {"ARCode", "AR-MS"}});
    stockItem(QStringLiteral("CSR"), QStringLiteral("10001"), QStringLiteral("GAUZE"), 45, 300);
    stockItem(QStringLiteral("CSR"), QStringLiteral("10002"), QStringLiteral("SYRINGE"), 12.5, 5);
    stockItem(QStringLiteral("PHA"), QStringLiteral("20001"), QStringLiteral("OXYTOCIN"), 150.25,
              80);

    // Hands back the same shared pointer it was given, so a component can be created, connected
    // and put into its slot in one expression.
    const auto connect = [this](auto component) {
        component->setConnection(&fixture.connection());
        return component;
    };
    state.DrugItem
        = core::ComponentSlot(connect(std::make_shared<components::DrugItemLib::clsDrug>()));
    state.DrugList2
        = core::ComponentSlot(connect(std::make_shared<components::DrugListLib::clsListDrugs>()));
    state.CodeSearch = core::ComponentSlot(
        connect(std::make_shared<components::CodeFinderLib::clsCodeSearch>()));
    charges::installChargeHooks();
}

void ChargeTest::stockItem(const QString &location, const QString &id, const QString &name,
                           double priceIn, double onHand, const QVariantMap &more)
{
    // The outside price is derived from the inside one: GAUZE at 45 gets 55.
    QVariantMap master {
        {"ItemID", id}, {"DrugName", name},          {"Description", QStringLiteral("PC")},
        {"Status", 0},  {"SellingPriceIn", priceIn}, {"SellingPriceOut", priceIn + 10}};
    // Inserting an existing key replaces its value, so `more` can override a default as well as
    // add a column. An overridden SellingPriceIn does not change SellingPriceOut, which is already
    // worked out.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        master.insert(it.key(), it.value());
    fixture.insert(QStringLiteral("INVENTORY..tbInvMaster"), master);
    ward.item(location, id, {}, {{"OnHand", onHand}});
}

workspace::ChargeWindowSetup ChargeTest::setupFor(const QString &idNum, const QString &hospNum,
                                                  const QString &patient)
{
    workspace::ChargeWindowSetup setup;
    // Order and number matter to the window tests, which expect six departments with MS first.
    for (const char *code : {"MS", "PH", "OX", "DR", "MD", "XX"})
        setup.departments.append({QString::fromLatin1(code), QStringLiteral("DEPT ") + code});
    setup.deptCode = QStringLiteral("DR");
    setup.caption = QStringLiteral("POST CHARGES");
    setup.header.patientName = patient;
    setup.header.idNum = idNum;
    setup.header.hospNum = hospNum;
    setup.header.room = QStringLiteral("DR-1");
    return setup;
}

charges::frmCharge &ChargeTest::open(const QString &idNum, const QString &hospNum)
{
    workspace::hooks().showCharge(setupFor(idNum, hospNum, QStringLiteral("CRUZ, ANA")));
    w = &widgets::instance<charges::frmCharge>();
    return *w;
}

void ChargeTest::writeRow(int row, const QStringList &cells)
{
    // Grows the grid one row at a time until `row` exists; it never shrinks it. With 2 rows,
    // writing row 3 passes through 3 rows to 4.
    while (w->mshflexEntry->rows() <= row)
        w->mshflexEntry->setRows(w->mshflexEntry->rows() + 1);
    // Column 0 holds the row number and is left alone. Columns beyond the given cells keep what
    // they had, so a short list over a longer row leaves its tail in place.
    for (int c = 0; c < cells.size(); ++c)
        w->mshflexEntry->setTextMatrix(row, c + 1, cells[c]);
}

QString ChargeTest::at(int row, int col) const
{
    return w->mshflexEntry->textMatrix(row, col);
}

void ChargeTest::go(int row, int col)
{
    w->mshflexEntry->setRow(row);
    w->mshflexEntry->setCol(col);
}

void ChargeTest::enter(const QString &text)
{
    // The text is set in one go and only Enter arrives as a key press, so filters on single keys
    // are not exercised here.
    w->txtEntry->setText(text);
    QTest::keyClick(w->txtEntry, Qt::Key_Return);
}

void ChargeTest::key(Qt::Key k)
{
    QTest::keyClick(w->txtEntry, k);
}

void ChargeTest::expectQuantityRefusedForMissingPrice(const QString &quantity)
{
    // The answer is queued first because the box comes up while Enter is being handled.
    boxes.answer(widgets::vbOK);
    enter(quantity);
    // The count covers the boxes shown since the test began, so call this before any other box has
    // appeared. A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text,
              u"The unit price of this item is missing. \r\nPlease contact EDP for further "
              u"assistance.");
    EXPECT_EQ(boxes.shown().at(0).title, u"Notification");
    EXPECT_EQ(boxes.shown().at(0).style, widgets::vbInformation);
    EXPECT_EQ(w->mshflexEntry->col(), charges::ColQty) << "the keyboard stays on the quantity";
}
