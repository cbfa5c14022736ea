#include "platform/widgets/text_fit.h"

#include "platform/widgets/flex_grid.h"
#include "platform/widgets/picture_label_button.h"
#include "platform/widgets/window_model.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <cmath>

namespace widgets {

namespace {

// Glyphs rarely fill the font's whole ascent and descent: a line may lose this much of its
// height before a letter is cut.
constexpr int heightSlack = 2;
// Most item views show no more rows than this; a longer list is a data fault, not a layout one.
constexpr int rowsWalked = 400;

// "&Save" shows "Save"; "&&" is a plain "&".
QString withoutMnemonic(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            out += text[i];
        } else if (text[i] != u'&') {
            out += text[i];
        }
    }
    return out;
}

QStringList linesOf(const QString &text)
{
    QString t = text;
    t.remove(u'\r');
    return t.split(u'\n');
}

QSize plainTextSize(const QFontMetrics &fm, const QString &text)
{
    const QStringList lines = linesOf(text);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    const int height = int(lines.size() - 1) * fm.lineSpacing() + fm.ascent() + fm.descent();
    return {width, height};
}

QString shortClassName(const QObject *object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}

// What surrounds a control: the titles of its frames and tabs, innermost last.
QString surroundings(const QWidget *w, const QWidget *root)
{
    QStringList around;
    for (const QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
        if (auto *box = qobject_cast<const QGroupBox *>(p); box && !box->title().isEmpty())
            around.prepend(QStringLiteral("frame \"%1\"").arg(box->title()));
        const QWidget *page = p;
        const QWidget *stack = p->parentWidget();
        if (stack && qobject_cast<const QStackedWidget *>(stack))
            if (auto *tabs = qobject_cast<const QTabWidget *>(stack->parentWidget())) {
                const int index = tabs->indexOf(const_cast<QWidget *>(page));
                if (index >= 0)
                    around.prepend(QStringLiteral("tab \"%1\"").arg(tabs->tabText(index)));
            }
    }
    return around.join(QLatin1String(" > "));
}

QString describeWidget(const QWidget *w, const QWidget *root)
{
    QString kind = shortClassName(w);
    if (!w->objectName().isEmpty())
        kind += QStringLiteral(" %1").arg(w->objectName());
    const QPoint at = w == root ? QPoint() : w->mapTo(root, QPoint());
    QString text = QStringLiteral("%1 at %2,%3 (%4x%5)")
                       .arg(kind)
                       .arg(at.x())
                       .arg(at.y())
                       .arg(w->width())
                       .arg(w->height());
    const QString around = surroundings(w, root);
    if (!around.isEmpty())
        text += QStringLiteral(" in ") + around;
    return text;
}

double luminance(const QColor &c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a transparent control is drawn on: the first of it and its parents that fills
// its own background.
QColor backgroundBehind(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (p->autoFillBackground() || p->isWindow()
            || (p->testAttribute(Qt::WA_StyledBackground) && !p->styleSheet().isEmpty()))
            return p->palette().color(p->backgroundRole());
        if (qobject_cast<const QAbstractScrollArea *>(p))
            return p->palette().color(QPalette::Base);
    }
    return QApplication::palette().color(QPalette::Window);
}

// A control whose parts are its own business: their placement is the control's, not the
// window's.
bool isCompound(const QWidget *w)
{
    return qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)
        || (qobject_cast<const QAbstractScrollArea *>(w) && !qobject_cast<const QScrollArea *>(w))
        || qobject_cast<const QTabBar *>(w) || qobject_cast<const QScrollBar *>(w)
        || qobject_cast<const QMenuBar *>(w) || qobject_cast<const QToolBar *>(w)
        || qobject_cast<const QStatusBar *>(w) || qobject_cast<const QMdiSubWindow *>(w)
        || qobject_cast<const QAbstractButton *>(w);
}

bool insideCompound(const QWidget *w, const QWidget *root)
{
    for (const QWidget *p = w->parentWidget(); p && p != root->parentWidget();
         p = p->parentWidget())
        if (isCompound(p))
            return true;
    return false;
}

// A control that shows something of its own (as opposed to a frame or a plain panel that holds
// others): another control's text drawn over it is covered.
bool showsSomething(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    if (qobject_cast<const QGroupBox *>(w) || qobject_cast<const QStackedWidget *>(w)
        || qobject_cast<const QTabWidget *>(w))
        return false;
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractScrollArea *>(w)
        || qobject_cast<const PictureLabelButton *>(w))
        return true;
    return false;
}

QRect alignedIn(const QRect &room, const QSize &size, Qt::Alignment alignment)
{
    return QStyle::alignedRect(Qt::LeftToRight, alignment, size.boundedTo(room.size()), room);
}

// The room a cell `width` pixels wide gives its text: less the margins the style keeps on both
// sides, the picture and the check box.
bool hasPicture(const QModelIndex &index)
{
    const QVariant picture = index.data(Qt::DecorationRole);
    switch (picture.typeId()) {
    case QMetaType::QIcon:
        return !picture.value<QIcon>().isNull();
    case QMetaType::QPixmap:
        return !picture.value<QPixmap>().isNull();
    case QMetaType::QImage:
        return !picture.value<QImage>().isNull();
    default:
        return picture.isValid();
    }
}

