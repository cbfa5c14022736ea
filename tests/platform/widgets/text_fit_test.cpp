// The walker that finds texts not shown whole, and the kit's own answers: read-only boxes show
// their start and the rest as a tooltip, cut cells and lines show theirs, a laid-out dialog is as
// wide as its title, a check-box list line is as wide as its text.
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/column_fit.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/text_fit.h"
#include "platform/widgets/window_model.h"
#include "support/waiting.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>

using namespace widgets;

namespace {

// Far wider than the 100-pixel boxes and columns below, so a place that cannot grow has to cut it.
const QString longName = QStringLiteral("DELA CRUZ-VILLANUEVA, JOSEFINA BAUTISTA");

// A shown panel with the kit's program-wide filter in place (a window of the kit installs it).
class TextFitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The probe is gone when SetUp returns, and the tests rely on the filters staying in place
        // after it.
        Window probe; // installs the kit's filters
        panel.setWindowTitle(QStringLiteral("Panel"));
        panel.resize(400, 300);
    }

    // Pending events are processed after showing, so layouts and positions have settled before a
    // test measures them.
    void show()
    {
        panel.show();
        testsupport::settle();
    }

    // Joins the kind of fault and the text it concerns with a blank. A fault without a text
    // therefore ends in a blank, as in "scrolls sideways ", and the expected strings must keep it.
    QStringList faults()
    {
        QStringList out;
        for (const ClippedText &c : clippedTexts(&panel, options))
            out << c.fault + QStringLiteral(" ") + c.text;
        return out;
    }

    // Owns the widgets the tests create with it as parent, which is why they are made with plain
    // new and not deleted.
    QWidget panel;
    // Read afresh at each call of faults(), so a test can change it between two checks of the same
    // panel.
    FitOptions options;
};

