#include "nursing/clinical_summary_document.h"

#include "components/other_components.h"
#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/field_text.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/rich_text_box.h"
#include "platform/widgets/rtf_converter.h"

#include <cmath>

namespace nursing {

using components::PatientFinderLib::clsPatientSearch;

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString arial = QStringLiteral("Arial");
const QString courier = QStringLiteral("Courier New");
const QColor blue(0, 0, 255);
const QColor black(0, 0, 0);

QString blanks(int n)
{
    return QString(qMax(0, n), QLatin1Char(' '));
}

QString pad(const QString &text, int width)
{
    return core::PadLeft(text, std::int16_t(width), 1);
}

bool isVisit(const QString &idNum)
{
    return idNum.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
}

clsPatientSearch &patientSearch()
{
    return core::app().PatientSearch.require<clsPatientSearch>("patient search");
}

components::WardActivityLib::clsConfinementResults &resultsComponent()
{
    using components::WardActivityLib::clsConfinementResults;
    return core::app().ConfinementResultActivity.require<clsConfinementResults>(
        "confinement-results component");
}

// Points the patient search back at the workspace's admission or visit when it goes out of
// scope, whether the composition finished or failed.
class PatientSearchRestore
{
public:
    explicit PatientSearchRestore(const WorkspaceAdmission &workspace) : m_workspace(workspace) { }
    ~PatientSearchRestore()
    {
        auto *search = core::app().PatientSearch.get<clsPatientSearch>();
        if (!search)
            return;
        try {
            const QString id = m_workspace.idNum.trimmed();
            if (isVisit(id))
                search->PatientClass.clsOutPatient.OpenOutPatient(id,
                                                                  m_workspace.hospNum.trimmed());
            else
                search->ValidateAdmission(id);
        } catch (...) {
            // The answer is not used; a failure here must not hide the one being reported.
        }
    }
    PatientSearchRestore(const PatientSearchRestore &) = delete;
    PatientSearchRestore &operator=(const PatientSearchRestore &) = delete;

private:
    WorkspaceAdmission m_workspace;
};

// The values of the patient block, from the admission or the visit now open.
struct PatientBlock
{
    QString lastName, firstName, middleName, age, idNum, hospNum, sex, civilStatus, room, birthDate,
        attending, admitting, admittingDiagnosis, chiefComplaint, finalDiagnosis;
};

QString birthText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

PatientBlock admissionBlock(const components::PatientFinderLib::AdmissionInfo &a)
{
    const auto &p = a.Patient;
    return {p.Lastname,
            p.FirstName,
            p.MiddleName,
            a.Age,
            a.IDNumber,
            a.HospitalNumber,
            p.Sex,
            p.CivilStatus.Description,
            a.Room.text(),
            birthText(p.BirthDate),
            a.AttendingDoctor1.CompleteName,
            a.AdmittingDoctor.CompleteName,
            a.History.AdmittingDiagnosis,
            a.History.ChiefComplaint,
            a.History.FinalDiagnosis};
}

PatientBlock visitBlock(const components::PatientFinderLib::OutPatientInfo &v)
{
    const auto &p = v.Patient;
    return {p.Lastname,
            p.FirstName,
            p.MiddleName,
            p.Age(),
            v.IDNumber,
            v.HospitalNumber,
            p.Sex,
            p.CivilStatus.Description,
            QStringLiteral("ER/OPD"),
            birthText(p.BirthDate),
            v.Doctor1.CompleteName,
            QString(),
            QString(),
            v.OPDHistory.ChiefComplaint,
            v.OPDHistory.Diagnosis1.Description};
}

class Composer
{
public:
    Composer(widgets::RichTextBox &box, widgets::ProgressBar &meter) : m_batch(box), m_meter(meter)
    { }

    void run(const QString &text, int size, const QString &font, const QColor &colour,
             bool italic = false)
    {
        core::AppendClinicalText(m_batch, text, std::int16_t(size), font, colour, italic, false);
    }

    void heading()
    {
        const auto &settings = core::app().HospitalSettings;
        const QString company = settings.HospitalCompany.trimmed();
        const QString address = settings.HospitalAddress1.trimmed();
        run(crlf, 14, arial, blue);
        run(blanks(headingIndent(int(company.size()))) + company + crlf, 10, courier, black);
        run(blanks(headingIndent(int(address.size()))) + address + crlf, 10, courier, black);
        run(blanks(62) + QStringLiteral("Clinical Summary") + crlf, 14,
            QStringLiteral("Monotype Corsiva"), blue);
        run(crlf, 14, arial, blue);
    }

    void patient(const PatientBlock &b, const Confinement &c)
    {
        const QString sex
            = b.sex == QLatin1String("M") ? QStringLiteral("Male") : QStringLiteral("Female");
        line(QStringLiteral("Lastname   :"), pad(b.lastName, 15), QStringLiteral("Age         :"),
             pad(b.age, 10), QStringLiteral("Admission Number :"), b.idNum);
        line(QStringLiteral("Firstname  :"), pad(b.firstName, 15), QStringLiteral("Sex         :"),
             pad(sex, 10), QStringLiteral("Hospital Number  :"), b.hospNum);
        line(QStringLiteral("Middlename :"), pad(b.middleName, 15), QStringLiteral("Civil Status:"),
             pad(b.civilStatus, 10), QStringLiteral("Room/Ward Number :"), b.room);
        label(QStringLiteral("Birthdate  :"));
        value(QLatin1Char(' ') + b.birthDate + crlf);
        run(QString(57, QLatin1Char('_')) + crlf, 14, arial, black);
        run(crlf, 14, arial, blue);
        const QString mask = QStringLiteral("mm/dd/yyyy");
        detail(QStringLiteral("Date Admitted        :"), core::fieldDateText(c.admitted, mask));
        detail(QStringLiteral("Date Discharged      :"), core::fieldDateText(c.discharged, mask));
        detail(QStringLiteral("Attending Physician  :"), b.attending);
        detail(QStringLiteral("Admitting Doctor     :"), b.admitting);
        detail(QStringLiteral("Admitting Diagnosis  :"), b.admittingDiagnosis);
        detail(QStringLiteral("Chief Complaints     :"), b.chiefComplaint);
        detail(QStringLiteral("Final Diagnosis      :"), b.finalDiagnosis);
        run(crlf, 14, arial, blue, true);
    }

