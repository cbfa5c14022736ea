#pragma once

// "Additional Amount (Doctors' Meals)": the amount and remarks of doctors' meals added to a
// "DR" line of Post Charges. Opened by the quantity rule with the line's presets; OK hands the
// answer back and is the only way out.

#include "platform/widgets/window_parts.h"

#include <QString>
#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace charges {

class frmMeals : public widgets::Window
{
    Q_OBJECT
public:
    frmMeals();

    struct Result
    {
        double amount = 0;
        QString remarks;
    };
    // Shows the dialog with the line's presets and answers what OK handed back; no value when
    // it was closed any other way (a script that stands in for it).
    static std::optional<Result> ask(const QString &procedure, const QString &remarks,
                                     double amount);

    // Presets, in force when the dialog opens.
    void setProcedure(const QString &procedure);
    void setAmount(double amount) { m_amount = amount; }
    void setRemarks(const QString &remarks) { m_remarks = remarks; }

    QLabel *lblHeading = nullptr;
    std::array<QLabel *, 3> Label1 {}; // Procedure, Amount, Remarks
    QLineEdit *txtAmount = nullptr;
    QLineEdit *txtRemarks = nullptr;
    QCheckBox *chkClear = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    void onLoad() override;

private:
    void ok();
    void clearTicked(bool ticked);

    QString m_procedure;
    double m_amount = 0;
    QString m_remarks;
    std::optional<Result> m_result;
};

} // namespace charges
