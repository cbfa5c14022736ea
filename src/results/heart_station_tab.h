#pragma once

#include <QString>
#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace widgets {
class FlexGrid;
}

namespace workspace {
class frmFinal;
}

namespace results {

// The heart station tab's cmdExitResultE buttons by index.
enum class HeartStationButton { Exit, Refresh, View };

// The Heart Station sub-tab of the workspace: the admission's heart-station results, the
// clicked result's particulars, its print through the templates of its form letter (every exam
// of a package request), and the ECG or pulmonary report row written on a double-click.
class HeartStationTab : public QWidget
{
    Q_OBJECT
public:
    // Positions of the value labels (lblHEart 6 to 11).
    enum Value : int {
        RequestNo = 6,
        ExamDate,
        ResultDate,
        ExamName,
        AttendingDoctor,
        Cardiologist
    };

    HeartStationTab(workspace::frmFinal &workspace, QWidget *page);

    // Reloads the list for the workspace's admission and empties labels 6 to 11; failures show
    // the common error box and keep the rows written so far.
    void Get_HeartResults();
    void mshflexHeart_Click();
    void mshflexHeart_DblClick();
    void cmdExitResultE_Click(int index); // 0 Exit, 1 Refresh, 2 View

    // Prints every exam of a package request (the admission's and request's blanks trimmed) and
    // answers whether any exam had a form to print. Failures are thrown.
    bool PrintHeartStationResult(const QString &admission, const QString &request);

    widgets::FlexGrid *mshflexHeart = nullptr;
    QGroupBox *fraHeart = nullptr;
    std::array<QLabel *, 12> lblHEart {};
    std::array<QPushButton *, 3> cmdExitResultE {};

private:
    enum class Road { View, Package };
    void layOutGrid();
    void fillRows();
    void clearValues();
    void view();
    // Prints the templates of a form letter "A" to "M"; answers false for any other letter.
    bool printForm(const QString &letter, const QString &request, Road road, const QString &reader);
    QStringList echoValues(const QString &request) const;
    void writeReportRow(const QString &kind, int row);

    workspace::frmFinal &m_workspace;
};

} // namespace results
