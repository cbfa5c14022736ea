// The operation procedures entry: its controls, their places and names, and the code entry.
// The load is in frmChart_load.cpp, the buttons in frmChart_save.cpp.
#include "or_chart/frmChart.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "or_record/record_layout.h"
#include "or_record/record_parts.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/time_picker.h"
#include "platform/widgets/window_parts.h"

#include <QComboBox>
#include <QEvent>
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
using or_record::setForeColour;
using or_record::textArea;

// These colour numbers keep red in the low byte and blue in the third, the reverse of Qt's QRgb:
// 0x000000FF is full red, 0x00800000 a blue of 0x80. A QRgb value passed in their place would swap
// the two.
constexpr quint32 red = 0x000000FF;
constexpr quint32 darkBlue = 0x00800000;

// The label starts without text; its minimum width keeps the line's room open until a name is set.
QLabel *nameLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // A styled panel draws all four sides; a plain sunken one lights its right and bottom
    // edges, which vanish on the window's grey and leave the box open past its frame.
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(160);
    return label;
}

// A frame of "caption  code box  name label" lines, its title in a colour; `frame` receives it.
widgets::LayoutBuilder staffFrame(widgets::LayoutBuilder &page, QGroupBox **frame,
                                  const QString &title, int row, int col, quint32 colour = red)
{
    // gridFrame stores the new group box through `frame`, so the title's colour can only be set
    // after this call.
    widgets::LayoutBuilder lines = or_record::gridFrame(page, title, row, col, frame);
    setForeColour(*frame, colour);
    return lines;
}

// `label` may be null, as on the "Others" lines, which show no name. The caption that frameLine
// returns is dropped here; a caller that needs it, as for "Anesthesia Type", calls frameLine
// itself.
void codeLine(widgets::LayoutBuilder &frame, int row, const QString &text, QLineEdit *box,
              QLabel *label)
{
    or_record::frameLine(frame, row, text, box, label);
}

// Serves both DatePicker and TimePicker. The object name matters beyond display: registerControls
// adds pickers under objectName(), so renaming one here changes its key there.
template<class P> P *picker(QWidget *parent, const QString &name)
{
    auto *p = new P(parent);
    p->setObjectName(name);
    return p;
}

} // namespace

// The constructor makes no controls; they don't exist until buildControls has run, so nothing here
// may touch one.
frmChart::frmChart()
    : OperationRecordForm(widgets::WindowKind::Dialog,
                          widgets::FixedBorder | widgets::CenterScreen | widgets::NoTaskbar)
{
    // Key preview hands typed characters to the window's onKeyPress ahead of the focused box,
    // which the apostrophe replacement there relies on.
    setKeyPreview(true);
}

// The namespace in the call is essential: unqualified, the name would find this method itself and
// recurse without end.
bool frmChart::WithClinicalOperationData(const QString &sectionId, const QString &itemId)
{
    return or_record::WithClinicalOperationData(sectionId, itemId);
}

