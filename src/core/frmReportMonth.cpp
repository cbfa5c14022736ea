#include "core/frmReportMonth.h"

#include "core/app_state.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/picture_button.h"

#include <QGridLayout>
#include <QHBoxLayout>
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
    const char *captions[2] = {"&View", "&Close"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new widgets::PictureButton(this);
        cmdOption[i]->setText(QString::fromLatin1(captions[i]));
        connect(cmdOption[i], &QPushButton::clicked, this, [this] { unload(); });
    }

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblMonth, 0, 0);
    grid->addWidget(dtpMonth, 0, 1);
    grid->addWidget(lblCaseNo, 1, 0);
    grid->addWidget(txtCaseNo, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    grid->addLayout(buttons, 2, 0, 1, 2);

    const QDate today = app().ServerDateTime.date();
    if (today.isValid()) {
        dtpMonth->setMaxDate(today);
        dtpMonth->setValue(today);
    }
}

} // namespace core
