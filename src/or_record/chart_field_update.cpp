#include "or_record/chart_field_update.h"

#include "core/app_state.h"
#include "platform/data/connection.h"

#include <QDate>
#include <algorithm>
#include <stdexcept>

namespace or_record {

namespace {

QString updateColumn(const OperationRecordField &field)
{
    return QString::fromLatin1(field.write.column ? field.write.column : field.column);
}

bool isUpdate(const OperationRecordField &field)
{
    return field.write.kind == WriteRule::Update;
}

// "TO:" with no choice is stored as 5; other option frames without a choice send "".
QVariant optionValue(const RecordControls &controls, const OperationRecordField &field)
{
    const QString control = QString::fromLatin1(field.control);
    const QString code = controls.text(control, TextForm::Option);
    if (code.isEmpty() && control == QLatin1String("optTO"))
        return QStringLiteral("5");
    return code;
}

QVariant updateValue(const RecordControls &controls, const OperationRecordField &field)
{
    const QString control = QString::fromLatin1(field.control);
    switch (field.write.form) {
    case TextForm::Option:
        return optionValue(controls, field);
    case TextForm::Date:
        // A date travels as a date, so the record keeps one form whatever the regional settings.
        return QDate::fromString(controls.text(control, TextForm::Date),
                                 QStringLiteral("MM/dd/yyyy"));
    default:
        return controls.text(control, field.write.form);
    }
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
    if (!isChartUpdateColumn(column))
        throw std::logic_error("Not a column of the operation record's updates: "
                               + column.toStdString());
    QVariant sent = value;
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
    std::stable_sort(rows.begin(), rows.end(), [](const auto *a, const auto *b) {
        return a->write.number < b->write.number;
    });
    QList<ChartUpdate> plan;
    for (const OperationRecordField *field : rows) {
        if (!holds(field->write.when, context))
            continue;
        plan.append({field->write.number, updateColumn(*field), updateValue(controls, *field)});
    }
    return plan;
}

} // namespace or_record
