/*
 * Builds the state a delivery-room window test starts from and gives the test ways to steer and
 * inspect it. SetUp runs the base set-up, fills the shared core::app() state and its component
 * slots, then seeds rows through the same fixture connection the search components use, so windows
 * and assertions see one database. A test can then queue an answer to the validation dialog or
 * make chosen inserts fail before it drives a window, and read the stored result back with
 * value().
 */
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
#include "platform/widgets/msgbox.h"
#include "support/test_bases.h"

#include <QDialog>

class DeliveryTest : public testsupport::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        core::AppState &s = core::app();
        s.StationCode = QStringLiteral("DR");
        s.StationDescription = QStringLiteral("Delivery Room");
        s.User.EmployeeCode = QStringLiteral("N001");
        s.HospitalSettings.HospitalCompany = QStringLiteral("TEST HOSPITAL");
        auto search = std::make_shared<components::PatientFinderLib::clsPatientSearch>();
        search->setConnection(&fixture.connection());
        s.PatientSearch = core::ComponentSlot(search);
        auto codes = std::make_shared<components::CodeFinderLib::clsCodeSearch>();
        codes->setConnection(&fixture.connection());
        s.CodeSearch = core::ComponentSlot(codes);
        s.KeyPressHelper
            = core::ComponentSlot(std::make_shared<components::KeyAssistLib::KeyPress>());
        addRows();
    }

    void addRows()
    {
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoCompany"),
                       {{"AccountNum", "C01"}, {"Company", "HARBOR HEALTH"}});
        // The last name carries a trailing blank, so expected text must allow for padding. The two
        // admissions differ on purpose-relevant fields: A001 has a room and company account C01,
        // while B001B has no room given and uses the patient's own number H001 as its account.
        ward.room(QStringLiteral("DR-101"))
            .patient(QStringLiteral("H001"), QStringLiteral("DELA CRUZ "), QStringLiteral("MARIA"),
                     {{"MiddleName", "SANTOS"}, {"Sex", "F"}, {"BirthDate", QDate(1994, 3, 12)}})
            .admission(QStringLiteral("A001"), QStringLiteral("H001"),
                       {{"RoomID", "DR-101"},
                        {"AccountNum", "C01"},
                        {"AdmDate", QDateTime(QDate(2024, 3, 4), QTime(9, 30))}})
            .admission(QStringLiteral("B001B"), QStringLiteral("H001"),
                       {{"AccountNum", "H001"},
                        {"AdmDate", QDateTime(QDate(2024, 3, 5), QTime(8, 0))},
                        {"StationID", "DR"}})
            .doctor(QStringLiteral("D001"), QStringLiteral("VILLANUEVA"), QStringLiteral("CARLOS"))
            .doctor(QStringLiteral("D002"), QStringLiteral("MENDOZA"), QStringLiteral("LUCIA"));
        // These rows vary what a name lookup meets: a full middle name, a null one, an initial, an
        // apostrophe that would end a quoted SQL literal, and a null first name. X900 shares the
        // prefix SAN with N102 but belongs to department 11, so a search that ignores department
        // returns both.
        staff(QStringLiteral("N101"), QStringLiteral("REYES"), QStringLiteral("ANA"),
              QStringLiteral("CRUZ"));
        staff(QStringLiteral("N102"), QStringLiteral("SANTOS"), QStringLiteral("ELENA"),
              QVariant());
        staff(QStringLiteral("N103"), QStringLiteral("O'BRIEN"), QStringLiteral("ROSE"),
              QStringLiteral("A"));
        staff(QStringLiteral("N104"), QStringLiteral("SALAZAR"), QVariant(), QVariant());
        staff(QStringLiteral("X900"), QStringLiteral("SANCHEZ"), QStringLiteral("OTHER"),
              QVariant(), QStringLiteral("11"));
        // Mode IDs run from 1 to 3; FORCEPS, at index 2, gets Status 0 while the others get 1.
        const char *modes[] = {"NSD", "CAESAREAN", "FORCEPS"};
        for (int i = 0; i < 3; ++i)
            fixture.insert(
                QStringLiteral("STATION..tbBuildDeliveryMode"),
                {{"ModeID", i + 1}, {"Description", modes[i]}, {"Status", i == 2 ? 0 : 1}});
    }

    void staff(const QString &id, const QString &last, const QVariant &first,
               const QVariant &middle, const QString &department = QStringLiteral("82"))
    {
        fixture.insert(QStringLiteral("PASSWORD..tbPasswordMain"),
                       {{"EmployeeID", id},
                        {"LastName", last},
                        {"FirstName", first},
                        {"MiddleName", middle},
                        {"OriginalDepartment", department}});
    }

    // Stands in for the user-validation dialog: `user` validated ("" refused).
    static void answerValidation(widgets::ModalScript &modal, const QString &user)
    {
        // The name is captured by value because the step may run after the caller's string is
        // gone.
        modal.then([user](QDialog *dialog) {
            auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
            ASSERT_NE(validation, nullptr) << "expected the user validation";
            core::app().ValidatedUserID = user;
            // Dropping focus first delivers the focus-out event while the dialog is still loaded
            // and the user ID is already set.
            if (QWidget *focus = validation->focusWidget())
                focus->clearFocus();
            validation->unload();
        });
    }

    // Returns the first field of the first row. The marker text keeps a missing row distinct from
    // a stored null: N102's MiddleName gives null, an unknown EmployeeID gives "<no row>".
    QVariant value(const QString &sql, const data::Params &params = {})
    {
        data::Recordset rs = fixture.connection().open(sql, params);
        return rs.eof() ? QVariant(QStringLiteral("<no row>")) : rs.field(0);
    }

    // Every insert into `table` of `database` matching `condition` (on NEW) fails from now on,
    // at that row, whatever statement runs it.
    void failInsertsWhere(const QString &database, const QString &table, const QString &condition)
    {
        // The reference cast throws std::bad_cast if the connection runs on another backend.
        auto &backend = dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend());
        // The arguments become SQL text, so literals in the condition need their own quotes, as in
        // NEW.LastName = 'REYES'. The trigger name is fixed, which allows one injected failure per
        // database. ABORT undoes the failing statement but keeps earlier work in the transaction.
        backend.executeScript(
            QStringLiteral("CREATE TRIGGER %1.injectedFailure BEFORE INSERT ON %2 WHEN %3 BEGIN "
                           "SELECT RAISE(ABORT, 'Injected failure for testing.'); END;")
                .arg(database, table, condition));
    }
};
