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
#include "platform/system/program_files.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/picture_button.h"
#include "program_fixture.h"
#include "shell/inquiry_menu.h"
#include "shell/station_reports.h"
#include "support/report_values.h"
#include "support/waiting.h"
#include "workspace/frmFinal.h"
#include "workspace/station_report_types.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>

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
    workspace::runStationReport(QString::fromLatin1(type), {fitId});
}

void inquiry(FitT &t, const char *entry)
{
    t.selectPatient(fitHosp);
    shell::runInquiry(QString::fromLatin1(entry));
}

// The workspace header of the long-named mother, opened as the patient list opens it.
const workspace::AdmissionHeader &header(FitT &t)
{
    t.selectPatient(fitHosp);
    return t.openWorkspace(fitHosp, fitId).header();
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

void operationForm(FitT &, const char *templ, bool withAdmission)
{
    const QString number = QStringLiteral("OR-9103");
    FitT::show(QString::fromLatin1(templ),
               withAdmission ? QVariantList {fitId, number} : QVariantList {number});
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
         t.selectPatient(fitHosp);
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
         t.selectPatient(fitHosp);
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
     [](FitT &) {
         FitT::show(QStringLiteral("Clinical_Summary.RPT"),
                    {fitId, core::app().HospitalSettings.HospitalAddress1});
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
     [](FitT &) {
         FitT::show(QStringLiteral("NursesNotes_PrintAll.rpt"),
                    {fitId, QStringLiteral("DELA CRUZ-VILLANUEVA, JOSEFINA BAUTISTA")});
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
    testsupport::waitUntil([this] { return shown() != nullptr; });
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

// The longest identity a form may have to print: a surname and a first name far longer than any
// box made for a name, and an attending doctor's name as long.
class ReportIdentityTest : public ReportFitTest
{
public:
    static inline const QString surname
        = QStringLiteral("RAMIREZ-WOLFENSTEIN DE LOS SANTOS Y VILLAVICENCIO");
    static inline const QString firstName = QStringLiteral("MARIA WILHELMINA WENCESLAWA");
    static inline const QString doctorSurname = QStringLiteral("WOLFENSTEIN-VILLAVICENCIO");
    static inline const QString doctorFirst = QStringLiteral("MAXIMILIANO WENCESLAO");

    void SetUp() override
    {
        ReportFitTest::SetUp();
        connection->execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = ?, "
                                           "FirstName = ? WHERE HospNum = ?"),
                            {surname, firstName, fitHosp});
        connection->execute(QStringLiteral("UPDATE BUILD_FILE..tbCoDoctor SET LastName = ?, "
                                           "FirstName = ? WHERE DoctorID = 'D001'"),
                            {doctorSurname, doctorFirst});
    }
};

namespace {

struct IdentityForm
{
    const char *name;
    const char *templ;
    Road road;
    QStringList whole; // what the form prints of the patient, the payer and the doctor
};

const QStringList patient {ReportIdentityTest::surname, ReportIdentityTest::firstName,
                           QStringLiteral("BAUTISTA"), fitHosp};
const QStringList slipIdentity = patient
    + QStringList {QStringLiteral("PHILIPPINE HEALTH INSURANCE CORPORATION"),
                   ReportIdentityTest::doctorSurname, ReportIdentityTest::doctorFirst};

const IdentityForm identityForms[] = {
    {"ChargeSlip", "Charge_Slip_New.RPT", [](FitT &t) { chargeSlip(t, "Charge_Slip_New.RPT"); },
     slipIdentity},
    {"ChargeSlipBlankForm", "Charge_Slip_BlankForm.RPT",
     [](FitT &t) { chargeSlip(t, "Charge_Slip_BlankForm.RPT"); }, slipIdentity},
    {"PharmacyRequestForm", "PHCSRequest.RPT",
     [](FitT &t) { FitT::show(QStringLiteral("PHCSRequest.RPT"), requestForm(t, "PH")); },
     patient + QStringList {QStringLiteral("DELA CRUZ-VILLANUEVA, JOSEFINA")}},
    {"ClinicalSummary", "Clinical_Summary.RPT",
     [](FitT &) {
         FitT::show(QStringLiteral("Clinical_Summary.RPT"),
                    {fitId, core::app().HospitalSettings.HospitalAddress1});
     },
     patient},
};

} // namespace

// Printed to PDF, each form holds every word of the patient's names, her hospital number, the
// payer and the doctor: a name too long for its box prints smaller, on two lines where it must,
// never cut off behind "…".
TEST_F(ReportIdentityTest, PrintsNamesAndNumbersWhole)
{
    for (const IdentityForm &form : identityForms) {
        SCOPED_TRACE(form.name);
        form.road(*this);
        // The viewer comes to the front through work queued as it opens.
        testsupport::waitUntil([&] {
            return shownReport() && shownReport()->name() == QString::fromLatin1(form.templ);
        });
        const report::Document *document = shown();
        ASSERT_NE(document, nullptr) << "no report viewer opened";
        EXPECT_TRUE(report::textFaults(*document).isEmpty())
            << report::describe(report::textFaults(*document)).toStdString();
        const QString pdf = dir.filePath(QString::fromLatin1(form.name) + QStringLiteral(".pdf"));
        shownReport()->renderPdf(pdf);
        const QString text = testsupport::pdfText(pdf);
        EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
        // A line may break after a hyphen: each part of a name is looked for whole.
        for (const QString &value : form.whole)
            for (const QString &word :
                 value.split(QRegularExpression(QStringLiteral("[\\s-]+")), Qt::SkipEmptyParts))
                EXPECT_TRUE(text.contains(word)) << word.toStdString() << " in\n"
                                                 << text.toStdString();
    }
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
