#pragma once

#include "platform/widgets/window_model.h"

#include <array>

namespace data {
class Recordset;
}

namespace widgets {
class FlexGrid;
class PictureButton;
} // namespace widgets

namespace orders {

// frmReprintLabForm's cmdOption buttons by index.
enum class ReprintLabFormOption { Reprint, Close };

// Reprints a laboratory request form: lists the admission's laboratory requests and, for the
// one picked, rebuilds the print rows of its whole print group and shows "LabRequestForm.RPT".
class frmReprintLabForm : public widgets::Window
{
    Q_OBJECT
public:
    frmReprintLabForm();

    QString PxName; // the patient's name, for the caption
    QString SetIDNum; // the admission whose requests are listed

    void LoadList();
    void cmdOption_Click(int index);

    widgets::FlexGrid *mshflexLabList = nullptr;
    std::array<widgets::PictureButton *, 2> cmdOption {};

protected:
    void onLoad() override;

private:
    void reprint();
    void rebuildPrintRows(const data::Recordset &group);
    void print(const data::Recordset &group, const QString &chargeSlip);
};

// The main window's "Reprint Laboratory Request Forms" for a patient: modal.
void showReprintLabForm(const QString &patientName, const QString &idNum);

} // namespace orders
