// The surgical procedures record: its controls, their places and their names. The load is in
// frmSurgicalMemo_load.cpp, the code entry in frmSurgicalMemo_codes.cpp.
#include "or_record/frmSurgicalMemo.h"

#include "components/column_limits.h"
#include "or_record/record_layout.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/entry_snapshot.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/length_limit.h"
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

namespace or_record {

using Shape = widgets::LayoutBuilder::Shape;

namespace {

using widgets::place;

// Positions and sizes given to place() are in twips, 1440 to the inch. At 96 dpi 15 twips make a
// pixel, so the window's 15480 by 9600 comes to 1032 by 640 pixels.
constexpr int windowWidth = 15480;
constexpr int windowHeight = 9600;
constexpr int rowHeight = 285;
// Red sits in the lowest byte here, the order setForeColour is given; read as a Qt RGB number the
// same value would be blue.
constexpr quint32 red = 0x000000FF;

QLabel *caption(QWidget *parent, const QString &text, int left, int top, int width,
                int height = rowHeight)
{
    return place(new QLabel(text, parent), left, top, width, height);
}

// The object name matters beyond debugging: registerControls files many of these boxes under
// objectName(), so a name changed here changes the key by which the record finds the box.
QLineEdit *box(QWidget *parent, const char *name, int left, int top, int width,
               int height = rowHeight)
{
    auto *edit = place(new QLineEdit(parent), left, top, width, height);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// Starts empty and is meant to show a text looked up for the code in the box beside it. The
// callers keep the label in lblInfo, whose index is shared by the whole window.
QLabel *nameLabel(QWidget *parent, int left, int top, int width)
{
    auto *label = caption(parent, QString(), left, top, width);
    // A styled panel draws all four sides; a plain sunken one lights its right and bottom
    // edges, which vanish on the window's grey and leave the box open past its frame.
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

QGroupBox *frame(QWidget *parent, const QString &title, int left, int top, int width, int height)
{
    return place(new QGroupBox(title, parent), left, top, width, height);
}

// A page holding one multi-line box under an optional heading.
QPlainTextEdit *memoPage(QWidget *page, const QString &name, QLabel **heading = nullptr,
                         const QString &headingText = QString())
{
    // `heading` is both a switch and an output. Null makes a page without a heading; otherwise the
    // new label is stored through it, so a caller that wants the heading but not the pointer still
    // has to pass a variable.
    widgets::LayoutBuilder layout = widgets::LayoutBuilder::within(page);
    if (heading)
        *heading = layout.add(new QLabel(headingText, page));
    return layout.add(textArea(page, name));
}

// Adds "caption  box" pairs to a grid row by row.
QLineEdit *gridBox(widgets::LayoutBuilder &grid, QWidget *parent, const char *name,
                   const QString &text, int row, int col)
{
    // The caption takes `col` and the box `col + 1`, so callers step by two: pairs in one row
    // start at 0, 2, 4 and 6. The builder is taken by reference, as several calls fill the same
    // grid.
    grid.cell(row, col, new QLabel(text, parent));
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return grid.cell(row, col + 1, edit);
}

// The same caption and control pair for a date or a time picker. P can't be deduced from the
// arguments, so the caller names it; the result keeps that type and fits the member it is assigned
// to.
template<class P>
P *gridPicker(widgets::LayoutBuilder &grid, QWidget *parent, const char *name, const QString &text,
              int row, int col)
{
    grid.cell(row, col, new QLabel(text, parent));
    auto *picker = new P(parent);
    picker->setObjectName(QString::fromLatin1(name));
    return grid.cell(row, col + 1, picker);
}

// Qt makes radio buttons with the same parent exclude each other by default, so the parent decides
// which options form one question. They carry no object name; registerControls files them in
// groups instead.
QRadioButton *option(QWidget *parent, const QString &text)
{
    return new QRadioButton(text, parent);
}

} // namespace

// The 2000 in the text is written out by hand. It has to agree with the length limit
// connectHandlers puts on txtEntry[7]; change both together.
const QString frmSurgicalMemo::techniqueWarning = QStringLiteral(
    "WARNING: Daily course in the ward limit of 2000 characters in OPERATION TECHNIQUES has "
    "been reached. This will not be saved into courses.");

// Creates no control itself: the member pointers are filled in buildControls, so nothing may reach
// for a box between construction and that call.
frmSurgicalMemo::frmSurgicalMemo()
    : OperationRecordForm(widgets::WindowKind::Dialog,
                          widgets::FixedBorder | widgets::CenterScreen | widgets::NoTaskbar)
{
    setKeyPreview(true);
}

// The values are kept in members and not written into txtRefnum, txtProcID and txtProcName,
// because those boxes exist only once buildButtons has run. A caller can therefore hand over
// before the window is built.
void frmSurgicalMemo::setHandOver(const QString &refNum, const QString &procedureId,
                                  const QString &procedureName)
{
    m_handOverRefNum = refNum;
    m_handOverProcID = procedureId;
    m_handOverProcName = procedureName;
}

// The order counts. Every builder has to run before registerControls, which reads the pointers and
// object names they leave behind, and before connectHandlers, which connects controls from all
// four tabs. Connecting last also keeps the texts set while building, such as the header's blanks,
// from raising handlers.
void frmSurgicalMemo::buildControls()
{
    setObjectName(QStringLiteral("frmSurgicalMemo"));
    setWindowTitle(QStringLiteral("Surgical Procedures Entry"));
    // A fixed border: the size is fixed, and set anew at every load (MIVEK's is taller).
    setFixedSize(widgets::twipsToPixels(windowWidth), widgets::twipsToPixels(windowHeight));
    buildButtons();
    buildHeader();
    // Fits between its neighbours by hand: the patient frame ends at 60 + 1540 = 1600, the tabs
    // start at 1620 and end at 1620 + 7860 = 9480 of 9600. Their right edge is 120 + 13200 =
    // 13320, and the button column begins at 13440.
    SSTab2 = place(new widgets::TabControl(this), 120, 1620, 13200, 7860);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    // The order of these addTab calls gives the tabs their numbers, and SSTab2_Click is told the
    // previous tab by number. Moving a tab means checking that handler too.
    buildOperationDetails(SSTab2->addTab(QStringLiteral("Operation Details")));
    buildOthers(SSTab2->addTab(QStringLiteral("Others")));
    buildCompleteTab(SSTab2->addTab(QStringLiteral("Complete/Incomplete")));
    buildAnesthesiaRecord(SSTab2->addTab(QStringLiteral("Anesthesia Record Entry")));
    registerControls();
    connectHandlers();
}

void frmSurgicalMemo::buildButtons()
{
    const char *captions[4] = {"&Save", "&Close", "&Print", "&Anesthesia Record"};
    // The index names the button and the top places it, so the two run in different orders. From
    // top to bottom the column reads 0 at 120, 2 at 540, cmdReset at 960, 1 at 1440 and 3 at 1860.
    const int tops[4] = {120, 1440, 540, 1860};
    for (int i = 0; i < 4; ++i) {
        cmdOption[i] = place(new QPushButton(QString::fromLatin1(captions[i]), this), 13440,
                             tops[i], 1920, 375);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption(%1)").arg(i));
        // Without this Enter pressed in an entry box of the dialog could press a button such as
        // Save.
        cmdOption[i]->setAutoDefault(false);
    }
    cmdOption[3]->hide();
    cmdReset = place(new QPushButton(QStringLiteral("&Reset"), this), 13440, 960, 1920, 375);
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    cmdReset->setAutoDefault(false);
    // The hand-over is the window's to read at load, not the nurse's to see.
    txtRefnum = box(this, "txtRefnum", 13440, 2400, 1920);
    txtProcID = box(this, "txtProcID", 13440, 2760, 1920);
    txtProcName = box(this, "txtProcName", 13440, 3120, 1920);
    for (QLineEdit *handOver : {txtRefnum, txtProcID, txtProcName})
        handOver->hide();
}

void frmSurgicalMemo::buildHeader()
{
    frame3 = frame(this, QStringLiteral("Patient Info"), 120, 60, 13200, 1540);
    // `box` points at the member pointer, so that one loop can create each control and store it in
    // its member. The same device serves the row tables of the frames below.
    struct Field
    {
        QLineEdit **box;
        const char *name;
        const char *label;
        int left, top, labelWidth, width;
    };
    const Field fields[] = {
        // Names take the first column, wide enough for the longest the station holds.
        {&txtPatient, "txtPatient", "Patient Name:", 90, 240, 1200, widgets::nameBoxWidth},
        {&txtId, "txtId", "Admission #", 5350, 240, 1000, 1400},
        {&txtPno, "txtPno", "Hospital #", 7900, 240, 900, 1300},
        {&txtCaseNo, "txtCaseNo", "Case No.", 10250, 240, 800, 1500},
        {&txtDoctor1, "txtDoctor1", "Admitting Dr.:", 90, 560, 1200, widgets::nameBoxWidth},
        {&txtDateAdmitted, "txtDateAdmitted", "Adm. Date", 5350, 560, 1000, 2300},
        {&txtSex, "txtSex", "Sex", 8800, 560, 400, 500},
        {&txtAge, "txtAge", "Age", 9850, 560, 400, 600},
        {&txtRoom, "txtRoom", "Room #", 11000, 560, 700, 1200},
        {&txtDoctor2, "txtDoctor2", "Attending Dr. 1:", 90, 880, 1200, widgets::nameBoxWidth},
        {&txtDateDischarged, "txtDateDischarged", "Dcr. Date", 5350, 880, 1000, 2300},
        {&txtDob, "txtDob", "Birthdate", 8800, 880, 800, 1300},
        {&txtDiagnosis, "txtDiagnosis", "Admitting Diagnosis", 90, 1200, 1500, 3600},
        {&txtDoctor3, "txtDoctor3", "Attending Dr. 2:", 5350, 1200, 1200, 3600},
    };
    for (const Field &f : fields) {
        // The caption sits 30 twips lower than its box to bring the two texts level, and the box
        // starts 60 after the caption. For the admission number that is 5350 + 1000 + 60 = 6410,
        // ending at 7810, just short of the next caption at 7900. A wider label or box has to keep
        // within that gap.
        caption(frame3, QString::fromLatin1(f.label), f.left, f.top + 30, f.labelWidth);
        *f.box = box(frame3, f.name, f.left + f.labelWidth + 60, f.top, f.width);
        // The case number is the one header box left open for typing, and it starts truly empty.
        // The test compares pointers, so it works only after the assignment above has stored the
        // new box in its member.
        if (*f.box != txtCaseNo) {
            (*f.box)->setReadOnly(true);
            // Design text of every header box but the birth date and age: one blank.
            if (*f.box != txtDob && *f.box != txtAge)
                (*f.box)->setText(QStringLiteral(" "));
        }
    }
}

// The frames are placed by coordinates and no layout keeps them apart. The left column runs from
// 60 to 5760 and the right one starts at 5880. Downwards each has to clear the one above: Surgeons
// ends at 60 + 1500 = 1560 and Circulating Nurses starts at 1620. Making a frame taller means
// moving all those below it.
void frmSurgicalMemo::buildOperationDetails(QWidget *page)
{
    buildStaffFrames(page);
    buildDateTimeFrame(page);
    buildProcedureFrames(page);
}

// Five frames of the same shape come from row tables and one lambda. A row gives a code box, a
// name label and, where asked for, a signature button; a row without a name label gives one long
// box for free text.
void frmSurgicalMemo::buildStaffFrames(QWidget *page)
{
    // Left column: surgeons, circulating and assistant nurses; right column: anaesthesiologists
    // and scrub nurses. A name label that shares its line with a "Signature" button is short.
    struct Row
    {
        QLineEdit **box;
        const char *name;
        const char *label;
        int info; // lblInfo index, -1 none
        int signature; // cmdSignature index, -1 none
    };
    // `labelWidth` and `infoFull` fix the columns of a frame. With 950 and 3480 the box starts at
    // 90 + 950 + 30 = 1070, the name at 1070 + 1050 = 2120, and the line ends at 5600 inside a
    // frame 5700 wide. With 1400 and 4500 the figures are 1520, 2570 and 7070 of 7200.
    const auto build = [this](QGroupBox *group, int labelWidth, int infoFull, const Row *rows,
                              int count, int top0) {
        const int boxLeft = 90 + labelWidth + 30;
        const int infoLeft = boxLeft + 1050;
        for (int i = 0; i < count; ++i) {
            const Row &r = rows[i];
            // Rows 315 twips apart: the last row of a frame stays above its lower border.
            const int top = top0 + i * 315;
            caption(group, QString::fromLatin1(r.label), 90, top + 30, labelWidth);
            // A free text box takes the room of code and name together: 3480 + 1050 = 4530 wide
            // from 1070, which ends at 5600 like the name labels above it.
            const bool free = r.info < 0;
            *r.box = box(group, r.name, boxLeft, top, free ? infoFull + 1050 : 1000);
            if (free)
                continue;
            const bool sign = r.signature >= 0;
            // The lblInfo numbers don't follow the rows, because the array is shared with the
            // procedure, AROD, hidden nurse and RVS points labels. Indexes 0 to 15 are all taken
            // in this window; a row given a number already in use would overwrite the other
            // label's pointer. Beside a button the label is cut by 1100, which leaves a gap of 50:
            // it ends at 4500 and the button starts at 4550.
            lblInfo[r.info] = nameLabel(group, infoLeft, top, sign ? infoFull - 1100 : infoFull);
            if (sign) {
                auto *button = place(new QPushButton(QStringLiteral("Signature"), group),
                                     infoLeft + infoFull - 1050, top, 1050, rowHeight);
                button->setObjectName(QStringLiteral("cmdSignature(%1)").arg(r.signature));
                button->setAutoDefault(false);
                // Built hidden and in the unsigned colour; showing it is left to later code.
                button->hide();
                setBackColour(button, unsignedColour);
                // Only rows with a signature number fill this array: 0, 1, 3, 6 and 8. The other
                // elements get no button here, so code that walks the array has to expect gaps.
                cmdSignature[r.signature] = button;
            }
        }
    };
    Frame1 = frame(page, QStringLiteral("Surgeons"), 60, 60, 5700, 1500);
    const Row surgeons[] = {{&txtSurgeon[0], "txtSurgeon(0)", "Surgeon    :", 0, 0},
                            {&txtSurgeon[1], "txtSurgeon(1)", "1st Asst. :", 1, 1},
                            {&txtSurgeon[2], "txtSurgeon(2)", "2nd Asst. :", 2, -1},
                            {&txtOtherSurgeons, "txtOtherSurgeons", "Others", -1, -1}};
    // Four rows are the most this height takes: the last starts at 240 + 3 * 315 = 1185 and ends
    // at 1470, with the frame's border at 1500.
    build(Frame1, 950, 3480, surgeons, 4, 240);

    fraCirculating = frame(page, QStringLiteral("Circulating Nurses"), 60, 1620, 5700, 1200);
    const Row circulating[] = {{&txtCNurse[0], "txtCNurse(0)", "C. Nurse 1:", 5, 6},
                               {&txtCNurse[1], "txtCNurse(1)", "C. Nurse 2:", 6, -1},
                               {&txtCOthers, "txtCOthers", "Others", -1, -1}};
    build(fraCirculating, 950, 3480, circulating, 3, 240);

    fraAssistNurse = frame(page, QStringLiteral("Assistant Nurse"), 60, 2880, 5700, 1200);
    const Row assistants[] = {{&txtANurse[0], "txtANurse(0)", "A. Nurse 1:", 11, -1},
                              {&txtANurse[1], "txtANurse(1)", "A. Nurse 2:", 14, -1},
                              {&txtAOthers, "txtAOthers", "Others", -1, -1}};
    build(fraAssistNurse, 950, 3480, assistants, 3, 240);

    fraAnesthesiologists = frame(page, QStringLiteral("Anesthesiologists"), 5880, 60, 7200, 1500);
    const Row anesthesiologists[]
        = {{&txtAnesthesiologist, "txtAnesthesiologist", "Anesthesiologist :", 7, 3},
           {&txtAnesth[0], "txtAnesth(0)", "1st Asst. :", 10, -1},
           {&txtAnesth[1], "txtAnesth(1)", "2nd Asst. :", 12, -1}};
    build(fraAnesthesiologists, 1400, 4500, anesthesiologists, 3, 240);
    // Placed by hand as a fourth line because it has no code and name pair, yet on the lambda's
    // raster: the box top 1185 is 240 + 3 * 315 and its left 1520 is 90 + 1400 + 30. Change these
    // numbers along with the call above.
    lblAnesthesia
        = caption(fraAnesthesiologists, QStringLiteral("Anesthesia Type"), 90, 1215, 1400);
    txtAnesthesia = box(fraAnesthesiologists, "txtAnesthesia", 1520, 1185, 3400);

    fraScrub = frame(page, QStringLiteral("Scrub Nurses"), 5880, 1620, 7200, 1200);
    const Row scrub[] = {{&txtSNurse[0], "txtSNurse(0)", "S. Nurse 1:", 3, 8},
                         {&txtSNurse[1], "txtSNurse(1)", "S. Nurse 2:", 4, -1},
                         {&txtSOthers, "txtSOthers", "Others", -1, -1}};
    build(fraScrub, 1400, 4500, scrub, 3, 240);

    // The red caption only marks the frames; it enforces nothing. The assistant nurses' frame is
    // left in its normal colour.
    for (QGroupBox *required : {Frame1, fraAnesthesiologists, fraCirculating, fraScrub})
        setForeColour(required, red);
    setForeColour(lblAnesthesia, red);
}

// Each row pairs a date with the time that belongs to it. registerControls relies on the same
// pairs when it ties each time to the day beside it, so a picker moved to another row has to be
// moved there as well.
void frmSurgicalMemo::buildDateTimeFrame(QWidget *page)
{
    Frame6 = frame(page, QStringLiteral("Date/Time of Operation"), 5880, 2880, 7200, 2280);
    setForeColour(Frame6, red);
    struct Row
    {
        int dateLabel;
        const char *dateText;
        widgets::DatePicker **date;
        const char *dateName;
        int timeLabel;
        const char *timeText;
        widgets::TimePicker **time;
        const char *timeName;
    };
    // The numbers are positions in lblOperation, not row numbers. Together the rows fill 1 to 12,
    // each once; element 0 gets no label here.
    const Row rows[] = {
        {10, "Date In:", &dtpOp, "dtpOp", 1, "Time In:", &dtpTimeIn, "dtpTimeIn"},
        {9, "Anesthesia Date:", &dtpAnesDate, "dtpAnesDate", 3, "Anesthesia Time:", &dtpAnesTime,
         "dtpAnesTime"},
        {5, "Cutting Date:", &dtpCutDate, "dtpCutDate", 4, "Cutting Time:", &dtpCuttingTime,
         "dtpCuttingTime"},
        {6, "Closing Date:", &dtpCloseDate, "dtpCloseDate", 7, "Closing Time:", &dtpClosingTime,
         "dtpClosingTime"},
        {12, "Anes. Done Date:", &dtpAnesDoneDate, "dtpAnesDoneDate", 8,
         "Anes. Done Time:", &dtpAnesDone, "dtpAnesDone"},
        {11, "Date Out :", &dtpOut, "dtpOut", 2, "Time Out:", &dtpTimeOut, "dtpTimeOut"},
    };
    // Six rows 330 apart fill the frame: the last starts at 270 + 5 * 330 = 1920 and its pickers,
    // 300 high, end at 2220 of 2280. A seventh row needs a taller frame.
    for (int i = 0; i < 6; ++i) {
        const Row &r = rows[i];
        const int top = 270 + i * 330;
        lblOperation[r.dateLabel]
            = caption(Frame6, QString::fromLatin1(r.dateText), 90, top + 30, 1500);
        *r.date = place(new widgets::DatePicker(Frame6), 1620, top, 1600, rowHeight + 15);
        (*r.date)->setObjectName(QString::fromLatin1(r.dateName));
        lblOperation[r.timeLabel]
            = caption(Frame6, QString::fromLatin1(r.timeText), 3360, top + 30, 1500);
        *r.time = place(new widgets::TimePicker(Frame6), 4890, top, 1600, rowHeight + 15);
        (*r.time)->setObjectName(QString::fromLatin1(r.timeName));
    }
    // The row for the end of anaesthesia is hidden but fully alive: both pickers are registered
    // with the record, and dtpAnesDone follows dtpTimeEnd of the anaesthesia tab. The casts give
    // the braced list one element type, which the compiler can't deduce from labels and pickers
    // mixed.
    for (QWidget *w :
         {static_cast<QWidget *>(lblOperation[12]), static_cast<QWidget *>(lblOperation[8]),
          static_cast<QWidget *>(dtpAnesDoneDate), static_cast<QWidget *>(dtpAnesDone)})
        w->hide();
    // Two more pickers that are built only to be hidden. Number 3 is a time picker and is
    // registered below without a day picker beside it; the numbers between get no control here.
    dtpOperation[0] = place(new widgets::DatePicker(Frame6), 6550, 270, 600, rowHeight);
    dtpOperation[3] = place(new widgets::TimePicker(Frame6), 6550, 600, 600, rowHeight);
    dtpOperation[0]->setObjectName(QStringLiteral("dtpOperation(0)"));
    dtpOperation[3]->setObjectName(QStringLiteral("dtpOperation(3)"));
    dtpOperation[0]->hide();
    dtpOperation[3]->hide();
}

void frmSurgicalMemo::buildProcedureFrames(QWidget *page)
{
    Frame7 = frame(page, QStringLiteral("Procedure/Room"), 60, 4140, 5700, 1755);
    lblProcedure = caption(Frame7, QStringLiteral("Procedure"), 90, 300, 950);
    txtOPerformed = box(Frame7, "txtOPerformed", 1070, 270, 1000);
    // Read-only stops typing, not setText, so code can still fill in the procedure.
    txtOPerformed->setReadOnly(true);
    lblInfo[9] = nameLabel(Frame7, 2120, 270, 3480);
    // Taller than the other name labels so that a long procedure name can wrap. From 270 it ends
    // at 770, clear of the category line at 840.
    lblInfo[9]->setFixedHeight(widgets::twipsToPixels(500));
    lblInfo[9]->setWordWrap(true);
    // A widget gets mouse moves without a pressed button only when tracking is on. With the event
    // filter the window sees those moves over the label, with no need for a label class of its
    // own.
    lblInfo[9]->setMouseTracking(true);
    lblInfo[9]->installEventFilter(this);
    lblCategory = caption(Frame7, QStringLiteral("Category"), 90, 870, 950);
    cboCategory = place(new QComboBox(Frame7), 1070, 840, 1700, 315);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    // An editable combo box also takes a text that isn't among its items; the same holds for the
    // room below.
    cboCategory->setEditable(true);
    lblORRoom = caption(Frame7, QStringLiteral("OR Rm#. :"), 2880, 870, 800);
    cboORRoom = place(new QComboBox(Frame7), 3720, 840, 1880, 315);
    cboORRoom->setObjectName(QStringLiteral("cboORRoom"));
    cboORRoom->setEditable(true);
    lblSponge = caption(Frame7, QStringLiteral("Sponge Count :"), 90, 1320, 1300);
    // These are the only two options placed directly in this frame, so they exclude each other and
    // nothing else.
    optSponge[0] = place(option(Frame7, QStringLiteral("Yes")), 1400, 1290, 1200, rowHeight);
    optSponge[1] = place(option(Frame7, QStringLiteral("No")), 2700, 1290, 1200, rowHeight);
    // Carried by the load and the save, never seen: hidden rather than placed past the frame.
    QLabel *hiddenNurse = caption(Frame7, QStringLiteral("Nurse"), 90, 1830, 950);
    txtSNurse[2] = box(Frame7, "txtSNurse(2)", 1070, 1800, 1000);
    lblInfo[13] = nameLabel(Frame7, 2120, 1800, 3480);
    for (QWidget *w : {static_cast<QWidget *>(hiddenNurse), static_cast<QWidget *>(txtSNurse[2]),
                       static_cast<QWidget *>(lblInfo[13])})
        w->hide();
    for (QWidget *w : {static_cast<QWidget *>(lblProcedure), static_cast<QWidget *>(lblORRoom)})
        setForeColour(w, red);

    fraRemarks = frame(page, QStringLiteral("Remarks"), 60, 5940, 5700, 1200);
    txtRemarks = place(textArea(fraRemarks, QStringLiteral("txtRemarks")), 90, 240, 5520, 870);

    Frame5 = frame(page, QStringLiteral("Antibiotic Prophylaxis Given"), 5880, 5220, 3500, 660);
    txtProphylaxis = box(Frame5, "txtProphylaxis", 90, 270, 3300);
    Frame9 = frame(page, QStringLiteral("Anesthetic Agent"), 9480, 5220, 3600, 660);
    txtAnestheticAgent = box(Frame9, "txtAnestheticAgent", 90, 270, 3400);
    Frame8 = frame(page, QStringLiteral("Specimen Out"), 9480, 5940, 3600, 660);
    // The picker under the caption "Specimen Out" is dtpTimeOfInduction, a different field from
    // dtpSpecimenOut on the Specimen page. It has no date beside it and is registered without one.
    dtpTimeOfInduction = place(new widgets::TimePicker(Frame8), 90, 270, 1800, rowHeight + 15);
    dtpTimeOfInduction->setObjectName(QStringLiteral("dtpTimeOfInduction"));
    fraAROD = frame(page, QStringLiteral("AROD"), 5880, 5940, 3500, 660);
    txtAROD = box(fraAROD, "txtAROD", 90, 270, 900);
    // Disabled, so the code can't be typed; code can still set it. The frame is hidden as a whole
    // further down, which hides its children too, while the box stays registered with the record.
    txtAROD->setEnabled(false);
    cmdAROD = place(new QPushButton(QStringLiteral("..."), fraAROD), 1020, 270, 300, rowHeight);
    lblInfo[8] = nameLabel(fraAROD, 1350, 270, 2050);
    fraAROD->hide();
}

void frmSurgicalMemo::buildOthers(QWidget *page)
{
    Label1[0] = caption(page, QStringLiteral("RVS Code (PHIC)"), 60, 150, 1500);
    txtPhicCode = box(page, "txtPhicCode", 1600, 120, 1500, 315);
    Label1[1] = caption(page, QStringLiteral("RVS Description"), 3300, 150, 1400);
    txtRVSDescription
        = place(textArea(page, QStringLiteral("txtRVSDescription")), 4750, 90, 5000, 600);
    txtRVSDescription->setReadOnly(true);
    Label1[2] = caption(page, QStringLiteral("RVS Points"), 9900, 150, 1000);
    lblInfo[15] = nameLabel(page, 10950, 120, 1200);
    for (int i = 0; i < 3; ++i)
        setForeColour(Label1[i], red);
    // Starts without text, so nothing red shows until a warning is set. Its height of 450 with
    // word wrap leaves room for a message longer than one line, and it ends at 1230, above the
    // tabs at 1260.
    lblWarningORTech = caption(page, QString(), 60, 780, 12900, 450);
    lblWarningORTech->setWordWrap(true);
    setForeColour(lblWarningORTech, red);
    // Has to exist before buildNarrativeTabs, which adds its pages to it.
    SSTab1 = place(new widgets::TabControl(page), 60, 1260, 12960, 6100);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    buildNarrativeTabs();
}

void frmSurgicalMemo::buildNarrativeTabs()
{
    // The position of a caption is the number of its page, and page i holds txtEntry[i] for all
    // eleven. Pages 2, 3, 5 and 6 show separate fields instead and keep their txtEntry box hidden.
    // A page inserted in the middle would shift every number after it.
    const char *captions[11] = {"Pre-Op Diagnosis",
                                "Post-Op Diagnosis",
                                "Blood And Fluids",
                                "Sutures And Instruments",
                                "Medication Given",
                                "Pre-OP Vital Signs",
                                "For DR Procedures",
                                "Detailed Surgical Techniques",
                                "Operative Findings",
                                "Operation Performed",
                                "Specimen"};
    QWidget *pages[11];
    for (int i = 0; i < 11; ++i)
        pages[i] = SSTab1->addTab(QString::fromLatin1(captions[i]));
    // Eleven captions are wider than the frame: two rows, each caption whole, over the pages.
    QWidget *rows = SSTab1->tabRows(6);
    const int rowsHeight = rows->sizeHint().height();
    // Set before SSTab1 moves, because the rows take the place where the tabs stand now. Then the
    // tabs give up exactly that height: if the rows need 50 of 400 pixels, the pages start 50
    // lower and keep 350, so the lower edge stays where it was. These are pixels, not twips.
    rows->setGeometry(SSTab1->x(), SSTab1->y(), SSTab1->width(), rowsHeight);
    SSTab1->setGeometry(SSTab1->x(), SSTab1->y() + rowsHeight, SSTab1->width(),
                        SSTab1->height() - rowsHeight);
    // Only there to make memoPage create a heading. Both pages write to it and neither label is
    // needed again; the page owns it.
    QLabel *unused = nullptr;
    txtEntry[0] = memoPage(pages[0], QStringLiteral("txtEntry(0)"), &unused,
                           QStringLiteral("Pre-Operative Diagnosis"));
    txtEntry[1] = memoPage(pages[1], QStringLiteral("txtEntry(1)"), &unused,
                           QStringLiteral("Post-Operative Diagnosis"));
    {
        widgets::LayoutBuilder grid = widgets::LayoutBuilder::within(pages[2], Shape::Grid);
        grid.cell(0, 0, new QLabel(QStringLiteral("Bloods and Fluids"), pages[2]), 1, 2);
        txtFluids = gridBox(grid, pages[2], "txtFluids", QStringLiteral("Fluids"), 1, 0);
        txtBloodLoss = gridBox(grid, pages[2], "txtBloodLoss",
                               QStringLiteral("Calculated Blood Loss"), 2, 0);
        txtBloodProd
            = gridBox(grid, pages[2], "txtBloodProd", QStringLiteral("Blood Replacment"), 3, 0);
        txtEntry[2] = textArea(pages[2], QStringLiteral("txtEntry(2)"));
        // Hidden but still needed: connectHandlers connects every element of txtEntry, so a
        // missing box would be a null pointer there. The same goes for boxes 3, 5 and 6.
        txtEntry[2]->hide();
        // The empty row 4 takes the spare height, which keeps the fields together at the top of
        // the page.
        grid.rowStretch(4, 1);
    }
    buildCountsTab(pages[3]);
    txtEntry[4] = memoPage(pages[4], QStringLiteral("txtEntry(4)"), &Label1[13],
                           QStringLiteral("Medication Given"));
    {
        widgets::LayoutBuilder grid = widgets::LayoutBuilder::within(pages[5], Shape::Grid);
        txtVSBP = gridBox(grid, pages[5], "txtVSBP", QStringLiteral("BP"), 0, 0);
        txtVSHR = gridBox(grid, pages[5], "txtVSHR", QStringLiteral("HR"), 1, 0);
        txtVSRR = gridBox(grid, pages[5], "txtVSRR", QStringLiteral("RR"), 2, 0);
        txtVSTemp = gridBox(grid, pages[5], "txtVSTemp", QStringLiteral("Temperature"), 3, 0);
        // The unit stands in column 2, right after the box in column 1 of the same row. The
        // stretch on the empty column 3 below takes the spare width, so the unit stays close to
        // its box.
        grid.cell(3, 2, new QLabel(QStringLiteral("ºC"), pages[5]));
        txtVSO2Sat = gridBox(grid, pages[5], "txtVSO2Sat", QStringLiteral("O2 Sat."), 4, 0);
        txtVSWT = gridBox(grid, pages[5], "txtVSWT", QStringLiteral("Weight"), 5, 0);
        txtEntry[5] = textArea(pages[5], QStringLiteral("txtEntry(5)"));
        txtEntry[5]->hide();
        grid.rowStretch(6, 1);
        grid.columnStretch(3, 1);
    }
    buildBirthTab(pages[6]);
    // The heading is kept in Label1, whose numbers are shared with the three RVS captions (0 to 2)
    // and the medication heading (13).
    txtEntry[7] = memoPage(pages[7], QStringLiteral("txtEntry(7)"), &Label1[12],
                           QStringLiteral("Detailed Surgical Techniques"));
    txtEntry[8] = memoPage(pages[8], QStringLiteral("txtEntry(8)"));
    txtEntry[9] = memoPage(pages[9], QStringLiteral("txtEntry(9)"));
    {
        widgets::LayoutBuilder layout = widgets::LayoutBuilder::within(pages[10]);
        txtEntry[10] = layout.fill(textArea(pages[10], QStringLiteral("txtEntry(10)")));
        // group() stores the new frame in Frame14, and the pickers below use Frame14 as their
        // parent, so this call has to come first.
        widgets::LayoutBuilder grid
            = layout.group(QStringLiteral("Specimen In and Out"), &Frame14, Shape::Grid);
        // Each grid row holds a date in columns 0 and 1 and its time in 2 and 3. registerControls
        // ties the two together, so the time finished lies on the specimen-out date.
        dateSpecimenIn = gridPicker<widgets::DatePicker>(grid, Frame14, "dateSpecimenIn",
                                                         QStringLiteral("Specimen In Date"), 0, 0);
        dtpSpecimenIn = gridPicker<widgets::TimePicker>(grid, Frame14, "dtpSpecimenIn",
                                                        QStringLiteral("Time Started"), 0, 2);
        dateSpecimenOut = gridPicker<widgets::DatePicker>(
            grid, Frame14, "dateSpecimenOut", QStringLiteral("Specimen Out Date"), 1, 0);
        dtpSpecimenOut = gridPicker<widgets::TimePicker>(grid, Frame14, "dtpSpecimenOut",
                                                         QStringLiteral("Time Finished"), 1, 2);
    }
}

// Holds two ways of counting: Frame15 with fixed boxes for an initial and a final number, and
// Frame16 with the sponge grid, which starts hidden. At site "MIVEK" a save leaves out the fixed
// boxes' updates and the grid's rows stand in for them.
void frmSurgicalMemo::buildCountsTab(QWidget *page)
{
    caption(page, QStringLiteral("Sutures"), 60, 60, 1500);
    txtSutures = place(textArea(page, QStringLiteral("txtSutures")), 60, 360, 5000, 1200);
    Frame15 = frame(page, QString(), 5200, 60, 7400, 2700);
    struct Count
    {
        const char *label;
        QLineEdit **initial, **final;
        const char *initialName, *finalName;
    };
    const Count counts[] = {
        {"Instruments", &txtInstrumentInitial, &txtInstrumentFinal, "txtInstrumentInitial",
         "txtInstrumentFinal"},
        {"Sponge 4x4", &txtSponge4Initial, &txtSponge4Final, "txtSponge4Initial",
         "txtSponge4Final"},
        {"8x8", &txtSponge8Initial, &txtSponge8Final, "txtSponge8Initial", "txtSponge8Final"},
        {"Peanuts", &txtPeanutsInitial, &txtPeanutsFinal, "txtPeanutsInitial", "txtPeanutsFinal"},
        {"Visceral Pack", &txtVisceralPackInitial, &txtVisceralPackFinal, "txtVisceralPackInitial",
         "txtVisceralPackFinal"},
        {"Needles", &txtNeedlesInitial, &txtNeedlesFinal, "txtNeedlesInitial", "txtNeedlesFinal"},
    };
    caption(Frame15, QStringLiteral("Initial"), 1800, 180, 1200);
    caption(Frame15, QStringLiteral("Final"), 3200, 180, 1200);
    for (int i = 0; i < 6; ++i) {
        const int top = 480 + i * 360;
        caption(Frame15, QString::fromLatin1(counts[i].label), 90, top + 30, 1600);
        *counts[i].initial = box(Frame15, counts[i].initialName, 1800, top, 1200);
        *counts[i].final = box(Frame15, counts[i].finalName, 3200, top, 1200);
    }
    Frame16 = frame(page, QString(), 60, 1620, 12700, 3800);
    // Headings over the grid's column groups: sponge, initial, first and second count.
    caption(Frame16, QStringLiteral("SPONGE"), 120, 200, 1270);
    // The headings are plain labels, cut to steps of 1270 twips: sponge and initial count take one
    // step each, the first and second count three each. So they start at 120, 1390, 2660 and 6470,
    // and the last ends at 10280. They don't follow the grid by themselves; a change to its column
    // widths has to be made here too.
    caption(Frame16, QStringLiteral("INITIAL COUNT"), 1390, 200, 1270);
    caption(Frame16, QStringLiteral("FIRST COUNT"), 2660, 200, 3810);
    caption(Frame16, QStringLiteral("SECOND COUNT"), 6470, 200, 3810);
    grdSponges = place(new widgets::FlexGrid(Frame16), 90, 500, 12500, 2760);
    grdSponges->setObjectName(QStringLiteral("grdSponges"));
    // Without stored rows the grid takes no clicks (it is disabled), yet the counts the editor
    // enters into it are read as in any grid: not grey on grey.
    QPalette readable = grdSponges->palette();
    // Only the Disabled group is overwritten, role by role, with the Active colours, so the grid
    // looks the same whether or not it takes clicks. It is a copy: a later change of the active
    // colours doesn't reach the disabled ones.
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::Base, QPalette::AlternateBase, QPalette::Window,
          QPalette::WindowText, QPalette::Button, QPalette::ButtonText})
        readable.setColor(QPalette::Disabled, role, readable.color(QPalette::Active, role));
    grdSponges->setPalette(readable);
    // One box serves as the editor for the whole grid. It is created at the grid's own corner and
    // kept hidden; setCellEditor below ties it to the grid, with takeSpongeText as the step that
    // moves a typed count into the cell.
    txtEntrySponge = box(Frame16, "txtEntrySponge", 90, 500, 1200);
    txtEntrySponge->hide();
    // The grid's cells are the record's counts; a count typed and not entered counts too (a
    // save takes it).
    widgets::setCellEditor(txtEntrySponge, grdSponges, [this] { return takeSpongeText(); });
    caption(Frame16, QStringLiteral("Counter Staff 1:"), 90, 3390, 1300);
    txtCounterStaff[0] = box(Frame16, "txtCounterStaff(0)", 1450, 3360, 3000);
    caption(Frame16, QStringLiteral("Counter Staff 2:"), 4700, 3390, 1300);
    txtCounterStaff[1] = box(Frame16, "txtCounterStaff(1)", 6060, 3360, 3000);
    // These names belong to the sponge count table and not to the operation record, so they are
    // limited here against that table's own columns. The string names the column whose width is
    // the limit.
    components::limitToColumn(txtCounterStaff[0],
                              QStringLiteral("STATION..tbORSpongeCount.CounterStaff1"));
    components::limitToColumn(txtCounterStaff[1],
                              QStringLiteral("STATION..tbORSpongeCount.CounterStaff2"));
    Frame16->hide();
    txtEntry[3] = textArea(page, QStringLiteral("txtEntry(3)"));
    txtEntry[3]->hide();
}

// The grid has eight columns, four pairs of caption and box, which is why the pairs start at 0, 2,
// 4 and 6. Columns have no fixed width, so a long caption in one row widens its column in all the
// others.
void frmSurgicalMemo::buildBirthTab(QWidget *page)
{
    widgets::LayoutBuilder grid = widgets::LayoutBuilder::within(page, Shape::Grid);
    grid.cell(0, 0, new QLabel(QStringLiteral("For Birth Section"), page), 1, 4);
    txtGravida = gridBox(grid, page, "txtGravida", QStringLiteral("G"), 1, 0);
    txtPara = gridBox(grid, page, "txtPara", QStringLiteral("P"), 1, 2);
    txtAbortion = gridBox(grid, page, "txtAbortion", QStringLiteral("A"), 1, 4);
    txtLiving = gridBox(grid, page, "txtLiving", QStringLiteral("L"), 1, 6);
    txtFDIU = gridBox(grid, page, "txtFDIU", QStringLiteral("FDIU"), 2, 0);
    txtStillBirth = gridBox(grid, page, "txtStillBirth", QStringLiteral("Still Birth"), 2, 2);
    txtGender = gridBox(grid, page, "txtGender", QStringLiteral("Gender"), 2, 4);
    txtBirthWt = gridBox(grid, page, "txtBirthWt", QStringLiteral("Birth Weight"), 3, 0);
    txtBodyLt = gridBox(grid, page, "txtBodyLt", QStringLiteral("Body Length"), 3, 2);
    txtAPGARScore = gridBox(grid, page, "txtAPGARScore", QStringLiteral("APGAR Score"), 3, 4);
    txtAnd = gridBox(grid, page, "txtAnd", QStringLiteral("And"), 3, 6);
    dtpMenarche = gridPicker<widgets::DatePicker>(grid, page, "dtpMenarche",
                                                  QStringLiteral("Menarche"), 4, 0);
    dtpLMP = gridPicker<widgets::DatePicker>(grid, page, "dtpLMP", QStringLiteral("LMP"), 4, 2);
    dtpBabyOutTime = gridPicker<widgets::TimePicker>(grid, page, "dtpBabyOutTime",
                                                     QStringLiteral("Baby Out Time"), 4, 4);
    dtpPlacentaOutTime = gridPicker<widgets::TimePicker>(grid, page, "dtpPlacentaOutTime",
                                                         QStringLiteral("Placenta Out"), 4, 6);
    // A frame of options side by side, across four columns of the grid.
    const auto optionFrame
        = [&grid](int row, int col, const QString &title, QList<QRadioButton *> buttons) {
              // The frame spans four columns, so two of them, at 0 and 4, fill one row of the
              // grid. Each question needs a frame of its own: options sharing a parent exclude
              // each other, and a choice of degree would otherwise clear the choice of side.
              auto *group = grid.cell(row, col, new QGroupBox(title), 1, 4);
              widgets::LayoutBuilder options = widgets::LayoutBuilder::within(group, Shape::Row);
              for (QRadioButton *b : buttons)
                  options.add(b);
          };
    // The two questions captioned "Presentation" are told apart only by their options and by the
    // names optP1 and optP2 under which they are registered.
    optP1 = {option(page, QStringLiteral("Cephalic")), option(page, QStringLiteral("Breech")),
             option(page, QStringLiteral("Footling"))};
    optP2 = {option(page, QStringLiteral("Duncan")), option(page, QStringLiteral("Schultz"))};
    optEpRight = option(page, QStringLiteral("Right"));
    optEpLeft = option(page, QStringLiteral("Left"));
    optEpMedian = option(page, QStringLiteral("Median"));
    optEpNone = option(page, QStringLiteral("None"));
    optEpDeg1 = option(page, QStringLiteral("First"));
    optEpDeg2 = option(page, QStringLiteral("Second"));
    optEpDeg3 = option(page, QStringLiteral("Third"));
    optEpDeg4 = option(page, QStringLiteral("Fourth"));
    optionFrame(5, 0, QStringLiteral("Presentation"), {optP1[0], optP1[1], optP1[2]});
    optionFrame(5, 4, QStringLiteral("Presentation"), {optP2[0], optP2[1]});
    optionFrame(6, 0, QStringLiteral("Episiotomy"),
                {optEpRight, optEpLeft, optEpMedian, optEpNone});
    optionFrame(6, 4, QStringLiteral("Episiotomy Degree"),
                {optEpDeg1, optEpDeg2, optEpDeg3, optEpDeg4});
    txtVaginalPack = gridBox(grid, page, "txtVaginalPack", QStringLiteral("Vaginal Pack"), 7, 0);
    txtEntry[6] = textArea(page, QStringLiteral("txtEntry(6)"));
    txtEntry[6]->hide();
    // Row 8 is empty and takes the spare height, so the rows above aren't pulled apart.
    grid.rowStretch(8, 1);
}

void frmSurgicalMemo::buildCompleteTab(QWidget *page)
{
    Frame10 = frame(page, QString(), 120, 120, 9000, 1200);
    // Each question gets its own group box, so "Complete" for the sponges doesn't clear the answer
    // for the instruments. The array is passed by reference because the lambda fills the member
    // itself. Groups 2800 wide at 90, 3000 and 5910 leave gaps of 110 and end at 8710 of 9000.
    const auto pair = [this](const QString &title, int left, std::array<QRadioButton *, 2> &opts) {
        auto *group = frame(Frame10, title, left, 180, 2800, 900);
        opts[0] = place(option(group, QStringLiteral("Complete")), 120, 300, 1300, rowHeight);
        opts[1] = place(option(group, QStringLiteral("Incomplete")), 1420, 300, 1300, rowHeight);
    };
    pair(QStringLiteral("Sponge Count"), 90, optSpongeCount);
    pair(QStringLiteral("Instruments"), 3000, optInstruments);
    pair(QStringLiteral("Sutures/Blade"), 5910, optSutures);
}

// The boxes here overlap with other tabs: start and end time, blood pressure, temperature and
// respiratory rate are tied to their counterparts in connectHandlers, so both sets of controls
// have to exist by then.
void frmSurgicalMemo::buildAnesthesiaRecord(QWidget *page)
{
    SSTab3 = place(new widgets::TabControl(page), 60, 60, 12960, 6800);
    SSTab3->setObjectName(QStringLiteral("SSTab3"));
    QWidget *info = SSTab3->addTab(QStringLiteral("Other Info"));
    widgets::LayoutBuilder grid = widgets::LayoutBuilder::within(info, Shape::Grid);
    txtProposed = gridBox(grid, info, "txtProposed", QStringLiteral("Operation Proposed:"), 0, 0);
    txtFoodIntake = gridBox(grid, info, "txtFoodIntake", QStringLiteral("Food Intake:"), 1, 0);
    txtORNo = gridBox(grid, info, "txtORNo", QStringLiteral("OR #:"), 2, 0);
    dtpTimeStart = gridPicker<widgets::TimePicker>(grid, info, "dtpTimeStart",
                                                   QStringLiteral("Time Started:"), 0, 2);
    dtpTimeEnd = gridPicker<widgets::TimePicker>(grid, info, "dtpTimeEnd",
                                                 QStringLiteral("Time Ended:"), 1, 2);
    auto *pre = grid.cell(3, 0, new QGroupBox(QStringLiteral("Pre Operative")), 1, 2);
    widgets::LayoutBuilder preGrid = widgets::LayoutBuilder::within(pre, Shape::Grid);
    auto *post = grid.cell(3, 2, new QGroupBox(QStringLiteral("Post Operative")), 1, 2);
    widgets::LayoutBuilder postGrid = widgets::LayoutBuilder::within(post, Shape::Grid);
    const char *preLabels[4]
        = {"Blood Pressure:", "Temperature:", "Pulse Rate:", "Respiratory Rate:"};
    // Blood pressure, temperature, pulse and respiratory rate before the operation become 0 to 3.
    // They are made with an empty name and get their indexed one in the loop further down.
    for (int i = 0; i < 4; ++i)
        txtPreop[i] = gridBox(preGrid, pre, "", QString::fromLatin1(preLabels[i]), i, 0);
    // The post-operative boxes, top to bottom: 7, 6, 5, 4.
    const char *postLabels[4]
        = {"Blood Pressure:", "O2 Saturation:", "Pulse Rate:", "Respiratory Rate:"};
    // The index runs backwards: blood pressure is 7, oxygen saturation 6, pulse 5 and respiratory
    // rate 4. So a value before the operation and its counterpart after it add up to 7, as with
    // pulse, 2 and 5. The exception is 1 and 6, temperature and oxygen saturation, which are
    // different measurements.
    for (int i = 0; i < 4; ++i)
        txtPreop[7 - i] = gridBox(postGrid, post, "", QString::fromLatin1(postLabels[i]), i, 0);
    for (int i = 0; i < 8; ++i)
        txtPreop[i]->setObjectName(QStringLiteral("txtPreop(%1)").arg(i));
    txtStatus = gridBox(postGrid, post, "txtStatus", QStringLiteral("Status:"), 4, 0);
    postGrid.cell(5, 0, new QLabel(QStringLiteral("TO:"), post));
    // Splits one grid cell into a row of its own, so the three options stand side by side without
    // widening the grid by three columns. They share the parent `post`, which holds no other
    // options, and so exclude each other.
    widgets::LayoutBuilder toRow = postGrid.cellColumns(5, 1);
    optTO = {option(post, QStringLiteral("RR")), option(post, QStringLiteral("WARD")),
             option(post, QStringLiteral("ICU"))};
    for (QRadioButton *b : optTO)
        toRow.add(b);
    grid.rowStretch(4, 1);
    txtSystemReview = memoPage(SSTab3->addTab(QStringLiteral("System Review,PERT, PE")),
                               QStringLiteral("txtSystemReview"));
    // In a Qt tab caption a single "&" marks a shortcut letter; the doubled one shows as a plain
    // ampersand.
    txtPremedication
        = memoPage(SSTab3->addTab(QStringLiteral("Premedication - Dose, Route, Time && Effects")),
                   QStringLiteral("txtPremedication"));
    txtInductions
        = memoPage(SSTab3->addTab(QStringLiteral("Inductions")), QStringLiteral("txtInductions"));
    txtMaintenance
        = memoPage(SSTab3->addTab(QStringLiteral("Maintenance")), QStringLiteral("txtMaintenance"));
}

// Puts the controls into m_controls under the names by which the record's load and save find them.
// A new field has to be created in a builder and added here; left out, it would show on the window
// without belonging to the record.
void frmSurgicalMemo::registerControls()
{
    RecordControls &c = m_controls;
    // Emptied first, so that building the window again leaves no entries pointing at controls of
    // an earlier build.
    c.clear();
    addIndexedControls(c, *this);
    // Added one by one, besides the arrays addIndexedControls takes care of.
    addIndexed(c, "txtANurse", txtANurse);
    addIndexed(c, "txtPreop", txtPreop);
    addIndexed(c, "cmdSignature", cmdSignature);
    // Each box is filed under its own object name, so a name has to be set, and set only once in
    // the window. Of the patient header only the case, admission and hospital numbers are in this
    // list.
    const QList<QLineEdit *> boxes {txtOtherSurgeons,
                                    txtAnesthesiologist,
                                    txtAnesthesia,
                                    txtCOthers,
                                    txtSOthers,
                                    txtAOthers,
                                    txtAROD,
                                    txtOPerformed,
                                    txtProphylaxis,
                                    txtAnestheticAgent,
                                    txtPhicCode,
                                    txtFluids,
                                    txtBloodLoss,
                                    txtBloodProd,
                                    txtInstrumentInitial,
                                    txtInstrumentFinal,
                                    txtSponge4Initial,
                                    txtSponge4Final,
                                    txtSponge8Initial,
                                    txtSponge8Final,
                                    txtPeanutsInitial,
                                    txtPeanutsFinal,
                                    txtVisceralPackInitial,
                                    txtVisceralPackFinal,
                                    txtNeedlesInitial,
                                    txtNeedlesFinal,
                                    txtVSBP,
                                    txtVSHR,
                                    txtVSRR,
                                    txtVSTemp,
                                    txtVSO2Sat,
                                    txtVSWT,
                                    txtGravida,
                                    txtPara,
                                    txtAbortion,
                                    txtLiving,
                                    txtFDIU,
                                    txtStillBirth,
                                    txtGender,
                                    txtBirthWt,
                                    txtBodyLt,
                                    txtAPGARScore,
                                    txtAnd,
                                    txtVaginalPack,
                                    txtProposed,
                                    txtFoodIntake,
                                    txtORNo,
                                    txtStatus,
                                    txtCaseNo,
                                    txtId,
                                    txtPno};
    for (QLineEdit *b : boxes)
        c.add(b->objectName(), b);
    // The same rule for the multi-line boxes: textArea was given the name that serves as the key
    // here.
    for (QPlainTextEdit *m :
         {txtRemarks, txtSutures, txtSystemReview, txtPremedication, txtInductions, txtMaintenance})
        c.add(m->objectName(), m);
    // A date or time a stored record lacks shows none: the clearing's value there would be
    // saved unnoticed as the record's. Only the operation date is always stored (the save
    // requires it).
    for (widgets::DatePicker *p : {dtpOp, dtpAnesDate, dtpCutDate, dtpCloseDate, dtpAnesDoneDate,
                                   dtpOut, dtpMenarche, dtpLMP, dateSpecimenIn, dateSpecimenOut})
        c.add(p->objectName(), p, p != dtpOp);
    // Each time lies on the day beside it while that shows one, else on the day it was stored
    // with: a record across midnight keeps each time on its own day.
    const std::pair<widgets::DatePicker *, widgets::DatePicker *> timesOnDays[]
        = {{dtpTimeIn, dtpOp},
           {dtpAnesTime, dtpAnesDate},
           {dtpTimeStart, dtpAnesDate},
           {dtpCuttingTime, dtpCutDate},
           {dtpClosingTime, dtpCloseDate},
           {dtpAnesDone, dtpAnesDoneDate},
           {dtpTimeEnd, dtpAnesDoneDate},
           {dtpTimeOut, dtpOut},
           {dtpSpecimenIn, dateSpecimenIn},
           {dtpSpecimenOut, dateSpecimenOut},
           {dtpTimeOfInduction, nullptr},
           {dtpBabyOutTime, nullptr},
           {dtpPlacentaOutTime, nullptr},
           {dtpOperation[3], nullptr}};
    // `true` lets the time show none, and `day` is null for times without a date of their own.
    // Example: with a cutting date of the 4th and a closing date of the 5th, 23:30 and 01:15 are
    // kept as 23:30 on the 4th and 01:15 on the 5th. The coupled pickers share a day as well:
    // dtpTimeStart and dtpAnesTime use dtpAnesDate, dtpTimeEnd and dtpAnesDone use
    // dtpAnesDoneDate.
    for (const auto &[time, day] : timesOnDays)
        c.add(time->objectName(), time, true, day);
    c.add(QStringLiteral("cboCategory"), cboCategory);
    c.add(QStringLiteral("cboORRoom"), cboORRoom);
    // A group makes several buttons one field of the record, filed under a name given here because
    // the buttons have none.
    c.add(QStringLiteral("optSponge"), OptionGroup({optSponge[0], optSponge[1]}));
    c.add(QStringLiteral("optSpongeCount"), OptionGroup({optSpongeCount[0], optSpongeCount[1]}));
    c.add(QStringLiteral("optInstruments"), OptionGroup({optInstruments[0], optInstruments[1]}));
    c.add(QStringLiteral("optSutures"), OptionGroup({optSutures[0], optSutures[1]}));
    c.add(QStringLiteral("optP1"), OptionGroup({optP1[0], optP1[1], optP1[2]}));
    c.add(QStringLiteral("optP2"), OptionGroup({optP2[0], optP2[1]}));
    // The group's name belongs to no widget built here: the four buttons stand in a frame without
    // an object name, and the string alone is the key.
    c.add(QStringLiteral("fraEpisiotomy"),
          OptionGroup({optEpRight, optEpLeft, optEpMedian, optEpNone}));
    c.add(QStringLiteral("fraDegreeOfEpisiotomy"),
          OptionGroup({optEpDeg1, optEpDeg2, optEpDeg3, optEpDeg4}));
    c.add(QStringLiteral("optTO"), OptionGroup({optTO[0], optTO[1], optTO[2]}));
    // Comes after the last add, since it works on the controls registered so far; one added later
    // would go without its limit.
    c.limitToColumns(SurgicalMemo);
}

// Runs once all controls exist, since connecting a null pointer would leave that control without
// its handler. The couplings between controls are made here; commands, sponge grid and code entry
// have functions of their own, called at the end.
void frmSurgicalMemo::connectHandlers()
{
    connect(SSTab2, &widgets::TabControl::click, this,
            [this](int previousTab) { SSTab2_Click(previousTab); });
    // One handler serves all eleven boxes and isn't told which of them changed.
    for (QPlainTextEdit *entry : txtEntry)
        connect(entry, &QPlainTextEdit::textChanged, this, [this] { txtEntry_Change(); });
    // Only 2000 characters can be typed into the technique box.
    widgets::limitLength(txtEntry[7], 2000);
    // Coupled pickers: the start time drives the anaesthesia time; the end times follow each
    // other both ways.
    connect(dtpTimeStart, &widgets::DatePicker::change, this,
            [this] { dtpAnesTime->setValue(dtpTimeStart->value()); });
    // Two connections make the end times follow each other. The start time has only one: a change
    // of dtpAnesTime leaves dtpTimeStart as it is, so the two may differ. The signal is named
    // through DatePicker because the time picker inherits it.
    connect(dtpTimeEnd, &widgets::DatePicker::change, this,
            [this] { dtpAnesDone->setValue(dtpTimeEnd->value()); });
    connect(dtpAnesDone, &widgets::DatePicker::change, this,
            [this] { dtpTimeEnd->setValue(dtpAnesDone->value()); });
    // The anaesthesia record and the "Pre-OP Vital Signs" tab show one blood pressure,
    // temperature and respiratory rate: the save writes both boxes into one column each.
    const std::pair<QLineEdit *, QLineEdit *> sameValue[]
        = {{txtPreop[0], txtVSBP}, {txtPreop[1], txtVSTemp}, {txtPreop[3], txtVSRR}};
    // Pairs are matched by meaning, not by index: txtPreop 0, 1 and 3 are the blood pressure,
    // temperature and respiratory rate before the operation.
    for (const auto &[a, b] : sameValue) {
        // Returns a handler that copies the text into `to` only if it differs. Typing "120/80"
        // into one box sets the other, whose own handler then finds both equal and stops. Without
        // the test the text would be written back into the box being typed in, and setText moves
        // the cursor to the end. `to` is captured by value, as the handler outlives this loop.
        const auto mirror = [](QLineEdit *to) {
            return [to](const QString &text) {
                if (to->text() != text)
                    to->setText(text);
            };
        };
        // textChanged also fires when code sets the text, so a value filled in by a load reaches
        // the other box as well; if the two are set to different texts, the one set last stands in
        // both. The receiving box is the context object, so the connection ends when either box is
        // destroyed.
        connect(a, &QLineEdit::textChanged, b, mirror(b));
        connect(b, &QLineEdit::textChanged, a, mirror(a));
    }
    connectCommands();
    connectSpongeGrid();
    connectCodeEntry();
}

} // namespace or_record
