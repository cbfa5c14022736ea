#pragma once

#include "platform/widgets/entry_guard.h"
#include "platform/widgets/window_model.h"

#include <array>

class QCheckBox;
class QFrame;
class QLabel;

namespace widgets {
class DatePicker;
} // namespace widgets

namespace delivery {

// The links among frmLabor's lblHeading labels, by index.
enum class LaborHeading { Save = 2, Close = 3 };

// Tags a mother as being in labour: the start of labour and, once it is over, its end. Every
// save adds the admission's new current row to STATION..TBMOTHERLABOR and flags the earlier
// rows as previous, in one transaction.
class frmLabor : public widgets::Window
{
    Q_OBJECT
public:
    frmLabor();

    // The admission whose labour is shown and saved; kept until a caller sets it again.
    QString IDNum;

    void GetCurrentLaborData(const QString &idNum);
    bool CheckPreviousLaborDate(const QString &idNum);
    void lblHeading_Click(int index);

    std::array<QLabel *, 5> lblHeading {};
    std::array<widgets::DatePicker *, 4> DTPicker1 {};
    QCheckBox *chkEnded = nullptr;
    QFrame *shpLogin = nullptr;

protected:
    void onLoad() override;
    // Entries changed since the window showed are asked about on every way out.
    bool confirmLeave() override { return m_entries.confirmLeave(); }
    void onKeyPress(int &keyAscii) override;
    void onKeyDown(int &keyCode, Qt::KeyboardModifiers shift) override;

private:
    void buildControls();
    void setStart(const QDateTime &start);
    void setEnd(const QDate &date, const QTime &time);
    void enableEnd();
    void applyMinimums();
    bool endsAfterStart() const;
    bool endsByNow();
    void save();
    void writeLabor(bool flagEarlier, const QString &userId);
    widgets::EntryGuard m_entries {this};
};

// Opens the labour dialog in its calling order: the admission, then the heading (which loads
// the dialog), then modal.
void showLabor(const QString &idNum, const QString &heading);

} // namespace delivery
