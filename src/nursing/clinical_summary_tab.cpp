/*
 * Builds the workspace tab that lists the confinements of the current patient, shows the personal
 * details beside them and composes a clinical summary of the chosen one. The workspace supplies
 * the patient's numbers through its header and lends its progress bar. LoadConfinements empties
 * the tab, then fills labels and grid; viewing composes from the grid's current row, while
 * printing uses the admission number stored by the last click. The personal details come from the
 * shared patient search, which therefore has to stand on the workspace's own admission or visit
 * whenever the tab loads.
 */
#include "nursing/clinical_summary_tab.h"

#include "components/other_components.h"
#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "nursing/clinical_summary_document.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_record.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/rich_text_box.h"
#include "platform/widgets/text_fit.h"
#include "platform/widgets/window_parts.h"
#include "workspace/frmFinal.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace nursing {

using components::PatientFinderLib::clsPatientSearch;

namespace {

// The grid column is bound under this name, and both the click and the view read the cell back
// through it, so the spelling must stay the same as the result set's field name.
const QString admissionField = QStringLiteral("Admision No.");

// Caption label index and value label index of each personal line, in order.
constexpr std::array<std::pair<int, int>, 8> personalLines {
    {{1, 9}, {2, 12}, {3, 13}, {4, 14}, {5, 15}, {6, 16}, {7, 17}, {8, 18}}};

// Runs parallel to personalLines: entry 3, "RELIGION :", belongs to the pair {4, 14}, so label 4
// shows the caption and label 14 the value. The building loop counts by personalLines, so a pair
// added there needs a caption here.
const char *const captions[] = {"ADDRESS :",      "BIRTH PLACE :", "NATIONALITY :", "RELIGION :",
                                "CIVIL STATUS :", "SPOUSE :",      "FATHER :",      "MOTHER :"};

clsPatientSearch &patientSearch()
{
    return core::app().PatientSearch.require<clsPatientSearch>("patient search");
}

// Blanks around the number and the case of the letter do not matter: " 1234b " counts as a visit,
// "1234" and an empty text as an admission.
bool isVisit(const QString &idNum)
{
    return idNum.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
}

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// Only builds and connects the controls; no patient data is read until LoadConfinements runs.
ClinicalSummaryTab::ClinicalSummaryTab(workspace::frmFinal &workspace, QWidget *page)
    : QWidget(page), m_workspace(workspace)
{
    setObjectName(QStringLiteral("ClinicalSummaryTab"));
    lblClinHEad[10] = new QLabel(QStringLiteral("Clinical Summary"), this);
    lblClinHEad[10]->setObjectName(QStringLiteral("lblClinHEad10"));
    mshflexClin = new widgets::FlexGrid(this);
    mshflexClin->setObjectName(QStringLiteral("mshflexClin"));
    cmdClinical[0] = button(QStringLiteral("Vi&ew"), QStringLiteral("cmdClinical0"), this);
    cmdClinical[1] = button(QStringLiteral("Exit"), QStringLiteral("cmdClinical1"), this);
    cmdClinicalOption[0]
        = button(QStringLiteral("Refresh"), QStringLiteral("cmdClinicalOption0"), this);
    cmdClinicalOption[1]
        = button(QStringLiteral("Print"), QStringLiteral("cmdClinicalOption1"), this);
    // Print stays off until a click on the grid has stored an admission number to print.
    cmdClinicalOption[1]->setEnabled(false);
    rtbClinical = new widgets::RichTextBox(this);
    rtbClinical->setObjectName(QStringLiteral("rtbClinical"));
    rtbClinical->setLocked(true);
    // The summary is laid out in padded columns: a line scrolls sideways rather than wrap.
    rtbClinical->setLineWrapMode(QTextEdit::NoWrap);

    widgets::LayoutBuilder layout = widgets::LayoutBuilder::within(this).columns();
    widgets::LayoutBuilder left = layout.column(1);
    left.add(lblClinHEad[10]);
    left.add(buildPersonalFrame());
    left.fill(mshflexClin);
    widgets::LayoutBuilder buttons = left.columns();
    for (QPushButton *b :
         {cmdClinical[0], cmdClinicalOption[0], cmdClinicalOption[1], cmdClinical[1]})
        buttons.add(b);
    buttons.stretch();
    layout.fill(rtbClinical);
    // A page the workspace laid out already takes the tab into its own layout.
    if (QLayout *pageLayout = page->layout())
        pageLayout->addWidget(this);
    else
        widgets::LayoutBuilder::within(page).add(this);

    layOutGrid();
    connect(mshflexClin, &widgets::FlexGrid::click, this, [this] { mshflexClin_Click(); });
    connect(mshflexClin, &widgets::FlexGrid::dblClick, this, [this] { mshflexClin_DblClick(); });
    // One loop serves both button pairs. The index is captured by value because the handlers
    // outlive the loop.
    for (int i = 0; i < 2; ++i) {
        connect(cmdClinical[std::size_t(i)], &QPushButton::clicked, this,
                [this, i] { cmdClinical_Click(i); });
        connect(cmdClinicalOption[std::size_t(i)], &QPushButton::clicked, this,
                [this, i] { cmdClinicalOption_Click(i); });
    }
}

QWidget *ClinicalSummaryTab::buildPersonalFrame()
{
    auto *frame = new QGroupBox(this);
    lblClinHEad[0] = new QLabel(QStringLiteral("PERSONAL INFORMATION"), frame);
    widgets::LayoutBuilder grid = widgets::LayoutBuilder::within(frame);
    grid.cell(0, 0, lblClinHEad[0], 1, 2);
    for (std::size_t line = 0; line < personalLines.size(); ++line) {
        const auto [caption, value] = personalLines[line];
        lblClinHEad[std::size_t(caption)] = new QLabel(QString::fromLatin1(captions[line]), frame);
        // A stored value as long as its column never widens the workspace: it is elided.
        lblClinHEad[std::size_t(value)] = new widgets::ElidedLabel(frame);
        // Row 0 holds the heading across both columns, so each personal line sits one row below
        // its index.
        grid.cell(int(line) + 1, 0, lblClinHEad[std::size_t(caption)]);
        grid.cell(int(line) + 1, 1, lblClinHEad[std::size_t(value)]);
    }
    // Index 11 is given no label in this code, hence the null test. Label 10 already exists, as
    // the constructor makes it before calling this method.
    for (int i = 0; i < 19; ++i)
        if (lblClinHEad[std::size_t(i)])
            lblClinHEad[std::size_t(i)]->setObjectName(QStringLiteral("lblClinHEad%1").arg(i));
    grid.columnStretch(1, 1);
    return frame;
}

void ClinicalSummaryTab::layOutGrid()
{
    mshflexClin->clear();
    // The last entry of each column is the field it is bound to, which can differ from the
    // heading: "Room No." shows the field "Room".
    mshflexClin->setColumns(
        {{QString(), 1, Qt::AlignLeft, QString()},
         {QStringLiteral("Admision No."), 1800, Qt::AlignLeft, admissionField},
         {QStringLiteral("Admision Date/Time"), 3200, Qt::AlignLeft,
          QStringLiteral("Admision Date/Time")},
         {QStringLiteral("Discharged Date/Time"), 3200, Qt::AlignLeft,
          QStringLiteral("Discharged Date/Time")},
         {QStringLiteral("Room No."), 1000, Qt::AlignLeft, QStringLiteral("Room")}});
    mshflexClin->setRows(2);
}

void ClinicalSummaryTab::fillPersonalLabels()
{
    clsPatientSearch &search = patientSearch();
    // A reference, so Refresh works on the search component's own patient record and the values
    // below are read from that same record.
    auto &patient = isVisit(m_workspace.header().idNum) ? search.PatientClass.clsOutPatient.Patient
                                                        : search.Admission.Patient;
    patient.Refresh();
    // The numbers are the value label indices of personalLines; a change there has to be repeated
    // here.
    const std::pair<int, QString> values[] = {{9, patient.Address.CompleteAddress().trimmed()},
                                              {12, patient.BirthPlace},
                                              {13, patient.Nationality.Description},
                                              {14, patient.Religion.Description},
                                              {15, patient.CivilStatus.Description},
                                              {16, patient.Spouse.SpouseName},
                                              {17, patient.Father.FatherName},
                                              {18, patient.Mother.MotherName}};
    for (const auto &[label, text] : values)
        widgets::setElidedText(lblClinHEad[std::size_t(label)], text);
}

void ClinicalSummaryTab::LoadConfinements()
{
    // Text and rows are emptied before anything is queried, so a failing load does not leave the
    // previous list or summary on show.
    rtbClinical->setText(QString());
    layOutGrid();
    fillPersonalLabels();
    using components::WardActivityLib::clsConfinement;
    auto &confinements
        = core::app().ConfinementActivity.require<clsConfinement>("confinement component");
    data::Recordset rs = confinements.GetConfinementPeriod(core::db().connectionString(),
                                                           m_workspace.header().hospNum,
                                                           patientSearch().Admission.AdmissionDate);
    // Taken before the loop, which leaves the record set at its end.
    const bool any = !rs.eof();
    mshflexClin->setEnabled(any);
    cmdClinical[0]->setEnabled(any);
    QVector<QVariantList> rows;
    for (; !rs.eof(); rs.moveNext()) {
        // The share is cut to a whole number: row 3 of 8 gives 37.
        m_workspace.ProgressBarMeter->setValue(
            percentRead(rs.absolutePosition(), rs.recordCount()));
        QVariantList row;
        for (int f = 0; f < rs.fieldCount(); ++f)
            row << rs.field(f);
        rows << row;
    }
    // Names and rows are copied out before the close; the grid is bound to a record set built from
    // these copies.
    const QStringList names = rs.fieldNames();
    rs.close();
    // With no confinements the grid keeps its bare layout, and it and View stay disabled.
    if (any)
        mshflexClin->bind(data::Recordset(names, rows));
}

void ClinicalSummaryTab::mshflexClin_Click()
{
    // Print goes off and the number is emptied before the cell is read, so a failing read cannot
    // leave an earlier confinement ready to print.
    cmdClinicalOption[1]->setEnabled(false);
    SelectedConfinementID.clear();
    SelectedConfinementID = widgets::recordText(*mshflexClin, mshflexClin->row(), admissionField);
    cmdClinicalOption[1]->setEnabled(true);
}

void ClinicalSummaryTab::mshflexClin_DblClick()
{
    cmdClinical_Click(0);
}

void ClinicalSummaryTab::cmdClinical_Click(int index)
{
    if (ClinicalButton(index) == ClinicalButton::View)
        view();
    else
        m_workspace.cmdExit_Click();
}

void ClinicalSummaryTab::cmdClinicalOption_Click(int index)
{
    if (ClinicalOption(index) == ClinicalOption::Refresh)
        refresh();
    else
        print();
}

void ClinicalSummaryTab::view()
{
    // Works from the grid's current row, not from SelectedConfinementID. A row without a record
    // leaves the box as it is.
    const data::Recordset row = mshflexClin->record(mshflexClin->row());
    if (row.eof())
        return;
    const Confinement confinement {
        widgets::recordText(*mshflexClin, mshflexClin->row(), admissionField),
        row.field(QStringLiteral("Admision Date/Time")),
        row.field(QStringLiteral("Discharged Date/Time"))};
    // When a failure gets here, the composition has already pointed the patient search back at the
    // workspace's admission, and the box holds the parts composed before it.
    core::guarded(this, [&] {
        composeClinicalSummary(*rtbClinical, *m_workspace.ProgressBarMeter, confinement,
                               {m_workspace.header().idNum, m_workspace.header().hospNum});
    });
}

void ClinicalSummaryTab::refresh()
{
    core::guarded(this, [&] {
        LoadConfinements();
        // SelectedConfinementID keeps its old value; the disabled button holds back printing until
        // a row of the new list is clicked.
        cmdClinicalOption[1]->setEnabled(false);
    });
}

void ClinicalSummaryTab::print()
{
    core::guarded(this, [&] {
        core::OpenReport(
            QStringLiteral("Clinical_Summary.RPT"),
            {SelectedConfinementID.trimmed(), core::app().HospitalSettings.HospitalAddress1});
        core::ShowReport(false, QStringLiteral("Clinical Summary"), false, false);
        // Reached only when the report opened and showed without failing: the next print then
        // needs a new click, while after a failure the button stays on for another try.
        cmdClinicalOption[1]->setEnabled(false);
    });
}

} // namespace nursing
