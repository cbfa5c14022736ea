/*
 * Finds the specimen of one laboratory exam and leaves its ID in the application state's
 * SelectedSpecimenID. LoadData reads the exam's specimens: a single row is selected at once, no
 * row leaves the ID empty, and several rows fill a list from which a double-click picks.
 * askSpecimen drives this, opening the dialog only for several rows, and reads the shared ID back
 * once the dialog is done.
 */
#include "orders/frmSpecimenEntry.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/window_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orders {

using widgets::place;

namespace {

constexpr int windowWidth = 4560;
constexpr int windowHeight = 3210;

} // namespace

frmSpecimenEntry::frmSpecimenEntry()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NoControlBox | widgets::CenterOwner)
{ }

void frmSpecimenEntry::onLoad()
{
    setObjectName(QStringLiteral("frmSpecimenEntry"));
    // The title bar says what the band says; left empty, the window manager would show the
    // program's name there.
    setWindowTitle(QStringLiteral("Specimen Entry"));
    resizeTwips(windowWidth, windowHeight);
    Picture1 = widgets::addTitleStrip(this, QStringLiteral("Specimen Entry"), windowWidth);
    txtSpecimen = new QLineEdit(this);
    txtSpecimen->setObjectName(QStringLiteral("txtSpecimen"));
    place(txtSpecimen, 120, 600, 3780, 315);
    cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setAutoDefault(false);
    place(cmdSearch, 3960, 585, 480, 345);
    grdSpecimen = new widgets::FlexGrid(this);
    grdSpecimen->setObjectName(QStringLiteral("grdSpecimen"));
    grdSpecimen->setFixedRows(0);
    grdSpecimen->setFixedCols(0);
    grdSpecimen->setSelectionByRow(true);
    grdSpecimen->hide();
    place(grdSpecimen, 120, 960, 4320, 1560);
    cmdEnter = new QPushButton(QStringLiteral("&Enter"), this);
    cmdEnter->setAutoDefault(false);
    place(cmdEnter, 3120, 2640, 1320, 420);

    // LoadData and pick also set this text from code, which can fire the handler; the tests in
    // showListAgain keep the list from reappearing then.
    connect(txtSpecimen, &QLineEdit::textChanged, this, [this] { showListAgain(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { showListAgain(); });
    connect(grdSpecimen, &widgets::FlexGrid::dblClick, this, [this] { pick(); });
    // Closing picks nothing by itself: without a double-click the ID stays empty, as LoadData left
    // it.
    connect(cmdEnter, &QPushButton::clicked, this, [this] { unload(); });
    LoadData();
}

void frmSpecimenEntry::FormatSpecimenGrid()
{
    // The ID column has width 0, so only the name is seen; pick takes the ID from the bound
    // record.
    grdSpecimen->setColumns({{QString(), 0, {}, QStringLiteral("SpecimenID")},
                             {QString(), 3975, Qt::AlignLeft, QStringLiteral("Specimen")}});
}

void frmSpecimenEntry::LoadData()
{
    // Comes first because the code below uses the controls that onLoad creates.
    load();
    // Reset before the query, so a failed read leaves an empty ID and no dialog in askSpecimen,
    // and clearing the text below cannot bring back the previous exam's list.
    m_moreThanOne = false;
    core::app().SelectedSpecimenID.clear();
    data::Recordset rs;
    try {
        // The outer join keeps exam rows without a matching specimen. One row with a null
        // SpecimenID therefore still counts as 1 and gives ID "47" with the text "NONE"; a count
        // of 0 means the exam has no row at all.
        rs = core::db().open(QStringLiteral("SELECT ISNULL(A.SpecimenID, '47') AS SpecimenID, "
                                            "ISNULL(B.Specimen, 'NONE') AS Specimen "
                                            "FROM BUILD_FILE..tbcoLabSpecimenExam A "
                                            "LEFT OUTER JOIN BUILD_FILE..tbcoLabSpecimen B "
                                            "ON A.SpecimenID = B.SpecimenID "
                                            "WHERE A.LabExamID = ? ORDER BY Specimen"),
                             {ItemID.toString()});
    } catch (const data::DbError &error) {
        grdSpecimen->hide();
        core::ShowError(error);
        return;
    }
    const int count = int(rs.rows().size());
    if (count == 1) {
        txtSpecimen->setText(rs.text(QStringLiteral("Specimen")));
        core::app().SelectedSpecimenID = rs.text(QStringLiteral("SpecimenID"));
        txtSpecimen->setReadOnly(true);
        grdSpecimen->hide();
    } else if (count == 0) {
        txtSpecimen->clear();
        grdSpecimen->hide();
    } else {
        grdSpecimen->setEnabled(true);
        grdSpecimen->show();
        txtSpecimen->setReadOnly(false);
        FormatSpecimenGrid();
        grdSpecimen->bind(rs);
        m_moreThanOne = true;
    }
}

void frmSpecimenEntry::showListAgain()
{
    // Blanks count as empty. While a name stands in the box, the search button does nothing; it
    // must be erased first.
    if (!txtSpecimen->text().trimmed().isEmpty() || !m_moreThanOne)
        return;
    grdSpecimen->show();
    // With no fixed rows, row 0 is the first specimen, not a heading.
    grdSpecimen->setRow(0);
}

void frmSpecimenEntry::pick()
{
    // Without a record under the current row, the earlier choice and the open list stay as they
    // are.
    const data::Recordset specimen = grdSpecimen->record(grdSpecimen->row());
    if (specimen.eof())
        return;
    core::app().SelectedSpecimenID = specimen.text(QStringLiteral("SpecimenID"));
    txtSpecimen->setText(specimen.text(QStringLiteral("Specimen")));
    grdSpecimen->hide();
}

QString askSpecimen(const QString &itemId)
{
    auto &dialog = widgets::instance<frmSpecimenEntry>();
    dialog.ItemID = itemId;
    dialog.LoadData();
    if (dialog.Morethan1())
        dialog.showModal();
    return core::app().SelectedSpecimenID;
}

} // namespace orders
