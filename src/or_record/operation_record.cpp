#include "or_record/operation_record.h"

#include "components/column_limits.h"
#include "core/field_text.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/length_limit.h"
#include "platform/widgets/time_picker.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace or_record {

namespace {

using core::clsParameters;
using F = TextForm;
using C = Condition;

constexpr unsigned S = SurgicalMemo;
constexpr unsigned SC = SurgicalMemo | Chart;
constexpr unsigned CH = Chart;
constexpr unsigned Q = ChartQZ;
constexpr unsigned SCQ = SurgicalMemo | Chart | ChartQZ;
constexpr unsigned CQ = Chart | ChartQZ;

constexpr C always {};
constexpr C never {C::Never};
constexpr C has {C::HasColumn};
constexpr C on(Switch s)
{
    return {C::SwitchOn, s};
}
constexpr C off(Switch s)
{
    return {C::SwitchOff, s};
}
constexpr C notMivek {C::NotSite, nullptr, "MIVEK"};
constexpr C codeSite {C::NotHandOverSite};
constexpr C tab3 {C::AnesthesiaTab};

constexpr WriteRule none {};
constexpr WriteRule pos(int n, F form = F::Text, bool backquoted = false)
{
    return {WriteRule::SaveArgument, n, form, always, backquoted};
}
constexpr WriteRule upd(int n, F form = F::Text, C when = always, const char *column = nullptr)
{
    return {WriteRule::Update, n, form, when, false, column};
}

constexpr Switch ShowSpecimen = &clsParameters::ShowSpecimen;
constexpr Switch ShowSignature = &clsParameters::ShowSignature;
constexpr Switch ShowCompleteInc = &clsParameters::ShowCompleteInc;
constexpr Switch ShowAnesthesiaDone = &clsParameters::ShowAnesthesiaDone;
constexpr Switch AsstNurse = &clsParameters::EnableORPrcAsstNurse;
constexpr Switch CaseNumber = &clsParameters::OREnableCaseNumberEntry;

// Loaded rows follow the load's groups; write-only rows follow the save's positions, then the
// one-column updates.
const OperationRecordField fields[] = {
    // --- staff (always loaded) ---
    {"SurgeonID1", SCQ, "txtSurgeon(0)", F::Text, always, pos(5)},
    {"SurgeonID2", SCQ, "txtSurgeon(1)", F::Text, always, pos(6)},
    {"SurgeonID3", SCQ, "txtSurgeon(2)", F::Text, always, pos(7)},
    {"Surgeon1", SCQ, "lblInfo(0)", F::Text, always, none},
    {"Surgeon2", SCQ, "lblInfo(1)", F::Text, always, none},
    {"Surgeon3", SCQ, "lblInfo(2)", F::Text, always, none},
    {"OtherSurgeons", SC, "txtOtherSurgeons", F::Text, always, pos(47)},
    {"AnestheID", SCQ, "txtAnesthesiologist", F::Text, always, pos(12)},
    {"Anesthesiologist", SCQ, "lblInfo(7)", F::Text, always, none},
    {"Anesth1", SCQ, "txtAnesth(0)", F::Text, always, pos(41)},
    {"Anesth2", SCQ, "txtAnesth(1)", F::Text, always, pos(42)},
    {"Anesth1Name", SCQ, "lblInfo(10)", F::Text, always, none},
    {"Anesth2Name", SCQ, "lblInfo(12)", F::Text, always, none},
    {"Anesthesia", SCQ, "txtAnesthesia", F::Text, always, pos(13)},
    {"CnurseID1", SCQ, "txtCNurse(0)", F::Text, always, pos(10)},
    {"CnurseID2", SCQ, "txtCNurse(1)", F::Text, always, pos(11)},
    {"CNurse1", SCQ, "lblInfo(5)", F::Text, always, none},
    {"CNurse2", SCQ, "lblInfo(6)", F::Text, always, none},
    {"CNOthers", SCQ, "txtCOthers", F::Text, always, pos(44)},
    {"SnurseID1", SCQ, "txtSNurse(0)", F::Text, always, pos(8)},
    {"SnurseID2", SCQ, "txtSNurse(1)", F::Text, always, pos(9)},
    {"SNurse1", SCQ, "lblInfo(3)", F::Text, always, none},
    {"SNurse2", SCQ, "lblInfo(4)", F::Text, always, none},
    {"SNOthers", SCQ, "txtSOthers", F::Text, always, pos(45)},
    {"Nurse3", SCQ, "txtSNurse(2)", F::Text, always, pos(43)},
    {"Nurse3Name", SCQ, "lblInfo(13)", F::Text, always, none},
    {"AROD", SC, "txtAROD", F::Text, always, pos(34)},
    {"ARODoctor", SC, "lblInfo(8)", F::Text, always, none},
    {"Remarks", SC, "txtRemarks", F::Text, always, pos(35, F::Text, true)},
    // --- dates and times of the operation (always loaded) ---
    {"OperationDate", SC, "dtpOp", F::Date, always, pos(14, F::Picker)},
    {"PatientIn", S, "dtpTimeIn", F::Time, always, pos(37, F::Picker)},
    {"PatientIn", CH, "dtpOperation(7)", F::Time, always, pos(37, F::Picker)},
    {"AnesthesiaTime", CH, "dtpOperation(4)", F::StoredText, always, pos(33, F::Picker)},
    {"OperationTime1", CQ, "dtpOperation(1)", F::StoredText, always, pos(15, F::Picker)},
    {"OperationTime2", CQ, "dtpOperation(2)", F::StoredText, always, pos(16, F::Picker)},
    {"PatientOut", CH, "dtpOperation(8)", F::Time, always, pos(38, F::Picker)},
    {"AnesthesiaDate", S, "dtpAnesDate", F::Date, always, upd(22, F::Date)},
    {"AnesthesiaTime", S, "dtpAnesTime", F::StoredText, always, pos(33, F::Picker)},
    {"AnesthesiaTime", S, "dtpTimeStart", F::StoredText, tab3, none},
    {"CuttingDate", S, "dtpCutDate", F::Date, always, upd(23, F::Date)},
    {"OperationTime1", S, "dtpCuttingTime", F::StoredText, always, pos(15, F::Picker)},
    {"ClosingDate", S, "dtpCloseDate", F::Date, always, upd(24, F::Date)},
    {"OperationTime2", S, "dtpClosingTime", F::StoredText, always, pos(16, F::Picker)},
    {"OperationDateEnd", SC, "dtpOut", F::Date, always, upd(2, F::Date)},
    {"PatientOut", S, "dtpTimeOut", F::Time, always, pos(38, F::Picker)},
    // the hidden time of the operation, kept as stored
    {"OperationTime", SC, "dtpOperation(3)", F::StoredText, always, pos(32, F::Picker)},
    // --- procedure, room and narratives ---
    {"Procedures", SCQ, "lblInfo(9)", F::Text, always, none},
    {"ORNumber", SC, "cboORRoom", F::Text, always, pos(39)},
    {"Category", SC, "cboCategory", F::Category, always, pos(18, F::Category)},
    {"PHICCode", SC, "txtPhicCode", F::Text, codeSite, pos(36)},
    {"Prophylaxis", SC, "txtProphylaxis", F::Text, has, upd(1, F::Text, always, "ProphyLaxis")},
    {"prod", SCQ, "txtEntry(0)", F::Text, always, pos(20, F::Text, true)},
    {"psod", SCQ, "txtEntry(1)", F::Text, always, pos(21, F::Text, true)},
    {"procnd", SCQ, "txtEntry(2)", F::Text, always, pos(22, F::Text, true)},
    {"psoc", SCQ, "txtEntry(3)", F::Text, always, pos(23, F::Text, true)},
    {"meds", SCQ, "txtEntry(4)", F::Text, always, pos(24, F::Text, true)},
    {"drains", SCQ, "txtEntry(5)", F::Text, always, pos(25, F::Text, true)},
    {"PF", SC, "txtEntry(6)", F::Text, always, pos(26, F::Text, true)},
    {"ot", SC, "txtEntry(7)", F::Text, always, pos(27, F::Text, true)},
    {"Opfindings", SC, "txtEntry(8)", F::Text, always, pos(40, F::Text, true)},
    {"SpecificDesc", SC, "txtEntry(9)", F::Text, has, upd(3)},
    {"TotalFluids", S, "txtFluids", F::Text, always, upd(31)},
    {"BloodLoss", S, "txtBloodLoss", F::Text, always, upd(32)},
    {"BloodProducts", S, "txtBloodProd", F::Text, always, upd(33)},
    {"PreOPBP", S, "txtPreop(0)", F::Text, always, upd(34)},
    {"PreOPBP", S, "txtVSBP", F::Text, always, upd(77)},
    {"PreOPTemp", S, "txtPreop(1)", F::Text, always, upd(35)},
    {"PreOPTemp", S, "txtVSTemp", F::Text, always, upd(79)},
    {"PreOPPR", S, "txtPreop(2)", F::Text, always, upd(36)},
    {"PreOPRR", S, "txtPreop(3)", F::Text, always, upd(37)},
    {"PreOPRR", S, "txtVSRR", F::Text, always, upd(78)},
    {"Inductions", S, "txtInductions", F::Text, always, upd(76)},
    // --- specimen (ShowSpecimen) ---
    {"SpecimenInDate", S, "dateSpecimenIn", F::Date, on(ShowSpecimen),
     upd(26, F::Date, on(ShowSpecimen))},
    {"SpecimenInTime", S, "dtpSpecimenIn", F::StoredText, on(ShowSpecimen),
     upd(28, F::Time, on(ShowSpecimen))},
    {"SpecimenOutDate", S, "dateSpecimenOut", F::Date, on(ShowSpecimen),
     upd(27, F::Date, on(ShowSpecimen))},
    {"SpecimenOutTime", S, "dtpSpecimenOut", F::StoredText, on(ShowSpecimen),
     upd(29, F::Time, on(ShowSpecimen))},
    {"SpecimenText", S, "txtEntry(10)", F::Text, on(ShowSpecimen),
     upd(30, F::Text, on(ShowSpecimen))},
    // --- not at site "MIVEK" ---
    {"Menarche", S, "dtpMenarche", F::Date, notMivek, upd(55, F::Date, notMivek)},
    {"LMP", S, "dtpLMP", F::Date, notMivek, upd(56, F::Date, notMivek)},
    {"PlacentaOut", S, "dtpPlacentaOutTime", F::Time, notMivek, upd(58, F::Time, notMivek)},
    {"Babyout", S, "dtpBabyOutTime", F::Time, notMivek, upd(57, F::Time, notMivek)},
    {"TimeOfInduction", S, "dtpTimeOfInduction", F::Time, notMivek, upd(59, F::Time, notMivek)},
    // The assistant nurses are written at every site (their switch on): read at every site too,
    // so that a save at "MIVEK" writes back what was stored, not the empty boxes.
    {"AsstNurseID1", S, "txtANurse(0)", F::Text, always, upd(4, F::Text, on(AsstNurse))},
    {"AsstNurseID2", S, "txtANurse(1)", F::Text, always, upd(5, F::Text, on(AsstNurse))},
    {"AsstNurse1", S, "lblInfo(11)", F::Text, always, none},
    {"AsstNurse2", S, "lblInfo(14)", F::Text, always, none},
    {"ANOthers", S, "txtAOthers", F::Text, always, upd(6, F::Text, on(AsstNurse))},
    {"SuturesText", S, "txtSutures", F::Text, notMivek, upd(38, F::Text, notMivek)},
    {"InstrumentsInitial", S, "txtInstrumentInitial", F::Text, notMivek,
     upd(39, F::Text, notMivek)},
    {"InstrumentsFinal", S, "txtInstrumentFinal", F::Text, notMivek, upd(40, F::Text, notMivek)},
    {"Sponge4", S, "txtSponge4Initial", F::Text, notMivek, upd(41, F::Text, notMivek)},
    {"Sponge4Final", S, "txtSponge4Final", F::Text, notMivek, upd(42, F::Text, notMivek)},
    {"Sponge8", S, "txtSponge8Initial", F::Text, notMivek, upd(43, F::Text, notMivek)},
    {"Sponge8Final", S, "txtSponge8Final", F::Text, notMivek, upd(44, F::Text, notMivek)},
    {"Peanuts", S, "txtPeanutsInitial", F::Text, notMivek, upd(45, F::Text, notMivek)},
    {"PeanutsFinal", S, "txtPeanutsFinal", F::Text, notMivek, upd(46, F::Text, notMivek)},
    {"VisceralPack", S, "txtVisceralPackInitial", F::Text, notMivek, upd(47, F::Text, notMivek)},
    {"VisceralPackFinal", S, "txtVisceralPackFinal", F::Text, notMivek, upd(48, F::Text, notMivek)},
    {"Needles", S, "txtNeedlesInitial", F::Text, notMivek, upd(49, F::Text, notMivek)},
    {"NeedlesFinal", S, "txtNeedlesFinal", F::Text, notMivek, upd(50, F::Text, notMivek)},
    {"AnestheticAgent", S, "txtAnestheticAgent", F::Text, notMivek, upd(51, F::Text, notMivek)},
    {"PreOPHR", S, "txtVSHR", F::Text, notMivek, upd(52, F::Text, notMivek)},
    {"PreOPO2Sat", S, "txtVSO2Sat", F::Text, notMivek, upd(53, F::Text, notMivek)},
    {"PreOPWt", S, "txtVSWT", F::Text, notMivek, upd(54, F::Text, notMivek)},
    {"Gravida", S, "txtGravida", F::Text, notMivek, upd(60, F::Text, notMivek)},
    {"Para", S, "txtPara", F::Text, notMivek, upd(61, F::Text, notMivek)},
    {"Abortion", S, "txtAbortion", F::Text, notMivek, upd(62, F::Text, notMivek)},
    {"Living", S, "txtLiving", F::Text, notMivek, upd(63, F::Text, notMivek)},
    {"FDIU", S, "txtFDIU", F::Text, notMivek, upd(64, F::Text, notMivek)},
    {"StillBirth", S, "txtStillBirth", F::Text, notMivek, upd(65, F::Text, notMivek)},
    {"Gender", S, "txtGender", F::Text, notMivek, upd(66, F::Text, notMivek)},
    {"BirthWeight", S, "txtBirthWt", F::Text, notMivek, upd(67, F::Text, notMivek)},
    {"BodyLength", S, "txtBodyLt", F::Text, notMivek, upd(68, F::Text, notMivek)},
    {"ApgarScore", S, "txtAPGARScore", F::Text, notMivek, upd(69, F::Text, notMivek)},
    {"SMAnd", S, "txtAnd", F::Text, notMivek, upd(70, F::Text, notMivek)},
    {"PresentationCBF", S, "optP1", F::Option, notMivek, upd(72, F::Option, notMivek)},
    {"PresentationDS", S, "optP2", F::Option, notMivek, upd(73, F::Option, notMivek)},
    {"Episiotomy", S, "fraEpisiotomy", F::Option, notMivek, upd(74, F::Option, notMivek)},
    {"EpisiotomyDegree", S, "fraDegreeOfEpisiotomy", F::Option, notMivek,
     upd(75, F::Option, notMivek)},
    {"VaginalPack", S, "txtVaginalPack", F::Text, notMivek, upd(71, F::Text, notMivek)},
    // --- signatures (ShowSignature); written by the sign-offs, not the save ---
    {"SurgeonSignID", S, "cmdSignature(0)", F::Signed, on(ShowSignature), none},
    {"ASurgeonSignID", S, "cmdSignature(1)", F::Signed, on(ShowSignature), none},
    {"AnestSignID", S, "cmdSignature(3)", F::Signed, on(ShowSignature), none},
    {"CNurseSignID", S, "cmdSignature(6)", F::Signed, on(ShowSignature), none},
    {"SNurseSignID", S, "cmdSignature(8)", F::Signed, on(ShowSignature), none},
    // --- complete or incomplete; the sponge-count flag is written from "sponge-count flag" ---
    {"SC", SC, "optSpongeCount", F::Option, on(ShowCompleteInc), none},
    {"Instrument", SC, "optInstruments", F::Option, on(ShowCompleteInc),
     upd(7, F::Option, on(ShowCompleteInc))},
    {"Sutures", SC, "optSutures", F::Option, on(ShowCompleteInc),
     upd(8, F::Option, on(ShowCompleteInc))},
    {"SC", S, "optSponge", F::Option, off(ShowCompleteInc), none},
    // --- anaesthesia done (ShowAnesthesiaDone) ---
    {"AnesthesiaEndTime", SC, "dtpAnesDone", F::StoredText, on(ShowAnesthesiaDone),
     upd(9, F::Time, on(ShowAnesthesiaDone))},
    {"AnesthesiaEndTime",
     S,
     "dtpTimeEnd",
     F::StoredText,
     {C::AnesthesiaTab, nullptr, nullptr, nullptr, ShowAnesthesiaDone},
     none},
    {"AnesDoneDate",
     S,
     "dtpAnesDoneDate",
     F::Date,
     {C::SwitchOn, ShowAnesthesiaDone, nullptr, "AnesthesiaEndTime"},
     upd(25, F::Date, on(ShowAnesthesiaDone))},
    // --- anaesthesia record (tab 3 of SSTab2 visible) ---
    {"OperationProposed", S, "txtProposed", F::Text, tab3, upd(10, F::Text, tab3)},
    {"FoodIntake", S, "txtFoodIntake", F::Text, tab3, upd(11, F::Text, tab3)},
    {"ManualORNo", S, "txtORNo", F::Text, tab3, upd(12, F::Text, tab3)},
    {"PostOPRR", S, "txtPreop(4)", F::Text, tab3, upd(16, F::Text, tab3)},
    {"PostOPPR", S, "txtPreop(5)", F::Text, tab3, upd(15, F::Text, tab3)},
    {"PostOPO2Sat", S, "txtPreop(6)", F::Text, tab3, upd(14, F::Text, tab3)},
    {"PostOPBP", S, "txtPreop(7)", F::Text, tab3, upd(13, F::Text, tab3)},
    {"PostOPStatus", S, "txtStatus", F::Text, tab3, upd(17, F::Text, tab3)},
    {"SystemReview", S, "txtSystemReview", F::Text, tab3, upd(19, F::Text, tab3)},
    {"Premedication", S, "txtPremedication", F::Text, tab3, upd(20, F::Text, tab3)},
    {"Maintenance", S, "txtMaintenance", F::Text, tab3, upd(21, F::Text, tab3, "[Maintenance]")},
    {"PostOPTO", S, "optTO", F::Option, tab3, upd(18, F::Option, tab3)},
    // --- the case number: its own read (LoadCaseNumber) ---
    {"CaseNumber", S, "txtCaseNo", F::Text, never, upd(80, F::Text, on(CaseNumber))},
    // --- written only: the save's other positions ---
    {"HospNum", SCQ, "txtPno", F::Text, never, pos(1)},
    {"IDNUM", SCQ, "txtId", F::Text, never, pos(2)},
    {"TransDate", SCQ, "ServerDateTime", F::Value, never, pos(3, F::Value)},
    {"USERID", SCQ, "ValidatedUserID", F::Value, never, pos(4, F::Value)},
    {"ProcedureID", SCQ, "txtOPerformed", F::Text, never, pos(17)},
    {"SC", SCQ, "sponge-count flag", F::Value, never, pos(19, F::Value)},
    {"PatientType", SCQ, "PatientType", F::Value, never, pos(28, F::Value)},
    {"StationID", SCQ, "StationCode", F::Value, never, pos(29, F::Value)},
    {"REFNUM", SCQ, "RecordRefNum", F::Value, never, pos(30, F::Value)},
    {"OperatingNum", SCQ, "SelectedRecordNum", F::Value, never, pos(31, F::Value)},
    {"RVSUnit", SC, "lblInfo(15)", F::Text, never, pos(46)},
    // --- the nurses' record's own bindings (sp_Save_ORDiagnosis positions) ---
    {"OperationDate", Q, "dtpOperation(0)", F::Date, always, pos(14, F::Picker)},
    {"OperationDateEnd", Q, "dtpOperation(4)", F::Date, always, pos(47, F::Picker)},
    {"AnesthesiaTime", Q, "dtpOperation(5)", F::Time, always, pos(33, F::Picker)},
    {"AnesOthers", Q, "txtAnesOthers", F::Text, always, pos(49)},
    {"ORNumber", Q, "txtORNumber", F::Text, always, pos(39)},
    {"OtherSurgeons", Q, "txtOtherSurgeons", F::Text, always, pos(46)},
    {"Remarks", Q, "txtEntry(6)", F::Text, always, pos(35, F::Text, true)},
    {"OperationDescription", Q, "txtDescription", F::Text, has, pos(48, F::Text, true)},
    {"Category", Q, "cboCategory", F::Category, has, pos(18, F::Category)},
    {"PatientIn", Q, "dtpOperation(7)", F::Time, has, pos(37, F::Picker)},
    {"PatientOut", Q, "dtpOperation(8)", F::Time, has, pos(38, F::Picker)},
    // positions the nurses' record always sends empty
    {"", Q, "empty", F::Value, never, pos(26, F::Value)},
    {"", Q, "empty", F::Value, never, pos(27, F::Value)},
    {"", Q, "empty", F::Value, never, pos(32, F::Value)},
    {"", Q, "empty", F::Value, never, pos(34, F::Value)},
    {"", Q, "empty", F::Value, never, pos(36, F::Value)},
    {"", Q, "empty", F::Value, never, pos(40, F::Value)},
};

const Category categoryTable[] = {
    {"1", "Medium"}, {"2", "Minor"}, {"3", "Major"}, {"4", "Open Heart"}, {"5", "NSVD"},
};

bool isTimePicker(const widgets::DatePicker *picker)
{
    return qobject_cast<const widgets::TimePicker *>(picker) != nullptr;
}

// A date a value read from a time alone carries: no day of its own.
bool noDayOfItsOwn(const QDate &date)
{
    return date == values::zeroDate() || date == QDate(1900, 1, 1);
}

// A date picker's day at midnight; a time picker's time, to the second, on the day of `day`
// while it shows one, else on its own.
QDateTime pickerPoint(const widgets::DatePicker *picker, const widgets::DatePicker *day)
{
    const QDateTime value = picker->value();
    if (!isTimePicker(picker))
        return QDateTime(value.date(), QTime(0, 0));
    const QTime time(value.time().hour(), value.time().minute(), value.time().second());
    return QDateTime(day && !day->isBlank() ? day->value().date() : value.date(), time);
}

QString pickerText(const widgets::DatePicker *picker, const widgets::DatePicker *day, TextForm form)
{
    if (picker->isBlank())
        return QString();
    const QDateTime value = pickerPoint(picker, day);
    switch (form) {
    case TextForm::Date:
        return values::format(value, QStringLiteral("mm/dd/yyyy"));
    case TextForm::Time:
        return values::format(value, QStringLiteral("hh:mm:ss AM/PM"));
    default:
        // The save's picker values: the record's fixed forms, never the workstation's
        // regional form; a time with its day.
        if (isTimePicker(picker))
            return values::format(value, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
        return values::format(value, QStringLiteral("mm/dd/yyyy"));
    }
}

// Answers the value the text asks for (the picker may hold it within its limits).
QDateTime setPickerText(widgets::DatePicker *picker, const QString &text)
{
    const std::optional<QDateTime> parsed = values::toDateTime(text);
    if (!parsed)
        throw values::ValueError(values::ValueError::TypeMismatch);
    // A time picker takes the day a time was stored with; a time alone keeps the picker's day.
    const QDateTime value = isTimePicker(picker) && noDayOfItsOwn(parsed->date())
        ? QDateTime(picker->value().date(), parsed->time())
        : *parsed;
    // An unchanged value changes nothing but costs the picker its limits and layout again.
    if (picker->value() != value || picker->isBlank())
        picker->setValue(value);
    return value;
}

bool sameCode(const QString &control, const QString &code, const QString &value)
{
    // The "TO:" choice is stored as a number.
    if (control == QLatin1String("optTO")) {
        const auto number = values::toNumber(value);
        return number && *number == code.toDouble();
    }
    return code == value;
}

} // namespace

std::span<const OperationRecordField> operationRecordFields()
{
    return fields;
}

std::span<const Category> categories()
{
    return categoryTable;
}

namespace {

// The table a window's record is saved in: the chart's for the surgical record and the operation
// procedures entry, the nurses' record's own.
QString recordTable(RecordWindow window)
{
    return window == ChartQZ ? QStringLiteral("STATION..tbORMasterFile")
                             : QStringLiteral("STATION..tbDRChart");
}

} // namespace

int columnLength(const char *column, RecordWindow window)
{
    return components::columnSize(recordTable(window) + QLatin1Char('.')
                                  + QString::fromLatin1(column));
}

QString categoryWord(const QString &code)
{
    for (const Category &c : categoryTable)
        if (code == QLatin1String(c.code))
            return QString::fromLatin1(c.word);
    return {};
}

QString categoryCode(const QString &word)
{
    for (const Category &c : categoryTable)
        if (word == QLatin1String(c.word))
            return QString::fromLatin1(c.code);
    return {};
}

QStringList optionCodes(const QString &control)
{
    static const QHash<QString, QStringList> codes {
        {QStringLiteral("optP1"), {"C", "B", "F"}},
        {QStringLiteral("optP2"), {"D", "S"}},
        {QStringLiteral("fraEpisiotomy"), {"R", "L", "M", "N"}},
        {QStringLiteral("fraDegreeOfEpisiotomy"), {"1", "2", "3", "4"}},
        {QStringLiteral("optTO"), {"0", "1", "2"}},
        {QStringLiteral("optSponge"), {"Y", "N"}},
        {QStringLiteral("optSpongeCount"), {"Y", "N"}},
        {QStringLiteral("optInstruments"), {"Y", "N"}},
        {QStringLiteral("optSutures"), {"Y", "N"}},
    };
    return codes.value(control);
}

bool holds(const Condition &condition, const RecordContext &context, const data::Recordset *row)
{
    const auto switchOn = [&context](Switch s) {
        return context.parameters && (context.parameters->*s)();
    };
    bool result = true;
    switch (condition.kind) {
    case Condition::Always:
        break;
    case Condition::Never:
        return false;
    case Condition::SwitchOn:
        result = switchOn(condition.on);
        break;
    case Condition::SwitchOff:
        result = !switchOn(condition.on);
        break;
    case Condition::NotSite:
        result = context.siteCode != QLatin1String(condition.site);
        break;
    case Condition::NotHandOverSite:
        result
            = context.siteCode != QLatin1String("VOQ") && context.siteCode != QLatin1String("JUN");
        break;
    case Condition::AnesthesiaTab:
        result = context.anesthesiaTabVisible;
        break;
    case Condition::HasColumn:
        result = true; // asked per row by the loader, which knows the column
        break;
    }
    if (result && condition.alsoOn)
        result = switchOn(condition.alsoOn);
    if (result && condition.filledColumn && row)
        result = !columnText(*row, QString::fromLatin1(condition.filledColumn), TextForm::Text)
                      .isEmpty();
    return result;
}

void setBackColour(QPushButton *button, quint32 bgr)
{
    const QString sheet
        = QStringLiteral("background-color: %1;").arg(widgets::bgr(bgr).name(QColor::HexRgb));
    // A new style sheet restyles the button; a reload mostly finds the colour it already shows.
    if (button->property("BackColor") == QVariant(bgr) && button->styleSheet() == sheet)
        return;
    button->setProperty("BackColor", bgr);
    button->setStyleSheet(sheet);
}

quint32 backColour(const QPushButton *button)
{
    return button->property("BackColor").toUInt();
}

void showPlainText(QPlainTextEdit *box, const QString &text)
{
    if (box->toPlainText() != text)
        box->setPlainText(text);
}

void showText(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

// --- OptionGroup ---

int OptionGroup::selected() const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons.at(i)->isChecked())
            return i;
    return -1;
}

