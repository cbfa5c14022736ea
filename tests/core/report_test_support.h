#pragma once

// Shared by the report tests: the hospital texts every report heading shows, the signed-in
// state the report windows read, and reading a printed PDF back.

#include "core/app_state.h"
#include "core/report_runner.h"
#include "database/fixture.h"
#include "platform/system/program_files.h"
#include "platform/widgets/script_failure.h"
#include "support/process_guard.h"
#include "support/report_values.h"

#include <QProcess>
#include <QRegularExpression>

inline const QString hospitalName = QStringLiteral("ST. SAMPLE GENERAL HOSPITAL");
inline const QString hospitalAddress = QStringLiteral("12 Example Street, Sample City");

using testsupport::pdfText;

// The fixture's database as the connection, the hospital heading texts, printing allowed.
inline void useReportDatabase(database::Fixture &db)
{
    core::app().SqlConnection = &db.connection();
    core::app().HospitalSettings.HospitalCompany = hospitalName;
    core::app().HospitalSettings.HospitalAddress1 = hospitalAddress;
    core::app().ReportPrintAllowed = true;
}

// Undoes what the report tests set up process-wide (printer, program folder, state), while the
// test's own members that the viewers may still reach are alive.
inline void resetReportState()
{
    testsupport::resetProcessState();
}
