/*
 * Shows and edits a patient's nursing profile: ticked allergies and histories, free texts and the
 * physical examination. A load clears the boxes, reads the tables into code slots and text boxes,
 * and last of all turns the slots into ticks. Saving goes the other way: ticks become slots, the
 * user is validated, and a single transaction writes the allergies, the nursing profile and, for
 * inpatients, the admission's history. The slot arrays and the kept allergy codes are the state
 * both directions share. Edit unlocks the boxes and the Save button, and a successful save locks
 * them again.
 */
#include "nursing/patient_profile_tab.h"

#include "components/column_limits.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/error_log.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "nursing/nursing_common.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/widgets/length_limit.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/window_model.h"
#include "platform/widgets/window_parts.h"
#include "workspace/frmFinal.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <utility>

namespace nursing {

using Shape = widgets::LayoutBuilder::Shape;

namespace {

const QString notification = QStringLiteral("Notification");

// Runs parallel to allergyCodes: the index ties a caption to its stored code, so Penicillin at
// index 7 is saved as M1. Both arrays must be changed together.
const char *const allergyCaptions[12]
    = {"Fish (tuna)",   "Eggs",       "Shrimps", "Crabs",          "Chicken", "Salted Fish",
       "Anchovy Sauce", "Penicillin", "Aspirin", "Urobison (IVP)", "Pollens", "House Dust"};
const char *const allergyCodes[12]
    = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "M1", "M2", "M3", "O1", "O2"};
// The position is what gets stored, as index + 1: Asthma at index 11 is saved as "12". Reordering
// or inserting captions would change the meaning of rows already saved, so new ones belong at the
// end.
const char *const pastCaptions[18] = {
    "Measles",   "Whooping Cough",  "Mumps",         "Chicken Pox", "Tonsilitis", "Scarlet Fever",
    "Diptheria", "Rheumatic Fever", "Typhoid Fever", "Malaria",     "Pleurisy",   "Asthma",
    "Influenza", "Arthritis",       "Amoebiasis",    "HIV",         "Gonorrhea",  "Syphilis"};
// Codes count within their own group: Arthritis is "7" here but "14" in the past history.
const char *const familyCaptions[8]
    = {"Cancer",   "Tuberculosis", "Kidney Disease", "Heart Disease",
       "Diabetes", "Henophilia",   "Arthritis",      "Nervous"};
const char *const socialCaptions[3]
    = {"Smoking", "Alcohol Intake", "Use/Abuse of Prohibited Drugs"};

QString allergyCode(int index)
{
    // The index must lie in 0 to 11; there is no check here. The signature matches historyCode, so
    // that either can be passed to fillGroup and checkGroup.
    return QString::fromLatin1(allergyCodes[index]);
}

// The history groups store the box's index + 1.
QString historyCode(int index)
{
    return QString::number(index + 1);
}

// The ticked boxes' codes in box order, into the group's codeSlots (the rest empty).
template<std::size_t N, std::size_t M>
void fillGroup(std::array<QString, N> &codeSlots, const std::array<QCheckBox *, M> &boxes,
               QString (*code)(int), const QStringList &kept = {})
{
    // Emptied first, so that a code whose box has since been unticked does not survive in a later
    // slot.
    codeSlots.fill(QString());
    std::size_t next = 0;
    for (std::size_t i = 0; i < M && next < N; ++i)
        if (boxes[i]->isChecked())
            codeSlots[next++] = code(int(i));
    // Kept codes follow the ticked ones, so their slot may change on a save. Stored F3, X9, M1
    // comes back as F3, M1, X9 and two empty slots.
    for (const QString &extra : kept)
        if (next < N)
            codeSlots[next++] = extra;
}

// Ticks the box whose code equals each slot (exact comparison); answers the codeSlots that match
// none.
template<std::size_t N, std::size_t M>
QStringList checkGroup(const std::array<QString, N> &codeSlots,
                       const std::array<QCheckBox *, M> &boxes, QString (*code)(int))
{
    QStringList unmatched;
    for (const QString &slot : codeSlots) {
        bool found = false;
        for (std::size_t i = 0; i < M && !found; ++i)
            if (code(int(i)) == slot) {
                // Ticking emits toggled, so the handler set up by watchLimit runs during a load as
                // well.
                boxes[i]->setChecked(true);
                found = true;
            }
        // An empty slot is merely unused and is not reported as unmatched.
        if (!found && !slot.isEmpty())
            unmatched << slot;
    }
    return unmatched;
}

QPlainTextEdit *profileBox(const char *name, QWidget *parent)
{
    // The parent owns the box, as usual in Qt; the tab's members only point to it.
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

} // namespace

PatientProfileTab::PatientProfileTab(workspace::frmFinal &workspace, QWidget *page)
    : QWidget(page), m_workspace(workspace)
{
    setObjectName(QStringLiteral("PatientProfileTab"));
    // The inner tab control belongs to the workspace, and its first page already holds the
    // admission rows. The boxes built below therefore sit on its pages, while this widget itself
    // carries only the row of buttons.
    widgets::TabControl *inner = workspace.tabPatientProfile;
    inner->setTabCaption(0, QStringLiteral("Admitting Information"));
    buildHistoryPage(inner->page(0));
    buildExaminationPage(inner->addTab(QStringLiteral("Physical Examination")));
    buildButtons();
    // What each box is saved into; the nursing profile's texts are unsized, the history's
    // admitting diagnosis and chief complaint are not.
    const std::pair<QWidget *, QStringList> columns[] = {
        {txtBriefHistory,
         {"STATION..tbNurseProfile.BriefHistory", "PATIENT_DATA..tbPatientHistory.BriefHistory"}},
        {txtSkin, {"STATION..tbNurseProfile.PEskin"}},
        {txtHeadNeck, {"STATION..tbNurseProfile.PEheadneck"}},
        {txtThorax, {"STATION..tbNurseProfile.PEthorax"}},
        {txtAbdomen, {"STATION..tbNurseProfile.PEabdomen"}},
        {txtExtremeties, {"STATION..tbNurseProfile.PEextremeties"}},
        {txtLympNodes, {"STATION..tbNurseProfile.PElympnodes"}},
        {txtGenitalia, {"STATION..tbNurseProfile.PEgenitalia"}},
        {txtRectal, {"STATION..tbNurseProfile.PErectal"}},
        {txtNeurological, {"STATION..tbNurseProfile.PEneurological"}},
        {txtOtherPE,
         {"STATION..tbNurseProfile.PEOthers",
          "PATIENT_DATA..tbPatientHistory.PhysicalExamination"}},
        {txtFMOthers, {"STATION..tbNurseProfile.Others"}},
        {txtAllergyOthers, {"PATIENT_DATA..tbMasterAllergies.Others"}},
        {workspace.txtADMDiagnosis, {"PATIENT_DATA..tbPatientHistory.ADMDiagnosis"}},
        {workspace.txtChiefComplaints, {"PATIENT_DATA..tbPatientHistory.ChiefComplaint"}},
    };
    // This has to come after the pages are built, because the table above copies the box pointers
    // they assign. Two boxes list two columns, since writeProfile stores their text in both
    // tables.
    for (const auto &[box, saved] : columns)
        components::limitToColumns(box, saved);
    // Below the inner tabs the workspace put on the page.
    widgets::LayoutBuilder::within(page).add(this);
    // Edit later opens only the diagnosis and the chief complaint; the impression and the manner
    // of admission stay read-only here.
    for (QLineEdit *box : {workspace.txtADMDiagnosis, workspace.txtChiefComplaints,
                           workspace.txtImpression, workspace.txtMannerOfAdmission})
        box->setReadOnly(true);
    cmdSaveprofile->setEnabled(false);
}

widgets::LayoutBuilder PatientProfileTab::checkFrame(widgets::LayoutBuilder &groups,
                                                     const QString &caption,
                                                     const char *const *captions, int count,
                                                     QCheckBox **boxes, const char *name)
{
    // Filled in by the group() call below, and needed as the parent of the check boxes. `boxes`
    // must have room for `count` pointers. The grid is returned so that the caller can add rows
    // beneath the boxes.
    QGroupBox *frame = nullptr;
    // Tight rows: the whole tab fits the ward's screen without scrolling.
    widgets::LayoutBuilder grid
        = groups.group(caption, &frame, Shape::Grid).margins(6, 2, 6, 2).rowSpacing(0);
    const int perColumn = count > 6 ? 6 : count;
    for (int i = 0; i < count; ++i) {
        boxes[i] = new QCheckBox(QString::fromLatin1(captions[i]), frame);
        boxes[i]->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        // Boxes run down a column before starting the next. With six to a column, the eighth
        // family box (i = 7) lands in row 1, column 1.
        grid.cell(i % perColumn, i / perColumn, boxes[i]);
    }
    return grid;
}

void PatientProfileTab::buildHistoryPage(QWidget *page)
{
    // Below the workspace's admission rows, in their grid of a caption and a box column.
    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(page);
    // Taken before anything is added: it is the first free row below the workspace's own. The
    // groups go in this row and the brief history in the next.
    const int row = form.cellRows();
    txtAllergyOthers = profileBox("txtAllergyOthers", page);
    txtFMOthers = profileBox("txtFMOthers", page);
    txtBriefHistory = profileBox("txtBriefHistory", page);
    // Two lines each, scrolling beyond: the tab stays within the ward's screen.
    for (QPlainTextEdit *box : {txtAllergyOthers, txtFMOthers, txtBriefHistory})
        box->setFixedHeight(2 * box->fontMetrics().lineSpacing() + 10);
    txtAllergyKept = new QLineEdit(page);
    txtAllergyKept->setObjectName(QStringLiteral("txtAllergyKept"));
    txtAllergyKept->setReadOnly(true);
    txtAllergyKept->setToolTip(QStringLiteral("Stored allergy codes without a box"));

    widgets::LayoutBuilder groups = form.cellColumns(row, 0, 1, 2);
    widgets::LayoutBuilder allergies = checkFrame(
        groups, QStringLiteral("Allergies:"), allergyCaptions, 12, chkAllergy.data(), "chkAllergy");
    // The check boxes fill rows 0 to 5 in two columns, so row 6 is the first free one, and the
    // span of 2 covers both columns.
    allergies.cell(6, 0, txtAllergyKept, 1, 2);
    allergies.cell(7, 0, txtAllergyOthers, 1, 2);
    checkFrame(groups, QStringLiteral("Family History:"), familyCaptions, 8, chkFH.data(), "chkFH")
        .cell(6, 0, txtFMOthers, 1, 2);
    checkFrame(groups, QStringLiteral("Past History:"), pastCaptions, 18, chkPH.data(), "chkPH");
    // The doubled ampersand shows as a single one; a lone "&" would mark a shortcut key in a group
    // box title.
    checkFrame(groups, QStringLiteral("Personal && Social History"), socialCaptions, 3,
               chkPSH.data(), "chkPSH");
    // The page's room below goes to the brief history, not to the workspace's last row.
    if (row > 0)
        form.rowStretch(row - 1, 0);
    form.cell(row + 1, 0, new QLabel(QStringLiteral("Brief History:"), page));
    form.cell(row + 1, 1, txtBriefHistory);
    form.rowStretch(row + 1, 1);

    // The limits equal the number of slots that are loaded and saved for the group; without them
    // fillGroup would silently drop the surplus ticks. The social group needs none, having three
    // boxes for three slots.
    watchLimit(chkAllergy.data(), 12, 5, QStringLiteral("You may only choose five(5) allergies."));
    watchLimit(chkFH.data(), 8, 4, QStringLiteral("You may only choose four(4) items."));
    watchLimit(chkPH.data(), 18, 4, QStringLiteral("You may only choose four(4) items."));
}

void PatientProfileTab::buildExaminationPage(QWidget *page)
{
    // Pointers to members let one loop both create a box and assign it to its field. The table's
    // order is also the order on the page.
    const struct
    {
        QPlainTextEdit *PatientProfileTab::*box;
        const char *name;
        const char *label;
    } boxes[] = {
        {&PatientProfileTab::txtSkin, "txtSkin", "Skin"},
        {&PatientProfileTab::txtHeadNeck, "txtHeadNeck", "Head/ Neck"},
        {&PatientProfileTab::txtThorax, "txtThorax", "Thorax"},
        {&PatientProfileTab::txtAbdomen, "txtAbdomen", "Abdo- men"},
        {&PatientProfileTab::txtExtremeties, "txtExtremeties", "Extre- meties"},
        {&PatientProfileTab::txtLympNodes, "txtLympNodes", "Lymp Nodes"},
        {&PatientProfileTab::txtGenitalia, "txtGenitalia", "Genitalia"},
        {&PatientProfileTab::txtRectal, "txtRectal", "Rectal"},
        {&PatientProfileTab::txtNeurological, "txtNeurological", "Neuro Exam"},
        {&PatientProfileTab::txtOtherPE, "txtOtherPE", "Other Physical Examination Data"},
    };
    // Each caption stands beside its box, two boxes a row, so the page fits the ward's screen
    // without scrolling.
    widgets::LayoutBuilder grid = widgets::LayoutBuilder::within(page);
    // Only the box columns stretch; the caption columns 0 and 2 keep the width they need.
    grid.columnStretch(1, 1);
    grid.columnStretch(3, 1);
    int i = 0;
    for (const auto &b : boxes) {
        this->*b.box = profileBox(b.name, page);
        // The design's captions that break after their hyphen ("Abdo- men") take that break: on
        // one line they read as misspelt words.
        auto *caption
            = new QLabel(QString::fromLatin1(b.label).replace(QStringLiteral("- "), "-\n"), page);
        caption->setWordWrap(true);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Two caption and box pairs share a row: i = 3 gives row 1, with the caption in column 2
        // and the box in column 3.
        grid.cell(i / 2, (i % 2) * 2, caption);
        grid.cell(i / 2, (i % 2) * 2 + 1, this->*b.box);
        ++i;
    }
    // Enter in the lymph-node box moves on as Tab does; the other boxes take a new line.
    widgets::ControlEvents *keys = widgets::ControlEvents::of(txtLympNodes);
    // Both keys are needed: Key_Return is the main Enter key and Key_Enter the one on the keypad.
    connect(keys, &widgets::ControlEvents::keyDown, this, [](int &keyCode, Qt::KeyboardModifiers) {
        if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter)
            keyCode = 0; // no new line
    });
    // The focus moves on the character event, where Enter arrives as 13; other characters pass
    // through unchanged.
    connect(keys, &widgets::ControlEvents::keyPress, this, [this](int &keyAscii) {
        if (keyAscii != 13)
            return;
        keyAscii = 0;
        focusNext(txtLympNodes);
    });
}