TEST_F(TextFitTest, FindsWhatIsNotWholeAndNothingElse)
{
    struct Case
    {
        const char *what;
        // Must give its widgets the window passed in as parent, because they are shown and
        // destroyed with it.
        std::function<void(QWidget &)> build;
        QStringList faults;
    };
    // Faulty cases stand beside near twins that must stay silent: a cut read-only box and an
    // editable one with the same text and width, a covered caption and one repeated two pixels off
    // as a shadow. The mnemonic ampersand of the button is not part of the reported text.
    const QList<Case> cases {
        {"a label with room",
         [](QWidget &p) { (new QLabel(QStringLiteral("Age"), &p))->setGeometry(10, 10, 80, 20); },
         {}},
        {"a label too narrow",
         [](QWidget &p) {
             (new QLabel(QStringLiteral("Admission No."), &p))->setGeometry(10, 10, 40, 20);
         },
         {"cut Admission No."}},
        {"a label too low for its line",
         [](QWidget &p) { (new QLabel(QStringLiteral("Age"), &p))->setGeometry(10, 10, 80, 6); },
         {"cut (height) Age"}},
        {"a button too narrow",
         [](QWidget &p) {
             (new QPushButton(QStringLiteral("&View DR Packages"), &p))
                 ->setGeometry(10, 10, 60, 30);
         },
         {"cut View DR Packages"}},
        {"a frame title too long",
         [](QWidget &p) {
             (new QGroupBox(QStringLiteral("List of Examinations with Results"), &p))
                 ->setGeometry(10, 10, 60, 60);
         },
         {"cut List of Examinations with Results"}},
        {"a read-only box too narrow",
         [](QWidget &p) {
             auto *box = new QLineEdit(longName, &p);
             // Being read-only is what makes the cut text a fault; the next case differs in this
             // alone and expects none.
             box->setReadOnly(true);
             box->setGeometry(10, 10, 100, 22);
         },
         {QStringLiteral("cut ") + longName}},
        {"a box being typed in scrolls",
         [](QWidget &p) { (new QLineEdit(longName, &p))->setGeometry(10, 10, 100, 22); },
         {}},
        {"a caption over its box",
         [](QWidget &p) {
             (new QLabel(QStringLiteral("Age"), &p))->setGeometry(10, 10, 60, 20);
             (new QLineEdit(&p))->setGeometry(20, 10, 60, 20);
         },
         {"covered Age"}},
        {"a caption drawn twice as its own shadow",
         [](QWidget &p) {
             (new QLabel(QStringLiteral("DR Staff"), &p))->setGeometry(10, 10, 100, 20);
             (new QLabel(QStringLiteral("DR Staff"), &p))->setGeometry(12, 12, 100, 20);
         },
         {}},
        {"a box past the frame holding it",
         [](QWidget &p) {
             auto *frame = new QGroupBox(&p);
             // The box inside starts at 30 and is 30 high, so it ends at 60, ten pixels below the
             // frame's height of 50.
             frame->setGeometry(10, 10, 100, 50);
             (new QLineEdit(frame))->setGeometry(10, 30, 60, 30);
         },
         {"past its parent "}},
        {"dark text on a dark panel",
         [](QWidget &p) {
             auto *band = new QLabel(QStringLiteral("Close"), &p);
             // A label paints no background of its own by default; without this the dark Window
             // colour would not be behind the text.
             band->setAutoFillBackground(true);
             QPalette palette = band->palette();
             palette.setColor(QPalette::Window, QColor(0, 0, 128));
             palette.setColor(QPalette::WindowText, Qt::black);
             band->setPalette(palette);
             band->setGeometry(10, 10, 80, 20);
         },
         {"faint Close"}},
        {"a part that needs scrolling",
         [](QWidget &p) {
             auto *area = new QScrollArea(&p);
             area->setGeometry(0, 0, 200, 100);
             // Has no parent here because setWidget takes ownership. It keeps its height of 400 in
             // an area 100 high, since a scroll area does not resize its widget by default.
             auto *inside = new QWidget;
             inside->resize(180, 400);
             area->setWidget(inside);
         },
         {"scrolls "}},
    };
    for (const Case &c : cases) {
        // A new window for each case keeps widgets of one case from covering those of another. It
        // needs a title, because a missing one is reported as a fault too.
        QWidget shown;
        shown.setWindowTitle(QStringLiteral("Panel"));
        shown.resize(400, 300);
        c.build(shown);
        shown.show();
        testsupport::settle();
        QStringList found;
        for (const ClippedText &t : clippedTexts(&shown))
            found << t.fault + QStringLiteral(" ") + t.text;
        EXPECT_EQ(found, c.faults) << c.what;
    }
}

TEST_F(TextFitTest, GridHeadingsAndCellsAreWholeUnlessTheColumnElidesByDesign)
{
    auto *grid = new FlexGrid(&panel);
    // Column widths are in twips, 15 to the pixel: 300 and 1500 make 20 and 100 pixels, so the
    // columns take 120 of the 122.
    grid->setGeometry(0, 0, 122, 200); // no room beyond its columns
    grid->setColumns({{QString(), 0},
                      {QStringLiteral("DEPT"), 300}, // 20 pixels: the heading is cut
                      {QStringLiteral("Patient Name"), 1500}});
    grid->setRows(2);
    grid->setTextMatrix(1, 2, longName);
    show();
    EXPECT_EQ(faults(), (QStringList {"cut DEPT", QStringLiteral("cut ") + longName}));

    // Named as a column whose names may end in an ellipsis: its cut cell shows the whole name
    // as a tooltip, and the check lets it be.
    options.elided = {QStringLiteral("Patient Name")};
    EXPECT_EQ(faults(), QStringList {"cut DEPT"});
    // The grid counts its heading row and its leading column, the model neither, so cell (1, 2) of
    // the grid is index (0, 1) of the model.
    const QModelIndex cell = grid->model()->index(0, 1);
    EXPECT_EQ(elidedItemToolTip(grid, cell), longName);
    grid->setTextMatrix(1, 2, QStringLiteral("LIM, GRACE"));
    EXPECT_EQ(elidedItemToolTip(grid, cell), QString()) << "a whole name needs no tooltip";
}

