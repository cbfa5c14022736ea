// The demo station, switched to either chart variant by one settings row, shows a filled record
// on the nurse's road: operating-room index, the mother's procedure, the record window.
#include "chart_fixture.h"
#include "core/load_settings.h"
#include "database/demo/demo_data.h"
#include "or_chart/frmChart_QZ.h"
#include "or_record/frmSurgicalMemo.h"
#include "platform/widgets/flex_grid.h"
#include "shell/frmPatientIndex.h"
#include "support/keyboard.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <sqlite3.h>

namespace {

using or_chart::frmChart;
using or_chart::frmChart_QZ;

// The three record windows, each on the demo station switched to it, and the table it keeps
// its record in.
struct RecordWindowCase
{
    const char *window;
    QString switchStatement;
    QString table;
};

const RecordWindowCase recordWindows[] = {
    {"frmSurgicalMemo", QString(), QStringLiteral("STATION..tbDRChart")},
    {"frmChart",
     QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '0' WHERE Field = "
                    "'EnableSurgicalMemoForm'"),
     QStringLiteral("STATION..tbDRChart")},
    {"frmChart_QZ", QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = 'QZ'"),
     QStringLiteral("STATION..tbORMasterFile")},
};

// Every column of a record as its file holds it, byte for byte ("<null>" for Null), but the
// time and the user of the save, which every save writes anew.
QMap<QString, QByteArray> storedBytes(const QString &folder, const QString &table,
                                      const QString &number)
{
    QMap<QString, QByteArray> row;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QDir(folder).filePath(QStringLiteral("STATION.db")).toUtf8().constData(),
                        &db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return row;
    }
    const QByteArray sql = QStringLiteral("SELECT * FROM %1 WHERE OperatingNum = ?")
                               .arg(table.section(QStringLiteral(".."), 1))
                               .toUtf8();
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    sqlite3_bind_int64(stmt, 1, number.toLongLong());
    if (stmt && sqlite3_step(stmt) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
            if (name.compare(QLatin1String("TransDate"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("USERID"), Qt::CaseInsensitive) == 0)
                continue;
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
            row.insert(name,
                       sqlite3_column_type(stmt, i) == SQLITE_NULL
                           ? QByteArray("<null>")
                           : QByteArray(text, sqlite3_column_bytes(stmt, i)));
        }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return row;
}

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

    // Opens the first operation of 100201 in the case's window and saves it without a change;
    // `before` and `after` run on the record's number around the save, `touch` on the window
    // before it (what a person does that must change nothing).
    void saveUnchanged(const RecordWindowCase &c,
                       const std::function<void(const QString &)> &before,
                       const std::function<void(const QString &)> &after,
                       const std::function<void(QWidget &)> &touch = {})
    {
        const auto save = [&](auto &w, widgets::ModalScript &script, auto saveIt) {
            const QString number = core::app().SelectedRecordNum;
            before(number);
            if (touch)
                touch(w);
            answerValidation(script, QStringLiteral("N1001"));
            boxes.answer(widgets::vbOK);
            saveIt();
            ASSERT_FALSE(boxes.shown().isEmpty());
            EXPECT_EQ(boxes.shown().last().text, QStringLiteral("Details of operation saved."));
            after(number);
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
    for (const RecordWindowCase &c : recordWindows) {
        SCOPED_TRACE(c.window);
        QVariantMap before, after;
        saveUnchanged(
            c,
            [&](const QString &number) {
                before = storedRecord(fixture.connection(), c.table, number);
                ASSERT_FALSE(before.isEmpty());
                EXPECT_EQ(before.value(QStringLiteral("PatientOut")).toDateTime().date(),
                          before.value(QStringLiteral("PatientIn")).toDateTime().date().addDays(1))
                    << "the demo's operation runs across midnight";
            },
            [&](const QString &number) {
                after = storedRecord(fixture.connection(), c.table, number);
            });
        ASSERT_EQ(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// Times stored with fractions of a second, as the server's clock stamps them, and one without:
// an unchanged save in each record window leaves every column byte for byte as it was.
TEST_F(DemoVariants, StoredTimesKeepTheirPrecisionByteForByte)
{
    const std::pair<const char *, const char *> fractions[] = {
        {"PatientIn", ".230"},
        {"AnesthesiaTime", ".003"},
        {"OperationTime1", ".997"},
        {"PatientOut", ".100"},
        // OperationTime2 stays in whole seconds: it must gain no fraction.
    };
    for (const char *table : {"STATION..tbDRChart", "STATION..tbORMasterFile"})
        for (const auto &[column, fraction] : fractions)
            fixture.connection().execute(
                QStringLiteral("UPDATE %1 SET %2 = DATEADD(millisecond, ?, %2) WHERE HospNum = ?")
                    .arg(QLatin1String(table), QLatin1String(column)),
                {QString::fromLatin1(fraction).mid(1).toInt(), QStringLiteral("100201")});
    for (const RecordWindowCase &c : recordWindows) {
        SCOPED_TRACE(c.window);
        QMap<QString, QByteArray> before, after;
        saveUnchanged(
            c,
            [&](const QString &number) {
                before = storedBytes(fixture.folder(), c.table, number);
                ASSERT_FALSE(before.isEmpty());
                for (const auto &[column, fraction] : fractions)
                    EXPECT_TRUE(before.value(QLatin1String(column)).endsWith(fraction))
                        << column << " " << before.value(QLatin1String(column)).constData();
                EXPECT_EQ(before.value(QStringLiteral("OperationTime2")).size(), 19);
            },
            [&](const QString &number) { after = storedBytes(fixture.folder(), c.table, number); });
        ASSERT_EQ(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    }
}

} // namespace

// The lists of each record window as the demo's record filled them (category "Minor", room "OR
// ROOM 2"; the full record also at site "MIVEK"), each opened and Enter pressed on it: each
// opens on its value, Enter keeps it, and the save stores the record as it was. Each list once
// opened on its first item ("Major", "OR ROOM 1"), which Enter put in the box and the save stored.
TEST_F(DemoVariants, EachRecordWindowsListsOpenOnTheStoredValueAndEnterKeepsIt)
{
    const RecordWindowCase mivek {
        "frmSurgicalMemo",
        QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = 'MIVEK'"),
        QStringLiteral("STATION..tbDRChart")};
    const QMap<QString, QString> shown {{QStringLiteral("cboCategory"), QStringLiteral("Minor")},
                                        {QStringLiteral("cboORRoom"), QStringLiteral("OR ROOM 2")}};
    for (const RecordWindowCase &c :
         {recordWindows[0], mivek, recordWindows[1], recordWindows[2]}) {
        SCOPED_TRACE(c.switchStatement.toStdString());
        QVariantMap before, after;
        QStringList opened;
        const auto openAndEnter = [&](QWidget &w) {
            for (QComboBox *list : w.findChildren<QComboBox *>()) {
                if (!shown.contains(list->objectName()))
                    continue;
                const QString value = shown.value(list->objectName());
                SCOPED_TRACE(list->objectName().toStdString());
                opened << list->objectName();
                EXPECT_EQ(list->currentText(), value);
                EXPECT_EQ(list->itemText(testsupport::enterInOpenedList(list)), value)
                    << "the list opens on another item";
                EXPECT_EQ(list->currentText(), value);
            }
        };
        saveUnchanged(
            c,
            [&](const QString &number) {
                before = storedRecord(fixture.connection(), c.table, number);
            },
            [&](const QString &number) {
                after = storedRecord(fixture.connection(), c.table, number);
            },
            openAndEnter);
        EXPECT_TRUE(opened.contains(QStringLiteral("cboCategory")));
        EXPECT_EQ(opened.contains(QStringLiteral("cboORRoom")), c.table.endsWith(u"tbDRChart"));
        ASSERT_FALSE(before.isEmpty());
        ASSERT_EQ(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    }
}
