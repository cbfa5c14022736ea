// The doctors' fee list: which lines count, their order, the pick by Enter or double-click, Esc.
#include "charges/frmDoctorsFee.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/text_fit.h"
#include "support/test_bases.h"

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

namespace {

using charges::frmDoctorsFee;

// Checks the list from which a doctor's professional fee is picked. The code and name of the
// doctor are set as members of the one shared dialog instance, then SearchRecord() tells whether
// there is anything to list, or ask() shows the list and returns the picked amount, or nothing
// after Esc. Because that instance lives on between openings, the tests also check what it keeps,
// the last picked fee, and what it must not keep, a window grown for an earlier name.
class DoctorsFee : public testsupport::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The lines go in out of alphabetical order, so a sorted list can't come from the order of
        // insertion. D1 has three lines that count; D2 has just an inactive one and one with
        // amount 0.
        fee("D1", "ZETA VISIT", 300, 1);
        fee("D1", "ALPHA VISIT", 900, 1);
        fee("D1", "MIDDLE VISIT", 1250.5, 1);
        fee("D1", "OLD", 50, 0);
        fee("D1", "FREE", 0, 1);
        fee("D2", "OLD", 50, 0);
        fee("D2", "FREE", 0, 1);
    }
    void fee(const char *doctor, const char *description, double amount, int status)
    {
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoDoctorBill"),
                       {{"DoctorID", doctor},
                        {"Description", description},
                        {"Amount", amount},
                        {"Status", status}});
    }
    // ask() takes no arguments, so doctor and name travel through the shared instance. Call this
    // before each opening for another doctor, or the values of the previous one still apply.
    frmDoctorsFee &list(const char *code)
    {
        frmDoctorsFee &d = widgets::instance<frmDoctorsFee>();
        d.DoctorCode = QString::fromLatin1(code);
        d.DoctorName = QStringLiteral("SANTOS, MARIA");
        return d;
    }
};

TEST_F(DoctorsFee, OnlyActiveLinesAboveZeroCount)
{
    // Blanks around the code must not matter: "  D1 " finds the lines stored under D1.
    EXPECT_TRUE(list("  D1 ").SearchRecord());
    EXPECT_FALSE(list("D2").SearchRecord());
    EXPECT_FALSE(list("D9").SearchRecord());
}

TEST_F(DoctorsFee, ListsByDescriptionAndPicks)
{
    list(" D1");
    modal.then([](QDialog *dialog) {
        auto *d = qobject_cast<frmDoctorsFee *>(dialog);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->lblDoctor->text(), u"List of Professional Fees of SANTOS, MARIA");
        EXPECT_EQ(d->fraMessage->title(), u"Important Message");
        // Four rows are the heading and the three lines that count; OLD and FREE are left out.
        ASSERT_EQ(d->mshFlexDoctorsFee->rows(), 4);
        EXPECT_EQ(d->mshFlexDoctorsFee->textMatrix(1, 1), u"ALPHA VISIT");
        EXPECT_EQ(d->mshFlexDoctorsFee->textMatrix(2, 1), u"MIDDLE VISIT");
        EXPECT_EQ(d->mshFlexDoctorsFee->textMatrix(3, 1), u"ZETA VISIT");
        d->mshFlexDoctorsFee->setFocus();
        // The cursor starts on the first line, so one Down reaches row 2, MIDDLE VISIT, and Enter
        // returns its 1250.5.
        QTest::keyClick(d->mshFlexDoctorsFee, Qt::Key_Down);
        QTest::keyClick(d->mshFlexDoctorsFee, Qt::Key_Return);
    });
    EXPECT_EQ(frmDoctorsFee::ask(), 1250.5);
    EXPECT_EQ(widgets::instance<frmDoctorsFee>().SelectedDoctorFee, 1250.5);

    modal.then([](QDialog *dialog) {
        auto *d = qobject_cast<frmDoctorsFee *>(dialog);
        // Row 3 is ZETA VISIT at 300. The signal is emitted directly, so the pick depends on the
        // grid's current row and not on a mouse position.
        d->mshFlexDoctorsFee->setRow(3);
        emit d->mshFlexDoctorsFee->dblClick();
    });
    EXPECT_EQ(frmDoctorsFee::ask(), 300);

    // Esc: no pick; the last pick stays in the member.
    modal.then([](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(frmDoctorsFee::ask(), std::nullopt);
    EXPECT_EQ(widgets::instance<frmDoctorsFee>().SelectedDoctorFee, 300);
}

// A doctor's long name stands whole in the heading: on a second line under its start, or on as
// many as it needs, the list and the message moved down and the window grown to hold them; a run
// of letters longer than the heading is broken where its line ends. Every opening starts from
// the design size.
TEST_F(DoctorsFee, TheHeadingShowsALongNameWhole)
{
    // The first two names can break at blanks and need different numbers of lines. The third
    // starts with 30 letters without a blank, which can only be broken inside the run.
    const QString names[] = {
        QStringLiteral("DELA CRUZ-VILLANUEVA, JOSEFINA BAUTISTA"),
        QStringLiteral("VILLANUEVA-WOLFENSTEIN DE LOS SANTOS Y VILLAVICENCIO, MAXIMILIANO "
                       "WENCESLAO BARTOLOME DE LA SANTISIMA TRINIDAD"),
        QString(30, QLatin1Char('W')) + QStringLiteral(", MARIA"),
    };
    // The heading may add line breaks of its own, so the texts are compared with all white space
    // removed. What remains shows that no letter was lost or added.
    const auto letters = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral("\\s")));
    };
    QList<int> heights;
    // In the second round the shortest name follows names that made the window grow. If the size
    // carried over from one opening to the next, its height would differ from that of the first
    // round.
    for (int opening = 0; opening < 2; ++opening)
        for (const QString &name : names) {
            SCOPED_TRACE(name.toStdString());
            frmDoctorsFee &d = list("D1");
            d.DoctorName = name;
            modal.then([&, name](QDialog *dialog) {
                auto *d = qobject_cast<frmDoctorsFee *>(dialog);
                ASSERT_TRUE(d);
                heights << dialog->height();
                EXPECT_EQ(letters(d->lblDoctor->text()),
                          letters(QStringLiteral("List of Professional Fees of ") + name));
                // The height the label needs at its present width must not exceed the height it
                // has, or the last lines would be cut off.
                EXPECT_LE(d->lblDoctor->heightForWidth(d->lblDoctor->width()),
                          d->lblDoctor->height());
                // Heading, list and message must stay stacked in this order without overlapping,
                // and the message must still end inside the window.
                EXPECT_LE(d->lblDoctor->geometry().bottom(),
                          d->mshFlexDoctorsFee->geometry().top());
                EXPECT_LE(d->mshFlexDoctorsFee->geometry().bottom(),
                          d->fraMessage->geometry().top());
                EXPECT_TRUE(dialog->rect().contains(d->fraMessage->geometry()));
                const QList<widgets::ClippedText> clipped = widgets::clippedTexts(dialog);
                EXPECT_TRUE(clipped.isEmpty()) << widgets::describe(clipped).toStdString();
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
            frmDoctorsFee::ask();
        }
    // A failed ASSERT inside the lambda leaves only the lambda, so the count is checked here
    // before the rounds are compared: three names in two rounds make six heights.
    ASSERT_EQ(heights.size(), 6);
    EXPECT_EQ(heights.mid(3), heights.mid(0, 3)) << "each opening as tall as the last one";
}

} // namespace