void OptionGroup::select(int index) const
{
    if (index < 0 || index >= m_buttons.size())
        return;
    // Already the only choice: unchecking and checking again would only repaint the buttons.
    bool chosen = true;
    for (int i = 0; i < m_buttons.size() && chosen; ++i)
        chosen = m_buttons.at(i)->isChecked() == (i == index);
    if (chosen)
        return;
    clear();
    m_buttons.at(index)->setChecked(true);
}

void OptionGroup::clear() const
{
    for (QRadioButton *button : m_buttons) {
        // An auto-exclusive button refuses to be unchecked while it is the group's choice.
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(exclusive);
    }
}

// --- RecordControls ---

void RecordControls::add(const QString &name, QLineEdit *box)
{
    insertAdaptor(name,
                  {[box](TextForm) { return box->text(); },
                   [box](const QString &text, TextForm) { showText(box, text); }, box});
}

void RecordControls::add(const QString &name, QPlainTextEdit *box)
{
    insertAdaptor(name,
                  {[box](TextForm) { return box->toPlainText(); },
                   [box](const QString &text, TextForm) { showPlainText(box, text); }, box});
}

void RecordControls::limitToColumns(RecordWindow window)
{
    for (const OperationRecordField &f : fields) {
        if (!(f.windows & window) || f.form != TextForm::Text || f.write.kind == WriteRule::None)
            continue;
        const auto it = m_adaptors.constFind(QString::fromLatin1(f.control));
        if (it == m_adaptors.constEnd() || !it->box)
            continue;
        components::limitToColumn(
            it->box, recordTable(window) + QLatin1Char('.') + QString::fromLatin1(f.column));
    }
}