TEST_F(TextFitTest, AGridWiderThanItselfScrollsSideways)
{
    auto *grid = new FlexGrid(&panel);
    grid->setGeometry(0, 0, 200, 120);
    // 1500 and 2000 twips are about 100 and 133 pixels, together more than the grid's 200.
    grid->setColumns(
        {{QString(), 0}, {QStringLiteral("Code"), 1500}, {QStringLiteral("STAT"), 2000}});
    show();
    EXPECT_EQ(faults(), QStringList {"scrolls sideways "});
}

TEST_F(TextFitTest, WindowTitleIsThereAndWhole)
{
    // Clears the title SetUp gave, so the first check sees a window with none and the second one
    // whose title is too long for 150 pixels.
    panel.setWindowTitle(QString());
    show();
    EXPECT_EQ(faults(), QStringList {"no title "});
    panel.setWindowTitle(QStringLiteral("Discharges /Room Transfer"));
    panel.resize(150, 100);
    testsupport::settle();
    EXPECT_EQ(faults(), QStringList {"title cut Discharges /Room Transfer"});
}

TEST_F(TextFitTest, LaidOutDialogIsAsWideAsItsTitle)
{
    QWidget dialog;
    dialog.setWindowTitle(QStringLiteral("Discharges /Room Transfer"));
    // The layout holds one short label and no size is set, so the contents alone would ask for
    // less width than the title needs.
    auto *row = new QHBoxLayout(&dialog);
    row->addWidget(new QLabel(QStringLiteral("Room")));
    dialog.show();
    testsupport::settle();
    EXPECT_GE(dialog.width(), titleBarWidth(dialog.windowTitle()));
}

TEST_F(TextFitTest, BoxNotTypedInShowsItsStartAndTheRestAsATooltip)
{
    auto *box = new QLineEdit(&panel);
    box->setGeometry(10, 10, 100, 22);
    box->setReadOnly(true);
    show();
    for (const QString &text : {QStringLiteral("12/11/2026 09:09:38 AM"), longName}) {
        // QLineEdit puts the cursor at the end when its text is set, which scrolls a long text to
        // its end. A position of 0 shows that the kit has moved it back.
        box->setText(text);
        EXPECT_EQ(box->cursorPosition(), 0) << text.toStdString();
    }
    // A box made read-only after its text was set.
    auto *later = new QLineEdit(longName, &panel);
    later->setGeometry(10, 40, 100, 22);
    later->show();
    // The text does not change here, so the switch to read-only must itself bring the start into
    // view.
    later->setReadOnly(true);
    EXPECT_EQ(later->cursorPosition(), 0);

    // The tooltip event is sent directly, so the test needs no mouse and no hover delay. The box
    // holds the long name by now, the last text of the loop.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &help);
    EXPECT_EQ(QToolTip::text(), longName);
    QToolTip::hideText();

    // A box being typed in keeps its cursor where typing left it, also while a message box
    // has the focus; once the focus has moved on in the window it shows its start.
    auto *typed = new QLineEdit(&panel);
    typed->setGeometry(10, 70, 100, 22);
    auto *next = new QLineEdit(&panel);
    next->setGeometry(10, 100, 100, 22);
    typed->show();
    next->show();
    panel.activateWindow();
    typed->setFocus();
    // Focus arrives only once the window is active, which may take a few events. The checks after
    // this mean nothing without it, so the test stops if it never comes.
    ASSERT_TRUE(testsupport::waitUntil([typed] { return typed->hasFocus(); }));
    typed->setText(longName);
    EXPECT_EQ(typed->cursorPosition(), longName.size());
    // This is the reason Qt gives when the whole window loses activation, as when a message box
    // opens. Sending the event by hand leaves the real focus in the box, so the move to the next
    // box below is a true change of focus.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(typed, &away);
    EXPECT_EQ(typed->cursorPosition(), longName.size());
    next->setFocus(Qt::TabFocusReason);
    testsupport::settle();
    EXPECT_EQ(typed->cursorPosition(), 0);

    // A box the program fills while the focus is elsewhere (a name a search found) shows its
    // start, and the whole in its tooltip.
    next->setText(longName);
    // Takes the focus out of the box that had it, so the one filled below gets its text while no
    // box is being typed in.
    next->clearFocus();
    auto *filled = new QLineEdit(&panel);
    filled->setGeometry(10, 130, 100, 22);
    filled->show();
    filled->setText(longName);
    EXPECT_EQ(filled->cursorPosition(), 0);
    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), filled->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(filled, &tip);
    EXPECT_EQ(QToolTip::text(), longName);
    QToolTip::hideText();
}