int cellRoom(const QAbstractItemView *view, const QModelIndex &index, int width)
{
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    int room = width - 2 * margin;
    if (hasPicture(index))
        room -= view->iconSize().isValid() ? view->iconSize().width() + 4 : 20;
    if (index.data(Qt::CheckStateRole).isValid())
        room -= view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view) + 2 * margin;
    return room;
}

QFont cellFont(const QAbstractItemView *view, const QModelIndex &index)
{
    // A cell's font sets only what it changes (bold, underline); the rest is the view's.
    const QVariant f = index.data(Qt::FontRole);
    return f.isValid() ? f.value<QFont>().resolve(view->font()) : view->font();
}

// A page brought forward fills its controls; their new sizes reach the window one layout
// request at a time, a round of events each.
void settleLayouts()
{
    for (int round = 0; round < 20; ++round)
        QApplication::processEvents();
}

class Walker
{
public:
    Walker(QWidget *root, const FitOptions &options) : m_root(root), m_options(options) { }

    QList<ClippedText> run()
    {
        checkTitle();
        walk(m_root);
        return m_found;
    }

private:
    void add(const QString &fault, const QWidget *w, const QString &text, int needed, int room)
    {
        m_found.append({fault, describeWidget(w, m_root), text, needed, room});
    }
    void cut(const QWidget *w, const QString &text, int needed, int room)
    {
        add(QStringLiteral("cut"), w, text, needed, room);
    }
    // Width and height of a text against the room: one finding for the worse of the two.
    void fit(const QWidget *w, const QString &text, QSize needed, QSize room)
    {
        if (needed.width() > room.width())
            cut(w, text, needed.width(), room.width());
        else if (needed.height() - heightSlack > room.height())
            add(QStringLiteral("cut (height)"), w, text, needed.height(), room.height());
    }

    bool mayElide(const QWidget *view, const QString &heading) const
    {
        const QStringList &named = m_options.elided;
        return (!heading.isEmpty() && named.contains(heading.trimmed()))
            || (!view->objectName().isEmpty()
                && named.contains(view->objectName() + QStringLiteral(".*")));
    }

    void checkTitle()
    {
        if (!m_root->isWindow() && !qobject_cast<QMdiSubWindow *>(m_root->parentWidget()))
            return;
        if (m_root->windowFlags() & Qt::FramelessWindowHint)
            return;
        const QString title = m_root->windowTitle();
        if (title.isEmpty())
            add(QStringLiteral("no title"), m_root, QString(), 0, 0);
        else if (m_root->isWindow() && !m_root->isMaximized()
                 && titleBarWidth(title) > m_root->width())
            add(QStringLiteral("title cut"), m_root, title, titleBarWidth(title), m_root->width());
    }

    void walk(QWidget *w)
    {
        check(w);
        if (auto *tabs = qobject_cast<QTabWidget *>(w); tabs && m_options.everyTab) {
            walkTabs(tabs);
            return;
        }
        if (isLeaf(w))
            return;
        const QObjectList children = w->children();
        for (QObject *child : children) {
            auto *cw = qobject_cast<QWidget *>(child);
            // Each window is walked on its own, an MDI child too.
            if (cw && !cw->isWindow() && cw->isVisibleTo(m_root)
                && !qobject_cast<QMdiSubWindow *>(cw))
                walk(cw);
        }
    }

