#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace widgets {
class LayoutBuilder;
}

namespace workspace {
class frmFinal;
}

namespace nursing {

// The workspace's Patient Profile tab: the patient's allergies (they follow the patient), the
// admission's family, past and personal history, brief history and physical examination, with
// the admitting diagnosis and chief complaint of the header's admission.
class PatientProfileTab : public QWidget
{
    Q_OBJECT
public:
    PatientProfileTab(workspace::frmFinal &workspace, QWidget *page);

    void LoadPatientProfile();
    void cmdUpdate_Click();
    void cmdSaveprofile_Click();
    void cmdProfileRefresh_Click();
    void cmdEXitProfile_Click();
    void cmdViewSummary_Click();

    // The code slots of the four groups, filled in box order by the last save or load.
    std::array<QString, 5> AllergySlots;
    std::array<QString, 4> PHSlots;
    std::array<QString, 4> FHSlots;
    std::array<QString, 3> PSHSlots;
    // Stored allergy codes that match no box: kept, shown and written back.
    QStringList KeptAllergies;

    std::array<QCheckBox *, 12> chkAllergy {};
    std::array<QCheckBox *, 8> chkFH {};
    std::array<QCheckBox *, 18> chkPH {};
    std::array<QCheckBox *, 3> chkPSH {};
    QLineEdit *txtAllergyKept = nullptr;
    QPlainTextEdit *txtAllergyOthers = nullptr;
    QPlainTextEdit *txtFMOthers = nullptr;
    QPlainTextEdit *txtBriefHistory = nullptr;
    QPlainTextEdit *txtSkin = nullptr;
    QPlainTextEdit *txtHeadNeck = nullptr;
    QPlainTextEdit *txtThorax = nullptr;
    QPlainTextEdit *txtAbdomen = nullptr;
    QPlainTextEdit *txtExtremeties = nullptr;
    QPlainTextEdit *txtLympNodes = nullptr;
    QPlainTextEdit *txtGenitalia = nullptr;
    QPlainTextEdit *txtRectal = nullptr;
    QPlainTextEdit *txtNeurological = nullptr;
    QPlainTextEdit *txtOtherPE = nullptr;
    QPushButton *cmdViewSummary = nullptr;
    QPushButton *cmdEXitProfile = nullptr;
    QPushButton *cmdUpdate = nullptr;
    QPushButton *cmdSaveprofile = nullptr;
    QPushButton *cmdProfileRefresh = nullptr;

private:
    void buildHistoryPage(QWidget *page);
    void buildExaminationPage(QWidget *page);
    void buildButtons();
    widgets::LayoutBuilder checkFrame(widgets::LayoutBuilder &groups, const QString &caption,
                                      const char *const *captions, int count, QCheckBox **boxes,
                                      const char *name);
    void watchLimit(QCheckBox *const *boxes, int count, int limit, const QString &message);
    std::vector<QPlainTextEdit *> profileBoxes() const;
    bool isInpatient() const;
    void clearProfile();
    void loadAllergies();
    void loadNurseProfile();
    void loadHistory();
    void checkSlots();
    void fillSlots();
    bool saveProfile();
    void writeProfile();
    void lockBoxes();

    workspace::frmFinal &m_workspace;
};

} // namespace nursing
