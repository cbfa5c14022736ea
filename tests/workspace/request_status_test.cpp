// The request status tab: the four lists and their empty states, the cancellation of a pending
// request on every path, and the pending-request report links.
#include "core/frmTransaction_UserValidation.h"
#include "database/embedded_backend.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "workspace_fixture.h"

#include <QLineEdit>

using core::app;
using workspace::frmFinal;

// Runs the request status tab of the main form against the test database. request() seeds rows,
// usually before the admission is opened, because opening fills the lists. cancel() double-clicks
// a pending row; scripted message boxes and validate() answer what that click brings up, so they
// have to be queued before it. The outcome is read from both sides: status() and row counts from
// the database, the grids from the form. Lists 0, 1 and 2 hold the processed, pending and resulted
// requests.
class RequestStatus : public WorkspaceTest
{
protected:
    // Writes the request and its log book row with the same number and status, since a revoke
    // marks both. Status "" is pending, "X" processed and "R" revoked.
    void request(const char *number, const char *revenue, const char *description,
                 const char *status, const QVariantMap &more = {})
    {
        QVariantMap row {
            {"RequestNum", number},  {"IDNum", "A001"},
            {"HospNum", "H001"},     {"RevenueID", revenue},
            {"ItemID", "101"},       {"Description", description},
            {"Quantity", 1},         {"RequestDate", QDateTime(QDate(2024, 3, 8), QTime(9, 0))},
            {"UserID", "N001"},      {"StationID", "DR"},
            {"RecordStatus", status}};
        // Values in `more` replace the defaults with the same key, so {"StationID", "MW"} takes
        // the place of "DR".
        row.insert(more);
        fixture.insert(QStringLiteral("STATION..tbNurseCommunicationFile"), row);
        fixture.insert(QStringLiteral("STATION..tbNurseLogBook"),
                       {{"RequestNum", number}, {"IDNum", "A001"}, {"RecordStatus", status}});
    }

    // The user validation answered with `user` ("" = refused).
    void validate(const QString &user)
    {
        modal.then([user](QDialog *dialog) {
            auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
            ASSERT_NE(validation, nullptr);
            EXPECT_EQ(validation->PostOrCancel, 1);
            // The caller takes the outcome from the application state, so setting these fields and
            // unloading stands for a user filling in the dialog.
            app().ValidatedUserID = user;
            app().ValidationRemarks = QStringLiteral("WRONG PATIENT");
            // Dropping the focus first lets any focus-out handling run before the dialog unloads;
            // there may be no focus widget at all.
            if (QWidget *focus = validation->focusWidget())
                focus->clearFocus();
            validation->unload();
        });
    }

    QString status(const char *number)
    {
        return fixture.connection()
            .open(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseCommunicationFile WHERE "
                                 "RequestNum = ?"),
                  {QString::fromLatin1(number)})
            .field(0)
            .toString();
    }

    // Double-click on the pending row that holds `number`.
    void cancel(frmFinal &w, const char *number)
    {
        widgets::FlexGrid &grid = *w.mshflexProcessed[workspace::PendingList];
        // Row 0 is the heading, and the request number sits in the last column. The number has to
        // be in the list, or the row already current is the one double-clicked.
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.textMatrix(r, grid.cols() - 1) == QLatin1String(number))
                grid.setRow(r);
        w.mshflexProcessed_DblClick(workspace::PendingList);
    }
};

