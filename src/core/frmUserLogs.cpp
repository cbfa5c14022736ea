/*
 * Collects the search options for the nurse log report and prints it. Two frames share one place
 * in the window, one searching by transaction type and one by user, and the radio buttons decide
 * through showLayout which is seen. Each search has its own View link and dates; viewByTransaction
 * and viewByUser check their inputs and then meet in printLog, which differs for them just in the
 * letter and the employee code. Enter runs the same two methods, according to the radio button
 * checked.
 */
#include "core/frmUserLogs.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmUser.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/dialog_keys.h"
#include "platform/widgets/link_label.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/window_parts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace core {

namespace {

// The name is what the user sees and types; the letter is what the report is given for it.
struct TransactionType
{
    const char *name;
    const char *letter;
};

// The order here is the order in the drop-down list. Letters are found by name and not by
// position, which is why "L" can stand between "C" and "D" and why rows may be moved without
// changing a report.
const TransactionType transactionTypes[] = {
    {"Cancel Request", "A"},     {"Change Diet", "B"},          {"Change Height and Weight", "C"},
    {"Delivery Operation", "L"}, {"Edit Patient Profile", "D"}, {"Revoke Discharge Order", "E"},
    {"Send Request", "F"},
};

// The letter of the report by employee.
const QString employeeLetter = QStringLiteral("V");

} // namespace

frmUserLogs::frmUserLogs()
    : widgets::Window(widgets::WindowKind::Dialog,
                      widgets::FixedBorder | widgets::NoControlBox | widgets::CenterScreen)
{ }

const QStringList &frmUserLogs::transactionNames()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList names = [] {
        QStringList list;
        for (const TransactionType &type : transactionTypes)
            list << QString::fromLatin1(type.name);
        return list;
    }();
    return names;
}

QString frmUserLogs::transactionLetter(const QString &typed)
{
    // Case and outer spaces do not count, but the whole name must match: " send request " gives
    // "F", while "Send" matches nothing and gives an empty string, which the caller takes as no
    // type chosen.
    const QString wanted = typed.trimmed().toUpper();
    for (const TransactionType &type : transactionTypes) {
        if (QString::fromLatin1(type.name).toUpper() == wanted)
            return QString::fromLatin1(type.letter);
    }
    return QString();
}

void frmUserLogs::onLoad()
{
    // The title bar says what the band says; left empty, the window manager would show the
    // program's name there.
    setWindowTitle(QStringLiteral("NURSE Logs -  Search Options"));
    setFont(QFont(QStringLiteral("Verdana"), 8));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(pal);

    lblHeading = new QLabel(QStringLiteral("NURSE Logs -  Search Options"), this);
    QFont headingFont = font();
    headingFont.setBold(true);
    lblHeading->setFont(headingFont);
    Option1[0] = new QRadioButton(QStringLiteral("Transaction"), this);
    Option1[1] = new QRadioButton(QStringLiteral("User"), this);
    // Checked before toggled is connected. The frames do not exist yet, and showLayout would use
    // their null pointers.
    Option1[0]->setChecked(true);
    // Changing the choice toggles both buttons, so showLayout runs twice. It just reads the state
    // and sets the frames to match, so the repeat has no effect.
    for (QRadioButton *option : Option1)
        connect(option, &QRadioButton::toggled, this, [this] { showLayout(); });
    // The window is made without a control box, so this link and Escape are the ways out provided
    // here.
    lblClose = new widgets::LinkLabel(QStringLiteral("Close"), this);
    connect(lblClose, &widgets::LinkLabel::click, this, [this] { unload(); });
    widgets::onEscape(this, [this] { unload(); }); // as Close does

    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(this);
    form.add(lblHeading);
    widgets::LayoutBuilder options = form.columns();
    options.add(Option1[0]);
    options.add(Option1[1]);
    options.stretch();
    // Both frames take the same place; only the one in use is shown.
    form.cell(0, 0, buildTransactionFrame());
    form.cell(0, 0, buildUserFrame());
    form.add(lblClose, Qt::AlignRight);

    // The dates start at the server's date; when the clock cannot be read the error box says
    // so and the date last read serves.
    core::guarded(this, [&] { RefreshServerDate(); });
    const QDate today = app().ServerDateTime.date();
    if (today.isValid()) {
        // Both searches start with the range today to today, which datesValid accepts, so View
        // works without touching the dates.
        for (widgets::DatePicker *picker : {dtpStartDate, dtpEndDate, dtpStartUser, dtpEndUser})
            picker->setValue(today);
    }
    // Needed once by hand, because the first option was checked before its signal was connected;
    // without it both frames would be left to show in the same place.
    showLayout();
}

QGroupBox *frmUserLogs::buildTransactionFrame()
{
    fTransactions = new QGroupBox(QStringLiteral("Search by Transaction"), this);
    cboTransactions = new QComboBox(fTransactions);
    // Editable, so a type can be typed as well as picked; transactionLetter later decides whether
    // the text is a known name.
    cboTransactions->setEditable(true);
    cboTransactions->addItems(transactionNames());
    // Filling an empty combo box selects its first entry. Clearing that makes the user choose a
    // type instead of getting "Cancel Request" unasked.
    cboTransactions->setCurrentIndex(-1);
    // Without this, Enter on typed text would add it to the list as a new entry.
    cboTransactions->setInsertPolicy(QComboBox::NoInsert);
    dtpStartDate = new widgets::DatePicker(fTransactions);
    dtpEndDate = new widgets::DatePicker(fTransactions);
    lblSearch = new widgets::LinkLabel(QStringLiteral("View"), fTransactions);
    connect(lblSearch, &widgets::LinkLabel::click, this, [this] { viewByTransaction(); });

    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(fTransactions);
    form.field(QStringLiteral("Transaction Type:"), cboTransactions);
    form.field(QStringLiteral("Start Date:"), dtpStartDate);
    form.field(QStringLiteral("End Date:"), dtpEndDate);
    form.field(QString(), lblSearch);
    return fTransactions;
}

