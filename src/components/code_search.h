#pragma once

#include "components/component.h"

#include <QHash>
#include <QVariant>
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

struct DietRecordInfo
{
    QString ResultCode; // the diet's code
    QString Diet; // its name
    QString Remarks; // the catalogue's remarks for it
};

// The prices of an exam or item by rate letter; a Null value is an exam without a price for
// that letter.
struct ExamRates
{
    QVariant RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH;
    // The price of `letter` ("A" to "H"); Null for any other letter.
    QVariant rate(const QString &letter) const;
};

struct OtherRevenueRecordInfo : ExamRates // RateA to RateH, and RateI below
{
    QString ResultCode; // the item's code
    QString OtherRevenue; // the item's name
    QVariant RateI;
    // The price of `letter` ("A" to "I") as plain number text ("150", "99.5"); "" for a Null
    // price or any other letter.
    QString rateText(const QString &letter) const;
};

struct DosageRecordInfo
{
    QString ResultCode; // the dosage's identifier
    QString Description;
    QString Frequency; // units per dosage, as plain number text
};

struct LabExamRecordInfo : ExamRates // RateA to RateH
{
    QString ResultCode;
    QString LabExam;
    QString LabSectionID;
};

struct UltrasoundRecordInfo : ExamRates // RateA to RateH
{
    QString ResultCode;
    QString UltraExam;
};

struct XrayExamRecordInfo : ExamRates // RateA to RateH
{
    QString ResultCode;
    QString XrayExam;
};

// The department catalogues of the clinical assessments (kinds 14, 17, 20, 23, 25).
struct CTExamRecordInfo : ExamRates
{
    QString ResultCode;
    QString CTExam;
};

struct HSExamRecordInfo : ExamRates
{
    QString ResultCode;
    QString HSExam;
};

struct NuclearExamRecordInfo : ExamRates
{
    QString ResultCode;
    QString NuclearExam;
};

struct PTExamRecordInfo : ExamRates
{
    QString ResultCode;
    QString PTExam;
};

struct RTSExamRecordInfo : ExamRates
{
    QString ResultCode;
    QString RTSExam;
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
// the kind's record. Kinds: 1 doctors (DoctorRecord), 6 diets (DietRecord), 16 dosages
// (DosageRecord), 18 laboratory exams
// (LabExamRecord), 21 other-revenue items of OtherSectionID (OtherRevenueRecord), 27 ultrasound
// exams (UltrasoundRecord), 29 x-ray exams (XrayExamRecord); 14 CT (CTExamRecord), 17 heart
// station (HSExamRecord), 20 nuclear (NuclearExamRecord), 23 physical therapy (PTExamRecord), 25
// respiratory therapy (RTSExamRecord) exams. Every exam kind reads rates A to H.
class clsCodeSearch : public Component
{
public:
    clsCodeSearch();

    bool SearchListing(const QString &text, int kind);
    // The last SearchListing found no code and its list held no row: nothing matched (as
    // against a list closed without a pick).
    bool ListedNothing = false;

    QString CompanyName;
    QString OtherSectionID; // the section of the other-revenue list (kind 21)
    DoctorRecordInfo DoctorRecord;
    DietRecordInfo DietRecord;
    OtherRevenueRecordInfo OtherRevenueRecord;
    DosageRecordInfo DosageRecord;
    LabExamRecordInfo LabExamRecord;
    UltrasoundRecordInfo UltrasoundRecord;
    XrayExamRecordInfo XrayExamRecord;
    CTExamRecordInfo CTExamRecord;
    HSExamRecordInfo HSExamRecord;
    NuclearExamRecordInfo NuclearExamRecord;
    PTExamRecordInfo PTExamRecord;
    RTSExamRecordInfo RTSExamRecord;

    // Adds or replaces a kind (each window's issue adds the kinds it uses).
    static void addKind(int kind, SearchKind definition);
    static bool hasKind(int kind);
};

} // namespace components::CodeFinderLib
