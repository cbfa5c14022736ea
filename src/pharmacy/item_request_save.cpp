// Save, Close and Delete. The save runs the gates again, checks the rows, asks for the doctor and
// the user, and writes every complete row in one transaction: each request call draws its number
// inside it and is read back at once, so a failure anywhere leaves no row at all.
#include "components/drug_item.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/error_log.h"
#include "core/user_validation.h"
#include "pharmacy/item_request_entry.h"
#include "pharmacy/pharmacy_hooks.h"
#include "pharmacy/request_form.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"
#include "workspace/frmRequestingDoctor.h"
namespace pharmacy {

namespace {

const QString crlf = QStringLiteral("\r\n");

// The workspace's own patient type wins; only when it is empty is the type read from the admission
// id. Blanks around the id are trimmed first and the letter's case is ignored, so "1234b " gives
// "O", while "1234" and an empty id give "I".
QString patientType(const QString &id)
{
    const QString type = core::app().CurrentPatient.PatientType;
    if (!type.isEmpty())
        return type;
    return id.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive) ? QStringLiteral("O")
                                                                        : QStringLiteral("I");
}

// Both tests are needed: the digit test turns away "1.5" and "-2", which have a value but are no
// whole count, and the value test turns away "0" and "000", which are all digits.
bool isWholeAboveZero(const QString &quantity)
{
    return core::IsAllDigits(quantity) && values::val(quantity) > 0;
}

} // namespace

// Runs gates, row checks, the two questions and the write in that order, and each step that
// refuses leaves the window open with its grid. Both questions are answered before saveRows opens
// its transaction, so no transaction waits on a dialog. Only a committed save reaches the printing
// and the unload at the end.
void ItemRequestEntry::save()
{
    try {
        if (gatesRefuse() || rowsRefuse())
            return;
        if (!workspace::frmRequestingDoctor::ask({m_policy.validationQuestion})
            || !askUserValidation())
            return;
        saveRows();
    } catch (const core::PostRefused &refusal) {
        // The first run of the gates reports through gatesRefuse, so a gate refusal caught here
        // comes from the second run inside saveRows, after the questions were answered.
        refusal.show();
        return;
    } catch (const components::DrugItemLib::StockNotEnough &stock) {
        // The entry's refusal of the quantity; the grid is kept, on that row's quantity.
        widgets::notify(stock.description(), widgets::vbInformation);
        // The exception names the item, not the row, so the row is found again by its code; the
        // first match from the top takes the box.
        for (int row = 1; row < mshflexEntry->rows(); ++row)
            if (cell(row, Role::Code).trimmed() == stock.ItemID) {
                moveQuietly(row, col(Role::Quantity));
                break;
            }
        return;
    } catch (const std::exception &error) {
        // A database error carries its own description; another exception has only what(), read as
        // UTF-8. The handler for std::exception stands last because handlers are tried in order,
        // and the two above need their own treatment.
        const auto *db = dynamic_cast<const data::DbError *>(&error);
        const QString description = db ? db->description() : QString::fromUtf8(error.what());
        if (m_policy.saveErrorWarning)
            core::failureBox(error, m_policy.saveErrorText + description,
                             widgets::vbOKOnly | widgets::vbCritical, QStringLiteral("Warning!"));
        else
            core::failureBox(error, m_policy.saveErrorText + description, widgets::vbInformation,
                             QStringLiteral("Notification"));
        return;
    }
    // The rows are committed by now, and PrintRequestForm catches its own failures, so a form that
    // cannot be shown neither undoes the save nor keeps the window from closing.
    if (core::app().NursingSettings.PrintPHCSRequest)
        PrintRequestForm();
    unload();
}

// Turns the exception style of requireGates into a yes or no for save; saveRows calls requireGates
// directly, because there the exception has to leave the transaction.
bool ItemRequestEntry::gatesRefuse()
{
    return !core::PassesChecks([this] { requireGates(); });
}

