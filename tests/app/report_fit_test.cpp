// Every report the station prints, rendered from the demo data with the longest names the station
// holds (and a long diet, item and remark), keeps each text inside its own box: no field runs
// into or over its neighbour, none is clipped in height or printed past the paper. A new report
// is covered by one more row in the table at the end.
#include "core/app_state.h"
#include "core/frmReport.h"
#include "core/report_runner.h"
#include "core/report_window.h"
#include "database/fixture.h"
#include "database/schema_sizes.h"
#include "platform/report/report_fit.h"
#include "platform/report/report_viewer.h"
#include "platform/system/program_files.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/picture_button.h"
#include "program_fixture.h"
#include "shell/frmSearch.h"
#include "shell/inquiry_menu.h"
#include "shell/station_reports.h"
#include "support/report_values.h"
#include "support/waiting.h"
#include "workspace/frmFinal.h"
#include "workspace/station_report_types.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <stdexcept>

class ReportFitTest;

namespace {

using Road = void (*)(ReportFitTest &);

struct Printout
{
    const char *name; // the test's name: the report and the road that prints it
    Road road;
};

const QString fitHosp = QString::fromLatin1(ProgramTest::longHospNum);
const QString fitId = QString::fromLatin1(ProgramTest::longIdNum);

const QString longDiet
    = QStringLiteral("LOW SALT, LOW FAT DIET WITH SMALL FREQUENT FEEDINGS AND PLENTY OF FLUIDS");
const QString longItem = QStringLiteral("CEFUROXIME SODIUM 750MG POWDER FOR INJECTION VIAL");
const QString longRemark
    = QStringLiteral("GIVE SLOWLY OVER THIRTY MINUTES AFTER SKIN TESTING, WATCH FOR RASHES");

} // namespace

class ReportFitTest : public ProgramTest, public ::testing::WithParamInterface<Printout>
{
public:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The long-named mother's diet, and a stat request of hers with a long item and remark.
        database::insertRow(*connection, QStringLiteral("BUILD_FILE..tbCoDiet"),
                            {{"DietID", "LSLF"}, {"Diet", longDiet}});
        connection->execute(
            QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietID = 'LSLF' WHERE IDNum = ?"),
            {fitId});
        for (const char *revenue : {"PH", "CS"})
            database::insertRow(
                *connection, QStringLiteral("STATION..tbNurseCommunicationFile"),
                {{"RequestNum", QStringLiteral("RQ-7%1").arg(QLatin1String(revenue))},
                 {"HospNum", fitHosp},
                 {"IDNum", fitId},
                 {"PatientType", "I"},
                 {"RevenueID", revenue},
                 {"ItemID", "20001"},
                 {"Description", longItem},
                 {"Dosage", "Q8H"},
                 {"Quantity", 112},
                 {"Remarks", longRemark},
                 {"Stat", "Y"},
                 {"DoctorName", "DELA CRUZ-VILLANUEVA, JOSEFINA"},
                 {"RequestDate", QDateTime::currentDateTime().addSecs(-600)},
                 {"ProcessDate", QDateTime::currentDateTime().addSecs(-300)},
                 {"ProcessBy", "N1001"},
                 {"UserID", "N1001"},
                 {"StationID", "DR"},
                 {"RecordStatus", "X"}});
        const QDate today = QDate::currentDate();
        core::app().ReportDateFrom = today.addDays(-30).toString(QStringLiteral("MM/dd/yyyy"));
        core::app().ReportDateTo = today.toString(QStringLiteral("MM/dd/yyyy"));
    }

    // The date prompt of the next report, answered with the last thirty days.
    void answerDates()
    {
        driveDialog([](QDialog *dialog) {
            auto *prompt = qobject_cast<core::frmReport *>(dialog);
            ASSERT_NE(prompt, nullptr) << "expected the date prompt";
            prompt->dtpFrom->setValue(QDate::currentDate().addDays(-30));
            prompt->dtpTo->setValue(QDate::currentDate());
            prompt->cmdOption[0]->click();
        });
    }

    // Opens a template with the values its window gives it and shows it in a viewer.
    static void show(const QString &name, const QVariantList &values)
    {
        core::OpenReport(name, values);
        core::ShowReport(false, QString(), false, false);
    }

    QString first(const QString &sql, const data::Params &params = {})
    {
        const data::Recordset rs = connection->open(sql, params);
        return rs.eof() ? QString() : rs.field(0).toString();
    }

    // The admission the roads print: the long-named mother's.
    QString hospNum = fitHosp;
    QString idNum = fitId;

    // The pages of the viewer in front, and its report.
    const report::Document *shown() const
    {
        const report::ReportViewer *viewer = shownViewer();
        return viewer ? &viewer->document() : nullptr;
    }
    report::Report *shownReport() const
    {
        const report::ReportViewer *viewer = shownViewer();
        return viewer ? viewer->report().get() : nullptr;
    }
    const report::ReportViewer *shownViewer() const
    {
        QMdiSubWindow *sub = frame->mdiArea->activeSubWindow();
        auto *window = sub ? qobject_cast<core::ReportWindow *>(sub->widget()) : nullptr;
        return window ? window->CRViewer1 : nullptr;
    }
};

