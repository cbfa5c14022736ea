/*
 * Shows five figures of one admission in read-only boxes of a modal dialog. showFor has ComputeCDF
 * run first when nothing was computed yet or the figures belong to another admission, and
 * setAdmission records whose figures are held. The boxes are filled in onLoad from the public
 * figure fields, so the figures have to be in place before the dialog loads.
 */
#include "charges/frmCdfViewing.h"

#include "charges/cdf.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/window_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace charges {

frmCdfViewing::frmCdfViewing()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::CenterScreen | widgets::NoTaskbar)
{
    setWindowTitle(QStringLiteral("CDF"));
}

void frmCdfViewing::setAdmission(const QString &idNum, const QString &hospNum)
{
    m_idNum = idNum;
    m_hospNum = hospNum;
    // Kept apart from the two numbers, which start out empty: without the flag, a request with
    // blank numbers would match and show zeros never computed.
    m_computed = true;
}

void frmCdfViewing::showFor(const QString &idNum, const QString &hospNum)
{
    frmCdfViewing &dialog = widgets::instance<frmCdfViewing>();
    // Both numbers have to match, compared without surrounding blanks so that padding alone causes
    // no new computation.
    if (!dialog.m_computed || dialog.m_idNum.trimmed() != idNum.trimmed()
        || dialog.m_hospNum.trimmed() != hospNum.trimmed())
        ComputeCDF(idNum, hospNum);
    dialog.showModal();
}

void frmCdfViewing::onLoad()
{
    resizeTwips(5400, 3600);
    lblHeading = new QLabel(QStringLiteral("CDF Details"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setStyleSheet(
        QStringLiteral("background-color: rgb(0, 0, 128); color: white; font-weight: bold;"));
    lblHeading->setIndent(8);
    widgets::place(lblHeading, 0, 0, 5400, 450);
    const std::array<const char *, 5> captions {"Hospital Bill :", "Total CDF :", "Utilized CDF :",
                                                "CDF Balance :", "Net Hospital Bill After CDF :"};
    const std::array<double, 5> figures {HospBill, TotalCDF, PaidCDF, CDFBalance, NetHospBill};
    std::array<QLineEdit *, 5> boxes {};
    // Captions, figures and boxes are matched by index alone, so a change of order has to be made
    // in all three and in the assignments below. A figure of -1234.5 reads (1,234.50).
    for (int i = 0; i < 5; ++i) {
        lblFigure[i] = new QLabel(QString::fromLatin1(captions[i]), this);
        widgets::place(lblFigure[i], 120, 600 + i * 420, 2700, 315);
        boxes[i] = new QLineEdit(this);
        boxes[i]->setReadOnly(true);
        boxes[i]->setAlignment(Qt::AlignRight);
        boxes[i]->setText(values::format(figures[i], QStringLiteral("#,##0.00;(#,##0.00)")));
        widgets::place(boxes[i], 2880, 570 + i * 420, 2340, 315);
    }
    txtHospBill = boxes[0];
    txtTotalCDF = boxes[1];
    txtPaidCDF = boxes[2];
    txtCDFBalance = boxes[3];
    txtNetHospBill = boxes[4];
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    widgets::place(cmdClose, 3960, 2760, 1260, 420);
    setCancelButton(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
}

} // namespace charges
