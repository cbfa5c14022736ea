#pragma once

// The operation record (STATION..tbDRChart) as the three record windows show it: one constant
// table binds each column to a control by the control's name, with its text form, when the load
// reads it and how the save writes it. Windows register their controls under those names
// (RecordControls); the load is the table applied to the record's row. The save and chart
// windows read the same table and keep no column list of their own (docs/operation-record.md).

#include "core/cls_parameters.h"
#include "platform/widgets/entry_snapshot.h"
#include "platform/widgets/window_model.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace data {
class Recordset;
}

namespace widgets {
class DatePicker;
}

namespace or_record {

// The windows of the family, as bits of OperationRecordField::windows.
enum RecordWindow : unsigned {
    SurgicalMemo = 1u << 0, // frmSurgicalMemo
    Chart = 1u << 1, // frmChart
    ChartQZ = 1u << 2, // frmChart_QZ
};

// How a column's value travels between the record and its control.
enum class TextForm {
    Text, // the value as text, a Null as ""
    StoredText, // the stored text handed unchanged to a picker, which reads it as a time
    Date, // "mm/dd/yyyy" to and from a date picker
    Time, // "hh:mm:ss AM/PM" to and from a time picker
    Option, // a code selecting one option of a frame (optionCodes)
    Category, // "1" to "5" shown as the category's word (categories)
    Signed, // a signer's id, shown only as the colour of a "Signature" button
    Picker, // a picker's value in its fixed form: "mm/dd/yyyy" or "hh:mm:ss AM/PM" (the save)
    Value, // a process-wide value or a save's working value, not a control
};

using Switch = bool (core::clsParameters::*)() const;

// When a row is read or written.
struct Condition
{
    enum Kind {
        Always,
        Never, // read elsewhere (the case number) or written only
        SwitchOn,
        SwitchOff,
        NotSite, // the site code is not `site`
        NotHandOverSite, // the site takes the code from the hand-over ("VOQ", "JUN")
        AnesthesiaTab, // tab 3 of SSTab2 ("Anesthesia Record Entry") is visible
        HasColumn, // the record's result has the column
    };
    Kind kind = Always;
    Switch on = nullptr;
    const char *site = nullptr;
    const char *filledColumn = nullptr; // and this column of the row is not empty
    Switch alsoOn = nullptr; // and this switch is on
};

// Where the save writes a binding: a position of STATION..Save_DRChart (or of
// sp_Save_ORDiagnosis for frmChart_QZ), or a numbered one-column update under its condition.
struct WriteRule
{
    enum Kind { None, SaveArgument, Update };
    Kind kind = None;
    int number = 0;
    TextForm form = TextForm::Text;
    Condition when;
    bool backquoted = false; // every "'" sent as "`"
    const char *column = nullptr; // the update's own spelling ("ProphyLaxis", "[Maintenance]")
};

// One binding of a column to a control.
struct OperationRecordField
{
    const char *column; // as the statements spell it
    unsigned windows; // RecordWindow bits
    const char *control; // "txtSurgeon(0)", "dtpOperation(4)", "optTO", or a value's name
    TextForm form;
    Condition load;
    WriteRule write;
};

// The table, in the order of the load's groups, then the save's positions and updates.
std::span<const OperationRecordField> operationRecordFields();

// --- categories and option codes, used by the load and the save alike ---

struct Category
{
    const char *code;
    const char *word;
};
std::span<const Category> categories(); // "1" Medium ... "5" NSVD
QString categoryWord(const QString &code); // "" for an unknown code
QString categoryCode(const QString &word); // exact, case included; "" for any other text

// The codes of an option frame, by option index; empty for a name that is no option frame.
QStringList optionCodes(const QString &control);

// --- the state the conditions read ---

struct RecordContext
{
    QString siteCode;
    const core::clsParameters *parameters = nullptr;
    bool anesthesiaTabVisible = false;
};

bool holds(const Condition &condition, const RecordContext &context,
           const data::Recordset *row = nullptr);

// --- the back colours of the "Signature" buttons ---

constexpr quint32 signedColour = 8454016; // light green
constexpr quint32 unsignedColour = 8421631; // light red
void setBackColour(QPushButton *button, quint32 bgr);
quint32 backColour(const QPushButton *button);
// Show `text` in the box unless it already does: setting a box lays its text out again (and a
// text box reports a change) even for the same text, and a reload after a save or a sign-off
// finds most boxes as they were.
void showPlainText(QPlainTextEdit *box, const QString &text);
void showText(QLineEdit *box, const QString &text);

// Option buttons of one frame: none, or exactly one, selected.
class OptionGroup
{
public:
    OptionGroup() = default;
    explicit OptionGroup(QList<QRadioButton *> buttons) : m_buttons(std::move(buttons)) { }
    int selected() const; // -1 when none
    void select(int index) const; // out of range: nothing changes
    void clear() const;
    const QList<QRadioButton *> &buttons() const { return m_buttons; }

private:
    QList<QRadioButton *> m_buttons;
};

// The controls of one window by their names, with one adaptor per control kind.
class RecordControls
{
public:
    RecordControls() = default;
    // Not copied: the adaptors found for the table's rows point into the controls' own hash.
    RecordControls(const RecordControls &) = delete;
    RecordControls &operator=(const RecordControls &) = delete;

