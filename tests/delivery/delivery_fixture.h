#pragma once

// A signed-in delivery-room station over a fresh embedded database: one mother admitted (and
// one out-patient visit), doctors, staff of department "82", delivery modes, the components the
// delivery windows call, and scripted message boxes and dialogs.

#include "components/code_search.h"
#include "components/key_press.h"
#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/frmTransaction_UserValidation.h"
#include "database/embedded_backend.h"
#include "database/fixture.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/script_failure_gtest.h"
#include "platform/widgets/window_model.h"
#include "shell/shell_hooks.h"

#include <QDialog>
#include <gtest/gtest.h>

class DeliveryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::resetAppState();
        shell::hooks() = shell::WindowHooks();
        shell::patientWindowHooks() = shell::PatientWindowHooks();
        widgets::installGTestScriptFailureHandler();
        core::AppState &s = core::app();
        s.SqlConnection = &db.connection();
        s.StationCode = QStringLiteral("DR");
        s.StationDescription = QStringLiteral("Delivery Room");
        s.User.EmployeeCode = QStringLiteral("N001");
        s.HospitalSettings.HospitalCompany = QStringLiteral("TEST HOSPITAL");
        auto search = std::make_shared<components::PatientFinderLib::clsPatientSearch>();
        search->setConnection(&db.connection());
        s.PatientSearch = core::ComponentSlot(search);
        auto codes = std::make_shared<components::CodeFinderLib::clsCodeSearch>();
        codes->setConnection(&db.connection());
        s.CodeSearch = core::ComponentSlot(codes);
        s.KeyPressHelper
            = core::ComponentSlot(std::make_shared<components::KeyAssistLib::KeyPress>());
        addRows();
    }

    void TearDown() override
    {
        widgets::windows::destroyAll();
        widgets::setScriptFailureHandler({});
        shell::hooks() = shell::WindowHooks();
        shell::patientWindowHooks() = shell::PatientWindowHooks();
        core::resetAppState();
    }

    void addRows()
    {
        db.insert(QStringLiteral("BUILD_FILE..tbCoRoom"),
                  {{"RoomID", "DR-101"}, {"StationID", "DR"}});
        db.insert(QStringLiteral("BUILD_FILE..tbCoCompany"),
                  {{"AccountNum", "C01"}, {"Company", "HARBOR HEALTH"}});
        db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                  {{"HospNum", "H001"},
                   {"LastName", "DELA CRUZ "},
                   {"FirstName", "MARIA"},
                   {"MiddleName", "SANTOS"},
                   {"Sex", "F"},
                   {"BirthDate", QDate(1994, 3, 12)}});
        db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                  {{"IDNum", "A001"},
                   {"HospNum", "H001"},
                   {"RoomID", "DR-101"},
                   {"AccountNum", "C01"},
                   {"AdmDate", QDateTime(QDate(2024, 3, 4), QTime(9, 30))}});
        db.insert(QStringLiteral("PATIENT_DATA..tbOutPatient"),
                  {{"IDNum", "B001B"},
                   {"HospNum", "H001"},
                   {"AccountNum", "H001"},
                   {"AdmDate", QDateTime(QDate(2024, 3, 5), QTime(8, 0))},
                   {"StationID", "DR"}});
        const char *doctors[][3] = {{"D001", "VILLANUEVA", "CARLOS"}, {"D002", "MENDOZA", "LUCIA"}};
        for (const auto &d : doctors)
            db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                      {{"DoctorID", d[0]}, {"LastName", d[1]}, {"FirstName", d[2]}});
        staff(QStringLiteral("N101"), QStringLiteral("REYES"), QStringLiteral("ANA"),
              QStringLiteral("CRUZ"));
        staff(QStringLiteral("N102"), QStringLiteral("SANTOS"), QStringLiteral("ELENA"),
              QVariant());
        staff(QStringLiteral("N103"), QStringLiteral("O'BRIEN"), QStringLiteral("ROSE"),
              QStringLiteral("A"));
        staff(QStringLiteral("N104"), QStringLiteral("SALAZAR"), QVariant(), QVariant());
        staff(QStringLiteral("X900"), QStringLiteral("SANCHEZ"), QStringLiteral("OTHER"),
              QVariant(), QStringLiteral("11"));
        const char *modes[] = {"NSD", "CAESAREAN", "FORCEPS"};
        for (int i = 0; i < 3; ++i)
            db.insert(QStringLiteral("STATION..tbBuildDeliveryMode"),
                      {{"ModeID", i + 1}, {"Description", modes[i]}, {"Status", i == 2 ? 0 : 1}});
    }

    void staff(const QString &id, const QString &last, const QVariant &first,
               const QVariant &middle, const QString &department = QStringLiteral("82"))
    {
        db.insert(QStringLiteral("PASSWORD..tbPasswordMain"),
                  {{"EmployeeID", id},
                   {"LastName", last},
                   {"FirstName", first},
                   {"MiddleName", middle},
                   {"OriginalDepartment", department}});
    }

    // Stands in for the user-validation dialog: `user` validated ("" refused).
    static void answerValidation(widgets::ModalScript &modal, const QString &user)
    {
        modal.then([user](QDialog *dialog) {
            auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
            ASSERT_NE(validation, nullptr) << "expected the user validation";
            core::app().ValidatedUserID = user;
            if (QWidget *focus = validation->focusWidget())
                focus->clearFocus();
            validation->unload();
        });
    }

    QVariant value(const QString &sql, const data::Params &params = {})
    {
        data::Recordset rs = db.connection().open(sql, params);
        return rs.eof() ? QVariant(QStringLiteral("<no row>")) : rs.field(0);
    }

    // Every insert into `table` of `database` matching `condition` (on NEW) fails from now on,
    // at that row, whatever statement runs it.
    void failInsertsWhere(const QString &database, const QString &table, const QString &condition)
    {
        auto &backend = dynamic_cast<database::EmbeddedBackend &>(db.connection().backend());
        backend.executeScript(
            QStringLiteral("CREATE TRIGGER %1.injectedFailure BEFORE INSERT ON %2 WHEN %3 BEGIN "
                           "SELECT RAISE(ABORT, 'Injected failure for testing.'); END;")
                .arg(database, table, condition));
    }

    database::Fixture db;
};
