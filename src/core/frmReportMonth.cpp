/*
 * Lays out a small fixed dialog with a month picker and a case number box. The constructor just
 * sets the window style; onLoad makes the controls, wires the buttons and then starts the picker
 * at the server date held in the application state. What is typed or picked stays in the controls,
 * since nothing here reads it back.
 */
#include "core/frmReportMonth.h"

#include "core/app_state.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/dialog_keys.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/window_parts.h"

#include <QLabel>
#include <QLineEdit>

namespace core {

frmReportMonth::frmReportMonth()
    : widgets::Window(widgets::WindowKind::Dialog,
                      widgets::FixedBorder | widgets::NoControlBox | widgets::CenterScreen
                          | widgets::NotMovable)
{ }

void frmReportMonth::onLoad()
{
    setWindowTitle(QStringLiteral("ENTER Report Month"));
    setFont(QFont(QStringLiteral("Arial"), 9));

    lblMonth = new QLabel(QStringLiteral("MONTH"), this);
    dtpMonth = new widgets::DatePicker(this);
    dtpMonth->setCustomFormat(QStringLiteral("MMMM yyyy"));
    lblCaseNo = new QLabel(QStringLiteral("START CASE NO."), this);
    txtCaseNo = new QLineEdit(this);
    txtCaseNo->setObjectName(QStringLiteral("txtCaseNo"));
    const char *captions[2] = {"&View", "&Close"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new widgets::PictureButton(this);
        cmdOption[i]->setText(QString::fromLatin1(captions[i]));
        // The handler does not look at i, so View and Close do exactly the same thing.
        connect(cmdOption[i], &QPushButton::clicked, this, [this] { unload(); });
    }
    widgets::setDefaultButton(cmdOption[0]); // Enter in a box is View, as in the date prompt

    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(this);
    form.cell(0, 0, lblMonth);
    form.cell(0, 1, dtpMonth);
    form.cell(1, 0, lblCaseNo);
    form.cell(1, 1, txtCaseNo);
    widgets::LayoutBuilder buttons = form.cellColumns(2, 0, 1, 2);
    buttons.stretch();
    buttons.add(cmdOption[0]);
    buttons.add(cmdOption[1]);

    // This is the server date as last stored; it is not refreshed here. An invalid one leaves the
    // picker with its own range and value.
    const QDate today = app().ServerDateTime.date();
    if (today.isValid()) {
        dtpMonth->setMaxDate(today);
        // A server date of 15 March 2024 shows as "March 2024", with that same day as the latest
        // date allowed.
        dtpMonth->setValue(today);
    }
}

} // namespace core
