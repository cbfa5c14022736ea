// No access key is marked twice in a window: Alt+letter would only move between the two
// controls (and, with the main menu's letters, once ended the program).
#include "platform/widgets/access_key_check.h"
#include "window_catalogue.h"

namespace {

void expectNoClash(QWidget *w)
{
    for (const widgets::AccessKeyClash &clash : widgets::accessKeyClashes(w))
        ADD_FAILURE() << clash.scope.toStdString() << ": Alt+" << clash.letter.toLatin1()
                      << " marks " << clash.captions.join(QStringLiteral(", ")).toStdString();
}

TEST_F(WalkTest, NoWindowMarksAnAccessKeyTwice)
{
    forEachWindow([](widgets::Window &w, const QString &) { expectNoClash(&w); });
}

} // namespace

namespace {

// An "&" meant as text ("Time & Effects") is written "&&": a single one underlines the blank
// after it and hides the ampersand.
TEST_F(WalkTest, NoCaptionMarksABlank)
{
    forEachWindow([](widgets::Window &w, const QString &) {
        for (const QString &caption : widgets::blankAccessKeys(&w))
            ADD_FAILURE() << w.objectName().toStdString() << ": \"" << caption.toStdString()
                          << "\" shows its \"&\" as an underlined blank";
    });
}

} // namespace
