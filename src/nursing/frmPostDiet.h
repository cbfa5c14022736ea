#pragma once

#include "platform/widgets/entry_guard.h"
#include "platform/widgets/window_model.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace nursing {

// frmPostDiet's Command1 buttons by index.
enum class PostDietCommand { Save, Close };

// Posts a new diet order for the workspace's patient: a diet of the catalogue, its remarks and
// the extra-meal flag, written with a station-log row in one transaction.
class frmPostDiet : public widgets::Window
{
    Q_OBJECT
public:
    frmPostDiet();

    // Reads the admission's current diet code and remarks into their boxes; false without a
    // second admission record.
    bool LoadCurrentDiet();
    // The diet pick-list with `text` as its search text; a pick fills name, code and remarks.
    void searchDiet(const QString &text);
    void Command1_Click(int index);

    QLineEdit *txtOldDiet = nullptr;
    QLineEdit *txtNewDiet = nullptr;
    QPushButton *cmdSearchDiet = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QCheckBox *chkExtraMeal = nullptr;
    QLineEdit *txtDietCode = nullptr;
    std::array<QPushButton *, 2> Command1 {};

protected:
    void onLoad() override;
    // Entries changed since the window showed are asked about on every way out.
    bool confirmLeave() override { return m_entries.confirmLeave(); }
    void onKeyPress(int &keyAscii) override;

private:
    void buildControls();
    void connectControls();
    void save();
    bool writeDiet(const QString &extraMeal);
    QString changeText() const;

    QString m_oldRemarks; // the remarks as they stood at load, for the log
    widgets::EntryGuard m_entries {this};
};

} // namespace nursing
