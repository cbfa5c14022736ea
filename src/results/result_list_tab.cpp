/*
 * Drives four kinds of result list from one table entry each, which names the widgets, columns,
 * stored procedure and buttons. The constructor builds the widgets and then lays out the grid;
 * Get_Results switches View off, empties grid and details and calls the procedure. A click copies
 * the row's fields from the grid into the details without another query and enables View, which
 * opens a blood gas or a neurology report. Widgets a kind lacks stay null, so shared code tests
 * for them. The flag m_formTypeListed, set at each layout of the grid, decides later whether a
 * pulmonary row may print.
 */
#include "results/result_list_tab.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "platform/data/connection.h"
#include "platform/widgets/column_fit.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_record.h"
#include "platform/widgets/window_parts.h"
#include "results/result_columns.h"
#include "results/result_report.h"
#include "workspace/frmFinal.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace results {

namespace {

enum class Details { TextBoxes, InfoLabels, None };

const QString formTypeField = QStringLiteral("FormType");

struct Button
{
    const char *caption;
    ResultListTab::Action action;
};

// The defaults mean that a part is absent: a null interpFrame gives no interpretation column, a
// null buttonArray no buttons, and the first null button caption ends the row.
struct ListSpec
{
    const char *grid = nullptr;
    const char *list = nullptr; // the list's heading label, or none
    const char *listCaption = nullptr;
    QList<ResultColumn> columns = {};
    const char *procedure = nullptr;
    Details details = {};
    const char *infoArray = nullptr; // lblNuclearInfo, lblPulmoInfo
    const char *infoCaptions[5] = {}; // caption labels (0) to (4)
    int beside[5] = {}; // the caption label of value labels (5) to (9)
    const char *interpHeading = nullptr;
    const char *interpFrame = nullptr;
    const char *interpBox = nullptr;
    const char *buttonArray = nullptr;
    Button buttons[3] = {};
};

// The lists of a reading: the exam, the reader and the interpretation.
const QList<ResultColumn> readingColumns {
    {"Trans. No ", 1000, "TRANS. NO."},           {"Exam. Name               ", 3000, "EXAM. NAME"},
    {"Trans. Date        ", 2000, "TRANS. DATE"}, {"Result Date       ", 2000, "RESULT DATE"},
    {"DR. Lastname ", 1500, "DR. LASTNAME"},      {"DR. Firstname ", 1500, "DR. FIRSTNAME"},
    {"DR. Middlename ", 1500, "Dr. MiddleName"},  {"Interpretation", 1500, "Interpretation"},
};

const ListSpec &spec(ResultListTab::Kind kind)
{
    using A = ResultListTab::Action;
    static const ListSpec specs[4] = {
        {.grid = "mshflexPT",
         .list = "lblPT",
         .listCaption = "List of Examinations",
         .columns = {{"REF. NO ", 1000, "REF. NO"},
                     {"REQ. NO ", 1000, "REQ. NO"},
                     {"EXAM. NAME ", 2500, "EXAM. NAME"},
                     {"RESULT DATE ", 1200, "RESULT DATE"},
                     {"RESULT ", 2000, "Result"},
                     {"INITIALEVALUATION ", 2000, "INITIALEVALUATION"},
                     {"ENDORSEMENT ", 2000, "Endorsement"}},
         .procedure = "STATION..Nurse_GetPT",
         .details = Details::TextBoxes},
        {.grid = "mshflexNuclear",
         .list = "lblHead_7",
         .listCaption = "List of Examinations",
         .columns = readingColumns,
         .procedure = "STATION..Nurse_GetNuclear",
         .details = Details::InfoLabels,
         .infoArray = "lblNuclearInfo",
         .infoCaptions = {"Trans. No.", "Exam Name", "Trans. Date", "Attending Dr.", "Result Date"},
         .beside = {0, 2, 4, 1, 3},
         .interpHeading = "lblHead_6",
         .interpFrame = "fraInterpretation",
         .interpBox = "txtNucInterp",
         .buttonArray = "cmdNuclear",
         .buttons = {{"Refresh", A::Refresh}, {"&Exit", A::Exit}, {nullptr, A::Refresh}}},
        {.grid = "mshflexPulmo",
         .list = "lblHead_10",
         .listCaption = "List of Examinations",
         .columns = readingColumns,
         .procedure = "STATION..Nurse_GetPulmo",
         .details = Details::InfoLabels,
         .infoArray = "lblPulmoInfo",
         .infoCaptions = {"Trans. No.", "Trans. Date", "Result Date", "Exam Name", "Doctor"},
         .beside = {0, 1, 2, 3, 4},
         .interpHeading = "lblHead_11",
         .interpFrame = "fraPulmo",
         .interpBox = "txtPulmoInterpretation",
         .buttonArray = "cmdPulmo",
         .buttons = {{"Refresh", A::Refresh}, {"Exit", A::Exit}, {"View", A::View}}},
        {.grid = "mshflexNeuro",
         .columns = {{"Exam. No  ", 1000, "Code"},
                     {"Exam. Name               ", 3000, "Description"},
                     {"Trans. Date        ", 2000, "Request Date/Time"},
                     {"Charge Slip", 1000, "Charge Slip"},
                     {"Request No.", 1000, "Request No."},
                     {"Section", 1000, "Section"},
                     {"File Number", 1000, "File Number"}},
         .procedure = "STATION..Nurse_GetNeuro",
         .details = Details::None,
         .buttonArray = "cmdNeuro",
         .buttons = {{"Refresh", A::Refresh}, {"View", A::View}, {"Exit", A::Exit}}},
    };
    // The entries must follow the order of Kind from Rehabilitation on; subtracting that kind
    // turns it into index 0.
    return specs[kind - ResultListTab::Rehabilitation];
}

// The layout, under `root`, that holds `w` itself.
QLayout *layoutHolding(QLayout *root, QWidget *w)
{
    // An item that is a widget or a spacer has no layout, so the recursion below arrives here with
    // null.
    if (!root)
        return nullptr;
    // indexOf sees only direct items, so the innermost layout is returned, not one that holds `w`
    // through another.
    if (root->indexOf(w) >= 0)
        return root;
    for (int i = 0; i < root->count(); ++i)
        if (QLayout *found = layoutHolding(root->itemAt(i)->layout(), w))
            return found;
    return nullptr;
}

} // namespace

