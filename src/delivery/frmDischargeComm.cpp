/*
 * Runs the modal window in which a nurse picks a patient due for discharge and either discharges
 * the patient or just saves the diagnosis, result and disposition, depending on a setting. Loading
 * builds the controls, wires them and calls reset, which reads the list and forgets the previous
 * patient. A double-click on a row fills m_idNum and the other patient members, and an empty
 * m_idNum means nobody is chosen. The action button then checks the input, turns the choices into
 * ids and writes everything in one transaction. After a successful save the window is reset and
 * the stored state becomes the new baseline for entries.
 */
#include "delivery/frmDischargeComm.h"

#include "components/column_limits.h"
#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/guarded.h"
#include "core/user_validation.h"
#include "delivery/delivery_common.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/column_fit.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/dialog_keys.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/length_limit.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/text_fit.h"
#include "platform/widgets/window_parts.h"
#include "shell/frmSearch.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>

namespace delivery {

using components::PatientFinderLib::clsPatientSearch;
using widgets::place;

namespace {

constexpr int windowWidth = 10680;
constexpr int windowHeight = 7680;

// Used both for the dates in the list and for the text handed to DischargePatient, so a change
// made for display also changes what the component receives.
const QString stampMask = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
const QString notification = QStringLiteral("Notification");

// The columns of sp_Nurse_Get_Patient_ForDischarge as the grid shows them; hidden ones keep the
// admission, room and doctor the save needs.
const widgets::GridColumns listColumns = {
    {.heading = QStringLiteral("HospNum"), .width = 0, .field = QStringLiteral("HospNum")},
    {.heading = QStringLiteral("IDNum"), .width = 0, .field = QStringLiteral("IDNum")},
    {.heading = QStringLiteral("StationID"), .width = 0, .field = QStringLiteral("StationID")},
    {.heading = QStringLiteral("Patient Name"),
     .width = 2800,
     .field = QStringLiteral("Patient Name")},
    {.heading = QStringLiteral("Notice Date"),
     .width = 2000,
     .field = QStringLiteral("Notice Date")},
    {.heading = QStringLiteral("Ordered Date"),
     .width = 2000,
     .field = QStringLiteral("Ordered Date")},
    {.heading = QStringLiteral("AdmDate"), .width = 0, .field = QStringLiteral("AdmDate")},
    {.heading = QStringLiteral("RoomID"), .width = 0, .field = QStringLiteral("RoomID")},
    {.heading = QStringLiteral("AttendingDr"), .width = 0, .field = QStringLiteral("AttendingDr")},
    {.heading = QStringLiteral("Cleared Date"),
     .width = 2000,
     .field = QStringLiteral("Cleared Date")},
};
// Positions in listColumns: Notice Date, Ordered Date, AdmDate and Cleared Date. They must follow
// if a column is added or moved, as must the 3 for the patient's name that
// LoadPatientsForDischarge gives to fitColumns.
const int dateColumns[] = {4, 5, 6, 9};

// The order is part of the stored data: chooseOptionIds saves the position plus one, so "Died" at
// position 3 is stored as "4". New captions can only go at the end.
const char *const resultCaptions[5]
    = {"Recovered", "Improved", "Unimproved", "Died", "Diagnosis Only"};
const char *const dispositionCaptions[6]
    = {"Discharged", "Transferred", "Absconded", "Autopsied", "DAMA/HAMA", "HPR"};
// These are positions in two different groups: died indexes optResults, while autopsied and hama
// index optDisposition. That the first two are both 3 is a coincidence of the caption order.
constexpr int died = 3;
constexpr int autopsied = 3;
constexpr int hama = 4;

// The result can be null, so the callers test it before use.
clsPatientSearch *patientSearch()
{
    return core::app().PatientSearch.get<clsPatientSearch>();
}

// Radio buttons of a group can only be switched off one by one with the group's exclusivity
// lifted for the moment.
void switchOff(QRadioButton *button)
{
    button->setAutoExclusive(false);
    button->setChecked(false);
    // Exclusivity has to be switched on again, or this button could later stay checked beside
    // another of its group.
    button->setAutoExclusive(true);
}

// Drops the milliseconds so that times can be compared as they are shown: 10:15:30.750 becomes
// 10:15:30.000. An invalid value stays invalid, which IsValidDischargeDate relies on.
QDateTime toSecond(const QDateTime &value)
{
    return QDateTime(value.date(),
                     QTime(value.time().hour(), value.time().minute(), value.time().second()));
}

// Gives the first field of the first row. A missing row and a null field both come back as an
// empty text, so callers cannot tell them apart.
QString firstText(const QString &sql, const QString &key)
{
    data::Recordset rs = core::db().open(sql, {key});
    return rs.eof() ? QString() : rs.field(0).toString();
}

// Returns the position of the checked button, or -1 when none is checked; callers must test for
// that before using it as an index.
int chosen(const auto &buttons)
{
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return int(i);
    return -1;
}

} // namespace

frmDischargeComm::frmDischargeComm()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NoControlBox | widgets::CenterScreen)
{
    // onKeyPress depends on the window being offered the keys that are typed into its controls.
    setKeyPreview(true);
}

