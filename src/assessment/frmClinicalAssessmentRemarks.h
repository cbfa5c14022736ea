#pragma once

// "Remarks and Lab Specimen": the remark of one assessed item and, for a laboratory exam, its
// specimen. The answers are app().AssessmentRemarks and app().AssessmentSpecimenID. The close box
// answers as "&Ok" does, so a laboratory exam never leaves without a specimen.

#include "platform/widgets/window_model.h"

#include <QString>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace widgets {
class FlexGrid;
} // namespace widgets

namespace assessment {

class frmClinicalAssessmentRemarks : public widgets::Window
{
    Q_OBJECT
public:
    frmClinicalAssessmentRemarks();

    // Set by the caller before the dialog is shown.
    QString ExamID;
    QString DeptID; // "LB" shows the specimen part

    // The caller's order: the two properties, the modal show; the answers stay in app().
    static void ask(const QString &examId, const QString &deptId);

    QFrame *fraSpecimen = nullptr;
    QLabel *lblSpecimen[3] = {}; // 0 "Specimen", 1 the chosen specimen, 2 "Remarks"
    QPushButton *cmdSpecimen = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QPushButton *cmdOption = nullptr;
    QFrame *Picture1 = nullptr;
    QLabel *lblHeading = nullptr;
    widgets::FlexGrid *mshflexSpecimen = nullptr;

    // Handlers, public so that tests drive them as the controls do.
    void cmdOption_Click();
    void cmdSpecimen_Click();
    void mshflexSpecimen_Click();
    void Form_Click();

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool &cancel) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildControls();
    void layOutSpecimenList();
    void showSpecimenList();
    bool isLaboratory() const;
    // The "&Ok" step: false (with its box) while a laboratory exam has no specimen.
    bool confirm();

    QString mvarSpecimentID;
    bool m_confirmed = false;
};

} // namespace assessment
