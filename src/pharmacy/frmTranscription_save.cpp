// Save and Delete of the transcription window. A save is one transaction: the assessment number
// is drawn at the first complete line, every complete line is written under it, and a failure
// anywhere rolls all of it back and keeps the window with its rows.
#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "pharmacy/frmTranscription.h"
#include "pharmacy/pharmacy_hooks.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"

#include <QLineEdit>
#include <algorithm>

namespace pharmacy {

using namespace transcription_grid;

QString DrawTranscriptionNumber(data::Connection &connection)
{
    data::Transaction transaction(connection);
    // The increment takes the write lock first, so no other workstation reads the same value.
    if (connection.execute(
            QStringLiteral("UPDATE BILLING..tbAssessmentNum SET AssessmentNum = AssessmentNum + 1"))
        < 1)
        throw data::DbError(QStringLiteral("The assessment number counter has no row."));
    const data::Recordset rs = connection.open(
        QStringLiteral("SELECT TOP 1 AssessmentNum FROM BILLING..tbAssessmentNum"));
    const qint64 next = rs.field(0).toLongLong();
    transaction.commit();
    return QStringLiteral("AS") + QString::number(next - 1);
}

void frmTranscription::save()
{
    if (!commitShownText() || !quantitiesEntered())
        return;
    // A save that would write nothing is refused as the request windows refuse a blank one: it
    // used to draw no number and still say the data was saved.
    bool anyComplete = false;
    for (int row = 1; row < mshflexEntry->rows() && !anyComplete; ++row)
        anyComplete = CompleteRow(row);
    if (!anyComplete) {
        widgets::notify(QStringLiteral("Please enter medicines to request."),
                        widgets::vbInformation);
        boxOverCell(mshflexEntry->row(), mshflexEntry->col());
        return;
    }
    QString number;
    if (!core::guarded(this, [&] { number = saveLines(); }))
        return;
    txtAssessment->setText(number);
    widgets::msgBox(QStringLiteral("DATA Successfully Save!!"), widgets::vbOKOnly);
    unload();
}

bool frmTranscription::quantitiesEntered()
{
    const auto othersFilled = [this](int row) {
        const auto &required = tables().required;
        return std::all_of(required.cbegin(), required.cend(), [&](int col) {
            // The amount is figured from the quantity: it goes when the quantity is emptied.
            return col == QuantityCol || col == AmountCol
                || !mshflexEntry->textMatrix(row, col).isEmpty();
        });
    };
    return !emptyQuantityRefused(QuantityCol, othersFilled, [](int) {
        widgets::msgBox(QStringLiteral("Quantity should be greater than zero!"), widgets::vbOKOnly);
    });
}

QString frmTranscription::saveLines()
{
    data::Connection &db = core::db();
    const core::AppState &s = core::app();
    const PatientWorkspace &ws = patientWorkspace();
    using components::PatientFinderLib::clsPatientSearch;
    const auto *search = s.PatientSearch.get<clsPatientSearch>();
    const QString doctor = search ? search->Admission.AttendingDoctor1.Code : QString();

    data::Transaction transaction(db);
    core::RefreshServerDate();
    const QString noted = values::format(s.ServerDateTime,
                                         QStringLiteral("mm/dd/yyyy hh:mm:ss "
                                                        "AM/PM"));
    QString number;
    bool drawn = false;
    for (int row = 1; row < mshflexEntry->rows(); ++row) {
        if (!CompleteRow(row))
            continue;
        if (!drawn) {
            number = DrawTranscriptionNumber(db);
            drawn = true;
        }
        const auto at = [&](int col) {
            return mshflexEntry->textMatrix(row, col);
        };
        db.call(QStringLiteral("STATION..sp_Nurse_SaveTranscriptionNote"),
                {ws.header(HeaderBox::Pno),
                 ws.header(HeaderBox::Id),
                 QStringLiteral("I"),
                 at(CodeCol),
                 at(AmountCol),
                 at(QuantityCol),
                 at(DosageCol),
                 QStringLiteral(" "),
                 noted,
                 QStringLiteral("PH"),
                 doctor,
                 QStringLiteral(" "),
                 s.User.EmployeeCode,
                 at(RemarksCol),
                 at(DescriptionCol),
                 s.StationCode,
                 QStringLiteral("Y"),
                 at(GenericCol).trimmed(),
                 number,
                 txtRoom->text()});
    }
    transaction.commit();
    return number;
}

void frmTranscription::deleteButton()
{
    const QString title = QStringLiteral("MESSAGE");
    if (deleteRowAsked(QStringLiteral("Are you sure to delete the request?"), title, title)
        != RowDeletion::Refused) {
        // Whatever the answer, the rows are numbered by position, so no number repeats.
        for (int r = 1; r < mshflexEntry->rows(); ++r)
            mshflexEntry->setTextMatrix(r, 0, QString::number(r));
        setRowCounter(std::int16_t(mshflexEntry->rows() - 1));
    }
    // The keyboard goes back to the cell, not to Delete (see deleteRequestRow).
    boxOverCell(mshflexEntry->row(), mshflexEntry->col());
}

} // namespace pharmacy