// The checks run in a fixed order and the first to throw ends the rest, so one reason is reported
// at a time. The admission is read from the workspace header at each call, and a department other
// than "PH" is named Central Supply in the clearance check.
void ItemRequestEntry::requireGates()
{
    const QString id = patientWorkspace().header(HeaderBox::Id);
    core::RequireAccountOpen(id, patientType(id));
    const QString name = m_policy.department == u"PH" ? QStringLiteral("Pharmacy")
                                                      : QStringLiteral("Central Supply");
    core::RequireNotCleared(id, m_policy.department, name, core::ClearedAction::Requests);
    core::RequireNoFinalNotice(id, patientWorkspace().header(HeaderBox::Patient));
}

void ItemRequestEntry::requireStock()
{
    if (!core::app().HospitalSettings.AllowZeroOnHand)
        return;
    auto &component
        = core::app().DrugItem.require<components::DrugItemLib::clsDrug>("drug item component");
    // The loop passes over the same incomplete rows as saveRows, so a row that will not be written
    // cannot stop the save. Row 0 is the heading row.
    for (int row = 1; row < mshflexEntry->rows(); ++row) {
        // Generic rows name no stock item, as at entry.
        if (!CompleteRow(row) || cell(row, Role::Generic).trimmed() == u"1")
            continue;
        component.Drug.RequireOnHand(cell(row, Role::Code), m_policy.itemClass,
                                     values::val(cell(row, Role::Quantity)));
    }
}

// Stops at the first problem, going down the rows and, within a row, through dosage code, quantity
// and typed dosage. Rows without a description are passed over, except that row 1 must have one.
// It only reads the grid and moves the box, so it can be run again after each correction.
bool ItemRequestEntry::rowsRefuse()
{
    if (cell(1, Role::Description).isEmpty()) {
        widgets::notify(m_policy.noItemsText, widgets::vbInformation);
        return true;
    }
    for (int row = 1; row < mshflexEntry->rows(); ++row) {
        const QString description = cell(row, Role::Description);
        if (description.trimmed().isEmpty())
            continue;
        if (m_policy.dosageRequired && cell(row, Role::DosageCode).trimmed().isEmpty()) {
            widgets::notify(QStringLiteral("Please provide dosage for ") + description
                                + QLatin1Char('.'),
                            widgets::vbInformation);
            return true;
        }
        // An empty quantity is refused on any described row, but the whole number rule holds only
        // for complete rows: "0" is refused on a complete row and let through on an incomplete
        // one, which saveRows then skips.
        const QString quantity = cell(row, Role::Quantity);
        // A complete row is sent: its quantity must be a whole number above 0.
        if (quantity.isEmpty() || (CompleteRow(row) && !isWholeAboveZero(quantity))) {
            widgets::notify(QStringLiteral("Please enter quantity to request for ") + description
                                + QLatin1Char('.'),
                            widgets::vbInformation);
            // The keyboard goes to the quantity asked for: typed digits were lost until the
            // cell was clicked.
            boxOverCell(row, col(Role::Quantity));
            return true;
        }
        // A window without a typed dosage column has col() at -1, and testing that first keeps the
        // cell from being read.
        if (col(Role::FreeDosage) >= 0 && cell(row, Role::FreeDosage).isEmpty()) {
            widgets::notify(QStringLiteral("Dosage cannot be empty!"), widgets::vbCritical);
            // The box goes to the empty dosage, under the dosage's hint: left where it stood,
            // it kept another column's hint and took typing meant for the dosage.
            moveQuietly(row, col(Role::FreeDosage));
            enterCell();
            return true;
        }
    }
    return false;
}

// Only whether a user was validated matters here; saveRow takes the user's id from the application
// state.
bool ItemRequestEntry::askUserValidation()
{
    return core::askValidatedUser({m_policy.validationQuestion}).has_value();
}

