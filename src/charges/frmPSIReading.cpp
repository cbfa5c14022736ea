/*
 * Takes the initial and last pressure reading of an oxygen tank and turns their difference into
 * the consumed quantity for one grid row. Enter in the tank box runs LookUpTank(), which carries
 * the tank's previous last reading over as the new initial one where it can, and otherwise opens
 * both boxes for typing. Enter in a reading box checks it and moves on, and save() repeats the
 * checks in full. The readings go into the caller's grid row and the quantity into the shared
 * application state, from which ask() returns it. Every way of closing without saving blanks the
 * row's readings and sets the quantity to 0.
 */
#include "charges/frmPSIReading.h"

#include "charges/charge_row.h"
#include "components/column_limits.h"
#include "core/app_state.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/dialog_keys.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/link_label.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/picture_label_button.h"
#include "platform/widgets/window_parts.h"

#include <QLabel>
#include <QLineEdit>

namespace charges {

namespace {

constexpr int apostrophe = 39;
constexpr int backspace = 8;
constexpr int enter = 13;

QPixmap swatch(const QColor &colour)
{
    QPixmap picture(8, 8);
    picture.fill(colour);
    return picture;
}

// Enter passes because all three boxes act on it. Setting any other key to 0 drops it, so a minus
// sign or a letter cannot be typed.
void readingKeys(int &keyAscii)
{
    const bool passes = keyAscii == backspace || keyAscii == enter || keyAscii == '.'
        || keyAscii == '/' || (keyAscii >= '0' && keyAscii <= '9');
    if (!passes)
        keyAscii = 0;
}

} // namespace

frmPSIReading::frmPSIReading()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NoControlBox | widgets::CenterScreen)
{
    setWindowTitle(QStringLiteral("OXYGEN PSI READING"));
    setKeyPreview(true);
}

// The grid is borrowed and may be null, in which case only the quantity is handed back. The row is
// narrowed to 16 bits, so it must not exceed 32767.
std::int16_t frmPSIReading::ask(const QString &code, const QString &description,
                                widgets::FlexGrid *grid, int row)
{
    frmPSIReading &dialog = widgets::instance<frmPSIReading>();
    dialog.Code = code;
    dialog.Description = description;
    dialog.Grid = grid;
    dialog.SelectedRow = std::int16_t(row);
    dialog.showModal();
    // Both save() and closeWithoutReading() write this value before they unload, so it belongs to
    // this showing and not to an earlier one.
    return core::app().PSIConsumedQty;
}

void frmPSIReading::onLoad()
{
    resizeTwips(5400, 3600);
    buildControls();
    lblCode->setText(QLatin1Char(' ') + Code);
    lblDescription->setText(QLatin1Char(' ') + Description);
    // Both readings stay closed until a tank has been looked up, which makes the tank number the
    // first thing to enter.
    setReadingsOpen(false, false);
}

