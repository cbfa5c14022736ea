#pragma once

// "OXYGEN PSI READING": the tank number and the two pressure readings of one oxygen tank for one
// oxygen row of a caller's charge entry grid. It looks up what was last recorded for the tank,
// checks the readings, writes them into the caller's row (columns 11 to 14 of the charge entry
// row) and leaves the consumed quantity in app().PSIConsumedQty. Post Charges, the receivable
// window and the cash-assessment windows open it the same way.

#include "platform/widgets/window_model.h"

#include <QString>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;

namespace widgets {
class FlexGrid;
class LinkLabel;
class PictureLabelButton;
} // namespace widgets

namespace charges {

class frmPSIReading : public widgets::Window
{
    Q_OBJECT
public:
    frmPSIReading();

    // Set by the caller before the dialog is shown.
    widgets::FlexGrid *Grid = nullptr;
    std::int16_t SelectedRow = 0;
    QString Code;
    QString Description;

    // Sets the members, shows the dialog modally and answers app().PSIConsumedQty.
    static std::int16_t ask(const QString &code, const QString &description,
                            widgets::FlexGrid *grid, int row);

    QLabel *lblPSI = nullptr;
    QLabel *lblCode = nullptr;
    QLabel *lblDescription = nullptr;
    QLineEdit *txtTank = nullptr;
    QLineEdit *txtInitialReading = nullptr;
    QLineEdit *txtLastReading = nullptr;
    QLabel *lblConsumed = nullptr;
    std::array<widgets::PictureLabelButton *, 2> lblExit {}; // 0 Close, 1 Save
    widgets::LinkLabel *imgLegend = nullptr; // the exit picture

    void LookUpTank();
    void save();
    void closeWithoutReading();

protected:
    void onLoad() override;
    void onKeyPress(int &keyAscii) override;

private:
    void buildControls();
    void setReadingsOpen(bool initialOpen, bool lastOpen);
    void initialEntered();
    void lastEntered();
    bool ValidateInitialReading();
    bool ValidateLastReading();
    void refuse(const QString &text, QLineEdit *box);
    void writeRow(const QString &mark, const QString &initial, const QString &last,
                  const QString &tank);
};

} // namespace charges
