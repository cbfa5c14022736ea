/*
 * Asks for a remark and, for laboratory requests, a specimen, and leaves both answers in the
 * shared application state. The caller's exam and department are set before the window is shown
 * modally; loading clears earlier answers, looks up the exam's specimen and, when several
 * specimens are possible, lays a pick list over the form. The Ok button and the close box pass
 * through the same check, which refuses a laboratory request without a specimen. Because the
 * answers are shared, they must be read before the dialog is next opened, since loading empties
 * them.
 */
#include "assessment/frmClinicalAssessmentRemarks.h"

#include "components/column_limits.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/request_checks.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"
#include "workspace/lab_samples.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace assessment {

namespace {

constexpr int MaxRemarkLength = 100;

QColor lightCyan()
{
    return QColor(0xC0, 0xFF, 0xFF);
}

// Works on a copy of the widget's palette so that its other colours survive. Auto-fill is switched
// on because a plain widget does not otherwise paint its background role.
void paint(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The remark as the line keeps it: trimmed, no apostrophe (a grave accent instead), no line
// break (a blank for each CR and each LF).
QString cleanRemark(const QString &typed)
{
    // Trimming comes first, so breaks at either end vanish instead of becoming blanks. The
    // replacements are one character for one, so the text cannot grow past the box's limit.
    QString text = typed.trimmed();
    text.replace(QLatin1Char('\''), QLatin1Char('`'));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

frmClinicalAssessmentRemarks::frmClinicalAssessmentRemarks()
    : Window(widgets::WindowKind::Dialog, widgets::FixedBorder | widgets::CenterScreen)
{ }

void frmClinicalAssessmentRemarks::ask(const QString &examId, const QString &deptId)
{
    auto &dialog = widgets::instance<frmClinicalAssessmentRemarks>();
    // Both must be set before showModal, because loading the window already depends on them for
    // the laboratory test and the specimen lookup.
    dialog.ExamID = examId;
    dialog.DeptID = deptId;
    dialog.showModal();
}

void frmClinicalAssessmentRemarks::onLoad()
{
    buildControls();
    core::AppState &state = core::app();
    mvarSpecimentID.clear();
    state.AssessmentRemarks.clear();
    state.AssessmentSpecimenID.clear();
    // Reset on each load, or an Ok from an earlier showing would let the close box skip its check.
    m_confirmed = false;
    lblSpecimen[1]->setEnabled(true);
    cmdSpecimen->setEnabled(true);
    layOutSpecimenList();
    // Other departments stop here with an empty specimen code, which confirm() accepts for them.
    if (!isLaboratory()) {
        fraSpecimen->setEnabled(false);
        fraSpecimen->hide();
        return;
    }
    fraSpecimen->setEnabled(true);
    fraSpecimen->show();
    core::guarded([&] {
        // The lookup returns the description for the label and hands the code back through
        // mvarSpecimentID.
        lblSpecimen[1]->setText(core::GetLabExamSpecimen(ExamID.trimmed(), mvarSpecimentID));
    });
    // Copied after the lookup: if no code was found this stays empty, and confirm() insists on a
    // pick from the list.
    state.AssessmentSpecimenID = mvarSpecimentID;
    showSpecimenList();
}

void frmClinicalAssessmentRemarks::buildControls()
{
    setWindowTitle(QStringLiteral("Remarks and Lab Specimen"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9.75);
    setFont(arial);
    resizeTwips(4800, 3000);

    fraSpecimen = new QFrame(this);
    fraSpecimen->setObjectName(QStringLiteral("fraSpecimen"));
    widgets::place(fraSpecimen, 60, 60, 4620, 480);
    lblSpecimen[0] = new QLabel(QStringLiteral("Specimen"), fraSpecimen);
    widgets::place(lblSpecimen[0], 60, 90, 900, 285);
    lblSpecimen[1] = new QLabel(fraSpecimen);
    lblSpecimen[1]->setObjectName(QStringLiteral("lblSpecimen_1"));
    lblSpecimen[1]->setFrameShape(QFrame::Box);
    paint(lblSpecimen[1], QPalette::Window, Qt::white);
    widgets::place(lblSpecimen[1], 1020, 60, 3000, 345);
    cmdSpecimen = new QPushButton(QStringLiteral("..."), fraSpecimen);
    cmdSpecimen->setAutoDefault(false);
    widgets::place(cmdSpecimen, 4080, 45, 480, 375);
    connect(cmdSpecimen, &QPushButton::clicked, this, [this] { cmdSpecimen_Click(); });

    lblSpecimen[2] = new QLabel(QStringLiteral("Remarks"), this);
    widgets::place(lblSpecimen[2], 120, 600, 1200, 285);
    txtRemarks = new QPlainTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    components::limitToColumn(txtRemarks, QStringLiteral("STATION..tbDRAssessment.Remarks"));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    paint(txtRemarks->viewport(), QPalette::Base, lightCyan());
    widgets::place(txtRemarks, 120, 900, 4560, 1365);
    connect(txtRemarks, &QPlainTextEdit::textChanged, this, [this] {
        // The box takes at most 100 characters, as a plain text box limits them.
        const QString text = txtRemarks->toPlainText();
        // Setting the text fires textChanged again; the second pass finds exactly 100 characters
        // and stops, so the handler does not loop.
        if (text.size() > MaxRemarkLength)
            txtRemarks->setPlainText(text.left(MaxRemarkLength));
    });

    cmdOption = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    cmdOption->setAutoDefault(false);
    widgets::place(cmdOption, 3480, 2370, 1200, 450);
    connect(cmdOption, &QPushButton::clicked, this, [this] { cmdOption_Click(); });

    // The pick list lies over the other controls and starts hidden; showSpecimenList raises it
    // when it is needed.
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    paint(Picture1, QPalette::Window, QColor(0x00, 0x80, 0x80));
    widgets::place(Picture1, 360, 480, 4080, 2280);
    lblHeading = new QLabel(QStringLiteral("Click on the list to select a specimen"), Picture1);
    widgets::place(lblHeading, 60, 60, 3960, 285);
    mshflexSpecimen = new widgets::FlexGrid(Picture1);
    mshflexSpecimen->setObjectName(QStringLiteral("mshflexSpecimen"));
    mshflexSpecimen->setSelectionByRow(true);
    widgets::place(mshflexSpecimen, 60, 375, 3960, 1845);
    connect(mshflexSpecimen, &widgets::FlexGrid::click, this, [this] { mshflexSpecimen_Click(); });
    // Enter picks the row the arrow keys chose, as a click does.
    widgets::onEnter(mshflexSpecimen, [this] { mshflexSpecimen_Click(); });
    Picture1->hide();
}

bool frmClinicalAssessmentRemarks::isLaboratory() const
{
    // An exact comparison: "LB" with added blanks or in lower case would not count as laboratory.
    return DeptID == u"LB";
}

void frmClinicalAssessmentRemarks::onActivate()
{
    // Must come before the focus test below, because it decides whether the pick list is showing.
    if (isLaboratory())
        showSpecimenList();
    // Unless a specimen is to be picked first, the nurse types the remark at once.
    if (Picture1->isHidden())
        txtRemarks->setFocus();
}

void frmClinicalAssessmentRemarks::layOutSpecimenList()
{
    workspace::clearSampleList(*mshflexSpecimen, 3000);
}

void frmClinicalAssessmentRemarks::showSpecimenList()
{
    layOutSpecimenList();
    // Without multiple specimens the list stays hidden, so the "..." button brings up nothing and
    // the looked-up specimen stands.
    if (!core::app().MultipleSpecimens) {
        Picture1->hide();
        return;
    }
    core::guarded([&] { workspace::fillSampleList(*mshflexSpecimen, ExamID); });
    Picture1->show();
    // Raised above the remark box and button it overlaps, then given the focus so that the arrow
    // keys and Enter work at once.
    Picture1->raise();
    mshflexSpecimen->setFocus();
}

void frmClinicalAssessmentRemarks::cmdSpecimen_Click()
{
    showSpecimenList();
}

void frmClinicalAssessmentRemarks::mshflexSpecimen_Click()
{
    const std::optional<workspace::LabSample> picked = workspace::currentSample(*mshflexSpecimen);
    // With no sample on the current row, the list stays open and the earlier choice is unchanged.
    if (!picked)
        return;
    // Code and description are replaced together, since confirm() demands both and the label is
    // what the user sees.
    core::app().AssessmentSpecimenID = picked->code;
    lblSpecimen[1]->setText(picked->description);
    Picture1->hide();
    txtRemarks->setFocus();
}

void frmClinicalAssessmentRemarks::Form_Click()
{
    if (Picture1->isVisible())
        Picture1->hide();
}

void frmClinicalAssessmentRemarks::mousePressEvent(QMouseEvent *event)
{
    // A press on the bare form closes the list without picking; the specimen chosen before
    // remains.
    Form_Click();
    Window::mousePressEvent(event);
}

bool frmClinicalAssessmentRemarks::confirm()
{
    core::AppState &state = core::app();
    // Either part missing counts as no specimen. The list is offered again straight after the
    // message, though it opens only when there are multiple specimens.
    if (isLaboratory()
        && (state.AssessmentSpecimenID.isEmpty() || lblSpecimen[1]->text().isEmpty())) {
        widgets::msgBox(QStringLiteral("Please select specimen!"), widgets::vbExclamation,
                        QStringLiteral("Notification"));
        showSpecimenList();
        return false;
    }
    // A blank remark writes nothing, so the shared remark keeps the empty value given at load.
    if (!txtRemarks->toPlainText().trimmed().isEmpty())
        state.AssessmentRemarks = cleanRemark(txtRemarks->toPlainText());
    // Once DeptID is cleared, isLaboratory() is false and the specimen test no longer applies, so
    // a successful confirm() should not be followed by another for the same request.
    ExamID.clear();
    DeptID.clear();
    return true;
}

void frmClinicalAssessmentRemarks::cmdOption_Click()
{
    if (!confirm())
        return;
    // Set before unload(), whose handler would otherwise run confirm() a second time on the
    // cleared IDs.
    m_confirmed = true;
    unload();
}

void frmClinicalAssessmentRemarks::onUnload(bool &cancel)
{
    // The close box answers as "&Ok": the remark typed is kept, a missing specimen refused.
    if (!m_confirmed && !confirm())
        cancel = true;
}

} // namespace assessment