// All rows go into one transaction, and an exception from any step leaves before the commit. The
// gates and the stock come before the first row is written.
void ItemRequestEntry::saveRows()
{
    QStringList numbers;
    data::Transaction transaction(core::db());
    // What Billing or another workstation changed while the questions were open.
    requireGates();
    requireStock();
    // Read once ahead of the loop, so the rows of one save carry the same request time.
    core::RefreshServerDate();
    for (int row = 1; row < mshflexEntry->rows(); ++row) {
        if (!CompleteRow(row))
            continue;
        numbers << saveRow(row);
        // Still inside the transaction, so a failure in a window's own addition takes back its
        // request rows as well.
        rowSaved(row, numbers.last());
    }
    transaction.commit();
    // Set only after the commit; a failed save leaves the numbers of the previous one in place.
    m_lastRequestNumbers = numbers;
}

// The values are matched by position, so their order must stay. appendItemRequest also picks the
// admission, the item code and the department out of this list at indexes 1, 3 and 9. A window
// without a generic column sends "0" for that flag.
QString ItemRequestEntry::saveRow(int row)
{
    const core::AppState &s = core::app();
    const PatientWorkspace &ws = patientWorkspace();
    const QString id = ws.header(HeaderBox::Id);
    return appendItemRequest(
        core::db(),
        {ws.header(HeaderBox::Pno),
         id,
         patientType(id),
         cell(row, Role::Code),
         cell(row, Role::Amount),
         cell(row, Role::Quantity),
         cell(row, Role::DosageCode),
         QStringLiteral(" "),
         values::format(s.ServerDateTime, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")),
         m_policy.department,
         s.RequestingDoctorResult.Code,
         QStringLiteral(" "),
         s.ValidatedUserID,
         cell(row, Role::Remarks),
         cell(row, Role::Description),
         s.StationCode,
         cell(row, Role::Stat),
         col(Role::Generic) < 0 ? QStringLiteral("0") : cell(row, Role::Generic).trimmed(),
         QStringLiteral("0"),
         QStringLiteral("0"),
         QStringLiteral("0"),
         0,
         s.RequestingDoctorResult.Name});
}

// Runs on the caller's connection, so the read-back sees the row just written although it is not
// yet committed. The lookup trims the admission and the item code.
QString appendItemRequest(data::Connection &connection, const QVariantList &values)
{
    connection.call(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), values);
    // The newest pending request of the item is the one just written, not an earlier one.
    const data::Recordset written = connection.open(
        QStringLiteral("SELECT ISNULL(RequestNum, '') AS RequestNum "
                       "FROM STATION..tbNurseCommunicationFile WHERE RequestID = "
                       "(SELECT MAX(RequestID) FROM STATION..tbNurseCommunicationFile "
                       "WHERE IDNum = ? AND RevenueID = ? AND ItemID = ? "
                       "AND ISNULL(RecordStatus, '') = '')"),
        {values.value(1).toString().trimmed(), values.value(9).toString(),
         values.value(3).toString().trimmed()});
    // No row and a row whose number is NULL both end as an empty string, so the one test below
    // catches both.
    const QString number = written.eof() ? QString() : written.text(QStringLiteral("RequestNum"));
    if (number.isEmpty())
        throw data::DbError(QStringLiteral("The request just saved could not be read back."));
    return number;
}

void ItemRequestEntry::deleteButton()
{
    deleteRequestRow(col(Role::RowNumber));
}

// Called after the commit, so failures are shown and go no further. The empty request number asks
// for the latest request instead of naming one.
void ItemRequestEntry::PrintRequestForm()
{
    try {
        showRequestForm(
            requestFormValues(QStringLiteral("ORIGINAL COPY"), m_policy.department, false, {}),
            m_policy.formCaption);
    } catch (const std::exception &error) {
        const auto *db = dynamic_cast<const data::DbError *>(&error);
        const QString description = db ? db->description() : QString::fromUtf8(error.what());
        if (!m_policy.formFailureWarning) {
            core::ShowError(error);
            return;
        }
        widgets::msgBox(description + crlf + crlf
                            + QStringLiteral("Please notify your IT Department."),
                        widgets::vbInformation, QStringLiteral("Warning"));
    }
}

} // namespace pharmacy
