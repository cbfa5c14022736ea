/*
 * Fills the component slots of the application state, connects what they hold and empties them
 * again. The create functions come first, because setUpConnections() and connectComponents() look
 * the objects up in the slots by class and pass over or report those they do not find.
 * SqlConnection is borrowed: it is read here and set to null at release, but its owner is the
 * login component. Creation and connecting both stop at the first failure, creation with false and
 * connecting with the name of the component that failed.
 */
#include "shell/component_slots.h"

#include "components/code_search.h"
#include "components/current_user.h"
#include "components/icd_code_search.h"
#include "components/key_press.h"
#include "components/other_components.h"
#include "components/patient_search.h"
#include "components/rvs.h"
#include "core/app_state.h"
#include "core/error_log.h"
#include "platform/data/connection.h"

namespace shell {

using namespace components;

namespace {

// Puts a new object of class T into the slot. When the class cannot be created the slot is left as
// it was, and the false ends the chain in createComponents().
template<class T>
bool create(core::ComponentSlot &slot, const QString &className,
            const QString &serverName = QString())
{
    std::shared_ptr<T> object = createComObjectAs<T>(className, serverName);
    if (!object)
        return false;
    slot.set(object);
    return true;
}

// The ward-activity lists are terminated before their release.
template<class T>
bool createActivity(core::ComponentSlot &slot, const QString &className, const QString &serverName)
{
    std::shared_ptr<T> object = createComObjectAs<T>(className, serverName);
    if (!object)
        return false;
    // The callback takes a raw pointer and so holds no share in the object. It may run only while
    // the object is alive, which is why releaseComponents() calls terminate() before release().
    T *raw = object.get();
    slot.set(object, [raw] { raw->Class_Terminate(); });
    return true;
}

// Finds the common Component base of whatever the slot holds, or null when no class in the list
// matches. A class newly connected through step() in connectComponents() must be added here, or
// its step ends the chain as a missing component.
Component *componentIn(const core::ComponentSlot &slot)
{
    // Every slot holds one of the classes below; try them in turn.
    if (auto *c = slot.get<PatientFinderLib::clsPatientSearch>())
        return c;
    if (auto *c = slot.get<RVSOrvanta::RVS>())
        return c;
    if (auto *c = slot.get<DrugItemLib::clsDrug>())
        return c;
    if (auto *c = slot.get<DrugListLib::clsListDrugs>())
        return c;
    if (auto *c = slot.get<GenericListLib::clsListGeneric>())
        return c;
    if (auto *c = slot.get<PatientRecLib::Patient>())
        return c;
    if (auto *c = slot.get<IssuedMedsLib::clsIssuedMedicines>())
        return c;
    if (auto *c = slot.get<SlipListLib::clsChargeSlip>())
        return c;
    return nullptr;
}

// Without a shared connection the components get an empty string, and their own answer decides
// whether the step fails.
QString connectionString(const core::AppState &state)
{
    return state.SqlConnection ? state.SqlConnection->connectionString() : QString();
}

} // namespace

// Kept apart from createComponents(), which does not touch CurrentUser. The later functions test
// that slot and skip the work on the class library when it holds no login component.
bool createLoginComponent(core::AppState &state)
{
    return create<Orvanta_User::clsCurrentuser>(state.CurrentUser,
                                                QStringLiteral("Orvanta_User.clsCurrentuser"));
}

bool createComponents(core::AppState &state)
{
    // Passed to the four ward-activity classes only; the others are created with the default,
    // empty server name.
    const QString mts = state.HospitalSettings.MTSServerName;
    // The && chain fixes the order and stops at the first failure, with the slots before it
    // already filled. Bygeneric chooses the class in DrugList, while DrugList2 holds a
    // clsListDrugs either way, so code reading DrugList must allow for both classes.
    const bool created
        = (state.HospitalSettings.Bygeneric
               ? create<GenericListLib::clsListGeneric>(
                   state.DrugList, QStringLiteral("GenericListLib.clsListGeneric"))
               : create<DrugListLib::clsListDrugs>(state.DrugList,
                                                   QStringLiteral("DrugListLib.clsListDrugs")))
        && create<PatientFinderLib::clsPatientSearch>(
              state.PatientSearch, QStringLiteral("PatientFinderLib.clsPatientSearch"))
        && create<DrugItemLib::clsDrug>(state.DrugItem, QStringLiteral("DrugItemLib.clsDrug"))
        && create<DrugListLib::clsListDrugs>(state.DrugList2,
                                             QStringLiteral("DrugListLib.clsListDrugs"))
        && create<ResultViewerLib::Labresultviewer>(
              state.LabResultViewer, QStringLiteral("ResultViewerLib.Labresultviewer"))
        && create<KeyAssistLib::KeyPress>(state.KeyPressHelper,
                                          QStringLiteral("KeyAssistLib.KeyPress"))
        && create<CodeFinderLib::clsCodeSearch>(state.CodeSearch,
                                                QStringLiteral("CodeFinderLib.clsCodeSearch"))
        && create<KeyAssistLib::KeyPress>(state.KeyPressHelper2,
                                          QStringLiteral("KeyAssistLib.KeyPress"))
        && create<DiagCodeLib::ICDCodeSearch>(state.ICDSearch,
                                              QStringLiteral("DiagCodeLib.ICDCodeSearch"))
        && createActivity<WardActivityLib::clsRequest>(
              state.RequestActivity, QStringLiteral("WardActivityLib.clsRequest"), mts)
        && createActivity<WardActivityLib::clsResults>(
              state.ResultActivity, QStringLiteral("WardActivityLib.clsResults"), mts)
        && createActivity<WardActivityLib::clsConfinementResults>(
              state.ConfinementResultActivity,
              QStringLiteral("WardActivityLib.clsConfinementResults"), mts)
        && createActivity<WardActivityLib::clsConfinement>(
              state.ConfinementActivity, QStringLiteral("WardActivityLib.clsConfinement"), mts)
        && create<RVSOrvanta::RVS>(state.RVSLookup, QStringLiteral("RVSOrvanta.RVS"))
        && create<SlipListLib::clsChargeSlip>(state.ChargeSlipList,
                                              QStringLiteral("SlipListLib.clsChargeSlip"))
        && create<IssuedMedsLib::clsIssuedMedicines>(
              state.IssuedMeds, QStringLiteral("IssuedMedsLib.clsIssuedMedicines"))
        && create<PatientRecLib::Patient>(state.PatientRecord,
                                          QStringLiteral("PatientRecLib.Patient"));
    return created;
}

void setUpConnections(core::AppState &state)
{
    data::Connection *connection = state.SqlConnection;
    if (auto *icd = state.ICDSearch.get<DiagCodeLib::ICDCodeSearch>(); icd && connection)
        icd->ActiveConnection(*connection);
    // Server name and search mode are assigned before Initialize_Classes() and the connection is
    // handed over after it. A null connection skips only that one call; the company name is still
    // set.
    if (auto *codes = state.CodeSearch.get<CodeFinderLib::clsCodeSearch>()) {
        codes->MTS_Server = state.HospitalSettings.MTSServerName;
        codes->SearchMode = true;
        codes->Initialize_Classes();
        if (connection)
            codes->Connection(*connection);
        codes->CompanyName = state.HospitalSettings.HospitalCompany;
    }
    if (state.Parameters.ShowCF4()) {
        if (auto *user = state.CurrentUser.get<Orvanta_User::clsCurrentuser>()) {
            ClassLibrary &classes = user->ORVANTACLASSES();
            // An existing checker is kept, so calling this again does not replace it. The slot is
            // then given the same object that the class library holds, and stays untouched if
            // creation failed.
            if (!classes.clsCF4)
                classes.clsCF4 = createComObjectAs<ORVANTACLASSES::clsCF4>(
                    QStringLiteral("ORVANTACLASSES.clsCF4"));
            if (classes.clsCF4)
                state.CF4Form.set(classes.clsCF4);
        }
    }
}

QString connectComponents(core::AppState &state)
{
    // Both the result and the stop flag: once it holds a name, each later step() returns at once.
    // If RVSLookup answers false, its class name is kept and DrugItem and those after it are not
    // tried.
    QString failed;
    auto step = [&](core::ComponentSlot &slot, const std::function<bool(Component &)> &call) {
        if (!failed.isEmpty())
            return;
        Component *component = componentIn(slot);
        if (!component || !call(*component))
            failed = component ? component->className() : QStringLiteral("(missing component)");
    };
    auto byString = [&](Component &c) {
        return c.InitConnection(connectionString(state));
    };
    auto byStringConnect = [&](Component &c) {
        return c.InitConnect(connectionString(state));
    };

    // The only step that needs the connection object itself, along with the server name. It comes
    // first, so a null SqlConnection ends the chain before any other component is tried.
    step(state.PatientSearch, [&](Component &c) {
        return state.SqlConnection
            && c.InitConnection(*state.SqlConnection, state.HospitalSettings.MTSServerName);
    });
    step(state.RVSLookup, byString);
    step(state.DrugItem, byStringConnect);
    step(state.DrugList, byString);
    step(state.PatientRecord, byStringConnect);
    step(state.IssuedMeds, byString);
    step(state.ChargeSlipList, byString);
    // The test is needed for the else branch, which does not go through step() and would otherwise
    // run after a failure.
    if (failed.isEmpty()) {
        // With Bygeneric on, DrugList2 is a link of the chain: InitConnection() must answer true
        // before DrugsORCSR is cleared. With it off, the flag is cleared without a connect call,
        // and an empty slot is passed over instead of failing.
        if (state.HospitalSettings.Bygeneric) {
            step(state.DrugList2, [](Component &c) {
                const bool ok = c.InitConnection(QString());
                if (ok)
                    c.DrugsORCSR = false;
                return ok;
            });
        } else if (Component *list2 = componentIn(state.DrugList2)) {
            list2->DrugsORCSR = false;
        }
    }
    // Stands outside the test of failed and does not change it, so the returned name speaks only
    // of the steps above. UseClasses is switched on before InitWithDB() runs.
    if (auto *user = state.CurrentUser.get<Orvanta_User::clsCurrentuser>()) {
        user->ORVANTACLASSES().UseClasses = true;
        user->ORVANTACLASSES().InitWithDB();
    }
    return failed;
}

QString connectionWarningText(const QString &className)
{
    return QStringLiteral("The component ") + className
        + QStringLiteral(" could not connect to the database.\r\n\r\n")
        + QStringLiteral("The windows that use it may not work. Please notify your IT "
                         "administrator.");
}

void releaseComponents(core::AppState &state)
{
    if (state.StartupCompleted) {
        for (core::ComponentSlot *slot :
             {&state.ResultActivity, &state.RequestActivity, &state.ConfinementActivity,
              &state.ConfinementResultActivity}) {
            // A std::exception from one list is logged and the loop goes on. The release stands
            // after the try block, so that slot is emptied as well and the remaining lists still
            // get their turn.
            try {
                slot->terminate();
            } catch (const std::exception &e) {
                core::writeErrorLog(QStringLiteral("Shutdown"), QString::fromUtf8(e.what()));
            }
            slot->release();
        }
    }
    state.PatientSearch.release();
    state.DrugItem.release();
    state.DrugList.release();
    state.DrugList2.release();
    state.KeyPressHelper2.release();
    state.KeyPressHelper.release();
    // The shared connection belongs to the login component and goes with it.
    state.SqlConnection = nullptr;
    // Goes after SqlConnection has been set to null, so code that tests the pointer from here on
    // finds null and not the address of a connection that is gone.
    state.CurrentUser.release();
    state.CodeSearch.release();
    state.LabResultViewer.release();
    state.LaboratoryTabularFormat.reset();
    state.PatientRecord.release();
    state.IssuedMeds.release();
    state.ChargeSlipList.release();
    state.RVSLookup.release();
    // Matches setUpConnections(), which fills this slot only when ShowCF4 is on.
    if (state.Parameters.ShowCF4())
        state.CF4Form.release();
}

} // namespace shell