TEST_F(RequestStatus, EmptyAdmissionShowsEmptyDisabledListsAndNoAssessmentMessage)
{
    frmFinal &w = openPatient("H001", "A001");
    widgets::FlexGrid &pending = *w.mshflexProcessed[1];
    EXPECT_EQ(pending.cols(), 13);
    // An empty list is the heading plus one blank row, so code that reads row 1 still finds a
    // cell.
    EXPECT_EQ(pending.rows(), 2);
    EXPECT_FALSE(pending.isEnabled());
    EXPECT_EQ(pending.textMatrix(0, 1), "ITEM DESCRIPTION");
    EXPECT_EQ(pending.colWidth(12), 1000);
    EXPECT_EQ(pending.textMatrix(1, 1), "") << "Send Clearance reads this cell";
    for (int i : {0, 2}) {
        widgets::FlexGrid &g = *w.mshflexProcessed[std::size_t(i)];
        EXPECT_EQ(g.cols(), 6);
        EXPECT_EQ(g.rows(), 2);
        EXPECT_FALSE(g.isEnabled());
        EXPECT_EQ(g.textMatrix(0, 1).trimmed(), "ITEM DESCRIPTION");
        EXPECT_EQ(g.textMatrix(0, 4).trimmed(), "DATE/TIME");
    }
    // isHidden() tells whether the widget itself was hidden; isVisible() would also be false while
    // a parent isn't shown.
    EXPECT_FALSE(w.txtMessage->isHidden());
    EXPECT_EQ(w.txtMessage->text(), "No Assessment Entered");
}

TEST_F(RequestStatus, ListsShowProcessedPendingAndResultedRequests)
{
    // With both a process and a result date, R1 belongs to the processed and the resulted list.
    request("R1", "LB", "CBC", "X",
            {{"ProcessBy", "LAB01"},
             {"ProcessDate", QDateTime(QDate(2024, 3, 8), QTime(10, 0))},
             {"ResultDate", QDateTime(QDate(2024, 3, 8), QTime(12, 0))}});
    request("R2", "XR", "CHEST PA", "");
    request("R3", "US", "PELVIC", "R");
    fixture.insert(
        QStringLiteral("STATION..tbDRAssessment"),
        {{"AssessNum", "AS1"}, {"IDNum", "A001"}, {"Description", "CBC"}, {"Amount", 350}});
    settings({{"IsShowAmount", 1}}, {}, {});
    frmFinal &w = openPatient("H001", "A001");
    widgets::FlexGrid &processed = *w.mshflexProcessed[0];
    ASSERT_EQ(processed.rows(), 2);
    EXPECT_TRUE(processed.isEnabled());
    EXPECT_EQ(processed.textMatrix(1, 1), "CBC");
    EXPECT_EQ(processed.textMatrix(1, 3), "LB");
    EXPECT_EQ(processed.textMatrix(1, 8), "LAB01");
    EXPECT_EQ(processed.colWidth(1), 3001);
    // The department and the status take a share of the list's width, wherever the page lays it.
    const int listWidth = widgets::pixelsToTwips(processed.width());
    // Both widths follow the list: at 13000 twips the department gets 1001 and the status 2601.
    // Two twips either way are tolerated.
    EXPECT_NEAR(processed.colWidth(2), 1 + listWidth / 13, 2);
    EXPECT_NEAR(processed.colWidth(6), 1 + listWidth / 5, 2);
    EXPECT_EQ(w.mshflexProcessed[2]->textMatrix(1, 1), "CBC");
    widgets::FlexGrid &pending = *w.mshflexProcessed[1];
    ASSERT_EQ(pending.rows(), 2) << "the revoked request is not pending";
    EXPECT_TRUE(pending.isEnabled());
    EXPECT_EQ(pending.textMatrix(1, 1), "CHEST PA");
    EXPECT_EQ(pending.textMatrix(1, 3), "XR");
    EXPECT_EQ(pending.textMatrix(1, pending.cols() - 1), "R2");
    EXPECT_TRUE(w.txtMessage->isHidden());
    EXPECT_EQ(w.mshflexList->colWidth(5), 3000);
}

