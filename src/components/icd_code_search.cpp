/*
 * Runs the modal ICD-10 look-up: the pick list calls back with a search text, the callback queries
 * the table, and the picked row ends in the two public result strings.
 */
#include "components/icd_code_search.h"

#include "components/pick_list_dialog.h"
#include "platform/data/connection.h"
#include "platform/data/like_pattern.h"
#include "platform/widgets/msgbox.h"

namespace components::DiagCodeLib {

bool ICDCodeSearch::ValidateICDCode(const QString &searchText)
{
    // Emptied before the early returns, so a cancelled list leaves no earlier pick behind.
    ICDCode.clear();
    ICDDescription.clear();
    data::Connection *c = connection();
    if (!c)
        return false;
    frmPickList list(
        QStringLiteral("ICD-10 Codes"),
        {{.field = QStringLiteral("ICDCode"), .heading = QStringLiteral("ICD-10 Code")},
         {.field = QStringLiteral("Description"), .heading = QStringLiteral("Description")}},
        [c](const QString &text) {
            // A code matches from its start, a description anywhere; sorting makes the 500-row cap
            // keep the lowest codes.
            return c->open(
                QStringLiteral("SELECT TOP 500 ICDCode, Description "
                               "FROM MEDICARE..tbICD10 "
                               "WHERE ICDCode LIKE ? ESCAPE '\\' OR Description LIKE ? ESCAPE '\\' "
                               "ORDER BY ICDCode"),
                {data::likePrefix(text), data::likeContains(text)});
        },
        searchText.trimmed());
    if (!list.offer())
        return false;
    ICDCode = list.pickedText(QStringLiteral("ICDCode"));
    ICDDescription = list.pickedText(QStringLiteral("Description"));
    return true;
}

} // namespace components::DiagCodeLib