// --- controls ----------------------------------------------------------------------------------

void frmDischargeComm::buildControls()
{
    resizeTwips(windowWidth, windowHeight);
    QStyle *style = QApplication::style();
    lblInfo = new QLabel(QStringLiteral("Discharge Menu"), this);
    lblInfo->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    place(lblInfo, 120, 120, 3600, 420);
    imgPatient = new QLabel(this);
    imgPatient->setPixmap(style->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(24, 24));
    place(imgPatient, 3840, 120, 420, 420);
    lblPatient = new QLabel(this);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    lblPatient->setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
    // Up to the exit picture; a longer name shows its start, the whole in the tooltip.
    place(lblPatient, 4320, 180, windowWidth - 600 - 120 - 4320, 315);
    imgLegend1 = new QLabel(this);
    imgLegend1->setPixmap(style->standardIcon(QStyle::SP_DialogCloseButton).pixmap(24, 24));
    imgLegend1->setToolTip(QStringLiteral("Exit"));
    place(imgLegend1, windowWidth - 600, 120, 420, 420);
    tabDcr = new widgets::TabControl(this);
    tabDcr->setObjectName(QStringLiteral("tabDcr"));
    place(tabDcr, 120, 660, windowWidth - 240, 6000);
    buildListTab(tabDcr->addTab(QStringLiteral("List of Patients for Discharge")));
    buildDischargeTab(tabDcr->addTab(QStringLiteral("Discharge Patient")));
    const char *exits[2] = {"Close", "Discharge"};
    // The number stays the exit's index, 0 for Close and 1 for Discharge, although Discharge is
    // built first and stands on the left: 10680 - 3120 = 7560, against 9120 for Close. The picture
    // is created before the label at the same place, so the label lies above it.
    for (int i : {1, 0}) {
        const int left = i == 1 ? windowWidth - 3120 : windowWidth - 1560;
        imgOption[std::size_t(i)] = new QLabel(this);
        place(imgOption[std::size_t(i)], left, 6840, 1440, 495);
        lblExit[std::size_t(i)]
            = addLabelButton(this, QString::fromLatin1(exits[i]), left, 6840, 1440, 495);
        lblExit[std::size_t(i)]->setObjectName(QStringLiteral("lblExit%1").arg(i));
    }
}

void frmDischargeComm::buildListTab(QWidget *page)
{
    mshFlexDcrList = new widgets::FlexGrid(page);
    mshFlexDcrList->setObjectName(QStringLiteral("mshFlexDcrList"));
    mshFlexDcrList->setSelectionByRow(true);
    mshFlexDcrList->setFixedCols(0);
    // Columns of width 0 take no room on screen, but their fields remain in the row's record,
    // where the double-click reads them by name.
    mshFlexDcrList->setColumns(listColumns);
    place(mshFlexDcrList, 120, 120, windowWidth - 600, 5280);
}

void frmDischargeComm::buildDischargeTab(QWidget *page)
{
    Frame2 = new QGroupBox(QStringLiteral("Discharge Information"), page);
    place(Frame2, 120, 120, 4800, 1800);
    auto *admitted = new QLabel(QStringLiteral("Admission Date"), Frame2);
    place(admitted, 120, 360, 1500, 255);
    txtADMDate = new QLineEdit(Frame2);
    txtADMDate->setReadOnly(true);
    place(txtADMDate, 1680, 300, 1400, 315);
    txtADMTime = new QLineEdit(Frame2);
    txtADMTime->setReadOnly(true);
    place(txtADMTime, 3180, 300, 1500, 315);
    // This one picker holds both the date and the time of the discharge, and its value is what
    // gets checked and saved.
    dtpDCR[0] = new widgets::DatePicker(Frame2);
    dtpDCR[0]->setObjectName(QStringLiteral("dtpDCR0"));
    dtpDCR[0]->setCustomFormat(QStringLiteral("MM/dd/yyy hh:mm:ss tt"));
    place(dtpDCR[0], 1680, 780, 3000, 315);
    lblDischargeDate = new QLabel(QStringLiteral("Discharge Date"), Frame2);
    place(lblDischargeDate, 120, 840, 1500, 255);
    // The discharge stores the time of the box above; this one only shows it, so it takes no
    // typing: a time typed here would be silently ignored.
    dtpDCR[1] = new widgets::DatePicker(Frame2);
    dtpDCR[1]->setObjectName(QStringLiteral("dtpDCR1"));
    dtpDCR[1]->setFormat(widgets::DatePicker::Time);
    dtpDCR[1]->setReadOnly(true);
    dtpDCR[1]->setButtonSymbols(QAbstractSpinBox::NoButtons);
    dtpDCR[1]->setEnabled(false);
    // Copied once here and then on each change of the first picker, so the two agree from the
    // start.
    dtpDCR[1]->setValue(dtpDCR[0]->value());
    connect(dtpDCR[0], &widgets::DatePicker::change, dtpDCR[1],
            [this] { dtpDCR[1]->setValue(dtpDCR[0]->value()); });
    place(dtpDCR[1], 1680, 1260, 3000, 315);
    lblDischargeTime = new QLabel(QStringLiteral("Discharge Time"), Frame2);
    lblDischargeTime->setEnabled(false);
    place(lblDischargeTime, 120, 1320, 1500, 255);
    buildChoiceFrames(page);
    fraFinaldiagnosis = new QGroupBox(QStringLiteral("Final Diagnosis"), page);
    place(fraFinaldiagnosis, 5040, 120, 5160, 2640);
    txtFinalDiagnosis = new QPlainTextEdit(fraFinaldiagnosis);
    txtFinalDiagnosis->setObjectName(QStringLiteral("txtFinalDiagnosis"));
    components::limitToColumn(txtFinalDiagnosis,
                              QStringLiteral("PATIENT_DATA..tbPatientHistory.FinalDiagnosis"));
    place(txtFinalDiagnosis, 120, 300, 4920, 2220);
    frHama = new QGroupBox(QStringLiteral("Reason for HAMA"), page);
    place(frHama, 5040, 2880, 5160, 2520);
    txtHamaReason = new QPlainTextEdit(frHama);
    txtHamaReason->setObjectName(QStringLiteral("txtHamaReason"));
    components::limitToColumn(txtHamaReason,
                              QStringLiteral("PATIENT_DATA..tbPatientHistory.HAMAReason"));
    place(txtHamaReason, 120, 300, 4920, 1620);
    cmdCloseHama = new QPushButton(QStringLiteral("Close"), frHama);
    place(cmdCloseHama, 3840, 2010, 1200, 375);
    // The reason frame stays out of sight until HAMA is chosen or its button is clicked.
    frHama->hide();
}