// One form goes through the paths in turn: each refusal leaves both requests pending, so the next
// step starts from the same lists. The last step revokes R2.
TEST_F(RequestStatus, CancellationPaths)
{
    request("R1", "LB", "CBC", "");
    request("R2", "XR", "CHEST PA", "");
    frmFinal &w = openPatient("H001", "A001");

    // The administrator disabled laboratory cancellations: refused, lists not reloaded.
    settings({}, {}, {{"DisableLBCancellation", "1"}});
    boxes.answer(widgets::vbOK);
    cancel(w, "R1");
    EXPECT_EQ(boxes.texts(),
              QStringList {"Sorry, cancellation of laboratory requests was disabled by your "
                           "administrator.\r\n\r\nPlease notify the laboratory department to do "
                           "the cancellation instead."});
    EXPECT_EQ(status("R1"), "");

    // No right "2".
    settings({}, {}, {});
    // The rights string lacks a 2, the right this click needs; "|2" further down grants it.
    rights(QStringLiteral("|1"));
    // Each step from here on has its own script, so texts() holds only the boxes of that step.
    widgets::MsgBoxScript noRight;
    noRight.answer(widgets::vbOK);
    cancel(w, "R2");
    EXPECT_EQ(noRight.texts(),
              QStringList {"Sorry, you don't have access right to Cancel Requested Exams!"});

    // No to the question.
    rights(QStringLiteral("|2"));
    widgets::MsgBoxScript answerNo;
    answerNo.answer(widgets::vbNo);
    cancel(w, "R2");
    EXPECT_EQ(answerNo.texts(), QStringList {"Are you sure you want to cancel CHEST PA?"});
    EXPECT_EQ(status("R2"), "");

    // Validation refused, then given up.
    widgets::MsgBoxScript givenUp;
    // Yes starts the validation, which is refused; No then answers the question whether to try
    // again, and nothing is revoked.
    givenUp.answer(widgets::vbYes).answer(widgets::vbNo);
    validate(QString());
    cancel(w, "R2");
    EXPECT_EQ(givenUp.texts().value(1),
              "Request was not revoked! \r\nAre you sure you want to revoke this request?");
    EXPECT_EQ(status("R2"), "");

    // Validation refused once, then given: revoked, gone from the list, no success message.
    widgets::MsgBoxScript revoked;
    // The order is question, refused validation, question again, then validation by N002. Only the
    // two questions are boxes, so a success message would make a third.
    revoked.answer(widgets::vbYes).answer(widgets::vbYes);
    validate(QString());
    validate(QStringLiteral("N002"));
    cancel(w, "R2");
    EXPECT_EQ(revoked.shown().size(), 2);
    EXPECT_EQ(status("R2"), "R");
    EXPECT_EQ(fixture.count("STATION..tbNurseLogBook", "RequestNum = 'R2' AND RecordStatus = 'R'"),
              1);
    // The validating user is stored as the one who revoked, not N001 who made the request.
    EXPECT_EQ(fixture.count("STATION..tbNurseCommunicationFile", "RevokeBy = 'N002'"), 1);
    widgets::FlexGrid &pending = *w.mshflexProcessed[1];
    EXPECT_EQ(pending.rows(), 2);
    EXPECT_EQ(pending.textMatrix(1, pending.cols() - 1), "R1");
}

// The reason typed into the cancellation's validation is kept with the revoked request.
TEST_F(RequestStatus, ACancellationKeepsItsReason)
{
    settings({{"IsAllowEntryOfReasonForCancellation", 1}}, {}, {});
    rights(QStringLiteral("|2"));
    request("R2", "XR", "CHEST PA", "");
    frmFinal &w = openPatient("H001", "A001");
    boxes.answer(widgets::vbYes);
    // validate() also leaves WRONG PATIENT as the validation remarks, the text expected in
    // RevokeReason below.
    validate(QStringLiteral("N002"));
    cancel(w, "R2");
    EXPECT_EQ(fixture.count("STATION..tbNurseCommunicationFile",
                            "RequestNum = 'R2' AND RecordStatus = 'R' AND "
                            "RevokeReason = 'WRONG PATIENT'"),
              1);
}

