/*
 * Lets the user search patients by one criterion, lists the matches in a grid and turns the chosen
 * row into the application's current receivable patient. A search stores the patient type in
 * shared state, calls a stored procedure, binds the rows and then colours them, the colouring
 * reading that stored type. Picking a row writes its numbers to the same shared state first,
 * because the account check and the admission or visit lookup work from them, and clears them
 * again when either refuses. The modal call reports the result through m_picked, which is set only
 * after all checks have passed.
 */
#include "receivables/frmSearchRecievable.h"

#include "components/key_press.h"
#include "components/patient_search.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_record.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/window_parts.h"
#include "receivables/frmRecievable.h"
#include "shell/mdiDRMenu.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace receivables {

namespace {

// The values are in blue-green-red order, so 0x00FF0000 is blue and 0x000000FF is red.
const QColor billedColour = widgets::bgr(0x00FF0000);
const QColor cashBasisColour = widgets::bgr(0x000000FF);

// The list's columns for a grid of `unit` twips a column: the patients found, by field.
widgets::GridColumns listColumns(int unit)
{
    // Date columns are 1050 twips wider than a plain one, to hold date and time: a unit of 1015
    // gives 2065.
    const int date = unit + 1050;
    return {{QStringLiteral("  "), 300, {}, QString()},
            {QStringLiteral("Hospital #"), unit, Qt::AlignLeft, QStringLiteral("Hospital #")},
            {QStringLiteral("ADM. Num."), unit, Qt::AlignLeft, QStringLiteral("Admission #")},
            {QStringLiteral(" Patient Name                    "), 4 * unit, Qt::AlignLeft,
             QStringLiteral("Patient Name")},
            {QStringLiteral("Admission Date     "), date, Qt::AlignLeft,
             QStringLiteral("Admission Date")},
            {QStringLiteral("Discharged Date    "), date, Qt::AlignLeft,
             QStringLiteral("Discharged Date")},
            {QStringLiteral("Billing Date       "), date, Qt::AlignLeft,
             QStringLiteral("Billing Date")}};
}

// The finder belongs to the Receivable Update window, so what a pick validates here is loaded into
// the same object that window uses.
components::PatientFinderLib::clsPatientSearch &search()
{
    return widgets::instance<frmRecievable>().patientSearch();
}

// An invalid date gives an empty text, so a missing discharge date stays blank. 2:07:09 in the
// afternoon of 5 March 2024 becomes "03/05/2024 02:07:09 PM".
QString dateText(const QDateTime &date)
{
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}

// The colour is set through the palette's WindowText role, which a label draws its text with. The
// parent owns the label; the caller still has to place it.
QLabel *legend(const QString &text, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("\u25CF ") + text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

// No controls are made here. The pointers stay null until onLoad runs, which is why
// inPatientChosen tests its radio button first.
frmSearchRecievable::frmSearchRecievable()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NoControlBox | widgets::NotMovable
                 | widgets::CenterScreen)
{
    setWindowTitle(QStringLiteral("Search Patient"));
    // Hidden between openings (the menus serve its patient until it unloads), yet each opening
    // is a new search: the last one's list, with its patient current, took the keys typed.
    startEachOpeningAfresh();
}

bool frmSearchRecievable::ask()
{
    auto &dialog = widgets::instance<frmSearchRecievable>();
    dialog.showModal();
    // Close and an accepted pick both hide the dialog instead of unloading it, and the flag is
    // read once the modal call has returned.
    return dialog.m_picked;
}

// Builds the controls in dependency order: the grid has to exist before InitPatientList is called
// at the end, and each search box before connectSearchBox hooks it.
void frmSearchRecievable::onLoad()
{
    // Cleared first, so closing without a choice makes ask() return false.
    m_picked = false;
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);
    // Lets the window's own onKeyPress see a key before the focused box does, which its apostrophe
    // rule relies on.
    setKeyPreview(true);
    resizeTwips(12600, 7000);
    widgets::addTitleStrip(this, QStringLiteral("Patient Searching"), 12600);

