/*
 * Builds the value list of the request form and shows the report. Values come from the workspace
 * header and the application state at the time of the call, so the list must be built while the
 * right patient and validated user are still current.
 */
#include "pharmacy/request_form.h"

#include "core/app_state.h"
#include "core/report_runner.h"
#include "pharmacy/pharmacy_hooks.h"

namespace pharmacy {

QVariantList requestFormValues(const QString &copyLabel, const QString &department, bool reprint,
                               const QString &requestNum)
{
    const PatientWorkspace &ws = patientWorkspace();
    const core::AppState &s = core::app();
    // Order is the contract with the template. Age "34" and sex "F" become "34/F".
    return {copyLabel,
            ws.header(HeaderBox::Patient),
            ws.header(HeaderBox::Pno),
            ws.header(HeaderBox::Age) + QLatin1Char('/') + ws.header(HeaderBox::Sex),
            QString(),
            ws.header(HeaderBox::PxAccount),
            ws.header(HeaderBox::Room),
            s.ValidatedUserName,
            department,
            ws.header(HeaderBox::Id),
            s.ValidatedUserID,
            reprint,
            requestNum};
}

void showRequestForm(const QVariantList &values, const QString &caption)
{
    core::OpenReport(QStringLiteral("PHCSRequest.RPT"), values);
    core::ShowReport(false, caption, false, true);
}

} // namespace pharmacy
