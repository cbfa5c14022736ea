/*
 * Gives the operation record tests a filled database, the application state that points at it, and
 * helpers that open the record window the way the shell does. SetUp wires the state to the
 * fixture's connection before anything is opened and selects the inpatient visit; the hospital row
 * and the switches are left to settings(), which the tests that open the record call first. The
 * window is modal, so its handling is queued in a ModalScript before open(), and the test's body
 * runs inside that call. Body, window and test share core::app() and the fixture's database, where
 * results are read back.
 */
#pragma once

// The operation records over a fresh embedded database: the components the windows call, the
// settings rows (site and switches), one inpatient and one outpatient visit with their doctors,
// rooms, codes and staff, and scripted message boxes and dialogs.

#include "components/code_search.h"
#include "components/key_press.h"
#include "components/patient_search.h"
#include "components/rvs.h"
#include "core/app_state.h"
#include "core/frmTransaction_UserValidation.h"
#include "or_record/frmSurgicalMemo.h"
#include "or_record/or_record_hooks.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/time_picker.h"
#include "shell/shell_hooks.h"
#include "support/test_bases.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

inline const QDate saveDay(2024, 3, 5);

// The code, staff and room of a complete caesarean record, as stored: the columns every night
// record of the time tests shares.
inline const std::vector<std::pair<const char *, const char *>> caesareanRecordColumns {
    {"PHICCODE", "59514"}, {"RVSUnit", "12.5"},   {"Category", "3"},
    {"SC", "Y"},           {"PatientType", "I"},  {"StationID", "DR"},
    {"SurgeonID1", "D01"}, {"AnestheID", "D02"},  {"Anesthesia", "SPINAL ANESTHESIA"},
    {"CnurseID1", "N010"}, {"SnurseID1", "N010"}, {"ORNumber", "OR ROOM 1"},
};