// The cancellation takes the department, description and number from the row's request, not
// from what the cells show; an empty pending list has nothing to cancel.
TEST_F(RequestStatus, CancellationReadsTheRowsRequestNotItsCells)
{
    frmFinal &w = openPatient("H001", "A001");
    w.mshflexProcessed_DblClick(workspace::PendingList);
    EXPECT_TRUE(boxes.shown().isEmpty());

    // These requests are added after the form opened, so the lists have to be loaded again before
    // they show.
    request("R1", "LB", "CBC", "");
    request("R2", "XR", "CHEST PA", "");
    w.Get_CanPenProc();
    widgets::FlexGrid &pending = *w.mshflexProcessed[workspace::PendingList];
    ASSERT_EQ(pending.rows(), 3);
    EXPECT_EQ(pending.textMatrix(0, pending.cols() - 1), "REQUEST #");
    // The cells below the heading, the request number included, are overwritten with LB. Had the
    // click read them, it would take the row for a laboratory request and run into the block set
    // below.
    for (int r = 1; r < pending.rows(); ++r)
        for (int c = 1; c < pending.cols(); ++c)
            pending.setTextMatrix(r, c, QStringLiteral("LB"));
    settings({}, {}, {{"DisableLBCancellation", "1"}});
    // Row 2 is R2 from XR: the block doesn't apply, and the question names its real description.
    pending.setRow(2);
    boxes.answer(widgets::vbNo);
    w.mshflexProcessed_DblClick(workspace::PendingList);
    EXPECT_EQ(boxes.texts(), QStringList {"Are you sure you want to cancel CHEST PA?"});
}

TEST_F(RequestStatus, RequestOfAnotherStationIsLockedAndTheListsReload)
{
    request("R1", "XR", "CHEST PA", "", {{"StationID", "MW"}});
    frmFinal &w = openPatient("H001", "A001");
    // The row is changed behind the form's back, so the new text can appear in the list only if
    // it's loaded again.
    fixture.connection().execute(
        QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET Description = 'CHANGED'"));
    boxes.answer(widgets::vbOK);
    cancel(w, "R1");
    EXPECT_EQ(boxes.texts(),
              QStringList {"You can't revoked item(s)/exam(s) requested from station: MW"});
    EXPECT_EQ(w.mshflexProcessed[1]->textMatrix(1, 1), "CHANGED") << "reloaded";
}

TEST_F(RequestStatus, FailingRevokeRollsBackAndLeavesTheRequestPending)
{
    request("R2", "XR", "CHEST PA", "");
    frmFinal &w = openPatient("H001", "A001");
    boxes.answer(widgets::vbYes).answer(widgets::vbOK);
    validate(QStringLiteral("N002"));
    // The log book cannot be written after the request is marked: the whole revoke rolls back.
    database::embeddedBackend(fixture.connection())
        ->executeScript(QStringLiteral("DROP TABLE STATION.tbNurseLogBook"));
    cancel(w, "R2");
    ASSERT_GE(boxes.shown().size(), 2);
    EXPECT_TRUE(boxes.shown().last().text.endsWith("Please notify your IT department."));
    // The request was already marked when the log book failed; an empty status shows that the mark
    // was undone.
    EXPECT_EQ(status("R2"), "");
    EXPECT_EQ(w.mshflexProcessed[1]->textMatrix(1, 1), "CHEST PA");
}

TEST_F(RequestStatus, RevokeRefusesARequestNoLongerPending)
{
    request("R2", "XR", "CHEST PA", "X");
    data::Connection &c = fixture.connection();
    // The procedure is called without the form, so the refusal has to come from the database side:
    // R2 is already processed and stays "X".
    EXPECT_THROW(c.call(QStringLiteral("STATION..sp_Nurse_Revoke_Request"), {"R2", "N002", ""}),
                 data::DbError);
    EXPECT_EQ(status("R2"), "X");
}

TEST_F(RequestStatus, PendingReportLinksPassTheStationOrNothing)
{
    request("R2", "XR", "CHEST PA", "");
    frmFinal &w = openPatient("H001", "A001");
    w.imgPendingRequest_Click(0);
    w.imgPendingRequest_Click(1);
    // Each link opens its own viewer, in click order; at(1) below needs both.
    ASSERT_EQ(viewers().size(), 2);
    EXPECT_EQ(viewers().at(0)->windowTitle(), "List of All Pending Requests By Station");
    EXPECT_EQ(viewers().at(1)->windowTitle(), "List of All Pending Requests By All Station");
    EXPECT_EQ(viewers().at(0)->CRViewer1->report()->parameterValue("StationCode").toString(), "DR");
    EXPECT_EQ(viewers().at(1)->CRViewer1->report()->parameterValue("StationCode").toString(), "");
    EXPECT_TRUE(boxes.shown().isEmpty());
}
