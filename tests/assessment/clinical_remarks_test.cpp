// The remarks and specimen dialog of the clinical assessment: the specimen part by department
// and by how many specimens the exam takes, the refusal without a specimen (by OK and by the
// close box), and the remark as the line keeps it.
#include "clinical_fixture.h"
#include "platform/widgets/msgbox.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

namespace clinicaltest {
namespace {

class ClinicalRemarks : public ClinicalTest
{
protected:
    // Shows the dialog for the exam; `steps` drive it and leave it.
    void show(const char *exam, const char *dept,
              const std::function<void(frmClinicalAssessmentRemarks &)> &steps)
    {
        modal.then([steps](QDialog *dialog) {
            auto *d = qobject_cast<frmClinicalAssessmentRemarks *>(dialog);
            ASSERT_NE(d, nullptr);
            steps(*d);
        });
        frmClinicalAssessmentRemarks::ask(QLatin1String(exam), QLatin1String(dept));
    }
    static QString specimen() { return core::app().AssessmentSpecimenID; }
    static QString remark() { return core::app().AssessmentRemarks; }
};

TEST_F(ClinicalRemarks, SpecimenPartByDepartmentAndSpecimens)
{
    struct Case
    {
        const char *exam, *dept;
        bool part, list;
        const char *label, *id;
    };
    const Case cases[] = {
        {"XR201", "XR", false, false, "", ""}, // another department
        {"LB105", "LB", true, false, "None", "0"}, // no specimen
        {"LB101", "LB", true, false, "BLOOD", "01"}, // one
    };
    for (const Case &c : cases) {
        core::app().AssessmentRemarks = QStringLiteral("EARLIER");
        show(c.exam, c.dept, [&c](frmClinicalAssessmentRemarks &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Remarks and Lab Specimen"));
            EXPECT_EQ(!d.fraSpecimen->isHidden(), c.part) << c.exam;
            EXPECT_EQ(!d.Picture1->isHidden(), c.list) << c.exam;
            if (c.part) {
                EXPECT_EQ(d.lblSpecimen[1]->text(), QLatin1String(c.label));
            }
            EXPECT_EQ(d.focusWidget(), d.txtRemarks) << "the remark is typed at once";
            d.cmdOption_Click();
        });
        EXPECT_EQ(specimen(), QLatin1String(c.id)) << c.exam;
        EXPECT_EQ(remark(), QString()) << "no remark typed: " << c.exam;
    }

    // Several: the list shows; OK before a pick is refused and shows the list again.
    widgets::MsgBoxScript shown;
    shown.answer(widgets::vbOK);
    show("LB103", "LB", [](frmClinicalAssessmentRemarks &d) {
        EXPECT_FALSE(d.Picture1->isHidden());
        ASSERT_EQ(d.mshflexSpecimen->rows(), 3);
        EXPECT_EQ(d.mshflexSpecimen->textMatrix(2, 2), QStringLiteral("SERUM"));
        d.Form_Click();
        EXPECT_TRUE(d.Picture1->isHidden());
        d.cmdOption_Click();
        EXPECT_TRUE(d.isVisible()) << "refused";
        EXPECT_FALSE(d.Picture1->isHidden());
        // The list has the keyboard: the arrow keys choose, Enter picks as a click does.
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(QApplication::focusWidget(), d.mshflexSpecimen);
        d.mshflexSpecimen->setRow(1);
        QTest::keyClick(d.mshflexSpecimen, Qt::Key_Down);
        QTest::keyClick(d.mshflexSpecimen, Qt::Key_Return);
        EXPECT_EQ(d.lblSpecimen[1]->text(), QStringLiteral("SERUM"));
        EXPECT_EQ(QApplication::focusWidget(), d.txtRemarks);
        d.cmdOption_Click();
    });
    EXPECT_EQ(shown.texts(), QStringList {"Please select specimen!"});
    EXPECT_EQ(shown.shown()[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(shown.shown()[0].style & 0xF0, widgets::vbExclamation);
    EXPECT_EQ(specimen(), QStringLiteral("03"));
}

TEST_F(ClinicalRemarks, TheCloseBoxAnswersAsOk)
{
    widgets::MsgBoxScript shown;
    shown.answer(widgets::vbOK);
    show("LB103", "LB", [](frmClinicalAssessmentRemarks &d) {
        d.txtRemarks->setPlainText(QStringLiteral("RUSH"));
        d.close();
        EXPECT_TRUE(d.isVisible()) << "no laboratory exam leaves without a specimen";
        d.mshflexSpecimen->setRow(1);
        d.mshflexSpecimen_Click();
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(shown.texts(), QStringList {"Please select specimen!"});
    EXPECT_EQ(specimen(), QStringLiteral("01"));
    EXPECT_EQ(remark(), QStringLiteral("RUSH")) << "the close box keeps the remark as OK does";
}

TEST_F(ClinicalRemarks, RemarkIsTrimmedWithoutApostropheOrLineBreak)
{
    for (const auto &[typed, kept] :
         {std::pair {"  MOTHER'S\nREQUEST  ", "MOTHER`S REQUEST"}, std::pair {"   ", ""}}) {
        show("XR201", "XR", [typed](frmClinicalAssessmentRemarks &d) {
            d.txtRemarks->setPlainText(QLatin1String(typed));
            d.cmdOption_Click();
        });
        EXPECT_EQ(remark(), QLatin1String(kept));
    }
}

} // namespace
} // namespace clinicaltest
