/*
 * Checks that text typed into the code search is matched literally, so that %, _ and [ don't act
 * as wildcards. The fixture stores doctors and revenue items whose names or codes contain such
 * characters. A helper then runs a search, reads the first column of the modal list from a
 * scripted handler and cancels the dialog. The test compares the codes read, order included, with
 * a table of cases for two search kinds.
 */
#include "components/code_search.h"
#include "components/pick_list_dialog.h"
#include "platform/widgets/msgbox.h"
#include "test_database.h"

#include <QTableWidget>

using namespace components;
using widgets::ModalScript;

namespace {

// Typed search text is data: its LIKE wildcards match only themselves, in every kind.
class CodeSearchPattern : public ComponentsTest
{
protected:
    void SetUp() override
    {
        ComponentsTest::SetUp();
        const char *doctors[][2] = {{"D001", "DE_LA CRUZ"},
                                    {"D002", "DELA CRUZ"},
                                    {"D003", "100% REYES"},
                                    {"D004", "REYES"}};
        for (const auto &d : doctors)
            db.ward.doctor(d[0], d[1], {}, {{"Status", "A"}});
        const char *items[][2] = {{"OR_1", "LIGATION"}, {"ORX1", "CURETTAGE"}, {"OR%2", "REPAIR"}};
        for (const auto &i : items)
            db.insert("BUILD_FILE..tbCoOtherRevenue",
                      {{"OtherRevenueID", i[0]}, {"Description", i[1]}, {"OtherSectionID", "OR"}});
        codes.Connection(*db.connection);
        codes.OtherSectionID = QStringLiteral("OR");
    }

    // The codes the list shows for a typed text; the list is then cancelled.
    QStringList listed(const QString &text, int kind)
    {
        QStringList shown;
        ModalScript dialogs;
        // Queued before the search starts, because the handler is what reads and closes the list
        // while SearchListing is running. A dialog of another class casts to null, which leaves
        // the result empty but still gets the dialog rejected.
        dialogs.then([&shown](QDialog *dialog) {
            auto *list = qobject_cast<frmPickList *>(dialog);
            for (int r = 0; list && r < list->grdList->rowCount(); ++r)
                shown << list->grdList->item(r, 0)->text();
            dialog->reject();
        });
        codes.SearchListing(text, kind);
        return shown;
    }

    TestDatabase db;
    CodeFinderLib::clsCodeSearch codes;
};

TEST_F(CodeSearchPattern, WildcardsInTypedTextMatchThemselves)
{
    struct Case
    {
        int kind;
        QString typed;
        QStringList codes;
    };
    // As a wildcard, "DE_" would also find D002, DELA CRUZ, and "OR_" would also find ORX1. The
    // three codes for "OR" come in the order of their descriptions, CURETTAGE, LIGATION, REPAIR,
    // not in the order of insertion.
    const Case cases[] = {
        {1, "DE_", {"D001"}},  {1, "%", {}}, // a prefix: no name starts with "%"
        {1, "100%", {"D003"}}, {1, "[", {}},          {1, "DE", {"D001", "D002"}},
        {21, "OR_", {"OR_1"}}, {21, "OR%", {"OR%2"}}, {21, "OR", {"ORX1", "OR_1", "OR%2"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(listed(c.typed, c.kind), c.codes) << c.kind << " " << c.typed.toStdString();
}

} // namespace