void frmPSIReading::buildControls()
{
    lblPSI = new QLabel(QStringLiteral("OXYGEN PSI READING"), this);
    QFont bold = font();
    bold.setBold(true);
    lblPSI->setFont(bold);
    widgets::place(lblPSI, 120, 60, 4200, 300);
    imgLegend = new widgets::LinkLabel(QStringLiteral("X"), this);
    imgLegend->setToolTip(QStringLiteral("Exit"));
    widgets::place(imgLegend, 5040, 60, 240, 240);
    connect(imgLegend, &widgets::LinkLabel::click, this, &frmPSIReading::closeWithoutReading);

    // Lays out one caption and its control on a line; the callers step the top by 360, from 480
    // for the code to 2280 for the quantity.
    const auto row = [this](const QString &caption, int top, QWidget *control) {
        auto *label = new QLabel(caption, this);
        widgets::place(label, 120, top, 1500, 285);
        widgets::place(control, 1680, top, 3480, 285);
    };
    lblCode = new QLabel(this);
    row(QStringLiteral("Code"), 480, lblCode);
    lblDescription = new QLabel(this);
    row(QStringLiteral("Description"), 840, lblDescription);
    txtTank = new QLineEdit(this);
    txtTank->setObjectName(QStringLiteral("txtTank"));
    components::limitToColumns(txtTank,
                               {QStringLiteral("STATION..tbDROxygenMonitoring.TankNum"),
                                QStringLiteral("INVENTORY..tbCSROxygen.TankNum")});
    row(QStringLiteral("Tank #"), 1200, txtTank);
    txtInitialReading = new QLineEdit(this);
    txtInitialReading->setObjectName(QStringLiteral("txtInitialReading"));
    txtInitialReading->setAlignment(Qt::AlignRight);
    row(QStringLiteral("Initial Reading"), 1560, txtInitialReading);
    txtLastReading = new QLineEdit(this);
    txtLastReading->setObjectName(QStringLiteral("txtLastReading"));
    txtLastReading->setAlignment(Qt::AlignRight);
    row(QStringLiteral("Last Reading"), 1920, txtLastReading);
    lblConsumed = new QLabel(this);
    row(QStringLiteral("Qty. Consumed"), 2280, lblConsumed);

    // The position in this array is the index in lblExit that the connections below rely on: 0
    // closes, 1 saves. The second button ends at 2760 + 1260 + 1140 = 5160, level with the right
    // edge of the fields (1680 + 3480).
    const std::array<const char *, 2> captions {"Close", "Save"};
    for (int i = 0; i < 2; ++i) {
        lblExit[i] = new widgets::PictureLabelButton(QString::fromLatin1(captions[i]), this);
        lblExit[i]->setNormalPicture(swatch(QColor(0, 0, 160)));
        lblExit[i]->setHoverPicture(swatch(QColor(255, 255, 0)));
        widgets::place(lblExit[i], 2760 + i * 1260, 2880, 1140, 420);
    }
    connect(lblExit[0], &widgets::PictureLabelButton::click, this,
            &frmPSIReading::closeWithoutReading);
    connect(lblExit[1], &widgets::PictureLabelButton::click, this, &frmPSIReading::save);
    widgets::onEscape(this, [this] { closeWithoutReading(); }); // as Close does

    for (QLineEdit *box : {txtTank, txtInitialReading, txtLastReading})
        connect(widgets::ControlEvents::of(box), &widgets::ControlEvents::keyPress, this,
                readingKeys);
    widgets::onEnter(txtTank, [this] { LookUpTank(); });
    widgets::onEnter(txtInitialReading, [this] { initialEntered(); });
    widgets::onEnter(txtLastReading, [this] { lastEntered(); });
}

// Drops the apostrophe for the window as a whole, while readingKeys() is tied to the single boxes.
void frmPSIReading::onKeyPress(int &keyAscii)
{
    if (keyAscii == apostrophe)
        keyAscii = 0;
}

// Only the state of the boxes changes here, not their text: a closed initial box still holds the
// reading carried over from the table, and the checks read it from there.
void frmPSIReading::setReadingsOpen(bool initialOpen, bool lastOpen)
{
    txtInitialReading->setReadOnly(!initialOpen);
    txtInitialReading->setEnabled(initialOpen);
    txtLastReading->setReadOnly(!lastOpen);
    txtLastReading->setEnabled(lastOpen);
}

