#include "components/drug_list.h"

#include "components/pick_list_dialog.h"
#include "platform/data/connection.h"
#include "platform/data/like_pattern.h"
#include "platform/widgets/msgbox.h"

#include <QLineEdit>

namespace components::DrugListLib {

QString clsListDrugs::ShowList(QLineEdit *box, bool multiple, QString &location)
{
    Q_UNUSED(multiple)
    data::Connection *db = connection();
    if (!db)
        return {};
    const QString where = location.trimmed();
    frmPickList list(
        QStringLiteral("Medicines and Supplies"),
        {{QStringLiteral("ItemID"), QStringLiteral("Code")},
         {QStringLiteral("DrugName"), QStringLiteral("Name")},
         {QStringLiteral("Description"), QStringLiteral("Description")},
         {QStringLiteral("OnHand"), QStringLiteral("On Hand")}},
        [db, where](const QString &text) {
            const QString pattern = data::likePrefix(text.trimmed());
            return db->open(
                QStringLiteral(
                    "SELECT M.ItemID, M.DrugName, M.Description, S.OnHand "
                    "FROM INVENTORY..tbInvMaster M JOIN INVENTORY..tbInvLocationStock S "
                    "ON S.ItemID = M.ItemID WHERE S.LocationID = ? AND ISNULL(M.Status, 0) = 0 "
                    "AND (M.ItemID LIKE ? ESCAPE '\\' OR M.DrugName LIKE ? ESCAPE '\\') "
                    "ORDER BY M.DrugName, M.ItemID"),
                {where, pattern, pattern});
        },
        box ? box->text().trimmed() : QString());
    if (widgets::execModal(&list) != QDialog::Accepted)
        return {};
    return list.pickedText(QStringLiteral("ItemID"));
}

} // namespace components::DrugListLib
