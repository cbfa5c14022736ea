/*
 * Runs one radiology sub-tab from a table entry chosen by the kind, so the three kinds share one
 * set of methods. The constructor makes the widgets, Get_Results empties and refills the grid, a
 * click on the grid fills the labels and reads the interpretation, and View sends the clicked row
 * with the admission header to the print. Labels and print read the grid's current row by the
 * field names of listColumns. Loading, the interpretation query and the print run under
 * core::guarded; a false answer from it ends a click or a view before the View button changes.
 */
#include "results/radiology_results_tab.h"

#include "components/results.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "core/user_rights.h"
#include "platform/data/connection.h"
#include "platform/widgets/column_fit.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_record.h"
#include "platform/widgets/rich_text_box.h"
#include "platform/widgets/window_parts.h"
#include "results/result_columns.h"
#include "results/result_report.h"
#include "workspace/frmFinal.h"
#include "workspace/workspace_hooks.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace results {

namespace {

struct KindSpec
{
    const char *grid;
    const char *box;
    const char *frame;
    const char *buttons;
    const char *exitCaption;
    const char *reader;
    int firstCaption; // label index of "Trans. No." caption
    int step; // +1 upwards (X-ray), -1 downwards
    int firstValue;
    const char *resultType; // of GetResults
    const char *interpretation; // the statement before the request number
    RadiologyPrintMember view;
};

// Kind is the index, so the entries must stand in the order X-ray, ultrasound, CT. Two numberings
// meet here: resultType gives GetResults 2 for ultrasound and 3 for CT, while view.type gives the
// print 3 for ultrasound and 2 for CT, so neither can stand in for the other.
const KindSpec &spec(RadiologyResultsTab::Kind kind)
{
    static const KindSpec specs[3] = {
        {.grid = "mshflexXray",
         .box = "txtXrayInterp",
         .frame = "fraXray",
         .buttons = "cmdResultX",
         .exitCaption = "Exit",
         .reader = "Radiologist",
         .firstCaption = 0,
         .step = 1,
         .firstValue = 6,
         .resultType = "1",
         .interpretation = "Select Interpretation From Radiology..tbXRResult Where Requestnum = ?",
         .view = {XrayType, QStringLiteral("X-RAY SECTION"), QStringLiteral("Xray Result"), false}},
        {.grid = "mshflexUltra",
         .box = "txtUltraInterp",
         .frame = "fraUltra",
         .buttons = "cmdResultU",
         .exitCaption = "Exit",
         .reader = "Sonologist",
         .firstCaption = 23,
         .step = -1,
         .firstValue = 17,
         .resultType = "2",
         .interpretation
         = "Select U.Interpretation From Radiology..tbUlResult U  Where U.Requestnum = ?",
         .view = {UltrasoundType, QStringLiteral("ULTRASOUND SECTION"),
                  QStringLiteral("ULTRASOUND Result"), false}},
        {.grid = "mshflexCT",
         .box = "txtCTInterp",
         .frame = "fraCT",
         .buttons = "cmdCTexit",
         .exitCaption = "&Exit",
         .reader = "Radiologist",
         .firstCaption = 35,
         .step = -1,
         .firstValue = 29,
         .resultType = "3",
         .interpretation = "Select Interpretation From Radiology..tbCTResult Where Requestnum = ?",
         .view
         = {CTType, QStringLiteral("C.T. SCAN SECTION"), QStringLiteral("CTSCAN Result"), false}},
    };
    return specs[kind];
}

QString cellText(const QVariant &v)
{
    return v.isValid() ? v.toString() : QString();
}

// The eighth entry of listColumns lands in grid column 8 because column 0 is the hidden one;
// adding, removing or moving an entry there must be matched here.
constexpr int interpretationColumn = 8; // after the hidden first column

// The result list's fields, under the headings of every radiology list.
const QList<ResultColumn> listColumns {
    {"Trans. No ", 1000, "TRANS. NO"},
    {"Exam. Name               ", 3000, "EXAM. NAME"},
    {"Trans. Date        ", 2000, "TRANS. DATE"},
    {"Result Date       ", 2000, "RESULT DATE"},
    {"DR. Lastname ", 1500, "DR. LASTNAME"},
    {"DR. Firstname ", 1500, "DR. FIRSTNAME"},
    {"DR. Middlename ", 1500, "Dr. MiddleName"},
    {"Interpretation", 1500, "Interpretation"},
};

// The reader as the tab's label and the print write him: last name, the separator, first and
// middle names.
QString readerOf(const widgets::FlexGrid &grid, int row, const QString &separator)
{
    return widgets::recordText(grid, row, QStringLiteral("DR. LASTNAME")) + separator
        + widgets::recordText(grid, row, QStringLiteral("DR. FIRSTNAME")) + QLatin1Char(' ')
        + widgets::recordText(grid, row, QStringLiteral("Dr. MiddleName"));
}

} // namespace