// Builds two alternatives for the same question on the same spot of the page: the radio buttons in
// Frame5 and Frame4, and the two combo boxes in frmNewDisposition. fillChoiceLists switches to the
// combo boxes.
void frmDischargeComm::buildChoiceFrames(QWidget *page)
{
    Frame5 = new QGroupBox(QStringLiteral("Disposition"), page);
    place(Frame5, 120, 2040, 2400, 3360);
    for (int i = 0; i < 6; ++i) {
        optDisposition[std::size_t(i)]
            = new QRadioButton(QString::fromLatin1(dispositionCaptions[i]), Frame5);
        place(optDisposition[std::size_t(i)], 120, 300 + i * 420, 1700, 315);
    }
    pctHama = new QToolButton(Frame5);
    pctHama->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    pctHama->setToolTip(QStringLiteral("Reason for HAMA"));
    // The small button stands on the HAMA row, using the same step as the radio buttons: 300 + 4 *
    // 420 = 1980.
    place(pctHama, 1860, 300 + hama * 420, 420, 375);
    pctHama->hide();
    Frame4 = new QGroupBox(QStringLiteral("Result"), page);
    place(Frame4, 2640, 2040, 2280, 3360);
    for (int i = 0; i < 5; ++i) {
        optResults[std::size_t(i)]
            = new QRadioButton(QString::fromLatin1(resultCaptions[i]), Frame4);
        place(optResults[std::size_t(i)], 120, 300 + i * 420, 2000, 315);
    }
    frmNewDisposition = new QGroupBox(page);
    place(frmNewDisposition, 120, 2040, 4800, 1500);
    auto *disposition = new QLabel(QStringLiteral("Disposition:"), frmNewDisposition);
    place(disposition, 120, 300, 1200, 255);
    cboDisposition = new QComboBox(frmNewDisposition);
    cboDisposition->setObjectName(QStringLiteral("cboDisposition"));
    // An editable box accepts text that is not in its list, which is why chooseListIds looks the
    // text up in the table before a save.
    cboDisposition->setEditable(true);
    place(cboDisposition, 1380, 240, 3240, 315);
    auto *result = new QLabel(QStringLiteral("Result:"), frmNewDisposition);
    place(result, 120, 840, 1200, 255);
    cboResult = new QComboBox(frmNewDisposition);
    cboResult->setObjectName(QStringLiteral("cboResult"));
    cboResult->setEditable(true);
    place(cboResult, 1380, 780, 3240, 315);
    frmNewDisposition->hide();
}

