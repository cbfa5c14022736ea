// The workspace's initialisation: the station report list, the order grid, the profile grid
// and the pick lists, started afresh at every run.
#include "core/app_state.h"
#include "core/error_log.h"
#include "core/load_settings.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/image_list.h"
#include "workspace/exam_catalogues.h"
#include "workspace/frmFinal.h"
#include "workspace/workspace_hooks.h"

#include <QPainter>
#include <cmath>

namespace workspace {

namespace {

const QString orderFormat = QStringLiteral(
    " |<DEPT|<CODE|<DESCRIPTION                                      |QTY|<AMOUNT|<SECTION|STAT|"
    "<REMARKS|LIST|STRING|INDEX|SPECIMEN|TRANSPLANT|DIALYSIS");
constexpr int OrderGridDesignWidth = 4155;

const QString profileFormat = QStringLiteral(
    " |<ExamID|<ExamName                         |<ProfileID|<ProfileName                      ");

// The station report list: the kind (hidden) chooses the report, the icon goes by row.
constexpr int ReportIconColumn = 2;
constexpr int ReportNameColumn = 3;
const widgets::GridColumns reportColumns = {
    {.width = 0},
    {.width = 0, .field = QStringLiteral("ReportType")},
    {.width = 350},
    {.heading = QStringLiteral("Report Name"),
     .width = 4800,
     .field = QStringLiteral("Report Name")},
};

// One step of the initialisation: a failure skips it, goes to the error log and the next step
// runs; the user sees nothing and the window opens in any case.
template<class F> void step(const char *name, F &&body)
{
    try {
        body();
    } catch (const std::exception &error) {
        const auto *db = dynamic_cast<const data::DbError *>(&error);
        core::writeErrorLog(QStringLiteral("Workspace initialisation: %1").arg(QLatin1String(name)),
                            db ? db->description() : QString::fromLocal8Bit(error.what()),
                            db ? db->statement() : QString());
    }
}

int share(int width, int divisor, int extra)
{
    return int(std::lround(double(width) / divisor)) + extra;
}

// The report icons: one small picture per image of the list.
QPixmap reportPicture(int index)
{
    static const QColor colours[] = {Qt::darkBlue,    Qt::darkGreen,  Qt::darkRed, Qt::darkCyan,
                                     Qt::darkMagenta, Qt::darkYellow, Qt::blue,    Qt::red};
    QPixmap picture(16, 16);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setBrush(colours[(index - 1) % 8]);
    painter.setPen(Qt::black);
    painter.drawRect(2 + (index % 3), 2, 10, 12);
    painter.drawLine(5, 6, 10, 6);
    painter.drawLine(5, 9, 10, 9);
    return picture;
}

// Two images laid over each other, white seen through.
QPixmap overlay(const QPixmap &under, const QPixmap &over)
{
    QImage top = over.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < top.height(); ++y)
        for (int x = 0; x < top.width(); ++x)
            if (top.pixel(x, y) == qRgb(255, 255, 255))
                top.setPixel(x, y, qRgba(0, 0, 0, 0));
    QPixmap result = under;
    QPainter painter(&result);
    painter.drawImage(0, 0, top);
    return result;
}

} // namespace

void frmFinal::Form_Initialize()
{
    step("report list", [this] { loadReportList(); });
    step("remarks ids", [] {
        core::RemarksEntry &r = core::app().RemarksEntryResult;
        r.SpecimenID = r.TransplantID = r.DialysisID = QStringLiteral("0");
    });
    step("order grid", [this] { layOutOrderGrid(); });
    step("profile grid", [this] { layOutProfileGrid(); });
    step("pick lists", [this] {
        for (widgets::CheckListBox *list :
             {lstListLaboratory, lstListXray, lstListUltra, lstListOthers})
            list->clear();
    });
    step("pending texts", [] {
        core::app().ExamPendingPrefix = QStringLiteral("The same exam had been requested at...");
        core::app().ExamPendingSuffix = QStringLiteral("   and it is Pending...");
    });
    fillPickLists();
}

