/*
 * Shows, in a modal window, the current patient's imaging results for one department and the
 * interpretation of the row that is clicked. Loading builds the controls, shapes an empty grid and
 * then fills it through a stored procedure picked by the department code in the shared application
 * state, so department and patient must be set before openInquiry is called. Interpretations are
 * turned from RTF into plain text once, during filling; a click only copies the text from the
 * grid's record into the text box.
 */
#include "results/frmXray.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_record.h"
#include "platform/widgets/rtf_converter.h"
#include "platform/widgets/window_parts.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace results {

namespace {

const QString interpretationField = QStringLiteral("Interpretation");

// The inquiry's fields under their own names, the request number hidden. Date columns hold a
// two-digit hour whole ("12/14/2026 10:14:10 PM").
widgets::GridColumns inquiryColumns()
{
    // Heading and field name are the same text. One is added to each width, so 0 for the request
    // number becomes 1 and 1000 becomes 1001.
    const auto column = [](const char *field, int width) {
        return widgets::GridColumn {
            QString::fromLatin1(field), 1 + width, {}, QString::fromLatin1(field)};
    };
    return {column("Trans. No", 0),
            column("Adm. No", 1000),
            column("Exam. Name", 3000),
            column("Trans. Date", 2200),
            column("Result Date", 2200),
            column("DR. Lastname", 1500),
            column("DR. Firstname", 1500),
            column("DR. Middlename", 1500),
            {interpretationField, 1501, {}, interpretationField}};
}

// The comparison is exact, so "xr" or an empty code gives an empty name, which fillGrid takes as
// nothing to load.
QString listProcedure(const QString &department)
{
    if (department == QLatin1String("XR"))
        return QStringLiteral("Nurse_GetXray");
    if (department == QLatin1String("US"))
        return QStringLiteral("Nurse_GetUltra");
    if (department == QLatin1String("CT"))
        return QStringLiteral("Nurse_GetCT");
    return {};
}

void setTitleFont(QGroupBox *frame)
{
    QFont font = frame->font();
    font.setBold(true);
    frame->setFont(font);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
    frame->setPalette(palette);
}

} // namespace

frmXray::frmXray()
    : widgets::Window(widgets::WindowKind::Dialog, widgets::FixedBorder | widgets::CenterScreen)
{
    setObjectName(QStringLiteral("frmXray"));
}

void frmXray::openInquiry(const QString &caption)
{
    auto &window = widgets::instance<frmXray>();
    window.load();
    window.setWindowTitle(caption);
    window.showModal();
}

void frmXray::onLoad()
{
    // Measures are in twips, 1440 to the inch, so the window is about 7.9 by 4.8 inches.
    resizeTwips(11370, 6870);
    setFont(QFont(QStringLiteral("Arial"), 9));
    fraXrayList = new QGroupBox(QStringLiteral("List of Examinations with Results"), this);
    setTitleFont(fraXrayList);
    widgets::place(fraXrayList, 120, 60, 11070, 3000);
    mshflexXray = new widgets::FlexGrid(fraXrayList);
    mshflexXray->setObjectName(QStringLiteral("mshflexXray"));
    widgets::place(mshflexXray, 120, 300, 10830, 2580);
    fraXray = new QGroupBox(QStringLiteral("INTERPRETATIONS"), this);
    setTitleFont(fraXray);
    widgets::place(fraXray, 120, 3120, 11070, 2700);
    txtXrayInterp = new QPlainTextEdit(fraXray);
    txtXrayInterp->setObjectName(QStringLiteral("txtXrayInterp"));
    txtXrayInterp->setReadOnly(true);
    txtXrayInterp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = txtXrayInterp->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    txtXrayInterp->setPalette(palette);
    widgets::place(txtXrayInterp, 120, 300, 10830, 2280);
    // Only slot 1 is filled; slot 0 stays null, so code that walks the array has to check for it.
    cmdOption[1] = new QPushButton(QStringLiteral("&Exit"), this);
    cmdOption[1]->setObjectName(QStringLiteral("cmdOption_1"));
    widgets::place(cmdOption[1], 9840, 5940, 1335, 495);
    connect(cmdOption[1], &QPushButton::clicked, this, [this] { unload(); });
    connect(mshflexXray, &widgets::FlexGrid::click, this, [this] { mshflexXray_Click(); });
    prepareGrid();
    try {
        fillGrid();
    } catch (const std::exception &e) {
        // A failure part way may leave the grid half set up, so it is emptied again before the
        // error shows.
        prepareGrid();
        core::ShowError(e);
    }
}

void frmXray::prepareGrid()
{
    // The inquiry's widths; its headings come with its result.
    const widgets::GridColumns columns = inquiryColumns();
    mshflexXray->clear();
    mshflexXray->setCols(int(columns.size()));
    mshflexXray->setRows(2);
    for (int c = 0; c < columns.size(); ++c)
        mshflexXray->setColWidth(c, columns.at(c).width);
}

void frmXray::fillGrid()
{
    const QString procedure = listProcedure(core::app().ExamInquiryDept);
    // An unknown department leaves the empty grid from prepareGrid in place, without a query or a
    // message.
    if (procedure.isEmpty())
        return;
    data::Recordset rs = core::db().call(procedure, {core::app().CurrentPatient.HospNum});
    // An interpretation is listed as the text a reader sees.
    const QStringList names = rs.fieldNames();
    // The rows are edited in a copy and bound below as a new record set. Past the end of a short
    // row value(k) gives an invalid variant, so the check also keeps row[k] in range.
    QVector<QVariantList> rows = rs.rows();
    for (int k = 0; k < names.size(); ++k)
        if (names.at(k).compare(interpretationField, Qt::CaseInsensitive) == 0)
            for (QVariantList &row : rows)
                if (row.value(k).isValid())
                    row[k] = widgets::rtfToPlainText(row[k].toString());
    rs.close();
    mshflexXray->setColumns(inquiryColumns());
    mshflexXray->bind(data::Recordset(names, rows));
}

void frmXray::mshflexXray_Click()
{
    // A grid with a single row has no record to look up, so the text box keeps what it shows.
    if (mshflexXray->rows() <= 1)
        return;
    txtXrayInterp->setPlainText(
        widgets::recordText(*mshflexXray, mshflexXray->row(), interpretationField));
}

} // namespace results
