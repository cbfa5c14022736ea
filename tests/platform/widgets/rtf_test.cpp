/*
 * Checks the reading of RTF into paragraphs and runs, its conversion to HTML and plain text, and a
 * rich text box loaded from RTF. The formatting cases flatten a parsed document into one string
 * per paragraph, so one comparison covers text, character formats and paragraph breaks. The HTML
 * is loaded into a QTextDocument and judged by what Qt makes of it, not by its markup. Broken
 * input is put through the parser and the HTML writer together.
 */
#include "platform/widgets/rich_text_box.h"
#include "platform/widgets/rtf_converter.h"
#include "support/qt_printers.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

using namespace widgets;

namespace {

// One run as "text|biu|size": flags b, i, u present when on, size 0 when the box's own.
QString describe(const RtfRun &run)
{
    QString flags;
    flags += run.bold ? u'b' : u'-';
    flags += run.italic ? u'i' : u'-';
    flags += run.underline ? u'u' : u'-';
    // Text and flags go in through one arg call, so a "%2" inside the text is not taken for the
    // place of the flags. The size fills the lowest marker left, which is %3 as long as the text
    // holds no marker itself.
    return QStringLiteral("%1|%2|%3").arg(run.text, flags).arg(run.pointSize);
}

// A paragraph without runs becomes an empty string, which is how the cases tell an empty paragraph
// from a missing one. Alignment is left out of the string and has its own test.
QStringList describe(const RtfDocument &document)
{
    QStringList paragraphs;
    for (const RtfParagraph &paragraph : document.paragraphs) {
        QStringList runs;
        for (const RtfRun &run : paragraph.runs)
            runs.append(describe(run));
        paragraphs.append(runs.join(QStringLiteral(" + ")));
    }
    return paragraphs;
}

struct FormatCase
{
    const char *name;
    const char *rtf;
    QStringList expected; // one entry per paragraph, runs joined by " + "
};

} // namespace

TEST(RtfConverter, ReadsTextAndFormatting)
{
    const QList<FormatCase> cases = {
        {"plain paragraphs", R"({\rtf1\ansi one\par two\par})", {"one|---|0", "two|---|0"}},
        {"header tables skipped",
         R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red0\green0\blue0;})"
         R"({\*\generator Writer;}\f0\fs20 Result\par})",
         {"Result|---|10"}},
        {"bold italic underline on and off",
         R"({\rtf1 a\b b\b0 c\i d\i0\ul e\ulnone f\ul0 g})",
         {"a|---|0 + b|b--|0 + c|---|0 + d|-i-|0 + e|--u|0 + fg|---|0"}},
        {"group keeps formatting inside", R"({\rtf1 x{\b y}z})", {"x|---|0 + y|b--|0 + z|---|0"}},
        {"plain resets character formatting",
         R"({\rtf1\b\i\fs40 A\plain B})",
         {"A|bi-|20 + B|---|0"}},
        {"font size in half points",
         R"({\rtf1\fs18 small\fs36 big})",
         {"small|---|9 + big|---|18"}},
        {"hex escapes in Windows-1252",
         R"({\rtf1 caf\'e9 \'93q\'94 \'80})",
         {QStringLiteral("caf\u00e9 \u201cq\u201d \u20ac|---|0")}},
        {"unicode with fallback skipped",
         R"({\rtf1 a\u8212?b\uc2\u-3913xyc})",
         {QStringLiteral("a\u2014b\uf0b7c|---|0")}},
        {"unicode fallback given as hex escape",
         R"({\rtf1\u233\'e9!})",
         {QStringLiteral("\u00e9!|---|0")}},
        {"escaped braces and backslash", R"({\rtf1 \{a\}\\b})", {"{a}\\b|---|0"}},
        {"line break and tab", R"({\rtf1 a\line b\tab c})", {QStringLiteral("a\u2028b\tc|---|0")}},
        {"empty paragraphs kept between text",
         R"({\rtf1 a\par\par b\par})",
         {"a|---|0", "", "b|---|0"}},
        {"table rows as tab-separated lines",
         R"({\rtf1\trowd\cellx1000\cellx2000\intbl Name\cell Value\cell\row)"
         R"(\trowd\cellx1000\cellx2000\intbl Hb\cell 12.5\cell\row\pard After\par})",
         {"Name\tValue|---|0", "Hb\t12.5|---|0", "After|---|0"}},
        {"field result shown, instruction not",
         R"({\rtf1 see {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}} end})",
         {"see link end|---|0"}},
        {"ignorable destinations skipped", R"({\rtf1 a{\*\unknownthing secret}b})", {"ab|---|0"}},
        {"CR LF in the source is no text", "{\\rtf1 a\r\nb\\par\r\n}", {"ab|---|0"}},
        {"text after the closing brace ignored", R"({\rtf1 in} out)", {"in|---|0"}},
        {"binary data skipped", R"({\rtf1 a\bin3 {}\z})", {"az|---|0"}},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(describe(parseRtf(QString::fromUtf8(c.rtf))), c.expected) << c.name;
}

