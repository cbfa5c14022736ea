// Every window that loads a stored clinical record and saves it back, opened on a record whose
// every column holds a value and saved without a change: every stored column stays as it was,
// but the time and the user of the save, which each save writes anew. (The sponge count's
// counter staff were once never loaded and so emptied by such a save.)
#include "components/cf4_entry.h"
#include "core/app_state.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/load_settings.h"
#include "delivery/frmDelivery.h"
#include "nursing/frmPrecautions.h"
#include "or_chart/frmChart.h"
#include "or_chart/frmChart_QZ.h"
#include "or_record/frmSurgicalMemo.h"
#include "platform/data/connection.h"
#include "shell/frmPatientIndex.h"
#include "window_catalogue.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <sqlite3.h>

namespace {

// Rows of one table that a record window keeps its record in.
struct StoredRows
{
    QString table; // "DB..table"
    QString where; // T-SQL, with bound values
    data::Params params;
};

// A column and the value that fills it where a plain value of its type would not do (a code
// the window looks up, a time in the record's order).
using Filling = QList<std::pair<const char *, QVariant>>;

struct ColumnType
{
    QString name;
    QString type;
};

// The declared columns of a table of the data folder, read from the file itself.
QList<ColumnType> columnsOf(const QString &folder, const QString &table)
{
    const QString database = table.section(QStringLiteral(".."), 0, 0).toUpper();
    const QString name = table.section(QStringLiteral(".."), 1);
    QList<ColumnType> columns;
    sqlite3 *db = nullptr;
    const QByteArray file = QDir(folder).filePath(database + QStringLiteral(".db")).toUtf8();
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, type FROM pragma_table_info(?)", -1, &stmt, nullptr);
        const QByteArray bound = name.toUtf8();
        sqlite3_bind_text(stmt, 1, bound.constData(), int(bound.size()), SQLITE_TRANSIENT);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            columns.append(
                {QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))),
                 QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)))
                     .toUpper()});
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return columns;
}

// A value of the column's declared type that every window shows and writes back as it is.
QVariant plainValue(const ColumnType &column)
{
    const QString &type = column.type;
    if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME")))
        return QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT"))) {
        const int size = type.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toInt();
        const QString text = QStringLiteral("KEPT ") + column.name.toUpper();
        return size > 0 ? text.left(size) : text;
    }
    return 1;
}

class RecordSaveWalk : public WalkTest
{
protected:
    QString folder() const { return dir.filePath(QStringLiteral("data")); }

    // Fills every column of the rows that holds no value: with the case's value where it names
    // one, else a plain value of the column's type.
    void fillEveryColumn(const StoredRows &rows, const Filling &filling = {})
    {
        for (const ColumnType &column : columnsOf(folder(), rows.table)) {
            QVariant value = plainValue(column);
            for (const auto &[name, given] : filling)
                if (column.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                    value = given;
            data::Params params {value};
            params << rows.params;
            connection->execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE (%3) AND %2 IS NULL")
                                    .arg(rows.table, column.name, rows.where),
                                params);
        }
    }

