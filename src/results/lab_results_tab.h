#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <array>

class QPushButton;

namespace widgets {
class FlexGrid;
}

namespace workspace {
class frmFinal;
}

namespace results {

// The colour of a laboratory section's rows (exact, case-sensitive name); invalid for a section
// without one.
QColor labSectionColour(const QString &section);

// The laboratory tab's cmdExitResultL buttons by index.
enum class LabResultsButton { Exit, Refresh };

// The workspace's Laboratory sub-tab: the admission's result list, the same results as a table
// by day, the result viewer per exam or per charge slip and the graph of one exam.
class LabResultsTab : public QWidget
{
    Q_OBJECT
public:
    LabResultsTab(workspace::frmFinal &workspace, QWidget *page);

    // Reloads the list and the table; failures show the common error box.
    void Get_LabResults();
    void mshflexLab_Click();
    void cmdExitResultL_Click(int index); // 0 Exit, 1 Refresh
    void cmdLabView_Click(int index); // 0 per exam, 1 per charge slip
    void cmdTabular_Click();
    void mshflexLabTabular_Click();

    // The reference (charge slip) of the list row last used; a reload keeps it.
    QString SelectedLabChargeSlip;

    widgets::FlexGrid *mshflexLab = nullptr;
    widgets::FlexGrid *mshflexLabTabular = nullptr;
    std::array<QPushButton *, 2> cmdExitResultL {};
    std::array<QPushButton *, 2> cmdLabView {};
    QPushButton *cmdTabular = nullptr;

private:
    void layOutList();
    void fillList();
    void colourRows();
    bool dataRowCurrent() const;
    void setViewButtons(bool enabled);
    void showGraph();

    workspace::frmFinal &m_workspace;
};

} // namespace results
