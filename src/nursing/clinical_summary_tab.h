#pragma once

#include <QString>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace widgets {
class FlexGrid;
class RichTextBox;
} // namespace widgets

namespace workspace {
class frmFinal;
}

namespace nursing {

// The clinical summary tab's buttons by index: cmdClinical[...] and cmdClinicalOption[...].
enum class ClinicalButton { View, Exit };
enum class ClinicalOption { Refresh, Print };

// The workspace's Clinical Summary tab: the patient's personal information, the list of the
// patient's confinements, the on-screen summary of one of them and the printed summary of the
// last clicked one. Nothing on it writes to the database.
class ClinicalSummaryTab : public QWidget
{
    Q_OBJECT
public:
    ClinicalSummaryTab(workspace::frmFinal &workspace, QWidget *page);

    // Throws on a failing step; the workspace's tab switch reports it.
    void LoadConfinements();
    void mshflexClin_Click();
    void mshflexClin_DblClick();
    void cmdClinical_Click(int index); // 0 View, 1 Exit
    void cmdClinicalOption_Click(int index); // 0 Refresh, 1 Print

    // The admission number of the row last clicked; only Print reads it.
    QString SelectedConfinementID;

    std::array<QLabel *, 19> lblClinHEad {};
    widgets::FlexGrid *mshflexClin = nullptr;
    std::array<QPushButton *, 2> cmdClinical {};
    std::array<QPushButton *, 2> cmdClinicalOption {};
    widgets::RichTextBox *rtbClinical = nullptr;

private:
    QWidget *buildPersonalFrame();
    void layOutGrid();
    void fillPersonalLabels();
    void view();
    void refresh();
    void print();

    workspace::frmFinal &m_workspace;
};

} // namespace nursing
