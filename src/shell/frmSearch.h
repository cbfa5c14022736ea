#pragma once

#include "platform/widgets/window_model.h"

#include <QColor>
#include <QPointer>

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace widgets {
class DatePicker;
class FlexGrid;
class LinkLabel;
} // namespace widgets

namespace shell {

// frmSearch's cmdOKClose buttons (the admission-date panel) by index.
enum class DateEntryButton { OK, Close };

// The patient list: the station's inpatients or outpatients found by last name, hospital number
// or admission number (optionally within admission dates), coloured by billing state. A click
// on a row makes it the current patient (core::currentPatient()); a double-click, Enter or a link
// opens the workspace. Logic reads a row's bound record, never a cell by its column.
class frmSearch : public widgets::Window
{
    Q_OBJECT
public:
    frmSearch();

    // Grid columns.
    enum Column {
        ColHospNum = 1,
        ColIDNum,
        ColName,
        ColAdmDate,
        ColDcrDate,
        ColBillDate,
        ColCashBasis,
        ColLegend
    };

    static QColor billedColour() { return QColor(0, 0, 255); }
    static QColor cashBasisColour() { return QColor(255, 0, 0); }
    static QColor evenRowColour() { return QColor(197, 226, 254); }

    // The search of "&Search", "&Refresh", Enter in a box and the date panel's "Search".
    void Command1_Click();
    void InitPatientGrid();
    void FillPatientList();
    void ColorPatientRows();
    void mshflexList_EnterCell();
    // The row click: the grid's current row becomes the current patient.
    bool mshflexList_Click();
    void mshflexList_DblClick();
    void lblProcedures_Click(int index);
    void optPatientType_Click();
    void Command3_Click(); // "w/ Adm Date"
    void cmdOKClose_Click(int index);
    // Pops the main window's "&Inquiry" menu up at `globalPos`.
    void showInquiryMenu(const QPoint &globalPos);

    bool isInpatient() const;
    bool searchByAdmDate() const { return SearchByAdmDate; }
    // Text of a grid cell of a data row; "" for the heading row and outside the grid.
    QString listText(int row, int col) const;
    // The menu popped up last (tests).
    QMenu *lastPopup() const { return m_lastPopup; }

    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QFrame *Picture1 = nullptr;
    QRadioButton *optPatientType[2] = {};
    QLineEdit *txtSearch[3] = {};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    widgets::LinkLabel *lblProcedures[3] = {};
    QLabel *lblRecNum = nullptr;
    QLabel *lblLegend[2] = {};
    QFrame *frmDateEntry = nullptr;
    widgets::DatePicker *dtpStartDate = nullptr;
    widgets::DatePicker *dtpEndDate = nullptr;
    QPushButton *cmdOKClose[2] = {};
    // Its filter sees the events of the next showing's boxes while onLoad builds them, before
    // the grid is built again: the closed list's grid is never met once it is deleted.
    QPointer<widgets::FlexGrid> mshflexList;

protected:
    void onLoad() override;
    void onUnload(bool &cancel) override;
    void onKeyPress(int &keyAscii) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildSearchPanel();
    void buildGrid();
    void buildDatePanel();
    void layOutEmptyGrid();
    void connectSearchBox(int index);
    void lastNameKeyPress(int &keyAscii);
    void setLinksEnabled(bool enabled);
    void selectionCleared();
    void placeGrid();

    bool SearchByAdmDate = false;
    bool m_inEnterCell = false;
    QMenu *m_lastPopup = nullptr;
    QMenu *m_ownInquiryMenu = nullptr;
};

// Shows the patient list (maximised child of the main frame) or brings it to the front.
void showPatientList();

// An admission left the station (its discharge was saved): a loaded list showing it runs its
// search again, so the patient leaves the list at once.
void patientDischarged(const QString &idNum);

} // namespace shell
