#pragma once

// The cash assessment window's test fixture: a ward with one admission, a pharmacy with two
// drugs in stock, the counter row, two users (one holding right "22"), the components, and the
// window opened through the workspace's seam.
#include "assessment/assessment_install.h"
#include "assessment/frmCashAssessment.h"
#include "charges/charge_row.h"
#include "components/code_search.h"
#include "components/drug_item.h"
#include "components/drug_list.h"
#include "core/app_state.h"
#include "core/frmReportViewer.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/report_test_support.h"
#include "database/embedded_backend.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/system/program_files.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/list_view.h"
#include "support/test_bases.h"
#include "workspace/workspace_hooks.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace assessmenttest {

using namespace charges;

class CashAssessment : public testsupport::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        core::AppState &state = core::app();
        state.StationCode = QStringLiteral("DR");
        ward.station(QStringLiteral("DR"), QStringLiteral("Delivery Room"))
            .room(QStringLiteral("DR-1"), QStringLiteral("DR"), {{"RoomClassID", "B"}})
            .patient(QStringLiteral("H001"), QStringLiteral("O'NEIL"), QStringLiteral("ANA"))
            .admission(QStringLiteral("A001"), QStringLiteral("H001"),
                       {{"RoomID", "DR-1"}, {"AccountNum", "H001"}});
        fixture.insert(QStringLiteral("INVENTORY..tbInvLocation"),
                       {{"LocationID", "PHA"}, {"InventoryType", "P"}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "PH"}, {"DRCR", "C"}, {"LocationID", "PHA"}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "LB"}, {"DRCR", "C"}, {"LocationID", ""}});
        for (const auto &[id, name, price] :
             {std::tuple {"20001", "OXYTOCIN", 150.25}, std::tuple {"20002", "PARACETAMOL", 3.5}}) {
            fixture.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                           {{"ItemID", id},
                            {"DrugName", name},
                            {"Status", 0},
                            {"SellingPriceIn", price},
                            {"SellingPriceOut", price + 10}});
            fixture.insert(QStringLiteral("INVENTORY..tbInvLocationStock"),
                           {{"LocationID", "PHA"}, {"ItemID", id}, {"OnHand", 2}});
        }
        fixture.insert(QStringLiteral("STATION..tbDRChargeSlip"),
                       {{"CounterID", 1}, {"Chargeslip", 1}, {"AssessNum", 7}});
        fixture.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), {{"HospitalID", 1}});
        fixture.insert(QStringLiteral("STATION..tbNurseUserRights"),
                       {{"EmployeeID", "N101"}, {"EmployeeRights", "|22"}});
        fixture.insert(QStringLiteral("STATION..tbNurseUserRights"),
                       {{"EmployeeID", "N102"}, {"EmployeeRights", "|3"}});
        const auto connect = [this](auto component) {
            component->setConnection(&fixture.connection());
            return component;
        };
        state.DrugItem
            = core::ComponentSlot(connect(std::make_shared<components::DrugItemLib::clsDrug>()));
        state.DrugList2 = core::ComponentSlot(
            connect(std::make_shared<components::DrugListLib::clsListDrugs>()));
        state.CodeSearch = core::ComponentSlot(
            connect(std::make_shared<components::CodeFinderLib::clsCodeSearch>()));
        assessment::installAssessmentHooks();
    }

    workspace::ChargeWindowSetup setupFor(const QString &idNum) const
    {
        workspace::ChargeWindowSetup setup;
        for (const QString &code : departments)
            setup.departments.append({code, QStringLiteral("DEPT ") + code});
        setup.deptCode = QStringLiteral("DR");
        setup.caption = QStringLiteral("CASH Assessment Entry");
        setup.header[0] = QStringLiteral("O'NEIL, ANA");
        setup.header[4] = idNum;
        setup.header[5] = QStringLiteral("H001");
        setup.header[9] = QStringLiteral("DR-1");
        return setup;
    }

    assessment::frmCashAssessment &open(const QString &idNum = QStringLiteral("A001"))
    {
        workspace::hooks().showCashAssessment(setupFor(idNum));
        w = &widgets::instance<assessment::frmCashAssessment>();
        return *w;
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
        go(row, ColDept);
        enter(QLatin1String(dept));
        go(row, ColItem);
        enter(QLatin1String(item));
        go(row, ColQty);
        enter(QLatin1String(qty));
    }

    void validateAs(const QString &user)
    {
        modal.then([user](QDialog *dialog) {
            auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
            ASSERT_NE(validation, nullptr) << "expected the user validation";
            core::app().ValidatedUserID = user;
            core::app().ValidatedUserName = user.isEmpty() ? QString() : QStringLiteral("NURSE");
            validation->unload();
        });
    }

    QStringList saved()
    {
        data::Recordset rs = fixture.connection().open(QStringLiteral(
            "SELECT AssessNum, IDNum, HospNum, PatientName, RevenueID, ItemID, Quantity, Amount, "
            "UserID FROM STATION..tbDRAssessment ORDER BY LineID"));
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < 9; ++i)
                cells << rs.field(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }

    int assessNum()
    {
        return fixture.connection()
            .open(QStringLiteral("SELECT AssessNum FROM STATION..tbDRChargeSlip"))
            .field(0)
            .toInt();
    }

    assessment::frmCashAssessment *w = nullptr;
    QStringList departments {QStringLiteral("PH"), QStringLiteral("LB")};
};

} // namespace assessmenttest
