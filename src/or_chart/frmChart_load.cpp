// The operation procedures entry's load: settings and switches, the cleared entries with the
// header and rooms, the pickers from the server clock, the saved record through the model.
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/load_settings.h"
#include "core/lookups_doctor_rvs.h"
#include "or_chart/frmChart.h"
#include "or_record/record_commands.h"
#include "or_record/record_layout.h"
#include "or_record/record_parts.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/time_picker.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace or_chart {

namespace {

using or_record::setForeColour;
using or_record::siteCode;
using or_record::switches;

// The red component sits in the lowest byte, so 0x000000FF is red; in Qt's own 0xRRGGBB order the
// same number would be blue.
constexpr quint32 black = 0x00000000;
constexpr quint32 red = 0x000000FF;

// At these two sites a stored record shows the procedure the opener passed in; LoadOperationRecord
// asks this to choose between that and a lookup by the entered code.
bool handOverSite()
{
    return siteCode() == QLatin1String("JUN") || siteCode() == QLatin1String("VOQ");
}

} // namespace

// The controls are built outside the guarded call because each load step uses them. showChart
// reads the failure flag through loadFailed() right after load() and unloads the window instead of
// showing it.
void frmChart::onLoad()
{
    buildControls();
    // One trap for the whole load: a failure is shown and the window does not open.
    m_loadFailed = !core::guarded([this] { runLoadSteps(); });
}

// The load and the save's update plan both take their context from here, so a field's conditions
// are judged against the same site and switches in both directions.
or_record::RecordContext frmChart::recordContext() const
{
    return {siteCode(), &switches(), false};
}

// The order matters: the settings come before the switches that are read from here on, the server
// date before the pickers that start from it, and the stored record after the defaults it
// replaces.
void frmChart::runLoadSteps()
{
    core::LoadSettings();
    applySiteSwitches();
    SSTab2->setTabVisible(3, false);
    if (switches().ClinicalOperationWithNoPostCharge())
        txtOPerformed->setReadOnly(false);
    core::RefreshServerDate();
    ClearOperationEntries();
    SSTab2->setTab(0);
    setPickerDefaults();
    // Set after ClearOperationEntries, which empties both boxes. With no stored row
    // LoadOperationRecord returns at once, so a new record keeps the opener's procedure.
    lblInfo[9]->setText(ProcedureName);
    txtOPerformed->setText(ProcedureID);
    LoadOperationRecord();
    applyAfterLoadSwitches();
}

void frmChart::applySiteSwitches()
{
    if (siteCode() == QLatin1String("VOQ")) {
        for (int tab : {6, 2, 3})
            SSTab1->setTabVisible(tab, false);
        // Only the captions change: where spongeCountFlag reads these buttons, the first is still
        // saved as "Y" and the second as "N".
        optSponge[0]->setText(QStringLiteral("Complete"));
        optSponge[1]->setText(QStringLiteral("Incomplete"));
    } else {
        SSTab1->setTabVisible(9, false);
    }
}

void frmChart::applyAfterLoadSwitches()
{
    const core::clsParameters &p = switches();
    if (p.DontRequirePHICCOde())
        for (int i = 0; i < 3; ++i)
            setForeColour(Label1[i], black);
    // Record number "0" means nothing is saved yet, so there is no record to reset.
    cmdReset->setVisible(core::app().SelectedRecordNum != QLatin1String("0"));
    lblOperation[8]->setVisible(p.ShowAnesthesiaDone());
    dtpAnesDone->setVisible(p.ShowAnesthesiaDone());
    // The sponge answer is given either on tab 2 or with the two buttons, never both;
    // spongeCountFlag tests the same switch to read the one that was on show.
    if (p.ShowCompleteInc()) {
        for (QWidget *w : {static_cast<QWidget *>(lblSponge), static_cast<QWidget *>(optSponge[0]),
                           static_cast<QWidget *>(optSponge[1])})
            w->hide();
        SSTab2->setTabVisible(2, true);
    } else {
        SSTab2->setTabVisible(2, false);
    }
    if (p.RequireChartCategory())
        setForeColour(lblCategory, red);
}

