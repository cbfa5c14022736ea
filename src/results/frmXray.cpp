#include "results/frmXray.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/rtf_converter.h"
#include "platform/widgets/window_parts.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace results {

namespace {

constexpr int InterpretationColumn = 8;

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
    cmdOption[1] = new QPushButton(QStringLiteral("&Exit"), this);
    cmdOption[1]->setObjectName(QStringLiteral("cmdOption_1"));
    widgets::place(cmdOption[1], 9840, 5940, 1335, 495);
    connect(cmdOption[1], &QPushButton::clicked, this, [this] { unload(); });
    connect(mshflexXray, &widgets::FlexGrid::click, this, [this] { mshflexXray_Click(); });
    prepareGrid();
    try {
        fillGrid();
    } catch (const std::exception &e) {
        prepareGrid();
        core::ShowError(e);
    }
}

void frmXray::prepareGrid()
{
    mshflexXray->clear();
    mshflexXray->setCols(9);
    mshflexXray->setRows(2);
    mshflexXray->setColWidth(0, 1);
    // Date columns hold a two-digit hour whole ("12/14/2026 10:14:10 PM").
    static const int widths[8] = {1000, 3000, 2200, 2200, 1500, 1500, 1500, 1500};
    for (int c = 1; c <= 8; ++c)
        mshflexXray->setColWidth(c, mshflexXray->colWidth(0) + widths[c - 1]);
}

void frmXray::fillGrid()
{
    const QString procedure = listProcedure(core::app().ExamInquiryDept);
    if (procedure.isEmpty())
        return;
    data::Recordset rs = core::db().call(procedure, {core::app().CurrentPatient.HospNum});
    // The procedure's columns from column 0, so its ninth column, the interpretation, is column
    // 8; an interpretation shows as the text a reader sees.
    QList<QVariantList> rows(rs.rows().cbegin(), rs.rows().cend());
    for (QVariantList &row : rows)
        if (row.size() > InterpretationColumn && row[InterpretationColumn].isValid())
            row[InterpretationColumn]
                = widgets::rtfToPlainText(row[InterpretationColumn].toString());
    mshflexXray->setDataSource(rs.fieldNames(), rows, 0);
    rs.close();
}

void frmXray::mshflexXray_Click()
{
    if (mshflexXray->rows() <= 1)
        return;
    txtXrayInterp->setPlainText(mshflexXray->textMatrix(mshflexXray->row(), InterpretationColumn));
}

} // namespace results
