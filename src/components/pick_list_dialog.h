#pragma once

#include "platform/data/recordset.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QTableWidget;

namespace components {

// The one pick-list dialog of the components: a search box over a grid. Typing filters the list
// (the loader runs again with the text); Enter or a double click picks the current row, Escape
// cancels. The grid shows the given columns of the loader's rows; the picked row keeps all.
// Callers show it through offer().
class frmPickList : public QDialog
{
    Q_OBJECT
public:
    struct Column
    {
        QString field; // the recordset's field
        QString heading; // the grid's heading
    };
    using Loader = std::function<data::Recordset(const QString &searchText)>;

    frmPickList(const QString &title, QList<Column> columns, Loader loader,
                const QString &searchText = QString(), QWidget *parent = nullptr);

    // Shows the list and answers whether a row was picked. A list that holds no row for the
    // search it opened with is never shown: nothing matched, and the caller says so as it does
    // for a list closed without a pick.
    bool offer();

    // The picked row's field (valid after an accepted dialog).
    QVariant picked(const QString &field) const;
    QString pickedText(const QString &field) const { return picked(field).toString().trimmed(); }
    // The whole picked row, every field of the loader's row, as a one-row recordset.
    data::Recordset pickedRecord() const
    {
        return data::Recordset(m_rows.fieldNames(), {m_picked});
    }

    QLineEdit *txtSearch;
    QTableWidget *grdList;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void reload();
    void fitColumns();
    void pick();
    void moveCurrent(int step);

    QList<Column> m_columns;
    Loader m_loader;
    data::Recordset m_rows;
    QVariantList m_picked;
};

} // namespace components
