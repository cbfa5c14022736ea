/*
 * Turns the entries of a chart window into single-column updates of STATION..tbDRChart. The
 * operation record's field table drives both halves: chartUpdatePlan picks and orders the columns
 * to write with their values, and UpdateChartField accepts only columns which that table marks as
 * updates. The plan itself writes nothing; frmChart::writeRecord runs it entry by entry inside its
 * transaction, once the record number is known.
 */
#include "or_record/chart_field_update.h"

#include "core/app_state.h"
#include "platform/data/connection.h"

#include <algorithm>
#include <stdexcept>

namespace or_record {

namespace {

// The plan and the column check both take the name from here, so a planned column passes the
// check.
QString updateColumn(const OperationRecordField &field)
{
    return QString::fromLatin1(field.write.column ? field.write.column : field.column);
}

bool isUpdate(const OperationRecordField &field)
{
    return field.write.kind == WriteRule::Update;
}

} // namespace

bool isChartUpdateColumn(const QString &column)
{
    const auto fields = operationRecordFields();
    return std::any_of(fields.begin(), fields.end(), [&column](const OperationRecordField &f) {
        return isUpdate(f) && updateColumn(f) == column;
    });
}

void UpdateChartField(const QString &operatingNum, const QString &column, const QVariant &value)
{
    // The column name is joined into the SQL text, where a parameter cannot stand, so it must
    // match the field table exactly before the statement is built.
    if (!isChartUpdateColumn(column))
        throw std::logic_error("Not a column of the operation record's updates: "
                               + column.toStdString());
    QVariant sent = value;
    // Text such as O'Neil is stored as O`Neil; values of other types go through unchanged.
    if (value.typeId() == QMetaType::QString)
        sent = value.toString().replace(QLatin1Char('\''), QLatin1Char('`'));
    core::db().execute(QStringLiteral("UPDATE STATION..tbDRChart SET ") + column
                           + QStringLiteral(" = ? WHERE OperatingNum = ?"),
                       {sent, operatingNum});
}

QList<ChartUpdate> chartUpdatePlan(const RecordControls &controls, const RecordContext &context,
                                   RecordWindow window)
{
    QList<const OperationRecordField *> rows;
    for (const OperationRecordField &field : operationRecordFields())
        if (isUpdate(field) && (field.windows & window))
            rows << &field;
    // Updates run in ascending number, and the stable sort keeps table order among equal numbers.
    std::stable_sort(rows.begin(), rows.end(), [](const auto *a, const auto *b) {
        return a->write.number < b->write.number;
    });
    QList<ChartUpdate> plan;
    for (const OperationRecordField *field : rows) {
        // A field whose condition fails gets no update, so its column is left as it stands rather
        // than blanked.
        if (!holds(field->write.when, context))
            continue;
        plan.append({field->write.number, updateColumn(*field), writtenValue(controls, *field)});
    }
    return plan;
}

} // namespace or_record
