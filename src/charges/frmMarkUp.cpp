/*
 * Lets the user pick one additional mark-up for a charged item and hands it back through the
 * shared application state. ask() shows the dialog modally; onLoad() builds the controls, fills
 * the grid from the table of the scheme in force and sets the shared value to 0. Ticking the box
 * opens the grid and OK, and ok() then turns the current row into a value and, under the new
 * scheme, an operation code. Cancel only unloads, so the 0 written at load stands as its answer.
 */
#include "charges/frmMarkUp.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/dialog_keys.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace charges {

frmMarkUp::frmMarkUp()
    : Window(widgets::WindowKind::Dialog,
             widgets::NoTitleBar | widgets::NoControlBox | widgets::FixedBorder
                 | widgets::CenterScreen)
{
    setWindowTitle(QStringLiteral("Mark-Up Entry"));
}

// The state is read only after showModal() returns, because the answer is written there and not
// kept in the dialog.
frmMarkUp::Result frmMarkUp::ask()
{
    widgets::instance<frmMarkUp>().showModal();
    const core::AppState &state = core::app();
    return {state.MarkUpValue, state.MarkUpOperation};
}

void frmMarkUp::onLoad()
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(12);
    setFont(arial);
    resizeTwips(4500, 4200);
    lblHeading[0] = widgets::addTitleStrip(this, QStringLiteral("Mark-Up Entry"), 4500);
    chkMarkup = new QCheckBox(QStringLiteral("With Additional Mark-Up?"), this);
    chkMarkup->setObjectName(QStringLiteral("chkMarkup"));
    widgets::place(chkMarkup, 240, 600, 4000, 360);
    mshFlexMarkUp = new widgets::FlexGrid(this);
    mshFlexMarkUp->setObjectName(QStringLiteral("mshFlexMarkUp"));
    mshFlexMarkUp->setSelectionByRow(true);
    widgets::place(mshFlexMarkUp, 240, 1080, 4020, 2340);
    cmdOption = new QPushButton(QStringLiteral("OK"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    cmdOption->setEnabled(false);
    widgets::setDefaultButton(cmdOption); // Enter takes the ticked mark-up; Escape is Cancel
    widgets::place(cmdOption, 1560, 3600, 1260, 420);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    widgets::place(cmdCancel, 3000, 3600, 1260, 420);
    connect(chkMarkup, &QCheckBox::toggled, this, &frmMarkUp::ticked);
    connect(cmdOption, &QPushButton::clicked, this, &frmMarkUp::ok);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(); });

    core::RefreshServerDate();
    const QString heading = QStringLiteral("Mark-Up Type");
    // ok() tests the same switch again: only this query supplies an Operation field, so both tests
    // have to agree. MarkUp and Operation are bound at width 0, which leaves the description as
    // the one visible column.
    if (core::app().Parameters.UseNewDRMarkUp()) {
        mshFlexMarkUp->setColumns({{QString(), 0, {}, QString()},
                                   {heading, 3800, Qt::AlignLeft, QStringLiteral("Description")},
                                   {QString(), 0, {}, QStringLiteral("MarkUp")},
                                   {QString(), 0, {}, QStringLiteral("Operation")}});
        mshFlexMarkUp->bind(core::db().open(
            QStringLiteral("SELECT Description, MarkUp, Operation FROM STATION..tbDRMarkUp "
                           "WHERE Status = 'A' ORDER BY MarkupID")));
    } else {
        mshFlexMarkUp->setColumns({{QString(), 0, {}, QString()},
                                   {heading, 3800, Qt::AlignLeft, QStringLiteral("MarkupName")},
                                   {QString(), 0, {}, QStringLiteral("MarkUp")}});
        mshFlexMarkUp->bind(
            core::db().open(QStringLiteral("SELECT MarkupName, MarkUp FROM STATION..tbMarkUp")));
    }
    // An empty table can leave just the heading row, and row 1 has to exist before it is made
    // current. ok() recognises a row with no type behind it by record() being at eof.
    if (mshFlexMarkUp->rows() < 2)
        mshFlexMarkUp->setRows(2);
    mshFlexMarkUp->setRow(1);
    core::app().MarkUpValue = 0;
}

void frmMarkUp::ticked(bool on)
{
    mshFlexMarkUp->setEnabled(on);
    cmdOption->setEnabled(on);
}

void frmMarkUp::ok()
{
    core::AppState &state = core::app();
    const data::Recordset type = mshFlexMarkUp->record(mshFlexMarkUp->row());
    // Without a listed type there is nothing to add.
    if (type.eof()) {
        state.MarkUpValue = 0;
        unload();
        return;
    }
    // A value that is no number keeps the dialog open with MarkUpValue untouched, so the user can
    // pick another type or cancel.
    const std::optional<double> value = values::toNumber(type.text(QStringLiteral("MarkUp")));
    if (!value) {
        widgets::msgBox(QStringLiteral("The mark-up value of this type is not a number."),
                        widgets::vbInformation, QStringLiteral("Notification"));
        return;
    }
    state.MarkUpValue = *value;
    // A row with MarkUp 0.15 and "*" gives value 0.15 and operation 1; 50 with "+" gives 50 and 2.
    // Any other operation text, a blank one included, drops the value as well and gives 0 and 0,
    // so a caller never gets a value from this branch without a known operation.
    if (state.Parameters.UseNewDRMarkUp()) {
        const QString operation = type.text(QStringLiteral("Operation"));
        if (operation == u"*") {
            state.MarkUpOperation = 1;
        } else if (operation == u"+") {
            state.MarkUpOperation = 2;
        } else {
            state.MarkUpOperation = 0;
            state.MarkUpValue = 0;
        }
    }
    unload();
}

} // namespace charges
