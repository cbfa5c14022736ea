/*
 * Lists a station's verified results for printing, with one tab for laboratory and three for
 * radiology, and prints either a whole list or its current row. The controls are built from a
 * table of tab descriptions, and the grids, row counts and flags are arrays indexed by the same
 * tab number. Loading a list sets its count and flag, from which the tabs to enable are worked
 * out; with no rows anywhere the window closes itself. Both ways of printing go through printRow,
 * which works on the grid's current row, and a successful print is recorded in the database before
 * the lists are read again.
 */
#include "results/frmAutoPrint.h"

#include "components/results.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/user_rights.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_record.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/window_parts.h"
#include "results/radiology_print.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace results {

namespace {

// Describes one tab: its captions, the object names of its controls and the codes used in database
// calls. buildTab and LoadList work from it, so the tabs need no code of their own.
struct TabSpec
{
    const char *caption;
    const char *frame;
    const char *grid, *label, *bar, *printAll, *printTagged, *close;
    int radiologyType; // 0 laboratory
    // Sent when a radiology print is recorded; printLabResult passes its own "LB".
    const char *department;
};

// The position in this table is the tab number. Laboratory has to stay first and the radiology
// order has to match radiologyMember, which finds its entry by position.
const TabSpec tabs[frmAutoPrint::TabCount] = {
    {.caption = "Laboratory",
     .frame = "Patients with Results",
     .grid = "grdResults",
     .label = "lblStatus",
     .bar = "pbarPrint",
     .printAll = "cmdAll",
     .printTagged = "cmdPrint",
     .close = "cmdClose",
     .radiologyType = 0,
     .department = "LB"},
    {.caption = "Xray",
     .frame = "List of Patients With Results",
     .grid = "mshflexRadiology_0",
     .label = "lblXray",
     .bar = "pbarXray",
     .printAll = "cmdXrayPrintAll",
     .printTagged = "cmdPrintTag",
     .close = "cmdXrayExit",
     .radiologyType = XrayType,
     .department = "XR"},
    {.caption = "CT-Scan",
     .frame = "List of Patients With Results",
     .grid = "mshflexRadiology_1",
     .label = "lblCT",
     .bar = "pbarCT",
     .printAll = "cmdPrintAllCT",
     .printTagged = "cmdPrintCT",
     .close = "cmdCTExit",
     .radiologyType = CTType,
     .department = "CT"},
    {.caption = "Ultrasound",
     .frame = "List of Patients With Results",
     .grid = "mshflexRadiology_2",
     .label = "lblUltra",
     .bar = "pbarUltra",
     .printAll = "cmdPrintAllUltra",
     .printTagged = "cmdPrintUltra",
     .close = "cmdUltraExit",
     .radiologyType = UltrasoundType,
     .department = "US"},
};

// Valid for the radiology tabs only: tab 1 is members[0], so CT-Scan, tab 2, gives members[1], and
// the laboratory tab 0 would fall before the array. The array is static, so the returned reference
// stays valid.
const RadiologyPrintMember &radiologyMember(int tab)
{
    static const RadiologyPrintMember members[] = {
        {.type = XrayType,
         .title = QStringLiteral("X-RAY SECTION"),
         .caption = QStringLiteral("Xray Result"),
         .direct = true},
        {.type = CTType,
         .title = QStringLiteral("CT-SCAN SECTION"),
         .caption = QStringLiteral("CT Result"),
         .direct = true},
        {.type = UltrasoundType,
         .title = QStringLiteral("ULTRASOUND SECTION"),
         .caption = QStringLiteral("Ultrasound Result"),
         .direct = true},
    };
    return members[tab - 1];
}

// The hourglass while a print runs.
struct BusyCursor
{
    // Qt stacks override cursors, so each one set needs its own restore. The destructor gives it
    // back on every way out of the block, an exception included.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// A null or unreadable date gives an empty text instead of an invalid one.
QString dateTimeText(const QVariant &value)
{
    const QDateTime when = value.toDateTime();
    return when.isValid() ? when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}

// Shared by the list, which rewrites this column, and the radiology print, which takes its date
// from it.
const QString verifiedField = QStringLiteral("Date Verified");

// A list shows the fields of its result under their own names, after the row-number column.
widgets::GridColumns columnsOf(const data::Recordset &rs)
{
    // The row-number column has no field, so the result's fields start at column 1. The widths are
    // 0 here because formatGrids sets them after binding.
    widgets::GridColumns columns {{QString(), 0, {}, QString()}};
    for (const QString &name : rs.fieldNames())
        columns.append({name, 0, {}, name});
    return columns;
}

} // namespace

frmAutoPrint::frmAutoPrint()
    : widgets::Window(widgets::WindowKind::Dialog, widgets::FixedBorder | widgets::CenterScreen)
{
    setObjectName(QStringLiteral("frmAutoPrint"));
}

// Loads the window before showing it, so an empty set of lists ends with the message alone and no
// window appears. The flag is reset first because the same instance may be opened again.
void frmAutoPrint::openVerified()
{
    auto &window = widgets::instance<frmAutoPrint>();
    window.m_closeAfterLoad = false;
    window.load();
    if (window.m_closeAfterLoad) {
        window.unload();
        return;
    }
    window.showModal();
}

void frmAutoPrint::onLoad()
{
    setWindowTitle(QStringLiteral("Verified Results"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    resizeTwips(15000, 7575);
    widgets::LayoutBuilder layout = widgets::LayoutBuilder::within(this);
    tabViewResults = new widgets::TabControl(this);
    tabViewResults->setObjectName(QStringLiteral("tabViewResults"));
    // The grids have to exist before RefreshResultLists fills them at the end.
    for (int tab = 0; tab < TabCount; ++tab)
        buildTab(tab);
    layout.add(tabViewResults);
    // Counts and flags are cleared on each load, so a list that fails to load is not judged by an
    // earlier opening.
    m_hasRows.fill(false);
    m_rowCount.fill(0);
    m_printingAll = false;
    RefreshResultLists();
}

// Builds one page: a frame with the grid and status label, and a row of buttons below. The
// handlers capture the tab number by value, so one set of methods serves all the tabs.
QWidget *frmAutoPrint::buildTab(int tab)
{
    const TabSpec &s = tabs[tab];
    QWidget *page = tabViewResults->addTab(QString::fromLatin1(s.caption));
    widgets::LayoutBuilder layout = widgets::LayoutBuilder::within(page);
    auto *frame = new QGroupBox(QString::fromLatin1(s.frame), page);
    widgets::LayoutBuilder frameLayout = widgets::LayoutBuilder::within(frame);
    grid[tab] = frameLayout.add(new widgets::FlexGrid(frame));
    grid[tab]->setObjectName(QString::fromLatin1(s.grid));
    // A starting number only; LoadList replaces the columns with those of the result.
    grid[tab]->setCols(11);
    lblProgress[tab] = frameLayout.add(new QLabel(frame));
    lblProgress[tab]->setObjectName(QString::fromLatin1(s.label));
    lblProgress[tab]->setFrameShape(QFrame::Box);
    lblProgress[tab]->hide();
    layout.fill(frame);

    widgets::LayoutBuilder buttons = layout.columns();
    // Controls join the row in the order of the calls, so Print All and the progress bar come
    // first, and Print Tagged and Close follow the stretch.
    auto button = [page, &buttons](const QString &caption, const char *name) {
        auto *b = new QPushButton(caption, page);
        b->setObjectName(QString::fromLatin1(name));
        buttons.add(b);
        return b;
    };
    cmdPrintAll[tab] = button(QStringLiteral("Print &All"), s.printAll);
    pbar[tab] = buttons.fill(new widgets::ProgressBar(page));
    pbar[tab]->setObjectName(QString::fromLatin1(s.bar));
    pbar[tab]->hide();
    buttons.stretch();
    cmdPrintTagged[tab] = button(QStringLiteral("&Print Tagged"), s.printTagged);
    // Stays disabled until a click in the grid marks a row, and PrintTagged disables it again
    // afterwards.
    cmdPrintTagged[tab]->setEnabled(false);
    cmdClose[tab] = button(QStringLiteral("&Close"), s.close);

    connect(cmdPrintAll[tab], &QPushButton::clicked, this, [this, tab] { PrintAll(tab); });
    connect(cmdPrintTagged[tab], &QPushButton::clicked, this, [this, tab] { PrintTagged(tab); });
    connect(cmdClose[tab], &QPushButton::clicked, this, [this] { unload(); });
    connect(grid[tab], &widgets::FlexGrid::click, this,
            [this, tab] { cmdPrintTagged[tab]->setEnabled(true); });
    return page;
}

// Sets the widths by position in every grid, stopping at the shorter of the table and the grid: a
// list with 11 columns uses only the first 11 widths. Columns beyond the table keep the width they
// have.
void frmAutoPrint::formatGrids()
{
    // The radiology lists go on with the result date, civil status, attending doctor and reader.
    static const int widths[]
        = {300, 3000, 4000, 2000, 1100, 1100, 1100, 1100, 1100, 1100, 1100, 1950, 1100, 2000, 2000};
    for (widgets::FlexGrid *g : grid)
        for (int c = 0; c < int(std::size(widths)) && c < g->cols(); ++c) {
            // A date and time is shown whole; names end in an ellipsis, whole in a tooltip.
            const bool date = g->textMatrix(0, c).contains(QLatin1String("Date"));
            // A date column gets at least the date-and-time width, whatever its place in the
            // table.
            g->setColWidth(c, date ? std::max(widths[c], widgets::dateTimeBoxWidth) : widths[c]);
        }
}

// Every list is loaded before the tabs are judged, since ShowResultTabs needs all the flags. It
// may also unload the window, so callers make this their last step.
void frmAutoPrint::RefreshResultLists()
{
    for (int tab = 0; tab < TabCount; ++tab)
        LoadList(tab);
    ShowResultTabs();
}

// Reads one tab's results again and updates its count, flag and enabled state. When the load fails
// it returns early and leaves the tab enabled or disabled as it was.
void frmAutoPrint::LoadList(int tab)
{
    widgets::FlexGrid &g = *grid[tab];
    if (!core::guarded(this, [&] {
            const QString station = core::app().StationCode;
            // Laboratory has a procedure of its own; the radiology kinds share one and are told
            // apart by the type passed with the station.
            data::Recordset rs = tabs[tab].radiologyType == 0
                ? core::db().call(QStringLiteral("STATION..sp_Nurse_Get_LabAutoPrint"), {station})
                : core::db().call(QStringLiteral("STATION..sp_Nurse_Get_RadiologyAutoPrint"),
                                  {station, tabs[tab].radiologyType});
            const widgets::GridColumns columns = columnsOf(rs);
            // The columns name the fields to show, so they are set before the rows are bound.
            g.setColumns(columns);
            g.bind(rs);
            // An empty result still shows one blank row under the heading. The count below comes
            // from the result and not the grid, so that row is never taken for a printable one.
            if (g.rows() < 2)
                g.setRows(2);
            formatGrids();
            m_rowCount[tab] = rs.recordCount();
            m_hasRows[tab] = m_rowCount[tab] > 0;
            // The date and time are written from the value itself.
            for (int c = 0; c < columns.size(); ++c)
                if (columns.at(c).field.compare(verifiedField, Qt::CaseInsensitive) == 0)
                    for (int r = 1; r <= m_rowCount[tab]; ++r)
                        g.setTextMatrix(r, c, dateTimeText(g.record(r).field(verifiedField)));
        }))
        return;
    tabViewResults->setTabEnabled(tab, m_hasRows[tab]);
}

// Enables the tabs that have rows and moves to the first of them. With flags false, true, false,
// true, tabs 1 and 3 are enabled and tab 1 is shown.
void frmAutoPrint::ShowResultTabs()
{
    for (int tab = 0; tab < TabCount; ++tab)
        tabViewResults->setTabEnabled(tab, false);
    bool any = false;
    for (bool has : m_hasRows)
        any = any || has;
    if (!any) {
        // Nothing may follow this call, as the window can be unloaded by it.
        closeWithMessage();
        return;
    }
    for (int tab = 0; tab < TabCount; ++tab)
        tabViewResults->setTabEnabled(tab, m_hasRows[tab]);
    for (int tab = 0; tab < TabCount; ++tab)
        if (m_hasRows[tab]) {
            tabViewResults->setTab(tab);
            break;
        }
}

// Handles two moments. After a reload the window is on screen and is unloaded at once; during the
// first load it is not visible yet, so the flag asks openVerified to unload it once loading has
// finished.
void frmAutoPrint::closeWithMessage()
{
    widgets::msgBox(QStringLiteral("No results are available for printing."),
                    widgets::vbInformation, QStringLiteral("Notification"));
    if (isVisible())
        unload();
    else
        m_closeAfterLoad = true;
}

// Prints the rows in order and reads the lists again only after the last one, so row numbers stay
// valid during the loop. The result of printRow is not looked at: a row that fails does not stop
// the others.
void frmAutoPrint::PrintAll(int tab)
{
    widgets::FlexGrid &g = *grid[tab];
    const int count = m_rowCount[tab];
    {
        BusyCursor busy;
        lblProgress[tab]->show();
        pbar[tab]->show();
        pbar[tab]->setMin(0);
        pbar[tab]->setMax(count);
        pbar[tab]->setValue(0);
        // Tells printLabResult not to stop at the viewer for each result; the radiology print does
        // not use it.
        m_printingAll = tab == LabTab;
        const QString lead
            = tab == LabTab ? QStringLiteral("  Printing : ") : QStringLiteral("Printing : ");
        for (int r = 1; r <= count; ++r) {
            // printRow prints the grid's current row, so the row has to be made current first.
            g.setRow(r);
            lblProgress[tab]->setText(lead + QStringLiteral(" ")
                                      + widgets::recordText(g, r, QStringLiteral("Patient Name"))
                                      + QStringLiteral("'s ")
                                      + widgets::recordText(g, r, QStringLiteral("Examination"))
                                      + QStringLiteral(" result."));
            // The bar moves before the print, so it reads 3 of 5 while the third result is
            // printing.
            pbar[tab]->setValue(pbar[tab]->value() + 1);
            printRow(tab);
        }
        m_printingAll = false;
        lblProgress[tab]->hide();
        pbar[tab]->hide();
    }
    // Outside the block on purpose: the normal cursor is back before a message box can appear.
    RefreshResultLists();
}

// Prints the one row that is current in the tab's grid. Clearing m_printingAll lets a laboratory
// result open for viewing where the site does so.
void frmAutoPrint::PrintTagged(int tab)
{
    {
        BusyCursor busy;
        m_printingAll = false;
        printRow(tab);
    }
    cmdPrintTagged[tab]->setEnabled(false);
    // Laboratory reloads all the lists and may close the window when none has rows left. A
    // radiology tab reloads only its own list, and LoadList disables the tab if that is now empty.
    if (tab == LabTab)
        RefreshResultLists();
    else
        LoadList(tab);
}

// Accepts rows 1 to the result's count: with two results, rows 1 and 2 pass, while the heading and
// anything beyond return false. An error while printing also counts as false.
bool frmAutoPrint::printRow(int tab)
{
    const int row = grid[tab]->row();
    if (row < 1 || row > m_rowCount[tab])
        return false;
    return core::guardedOr(
        this, false, [&] { return tab == LabTab ? printLabResult() : printRadiologyResult(tab); });
}

// Fills the shared result viewer from the current row, runs it, and records the request as printed
// only if the viewer says so.
bool frmAutoPrint::printLabResult()
{
    const data::Recordset row = grid[LabTab]->record(grid[LabTab]->row());
    // Reads the bound record by field name, so the order and formatting of the grid's columns do
    // not matter.
    auto text = [&row](const char *field) {
        return row.field(QString::fromLatin1(field)).toString();
    };
    auto *viewer
        = &core::app().LabResultViewer.require<components::ResultViewerLib::Labresultviewer>(
            "laboratory result viewer");
    const QString request = text("Request No.").trimmed();
    viewer->sqlconnection = &core::db();
    viewer->RequestNum = request;
    viewer->IDNumber = text("Adm. No.");
    viewer->UserID = core::app().User.EmployeeCode;
    viewer->CSNumber = text("Charge Slip");
    // The print names the row's patient: the viewer is shared with the workspace, and members
    // left alone would print another patient's identity, or none.
    viewer->PatientName = text("Patient Name");
    viewer->HospitalNumber = text("Hosp. No.").trimmed();
    viewer->RoomNumber = text("Room").trimmed();
    viewer->Age = text("Age");
    viewer->Sex = text("Sex").trimmed();
    // At site GAL a single print opens the viewer, with AutoPrint false and ViewMode 0. Print All
    // there, and both kinds of print at other sites, use AutoPrint true and ViewMode 1.
    const bool view
        = core::app().HospitalSettings.SiteCode == QLatin1String("GAL") && !m_printingAll;
    viewer->AutoPrint = !view;
    viewer->ViewMode = view ? 0 : 1;
    // User right "16" decides whether the viewer may print.
    viewer->PrintAllowed = core::HasUserRight(QStringLiteral("16"));
    viewer->Show_Results();
    // Only what was printed leaves the list.
    if (!viewer->Printed)
        return false;
    // Reached only after a real print, so a result that was just viewed and closed is not recorded
    // as printed.
    core::db().call(QStringLiteral("STATION..sp_Comm_UpdateMasterFile"),
                    {request, QStringLiteral("LB")});
    return true;
}

// Collects the row's values by column name into a print record and hands it over with the
// section's title and caption.
bool frmAutoPrint::printRadiologyResult(int tab)
{
    const widgets::FlexGrid &list = *grid[tab];
    const int row = list.row();
    auto text = [&list, row](const char *field) {
        return widgets::recordText(list, row, QString::fromLatin1(field)).trimmed();
    };
    RadiologyPrintRow print;
    print.requestNum = text("Request No.");
    print.admission = text("Adm. No.");
    print.trimRecord = true;
    auto &v = print.values;
    v.patientName = text("Patient Name");
    v.hospNum = text("Hosp. No.");
    v.attendingDoctor = text("Attending Doctor");
    v.examName = text("Examination");
    v.civilStatus = text("Civil Status");
    v.age = text("Age");
    v.sex = text("Sex");
    v.admNum = text("Adm. No.");
    v.roomID = text("Room");
    // Taken from the record's own value, so the date does not depend on how the cell displays it.
    v.transDate = dateTimeText(list.record(row).field(verifiedField));
    v.doctorName = text("Reader");
    v.resultInfo = text("Result Date");
    // Without a result record the user is told which request it was, and nothing is recorded.
    // During Print All the loop goes on with the next row.
    if (!PrintRadiologyResult(radiologyMember(tab), print)) {
        widgets::msgBox(QStringLiteral("No result record was found for request ") + print.requestNum
                            + QStringLiteral("."),
                        widgets::vbInformation, QStringLiteral("Notification"));
        return false;
    }
    // The department comes from the tab's description, so a CT-Scan print is recorded under "CT".
    core::db().call(QStringLiteral("STATION..sp_Comm_UpdateMasterFile"),
                    {print.requestNum, QString::fromLatin1(tabs[tab].department)});
    return true;
}

} // namespace results
