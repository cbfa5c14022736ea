#pragma once

#include <QList>
#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace widgets {
class FlexGrid;
class LayoutBuilder;
} // namespace widgets

namespace workspace {
class frmFinal;
}

namespace results {

// One of the workspace's rehabilitation, nuclear, pulmonary and neurology result sub-tabs: the
// admission's list, the clicked row's details, and the buttons of the sub-tab (Refresh, Exit
// and, on the pulmonary and neurology sub-tabs, View). One class; the sub-tab's configuration
// (grid, columns, details, buttons, report) is a table in the source.
class ResultListTab : public QWidget
{
    Q_OBJECT
public:
    enum Kind : int { Rehabilitation = 5, Nuclear = 6, Pulmonary = 7, Neurology = 8 };
    enum Action : int { Refresh, Exit, View };

    ResultListTab(workspace::frmFinal &workspace, QWidget *page, Kind kind);

    Kind kind() const { return m_kind; }
    // Rebuilds the list for the workspace's admission; failures show the common error box and
    // keep the rows written so far.
    void Get_Results();
    void grid_Click();
    void button_Click(int index);
    // The pulmonary sub-tab's printing layout: View shown, the interpretation and its heading
    // hidden, the list over their place.
    void applyPulmoLayout();

    widgets::FlexGrid *grid = nullptr; // mshflexPT, mshflexNuclear, mshflexPulmo, mshflexNeuro
    QLabel *lblList = nullptr; // lblPT, lblHead(7), lblHead(10); none on neurology
    std::array<QGroupBox *, 3> fraPT {}; // rehabilitation
    std::array<QPlainTextEdit *, 3> txtPT {};
    std::array<QLabel *, 10> lblInfo {}; // lblNuclearInfo, lblPulmoInfo
    QLabel *lblInterpretation = nullptr; // lblHead(6), lblHead(11)
    QGroupBox *fraInterpretation = nullptr; // fraInterpretation, fraPulmo
    QPlainTextEdit *txtInterpretation = nullptr; // txtNucInterp, txtPulmoInterpretation
    QList<QPushButton *> buttons; // cmdNuclear, cmdPulmo, cmdNeuro by index

private:
    void build();
    void buildDetails(widgets::LayoutBuilder &into);
    void layOutGrid();
    void clearDetails();
    void fillRows();
    void view();
    bool viewBloodGas(int row); // false: the result has no form to print
    void viewNeurology(int row);
    QPushButton *viewButton() const;

    workspace::frmFinal &m_workspace;
    Kind m_kind;
    bool m_formTypeListed = false; // the blood gas form type, where the station prints it
};

} // namespace results
