/*
 * Maintains the mark-up types that the mark-up dialog offers under the new scheme. The listing is
 * filled by load_Normalvalues() or search(), and a click or Edit passes the current row's code to
 * showType(), which reads that type afresh into the editor boxes. Add and Edit then switch the
 * window into editing through setEditing(), which locks the listing and both of these buttons.
 * save() checks the entry, asks for confirmation, calls the stored procedure and returns the
 * window to browsing with a fresh listing.
 */
#include "charges/frmMarkupSettings.h"

#include "components/column_limits.h"
#include "components/key_press.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "platform/data/connection.h"
#include "platform/data/like_pattern.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_record.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace charges {

namespace {

// Works on the key in place, so the box receives the changed character: 'a' (97) becomes 'A' (65).
// The key helper registered in the application state does the conversion when there is one;
// otherwise Qt does it.
void upperCase(int &keyAscii)
{
    using components::KeyAssistLib::KeyPress;
    if (const auto *filter = core::app().KeyPressHelper.get<KeyPress>())
        keyAscii = filter->AllUppers(keyAscii);
    else
        keyAscii = QChar(keyAscii).toUpper().unicode();
}

QLabel *caption(const char *text, QWidget *parent, int left, int top, int width)
{
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    widgets::place(label, left, top, width, 285);
    return label;
}

QLineEdit *box(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

frmMarkupSettings::frmMarkupSettings()
    : Window(widgets::WindowKind::TopLevel, widgets::FixedBorder | widgets::CenterOwner)
{
    setWindowTitle(QStringLiteral("Mark Up Settings"));
}

void showMarkupSettings()
{
    frmMarkupSettings &window = widgets::instance<frmMarkupSettings>();
    window.showWindow();
    window.activate();
}

// The order matters: grdListing is null until buildControls() has run, and the columns name the
// fields they show, so they are set before the first records are bound.
void frmMarkupSettings::onLoad()
{
    resizeTwips(7800, 6000);
    buildControls();
    grdListing->setColumns(
        {{QString(), 200, {}, QString()},
         {QStringLiteral("Code"), 800, Qt::AlignCenter, QStringLiteral("MarkupID")},
         {QStringLiteral("MarkUp"), 1000, {}, QStringLiteral("Markup")},
         {QStringLiteral("Description"), 3000, Qt::AlignLeft, QStringLiteral("Description")},
         {QStringLiteral("Status"), 600, Qt::AlignCenter, QStringLiteral("Status")},
         {QStringLiteral("Operation"), 850, Qt::AlignCenter, QStringLiteral("Operation")}});
    // Leaves one blank row under the headings for an empty table, since load_Normalvalues() binds
    // nothing in that case.
    grdListing->setRows(2);
    load_Normalvalues();
}

void frmMarkupSettings::buildControls()
{
    caption("Search", this, 120, 150, 700);
    txtSearch = box("txtSearch", this);
    widgets::place(txtSearch, 840, 120, 3600, 315);
    tlbbtnSearch = new QPushButton(QStringLiteral("Search"), this);
    tlbbtnSearch->setObjectName(QStringLiteral("tlbbtnSearch"));
    tlbbtnSearch->setToolTip(QStringLiteral("Search Patient"));
    widgets::place(tlbbtnSearch, 4560, 90, 1000, 375);
    grdListing = new widgets::FlexGrid(this);
    grdListing->setObjectName(QStringLiteral("grdListing"));
    grdListing->setSelectionByRow(true);
    widgets::place(grdListing, 120, 540, 7560, 2700);

    caption("Code", this, 120, 3420, 1100);
    txtCode = box("txtCode", this);
    txtCode->setReadOnly(true);
    widgets::place(txtCode, 1320, 3390, 1200, 315);
    caption("Mark up", this, 120, 3840, 1100);
    txtMarkup = box("txtMarkup", this);
    widgets::place(txtMarkup, 1320, 3810, 1200, 315);
    optMarkup[0] = new QRadioButton(QStringLiteral("*"), this);
    optMarkup[1] = new QRadioButton(QStringLiteral("+"), this);
    // The group makes "*" and "+" exclude each other and is also the handle by which
    // clearOptions() can lift that rule. It has the window as parent, so it needs no member of its
    // own.
    auto *operations = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        optMarkup[i]->setObjectName(QStringLiteral("optMarkup_%1").arg(i));
        operations->addButton(optMarkup[i]);
        widgets::place(optMarkup[i], 2700 + i * 700, 3810, 600, 315);
    }
    caption("Description", this, 120, 4260, 1100);
    txtDesc = box("txtDesc", this);
    components::limitToColumn(txtMarkup, QStringLiteral("STATION..tbDRMarkUp.Markup"));
    components::limitToColumn(txtDesc, QStringLiteral("STATION..tbDRMarkUp.Description"));
    widgets::place(txtDesc, 1320, 4230, 4200, 315);
    chkActive = new QCheckBox(QStringLiteral("Active"), this);
    chkActive->setObjectName(QStringLiteral("chkActive"));
    chkActive->setChecked(true);
    widgets::place(chkActive, 1320, 4650, 1200, 315);

    // Each entry pairs a caption with the address of the member it fills, so the loop can both
    // create and store the button. The left edges are 1800, 3270, 4740 and 6210; the last button
    // ends at 7560, inside the window's 7800.
    const std::array<std::pair<const char *, QPushButton **>, 4> buttons {
        {{"&Add", &cmdAdd}, {"&Edit", &cmdEdit}, {"&Save", &cmdSave}, {"&Close", &cmdExit}}};
    for (int i = 0; i < 4; ++i) {
        *buttons[i].second = new QPushButton(QString::fromLatin1(buttons[i].first), this);
        widgets::place(*buttons[i].second, 1800 + i * 1470, 5280, 1350, 450);
    }
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    setCancelButton(cmdExit); // Escape closes the window, as in a dialog
    // Comes after all the controls are created, because setEditing() uses the editor fields, Add,
    // Edit and the listing without testing for null.
    setEditing(false);

    widgets::onEnter(txtSearch, [this] { search(); });
    // Description and search text are both typed in capitals, so a prefix typed here has the same
    // case as the descriptions entered here.
    for (QLineEdit *upper : {txtSearch, txtDesc})
        connect(widgets::ControlEvents::of(upper), &widgets::ControlEvents::keyPress, this,
                upperCase);
    connect(tlbbtnSearch, &QPushButton::clicked, this, &frmMarkupSettings::search);
    // A click has no use for showType()'s answer; edit() is the caller that depends on it.
    connect(grdListing, &widgets::FlexGrid::click, this, [this] { showType(); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmMarkupSettings::add);
    connect(cmdEdit, &QPushButton::clicked, this, &frmMarkupSettings::edit);
    connect(cmdSave, &QPushButton::clicked, this, &frmMarkupSettings::save);
    connect(cmdExit, &QPushButton::clicked, this, &frmMarkupSettings::close);
}

// Binds only when there are records, so an empty table leaves the grid as it stands, with its rows
// and headings.
void frmMarkupSettings::load_Normalvalues()
{
    const data::Recordset types
        = core::db().open(QStringLiteral("SELECT * FROM Station..tbDRMarkUp ORDER BY MarkupID"));
    if (!types.eof())
        grdListing->bind(types);
}

// A search without a match leaves the previous listing in place and shows no message. An empty
// search box gives an empty prefix, which matches every description that is not null.
void frmMarkupSettings::search()
{
    // The typed text is a prefix: its wildcards match themselves.
    const data::Recordset found = core::db().open(
        QStringLiteral("SELECT * FROM Station..tbDRMarkUp WHERE Description LIKE ? ESCAPE '\\' "
                       "ORDER BY MarkupID"),
        {data::likePrefix(txtSearch->text())});
    if (!found.eof())
        grdListing->bind(found);
}

// The listing supplies only the code. The values come from a new read of the table, so the editor
// shows what is stored now and not what was stored when the list was bound.
bool frmMarkupSettings::showType()
{
    const QString code
        = widgets::recordText(*grdListing, grdListing->row(), QStringLiteral("MarkupID"));
    const data::Recordset type = core::db().call(QStringLiteral("Station..SearchDRMarkup"), {code});
    if (type.eof()) {
        widgets::msgBox(QStringLiteral("No data found."), widgets::vbOKOnly,
                        QStringLiteral("Message"));
        return false;
    }
    txtCode->setText(type.text(QStringLiteral("MarkupID")));
    txtMarkup->setText(type.text(QStringLiteral("Markup")));
    txtDesc->setText(type.text(QStringLiteral("Description")));
    // Any status other than "A" shows as not active; save() writes "I" for an unticked box.
    chkActive->setChecked(type.text(QStringLiteral("Status")) == u"A");
    const QString operation = type.text(QStringLiteral("Operation"));
    if (operation == u"*")
        optMarkup[0]->setChecked(true);
    else if (operation == u"+")
        optMarkup[1]->setChecked(true);
    core::RefreshServerDate();
    return true;
}

// The editor fields and the browsing controls are always opposite: one set is open while the other
// is locked. Locking the listing matters because a click on it would run showType() and overwrite
// a half-typed entry.
void frmMarkupSettings::setEditing(bool editing)
{
    for (QWidget *field : {static_cast<QWidget *>(txtDesc), static_cast<QWidget *>(txtMarkup),
                           static_cast<QWidget *>(chkActive), static_cast<QWidget *>(optMarkup[0]),
                           static_cast<QWidget *>(optMarkup[1])})
        field->setEnabled(editing);
    cmdAdd->setEnabled(!editing);
    cmdEdit->setEnabled(!editing);
    grdListing->setEnabled(!editing);
}

// "NEW" stands in the code box where an existing type has its MarkupID, and save() sends it to the
// stored procedure as the first argument. The box is read-only, so the user cannot change it.
void frmMarkupSettings::add()
{
    txtCode->setText(QStringLiteral("NEW"));
    txtDesc->clear();
    setEditing(true);
    txtMarkup->setFocus();
}

// The row's code is tested first because the listing may hold just a blank row, which has nothing
// to look up.
void frmMarkupSettings::edit()
{
    if (widgets::recordText(*grdListing, grdListing->row(), QStringLiteral("MarkupID")).isEmpty()) {
        widgets::msgBox(QStringLiteral("Sorry, no code to edit."), widgets::vbCritical,
                        QStringLiteral("Notification"));
        return;
    }
    // Editing opens only on a type that was just read successfully. If it has gone from the table
    // meanwhile, showType() has already told the user and the window stays in browsing.
    if (!showType())
        return;
    setEditing(true);
}

// Exclusivity is lifted for the moment of clearing and then restored; without the last step a
// later entry could have "*" and "+" ticked together.
void frmMarkupSettings::clearOptions()
{
    // Both options off: an exclusive group keeps one on.
    QButtonGroup *operations = optMarkup[0]->group();
    operations->setExclusive(false);
    for (QRadioButton *option : optMarkup)
        option->setChecked(false);
    operations->setExclusive(true);
}

// Each refusal returns before anything is written and leaves the editor open with the typed text,
// so the user corrects the entry in place.
void frmMarkupSettings::save()
{
    if (txtDesc->text().isEmpty()) {
        widgets::msgBox(QStringLiteral("Can't save blank description."), widgets::vbExclamation,
                        QStringLiteral("Notification"));
        return;
    }
    // The dialog that offers the type multiplies or adds this value: it must be a number.
    if (!values::toNumber(txtMarkup->text())) {
        widgets::msgBox(QStringLiteral("Please enter a numeric mark-up value."),
                        widgets::vbExclamation, QStringLiteral("Notification"));
        return;
    }
    // Required like the value: "+" stored for no choice would add a fraction meant to multiply.
    if (!optMarkup[0]->isChecked() && !optMarkup[1]->isChecked()) {
        widgets::msgBox(QStringLiteral("Please choose the mark-up operation (* or +)."),
                        widgets::vbExclamation, QStringLiteral("Notification"));
        return;
    }
    // Asked once the entry can be saved: a Yes is never followed by a refusal.
    if (widgets::msgBox(QStringLiteral("Are you sure you want to save this entry?"),
                        widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Notification"))
        != widgets::vbYes) {
        // Answering No rereads the listing only. The boxes keep their text and editing stays on,
        // so the entry can still be changed and saved.
        load_Normalvalues();
        return;
    }
    // The mark-up dialog lists only types with status "A", so "I" withdraws a type from new
    // charges while its row stays in the table.
    const QString status = chkActive->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    // Two outcomes are enough here, since the check above has made sure that one of the options is
    // ticked.
    const QString operation = optMarkup[0]->isChecked() ? QStringLiteral("*") : QStringLiteral("+");
    // The arguments go by position: code, value, description, status, operation. The value is sent
    // as the typed text, not as the number that the check parsed from it.
    core::db().call(QStringLiteral("Station..SaveDRMarkupValues"),
                    {txtCode->text(), txtMarkup->text(), txtDesc->text(), status, operation});
    widgets::msgBox(QStringLiteral("Mark up successfully saved."), widgets::vbInformation,
                    QStringLiteral("Notification"));
    txtCode->clear();
    txtDesc->clear();
    txtMarkup->clear();
    clearOptions();
    // Back to browsing before the reload, so the refreshed listing can be clicked at once.
    setEditing(false);
    load_Normalvalues();
}

void frmMarkupSettings::close()
{
    cmdSave->setEnabled(false);
    txtCode->setEnabled(false);
    txtDesc->setEnabled(false);
    txtMarkup->setEnabled(false);
    optMarkup[0]->setEnabled(false);
    optMarkup[1]->setEnabled(false);
    cmdAdd->setEnabled(true);
    cmdEdit->setEnabled(true);
    unload();
}

} // namespace charges
