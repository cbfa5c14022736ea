// A short, deterministic fuzz run of the translator: statements the windows send, mutated at
// random and seeded with constructs outside the subset. For each one: nothing crashes, no
// statement with a construct outside the subset is accepted, an accepted statement calls only
// the functions the subset translates to, and no placeholder moves.

#include "database/tsql_functions.h"
#include "database/tsql_translator.h"
#include "platform/data/db_error.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const char *const seeds[] = {
    "SELECT a, b FROM Station..tbX WHERE Name = ? AND d >= ? ORDER BY a",
    "SELECT TOP 1 x.a, y.b FROM Station..tbX x WITH (NOLOCK) INNER JOIN Patient_Data..tbY y ON "
    "y.id = x.a WHERE x.b = ?",
    "SELECT ISNULL(Name, 'A') AS N, CONVERT(varchar(10), d, 101) FROM Station..tbX WHERE a IN "
    "(?, ?, 3)",
    "SELECT COUNT(*) FROM Station..tbX WHERE DATEDIFF(day, d, GETDATE()) < ? AND Name LIKE ?",
    "INSERT INTO Station..tbX (a, b, Name, d) VALUES (?, ?, ?, GETDATE())",
    "UPDATE Station..tbX SET Name = CONCAT(Name, ?), b = b + 1 WHERE a = ?",
    "DELETE FROM Station..tbX WHERE a = ? AND RTRIM(Name) = 'x'",
    "SELECT CASE WHEN a > ? THEN SUBSTRING(Name, 1, 3) ELSE LEFT(Name, ?) END FROM Station..tbX",
    "SELECT a FROM Station..tbX WHERE EXISTS (SELECT 1 FROM Patient_Data..tbY WHERE id = a) "
    "UNION ALL SELECT b FROM Station..tbX",
    "SELECT DATEADD(mi, ?, d), REPLICATE('-', ?), ROUND(b, 2) FROM Station..tbX",
};

// Each of these is outside the subset wherever it stands between two words of a statement.
const char *const outside[] = {
    "[printf]('%d', 1)",
    "\"randomblob\"(16)",
    "[pragma_table_info]('tbX')",
    "load_extension('x')",
    "RETURNING a",
    "ON CONFLICT DO NOTHING",
    "NULLS FIRST",
    "a << 1",
    "a >> 1",
    "a -> 'x'",
    "a IS b",
    "?1",
    "a || b",
    "@x",
    "#t",
    "EXEC",
    "; SELECT 1",
    "0x1F",
    "COLLATE NOCASE",
    "IN tbX",
    "UPDATE OR",
    "DEEP", // parentheses nested 70 deep
};

const char *const allowedFunctions[] = {"like",
                                        "ifnull",
                                        "coalesce",
                                        "nullif",
                                        "length",
                                        "rtrim",
                                        "ltrim",
                                        "trim",
                                        "upper",
                                        "lower",
                                        "substr",
                                        "abs",
                                        "count",
                                        "sum",
                                        "avg",
                                        "min",
                                        "max",
                                        "row_number",
                                        "rank",
                                        "dense_rank",
                                        "unicode",
                                        "char",
                                        "last_insert_rowid",
                                        "changes"};

// A small generator of our own: the same numbers on every machine.
class Random
{
public:
    int below(int n)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((m_state >> 33) % quint64(n));
    }

private:
    quint64 m_state = 20240305;
};

struct Verdict
{
    QString forbidden; // what an accepted statement did that the subset never does
};

int authorize(void *data, int action, const char *a, const char *b, const char *, const char *)
{
    auto *verdict = static_cast<Verdict *>(data);
    switch (action) {
    case SQLITE_FUNCTION: {
        const QString name = QString::fromUtf8(b ? b : a).toLower();
        static const QSet<QString> allowed = [] {
            QSet<QString> names;
            for (const char *n : allowedFunctions)
                names.insert(QString::fromLatin1(n));
            return names;
        }();
        if (!allowed.contains(name) && !name.startsWith(QLatin1String("tsql_")))
            verdict->forbidden = QStringLiteral("function ") + name;
        return SQLITE_OK;
    }
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        verdict->forbidden = QStringLiteral("action %1").arg(action);
        return SQLITE_DENY;
    }
}

class TsqlFuzz : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        database::registerTsqlFunctions(m_db);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_exec(m_db,
                     "ATTACH ':memory:' AS STATION; ATTACH ':memory:' AS PATIENT_DATA;"
                     "CREATE TABLE STATION.tbX (a INTEGER, b INTEGER, Name TEXT COLLATE TSQL, "
                     "d TEXT);"
                     "CREATE TABLE PATIENT_DATA.tbY (id INTEGER, b INTEGER);",
                     nullptr, nullptr, nullptr);
        sqlite3_set_authorizer(m_db, authorize, &m_verdict);
    }
    void TearDown() override { sqlite3_close(m_db); }

    // The translation, or a null string when the translator refuses it.
    static QString translated(const QString &tsql)
    {
        try {
            return database::translateTsql(tsql);
        } catch (const data::DbError &) {
            return QString();
        }
    }

    // True when SQLite takes the translation; `parameters` gets its placeholder count, and
    // `anonymous` whether every one is a plain "?" (numbered in order of appearance).
    bool prepares(const QString &sql, int *parameters, bool *anonymous)
    {
        m_verdict = {};
        sqlite3_stmt *stmt = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        const bool ok = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr)
                == SQLITE_OK
            && stmt;
        *parameters = stmt ? sqlite3_bind_parameter_count(stmt) : 0;
        *anonymous = true;
        for (int i = 1; i <= *parameters; ++i)
            *anonymous = *anonymous && sqlite3_bind_parameter_name(stmt, i) == nullptr;
        sqlite3_finalize(stmt);
        return ok;
    }

    Verdict m_verdict;
    sqlite3 *m_db = nullptr;
};

