// Every report the station prints, rendered from the demo data with the longest names the station
// holds (and a long diet, item and remark), keeps each text inside its own box: no field runs
// into or over its neighbour, none is clipped in height or printed past the paper. A new report
// is covered by one more row in the table at the end.
#include "core/app_state.h"
#include "core/frmReport.h"
#include "core/report_runner.h"
#include "core/report_window.h"
#include "database/fixture.h"
#include "platform/report/report_fit.h"
#include "platform/report/report_viewer.h"
#include "program_fixture.h"
#include "shell/inquiry_menu.h"
#include "shell/station_reports.h"
#include "workspace/frmFinal.h"
#include "workspace/station_report_types.h"

#include <QMdiArea>
#include <QMdiSubWindow>

class ReportFitTest;

namespace {

using Road = void (*)(ReportFitTest &);

struct Printout
{
    const char *name; // the test's name: the report and the road that prints it
    Road road;
};

const QString longHosp = QString::fromLatin1(ProgramTest::longHospNum);
const QString longId = QString::fromLatin1(ProgramTest::longIdNum);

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
            {longId});
        for (const char *revenue : {"PH", "CS"})
            database::insertRow(*connection, QStringLiteral("STATION..tbNurseCommunicationFile"),
                                {{"RequestNum", QStringLiteral("RQ-7%1").arg(QLatin1String(revenue))},
                                 {"HospNum", longHosp},
                                 {"IDNum", longId},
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

    // The pages of the viewer in front.
    const report::Document *shown() const
    {
        QMdiSubWindow *sub = frame->mdiArea->activeSubWindow();
        auto *window = sub ? qobject_cast<core::ReportWindow *>(sub->widget()) : nullptr;
        return window && window->CRViewer1 ? &window->CRViewer1->document() : nullptr;
    }
};

namespace {

using T = ReportFitTest;

void stationMenu(const char *entry)
{
    const QString name = QString::fromLatin1(entry);
    for (const shell::StationReport &r : shell::stationReports())
        if (r.entry == name) {
            T::show(r.templateName, shell::stationReportValues(name));
            return;
        }
    ADD_FAILURE() << "no station report " << entry;
}

// A report of the workspace's list of station reports, run as a double-click runs it.
void stationList(T &t, const char *type)
{
    const workspace::StationReportType *r = workspace::findStationReportType(type);
    ASSERT_NE(r, nullptr);
    if (r->prompt != workspace::DatePromptRule::None)
        t.answerDates();
    workspace::runStationReport(QString::fromLatin1(type), {longId});
}

void inquiry(T &t, const char *entry)
{
    t.selectPatient(longHosp);
    shell::runInquiry(QString::fromLatin1(entry));
}

// The workspace header of the long-named mother, opened as the patient list opens it.
const workspace::AdmissionHeader &header(T &t)
{
    t.selectPatient(longHosp);
    return t.openWorkspace(longHosp, longId).header();
}

QVariantList requestForm(T &t, const char *revenue)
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

QVariantList slipValues(T &t, const QString &number)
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

void chargeSlip(T &t, const char *templ)
{
    const QString slip = QStringLiteral("C0000501D");
    t.connection->call(QStringLiteral("STATION..sp_DR_ReprintChargeSlip"), {slip});
    T::show(QString::fromLatin1(templ), slipValues(t, slip));
}

void operationForm(T &t, const char *templ, bool withAdmission)
{
    const QString number = QStringLiteral("OR-9103");
    T::show(QString::fromLatin1(templ),
            withAdmission ? QVariantList {longId, number} : QVariantList {number});
}

const Printout printouts[] = {
    // The workspace's list of station reports.
    {"DietList", [](T &t) { stationList(t, "0"); }},
    {"CensusByStation", [](T &t) { stationList(t, "1"); }},
    {"DischargedList", [](T &t) { stationList(t, "2"); }},
    {"RequestsAndOrders", [](T &t) { stationList(t, "3"); }},
    {"PostedMedicines", [](T &t) { stationList(t, "4"); }},
    {"PostedSupplies", [](T &t) { stationList(t, "5"); }},
    {"ProcessedRequests", [](T &t) { stationList(t, "6"); }},
    {"DischargeNoticeStatus", [](T &t) { stationList(t, "7"); }},
    {"IncomeDetailed", [](T &t) { stationList(t, "8"); }},
    {"IncomeSummary", [](T &t) { stationList(t, "9"); }},
    {"LevelOfCare", [](T &t) { stationList(t, "10"); }},
    {"CensusAllStations", [](T &t) { stationList(t, "13"); }},
    {"RoomTransfers", [](T &t) { stationList(t, "14"); }},
    {"PatientsByDoctor", [](T &t) { stationList(t, "16"); }},
    // The main menu's reports.
    {"EquipmentCharges", [](T &) { stationMenu("mnuEquipment"); }},
    {"PatientLedger",
     [](T &t) {
         t.selectPatient(longHosp);
         stationMenu("mnuLedger");
     }},
    {"AuditReport", [](T &) { stationMenu("mnuAudit"); }},
    {"CensusDetailed", [](T &) { stationMenu("mnuCensusDetailed"); }},
    {"CensusSummary", [](T &) { stationMenu("mnuCensusSummary"); }},
    {"CaesareanList", [](T &) { stationMenu("mnuCaesarean"); }},
    {"NormalDeliveries", [](T &) { stationMenu("mnuNormal"); }},
    {"MonthlyReport", [](T &) { stationMenu("mnuMonthly"); }},
    {"ProceduresAndSupplies",
     [](T &t) {
         t.selectPatient(longHosp);
         stationMenu("mnuProcedureSupplies");
     }},
    {"PriceList", [](T &) { stationMenu("mnuPriceList"); }},
    {"StockMonitoring", [](T &) { T::show(QStringLiteral("StockMonitoring.RPT"), {"CSR"}); }},
    // The patient inquiries.
    {"AdmissionAssessment", [](T &t) { inquiry(t, "mnuAssessOB"); }},
    {"LaborMonitoring", [](T &t) { inquiry(t, "mnuMonitoringSheet"); }},
    {"LabHematology", [](T &t) { inquiry(t, "mnuLabHematology"); }},
    {"LabChemistry", [](T &t) { inquiry(t, "mnuLabChemistry"); }},
    {"RiskFactors", [](T &t) { inquiry(t, "mnuRiskFactor"); }},
    {"RequestOrders", [](T &t) { inquiry(t, "mnuRS"); }},
    // The patient's forms and slips.
    {"PharmacyRequestForm",
     [](T &t) { T::show(QStringLiteral("PHCSRequest.RPT"), requestForm(t, "PH")); }},
    {"SupplyRequestForm",
     [](T &t) { T::show(QStringLiteral("PHCSRequest.RPT"), requestForm(t, "CS")); }},
    {"ClinicalSummary",
     [](T &) {
         T::show(QStringLiteral("Clinical_Summary.RPT"),
                 {longId, core::app().HospitalSettings.HospitalAddress1});
     }},
    {"PendingRequests",
     [](T &) { T::show(QStringLiteral("List_Of_All_PendingRequest_ByAll_Station.Rpt"), {"DR"}); }},
    {"ChargeSlip", [](T &t) { chargeSlip(t, "Charge_Slip_New.RPT"); }},
    {"ChargeSlipBlankForm", [](T &t) { chargeSlip(t, "Charge_Slip_BlankForm.RPT"); }},
    {"VitalSigns",
     [](T &t) {
         const workspace::AdmissionHeader &h = header(t);
         T::show(QStringLiteral("Vital Signs.rpt"), {h.idNum, h.patientName, h.dateAdmitted,
                                                     h.idNum, h.hospNum, h.room, h.sex, h.age});
     }},
    {"NursesNotes",
     [](T &) {
         T::show(QStringLiteral("NursesNotes_PrintAll.rpt"),
                 {longId, QStringLiteral("DELA CRUZ-VILLANUEVA, JOSEFINA BAUTISTA")});
     }},
    {"LabResult",
     [](T &t) {
         const workspace::AdmissionHeader &h = header(t);
         T::show(QStringLiteral("LabResult.RPT"),
                 {QStringLiteral("RQ-9001"), QStringLiteral("CS-RQ-9001"), h.idNum, h.patientName,
                  h.hospNum, h.room, h.age, h.sex, QStringLiteral("N1001")});
     }},
    {"OperationProcedure", [](T &t) { operationForm(t, "OperationProcedure.RPT", true); }},
    {"RecordOperation", [](T &t) { operationForm(t, "RecordOperation.RPT", false); }},
    {"SurgicalMemorandum", [](T &t) { operationForm(t, "SurgicalMemorandum.RPT", true); }},
};

} // namespace

TEST_P(ReportFitTest, KeepsEveryTextInItsBox)
{
    GetParam().road(*this);
    settle();
    EXPECT_EQ(modal.pending(), 0) << "a dialog the road expects did not open";
    const report::Document *document = shown();
    ASSERT_NE(document, nullptr) << "no report viewer opened";
    ASSERT_GT(document->pageCount(), 0);
    const QList<report::TextFault> faults = report::textFaults(*document);
    EXPECT_TRUE(faults.isEmpty()) << report::describe(faults).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryPrintout, ReportFitTest, ::testing::ValuesIn(printouts),
                         [](const ::testing::TestParamInfo<Printout> &info) {
                             return std::string(info.param.name);
                         });
