/*
 * Loads, shows and saves one mother's delivery record. showDelivery() sets the window's members
 * and loads it: onLoad() builds the controls, looks up the mother and her admission, gives the
 * pickers the server's time, lays the stored record over that and reads the newborn rows. save()
 * checks the entry, asks for a validated user and writes the delivery and its newborn rows in one
 * transaction. On load, m_deliveryNum links the record to its newborn rows, 0 standing for a new
 * delivery. The selected record number, the search components and the validated user are shared
 * through core::app().
 */
#include "delivery/frmDelivery.h"

#include "components/code_search.h"
#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/guarded.h"
#include "core/user_validation.h"
#include "delivery/delivery_common.h"
#include "delivery/frmStaff.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/time_picker.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <stdexcept>

namespace delivery {

namespace {

using components::CodeFinderLib::clsCodeSearch;
using components::PatientFinderLib::clsPatientSearch;

// These masks are for values::format(), where mm is the month in the date and the minutes in the
// time; dateText() uses Qt's own format, which needs MM for the month.
const QString dateMask = QStringLiteral("mm/dd/yyyy");
const QString timeMask = QStringLiteral("hh:mm:ss AM/PM");

clsPatientSearch &patientSearch()
{
    return core::app().PatientSearch.require<clsPatientSearch>("patient search component");
}

clsCodeSearch &codeSearch()
{
    return core::app().CodeSearch.require<clsCodeSearch>("code search component");
}

QString dateText(const QDateTime &value)
{
    return value.isValid() && value.date() != values::zeroDate() ? value.toString("MM/dd/yyyy")
                                                                 : QString();
}

// The code of the chosen option of a group; "" when none is chosen.
template<std::size_t N>
QString chosenCode(const std::array<QRadioButton *, N> &group,
                   const std::array<const char *, N> &codes)
{
    // Position links option and code: group[i] stands for codes[i]. A chosen option whose code is
    // empty gives the same result as no choice.
    for (std::size_t i = 0; i < N; ++i)
        if (group[i]->isChecked())
            return QString::fromLatin1(codes[i]);
    return QString();
}

template<std::size_t N>
void chooseCode(const std::array<QRadioButton *, N> &group,
                const std::array<const char *, N> &codes, const QString &code)
{
    // An empty code is skipped, or a blank stored value would tick the fourth fetus option. A
    // value that matches no code leaves the group as it was.
    for (std::size_t i = 0; i < N; ++i)
        if (codes[i][0] != '\0' && code.trimmed() == QLatin1String(codes[i]))
            group[i]->setChecked(true);
}

// Each table follows the order of its option buttons, so reordering either one changes what is
// stored. Procedure code 1 belongs to opt[0], which deliveryValues() treats as Caesarean.
const std::array<const char *, 2> procedureCodes = {"1", "2"};
const std::array<const char *, 5> anesthesiaCodes = {"1", "2", "3", "4", "5"};
const std::array<const char *, 4> fetusCodes = {"1", "2", "3", ""};
const std::array<const char *, 2> termCodes = {"1", "2"};

QString text(const data::Recordset &rs, const char *name)
{
    const QVariant value = rs.field(QString::fromLatin1(name));
    return value.isValid() ? value.toString() : QString();
}

} // namespace

frmDelivery::frmDelivery()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::CenterScreen | widgets::NoTaskbar)
{
    setKeyPreview(true);
}

void frmDelivery::onKeyPress(int &keyAscii)
{
    if (keyAscii == '\'')
        keyAscii = 0;
}

// --- the load ----------------------------------------------------------------------------------

void frmDelivery::onLoad()
{
    setObjectName(QStringLiteral("frmDelivery"));
    m_deliveryNum = 0;
    m_moveByEnter = false;
    buildControls();
    connectEvents();
    lblInfo[5]->setText(PatientIDNum);
    lblInfo[6]->setText(PatientHospNum);
    for (int i = 7; i <= 11; ++i)
        lblInfo[i]->clear();
    lblInfo[15]->setText(BirthDate);
    LoadDeliveryModes();
    // One row, Baby #1, stands ready for a new delivery; showRecord() and LoadBabyInfo() replace
    // it when something is stored.
    SetupBabyGrid(1);
    const bool loaded = core::guardedOr(this, false, [&] {
        loadMother();
        if (!loadAdmission()) {
            // Without the admission or visit there is nothing to file the delivery under.
            cmdOption[0]->setEnabled(false);
            return false;
        }
        // The order matters: the server's time is the default, the stored record overwrites it
        // where it has dates, and the minimums are worked out from the resulting picker values.
        setPickersToServerTime();
        loadRecord();
        applySiteOptions();
        applyMinimums();
        return true;
    });
    if (loaded)
        LoadBabyInfo();
    // Taken last, so that values filled in by the load do not count as the person's changes.
    m_kept.take(*this);
}