    // Every column of the rows, each row as its "column=value" texts, the rows in the order of
    // those texts (a save may write its rows anew in another order); the time and the user of
    // the save left out.
    QList<QStringList> stored(const StoredRows &rows, const QStringList &writtenAnew)
    {
        QList<QStringList> lines;
        data::Recordset rs = connection->open(
            QStringLiteral("SELECT * FROM %1 WHERE %2").arg(rows.table, rows.where), rows.params);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList line;
            for (const QString &name : rs.fieldNames()) {
                if (writtenAnew.contains(name, Qt::CaseInsensitive))
                    continue;
                const QVariant v = rs.field(name);
                line << name + QLatin1Char('=')
                        + (v.isValid() ? v.toString() : QStringLiteral("<null>"));
            }
            lines << line;
        }
        std::sort(lines.begin(), lines.end(), [](const QStringList &a, const QStringList &b) {
            return a.join(QChar(0x1f)) < b.join(QChar(0x1f));
        });
        return lines;
    }

    // Every stored column of the rows holds a value, as the walk means them to.
    void expectEveryColumnFilled(const StoredRows &rows)
    {
        data::Recordset rs = connection->open(
            QStringLiteral("SELECT * FROM %1 WHERE %2").arg(rows.table, rows.where), rows.params);
        ASSERT_FALSE(rs.eof()) << rows.table.toStdString() << ": no stored row";
        for (; !rs.eof(); rs.moveNext())
            for (const QString &name : rs.fieldNames())
                EXPECT_TRUE(rs.field(name).isValid())
                    << rows.table.toStdString() << "." << name.toStdString() << " is Null";
    }

    // Opens the first operation of hospital number 100201 through the operating-room index, as
    // the nurse does, and runs `body` on the record window it opens.
    template<class W> void openOperation(const std::function<void(W &)> &body)
    {
        openFromIndex<W>(1, body);
    }

    // The same through the patient index of `mode` (0: deliveries, 1: operations).
    template<class W> void openFromIndex(int mode, const std::function<void(W &)> &body)
    {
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
                body(*w);
                if (w->isLoaded())
                    w->unload();
            });
            index->grdAdmissionList->setRow(1);
            index->grdAdmissionList_DblClick();
            index->cmdClose->click();
        });
        shell::showPatientIndex(mode, QStringLiteral("100201"));
        EXPECT_TRUE(shown);
        EXPECT_EQ(modal.pending(), 0);
    }

    // Clicks the window's Save, answers its question Yes and the access code (where it asks
    // one) with the signed-in nurse; the save says `saved`.
    void saveWith(QPushButton *save, const QString &saved, bool accessCode = true)
    {
        widgets::ModalScript validation;
        if (accessCode)
            validation.then([](QDialog *dialog) {
                ASSERT_NE(qobject_cast<core::frmTransaction_UserValidation *>(dialog), nullptr);
                core::app().ValidatedUserID = testUserId;
                static_cast<widgets::Window *>(dialog)->unload();
            });
        widgets::MsgBoxScript said;
        said.answer(widgets::vbYes).answer(widgets::vbOK).answer(widgets::vbOK);
        save->click();
        EXPECT_TRUE(said.texts().contains(saved)) << said.texts().join(u'|').toStdString();
    }

    // The operation record's dates and times that the demo leaves out, in the record's order
    // around its night: each date the day of its time, the anaesthesia done after the closing,
    // the specimen taken between the cutting and the closing; menarche and LMP before it all.
    Filling operationFilling(const QString &table, const QString &number)
    {
        data::Recordset rs = connection->open(
            QStringLiteral("SELECT OperationTime1, OperationTime2 FROM %1 WHERE OperatingNum = ?")
                .arg(table),
            {number});
        const QDateTime cutting = rs.field(QStringLiteral("OperationTime1")).toDateTime();
        const QDateTime closing = rs.field(QStringLiteral("OperationTime2")).toDateTime();
        const auto day = [](const QDateTime &at) {
            return QDateTime(at.date(), QTime(0, 0));
        };
        const QDateTime done = closing.addSecs(300);
        const QDateTime specimenIn = cutting.addSecs(60);
        const QDateTime specimenOut = cutting.addSecs(120);
        return {{"AnesthesiaDate", day(cutting.addSecs(-600))},
                {"CuttingDate", day(cutting)},
                {"ClosingDate", day(closing)},
                {"AnesthesiaEndTime", done},
                {"AnesDoneDate", day(done)},
                {"SpecimenInTime", specimenIn},
                {"SpecimenInDate", day(specimenIn)},
                {"SpecimenOutTime", specimenOut},
                {"SpecimenOutDate", day(specimenOut)},
                {"Menarche", QDateTime(QDate(2008, 6, 1), QTime(0, 0))},
                {"LMP", QDateTime(QDate(2024, 1, 8), QTime(0, 0))}};
    }

    QString operationNumber(const QString &table)
    {
        return connection
            ->open(QStringLiteral("SELECT MAX(OperatingNum) FROM %1 WHERE IDNUM = ?").arg(table),
                   {QStringLiteral("2400101")})
            .field(0)
            .toString();
    }
};

struct RecordSaveCase
{
    const char *name;
    // Stores the record with every column filled; answers the rows it is kept in.
    std::function<QList<StoredRows>()> arrange;
    // Opens it as the program does and saves it without a change.
    std::function<void()> saveUnchanged;
};

} // namespace

