#pragma once

// Post Charges ready to post: the counter row (Chargeslip 1234), a fixed server clock and
// workstation name, hospital and nursing settings rows the window reloads, rights of the users
// who validate, and stand-ins for the validation, requesting-doctor and supervisor dialogs.

#include "charge_fixture.h"
#include "core/app_state.h"
#include "core/frmSupervisorAccessCode.h"
#include "core/frmTransaction_UserValidation.h"
#include "database/embedded_backend.h"
#include "database/tsql_functions.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "workspace/frmRequestingDoctor.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>

class PostTest : public ChargeTest
{
protected:
    static QDateTime serverTime() { return {QDate(2024, 3, 15), QTime(14, 5, 9)}; }

    void SetUp() override
    {
        ChargeTest::SetUp();
        database::setServerClock([] { return serverTime(); });
        database::setHostName(QStringLiteral("WS-1"));
        fixture.insert(QStringLiteral("STATION..tbDRChargeSlip"),
                       {{"CounterID", 1},
                        {"Chargeslip", 1234},
                        {"IChargeSlip", 500},
                        {"OChargeSlip", 42},
                        {"AssessNum", 7}});
        fixture.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), {{"HospitalID", 1}});
        fixture.insert(QStringLiteral("STATION..tbNursing_Settings"), {{"ORDRMealDoctors", 0}});
        fixture.insert(QStringLiteral("STATION..tbNurseUserRights"),
                       {{"EmployeeID", "N101"}, {"EmployeeRights", "|3|22"}});
        fixture.insert(QStringLiteral("STATION..tbNurseUserRights"),
                       {{"EmployeeID", "N102"}, {"EmployeeRights", "|3"}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "PK"}, {"DRCR", "C"}, {"LGRP", "S"}, {"LocationID", ""}});
    }

    // A column of the hospital settings row, of the nursing settings row, or a setup switch;
    // the window reads them again when it loads and after every save.
    void hospitalSetting(const char *column, const QVariant &value)
    {
        fixture.connection().execute(
            QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET %1 = ?")
                .arg(QLatin1String(column)),
            {value});
    }
    void nursingSetting(const char *column, const QVariant &value)
    {
        fixture.connection().execute(QStringLiteral("UPDATE STATION..tbNursing_Settings SET %1 = ?")
                                         .arg(QLatin1String(column)),
                                     {value});
    }
    void setupSwitch(const char *field, const QString &value)
    {
        fixture.insert(QStringLiteral("STATION..tbNurseSetup"),
                       {{"Field", field}, {"value", value}, {"status", "1"}});
    }

    // Opens the window after the settings rows are in place.
    charges::frmCharge &openWindow()
    {
        open();
        return *w;
    }

    // Stands in for the user-validation dialog: `user` validated ("" refused), after
    // `meanwhile` (what another workstation does while the dialog is open).
    void validateAs(const QString &user, const QString &remarks = QString(),
                    const std::function<void()> &meanwhile = {})
    {
        modal.then([user, remarks, meanwhile](QDialog *dialog) {
            auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
            ASSERT_NE(validation, nullptr) << "expected the user validation";
            if (meanwhile)
                meanwhile();
            core::app().ValidatedUserID = user;
            core::app().ValidatedUserName
                = user.isEmpty() ? QString() : QStringLiteral("NURSE ") + user;
            core::app().ValidationRemarks = remarks;
            if (QWidget *focus = validation->focusWidget())
                focus->clearFocus();
            validation->unload();
        });
    }

    // Drives the requesting-doctor dialog with a typed name (code "0").
    void requestingDoctor(const QString &name)
    {
        modal.then([name](QDialog *dialog) {
            auto *doctor = qobject_cast<workspace::frmRequestingDoctor *>(dialog);
            ASSERT_NE(doctor, nullptr) << "expected the requesting-doctor dialog";
            doctor->txtRequestingDoctor[1]->setText(QStringLiteral("0"));
            doctor->txtRequestingDoctor[0]->setEnabled(true);
            doctor->txtRequestingDoctor[0]->setText(name);
            doctor->cmdOption->click();
        });
    }

    // Stands in for the supervisor dialog: `supervisor` approved ("" refused); an approval
    // keeps a reason given in the validation and records "Allowed " without one.
    void supervisorAs(const QString &supervisor)
    {
        modal.then([supervisor](QDialog *dialog) {
            auto *access = qobject_cast<core::frmSupervisorAccessCode *>(dialog);
            ASSERT_NE(access, nullptr) << "expected the supervisor access code";
            core::app().SupervisorUserID = supervisor;
            if (!supervisor.isEmpty() && core::app().ValidationRemarks.trimmed().isEmpty())
                core::app().ValidationRemarks = QStringLiteral("Allowed ");
            if (QWidget *focus = access->focusWidget())
                focus->clearFocus();
            access->unload();
        });
    }

    // A stock row (columns 1 to 18) of `dept` at `location`.
    void stockRow(int row, const char *dept, const char *item, const char *description,
                  const char *qty, const char *price, const char *amount, const char *location,
                  const char *package = "", const char *dosage = "")
    {
        writeRow(row,
                 {dept, item, description, qty, price, amount, location, "", "", price, "", "", "",
                  "", package, "", "", dosage});
    }

    QVariant value(const QString &sql, const data::Params &params = {})
    {
        data::Recordset rs = fixture.connection().open(sql, params);
        return rs.eof() ? QVariant(QStringLiteral("<no row>")) : rs.field(0);
    }

    // One row of a query as texts, in field order.
    QStringList rowOf(const QString &sql, const data::Params &params = {})
    {
        data::Recordset rs = fixture.connection().open(sql, params);
        QStringList texts;
        if (rs.eof())
            return {QStringLiteral("<no row>")};
        for (int i = 0; i < rs.fieldNames().size(); ++i)
            texts << rs.field(i).toString();
        return texts;
    }

    int counter(const char *column = "Chargeslip")
    {
        return value(QStringLiteral("SELECT %1 FROM STATION..tbDRChargeSlip")
                         .arg(QLatin1String(column)))
            .toInt();
    }

    // Every statement of `event` ("INSERT", "UPDATE", "DELETE") on the table fails from now on.
    void failOn(const QString &database, const QString &table, const QString &event)
    {
        auto &backend = dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend());
        backend.executeScript(
            QStringLiteral("CREATE TRIGGER %1.injectedFailure BEFORE %3 ON %2 BEGIN "
                           "SELECT RAISE(ABORT, 'Injected failure for testing.'); END;")
                .arg(database, table, event));
    }
    void stopFailing(const QString &database)
    {
        auto &backend = dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend());
        backend.executeScript(
            QStringLiteral("DROP TRIGGER IF EXISTS %1.injectedFailure;").arg(database));
    }
};
