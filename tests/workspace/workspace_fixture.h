/*
 * Gives each workspace test the same starting state and the helpers to vary it. SetUp clears the
 * hooks, fills the application state, puts the components on the test's connection and then writes
 * rights, settings and patients. A test may narrow rights or settings afterwards, and then calls
 * openPatient, which sets the current patient, raises the reload flags, opens the form and
 * normally runs its header load. The hooks, the application state and the MDI area pointer are
 * shared by the whole process, so TearDown unloads the windows before it detaches them.
 */
#pragma once

// The patient workspace over a fresh embedded database: one delivery-room admission and one
// outpatient visit with their doctors, the settings rows, the signed-in user's rights, the
// patient-search and request-list components on the test's connection, the report templates
// of the program, and an MDI area for the workspace and the viewers.

#include "components/other_components.h"
#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/frmReportViewer.h"
#include "core/load_settings.h"
#include "platform/system/program_files.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/tab_control.h"
#include "support/build_paths.h"
#include "support/test_bases.h"
#include "workspace/frmFinal.h"
#include "workspace/workspace_hooks.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

class WorkspaceTest : public testsupport::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Drops any hook set earlier, so a test sees only the ones it installs itself.
        workspace::hooks() = workspace::WorkspaceHooks();
        sys::setProgramFolder(testsupport::sourceDir());
        // Has to be set before a window opens, so that the workspace and the viewers are placed in
        // this area, where viewers() and TearDown look for them.
        widgets::Window::setMdiArea(&mdi);
        core::AppState &s = core::app();
        s.StationCode = QStringLiteral("DR");
        s.StationDescription = QStringLiteral("Delivery Room");
        s.User.EmployeeCode = QStringLiteral("N001");
        s.User.EmployeeName = QStringLiteral("SANTOS, MARIA");
        s.ServerDateTime = QDateTime(QDate(2024, 3, 9), QTime(10, 0));
        auto search = std::make_shared<components::PatientFinderLib::clsPatientSearch>();
        // The same connection that the rows are written through, so the component sees the test's
        // data.
        search->setConnection(&fixture.connection());
        s.PatientSearch = core::ComponentSlot(search);
        auto requests = std::make_shared<components::WardActivityLib::clsRequest>();
        requests->setConnection(&fixture.connection());
        s.RequestActivity = core::ComponentSlot(requests);
        // Holds the rights that the refusal tests later take away, such as 10, 11, 12 and 19, so a
        // test that does not touch them meets no refusal.
        rights(QStringLiteral("|1|2|10|11|12|16|17|18|19|21"));
        settings({}, {}, {});
        addPatients();
    }

    void TearDown() override
    {
        // The windows are unloaded while the hooks and the base's database are still there.
        // subWindowList returns a list of its own, so windows leaving the area do not disturb the
        // loop.
        for (QMdiSubWindow *sub : mdi.subWindowList())
            if (auto *window = qobject_cast<widgets::Window *>(sub->widget()))
                window->unload();
        WindowTest::TearDown();
        widgets::Window::setMdiArea(nullptr);
        workspace::hooks() = workspace::WorkspaceHooks();
    }

    void rights(const QString &text)
    {
        // Deleting first leaves exactly one row for the user, so a call replaces the earlier
        // rights and does not add to them. The text is a bar before each number, as in "|1|10".
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights"));
        fixture.insert(QStringLiteral("STATION..tbNurseUserRights"),
                       {{"EmployeeID", "N001"}, {"EmployeeRights", text}});
    }

    // The settings rows the initialisation reloads: hospital, nursing, setup switches.
    void settings(const QVariantMap &hospital, const QVariantMap &nursing,
                  const QVariantMap &switches)
    {
        // All three tables are emptied, so each call describes the whole setup: a value given in
        // an earlier call is gone unless it is passed again.
        for (const char *table : {"PATIENT_DATA..tbHospitalInfo", "STATION..tbNursing_Settings",
                                  "STATION..tbNurseSetup"})
            fixture.connection().execute(
                QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        QVariantMap h {{"HospitalID", 1},
                       {"Company", "TEST HOSPITAL"},
                       {"Address1", "1 Test Street"},
                       {"clientname", "DEMO"}};
        // Entries of the caller replace defaults with the same key and the rest stay: passing only
        // Company changes the name and keeps HospitalID 1.
        h.insert(hospital);
        fixture.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), h);
        QVariantMap n {{"SettingID", 1}};
        n.insert(nursing);
        fixture.insert(QStringLiteral("STATION..tbNursing_Settings"), n);
        // One row per switch, with status "1". An empty map leaves the table empty.
        for (auto it = switches.cbegin(); it != switches.cend(); ++it)
            fixture.insert(QStringLiteral("STATION..tbNurseSetup"),
                           {{"Field", it.key()}, {"value", it.value()}, {"status", "1"}});
        // Comes last, because the application state keeps the old settings until the new rows are
        // read.
        core::LoadSettings();
    }

    void addPatients()
    {
        // The two stays differ on purpose: A001 has a room and names its doctors as admitting and
        // attending, while 0007B has no room and uses DoctorID1 to DoctorID3.
        ward.station(QStringLiteral("DR"), QStringLiteral("Delivery Room"))
            .room(QStringLiteral("DR-101"), QStringLiteral("DR"),
                  {{"RoomClassID", "B"}, {"RoomRate", 1500}})
            .doctor(QStringLiteral("D001"), QStringLiteral("REYES"), QStringLiteral("JOSE"))
            .doctor(QStringLiteral("D002"), QStringLiteral("CRUZ"), QStringLiteral("ANA"))
            .doctor(QStringLiteral("D003"), QStringLiteral("LIM"), QStringLiteral("ROY"))
            .patient(QStringLiteral("H001"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"),
                     {{"MiddleName", "SANTOS"},
                      {"Sex", "F"},
                      {"CivilStatus", "M"},
                      {"BirthDate", QDate(1990, 5, 1)},
                      {"BloodType", "O+"}})
            .patient(QStringLiteral("H007"), QStringLiteral("BAUTISTA"), QStringLiteral("JOY"),
                     {{"MiddleName", "R"}, {"Sex", "F"}})
            .admission(QStringLiteral("A001"), QStringLiteral("H001"),
                       {{"RoomID", "DR-101"},
                        {"AdmDate", QDateTime(QDate(2024, 3, 1), QTime(8, 5, 9))},
                        {"AdmittingDr", "D003"},
                        {"AttendingDr1", "D001"},
                        {"AttendingDr2", "D002"},
                        {"PHICMembership", "MEMBER"},
                        {"AdmType", "OB"},
                        {"HowAdmitted", "WALK-IN"},
                        {"AccountNum", "H001"}})
            .admission(QStringLiteral("0007B"), QStringLiteral("H007"),
                       {{"AdmDate", QDateTime(QDate(2024, 3, 9), QTime(7, 0))},
                        {"DoctorID1", "D001"},
                        {"DoctorID2", "D002"},
                        {"DoctorID3", "D003"},
                        {"RateType", "B"},
                        {"HowAdmitted", "AMBULANCE"}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoDiet"),
                       {{"DietID", "REG"}, {"Diet", "REGULAR DIET"}});
        fixture.insert(QStringLiteral("PATIENT_DATA..tbPatient2"),
                       {{"IDNum", "A001"}, {"DietID", "REG"}});
        // No Precautions value is given, so the blink tests write their own before opening.
        fixture.insert(QStringLiteral("PATIENT_DATA..tbPatientHistory"),
                       {{"IDNum", "A001"},
                        {"ADMDiagnosis", "G1P0 PREGNANCY UTERINE 39 WEEKS"},
                        {"ChiefComplaint", "LABOR PAINS"},
                        {"AdmittingImpression", "IN LABOR"}});
        fixture.insert(QStringLiteral("PATIENT_DATA..tbOutpatientHistory"),
                       {{"IDNum", "0007B"}, {"ChiefComplaint", "CHECK-UP"}});
    }

    // Opens the workspace as the patient list does, then lets its header load (Timer1).
    workspace::frmFinal &openPatient(const QString &hospNum, const QString &idNum, int tab = 0,
                                     bool loadHeader = true)
    {
        core::PatientInfo &p = core::app().CurrentPatient;
        p.HospNum = hospNum;
        p.IDNum = idNum;
        // The type comes from the last letter of the number: "0007B" gives "O", "A001" gives "I".
        p.PatientType
            = idNum.endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I");
        // Must come before the opening, which may already load the chosen tab and lower its flag.
        // Raised afterwards, the flag would make that tab load twice.
        workspace::setTabReloadFlags(true);
        workspace::openWorkspace(hospNum, idNum, tab);
        auto &w = widgets::instance<workspace::frmFinal>();
        // Passing false leaves the header pending, which lets a test look at the form between the
        // opening and the header load.
        if (loadHeader)
            w.Timer1_Timer();
        return w;
    }

    QList<core::frmReportViewer *> viewers() const { return testsupport::reportViewers(mdi); }

    QMdiArea mdi;
};
