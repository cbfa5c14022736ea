/*
 * Shows the vital sign readings of the workspace's patient and takes in new ones. Each box is
 * checked on Enter, and all filled boxes are checked again before a save; an out-of-range value
 * the nurse has confirmed is remembered until its text changes, so the save does not ask twice. A
 * save validates the user, writes one reading in a transaction, then clears the entry and reloads
 * the grid. Printing is enabled only while the grid holds readings.
 */
#include "nursing/vital_signs_tab.h"

#include "components/column_limits.h"
#include "components/other_components.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/error_log.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "nursing/nursing_common.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/widgets/column_fit.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_model.h"
#include "platform/widgets/window_parts.h"
#include "workspace/frmFinal.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace nursing {

namespace {

const QString notification = QStringLiteral("Notification");
const QString confirmation = QStringLiteral("Confirmation");
const QString overTwoHundred
    = QStringLiteral("Is this Entry Correct? Value must be less that or equal to 200.");

// The Enter check of one box: accepted at once inside [low, high], else the question.
struct EnterCheck
{
    // Both bounds belong to the accepted range. A value outside it is not forbidden: the question
    // lets the nurse keep it.
    double low;
    double high;
    QString question;
    QString title;
};

// The index of "Encoder" in scheduleColumns, counted from the blank column 0; it must change when
// a column is added or removed before it.
constexpr int encoderColumn = 7;

// Widths in twips beyond column 0's 1 twip; 0 hides the column.
const widgets::GridColumns &scheduleColumns()
{
    // The heading is what the nurse sees, the field is the recordset's column it shows: "O.S."
    // shows "Oxygen Saturation". A width of 1900 becomes 1901 and a width of 0 becomes 1.
    static const auto column = [](const char *heading, int width, const char *field) {
        return widgets::GridColumn {.heading = QString::fromLatin1(heading),
                                    .width = width == 0 ? 1 : 1 + width,
                                    .alignment = Qt::AlignLeft | Qt::AlignVCenter,
                                    .field = QString::fromLatin1(field)};
    };
    static const widgets::GridColumns columns {
        {.heading = QStringLiteral("  "),
         .width = 1,
         .alignment = Qt::AlignLeft | Qt::AlignVCenter},
        column("Date / Time", 1900, "DATE / TIME"),
        column("Blood Pressure", 1250, "BLOOD PRESSURE"),
        column("Temperature", 1050, "Temperature"),
        column("R.R", 1250, "RESPIRATORY RATE"),
        column("P.R", 950, "PULSE RATE"),
        column("O.S.", 450, "Oxygen Saturation"),
        column("Encoder", 1700, "Encoder"),
        column("", 0, "ItemID"),
        column("", 0, "Protocol"),
        column("", 0, "Remarks"),
        column("", 0, "Remarks2"),
        column("ScheduleTime", 1900, "ScheduleTime"),
    };
    return columns;
}

// A maxLength of 0 sets no length here. The oxygen saturation box uses that and takes its limit
// from its column alone.
QLineEdit *entryBox(const char *name, int maxLength, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

} // namespace

// Builds boxes and buttons before setTabOrder, which links them by pointer and needs all of them
// to exist. The grid starts with headings only; Get_VitalSigns fills it.
VitalSignsTab::VitalSignsTab(workspace::frmFinal &workspace, QWidget *page)
    : QWidget(page), m_workspace(workspace)
{
    setObjectName(QStringLiteral("VitalSignsTab"));
    mshflexProcessed = new widgets::FlexGrid(this);
    mshflexProcessed->setObjectName(QStringLiteral("mshflexProcessed"));
    buildEntry();
    buildButtons();
    setTabOrder();
    widgets::LayoutBuilder layout = widgets::LayoutBuilder::within(this).columns();
    layout.fill(mshflexProcessed);
    widgets::LayoutBuilder right = layout.column();
    right.add(frame5);
    right.add(fraMonitoringProfile);
    right.stretch(1);
    widgets::LayoutBuilder buttons = right.columns();
    for (QPushButton *b : {cmdSaveVitalSign, cmdPrintVitalSigns, cmdVitalExit[1], cmdVitalExit[0]})
        buttons.add(b);
    widgets::LayoutBuilder(page, 0).add(this);
    // There is nothing to print until Get_VitalSigns has bound at least one reading.
    cmdPrintVitalSigns->setEnabled(false);
    layOutGrid();
    connect(mshflexProcessed, &widgets::FlexGrid::dblClick, this,
            [this] { m_workspace.mshflexProcessed_DblClick(3); });
}

void VitalSignsTab::buildEntry()
{
    frame5 = new QGroupBox(QStringLiteral("Vital Signs Data Entry:"), this);
    frame5->setObjectName(QStringLiteral("frame5"));
    // Created in the order a nurse reads them off: systolic, diastolic, temperature, ...
    txtBloodPressure[0] = entryBox("txtBloodPressure(0)", 3, frame5);
    txtBloodPressure[1] = entryBox("txtBloodPressure(1)", 3, frame5);
    txtTemperature = entryBox("txtTemperature", 4, frame5);
    txtRespiratoryrate = entryBox("txtRespiratoryrate", 3, frame5);
    txtPulserate = entryBox("txtPulserate", 3, frame5);
    txtO2Sat = entryBox("txtO2Sat", 0, frame5);
    // The readings' columns (the pressure's two parts share one, each keeping its own 3).
    const std::pair<QLineEdit *, const char *> columns[] = {
        {txtBloodPressure[0], "BloodPressure"},
        {txtBloodPressure[1], "BloodPressure"},
        {txtTemperature, "Temperature"},
        {txtRespiratoryrate, "RespiratoryRate"},
        {txtPulserate, "PulseRate"},
        {txtO2Sat, "O2Sat"},
    };
    // Runs after entryBox has set the fixed lengths, so each box is held to the column that stores
    // it as well.
    for (const auto &[box, column] : columns)
        components::limitToColumn(
            box, QStringLiteral("STATION..tbNurseVitalSigns.") + QString::fromLatin1(column));
    widgets::LayoutBuilder grid = widgets::LayoutBuilder::within(frame5);
    widgets::LayoutBuilder pressure = grid.cellColumns(0, 1);
    pressure.add(txtBloodPressure[0]);
    pressure.add(new QLabel(QStringLiteral("/"), frame5));
    pressure.add(txtBloodPressure[1]);
    grid.cell(0, 0, new QLabel(QStringLiteral("Blood Pressure"), frame5));
    const struct
    {
        const char *label;
        QLineEdit *box;
        const char *unit;
    } rows[] = {{"Temperature", txtTemperature, "\u00B0C"},
                {"Respiratory Rate", txtRespiratoryrate, "/ min."},
                {"Pulse Rate", txtPulserate, "/ min."},
                {"Oxygen Saturation", txtO2Sat, ""}};
    // Row 0 holds the blood pressure with its two boxes, so the single readings start at row 1.
    int row = 1;
    for (const auto &r : rows) {
        grid.cell(row, 0, new QLabel(QString::fromLatin1(r.label), frame5));
        grid.cell(row, 1, r.box);
        // Units are read as UTF-8 because the degree sign takes two bytes there; read as Latin-1
        // it would show as two characters.
        grid.cell(row, 2, new QLabel(QString::fromUtf8(r.unit), frame5));
        ++row;
    }
    for (QLineEdit *box : {txtBloodPressure[0], txtBloodPressure[1], txtTemperature,
                           txtRespiratoryrate, txtPulserate, txtO2Sat}) {
        // keyAscii comes by reference: setting it to 0 in keyPress keeps the key from reaching the
        // box.
        connect(widgets::ControlEvents::of(box), &widgets::ControlEvents::keyPress, this,
                [this, box](int &keyAscii) { keyPress(box, keyAscii); });
        // A value changed is no longer the one confirmed.
        connect(box, &QLineEdit::textChanged, this, [this, box] { m_confirmed.remove(box); });
    }

    fraMonitoringProfile = new QGroupBox(QStringLiteral("Change Monitoring Profile"), this);
    fraMonitoringProfile->setObjectName(QStringLiteral("fraMonitoringProfile"));
    cmbProfile = new QComboBox(fraMonitoringProfile);
    cmbProfile->setObjectName(QStringLiteral("cmbProfile"));
    cmbProfile->addItems(protocols());
    // No profile is chosen at first. The current text is then empty, and saveReading sends an
    // empty profile and number.
    cmbProfile->setCurrentIndex(-1);
    widgets::LayoutBuilder profile = widgets::LayoutBuilder::within(fraMonitoringProfile).columns();
    profile.add(new QLabel(QStringLiteral("Monitoring Profile"), fraMonitoringProfile));
    profile.fill(cmbProfile);
}

void VitalSignsTab::buildButtons()
{
    const auto button = [this](const char *caption, const char *name) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    cmdSaveVitalSign = button("S&ave", "cmdSaveVitalSign");
    cmdPrintVitalSigns = button("P&rint Vital Signs", "cmdPrintVitalSigns");
    cmdVitalExit[0] = button("E&xit", "cmdVitalExit(0)");
    cmdVitalExit[1] = button("R&efresh", "cmdVitalExit(1)");
    connect(cmdSaveVitalSign, &QPushButton::clicked, this, [this] { cmdSaveVitalSign_Click(); });
    connect(cmdPrintVitalSigns, &QPushButton::clicked, this,
            [this] { cmdPrintVitalSigns_Click(); });
    // Both buttons share one handler, and the captured index tells it which was clicked.
    for (int i = 0; i < 2; ++i)
        connect(cmdVitalExit[std::size_t(i)], &QPushButton::clicked, this,
                [this, i] { cmdVitalExit_Click(i); });
}

// A reading is typed in one run: systolic, Enter (or Tab), diastolic, Enter, temperature,
// respiratory rate, pulse rate, oxygen saturation; then the buttons and the monitoring profile.
// The systolic box once led to the profile, and the diastolic value typed after it was lost.
void VitalSignsTab::setTabOrder()
{
    QWidget *order[] = {txtBloodPressure[0], txtBloodPressure[1], txtTemperature,
                        txtRespiratoryrate,  txtPulserate,        txtO2Sat,
                        cmdSaveVitalSign,    cmdPrintVitalSigns,  cmdVitalExit[1],
                        cmdVitalExit[0],     cmbProfile};
    // Links each widget to its successor, so 11 widgets take 10 calls. A widget added to the array
    // joins the chain at its place.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

// The order matters beyond the display: saveReading stores the position plus one as the profile's
// number, so "Every Hour" at index 1 is stored as 2. Moving an entry would change the number saved
// for it.
const QStringList &VitalSignsTab::protocols()
{
    static const QStringList texts {
        QStringLiteral("Once Every Shift"), QStringLiteral("Every Hour"),
        QStringLiteral("Every 2 hours"),    QStringLiteral("Every 4 hours"),
        QStringLiteral("Every 15 minutes"), QStringLiteral("Every 30 minutes")};
    return texts;
}

// Reads the leading number and stops at the first character that cannot continue it: "80/81" gives
// 80, "3.7." gives 3.7 and "/80" gives 0. The range and pair checks judge this value, while the
// save sends the text as typed.
double VitalSignsTab::boxValue(const QString &text)
{
    QString number;
    bool point = false;
    for (const QChar c : text.trimmed()) {
        if (c.isDigit())
            number += c;
        else if (c == QLatin1Char('.') && !point) {
            point = true;
            number += c;
        } else
            break;
    }
    return number.toDouble(); // "" and "." are 0
}

// Empties the grid and sets its headings again. Get_VitalSigns does this before it asks for data,
// so a failed or empty answer cannot leave another patient's readings on view.
void VitalSignsTab::layOutGrid()
{
    mshflexProcessed->clear();
    mshflexProcessed->setColumns(scheduleColumns());
    mshflexProcessed->bind(data::Recordset());
    mshflexProcessed->setRows(2);
}

// Clearing a filled box fires textChanged, which also drops its confirmation. The oxygen
// saturation box and the chosen monitoring profile are not touched here.
void VitalSignsTab::clearEntry()
{
    for (QLineEdit *box : {txtBloodPressure[0], txtBloodPressure[1], txtTemperature, txtPulserate,
                           txtRespiratoryrate})
        box->clear();
    txtBloodPressure[0]->setFocus();
}

// Disables printing first and enables it again only as the last step, so an exception or an empty
// result leaves it disabled. Exceptions are left to the caller; reload guards against them.
void VitalSignsTab::Get_VitalSigns()
{
    cmdPrintVitalSigns->setEnabled(false);
    clearEntry();
    layOutGrid();
    using components::WardActivityLib::clsRequest;
    auto &requests = core::app().RequestActivity.require<clsRequest>("request-list component");
    const data::Recordset rs = requests.GetRequests(
        core::db().connectionString(), m_workspace.header().idNum, QStringLiteral("4"));
    // No readings: the grid stays as layOutGrid left it.
    if (rs.recordCount() == 0)
        return;
    // Bound before the columns are fitted, because the fit depends on the rows shown.
    mshflexProcessed->bind(rs);
    // The dates and readings whole; the encoder's name takes the room left.
    widgets::fitColumns(mshflexProcessed, encoderColumn);
    cmdPrintVitalSigns->setEnabled(true);
}

// --- keys ---------------------------------------------------------------------------------------

void VitalSignsTab::keyPress(QLineEdit *box, int &keyAscii)
{
    // Enter is swallowed and taken as "this box is done". When the check fails the focus is not
    // moved on, as the check has already placed it on the box to mend.
    if (keyAscii == 13) {
        keyAscii = 0;
        if (!boxAccepted(box, CheckOn::Enter))
            return;
        focusNext(box);
        if (box == txtPulserate || box == txtO2Sat)
            cmdSaveVitalSign->setEnabled(true);
        return;
    }
    // Besides digits, point and slash this admits Backspace (8). Several points or slashes can
    // still be typed; boxValue copes with them by stopping early.
    const bool allowed = (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.' || keyAscii == '/'
        || keyAscii == 8;
    if (!allowed)
        keyAscii = 0;
}

// The pair is compared only for the diastolic box, since on Enter in the systolic box the second
// value is normally still to come. The range goes first, so a refused value brings one message and
// not two.
bool VitalSignsTab::boxAccepted(QLineEdit *box, CheckOn when)
{
    if (!rangeAccepted(box, when))
        return false;
    return box != txtBloodPressure[1] || pairAccepted();
}

// Accepts a value inside its range, or one the nurse confirms. On Enter the question is asked each
// time; on Save an earlier confirmation counts.
bool VitalSignsTab::rangeAccepted(QLineEdit *box, CheckOn when)
{
    const QString pressure = QStringLiteral("Is this entry correct?");
    // The default range, 0 to 300, is the one for both pressure boxes; the other boxes replace it
    // below.
    EnterCheck check {0, 300, pressure, confirmation};
    if (box == txtTemperature)
        check = {28, 42.2, QStringLiteral("Is this Entry Correct ?"), notification};
    else if (box == txtRespiratoryrate || box == txtPulserate)
        check = {0, 200, overTwoHundred, confirmation};
    else if (box == txtO2Sat)
        check = {20, 100, QStringLiteral("Is this Entry Correct?  Value must be from 20 to 100.."),
                 confirmation};
    // An empty box reads as 0. On Enter that passes for the pressures and both rates, but for
    // temperature (from 28) and oxygen saturation (from 20) it brings the question.
    const double value = boxValue(box->text());
    if (value >= check.low && value <= check.high)
        return true;
    // A temperature of 43 confirmed on Enter is not asked about again here. Editing the text
    // removes the confirmation, so a changed value is judged anew.
    if (when == CheckOn::Save && m_confirmed.contains(box))
        return true;
    if (widgets::msgBox(check.question, widgets::vbYesNo | widgets::vbQuestion, check.title)
        == widgets::vbYes) {
        m_confirmed.insert(box);
        return true;
    }
    (box == txtBloodPressure[1] ? txtBloodPressure[0] : box)->setFocus();
    // For either pressure box the focus has gone to the systolic one, so the pair is entered again
    // from its start.
    return false;
}

// Equal values pass: 80/80 is accepted and 80/81 is refused. Unlike the range, this rule has no
// question, so a confirmed diastolic value can still be refused here.
bool VitalSignsTab::pairAccepted()
{
    if (boxValue(txtBloodPressure[1]->text()) <= boxValue(txtBloodPressure[0]->text()))
        return true;
    widgets::msgBox(QStringLiteral("Invalid entry. Diastolic must not be highter than systolic."),
                    widgets::vbInformation, notification);
    txtBloodPressure[0]->setFocus();
    return false;
}

// A reading is stored as Enter would take it, however the nurse went from box to box (a click,
// Tab): "80/81" and a temperature of "3.7." were stored unasked. An empty box is no value here;
// the save has its own rule for the boxes a reading needs.
bool VitalSignsTab::readingAccepted()
{
    // Stops at the first refused box, so the nurse deals with one message at a time and the focus
    // stays where that check put it.
    for (QLineEdit *box : {txtBloodPressure[0], txtBloodPressure[1], txtTemperature,
                           txtRespiratoryrate, txtPulserate, txtO2Sat})
        if (!box->text().isEmpty() && !boxAccepted(box, CheckOn::Save))
            return false;
    return true;
}

// --- save, print, exit --------------------------------------------------------------------------

void VitalSignsTab::cmdSaveVitalSign_Click()
{
    // Only temperature and systolic pressure are tested for presence; the boxes left empty are
    // skipped by readingAccepted.
    if (txtTemperature->text().isEmpty() || txtBloodPressure[0]->text().isEmpty()) {
        widgets::msgBox(QStringLiteral("Can't save incomplete Vital Signs."),
                        widgets::vbInformation, notification);
        return;
    }
    // The readings come first, so the nurse is asked to validate only for a reading that can be
    // stored.
    if (!readingAccepted() || !validateUser())
        return;
    try {
        saveReading();
    } catch (const std::exception &error) {
        // Rolled back: the typed values stay for another try.
        core::ShowError(error);
        return;
    }
    // Reached only after the commit.
    clearEntry();
    // Cleared separately, as clearEntry leaves this box alone.
    txtO2Sat->clear();
    // Brings the new reading into the grid. A failure here is handled by reload's own guard, apart
    // from the save, which is already complete.
    reload();
}

// Get_VitalSigns can throw on a failed read or a missing component. After such a failure the grid
// is empty and printing stays disabled.
void VitalSignsTab::reload()
{
    core::guarded(this, [&] { Get_VitalSigns(); });
}

// Writes one reading and lets any exception out to cmdSaveVitalSign_Click, which then keeps the
// typed values. It checks nothing itself, so readingAccepted and validateUser must have passed
// before.
void VitalSignsTab::saveReading()
{
    // An unchosen profile gives -1, and text and number are both sent empty. "Every 2 hours" at
    // index 2 is sent with the number "3".
    const int chosen = protocols().indexOf(cmbProfile->currentText());
    const QString protocolText = chosen >= 0 ? protocols().at(chosen) : QString();
    const QString protocolNumber = chosen >= 0 ? QString::number(chosen + 1) : QString();
    // Refreshed before the transaction opens, so the reading is stamped with the server's present
    // time and not with one stored earlier.
    core::RefreshServerDate();
    core::AppState &state = core::app();
    // Both parts go into one value, such as "120/80"; trimming keeps blanks out of it.
    const QString pressure = txtBloodPressure[0]->text().trimmed() + QLatin1Char('/')
        + txtBloodPressure[1]->text().trimmed();
    data::Connection &c = core::db();
    data::Transaction transaction(c);
    // The values are positional. Pulse rate comes before respiratory rate, the reverse of the
    // order on screen, and swapping them would store each rate as the other.
    c.call(QStringLiteral("STATION..Nurse_UpdateVitalSigns"),
           {m_workspace.header().idNum, stampText(state.ServerDateTime), pressure,
            txtTemperature->text(), txtPulserate->text(), txtRespiratoryrate->text(),
            state.ValidatedUserID, txtO2Sat->text(), protocolText, protocolNumber,
            QStringLiteral("DONE")});
    transaction.commit();
}

void VitalSignsTab::cmdPrintVitalSigns_Click()
{
    const workspace::AdmissionHeader &header = m_workspace.header();
    try {
        // The report's values are positional as well, with the admission number passed both first
        // and fourth.
        core::OpenReport(QStringLiteral("Vital Signs.rpt"),
                         {header.idNum, header.patientName, header.dateAdmitted, header.idNum,
                          header.hospNum, header.room, header.sex, header.age});
        core::ShowReport(false, QStringLiteral("Vital Signs"), false, false);
    } catch (const std::exception &error) {
        // A database error carries its own description; for other exceptions the cast gives null
        // and the text of what() is shown.
        const auto *dbError = dynamic_cast<const data::DbError *>(&error);
        const QString description
            = dbError ? dbError->description() : QString::fromUtf8(error.what());
        core::failureBox(error,
                         description + QStringLiteral("\n\nPlease contact your IT Department."),
                         widgets::vbInformation, notification);
    }
}

void VitalSignsTab::cmdVitalExit_Click(int index)
{
    // Any button other than Exit reloads, which also empties the boxes that clearEntry covers, so
    // a reading typed but not saved is lost.
    if (VitalSignsButton(index) == VitalSignsButton::Exit)
        m_workspace.cmdExit_Click();
    else
        reload();
}

} // namespace nursing
