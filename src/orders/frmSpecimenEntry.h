#pragma once

#include "platform/widgets/window_model.h"

#include <QVariant>

class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class FlexGrid;
} // namespace widgets

namespace orders {

// Settles the specimen of one laboratory exam. LoadData answers at once in SelectedSpecimenID
// when the exam has one specimen (or none); only with several does the caller show the dialog
// for the nurse to pick one. The window stays loaded, hidden, between such loads.
class frmSpecimenEntry : public widgets::Window
{
    Q_OBJECT
public:
    frmSpecimenEntry();

    // The exam code of the next LoadData.
    QVariant ItemID;
    // Loads the exam's specimens: sets SelectedSpecimenID, the text box, the list and Morethan1.
    void LoadData();
    // True when the last LoadData found two or more specimens.
    bool Morethan1() const { return m_moreThanOne; }

    QLabel *Picture1 = nullptr;
    QLineEdit *txtSpecimen = nullptr;
    QPushButton *cmdSearch = nullptr;
    widgets::FlexGrid *grdSpecimen = nullptr;
    QPushButton *cmdEnter = nullptr;

protected:
    void onLoad() override;

private:
    void FormatSpecimenGrid();
    void showListAgain();
    void pick();

    bool m_moreThanOne = false;
};

// The calling order of every caller: the exam code, LoadData, the dialog only when the exam has
// several specimens; answers SelectedSpecimenID ("" for none).
QString askSpecimen(const QString &itemId);

} // namespace orders
