/*
 * Looks up one patient by the text typed in the hospital number box, shows the particulars and
 * lists the procedures posted for that patient. The lookup leaves its result in the shared patient
 * search component, from which the boxes are filled; the list is then read with the hospital
 * number now in the box. A double-click makes the listed admission the application's current
 * patient and opens its record through the window hooks, after which patient and list are read
 * again. The patient who was current at load is remembered and put back on unload. The mode must
 * be set before loading, because titles are chosen then.
 */
#include "shell/frmPatientIndex.h"

#include "components/cf4_entry.h"
#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "platform/data/connection.h"
#include "platform/system/program_files.h"
#include "platform/widgets/column_fit.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_record.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"
#include "shell/current_patient.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <stdexcept>

namespace shell {

namespace {

using components::PatientFinderLib::clsPatientSearch;

const QString focusGuideline = QStringLiteral(
    "Guideline: Enter hospital # or type in the name of the patient (Lastname, FirstName, "
    "MiddleName) then press enter to continue...");
// Zero-based place of ProcedureName in procedureColumns(): IDNum 0, DatePosted 1, RefNum 2,
// ProcedureID 3, ProcedureName 4. It must follow any change of that order.
constexpr int procedureNameColumn = 4;

// The posted procedures under the list's own field names; the record number is read, never
// shown.
widgets::GridColumns procedureColumns()
{
    // The field name serves both as the heading and as the field the column is bound to.
    const auto column = [](const char *field, int width) {
        return widgets::GridColumn {
            QString::fromLatin1(field), width, {}, QString::fromLatin1(field)};
    };
    return {column("IDNum", 1000),       column("DatePosted", 2100),    column("RefNum", 1000),
            column("ProcedureID", 1100), column("ProcedureName", 3800), column("PostedBy", 2100),
            column("RecordNum", 0)};
}

clsPatientSearch &patientSearch()
{
    // The uses in this window run inside core::guarded, directly or through the caller; a new use
    // should do the same, since the component is required here and not optional.
    return core::app().PatientSearch.require<clsPatientSearch>("patient search component");
}

// A particular shown, not entered: Tab and Enter pass it by (given the focus by Tab, a box
// selects its text and shows its end, the surname hidden); a click still selects in it.
QLineEdit *readOnlyBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

} // namespace

frmPatientIndex::frmPatientIndex()
    : widgets::Window(widgets::WindowKind::Dialog, widgets::FixedBorder | widgets::NotMovable)
{ }

void frmPatientIndex::onLoad()
{
    setObjectName(QStringLiteral("frmPatientIndex"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    // Keys reach onKeyPress before the control that has the focus, which is how Escape closes the
    // index from any box.
    setKeyPreview(true);
    // Given no place, it opens centred on the frame: at the screen's corner it stood over the
    // frame's title.
    resizeTwips(11535, 6795);
    buildControls();
    const bool operation = m_mode != 0;
    setWindowTitle(operation ? QStringLiteral("Update Clinical Operations")
                             : QStringLiteral("Update Patient Delivery Procedure"));
    tabAdmissions->setTabText(0,
                              operation ? QStringLiteral("List of Operations Done")
                                        : QStringLiteral("List of Delivery Procedures Done"));
    tabAdmissions->setCurrentIndex(0);
    // The list's patient comes back as the current patient when the index closes.
    m_listHospNum = core::app().CurrentPatient.HospNum;
    // Taken at load, before a double-click overwrites CurrentPatient with the listed admission.
    // restoreListPatient() writes both values back.
    m_listIDNum = core::app().CurrentPatient.IDNum;
    m_patientName.clear();
}

void frmPatientIndex::buildControls()
{
    txtHospNum = new QLineEdit(this);
    txtHospNum->setObjectName(QStringLiteral("txtHospNum"));
    txtHospNum->installEventFilter(this);
    txtPatientName = readOnlyBox(this);
    txtBirthDate = readOnlyBox(this);
    txtAge = readOnlyBox(this);
    txtSex = readOnlyBox(this);
    txtBloodType = readOnlyBox(this);
    for (int i = 0; i < 3; ++i) {
        txtAddress[i] = readOnlyBox(this);
        txtAddress[i]->setObjectName(QStringLiteral("txtAddress%1").arg(i));
    }
    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    // Closing must not run the check of txtHospNum, which refuses an empty box and would keep the
    // user in it.
    widgets::setCausesValidation(cmdClose, false);
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });

    auto *events = widgets::ControlEvents::of(txtHospNum);
    connect(events, &widgets::ControlEvents::validate, this,
            [this](bool &cancel) { txtHospNum_Validate(cancel); });
    connect(events, &widgets::ControlEvents::keyPress, this, [this](int &keyAscii) {
        // Enter is consumed here and does the work of leaving the box: the text is validated, and
        // the focus moves on unless validation refused it.
        if (keyAscii == 13) {
            keyAscii = 0;
            bool cancel = false;
            txtHospNum_Validate(cancel);
            // The list of procedures, when it took the focus, keeps it.
            if (!cancel && !grdAdmissionList->hasFocus())
                focusNextChild();
            return;
        }
        // Lower-case letters are typed as capitals: 'a' is 97 and becomes 65, 'A'. Other
        // characters pass unchanged.
        if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 32;
    });

    tabAdmissions = new QTabWidget(this);
    grdAdmissionList = new widgets::FlexGrid;
    grdAdmissionList->setObjectName(QStringLiteral("grdAdmissionList"));
    grdAdmissionList->setFixedCols(0);
    grdAdmissionList->setSelectionByRow(true);
    // Off until loadPostedProcedures() finds rows. The click and double-click handlers also test
    // this state, so an empty list opens nothing.
    grdAdmissionList->setEnabled(false);
    tabAdmissions->addTab(grdAdmissionList, QString());
    connect(grdAdmissionList, &widgets::FlexGrid::click, this,
            [this] { grdAdmissionList_Click(); });
    connect(grdAdmissionList, &widgets::FlexGrid::dblClick, this,
            [this] { grdAdmissionList_DblClick(); });

    Label3 = new QLabel(QStringLiteral("Guideline: Enter hospital # or type in the name of the "
                                       "patient (Lastname, FirstName, MiddleName) then press "
                                       "Enter."),
                        this);
    txttoSMRefnum = new QLineEdit(this);
    txttoSMProcID = new QLineEdit(this);
    txttoSMProcName = new QLineEdit(this);
    // These boxes hold the chosen procedure's reference number, code and name without showing
    // them. A click on the list fills them, and so does opening an operation record.
    for (QLineEdit *hidden : {txttoSMRefnum, txttoSMProcID, txttoSMProcName}) {
        hidden->setEnabled(false);
        hidden->hide();
    }

    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(this);
    widgets::LayoutBuilder top = form.columns();
    widgets::LayoutBuilder particulars = top.column(1);
    auto caption = [this](const char *text) {
        return new QLabel(QString::fromLatin1(text), this);
    };
    particulars.cell(0, 0, caption("Hospital No."));
    particulars.cell(0, 1, txtHospNum);
    particulars.cell(0, 2, caption("Patient Name"));
    particulars.cell(0, 3, txtPatientName, 1, 3);
    // "Last, First, Middle": a name box and room for the second comma.
    widgets::keepWidth(txtPatientName, widgets::nameBoxWidth + 600);
    particulars.cell(1, 0, caption("Birth Date"));
    particulars.cell(1, 1, txtBirthDate);
    particulars.cell(1, 2, caption("Age"));
    particulars.cell(1, 3, txtAge);
    particulars.cell(1, 4, caption("Sex"));
    particulars.cell(1, 5, txtSex);
    particulars.cell(1, 6, caption("B.T."));
    particulars.cell(1, 7, txtBloodType);
    const char *addressCaptions[3] = {"House/Street#", "Barangay", "Town/Province"};
    for (int i = 0; i < 3; ++i) {
        particulars.cell(2 + i, 0, caption(addressCaptions[i]));
        particulars.cell(2 + i, 1, txtAddress[i], 1, 5);
    }
    widgets::LayoutBuilder buttons = top.column();
    buttons.add(cmdRefresh);
    buttons.add(cmdClose);
    buttons.stretch();
    form.fill(tabAdmissions);
    form.add(Label3);
}

// --- validation --------------------------------------------------------------------------------

void frmPatientIndex::txtHospNum_Validate(bool &cancel)
{
    // This method is public and reads controls that exist only after onLoad() has built them.
    load();
    const QString typed = txtHospNum->text();
    // A blank box is refused before any lookup, so the particulars and the list already shown stay
    // as they are.
    if (typed.trimmed().isEmpty()) {
        cancel = true;
        return;
    }
    QString lastName, firstName, middleName;
    core::SplitName(typed, lastName, firstName, middleName);
    core::guarded(this, [&] {
        if (!patientSearch().ValidatePatient(lastName, firstName, middleName)) {
            cancel = true;
            return;
        }
        // The order matters: showParticulars() replaces the typed text with the hospital number
        // found, and loadPostedProcedures() sends the text of that same box. The other way round,
        // a typed name would go to the procedure in place of the number.
        showParticulars();
        loadPostedProcedures();
    });
}

void frmPatientIndex::showParticulars()
{
    // Reads what the last lookup or refresh left in the component, so it has to follow a
    // successful ValidatePatient.
    const auto &master = patientSearch().PatientMaster;
    txtHospNum->setText(master.HospitalNumber);
    // The particulars are read again after every record the index opens and at every Enter: a
    // text set again, though unchanged, would put the box at its end (the surname hidden).
    const auto show = [](QLineEdit *box, const QString &text) {
        if (box->text() != text)
            box->setText(text);
    };
    // Named as the patient list and every other window name a patient ("LAST, FIRST MIDDLE"),
    // in the box and in the claim-form entry's title.
    m_patientName = master.Lastname.trimmed() + QStringLiteral(", ")
        + (master.FirstName.trimmed() + QLatin1Char(' ') + master.MiddleName.trimmed()).trimmed();
    // The outer trim above removes the space that a missing part leaves: "LAST", "FIRST" and no
    // middle name give "LAST, FIRST", with nothing after it.
    show(txtPatientName, m_patientName);
    show(txtAddress[0], master.Address.HouseStreet);
    show(txtAddress[1], master.Address.Barangay);
    // Town and province as far as they are known: no lone comma.
    QStringList place;
    for (const QString &part : {master.Address.Town, master.Address.Province})
        if (!part.trimmed().isEmpty())
            place << part;
    // With a blank town and the province "P" the box shows "P"; with both known, "T, P"; with
    // neither it is empty.
    show(txtAddress[2], place.join(QStringLiteral(", ")));
    // Without a valid birth date both the date and the age are emptied, so nothing of the patient
    // shown before remains in them.
    const bool born = master.BirthDate.isValid();
    show(txtBirthDate, born ? master.BirthDate.toString(QStringLiteral("MM/dd/yyyy")) : QString());
    // Completed years at the server's date.
    show(txtAge, born ? master.Age(core::app().ServerDateTime.date()) : QString());
    show(txtBloodType, master.BloodType);
    show(txtSex, master.Sex.trimmed());
}

void frmPatientIndex::loadPostedProcedures()
{
    // The parameters go by position: hospital number, "DR", and, where chart entry is enabled, the
    // mode as text. Mode 1 then gives three values ending in "1"; without chart entry there are
    // two, and the mode does not reach the procedure.
    data::Params params {txtHospNum->text(), QStringLiteral("DR")};
    if (core::app().Parameters.EnableChartEntry())
        params << QString::number(m_mode);
    data::Connection &connection = core::db();
    connection.setCursorLocation(data::CursorLocation::Client);
    const data::Recordset rs
        = connection.call(QStringLiteral("Station..sp_Get_Patient_PostedProcedure"), params);
    grdAdmissionList->setEnabled(!rs.eof());
    // No procedure: the headings alone, laid out as for a list of them.
    grdAdmissionList->setColumns(procedureColumns());
    grdAdmissionList->bind(rs);
    // Dates and codes whole; the procedure's name takes the room left.
    widgets::fitColumns(grdAdmissionList, procedureNameColumn);
    if (rs.eof())
        return;
    // showPatientIndex() validates before the window is shown, so that first list does not ask for
    // the focus. Later lists take it, and the Enter handler then leaves it there.
    if (grdAdmissionList->isVisible())
        grdAdmissionList->setFocus();
}

QString frmPatientIndex::listText(int row, const QString &field) const
{
    // Row 0 is the heading. A row below 1, or a grid not yet built, gives an empty text.
    return grdAdmissionList && row >= 1 ? widgets::recordText(*grdAdmissionList, row, field)
                                        : QString();
}

// --- the procedure list ------------------------------------------------------------------------

void frmPatientIndex::grdAdmissionList_Click()
{
    // Copies the clicked procedure into the hidden boxes; nothing is opened until a double-click.
    const int row = grdAdmissionList->row();
    if (!grdAdmissionList->isEnabled() || row < 1)
        return;
    txttoSMProcID->setText(listText(row, QStringLiteral("ProcedureID")));
    txttoSMProcName->setText(listText(row, QStringLiteral("ProcedureName")));
    txttoSMRefnum->setText(listText(row, QStringLiteral("RefNum")));
    // Column 2 is RefNum, counted from IDNum as 0.
    grdAdmissionList->setCol(2);
}

void frmPatientIndex::grdAdmissionList_DblClick()
{
    const int row = grdAdmissionList->row();
    if (!grdAdmissionList->isEnabled() || row < 1)
        return;
    const PatientWindowHooks &h = patientWindowHooks();
    core::AppState &s = core::app();
    // Kept as a copy because the current patient and the record window both need it.
    const QString idNum = listText(row, QStringLiteral("IDNum"));
    // The result is false when the work fails, when a hook is not set, or when the CF4 entry was
    // shown in place of the record. In these cases the list is not read again.
    const bool opened = core::guardedOr(this, false, [&] {
        s.CurrentPatient.HospNum.clear();
        s.CurrentPatient.IDNum.clear();
        // The current patient is switched before the record window is chosen and stays switched
        // even if nothing opens. It returns to the list's patient when the index unloads.
        s.CurrentPatient.IDNum = idNum;
        s.CurrentPatient.HospNum = txtHospNum->text();
        s.SelectedRecordNum = listText(row, QStringLiteral("RecordNum"));
        if (m_mode != 0) {
            if (!openOperationRecord(row, idNum))
                return false;
        } else {
            if (!h.showDelivery)
                return false;
            h.showDelivery({idNum, txtBirthDate->text(), txtHospNum->text(),
                            listText(row, QStringLiteral("ProcedureID")),
                            listText(row, QStringLiteral("RefNum")), txtAge->text()});
        }
        return true;
    });
    if (!opened)
        return;
    bool cancel = false;
    // The box now holds the hospital number, so this finds the same patient again and rebuilds the
    // particulars and the list.
    txtHospNum_Validate(cancel);
}

bool frmPatientIndex::openOperationRecord(int row, const QString &idNum)
{
    // Returns true only once the record window has been asked for. The CF4 check comes first and
    // can end the method before a window is chosen.
    core::AppState &s = core::app();
    if (s.Parameters.ValidateCF4ORTech()) {
        components::cf4::CF4Properties cf4;
        cf4.IDNum = idNum;
        cf4.EmployeeCode = s.User.EmployeeCode;
        // Unmet requirements open the CF4 entry in place of the record. The method then returns
        // false, so the record itself needs another double-click once the entry is done.
        if (!components::cf4::ValidateRequirements(core::db(), cf4)) {
            cf4.StationID = s.StationCode;
            // The patient whose admission the entry holds: the index's own, which need not be
            // the list's (a name typed into the index).
            cf4.Title = QStringLiteral("PhilHealth CF4 Entries ") + QStringLiteral(" - ")
                + m_patientName + QStringLiteral(" ( ") + idNum + QStringLiteral(" )");
            cf4.ShowPrint = s.Parameters.NursePrintCF4();
            cf4.HospitalName = s.HospitalSettings.HospitalCompany;
            cf4.HospitalAddress = s.HospitalSettings.HospitalAddress1;
            cf4.ReportPath = QDir::toNativeSeparators(sys::reportsFolder());
            components::cf4::ShowEntry(core::db(), cf4);
            return false;
        }
    }
    const PatientWindowHooks &h = patientWindowHooks();
    if (!h.showOperationRecord)
        return false;
    // The site code is tested before the memo setting: site "QZ" with the surgical memo enabled
    // still gets frmChart_QZ. Other sites get frmSurgicalMemo when it is enabled and frmChart when
    // it is not.
    QString window = QStringLiteral("frmChart");
    if (s.HospitalSettings.SiteCode == QLatin1String("QZ"))
        window = QStringLiteral("frmChart_QZ");
    else if (s.Parameters.EnableSurgicalMemoForm())
        window = QStringLiteral("frmSurgicalMemo");
    // The same three boxes that a click fills, set again here so that they match the row being
    // opened.
    txttoSMProcID->setText(listText(row, QStringLiteral("ProcedureID")));
    txttoSMProcName->setText(listText(row, QStringLiteral("ProcedureName")));
    txttoSMRefnum->setText(listText(row, QStringLiteral("RefNum")));
    h.showOperationRecord({window, listText(row, QStringLiteral("ProcedureID")),
                           listText(row, QStringLiteral("ProcedureName")),
                           listText(row, QStringLiteral("RefNum"))});
    return true;
}

void frmPatientIndex::cmdRefresh_Click()
{
    // The component reads its patient again first. If that fails the method stops, and what is on
    // screen stays.
    if (!core::guarded(this, [&] { patientSearch().PatientMaster.Refresh(); }))
        return;
    bool cancel = false;
    txtHospNum_Validate(cancel);
}

// --- keys and closing --------------------------------------------------------------------------

void frmPatientIndex::onKeyPress(int &keyAscii)
{
    // The apostrophe is swallowed for the whole window, whichever box has the focus. 27 is Escape,
    // which closes the index as the Close button does.
    if (keyAscii == '\'') {
        keyAscii = 0;
    } else if (keyAscii == 27) {
        keyAscii = 0;
        unload();
    }
}

bool frmPatientIndex::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed on txtHospNum before Label3 is created, hence the test for it. The
    // event is passed on in either case, so the box still handles its own focus changes.
    if (watched == txtHospNum && Label3) {
        if (event->type() == QEvent::FocusIn)
            Label3->setText(focusGuideline);
        else if (event->type() == QEvent::FocusOut)
            Label3->clear();
    }
    return widgets::Window::eventFilter(watched, event);
}

