// The surgical procedures record's load: settings and site switches, the cleared entries with
// the patient header and the rooms, the saved record and what follows it.
#include "components/patient_search.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/load_settings.h"
#include "core/lookups_doctor_rvs.h"
#include "or_record/frmSurgicalMemo.h"
#include "or_record/record_commands.h"
#include "or_record/record_layout.h"
#include "or_record/record_parts.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/time_picker.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace or_record {

namespace {

// The colours are in Windows order with red in the lowest byte; read as Qt's RRGGBB, 0x0000FF
// would be blue.
constexpr quint32 black = 0x00000000;
constexpr quint32 red = 0x000000FF;

// Positions are in twips, 1440 to the inch, so at 96 dpi a left of 3600 is 240 pixels. The size
// stays as it is.
void placeTwips(QWidget *widget, int left, int top)
{
    const QRect r = widget->geometry();
    widget->move(widgets::twipsToPixels(left), widgets::twipsToPixels(top));
    Q_UNUSED(r)
}

void setHeightTwips(QWidget *widget, int height)
{
    widget->resize(widget->width(), widgets::twipsToPixels(height));
}

// In this pattern mm is the month, in timeForm the minute. setPickersFromServerClock joins the two
// with a blank to give a time its day.
const QString dateForm = QStringLiteral("mm/dd/yyyy");
const QString timeForm = QStringLiteral("hh:mm:ss AM/PM");

} // namespace

void frmSurgicalMemo::onLoad()
{
    // The load steps use the widgets at once, so the controls must exist before them.
    buildControls();
    // One trap for the whole load: a failure is shown and the window does not open.
    m_loadFailed = !core::guarded([this] { runLoadSteps(); });
}

// The visibility of tab 3 is part of the answer, so this is right only after
// applySiteAndTabSwitches. The load and writeRecord both use it and so follow the same rule for
// that tab.
RecordContext frmSurgicalMemo::recordContext() const
{
    return {siteCode(), &switches(), SSTab2->tabVisible(3)};
}

// The order matters: settings before switches, server time before the cleared entries, cleared
// entries before the saved record, and the layout changes of switches and site last.
void frmSurgicalMemo::runLoadSteps()
{
    core::LoadSettings();
    const core::clsParameters &p = switches();
    const QString site = siteCode();
    // This window keeps its own copy of the record number, because the process-wide one can change
    // while it is open; removeSignature and restoreStoredPerson work with the copy.
    RecordNum = core::app().SelectedRecordNum;
    txtRefnum->setText(m_handOverRefNum);
    RecordRefNum = txtRefnum->text();
    txtProcName->setText(m_handOverProcName);
    RecordProcedureName = txtProcName->text();
    txtProcID->setText(m_handOverProcID);
    RecordProcedureID = txtProcID->text();
    applyCategorySwitches();
    cmdOption[2]->setVisible(core::app().HospitalSettings.isORTechPrint);
    applySiteAndTabSwitches();
    // procedureKeyPress tests the same switch, so the box can be typed in exactly when its keys
    // are handled.
    txtOPerformed->setReadOnly(!p.ClinicalOperationWithNoPostCharge());
    // setPickersFromServerClock takes its start values from the time refreshed here.
    core::RefreshServerDate();
    ClearOperationEntries();
    SSTab2->setTab(0);
    // Must come after ClearOperationEntries, which empties this label and txtOPerformed; earlier,
    // the handed-over procedure would be lost.
    lblInfo[9]->setText(RecordProcedureName);
    txtOPerformed->setText(RecordProcedureID);
    // Runs over the cleared defaults: when no record is found it returns early, and the server
    // times and the handed-over procedure remain.
    LoadOperationRecord();
    // The first three labels are those of the RVS code, its description and its points; black
    // takes away their required look.
    if (p.DontRequirePHICCOde())
        for (int i = 0; i < 3; ++i)
            setForeColour(Label1[i], black);
    afterRecordLoad();
    for (QWidget *w :
         {static_cast<QWidget *>(lblOperation[12]), static_cast<QWidget *>(lblOperation[8]),
          static_cast<QWidget *>(dtpAnesDoneDate), static_cast<QWidget *>(dtpAnesDone)})
        w->setVisible(p.ShowAnesthesiaDone());
    if (p.RequireChartCategory())
        setForeColour(lblCategory, red);
    if (p.RequireAntibioticGiven())
        setForeColour(Frame5, red);
    // With the switch off the save button is not touched here; with it on, a discharged patient's
    // record can be opened but not saved.
    if (p.DontAllowDischargedClinicalOperation())
        cmdOption[0]->setEnabled(!core::IsDischarged(core::app().CurrentPatient.IDNum));
    // The first test stops an empty setting from matching an empty site code and renaming the
    // labels.
    if (!p.ClientRUVtext().isEmpty() && p.ClientRUVtext() == site) {
        Label1[0]->setText(QStringLiteral("RUV Code (PHIC)"));
        Label1[1]->setText(QStringLiteral("RUV Description"));
        Label1[2]->setText(QStringLiteral("RUV Points"));
    }
    if (!p.EnableORPrcAsstNurse())
        HideAssistantNurseFrame();
    lblWarningORTech->setVisible(p.ShowORTechWarning());
    // Comes after HideAssistantNurseFrame, so frames moved there can still be hidden here.
    if (site == QLatin1String("MIVEK"))
        applyMivekLayout();
    // The case number is read and written only while its switch is on: without it a typed
    // number would be dropped by the save, so the box only shows.
    txtCaseNo->setReadOnly(!p.OREnableCaseNumberEntry());
    if (p.OREnableCaseNumberEntry())
        LoadCaseNumber();
}