QGroupBox *frmUserLogs::buildUserFrame()
{
    fUser = new QGroupBox(QStringLiteral("Search by User"), this);
    txtEmployee = new QLineEdit(fUser);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    // Read-only, so the name changes through pickEmployee alone and stays in step with the code
    // beside it.
    txtEmployee->setReadOnly(true);
    cmdSearch = new widgets::PictureButton(fUser);
    cmdSearch->setText(QStringLiteral("..."));
    connect(cmdSearch, &QPushButton::clicked, this, [this] { pickEmployee(); });
    txtCode = new QLineEdit(fUser);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    // Holds the code of the picked user for viewByUser; the user sees just the name.
    txtCode->setVisible(false);
    dtpStartUser = new widgets::DatePicker(fUser);
    dtpEndUser = new widgets::DatePicker(fUser);
    lblViewUser = new widgets::LinkLabel(QStringLiteral("View"), fUser);
    connect(lblViewUser, &widgets::LinkLabel::click, this, [this] { viewByUser(); });

    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(fUser);
    widgets::LayoutBuilder employee = form.fieldColumns(QStringLiteral(" User Name"));
    employee.fill(txtEmployee);
    employee.add(cmdSearch);
    employee.add(txtCode);
    form.field(QStringLiteral("Start Date:"), dtpStartUser);
    form.field(QStringLiteral("End Date:"), dtpEndUser);
    form.field(QString(), lblViewUser);
    return fUser;
}

// Enter that no control and no button takes views the log of the search in use: its "View" is
// a label, which no key reaches.
void frmUserLogs::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that one is masked out, while Ctrl+Enter and
    // the like go on to the base class. So does Enter whenever enterButton finds a button to take
    // it.
    if (enter && !(event->modifiers() & ~Qt::KeypadModifier) && !widgets::enterButton(*this)) {
        if (Option1[1]->isChecked())
            viewByUser();
        else
            viewByTransaction();
        return;
    }
    Window::keyPressEvent(event);
}

void frmUserLogs::showLayout()
{
    // The second option alone decides, as the two exclude each other.
    const bool byUser = Option1[1]->isChecked();
    fTransactions->setVisible(!byUser);
    fUser->setVisible(byUser);
    fUser->setEnabled(byUser);
}

void frmUserLogs::pickEmployee()
{
    const std::optional<frmUser::Result> user = frmUser::ask();
    // Closing the picker without a pick empties both boxes, even if a user had been chosen before,
    // and viewByUser will then ask for one.
    txtEmployee->setText(user ? user->name : QString());
    txtCode->setText(user ? user->code : QString());
}

void frmUserLogs::viewByTransaction()
{
    // The text is read rather than the list index, since a typed name need not have been selected
    // in the list.
    const QString letter = transactionLetter(cboTransactions->currentText());
    if (letter.isEmpty()) {
        widgets::notify(QStringLiteral("Please select transaction type."));
        return;
    }
    if (!datesValid(dtpStartDate, dtpEndDate))
        return;
    printLog(letter, dtpStartDate->date(), dtpEndDate->date(), QString());
}

void frmUserLogs::viewByUser()
{
    // The name box stands for the choice here, though it is the hidden code that goes to the
    // report.
    if (txtEmployee->text().trimmed().isEmpty()) {
        widgets::notify(QStringLiteral("Please select employee."));
        return;
    }
    if (!datesValid(dtpStartUser, dtpEndUser))
        return;
    // The fixed letter takes the place of a transaction type, and the code limits the log to the
    // picked employee.
    printLog(employeeLetter, dtpStartUser->date(), dtpEndUser->date(), txtCode->text());
}

bool frmUserLogs::datesValid(const widgets::DatePicker *start, const widgets::DatePicker *end)
{
    // A single day is a valid range: 5 March to 5 March passes, 6 March to 5 March does not. The
    // message is shown here, so callers simply return on false.
    if (start->date() <= end->date())
        return true;
    widgets::notify(QStringLiteral("Invalid dates."));
    return false;
}

void frmUserLogs::printLog(const QString &letter, const QDate &start, const QDate &end,
                           const QString &employeeCode)
{
    // The values carry no names, so their order is what ties them to the report's parameters.
    // "Send Request" passes "F", the two dates and an empty employee code; a search by user passes
    // "V" and the code. The last value is empty for both.
    const QVariantList values = {app().HospitalSettings.HospitalCompany,
                                 app().HospitalSettings.HospitalAddress1,
                                 letter,
                                 reportDateText(start),
                                 reportDateText(end),
                                 employeeCode,
                                 QString()};
    // The outcome is not looked at: the window stays open either way, with its options kept for
    // another search.
    core::guarded(this, [&] {
        OpenReport(QStringLiteral("NurseLogs.RPT"), values);
        ShowReport(false, QStringLiteral("Nurse Log"), false, true);
    });
}

} // namespace core
