/*
 * Lists the transcription notes of the admission open in the workspace and lets the user revoke
 * one. onLoad builds the window and ends with loadList, which asks the server for the notes, binds
 * them to the grid and enables the grid and the Revoke button only when there are some. A
 * double-click and the button both lead to revoke, which judges the record behind the current row,
 * asks for confirmation and calls the server. After a successful revoke the list is fetched again,
 * so the status shown comes from the server and is not patched in place.
 */
#include "pharmacy/frmTranscriptionStatus.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "pharmacy/pharmacy_hooks.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace pharmacy {

namespace {

// Built once and reused by later loads. The field names tie each column to the procedure's result,
// while the headings are for display only. The amount is one unit wide, so it is bound but not
// seen.
const widgets::GridColumns &listColumns()
{
    static const widgets::GridColumns columns {
        {.heading = QStringLiteral(" "), .width = 1},
        {.heading = QStringLiteral("TRANSNUM"),
         .width = 1050,
         .alignment = Qt::AlignLeft,
         .field = QStringLiteral("TRANSNUM")},
        {.heading = QStringLiteral("PATIENT NAME "),
         .width = widgets::nameBoxWidth,
         .alignment = Qt::AlignHCenter,
         .field = QStringLiteral("PatientName")},
        {.heading = QStringLiteral("CODE"),
         .width = 600,
         .alignment = Qt::AlignLeft,
         .field = QStringLiteral("ItemID")},
        {.heading = QStringLiteral("DESCRIPTION"),
         .width = 2650,
         .alignment = Qt::AlignLeft,
         .field = QStringLiteral("Description")},
        {.heading = QStringLiteral("ASSESS #"),
         .width = 1000,
         .alignment = Qt::AlignLeft,
         .field = QStringLiteral("AssessNum")},
        {.heading = QStringLiteral("AMOUNT"),
         .width = 1,
         .alignment = Qt::AlignLeft,
         .field = QStringLiteral("Amount")},
        {.heading = QStringLiteral("STATUS"),
         .width = 1550,
         .alignment = Qt::AlignLeft,
         .field = QStringLiteral("Status")},
    };
    return columns;
}

// The key of both procedure calls, read from the workspace each time and trimmed here, so that
// listing and revoking send it in the same form.
QString admission()
{
    return patientWorkspace().header(HeaderBox::Id).trimmed();
}

} // namespace

frmTranscriptionStatus::frmTranscriptionStatus()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::CenterScreen | widgets::NotMovable)
{ }

// loadList runs last because it uses the grid and cmdOption[0], both created here.
void frmTranscriptionStatus::onLoad()
{
    setWindowTitle(QStringLiteral("Transcription Status"));
    resizeTwips(11565, 6645);
    Frame1 = new QGroupBox(this);
    widgets::place(Frame1, 60, 0, 11475, 6075);
    MSHFlexAssess = new widgets::FlexGrid(Frame1);
    MSHFlexAssess->setObjectName(QStringLiteral("MSHFlexAssess"));
    widgets::place(MSHFlexAssess, 60, 180, 11355, 5835);
    Image1 = new QLabel(this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32));
    widgets::place(Image1, 960, 6120, 480, 480);
    lblMessage = new QLabel(
        QStringLiteral("Double Click the Request to Cancel / Revoke the request."), this);
    lblMessage->setAttribute(Qt::WA_TranslucentBackground);
    widgets::place(lblMessage, 1500, 6300, 5355, 315);
    const std::array<QString, 2> captions {QStringLiteral("&Revoke"), QStringLiteral("&Exit")};
    const std::array<int, 2> lefts {8940, 10320};
    for (int i = 0; i < 2; ++i) {
        auto *button = new QPushButton(captions[i], this);
        widgets::place(button, lefts[i], 6180, 1215, 435);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
        cmdOption[i] = button;
    }
    // A disabled grid receives no mouse events, so disabling it in loadList closes this way to
    // revoke as well as the button.
    connect(MSHFlexAssess, &widgets::FlexGrid::dblClick, this, &frmTranscriptionStatus::revoke);
    loadList();
}

void frmTranscriptionStatus::loadList()
{
    core::guarded(this, [&] {
        MSHFlexAssess->clear();
        MSHFlexAssess->setColumns(listColumns());
        MSHFlexAssess->setRows(2);
        const data::Recordset notes = core::db().call(
            QStringLiteral("STATION..sp_Nurse_TranscriptionStatus"), {admission()});
        MSHFlexAssess->bind(notes);
        // The heading counts as a row, so a single note already gives 2.
        const bool any = MSHFlexAssess->rows() >= 2;
        MSHFlexAssess->setEnabled(any);
        cmdOption[0]->setEnabled(any);
    });
}

void frmTranscriptionStatus::cmdOption_Click(int index)
{
    if (TranscriptionStatusOption(index) == TranscriptionStatusOption::Revoke)
        revoke();
    else
        unload();
}

// The guarded block gives true only after the server call has returned. A row without a note, a
// refused status, an answer other than Yes and a failure give false, and the list is then left as
// it is.
void frmTranscriptionStatus::revoke()
{
    const bool revoked = core::guardedOr(this, false, [&] {
        const data::Recordset note = MSHFlexAssess->record(MSHFlexAssess->row());
        if (note.eof())
            return false;
        // The status is compared as the server compares text, whatever its letter case: a note
        // stored "revoked" was offered for revoking again.
        const QString status = note.text(QStringLiteral("Status"));
        if (status.compare(QLatin1String("REVOKED"), Qt::CaseInsensitive) == 0) {
            widgets::msgBox(QStringLiteral("Can't Revoke this Transcription! It is already been "
                                           "REVOKED.."),
                            widgets::vbOKOnly | widgets::vbExclamation,
                            QStringLiteral("Notification"));
            return false;
        }
        // Tests only how the status begins: "OR123" and "or7" both count as processed, whatever
        // follows the two letters.
        if (status.startsWith(QLatin1String("OR"), Qt::CaseInsensitive)) {
            widgets::msgBox(QStringLiteral("Can't Revoke this Transcription! It is already been "
                                           "PROCESSED BY the PHARMACY.."),
                            widgets::vbOKOnly | widgets::vbExclamation,
                            QStringLiteral("Notification"));
            return false;
        }
        // Asked last, so the user is not made to confirm something the status already rules out.
        if (widgets::msgBox(QStringLiteral("Are you sure to revoke?"),
                            widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
            != widgets::vbYes)
            return false;
        // The note is named by admission, item and assessment number; the TRANSNUM shown in the
        // list is not sent.
        core::db().call(QStringLiteral("STATION..sp_Nurse_RevokeTranscriptionNotes"),
                        {admission(), note.text(QStringLiteral("ItemID")),
                         note.text(QStringLiteral("AssessNum"))});
        return true;
    });
    if (!revoked)
        return;
    // Runs outside the block above, as loadList has a guard of its own.
    loadList();
}

} // namespace pharmacy
