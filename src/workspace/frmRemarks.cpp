/*
 * Runs the modal dialog that asks for the priority, specimen, remarks and reason of one exam and
 * leaves the answers in the RemarksEntryResult of the application state. ask() stores the ids,
 * loads the dialog and shows it; loading resets most of the result, and the first activation sets
 * the default choices. Accepting checks the input, copies the controls into the result and closes,
 * while cancelling just marks the result as cancelled. Choosing Routine or Stat rewrites the
 * remarks box, so code that sets both must choose the option first.
 */
#include "workspace/frmRemarks.h"

#include "components/column_limits.h"
#include "components/key_press.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/patient_flags.h"
#include "core/request_checks.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"
#include "workspace/frmFinal.h"
#include "workspace/lab_samples.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace workspace {

namespace {

// These two index Option1 and are the values passed to chooseOption and Option1_Click.
constexpr int Routine = 0;
constexpr int Stat = 1;
// Applied to typed characters in onKeyPress; text set by code does not pass through that check.
constexpr int MaxBoxLength = 100;

const QString notification = QStringLiteral("Notification");

// The match is exact: case counts and nothing is trimmed.
bool isDept(const QString &dept, std::initializer_list<const char *> codes)
{
    for (const char *code : codes)
        if (dept == QLatin1String(code))
            return true;
    return false;
}

int allUppers(int keyAscii)
{
    using components::KeyAssistLib::KeyPress;
    // Without a registered helper the key passes through unchanged, so typing still works but is
    // not put in capitals.
    if (const auto *filter = core::app().KeyPressHelper.get<KeyPress>())
        return filter->AllUppers(keyAscii);
    return keyAscii;
}

// A specimen is shown by its description, or by its code when it has none.
QString specimenText(const QString &code, const QString &description)
{
    // A blank description with code " 12 " gives "12"; a real description is returned as it
    // stands, untrimmed.
    return description.trimmed().isEmpty() ? code.trimmed() : description;
}

} // namespace

frmRemarks::frmRemarks()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NoControlBox | widgets::NotMovable
                 | widgets::CenterOwner)
{
    // Lets the form see keys before the focused control does, which onKeyDown and onKeyPress need
    // to swallow them.
    setKeyPreview(true);
}

// Returns a reference to the shared result, not to a separate answer: the next call resets it.
// Callers should test Cancelled before using the other fields.
const RemarksEntryResult &frmRemarks::ask(const QString &deptId, const QString &examId)
{
    frmRemarks &dialog = widgets::instance<frmRemarks>();
    // With an empty examId the dialog keeps the ExamID it already holds. Accepting clears that
    // field; cancelling does not.
    if (!examId.isEmpty())
        dialog.ExamID = examId;
    // Both ids must be in place before load(), because loadStep looks up the default specimen from
    // them.
    dialog.DeptID = deptId;
    // The load enables the specimen part; any department but the laboratory has none.
    dialog.load();
    if (deptId.trimmed() != QLatin1String("LB")) {
        dialog.lblSpecimen[1]->setEnabled(false);
        dialog.cmdSpecimen->setEnabled(false);
    }
    dialog.showModal();
    return core::app().RemarksEntryResult;
}

// The controls have to exist first, as loadStep writes to the specimen label and the list.
void frmRemarks::onLoad()
{
    buildControls();
    loadStep();
}