class OrRecordTest : public testsupport::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        setUpStation();
        addPatients();
        core::AppState &s = core::app();
        s.CurrentPatient.HospNum = QStringLiteral("H001");
        s.CurrentPatient.IDNum = QStringLiteral("A001");
        // Number 0 stands for a new record. A test that wants a stored one puts the number from
        // addRecord() here before it opens the window.
        s.SelectedRecordNum = QStringLiteral("0");
    }

    // The station, its signed-in user, the components the windows call and the record hook.
    void setUpStation()
    {
        core::AppState &s = core::app();
        s.StationCode = QStringLiteral("DR");
        s.StationDescription = QStringLiteral("Delivery Room");
        s.User.EmployeeCode = QStringLiteral("N001");
        const auto attach = [this](auto component) {
            component->setConnection(&fixture.connection());
            return component;
        };
        s.PatientSearch = core::ComponentSlot(
            attach(std::make_shared<components::PatientFinderLib::clsPatientSearch>()));
        s.CodeSearch = core::ComponentSlot(
            attach(std::make_shared<components::CodeFinderLib::clsCodeSearch>()));
        s.KeyPressHelper
            = core::ComponentSlot(attach(std::make_shared<components::KeyAssistLib::KeyPress>()));
        s.RVSLookup = core::ComponentSlot(attach(std::make_shared<components::RVSOrvanta::RVS>()));
        or_record::installOperationRecordHooks();
    }

    // The hospital row (site code) and setup switches given by key, on ("1").
    void settings(const QString &site, const QStringList &switchesOn = {},
                  const QVariantMap &hospital = {})
    {
        // Keys in `hospital` replace the ones set here, as QMap::insert overwrites equal keys:
        // {"Company", "X"} stores X in place of TEST HOSPITAL.
        QVariantMap h {{"HospitalID", 1}, {"Company", "TEST HOSPITAL"}, {"clientname", site}};
        h.insert(hospital);
        fixture.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), h);
        fixture.insert(QStringLiteral("STATION..tbNursing_Settings"), {{"SettingID", 1}});
        // A switch that is not named gets no row at all, rather than one with "0".
        for (const QString &key : switchesOn)
            setSwitch(key, QStringLiteral("1"));
    }

    // Adds a row and replaces none, so a test that changes settings midway must delete the old
    // rows first, as Save::resetSettings does.
    void setSwitch(const QString &key, const QString &value)
    {
        fixture.insert(QStringLiteral("STATION..tbNurseSetup"),
                       {{"Field", key}, {"value", value}, {"status", "1"}});
    }

    void addPatients()
    {
        // The blanks after RIZAL and JOSE are part of the data: the details read is expected to
        // turn them into "RIZAL, JOSE". DOC1 is the id that the surgeon's sign-off carries in the
        // signature test.
        ward.room(QStringLiteral("DR-101"))
            .doctor(QStringLiteral("D01"), QStringLiteral("RIZAL "), QStringLiteral("JOSE "),
                    {{"UserID", "DOC1"}})
            .doctor(QStringLiteral("D02"), QStringLiteral("BONIFACIO"), QStringLiteral("ANDRES"))
            .patient(QStringLiteral("H001"), QStringLiteral("DELA CRUZ "), QStringLiteral("MARIA"),
                     {{"MiddleName", "SANTOS"}, {"Sex", "F"}, {"BirthDate", QDate(1995, 6, 1)}})
            .admission(QStringLiteral("A001"), QStringLiteral("H001"),
                       {{"RoomID", "DR-101"},
                        {"AdmDate", QDateTime(QDate(2024, 3, 4), QTime(23, 45))},
                        {"AttendingDr1", "D01"},
                        {"AdmittingDr", "D02"}})
            .admission(
                QStringLiteral("V001B"), QStringLiteral("H001"),
                {{"AdmDate", QDateTime(QDate(2024, 3, 6), QTime(8, 30))}, {"DoctorID1", "D02"}});
        fixture.insert(QStringLiteral("PATIENT_DATA..tbPatientHistory"),
                       {{"IDNum", "A001"}, {"ADMDiagnosis", "G1P0 PU 39 WEEKS"}});
        fixture.insert(QStringLiteral("PASSWORD..tbPasswordMain"),
                       {{"EmployeeID", "N010"},
                        {"LastName", "SANTOS"},
                        {"FirstName", "ANA"},
                        {"OriginalDepartment", "82"}});
        for (const auto &[section, id, name] :
             {std::tuple {"OR", "OR01", "CESAREAN SECTION"}, std::tuple {"DR", "DR05", "D AND C"},
              std::tuple {"EA", "EA1", "SPINAL ANESTHESIA"}})
            fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                           {{"OtherSectionID", section},
                            {"OtherRevenueID", id},
                            {"Description", name},
                            {"SectionID", "PRC"}});
        // The code stands in two tables, the unit in this one alone. The RVS picker shows a
        // description from the procedures table below even when there is no row here, as its code
        // 99999 proves.
        fixture.insert(
            QStringLiteral("MEDICARE..tbMedRVS"),
            {{"node_key", "59514"}, {"Description", "Cesarean delivery only"}, {"Unit", 12.5}});
        fixture.insert(QStringLiteral("MEDICARE..tbMed_Procedures"),
                       {{"RVSCode", "59514"}, {"Description", "Cesarean delivery"}});
        // The rows go in as 2, 1, 0, 3 by SORTORDER, so a list in the order of insertion can be
        // told from a sorted one. STATUS takes four forms here: Y, Null, N and the empty text.
        for (const auto &[name, status, order] :
             {std::tuple {"OR ROOM 2", QVariant("Y"), 2}, std::tuple {"OR ROOM 1", QVariant(), 1},
              std::tuple {"OLD ROOM", QVariant("N"), 0}, std::tuple {"BLANK", QVariant(""), 3}})
            fixture.insert(QStringLiteral("SCHEDULE..tbORRoom"),
                           {{"RoomName", name}, {"STATUS", status}, {"SORTORDER", order}});
    }

    // A saved record of A001 with `columns` over a few defaults; answers its number.
    QString addRecord(const QVariantMap &columns = {})
    {
        // `columns` wins over these defaults key by key, and the keys are case-sensitive: "IDNUM"
        // replaces A001, while "IDNum" would become a second entry for the same column.
        QVariantMap row {
            {"HospNum", "H001"}, {"IDNUM", "A001"}, {"REFNUM", "C1"}, {"ProcedureID", "OR01"}};
        row.insert(columns);
        fixture.insert(QStringLiteral("STATION..tbDRChart"), row);
        // The number is given by the table, not by the row, so it is read back as the highest one;
        // that holds while new records are numbered upwards.
        const data::Recordset rs = fixture.connection().open(
            QStringLiteral("SELECT MAX(OperatingNum) AS N FROM STATION..tbDRChart"));
        return rs.field(QStringLiteral("N")).toString();
    }

    // Opens the record through the hook and runs `body` while it is shown, then unloads it.
    void withMemo(const std::function<void(or_record::frmSurgicalMemo &)> &body,
                  const QString &procedureId = QStringLiteral("OR01"),
                  const QString &procedureName = QStringLiteral("CESAREAN SECTION"))
    {
        widgets::ModalScript modal;
        modal.then([&body](QDialog *dialog) {
            auto *memo = qobject_cast<or_record::frmSurgicalMemo *>(dialog);
            ASSERT_NE(memo, nullptr);
            body(*memo);
            memo->unload();
        });
        open(procedureId, procedureName);
        // If the window never came up, the body never ran and its checks were skipped in silence;
        // the handler still pending makes the test fail.
        EXPECT_EQ(modal.pending(), 0);
    }

    // As withMemo, with the window's dialog script for the dialogs the body's clicks show.
    void withMemoScript(
        const std::function<void(or_record::frmSurgicalMemo &, widgets::ModalScript &)> &body)
    {
        // The body gets the script that is running it, so it can queue answers for the validation
        // forms that its own save will show, just before the save.
        widgets::ModalScript script;
        script.then([&body, &script](QDialog *dialog) {
            auto *memo = qobject_cast<or_record::frmSurgicalMemo *>(dialog);
            ASSERT_NE(memo, nullptr);
            body(*memo, script);
            if (memo->isLoaded())
                memo->unload();
        });
        open();
        // An answer left over means that a dialog the body expected did not appear, such as when a
        // save is refused before its user validation.
        EXPECT_EQ(script.pending(), 0);
    }

    // The user validation answers `user` ("" refused or closed); `remarks` is the reason of a
    // cancellation form.
    static void answerValidation(widgets::ModalScript &script, const QString &user,
                                 const QString &remarks = QString())
    {
        // The values are captured by copy, because the handler runs after this function has
        // returned. The answer goes through core::app(), where the record's save finds the
        // validated user.
        script.then([user, remarks](QDialog *dialog) {
            auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
            ASSERT_NE(validation, nullptr) << "expected the user validation";
            core::app().ValidatedUserID = user;
            if (!remarks.isEmpty())
                core::app().ValidationRemarks = remarks;
            if (QWidget *focus = validation->focusWidget())
                focus->clearFocus();
            validation->unload();
        });
    }

    // Entries that pass every check, times in order on one day.
    static void fillValid(or_record::frmSurgicalMemo &w)
    {
        w.txtPhicCode->setText(QStringLiteral("59514"));
        w.txtSurgeon[0]->setText(QStringLiteral("D01"));
        w.txtAnesthesiologist->setText(QStringLiteral("D02"));
        w.txtAnesthesia->setText(QStringLiteral("SPINAL ANESTHESIA"));
        w.txtCNurse[0]->setText(QStringLiteral("N010"));
        w.txtSNurse[0]->setText(QStringLiteral("N010"));
        w.cboORRoom->setEditText(QStringLiteral("OR ROOM 1"));
        const QDate day = saveDay;
        for (widgets::DatePicker *d :
             {w.dtpOp, w.dtpAnesDate, w.dtpCutDate, w.dtpCloseDate, w.dtpAnesDoneDate, w.dtpOut,
              w.dateSpecimenIn, w.dateSpecimenOut})
            d->setValue(QDateTime(day, QTime(0, 0)));
        // Equal times are refused as well as reversed ones, so the steps rise strictly: 8:00,
        // 8:10, 8:20, 9:00, 9:10, 10:00, with the specimen from 8:30 to 8:45. Closing at 8:15 then
        // breaks only its pair with cutting at 8:20, as it still lies after anaesthesia at 8:10.
        const std::pair<widgets::TimePicker *, QTime> times[]
            = {{w.dtpTimeIn, QTime(8, 0)},       {w.dtpAnesTime, QTime(8, 10)},
               {w.dtpCuttingTime, QTime(8, 20)}, {w.dtpClosingTime, QTime(9, 0)},
               {w.dtpAnesDone, QTime(9, 10)},    {w.dtpTimeOut, QTime(10, 0)},
               {w.dtpSpecimenIn, QTime(8, 30)},  {w.dtpSpecimenOut, QTime(8, 45)}};
        for (const auto &[picker, time] : times)
            picker->setValue(QDateTime(day, time));
    }

    int records() { return fixture.count(QStringLiteral("STATION..tbDRChart")); }

    void grantRights(const QString &user, const QString &rights)
    {
        fixture.insert(QStringLiteral("STATION..tbNurseUserRights"),
                       {{"EmployeeID", user}, {"EmployeeRights", rights}});
    }

    // Answers the first column of the first row. The text for a missing row keeps it apart from a
    // stored Null, so a test for isNull() cannot pass because the record is absent.
    QVariant value(const QString &sql, const data::Params &params = {})
    {
        data::Recordset rs = fixture.connection().open(sql, params);
        return rs.eof() ? QVariant(QStringLiteral("<no row>")) : rs.field(0);
    }

    // C1 is the reference that a new record stores as REFNUM. The call blocks while the window is
    // shown, so a ModalScript has to be waiting.
    void open(const QString &procedureId = QStringLiteral("OR01"),
              const QString &procedureName = QStringLiteral("CESAREAN SECTION"))
    {
        shell::patientWindowHooks().showOperationRecord(
            {QStringLiteral("frmSurgicalMemo"), procedureId, procedureName, QStringLiteral("C1")});
    }
};
