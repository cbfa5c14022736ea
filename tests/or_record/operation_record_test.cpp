// The record model against the load's tables: which columns reach their controls per site,
// switch and anaesthesia-record tab, the option and category codes both ways, the optional
// columns and the text forms.
#include "core/cls_parameters.h"
#include "core/field_text.h"
#include "or_record/operation_record.h"
#include "platform/data/recordset.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/time_picker.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace or_record;

namespace {

// Controls for every binding of the surgical record, built from the names alone.
class Controls
{
public:
    // Walks the model's own field table, so a binding added there gets a control here without a
    // change to the tests.
    Controls()
    {
        for (const OperationRecordField &f : operationRecordFields()) {
            const QString name = QString::fromLatin1(f.control);
            // Skips rows of other windows and rows of the Value form, which get no control here.
            // When several rows name one control, the first decides which kind of widget is made.
            if (!(f.windows & SurgicalMemo) || f.form == TextForm::Value || controls.has(name))
                continue;
            make(name, f.form);
        }
    }

    // Chooses the widget by text form and gives it a start value that fullRecord() never supplies:
    // unchecked buttons, the unsigned colour, an empty combo, a date in 2000. The load tests
    // recognise a filled control by its change from that start.
    void make(const QString &name, TextForm form)
    {
        if (form == TextForm::Option) {
            // Each frame its own parent: option buttons of one parent exclude each other.
            auto *frame = new QWidget(&parent);
            QList<QRadioButton *> buttons;
            // One button per code, in the order of optionCodes(), so that button i stands for code
            // i.
            for (int i = 0; i < optionCodes(name).size(); ++i)
                buttons << new QRadioButton(frame);
            controls.add(name, OptionGroup(buttons));
        } else if (form == TextForm::Signed) {
            auto *b = new QPushButton(&parent);
            setBackColour(b, unsignedColour);
            controls.add(name, b);
        } else if (form == TextForm::Category || name.startsWith(QLatin1String("cbo"))) {
            // The name prefix also catches combo boxes bound as plain text, such as cboORRoom,
            // which would otherwise become line edits.
            auto *c = new QComboBox(&parent);
            // Editable, so the box can show a word its list lacks, as the "Open Heart" check
            // needs.
            c->setEditable(true);
            c->addItems({"Major", "Minor", "NSVD"});
            // Adding items to an empty combo box selects the first one, so the selection is
            // cleared to let the box start empty.
            c->setCurrentIndex(-1);
            controls.add(name, c);
        } else if (form == TextForm::Date) {
            auto *p = new widgets::DatePicker(&parent);
            p->setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
            controls.add(name, p);
        } else if (form == TextForm::Time || form == TextForm::StoredText
                   || form == TextForm::Picker) {
            auto *p = new widgets::TimePicker(&parent);
            // Shows as "01:01:01 AM", the text by which a later check knows that a load left the
            // picker alone.
            p->setValue(QDateTime(QDate(2000, 1, 1), QTime(1, 1, 1)));
            controls.add(name, p);
        } else {
            controls.add(name, new QLineEdit(&parent));
        }
    }

