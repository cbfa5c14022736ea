/*
 * Keeps a whole result in memory and moves a cursor over its rows. The look-ups by name turn the
 * name into an ordinal, through a NameIndex for wide results and a search from the left for narrow
 * ones, and field() then reads that ordinal from the current row. Unknown names and a cursor that
 * is on no row raise a DbError, except in optionalText().
 */
#include "platform/data/recordset.h"

#include "platform/data/db_error.h"

namespace data {

namespace {

// Narrower results are searched field by field: quicker than building an index.
constexpr int indexedFrom = 12;

} // namespace

Recordset::NameIndex::NameIndex(const QStringList &names)
{
    m_exact.reserve(names.size());
    m_folded.reserve(names.size());
    // The first field of a name in any case wins, as in a search from the left.
    for (int i = 0; i < names.size(); ++i) {
        const QString folded = names.at(i).toCaseFolded();
        if (!m_folded.contains(folded))
            m_folded.insert(folded, i);
        // Each spelling maps to the first field that matches without regard to case. For "Id" and
        // "ID" at 0 and 1 both spellings give 0, so the exact table is only a shortcut that saves
        // folding the name.
        if (!m_exact.contains(names.at(i)))
            m_exact.insert(names.at(i), m_folded.value(folded));
    }
}

std::shared_ptr<const Recordset::NameIndex> Recordset::NameIndex::forNames(const QStringList &names)
{
    // 12 names get an index, 11 get none.
    return names.size() >= indexedFrom ? std::make_shared<const NameIndex>(names) : nullptr;
}

int Recordset::NameIndex::ordinalOf(const QString &name) const
{
    const auto exact = m_exact.constFind(name);
    if (exact != m_exact.constEnd())
        return exact.value();
    return m_folded.value(name.toCaseFolded(), -1);
}

Recordset::Recordset(QStringList fieldNames, QVector<QVariantList> rows,
                     std::shared_ptr<const NameIndex> index)
    : m_names(std::move(fieldNames)), m_index(std::move(index)), m_rows(std::move(rows)),
      m_open(true)
{ }

// Afterwards eof() and bof() are both true and no field name is known.
void Recordset::close()
{
    m_open = false;
    m_rows.clear();
    m_names.clear();
    m_index.reset();
    m_pos = 0;
}

bool Recordset::eof() const
{
    return m_pos >= m_rows.size();
}

bool Recordset::bof() const
{
    // Like the classic cursor: an empty result is at both ends.
    return m_rows.isEmpty() || m_pos < 0;
}

void Recordset::moveFirst()
{
    m_pos = 0;
}

void Recordset::moveNext()
{
    // Stepping off the last row is allowed: with 3 rows the position goes from 2 to 3 and eof()
    // becomes true. Only the next step throws.
    if (eof())
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                     "deleted."));
    ++m_pos;
}

int Recordset::absolutePosition() const
{
    return (m_pos >= 0 && m_pos < m_rows.size()) ? m_pos + 1 : 0;
}

int Recordset::ordinalOf(const QString &name) const
{
    // For a narrow result forNames() gives nullptr again, and the search below does the work.
    if (!m_index)
        m_index = NameIndex::forNames(m_names);
    if (m_index)
        return m_index->ordinalOf(name);
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool Recordset::hasField(const QString &name) const
{
    return ordinalOf(name) >= 0;
}

QVariant Recordset::field(const QString &name) const
{
    const int ordinal = ordinalOf(name);
    if (ordinal < 0)
        throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to the "
                                     "requested name or ordinal. (%1)")
                          .arg(name));
    return field(ordinal);
}

QString Recordset::text(const QString &name) const
{
    const QVariant value = field(name);
    return value.isValid() ? value.toString().trimmed() : QString();
}

QString Recordset::optionalText(const QString &name) const
{
    // eof() is tested first because text() throws when there is no current row.
    return (eof() || !hasField(name)) ? QString() : text(name);
}

QVariant Recordset::field(int ordinal) const
{
    if (ordinal < 0 || ordinal >= m_names.size())
        throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to the "
                                     "requested name or ordinal. (%1)")
                          .arg(ordinal));
    if (m_pos < 0 || m_pos >= m_rows.size())
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                     "deleted."));
    const QVariantList &row = m_rows.at(m_pos);
    // A row shorter than the list of names reads as NULL in its missing fields.
    return ordinal < row.size() ? row.at(ordinal) : QVariant();
}

} // namespace data
