/*
 * Asks for the details of the first user and saves that user with all rights. The constructor lays
 * out the boxes and connects the buttons; Create leads through create to saveEnteredUser, which
 * checks the entries, saves them and answers the new ID. An empty ID means that nothing was saved,
 * and the dialog then stays open with its entries for another try. The entry check, the form
 * layout and the saving work on boxes passed in and not on the dialog itself.
 */
#include "components/first_user_dialog.h"

#include "components/busy_check.h"
#include "components/error_log.h"
#include "components/sign_in_store.h"
#include "platform/data/db_error.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace components {

// Answers the first problem found, or an empty string when the entries will do. The middle name
// isn't asked for here, so it may stay empty. A password of spaces alone is refused, but the
// comparison is exact: "abc" and "abc " are not the same.
QString userEntryProblem(const QString &id, const QString &lastName, const QString &firstName,
                         const QString &password, const QString &confirm)
{
    if (id.trimmed().isEmpty() || lastName.trimmed().isEmpty() || firstName.trimmed().isEmpty())
        return QStringLiteral("Please enter the user ID, the last name and the first name.");
    if (password.trimmed().isEmpty())
        return QStringLiteral("Please enter the password.");
    if (password != confirm)
        return QStringLiteral("The two passwords are not the same.");
    return QString();
}

void userEntryForm(widgets::LayoutBuilder &form, const UserEntryBoxes &boxes,
                   const QString &passwordCaption)
{
    boxes.password->setEchoMode(QLineEdit::Password);
    boxes.confirm->setEchoMode(QLineEdit::Password);
    form.field(QStringLiteral("User ID"), boxes.id);
    form.field(QStringLiteral("Last name"), boxes.lastName);
    form.field(QStringLiteral("First name"), boxes.firstName);
    form.field(QStringLiteral("Middle name"), boxes.middleName);
    form.field(passwordCaption, boxes.password);
    form.field(QStringLiteral("Password again"), boxes.confirm);
}

void plainButtonRow(widgets::LayoutBuilder &form, QPushButton *first, QPushButton *second)
{
    // Push buttons in a QDialog are auto-default from the start, so Enter could press one of them
    // unasked. With that off, Enter presses neither until the caller names a default button.
    for (QPushButton *button : {first, second})
        button->setAutoDefault(false);
    form.buttons({first, second});
}

// Answers the ID in the form it was saved in, or an empty string after a refused entry or a
// database error, both of which the user has already been told about in a box. Exceptions other
// than DbError pass on to the caller.
QString saveEnteredUser(data::Connection &connection, const UserEntryBoxes &boxes,
                        const QString &department, const QString &changedBy, bool allRights)
{
    const QString problem
        = userEntryProblem(boxes.id->text(), boxes.lastName->text(), boxes.firstName->text(),
                           boxes.password->text(), boxes.confirm->text());
    if (!problem.isEmpty()) {
        widgets::msgBox(problem, widgets::vbInformation, QStringLiteral("Notification"));
        return QString();
    }
    SignInUser user;
    // The ID and names are trimmed and put in capitals, so " jdoe " is saved as "JDOE". The
    // password is passed on exactly as typed.
    user.employeeId = boxes.id->text().trimmed().toUpper();
    user.lastName = boxes.lastName->text().trimmed().toUpper();
    user.firstName = boxes.firstName->text().trimmed().toUpper();
    user.middleName = boxes.middleName->text().trimmed().toUpper();
    try {
        // Lives only inside the try block, so it has ended before the failure box opens. While it
        // lives, create refuses a second click.
        const BusyCheck busy(boxes.id);
        signin::saveUser(connection, user, department, boxes.password->text(), changedBy,
                         allRights);
    } catch (const data::DbError &e) {
        failureBox(e, e.description(), widgets::vbCritical, QStringLiteral("Notification"));
        return QString();
    }
    // Reached only after a successful save; after a failure the passwords stay in their boxes for
    // another try.
    boxes.password->clear();
    boxes.confirm->clear();
    return user.employeeId;
}

frmFirstUser::frmFirstUser(data::Connection &connection, const QString &department, QWidget *parent)
    : QDialog(parent), txtUserID(new QLineEdit(this)), txtLastName(new QLineEdit(this)),
      txtFirstName(new QLineEdit(this)), txtMiddleName(new QLineEdit(this)),
      txtPassword(new QLineEdit(this)), txtConfirm(new QLineEdit(this)),
      cmdCreate(new QPushButton(QStringLiteral("Create"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)), m_connection(connection),
      m_department(department)
{
    setObjectName(QStringLiteral("frmFirstUser"));
    setWindowTitle(QStringLiteral("First User"));
    const UserEntryBoxes boxes {txtUserID,     txtLastName, txtFirstName,
                                txtMiddleName, txtPassword, txtConfirm};
    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(this);
    auto *intro = form.add(new QLabel(QStringLiteral("Nobody can sign in yet. The first user gets "
                                                     "every right and can add further users."),
                                      this));
    intro->setWordWrap(true);
    userEntryForm(form, boxes, QStringLiteral("Password"));
    plainButtonRow(form, cmdCreate, cmdCancel);
    cmdCreate->setDefault(true); // Enter in the last box creates the user

    connect(cmdCreate, &QPushButton::clicked, this, &frmFirstUser::create);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFirstUser::create()
{
    // Must come before anything else, as a click arriving during the save would otherwise start a
    // second one with the same entries.
    if (BusyCheck::holds(this))
        return; // the user is being saved
    const UserEntryBoxes boxes {txtUserID,     txtLastName, txtFirstName,
                                txtMiddleName, txtPassword, txtConfirm};
    // The first user is recorded as having added itself.
    const QString created = saveEnteredUser(m_connection, boxes, m_department,
                                            txtUserID->text().trimmed().toUpper(), true);
    if (created.isEmpty())
        return;
    // Set before accept, which ends the dialog, so the ID is in place by the time the caller goes
    // on.
    m_created = created;
    accept();
}

} // namespace components
