#include "database/tsql_translator.h"

#include "database/tsql_functions.h"
#include "platform/data/db_error.h"

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

namespace database {

namespace {

// ---------------------------------------------------------------------------------------------
// Case-insensitive look-up of ASCII names without building upper-case copies: the translator
// looks up every word of every statement, so this stays allocation-free.

class NameTable
{
public:
    struct Entry
    {
        const char *name;
        int value;
    };

    NameTable(std::initializer_list<Entry> entries)
    {
        for (auto &s : m_slots)
            s = {nullptr, -1};
        for (const Entry &e : entries) {
            const int len = int(std::strlen(e.name));
            quint32 h = hash(QLatin1StringView(e.name, len)) & (size - 1);
            while (m_slots[h].name)
                h = (h + 1) & (size - 1);
            m_slots[h] = e;
        }
    }

    int find(QStringView s) const
    {
        if (s.size() > 40)
            return -1;
        for (QChar c : s) {
            if (c.unicode() >= 0x80)
                return -1;
        }
        quint32 h = hash(s) & (size - 1);
        while (m_slots[h].name) {
            if (equal(m_slots[h].name, s))
                return m_slots[h].value;
            h = (h + 1) & (size - 1);
        }
        return -1;
    }

private:
    static constexpr quint32 size = 512;

    template<typename S> static quint32 hash(const S &s)
    {
        quint32 h = 2166136261u;
        for (auto c : s) {
            h ^= quint32(QChar(c).toLatin1() | 0x20);
            h *= 16777619u;
        }
        return h ^ quint32(s.size());
    }

    static bool equal(const char *name, QStringView s)
    {
        qsizetype i = 0;
        for (; name[i]; ++i) {
            if (i >= s.size())
                return false;
            const char a = name[i];
            char b = char(s[i].unicode());
            if (b >= 'a' && b <= 'z')
                b = char(b - 32);
            if (a != b)
                return false;
        }
        return i == s.size();
    }

