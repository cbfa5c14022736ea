/*
 * Shows the patient held in the application state in a small fixed dialog: the name in a coloured
 * band, then four captioned values. Loading builds the controls and then copies the patient into
 * them, so the window shows the state as it stood at that load.
 */
#include "shell/frmInfo.h"

#include "components/patient_search.h"
#include "core/app_state.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/window_parts.h"
#include "platform/widgets/window_placement.h"

#include <QLabel>
#include <algorithm>

namespace shell {

frmInfo::frmInfo()
    : widgets::Window(widgets::WindowKind::Dialog,
                      widgets::FixedBorder | widgets::CenterScreen | widgets::NotMovable)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Patient Information"));
    resizeTwips(5325, 2580);
}

void frmInfo::onLoad()
{
    buildControls();
    fill();
}

void frmInfo::buildControls()
{
    widgets::LayoutBuilder form(this, 10);
    lblPatient = form.add(new QLabel);
    lblPatient->setAlignment(Qt::AlignCenter);
    lblPatient->setAutoFillBackground(true);
    QPalette band = lblPatient->palette();
    band.setColor(QPalette::Window, widgets::bgr(0x00C00000));
    band.setColor(QPalette::WindowText, widgets::bgr(0x00FFFF80));
    lblPatient->setPalette(band);
    lblPatient->setFont(QFont(QStringLiteral("Courier New"), 12, QFont::Bold));
    lblPatient->setMinimumHeight(32);

    // The position in this array is the index into lblInfo, and fill() writes by the same index: 0
    // hospital number, 1 admission number, 2 admission date, 3 room. Reordering the captions means
    // reordering fill().
    const QString captions[4]
        = {QStringLiteral("Hospital Number"), QStringLiteral("Admission Number"),
           QStringLiteral("Admission Date "), QStringLiteral("Room Number")};
    QFont value(QStringLiteral("Arial"));
    value.setPointSizeF(9.75);
    value.setBold(true);
    for (int i = 0; i < 4; ++i) {
        lblInfo[i] = form.row(captions[i], new QLabel);
        lblInfo[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        lblInfo[i]->setFont(value);
        form.lastCaption()->setFont(QFont(QStringLiteral("Arial"), 12));
    }
}

void frmInfo::fill()
{
    const core::PatientInfo &p = core::app().CurrentPatient;
    lblInfo[0]->setText(p.HospNum);
    lblInfo[1]->setText(p.IDNum);
    // The band grows with the name, never past the screen: a name longer than that takes a
    // smaller font, then ends in "..." with the whole in its tooltip.
    const QMargins frame = widgets::windowFrame();
    const int screenWidth = widgets::screenRoom().width() - frame.left() - frame.right();
    // The 16 pixels are spare room beside the text. With 1000 pixels of screen width, a name 300
    // wide gets 316; one 1200 wide asks for 1216 and is held at 1000.
    const int wanted = QFontMetrics(lblPatient->font()).horizontalAdvance(p.PatientName) + 16;
    lblPatient->setMinimumWidth(std::min(wanted, screenWidth));
    lblPatient->resize(lblPatient->minimumWidth(), lblPatient->height());
    widgets::setStripText(lblPatient, p.PatientName);
    const QString admitted = p.AdmissionDate;
    // Text that does not read as a date is shown as it stands.
    lblInfo[2]->setText(values::isDate(admitted) ? values::format(
                            values::cDate(admitted), QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"))
                                                 : admitted);
    // The room comes from the patient search component, not from CurrentPatient, and is blank when
    // that component is absent. A patient type other than "I" keeps "ER/OPD".
    QString room = QStringLiteral("ER/OPD");
    if (p.PatientType == QLatin1String("I")) {
        auto *search
            = core::app().PatientSearch.get<components::PatientFinderLib::clsPatientSearch>();
        room = search ? search->Admission.Room.text() : QString();
    }
    lblInfo[3]->setText(room);
}

} // namespace shell
