// The RVS code picker (search, no match, Select, Close, wildcards and apostrophes as text) and
// the record's read, STATION..Get_DRChartDetails (arguments in, columns out, no row for 0).
#include "or_record/frmPHICRVS.h"
#include "or_record_fixture.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/picture_button.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using or_record::frmPHICRVS;

namespace {

// Four codes are in reach of the picker: 59514 from the base fixture and the three added here.
// run() opens the picker modally and the body works its controls; column() reads the grid back.
class RvsPicker : public OrRecordTest
{
protected:
    void SetUp() override
    {
        OrRecordTest::SetUp();
        for (const auto &[code, description, unit] :
             {std::tuple {"10060", "Incision and drainage of abscess", QVariant(2.0)},
              std::tuple {"58150", "O'Brien 100% hysterectomy", QVariant(15)},
              std::tuple {"99999", "No unit on the scale", QVariant()}}) {
            fixture.insert(QStringLiteral("MEDICARE..tbMed_Procedures"),
                           {{"RVSCode", code}, {"Description", description}});
            // 99999 gets no row on the scale, so the picker must still list it, with an empty
            // unit.
            if (unit.isValid())
                fixture.insert(QStringLiteral("MEDICARE..tbMedRVS"),
                               {{"node_key", code}, {"Description", description}, {"Unit", unit}});
        }
    }

    static QStringList column(const frmPHICRVS &d, int col)
    {
        QStringList texts;
        // Row 0 holds the headings. The empty row that ends the grid is read too, which is why the
        // expected lists end in "".
        for (int r = 1; r < d.mshflexEntry->rows(); ++r)
            texts << d.mshflexEntry->textMatrix(r, col);
        return texts;
    }

    // The picker for `key`, driven by `body`; answers the pick.
    or_record::RvsPick run(const QString &key, const std::function<void(frmPHICRVS &)> &body)
    {
        widgets::ModalScript modal;
        // Unlike withMemo, nothing here closes the window: the body has to end with Select or
        // Close, or pick() does not return.
        modal.then([&body](QDialog *d) {
            auto *rvs = qobject_cast<frmPHICRVS *>(d);
            ASSERT_NE(rvs, nullptr);
            body(*rvs);
        });
        const or_record::RvsPick pick = frmPHICRVS::pick(key);
        EXPECT_EQ(modal.pending(), 0);
        return pick;
    }
};

} // namespace

TEST_F(RvsPicker, SearchesCodeAndDescriptionAnywhere)
{
    // The key handed to pick() is searched on opening. ABSC is found inside the description of
    // 10060, though the table holds it in mixed case, and the grid shows it in capitals.
    const auto pick = run(QStringLiteral("ABSC"), [](frmPHICRVS &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("PHIC (RVS Code)"));
        EXPECT_EQ(widgets::pixelsToTwips(d.width()), 11895);
        EXPECT_EQ(d.mshflexEntry->textMatrix(0, 1), QStringLiteral("PHIC Code"));
        EXPECT_EQ(column(d, 1), (QStringList {"10060", ""})) << "hits, then one empty row";
        EXPECT_EQ(column(d, 2), (QStringList {"INCISION AND DRAINAGE OF ABSCESS", ""}));
        EXPECT_EQ(column(d, 3), (QStringList {"2", ""}));
        // Searching again from the box: every key upper-cased, Enter searches.
        d.txtKey->clear();
        d.txtKey->setFocus();
        QTest::keyClicks(d.txtKey, QStringLiteral("999"));
        QTest::keyClick(d.txtKey, Qt::Key_Return);
        EXPECT_EQ(column(d, 1), (QStringList {"99999", ""}));
        EXPECT_EQ(column(d, 3), (QStringList {"", ""})) << "no scale row, no unit";
        // No row is chosen first: Select takes the row the search left current, here the single
        // hit 99999.
        d.cmdSelect->click();
    });
    EXPECT_EQ(pick.code, QStringLiteral("99999"));
    EXPECT_EQ(pick.description, QStringLiteral("NO UNIT ON THE SCALE"));
    EXPECT_EQ(pick.unit, QString());
}

TEST_F(RvsPicker, BlankListsEverythingAndTheEmptyRowSelectsNothing)
{
    const auto pick = run(QStringLiteral("  "), [](frmPHICRVS &d) {
        EXPECT_EQ(column(d, 1).size(), 5); // the fixture's 59514 and these three, then empty
        // The last row is the empty one, so Select has nothing to hand back and the pick stays
        // empty.
        d.mshflexEntry->setRow(d.mshflexEntry->rows() - 1);
        d.cmdSelect->click();
    });
    EXPECT_EQ(pick.code, QString());
    EXPECT_EQ(pick.description, QString());
}

