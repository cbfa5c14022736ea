/*
 * Replays a laid-out report onto a painter and reads its texts back. Printing opens the device,
 * scales twips to its dots and hands the pages in range to drawPage, which draws items in stored
 * order, so later ones cover earlier ones. A failed start, page change or finish becomes a
 * ReportError.
 */
#include "platform/report/report_document.h"

#include "platform/report/report_error.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace report {

void Document::drawPage(QPainter &painter, int index) const
{
    if (index < 0 || index >= pageCount())
        return;
    for (const PageItem &item : pages[index].items) {
        switch (item.kind) {
        case PageItem::Text:
            painter.setFont(item.font);
            painter.setPen(item.pen);
            painter.drawText(item.rect, item.flags, item.text);
            break;
        case PageItem::Line:
            painter.setPen(item.pen);
            painter.drawLine(item.line);
            break;
        case PageItem::Box:
            painter.setPen(item.pen);
            painter.setBrush(item.brush);
            painter.drawRect(item.rect);
            painter.setBrush(Qt::NoBrush);
            break;
        case PageItem::Picture:
            painter.drawImage(item.rect, item.image);
            break;
        }
    }
}

void Document::print(QPagedPaintDevice &device, int fromPage, int toPage) const
{
    // The default -1 and an index past the end both mean the last page: 4 for 5 pages. An empty
    // document gives -1, so the loop draws nothing.
    if (toPage < 0 || toPage >= pageCount())
        toPage = pageCount() - 1;
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("The printer could not be started."));
    // 1440 twips make an inch, so at 600 dpi a twip is 600 / 1440, about 0.417 dots.
    const double scale = device.logicalDpiX() / 1440.0;
    for (int i = std::max(0, fromPage); i <= toPage; ++i) {
        if (i > fromPage && !device.newPage()) {
            painter.end();
            throw ReportError(QStringLiteral("The printer refused a new page."));
        }
        // Without save and restore, each page's scale would multiply onto the one before.
        painter.save();
        painter.scale(scale, device.logicalDpiY() / 1440.0);
        drawPage(painter, i);
        painter.restore();
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("The report could not be printed."));
}

QStringList Document::pageTexts(int index) const
{
    QStringList texts;
    if (index < 0 || index >= pageCount())
        return texts;
    for (const PageItem &item : pages[index].items) {
        if (item.kind == PageItem::Text)
            texts.append(item.text);
    }
    return texts;
}

} // namespace report
