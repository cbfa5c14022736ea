/*
 * Lets the user replace a patient's diet order from a dialog. Loading shows the old diet from the
 * workspace header and the code and remarks on the admission's record, and keeps those remarks for
 * the log. A pick from the diet search sets name, code and remarks together. Saving needs a code
 * in the hidden code box and a validated user; it then writes the posting and its log row in one
 * transaction, puts the new name on the workspace and unloads the window. A failure in the write
 * leaves the window open with its entries.
 */
#include "nursing/frmPostDiet.h"

#include "components/code_search.h"
#include "components/column_limits.h"
#include "components/key_press.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "nursing/nursing_common.h"
#include "platform/data/connection.h"
#include "platform/widgets/length_limit.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"
#include "workspace/frmFinal.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace nursing {

namespace {

// Takes a pointer to one of the workspace's header boxes, so that a single null check serves each
// box read here. With no workspace loaded the text is empty.
QString headerText(QLineEdit *workspace::frmFinal::*box)
{
    workspace::frmFinal *w = workspace::loadedWorkspace();
    return w ? (w->*box)->text() : QString();
}

} // namespace

frmPostDiet::frmPostDiet()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NoControlBox | widgets::NotMovable
                 | widgets::CenterScreen)
{
    // The window must see the keys typed into its boxes, or onKeyPress could not drop apostrophes.
    setKeyPreview(true);
}

// The controls must exist before they are connected or filled, so buildControls goes first.
void frmPostDiet::onLoad()
{
    setObjectName(QStringLiteral("frmPostDiet"));
    setWindowTitle(QStringLiteral("Post New Diet"));
    buildControls();
    connectControls();
    txtOldDiet->setText(headerText(&workspace::frmFinal::txtAdiet));
    bool found = false;
    // The flag stays false both when there is no record and when the read throws, so either way
    // the code and remarks start empty.
    core::guarded(this, [&] { found = LoadCurrentDiet(); });
    if (!found) {
        txtDietCode->clear();
        txtRemarks->clear();
    }
    // Taken from the box before the user can type, so changeText can set the old remarks against
    // the new ones.
    m_oldRemarks = txtRemarks->toPlainText();
}

void frmPostDiet::buildControls()
{
    widgets::LayoutBuilder rows(this);
    txtOldDiet = rows.row(QStringLiteral("Old Diet"), new QLineEdit);
    txtOldDiet->setReadOnly(true);
    auto *newDiet = new QWidget;
    widgets::LayoutBuilder line = widgets::LayoutBuilder(newDiet, 0).columns();
    txtNewDiet = line.add(new QLineEdit);
    txtNewDiet->setObjectName(QStringLiteral("txtNewDiet"));
    cmdSearchDiet = line.add(new QPushButton);
    cmdSearchDiet->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearchDiet->setToolTip(QStringLiteral("Search"));
    rows.row(QStringLiteral("New Diet"), newDiet);
    txtRemarks = rows.row(QStringLiteral("Remarks"), new QPlainTextEdit);
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    // The same remarks have a column in two tables, so the entry is bound by both.
    components::limitToColumns(txtRemarks,
                               {QStringLiteral("STATION..tbNurseDietPosting.Remarks"),
                                QStringLiteral("PATIENT_DATA..tbPatient2.DietRemarks")});
    chkExtraMeal = rows.add(new QCheckBox(QStringLiteral("Extra Meal")));
    // Holds the code that is posted. It is hidden and read-only: only the load and a pick from the
    // search fill it, and typing a name in the New Diet box leaves it unchanged.
    txtDietCode = rows.add(new QLineEdit);
    txtDietCode->setReadOnly(true);
    txtDietCode->hide();
    // The positions must match PostDietCommand, because Command1_Click casts the index to it.
    Command1[0] = new QPushButton(QStringLiteral("&Save"));
    Command1[1] = new QPushButton(QStringLiteral("&Close"));
    rows.buttons({Command1[0], Command1[1]});
}

void frmPostDiet::connectControls()
{
    for (int i = 0; i < 2; ++i)
        connect(Command1[std::size_t(i)], &QPushButton::clicked, this,
                [this, i] { Command1_Click(i); });
    // The button opens the search with no text; Enter in the New Diet box searches for what was
    // typed there.
    connect(cmdSearchDiet, &QPushButton::clicked, this, [this] { searchDiet(QString()); });
    connect(widgets::ControlEvents::of(txtNewDiet), &widgets::ControlEvents::keyPress, this,
            [this](int &keyAscii) {
                // 13 is the Enter key. Setting it to 0 uses the key up, so the box does not handle
                // it as well.
                if (keyAscii == 13) {
                    keyAscii = 0;
                    searchDiet(txtNewDiet->text());
                    return;
                }
                // Other keys become upper case through the shared helper; without the helper they
                // stay as typed.
                if (auto *keys
                    = core::app().KeyPressHelper.get<components::KeyAssistLib::KeyPress>())
                    keyAscii = keys->AllUppers(keyAscii);
            });
}

