/*
 * Reads, edits and stores one admission's claim-form texts in STATION..tbDRCF4Entry, and tells
 * whether the required ones are filled in. ShowEntry hands the properties and the connection to
 * the shared window before it loads, onLoad builds the controls from them and ends by reading the
 * stored row, and save writes the row back and unloads the window. Every query finds the row by
 * the trimmed admission number. Database errors are shown in a message box by the window, but
 * leave ValidateRequirements as exceptions.
 */
#include "components/cf4_entry.h"

#include "components/column_limits.h"
#include "components/error_log.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace components::cf4 {

bool ValidateRequirements(data::Connection &connection, const CF4Properties &properties)
{
    // SQL Server's LEN ignores trailing blanks, so a text made up of spaces counts as missing, and
    // ISNULL makes a null count the same way. The present illness and the findings are not
    // required here.
    const data::Recordset rs = connection.open(
        QStringLiteral("SELECT COUNT(*) AS Complete FROM STATION..tbDRCF4Entry WHERE IDNum = ? "
                       "AND LEN(ISNULL(ChiefComplaint, '')) > 0 "
                       "AND LEN(ISNULL(AdmittingDiagnosis, '')) > 0 "
                       "AND LEN(ISNULL(CourseInWard, '')) > 0"),
        {properties.IDNum.trimmed()});
    return !rs.eof() && rs.field(0).toInt() > 0;
}

void ShowEntry(data::Connection &connection, const CF4Properties &properties)
{
    auto &window = widgets::instance<frmCF4Entry>();
    // The window is one shared instance and onLoad reads Properties while it builds the controls.
    // It is unloaded first so that the next showing loads afresh for this admission.
    window.unload();
    window.Properties = properties;
    // Only the address is kept, so the connection has to live for as long as the modal window is
    // open.
    window.Connection = &connection;
    window.showModal();
}

frmCF4Entry::frmCF4Entry()
    : widgets::Window(widgets::WindowKind::Dialog, widgets::FixedBorder | widgets::CenterScreen)
{ }

void frmCF4Entry::onLoad()
{
    setWindowTitle(Properties.Title);
    setObjectName(QStringLiteral("frmCF4Entry"));
    txtIDNum = new QLineEdit(Properties.IDNum.trimmed(), this);
    txtIDNum->setReadOnly(true);
    auto box = [this] {
        auto *edit = new QPlainTextEdit(this);
        edit->setFixedHeight(60);
        return edit;
    };
    txtChiefComplaint = box();
    txtIllness = box();
    txtFindings = box();
    txtAdmittingDiagnosis = box();
    txtCourse = box();
    // Each text goes into its own column of the claim-form entry.
    const struct
    {
        QPlainTextEdit *box;
        const char *name;
        const char *column;
    } texts[] = {{txtChiefComplaint, "txtChiefComplaint", "ChiefComplaint"},
                 {txtIllness, "txtIllness", "PresentIllness"},
                 {txtFindings, "txtFindings", "PertinentFindings"},
                 {txtAdmittingDiagnosis, "txtAdmittingDiagnosis", "AdmittingDiagnosis"},
                 {txtCourse, "txtCourse", "CourseInWard"}};
    for (const auto &t : texts) {
        t.box->setObjectName(QString::fromLatin1(t.name));
        // The limit is tied to the same column name that loadEntry and save use; a text added to
        // this table must be added to the queries in both of them too.
        limitToColumn(t.box,
                      QStringLiteral("STATION..tbDRCF4Entry.") + QString::fromLatin1(t.column));
    }
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    setCancelButton(cmdClose);
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { leave(); });

    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(this);
    form.field(QStringLiteral("Admission No."), txtIDNum);
    form.field(QStringLiteral("Chief Complaint"), txtChiefComplaint);
    form.field(QStringLiteral("History of Present Illness"), txtIllness);
    form.field(QStringLiteral("Pertinent Findings"), txtFindings);
    form.field(QStringLiteral("Admitting Diagnosis"), txtAdmittingDiagnosis);
    form.field(QStringLiteral("Course in the Ward"), txtCourse);
    form.buttons({cmdSave, cmdClose});
    resize(640, 520);
    // Comes last because it fills the boxes created above.
    loadEntry();
}

void frmCF4Entry::onUnload(bool &cancel)
{
    // The flag is left as it came, so this handler never stops an unload.
    Q_UNUSED(cancel)
    // The controls are discarded on unload: none may stay the window's focus child.
    if (QWidget *focus = focusWidget())
        focus->clearFocus();
}

void frmCF4Entry::loadEntry()
{
    if (!Connection)
        return;
    try {
        const data::Recordset rs = Connection->open(
            QStringLiteral("SELECT * FROM STATION..tbDRCF4Entry WHERE IDNum = ?"),
            {Properties.IDNum.trimmed()});
        txtChiefComplaint->setPlainText(rs.optionalText(QStringLiteral("ChiefComplaint")));
        txtIllness->setPlainText(rs.optionalText(QStringLiteral("PresentIllness")));
        txtFindings->setPlainText(rs.optionalText(QStringLiteral("PertinentFindings")));
        txtAdmittingDiagnosis->setPlainText(rs.optionalText(QStringLiteral("AdmittingDiagnosis")));
        txtCourse->setPlainText(rs.optionalText(QStringLiteral("CourseInWard")));
    } catch (const data::DbError &error) {
        failureBox(error, QString::fromStdString(error.what()), widgets::vbInformation,
                   QStringLiteral("Notification"));
    }
}

// Updates the admission's row, or inserts it when there is none yet, and closes the window only
// after the commit.
void frmCF4Entry::save()
{
    if (!Connection)
        return;
    const QString id = Properties.IDNum.trimmed();
    // Both statements below bind this one list by position, so their placeholders must keep this
    // order. The admission number stands last because it is the UPDATE's WHERE value; the INSERT
    // therefore names IDNum after UserID.
    const data::Params values {txtChiefComplaint->toPlainText().trimmed(),
                               txtIllness->toPlainText().trimmed(),
                               txtFindings->toPlainText().trimmed(),
                               txtAdmittingDiagnosis->toPlainText().trimmed(),
                               txtCourse->toPlainText().trimmed(),
                               Properties.StationID,
                               Properties.EmployeeCode,
                               id};
    try {
        // Covers the update and the insert together, so that the pair is committed as one step.
        data::Transaction transaction(*Connection);
        const int updated = Connection->execute(
            QStringLiteral("UPDATE STATION..tbDRCF4Entry SET ChiefComplaint = ?, "
                           "PresentIllness = ?, PertinentFindings = ?, AdmittingDiagnosis = ?, "
                           "CourseInWard = ?, StationID = ?, UserID = ?, TransDate = GETDATE() "
                           "WHERE IDNum = ?"),
            values);
        // No row touched means the admission has no entry yet.
        if (updated == 0)
            Connection->execute(
                QStringLiteral("INSERT INTO STATION..tbDRCF4Entry (ChiefComplaint, "
                               "PresentIllness, PertinentFindings, AdmittingDiagnosis, "
                               "CourseInWard, StationID, UserID, IDNum, TransDate) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, GETDATE())"),
                values);
        transaction.commit();
    } catch (const data::DbError &error) {
        failureBox(error, QString::fromStdString(error.what()), widgets::vbInformation,
                   QStringLiteral("Notification"));
        // The window stays loaded with the typed texts, so the user can try again after a failure.
        return;
    }
    widgets::msgBox(QStringLiteral("CF4 entries saved."), widgets::vbInformation,
                    QStringLiteral("Notification"));
    unload();
}

} // namespace components::cf4
