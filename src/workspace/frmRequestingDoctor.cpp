#include "workspace/frmRequestingDoctor.h"

#include "components/code_search.h"
#include "components/key_press.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/window_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace workspace {

namespace {

constexpr int DoctorKind = 1;
const QString notification = QStringLiteral("Notification");

int allUppers(int keyAscii)
{
    using components::KeyAssistLib::KeyPress;
    if (const auto *filter = core::app().KeyPressHelper2.get<KeyPress>())
        return filter->AllUppers(keyAscii);
    return keyAscii;
}

components::CodeFinderLib::clsCodeSearch *codeSearch()
{
    return core::app().CodeSearch.get<components::CodeFinderLib::clsCodeSearch>();
}

} // namespace

frmRequestingDoctor::frmRequestingDoctor()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NoControlBox | widgets::CenterScreen)
{
    setKeyPreview(true);
    keepControlsAcrossUnloads(); // asked on many saves
}

std::optional<RequestingDoctorResult> frmRequestingDoctor::ask(const core::RetryQuestion &question)
{
    frmRequestingDoctor &dialog = widgets::instance<frmRequestingDoctor>();
    dialog.m_question = question;
    dialog.load();
    dialog.showModal();
    if (!dialog.m_confirmed)
        return std::nullopt;
    return core::app().RequestingDoctorResult;
}

void frmRequestingDoctor::onLoad()
{
    m_confirmed = false;
    m_calledOff = false;
    if (!cmdOption) {
        buildControls();
        connectControls();
        // OK first in the tab order: a prefilled doctor is confirmed with Enter.
        setTabOrder(cmdOption, codeBox());
        setTabOrder(codeBox(), nameBox());
        setTabOrder(nameBox(), cmdReqDoc);
    }
    // Back to design state: the last save's doctor is looked up anew or typed anew.
    nameBox()->setText(QString());
    nameBox()->setEnabled(false);
    m_checkedCode.clear();
    codeBox()->setText(core::app().CurrentPatient.AttendingDoctor1Code);
    core::app().RequestingDoctorResult = {};
    if (!codeBox()->text().trimmed().isEmpty())
        validateCode();
    // The dialog opens on OK, whatever box the load's validation pointed at: a refused
    // attending code is told once, and the first OK then asks for the doctor instead of
    // running the code box's leave-check again.
    cmdOption->setFocus();
}

void frmRequestingDoctor::buildControls()
{
    setWindowTitle(QStringLiteral("Enter Requesting Doctor"));
    resizeTwips(7740, 600);
    Label1 = new QLabel(QStringLiteral("Requesting Doctor :"), this);
    widgets::place(Label1, 120, 180, 1500, 255);
    txtRequestingDoctor[1] = new QLineEdit(this);
    txtRequestingDoctor[1]->setObjectName(QStringLiteral("txtRequestingDoctorCode"));
    widgets::place(txtRequestingDoctor[1], 1680, 120, 900, 345);
    Label2 = new QLabel(QStringLiteral("-"), this);
    widgets::place(Label2, 2640, 180, 120, 255);
    txtRequestingDoctor[0] = new QLineEdit(this);
    txtRequestingDoctor[0]->setObjectName(QStringLiteral("txtRequestingDoctorName"));
    txtRequestingDoctor[0]->setEnabled(false);
    widgets::place(txtRequestingDoctor[0], 2820, 120, 3300, 345);
    cmdReqDoc = new widgets::PictureButton(this);
    cmdReqDoc->setPicture(style()->standardPixmap(QStyle::SP_FileDialogContentsView));
    cmdReqDoc->setAutoDefault(false);
    widgets::place(cmdReqDoc, 6180, 120, 420, 345);
    // Going to the look-up must not refuse the code being typed. Between the two boxes nothing
    // is refused either: after "0" the nurse goes back to mend the code, or into the name box,
    // which is open only while the code reads "0", to type the name asked for.
    widgets::setCausesValidation(cmdReqDoc, false);
    for (QLineEdit *box : txtRequestingDoctor)
        widgets::setCausesValidation(box, false);
    cmdOption = new QPushButton(QStringLiteral("OK"), this);
    cmdOption->setAutoDefault(false);
    widgets::place(cmdOption, 6660, 120, 960, 345);
}