    void add(const QString &name, QLineEdit *box);
    void add(const QString &name, QPlainTextEdit *box);
    void add(const QString &name, QLabel *label);
    void add(const QString &name, QComboBox *combo);
    // A picker `mayBeBlank` shows an empty stored value as none (and gives none back) instead
    // of keeping the clearing's value. A time picker stands for a time on a day: that of `day`
    // while `day` shows one, else its own (the day it was stored or cleared with).
    void add(const QString &name, widgets::DatePicker *picker, bool mayBeBlank = false,
             const widgets::DatePicker *day = nullptr);
    void add(const QString &name, const OptionGroup &options);
    void add(const QString &name, QPushButton *signatureButton);
    void clear()
    {
        m_adaptors.clear();
        m_bound.clear();
        m_loaded.clear();
    }

    bool has(const QString &name) const { return m_adaptors.contains(name); }
    bool mayBeBlank(const QString &name) const;
    // Every box of `window` that writes a text column takes no more than the column holds
    // (a box with a smaller limit of its own keeps it).
    void limitToColumns(RecordWindow window);
    // Reads and writes a control in a text form. A picker refuses a text that is no date or
    // time (values::ValueError); an option frame ignores a code it does not know. A time
    // picker given a date and time takes both, given a time alone keeps its day.
    QString text(const QString &name, TextForm form = TextForm::Text) const;
    void setText(const QString &name, const QString &text, TextForm form = TextForm::Text);
    // A picker's point in time: a date picker's day at midnight, a time picker's time on its
    // day (seconds whole); Null while it shows none.
    QVariant point(const QString &name) const;
    bool isPicker(const QString &name) const;

    // What a binding's control shows, in the terms of the value the save writes from it, taken
    // and compared without formatting a text or making a date-time (the load takes one of
    // each binding): a picker's day and time of day to the second (the day of its paired date
    // picker while that shows one) or none; any other control's text or code as the save
    // writes it. Two are equal exactly when the save would write the same value.
    struct Shown
    {
        QString text;
        QDate day;
        QTime time;
        bool none = false; // a picker showing none
        friend bool operator==(const Shown &, const Shown &) = default;
    };
    // What the control of `field` (a row of operationRecordFields()) shows now.
    Shown shown(const OperationRecordField &field) const;

    // What the load left in a binding's control (`atLoad`) and the stored value it came from,
    // as read: while the control still shows `atLoad`, the save writes `stored` back as it was
    // (a Null stays Null, a time keeps its day).
    struct Loaded
    {
        bool remembered = false;
        bool read = false; // by the running load
        Shown atLoad;
        QVariant stored;
    };
    // The last load's memory of `field`, or nullptr when it left none.
    const Loaded *loaded(const OperationRecordField &field) const;

private:
    friend void LoadOperationRecord(RecordControls &controls, const data::Recordset &row,
                                    const RecordContext &context, RecordWindow window);

