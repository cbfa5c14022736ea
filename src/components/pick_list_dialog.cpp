#include "components/pick_list_dialog.h"

#include "components/error_log.h"
#include "platform/data/db_error.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTableWidget>

namespace components {

namespace {

int ordinalOf(const data::Recordset &rows, const QString &field)
{
    const QStringList names = rows.fieldNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

frmPickList::frmPickList(const QString &title, QList<Column> columns, Loader loader,
                         const QString &searchText, QWidget *parent)
    : QDialog(parent), txtSearch(new QLineEdit(this)),
      grdList(new QTableWidget(0, int(columns.size()), this)), m_columns(std::move(columns)),
      m_loader(std::move(loader))
{
    setObjectName(QStringLiteral("frmPickList"));
    setWindowTitle(title);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    grdList->setObjectName(QStringLiteral("grdList"));
    QStringList headings;
    for (const Column &c : m_columns)
        headings << c.heading;
    grdList->setHorizontalHeaderLabels(headings);
    grdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);
    grdList->horizontalHeader()->setStretchLastSection(true);
    grdList->verticalHeader()->hide();
    txtSearch->installEventFilter(this);
    grdList->installEventFilter(this);

    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(this);
    form.add(new QLabel(QStringLiteral("Search"), this));
    form.add(txtSearch);
    form.add(grdList);
    // Of fixed size, as the station's other pick lists: a sizable dialog gets the window
    // manager's resize strip along its bottom, which reads as a cut-off status strip.
    setFixedSize(QSize(560, 420).expandedTo(layout()->totalMinimumSize()));

    txtSearch->setText(searchText);
    connect(txtSearch, &QLineEdit::textChanged, this, &frmPickList::reload);
    connect(grdList, &QTableWidget::cellDoubleClicked, this, &frmPickList::pick);
    reload();
    txtSearch->setFocus();
}

void frmPickList::reload()
{
    try {
        m_rows = m_loader(txtSearch->text().trimmed());
    } catch (const data::DbError &e) {
        m_rows = data::Recordset();
        failureBox(e, e.description(), widgets::vbCritical, QStringLiteral("Warning"));
    }
    grdList->setRowCount(m_rows.recordCount());
    const auto &rows = m_rows.rows();
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < m_columns.size(); ++c) {
            const int ordinal = ordinalOf(m_rows, m_columns.at(c).field);
            const QString value
                = ordinal >= 0 ? rows.at(r).value(ordinal).toString().trimmed() : QString();
            grdList->setItem(r, c, new QTableWidgetItem(value));
        }
    }
    fitColumns();
    if (grdList->rowCount() > 0)
        grdList->setCurrentCell(0, 0);
}

// Each column as wide as its texts (a code is never cut); the last one takes the room left.
// Where together they are wider than the list (a long name), the widest give way, down to their
// heading, so every heading stays in sight; their cut texts end in "…" with the whole in the
// tooltip.
void frmPickList::fitColumns()
{
    grdList->resizeColumnsToContents();
    const int columns = grdList->columnCount();
    const int room = grdList->viewport()->width();
    QList<int> widths, headings;
    int total = 0, widest = 0;
    for (int c = 0; c < columns; ++c) {
        widths << grdList->columnWidth(c);
        headings << std::min(widths.last(), grdList->horizontalHeader()->sectionSizeHint(c));
        total += widths.last();
        widest = std::max(widest, widths.last());
    }
    if (total <= room)
        return;
    const auto widthAt = [&](int c, int cap) {
        return std::min(widths[c], std::max(cap, headings[c]));
    };
    // The largest cap under which the columns fit (or every one down to its heading).
    int low = 0, high = widest;
    while (low < high) {
        const int cap = (low + high + 1) / 2;
        int sum = 0;
        for (int c = 0; c < columns; ++c)
            sum += widthAt(c, cap);
        if (sum <= room)
            low = cap;
        else
            high = cap - 1;
    }
    for (int c = 0; c < columns; ++c)
        grdList->setColumnWidth(c, widthAt(c, low));
}

void frmPickList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The list has its width only now that the dialog is laid out.
    fitColumns();
}

bool frmPickList::offer()
{
    if (grdList->rowCount() == 0)
        return false;
    return widgets::execModal(this) == QDialog::Accepted;
}

void frmPickList::moveCurrent(int step)
{
    // A search that matches nothing leaves no row to move to.
    if (grdList->rowCount() == 0)
        return;
    grdList->setCurrentCell(qBound(0, grdList->currentRow() + step, grdList->rowCount() - 1), 0);
}

void frmPickList::pick()
{
    const int row = grdList->currentRow();
    if (row < 0 || row >= m_rows.recordCount())
        return;
    m_picked = m_rows.rows().at(row);
    accept();
}

bool frmPickList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick();
            return true;
        }
        if (watched == txtSearch && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            moveCurrent(key == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QVariant frmPickList::picked(const QString &field) const
{
    const int ordinal = ordinalOf(m_rows, field);
    return ordinal >= 0 ? m_picked.value(ordinal) : QVariant();
}

} // namespace components