void RecordControls::add(const QString &name, QLabel *label)
{
    insertAdaptor(name,
                  {[label](TextForm) { return label->text(); },
                   [label](const QString &text, TextForm) {
                       label->setText(text);
                   }});
}

void RecordControls::add(const QString &name, QComboBox *combo)
{
    insertAdaptor(name,
                  {[combo](TextForm form) {
                       const QString text = combo->currentText();
                       return form == TextForm::Category ? categoryCode(text) : text;
                   },
                   [combo](const QString &text, TextForm form) {
                       // A stored category whose word the list lacks is still shown.
                       const QString shown = form == TextForm::Category ? categoryWord(text) : text;
                       if (form == TextForm::Category && shown.isEmpty())
                           return;
                       combo->setEditText(shown);
                   },
                   combo->lineEdit()});
}

void RecordControls::add(const QString &name, widgets::DatePicker *picker, bool mayBeBlank,
                         const widgets::DatePicker *day)
{
    // The text last set when the picker took the value it asked for: the same text again, on
    // a picker still showing that value, would ask for it again (reading the text is most of a
    // picker's load).
    struct Last
    {
        QString text;
        QDateTime value;
    };
    auto last = std::make_shared<Last>();
    insertAdaptor(name,
                  {[picker, day](TextForm form) { return pickerText(picker, day, form); },
                   [picker, last, mayBeBlank](const QString &text, TextForm) {
                       if (mayBeBlank && text.isEmpty()) {
                           picker->setBlank();
                           return;
                       }
                       if (last->value.isValid() && text == last->text
                           && picker->value() == last->value && !picker->isBlank())
                           return;
                       const QDateTime asked = setPickerText(picker, text);
                       *last = {text, picker->value() == asked ? asked : QDateTime()};
                   },
                   nullptr, mayBeBlank, picker, day, isTimePicker(picker)});
}