    struct Adaptor
    {
        std::function<QString(TextForm)> get;
        std::function<void(const QString &, TextForm)> set;
        QWidget *box = nullptr; // where text is typed: a line or multi-line box, a combo's line
        bool mayBeBlank = false; // a picker that shows an empty value as none
        widgets::DatePicker *picker = nullptr; // a date or time picker
        const widgets::DatePicker *day = nullptr; // the date picker a time lies on
        bool time = false; // a time picker
    };
    const Adaptor &adaptor(const QString &name) const;
    void insertAdaptor(const QString &name, Adaptor adaptor)
    {
        m_bound.clear(); // the table's adaptors are found again: the hash may move them
        m_adaptors.insert(name, std::move(adaptor));
    }
    // The adaptor of each row of the table (nullptr for a control not registered), found once
    // after the controls are registered: a load looks up no control by its name.
    const std::vector<const Adaptor *> &bound();
    static Shown shownBy(const Adaptor &a, const OperationRecordField &field,
                         const QString &control);
    // A picker takes a stored date or date-time (a date at midnight for TextForm::Date, else to
    // the second) as it takes the load's text of it, without the text; false when `a` is no
    // picker or `value` no date, for the caller to hand over the text.
    static bool showStored(const Adaptor &a, const QVariant &value, TextForm form);

    QHash<QString, Adaptor> m_adaptors;
    std::vector<const Adaptor *> m_bound;
    std::vector<Loaded> m_loaded; // by the binding's row in operationRecordFields()
};

// The value the save writes for a binding (its write rule's form): a text (backquoted where the
// rule says), a code, a picker's date or time: text in the fixed forms "mm/dd/yyyy" and
// "mm/dd/yyyy hh:mm:ss AM/PM" for a procedure's argument (`Picker`), a date-time for an
// update (`Date`, `Time`), Null for a picker showing none. A binding left as the load put it
// writes its stored value.
QVariant writtenValue(const RecordControls &controls, const OperationRecordField &field);

// The characters a text column of the window's table holds (tbDRChart, or tbORMasterFile for
// the nurses' record); 0 for a column without a size.
int columnLength(const char *column, RecordWindow window);

// The value of a column in a text form ("" for Null); a missing column throws data::DbError.
QString columnText(const data::Recordset &row, const QString &column, TextForm form);

// Puts every column of `row` that the table binds for `window` into its control, group by group
// under the rows' conditions. Rows whose control the window has not registered are skipped.
void LoadOperationRecord(RecordControls &controls, const data::Recordset &row,
                         const RecordContext &context, RecordWindow window);

// Base of the three record windows: the hand-over members the patient index sets, and the
// question on the way out.
class OperationRecordForm : public widgets::Window
{
    Q_OBJECT
public:
    explicit OperationRecordForm(widgets::WindowKind kind = widgets::WindowKind::TopLevel,
                                 int styles = widgets::NoStyle);

    QString RefNum;
    QString ProcedureID;
    QString ProcedureName;
    QString ClinicalRevenueID;
    std::int16_t OperatingNum = 0;

    // Whether the person changed the record since its load or its last save.
    bool holdsChange() const { return m_kept.differs(); }
    bool holdsWork() const override { return holdsChange(); }

protected:
    // Unloading clears the hand-over; ClinicalRevenueID stays.
    void clearHandOver();
    // The record as it stands is what the person has kept (a save went through).
    void keepEntries() { m_kept.take(*this); }
    // Every way out of a changed record asks the Close button's question (record_commands.h);
    // No keeps the window and the change.
    bool confirmLeave() override;

private:
    widgets::EntrySnapshot m_kept;
};

} // namespace or_record
