#include "platform/widgets/rich_text_box.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using widgets::RichTextBatch;
using widgets::RichTextBox;

namespace {

struct Piece
{
    QString text;
    QString font;
    double size;
    QColor colour;
    bool italic;
};

// Headings, columns and line breaks as a composed document has them; a size of 0 leaves the
// size as it was, and an empty piece only changes the caret's format.
const std::vector<Piece> pieces = {
    {.text = "\r\n", .font = "Arial", .size = 14, .colour = Qt::blue, .italic = false},
    {.text = "  TEST HOSPITAL\r\n",
     .font = "Courier New",
     .size = 10,
     .colour = Qt::black,
     .italic = false},
    {.text = "Lastname   :",
     .font = "Courier New",
     .size = 10,
     .colour = Qt::blue,
     .italic = false},
    {.text = " DELA CRUZ", .font = "Courier New", .size = 0, .colour = Qt::black, .italic = true},
    {.text = "", .font = "Arial", .size = 8, .colour = Qt::red, .italic = false},
    {.text = "Medications :\r\n", .font = "Arial", .size = 10, .colour = Qt::blue, .italic = true},
    {.text = "03/01/2024    PARACETAMOL  500MG  2  \r\n",
     .font = "Courier New",
     .size = 8,
     .colour = Qt::black,
     .italic = false},
};

template<class Target> void compose(Target &target)
{
    for (const Piece &p : pieces) {
        target.setSelFontName(p.font);
        target.setSelColor(p.colour);
        target.setSelFontSize(p.size);
        target.setSelItalic(p.italic);
        target.setSelText(target.selText() + p.text);
    }
}

void selectFrom(RichTextBox &box, int start, int length)
{
    box.setSelStart(start);
    box.setSelLength(length);
}

} // namespace

// The batch must leave exactly what the box's own members leave piece by piece: the same text
// in the same formats, the caret in the same place, carrying the same format into what comes next.
TEST(RichTextBatch, ComposesWhatTheBoxComposesPieceByPiece)
{
    for (const bool fromSelection : {false, true}) {
        SCOPED_TRACE(fromSelection ? "from a selection" : "at the caret");
        RichTextBox byPiece;
        RichTextBox batched;
        for (RichTextBox *box : {&byPiece, &batched}) {
            box->setText(QStringLiteral("FIRST LINE\nSECOND"));
            if (fromSelection)
                selectFrom(*box, 6, 4);
        }
        compose(byPiece);
        {
            RichTextBatch batch(batched);
            compose(batch);
        }
        EXPECT_EQ(batched.text(), byPiece.text());
        EXPECT_EQ(batched.selStart(), byPiece.selStart());
        EXPECT_EQ(batched.document()->toHtml(), byPiece.document()->toHtml());

        byPiece.setSelText(QStringLiteral("tail"));
        batched.setSelText(QStringLiteral("tail"));
        EXPECT_EQ(batched.document()->toHtml(), byPiece.document()->toHtml());
    }
}