TEST_F(RecordSaveWalk, AnUnchangedSaveKeepsEveryStoredColumnInEveryRecordWindow)
{
    // The time and the user of the save, which every save writes anew; the newborns' own
    // numbers (the delivery's save writes its newborns anew); the mother's age, which the
    // delivery's save takes from the header as it shows it that day.
    const QStringList writtenAnew {QStringLiteral("TransDate"), QStringLiteral("USERID"),
                                   QStringLiteral("BABYID"), QStringLiteral("Age")};
    const auto operationRecord = [this](const QString &site, bool memo) {
        connection->execute(
            QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = ?"), {site});
        connection->execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = ? WHERE "
                                           "Field = 'EnableSurgicalMemoForm'"),
                            {memo ? QStringLiteral("1") : QStringLiteral("0")});
        const QString number = operationNumber(QStringLiteral("STATION..tbDRChart"));
        QList<StoredRows> rows {
            {QStringLiteral("STATION..tbDRChart"), QStringLiteral("OperatingNum = ?"), {number}}};
        fillEveryColumn(rows.first(),
                        operationFilling(QStringLiteral("STATION..tbDRChart"), number));
        return rows;
    };
    const QString saved = QStringLiteral("Details of operation saved.");
    QList<RecordSaveCase> cases {
        {"frmSurgicalMemo", [&] { return operationRecord(QStringLiteral("DEMO"), true); },
         [&] {
             openOperation<or_record::frmSurgicalMemo>(
                 [&](or_record::frmSurgicalMemo &w) { saveWith(w.cmdOption[0], saved); });
         }},
        {"frmSurgicalMemo at the site that counts sponges in a grid",
         [&] {
             QList<StoredRows> rows = operationRecord(QStringLiteral("MIVEK"), true);
             const QString number = rows.first().params.first().toString();
             for (int entry : {1, 2})
                 insert(QStringLiteral("STATION..tbORSpongeCount"),
                        {{"IDNum", "2400101"},
                         {"OperatingNum", number.toInt()},
                         {"EntryNum", entry},
                         {"HospNum", "100201"},
                         {"RefNum", "OR-9103"},
                         {"ProcedureID", "DRP11"},
                         {"Sponge", entry == 1 ? "4X4" : "LAP"},
                         {"CounterStaff1", "GARCIA"},
                         {"CounterStaff2", "BAUTISTA"}});
             rows.append({QStringLiteral("STATION..tbORSpongeCount"),
                          QStringLiteral("IDNum = ? AND OperatingNum = ?"),
                          {QStringLiteral("2400101"), number}});
             fillEveryColumn(rows.last());
             return rows;
         },
         [&] {
             openOperation<or_record::frmSurgicalMemo>([&](or_record::frmSurgicalMemo &w) {
                 EXPECT_EQ(w.txtCounterStaff[0]->text(), QStringLiteral("GARCIA"));
                 EXPECT_EQ(w.txtCounterStaff[1]->text(), QStringLiteral("BAUTISTA"));
                 saveWith(w.cmdOption[0], saved);
             });
         }},
        {"frmChart", [&] { return operationRecord(QStringLiteral("DEMO"), false); },
         [&] {
             openOperation<or_chart::frmChart>(
                 [&](or_chart::frmChart &w) { saveWith(w.cmdOption[0], saved); });
         }},
        {"frmChart_QZ",
         [&] {
             connection->execute(
                 QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = 'QZ'"));
             const QString number = operationNumber(QStringLiteral("STATION..tbORMasterFile"));
             QList<StoredRows> rows {{QStringLiteral("STATION..tbORMasterFile"),
                                      QStringLiteral("OperatingNum = ?"),
                                      {number}},
                                     {QStringLiteral("STATION..tbSpongeCount"),
                                      QStringLiteral("IDNUM = ? AND OPERATINGNUM = ?"),
                                      {QStringLiteral("2400101"), number}}};
             fillEveryColumn(rows[0],
                             operationFilling(QStringLiteral("STATION..tbORMasterFile"), number));
             fillEveryColumn(rows[1]);
             return rows;
         },
         [&] {
             openOperation<or_chart::frmChart_QZ>(
                 [&](or_chart::frmChart_QZ &w) { saveWith(w.cmdOption[0], saved); });
         }},
    };
    // The delivery record writes its newborns anew with each save, each under a new number.
    const auto delivery = [this] {
        const QString number
            = connection
                  ->open(QStringLiteral("SELECT MAX(DeliveryNum) FROM STATION..tbDRMasterFile "
                                        "WHERE IDNum = ?"),
                         {QStringLiteral("2400101")})
                  .field(0)
                  .toString();
        QList<StoredRows> rows {{QStringLiteral("STATION..tbDRMasterFile"),
                                 QStringLiteral("DeliveryNum = ?"),
                                 {number}},
                                {QStringLiteral("STATION..TBDELIVERYBABYINFO"),
                                 QStringLiteral("TRANSNUM = ?"),
                                 {number}}};
        // The Caesarean markers are this save's own: "0" for a caesarean, else empty.
        fillEveryColumn(
            rows[0],
            {{"Marker1", ""}, {"Marker2", ""}, {"Marker3", ""}, {"Marker4", ""}, {"Marker5", ""}});
        fillEveryColumn(rows[1]);
        return rows;
    };
    cases.append({"frmDelivery", delivery, [&] {
                      openFromIndex<delivery::frmDelivery>(0, [&](delivery::frmDelivery &w) {
                          saveWith(w.cmdOption[0], QStringLiteral("Data Successfully Saved!"));
                      });
                  }});
    // The claim form's entries of the admission, as the operation records' index opens them.
    const QString admission = QStringLiteral("2400101");
    cases.append({"frmCF4Entry",
                  [&] {
                      insert(QStringLiteral("STATION..tbDRCF4Entry"),
                             {{"IDNum", admission}, {"StationID", "DR"}});
                      const QList<StoredRows> rows {{QStringLiteral("STATION..tbDRCF4Entry"),
                                                     QStringLiteral("IDNum = ?"),
                                                     {admission}}};
                      fillEveryColumn(rows.first());
                      return rows;
                  },
                  [&] {
                      widgets::ModalScript entry;
                      entry.then([&](QDialog *dialog) {
                          auto *w = qobject_cast<components::cf4::frmCF4Entry *>(dialog);
                          ASSERT_NE(w, nullptr);
                          saveWith(w->cmdSave, QStringLiteral("CF4 entries saved."), false);
                      });
                      components::cf4::CF4Properties properties;
                      properties.IDNum = admission;
                      properties.StationID = QStringLiteral("DR");
                      properties.Title = QStringLiteral("CF4");
                      properties.EmployeeCode = testUserId;
                      components::cf4::ShowEntry(*connection, properties);
                      EXPECT_EQ(entry.pending(), 0);
                  }});
    // The precautions of the workspace's admission.
    cases.append(
        {"frmPrecautions",
         [&] {
             const QList<StoredRows> rows {{QStringLiteral("PATIENT_DATA..tbPatientHistory"),
                                            QStringLiteral("IDNum = ?"),
                                            {core::app().CurrentPatient.IDNum}}};
             fillEveryColumn(rows.first());
             return rows;
         },
         [&] {
             widgets::ModalScript entry;
             entry.then([&](QDialog *dialog) {
                 auto *w = qobject_cast<nursing::frmPrecautions *>(dialog);
                 ASSERT_NE(w, nullptr);
                 w->cmdBtn[1]->click(); // Edit
                 saveWith(w->cmdBtn[1],
                          QStringLiteral("Successfully updated precautions for the patient."));
             });
             widgets::instance<nursing::frmPrecautions>().showModal();
             EXPECT_EQ(entry.pending(), 0);
         }});
    for (const RecordSaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<StoredRows> rows = c.arrange();
        QList<QList<QStringList>> before;
        for (const StoredRows &r : rows) {
            expectEveryColumnFilled(r);
            before << stored(r, writtenAnew);
        }
        c.saveUnchanged();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].table.toStdString());
            const QList<QStringList> after = stored(rows[i], writtenAnew);
            ASSERT_EQ(after.size(), before[i].size());
            for (qsizetype r = 0; r < after.size(); ++r)
                for (qsizetype k = 0; k < after[r].size(); ++k)
                    EXPECT_EQ(after[r][k], before[i][r].value(k));
        }
    }
}
