// The controls of the delivery window and the events they are wired to.
#include "components/column_limits.h"
#include "delivery/delivery_common.h"
#include "delivery/frmDelivery.h"
#include "delivery/staff_codes.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/entry_snapshot.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/length_limit.h"
#include "platform/widgets/time_picker.h"
#include "platform/widgets/window_parts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace delivery {

using widgets::place;

namespace {

// Both sizes are in twips, as buildControls hands them to resizeTwips. Frames that span the window
// take windowWidth - 240 from a left edge of 120, so 11370 wide leaves the same 120 free on the
// right.
constexpr int windowWidth = 11610;
constexpr int windowHeight = 8700;

QLabel *caption(QWidget *parent, const char *text, int left, int top, int width)
{
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    place(label, left, top, width, 285);
    return label;
}

// A date or time picker with its caption on its left, the caption's text level with the
// picker's.
template<class Picker>
Picker *captionedPicker(QWidget *parent, const char *text, int left, int top, int captionWidth)
{
    caption(parent, text, left, top + 40, captionWidth);
    auto *picker = new Picker(parent);
    // The picker starts 20 after its caption. "Date of Delivery", at 120 with a caption of 1300,
    // gets its picker at 1440, which ends at 2940, short of the next caption at 3120.
    place(picker, left + captionWidth + 20, top, 1500, 315);
    return picker;
}

QLabel *infoBox(QWidget *parent, int left, int top, int width)
{
    auto *box = new QLabel(parent);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setAutoFillBackground(true);
    box->setStyleSheet(QStringLiteral("background: white;"));
    place(box, left, top, width, 285);
    return box;
}

// The frame is the button's parent, and Qt makes radio buttons exclusive among siblings. Buttons
// of one question must therefore share a frame, and two questions must not.
QRadioButton *option(QWidget *frame, const char *text, int left, int top, int width)
{
    auto *button = new QRadioButton(QString::fromLatin1(text), frame);
    place(button, left, top, width, 255);
    return button;
}

// The list gets no position or size here and starts hidden, since it is meant to open over a grid
// cell. Its items may be empty at this point.
QListWidget *babyList(QWidget *page, const QStringList &items)
{
    auto *list = new QListWidget(page);
    list->addItems(items);
    list->setStyleSheet(QStringLiteral("background: rgb(192, 255, 192);"));
    list->setFrameShape(QFrame::NoFrame);
    list->hide();
    return list;
}

} // namespace