    auto *Frame2 = new QGroupBox(QStringLiteral("Patient Type"), this);
    widgets::place(Frame2, 120, 480, 3600, 600);
    const char *types[2] = {"In Patient", "Out Patient"};
    for (int i = 0; i < 2; ++i) {
        optPatientType[i] = new QRadioButton(QString::fromLatin1(types[i]), Frame2);
        optPatientType[i]->setObjectName(QStringLiteral("optPatientType%1").arg(i));
        widgets::place(optPatientType[i], 240 + i * 1600, 240, 1500, 255);
        connect(optPatientType[i], &QRadioButton::clicked, this, [this] { InitPatientList(); });
    }
    // The buttons are connected to clicked, which setChecked does not emit. InitPatientList is
    // therefore not called here, while the grid is still null.
    optPatientType[0]->setChecked(true);

    auto *Picture1 = new QFrame(this);
    // A plain frame does not paint its own background, so the white palette would not show without
    // this.
    Picture1->setAutoFillBackground(true);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(white);
    widgets::place(Picture1, 120, 1140, 3600, 5700);
    (new QLabel(QStringLiteral("Search Category"), Picture1))
        ->setGeometry(widgets::twipsRect(300, 120, 3000, 255));
    const char *captions[3]
        = {"Enter Lastname :", "Enter Hospital Number :", "Enter Admission Number :"};
    // Each label and box pair takes 720 twips. The third label is at 540 + 2 * 720 = 1980 and its
    // box at 2280, ending at 2595, above the buttons at 3000.
    for (int i = 0; i < 3; ++i) {
        widgets::place(new QLabel(QString::fromLatin1(captions[i]), Picture1), 300, 540 + i * 720,
                       3000, 255);
        txtSearch[i] = new QLineEdit(Picture1);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch%1").arg(i));
        widgets::place(txtSearch[i], 300, 840 + i * 720, 3000, 315);
        connectSearchBox(i);
    }
    Command1 = new QPushButton(QStringLiteral("&Search"), Picture1);
    widgets::place(Command1, 300, 3000, 1300, 375);
    // All boxes start empty; the textChanged handler enables the button with the first character.
    Command1->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("&Close"), Picture1);
    widgets::place(Command2, 1800, 3000, 1300, 375);
    connect(Command1, &QPushButton::clicked, this, [this] { SearchReceivablePatients(); });
    // Hiding keeps the radio buttons alive, so inPatientChosen still answers after the dialog is
    // closed.
    connect(Command2, &QPushButton::clicked, this, [this] { hide(); });
    widgets::place(legend(QStringLiteral("Billed Patient"), billedColour, Picture1), 300, 3700,
                   3000, 255);
    widgets::place(legend(QStringLiteral("Cash Basis Patient"), cashBasisColour, Picture1), 300,
                   4000, 3000, 255);

    MSHFlexList = new widgets::FlexGrid(this);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    widgets::place(MSHFlexList, 3840, 480, 8640, 6360);
    connect(MSHFlexList, &widgets::FlexGrid::dblClick, this, [this] { pick(); });
    connect(MSHFlexList, &widgets::FlexGrid::keyDown, this,
            [this](int &keyCode, Qt::KeyboardModifiers) {
                // Qt reports the main Enter key and the one on the keypad under different codes.
                if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter)
                    pick();
            });
    // The bar lies over the bottom 240 twips of the grid, both ending at 6840. It is created after
    // the grid, so it is stacked above it.
    ProgressBar1 = new widgets::ProgressBar(this);
    widgets::place(ProgressBar1, 3840, 6600, 8640, 240);
    ProgressBar1->hide();
    lblMessage = new QLabel(QStringLiteral("Loading..."), this);
    widgets::place(lblMessage, 3840, 6300, 2000, 255);
    lblMessage->hide();
    InitPatientList();
    // A name is typed first: the last name box has the keyboard, not the patient type.
    txtSearch[0]->setFocus();
}