// Fills the list in full first, because the removals below go by position.
void frmSurgicalMemo::applyCategorySwitches()
{
    cboCategory->clear();
    cboCategory->addItems({QStringLiteral("Major"), QStringLiteral("Medium"),
                           QStringLiteral("Minor"), QStringLiteral("NSVD"),
                           QStringLiteral("Open Heart")});
    // HideOpenHeartCategory keeps "Open Heart" while it is on: the reverse of its name.
    if (!switches().HideOpenHeartCategory())
        cboCategory->removeItem(4);
    // Must follow the removal of index 4. Taking out Medium first would move Open Heart from 4 to
    // 3, and removeItem(4) would then miss it.
    if (switches().HideMediumCategory())
        cboCategory->removeItem(1);
    // Qt selects the first item of a filled list; the empty text keeps Major from standing there
    // as if it had been chosen.
    cboCategory->setEditText(QString());
}

void frmSurgicalMemo::applySiteAndTabSwitches()
{
    const core::clsParameters &p = switches();
    const QString site = siteCode();
    if (site == QLatin1String("VOQ")) {
        for (int tab : {6, 2, 3})
            SSTab1->setTabVisible(tab, false);
        optSponge[0]->setText(QStringLiteral("Complete"));
        optSponge[1]->setText(QStringLiteral("Incomplete"));
    }
    // Tab 8 is hidden at every site and under every switch.
    SSTab1->setTabVisible(8, false);
    SSTab1->setTabVisible(9, p.ShowOperationDone());
    const bool rupo = site == QLatin1String("RUPO");
    if (rupo) {
        SSTab1->setTabVisible(2, false);
        SSTab1->setTabVisible(3, false);
        for (QWidget *w :
             {static_cast<QWidget *>(fraCirculating), static_cast<QWidget *>(fraAnesthesiologists),
              static_cast<QWidget *>(fraScrub), static_cast<QWidget *>(lblAnesthesia)})
            setForeColour(w, black);
    }
    // A first setting only: ShowCompleteInc below shows tab 3 and its button at the other sites
    // too. With the switch off, the site's answer stands.
    SSTab2->setTabVisible(3, rupo);
    cmdOption[3]->setVisible(rupo);
    // The two sponge options give way to the group on tab 2; spongeCountFlag tests the same switch
    // to know which of them to read.
    if (p.ShowCompleteInc()) {
        lblSponge->hide();
        optSponge[0]->hide();
        optSponge[1]->hide();
        SSTab2->setTabVisible(2, true);
        SSTab2->setTabVisible(3, true);
        cmdOption[3]->show();
    } else {
        // Hides tab 2 alone, so tab 3 stays visible at the site that got it above.
        SSTab2->setTabVisible(2, false);
    }
    SSTab1->setTabVisible(10, p.ShowSpecimen());
}

