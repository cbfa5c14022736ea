// A box that is saved takes no more than the column it is saved into holds: a real server
// refuses a longer text and the save fails. Every box a person can type into names its column
// (components::limitToColumn, the size read from the schema), or is listed here as one whose text
// is never saved as typed.
#include "components/column_limits.h"
#include "orders/grid_entry_window.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/length_limit.h"
#include "window_catalogue.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

namespace {

// "window.box": why its text is not saved as typed.
const QHash<QString, QString> notSaved {
    // Searches, filters and look-up keys.
    {QStringLiteral("frmSearch.txtSearch0"), QStringLiteral("a patient search")},
    {QStringLiteral("frmSearch.txtSearch1"), QStringLiteral("a patient search")},
    {QStringLiteral("frmSearch.txtSearch2"), QStringLiteral("a patient search")},
    {QStringLiteral("frmSearchRecievable.txtSearch0"), QStringLiteral("a patient search")},
    {QStringLiteral("frmSearchRecievable.txtSearch1"), QStringLiteral("a patient search")},
    {QStringLiteral("frmSearchRecievable.txtSearch2"), QStringLiteral("a patient search")},
    {QStringLiteral("frmPatientIndex.txtHospNum"), QStringLiteral("a patient search")},
    {QStringLiteral("frmStaff.Text1"), QStringLiteral("a staff search")},
    {QStringLiteral("frmPHICRVS.txtKey"), QStringLiteral("a relative-value-scale search")},
    {QStringLiteral("frmPostDiet.txtNewDiet"),
     QStringLiteral("a diet search; the picked diet's code is saved")},
    {QStringLiteral("frmMarkupSettings.txtSearch"), QStringLiteral("a mark-up search")},
    {QStringLiteral("frmUser.txtEmployeeID"), QStringLiteral("the user looked up")},
    {QStringLiteral("frmUserRights.txtEmployeeID"), QStringLiteral("the user looked up")},
    {QStringLiteral("frmUserLogs.txtCode"), QStringLiteral("a filter of the log")},
    {QStringLiteral("frmReportMonth.txtCaseNo"), QStringLiteral("a value of the report")},
    {QStringLiteral("frmSpecimenEntry.txtSpecimen"),
     QStringLiteral("narrows the list; the picked specimen's id is the answer")},
    {QStringLiteral("frmChargeSlipVerification.txtChargeSlip"),
     QStringLiteral("a slip number looked up")},
    {QStringLiteral("frmDischargeMenu.txtNewRoom"),
     QStringLiteral("a room, accepted only when it names one")},
    {QStringLiteral("frmRequestingDoctor.txtRequestingDoctorCode"),
     QStringLiteral("a code, accepted only when it names a doctor")},
    {QStringLiteral("frmDischargeComm.cboDisposition"),
     QStringLiteral("looked up by its name; its id is saved")},
    {QStringLiteral("frmDischargeComm.cboResult"),
     QStringLiteral("looked up by its name; its id is saved")},
    {QStringLiteral("frmChart.cboCategory"),
     QStringLiteral("a category of its list, saved as its code")},
    {QStringLiteral("frmChart_QZ.cboCategory"),
     QStringLiteral("a category of its list, saved as its code")},
    {QStringLiteral("frmSurgicalMemo.cboCategory"),
     QStringLiteral("a category of its list, saved as its code")},
    {QStringLiteral("frmFinal.cboStartTime"),
     QStringLiteral("read as a time of day; refused unless it is one")},
    {QStringLiteral("frmFinal.txtSurgeon1"),
     QStringLiteral("a doctor found by its button; the request keeps the code")},
    {QStringLiteral("frmFinal.txtAnesthesiologist1"),
     QStringLiteral("a doctor found by its button; the request keeps the code")},
    // Sign-ins: checked, never stored.
    {QStringLiteral("frmTransaction_UserValidation.txtUserID"),
     QStringLiteral("a sign-in, checked")},
    {QStringLiteral("frmTransaction_UserValidation.txtAccessCode"),
     QStringLiteral("a sign-in, checked")},
    {QStringLiteral("frmSupervisorAccessCode.txtUserID"), QStringLiteral("a sign-in, checked")},
    {QStringLiteral("frmSupervisorAccessCode.txtAccessCode"), QStringLiteral("a sign-in, checked")},
    // Holders the window fills or reads for itself.
    {QStringLiteral("frmAudio.txtAUDept"), QStringLiteral("a hidden holder of the department")},
    {QStringLiteral("frmCTfile.txtCtdept"), QStringLiteral("a hidden holder of the department")},
    {QStringLiteral("frmHeart.txtHSDept"), QStringLiteral("a hidden holder of the department")},
    {QStringLiteral("frmNuclear.txtNUDept"), QStringLiteral("a hidden holder of the department")},
    {QStringLiteral("frmPTFile.txtPtDept"), QStringLiteral("a hidden holder of the department")},
    {QStringLiteral("frmRTfile.txtRTdept"), QStringLiteral("a hidden holder of the department")},
    {QStringLiteral("frmSurgicalMemo.txtRefnum"),
     QStringLiteral("the opener's reference, read at the load")},
    {QStringLiteral("frmSurgicalMemo.txtProcID"),
     QStringLiteral("the opener's procedure, read at the load")},
    {QStringLiteral("frmSurgicalMemo.txtProcName"),
     QStringLiteral("the opener's procedure, read at the load")},
    {QStringLiteral("frmClearPatient.txtSname"), QStringLiteral("takes typing; nothing reads it")},
    {QStringLiteral("frmTranscription.txtStatus"),
     QStringLiteral("takes typing; nothing reads it")},
    // Editors moving from cell to cell take each cell's column there.
    {QStringLiteral("frmDelivery.txtEntryBaby"), QStringLiteral("the newborn grid's editor")},
    {QStringLiteral("frmSurgicalMemo.txtEntrySponge"), QStringLiteral("the sponge grid's editor")},
    // Grid cells of numbers, and cells never saved as typed.
    {QStringLiteral("frmAssessmentEntry.mshflexEntry(5)"),
     QStringLiteral("a unit price, saved as a number")},
    {QStringLiteral("frmAssessmentEntry.mshflexEntry(6)"),
     QStringLiteral("an amount, saved as a number")},
    {QStringLiteral("frmRecievable.mshflexEntry(5)"),
     QStringLiteral("a unit price, saved as a number")},
    {QStringLiteral("frmMeals.txtAmount"), QStringLiteral("an amount, saved as a number")},
    {QStringLiteral("frmBuildPackage.mshflexEntry(1)"),
     QStringLiteral("no entry until a package opens (then a code of 3)")},
    {QStringLiteral("frmReturn.mshflexEntry(1)"),
     QStringLiteral("an item picked from the posted list")},
    {QStringLiteral("frmReturn.mshflexEntry(2)"),
     QStringLiteral("the item's description, shown only")},
    {QStringLiteral("frmReturn.mshflexEntry(5)"), QStringLiteral("the stock, shown only")},
    {QStringLiteral("frmReturn.mshflexEntry(6)"), QStringLiteral("an amount, saved as a number")},
    {QStringLiteral("frmReturn.mshflexEntry(7)"),
     QStringLiteral("a remark the return keeps nowhere")},
};

// A box a person can type into as the window opens.
bool typedInto(const QWidget *box)
{
    // Judged at the moment of the walk: a box the window enables only later is passed over here.
    // Qt also reports a box as disabled when the frame around it is, so a whole disabled frame
    // drops out.
    if (!box->isEnabled())
        return false;
    // The three editor classes share no base with a read-only flag, so each is cast for and asked
    // in turn. A line edit is decided here and never reaches the later casts.
    if (const auto *le = qobject_cast<const QLineEdit *>(box))
        return !le->isReadOnly();
    if (const auto *pe = qobject_cast<const QPlainTextEdit *>(box))
        return !pe->isReadOnly();
    const auto *te = qobject_cast<const QTextEdit *>(box);
    // The null test matters: labels, buttons and plain frames fail all three casts and end here as
    // not typed into. A combo box ends here too; when it is editable, its inner line edit is what
    // gets through.
    return te && !te->isReadOnly();
}

// A combo box's own line is named by the combo; a picker's is no box of its own.
QString boxName(const QWidget *box)
{
    // An empty name is the signal to the walk to skip the box. Spin boxes and date pickers hold
    // their text in a line edit of their own, which would otherwise be asked for a column.
    if (qobject_cast<const QAbstractSpinBox *>(box->parentWidget()))
        return {};
    // The line edit inside a combo is a child of it, so the parent's name gives keys such as
    // "frmFinal.cboStartTime", the form the list above uses.
    if (qobject_cast<const QComboBox *>(box->parentWidget()))
        return box->parentWidget()->objectName();
    // A box without a name must not return an empty text, or it would be skipped like a picker's
    // line. The made-up name keeps it in the check and tells the reader of a failure its class and
    // its parent.
    return box->objectName().isEmpty()
        ? QStringLiteral("<unnamed %1 in %2>")
              .arg(QString::fromLatin1(box->metaObject()->className()),
                   box->parentWidget()->objectName())
        : box->objectName();
}

// The grid-entry windows' cells: one a person types into without any limit names its column.
void checkEntryCells(widgets::Window &w, const QString &window)
{
    auto *grid = qobject_cast<orders::GridEntryWindow *>(&w);
    // A window not built on the entry engine gives a null cast and has no cells to check; one
    // without its entry grid is left as well.
    if (!grid || !grid->mshflexEntry)
        return;
    const orders::GridEntryTables &t = grid->tables();
    // The smallest of three bounds: the last column open to entry, the last one the grid has, and
    // the last index below GridEntryColumns. With lastEditable at 7 and a grid of 7 columns, the
    // last is 6, provided GridEntryColumns is at least 7.
    const int last
        = std::min({t.lastEditable, grid->mshflexEntry->cols() - 1, orders::GridEntryColumns - 1});
    // Starts at 1, so column 0 is never checked, and a last below 1 checks nothing.
    for (int c = 1; c <= last; ++c) {
        // Only the table's own numeric flag exempts a number. A price column without that flag is
        // judged as text and then needs a column, a limit or an entry in the list above.
        if (std::find(t.readOnly.begin(), t.readOnly.end(), c) != t.readOnly.end() || t.numeric[c])
            continue;
        // Must match the list's spelling exactly: window "frmReturn" and column 5 give
        // "frmReturn.mshflexEntry(5)".
        const QString key = window + QStringLiteral(".mshflexEntry(%1)").arg(c);
        if (!t.columns[c].isEmpty()) {
            const int size = components::columnSize(t.columns[c]);
            // A size of zero or less offers no length to compare with, so such a column sets no
            // bound on the cell.
            if (size > 0) {
                // Both halves are needed, since a maximum of 0 stands for no limit and would pass
                // the upper bound alone. For a column of 50, a maximum of 50 passes, while 51 and
                // 0 fail.
                EXPECT_TRUE(t.maxLength[c] > 0 && t.maxLength[c] <= size)
                    << key.toStdString() << " takes " << t.maxLength[c] << " characters into "
                    << t.columns[c].toStdString() << " of " << size;
            }
        } else if (t.maxLength[c] <= 0) {
            // Reached only by a cell with neither column nor limit. A cell that has a limit but
            // names no column passes without an entry, unlike a box in the walk below, which needs
            // one even then.
            EXPECT_TRUE(notSaved.contains(key))
                << key.toStdString() << " takes any length but names no column it is saved into";
        }
    }
}

// Failures are expectations, not assertions, so one run goes on to report every offending box it
// meets instead of stopping at the first.
TEST_F(WalkTest, SavedBoxesTakeNoMoreThanTheirColumnsHold)
{
    forEachWindow([](widgets::Window &w, const QString &window) {
        // Cells are judged from the window's tables, column by column, because one editor serves
        // many cells and has no single column of its own.
        checkEntryCells(w, window);
        for (QWidget *box : w.findChildren<QWidget *>()) {
            // The grid editor is left out for that reason. The class is matched by its name as
            // text, so renaming it would still compile but stop this exclusion from working.
            if (!typedInto(box) || box->inherits("widgets::GridEditBox"))
                continue;
            const QString name = boxName(box);
            if (name.isEmpty())
                continue;
            const QString key = window + QLatin1Char('.') + name;
            const QStringList columns = components::limitedColumns(box);
            // The list is consulted only for a box that names no column. Once a box names one, its
            // length is checked even if an old entry for it remains.
            if (columns.isEmpty()) {
                EXPECT_TRUE(notSaved.contains(key))
                    << key.toStdString() << " takes typing but names no column it is saved into";
                continue;
            }
            const int limit = widgets::lengthLimit(box);
            // One text may be saved into several columns and has to fit each, so the shortest
            // decides: with columns of 50 and 30, a limit of 50 fails on the second and 30 passes
            // both.
            for (const QString &column : columns) {
                const int size = components::columnSize(column);
                if (size > 0) {
                    // As for the cells, a limit of zero or less fails although it is below the
                    // size.
                    EXPECT_TRUE(limit > 0 && limit <= size)
                        << key.toStdString() << " takes " << limit << " characters into "
                        << column.toStdString() << " of " << size;
                }
            }
        }
    });
}

} // namespace
