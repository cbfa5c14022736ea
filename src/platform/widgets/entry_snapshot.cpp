#include "platform/widgets/entry_snapshot.h"

#include "platform/widgets/check_list_box.h"
#include "platform/widgets/flex_grid.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <optional>
#include <utility>

namespace widgets {

namespace {

const char *const notAnEntryProperty = "orvantaNotAnEntry";
const QString cellEditorName = QStringLiteral("_orvanta_cellEditor");

// Hangs on a box or list declared with setCellEditor: its grid and the cell's Enter rule.
class CellEditor : public QObject
{
public:
    CellEditor(QWidget *editor, FlexGrid *grid, std::function<bool()> take)
        : QObject(editor), grid(grid), take(std::move(take))
    {
        setObjectName(cellEditorName);
    }
    const QPointer<FlexGrid> grid;
    const std::function<bool()> take;
};

const CellEditor *cellEditorOf(const QWidget &w)
{
    return w.findChild<CellEditor *>(cellEditorName, Qt::FindDirectChildrenOnly);
}

// The value a cell editor offers: a box's text the person typed, a list's highlighted item; none
// from a list with nothing highlighted, nor from a box whose text the program put there (a cell
// filled by the program under it is not overwritten by what the box showed before).
std::optional<QString> offeredBy(const QWidget &editor)
{
    if (const auto *box = qobject_cast<const QLineEdit *>(&editor)) {
        if (!box->isModified())
            return std::nullopt;
        return box->text();
    }
    if (const auto *list = qobject_cast<const QAbstractItemView *>(&editor)) {
        const QModelIndex current = list->currentIndex();
        if (current.isValid())
            return current.data(Qt::DisplayRole).toString();
    }
    return std::nullopt;
}

QString cellsOf(const QAbstractItemView &view)
{
    const QAbstractItemModel *model = view.model();
    if (!model)
        return {};
    QString cells;
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex at = model->index(r, c);
            cells += at.data(Qt::DisplayRole).toString();
            if (model->flags(at) & Qt::ItemIsUserCheckable)
                cells += at.data(Qt::CheckStateRole).toInt() == Qt::Checked ? u'+' : u'-';
            cells += QChar(c + 1 < model->columnCount() ? u'\t' : u'\n');
        }
    return cells;
}

// The value a person can change in `w`, or nothing when it is no entry control.
std::optional<QString> valueOf(const QWidget &w)
{
    if (w.property(notAnEntryProperty).toBool())
        return std::nullopt;
    if (const auto *box = qobject_cast<const QLineEdit *>(&w)) {
        // A picker's or a combo's own line is read through its owner.
        const QWidget *owner = box->parentWidget();
        if (qobject_cast<const QAbstractSpinBox *>(owner) || qobject_cast<const QComboBox *>(owner))
            return std::nullopt;
        return box->text();
    }
    if (const auto *box = qobject_cast<const QPlainTextEdit *>(&w))
        return box->toPlainText();
    if (const auto *box = qobject_cast<const QTextEdit *>(&w))
        return box->toPlainText();
    if (const auto *combo = qobject_cast<const QComboBox *>(&w))
        return combo->currentText();
    if (const auto *picker = qobject_cast<const QAbstractSpinBox *>(&w))
        return picker->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(&w);
        button && button->isCheckable())
        return QString(button->isChecked() ? u'1' : u'0');
    if (const auto *frame = qobject_cast<const QGroupBox *>(&w); frame && frame->isCheckable())
        return QString(frame->isChecked() ? u'1' : u'0');
    if (const auto *list = qobject_cast<const CheckListBox *>(&w)) {
        QString ticks; // the ticked lines (a check-list box keeps them as check states)
        for (int i = 0; i < list->listCount(); ++i)
            ticks += list->list(i) + (list->selected(i) ? u'+' : u'-');
        return ticks;
    }
    if (const auto *view = qobject_cast<const QAbstractItemView *>(&w))
        return cellsOf(*view);
    return std::nullopt;
}

} // namespace

void EntrySnapshot::take(const QWidget &window)
{
    m_values.clear();
    m_cellEditors.clear();
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (const std::optional<QString> value = valueOf(*w))
            m_values.append({w, *value});
        else if (cellEditorOf(*w))
            m_cellEditors.append(w);
    }
}

bool EntrySnapshot::differs() const
{
    for (const auto &[w, value] : m_values)
        if (w && valueOf(*w) != value)
            return true;
    // A value typed or highlighted over a cell and not entered is the person's too.
    for (const QPointer<const QWidget> &editor : m_cellEditors)
        if (editor && offersCellValue(*editor))
            return true;
    return false;
}

void setNotAnEntry(QWidget *box)
{
    box->setProperty(notAnEntryProperty, true);
}

void setCellEditor(QWidget *editor, FlexGrid *grid, std::function<bool()> take)
{
    setNotAnEntry(editor);
    delete editor->findChild<CellEditor *>(cellEditorName, Qt::FindDirectChildrenOnly);
    new CellEditor(editor, grid, std::move(take));
}

bool offersCellValue(const QWidget &editor)
{
    const CellEditor *mark = cellEditorOf(editor);
    // A box on a tab page in the back still shows its text when the page comes forward.
    if (!mark || !mark->grid || editor.isHidden())
        return false;
    const std::optional<QString> offered = offeredBy(editor);
    return offered && *offered != mark->grid->textMatrix(mark->grid->row(), mark->grid->col());
}

bool takeCellValue(const QWidget &editor)
{
    if (!offersCellValue(editor))
        return true;
    return cellEditorOf(editor)->take();
}

bool takeCellValues(const QWidget &window)
{
    for (const QWidget *w : window.findChildren<QWidget *>())
        if (!takeCellValue(*w))
            return false;
    return true;
}

} // namespace widgets