ResultListTab::ResultListTab(workspace::frmFinal &workspace, QWidget *page, Kind kind)
    : QWidget(page), m_workspace(workspace), m_kind(kind)
{
    widgets::LayoutBuilder(page, 0).add(this);
    build();
    layOutGrid();
}

void ResultListTab::build()
{
    const ListSpec &s = spec(m_kind);
    setObjectName(QStringLiteral("ResultListTab") + QString::number(m_kind));
    widgets::LayoutBuilder layout = widgets::LayoutBuilder::within(this);
    widgets::LayoutBuilder top = layout.columns(3);
    widgets::LayoutBuilder listColumn = top.column(3);
    if (s.list) {
        lblList = listColumn.add(new QLabel(QString::fromLatin1(s.listCaption), this));
        lblList->setObjectName(QString::fromLatin1(s.list));
    }
    grid = listColumn.add(new widgets::FlexGrid(this));
    grid->setObjectName(QString::fromLatin1(s.grid));
    if (s.interpFrame) {
        widgets::LayoutBuilder interpColumn = top.column(2);
        lblInterpretation = interpColumn.add(new QLabel(QStringLiteral("Interpretation"), this));
        lblInterpretation->setObjectName(QString::fromLatin1(s.interpHeading));
        fraInterpretation = interpColumn.add(new QGroupBox(this));
        fraInterpretation->setObjectName(QString::fromLatin1(s.interpFrame));
        txtInterpretation = widgets::LayoutBuilder::within(fraInterpretation)
                                .add(new QPlainTextEdit(fraInterpretation));
        txtInterpretation->setObjectName(QString::fromLatin1(s.interpBox));
        txtInterpretation->setReadOnly(true);
    }
    buildDetails(layout);

    widgets::LayoutBuilder row = layout.columns();
    row.stretch();
    // Rehabilitation has no button array and gets no buttons; the nuclear list stops at its null
    // third caption and gets two.
    for (int i = 0; i < 3 && s.buttonArray && s.buttons[i].caption; ++i) {
        auto *button = new QPushButton(QString::fromLatin1(s.buttons[i].caption), this);
        button->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(s.buttonArray)).arg(i));
        connect(button, &QPushButton::clicked, this, [this, i] { button_Click(i); });
        row.add(button);
        // Position i here must stay the same as in the table: viewButton and button_Click use one
        // index for both.
        buttons.append(button);
    }
    // The pulmonary View stays hidden until applyPulmoLayout shows it. The pointer needs no test
    // because that entry has a View button, but the line must come after the loop that makes it.
    if (m_kind == Pulmonary)
        viewButton()->setVisible(false);
    if (QPushButton *view = viewButton())
        view->setEnabled(false);
    connect(grid, &widgets::FlexGrid::click, this, [this] { grid_Click(); });
}

