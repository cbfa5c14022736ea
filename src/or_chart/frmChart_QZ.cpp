// The operating-room nurses' record: layout, load, save, print and delete. The count grids are
// in frmChart_QZ_counts.cpp.
#include "or_chart/frmChart_QZ.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/load_settings.h"
#include "core/user_validation.h"
#include "or_record/record_commands.h"
#include "or_record/record_layout.h"
#include "or_record/record_parts.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/time_picker.h"
#include "platform/widgets/window_parts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace or_chart {

using Shape = widgets::LayoutBuilder::Shape;

namespace {

using or_record::indexed;
using or_record::lineBox;

// Titles and captions on this form are plain literals, so this wrapper converts them once and
// hands back the builder of a new titled frame at the given cell of the page grid.
widgets::LayoutBuilder frameIn(widgets::LayoutBuilder &grid, const char *title, int row, int col)
{
    return or_record::gridFrame(grid, QString::fromLatin1(title), row, col);
}

// The last argument is usually the label showing the name behind a code, but it may be a second
// input: the operation's start and end lines pass a time picker there, beside the date.
void line(widgets::LayoutBuilder &frame, int row, const char *caption, QWidget *box,
          QWidget *label = nullptr)
{
    or_record::frameLine(frame, row, QString::fromLatin1(caption), box, label);
}

// Spaces count as nothing entered, so a nurse or room box holding only spaces fails the checks in
// ValidateNursesRecord.
bool blank(const QString &text)
{
    return values::trim(text).isEmpty();
}

} // namespace

// Turns a procedure's unit into one of the three words cboCategory offers: 30 gives Minor, 31 and
// 80 give Medium, 81 gives Major. An empty result means no category could be derived, and
// loadRecord then leaves the box as it is.
QString categoryFromUnit(const QVariant &unit)
{
    // A null unit is sorted out before the text conversion, so null and non-numeric text both end
    // as an empty optional and not as zero, which would count as Minor.
    const std::optional<double> n
        = unit.isNull() ? std::nullopt : values::toNumber(unit.toString());
    if (!n)
        return {};
    if (*n <= 30)
        return QStringLiteral("Minor");
    // The bands are written for whole units. A fraction between two of them, such as 30.5, matches
    // none and falls through to the empty string.
    if (*n >= 31 && *n <= 80)
        return QStringLiteral("Medium");
    if (*n >= 81)
        return QStringLiteral("Major");
    return {};
}

frmChart_QZ::frmChart_QZ()
    : OperationRecordForm(widgets::WindowKind::Dialog,
                          widgets::FixedBorder | widgets::CenterScreen | widgets::NoTaskbar)
{
    // The form sees each key before the focused box does, which onKeyPress relies on to replace
    // characters in whichever box is being typed into.
    setKeyPreview(true);
}

// --- layout ---

