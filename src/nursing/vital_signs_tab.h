#pragma once

#include <QSet>
#include <QWidget>
#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace widgets {
class FlexGrid;
}
namespace workspace {
class frmFinal;
}

namespace nursing {

// The vital signs tab's cmdVitalExit buttons by index.
enum class VitalSignsButton { Exit, Refresh };

// The workspace's Vital Signs tab: one reading at a time for the open admission, with the
// monitoring profile, the admission's vital-sign schedule, and the chart's printout.
class VitalSignsTab : public QWidget
{
    Q_OBJECT
public:
    VitalSignsTab(workspace::frmFinal &workspace, QWidget *page);

    // Empties the entry boxes but oxygen saturation and reloads the schedule.
    void Get_VitalSigns();
    void cmdSaveVitalSign_Click();
    void cmdPrintVitalSigns_Click();
    void cmdVitalExit_Click(int index);

    // The value of a box: the number its leading digits and decimal point form; "" is 0.
    static double boxValue(const QString &text);

    // The monitoring profiles in the list's order; the number is the index + 1.
    static const QStringList &protocols();

    widgets::FlexGrid *mshflexProcessed = nullptr; // the workspace's element 3
    QGroupBox *frame5 = nullptr;
    std::array<QLineEdit *, 2> txtBloodPressure {}; // 0 systolic, 1 diastolic
    QLineEdit *txtTemperature = nullptr;
    QLineEdit *txtRespiratoryrate = nullptr;
    QLineEdit *txtPulserate = nullptr;
    QLineEdit *txtO2Sat = nullptr;
    QGroupBox *fraMonitoringProfile = nullptr;
    QComboBox *cmbProfile = nullptr;
    QPushButton *cmdSaveVitalSign = nullptr;
    QPushButton *cmdPrintVitalSigns = nullptr;
    std::array<QPushButton *, 2> cmdVitalExit {}; // 0 Exit, 1 Refresh

private:
    void buildEntry();
    void buildButtons();
    void setTabOrder();
    void layOutGrid();
    void keyPress(QLineEdit *box, int &keyAscii);
    // The checks of a box: its bounds (a value outside them asked about) and, for the diastolic
    // box, the pair. Enter and the save run them alike; false: refused, the keyboard in the box
    // the check names. The save does not ask again about a value confirmed on Enter.
    enum class CheckOn { Enter, Save };
    bool boxAccepted(QLineEdit *box, CheckOn when);
    bool rangeAccepted(QLineEdit *box, CheckOn when);
    bool pairAccepted();
    bool readingAccepted();
    void clearEntry();
    void saveReading();
    void reload(); // Get_VitalSigns with its failure in the common error box

    workspace::frmFinal &m_workspace;
    QSet<QLineEdit *> m_confirmed; // boxes whose value was confirmed with Yes as they stand
};

} // namespace nursing
