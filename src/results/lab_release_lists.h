#pragma once

#include "platform/widgets/window_model.h"

#include <QColor>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace widgets {
class FlexGrid;
}

namespace results {

// What the two laboratory result release lists share: the station's patients with released
// laboratory results in one mode ("1" not yet received, "2" received), Refresh, Print List and
// Close.
class LabResultListWindow : public widgets::Window
{
    Q_OBJECT
public:
    void FormatPatientGrid();
    void LoadLabResultPatients();
    void cmdRefresh_Click();
    void cmdPrintList_Click();
    // Records the receipt of the current row's result (the release list only).
    virtual void cmdAcknowledge_Click() { }

    QGroupBox *fraList = nullptr;
    widgets::FlexGrid *grdNewPx = nullptr;
    QFrame *fraLegend = nullptr;
    QLabel *lblLegend = nullptr;
    QPushButton *cmdPrintList = nullptr;
    QPushButton *cmdAcknowledge = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    struct Design
    {
        QString caption;
        int width, height; // twips
        QString mode;
        QString legend;
        QColor legendColour;
        bool receiving; // Received shown; an empty list closes the window
    };
    explicit LabResultListWindow(Design design);
    void onLoad() override;
    const Design &design() const { return m_design; }

private:
    Design m_design;
};

// "Laboratory Result Release": results not yet received, with Received.
class frmForLabRelease : public LabResultListWindow
{
    Q_OBJECT
public:
    frmForLabRelease();
    // Under a validated user.
    void cmdAcknowledge_Click() override;
};

// "List of Patient Lab Result Received".
class frmPatientLabResultReceived : public LabResultListWindow
{
    Q_OBJECT
public:
    frmPatientLabResultReceived();
};

} // namespace results
