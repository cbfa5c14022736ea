/*
 * Works out the declared sizes of text columns by reading the schema's SQL as text rather than
 * running it. Scripts are cut into statements, and those that create or drop a table, or add or
 * rename a column, are replayed on a map of tables to their columns. The replay must follow the
 * order of the scripts, since a later statement builds on the names an earlier one left. The first
 * lookup builds the map; later lookups share it unchanged.
 */
#include "database/schema_sizes.h"

#include "database/embedded_database.h"
#include "database/schema_upgrade.h"

#include <QHash>
#include <QRegularExpression>
#include <stdexcept>

namespace database {

namespace {

using Table = QHash<QString, int>; // column, lower case: its size
using Tables = QHash<QString, Table>; // "db.table", lower case

// Takes the text after the column name: "VARCHAR(15) COLLATE TSQL" gives 15, while "MONEY" or
// "TEXT" gives 0. The pattern is anchored at the start, so a bracketed number further on, as in a
// default or a check, is not taken for the size.
int sizeOf(const QString &declared)
{
    static const QRegularExpression sized(QStringLiteral(R"(^\s*N?(?:VAR)?CHAR\s*\(\s*(\d+)\s*\))"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = sized.match(declared);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The parts of a list between its top-level commas (none inside brackets or quotes).
QStringList topLevelParts(const QString &list)
{
    QStringList parts;
    int depth = 0;
    bool quoted = false;
    qsizetype from = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list.at(i);
        // A doubled quote inside a literal flips the flag twice, so the literal stays open as it
        // should.
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == u'(')
            ++depth;
        else if (!quoted && c == u')')
            --depth;
        else if (!quoted && depth == 0 && c == u',') {
            // With "A INT, PRIMARY KEY (A, B)" only the first comma cuts: the second lies at depth
            // 1.
            parts << list.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    // The last part has no comma after it, so the loop leaves it to be added here.
    parts << list.mid(from).trimmed();
    return parts;
}

// The statements of a script without its comments, split at the semicolons outside quotes.
QStringList statements(const QString &script)
{
    QString text;
    bool quoted = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (!quoted && c == u'-' && i + 1 < script.size() && script.at(i + 1) == u'-') {
            while (i < script.size() && script.at(i) != u'\n')
                ++i;
            // The comment and its line end become one space, so the words on either side don't run
            // together. Quotes inside the comment are skipped too and can't upset the quote flag.
            text += u' ';
            continue;
        }
        if (c == u'\'')
            quoted = !quoted;
        // Only semicolons outside quotes become the null character, so the split below leaves
        // those inside literals in place.
        text += !quoted && c == u';' ? QChar(u'\0') : c;
    }
    QStringList out;
    // Simplifying puts each statement on one line with single spaces; the ADD pattern in apply()
    // relies on this, as its dot does not match a line break.
    for (const QString &s : text.split(u'\0'))
        if (!s.trimmed().isEmpty())
            out << s.simplified();
    return out;
}

// Expects one column definition, or one table constraint, which is recognised by its first word
// and skipped. Names are stored in lower case to match the lookup key.
void addColumn(Table &table, const QString &definition)
{
    static const QRegularExpression column(QStringLiteral(R"(^["\[]?(\w+)["\]]?\s*(.*)$)"));
    static const QStringList constraints {QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"),
                                          QStringLiteral("CHECK"), QStringLiteral("FOREIGN"),
                                          QStringLiteral("CONSTRAINT")};
    const QRegularExpressionMatch m = column.match(definition);
    if (!m.hasMatch() || constraints.contains(m.captured(1).toUpper()))
        return;
    table.insert(m.captured(1).toLower(), sizeOf(m.captured(2)));
}

// The table definitions and column changes of one statement; anything else leaves them alone.
void apply(Tables &tables, const QString &statement)
{
    static const QRegularExpression create(
        QStringLiteral(R"(^CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+\.\w+)\s*\((.*)\)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression add(
        QStringLiteral(R"(^ALTER\s+TABLE\s+(\w+\.\w+)\s+ADD\s+(?:COLUMN\s+)?(.*)$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression renameColumn(
        QStringLiteral(
            R"(^ALTER\s+TABLE\s+(\w+\.\w+)\s+RENAME\s+(?:COLUMN\s+)?(\w+)\s+TO\s+(\w+)$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drop(
        QStringLiteral(R"(^DROP\s+TABLE\s+(?:IF\s+EXISTS\s+)?(\w+\.\w+)$)"),
        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = create.match(statement); m.hasMatch()) {
        const QString name = m.captured(1).toLower();
        if (tables.contains(name))
            return; // IF NOT EXISTS
        Table &table = tables[name];
        for (const QString &part : topLevelParts(m.captured(2)))
            addColumn(table, part);
    } else if (const QRegularExpressionMatch a = add.match(statement); a.hasMatch()) {
        addColumn(tables[a.captured(1).toLower()], a.captured(2));
    } else if (const QRegularExpressionMatch r = renameColumn.match(statement); r.hasMatch()) {
        Table &table = tables[r.captured(1).toLower()];
        // take() removes the old name and hands back its size, so the renamed column keeps it.
        table.insert(r.captured(3).toLower(), table.take(r.captured(2).toLower()));
    } else if (const QRegularExpressionMatch d = drop.match(statement); d.hasMatch()) {
        tables.remove(d.captured(1).toLower());
    }
}

// The schema as a new data folder gets it: each database's file, then its steps in order.
Tables read()
{
    Tables tables;
    for (const QString &name : databaseNames()) {
        for (const QString &statement : statements(schemaScript(name)))
            apply(tables, statement);
        // The list mixes databases, so each one picks out its own steps, keeping their list order.
        for (const SchemaStep &step : schemaSteps())
            if (step.database.compare(name, Qt::CaseInsensitive) == 0)
                for (const QString &statement : statements(step.script))
                    apply(tables, statement);
    }
    return tables;
}

} // namespace

// "STATION..tbDRMasterFile.HospNum" becomes "station.tbdrmasterfile.hospnum"; the last dot then
// parts the table from the column, and the result is 15.
int schemaColumnSize(const QString &column)
{
    // A static local is initialised once, even when several threads make the first call together.
    static const Tables tables = read();
    QString key = column.toLower();
    key.replace(QStringLiteral(".."), QStringLiteral("."));
    const qsizetype dot = key.lastIndexOf(u'.');
    const auto table = tables.constFind(key.left(dot));
    if (dot > 0 && table != tables.constEnd())
        if (const auto it = table->constFind(key.mid(dot + 1)); it != table->constEnd())
            return *it;
    throw std::out_of_range("The schema has no column " + column.toStdString() + ".");
}

} // namespace database
