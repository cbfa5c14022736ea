#include "workspace/lab_samples.h"

#include "core/app_state.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"

namespace workspace {

namespace {
constexpr int CodeCol = 1;
constexpr int DescriptionCol = 2;
} // namespace

void clearSampleList(widgets::FlexGrid &list, int width)
{
    list.clear();
    list.setRows(2);
    list.setCols(3);
    list.setFixedCols(0);
    list.setColWidth(0, 0);
    list.setColWidth(CodeCol, 0);
    list.setColWidth(DescriptionCol, width);
    list.setTextMatrix(0, DescriptionCol, QStringLiteral("List of Specimens"));
}

int fillSampleList(widgets::FlexGrid &list, const QString &examId)
{
    data::Recordset rs = core::db().call(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"),
                                         {examId.trimmed()});
    int listed = 0;
    for (; !rs.eof(); rs.moveNext()) {
        // The first sample takes the blank row; the others are added after it.
        int row = 1;
        if (listed > 0) {
            list.addItem(QString());
            row = list.rows() - 1;
        }
        list.setTextMatrix(row, CodeCol, rs.field(QStringLiteral("Code")).toString());
        list.setTextMatrix(row, DescriptionCol, rs.field(QStringLiteral("Description")).toString());
        ++listed;
    }
    // The arrow keys move the current cell along the shown column (a hidden one takes none).
    list.setCol(DescriptionCol);
    return listed;
}

std::optional<LabSample> currentSample(const widgets::FlexGrid &list)
{
    const int row = list.row();
    if (row < 1 || row >= list.rows())
        return std::nullopt;
    return LabSample {list.textMatrix(row, CodeCol), list.textMatrix(row, DescriptionCol)};
}

} // namespace workspace
