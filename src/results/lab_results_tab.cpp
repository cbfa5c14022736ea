/*
 * Fills and drives two grids over one admission's laboratory results: a list from the result
 * component and a table by day from the shared table maker. The constructor loads nothing;
 * Get_LabResults rebuilds both grids and decides whether the table may be viewed. A click on a
 * list row records its charge slip and turns on the View buttons, which hand the row to the result
 * viewer. In the table, a click on an exam row can open a graph report. dataRowCurrent is the
 * common test for a usable list row.
 */
#include "results/lab_results_tab.h"

#include "components/results.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "core/user_rights.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_record.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"
#include "results/lab_tabular.h"
#include "results/result_columns.h"
#include "workspace/frmFinal.h"

#include <QLineEdit>
#include <QPushButton>

namespace results {

namespace {

const QString TabularCaption = QStringLiteral("View Tabular Format");
const QString ListCaption = QStringLiteral("View Complete List");

} // namespace

// Compares whole names, so callers must trim first: colourRows turns "HEMATOLOGY " into
// "HEMATOLOGY" and gets (255, 128, 128), while with the space it would match nothing.
QColor labSectionColour(const QString &section)
{
    static const std::pair<const char *, QColor> colours[] = {
        {"BLOOD CHEMISTRY", QColor(255, 192, 192)}, {"HEMATOLOGY", QColor(255, 128, 128)},
        {"SEROLOGY", QColor(255, 128, 0)},          {"HISTOPATHOLOGY", QColor(255, 255, 128)},
        {"MICBIOLOGY", QColor(128, 255, 128)},      {"BLOOD BANK", QColor(128, 255, 255)},
        {"VIROLOGY", QColor(128, 128, 255)},        {"CLINICAL MICROSCOPY", QColor(255, 128, 255)},
    };
    for (const auto &[name, colour] : colours)
        if (section == QLatin1String(name))
            return colour;
    return {};
}

LabResultsTab::LabResultsTab(workspace::frmFinal &workspace, QWidget *page)
    : QWidget(page), m_workspace(workspace)
{
    setObjectName(QStringLiteral("LabResultsTab"));
    widgets::LayoutBuilder(page, 0).add(this);
    widgets::LayoutBuilder layout = widgets::LayoutBuilder::within(this);
    mshflexLab = new widgets::FlexGrid(this);
    mshflexLab->setObjectName(QStringLiteral("mshflexLab"));
    mshflexLabTabular = new widgets::FlexGrid(this);
    mshflexLabTabular->setObjectName(QStringLiteral("mshflexLabTabular"));
    mshflexLabTabular->hide();
    layout.fill(mshflexLab);
    layout.fill(mshflexLabTabular);

    widgets::LayoutBuilder buttons = layout.columns();
    auto button = [this, &buttons](const QString &caption, const QString &name) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        buttons.add(b);
        return b;
    };
    cmdLabView[0] = button(QStringLiteral("View Result Per Exam"), QStringLiteral("cmdLabView_0"));
    cmdLabView[1]
        = button(QStringLiteral("View Result Per ChargeSlip"), QStringLiteral("cmdLabView_1"));
    cmdTabular = button(TabularCaption, QStringLiteral("cmdTabular"));
    buttons.stretch();
    cmdExitResultL[1] = button(QStringLiteral("Refresh"), QStringLiteral("cmdExitResultL_1"));
    cmdExitResultL[0] = button(QStringLiteral("Exit"), QStringLiteral("cmdExitResultL_0"));
    // Stays off until a load has found an exam: Get_LabResults looks for text in row 2, column 0,
    // which is blank in an empty table.
    cmdTabular->setEnabled(false);
    setViewButtons(false);

