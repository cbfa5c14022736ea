#pragma once

#include "results/radiology_print.h"

#include <QString>
#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace widgets {
class FlexGrid;
class RichTextBox;
} // namespace widgets

namespace workspace {
class frmFinal;
}

namespace results {

// The radiology tab's cmdResult buttons by index.
enum class RadiologyButton { Refresh, Exit, View };

// One radiology sub-tab of the workspace (X-ray, ultrasound or CT scan): the admission's
// result list, the clicked result's particulars and interpretation, and Refresh, Exit and View.
class RadiologyResultsTab : public QWidget
{
    Q_OBJECT
public:
    enum Kind : int { Xray = 0, Ultrasound = 1, CT = 2 };
    // The value labels of a tab, in the order of its caption labels.
    enum Value : int { TransNo = 0, TransDate, ResultDate, ExamName, Films, Reader };

    RadiologyResultsTab(workspace::frmFinal &workspace, QWidget *page, Kind kind);

    Kind kind() const { return m_kind; }
    // The label array index of a caption (0-5) or value (0-5) label of this tab.
    int captionIndex(int position) const;
    int valueIndex(int position) const;

    // Reloads the list for the workspace's admission; failures show the common error box.
    void Get_Results();
    void clearValueLabels();
    void grid_Click();
    void cmdResult_Click(int index); // 0 Refresh, 1 Exit, 2 View

    widgets::FlexGrid *grid = nullptr; // mshflexXray, mshflexUltra, mshflexCT
    widgets::RichTextBox *txtInterp = nullptr; // txtXrayInterp, txtUltraInterp, txtCTInterp
    QGroupBox *fraInterp = nullptr; // fraXray, fraUltra, fraCT
    std::array<QLabel *, 6> lblCaption {};
    std::array<QLabel *, 6> lblValue {};
    std::array<QPushButton *, 3> cmdResult {}; // cmdResultX, cmdResultU, cmdCTexit

private:
    void layOutGrid();
    void fillRows();
    void view();

    workspace::frmFinal &m_workspace;
    Kind m_kind;
};

} // namespace results