// Drops a typed apostrophe by setting its key to 0; other keys pass unchanged.
void frmPostDiet::onKeyPress(int &keyAscii)
{
    if (keyAscii == '\'')
        keyAscii = 0;
}

bool frmPostDiet::LoadCurrentDiet()
{
    data::Recordset rs = core::db().open(
        QStringLiteral("Select DietID,DietRemarks from PATIENT_DATA..tbPatient2 where idnum = ?"),
        {headerText(&workspace::frmFinal::txtId).trimmed()});
    // Leaves the boxes as they are; onLoad clears them when this returns false.
    if (rs.eof())
        return false;
    txtDietCode->setText(rs.field(QStringLiteral("DietID")).toString());
    txtRemarks->setPlainText(rs.field(QStringLiteral("DietRemarks")).toString());
    return true;
}

void frmPostDiet::searchDiet(const QString &text)
{
    auto *search = core::app().CodeSearch.get<components::CodeFinderLib::clsCodeSearch>();
    if (!search)
        return;
    // The mode is set before the listing runs, since the search object is shared by the
    // application and may hold another mode.
    search->SearchMode = true;
    // Without a pick the name, code and remarks stay as they were.
    if (!search->SearchListing(text, 6))
        return;
    // The three are set together so that the code matches the name shown. Remarks already typed
    // are replaced by those of the picked diet.
    txtNewDiet->setText(search->DietRecord.Diet);
    txtDietCode->setText(search->DietRecord.ResultCode);
    txtRemarks->setPlainText(search->DietRecord.Remarks);
}

void frmPostDiet::Command1_Click(int index)
{
    if (PostDietCommand(index) == PostDietCommand::Close) {
        leave();
        return;
    }
    save();
}

void frmPostDiet::save()
{
    // With no code there is nothing to post, so the search opens instead. A pick does not carry on
    // with the save; the user presses Save again.
    if (txtDietCode->text().isEmpty()) {
        searchDiet(QString());
        return;
    }
    const QString extraMeal = chkExtraMeal->isChecked() ? QStringLiteral("Y") : QString();
    // Comes before the write because writeDiet records the validated user's name and ID.
    if (!validateUser())
        return;
    if (!writeDiet(extraMeal))
        return;
    if (workspace::frmFinal *w = workspace::loadedWorkspace())
        w->showDiet(txtNewDiet->text());
    widgets::msgBox(QStringLiteral("Successfully updated patient's diet."), widgets::vbInformation,
                    QStringLiteral("Notification"));
    unload();
}

// The posting and its log row go together or not at all; a failure keeps the entries. The
// poster's name goes without the blank the validated name ends in when the user has no middle
// name ("CRUZ, ANA ").
bool frmPostDiet::writeDiet(const QString &extraMeal)
{
    core::AppState &state = core::app();
    const QString idNum = headerText(&workspace::frmFinal::txtId);
    return core::guardedOr(this, false, [&] {
        // Refreshed before the posting is stamped; state is a reference, so the stamp below reads
        // the new time.
        core::RefreshServerDate();
        data::Connection &c = core::db();
        // Without the commit below, neither the posting nor the log row stays.
        data::Transaction transaction(c);
        c.call(QStringLiteral("STATION..Nurse_AppendDiet"),
               {idNum, headerText(&workspace::frmFinal::txtPno), txtDietCode->text(),
                stampText(state.ServerDateTime), noteText(txtRemarks->toPlainText()),
                state.ValidatedUserName.trimmed(), extraMeal, QString()});
        c.call(QStringLiteral("STATION..sp_Save_Station_Logs"),
               {idNum.trimmed(), changeText(), state.ValidatedUserID, state.StationCode});
        transaction.commit();
        return true;
    });
}

// The log keeps the remarks as typed: only the posting stores the grave accent.
QString frmPostDiet::changeText() const
{
    // Old diet SOFT with remarks NO FISH, changed to LOW SALT with remarks NO PORK, gives
    // "OLDDIET:SOFT OLDREMARKS:NO FISH NEWDIET:LOW SALT NEWREMARKS:NO PORK".
    return QStringLiteral("OLDDIET:") + txtOldDiet->text() + QStringLiteral(" OLDREMARKS:")
        + m_oldRemarks + QStringLiteral(" NEWDIET:") + txtNewDiet->text()
        + QStringLiteral(" NEWREMARKS:") + txtRemarks->toPlainText();
}

} // namespace nursing
