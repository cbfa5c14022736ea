/*
 * Builds and runs the patient workspace: a read-only patient header, the main record tabs with a
 * nested row of result tabs, and a row of command buttons. Loading makes the window's own
 * controls, lets the page builders registered in hooks() fill further tabs, applies the settings
 * and then arms a short timer that reads the patient header once control is back in the event
 * loop. Tab clicks reach the record loaders through the same hooks, where an unset hook just
 * leaves its step out, and shared reload flags spare some of them a second read. Two more timers
 * look for precautions and blink their button. When the window closes, the focus goes back to the
 * patient list.
 */
#include "workspace/frmFinal.h"

#include "components/icd_code_search.h"
#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmMessage.h"
#include "core/guarded.h"
#include "core/patient_flags.h"
#include "core/report_runner.h"
#include "core/user_rights.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/held_admission.h"
#include "platform/widgets/image_list.h"
#include "platform/widgets/link_label.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/window_parts.h"
#include "shell/frmSearch.h"
#include "workspace/workspace_hooks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

namespace workspace {

using Shape = widgets::LayoutBuilder::Shape;

namespace {

const QString notification = QStringLiteral("Notification");

// The header box: read-only text, a single blank at design time.
QLineEdit *headerBox(const char *name, QWidget *parent)
{
    // A box that has not been filled reads as one blank, not as an empty string, so a test for
    // emptiness has to trim first.
    auto *box = new QLineEdit(QStringLiteral(" "), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

// The list's three links go off and its grid takes the focus.
void returnToPatientList()
{
    auto *list
        = qobject_cast<shell::frmSearch *>(widgets::windows::find(QStringLiteral("frmSearch")));
    // A patient list that is absent or not loaded is left alone; closing the workspace does not
    // depend on it.
    if (!list || !list->isLoaded())
        return;
    for (auto *link : list->lblProcedures)
        link->setEnabled(false);
    list->mshflexList->setFocus();
}

void callHook(const std::function<void()> &hook)
{
    // Calling an empty std::function throws std::bad_function_call, so a hook that nobody
    // registered is passed over here.
    if (hook)
        hook();
}

} // namespace

// Marks the tabs' data as stale, so that the next click on such a tab reads it again. The
// neurology flag follows withNeuro and is cleared, not left as it was, when that is false:
// setTabReloadFlags(false) ends with ReloadNeuroResults false and the other flags true.
void setTabReloadFlags(bool withNeuro)
{
    auto &flags = core::app().TabReloadFlags;
    for (int i = 0; i < TabReloadFlagCount; ++i)
        flags[std::size_t(i)] = withNeuro || i != ReloadNeuroResults;
}

frmFinal::frmFinal() : widgets::Window(widgets::WindowKind::MdiChild)
{
    // loadedWorkspace() passes this same text to windows::find, so the two must be changed
    // together.
    setObjectName(QStringLiteral("frmFinal"));
}

frmFinal::~frmFinal()
{
    // The image list lives as long as the window, which deletes it here; a pointer to it must not
    // outlive the workspace.
    delete m_reportImages;
}

// Gives the workspace only while it is loaded. A window object that exists but has been unloaded
// counts as none, so callers must test for null.
frmFinal *loadedWorkspace()
{
    auto *window = qobject_cast<frmFinal *>(widgets::windows::find(QStringLiteral("frmFinal")));
    return window && window->isLoaded() ? window : nullptr;
}

// --- building ----------------------------------------------------------------------------------

void frmFinal::onLoad()
{
    // The order of the steps below matters. buildTabs() makes tabSSTab1 before the scroll area
    // takes it, runPageBuilders() needs both tab controls, and loadStep() comes last because it
    // works on the tabs, the command buttons and Timer1.
    setWindowTitle(core::workspaceBaseCaption());
    // With key preview the window's onKeyDown() and onKeyPress() see a key before the focused
    // control does.
    setKeyPreview(true);
    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(this).margins(4, 4, 4, 4);
    buildHeader();
    form.add(frame3);
    buildTabs();
    followHeaderBoxes();
    // The lambda reads m_header at the moment it is asked, so the answer follows the header when
    // another admission is opened in the same window.
    widgets::holdsAdmission(this, [this] { return std::optional<QString>(m_header.idNum); });
    // A tall record tab (the profile) scrolls inside the window on a small screen, so the
    // command buttons under it stay in sight.
    auto *tabsArea = new QScrollArea(this);
    tabsArea->setFrameShape(QFrame::NoFrame);
    // A resizable content widget grows with the area, so the tabs fill the window and scroll only
    // when it is smaller than their minimum size.
    tabsArea->setWidgetResizable(true);
    tabsArea->setWidget(tabSSTab1);
    form.fill(tabsArea);
    buildCommandButtons();
    buildTimers();
    runPageBuilders();
    loadStep();
}

void frmFinal::buildHeader()
{
    frame3 = new QFrame(this);
    frame3->setFrameShape(QFrame::StyledPanel);
    widgets::LayoutBuilder grid
        = widgets::LayoutBuilder::within(frame3, Shape::Grid).margins(6, 4, 6, 4).rowSpacing(2);
    // One header box: the member that will point to it, its object name, its label and its place.
    // The label takes column col and the box starts at col + 1, so span counts the box's columns
    // alone. The patient name has its label in column 0 and its box in columns 1 to 3, which
    // leaves column 4 for the next label.
    struct Place
    {
        QLineEdit *frmFinal::*box;
        const char *name;
        const char *label;
        int row, col, span;
    };
    static const Place places[] = {
        {&frmFinal::txtPatient, "txtPatient", "Patient Name", 0, 0, 3},
        {&frmFinal::txtId, "txtId", "Admission#", 0, 4, 1},
        {&frmFinal::txtPno, "txtPno", "Hospital#", 0, 6, 1},
        {&frmFinal::txtRoom, "txtRoom", "Room #", 0, 8, 1},
        {&frmFinal::txtSex, "txtSex", "Sex", 1, 0, 1},
        {&frmFinal::txtStatus, "txtStatus", "Status", 1, 2, 1},
        {&frmFinal::txtDob, "txtDob", "Birthdate", 1, 4, 1},
        {&frmFinal::txtAge, "txtAge", "Age", 1, 6, 1},
        {&frmFinal::txtBloodType, "txtBloodType", "B.T.", 1, 8, 1},
        {&frmFinal::txtDateAdmitted, "txtDateAdmitted", "ADM. Date", 2, 0, 1},
        {&frmFinal::txtPxAccount, "txtPxAccount", "Patient Account", 2, 2, 3},
        {&frmFinal::txtAdiet, "txtAdiet", "Diet", 2, 6, 1},
        {&frmFinal::txtDateDischarged, "txtDateDischarged", "DCR. Date", 2, 8, 1},
        {&frmFinal::txtDiagnosis, "txtDiagnosis", "Adm. Diagnosis", 3, 0, 5},
        {&frmFinal::txtDoctor1, "txtDoctor1", "Admitting Dr.:", 4, 0, 1},
        {&frmFinal::txtDoctor2, "txtDoctor2", "Attending Dr.:", 4, 2, 1},
        {&frmFinal::txtDoctor3, "txtDoctor3", "Attending Dr.:", 4, 4, 1},
    };
    for (const Place &p : places) {
        auto *label = new QLabel(QString::fromLatin1(p.label), frame3);
        QLineEdit *box = headerBox(p.name, frame3);
        // The pointer to member sets the window's own field from the table row, so a row whose
        // member and object name disagree would put the box behind the wrong field.
        this->*p.box = box;
        grid.cell(p.row, p.col, label);
        grid.cell(p.row, p.col + 1, box, 1, p.span);
        // The discharge date is not shown in the header, but its box is still made because
        // statementOfAccount() reads the date from it.
        if (p.box == &frmFinal::txtDateDischarged) {
            label->hide();
            box->hide();
        }
    }
    widgets::keepWidth(txtPatient, 3600);
    for (int i = 0; i < 2; ++i) {
        lblPhilhealth[i] = new QLabel(frame3);
        lblPhilhealth[i]->setObjectName(QStringLiteral("lblPhilhealth%1").arg(i));
        QFont bold = lblPhilhealth[i]->font();
        bold.setBold(true);
        lblPhilhealth[i]->setFont(bold);
        // Label 0 starts in column 6 and spans two columns, label 1 starts in column 8 and spans
        // one, to the right of the diagnosis box that ends in column 5.
        grid.cell(3, 6 + i * 2, lblPhilhealth[i], 1, 2 - i);
    }
    lblPhilhealth[0]->setText(QStringLiteral("PHIC TYPE "));
    lblPhilhealth[1]->setText(QStringLiteral(" "));
    pctMeter = new QFrame(frame3);
    widgets::LayoutBuilder meter
        = widgets::LayoutBuilder::within(pctMeter, Shape::Row).margins(0, 0, 0, 0);
    lblMeter = new QLabel(QStringLiteral("Loading Patient Records"), pctMeter);
    ProgressBarMeter = new widgets::ProgressBar(pctMeter);
    meter.add(lblMeter);
    meter.add(ProgressBarMeter);
    grid.cell(4, 6, pctMeter, 1, 4);
    pctMeter->hide();
}

void frmFinal::buildTabs()
{
    tabSSTab1 = new widgets::TabControl(this);
    tabSSTab1->setObjectName(QStringLiteral("tabSSTab1"));
    // The captions stand in the order of the Tab constants used as page indexes below, so a
    // caption put in between shifts the pages after it. The "&" marks the letter of the keyboard
    // shortcut.
    static const char *captions[8]
        = {"&Send Requests", "Nurses Activity Request", "&View  Results",    "Vital Si&gns",
           "&Nurses Notes",  "Pat&ient Profile",        "Clinical Su&mmary", "Schedule Operation"};
    for (const char *caption : captions)
        tabSSTab1->addTab(QString::fromLatin1(caption));
    buildSendRequestsTab(tabSSTab1->page(TabSendRequests));
    buildActivityTab(tabSSTab1->page(TabNursesActivity));

    widgets::LayoutBuilder results
        = widgets::LayoutBuilder::within(tabSSTab1->page(TabViewResults));
    tabSSTab2 = new widgets::TabControl(tabSSTab1->page(TabViewResults));
    tabSSTab2->setObjectName(QStringLiteral("tabSSTab2"));
    // The position in this table is the sub tab's number, and other methods use it bare:
    // loadStep() hides 5 to 8, onActivate() shows 7 (Pulmonary) and headerLoadStep() hides 8
    // (Neurology).
    static const char *resultCaptions[9]
        = {"&X-ray",      "Ult&rasound",   "CT-Scan",
           "L&aboratory", "Heart Station", "Rehabilitation Medicine",
           "Nuclear",     "Pulmonary",     "Neurology"};
    for (const char *caption : resultCaptions)
        tabSSTab2->addTab(QString::fromLatin1(caption));
    results.add(tabSSTab2);

    // The profile's two tab rows fit the ward's screen.
    widgets::LayoutBuilder profile
        = widgets::LayoutBuilder::within(tabSSTab1->page(TabPatientProfile)).margins(4, 4, 4, 4);
    tabPatientProfile = new widgets::TabControl(tabSSTab1->page(TabPatientProfile));
    tabPatientProfile->setObjectName(QStringLiteral("tabPatientProfile"));
    QWidget *history = tabPatientProfile->addTab(QStringLiteral("Admission"));
    // Its grid goes on with the nursing subsystem's history rows (PatientProfileTab).
    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(history, Shape::Grid);
    struct Box
    {
        QLineEdit *frmFinal::*box;
        const char *name;
        const char *label;
    };
    static const Box boxes[4] = {
        {&frmFinal::txtADMDiagnosis, "txtADMDiagnosis", "Admitting Diagnosis:"},
        {&frmFinal::txtChiefComplaints, "txtChiefComplaints", "Chief Complaints:"},
        {&frmFinal::txtImpression, "txtImpression", "Impression:"},
        {&frmFinal::txtMannerOfAdmission, "txtMannerOfAdmission", "Manner of Admission:"},
    };
    for (int i = 0; i < 4; ++i) {
        form.cell(i, 0, new QLabel(QString::fromLatin1(boxes[i].label), history));
        QLineEdit *box = headerBox(boxes[i].name, history);
        this->*boxes[i].box = box;
        form.cell(i, 1, box);
    }
    // Spare height goes to row 4, just under the four boxes in rows 0 to 3, so these are not
    // pulled apart.
    form.rowStretch(4, 1);
    profile.add(tabPatientProfile);

    connect(tabSSTab1, &widgets::TabControl::click, this, [this] { tabSSTab1_Click(); });
    connect(tabSSTab2, &widgets::TabControl::click, this, [this] { tabSSTab2_Click(); });
}

void frmFinal::buildSendRequestsTab(QWidget *page)
{
    struct ListPlace
    {
        widgets::CheckListBox *frmFinal::*list;
        const char *name;
        const char *label;
        int left;
    };
    // The four lists share the page's width, so an exam's code shows whole beside its name.
    constexpr int examListWidth = 4920;
    // The left edges step by 5040, the list width of 4920 and a gap of 120: 120, 5160, 10200,
    // 15240. A new width needs new edges here and in the button table below.
    static const ListPlace lists[4] = {
        {&frmFinal::lstListLaboratory, "lstListLaboratory", "Laboratory", 120},
        {&frmFinal::lstListXray, "lstListXray", "Xray", 5160},
        {&frmFinal::lstListUltra, "lstListUltra", "Ultrasound", 10200},
        {&frmFinal::lstListOthers, "lstListOthers", "Other Departments", 15240},
    };
    for (const ListPlace &l : lists) {
        widgets::place(new QLabel(QString::fromLatin1(l.label), page), l.left, 120, examListWidth,
                       255);
        auto *list = new widgets::CheckListBox(page);
        list->setObjectName(QString::fromLatin1(l.name));
        // Because the list sorts itself, a line that untickExam() takes out and adds again goes
        // back to its sorted place.
        list->setSorted(true);
        // A department's line carries its code a hundred blanks after its name.
        list->setCompactBlanks(l.list == &frmFinal::lstListOthers);
        widgets::place(list, l.left, 390, examListWidth, 2895);
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, widgets::bgr(0x00FFD0FF));
        list->setPalette(palette);
        this->*l.list = list;
    }
    struct ButtonPlace
    {
        QPushButton *frmFinal::*button;
        const char *name;
        const char *caption;
        int left;
    };
    // Each button stands under the list with the same left edge. The lists end at 390 + 2895 =
    // 3285 and the buttons start at 3345. The fourth list, the other departments, has no search
    // button.
    static const ButtonPlace buttons[3] = {
        {&frmFinal::cmdLabMore, "cmdLabMore", "Search Laboratory Exams", 120},
        {&frmFinal::cmdXrayMore, "cmdXrayMore", "Search Xray Exams", 5160},
        {&frmFinal::cmdUltraMore, "cmdUltraMore", "Search Ultrasound Exams", 10200},
    };
    for (const ButtonPlace &b : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(b.caption), page);
        button->setObjectName(QString::fromLatin1(b.name));
        widgets::place(button, b.left, 3345, examListWidth, 375);
        this->*b.button = button;
    }
    connect(cmdLabMore, &QPushButton::clicked, this, [this] { cmdLabMore_Click(); });
    connect(cmdUltraMore, &QPushButton::clicked, this, [this] { cmdUltraMore_Click(); });
    connect(cmdXrayMore, &QPushButton::clicked, this, [this] { cmdXrayMore_Click(); });
    widgets::place(new QLabel(QStringLiteral("Orders"), page), 120, 3840, 4155, 255);
    mshflexOrders = new widgets::FlexGrid(page);
    mshflexOrders->setObjectName(QStringLiteral("mshflexOrders"));
    widgets::place(mshflexOrders, 120, 4110, 12180, 2295);
    mshflexProfileList = new widgets::FlexGrid(page);
    mshflexProfileList->setObjectName(QStringLiteral("mshflexProfileList"));
    // The profile grid takes the same upper left corner as the orders grid and, being made later,
    // would lie on top of it. It therefore starts hidden.
    widgets::place(mshflexProfileList, 120, 4110, 4935, 2175);
    mshflexProfileList->hide();
    cmdSave = new QPushButton(QStringLiteral("S&ave"), page);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    // The orders grid ends at 120 + 12180 = 12300, so the two buttons start 60 to the right of it;
    // a wider grid would run under them.
    widgets::place(cmdSave, 12360, 4110, 1500, 495);
    cmdDelete = new QPushButton(QStringLiteral("D&elete"), page);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    widgets::place(cmdDelete, 12360, 4680, 1500, 495);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connectPickLists();
}

void frmFinal::buildActivityTab(QWidget *page)
{
    // Two columns across the whole page: the processed requests over the exams with results and
    // the assessments; the pending requests over the report list.
    widgets::LayoutBuilder grid = widgets::LayoutBuilder::within(page, Shape::Grid);
    grid.columnStretch(0, 1);
    grid.columnStretch(1, 1);
    // The headings count one ahead of the request grids: heading 1 stands over
    // mshflexProcessed[0], 2 over [1] and 3 over [2], while heading 0 belongs to the report list.
    const char *headings[4] = {"Reports", "List of Processed Requests", "List of Pending Requests",
                               "List of Exams with Results"};
    for (int i = 0; i < 4; ++i) {
        imgRequest[i] = new QLabel(QString::fromLatin1(headings[i]), page);
        QFont bold = imgRequest[i]->font();
        bold.setBold(true);
        imgRequest[i]->setFont(bold);
    }
    for (int i = 0; i < 3; ++i) {
        auto *list = new widgets::FlexGrid(page);
        list->setObjectName(QStringLiteral("mshflexProcessed%1").arg(i));
        list->setSelectionByRow(true);
        keepRequestColumnsToWidth(list);
        mshflexProcessed[std::size_t(i)] = list;
        // The index is captured by value, since the loop and its variable are gone by the time a
        // double-click arrives.
        connect(list, &widgets::FlexGrid::dblClick, this,
                [this, i] { mshflexProcessed_DblClick(i); });
    }
    fraList = new QGroupBox(QStringLiteral("List of Assessment Entered"), page);
    widgets::LayoutBuilder assessments = widgets::LayoutBuilder::within(fraList, Shape::Grid);
    mshflexList = new widgets::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    assessments.cell(0, 0, mshflexList);
    txtMessage = new QLineEdit(QStringLiteral("No Assessment Entered"), fraList);
    txtMessage->setReadOnly(true);
    txtMessage->setAlignment(Qt::AlignCenter);
    // The message shares the grid's cell, so it can be shown across the list without moving
    // anything in the frame.
    assessments.cell(0, 0, txtMessage, 1, 1, Qt::AlignVCenter); // as wide as the list
    txtMessage->hide();

    static const char *links[2]
        = {"Pending Requests Current Station", "Pending Requests All Station"};
    for (int i = 0; i < 2; ++i) {
        imgPendingRequest[i] = new QLabel(QStringLiteral("\u25A4"), page);
        imgPendingRequest[i]->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so the glyph's events go to this window's event filter.
        // The text label beside it gets no filter here.
        imgPendingRequest[i]->installEventFilter(this);
        lblPendingRequest[i] = new QLabel(QString::fromLatin1(links[i]), page);
    }
    mshflexReports = new widgets::FlexGrid(page);
    mshflexReports->setObjectName(QStringLiteral("mshflexReports"));
    mshflexReports->setSelectionByRow(true);
    connect(mshflexReports, &widgets::FlexGrid::dblClick, this,
            [this] { mshflexReports_DblClick(); });
    // Enter on a row runs its report, as a double-click does.
    widgets::onEnter(mshflexReports, [this] { mshflexReports_DblClick(); });
    static const char *views[2] = {"Refresh", "&Exit"};
    for (int i = 0; i < 2; ++i) {
        cmdView[i] = new QPushButton(QString::fromLatin1(views[i]), page);
        widgets::keepWidth(cmdView[i], 1455);
        connect(cmdView[i], &QPushButton::clicked, this, [this, i] { cmdView_Click(i); });
    }

    grid.cell(0, 0, imgRequest[1]);
    grid.cell(0, 1, imgRequest[2]);
    grid.cell(1, 0, mshflexProcessed[0]);
    // Spans rows 1 to 3, so the pending requests are as tall as the processed grid, the heading
    // and the results grid of the left column together.
    grid.cell(1, 1, mshflexProcessed[1], 3, 1);
    grid.cell(2, 0, imgRequest[3]);
    grid.cell(3, 0, mshflexProcessed[2]);
    widgets::LayoutBuilder linkRow = grid.cellColumns(4, 1);
    for (int i = 0; i < 2; ++i) {
        linkRow.add(imgPendingRequest[i]);
        linkRow.add(lblPendingRequest[i]);
        linkRow.space(24);
    }
    linkRow.stretch();
    grid.cell(5, 0, fraList, 3, 1);
    grid.cell(5, 1, imgRequest[0]);
    grid.cell(6, 1, mshflexReports);
    widgets::LayoutBuilder viewRow = grid.cellColumns(7, 1);
    for (QPushButton *view : cmdView)
        viewRow.add(view);
    viewRow.stretch();
    // The rows that hold grids share the spare height, while headings, links and buttons keep
    // their own. Row 6 serves the report list and the assessment frame, which spans rows 5 to 7.
    for (int row : {1, 3, 6})
        grid.rowStretch(row, 1);
}

void frmFinal::buildCommandButtons()
{
    // Below the record tabs, after the window's other parts.
    widgets::LayoutBuilder row = widgets::LayoutBuilder::within(this).columns();
    // Slot 0 has no button: the loop starts at 1 and leaves cmdNextPatient[0] unset, so code that
    // walks the array must start at 1 too. The index is also what cmdNextPatient_Click() receives,
    // so the order must not change alone. A doubled "&&" shows as one ampersand.
    static const char *captions[10] = {nullptr,
                                       "P&harmacy",
                                       "Central Suppl&y",
                                       "Change &Diet",
                                       "Room Transfer",
                                       "Post Charges",
                                       "Send Clearance",
                                       "CASH Assessment Entry",
                                       "Cytology && Surgical Pathology Exam. Request",
                                       "Clinical Assessment"};
    for (int i = 1; i < 10; ++i) {
        auto *button = new QPushButton(QString::fromLatin1(captions[i]), this);
        button->setObjectName(QStringLiteral("cmdNextPatient%1").arg(i));
        cmdNextPatient[std::size_t(i)] = button;
        connect(button, &QPushButton::clicked, this, [this, i] { cmdNextPatient_Click(i); });
        row.add(button);
    }
    // The diet button stays off until loadStep() knows whether the patient is an inpatient.
    cmdNextPatient[3]->setEnabled(false);
    // Of these two, loadStep() brings back only button 6, and only for an inpatient whose setup
    // allows it.
    for (int i : {6, 8}) {
        cmdNextPatient[std::size_t(i)]->setEnabled(false);
        cmdNextPatient[std::size_t(i)]->hide();
    }
    cmdPrecautions = new QPushButton(QStringLiteral("Precautions"), this);
    cmdPrecautions->setObjectName(QStringLiteral("cmdPrecautions"));
    // The blink recolours this button through its palette; the filled background lets that colour
    // show.
    cmdPrecautions->setAutoFillBackground(true);
    cmdPrecautions->hide();
    connect(cmdPrecautions, &QPushButton::clicked, this, [this] { cmdPrecautions_Click(); });
    row.add(cmdPrecautions);
    cmdExit = new QPushButton(QStringLiteral("&Back to Patient List"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    row.add(cmdExit);
}

void frmFinal::buildTimers()
{
    // One millisecond is enough to put the header read off until the running call has returned to
    // the event loop. loadStep() arms the timer inside load(), before open() has written the
    // hospital and admission numbers, and the delay lets those be in place when it fires.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1);
    core::connectGuarded(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // Made here but not started: headerLoadStep() starts the check, and precautionsCheck() starts
    // or stops the blink according to what it finds.
    tmrPrecautions = new QTimer(this);
    tmrPrecautions->setInterval(60000);
    core::connectGuarded(tmrPrecautions, &QTimer::timeout, this, [this] { precautionsCheck(); });
    tmrBlinkPrecautions = new QTimer(this);
    tmrBlinkPrecautions->setInterval(50);
    core::connectGuarded(tmrBlinkPrecautions, &QTimer::timeout, this,
                         [this] { blinkPrecautions(); });
}

void frmFinal::runPageBuilders()
{
    const WorkspaceHooks &h = hooks();
    // Starts at the vital signs because buildTabs() has already filled the first three main tabs,
    // the third with the nested result tabs. A builder gets the window itself, so it can set the
    // window's members, and a tab without a builder keeps what it has.
    for (int tab = TabVitalSigns; tab <= TabScheduleOperation; ++tab)
        if (h.mainPages[std::size_t(tab)])
            h.mainPages[std::size_t(tab)](*this, tabSSTab1->page(tab));
    for (int sub = 0; sub < 9; ++sub)
        if (h.resultPages[std::size_t(sub)])
            h.resultPages[std::size_t(sub)](*this, tabSSTab2->page(sub));
}

// --- life cycle --------------------------------------------------------------------------------

void frmFinal::loadStep()
{
    core::AppState &state = core::app();
    // Fixed here: later readers (clearance, the laboratory form) use it, not the list's option.
    m_inpatient = state.CurrentPatient.PatientType != QLatin1String("O");
    // The guard keeps a failure of Form_Initialize() from ending the load here. Without the steps
    // below, the result tabs would all stay in view and the header timer would not be armed.
    core::guarded([this] { Form_Initialize(); });
    // Hides Rehabilitation Medicine, Nuclear, Pulmonary and Neurology. onActivate() brings
    // Pulmonary back when its setting is on.
    for (int sub : {5, 6, 7, 8})
        tabSSTab2->setTabVisible(sub, false);
    const WorkspaceHooks &h = hooks();
    if (h.setScheduleDate)
        h.setScheduleDate(state.ServerDateTime);
    Timer1->start();
    if (h.setResultViewButtons)
        h.setResultViewButtons(state.HospitalSettings.IsNursePrint);
    if (h.setInpatientSaves)
        h.setInpatientSaves(m_inpatient);
    cmdNextPatient[3]->setEnabled(m_inpatient);
    const bool clearance = m_inpatient && !state.Parameters.DisableDcrOrder();
    // With clearance allowed, button 6 is enabled and shown; for an outpatient it is disabled and
    // hidden. An inpatient whose setup has DisableDcrOrder on skips the block, so the button stays
    // as the earlier steps left it.
    if (clearance || !m_inpatient) {
        cmdNextPatient[6]->setEnabled(clearance);
        cmdNextPatient[6]->setVisible(clearance);
    }
    setTabReloadFlags(false);
}

void frmFinal::open(const QString &hospNum, const QString &idNum, int tab)
{
    // The header boxes exist only after load(), so the numbers cannot be written before it. On a
    // window that is already loaded they replace those of the previous patient.
    load();
    txtPno->setText(hospNum);
    txtId->setText(idNum);
    tabSSTab1->setTab(tab);
    showWindow();
    // A window that was already loaded has no load step: its header is armed here.
    Timer1->start();
}

void frmFinal::Timer1_Timer()
{
    // A QTimer repeats until it is stopped. Stopping it first keeps a message box shown during the
    // header read, which runs its own event loop, from letting the timer start a second read
    // inside the first.
    Timer1->stop();
    headerLoadStep();
}

void frmFinal::reloadHeader()
{
    // Timer1 is null after onUnload(), and a reload asked for then is dropped. Starting a running
    // timer only restarts it, so several requests in a row end in one header read.
    if (Timer1)
        Timer1->start();
}

bool frmFinal::headerPending() const
{
    // True from the request until Timer1_Timer() stops the timer, so it is already false while the
    // header is being read.
    return Timer1 && Timer1->isActive();
}

void frmFinal::headerLoadStep()
{
    // The header comes first because precautionsCheck() below asks with the admission number in
    // txtId.
    LoadPatientHeader();
    tabSSTab2->setTab(0);
    // Neurology is hidden again on each header load, so whatever shows that sub tab for a patient
    // has to do so after this step.
    tabSSTab2->setTabVisible(8, false);
    if (core::app().NursingSettings.ShowPrecautions) {
        cmdPrecautions->show();
        // The timer's first tick comes only after a minute, so a check follows at once. Starting
        // it here also revives a timer that precautionsCheck() stopped after a failed read.
        tmrPrecautions->start();
        precautionsCheck();
    }
}

void frmFinal::onActivate()
{
    if (!core::app().Parameters.EnablePulmoResultPrint())
        return;
    // Undoes the hiding done by loadStep(). This runs again each time the window is activated, so
    // the layout hook must bear repeated calls.
    tabSSTab2->setTabVisible(7, true);
    callHook(hooks().applyPulmoLayout);
}

void frmFinal::onUnload(bool &cancel)
{
    Q_UNUSED(cancel)
    // The exam pickers unload with the workspace.
    callHook(hooks().unloadExamPickers);
    // The timers are made together and cleared together, so testing one of them is enough for
    // both.
    if (tmrPrecautions) {
        tmrPrecautions->stop();
        tmrBlinkPrecautions->stop();
    }
    // The timers go with the controls; a later F5 or room transfer finds none to arm.
    Timer1 = tmrPrecautions = tmrBlinkPrecautions = nullptr;
}

// --- main tab switch ---------------------------------------------------------------------------

bool frmFinal::allowTab(int tab)
{
    // The main tabs that need a user right, with the right's number and the refusal shown without
    // it. A tab that is not listed needs no right here.
    static const struct
    {
        int tab;
        const char *right;
        const char *refusal;
    } guards[3] = {
        {TabViewResults, "10", "Sorry, you don't have access right to View Results!"},
        {TabPatientProfile, "11", "Sorry, you don't have access right to Update Patient Profile!"},
        {TabScheduleOperation, "12", "Sorry, you don't have access right to Schedule Operation!"}};
    for (const auto &g : guards) {
        // Passes over the rows of other tabs and a row whose right the user holds. Since || stops
        // at the first true part, the right is looked up only for the tab that was clicked.
        if (g.tab != tab || core::HasUserRight(QString::fromLatin1(g.right)))
            continue;
        widgets::msgBox(QString::fromLatin1(g.refusal), widgets::vbInformation, notification);
        return false;
    }
    return true;
}

void frmFinal::tabSSTab1_Click()
{
    const int tab = tabSSTab1->tab();
    bool allowed = true;
    core::guarded([&] { allowed = allowTab(tab); });
    if (!allowed) {
        // Send Requests is not in the guard table, so going back there cannot be refused in turn.
        tabSSTab1->setTab(TabSendRequests);
        return;
    }
    const WorkspaceHooks &h = hooks();
    // The X-ray results and the clinical summary load only while their flag is set; the other
    // record tabs load on each click. The flag is cleared after the hook has returned, so a load
    // that throws leaves it set and the next click tries again.
    auto &flags = core::app().TabReloadFlags;
    core::guarded([&] {
        switch (tab) {
        case TabViewResults:
            // Right 16 is read by each result print as it shows, for its own viewer only.
            if (flags[ReloadXrayResults]) {
                callHook(h.Get_XrayResults);
                flags[ReloadXrayResults] = false;
            }
            break;
        case TabVitalSigns:
            callHook(h.Get_VitalSigns);
            break;
        case TabNursesNotes:
            callHook(h.LoadNurseNotes);
            break;
        case TabPatientProfile:
            callHook(h.LoadPatientProfile);
            break;
        case TabClinicalSummary:
            if (flags[ReloadClinicalSummary]) {
                callHook(h.LoadConfinements);
                flags[ReloadClinicalSummary] = false;
            }
            break;
        case TabScheduleOperation:
            callHook(h.LoadORRooms);
            callHook(h.ResetScheduleEntry);
            break;
        default:
            break;
        }
    });
}

void frmFinal::tabSSTab2_Click()
{
    const int sub = tabSSTab2->tab();
    // The hook gets the sub tab's position among the result captions, for example 3 for the
    // laboratory.
    if (hooks().resultSubTabClick)
        core::guarded([&] { hooks().resultSubTabClick(sub); });
}

// --- keys --------------------------------------------------------------------------------------

void frmFinal::onKeyDown(int &keyCode, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift)
    // The function keys are the window's; every other key keeps its control's own handling
    // (moving in the lists and grids, editing), which consuming it here would take away.
    if (keyCode < Qt::Key_F1 || keyCode > Qt::Key_F12)
        return;
    // The key is copied before it is set to 0, which uses it up for the focused control. This
    // happens before handleKey() chooses a case, so a function key without one, such as F8, does
    // nothing at all in this window.
    const int key = keyCode;
    keyCode = 0;
    core::guarded([&] { handleKey(key); });
}

void frmFinal::handleKey(int keyCode)
{
    switch (keyCode) {
    case Qt::Key_F5:
        reloadHeader();
        break;
    case Qt::Key_F6:
        OpenPharmacyRequest();
        break;
    case Qt::Key_F7:
        CSR();
        break;
    case Qt::Key_F10:
        // Without an ICD search object of this type, F10 does nothing.
        if (auto *icd = core::app().ICDSearch.get<components::DiagCodeLib::ICDCodeSearch>())
            icd->ValidateICDCode();
        break;
    case Qt::Key_F11:
        statementOfAccount();
        break;
    default:
        break;
    }
}

// The apostrophe key is kept out of every box; a pasted apostrophe stays, and the saves whose
// text must not hold one (the nurses' notes) turn it into the grave accent.
void frmFinal::onKeyPress(int &keyAscii)
{
    if (keyAscii == '\'' && !widgets::insertingText())
        keyAscii = 0;
}

void frmFinal::statementOfAccount()
{
    if (!core::HasUserRight(QStringLiteral("19"))) {
        widgets::msgBox(QStringLiteral("Sorry, you don't have access right to View Statement Of "
                                       "Account!"),
                        widgets::vbInformation, notification);
        return;
    }
    core::AppState &state = core::app();
    // Right 17 decides the statement's own print button; the viewers opened later (a laboratory
    // request form) keep what was allowed before.
    const core::ReportPrintRight printRight(core::HasUserRight(QStringLiteral("17")));
    using components::PatientFinderLib::clsPatientSearch;
    const auto *search = state.PatientSearch.get<clsPatientSearch>();
    // Without a patient search object a default PatientInfo takes its place, so the statement
    // prints that object's default account and address instead of reading through a null pointer.
    const auto master
        = search ? search->PatientMaster : components::PatientFinderLib::PatientInfo();
    const QString account = master.Account.AccountNumber.trimmed();
    // An account number equal to the hospital number means that the patient pays in person:
    // hospital number "1234" with account "1234" prints PERSONAL, while account "77" prints that
    // account's company. Both sides are trimmed, so a blank box and an empty account also count as
    // equal.
    const QString company = txtPno->text().trimmed() == account ? QStringLiteral("PERSONAL")
                                                                : master.Account.Company.trimmed();
    // The header's date boxes must hold exactly this form. Any other text, a blank box included,
    // parses to an invalid QDateTime, which format() below turns into an empty string. A valid
    // stamp ending in "02:30:00 PM" is printed as a date and, in a separate value, that time.
    const QString stamp = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");
    const QDateTime admitted = QDateTime::fromString(txtDateAdmitted->text().trimmed(), stamp);
    const QDateTime discharged = QDateTime::fromString(txtDateDischarged->text().trimmed(), stamp);
    auto format = [](const QDateTime &when, const char *form) {
        return when.isValid() ? when.toString(QString::fromLatin1(form)) : QString();
    };
    // The values carry no names, so each is known by its place in the list. The two empty strings
    // keep the employee and doctor names in their places and must not be dropped.
    core::OpenReport(QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.RPT"),
                     {txtId->text(), state.HospitalSettings.HospitalAddress1, txtPatient->text(),
                      master.Address.CompleteAddress().trimmed(), account, company, txtPno->text(),
                      format(admitted, "MM/dd/yyyy"), format(discharged, "MM/dd/yyyy"),
                      txtRoom->text(), state.CurrentPatient.RoomRate,
                      format(admitted, "hh:mm:ss AP"), format(discharged, "hh:mm:ss AP"), QString(),
                      QString(), state.User.EmployeeName, txtDoctor2->text()});
    // The subreports belong to the report just opened and are given the same admission number, so
    // they come after OpenReport() and before ShowReport().
    core::OpenSubreport(QStringLiteral("HospitalBill"), {txtId->text()});
    core::OpenSubreport(QStringLiteral("MedicalFee"), {txtId->text()});
    core::ShowReport(false, QStringLiteral("Statement Of Accounts"), false, false);
}

void frmFinal::MouseWheel(int mouseKeys, int rotation, int xPos, int yPos)
{
    Q_UNUSED(mouseKeys)
    Q_UNUSED(rotation)
    Q_UNUSED(xPos)
    Q_UNUSED(yPos)
}

// --- precautions -------------------------------------------------------------------------------

QColor frmFinal::blinkColour(int step)
{
    static const QColor colours[6] = {{255, 255, 192}, {255, 255, 128}, {255, 255, 0},
                                      {192, 192, 0},   {128, 128, 0},   {64, 64, 0}};
    // Steps 0 to 5 run down the table from pale yellow to dark olive and steps 6 to 11 run back
    // up: step 6 gives 11 - 6 = 5 and step 11 gives 0. The clamp below keeps a step outside 0 to
    // 11 within the table, for example 12, which gives -1 and then 0.
    const int s = step < 6 ? step : 11 - step;
    return colours[std::clamp(s, 0, 5)];
}

bool frmFinal::precautionsBlinking() const
{
    // The timer pointer is null before the window is built and after it is unloaded, and both
    // count as not blinking.
    return tmrBlinkPrecautions && tmrBlinkPrecautions->isActive();
}

void frmFinal::precautionsCheck()
{
    if (!tmrPrecautions)
        return;
    // A failing read shows GetPrecautions' own warning and counts as no precautions. A lasting
    // fault would bring that box back every minute, so both timers stop after one box; the next
    // header load starts them again.
    bool failed = false;
    // The flag tells a failed read from an admission without precautions, since both can come back
    // as an empty text.
    const QString text = core::GetPrecautions(txtId->text(), &failed);
    if (failed) {
        tmrPrecautions->stop();
        tmrBlinkPrecautions->stop();
        return;
    }
    if (!text.trimmed().isEmpty()) {
        // This repeats each minute while there are precautions. Restarting the timer leaves
        // m_blinkStep alone, so the colours go on from where they were.
        tmrBlinkPrecautions->start();
        return;
    }
    // Stopping the blink leaves the button in whichever colour came last, so its two colours are
    // set back to those of the application's palette.
    tmrBlinkPrecautions->stop();
    QPalette palette = cmdPrecautions->palette();
    palette.setColor(QPalette::Button, QApplication::palette().color(QPalette::Button));
    palette.setColor(QPalette::ButtonText, QApplication::palette().color(QPalette::ButtonText));
    cmdPrecautions->setPalette(palette);
}

void frmFinal::blinkPrecautions()
{
    if (!cmdPrecautions)
        return;
    QPalette palette = cmdPrecautions->palette();
    const QColor colour = blinkColour(m_blinkStep);
    // qGray() gives 108 for (128, 128, 0), which keeps black letters, and 54 for (64, 64, 0),
    // which gets white ones, so only the darkest step changes its text colour.
    palette.setColor(QPalette::Button, colour);
    // Black on the darkest olive of the blink could not be read: light letters there.
    palette.setColor(QPalette::ButtonText, qGray(colour.rgb()) < 96 ? Qt::white : Qt::black);
    cmdPrecautions->setPalette(palette);
    // The step runs from 0 to 11 and wraps, so a full cycle takes 12 ticks of 50 ms, or 0.6
    // seconds.
    m_blinkStep = m_blinkStep >= 11 ? 0 : m_blinkStep + 1;
}

void frmFinal::cmdPrecautions_Click()
{
    callHook(hooks().showPrecautions);
    // Checks again at once, so a change in the precautions shows on the button without waiting for
    // the next minute's tick.
    precautionsCheck();
}

// --- closing -----------------------------------------------------------------------------------

bool frmFinal::hasUnsavedOrders() const
{
    if (!mshflexOrders)
        return false;
    // Row 0 is the heading and an empty grid keeps one blank row under it. Two rows therefore
    // count as unsaved only when row 1 has a department, while three or more do in any case.
    const int rows = mshflexOrders->rows();
    return rows > 2 || (rows == 2 && !mshflexOrders->textMatrix(1, OrderDept).isEmpty());
}

void frmFinal::offerUnsavedOrders()
{
    if (!hasUnsavedOrders())
        return;
    if (core::frmMessage::ask()) {
        // The order tab comes to the front before the save, so any message of the save appears
        // over the orders it is about. If the offer is declined, the orders just stay in the grid.
        tabSSTab1->setTab(TabSendRequests);
        cmdSave_Click();
    }
}

bool frmFinal::cmdExit_Click()
{
    // Stays false when leave() fails inside the guard, so the caller learns that the window is
    // still open. The focus moves to the list only after leave() has reported the window closed.
    bool closed = false;
    core::guarded([&] {
        closed = leave();
        if (closed)
            returnToPatientList();
    });
    return closed;
}

bool frmFinal::confirmLeave()
{
    // A failing save of the offered orders keeps the workspace, as Back did.
    return core::guardedOr(false, [this] {
        // The save is offered before the closing question, so a nurse who then answers No stays in
        // the workspace with the orders already handled.
        offerUnsavedOrders();
        return widgets::msgBox(QStringLiteral("Do you want to close the current window?"),
                               widgets::vbYesNo | widgets::vbQuestion,
                               QStringLiteral("Confirmation"))
            == widgets::vbYes;
    });
}

void frmFinal::closeEvent(QCloseEvent *event)
{
    // Read before the base class handles the event, because the test below needs both states: only
    // a window that was loaded and no longer is has really closed. A refused close leaves it
    // loaded and the focus where it was, and a close made under ClosingUnasked does not move the
    // focus either.
    const bool wasLoaded = isLoaded();
    widgets::Window::closeEvent(event);
    // Closed by the nurse's close box or Ctrl+F4: back to the patient list, as Back goes.
    if (wasLoaded && !isLoaded() && !widgets::windows::ClosingUnasked::active())
        returnToPatientList();
}

void frmFinal::closeToPatientList()
{
    // The focus moves only when unload() reports that the window has gone.
    if (unload())
        returnToPatientList();
}

// --- caption and pick list ---------------------------------------------------------------------

QString frmFinal::admissionNumber() const
{
    // Without a header there is no box to read, and the answer is an empty string. A box that is
    // built but not yet filled gives its single blank instead.
    return txtId ? txtId->text() : QString();
}

void frmFinal::setCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void frmFinal::untickExam(const QString &examCode, const QString &lineText)
{
    // The pick list does not exist until the window's tabs are built, and then there is nothing to
    // untick.
    if (!lstListLaboratory)
        return;
    const QString code = examCode.trimmed();
    for (int i = 0; i < lstListLaboratory->listCount(); ++i) {
        // An exam's line holds its name in the first 55 characters and its code after them, so a
        // name padded to 55 and followed by "CBC" matches the code "CBC". A shorter line gives an
        // empty code. The comparison is exact and minds upper and lower case.
        if (lstListLaboratory->list(i).mid(55).trimmed() != code)
            continue;
        // The tick goes away with the removed item, and lineText comes in as a new one. The loop
        // ends right after, because removing and adding has shifted the indexes; only the first
        // line with this code is replaced.
        lstListLaboratory->removeItem(i);
        lstListLaboratory->addItem(lineText);
        lstListLaboratory->refresh();
        return;
    }
}

} // namespace workspace
