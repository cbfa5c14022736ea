/*
 * Lists an admission's heart-station results, copies the clicked one into six value labels, prints
 * it and, on a double-click, writes a report row for it. The grid's records are the shared source:
 * the other methods read them by the field names that layOutGrid sets up. Printing goes from a
 * form letter to an entry of a fixed table, and from there through the report runner and the
 * viewer once per template. Echo and hemodynamic prints and the written report row also take the
 * doctors' names from the labels, so they rely on a click having filled these.
 */
#include "results/heart_station_tab.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_record.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"
#include "results/result_columns.h"
#include "results/result_report.h"
#include "workspace/frmFinal.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace results {

namespace {

// What a form letter's templates receive.
enum class Values { Request, Echo, Hemodynamic };

// A form letter's templates and viewer captions, in print order. The one way from a letter to
// a template: no name is ever built from data.
struct HeartForm
{
    // The key that heartForm looks up. Case counts, so "a" finds no entry.
    char letter;
    // Filled from the front: printForm stops at the first null, so a letter with one template
    // leaves the second slot null. A template and its caption share the same index.
    const char *templates[2];
    const char *captions[2];
    Values values;
};

// Letters are unique here, so the order of the entries does not matter. Two letters may share
// templates, as C and F or H and M do. A new letter needs only an entry, unless its templates take
// a new set of values.
constexpr HeartForm heartForms[] = {
    {.letter = 'A',
     .templates = {"Exam_2DEcho_Adult.rpt", nullptr},
     .captions = {"Echocardiographic Report", nullptr},
     .values = Values::Echo},
    {.letter = 'B',
     .templates = {"AbdominalAorta2.rpt", nullptr},
     .captions = {"Abdominal Aorta Examination", nullptr},
     .values = Values::Request},
    {.letter = 'C',
     .templates = {"Carotid.rpt", "Carotid2.rpt"},
     .captions = {"Carotid Examination", "Carotid Examination"},
     .values = Values::Request},
    {.letter = 'D',
     .templates = {"ArterialLower.rpt", "ArterialLower2.rpt"},
     .captions = {"Arterial Lower Evaluation", "Arterial Duplex Scan"},
     .values = Values::Request},
    {.letter = 'E',
     .templates = {"ArterialUpper.rpt", "ArterialUpper2.rpt"},
     .captions = {"Arterial Evaluation", "Arterial Duplex Scan"},
     .values = Values::Request},
    {.letter = 'F',
     .templates = {"Carotid.rpt", "Carotid2.rpt"},
     .captions = {"Carotid Examination", "Carotid Examination"},
     .values = Values::Request},
    {.letter = 'G',
     .templates = {"RenalArtery.rpt", nullptr},
     .captions = {"Renal Artery Duplex Scan", nullptr},
     .values = Values::Request},
    {.letter = 'H',
     .templates = {"Transcranial.rpt", nullptr},
     .captions = {"Transcranial Ultrasonography", nullptr},
     .values = Values::Request},
    {.letter = 'I',
     .templates = {"ResultECG.rpt", nullptr},
     .captions = {"ECG Examination", nullptr},
     .values = Values::Request},
    {.letter = 'J',
     .templates = {"Exam_Hemodynamic.rpt", nullptr},
     .captions = {"Hemodynamic Cardiovascular Laboratory", nullptr},
     .values = Values::Hemodynamic},
    {.letter = 'K',
     .templates = {"VenousUpper.rpt", nullptr},
     .captions = {"Venous Upper Examination", nullptr},
     .values = Values::Request},
    {.letter = 'L',
     .templates = {"VenousLower.rpt", nullptr},
     .captions = {"VenousLower", nullptr},
     .values = Values::Request},
    {.letter = 'M',
     .templates = {"Transcranial.rpt", nullptr},
     .captions = {"Transcranial Ultrasonography", nullptr},
     .values = Values::Request},
};

// The "G" template read by a reader other than "D11" at that site.
constexpr const char *renalArterySiteTemplate = "RenalArtery1.rpt";

// Answers a pointer into the constant table, which the caller never frees, or null. Blanks are not
// removed here, so "A " has two characters and finds nothing; callers trim first.
const HeartForm *heartForm(const QString &letter)
{
    if (letter.size() != 1)
        return nullptr;
    for (const HeartForm &form : heartForms)
        if (letter.at(0) == QLatin1Char(form.letter))
            return &form;
    return nullptr;
}

// Makes an invalid or Null value an empty string, so that callers can trim, compare and pass it on
// without a check of their own.
QString fieldText(const data::Recordset &rs, const char *name)
{
    const QVariant v = rs.field(QString::fromLatin1(name));
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

} // namespace

// Builds the controls and an empty grid but loads no results; these come with Get_HeartResults.
// The workspace is kept by reference and must outlive the tab.
HeartStationTab::HeartStationTab(workspace::frmFinal &workspace, QWidget *page)
    : QWidget(page), m_workspace(workspace)
{
    setObjectName(QStringLiteral("HeartStationTab"));
    widgets::LayoutBuilder(page, 0).add(this);
    widgets::LayoutBuilder layout = widgets::LayoutBuilder::within(this);

    mshflexHeart = new widgets::FlexGrid(this);
    mshflexHeart->setObjectName(QStringLiteral("mshflexHeart"));
    layout.fill(mshflexHeart, 3);

    fraHeart = new QGroupBox(this);
    fraHeart->setObjectName(QStringLiteral("fraHeart"));
    widgets::LayoutBuilder labels = widgets::LayoutBuilder::within(fraHeart);
    static const char *captions[6] = {"Request No.", "Exam Date",        "Result Date",
                                      "Exam Name",   "Attending Doctor", "Cardiologist"};
    // Labels 0 to 5 are the captions and 6 to 11 the values, each value six places after its
    // caption.
    for (int i = 0; i < 12; ++i) {
        lblHEart[std::size_t(i)] = new QLabel(fraHeart);
        lblHEart[std::size_t(i)]->setObjectName(QStringLiteral("lblHEart_%1").arg(i));
    }
    for (int i = 0; i < 6; ++i) {
        lblHEart[std::size_t(i)]->setText(QString::fromLatin1(captions[i]));
        QLabel *value = lblHEart[std::size_t(i + 6)];
        value->setFrameShape(QFrame::StyledPanel);
        value->setFrameShadow(QFrame::Sunken);
        // Three rows in two pairs of columns. For i = 4, "Attending Doctor", the row is 4 % 3 = 1
        // and the column (4 / 3) * 2 = 2; its value, label 10, goes beside it in column 3.
        labels.cell(i % 3, (i / 3) * 2, lblHEart[std::size_t(i)]);
        labels.cell(i % 3, (i / 3) * 2 + 1, value);
    }
    labels.columnStretch(1, 1);
    labels.columnStretch(3, 1);
    layout.add(fraHeart);

    widgets::LayoutBuilder buttons = layout.columns();
    buttons.stretch();
    static const char *buttonCaptions[3] = {"Exit", "Refresh", "View"};
    // The captions follow the order of HeartStationButton, because the index caught by each click
    // is cast to that type. It is captured by value, since i is gone when the click comes.
    for (int i = 0; i < 3; ++i) {
        cmdExitResultE[std::size_t(i)]
            = new QPushButton(QString::fromLatin1(buttonCaptions[i]), this);
        cmdExitResultE[std::size_t(i)]->setObjectName(QStringLiteral("cmdExitResultE_%1").arg(i));
        connect(cmdExitResultE[std::size_t(i)], &QPushButton::clicked, this,
                [this, i] { cmdExitResultE_Click(i); });
        buttons.add(cmdExitResultE[std::size_t(i)]);
    }
    // View has nothing to print until a click on the list has chosen a result.
    cmdExitResultE[2]->setEnabled(false);
    connect(mshflexHeart, &widgets::FlexGrid::click, this, [this] { mshflexHeart_Click(); });
    connect(mshflexHeart, &widgets::FlexGrid::dblClick, this, [this] { mshflexHeart_DblClick(); });
    layOutGrid();
}

void HeartStationTab::layOutGrid()
{
    mshflexHeart->clear();
    mshflexHeart->setRows(2);
    // The last text of an entry is the field name that recordText is asked for, and it can differ
    // from the heading: "Trans. No " shows "Request No.". Renaming a field here means renaming it
    // in the methods that read it.
    widgets::GridColumns columns = resultColumns({
        {"Trans. No ", 1000, "Request No."},
        {"Exam. Name               ", 3000, "EXAMINATION NAME"},
        {"Trans. Date        ", 2000, "TRANS. DATE"},
        {"Result Date       ", 2000, "RESULT DATE"},
        {"FORM ", 1000, "Form"},
        {"ATTN. DOCTOR             ", 4000, "ATTN. DOCTOR"},
        {"CARDIOLOGIST             ", 4000, "CARDIOLOGIST"},
    });
    // The reader code is read back, never shown.
    columns.append({QString(), 0, {}, QStringLiteral("ReaderID")});
    mshflexHeart->setColumns(columns);
}

void HeartStationTab::clearValues()
{
    // Runs over the Value enumeration, so RequestNo must stay its lowest member and Cardiologist
    // its highest. The captions below 6 are untouched.
    for (int i = RequestNo; i <= Cardiologist; ++i)
        lblHEart[std::size_t(i)]->clear();
}

void HeartStationTab::Get_HeartResults()
{
    // Grid and labels are emptied before the query, so a failed load cannot leave the previous
    // admission's results on show.
    layOutGrid();
    clearValues();
    core::guarded(this, [&] { fillRows(); });
}

void HeartStationTab::fillRows()
{
    data::Recordset rs
        = core::db().call(QStringLiteral("STATION..Nurse_GetHrt"), {m_workspace.header().idNum});
    if (rs.eof()) {
        // With no results the list is disabled, so no click can reach the blank row and enable
        // View.
        mshflexHeart->setEnabled(false);
        mshflexHeart->setRows(2);
        rs.close();
        return;
    }
    // An earlier admission without results may have left the list disabled.
    mshflexHeart->setEnabled(true);
    // Every record gets a row of its own, also one without a request number.
    mshflexHeart->bind(rs);
    rs.close();
}

void HeartStationTab::mshflexHeart_Click()
{
    clearValues();
    const int row = mshflexHeart->row();
    // In the order of the value labels, from the request number to the cardiologist.
    static const char *fields[6] = {"Request No.",      "TRANS. DATE",  "RESULT DATE",
                                    "EXAMINATION NAME", "ATTN. DOCTOR", "CARDIOLOGIST"};
    // Field i goes to label 6 + i: "EXAMINATION NAME" at 3 lands in label 9, ExamName. A change to
    // the order of either list has to be made in both.
    for (int i = 0; i < 6; ++i)
        lblHEart[std::size_t(RequestNo + i)]->setText(
            widgets::recordText(*mshflexHeart, row, QString::fromLatin1(fields[i])));
    cmdExitResultE[2]->setEnabled(true);
}

void HeartStationTab::cmdExitResultE_Click(int index)
{
    switch (HeartStationButton(index)) {
    case HeartStationButton::Exit:
        m_workspace.cmdExit_Click();
        break;
    case HeartStationButton::Refresh:
        Get_HeartResults();
        // The reload emptied the labels and replaced the rows, so View waits for a new click.
        cmdExitResultE[std::size_t(HeartStationButton::View)]->setEnabled(false);
        break;
    case HeartStationButton::View:
    // An index outside the three buttons is treated as View too.
    default:
        view();
        break;
    }
}

void HeartStationTab::view()
{
    const int row = mshflexHeart->row();
    const QString letter
        = widgets::recordText(*mshflexHeart, row, QStringLiteral("Form")).trimmed();
    const QString request
        = widgets::recordText(*mshflexHeart, row, QStringLiteral("Request No.")).trimmed();
    try {
        viewResult([&] {
            // A row without a form letter is taken as a package request, whose exams are fetched
            // with their own letters. A row with one prints directly, and only this road hands
            // over the reader code.
            return letter.isEmpty()
                ? PrintHeartStationResult(m_workspace.header().idNum, request)
                : printForm(letter, request, Road::View,
                            widgets::recordText(*mshflexHeart, row, QStringLiteral("ReaderID")));
        });
    } catch (const std::exception &e) {
        core::ShowError(e);
        // A failure on the letter's own templates leaves View to try again.
        if (!letter.isEmpty())
            return;
    }
    // Reached after a print and also after a failed package request; the next click on the list
    // enables View again.
    cmdExitResultE[2]->setEnabled(false);
}

bool HeartStationTab::PrintHeartStationResult(const QString &admission, const QString &request)
{
    data::Recordset rs = core::db().call(QStringLiteral("STATION..sp_Nurse_HS_Result_PackageExams"),
                                         {admission.trimmed(), request.trimmed()});
    bool printed = false;
    for (; !rs.eof(); rs.moveNext())
        if (printForm(fieldText(rs, "FormType").trimmed(), fieldText(rs, "RequestNum").trimmed(),
                      Road::Package, QString()))
            printed = true;
    rs.close();
    return printed;
}

QStringList HeartStationTab::echoValues(const QString &request) const
{
    const workspace::AdmissionHeader &header = m_workspace.header();
    const core::AppState &state = core::app();
    // Fifteen values matched by position. The empty strings hold places, so that the room stays
    // twelfth and the second copy of the request number fifteenth; dropping one would shift all
    // that follow. The address comes from the application state and the name from the workspace
    // header, so both must stand for the same patient.
    return {state.HospitalSettings.HospitalAddress1,
            request,
            header.patientName,
            state.CurrentPatient.CompleteAddress,
            header.age,
            header.sex,
            lblHEart[AttendingDoctor]->text(),
            QString(),
            QString(),
            QString(),
            QString(),
            header.room,
            QString(),
            QString(),
            request};
}

bool HeartStationTab::printForm(const QString &letter, const QString &request, Road road,
                                const QString &reader)
{
    // An unknown letter leaves before any report is opened.
    const HeartForm *form = heartForm(letter);
    if (!form)
        return false;
    QVariantList values;
    switch (form->values) {
    case Values::Echo:
        for (const QString &v : echoValues(request))
            values.append(v);
        break;
    case Values::Hemodynamic:
        values = {request, m_workspace.header().patientName, lblHEart[AttendingDoctor]->text(),
                  lblHEart[Cardiologist]->text()};
        break;
    case Values::Request:
        values = {request};
        break;
    }
    // The values are built once and serve both templates. D opens ArterialLower.rpt and then
    // ArterialLower2.rpt; A stops after one, at the null in its second slot. The bound is tested
    // first, so the index never runs past the array.
    for (int i = 0; i < 2 && form->templates[i]; ++i) {
        QString name = QString::fromLatin1(form->templates[i]);
        // At that site the reader decides the renal artery form; the reader code is compared
        // as it stands.
        if (form->letter == 'G' && road == Road::View
            && core::app().HospitalSettings.SiteCode == QLatin1String("QBTK")
            && reader != QLatin1String("D11"))
            name = QString::fromLatin1(renalArterySiteTemplate);
        core::OpenReport(name, values);
        showResultViewer(QString::fromLatin1(form->captions[i]));
    }
    // True says that the letter had a form; failures on the way leave as exceptions.
    return true;
}

void HeartStationTab::mshflexHeart_DblClick()
{
    const int row = mshflexHeart->row();
    const QString kind
        = widgets::recordText(*mshflexHeart, row, QStringLiteral("ReaderID")).trimmed();
    // ReaderID decides the kind of report row: E for the ECG, R for the pulmonary one. For any
    // other code a double-click does nothing.
    if (kind != QLatin1String("E") && kind != QLatin1String("R"))
        return;
    core::guarded(this, [&] { writeReportRow(kind, row); });
}

void HeartStationTab::writeReportRow(const QString &kind, int row)
{
    data::Connection &c = core::db();
    data::Recordset rs = c.call(
        QStringLiteral("sp_hrtsearchresult"),
        {kind, widgets::recordText(*mshflexHeart, row, QStringLiteral("Request No.")).trimmed()});
    // Without a stored reading nothing is written, so an existing report row stays as it is.
    if (rs.eof()) {
        rs.close();
        return;
    }
    // Values of the reading are stored trimmed: a Null reading is an empty text, not a blank.
    auto found = [&rs](const char *name) {
        return fieldText(rs, name).trimmed();
    };
    const workspace::AdmissionHeader &header = m_workspace.header();
    const QString patient = header.patientName;
    const QString age = header.age;
    const QString room = header.room;
    const QString doctor = lblHEart[AttendingDoctor]->text();
    const QString cardiologist = lblHEart[Cardiologist]->text();
    const QString resultDate
        = widgets::recordText(*mshflexHeart, row, QStringLiteral("RESULT DATE"));
    data::Params values;
    QString procedure;
    if (kind == QLatin1String("E")) {
        procedure = QStringLiteral("Nurse_addecg_rep");
        // The parameters go by position: these ten readings come first, then eleven more values,
        // 21 in all. The pulmonary procedure below takes twelve in an order of its own.
        for (const char *name : {"rhythm", "atrial", "ventric", "pwave", "pr_inter", "qrs",
                                 "st_seg", "twave", "qt_inter", "interpret"})
            values.append(found(name));
        values << patient << header.idNum << age << resultDate << found("ExamTime") << room
               << doctor << cardiologist << found("ResidentID") << found("bp") << found("WT");
    } else {
        procedure = QStringLiteral("Nurse_addpulmo_rep");
        values << patient << age
               << widgets::recordText(*mshflexHeart, row, QStringLiteral("EXAMINATION NAME"))
               << room << header.sex << doctor << found("Transtime") << found("Height")
               << resultDate << found("Result") << cardiologist << header.idNum;
    }
    // The values now hold everything needed from the reading, so it can be closed before the write
    // begins.
    rs.close();
    // The report row is replaced whole or not at all.
    data::Transaction transaction(c);
    // If this call throws, the commit is skipped and the exception goes up to the guard in
    // mshflexHeart_DblClick.
    c.call(procedure, values);
    transaction.commit();
}

} // namespace results
