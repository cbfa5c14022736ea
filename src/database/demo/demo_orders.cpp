// The order windows' demo rows: more exams for the department pickers and their rate-F tables,
// a price for every exam in every room class, the rate letters of the exam tables, a laboratory
// profile and the specimens of the laboratory exams, so that every department can be ordered.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

#include <utility>
#include <vector>

namespace database {

namespace {

using Row = QVariantMap;

const char *const roomClasses[] = {"A", "B", "C", "D"};

// The class factor of a price: a ward pays the list price, a suite half as much again.
double classPrice(double base, int classIndex)
{
    return base * (1.0 + 0.15 * classIndex);
}

void price(data::Connection &c, const char *department, const QString &exam, double base)
{
    for (int i = 0; i < 4; ++i)
        insertRow(c, QStringLiteral("STATION..tbNurse_ExamAmount"),
                  Row {{"DepartmentID", department},
                       {"RoomClassID", roomClasses[i]},
                       {"ExamID", exam},
                       {"Amount", classPrice(base, i)}});
}

struct PickerExam
{
    const char *code, *description;
    double base;
};

struct PickerDepartment
{
    const char *department, *catalogue, *table, *key;
    QList<PickerExam> exams; // the first is already in the catalogue
};

void pickerDepartments(data::Connection &c)
{
    const PickerDepartment departments[] = {
        {"CT",
         "STATION..CTExams",
         "BUILD_FILE..tbCoCTExam",
         "CTExamID",
         {{"401", "CT SCAN OF THE HEAD", 4500}, {"402", "CT SCAN OF THE ABDOMEN", 6800}}},
        {"PT",
         "STATION..PTExams",
         "BUILD_FILE..tbCoPTExam",
         "PTExamID",
         {{"501", "POSTNATAL EXERCISE", 600}, {"502", "PELVIC FLOOR THERAPY", 750}}},
        {"PA",
         "STATION..RTSExams",
         "BUILD_FILE..tbCoRTSExam",
         "RTSExamID",
         {{"601", "NEBULIZATION", 350}, {"602", "OXYGEN THERAPY", 500}}},
        {"AU",
         "STATION..AudioExams",
         nullptr,
         nullptr,
         {{"701", "NEWBORN HEARING SCREENING", 900}, {"702", "PURE TONE AUDIOMETRY", 1200}}},
        {"HS",
         "STATION..HSExams",
         "BUILD_FILE..tbCoHSExam",
         "HSExamID",
         {{"801", "ELECTROCARDIOGRAM", 450}, {"802", "2D ECHOCARDIOGRAPHY", 3200}}},
        {"NU",
         "STATION..NuclearExams",
         "BUILD_FILE..tbCoNucExam",
         "NucExamID",
         {{"901", "THYROID SCAN", 3800}, {"902", "BONE SCAN", 7500}}},
    };
    for (const PickerDepartment &d : departments) {
        for (int i = 0; i < d.exams.size(); ++i) {
            const PickerExam &e = d.exams[i];
            if (i > 0)
                insertRow(c, QString::fromLatin1(d.catalogue),
                          Row {{"Code", e.code}, {"Description", e.description}, {"Status", "A"}});
            if (d.table)
                insertRow(
                    c, QString::fromLatin1(d.table),
                    Row {{d.key, e.code}, {"Description", e.description}, {"rateF", e.base * 0.8}});
            price(c, d.department, QString::fromLatin1(e.code), e.base);
        }
    }
}

void workspaceListPrices(data::Connection &c)
{
    const struct
    {
        const char *department, *table, *key;
    } lists[] = {{"LB", "BUILD_FILE..tbCoLabExam", "LabExamID"},
                 {"XR", "BUILD_FILE..tbCoXrayExam", "XrayExamID"},
                 {"US", "BUILD_FILE..tbCoUltraExam", "UltraExamID"}};
    for (const auto &l : lists) {
        QStringList codes;
        data::Recordset rs = c.open(
            QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(l.key), QLatin1String(l.table)));
        for (; !rs.eof(); rs.moveNext())
            codes << rs.field(0).toString();
        for (int i = 0; i < codes.size(); ++i) {
            const double base = 250 + 75 * i;
            price(c, l.department, codes[i], base);
            // The request entry window's rate letters A to F.
            c.execute(QStringLiteral("UPDATE %1 SET RateA = ?, RateB = ?, RateC = ?, RateD = ?, "
                                     "RateE = ?, RateF = ? WHERE %2 = ?")
                          .arg(QLatin1String(l.table), QLatin1String(l.key)),
                      {classPrice(base, 0), classPrice(base, 1), classPrice(base, 2),
                       classPrice(base, 3), classPrice(base, 4), base * 0.8, codes[i]});
        }
    }
}

// The workspace's requests were sent at their exam's price for the patient's room class, as the
// order save sends every exam of the lists: none of them stands at no charge, whether it has a
// log-book row or only its request row (the laboratory's pending requests of the delivery demo).
void requestsAtTheirPrices(data::Connection &c)
{
    std::vector<std::pair<QString, double>> priced;
    const QString pricedBy = QStringLiteral(
        " JOIN PATIENT_DATA..tbPatient P ON P.IDNum = L.IDNum JOIN BUILD_FILE..tbCoRoom R ON "
        "R.RoomID = P.RoomID JOIN STATION..tbNurse_ExamAmount E ON E.DepartmentID = L.RevenueID "
        "AND E.RoomClassID = R.RoomClassID AND E.ExamID = L.ItemID WHERE ISNULL(L.Amount, 0) = 0");
    data::Recordset rs = c.open(
        QStringLiteral("SELECT L.RequestNum, L.Quantity * E.Amount AS Amount FROM "
                       "STATION..tbNurseLogBook L")
        + pricedBy
        + QStringLiteral(" UNION SELECT L.RequestNum, L.Quantity * E.Amount AS Amount FROM "
                         "STATION..tbNurseCommunicationFile L")
        + pricedBy + QStringLiteral(" AND ISNULL(L.RecordStatus, '') = ''"));
    for (; !rs.eof(); rs.moveNext())
        priced.emplace_back(rs.text(QStringLiteral("RequestNum")),
                            rs.field(QStringLiteral("Amount")).toDouble());
    for (const auto &[number, amount] : priced)
        for (const char *table : {"STATION..tbNurseLogBook", "STATION..tbNurseCommunicationFile"})
            c.execute(QStringLiteral("UPDATE %1 SET Amount = ? WHERE RequestNum = ?")
                          .arg(QLatin1String(table)),
                      {amount, number});
}

void laboratoryProfile(data::Connection &c)
{
    insertRow(c, QStringLiteral("BUILD_FILE..tbCoLabExam"),
              Row {{"LabExamID", "111"},
                   {"Description", "PRENATAL PROFILE"},
                   {"LabSectionID", "HEM"},
                   {"Status", "A"}});
    insertRow(c, QStringLiteral("STATION..LaboratoryExams"),
              Row {{"Code", "111"},
                   {"Description", "PRENATAL PROFILE"},
                   {"sectioncode", "HEM"},
                   {"Status", "A"},
                   {"Common", "Y"}});
    const char *members[] = {"101", "103", "104", "106"};
    for (int i = 0; i < 4; ++i)
        insertRow(c, QStringLiteral("BUILD_FILE..tbCoLabProfile"),
                  Row {{"ProfileID", "111"}, {"LabExamID", members[i]}, {"SortOrder", i + 1}});
}

void specimens(data::Connection &c)
{
    const char *links[][2]
        = {{"101", "01"}, {"102", "01"}, {"103", "01"}, {"103", "03"}, {"104", "02"}, {"105", "03"},
           {"106", "03"}, {"107", "01"}, {"109", "01"}, {"109", "03"}, {"110", "03"}};
    for (const auto &l : links)
        insertRow(c, QStringLiteral("BUILD_FILE..tbcoLabSpecimenExam"),
                  Row {{"LabExamID", l[0]}, {"SpecimenID", l[1]}});
}

} // namespace

void buildOrdersDemoData(data::Connection &connection)
{
    pickerDepartments(connection);
    laboratoryProfile(connection);
    workspaceListPrices(connection);
    requestsAtTheirPrices(connection);
    specimens(connection);
}

} // namespace database