void ResultListTab::buildDetails(widgets::LayoutBuilder &into)
{
    const ListSpec &s = spec(m_kind);
    if (s.details == Details::TextBoxes) {
        static const char *frames[3] = {"Result", "Initial Evaluation", "Endorsement"};
        widgets::LayoutBuilder boxes = into.columns(2);
        for (int i = 0; i < 3; ++i) {
            QGroupBox *frame = boxes.add(new QGroupBox(QString::fromLatin1(frames[i]), this));
            frame->setObjectName(QStringLiteral("fraPT_%1").arg(i));
            QPlainTextEdit *box
                = widgets::LayoutBuilder::within(frame).add(new QPlainTextEdit(frame));
            box->setObjectName(QStringLiteral("txtPT_%1").arg(i));
            box->setReadOnly(true);
            fraPT[std::size_t(i)] = frame;
            txtPT[std::size_t(i)] = box;
        }
        return;
    }
    if (s.details != Details::InfoLabels)
        return;
    // Labels 0 to 4 are captions and 5 to 9 values; clearDetails and grid_Click count on this
    // split.
    for (int i = 0; i < 10; ++i) {
        lblInfo[std::size_t(i)]
            = new QLabel(i < 5 ? QString::fromLatin1(s.infoCaptions[i]) : QString(), this);
        lblInfo[std::size_t(i)]->setObjectName(
            QStringLiteral("%1_%2").arg(QLatin1String(s.infoArray)).arg(i));
    }
    // Two lines: number, result date and doctor; then transaction date and exam name.
    static const int lineOf[5] = {0, 1, 0, 1, 0};
    static const int placeOf[5] = {0, 0, 1, 1, 2};
    for (int v = 0; v < 5; ++v) {
        QLabel *value = lblInfo[std::size_t(5 + v)];
        value->setFrameShape(QFrame::StyledPanel);
        value->setFrameShadow(QFrame::Sunken);
        into.cell(lineOf[v], placeOf[v] * 2, lblInfo[std::size_t(s.beside[v])]);
        into.cell(lineOf[v], placeOf[v] * 2 + 1, value);
    }
}

// Searches by action because the button's place differs: third in the pulmonary list, second in
// the neurology list. Kinds without one get null, which callers must expect.
QPushButton *ResultListTab::viewButton() const
{
    const ListSpec &s = spec(m_kind);
    for (int i = 0; i < buttons.size(); ++i)
        if (s.buttons[i].action == View)
            return buttons[i];
    return nullptr;
}

