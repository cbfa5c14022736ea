#pragma once

// The order save over the workspace fixture: laboratory and other exams to order, the code
// search and key filter of the requesting-doctor dialog, and scripts that stand in for the
// user validation and name the requesting doctor.

#include "components/code_search.h"
#include "components/key_press.h"
#include "core/frmTransaction_UserValidation.h"
#include "database/embedded_backend.h"
#include "workspace/frmRequestingDoctor.h"
#include "workspace_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>

class SaveOrdersTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        database::EmbeddedBackend::setClock([] { return saveTime(); });
        auto search = std::make_shared<components::CodeFinderLib::clsCodeSearch>();
        search->setConnection(&fixture.connection());
        search->SearchMode = false;
        core::app().CodeSearch = core::ComponentSlot(search);
        core::app().KeyPressHelper2
            = core::ComponentSlot(std::make_shared<components::KeyAssistLib::KeyPress>());
        fixture.insert(QStringLiteral("BUILD_FILE..tbcoLabSpecimen"),
                       {{"SpecimenID", "01"}, {"Specimen", "BLOOD"}});
        for (const auto &[code, name] :
             {std::pair {"101", "COMPLETE BLOOD COUNT"}, std::pair {"104", "URINALYSIS"}})
            fixture.insert(QStringLiteral("BUILD_FILE..tbCoLabExam"),
                           {{"LabExamID", code}, {"Description", name}, {"Stat", "N"}});
        ws = &openPatient(QStringLiteral("H001"), QStringLiteral("A001"));
    }

    void TearDown() override
    {
        database::EmbeddedBackend::setClock({});
        WorkspaceTest::TearDown();
    }

    // The server's clock during the test: the time of every save.
    static QDateTime saveTime() { return QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)); }

    // The direct charges written, "dept:item" in their order.
    QString charges()
    {
        QStringList rows;
        data::Recordset rs = fixture.connection().open(
            QStringLiteral("SELECT RevenueID, ItemID FROM STATION..tbNurse_DepartmentCharging "
                           "ORDER BY ChargingID"));
        for (; !rs.eof(); rs.moveNext())
            rows << rs.text(QStringLiteral("RevenueID")) + ':' + rs.text(QStringLiteral("ItemID"));
        return rows.join(QLatin1Char('|'));
    }

    // One order row as the order writers leave it.
    void order(const QString &dept, const QString &code, const QString &description,
               const QString &amount, const QString &section = {}, const QString &stat = "N",
               const QString &specimen = "0", const QString &pickup = "0",
               const QString &portable = {}, const QString &reason = {})
    {
        workspace::OrderRow row;
        row[workspace::OrderDept] = dept;
        row[workspace::OrderCode] = code;
        row[workspace::OrderDescription] = description;
        row[workspace::OrderQty] = QStringLiteral("1");
        row[workspace::OrderAmount] = amount;
        row[workspace::OrderSection] = section;
        row[workspace::OrderStat] = stat;
        row[workspace::OrderRemarks] = QStringLiteral("REM ") + code;
        row[workspace::OrderSpecimen] = specimen;
        row[workspace::OrderMorningPickup] = pickup;
        row[workspace::OrderPortable] = portable;
        row[workspace::OrderReason] = reason;
        ws->writeOrderRow(row);
    }

    // The user validation answers with `user` ("" refuses); `meanwhile` is what another
    // workstation does while it is open.
    void validateAs(const QString &user, const std::function<void()> &meanwhile = {})
    {
        modal.then([user, meanwhile](QDialog *dialog) {
            auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
            ASSERT_NE(validation, nullptr) << "expected the user validation";
            EXPECT_EQ(validation->PostOrCancel, 0);
            if (meanwhile)
                meanwhile();
            core::app().ValidatedUserID = user;
            validation->unload();
        });
    }

    // The requesting-doctor dialog confirms what it opened with (the attending doctor).
    void confirmDoctor()
    {
        modal.then([](QDialog *dialog) {
            auto *doctor = qobject_cast<workspace::frmRequestingDoctor *>(dialog);
            ASSERT_NE(doctor, nullptr) << "expected the requesting-doctor dialog";
            doctor->cmdOption->click();
        });
    }

    // Save with the validation of `user` and the attending doctor.
    void save(const QString &user = QStringLiteral("N001"))
    {
        validateAs(user);
        confirmDoctor();
        ws->cmdSave->click();
    }

    // The patient's admission 24001 (a numeric number, so its credit line is checked) with a
    // credit line of 1000.
    void admitWithCreditLine()
    {
        ward.admission(QStringLiteral("24001"), QStringLiteral("H001"),
                       {{"RoomID", "DR-101"},
                        {"AdmDate", QDateTime(QDate(2024, 3, 1), QTime(8, 0))},
                        {"AttendingDr1", "D001"},
                        {"AccountNum", "H001"}});
        fixture.insert("PATIENT_DATA..tbPatient2", {{"IDNum", "24001"}, {"CreditLine", 1000}});
    }

    int count(const char *table, const QString &where = QString())
    {
        return fixture.count(QString::fromLatin1(table), where);
    }

    QStringList gridCodes() const
    {
        QStringList codes;
        for (int r = 1; r < ws->mshflexOrders->rows(); ++r)
            codes << ws->mshflexOrders->textMatrix(r, workspace::OrderCode);
        return codes;
    }

    workspace::frmFinal *ws = nullptr;
};