// The tab's own row of buttons, below the workspace's inner tabs.
void PatientProfileTab::buildButtons()
{
    const auto button = [this](const char *caption, const char *name) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    cmdViewSummary = button("View Clinical Summary", "cmdViewSummary");
    cmdEXitProfile = button("Exit", "cmdEXitProfile");
    cmdUpdate = button("&Edit", "cmdUpdate");
    cmdSaveprofile = button("S&ave", "cmdSaveprofile");
    cmdProfileRefresh = button("Refresh", "cmdProfileRefresh");
    widgets::LayoutBuilder row = widgets::LayoutBuilder(this, 0).columns();
    row.add(cmdViewSummary);
    // The stretch keeps the summary button at the left and pushes the other four to the right.
    row.stretch(1);
    for (QPushButton *b : {cmdUpdate, cmdSaveprofile, cmdProfileRefresh, cmdEXitProfile})
        row.add(b);
    connect(cmdViewSummary, &QPushButton::clicked, this, [this] { cmdViewSummary_Click(); });
    connect(cmdEXitProfile, &QPushButton::clicked, this, [this] { cmdEXitProfile_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdSaveprofile, &QPushButton::clicked, this, [this] { cmdSaveprofile_Click(); });
    connect(cmdProfileRefresh, &QPushButton::clicked, this, [this] { cmdProfileRefresh_Click(); });
}

// Every change of a box of the group counts its ticks (the load's too); over the limit the
// box just ticked is unticked after the message. Kept allergy codes count as ticks.
void PatientProfileTab::watchLimit(QCheckBox *const *boxes, int count, int limit,
                                   const QString &message)
{
    for (int i = 0; i < count; ++i) {
        QCheckBox *box = boxes[i];
        // The captures are copies, but `boxes` points into the tab's member array, so the ticks
        // are counted as they stand at the moment of the change.
        connect(box, &QCheckBox::toggled, this, [=, this](bool checked) {
            if (!checked)
                return;
            // Comparing the array's address tells whether this is the allergy group. Two kept
            // codes and four ticks make 6, over the limit of 5, so the fourth tick is taken back.
            int ticked = boxes == chkAllergy.data() ? int(KeptAllergies.size()) : 0;
            for (int k = 0; k < count; ++k)
                ticked += boxes[k]->isChecked() ? 1 : 0;
            if (ticked <= limit)
                return;
            widgets::msgBox(message, widgets::vbInformation, notification);
            // This emits toggled again, now with false, and the handler returns at its first test,
            // so no second message follows.
            box->setChecked(false);
        });
    }
}

std::vector<QPlainTextEdit *> PatientProfileTab::profileBoxes() const
{
    // Clearing, unlocking and locking go through this list, so a new text box must be added here.
    // Loading and saving name their boxes themselves, because each is tied to a particular column
    // or parameter.
    return {txtBriefHistory, txtSkin,          txtHeadNeck,  txtThorax, txtAbdomen,
            txtExtremeties,  txtLympNodes,     txtGenitalia, txtRectal, txtNeurological,
            txtOtherPE,      txtAllergyOthers, txtFMOthers};
}

// By the admission number: a last character "B" is an out-patient or emergency visit.
bool PatientProfileTab::isInpatient() const
{
    // Trimmed first, since a trailing blank would hide the letter: "1234b " still counts as an
    // outpatient or emergency visit. An empty number counts as an inpatient's.
    return !m_workspace.header().idNum.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
}

// --- load
// -----------------------------------------------------------------------------------------

void PatientProfileTab::LoadPatientProfile()
{
    // The order matters. Clearing comes first because a reader without a row changes nothing, and
    // the previous patient's data would remain. The history is read after the nursing profile
    // because it overwrites two of its texts. The ticks come last, once the slots are filled.
    m_workspace.tabPatientProfile->setTab(0);
    clearProfile();
    loadAllergies();
    loadNurseProfile();
    if (isInpatient())
        loadHistory();
    checkSlots();
}

void PatientProfileTab::clearProfile()
{
    // Emptied before the load ticks its boxes, or the limit would count the previous patient's
    // kept codes. Unticking below never raises the limit message, as the handler ignores it.
    KeptAllergies.clear();
    txtAllergyKept->clear();
    for (QCheckBox *box : chkAllergy)
        box->setChecked(false);
    for (QCheckBox *box : chkFH)
        box->setChecked(false);
    for (QCheckBox *box : chkPH)
        box->setChecked(false);
    for (QCheckBox *box : chkPSH)
        box->setChecked(false);
    AllergySlots.fill(QString());
    PHSlots.fill(QString());
    FHSlots.fill(QString());
    PSHSlots.fill(QString());
    for (QPlainTextEdit *box : profileBoxes())
        box->clear();
}

void PatientProfileTab::loadAllergies()
{
    const data::Recordset rs = core::db().open(
        QStringLiteral("SELECT * FROM PATIENT_DATA..tbMasterAllergies WHERE Hospnum = ?"),
        {m_workspace.header().hospNum});
    // With no row, the slots and the text stay empty as clearProfile left them.
    if (rs.eof())
        return;
    // The columns are numbered from 1 and the slots from 0: AllergyID1 goes to slot 0. The slots
    // are only read here; checkSlots ticks the boxes.
    for (int i = 0; i < 5; ++i)
        AllergySlots[std::size_t(i)]
            = rs.field(QStringLiteral("AllergyID%1").arg(i + 1)).toString();
    txtAllergyOthers->setPlainText(rs.field(QStringLiteral("Others")).toString());
}

void PatientProfileTab::loadNurseProfile()
{
    const data::Recordset rs = core::db().open(
        QStringLiteral("SELECT * FROM STATION..tbNurseProfile WHERE Hospnum = ? AND IDNum = ?"),
        {m_workspace.header().hospNum, m_workspace.header().idNum});
    if (rs.eof())
        return;
    const auto text = [&rs](const QString &field) {
        return rs.field(field).toString();
    };
    for (int i = 0; i < 4; ++i) {
        PHSlots[std::size_t(i)] = text(QStringLiteral("PH%1").arg(i + 1));
        FHSlots[std::size_t(i)] = text(QStringLiteral("FH%1").arg(i + 1));
    }
    // The social history has three columns, against four for each of the other two histories.
    for (int i = 0; i < 3; ++i)
        PSHSlots[std::size_t(i)] = text(QStringLiteral("PSH%1").arg(i + 1));
    // The column called Others holds the family history's free text here. The allergies' free text
    // comes from a column of the same name in another table, so txtAllergyOthers is absent from
    // this list.
    const std::pair<QPlainTextEdit *, const char *> boxes[]
        = {{txtBriefHistory, "BriefHistory"}, {txtSkin, "PEskin"},
           {txtHeadNeck, "PEheadneck"},       {txtThorax, "PEthorax"},
           {txtAbdomen, "PEabdomen"},         {txtExtremeties, "PEextremeties"},
           {txtLympNodes, "PElympnodes"},     {txtGenitalia, "PEgenitalia"},
           {txtRectal, "PErectal"},           {txtNeurological, "PEneurological"},
           {txtOtherPE, "PEOthers"},          {txtFMOthers, "Others"}};
    for (const auto &[box, field] : boxes)
        box->setPlainText(text(QString::fromLatin1(field)));
}

void PatientProfileTab::loadHistory()
{
    const data::Recordset rs
        = core::db().open(QStringLiteral("SELECT ISNULL(BriefHistory, '') AS BriefHistory, "
                                         "ISNULL(PhysicalExamination, '') AS PhysicalExamination "
                                         "FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"),
                          {m_workspace.header().idNum.trimmed()});
    // Without a history row, the brief history and the other examination data keep the nursing
    // profile's text. With one, its text replaces them even when it is empty.
    if (rs.eof())
        return;
    txtBriefHistory->setPlainText(rs.field(QStringLiteral("BriefHistory")).toString());
    txtOtherPE->setPlainText(rs.field(QStringLiteral("PhysicalExamination")).toString());
}

// Kept allergy codes are set aside first, so the limit counts them while the boxes tick.
void PatientProfileTab::checkSlots()
{
    for (const QString &slot : AllergySlots) {
        bool known = false;
        // Compared exactly, as checkGroup does, so a code is either kept or ticked and never both.
        for (int i = 0; i < 12; ++i)
            known = known || allergyCode(i) == slot;
        if (!known && !slot.isEmpty())
            KeptAllergies << slot;
    }
    txtAllergyKept->setText(KeptAllergies.join(QStringLiteral(", ")));
    // With slots F3, X9, M1, the code X9 is already kept by now, and the boxes at index 2 and 7
    // are ticked.
    checkGroup(AllergySlots, chkAllergy, allergyCode);
    checkGroup(PHSlots, chkPH, historyCode);
    checkGroup(FHSlots, chkFH, historyCode);
    checkGroup(PSHSlots, chkPSH, historyCode);
}

void PatientProfileTab::fillSlots()
{
    // Only the allergies pass kept codes; the three histories are rebuilt from their ticks alone.
    fillGroup(AllergySlots, chkAllergy, allergyCode, KeptAllergies);
    fillGroup(PHSlots, chkPH, historyCode);
    fillGroup(FHSlots, chkFH, historyCode);
    fillGroup(PSHSlots, chkPSH, historyCode);
}

// --- edit, save
// -------------------------------------------------------------------------------------

void PatientProfileTab::cmdUpdate_Click()
{
    for (QPlainTextEdit *box : profileBoxes())
        box->setReadOnly(false);
    // The diagnosis and chief complaint belong to the admission, which is written for inpatients
    // only, so they stay locked for other visits. They also stay locked at the one site whose code
    // is tested here.
    const bool editable = isInpatient()
        && core::app().HospitalSettings.SiteCode.trimmed() != QLatin1String("ZELOR");
    m_workspace.txtADMDiagnosis->setReadOnly(!editable);
    m_workspace.txtChiefComplaints->setReadOnly(!editable);
    cmdSaveprofile->setEnabled(true);
}

void PatientProfileTab::lockBoxes()
{
    for (QPlainTextEdit *box : profileBoxes())
        box->setReadOnly(true);
    m_workspace.txtADMDiagnosis->setReadOnly(true);
    m_workspace.txtChiefComplaints->setReadOnly(true);
}

void PatientProfileTab::cmdSaveprofile_Click()
{
    // The slots are rebuilt from the ticks before the user is asked. Answering No loses nothing:
    // the boxes are untouched, and the next save fills the slots anew.
    fillSlots();
    if (!validateUserUntil(QStringLiteral("Are you sure you want to update the Patient Profile?")))
        return;
    // saveProfile has already shown the error by now. Returning here leaves the typed text in the
    // boxes and skips the success message and the locking.
    if (!saveProfile())
        return;
    // Committed: the message no longer holds a transaction open.
    widgets::msgBox(QStringLiteral("Patient Profile Successfully Updated!"), widgets::vbInformation,
                    notification);
    lockBoxes();
    // Runs after the commit, so a failure while reloading the header cannot undo the saved
    // profile.
    core::guarded(this, [&] { m_workspace.LoadPatientHeader(); });
}

// Stores the profile whole or not at all; a failure is shown and nothing is kept of it.
bool PatientProfileTab::saveProfile()
{
    try {
        // Must precede the write, which stamps the profile with the server time held in the
        // application state.
        core::RefreshServerDate();
        writeProfile();
        return true;
    } catch (const std::exception &error) {
        // By the time this handler runs, unwinding has destroyed the Transaction in writeProfile,
        // so the message box does not hold it open. A database error gives its own description,
        // other exceptions their what() text.
        const auto *dbError = dynamic_cast<const data::DbError *>(&error);
        core::failureBox(error,
                         QStringLiteral("Error While Saving Patient Profile  ")
                             + (dbError ? dbError->description() : QString::fromUtf8(error.what())),
                         widgets::vbOKOnly, QString());
        return false;
    }
}

void PatientProfileTab::writeProfile()
{
    const workspace::AdmissionHeader &header = m_workspace.header();
    const core::AppState &state = core::app();
    data::Connection &c = core::db();
    data::Transaction transaction(c);
    // The parameters go by position: hospital number, the allergy slots in order, then the free
    // text. Empty slots are sent too, since leaving one out would shift those after it.
    data::Params allergy {header.hospNum};
    for (const QString &slot : AllergySlots)
        allergy << slot;
    allergy << txtAllergyOthers->toPlainText();
    c.call(QStringLiteral("STATION..Nurse_Save_Allergy"), allergy);
    // The allergy procedure takes no user: the row names who saved it by a statement of its own.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMasterAllergies SET UserID = ? WHERE "
                             "Hospnum = ?"),
              {state.ValidatedUserID.trimmed(), header.hospNum.trimmed()});

    // The order is fixed by the procedure's parameters and differs from the screen's: past
    // history, then social, then family. Two of the free texts come after the stamp and the user.
    // Reordering the loops would put codes into the wrong fields.
    data::Params profile {header.hospNum, header.idNum};
    for (QPlainTextEdit *box :
         {txtBriefHistory, txtSkin, txtHeadNeck, txtThorax, txtAbdomen, txtExtremeties,
          txtLympNodes, txtGenitalia, txtRectal, txtNeurological})
        profile << box->toPlainText();
    for (const QString &slot : PHSlots)
        profile << slot;
    for (const QString &slot : PSHSlots)
        profile << slot;
    for (const QString &slot : FHSlots)
        profile << slot;
    profile << stampText(state.ServerDateTime) << state.ValidatedUserID
            << txtFMOthers->toPlainText() << txtOtherPE->toPlainText();
    c.call(QStringLiteral("STATION..Nurse_Save_Profile"), profile);
    cmdSaveprofile->setEnabled(false);
    // Inpatients only, matching the load, which reads these history texts back under the same
    // condition. The brief history and other examination data are thus stored twice, and the next
    // load shows this copy.
    if (isInpatient())
        c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET ADMDiagnosis = ?, "
                                 "ChiefComplaint = ?, BriefHistory = ?, PhysicalExamination = ? "
                                 "WHERE IDNum = ?"),
                  {header.admittingDiagnosis.trimmed(), header.chiefComplaints.trimmed(),
                   txtBriefHistory->toPlainText().trimmed(), txtOtherPE->toPlainText().trimmed(),
                   header.idNum});
    // An exception in a step above skips this line, so the tables change together or not at all.
    transaction.commit();
}

// --- the other buttons
// ----------------------------------------------------------------------------

void PatientProfileTab::cmdProfileRefresh_Click()
{
    // Loading clears the boxes first, so text and ticks not yet saved are dropped.
    core::guarded(this, [&] { LoadPatientProfile(); });
}

void PatientProfileTab::cmdEXitProfile_Click()
{
    // Does nothing while no patient is loaded in the header.
    exitWorkspace(m_workspace);
}

void PatientProfileTab::cmdViewSummary_Click()
{
    core::guarded(this, [&] {
        // The report and its parameters are set here; ShowReport below gets only a title and
        // flags, so the two calls must stay in this order.
        core::OpenReport(
            QStringLiteral("Clinical_Summary.RPT"),
            {m_workspace.header().idNum.trimmed(), core::app().HospitalSettings.HospitalAddress1});
        core::ShowReport(false, QStringLiteral("Clinical Summary"), false, false);
    });
}

} // namespace nursing
