#pragma once

// What the assessment windows' tests share: the delivery-room station with its pharmacy PHA, the
// two drugs stocked there, the counter row, the rights holders N101 (right "22") and N102, the
// components on the test database with the assessment hooks installed; and entering lines in
// the window and reading what was saved.

#include "assessment/assessment_hooks.h"
#include "charges/charge_row.h"
#include "components/code_search.h"
#include "components/drug_item.h"
#include "components/drug_list.h"
#include "core/app_state.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"
#include "support/test_bases.h"

#include <QLineEdit>
#include <QTest>
#include <initializer_list>
#include <optional>
#include <tuple>

namespace assessmenttest {

template<class Window> class AssessmentTest : public testsupport::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        core::app().StationCode = QStringLiteral("DR");
    }

    // Station DR, room DR-1 of `roomClass` and the mother O'NEIL, ANA admitted there as A001.
    void admitMother(const char *roomClass)
    {
        ward.station(QStringLiteral("DR"), QStringLiteral("Delivery Room"))
            .room(QStringLiteral("DR-1"), QStringLiteral("DR"), {{"RoomClassID", roomClass}})
            .patient(QStringLiteral("H001"), QStringLiteral("O'NEIL"), QStringLiteral("ANA"))
            .admission(QStringLiteral("A001"), QStringLiteral("H001"),
                       {{"RoomID", "DR-1"}, {"AccountNum", "H001"}});
    }

    // The pharmacy PHA with revenue PH drawn from it, then `departments` charged without stock.
    void revenues(std::initializer_list<const char *> departments)
    {
        fixture.insert(QStringLiteral("INVENTORY..tbInvLocation"),
                       {{"LocationID", "PHA"}, {"InventoryType", "P"}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "PH"}, {"DRCR", "C"}, {"LocationID", "PHA"}});
        for (const char *dept : departments)
            fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                           {{"RevenueID", dept}, {"DRCR", "C"}, {"LocationID", ""}});
    }

    // OXYTOCIN 20001 at 150.25 and PARACETAMOL 20002 at 3.5 (10 more for outpatients).
    void stockDrugs(int onHand)
    {
        for (const auto &[id, name, price] :
             {std::tuple {"20001", "OXYTOCIN", 150.25}, std::tuple {"20002", "PARACETAMOL", 3.5}}) {
            fixture.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                           {{"ItemID", id},
                            {"DrugName", name},
                            {"Status", 0},
                            {"SellingPriceIn", price},
                            {"SellingPriceOut", price + 10}});
            ward.item("PHA", id, {}, {{"OnHand", onHand}});
        }
    }

    // An active item without a selling price, stocked in PHA when `onHand` is given.
    void unpricedItem(const char *id, const char *name, std::optional<int> onHand = std::nullopt)
    {
        fixture.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                       {{"ItemID", id},
                        {"DrugName", name},
                        {"Status", 0},
                        {"SellingPriceIn", QVariant()},
                        {"SellingPriceOut", QVariant()}});
        if (onHand)
            ward.item("PHA", id, {}, {{"OnHand", *onHand}});
    }

    void counter(int chargeSlip, int assessNum)
    {
        fixture.insert(QStringLiteral("STATION..tbDRChargeSlip"),
                       {{"CounterID", 1}, {"Chargeslip", chargeSlip}, {"AssessNum", assessNum}});
    }

    void rightsHolders()
    {
        fixture.insert(QStringLiteral("STATION..tbNurseUserRights"),
                       {{"EmployeeID", "N101"}, {"EmployeeRights", "|22"}});
        fixture.insert(QStringLiteral("STATION..tbNurseUserRights"),
                       {{"EmployeeID", "N102"}, {"EmployeeRights", "|3"}});
    }

    void connectComponents()
    {
        const auto connect = [this](auto component) {
            component->setConnection(&fixture.connection());
            return component;
        };
        core::AppState &state = core::app();
        state.DrugItem
            = core::ComponentSlot(connect(std::make_shared<components::DrugItemLib::clsDrug>()));
        state.DrugList2 = core::ComponentSlot(
            connect(std::make_shared<components::DrugListLib::clsListDrugs>()));
        state.CodeSearch = core::ComponentSlot(
            connect(std::make_shared<components::CodeFinderLib::clsCodeSearch>()));
        assessment::installAssessmentHooks();
    }

    QString at(int row, int col) const { return w->mshflexEntry->textMatrix(row, col); }
    void go(int row, int col)
    {
        w->mshflexEntry->setRow(row);
        w->mshflexEntry->setCol(col);
    }
    void enter(const QString &text)
    {
        w->txtEntry->setText(text);
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
    }
    // A line entered through the box: department, item, quantity.
    void line(int row, const char *dept, const char *item, const char *qty)
    {
        go(row, charges::ColDept);
        enter(QLatin1String(dept));
        go(row, charges::ColItem);
        enter(QLatin1String(item));
        go(row, charges::ColQty);
        enter(QLatin1String(qty));
    }

    int assessNum()
    {
        return fixture.connection()
            .open(QStringLiteral("SELECT AssessNum FROM STATION..tbDRChargeSlip"))
            .field(0)
            .toInt();
    }

    // The saved assessment lines in order, each its `columns` joined by '|'.
    QStringList saved(const char *columns = "AssessNum, IDNum, HospNum, PatientName, RevenueID, "
                                            "ItemID, Quantity, Amount, UserID")
    {
        data::Recordset rs = fixture.connection().open(
            QStringLiteral("SELECT %1 FROM STATION..tbDRAssessment ORDER BY LineID")
                .arg(QLatin1String(columns)));
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldNames().size(); ++i)
                cells << rs.field(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }

    Window *w = nullptr;
};

// The refusal of a quantity on a line whose item has no selling price, as Post Charges says it.
inline void expectMissingPriceNotice(const widgets::ShownBox &box)
{
    EXPECT_EQ(box.text,
              QStringLiteral("The unit price of this item is missing. \r\n"
                             "Please contact EDP for further assistance."));
    EXPECT_EQ(box.style, widgets::vbInformation);
    EXPECT_EQ(box.title, QStringLiteral("Notification"));
}

} // namespace assessmenttest
