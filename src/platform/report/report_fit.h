#pragma once

// Texts that keep to their own boxes: the engine's rule for a value longer than its box (it
// wraps where the box wraps and has room, and is cut with an ellipsis inside the box), and the
// check a test runs over rendered pages, each text measured at its font against its box, its
// neighbours and the paper. See docs/report-templates.md, "A field keeps to its box".

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace report {

class Document;

// The part of `text` that its box shows when drawn with `flags` (alignment, word wrap): lines
// below the box's last whole line are left out and a line wider than the box ends in "…", so
// nothing is drawn past the box and what a PDF holds is what is seen. A text that fits comes
// back unchanged; the first line always stays, even in a box lower than one line.
QString fitInBox(const QString &text, const QFont &font, const QSizeF &box, int flags);

// A value that prints whole (a name, a hospital number), never cut and never too small to read:
// as it is when it fits its box; else word-wrapped into the box's width (a word wider than the
// box broken where it must) at its own size, in the lines the box's height holds or in up to
// three lines, the box growing downward; a value longer than three lines prints smaller, half a
// point at a time, to fit three, and never below 6 points (where it takes as many lines as it
// needs). `text` comes back with its line breaks, `font` at the size it prints, `height` the
// height its box takes (the box's own, or more).
struct WholeText
{
    QString text;
    QFont font;
    double height = 0;
};
WholeText fitWhole(const QString &text, const QFont &font, const QSizeF &box, int flags);

// The lines of `text` as drawing lays them out in a box `width` wide (in the font's own units):
// each paragraph on its own line, word-wrapped when `wrap`, each line as it stands in the text.
QStringList laidOutLines(const QString &text, const QFont &font, double width, bool wrap);

// One text of a rendered page that does not stand whole in its own room. `fault`:
// "cut" (wider than its box), "cut (height)" (taller than its box: a line or part of one is
// clipped), "off the page" (reaching past the paper's edge), "runs into" (on the same line as
// `other` with less than a blank between them, so the two read as one), "overlaps" (drawn over
// `other`).
struct TextFault
{
    int page = 0; // 0-based
    QString fault;
    QString text;
    QString other;
    QRectF rect; // twips: the box of `text`
};

// Every such text of every page of `document`, page by page in drawing order.
QList<TextFault> textFaults(const Document &document);

// One line per finding, for a test's failure message.
QString describe(const QList<TextFault> &faults);

} // namespace report
