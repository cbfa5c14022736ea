#pragma once

#include "core/app_state.h"
#include "platform/widgets/window_model.h"

#include <QString>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace widgets {
class FlexGrid;
} // namespace widgets

namespace workspace {

// The answer of the remarks dialog: app().RemarksEntryResult (its reader fields stay unused).
using RemarksEntryResult = core::RemarksEntry;

// "Remarks Entry": the priority, remarks, reason, specimen, morning pick-up and portable machine
// of one exam on its way into the order grid. Enter writes the admission's transplant and
// dialysis flags and re-reads them; Escape sets Cancelled. The answer is
// app().RemarksEntryResult.
class frmRemarks : public widgets::Window
{
    Q_OBJECT
public:
    frmRemarks();

    // Set by the caller before the dialog shows; they outlive a closing.
    QString ExamID; // read for a laboratory exam only
    QString DeptID; // "LB", "US", "XR", "MI", "MR", "CT", "AU", "HS", "NU", "PT", "PA"

    // The calling order for one exam: the two properties, the specimen part disabled for any
    // department but "LB", the modal show. Returns the answer; Cancelled tells an Escape (the
    // caller sets it back to false once seen).
    static const RemarksEntryResult &ask(const QString &deptId, const QString &examId = QString());

    // --- controls ---
    QLabel *lblExam = nullptr;
    QRadioButton *Option1[2] = {}; // 0 Routine, 1 Stat
    QCheckBox *chkAMPickUp = nullptr;
    QGroupBox *fraSpecimen = nullptr;
    QLabel *lblSpecimen[2] = {}; // 0 the caption, 1 the specimen's description
    QPushButton *cmdSpecimen = nullptr;
    QCheckBox *chkPortable = nullptr;
    QLabel *lblRemarks[2] = {};
    QPlainTextEdit *txtRemarks = nullptr;
    QPlainTextEdit *txtReason = nullptr;
    QPushButton *Command1 = nullptr;
    QFrame *Picture1 = nullptr;
    QLabel *lblHeading = nullptr;
    widgets::FlexGrid *mshflexSpecimen = nullptr;

    // --- handlers (public so that tests drive them as the controls do) ---
    void Command1_Click();
    void cmdSpecimen_Click();
    void mshflexSpecimen_Click();
    void chkAMPickUp_Click();
    void Option1_Click(int index);
    void Form_Click();
    void cancel(); // Escape

protected:
    void onLoad() override;
    void onActivate() override;
    void onKeyDown(int &keyCode, Qt::KeyboardModifiers shift) override;
    void onKeyPress(int &keyAscii) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildControls();
    void loadStep();
    void resetSpecimenList();
    void openSpecimenList();
    void chooseOption(int index);
    bool reasonMissing() const;
    void writeFlags();

    QString m_transplantLabel;
    QString m_dialysisLabel;
    bool m_activated = false;
};

} // namespace workspace