// The old readings are cleared first, so nothing from a previously entered tank can be saved with
// this one. Then the newest record decides: none found, or one with unusable readings, opens both
// boxes, while a usable one fills in the initial reading and opens only the last. With InitialR
// 2000 and LastR 1500 the new initial reading is 1500.
void frmPSIReading::LookUpTank()
{
    txtInitialReading->clear();
    txtLastReading->clear();
    lblConsumed->clear();
    const QString tank = txtTank->text().trimmed();
    if (tank.isEmpty()) {
        widgets::notify(QStringLiteral("Please enter Tank #."), widgets::vbInformation);
        return;
    }
    const bool dax = core::app().HospitalSettings.SiteCode == u"DAX";
    // At the "DAX" site the tank is sought by number alone, so the record may belong to another
    // item, which is tested further down; elsewhere the item has to match in the query itself. TOP
    // 1 with TransDate descending takes the newest record. Grouping the names by OtherRevenueID
    // gives at most one per item, so the join cannot multiply tank records, and the outer join
    // keeps a record whose item has no name.
    const data::Recordset found = dax
        ? core::db().open(QStringLiteral("SELECT TOP 1 CSR.*, OT.OTHERREVENUE AS ITEMNAME "
                                         "FROM INVENTORY..tbCSROxygen CSR LEFT OUTER JOIN "
                                         "(SELECT OtherRevenueID, MAX(Description) AS OTHERREVENUE "
                                         "FROM BUILD_FILE..tbCoOtherRevenue GROUP BY "
                                         "OtherRevenueID) OT ON OT.OtherRevenueID = CSR.ItemID "
                                         "WHERE TankNum = ? ORDER BY TransDate DESC"),
                          {tank})
        : core::db().open(QStringLiteral("SELECT TOP 1 * FROM INVENTORY..tbCSROxygen "
                                         "WHERE ItemID = ? AND TankNum = ? "
                                         "ORDER BY ItemID, TransDate DESC"),
                          {Code.trimmed(), tank});
    if (found.eof()) {
        setReadingsOpen(true, true);
        txtInitialReading->setFocus();
        return;
    }
    const double initial = found.field(QStringLiteral("InitialR")).toDouble();
    const double last = found.field(QStringLiteral("LastR")).toDouble();
    // A last reading of 0 or less leaves nothing to carry over. Most sites may then enter both
    // readings anew, but at "DAX" the tank is turned down: its number is cleared and both boxes
    // are closed again.
    if (last <= 0) {
        setReadingsOpen(true, true);
        txtInitialReading->setFocus();
        if (dax) {
            widgets::notify(
                QStringLiteral("This Tank # is already consumed. Please enter a new Tank #."),
                widgets::vbInformation);
            txtTank->clear();
            setReadingsOpen(false, false);
        }
        return;
    }
    // A record whose last reading is above its initial one, such as 1000 and 1200, is not used as
    // a starting point; the user enters both readings.
    if (initial - last < 0) {
        setReadingsOpen(true, true);
        txtInitialReading->setFocus();
        return;
    }
    // The message names the item that the tank is recorded for, and the method returns before any
    // reading is copied.
    if (dax && found.text(QStringLiteral("ItemID")) != Code.trimmed()) {
        widgets::notify(QStringLiteral("This tank number is for ")
                            + found.text(QStringLiteral("ITEMNAME"))
                            + QStringLiteral(". Please make sure the right tank is entered and the "
                                             "corresponding measurement is correct."),
                        widgets::vbInformation);
        return;
    }
    txtInitialReading->setText(values::numberText(last));
    // The box takes the number as it is stored, so the grid row later receives that form and not
    // the typed one.
    txtTank->setText(found.text(QStringLiteral("TankNum")));
    setReadingsOpen(false, true);
    txtLastReading->setFocus();
}

// Selecting the text lets the next key replace it. The focus moves only to an enabled box, since
// the initial reading is closed when it came from the table.
void frmPSIReading::refuse(const QString &text, QLineEdit *box)
{
    widgets::notify(text, widgets::vbCritical);
    box->selectAll();
    if (box->isEnabled())
        box->setFocus();
}

// Runs on Enter, often before a last reading exists; a blank one counts as 0 and so does not stand
// in the way.
void frmPSIReading::initialEntered()
{
    const double initial = values::val(txtInitialReading->text());
    if (initial <= 0) {
        widgets::notify(QStringLiteral("INVALID Initial Reading! It should be > 0"),
                        widgets::vbCritical);
        return;
    }
    if (values::val(txtLastReading->text()) > initial) {
        refuse(QStringLiteral("INVALID Initial Reading! It should be > Last Reading"),
               txtInitialReading);
        return;
    }
    focusNextChild();
}

