// The requesting-doctor dialog: the attending doctor prefilled (found, not found, none, "0"),
// the typed name of code "0", the look-up button, the validation when the focus leaves a box,
// OK's refusal and the key filter.
#include "components/code_search.h"
#include "components/key_press.h"
#include "platform/widgets/picture_button.h"
#include "workspace/frmRequestingDoctor.h"
#include "workspace_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using workspace::frmRequestingDoctor;

namespace {

class RequestingDoctorTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        search = std::make_shared<components::CodeFinderLib::clsCodeSearch>();
        search->setConnection(&fixture.connection());
        search->SearchMode = false; // a code not found answers at once, without the list
        core::app().CodeSearch = core::ComponentSlot(search);
        core::app().KeyPressHelper2
            = core::ComponentSlot(std::make_shared<components::KeyAssistLib::KeyPress>());
    }

    // Opens the dialog with `attending` prefilled; `drive` acts in it and ends it. The answer is
    // empty when the save was called off.
    workspace::RequestingDoctorResult ask(const QString &attending,
                                          std::function<void(frmRequestingDoctor &)> drive)
    {
        core::app().CurrentPatient.AttendingDoctor1Code = attending;
        modal.then([drive](QDialog *d) { drive(*static_cast<frmRequestingDoctor *>(d)); });
        return frmRequestingDoctor::ask({saveQuestion})
            .value_or(workspace::RequestingDoctorResult {});
    }

    const QString saveQuestion = QStringLiteral("Entered request(s) will not be save! \r\nDo you "
                                                "want to save and send the request(s)?");

    static QLineEdit *code(frmRequestingDoctor &d) { return d.txtRequestingDoctor[1]; }
    static QLineEdit *name(frmRequestingDoctor &d) { return d.txtRequestingDoctor[0]; }

    std::shared_ptr<components::CodeFinderLib::clsCodeSearch> search;
};

TEST_F(RequestingDoctorTest, AttendingDoctorFoundClosesAtOnceWithOk)
{
    const auto answer = ask(QStringLiteral("D001"), [this](frmRequestingDoctor &d) {
        EXPECT_EQ(d.windowTitle(), "Enter Requesting Doctor");
        EXPECT_EQ(code(d)->text(), "D001");
        EXPECT_EQ(name(d)->text(), "REYES, JOSE");
        EXPECT_FALSE(name(d)->isEnabled());
        d.cmdOption->click();
    });
    EXPECT_EQ(answer.Code, "D001");
    EXPECT_EQ(answer.Name, "REYES, JOSE");
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_FALSE(widgets::instance<frmRequestingDoctor>().isVisible());
}

TEST_F(RequestingDoctorTest, UnknownAttendingIsToldThenOkRefusesUntilATypedName)
{
    boxes.answer(widgets::vbOK).answer(widgets::vbOK).answer(widgets::vbOK);
    const auto answer = ask(QStringLiteral("X99"), [this](frmRequestingDoctor &d) {
        ASSERT_EQ(boxes.texts(), QStringList {"Doctor code not exist!"});
        EXPECT_EQ(boxes.shown()[0].style, widgets::vbInformation);
        EXPECT_EQ(boxes.shown()[0].title, "Notification");
        EXPECT_EQ(code(d)->text(), "X99");
        EXPECT_TRUE(name(d)->text().isEmpty());
        EXPECT_FALSE(name(d)->isEnabled());
        // The dialog opens on OK, so the first OK asks for the doctor: no leave-check of the
        // code box repeats the refusal.
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(QApplication::focusWidget(), d.cmdOption);
        QTest::mouseClick(d.cmdOption, Qt::LeftButton);
        EXPECT_EQ(boxes.texts().last(), "Please provide requesting doctor.");
        EXPECT_EQ(boxes.shown().size(), 2);
        EXPECT_TRUE(d.isVisible());
        // "0" with Enter opens the name box and asks for a name.
        code(d)->clear();
        QTest::keyClicks(code(d), QStringLiteral("0"));
        QTest::keyClick(code(d), Qt::Key_Return);
        EXPECT_TRUE(name(d)->isEnabled());
        EXPECT_EQ(boxes.texts().last(), "Please Enter the Name of the requesting Doctor!");
        EXPECT_EQ(boxes.shown().last().style, widgets::vbExclamation);
        QTest::keyClicks(name(d), QStringLiteral("dr. o'brien"));
        EXPECT_EQ(name(d)->text(), "DR. OBRIEN");
        d.cmdOption->click();
    });
    EXPECT_EQ(answer.Code, "0");
    EXPECT_EQ(answer.Name, "DR. OBRIEN");
    EXPECT_EQ(boxes.shown().size(), 3);
}