namespace {

using FitT = ReportFitTest;

void stationMenu(const char *entry)
{
    const QString name = QString::fromLatin1(entry);
    for (const shell::StationReport &r : shell::stationReports())
        if (r.entry == name) {
            FitT::show(r.templateName, shell::stationReportValues(name));
            return;
        }
    ADD_FAILURE() << "no station report " << entry;
}

// A report of the workspace's list of station reports, run as a double-click runs it.
void stationList(FitT &t, const char *type)
{
    const workspace::StationReportType *r = workspace::findStationReportType(type);
    ASSERT_NE(r, nullptr);
    if (r->prompt != workspace::DatePromptRule::None)
        t.answerDates();
    workspace::runStationReport(QString::fromLatin1(type), {t.idNum});
}

void inquiry(FitT &t, const char *entry)
{
    t.selectPatient(t.hospNum);
    shell::runInquiry(QString::fromLatin1(entry));
}

// The workspace header of the long-named mother, opened as the patient list opens it.
const workspace::AdmissionHeader &header(FitT &t)
{
    t.selectPatient(t.hospNum);
    return t.openWorkspace(t.hospNum, t.idNum).header();
}

QVariantList requestForm(FitT &t, const char *revenue)
{
    const workspace::AdmissionHeader &h = header(t);
    return {QStringLiteral("ORIGINAL COPY"),
            h.patientName,
            h.hospNum,
            h.age + QLatin1Char('/') + h.sex,
            QString(),
            h.account,
            h.room,
            QStringLiteral("DELA CRUZ-VILLANUEVA, JOSEFINA BAUTISTA"),
            QString::fromLatin1(revenue),
            h.idNum,
            QStringLiteral("N1001"),
            false,
            QStringLiteral("RQ-7%1").arg(QLatin1String(revenue))};
}

QVariantList slipValues(FitT &t, const QString &number)
{
    const workspace::AdmissionHeader &h = header(t);
    const QString user = QStringLiteral("DELA CRUZ-VILLANUEVA, JOSEFINA BAUTISTA");
    return {number,
            h.patientName,
            h.hospNum,
            h.age + QStringLiteral(" / ") + h.sex,
            QStringLiteral("MEMBER"),
            QStringLiteral("PHILIPPINE HEALTH INSURANCE CORPORATION"),
            h.room,
            h.idNum,
            QStringLiteral("03/31/2025 07:16:27 PM"),
            QStringLiteral("03/31/2025 07:16:27 PM"),
            h.attendingDoctor1,
            QStringLiteral("OB"),
            user,
            QStringLiteral("(N1001) ") + user,
            user,
            QStringLiteral("ORIGINAL COPY")};
}

void chargeSlip(FitT &t, const char *templ)
{
    const QString slip = QStringLiteral("C0000501D");
    t.connection->call(QStringLiteral("STATION..sp_DR_ReprintChargeSlip"), {slip});
    FitT::show(QString::fromLatin1(templ), slipValues(t, slip));
}

// The long-named mother's dilatation and curettage (reference "OR-9103"): the basic entry's
// record, printed with her admission, or the nurses' record, by its number alone.
void operationForm(FitT &t, const char *templ, bool withAdmission)
{
    const QString number = t.first(
        QStringLiteral("SELECT MAX(OperatingNum) FROM STATION..%1 WHERE IDNUM = ? AND "
                       "RefNum = 'OR-9103'")
            .arg(withAdmission ? QStringLiteral("tbDRChart") : QStringLiteral("tbORMasterFile")),
        {t.idNum});
    FitT::show(QString::fromLatin1(templ),
               withAdmission ? QVariantList {t.idNum, number} : QVariantList {number});
}

const Printout printouts[] = {
    // The workspace's list of station reports.
    {"DietList",
     [](FitT &t) {
         stationList(t, "0");
     }},
    {"CensusByStation",
     [](FitT &t) {
         stationList(t, "1");
     }},
    {"DischargedList",
     [](FitT &t) {
         stationList(t, "2");
     }},
    {"RequestsAndOrders",
     [](FitT &t) {
         stationList(t, "3");
     }},
    {"PostedMedicines",
     [](FitT &t) {
         stationList(t, "4");
     }},
    {"PostedSupplies",
     [](FitT &t) {
         stationList(t, "5");
     }},
    {"ProcessedRequests",
     [](FitT &t) {
         stationList(t, "6");
     }},
    {"DischargeNoticeStatus",
     [](FitT &t) {
         stationList(t, "7");
     }},
    {"IncomeDetailed",
     [](FitT &t) {
         stationList(t, "8");
     }},
    {"IncomeSummary",
     [](FitT &t) {
         stationList(t, "9");
     }},
    {"LevelOfCare",
     [](FitT &t) {
         stationList(t, "10");
     }},
    {"CensusAllStations",
     [](FitT &t) {
         stationList(t, "13");
     }},
    {"RoomTransfers",
     [](FitT &t) {
         stationList(t, "14");
     }},
    {"PatientsByDoctor",
     [](FitT &t) {
         stationList(t, "16");
     }},
    // The main menu's reports.
    {"EquipmentCharges",
     [](FitT &) {
         stationMenu("mnuEquipment");
     }},
    {"PatientLedger",
     [](FitT &t) {
         t.selectPatient(t.hospNum);
         stationMenu("mnuLedger");
     }},
    {"AuditReport",
     [](FitT &) {
         stationMenu("mnuAudit");
     }},
    {"CensusDetailed",
     [](FitT &) {
         stationMenu("mnuCensusDetailed");
     }},
    {"CensusSummary",
     [](FitT &) {
         stationMenu("mnuCensusSummary");
     }},
    {"CaesareanList",
     [](FitT &) {
         stationMenu("mnuCaesarean");
     }},
    {"NormalDeliveries",
     [](FitT &) {
         stationMenu("mnuNormal");
     }},
    {"MonthlyReport",
     [](FitT &) {
         stationMenu("mnuMonthly");
     }},
    {"ProceduresAndSupplies",
     [](FitT &t) {
         t.selectPatient(t.hospNum);
         stationMenu("mnuProcedureSupplies");
     }},
    {"PriceList",
     [](FitT &) {
         stationMenu("mnuPriceList");
     }},
    {"StockMonitoring",
     [](FitT &) {
         FitT::show(QStringLiteral("StockMonitoring.RPT"), {"CSR"});
     }},
    // The patient inquiries.
    {"AdmissionAssessment",
     [](FitT &t) {
         inquiry(t, "mnuAssessOB");
     }},
    {"LaborMonitoring",
     [](FitT &t) {
         inquiry(t, "mnuMonitoringSheet");
     }},
    {"LabHematology",
     [](FitT &t) {
         inquiry(t, "mnuLabHematology");
     }},
    {"LabChemistry",
     [](FitT &t) {
         inquiry(t, "mnuLabChemistry");
     }},
    {"RiskFactors",
     [](FitT &t) {
         inquiry(t, "mnuRiskFactor");
     }},
    {"RequestOrders",
     [](FitT &t) {
         inquiry(t, "mnuRS");
     }},
    // The patient's forms and slips.
    {"PharmacyRequestForm",
     [](FitT &t) {
         FitT::show(QStringLiteral("PHCSRequest.RPT"), requestForm(t, "PH"));
     }},
    {"SupplyRequestForm",
     [](FitT &t) {
         FitT::show(QStringLiteral("PHCSRequest.RPT"), requestForm(t, "CS"));
     }},
    {"ClinicalSummary",
     [](FitT &t) {
         FitT::show(QStringLiteral("Clinical_Summary.RPT"),
                    {t.idNum, core::app().HospitalSettings.HospitalAddress1});
     }},
    {"PendingRequests",
     [](FitT &) {
         FitT::show(QStringLiteral("List_Of_All_PendingRequest_ByAll_Station.Rpt"), {"DR"});
     }},
    {"ChargeSlip",
     [](FitT &t) {
         chargeSlip(t, "Charge_Slip_New.RPT");
     }},
    {"ChargeSlipBlankForm",
     [](FitT &t) {
         chargeSlip(t, "Charge_Slip_BlankForm.RPT");
     }},
    {"VitalSigns",
     [](FitT &t) {
         const workspace::AdmissionHeader &h = header(t);
         FitT::show(
             QStringLiteral("Vital Signs.rpt"),
             {h.idNum, h.patientName, h.dateAdmitted, h.idNum, h.hospNum, h.room, h.sex, h.age});
     }},
    {"NursesNotes",
     [](FitT &t) {
         FitT::show(QStringLiteral("NursesNotes_PrintAll.rpt"),
                    {t.idNum, QStringLiteral("DELA CRUZ-VILLANUEVA, JOSEFINA BAUTISTA")});
     }},
    {"LabResult",
     [](FitT &t) {
         const workspace::AdmissionHeader &h = header(t);
         FitT::show(QStringLiteral("LabResult.RPT"),
                    {QStringLiteral("RQ-9001"), QStringLiteral("CS-RQ-9001"), h.idNum,
                     h.patientName, h.hospNum, h.room, h.age, h.sex, QStringLiteral("N1001")});
     }},
    {"OperationProcedure",
     [](FitT &t) {
         operationForm(t, "OperationProcedure.RPT", true);
     }},
    {"RecordOperation",
     [](FitT &t) {
         operationForm(t, "RecordOperation.RPT", false);
     }},
    {"SurgicalMemorandum",
     [](FitT &t) {
         operationForm(t, "SurgicalMemorandum.RPT", true);
     }},
};

} // namespace

