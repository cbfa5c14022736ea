#pragma once

// The clinical assessment window's test bed: one admitted mother, the clinical departments, a
// stock pharmacy, laboratory exams with none, one and several specimens, an x-ray and a CT exam
// with rates A to H, an oxygen item, a doctor, the counter at 42; and the window opened through
// the workspace's seam with its steps run inside its modal showing.

#include "assessment/frmAssessmentClinical.h"
#include "assessment/frmClinicalAssessmentRemarks.h"
#include "assessment_fixture.h"
#include "charges/frmPSIReading.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/load_settings.h"
#include "support/qt_printers.h"
#include "workspace/workspace_hooks.h"

#include <QDialog>
#include <functional>
#include <ostream>

namespace clinicaltest {

using namespace charges;
using assessment::ColRemark;
using assessment::ColSpecimen;
using assessment::frmAssessmentClinical;
using assessment::frmClinicalAssessmentRemarks;

class ClinicalTest : public assessmenttest::AssessmentTest<frmAssessmentClinical>
{
protected:
    void SetUp() override
    {
        AssessmentTest::SetUp();
        admitMother("D");
        revenues({"LB", "XR", "CT", "OX", "MD"});
        fixture.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                       {{"ItemID", "20001"},
                        {"DrugName", "OXYTOCIN"},
                        {"Status", 0},
                        {"SellingPriceIn", 150},
                        {"SellingPriceOut", 170}});
        ward.item("PHA", "20001", {}, {{"OnHand", 2}});
        exam("tbCoLabExam", "LabExamID", "LB101", "COMPLETE BLOOD COUNT", 100,
             {{"MaxQty", 3}, {"IsProcedure", 1}, {"OpenQuantity", 1}});
        exam("tbCoLabExam", "LabExamID", "LB103", "BLOOD TYPING", 200, {{"MaxQty", 1}});
        exam("tbCoLabExam", "LabExamID", "LB105", "PREGNANCY TEST", 300, {});
        exam("tbCoXrayExam", "XrayExamID", "XR201", "CHEST PA", 500, {});
        exam("tbCoXrayExam", "XrayExamID", "XR202", "PELVIMETRY", 0, {});
        exam("tbCoXrayExam", "XrayExamID", "XR203", "ABDOMEN SUPINE", 0, {});
        exam("tbCoCTExam", "CTExamID", "CT401", "CT SCAN OF THE HEAD", 4000, {});
        for (const auto &[id, name] : {std::pair {"01", "BLOOD"}, std::pair {"03", "SERUM"}})
            fixture.insert(QStringLiteral("BUILD_FILE..tbcoLabSpecimen"),
                           {{"SpecimenID", id}, {"Specimen", name}});
        for (const auto &[exam, specimen] :
             {std::pair {"LB101", "01"}, std::pair {"LB103", "01"}, std::pair {"LB103", "03"}})
            fixture.insert(QStringLiteral("BUILD_FILE..tbcoLabSpecimenExam"),
                           {{"LabExamID", exam}, {"SpecimenID", specimen}});
        QVariantMap oxygen {{"OtherSectionID", "OX"},
                            {"OtherRevenueID", "OX001"},
                            {"Description", "OXYGEN PER PSI"}};
        for (int i = 0; i < 8; ++i)
            oxygen.insert(QStringLiteral("Rate") + QChar(u'A' + i), 300 + 10 * i);
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"), oxygen);
        ward.doctor(QStringLiteral("D001"), QStringLiteral("REYES "), QStringLiteral("JOSE"));
        counter(1, 42);
        rightsHolders();
        settings({}, {}, {});
        connectComponents();
    }

    // An exam with rates A to H: base, base + 10, ... (0: no rates).
    void exam(const char *table, const char *key, const char *code, const char *name, int base,
              const QVariantMap &more)
    {
        QVariantMap row {{key, code}, {"Description", name}};
        for (int i = 0; base > 0 && i < 8; ++i)
            row.insert(QStringLiteral("Rate") + QChar(u'A' + i), base + 10 * i);
        row.insert(more);
        fixture.insert(QStringLiteral("BUILD_FILE..") + QLatin1String(table), row);
    }