// The order of the steps is fixed by what they share. The page builders fill the member pointers,
// some of them for a later builder; registerControls and connectHandlers then use those pointers
// and so come last.
void frmChart::buildControls()
{
    setObjectName(QStringLiteral("frmChart"));
    setWindowTitle(QStringLiteral("Operation Procedures Entry"));
    widgets::LayoutBuilder outer = widgets::LayoutBuilder::within(this, Shape::Row);
    widgets::LayoutBuilder left = outer.column(1);
    widgets::LayoutBuilder buttons = outer.column();
    // Listed from top to bottom as shown, each with its index in cmdOption; -1 marks Reset, which
    // has a member of its own. The index, not the place, reaches cmdOption_Click: Print stands
    // first but stays button 2. Buttons can be moved here freely as long as each keeps its number.
    const std::pair<int, const char *> order[]
        = {{2, "&Print"}, {0, "&Save"}, {-1, "&Reset"}, {3, "&Anesthesia Record"}, {1, "&Close"}};
    for (const auto &[index, text] : order) {
        auto *button = new QPushButton(QString::fromLatin1(text), this);
        // In a QDialog an auto-default button is pressed by Enter from another control; turned
        // off, Enter in a code box doesn't set off Print or Save.
        button->setAutoDefault(false);
        buttons.add(button);
        if (index < 0) {
            cmdReset = button;
            button->setObjectName(QStringLiteral("cmdReset"));
        } else {
            cmdOption[index] = button;
            button->setObjectName(indexed("cmdOption", index));
        }
    }
    buttons.stretch();
    // Hidden but still made: connectHandlers connects indexes 0 to 3 without a null check.
    cmdOption[3]->hide();
    // buildHeader creates frame3, so it must run before the column takes the frame.
    buildHeader();
    left.add(frame3);
    SSTab2 = new widgets::TabControl(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    left.fill(SSTab2);
    // The staff, the times and the procedure fill one grid of the page in turn.
    QWidget *details = SSTab2->addTab(QStringLiteral("Operation Details"));
    // buildStaff comes first: it gives the page its grid and makes the lblInfo labels that
    // buildProcedure and buildOthers place later.
    buildStaff(details);
    buildTimes(details);
    buildProcedure(details);
    buildOthers(SSTab2->addTab(QStringLiteral("Others")));
    buildComplete(SSTab2->addTab(QStringLiteral("Complete/Incomplete")));
    QWidget *anesthesia = SSTab2->addTab(QStringLiteral("Anesthesia Record Entry"));
    widgets::LayoutBuilder anesthesiaGrid = widgets::LayoutBuilder::within(anesthesia, Shape::Grid);
    anesthesiaGrid.cell(0, 0, new QLabel(QStringLiteral("Time Started:"), anesthesia));
    // Coupled in connectHandlers with dtpOperation[4], "Anesthesia Time" on the first tab, so the
    // start can be set on either tab.
    dtpTimeStart = picker<widgets::TimePicker>(anesthesia, QStringLiteral("dtpTimeStart"));
    anesthesiaGrid.cell(0, 1, dtpTimeStart);
    anesthesiaGrid.cell(1, 0, new QLabel(QStringLiteral("Time Ended:"), anesthesia));
    // Coupled with dtpAnesDone, which buildTimes hides; a time the user picks here reaches that
    // picker through the coupling.
    dtpTimeEnd = picker<widgets::TimePicker>(anesthesia, QStringLiteral("dtpTimeEnd"));
    anesthesiaGrid.cell(1, 1, dtpTimeEnd);
    // Comes after every tab is filled, so that the layout it works from is complete.
    or_record::fixSizeToLayout(this, 13350, 8115);
    registerControls();
    connectHandlers();
}

// The boxes only display the open admission: each is read-only to the user, while code can still
// set its text.
void frmChart::buildHeader()
{
    frame3 = new QGroupBox(QStringLiteral("Patient Info"), this);
    widgets::LayoutBuilder grid = widgets::LayoutBuilder::within(frame3, Shape::Grid);
    struct Field
    {
        // The address of the member, so that the loop below can store the new box in it.
        QLineEdit **box;
        const char *name;
        const char *label;
        int row, col;
    };
    const Field fields[] = {
        {&txtPatient, "txtPatient", "Patient Name:", 0, 0},
        {&txtId, "txtId", "Admission #", 0, 2},
        {&txtPno, "txtPno", "Hospital #", 0, 4},
        {&txtDoctor1, "txtDoctor1", "Admitting Dr.:", 1, 0},
        {&txtDateAdmitted, "txtDateAdmitted", "Adm. Date", 1, 2},
        {&txtSex, "txtSex", "Sex", 1, 4},
        {&txtAge, "txtAge", "Age", 1, 6},
        {&txtDoctor2, "txtDoctor2", "Attending Dr. 1:", 2, 0},
        {&txtDateDischarged, "txtDateDischarged", "Dcr. Date", 2, 2},
        {&txtDob, "txtDob", "Birthdate", 2, 4},
        {&txtRoom, "txtRoom", "Room #", 2, 6},
        {&txtDoctor3, "txtDoctor3", "Attending Dr. 2:", 3, 0},
        {&txtDiagnosis, "txtDiagnosis", "Admitting Diagnosis", 3, 2},
    };
    // `col` is the caption's column and the box takes the next one: "Admission #" at column 2 has
    // its box at 3. Captions therefore stay on even columns, or a box would land on a neighbour's
    // caption.
    for (const Field &f : fields) {
        grid.cell(f.row, f.col, new QLabel(QString::fromLatin1(f.label), frame3));
        *f.box = lineBox(frame3, QString::fromLatin1(f.name));
        (*f.box)->setReadOnly(true);
        grid.cell(f.row, f.col + 1, *f.box);
    }
    // A smaller size lets more of a long diagnosis show in the single line; the copied font keeps
    // its family and style.
    QFont small = txtDiagnosis->font();
    small.setPointSizeF(6.75);
    txtDiagnosis->setFont(small);
    widgets::keepWidth(txtPatient, widgets::nameBoxWidth);
    for (QLineEdit *doctor : {txtDoctor1, txtDoctor2, txtDoctor3})
        widgets::keepWidth(doctor, widgets::doctorBoxWidth);
    for (QLineEdit *date : {txtDateAdmitted, txtDateDischarged})
        widgets::keepWidth(date, widgets::dateTimeBoxWidth);
    // The short boxes of the right columns still hold a hospital number, a date and a room.
    widgets::keepWidth(txtPno, 800);
    widgets::keepWidth(txtDob, 1000);
    widgets::keepWidth(txtRoom, 900);
}

// Labels and boxes are made on the page first, then moved into their frames, as a Qt layout
// reparents the widgets it takes. The label numbers don't follow the screen: the
// anesthesiologists' lines use 7, 10 and 12, the scrub nurses' 3 and 4. What gets no place in a
// layout must be hidden, or it stands in the page's corner.
void frmChart::buildStaff(QWidget *page)
{
    widgets::LayoutBuilder grid = widgets::LayoutBuilder::within(page, Shape::Grid);
    // Index 14 gets no label here, so a loop over lblInfo must skip it too.
    for (int i = 0; i < 16; ++i)
        if (i != 14) {
            lblInfo[i] = nameLabel(page);
            lblInfo[i]->setObjectName(indexed("lblInfo", i));
        }
    // The assistant nurse's name label has no frame in this window: left where it was made, it
    // would stand over the "Surgeons" frame and the tab's borders.
    lblInfo[11]->hide();
    or_record::lineBoxes(page, "txtSurgeon", txtSurgeon);
    // The third of these boxes, txtSNurse[2], gets no line in the "Scrub Nurses" frame;
    // buildProcedure hides it.
    or_record::lineBoxes(page, "txtSNurse", txtSNurse);
    or_record::lineBoxes(page, "txtAnesth", txtAnesth);
    or_record::lineBoxes(page, "txtCNurse", txtCNurse);
    // In the page's grid, rows 0 and 1 hold the four staff frames, row 2 the times and the
    // procedure, and row 3 the remarks and the prophylaxis line. A new frame needs a cell outside
    // these.
    widgets::LayoutBuilder surgeons = staffFrame(grid, &Frame1, QStringLiteral("Surgeons"), 0, 0);
    codeLine(surgeons, 0, QStringLiteral("Surgeon    :"), txtSurgeon[0], lblInfo[0]);
    codeLine(surgeons, 1, QStringLiteral("1st Asst. :"), txtSurgeon[1], lblInfo[1]);
    codeLine(surgeons, 2, QStringLiteral("2nd Asst. :"), txtSurgeon[2], lblInfo[2]);
    txtOtherSurgeons = lineBox(page, QStringLiteral("txtOtherSurgeons"));
    codeLine(surgeons, 3, QStringLiteral("Others"), txtOtherSurgeons, nullptr);
    widgets::LayoutBuilder anesthesiologists
        = staffFrame(grid, &fraAnesthesiologists, QStringLiteral("Anesthesiologists"), 1, 0);
    txtAnesthesiologist = lineBox(page, QStringLiteral("txtAnesthesiologist"));
    codeLine(anesthesiologists, 0, QStringLiteral("Anesthesiologist :"), txtAnesthesiologist,
             lblInfo[7]);
    codeLine(anesthesiologists, 1, QStringLiteral("1st Asst. :"), txtAnesth[0], lblInfo[10]);
    codeLine(anesthesiologists, 2, QStringLiteral("2nd Asst. :"), txtAnesth[1], lblInfo[12]);
    txtAnesthesia = lineBox(page, QStringLiteral("txtAnesthesia"));
    // frameLine is called directly because its returned caption is kept in lblAnesthesia to be
    // coloured.
    lblAnesthesia = or_record::frameLine(anesthesiologists, 3, QStringLiteral("Anesthesia Type"),
                                         txtAnesthesia);
    setForeColour(lblAnesthesia, red);
    widgets::LayoutBuilder circulating
        = staffFrame(grid, &fraCirculating, QStringLiteral("Circulating Nurses"), 0, 1);
    codeLine(circulating, 0, QStringLiteral("C. Nurse 1:"), txtCNurse[0], lblInfo[5]);
    codeLine(circulating, 1, QStringLiteral("C. Nurse 2:"), txtCNurse[1], lblInfo[6]);
    txtCOthers = lineBox(page, QStringLiteral("txtCOthers"));
    codeLine(circulating, 2, QStringLiteral("Others"), txtCOthers, nullptr);
    widgets::LayoutBuilder scrub
        = staffFrame(grid, &fraScrub, QStringLiteral("Scrub Nurses"), 1, 1);
    codeLine(scrub, 0, QStringLiteral("S. Nurse 1:"), txtSNurse[0], lblInfo[3]);
    codeLine(scrub, 1, QStringLiteral("S. Nurse 2:"), txtSNurse[1], lblInfo[4]);
    txtSOthers = lineBox(page, QStringLiteral("txtSOthers"));
    codeLine(scrub, 2, QStringLiteral("Others"), txtSOthers, nullptr);
}

// Adds to the grid that buildStaff gave the page, so it can't run before it. dtpOperation mixes
// kinds: index 0 is a date picker, and 1, 2, 3, 4, 7 and 8 are time pickers. Indexes 5 and 6 are
// not made here, so a loop over the array must leave them out.
void frmChart::buildTimes(QWidget *page)
{
    widgets::LayoutBuilder grid = widgets::LayoutBuilder::within(page);
    widgets::LayoutBuilder g
        = staffFrame(grid, &Frame6, QStringLiteral("Date/Time of Operation"), 2, 0);
    dtpOp = picker<widgets::DatePicker>(Frame6, QStringLiteral("dtpOp"));
    dtpOut = picker<widgets::DatePicker>(Frame6, QStringLiteral("dtpOut"));
    dtpOperation[0] = picker<widgets::DatePicker>(Frame6, indexed("dtpOperation", 0));
    for (int i : {1, 2, 3, 4, 7, 8})
        dtpOperation[i] = picker<widgets::TimePicker>(Frame6, indexed("dtpOperation", i));
    dtpAnesDone = picker<widgets::TimePicker>(Frame6, QStringLiteral("dtpAnesDone"));
    // Puts the caption at `col` and the control at col + 1. A caption is kept in lblOperation only
    // if `label` is given: "Anes. Done:" passes 8, so that it can be hidden together with its
    // picker.
    const auto line = [&](int row, int col, const char *text, QWidget *w, int label = -1) {
        auto *caption = new QLabel(QString::fromLatin1(text), Frame6);
        g.cell(row, col, caption);
        g.cell(row, col + 1, w);
        if (label >= 0) {
            lblOperation[label] = caption;
            caption->setObjectName(indexed("lblOperation", label));
        }
    };
    line(0, 0, "Operation Date:", dtpOp);
    line(1, 0, "Anesthesia Time :", dtpOperation[4]);
    line(2, 0, "Cutting Time :", dtpOperation[1]);
    line(3, 0, "Closing Time :", dtpOperation[2]);
    line(0, 2, "Time In :", dtpOperation[7]);
    line(1, 2, "Anes. Done:", dtpAnesDone, 8);
    line(2, 2, "Date Out :", dtpOut);
    line(3, 2, "Time Out:", dtpOperation[8]);
    // Hidden pickers keep their values. dtpAnesDone and dtpOperation[3] are still registered as
    // record controls, and dtpAnesDone still follows dtpTimeEnd. dtpOperation[0] and [3] have no
    // cell either and would otherwise cover the frame's corner.
    lblOperation[8]->hide();
    dtpAnesDone->hide();
    dtpOperation[0]->hide();
    dtpOperation[3]->hide();
}

void frmChart::buildProcedure(QWidget *page)
{
    widgets::LayoutBuilder grid = widgets::LayoutBuilder::within(page);
    // Colour 0 is black, in place of staffFrame's default red.
    widgets::LayoutBuilder g = staffFrame(grid, &Frame7, QStringLiteral("Procedure/Room"), 2, 1, 0);
    lblProcedure = new QLabel(QStringLiteral("Procedure"), Frame7);
    setForeColour(lblProcedure, red);
    txtOPerformed = lineBox(Frame7, QStringLiteral("txtOPerformed"));
    txtOPerformed->setReadOnly(true);
    g.cell(0, 0, lblProcedure);
    g.cell(0, 1, txtOPerformed);
    lblInfo[9]->setWordWrap(true);
    // Without tracking, Qt sends mouse moves only while a button is held down, and eventFilter
    // would not refresh the tooltip on a plain hover.
    lblInfo[9]->setMouseTracking(true);
    lblInfo[9]->installEventFilter(this);
    // Spans rows 0 and 1 and columns 2 and 3, which leaves row 2 free for the room and the
    // category.
    g.cell(0, 2, lblInfo[9], 2, 2);
    lblORRoom = new QLabel(QStringLiteral("OR Rm#. :"), Frame7);
    setForeColour(lblORRoom, red);
    cboORRoom = new QComboBox(Frame7);
    cboORRoom->setObjectName(QStringLiteral("cboORRoom"));
    cboORRoom->setEditable(true);
    g.cell(2, 0, lblORRoom);
    g.cell(2, 1, cboORRoom);
    lblCategory = new QLabel(QStringLiteral("Category"), Frame7);
    cboCategory = new QComboBox(Frame7);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    cboCategory->setEditable(true);
    cboCategory->addItems({QStringLiteral("Major"), QStringLiteral("Medium"),
                           QStringLiteral("Minor"), QStringLiteral("Open Heart")});
    // Adding items to an empty combo box selects the first, so "Major" would stand there unchosen.
    // This clears only the text: currentIndex() stays 0, so the category must be read from the
    // text.
    cboCategory->setEditText(QString());
    g.cell(2, 2, lblCategory);
    g.cell(2, 3, cboCategory);
    lblSponge = new QLabel(QStringLiteral("Sponge Count :"), Frame7);
    optSponge[0] = new QRadioButton(QStringLiteral("Yes"), Frame7);
    optSponge[1] = new QRadioButton(QStringLiteral("No"), Frame7);
    // These two share a parent and keep Qt's own exclusivity, so one of them stays chosen,
    // starting with "Yes". The pairs made in buildComplete start with none.
    optSponge[0]->setChecked(true);
    g.cell(3, 0, lblSponge);
    g.cell(3, 1, optSponge[0]);
    g.cell(3, 2, optSponge[1]);
    // Below the frame's visible area: it carries the stored third nurse through load and save.
    auto *nurse = new QLabel(QStringLiteral("Nurse"), Frame7);
    // No member points to this label; the object name is the handle left for finding it.
    nurse->setObjectName(QStringLiteral("lblNurse1(2)"));
    setForeColour(nurse, darkBlue);
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it.
    for (QWidget *hidden : {static_cast<QWidget *>(nurse), static_cast<QWidget *>(txtSNurse[2]),
                            static_cast<QWidget *>(lblInfo[13])})
        hidden->hide();
    widgets::LayoutBuilder remarks = staffFrame(grid, &Frame9, QStringLiteral("Remarks"), 3, 0, 0);
    txtRemarks = textArea(Frame9, QStringLiteral("txtRemarks"));
    remarks.cell(0, 0, txtRemarks);
    auto *prophylaxis = new QWidget(page);
    widgets::LayoutBuilder row = widgets::LayoutBuilder::within(prophylaxis, Shape::Row);
    Label1[3] = new QLabel(QStringLiteral("Antiobiotic Prophylaxis Given"), prophylaxis);
    txtProphylaxis = lineBox(prophylaxis, QStringLiteral("txtProphylaxis"));
    row.add(Label1[3]);
    row.add(txtProphylaxis);
    grid.cell(3, 1, prophylaxis);
    // This frame gets no cell in the page's grid and is hidden at the end, taking lblInfo[8] and
    // the button with it. txtAROD is hidden on its own as well, so showing the frame alone would
    // not bring it back. The box is still registered with the record's controls.
    Frame8 = new QGroupBox(QStringLiteral("AROD"), page);
    widgets::LayoutBuilder arod = widgets::LayoutBuilder::within(Frame8, Shape::Row);
    txtAROD = lineBox(Frame8, QStringLiteral("txtAROD"));
    txtAROD->setEnabled(false);
    txtAROD->hide();
    cmdAROD = new QPushButton(QStringLiteral("..."), Frame8);
    arod.add(txtAROD);
    arod.add(lblInfo[8]);
    arod.add(cmdAROD);
    Frame8->hide();
}

// Row 0 alternates captions in columns 0, 2 and 4 with their controls in 1, 3 and 5; row 1 takes
// the tab buttons and row 2 the tab pages, both across all six columns.
void frmChart::buildOthers(QWidget *page)
{
    widgets::LayoutBuilder grid = widgets::LayoutBuilder::within(page, Shape::Grid);
    const char *captions[3] = {"RVS Code (PHIC)", "RVS Description", "RVS Points"};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = new QLabel(QString::fromLatin1(captions[i]), page);
        setForeColour(Label1[i], red);
        grid.cell(0, i * 2, Label1[i]);
    }
    txtPhicCode = lineBox(page, QStringLiteral("txtPhicCode"));
    txtRVSDescription = textArea(page, QStringLiteral("txtRVSDescription"));
    txtRVSDescription->setReadOnly(true);
    // A multi-line box would otherwise grow and take height from the ten entry tabs below.
    txtRVSDescription->setMaximumHeight(60);
    grid.cell(0, 1, txtPhicCode);
    grid.cell(0, 3, txtRVSDescription);
    // One line high, as the code box beside it: the points are one number.
    lblInfo[15]->setMaximumHeight(txtPhicCode->sizeHint().height());
    grid.cell(0, 5, lblInfo[15]);
    SSTab1 = new widgets::TabControl(page);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    grid.cell(2, 0, SSTab1, 1, 6);
    // The position of a caption is also the index of its txtEntry box: "Drains" at 5 belongs to
    // txtEntry[5]. Reordering the captions alone would put them over another entry's text.
    const char *tabs[10] = {"Prep-Operative Diagnosis",
                            "Post-Operative Diagnosis",
                            "Prep-Operative Condition",
                            "Post-Operative Condition",
                            "Meds./ I. V.",
                            "Drains",
                            "Pathological Findings",
                            "Operation Techniques",
                            "Operative Findings",
                            "Operation Done (Specific Description)"};
    for (int i = 0; i < 10; ++i) {
        QWidget *tab = SSTab1->addTab(QString::fromLatin1(tabs[i]));
        txtEntry[i] = textArea(tab, indexed("txtEntry", i));
        widgets::LayoutBuilder::within(tab).add(txtEntry[i]);
    }
    // Ten captions are wider than the window: two rows of five, each caption whole.
    grid.cell(1, 0, SSTab1->tabRows(5), 1, 6);
}