void frmRemarks::buildControls()
{
    setWindowTitle(QStringLiteral("Remarks Entry"));
    resizeTwips(5265, 5835);
    lblExam = new QLabel(QStringLiteral("Examination Type"), this);
    widgets::place(lblExam, 120, 150, 1700, 255);
    Option1[Routine] = new QRadioButton(QStringLiteral("Routine"), this);
    widgets::place(Option1[Routine], 1920, 120, 1200, 315);
    Option1[Stat] = new QRadioButton(QStringLiteral("Stat"), this);
    widgets::place(Option1[Stat], 3240, 120, 1200, 315);
    // toggled also fires when code checks a button, which chooseOption relies on. Each change
    // fires for the button going off as well, so only the one going on is handled.
    for (int i : {Routine, Stat})
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Option1_Click(i);
        });

    chkAMPickUp = new QCheckBox(QStringLiteral("In AM Pick UP"), this);
    widgets::place(chkAMPickUp, 120, 510, 2400, 315);
    // clicked, unlike toggled, does not fire for setChecked, so the handler runs for the user's
    // own clicks.
    connect(chkAMPickUp, &QCheckBox::clicked, this, [this] { chkAMPickUp_Click(); });

    fraSpecimen = new QGroupBox(this);
    widgets::place(fraSpecimen, 120, 870, 5025, 615);
    lblSpecimen[0] = new QLabel(QStringLiteral("Specimen"), fraSpecimen);
    widgets::place(lblSpecimen[0], 120, 210, 900, 255);
    lblSpecimen[1] = new QLabel(fraSpecimen);
    lblSpecimen[1]->setFrameShape(QFrame::Box);
    lblSpecimen[1]->setAutoFillBackground(true);
    QPalette white = lblSpecimen[1]->palette();
    white.setColor(QPalette::Window, Qt::white);
    lblSpecimen[1]->setPalette(white);
    widgets::place(lblSpecimen[1], 1080, 180, 3300, 315);
    cmdSpecimen = new QPushButton(QStringLiteral("..."), fraSpecimen);
    widgets::place(cmdSpecimen, 4440, 165, 465, 345);
    connect(cmdSpecimen, &QPushButton::clicked, this, [this] { cmdSpecimen_Click(); });

    chkPortable = new QCheckBox(QStringLiteral("Use Portable Machine"), this);
    widgets::place(chkPortable, 120, 1560, 2400, 315);

    lblRemarks[0] = new QLabel(QStringLiteral("Remarks"), this);
    widgets::place(lblRemarks[0], 120, 1950, 5025, 255);
    txtRemarks = new QPlainTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    components::limitToColumn(txtRemarks,
                              QStringLiteral("STATION..tbNurseCommunicationFile.Remarks"));
    widgets::place(txtRemarks, 120, 2220, 5025, 1215);
    lblRemarks[1]
        = new QLabel(QStringLiteral("Reason of Procedure ( Excluding Additional Requests )"), this);
    widgets::place(lblRemarks[1], 120, 3510, 5025, 255);
    txtReason = new QPlainTextEdit(this);
    txtReason->setObjectName(QStringLiteral("txtReason"));
    txtReason->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    components::limitToColumn(txtReason,
                              QStringLiteral("STATION..tbNurseCommunicationFile.Reason"));
    widgets::place(txtReason, 120, 3780, 5025, 1215);

    // Alt+E finishes the dialog from the keyboard: the remarks boxes take Enter as a new line.
    Command1 = new QPushButton(QStringLiteral("&Enter"), this);
    // Keeps Enter in another control from pressing this button by default and closing the dialog
    // early.
    Command1->setAutoDefault(false);
    widgets::place(Command1, 3945, 5130, 1200, 495);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    // The specimen list lies over the specimen frame and the remarks box. It stays hidden until
    // openSpecimenList finds samples to offer.
    Picture1 = new QFrame(this);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    widgets::place(Picture1, 360, 870, 4545, 3135);
    lblHeading = new QLabel(QStringLiteral("Click on the list to select specimen"), Picture1);
    widgets::place(lblHeading, 60, 60, 4425, 255);
    mshflexSpecimen = new widgets::FlexGrid(Picture1);
    mshflexSpecimen->setSelectionByRow(true);
    widgets::place(mshflexSpecimen, 60, 375, 4425, 2700);
    connect(mshflexSpecimen, &widgets::FlexGrid::click, this, [this] { mshflexSpecimen_Click(); });
    // Enter picks the row the arrow keys chose, as a click does.
    widgets::onEnter(mshflexSpecimen, [this] { mshflexSpecimen_Click(); });
    Picture1->hide();
}

// Clears what the last exam left in the shared result. IsStat and the transplant and dialysis ids
// are not touched here; they are written when the dialog is accepted.
void frmRemarks::loadStep()
{
    core::AppState &state = core::app();
    RemarksEntryResult &result = state.RemarksEntryResult;
    lblSpecimen[1]->setEnabled(true);
    cmdSpecimen->setEnabled(true);
    result.Remarks.clear();
    result.Reason.clear();
    // Stays "0" until the user picks from the list. The default specimen looked up below fills the
    // label only, and its code is not copied here.
    result.SpecimenID = QStringLiteral("0");
    result.Cancelled = false;
    resetSpecimenList();
    // Both labels are kept from the moment of loading, and writeFlags translates these copies into
    // ids on accept.
    m_transplantLabel = state.TransplantLabel;
    m_dialysisLabel = state.DialysisLabel;
    result.AMPickUp = false;
    // Lets the next activation set the defaults for this opening.
    m_activated = false;
    if (DeptID == QLatin1String("LB")) {
        core::guarded([&] {
            QString code;
            // The call hands back the specimen's code through its second argument, which
            // specimenText falls back on when the description is blank.
            const QString description = core::GetLabExamSpecimen(ExamID.trimmed(), code);
            lblSpecimen[1]->setText(specimenText(code, description));
        });
    }
    fraSpecimen->show();
}