bool RecordControls::mayBeBlank(const QString &name) const
{
    const auto it = m_adaptors.constFind(name);
    return it != m_adaptors.cend() && it->mayBeBlank;
}

void RecordControls::add(const QString &name, const OptionGroup &options)
{
    const QStringList codes = optionCodes(name);
    insertAdaptor(name,
                  {[options, codes](TextForm) {
                       const int index = options.selected();
                       return index >= 0 ? codes.value(index) : QString();
                   },
                   [options, codes, name](const QString &text, TextForm) mutable {
                       for (int i = 0; i < codes.size(); ++i)
                           if (sameCode(name, codes.at(i), text)) {
                               options.select(i);
                               return;
                           }
                   }});
}

void RecordControls::add(const QString &name, QPushButton *signatureButton)
{
    insertAdaptor(name,
                  {[signatureButton](TextForm) {
                       return backColour(signatureButton) == signedColour ? QStringLiteral("Y")
                                                                          : QString();
                   },
                   [signatureButton](const QString &text, TextForm) {
                       if (!text.isEmpty())
                           setBackColour(signatureButton, signedColour);
                   }});
}

const RecordControls::Adaptor &RecordControls::adaptor(const QString &name) const
{
    const auto it = m_adaptors.constFind(name);
    if (it == m_adaptors.constEnd())
        throw std::logic_error("No control is registered as " + name.toStdString());
    return it.value();
}

