#include "components/code_search.h"

#include "components/pick_list_dialog.h"
#include "platform/data/connection.h"
#include "platform/data/like_pattern.h"
#include "platform/widgets/msgbox.h"

namespace components::CodeFinderLib {

namespace {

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
    kind.exact = [columns](clsCodeSearch &search, const QString &code) {
        return search.connection()->open(columns + QStringLiteral("AND DoctorID = ?"), {code});
    };
    kind.list = [columns](clsCodeSearch &search, const QString &text) {
        const QString pattern = data::likePrefix(text);
        return search.connection()->open(
            columns
                + QStringLiteral("AND (DoctorID LIKE ? ESCAPE '\\' OR LastName LIKE ? ESCAPE "
                                 "'\\') ORDER BY LastName, FirstName, DoctorID"),
            {pattern, pattern});
    };
    kind.take = [](clsCodeSearch &search, const data::Recordset &row) {
        search.DoctorRecord
            = {row.text(QStringLiteral("DoctorID")), row.text(QStringLiteral("LastName")),
               row.text(QStringLiteral("FirstName")), row.text(QStringLiteral("MiddleName"))};
    };
    return kind;
}

// Kind 21: the other-revenue items of the section in OtherSectionID (anaesthesia types "EA",
// operating-room procedures "OR", delivery-room procedures "DR").
SearchKind otherRevenues()
{
    const QString columns
        = QStringLiteral("SELECT OtherRevenueID, Description FROM BUILD_FILE..tbCoOtherRevenue "
                         "WHERE OtherSectionID = ? ");
    SearchKind kind;
    kind.title = QStringLiteral("Items");
    kind.columns = {{QStringLiteral("OtherRevenueID"), QStringLiteral("Code")},
                    {QStringLiteral("Description"), QStringLiteral("Description")}};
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
        search.OtherRevenueRecord
            = {row.text(QStringLiteral("OtherRevenueID")), row.text(QStringLiteral("Description"))};
    };
    return kind;
}

QHash<int, SearchKind> &kinds()
{
    static QHash<int, SearchKind> all {{1, doctors()}, {21, otherRevenues()}};
    return all;
}

} // namespace

clsCodeSearch::clsCodeSearch()
{
    // Searches started by a person open the list unless a save check switches it off.
    SearchMode = true;
}

void clsCodeSearch::addKind(int kind, SearchKind definition)
{
    kinds().insert(kind, std::move(definition));
}

bool clsCodeSearch::hasKind(int kind)
{
    return kinds().contains(kind);
}

bool clsCodeSearch::SearchListing(const QString &text, int kind)
{
    const auto it = kinds().constFind(kind);
    if (it == kinds().constEnd() || !connection())
        return false;
    const SearchKind &definition = it.value();
    const QString code = text.trimmed();
    if (!code.isEmpty()) {
        const data::Recordset found = definition.exact(*this, code);
        if (!found.eof()) {
            definition.take(*this, found);
            return true;
        }
    }
    if (!SearchMode)
        return false;
    QList<frmPickList::Column> columns;
    for (const auto &[name, heading] : definition.columns)
        columns.append({name, heading});
    frmPickList list(
        definition.title, columns,
        [this, &definition](const QString &searchText) {
            return definition.list(*this, searchText);
        },
        code);
    if (widgets::execModal(&list) != QDialog::Accepted)
        return false;
    // The picked row fills the record the same way a found code does.
    definition.take(*this, list.pickedRecord());
    return true;
}

} // namespace components::CodeFinderLib
