#pragma once

// "REQUEST FORM REPRINTING": the patient's request transactions of one department, the items of
// the one the nurse clicks (none until she does), and a duplicate of its request form after a
// user validation.

#include "platform/widgets/window_model.h"

#include <QString>

class QGroupBox;
class QPushButton;

namespace widgets {
class FlexGrid;
}

namespace pharmacy {

class frmRequestReprint : public widgets::Window
{
    Q_OBJECT
public:
    frmRequestReprint();

    // "PH" or "CS", set before the window is shown.
    QString RevenueID;

    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    widgets::FlexGrid *mshPerTransaction = nullptr;
    widgets::FlexGrid *mshDetailed = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;

    void LoadRequestDetails();
    void cmdPrint_Click();

protected:
    void onLoad() override;

private:
    void LoadRequestTransactions();
    void frontShownTransaction();
    void PrintRequestCopy();
    QString shownRequestNum() const;

    QString m_detailRequest; // the transaction whose items the lower grid shows
};

} // namespace pharmacy