    // Hospital settings, nursing settings and station switches, loaded.
    void settings(const QVariantMap &hospital, const QVariantMap &nursing,
                  const QVariantMap &switches)
    {
        for (const char *table : {"PATIENT_DATA..tbHospitalInfo", "STATION..tbNursing_Settings",
                                  "STATION..tbNurseSetup"})
            fixture.connection().execute(
                QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        QVariantMap h {{"HospitalID", 1}};
        h.insert(hospital);
        fixture.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), h);
        QVariantMap n {{"SettingID", 1}};
        n.insert(nursing);
        fixture.insert(QStringLiteral("STATION..tbNursing_Settings"), n);
        // Rates by the mother's room only where a test asks for it.
        QVariantMap withDefaults {{"DRClinicalAssessmentRateByAccomodation", "0"}};
        withDefaults.insert(switches);
        for (auto it = withDefaults.cbegin(); it != withDefaults.cend(); ++it)
            fixture.insert(QStringLiteral("STATION..tbNurseSetup"),
                           {{"Field", it.key()}, {"value", it.value()}, {"status", "1"}});
        core::LoadSettings();
    }

    static workspace::ChargeWindowSetup setupFor(const QString &idNum = QStringLiteral("A001"))
    {
        workspace::ChargeWindowSetup setup;
        for (const char *code : {"PH", "LB", "XR", "CT", "OX", "MD"})
            setup.departments.append({QString::fromLatin1(code), QStringLiteral("DEPT ") + code});
        workspace::AdmissionHeader &h = setup.header;
        h.patientName = QStringLiteral("O'NEIL, ANA");
        h.admittingDoctor = QStringLiteral("DOCTOR1");
        h.attendingDoctor1 = QStringLiteral("DOCTOR2");
        h.attendingDoctor2 = QStringLiteral("DOCTOR3");
        h.idNum = idNum;
        h.hospNum = QStringLiteral("H001");
        h.dateAdmitted = QStringLiteral("DATEADMITTED");
        h.dateDischarged = QStringLiteral("DATEDISCHARGED");
        h.birthDate = QStringLiteral("DOB");
        h.room = QStringLiteral("DR-1");
        h.age = QStringLiteral("29");
        h.sex = QStringLiteral("F");
        h.bloodType = QStringLiteral("BLOODTYPE");
        h.civilStatus = QStringLiteral("STATUS");
        h.diet = QStringLiteral("ADIET");
        h.diagnosis = QStringLiteral("DIAGNOSIS");
        return setup;
    }

    // Opens the window through the seam and runs `steps` inside its modal showing; the window
    // is unloaded afterwards unless the steps did.
    void run(const std::function<void()> &steps,
             const workspace::ChargeWindowSetup &setup = setupFor())
    {
        modal.then([this, steps](QDialog *dialog) {
            w = qobject_cast<frmAssessmentClinical *>(dialog);
            ASSERT_NE(w, nullptr) << "expected the clinical assessment window";
            steps();
            if (w->isLoaded())
                w->unload();
        });
        workspace::hooks().showAssessmentClinical(setup);
    }

    // As a click on the cell: the box comes back there even after a refusal hid it.
    void go(int row, int col)
    {
        AssessmentTest::go(row, col);
        emit w->mshflexEntry->enterCell();
    }
    void key(Qt::Key k) { QTest::keyClick(w->txtEntry, k); }

    // A list offered and closed without a pick (the drug list of a name).
    void noPick()
    {
        modal.then([](QDialog *dialog) { dialog->reject(); });
    }
    // The remarks dialog answered with `remark` (and the specimen row `pick` of its list).
    void remarks(const QString &remark = QString(), int pick = 0)
    {
        modal.then([remark, pick](QDialog *dialog) {
            auto *d = qobject_cast<frmClinicalAssessmentRemarks *>(dialog);
            ASSERT_NE(d, nullptr) << "expected the remarks dialog";
            if (pick > 0) {
                d->mshflexSpecimen->setRow(pick);
                d->mshflexSpecimen_Click();
            }
            d->txtRemarks->setPlainText(remark);
            d->cmdOption_Click();
        });
    }
    // An exam line of a department without a location: department, code (the department has no
    // service of that code, so no list of services opens), remarks; the quantity left at 1
    // unless given.
    void examLine(int row, const char *dept, const char *code, const QString &remark = QString(),
                  int pick = 0)
    {
        go(row, ColDept);
        enter(QLatin1String(dept));
        go(row, ColItem);
        remarks(remark, pick);
        enter(QLatin1String(code));
    }
    void quantity(int row, const char *qty)
    {
        go(row, ColQty);
        enter(QLatin1String(qty));
    }

    void validateAs(const QString &user)
    {
        modal.then([user](QDialog *dialog) {
            auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
            ASSERT_NE(validation, nullptr) << "expected the user validation";
            core::app().ValidatedUserID = user;
            core::app().ValidatedUserName = user.isEmpty() ? QString() : QStringLiteral("NURSE");
            if (!user.isEmpty() && validation->PostOrCancel == 1)
                core::app().ValidationRemarks = QStringLiteral("WRONG PATIENT");
            validation->unload();
        });
    }
};

} // namespace clinicaltest
