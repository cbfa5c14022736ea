#pragma once

// The six department exam pickers: one design, six windows. Each holds one check-box list of its
// department's exams; checking an exam runs the pending and repeat gates, asks the remarks,
// prices the exam and writes one order row into the workspace's order grid; unchecking takes
// the row out again. The pickers stay loaded and hidden between showings, so their marks persist.

#include "platform/widgets/window_model.h"

#include <QString>
#include <QStringList>
#include <optional>

class QLineEdit;
class QPushButton;

namespace widgets {
class CheckListBox;
} // namespace widgets

namespace workspace {
class frmFinal;
} // namespace workspace

namespace orders {

// What makes one picker differ from the others.
struct PickerDesign
{
    const char *windowClass; // "frmCTfile"
    const char *caption;
    const char *department; // "CT"
    const char *list; // "lstListCT": the order row's LIST cell
    const char *deptBox; // "txtCtdept"
    const char *closeButton; // "cmdCTExit"
    const char *closeCaption; // "&Close" or "&Exit"
    int width; // twips
    int height;
    bool priced; // audiometry prices nothing and writes STAT empty
    bool blanksWholeRow; // audiometry empties every cell of an only row
    bool movable;
};

// The six designs, in the order of the Other Departments codes "PT", "CT", "PA", "AU", "NU", "HS".
const QList<PickerDesign> &pickerDesigns();
// The design of a department code; nullptr for a department without a picker.
const PickerDesign *pickerDesign(const QString &department);

class ExamPicker : public widgets::Window
{
    Q_OBJECT
public:
    explicit ExamPicker(const PickerDesign &design);

    const PickerDesign &design() const { return m_design; }

    // The workspace's initialisation: loads the window (hidden) and fills the list afresh.
    void fillList(const QStringList &lines);

    // Before each showing: the first exam current, the keyboard in the list.
    void showAtFirstExam();

    // The list's click and the close button's click.
    void lstList_Click();
    void cmdExit_Click();

    widgets::CheckListBox *lstList = nullptr;
    QLineEdit *txtDept = nullptr; // the hidden department box: the Other Departments line
    QPushButton *cmdExit = nullptr;

protected:
    void onLoad() override;

private:
    void click();
    void uncheckCurrent(const QString &line);
    int rowOfLine(const workspace::frmFinal &workspace, const QString &line) const;
    void removeRow(const QString &line);
    void writeRow(const QString &line, const QString &amount);

    const PickerDesign &m_design;
    bool m_toggled = false; // the mark of a line changed since the last click
};

class frmAudio : public ExamPicker
{
    Q_OBJECT
public:
    frmAudio();
};

class frmCTfile : public ExamPicker
{
    Q_OBJECT
public:
    frmCTfile();

protected:
    void onLoad() override;
};

class frmNuclear : public ExamPicker
{
    Q_OBJECT
public:
    frmNuclear();
};

class frmPTFile : public ExamPicker
{
    Q_OBJECT
public:
    frmPTFile();
};

class frmRTfile : public ExamPicker
{
    Q_OBJECT
public:
    frmRTfile();
};

class frmHeart : public ExamPicker
{
    Q_OBJECT
public:
    frmHeart();
};

// The AMOUNT a picker's row of `list` ("lstListCT") gets when it is priced again for the
// patient as the workspace's header stands (audiometry's stays empty); nothing for a list that
// is no picker's. A failing read is thrown.
std::optional<QString> pickerRowAmount(const QString &list, const QString &dept,
                                       const QString &code);

// The picker of a department code (loaded or not); nullptr for a department without one.
ExamPicker *examPicker(const QString &department);

} // namespace orders