    for (int i = 0; i < 2; ++i) {
        connect(cmdLabView[i], &QPushButton::clicked, this, [this, i] { cmdLabView_Click(i); });
        connect(cmdExitResultL[i], &QPushButton::clicked, this,
                [this, i] { cmdExitResultL_Click(i); });
    }
    connect(cmdTabular, &QPushButton::clicked, this, [this] { cmdTabular_Click(); });
    connect(mshflexLab, &widgets::FlexGrid::click, this, [this] { mshflexLab_Click(); });
    // Moving to another cell can only turn the buttons off; it takes a click, which also stores
    // the charge slip, or the return from the table to turn them on.
    connect(mshflexLab, &widgets::FlexGrid::enterCell, this, [this] {
        // The View buttons follow whether a data row is current.
        if (cmdLabView[0]->isEnabled() && !dataRowCurrent())
            setViewButtons(false);
    });
    connect(mshflexLabTabular, &widgets::FlexGrid::click, this,
            [this] { mshflexLabTabular_Click(); });
    layOutList();
}

void LabResultsTab::setViewButtons(bool enabled)
{
    for (QPushButton *b : cmdLabView)
        b->setEnabled(enabled);
}

// Three things rule a row out: it is the heading (row 0), fillList disabled the grid because
// nothing was found, or its RequestNum is empty, as on the blank row of a fresh layout.
bool LabResultsTab::dataRowCurrent() const
{
    const int row = mshflexLab->row();
    return row >= 1 && mshflexLab->isEnabled()
        && !widgets::recordText(*mshflexLab, row, QStringLiteral("RequestNum")).isEmpty();
}

void LabResultsTab::layOutList()
{
    mshflexLab->clear();
    mshflexLab->setRows(2);
    mshflexLab->setColumns(resultColumns({
        {"Request No.", 1000, "RequestNum"},
        {"Result Date/Time  ", 2000, "Resultdate"},
        {"Exam. Code  ", 1100, "LabExamID"},
        {"Exam. Name               ", 4000, "LabExam"},
        {"Section Name             ", 2000, "SectionName"},
        {"Reference", 1200, "Reference"},
    }));
}

void LabResultsTab::Get_LabResults()
{
    setViewButtons(false);
    layOutList();
    // Redrawing is held back while rows are bound and coloured; the catch block has to turn it on
    // again, or a failed load would leave the list frozen.
    mshflexLab->setRedraw(false);
    try {
        fillList();
        colourRows();
        mshflexLab->setRedraw(true);
        clsLaboratoryTabularFormat &table = laboratoryTabularFormat();
        // The table maker is one object for the whole process, so the admission must be set right
        // before each load.
        table.AdmissionNumber = m_workspace.header().idNum;
        table.Load_Results(*mshflexLabTabular);
        // The table has something to show once an exam stands under the first section title.
        cmdTabular->setEnabled(
            !mshflexLabTabular->textMatrix(LabTableFirstExamRow, LabTableExamColumn).isEmpty());
    } catch (const std::exception &e) {
        mshflexLab->setRedraw(true);
        core::ShowError(e);
    }
}

void LabResultsTab::fillList()
{
    auto *activity = &core::app().ResultActivity.require<components::WardActivityLib::clsResults>(
        "result list component");
    data::Recordset rs = activity->GetResults(core::db().connectionString(),
                                              m_workspace.header().idNum, QStringLiteral("4"));
    // The enabled state doubles as the sign that the list has data, read back by dataRowCurrent.
    // With no rows nothing is bound and the blank layout stays.
    mshflexLab->setEnabled(!rs.eof());
    if (!rs.eof())
        mshflexLab->bind(rs);
    rs.close();
}

void LabResultsTab::colourRows()
{
    for (int r = 1; r < mshflexLab->rows(); ++r) {
        const QColor colour = labSectionColour(
            widgets::recordText(*mshflexLab, r, QStringLiteral("SectionName")).trimmed());
        // A section without a colour of its own leaves its row in the grid's colour; in coloured
        // rows column 0 is left out.
        if (!colour.isValid())
            continue;
        for (int c = 1; c < mshflexLab->cols(); ++c)
            mshflexLab->setCellBackColor(r, c, colour);
    }
}

void LabResultsTab::mshflexLab_Click()
{
    if (!dataRowCurrent())
        return;
    SelectedLabChargeSlip
        = widgets::recordText(*mshflexLab, mshflexLab->row(), QStringLiteral("Reference"))
              .trimmed();
    setViewButtons(true);
}