QString RecordControls::text(const QString &name, TextForm form) const
{
    return adaptor(name).get(form);
}

QVariant RecordControls::point(const QString &name) const
{
    const Adaptor &a = adaptor(name); // a name never registered is a programming error
    if (!a.picker || a.picker->isBlank())
        return QVariant();
    return pickerPoint(a.picker, a.day);
}

bool RecordControls::isPicker(const QString &name) const
{
    const auto it = m_adaptors.constFind(name);
    return it != m_adaptors.cend() && it->picker;
}

void RecordControls::setText(const QString &name, const QString &text, TextForm form)
{
    adaptor(name).set(text, form);
}

namespace {

// The table's column and control names as QStrings, made once.
const std::vector<std::pair<QString, QString>> &fieldNames()
{
    static const std::vector<std::pair<QString, QString>> names = [] {
        std::vector<std::pair<QString, QString>> made;
        for (const OperationRecordField &field : fields)
            made.emplace_back(QString::fromLatin1(field.column),
                              QString::fromLatin1(field.control));
        return made;
    }();
    return names;
}

// The binding's row in the table; -1 for a binding of no row (std::less orders any pointers).
qsizetype fieldRow(const OperationRecordField &field)
{
    const std::less<const OperationRecordField *> before;
    if (before(&field, std::begin(fields)) || !before(&field, std::end(fields)))
        return -1;
    return &field - std::begin(fields);
}

// What the save writes for a binding from its control's text, in any form but a picker's:
// "TO:" with no choice is stored as 5 (other option frames without a choice send ""), a
// backquoted row sends every "'" as "`".
QString composedText(QString text, const OperationRecordField &field, const QString &control)
{
    if (field.write.form == TextForm::Option) {
        if (text.isEmpty() && control == QLatin1String("optTO"))
            return QStringLiteral("5");
        return text;
    }
    if (field.write.backquoted)
        text.replace(QLatin1Char('\''), QLatin1Char('`'));
    return text;
}

} // namespace

