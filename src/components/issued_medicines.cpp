/*
 * Offers the stock card lines issued to one admission in a pick list and answers the chosen item's
 * code. Both public methods go through one private routine, which takes the item class from
 * DrugsORCSR, lets the list query through a callback, and leaves the picked line's slip and
 * quantity in the object's public members. DrugsORCSR and the connection are read at each call, so
 * they must be set first.
 */
#include "components/drug_item.h"
#include "components/other_components.h"
#include "components/pick_list_dialog.h"
#include "platform/data/connection.h"
#include "platform/data/like_pattern.h"
#include "platform/widgets/msgbox.h"

namespace components::IssuedMedsLib {

namespace {

// The admission's issue lines of one item class, per charge slip and item, with what is still
// out (issued less revokes) and what was returned, credited on the stock card or recorded
// without a credit yet; a slip when given, a code or name prefix.
data::Recordset issuedLines(data::Connection &db, const QString &idNum, const QString &itemClass,
                            const QString &chargeSlip, const QString &text)
{
    const QString pattern = data::likePrefix(text.trimmed());
    // The values follow the order of the question marks: the first admission number belongs to the
    // returns expression put in at %1, ahead of the WHERE clause's own. With rows of 10 and, as
    // type C, -3, Issued is 10 and the first part of Returned is 3. An empty slip number switches
    // the slip condition off.
    return db.open(
        QStringLiteral(
            "SELECT S.RefNum AS ChargeSlip, S.ItemID, "
            "CONCAT(RTRIM(ISNULL(M.DrugName, '')), ' ', RTRIM(ISNULL(M.Description, ''))) "
            "AS ItemName, "
            "SUM(CASE WHEN ISNULL(S.TransType, '') <> 'C' THEN S.Quantity ELSE 0 END) AS Issued, "
            "SUM(CASE WHEN S.TransType = 'C' THEN ABS(S.Quantity) ELSE 0 END) + %1 AS Returned "
            "FROM INVENTORY..tbInvStockCard S "
            "JOIN INVENTORY..tbInvItemProfile P ON P.ItemID = S.ItemID "
            "LEFT JOIN INVENTORY..tbInvMaster M ON M.ItemID = S.ItemID "
            "WHERE S.IDNum = ? AND P.ItemClass = ? AND (? = '' OR S.RefNum = ?) "
            "AND (S.ItemID LIKE ? ESCAPE '\\' OR M.DrugName LIKE ? ESCAPE '\\') "
            "GROUP BY S.RefNum, S.ItemID, M.DrugName, M.Description "
            "HAVING SUM(CASE WHEN ISNULL(S.TransType, '') <> 'C' THEN S.Quantity ELSE 0 END) > 0 "
            "ORDER BY S.RefNum, M.DrugName")
            .arg(DrugItemLib::uncreditedReturnsSql(QStringLiteral("?"), QStringLiteral("S.RefNum"),
                                                   QStringLiteral("S.ItemID"))),
        {idNum.trimmed(), idNum.trimmed(), itemClass, chargeSlip.trimmed(), chargeSlip.trimmed(),
         pattern, pattern});
}

} // namespace

QString clsIssuedMedicines::pick(const QString &idNum, const QString &chargeSlip,
                                 const QString &title)
{
    // Reset first, so a cancelled list leaves an empty slip and 0 rather than the last pick.
    Chargeslip.clear();
    IssuedQuantity = 0;
    data::Connection *db = connection();
    if (!db)
        return {};
    const QString itemClass = DrugsORCSR ? QStringLiteral("20") : QStringLiteral("21");
    frmPickList list(
        title,
        {{.field = QStringLiteral("ChargeSlip"), .heading = QStringLiteral("Charge Slip")},
         {.field = QStringLiteral("ItemID"), .heading = QStringLiteral("Code")},
         {.field = QStringLiteral("ItemName"), .heading = QStringLiteral("Description")},
         {.field = QStringLiteral("Issued"), .heading = QStringLiteral("Issued")},
         {.field = QStringLiteral("Returned"), .heading = QStringLiteral("Returned")}},
        [db, idNum, itemClass, chargeSlip](const QString &text) {
            return issuedLines(*db, idNum, itemClass, chargeSlip, text);
        });
    if (!list.offer())
        return {};
    Chargeslip = list.pickedText(QStringLiteral("ChargeSlip"));
    // The issued figure alone: for a line with 10 issued and 3 returned this is 10.
    IssuedQuantity = list.picked(QStringLiteral("Issued")).toDouble();
    return list.pickedText(QStringLiteral("ItemID"));
}

QString clsIssuedMedicines::ListIssuedbyDrugs(const QString &idNum, const QString &title)
{
    // The empty slip opens the list to every charge slip of the admission.
    return pick(idNum, QString(), title);
}

QString clsIssuedMedicines::ShowList(const QString &idNum, const QString &chargeSlip,
                                     const QString &patientName)
{
    const QString kind = DrugsORCSR ? QStringLiteral("Medicines") : QStringLiteral("Supplies");
    // Filling all three places in one arg() call keeps a percent sign in a patient's name from
    // being taken as a place marker.
    return pick(idNum, chargeSlip,
                QStringLiteral("Issued %1 of %2 on Charge Slip %3")
                    .arg(kind, patientName.trimmed(), chargeSlip.trimmed()));
}

} // namespace components::IssuedMedsLib
