#include "delivery/delivery_hooks.h"

#include "delivery/frmDelivery.h"
#include "delivery/frmLabor.h"
#include "delivery/frmLaborComm.h"
#include "shell/mdiDRMenu.h"
#include "shell/shell_hooks.h"

namespace delivery {

void installDeliveryHooks()
{
    shell::PatientWindowHooks &patient = shell::patientWindowHooks();
    patient.showDelivery = [](const shell::PatientWindowHooks::DeliveryArgs &args) {
        showDelivery({args.PatientIDNum, args.BirthDate, args.PatientHospNum, args.ProcedureID,
                      args.RefNum, args.Age});
    };
    patient.showLabor = showLabor;
    shell::hooks().showLaborComm = showLaborComm;
    if (shell::mdiDRMenu *menu = shell::mainWindow())
        menu->refreshEntries();
}

} // namespace delivery