TEST_P(ReportFitTest, KeepsEveryTextInItsBox)
{
    GetParam().road(*this);
    // The viewer comes to the front through work queued as it opens.
    ASSERT_TRUE(testsupport::waitUntil([this] { return shown() != nullptr; }))
        << "no report viewer opened"
        << (modal.pending() ? "; a dialog the road expects did not open" : "");
    EXPECT_EQ(modal.pending(), 0) << "a dialog the road expects did not open";
    const report::Document *document = shown();
    ASSERT_GT(document->pageCount(), 0);
    const QList<report::TextFault> faults = report::textFaults(*document);
    EXPECT_TRUE(faults.isEmpty()) << report::describe(faults).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryPrintout, ReportFitTest, ::testing::ValuesIn(printouts),
                         [](const ::testing::TestParamInfo<Printout> &info) {
                             return std::string(info.param.name);
                         });

// Request Status: the quantity, right-aligned, and the status beside it read as two columns
// ("2" and "PROCESSED", not "2 PROCESSED"): more room between them than a couple of blanks.
TEST_F(ReportFitTest, RequestStatusKeepsTheQuantityApartFromTheStatus)
{
    inquiry(*this, "mnuRS");
    settle();
    const report::Document *document = shown();
    ASSERT_NE(document, nullptr) << "no report viewer opened";
    ASSERT_GT(document->pageCount(), 0);
    const QVector<report::PageItem> &items = document->pages[0].items;
    // Where a text begins and ends as drawn in its box (the page's fonts measure in twips).
    const auto drawn = [](const report::PageItem &item) {
        const double width = QFontMetricsF(item.font).horizontalAdvance(item.text);
        const double left = item.flags & Qt::AlignRight ? item.rect.right() - width
            : item.flags & Qt::AlignHCenter             ? item.rect.center().x() - width / 2
                                                        : item.rect.left();
        return std::make_pair(left, left + width);
    };
    int pairs = 0;
    for (const report::PageItem &status : items) {
        if (status.kind != report::PageItem::Text
            || !QStringList({"Status", "PROCESSED", "PENDING", "REVOKED"}).contains(status.text))
            continue;
        for (const report::PageItem &quantity : items) {
            if (quantity.kind != report::PageItem::Text || &quantity == &status
                || std::abs(quantity.rect.top() - status.rect.top()) > 1
                || quantity.rect.right() > status.rect.left())
                continue;
            if (quantity.rect.right() < status.rect.left() - 600) // further left than the column
                continue;
            ++pairs;
            const double blank = QFontMetricsF(status.font).horizontalAdvance(u' ');
            EXPECT_GE(drawn(status).first - drawn(quantity).second, 3 * blank)
                << quantity.text.toStdString() << " | " << status.text.toStdString();
        }
    }
    EXPECT_GE(pairs, 2) << "the heading and at least one request";
}

