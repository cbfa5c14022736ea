#pragma once

// The nursing-record tabs in the real workspace: the workspace's fixture (one admission, one
// outpatient visit) with the nursing tabs installed, a fixed server clock, the user-validation
// stand-in and a failure injected at a table's inserts.

#include "core/frmTransaction_UserValidation.h"
#include "database/embedded_backend.h"
#include "nursing/nurses_notes_tab.h"
#include "nursing/nursing_hooks.h"
#include "nursing/patient_profile_tab.h"
#include "nursing/vital_signs_tab.h"
#include "workspace/workspace_fixture.h"

#include <QTest>
#include <functional>

class NursingTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        nursing::installNursingTabs();
        setServerTime(QDateTime(QDate(2024, 3, 9), QTime(10, 0)));
        for (const auto &[id, last, first] :
             {std::tuple {"N001", "SANTOS", "MARIA"}, std::tuple {"N002", "GARCIA", "ROSA"}})
            fixture.insert(QStringLiteral("PASSWORD..tbPasswordMain"),
                           {{"EmployeeID", id}, {"LastName", last}, {"FirstName", first}});
    }

    void setServerTime(const QDateTime &at)
    {
        database::EmbeddedBackend::setClock([at] { return at; });
    }

    // The workspace on `idNum` with its header loaded, on `tab` (its loader runs).
    workspace::frmFinal &openOn(int tab, const QString &idNum = QStringLiteral("A001"))
    {
        const QString hospNum
            = idNum == QLatin1String("A001") ? QStringLiteral("H001") : QStringLiteral("H007");
        workspace::frmFinal &w = openPatient(hospNum, idNum);
        w.tabSSTab1->setTab(tab);
        return w;
    }

    static workspace::frmFinal &w() { return widgets::instance<workspace::frmFinal>(); }

    template<class Tab> Tab &tab(workspace::frmFinal &w)
    {
        Tab *found = w.findChild<Tab *>();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    // Stands in for the user-validation dialog: `user` validated ("" refused); `meanwhile` is
    // what another workstation does while it is open.
    void validateAs(const QString &user, const std::function<void()> &meanwhile = {})
    {
        modal.then([user, meanwhile](QDialog *dialog) {
            auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
            ASSERT_NE(validation, nullptr) << "expected the user validation";
            if (meanwhile)
                meanwhile();
            core::app().ValidatedUserID = user;
            validation->unload();
        });
    }

    QVariant value(const QString &sql, const data::Params &params = {})
    {
        data::Recordset rs = fixture.connection().open(sql, params);
        return rs.eof() ? QVariant(QStringLiteral("<no row>")) : rs.field(0);
    }

    // Every insert into `table` of `database` fails from now on, until healInserts().
    void failInserts(const QString &database, const QString &table)
    {
        backend().executeScript(
            QStringLiteral("CREATE TRIGGER %1.injectedFailure BEFORE INSERT ON %2 BEGIN "
                           "SELECT RAISE(ABORT, 'Injected failure for testing.'); END;")
                .arg(database, table));
    }
    void healInserts(const QString &database)
    {
        backend().executeScript(QStringLiteral("DROP TRIGGER %1.injectedFailure").arg(database));
    }

    // A second workstation's connection to the same data folder.
    std::unique_ptr<data::Connection> secondConnection()
    {
        return std::make_unique<data::Connection>(
            std::make_unique<database::EmbeddedBackend>(fixture.folder()));
    }

    database::EmbeddedBackend &backend()
    {
        return dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend());
    }

    static void type(QWidget *box, const QString &text) { QTest::keyClicks(box, text); }
    static void enter(QWidget *box) { QTest::keyClick(box, Qt::Key_Return); }
};