// In each pair index 0 is "Complete" and 1 "Incomplete". The table holds the addresses of the
// member arrays, so the loop fills the members themselves.
void frmChart::buildComplete(QWidget *page)
{
    widgets::LayoutBuilder row = widgets::LayoutBuilder::within(page, Shape::Row);
    const std::pair<const char *, std::array<QRadioButton *, 2> *> pairs[]
        = {{"Sponge Count", &optSpongeCount},
           {"Sutures/Blade", &optSutures},
           {"Instruments", &optInstruments}};
    for (const auto &[title, options] : pairs) {
        QGroupBox *frame = nullptr;
        widgets::LayoutBuilder layout = row.group(QString::fromLatin1(title), &frame);
        (*options)[0] = new QRadioButton(QStringLiteral("Complete"), frame);
        (*options)[1] = new QRadioButton(QStringLiteral("Incomplete"), frame);
        // With Qt's exclusivity off, a click on a chosen option clears it again, and nothing here
        // keeps both from being chosen; the toggled handlers in connectHandlers see to that.
        for (QRadioButton *option : *options) {
            option->setAutoExclusive(false); // none chosen until the user or the record picks
            layout.add(option);
        }
    }
}

// Lists the controls under the names by which the record's load and save find them. It needs all
// builders to have run, since it reads the pointers and their object names.
void frmChart::registerControls()
{
    or_record::RecordControls &c = m_controls;
    // Emptied first, so that a second call does not add to an earlier list.
    c.clear();
    or_record::addIndexedControls(c, *this);
    for (QLineEdit *b :
         {txtOtherSurgeons, txtAnesthesiologist, txtAnesthesia, txtCOthers, txtSOthers, txtAROD,
          txtOPerformed, txtProphylaxis, txtPhicCode, txtId, txtPno})
        c.add(b->objectName(), b);
    c.add(QStringLiteral("txtRemarks"), txtRemarks);
    c.add(dtpOp->objectName(), dtpOp);
    // A record stored without Date Out or a time shows none: the clearing's value would be
    // saved unnoticed.
    c.add(dtpOut->objectName(), dtpOut, true);
    // Time In lies on the Operation Date and Time Out on Date Out (while it shows one); the
    // times between on the days the save's chain gives them (placeTimesOnTheirDays), each
    // loaded with its own.
    const std::pair<widgets::DatePicker *, widgets::DatePicker *> timesOnDays[]
        = {{dtpOperation[7], dtpOp},   {dtpOperation[8], dtpOut},  {dtpOperation[4], nullptr},
           {dtpOperation[1], nullptr}, {dtpOperation[2], nullptr}, {dtpOperation[3], nullptr},
           {dtpAnesDone, nullptr}};
    for (const auto &[time, day] : timesOnDays)
        c.add(time->objectName(), time, true, day);
    c.add(QStringLiteral("cboCategory"), cboCategory);
    c.add(QStringLiteral("cboORRoom"), cboORRoom);
    // Options are told apart by their place in the group: "Yes" comes first here, "Complete" in
    // the three groups below. The order must match the indexes of the arrays.
    c.add(QStringLiteral("optSponge"), or_record::OptionGroup({optSponge[0], optSponge[1]}));
    c.add(QStringLiteral("optSpongeCount"),
          or_record::OptionGroup({optSpongeCount[0], optSpongeCount[1]}));
    c.add(QStringLiteral("optInstruments"),
          or_record::OptionGroup({optInstruments[0], optInstruments[1]}));
    c.add(QStringLiteral("optSutures"), or_record::OptionGroup({optSutures[0], optSutures[1]}));
    // Set last, once every control has been added.
    c.limitToColumns(or_record::Chart);
}