// The longest identity a printout may have to print: a surname and a first name far longer than
// any box made for a name, doctors and nurses with names as long, and a hospital and an admission
// number as long as their columns hold (in digits, as the hospital numbers them).
class ReportIdentityTest : public ReportFitTest
{
public:
    static inline const QString surname
        = QStringLiteral("RAMIREZ-WOLFENSTEIN DE LOS SANTOS Y VILLAVICENCIO");
    static inline const QString firstName = QStringLiteral("MARIA WILHELMINA WENCESLAWA");
    static inline const QString doctorSurname = QStringLiteral("WOLFENSTEIN-VILLAVICENCIO");
    static inline const QString doctorFirst = QStringLiteral("MAXIMILIANO WENCESLAO");
    static inline const QString nurseSurname = QStringLiteral("BUENAVENTURA-MACAPAGAL");
    static inline const QString nurseFirst = QStringLiteral("PERPETUA CONCEPCION");
    static inline const QString longHosp = QStringLiteral("202400000100201");
    static inline const QString longId = QStringLiteral("20240000000002400101");

    static QString doctor() { return doctorSurname + QStringLiteral(", ") + doctorFirst; }
    static QString nurse() { return nurseSurname + QStringLiteral(", ") + nurseFirst; }

    void SetUp() override
    {
        ReportFitTest::SetUp();
        connection->execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = ?, "
                                           "FirstName = ? WHERE HospNum = ?"),
                            {surname, firstName, fitHosp});
        // Every doctor and every user of the station bears the long name, so whichever of them
        // a printout names (attending, surgeon, reader, nurse, the user who entered) is long.
        connection->execute(
            QStringLiteral("UPDATE BUILD_FILE..tbCoDoctor SET LastName = ?, FirstName = ?"),
            {doctorSurname, doctorFirst});
        connection->execute(
            QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET LastName = ?, FirstName = ?"),
            {nurseSurname, nurseFirst});
        // Names the departments stored as text with their results.
        connection->execute(QStringLiteral("UPDATE STATION..tbHSResult SET AttendingDoctor = ?, "
                                           "Cardiologist = ?"),
                            {doctor(), doctor()});
        connection->execute(QStringLiteral("UPDATE STATION..tbNeuroResult SET Neurologist = ?"),
                            {doctor()});
        connection->execute(
            QStringLiteral("UPDATE STATION..tbPulmoResult SET DrLastName = ?, DrFirstName = ?"),
            {doctorSurname, doctorFirst});
        renumber({QStringLiteral("HospNum")}, fitHosp, longHosp);
        renumber({QStringLiteral("IDNum"), QStringLiteral("AdmNum")}, fitId, longId);
        hospNum = longHosp;
        idNum = longId;
        widgets::instance<shell::frmSearch>().FillPatientList();
        settle();
    }

    // Gives the long-named mother `to` in place of `from` in every column of the schema named
    // as one of `columns`, so every printout that reads her rows prints the long number.
    void renumber(const QStringList &columns, const QString &from, const QString &to)
    {
        static const QRegularExpression created(
            QStringLiteral(R"(CREATE TABLE IF NOT EXISTS (\w+)\.(\w+))"),
            QRegularExpression::CaseInsensitiveOption);
        const QDir schema(QStringLiteral(":/database/schema"));
        for (const QString &file : schema.entryList(QDir::Files)) {
            QFile script(schema.filePath(file));
            ASSERT_TRUE(script.open(QIODevice::ReadOnly)) << file.toStdString();
            const QString text = QString::fromUtf8(script.readAll());
            for (auto m = created.globalMatch(text); m.hasNext();) {
                const auto match = m.next();
                const QString table = match.captured(1) + QStringLiteral("..") + match.captured(2);
                for (const QString &column : columns) {
                    try {
                        database::schemaColumnSize(table + u'.' + column);
                    } catch (const std::out_of_range &) {
                        continue; // the table has no such column
                    }
                    connection->execute(
                        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, column),
                        {to, from});
                }
            }
        }
    }
};

