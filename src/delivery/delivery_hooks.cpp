/*
 * Connects the delivery and labour windows to the shell and the workspace through function hooks.
 * installDeliveryHooks() only stores functions; a window opens when its hook is called.
 */
#include "delivery/delivery_hooks.h"

#include "delivery/frmDelivery.h"
#include "delivery/frmDischargeComm.h"
#include "delivery/frmDischargeMenu.h"
#include "delivery/frmDischargeNotice.h"
#include "delivery/frmHBPS.h"
#include "delivery/frmLabor.h"
#include "delivery/frmLaborComm.h"
#include "shell/mdiDRMenu.h"
#include "shell/shell_hooks.h"
#include "workspace/frmFinal.h"
#include "workspace/workspace_hooks.h"

#include <QLineEdit>

namespace delivery {

void installDeliveryHooks()
{
    shell::PatientWindowHooks &patient = shell::patientWindowHooks();
    patient.showDelivery = [](const shell::PatientWindowHooks::DeliveryArgs &args) {
        // DeliveryOpening is filled by position and all its fields are QString, so two swapped
        // values would still compile.
        showDelivery({args.PatientIDNum, args.BirthDate, args.PatientHospNum, args.ProcedureID,
                      args.RefNum, args.Age});
    };
    patient.showLabor = showLabor;
    shell::hooks().showLaborComm = showLaborComm;
    workspace::hooks().showDischargeMenu = showDischargeMenu;
    shell::hooks().showDischargeComm = showDischargeComm;
    shell::hooks().showDischargeNotice = [] {
        shell::DischargeNoticePick pick;
        pick.Valid = showDischargeNotice(pick.IDNum);
        return pick;
    };
    // The discharge order is for the admission and patient of the workspace's header.
    workspace::hooks().showHBPS = [] {
        // Read at each call, so the order follows the patient shown then.
        const auto &header = widgets::instance<workspace::frmFinal>().header();
        showHBPS(header.idNum, header.patientName);
    };
    // Comes last, so the menu is refreshed with the hooks above in place; without a main window
    // there is nothing to refresh.
    if (shell::mdiDRMenu *menu = shell::mainWindow())
        menu->refreshEntries();
}

} // namespace delivery
