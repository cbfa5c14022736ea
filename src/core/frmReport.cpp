/*
 * Asks for a first and a last report date and hands them over as text through app().ReportDateFrom
 * and ReportDateTo. ask() loads the prompt, shows it modally and reads those two values once it
 * has closed. onLoad() empties them and cmdOptionClick() empties them again on each click, so they
 * hold text only after View was pressed with a valid range.
 */
#include "core/frmReport.h"

#include "core/app_state.h"
#include "core/report_runner.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/dialog_keys.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/window_parts.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

namespace core {

frmReport::Dates frmReport::ask(const QString &caption)
{
    auto &prompt = widgets::loaded<frmReport>();
    // Set after loading, because onLoad() writes its own title and would overwrite an earlier one.
    if (!caption.isEmpty())
        prompt.setWindowTitle(caption);
    prompt.showModal();
    // Taken from the shared state and not from the pickers, since the prompt has already been
    // unloaded here.
    return {app().ReportDateFrom, app().ReportDateTo};
}

frmReport::frmReport()
    : widgets::Window(widgets::WindowKind::Dialog,
                      widgets::FixedBorder | widgets::NoControlBox | widgets::CenterScreen
                          | widgets::NotMovable)
{ }

void frmReport::onLoad()
{
    setWindowTitle(QStringLiteral("ENTER Report Date"));
    setFont(QFont(QStringLiteral("Arial"), 9));

    lblFrom = new QLabel(QStringLiteral("FROM"), this);
    dtpFrom = new widgets::DatePicker(this);
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    lblTo = new QLabel(QStringLiteral("TO"), this);
    dtpTo = new widgets::DatePicker(this);
    dtpTo->setObjectName(QStringLiteral("dtpTo"));
    const char *captions[2] = {"&View", "&Close"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new widgets::PictureButton(this);
        cmdOption[i]->setText(QString::fromLatin1(captions[i]));
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        // The index is captured by value, so each button keeps its own: 0 views, 1 closes.
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOptionClick(i); });
    }
    widgets::setDefaultButton(cmdOption[0]); // Enter in a date views the report

    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(this);
    form.cell(0, 0, lblFrom);
    form.cell(0, 1, dtpFrom);
    form.cell(1, 0, lblTo);
    form.cell(1, 1, dtpTo);
    widgets::LayoutBuilder buttons = form.cellColumns(2, 0, 1, 2);
    buttons.stretch();
    buttons.add(cmdOption[0]);
    buttons.add(cmdOption[1]);

    app().ReportDateFrom.clear();
    app().ReportDateTo.clear();
    // The server's date as last read bounds both pickers; the workstation clock is never used.
    const QDate today = app().ServerDateTime.date();
    // Without a valid server date the pickers get neither an upper bound nor a starting day from
    // here.
    if (today.isValid()) {
        for (widgets::DatePicker *picker : {dtpFrom, dtpTo}) {
            picker->setMaxDate(today);
            picker->setValue(today);
        }
    }
}

// Callers give the prompt a long caption ("Enter Report Date for Delivery List Report"); the
// window is made wide enough for the title bar to show it whole, with room for its icon and
// buttons.
QSize frmReport::sizeHint() const
{
    QSize hint = widgets::Window::sizeHint();
    QFont titleFont = font();
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(windowTitle());
    // The 140 pixels are added to the title's width, measured in bold: a title of 300 asks for at
    // least 440. A layout that needs more keeps its own width.
    hint.setWidth(std::max(hint.width(), titleWidth + 140));
    return hint;
}

void frmReport::cmdOptionClick(int index)
{
    // Cleared before the button is looked at, so Close and a refused range both leave the dates
    // empty.
    app().ReportDateFrom.clear();
    app().ReportDateTo.clear();
    if (index == 0) {
        // Equal dates pass and give a one-day report. A reversed range returns without unload(),
        // so the prompt stays open for a correction.
        if (dtpFrom->date() > dtpTo->date()) {
            widgets::msgBox(QStringLiteral("Invalid dates."), widgets::vbInformation,
                            QStringLiteral("Notification"));
            return;
        }
        app().ReportDateFrom = reportDateText(dtpFrom->date());
        app().ReportDateTo = reportDateText(dtpTo->date());
    }
    unload();
}

} // namespace core
