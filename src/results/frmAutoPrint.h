#pragma once

#include "platform/widgets/window_model.h"

#include <QList>
#include <QVariantList>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace widgets {
class FlexGrid;
class ProgressBar;
class TabControl;
} // namespace widgets

namespace results {

// "Verified Results": the station's verified laboratory and radiology results not yet printed,
// one tab per kind, printed one by one or all at once and then marked printed.
class frmAutoPrint : public widgets::Window
{
    Q_OBJECT
public:
    enum ListTab : int { LabTab = 0, XrayTab, CTTab, UltrasoundTab, TabCount };

    frmAutoPrint();

    // Loads the lists and shows the window modally; with nothing to print only the message
    // shows.
    static void openVerified();

    void RefreshResultLists();
    void LoadList(int tab);
    void PrintAll(int tab);
    void PrintTagged(int tab);
    bool hasRows(int tab) const { return m_hasRows[tab]; }

    widgets::TabControl *tabViewResults = nullptr;
    // By tab: grdResults, mshflexRadiology(0..2); lblStatus, lblXray, lblCT, lblUltra; the
    // progress bars; Print All, Print Tagged and Close.
    std::array<widgets::FlexGrid *, TabCount> grid {};
    std::array<QLabel *, TabCount> lblProgress {};
    std::array<widgets::ProgressBar *, TabCount> pbar {};
    std::array<QPushButton *, TabCount> cmdPrintAll {};
    std::array<QPushButton *, TabCount> cmdPrintTagged {};
    std::array<QPushButton *, TabCount> cmdClose {};

protected:
    void onLoad() override;

private:
    QWidget *buildTab(int tab);
    void formatGrids();
    void ShowResultTabs();
    // Prints the current row of a list; answers whether it was marked printed. Failures show
    // their box and leave the row unmarked.
    bool printRow(int tab);
    bool printLabResult();
    bool printRadiologyResult(int tab);
    void closeWithMessage();

    std::array<bool, TabCount> m_hasRows {};
    std::array<int, TabCount> m_rowCount {};
    bool m_printingAll = false;
    bool m_closeAfterLoad = false;
};

} // namespace results
