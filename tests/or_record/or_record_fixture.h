#pragma once

// The operation records over a fresh embedded database: the components the windows call, the
// settings rows (site and switches), one inpatient and one outpatient visit with their doctors,
// rooms, codes and staff, and scripted message boxes and dialogs.

#include "components/code_search.h"
#include "components/key_press.h"
#include "components/patient_search.h"
#include "components/rvs.h"
#include "core/app_state.h"
#include "core/error_log.h"
#include "database/fixture.h"
#include "or_record/frmSurgicalMemo.h"
#include "or_record/or_record_hooks.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/script_failure_gtest.h"
#include "platform/widgets/window_model.h"
#include "shell/shell_hooks.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class OrRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::resetAppState();
        widgets::installGTestScriptFailureHandler();
        core::setErrorLogPath(logDir.filePath(QStringLiteral("error.log")));
        core::AppState &s = core::app();
        s.SqlConnection = &db.connection();
        s.StationCode = QStringLiteral("DR");
        s.StationDescription = QStringLiteral("Delivery Room");
        s.User.EmployeeCode = QStringLiteral("N001");
        const auto attach = [this](auto component) {
            component->setConnection(&db.connection());
            return component;
        };
        s.PatientSearch = core::ComponentSlot(
            attach(std::make_shared<components::PatientFinderLib::clsPatientSearch>()));
        s.CodeSearch = core::ComponentSlot(
            attach(std::make_shared<components::CodeFinderLib::clsCodeSearch>()));
        s.KeyPressHelper
            = core::ComponentSlot(attach(std::make_shared<components::KeyAssistLib::KeyPress>()));
        s.RVSLookup = core::ComponentSlot(attach(std::make_shared<components::RVSOrvanta::RVS>()));
        shell::patientWindowHooks() = shell::PatientWindowHooks();
        or_record::installOperationRecordHooks();
        addPatients();
        s.CurrentPatient.HospNum = QStringLiteral("H001");
        s.CurrentPatient.IDNum = QStringLiteral("A001");
        s.SelectedRecordNum = QStringLiteral("0");
    }

    void TearDown() override
    {
        widgets::windows::destroyAll();
        widgets::setScriptFailureHandler({});
        shell::patientWindowHooks() = shell::PatientWindowHooks();
        core::setErrorLogPath(QString());
        core::resetAppState();
    }

    // The hospital row (site code) and setup switches given by key, on ("1").
    void settings(const QString &site, const QStringList &switchesOn = {},
                  const QVariantMap &hospital = {})
    {
        QVariantMap h {{"HospitalID", 1}, {"Company", "TEST HOSPITAL"}, {"clientname", site}};
        h.insert(hospital);
        db.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), h);
        db.insert(QStringLiteral("STATION..tbNursing_Settings"), {{"SettingID", 1}});
        for (const QString &key : switchesOn)
            setSwitch(key, QStringLiteral("1"));
    }

    void setSwitch(const QString &key, const QString &value)
    {
        db.insert(QStringLiteral("STATION..tbNurseSetup"),
                  {{"Field", key}, {"value", value}, {"status", "1"}});
    }

    void addPatients()
    {
        db.insert(QStringLiteral("BUILD_FILE..tbCoRoom"),
                  {{"RoomID", "DR-101"}, {"StationID", "DR"}});
        db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                  {{"DoctorID", "D01"},
                   {"LastName", "RIZAL "},
                   {"FirstName", "JOSE "},
                   {"UserID", "DOC1"}});
        db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                  {{"DoctorID", "D02"}, {"LastName", "BONIFACIO"}, {"FirstName", "ANDRES"}});
        db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                  {{"HospNum", "H001"},
                   {"LastName", "DELA CRUZ "},
                   {"FirstName", "MARIA"},
                   {"MiddleName", "SANTOS"},
                   {"Sex", "F"},
                   {"BirthDate", QDate(1995, 6, 1)}});
        db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                  {{"IDNum", "A001"},
                   {"HospNum", "H001"},
                   {"RoomID", "DR-101"},
                   {"AdmDate", QDateTime(QDate(2024, 3, 4), QTime(23, 45))},
                   {"AttendingDr1", "D01"},
                   {"AdmittingDr", "D02"}});
        db.insert(QStringLiteral("PATIENT_DATA..tbPatientHistory"),
                  {{"IDNum", "A001"}, {"AdmittingDiagnosis", "G1P0 PU 39 WEEKS"}});
        db.insert(QStringLiteral("PATIENT_DATA..tbOutPatient"),
                  {{"IDNum", "V001B"},
                   {"HospNum", "H001"},
                   {"AdmDate", QDateTime(QDate(2024, 3, 6), QTime(8, 30))},
                   {"DoctorID1", "D02"}});
        db.insert(QStringLiteral("PASSWORD..tbPasswordMain"),
                  {{"EmployeeID", "N010"},
                   {"LastName", "SANTOS"},
                   {"FirstName", "ANA"},
                   {"OriginalDepartment", "82"}});
        for (const auto &[section, id, name] :
             {std::tuple {"OR", "OR01", "CESAREAN SECTION"}, std::tuple {"DR", "DR05", "D AND C"},
              std::tuple {"EA", "EA1", "SPINAL ANESTHESIA"}})
            db.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                      {{"OtherSectionID", section},
                       {"OtherRevenueID", id},
                       {"Description", name},
                       {"SectionID", "PRC"}});
        db.insert(
            QStringLiteral("MEDICARE..tbMedRVS"),
            {{"node_key", "59514"}, {"Description", "Cesarean delivery only"}, {"Unit", 12.5}});
        db.insert(QStringLiteral("MEDICARE..tbMed_Procedures"),
                  {{"RVSCode", "59514"}, {"Description", "Cesarean delivery"}});
        for (const auto &[name, status, order] :
             {std::tuple {"OR ROOM 2", QVariant("Y"), 2}, std::tuple {"OR ROOM 1", QVariant(), 1},
              std::tuple {"OLD ROOM", QVariant("N"), 0}, std::tuple {"BLANK", QVariant(""), 3}})
            db.insert(QStringLiteral("SCHEDULE..tbORRoom"),
                      {{"RoomName", name}, {"STATUS", status}, {"SORTORDER", order}});
    }

    // A saved record of A001 with `columns` over a few defaults; answers its number.
    QString addRecord(const QVariantMap &columns = {})
    {
        QVariantMap row {
            {"HospNum", "H001"}, {"IDNUM", "A001"}, {"REFNUM", "C1"}, {"ProcedureID", "OR01"}};
        row.insert(columns);
        db.insert(QStringLiteral("STATION..tbDRChart"), row);
        const data::Recordset rs = db.connection().open(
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
        EXPECT_EQ(modal.pending(), 0);
    }

    void open(const QString &procedureId = QStringLiteral("OR01"),
              const QString &procedureName = QStringLiteral("CESAREAN SECTION"))
    {
        shell::patientWindowHooks().showOperationRecord(
            {QStringLiteral("frmSurgicalMemo"), procedureId, procedureName, QStringLiteral("C1")});
    }

    database::Fixture db;
    QTemporaryDir logDir;
};