const std::vector<const RecordControls::Adaptor *> &RecordControls::bound()
{
    if (m_bound.empty()) {
        m_bound.reserve(std::size(fields));
        for (const auto &[column, control] : fieldNames()) {
            const auto it = m_adaptors.constFind(control);
            m_bound.push_back(it != m_adaptors.cend() ? &it.value() : nullptr);
        }
    }
    return m_bound;
}

RecordControls::Shown RecordControls::shownBy(const Adaptor &a, const OperationRecordField &field,
                                              const QString &control)
{
    Shown shown;
    if (!a.picker) {
        // A date or time written from a control that is no picker is written as none.
        if (field.write.form != TextForm::Date && field.write.form != TextForm::Time)
            shown.text = composedText(a.get(field.write.form), field, control);
        return shown;
    }
    // The parts of pickerPoint's date-time: making one reads the zone's rules (mktime), and a
    // load takes every picker's.
    if (a.picker->isBlank()) {
        shown.none = true;
        return shown;
    }
    const QDateTime value = a.picker->value();
    shown.day = a.time && a.day && !a.day->isBlank() ? a.day->value().date() : value.date();
    shown.time = a.time ? QTime(value.time().hour(), value.time().minute(), value.time().second())
                        : QTime(0, 0);
    return shown;
}

