// The demo is numbered as the hospital numbers its patients: an in-patient admission is all
// digits and a visit ends in "B". So the credit line of the order save (and of Post Charges)
// applies to every demo in-patient, and to no visit, a lower-case "b" included. And the demo a
// new user meets runs as a ward runs: every in-patient has room on her line for the day's orders
// (none starts over it), the stock is checked, and no request stands at no charge.
#include "core/app_state.h"
#include "core/credit_line.h"
#include "core/load_settings.h"
#include "database/demo/demo_data.h"
#include "support/test_bases.h"

namespace {

// One order of `amount` in the order grid's AMOUNT column.
class OneOrder : public core::GridText
{
public:
    explicit OneOrder(const char *amount) : m_amount(QString::fromLatin1(amount)) { }
    int rows() const override { return 2; }
    QString textMatrix(int row, int col) const override
    {
        return row == 1 && col == 5 ? m_amount : QString();
    }

private:
    QString m_amount;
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
    const OneOrder order("9999999"); // far over any line
    const OneOrder dayOfOrders("5000");
    const QStringList inpatients = admissions(fixture, "PATIENT_DATA..tbPatient");
    ASSERT_GE(inpatients.size(), 3);
    ASSERT_TRUE(inpatients.contains(QStringLiteral("2400104"))); // the longest stay's bills
    for (const QString &id : inpatients) {
        SCOPED_TRACE(id.toStdString());
        widgets::MsgBoxScript shown;
        EXPECT_TRUE(core::CheckCreditLineForSave(id, dayOfOrders, core::OrderGrid));
        EXPECT_TRUE(shown.shown().isEmpty());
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

TEST_F(DemoCreditLine, TheStockIsCheckedAndEveryRequestCarriesItsPrice)
{
    database::buildDemoData(fixture.connection());
    core::LoadSettings();
    EXPECT_TRUE(core::app().HospitalSettings.AllowZeroOnHand);
    // Each request of an exam list at its price for the patient's room class, as the order save
    // would send it; the pending ultrasound and x-ray among them.
    const QString priced = QStringLiteral(
        "STATION..tbNurseLogBook L JOIN PATIENT_DATA..tbPatient P ON P.IDNum = L.IDNum JOIN "
        "BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID JOIN STATION..tbNurse_ExamAmount E ON "
        "E.DepartmentID = L.RevenueID AND E.RoomClassID = R.RoomClassID AND E.ExamID = L.ItemID");
    data::Recordset rs = fixture.connection().open(
        QStringLiteral("SELECT L.RequestNum, L.RecordStatus, L.Amount, L.Quantity * E.Amount AS "
                       "Price FROM ")
        + priced + QStringLiteral(" ORDER BY L.RequestNum"));
    QStringList pending;
    for (; !rs.eof(); rs.moveNext()) {
        SCOPED_TRACE(rs.text(QStringLiteral("RequestNum")).toStdString());
        EXPECT_GT(rs.field(QStringLiteral("Amount")).toDouble(), 0);
        EXPECT_EQ(rs.field(QStringLiteral("Amount")).toDouble(),
                  rs.field(QStringLiteral("Price")).toDouble());
        if (rs.text(QStringLiteral("RecordStatus")).isEmpty())
            pending << rs.text(QStringLiteral("RequestNum"));
    }
    EXPECT_EQ(pending, (QStringList {"RQ-9003", "RQ-9004"}));
    // The request rows say the same.
    EXPECT_EQ(fixture.connection()
                  .open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile C "
                                       "JOIN STATION..tbNurseLogBook L ON L.RequestNum = "
                                       "C.RequestNum WHERE L.Amount <> C.Amount"))
                  .field(0)
                  .toInt(),
              0);
    // The pending laboratory requests that have only their request row carry the price too:
    // RAMIREZ lies in a class-A room.
    data::Recordset ramirez = fixture.connection().open(
        QStringLiteral("SELECT RequestNum, Amount FROM STATION..tbNurseCommunicationFile WHERE "
                       "IDNum = '2400102' AND RequestNum IN ('LR-7001', 'LR-7002') ORDER BY "
                       "RequestNum"));
    QStringList amounts;
    for (; !ramirez.eof(); ramirez.moveNext())
        amounts << ramirez.text(QStringLiteral("RequestNum")) + '='
                + QString::number(ramirez.field(QStringLiteral("Amount")).toDouble());
    EXPECT_EQ(amounts, (QStringList {"LR-7001=1150", "LR-7002=1225"}));
    EXPECT_EQ(fixture.connection()
                  .open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile C "
                                       "JOIN PATIENT_DATA..tbPatient P ON P.IDNum = C.IDNum JOIN "
                                       "BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID JOIN "
                                       "STATION..tbNurse_ExamAmount E ON E.DepartmentID = "
                                       "C.RevenueID AND E.RoomClassID = R.RoomClassID AND "
                                       "E.ExamID = C.ItemID WHERE ISNULL(C.RecordStatus, '') = '' "
                                       "AND ISNULL(C.Amount, 0) = 0"))
                  .field(0)
                  .toInt(),
              0)
        << "a pending request at no charge";
}

} // namespace
