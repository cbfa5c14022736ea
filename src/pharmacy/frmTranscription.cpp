// The transcription window: header from the workspace, the entry grid with widths computed from
// the grid's own width, the instructions, and the buttons.
#include "pharmacy/frmTranscription.h"

#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "pharmacy/frmTranscriptionStatus.h"
#include "pharmacy/pharmacy_hooks.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/window_parts.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pharmacy {

using namespace transcription_grid;

namespace {

// The header spans the window: names and dates as wide as the longest the station holds.
constexpr int windowWidth = 12540;

const QString codeHint
    = QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....");

QFont arial(double size, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

// The caption takes two lines on the button's face; the button keeps it as its text.
QString hintOf(int col)
{
    // Dosage and quantity are matched by number, code and remarks by name. The number, description
    // and amount columns have no hint and give an empty string, on which showInstruction leaves
    // the label alone.
    switch (col) {
    case CodeCol:
        return codeHint;
    case 3:
        return QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press "
                              "<Enter>....");
    case 4:
        return QStringLiteral("Type Quantity to request then Press <Enter>....");
    case RemarksCol:
        return QStringLiteral("Type Addition Remarks and then Press <Enter>....");
    default:
        return {};
    }
}

} // namespace

frmTranscription::frmTranscription()
    : GridEntryWindow(widgets::WindowKind::Dialog, widgets::FixedBorder | widgets::CenterScreen)
{ }

// The order matters: buildHeader creates the boxes that fillHeader writes to, and buildControls
// the grid that layOutGrid shapes. ExemptCols[2] is set before the tables are filled because its
// value is copied into them.
void frmTranscription::onLoad()
{
    setWindowTitle(QStringLiteral("PHARMACY TRANSCRIPTION NOTES"));
    setFont(arial(8.25));
    resizeTwips(windowWidth, 5460);
    buildHeader();
    buildControls();
    fillHeader();
    ExemptCols[2] = AmountCol;
    layOutGrid();

    orders::GridEntryTables t;
    // Position 1 is the slot enterCode later overwrites through tables().readOnly[1], so the list
    // must stay aligned with ExemptCols. On a first load entries 1, 3, 4 and 5 are still 0 and
    // only repeat the number column; the description is not yet in the list.
    t.readOnly = {0, ExemptCols[1], ExemptCols[2], ExemptCols[3], ExemptCols[4], ExemptCols[5]};
    t.maxLength = {0, 5, 35, 8, 3, 3, 30};
    t.numeric[4] = true;
    t.numeric[AmountCol] = true;
    // The amount is required although ExcemptCol keeps the box off it: the code lookup fills it,
    // with 0 for a generic, and writeAmount renews it.
    t.required = {CodeCol, DosageCol, QuantityCol, AmountCol};
    t.lastEditable = RemarksCol;
    for (int c = 0; c < FirstHiddenCol; ++c) {
        t.addOnEnter << c;
        t.addOnLeave << c;
    }
    // enterCode accepts this same text without a lookup, so the two must change together.
    t.openRowCode = QStringLiteral("00");
    t.endStopFromRight = 3;
    t.quantityCol = QuantityCol;
    t.amountCol = AmountCol;
    startEntry(t);
    mshflexEntry->setTextMatrix(1, 0, QStringLiteral(" 1"));
    lblMessage->setText(codeHint);
}

// For each row of the table the loop makes a label and a read-only box, and stores the box in the
// member the row points to. Those members are null until then, so the settings for single boxes
// come after the loop. The diagnosis just fits the frame: it ends at 60 + 1020 + 11400 = 12480 of
// 12540, and its line at 970 + 270 = 1240 of 1250.
void frmTranscription::buildHeader()
{
    frame3 = new QGroupBox(this);
    widgets::place(frame3, 0, 0, windowWidth, 1250);
    struct Box
    {
        const char *label;
        QLineEdit *frmTranscription::*box;
        int left;
        int top;
        int labelWidth;
        int width;
    };
    // Four columns of label and box; the diagnosis takes the last line.
    static const Box boxes[] = {
        {"Patient Name", &frmTranscription::txtPatient, 60, 100, 1020, widgets::nameBoxWidth},
        {"Admitting Dr.", &frmTranscription::txtDoctor1, 60, 390, 1020, widgets::nameBoxWidth},
        {"Attending Dr.", &frmTranscription::txtDoctor2, 60, 680, 1020, widgets::nameBoxWidth},
        {"Diagnosis", &frmTranscription::txtDiagnosis, 60, 970, 1020, 11400},
        {"Admission #", &frmTranscription::txtId, 5100, 100, 1000, widgets::dateTimeBoxWidth},
        {"ADM Date", &frmTranscription::txtDateAdmitted, 5100, 390, 1000,
         widgets::dateTimeBoxWidth},
        {"Room #", &frmTranscription::txtRoom, 5100, 680, 1000, widgets::dateTimeBoxWidth},
        {"Hospital #", &frmTranscription::txtPno, 8170, 100, 1080, 1300},
        {"Account #", &frmTranscription::txtAccount, 8170, 390, 1080, 1300},
        {"Assessment #", &frmTranscription::txtAssessment, 8170, 680, 1080, 1300},
        {"Sex", &frmTranscription::txtSex, 10670, 100, 560, 1250},
        {"Age", &frmTranscription::txtAge, 10670, 390, 560, 1250},
        {"Status", &frmTranscription::txtStatus, 10670, 680, 560, 1250},
    };
    constexpr int height = 270;
    for (const Box &b : boxes) {
        auto *label = new QLabel(QString::fromLatin1(b.label), frame3);
        widgets::place(label, b.left, b.top, b.labelWidth, height);
        auto *edit = new QLineEdit(frame3);
        edit->setReadOnly(true);
        widgets::place(edit, b.left + b.labelWidth, b.top, b.width, height);
        this->*b.box = edit;
    }
    txtDiagnosis->setObjectName(QStringLiteral("txtDiagnosis"));
    txtDiagnosis->setFont(arial(6.75));
    txtStatus->setReadOnly(false); // nothing reads it back
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
}