TEST_F(RequestingDoctorTest, NoAttendingOpensEmptyAndZeroOpensTheNameBox)
{
    ask(QString(), [this](frmRequestingDoctor &d) {
        EXPECT_TRUE(code(d)->text().isEmpty());
        EXPECT_TRUE(name(d)->text().isEmpty());
        EXPECT_TRUE(boxes.shown().isEmpty());
        QTest::keyClicks(code(d), QStringLiteral("d'002"));
        EXPECT_EQ(code(d)->text(), "D002");
        QTest::keyClick(code(d), Qt::Key_Return);
        EXPECT_EQ(name(d)->text(), "CRUZ, ANA");
        d.cmdOption->click();
    });
    boxes.answer(widgets::vbOK);
    ask(QStringLiteral("0"), [this](frmRequestingDoctor &d) {
        // A new opening starts from an empty, enabled name box after "0".
        EXPECT_EQ(boxes.texts().last(), "Please Enter the Name of the requesting Doctor!");
        EXPECT_TRUE(name(d)->isEnabled());
        EXPECT_TRUE(name(d)->text().isEmpty());
        name(d)->setText(QStringLiteral("MIDWIFE ROSA"));
        d.cmdOption->click();
    });
    EXPECT_EQ(core::app().RequestingDoctorResult.Code, "0");
    EXPECT_EQ(core::app().RequestingDoctorResult.Name, "MIDWIFE ROSA");
    ask(QString(), [this](frmRequestingDoctor &d) {
        // The typed name stays with the save it was typed for.
        EXPECT_TRUE(name(d)->text().isEmpty());
        EXPECT_FALSE(name(d)->isEnabled());
        EXPECT_FALSE(name(d)->isUndoAvailable());
        code(d)->setText(QStringLiteral("D002"));
        QTest::keyClick(code(d), Qt::Key_Return);
        d.cmdOption->click();
    });
    EXPECT_EQ(core::app().RequestingDoctorResult.Name, "CRUZ, ANA");
}

// A doctor found by the look-up button names himself: a name typed for "0" before, or typed
// over his after, never goes out under his code. A code not found leaves the boxes as they were.
TEST_F(RequestingDoctorTest, ALookedUpDoctorsNameIsNotTypedOver)
{
    boxes.answer(widgets::vbOK).answer(widgets::vbOK);
    const auto answer = ask(QString(), [this](frmRequestingDoctor &d) {
        QApplication::setActiveWindow(&d);
        QTest::mouseClick(code(d), Qt::LeftButton);
        QTest::keyClicks(code(d), QStringLiteral("0"));
        QTest::keyClick(code(d), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), name(d));
        QTest::keyClicks(name(d), QStringLiteral("juan luna"));
        // Tab round to the code box: the look-up, OK, then the code (its text offered whole).
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), code(d));
        QTest::keyClicks(code(d), QStringLiteral("D002"));
        QTest::mouseClick(d.cmdReqDoc, Qt::LeftButton);
        EXPECT_EQ(name(d)->text(), "CRUZ, ANA");
        EXPECT_FALSE(name(d)->isEnabled());
        QTest::mouseClick(name(d), Qt::LeftButton);
        QTest::keyClicks(name(d), QStringLiteral("SMITH JOHN"));
        EXPECT_EQ(name(d)->text(), "CRUZ, ANA");
        code(d)->setText(QStringLiteral("NOPE"));
        d.cmdReqDoc->click();
        EXPECT_EQ(boxes.texts().last(), "Doctor code does not exist!");
        EXPECT_EQ(name(d)->text(), "CRUZ, ANA");
        EXPECT_FALSE(name(d)->isEnabled());
        code(d)->setText(QStringLiteral("D003"));
        d.cmdOption->click();
    });
    EXPECT_EQ(answer.Code, "D003");
    EXPECT_EQ(answer.Name, "LIM, ROY");
}

