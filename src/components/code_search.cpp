/*
 * Finds one catalogue record by its code, or lets the user pick it from a list, and copies it into
 * the matching record member of clsCodeSearch. Each kind of search is a SearchKind in a table
 * keyed by number: a title, the list's columns, an exact query, a list query and a take function
 * that fills the record. SearchListing runs them in that order, exact code first and pick list
 * second, so both ways end in the same take function. The table is shared by all clsCodeSearch
 * objects, and addKind extends or replaces its entries.
 */
#include "components/code_search.h"

#include "components/pick_list_dialog.h"
#include "platform/data/connection.h"
#include "platform/data/like_pattern.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/msgbox.h"

#include <QTableWidget>

namespace components::CodeFinderLib {

namespace {

// Kind 1: the doctors whose status is 'A' or null. The specialty is shown in the list but not
// copied into DoctorRecord.
SearchKind doctors()
{
    const QString columns = QStringLiteral(
        "SELECT DoctorID, LastName, FirstName, MiddleName, Specialty FROM BUILD_FILE..tbCoDoctor "
        "WHERE ISNULL(Status, 'A') = 'A' ");
    SearchKind kind;
    kind.title = QStringLiteral("Doctors");
    kind.columns = {{QStringLiteral("DoctorID"), QStringLiteral("Code")},
                    {QStringLiteral("LastName"), QStringLiteral("Last Name")},
                    {QStringLiteral("FirstName"), QStringLiteral("First Name")},
                    {QStringLiteral("MiddleName"), QStringLiteral("Middle Name")},
                    {QStringLiteral("Specialty"), QStringLiteral("Specialty")}};
    // The query text is captured by value because the function object lives on in the kinds table
    // after this function has returned.
    kind.exact = [columns](clsCodeSearch &search, const QString &code) {
        return search.connection()->open(columns + QStringLiteral("AND DoctorID = ?"), {code});
    };
    kind.list = [columns](clsCodeSearch &search, const QString &text) {
        // One pattern serves both the code and the last name, so it is bound once for each
        // placeholder. ESCAPE makes the backslash the sign for a literal wildcard, and the pattern
        // has to use that same sign.
        const QString pattern = data::likePrefix(text);
        return search.connection()->open(
            columns
                + QStringLiteral("AND (DoctorID LIKE ? ESCAPE '\\' OR LastName LIKE ? ESCAPE "
                                 "'\\') ORDER BY LastName, FirstName, DoctorID"),
            {pattern, pattern});
    };
    // The record is filled by position, so the order here must follow the order of its fields.
    kind.take = [](clsCodeSearch &search, const data::Recordset &row) {
        search.DoctorRecord
            = {row.text(QStringLiteral("DoctorID")), row.text(QStringLiteral("LastName")),
               row.text(QStringLiteral("FirstName")), row.text(QStringLiteral("MiddleName"))};
    };
    return kind;
}

// Kind 6: the diet catalogue.
SearchKind diets()
{
    // This text has no WHERE, unlike the doctors' query, so the exact and list queries each start
    // their own.
    const QString columns
        = QStringLiteral("SELECT DietID, Diet, Remarks FROM BUILD_FILE..tbCoDiet ");
    SearchKind kind;
    kind.title = QStringLiteral("Diets");
    kind.columns = {{QStringLiteral("DietID"), QStringLiteral("Code")},
                    {QStringLiteral("Diet"), QStringLiteral("Diet")},
                    {QStringLiteral("Remarks"), QStringLiteral("Remarks")}};
    kind.exact = [columns](clsCodeSearch &search, const QString &code) {
        return search.connection()->open(columns + QStringLiteral("WHERE DietID = ?"), {code});
    };
    kind.list = [columns](clsCodeSearch &search, const QString &text) {
        const QString pattern = data::likePrefix(text);
        return search.connection()->open(
            columns
                + QStringLiteral("WHERE DietID LIKE ? ESCAPE '\\' OR Diet LIKE ? ESCAPE '\\' "
                                 "ORDER BY Diet, DietID"),
            {pattern, pattern});
    };
    kind.take = [](clsCodeSearch &search, const data::Recordset &row) {
        // Remarks keep their own blanks and quotes: the window shows them as stored.
        search.DietRecord = {row.text(QStringLiteral("DietID")), row.text(QStringLiteral("Diet")),
                             row.field(QStringLiteral("Remarks")).toString()};
    };
    return kind;
}

// The rate columns of a catalogue that prices by letter.
QString rateColumns(int letters)
{
    QString columns;
    for (int i = 0; i < letters; ++i)
        columns += QStringLiteral(", Rate") + QChar(u'A' + i);
    return columns;
}

// Writes all eight fields every time. Those from position letters onward become invalid values, so
// no price of an earlier record stays behind; the row must hold a column for each letter that is
// read.
void takeRates(ExamRates &rates, const data::Recordset &row, int letters)
{
    QVariant *fields[] = {&rates.RateA, &rates.RateB, &rates.RateC, &rates.RateD,
                          &rates.RateE, &rates.RateF, &rates.RateG, &rates.RateH};
    for (int i = 0; i < 8; ++i)
        *fields[i] = i < letters ? row.field(QStringLiteral("Rate") + QChar(u'A' + i)) : QVariant();
}

// Kind 21: the other-revenue items of the section in OtherSectionID (anaesthesia types "EA",
// operating-room procedures "OR", delivery-room procedures "DR", the departments of the request
// entry window), with their prices by rate letters A to H.
SearchKind otherRevenues()
{
    // Nine letters, because this table also has RateI. The section is the first placeholder of the
    // shared text, which is why both queries below bind OtherSectionID ahead of the search text.
    const QString columns = QStringLiteral("SELECT OtherRevenueID, Description") + rateColumns(9)
        + QStringLiteral(" FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = ? ");
    SearchKind kind;
    kind.title = QStringLiteral("Items");
    kind.columns = {{QStringLiteral("OtherRevenueID"), QStringLiteral("Code")},
                    {QStringLiteral("Description"), QStringLiteral("Description")}};
    // OtherSectionID is read from the search object when the query runs, not when the kind is
    // built, so the caller must set it before searching. A code of another section is not found.
    kind.exact = [columns](clsCodeSearch &search, const QString &code) {
        return search.connection()->open(columns + QStringLiteral("AND OtherRevenueID = ?"),
                                         {search.OtherSectionID, code});
    };
    kind.list = [columns](clsCodeSearch &search, const QString &text) {
        const QString pattern = data::likePrefix(text);
        return search.connection()->open(
            columns
                + QStringLiteral("AND (OtherRevenueID LIKE ? ESCAPE '\\' OR Description LIKE ? "
                                 "ESCAPE '\\') ORDER BY Description, OtherRevenueID"),
            {search.OtherSectionID, pattern, pattern});
    };
    kind.take = [](clsCodeSearch &search, const data::Recordset &row) {
        OtherRevenueRecordInfo &record = search.OtherRevenueRecord;
        record.ResultCode = row.text(QStringLiteral("OtherRevenueID"));
        record.OtherRevenue = row.text(QStringLiteral("Description"));
        // ExamRates stops at H, so the ninth rate is copied separately on the next line.
        takeRates(record, row, 8);
        record.RateI = row.field(QStringLiteral("RateI"));
    };
    return kind;
}

// Kind 16: the dosages of medicines, with how many units one dosage takes.
SearchKind dosages()
{
    const QString columns
        = QStringLiteral("SELECT DosageID, Description, Frequency FROM INVENTORY..tbInvDosage ");
    SearchKind kind;
    kind.title = QStringLiteral("Dosages");
    kind.columns = {{QStringLiteral("DosageID"), QStringLiteral("Code")},
                    {QStringLiteral("Description"), QStringLiteral("Dosage")},
                    {QStringLiteral("Frequency"), QStringLiteral("Frequency")}};
    kind.exact = [columns](clsCodeSearch &search, const QString &code) {
        return search.connection()->open(columns + QStringLiteral("WHERE DosageID = ?"), {code});
    };
    kind.list = [columns](clsCodeSearch &search, const QString &text) {
        const QString pattern = data::likePrefix(text);
        return search.connection()->open(
            columns
                + QStringLiteral("WHERE DosageID LIKE ? ESCAPE '\\' OR Description LIKE ? "
                                 "ESCAPE '\\' ORDER BY Description, DosageID"),
            {pattern, pattern});
    };
    // The frequency goes through a number and is kept as text; a null one is turned into 0 on the
    // way.
    kind.take = [](clsCodeSearch &search, const data::Recordset &row) {
        search.DosageRecord
            = {row.text(QStringLiteral("DosageID")), row.text(QStringLiteral("Description")),
               values::numberText(row.field(QStringLiteral("Frequency")).toDouble())};
    };
    return kind;
}

// An exam catalogue priced by rate letters A to H: its code column, its active exams, and how a
// row fills the kind's record.
struct ExamCatalogue
{
    QString title;
    QString table;
    QString codeColumn;
    // Pasted directly behind "Description" in the query, so a text that is not empty must begin
    // with a comma, as ", LabSectionID" does.
    QString extraColumns; // read besides the code, the name and the rates
    std::function<void(clsCodeSearch &, const data::Recordset &)> take;
    bool hasStatus = true; // the department catalogues keep no status: every exam is offered
};

// Builds the queries that the exam catalogues share, leaving only the filling of the record to the
// catalogue's own take function.
SearchKind examKind(const ExamCatalogue &catalogue)
{
    const QString code = catalogue.codeColumn;
    // For the laboratory exams this gives "SELECT LabExamID, Description, LabSectionID, RateA, ...
    // RateH FROM BUILD_FILE..tbCoLabExam WHERE ISNULL(Status, 'A') = 'A' ". Catalogues without a
    // status get "1 = 1", so that the conditions below can be added with AND in either case. Table
    // and column names cannot be bound as parameters and come from the fixed definitions in this
    // code.
    const QString columns
        = QStringLiteral("SELECT %1, Description%2%3 FROM BUILD_FILE..%4 "
                         "WHERE %5 ")
              .arg(code, catalogue.extraColumns, rateColumns(8), catalogue.table,
                   catalogue.hasStatus ? QStringLiteral("ISNULL(Status, 'A') = 'A'")
                                       : QStringLiteral("1 = 1"));
    SearchKind kind;
    kind.title = catalogue.title;
    kind.columns = {{code, QStringLiteral("Code")},
                    {QStringLiteral("Description"), QStringLiteral("Description")}};
    kind.exact = [columns, code](clsCodeSearch &search, const QString &text) {
        return search.connection()->open(columns + QStringLiteral("AND %1 = ?").arg(code), {text});
    };
    // arg() replaces both %1 marks, in the condition and in the sort order. It applies to the
    // second literal alone, since the member call binds tighter than the plus. The code as second
    // sort key keeps exams with equal descriptions in a fixed order.
    kind.list = [columns, code](clsCodeSearch &search, const QString &text) {
        const QString pattern = data::likePrefix(text);
        return search.connection()->open(
            columns
                + QStringLiteral("AND (%1 LIKE ? ESCAPE '\\' OR Description LIKE ? ESCAPE '\\') "
                                 "ORDER BY Description, %1")
                      .arg(code),
            {pattern, pattern});
    };
    kind.take = catalogue.take;
    return kind;
}

// Kind 18. The section is the one value beyond code, name and rates that an exam record takes, so
// it is asked for through extraColumns.
SearchKind labExams()
{
    return examKind({QStringLiteral("Laboratory Exams"), QStringLiteral("tbCoLabExam"),
                     QStringLiteral("LabExamID"), QStringLiteral(", LabSectionID"),
                     [](clsCodeSearch &search, const data::Recordset &row) {
                         LabExamRecordInfo &record = search.LabExamRecord;
                         record.ResultCode = row.text(QStringLiteral("LabExamID"));
                         record.LabExam = row.text(QStringLiteral("Description"));
                         record.LabSectionID = row.text(QStringLiteral("LabSectionID"));
                         takeRates(record, row, 8);
                     }});
}

// Kind 27; needs no extra columns, hence the empty text in that place.
SearchKind ultrasoundExams()
{
    return examKind({QStringLiteral("Ultrasound Exams"), QStringLiteral("tbCoUltraExam"),
                     QStringLiteral("UltraExamID"), QString(),
                     [](clsCodeSearch &search, const data::Recordset &row) {
                         UltrasoundRecordInfo &record = search.UltrasoundRecord;
                         record.ResultCode = row.text(QStringLiteral("UltraExamID"));
                         record.UltraExam = row.text(QStringLiteral("Description"));
                         takeRates(record, row, 8);
                     }});
}

// Kind 29, with the same shape as the ultrasound exams but its own table and record.
SearchKind xrayExams()
{
    return examKind({QStringLiteral("X-ray Exams"), QStringLiteral("tbCoXrayExam"),
                     QStringLiteral("XrayExamID"), QString(),
                     [](clsCodeSearch &search, const data::Recordset &row) {
                         XrayExamRecordInfo &record = search.XrayExamRecord;
                         record.ResultCode = row.text(QStringLiteral("XrayExamID"));
                         record.XrayExam = row.text(QStringLiteral("Description"));
                         takeRates(record, row, 8);
                     }});
}

// The clinical departments' own catalogues: code column, name and rates A to H.
template<typename Record>
SearchKind departmentExams(const char *title, const char *table, const char *codeColumn,
                           Record clsCodeSearch::*member, QString Record::*name)
{
    // The two member pointers tell the shared function which record of the search to fill and
    // which field of that record takes the description. For kind 14 they lead to CTExamRecord and
    // its CTExam field. The code column is captured as a QString of its own, so the function keeps
    // no pointer to the caller's characters.
    ExamCatalogue catalogue {QString::fromLatin1(title), QString::fromLatin1(table),
                             QString::fromLatin1(codeColumn), QString(),
                             [member, name, code = QString::fromLatin1(codeColumn)](
                                 clsCodeSearch &search, const data::Recordset &row) {
                                 Record &record = search.*member;
                                 record.ResultCode = row.text(code);
                                 record.*name = row.text(QStringLiteral("Description"));
                                 takeRates(record, row, 8);
                             }};
    // Has to be set before examKind runs, because the WHERE text is put together there.
    catalogue.hasStatus = false;
    return examKind(catalogue);
}

// Hands out the one table by reference, so an insert through it is seen by every later search.
QHash<int, SearchKind> &kinds()
{
    // Filled once, on the first call. Inside the lambda the local variable hides the function of
    // the same name, so the inserts go to the local table and do not call back into the static
    // while it is being set up.
    static QHash<int, SearchKind> all = [] {
        QHash<int, SearchKind> kinds {{1, doctors()}, {21, otherRevenues()}};
        kinds.insert(6, diets());
        kinds.insert(16, dosages());
        kinds.insert(18, labExams());
        kinds.insert(27, ultrasoundExams());
        kinds.insert(29, xrayExams());
        kinds.insert(14,
                     departmentExams("CT Exams", "tbCoCTExam", "CTExamID",
                                     &clsCodeSearch::CTExamRecord, &CTExamRecordInfo::CTExam));
        kinds.insert(17,
                     departmentExams("Heart Station Exams", "tbCoHSExam", "HSExamID",
                                     &clsCodeSearch::HSExamRecord, &HSExamRecordInfo::HSExam));
        kinds.insert(20,
                     departmentExams("Nuclear Exams", "tbCoNucExam", "NucExamID",
                                     &clsCodeSearch::NuclearExamRecord,
                                     &NuclearExamRecordInfo::NuclearExam));
        kinds.insert(23,
                     departmentExams("Physical Therapy Exams", "tbCoPTExam", "PTExamID",
                                     &clsCodeSearch::PTExamRecord, &PTExamRecordInfo::PTExam));
        kinds.insert(25,
                     departmentExams("Respiratory Therapy Exams", "tbCoRTSExam", "RTSExamID",
                                     &clsCodeSearch::RTSExamRecord, &RTSExamRecordInfo::RTSExam));
        return kinds;
    }();
    return all;
}

} // namespace

// Turns a single capital letter into a position: 'C' minus 'A' is 2, which selects RateC. An empty
// text, a longer one, a small letter or anything outside A to H gives an invalid value instead of
// reading past the array.
QVariant ExamRates::rate(const QString &letter) const
{
    const QVariant *fields[] = {&RateA, &RateB, &RateC, &RateD, &RateE, &RateF, &RateG, &RateH};
    if (letter.size() != 1 || letter.at(0) < u'A' || letter.at(0) > u'H')
        return {};
    return *fields[letter.at(0).unicode() - u'A'];
}

// Adds the letter I, which rate() refuses. An invalid value becomes an empty text, so an unknown
// letter does not look like a price of 0.
QString OtherRevenueRecordInfo::rateText(const QString &letter) const
{
    const QVariant value = letter == u"I" ? RateI : rate(letter);
    return value.isValid() ? values::numberText(value.toDouble()) : QString();
}

clsCodeSearch::clsCodeSearch()
{
    // Searches started by a person open the list unless a save check switches it off.
    SearchMode = true;
}

// A number already in use gets the new definition in place of the old one, for all searches and
// including the built-in kinds.
void clsCodeSearch::addKind(int kind, SearchKind definition)
{
    kinds().insert(kind, std::move(definition));
}

bool clsCodeSearch::hasKind(int kind)
{
    return kinds().contains(kind);
}

// Returns true only when a record has been filled. An exact match ends the search without a
// window; otherwise the pick list decides, provided SearchMode allows it.
bool clsCodeSearch::SearchListing(const QString &text, int kind)
{
    // Cleared before any return, so a result from an earlier search cannot be taken for this
    // one's.
    ListedNothing = false;
    const auto it = kinds().constFind(kind);
    // An unknown kind or a search without a connection fails quietly and leaves ListedNothing
    // false.
    if (it == kinds().constEnd() || !connection())
        return false;
    // This reference points into the shared table and is used until the function returns, also
    // while the list is open. No kind may be added meanwhile, since an insert can move the entries
    // of a QHash.
    const SearchKind &definition = it.value();
    const QString code = text.trimmed();
    // A blank text cannot name a record, so it skips the exact query and goes on to the list.
    if (!code.isEmpty()) {
        const data::Recordset found = definition.exact(*this, code);
        if (!found.eof()) {
            definition.take(*this, found);
            return true;
        }
    }
    // With the list switched off, as for a save check, a code that is not found is simply refused
    // and no window opens.
    if (!SearchMode)
        return false;
    QList<frmPickList::Column> columns;
    for (const auto &[name, heading] : definition.columns)
        columns.append({name, heading});
    // The callback borrows this search and the definition by reference, which holds because the
    // list is a local object and ends before they do.
    frmPickList list(
        definition.title, columns,
        [this, &definition](const QString &searchText) {
            return definition.list(*this, searchText);
        },
        code);
    if (!list.offer()) {
        // Lets the caller tell two failures apart: true when the list ended up with no rows, false
        // when there were rows but none was taken.
        ListedNothing = list.grdList->rowCount() == 0;
        return false;
    }
    // The picked row fills the record the same way a found code does.
    definition.take(*this, list.pickedRecord());
    return true;
}

} // namespace components::CodeFinderLib
