// Every way out of a record window (its Close or Exit, Escape, the close box, which Alt+F4 and
// the window manager's close also reach) asks one question while the record holds a change, and
// No keeps the window and the change: the close box and Alt+F4 once dropped a typed surgeon of
// the nurses' record, and Exit and the close box a typed diagnosis of the delivery record,
// without a word. An unchanged record closes unasked, by every way out.
#include "delivery/frmDelivery.h"
#include "or_chart/frmChart.h"
#include "or_chart/frmChart_QZ.h"
#include "or_record/frmSurgicalMemo.h"
#include "window_catalogue.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

struct RecordWindowCase
{
    const char *name;
    std::function<widgets::Window &()> window;
    // The box a nurse types into, as the ward's roads did.
    std::function<QWidget *(widgets::Window &)> box;
    const char *question;
};

template<class W> std::function<widgets::Window &()> recordWindow()
{
    return [] {
        return std::ref(static_cast<widgets::Window &>(widgets::instance<W>()));
    };
}

template<class W, class B> std::function<QWidget *(widgets::Window &)> recordBox(B W::*member)
{
    return [member](widgets::Window &w) -> QWidget * {
        return (static_cast<W &>(w).*member)[0];
    };
}

QList<RecordWindowCase> recordWindowCases()
{
    using namespace or_chart;
    using namespace or_record;
    const char *close = "Are you sure to close this window?";
    return {
        {"frmChart_QZ", recordWindow<frmChart_QZ>(), recordBox(&frmChart_QZ::txtSurgeon), close},
        {"frmChart", recordWindow<frmChart>(), recordBox(&frmChart::txtEntry), close},
        {"frmSurgicalMemo", recordWindow<frmSurgicalMemo>(),
         recordBox(&frmSurgicalMemo::txtSurgeon), close},
        {"frmDelivery", recordWindow<delivery::frmDelivery>(),
         recordBox(&delivery::frmDelivery::txtEntry),
         "You have unsaved entry.  Do you wish to exit?"},
    };
}

// The window's own way out: its Close or Exit button.
QPushButton *recordExitButton(QWidget &window)
{
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        const QString caption = QString(button->text()).remove(QLatin1Char('&')).trimmed();
        if (button->isVisible() && (caption == u"Exit" || caption == u"Close"))
            return button;
    }
    return nullptr;
}

QString boxText(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    return qobject_cast<const QPlainTextEdit *>(box)->toPlainText();
}

struct RecordWayOut
{
    const char *name;
    std::function<void(widgets::Window &, QWidget *box)> take;
};

const RecordWayOut recordWaysOut[] = {
    {"Close or Exit",
     [](widgets::Window &w, QWidget *) {
         QPushButton *exit = recordExitButton(w);
         ASSERT_NE(exit, nullptr) << "no Close or Exit button";
         QTest::mouseClick(exit, Qt::LeftButton);
     }},
    {"Escape",
     [](widgets::Window &, QWidget *box) {
         QTest::keyClick(box, Qt::Key_Escape);
     }},
    {"close box",
     [](widgets::Window &w, QWidget *) {
         w.close();
     }},
};

TEST_F(WalkTest, EveryWayOutOfAChangedRecordAsksAndNoKeepsTheChange)
{
    for (const RecordWindowCase &c : recordWindowCases()) {
        SCOPED_TRACE(c.name);
        widgets::Window &w = c.window();
        const bool shown = showAsOpened(w, widgets::vbOK, [&](QWidget &) {
            QApplication::setActiveWindow(&w);
            QWidget *box = c.box(w);
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("MA"));
            const QString typed = boxText(box);
            ASSERT_TRUE(typed.contains(u"MA")) << "the typing did not arrive";
            for (const RecordWayOut &way : recordWaysOut) {
                SCOPED_TRACE(way.name);
                widgets::MsgBoxScript asked;
                asked.answer(widgets::vbNo);
                way.take(w, box);
                ASSERT_EQ(asked.texts(), QStringList {QLatin1String(c.question)});
                EXPECT_EQ(asked.shown().first().title, u"Confirmation");
                EXPECT_EQ(asked.shown().first().style, widgets::vbYesNo | widgets::vbQuestion);
                ASSERT_TRUE(w.isLoaded()) << "No keeps the window";
                EXPECT_EQ(boxText(box), typed) << "No keeps the change";
            }
            widgets::MsgBoxScript asked;
            asked.answer(widgets::vbYes);
            w.close();
            EXPECT_EQ(asked.shown().size(), 1);
            EXPECT_FALSE(w.isLoaded()) << "Yes leaves";
        });
        EXPECT_TRUE(shown);
    }
}

// The operation records' Close asked its question of a record left as it was loaded too.
TEST_F(WalkTest, AnUnchangedRecordClosesUnaskedByEveryWayOut)
{
    for (const RecordWindowCase &c : recordWindowCases())
        for (const RecordWayOut &way : recordWaysOut) {
            SCOPED_TRACE(std::string(c.name) + ", " + way.name);
            widgets::Window &w = c.window();
            const bool shown = showAsOpened(w, widgets::vbOK, [&](QWidget &) {
                QApplication::setActiveWindow(&w);
                QWidget *box = c.box(w);
                box->setFocus();
                widgets::MsgBoxScript asked;
                asked.answer(widgets::vbYes);
                way.take(w, box);
                EXPECT_EQ(asked.texts(), QStringList {});
                EXPECT_FALSE(w.isLoaded());
            });
            EXPECT_TRUE(shown);
        }
}

} // namespace