TEST(RtfConverter, ReadsParagraphAlignment)
{
    // The second paragraph is left-aligned because \pard resets what \qc set; the third sets its
    // own alignment with no reset before it.
    const RtfDocument document = parseRtf(R"({\rtf1\qc Title\par\pard Body\par\qr Sign\par})");
    // Asserted, not expected, because the lines below index into the list.
    ASSERT_EQ(document.paragraphs.size(), 3);
    EXPECT_EQ(document.paragraphs[0].alignment, RtfParagraph::Center);
    EXPECT_EQ(document.paragraphs[1].alignment, RtfParagraph::Left);
    EXPECT_EQ(document.paragraphs[2].alignment, RtfParagraph::Right);
}

TEST(RtfConverter, TextThatIsNotRtfIsShownAsItIs)
{
    // Plain text passes through with CR LF turned into a single line feed. A null string compares
    // equal to an empty one in Qt, so the next check accepts either.
    EXPECT_EQ(rtfToPlainText(QStringLiteral("NORMAL CHEST\r\nNO EFFUSION")),
              QStringLiteral("NORMAL CHEST\nNO EFFUSION"));
    EXPECT_EQ(rtfToPlainText(QString()), QString());
    EXPECT_FALSE(looksLikeRtf(QStringLiteral("rtf1 {")));
    EXPECT_TRUE(looksLikeRtf(QStringLiteral("  {\\rtf1 x}")));
}

TEST(RtfConverter, MalformedInputNeverFails)
{
    // Escapes cut off at the end of input, surplus braces, numbers beyond 32 bits, negative counts
    // and groups 5000 deep. The last input gives its length because the NUL inside would otherwise
    // end it; 16 takes in the literal's own closing NUL.
    const QStringList inputs = {
        QStringLiteral("{\\rtf1"),
        QStringLiteral("{\\rtf1 \\"),
        QStringLiteral("{\\rtf1 abc\\'"),
        QStringLiteral("{\\rtf1 abc\\'4"),
        QStringLiteral("{\\rtf1 abc\\'zz"),
        QStringLiteral("{\\rtf1 }}}}} more"),
        QStringLiteral("{\\rtf1 \\u"),
        QStringLiteral("{\\rtf1 \\u-"),
        QStringLiteral("{\\rtf1 \\u99999999999999999999 x"),
        QStringLiteral("{\\rtf1 \\fs-5 x\\fs999999999999 y"),
        QStringLiteral("{\\rtf1 \\bin999999999999"),
        QStringLiteral("{\\rtf1 \\bin-5 x"),
        QStringLiteral("{\\rtf1 \\uc-3\\u65 x"),
        QStringLiteral("{\\rtf1 \\row\\cell\\row}"),
        QStringLiteral("{\\rtf1 ") + QString(5000, u'{') + QStringLiteral("deep")
            + QString(6000, u'}'),
        QStringLiteral("{\\rtf1 \\") + QString(100, u'a') + QStringLiteral(" tail}"),
        QString::fromLatin1("{\\rtf1 \x00\x01\x02 ctl}", 16),
    };
    for (const QString &input : inputs) {
        const RtfDocument document = parseRtf(input);
        const QString html = rtfDocumentToHtml(document);
        // Even a document with no text must give an html element. The message is cut to 40
        // characters because the nested input is about 11,000 long.
        EXPECT_TRUE(html.startsWith(QStringLiteral("<html>"))) << qPrintable(input.left(40));
    }
    // A hex escape with one digit left takes that digit as its value, so \'4 gives U+0004.
    EXPECT_EQ(rtfToPlainText(QStringLiteral("{\\rtf1 abc\\'4")), QStringLiteral("abc\u0004"));
    // The text inside 5000 open groups survives, and the 999 closing braces beyond the 5001 opened
    // are harmless.
    EXPECT_EQ(rtfToPlainText(QStringLiteral("{\\rtf1 ") + QString(5000, u'{')
                             + QStringLiteral("deep") + QString(6000, u'}')),
              QStringLiteral("deep"));
}

