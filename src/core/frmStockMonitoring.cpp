/*
 * Offers two stock locations and opens the stock report for the chosen one. onLoad builds options
 * and buttons in pairs, and each button reports its index to cmdBtnClick, which either closes the
 * window or goes on to viewReport. That method turns the checked option into a location code,
 * hands it to the report runner and closes the window if the report ran without failure.
 */
#include "core/frmStockMonitoring.h"

#include "core/common_services.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "platform/widgets/dialog_keys.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace core {

namespace {
// The stock locations offered, in option order.
const char *const locationCodes[2] = {"DF", "VS"};
} // namespace

frmStockMonitoring::frmStockMonitoring()
    // Of fixed size: a sizable window gets the window manager's resize strip along its bottom.
    : widgets::Window(widgets::WindowKind::Dialog, widgets::FixedBorder | widgets::CenterScreen)
{ }

void frmStockMonitoring::onLoad()
{
    setWindowTitle(QStringLiteral("Stock Monitoring"));
    Label1 = new QLabel(QStringLiteral("Revenue Selection"), this);
    const char *options[2] = {"Station Medicines", "Station Supplies"};
    const char *buttons[2] = {"View", "Close"};
    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(this);
    form.add(Label1);
    for (int i = 0; i < 2; ++i) {
        // Radio buttons under one parent exclude each other, so at most one is checked. None is at
        // the start, which viewReport has to allow for.
        optLocations[i] = form.add(new QRadioButton(QString::fromLatin1(options[i]), this));
        optLocations[i]->setObjectName(QStringLiteral("optLocations%1").arg(i));
        cmdBtn[i] = new QPushButton(QString::fromLatin1(buttons[i]), this);
        cmdBtn[i]->setObjectName(QStringLiteral("cmdBtn%1").arg(i));
        // The index is captured by value, as the loop variable is gone by the time of a click.
        connect(cmdBtn[i], &QPushButton::clicked, this, [this, i] { cmdBtnClick(i); });
    }
    widgets::setDefaultButton(cmdBtn[0]); // Enter on a location views its report
    // The buttons side by side under the options, sharing the width.
    widgets::LayoutBuilder row = form.columns();
    for (QPushButton *button : cmdBtn)
        row.add(button);
}

void frmStockMonitoring::cmdBtnClick(int index)
{
    if (index == 0)
        viewReport();
    else
        unload();
}

void frmStockMonitoring::viewReport()
{
    QString location;
    // Option and code share an index: "Station Supplies" is option 1 and gives "VS". With nothing
    // checked the location stays empty.
    for (int i = 0; i < 2; ++i) {
        if (optLocations[i]->isChecked())
            location = QString::fromLatin1(locationCodes[i]);
    }
    if (location.isEmpty()) {
        widgets::msgBox(QStringLiteral("Please select revenue to view stock monitoring."),
                        widgets::vbInformation, QStringLiteral("Notification"));
        return;
    }
    // The report must be opened with its location before it can be shown. On failure the window
    // stays open with the option still checked, so the user can try again.
    if (!core::guarded(this, [&] {
            OpenReport(QStringLiteral("StockMonitoring.RPT"), {location});
            ShowReport(false, QStringLiteral("Stocks Monitoring"), false, true);
        }))
        return;
    unload();
}

} // namespace core
