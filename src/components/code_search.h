#pragma once

#include "components/component.h"

#include <QHash>
#include <functional>

namespace data {
class Recordset;
}

namespace components::CodeFinderLib {

struct DoctorRecordInfo
{
    QString ResultCode;
    QString Lastname;
    QString FirstName;
    QString MiddleName;
};

struct OtherRevenueRecordInfo
{
    QString ResultCode; // the item's code
    QString OtherRevenue; // the item's name
};

class clsCodeSearch;

// One kind of list: how to find a typed code at once, how to list rows for a search text, what
// the pick-list shows, and how a row fills the kind's record.
struct SearchKind
{
    QString title;
    QList<QPair<QString, QString>> columns; // field, heading
    std::function<data::Recordset(clsCodeSearch &, const QString &code)> exact;
    std::function<data::Recordset(clsCodeSearch &, const QString &searchText)> list;
    std::function<void(clsCodeSearch &, const data::Recordset &row)> take;
};

// The code pick-lists by kind. SearchListing(text, kind) answers true when the text is a code of
// the kind (found at once, no list) or when the user picks a row from the list, which opens only
// while SearchMode is on (the save checks switch it off for a silent check). The pick is then in
// the kind's record. Kinds: 1 doctors (DoctorRecord), 21 other-revenue items of OtherSectionID
// (OtherRevenueRecord).
class clsCodeSearch : public Component
{
public:
    clsCodeSearch();

    bool SearchListing(const QString &text, int kind);

    QString CompanyName;
    QString OtherSectionID; // the section of the other-revenue list (kind 21)
    DoctorRecordInfo DoctorRecord;
    OtherRevenueRecordInfo OtherRevenueRecord;

    // Adds or replaces a kind (each window's issue adds the kinds it uses).
    static void addKind(int kind, SearchKind definition);
    static bool hasKind(int kind);
};

} // namespace components::CodeFinderLib
