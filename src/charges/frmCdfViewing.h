#pragma once

// "CDF": the five CDF figures of the admission they were last computed for (ComputeCDF, cdf.h),
// each with two decimals, negatives in parentheses.

#include "platform/widgets/window_model.h"

#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace charges {

class frmCdfViewing : public widgets::Window
{
    Q_OBJECT
public:
    frmCdfViewing();

    // Set by ComputeCDF; kept until the next computation, also after the dialog is closed.
    double HospBill = 0;
    double TotalCDF = 0;
    double PaidCDF = 0;
    double CDFBalance = 0;
    double NetHospBill = 0;

    void setAdmission(const QString &idNum, const QString &hospNum);
    QString admission() const { return m_idNum; }

    // Shows the figures of `idNum`: figures of another admission are computed afresh first.
    static void showFor(const QString &idNum, const QString &hospNum);

    QLabel *lblHeading = nullptr;
    std::array<QLabel *, 5> lblFigure {};
    QLineEdit *txtHospBill = nullptr;
    QLineEdit *txtTotalCDF = nullptr;
    QLineEdit *txtPaidCDF = nullptr;
    QLineEdit *txtCDFBalance = nullptr;
    QLineEdit *txtNetHospBill = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void onLoad() override;

private:
    QString m_idNum;
    QString m_hospNum;
    bool m_computed = false;
};

} // namespace charges