void frmDischargeComm::connectControls()
{
    // The choice of a patient and the save read the database: a failure there shows the common
    // error box and leaves the window as it was.
    core::connectGuarded(mshFlexDcrList, &widgets::FlexGrid::dblClick, this,
                         &frmDischargeComm::mshFlexDcrList_DblClick);
    connect(tabDcr, &widgets::TabControl::click, this, [this](int) {
        // Going back to the list drops the chosen patient. reset itself switches to tab 0, so
        // without the m_resetting test it could be called again from inside its own run.
        if (tabDcr->tab() == 0 && !m_resetting)
            reset();
    });
    // These signals follow the user's clicks, not setChecked, so code that checks a button has to
    // call the matching click method itself, as switchOnStoredIds does.
    for (int i = 0; i < 6; ++i)
        connect(optDisposition[std::size_t(i)], &QRadioButton::clicked, this,
                [this, i] { optDisposition_Click(i); });
    for (int i = 0; i < 5; ++i)
        connect(optResults[std::size_t(i)], &QRadioButton::clicked, this,
                [this, i] { optResults_Click(i); });
    connect(pctHama, &QToolButton::clicked, this, [this] { frHama->show(); });
    // Closing the frame just hides it; the text stays in the box and is still saved.
    connect(cmdCloseHama, &QPushButton::clicked, this, [this] { frHama->hide(); });
    for (int i : {0, 1})
        core::connectGuarded(lblExit[std::size_t(i)], &QLabel::linkActivated, this,
                             [this, i] { lblExit_Click(i); });
    widgets::onEscape(this, [this] { lblExit_Click(0); }); // as Close does
}

// The apostrophe key is dropped; pasted text keeps its apostrophes ("PT'S" was stored "PTS").
// Every value is bound, so a quote is harmless.
void frmDischargeComm::onKeyPress(int &keyAscii)
{
    if (keyAscii == '\'' && !widgets::insertingText())
        keyAscii = 0;
}

// --- load and reset ----------------------------------------------------------------------------

void frmDischargeComm::onLoad()
{
    setObjectName(QStringLiteral("frmDischargeComm"));
    setWindowTitle(QStringLiteral("Discharge Menu"));
    // The order matters: connectControls needs the controls to exist, and reset both fills them
    // and sets the texts for the current mode.
    buildControls();
    connectControls();
    reset();
}

// The setting is read on each call. True means the window saves information without discharging:
// applyMode adapts the texts and hides the date, and lblExit_Click skips the date check.
bool frmDischargeComm::infoOnly() const
{
    return core::app().NursingSettings.NurseResultDispositionOnly;
}

// Gives the answer that the last reset stored, not a fresh look at the settings.
bool frmDischargeComm::choiceLists() const
{
    return m_lists;
}

// Decides whether the combo boxes replace the radio buttons. No row, a null and a failed query all
// count as no, so trouble with this setting falls back to the radio buttons without an error box.
bool frmDischargeComm::IsShowNewResult()
{
    try {
        data::Recordset rs = core::db().open(
            QStringLiteral("select isnull(isAllowShowNewResult,0) as isAllowShowNewResult from "
                           "STATION..TBNURSING_SETTINGS"));
        return !rs.eof() && rs.field(0).toInt() != 0;
    } catch (const data::DbError &) {
        return false;
    }
}

// Emptying m_idNum is what blocks a save, because lblExit_Click returns at once without it. The
// diagnosis text and the choices are left alone here; the callers deal with those.
void frmDischargeComm::forgetPatient()
{
    m_idNum.clear();
    m_room.clear();
    m_doctor.clear();
    m_storedDiagnosis.clear();
    txtADMDate->clear();
    txtADMTime->clear();
    imgPatient->hide();
    lblPatient->hide();
    lblPatient->clear();
}

// Brings the window back to the bare list, both on loading and after a save. The patient is
// forgotten first, so even if reading the list fails nobody is left chosen.
void frmDischargeComm::reset()
{
    m_resetting = true;
    forgetPatient();
    tabDcr->setTab(0);
    // The second tab stays closed until a patient has been read completely and the setting allows
    // it.
    tabDcr->setTabEnabled(1, false);
    for (QRadioButton *button : optDisposition)
        switchOff(button);
    for (QRadioButton *button : optResults)
        switchOff(button);
    cboDisposition->setCurrentText(QString());
    cboResult->setCurrentText(QString());
    // A failure here is reported by guarded and the reset carries on, so the captions and the
    // choice mode are still set.
    core::guarded(this, [&] { LoadPatientsForDischarge(); });
    applyMode();
    // Asked again on each reset, so a changed setting takes effect without the window being
    // closed. It has to be known before a patient is chosen, because switchOnStoredIds fills the
    // combo boxes according to it.
    m_lists = IsShowNewResult();
    if (m_lists)
        core::guarded(this, [&] { fillChoiceLists(); });
    m_resetting = false;
}

void frmDischargeComm::applyMode()
{
    const bool info = infoOnly();
    tabDcr->setTabCaption(
        1, info ? QStringLiteral("Discharge Information") : QStringLiteral("Discharge Patient"));
    Frame2->setTitle(info ? QStringLiteral("Admission Information")
                          : QStringLiteral("Discharge Information"));
    lblExit[1]->setText(info ? QStringLiteral("Save") : QStringLiteral("Discharge"));
    // Without a discharge there is no date to give, so both pickers and their captions are hidden.
    for (QWidget *control :
         {static_cast<QWidget *>(dtpDCR[0]), static_cast<QWidget *>(dtpDCR[1]),
          static_cast<QWidget *>(lblDischargeDate), static_cast<QWidget *>(lblDischargeTime)})
        control->setVisible(!info);
    // The title's colour tells whether the reason is required. In blue-green-red order 0x000000FF
    // is red, used when chooseOptionIds refuses an empty reason, and 0x00C00000 is a dark blue.
    frHama->setStyleSheet(
        QStringLiteral("QGroupBox::title { color: %1; }")
            .arg(widgets::bgr(core::app().Parameters.AskForHAMADetails() ? 0x000000FF : 0x00C00000)
                     .name()));
}

