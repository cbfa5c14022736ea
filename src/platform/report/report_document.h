#pragma once

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

class QPainter;
class QPagedPaintDevice;

namespace report {

// One drawing step of a laid-out page, in twips from the paper's top left corner.
struct PageItem
{
    enum Kind { Text, Line, Box, Picture };
    Kind kind = Text;
    QRectF rect;
    QLineF line;
    QString text;
    QFont font;
    int flags = 0;
    QPen pen;
    QBrush brush;
    QImage image;
};

struct Page
{
    QVector<PageItem> items;
};

// One node of the viewer's group tree: a group value and the page its group starts on.
struct GroupNode
{
    QString label;
    int page = 0; // 0-based
    QVector<GroupNode> children;
};

// A rendered report: pages ready to be drawn on any device at any scale.
class Document
{
public:
    QSizeF pageSize; // twips
    QVector<Page> pages;
    QVector<GroupNode> groupTree;

    int pageCount() const { return int(pages.size()); }
    // Draws a page with the painter's current transform mapping twips to the device.
    void drawPage(QPainter &painter, int index) const;
    // Draws every page on a paged device (printer, PDF writer) set up to the page size,
    // with the device's origin at the paper's corner.
    void print(QPagedPaintDevice &device, int fromPage = 0, int toPage = -1) const;
    // Every text of a page, in drawing order (for tests and look-ups).
    QStringList pageTexts(int index) const;
};

} // namespace report