TEST_F(TextFitTest, FittedColumnsKeepCodesWholeAndGiveTheRestToTheName)
{
    auto *grid = new FlexGrid(&panel);
    grid->setGeometry(0, 0, 300, 120);
    // 400 twips are about 26 pixels, too few for the codes, while Unit holds 100 pixels for a
    // single digit. The widths add up to less than the grid's 300 pixels, so the cuts come from
    // how the room is shared.
    grid->setColumns({{QString(), 0, {}, QString()},
                      {QStringLiteral("Code"), 400, Qt::AlignLeft, QString()},
                      {QStringLiteral("Description"), 2000, Qt::AlignLeft, QString()},
                      {QStringLiteral("Unit"), 1500, Qt::AlignLeft, QString()}});
    grid->setRows(3);
    grid->setTextMatrix(1, 1, QStringLiteral("DR001"));
    grid->setTextMatrix(2, 1, QStringLiteral("DR002"));
    grid->setTextMatrix(1, 2, QStringLiteral("NORMAL DELIVERY PACKAGE"));
    grid->setTextMatrix(1, 3, QStringLiteral("1"));
    show();
    // Designed widths cut the codes and the name beside a wide unit column.
    EXPECT_FALSE(faults().isEmpty());
    // Column 2, the description, is the one that takes what the others leave.
    fitColumns(grid, 2);
    EXPECT_EQ(faults(), QStringList {});
    EXPECT_EQ(grid->colWidth(0), 0) << "a hidden column stays hidden";
    // A wider grid gives the name the room it gains.
    const int before = grid->colWidth(2);
    grid->resize(400, 120);
    testsupport::settle();
    // fitColumns is not called again: the fit must follow the resize by itself. The gain of 100
    // pixels goes to the description alone, and colWidth counts in twips, so it grows by 1500.
    EXPECT_EQ(grid->colWidth(2), before + pixelsToTwips(100));
}

// A list view's columns take the room the same way: the room, number and time whole, the
// name the rest.
TEST_F(TextFitTest, AListViewsFittedColumnsKeepCodesWholeAndGiveTheRestToTheName)
{
    // Wider than SetUp made it, so that the list, 520 pixels wide, lies within its parent.
    panel.resize(560, 300);
    auto *list = new ListView(&panel);
    list->setGeometry(0, 0, 520, 120);
    list->addColumn(QStringLiteral("Patient"), 1000);
    list->addColumn(QStringLiteral("Room"), 300);
    list->addColumn(QStringLiteral("Notice Time"), 600);
    const int item = list->addItem(QString(), longName);
    // The item's own text fills the first column, so sub-item 1 belongs to Room and 2 to Notice
    // Time.
    list->setSubItem(item, 1, QStringLiteral("DR-101"));
    list->setSubItem(item, 2, QStringLiteral("03/09/2024 10:15 AM"));
    show();
    EXPECT_FALSE(faults().isEmpty());
    list->fitColumns(1);
    EXPECT_EQ(faults(), QStringList {});
    int widths = 0;
    for (int c = 0; c < list->columnCount(); ++c)
        widths += list->columnWidth(c);
    // Compared with the viewport, not the list's own width, because frame and scroll bars take
    // part of that.
    EXPECT_LT(widths, list->viewport()->width()) << "no sideways scrolling";
}