// Both lists in the order the server gives them; a list is replaced only when its query
// answers rows.
void frmDischargeComm::fillChoiceLists()
{
    // The combo boxes take the place of the radio buttons, which stay in existence behind them and
    // are still set from stored ids.
    Frame4->hide();
    Frame5->hide();
    frmNewDisposition->show();
    const std::pair<QComboBox *, QString> lists[]
        = {{cboDisposition,
            QStringLiteral("select Disposition from PATIENT_DATA..tbAdmDisposition "
                           "where Status = 1")},
           {cboResult,
            QStringLiteral("select Result from PATIENT_DATA..tbAdmResult where Status = 1")}};
    for (const auto &[combo, sql] : lists) {
        data::Recordset rs = core::db().open(sql);
        if (rs.eof())
            continue;
        combo->clear();
        for (; !rs.eof(); rs.moveNext())
            combo->addItem(rs.field(0).toString());
        // Qt selects the first item when a combo box gets its first entry. Blanking the text
        // prevents that item from passing as the nurse's choice.
        combo->setCurrentText(QString());
    }
}

void frmDischargeComm::LoadPatientsForDischarge()
{
    widgets::FlexGrid *grid = mshFlexDcrList;
    // Drawing is held back while the rows are replaced and their dates rewritten, and switched on
    // again on both ways out.
    grid->setRedraw(false);
    grid->clear();
    grid->setRows(2);
    data::Recordset rs
        = core::db().call(QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischarge"),
                          {core::app().StationCode.trimmed()});
    // Noted before the grid is given the recordset, so the test does not depend on where binding
    // leaves it.
    const bool empty = rs.eof();
    grid->bind(rs);
    if (empty) {
        // An empty list still shows the heading and one blank row, and is disabled so that the
        // blank row cannot be picked.
        grid->setRows(2);
        grid->setEnabled(false);
        grid->setRedraw(true);
        return;
    }
    // Row 0 is the heading, so the patients start at 1.
    for (int row = 1; row < grid->rows(); ++row) {
        const data::Recordset record = grid->record(row);
        for (int col : dateColumns) {
            // The date is taken from the record and only the cell's text is replaced, so the
            // record still holds a real date for the double-click. A null date shows as an empty
            // cell.
            const QVariant value = record.field(listColumns[std::size_t(col)].field);
            grid->setTextMatrix(row, col,
                                value.isNull() ? QString()
                                               : values::format(value.toDateTime(), stampMask));
        }
    }
    grid->setEnabled(true);
    grid->setRedraw(true);
    // The dates whole; the patient's name takes the room left.
    widgets::fitColumns(grid, 3);
}

// --- choosing a patient ------------------------------------------------------------------------

void frmDischargeComm::mshFlexDcrList_DblClick()
{
    // A row without a patient behind it gives a record at its end, and the double-click then does
    // nothing.
    const data::Recordset record = mshFlexDcrList->record(mshFlexDcrList->row());
    if (record.eof())
        return;
    // The server's clock is read again first, because this time becomes both the proposed
    // discharge time and the latest one the picker accepts.
    core::RefreshServerDate();
    const QDateTime now = toSecond(core::app().ServerDateTime);
    // The previous patient goes before the new one is read, so details of the two cannot mix.
    forgetPatient();
    // A patient whose details could not all be read is not chosen, so no save goes on with half
    // of them.
    auto halfRead = qScopeGuard([this] { forgetPatient(); });
    txtFinalDiagnosis->clear();
    const QDateTime admitted = toSecond(record.field(QStringLiteral("AdmDate")).toDateTime());
    txtADMDate->setText(values::format(admitted, QStringLiteral("MM/DD/YYYY")));
    txtADMTime->setText(values::format(admitted, QStringLiteral("hh:mm:ss AM/PM")));
    // The previous patient's limits have to go first, or the picker could hold the new value to
    // the old range. The value is set next, and the new limits, admission to now, come last.
    dtpDCR[0]->clearMinimumDateTime();
    dtpDCR[0]->clearMaximumDateTime();
    dtpDCR[0]->setValue(now);
    dtpDCR[0]->setMinimumDateTime(admitted);
    dtpDCR[0]->setMaximumDateTime(now);
    // The room and the doctor are kept for DischargePatient, which needs them at the save. The
    // admission number has to be set before switchOnStoredIds, which queries by it.
    m_idNum = record.text(QStringLiteral("IDNum"));
    m_room = record.text(QStringLiteral("RoomID"));
    m_doctor = record.text(QStringLiteral("AttendingDr"));
    widgets::setElidedText(lblPatient, record.text(QStringLiteral("Patient Name")));
    imgPatient->show();
    lblPatient->show();
    // Has to run before the HAMA test below, because it is what checks that button for a patient
    // stored with that disposition. It does so in combo box mode too.
    switchOnStoredIds();
    // Left against advice: the stored reason shows, so a save writes it back as it was.
    if (optDisposition[hama]->isChecked())
        txtHamaReason->setPlainText(
            firstText(QStringLiteral("SELECT ISNULL(HAMAReason,'') FROM "
                                     "PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"),
                      m_idNum));
    // ValidateAdmission puts the component on this patient, and IsValidDischargeDate later reads
    // the admission date from it. The diagnosis is kept separately as well, so checkDiagnosis can
    // put it back; if the component is absent or refuses, the box stays empty.
    if (clsPatientSearch *search = patientSearch(); search && search->ValidateAdmission(m_idNum)) {
        search->Admission.Refresh();
        m_storedDiagnosis = search->Admission.History.FinalDiagnosis;
        txtFinalDiagnosis->setPlainText(m_storedDiagnosis);
    }
    // Without this setting the patient's name is shown but the second tab stays closed.
    if (core::app().HospitalSettings.IsAllowNurseToDischarge) {
        tabDcr->setTabEnabled(1, true);
        tabDcr->setTab(1);
    }
    // Everything has been read, so the patient is kept. An exception before this point runs the
    // guard and leaves nobody chosen.
    halfRead.dismiss();
    m_entries.keep(); // the patient's stored details are no entry of the nurse's
}