void frmPatientIndex::onUnload(bool &cancel)
{
    // Closing is not refused here; cancel keeps the value it came with.
    Q_UNUSED(cancel)
    // The controls are discarded on unload: none may stay the window's focus child.
    if (QWidget *focus = focusWidget())
        focus->clearFocus();
    restoreListPatient();
}

void frmPatientIndex::restoreListPatient()
{
    core::PatientInfo &p = core::app().CurrentPatient;
    // Both values are written back before the test below, so even an empty pair replaces the
    // patient the index had made current.
    p.HospNum = m_listHospNum;
    p.IDNum = m_listIDNum;
    // Without both numbers there was no full selection in the list, and the component has nothing
    // to look up again.
    if (p.HospNum.isEmpty() || p.IDNum.isEmpty())
        return;
    core::guarded(this, [&] {
        clsPatientSearch &search = patientSearch();
        const QString id = p.IDNum.trimmed();
        bool found = false;
        // An admission number ending in B, in either case, is an outpatient visit: "1234B" is
        // opened with the hospital number through the outpatient class, while "1234" goes to
        // ValidateAdmission. This brings the component back into step with the restored current
        // patient.
        if (!id.endsWith(QLatin1Char('B'), Qt::CaseInsensitive)) {
            found = search.ValidateAdmission(id);
            if (found)
                search.Admission.Refresh();
        } else {
            auto &visit = search.PatientClass.clsOutPatient;
            found = visit.OpenOutPatient(id, p.HospNum.trimmed());
            if (found)
                visit.Refresh();
        }
        if (!found)
            widgets::msgBox(QStringLiteral("No records found."), widgets::vbInformation,
                            QStringLiteral("Notification"));
    });
}

void showPatientIndex(int mode, const QString &hospNum)
{
    auto &index = widgets::instance<frmPatientIndex>();
    // The order is needed: the window is unloaded so that onLoad() runs afresh, the mode is set
    // because onLoad() picks the titles by it, and the load builds the box that receives the
    // number below.
    index.unload();
    index.setMode(std::int16_t(mode));
    index.load();
    index.txtHospNum->setText(hospNum);
    bool cancel = false;
    // The outcome is ignored on purpose of the call: the window opens even for a number that finds
    // no patient, and another can be typed there.
    index.txtHospNum_Validate(cancel);
    index.showModal();
}

} // namespace shell