void frmFinal::layOutOrderGrid()
{
    widgets::FlexGrid &g = *mshflexOrders;
    g.setRedraw(false);
    // Drawing comes back even when a step below fails.
    struct Redraw
    {
        widgets::FlexGrid &grid;
        ~Redraw() { grid.setRedraw(true); }
    } redraw {g};
    g.clear();
    g.setRows(2);
    g.setCols(OrderColumnCount);
    g.setFormatString(orderFormat);
    g.setCols(OrderColumnCount);
    for (int r = 1; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            g.setTextMatrix(r, c, QString());
    // The widths follow the grid's design width, whatever room the window gives it.
    const int w = OrderGridDesignWidth;
    g.setColWidth(OrderBlank, 1);
    g.setColWidth(OrderDescription, g.colWidth(OrderBlank) + 4000);
    for (int c : {OrderDept, OrderCode, OrderQty})
        g.setColWidth(c, share(w, 13, 500));
    core::LoadSettings();
    g.setColWidth(OrderAmount, core::app().HospitalSettings.IsShowAmount ? share(w, 13, 500) : 0);
    for (int c : {OrderSection, OrderStat})
        g.setColWidth(c, share(w, 13, 500));
    // Narrow enough that the last column ends inside the grid.
    g.setColWidth(OrderRemarks, share(w, 13, 2800));
    for (int c = OrderList; c < OrderColumnCount; ++c)
        g.setColWidth(c, 0);
    g.setRowHeightMin(g.rowHeight(1));
}

void frmFinal::layOutProfileGrid()
{
    widgets::FlexGrid &g = *mshflexProfileList;
    g.clear();
    g.setRows(2);
    g.setCols(5);
    g.setFormatString(profileFormat);
    for (int c = 0; c < 5; ++c)
        g.setTextMatrix(1, c, QString());
    static const int widths[5] = {1, 700, 2000, 700, 2000};
    for (int c = 0; c < 5; ++c)
        g.setColWidth(c, widths[c]);
}

void frmFinal::fillPickLists()
{
    for (const ExamCatalogue &catalogue : examCatalogues()) {
        // The six pickers' lists belong to their windows; only the workspace's own are filled.
        widgets::CheckListBox *list = nullptr;
        const QString name = QString::fromLatin1(catalogue.list);
        if (name == QLatin1String("lstListLaboratory"))
            list = lstListLaboratory;
        else if (name == QLatin1String("lstListXray"))
            list = lstListXray;
        else if (name == QLatin1String("lstListUltra"))
            list = lstListUltra;
        if (!list)
            continue;
        step(catalogue.table, [&] {
            const QStringList lines = readExamCatalogue(core::db(), catalogue);
            for (const QString &line : lines)
                list->addItem(line);
        });
    }
    step("STATION..OtherExams", [&] {
        for (const QString &line : readOtherDepartments(core::db()))
            lstListOthers->addItem(line);
    });
    // The six exam pickers fill their own lists, which loads them hidden.
    step("exam pickers", [] {
        if (const auto &fill = hooks().fillExamPickers)
            fill();
    });
}

void frmFinal::loadReportList()
{
    widgets::FlexGrid &g = *mshflexReports;
    g.clear();
    g.setColumns(reportColumns);
    g.setRows(2);
    data::Recordset rs = core::db().open(
        QStringLiteral("Select ReportType,'',ReportName [Report Name] From "
                       "STATION..tbNurse_ReportList Where RecordStatus=1 Order By ReportName"));
    if (rs.eof()) {
        // The empty list keeps its heading over the icon column, as it is first laid out.
        g.setTextMatrix(0, ReportNameColumn, QString());
        g.setTextMatrix(0, ReportIconColumn, QStringLiteral("Report Name"));
        g.setEnabled(false);
        return;
    }
    g.bind(rs);
    g.setEnabled(true);
    setReportIcons();
}

void frmFinal::setReportIcons()
{
    widgets::FlexGrid &g = *mshflexReports;
    if (!m_reportImages) {
        m_reportImages = new widgets::ImageList;
        for (int i = 1; i <= 24; ++i)
            m_reportImages->add(QStringLiteral("report%1").arg(i), reportPicture(i));
    }
    const widgets::ImageList &images = *m_reportImages;
    for (int r = 1; r < g.rows(); ++r) {
        g.setRow(r);
        g.setCol(ReportIconColumn);
        g.setRowHeight(r, 280);
        QPixmap picture;
        if (r == 3)
            picture = overlay(images.picture(3), images.picture(4));
        else if (r == 4)
            picture = overlay(images.picture(6), images.picture(5));
        else if (r <= 5)
            picture = images.picture(r);
        else
            picture = images.picture(std::min(r + 1, images.count()));
        g.setCellPicture(r, ReportIconColumn, picture);
    }
    // Walking the rows left the list on its last one: it opens at its top, every row whole.
    g.setRow(1);
    g.scrollToTop();
}

} // namespace workspace