RadiologyResultsTab::RadiologyResultsTab(workspace::frmFinal &workspace, QWidget *page, Kind kind)
    : QWidget(page), m_workspace(workspace), m_kind(kind)
{
    const KindSpec &s = spec(kind);
    setObjectName(QStringLiteral("RadiologyResultsTab") + QString::number(kind));
    widgets::LayoutBuilder(page, 0).add(this);
    widgets::LayoutBuilder layout = widgets::LayoutBuilder::within(this);

    grid = new widgets::FlexGrid(this);
    grid->setObjectName(QString::fromLatin1(s.grid));
    layout.fill(grid, 3);

    widgets::LayoutBuilder details = layout.columns(2);
    widgets::LayoutBuilder labels = details.column(2);
    static const char *captions[6]
        = {"Trans. No.", "Trans.Date", "Result Date", "Exam Name", "No. of Films", nullptr};
    for (int i = 0; i < 6; ++i) {
        lblCaption[i] = new QLabel(QString::fromLatin1(captions[i] ? captions[i] : s.reader), this);
        // All three kinds use the name lblXrayInfo; only the index ranges keep their labels apart.
        lblCaption[i]->setObjectName(QStringLiteral("lblXrayInfo_%1").arg(captionIndex(i)));
        lblValue[i] = new QLabel(this);
        lblValue[i]->setObjectName(QStringLiteral("lblXrayInfo_%1").arg(valueIndex(i)));
        lblValue[i]->setFrameShape(QFrame::StyledPanel);
        lblValue[i]->setFrameShadow(QFrame::Sunken);
        labels.cell(i, 0, lblCaption[i]);
        labels.cell(i, 1, lblValue[i]);
    }
    fraInterp = new QGroupBox(QStringLiteral("Interpretation"), this);
    fraInterp->setObjectName(QString::fromLatin1(s.frame));
    txtInterp = widgets::LayoutBuilder::within(fraInterp).add(new widgets::RichTextBox(fraInterp));
    txtInterp->setObjectName(QString::fromLatin1(s.box));
    txtInterp->setReadOnly(true);
    details.fill(fraInterp, 3);

    widgets::LayoutBuilder buttons = layout.columns();
    buttons.stretch();
    static const char *buttonCaptions[3] = {"Refresh", nullptr, "View"};
    for (int i = 0; i < 3; ++i) {
        cmdResult[i] = new QPushButton(
            QString::fromLatin1(buttonCaptions[i] ? buttonCaptions[i] : s.exitCaption), this);
        cmdResult[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(s.buttons)).arg(i));
        connect(cmdResult[i], &QPushButton::clicked, this, [this, i] { cmdResult_Click(i); });
        buttons.add(cmdResult[i]);
    }
    // There is nothing to print until grid_Click has shown a row.
    cmdResult[2]->setEnabled(false);
    connect(grid, &widgets::FlexGrid::click, this, [this] { grid_Click(); });
    layOutGrid();
}

// Positions 0 to 5 give 0 to 5 for X-ray, 23 down to 18 for ultrasound and 35 down to 30 for CT;
// position 2 of CT is 35 - 2 = 33.
int RadiologyResultsTab::captionIndex(int position) const
{
    const KindSpec &s = spec(m_kind);
    return s.firstCaption + s.step * position;
}

// The values take the ranges between the captions: 6 to 11, 17 down to 12 and 29 down to 24, so
// the 36 indexes of the three tabs don't collide.
int RadiologyResultsTab::valueIndex(int position) const
{
    const KindSpec &s = spec(m_kind);
    return s.firstValue + s.step * position;
}

void RadiologyResultsTab::clearValueLabels()
{
    for (QLabel *label : lblValue)
        label->clear();
}

// Two rows are the heading and one blank row; grid_Click uses this count to recognise an empty
// list.
void RadiologyResultsTab::layOutGrid()
{
    grid->clear();
    grid->setRows(2);
    grid->setColumns(resultColumns(listColumns));
}

// The old list and interpretation go before the load starts, so a load that fails can't leave them
// on show as if they belonged to the admission now open.
void RadiologyResultsTab::Get_Results()
{
    if (m_kind == Xray)
        txtInterp->setText(QString());
    layOutGrid();
    if (m_kind != Xray)
        txtInterp->setText(QString());
    core::guarded(this, [&] { fillRows(); });
}