void LabResultsTab::cmdExitResultL_Click(int index)
{
    if (LabResultsButton(index) == LabResultsButton::Exit)
        m_workspace.cmdExit_Click();
    else
        Get_LabResults();
}

void LabResultsTab::cmdLabView_Click(int index)
{
    // Checked again because the current row may have changed since the buttons were turned on.
    if (!dataRowCurrent()) {
        setViewButtons(false);
        return;
    }
    const int row = mshflexLab->row();
    SelectedLabChargeSlip
        = widgets::recordText(*mshflexLab, row, QStringLiteral("Reference")).trimmed();
    core::guarded(this, [&] {
        auto *viewer
            = &core::app().LabResultViewer.require<components::ResultViewerLib::Labresultviewer>(
                "laboratory result viewer");
        const workspace::AdmissionHeader &header = m_workspace.header();
        // The viewer comes from the application state and is not made here, so RequestNum is set
        // on both paths: index 0 names one request, while index 1 passes an empty string to
        // replace a former one. CSNumber carries the charge slip in either case.
        viewer->RequestNum = index == 0
            ? widgets::recordText(*mshflexLab, row, QStringLiteral("RequestNum")).trimmed()
            : QString();
        viewer->AutoPrint = index == 0;
        viewer->CSNumber = SelectedLabChargeSlip;
        viewer->ViewMode = 0;
        viewer->sqlconnection = &core::db();
        viewer->HospitalNumber = header.hospNum.trimmed();
        viewer->IDNumber = header.idNum.trimmed();
        viewer->RoomNumber = header.room.trimmed();
        viewer->PatientName = header.patientName;
        viewer->Age = header.age;
        viewer->Sex = header.sex;
        viewer->Status = QString();
        viewer->UserID = core::app().User.EmployeeCode;
        viewer->StationID = QStringLiteral("ER");
        viewer->PrintAllowed = core::HasUserRight(QStringLiteral("16"));
        viewer->Show_Results();
    });
}

void LabResultsTab::cmdTabular_Click()
{
    // isHidden tells whether the grid itself was hidden; isVisible would also be false while the
    // parent page is not showing.
    if (mshflexLabTabular->isHidden()) {
        mshflexLabTabular->show();
        mshflexLab->hide();
        cmdTabular->setText(ListCaption);
        // The View buttons act on the list's row, so they are off while the table replaces it; the
        // way back turns them on only if a data row is still current.
        setViewButtons(false);
    } else {
        mshflexLabTabular->hide();
        mshflexLab->show();
        cmdTabular->setText(TabularCaption);
        setViewButtons(dataRowCurrent());
    }
}

void LabResultsTab::mshflexLabTabular_Click()
{
    const int row = mshflexLabTabular->row();
    // Section titles have no normal value and are skipped, as is an exam recorded without one.
    if (row < 1 || mshflexLabTabular->textMatrix(row, LabTableNormalColumn).trimmed().isEmpty())
        return;
    if (widgets::msgBox(QStringLiteral("View Graph?"), widgets::vbYesNo,
                        QStringLiteral("Confirmation"))
        != widgets::vbYes)
        return;
    core::guarded(this, [&] {
        // The last column is the hidden exam code: a table of 3 days has 6 columns, so the code is
        // read from column 5.
        const QVariantList values {
            m_workspace.header().idNum.trimmed(),
            mshflexLabTabular->textMatrix(row, mshflexLabTabular->cols() - 1).trimmed()};
        // Has to be a named local: a temporary would be destroyed before the report calls below.
        const core::ReportPrintRight printRight(core::HasUserRight(QStringLiteral("16")));
        core::OpenReport(QStringLiteral("LaboratoryResult_InTabularFormat_Graph.rpt"), values);
        // The viewer is titled after what it shows (an empty title would leave the frame
        // with none).
        core::ShowReport(false, QStringLiteral("Laboratory Result Graph"), false, false);
    });
}

} // namespace results