void frmRemarks::onActivate()
{
    // Once per opening: a message box over the dialog must not reset the choices.
    if (m_activated)
        return;
    // Set before the work below, since an error message raised by one of its guarded calls could
    // activate the dialog again.
    m_activated = true;
    core::app().RemarksEntryResult.UsePortable = false;
    const bool laboratory = DeptID == QLatin1String("LB");
    if (laboratory)
        openSpecimenList();
    chkPortable->setVisible(isDept(DeptID, {"US", "XR"}));
    chkAMPickUp->setVisible(laboratory);
    for (QRadioButton *option : Option1)
        option->setEnabled(true);
    // Also empties the remarks through Option1_Click, even when Routine is already chosen.
    chooseOption(Routine);
    // The catalogue's setting comes after the defaults, so a Stat-only exam opens on Stat.
    if (laboratory)
        core::guarded(
            [&] { core::SetStatOption(ExamID.trimmed(), Option1[Routine], Option1[Stat]); });
    // What is typed first goes into the remarks, unless a specimen must be picked first.
    if (Picture1->isHidden())
        txtRemarks->setFocus();
}

void frmRemarks::resetSpecimenList()
{
    clearSampleList(*mshflexSpecimen, 4000);
}

void frmRemarks::openSpecimenList()
{
    resetSpecimenList();
    // Unless multiple specimens are switched on, the list never opens and the default specimen on
    // the label stands. The "..." button comes through here too.
    if (!core::app().MultipleSpecimens) {
        Picture1->hide();
        return;
    }
    core::guarded([&] {
        // With no samples the panel is not opened, so the user isn't left facing an empty list.
        if (fillSampleList(*mshflexSpecimen, ExamID) > 0) {
            Picture1->show();
            Picture1->raise();
            // Focus goes to the list so the arrow keys and Enter can pick a row at once.
            mshflexSpecimen->setFocus();
        }
    });
}

void frmRemarks::cmdSpecimen_Click()
{
    openSpecimenList();
}

void frmRemarks::mshflexSpecimen_Click()
{
    // With no sample on the current row the list stays open and the earlier choice is kept.
    const std::optional<LabSample> picked = currentSample(*mshflexSpecimen);
    if (!picked)
        return;
    core::app().RemarksEntryResult.SpecimenID = picked->code;
    lblSpecimen[1]->setText(specimenText(picked->code, picked->description));
    Picture1->hide();
    txtRemarks->setFocus();
}

// A click on the form beside the list closes it without picking, leaving SpecimenID and the label
// as they were.
void frmRemarks::Form_Click()
{
    if (Picture1->isVisible())
        Picture1->hide();
}

void frmRemarks::mousePressEvent(QMouseEvent *event)
{
    Form_Click();
    Window::mousePressEvent(event);
}

// Runs Option1_Click exactly once either way. Checking a button that is already checked sends no
// toggled signal, so in that case the handler is called directly.
void frmRemarks::chooseOption(int index)
{
    if (Option1[index]->isChecked())
        Option1_Click(index);
    else
        Option1[index]->setChecked(true);
}

// Replaces whatever is in the remarks box: "STAT" for Stat, nothing for Routine. Text typed before
// the switch is lost.
void frmRemarks::Option1_Click(int index)
{
    txtRemarks->setPlainText(index == Stat ? QStringLiteral("STAT") : QString());
}

void frmRemarks::chkAMPickUp_Click()
{
    RemarksEntryResult &result = core::app().RemarksEntryResult;
    if (chkAMPickUp->isChecked()) {
        // Must come before the remarks text is set, because choosing Routine empties the box.
        chooseOption(Routine);
        Option1[Stat]->setEnabled(false);
        txtRemarks->setPlainText(QStringLiteral("In AM PICK UP"));
        result.AMPickUp = true;
        return;
    }
    txtRemarks->clear();
    Option1[Stat]->setEnabled(true);
    // Unticking applies the exam's own Stat setting again. Stat is enabled first, so that this
    // setting has the last word.
    core::guarded([&] { core::SetStatOption(ExamID.trimmed(), Option1[Routine], Option1[Stat]); });
    result.AMPickUp = false;
}