    // Owns the widgets made above, the option buttons through their frames, so none is deleted by
    // hand.
    QWidget parent;
    RecordControls controls;
};

// A full record: every column the table reads, with values each form can show.
data::Recordset fullRecord(const QMap<QString, QVariant> &overrides = {},
                           const QStringList &without = {})
{
    QStringList names;
    QVariantList row;
    for (const OperationRecordField &f : operationRecordFields()) {
        const QString column = QString::fromLatin1(f.column);
        // Each column appears once even if several fields read it, with its value shaped by the
        // first of them. A name in without leaves the column out altogether, which differs from
        // overriding it with a Null.
        if (names.contains(column) || without.contains(column))
            continue;
        // The column's name is part of its value, so a box showing "V-Opfindings" tells which
        // column filled it.
        QVariant value = QStringLiteral("V-") + column;
        switch (f.form) {
        case TextForm::Date:
        case TextForm::Time:
            value = QDateTime(QDate(2024, 3, 7), QTime(14, 15, 30));
            break;
        case TextForm::StoredText:
            // A date and time kept as text, a minute later than the real date values above, so the
            // two sources can be told apart.
            value = QStringLiteral("3/7/2024 2:16:00 PM");
            break;
        case TextForm::Option:
            // The second code rather than the first, which lets the reload test make a real change
            // by checking the first button.
            value = optionCodes(QString::fromLatin1(f.control)).value(1);
            break;
        case TextForm::Category:
            value = QStringLiteral("3");
            break;
        default:
            break;
        }
        names << column;
        // Overrides are looked up only for columns in the table, so a misspelt name changes
        // nothing and raises no error.
        row << overrides.value(column, value);
    }
    return data::Recordset(names, {row});
}

// One load situation: the site, the switches turned on for it, and whether the anaesthesia-record
// tab is in use.
struct Case
{
    const char *name;
    QString site;
    QStringList switches;
    bool tab3;
};

// The controls each conditional group of the load fills, as the load's tables list them.
const QStringList specimen {"dateSpecimenIn", "dtpSpecimenIn", "dateSpecimenOut", "dtpSpecimenOut",
                            "txtEntry(10)"};
// Filled at every site in the cases except MIVEK, whatever the switches say.
const QStringList notMivek {"dtpMenarche",
                            "dtpLMP",
                            "dtpPlacentaOutTime",
                            "dtpBabyOutTime",
                            "dtpTimeOfInduction",
                            "txtSutures",
                            "txtInstrumentInitial",
                            "txtInstrumentFinal",
                            "txtSponge4Initial",
                            "txtSponge4Final",
                            "txtSponge8Initial",
                            "txtSponge8Final",
                            "txtPeanutsInitial",
                            "txtPeanutsFinal",
                            "txtVisceralPackInitial",
                            "txtVisceralPackFinal",
                            "txtNeedlesInitial",
                            "txtNeedlesFinal",
                            "txtAnestheticAgent",
                            "txtVSHR",
                            "txtVSO2Sat",
                            "txtVSWT",
                            "txtGravida",
                            "txtPara",
                            "txtAbortion",
                            "txtLiving",
                            "txtFDIU",
                            "txtStillBirth",
                            "txtGender",
                            "txtBirthWt",
                            "txtBodyLt",
                            "txtAPGARScore",
                            "txtAnd",
                            "optP1",
                            "optP2",
                            "fraEpisiotomy",
                            "fraDegreeOfEpisiotomy",
                            "txtVaginalPack"};
// Depends on the tab alone. dtpTimeEnd is not listed because it also needs the anaesthesia-done
// switch and has its own check.
const QStringList anesthesiaRecord {
    "txtProposed",    "txtFoodIntake", "txtORNo",     "txtPreop(4)",     "txtPreop(5)",
    "txtPreop(6)",    "txtPreop(7)",   "txtStatus",   "txtSystemReview", "txtPremedication",
    "txtMaintenance", "optTO",         "dtpTimeStart"};
// Filled only with ORShowSignature on; for these, a change means the button has left the unsigned
// colour.
const QStringList signatures {"cmdSignature(0)", "cmdSignature(1)", "cmdSignature(3)",
                              "cmdSignature(6)", "cmdSignature(8)"};
// Filled under no condition, so these must change in all six cases.
const QStringList always {
    "txtSurgeon(0)", "lblInfo(0)", "txtOtherSurgeons", "txtAnesthesia", "lblInfo(13)", "txtAROD",
    "txtRemarks", "dtpOp", "dtpTimeIn", "dtpAnesTime", "dtpCuttingTime", "dtpOut", "lblInfo(9)",
    "cboORRoom", "cboCategory", "txtEntry(0)", "txtEntry(8)", "txtFluids", "txtPreop(0)", "txtVSBP",
    "txtPreop(2)", "txtInductions", "txtProphylaxis", "txtEntry(9)",
    // written at every site, so read at every site
    "txtANurse(0)", "txtANurse(1)", "lblInfo(11)", "lblInfo(14)", "txtAOthers"};

} // namespace

