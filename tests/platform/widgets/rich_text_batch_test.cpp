#include "platform/widgets/rich_text_box.h"

#include <QTextDocument>
#include <algorithm>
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

// A format taken from insertionFormat() once per kind of piece and reused later, after pieces in
// other formats, as a document written in a few formats does: the box must hold what its own
// members leave piece by piece.
TEST(RichTextBatch, KeptInsertionFormatsComposeWhatTheBoxComposes)
{
    RichTextBox byPiece;
    RichTextBox batched;
    for (RichTextBox *box : {&byPiece, &batched})
        box->setText(QStringLiteral("FIRST LINE"));
    // Each kind of piece sets all four properties, and kinds come back after others.
    std::vector<Piece> kinds;
    for (const Piece &p : pieces)
        if (p.size > 0 && !p.text.isEmpty())
            kinds.push_back(p);
    std::vector<Piece> document;
    for (int round = 0; round < 2; ++round)
        document.insert(document.end(), kinds.begin(), kinds.end());

    for (const Piece &p : document) {
        byPiece.setSelFontName(p.font);
        byPiece.setSelColor(p.colour);
        byPiece.setSelFontSize(p.size);
        byPiece.setSelItalic(p.italic);
        byPiece.setSelText(byPiece.selText() + p.text);
    }
    {
        RichTextBatch batch(batched);
        std::vector<std::pair<const Piece *, QTextCharFormat>> kept;
        for (const Piece &p : document) {
            const auto found = std::find_if(kept.begin(), kept.end(),
                                            [&](const auto &k) { return k.first->text == p.text; });
            if (found != kept.end()) {
                batch.insertText(p.text, found->second);
                continue;
            }
            batch.setSelFontName(p.font);
            batch.setSelColor(p.colour);
            batch.setSelFontSize(p.size);
            batch.setSelItalic(p.italic);
            kept.emplace_back(&p, batch.insertionFormat());
            batch.insertText(p.text, kept.back().second);
        }
    }
    EXPECT_EQ(batched.text(), byPiece.text());
    EXPECT_EQ(batched.selStart(), byPiece.selStart());
    EXPECT_EQ(batched.document()->toHtml(), byPiece.document()->toHtml());
}