// After "0" the nurse goes back to the code box, by Shift+Tab or a click, with a name typed or
// none yet: the keyboard stays there, so the code she types next is the code; or she goes into
// the name box again by a click and types the name. Nothing asks for the name on the way.
TEST_F(RequestingDoctorTest, AfterZeroTheNurseMovesFreelyBetweenTheBoxes)
{
    const struct
    {
        const char *way;
        const char *typedName;
        bool byClick;
        bool thenName; // back into the name box, or on with a code
    } ways[] = {
        {"Shift+Tab, a name typed, a code", "JUAN LUNA", false, false},
        {"click, a name typed, a code", "JUAN LUNA", true, false},
        {"Shift+Tab, no name yet, a code", "", false, false},
        {"click, no name yet, a code", "", true, false},
        {"Shift+Tab, no name yet, the name", "", false, true},
        {"click, a name typed, the name", "JUAN", true, true},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        widgets::MsgBoxScript own;
        own.answer(widgets::vbOK);
        const QString typed = QString::fromLatin1(way.typedName);
        const auto answer = ask(QString(), [&](frmRequestingDoctor &d) {
            QApplication::setActiveWindow(&d);
            QTest::mouseClick(code(d), Qt::LeftButton);
            QTest::keyClicks(code(d), QStringLiteral("0"));
            QTest::keyClick(code(d), Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), name(d));
            QTest::keyClicks(name(d), typed);
            if (way.byClick)
                QTest::mouseClick(code(d), Qt::LeftButton);
            else
                QTest::keyClick(name(d), Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), code(d));
            if (way.thenName) {
                QTest::mouseClick(name(d), Qt::LeftButton);
                EXPECT_EQ(QApplication::focusWidget(), name(d));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" LUNA"));
                EXPECT_EQ(name(d)->text(), typed + " LUNA");
                QTest::mouseClick(d.cmdOption, Qt::LeftButton);
            } else {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("D002"));
                EXPECT_EQ(code(d)->text(), "D002");
                // The name typed for "0" stays in sight, closed to typing beside another code.
                EXPECT_EQ(name(d)->text(), typed);
                EXPECT_FALSE(name(d)->isEnabled());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            EXPECT_FALSE(d.isVisible());
            if (d.isVisible())
                d.cmdOption->click();
        });
        EXPECT_EQ(answer.Code, way.thenName ? "0" : "D002");
        EXPECT_EQ(answer.Name, way.thenName ? typed + " LUNA" : QStringLiteral("CRUZ, ANA"));
        EXPECT_EQ(own.texts(), QStringList {"Please Enter the Name of the requesting Doctor!"});
    }
}

TEST_F(RequestingDoctorTest, LeavingABoxValidatesAndARefusalCancelsTheClickOnOk)
{
    ask(QStringLiteral("D001"), [this](frmRequestingDoctor &d) {
        QApplication::setActiveWindow(&d);
        code(d)->setFocus(Qt::OtherFocusReason);
        code(d)->setText(QStringLiteral("X99"));
        const int before = int(boxes.shown().size());
        boxes.answer(widgets::vbOK);
        // The look-up button does not validate; OK does, and the refusal drops its click.
        EXPECT_FALSE(widgets::causesValidation(d.cmdReqDoc));
        QTest::mouseClick(d.cmdOption, Qt::LeftButton);
        EXPECT_EQ(boxes.texts().mid(before), QStringList {"Doctor code not exist!"});
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), code(d));
        bool cancel = false;
        code(d)->setText(QStringLiteral("D002"));
        emit widgets::ControlEvents::of(code(d))->validate(cancel);
        EXPECT_FALSE(cancel);
        EXPECT_EQ(name(d)->text(), "CRUZ, ANA");
        d.cmdOption->click();
    });
    EXPECT_EQ(core::app().RequestingDoctorResult.Code, "D002");
}