// The ids stored with the admission switch on their buttons (and show in the lists); an
// unknown id switches nothing off.
void frmDischargeComm::switchOnStoredIds()
{
    const QString resultId = firstText(QStringLiteral("SELECT ISNULL(ResultID,'') AS ResultID FROM "
                                                      "PATIENT_DATA..TBPATIENT WHERE IDNUM = ?"),
                                       m_idNum);
    const QString dispositionId
        = firstText(QStringLiteral("SELECT ISNULL(DispositionID,'') AS DispositionID FROM "
                                   "PATIENT_DATA..TBPATIENT WHERE IDNUM = ?"),
                    m_idNum);
    // An id without a row gives an empty text, so the combo box is left blank.
    if (m_lists) {
        cboDisposition->setCurrentText(
            firstText(QStringLiteral("SELECT ISNULL(Disposition,'') AS Disposition FROM "
                                     "PATIENT_DATA..tbadmdisposition WHERE dispositionid = ?"),
                      dispositionId));
        cboResult->setCurrentText(
            firstText(QStringLiteral("SELECT ISNULL(Result,'') AS Result FROM "
                                     "PATIENT_DATA..tbadmresult WHERE resultid = ?"),
                      resultId));
    }
    // The text must be exactly a number in range: "4" checks button 3, "Died". "4x" turns into 0
    // and "04" differs from "4" when written back, so neither checks a button.
    const int result = resultId.trimmed().toInt();
    if (result >= 1 && result <= 5 && resultId.trimmed() == QString::number(result)) {
        optResults[std::size_t(result - 1)]->setChecked(true);
        optResults_Click(result - 1);
    }
    // The disposition comes after the result, so its rules have the last word: a stored result of
    // 4 (Died) with a disposition of 5 (HAMA) ends with "Died" switched off.
    const int disposition = dispositionId.trimmed().toInt();
    if (disposition >= 1 && disposition <= 6
        && dispositionId.trimmed() == QString::number(disposition)) {
        optDisposition[std::size_t(disposition - 1)]->setChecked(true);
        optDisposition_Click(disposition - 1);
    }
}

// Keeps the two groups consistent. Transferred, Absconded, HAMA and HPR rule out "Died", Autopsied
// forces it, and Discharged leaves the result as it is.
void frmDischargeComm::optDisposition_Click(int index)
{
    if (index == 1 || index == 2 || index == hama || index == 5)
        switchOff(optResults[died]);
    else if (index == autopsied)
        optResults[died]->setChecked(true);
    const bool leftAgainstAdvice = index == hama;
    pctHama->setVisible(leftAgainstAdvice);
    frHama->setVisible(leftAgainstAdvice);
    // Changing to another disposition discards the typed reason, so a save then writes an empty
    // one over what was stored.
    if (!leftAgainstAdvice)
        txtHamaReason->clear();
}

// The counterpart of the Autopsied rule above: a result other than "Died" takes that disposition
// away, and chooseOptionIds then asks for a new one.
void frmDischargeComm::optResults_Click(int index)
{
    if (index != died)
        switchOff(optDisposition[autopsied]);
}

// --- the save ----------------------------------------------------------------------------------