void frmChart_QZ::buildControls()
{
    setObjectName(QStringLiteral("frmChart_QZ"));
    setWindowTitle(QStringLiteral("Operation Room Nurses Record"));
    widgets::LayoutBuilder outer = widgets::LayoutBuilder::within(this, Shape::Grid);
    buildHeader();
    outer.cell(0, 0, frame3);
    SSTab2 = new widgets::TabControl(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    outer.cell(1, 0, SSTab2);
    buildDetails(SSTab2->addTab(QStringLiteral("Operation Details")));
    buildOthers(SSTab2->addTab(QStringLiteral("Others")));
    // The command buttons: a column right of the header and the tabs, a row below the tabs.
    widgets::LayoutBuilder right = outer.cellColumns(0, 1, 2, 1).column();
    widgets::LayoutBuilder bottom = outer.cellColumns(2, 0);
    const char *captions[4]
        = {"&Save", "&Close", "Print OR Nurse Record", "Print Record of Operation"};
    for (int i = 0; i < 4; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(indexed("cmdOption", i));
        // Qt makes push buttons in a dialog react to Enter by default. Enter is also a key used in
        // the entry boxes, so the buttons give that up and must be clicked or reached by their
        // shortcut.
        cmdOption[i]->setAutoDefault(false);
    }
    cmdReset = new QPushButton(QStringLiteral("&Delete"), this);
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    cmdReset->setAutoDefault(false);
    right.add(cmdOption[0]);
    right.add(cmdReset);
    right.add(cmdOption[1]);
    right.stretch();
    bottom.add(cmdOption[2]);
    bottom.add(cmdOption[3]);
    bottom.stretch();
    or_record::fixSizeToLayout(this, 13410, 8520);
    // Registration and signal connections use the widgets by pointer and object name, so both come
    // after the header and the tabs have been built and named.
    registerControls();
    connectHandlers();
}

// Builds the read-only patient header from a table. Each row holds the address of a member
// pointer, so the loop can create the box and store it in its member in one go; adding a field
// takes one more row.
void frmChart_QZ::buildHeader()
{
    frame3 = new QGroupBox(this);
    widgets::LayoutBuilder grid = widgets::LayoutBuilder::within(frame3, Shape::Grid);
    const std::tuple<QLineEdit **, const char *, const char *> fields[] = {
        {&txtPatient, "txtPatient", "Patient Name"},
        {&txtDoctor1, "txtDoctor1", "Admitting Dr.:"},
        {&txtDoctor2, "txtDoctor2", "Attending Dr.:"},
        {&txtDoctor3, "txtDoctor3", "Attending Dr.:"},
        {&txtId, "txtId", "Admission#"},
        {&txtPno, "txtPno", "Hospital#"},
        {&txtDateAdmitted, "txtDateAdmitted", "ADM. Date"},
        {&txtDiagnosis, "txtDiagnosis", "ADM Diag."},
        {&txtDob, "txtDob", "Birthdate"},
        {&txtRoom, "txtRoom", "Room #"},
        {&txtAge, "txtAge", "Age"},
        {&txtSex, "txtSex", "Sex"},
        {&txtStatus, "txtStatus", "Status"},
        {&txtAdiet, "txtAdiet", "Diet"},
        {&txtDateDischarged, "txtDateDischarged", "DCR. Date"},
        {&txtBloodType, "txtBloodType", "B.T."},
    };
    int i = 0;
    for (const auto &[box, name, caption] : fields) {
        *box = lineBox(frame3, QString::fromLatin1(name));
        (*box)->setReadOnly(true);
        // Four fields go on a row and each takes two columns, caption then box. Field 6, the
        // admission date, lands on row 1 with its caption in column 4 and its box in column 5.
        grid.cell(i / 4, (i % 4) * 2, new QLabel(QString::fromLatin1(caption), frame3));
        grid.cell(i / 4, (i % 4) * 2 + 1, *box);
        ++i;
    }
    widgets::keepWidth(txtPatient, widgets::nameBoxWidth);
    for (QLineEdit *doctor : {txtDoctor1, txtDoctor2, txtDoctor3})
        widgets::keepWidth(doctor, widgets::doctorBoxWidth);
    for (QLineEdit *date : {txtDateAdmitted, txtDateDischarged})
        widgets::keepWidth(date, widgets::dateTimeBoxWidth);
}

// Lays out the first tab. The boxes are created on the page first and then placed in titled
// frames, so the array indexes follow the object names and not the position on screen.
void frmChart_QZ::buildDetails(QWidget *page)
{
    widgets::LayoutBuilder grid = widgets::LayoutBuilder::within(page, Shape::Grid);
    // Numbers 8 and 11 get no label, so code that walks lblInfo has to skip them, as the list in
    // ClearOperationEntries does.
    for (int i = 0; i < 14; ++i)
        if (i != 8 && i != 11) {
            lblInfo[i] = new QLabel(page);
            lblInfo[i]->setObjectName(indexed("lblInfo", i));
            lblInfo[i]->setFrameShape(QFrame::Panel);
            lblInfo[i]->setMinimumWidth(150);
        }
    or_record::lineBoxes(page, "txtSurgeon", txtSurgeon);
    or_record::lineBoxes(page, "txtSNurse", txtSNurse);
    or_record::lineBoxes(page, "txtCNurse", txtCNurse);
    or_record::lineBoxes(page, "txtAnesth", txtAnesth);
    txtOtherSurgeons = lineBox(page, QStringLiteral("txtOtherSurgeons"));
    txtCOthers = lineBox(page, QStringLiteral("txtCOthers"));
    txtSOthers = lineBox(page, QStringLiteral("txtSOthers"));
    txtAnesthesiologist = lineBox(page, QStringLiteral("txtAnesthesiologist"));
    txtAnesOthers = lineBox(page, QStringLiteral("txtAnesOthers"));
    txtAnesthesia = lineBox(page, QStringLiteral("txtAnesthesia"));
    widgets::LayoutBuilder surgeons = frameIn(grid, "Surgeons", 0, 0);
    line(surgeons, 0, "Surgeon    :", txtSurgeon[0], lblInfo[0]);
    line(surgeons, 1, "1st Asst. :", txtSurgeon[1], lblInfo[1]);
    line(surgeons, 2, "2nd Asst. :", txtSurgeon[2], lblInfo[2]);
    line(surgeons, 3, "Others:", txtOtherSurgeons);
    widgets::LayoutBuilder circulating = frameIn(grid, "Circulating Nurse", 0, 1);
    line(circulating, 0, "C. Nurse - 1:", txtCNurse[0], lblInfo[5]);
    line(circulating, 1, "2:", txtCNurse[1], lblInfo[6]);
    line(circulating, 2, "Others:", txtCOthers);
    widgets::LayoutBuilder scrub = frameIn(grid, "Scrub Nurse", 1, 1);
    line(scrub, 0, "S. Nurse - 1:", txtSNurse[0], lblInfo[3]);
    line(scrub, 1, "2:", txtSNurse[1], lblInfo[4]);
    line(scrub, 2, "Others:", txtSOthers);
    widgets::LayoutBuilder anesthesia = frameIn(grid, "Anesthesiologist", 1, 0);
    line(anesthesia, 0, "Anesthesiologist :", txtAnesthesiologist, lblInfo[7]);
    // These four are created but given no place in any frame. Left visible, they would be drawn at
    // the corner of the page over the other controls.
    for (QWidget *hidden :
         {static_cast<QWidget *>(txtAnesth[0]), static_cast<QWidget *>(txtAnesth[1]),
          static_cast<QWidget *>(lblInfo[10]), static_cast<QWidget *>(lblInfo[12])})
        hidden->hide();
    line(anesthesia, 1, "Others", txtAnesOthers);
    line(anesthesia, 2, "Anesthetic", txtAnesthesia);
    // Elements 0 and 4 are dates, while 1, 2, 5, 7 and 8 are times. Numbers 3 and 6 are not
    // created, which is why the loops over this array list their indexes instead of counting
    // through.
    for (int i : {0, 4})
        dtpOperation[i] = new widgets::DatePicker(page);
    for (int i : {1, 2, 5, 7, 8})
        dtpOperation[i] = new widgets::TimePicker(page);
    for (int i : {0, 1, 2, 4, 5, 7, 8})
        dtpOperation[i]->setObjectName(indexed("dtpOperation", i));
    line(anesthesia, 3, "Time Began :", dtpOperation[5]);
    widgets::LayoutBuilder times = frameIn(grid, "Date/time of Operation", 2, 0);
    // The pairs do not follow the numbering: the start is date 0 with time 1, the end is date 4
    // with time 2. The day given to each time in registerControls has to agree with this.
    line(times, 0, "Operation Began:", dtpOperation[0], dtpOperation[1]);
    line(times, 1, "Operation Ended:", dtpOperation[4], dtpOperation[2]);
    line(times, 2, "Patient IN :", dtpOperation[7]);
    line(times, 3, "Patient OUT :", dtpOperation[8]);
    widgets::LayoutBuilder procedure = frameIn(grid, "Operating Procedure/Room", 2, 1);
    txtOPerformed = lineBox(page, QStringLiteral("txtOPerformed"));
    // The procedure code comes from ProcedureID and is normally fixed. runLoadSteps unlocks the
    // box when the ClinicalOperationWithNoPostCharge parameter is on.
    txtOPerformed->setReadOnly(true);
    txtORNumber = lineBox(page, QStringLiteral("txtORNumber"));
    cboCategory = new QComboBox(page);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    // Editable, so that text outside the three listed words can be shown and entered too.
    cboCategory->setEditable(true);
    cboCategory->addItems(
        {QStringLiteral("Major"), QStringLiteral("Medium"), QStringLiteral("Minor")});
    // Adding items to an empty combo box selects the first one. Without this line an untouched
    // record would start out as Major.
    cboCategory->setEditText(QString());
    line(procedure, 0, "Procedure", txtOPerformed, lblInfo[9]);
    line(procedure, 1, "OR Rm#. :", txtORNumber);
    line(procedure, 2, "Category :", cboCategory);
    auto *sponge = new QWidget(page);
    widgets::LayoutBuilder row = widgets::LayoutBuilder::within(sponge, Shape::Row);
    optSponge[0] = new QRadioButton(QStringLiteral("YES"), sponge);
    optSponge[1] = new QRadioButton(QStringLiteral("NO"), sponge);
    row.add(optSponge[0]);
    row.add(optSponge[1]);
    line(procedure, 3, "Sponge Count :", sponge);
    // The third element of txtSNurse is not a further scrub nurse: it sits under the sponge count,
    // as the nurse belonging to that count.
    line(procedure, 4, "Nurse", txtSNurse[2], lblInfo[13]);
}

// Builds the second tab, which holds tabs of its own: the diagnoses and materials, the nurse's
// remarks, the count grids and the description of the operation.
void frmChart_QZ::buildOthers(QWidget *page)
{
    SSTab1 = new widgets::TabControl(page);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    widgets::LayoutBuilder::within(page).add(SSTab1);
    // All seven areas start out on the page and are moved to their own tab below, so that each
    // keeps the index in its object name wherever it is shown.
    for (int i = 0; i < 7; ++i)
        txtEntry[i] = or_record::textArea(page, indexed("txtEntry", i));
    QWidget *info = SSTab1->addTab(QStringLiteral("Other Information"));
    widgets::LayoutBuilder grid = widgets::LayoutBuilder::within(info, Shape::Grid);
    const std::pair<int, const char *> boxes[]
        = {{0, "Pre-Operative Diagnosis"},
           {1, "Post-Operative Diagnosis"},
           {2, "Material Forwared to Laboratory for Examination"},
           {5, "Drains (Kind and Number)"},
           {4, "Medical Supplies Surgical"},
           {3, "Medicine and Equipment"}};
    int at = 0;
    // The table gives the order on screen, which differs from the index. Each entry takes a
    // caption row with its text area beneath, two entries side by side: index 5, fourth in the
    // table, gets its caption in row 2, column 1 and its area in row 3, column 1.
    for (const auto &[index, caption] : boxes) {
        grid.cell((at / 2) * 2, at % 2, new QLabel(QString::fromLatin1(caption), info));
        txtEntry[index]->setParent(info);
        grid.cell((at / 2) * 2 + 1, at % 2, txtEntry[index]);
        ++at;
    }
    QWidget *remarks = SSTab1->addTab(QStringLiteral("Remarks (Nurse)"));
    txtEntry[6]->setParent(remarks);
    widgets::LayoutBuilder::within(remarks).add(txtEntry[6]);
    buildCounts(SSTab1->addTab(QStringLiteral("Sponge/Instrument Count")));
    QWidget *description = SSTab1->addTab(QStringLiteral("Description of Operation"));
    txtDescription = or_record::textArea(description, QStringLiteral("txtDescription"));
    widgets::LayoutBuilder::within(description).add(txtDescription);
}

// Fills the map from control names to widgets through which setPickerDefaults, loadRecord and
// writeRecord reach the entries. A new entry box that should be loaded and saved has to be
// registered here as well as laid out.
void frmChart_QZ::registerControls()
{
    or_record::RecordControls &c = m_controls;
    // Starting from an empty map keeps a repeated call from registering the same names twice.
    c.clear();
    or_record::addIndexedControls(c, *this);
    for (QLineEdit *b : {txtOtherSurgeons, txtCOthers, txtSOthers, txtAnesthesiologist,
                         txtAnesOthers, txtAnesthesia, txtOPerformed, txtORNumber, txtId, txtPno})
        c.add(b->objectName(), b);
    c.add(QStringLiteral("txtDescription"), txtDescription);
    c.add(QStringLiteral("cboCategory"), cboCategory);
    // A time a stored record lacks shows none (its dates are always stored). The anaesthesia,
    // Patient IN and the operation's beginning lie on the day it began; its end and Patient OUT
    // on the day it ended.
    const std::pair<int, int> timesOnDays[] = {{5, 0}, {7, 0}, {1, 0}, {2, 4}, {8, 4}};
    for (const auto &[time, day] : timesOnDays)
        c.add(indexed("dtpOperation", time), dtpOperation[time], true, dtpOperation[day]);
    c.limitToColumns(or_record::ChartQZ);
}

void frmChart_QZ::connectHandlers()
{
    for (int i = 0; i < 4; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connectCountGrid(mshSponge, txtxt);
    connectCountGrid(mshOtherCount, TXTXTXT);
    connectCodeEntry();
}

void frmChart_QZ::connectCodeEntry()
{
    or_record::connectStaffCodeEntry(*this, false); // the assistants' boxes stay hidden
    // The room is free text: every key, Enter included, upper-cased.
    or_record::onKey(this, txtORNumber, [](int &keyAscii) { or_record::upperCaseKey(keyAscii); });
}

void frmChart_QZ::onKeyPress(int &keyAscii)
{
    // Replaces a typed apostrophe with a backquote in all boxes of the form, so O'Neil is entered
    // as O`Neil.
    if (keyAscii == '\'')
        keyAscii = '`';
}

// --- load ---

void frmChart_QZ::onLoad()
{
    // Stands outside the guarded call: the load steps, and the focus set after them even when they
    // fail, need the widgets to exist.
    buildControls();
    // An exception in any step skips the steps after it. The outcome is kept in m_loadFailed,
    // since the load itself returns nothing.
    m_loadFailed = !core::guarded([this] { runLoadSteps(); });
    // The header is read-only: the record starts at its surgeon.
    txtSurgeon[0]->setFocus();
}

// The order matters: the header is filled first because the picker defaults read the admission
// date from it, and the stored record comes after the defaults so that its values replace them.
void frmChart_QZ::runLoadSteps()
{
    core::LoadSettings();
    ClearOperationEntries();
    SSTab2->setTab(0);
    core::RefreshServerDate();
    // ClearOperationEntries has already set these defaults, but from the server time held before
    // the refresh. This second call brings the pickers up to the time just fetched.
    setPickerDefaults();
    loadRecord();
    // Set after loadRecord, so the procedure this form was given takes the place of whatever the
    // stored record put in the two controls.
    lblInfo[9]->setText(ProcedureName);
    txtOPerformed->setText(ProcedureID);
    LoadCountGrids();
    if (core::app().Parameters.ClinicalOperationWithNoPostCharge())
        txtOPerformed->setReadOnly(false);
}

void frmChart_QZ::ClearOperationEntries()
{
    or_record::LoadORPatientHeader({txtId, txtPno, txtPatient, txtSex, txtDob, txtAge, txtRoom,
                                    txtDiagnosis, txtDateAdmitted, txtDateDischarged, txtDoctor1,
                                    txtDoctor2, txtDoctor3, txtStatus, txtBloodType});
    // Has to follow the header call above, which fills txtDateAdmitted; without a readable
    // admission date this throws.
    setPickerDefaults();
    for (QLineEdit *b :
         {txtSurgeon[0], txtSurgeon[1], txtSurgeon[2], txtSNurse[0], txtSNurse[1], txtCNurse[0],
          txtCNurse[1], txtAnesthesiologist, txtAnesthesia, txtOPerformed})
        b->clear();
    for (int i = 0; i <= 5; ++i)
        txtEntry[i]->clear();
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 9})
        lblInfo[i]->clear();
    // YES is the state of a record with nothing stored. It stands when loadRecord finds no row and
    // is replaced when it finds one.
    optSponge[0]->setChecked(true);
}

