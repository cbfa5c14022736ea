/*
 * Drives the modal pick list directly and through the look-ups that open it: doctor codes, RVS
 * procedures and ICD codes. The fixture seeds four doctors, three of them active, and hands the
 * test connection to the code search. Because a modal dialog holds up its caller, a test queues a
 * handler with ModalScript before the look-up; the handler plays the user while the list is open,
 * and the test then checks the return value and the fields the look-up filled in.
 */
#include "components/code_search.h"
#include "components/icd_code_search.h"
#include "components/pick_list_dialog.h"
#include "components/rvs.h"
#include "platform/widgets/msgbox.h"
#include "test_database.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace components;
using widgets::ModalScript;

namespace {

class PickListTest : public ComponentsTest
{
protected:
    void SetUp() override
    {
        ComponentsTest::SetUp();
        // Code, last name, first name, status. Three last names start with MEN but D009 is
        // inactive, so a search for MEN must give two rows, D003 and D002.
        const char *doctors[][4] = {{"D001", "VILLANUEVA", "CARLOS", "A"},
                                    {"D002", "MENDOZA", "LUCIA", "A"},
                                    {"D003", "MENDEZ", "PAOLO", "A"},
                                    {"D009", "MENDOZA", "OLD", "I"}};
        for (const auto &d : doctors)
            db.ward.doctor(d[0], d[1], d[2], {{"Status", d[3]}});
        codes.Connection(*db.connection);
    }

    // Declared before the code search, so it is destroyed after it: the connection outlives the
    // object that was given it.
    TestDatabase db;
    CodeFinderLib::clsCodeSearch codes;
};

// EXPECT rather than ASSERT, because a fatal gtest assertion needs a function that returns void.
frmPickList *pickList(QDialog *dialog)
{
    auto *list = qobject_cast<frmPickList *>(dialog);
    EXPECT_TRUE(list);
    return list;
}

// Reads column 0 from top to bottom, so comparing the result with a list checks the order of the
// rows as well as which ones are shown. Each row needs an item in that column.
QStringList firstColumn(QTableWidget *grid)
{
    QStringList values;
    for (int r = 0; r < grid->rowCount(); ++r)
        values << grid->item(r, 0)->text();
    return values;
}

TEST_F(PickListTest, TypedCodeIsFoundWithoutAList)
{
    ModalScript dialogs;
    // Lower case and the blanks around the code do not matter: it still matches D002 exactly, so
    // no list is needed.
    EXPECT_TRUE(codes.SearchListing(" d002 ", 1));
    EXPECT_EQ(codes.DoctorRecord.ResultCode, "D002");
    EXPECT_EQ(codes.DoctorRecord.Lastname, "MENDOZA");
    EXPECT_EQ(codes.DoctorRecord.FirstName, "LUCIA");
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
    // A save check (SearchMode off) never opens the list.
    codes.SearchMode = false;
    // MEN is no complete code. With SearchMode on, the same call opens the list, as
    // ListFiltersAsTypedAndEnterPicks shows.
    EXPECT_FALSE(codes.SearchListing("MEN", 1));
    EXPECT_FALSE(codes.SearchListing("D009", 1)) << "inactive doctor";
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
    EXPECT_FALSE(codes.SearchListing("D001", 99)) << "a kind not built yet";
}

// The list's own box names the failure, and the error log keeps it as the common box would: the
// description and the statement, never the text searched for.
TEST_F(PickListTest, AListThatCannotBeReadSaysSoAndLogsItWithoutTheSearch)
{
    widgets::MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    const QString sql = QStringLiteral("SELECT DoctorID FROM BUILD_FILE..tbCoDoctor "
                                       "WHERE LastName LIKE ?");
    // Has to come before the list is built: the constructor already runs the query for its
    // starting text, so the box is shown before offer() is called.
    db.connection->failStatement(1);
    frmPickList list(
        QStringLiteral("Doctors"), {{QStringLiteral("DoctorID"), QStringLiteral("Code")}},
        [this, &sql](const QString &text) {
            // The text travels as a bound value with % added, and the statement itself holds only
            // a question mark. That is why the log can quote the statement without MENDOZA in it.
            return db.connection->open(sql, {text + QLatin1Char('%')});
        },
        QStringLiteral("MENDOZA"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Injected failure for testing."));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Warning"));
    EXPECT_FALSE(list.offer()) << "nothing to pick";
    const QString log = errorLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Injected failure for testing.\tSQL: ") + sql))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("MENDOZA")));
}

TEST_F(PickListTest, ListFiltersAsTypedAndEnterPicks)
{
    ModalScript dialogs;
    dialogs.then([](QDialog *dialog) {
        frmPickList *list = pickList(dialog);
        // The text handed to SearchListing becomes the list's first filter.
        EXPECT_EQ(list->txtSearch->text(), "MEN");
        // Of fixed size: no window manager's resize strip along its bottom.
        EXPECT_EQ(list->minimumSize(), list->maximumSize());
        EXPECT_EQ(firstColumn(list->grdList), QStringList({"D003", "D002"}));
        list->txtSearch->clear();
        QTest::keyClicks(list->txtSearch, "MENDO");
        EXPECT_EQ(firstColumn(list->grdList), QStringList({"D002"}));
        // Nothing matches: Up and Down have no row to move to, Enter none to pick.
        QTest::keyClicks(list->txtSearch, "ZZ");
        ASSERT_EQ(list->grdList->rowCount(), 0);
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return})
            QTest::keyClick(list->txtSearch, key);
        // Rejected is also the value before any choice, so this shows that Enter on an empty list
        // did not accept it.
        EXPECT_EQ(list->result(), QDialog::Rejected);
        list->txtSearch->clear();
        EXPECT_EQ(list->grdList->rowCount(), 3) << "empty text lists every active doctor";
        QTest::keyClick(list->txtSearch, Qt::Key_Down);
        QTest::keyClick(list->txtSearch, Qt::Key_Return);
    });
    EXPECT_TRUE(codes.SearchListing("MEN", 1));
    EXPECT_EQ(dialogs.shownDialogs(), QStringList {"frmPickList"});
    // Ordered by last name: MENDEZ, MENDOZA, VILLANUEVA; Down moved to the second.
    EXPECT_EQ(codes.DoctorRecord.ResultCode, "D002");
    EXPECT_EQ(codes.DoctorRecord.FirstName, "LUCIA");
}

