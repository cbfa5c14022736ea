/*
 * Checks the lookups for procedure codes (description, unit and the pick list) and for doctors
 * (user account and stored signature). The fixture fills small tables in which each row stands for
 * one case, and the tests then ask by code. The functions differ when the database fails: the
 * description lookup throws to its caller, while the doctor checks show the error box and answer
 * no. The pick list runs through a component that has to be set in the application first.
 */
#include "components/pick_list_dialog.h"
#include "components/rvs.h"
#include "core/lookups_doctor_rvs.h"
#include "core_state_fixture.h"
#include "platform/widgets/msgbox.h"

#include <QTableWidget>
#include <QTest>

namespace {

using widgets::MsgBoxScript;

class DoctorRvsLookups : public ScriptedCoreTest
{
protected:
    void SetUp() override
    {
        ScriptedCoreTest::SetUp();
        fx.insert("MEDICARE..tbMedRVS",
                  {{"node_key", "10060"}, {"Description", "Incision and drainage"}, {"Unit", 2.5}})
            .insert(
                "MEDICARE..tbMedRVS",
                {{"node_key", "59400"}, {"Description", "Routine obstetric care"}, {"Unit", 40}})
            .insert("MEDICARE..tbMedRVS",
                    {{"node_key", "59510"},
                     {"Description", "Caesarean delivery"},
                     {"Unit", QVariant()}})
            .insert("MEDICARE..tbmed_procedures",
                    {{"RVSCode", "59400"}, {"Description", "Normal spontaneous delivery"}});
        ward.doctor("D01", {}, {}, {{"UserID", "U100"}})
            .doctor("D02", {}, {}, {{"UserID", "U200"}});
        // Each row matches in table name but differs in field and doctor, so a check that ignored
        // the field name would wrongly find a signature for D02.
        fx.insert("BUILD_FILE..tbDBImage",
                  {{"TableName", "tbCoDoctor"}, {"FieldName", "Signature"}, {"IDKey", "D01"}})
            .insert("BUILD_FILE..tbDBImage",
                    {{"TableName", "tbCoDoctor"}, {"FieldName", "Photo"}, {"IDKey", "D02"}});
    }
};

TEST_F(DoctorRvsLookups, ScaleDescriptionAndUnit)
{
    struct Case
    {
        const char *code;
        const char *description;
        const char *unit;
    };
    const Case cases[] = {
        {"59400", "NORMAL SPONTANEOUS DELIVERY", "40"}, // the hospital's own description wins
        {"10060", "INCISION AND DRAINAGE", "2.5"},
        {"59510", "CAESAREAN DELIVERY", ""}, // Null unit
        {"99999", "", ""}, // not in the scale
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // The text comes back in capitals. Code 59400 is in both tables, and the procedures table
        // wins over "Routine obstetric care"; 10060 is in the scale alone and takes its text from
        // there.
        EXPECT_EQ(core::GetRVSDescription(c.code), QString::fromUtf8(c.description));
        EXPECT_EQ(core::GetRVSUnit(c.code), QString::fromUtf8(c.unit));
    }
}

TEST_F(DoctorRvsLookups, ScaleLookUpFailurePassesToTheCaller)
{
    // The first statement fails, so the caller gets the error instead of an empty text, which
    // would look like an unknown code.
    fx.connection().failStatement(1);
    EXPECT_THROW(core::GetRVSDescription("59400"), data::DbError);
}

TEST_F(DoctorRvsLookups, DoctorUserAndSignature)
{
    EXPECT_TRUE(core::IsDoctorUser("U100", "D01"));
    EXPECT_FALSE(core::IsDoctorUser("U200", "D01")); // the doctor signs in as another user
    // An unknown doctor gives a plain no, without an error.
    EXPECT_FALSE(core::IsDoctorUser("U100", "D99"));
    EXPECT_TRUE(core::HasDoctorSignature("D01"));
    EXPECT_FALSE(core::HasDoctorSignature("D02")); // a photo is not a signature
    EXPECT_FALSE(core::HasDoctorSignature("D99"));
}

TEST_F(DoctorRvsLookups, FailedSignatureChecksShowTheErrorBoxOnceAndAnswerNo)
{
    // The first pass runs IsDoctorUser and the second HasDoctorSignature. Both would answer yes if
    // the read worked, so the no comes from the failure. The box script is new in each pass, so
    // one box is counted per check.
    for (int check = 0; check < 2; ++check) {
        MsgBoxScript boxes;
        boxes.answer(widgets::vbOK);
        fx.connection().failStatement(1);
        const bool answer
            = check == 0 ? core::IsDoctorUser("U100", "D01") : core::HasDoctorSignature("D01");
        EXPECT_FALSE(answer);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Notification"));
        EXPECT_TRUE(boxes.shown().at(0).text.endsWith(
            QStringLiteral("\r\n\r\nPlease notify your IT department.")));
    }
}

} // namespace

namespace {

TEST_F(DoctorRvsLookups, RVSListLeavesThePickInTheComponent)
{
    auto rvs = std::make_shared<components::RVSOrvanta::RVS>();
    rvs->setConnection(&fx.connection());
    // ShowRVSList takes no arguments and returns nothing used here; it finds the component through
    // the application, and the test reads the pick from its own pointer to the same object.
    core::app().RVSLookup.set(rvs);
    widgets::ModalScript dialogs;
    // Has to be scripted before the call, because the list is modal and ShowRVSList returns after
    // it closes.
    dialogs.then([](QDialog *dialog) {
        auto *list = qobject_cast<components::frmPickList *>(dialog);
        ASSERT_NE(list, nullptr);
        // Rows count from 0, so row 1 is the second code, 59400. Its unit of 40 is what arrives in
        // RVSPoints as text.
        list->grdList->setCurrentCell(1, 0); // 10060, 59400, 59510 by code
        QTest::keyClick(list->grdList, Qt::Key_Return);
    });
    core::ShowRVSList();
    // Zero pending scripts proves that the dialog was really opened; without this, its checks
    // could be passed over unseen.
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rvs->RVSCode, QStringLiteral("59400"));
    EXPECT_EQ(rvs->RVSPoints, QStringLiteral("40"));
}

// This test puts nothing into RVSLookup, and the failure that follows must end inside ShowRVSList
// as a box, not as an exception.
TEST_F(DoctorRvsLookups, RVSListWithoutTheComponentShowsTheErrorBox)
{
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    core::ShowRVSList();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Notification"));
    EXPECT_TRUE(boxes.shown().at(0).text.endsWith(
        QStringLiteral("\r\n\r\nPlease notify your IT department.")));
}

} // namespace
