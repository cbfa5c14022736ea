/*
 * Prepares the clinical assessment window and the plain SQL that is measured against its save,
 * both working on one database kept in a function static. clinicalHospital() builds that database
 * and points the program's state at it, so it has to run before the window is saved. The row and
 * line helpers come from station_bench, which keeps the 30 lines the same on both sides.
 */
#include "bench/support/assessment_bench.h"

#include "assessment/frmAssessmentClinical.h"
#include "bench/support/station_bench.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/list_view.h"

#include <QLineEdit>

namespace benchsupport {

database::Fixture &clinicalHospital(const QVariantMap &hospital)
{
    // The lambda runs once, so `hospital` counts only on the very first call.
    // removeSavedAssessments() calls without arguments, so a benchmark that needs extra columns
    // must make its own call earlier.
    static database::Fixture *db = [&] {
        auto *f = new database::Fixture;
        data::Transaction transaction(f->connection());
        insertMother(f->connection(), {}, {{"AssessNum", 1}}, hospital);
        transaction.commit();
        useStation(*f);
        return f;
    }();
    return *db;
}

assessment::frmAssessmentClinical &clinicalWindow()
{
    auto &w = widgets::instance<assessment::frmAssessmentClinical>();
    w.load();
    w.lvwDepartments->clearItems();
    w.lvwDepartments->addItem(QString(), QStringLiteral("LB"));
    w.txtPatient->setText(QStringLiteral("REYES, ROSA"));
    w.txtId->setText(QStringLiteral("A001"));
    w.txtPno->setText(QStringLiteral("H001"));
    w.txtRoom->setText(QStringLiteral("DR-1"));
    return w;
}

void fillClinicalLines(assessment::frmAssessmentClinical &w)
{
    widgets::FlexGrid &grid = *w.mshflexEntry;
    fillLabLines(grid);
    for (int r = 1; r <= assessmentLines; ++r) {
        // fillLabLines() must come first, because it sizes the grid to assessmentLines + 1 rows;
        // this loop only adds two more columns to those rows.
        grid.setTextMatrix(r, assessment::ColSpecimen, QStringLiteral("01"));
        grid.setTextMatrix(r, assessment::ColRemark, QStringLiteral("FASTING"));
    }
}

void removeSavedAssessments()
{
    removeRows(clinicalHospital().connection(),
               {"STATION..tbDRAssessment", "STATION..tbDRAssessPrint"});
}

QString insertClinicalAssessment(data::Connection &c)
{
    const QDateTime when(QDate(2024, 3, 15), QTime(14, 5, 9));
    data::Transaction transaction(c);
    // Advancing before reading, inside the transaction, makes the number this save's own: from the
    // starting 1 the first call reads 2 and answers "DR2".
    c.execute(QStringLiteral("UPDATE STATION..tbDRChargeSlip SET AssessNum = AssessNum + 1"), {});
    const QString ref = QStringLiteral("DR")
        + c.open(QStringLiteral("SELECT AssessNum FROM STATION..tbDRChargeSlip"), {})
              .field(0)
              .toString();
    insertAssessmentRows(c, ref, when, true);
    transaction.commit();
    return ref;
}

} // namespace benchsupport
