#include "platform/widgets/window_parts.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace widgets {

void keepWidth(QWidget *box, int twips)
{
    box->setMinimumWidth(twipsToPixels(twips));
}

void onEnter(QWidget *box, std::function<void()> action)
{
    ControlEvents *events = ControlEvents::of(box);
    QObject::connect(events, &ControlEvents::keyDown, box, [](int &keyCode, Qt::KeyboardModifiers) {
        if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter)
            keyCode = 0;
    });
    QObject::connect(events, &ControlEvents::keyPress, box,
                     [action = std::move(action)](int &keyAscii) {
                         if (keyAscii != 13)
                             return;
                         keyAscii = 0;
                         action();
                     });
}

// --- Titled dialog -----------------------------------------------------------------------------

QLabel *addTitleStrip(QWidget *window, const QString &caption, int width)
{
    auto *title = new QLabel(caption, window);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setAlignment(Qt::AlignCenter);
    // Colours and weight through the palette and font: a style sheet would build a style of
    // its own for every dialog opened, which costs more than the rest of the strip.
    title->setAutoFillBackground(true);
    QPalette colours = title->palette();
    colours.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    colours.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(colours);
    // The window's font as it is now, in bold; a font the window takes later leaves the strip
    // as it was drawn when the window was laid out.
    QFont bold = title->font();
    bold.setBold(true);
    bold.setResolveMask(QFont::AllPropertiesResolved);
    title->setFont(bold);
    place(title, 0, 0, width, TitledDialog::stripHeight);
    return title;
}

void setStripText(QLabel *strip, const QString &text, int smallestPointSize)
{
    const QFont own = strip->font();
    QFont font = own;
    const int room = strip->width() - 2 * strip->margin() - 8;
    while (font.pointSize() > smallestPointSize
           && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSize(font.pointSize() - 1);
    const bool oneLine = QFontMetrics(font).horizontalAdvance(text) <= room;
    QWidget *parent = strip->parentWidget();
    if (!oneLine && parent && !parent->layout()) {
        // Too long for one line: whole, in lines of the strip's own size.
        strip->setFont(own);
        strip->setText(text);
        strip->setToolTip(QString());
        growToText(strip);
        return;
    }
    strip->setFont(font);
    // Still too long at the smallest size: the start of it, the whole in a tooltip.
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, room);
    strip->setText(shown);
    strip->setToolTip(shown == text ? QString() : text);
}

namespace {

// A paragraph laid out in lines of `width` pixels as `mode` wraps it.
QList<QTextLine> laidOut(QTextLayout &layout, QTextOption::WrapMode mode, int width)
{
    QTextOption option;
    option.setWrapMode(mode);
    layout.setTextOption(option);
    QList<QTextLine> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << line;
    }
    layout.endLayout();
    return lines;
}

// A word wrap leaves a word wider than the label (a name of thirty letters without a blank) on
// a line of its own, cut at the label's edges: such a text is given its lines, the long word
// broken where the line ends.
void breakLongWords(QLabel *label)
{
    const QString text = label->text();
    const int width = label->contentsRect().width() - 2 * label->margin();
    if (width <= 0 || label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return;
    QStringList lines;
    bool broken = false;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, label->font());
        const QList<QTextLine> wrapped = laidOut(layout, QTextOption::WordWrap, width);
        if (std::all_of(wrapped.cbegin(), wrapped.cend(), [width](const QTextLine &line) {
                return line.naturalTextWidth() <= width;
            })) {
            lines << paragraph;
            continue;
        }
        broken = true;
        for (const QTextLine &line :
             laidOut(layout, QTextOption::WrapAtWordBoundaryOrAnywhere, width))
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
    }
    if (broken)
        label->setText(lines.join(QLatin1Char('\n')));
}

} // namespace