void frmRequestingDoctor::connectControls()
{
    connect(cmdReqDoc, &QPushButton::clicked, this, [this] { cmdReqDoc_Click(); });
    connect(cmdOption, &QPushButton::clicked, this, [this] { cmdOption_Click(); });
    // A looked-up name belongs to the code it was found for: once the code is edited it goes,
    // so the screen never pairs a code with another doctor's name.
    connect(codeBox(), &QLineEdit::textEdited, this, [this](const QString &code) {
        if (m_checkedCode.trimmed() == QLatin1String("0")) {
            // A name typed for "0" stays until a code replaces it, but only "0" lets it be typed.
            nameBox()->setEnabled(code.trimmed() == QLatin1String("0"));
            return;
        }
        nameBox()->clear();
        m_checkedCode.clear();
    });
    auto *code = widgets::ControlEvents::of(codeBox());
    connect(code, &widgets::ControlEvents::keyPress, this, [this](int &keyAscii) {
        if (keyAscii != 13) {
            keyAscii = allUppers(keyAscii);
            return;
        }
        keyAscii = 0;
        nameBox()->clear();
        // A doctor found is confirmed with the next Enter.
        if (validateCode() && !nameBox()->isEnabled())
            cmdOption->setFocus();
    });
    auto *name = widgets::ControlEvents::of(nameBox());
    connect(name, &widgets::ControlEvents::keyPress, this, [this](int &keyAscii) {
        if (keyAscii != 13) {
            keyAscii = allUppers(keyAscii);
            return;
        }
        keyAscii = 0;
        focusNextChild();
    });
    for (auto *events : {code, name})
        connect(events, &widgets::ControlEvents::validate, this,
                [this](bool &cancel) { cancel = !validateCode(); });
}

void frmRequestingDoctor::onKeyPress(int &keyAscii)
{
    if (keyAscii == '\'')
        keyAscii = 0;
}

// Nothing closes the dialog but OK with a doctor named, or the save called off.
void frmRequestingDoctor::onUnload(bool &cancel)
{
    cancel = !m_confirmed && !m_calledOff;
}

// Escape offers to call the save off with the save's own question; Yes goes back to the doctor.
void frmRequestingDoctor::onKeyDown(int &keyCode, Qt::KeyboardModifiers shift)
{
    if (keyCode != Qt::Key_Escape || (shift & ~Qt::KeypadModifier))
        return;
    keyCode = 0;
    if (widgets::msgBox(m_question.text, widgets::vbYesNo | m_question.icon, m_question.title)
        == widgets::vbYes)
        return;
    m_calledOff = true;
    core::app().RequestingDoctorResult = {};
    unload();
}

bool frmRequestingDoctor::validateCode()
{
    m_checkedCode = codeBox()->text();
    if (codeBox()->text().trimmed() == QLatin1String("0")) {
        nameBox()->setEnabled(true);
        // A name already typed is accepted where the nurse is going: pulling the keyboard back
        // into the name box would put the next code typed into the name.
        if (!nameBox()->text().isEmpty())
            return true;
        widgets::msgBox(QStringLiteral("Please Enter the Name of the requesting Doctor!"),
                        widgets::vbExclamation, notification);
        nameBox()->setFocus();
        return false;
    }
    nameBox()->setEnabled(false);
    if (lookUp())
        return true;
    nameBox()->clear(); // the name of an earlier code must not stay beside this one
    widgets::msgBox(QStringLiteral("Doctor code not exist!"), widgets::vbInformation, notification);
    codeBox()->setFocus();
    return false;
}

// The doctors' pick-list for the code; a pick fills both boxes. A failing look-up shows the
// common error box and counts as not found.
bool frmRequestingDoctor::lookUp()
{
    auto *search = codeSearch();
    if (!search)
        return false;
    if (!core::guardedOr(this, false, [&] {
            return search->SearchListing(codeBox()->text().trimmed(), DoctorKind);
        }))
        return false;
    const auto &doctor = search->DoctorRecord;
    codeBox()->setText(doctor.ResultCode);
    nameBox()->setText(doctor.Lastname.trimmed() + QStringLiteral(", ")
                       + doctor.FirstName.trimmed());
    // A found doctor's name is his own: nothing typed over it can go out under his code.
    nameBox()->setEnabled(false);
    m_checkedCode = codeBox()->text();
    return true;
}

void frmRequestingDoctor::cmdReqDoc_Click()
{
    if (!lookUp())
        widgets::msgBox(QStringLiteral("Doctor code does not exist!"), widgets::vbInformation,
                        notification);
}

void frmRequestingDoctor::cmdOption_Click()
{
    // However the code box was left (Tab to the look-up button, an access key, a click that
    // skipped its check), a code not checked since it was typed is checked now, so the name
    // stored is always the name of the code stored.
    if (!codeBox()->text().isEmpty() && codeBox()->text() != m_checkedCode && !validateCode())
        return;
    if (codeBox()->text().isEmpty() || nameBox()->text().isEmpty()) {
        widgets::msgBox(QStringLiteral("Please provide requesting doctor."), widgets::vbInformation,
                        notification);
        return;
    }
    core::app().RequestingDoctorResult = {codeBox()->text(), nameBox()->text()};
    m_confirmed = true;
    unload();
}

} // namespace workspace
