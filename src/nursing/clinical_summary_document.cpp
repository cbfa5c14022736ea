#include "nursing/clinical_summary_document.h"

#include "components/other_components.h"
#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/field_text.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/field_position.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/rich_text_box.h"
#include "platform/widgets/rtf_converter.h"

#include <QTextCharFormat>
#include <cmath>
#include <vector>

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

void appendBlanks(QString &text, qsizetype n)
{
    text.resize(text.size() + n, QLatin1Char(' '));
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

using Field = data::FieldPosition;

class Composer
{
public:
    Composer(widgets::RichTextBox &box, widgets::ProgressBar &meter) : m_batch(box), m_meter(meter)
    { }
    ~Composer() { flush(); }
    Composer(const Composer &) = delete;
    Composer &operator=(const Composer &) = delete;

    // Runs in the format of the run before them join it and go into the box as one piece: every
    // run sets the same four properties, so the joined text takes the format each run would have
    // taken on its own, and a medicine list of thousands of rows is one insertion, not thousands.
    void run(const QString &text, int size, const QString &font, const QColor &colour,
             bool italic = false)
    {
        pending(size, font, colour, italic) += text;
    }

    // The joined text of the runs in this format, to append to; a run in another format before
    // it goes into the box first.
    QString &pending(int size, const QString &font, const QColor &colour, bool italic = false)
    {
        if (!m_pending.isEmpty()
            && (size != m_size || italic != m_italic || colour != m_colour || font != m_font))
            flush();
        m_size = size;
        m_font = font;
        m_colour = colour;
        m_italic = italic;
        return m_pending;
    }

    void flush()
    {
        if (m_pending.isEmpty())
            return;
        m_batch.insertText(m_pending, format());
        m_pending.clear();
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
        const Field date(rs, QStringLiteral("transdate"));
        const Field drug(rs, QStringLiteral("Drug Name"));
        const Field dosage(rs, QStringLiteral("Dosage"));
        const Field quantity(rs, QStringLiteral("Quantity"));
        // The rows are one run, written straight into it. A row's values are all read before
        // any of it is written: a failing read leaves no part of its row in the box.
        QString &rows = pending(8, courier, black);
        rows.reserve(rows.size() + qsizetype(rs.recordCount()) * rowLength);
        for (; !rs.eof(); rs.moveNext()) {
            progress(rs);
            const QVariant when = date.value(rs);
            if (!when.isValid())
                continue;
            const QString cells[]
                = {core::fieldText(when), core::fieldText(drug.value(rs)),
                   core::fieldText(dosage.value(rs)), core::fieldText(quantity.value(rs))};
            appendPadded(rows, cells[0], 14);
            appendBlanks(rows, 3);
            appendPadded(rows, cells[1], 45);
            appendBlanks(rows, 5);
            appendPadded(rows, cells[2], 25);
            appendBlanks(rows, 5);
            appendPadded(rows, cells[3], 5);
            appendBlanks(rows, 2);
            rows += crlf;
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
        const Field examination(rs, QStringLiteral("Examination"));
        const Field examDate(rs, QStringLiteral("Exam. Date"));
        const Field interpretation(rs, QStringLiteral("Interpretation"));
        for (; !rs.eof(); rs.moveNext()) {
            progress(rs);
            const QString exam = core::fieldText(examination.value(rs));
            const QString when = core::fieldText(examDate.value(rs));
            QString &heading = pending(8, arial, blue);
            appendBlanks(heading, 10);
            heading += exam;
            heading += QLatin1Char(' ');
            heading += when;
            heading += crlf;
            // The radiology results keep their interpretation as rich text.
            const QString result
                = widgets::rtfToPlainText(core::fieldText(interpretation.value(rs)));
            QString &text = pending(8, arial, black);
            text += result;
            text += crlf;
            text += crlf;
        }
        rs.close();
        if (closingBreak)
            run(crlf, 14, arial, blue, true);
    }

private:
    // The format of the pending run. A run's text takes the format before it with the run's font
    // name, colour, size and italic merged in (core::AppendClinicalText's order); as every run
    // sets all four, that is the composition's first format with the four merged in, the same
    // for every run of one kind. It is built the first time and kept: the summary has eleven
    // kinds of run and hundreds of runs, and merging the four changes was most of a short run's
    // cost.
    const QTextCharFormat &format()
    {
        for (const RunFormat &known : m_formats)
            if (known.size == m_size && known.italic == m_italic && known.colour == m_colour
                && known.font == m_font)
                return known.format;
        m_batch.setSelFontName(m_font);
        m_batch.setSelColor(m_colour);
        m_batch.setSelFontSize(m_size);
        m_batch.setSelItalic(m_italic);
        m_formats.push_back({m_size, m_font, m_colour, m_italic, m_batch.insertionFormat()});
        return m_formats.back().format;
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

    // The bar is set when the share read changes: a long list reads many rows per percent, and
    // setting the value the bar shows again changes nothing on it.
    void progress(const data::Recordset &rs)
    {
        const int percent = percentRead(rs.absolutePosition(), rs.recordCount());
        if (percent == m_percentShown)
            return;
        m_meter.setValue(percent);
        m_percentShown = percent;
    }

    // As pad(), appended to `row` without a trimmed or padded copy: blanks (spaces only) are
    // trimmed from both ends; a text that fills the width is written as it is.
    static void appendPadded(QString &row, const QString &text, int width)
    {
        qsizetype begin = 0;
        qsizetype end = text.size();
        while (begin < end && text[begin] == u' ')
            ++begin;
        while (end > begin && text[end - 1] == u' ')
            --end;
        if (end - begin >= width) {
            row += text;
            return;
        }
        row += QStringView(text).sliced(begin, end - begin);
        appendBlanks(row, width - (end - begin));
    }

    // A medicine row as appendPadded writes it when no column overflows.
    static constexpr qsizetype rowLength = 14 + 3 + 45 + 5 + 25 + 5 + 5 + 2 + 2;

    // The box takes the document as one edit, when the composer is done (or fails).
    widgets::RichTextBatch m_batch;
    widgets::ProgressBar &m_meter;
    int m_percentShown = -1;
    QString m_pending; // joined runs not yet in the box, in the format below
    int m_size = 0;
    QString m_font;
    QColor m_colour;
    bool m_italic = false;
    struct RunFormat
    {
        int size;
        QString font;
        QColor colour;
        bool italic;
        QTextCharFormat format;
    };
    std::vector<RunFormat> m_formats;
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
