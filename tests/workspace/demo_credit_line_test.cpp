// The demo is numbered as the hospital numbers its patients: an in-patient admission is all
// digits and a visit ends in "B". So the credit line of the order save (and of Post Charges)
// applies to every demo in-patient, and to no visit, a lower-case "b" included.
#include "core/app_state.h"
#include "core/credit_line.h"
#include "core/load_settings.h"
#include "database/demo/demo_data.h"
#include "support/test_bases.h"

namespace {

// One order far over any credit line.
class OneLargeOrder : public core::GridText
{
public:
    int rows() const override { return 2; }
    QString textMatrix(int row, int col) const override
    {
        return row == 1 && col == 5 ? QStringLiteral("9999999") : QString();
    }
};

QStringList admissions(database::Fixture &fixture, const char *table)
{
    QStringList ids;
    for (data::Recordset rs = fixture.connection().open(
             QStringLiteral("SELECT IDNum FROM %1 WHERE DcrDate IS NULL").arg(table));
         !rs.eof(); rs.moveNext())
        ids << rs.text(QStringLiteral("IDNum"));
    return ids;
}

class DemoCreditLine : public testsupport::WindowTest
{
};

TEST_F(DemoCreditLine, AppliesToEveryDemoInpatientAndToNoVisit)
{
    database::buildDemoData(fixture.connection());
    core::LoadSettings();
    const OneLargeOrder order;
    const QStringList inpatients = admissions(fixture, "PATIENT_DATA..tbPatient");
    ASSERT_GE(inpatients.size(), 3);
    for (const QString &id : inpatients) {
        SCOPED_TRACE(id.toStdString());
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        EXPECT_FALSE(core::CheckCreditLineForSave(id, order, core::OrderGrid));
        ASSERT_EQ(shown.shown().size(), 1);
        EXPECT_TRUE(shown.texts()[0].startsWith(
            QStringLiteral("Credit amount not enough. Remaining credit balance is ")))
            << shown.texts()[0].toStdString();
    }
    QStringList visits = admissions(fixture, "PATIENT_DATA..tbOutPatient");
    ASSERT_GE(visits.size(), 2);
    visits << visits.first().toLower();
    for (const QString &id : visits) {
        SCOPED_TRACE(id.toStdString());
        widgets::MsgBoxScript shown;
        EXPECT_TRUE(core::CheckCreditLineForSave(id, order, core::OrderGrid));
        EXPECT_TRUE(shown.shown().isEmpty());
    }
}

} // namespace