// Shows the quantity as soon as both readings fit: 1500 and 1200 give 300. Equal readings are
// refused, so the quantity shown is above 0.
void frmPSIReading::lastEntered()
{
    const double last = values::val(txtLastReading->text());
    if (last < 0) {
        widgets::notify(QStringLiteral("INVALID Last Reading! It should be >= 0"),
                        widgets::vbCritical);
        return;
    }
    const double initial = values::val(txtInitialReading->text());
    if (initial <= last) {
        refuse(QStringLiteral("INVALID Last Reading! It should be < Initial Reading"),
               txtLastReading);
        return;
    }
    lblConsumed->setText(values::numberText(initial - last));
    focusNextChild();
}

// Repeats the check made on Enter, because Save can be clicked without Enter ever being pressed in
// the box. Equal readings pass here and are stopped by ValidateLastReading().
bool frmPSIReading::ValidateInitialReading()
{
    const double initial = values::val(txtInitialReading->text());
    if (initial <= 0) {
        refuse(QStringLiteral("INVALID Initial Reading! It should be greater than zero(0)"),
               txtInitialReading);
        return false;
    }
    if (values::val(txtLastReading->text()) > initial) {
        refuse(QStringLiteral("INVALID Initial Reading! It should be greater than the Last "
                              "Reading"),
               txtInitialReading);
        return false;
    }
    return true;
}

// A blank box has to be caught by its text, since val() turns it into a number that would pass as
// a reading of 0. On success this method also rewrites lblConsumed, and save() takes the quantity
// from there.
bool frmPSIReading::ValidateLastReading()
{
    const double last = values::val(txtLastReading->text());
    if (txtLastReading->text().isEmpty() || last < 0) {
        refuse(QStringLiteral("INVALID Last Reading! It should be greater than zero or equal to "
                              "zero(0)."),
               txtLastReading);
        return false;
    }
    const double initial = values::val(txtInitialReading->text());
    if (!(initial > last)) {
        refuse(QStringLiteral("INVALID Last Reading! It should be less than the Initial Reading"),
               txtLastReading);
        return false;
    }
    lblConsumed->setText(values::numberText(initial - last));
    return true;
}

void frmPSIReading::save()
{
    if (txtTank->text().trimmed().isEmpty()) {
        widgets::notify(QStringLiteral("Please enter Tank #."), widgets::vbInformation);
        return;
    }
    // The order counts: the first failed check stops the second, so the user gets one message, and
    // the label read next is fresh only after ValidateLastReading() has succeeded.
    if (!ValidateInitialReading() || !ValidateLastReading())
        return;
    const double consumed = values::val(lblConsumed->text().trimmed());
    // The consumed quantity travels as a 16-bit number.
    if (values::bankersRound(consumed) > 32767) {
        refuse(QStringLiteral("INVALID Last Reading! Consumed quantity is too large."),
               txtLastReading);
        return;
    }
    // Saving leaves ColOxygenMark as it was; only closing without a reading writes that column.
    if (Grid) {
        Grid->setTextMatrix(SelectedRow, ColInitialPSI, txtInitialReading->text());
        Grid->setTextMatrix(SelectedRow, ColLastPSI, txtLastReading->text());
        Grid->setTextMatrix(SelectedRow, ColTank, txtTank->text());
    }
    core::app().PSIConsumedQty = values::cInt(consumed);
    unload();
}

void frmPSIReading::writeRow(const QString &mark, const QString &initial, const QString &last,
                             const QString &tank)
{
    if (!Grid)
        return;
    Grid->setTextMatrix(SelectedRow, ColOxygenMark, mark);
    Grid->setTextMatrix(SelectedRow, ColInitialPSI, initial);
    Grid->setTextMatrix(SelectedRow, ColLastPSI, last);
    Grid->setTextMatrix(SelectedRow, ColTank, tank);
}

// Shared by the X, the Close button and Escape. The quantity is set to 0 explicitly because it
// lives in the application state, where the value of an earlier reading would otherwise remain and
// be returned by ask().
void frmPSIReading::closeWithoutReading()
{
    writeRow(QStringLiteral("0"), QString(), QString(), QString());
    core::app().PSIConsumedQty = 0;
    unload();
}

} // namespace charges
