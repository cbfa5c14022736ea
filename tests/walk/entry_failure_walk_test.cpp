// Enter under a failing database, in every window built on the grid-entry engine: the error box
// and its log line, the window still open, and nothing reaching the application's backstop.
#include "core/app_state.h"
#include "core/guarded_application.h"
#include "orders/grid_entry_window.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "returns/frmReturn.h"
#include "support/qt_printers.h"
#include "window_catalogue.h"

#include <QTest>

namespace {

const QString injected = QStringLiteral("Injected failure for testing.");

// Enter along row 1 until one asks the database, which fails: a text a column refuses is
// followed by the next one, an accepted one by the next column (column 1 takes a department
// code in most windows, each from a list of its own). True when the failure was met, shown in
// one box, and the window stayed open; nothing may reach the backstop meanwhile.
bool enterUntilTheDatabaseFails(orders::GridEntryWindow &window, data::Connection &connection,
                                const QStringList &departments)
{
    for (int col = 1; col < window.mshflexEntry->cols(); ++col) {
        for (const QString &text : col == 1 ? departments : QStringList {"1"}) {
            window.mshflexEntry->setRow(1);
            window.mshflexEntry->setCol(col);
            if (!window.txtEntry->isVisible()) // Enter in the grid opens the box again
                QTest::keyClick(window.mshflexEntry, Qt::Key_Return);
            if (!window.txtEntry->isVisible())
                break;
            window.txtEntry->setText(text);
            widgets::MsgBoxScript shown;
            for (int i = 0; i < 5; ++i)
                shown.answer(widgets::vbOK);
            const int escapesBefore = core::GuardedApplication::backstopCount();
            connection.failStatement(1);
            QTest::keyClick(window.txtEntry, Qt::Key_Return);
            connection.failStatement(0);
            EXPECT_EQ(core::GuardedApplication::backstopCount(), escapesBefore) << "column " << col;
            if (shown.texts().join(QLatin1Char('\n')).contains(injected)) {
                // The common error box, or the words of the window or its pick list for it.
                EXPECT_EQ(shown.shown().size(), 1);
                const widgets::ShownBox &box = shown.shown().constFirst();
                if (box.text.startsWith(injected) && box.text != injected) {
                    EXPECT_EQ(box.text, injected + "\r\n\r\nPlease notify your IT department.");
                    EXPECT_EQ(box.title, QStringLiteral("Notification"));
                }
                return window.isVisible();
            }
            if (shown.shown().isEmpty())
                break;
        }
    }
    return false;
}

TEST_F(WalkTest, EnterUnderAFailingDatabaseShowsTheErrorBoxInEveryEntryWindow)
{
    // The return window opens for the patient its opener names.
    widgets::instance<returns::frmReturn>().PatientID = core::app().CurrentPatient.IDNum;
    QStringList departments;
    for (data::Recordset rs = connection->open(QStringLiteral(
             "SELECT RevenueID FROM BUILD_FILE..tbCoRevenueCode ORDER BY RevenueID"));
         !rs.eof(); rs.moveNext())
        departments << rs.text(QStringLiteral("RevenueID"));
    QStringList engines;
    QStringList failedSafely;
    forEachWindow([&](widgets::Window &w, const QString &name) {
        auto *window = qobject_cast<orders::GridEntryWindow *>(&w);
        if (!window)
            return;
        engines << name;
        walk::openForEntry(*window, *connection, [&] {
            if (enterUntilTheDatabaseFails(*window, *connection, departments))
                failedSafely << name;
        });
    });
    EXPECT_EQ(failedSafely, engines);
    EXPECT_GE(engines.size(), 13);
    // One log line for each box, as for every failure a box shows.
    EXPECT_EQ(errorLog().count(injected), engines.size());
}

} // namespace
