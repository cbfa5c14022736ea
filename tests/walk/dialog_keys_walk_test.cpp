// Every dialog, and every window of its own with a Close button, answers the keyboard as its row
// below says: the button Enter clicks where no control takes the key, and what Escape does (it
// leaves through the cancelling button, or as the close box does; a question asked first is
// answered Yes). A window without a row fails: say what its keys do.
#include "platform/widgets/dialog_keys.h"
#include "window_catalogue.h"

#include <QApplication>
#include <QHash>
#include <QPushButton>
#include <QTest>

namespace {

enum class Escape {
    Leaves,
    LeavesOnNo, // the question it asks is whether to stay
    Stays, // only its own answer may close it
};

struct Keys
{
    const char *enter; // the caption of the button Enter clicks; nullptr: none
    Escape escape;
};

// clang-format off
const QHash<QString, Keys> &table()
{
    static const QHash<QString, Keys> keys {
        {"frmAssessmentClinical", {nullptr, Escape::Leaves}},
        {"frmClinicalAssessmentRemarks", {nullptr, Escape::Leaves}},
        {"frmPSIReading", {nullptr, Escape::Leaves}},
        {"frmMarkUp", {"OK", Escape::Leaves}},
        {"frmChargeSlipVerification", {nullptr, Escape::Leaves}},
        {"frmListPackage", {nullptr, Escape::Leaves}},
        {"frmCdfViewing", {nullptr, Escape::Leaves}},
        {"frmBuildPackage", {nullptr, Escape::Leaves}},
        {"frmMeals", {nullptr, Escape::Stays}}, // only OK answers the amount
        {"frmMarkupSettings", {nullptr, Escape::Leaves}},
        {"frmDoctorsFee", {nullptr, Escape::Leaves}},
        {"frmCF4Entry", {nullptr, Escape::Leaves}},
        {"frmCMRemarks", {nullptr, Escape::Leaves}},
        {"frmMessage", {nullptr, Escape::Leaves}},
        {"frmReport", {"&View", Escape::Leaves}},
        {"frmReportMedicationsheet", {nullptr, Escape::Leaves}},
        {"frmReportMonth", {"&View", Escape::Leaves}},
        {"frmStockMonitoring", {"View", Escape::Leaves}},
        {"frmSupervisorAccessCode", {nullptr, Escape::Leaves}},
        {"frmTransaction_UserValidation", {nullptr, Escape::Leaves}},
        {"frmUser", {nullptr, Escape::Leaves}}, // a double-click picks, Enter in the list does not
        {"frmUserLogs", {nullptr, Escape::Leaves}}, // Enter views by the search in use
        {"frmUserRights", {nullptr, Escape::Leaves}},
        {"frmDelivery", {nullptr, Escape::Leaves}},
        {"frmDischargeComm", {nullptr, Escape::Leaves}},
        {"frmDischargeMenu", {nullptr, Escape::Leaves}},
        {"frmDischargeNotice", {nullptr, Escape::Leaves}},
        {"frmHBPS", {nullptr, Escape::Leaves}},
        {"frmLabor", {nullptr, Escape::Leaves}},
        {"frmLaborComm", {nullptr, Escape::Leaves}},
        {"frmStaff", {nullptr, Escape::Leaves}},
        {"frmPostDiet", {nullptr, Escape::Leaves}},
        {"frmPrecautions", {nullptr, Escape::Leaves}},
        {"frmChart", {nullptr, Escape::Leaves}},
        {"frmChart_QZ", {nullptr, Escape::Leaves}},
        {"frmPHICRVS", {nullptr, Escape::Leaves}},
        {"frmSurgicalMemo", {nullptr, Escape::Leaves}},
        {"frmAudio", {"&Close", Escape::Leaves}},
        {"frmCTfile", {"&Close", Escape::Leaves}},
        {"frmHeart", {"&Close", Escape::Leaves}},
        {"frmNuclear", {"&Close", Escape::Leaves}},
        {"frmPTFile", {"&Close", Escape::Leaves}},
        {"frmRTfile", {"&Exit", Escape::Leaves}},
        {"frmReprintLabForm", {nullptr, Escape::Leaves}},
        {"frmRequest", {nullptr, Escape::Leaves}},
        {"frmSpecimenEntry", {nullptr, Escape::Stays}}, // only Enter answers the specimen
        {"frmCSREntry", {nullptr, Escape::Leaves}},
        {"frmPHEntry", {nullptr, Escape::Leaves}},
        {"frmPHEntrywithDosage", {nullptr, Escape::Leaves}},
        {"frmPHEntrywithRouting", {nullptr, Escape::Leaves}},
        {"frmPharmacyRequest", {nullptr, Escape::Leaves}},
        {"frmRequestReprint", {nullptr, Escape::Leaves}},
        {"frmTranscription", {nullptr, Escape::Leaves}},
        {"frmTranscriptionStatus", {nullptr, Escape::Leaves}},
        {"frmSearchRecievable", {nullptr, Escape::Leaves}},
        {"frmAutoPrint", {nullptr, Escape::Leaves}},
        {"frmXray", {nullptr, Escape::Leaves}},
        {"frmForLabRelease", {nullptr, Escape::Leaves}},
        {"frmPatientLabResultReceived", {nullptr, Escape::Leaves}},
        {"frmListPosted", {nullptr, Escape::Leaves}},
        {"frmReturn", {nullptr, Escape::Leaves}},
        {"frmClearPatient", {nullptr, Escape::Leaves}},
        {"frmInfo", {nullptr, Escape::Leaves}},
        {"frmPatientIndex", {nullptr, Escape::Leaves}},
        {"frmSplash", {nullptr, Escape::Stays}}, // it closes itself after a second
        {"frmRemarks", {nullptr, Escape::Leaves}}, // Enter starts a new line of the remarks
        // Escape asks whether to save after all: No calls the save off.
        {"frmRequestingDoctor", {nullptr, Escape::LeavesOnNo}},
    };
    return keys;
}
// clang-format on

// Looks for the button Enter clicks, then presses Escape where the focus is.
void expectKeys(widgets::Window &w, const Keys &keys)
{
    const QPushButton *enter = widgets::defaultButton(w);
    EXPECT_EQ(enter ? enter->text().toStdString() : std::string(), keys.enter ? keys.enter : "")
        << "the button Enter clicks";
    QApplication::setActiveWindow(&w);
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && w.isAncestorOf(focus) ? focus : &w, Qt::Key_Escape);
    EXPECT_EQ(!w.isVisible(), keys.escape != Escape::Stays) << "what Escape does";
}

TEST_F(WalkTest, EnterAndEscapeInEveryDialog)
{
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        widgets::Window &w = e.instance();
        if (w.kind() == widgets::WindowKind::MdiChild)
            continue;
        SCOPED_TRACE(e.name);
        const auto row = table().constFind(QLatin1String(e.name));
        if (row == table().cend()) {
            ADD_FAILURE() << e.name << " has no row: say what Enter and Escape do in it";
            continue;
        }
        const Keys keys = *row;
        showAsOpened(w, keys.escape == Escape::LeavesOnNo ? widgets::vbNo : widgets::vbYes,
                     [&](QWidget &) {
                         // A list with nothing to show closes itself as it opens.
                         if (w.isVisible())
                             expectKeys(w, keys);
                     });
    }
}

} // namespace
