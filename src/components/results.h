#pragma once

// The result components: the ward-activity result lists of one admission and the laboratory
// result viewer.

#include "components/component.h"
#include "platform/data/recordset.h"

#include <cstdint>
#include <functional>

namespace components {

namespace ResultViewerLib {
// The laboratory result viewer. Callers set the members they need, then call Show_Results;
// members keep the values last set. How a result is presented belongs to the program's report
// runner, which installs it (setPresenter).
class Labresultviewer : public Component
{
public:
    data::Connection *sqlconnection = nullptr;
    QString RequestNum;
    bool AutoPrint = false;
    QString CSNumber;
    std::int16_t ViewMode = 0;
    QString HospitalNumber;
    QString IDNumber;
    QString RoomNumber;
    QString PatientName;
    QString Age;
    QString Sex;
    QString Status;
    QString UserID;
    QString StationID;
    // Whether the viewer window offers printing; callers set it just before Show_Results.
    bool PrintAllowed = false;
    // Whether the last Show_Results printed the result (at once, or from the viewer).
    bool Printed = false;

    // ViewMode 1 with AutoPrint prints at once on the default printer; anything else shows a
    // modal viewer. Throws when no presenter is installed or the presentation fails.
    void Show_Results();

    // Presents the viewer's result and answers whether it was printed.
    using Presenter = std::function<bool(const Labresultviewer &)>;
    static void setPresenter(Presenter presenter);
    bool printsDirectly() const { return ViewMode == 1 && AutoPrint; }
};
} // namespace ResultViewerLib

namespace WardActivityLib {
// The results of one admission by type, read on the component's connection (the connection
// string of the classic call is accepted and not used).
class clsResults : public Component
{
public:
    // "1" X-ray, "2" ultrasound, "3" CT scan: "TRANS. NO", "EXAM. NAME", "TRANS. DATE",
    // "RESULT DATE", "DR. LASTNAME", "DR. FIRSTNAME", "Dr. MiddleName" and "Interpretation"
    // (as plain text), oldest first. "4" laboratory: "RequestNum", "Resultdate", "LabExamID",
    // "LabExam", "SectionName", "Reference". Any other type: the radiology fields, no row.
    // Always a result; a failing read is thrown.
    data::Recordset GetResults(const QString &connectionString, const QString &idNum,
                               const QString &resultType) const;
};
} // namespace WardActivityLib

} // namespace components