// Takes each control's text before and after a load and compares "has it changed" with the
// condition of its group. That catches both a field left out and a field read when it should not
// be.
TEST(OperationRecordModel, LoadsEachGroupOnlyUnderItsCondition)
{
    const Case cases[] = {
        {"plain site, all off", "DEMO", {}, false},
        {"MIVEK", "MIVEK", {}, false},
        {"RUPO with tab 3", "RUPO", {}, true},
        {"specimen and signatures", "VOQ", {"ORShowSpecimen", "ORShowSignature"}, false},
        {"complete/incomplete and anaesthesia done",
         "JUN",
         {"ORShowCompleteInc", "ORShowAnesthesiaDone"},
         true},
        {"everything at MIVEK",
         "MIVEK",
         {"ORShowSpecimen", "ORShowSignature", "ORShowCompleteInc", "ORShowAnesthesiaDone"},
         true},
    };
    const data::Recordset record = fullRecord();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::clsParameters p;
        for (const QString &key : c.switches)
            p.applyRow(key, QStringLiteral("1"));
        // New controls for each case; reused ones would already hold the record's values and no
        // longer show a change.
        Controls ui;
        QMap<QString, QString> before;
        // If a control has several rows, the last row's form overwrites the earlier text. The
        // lookup in changed() also keeps the last match, so both texts are taken in the same form.
        for (const OperationRecordField &f : operationRecordFields())
            if (ui.controls.has(QString::fromLatin1(f.control)))
                before[QString::fromLatin1(f.control)]
                    = ui.controls.text(QString::fromLatin1(f.control), f.form);
        LoadOperationRecord(ui.controls, record, {c.site, &p, c.tab3}, SurgicalMemo);
        const auto changed = [&](const QString &control) {
            TextForm form = TextForm::Text;
            for (const OperationRecordField &f : operationRecordFields())
                if (QString::fromLatin1(f.control) == control)
                    form = f.form;
            return ui.controls.text(control, form) != before.value(control);
        };
        for (const QString &control : always)
            EXPECT_TRUE(changed(control)) << control.toStdString();
        for (const QString &control : specimen)
            EXPECT_EQ(changed(control), p.ShowSpecimen()) << control.toStdString();
        for (const QString &control : notMivek)
            EXPECT_EQ(changed(control), c.site != QLatin1String("MIVEK")) << control.toStdString();
        for (const QString &control : anesthesiaRecord)
            EXPECT_EQ(changed(control), c.tab3) << control.toStdString();
        for (const QString &control : signatures)
            EXPECT_EQ(changed(control), p.ShowSignature()) << control.toStdString();
        // The site's hand-over code: the record's code is not read at VOQ and JUN.
        EXPECT_EQ(changed(QStringLiteral("txtPhicCode")),
                  c.site != QLatin1String("VOQ") && c.site != QLatin1String("JUN"));
        // The switch swaps one set for another: with it on, optSpongeCount and optInstruments are
        // read and optSponge is not; with it off, the reverse.
        EXPECT_EQ(changed(QStringLiteral("optSpongeCount")), p.ShowCompleteInc());
        EXPECT_EQ(changed(QStringLiteral("optInstruments")), p.ShowCompleteInc());
        EXPECT_EQ(changed(QStringLiteral("optSponge")), !p.ShowCompleteInc());
        EXPECT_EQ(changed(QStringLiteral("dtpAnesDone")), p.ShowAnesthesiaDone());
        EXPECT_EQ(changed(QStringLiteral("dtpAnesDoneDate")), p.ShowAnesthesiaDone());
        // Needs both conditions: the RUPO case has the tab without the switch and must leave it
        // alone, while the JUN case has both and must fill it.
        EXPECT_EQ(changed(QStringLiteral("dtpTimeEnd")), p.ShowAnesthesiaDone() && c.tab3);
        // Written only: the case number has its own read, the header its own load.
        for (const char *control : {"txtCaseNo", "txtPno", "txtId", "txtOPerformed", "lblInfo(15)"})
            EXPECT_FALSE(changed(QString::fromLatin1(control))) << control;
    }
}