void RadiologyResultsTab::fillRows()
{
    auto *activity = &core::app().ResultActivity.require<components::WardActivityLib::clsResults>(
        "result list component");
    data::Recordset rs
        = activity->GetResults(core::db().connectionString(), m_workspace.header().idNum,
                               QString::fromLatin1(spec(m_kind).resultType));
    // Every record gets a row of its own, even when a request number is empty; without one the
    // list keeps its one empty row.
    if (!rs.eof())
        grid->bind(rs);
    rs.close();
    // The numbers, dates and names whole; the interpretation takes the room left.
    widgets::fitColumns(grid, interpretationColumn);
}

void RadiologyResultsTab::grid_Click()
{
    const KindSpec &s = spec(m_kind);
    // Films is left out: listColumns has no field for it.
    for (int i : {TransNo, TransDate, ResultDate, ExamName, Reader})
        lblValue[i]->clear();
    txtInterp->setText(QString());
    const int row = grid->row();
    const QString number = widgets::recordText(*grid, row, QStringLiteral("TRANS. NO"));
    // An empty number alone is not enough to stop, since a record may lack one: with three or more
    // rows the click goes on. Only together with the two rows of layOutGrid does it mean that
    // there is nothing to show, and View is then switched off.
    if (number.isEmpty() && grid->rows() == 2) {
        cmdResult[2]->setEnabled(false);
        return;
    }
    lblValue[TransNo]->setText(number);
    lblValue[TransDate]->setText(widgets::recordText(*grid, row, QStringLiteral("TRANS. DATE")));
    lblValue[ResultDate]->setText(widgets::recordText(*grid, row, QStringLiteral("RESULT DATE")));
    lblValue[ExamName]->setText(widgets::recordText(*grid, row, QStringLiteral("EXAM. NAME")));
    lblValue[Reader]->setText(readerOf(*grid, row, QStringLiteral(" , ")));
    // The text comes from the kind's own table, as RTF, instead of from the grid's Interpretation
    // field. The number is passed as a parameter and trimmed, while the label above shows it as
    // the list holds it. Only the first record counts; with none the box stays empty and View is
    // still enabled, but a failed query returns with View as it was.
    if (!core::guarded(this, [&] {
            data::Recordset rs
                = core::db().open(QString::fromLatin1(s.interpretation), {number.trimmed()});
            if (!rs.eof())
                txtInterp->setTextRtf(cellText(rs.field(QStringLiteral("Interpretation"))));
            rs.close();
        }))
        return;
    cmdResult[2]->setEnabled(true);
}

void RadiologyResultsTab::cmdResult_Click(int index)
{
    // Right 16 decides the print of the result shown here, not of the viewers opened later.
    const core::ReportPrintRight printRight(core::HasUserRight(QStringLiteral("16")));
    // An index outside the enum reaches default and is treated as View.
    switch (RadiologyButton(index)) {
    case RadiologyButton::Refresh:
        // X-ray refreshes through the workspace's hook and does nothing when the hook isn't set;
        // the other kinds reload directly.
        if (m_kind == Xray) {
            if (workspace::hooks().Get_XrayResults)
                workspace::hooks().Get_XrayResults();
        } else {
            Get_Results();
        }
        break;
    case RadiologyButton::Exit:
        m_workspace.cmdExit_Click();
        break;
    case RadiologyButton::View:
    default:
        view();
        break;
    }
}

void RadiologyResultsTab::view()
{
    const workspace::AdmissionHeader &header = m_workspace.header();
    const int row = grid->row();
    RadiologyPrintRow print;
    // The request number and the admission serve as keys, so they go trimmed; admNum below carries
    // the same admission number untrimmed, as a value to print.
    print.requestNum = widgets::recordText(*grid, row, QStringLiteral("TRANS. NO")).trimmed();
    print.admission = header.idNum.trimmed();
    auto &v = print.values;
    v.patientName = header.patientName;
    v.hospNum = header.hospNum;
    v.attendingDoctor = header.attendingDoctor1;
    v.examName = widgets::recordText(*grid, row, QStringLiteral("EXAM. NAME"));
    v.civilStatus = header.civilStatus;
    v.age = header.age;
    v.sex = header.sex;
    v.admNum = header.idNum;
    v.roomID = header.room;
    v.transDate = widgets::recordText(*grid, row, QStringLiteral("TRANS. DATE"));
    v.doctorName = readerOf(*grid, row, QStringLiteral(", "));
    if (!core::guarded(this, [&] {
            viewResult([&] { return PrintRadiologyResult(spec(m_kind).view, print); });
        }))
        return;
    // After a view that didn't throw, X-ray and CT need another click on a row before View works
    // again, even if no record was found; ultrasound keeps it enabled.
    if (m_kind != Ultrasound)
        cmdResult[2]->setEnabled(false);
}

} // namespace results
