// The demo station, switched to either chart variant by one settings row, shows a filled record
// on the nurse's road: operating-room index, the mother's procedure, the record window.
#include "chart_fixture.h"
#include "core/load_settings.h"
#include "database/demo/demo_data.h"
#include "or_chart/frmChart_QZ.h"
#include "or_record/frmSurgicalMemo.h"
#include "platform/widgets/flex_grid.h"
#include "shell/frmPatientIndex.h"

#include <QPlainTextEdit>

namespace {

using or_chart::frmChart;
using or_chart::frmChart_QZ;

class DemoVariants : public ChartTest
{
protected:
    void SetUp() override
    {
        testsupport::WindowTest::SetUp();
        setUpStation();
        or_chart::installChartHooks();
        database::buildDemoData(fixture.connection());
    }

    // Applies the switch as a tester would on the data folder, signs in again (the settings are
    // read), then opens the first operation of hospital number 100201 from the index.
    template<class W>
    void walkTheRoad(const QString &switchStatement, std::function<void(W &)> body)
    {
        walkTheRoad<W>(switchStatement, [&body](W &w, widgets::ModalScript &) { body(w); });
    }

    // The same, with the script of the dialogs the body's clicks show; no statement: the demo
    // as it is.
    template<class W>
    void walkTheRoad(const QString &switchStatement,
                     std::function<void(W &, widgets::ModalScript &)> body)
    {
        if (!switchStatement.isEmpty())
            fixture.connection().execute(switchStatement);
        core::LoadSettings();
        widgets::ModalScript modal;
        bool shown = false;
        modal.then([&](QDialog *dialog) {
            auto *index = qobject_cast<shell::frmPatientIndex *>(dialog);
            ASSERT_NE(index, nullptr);
            modal.then([&](QDialog *record) {
                auto *w = qobject_cast<W *>(record);
                ASSERT_NE(w, nullptr) << record->metaObject()->className();
                shown = true;
                body(*w, modal);
                if (w->isLoaded())
                    w->unload();
            });
            index->grdAdmissionList->setRow(1);
            index->grdAdmissionList_DblClick();
            index->cmdClose->click();
        });
        shell::showPatientIndex(1, QStringLiteral("100201"));
        EXPECT_TRUE(shown);
        EXPECT_EQ(modal.pending(), 0);
    }
};

TEST_F(DemoVariants, TheFullRecordSwitchedOffOpensTheFilledProcedureEntry)
{
    walkTheRoad<frmChart>(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '0' WHERE "
                                         "Field = 'EnableSurgicalMemoForm'"),
                          [](frmChart &w) {
                              EXPECT_EQ(w.txtPno->text(), QStringLiteral("100201"));
                              EXPECT_EQ(w.txtSurgeon[0]->text(), QStringLiteral("D001"));
                              EXPECT_EQ(w.lblInfo[0]->text(), QStringLiteral("VILLANUEVA, CARLOS"));
                              EXPECT_EQ(w.lblInfo[5]->text().trimmed(),
                                        QStringLiteral("REYES ,ANA CRUZ"));
                              EXPECT_EQ(w.cboORRoom->currentText(), QStringLiteral("OR ROOM 2"));
                              EXPECT_EQ(w.cboCategory->currentText(), QStringLiteral("Minor"));
                              EXPECT_EQ(w.txtPhicCode->text(), QStringLiteral("59160"));
                              EXPECT_EQ(w.txtEntry[7]->toPlainText(),
                                        QStringLiteral("Sharp curettage of the uterine cavity."));
                              EXPECT_TRUE(w.cmdReset->isVisibleTo(&w)) << "a saved record";
                          });
}