TEST_F(RvsPicker, WildcardsAndApostrophesAreText)
{
    struct Case
    {
        const char *key;
        QStringList codes;
    };
    // Read as a wildcard, 100% would also find code 10060, and % or _ would find all four codes.
    // As text, 100% and % occur in the description of 58150 alone, and _ occurs nowhere.
    const Case cases[]
        = {{"O'B", {"58150", ""}}, {"100%", {"58150", ""}}, {"%", {"58150", ""}}, {"_", {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        widgets::MsgBoxScript boxes;
        // A message box is expected just for the key with no match, so its OK is queued for that
        // case alone.
        if (c.codes.isEmpty())
            boxes.answer(widgets::vbOK);
        run(QString::fromLatin1(c.key), [&c](frmPHICRVS &d) {
            EXPECT_EQ(column(d, 1), c.codes.isEmpty() ? QStringList {""} : c.codes);
            d.cmdClose->click();
        });
        EXPECT_EQ(boxes.texts(),
                  c.codes.isEmpty()
                      ? QStringList {"Sorry, no match for code or description was found."}
                      : QStringList());
    }
}

TEST_F(RvsPicker, CloseAnswersNothingAndAFailingSearchKeepsTheGrid)
{
    const auto pick = run(QStringLiteral("10060"), [this](frmPHICRVS &d) {
        // The failure is armed after the opening search has filled the grid, so it strikes the
        // search clicked below, and the hit 10060 has to survive it.
        fixture.connection().failStatement(1);
        widgets::MsgBoxScript boxes;
        boxes.answer(widgets::vbOK);
        d.txtKey->setText(QStringLiteral("58150"));
        EXPECT_FALSE(d.cmdSearch->picture().isNull()) << "the search button has its face";
        d.cmdSearch->click();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Notification"));
        EXPECT_EQ(column(d, 1), (QStringList {"10060", ""})) << "grid kept";
        // A current row must not count as a choice: Close answers an empty pick even so.
        d.mshflexEntry->setRow(1);
        d.cmdClose->click();
    });
    EXPECT_EQ(pick.code, QString());
    EXPECT_EQ(pick.unit, QString());
}

TEST_F(OrRecordTest, DRChartDetailsReadsOneRecordWithNames)
{
    // D99 is no doctor of the fixture, which makes the name lookup fail without losing the
    // record's row. OperationTime1 is given as text and must come back as a date-time: 2:15 PM on
    // 3/7/2024 reads as 14:15 on 7 March.
    const QString number = addRecord({{"SurgeonID1", "D01"},
                                      {"AnestheID", "D99"},
                                      {"CnurseID1", "N010"},
                                      {"PostOPTO", 2},
                                      {"OperationTime1", "3/7/2024 2:15:00 PM"}});
    data::Connection &c = fixture.connection();
    const auto call = [&c](const QString &hosp, const QString &id, const QString &num) {
        return c.call(QStringLiteral("STATION..Get_DRChartDetails"), {hosp, id, num});
    };
    const data::Recordset rs = call("H001", "A001", number);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field("Surgeon1").toString(), QStringLiteral("RIZAL, JOSE"));
    EXPECT_FALSE(rs.field("Anesthesiologist").isValid()) << "an unknown code has no name";
    EXPECT_EQ(rs.field("CNurse1").toString(), QStringLiteral("SANTOS ,ANA "));
    EXPECT_EQ(rs.field("Procedures").toString(), QStringLiteral("CESAREAN SECTION"));
    EXPECT_EQ(rs.field("OperationTime1").toDateTime(), QDateTime(QDate(2024, 3, 7), QTime(14, 15)))
        << "a time with its day";
    EXPECT_EQ(rs.field("PostOPTO").toInt(), 2);
    // For these names the test asks only that the result has the column, not what it holds.
    for (const char *column : {"SpecificDesc", "Prophylaxis", "SurgeonSignID", "CaseNumber",
                               "AsstNurse1", "ARODoctor", "Nurse3Name", "Maintenance"})
        EXPECT_TRUE(rs.hasField(QString::fromLatin1(column))) << column;
    EXPECT_TRUE(call("H001", "A001", "0").eof());
    EXPECT_TRUE(call("H001", "A002", number).eof()) << "another admission's number";
    // A text that is no number finds nothing and does not raise an error.
    EXPECT_TRUE(call("H001", "A001", "x").eof());
}