TEST(OperationRecordModel, TextFormsOptionalColumnsAndEmptyPickers)
{
    core::clsParameters p;
    // Brings the anaesthesia-done pickers within the load's reach; with the switch off they would
    // stay unchanged for another reason and the empty-value checks would prove nothing.
    p.applyRow(QStringLiteral("ORShowAnesthesiaDone"), QStringLiteral("1"));
    Controls ui;
    const data::Recordset record
        = fullRecord({{"OperationTime1", QVariant()}, // null: the picker keeps its value
                      {"AnesthesiaEndTime", QString()}, // empty: the done date is not read either
                      {"OperationDate", QDateTime(QDate(2024, 12, 31), QTime(0, 0))},
                      {"PatientIn", QDateTime(QDate(2024, 3, 7), QTime(9, 5, 7))},
                      {"AnesthesiaTime", QStringLiteral("10:20:30 PM")},
                      {"Remarks", QVariant()}},
                     {"Prophylaxis", "SpecificDesc"});
    // Text is put in first, because a box that starts empty could not show that the Null emptied
    // it.
    ui.controls.setText(QStringLiteral("txtRemarks"), QStringLiteral("typed"));
    LoadOperationRecord(ui.controls, record, {QStringLiteral("DEMO"), &p, false}, SurgicalMemo);
    const RecordControls &c = ui.controls;
    EXPECT_EQ(c.text(QStringLiteral("dtpCuttingTime"), TextForm::Time), "01:01:01 AM");
    // An empty end time leaves both done pickers at their start values, although the record's
    // other dates are in 2024.
    EXPECT_EQ(c.text(QStringLiteral("dtpAnesDone"), TextForm::Time), "01:01:01 AM");
    EXPECT_EQ(c.text(QStringLiteral("dtpAnesDoneDate"), TextForm::Date), "01/01/2000");
    // December 31 settles the order of the parts: month first, then day.
    EXPECT_EQ(c.text(QStringLiteral("dtpOp"), TextForm::Date), "12/31/2024");
    EXPECT_EQ(c.text(QStringLiteral("dtpTimeIn"), TextForm::Time), "09:05:07 AM");
    // A time kept as text without a date is accepted and shown with its seconds.
    EXPECT_EQ(c.text(QStringLiteral("dtpAnesTime"), TextForm::Time), "10:20:30 PM");
    EXPECT_EQ(c.text(QStringLiteral("txtRemarks")), ""); // a Null text column empties its box
    // The columns behind this box and the next are missing from the record: the load must not fail
    // on them, and the boxes stay empty.
    EXPECT_EQ(c.text(QStringLiteral("txtProphylaxis")), "");
    EXPECT_EQ(c.text(QStringLiteral("txtEntry(9)")), "");
    EXPECT_EQ(c.text(QStringLiteral("txtEntry(8)")), "V-Opfindings");
}

TEST(OperationRecordModel, OptionAndCategoryCodesBothWays)
{
    // A stored value and the position of the button it should check, counted from 0 in
    // optionCodes().
    struct OptionCase
    {
        const char *control;
        QVariant stored;
        int selected; // -1 none
    };
    // Codes match exactly: "C" checks the first button of optP1 and "c" none. The optTO codes are
    // numbers, accepted as 1 or as "2"; 3 is out of range and, like a Null, checks nothing.
    const OptionCase cases[] = {
        {"optP1", "C", 0},
        {"optP1", "F", 2},
        {"optP1", "c", -1},
        {"optP2", "S", 1},
        {"fraEpisiotomy", "M", 2},
        {"fraEpisiotomy", "X", -1},
        {"fraDegreeOfEpisiotomy", "4", 3},
        {"optTO", 1, 1},
        {"optTO", "2", 2},
        {"optTO", 3, -1},
        {"optTO", QVariant(), -1},
        {"optSponge", "N", 1},
        {"optSpongeCount", "Y", 0},
        {"optSutures", "", -1},
    };
    for (const OptionCase &oc : cases) {
        SCOPED_TRACE(std::string(oc.control) + " " + oc.stored.toString().toStdString());
        // New controls each time, so a "none selected" result cannot be confused with a button
        // left over from the case before.
        Controls ui;
        const QString name = QString::fromLatin1(oc.control);
        ui.controls.setText(name, core::fieldText(oc.stored), TextForm::Option);
        // Reading back through the same form tests both directions: the checked button gives its
        // code, and no checked button gives an empty text.
        const QString code = ui.controls.text(name, TextForm::Option);
        EXPECT_EQ(code, oc.selected < 0 ? QString() : optionCodes(name).at(oc.selected));
    }
    // Categories: code to word for the box, word to code for the save, exact words only.
    const std::pair<const char *, const char *> words[]
        = {{"1", "Medium"}, {"2", "Minor"}, {"3", "Major"}, {"4", "Open Heart"}, {"5", "NSVD"}};
    for (const auto &[code, word] : words) {
        EXPECT_EQ(categoryWord(QString::fromLatin1(code)), QString::fromLatin1(word));
        EXPECT_EQ(categoryCode(QString::fromLatin1(word)), QString::fromLatin1(code));
    }
    // A code or word outside the five pairs gives an empty text instead of a guess; "major" fails
    // on its small first letter.
    EXPECT_EQ(categoryWord(QStringLiteral("6")), "");
    EXPECT_EQ(categoryCode(QStringLiteral("major")), "");
    // A word the list lacks ("Open Heart" removed by a switch) still shows and saves its code.
    Controls ui;
    ui.controls.setText(QStringLiteral("cboCategory"), QStringLiteral("4"), TextForm::Category);
    EXPECT_EQ(ui.controls.text(QStringLiteral("cboCategory")), "Open Heart");
    EXPECT_EQ(ui.controls.text(QStringLiteral("cboCategory"), TextForm::Category), "4");
    // An unknown code leaves the box as it was, so the word from the step before is still there;
    // it is not cleared.
    ui.controls.setText(QStringLiteral("cboCategory"), QStringLiteral("9"), TextForm::Category);
    EXPECT_EQ(ui.controls.text(QStringLiteral("cboCategory")), "Open Heart");
}