    // Controls whose inner widgets the walker does not look into.
    static bool isLeaf(const QWidget *w)
    {
        return qobject_cast<const QAbstractItemView *>(w)
            || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)
            || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
            || qobject_cast<const QMenuBar *>(w);
    }

    void walkTabs(QTabWidget *tabs)
    {
        if (tabs->tabBar()->isVisibleTo(m_root)) // else the tabs show in rows of their own
            check(tabs->tabBar());
        const int front = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
                continue;
            if (i != tabs->currentIndex()) {
                tabs->setCurrentIndex(i);
                settleLayouts();
            }
            if (QWidget *page = tabs->widget(i); page && page->isVisibleTo(m_root)) {
                walk(page);
                // The page in front sets how tall the tabs are: a scroll area around them is
                // checked with each page.
                settleLayouts();
                for (QWidget *p = tabs->parentWidget(); p && p != m_root; p = p->parentWidget())
                    if (auto *area = qobject_cast<QScrollArea *>(p))
                        checkScrollArea(area);
            }
        }
        if (front >= 0 && tabs->currentIndex() != front) {
            tabs->setCurrentIndex(front);
            QApplication::processEvents();
        }
    }

    void check(QWidget *w)
    {
        if (w != m_root && !insideCompound(w, m_root))
            checkInsideParent(w);
        if (auto *label = qobject_cast<QLabel *>(w))
            checkLabel(label);
        else if (auto *button = qobject_cast<QPushButton *>(w))
            checkPushButton(button);
        else if (auto *box = qobject_cast<QCheckBox *>(w))
            checkIndicatorButton(box, QStyle::SE_CheckBoxContents);
        else if (auto *option = qobject_cast<QRadioButton *>(w))
            checkIndicatorButton(option, QStyle::SE_RadioButtonContents);
        else if (auto *tool = qobject_cast<QToolButton *>(w))
            checkToolButton(tool);
        else if (auto *picture = qobject_cast<PictureLabelButton *>(w))
            checkPictureLabel(picture);
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            checkGroupBox(group);
        else if (auto *bar = qobject_cast<QTabBar *>(w))
            checkTabBar(bar);
        else if (auto *grid = qobject_cast<FlexGrid *>(w))
            checkFlexGrid(grid);
        else if (auto *view = qobject_cast<QAbstractItemView *>(w))
            checkItemView(view);
        else if (auto *line = qobject_cast<QLineEdit *>(w))
            checkLineEdit(line);
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            checkComboBox(combo);
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
            checkSpinBox(spin);
        else if (auto *area = qobject_cast<QScrollArea *>(w))
            checkScrollArea(area);
        if (auto *table = qobject_cast<QTableView *>(w)) {
            checkSideways(table, table->horizontalHeader());
            checkTopRow(table);
        } else if (auto *tree = qobject_cast<QTreeView *>(w))
            checkSideways(tree, tree->header());
    }

    // A window laid out for the ward's screen shows its controls without scrolling.
    void checkScrollArea(QScrollArea *area)
    {
        const QWidget *inside = area->widget();
        if (!inside || m_options.scrolls.contains(area->objectName()) || m_scrolled.contains(area))
            return;
        const int before = int(m_found.size());
        const QSize view = area->viewport()->size();
        if (inside->height() > view.height() + 1)
            add(QStringLiteral("scrolls"), area, QString(), inside->height(), view.height());
        if (inside->width() > view.width() + 1)
            add(QStringLiteral("scrolls sideways"), area, QString(), inside->width(), view.width());
        if (m_found.size() > before)
            m_scrolled.insert(area);
    }

    // A grid whose columns are wider than itself cuts the last heading it shows and hides the
    // others behind a scroll bar.
    void checkSideways(QAbstractItemView *view, const QHeaderView *header)
    {
        if (m_options.scrolls.contains(view->objectName()))
            return;
        const int room = view->viewport()->width();
        if (header && header->length() > room + 1)
            add(QStringLiteral("scrolls sideways"), view, QString(), header->length(), room);
    }

    // A list shows its top row whole: scrolled part of a row down, the row is cut in half.
    void checkTopRow(QTableView *table)
    {
        const int row = table->rowAt(0);
        const int top = row >= 0 ? table->rowViewportPosition(row) : 0;
        if (top < -1)
            add(QStringLiteral("top row cut"), table, QString(), -top, 0);
    }

    // --- Placement ---------------------------------------------------------------------------

    static QString textOf(const QWidget *w)
    {
        if (auto *label = qobject_cast<const QLabel *>(w))
            return label->text();
        if (auto *button = qobject_cast<const QAbstractButton *>(w))
            return button->text();
        if (auto *group = qobject_cast<const QGroupBox *>(w))
            return group->title();
        if (auto *line = qobject_cast<const QLineEdit *>(w))
            return line->text();
        return QString();
    }

    void checkInsideParent(QWidget *w)
    {
        QWidget *parent = w->parentWidget();
        if (!parent || qobject_cast<QStackedWidget *>(parent) || qobject_cast<QMdiArea *>(parent))
            return;
        // A scroll area's contents may be larger than its view: that is what it scrolls.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(parent->parentWidget());
            area && area->viewport() == parent)
            return;
        const QRect inside = parent->rect().adjusted(-1, -1, 1, 1);
        const QRect g = w->geometry();
        if (inside.contains(g))
            return;
        const int past = std::max({inside.left() - g.left(), g.right() - inside.right(),
                                   inside.top() - g.top(), g.bottom() - inside.bottom()});
        add(QStringLiteral("past its parent"), w, textOf(w), past, 0);
    }

    // A sibling that shows something of its own and lies over the text's rectangle.
    void checkUncovered(const QWidget *w, const QString &text, const QRect &textRect)
    {
        const QWidget *parent = w->parentWidget();
        if (!parent || text.isEmpty() || textRect.isEmpty())
            return;
        const QRect drawn = QRect(w->mapToParent(textRect.topLeft()), textRect.size());
        // Children stand in stacking order: only a sibling after the control is drawn over it
        // (the "..." button raised over its grid is not covered by the grid).
        bool above = false;
        for (QObject *o : parent->children()) {
            auto *sibling = qobject_cast<QWidget *>(o);
            if (sibling == w)
                above = true;
            if (!above || !sibling || sibling == w || sibling->isWindow()
                || !sibling->isVisibleTo(m_root) || !showsSomething(sibling))
                continue;
            // A caption drawn twice, offset, is its own shadow.
            if (auto *twin = qobject_cast<QLabel *>(sibling); twin && twin->text() == text)
                continue;
            const QRect overlap = drawn.intersected(sibling->geometry());
            if (overlap.width() > 2 && overlap.height() > 2) {
                add(QStringLiteral("covered"), w, text, overlap.width(), 0);
                return;
            }
        }
    }

    void checkContrast(const QWidget *w, const QString &text, QPalette::ColorRole textRole,
                       const QColor &behind)
    {
        if (text.trimmed().isEmpty() || !w->isEnabled())
            return;
        const QColor fore = w->palette().color(textRole);
        if (contrast(fore, behind) < 2.5)
            add(QStringLiteral("faint"), w, text, 0, 0);
    }

    // --- Texts -------------------------------------------------------------------------------

    void checkLabel(QLabel *label)
    {
        if (label->text().isEmpty() || !label->pixmap().isNull() || label->movie())
            return;
        const QFontMetrics fm = label->fontMetrics();
        QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                    -label->margin(), -label->margin());
        int indent = label->indent();
        if (indent < 0 && label->frameWidth() > 0)
            indent = fm.horizontalAdvance(u'x') / 2;
        if (indent > 0)
            room.adjust(label->alignment() & Qt::AlignLeft ? indent : 0, 0,
                        label->alignment() & Qt::AlignRight ? -indent : 0, 0);
        const bool rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        QString text = label->text();
        QSize needed;
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            doc.setDocumentMargin(0);
            doc.setHtml(text);
            if (label->wordWrap())
                doc.setTextWidth(room.width());
            needed
                = QSize(int(std::ceil(label->wordWrap() ? doc.size().width() : doc.idealWidth())),
                        int(std::ceil(doc.size().height())));
            text = doc.toPlainText();
        } else {
            if (label->buddy())
                text = withoutMnemonic(text);
            if (label->wordWrap()) {
                needed = fm.boundingRect(QRect(0, 0, room.width(), 100000),
                                         int(Qt::TextWordWrap | label->alignment()), text)
                             .size();
            } else {
                needed = plainTextSize(fm, text);
            }
        }
        fit(label, text, needed, room.size());
        checkUncovered(label, text, alignedIn(room, needed, label->alignment()));
        checkContrast(label, text, label->foregroundRole(),
                      label->autoFillBackground() ? label->palette().color(label->backgroundRole())
                                                  : backgroundBehind(label));
    }

    void checkPushButton(QPushButton *button)
    {
        const QString text = withoutMnemonic(button->text());
        if (text.isEmpty())
            return;
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        opt.icon = button->icon();
        opt.iconSize = button->iconSize();
        if (button->isFlat())
            opt.features |= QStyleOptionButton::Flat;
        if (button->menu())
            opt.features |= QStyleOptionButton::HasMenu;
        QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
        if (button->menu())
            room.setRight(
                room.right()
                - button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, button));
        QSize needed = plainTextSize(button->fontMetrics(), text);
        if (!button->icon().isNull())
            needed.rwidth() += button->iconSize().width() + 4;
        fit(button, text, needed, room.size());
        checkUncovered(button, text, alignedIn(room, needed, Qt::AlignCenter));
        checkContrast(button, text, QPalette::ButtonText,
                      button->isFlat() ? backgroundBehind(button)
                                       : button->palette().color(QPalette::Button));
    }

    void checkIndicatorButton(QAbstractButton *button, QStyle::SubElement contents)
    {
        const QString text = withoutMnemonic(button->text());
        if (text.isEmpty())
            return;
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        opt.icon = button->icon();
        opt.iconSize = button->iconSize();
        const QRect room = button->style()->subElementRect(contents, &opt, button);
        QSize needed = plainTextSize(button->fontMetrics(), text);
        if (!button->icon().isNull())
            needed.rwidth() += button->iconSize().width() + 4;
        fit(button, text, needed, room.size());
        checkUncovered(button, text, alignedIn(room, needed, Qt::AlignLeft | Qt::AlignVCenter));
        checkContrast(button, text, button->foregroundRole(), backgroundBehind(button));
    }

    void checkToolButton(QToolButton *button)
    {
        const QString text = withoutMnemonic(button->text());
        if (text.isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly
            || (button->toolButtonStyle() == Qt::ToolButtonFollowStyle && !button->icon().isNull()))
            return;
        QSize needed = plainTextSize(button->fontMetrics(), text);
        if (button->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !button->icon().isNull())
            needed.rwidth() += button->iconSize().width() + 4;
        fit(button, text, needed, button->rect().adjusted(2, 2, -2, -2).size());
    }

    void checkPictureLabel(PictureLabelButton *button)
    {
        const QString text = withoutMnemonic(button->caption());
        if (text.isEmpty())
            return;
        fit(button, text, plainTextSize(button->fontMetrics(), text), button->size());
    }

    void checkGroupBox(QGroupBox *group)
    {
        if (group->title().isEmpty())
            return;
        QStyleOptionGroupBox opt;
        opt.initFrom(group);
        opt.text = group->title();
        opt.lineWidth = 1;
        opt.midLineWidth = 0;
        opt.textAlignment = group->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (group->isCheckable())
            opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        if (group->isFlat())
            opt.features |= QStyleOptionFrame::Flat;
        const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &opt,
                                                           QStyle::SC_GroupBoxLabel, group);
        const QString text = withoutMnemonic(group->title());
        if (label.right() >= group->width() || label.left() < 0)
            cut(group, text, label.width(), group->width() - std::max(0, label.left()));
        checkUncovered(group, text, label);
    }

    void checkTabBar(QTabBar *bar)
    {
        const QFontMetrics fm = bar->fontMetrics();
        const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i))
                continue;
            const QString text = withoutMnemonic(bar->tabText(i));
            const QRect r = bar->tabRect(i);
            int needed = fm.horizontalAdvance(text) + space;
            if (!bar->tabIcon(i).isNull())
                needed += bar->iconSize().width() + 4;
            if (r.left() < 0 || r.right() >= bar->width())
                add(QStringLiteral("past its parent"), bar, text, r.right() - bar->width(), 0);
            else if (needed > r.width())
                cut(bar, text, needed, r.width());
        }
    }

    // --- Grids and lists ---------------------------------------------------------------------

    void checkCell(const QAbstractItemView *view, const QModelIndex &index, int width,
                   const QString &heading)
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty() || width <= 0)
            return;
        const int needed = plainTextSize(QFontMetrics(cellFont(view, index)), text).width();
        const int room = cellRoom(view, index, width);
        if (needed <= room)
            return;
        const bool designed = mayElide(view, heading);
        // The whole text is said either by the item's own tooltip or by the one the filter gives
        // an elided cell.
        const bool ownTip = index.data(Qt::ToolTipRole).toString().contains(text);
        if (designed && (ownTip || !elidedItemToolTip(view, index).isEmpty()))
            return;
        QString where
            = heading.isEmpty() ? QString() : QStringLiteral(" column \"%1\"").arg(heading);
        m_found.append({designed ? QStringLiteral("cut, no tooltip") : QStringLiteral("cut"),
                        describeWidget(view, m_root) + where, text, needed, room});
    }

    void checkHeading(const QWidget *view, const QFont &font, const QString &text, int room,
                      int height)
    {
        if (text.isEmpty() || room <= 0)
            return;
        const QSize needed = plainTextSize(QFontMetrics(font), text);
        if (needed.width() > room)
            m_found.append({QStringLiteral("cut"),
                            describeWidget(view, m_root) + QStringLiteral(" heading"), text,
                            needed.width(), room});
        else if (height > 0 && needed.height() - heightSlack > height)
            m_found.append({QStringLiteral("cut (height)"),
                            describeWidget(view, m_root) + QStringLiteral(" heading"), text,
                            needed.height(), height});
    }

    void checkFlexGrid(FlexGrid *grid)
    {
        // Headings: the fixed rows, drawn 3 pixels in from each side of the column.
        QFont bold = grid->horizontalHeader()->font();
        for (int r = 0; r < grid->fixedRows(); ++r)
            for (int c = 0; c < grid->cols(); ++c) {
                const int width = widgets::twipsToPixels(grid->colWidth(c));
                if (width <= 1)
                    continue;
                const QString text = grid->textMatrix(r, c);
                bold.setBold(grid->cellFontBold(r, c));
                checkHeading(grid, bold, text, width - 6,
                             widgets::twipsToPixels(grid->rowHeight(r)));
            }
        const int rows = std::min(grid->rows(), grid->fixedRows() + rowsWalked);
        for (int r = grid->fixedRows(); r < rows; ++r)
            for (int c = 0; c < grid->fixedCols(); ++c) {
                const int width = widgets::twipsToPixels(grid->colWidth(c));
                if (width > 1)
                    checkHeading(grid, grid->verticalHeader()->font(), grid->textMatrix(r, c),
                                 width - 6, 0);
            }
        QAbstractItemModel *model = grid->model();
        for (int row = 0; row < std::min(model->rowCount(), rowsWalked); ++row)
            for (int col = 0; col < model->columnCount(); ++col) {
                if (grid->isColumnHidden(col))
                    continue;
                const int c = col + grid->fixedCols();
                checkCell(grid, model->index(row, col), grid->columnWidth(col),
                          grid->textMatrix(0, c));
            }
        if (grid->fixedRows() > 0) {
            QList<Column> columns;
            for (int col = 0; col < model->columnCount(); ++col) {
                if (grid->isColumnHidden(col) || grid->columnWidth(col) <= 1)
                    continue;
                // Headings of two rows name a column together ("ON TABLE" over "FIRST").
                QStringList heading;
                for (int r = 0; r < grid->fixedRows(); ++r)
                    heading << grid->textMatrix(r, col + grid->fixedCols()).trimmed();
                columns.append({col, heading.join(u' ').trimmed(), grid->columnWidth(col)});
            }
            checkHeadings(grid, columns);
            checkRoom(grid, columns, bold);
        }
    }

    struct Column
    {
        int model; // the model's column
        QString heading;
        int width;
    };

    // A heading names one column: the same heading over two columns heads one of them wrongly
    // (the field beside it shows under it), and a list of shown columns without any heading is
    // a stub laid out before its data.
    void checkHeadings(const QAbstractItemView *view, const QList<Column> &columns)
    {
        QSet<QString> seen;
        QStringList twice;
        bool anyHeading = false;
        for (const Column &c : columns) {
            const QString heading = c.heading.trimmed();
            if (heading.isEmpty())
                continue;
            anyHeading = true;
            if (seen.contains(heading) && !twice.contains(heading))
                twice << heading;
            seen.insert(heading);
        }
        // Several headings over as many groups of columns ("ON TABLE", "ON FLOOR" for the first
        // count and again for the last) repeat by design; one heading alone twice is misplaced.
        if (twice.size() == 1)
            m_found.append({QStringLiteral("heading twice"),
                            describeWidget(view, m_root) + QStringLiteral(" heading"),
                            twice.first(), 0, 0});
        if (!anyHeading && !columns.isEmpty())
            add(QStringLiteral("no headings"), view, QString(), 0, 0);
    }

    // A column cut while the list has room for it: room left at the right of its columns, or a
    // column wider than anything it shows (a unit column wider than "Unit"). Columns take the
    // room the list has before a text is cut.
    void checkRoom(const QAbstractItemView *view, const QList<Column> &columns,
                   const QFont &headingFont)
    {
        // A list that scrolls by design, or whose every column may end in "…" (the rooms of a
        // schedule, alike by design), keeps its widths.
        if (m_options.scrolls.contains(view->objectName())
            || (!view->objectName().isEmpty()
                && m_options.elided.contains(view->objectName() + QStringLiteral(".*"))))
            return;
        const QAbstractItemModel *model = view->model();
        const int rows = std::min(model->rowCount(view->rootIndex()), rowsWalked);
        QList<int> needs;
        int used = 0;
        for (const Column &c : columns) {
            int need = QFontMetrics(headingFont).horizontalAdvance(c.heading.trimmed()) + 6;
            for (int row = 0; row < rows; ++row) {
                const QModelIndex index = model->index(row, c.model, view->rootIndex());
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                const int width = plainTextSize(QFontMetrics(cellFont(view, index)), text).width();
                need = std::max(need, width + c.width - cellRoom(view, index, c.width));
            }
            needs << need;
            used += c.width;
        }
        // Spare room: what the list leaves empty at its right, and what a column has beyond
        // its widest text when that is more than a few letters.
        constexpr int worthTaking = 40;
        int spare = std::max(0, view->viewport()->width() - used);
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (columns[i].width - needs[i] >= worthTaking)
                spare += columns[i].width - needs[i];
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const int short_ = needs[i] - columns[i].width;
            if (short_ > 0 && short_ <= spare)
                m_found.append({QStringLiteral("cut with room to spare"),
                                describeWidget(view, m_root)
                                    + QStringLiteral(" column \"%1\"").arg(columns[i].heading),
                                QString(), needs[i], columns[i].width + spare});
        }
    }

    void checkItemView(QAbstractItemView *view)
    {
        QAbstractItemModel *model = view->model();
        if (!model)
            return;
        QHeaderView *header = nullptr;
        if (auto *tree = qobject_cast<QTreeView *>(view))
            header = tree->isHeaderHidden() ? nullptr : tree->header();
        else if (auto *table = qobject_cast<QTableView *>(view))
            header = table->horizontalHeader()->isVisible() ? table->horizontalHeader() : nullptr;
        auto headingOf = [&](int col) {
            return model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
        };
        if (header) {
            const int margin
                = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int col = 0; col < model->columnCount(); ++col)
                if (!header->isSectionHidden(col))
                    checkHeading(view, header->font(), headingOf(col),
                                 header->sectionSize(col) - 2 * margin, header->height());
        }
        const QModelIndex rootIndex = view->rootIndex();
        for (int row = 0; row < std::min(model->rowCount(rootIndex), rowsWalked); ++row)
            for (int col = 0; col < model->columnCount(rootIndex); ++col) {
                if (header && header->isSectionHidden(col))
                    continue;
                if (auto *table = qobject_cast<QTableView *>(view);
                    table && table->isColumnHidden(col))
                    continue;
                const QModelIndex index = model->index(row, col, rootIndex);
                checkCell(view, index, view->visualRect(index).width(),
                          header ? headingOf(col) : QString());
            }
        if (header) {
            QList<Column> columns;
            for (int col = 0; col < model->columnCount(rootIndex); ++col)
                if (!header->isSectionHidden(col) && header->sectionSize(col) > 1)
                    columns.append({col, headingOf(col), header->sectionSize(col)});
            checkHeadings(view, columns);
            checkRoom(view, columns, header->font());
        }
        if (auto *list = qobject_cast<QListView *>(view))
            checkListLines(list);
    }

    // A list's line is as wide as its text, and a line longer than the list scrolls it
    // sideways; blanks that pad a line past the list (a name padded before its code) make it
    // scroll over nothing.
    void checkListLines(QListView *list)
    {
        if (list->viewMode() != QListView::ListMode
            || m_options.scrolls.contains(list->objectName()))
            return;
        const QAbstractItemModel *model = list->model();
        const int room = list->viewport()->width();
        for (int row = 0; row < std::min(model->rowCount(list->rootIndex()), rowsWalked); ++row) {
            const QModelIndex index = model->index(row, list->modelColumn(), list->rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            const int needed = list->visualRect(index).width();
            const QFontMetrics fm(cellFont(list, index));
            const int unpadded
                = needed - fm.horizontalAdvance(text) + fm.horizontalAdvance(text.simplified());
            if (needed > room + 1 && unpadded <= room) {
                add(QStringLiteral("scrolls sideways"), list, text, needed, room);
                return;
            }
        }
    }

    // --- Boxes -------------------------------------------------------------------------------

    void checkLineEdit(QLineEdit *box)
    {
        if (box->text().isEmpty() || box->echoMode() != QLineEdit::Normal)
            return;
        // A box not being typed in shows the start of a text too long for it, never its end.
        if (!box->hasFocus() && box->cursorPosition() != 0 && textOverflows(box))
            add(QStringLiteral("shows its end"), box, box->text(),
                box->fontMetrics().horizontalAdvance(box->text()), textRoom(box));
        if (!box->isReadOnly() && box->isEnabled())
            return; // a box being typed in scrolls with its cursor
        if (!box->objectName().isEmpty() && m_options.elided.contains(box->objectName()))
            return; // shows its start, the whole in a tooltip
        if (textOverflows(box))
            cut(box, box->text(), box->fontMetrics().horizontalAdvance(box->text()), textRoom(box));
    }

    void checkComboBox(QComboBox *combo)
    {
        if (combo->isEditable() || combo->currentText().isEmpty())
            return;
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = false;
        opt.frame = combo->hasFrame();
        opt.currentText = combo->currentText();
        opt.subControls = QStyle::SC_All;
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                           QStyle::SC_ComboBoxEditField, combo);
        const int needed = combo->fontMetrics().horizontalAdvance(combo->currentText());
        if (needed > field.width() - 2)
            cut(combo, combo->currentText(), needed, field.width() - 2);
    }

    void checkSpinBox(QAbstractSpinBox *spin)
    {
        auto *line = spin->findChild<QLineEdit *>();
        if (!line || line->text().isEmpty())
            return;
        if (textOverflows(line))
            cut(spin, line->text(), spin->fontMetrics().horizontalAdvance(line->text()),
                textRoom(line));
    }

    QWidget *m_root;
    FitOptions m_options;
    QList<ClippedText> m_found;
    QSet<const QWidget *> m_scrolled;
};