// To the second: the admission's own second and the server time's own second both pass.
bool frmDischargeComm::IsValidDischargeDate(const QDateTime &discharge) const
{
    const clsPatientSearch *search = patientSearch();
    // Without the component the admission date is invalid and the answer is no. The upper bound is
    // the server time as last refreshed, not the clock at the moment of the check.
    const QDateTime admitted = search ? toSecond(search->Admission.AdmissionDate) : QDateTime();
    const QDateTime value = toSecond(discharge);
    return admitted.isValid() && admitted <= value && value <= toSecond(core::app().ServerDateTime);
}

QString frmDischargeComm::finalDiagnosis() const
{
    return txtFinalDiagnosis->toPlainText().trimmed();
}

bool frmDischargeComm::checkDiagnosis()
{
    QString bare = txtFinalDiagnosis->toPlainText();
    // Line breaks are removed before the test, so a diagnosis made of empty lines counts as
    // missing.
    bare.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    if (!bare.trimmed().isEmpty())
        return true;
    widgets::msgBox(QStringLiteral("Please enter FINAL DIAGNOSIS."), widgets::vbCritical,
                    notification);
    txtFinalDiagnosis->setFocus();
    // A nurse who emptied the box gets the stored diagnosis back, but the save still stops here
    // and has to be started again.
    if (!m_storedDiagnosis.isEmpty())
        txtFinalDiagnosis->setPlainText(m_storedDiagnosis);
    return false;
}

bool frmDischargeComm::chooseListIds()
{
    if (cboResult->currentText().trimmed().isEmpty()
        || cboDisposition->currentText().trimmed().isEmpty()) {
        widgets::msgBox(QStringLiteral("Please provide RESULT and DISPOSITION."),
                        widgets::vbCritical, notification);
        return false;
    }
    // Unlike the query that fills the list, this lookup does not ask for Status = 1, so a stored
    // result that has since left the list can still be saved again.
    data::Recordset result = core::db().open(
        QStringLiteral("select ResultID from PATIENT_DATA..tbAdmResult where Result = ?"),
        {cboResult->currentText()});
    if (result.eof()) {
        widgets::msgBox(QStringLiteral("Invalid selection for RESULT."), widgets::vbCritical,
                        notification);
        return false;
    }
    // Set before the disposition is checked. If that check fails the id stays behind, which does
    // no harm because chooseIds clears both at the next attempt.
    m_resultId = result.field(0).toString();
    data::Recordset disposition
        = core::db().open(QStringLiteral("select DispositionID from PATIENT_DATA..tbAdmDisposition "
                                         "where Disposition = ?"),
                          {cboDisposition->currentText()});
    if (disposition.eof()) {
        widgets::msgBox(QStringLiteral("Invalid selection for DISPOSITION."), widgets::vbCritical,
                        notification);
        return false;
    }
    m_dispositionId = disposition.field(0).toString();
    return true;
}

bool frmDischargeComm::chooseOptionIds()
{
    const int result = chosen(optResults);
    if (result < 0) {
        widgets::msgBox(QStringLiteral("Please choose discharge result for the patient."),
                        widgets::vbInformation, notification);
        return false;
    }
    const int disposition = chosen(optDisposition);
    if (disposition < 0) {
        widgets::msgBox(QStringLiteral("Please choose discharge disposition for the patient."),
                        widgets::vbInformation, notification);
        return false;
    }
    // The reason is demanded only if the parameter asks for it. The frame may have been closed, so
    // it is shown again for the nurse to fill in.
    if (disposition == hama && core::app().Parameters.AskForHAMADetails()
        && txtHamaReason->toPlainText().trimmed().isEmpty()) {
        widgets::msgBox(QStringLiteral("Please provide reason for HAMA."), widgets::vbInformation,
                        notification);
        frHama->show();
        return false;
    }
    // The ids are the positions plus one, the reverse of switchOnStoredIds: "Improved" at position
    // 1 becomes "2" and "DAMA/HAMA" at position 4 becomes "5".
    m_resultId = QString::number(result + 1);
    m_dispositionId = QString::number(disposition + 1);
    return true;
}

bool frmDischargeComm::chooseIds()
{
    // Both ids are emptied first, so a refused choice cannot leave the pair from an earlier
    // attempt in place.
    m_resultId.clear();
    m_dispositionId.clear();
    return m_lists ? chooseListIds() : chooseOptionIds();
}

void frmDischargeComm::lblExit_Click(int index)
{
    if (DischargeExit(index) == DischargeExit::Close) {
        leave();
        return;
    }
    // With no patient chosen the button does nothing and shows no message.
    if (m_idNum.isEmpty())
        return;
    // The date is checked only for a real discharge; when just information is saved the pickers
    // are hidden and their value is not used.
    if (!infoOnly() && !IsValidDischargeDate(dtpDCR[0]->value())) {
        widgets::msgBox(QStringLiteral("Invalid discharge date."), widgets::vbExclamation,
                        notification);
        return;
    }
    // The checks stop at the first failure, so the nurse sees one message at a time, the diagnosis
    // before the choices.
    if (!checkDiagnosis() || !chooseIds())
        return;
    if (infoOnly())
        saveInformation();
    else
        discharge();
}