namespace {

struct IdentityForm
{
    const char *name;
    const char *templ;
    Road road;
    QStringList whole; // what the printout prints of the patient, her doctors, payer and nurses
    // Other fields may be cut by design (a list's columns, an address as long as its column):
    // only the texts of the identity are looked at for "…" there, the whole page elsewhere.
    bool othersCut = false;
    QVariantList values {}; // without a road: the values the printout is shown with
};

using IT = ReportIdentityTest;

const QStringList idName {IT::surname, IT::firstName};
const QStringList idHosp {IT::longHosp};
const QStringList idAdm {IT::longId};
const QStringList idPatient = idName + idHosp + idAdm;
const QStringList idDoctor {IT::doctorSurname, IT::doctorFirst};
const QStringList idNurse {IT::nurseSurname, IT::nurseFirst};
const QString idPayer = QStringLiteral("PHILIPPINE HEALTH INSURANCE CORPORATION");
const QStringList idSlip = idPatient + QStringList {idPayer} + idDoctor;

// A printout shown with the values its window gives it.
void idShow(const char *templ, const QVariantList &values,
            const QList<std::pair<const char *, QVariantList>> &subreports = {})
{
    core::OpenReport(QString::fromLatin1(templ), values);
    for (const auto &[sub, subValues] : subreports)
        core::OpenSubreport(QString::fromLatin1(sub), subValues);
    core::ShowReport(false, QString(), false, false);
}

// A printout of the station's list of reports, or of the main menu, or an inquiry, run as the
// table of every printout runs it.
Road idPrintout(const char *name)
{
    for (const Printout &p : printouts)
        if (QLatin1String(p.name) == QLatin1String(name))
            return p.road;
    return [](FitT &) {
        ADD_FAILURE() << "no such printout";
    };
}

// A heart-station result: each of its forms prints any request of the station's heart results.
IdentityForm idHeart(const char *templ)
{
    return {templ, templ, nullptr, idPatient + idDoctor, false, {QStringLiteral("HS-7003")}};
}

const QString idAddress = QStringLiteral("9 HOSPITAL ROAD");

// The smallest print a ward reads on paper: 6 points (fonts are sized in twips).
constexpr int legibleSize = 6 * 20;

const IdentityForm identityForms[] = {
    // The slips and forms a ward prints for one patient.
    {"ChargeSlip", "Charge_Slip_New.RPT", [](FitT &t) { chargeSlip(t, "Charge_Slip_New.RPT"); },
     idSlip},
    {"ChargeSlipBlankForm", "Charge_Slip_BlankForm.RPT",
     [](FitT &t) { chargeSlip(t, "Charge_Slip_BlankForm.RPT"); }, idSlip},
    {"PharmacyRequestForm", "PHCSRequest.RPT",
     [](FitT &t) { FitT::show(QStringLiteral("PHCSRequest.RPT"), requestForm(t, "PH")); },
     idPatient + QStringList {QStringLiteral("DELA CRUZ-VILLANUEVA, JOSEFINA")}},
    {"ClinicalSummary", "Clinical_Summary.RPT", idPrintout("ClinicalSummary"), idPatient},
    {"AssessmentSlip", "Assessment_Slip.RPT",
     [](FitT &t) {
         const workspace::AdmissionHeader &h = header(t);
         idShow("Assessment_Slip.RPT",
                {QStringLiteral("DR0000000000005"), QStringLiteral("03/31/2025"), h.patientName,
                 h.hospNum, h.idNum, QStringLiteral("I"), QStringLiteral("07:16 PM"), QString(),
                 QStringLiteral("Delivery Room")});
     },
     idPatient},
    {"AssessmentSlipBlankForm", "Assessment_Slip_BlankForm.RPT",
     [](FitT &t) {
         const workspace::AdmissionHeader &h = header(t);
         idShow("Assessment_Slip_BlankForm.RPT",
                {QStringLiteral("DR0000000000005"), h.patientName, h.hospNum,
                 h.age + QStringLiteral(" / ") + h.sex, QStringLiteral("MEMBER"), idPayer, h.room,
                 h.idNum, QStringLiteral("03/31/2025"), QStringLiteral("03/31/2025"), IT::doctor(),
                 QStringLiteral("OB"), IT::nurse(), IT::nurse(), IT::nurse(),
                 QStringLiteral("ORIGINAL COPY"), QString()});
     },
     idSlip + idNurse},
    {"CreditMemoSlip", "CMSlip.rpt",
     [](FitT &t) {
         const workspace::AdmissionHeader &h = header(t);
         idShow("CMSlip.rpt",
                {h.patientName, h.idNum, h.room, h.hospNum, IT::nurse(), IT::nurse(),
                 QStringLiteral("N1001"), QStringLiteral("CM000100"),
                 core::app().HospitalSettings.HospitalCompany, idAddress,
                 QStringLiteral("WRONG ITEM")});
     },
     idPatient + idNurse},
    {"LabRequestForm", "LabRequestForm.RPT",
     [](FitT &t) {
         const workspace::AdmissionHeader &h = header(t);
         idShow("LabRequestForm.RPT",
                {idAddress, QStringLiteral("555-0100"), h.hospNum, h.idNum, h.patientName, h.age,
                 h.sex, h.room, QString(), QStringLiteral("C0000501D"), QString(),
                 QStringLiteral("ROUTINE"), QString(), QString(), IT::doctor(), QStringLiteral("I"),
                 QStringLiteral("N1001"), QStringLiteral("HE"), QString()});
     },
     idPatient + idDoctor},
    {"StatementOfAccount", "StatementOfAccountPatientsLedgerByDepartment.RPT",
     [](FitT &t) {
         const workspace::AdmissionHeader &h = header(t);
         idShow("StatementOfAccountPatientsLedgerByDepartment.RPT",
                {h.idNum, idAddress, h.patientName, QStringLiteral("PORT ELM"), h.account, idPayer,
                 h.hospNum, h.dateAdmitted, QString(), h.room, QStringLiteral("1,500.00"),
                 QString(), QString(), QString(), QString(), IT::nurse(), IT::doctor()},
                {{"MedicalFee", {h.idNum, IT::nurse()}}, {"HospitalBill", {h.idNum}}});
     },
     idPatient + QStringList {idPayer} + idDoctor + idNurse},
    {"PatientLedger", "Patient_Ledger.RPT", idPrintout("PatientLedger"), idPatient},
    {"VitalSigns", "Vital Signs.rpt", idPrintout("VitalSigns"), idPatient + idNurse},
    {"NursesNotes", "NursesNotes_PrintAll.rpt",
     [](FitT &t) {
         idShow("NursesNotes_PrintAll.rpt", {t.idNum, IT::nurse()});
     },
     idName + idAdm + idNurse},
    {"NursesNote", "NursesNotes.rpt",
     [](FitT &t) {
         idShow("NursesNotes.rpt",
                {t.idNum,
                 t.first(QStringLiteral(
                             "SELECT MIN(TransNum) FROM STATION..tbNurseNotes WHERE IDNum = ?"),
                         {t.idNum}),
                 idAddress});
     },
     idName + idAdm + idNurse},
    // The inquiries of the patient list.
    {"AdmissionAssessment", "AdmissionAssessmentForOBPatient.rpt",
     idPrintout("AdmissionAssessment"), idPatient, true},
    {"RiskFactors", "MaternalRiskFactorChcklist.rpt", idPrintout("RiskFactors"), idPatient, true},
    {"LaborMonitoring", "LaborMonitoringSheet.rpt", idPrintout("LaborMonitoring"), idPatient},
    {"LabHematology", "LabHematology.rpt", idPrintout("LabHematology"), idAdm},
    {"LabChemistry", "LabChemistry.rpt", idPrintout("LabChemistry"), idAdm},
    {"LabImmunoSerology", "LabImmunoSerology.rpt",
     [](FitT &t) { inquiry(t, "mnuLabImmunoSerology"); }, idAdm},
    {"LabMicrobiology", "LabMicrobiology.rpt", [](FitT &t) { inquiry(t, "mnuLabMicrobiology"); },
     idAdm},
    {"LabMicroscopic", "LabMicroscopic.rpt", [](FitT &t) { inquiry(t, "mnuLabMicroscopic"); },
     idAdm},
    {"RequestOrders", "List_of_RequestOrders.Rpt", idPrintout("RequestOrders"), idAdm, true},
    // The results.
    {"LabResult", "LabResult.RPT", idPrintout("LabResult"), idPatient},
    {"LabResultTable", "LaboratoryResult_InTabularFormat_Graph.rpt",
     [](FitT &t) {
         idShow("LaboratoryResult_InTabularFormat_Graph.rpt", {t.idNum, QStringLiteral("101")});
     },
     idPatient},
    idHeart("AbdominalAorta2.rpt"),
    idHeart("ArterialLower.rpt"),
    idHeart("ArterialLower2.rpt"),
    idHeart("ArterialUpper.rpt"),
    idHeart("ArterialUpper2.rpt"),
    idHeart("Carotid.rpt"),
    idHeart("Carotid2.rpt"),
    idHeart("RenalArtery.rpt"),
    idHeart("RenalArtery1.rpt"),
    idHeart("ResultECG.rpt"),
    idHeart("Transcranial.rpt"),
    idHeart("VenousLower.rpt"),
    idHeart("VenousUpper.rpt"),
    {"Echo", "Exam_2DEcho_Adult.rpt",
     [](FitT &t) {
         const workspace::AdmissionHeader &h = header(t);
         idShow("Exam_2DEcho_Adult.rpt",
                {idAddress, QStringLiteral("HS-7002"), h.patientName, QStringLiteral("PORT ELM"),
                 h.age, h.sex, IT::doctor(), QString(), QString(), QString(), QString(), h.room,
                 QString(), QString(), QStringLiteral("HS-7002")});
     },
     idName + idHosp + idDoctor},
    {"Hemodynamic", "Exam_Hemodynamic.rpt",
     [](FitT &t) {
         const workspace::AdmissionHeader &h = header(t);
         idShow("Exam_Hemodynamic.rpt",
                {QStringLiteral("HS-7002"), h.patientName, IT::doctor(), IT::doctor()});
     },
     idPatient + idDoctor},
    {"BloodGas", "ABGResult.Rpt",
     [](FitT &t) {
         idShow("ABGResult.Rpt", {QStringLiteral("PU-8001"), t.hospNum, idAddress});
     },
     idName + idHosp + idDoctor},
    {"Electroencephalogram", "EEGReport.Rpt",
     [](FitT &) { idShow("EEGReport.Rpt", {QStringLiteral("F-301")}); },
     idName + idHosp + idDoctor},
    {"NerveStudy", "EMG-NCVReport.Rpt",
     [](FitT &t) {
         const QVariantList byFile {QStringLiteral("F-301"), t.hospNum};
         idShow("EMG-NCVReport.Rpt", {QStringLiteral("F-301")},
                {{"NCVDataReport", byFile}, {"EMGDataReport", byFile}});
     },
     idName + idHosp + idDoctor},
    {"RadiologyResult", "RadioResult.Rpt",
     [](FitT &t) {
         // The print row the result window writes for the user before it prints.
         database::insertRow(*t.connection, QStringLiteral("RADIOLOGY..tbRadioResult"),
                             {{"PatientName", IT::surname + QStringLiteral(", ") + IT::firstName},
                              {"HospNum", t.hospNum},
                              {"AttendingDoctor", IT::doctor()},
                              {"ExamName", "PELVIC ULTRASOUND"},
                              {"AdmNum", t.idNum},
                              {"RoomID", "DR-101"},
                              {"Interpretation", "NORMAL STUDY"},
                              {"DoctorName", IT::doctor()},
                              {"Radiologist2", IT::doctor()},
                              {"UserID", "N1001"}});
         idShow("RadioResult.Rpt",
                {QStringLiteral("ULTRASOUND REPORT"), core::app().HospitalSettings.HospitalCompany,
                 idAddress, QStringLiteral("N1001"), t.idNum});
     },
     idPatient + idDoctor},
    // The operating-room records.
    {"OperationProcedure", "OperationProcedure.RPT", idPrintout("OperationProcedure"),
     idName + idAdm + idDoctor + idNurse},
    {"RecordOperation", "RecordOperation.RPT", idPrintout("RecordOperation"),
     idName + idAdm + idDoctor + idNurse},
    {"SurgicalMemorandum", "SurgicalMemorandum.RPT", idPrintout("SurgicalMemorandum"),
     idPatient + idDoctor + idNurse},
    {"Postpartum", "Postpartum.RPT", [](FitT &t) { operationForm(t, "Postpartum.RPT", true); },
     idPatient + idDoctor},
    {"AnesthesiaRecord", "AnesthesiaRecord.RPT",
     [](FitT &t) { operationForm(t, "AnesthesiaRecord.RPT", true); }, idPatient + idDoctor},
    // The station's lists, where she is one of the rows.
    {"DietList", "Diet_List.Rpt", idPrintout("DietList"), idName + idAdm, true},
    {"CensusByStation", "CensusByStation_JUN.rpt", idPrintout("CensusByStation"), idName + idAdm,
     true},
    {"CensusAllStations", "CensusAllPatient_JUN.rpt", idPrintout("CensusAllStations"),
     idName + idAdm, true},
    {"PatientsByDoctor", "DoctorPxList.rpt", idPrintout("PatientsByDoctor"),
     idName + idAdm + idDoctor, true},
    {"LevelOfCare", "LevelOfCare.RPT", idPrintout("LevelOfCare"), idName + idAdm, true},
    {"PendingRequests", "List_Of_All_PendingRequest_ByAll_Station.Rpt",
     idPrintout("PendingRequests"), idName + idAdm, true},
    {"RequestsAndOrders", "List_Of_Proccess_Request_AllPatient.rpt",
     idPrintout("RequestsAndOrders"), idAdm, true},
    {"ProcessedRequests", "List_Of_Proccess_Request_New.rpt", idPrintout("ProcessedRequests"),
     idAdm, true},
    {"PostedMedicines", "Posted Medicines.RPT", idPrintout("PostedMedicines"), idAdm, true},
    {"PostedSupplies", "Posted Supplies.RPT", idPrintout("PostedSupplies"), idAdm, true},
    {"IncomeDetailed", "Nurse_Station_Income_Detailed.RPT", idPrintout("IncomeDetailed"),
     idName + idAdm, true},
    {"ProceduresAndSupplies", "ListProceduresMeds.RPT", idPrintout("ProceduresAndSupplies"),
     idHosp + idAdm, true},
    {"CensusDetailed", "MonthlyCensus.RPT", idPrintout("CensusDetailed"), idPatient, true},
    {"CaesareanList", "Delivery_List.RPT",
     [](FitT &t) {
         // A caesarean section of hers on the delivery logbook.
         database::insertRow(*t.connection, QStringLiteral("STATION..tbDRMasterFile"),
                             {{"IDNum", t.idNum},
                              {"HospNum", t.hospNum},
                              {"DateofDelivery", QDateTime::currentDateTime().addSecs(-7200)},
                              {"deliverymode", "1"},
                              {"postopdiagnosis", "LIVE BIRTH"},
                              {"Surgeon1", "D001"}});
         idPrintout("CaesareanList")(t);
     },
     idName + idAdm, true},
    {"NormalDeliveries", "NormalDelivery_List.RPT", idPrintout("NormalDeliveries"), idName + idAdm,
     true},
    {"MonthlyReport", "Monthly_Report.RPT", idPrintout("MonthlyReport"), idName + idAdm, true},
    {"EquipmentCharges", "EquipmentPostCharge.RPT",
     [](FitT &t) {
         database::insertRow(*t.connection, QStringLiteral("BILLING..tbBillDailyBill"),
                             {{"IDNum", t.idNum},
                              {"RevenueID", "EQ"},
                              {"ItemID", "EQ01"},
                              {"Quantity", 1},
                              {"Amount", 500},
                              {"TransDate", QDateTime::currentDateTime().addSecs(-7200)},
                              {"UserID", "N1001"}});
         idPrintout("EquipmentCharges")(t);
     },
     idName + idAdm, true},
    {"AuditReport", "Audit_report.RPT",
     [](FitT &t) {
         database::insertRow(*t.connection, QStringLiteral("STATION..tbStationLogs"),
                             {{"Transdate", QDateTime::currentDateTime().addSecs(-7200)},
                              {"Idnum", t.idNum},
                              {"Remarks", "PRINT CHARGE SLIP"},
                              {"UserID", "N1001"},
                              {"Hostname", "DR-STATION-1"},
                              {"StationID", "DR"}});
         idPrintout("AuditReport")(t);
     },
     idAdm, true},
    {"RoomTransfers", "DailySummaryOfRoomTransfer.rpt",
     [](FitT &t) {
         database::insertRow(*t.connection, QStringLiteral("PATIENT_DATA..tbRoomTransfer"),
                             {{"TransferDate", QDateTime::currentDateTime().addSecs(-7200)},
                              {"IDNum", t.idNum},
                              {"FromRoom", "DR-101"},
                              {"ToRoom", "DR-102"},
                              {"UserID", "N1001"}});
         idPrintout("RoomTransfers")(t);
     },
     idName + idAdm, true},
    {"DischargedList", "NurseDischargeReport.rpt",
     [](FitT &t) {
         // The day's discharges as the station's list procedure leaves them for the report.
         database::insertRow(*t.connection, QStringLiteral("STATION..tbNurseDischargeList"),
                             {{"RoomID", "DR-101"},
                              {"IDNum", t.idNum},
                              {"PatientName", IT::surname + QStringLiteral(", ") + IT::firstName},
                              {"AdmDate", QDateTime::currentDateTime().addDays(-2)},
                              {"DcrDate", QDateTime::currentDateTime()}});
         idShow("NurseDischargeReport.rpt",
                {QStringLiteral("Delivery Room"), core::app().HospitalSettings.HospitalCompany,
                 idAddress});
     },
     idName + idAdm, true},
    {"ResultsForRelease", "LabResultPatientListforRelease.RPT",
     [](FitT &t) {
         // A result of hers the laboratory has released to the station.
         database::insertRow(*t.connection, QStringLiteral("STATION..tbNurseCommunicationFile"),
                             {{"RequestNum", "RQ-9041"},
                              {"HospNum", t.hospNum},
                              {"IDNum", t.idNum},
                              {"PatientType", "I"},
                              {"RevenueID", "LB"},
                              {"ItemID", "101"},
                              {"Description", "HEMOGLOBIN"},
                              {"RequestDate", QDateTime::currentDateTime().addSecs(-7200)},
                              {"ResultDate", QDateTime::currentDateTime().addSecs(-600)},
                              {"ResultStatus", "R"},
                              {"UserID", "N1001"},
                              {"StationID", "DR"}});
         idShow("LabResultPatientListforRelease.RPT", {QStringLiteral("DR"), 1});
     },
     idPatient, true},
    {"DischargeNoticeStatus", "PatientDischargeNoticeStatus.RPT",
     [](FitT &t) {
         database::insertRow(*t.connection, QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                             {{"IDNUM", t.idNum},
                              {"HOSPNUM", t.hospNum},
                              {"STATIONID", "DR"},
                              {"RECORDSTATUS", "S"},
                              {"NOTICEDATE", QDateTime::currentDateTime().addSecs(-7200)}});
         idPrintout("DischargeNoticeStatus")(t);
     },
     idName + idAdm, true},
    {"NurseLogs", "NurseLogs.RPT",
     [](FitT &t) {
         // Her diet changed: the log keeps her name as it was written then.
         database::insertRow(*t.connection, QStringLiteral("STATION..tbNurseUserLogs"),
                             {{"TransType", "B"},
                              {"TransDate", QDateTime::currentDateTime().addSecs(-600)},
                              {"UserID", "N1001"},
                              {"IDNum", t.idNum},
                              {"HospNum", t.hospNum},
                              {"PatientName", IT::surname + QStringLiteral(", ") + IT::firstName},
                              {"Remarks", "CHANGE DIET"},
                              {"StationID", "DR"},
                              {"Hostname", "DR-STATION-1"}});
         const QDate today = QDate::currentDate();
         idShow("NurseLogs.RPT",
                {core::app().HospitalSettings.HospitalCompany, idAddress, QStringLiteral("V"),
                 today.addDays(-30), today, QStringLiteral("N1001"), QStringLiteral("DR")});
     },
     idName + idAdm + idNurse, true},
};

} // namespace