TEST(RtfConverter, HtmlKeepsTextAndFormatsForQt)
{
    QTextDocument document;
    // The first blank after \b0 ends the control word, so two of the three blanks are text. HTML
    // would fold them into one unless the converter guards them, and the tag and ampersand need
    // escaping to come back as text.
    document.setHtml(
        rtfToHtml(R"({\rtf1 Plain <tag> & \b bold\b0   spaced\par\i\fs28 big italic\par\pard\trowd)"
                  R"(\intbl a\cell b\cell\row})"));
    EXPECT_EQ(document.toPlainText(),
              QStringLiteral("Plain <tag> & bold  spaced\nbig italic\na\tb"));
    // The second paragraph has one format throughout, so its first fragment speaks for all of it;
    // \fs28 is 14 points.
    const QTextBlock second = document.firstBlock().next();
    const QTextCharFormat format = second.begin().fragment().charFormat();
    EXPECT_TRUE(format.fontItalic());
    EXPECT_DOUBLE_EQ(format.fontPointSize(), 14.0);
    bool sawBold = false;
    // Qt splits a block into fragments where the format changes, so a fragment reading exactly
    // "bold" exists just when bold starts and stops at the right letters.
    for (auto it = document.firstBlock().begin(); !it.atEnd(); ++it) {
        if (it.fragment().text() == QStringLiteral("bold"))
            sawBold = it.fragment().charFormat().fontWeight() >= QFont::Bold;
    }
    EXPECT_TRUE(sawBold);
}

TEST(RichTextBox, ShowsStoredRtfAndFormatsTheSelection)
{
    RichTextBox box;
    box.setTextRtf(QStringLiteral("{\\rtf1 IMPRESSION: \\b NORMAL\\b0\\par Next}"));
    EXPECT_EQ(box.text(), QStringLiteral("IMPRESSION: NORMAL\nNext"));

    // "IMPRESSION: " is 12 characters long, so the selection of 6 covers NORMAL, the bold run.
    box.setSelStart(12);
    box.setSelLength(6);
    EXPECT_EQ(box.selText(), QStringLiteral("NORMAL"));
    EXPECT_TRUE(box.selBold());

    // The selection has to survive each setter, since the next one and the getters below work on
    // the same six letters.
    box.setSelItalic(true);
    box.setSelFontName(QStringLiteral("Courier New"));
    box.setSelFontSize(16);
    box.setSelColor(QColor(Qt::red));
    EXPECT_TRUE(box.selItalic());
    EXPECT_EQ(box.selFontName(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(box.selFontSize(), 16.0);
    EXPECT_EQ(box.selColor(), QColor(Qt::red));

    // Replacing the selection leaves a bare caret, so the selected length drops to 0.
    box.setSelText(QStringLiteral("ABNORMAL"));
    EXPECT_EQ(box.text(), QStringLiteral("IMPRESSION: ABNORMAL\nNext"));
    EXPECT_EQ(box.selLength(), 0);
}
