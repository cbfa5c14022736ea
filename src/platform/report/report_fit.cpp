#include "platform/report/report_fit.h"

#include "platform/report/report_document.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QTextLayout>

namespace report {

namespace {

// Lengths are twips; a hair of rounding is not a fault.
constexpr double Slack = 1.0;

const QChar Ellipsis(0x2026);

QString trimmedRight(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// The lines a text box `width` wide lays `text` out in, paragraph by paragraph, as `mode` wraps.
QStringList paragraphLines(const QString &text, const QFont &font, double width,
                           QTextOption::WrapMode mode)
{
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(mode);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

// The rectangle a text covers when drawn in its box; Qt clips it to the box.
QRectF shownRect(const PageItem &item)
{
    const QRectF need = QFontMetricsF(item.font).boundingRect(item.rect, item.flags, item.text);
    return need.intersected(item.rect);
}

QRectF neededRect(const PageItem &item)
{
    return QFontMetricsF(item.font).boundingRect(item.rect, item.flags, item.text);
}

bool isShownText(const PageItem &item)
{
    return item.kind == PageItem::Text && !item.text.trimmed().isEmpty();
}

double overlap(double a0, double a1, double b0, double b1)
{
    return std::min(a1, b1) - std::max(a0, b0);
}

QString oneLine(QString text)
{
    return text.replace(u'\n', u' ');
}

} // namespace

QStringList laidOutLines(const QString &text, const QFont &font, double width, bool wrap)
{
    if (!wrap)
        return text.split(u'\n');
    return paragraphLines(text, font, width, QTextOption::WordWrap);
}

QString fitInBox(const QString &text, const QFont &font, const QSizeF &box, int flags)
{
    const QFontMetricsF fm(font);
    const QRectF need = fm.boundingRect(QRectF(QPointF(0, 0), box), flags, text);
    if (need.width() <= box.width() + Slack && need.height() <= box.height() + Slack)
        return text;
    QStringList lines = laidOutLines(text, font, box.width(), flags & Qt::TextWordWrap);
    // n lines take n line heights and the leading between them.
    const double leading = std::max(0.0, fm.leading());
    const int room = std::max(1, int((box.height() + leading + Slack) / fm.lineSpacing()));
    const bool dropped = lines.size() > room;
    if (dropped)
        lines.resize(room);
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = trimmedRight(lines[i]);
        const bool last = i == lines.size() - 1;
        if (dropped && last)
            lines[i] = fm.elidedText(line + Ellipsis, Qt::ElideRight, box.width());
        else if (fm.horizontalAdvance(line) > box.width() + Slack)
            lines[i] = fm.elidedText(line, Qt::ElideRight, box.width());
        else
            lines[i] = line;
    }
    return lines.join(u'\n');
}

namespace {

// The lines of `text` in a box `width` wide: each paragraph word-wrapped, a word wider than the
// box broken inside it, the blanks at each break left out.
QStringList wrappedLines(const QString &text, const QFont &font, double width)
{
    QStringList lines
        = paragraphLines(text, font, width, QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (QString &line : lines)
        line = trimmedRight(line);
    return lines;
}

bool fits(const QString &text, const QFont &font, const QSizeF &box, int flags)
{
    const QRectF need = QFontMetricsF(font).boundingRect(QRectF(QPointF(0, 0), box), flags, text);
    return need.width() <= box.width() + Slack && need.height() <= box.height() + Slack;
}

// Fonts are sized in twips (pixel size); half a point is the step.
constexpr int ShrinkStep = 10;
// A name smaller than 6 points cannot be read on paper.
constexpr int LegibleSize = 120;
// A value takes up to this many lines at its own size before it prints smaller.
constexpr int LinesBeforeShrinking = 3;

int sizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 20);
}

// `text` wrapped at `size` into the box's width, with the height its lines take as drawn.
WholeText wrappedAt(const QString &text, QFont font, int size, const QSizeF &box, int flags)
{
    font.setPixelSize(size);
    const QString lines = wrappedLines(text, font, box.width()).join(u'\n');
    const QRectF need
        = QFontMetricsF(font).boundingRect(QRectF(0, 0, box.width(), 1e7), flags, lines);
    return {lines, font, std::max(box.height(), need.height())};
}

} // namespace

WholeText fitWhole(const QString &text, const QFont &font, const QSizeF &box, int flags)
{
    if (fits(text, font, box, flags) || box.width() <= 0)
        return {text, font, box.height()};
    const int own = sizeOf(font);
    // At its own size, in as many lines as the box holds, or grown to a few more.
    const QFontMetricsF fm(font);
    const int boxLines
        = std::max(1, int((box.height() + std::max(0.0, fm.leading()) + Slack) / fm.lineSpacing()));
    const int mostLines = std::max(boxLines, LinesBeforeShrinking);
    WholeText fit = wrappedAt(text, font, own, box, flags);
    if (fit.text.count(u'\n') < mostLines)
        return fit;
    // Longer still: smaller, half a point at a time, in those lines, down to a legible size.
    const int smallest = std::min(own, LegibleSize);
    for (int size = own - ShrinkStep; size >= smallest; size -= ShrinkStep) {
        fit = wrappedAt(text, font, size, box, flags);
        if (fit.text.count(u'\n') < mostLines)
            return fit;
    }
    // At the smallest legible size it takes as many lines as it needs.
    return wrappedAt(text, font, smallest, box, flags);
}

QList<TextFault> textFaults(const Document &document)
{
    QList<TextFault> faults;
    const QRectF paper(QPointF(0, 0), document.pageSize);
    for (int p = 0; p < document.pageCount(); ++p) {
        QList<const PageItem *> texts;
        for (const PageItem &item : document.pages[p].items)
            if (isShownText(item))
                texts << &item;
        auto add = [&](const QString &fault, const PageItem &item, const QString &other = {}) {
            faults.append({p, fault, oneLine(item.text), oneLine(other), item.rect});
        };
        QList<QRectF> shown;
        for (const PageItem *item : texts) {
            const QRectF need = neededRect(*item);
            if (need.width() > item->rect.width() + Slack)
                add(QStringLiteral("cut"), *item);
            else if (need.height() > item->rect.height() + Slack)
                add(QStringLiteral("cut (height)"), *item);
            shown << shownRect(*item);
            if (!paper.contains(shown.last()))
                add(QStringLiteral("off the page"), *item);
        }
        for (int i = 0; i < texts.size(); ++i) {
            for (int j = i + 1; j < texts.size(); ++j) {
                const QRectF &a = shown[i];
                const QRectF &b = shown[j];
                const double across = overlap(a.top(), a.bottom(), b.top(), b.bottom());
                if (across <= Slack)
                    continue;
                const double gap = -overlap(a.left(), a.right(), b.left(), b.right());
                // Two texts on one line need a blank between them to read as two.
                const bool sameLine = across >= std::min(a.height(), b.height()) / 2;
                const double blank
                    = std::min(QFontMetricsF(texts[i]->font).horizontalAdvance(u' '),
                               QFontMetricsF(texts[j]->font).horizontalAdvance(u' '));
                if (sameLine && gap < blank)
                    add(gap < 0 ? QStringLiteral("overlaps") : QStringLiteral("runs into"),
                        *texts[i], texts[j]->text);
                else if (!sameLine && gap < 0)
                    add(QStringLiteral("overlaps"), *texts[i], texts[j]->text);
            }
        }
    }
    return faults;
}

QString describe(const QList<TextFault> &faults)
{
    QStringList lines;
    for (const TextFault &f : faults) {
        QString line = QStringLiteral("page %1: \"%2\" %3").arg(f.page + 1).arg(f.text, f.fault);
        if (!f.other.isEmpty())
            line += QStringLiteral(" \"%1\"").arg(f.other);
        line += QStringLiteral(" (box at %1, %2 mm, %3 x %4 mm)")
                    .arg(f.rect.x() / 56.7, 0, 'f', 1)
                    .arg(f.rect.y() / 56.7, 0, 'f', 1)
                    .arg(f.rect.width() / 56.7, 0, 'f', 1)
                    .arg(f.rect.height() / 56.7, 0, 'f', 1);
        lines << line;
    }
    return lines.join(u'\n');
}

} // namespace report