// Printed to PDF, each printout holds every word of the patient's names, her hospital and
// admission numbers, the payer, the doctors and the nurses it names: a name too long for its box
// takes more lines, smaller only past three of them and never below 6 points, never cut off
// behind "…".
TEST_F(ReportIdentityTest, PrintsNamesAndNumbersWhole)
{
    for (const IdentityForm &form : identityForms) {
        SCOPED_TRACE(form.name);
        if (form.road)
            form.road(*this);
        else
            idShow(form.templ, form.values);
        // The viewer comes to the front through work queued as it opens.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return shownReport() && shownReport()->name() == QString::fromLatin1(form.templ);
        })) << "no viewer of "
            << form.templ << " opened; in front: "
            << (shownReport() ? shownReport()->name().toStdString() : "no report");
        const report::Document *document = shown();
        EXPECT_TRUE(report::textFaults(*document).isEmpty())
            << report::describe(report::textFaults(*document)).toStdString();
        for (const report::Page &page : document->pages)
            for (const report::PageItem &item : page.items)
                if (item.kind == report::PageItem::Text) {
                    EXPECT_GE(item.font.pixelSize(), legibleSize)
                        << "printed too small to read: " << item.text.toStdString();
                }
        const QString pdf = dir.filePath(QString::fromLatin1(form.name) + QStringLiteral(".pdf"));
        shownReport()->renderPdf(pdf);
        const QString text = testsupport::pdfText(pdf);
        // A number longer than a list's narrow column wraps inside its cell (a word wider than
        // its box is broken where it must): it is read back from the cell as drawn.
        const auto inOneCell = [document](const QString &word) {
            for (const report::Page &page : document->pages)
                for (const report::PageItem &item : page.items)
                    if (item.kind == report::PageItem::Text
                        && QString(item.text).remove(u'\n').contains(word))
                        return true;
            return false;
        };
        // A line may break after a hyphen: each part of a name is looked for whole.
        for (const QString &value : form.whole)
            for (const QString &word :
                 value.split(QRegularExpression(QStringLiteral("[\\s-]+")), Qt::SkipEmptyParts))
                EXPECT_TRUE(text.contains(word) || inOneCell(word)) << word.toStdString() << " in\n"
                                                                    << text.toStdString();
        if (!form.othersCut) {
            EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
            continue;
        }
        // A cut text shows its start: none of the names or numbers starts a cut one.
        for (const report::Page &page : document->pages)
            for (const report::PageItem &item : page.items) {
                if (item.kind != report::PageItem::Text || !item.text.contains(QChar(0x2026)))
                    continue;
                for (const QString &value : form.whole)
                    EXPECT_FALSE(item.text.contains(value.left(8))) << item.text.toStdString();
            }
    }
}

