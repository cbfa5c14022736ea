#pragma once

#include "platform/widgets/window_model.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace widgets {
class DatePicker;
class LinkLabel;
class PictureButton;
} // namespace widgets

namespace core {

// The user-activity log: prints the station's activity for a date range, either for one
// transaction type or for one employee picked in the user-pick window.
class frmUserLogs : public widgets::Window
{
    Q_OBJECT
public:
    frmUserLogs();

    // The transaction types as listed, with the letter the report takes for each.
    static const QStringList &transactionNames();
    // The letter of a typed transaction (any case, surrounding blanks ignored); "" for none.
    static QString transactionLetter(const QString &typed);

    QLabel *lblHeading = nullptr;
    QRadioButton *Option1[2] = {};
    QGroupBox *fTransactions = nullptr;
    QComboBox *cboTransactions = nullptr;
    widgets::DatePicker *dtpStartDate = nullptr;
    widgets::DatePicker *dtpEndDate = nullptr;
    widgets::LinkLabel *lblSearch = nullptr;
    QGroupBox *fUser = nullptr;
    QLineEdit *txtEmployee = nullptr;
    widgets::PictureButton *cmdSearch = nullptr;
    QLineEdit *txtCode = nullptr;
    widgets::DatePicker *dtpStartUser = nullptr;
    widgets::DatePicker *dtpEndUser = nullptr;
    widgets::LinkLabel *lblViewUser = nullptr;
    widgets::LinkLabel *lblClose = nullptr;

protected:
    void onLoad() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QGroupBox *buildTransactionFrame();
    QGroupBox *buildUserFrame();
    void showLayout();
    void pickEmployee();
    void viewByTransaction();
    void viewByUser();
    bool datesValid(const widgets::DatePicker *start, const widgets::DatePicker *end);
    void printLog(const QString &letter, const QDate &start, const QDate &end,
                  const QString &employeeCode);
};

} // namespace core
