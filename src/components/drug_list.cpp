/*
 * Shows a searchable pick list of drugs or of generic names and answers the code of the row
 * picked. Each full ShowList gets the connection, describes the columns and hands the dialog a
 * function that runs a query for a given search text; the box's text starts the search. The drug
 * list chooses between two queries, by item class or by location, while its shorter form only
 * fills in the class. An empty answer means that nothing was picked or that there was no
 * connection.
 */
#include "components/drug_list.h"

#include "components/drug_item.h"
#include "components/pick_list_dialog.h"
#include "platform/data/connection.h"
#include "platform/data/like_pattern.h"
#include "platform/widgets/msgbox.h"

#include <QLineEdit>

namespace components::DrugListLib {

namespace {

// Both queries answer the same four columns, so the dialog's columns fit either one. A null Status
// counts as active. The pattern is bound twice, once for the code and once for the name, and the
// values must stay in the order of the question marks.
data::Recordset itemsOf(data::Connection *db, const QString &where, const QString &text)
{
    const QString pattern = data::likePrefix(text.trimmed());
    // For an item class the stock of all locations is summed per item: rows of 5 and 7 show 12,
    // and an item with no stock row still appears with 0.
    if (DrugItemLib::isItemClass(where))
        return db->open(
            QStringLiteral("SELECT M.ItemID, M.DrugName, M.Description, "
                           "(SELECT ISNULL(SUM(S.OnHand), 0) FROM INVENTORY..tbInvLocationStock S "
                           "WHERE S.ItemID = M.ItemID) AS OnHand "
                           "FROM INVENTORY..tbInvMaster M JOIN INVENTORY..tbInvItemProfile P "
                           "ON P.ItemID = M.ItemID WHERE P.ItemClass = ? "
                           "AND ISNULL(M.Status, 0) = 0 "
                           "AND (M.ItemID LIKE ? ESCAPE '\\' OR M.DrugName LIKE ? ESCAPE '\\') "
                           "ORDER BY M.DrugName, M.ItemID"),
            {where, pattern, pattern});
    // Here the join leaves out items that have no stock row at the location, and OnHand is that
    // row's own figure.
    return db->open(
        QStringLiteral("SELECT M.ItemID, M.DrugName, M.Description, S.OnHand "
                       "FROM INVENTORY..tbInvMaster M JOIN INVENTORY..tbInvLocationStock S "
                       "ON S.ItemID = M.ItemID WHERE S.LocationID = ? AND ISNULL(M.Status, 0) = 0 "
                       "AND (M.ItemID LIKE ? ESCAPE '\\' OR M.DrugName LIKE ? ESCAPE '\\') "
                       "ORDER BY M.DrugName, M.ItemID"),
        {where, pattern, pattern});
}

} // namespace

QString clsListDrugs::ShowList(QLineEdit *box, bool multiple, QString &location)
{
    Q_UNUSED(multiple)
    data::Connection *db = connection();
    if (!db)
        return {};
    // A trimmed copy is used, so " 20 " selects the same as "20" and the caller's string stays
    // unchanged.
    const QString where = location.trimmed();
    frmPickList list(
        QStringLiteral("Medicines and Supplies"),
        {{.field = QStringLiteral("ItemID"), .heading = QStringLiteral("Code")},
         {.field = QStringLiteral("DrugName"), .heading = QStringLiteral("Name")},
         {.field = QStringLiteral("Description"), .heading = QStringLiteral("Description")},
         {.field = QStringLiteral("OnHand"), .heading = QStringLiteral("On Hand")}},
        [db, where](const QString &text) { return itemsOf(db, where, text); },
        box ? box->text().trimmed() : QString());
    // Closing the list without a pick gives the same empty answer as having no connection, so a
    // caller can't tell the two apart.
    if (!list.offer())
        return {};
    return list.pickedText(QStringLiteral("ItemID"));
}

QString clsListDrugs::ShowList(QLineEdit *box, bool multiple)
{
    // A named variable is needed because the longer form takes the location by non-const
    // reference, which can't bind to a temporary.
    QString medicines = QStringLiteral("20");
    return ShowList(box, multiple, medicines);
}

} // namespace components::DrugListLib

namespace components::GenericListLib {

QString clsListGeneric::ShowList(QLineEdit *box, bool multiple)
{
    Q_UNUSED(multiple)
    data::Connection *db = connection();
    if (!db)
        return {};
    frmPickList list(
        QStringLiteral("Generic Names"),
        {{.field = QStringLiteral("GenericID"), .heading = QStringLiteral("Code")},
         {.field = QStringLiteral("GenericName"), .heading = QStringLiteral("Generic Name")},
         {.field = QStringLiteral("ClassificationName"),
          .heading = QStringLiteral("Classification")}},
        [db](const QString &text) {
            const QString pattern = data::likePrefix(text.trimmed());
            // The two LIKE tests are the whole condition; a further AND would need parentheses
            // around them, as AND binds tighter than OR.
            return db->open(QStringLiteral("SELECT GenericID, GenericName, ClassificationName "
                                           "FROM INVENTORY..tbInvGeneric WHERE GenericID LIKE ? "
                                           "ESCAPE '\\' OR GenericName LIKE ? ESCAPE '\\' "
                                           "ORDER BY GenericName, GenericID"),
                            {pattern, pattern});
        },
        box ? box->text().trimmed() : QString());
    if (!list.offer())
        return {};
    return list.pickedText(QStringLiteral("GenericID"));
}

} // namespace components::GenericListLib
