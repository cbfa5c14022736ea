/*
 * Installs the chart hooks over the operation record fixture and opens chart windows by the name
 * the hook takes. withChart queues its step on a ModalScript before it calls openChart, because
 * the dialog is driven from inside that call. The step runs the test's body and then unloads the
 * window, and the script must end with nothing pending.
 */
#pragma once

// The chart variants over the operation records' fixture: the same patients, codes, staff and
// rooms, opened through the patient index's hook by window name.

#include "or_chart/frmChart.h"
#include "or_chart/or_chart_hooks.h"
#include "or_record/or_record_fixture.h"

class ChartTest : public OrRecordTest
{
protected:
    void SetUp() override
    {
        OrRecordTest::SetUp();
        or_chart::installChartHooks();
        grantRights(QStringLiteral("N101"), QStringLiteral("|36|37"));
        grantRights(QStringLiteral("N102"), QStringLiteral("|1|3"));
    }

    void openChart(const QString &windowName, const QString &procedureId = QStringLiteral("OR01"),
                   const QString &procedureName = QStringLiteral("CESAREAN SECTION"))
    {
        shell::patientWindowHooks().showOperationRecord(
            {windowName, procedureId, procedureName, QStringLiteral("C1")});
    }

    // Opens frmChart through the hook and runs `body` while it is shown.
    void withChart(const std::function<void(or_chart::frmChart &, widgets::ModalScript &)> &body,
                   const QString &procedureId = QStringLiteral("OR01"),
                   const QString &procedureName = QStringLiteral("CESAREAN SECTION"))
    {
        widgets::ModalScript script;
        bool shown = false;
        script.then([&](QDialog *dialog) {
            auto *w = qobject_cast<or_chart::frmChart *>(dialog);
            ASSERT_NE(w, nullptr);
            shown = true;
            body(*w, script);
            // A body that pressed Reset has already unloaded the window, so this closes one that
            // is still loaded.
            if (w->isLoaded())
                w->unload();
        });
        openChart(QStringLiteral("frmChart"), procedureId, procedureName);
        EXPECT_TRUE(shown) << "the window was not shown";
        EXPECT_EQ(script.pending(), 0);
    }

    void resetSettings(const QString &site, const QStringList &switchesOn)
    {
        // Tests call this once per case, so the rows of the case before must go before the new
        // site and switches are written.
        for (const char *table : {"PATIENT_DATA..tbHospitalInfo", "STATION..tbNursing_Settings",
                                  "STATION..tbNurseSetup"})
            fixture.connection().execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        settings(site, switchesOn);
    }
};