// Sets the pickers to the server's date and time, not the workstation's, and keeps the operation
// from starting on a day before admission. Throws when the admission date cannot be read, which
// ends the load.
void frmChart_QZ::setPickerDefaults()
{
    const QDateTime now = core::app().ServerDateTime;
    const auto admitted = values::toDateTime(txtDateAdmitted->text());
    if (!admitted)
        throw std::runtime_error("The admission date is not a date.");
    dtpOperation[0]->setMinDate(admitted->date());
    const QString date = values::format(now, QStringLiteral("mm/dd/yyyy"));
    // A time cleared to the server's time lies on the server's day.
    const QString time = values::format(now, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
    // Goes through the control map by name, so registerControls must have run before.
    for (int i : {0, 4})
        m_controls.setText(indexed("dtpOperation", i), date);
    for (int i : {1, 2, 5, 7, 8})
        m_controls.setText(indexed("dtpOperation", i), time);
}

// Puts the stored record, if there is one, over the defaults. The selected record number is part
// of the query, and zero stands for a record not saved yet.
void frmChart_QZ::loadRecord()
{
    const core::AppState &s = core::app();
    const data::Recordset rs = core::db().call(
        QStringLiteral("STATION..sp_Get_ORDiagnosis"),
        {s.CurrentPatient.HospNum, s.CurrentPatient.IDNum, s.SelectedRecordNum.toLongLong()});
    // With no row the cleared entries and picker defaults stay as they are, ready for a new
    // record.
    if (rs.eof())
        return;
    or_record::LoadOperationRecord(m_controls, rs, {s.HospitalSettings.SiteCode, &s.Parameters},
                                   or_record::ChartQZ);
    // A result without the category code takes it from the unit.
    if (!FieldInRecordset(rs, QStringLiteral("Category"))
        && FieldInRecordset(rs, QStringLiteral("Unit"))) {
        // A unit of 45, for example, shows Medium. An empty word is not written, so it cannot wipe
        // text already in the box.
        const QString word = categoryFromUnit(rs.field(QStringLiteral("Unit")));
        if (!word.isEmpty())
            cboCategory->setEditText(word);
    }
    // Only a stored Y selects YES; an N, a blank or anything else selects NO.
    const bool yes = or_record::columnText(rs, QStringLiteral("SC"), or_record::TextForm::Text)
        == QLatin1String("Y");
    optSponge[yes ? 0 : 1]->setChecked(true);
}

// --- save ---

bool frmChart_QZ::ValidateNursesRecord()
{
    // One rule of the save: the test, the message shown when it fails, the box to return to if the
    // table names one, and whether the code search is switched on afterwards.
    struct Check
    {
        std::function<bool()> passes;
        const char *message;
        const char *title;
        QWidget *focus;
        bool searchModeOn;
    };
    // The order is the order in which the user meets the messages. Surgeon, anesthesiologist and
    // procedure go through code checks, while the nurses and the room only have to be filled in.
    const Check checks[] = {
        {[this] { return SurgeonCodesValid(); }, "Please enter correct Doctor/Surgeon Code.",
         "Notification", nullptr, true},
        {[this] { return AnesthesiologistCodeValid(); },
         "Please enter correct Anesthesiologist Code.", "Notification", nullptr, true},
        {[this] { return AnesthesiaTypeGiven(); }, "Please enter correct Type of Anesthesia.",
         "Notification", nullptr, true},
        {[this] { return ProcedureCodeValid(); }, "Please enter correct Procedure Code.",
         "Information", nullptr, true},
        {[this] { return !blank(txtCNurse[0]->text()); }, "Please enter Circulating Nurse.",
         "Information", txtCNurse[0], false},
        {[this] { return !blank(txtSNurse[0]->text()); }, "Please enter Scrub Nurse.",
         "Information", txtSNurse[0], false},
        {[this] { return !blank(txtORNumber->text()); }, "Please enter Operating Room Number.",
         "Information", txtORNumber, false},
    };
    // Stops at the first failure, so the user gets one message at a time and later tests do not
    // run.
    for (const Check &check : checks) {
        if (check.passes())
            continue;
        widgets::msgBox(QString::fromLatin1(check.message), widgets::vbCritical,
                        QString::fromLatin1(check.title));
        // The room box is on the first tab, which is brought to the front so that the user sees
        // where the focus goes.
        if (check.focus == txtORNumber)
            SSTab2->setTab(0);
        if (check.focus)
            check.focus->setFocus();
        if (check.searchModeOn)
            or_record::searchModeOn();
        return false;
    }
    return true;
}

// Writes the record and its count rows in one transaction. Any exception on the way leaves before
// the commit at the end, so the caller must not report success unless this returns normally.
void frmChart_QZ::writeRecord()
{
    core::AppState &s = core::app();
    data::Connection &connection = core::db();
    data::Transaction transaction(connection);
    const QString spongeFlag
        = optSponge[0]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    // The values come from the registered controls by name; the callback supplies those that are
    // no plain entry, working from RefNum and the sponge flag.
    const data::Recordset answer = connection.call(
        QStringLiteral("STATION..sp_Save_ORDiagnosis"),
        or_record::saveArguments(m_controls, or_record::ChartQZ, [&](const QString &name) {
            return or_record::processValue(name, RefNum, spongeFlag);
        }));
    // For an existing record the old count rows are removed first and writeCountRows stores the
    // present ones, so a row the user has cleared does not linger.
    if (s.SelectedRecordNum.toLongLong() != 0) {
        connection.execute(QStringLiteral("DELETE FROM STATION..TBSPONGECOUNT WHERE IDNUM = ? AND "
                                          "OPERATINGNUM = ?"),
                           {txtId->text(), s.SelectedRecordNum});
    } else {
        // A new record gets its number during the save. The helper receives the procedure's answer
        // along with a query that can look the number up by admission and procedure.
        const auto number = or_record::savedRecordNumber(answer, [&] {
            // The newest record of this procedure.
            return connection.open(
                QStringLiteral("select MAX(OperatingNum) AS OperatingNum from "
                               "station..tbormasterfile where idnum = ? and ProcedureID = ?"),
                {txtId->text(), txtOPerformed->text()});
        });
        // Count rows under record "0" would belong to no record: the save fails instead.
        if (!number)
            throw data::DbError(
                QStringLiteral("The saved operation record could not be read back."));
        // Must be set before the count rows are written, as they belong to this number. It also
        // makes a second save from the same form take the existing-record branch above.
        s.SelectedRecordNum = *number;
    }
    writeCountRows();
    transaction.commit();
}

// Asks for a user first and writes only after one is accepted. A cancelled dialog returns false,
// so nothing is written and keepEntries is not run.
void frmChart_QZ::SaveNursesRecord()
{
    const bool saved = or_record::reportedSave([this] {
        if (!or_record::validateUntilAccepted())
            return false;
        // The dialog's user only lets the save go on: the record's user is the signed-in one.
        core::AppState &s = core::app();
        // Has to come after the dialog and before writeRecord, so that the signed-in user's code
        // is the one in place when the record is written.
        s.ValidatedUserID = s.User.EmployeeCode;
        core::RefreshServerDate();
        writeRecord();
        return true;
    });
    if (saved)
        keepEntries();
}

// --- buttons ---

void frmChart_QZ::cmdOption_Click(int index)
{
    core::guarded([this, index] {
        // The index is that of the button, so the enumerators must keep the order of the captions
        // in buildControls: save, close, nurse record, record of operation.
        switch (NursesRecordOption(index)) {
        case NursesRecordOption::Save:
            // Leaves only the guarded function. The form stays open with its entries, and the
            // message has already been shown.
            if (!ValidateNursesRecord())
                return;
            or_record::searchModeOn();
            SaveNursesRecord();
            break;
        case NursesRecordOption::Close:
            or_record::closeOnConfirm(*this);
            break;
        case NursesRecordOption::PrintNurseRecord:
            printForm(QStringLiteral("OperationProcedure.RPT"));
            break;
        case NursesRecordOption::PrintRecordOfOperation:
            printForm(QStringLiteral("RecordOperation.RPT"));
            break;
        default:
            break;
        }
    });
}

void frmChart_QZ::printForm(const QString &templateName)
{
    // Only the record number is handed to the report, not the entries on screen, so changes have
    // to be saved before they can appear in print.
    or_record::printReport(templateName, {core::app().SelectedRecordNum});
}

void frmChart_QZ::cmdReset_Click()
{
    core::guarded([this] { deleteRecord(); });
}

// Deletes the operation's record after two hurdles, a confirmation and a user validated for
// cancellations. Backing out of either leaves the record and the form untouched.
void frmChart_QZ::deleteRecord()
{
    if (!or_record::resetConfirmed(QString()))
        return;
    const auto user = core::askValidatedUser(
        {QStringLiteral("No records changed.\r\nAre you sure you want to reset saved information "
                        "for this operation?"),
         widgets::vbInformation, QStringLiteral("Notification")},
        core::ValidationFor::Cancellation);
    if (!user)
        return;
    // The form closes only when the helper reports the removal done; otherwise it stays open on
    // the same record. The validated user's id goes along with the admission number, unlike in a
    // save, where the signed-in user counts.
    if (or_record::removeRecord(
            QStringLiteral("DELETE FROM STATION..TBORMASTERFILE WHERE OPERATINGNUM = ?"),
            txtId->text(), user->id))
        unload();
}

} // namespace or_chart