TEST_F(PickListTest, DoubleClickPicksAndEscapeCancels)
{
    ModalScript dialogs;
    dialogs.then([](QDialog *dialog) {
        frmPickList *list = pickList(dialog);
        // Row 2 of the unfiltered list is the third last name, VILLANUEVA, hence D001 below. The
        // rectangle is in viewport coordinates, so the clicks go to the viewport and not to the
        // table.
        const QRect cell = list->grdList->visualItemRect(list->grdList->item(2, 1));
        QTest::mouseClick(list->grdList->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->grdList->viewport(), Qt::LeftButton, {}, cell.center());
    });
    EXPECT_TRUE(codes.SearchListing("", 1));
    EXPECT_EQ(codes.DoctorRecord.ResultCode, "D001");

    dialogs.then([](QDialog *dialog) {
        frmPickList *list = pickList(dialog);
        QTest::keyClick(list->grdList, Qt::Key_Escape);
    });
    // Emptied so that the D001 of the first pick cannot be mistaken for something the cancelled
    // search wrote.
    codes.DoctorRecord = {};
    EXPECT_FALSE(codes.SearchListing("MEN", 1));
    EXPECT_EQ(codes.DoctorRecord.ResultCode, QString());
}

// An empty list is no answer: where nothing matches the search, no list opens and the search
// answers no pick, so the caller says what it says when nothing is picked.
TEST_F(PickListTest, NothingMatchedOpensNoList)
{
    ModalScript dialogs;
    EXPECT_FALSE(codes.SearchListing("ZZ", 1));
    EXPECT_FALSE(codes.SearchListing("Q7", 16)) << "no dosage at all";
    codes.OtherSectionID = QStringLiteral("LB");
    EXPECT_FALSE(codes.SearchListing("CBC", 21)) << "a section without services";
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
}

TEST_F(PickListTest, RvsAndIcdLookUps)
{
    db.insert("MEDICARE..tbMedRVS",
              {{"node_key", "59400"}, {"Description", "VAGINAL DELIVERY"}, {"Unit", 40}})
        .insert("MEDICARE..tbMedRVS",
                {{"node_key", "59514"}, {"Description", "CESAREAN DELIVERY"}, {"Unit", 62.5}});
    setSharedConnection(db.connection.get());
    RVSOrvanta::RVS rvs;
    ASSERT_TRUE(rvs.InitConnection(db.connection->connectionString()));
    ModalScript dialogs;
    dialogs.then([](QDialog *dialog) {
        frmPickList *list = pickList(dialog);
        // Typed wildcards match themselves only.
        QTest::keyClicks(list->txtSearch, "5_");
        // As an SQL pattern 5_ would match the start of both 59400 and 59514; the empty list shows
        // the underscore is taken literally.
        EXPECT_EQ(firstColumn(list->grdList), QStringList {});
        list->txtSearch->clear();
        QTest::keyClicks(list->txtSearch, "CES");
        // CES occurs only in the description, so the filter looks beyond the code column.
        EXPECT_EQ(firstColumn(list->grdList), QStringList {"59514"});
        QTest::keyClick(list->grdList, Qt::Key_Return);
    });
    EXPECT_TRUE(rvs.List());
    EXPECT_EQ(rvs.RVSCode, "59514");
    EXPECT_EQ(rvs.RVSDescription, "CESAREAN DELIVERY");
    EXPECT_EQ(rvs.RVSPoints, "62.5");
    dialogs.then([](QDialog *dialog) { dialog->reject(); });
    EXPECT_FALSE(rvs.List());
    // Cancelling also clears the 59514 left by the pick before it.
    EXPECT_EQ(rvs.RVSCode, QString());

    db.insert("MEDICARE..tbICD10",
              {{"ICDCode", "O80"}, {"Description", "Single spontaneous delivery"}});
    DiagCodeLib::ICDCodeSearch icd;
    icd.ActiveConnection(*db.connection);
    dialogs.then(
        [](QDialog *dialog) { QTest::keyClick(pickList(dialog)->txtSearch, Qt::Key_Return); });
    // No code was set, so validating opens the list. Enter without Down picks O80: the first row
    // is current from the start.
    EXPECT_TRUE(icd.ValidateICDCode());
    EXPECT_EQ(icd.ICDCode, "O80");
    EXPECT_EQ(icd.ICDDescription, "Single spontaneous delivery");
}

} // namespace