void ResultListTab::layOutGrid()
{
    grid->clear();
    grid->setRows(2);
    // The headings stay readable as the list's format string; the declared columns below set
    // the widths and the fields.
    QString format = QStringLiteral(" ");
    // A bar starts a new column and "<" aligns it left, so the neurology format begins " |<Exam.
    // No  |<Exam. Name"; the single blank before the first bar is the hidden column 0.
    for (const ResultColumn &column : spec(m_kind).columns)
        format += QStringLiteral("|<") + QString::fromLatin1(column.heading);
    grid->setFormatString(format);
    widgets::GridColumns columns = resultColumns(spec(m_kind).columns);
    // The pulmonary form type lies past the headings; it is listed only where the station
    // prints blood gas results.
    m_formTypeListed = m_kind == Pulmonary && core::app().Parameters.EnablePulmoResultPrint();
    // The eight reading columns fill grid columns 1 to 8, so this one becomes column 9, with width
    // 0. It is added in either case; when the form type isn't listed, only its field name is
    // empty.
    if (m_kind == Pulmonary)
        columns.append({QString(), 0, {}, m_formTypeListed ? formTypeField : QString()});
    grid->setColumns(columns);
}

void ResultListTab::clearDetails()
{
    for (QPlainTextEdit *box : txtPT)
        if (box)
            box->clear();
    for (int i = 5; i < 10; ++i)
        if (lblInfo[std::size_t(i)])
            lblInfo[std::size_t(i)]->clear();
    if (txtInterpretation)
        txtInterpretation->clear();
}

void ResultListTab::Get_Results()
{
    // As on the other result tabs, View waits for a row to be clicked in the list read anew.
    if (QPushButton *view = viewButton())
        view->setEnabled(false);
    layOutGrid();
    clearDetails();
    core::guarded(this, [&] { fillRows(); });
}

// The column that takes the remaining room is given by the number of declared columns, since the
// hidden column 0 shifts them by one: 7 for rehabilitation, 8 for pulmonary, which is the
// interpretation and not the form type behind it.
void ResultListTab::fillRows()
{
    const ListSpec &s = spec(m_kind);
    data::Recordset rs
        = core::db().call(QString::fromLatin1(s.procedure), {m_workspace.header().idNum});
    if (rs.eof()) {
        // A disabled grid takes no clicks on its blank row; the next load that finds records
        // enables it again.
        grid->setEnabled(false);
        rs.close();
        return;
    }
    grid->setEnabled(true);
    // Every record gets a row of its own, also one whose first column is empty.
    grid->bind(rs);
    rs.close();
    // The numbers, dates and names whole; the last column (the interpretation, the
    // endorsement) takes the room left.
    widgets::fitColumns(grid, int(spec(m_kind).columns.size()));
}

void ResultListTab::grid_Click()
{
    const int row = grid->row();
    switch (spec(m_kind).details) {
    case Details::TextBoxes:
        for (int i = 0; i < 3; ++i) {
            static const char *fields[3] = {"Result", "INITIALEVALUATION", "Endorsement"};
            txtPT[std::size_t(i)]->clear();
            txtPT[std::size_t(i)]->setPlainText(
                widgets::recordText(*grid, row, QString::fromLatin1(fields[i])));
        }
        break;
    case Details::InfoLabels:
        clearDetails();
        if (grid->rows() > 1) {
            // Value labels (5) to (8): number, transaction date, result date, exam.
            static const char *fields[4]
                = {"TRANS. NO.", "TRANS. DATE", "RESULT DATE", "EXAM. NAME"};
            for (int i = 0; i < 4; ++i)
                lblInfo[std::size_t(5 + i)]->setText(
                    widgets::recordText(*grid, row, QString::fromLatin1(fields[i])));
            // Value label 9 is the doctor, joined from three fields as "Last , First Middle"; the
            // comma and blanks stay when the names are empty.
            lblInfo[9]->setText(
                widgets::recordText(*grid, row, QStringLiteral("DR. LASTNAME"))
                + QStringLiteral(" , ")
                + widgets::recordText(*grid, row, QStringLiteral("DR. FIRSTNAME"))
                + QLatin1Char(' ')
                + widgets::recordText(*grid, row, QStringLiteral("Dr. MiddleName")));
            txtInterpretation->setPlainText(
                widgets::recordText(*grid, row, QStringLiteral("Interpretation")));
        }
        break;
    case Details::None:
        break;
    }
    // The blank row of an unread list has no record, so clicking it doesn't enable View. Being
    // enabled doesn't mean being visible: the pulmonary button may still be hidden.
    if (QPushButton *view = viewButton(); view && !grid->record(row).eof())
        view->setEnabled(true);
}