// Called once for each box as it is created. The index is captured by value, as the handlers run
// long after the loop in onLoad has ended.
void frmSearchRecievable::connectSearchBox(int index)
{
    QLineEdit *box = txtSearch[index];
    box->installEventFilter(this);
    // The changed box alone can decide, because eventFilter keeps the other two empty. Moving from
    // a filled name box to the hospital number box clears the name, and that change disables
    // Search again.
    connect(box, &QLineEdit::textChanged, this,
            [this](const QString &text) { Command1->setEnabled(!text.isEmpty()); });
    connect(widgets::ControlEvents::of(box), &widgets::ControlEvents::keyPress, this,
            [this, index](int &keyAscii) {
                if (keyAscii == 13) {
                    // Zero swallows the key, so Enter is not passed on to the box.
                    keyAscii = 0;
                    // An empty box searches nothing, as its disabled Search button: it listed
                    // every patient who left, and the next Enter loaded the first of them, a
                    // patient nobody chose.
                    if (!txtSearch[index]->text().isEmpty())
                        SearchReceivablePatients();
                    return;
                }
                // Only the last name is filtered further; hospital and admission numbers must
                // accept digits.
                if (index != 0)
                    return;
                using components::KeyAssistLib::KeyPress;
                // Used when the application holds no key helper, so the name box filters keys in
                // either case.
                static KeyPress fallback;
                const KeyPress *filter = core::app().KeyPressHelper.get<KeyPress>();
                if (!filter)
                    filter = &fallback;
                // A key the helper counts as a number is dropped; another is replaced by what
                // AllUppers returns for it.
                keyAscii = filter->IsNumber(keyAscii) ? 0 : filter->AllUppers(keyAscii);
            });
}

bool frmSearchRecievable::eventFilter(QObject *watched, QEvent *event)
{
    // One criterion at a time: the box taking the focus empties the other two.
    if (event->type() == QEvent::FocusIn)
        for (int i = 0; i < 3; ++i)
            if (watched == txtSearch[i])
                for (int j = 0; j < 3; ++j)
                    if (j != i)
                        txtSearch[j]->clear();
    // The event is only observed here. The base class still handles it, so the box receives its
    // focus as usual.
    return Window::eventFilter(watched, event);
}

// Drops an apostrophe typed anywhere in the dialog: typing O'BRIEN leaves OBRIEN in the box.
void frmSearchRecievable::onKeyPress(int &keyAscii)
{
    if (keyAscii == '\'')
        keyAscii = 0;
}

// Runs when the dialog is really unloaded, not when it is hidden, so the menu keeps serving the
// picked patient in between. The menu is skipped when there is no main window.
void frmSearchRecievable::onUnload(bool &)
{
    if (shell::mdiDRMenu *menu = shell::mainWindow())
        menu->receivableSearchClosed();
}

// A null button means onLoad has not run yet. That counts as in-patient, the same choice onLoad
// starts with.
bool frmSearchRecievable::inPatientChosen() const
{
    return !optPatientType[0] || optPatientType[0]->isChecked();
}

// Empties the list down to its heading and one blank row, and disables it so that nothing can be
// picked from it. The unit comes from the grid's width: at 8640 twips, 8640 / 13 + 350 rounds to
// 1015, which makes the name column 4060.
void frmSearchRecievable::InitPatientList()
{
    MSHFlexList->clear();
    MSHFlexList->setRows(2);
    MSHFlexList->setColumns(
        listColumns(qRound(widgets::pixelsToTwips(MSHFlexList->width()) / 13.0 + 350)));
    MSHFlexList->setEnabled(false);
}

// Resets the list before the query, so rows of an earlier search cannot outlive it. Changing the
// patient type also empties the list, so the rows shown belong to the type that is chosen, which
// pick depends on.
void frmSearchRecievable::SearchReceivablePatients()
{
    InitPatientList();
    MSHFlexList->setEnabled(true);
    MSHFlexList->setRedraw(false);
    const bool inPatients = inPatientChosen();
    // Shared state uses "I" for in-patients while the search procedure below takes "A" for them;
    // "O" is the same in both.
    core::app().ReceivablePatient.PatientType
        = inPatients ? QStringLiteral("I") : QStringLiteral("O");
    core::guarded(this, [&] {
        const data::Recordset rows
            = core::db().call(QStringLiteral("STATION..sp_Get_Recievable_DRPatient"),
                              {inPatients ? QStringLiteral("A") : QStringLiteral("O"),
                               txtSearch[0]->text(), txtSearch[1]->text(), txtSearch[2]->text()});
        const int count = rows.recordCount();
        if (count > 0) {
            ProgressBar1->show();
            lblMessage->show();
            // The maximum is passed as a 16-bit number, so the count is capped first: 40000 would
            // otherwise turn into -25536.
            core::InitProgressBar(*ProgressBar1, 1, std::int16_t(qMin(count, 32767)));
        }
        if (rows.eof()) {
            // Only the blank row is left, so the list is disabled again.
            MSHFlexList->setEnabled(false);
        } else {
            // Every patient found has a row, also a first one without a hospital number.
            MSHFlexList->bind(rows);
            ProgressBar1->setValue(count);
            // With the keyboard in the list, Enter picks the current row without the mouse.
            MSHFlexList->setFocus();
        }
    });
    // These steps stand outside the guarded block, so a failed query does not leave the list
    // frozen or the bar showing.
    MSHFlexList->setRedraw(true);
    ProgressBar1->hide();
    lblMessage->hide();
    ColorPatientRows();
    // After a search the first row is the current one.
    MSHFlexList->setRow(1);
    MSHFlexList->setCol(1);
}

