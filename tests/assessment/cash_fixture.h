/*
 * Prepares the database rows and the open window that the cash assessment tests start from. SetUp
 * builds the data and the users, open() shows the window through the workspace and sets w, and
 * validateAs() queues an answer to the user validation that a later click raises. Departments a
 * test adds must be in place before open(), which builds the window's setup from them.
 */
#pragma once

// The cash assessment window's test fixture: the shared assessment bed (one admission in a class
// "B" room, two drugs in stock, the counter at 7, two users, the components) and the window opened
// through the workspace's seam.
#include "assessment/frmCashAssessment.h"
#include "assessment_fixture.h"
#include "core/frmReportViewer.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/report_test_support.h"
#include "database/embedded_backend.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/system/program_files.h"
#include "platform/widgets/list_view.h"
#include "workspace/workspace_hooks.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

namespace assessmenttest {

using namespace charges;

class CashAssessment : public AssessmentTest<assessment::frmCashAssessment>
{
protected:
    void SetUp() override
    {
        AssessmentTest::SetUp();
        admitMother("B");
        revenues({"LB"});
        stockDrugs(2);
        counter(1, 7);
        // Tests switch hospital options by UPDATE on this table, which needs a row to change.
        fixture.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), {{"HospitalID", 1}});
        rightsHolders();
        connectComponents();
    }

    workspace::ChargeWindowSetup setupFor(const QString &idNum) const
    {
        workspace::ChargeWindowSetup setup;
        for (const QString &code : departments)
            setup.departments.append({code, QStringLiteral("DEPT ") + code});
        setup.deptCode = QStringLiteral("DR");
        setup.caption = QStringLiteral("CASH Assessment Entry");
        // The apostrophe travels through the save and the printed slip, so a name pasted into SQL
        // text would show up as a failure.
        setup.header.patientName = QStringLiteral("O'NEIL, ANA");
        setup.header.idNum = idNum;
        setup.header.hospNum = QStringLiteral("H001");
        setup.header.room = QStringLiteral("DR-1");
        return setup;
    }

    assessment::frmCashAssessment &open(const QString &idNum = QStringLiteral("A001"))
    {
        workspace::hooks().showCashAssessment(setupFor(idNum));
        w = &widgets::instance<assessment::frmCashAssessment>();
        return *w;
    }

    // `meanwhile`: what another workstation does while the dialog is open.
    void validateAs(const QString &user, const std::function<void()> &meanwhile = {})
    {
        // Captured by value because the dialog opens later, after this call has returned.
        modal.then([user, meanwhile](QDialog *dialog) {
            auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
            ASSERT_NE(validation, nullptr) << "expected the user validation";
            // Runs before the user is accepted: the window's first checks are done, its write is
            // still to come.
            if (meanwhile)
                meanwhile();
            core::app().ValidatedUserID = user;
            core::app().ValidatedUserName = user.isEmpty() ? QString() : QStringLiteral("NURSE");
            validation->unload();
        });
    }

    QStringList departments {QStringLiteral("PH"), QStringLiteral("LB")};
};

} // namespace assessmenttest
