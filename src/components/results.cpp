/*
 * Reads one admission's laboratory or radiology results from the database, and hands a laboratory
 * result to an installed presenter function for display or printing. The two halves share no
 * state. GetResults picks the query by result type and passes radiology rows through a conversion
 * from rich to plain text. Show_Results depends on setPresenter having been called earlier with a
 * usable function.
 */
#include "components/results.h"

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/widgets/rtf_converter.h"

#include <stdexcept>

namespace components {

namespace ResultViewerLib {

namespace {
// One presenter serves every viewer instance; being a function-local static, it is constructed on
// first use, so installing it does not depend on static initialization order.
Labresultviewer::Presenter &presenter()
{
    static Labresultviewer::Presenter instance;
    return instance;
}
} // namespace

void Labresultviewer::setPresenter(Presenter p)
{
    presenter() = std::move(p);
}

void Labresultviewer::Show_Results()
{
    // Cleared before anything can throw, so a failed call doesn't leave the previous call's true
    // behind.
    Printed = false;
    if (!presenter())
        throw std::runtime_error("The laboratory result viewer is not available.");
    Printed = presenter()(*this);
}

} // namespace ResultViewerLib

namespace WardActivityLib {

namespace {

QString radiologySection(const QString &type)
{
    if (type == QLatin1String("1"))
        return QStringLiteral("XR");
    if (type == QLatin1String("2"))
        return QStringLiteral("US");
    if (type == QLatin1String("3"))
        return QStringLiteral("CT");
    return {};
}

// Interpretations are stored as rich text; the list carries what a reader sees.
data::Recordset withPlainInterpretation(const data::Recordset &rs)
{
    // The lookup is case-sensitive and its result is used unchecked as an index, so the query must
    // keep a column spelled exactly "Interpretation".
    const int column = int(rs.fieldNames().indexOf(QStringLiteral("Interpretation")));
    QVector<QVariantList> rows = rs.rows();
    // Invalid values are left as they are, not turned into empty text.
    for (QVariantList &row : rows)
        if (row[column].isValid())
            row[column] = widgets::rtfToPlainText(row[column].toString());
    return data::Recordset(rs.fieldNames(), rows);
}

} // namespace

data::Recordset clsResults::GetResults(const QString &, const QString &idNum,
                                       const QString &resultType) const
{
    data::Connection *c = connection();
    if (!c)
        throw data::DbError(QStringLiteral("The database connection is not open."));
    // Trimmed before comparing, so " 4 " still selects the laboratory query.
    const QString type = resultType.trimmed();
    if (type == QLatin1String("4"))
        return c->open(QStringLiteral("SELECT RequestNum, ResultDate AS Resultdate, LabExamID, "
                                      "LabExam, SectionName, ChargeSlip AS Reference "
                                      "FROM LABORATORY..tbLabResult WHERE IDNum = ? "
                                      "ORDER BY ResultDate, RequestNum, ResultID"),
                       {idNum.trimmed()});
    // The section code is bound as a parameter: type "2" reads the rows whose SectionID is "US".
    return withPlainInterpretation(
        c->open(QStringLiteral("SELECT RequestNum AS [TRANS. NO], Examination AS [EXAM. NAME], "
                               "TransDate AS [TRANS. DATE], ResultDate AS [RESULT DATE], "
                               "DrLastName AS [DR. LASTNAME], DrFirstName AS [DR. FIRSTNAME], "
                               "DrMiddleName AS [Dr. MiddleName], Interpretation "
                               "FROM RADIOLOGY..tbRadResult WHERE IDNum = ? AND SectionID = ? "
                               "ORDER BY ResultDate, ResultID"),
                {idNum.trimmed(), radiologySection(type)}));
}

} // namespace WardActivityLib

} // namespace components
