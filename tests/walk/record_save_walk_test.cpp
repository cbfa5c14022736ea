// Every window that loads a stored clinical record and saves it back, opened on a record whose
// every column holds a value and saved without a change: every stored column stays as it was,
// but those each save writes anew (its time and its user). (The sponge count's counter staff
// were once never loaded and so emptied by such a save.)
#include "charges/frmBuildPackage.h"
#include "charges/frmMarkupSettings.h"
#include "components/cf4_entry.h"
#include "core/app_state.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/load_settings.h"
#include "delivery/frmDelivery.h"
#include "delivery/frmDischargeComm.h"
#include "delivery/frmHBPS.h"
#include "delivery/frmLabor.h"
#include "nursing/frmPostDiet.h"
#include "nursing/frmPrecautions.h"
#include "nursing/nurses_notes_tab.h"
#include "nursing/patient_profile_tab.h"
#include "or_chart/frmChart.h"
#include "or_chart/frmChart_QZ.h"
#include "or_record/frmSurgicalMemo.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/tab_control.h"
#include "shell/frmPatientIndex.h"
#include "window_catalogue.h"
#include "workspace/frmFinal.h"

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
    // What each save writes anew, left out of the comparison: its time and its user.
    QStringList writtenAnew {QStringLiteral("TransDate"), QStringLiteral("USERID")};
    // Columns that stay Null, as the record the window is opened on needs them (compared all
    // the same: a Null a save does not touch stays Null).
    QStringList leftNull {};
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
            if (rows.leftNull.contains(column.name, Qt::CaseInsensitive))
                continue;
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

    // Every column of the rows, each row as its "column=value" texts (a time to the
    // millisecond), the rows in the order of those texts (a save may write its rows anew in
    // another order); what the save writes anew left out.
    QList<QStringList> stored(const StoredRows &rows)
    {
        QList<QStringList> lines;
        data::Recordset rs = connection->open(
            QStringLiteral("SELECT * FROM %1 WHERE %2").arg(rows.table, rows.where), rows.params);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList line;
            for (const QString &name : rs.fieldNames()) {
                if (rows.writtenAnew.contains(name, Qt::CaseInsensitive))
                    continue;
                const QVariant v = rs.field(name);
                const QString text = v.typeId() == QMetaType::QDateTime
                    ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                    : v.toString();
                line << name + QLatin1Char('=') + (v.isValid() ? text : QStringLiteral("<null>"));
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
                EXPECT_TRUE(rs.field(name).isValid()
                            || rows.leftNull.contains(name, Qt::CaseInsensitive))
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
    // one) with the signed-in nurse; the save says `saved` (when it names one).
    void saveWith(QPushButton *save, const QString &saved, bool accessCode = true)
    {
        saveWith([save] { save->click(); }, saved, accessCode);
    }

    void saveWith(const std::function<void()> &save, const QString &saved, bool accessCode = true)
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
        save();
        if (!saved.isEmpty())
            EXPECT_TRUE(said.texts().contains(saved)) << said.texts().join(u'|').toStdString();
        else
            EXPECT_TRUE(said.texts().isEmpty()) << said.texts().join(u'|').toStdString();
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
        // The mother's age, which the save takes from the header as it shows it that day; the
        // newborns' own numbers.
        QList<StoredRows> rows {
            {QStringLiteral("STATION..tbDRMasterFile"),
             QStringLiteral("DeliveryNum = ?"),
             {number},
             {QStringLiteral("TransDate"), QStringLiteral("USERID"), QStringLiteral("Age")}},
            {QStringLiteral("STATION..TBDELIVERYBABYINFO"),
             QStringLiteral("TRANSNUM = ?"),
             {number},
             {QStringLiteral("TransDate"), QStringLiteral("USERID"), QStringLiteral("BABYID")}}};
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
    // The tabs of the workspace the walk opened, on its mother.
    auto &workspace = widgets::instance<workspace::frmFinal>();
    const QString idNum = workspace.header().idNum.trimmed();
    const QString hospNum = workspace.header().hospNum.trimmed();
    // The patient profile: the allergy and history codes in the order of their boxes (the
    // order a save writes them in); for an admission the tab shows the history's brief history
    // and examination, which its save writes to both records, so the two hold the same.
    cases.append(
        {"PatientProfileTab",
         [&] {
             const QList<StoredRows> rows {{QStringLiteral("PATIENT_DATA..tbMasterAllergies"),
                                            QStringLiteral("Hospnum = ?"),
                                            {hospNum}},
                                           {QStringLiteral("STATION..tbNurseProfile"),
                                            QStringLiteral("Hospnum = ? AND IDNum = ?"),
                                            {hospNum, idNum}},
                                           {QStringLiteral("PATIENT_DATA..tbPatientHistory"),
                                            QStringLiteral("IDNum = ?"),
                                            {idNum}}};
             // The rows a first save would add, where the mother has none yet.
             if (connection
                     ->open(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbMasterAllergies "
                                           "WHERE Hospnum = ?"),
                            {hospNum})
                     .eof())
                 insert(QStringLiteral("PATIENT_DATA..tbMasterAllergies"), {{"Hospnum", hospNum}});
             if (connection
                     ->open(QStringLiteral("SELECT 1 FROM STATION..tbNurseProfile WHERE "
                                           "Hospnum = ? AND IDNum = ?"),
                            {hospNum, idNum})
                     .eof())
                 insert(QStringLiteral("STATION..tbNurseProfile"),
                        {{"Hospnum", hospNum}, {"IDNum", idNum}});
             fillEveryColumn(rows[0],
                             {{"AllergyID1", "F3"},
                              {"AllergyID2", "M1"},
                              {"AllergyID3", "M2"},
                              {"AllergyID4", "M3"},
                              {"AllergyID5", "O1"}});
             fillEveryColumn(rows[2]);
             const data::Recordset history = connection->open(
                 QStringLiteral("SELECT BriefHistory, PhysicalExamination FROM "
                                "PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"),
                 {idNum});
             connection->execute(
                 QStringLiteral("UPDATE STATION..tbNurseProfile SET BriefHistory = ?, "
                                "PEOthers = ? WHERE Hospnum = ? AND IDNum = ?"),
                 {history.field(0), history.field(1), hospNum, idNum});
             fillEveryColumn(rows[1],
                             {{"PH1", "1"},
                              {"PH2", "12"},
                              {"PH3", "13"},
                              {"PH4", "14"},
                              {"FH1", "5"},
                              {"FH2", "6"},
                              {"FH3", "7"},
                              {"FH4", "8"},
                              {"PSH1", "1"},
                              {"PSH2", "2"},
                              {"PSH3", "3"}});
             return rows;
         },
         [&] {
             workspace.LoadPatientHeader(); // the admission's history as it is now
             workspace.tabSSTab1->setTab(workspace::TabPatientProfile);
             auto *tab = workspace.findChild<nursing::PatientProfileTab *>();
             ASSERT_NE(tab, nullptr);
             tab->cmdUpdate->click();
             saveWith(tab->cmdSaveprofile, QStringLiteral("Patient Profile Successfully Updated!"));
         }});
    // A correction of the nurse's own note of ten minutes ago (the station lets notes be
    // corrected), whose time the server's clock gave to the millisecond and which has no shift,
    // opened after a note of yesterday's with one (the box once kept that shift and saved it).
    // The correction stamps its own time.
    cases.append(
        {"NursesNotesTab",
         [&] {
             core::app().Parameters.applyRow(QStringLiteral("NurseEditNurseNotes"),
                                             QStringLiteral("1"));
             const QDateTime tenMinutesAgo = QDateTime::currentDateTime().addSecs(-600);
             const QTime time = tenMinutesAgo.time();
             insert(QStringLiteral("STATION..tbNurseNotes"),
                    {{"IDNum", idNum},
                     {"transdate", tenMinutesAgo.addDays(-1)},
                     {"Dayshift", nursing::NursesNotesTab::shiftOf((time.hour() + 8) % 24)},
                     {"Notes", "YESTERDAY'S NOTE"},
                     {"UserID", testUserId}});
             insert(QStringLiteral("STATION..tbNurseNotes"),
                    {{"IDNum", idNum},
                     {"transdate",
                      QDateTime(tenMinutesAgo.date(),
                                QTime(time.hour(), time.minute(), time.second(), 250))},
                     {"UserID", testUserId}});
             const QList<StoredRows> rows {
                 {QStringLiteral("STATION..tbNurseNotes"),
                  QStringLiteral("TransNum = (SELECT MAX(TransNum) FROM STATION..tbNurseNotes)"),
                  {},
                  {QStringLiteral("UpdateDate")},
                  {QStringLiteral("Dayshift")}}};
             fillEveryColumn(rows.first());
             return rows;
         },
         [&] {
             workspace.tabSSTab1->setTab(workspace::TabNursesNotes);
             auto *tab = workspace.findChild<nursing::NursesNotesTab *>();
             ASSERT_NE(tab, nullptr);
             // The notes are clicked by their numbers: the newest first, yesterday's next.
             const qlonglong newest
                 = connection
                       ->open(QStringLiteral("SELECT MAX(TransNum) FROM STATION..tbNurseNotes"))
                       .field(0)
                       .toLongLong();
             for (const qlonglong note : {newest - 1, newest})
                 for (int r = 1; r < tab->mshflexPrevNotes->rows(); ++r)
                     if (tab->mshflexPrevNotes->record(r)
                             .field(QStringLiteral("TransNum"))
                             .toLongLong()
                         == note) {
                         tab->mshflexPrevNotes->setRow(r);
                         tab->mshflexPrevNotes_Click();
                     }
             ASSERT_EQ(tab->txtPrevNotes->toPlainText(), QStringLiteral("KEPT NOTES"));
             saveWith([tab] { tab->cmdSaveNotes[1]->click(); }, QString()); // Edit
             saveWith(tab->cmdSaveNotes[2], QStringLiteral("Nurses Notes Successfully Updated!"),
                      false);
         }});
    // The discharge order of the workspace's admission, final and not yet processed, ordered
    // and operated on the day before (times the server's clock gave); each send stamps the
    // notice's time, the user and the nurse's name.
    cases.append(
        {"frmHBPS",
         [&] {
             const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
             if (connection
                     ->open(QStringLiteral("SELECT 1 FROM STATION..TBNURSEDISCHARGENOTICE "
                                           "WHERE IDNUM = ?"),
                            {idNum})
                     .eof())
                 insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"), {{"IDNUM", idNum}});
             connection->execute(
                 QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET RECORDSTATUS = 'F', "
                                "ORDEREDDATE = ?, BILLUPTO = ?, OPERATIONDATE = ?, "
                                "PATIENTNAME = ?, PATIENTTYPE = 'I' WHERE IDNUM = ?"),
                 {QDateTime(yesterday.date(), QTime(8, 15, 20, 250)),
                  QDateTime(QDate::currentDate(), QTime(0, 0)),
                  QDateTime(yesterday.date(), QTime(6, 10, 5, 500)),
                  workspace.header().patientName.trimmed(), idNum});
             const QList<StoredRows> rows {{QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                                            QStringLiteral("IDNUM = ?"),
                                            {idNum},
                                            {QStringLiteral("NOTICEDATE"), QStringLiteral("USERID"),
                                             QStringLiteral("DISCHARGENURSE")}}};
             fillEveryColumn(rows.first());
             return rows;
         },
         [&] {
             widgets::ModalScript order;
             order.then([&](QDialog *dialog) {
                 auto *w = qobject_cast<delivery::frmHBPS *>(dialog);
                 ASSERT_NE(w, nullptr);
                 saveWith([w] { w->Command1_Click(1); }, QString());
                 EXPECT_FALSE(w->isLoaded());
             });
             delivery::showHBPS(workspace.header().idNum, workspace.header().patientName);
             EXPECT_EQ(order.pending(), 0);
         }});
    // The mother's current labour row, begun and ended at times the server's clock gave: a
    // save keeps the earlier rows (marked) and adds the current one with its own number, time,
    // user and workstation.
    cases.append({"frmLabor",
                  [&] {
                      const QDateTime now = QDateTime::currentDateTime();
                      insert(QStringLiteral("STATION..TBMOTHERLABOR"),
                             {{"IDNUM", idNum},
                              {"STARTEDLABOR", now.addSecs(-3 * 3600)},
                              {"ENDLABOR", now.addSecs(-3600)},
                              {"PREVIOUS", 0}});
                      const QList<StoredRows> rows {
                          {QStringLiteral("STATION..TBMOTHERLABOR"),
                           QStringLiteral("IDNUM = ? AND ISNULL(PREVIOUS, 0) = 0"),
                           {idNum},
                           {QStringLiteral("LaborID"), QStringLiteral("TRANSDATE"),
                            QStringLiteral("USERID"), QStringLiteral("HOSTNAME")}}};
                      fillEveryColumn(rows.first());
                      return rows;
                  },
                  [&] {
                      widgets::ModalScript labour;
                      labour.then([&](QDialog *dialog) {
                          auto *w = qobject_cast<delivery::frmLabor *>(dialog);
                          ASSERT_NE(w, nullptr);
                          saveWith([w] { w->lblHeading_Click(2); },
                                   QStringLiteral("Mother successfully tagged as in labor."));
                      });
                      delivery::showLabor(idNum, QStringLiteral("LABOR"));
                      EXPECT_EQ(labour.pending(), 0);
                  }});
    // The admission's current diet and its remarks, posted again: the posting is a new row of
    // its own, the admission's current diet stays.
    cases.append({"frmPostDiet",
                  [&] {
                      const QList<StoredRows> rows {{QStringLiteral("PATIENT_DATA..tbPatient2"),
                                                     QStringLiteral("IDNum = ?"),
                                                     {idNum}}};
                      fillEveryColumn(rows.first());
                      return rows;
                  },
                  [&] {
                      widgets::ModalScript diet;
                      diet.then([&](QDialog *dialog) {
                          auto *w = qobject_cast<nursing::frmPostDiet *>(dialog);
                          ASSERT_NE(w, nullptr);
                          saveWith(w->Command1[0],
                                   QStringLiteral("Successfully updated patient's diet."));
                      });
                      widgets::instance<nursing::frmPostDiet>().showModal();
                      EXPECT_EQ(diet.pending(), 0);
                  }});
    // The discharge information of the admission the station has cleared (the demo's second
    // mother), left against advice with a reason, saved without discharging: the admission
    // stays undischarged for the list to show it.
    cases.append({"frmDischargeComm",
                  [&] {
                      core::app().NursingSettings.NurseResultDispositionOnly = true;
                      core::app().HospitalSettings.IsAllowNurseToDischarge = true;
                      const QString cleared = QStringLiteral("2400102");
                      const QList<StoredRows> rows {
                          {QStringLiteral("PATIENT_DATA..tbPatient"),
                           QStringLiteral("IDNum = ?"),
                           {cleared},
                           {},
                           {QStringLiteral("DcrDate")}},
                          {QStringLiteral("PATIENT_DATA..tbPatientHistory"),
                           QStringLiteral("IDNum = ?"),
                           {cleared}}};
                      fillEveryColumn(rows[0], {{"ResultID", "2"}, {"DispositionID", "5"}});
                      fillEveryColumn(rows[1]);
                      return rows;
                  },
                  [&] {
                      widgets::ModalScript discharge;
                      discharge.then([&](QDialog *dialog) {
                          auto *w = qobject_cast<delivery::frmDischargeComm *>(dialog);
                          ASSERT_NE(w, nullptr);
                          w->mshFlexDcrList->setRow(1);
                          w->mshFlexDcrList_DblClick();
                          saveWith([w] { w->lblExit_Click(1); },
                                   QStringLiteral("Information successfully saved."));
                          widgets::MsgBoxScript leaving;
                          leaving.answer(widgets::vbYes);
                          w->lblExit_Click(0);
                      });
                      delivery::showDischargeComm();
                      EXPECT_EQ(discharge.pending(), 0);
                      core::app().NursingSettings.NurseResultDispositionOnly = false;
                  }});
    // A mark-up type of the charge windows, edited and saved as it was.
    cases.append({"frmMarkupSettings",
                  [&] {
                      const QList<StoredRows> rows {{QStringLiteral("STATION..tbDRMarkUp"),
                                                     QStringLiteral("MarkupID = '001'"),
                                                     {}}};
                      fillEveryColumn(rows.first());
                      return rows;
                  },
                  [&] {
                      charges::showMarkupSettings();
                      auto &w = widgets::instance<charges::frmMarkupSettings>();
                      w.grdListing->setRow(1);
                      w.cmdEdit->click();
                      saveWith(w.cmdSave, QStringLiteral("Mark up successfully saved."), false);
                      w.unload();
                  }});
    // The items of the delivery package, opened and saved as they are.
    cases.append(
        {"frmBuildPackage",
         [&] {
             const QList<StoredRows> rows {{QStringLiteral("BUILD_FILE..tbCoPackageItems"),
                                            QStringLiteral("PackageID = 'NSD01'"),
                                            {}}};
             fillEveryColumn(rows.first());
             return rows;
         },
         [&] {
             widgets::ModalScript builder;
             builder.then([&](QDialog *dialog) {
                 auto *w = qobject_cast<charges::frmBuildPackage *>(dialog);
                 ASSERT_NE(w, nullptr);
                 w->mshflexPackage->setRow(1);
                 w->openPackage();
                 saveWith([w] { w->cmdItemOption_Click(int(charges::PackageItemOption::Save)); },
                          QStringLiteral("Package Item(s) successfully saved!"), false);
                 w->unload();
             });
             charges::showBuildPackage();
             EXPECT_EQ(builder.pending(), 0);
         }});
    for (const RecordSaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<StoredRows> rows = c.arrange();
        QList<QList<QStringList>> before;
        for (const StoredRows &r : rows) {
            expectEveryColumnFilled(r);
            before << stored(r);
        }
        c.saveUnchanged();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].table.toStdString());
            const QList<QStringList> after = stored(rows[i]);
            EXPECT_EQ(after.size(), before[i].size());
            for (qsizetype r = 0; r < std::min(after.size(), before[i].size()); ++r)
                for (qsizetype k = 0; k < after[r].size(); ++k)
                    EXPECT_EQ(after[r][k], before[i][r].value(k));
        }
    }
}
