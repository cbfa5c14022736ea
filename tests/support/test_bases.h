#pragma once

// The bases of the tests of the program. The process guard (process_guard.h) has already put
// every process-wide value back before a test starts, whichever base it uses.
//
//   testsupport::Test          reading the error log; windows go before the test's members
//   testsupport::DatabaseTest  + a fresh, empty embedded database as the program's connection,
//                              with the ward-row builders and a second workstation on it
//   testsupport::WindowTest    + the message boxes and modal dialogs scripted: queue answers on
//                              `boxes` and handlers on `modal`, read back what was shown

#include "database/fixture.h"
#include "platform/widgets/msgbox.h"
#include "support/ward_rows.h"

#include <QList>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QMdiArea;
namespace core {
class frmReportViewer;
}

namespace testsupport {

class Test : public ::testing::Test
{
protected:
    // Window instances are destroyed while the database and the other members of the test
    // that they may still read are alive.
    void TearDown() override;

    // The error log written during the test ("" when nothing was written).
    static QString errorLog();
};

class DatabaseTest : public Test
{
protected:
    void SetUp() override;

    // Runs `work` as another workstation would: on a connection of its own to the same
    // database, as the program's connection and the drug item component's; both are put back
    // afterwards. What the other workstation writes is committed when `work` returns.
    void onSecondWorkstation(const std::function<void()> &work);

    database::Fixture fixture;
    WardRows ward {fixture};

private:
    std::unique_ptr<data::Connection> m_second;
};

class WindowTest : public DatabaseTest
{
protected:
    // Exactly one box was shown, and it was the common error box, its text starting with
    // `start`.
    static void expectErrorBox(const widgets::MsgBoxScript &shown,
                               const QString &start = QString());

    widgets::MsgBoxScript boxes;
    widgets::ModalScript modal;
};

// The report viewers open as children of `area`, oldest first.
QList<core::frmReportViewer *> reportViewers(const QMdiArea &area);

} // namespace testsupport
