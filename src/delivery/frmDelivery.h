#pragma once

#include "platform/widgets/entry_snapshot.h"
#include "platform/widgets/window_model.h"

#include <QHash>
#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace data {
class Recordset;
}

namespace widgets {
class DatePicker;
class FlexGrid;
class TimePicker;
} // namespace widgets

namespace delivery {

// frmDelivery's cmdOption buttons by index.
enum class DeliveryOption { Save, Exit, PrintFetalDeathCertificate, DeleteRow };

// The refusal of an operation's end typed earlier than its start.
inline QString operationOrderRefusal()
{
    return QStringLiteral(
        "Date/time operation ended must not be earlier than date/time operation started.");
}

// The delivery record of one mother: dates and times, procedure, anaesthesia, fetuses, age of
// gestation, attending doctors and nurses, diagnoses, and one newborn row per baby. Opened from
// the patient index on a posted delivery procedure; the record and its newborn rows are saved
// together or not at all.
class frmDelivery : public widgets::Window
{
    Q_OBJECT
public:
    frmDelivery();

    // Set by the opener before the window loads.
    QString PatientIDNum;
    QString PatientHospNum;
    QString BirthDate;
    QString ProcedureID;
    QString RefNum;

    // The delivery number of the loaded record; 0 for a new delivery.
    qint64 deliveryNumber() const { return m_deliveryNum; }
    // Whether the person changed the record since its load.
    bool holdsChange() const { return m_kept.differs(); }
    bool holdsWork() const override { return holdsChange(); }

    // Newborn grid operations (frmDelivery_babies.cpp).
    void LoadDeliveryModes();
    void SetupBabyGrid(std::int16_t count);
    void LoadBabyInfo();
    void PlaceBabyTextEditor(int col, int row);
    void PlaceBabyListEditor(int col, int row);
    static bool IsExcludedBabyColumn(int col) { return col == 0; }
    // The row checks of the newborn save: false after a refusal (its message shown).
    bool CheckBabyRows();
    // Replaces the newborn rows of delivery `number` by the grid's rows (inside the caller's
    // transaction; failures are thrown).
    void SaveBabyInfo(qint64 number);

    void cmdOption_Click(int index);

    // The 36 values of STATION..sp_Save_Delivery_List_new from the window as it stands, in
    // order (value 6 the shown delivery number, value 8 NULL).
    QVariantList deliveryValues() const;

    // "Mother Info" boxes and the doctors' and nurses' name boxes, by their index.
    std::array<QLabel *, 32> lblInfo {};
    QTabWidget *tabDelivery = nullptr;
    std::array<widgets::DatePicker *, 4> dtpDel {};
    std::array<widgets::TimePicker *, 3> dtpOperation {}; // 1 and 2 are used
    QLineEdit *txtTrans = nullptr;
    std::array<QRadioButton *, 2> opt {};
    std::array<QRadioButton *, 5> optAnesth {};
    std::array<QRadioButton *, 4> optFetus {};
    std::array<QRadioButton *, 2> optTerms {};
    QGroupBox *fraAnesth = nullptr;
    QLineEdit *txtMore = nullptr;
    widgets::FlexGrid *mshFlexentry = nullptr;
    QLineEdit *txtEntryBaby = nullptr;
    QListWidget *lstSex = nullptr;
    QListWidget *lstDeliveryModes = nullptr;
    std::array<QLineEdit *, 3> txtSurgeon {};
    std::array<QLineEdit *, 3> txtAnesth {};
    std::array<QLineEdit *, 2> txtCNurse {};
    std::array<QLineEdit *, 2> txtSNurse {};
    QTabWidget *SSTab2 = nullptr;
    std::array<QPlainTextEdit *, 2> txtEntry {};
    QPlainTextEdit *txtRemarks = nullptr;
    std::array<QPushButton *, 4> cmdOption {};

protected:
    void onLoad() override;
    void onKeyPress(int &keyAscii) override;
    // Exit, Escape, the close box and Alt+F4 ask while the record holds a change; No keeps it.
    bool confirmLeave() override;

private:
    // Building (frmDelivery_layout.cpp).
    void buildControls();
    void buildMotherInfo();
    void buildDeliveryTab(QWidget *page);
    void buildOptionFrames(QWidget *page);
    void buildStaffTab(QWidget *page);
    void buildBabyEditors(QWidget *page);
    void connectEvents();
    void connectBabyEvents();

    // The load.
    void loadMother();
    bool loadAdmission();
    void setPickersToServerTime();
    void loadRecord();
    void showRecord(const data::Recordset &rs);
    void lookUpStoredDoctor(QLineEdit *box, QLabel *nameBox, const QString &code);
    void applySiteOptions();
    void applyMinimums();

    // Look-ups typed by the user.
    void doctorKeyPress(QLineEdit *box, QLabel *nameBox, int &keyAscii);
    void staffKeyPress(QLineEdit *box, QLabel *nameBox, int &keyAscii);

    // The save.
    void save();
    qint64 writeDelivery();

    // Newborn grid events.
    void enterBabyCell();
    bool babyCellGated() const; // the current cell
    bool babyCellGated(int row, int col) const;
    // What the editor or a list shows, put into the current cell as Enter puts it (the cell
    // staying current): a save takes it first, so that it stores what the grid shows.
    bool takeBabyEditorText();
    bool takeBabyListItem(QListWidget *list);
    void babyEditorEnter();
    void babyListPick(QListWidget *list, bool byEnter);
    void babyGridScrolled();
    void deleteBabyRow();
    int modeId(const QString &description) const;

    qint64 m_deliveryNum = 0;
    widgets::EntrySnapshot m_kept; // the record as the load showed it
    bool m_moveByEnter = false;
    // Every delivery mode by description (active or not): the id a newborn row stores.
    QHash<QString, int> m_modeIds;
};

// Opens the delivery window in the patient index's calling order: members, then the age into
// lblInfo(9) (which loads the window), then modal.
struct DeliveryOpening
{
    QString PatientIDNum, BirthDate, PatientHospNum, ProcedureID, RefNum, Age;
};
void showDelivery(const DeliveryOpening &opening);

} // namespace delivery
