#include "platform/widgets/script_failure_gtest.h"
#include "platform/widgets/window_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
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

TEST(WindowParts, AStripTakesItsFontDownUntilALongTextFits)
{
    QWidget window;
    QLabel *strip = widgets::addTitleStrip(&window, QStringLiteral("Mother in Labor"), 4800);
    strip->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));

    widgets::setStripText(strip, QStringLiteral("Mother in Labor - CRUZ, ANA"));
    EXPECT_EQ(strip->font().pointSize(), 12) << "a short text keeps the strip's font";

    const QString longText
        = QStringLiteral("Mother in Labor - DELA CRUZ-VILLANUEVA, JOSEFINA BAUTISTA");
    widgets::setStripText(strip, longText);
    EXPECT_LT(strip->font().pointSize(), 12);
    EXPECT_GE(strip->font().pointSize(), 8);
    // At the smallest font a text still too long ends in "..." and shows whole in the tooltip.
    if (strip->text() != longText) {
        EXPECT_EQ(strip->font().pointSize(), 8);
        EXPECT_TRUE(strip->text().endsWith(QChar(0x2026))) << strip->text().toStdString();
        EXPECT_EQ(strip->toolTip(), longText);
    }
    if (strip->font().pointSize() > 8)
        EXPECT_LE(QFontMetrics(strip->font()).horizontalAdvance(longText), strip->width());

    // Too long even at the smallest size: its start, and the whole in the tooltip.
    strip->resize(120, strip->height());
    widgets::setStripText(strip, longText);
    EXPECT_TRUE(strip->text().startsWith(QStringLiteral("Mother in")))
        << strip->text().toStdString();
    EXPECT_TRUE(strip->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(strip->toolTip(), longText);
    widgets::setStripText(strip, QStringLiteral("Labor"));
    EXPECT_EQ(strip->toolTip(), QString()) << "a whole text needs no tooltip";
}