    void medications(const QString &confinementId, const QString &workspaceId)
    {
        const QString conn = core::db().connectionString();
        data::Recordset rs
            = resultsComponent().GetConfinementResults(conn, confinementId, QStringLiteral("1"));
        core::db().call(QStringLiteral("STATION..Nurse_GetPostedMedicines"), {workspaceId});
        if (!rs.eof()) {
            run(QStringLiteral("Medications :") + crlf, 10, arial, blue, true);
            run(blanks(7) + pad(QStringLiteral("Rx Date"), 14) + blanks(3)
                    + pad(QStringLiteral("Brand Name"), 45) + blanks(5)
                    + pad(QStringLiteral("Dosage"), 25) + blanks(5) + pad(QStringLiteral("Qty"), 5),
                8, courier, black);
        }
        run(crlf, 10, arial, blue, true);
        for (; !rs.eof(); rs.moveNext()) {
            progress(rs);
            if (rs.isNull(QStringLiteral("transdate")))
                continue;
            run(pad(text(rs, "transdate"), 14) + blanks(3) + pad(text(rs, "Drug Name"), 45)
                    + blanks(5) + pad(text(rs, "Dosage"), 25) + blanks(5)
                    + pad(text(rs, "Quantity"), 5) + blanks(2) + crlf,
                8, courier, black);
        }
        rs.close();
        run(crlf, 14, arial, blue, true);
    }

    void examinations(const QString &confinementId, const QString &code, const QString &title,
                      bool closingBreak)
    {
        data::Recordset rs = resultsComponent().GetConfinementResults(core::db().connectionString(),
                                                                      confinementId, code);
        if (!rs.eof())
            run(title + crlf, 10, arial, blue, true);
        for (; !rs.eof(); rs.moveNext()) {
            progress(rs);
            run(blanks(10) + text(rs, "Examination") + QLatin1Char(' ') + text(rs, "Exam. Date")
                    + crlf,
                8, arial, blue);
            // The radiology results keep their interpretation as rich text.
            run(widgets::rtfToPlainText(text(rs, "Interpretation")) + crlf, 8, arial, black);
            run(crlf, 8, arial, black);
        }
        rs.close();
        if (closingBreak)
            run(crlf, 14, arial, blue, true);
    }

private:
    static QString text(const data::Recordset &rs, const char *field)
    {
        return core::fieldText(rs.field(QString::fromLatin1(field)));
    }

    void label(const QString &text) { run(text, 10, courier, blue); }
    void value(const QString &text) { run(text, 10, courier, black); }

    void line(const QString &l1, const QString &v1, const QString &l2, const QString &v2,
              const QString &l3, const QString &v3)
    {
        label(l1);
        value(QLatin1Char(' ') + v1);
        label(QLatin1Char(' ') + l2);
        value(QLatin1Char(' ') + v2);
        label(QLatin1Char(' ') + l3);
        value(QLatin1Char(' ') + v3 + crlf);
    }

    void detail(const QString &labelText, const QString &valueText)
    {
        run(labelText, 10, courier, blue, true);
        run(blanks(5) + valueText + crlf, 8, arial, black);
    }

    void progress(const data::Recordset &rs)
    {
        m_meter.setValue(percentRead(rs.absolutePosition(), rs.recordCount()));
    }

    // The box takes the document as one edit, when the composer is done (or fails).
    widgets::RichTextBatch m_batch;
    widgets::ProgressBar &m_meter;
};

// Opens the confinement in the patient search; false when it cannot be opened.
bool openConfinement(clsPatientSearch &search, const Confinement &c, const QString &hospNum,
                     PatientBlock &block)
{
    if (isVisit(c.idNum)) {
        auto &visit = search.PatientClass.clsOutPatient;
        if (!visit.OpenOutPatient(c.idNum, hospNum))
            return false;
        block = visitBlock(visit);
        return true;
    }
    if (!search.ValidateAdmission(c.idNum))
        return false;
    block = admissionBlock(search.Admission);
    return true;
}

} // namespace

int headingIndent(int length)
{
    return qMax(0, int(std::nearbyint((80.0 - length) / 2.0)));
}

int percentRead(int position, int count)
{
    return count <= 0 ? 0 : int(double(position) / count * 100.0);
}

void composeClinicalSummary(widgets::RichTextBox &box, widgets::ProgressBar &meter,
                            const Confinement &confinement, const WorkspaceAdmission &workspace)
{
    box.setText(QString());
    Composer doc(box, meter);
    doc.heading();
    PatientSearchRestore restore(workspace);
    PatientBlock block;
    if (openConfinement(patientSearch(), confinement, workspace.hospNum, block))
        doc.patient(block, confinement);
    doc.medications(confinement.idNum, workspace.idNum);
    doc.examinations(confinement.idNum, QStringLiteral("2"), QStringLiteral("Xray Examinations :"),
                     true);
    doc.examinations(confinement.idNum, QStringLiteral("3"),
                     QStringLiteral("Ultrasound Examinations :"), true);
    doc.examinations(confinement.idNum, QStringLiteral("4"),
                     QStringLiteral("CT-Scan Examinations :"), false);
}

} // namespace nursing
