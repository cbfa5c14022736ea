#include "platform/widgets/entry_snapshot.h"

#include "platform/widgets/check_list_box.h"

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

namespace widgets {

namespace {

const char *const notAnEntryProperty = "orvantaNotAnEntry";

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
    for (const QWidget *w : window.findChildren<QWidget *>())
        if (const std::optional<QString> value = valueOf(*w))
            m_values.append({w, *value});
}

bool EntrySnapshot::differs() const
{
    for (const auto &[w, value] : m_values)
        if (w && valueOf(*w) != value)
            return true;
    return false;
}

void setNotAnEntry(QWidget *box)
{
    box->setProperty(notAnEntryProperty, true);
}

} // namespace widgets