// Creates the controls and stores them in the members that connectEvents later dereferences, so it
// has to run before that method. The two pages are filled by buildDeliveryTab and buildStaffTab
// after they have been added to the tab widget.
void frmDelivery::buildControls()
{
    setWindowTitle(QStringLiteral("Delivery List Entry"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    resizeTwips(windowWidth, windowHeight);
    buildMotherInfo();

    tabDelivery = new QTabWidget(this);
    place(tabDelivery, 120, 1680, windowWidth - 240, 6240);
    auto *deliveryPage = new QWidget;
    auto *staffPage = new QWidget;
    tabDelivery->addTab(deliveryPage, QStringLiteral("Delivery Information"));
    tabDelivery->addTab(staffPage, QStringLiteral("Physicians / Witnesses"));
    buildDeliveryTab(deliveryPage);
    buildStaffTab(staffPage);
    // Index 1 is the second page, so the window opens on the physicians and witnesses and not on
    // the delivery data.
    tabDelivery->setCurrentIndex(1);

    // The three arrays run in parallel, and the position in them is the number cmdOption_Click
    // receives: 0 Save, 1 Exit, 2 Print, 3 Delete Row. Reordering them changes what a button does.
    const char *captions[4] = {"Save", "Exit", "Print Fetal Death Certificate", "Delete Row"};
    const int lefts[4] = {8460, 9990, 3900, 120};
    const int widths[4] = {1455, 1455, 2700, 1455};
    for (int i = 0; i < 4; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        // In a Qt dialog an auto-default button can be pressed by Enter from another control.
        // Enter is already used in the newborn grid's editors, so the buttons stay out of it.
        cmdOption[i]->setAutoDefault(false);
        place(cmdOption[i], lefts[i], 8040, widths[i], 495);
    }
    // The print button is built and wired like the others but starts hidden, so showing it is
    // enough to make it usable.
    cmdOption[2]->hide();
}

void frmDelivery::buildMotherInfo()
{
    auto *fraInfo = new QGroupBox(QStringLiteral("Mother Info"), this);
    place(fraInfo, 120, 60, windowWidth - 240, 1560);
    struct Box
    {
        int index;
        const char *text;
        int left, top, captionWidth, width;
    };
    // The index is the slot in lblInfo, which the staff tab shares for its names in slots 20 to
    // 29, so a new box needs a number outside both sets. For "Admission #" the box starts at 120 +
    // 1000 + 60 = 1180 and ends at 2680, before the next caption at 2760.
    const Box boxes[] = {
        {5, "Admission #", 120, 300, 1000, 1500},  {6, "Hospital #", 2760, 300, 900, 1300},
        {7, "Name", 5040, 300, 600, 3800},         {16, "Sex", 9600, 300, 450, 1200},
        {8, "Room#", 120, 700, 1000, 1500},        {9, "Age", 2760, 700, 900, 1300},
        {10, "Adm. Date", 5040, 700, 900, 1700},   {11, "Dcr. Date", 7740, 700, 900, 1700},
        {15, "Birth Date", 120, 1100, 1000, 1500}, {31, "Account #", 2760, 1100, 900, 5300},
    };
    for (const Box &b : boxes) {
        caption(fraInfo, b.text, b.left, b.top + 20, b.captionWidth);
        lblInfo[b.index] = infoBox(fraInfo, b.left + b.captionWidth + 60, b.top, b.width);
    }
}

void frmDelivery::buildDeliveryTab(QWidget *page)
{
    using widgets::DatePicker;
    using widgets::TimePicker;
    // The picker arrays do not follow one scheme: dtpDel holds the delivery date (0), delivery
    // time (1), operation start date (2) and operation end date (3), while the operation's times
    // are in dtpOperation[1] and [2].
    dtpDel[0] = captionedPicker<DatePicker>(page, "Date of Delivery", 120, 120, 1300);
    dtpDel[1] = captionedPicker<TimePicker>(page, "Time of Delivery", 3120, 120, 1300);
    caption(page, "Trans #", 6240, 160, 700);
    txtTrans = new QLineEdit(page);
    txtTrans->setReadOnly(true);
    place(txtTrans, 7000, 120, 1300, 315);

    auto *fraOperation = new QGroupBox(QStringLiteral("Date/Time of Operation"), page);
    place(fraOperation, 120, 540, 11000, 720);
    dtpDel[2] = captionedPicker<DatePicker>(fraOperation, "Date Started", 120, 290, 1000);
    dtpOperation[1] = captionedPicker<TimePicker>(fraOperation, "Time Started", 2820, 290, 1000);
    dtpDel[3] = captionedPicker<DatePicker>(fraOperation, "Date Ended", 5520, 290, 1000);
    dtpOperation[2] = captionedPicker<TimePicker>(fraOperation, "Time Ended", 8220, 290, 1000);

    buildOptionFrames(page);

    mshFlexentry = new widgets::FlexGrid(page);
    mshFlexentry->setObjectName(QStringLiteral("mshFlexentry"));
    place(mshFlexentry, 120, 2880, 11000, 2760);
    // Has to come after the grid is created: the editors are attached to mshFlexentry, and as
    // later siblings on the same page they are stacked above it.
    buildBabyEditors(page);
}

void frmDelivery::buildOptionFrames(QWidget *page)
{
    auto *fraProcedure = new QGroupBox(QStringLiteral("Operating Procedure"), page);
    place(fraProcedure, 120, 1320, 2100, 1440);
    opt[0] = option(fraProcedure, "Cesarean Section", 120, 300, 1860);
    opt[1] = option(fraProcedure, "Normal Delivery", 120, 600, 1860);

    fraAnesth = new QGroupBox(QStringLiteral("Type of Anesthesia"), page);
    place(fraAnesth, 2340, 1320, 2700, 1440);
    // The buttons fill the left column first, three to a column. CSEA has i = 3, so it goes to the
    // right column at 1440 and back to the top row at 300 + 0 * 300.
    const char *anesth[5] = {"LOCAL", "SAB", "EPIDURAL", "CSEA", "GETA"};
    for (int i = 0; i < 5; ++i)
        optAnesth[i] = option(fraAnesth, anesth[i], i < 3 ? 120 : 1440, 300 + (i % 3) * 300, 1200);

    auto *fraFetus = new QGroupBox(QStringLiteral("Number of Fetus"), page);
    place(fraFetus, 5160, 1320, 3000, 1440);
    // Two to a column here. "More" has i = 3, which puts it at 1440, 600 with a width of 1000, so
    // it ends at 2440, just before txtMore at 2460.
    const char *fetus[4] = {"Single", "Twins", "Triplets", "More"};
    for (int i = 0; i < 4; ++i)
        optFetus[i] = option(fraFetus, fetus[i], i < 2 ? 120 : 1440, 300 + (i % 2) * 300, 1000);
    txtMore = new QLineEdit(fraFetus);
    // The box starts locked; the click handler in connectEvents opens it when "More" is chosen.
    txtMore->setReadOnly(true);
    place(txtMore, 2460, 580, 420, 315);

    auto *fraTerms = new QGroupBox(QStringLiteral("AOG/BS"), page);
    place(fraTerms, 8280, 1320, 2840, 1440);
    optTerms[0] = option(fraTerms, "Term", 120, 300, 1800);
    optTerms[1] = option(fraTerms, "Pre-Term", 120, 600, 1800);
}

void frmDelivery::buildBabyEditors(QWidget *page)
{
    txtEntryBaby = new QLineEdit(page);
    txtEntryBaby->setObjectName(QStringLiteral("txtEntryBaby"));
    txtEntryBaby->setFrame(false);
    txtEntryBaby->setStyleSheet(QStringLiteral("background: rgb(255, 192, 192);"));
    txtEntryBaby->hide();
    lstSex = babyList(page, {QStringLiteral("Male"), QStringLiteral("Female")});
    lstSex->setObjectName(QStringLiteral("lstSex"));
    // Unlike lstSex, whose two items are fixed, this list is created without items.
    lstDeliveryModes = babyList(page, {});
    lstDeliveryModes->setObjectName(QStringLiteral("lstDeliveryModes"));
    // The editors over the newborn grid show a cell's value or its choices: the cells count,
    // and so does a value typed or highlighted there and not entered (a save takes it).
    widgets::setCellEditor(txtEntryBaby, mshFlexentry, [this] { return takeBabyEditorText(); });
    for (QListWidget *list : {lstSex, lstDeliveryModes}) {
        // The lambda copies the list pointer, because the loop variable is gone by the time the
        // editor's text is asked for.
        widgets::setCellEditor(list, mshFlexentry, [this, list] { return takeBabyListItem(list); });
        // The Sex and Delivery Mode cells' drop-downs: Escape closes them only, a click
        // elsewhere or Tab closes them with their highlighted item taken.
        widgets::setCellList(list, mshFlexentry);
    }
}

void frmDelivery::buildStaffTab(QWidget *page)
{
    // The box and the name label are passed as references to pointers, so the new widgets land
    // directly in the member arrays. A row runs from 120 to 5300, within the frame's 5460.
    auto codeRow
        = [](QGroupBox *frame, const char *text, int top, QLineEdit *&box, QLabel *&nameBox) {
              caption(frame, text, 120, top + 30, 1300);
              box = new QLineEdit(frame);
              place(box, 1440, top, 1000, 315);
              nameBox = infoBox(frame, 2500, top, 2800);
          };
    auto *fraSurgeons = new QGroupBox(QStringLiteral("Surgeons"), page);
    place(fraSurgeons, 120, 120, 5460, 1320);
    auto *fraAnesthesia = new QGroupBox(QStringLiteral("Anesthesiologist"), page);
    place(fraAnesthesia, 5700, 120, 5460, 1320);
    const char *doctorCaptions[3] = {"Surgeon", "1st Asst.", "2nd Asst."};
    // The name labels count downwards, from 29 for the surgeon to 20 for the second scrub nurse.
    // connectEvents repeats these numbers, and both places must change together, or a code's name
    // would appear beside another code.
    const int surgeonNames[3] = {29, 28, 27};
    const int anesthNames[3] = {26, 25, 24};
    for (int i = 0; i < 3; ++i) {
        // Rows are 340 apart and boxes 315 high: the tops are 270, 610 and 950, so the last one
        // ends at 1265, inside the frame's 1320.
        codeRow(fraSurgeons, doctorCaptions[i], 270 + i * 340, txtSurgeon[i],
                lblInfo[surgeonNames[i]]);
        codeRow(fraAnesthesia, i == 0 ? "Anesthesiologist" : doctorCaptions[i], 270 + i * 340,
                txtAnesth[i], lblInfo[anesthNames[i]]);
    }
    auto *fraCNurse = new QGroupBox(QStringLiteral("Circulating Nurse"), page);
    place(fraCNurse, 120, 1500, 5460, 1000);
    auto *fraSNurse = new QGroupBox(QStringLiteral("Scrub Nurse"), page);
    place(fraSNurse, 5700, 1500, 5460, 1000);
    const int cNames[2] = {23, 22};
    const int sNames[2] = {21, 20};
    for (int i = 0; i < 2; ++i) {
        codeRow(fraCNurse, i == 0 ? "Nurse" : "Nurse 2", 270 + i * 340, txtCNurse[i],
                lblInfo[cNames[i]]);
        codeRow(fraSNurse, i == 0 ? "Nurse" : "Nurse 2", 270 + i * 340, txtSNurse[i],
                lblInfo[sNames[i]]);
    }

    SSTab2 = new QTabWidget(page);
    place(SSTab2, 120, 2580, 11040, 3120);
    // The three editors are created without a parent; addTab at the end of the method gives them
    // to SSTab2, which then owns them.
    txtEntry[0] = new QPlainTextEdit;
    txtEntry[1] = new QPlainTextEdit;
    txtRemarks = new QPlainTextEdit;
    for (int i = 0; i < 3; ++i) {
        txtSurgeon[i]->setObjectName(QStringLiteral("txtSurgeon(%1)").arg(i));
        txtAnesth[i]->setObjectName(QStringLiteral("txtAnesth(%1)").arg(i));
    }
    for (int i = 0; i < 2; ++i) {
        txtCNurse[i]->setObjectName(QStringLiteral("txtCNurse(%1)").arg(i));
        txtSNurse[i]->setObjectName(QStringLiteral("txtSNurse(%1)").arg(i));
    }
    txtEntry[0]->setObjectName(QStringLiteral("txtEntry(0)"));
    txtEntry[1]->setObjectName(QStringLiteral("txtEntry(1)"));
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    // The delivery's columns take the typed texts as they stand: the diagnoses, the remarks and
    // the staff codes (a doctor's code not found is saved as typed).
    const std::pair<QWidget *, const char *> columns[] = {
        {txtEntry[0], "preopdiagnosis"}, {txtEntry[1], "postopdiagnosis"},
        {txtRemarks, "Remarks"},         {txtSurgeon[0], "Surgeon1"},
        {txtSurgeon[1], "Surgeon2"},     {txtSurgeon[2], "Surgeon3"},
        {txtAnesth[0], "Anesth1"},       {txtAnesth[1], "Anesth2"},
        {txtAnesth[2], "anesth3"},       {txtCNurse[0], "CNurse1"},
        {txtCNurse[1], "CNurse2"},       {txtSNurse[0], "SNurse1"},
        {txtSNurse[1], "SNurse2"},
    };
    // The full name is built per box, for example STATION..tbDRMasterFile.Surgeon1. A further box
    // stored in this table needs its own entry in the list, or it gets no column limit here.
    for (const auto &[box, column] : columns)
        components::limitToColumn(
            box, QStringLiteral("STATION..tbDRMasterFile.") + QString::fromLatin1(column));
    SSTab2->addTab(txtEntry[0], QStringLiteral("PRE-OPERATION DIAGNOSIS"));
    SSTab2->addTab(txtEntry[1], QStringLiteral("POST-OPERATION DIAGNOSIS"));
    SSTab2->addTab(txtRemarks, QStringLiteral("Remarks"));
}

void frmDelivery::connectEvents()
{
    // The index is captured by value, so each button keeps its own number after the loop has moved
    // on.
    for (int i = 0; i < 4; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    // A change of the start date, the end date or the start time has the minimums worked out
    // again; a change of the end time does not trigger it.
    connect(dtpDel[2], &widgets::DatePicker::change, this, [this] { applyMinimums(); });
    connect(dtpDel[3], &widgets::DatePicker::change, this, [this] { applyMinimums(); });
    connect(dtpOperation[1], &widgets::DatePicker::change, this, [this] { applyMinimums(); });
    // An end typed before the start (the end pickers' minimums) is refused in the order's words.
    dtpDel[3]->setLimitMessage(operationOrderRefusal());
    dtpOperation[2]->setLimitMessage(operationOrderRefusal());
    // Qt sends clicked for a user's click but not for setChecked, so code that selects an option
    // itself also has to set txtMore's state. Moving away from "More" empties the box, so no count
    // stays behind for a single birth or twins.
    for (int i = 0; i < 4; ++i)
        connect(optFetus[i], &QRadioButton::clicked, this, [this, i] {
            txtMore->setReadOnly(i != 3);
            if (i != 3)
                txtMore->clear();
        });
    // The handler gets the key by reference and can change or drop it. Doctors and nurses have
    // separate handlers, so a box must be wired through the lambda of its own kind.
    auto doctorBox = [this](QLineEdit *box, QLabel *nameBox) {
        connect(widgets::ControlEvents::of(box), &widgets::ControlEvents::keyPress, this,
                [this, box, nameBox](int &keyAscii) { doctorKeyPress(box, nameBox, keyAscii); });
    };
    auto staffBox = [this](QLineEdit *box, QLabel *nameBox) {
        connect(widgets::ControlEvents::of(box), &widgets::ControlEvents::keyPress, this,
                [this, box, nameBox](int &keyAscii) { staffKeyPress(box, nameBox, keyAscii); });
    };
    const int surgeonNames[3] = {29, 28, 27};
    const int anesthNames[3] = {26, 25, 24};
    for (int i = 0; i < 3; ++i) {
        doctorBox(txtSurgeon[i], lblInfo[surgeonNames[i]]);
        doctorBox(txtAnesth[i], lblInfo[anesthNames[i]]);
    }
    staffBox(txtCNurse[0], lblInfo[23]);
    staffBox(txtCNurse[1], lblInfo[22]);
    staffBox(txtSNurse[0], lblInfo[21]);
    staffBox(txtSNurse[1], lblInfo[20]);
    // The first list holds the six doctors' boxes and the second the four nurses', the same split
    // as for the key handlers above.
    keepNamesWithCodes({{txtSurgeon[0], lblInfo[29]},
                        {txtSurgeon[1], lblInfo[28]},
                        {txtSurgeon[2], lblInfo[27]},
                        {txtAnesth[0], lblInfo[26]},
                        {txtAnesth[1], lblInfo[25]},
                        {txtAnesth[2], lblInfo[24]}},
                       {{txtCNurse[0], lblInfo[23]},
                        {txtCNurse[1], lblInfo[22]},
                        {txtSNurse[0], lblInfo[21]},
                        {txtSNurse[1], lblInfo[20]}});
    connectBabyEvents();
}

void frmDelivery::connectBabyEvents()
{
    // enterCell and click lead to the same method, so enterBabyCell has to bear being run again
    // for a cell it has already entered.
    connect(mshFlexentry, &widgets::FlexGrid::enterCell, this, [this] { enterBabyCell(); });
    connect(mshFlexentry, &widgets::FlexGrid::click, this, [this] { enterBabyCell(); });
    // The editor is emptied as well as hidden, so the text of one cell is not carried into the
    // next. This handler itself stores nothing in the grid.
    connect(mshFlexentry, &widgets::FlexGrid::leaveCell, this, [this] {
        txtEntryBaby->hide();
        txtEntryBaby->clear();
    });
    connect(mshFlexentry, &widgets::FlexGrid::scroll, this, [this] { babyGridScrolled(); });
    connect(widgets::ControlEvents::of(txtEntryBaby), &widgets::ControlEvents::keyDown, this,
            [this](int &keyCode, Qt::KeyboardModifiers) {
                // Qt reports the main Enter key and the keypad's as two different keys, so both
                // are tested. The key is zeroed before babyEditorEnter runs, so it is not handled
                // a second time.
                if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter) {
                    keyCode = 0;
                    babyEditorEnter();
                }
            });
    for (QListWidget *list : {lstSex, lstDeliveryModes}) {
        // A click on an item picks it, as a double-click does (the kit drops the second click).
        connect(list, &QListWidget::itemClicked, this, [this, list] { babyListPick(list, false); });
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list] { babyListPick(list, false); });
        auto *events = widgets::ControlEvents::of(list);
        connect(events, &widgets::ControlEvents::keyDown, this,
                [this, list](int &keyCode, Qt::KeyboardModifiers) {
                    if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter) {
                        keyCode = 0;
                        // The second argument tells babyListPick where the choice came from: true
                        // for Enter, false for the mouse.
                        babyListPick(list, true);
                    }
                });
        // Enter's character would start the list's type-to-find, so that the letter typed
        // right after it (Enter on a list with nothing chosen, then "F") found nothing.
        connect(events, &widgets::ControlEvents::keyPress, this, [](int &keyAscii) {
            if (keyAscii == 13)
                keyAscii = 0;
        });
    }
}

} // namespace delivery