void frmTranscription::buildControls()
{
    // Creates the inherited grid, entry box, message frame and label. The lines below dereference
    // them, so this call must come first.
    createEntryControls(this, this);
    widgets::place(mshflexEntry, 0, 1260, 8295, 2820);
    txtEntry->setFont(arial(9, true));
    const QColor tipText = QApplication::palette().color(QPalette::ToolTipText);
    txtEntry->setStyleSheet(
        QStringLiteral("background-color: #C0FFFF; border: none; color: %1;").arg(tipText.name()));

    fraOrders = new QGroupBox(QStringLiteral("Orders"), this);
    widgets::place(fraOrders, 0, 4080, 8295, 1335);
    txtOrders = new QPlainTextEdit(fraOrders);
    txtOrders->setObjectName(QStringLiteral("txtOrders"));
    txtOrders->setFont(arial(9.75));
    txtOrders->setEnabled(false);
    widgets::place(txtOrders, 60, 240, 8175, 1035);

    // Positions in both arrays follow TranscriptionOption, not the order on screen: Delete is
    // index 2 but sits on top at 1320, above Save at 1800 and Exit at 2280.
    const std::array<QString, 3> captions {QStringLiteral("&Save"), QStringLiteral("&Exit"),
                                           QStringLiteral("&Delete")};
    const std::array<int, 3> tops {1800, 2280, 1320};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(captions[i], this);
        button->setFont(arial(9));
        widgets::place(button, 8760, tops[i], 2295, 435);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdMedOption_Click(i); });
        cmdMedOption[i] = button;
    }
    cmdListTranscription
        = new QPushButton(QStringLiteral("List of Pending\nTranscription Notes Entered"), this);
    widgets::place(cmdListTranscription, 8760, 2760, 2295, 495);
    connect(cmdListTranscription, &QPushButton::clicked, this,
            &frmTranscription::cmdListTranscription_Click);

    fraMessage->setTitle(QStringLiteral("Instructions"));
    widgets::place(fraMessage, 8340, 3300, 3015, 2115);
    lblMessage->setFrameStyle(QFrame::NoFrame);
    lblMessage->setFont(arial(9, true));
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    widgets::place(lblMessage, 120, 300, 2775, 1695);
    // textChanged also fires when code puts a different text in the box, not only on typing, so
    // opening the box on another cell can bring up a hint too. PutTextBox allows for this.
    connect(txtEntry, &QLineEdit::textChanged, this, &frmTranscription::showInstruction);
}

// The boxes hold copies of the workspace texts. The account number comes from the patient search
// component instead, and its box is left untouched when the application has none.
void frmTranscription::fillHeader()
{
    const PatientWorkspace &ws = patientWorkspace();
    txtPatient->setText(ws.header(HeaderBox::Patient));
    txtDoctor1->setText(ws.header(HeaderBox::Doctor1));
    txtDoctor2->setText(ws.header(HeaderBox::Doctor2));
    txtId->setText(ws.header(HeaderBox::Id));
    txtPno->setText(ws.header(HeaderBox::Pno));
    txtDateAdmitted->setText(ws.header(HeaderBox::DateAdmitted));
    txtDiagnosis->setText(ws.header(HeaderBox::AdmDiagnosis));
    txtRoom->setText(ws.header(HeaderBox::Room));
    txtStatus->setText(ws.header(HeaderBox::CivilStatus));
    txtSex->setText(ws.header(HeaderBox::Sex));
    txtAge->setText(ws.header(HeaderBox::Age));
    using components::PatientFinderLib::clsPatientSearch;
    if (const auto *search = core::app().PatientSearch.get<clsPatientSearch>())
        txtAccount->setText(search->PatientMaster.Account.AccountNumber);
    txtAssessment->clear();
}

