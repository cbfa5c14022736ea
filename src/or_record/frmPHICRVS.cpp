/*
 * Searches MEDICARE's procedure list by part of a code or description and hands one row's code,
 * description and unit back. pick drives it: it sets m_key, loads the window, shows it modally and
 * reads the three result members. onLoad builds the controls and runs the first search; later ones
 * go from txtKey through m_key and queryRVSCodes to showCodes. select fills the result members and
 * close empties them.
 */
#include "or_record/frmPHICRVS.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "platform/data/connection.h"
#include "platform/data/like_pattern.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/column_fit.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/window_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace or_record {

namespace {

using widgets::place;

// Column 0 has no width and no field, so the visible columns count from 1. showCodes passes 2, the
// description's position, to fitColumns; that number must follow if a column is added before it.
const widgets::GridColumns rvsColumns {
    {.width = 0},
    {.heading = QStringLiteral("PHIC Code"),
     .width = 1100,
     .alignment = Qt::AlignLeft | Qt::AlignVCenter,
     .field = QStringLiteral("RVSCODE")},
    {.heading = QStringLiteral("Description"),
     .width = 9400,
     .alignment = Qt::AlignLeft | Qt::AlignVCenter,
     .field = QStringLiteral("DESCRIPTION")},
    {.heading = QStringLiteral("Unit"),
     .width = 800,
     .alignment = Qt::AlignLeft | Qt::AlignVCenter,
     .field = QStringLiteral("UNIT")},
};

} // namespace

frmPHICRVS::frmPHICRVS()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::CenterScreen | widgets::NoTaskbar)
{ }

void frmPHICRVS::onLoad()
{
    setObjectName(QStringLiteral("frmPHICRVS"));
    setWindowTitle(QStringLiteral("PHIC (RVS Code)"));
    resizeTwips(11895, 6060);
    QFont bold = font();
    bold.setBold(true);
    Label1 = place(new QLabel(QStringLiteral("RVS Code/Description:"), this), 120, 150, 2100, 285);
    Label1->setFont(bold);
    txtKey = place(new QLineEdit(this), 2280, 120, 8900, 315);
    txtKey->setObjectName(QStringLiteral("txtKey"));
    cmdSearch = place(new widgets::PictureButton(this), 11220, 120, 435, 315);
    // The search pictures of the other pickers: a blank face tells nobody what it does.
    cmdSearch->setPicture(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    mshflexEntry = place(new widgets::FlexGrid(this), 120, 555, 11535, 4800);
    mshflexEntry->setSelectionByRow(true);
    cmdSelect = place(new QPushButton(QStringLiteral("&Select"), this), 8880, 5475, 1335, 420);
    cmdSelect->setFont(bold);
    cmdClose = place(new QPushButton(QStringLiteral("&Close"), this), 10320, 5475, 1335, 420);
    // An auto-default button of a Qt dialog is pressed by Enter, while Enter in txtKey has to
    // search and nothing else.
    for (QPushButton *b : {static_cast<QPushButton *>(cmdSearch), cmdSelect, cmdClose})
        b->setAutoDefault(false);

    connect(widgets::ControlEvents::of(txtKey), &widgets::ControlEvents::keyPress, this,
            [this](int &keyAscii) {
                // keyAscii is a reference, so the typed letter itself is replaced: 'a' (97)
                // becomes 'A' (65). Enter, 13, has no upper case and still meets the test below.
                keyAscii = QChar(keyAscii).toUpper().unicode();
                if (keyAscii == 13)
                    search();
            });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { search(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(mshflexEntry, &widgets::FlexGrid::dblClick, this, [this] { select(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });

    showCodes(queryRVSCodes());
}

void frmPHICRVS::SetKey(const QString &key)
{
    // onLoad searches with m_key and creates txtKey, so the key is stored before the load and the
    // box filled after it.
    m_key = key;
    load();
    txtKey->setText(key);
}

RvsPick frmPHICRVS::pick(const QString &key)
{
    auto &dialog = widgets::instance<frmPHICRVS>();
    // The instance is reused: unloading first makes load() build and search again with the new
    // key.
    dialog.unload();
    dialog.m_key = key;
    dialog.load(); // the load searches for the key; a failure passes to the caller
    dialog.txtKey->setText(key);
    dialog.showModal();
    const RvsPick result {dialog.PHICCode(), dialog.PHICDescription(), dialog.Unit()};
    dialog.unload();
    return result;
}

// Leaves one heading row and one blank row with the cursor on it, which is what a search without
// hits shows.
void frmPHICRVS::InitRVSGrid()
{
    mshflexEntry->clear();
    mshflexEntry->setColumns(rvsColumns);
    mshflexEntry->setRows(2);
    mshflexEntry->setFixedRows(1);
    mshflexEntry->setRow(1);
}

// A blank key adds no WHERE and lists every procedure. The outer join keeps procedures without a
// TBMEDRVS row; their unit is Null.
data::Recordset frmPHICRVS::queryRVSCodes() const
{
    QString sql = QStringLiteral(
        "SELECT MP.RVSCODE, UPPER(MP.DESCRIPTION) AS DESCRIPTION, MP.PACKAGEID, RVS.UNIT "
        "FROM MEDICARE..TBMED_PROCEDURES AS MP "
        "LEFT OUTER JOIN MEDICARE..TBMEDRVS AS RVS ON RVS.NODE_KEY = MP.RVSCODE ");
    data::Params params;
    // The text is data: its wildcards match themselves and an apostrophe stays one.
    if (!values::trim(m_key).isEmpty()) {
        sql += QStringLiteral("WHERE MP.RVSCODE LIKE ? ESCAPE '\\' OR MP.DESCRIPTION LIKE ? "
                              "ESCAPE '\\'");
        params << data::likeContains(m_key) << data::likeContains(m_key);
    }
    return core::db().open(sql, params);
}

void frmPHICRVS::showCodes(const data::Recordset &rs)
{
    InitRVSGrid();
    if (rs.eof()) {
        widgets::msgBox(QStringLiteral("Sorry, no match for code or description was found."),
                        widgets::vbInformation, QStringLiteral("Notification"));
        return;
    }
    mshflexEntry->bind(rs);
    // One empty row after the hits.
    mshflexEntry->setRows(mshflexEntry->rows() + 1);
    // The code and the unit whole; the description takes the room left.
    widgets::fitColumns(mshflexEntry, 2);
    // Back on the first hit, so Select works without a click in the grid.
    mshflexEntry->setRow(1);
}

void frmPHICRVS::search()
{
    m_key = txtKey->text();
    // A failing search keeps the grid as it was.
    data::Recordset rs;
    if (!core::guarded(this, [&] { rs = queryRVSCodes(); }))
        return;
    showCodes(rs);
}

// A row without a record gives three empty values, the same answer as Close. accept() then ends
// the modal show that pick waits on.
void frmPHICRVS::select()
{
    const data::Recordset row = mshflexEntry->record(mshflexEntry->row());
    const bool hit = !row.eof();
    m_code = hit ? widgets::FlexGrid::cellText(row.field(QStringLiteral("RVSCODE"))) : QString();
    m_description
        = hit ? widgets::FlexGrid::cellText(row.field(QStringLiteral("DESCRIPTION"))) : QString();
    m_unit = hit ? widgets::FlexGrid::cellText(row.field(QStringLiteral("UNIT"))) : QString();
    accept();
}

// The results are emptied before the unload, so that pick reads three empty strings and not an
// earlier choice.
void frmPHICRVS::close()
{
    m_code.clear();
    m_description.clear();
    m_unit.clear();
    unload();
}

} // namespace or_record
