#include "platform/widgets/script_failure_gtest.h"
#include "platform/widgets/window_parts.h"
#include "support/waiting.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace widgets;

namespace {

// A titled dialog with one box whose Enter searches, over an Enter-as-Tab window with a
// default button: Enter must reach neither.
class frmTitled : public TitledDialog
{
public:
    frmTitled()
        : TitledDialog(QStringLiteral("List Of Users"), 3000, 1500, QStringLiteral("Users "))
    {
        setEnterAsTab(true);
    }

    QLineEdit *txtSearch = nullptr;
    QLineEdit *txtOther = nullptr;
    QPushButton *cmdOK = nullptr;
    int searches = 0;
    int clicks = 0;

protected:
    void onLoad() override
    {
        TitledDialog::onLoad();
        txtSearch = new QLineEdit(this);
        place(txtSearch, 120, 600, 1500, 315);
        txtOther = new QLineEdit(this);
        place(txtOther, 120, 1000, 1500, 315);
        cmdOK = new QPushButton(QStringLiteral("OK"), this);
        cmdOK->setDefault(true);
        place(cmdOK, 1800, 1000, 900, 375);
        onEnter(txtSearch, [this] { ++searches; });
        connect(cmdOK, &QPushButton::clicked, this, [this] { ++clicks; });
    }
};

TEST(WindowParts, TitledDialogPlacesInTwipsAndEnterRunsOnlyTheBoxAction)
{
    installGTestScriptFailureHandler();
    auto &w = instance<frmTitled>();
    w.load();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("List Of Users"));
    EXPECT_EQ(w.lblTitle->text(), QStringLiteral("Users "));
    EXPECT_EQ(w.lblTitle->geometry(), twipsRect(0, 0, 3000, TitledDialog::stripHeight));
    EXPECT_EQ(w.size(), QSize(200, 100));
    EXPECT_EQ(w.txtSearch->geometry(), QRect(8, 40, 100, 21));
    EXPECT_TRUE(w.styles() & NoTitleBar);
    EXPECT_TRUE(w.keyPreview());

    w.show();
    w.activateWindow();
    ASSERT_TRUE(testsupport::waitForWindowActive(&w));
    w.txtSearch->setFocus();
    QTest::keyClick(w.txtSearch, Qt::Key_Return);
    QTest::keyClick(w.txtSearch, Qt::Key_Enter);
    EXPECT_EQ(w.searches, 2);
    EXPECT_EQ(w.clicks, 0) << "the default button is not pressed";
    EXPECT_TRUE(w.txtSearch->hasFocus()) << "Enter-as-Tab does not move on";
    windows::destroyAll();
    setScriptFailureHandler({});
}

} // namespace