// A billing date takes precedence over cash basis and also spares the row a database call. Each
// unbilled row with an admission number costs one call, so 100 rows with 30 billed need up to 70.
// Rows that are neither, and the blank row, get the normal text colour.
void frmSearchRecievable::ColorPatientRows()
{
    MSHFlexList->setRedraw(false);
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    const QString type = core::app().ReceivablePatient.PatientType.trimmed();
    for (int r = 1; r < MSHFlexList->rows(); ++r) {
        QColor colour = text;
        const QString admission
            = widgets::recordText(*MSHFlexList, r, QStringLiteral("Admission #")).trimmed();
        if (!widgets::recordText(*MSHFlexList, r, QStringLiteral("Billing Date"))
                 .trimmed()
                 .isEmpty()) {
            colour = billedColour;
        } else if (!admission.isEmpty()) {
            try {
                const data::Recordset cash = core::db().call(
                    QStringLiteral("Station..sp_Nurse_Check_Patient_If_CashBasis"),
                    {admission, type});
                if (!cash.eof())
                    colour = cashBasisColour;
            } catch (const std::exception &e) {
                // The first error ends the loop, so a lost connection shows one message instead of
                // one for each remaining row. Redraw is still switched back on below.
                core::ShowError(e);
                break;
            }
        }
        // Columns 1 to 6 hold the patient's fields; column 0 is the narrow margin.
        for (int c = 1; c <= 6; ++c)
            MSHFlexList->setCellForeColor(r, c, colour);
    }
    MSHFlexList->setRedraw(true);
}

// Turns the current row into the receivable patient. Nothing shared is touched until the row has
// an admission number and the Receivable Update window agrees to give up the patient it holds.
void frmSearchRecievable::pick()
{
    core::AppState &state = core::app();
    const int row = MSHFlexList->row();
    // Row 0 is the heading. The blank row has no admission number, so both end at the return
    // below.
    const QString admission = row < 1
        ? QString()
        : widgets::recordText(*MSHFlexList, row, QStringLiteral("Admission #")).trimmed();
    if (admission.isEmpty())
        return;
    // Lines typed for the patient loaded are not dropped unasked; No keeps her and them.
    if (!widgets::instance<frmRecievable>().mayLoadPatient(admission)) {
        // m_picked is still false, so ask() reports that nobody was chosen.
        hide();
        return;
    }
    // All five are emptied, as only the two numbers are set again here; otherwise the previous
    // patient's company, admission type and membership would stay with the new numbers.
    state.ReceivableHospNum.clear();
    state.ReceivableIDNum.clear();
    state.ReceivableCompany.clear();
    state.ReceivableADMType.clear();
    state.ReceivableMembership.clear();
    state.ReceivableHospNum = widgets::recordText(*MSHFlexList, row, QStringLiteral("Hospital #"));
    state.ReceivableIDNum = widgets::recordText(*MSHFlexList, row, QStringLiteral("Admission #"));
    state.ReceivablePatient.ListRow = std::int16_t(row);
    // The fallback is false, so an error in one of the lookups counts as no pick and the dialog
    // stays open.
    const bool picked = core::guardedOr(this, false, [&] {
        if (!core::IsForReceivableUpdate(state.ReceivableIDNum)) {
            widgets::msgBox(QStringLiteral("Record indicates that the Patient's Account was "
                                           "already been invoiced ! \r\n Please contact Accounts "
                                           "Receivable Section.."),
                            widgets::vbInformation, QStringLiteral("Notification"));
            // The numbers were needed for the check; cleared again, they cannot lead another
            // window to a refused account.
            state.ReceivableHospNum.clear();
            state.ReceivableIDNum.clear();
            return false;
        }
        auto &patients = search();
        if (patients.ValidatePatient(state.ReceivableHospNum.trimmed())) {
            const auto &master = patients.PatientMaster;
            state.ReceivablePatient.PatientName = master.Lastname.trimmed() + QStringLiteral(", ")
                + master.FirstName.trimmed() + QLatin1Char(' ') + master.MiddleName.trimmed();
        }
        // The radio buttons choose the lookup: an admission for in-patients, an out-patient visit
        // otherwise. Both work from the numbers stored above.
        const bool accepted = inPatientChosen() ? acceptAdmission() : acceptVisit();
        if (!accepted) {
            // Nothing found: no numbers are left for the window to load a header from.
            state.ReceivableHospNum.clear();
            state.ReceivableIDNum.clear();
            widgets::msgBox(QStringLiteral("No Records Found!"), widgets::vbOKOnly);
            return false;
        }
        return true;
    });
    if (!picked)
        return;
    // Set before hiding, because ask() reads it as soon as the modal call returns.
    m_picked = true;
    // The main menu's patient entries serve the patient list's patient, not this one.
    if (shell::mdiDRMenu *menu = shell::mainWindow())
        menu->receivablePatientPicked();
    hide();
}