void frmChart::ClearOperationEntries()
{
    // The header is filled first because setPickerDefaults takes the earliest operation date from
    // txtDateAdmitted.
    or_record::LoadORPatientHeader({txtId, txtPno, txtPatient, txtSex, txtDob, txtAge, txtRoom,
                                    txtDiagnosis, txtDateAdmitted, txtDateDischarged, txtDoctor1,
                                    txtDoctor2, txtDoctor3});
    setPickerDefaults();
    for (QLineEdit *b :
         {txtSurgeon[0], txtSurgeon[1], txtSurgeon[2], txtSNurse[0], txtSNurse[1], txtCNurse[0],
          txtCNurse[1], txtAnesthesiologist, txtAnesthesia, txtAROD, txtOPerformed})
        b->clear();
    txtRemarks->clear();
    for (int i = 0; i <= 7; ++i) {
        txtEntry[i]->clear();
        lblInfo[i]->clear();
    }
    lblInfo[9]->clear();
    // The first button is the starting answer, so a new record that uses these buttons is saved as
    // "Y" unless the user changes it.
    optSponge[0]->setChecked(true);
    or_record::LoadOperatingRooms(cboORRoom);
}

void frmChart::setPickerDefaults()
{
    const QDateTime now = core::app().ServerDateTime;
    const QString serverDate = values::format(now, QStringLiteral("mm/dd/yyyy"));
    // A time cleared to the server's time lies on the server's day.
    const QString serverTime = values::format(now, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
    // The admission day is the earliest operation date; the header load refuses a patient
    // without one before this point.
    if (const auto admitted = values::toDateTime(txtDateAdmitted->text()))
        dtpOperation[0]->setMinDate(admitted->date());
    m_controls.setText(QStringLiteral("dtpOperation(0)"), serverDate);
    // These times start at one and the same moment, and timeRefusal turns down equal neighbours:
    // with Time In and Anesthesia both at 14:30:00 the save is refused until they are set apart.
    for (int i : {1, 2, 3, 4, 7, 8})
        m_controls.setText(dtpOperation[i]->objectName(), serverTime);
    // Both dates start on the server's day, which passes the check that the operation date is not
    // after Date Out.
    m_controls.setText(QStringLiteral("dtpOp"), serverDate);
    m_controls.setText(QStringLiteral("dtpOut"), serverDate);
    if (switches().ShowAnesthesiaDone())
        m_controls.setText(QStringLiteral("dtpAnesDone"), serverTime);
}

void frmChart::LoadOperationRecord()
{
    const data::Recordset rs = or_record::chartDetails();
    if (rs.eof())
        return;
    // A stored "NSVD" (5), which the list does not offer, is shown and saved back as it is.
    or_record::LoadOperationRecord(m_controls, rs, recordContext(), or_record::Chart);
    // Runs after the model has filled the controls, since the blank times are placed on the stored
    // operation date now in dtpOp.
    or_record::placeBlankTimesOn({dtpOperation[1], dtpOperation[2], dtpOperation[3],
                                  dtpOperation[4], dtpOperation[7], dtpOperation[8], dtpAnesDone},
                                 dtpOp->value().date());
    // Without the complete/incomplete tab, any answer but "Y" is "No".
    if (!switches().ShowCompleteInc()) {
        // A stored "N" or an empty column therefore checks the second button, replacing the "Y"
        // that the clear had set.
        const bool yes = or_record::columnText(rs, QStringLiteral("SC"), or_record::TextForm::Text)
            == QLatin1String("Y");
        optSponge[yes ? 0 : 1]->setChecked(true);
    }
    // Elsewhere the description is looked up from the stored code, and a blank code leaves the
    // description box as it is.
    if (!handOverSite()) {
        if (!txtPhicCode->text().trimmed().isEmpty())
            txtRVSDescription->setPlainText(core::GetRVSDescription(txtPhicCode->text()));
    } else {
        txtPhicCode->setText(ProcedureID);
        txtRVSDescription->setPlainText(ProcedureName);
    }
    // Looked up last, because the branch above may just have replaced the code in txtPhicCode.
    lblInfo[15]->setText(core::GetRVSUnit(txtPhicCode->text()));
}

} // namespace or_chart