// Read-only boxes show the start of their text, and the whole of it as a tooltip when it is
// cut; cells and items cut with an ellipsis show theirs. One filter for the whole program.
class WholeTextFilter : public QObject
{
public:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ToolTip:
            return toolTip(object, static_cast<QHelpEvent *>(event));
        case QEvent::Show:
            if (auto *w = qobject_cast<QWidget *>(object); w && w->isWindow())
                keepTitleWhole(w);
            [[fallthrough]];
        case QEvent::Polish:
        case QEvent::ReadOnlyChange:
        case QEvent::EnabledChange:
            if (auto *box = qobject_cast<QLineEdit *>(object))
                watch(box);
            return false;
        case QEvent::FocusOut:
            // A text the program put in while the box had the focus (a name a search filled
            // in) shows its start once the focus moves on. Not when a message box or another
            // window takes the focus for a moment: the person goes on typing where they were.
            if (auto *box = qobject_cast<QLineEdit *>(object)) {
                const auto reason = static_cast<QFocusEvent *>(event)->reason();
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                    showStart(box);
            }
            return false;
        default:
            return false;
        }
    }

private:
    static bool isShown(const QLineEdit *box) { return box->isReadOnly() || !box->isEnabled(); }

    // A box not being typed in: read-only, disabled, or without the focus.
    static bool notTypedIn(const QLineEdit *box) { return isShown(box) || !box->hasFocus(); }

    // Shows the start of a text too long for the box (setText leaves the cursor, and so the
    // view, at its end).
    static void showStart(QLineEdit *box)
    {
        if (notTypedIn(box) && box->cursorPosition() != 0 && (isShown(box) || textOverflows(box)))
            box->setCursorPosition(0);
    }

    static void watch(QLineEdit *box)
    {
        static const char watched[] = "orvantaShowsStart";
        if (!box->property(watched).toBool()) {
            box->setProperty(watched, true);
            // Only a text the program sets: what is typed (modified) stays where it is typed,
            // even into a box without the focus.
            QObject::connect(box, &QLineEdit::textChanged, box, [box] {
                if (!box->isModified())
                    showStart(box);
            });
        }
        showStart(box);
    }

    static bool toolTip(QObject *object, QHelpEvent *help)
    {
        if (auto *box = qobject_cast<QLineEdit *>(object)) {
            if (!notTypedIn(box) || !box->toolTip().isEmpty() || !textOverflows(box))
                return false;
            QToolTip::showText(help->globalPos(), box->text(), box);
            return true;
        }
        auto *viewport = qobject_cast<QWidget *>(object);
        auto *view
            = viewport ? qobject_cast<QAbstractItemView *>(viewport->parentWidget()) : nullptr;
        if (!view || view->viewport() != viewport)
            return false;
        const QModelIndex index = view->indexAt(help->pos());
        const QString tip = elidedItemToolTip(view, index);
        if (tip.isEmpty())
            return false;
        QToolTip::showText(help->globalPos(), tip, viewport, view->visualRect(index));
        return true;
    }
};

} // namespace

