/*
 * Fills the hospital, nursing and setup values of the application state through three loaders run
 * in turn. Each runs under guarded(), which turns an exception into a Failure entry, so a failing
 * part does not stop the ones after it.
 */
#include "core/load_settings.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/error_log.h"
#include "platform/data/connection.h"

#include <QList>
#include <functional>

namespace core {

namespace {

struct Failure
{
    QString part;
    data::DbError error;
};

void guarded(const char *part, const std::function<void()> &load, QList<Failure> &failures)
{
    try {
        load();
    } catch (const data::DbError &e) {
        failures.append({QLatin1String(part), e});
    } catch (const std::exception &e) {
        // Other standard exceptions are wrapped as DbError, so the list holds a single error type
        // that ShowError can take.
        failures.append({QLatin1String(part), data::DbError(QString::fromUtf8(e.what()))});
    }
}

} // namespace

void LoadSettings()
{
    LoadSettings(app());
}

void LoadSettings(AppState &state)
{
    QList<Failure> failures;
    guarded(
        "hospital", [&] { loadHospitalSettings(db(state), state.HospitalSettings); }, failures);
    guarded(
        "nursing", [&] { loadNursingSettings(db(state), state.NursingSettings); }, failures);
    guarded(
        "setup switches", [&] { state.Parameters.LoadParameters(db(state)); }, failures);
    if (failures.isEmpty())
        return;
    // One box is enough: when the connection is gone all three fail alike.
    for (qsizetype i = 1; i < failures.size(); ++i)
        writeErrorLog(QStringLiteral("Settings load (%1)").arg(failures[i].part),
                      failures[i].error.description(), failures[i].error.statement());
    // The loop above starts at index 1: if nursing and setup both fail, setup is logged there and
    // nursing is passed on here.
    ShowError(failures.first().error);
}

} // namespace core