void frmSurgicalMemo::afterRecordLoad()
{
    // "0" is the number of a record that has not been saved yet.
    const bool newRecord = core::app().SelectedRecordNum == QLatin1String("0");
    const bool showSignature = switches().ShowSignature();
    // With no signature button beside them, these name labels take the width of a label in their
    // group that has none, for example lblInfo[0] that of lblInfo[2].
    if (newRecord || !showSignature) {
        const int width2 = lblInfo[2]->width();
        lblInfo[0]->resize(width2, lblInfo[0]->height());
        lblInfo[1]->resize(width2, lblInfo[1]->height());
        lblInfo[7]->resize(lblInfo[10]->width(), lblInfo[7]->height());
        lblInfo[5]->resize(lblInfo[6]->width(), lblInfo[5]->height());
        lblInfo[3]->resize(lblInfo[4]->width(), lblInfo[3]->height());
    }
    if (!newRecord) {
        // Applies to stored records only. A new record's buttons are not touched here;
        // saveAndShowSignatures brings them up after the first save.
        for (int i : {0, 1, 3, 6, 8})
            cmdSignature[i]->setVisible(showSignature);
    } else {
        // A record that was never saved has nothing to reset.
        cmdReset->hide();
    }
}

void frmSurgicalMemo::HideAssistantNurseFrame()
{
    setHeightTwips(SSTab2, 7305);
    setHeightTwips(fraRemarks, 840);
    setHeightTwips(txtRemarks, 510);
    // placeTwips wants both values in twips, so the frame's own left edge is converted to keep it
    // where it is and only the top changes.
    placeTwips(Frame7, widgets::pixelsToTwips(Frame7->x()), 3600);
    placeTwips(Frame5, 5880, 5400);
    placeTwips(Frame9, 5880, 6260);
    placeTwips(fraAROD, widgets::pixelsToTwips(fraAROD->x()), 6135);
    fraAssistNurse->hide();
}

void frmSurgicalMemo::applyMivekLayout()
{
    setWindowTitle(QStringLiteral("Operating Room Record"));
    // Only the height is new: 10215 twips are 681 pixels at 96 dpi. The window can no longer be
    // resized.
    setFixedSize(width(), widgets::twipsToPixels(10215));
    const std::pair<int, const char *> labels[] = {
        {10, "Op.Date Start:"}, {1, "Op.Time Start:"},   {11, "Op.Date End:"},
        {2, "Op.Time End:"},    {9, "Anes.Date Start:"}, {3, "Anes.Time Start:"},
        {12, "Anes.Date End:"}, {8, "Anes.Time End:"},
    };
    // The first value of each pair is an index into lblOperation, not a position on the form, so
    // the pairs can stand in any order.
    for (const auto &[index, text] : labels)
        lblOperation[index]->setText(QString::fromLatin1(text));
    Label1[13]->setText(QStringLiteral("Anesthesia,Agent, Medications and Supply."));
    SSTab1->setTabCaption(4, QStringLiteral("Anes/Agent/Meds/Sups"));
    SSTab1->setTabVisible(2, false);
    SSTab1->setTabVisible(5, false);
    SSTab1->setTabCaption(7, QStringLiteral("Operative Technique"));
    Label1[12]->setText(QStringLiteral("Operative Technique"));
    // Frame5 and Frame9 may have been moved by HideAssistantNurseFrame; here they go altogether,
    // and Frame16 is shown.
    for (QWidget *w : {static_cast<QWidget *>(Frame9), static_cast<QWidget *>(Frame5),
                       static_cast<QWidget *>(Frame8), static_cast<QWidget *>(Frame14),
                       static_cast<QWidget *>(Frame15)})
        w->hide();
    Frame16->show();
    txtSutures->resize(widgets::twipsToPixels(10215), widgets::twipsToPixels(855));
    InitSpongeGrid();
}

// --- clearing, header, rooms ---