// The pharmacy request form's Patient line with the longest name: printed at the form's own size
// on more lines (what stands under it moved down), not shrunk to fit one line.
TEST_F(ReportIdentityTest, RequestFormPrintsALongNameAtItsOwnSize)
{
    show(QStringLiteral("PHCSRequest.RPT"), requestForm(*this, "PH"));
    ASSERT_TRUE(testsupport::waitUntil([this] { return shown() != nullptr; }))
        << "no report viewer opened";
    const report::Document *document = shown();
    const report::PageItem *patient = nullptr;
    const report::PageItem *admission = nullptr;
    for (const report::PageItem &item : document->pages[0].items) {
        if (item.text.startsWith(QStringLiteral("Patient:")))
            patient = &item;
        if (item.text.startsWith(QStringLiteral("Adm. No.:")))
            admission = &item;
    }
    ASSERT_TRUE(patient && admission);
    EXPECT_EQ(patient->font.pixelSize(), 8 * 20) << patient->text.toStdString();
    EXPECT_GE(patient->text.count(u'\n'), 1) << patient->text.toStdString();
    // Every letter of it, in order (a line may break after a hyphen).
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    EXPECT_EQ(QString(patient->text).remove(blanks),
              QString(QStringLiteral("Patient: ") + header(*this).patientName).remove(blanks));
    EXPECT_GE(admission->rect.top(), patient->rect.bottom());
    EXPECT_TRUE(report::textFaults(*document).isEmpty())
        << report::describe(report::textFaults(*document)).toStdString();
}

// The statement of account's hospital bill: a medicine returned under a credit memo (its bill
// line under the return code "PC") nets into the department it was issued from, so the
// statement lists departments only, each with what is left of it.
TEST_F(ReportFitTest, StatementNetsAReturnIntoItsDepartment)
{
    const QString admission = QStringLiteral("2400104"); // a cefazolin vial returned
    auto bill = report::Report::open(sys::reportsFolder(),
                                     QStringLiteral("StatementOfAccount_HospitalBill.RPT"),
                                     connection.get());
    bill->setParameterValues({admission});
    const QStringList texts = bill->render()->pageTexts(0);
    EXPECT_FALSE(texts.contains(QStringLiteral("PC"))) << texts.join(u'|').toStdString();
    const double pharmacy
        = first(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbBillDailyBill WHERE IDNum = ? "
                               "AND RevenueID IN ('PH', 'PC')"),
                {admission})
              .toDouble();
    const qsizetype at = texts.indexOf(QStringLiteral("PHARMACY"));
    ASSERT_GE(at, 0) << texts.join(u'|').toStdString();
    EXPECT_EQ(texts.value(at + 1), QLocale(QLocale::English).toString(pharmacy, 'f', 2));
}