// The strip is the window's font of the moment in bold, white on navy, and keeps that font when
// the window takes another one later.
TEST(WindowParts, AStripIsTheWindowsFontInBoldWhiteOnNavy)
{
    QWidget window;
    window.setFont(QFont(QStringLiteral("Liberation Serif"), 12));
    QLabel *strip = widgets::addTitleStrip(&window, QStringLiteral("Mark-Up Entry"), 4500);
    EXPECT_EQ(strip->font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(strip->font().pointSize(), 12);
    EXPECT_TRUE(strip->font().bold());
    EXPECT_TRUE(strip->autoFillBackground());
    EXPECT_EQ(strip->palette().color(strip->backgroundRole()), QColor(0x00, 0x00, 0x80));
    EXPECT_EQ(strip->palette().color(strip->foregroundRole()), QColor(Qt::white));

    window.setFont(QFont(QStringLiteral("Liberation Mono"), 9));
    EXPECT_EQ(strip->font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(strip->font().pointSize(), 12);
}

TEST(WindowParts, AStripTakesItsFontDownThenMoreLinesUntilALongTextIsWhole)
{
    QWidget window;
    QLabel *strip = widgets::addTitleStrip(&window, QStringLiteral("Mother in Labor"), 4800);
    strip->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));

    widgets::setStripText(strip, QStringLiteral("Mother in Labor - CRUZ, ANA"));
    EXPECT_EQ(strip->font().pointSize(), 12) << "a short text keeps the strip's font";

    // A little too long: one line, in a smaller font.
    const QString longer = QStringLiteral("Mother in Labor - DELA CRUZ, JOSEFINA");
    widgets::setStripText(strip, longer);
    EXPECT_EQ(strip->text(), longer);
    EXPECT_LT(strip->font().pointSize(), 12);
    EXPECT_GE(strip->font().pointSize(), 8);
    EXPECT_LE(QFontMetrics(strip->font()).horizontalAdvance(longer), strip->width());

    const QString longText
        = QStringLiteral("Mother in Labor - DELA CRUZ-VILLANUEVA, JOSEFINA BAUTISTA");
    // Too long for one line even at the smallest size: whole, at the strip's own size, on as
    // many lines as it needs; the strip grows and what stands under it moves down as far.
    QWidget *below = widgets::place(new QWidget(&window), 120, 600, 4000, 300);
    window.resize(strip->width(), 200);
    strip->resize(120, strip->height());
    strip->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    const int stripHeight = strip->height();
    widgets::setStripText(strip, longText);
    EXPECT_EQ(strip->text(), longText);
    EXPECT_EQ(strip->font().pointSize(), 12);
    EXPECT_EQ(strip->toolTip(), QString());
    EXPECT_TRUE(strip->wordWrap());
    EXPECT_LE(strip->heightForWidth(strip->width()), strip->height());
    const int grown = strip->height() - stripHeight;
    EXPECT_GT(grown, 0);
    EXPECT_EQ(below->y(), widgets::twipsToPixels(600) + grown);
    EXPECT_EQ(window.height(), 200 + grown);
    widgets::setStripText(strip, QStringLiteral("Labor"));
    EXPECT_EQ(strip->toolTip(), QString()) << "a whole text needs no tooltip";

    // In a laid-out window, which cannot grow so: its start, and the whole in the tooltip.
    QWidget laidOut;
    auto *column = new QVBoxLayout(&laidOut);
    QLabel *inLayout = widgets::addTitleStrip(&laidOut, QStringLiteral("Patient"), 1800);
    column->addWidget(inLayout);
    inLayout->resize(120, inLayout->height());
    widgets::setStripText(inLayout, longText);
    EXPECT_TRUE(inLayout->text().startsWith(QStringLiteral("Mother in")))
        << inLayout->text().toStdString();
    EXPECT_TRUE(inLayout->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(inLayout->toolTip(), longText);
}

namespace {

// Every control's place in the window laid out at its size hint (and `extra` beyond it), shown,
// so that the frames lay out their insides too.
QList<QRect> controlPlaces(QWidget &window, QSize extra = QSize(0, 0))
{
    window.resize(window.sizeHint() + extra);
    window.show();
    testsupport::settle();
    QList<QRect> rects;
    for (QWidget *w : window.findChildren<QWidget *>())
        rects << QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
    return rects;
}

// The controls of one form, made in the same order for both ways of laying it out.
struct Form
{
    QWidget window;
    QLabel *band = new QLabel(QStringLiteral("Clear Patient for Discharge"));
    QLineEdit *name = new QLineEdit;
    QLineEdit *number = new QLineEdit;
    QPlainTextEdit *remarks = new QPlainTextEdit;
    QLineEdit *code = new QLineEdit;
    QLabel *note = new QLabel(QStringLiteral("Checked by the station"));
    QPushButton *save = new QPushButton(QStringLiteral("&Save"));
    QPushButton *ignore = new QPushButton(QStringLiteral("&Ignore"));

    QList<QRect> places() { return controlPlaces(window); }
};

} // namespace

// A window laid out by hand moves to the builder without a control moving: nested columns,
// titled frames with caption rows (captions held to the top beside a tall box), a grid of
// cells and the button row keep Qt's own margins and spacing.
TEST(WindowParts, ANestedLayoutStandsWhereTheSameLayoutsByHandPutIt)
{
    Form byHand;
    {
        Form &f = byHand;
        auto *layout = new QVBoxLayout(&f.window);
        layout->addWidget(f.band);
        auto *columns = new QHBoxLayout;
        auto *left = new QVBoxLayout;
        auto *group = new QGroupBox(QStringLiteral("Patient"));
        auto *rows = new QGridLayout(group);
        const Qt::Alignment top = Qt::AlignLeft | Qt::AlignTop;
        rows->addWidget(new QLabel(QStringLiteral("Last Name ")), 0, 0, top);
        rows->addWidget(f.name, 0, 1);
        rows->addWidget(new QLabel(QStringLiteral("Remarks")), 1, 0, top);
        rows->addWidget(f.remarks, 1, 1);
        left->addWidget(group);
        columns->addLayout(left);
        auto *right = new QVBoxLayout;
        auto *cells = new QGridLayout;
        cells->addWidget(f.number, 0, 0);
        cells->addWidget(f.code, 1, 0, 1, 2);
        right->addLayout(cells);
        right->addStretch();
        columns->addLayout(right);
        layout->addLayout(columns);
        layout->addWidget(f.note, 0, Qt::AlignRight);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(f.save);
        buttons->addWidget(f.ignore);
        layout->addLayout(buttons);
    }

    Form built;
    {
        Form &f = built;
        LayoutBuilder form = LayoutBuilder::within(&f.window);
        form.add(f.band);
        LayoutBuilder sides = form.columns();
        LayoutBuilder group = sides.column().group(QStringLiteral("Patient"));
        const Qt::Alignment top = Qt::AlignLeft | Qt::AlignTop;
        group.row(QStringLiteral("Last Name "), f.name, top);
        group.row(QStringLiteral("Remarks"), f.remarks, top);
        LayoutBuilder right = sides.column();
        right.cell(0, 0, f.number);
        right.cell(1, 0, f.code, 1, 2);
        right.stretch();
        form.add(f.note, Qt::AlignRight);
        form.buttons({f.save, f.ignore});
    }

    const QList<QRect> expected = byHand.places();
    const QList<QRect> actual = built.places();
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual.at(i), expected.at(i)) << "control " << i;
    EXPECT_EQ(built.window.sizeHint(), byHand.window.sizeHint());
}

