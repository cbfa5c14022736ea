#pragma once

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace data {

// A client-side, fully read result. SQL NULL is an invalid QVariant (`!field(..).isValid()`),
// which is distinct from an empty text. Positions follow the classic recordset: after open the
// cursor is on the first row, or eof() and bof() are both true when there are no rows.
class Recordset
{
public:
    // The field names of a result as looked up by name: the first field of each name, by the
    // name as written and without regard to case. Built once per statement by a backend that
    // keeps its statements, and shared by every result of it.
    class NameIndex
    {
    public:
        explicit NameIndex(const QStringList &names);
        // The index of a wide result; none (nullptr) for a narrow one, searched field by field.
        static std::shared_ptr<const NameIndex> forNames(const QStringList &names);
        int ordinalOf(const QString &name) const; // -1 when absent

    private:
        QHash<QString, int> m_exact;
        QHash<QString, int> m_folded;
    };

    Recordset() = default; // closed, no rows
    Recordset(QStringList fieldNames, QVector<QVariantList> rows,
              std::shared_ptr<const NameIndex> index = {});

    bool isOpen() const { return m_open; }
    void close();

    int recordCount() const { return int(m_rows.size()); }
    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveNext();
    // 1-based position of the current row; 0 when there is none (before first or past last).
    int absolutePosition() const;

    QStringList fieldNames() const { return m_names; }
    int fieldCount() const { return int(m_names.size()); }
    bool hasField(const QString &name) const; // case-insensitive
    // Throws DbError when the name is unknown or there is no current row.
    QVariant field(const QString &name) const;
    QVariant field(int ordinal) const;
    bool isNull(const QString &name) const { return !field(name).isValid(); }
    // The field as trimmed text, Null as "". Throws like field() for an unknown name or when
    // there is no current row.
    QString text(const QString &name) const;
    // The same for a column that only some sites' tables carry: "" when the result has no such
    // field or no current row.
    QString optionalText(const QString &name) const;

    // Whole result, for binding to grids and reports.
    const QVector<QVariantList> &rows() const { return m_rows; }

private:
    int ordinalOf(const QString &name) const;

    QStringList m_names;
    // Built on the first look-up by name of a wide result when the backend gave none.
    mutable std::shared_ptr<const NameIndex> m_index;
    QVector<QVariantList> m_rows;
    int m_pos = 0;
    bool m_open = false;
};

} // namespace data
