/*
 * Runs two station lists of laboratory results from one window class, with a Design value setting
 * caption, size, mode, legend and whether receipt can be recorded. onLoad builds the widgets and
 * ends in a refresh, which lays the grid out anew and fills it for the current station and mode.
 * The release list adds a write path: take the current row, ask for a validated user, save the
 * receipt, log it, refresh. These steps share the grid, which exists only once onLoad has run.
 */
#include "results/lab_release_lists.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "core/user_validation.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace results {

namespace {
const QString crlf = QStringLiteral("\r\n");
} // namespace

// Only stores the design. The public widget pointers stay null until onLoad has run.
LabResultListWindow::LabResultListWindow(Design design)
    // Of fixed size: a sizable window gets the window manager's resize strip along its bottom.
    : widgets::Window(widgets::WindowKind::TopLevel, widgets::FixedBorder | widgets::CenterScreen),
      m_design(std::move(design))
{ }

void LabResultListWindow::onLoad()
{
    setWindowTitle(m_design.caption);
    resizeTwips(m_design.width, m_design.height);
    widgets::LayoutBuilder layout = widgets::LayoutBuilder::within(this);
    fraList = new QGroupBox(QStringLiteral("List of Patients"), this);
    QFont bold = fraList->font();
    bold.setBold(true);
    fraList->setFont(bold);
    grdNewPx = widgets::LayoutBuilder::within(fraList).add(new widgets::FlexGrid(fraList));
    grdNewPx->setObjectName(QStringLiteral("grdNewPx"));
    layout.fill(fraList);

    fraLegend = new QFrame(this);
    widgets::LayoutBuilder strip = widgets::LayoutBuilder::within(fraLegend).columns();
    lblLegend = new QLabel(m_design.legend, fraLegend);
    lblLegend->setObjectName(QStringLiteral("lblLegend"));
    lblLegend->setAlignment(Qt::AlignCenter);
    // A label paints no background of its own by default; without this the legend colour set in
    // the palette below would not show.
    lblLegend->setAutoFillBackground(true);
    QPalette palette = lblLegend->palette();
    palette.setColor(QPalette::Window, m_design.legendColour);
    lblLegend->setPalette(palette);
    strip.add(lblLegend);
    strip.stretch();
    auto button = [this, &strip](const QString &caption, const QString &name) {
        auto *b = new QPushButton(caption, fraLegend);
        b->setObjectName(name);
        strip.add(b);
        return b;
    };
    cmdPrintList = button(QStringLiteral("&Print List"), QStringLiteral("cmdPrintList"));
    cmdAcknowledge = button(QStringLiteral("&Received"), QStringLiteral("cmdAcknowledge"));
    cmdRefresh = button(QStringLiteral("Re&fresh"), QStringLiteral("cmdRefresh"));
    cmdClose = button(QStringLiteral("&Close"), QStringLiteral("cmdClose"));
    layout.add(fraLegend);
    connect(cmdPrintList, &QPushButton::clicked, this, [this] { cmdPrintList_Click(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
    setCancelButton(cmdClose); // Escape closes the list, as in a dialog
    // The call is virtual: the release list's override runs, while the received list inherits the
    // empty base method and hides the button.
    connect(cmdAcknowledge, &QPushButton::clicked, this, [this] { cmdAcknowledge_Click(); });
    cmdAcknowledge->setVisible(m_design.receiving);
    // Has to come last, since it uses the grid and, for a receiving list with no patients, unloads
    // the window.
    cmdRefresh_Click();
}

void LabResultListWindow::FormatPatientGrid()
{
    grdNewPx->clear();
    grdNewPx->setFixedCols(0);
    // Each entry gives heading, width, alignment and record field. The three columns with no
    // heading and width 0 keep ItemID, ResultDate and RequestID out of the user's sight.
    grdNewPx->setColumns(
        {{QStringLiteral("Hosp. No."), 1100, Qt::AlignLeft, QStringLiteral("HospNum")},
         {QStringLiteral("Adm. No."), 1100, Qt::AlignLeft, QStringLiteral("IDNum")},
         {QStringLiteral("Patient Name"), widgets::nameBoxWidth + 60, Qt::AlignLeft,
          QStringLiteral("PatientName")},
         {QStringLiteral("LabID"), 1000, Qt::AlignLeft, QStringLiteral("LabID")},
         {QStringLiteral("LabExam"), 2300, Qt::AlignLeft, QStringLiteral("LabExam")},
         {QStringLiteral("Room No."), 1000, Qt::AlignLeft, QStringLiteral("RoomNo")},
         {QString(), 0, Qt::AlignLeft, QStringLiteral("ItemID")},
         {QString(), 0, Qt::AlignLeft, QStringLiteral("ResultDate")},
         {QString(), 0, Qt::AlignLeft, QStringLiteral("RequestID")}});
    // Leaves a heading row and one blank row, which is what remains when the read fails or finds
    // nobody.
    grdNewPx->setRows(2);
    grdNewPx->setRedraw(true);
}

void LabResultListWindow::cmdRefresh_Click()
{
    // The layout comes first because the load leaves the grid as it is when it fails or finds no
    // rows; the former patients would otherwise stay listed.
    FormatPatientGrid();
    LoadLabResultPatients();
}

void LabResultListWindow::LoadLabResultPatients()
{
    data::Recordset rs;
    // A failed read returns here, so it is not taken for an empty list and does not close the
    // receiving window.
    if (!core::guarded(this, [&] {
            rs = core::db().call(QStringLiteral("STATION..Nurse_Get_LabResult"),
                                 {core::app().StationCode, m_design.mode});
        }))
        return;
    if (rs.eof()) {
        // An empty receiving list closes its window after the message; the received list stays
        // open. A receipt that leaves the list empty leads here too, through the refresh that
        // follows it.
        if (m_design.receiving) {
            widgets::msgBox(QStringLiteral("There are no new patients as of this moment. ") + crlf
                                + crlf + QStringLiteral("This window will be closed."),
                            widgets::vbInformation, QStringLiteral("Notification"));
            unload();
        } else {
            widgets::msgBox(QStringLiteral("There are no new patients as of this moment."),
                            widgets::vbInformation, QStringLiteral("Notification"));
        }
        return;
    }
    grdNewPx->bind(rs);
    rs.close();
}

void LabResultListWindow::cmdPrintList_Click()
{
    core::guarded(this, [&] {
        core::OpenReport(QStringLiteral("LabResultPatientListforRelease.RPT"),
                         {core::app().StationCode.trimmed(), m_design.mode});
        core::ShowReport(false, QStringLiteral("List of Patient for Laboratory Result Release."),
                         false, false);
    });
}

frmForLabRelease::frmForLabRelease()
    : LabResultListWindow({QStringLiteral("Laboratory Result Release"), 11475, 5880,
                           QStringLiteral("1"), QStringLiteral("RESULT NOT YET RECEIVED"),
                           QColor(255, 192, 192), true})
{
    setObjectName(QStringLiteral("frmForLabRelease"));
}

void frmForLabRelease::cmdAcknowledge_Click()
{
    const int row = grdNewPx->row();
    // The record is fetched once, before the user prompt, so the values saved, logged and shown
    // all come from the row that was current at the click.
    const data::Recordset record = grdNewPx->record(row);
    // An absent record reads as empty text, so the IDNum test below also catches a grid with no
    // patient selected.
    auto cell = [&record](const char *field) {
        return record.eof() ? QString() : record.field(QString::fromLatin1(field)).toString();
    };
    const QString idNum = cell("IDNum");
    if (row <= 0 || idNum.trimmed().isEmpty()) {
        widgets::msgBox(QStringLiteral("Please select patient to acknowledge."),
                        widgets::vbInformation, QStringLiteral("Notification"));
        return;
    }
    // Without a validated user the method ends with nothing written. The receipt is saved under
    // the validated id, not under core::app().User.
    const auto validated = core::askValidatedUser();
    if (!validated)
        return;
    const QString user = validated->id;
    const QString station = core::app().StationCode;
    // The save has to succeed before the log entry and the message, so neither reports a receipt
    // that was not stored.
    if (!core::guarded(this, [&] {
            core::db().call(QStringLiteral("Station..SaveLabResultAcknowledgement"),
                            {idNum, cell("HospNum"), cell("LabID"), QStringLiteral("LB"),
                             cell("RequestID"), user});
        }))
        return;
    core::WriteStationLog(idNum, QStringLiteral("PX Lab Results Received."), user, station);
    widgets::msgBox(QStringLiteral("Results of patient ") + cell("PatientName")
                        + QStringLiteral(" received  by ") + station + QStringLiteral(" station ."),
                    widgets::vbInformation, QStringLiteral("Notification"));
    // Must stay the last step: the reload may find the list empty and unload this window.
    cmdRefresh_Click();
}

frmPatientLabResultReceived::frmPatientLabResultReceived()
    : LabResultListWindow({QStringLiteral("List of Patient Lab Result Received"), 11565, 5970,
                           QStringLiteral("2"), QStringLiteral("RESULT RECEIVED"),
                           QColor(192, 255, 192), false})
{
    setObjectName(QStringLiteral("frmPatientLabResultReceived"));
}

} // namespace results