// Opens no transaction of its own: both callers run it inside theirs, so the diagnosis is written
// together with the rest or not at all.
void frmDischargeComm::updateFinalDiagnosis()
{
    core::db().execute(QStringLiteral("Update PATIENT_DATA..tbPatientHistory Set FinalDiagnosis "
                                      "= ? Where IDNum = ?;"),
                       {finalDiagnosis(), m_idNum.trimmed()});
}

// Part of every save: a failure here fails the whole save.
void frmDischargeComm::SaveHamaReason()
{
    core::db().execute(
        QStringLiteral("Update PATIENT_DATA..tbPatientHistory Set HAMAReason = ? Where IDNum = ?;"),
        {txtHamaReason->toPlainText().trimmed(), m_idNum.trimmed()});
}

void frmDischargeComm::saveInformation()
{
    // Nothing has been written yet at this point, so a declined question or a user who is not
    // validated leaves the patient selected and the entries in place.
    if (!core::askValidatedUser(
            {QStringLiteral("Do you really want to save this information?"), widgets::vbQuestion}))
        return;
    // guarded reports a failure by returning false. An exception skips the commit, so the three
    // updates are undone together, and the window keeps its entries for another attempt.
    if (!core::guarded(this, [&] {
            data::Connection &db = core::db();
            data::Transaction transaction(db);
            updateFinalDiagnosis();
            db.execute(QStringLiteral("Update PATIENT_DATA..tbPatient Set DispositionID = ?, "
                                      "ResultID = ? Where IDNum = ?;"),
                       {m_dispositionId, m_resultId, m_idNum.trimmed()});
            SaveHamaReason();
            transaction.commit();
        }))
        return;
    widgets::msgBox(QStringLiteral("Information successfully saved."), widgets::vbInformation,
                    notification);
    reset();
    m_entries.keep(); // saved: the list read again holds nothing of the nurse's
}

// The component's discharge and the window's statements are one transaction; the messages come
// after the commit, and a discharge the component refuses leaves nothing written.
void frmDischargeComm::discharge()
{
    // The date is turned into text before the questions are asked, so what is saved is the value
    // that was just checked.
    const QString dischargeText = values::format(dtpDCR[0]->value(), stampMask);
    if (widgets::msgBox(QStringLiteral("The patient is about to be discharged. Do you want to "
                                       "proceed?"),
                        widgets::vbYesNo | widgets::vbCritical, QStringLiteral("WARNING"))
        != widgets::vbYes)
        return;
    // The validated user's id is passed on to DischargePatient.
    const auto user = core::askValidatedUser(
        {QStringLiteral("Selected patient will not be discharged! ") + QStringLiteral("\r\n")
             + QStringLiteral("Are you sure you want to discharge this patient?"),
         widgets::vbQuestion});
    if (!user)
        return;
    // Two outcomes are kept apart: guarded returns false for an error it has already shown, while
    // this flag stays false when the component refuses without an error.
    bool discharged = false;
    if (!core::guarded(this, [&] { discharged = writeDischarge(dischargeText, user->id); }))
        return;
    if (!discharged) {
        widgets::msgBox(QStringLiteral("Patient could not be discharged."), widgets::vbExclamation,
                        notification);
        reset();
        return;
    }
    // Has to come before reset, which empties m_idNum.
    shell::patientDischarged(m_idNum);
    widgets::msgBox(QStringLiteral("Patient successfully discharged."), widgets::vbInformation,
                    notification);
    reset();
    m_entries.keep(); // saved: the list read again holds nothing of the nurse's
}

// False when the component refuses the discharge: the transaction is then rolled back whole.
bool frmDischargeComm::writeDischarge(const QString &dischargeText, const QString &userId)
{
    core::AppState &state = core::app();
    data::Connection &db = core::db();
    data::Transaction transaction(db);
    clsPatientSearch *search = patientSearch();
    // The component goes first, as its refusal has to stop the window's own updates. Returning
    // here leaves the transaction uncommitted.
    if (!search
        || !search->Admission.DischargePatient(m_idNum, dischargeText, m_resultId, m_dispositionId,
                                               userId, m_room, m_doctor))
        return false;
    updateFinalDiagnosis();
    // The clock is read again so the billing date is the time of this save. The NULL condition
    // keeps a billing date that is already there.
    if (state.HospitalSettings.AutoBillingDate) {
        core::RefreshServerDate();
        db.execute(QStringLiteral("Update PATIENT_DATA..tbPatient Set BillingDate = ? Where "
                                  "IDNum = ? and BillingDate is NULL;"),
                   {state.ServerDateTime, m_idNum.trimmed()});
    }
    SaveHamaReason();
    // The commit is the last step, so a failure in one of the statements above also takes back the
    // component's discharge.
    transaction.commit();
    return true;
}

void showDischargeComm()
{
    auto &window = widgets::instance<frmDischargeComm>();
    // The same window object is used for each call. Unloading it first drops what an earlier
    // showing left, so the window opens on a freshly read list.
    window.unload();
    window.showModal();
}

} // namespace delivery