bool frmDelivery::confirmLeave()
{
    if (!holdsChange())
        return true;
    return widgets::msgBox(QStringLiteral("You have unsaved entry.  Do you wish to exit?"),
                           widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
        == widgets::vbYes;
}

void frmDelivery::loadMother()
{
    clsPatientSearch &search = patientSearch();
    if (!search.ValidatePatient(PatientHospNum.trimmed()))
        return;
    const auto &master = search.PatientMaster;
    lblInfo[7]->setText(master.Lastname.trimmed() + QStringLiteral(", ")
                        + master.FirstName.trimmed() + QLatin1Char(' ')
                        + master.MiddleName.trimmed());
    lblInfo[16]->setText(master.Sex.trimmed());
}

bool frmDelivery::loadAdmission()
{
    clsPatientSearch &search = patientSearch();
    const QString idNum = PatientIDNum.trimmed();
    // An ID ending in B or b, such as 1234B, is read as an outpatient visit; others are looked up
    // as admissions. A false result makes onLoad() disable Save and skip the record.
    if (!idNum.endsWith(QLatin1Char('B'), Qt::CaseInsensitive)) {
        if (!search.ValidateAdmission(idNum)) {
            widgets::msgBox(QStringLiteral("No records found."), widgets::vbInformation,
                            QStringLiteral("Notification"));
            return false;
        }
        const auto &admission = search.Admission;
        lblInfo[8]->setText(admission.Room.RoomID);
        lblInfo[10]->setText(dateText(admission.AdmissionDate));
        lblInfo[11]->setText(dateText(admission.DischargeDate));
        lblInfo[31]->setText(admission.Account.Company);
        core::PatientInfo &current = core::app().CurrentPatient;
        const QString account = admission.Account.AccountNumber.trimmed();
        current.AccountNumber = account.isEmpty() ? current.HospNum.trimmed() : account;
        return true;
    }
    auto &visit = search.PatientClass.clsOutPatient;
    if (!visit.OpenOutPatient(idNum, PatientHospNum.trimmed())) {
        widgets::msgBox(QStringLiteral("No records found."), widgets::vbInformation,
                        QStringLiteral("Notification"));
        return false;
    }
    lblInfo[10]->setText(dateText(visit.AdmissionDate));
    lblInfo[11]->setText(dateText(visit.DischargeDate));
    lblInfo[8]->setText(QStringLiteral("OPD"));
    lblInfo[31]->setText(visit.Account.Company);
    return true;
}

void frmDelivery::setPickersToServerTime()
{
    // The server's clock is read once, so delivery, start and end all get the same moment. Date
    // pickers 0, 2 and 3 take the day; dtpDel[1] holds the time of delivery.
    core::RefreshServerDate();
    const QDateTime now = core::app().ServerDateTime;
    for (int i : {0, 2, 3})
        dtpDel[i]->setValue(now.date());
    dtpDel[1]->setValue(now);
    dtpOperation[1]->setValue(now);
    dtpOperation[2]->setValue(now);
    txtTrans->clear();
}

void frmDelivery::loadRecord()
{
    // Builds one subselect per nurse, so the names arrive with the record: CNurse1 and CN1Name
    // give a column CN1Name, which showRecord() reads. Only fixed column names are put into the
    // text; the patient and delivery number are bound as parameters.
    auto nurseName = [](const char *column, const char *alias) {
        return QStringLiteral("(SELECT DISTINCT CONCAT(LastName, ', ', FirstName) FROM "
                              "PASSWORD..tbPasswordMain WHERE EmployeeID = %1) AS %2")
            .arg(QLatin1String(column), QLatin1String(alias));
    };
    const QString sql = QStringLiteral("SELECT *, ") + nurseName("CNurse1", "CN1Name")
        + QStringLiteral(", ") + nurseName("CNurse2", "CN2Name") + QStringLiteral(", ")
        + nurseName("SNurse1", "SN1Name") + QStringLiteral(", ") + nurseName("SNurse2", "SN2Name")
        + QStringLiteral(" FROM STATION..tbDRMasterFile WHERE IDNum = ? AND DeliveryNum = ?");
    // A blank or non-numeric selected number means there is no record to open, and the window
    // stays a new delivery with the server's time.
    bool numeric = false;
    const qlonglong number = core::app().SelectedRecordNum.trimmed().toLongLong(&numeric);
    if (!numeric)
        return;
    const data::Recordset rs = core::db().open(sql, {PatientIDNum.trimmed(), number});
    if (!rs.eof())
        showRecord(rs);
}

void frmDelivery::showRecord(const data::Recordset &rs)
{
    const QDateTime delivered = rs.field(QStringLiteral("DateofDelivery")).toDateTime();
    const QDateTime started = rs.field(QStringLiteral("operationstart")).toDateTime();
    const QDateTime ended = rs.field(QStringLiteral("operationend")).toDateTime();
    // A date missing from the record keeps the server's time already in its pickers. Each stored
    // value feeds two controls, one for the day and one for the time.
    if (delivered.isValid()) {
        dtpDel[0]->setValue(delivered.date());
        dtpDel[1]->setValue(delivered);
    }
    if (started.isValid()) {
        dtpDel[2]->setValue(started.date());
        dtpOperation[1]->setValue(started);
    }
    if (ended.isValid()) {
        dtpDel[3]->setValue(ended.date());
        dtpOperation[2]->setValue(ended);
    }
    txtRemarks->setPlainText(text(rs, "Remarks"));
    txtEntry[0]->setPlainText(text(rs, "preopdiagnosis"));
    txtEntry[1]->setPlainText(text(rs, "postopdiagnosis"));
    m_deliveryNum = rs.field(QStringLiteral("DeliveryNum")).toLongLong();
    txtTrans->setText(QString::number(m_deliveryNum));

    const char *anesth[3] = {"Anesth1", "Anesth2", "anesth3"};
    const char *surgeon[3] = {"Surgeon1", "Surgeon2", "Surgeon3"};
    // The name labels run backwards: Anesth1 to anesth3 go to lblInfo 26, 25, 24 and Surgeon1 to
    // Surgeon3 to 29, 28, 27.
    const int anesthNames[3] = {26, 25, 24};
    const int surgeonNames[3] = {29, 28, 27};
    for (int i = 0; i < 3; ++i) {
        lookUpStoredDoctor(txtAnesth[i], lblInfo[anesthNames[i]], text(rs, anesth[i]));
        lookUpStoredDoctor(txtSurgeon[i], lblInfo[surgeonNames[i]], text(rs, surgeon[i]));
    }
    txtCNurse[0]->setText(text(rs, "CNurse1"));
    txtCNurse[1]->setText(text(rs, "CNurse2"));
    txtSNurse[0]->setText(text(rs, "SNurse1"));
    txtSNurse[1]->setText(text(rs, "SNurse2"));
    lblInfo[23]->setText(text(rs, "CN1Name"));
    lblInfo[22]->setText(text(rs, "CN2Name"));
    lblInfo[21]->setText(text(rs, "SN1Name"));
    lblInfo[20]->setText(text(rs, "SN2Name"));

    chooseCode(optAnesth, anesthesiaCodes, text(rs, "Anesthesiatype"));
    chooseCode(opt, procedureCodes, text(rs, "deliverymode"));
    chooseCode(optFetus, fetusCodes, text(rs, "Fetus"));
    chooseCode(optTerms, termCodes, text(rs, "aogbs"));
    // A record without a fetus count still shows one newborn row.
    SetupBabyGrid(std::int16_t(qMax(1, text(rs, "Fetus").trimmed().toInt())));
}

// A stored doctor code is resolved silently (no pick list at load). One that no longer
// resolves stays in its box, so a save keeps it unchanged.
void frmDelivery::lookUpStoredDoctor(QLineEdit *box, QLabel *nameBox, const QString &code)
{
    if (code.trimmed().isEmpty())
        return;
    clsCodeSearch &search = codeSearch();
    // The search component is shared and doctorKeyPress() turns SearchMode on, so the mode is
    // switched off for this lookup and put back before the result is used.
    const bool searchMode = search.SearchMode;
    search.SearchMode = false;
    const bool found = search.SearchListing(code.trimmed(), 1);
    search.SearchMode = searchMode;
    if (!found) {
        box->setText(code.trimmed());
        return;
    }
    box->setText(search.DoctorRecord.ResultCode);
    nameBox->setText(QLatin1Char(' ') + search.DoctorRecord.Lastname.trimmed()
                     + QStringLiteral(", ") + search.DoctorRecord.FirstName.trimmed());
}

void frmDelivery::applySiteOptions()
{
    if (core::app().HospitalSettings.SiteCode != QLatin1String("QZ"))
        return;
    // Only captions and places change here: an option keeps its index and so its code. Local is
    // stored as 1, Spinal as 2 and General as 5, although General moves to the hidden third
    // option's place.
    optAnesth[0]->setText(QStringLiteral("Local"));
    optAnesth[1]->setText(QStringLiteral("Spinal"));
    optAnesth[4]->setText(QStringLiteral("General"));
    optAnesth[4]->move(optAnesth[2]->pos());
    optAnesth[2]->hide();
    optAnesth[3]->hide();
}

void frmDelivery::applyMinimums()
{
    dtpDel[3]->setMinDate(dtpDel[2]->value().date());
    // The end time may not be earlier than the start time on the same day; an operation that
    // ends on a later day may end at an earlier hour.
    const QDateTime start = dtpOperation[1]->value();
    // With both operation dates on 03/01 and a start of 14:00, the end time gets a minimum of
    // 14:00. The time pickers carry a date of their own, which must match too; otherwise a minimum
    // from an earlier call is cleared.
    if (dtpDel[3]->value().date() == dtpDel[2]->value().date()
        && dtpOperation[2]->value().date() == start.date())
        dtpOperation[2]->setMinimumDateTime(start);
    else
        dtpOperation[2]->clearMinimumDateTime();
}

// --- look-ups typed by the user -----------------------------------------------------------------

void frmDelivery::doctorKeyPress(QLineEdit *box, QLabel *nameBox, int &keyAscii)
{
    if (keyAscii != 13) {
        keyAscii = allUppers(keyAscii);
        return;
    }
    keyAscii = 0;
    const bool found = core::guardedOr(this, false, [&] {
        clsCodeSearch &search = codeSearch();
        search.SearchMode = true;
        if (!search.SearchListing(box->text(), 1))
            return false;
        box->setText(search.DoctorRecord.ResultCode);
        nameBox->setText(search.DoctorRecord.Lastname.trimmed() + QStringLiteral(", ")
                         + search.DoctorRecord.FirstName.trimmed());
        return true;
    });
    // Not found, or failed: the focus stays in the box so that the code can be corrected.
    if (!found)
        return;
    focusNextChild();
}

void frmDelivery::staffKeyPress(QLineEdit *box, QLabel *nameBox, int &keyAscii)
{
    if (keyAscii != 13) {
        keyAscii = allUppers(keyAscii);
        return;
    }
    keyAscii = 0;
    // The picker's choice comes back through core::app(), so both values must be read before
    // another picker runs.
    showStaffPicker(box->text());
    box->setText(core::app().SelectedStaffCode);
    nameBox->setText(core::app().SelectedStaffName);
    focusNextChild();
}

// --- the save ----------------------------------------------------------------------------------

void frmDelivery::cmdOption_Click(int index)
{
    switch (DeliveryOption(index)) {
    case DeliveryOption::Save:
        save();
        break;
    case DeliveryOption::Exit:
        leave();
        break;
    case DeliveryOption::DeleteRow:
        deleteBabyRow();
        break;
    default:
        break;
    }
}

void frmDelivery::save()
{
    // The newborn grid's open box or list first: the save stores what the grid shows.
    if (!widgets::takeCellValues(*this))
        return;
    // A Save by its access key leaves a typed date or time unread in its box.
    if (!widgets::takeTypedDates(this))
        return;
    if (chosenCode(opt, procedureCodes).isEmpty()) {
        widgets::msgBox(QStringLiteral("Please tag if Cesarian Section or Normal Delivery."),
                        widgets::vbInformation, QStringLiteral("Notification"));
        return;
    }
    // The validated user's ID is stored with the delivery and the newborn rows, so it must be
    // known before writing starts.
    if (!core::askValidatedUser())
        return;
    if (!CheckBabyRows())
        return;
    if (!core::guarded(this, [&] {
            // The newborn rows need the number writeDelivery() returns, and SaveBabyInfo() deletes
            // the old rows before adding the new. An exception skips commit(), so neither part is
            // kept on its own.
            data::Transaction transaction(core::db());
            const qint64 number = writeDelivery();
            SaveBabyInfo(number);
            transaction.commit();
        }))
        return;
    widgets::msgBox(QStringLiteral("Data Successfully Saved!"), widgets::vbInformation,
                    QStringLiteral("Notification"));
    unload();
}

// The 36 values of STATION..sp_Save_Delivery_List_new, in order.
QVariantList frmDelivery::deliveryValues() const
{
    // The marker is 0 for a Caesarean and empty otherwise; it fills values 16 to 19 and 34.
    const bool caesarean = opt[0]->isChecked();
    const QString marker = caesarean ? QStringLiteral("0") : QString();
    auto at = [](widgets::DatePicker *date, widgets::DatePicker *time) {
        // For 5 March 2001 at 14:07:09 this gives 03/05/2001 02:07:09 PM; 7 milliseconds more make
        // it 02:07:09.007 PM.
        QString text = values::format(date->value().date(), dateMask) + QLatin1Char(' ')
            + values::format(time->value().time(), timeMask);
        // A time stored with a fraction of a second (the server's clock) keeps it, as the
        // operation records' saves do: "11:33:00.813 AM"; whole seconds go without.
        if (const int msec = time->value().time().msec(); msec != 0)
            text.insert(text.lastIndexOf(QLatin1Char(' ')),
                        QStringLiteral(".%1").arg(msec, 3, 10, QLatin1Char('0')));
        return text;
    };
    // The values go by position, so the empty entries hold places 7, 8 and 11. Value 6 is blank
    // for a new delivery and the loaded number otherwise.
    QVariantList v {lblInfo[6]->text(),
                    lblInfo[5]->text(),
                    lblInfo[9]->text(),
                    lblInfo[8]->text(),
                    at(dtpDel[0], dtpDel[1]),
                    txtTrans->text(),
                    QString(),
                    QVariant(),
                    at(dtpDel[2], dtpOperation[1]),
                    at(dtpDel[3], dtpOperation[2]),
                    QString(),
                    chosenCode(opt, procedureCodes),
                    chosenCode(optAnesth, anesthesiaCodes),
                    chosenCode(optFetus, fetusCodes),
                    chosenCode(optTerms, termCodes),
                    marker,
                    marker,
                    marker,
                    marker,
                    txtRemarks->toPlainText(),
                    core::app().ValidatedUserID};
    // Surgeons are values 22 to 24 and anaesthetists 25 to 27; nurses, diagnoses, marker,
    // reference and procedure follow as 28 to 36.
    for (QLineEdit *box : txtSurgeon)
        v << box->text();
    for (QLineEdit *box : txtAnesth)
        v << box->text();
    v << txtCNurse[0]->text() << txtCNurse[1]->text() << txtSNurse[0]->text()
      << txtSNurse[1]->text() << txtEntry[0]->toPlainText() << txtEntry[1]->toPlainText() << marker
      << RefNum << ProcedureID;
    return v;
}

qint64 frmDelivery::writeDelivery()
{
    const data::Recordset rs
        = core::db().call(QStringLiteral("STATION..sp_Save_Delivery_List_new"), deliveryValues());
    const qint64 number = rs.eof() ? 0 : rs.field(QStringLiteral("DeliveryNum")).toLongLong();
    // No row counts as 0. Throwing inside save()'s transaction stops the save before newborn rows
    // are filed under a number that does not exist.
    if (number <= 0)
        throw data::DbError(QStringLiteral("The delivery was not given a number."));
    return number;
}

void showDelivery(const DeliveryOpening &opening)
{
    auto &window = widgets::instance<frmDelivery>();
    // The window object is reused, so an earlier load is undone first. The members must be set
    // before load(), because onLoad() reads them; the record to open comes from SelectedRecordNum
    // in core::app(), not from the opening.
    window.unload();
    window.PatientIDNum = opening.PatientIDNum;
    window.BirthDate = opening.BirthDate;
    window.PatientHospNum = opening.PatientHospNum;
    window.ProcedureID = opening.ProcedureID;
    window.RefNum = opening.RefNum;
    window.load();
    // Set after load(), since onLoad() clears this label; deliveryValues() saves the age from it
    // as value 3.
    window.lblInfo[9]->setText(opening.Age);
    window.showModal();
}

} // namespace delivery