// True when a reason is required and the box holds nothing but white space. With the setting on,
// department "CT" and a reason of two blanks give true; "LB" gives false whatever the box holds.
bool frmRemarks::reasonMissing() const
{
    const core::AppState &state = core::app();
    const bool required = state.HospitalSettings.SiteCode.trimmed() == QLatin1String("VOQ")
        || state.HospitalSettings.blnRequireRadioReason;
    return required && isDept(DeptID, {"MR", "MI", "CT", "US", "XR"})
        && txtReason->toPlainText().trimmed().isEmpty();
}

// Copies the controls into the shared result and closes. A failed check returns early with the
// dialog still open and the ids kept, so the user can correct the entry and press the button
// again.
void frmRemarks::Command1_Click()
{
    RemarksEntryResult &result = core::app().RemarksEntryResult;
    if (reasonMissing()) {
        widgets::msgBox(QStringLiteral("Please enter reason of procedure!"), widgets::vbCritical,
                        notification);
        txtReason->setFocus();
        return;
    }
    result.UsePortable = chkPortable->isChecked();
    if (DeptID == QLatin1String("LB") && result.SpecimenID.isEmpty()) {
        widgets::msgBox(QStringLiteral("Please select specimen!"), widgets::vbExclamation,
                        notification);
        openSpecimenList();
        return;
    }
    result.IsStat = Option1[Stat]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    result.Remarks = txtRemarks->toPlainText();
    result.Reason = txtReason->toPlainText();
    writeFlags();
    // An error while storing or showing the patient's flags keeps the dialog open. With no
    // workspace loaded the step is skipped and counts as done, so the dialog still closes.
    if (!core::guarded([&] {
            frmFinal *workspace = loadedWorkspace();
            if (!workspace)
                return;
            core::UpdateOtherInfo(workspace->admissionNumber());
            core::ShowPatientFlags(*workspace);
        }))
        return;
    result.AMPickUp = chkAMPickUp->isChecked();
    // Cleared so that this exam's ids do not carry over to the next opening.
    ExamID.clear();
    DeptID.clear();
    unload();
}

// Turns the label texts kept at load into ids: " Pre-Dialysis " is trimmed and gives "1". A text
// not listed here changes nothing, so the id already in the shared result stays.
void frmRemarks::writeFlags()
{
    RemarksEntryResult &result = core::app().RemarksEntryResult;
    const QString transplant = m_transplantLabel.trimmed();
    if (transplant == QLatin1String("Non-Transplant"))
        result.TransplantID = QStringLiteral("0");
    else if (transplant == QLatin1String("Transplant"))
        result.TransplantID = QStringLiteral("1");
    const QString dialysis = m_dialysisLabel.trimmed();
    if (dialysis == QLatin1String("None"))
        result.DialysisID = QStringLiteral("0");
    else if (dialysis == QLatin1String("Pre-Dialysis"))
        result.DialysisID = QStringLiteral("1");
    else if (dialysis == QLatin1String("Post-Dialysis"))
        result.DialysisID = QStringLiteral("2");
}

// Sets no field but Cancelled, so a specimen picked before Escape is still in the result.
void frmRemarks::cancel()
{
    core::app().RemarksEntryResult.Cancelled = true;
    DeptID.clear();
    unload();
}

void frmRemarks::onKeyDown(int &keyCode, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift)
    if (keyCode == Qt::Key_Escape) {
        // Zeroing the code marks the key as used before the dialog unloads.
        keyCode = 0;
        cancel();
    }
}

void frmRemarks::onKeyPress(int &keyAscii)
{
    // Apostrophes are dropped whichever control has the focus; the length limit and the capitals
    // below apply to the two text boxes alone.
    if (keyAscii == '\'') {
        keyAscii = 0;
        return;
    }
    auto *box = qobject_cast<QPlainTextEdit *>(focusWidget());
    if (!box || (box != txtRemarks && box != txtReason))
        return;
    // At 100 characters a typed "A" (65) is dropped, while Backspace (8) and Enter (13) are below
    // 32 and pass. With a selection the character is let through, as it replaces text instead of
    // adding to it.
    if (keyAscii >= 32 && box->toPlainText().size() >= MaxBoxLength
        && !box->textCursor().hasSelection()) {
        keyAscii = 0;
        return;
    }
    keyAscii = allUppers(keyAscii);
}

} // namespace workspace