void frmTranscription::layOutGrid()
{
    mshflexEntry->clear();
    // The string has eight parts, the last one empty, for columns 0 to 7; setCols below brings in
    // the ninth, the unit price.
    mshflexEntry->setFormatString(QStringLiteral("<# |<Code |<Item Description    |<Dosage "
                                                 "|<Quantity|<Amount |<Remarks    |"));
    mshflexEntry->setCols(Cols);
    mshflexEntry->setRows(2);
    // Each width follows from the grid's width or from a width set before it.
    const int quantity = widgets::pixelsToTwips(mshflexEntry->width()) / 11;
    // Reads the dosage column's width as the format string left it, so this must run before column
    // 3 gets its own width below. Were it 750, number would be 750 / 3 + 50 = 300, code and dosage
    // 800 and the description 3200. With the grid 8295 twips wide, quantity is about 754 and the
    // remarks 754 * 2 + 500 = 2008.
    const int number = mshflexEntry->colWidth(3) / 3 + 50;
    mshflexEntry->setColWidth(4, quantity);
    mshflexEntry->setColWidth(0, number);
    mshflexEntry->setColWidth(CodeCol, number + 500);
    mshflexEntry->setColWidth(DescriptionCol, (number + 500) * 4);
    mshflexEntry->setColWidth(3, number + 500);
    // One unit wide, as are columns 7 and 8: out of sight, yet the cells still hold text.
    // writeAmount reads the unit price from column 8 and writes its result here.
    mshflexEntry->setColWidth(AmountCol, 1);
    mshflexEntry->setColWidth(RemarksCol, quantity * 2 + 500);
    mshflexEntry->setColWidth(7, 1);
    mshflexEntry->setColWidth(8, 1);
}

// Shows the hint of the grid's current column and raises the flag that tells PutTextBox so. A
// column without a hint changes neither label nor flag.
void frmTranscription::showInstruction()
{
    const QString hint = hintOf(mshflexEntry->col());
    if (hint.isEmpty())
        return;
    lblMessage->setText(hint);
    m_instructionShown = true;
}

bool frmTranscription::ExcemptCol(int col) const
{
    // The amount, the generic flag and the unit price come from the item only, even in a row
    // coded "00".
    if (col == AmountCol || col >= FirstHiddenCol)
        return true;
    return GridEntryWindow::ExcemptCol(col);
}

// The label's text is saved, and put back after the base call unless the box's text changed
// meanwhile and showInstruction set the column's hint. The flag must be cleared first: left true
// by earlier typing, it would pass for a hint shown now and the saved text would not return.
void frmTranscription::PutTextBox(int col, int row)
{
    const QString instruction = lblMessage->text();
    m_instructionShown = false;
    GridEntryWindow::PutTextBox(col, row);
    if (!m_instructionShown)
        lblMessage->setText(instruction);
}

void frmTranscription::onKeyDown(int &keyCode, Qt::KeyboardModifiers shift)
{
    // F3 deletes nothing here: rows go through the Delete button only.
    Q_UNUSED(keyCode)
    Q_UNUSED(shift)
}

// True means the entry was accepted, false that it was refused or that the work failed, false
// being the fallback given to guardedOr. Code, dosage and quantity are checked by their own
// methods; description and remarks are stored as typed. Other columns are accepted with nothing
// written.
bool frmTranscription::commitColumn(int col)
{
    const int row = mshflexEntry->row();
    return core::guardedOr(this, false, [&] {
        switch (col) {
        case CodeCol:
            return enterCode();
        case DescriptionCol:
        case RemarksCol:
            mshflexEntry->setTextMatrix(row, col, txtEntry->text());
            return true;
        case 3:
            return enterDosage(row);
        case 4:
            return enterQuantity(row);
        default:
            return true;
        }
    });
}

void frmTranscription::cmdMedOption_Click(int index)
{
    switch (TranscriptionOption(index)) {
    case TranscriptionOption::Save:
        save();
        break;
    case TranscriptionOption::Exit:
        leave();
        break;
    case TranscriptionOption::DeleteRow:
        deleteButton();
        break;
    default:
        break;
    }
}

void frmTranscription::cmdListTranscription_Click()
{
    // Nothing is handed over: the status window reads the admission number from the same workspace
    // that filled this header.
    widgets::loaded<frmTranscriptionStatus>().showModal();
}

} // namespace pharmacy
