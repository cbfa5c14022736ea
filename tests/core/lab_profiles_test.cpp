/*
 * Checks how laboratory profiles, which are named sets of exams, are kept apart from single exam
 * orders. LoadProfileExams reads the members of a profile into a grid, and the other functions
 * compare that grid with an order grid or one exam code, then warn, remove orders or remove the
 * profile again. Both grids keep one heading row and at least one further row, so an empty grid
 * has two rows and a blank second one. Many checks below rest on that rule.
 */
#include "core/lab_profiles.h"
#include "core_state_fixture.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/script_failure_gtest.h"

#include <memory>

namespace {

using widgets::FlexGrid;
using widgets::MsgBoxScript;

// The workspace's laboratory pick list as the profile checks see it.
class FakePickList : public core::LabPickList
{
public:
    // Records the code and the line text of each call in order, so a test can see which lines were
    // to be unticked and in what sequence.
    void untickExam(const QString &examCode, const QString &lineText) override
    {
        unticked << examCode + QLatin1Char('=') + lineText;
    }
    QStringList unticked;
};

class LabProfiles : public CoreStateTest
{
protected:
    void SetUp() override
    {
        CoreStateTest::SetUp();
        widgets::installGTestScriptFailureHandler();
        exam("CBC", "COMPLETE BLOOD COUNT");
        exam("PLT", "PLATELET COUNT");
        exam("HGB", "HEMOGLOBIN");
        exam("FBS", "FASTING BLOOD SUGAR");
        exam("CHOL", "CHOLESTEROL");
        exam("PROF1", "HEMATOLOGY PROFILE");
        exam("PROF2", "CHEMISTRY PROFILE");
        // The sort order differs from the alphabetical one (CBC, HGB, PLT), so a load that ignored
        // it would show up.
        member("PROF1", "CBC", 1);
        member("PROF1", "PLT", 2);
        member("PROF1", "HGB", 3);
        member("PROF2", "FBS", 1);
        member("PROF2", "CHOL", 2);

        profiles = std::make_unique<FlexGrid>();
        // The bars separate the columns: 0 is the blank margin, 1 the exam code, 2 its name, 3 the
        // profile code and 4 the profile name. The tests address the columns by these numbers.
        profiles->setFormatString(QStringLiteral(
            " |<ExamID|<ExamName                         |<ProfileID|<ProfileName           "
            "           "));
        // One heading row and one blank row, the empty state that the first load has to fill and
        // not append to.
        profiles->setRows(2);
    }

    void exam(const char *id, const char *name)
    {
        fixture.insert("BUILD_FILE..tbCoLabExam", {{"LabExamID", id}, {"Description", name}});
    }

    void member(const char *profile, const char *exam, int order)
    {
        fixture.insert("BUILD_FILE..tbCoLabProfile",
                       {{"ProfileID", profile}, {"LabExamID", exam}, {"SortOrder", order}});
    }

    // The workspace's order grid (code in column 2) or the request entry grid (column 1).
    static std::unique_ptr<FlexGrid> orderGrid(int cols, int codeCol, const QStringList &codes)
    {
        auto grid = std::make_unique<FlexGrid>();
        grid->setCols(cols);
        // Without codes the grid still gets two rows, the heading and one blank; three codes give
        // four rows.
        grid->setRows(1 + qMax(1, int(codes.size())));
        for (int i = 0; i < codes.size(); ++i) {
            // Must come before the code is written: when codeCol is 1 the code replaces this text,
            // and in the other order the code would be lost.
            grid->setTextMatrix(i + 1, 1, QStringLiteral("LB"));
            grid->setTextMatrix(i + 1, codeCol, codes[i]);
        }
        return grid;
    }

    // Starts at row 1 to leave out the heading.
    static QStringList column(const FlexGrid &grid, int col)
    {
        QStringList cells;
        for (int r = 1; r < grid.rows(); ++r)
            cells << grid.textMatrix(r, col);
        return cells;
    }

    std::unique_ptr<FlexGrid> profiles;
};

TEST_F(LabProfiles, LoadFillsTheBlankRowThenAppends)
{
    // CBC is a plain exam without members, so the load answers false and leaves the blank row as
    // it was.
    EXPECT_FALSE(core::LoadProfileExams(QStringLiteral("CBC"), *profiles));
    EXPECT_EQ(profiles->rows(), 2);
    EXPECT_EQ(column(*profiles, 1), QStringList({""}));

    // The blanks around the code are ignored. Three members go in here, the first into the blank
    // row, and the next load adds two, which makes five rows below the heading.
    EXPECT_TRUE(core::LoadProfileExams(QStringLiteral(" PROF1 "), *profiles));
    EXPECT_TRUE(core::LoadProfileExams(QStringLiteral("PROF2"), *profiles));
    EXPECT_EQ(column(*profiles, 1), QStringList({"CBC", "PLT", "HGB", "FBS", "CHOL"}));
    EXPECT_EQ(profiles->textMatrix(1, 2), QStringLiteral("COMPLETE BLOOD COUNT"));
    // Row 4 is the first exam of the second profile, after the three of PROF1.
    EXPECT_EQ(profiles->textMatrix(4, 3), QStringLiteral("PROF2"));
    EXPECT_EQ(profiles->textMatrix(4, 4), QStringLiteral("CHEMISTRY PROFILE"));
}

TEST_F(LabProfiles, OverlapWarnsOnceNamingTheFirstMember)
{
    core::LoadProfileExams("PROF1", *profiles);
    // FBS is not in the profile, so HGB in row 2 is the first order that matches. PLT comes
    // earlier in the profile but later in this list, and the box must name HGB.
    auto orders = orderGrid(18, 2, {"FBS", "HGB", "PLT "});
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    EXPECT_TRUE(core::CheckProfileOverlap(*profiles, *orders, 2));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("The Exam HEMOGLOBIN in the ORDER LIST is included in this "
                             "Profile(HEMATOLOGY PROFILE)"));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(boxes.shown()[0].style, widgets::vbOKOnly | widgets::vbExclamation);