void frmSurgicalMemo::ClearOperationEntries()
{
    // The header comes first because setPickersFromServerClock reads the admission date from
    // txtDateAdmitted.
    LoadORPatientHeader();
    setPickersFromServerClock();
    for (QLineEdit *b : {txtSurgeon[0], txtSurgeon[1], txtSurgeon[2], txtSNurse[0], txtSNurse[1],
                         txtCNurse[0], txtCNurse[1], txtAnesthesiologist, txtAnesthesia, txtAROD})
        b->clear();
    txtRemarks->clear();
    // The memo boxes and the name labels 0 to 7 share one loop only because their ranges agree.
    // lblInfo[9], the procedure name, is outside it and is cleared below.
    for (int i = 0; i <= 7; ++i) {
        txtEntry[i]->clear();
        lblInfo[i]->clear();
    }
    txtOPerformed->clear();
    lblInfo[9]->clear();
    OptionGroup({optSponge[0], optSponge[1]}).select(0);
    LoadOperatingRooms();
}

void frmSurgicalMemo::setPickersFromServerClock()
{
    // Taken once, so that all pickers start from the same moment even if the clock passes midnight
    // meanwhile.
    const QDateTime now = core::app().ServerDateTime;
    const QString serverDate = values::format(now, dateForm);
    // A time cleared to the server's time lies on the server's day.
    const QString serverTime = values::format(now, dateForm + QLatin1Char(' ') + timeForm);
    // The admission day is the earliest operation date; an admission without a date has none
    // (the header load refuses such a patient before this point).
    const auto admitted = values::toDate(values::format(
        values::toDateTime(txtDateAdmitted->text()).value_or(QDateTime()), dateForm));
    // Set before the picker gets its date, and left out when the admission text holds no date that
    // can be read.
    if (admitted)
        dtpOperation[0]->setMinDate(*admitted);
    m_controls.setText(QStringLiteral("dtpOperation(0)"), serverDate);
    const auto setAll
        = [this](std::initializer_list<widgets::DatePicker *> pickers, const QString &text) {
              for (widgets::DatePicker *picker : pickers)
                  m_controls.setText(picker->objectName(), text);
          };
    setAll({dtpCuttingTime, dtpClosingTime, dtpOperation[3], dtpAnesTime, dtpTimeIn, dtpTimeOut},
           serverTime);
    setAll({dtpOp, dtpOut, dtpAnesDate, dtpCutDate, dtpCloseDate, dateSpecimenIn, dateSpecimenOut,
            dtpMenarche, dtpLMP},
           serverDate);
    setAll({dtpBabyOutTime, dtpPlacentaOutTime, dtpTimeOfInduction}, serverTime);
    // Depends on applySiteAndTabSwitches having decided on tab 3; the two pickers are filled only
    // when that tab is shown.
    if (SSTab2->tabVisible(3))
        setAll({dtpTimeStart, dtpTimeEnd}, serverTime);
    if (switches().ShowAnesthesiaDone()) {
        setAll({dtpAnesDone}, serverTime);
        setAll({dtpAnesDoneDate}, serverDate);
    }
}

void frmSurgicalMemo::LoadORPatientHeader()
{
    or_record::LoadORPatientHeader({txtId, txtPno, txtPatient, txtSex, txtDob, txtAge, txtRoom,
                                    txtDiagnosis, txtDateAdmitted, txtDateDischarged, txtDoctor1,
                                    txtDoctor2, txtDoctor3});
}

void frmSurgicalMemo::LoadOperatingRooms()
{
    or_record::LoadOperatingRooms(cboORRoom);
}

bool frmSurgicalMemo::WithClinicalOperationData(const QString &sectionId, const QString &itemId)
{
    // Without the qualifier the name would find this member again, and the call would repeat
    // itself without end.
    return or_record::WithClinicalOperationData(sectionId, itemId);
}

// --- the record ---