void detail::ensureWholeTextFilter()
{
    static QPointer<WholeTextFilter> filter;
    if (filter || !qApp)
        return;
    filter = new WholeTextFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

QList<ClippedText> clippedTexts(QWidget *root, const FitOptions &options)
{
    return Walker(root, options).run();
}

QString describe(const QList<ClippedText> &found)
{
    QStringList lines;
    for (const ClippedText &c : found) {
        QString line = QStringLiteral("%1: %2").arg(c.fault, c.widget);
        if (!c.text.isEmpty())
            line += QStringLiteral(" \"%1\"").arg(QString(c.text).replace(u'\n', u'|'));
        if (c.needed || c.room)
            line += QStringLiteral(" needs %1 px, has %2").arg(c.needed).arg(c.room);
        lines << line;
    }
    return lines.join(u'\n');
}

QString elidedItemToolTip(const QAbstractItemView *view, const QModelIndex &index)
{
    if (!view || !index.isValid())
        return QString();
    if (!index.data(Qt::ToolTipRole).toString().isEmpty())
        return QString();
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return QString();
    const int room = cellRoom(view, index, view->visualRect(index).width());
    return plainTextSize(QFontMetrics(cellFont(view, index)), text).width() > room ? text
                                                                                   : QString();
}

void setElidedText(QLabel *label, const QString &text)
{
    if (auto *elided = qobject_cast<ElidedLabel *>(label)) {
        elided->setWholeText(text);
        return;
    }
    const int room = label->contentsRect().width() - 2 * label->margin();
    const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, room);
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : text);
}

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setWholeText(const QString &text)
{
    // One line: a stored value's line breaks would make the label taller than its row.
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "))
        .replace(u'\n', u' ')
        .replace(u'\r', u' ');
    m_whole = line;
    elide();
    updateGeometry();
}