// Copies room, dates and account of the admission into the shared patient. ValidateAdmission has
// to succeed first, since it loads the Admission that is read afterwards.
bool frmSearchRecievable::acceptAdmission()
{
    core::AppState &state = core::app();
    auto &patients = search();
    if (!patients.ValidateAdmission(state.ReceivableIDNum))
        return false;
    const auto &admission = patients.Admission;
    core::PatientInfo &patient = state.ReceivablePatient;
    patient.RoomClassID = admission.Room.RoomClassID;
    patient.RoomID = admission.Room.RoomID;
    patient.AdmissionDate = dateText(admission.AdmissionDate);
    patient.DischargeDate = dateText(admission.DischargeDate);
    patient.AccountNumber = admission.Account.AccountNumber.trimmed();
    // Without an account number the patient's own hospital number stands in, and equal numbers
    // mean a personal account. Hospital number 1001 with a blank account gives account 1001 and
    // "PERSONAL"; account 2002 gives that account's company.
    if (patient.AccountNumber.isEmpty())
        patient.AccountNumber = state.ReceivableHospNum.trimmed();
    patient.Company = patient.AccountNumber == state.ReceivableHospNum.trimmed()
        ? QStringLiteral("PERSONAL")
        : admission.Account.Company;
    return true;
}

// The out-patient counterpart of acceptAdmission. The visit is opened by admission and hospital
// number together, and its fields are read only after that succeeds.
bool frmSearchRecievable::acceptVisit()
{
    core::AppState &state = core::app();
    auto &visit = search().PatientClass.clsOutPatient;
    if (!visit.OpenOutPatient(state.ReceivableIDNum, state.ReceivableHospNum))
        return false;
    core::PatientInfo &patient = state.ReceivablePatient;
    // A visit has no room to read, so a fixed class and room are filled in.
    patient.RoomClassID = QStringLiteral("A");
    patient.RoomID = QStringLiteral("OPD");
    patient.AdmissionDate = dateText(visit.AdmissionDate);
    patient.DischargeDate = dateText(visit.DischargeDate);
    patient.AccountNumber = visit.Account.AccountNumber.trimmed();
    if (patient.AccountNumber.isEmpty())
        patient.AccountNumber = state.ReceivableHospNum.trimmed();
    // The same personal-account rule as for admissions, but the result goes to ReceivableCompany,
    // which pick has just emptied.
    state.ReceivableCompany = patient.AccountNumber == state.ReceivableHospNum.trimmed()
        ? QStringLiteral("PERSONAL")
        : visit.Account.Company;
    return true;
}

} // namespace receivables