namespace {

// The controls of a sign-in form and a report prompt, made in the same order for both ways.
struct SignInForm
{
    QWidget window;
    QLabel *intro = new QLabel(QStringLiteral("Please sign in."));
    QLabel *heading = new QLabel(QStringLiteral("Scheduled Details"));
    QLineEdit *id = new QLineEdit;
    QLineEdit *employee = new QLineEdit;
    QPushButton *search = new QPushButton(QStringLiteral("..."));
    QLabel *view = new QLabel(QStringLiteral("View"));
    QPushButton *save = new QPushButton(QStringLiteral("Save"));
    QLabel *from = new QLabel(QStringLiteral("FROM"));
    QLineEdit *date = new QLineEdit;
    QPushButton *ok = new QPushButton(QStringLiteral("&View"));
    QPushButton *close = new QPushButton(QStringLiteral("&Close"));
    QPlainTextEdit *list = new QPlainTextEdit;
    QPushButton *refresh = new QPushButton(QStringLiteral("&Refresh"));
    QLabel *icon = new QLabel(QStringLiteral("!"));
    QLabel *guide = new QLabel(QStringLiteral("Enter the hospital number."));

    // Laid out larger than it needs, so that the stretch factors share the room left.
    QList<QRect> places() { return controlPlaces(window, QSize(160, 120)); }
};

} // namespace