// OK is first in the tab order: the prefilled doctor is confirmed with Enter alone.
TEST_F(RequestingDoctorTest, EnterConfirmsThePrefilledDoctor)
{
    ask(QStringLiteral("D001"), [](frmRequestingDoctor &d) {
        ASSERT_EQ(d.focusWidget(), d.cmdOption); // what has the focus when the dialog is active
        QTest::keyClick(d.cmdOption, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(core::app().RequestingDoctorResult.Code, "D001");
}

// A code looked up with Enter is confirmed with the next Enter (it looked the code up again).
TEST_F(RequestingDoctorTest, EnterAfterALookUpConfirms)
{
    const auto answer = ask(QString(), [this](frmRequestingDoctor &d) {
        QApplication::setActiveWindow(&d);
        code(d)->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(code(d), QStringLiteral("D002"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(name(d)->text(), "CRUZ, ANA");
        EXPECT_EQ(QApplication::focusWidget(), d.cmdOption);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        if (d.isVisible())
            d.cmdOption->click();
    });
    EXPECT_EQ(answer.Code, "D002");
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Escape asks the save's own question: Yes goes back to the doctor, No calls the save off. The
// close box is not there to do it.
TEST_F(RequestingDoctorTest, EscapeOffersToCallTheSaveOff)
{
    boxes.answer(widgets::vbYes).answer(widgets::vbNo);
    std::optional<workspace::RequestingDoctorResult> answer;
    core::app().CurrentPatient.AttendingDoctor1Code = QStringLiteral("D001");
    modal.then([this](QDialog *dialog) {
        auto &d = *static_cast<frmRequestingDoctor *>(dialog);
        d.close();
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(code(d), Qt::Key_Escape);
        ASSERT_EQ(boxes.texts(), QStringList {saveQuestion});
        EXPECT_EQ(boxes.shown()[0].style, widgets::vbYesNo | widgets::vbInformation);
        EXPECT_EQ(boxes.shown()[0].title, "Confirmation");
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(d.cmdOption, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        if (d.isVisible())
            d.cmdOption->click();
    });
    answer = frmRequestingDoctor::ask({saveQuestion});
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(core::app().RequestingDoctorResult.Code.isEmpty());
    EXPECT_EQ(boxes.shown().size(), 2);
}

} // namespace

// The name confirmed is always the name of the code confirmed, however the nurse leaves the
// code box after typing over the prefilled doctor.
TEST_F(RequestingDoctorTest, NameConfirmedIsTheNameOfTheCodeWhateverWayOut)
{
    using Press = std::function<void(frmRequestingDoctor &)>;
    const auto key = [](Qt::Key k) {
        return [k](frmRequestingDoctor &) {
            QTest::keyClick(QApplication::focusWidget(), k);
        };
    };
    const Press clickOk = [](frmRequestingDoctor &d) {
        QTest::mouseClick(d.cmdOption, Qt::LeftButton);
    };
    const Press okPressedByKey = [](frmRequestingDoctor &d) {
        d.cmdOption->click();
    };
    const struct
    {
        const char *way;
        QList<Press> presses;
    } ways[] = {
        {"Tab, click OK", {key(Qt::Key_Tab), clickOk}},
        {"Tab, OK by its key", {key(Qt::Key_Tab), okPressedByKey}},
        {"Tab, Tab, Space on OK", {key(Qt::Key_Tab), key(Qt::Key_Tab), key(Qt::Key_Space)}},
        {"Tab, look-up by Space, click OK", {key(Qt::Key_Tab), key(Qt::Key_Space), clickOk}},
        {"Enter, Enter", {key(Qt::Key_Return), key(Qt::Key_Return)}},
        {"click OK from the box", {clickOk}},
        {"OK by its key from the box", {okPressedByKey}},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        const qsizetype before = boxes.shown().size();
        const auto answer = ask(QStringLiteral("D001"), [&](frmRequestingDoctor &d) {
            QApplication::setActiveWindow(&d);
            QTest::mouseClick(code(d), Qt::LeftButton);
            QTest::keyClick(code(d), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(code(d), QStringLiteral("D002"));
            // The doctor of the code replaced leaves the screen at once.
            EXPECT_TRUE(name(d)->text().isEmpty());
            for (const auto &press : way.presses)
                if (d.isVisible())
                    press(d);
            EXPECT_FALSE(d.isVisible());
            if (d.isVisible())
                d.cmdOption->click();
        });
        EXPECT_EQ(answer.Code, "D002");
        EXPECT_EQ(answer.Name, "CRUZ, ANA");
        EXPECT_EQ(boxes.texts().mid(before), QStringList {});
    }
}

// A code not found, left by Tab, is refused at OK and leaves no doctor's name beside it.
TEST_F(RequestingDoctorTest, CodeNotFoundLeftByTabIsRefusedAtOk)
{
    boxes.answer(widgets::vbOK);
    const auto answer = ask(QStringLiteral("D001"), [this](frmRequestingDoctor &d) {
        QApplication::setActiveWindow(&d);
        code(d)->setFocus(Qt::OtherFocusReason);
        code(d)->setText(QStringLiteral("D999")); // as pasted: the box's edit signal unsent
        QTest::keyClick(code(d), Qt::Key_Tab);
        QTest::mouseClick(d.cmdOption, Qt::LeftButton);
        EXPECT_EQ(boxes.texts(), QStringList {"Doctor code not exist!"});
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(name(d)->text().isEmpty());
        code(d)->setText(QStringLiteral("D003"));
        d.cmdOption->click();
    });
    EXPECT_EQ(answer.Code, "D003");
    EXPECT_EQ(answer.Name, "LIM, ROY");
}
