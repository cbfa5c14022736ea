// Post Charges while another workstation keeps a read lock on the bill: the save waits, the
// station says it is waiting, and either the lock goes and the charge is posted, or the wait
// reaches its bound and ends in a clear message with nothing posted.
#include "database/embedded_backend.h"
#include "database/embedded_database.h"
#include "platform/data/lock_wait.h"
#include "post_fixture.h"
#include "support/qt_printers.h"

#include <future>
#include <thread>

namespace {

using widgets::vbOK;
using widgets::vbYes;

// Reads the bill in a transaction it keeps open: its read lock stops every commit that writes
// the bill until it ends.
void holdReadLock(data::Connection &other)
{
    database::embeddedBackend(other)->executeScript(
        QStringLiteral("BEGIN; SELECT COUNT(*) FROM BILLING.tbBillDailyBill;"));
}

class LockWaitPost : public PostTest
{
protected:
    void SetUp() override
    {
        PostTest::SetUp();
        openWindow();
        data::setLockWaitNoticeDelay(std::chrono::milliseconds(50));
        stockRow(1, "MS", "10001", "GAUZE", "2", "45", "90", "CSR");
    }

    void save()
    {
        validateAs(QStringLiteral("N101"));
        w->Command1[0]->click();
    }

    int billRows() { return fixture.count(QStringLiteral("BILLING..tbBillDailyBill")); }

    int shows = 0;
    int hides = 0;
};

TEST_F(LockWaitPost, AWaitPastTheBoundEndsWithAMessageAndNothingPosted)
{
    data::setLockWaitNotice({[this] { ++shows; },
                             [this] {
                                 ++hides;
                             }});
    fixture.connection().setCommandTimeout(1);
    std::unique_ptr<data::Connection> other = database::openEmbedded(fixture.folder());
    holdReadLock(*other);
    boxes.answer(vbYes).answer(vbOK);
    save();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[1].text,
              QStringLiteral("Another workstation kept the database busy for 1 second, so the "
                             "station stopped waiting. Nothing of this step was saved; please "
                             "try again.\r\n\r\nPlease notify your IT department."));
    EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("Notification"));
    EXPECT_EQ(std::make_pair(shows, hides), std::make_pair(1, 1));
    other.reset(); // its read ends
    EXPECT_EQ(billRows(), 0);
    EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard")), 0);
    EXPECT_EQ(counter(), 1234);
    EXPECT_TRUE(w->Command1[0]->isEnabled());
    EXPECT_TRUE(errorLog().contains(QStringLiteral("kept the database busy")));
}

// The other workstation lets go once the notice shows: the same save goes through.
TEST_F(LockWaitPost, ALockLetGoWithinTheBoundLetsTheSaveThroughAfterTheNotice)
{
    std::promise<void> locked;
    std::promise<void> letGo;
    const QString folder = fixture.folder();
    std::thread workstation([&] {
        std::unique_ptr<data::Connection> other = database::openEmbedded(folder);
        holdReadLock(*other);
        locked.set_value();
        letGo.get_future().wait();
    });
    locked.get_future().wait();
    data::setLockWaitNotice({[&] {
                                 if (shows++ == 0)
                                     letGo.set_value();
                             },
                             [this] {
                                 ++hides;
                             }});
    boxes.answer(vbYes);
    save();
    if (shows == 0)
        letGo.set_value(); // never waited: the check below fails, the workstation still ends
    workstation.join();
    EXPECT_EQ(std::make_pair(shows, hides), std::make_pair(1, 1));
    EXPECT_EQ(boxes.shown().size(), 1) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(billRows(), 1);
    EXPECT_EQ(counter(), 1235);
}

} // namespace