RecordControls::Shown RecordControls::shown(const OperationRecordField &field) const
{
    const QString control = QString::fromLatin1(field.control);
    const auto it = m_adaptors.constFind(control);
    return it != m_adaptors.cend() ? shownBy(it.value(), field, control) : Shown();
}

const RecordControls::Loaded *RecordControls::loaded(const OperationRecordField &field) const
{
    const qsizetype row = fieldRow(field);
    if (row < 0 || row >= qsizetype(m_loaded.size()) || !m_loaded[size_t(row)].remembered)
        return nullptr;
    return &m_loaded[size_t(row)];
}

bool RecordControls::showStored(const Adaptor &a, const QVariant &value, TextForm form)
{
    if (!a.picker)
        return false;
    QDate date;
    QTime time(0, 0);
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime stored = value.toDateTime();
        date = stored.date();
        if (form != TextForm::Date)
            time = QTime(stored.time().hour(), stored.time().minute(), stored.time().second());
    } else if (value.typeId() == QMetaType::QDate) {
        date = value.toDate();
    }
    // A year the four digits of the load's text would not hold goes the way of the text.
    if (!date.isValid() || date.year() < 1000 || date.year() > 9999)
        return false;
    // What setPickerText takes from the text: a time stored without a day of its own keeps
    // the picker's day.
    const QDateTime shown = a.picker->value();
    if (a.time && noDayOfItsOwn(date))
        date = shown.date();
    // An unchanged value changes nothing but costs the picker its limits and layout again.
    if (!a.picker->isBlank() && shown.date() == date && shown.time() == time)
        return true;
    a.picker->setValue(QDateTime(date, time));
    return true;
}

// --- the load ---

namespace {

// A value read from the record in a text form ("" for Null).
QString valueText(const QVariant &value, TextForm form)
{
    switch (form) {
    case TextForm::Date:
        return core::fieldDateText(value, QStringLiteral("mm/dd/yyyy"));
    case TextForm::Time:
        return core::fieldDateText(value, QStringLiteral("hh:mm:ss AM/PM"));
    default:
        return core::fieldText(value);
    }
}

} // namespace

