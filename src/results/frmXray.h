#pragma once

#include "platform/widgets/window_model.h"

#include <array>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace widgets {
class FlexGrid;
}

namespace results {

// The imaging examinations with results of the current patient for the department in
// app().ExamInquiryDept, and the interpretation of the one clicked.
class frmXray : public widgets::Window
{
    Q_OBJECT
public:
    frmXray();

    // Loads with the caption and shows modally.
    static void openInquiry(const QString &caption);

    void mshflexXray_Click();

    QGroupBox *fraXrayList = nullptr;
    widgets::FlexGrid *mshflexXray = nullptr;
    QGroupBox *fraXray = nullptr;
    QPlainTextEdit *txtXrayInterp = nullptr;
    std::array<QPushButton *, 2> cmdOption {}; // 1 "&Exit"

protected:
    void onLoad() override;

private:
    void prepareGrid();
    void fillGrid();
};

} // namespace results