// Style form rows (an empty caption, a field of parts side by side, rows across both columns), a
// row of buttons across the columns of a grid, and parts and controls that take the room left
// stand where Qt's own layouts written by hand put them.
TEST(WindowParts, FormRowsGridPartsAndStretchStandWhereTheLayoutsByHandPutThem)
{
    SignInForm byHand;
    {
        SignInForm &f = byHand;
        auto *layout = new QVBoxLayout(&f.window);
        layout->addWidget(f.intro);
        auto *form = new QFormLayout;
        form->addRow(f.heading);
        form->addRow(QStringLiteral("User ID"), f.id);
        auto *employee = new QHBoxLayout;
        employee->addWidget(f.employee, 1);
        employee->addWidget(f.search);
        form->addRow(QStringLiteral(" User Name"), employee);
        form->addRow(QString(), f.view);
        auto *formButtons = new QHBoxLayout;
        formButtons->addStretch();
        formButtons->addWidget(f.save);
        form->addRow(formButtons);
        layout->addLayout(form);
        auto *grid = new QGridLayout;
        grid->addWidget(f.from, 0, 0);
        grid->addWidget(f.date, 0, 1);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(f.ok);
        buttons->addWidget(f.close);
        grid->addLayout(buttons, 1, 0, 1, 2);
        grid->setColumnStretch(1, 1);
        layout->addLayout(grid);
        auto *top = new QHBoxLayout;
        auto *left = new QVBoxLayout;
        left->addWidget(f.list, 1);
        top->addLayout(left, 2);
        auto *right = new QVBoxLayout;
        right->addWidget(f.refresh);
        right->addStretch();
        top->addLayout(right, 1);
        layout->addLayout(top, 1);
        auto *band = new QHBoxLayout;
        band->addWidget(f.icon);
        band->addWidget(f.guide, 1);
        layout->addLayout(band);
    }

    SignInForm built;
    QLabel *idCaption = nullptr;
    {
        SignInForm &f = built;
        LayoutBuilder form = LayoutBuilder::within(&f.window);
        form.add(f.intro);
        form.fieldAcross(f.heading);
        form.field(QStringLiteral("User ID"), f.id);
        idCaption = form.lastCaption();
        LayoutBuilder employee = form.fieldColumns(QStringLiteral(" User Name"));
        employee.fill(f.employee);
        employee.add(f.search);
        form.field(QString(), f.view);
        EXPECT_EQ(form.lastCaption(), nullptr) << "an empty caption makes no label";
        LayoutBuilder formButtons = form.fieldColumnsAcross();
        formButtons.stretch();
        formButtons.add(f.save);
        form.cell(0, 0, f.from);
        form.cell(0, 1, f.date);
        LayoutBuilder buttons = form.cellColumns(1, 0, 1, 2);
        buttons.stretch();
        buttons.add(f.ok);
        buttons.add(f.close);
        form.columnStretch(1, 1);
        LayoutBuilder top = form.columns(1);
        top.column(2).fill(f.list);
        LayoutBuilder right = top.column(1);
        right.add(f.refresh);
        right.stretch();
        LayoutBuilder band = form.columns();
        band.add(f.icon);
        band.fill(f.guide);
    }
    ASSERT_NE(idCaption, nullptr);
    EXPECT_EQ(idCaption->text(), QStringLiteral("User ID"));
    EXPECT_EQ(idCaption->buddy(), built.id);

    const QList<QRect> expected = byHand.places();
    const QList<QRect> actual = built.places();
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual.at(i), expected.at(i)) << "control " << i;
    EXPECT_EQ(built.window.sizeHint(), byHand.window.sizeHint());
}

namespace {

// The controls of a window with parts of its own margins, spacing and shapes, made in the same
// order for both ways of laying it out.
struct TightForm
{
    QWidget window;
    QPlainTextEdit *viewer = new QPlainTextEdit;
    QCheckBox *checks[4]
        = {new QCheckBox(QStringLiteral("Penicillin")), new QCheckBox(QStringLiteral("Sulfa")),
           new QCheckBox(QStringLiteral("Latex")), new QCheckBox(QStringLiteral("Iodine"))};
    QPlainTextEdit *notes = new QPlainTextEdit; // taller than the frame beside it
    QWidget *band = new QWidget;
    QLabel *given = new QLabel(QStringLiteral("Prophylaxis Given"));
    QLineEdit *drug = new QLineEdit;
    QLabel *current = new QLabel(QStringLiteral("Current Station"));
    QLabel *all = new QLabel(QStringLiteral("All Stations"));
    QWidget *page = new QWidget;
    QLabel *caption = new QLabel(QStringLiteral("Diagnosis:"));
    QLineEdit *diagnosis = new QLineEdit;
    QPlainTextEdit *history = new QPlainTextEdit;