void frmSurgicalMemo::LoadOperationRecord()
{
    const data::Recordset rs = or_record::chartDetails();
    // No saved row, as for a new record: the defaults set by ClearOperationEntries stay.
    if (rs.eof())
        return;
    or_record::LoadOperationRecord(m_controls, rs, recordContext(), SurgicalMemo);
    // Needs the record's operation date in dtpOp, so it follows the load. Blank times are placed
    // on that day and not on the one left by the clearing.
    placeBlankTimesOn({dtpTimeIn, dtpAnesTime, dtpTimeStart, dtpCuttingTime, dtpClosingTime,
                       dtpAnesDone, dtpTimeEnd, dtpTimeOut, dtpSpecimenIn, dtpSpecimenOut,
                       dtpTimeOfInduction, dtpBabyOutTime, dtpPlacentaOutTime, dtpOperation[3]},
                      dtpOp->value().date());
    const QString site = siteCode();
    // At these two sites the handed-over code and name replace the stored ones. The code is set
    // before GetRVSEntry, so the unit belongs to the handed-over code.
    const bool handedOver = site == QLatin1String("VOQ") || site == QLatin1String("JUN");
    if (handedOver) {
        txtPhicCode->setText(RecordProcedureID);
        or_record::showPlainText(txtRVSDescription, RecordProcedureName);
    }
    const core::RVSEntry rvs = core::GetRVSEntry(txtPhicCode->text()); // one read for both
    // A blank code keeps the description loaded with the record, and a handed-over name is not
    // written over.
    if (!handedOver && !txtPhicCode->text().trimmed().isEmpty())
        or_record::showPlainText(txtRVSDescription, rvs.description);
    lblInfo[15]->setText(rvs.unit);
}

void frmSurgicalMemo::LoadCaseNumber()
{
    // isnull turns a missing number into empty text, and a missing row ends in an empty box too.
    const data::Recordset rs
        = core::db().open(QStringLiteral("SELECT isnull(CaseNumber, '') CaseNumber FROM "
                                         "STATION..tbDRChart WHERE OperatingNum = ?"),
                          {core::app().SelectedRecordNum});
    txtCaseNo->setText(rs.eof() ? QString() : rs.field(QStringLiteral("CaseNumber")).toString());
}

// Any row for the code means yes. The code is taken from the box at each call, so the answer
// follows what is typed there and not what is saved.
bool frmSurgicalMemo::IsCesareanProcedure()
{
    return !core::db()
                .open(QStringLiteral("SELECT * from Station..tbIsCesareanPRC where PrcID = ?"),
                      {txtOPerformed->text()})
                .eof();
}

// --- small handlers ---

void frmSurgicalMemo::SSTab2_Click(int previousTab)
{
    // Only leaving the first tab asks the database again, so moving between the other tabs costs
    // no query.
    if (previousTab != 0)
        return;
    core::guarded(this, [&] { SSTab1->setTabVisible(6, IsCesareanProcedure()); });
}

void frmSurgicalMemo::txtEntry_Change()
{
    // The second test covers a change signalled while the box has not been built yet.
    if (!switches().ShowORTechWarning() || !txtEntry[7])
        return;
    // Blanks at the ends do not count: 1999 characters and a trailing blank give no warning, 2000
    // characters do. Shortening the text clears the warning again.
    const bool reached = values::trim(txtEntry[7]->toPlainText()).size() >= 2000;
    lblWarningORTech->setText(reached ? techniqueWarning : QString());
}

void frmSurgicalMemo::onKeyPress(int &keyAscii)
{
    // A typed apostrophe is entered as a backtick, so searches in stored text must expect the
    // backtick.
    if (keyAscii == '\'')
        keyAscii = '`';
}

bool frmSurgicalMemo::eventFilter(QObject *watched, QEvent *event)
{
    // The tooltip is renewed at each mouse move because the name changes with every look-up. The
    // event still goes on to the base class.
    if (watched == lblInfo[9] && lblInfo[9] && event->type() == QEvent::MouseMove)
        lblInfo[9]->setToolTip(lblInfo[9]->text());
    return OperationRecordForm::eventFilter(watched, event);
}

void frmSurgicalMemo::onUnload(bool &cancel)
{
    // The close is never refused here. The handed-over values are dropped so that they do not
    // reach the next record opened.
    Q_UNUSED(cancel)
    clearHandOver();
}

} // namespace or_record