TEST_F(DemoVariants, SiteQZOpensTheFilledNursesRecordWithItsCounts)
{
    walkTheRoad<frmChart_QZ>(
        QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = 'QZ'"),
        [](frmChart_QZ &w) {
            EXPECT_EQ(w.txtORNumber->text(), QStringLiteral("OR 2"));
            EXPECT_EQ(w.lblInfo[7]->text(), QStringLiteral("NAVARRO, PAOLO"));
            EXPECT_EQ(w.cboCategory->currentText(), QStringLiteral("Minor"));
            EXPECT_EQ(w.txtEntry[2]->toPlainText(),
                      QStringLiteral("ENDOMETRIAL TISSUE FOR HISTOPATHOLOGY"));
            EXPECT_TRUE(w.txtDescription->toPlainText().startsWith(QStringLiteral("Cervix")));
            EXPECT_EQ(w.mshSponge->textMatrix(1, 1), QStringLiteral("10"));
            EXPECT_EQ(w.mshSponge->textMatrix(4, 0), QStringLiteral("ABDOMINAL PACK"));
            EXPECT_EQ(w.mshOtherCount->textMatrix(1, 1), QStringLiteral("24"));
        });
}

// Every column of a record as stored, by name, but the time and the user of the save, which
// every save writes anew.
QVariantMap storedRecord(data::Connection &c, const QString &table, const QString &number)
{
    data::Recordset rs = c.open(QStringLiteral("SELECT * FROM ") + table
                                    + QStringLiteral(" WHERE OperatingNum = ?"),
                                {number});
    QVariantMap row;
    for (const QString &name : rs.eof() ? QStringList() : rs.fieldNames())
        if (name.compare(QLatin1String("TransDate"), Qt::CaseInsensitive) != 0
            && name.compare(QLatin1String("USERID"), Qt::CaseInsensitive) != 0)
            row.insert(name, rs.field(name));
    return row;
}

// The demo's operation of 100201 runs across midnight with times never given: saved without a
// change in each of the three record windows, its row keeps every column as it was stored.
TEST_F(DemoVariants, AnUnchangedSaveAcrossMidnightKeepsEveryColumnInEachWindow)
{
    struct Case
    {
        const char *window;
        QString switchStatement;
        QString table;
    };
    const Case cases[] = {
        {"frmSurgicalMemo", QString(), QStringLiteral("STATION..tbDRChart")},
        {"frmChart",
         QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '0' WHERE Field = "
                        "'EnableSurgicalMemoForm'"),
         QStringLiteral("STATION..tbDRChart")},
        {"frmChart_QZ", QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = 'QZ'"),
         QStringLiteral("STATION..tbORMasterFile")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        QVariantMap before, after;
        const auto save = [&](auto &w, widgets::ModalScript &script, auto saveIt) {
            const QString number = core::app().SelectedRecordNum;
            before = storedRecord(fixture.connection(), c.table, number);
            ASSERT_FALSE(before.isEmpty());
            EXPECT_EQ(before.value(QStringLiteral("PatientOut")).toDateTime().date(),
                      before.value(QStringLiteral("PatientIn")).toDateTime().date().addDays(1))
                << "the demo's operation runs across midnight";
            answerValidation(script, QStringLiteral("N1001"));
            boxes.answer(widgets::vbOK);
            saveIt();
            EXPECT_EQ(boxes.shown().last().text, QStringLiteral("Details of operation saved."));
            after = storedRecord(fixture.connection(), c.table, number);
            w.unload();
        };
        const QString window = QString::fromLatin1(c.window);
        if (window == QLatin1String("frmSurgicalMemo"))
            walkTheRoad<or_record::frmSurgicalMemo>(
                c.switchStatement, [&](or_record::frmSurgicalMemo &w, widgets::ModalScript &s) {
                    save(w, s, [&w] { w.SaveOperationRecord(); });
                });
        else if (window == QLatin1String("frmChart"))
            walkTheRoad<frmChart>(c.switchStatement, [&](frmChart &w, widgets::ModalScript &s) {
                save(w, s, [&w] { w.SaveOperationRecord(); });
            });
        else
            walkTheRoad<frmChart_QZ>(c.switchStatement,
                                     [&](frmChart_QZ &w, widgets::ModalScript &s) {
                                         save(w, s, [&w] { w.cmdOption_Click(0); });
                                     });
        ASSERT_EQ(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    }
}

} // namespace