    QList<QRect> places() { return controlPlaces(window, QSize(80, 120)); }
};

} // namespace

// A part's own margins and spacing (a viewer edge to edge, a tight frame of check boxes, links
// close together with a gap between them), a frame laid out as one grid beside a taller box
// (its rows spread over the frame), a widget laid out as one row taking more room than its
// controls, and a page that a second builder goes on filling stand where the same layouts by
// hand put them.
TEST(WindowParts, OwnMarginsSpacingShapesAndAContinuedPageStandWhereTheLayoutsByHandPutThem)
{
    TightForm byHand;
    {
        TightForm &f = byHand;
        auto *layout = new QVBoxLayout(&f.window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(f.viewer, 1);
        auto *side = new QHBoxLayout;
        auto *frame = new QGroupBox(QStringLiteral("Allergies"));
        auto *checks = new QGridLayout(frame);
        checks->setContentsMargins(6, 2, 6, 2);
        checks->setVerticalSpacing(0);
        for (int i = 0; i < 4; ++i)
            checks->addWidget(f.checks[i], i % 2, i / 2);
        side->addWidget(frame);
        side->addWidget(f.notes);
        layout->addLayout(side);
        layout->addWidget(f.band, 1);
        auto *band = new QHBoxLayout(f.band);
        band->addWidget(f.given);
        band->addWidget(f.drug);
        auto *links = new QHBoxLayout;
        links->setSpacing(2);
        links->addWidget(f.current);
        links->addSpacing(24);
        links->addWidget(f.all);
        links->addStretch();
        layout->addLayout(links);
        layout->addWidget(f.page);
        auto *grid = new QGridLayout(f.page);
        grid->addWidget(f.caption, 0, 0);
        grid->addWidget(f.diagnosis, 0, 1);
        grid->setRowStretch(1, 1);
        grid->setRowStretch(1, 0);
        grid->addWidget(f.history, 2, 0, 1, 2);
        grid->setRowStretch(2, 1);
    }

    TightForm built;
    {
        TightForm &f = built;
        using Shape = LayoutBuilder::Shape;
        LayoutBuilder form = LayoutBuilder::within(&f.window).margins(0, 0, 0, 0);
        form.fill(f.viewer);
        LayoutBuilder side = form.columns();
        LayoutBuilder frame = side.group(QStringLiteral("Allergies"), nullptr, Shape::Grid)
                                  .margins(6, 2, 6, 2)
                                  .rowSpacing(0);
        for (int i = 0; i < 4; ++i)
            frame.cell(i % 2, i / 2, f.checks[i]);
        side.add(f.notes);
        form.fill(f.band);
        LayoutBuilder band = LayoutBuilder::within(f.band, Shape::Row);
        band.add(f.given);
        band.add(f.drug);
        LayoutBuilder links = form.columns();
        links.spacing(2);
        links.add(f.current);
        links.space(24);
        links.add(f.all);
        links.stretch();
        form.add(f.page);
        LayoutBuilder first = LayoutBuilder::within(f.page, Shape::Grid);
        first.cell(0, 0, f.caption);
        first.cell(0, 1, f.diagnosis);
        first.rowStretch(1, 1);
        // A second builder of the page goes on in the same grid, below the first one's rows.
        LayoutBuilder second = LayoutBuilder::within(f.page);
        const int row = second.cellRows();
        EXPECT_EQ(row, 2);
        second.rowStretch(row - 1, 0);
        second.cell(row, 0, f.history, 1, 2);
        second.rowStretch(row, 1);
    }

    const QList<QRect> expected = byHand.places();
    const QList<QRect> actual = built.places();
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual.at(i), expected.at(i)) << "control " << i;
    EXPECT_EQ(built.window.sizeHint(), byHand.window.sizeHint());
}
