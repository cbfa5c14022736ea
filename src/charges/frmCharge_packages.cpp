// Post Charges: "View DR Packages" opens the package list, which copies the chosen package's
// items into the entry grid as pink package rows.
#include "charges/frmCharge.h"
#include "charges/frmListPackage.h"
#include "core/app_state.h"
#include "core/rates_charges.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"

#include <QLineEdit>

namespace charges {

void frmCharge::viewPackages()
{
    if (m_admission.PatientType == u"I" && core::app().Parameters.DisablePackageIfNotTagged()
        && !core::HasAdmissionPackage(txtId->text().trimmed())) {
        widgets::msgBox(QStringLiteral("Sorry, no package was tagged for this patient.\r\n\r\n"
                                       "Please call the Admitting Department."),
                        widgets::vbInformation, QStringLiteral("Notification"));
    } else {
        frmListPackage::showFor(mshflexEntry, mshflexPackageItems);
        MarkPackageRows();
        moveQuietly(mshflexEntry->rows() - 1, ColDept);
        enterCell();
    }
    txtEntry->hide();
    // The keyboard stays with the entry grid, where Enter or a typed character opens the box
    // again; it wandered to the first box of the header, and typed keys were lost.
    mshflexEntry->setFocus(Qt::OtherFocusReason);
}

} // namespace charges