void ResultListTab::button_Click(int index)
{
    // The action decides, not the index: button 1 is Exit in the pulmonary list but View in the
    // neurology list.
    switch (spec(m_kind).buttons[index].action) {
    case Refresh:
        Get_Results();
        break;
    case Exit:
        m_workspace.cmdExit_Click();
        break;
    case View:
        view();
        break;
    }
}

void ResultListTab::view()
{
    const int row = grid->row();
    core::guarded(this, [&] {
        viewResult([&] {
            // Only the pulmonary and neurology entries have a View button, so a click on View that
            // isn't pulmonary is neurology. viewNeurology opens a report in either branch, hence
            // the fixed true; viewBloodGas may decline.
            if (m_kind == Pulmonary)
                return viewBloodGas(row);
            viewNeurology(row);
            return true;
        });
    });
}

// Answers false before any report is opened when the form type isn't listed or isn't exactly "A";
// a small "a" doesn't match.
bool ResultListTab::viewBloodGas(int row)
{
    // Only a blood gas result prints; its form type is compared as it stands.
    if (!m_formTypeListed || widgets::recordText(*grid, row, formTypeField) != QLatin1String("A"))
        return false;
    const core::AppState &state = core::app();
    // The values are passed by position: transaction number, hospital number, hospital address.
    // The hospital number comes from the application's current patient, whereas viewNeurology
    // takes it from the workspace header.
    core::OpenReport(QStringLiteral("ABGResult.Rpt"),
                     {widgets::recordText(*grid, row, QStringLiteral("TRANS. NO.")),
                      state.CurrentPatient.HospNum.trimmed(),
                      state.HospitalSettings.HospitalAddress1.trimmed()});
    showResultViewer(QStringLiteral("ABG RESULT"));
    return true;
}

void ResultListTab::viewNeurology(int row)
{
    const QString section = widgets::recordText(*grid, row, QStringLiteral("Section")).trimmed();
    const QString file = widgets::recordText(*grid, row, QStringLiteral("File Number")).trimmed();
    // Any section but "A", an empty one included, goes to the EMG-NCV report.
    if (section == QLatin1String("A")) {
        core::OpenReport(QStringLiteral("EEGReport.Rpt"), {file});
    } else {
        core::OpenReport(QStringLiteral("EMG-NCVReport.Rpt"), {file});
        // Both subreports get the same two values in this order, file number and then hospital
        // number; the main report gets only the file number. They are opened after the main report
        // and before the viewer is shown.
        const QVariantList values {file, m_workspace.header().hospNum.trimmed()};
        core::OpenSubreport(QStringLiteral("NCVDataReport"), values);
        core::OpenSubreport(QStringLiteral("EMGDataReport"), values);
    }
    showResultViewer(QStringLiteral("Neurology Results Viewing"));
}

// Needs a kind with an interpretation part, as fraInterpretation and lblInterpretation are used
// without a test. layoutHolding finds the column that holds the frame, and that column's parent is
// the top row, where its stretch is set to 0. The hidden text box still exists, so grid_Click can
// go on filling it.
void ResultListTab::applyPulmoLayout()
{
    if (QPushButton *view = viewButton())
        view->setVisible(true);
    fraInterpretation->setVisible(false);
    lblInterpretation->setVisible(false);
    // The list takes the room the interpretation leaves: its column keeps no share of the width.
    if (QLayout *interpretation = layoutHolding(layout(), fraInterpretation))
        if (auto *row = qobject_cast<QBoxLayout *>(interpretation->parent()))
            row->setStretch(row->indexOf(interpretation), 0);
}

} // namespace results