    // Codes compare exactly: letter case counts.
    auto other = orderGrid(14, 1, {"FBS", "hgb"});
    EXPECT_FALSE(core::CheckProfileOverlap(*profiles, *other, 1));
    // The count is still one, so the check that found nothing showed no box.
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(LabProfiles, RemovingOrdersKeepsOthersAndUnticksPickListLinesByCode)
{
    core::LoadProfileExams("PROF1", *profiles);
    // The rows to go are 2 and 4, with one to keep before each. Removing a row moves the later
    // ones up, so a faulty walk through the grid would skip or hit the wrong order.
    auto orders = orderGrid(18, 2, {"FBS", "PLT", "CHOL", "CBC"});
    // PLT and CBC came from the laboratory pick list, at positions that earlier removals have
    // made stale; CHOL was added by the request entry window.
    orders->setTextMatrix(2, core::OrderPickLineCol, QStringLiteral("PLT  PLATELET COUNT"));
    orders->setTextMatrix(2, core::OrderPickPositionCol, QStringLiteral("7"));
    orders->setTextMatrix(4, core::OrderPickLineCol, QStringLiteral("CBC  COMPLETE BLOOD COUNT"));
    orders->setTextMatrix(4, core::OrderPickPositionCol, QStringLiteral("2"));
    FakePickList pickList;
    core::RemoveOrdersInProfile(*profiles, *orders, 2, &pickList);
    // Rows 1 and 3 remain in their old order.
    EXPECT_EQ(column(*orders, 2), QStringList({"FBS", "CHOL"}));
    EXPECT_EQ(pickList.unticked,
              QStringList({"PLT=PLT  PLATELET COUNT", "CBC=CBC  COMPLETE BLOOD COUNT"}));
}

TEST_F(LabProfiles, RemovingTheOnlyOrdersClearsTheLastRow)
{
    core::LoadProfileExams("PROF1", *profiles);
    auto orders = orderGrid(14, 1, {"HGB", "CBC"});
    // Fills another column, so that the check below can tell a fully cleared row from one that
    // lost just its code.
    orders->setTextMatrix(1, 5, QStringLiteral("1"));
    orders->setTextMatrix(2, 5, QStringLiteral("2"));
    FakePickList pickList;
    core::RemoveOrdersInProfile(*profiles, *orders, 1, &pickList);
    // Both orders match, but the grid may not shrink to its heading alone, so the last row is
    // blanked and kept.
    EXPECT_EQ(orders->rows(), 2);
    for (int c = 0; c < orders->cols(); ++c)
        EXPECT_EQ(orders->textMatrix(1, c), QString()) << c;
    EXPECT_TRUE(pickList.unticked.isEmpty()); // no pick-list position: nothing to untick

    // An order grid that counts as empty is left alone.
    core::RemoveOrdersInProfile(*profiles, *orders, 1);
    // Called without a pick list this time, on a grid whose one row is already blank; the row must
    // not be removed.
    EXPECT_EQ(orders->rows(), 2);
}

TEST_F(LabProfiles, SingleExamOfAnOrderedProfileIsRefused)
{
    core::LoadProfileExams("PROF2", *profiles);
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    // True means that the exam is already covered by a loaded profile, and the user has been told
    // so.
    EXPECT_TRUE(core::IsExamInProfile(QStringLiteral("CHOL"), *profiles));
    EXPECT_EQ(
        boxes.texts(),
        QStringList({QStringLiteral("This Exam CHOLESTEROL is included in this Profile(CHEMISTRY "
                                    "PROFILE)")}));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
    EXPECT_FALSE(core::IsExamInProfile(QStringLiteral("CBC"), *profiles));
    EXPECT_FALSE(core::IsExamInProfile(QStringLiteral("CHOL "), *profiles)); // compared as passed
    // The two calls that answered false added no box.
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(LabProfiles, RemovingProfileRows)
{
    core::LoadProfileExams("PROF1", *profiles);
    core::LoadProfileExams("PROF2", *profiles);
    core::RemoveProfileRows(QStringLiteral("NOSUCH"), *profiles);
    // Heading, three exams of PROF1 and two of PROF2 make six rows; an unknown code removes none.
    EXPECT_EQ(profiles->rows(), 6);

    // The profile code is trimmed here, unlike the exam code in IsExamInProfile.
    core::RemoveProfileRows(QStringLiteral(" PROF1"), *profiles);
    EXPECT_EQ(column(*profiles, 1), QStringList({"FBS", "CHOL"}));

    // A profile filling the whole grid leaves one cleared row.
    core::RemoveProfileRows(QStringLiteral("PROF2"), *profiles);
    EXPECT_EQ(profiles->rows(), 2);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(profiles->textMatrix(1, c), QString());
    EXPECT_EQ(profiles->textMatrix(0, 1), QStringLiteral("ExamID")); // headings stay
}

} // namespace