QStringList words(const char *statement)
{
    return QString::fromUtf8(statement).split(QLatin1Char(' '));
}

const char *const noise[]
    = {"(",      ")",    "'",     "\"",  "[",  "]",    ",",   ".",    "?",  "+",  "-",
       "*",      "/",    "<",     ">",   "=",  "!",    "N",   "x",    "--", "/*", "*/",
       "SELECT", "FROM", "WHERE", "TOP", "AS", "CASE", "END", "NULL", "IS", "NOT"};

QString mutated(Random &random, const QStringList &seed)
{
    QStringList w = seed;
    const int edits = 1 + random.below(2);
    for (int k = 0; k < edits; ++k) {
        const int at = random.below(int(w.size()));
        switch (random.below(4)) {
        case 0:
            w.removeAt(at);
            break;
        case 1:
            w.insert(at, w.at(random.below(int(w.size()))));
            break;
        case 2:
            w.insert(at, QString::fromLatin1(noise[random.below(int(std::size(noise)))]));
            break;
        default:
            w[at] += QString::fromLatin1(noise[random.below(int(std::size(noise)))]);
        }
        if (w.isEmpty())
            w << QStringLiteral("SELECT");
    }
    return w.join(QLatin1Char(' '));
}

// Replaces each "?" outside quotes, brackets and comments by a marker name of its own: a value
// the translator knows as little of as of a placeholder (a written number would be an int).
QString withMarkers(const QString &sql, int *count)
{
    QString out;
    QString closing;
    *count = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        const QStringView rest = QStringView(sql).mid(i);
        if (!closing.isEmpty()) {
            if (rest.startsWith(closing)) {
                out += closing;
                i += closing.size() - 1;
                closing.clear();
                continue;
            }
        } else if (c == u'\'' || c == u'"') {
            closing = c;
        } else if (c == u'[') {
            closing = QStringLiteral("]");
        } else if (rest.startsWith(u"--")) {
            closing = QStringLiteral("\n");
        } else if (rest.startsWith(u"/*")) {
            out += QStringLiteral("/*");
            ++i;
            closing = QStringLiteral("*/");
            continue;
        } else if (c == u'?') {
            out += QStringLiteral(" p%1 ").arg(700001 + (*count)++);
            continue;
        }
        out += c;
    }
    return out;
}

// Blanks aside, and the collation the translator puts beside a placeholder (a column, as the
// marker is, compares in its own).
QString withoutBlanks(QString s)
{
    s.remove(QLatin1String(" COLLATE TSQL"));
    s.remove(QLatin1Char(' '));
    return s;
}

} // namespace

TEST_F(TsqlFuzz, NothingOutsideTheSubsetGetsThroughAndNoPlaceholderMoves)
{
    Random random;
    int accepted = 0, refused = 0;
    for (int round = 0; round < 3000; ++round) {
        const QStringList seed = words(seeds[random.below(int(std::size(seeds)))]);
        const bool plantOutside = round % 3 == 0;
        QString tsql;
        if (plantOutside) {
            QStringList w = seed;
            QString planted = QString::fromUtf8(outside[random.below(int(std::size(outside)))]);
            if (planted == QLatin1String("DEEP"))
                planted = QString(70, QLatin1Char('(')) + QLatin1Char('1')
                    + QString(70, QLatin1Char(')'));
            w.insert(1 + random.below(int(w.size())), planted);
            tsql = w.join(QLatin1Char(' '));
        } else {
            tsql = mutated(random, seed);
        }
        SCOPED_TRACE(tsql.toStdString());
        const QString sql = translated(tsql);
        int parameters = 0;
        bool anonymous = true;
        if (sql.isNull() || !prepares(sql, &parameters, &anonymous)) {
            ++refused;
            continue;
        }
        ++accepted;
        EXPECT_FALSE(plantOutside) << "accepted as: " << sql.toStdString();
        EXPECT_TRUE(m_verdict.forbidden.isEmpty())
            << m_verdict.forbidden.toStdString() << " in " << sql.toStdString();
        EXPECT_TRUE(anonymous) << sql.toStdString();
        // The same statement with numbers for its placeholders: they come out in the same
        // places, in the same order.
        int markers = 0;
        const QString marked = translated(withMarkers(tsql, &markers));
        if (marked.isNull())
            continue;
        EXPECT_EQ(parameters, markers) << sql.toStdString();
        QString back = marked;
        int last = -1;
        for (int k = 0; k < markers; ++k) {
            const QString marker = QStringLiteral("p%1").arg(700001 + k);
            const int at = int(back.indexOf(marker));
            EXPECT_GT(at, last) << marked.toStdString();
            last = at;
            back.replace(marker, QStringLiteral("?"));
        }
        EXPECT_EQ(withoutBlanks(back), withoutBlanks(sql));
    }
    // The run exercises both sides.
    EXPECT_GT(accepted, 50);
    EXPECT_GT(refused, 1000);
}