// Runs once per window: a second call would connect each lambda again, and one click would then
// run its handler twice.
void frmChart::connectHandlers()
{
    // The two pairs of coupled pickers follow each other both ways.
    const auto couple = [this](widgets::DatePicker *a, widgets::DatePicker *b) {
        // The comparison ends the echo between two coupled pickers. With both at 08:00, a change
        // of one to 09:30 sets the other; if that raises its own change, the values already agree
        // and nothing more is set.
        connect(a, &widgets::DatePicker::change, this, [a, b] {
            if (b->value() != a->value())
                b->setValue(a->value());
        });
    };
    // couple works in one direction only, so each pair is connected twice.
    couple(dtpOperation[4], dtpTimeStart);
    couple(dtpTimeStart, dtpOperation[4]);
    couple(dtpAnesDone, dtpTimeEnd);
    couple(dtpTimeEnd, dtpAnesDone);
    for (int i = 0; i < 4; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    // Each pair of tab 2 holds at most one choice.
    for (auto *pair : {&optSpongeCount, &optSutures, &optInstruments})
        for (int i = 0; i < 2; ++i)
            connect((*pair)[i], &QRadioButton::toggled, this, [pair, i](bool on) {
                // Only a switch to on acts. When "Incomplete" replaces "Complete", clearing
                // "Complete" raises its own toggled(false); without this test that call would in
                // turn clear the "Incomplete" just chosen.
                if (on)
                    (*pair)[1 - i]->setChecked(false);
            });
    connectCodeEntry();
}

// The staff boxes share one connection routine. The RVS code has its own handler, which gets the
// code box together with the description and points controls beside it, and receives the key by
// reference, so it can change the character.
void frmChart::connectCodeEntry()
{
    or_record::connectStaffCodeEntry(*this, true);
    or_record::onKey(this, txtPhicCode, [this](int &keyAscii) {
        or_record::rvsKeyPress({txtPhicCode, txtRVSDescription, lblInfo[15]}, keyAscii);
    });
}

// Changes the character in place: O'Brien typed in this window becomes O`Brien. A search or
// comparison against such text has to expect the backtick.
void frmChart::onKeyPress(int &keyAscii)
{
    if (keyAscii == '\'')
        keyAscii = '`';
}

bool frmChart::eventFilter(QObject *watched, QEvent *event)
{
    // The tooltip is copied from the label on each move, so it shows the current text in full
    // without the code that sets the label having to update it.
    if (watched == lblInfo[9] && lblInfo[9] && event->type() == QEvent::MouseMove)
        lblInfo[9]->setToolTip(lblInfo[9]->text());
    // The move is passed on rather than consumed, so the base class's own filtering still applies
    // to it and to other events.
    return OperationRecordForm::eventFilter(watched, event);
}

// `cancel` is left as it came, so this handler never holds the window open; it only clears the
// hand-over as the window goes.
void frmChart::onUnload(bool &cancel)
{
    Q_UNUSED(cancel)
    clearHandOver();
}

} // namespace or_chart