void growToText(QLabel *label)
{
    label->setWordWrap(true);
    breakLongWords(label);
    const int grow = label->heightForWidth(label->width()) - label->height();
    if (grow <= 0)
        return;
    // The label, then each parent up to the window: taller by `grow`, its siblings below it
    // moved down as far.
    for (QWidget *part = label; part; part = part->parentWidget()) {
        const int bottom = part->y() + part->height();
        if (part->isWindow() || qobject_cast<Window *>(part)) {
            const bool fixed = part->minimumHeight() == part->maximumHeight();
            if (fixed)
                part->setFixedHeight(part->height() + grow);
            else
                part->resize(part->width(), part->height() + grow);
            break;
        }
        part->resize(part->width(), part->height() + grow);
        for (QWidget *sibling :
             part->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (sibling != part && !sibling->isWindow() && sibling->y() >= bottom)
                sibling->move(sibling->x(), sibling->y() + grow);
    }
}

TitledDialog::TitledDialog(const QString &caption, int width, int height, const QString &strip)
    : Window(WindowKind::Dialog, FixedBorder | NoControlBox | NoTitleBar | CenterScreen),
      m_caption(caption), m_strip(strip.isEmpty() ? caption : strip), m_width(width),
      m_height(height)
{
    setKeyPreview(true);
}

void TitledDialog::onLoad()
{
    setWindowTitle(m_caption);
    resizeTwips(m_width, m_height);
    lblTitle = addTitleStrip(this, m_strip, m_width);
}

// --- Layout builder ----------------------------------------------------------------------------

LayoutBuilder::LayoutBuilder(QWidget *window, int margin)
    : m_layout(new QVBoxLayout(window)), m_margin(margin)
{
    // Full-width controls (a caption band) reach the window's edges; rows and buttons keep the
    // margin.
    m_layout->setContentsMargins(0, 0, 0, margin);
}

LayoutBuilder::LayoutBuilder(QBoxLayout *layout, int margin)
    : m_layout(layout), m_margin(margin) { }

LayoutBuilder::LayoutBuilder(QGridLayout *grid) : m_layout(nullptr), m_margin(0), m_cells(grid) { }

LayoutBuilder LayoutBuilder::within(QWidget *widget, Shape shape)
{
    if (auto *grid = qobject_cast<QGridLayout *>(widget->layout()))
        return LayoutBuilder(grid);
    if (auto *begun = qobject_cast<QBoxLayout *>(widget->layout())) {
        LayoutBuilder part(begun, 0);
        if (const int count = begun->count(); count > 0)
            part.m_cells = qobject_cast<QGridLayout *>(begun->itemAt(count - 1)->layout());
        return part;
    }
    // A layout set on a widget takes the style's margins; its rows and buttons add none.
    switch (shape) {
    case Shape::Row:
        return LayoutBuilder(new QHBoxLayout(widget), 0);
    case Shape::Grid:
        return LayoutBuilder(new QGridLayout(widget));
    case Shape::Column:
        break;
    }
    return LayoutBuilder(new QVBoxLayout(widget), 0);
}

template<class L> void LayoutBuilder::spaced(L *layout) const
{
    if (!layout)
        return;
    if (m_spacing >= 0)
        layout->setSpacing(m_spacing);
    if (m_rowSpacing >= 0)
        layout->setVerticalSpacing(m_rowSpacing);
}

LayoutBuilder &LayoutBuilder::margins(int left, int top, int right, int bottom)
{
    if (m_layout)
        m_layout->setContentsMargins(left, top, right, bottom);
    else
        m_cells->setContentsMargins(left, top, right, bottom);
    return *this;
}

LayoutBuilder &LayoutBuilder::spacing(int pixels)
{
    m_spacing = pixels;
    if (m_layout)
        m_layout->setSpacing(pixels);
    spaced(m_rows);
    spaced(m_fields);
    spaced(m_cells);
    return *this;
}

LayoutBuilder &LayoutBuilder::rowSpacing(int pixels)
{
    // The part's own box keeps its spacing: a grid inside takes its column spacing from it.
    m_rowSpacing = pixels;
    spaced(m_rows);
    spaced(m_fields);
    spaced(m_cells);
    return *this;
}

void LayoutBuilder::endRuns()
{
    Q_ASSERT_X(m_layout, "LayoutBuilder", "a widget laid out as one grid takes cells only");
    m_rows = nullptr;
    m_fields = nullptr;
    m_cells = nullptr;
}

LayoutBuilder LayoutBuilder::nested(QBoxLayout *part, int stretch)
{
    endRuns();
    m_layout->addLayout(part, stretch);
    return LayoutBuilder(part, 0);
}

LayoutBuilder LayoutBuilder::columns(int stretch)
{
    return nested(new QHBoxLayout, stretch);
}

LayoutBuilder LayoutBuilder::column(int stretch)
{
    return nested(new QVBoxLayout, stretch);
}

LayoutBuilder LayoutBuilder::group(const QString &title, QGroupBox **frame, Shape shape)
{
    auto *box = new QGroupBox(title);
    addWidget(box, {});
    if (frame)
        *frame = box;
    return within(box, shape);
}

void LayoutBuilder::addWidget(QWidget *control, Qt::Alignment alignment)
{
    endRuns();
    m_layout->addWidget(control, 0, alignment);
}

void LayoutBuilder::fillWidget(QWidget *control, int stretch)
{
    endRuns();
    m_layout->addWidget(control, stretch);
}

void LayoutBuilder::addRow(const QString &caption, QWidget *control, Qt::Alignment captionAlignment)
{
    if (!m_rows) {
        endRuns();
        m_rows = new QGridLayout;
        m_rows->setContentsMargins(m_margin, m_margin / 2, m_margin, 0);
        spaced(m_rows);
        m_rowCount = 0;
        m_layout->addLayout(m_rows);
    }
    m_lastCaption = new QLabel(caption);
    m_rows->addWidget(m_lastCaption, m_rowCount, 0, captionAlignment);
    m_rows->addWidget(control, m_rowCount++, 1);
}

QFormLayout *LayoutBuilder::fields()
{
    if (!m_fields) {
        endRuns();
        m_fields = new QFormLayout;
        m_fields->setContentsMargins(m_margin, m_margin / 2, m_margin, 0);
        spaced(m_fields);
        m_layout->addLayout(m_fields);
    }
    return m_fields;
}

void LayoutBuilder::addField(const QString &caption, QWidget *control)
{
    QFormLayout *form = fields();
    // Qt's own row: a caption only when there is a text, with the field as its buddy.
    form->addRow(caption, control);
    m_lastCaption = qobject_cast<QLabel *>(form->labelForField(control));
}

LayoutBuilder LayoutBuilder::fieldColumns(const QString &caption)
{
    QFormLayout *form = fields();
    auto *part = new QHBoxLayout;
    form->addRow(caption, part);
    m_lastCaption = qobject_cast<QLabel *>(form->labelForField(part));
    return LayoutBuilder(part, 0);
}

void LayoutBuilder::addFieldAcross(QWidget *control)
{
    fields()->addRow(control);
}

LayoutBuilder LayoutBuilder::fieldColumnsAcross()
{
    auto *part = new QHBoxLayout;
    fields()->addRow(part);
    return LayoutBuilder(part, 0);
}

QGridLayout *LayoutBuilder::cells()
{
    if (!m_cells) {
        endRuns();
        m_cells = new QGridLayout;
        m_cells->setContentsMargins(m_margin, 0, m_margin, 0);
        spaced(m_cells);
        m_layout->addLayout(m_cells);
    }
    return m_cells;
}

void LayoutBuilder::addCell(int row, int column, QWidget *control, int rowSpan, int columnSpan,
                            Qt::Alignment alignment)
{
    cells()->addWidget(control, row, column, rowSpan, columnSpan, alignment);
}

LayoutBuilder LayoutBuilder::cellColumns(int row, int column, int rowSpan, int columnSpan)
{
    auto *part = new QHBoxLayout;
    cells()->addLayout(part, row, column, rowSpan, columnSpan);
    return LayoutBuilder(part, 0);
}

int LayoutBuilder::cellRows() const
{
    return m_cells ? m_cells->rowCount() : 0;
}

void LayoutBuilder::rowStretch(int row, int factor)
{
    cells()->setRowStretch(row, factor);
}

void LayoutBuilder::columnStretch(int column, int factor)
{
    cells()->setColumnStretch(column, factor);
}

void LayoutBuilder::buttons(std::initializer_list<QAbstractButton *> buttons)
{
    endRuns();
    auto *line = new QHBoxLayout;
    line->setContentsMargins(m_margin, 0, m_margin, 0);
    line->addStretch();
    for (QAbstractButton *button : buttons)
        line->addWidget(button);
    m_layout->addLayout(line);
}

void LayoutBuilder::stretch(int factor)
{
    endRuns();
    m_layout->addStretch(factor);
}

void LayoutBuilder::space(int pixels)
{
    endRuns();
    m_layout->addSpacing(pixels);
}

} // namespace widgets
