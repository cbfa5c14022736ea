/*
 * Shows a small modal menu for the patient in the workspace and sends each button to its window.
 * open() stores the revenue code before the window is loaded, because onLoad() reads it through
 * pharmacyMode() to choose the captions. A click reaches cmdRequest_Click() with the button's
 * index. In pharmacy mode a new request has to pass gatesRefuse() first, and showEntryWindow()
 * then picks one of three windows. After an action that leaves the menu open, onActivate() sets
 * the returns button again.
 */
#include "pharmacy/frmPharmacyRequest.h"

#include "components/patient_search.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/load_settings.h"
#include "pharmacy/frmPHEntry.h"
#include "pharmacy/frmPHEntrywithDosage.h"
#include "pharmacy/frmPHEntrywithRouting.h"
#include "pharmacy/frmRequestReprint.h"
#include "pharmacy/frmTranscription.h"
#include "pharmacy/pharmacy_hooks.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace pharmacy {

namespace {

const QString crlf = QStringLiteral("\r\n");

// The size is set as a floating-point value because the menu uses fractions such as 9.75 and
// 11.25, which an integer point size would lose.
QFont arial(double size, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

// Decides by the form of the id: 123B goes by its OPD rate type, 123 by the check of its
// admission. The id must come in trimmed, since a blank after the B would send it down the wrong
// branch.
bool cashBasisAllows(const QString &id)
{
    const core::AppState &s = core::app();
    if (!id.endsWith(QLatin1Char('B'), Qt::CaseInsensitive)) {
        auto *search = s.PatientSearch.get<components::PatientFinderLib::clsPatientSearch>();
        // Without a search object the admission cannot be checked, and the request is refused
        // rather than let through.
        if (!search)
            return false;
        // Has to run before the next line, which reads the flag from the same object's Admission.
        search->ValidateAdmission(id);
        return search->Admission.OkeyPH;
    }
    // Rate type A passes only when the parameter allows it; for another rate type the parameter is
    // not read.
    return core::GetOPDRateType(id) != u"A" || s.Parameters.DRAllowRequestPersonalPx();
}

} // namespace

frmPharmacyRequest::frmPharmacyRequest()
    : Window(widgets::WindowKind::Dialog, widgets::NoTitleBar | widgets::NoControlBox)
{ }

void frmPharmacyRequest::open(const QString &revenue)
{
    auto &menu = widgets::instance<frmPharmacyRequest>();
    menu.SetRevenue(revenue);
    widgets::loaded<frmPharmacyRequest>().showModal();
}

void frmPharmacyRequest::onLoad()
{
    setFont(arial(9.75));
    setGeometryTwips(7065, 2160, 2715, 2100);
    Shape1 = new QFrame(this);
    Shape1->setAutoFillBackground(true);
    Shape1->setStyleSheet(QStringLiteral("background-color: #0000C0;"));
    widgets::place(Shape1, 0, 0, 2715, 375);
    lblPharmacy = new QLabel(QStringLiteral("Pharmacy Request Entry"), this);
    lblPharmacy->setFont(arial(11.25, true));
    lblPharmacy->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblPharmacy->setAlignment(Qt::AlignCenter);
    widgets::place(lblPharmacy, 0, 60, 2715, 300);
    // Both arrays are indexed by PharmacyRequestButton, not by position on screen: Returns (3) at
    // 1020 stands above Close (2) at 1560. Buttons 0 and 1 share the top 480, which works because
    // button 0 is hidden below.
    const std::array<QString, 5> captions {QStringLiteral("Transcription Request Entry"),
                                           QStringLiteral("Request Entry"), QStringLiteral("Close"),
                                           QStringLiteral("Post Returned Medicines"),
                                           QStringLiteral("Reprint Request Forms")};
    const std::array<int, 5> tops {480, 480, 1560, 1020, 2100};
    for (int i = 0; i < 5; ++i) {
        auto *button = new QPushButton(captions[i], this);
        button->setFont(arial(9));
        widgets::place(button, 120, tops[i], 2475, 435);
        // The index is captured by value, so each button keeps its own number after the loop has
        // ended.
        connect(button, &QPushButton::clicked, this, [this, i] { cmdRequest_Click(i); });
        cmdRequest[i] = button;
    }
    cmdRequest[0]->hide();
    cmdRequest[0]->setEnabled(false);

    core::LoadSettings();
    const bool pharmacy = pharmacyMode();
    lblPharmacy->setText(pharmacy ? QStringLiteral("Pharmacy Menu")
                                  : QStringLiteral("Supplies Menu"));
    cmdRequest[3]->setText(pharmacy ? QStringLiteral("Post Returned Medicines")
                                    : QStringLiteral("Post Returned Supplies"));
    // With reprinting switched on, Close and Reprint trade places: Reprint moves up to 1560 and
    // Close down to 2100, so Close remains the lowest button.
    if (core::app().NursingSettings.PrintPHCSRequest) {
        // Remembered before Close is moved, because Reprint takes over this position. y() is in
        // pixels while place() works in twips, hence the conversion.
        const int closeTop = widgets::pixelsToTwips(cmdRequest[2]->y());
        resizeTwips(2715, 2760);
        widgets::place(cmdRequest[2], 120, widgets::pixelsToTwips(cmdRequest[4]->y()), 2475, 435);
        widgets::place(cmdRequest[4], 120, closeTop, 2475, 435);
    } else {
        resizeTwips(2715, 2220);
        // Below the lower edge is not enough: the frame leaves a strip of it showing that a
        // click still opens.
        cmdRequest[4]->hide();
    }
    // Tab and the arrow keys go down the buttons as they stand, which the setting reorders.
    std::array<QPushButton *, 5> downwards = cmdRequest;
    // Sorts a copy, since the click handling relies on the index order of cmdRequest. The stable
    // sort keeps buttons 0 and 1, which have the same top, in their order. The result is 0, 1, 3,
    // 4, 2 with reprinting on and 0, 1, 3, 2, 4 without.
    std::stable_sort(downwards.begin(), downwards.end(),
                     [](const QPushButton *a, const QPushButton *b) { return a->y() < b->y(); });
    for (std::size_t i = 0; i + 1 < downwards.size(); ++i)
        setTabOrder(downwards[i], downwards[i + 1]);
    onActivate();
}

// Returns need both the hospital setting and a filled hook. The pointer is tested because
// cmdRequest holds null pointers until onLoad() has created the buttons.
void frmPharmacyRequest::onActivate()
{
    if (cmdRequest[3])
        cmdRequest[3]->setEnabled(core::app().HospitalSettings.IsAllowPostReturnMedicinesInDR
                                  && bool(hooks().showReturn));
}

void frmPharmacyRequest::cmdRequest_Click(int index)
{
    const bool pharmacy = pharmacyMode();
    // The lambda answers whether the menu stays open: false after Close or for an index outside
    // the enum, otherwise true, even when a gate refused and no window was shown. On false the
    // handler returns without touching the buttons again.
    const bool stays = core::guardedOr(this, true, [&] {
        switch (PharmacyRequestButton(index)) {
        case PharmacyRequestButton::Transcription:
            // The button itself stays hidden: only this handler opens the notes.
            if (pharmacy)
                widgets::loaded<frmTranscription>().showModal();
            break;
        case PharmacyRequestButton::RequestEntry:
            if (!pharmacy) {
                patientWorkspace().CSR();
            } else if (!gatesRefuse()) {
                showEntryWindow();
            }
            break;
        case PharmacyRequestButton::Close:
            unload();
            return false;
        case PharmacyRequestButton::Returns:
            // Tested here as well as in onActivate(), because this handler is public and can be
            // called without the button. The first argument is true for supplies.
            if (hooks().showReturn)
                hooks().showReturn(!pharmacy, patientWorkspace().header(HeaderBox::Id), 1);
            break;
        case PharmacyRequestButton::Reprint: {
            // RevenueID is set before loaded() is called, since the reprint window's onLoad()
            // already uses it for its columns and its first query.
            auto &reprint = widgets::instance<frmRequestReprint>();
            reprint.RevenueID = pharmacy ? QStringLiteral("PH") : QStringLiteral("CS");
            widgets::loaded<frmRequestReprint>().showModal();
            break;
        }
        default:
            return false;
        }
        return true;
    });
    if (!stays)
        return;
    onActivate();
}

// Returns true when the request must not go on. The checks run one after another and the first
// refusal ends them, so the later ones are not consulted.
bool frmPharmacyRequest::gatesRefuse()
{
    const PatientWorkspace &ws = patientWorkspace();
    const QString id = ws.header(HeaderBox::Id);
    // Trimmed so that a trailing blank cannot hide the B: "123B " gives type O and "123" gives I.
    // The first three checks still get the id as the header holds it.
    const QString trimmed = id.trimmed();
    const QString type = trimmed.endsWith(QLatin1Char('B'), Qt::CaseInsensitive)
        ? QStringLiteral("O")
        : QStringLiteral("I");
    if (core::IsAccountClosed(id, type))
        return true;
    if (core::RefuseWhenDepartmentCleared(id, QStringLiteral("PH"), QStringLiteral("Pharmacy"),
                                          core::ClearedAction::Requests))
        return true;
    if (core::RefuseWhenFinalNoticeSent(id, ws.header(HeaderBox::Patient)))
        return true;
    if (cashBasisAllows(trimmed))
        return false;
    widgets::msgBox(QStringLiteral("The patient's account has been placed under cash basis ")
                        + QStringLiteral("for ( Pharmacy Charges ) by the Billing Officer. ")
                        + QStringLiteral("Please advise the patient/watcher to see the Billing "
                                         "staff immediately for further instructions."),
                    widgets::vbExclamation, QStringLiteral("Notification"));
    return true;
}

// Dosage is tested first, so with both parameters set the dosage window opens and the route
// setting has no effect.
void frmPharmacyRequest::showEntryWindow()
{
    const core::clsParameters &p = core::app().Parameters;
    if (p.NurseShowDosage())
        widgets::loaded<frmPHEntrywithDosage>().showModal();
    else if (p.NurseShowRoute())
        widgets::loaded<frmPHEntrywithRouting>().showModal();
    else
        widgets::loaded<frmPHEntry>().showModal();
}

} // namespace pharmacy