QSize ElidedLabel::hintFor(QSize labelHint, const QString &shown) const
{
    const QFontMetrics fm = fontMetrics();
    labelHint.rwidth() += fm.horizontalAdvance(shown) - fm.horizontalAdvance(text());
    return labelHint;
}

QSize ElidedLabel::sizeHint() const
{
    return hintFor(QLabel::sizeHint(), m_whole);
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for a letter and the ellipsis: the rest of a long value waits in the tooltip.
    return hintFor(QLabel::minimumSizeHint(), m_whole.isEmpty() ? QString() : QStringLiteral("W…"));
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide()
{
    QRect room = contentsRect().adjusted(margin(), 0, -margin(), 0);
    int indent = this->indent();
    if (indent < 0 && frameWidth() > 0)
        indent = fontMetrics().horizontalAdvance(u'x') / 2;
    if (indent > 0)
        room.adjust(alignment() & Qt::AlignLeft ? indent : 0, 0,
                    alignment() & Qt::AlignRight ? -indent : 0, 0);
    const QString shown = fontMetrics().elidedText(m_whole, Qt::ElideRight, room.width());
    if (shown != text())
        setText(shown);
    setToolTip(shown == m_whole ? QString() : m_whole);
}

// A dialog laid out by its layout is at least as wide as its title bar needs; a window of
// fixed design size is laid out wide enough by its own code.
void keepTitleWhole(QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    if ((type != Qt::Window && type != Qt::Dialog) || !window->layout()
        || (window->windowFlags() & Qt::FramelessWindowHint) || window->windowTitle().isEmpty()
        || window->isMaximized())
        return;
    const int wanted = titleBarWidth(window->windowTitle());
    if (window->width() >= wanted)
        return;
    if (window->layout()->sizeConstraint() == QLayout::SetFixedSize) {
        // A layout that holds the window at its own size would undo any width set here: the
        // window keeps the layout's height and takes the title's width, fixed as before.
        const int height = window->height();
        window->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        window->setFixedSize(wanted, height);
        return;
    }
    if (window->minimumWidth() == window->maximumWidth()) // a fixed border: fixed wider
        window->setFixedWidth(wanted);
    else
        window->setMinimumWidth(wanted);
    window->resize(wanted, window->height());
}

int titleBarWidth(const QString &title)
{
    // The window manager draws the title in bold, between the window's icon and its three
    // buttons.
    QFont font = QApplication::font();
    font.setBold(true);
    constexpr int iconAndButtons = 140;
    return QFontMetrics(font).horizontalAdvance(title) + iconAndButtons;
}

int textRoom(const QLineEdit *box)
{
    const int frame = box->hasFrame()
        ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box)
        : 0;
    const QMargins margins = box->textMargins();
    // The box keeps two pixels from its frame on each side (QLineEdit's own margin).
    return box->contentsRect().width() - margins.left() - margins.right() - 2 * frame - 4;
}

int boxWidthFor(const QLineEdit *box, const QString &text)
{
    const int frame = box->hasFrame()
        ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box)
        : 0;
    const QMargins margins = box->textMargins();
    const QMargins contents = box->contentsMargins();
    return box->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + 2 * frame
        + 4 + contents.left() + contents.right();
}

bool textOverflows(const QLineEdit *box)
{
    return !box->text().isEmpty()
        && box->fontMetrics().horizontalAdvance(box->text()) > textRoom(box);
}

} // namespace widgets