// A stored value in a laid-out window: its start and "…", the whole in the tooltip; it never
// widens the window, and it elides again as its room changes.
TEST_F(TextFitTest, AnElidedLabelNeverWidensItsWindow)
{
    auto *layout = new QHBoxLayout(&panel);
    auto *caption = new QLabel(QStringLiteral("ADDRESS :"), &panel);
    auto *value = new ElidedLabel(&panel);
    layout->addWidget(caption);
    // The stretch gives the value the room the caption leaves, so its text has to follow the
    // window's width.
    layout->addWidget(value, 1);
    QString address;
    // Each piece is 38 characters long, so six make 228 and the cut below leaves exactly 200.
    while (address.size() < 200)
        address += QStringLiteral("BLK 12 LOT 34 SAMPAGUITA ST. PORT ELM ");
    address.truncate(200);
    setElidedText(value, address);
    show();
    // The minimum must not depend on the stored text, or a long address would keep the window from
    // being made narrow.
    EXPECT_LT(panel.minimumSizeHint().width(), 200) << "a few letters' width, not the address's";
    EXPECT_EQ(value->wholeText(), address);
    EXPECT_TRUE(value->text().startsWith(QStringLiteral("BLK 12 LOT 34")));
    EXPECT_TRUE(value->text().endsWith(QStringLiteral("…")));
    EXPECT_EQ(value->toolTip(), address);
    EXPECT_EQ(faults(), QStringList {});
    // Taken before the resize, so that the growth of the shown part can be measured against it.
    const qsizetype shown = value->text().size();
    panel.resize(800, 300);
    testsupport::settle();
    EXPECT_GT(value->text().size(), shown) << "a wider room shows more";
    // A shorter text must clear both the ellipsis and the tooltip that the address left behind.
    setElidedText(value, QStringLiteral("PORT ELM"));
    EXPECT_EQ(value->text(), QStringLiteral("PORT ELM"));
    EXPECT_EQ(value->toolTip(), QString()) << "a whole text needs no tooltip";
}

TEST_F(TextFitTest, PaddedListLinesShowTheirBlanksShortAndKeepTheirText)
{
    // The line is 14 + 100 + 2 = 116 characters long, nearly all of them blanks, as columns padded
    // with spaces are.
    const QString padded
        = QStringLiteral("REHABILITATION") + QString(100, u' ') + QStringLiteral("RH");
    auto *plain = new CheckListBox(&panel);
    plain->setGeometry(0, 0, 200, 60);
    plain->addItem(padded);
    show();
    const QStringList found = faults();
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(found.first().startsWith(u"scrolls sideways")) << "padded past the list";
    auto *compact = new CheckListBox(&panel);
    compact->setCompactBlanks(true);
    compact->setGeometry(0, 70, 200, 60);
    compact->addItem(padded);
    compact->show();
    // The walker looks at the whole panel, so the plain list has to go or its fault would be found
    // again.
    delete plain;
    EXPECT_EQ(faults(), QStringList {});
    // Shortening the blanks is a matter of display: list() and text() must return all 116
    // characters, since callers may take the code from the padded line.
    EXPECT_EQ(compact->list(0), padded) << "the program reads the line as added";
    compact->setListIndex(0);
    EXPECT_EQ(compact->text(), padded);
}

TEST_F(TextFitTest, CheckListLineIsAsWideAsItsText)
{
    auto *list = new CheckListBox(&panel);
    list->setGeometry(0, 0, 200, 150);
    list->addItem(QStringLiteral("Blood typing       LBBB 103"));
    list->addItem(QStringLiteral("Complete blood count                     LBHEM 101"));
    show();
    EXPECT_EQ(faults(), QStringList {});
    // A maximum above 0 means the list knows its contents are wider than the viewport, so the code
    // at the end of the longer line can be reached.
    EXPECT_GT(list->horizontalScrollBar()->maximum(), 0) << "the longer line scrolls into view";
}

} // namespace