    std::array<Entry, size> m_slots;
};

// Words the translator acts on. Those from kRejected on are outside the subset.
enum Keyword {
    kSelect,
    kTop,
    kDistinct,
    kAll,
    kFrom,
    kWhere,
    kGroup,
    kOrder,
    kBy,
    kHaving,
    kUnion,
    kExcept,
    kIntersect,
    kInsert,
    kInto,
    kUpdate,
    kDelete,
    kTruncate,
    kTable,
    kWith,
    kAs,
    kPercent,
    kTies,
    kIn,
    kExists,
    kValues,
    kJoin,
    kOn,
    kAnd,
    kOr,
    kNot,
    kThen,
    kElse,
    kWhen,
    kCase,
    kOver,
    kLike,
    kBetween,
    kAny,
    kSome,
    kPartition,
    kSet,
    kDbo,
    kIsNull,
    kCurrentTimestamp,
    kNull,
    kIs,
    kNulls,
    kEnd,
    kDefault,
    // Plain names in T-SQL that SQLite would read as keywords: quoted.
    kQuoted,
    kRejected = 1000,
    kRejectExec,
    kRejectTransaction,
    kRejectLimit,
    kRejectDeclare,
    kRejectNotNull,
    kRejectBool
};

const NameTable &keywords()
{
    static const NameTable table {{"SELECT", kSelect},
                                  {"TOP", kTop},
                                  {"DISTINCT", kDistinct},
                                  {"ALL", kAll},
                                  {"FROM", kFrom},
                                  {"WHERE", kWhere},
                                  {"GROUP", kGroup},
                                  {"ORDER", kOrder},
                                  {"BY", kBy},
                                  {"HAVING", kHaving},
                                  {"UNION", kUnion},
                                  {"EXCEPT", kExcept},
                                  {"INTERSECT", kIntersect},
                                  {"INSERT", kInsert},
                                  {"INTO", kInto},
                                  {"UPDATE", kUpdate},
                                  {"DELETE", kDelete},
                                  {"TRUNCATE", kTruncate},
                                  {"TABLE", kTable},
                                  {"WITH", kWith},
                                  {"AS", kAs},
                                  {"PERCENT", kPercent},
                                  {"TIES", kTies},
                                  {"IN", kIn},
                                  {"EXISTS", kExists},
                                  {"VALUES", kValues},
                                  {"JOIN", kJoin},
                                  {"ON", kOn},
                                  {"AND", kAnd},
                                  {"OR", kOr},
                                  {"NOT", kNot},
                                  {"THEN", kThen},
                                  {"ELSE", kElse},
                                  {"WHEN", kWhen},
                                  {"CASE", kCase},
                                  {"OVER", kOver},
                                  {"LIKE", kLike},
                                  {"BETWEEN", kBetween},
                                  {"ANY", kAny},
                                  {"SOME", kSome},
                                  {"PARTITION", kPartition},
                                  {"SET", kSet},
                                  {"DBO", kDbo},
                                  {"ISNULL", kIsNull},
                                  {"CURRENT_TIMESTAMP", kCurrentTimestamp},
                                  {"NULL", kNull},
                                  {"IS", kIs},
                                  {"NULLS", kNulls},
                                  {"END", kEnd},
                                  {"DEFAULT", kDefault},
                                  {"RETURNING", kRejected},
                                  // Outside the subset.
                                  {"EXEC", kRejectExec},
                                  {"EXECUTE", kRejectExec},
                                  {"SP_EXECUTESQL", kRejectExec},
                                  {"DECLARE", kRejectDeclare},
                                  {"BEGIN", kRejectTransaction},
                                  {"COMMIT", kRejectTransaction},
                                  {"ROLLBACK", kRejectTransaction},
                                  {"SAVE", kRejectTransaction},
                                  {"TRAN", kRejectTransaction},
                                  {"TRANSACTION", kRejectTransaction},
                                  {"LIMIT", kQuoted},
                                  {"OFFSET", kRejectLimit},
                                  {"FETCH", kRejectLimit},
                                  {"GO", kRejected},
                                  {"IF", kRejected},
                                  {"WHILE", kRejected},
                                  {"MERGE", kRejected},
                                  {"PRINT", kRejected},
                                  {"RAISERROR", kRejected},
                                  {"THROW", kRejected},
                                  {"RETURN", kRejected},
                                  {"GOTO", kRejected},
                                  {"WAITFOR", kRejected},
                                  {"CURSOR", kRejected},
                                  {"OPENQUERY", kRejected},
                                  {"OPENROWSET", kRejected},
                                  {"OPENXML", kRejected},
                                  {"OPENDATASOURCE", kRejected},
                                  {"PIVOT", kRejected},
                                  {"UNPIVOT", kRejected},
                                  {"APPLY", kRejected},
                                  {"OUTPUT", kRejected},
                                  {"COLLATE", kRejected},
                                  {"OPTION", kRejected},
                                  {"FOR", kRejected},
                                  {"GLOB", kQuoted},
                                  {"REGEXP", kQuoted},
                                  {"MATCH", kQuoted},
                                  {"NATURAL", kQuoted},
                                  {"INDEXED", kQuoted},
                                  {"NOTNULL", kRejectNotNull},
                                  {"TRUE", kRejectBool},
                                  {"FALSE", kRejectBool},
                                  {"CREATE", kRejected},
                                  {"DROP", kRejected},
                                  {"ALTER", kRejected},
                                  {"GRANT", kRejected},
                                  {"REVOKE", kRejected},
                                  {"DENY", kRejected},
                                  {"USE", kRejected},
                                  {"KILL", kRejected},
                                  {"BACKUP", kRejected},
                                  {"RESTORE", kRejected},
                                  {"DBCC", kRejected},
                                  {"BULK", kRejected},
                                  {"CONTAINS", kRejected},
                                  {"FREETEXT", kRejected},
                                  {"CONTAINSTABLE", kRejected},
                                  {"FREETEXTTABLE", kRejected},
                                  {"TABLESAMPLE", kRejected},
                                  {"COMPUTE", kRejected},
                                  {"CURRENT_DATE", kRejected},
                                  {"CURRENT_TIME", kRejected},
                                  {"CURRENT_USER", kRejected},
                                  {"SESSION_USER", kRejected},
                                  {"SYSTEM_USER", kRejected},
                                  {"USER", kRejected},
                                  {"READTEXT", kRejected},
                                  {"WRITETEXT", kRejected},
                                  {"UPDATETEXT", kRejected},
                                  {"SHUTDOWN", kRejected},
                                  {"CHECKPOINT", kRejected},
                                  {"BREAK", kRejected},
                                  {"CONTINUE", kRejected}};
    return table;
}

// Keywords that may stand right before an opening parenthesis without making a function call.
bool precedesGroup(int kw)
{
    switch (kw) {
    case kSelect:
    case kDistinct:
    case kAll:
    case kFrom:
    case kWhere:
    case kBy:
    case kHaving:
    case kUnion:
    case kExcept:
    case kIntersect:
    case kAs:
    case kIn:
    case kExists:
    case kValues:
    case kJoin:
    case kOn:
    case kAnd:
    case kOr:
    case kNot:
    case kThen:
    case kElse:
    case kWhen:
    case kCase:
    case kOver:
    case kLike:
    case kBetween:
    case kAny:
    case kSome:
    case kSet:
        return true;
    default:
        return false;
    }
}

const char *const databaseNames[]
    = {"STATION",    "PATIENT_DATA", "BUILD_FILE", "INVENTORY", "BILLING",
       "LABORATORY", "RADIOLOGY",    "SCHEDULE",   "MEDICARE",  "PASSWORD"};

const NameTable &databases()
{
    static const NameTable table {{"STATION", 0},   {"PATIENT_DATA", 1}, {"BUILD_FILE", 2},
                                  {"INVENTORY", 3}, {"BILLING", 4},      {"LABORATORY", 5},
                                  {"RADIOLOGY", 6}, {"SCHEDULE", 7},     {"MEDICARE", 8},
                                  {"PASSWORD", 9}};
    return table;
}

const NameTable &tableHints()
{
    static const NameTable table {{"NOLOCK", 0},         {"READUNCOMMITTED", 0},
                                  {"READCOMMITTED", 0},  {"READCOMMITTEDLOCK", 0},
                                  {"REPEATABLEREAD", 0}, {"SERIALIZABLE", 0},
                                  {"ROWLOCK", 0},        {"PAGLOCK", 0},
                                  {"TABLOCK", 0},        {"TABLOCKX", 0},
                                  {"UPDLOCK", 0},        {"XLOCK", 0},
                                  {"HOLDLOCK", 0},       {"READPAST", 0},
                                  {"NOWAIT", 0}};
    return table;
}

const char *const unitNames[]
    = {"year",    "quarter", "month",  "dayofyear", "day",         "week",
       "weekday", "hour",    "minute", "second",    "millisecond", "iso_week"};

const NameTable &dateUnits()
{
    static const NameTable table {
        {"YEAR", 0}, {"YY", 0},        {"YYYY", 0},   {"QUARTER", 1}, {"QQ", 1},
        {"Q", 1},    {"MONTH", 2},     {"MM", 2},     {"M", 2},       {"DAYOFYEAR", 3},
        {"DY", 3},   {"Y", 3},         {"DAY", 4},    {"DD", 4},      {"D", 4},
        {"WEEK", 5}, {"WK", 5},        {"WW", 5},     {"WEEKDAY", 6}, {"DW", 6},
        {"W", 6},    {"HOUR", 7},      {"HH", 7},     {"MINUTE", 8},  {"MI", 8},
        {"N", 8},    {"SECOND", 9},    {"SS", 9},     {"S", 9},       {"MILLISECOND", 10},
        {"MS", 10},  {"ISO_WEEK", 11}, {"ISOWK", 11}, {"ISOWW", 11}};
    return table;
}

// What a value is known to be, to tell string concatenation and date arithmetic from numbers.
enum class Cat { Other, Text, Date };

enum class TypeKind {
    VarChar,
    Char,
    Text,
    DateTime,
    DateTime2,
    SmallDateTime,
    Date,
    Time,
    TinyInt,
    SmallInt,
    Int,
    BigInt,
    Bit,
    Decimal,
    Money,
    Float
};

const NameTable &types()
{
    static const NameTable table {{"VARCHAR", int(TypeKind::VarChar)},
                                  {"NVARCHAR", int(TypeKind::VarChar)},
                                  {"TEXT", int(TypeKind::Text)},
                                  {"NTEXT", int(TypeKind::Text)},
                                  {"SYSNAME", int(TypeKind::VarChar)},
                                  {"CHAR", int(TypeKind::Char)},
                                  {"NCHAR", int(TypeKind::Char)},
                                  {"DATETIME", int(TypeKind::DateTime)},
                                  {"DATETIME2", int(TypeKind::DateTime2)},
                                  {"SMALLDATETIME", int(TypeKind::SmallDateTime)},
                                  {"DATE", int(TypeKind::Date)},
                                  {"TIME", int(TypeKind::Time)},
                                  {"TINYINT", int(TypeKind::TinyInt)},
                                  {"SMALLINT", int(TypeKind::SmallInt)},
                                  {"INT", int(TypeKind::Int)},
                                  {"INTEGER", int(TypeKind::Int)},
                                  {"BIGINT", int(TypeKind::BigInt)},
                                  {"BIT", int(TypeKind::Bit)},
                                  {"DECIMAL", int(TypeKind::Decimal)},
                                  {"NUMERIC", int(TypeKind::Decimal)},
                                  {"DEC", int(TypeKind::Decimal)},
                                  {"MONEY", int(TypeKind::Money)},
                                  {"SMALLMONEY", int(TypeKind::Money)},
                                  {"FLOAT", int(TypeKind::Float)},
                                  {"REAL", int(TypeKind::Float)}};
    return table;
}

Cat categoryOf(TypeKind k)
{
    switch (k) {
    case TypeKind::VarChar:
    case TypeKind::Char:
    case TypeKind::Text:
        return Cat::Text;
    case TypeKind::DateTime:
    case TypeKind::DateTime2:
    case TypeKind::SmallDateTime:
    case TypeKind::Date:
    case TypeKind::Time:
        return Cat::Date;
    default:
        return Cat::Other;
    }
}

enum class Fn {
    Rename,
    Convert,
    Cast,
    DateUnit,
    Part,
    Len,
    Left,
    Concat,
    Iif,
    IsNull,
    Builder,
    Abs,
    Round
};

// The server's limit on the bytes of a text that is not of a max type.
constexpr int maxTextBytes = 8000;
// Parentheses nested deeper than this are refused, long before the translator's recursion or
// SQLite's parser could run out of stack.
constexpr int maxNesting = 64;

struct Function
{
    const char *target;
    int minArgs;
    int maxArgs; // -1: any number
    Fn kind;
    Cat result;
};

const Function functionList[] = {
    /* 0 */ {"ifnull", 2, 2, Fn::IsNull, Cat::Other},
    {"coalesce", 2, -1, Fn::IsNull, Cat::Other},
    {"nullif", 2, 2, Fn::IsNull, Cat::Other},
    {"tsql_getdate", 0, 0, Fn::Rename, Cat::Date},
    {"tsql_getutcdate", 0, 0, Fn::Rename, Cat::Date},
    /* 5 */ {"tsql_host_name", 0, 0, Fn::Rename, Cat::Text},
    {"tsql_scope_identity", 0, 0, Fn::Rename, Cat::Other},
    {"", 2, 3, Fn::Convert, Cat::Other},
    {"", 1, 1, Fn::Cast, Cat::Other},
    {"tsql_datediff", 3, 3, Fn::DateUnit, Cat::Other},
    /* 10 */ {"tsql_dateadd", 3, 3, Fn::DateUnit, Cat::Date},
    {"tsql_datepart", 2, 2, Fn::DateUnit, Cat::Other},
    {"tsql_datename", 2, 2, Fn::DateUnit, Cat::Text},
    {"year", 1, 1, Fn::Part, Cat::Other},
    {"month", 1, 1, Fn::Part, Cat::Other},
    /* 15 */ {"day", 1, 1, Fn::Part, Cat::Other},
    {"", 1, 1, Fn::Len, Cat::Other},
    {"ltrim", 1, 1, Fn::Rename, Cat::Text},
    {"rtrim", 1, 1, Fn::Rename, Cat::Text},
    {"trim", 1, 1, Fn::Rename, Cat::Text},
    /* 20 */ {"upper", 1, 1, Fn::Rename, Cat::Text},
    {"lower", 1, 1, Fn::Rename, Cat::Text},
    {"tsql_substring", 3, 3, Fn::Rename, Cat::Text},
    {"", 2, 2, Fn::Left, Cat::Text},
    {"tsql_right", 2, 2, Fn::Rename, Cat::Text},
    /* 25 */ {"tsql_charindex", 2, 3, Fn::Rename, Cat::Other},
    {"tsql_replace", 3, 3, Fn::Builder, Cat::Text},
    {"", 2, -1, Fn::Concat, Cat::Text},
    {"tsql_replicate", 2, 2, Fn::Builder, Cat::Text},
    {"tsql_space", 1, 1, Fn::Rename, Cat::Text},
    /* 30 */ {"tsql_abs", 1, 1, Fn::Abs, Cat::Other},
    {"tsql_round", 2, 3, Fn::Round, Cat::Other},
    {"tsql_floor", 1, 1, Fn::Rename, Cat::Other},
    {"tsql_ceiling", 1, 1, Fn::Rename, Cat::Other},
    {"count", 1, 1, Fn::Rename, Cat::Other},
    /* 35 */ {"tsql_sum", 1, 1, Fn::Rename, Cat::Other},
    {"tsql_avg", 1, 1, Fn::Rename, Cat::Other},
    {"min", 1, 1, Fn::Rename, Cat::Other},
    {"max", 1, 1, Fn::Rename, Cat::Other},
    {"row_number", 0, 0, Fn::Rename, Cat::Other},
    /* 40 */ {"rank", 0, 0, Fn::Rename, Cat::Other},
    {"dense_rank", 0, 0, Fn::Rename, Cat::Other},
    {"", 3, 3, Fn::Iif, Cat::Other},
    {"unicode", 1, 1, Fn::Rename, Cat::Other},
    {"tsql_chr", 1, 1, Fn::Rename, Cat::Text},
    /* 45 */ {"tsql_nchr", 1, 1, Fn::Rename, Cat::Text},
    {"tsql_ascii", 1, 1, Fn::Rename, Cat::Other},
};

const NameTable &functions()
{
    static const NameTable table {
        {"ISNULL", 0},      {"COALESCE", 1},    {"NULLIF", 2},     {"GETDATE", 3},
        {"SYSDATETIME", 3}, {"GETUTCDATE", 4},  {"HOST_NAME", 5},  {"SCOPE_IDENTITY", 6},
        {"CONVERT", 7},     {"CAST", 8},        {"DATEDIFF", 9},   {"DATEADD", 10},
        {"DATEPART", 11},   {"DATENAME", 12},   {"YEAR", 13},      {"MONTH", 14},
        {"DAY", 15},        {"LEN", 16},        {"LTRIM", 17},     {"RTRIM", 18},
        {"TRIM", 19},       {"UPPER", 20},      {"LOWER", 21},     {"SUBSTRING", 22},
        {"LEFT", 23},       {"RIGHT", 24},      {"CHARINDEX", 25}, {"REPLACE", 26},
        {"CONCAT", 27},     {"REPLICATE", 28},  {"SPACE", 29},     {"ABS", 30},
        {"ROUND", 31},      {"FLOOR", 32},      {"CEILING", 33},   {"COUNT", 34},
        {"COUNT_BIG", 34},  {"SUM", 35},        {"AVG", 36},       {"MIN", 37},
        {"MAX", 38},        {"ROW_NUMBER", 39}, {"RANK", 40},      {"DENSE_RANK", 41},
        {"IIF", 42},        {"ASCII", 46},      {"UNICODE", 43},   {"CHAR", 44},
        {"NCHAR", 45}};
    return table;
}

bool isKnownStyle(int style)
{
    switch (style) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 20:
    case 21:
    case 23:
    case 100:
    case 101:
    case 102:
    case 103:
    case 104:
    case 105:
    case 106:
    case 107:
    case 108:
    case 109:
    case 110:
    case 111:
    case 112:
    case 113:
    case 114:
    case 120:
    case 121:
    case 126:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------

enum class T : quint8 {
    Word,
    Name,
    String,
    Number,
    Param,
    Op,
    LParen,
    RParen,
    Comma,
    Dot,
    Semi,
    Variable,
    SysVariable,
    Temp
};

struct Token
{
    T kind;
    bool space; // blank or comment before it
    int start;
    int len;
    int kw;
};

struct Range
{
    int b;
    int e;
};

struct Type
{
    TypeKind kind;
    int length = 30;
    int scale = 0;
    bool wide = false; // nvarchar, nchar: two bytes a character on the server
};

// What an arithmetic operand is known to be at translation time: the server's int (its overflow
// is checked at 32 bits), a decimal (its arithmetic needs no check), a float (checked for
// overflow), NULL, or unknown (a column or parameter: checked at 64 bits, at 32 beside an int
// when its value fits one, and texts are converted or joined at run time).
enum class Num { Unknown, Int, BigInt, Decimal, Float, Null };

// How a comparison is written out: as it stands, or through tsql_datecmp / tsql_datebetween
// because one side is a date the server would convert the other side to.
enum class DateCompare { None, Lenient, Strict };

// A predicate of a condition whose operands the translator rewrites: a comparison or BETWEEN
// whose sides are compared as date-times.
struct DatePredicate
{
    int op; // the comparison operator, or BETWEEN
    int notAt; // NOT before BETWEEN, or -1
    int andAt; // BETWEEN's AND, or -1
    int end; // one past the predicate
    DateCompare mode;
};

// A value compared with money the statement makes, converted when it holds a text.
struct TextToMoney
{
    int end; // one past the value
    bool small; // to smallmoney
};

// A CASE ... END: its result expressions (after THEN and ELSE).
struct CaseInfo
{
    int at;
    bool searched;
    std::vector<Range> results;
};

// The server's decimal type of an operand or result, where the statement tells it: a number
// written in it (10.50 is decimal(4,2), 3000000000 decimal(10,0), an int 7 beside a decimal
// decimal(1,0)), a CAST to decimal or money, an int (decimal(10,0)) or bigint (decimal(19,0)).
struct DecType
{
    bool known = false;
    bool money = false;
    int precision = 0;
    int scale = 0;
    bool small = false; // money that is smallmoney
};

// One node of an arithmetic expression: a leaf (an operand's tokens) or an operator with its two
// sides.
struct ArithNode
{
    int op = -1; // the operator's token, -1 for a leaf
    int left = -1;
    int right = -1;
    Range leaf {0, 0};
    Num num = Num::Unknown;
    DecType dec;
    // A string written beside money: how it is converted (%1 the literal), and for a column's
    // money its hint (see moneyHint).
    QString literalAs;
    QString literalHint;
    bool moneyText = false; // a + beside it is no concatenation
};

// One SELECT at its own level: its list and clauses (empty ranges where it has none).
struct SelectParts
{
    int select = -1;
    Range list {0, 0};
    Range from {0, 0};
    Range where {0, 0};
    Range groupBy {0, 0};
    Range having {0, 0};
    Range orderBy {0, 0};
    int end = 0; // one past its last token
    bool distinct = false;
    bool compound = false; // a member of UNION, EXCEPT or INTERSECT
};

// An item of a select list: its expression and its alias's token (-1 without one).
struct SelectItem
{
    Range expr;
    int alias;
};

// A table a column may come from: a table of a FROM, or the target of UPDATE or DELETE. A
// derived table, a CTE or a function is no table whose columns' types can be looked up.
struct Source
{
    QString db; // an attached database's name, empty for a name without one
    QString table;
    QString name; // the name the statement knows it by: its alias, else the table's own
    bool known = false;
};

// The decimal type of an int or bigint result (none for a result that is no number).
DecType integerDec(Num num)
{
    switch (num) {
    case Num::Int:
        return {true, false, 10, 0};
    case Num::BigInt:
        return {true, false, 19, 0};
    default:
        return {};
    }
}

// The decimal type of a result from its two sides' (see DecType): money beside money or an int
// stays money (four places), smallmoney beside smallmoney or an int smallmoney; beside a decimal
// it counts as decimal(19,4).
DecType resultDec(char op, const ArithNode &x, const ArithNode &y, Num num)
{
    if (num != Num::Decimal)
        return integerDec(num);
    if (!x.dec.known || !y.dec.known)
        return {};
    const auto whole = [](const ArithNode &n) {
        return n.num == Num::Int || n.num == Num::BigInt;
    };
    if ((x.dec.money && (y.dec.money || whole(y))) || (y.dec.money && whole(x))) {
        const bool small = (!x.dec.money || x.dec.small) && (!y.dec.money || y.dec.small);
        return {true, true, small ? 10 : 19, 4, small};
    }
    const DecimalType t
        = decimalResult(op, {x.dec.precision, x.dec.scale}, {y.dec.precision, y.dec.scale});
    return {true, false, t.precision, t.scale};
}

class Translator
{
public:
    explicit Translator(const QString &sql) : m_written(sql), m_sql(sql) { }
    QString run();

private:
    [[noreturn]] void fail(const QString &what) const { throw data::DbError(what, m_written); }
    [[noreturn]] void failUnsupported(const QString &what, const char *hint = nullptr) const
    {
        QString msg = what + QStringLiteral(" is not supported by the embedded database");
        if (hint)
            msg += QLatin1String("; ") + QLatin1String(hint);
        fail(msg);
    }
    [[noreturn]] void failWord(int i) const;

    void tokenize();

    QStringView text(int i) const { return QStringView(m_sql).mid(m_t[i].start, m_t[i].len); }
    QString upperText(int i) const { return text(i).toString().toUpper(); }
    QStringView nameText(int i) const;
    bool isKw(int i, int kw) const
    {
        return i >= 0 && i < m_n && m_t[i].kind == T::Word && m_t[i].kw == kw;
    }
    bool is(int i, T kind) const { return i >= 0 && i < m_n && m_t[i].kind == kind; }
    bool isName(int i) const { return is(i, T::Word) || is(i, T::Name); }
    bool isOp(int i, QStringView op) const { return is(i, T::Op) && text(i) == op; }

    void put(QStringView s, bool space = false)
    {
        if (space && !m_out.isEmpty()) {
            const QChar last = m_out.back();
            if (last != u' ' && last != u'(')
                m_out += u' ';
        }
        m_out += s;
    }
    void put(const char *s, bool space = false) { put(QLatin1StringView(s), space); }
    void put(QLatin1StringView s, bool space = false)
    {
        if (space && !m_out.isEmpty()) {
            const QChar last = m_out.back();
            if (last != u' ' && last != u'(')
                m_out += u' ';
        }
        m_out += s;
    }
    void putToken(int i) { put(text(i), m_t[i].space); }
    // Text compares as the server's collation does; once is enough.
    void putCollate()
    {
        if (!m_out.endsWith(QLatin1String(" COLLATE TSQL")))
            put(" COLLATE TSQL");
    }
    void putName(int i) { putName(i, m_t[i].space); }
    void putName(int i, bool space);

    void emitSequence(int b, int e);
    void emitItems(int b, int e, bool inSelectList = false);
    int emitItem(int i);
    int emitWord(int i);
    int emitGroup(int i);
    int emitOperator(int i);
    int emitInsert(int i);
    int emitDelete(int i);
    int emitTableName(int i);
    int emitAliasAssignment(int i, int e);
    int emitCall(int i, const Function &f);
    int emitNamedCall(int i);
    void emitConvert(const Type &type, Range value, const Range *style);
    void emitDatePredicate(int b, const DatePredicate &p);

    // Conditions and values: which tokens stand in a condition (WHERE, HAVING, ON, CASE WHEN,
    // IIF) and which comparisons need the collation or a date conversion.
    void analyse();
    void markCondition(int b, int e, const QString &owner);
    void markTerm(int b, int e, const QString &owner);
    void notePredicate(int b, int at, int e);
    void noteMoneyText(Range value, Range literal);
    void noteTextBesideMoney(Range value, Range money);
    void markAssignments(int set);
    void markAliases(int select);
    void noteCase(const CaseInfo &c);
    QString caseTextsAs(const CaseInfo &c, std::vector<int> &texts) const;
    QString caseTextsBesideColumns(const CaseInfo &c) const;
    bool isMoneyCoalesce(int w) const;
    void checkValues() const;
    int skipUnit(int k) const;
    int conditionEnd(int from, int clause) const;
    bool isJoinWord(int k) const;
    bool isPlainColumn(Range r) const;
    bool isDateLiteral(Range r) const;
    bool isDateValue(Range r) const;
    Range stripParens(Range r) const;
    void mark(int k) { m_marked[size_t(k)] = 1; }
    void deferFail(const QString &what, const char *hint);
    Num caseNum(int at) const;
    Num resultNum(Range r) const;
    int textKind(Range r) const;
    void checkOperatorPair(int i) const;
    void checkAfterIs(int i) const;
    void checkSqliteWord(int i) const;
    // One SELECT at its own level, its list items, and the checks of what the server refuses
    // there (see checkSelects).
    SelectParts selectParts(int s) const;
    std::vector<SelectItem> selectItems(Range list) const;
    QString aliasName(int t) const;
    QString tokensText(Range r) const;
    bool sameTokens(int k, Range key) const;
    bool isAggregateCall(int k) const;
    bool containsAggregate(Range r) const;
    void forEachColumn(Range r, const std::function<int(int)> &skip, bool skipAggregates,
                       const std::function<void(int, int)> &visit) const;
    void checkSelects() const;
    void checkJoins(Range from) const;
    void checkGroupKeys(const SelectParts &p) const;
    void checkAliasUse(const SelectParts &p, const std::vector<SelectItem> &items) const;
    void checkGrouping(const SelectParts &p, const std::vector<SelectItem> &items) const;
    void checkDistinctOrder(const SelectParts &p, const std::vector<SelectItem> &items) const;
    std::vector<Range> orderItems(Range orderBy) const;
    void noteCompounds();
    void checkName(int i) const;
    void checkArithmetic(int op, bool moneyBefore = false, bool moneyAfter = false) const;
    void noteMoneyOperand(std::vector<ArithNode> &nodes, int literal, int other) const;
    bool endsOperand(int i) const;
    bool isComparison(int i) const;
    bool isComparedSubquery(int lp) const;
    int nameEnd(int i, int e) const;
    int caseEnd(int i, int e) const;
    int operandEnd(int i, int e) const;
    bool isArithmeticOp(int i) const;
    int arithmeticEnd(int i, int e) const;
    void emitArithmetic(int i, int e);
    int arithmeticTree(int i, int e, std::vector<ArithNode> &nodes) const;
    Num operandNum(Range r) const;
    DecType operandDec(Range r, Num num) const;
    Num callNum(int w) const;
    void emitArithmeticNode(const std::vector<ArithNode> &nodes, int n);
    int textCap(const std::vector<Range> &args) const;
    bool isWrittenLength(Range r) const;
    bool castTarget(Range r, Type &type, int &typeAt) const;
    int checkedLength(int at, int typeAt, int low, int high) const;
    // Where a column's declared type is looked up at run time (see moneyColumnKey).
    QString moneyColumnKey(Range column) const;
    int moneyOperand(Range value, QString &column) const;
    QString moneySide(Range r) const;
    QString moneyHint(const std::vector<ArithNode> &nodes, const ArithNode &node) const;
    QString sideHint(const std::vector<ArithNode> &nodes, int n) const;
    QString parameterHint(const std::vector<ArithNode> &nodes, const ArithNode &node) const;
    void putHint(const QString &hint)
    {
        put(", '");
        put(hint);
        put("'");
    }
    void fromSources(Range from, const QStringList &ctes, std::vector<Source> &out) const;
    std::vector<std::vector<Source>> scopesAround(int at) const;
    QStringList cteNames() const;

    int databaseQualified(int i);
    int afterName(int i) const;
    bool isHintGroup(int lp) const;
    bool isAliasAssignment(int i) const;
    bool isCompoundMember(int i) const;
    // A row of INSERT ... VALUES (...), (...).
    bool isValuesRow(int lp) const
    {
        while (is(lp - 1, T::Comma) && is(lp - 2, T::RParen))
            lp = m_pair[lp - 2];
        return isKw(lp - 1, kValues);
    }
    bool isSetOperator(int i) const
    {
        return isKw(i, kUnion) || isKw(i, kExcept) || isKw(i, kIntersect)
            || (isKw(i, kAll) && isKw(i - 1, kUnion));
    }
    std::vector<Range> arguments(int lp) const;
    Type parseType(Range r) const;
    const char *unitOf(Range r) const;
    int lastAs(Range r) const;
    Cat callCategory(int w) const;
    Cat categoryEndingAt(int i) const;
    Cat categoryStartingAt(int i) const;

    const QString &m_written; // the statement as the program wrote it, for messages
    QString m_sql; // the same, with each money literal spelt as a CAST (see tokenize)
    std::vector<Token> m_t;
    std::vector<int> m_pair; // the matching parenthesis of each parenthesis token
    int m_n = 0;
    int m_statement = -1;
    int m_depth = 0;
    QString m_out;
    // Filled by analyse() before anything is written out.
    std::vector<char> m_marked; // a predicate word or operator standing in a condition
    std::vector<char> m_collateBefore; // " COLLATE TSQL" goes before this token
    std::vector<char> m_collateAfter; // " COLLATE TSQL" goes after this text or parameter
    QHash<int, DatePredicate> m_datePredicates; // by the predicate's first token
    QHash<int, QString> m_literalAs; // a CASE result literal converted to the CASE's type
    QHash<int, TextToMoney> m_textToMoney; // by the first token of a value compared with money
    int m_convertingToMoney = -1; // the value whose conversion is being written out
    std::vector<CaseInfo> m_cases;
    QString m_deferred; // the first refusal found by analyse(), raised after the rest
};

void Translator::failWord(int i) const
{
    const QString word = upperText(i);
    switch (m_t[i].kw) {
    case kRejectExec:
        failUnsupported(word, "call stored procedures through call()");
    case kRejectTransaction:
        failUnsupported(word, "use the connection's transaction calls");
    case kRejectLimit:
        failUnsupported(word, "use TOP n");
    case kRejectDeclare:
        failUnsupported(word, "pass values as ? parameters");
    case kRejectNotNull:
        failUnsupported(QStringLiteral("expr NOTNULL"), "use IS NOT NULL");
    case kRejectBool:
        failUnsupported(word, "use 1 or 0");
    default:
        failUnsupported(word);
    }
}

bool isSpace(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'
        || (c >= 0x80 && QChar(c).isSpace());
}

bool isWordStart(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'
        || (c >= 0x80 && QChar(c).isLetter());
}

bool isWordChar(char16_t c)
{
    return isWordStart(c) || (c >= '0' && c <= '9') || c == '@' || c == '#' || c == '$'
        || (c >= 0x80 && QChar(c).isLetterOrNumber());
}

bool isDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}

void Translator::tokenize()
{
    const char16_t *s = reinterpret_cast<const char16_t *>(m_sql.constData());
    const int n = int(m_sql.size());
    const auto at = [&](int i) -> char16_t {
        return i < n ? s[i] : 0;
    };
    m_t.reserve(n / 4 + 8);
    std::vector<int> open;
    std::vector<std::pair<int, int>> money; // the money literals' spans
    bool space = false;
    int i = 0;
    while (i < n) {
        const char16_t c = s[i];
        if (isSpace(c)) {
            space = true;
            ++i;
            continue;
        }
        if (c == '-' && at(i + 1) == '-') {
            while (i < n && s[i] != '\n')
                ++i;
            space = true;
            continue;
        }
        if (c == '/' && at(i + 1) == '*') {
            int depth = 0;
            do {
                if (i >= n)
                    fail(QStringLiteral("Unterminated comment"));
                if (s[i] == '/' && at(i + 1) == '*') {
                    ++depth;
                    i += 2;
                } else if (s[i] == '*' && at(i + 1) == '/') {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            } while (depth > 0);
            space = true;
            continue;
        }
        Token tok {T::Op, space, i, 1, -1};
        space = false;
        int j = i + 1;
        const auto quoted = [&](int from, char16_t close) {
            int k = from;
            for (;;) {
                if (k >= n)
                    return -1;
                if (s[k] == close) {
                    if (at(k + 1) != close)
                        return k + 1;
                    ++k;
                }
                ++k;
            }
        };
        if (c == '\'' || ((c == 'N' || c == 'n') && at(i + 1) == '\'')) {
            tok.kind = T::String;
            j = quoted(c == '\'' ? i + 1 : i + 2, '\'');
            if (j < 0)
                fail(QStringLiteral("Unterminated string literal"));
        } else if (c == '[' || c == '"') {
            tok.kind = T::Name;
            j = quoted(i + 1, c == '[' ? ']' : '"');
            if (j < 0)
                fail(QStringLiteral("Unterminated quoted name"));
        } else if (isWordStart(c)) {
            tok.kind = T::Word;
            while (j < n && isWordChar(s[j]))
                ++j;
        } else if (c == '@' || c == '#') {
            tok.kind = c == '#' ? T::Temp : at(i + 1) == '@' ? T::SysVariable : T::Variable;
            j = tok.kind == T::SysVariable ? i + 2 : i + 1;
            while (j < n && isWordChar(s[j]))
                ++j;
        } else if (isDigit(c) || (c == '.' && isDigit(at(i + 1)))) {
            if (c == '0' && (at(i + 1) == 'x' || at(i + 1) == 'X'))
                failUnsupported(QStringLiteral("Binary literal 0x..."));
            tok.kind = T::Number;
            j = i;
            while (isDigit(at(j)))
                ++j;
            if (at(j) == '.') {
                ++j;
                while (isDigit(at(j)))
                    ++j;
            }
            if ((at(j) == 'e' || at(j) == 'E')
                && (isDigit(at(j + 1))
                    || ((at(j + 1) == '+' || at(j + 1) == '-') && isDigit(at(j + 2))))) {
                j += 2;
                while (isDigit(at(j)))
                    ++j;
            }
        } else if (c == '?') {
            tok.kind = T::Param;
        } else if (c == '(') {
            tok.kind = T::LParen;
            open.push_back(int(m_t.size()));
            if (open.size() > size_t(maxNesting))
                failUnsupported(
                    QStringLiteral("Nesting deeper than %1 parentheses").arg(maxNesting));
        } else if (c == ')') {
            tok.kind = T::RParen;
            if (open.empty())
                fail(QStringLiteral("Unbalanced parentheses"));
            m_pair.resize(m_t.size() + 1, -1);
            m_pair[open.back()] = int(m_t.size());
            m_pair[m_t.size()] = open.back();
            open.pop_back();
        } else if (c == ',') {
            tok.kind = T::Comma;
        } else if (c == '.') {
            tok.kind = T::Dot;
        } else if (c == ';') {
            tok.kind = T::Semi;
        } else if (std::strchr("+-*/%=<>&|^~!:", char(c)) && c < 0x80) {
            const char16_t d = at(i + 1);
            const bool two = (d == '=' && c != '~') || (c == '<' && d == '>')
                || (c == '!' && (d == '<' || d == '>')) || (c == '|' && d == '|')
                || (c == ':' && d == ':');
            j = two ? i + 2 : i + 1;
            if (c == '!' && !two)
                fail(QStringLiteral("Unexpected character '!'"));
            if (c == ':' && !two)
                fail(QStringLiteral("Unexpected character ':'"));
        } else if (isCurrencySign(c)
                   && (isDigit(at(i + 1)) || (at(i + 1) == '.' && isDigit(at(i + 2))))) {
            // A money literal ($12.50): spelt out as a CAST below, which is what it means.
            tok.kind = T::Number;
            j = i + 1;
            while (isDigit(at(j)))
                ++j;
            if (at(j) == '.') {
                ++j;
                while (isDigit(at(j)))
                    ++j;
            }
            money.emplace_back(i, j);
        } else {
            fail(QStringLiteral("Unexpected character '%1'").arg(QChar(c)));
        }
        tok.len = j - i;
        if (tok.kind == T::Word)
            tok.kw = keywords().find(QStringView(s + i, tok.len));
        m_t.push_back(tok);
        i = j;
    }
    if (!money.empty()) {
        // Every rule that knows CAST(x AS money) then knows the literal; the text is read
        // again, now without one.
        QString spelt;
        spelt.reserve(n + int(money.size()) * 16);
        int from = 0;
        for (const auto &[b, e] : money) {
            spelt += QStringView(m_sql).mid(from, b - from);
            spelt += QLatin1String("CAST(");
            spelt += QStringView(m_sql).mid(b + 1, e - b - 1);
            spelt += QLatin1String(" AS money)");
            from = e;
        }
        spelt += QStringView(m_sql).mid(from);
        m_sql = spelt;
        m_t.clear();
        m_pair.clear();
        tokenize();
        return;
    }
    if (!open.empty())
        fail(QStringLiteral("Unbalanced parentheses"));
    m_pair.resize(m_t.size(), -1);
}

QStringView Translator::nameText(int i) const
{
    const QStringView t = text(i);
    return m_t[i].kind == T::Name ? t.mid(1, t.size() - 2) : t;
}

QString Translator::run()
{
    tokenize();
    while (!m_t.empty() && m_t.back().kind == T::Semi)
        m_t.pop_back();
    m_n = int(m_t.size());
    if (m_n == 0)
        fail(QStringLiteral("Empty statement"));
    for (int i = 0; i < m_n; ++i) {
        if (m_t[i].kind == T::Semi)
            failUnsupported(QStringLiteral("More than one statement in one command"));
    }
    if (m_t[0].kind == T::Word) {
        m_statement = m_t[0].kw;
        switch (m_statement) {
        case kSelect:
        case kInsert:
        case kUpdate:
        case kDelete:
        case kTruncate:
        case kWith:
            break;
        default:
            if (m_statement >= kRejected)
                failWord(0);
            failUnsupported(upperText(0) + QStringLiteral(" statement"));
        }
    } else if (m_t[0].kind != T::LParen) {
        fail(QStringLiteral("Statement must begin with SELECT, INSERT, UPDATE or DELETE"));
    }
    analyse();
    m_out.reserve(m_sql.size() + m_sql.size() / 4 + 16);
    emitSequence(0, m_n);
    checkSelects();
    // What the analysis found is refused after the writing's own refusals, which name the
    // construct more closely.
    if (!m_deferred.isEmpty())
        fail(m_deferred);
    checkValues();
    return m_out;
}

// One level of the statement (the whole of it, or the inside of parentheses). TOP becomes
// LIMIT at the end of its SELECT; in a UNION the SELECT with TOP becomes a sub-select, since a
// LIMIT there would bind to the whole compound.
void Translator::emitSequence(int b, int e)
{
    struct Part
    {
        int select;
        int end;
        int top = -1;
        int topEnd = -1;
        QStringView count;
    };
    QVarLengthArray<Part, 4> parts;
    for (int i = b; i < e; ++i) {
        const Token &t = m_t[i];
        if (t.kind == T::LParen) {
            i = m_pair[i];
        } else if (t.kind == T::Word && t.kw == kSelect) {
            if (!parts.isEmpty() && parts.back().end == e)
                failUnsupported(QStringLiteral("More than one statement in one command"));
            parts.append(Part {i, e, -1, -1, {}});
        } else if (t.kind == T::Word && (t.kw == kUnion || t.kw == kExcept || t.kw == kIntersect)
                   && !parts.isEmpty()) {
            parts.back().end = i;
        }
    }
    bool anyTop = false;
    for (Part &p : parts) {
        int j = p.select + 1;
        if (isKw(j, kAll) || isKw(j, kDistinct))
            ++j;
        if (!isKw(j, kTop))
            continue;
        int k = j + 1;
        if (is(k, T::LParen) && m_pair[k] == k + 2 && is(k + 1, T::Number)) {
            p.count = text(k + 1);
            k += 3;
        } else if (is(k, T::Number)) {
            p.count = text(k);
            k += 1;
        } else if (is(k, T::Param) || (is(k, T::LParen) && is(k + 1, T::Param))) {
            failUnsupported(QStringLiteral("TOP with a ? parameter"), "use a number");
        } else {
            failUnsupported(QStringLiteral("TOP with an expression"), "use a number");
        }
        for (QChar c : p.count) {
            if (!c.isDigit())
                failUnsupported(QStringLiteral("TOP ") + p.count.toString(), "use a whole number");
        }
        if (isKw(k, kPercent))
            failUnsupported(QStringLiteral("TOP ... PERCENT"));
        if (isKw(k, kWith) && isKw(k + 1, kTies))
            failUnsupported(QStringLiteral("TOP ... WITH TIES"));
        p.top = j;
        p.topEnd = k;
        anyTop = true;
    }
    if (!anyTop) {
        emitItems(b, e);
        return;
    }
    if (parts.size() == 1) {
        const Part &p = parts.front();
        emitItems(b, p.top);
        emitItems(p.topEnd, e, true);
        put(" LIMIT ");
        put(p.count);
        return;
    }
    // The ORDER BY after the last SELECT of a compound orders the whole compound.
    int orderBy = e;
    for (int i = parts.back().select; i < e; ++i) {
        if (is(i, T::LParen))
            i = m_pair[i];
        else if (isKw(i, kOrder) && isKw(i + 1, kBy))
            orderBy = i;
    }
    emitItems(b, parts.front().select);
    for (int k = 0; k < parts.size(); ++k) {
        const Part &p = parts[k];
        const int end = k + 1 == parts.size() ? orderBy : p.end;
        if (p.top >= 0) {
            put("SELECT * FROM (", m_t[p.select].space);
            emitItems(p.select, p.top);
            emitItems(p.topEnd, end, true);
            put(" LIMIT ");
            put(p.count);
            put(")");
        } else {
            emitItems(p.select, end);
        }
        if (k + 1 < parts.size())
            emitItems(p.end, parts[k + 1].select);
    }
    emitItems(orderBy, e);
}

void Translator::emitItems(int b, int e, bool inSelectList)
{
    bool itemStart = inSelectList;
    int i = b;
    while (i < e) {
        const Token &t = m_t[i];
        if (t.kind == T::Word) {
            switch (t.kw) {
            case kSelect:
                putToken(i++);
                inSelectList = itemStart = true;
                continue;
            case kDistinct:
            case kAll:
                putToken(i++);
                continue;
            case kInto:
                if (inSelectList)
                    failUnsupported(QStringLiteral("SELECT ... INTO"));
                break;
            case kFrom:
            case kWhere:
            case kGroup:
            case kOrder:
            case kHaving:
            case kUnion:
            case kExcept:
            case kIntersect:
                inSelectList = false;
                break;
            default:
                break;
            }
        } else if (t.kind == T::Comma && inSelectList) {
            putToken(i++);
            itemStart = true;
            continue;
        }
        if (m_collateBefore[size_t(i)])
            putCollate();
        if (const auto p = m_datePredicates.constFind(i);
            p != m_datePredicates.cend() && p->end <= e) {
            emitDatePredicate(i, *p);
            i = p->end;
        } else if (const auto m = m_textToMoney.constFind(i);
                   m != m_textToMoney.cend() && m->end <= e && i != m_convertingToMoney) {
            put(m->small ? "tsql_smallmoney_text(" : "tsql_money_text(", t.space);
            const int outer = std::exchange(m_convertingToMoney, i);
            emitItems(i, m->end);
            m_convertingToMoney = outer;
            put(")");
            i = m->end;
        } else if (itemStart && inSelectList && isAliasAssignment(i)) {
            i = emitAliasAssignment(i, e);
        } else if (isCompoundMember(i)) {
            // SQLite takes no parenthesised SELECT as a member of a UNION.
            put("SELECT * FROM ", t.space);
            i = emitGroup(i);
        } else if (const int end = arithmeticEnd(i, e); end > 0) {
            emitArithmetic(i, end);
            i = end;
        } else {
            i = emitItem(i);
        }
        itemStart = false;
    }
}

int Translator::emitItem(int i)
{
    const Token &t = m_t[i];
    switch (t.kind) {
    case T::Word:
        return emitWord(i);
    case T::Name: {
        if (const int next = databaseQualified(i); next >= 0)
            return next;
        checkName(i);
        if (nameText(i).compare(u"dbo", Qt::CaseInsensitive) == 0 && is(i + 1, T::Dot)
            && isName(i + 2)) {
            put(u"", t.space); // the name takes the blank that stood before dbo
            return i + 2;
        }
        if (is(i + 1, T::LParen) && !isHintGroup(i + 1))
            return emitNamedCall(i);
        putName(i);
        if (is(i + 1, T::LParen))
            return m_pair[i + 1] + 1;
        return i + 1;
    }
    case T::String: {
        // Kept apart from a word before it: x'41' is a column and its alias in T-SQL, but a
        // blob to SQLite.
        const bool apart = t.space || is(i - 1, T::Word) || is(i - 1, T::Name)
            || is(i - 1, T::Number) || is(i - 1, T::Param);
        const QStringView literal
            = m_t[i].len > 1 && text(i)[0] != u'\'' ? text(i).mid(1) : text(i);
        if (const auto as = m_literalAs.constFind(i); as != m_literalAs.cend())
            put(as->arg(literal), apart);
        else
            put(literal, apart);
        if (m_collateAfter[size_t(i)])
            put(" COLLATE TSQL");
        return i + 1;
    }
    case T::Param:
        if (is(i + 1, T::Number) && !m_t[i + 1].space)
            failUnsupported(QStringLiteral("Numbered placeholder ?") + text(i + 1).toString(),
                            "use ? alone");
        putToken(i);
        if (m_collateAfter[size_t(i)])
            put(" COLLATE TSQL");
        return i + 1;
    case T::Number:
    case T::Comma:
    case T::Dot:
        putToken(i);
        return i + 1;
    case T::Op:
        return emitOperator(i);
    case T::LParen: {
        if (!isKw(i + 1, kSelect) && !isKw(i - 1, kIn) && !isKw(i - 1, kOver) && !isValuesRow(i)) {
            for (int k = i + 1; k < m_pair[i]; k = skipUnit(k)) {
                if (is(k, T::Comma))
                    failUnsupported(QStringLiteral("Row values (a, b, ...)"),
                                    "compare each value on its own");
            }
        }
        const int next = emitGroup(i);
        if (isComparedSubquery(i))
            put(" COLLATE TSQL");
        return next;
    }
    case T::Variable:
        failUnsupported(QStringLiteral("Variable ") + text(i).toString(),
                        "pass values as ? parameters");
    case T::SysVariable: {
        const QStringView v = text(i);
        if (v.compare(u"@@IDENTITY", Qt::CaseInsensitive) == 0)
            put("last_insert_rowid()", t.space);
        else if (v.compare(u"@@ROWCOUNT", Qt::CaseInsensitive) == 0)
            put("changes()", t.space);
        else
            failUnsupported(v.toString().toUpper());
        return i + 1;
    }
    case T::Temp:
        failUnsupported(QStringLiteral("Temporary table ") + text(i).toString());
    case T::RParen:
    case T::Semi:
        break;
    }
    fail(QStringLiteral("Unexpected '%1'").arg(text(i)));
}

void Translator::putName(int i, bool space)
{
    const QStringView t = text(i);
    if (m_t[i].kind == T::Word) {
        if (m_t[i].kw == kQuoted)
            put(u'"' + t.toString() + u'"', space);
        else
            put(t, space);
        return;
    }
    if (t[0] == u'"') {
        put(t, space);
        return;
    }
    QString quoted;
    quoted.reserve(t.size() + 2);
    quoted += u'"';
    for (qsizetype k = 1; k + 1 < t.size(); ++k) {
        if (t[k] == u']' && t[k + 1] == u']')
            ++k;
        if (t[k] == u'"')
            quoted += u'"';
        quoted += t[k];
    }
    quoted += u'"';
    put(quoted, space);
}

int Translator::emitWord(int i)
{
    const Token &t = m_t[i];
    if (t.kw >= kRejected)
        failWord(i);
    if (const int next = databaseQualified(i); next >= 0)
        return next;
    if (t.kw < 0 || t.kw == kQuoted)
        checkName(i);
    const bool call = is(i + 1, T::LParen);
    switch (t.kw) {
    case kInsert:
        return emitInsert(i);
    case kDelete:
        return emitDelete(i);
    case kTruncate:
        if (!isKw(i + 1, kTable))
            failUnsupported(QStringLiteral("TRUNCATE without TABLE"));
        put("DELETE FROM", t.space);
        return i + 2;
    case kUpdate:
        if (isKw(i + 1, kTop))
            failUnsupported(QStringLiteral("UPDATE TOP"));
        if (isKw(i + 1, kOr))
            failUnsupported(QStringLiteral("UPDATE OR ..."));
        if (m_depth == 0)
            m_statement = kUpdate; // also after WITH: its FROM is refused below
        break;
    case kOn:
        if (is(i + 1, T::Word) && text(i + 1).compare(u"CONFLICT", Qt::CaseInsensitive) == 0)
            failUnsupported(QStringLiteral("ON CONFLICT"));
        break;
    case kIs:
        checkAfterIs(i);
        break;
    case kNot:
        // SQLite reads "a NOT NULL" as "a IS NOT NULL"; the server knows no such form.
        if (isKw(i + 1, kNull) && endsOperand(i - 1))
            failUnsupported(QStringLiteral("expr NOT NULL"), "use IS NOT NULL");
        if (is(i + 1, T::Word) && text(i + 1).compare(u"INDEXED", Qt::CaseInsensitive) == 0)
            failUnsupported(QStringLiteral("NOT INDEXED"));
        break;
    case kEnd:
        // A CASE's text compares as a column's does: without regard to case or trailing blanks.
        putToken(i);
        put(" COLLATE TSQL");
        return i + 1;
    case kValues:
        // Rows of values are an INSERT's (emitInsert); SQLite would also take them as a
        // member of a UNION or as a table.
        if (isKw(i - 1, kAll) && isKw(i - 2, kUnion))
            failUnsupported(QStringLiteral("UNION ALL VALUES (...)"));
        if (isSetOperator(i - 1))
            failUnsupported(upperText(i - 1) + QStringLiteral(" VALUES (...)"));
        failUnsupported(QStringLiteral("VALUES outside INSERT ... VALUES"));
    case kNulls:
        if (is(i + 1, T::Word)
            && (text(i + 1).compare(u"FIRST", Qt::CaseInsensitive) == 0
                || text(i + 1).compare(u"LAST", Qt::CaseInsensitive) == 0))
            failUnsupported(QStringLiteral("NULLS FIRST/LAST"));
        break;
    case kIn:
        if (!is(i + 1, T::LParen))
            failUnsupported(QStringLiteral("IN without parentheses"));
        if (m_pair[i + 1] == i + 2)
            failUnsupported(QStringLiteral("IN ()"), "an empty list matches nothing");
        break;
    case kLike:
        // a LIKE (pattern) compares; like(pattern, value) is SQLite's function.
        if (call && !endsOperand(isKw(i - 1, kNot) ? i - 2 : i - 1))
            failUnsupported(QStringLiteral("Function LIKE()"), "use value LIKE pattern");
        break;
    case kTop:
        failUnsupported(QStringLiteral("TOP outside a SELECT"));
    case kInto:
        failUnsupported(QStringLiteral("SELECT ... INTO"));
    case kFrom:
        if (m_statement == kUpdate && m_depth == 0)
            failUnsupported(QStringLiteral("UPDATE ... FROM"));
        break;
    case kWith:
        if (call) {
            if (!isHintGroup(i + 1))
                failUnsupported(QStringLiteral("Table hint WITH ") + text(i + 1).toString()
                                + QStringLiteral("..."));
            return m_pair[i + 1] + 1;
        }
        break;
    case kCurrentTimestamp:
        put("tsql_getdate()", t.space);
        return i + 1;
    case kIsNull:
        if (!call)
            failUnsupported(QStringLiteral("ISNULL without parentheses"), "use IS NULL");
        break;
    case kDbo:
        if (is(i + 1, T::Dot) && isName(i + 2)) {
            put(u"", m_t[i].space); // the name takes the blank that stood before dbo
            return i + 2;
        }
        break;
    case kQuoted:
        if (text(i).compare(u"LIMIT", Qt::CaseInsensitive) == 0
            && (is(i + 1, T::Number) || is(i + 1, T::Param)))
            failUnsupported(QStringLiteral("LIMIT"), "use TOP n");
        checkSqliteWord(i);
        if (!call) {
            putName(i);
            return i + 1;
        }
        break;
    default:
        break;
    }
    if (call && text(i).compare(u"USING", Qt::CaseInsensitive) == 0)
        failUnsupported(QStringLiteral("JOIN ... USING (...)"), "join with ON");
    if (call) {
        const int f = functions().find(text(i));
        if (f >= 0)
            return emitCall(i, functionList[f]);
        if (t.kw >= 0 && precedesGroup(t.kw)) {
            putToken(i);
            return i + 1;
        }
        if (isHintGroup(i + 1)) {
            putToken(i);
            return m_pair[i + 1] + 1;
        }
        failUnsupported(QStringLiteral("Function ") + upperText(i) + QStringLiteral("()"));
    }
    putToken(i);
    return i + 1;
}

// DB..table and DB.dbo.table name one of the attached databases: "STATION.table".
int Translator::databaseQualified(int i)
{
    if (!is(i + 1, T::Dot))
        return -1;
    int name;
    if (is(i + 2, T::Dot))
        name = i + 3;
    else if (isName(i + 2) && nameText(i + 2).compare(u"dbo", Qt::CaseInsensitive) == 0
             && is(i + 3, T::Dot))
        name = i + 4;
    else
        return -1;
    if (is(i - 1, T::Dot))
        failUnsupported(QStringLiteral("Four-part name (linked server)"));
    const int db = databases().find(nameText(i));
    if (db < 0)
        fail(QStringLiteral("Database '%1' does not exist in the embedded database")
                 .arg(nameText(i)));
    put(databaseNames[db], m_t[i].space);
    put(".");
    return name;
}

int Translator::afterName(int i) const
{
    if (!isName(i))
        return i;
    ++i;
    while (is(i, T::Dot)) {
        while (is(i, T::Dot))
            ++i;
        if (isName(i))
            ++i;
    }
    return i;
}

int Translator::emitTableName(int i)
{
    if (!isName(i))
        fail(QStringLiteral("Table name expected after '%1'").arg(text(i - 1)));
    bool space = false;
    if (const int next = databaseQualified(i); next >= 0) {
        i = next;
    } else if (nameText(i).compare(u"dbo", Qt::CaseInsensitive) == 0 && is(i + 1, T::Dot)) {
        // The name takes the blank that stood before dbo.
        space = m_t[i].space;
        i += 2;
    }
    if (!isName(i))
        fail(QStringLiteral("Table name expected"));
    checkName(i);
    putName(i, space || m_t[i].space);
    return i + 1;
}

int Translator::emitInsert(int i)
{
    if (isKw(i + 1, kOr))
        failUnsupported(QStringLiteral("INSERT OR ..."));
    putToken(i++);
    if (isKw(i, kInto))
        putToken(i++);
    else
        put(" INTO");
    i = emitTableName(i);
    if (is(i, T::LParen))
        i = emitGroup(i);
    if (isKw(i, kValues)) {
        putToken(i++);
    } else if (isKw(i, kDefault) && isKw(i + 1, kValues)) {
        putToken(i++);
        putToken(i++);
    }
    return i;
}

int Translator::emitDelete(int i)
{
    putToken(i);
    if (isKw(i + 1, kFrom))
        return i + 1;
    if (isKw(i + 1, kTop))
        failUnsupported(QStringLiteral("DELETE TOP"));
    if (isKw(afterName(i + 1), kFrom))
        failUnsupported(QStringLiteral("DELETE ... FROM ... (a delete through a join)"));
    put(" FROM");
    return i + 1;
}

int Translator::emitGroup(int i)
{
    const int close = m_pair[i];
    put("(", m_t[i].space);
    ++m_depth;
    emitSequence(i + 1, close);
    --m_depth;
    put(")");
    return close + 1;
}

bool Translator::isHintGroup(int lp) const
{
    const int close = m_pair[lp];
    if (close == lp + 1)
        return false;
    for (int k = lp + 1; k < close; k += 2) {
        if (!is(k, T::Word) || tableHints().find(text(k)) < 0)
            return false;
        if (k + 1 < close && !is(k + 1, T::Comma))
            return false;
    }
    return true;
}

// "SELECT Name = expression" names a column in T-SQL; in SQLite it would compare.
bool Translator::isAliasAssignment(int i) const
{
    const bool nameLike = (is(i, T::Word) && m_t[i].kw < 0) || is(i, T::Name) || is(i, T::String);
    return nameLike && isOp(i + 1, u"=");
}

bool Translator::isCompoundMember(int i) const
{
    if (!is(i, T::LParen) || !isKw(i + 1, kSelect))
        return false;
    return isSetOperator(i - 1)
        || ((i == 0 || is(i - 1, T::LParen)) && isSetOperator(m_pair[i] + 1));
}

int Translator::emitAliasAssignment(int i, int e)
{
    int j = i + 2;
    while (j < e && !is(j, T::Comma)) {
        if (is(j, T::LParen)) {
            j = m_pair[j];
        } else if (is(j, T::Word)) {
            const int kw = m_t[j].kw;
            if (kw == kFrom || kw == kInto || kw == kWhere || kw == kGroup || kw == kOrder
                || kw == kHaving || kw == kUnion || kw == kExcept || kw == kIntersect)
                break;
        }
        ++j;
    }
    if (j == i + 2)
        fail(QStringLiteral("Expression expected after '%1 ='").arg(text(i)));
    put("", m_t[i].space);
    emitItems(i + 2, j);
    put(" AS ");
    if (is(i, T::String)) {
        QString name = text(i).toString();
        if (name[0] != u'\'')
            name.remove(0, 1);
        name = name.mid(1, name.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        put(u'"' + name.replace(u'"', QLatin1String("\"\"")) + u'"');
    } else {
        putName(i, false);
    }
    return j;
}

// SQLite reads "<<", ">>" and "->" as operators of its own; T-SQL has none of them.
void Translator::checkOperatorPair(int i) const
{
    if (!is(i + 1, T::Op) || m_t[i + 1].space || m_t[i + 1].len != 1)
        return;
    const QChar a = text(i)[0], b = text(i + 1)[0];
    if ((a == u'<' && b == u'<') || (a == u'>' && b == u'>') || (a == u'-' && b == u'>'))
        failUnsupported(QStringLiteral("Operator %1%2").arg(a).arg(b));
}

// T-SQL knows IS only before NULL or NOT NULL; SQLite's "a IS b" compares any two values.
void Translator::checkAfterIs(int i) const
{
    const int next = isKw(i + 1, kNot) ? i + 2 : i + 1;
    if (!isKw(next, kNull))
        failUnsupported(QStringLiteral("IS between values"), "use = or IS NULL");
}

// Words SQLite reads as its own syntax where T-SQL has a name: the operators GLOB, REGEXP and
// MATCH between two values, NATURAL before a join and INDEXED BY after a table.
void Translator::checkSqliteWord(int i) const
{
    const QStringView w = text(i);
    const bool afterOperand = endsOperand(i - 1) || (isKw(i - 1, kNot) && endsOperand(i - 2));
    const bool beforeOperand = is(i + 1, T::String) || is(i + 1, T::Number) || is(i + 1, T::Param)
        || is(i + 1, T::Name) || is(i + 1, T::LParen)
        || (is(i + 1, T::Word) && (m_t[i + 1].kw < 0 || m_t[i + 1].kw == kQuoted));
    for (const char *op : {"GLOB", "REGEXP", "MATCH"}) {
        if (w.compare(QLatin1StringView(op), Qt::CaseInsensitive) == 0 && afterOperand
            && beforeOperand)
            failUnsupported(QLatin1String(op), "use LIKE");
    }
    if (w.compare(u"NATURAL", Qt::CaseInsensitive) == 0
        && (isKw(i + 1, kJoin) || (isJoinWord(i + 1) && (isKw(i + 2, kJoin) || isJoinWord(i + 2)))))
        failUnsupported(QStringLiteral("NATURAL JOIN"), "join with ON");
    if (w.compare(u"INDEXED", Qt::CaseInsensitive) == 0 && isKw(i + 1, kBy))
        failUnsupported(QStringLiteral("INDEXED BY"));
}

// + and - next to a text or a date the translator can see: SQLite would add the text as a
// number, or a number of days to a date text. A text converted to money (see
// noteMoneyOperand) is no concatenation.
void Translator::checkArithmetic(int i, bool moneyBefore, bool moneyAfter) const
{
    const QStringView op = text(i);
    if (op != u"+" && op != u"-")
        return;
    const Cat before = categoryEndingAt(i - 1);
    const Cat after = categoryStartingAt(i + 1);
    if (op == u"+"
        && ((before == Cat::Text && !moneyBefore) || (after == Cat::Text && !moneyAfter)))
        failUnsupported(QStringLiteral("String concatenation with +"), "use CONCAT(...)");
    if (before == Cat::Date || after == Cat::Date)
        failUnsupported(QStringLiteral("Date arithmetic with ") + op.toString(),
                        "use DATEADD(...)");
}

// SQLite's own tables (sqlite_master, sqlite_schema, ...), its table-valued pragmas (which
// hand out the files' paths) and its row ids are no names on the server.
void Translator::checkName(int i) const
{
    const QStringView name = nameText(i);
    if (name.size() < 3)
        return;
    const char16_t c = name[0].toLower().unicode();
    if (c != u's' && c != u'p' && c != u'r' && c != u'_' && c != u'o')
        return;
    if (name.startsWith(u"sqlite_", Qt::CaseInsensitive)
        || name.startsWith(u"pragma_", Qt::CaseInsensitive))
        failUnsupported(QStringLiteral("Name ") + name.toString());
    // One table of ours declares its key under that name (RADIOLOGY..tbRadioResult.RowID, an
    // INTEGER PRIMARY KEY): written as declared, it is that column, as on the server.
    if (name == u"RowID")
        return;
    if (name.compare(u"rowid", Qt::CaseInsensitive) == 0
        || name.compare(u"_rowid_", Qt::CaseInsensitive) == 0
        || name.compare(u"oid", Qt::CaseInsensitive) == 0)
        failUnsupported(QStringLiteral("Column ") + name.toString(), "name the key column");
}

// The token closes an operand: what stands before a binary operator or a postfix form.
bool Translator::endsOperand(int i) const
{
    if (i < 0 || i >= m_n)
        return false;
    switch (m_t[i].kind) {
    case T::Number:
    case T::String:
    case T::Param:
    case T::Name:
    case T::RParen:
    case T::SysVariable:
        return true;
    case T::Word: {
        const int kw = m_t[i].kw;
        return kw < 0 || kw == kQuoted || kw == kNull || kw == kEnd || kw == kCurrentTimestamp;
    }
    default:
        return false;
    }
}

bool Translator::isComparison(int i) const
{
    if (!is(i, T::Op))
        return false;
    const QStringView op = text(i);
    return op == u"=" || op == u"<>" || op == u"!=" || op == u"<" || op == u">" || op == u"<="
        || op == u">=" || op == u"!<" || op == u"!>";
}

// A scalar subquery compared with a value: its text compares as the server's collation does
// (SQLite would compare it byte by byte).
bool Translator::isComparedSubquery(int lp) const
{
    if (!isKw(lp + 1, kSelect))
        return false;
    const int after = m_pair[lp] + 1;
    const int afterNot = isKw(after, kNot) ? after + 1 : after;
    return isComparison(lp - 1) || isComparison(after) || isKw(lp - 1, kCase) || isKw(lp - 1, kWhen)
        || isKw(afterNot, kIn) || isKw(afterNot, kBetween);
}

// ---------------------------------------------------------------------------------------------
// Conditions and values. The server takes a comparison, LIKE, IN, BETWEEN, IS NULL or EXISTS only
// as a condition (WHERE, HAVING, ON, CASE WHEN, the first argument of IIF, joined by AND, OR and
// NOT), and a condition must be one of them; SQLite takes either anywhere (1 = 1 is a value, a
// value is true when it is not 0). analyse() marks the predicates that stand in a condition and
// notes the comparisons that need the collation or a date conversion; checkValues() refuses
// every predicate left unmarked.

int Translator::skipUnit(int k) const
{
    if (is(k, T::LParen))
        return m_pair[k] + 1;
    if (isKw(k, kCase)) {
        const int end = caseEnd(k, m_n);
        return end > 0 ? end : k + 1;
    }
    return k + 1;
}

// INNER, LEFT, RIGHT, FULL, CROSS and OUTER before JOIN.
bool Translator::isJoinWord(int k) const
{
    if (!is(k, T::Word) || m_t[k].kw >= 0 || is(k + 1, T::LParen))
        return false;
    const QStringView w = text(k);
    for (const char *j : {"INNER", "LEFT", "RIGHT", "FULL", "CROSS", "OUTER"}) {
        if (w.compare(QLatin1StringView(j), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Where the condition of WHERE, HAVING, ON or WHEN that starts at `from` ends.
int Translator::conditionEnd(int from, int clause) const
{
    int k = from;
    while (k < m_n) {
        if (is(k, T::RParen) || is(k, T::Semi) || (clause == kOn && is(k, T::Comma)))
            return k;
        if (is(k, T::Word)) {
            switch (m_t[k].kw) {
            case kGroup:
            case kOrder:
            case kUnion:
            case kExcept:
            case kIntersect:
            case kSelect:
                return k;
            case kHaving:
                if (clause != kHaving)
                    return k;
                break;
            case kWhere:
            case kOn:
                if (clause == kOn)
                    return k;
                break;
            case kJoin:
                if (clause == kOn) {
                    while (k > from && isJoinWord(k - 1))
                        --k;
                    return k;
                }
                break;
            case kThen:
                if (clause == kWhen)
                    return k;
                break;
            default:
                break;
            }
        }
        k = skipUnit(k);
    }
    return m_n;
}

Range Translator::stripParens(Range r) const
{
    while (r.e - r.b > 2 && is(r.b, T::LParen) && m_pair[r.b] == r.e - 1 && !isKw(r.b + 1, kSelect))
        r = {r.b + 1, r.e - 1};
    return r;
}

// A column as written: a name or a dotted name. Its own collation (TSQL for text) decides a
// comparison, and an index on it stays usable.
bool Translator::isPlainColumn(Range r) const
{
    r = stripParens(r);
    const auto nameLike = [this](int k) {
        return is(k, T::Name)
            || (is(k, T::Word) && (m_t[k].kw < 0 || m_t[k].kw == kQuoted || m_t[k].kw == kDbo));
    };
    if (r.e <= r.b || !nameLike(r.b))
        return false;
    for (int k = r.b + 1; k < r.e; ++k) {
        if (!is(k, T::Dot) && !(nameLike(k) && is(k - 1, T::Dot)))
            return false;
    }
    return !is(r.e, T::LParen);
}

// A string written in the statement that the server reads as a date.
bool Translator::isDateLiteral(Range r) const
{
    r = stripParens(r);
    if (r.e != r.b + 1 || !is(r.b, T::String))
        return false;
    QStringView t = text(r.b);
    if (t[0] != u'\'')
        t = t.mid(1);
    return readsAsDate(
        t.mid(1, t.size() - 2).toString().replace(QLatin1String("''"), QLatin1String("'")));
}

// A value the translator knows to be a date: CONVERT/CAST to a date type, DATEADD, GETDATE().
bool Translator::isDateValue(Range r) const
{
    r = stripParens(r);
    if (r.e == r.b + 1)
        return isKw(r.b, kCurrentTimestamp);
    return isName(r.b) && is(r.b + 1, T::LParen) && m_pair[r.b + 1] == r.e - 1
        && callCategory(r.b) == Cat::Date;
}

void Translator::deferFail(const QString &what, const char *hint)
{
    if (!m_deferred.isEmpty())
        return;
    m_deferred = what + QStringLiteral(" is not supported by the embedded database");
    if (hint)
        m_deferred += QLatin1String("; ") + QLatin1String(hint);
}

void Translator::markCondition(int b, int e, const QString &owner)
{
    if (b >= e)
        return; // SQLite names the missing condition
    int term = b;
    bool between = false;
    for (int k = b; k < e;) {
        if (isKw(k, kBetween))
            between = true;
        if (isKw(k, kAnd) && between) {
            between = false;
            mark(k++);
            continue;
        }
        if (isKw(k, kAnd) || isKw(k, kOr)) {
            mark(k);
            markTerm(term, k, owner);
            term = ++k;
            continue;
        }
        k = skipUnit(k);
    }
    markTerm(term, e, owner);
}

void Translator::markTerm(int b, int e, const QString &owner)
{
    QString by = owner;
    while (b < e && isKw(b, kNot)) {
        mark(b++);
        by = QStringLiteral("NOT");
    }
    if (b >= e)
        return;
    if (is(b, T::LParen) && m_pair[b] == e - 1 && !isKw(b + 1, kSelect)) {
        markCondition(b + 1, e - 1, by);
        return;
    }
    if (isKw(b, kExists) && is(b + 1, T::LParen) && m_pair[b + 1] == e - 1) {
        mark(b);
        return;
    }
    for (int k = b; k < e; k = skipUnit(k)) {
        if (isComparison(k)) {
            mark(k);
            notePredicate(b, k, e);
            return;
        }
        if (isKw(k, kLike) || isKw(k, kIn) || isKw(k, kBetween)) {
            mark(k);
            if (k - 1 >= b && isKw(k - 1, kNot))
                mark(k - 1);
            notePredicate(b, k, e);
            return;
        }
        if (isKw(k, kIs)) {
            mark(k);
            if (isKw(k + 1, kNot))
                mark(k + 1);
            return;
        }
    }
    deferFail(by + QStringLiteral(" with a value in place of a condition"),
              "write a condition, as Flag = 1");
}

void Translator::notePredicate(int b, int at, int e)
{
    const auto isString = [this](Range r) {
        r = stripParens(r);
        return r.e == r.b + 1 && is(r.b, T::String);
    };
    if (isComparison(at)) {
        if (isKw(at + 1, kAll) || isKw(at + 1, kAny) || isKw(at + 1, kSome))
            return; // refused where it is written
        const Range left {b, at}, right {at + 1, e};
        DateCompare mode = DateCompare::None;
        // The server converts a text beside a date to a date; and a date written as text beside
        // anything that is not a text literal itself.
        if ((isDateValue(left) && !isPlainColumn(right))
            || (isDateValue(right) && !isPlainColumn(left)))
            mode = DateCompare::Strict;
        else if (isDateLiteral(left) != isDateLiteral(right)
                 && !isString(isDateLiteral(left) ? right : left))
            mode = DateCompare::Lenient;
        if (mode != DateCompare::None) {
            m_datePredicates.insert(b, DatePredicate {at, -1, -1, e, mode});
            return;
        }
        noteMoneyText(left, right);
        noteMoneyText(right, left);
        if (!isPlainColumn(left) && !isPlainColumn(right))
            m_collateBefore[size_t(at)] = 1;
        return;
    }
    const int word = at - 1 >= b && isKw(at - 1, kNot) ? at - 1 : at;
    const Range left {b, word};
    if (isKw(at, kBetween)) {
        int andAt = -1;
        for (int k = at + 1; k < e && andAt < 0; k = skipUnit(k)) {
            if (isKw(k, kAnd))
                andAt = k;
        }
        if (andAt > 0) {
            const Range low {at + 1, andAt}, high {andAt + 1, e};
            DateCompare mode = DateCompare::None;
            if ((isDateValue(left) && !isPlainColumn(low) && !isPlainColumn(high))
                || ((isDateValue(low) || isDateValue(high)) && !isPlainColumn(left)))
                mode = DateCompare::Strict;
            else if ((isDateLiteral(low) || isDateLiteral(high)) && !isString(left))
                mode = DateCompare::Lenient;
            if (mode != DateCompare::None) {
                m_datePredicates.insert(b,
                                        DatePredicate {at, word == at ? -1 : word, andAt, e, mode});
                return;
            }
            for (const Range &bound : {low, high}) {
                noteMoneyText(left, bound);
                noteMoneyText(bound, left);
            }
        }
    }
    if (isKw(at, kIn) && is(at + 1, T::LParen) && isKw(at + 2, kSelect)) {
        noteMoneyText(left, {at + 1, m_pair[at + 1] + 1});
    } else if (isKw(at, kIn) && is(at + 1, T::LParen)) {
        for (const Range &item : arguments(at + 1)) {
            noteMoneyText(left, item);
            noteMoneyText(item, left);
        }
    }
    if (!isKw(at, kLike) && !isPlainColumn(left))
        m_collateBefore[size_t(word)] = 1;
}

// A string written in the statement and compared with money is converted to money, as the
// server converts it ('$10' is 10.00, '1,5' is 15.00, '' 0.00, 'abc' and '1e1' fail): beside
// money the statement makes (CAST, money arithmetic) always; beside a plain column when SQLite
// would read the text otherwise (see readsOtherwiseAsMoney), converted when the statement runs
// if the column is declared money or smallmoney. A plain number SQLite compares with a money
// column as the server does. Any other value beside money the statement makes is converted
// when it holds a text (see noteTextBesideMoney).
void Translator::noteMoneyText(Range value, Range literal)
{
    literal = stripParens(literal);
    if (is(literal.b, T::LParen) && isKw(literal.b + 1, kSelect)
        && m_pair[literal.b] == literal.e - 1) {
        // A subquery's one column (Amount IN (SELECT '$10'), = (SELECT ...)), in each SELECT of
        // a UNION: the server converts it as it would the value itself.
        for (int k = literal.b + 1; k < literal.e - 1; k = skipUnit(k)) {
            if (!isKw(k, kSelect))
                continue;
            const std::vector<SelectItem> items = selectItems(selectParts(k).list);
            if (items.size() == 1)
                noteMoneyText(value, items[0].expr);
        }
        return;
    }
    if (literal.e != literal.b + 1 || !is(literal.b, T::String)) {
        noteTextBesideMoney(literal, value);
        return;
    }
    if (m_literalAs.contains(literal.b))
        return;
    const bool otherwise = readsOtherwiseAsMoney(aliasName(literal.b)); // the string's value
    if (!otherwise && isPlainColumn(value))
        return; // Name = 'Smith', the common case, needs no look at the column
    const QString side = moneySide(value);
    if (side == u"money" || side == u"smallmoney")
        m_literalAs.insert(literal.b, QStringLiteral("tsql_") + side + QStringLiteral("(%1)"));
    else if (otherwise && !side.isEmpty() && side != u"int")
        m_literalAs.insert(literal.b,
                           QStringLiteral("tsql_money(%1, '") + side + QStringLiteral("')"));
}

// A value compared with money the statement makes: the server converts a text to money, where
// SQLite would compare a column's '$10' or '10.00' as a text. So a value the translator cannot
// type (a column, a parameter, a text function) is tsql_money_text(x), which converts a text
// and leaves a number. An index on such a column does not serve the comparison.
void Translator::noteTextBesideMoney(Range value, Range money)
{
    value = stripParens(value);
    if (value.e <= value.b || m_textToMoney.contains(value.b)
        || (value.e == value.b + 1 && is(value.b, T::String)) || resultNum(value) != Num::Unknown)
        return;
    money = stripParens(money);
    while (money.b < money.e - 1 && (isOp(money.b, u"-") || isOp(money.b, u"+")))
        ++money.b; // signs keep the type
    const Num num = resultNum(money);
    if (num != Num::Decimal)
        return;
    const DecType dec = operandDec(money, num);
    if (dec.money)
        m_textToMoney.insert(value.b, TextToMoney {value.e, dec.small});
}

// UPDATE ... SET a = x, b = y: the first = of each item assigns.
void Translator::markAssignments(int set)
{
    bool first = true;
    for (int k = set + 1; k < m_n;) {
        if (is(k, T::RParen) || is(k, T::Semi) || isKw(k, kWhere) || isKw(k, kFrom))
            return;
        if (is(k, T::Comma)) {
            first = true;
        } else if (first && isOp(k, u"=")) {
            mark(k);
            first = false;
        }
        k = skipUnit(k);
    }
}

// SELECT Name = expression: the = names the column.
void Translator::markAliases(int select)
{
    int k = select + 1;
    if (isKw(k, kAll) || isKw(k, kDistinct))
        ++k;
    if (isKw(k, kTop))
        k = skipUnit(k + 1);
    int item = k;
    while (k < m_n) {
        if (is(k, T::RParen) || is(k, T::Semi))
            return;
        if (is(k, T::Word)) {
            switch (m_t[k].kw) {
            case kFrom:
            case kInto:
            case kWhere:
            case kGroup:
            case kOrder:
            case kHaving:
            case kUnion:
            case kExcept:
            case kIntersect:
                return;
            default:
                break;
            }
        }
        if (k == item && isAliasAssignment(k))
            mark(k + 1);
        if (is(k, T::Comma)) {
            item = ++k;
            continue;
        }
        k = skipUnit(k);
    }
}

// The type of a CASE is its results' highest: a text written as a result beside numbers is
// converted to their type, as the server does (CASE ... THEN 'a' ELSE 1 END fails on 'a').
void Translator::noteCase(const CaseInfo &c)
{
    std::vector<int> texts;
    const QString as = caseTextsAs(c, texts);
    if (as.isEmpty())
        return;
    for (int t : texts)
        m_literalAs.insert(t, as);
}

// How the texts written among a CASE's results are converted (%1 the literal; empty where they
// are left as they are); `texts` gets their tokens.
QString Translator::caseTextsAs(const CaseInfo &c, std::vector<int> &texts) const
{
    Num type = Num::Null;
    int scale = 0;
    // Decimal results that are all money (smallmoney): the texts become money, which takes a
    // currency sign and commas.
    bool money = true, small = true, unknown = false;
    for (const Range &result : c.results) {
        const Range r = stripParens(result);
        if (r.e == r.b + 1 && is(r.b, T::String)) {
            texts.push_back(r.b);
            continue;
        }
        const Num n = resultNum(r);
        if (n == Num::Unknown) {
            unknown = true;
            continue;
        }
        if (n == Num::Decimal) {
            Type cast {TypeKind::Decimal};
            int typeAt = -1;
            const DecType dec = operandDec(r, n);
            money = money && dec.money;
            small = small && dec.small;
            if (r.e == r.b + 1 && is(r.b, T::Number)) {
                const qsizetype dot = text(r.b).indexOf(u'.');
                scale = std::max(scale, dot < 0 ? 0 : int(text(r.b).size() - dot - 1));
            } else if (castTarget(r, cast, typeAt)) {
                scale = std::max(scale, cast.kind == TypeKind::Money ? 4 : cast.scale);
            }
        }
        if (n != Num::Null && (type == Num::Null || int(n) > int(type)))
            type = n;
    }
    if (texts.empty())
        return QString();
    if (unknown)
        return caseTextsBesideColumns(c);
    if (type == Num::Null)
        return QString();
    // The scale is written in: %1 is left for the literal.
    const QString decimal
        = QStringLiteral("tsql_decimal(%1, 38, ") + QString::number(scale) + QLatin1Char(')');
    return type == Num::Int   ? QStringLiteral("tsql_int(%1)")
        : type == Num::BigInt ? QStringLiteral("tsql_bigint(%1)")
        : type == Num::Float  ? QStringLiteral("tsql_float(%1)")
        : money && small      ? QStringLiteral("tsql_smallmoney(%1)")
        : money               ? QStringLiteral("tsql_money(%1)")
                              : decimal;
}

// Texts among results of which some the translator cannot type (a column): where every other
// result is one the money hint names (a plain column, money, an integer), the texts are
// converted when the statement runs if those results make money ('$3' beside a money column is
// 3.00, 'abc' fails, as on the server), else left as they are. Any other mix is left to SQLite.
QString Translator::caseTextsBesideColumns(const CaseInfo &c) const
{
    QString hint;
    for (const Range &result : c.results) {
        const Range r = stripParens(result);
        if ((r.e == r.b + 1 && is(r.b, T::String)) || resultNum(r) == Num::Null)
            continue;
        const QString side = moneySide(r);
        if (side.isEmpty())
            return QString();
        const auto term = [](const QString &h) {
            return h.contains(u';') ? u'(' + h + u')' : h;
        };
        hint = hint.isEmpty() ? side : term(hint) + u';' + term(side);
    }
    if (hint.isEmpty() || hint == u"int")
        return QString();
    return QStringLiteral("tsql_money(%1, '") + hint + QStringLiteral("')");
}

// COALESCE(Amount, '$7'): the texts among its arguments become money beside money (see
// caseTextsAs), so a + beside it adds. Beside a column's money only where SQLite would read
// each text otherwise ('$7', '1,5'; not '' or '7'), as for a text written beside it in
// arithmetic (see noteMoneyOperand): COALESCE(Name, '') + ... stays a concatenation.
bool Translator::isMoneyCoalesce(int w) const
{
    std::vector<int> texts;
    const QString as = caseTextsAs(CaseInfo {w, true, arguments(w + 1)}, texts);
    if (as.startsWith(u"tsql_money(%1)") || as.startsWith(u"tsql_smallmoney(%1)"))
        return true;
    return as.startsWith(u"tsql_money(%1, ")
        && std::all_of(texts.cbegin(), texts.cend(), [&](int t) {
               const QString value = aliasName(t);
               return !value.trimmed().isEmpty() && readsOtherwiseAsMoney(value);
           });
}

Num Translator::resultNum(Range r) const
{
    r = stripParens(r);
    if (r.e <= r.b)
        return Num::Unknown;
    if (arithmeticEnd(r.b, r.e) == r.e) {
        std::vector<ArithNode> nodes;
        return nodes[size_t(arithmeticTree(r.b, r.e, nodes))].num;
    }
    return operandEnd(r.b, r.e) == r.e ? operandNum(r) : Num::Unknown;
}

Num Translator::caseNum(int at) const
{
    for (const CaseInfo &c : m_cases) {
        if (c.at != at)
            continue;
        Num type = Num::Null;
        for (const Range &result : c.results) {
            const Range r = stripParens(result);
            if (r.e == r.b + 1 && is(r.b, T::String))
                continue; // converted to the others' type
            const Num n = resultNum(r);
            if (n == Num::Unknown)
                return Num::Unknown;
            if (n != Num::Null && (type == Num::Null || int(n) > int(type)))
                type = n;
        }
        return type == Num::Null ? Num::Unknown : type;
    }
    return Num::Unknown;
}

void Translator::analyse()
{
    m_marked.assign(size_t(m_n), 0);
    m_collateBefore.assign(size_t(m_n), 0);
    m_collateAfter.assign(size_t(m_n), 0);
    struct Open
    {
        size_t info;
        int result = -1; // where the result being read starts
        bool sawWhen = false;
    };
    std::vector<Open> open;
    const auto closeResult = [&](int k) {
        if (!open.empty() && open.back().result >= 0) {
            m_cases[open.back().info].results.push_back({open.back().result, k});
            open.back().result = -1;
        }
    };
    for (int k = 0; k < m_n; ++k) {
        if (is(k, T::Word)) {
            switch (m_t[k].kw) {
            case kWhere:
                markCondition(k + 1, conditionEnd(k + 1, kWhere), QStringLiteral("WHERE"));
                break;
            case kHaving:
                markCondition(k + 1, conditionEnd(k + 1, kHaving), QStringLiteral("HAVING"));
                break;
            case kOn:
                if (!(is(k + 1, T::Word)
                      && text(k + 1).compare(u"CONFLICT", Qt::CaseInsensitive) == 0))
                    markCondition(k + 1, conditionEnd(k + 1, kOn), QStringLiteral("ON"));
                break;
            case kSet:
                markAssignments(k);
                break;
            case kSelect:
                markAliases(k);
                break;
            case kCase:
                m_cases.push_back(CaseInfo {k, isKw(k + 1, kWhen), {}});
                open.push_back(Open {m_cases.size() - 1});
                break;
            case kWhen:
                if (open.empty())
                    break;
                closeResult(k);
                if (m_cases[open.back().info].searched) {
                    markCondition(k + 1, conditionEnd(k + 1, kWhen), QStringLiteral("WHEN"));
                } else if (!open.back().sawWhen
                           && !isPlainColumn({m_cases[open.back().info].at + 1, k})) {
                    // CASE x WHEN y compares x with y.
                    m_collateBefore[size_t(k)] = 1;
                }
                open.back().sawWhen = true;
                break;
            case kThen:
            case kElse:
                closeResult(k);
                if (!open.empty())
                    open.back().result = k + 1;
                break;
            case kEnd:
                closeResult(k);
                if (!open.empty())
                    open.pop_back();
                break;
            default:
                // COALESCE answers in its arguments' highest type, as CASE does.
                if (is(k + 1, T::LParen) && !is(k - 1, T::Dot)
                    && text(k).compare(u"COALESCE", Qt::CaseInsensitive) == 0)
                    noteCase(CaseInfo {k, true, arguments(k + 1)});
                if (is(k + 1, T::LParen) && !is(k - 1, T::Dot)
                    && text(k).compare(u"IIF", Qt::CaseInsensitive) == 0) {
                    const std::vector<Range> args = arguments(k + 1);
                    if (!args.empty())
                        markCondition(args[0].b, args[0].e, QStringLiteral("IIF"));
                    if (args.size() == 3)
                        noteCase(CaseInfo {k, true, {args[1], args[2]}});
                }
                break;
            }
        }
    }
    for (const CaseInfo &c : m_cases)
        noteCase(c);
    noteCompounds();
}

// A predicate outside any condition: SQLite would make a value of it.
void Translator::checkValues() const
{
    const char *hint = "compare only in WHERE, HAVING, ON, CASE WHEN or IIF";
    for (int k = 0; k < m_n; ++k) {
        if (m_marked[size_t(k)])
            continue;
        if (isComparison(k))
            failUnsupported(QStringLiteral("Comparison ") + text(k).toString()
                                + QStringLiteral(" as a value"),
                            hint);
        if (!is(k, T::Word))
            continue;
        switch (m_t[k].kw) {
        case kLike:
        case kIn:
        case kBetween:
        case kExists:
        case kIs:
        case kAnd:
        case kOr:
        case kNot:
            failUnsupported(upperText(k) + QStringLiteral(" as a value"), hint);
        default:
            break;
        }
    }
}

void Translator::emitDatePredicate(int b, const DatePredicate &p)
{
    const char *mode = p.mode == DateCompare::Strict ? ", 1)" : ", 0)";
    if (isKw(p.op, kBetween)) {
        if (p.notAt >= 0) {
            put("NOT", m_t[b].space);
            put(" tsql_datebetween(");
        } else {
            put("tsql_datebetween(", m_t[b].space);
        }
        emitItems(b, p.notAt >= 0 ? p.notAt : p.op);
        put(", ");
        emitItems(p.op + 1, p.andAt);
        put(", ");
        emitItems(p.andAt + 1, p.end);
        put(mode);
        return;
    }
    put("tsql_datecmp(", m_t[b].space);
    emitItems(b, p.op);
    put(", ");
    emitItems(p.op + 1, p.end);
    put(mode);
    const QStringView op = text(p.op);
    put(" ");
    put(op == u"!<" ? QStringView(u">=") : op == u"!>" ? QStringView(u"<=") : op);
    put(" 0");
}

// ---------------------------------------------------------------------------------------------
// What the server refuses in a SELECT and SQLite answers: a column outside the GROUP BY and any
// aggregate (error 8120), an alias of the select list in WHERE, GROUP BY or HAVING (207), ORDER
// BY of what a SELECT DISTINCT does not select (145), a JOIN without ON. Checked per SELECT, at
// its own level (a subquery is a SELECT of its own).

SelectParts Translator::selectParts(int s) const
{
    SelectParts p;
    p.select = s;
    int k = s + 1;
    if (isKw(k, kAll)) {
        ++k;
    } else if (isKw(k, kDistinct)) {
        p.distinct = true;
        ++k;
    }
    if (isKw(k, kTop)) {
        k = skipUnit(k + 1);
        if (isKw(k, kPercent))
            ++k;
        if (isKw(k, kWith) && isKw(k + 1, kTies))
            k += 2;
    }
    int from = -1, where = -1, group = -1, having = -1, order = -1;
    int e = k;
    for (; e < m_n; e = skipUnit(e)) {
        if (is(e, T::RParen) || is(e, T::Semi) || isSetOperator(e) || isKw(e, kSelect))
            break;
        if (!is(e, T::Word))
            continue;
        switch (m_t[e].kw) {
        case kFrom:
            from = from < 0 ? e : from;
            break;
        case kWhere:
            where = where < 0 ? e : where;
            break;
        case kGroup:
            group = group < 0 && isKw(e + 1, kBy) ? e : group;
            break;
        case kHaving:
            having = having < 0 ? e : having;
            break;
        case kOrder:
            order = order < 0 && isKw(e + 1, kBy) ? e : order;
            break;
        default:
            break;
        }
    }
    const int starts[] = {from, where, group, having, order};
    const auto nextAfter = [&](int at) {
        int n = e;
        for (int x : starts) {
            if (x > at && x < n)
                n = x;
        }
        return n;
    };
    const auto clause = [&](int at, int words) {
        return at < 0 ? Range {0, 0} : Range {at + words, nextAfter(at)};
    };
    p.list = {k, nextAfter(k - 1)};
    p.from = clause(from, 1);
    p.where = clause(where, 1);
    p.groupBy = clause(group, 2);
    p.having = clause(having, 1);
    p.orderBy = clause(order, 2);
    p.end = e;
    const int before = is(s - 1, T::LParen) ? s - 2 : s - 1;
    const int after = is(e, T::RParen) && is(s - 1, T::LParen) && m_pair[s - 1] == e ? e + 1 : e;
    p.compound = isSetOperator(before) || isSetOperator(after);
    return p;
}

std::vector<SelectItem> Translator::selectItems(Range list) const
{
    std::vector<SelectItem> items;
    int b = list.b;
    for (int k = list.b; k <= list.e;) {
        if (k < list.e && !is(k, T::Comma)) {
            k = std::min(skipUnit(k), list.e);
            continue;
        }
        if (k > b) {
            const Range r {b, k};
            SelectItem item {r, -1};
            const int as = lastAs(r);
            const int last = k - 1;
            if (isAliasAssignment(b) && k > b + 2)
                item = {{b + 2, k}, b};
            else if (as > b && as + 2 == k)
                item = {{b, as}, as + 1};
            else if (last > b
                     && (is(last, T::Name) || is(last, T::String)
                         || (is(last, T::Word) && (m_t[last].kw < 0 || m_t[last].kw == kQuoted)))
                     && endsOperand(last - 1))
                item = {{b, last}, last};
            items.push_back(item);
        }
        b = ++k;
    }
    return items;
}

QString Translator::aliasName(int t) const
{
    if (!is(t, T::String))
        return nameText(t).toString();
    QStringView v = text(t);
    if (v[0] != u'\'')
        v = v.mid(1);
    return v.mid(1, v.size() - 2).toString().replace(QLatin1String("''"), QLatin1String("'"));
}

QString Translator::tokensText(Range r) const
{
    if (r.e <= r.b)
        return QString();
    const int from = m_t[r.b].start;
    const int to = m_t[r.e - 1].start + m_t[r.e - 1].len;
    return m_sql.mid(from, to - from).simplified();
}

// The tokens from k repeat `key`: names without regard to case or brackets, and no longer name
// (a key `n` is not the start of `n.Ward`).
bool Translator::sameTokens(int k, Range key) const
{
    const int len = key.e - key.b;
    if (len <= 0 || k + len > m_n)
        return false;
    for (int i = 0; i < len; ++i) {
        const int a = k + i, b = key.b + i;
        if (isName(a) && isName(b)) {
            if (nameText(a).compare(nameText(b), Qt::CaseInsensitive) != 0)
                return false;
        } else if (m_t[a].kind != m_t[b].kind
                   || text(a).compare(text(b), Qt::CaseInsensitive) != 0) {
            return false;
        }
    }
    return !is(k + len, T::Dot) && !is(k + len, T::LParen);
}

bool Translator::isAggregateCall(int k) const
{
    if (!isName(k) || !is(k + 1, T::LParen) || is(k - 1, T::Dot))
        return false;
    const int f = functions().find(nameText(k));
    if (f < 0)
        return false;
    const char *t = functionList[f].target;
    return std::strcmp(t, "count") == 0 || std::strcmp(t, "tsql_sum") == 0
        || std::strcmp(t, "tsql_avg") == 0 || std::strcmp(t, "min") == 0
        || std::strcmp(t, "max") == 0;
}

// An aggregate of this level: not a window function (OVER) and not inside a subquery.
bool Translator::containsAggregate(Range r) const
{
    for (int k = r.b; k < r.e; ++k) {
        if (is(k, T::LParen) && isKw(k + 1, kSelect))
            k = m_pair[k];
        else if (isAggregateCall(k) && !isKw(m_pair[k + 1] + 1, kOver))
            return true;
    }
    return false;
}

// Each column reference of r (a name or dotted name, `x.*`), as its token range: not the names
// of functions, types or date parts, not inside a subquery, not inside an aggregate when
// skipAggregates, nor a range `skip` answers the end of.
void Translator::forEachColumn(Range r, const std::function<int(int)> &skip, bool skipAggregates,
                               const std::function<void(int, int)> &visit) const
{
    for (int k = r.b; k < r.e;) {
        if (skip) {
            if (const int end = skip(k); end > k) {
                k = end;
                continue;
            }
        }
        if (is(k, T::LParen)) {
            k = isKw(k + 1, kSelect) ? m_pair[k] + 1 : k + 1;
            continue;
        }
        if (!isName(k) || (is(k, T::Word) && m_t[k].kw >= 0 && m_t[k].kw != kQuoted)) {
            ++k;
            continue;
        }
        if (is(k + 1, T::LParen)) {
            // A call: its arguments, leaving out a type or a date part; OVER (...) is the
            // window's.
            const int rp = m_pair[k + 1];
            int next = rp + 1;
            if (isKw(next, kOver) && is(next + 1, T::LParen))
                next = m_pair[next + 1] + 1;
            if ((skipAggregates && isAggregateCall(k)) || isKw(k + 2, kSelect)) {
                k = next;
                continue;
            }
            const int f = functions().find(nameText(k));
            const Fn kind = f >= 0 ? functionList[f].kind : Fn::Rename;
            const std::vector<Range> args = arguments(k + 1);
            for (size_t a = 0; a < args.size(); ++a) {
                Range arg = args[a];
                if (a == 0 && (kind == Fn::Convert || kind == Fn::DateUnit))
                    continue;
                if (kind == Fn::Cast) {
                    if (const int as = lastAs(arg); as >= 0)
                        arg.e = as;
                }
                forEachColumn(arg, skip, skipAggregates, visit);
            }
            k = next;
            continue;
        }
        int e = k + 1;
        while (is(e, T::Dot) && (isName(e + 1) || isOp(e + 1, u"*")))
            e += 2;
        visit(k, e);
        k = e;
    }
}

std::vector<Range> Translator::orderItems(Range orderBy) const
{
    std::vector<Range> items;
    int b = orderBy.b;
    for (int k = orderBy.b; k <= orderBy.e;) {
        if (k < orderBy.e && !is(k, T::Comma)) {
            k = std::min(skipUnit(k), orderBy.e);
            continue;
        }
        int e = k;
        if (e > b && is(e - 1, T::Word)
            && (text(e - 1).compare(u"ASC", Qt::CaseInsensitive) == 0
                || text(e - 1).compare(u"DESC", Qt::CaseInsensitive) == 0))
            --e;
        if (e > b)
            items.push_back({b, e});
        b = ++k;
    }
    return items;
}

void Translator::checkSelects() const
{
    for (int s = 0; s < m_n; ++s) {
        if (!isKw(s, kSelect))
            continue;
        const SelectParts p = selectParts(s);
        const std::vector<SelectItem> items = selectItems(p.list);
        checkJoins(p.from);
        checkAliasUse(p, items);
        checkGroupKeys(p);
        checkGrouping(p, items);
        checkDistinctOrder(p, items);
    }
}

// Every JOIN but a CROSS JOIN has its ON; SQLite would take a JOIN without one for a cross join.
void Translator::checkJoins(Range from) const
{
    int pending = 0;
    for (int k = from.b; k < from.e;) {
        if (is(k, T::LParen)) {
            if (!isKw(k + 1, kSelect) && !isHintGroup(k))
                checkJoins({k + 1, m_pair[k]});
            k = m_pair[k] + 1;
            continue;
        }
        if (isKw(k, kJoin)) {
            bool cross = false;
            for (int w = k - 1; w >= from.b && isJoinWord(w); --w)
                cross = cross || text(w).compare(u"CROSS", Qt::CaseInsensitive) == 0;
            if (!cross)
                ++pending;
        } else if (isKw(k, kOn) && pending > 0) {
            --pending;
        }
        ++k;
    }
    if (pending > 0)
        failUnsupported(QStringLiteral("JOIN without ON"),
                        "the server requires ON (or CROSS JOIN) (error 102)");
}

// SQLite reads an alias of the select list in WHERE, GROUP BY and HAVING where no column of that
// name exists; the server reads no alias there. An alias whose expression reads a column of its
// own name (RTRIM(Name) AS Name) is that column either way.
void Translator::checkAliasUse(const SelectParts &p, const std::vector<SelectItem> &items) const
{
    QStringList aliases;
    for (const SelectItem &item : items) {
        if (item.alias < 0)
            continue;
        const QString name = aliasName(item.alias);
        bool ownColumn = false;
        forEachColumn(item.expr, nullptr, false, [&](int, int e) {
            ownColumn = ownColumn || nameText(e - 1).compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!ownColumn)
            aliases << name;
    }
    if (aliases.isEmpty())
        return;
    const auto check = [&](Range r, const char *clause) {
        forEachColumn(r, nullptr, false, [&](int b, int e) {
            if (e != b + 1 || is(b - 1, T::Dot))
                return;
            for (const QString &alias : aliases) {
                if (nameText(b).compare(alias, Qt::CaseInsensitive) == 0)
                    failUnsupported(QStringLiteral("Alias %1 of the select list in %2")
                                        .arg(alias, QLatin1String(clause)),
                                    "the server reads no alias there (error 207): repeat the "
                                    "expression");
            }
        });
    };
    check(p.where, "WHERE");
    check(p.groupBy, "GROUP BY");
    check(p.having, "HAVING");
    // ORDER BY takes an alias as an item of its own, not inside an expression (ORDER BY s + 1).
    // The ORDER BY of a UNION sorts the whole compound: its items are the first member's.
    if (p.compound)
        return;
    for (const Range &r : orderItems(p.orderBy)) {
        const Range x = stripParens(r);
        if (!(x.e == x.b + 1 && isName(x.b)))
            check(r, "an ORDER BY expression");
    }
}

// Each GROUP BY item reads a column of its own SELECT: the server refuses a constant there
// (GROUP BY 1, error 164) where SQLite would group by the first column of the list, and an item
// of outer columns alone (t.a in a correlated subquery, 164 too). SQLite groups by no outer
// column at all ("no such column"): one beside a column of its own is refused by name. An outer
// column is told by its table's name; one written without it is SQLite's to refuse.
void Translator::checkGroupKeys(const SelectParts &p) const
{
    const Range groupBy = p.groupBy;
    std::vector<Source> own;
    std::vector<std::vector<Source>> outer;
    if (groupBy.e > groupBy.b) {
        fromSources(p.from, cteNames(), own);
        outer = scopesAround(p.select);
    }
    const auto names = [](const std::vector<Source> &scope, QStringView table) {
        return std::any_of(scope.cbegin(), scope.cend(), [&](const Source &source) {
            return source.name.compare(table, Qt::CaseInsensitive) == 0;
        });
    };
    const auto isOuter = [&](int b, int e) {
        if (e - b < 3 || !is(e - 2, T::Dot))
            return false;
        const QStringView table = nameText(e - 3);
        return !names(own, table)
            && std::any_of(outer.cbegin(), outer.cend(),
                           [&](const std::vector<Source> &scope) { return names(scope, table); });
    };
    const char *const hint = "the server refuses it (error 164): group by a column or an "
                             "expression of one";
    int b = groupBy.b;
    for (int k = groupBy.b; k <= groupBy.e;) {
        if (k < groupBy.e && !is(k, T::Comma)) {
            k = std::min(skipUnit(k), groupBy.e);
            continue;
        }
        if (k > b) {
            bool column = false, subquery = false;
            int outerAt = -1, outerEnd = -1;
            forEachColumn({b, k}, nullptr, false, [&](int cb, int ce) {
                if (!isOuter(cb, ce)) {
                    column = true;
                } else if (outerAt < 0) {
                    outerAt = cb;
                    outerEnd = ce;
                }
            });
            for (int j = b; j < k && !subquery; ++j)
                subquery = is(j, T::LParen) && isKw(j + 1, kSelect); // not decided here
            if (!column && !subquery)
                failUnsupported((outerAt >= 0
                                     ? QStringLiteral("GROUP BY %1 without a column of its own "
                                                      "SELECT")
                                     : QStringLiteral("GROUP BY %1 without a column"))
                                    .arg(tokensText({b, k})),
                                hint);
            if (outerAt >= 0 && !subquery)
                failUnsupported(QStringLiteral("Outer column %1 in GROUP BY")
                                    .arg(tokensText({outerAt, outerEnd})),
                                "group by the columns of its own SELECT: the outer column is one "
                                "value there");
        }
        b = ++k;
    }
}

// In a SELECT with GROUP BY or an aggregate, every column of the list, HAVING and ORDER BY is
// grouped (a GROUP BY expression or column) or inside an aggregate; SQLite takes any row's value.
void Translator::checkGrouping(const SelectParts &p, const std::vector<SelectItem> &items) const
{
    const bool grouped = p.groupBy.e > p.groupBy.b;
    if (!grouped && !containsAggregate(p.list) && !containsAggregate(p.having))
        return;
    std::vector<Range> keys;
    if (grouped) {
        int b = p.groupBy.b;
        for (int k = p.groupBy.b; k <= p.groupBy.e;) {
            if (k < p.groupBy.e && !is(k, T::Comma)) {
                k = std::min(skipUnit(k), p.groupBy.e);
                continue;
            }
            if (k > b)
                keys.push_back(stripParens({b, k})); // GROUP BY (Ward) groups Ward
            b = ++k;
        }
    }
    const auto skipKey = [&](int k) {
        for (const Range &key : keys) {
            if (sameTokens(k, key))
                return k + (key.e - key.b);
        }
        return -1;
    };
    // A column is grouped when a key is that column: the same name, and the same table where
    // both name one.
    const auto isGrouped = [&](int b, int e) {
        const QStringView name = nameText(e - 1);
        const QStringView table = e - b >= 3 ? nameText(e - 3) : QStringView();
        for (const Range &key : keys) {
            const int n = key.e - key.b;
            if (n != 1 && !(n == 3 && is(key.b + 1, T::Dot)))
                continue;
            if (!isName(key.e - 1) || nameText(key.e - 1).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (n == 1 || table.isEmpty()
                || nameText(key.b).compare(table, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    const auto refuse = [&](int b, int e) {
        failUnsupported(QStringLiteral("Column %1 outside the GROUP BY and any aggregate")
                            .arg(tokensText({b, e})),
                        "the server refuses it (error 8120): group by it or aggregate it");
    };
    const auto check = [&](Range r, const QStringList &aliases) {
        forEachColumn(r, skipKey, true, [&](int b, int e) {
            if (e == b + 1 && aliases.contains(nameText(b).toString(), Qt::CaseInsensitive))
                return;
            if (isOp(e - 1, u"*") || !isGrouped(b, e))
                refuse(b, e);
        });
    };
    QStringList aliases;
    for (const SelectItem &item : items) {
        if (item.alias >= 0)
            aliases << aliasName(item.alias);
        const Range r = stripParens(item.expr);
        if (r.e == r.b + 1 && isOp(r.b, u"*"))
            refuse(r.b, r.e);
        check(item.expr, {});
    }
    check(p.having, {});
    if (!p.compound) {
        for (const Range &r : orderItems(p.orderBy)) {
            if (!(r.e == r.b + 1 && is(r.b, T::Number)))
                check(r, aliases);
        }
    }
}

// SELECT DISTINCT orders only by what it selects: an item, its alias or its position.
void Translator::checkDistinctOrder(const SelectParts &p,
                                    const std::vector<SelectItem> &items) const
{
    if (!p.distinct || p.compound)
        return;
    const auto plainColumn = [this](Range r) {
        return isPlainColumn(r) ? nameText(r.e - 1) : QStringView();
    };
    for (const Range &r : orderItems(p.orderBy)) {
        if (r.e == r.b + 1 && is(r.b, T::Number))
            continue;
        bool selected = false;
        for (const SelectItem &item : items) {
            const Range x = item.expr;
            selected = selected || (x.e - x.b == r.e - r.b && sameTokens(r.b, x))
                || (item.alias >= 0 && r.e == r.b + 1
                    && nameText(r.b).compare(aliasName(item.alias), Qt::CaseInsensitive) == 0)
                || (!plainColumn(r).isEmpty()
                    && plainColumn(r).compare(plainColumn(x), Qt::CaseInsensitive) == 0
                    && (r.e - r.b == 1 || x.e - x.b == 1
                        || nameText(r.b).compare(nameText(x.b), Qt::CaseInsensitive) == 0));
        }
        if (!selected)
            failUnsupported(QStringLiteral("ORDER BY %1 outside the select list of SELECT DISTINCT")
                                .arg(tokensText(r)),
                            "the server refuses it (error 145): order by a selected item");
    }
}

// The members of UNION, EXCEPT and INTERSECT: a text written in one member beside numbers in
// the others is converted to their type, as the server does (SELECT 1 UNION SELECT 'a' fails
// on 'a'); and where the compound drops duplicates, texts written in it compare as the server's
// collation does ('a' and 'A ' are one row).
void Translator::noteCompounds()
{
    std::vector<char> seen(size_t(m_n), 0);
    for (int first = 0; first < m_n; ++first) {
        if (!isKw(first, kSelect) || seen[size_t(first)])
            continue;
        std::vector<int> members;
        bool dedup = false;
        for (int s = first;;) {
            seen[size_t(s)] = 1;
            members.push_back(s);
            const int end = selectParts(s).end;
            const int after = is(end, T::RParen) && is(s - 1, T::LParen) && m_pair[s - 1] == end
                ? end + 1
                : end;
            if (!isSetOperator(after))
                break;
            int next = after + 1;
            if (isKw(next, kAll))
                ++next;
            else
                dedup = true;
            if (is(next, T::LParen))
                ++next;
            if (!isKw(next, kSelect))
                break;
            s = next;
        }
        if (members.size() < 2)
            continue;
        std::vector<std::vector<SelectItem>> lists;
        size_t columns = std::numeric_limits<size_t>::max();
        for (int s : members) {
            lists.push_back(selectItems(selectParts(s).list));
            columns = std::min(columns, lists.back().size());
        }
        for (size_t c = 0; c < columns; ++c) {
            CaseInfo column {first, true, {}};
            for (const auto &list : lists)
                column.results.push_back(list[c].expr);
            noteCase(column);
            if (!dedup)
                continue;
            for (const Range &result : column.results) {
                const Range r = stripParens(result);
                // A text left to the money hint may stay a text (its conversion has a quote).
                if (r.e == r.b + 1 && (is(r.b, T::String) || is(r.b, T::Param))
                    && (!m_literalAs.contains(r.b) || m_literalAs.value(r.b).contains(u'\'')))
                    m_collateAfter[size_t(r.b)] = 1;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Arithmetic. SQLite turns an integer overflow into a float and a division by zero into NULL;
// the server raises errors. Each + - * / % whose result SQLite could give differently becomes a
// tsql_* call (see tsql_functions.cpp), decimals exact and floats binary; what cannot differ
// stays SQLite's own operator: beside NULL, and integers divided by a number written in the
// statement other than 0.

bool Translator::isArithmeticOp(int i) const
{
    if (!is(i, T::Op) || m_t[i].len != 1)
        return false;
    const QChar c = text(i)[0];
    return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'%';
}

// A name, a dotted name or a call (with its OVER (...)); -1 for "alias.*".
int Translator::nameEnd(int i, int e) const
{
    int j = i + 1;
    while (j < e && is(j, T::Dot)) {
        while (j < e && is(j, T::Dot))
            ++j;
        if (j >= e || !isName(j))
            return -1;
        ++j;
    }
    if (j < e && is(j, T::LParen)) {
        j = m_pair[j] + 1;
        if (j + 1 < e && isKw(j, kOver) && is(j + 1, T::LParen))
            j = m_pair[j + 1] + 1;
    }
    return j;
}

int Translator::caseEnd(int i, int e) const
{
    int depth = 0;
    for (int k = i; k < e; ++k) {
        if (is(k, T::LParen))
            k = m_pair[k];
        else if (isKw(k, kCase))
            ++depth;
        else if (isKw(k, kEnd) && --depth == 0)
            return k + 1;
    }
    return -1;
}

// The end of the operand that starts at i (with its signs), or -1 when none starts there.
int Translator::operandEnd(int i, int e) const
{
    while (i < e && is(i, T::Op) && m_t[i].len == 1
           && (text(i)[0] == u'-' || text(i)[0] == u'+' || text(i)[0] == u'~'))
        ++i;
    if (i >= e)
        return -1;
    const Token &t = m_t[i];
    switch (t.kind) {
    case T::Number:
    case T::String:
    case T::Param:
    case T::SysVariable:
        return i + 1;
    case T::LParen:
        return m_pair[i] + 1;
    case T::Name:
        return nameEnd(i, e);
    case T::Word:
        if (t.kw == kCase)
            return caseEnd(i, e);
        if (t.kw == kNull || t.kw == kCurrentTimestamp)
            return i + 1;
        if (t.kw < 0 || t.kw == kQuoted || t.kw == kIsNull || t.kw == kDbo)
            return nameEnd(i, e);
        return -1;
    default:
        return -1;
    }
}

// The end of an arithmetic expression (two operands or more) starting at i, or -1.
int Translator::arithmeticEnd(int i, int e) const
{
    if (is(i, T::Op) && endsOperand(i - 1))
        return -1; // a binary operator whose left side is no operand of ours
    if (is(i, T::LParen) && (isKw(i - 1, kOver) || isKw(i - 1, kIn) || isKw(i - 1, kValues)))
        return -1;
    int end = operandEnd(i, e);
    if (end < 0 || end >= e || !isArithmeticOp(end))
        return -1;
    for (;;) {
        checkOperatorPair(end);
        const int next = operandEnd(end + 1, e);
        if (next < 0)
            fail(QStringLiteral("Expression expected after '%1'").arg(text(end)));
        end = next;
        if (end >= e || !isArithmeticOp(end))
            return end;
    }
}

Num Translator::callNum(int w) const
{
    const int f = functions().find(nameText(w));
    if (f < 0)
        return Num::Unknown;
    const Function &fn = functionList[f];
    switch (fn.kind) {
    case Fn::Convert:
    case Fn::Cast: {
        Type type {TypeKind::VarChar};
        int typeAt = -1;
        if (!castTarget({w, m_pair[w + 1] + 1}, type, typeAt))
            return Num::Unknown;
        switch (type.kind) {
        case TypeKind::TinyInt:
        case TypeKind::SmallInt:
        case TypeKind::Int:
        case TypeKind::Bit:
            return Num::Int;
        case TypeKind::BigInt:
            return Num::BigInt;
        case TypeKind::Decimal:
        case TypeKind::Money:
            return Num::Decimal;
        case TypeKind::Float:
            return Num::Float;
        default:
            return Num::Unknown;
        }
    }
    case Fn::Len:
    case Fn::Part:
        return Num::Int;
    case Fn::Abs:
    case Fn::Round: {
        const std::vector<Range> args = arguments(w + 1);
        return args.empty() ? Num::Unknown : resultNum(args[0]);
    }
    case Fn::DateUnit:
        return fn.result == Cat::Other ? Num::Int : Num::Unknown; // DATEDIFF, DATEPART
    default:
        break;
    }
    const char *target = fn.target;
    if ((std::strcmp(target, "count") == 0 && nameText(w).size() == 5)
        || std::strcmp(target, "tsql_charindex") == 0 || std::strcmp(target, "unicode") == 0
        || std::strcmp(target, "tsql_ascii") == 0)
        return Num::Int;
    return Num::Unknown;
}

Num Translator::operandNum(Range r) const
{
    int b = r.b;
    while (b < r.e && is(b, T::Op))
        ++b; // signs keep the type
    if (r.e == b + 1) {
        switch (m_t[b].kind) {
        case T::Number: {
            const QStringView n = text(b);
            if (n.contains(u'e') || n.contains(u'E'))
                return Num::Float;
            if (n.contains(u'.'))
                return Num::Decimal;
            bool ok = false;
            const qlonglong v = n.toLongLong(&ok);
            // Past int the server reads a written number as a decimal.
            return ok && v <= std::numeric_limits<int>::max() ? Num::Int : Num::Decimal;
        }
        case T::SysVariable:
            // @@IDENTITY is a decimal on the server, @@ROWCOUNT an int.
            return text(b).compare(u"@@ROWCOUNT", Qt::CaseInsensitive) == 0 ? Num::Int
                                                                            : Num::Decimal;
        case T::Word:
            return m_t[b].kw == kNull ? Num::Null : Num::Unknown;
        default:
            return Num::Unknown;
        }
    }
    if (is(b, T::LParen) && m_pair[b] == r.e - 1 && !isKw(b + 1, kSelect)) {
        const int inner = b + 1, end = r.e - 1;
        if (arithmeticEnd(inner, end) == end) {
            std::vector<ArithNode> nodes;
            return nodes[size_t(arithmeticTree(inner, end, nodes))].num;
        }
        return operandEnd(inner, end) == end ? operandNum({inner, end}) : Num::Unknown;
    }
    if (isName(b) && is(b + 1, T::LParen) && m_pair[b + 1] == r.e - 1)
        return callNum(b);
    if (isKw(b, kCase) && caseEnd(b, r.e) == r.e)
        return caseNum(b);
    return Num::Unknown;
}

DecType Translator::operandDec(Range r, Num num) const
{
    int b = r.b;
    while (b < r.e && is(b, T::Op))
        ++b; // signs keep the type
    const Range x = stripParens({b, r.e});
    if (x.e == x.b + 1 && is(x.b, T::Number) && (num == Num::Int || num == Num::Decimal)) {
        // A number written in the statement: its own digits.
        const QStringView t = text(x.b);
        const qsizetype dot = t.indexOf(u'.');
        QStringView whole = dot < 0 ? t : t.left(dot);
        while (whole.startsWith(u'0'))
            whole = whole.mid(1);
        const int scale = dot < 0 ? 0 : int(t.size() - dot - 1);
        return {true, false, std::max(1, int(whole.size()) + scale), scale};
    }
    if (num != Num::Decimal)
        return integerDec(num);
    Type type {TypeKind::VarChar};
    int typeAt = -1;
    if (castTarget(x, type, typeAt)) {
        if (type.kind == TypeKind::Money)
            return {true, true, type.length, 4, type.length == 10};
        if (type.kind == TypeKind::Decimal)
            return {true, false, type.length, type.scale};
        return {};
    }
    if (arithmeticEnd(x.b, x.e) == x.e) {
        std::vector<ArithNode> nodes;
        return nodes[size_t(arithmeticTree(x.b, x.e, nodes))].dec;
    }
    if (isName(x.b) && is(x.b + 1, T::LParen) && m_pair[x.b + 1] == x.e - 1) {
        // ABS and ROUND keep their argument's type.
        const int f = functions().find(nameText(x.b));
        if (f >= 0 && (functionList[f].kind == Fn::Abs || functionList[f].kind == Fn::Round)) {
            const std::vector<Range> args = arguments(x.b + 1);
            if (!args.empty())
                return operandDec(args[0], resultNum(args[0]));
        }
    }
    return {};
}

// The expression's tree: * / % before + -, each from the left. Answers the root's index.
int Translator::arithmeticTree(int i, int e, std::vector<ArithNode> &nodes) const
{
    const auto leaf = [&](int b, int end) {
        ArithNode n;
        n.leaf = {b, end};
        n.num = operandNum(n.leaf);
        n.dec = operandDec(n.leaf, n.num);
        nodes.push_back(n);
        return int(nodes.size()) - 1;
    };
    const auto join = [&](int op, int left, int right) {
        noteMoneyOperand(nodes, left, right);
        noteMoneyOperand(nodes, right, left);
        const auto moneyText = [&](int token) {
            return std::any_of(nodes.cbegin(), nodes.cend(), [&](const ArithNode &x) {
                return x.moneyText && stripParens(x.leaf).b == token;
            });
        };
        checkArithmetic(op, moneyText(op - 1), moneyText(op + 1));
        ArithNode n;
        n.op = op;
        n.left = left;
        n.right = right;
        const Num a = nodes[size_t(left)].num, b = nodes[size_t(right)].num;
        n.num = a == Num::Float || b == Num::Float   ? Num::Float
            : a == Num::Decimal || b == Num::Decimal ? Num::Decimal
            : a == Num::Null || b == Num::Null       ? Num::Null
            : a == Num::Int && b == Num::Int         ? Num::Int
            : a == Num::BigInt || b == Num::BigInt   ? Num::BigInt
                                                     : Num::Unknown;
        n.dec = resultDec(text(op)[0].toLatin1(), nodes[size_t(left)], nodes[size_t(right)], n.num);
        nodes.push_back(n);
        return int(nodes.size()) - 1;
    };
    int end = operandEnd(i, e);
    int term = leaf(i, end);
    int sum = -1, pending = -1;
    while (end < e) {
        const int op = end;
        const int b = op + 1;
        end = operandEnd(b, e);
        const int right = leaf(b, end);
        const QChar c = text(op)[0];
        if (c == u'*' || c == u'/' || c == u'%') {
            term = join(op, term, right);
        } else {
            sum = sum < 0 ? term : join(pending, sum, term);
            pending = op;
            term = right;
        }
    }
    return sum < 0 ? term : join(pending, sum, term);
}

// A string written beside money in arithmetic is converted to money, as the server converts it
// ('$1' is 1.00, 'abc' fails): beside money the statement makes it is money itself; beside
// anything else the money hint names (a column, an expression of columns), it is converted when
// the statement runs if that is money (see noteMoneyText). A + beside it is no concatenation
// where the other side is money, or SQLite would read the text otherwise ('$1', '1,5'; a blank
// text stays a concatenation).
void Translator::noteMoneyOperand(std::vector<ArithNode> &nodes, int literal, int other) const
{
    ArithNode &x = nodes[size_t(literal)];
    const Range r = stripParens(x.leaf);
    if (x.op >= 0 || r.e != r.b + 1 || !is(r.b, T::String) || !x.literalAs.isEmpty())
        return;
    const ArithNode &y = nodes[size_t(other)];
    if (y.dec.money) {
        x.num = Num::Decimal;
        x.dec = DecType {true, true, y.dec.small ? 10 : 19, 4, y.dec.small};
        x.literalAs = y.dec.small ? QStringLiteral("tsql_smallmoney(%1)")
                                  : QStringLiteral("tsql_money(%1)");
        x.moneyText = true;
        return;
    }
    if (y.num != Num::Unknown && y.num != Num::Decimal)
        return;
    const QString hint = y.op < 0 ? moneySide(y.leaf) : moneyHint(nodes, y);
    if (hint.isEmpty() || hint == u"int" || hint == u"money" || hint == u"smallmoney")
        return;
    x.literalHint = hint;
    x.literalAs = QStringLiteral("tsql_money(%1, '") + hint + QStringLiteral("')");
    const QString value = aliasName(r.b); // the string's value
    x.moneyText = !value.trimmed().isEmpty() && readsOtherwiseAsMoney(value);
}

void Translator::emitArithmetic(int i, int e)
{
    std::vector<ArithNode> nodes;
    nodes.reserve(8);
    const int root = arithmeticTree(i, e, nodes);
    emitArithmeticNode(nodes, root);
}

void Translator::emitArithmeticNode(const std::vector<ArithNode> &nodes, int n)
{
    const ArithNode &node = nodes[size_t(n)];
    if (node.op < 0 && !node.literalAs.isEmpty()) {
        const int at = stripParens(node.leaf).b;
        const QStringView literal
            = m_t[at].len > 1 && text(at)[0] != u'\'' ? text(at).mid(1) : text(at);
        put(node.literalAs.arg(literal), m_t[node.leaf.b].space);
        return;
    }
    if (node.op < 0) {
        emitItems(node.leaf.b, node.leaf.e);
        return;
    }
    const QChar c = text(node.op)[0];
    bool plain = node.num == Num::Null;
    if (c == u'/' || c == u'%') {
        // Integers by a number written in the statement other than 0 divide as SQLite does.
        const ArithNode &divisor = nodes[size_t(node.right)];
        plain = plain
            || ((node.num == Num::Int || node.num == Num::BigInt) && divisor.op < 0
                && divisor.leaf.e == divisor.leaf.b + 1 && is(divisor.leaf.b, T::Number)
                && text(divisor.leaf.b).toDouble() != 0);
    }
    if (plain) {
        emitArithmeticNode(nodes, node.left);
        put(text(node.op), m_t[node.op].space);
        emitArithmeticNode(nodes, node.right);
        return;
    }
    int first = n;
    while (nodes[size_t(first)].op >= 0)
        first = nodes[size_t(first)].left;
    const char *name = c == u'+' ? "tsql_add"
        : c == u'-'              ? "tsql_subtract"
        : c == u'*'              ? "tsql_multiply"
        : c == u'/'              ? "tsql_divide"
                                 : "tsql_modulo";
    put(name, m_t[nodes[size_t(first)].leaf.b].space);
    // Beside an int, a column or parameter is an int too when its value fits one (checked at
    // 32 bits), else a bigint.
    // A decimal is exact, at the scale the server gives it when the statement tells it; a float
    // stays binary.
    const Num a = nodes[size_t(node.left)].num, b = nodes[size_t(node.right)].num;
    put(node.num == Num::Int           ? "_int("
            : node.num == Num::Decimal ? "_dec("
            : node.num == Num::Float   ? "_float("
            : (a == Num::Int && b == Num::Unknown) || (a == Num::Unknown && b == Num::Int)
            ? "_intx("
            : "(");
    emitArithmeticNode(nodes, node.left);
    put(", ");
    emitArithmeticNode(nodes, node.right);
    QString hint = moneyHint(nodes, node);
    if (hint.isEmpty())
        hint = parameterHint(nodes, node);
    if (node.num == Num::Decimal || !hint.isEmpty()) {
        put(", ");
        put(QString::number(node.num == Num::Decimal && node.dec.known ? node.dec.scale : -1));
    }
    if (!hint.isEmpty())
        putHint(hint);
    put(")");
}

// What decides at run time whether a value is money, as tsql_functions.cpp's hintType reads
// it: "money" or "smallmoney" where the statement makes it so, "int" for an int or bigint, the
// key of a plain column (see moneyColumnKey), the hint of an operator (see moneyHint), and for
// SUM, MIN, MAX, AVG, ABS, ROUND, ISNULL and NULLIF their first argument's, whose type they
// keep; empty for anything else.
QString Translator::moneySide(Range r) const
{
    r = stripParens(r);
    while (r.b < r.e - 1 && (isOp(r.b, u"-") || isOp(r.b, u"+")))
        ++r.b; // signs keep the type
    const Num num = resultNum(r);
    const DecType dec = operandDec(r, num);
    if (dec.money)
        return dec.small ? QStringLiteral("smallmoney") : QStringLiteral("money");
    if (num == Num::Int || num == Num::BigInt)
        return QStringLiteral("int");
    if (isPlainColumn(r))
        return moneyColumnKey(r);
    if (r.e > r.b && arithmeticEnd(r.b, r.e) == r.e) {
        std::vector<ArithNode> nodes;
        const int root = arithmeticTree(r.b, r.e, nodes);
        return moneyHint(nodes, nodes[size_t(root)]);
    }
    if (isName(r.b) && is(r.b + 1, T::LParen) && m_pair[r.b + 1] == r.e - 1) {
        const int f = functions().find(nameText(r.b));
        if (f < 0)
            return QString();
        const Function &fn = functionList[f];
        static const char *const keeping[]
            = {"tsql_sum", "min", "max", "tsql_avg", "tsql_abs", "tsql_round", "ifnull", "nullif"};
        const std::vector<Range> args = arguments(r.b + 1);
        if (!args.empty()
            && std::any_of(std::begin(keeping), std::end(keeping),
                           [&](const char *name) { return std::strcmp(fn.target, name) == 0; }))
            return moneySide(args[0]);
    }
    return QString();
}

// The hint of an operator's result: its type where the statement tells money, else its two
// sides ("left;right", a side that is itself an operator's in parentheses) where neither is
// anything the hint cannot name and they are not two ints. Empty where the result cannot be
// money or nothing can tell.
QString Translator::moneyHint(const std::vector<ArithNode> &nodes, const ArithNode &node) const
{
    if (node.num == Num::Float || node.num == Num::Int || node.num == Num::Null)
        return QString();
    if (node.dec.money)
        return node.dec.small ? QStringLiteral("smallmoney") : QStringLiteral("money");
    const QString a = sideHint(nodes, node.left), b = sideHint(nodes, node.right);
    if (a.isEmpty() || b.isEmpty() || (a == u"int" && b == u"int"))
        return QString();
    return a + u';' + b;
}

// The hint of one side of an operator, in parentheses when it is an operator's own. An operator
// beside a parameter has its parameter hint ("(Amount|STATION.tbX;?)"): a text beside it is read
// as money where the rest is money (Amount + ? + ? of "$1" and "$2").
QString Translator::sideHint(const std::vector<ArithNode> &nodes, int n) const
{
    const ArithNode &x = nodes[size_t(n)];
    QString inner = !x.literalHint.isEmpty()        ? x.literalHint
        : x.op < 0                                  ? moneySide(x.leaf)
        : x.num == Num::Int || x.num == Num::BigInt ? QStringLiteral("int")
                                                    : moneyHint(nodes, x);
    if (inner.isEmpty() && x.op >= 0)
        inner = parameterHint(nodes, x);
    return inner.contains(u';') ? u'(' + inner + u')' : inner;
}

// The hint of an operator between a parameter and what the hint names (a column, money the
// statement makes, an expression of them): "Amount|STATION.tbBill;?". The parameter is no money
// by it, so the result is no money either, but a text bound there is read as money beside money,
// as the server converts it ('$1'). Empty for anything else.
QString Translator::parameterHint(const std::vector<ArithNode> &nodes, const ArithNode &node) const
{
    if (node.op < 0 || node.num == Num::Float || node.num == Num::Int || node.num == Num::Null)
        return QString();
    const auto isParameter = [&](int n) {
        const ArithNode &x = nodes[size_t(n)];
        const Range r = stripParens(x.leaf);
        return x.op < 0 && r.e == r.b + 1 && is(r.b, T::Param);
    };
    const bool left = isParameter(node.left), right = isParameter(node.right);
    if (left == right)
        return QString();
    const QString other = sideHint(nodes, left ? node.right : node.left);
    if (other.isEmpty() || other == u"int")
        return QString();
    return left ? QStringLiteral("?;") + other : other + QStringLiteral(";?");
}

int Translator::emitOperator(int i)
{
    const QStringView op = text(i);
    const bool space = m_t[i].space;
    if (op.size() == 1)
        checkOperatorPair(i);
    if (isComparison(i) && (isKw(i + 1, kAll) || isKw(i + 1, kAny) || isKw(i + 1, kSome)))
        failUnsupported(op.toString() + u' ' + upperText(i + 1) + QStringLiteral(" (...)"),
                        "compare with MAX(...) or MIN(...) of the subquery, or use EXISTS");
    if (op == u"-" && !endsOperand(i - 1)) {
        // The negative of the smallest int is past int: the server's overflow, not a bigint.
        const int end = operandEnd(i + 1, m_n);
        if (end > 0 && !(end == i + 2 && is(i + 1, T::Number))
            && operandNum({i + 1, end}) == Num::Int) {
            put("tsql_negate_int(", space);
            emitItems(i + 1, end);
            put(")");
            return end;
        }
    }
    if (op == u"+" || op == u"-") {
        checkArithmetic(i);
    } else if (op == u"!<") {
        put(">=", space);
        return i + 1;
    } else if (op == u"!>") {
        put("<=", space);
        return i + 1;
    } else if (op == u"||" || op == u"^" || op == u"::"
               || (op.size() == 2 && op[1] == u'=' && op[0] != u'<' && op[0] != u'>'
                   && op[0] != u'!')) {
        failUnsupported(QStringLiteral("Operator ") + op.toString());
    }
    put(op, space);
    return i + 1;
}

Cat Translator::callCategory(int w) const
{
    const int f = functions().find(nameText(w));
    if (f < 0)
        return Cat::Other;
    const Function &fn = functionList[f];
    const int lp = w + 1, rp = m_pair[lp];
    switch (fn.kind) {
    case Fn::Convert:
    case Fn::Cast: {
        int typeAt = lp + 1;
        if (fn.kind == Fn::Cast) {
            const int as = lastAs({lp + 1, rp});
            typeAt = as < 0 ? -1 : as + 1;
        }
        if (typeAt < 0 || !isName(typeAt))
            return Cat::Other;
        const int k = types().find(nameText(typeAt));
        return k < 0 ? Cat::Other : categoryOf(TypeKind(k));
    }
    case Fn::IsNull:
        for (int k = lp + 1; k < rp; ++k) {
            if (is(k, T::LParen))
                k = m_pair[k];
            else if (is(k, T::String))
                return std::strcmp(fn.target, "coalesce") == 0 && isMoneyCoalesce(w) ? Cat::Other
                                                                                     : Cat::Text;
        }
        return Cat::Other;
    default:
        return fn.result;
    }
}

Cat Translator::categoryEndingAt(int i) const
{
    if (i < 0)
        return Cat::Other;
    if (is(i, T::String))
        return Cat::Text;
    if (isKw(i, kCurrentTimestamp))
        return Cat::Date;
    if (is(i, T::RParen) && isName(m_pair[i] - 1))
        return callCategory(m_pair[i] - 1);
    return Cat::Other;
}

Cat Translator::categoryStartingAt(int i) const
{
    if (is(i, T::String))
        return Cat::Text;
    if (isKw(i, kCurrentTimestamp))
        return Cat::Date;
    if (isName(i) && is(i + 1, T::LParen))
        return callCategory(i);
    return Cat::Other;
}

std::vector<Range> Translator::arguments(int lp) const
{
    std::vector<Range> args;
    const int rp = m_pair[lp];
    if (rp == lp + 1)
        return args;
    int start = lp + 1;
    for (int k = lp + 1; k <= rp; ++k) {
        if (k == rp || is(k, T::Comma)) {
            if (k == start)
                fail(QStringLiteral("Empty argument in %1()").arg(upperText(lp - 1)));
            args.push_back({start, k});
            start = k + 1;
        } else if (is(k, T::LParen)) {
            k = m_pair[k];
        }
    }
    return args;
}

int Translator::lastAs(Range r) const
{
    int as = -1;
    for (int k = r.b; k < r.e; ++k) {
        if (is(k, T::LParen))
            k = m_pair[k];
        else if (isKw(k, kAs))
            as = k;
    }
    return as;
}

Type Translator::parseType(Range r) const
{
    const int k = isName(r.b) ? types().find(nameText(r.b)) : -1;
    if (k < 0)
        failUnsupported(QStringLiteral("Conversion to ") + text(r.b).toString());
    Type type {TypeKind(k)};
    // The server converts no number or date to text/ntext; varchar(max) is what is meant.
    if (type.kind == TypeKind::Text)
        failUnsupported(QStringLiteral("Conversion to ") + nameText(r.b).toString().toUpper(),
                        "use varchar(max)");
    if (type.kind == TypeKind::Decimal)
        type.length = 18;
    if (type.kind == TypeKind::DateTime2)
        type.length = 7;
    if (type.kind == TypeKind::Money) {
        // smallmoney is money of 10 digits, money of 19.
        type.length = nameText(r.b).compare(u"smallmoney", Qt::CaseInsensitive) == 0 ? 10 : 19;
        type.scale = 4;
    }
    type.wide = (type.kind == TypeKind::VarChar || type.kind == TypeKind::Char)
        && nameText(r.b).startsWith(u'n', Qt::CaseInsensitive);
    if (r.e == r.b + 1)
        return type;
    const int lp = r.b + 1;
    if (!is(lp, T::LParen) || m_pair[lp] != r.e - 1)
        fail(QStringLiteral("Type expected, not '%1'").arg(text(r.b + 1)));
    if (type.kind == TypeKind::VarChar || type.kind == TypeKind::Char) {
        // nvarchar and nchar hold two bytes a character on the server.
        const bool wide = type.wide;
        if (r.e - lp == 3 && is(lp + 1, T::Number))
            type.length = checkedLength(lp + 1, r.b, 1, wide ? maxTextBytes / 2 : maxTextBytes);
        else if (r.e - lp == 3 && text(lp + 1).compare(u"max", Qt::CaseInsensitive) == 0)
            type.length = -1;
        else
            fail(QStringLiteral("Length of %1 expected").arg(text(r.b)));
    } else if (type.kind == TypeKind::Decimal) {
        if (r.e - lp == 3 && is(lp + 1, T::Number)) {
            type.length = checkedLength(lp + 1, r.b, 1, 38);
        } else if (r.e - lp == 5 && is(lp + 1, T::Number) && is(lp + 2, T::Comma)
                   && is(lp + 3, T::Number)) {
            type.length = checkedLength(lp + 1, r.b, 1, 38);
            type.scale = checkedLength(lp + 3, r.b, 0, type.length);
        } else {
            fail(QStringLiteral("Precision and scale of %1 expected").arg(text(r.b)));
        }
    } else if (!(type.kind == TypeKind::Float || type.kind == TypeKind::DateTime2
                 || type.kind == TypeKind::Time)
               || r.e - lp != 3 || !is(lp + 1, T::Number)) {
        fail(QStringLiteral("Type %1 takes no length here").arg(text(r.b)));
    } else {
        const int n = checkedLength(lp + 1, r.b, type.kind == TypeKind::Float ? 1 : 0,
                                    type.kind == TypeKind::Float ? 53 : 7);
        if (type.kind == TypeKind::DateTime2)
            type.length = n;
    }
    return type;
}

// A length, precision or scale written in a type: a whole number within the server's bounds.
int Translator::checkedLength(int at, int typeAt, int low, int high) const
{
    bool ok = false;
    const int value = text(at).toInt(&ok);
    if (!ok || value < low)
        fail(QStringLiteral("Length or precision %1 is invalid.").arg(text(at)));
    if (value > high)
        fail(QStringLiteral("The size (%1) given to the type '%2' exceeds the maximum allowed "
                            "(%3).")
                 .arg(text(at), nameText(typeAt).toString().toLower())
                 .arg(high));
    return value;
}

// The type of CONVERT(type, ...) or CAST(... AS type) spanning r; false for anything else.
bool Translator::castTarget(Range r, Type &type, int &typeAt) const
{
    if (r.e < r.b + 3 || !isName(r.b) || !is(r.b + 1, T::LParen) || m_pair[r.b + 1] != r.e - 1)
        return false;
    const int f = functions().find(nameText(r.b));
    if (f < 0 || (functionList[f].kind != Fn::Convert && functionList[f].kind != Fn::Cast))
        return false;
    const std::vector<Range> args = arguments(r.b + 1);
    if (args.empty())
        return false;
    Range typeRange = args[0];
    if (functionList[f].kind == Fn::Cast) {
        const int as = lastAs(args[0]);
        if (as < 0)
            return false;
        typeRange = {as + 1, args[0].e};
    } else if (args.size() < 2) {
        return false;
    }
    typeAt = typeRange.b;
    type = parseType(typeRange);
    return true;
}

// The names of the CTEs of WITH name [(columns)] AS (...), ...: no tables of the database.
QStringList Translator::cteNames() const
{
    QStringList names;
    if (m_statement != kWith)
        return names;
    for (int k = 1; k < m_n && isName(k);) {
        int as = k + 1;
        if (is(as, T::LParen))
            as = m_pair[as] + 1;
        if (!isKw(as, kAs) || !is(as + 1, T::LParen))
            break;
        names << nameText(k).toString();
        k = m_pair[as + 1] + 1;
        if (!is(k, T::Comma))
            break;
        ++k;
    }
    return names;
}

// The sources of a FROM clause in their order: each table with the name it goes by, and a
// source of unknown columns for a derived table, a CTE or a function.
void Translator::fromSources(Range from, const QStringList &ctes, std::vector<Source> &out) const
{
    const auto aliasAt = [this](int k) {
        if (isKw(k, kAs))
            ++k;
        const bool alias = is(k, T::Name)
            || (is(k, T::Word) && (m_t[k].kw < 0 || m_t[k].kw == kQuoted) && !isJoinWord(k));
        return alias ? k : -1;
    };
    bool expectSource = true;
    for (int k = from.b; k < from.e;) {
        if (is(k, T::Comma) || isKw(k, kJoin)) {
            expectSource = true;
            ++k;
            continue;
        }
        if (!expectSource || isJoinWord(k)) {
            k = skipUnit(k);
            continue;
        }
        expectSource = false;
        Source source;
        int end;
        if (is(k, T::LParen) && !isKw(k + 1, kSelect)) {
            // A parenthesised join: its tables are this level's.
            fromSources({k + 1, m_pair[k]}, ctes, out);
            k = m_pair[k] + 1;
            continue;
        }
        if (is(k, T::LParen)) {
            end = m_pair[k] + 1;
        } else if (isName(k)) {
            end = afterName(k);
            if (is(end, T::LParen)) {
                end = m_pair[end] + 1; // a function
            } else {
                int table = k;
                const int db = databases().find(nameText(k));
                if (db >= 0 && is(k + 1, T::Dot) && is(k + 2, T::Dot) && end == k + 4) {
                    source.db = QLatin1String(databaseNames[db]);
                    table = k + 3;
                } else if (db >= 0 && is(k + 1, T::Dot) && end == k + 5
                           && nameText(k + 2).compare(u"dbo", Qt::CaseInsensitive) == 0) {
                    source.db = QLatin1String(databaseNames[db]);
                    table = k + 4;
                } else if (db >= 0 && is(k + 1, T::Dot) && end == k + 3) {
                    // STATION.tbX: the table SQLite reads there (see Known differences).
                    source.db = QLatin1String(databaseNames[db]);
                    table = k + 2;
                } else if (end == k + 3 && nameText(k).compare(u"dbo", Qt::CaseInsensitive) == 0) {
                    table = k + 2;
                } else if (end != k + 1) {
                    table = -1;
                }
                if (table >= 0) {
                    source.table = nameText(table).toString();
                    source.name = source.table;
                    source.known = !(source.db.isEmpty()
                                     && ctes.contains(source.table, Qt::CaseInsensitive));
                }
            }
        } else {
            ++k;
            continue;
        }
        if (const int alias = aliasAt(end); alias >= 0) {
            source.name = nameText(alias).toString();
            end = alias + 1;
        }
        out.push_back(source);
        k = end;
    }
}

// The sources of the SELECTs around token `at`, innermost first; then the target of UPDATE or
// DELETE.
std::vector<std::vector<Source>> Translator::scopesAround(int at) const
{
    const QStringList ctes = cteNames();
    std::vector<std::vector<Source>> scopes;
    for (int s = at - 1; s >= 0; --s) {
        if (!isKw(s, kSelect))
            continue;
        const SelectParts p = selectParts(s);
        if (p.end <= at)
            continue;
        scopes.emplace_back();
        fromSources(p.from, ctes, scopes.back());
    }
    if (m_statement == kUpdate || m_statement == kDelete) {
        const int t = isKw(1, kFrom) ? 2 : 1;
        scopes.emplace_back();
        fromSources({t, afterName(t)}, ctes, scopes.back());
    }
    return scopes;
}

// A column converted to an integer type rounds when it is money: the key names the column and
// the tables it may come from, nearest scope first ("Amount|STATION.tbBill|.tbX"), for the
// conversion to look its declared type up. Empty when no table can be named for it.
QString Translator::moneyColumnKey(Range column) const
{
    column = stripParens(column);
    const int n = column.e - column.b;
    if (n != 1 && !(n == 3 && is(column.b + 1, T::Dot)))
        return QString();
    const QString name = nameText(column.e - 1).toString();
    const QString qualifier = n == 3 ? nameText(column.b).toString() : QString();
    QStringList tables;
    for (const std::vector<Source> &scope : scopesAround(column.b)) {
        bool unknown = false;
        for (const Source &source : scope) {
            if (!qualifier.isEmpty()) {
                if (source.name.compare(qualifier, Qt::CaseInsensitive) != 0)
                    continue;
                if (source.known)
                    tables = QStringList {source.db + u'.' + source.table};
                unknown = true; // the qualifier's table, known or not, ends the search
                break;
            }
            if (source.known)
                tables << source.db + u'.' + source.table;
            else
                unknown = true;
        }
        // A column of a source whose columns are not known may be any; no look-up goes past it.
        if (unknown)
            break;
    }
    const auto plain = [](const QString &part) {
        return !part.contains(u'|') && !part.contains(u'\'') && !part.contains(u';')
            && !part.contains(u'%') && !part.contains(u'(') && !part.contains(u')')
            && part.count(u'.') <= 1;
    };
    if (tables.isEmpty() || name.contains(u'.') || !plain(name)
        || !std::all_of(tables.cbegin(), tables.cend(), plain))
        return QString();
    return name + u'|' + tables.join(u'|');
}

// What a conversion is told of a value that may be money: 1 money, 2 smallmoney where the
// statement makes it so (CAST(x AS money), money arithmetic); else 0 and, for a column, the key
// its declared type is looked up by when the statement runs (empty when none can be named).
int Translator::moneyOperand(Range value, QString &column) const
{
    column = moneySide(value);
    const int kind = column == u"money" ? 1 : column == u"smallmoney" ? 2 : 0;
    if (kind != 0 || column == u"int")
        column.clear();
    return kind;
}

// What a text is on the server, for the limit of what is built from it: 0 varchar (8,000
// characters), 1 nvarchar (N'...', a conversion to nvarchar or nchar: 4,000), 2 a max type (no
// limit). A text function's result is of its text argument's kind, REPLACE's, CONCAT's and
// COALESCE's of the widest of theirs. Columns and parameters count as varchar.
int Translator::textKind(Range r) const
{
    r = stripParens(r);
    if (r.e == r.b + 1 && is(r.b, T::String))
        return text(r.b)[0] != u'\'' ? 1 : 0;
    Type type {TypeKind::VarChar};
    int typeAt = -1;
    if (castTarget(r, type, typeAt)) {
        if (categoryOf(type.kind) != Cat::Text)
            return 0;
        if (type.kind == TypeKind::VarChar && type.length < 0)
            return 2;
        return type.wide ? 1 : 0;
    }
    if (!isName(r.b) || !is(r.b + 1, T::LParen) || m_pair[r.b + 1] != r.e - 1)
        return 0;
    const int f = functions().find(nameText(r.b));
    if (f < 0)
        return 0;
    const Function &fn = functionList[f];
    const std::vector<Range> args = arguments(r.b + 1);
    if (args.empty())
        return 0;
    switch (fn.kind) {
    case Fn::Concat:
    case Fn::IsNull:
        return textCap(args);
    case Fn::Builder:
        return std::strcmp(fn.target, "tsql_replace") == 0 ? textCap(args) : textKind(args[0]);
    case Fn::Left:
        return textKind(args[0]);
    case Fn::Rename:
        if (std::strcmp(fn.target, "tsql_nchr") == 0)
            return 1;
        return fn.result == Cat::Text ? textKind(args[0]) : 0;
    default:
        return 0;
    }
}

// A whole number written in the statement, within int.
bool Translator::isWrittenLength(Range r) const
{
    if (r.e != r.b + 1 || !is(r.b, T::Number))
        return false;
    bool ok = false;
    const int n = text(r.b).toInt(&ok);
    return ok && n >= 0;
}

// The limit of a text built from several: the widest of theirs (see textKind).
int Translator::textCap(const std::vector<Range> &args) const
{
    int cap = 0;
    for (const Range &r : args)
        cap = std::max(cap, textKind(r));
    return cap;
}

const char *Translator::unitOf(Range r) const
{
    const int u = r.e == r.b + 1 && is(r.b, T::Word) ? dateUnits().find(text(r.b)) : -1;
    if (u < 0)
        failUnsupported(QStringLiteral("Date part ") + text(r.b).toString());
    return unitNames[u];
}

void Translator::emitConvert(const Type &type, Range value, const Range *style)
{
    const auto head = [&](const char *fn) {
        put(fn);
        put("(");
        emitSequence(value.b, value.e);
    };
    const bool takesStyle = categoryOf(type.kind) != Cat::Other;
    const Range v = stripParens(value);
    switch (type.kind) {
    case TypeKind::VarChar:
    case TypeKind::Char: {
        head(type.kind == TypeKind::Char ? "tsql_char" : "tsql_varchar");
        put(", ");
        put(QString::number(type.length));
        // A parameter or a string written in the statement is a text to the server: it keeps
        // its form whatever the style. A number too long for nvarchar/nchar is an error, not
        // "*". Money takes its own form of the style; a column's type is looked up when the
        // statement runs.
        QString column;
        const int money = moneyOperand(value, column);
        const int flags = (v.e == v.b + 1 && (is(v.b, T::Param) || is(v.b, T::String)) ? 1 : 0)
            | (type.wide && type.length >= 0 ? 2 : 0) | (money != 0 ? 4 : 0) | (money == 2 ? 8 : 0);
        if (flags != 0 || !column.isEmpty()) {
            put(", ");
            put(style ? text(style->b) : QStringView(u"NULL"));
            put(", ");
            put(QString::number(flags));
            if (!column.isEmpty()) {
                put(", '");
                put(column);
                put("'");
            }
            put(") COLLATE TSQL");
            return;
        }
        break;
    }
    case TypeKind::Text:
        break; // refused by parseType
    case TypeKind::DateTime:
        head("tsql_datetime");
        break;
    case TypeKind::DateTime2:
        head("tsql_datetime2");
        put(", ");
        put(QString::number(type.length));
        break;
    case TypeKind::SmallDateTime:
        head("tsql_smalldatetime");
        break;
    case TypeKind::Date:
        head("tsql_date");
        break;
    case TypeKind::Time:
        head("tsql_time");
        break;
    case TypeKind::TinyInt:
    case TypeKind::SmallInt:
    case TypeKind::Int:
    case TypeKind::BigInt: {
        head(type.kind == TypeKind::TinyInt        ? "tsql_tinyint"
                 : type.kind == TypeKind::SmallInt ? "tsql_smallint"
                 : type.kind == TypeKind::Int      ? "tsql_int"
                                                   : "tsql_bigint");
        // Flags: 1, a float that does not fit is named as one in the server's message; 2, money,
        // which the server rounds to a whole number where it truncates a decimal. A column's
        // type is looked up when the statement runs.
        QString column;
        const int money = moneyOperand(value, column);
        const int flags = (resultNum(value) == Num::Float ? 1 : 0) | (money != 0 ? 2 : 0);
        if (flags != 0 || !column.isEmpty()) {
            put(", ");
            put(QString::number(flags));
        }
        if (!column.isEmpty()) {
            put(", '");
            put(column);
            put("'");
        }
        break;
    }
    case TypeKind::Bit:
        head("tsql_bit");
        break;
    case TypeKind::Money:
        head(type.length == 10 ? "tsql_smallmoney" : "tsql_money");
        break;
    case TypeKind::Float:
        head("tsql_float");
        break;
    case TypeKind::Decimal:
        head("tsql_decimal");
        put(", ");
        put(QString::number(type.length));
        put(", ");
        put(QString::number(type.scale));
        // A float that does not fit is named as one in the server's message.
        if (resultNum(value) == Num::Float)
            put(", 1");
        break;
    }
    if (style && takesStyle) {
        put(", ");
        put(text(style->b));
    }
    put(")");
    if (categoryOf(type.kind) == Cat::Text)
        put(" COLLATE TSQL");
}

int Translator::emitCall(int i, const Function &f)
{
    const int lp = i + 1, rp = m_pair[lp];
    const std::vector<Range> args = arguments(lp);
    const int count = int(args.size());
    if (count < f.minArgs || (f.maxArgs >= 0 && count > f.maxArgs))
        fail(QStringLiteral("Wrong number of arguments for %1()").arg(upperText(i)));
    put("", m_t[i].space);
    const auto arg = [&](int k) {
        emitSequence(args[k].b, args[k].e);
    };
    const auto list = [&](int from, const char *sep) {
        for (int k = from; k < count; ++k) {
            if (k > from)
                put(sep);
            arg(k);
        }
    };
    switch (f.kind) {
    case Fn::Rename:
        put(f.target);
        put("(");
        list(0, ", ");
        // A sum or an average of money is money, and keeps its range.
        if (std::strcmp(f.target, "tsql_sum") == 0 || std::strcmp(f.target, "tsql_avg") == 0) {
            if (const QString side = moneySide(args[0]); !side.isEmpty() && side != u"int")
                putHint(side);
        }
        put(")");
        break;
    case Fn::IsNull: {
        put(f.target);
        put("(");
        arg(0);
        Type type {TypeKind::VarChar};
        int typeAt = -1;
        if (std::strcmp(f.target, "nullif") == 0) {
            // NULLIF compares its two arguments, the second converted to the first's type: beside
            // money a text is money ('$10' or a text column's '10.00' equals 10.00). SQLite's
            // nullif applies no column's affinity, so a column's '10.00' or a string '10' would
            // never equal an amount.
            if (!isPlainColumn(args[0]))
                putCollate();
            const QString side = moneySide(args[0]);
            if (resultNum(args[1]) == Num::Unknown && !side.isEmpty() && side != u"int") {
                put(", ");
                put(side == u"smallmoney" ? "tsql_smallmoney_text(" : "tsql_money_text(");
                arg(1);
                if (side != u"money" && side != u"smallmoney")
                    putHint(side);
                put("))");
                break;
            }
        } else if (std::strcmp(f.target, "ifnull") == 0 && castTarget(args[0], type, typeAt)) {
            // ISNULL answers in its first argument's type: the replacement is converted to it.
            put(", ");
            emitConvert(type, args[1], nullptr);
            put(")");
            break;
        }
        put(", ");
        list(1, ", ");
        put(")");
        break;
    }
    case Fn::Builder:
        // The last argument is the result's limit (see textKind).
        put(f.target);
        put("(");
        list(0, ", ");
        put(", ");
        put(QString::number(std::strcmp(f.target, "tsql_replace") == 0 ? textCap(args)
                                                                       : textKind(args[0])));
        put(")");
        break;
    case Fn::Abs:
        // The absolute value of the smallest int is past int.
        put("tsql_abs(");
        arg(0);
        put(resultNum(args[0]) == Num::Int ? ", 1)" : ", 0)");
        break;
    case Fn::Round: {
        // ROUND keeps its argument's type: an int stays within int, a decimal written in the
        // statement within its digits (ROUND(748.58, -3) needs four).
        put("tsql_round(");
        arg(0);
        put(", ");
        arg(1);
        put(", ");
        if (count > 2)
            arg(2);
        else
            put("0");
        int kind = -1;
        const Range x = stripParens(args[0]);
        const Num num = resultNum(args[0]);
        if (num == Num::Int) {
            kind = -2;
        } else if (x.e == x.b + 1 && is(x.b, T::Number) && num == Num::Decimal) {
            QStringView whole = text(x.b);
            if (const qsizetype dot = whole.indexOf(u'.'); dot >= 0)
                whole = whole.left(dot);
            while (whole.startsWith(u'0'))
                whole = whole.mid(1);
            kind = int(whole.size());
        }
        put(", ");
        put(QString::number(kind));
        // Money keeps its range.
        if (const QString side = moneySide(args[0]);
            kind == -1 && !side.isEmpty() && side != u"int")
            putHint(side);
        put(")");
        break;
    }
    case Fn::Convert: {
        const Range *style = count > 2 ? &args[2] : nullptr;
        if (style) {
            const bool number = style->e == style->b + 1 && is(style->b, T::Number);
            if (!number)
                failUnsupported(QStringLiteral("CONVERT style that is not a number"));
            bool ok = false;
            const int s = text(style->b).toInt(&ok);
            // Money has but four styles: the server refuses any other (error 281). A money
            // column's type is known when the statement runs: tsql_varchar refuses it there.
            QString column;
            const int money = ok && categoryOf(parseType(args[0]).kind) == Cat::Text
                ? moneyOperand(args[1], column)
                : 0;
            if (money != 0 && s != 0 && s != 1 && s != 2 && s != 126)
                fail(QStringLiteral("%1 is not a valid style number when converting from %2 to a "
                                    "character string.")
                         .arg(s)
                         .arg(money == 2 ? u"smallmoney" : u"money"));
            if (!ok || !isKnownStyle(s))
                failUnsupported(QStringLiteral("CONVERT style ") + text(style->b).toString());
        }
        emitConvert(parseType(args[0]), args[1], style);
        break;
    }
    case Fn::Cast: {
        const int as = lastAs(args[0]);
        if (as < 0 || as == args[0].b)
            fail(QStringLiteral("CAST(... AS type) expected"));
        emitConvert(parseType({as + 1, args[0].e}), {args[0].b, as}, nullptr);
        break;
    }
    case Fn::DateUnit:
        put(f.target);
        put("('");
        put(unitOf(args[0]));
        put("', ");
        list(1, ", ");
        put(")");
        break;
    case Fn::Part:
        put("tsql_datepart('");
        put(f.target);
        put("', ");
        arg(0);
        put(")");
        break;
    case Fn::Len:
        // The server's LEN ignores trailing blanks.
        put("length(rtrim(");
        arg(0);
        put("))");
        break;
    case Fn::Left:
        // A length written as a number cannot be negative: SQLite's own substr serves.
        put(isWrittenLength(args[1]) ? "substr(" : "tsql_left(");
        arg(0);
        put(isWrittenLength(args[1]) ? ", 1, " : ", ");
        arg(1);
        put(")");
        break;
    case Fn::Concat:
        put("tsql_concat(");
        put(QString::number(textCap(args)));
        for (int k = 0; k < count; ++k) {
            put(", ");
            arg(k);
        }
        put(")");
        break;
    case Fn::Iif:
        put("CASE WHEN ");
        arg(0);
        put(" THEN ");
        arg(1);
        put(" ELSE ");
        arg(2);
        put(" END COLLATE TSQL");
        break;
    }
    // A text made by a function compares as the server's collation does: without regard to
    // case or trailing blanks, as a column would (ISNULL(Status, 'A') = 'a').
    if (f.result == Cat::Text || f.kind == Fn::IsNull)
        put(" COLLATE TSQL");
    return rp + 1;
}

// [name](...) and "name"(...) are function calls to SQLite as well: the same list decides.
int Translator::emitNamedCall(int i)
{
    const int f = functions().find(nameText(i));
    if (f < 0)
        failUnsupported(QStringLiteral("Function ") + text(i).toString() + QStringLiteral("()"));
    return emitCall(i, functionList[f]);
}

} // namespace

QString translateTsql(const QString &tsql)
{
    return Translator(tsql).run();
}

} // namespace database