// Checks that the save's 47 arguments and 80 updates each have exactly one row in the table.
TEST(OperationRecordModel, TableFollowsTheSavePositionsAndUpdates)
{
    QList<int> positions, updates;
    for (const OperationRecordField &f : operationRecordFields()) {
        if (!(f.windows & SurgicalMemo))
            continue;
        // Rows that are neither an argument nor an update are passed over; they are only read, or
        // written in some other way.
        if (f.write.kind == WriteRule::SaveArgument)
            positions << f.write.number;
        else if (f.write.kind == WriteRule::Update)
            updates << f.write.number;
    }
    // Sorting makes the order of the table irrelevant, while comparing whole lists still finds a
    // gap or a repeat: a second 12 would give 48 positions instead of 47.
    std::sort(positions.begin(), positions.end());
    std::sort(updates.begin(), updates.end());
    QList<int> all47, all80;
    for (int i = 1; i <= 47; ++i)
        all47 << i;
    for (int i = 1; i <= 80; ++i)
        all80 << i;
    EXPECT_EQ(positions, all47);
    EXPECT_EQ(updates, all80);
}

TEST(OperationRecordModel, PickerRefusesATextThatIsNoTime)
{
    Controls ui;
    // A Null or empty time leaves a picker alone, but a text that cannot be read as a time throws
    // instead of quietly keeping the old value.
    EXPECT_THROW(ui.controls.setText(QStringLiteral("dtpTimeIn"), QStringLiteral("soon")),
                 values::ValueError);
}

// A reload skips the controls still showing their value; every control it fills that changed
// since, by the user or by a handler, shows the record's value again.
TEST(OperationRecordLoad, AReloadShowsTheRecordAgainOverWhatChangedSince)
{
    Controls ui;
    const data::Recordset record = fullRecord();
    // Has no switches but has the anaesthesia tab on. Both loads and the holds() filter below use
    // this same context, so expected and filled controls follow the same conditions.
    const RecordContext context {QStringLiteral("DEMO"), nullptr, true};
    LoadOperationRecord(ui.controls, record, context, SurgicalMemo);
    QMap<QString, QString> loaded;
    for (const OperationRecordField &f : operationRecordFields()) {
        const QString name = QString::fromLatin1(f.control);
        // Keeps only the controls this context fills; the others would rightly keep the changes
        // made below.
        if ((f.windows & SurgicalMemo) && f.form != TextForm::Value && ui.controls.has(name)
            && holds(f.load, context, &record))
            loaded.insert(name, ui.controls.text(name, f.form));
    }

    // From here on the values are changed behind the load's back, as a user or a handler would do
    // it.
    for (auto *picker : ui.parent.findChildren<widgets::DatePicker *>())
        picker->setValue(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    // Direct children only: an editable combo box has a line edit of its own inside, which must
    // not be overwritten here.
    for (auto *box : ui.parent.findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        box->setText(QStringLiteral("CHANGED"));
    // The record selects the second code of each group, so checking the first button is a real
    // change. Children without option buttons are passed over.
    for (auto *frame : ui.parent.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (const auto buttons = frame->findChildren<QRadioButton *>(); !buttons.isEmpty())
            buttons.first()->setChecked(true);
    // Same record and same context, so only what the controls show now can tell the load which of
    // them to fill again.
    LoadOperationRecord(ui.controls, record, context, SurgicalMemo);

    // Covers changed and unchanged controls alike: combo boxes and signature buttons were not
    // touched above and must still show the record's value after being skipped.
    for (auto it = loaded.cbegin(); it != loaded.cend(); ++it) {
        TextForm form = TextForm::Text;
        for (const OperationRecordField &f : operationRecordFields())
            if (QLatin1String(f.control) == it.key())
                form = f.form;
        EXPECT_EQ(ui.controls.text(it.key(), form), it.value()) << it.key().toStdString();
    }
}
