/*
 * Ties windows, database and connection to the life of one test: set-up points the program at the
 * fixture's connection, and tear-down removes the windows while the members they may read still
 * exist. The remaining helpers switch connections for a while or read back what the program
 * showed.
 */
#include "support/test_bases.h"

#include "components/connection_profile.h"
#include "components/drug_item.h"
#include "core/app_state.h"
#include "core/error_log.h"
#include "core/frmReportViewer.h"
#include "platform/widgets/window_model.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>

namespace testsupport {

void Test::TearDown()
{
    widgets::windows::destroyAll();
    // Windows closed through deleteLater() go here too, before the members do.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString Test::errorLog()
{
    QFile file(core::errorLogPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void DatabaseTest::SetUp()
{
    Test::SetUp();
    core::app().SqlConnection = &fixture.connection();
}

void DatabaseTest::onSecondWorkstation(const std::function<void()> &work)
{
    // Opened on the first call and reused by later ones in the same test.
    if (!m_second)
        m_second = components::openEmptyEmbeddedDatabase(fixture.folder());
    core::AppState &state = core::app();
    auto *drug = state.DrugItem.get<components::DrugItemLib::clsDrug>();
    data::Connection *const own = state.SqlConnection;
    data::Connection *const drugOwn = drug ? drug->connection() : nullptr;
    // Puts both connections back even if work() throws.
    const auto restore = qScopeGuard([&] {
        state.SqlConnection = own;
        if (drug)
            drug->setConnection(drugOwn);
    });
    state.SqlConnection = m_second.get();
    if (drug)
        drug->setConnection(m_second.get());
    work();
}

void WindowTest::expectErrorBox(const widgets::MsgBoxScript &shown, const QString &start)
{
    // Guards the at(0) calls below; a failure leaves only this function, and the calling test goes
    // on.
    ASSERT_EQ(shown.shown().size(), 1);
    EXPECT_EQ(shown.shown().at(0).title, QStringLiteral("Notification"));
    EXPECT_TRUE(shown.shown().at(0).text.startsWith(start))
        << shown.shown().at(0).text.toStdString();
    EXPECT_TRUE(shown.shown().at(0).text.endsWith(
        QStringLiteral("\r\n\r\nPlease notify your IT department.")));
}

QList<core::frmReportViewer *> reportViewers(const QMdiArea &area)
{
    QList<core::frmReportViewer *> list;
    // The default order of subWindowList() is creation order, hence oldest first.
    for (QMdiSubWindow *sub : area.subWindowList())
        if (auto *viewer = qobject_cast<core::frmReportViewer *>(sub->widget()))
            list << viewer;
    return list;
}

} // namespace testsupport