QString columnText(const data::Recordset &row, const QString &column, TextForm form)
{
    return valueText(row.field(column), form);
}

namespace {

// The text a picker loads: a date as "mm/dd/yyyy", a time with the day it was stored with (a
// text as stored, which the picker reads).
QString pickerLoadText(const QVariant &value, TextForm form)
{
    if (form == TextForm::Date)
        return core::fieldDateText(value, QStringLiteral("mm/dd/yyyy"));
    if (value.typeId() != QMetaType::QDateTime && value.typeId() != QMetaType::QDate)
        return core::fieldText(value);
    return core::fieldDateText(value, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
}

// The value the save writes for a binding as its controls stand (`control` is the binding's).
QVariant composedValue(const RecordControls &controls, const OperationRecordField &field,
                       const QString &control)
{
    if (!controls.has(control))
        return QString();
    switch (field.write.form) {
    case TextForm::Date:
    case TextForm::Time:
        return controls.point(control);
    case TextForm::Picker: {
        const QString text = controls.text(control, TextForm::Picker);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    default:
        return composedText(controls.text(control, field.write.form), field, control);
    }
}

// A stored value in the form the save writes it: a picker's argument as the fixed text (a time
// with its day), anything else as it was read.
QVariant storedWriteValue(const QVariant &value, const OperationRecordField &field)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    if (field.write.form != TextForm::Picker)
        return value;
    const QDateTime when = core::fieldDateTime(value);
    if (!when.isValid() || noDayOfItsOwn(when.date()))
        return core::fieldText(value); // as stored: the procedure reads it
    if (field.form == TextForm::Date)
        return values::format(when, QStringLiteral("mm/dd/yyyy"));
    QString text = values::format(when, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
    // A time stored with a fraction of a second (as the server's clock stamps it) keeps it:
    // "12/16/2026 12:43:04.230 AM", which the server reads as it reads the form without one.
    // Whole seconds go without, so a time stored without a fraction gains none.
    if (const int msec = when.time().msec(); msec != 0)
        text.insert(text.indexOf(QLatin1Char(' '), 11),
                    QStringLiteral(".%1").arg(msec, 3, 10, QLatin1Char('0')));
    return text;
}

} // namespace

QVariant writtenValue(const RecordControls &controls, const OperationRecordField &field)
{
    const RecordControls::Loaded *loaded = controls.loaded(field);
    if (loaded && loaded->atLoad == controls.shown(field))
        return storedWriteValue(loaded->stored, field);
    return composedValue(controls, field, QString::fromLatin1(field.control));
}

void LoadOperationRecord(RecordControls &controls, const data::Recordset &row,
                         const RecordContext &context, RecordWindow window)
{
    const std::vector<std::pair<QString, QString>> &names = fieldNames();
    // Each row's control found once per window, not by its name at every load.
    const std::vector<const RecordControls::Adaptor *> &bound = controls.bound();
    std::vector<RecordControls::Loaded> &memory = controls.m_loaded;
    memory.resize(std::size(fields));
    for (RecordControls::Loaded &m : memory)
        m.remembered = m.read = false;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const OperationRecordField &field = fields[i];
        if (!(field.windows & window) || !holds(field.load, context))
            continue;
        const QString &column = names[i].first;
        if (field.load.kind == Condition::HasColumn && !row.hasField(column))
            continue;
        const RecordControls::Adaptor *control = bound[i];
        if (!control)
            continue;
        // A value read only beside another (the anaesthesia-done date beside its time): without
        // that one a picker shows none, and the save keeps what was stored.
        if (!holds(field.load, context, &row)) {
            if (control->mayBeBlank) {
                control->set(QString(), field.form);
                memory[i].stored = row.field(column);
                memory[i].read = true;
            }
            continue;
        }
        memory[i].stored = row.field(column);
        memory[i].read = true;
        const QVariant &value = memory[i].stored;
        const bool picker = field.form == TextForm::Date || field.form == TextForm::Time
            || field.form == TextForm::StoredText;
        if (!picker) {
            control->set(valueText(value, field.form), field.form);
            continue;
        }
        // A stored date or date-time goes to the picker as it is: its text would only be read
        // back into the same value.
        if (RecordControls::showStored(*control, value, field.form))
            continue;
        const QString text = pickerLoadText(value, field.form);
        // A picker keeps the clearing's value when the column is empty, unless it shows an
        // empty value as none (a date or time that the clearing's would misstate).
        if (text.isEmpty() && !control->mayBeBlank)
            continue;
        control->set(text, field.form);
    }
    // Once every control shows the record (a paired day may come after its time): what each
    // control shows now stands for the stored value. The stored value is kept as read and put
    // in the save's form only by a save that writes it back.
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        RecordControls::Loaded &m = memory[i];
        const OperationRecordField &field = fields[i];
        if (!m.read || field.write.kind == WriteRule::None || field.write.form == TextForm::Value)
            continue;
        const RecordControls::Adaptor &control = *bound[i];
        // A picker that shows a value where none was stored writes what it shows.
        if ((!m.stored.isValid() || m.stored.isNull()) && control.picker && !control.mayBeBlank)
            continue;
        m.atLoad = RecordControls::shownBy(control, field, names[i].second);
        m.remembered = true;
    }
}

// --- OperationRecordForm ---

void OperationRecordForm::clearHandOver()
{
    RefNum.clear();
    ProcedureID.clear();
    ProcedureName.clear();
    OperatingNum = 0;
}

} // namespace or_record
