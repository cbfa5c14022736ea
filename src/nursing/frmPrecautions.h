#pragma once

#include "platform/widgets/entry_guard.h"
#include "platform/widgets/window_model.h"

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace nursing {

// frmPrecautions's cmdBtn buttons by index.
enum class PrecautionsButton { Close, EditOrSave };

// Shows and edits the precautions of the workspace's admission (its history row). It opens
// viewing; "Edit" unlocks the text and becomes "Save".
class frmPrecautions : public widgets::Window
{
    Q_OBJECT
public:
    frmPrecautions();

    void cmdBtn_Click(int index);
    bool editing() const;

    QLabel *lblBand = nullptr;
    QLabel *lblDetails = nullptr;
    QPlainTextEdit *txtPrecautions = nullptr;
    std::array<QPushButton *, 2> cmdBtn {}; // 0 Close, 1 Edit / Save

protected:
    void onLoad() override;
    // Entries changed since the window showed are asked about on every way out.
    bool confirmLeave() override { return m_entries.confirmLeave(); }

private:
    void buildControls();
    void edit();
    void save();
    // The update; false when the admission has no history row to hold the text.
    bool writePrecautions(const QString &idNum, const QString &text);
    widgets::EntryGuard m_entries {this};
};

} // namespace nursing
