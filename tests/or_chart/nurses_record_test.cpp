// The operating-room nurses' record: header, load mapping, the seven refusals, the save with its
// 49 values and nine count rows in one transaction, the count grids, print and delete.
#include "chart_fixture.h"
#include "core/frmReportMedicationsheet.h"
#include "database/embedded_backend.h"
#include "or_chart/frmChart_QZ.h"
#include "or_record/record_parts.h"
#include "platform/report/report.h"
#include "platform/system/program_files.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/text_fit.h"
#include "support/build_paths.h"
#include "support/waiting.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <algorithm>

using or_chart::frmChart_QZ;

namespace {

// Opens the nurses' record as the modal window it is in use and checks its widgets as well as the
// rows it stores. A test puts rows into the fixture database, sets core::app().SelectedRecordNum
// where a stored record is wanted, and passes withRecord a body that works on the open window.
// Answers to message boxes and to further dialogs are queued before the click that raises them,
// because that click returns only after they are answered. The selected number is the shared state
// to watch: "0" stands for no record, and a first save replaces it with the new number.
class NursesRecord : public ChartTest
{
protected:
    // The base set-up comes first, since the settings and the update below work on the database it
    // makes.
    void SetUp() override
    {
        ChartTest::SetUp();
        settings(QStringLiteral("QZ"));
        // The header test reads both values back: code M appears as MARRIED, the blood type as
        // stored.
        fixture.connection().execute(
            QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET CivilStatus = 'M', BloodType = "
                           "'O+' WHERE HospNum = 'H001'"));
    }

    // Runs the body while the window's modal loop is going on. Taking the script as a second
    // argument lets a body queue handlers for dialogs that open on top of the record.
    void withRecord(const std::function<void(frmChart_QZ &, widgets::ModalScript &)> &body)
    {
        widgets::ModalScript script;
        bool shown = false;
        // Queued before openChart, because the window is already up and waiting by the time that
        // call could return. A failed ASSERT in here leaves only this lambda, so shown stays false
        // and the check after openChart fails too.
        script.then([&](QDialog *dialog) {
            auto *w = qobject_cast<frmChart_QZ *>(dialog);
            ASSERT_NE(w, nullptr);
            shown = true;
            body(*w, script);
            // Some bodies end with the window already gone, after a delete or an accepted close;
            // the others need it unloaded here so that openChart can return.
            if (w->isLoaded())
                w->unload();
        });
        openChart(QStringLiteral("frmChart_QZ"));
        // Without this check a window that never opened would skip the body and let the test pass
        // with nothing tested. The pending count does the same for dialogs that were scripted but
        // did not appear.
        EXPECT_TRUE(shown);
        EXPECT_EQ(script.pending(), 0);
    }

    // Fills what the save insists on, so a test can spoil one field and know which refusal to
    // expect. The procedure code is left out: the window takes it from the selected procedure on
    // opening, and a test that changes it must put it back.
    static void fillValid(frmChart_QZ &w)
    {
        w.txtSurgeon[0]->setText(QStringLiteral("D01"));
        w.txtAnesthesiologist->setText(QStringLiteral("D02"));
        w.txtAnesthesia->setText(QStringLiteral("SPINAL"));
        w.txtCNurse[0]->setText(QStringLiteral("N010"));
        w.txtSNurse[0]->setText(QStringLiteral("N010"));
        w.txtORNumber->setText(QStringLiteral("OR 3"));
        // Indexes 0 and 4 take the bare day, while 7 and 8 carry the times the patient came in and
        // went out, 07:55 and 10:05.
        w.dtpOperation[0]->setValue(QDateTime(saveDay, QTime(0, 0)));
        w.dtpOperation[4]->setValue(QDateTime(saveDay, QTime(0, 0)));
        w.dtpOperation[7]->setValue(QDateTime(saveDay, QTime(7, 55)));
        w.dtpOperation[8]->setValue(QDateTime(saveDay, QTime(10, 5)));
    }

    // Inserts a nurses' row for the fixture's patient and returns its number as text, ready for
    // SelectedRecordNum.
    QString addNursesRecord(const QVariantMap &columns)
    {
        QVariantMap row {
            {"HospNum", "H001"}, {"IDNUM", "A001"}, {"RefNum", "C1"}, {"ProcedureID", "OR01"}};
        // Inserting a map replaces values under equal keys, so a caller can override one of the
        // defaults above as well as add columns.
        row.insert(columns);
        fixture.insert(QStringLiteral("STATION..tbORMasterFile"), row);
        // The database gives the number, so it is read back as the highest one. That holds as long
        // as numbers rise and no other row is added in between.
        return value(QStringLiteral("SELECT MAX(OperatingNum) FROM STATION..tbORMasterFile"))
            .toString();
    }

    // With no condition it counts the rows of all records and both types together, which is how
    // the tests see that nothing was left behind.
    int countRows(const QString &where = QString())
    {
        return fixture.count(QStringLiteral("STATION..tbSpongeCount"), where);
    }
    int masterRows() { return fixture.count(QStringLiteral("STATION..tbORMasterFile")); }
};

// The window opens here with no stored record, so the grids show their built-in labels and the
// category is blank.
TEST_F(NursesRecord, OpensWithHeaderDefaultsAndDesignGrids)
{
    withRecord([](frmChart_QZ &w, widgets::ModalScript &) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Operation Room Nurses Record"));
        EXPECT_EQ(w.txtPatient->text(), QStringLiteral("DELA CRUZ, MARIA SANTOS"));
        EXPECT_EQ(w.txtStatus->text(), QStringLiteral("MARRIED"));
        EXPECT_EQ(w.txtBloodType->text(), QStringLiteral("O+"));
        EXPECT_EQ(w.txtAdiet->text(), QString());
        EXPECT_TRUE(w.optSponge[0]->isChecked());
        EXPECT_EQ(w.txtOPerformed->text(), QStringLiteral("OR01"));
        EXPECT_TRUE(w.txtOPerformed->isReadOnly());
        EXPECT_EQ(w.lblInfo[9]->text(), QStringLiteral("CESAREAN SECTION"));
        EXPECT_EQ(w.cboCategory->currentText(), QString());
        EXPECT_EQ(w.cmdReset->text(), QStringLiteral("&Delete"));
        // The heading is row 0 and is counted in rows(): 7 means six sponge rows and 4 means three
        // other rows. Together these are the nine count rows a save writes.
        EXPECT_EQ(w.mshSponge->rows(), 7);
        EXPECT_EQ(w.mshOtherCount->rows(), 4);
        // Rows 2 and 3 have no label of their own and are left for the user to name. Grid row r is
        // entry r - 1 here because the heading takes row 0.
        const QStringList sponge {"8x4", "", "", "ABDOMINAL PACK", "CHERRIES", "PEANUTS"};
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(w.mshSponge->textMatrix(r, 0), sponge[r - 1]);
        EXPECT_EQ(w.mshOtherCount->textMatrix(3, 0), QStringLiteral("SUTURES"));
        // Each editor already holds the text of the cell it stands over, row 1 and column 0 of its
        // grid.
        EXPECT_EQ(w.txtxt->text(), QStringLiteral("8x4"));
        EXPECT_EQ(w.TXTXTXT->text(), QStringLiteral("INSTRUMENT COUNT"));
    });
}

// The staff code boxes beside their name labels show a whole code, never "001" for D001.
TEST_F(NursesRecord, TheStaffCodeBoxesShowAWholeCode)
{
    // One five-character code goes into all eight boxes, longer than the four characters of N010,
    // and its width is compared with the room in each box.
    withRecord([](frmChart_QZ &w, widgets::ModalScript &) {
        const QList<QLineEdit *> codes {w.txtSurgeon[0],       w.txtSurgeon[1], w.txtSurgeon[2],
                                        w.txtAnesthesiologist, w.txtCNurse[0],  w.txtCNurse[1],
                                        w.txtSNurse[0],        w.txtSNurse[1]};
        for (QLineEdit *box : codes)
            box->setText(QStringLiteral("N1001"));
        // The names the codes find are laid out beside them through queued work.
        EXPECT_TRUE(testsupport::waitUntil([&codes] {
            // The wait asks for all the boxes at once, so it ends only when the layout has given
            // every one enough room.
            return std::none_of(codes.cbegin(), codes.cend(), widgets::textOverflows);
        }));
        // Repeats the test box by box, because a failed wait says only false; this names the box
        // that is too narrow and its width.
        for (QLineEdit *box : codes)
            EXPECT_FALSE(widgets::textOverflows(box))
                << box->objectName().toStdString() << " is " << widgets::textRoom(box) << " px";
    });
}

// The count editors stand over their grids' first cells the first time the tab shows, the
// instrument count's below the sponge heading, not over it.
TEST_F(NursesRecord, CountEditorsStandOverTheirCellsWhenTheTabFirstShows)
{
    // Compares each editor's place with the cell it should cover, once the page has been laid out.
    withRecord([](frmChart_QZ &w, widgets::ModalScript &) {
        // Both tab controls have to be turned for the editors to be visible, and the queued layout
        // must run before positions are read.
        w.SSTab2->setTab(1);
        w.SSTab1->setTab(2);
        testsupport::settle();
        // cellRect answers in the grid's coordinates and an editor's position is in its parent's,
        // so the corner is mapped across before the two are compared. mapTo needs that parent to
        // be an ancestor of the grid.
        const auto cellOf = [](widgets::FlexGrid *grid, QLineEdit *editor) {
            const QRect cell = grid->cellRect(1, 0);
            return QRect(grid->mapTo(editor->parentWidget(), cell.topLeft()), cell.size());
        };
        for (const auto &[grid, editor] :
             {std::pair {w.mshSponge, w.txtxt}, std::pair {w.mshOtherCount, w.TXTXTXT}}) {
            SCOPED_TRACE(editor->objectName().toStdString());
            EXPECT_TRUE(editor->isVisible());
            const QRect cell = cellOf(grid, editor);
            EXPECT_NEAR(editor->x(), cell.x(), 2);
            EXPECT_NEAR(editor->y(), cell.y(), 2);
        }
        // geometry() is relative to a widget's parent, so this comparison has meaning only while
        // the editor and the sponge grid share one.
        EXPECT_FALSE(w.TXTXTXT->geometry().intersects(w.mshSponge->geometry()))
            << "the instrument count's editor covers the sponge grid";
    });
}

// Calls the function directly, with values at the edges of its bands: 30 is still Minor, 31 and 80
// are Medium, 81 is Major. The bands are for whole units, so 30.5 lies past the first and short of
// the second and gives an empty word, as do a null and a text that is no number.
TEST_F(NursesRecord, CategoryFromUnitBands)
{
    const std::pair<QVariant, const char *> cases[]
        = {{30, "Minor"}, {31, "Medium"}, {80, "Medium"},   {81, "Major"},
           {30.5, ""},    {80.5, ""},     {QVariant(), ""}, {"X", ""}};
    for (const auto &[unit, word] : cases)
        EXPECT_EQ(or_chart::categoryFromUnit(unit), QString::fromLatin1(word))
            << unit.toString().toStdString();
}

// Checks the way from stored columns to widgets, including those whose stored form differs from
// what is shown.
TEST_F(NursesRecord, ASavedRecordLoadsCategoryTimesAndStoredCounts)
{
    // The number must be set before the window opens, since loading goes by it. Category is stored
    // as a code, 4 being shown as Open Heart, and a null SC checks the second sponge option where
    // a new record has the first.
    core::app().SelectedRecordNum
        = addNursesRecord({{"SurgeonID1", "D01"},
                           {"CnurseID1", "N010"},
                           {"Category", "4"},
                           {"SC", QVariant()},
                           {"ORNumber", "OR 3"},
                           {"Remarks", "STABLE"},
                           {"OperationDescription", "LOW TRANSVERSE"},
                           {"OperationDate", QDateTime(saveDay, QTime(0, 0))},
                           {"PatientIn", QDateTime(saveDay, QTime(7, 55))},
                           {"PatientOut", QDateTime(saveDay, QTime(10, 5))}});
    const QString number = core::app().SelectedRecordNum;
    // Row 1 repeats the built-in label, while row 2 puts GAUZE where the design has a blank. Only
    // the second can show that stored labels really reach the grid.
    for (int r = 1; r <= 2; ++r)
        fixture.insert(QStringLiteral("STATION..tbSpongeCount"),
                       {{"Column1", r == 1 ? "8x4" : "GAUZE"},
                        {"Column2", "10"},
                        {"RowNum", r},
                        {"OPERATINGNUM", number},
                        {"IDNUM", "A001"},
                        {"TYPE", 1}});
    withRecord([](frmChart_QZ &w, widgets::ModalScript &) {
        EXPECT_EQ(w.txtSurgeon[0]->text(), QStringLiteral("D01"));
        EXPECT_EQ(w.lblInfo[0]->text(), QStringLiteral("RIZAL, JOSE"));
        EXPECT_EQ(w.cboCategory->currentText(), QStringLiteral("Open Heart"));
        EXPECT_TRUE(w.optSponge[1]->isChecked());
        EXPECT_EQ(w.txtEntry[6]->toPlainText(), QStringLiteral("STABLE"));
        EXPECT_EQ(w.txtDescription->toPlainText(), QStringLiteral("LOW TRANSVERSE"));
        EXPECT_EQ(w.dtpOperation[7]->value().time(), QTime(7, 55));
        EXPECT_EQ(w.dtpOperation[8]->value().time(), QTime(10, 5));
        // The row holds just the code OR01, from the defaults of addNursesRecord; the name is
        // looked up.
        EXPECT_EQ(w.lblInfo[9]->text(), QStringLiteral("CESAREAN SECTION"));
        // Two stored rows fill the first two; the grid keeps its six rows and labels.
        EXPECT_EQ(w.mshSponge->rows(), 7);
        EXPECT_EQ(w.mshSponge->textMatrix(2, 0), QStringLiteral("GAUZE"));
        EXPECT_EQ(w.mshSponge->textMatrix(2, 1), QStringLiteral("10"));
        // Row 6 has no stored count, so its label shows that loading does not empty the rows it
        // finds nothing for.
        EXPECT_EQ(w.mshSponge->textMatrix(6, 0), QStringLiteral("PEANUTS"));
        EXPECT_EQ(w.mshSponge->textMatrix(0, 0), QStringLiteral("SPONGE COUNT"));
    });
}

// A saved record closes unasked as it was loaded and as it was saved; a surgeon typed over or a
// count entered makes its close box ask the Close button's question, and No keeps the change.
TEST_F(NursesRecord, TheCloseBoxAsksWhileTheRecordHoldsAChange)
{
    // One stored record serves all three openings below, the last of which saves over it.
    core::app().SelectedRecordNum
        = addNursesRecord({{"SurgeonID1", "D01"},
                           {"Category", "4"},
                           {"Remarks", "STABLE"},
                           {"OperationDate", QDateTime(saveDay, QTime(0, 0))},
                           {"PatientIn", QDateTime(saveDay, QTime(7, 55))}});
    // The close box answered No: whether it asked (the window then stays).
    const auto closeBoxAsks = [](frmChart_QZ &w) {
        // A script of its own keeps this question apart from the boxes the test itself answers, so
        // an empty list means that nothing was asked.
        widgets::MsgBoxScript asked;
        asked.answer(widgets::vbNo);
        const bool closed = w.close();
        // No question means that the window had nothing to keep; whether it then closed is left to
        // the caller to check.
        if (asked.shown().isEmpty())
            return false;
        EXPECT_EQ(asked.texts(),
                  QStringList {QStringLiteral("Are you sure to close this window?")});
        EXPECT_FALSE(closed) << "No keeps the window";
        return true;
    };
    withRecord([&](frmChart_QZ &w, widgets::ModalScript &) {
        // With no change the close goes through, so withRecord finds the window unloaded and does
        // not unload it again.
        EXPECT_FALSE(closeBoxAsks(w)) << "the record as loaded";
        EXPECT_FALSE(w.isLoaded());
    });
    withRecord([&](frmChart_QZ &w, widgets::ModalScript &) {
        w.txtSurgeon[0]->setFocus();
        // Real key strokes after the focus, as a user would type, added at the end of the loaded
        // code: D01 becomes D01X.
        QTest::keyClicks(w.txtSurgeon[0], QStringLiteral("X"));
        EXPECT_TRUE(closeBoxAsks(w));
        EXPECT_EQ(w.txtSurgeon[0]->text(), QStringLiteral("D01X"));
        // Putting the loaded code back removes the first change, so the second question can come
        // only from the count set in the grid.
        w.txtSurgeon[0]->setText(QStringLiteral("D01")); // typed back as loaded
        w.mshSponge->setTextMatrix(1, 1, QStringLiteral("10"));
        EXPECT_TRUE(closeBoxAsks(w));
    });
    withRecord([&](frmChart_QZ &w, widgets::ModalScript &script) {
        fillValid(w);
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        w.cmdOption[0]->click();
        // Must hold before going on, as the close check below means nothing if the save failed.
        // After a save the window compares with what was saved and no longer with what was loaded.
        ASSERT_EQ(boxes.texts().last(), QStringLiteral("Details of operation saved."));
        EXPECT_FALSE(closeBoxAsks(w)) << "the record as saved";
    });
}

// Spoils one required field at a time and expects exactly one critical box, with its own text and
// title.
TEST_F(NursesRecord, TheSevenRefusals)
{
    using Change = std::function<void(frmChart_QZ &)>;
    // The codes ZZ and XX9 are filled in but not known, while the entries with a single blank show
    // that blanks count as missing. The first three refusals are titled Notification, the other
    // four Information.
    const std::tuple<Change, const char *, const char *> cases[] = {
        {[](frmChart_QZ &w) { w.txtSurgeon[0]->setText("ZZ"); },
         "Please enter correct Doctor/Surgeon Code.", "Notification"},
        {[](frmChart_QZ &w) { w.txtAnesthesiologist->clear(); },
         "Please enter correct Anesthesiologist Code.", "Notification"},
        {[](frmChart_QZ &w) { w.txtAnesthesia->setText(" "); },
         "Please enter correct Type of Anesthesia.", "Notification"},
        {[](frmChart_QZ &w) { w.txtOPerformed->setText("XX9"); },
         "Please enter correct Procedure Code.", "Information"},
        {[](frmChart_QZ &w) { w.txtCNurse[0]->setText(" "); }, "Please enter Circulating Nurse.",
         "Information"},
        {[](frmChart_QZ &w) { w.txtSNurse[0]->clear(); }, "Please enter Scrub Nurse.",
         "Information"},
        {[](frmChart_QZ &w) { w.txtORNumber->clear(); }, "Please enter Operating Room Number.",
         "Information"},
    };
    withRecord([&](frmChart_QZ &w, widgets::ModalScript &) {
        for (const auto &[change, message, title] : cases) {
            // Refilling undoes what the previous case spoiled. The procedure code is reset
            // separately because fillValid does not touch it.
            fillValid(w);
            w.txtOPerformed->setText(QStringLiteral("OR01"));
            change(w);
            widgets::MsgBoxScript shown;
            // Just one answer is queued and no validation dialog is scripted, so the save has to
            // stop at its first refusal, before it asks who is saving.
            shown.answer(widgets::vbOK);
            w.cmdOption[0]->click();
            // Must stop here when no box came up, since the lines below read the first entry of
            // the list.
            ASSERT_EQ(shown.shown().size(), 1) << message;
            EXPECT_EQ(shown.shown()[0].text, QString::fromLatin1(message));
            EXPECT_EQ(shown.shown()[0].title, QString::fromLatin1(title));
            EXPECT_EQ(shown.shown()[0].style, widgets::vbCritical);
        }
    });
    // Looked at after the window has closed: none of the seven attempts wrote a record.
    EXPECT_EQ(masterRows(), 0);
}

// Builds the argument list without saving, so each value can be checked by its place. The list is
// indexed from 0, while the notes printed on failure count from 1: v[30] is value 31.
TEST_F(NursesRecord, FortyNineValuesInTheirPositions)
{
    withRecord([](frmChart_QZ &w, widgets::ModalScript &) {
        fillValid(w);
        // Apostrophes in these entry boxes are turned into backquotes, 'CPD' to `CPD`. The other
        // surgeons' box does not get this treatment, as O'HARA below shows.
        w.txtEntry[0]->setPlainText(QStringLiteral("G1 'CPD'"));
        w.txtEntry[6]->setPlainText(QStringLiteral("IT'S OK"));
        w.txtOtherSurgeons->setText(QStringLiteral("DR O'HARA"));
        w.txtAnesOthers->setText(QStringLiteral("RESIDENT"));
        w.cboCategory->setEditText(QStringLiteral("Minor"));
        core::app().ValidatedUserID = QStringLiteral("N001");
        // The callback supplies the values that are asked for by name and not read from a control.
        // A name it does not know comes back in angle brackets, so it would stand out in the list
        // instead of passing for an empty value.
        const QVariantList v = or_record::saveArguments(
            w.controls(), or_record::ChartQZ, [](const QString &name) -> QVariant {
                if (name == QLatin1String("SelectedRecordNum"))
                    return 0LL;
                if (name == QLatin1String("empty"))
                    return QString();
                return QStringLiteral("<%1>").arg(name);
            });
        // Stops on a wrong size, because the checks below index as far as v[48].
        ASSERT_EQ(v.size(), 49);
        EXPECT_EQ(v[0].toString(), QStringLiteral("H001"));
        EXPECT_EQ(v[1].toString(), QStringLiteral("A001"));
        EXPECT_EQ(v[4].toString(), QStringLiteral("D01"));
        EXPECT_EQ(v[13].toString(), QStringLiteral("03/05/2024"));
        EXPECT_EQ(v[16].toString(), QStringLiteral("OR01"));
        EXPECT_EQ(v[17].toString(), QStringLiteral("2"));
        // The category typed as Minor travels as its code, 2.
        EXPECT_EQ(v[19].toString(), QStringLiteral("G1 `CPD`"));
        // These places must stay empty; adding 1 makes the message give the position, so index 25
        // is reported as 26.
        for (int empty : {25, 26, 31, 33, 35, 39})
            EXPECT_EQ(v[empty].toString(), QString()) << empty + 1;
        // This one keeps its number type where its neighbours are text, so that it can be sent
        // without quotes.
        EXPECT_EQ(v[30].typeId(), QMetaType::LongLong) << "31 goes bare";
        EXPECT_EQ(v[34].toString(), QStringLiteral("IT`S OK"));
        EXPECT_EQ(v[36].toString(), QStringLiteral("03/05/2024 07:55:00 AM "))
            << "37 keeps its blank";
        EXPECT_EQ(v[37].toString(), QStringLiteral("03/05/2024 10:05:00 AM"));
        EXPECT_EQ(v[38].toString(), QStringLiteral("OR 3"));
        EXPECT_EQ(v[45].toString(), QStringLiteral("DR O'HARA")) << "sent as typed";
        EXPECT_EQ(v[46].toString(), QStringLiteral("03/05/2024"));
        EXPECT_EQ(v[48].toString(), QStringLiteral("RESIDENT"));
    });
}

// Saves twice from the same window: the first save creates the record and the second must update
// it, counts included.
TEST_F(NursesRecord, FirstAndSecondSaveWriteNineCountRows)
{
    withRecord([this](frmChart_QZ &w, widgets::ModalScript &script) {
        fillValid(w);
        w.mshSponge->setTextMatrix(1, 1, QStringLiteral("10"));
        // Queued in the order in which they are needed: first the validation dialog, then OK for
        // the closing message.
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        w.cmdOption[0]->click();
        EXPECT_EQ(boxes.texts().last(), QStringLiteral("Details of operation saved."));
        const QString number = core::app().SelectedRecordNum;
        // Had the number stayed "0", the conditions below would look for the counts of no record.
        ASSERT_NE(number, QStringLiteral("0"));
        // All six sponge rows are stored as type 1 and the three others as type 2, including the
        // rows that have no label or count.
        EXPECT_EQ(countRows(QStringLiteral("OPERATINGNUM = '%1' AND TYPE = 1").arg(number)), 6);
        EXPECT_EQ(countRows(QStringLiteral("OPERATINGNUM = '%1' AND TYPE = 2").arg(number)), 3);
        // N101 validated the save, yet the record carries N001.
        EXPECT_EQ(value(QStringLiteral("SELECT USERID FROM STATION..tbORMasterFile")).toString(),
                  QStringLiteral("N001"))
            << "the signed-in user";
        // Changes the same cell from 10 to 12, so that the stored value tells which save wrote it.
        w.mshSponge->setTextMatrix(1, 1, QStringLiteral("12"));
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        w.cmdOption[0]->click();
        EXPECT_EQ(core::app().SelectedRecordNum, number);
    });
    EXPECT_EQ(masterRows(), 1);
    // Nine and not eighteen: the second save replaces the first one's count rows instead of adding
    // to them.
    EXPECT_EQ(countRows(), 9);
    EXPECT_EQ(value(QStringLiteral("SELECT Column2 FROM STATION..tbSpongeCount WHERE TYPE = 1 "
                                   "AND RowNum = 1"))
                  .toString(),
              QStringLiteral("12"));
}

// A server whose procedure answers no number and whose new record the read-back does not find:
// no count row is written under record "0", and the save is no success.
TEST_F(NursesRecord, ASaveWithoutARecordNumberWritesNoCountRows)
{
    // Starts from the standard procedures and puts one in place of the save that writes nothing
    // and returns an empty recordset, so neither an answer nor a read-back can give a number.
    database::ProcedureRegistry registry = database::ProcedureRegistry::standard();
    registry.add(
        QStringLiteral("STATION..sp_Save_ORDiagnosis"),
        [](database::ProcedureContext &, const data::Params &) { return data::Recordset(); });
    // Works on the fixture's own folder, so the fixture's connection can afterwards check what
    // this server left there.
    data::Connection server(
        std::make_unique<database::EmbeddedBackend>(fixture.folder(), registry));
    // The application holds only a pointer to this local connection, so it has to be pointed back
    // at the fixture's before the test ends.
    core::app().SqlConnection = &server;
    withRecord([this](frmChart_QZ &w, widgets::ModalScript &script) {
        fillValid(w);
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        w.cmdOption[0]->click();
        expectErrorBox(boxes, QStringLiteral("The saved operation record could not be read back."));
        EXPECT_EQ(core::app().SelectedRecordNum, QStringLiteral("0"));
    });
    core::app().SqlConnection = &fixture.connection();
    EXPECT_EQ(countRows(), 0);
}

// Breaks the save partway through its count rows and expects the operation record to be gone as
// well.
TEST_F(NursesRecord, AFailureAtTheFifthCountRowLeavesNothing)
{
    auto &backend = dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend());
    // RAISE(ABORT) undoes only the statement that fired it. Rows written before it disappear only
    // if the save rolls back its whole transaction, which is what this test relies on. Only the
    // sponge grid has a fifth row, so the failure strikes there.
    backend.executeScript(QStringLiteral(
        "CREATE TRIGGER STATION.injectedFailure BEFORE INSERT ON tbSpongeCount WHEN NEW.RowNum = 5 "
        "BEGIN SELECT RAISE(ABORT, 'Injected failure for testing.'); END;"));
    withRecord([this](frmChart_QZ &w, widgets::ModalScript &script) {
        fillValid(w);
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        w.cmdOption[0]->click();
        expectErrorBox(boxes, QStringLiteral("Injected failure for testing."));
        // The number stays "0", so saving again from this window would start a new record and not
        // update one that does not exist.
        EXPECT_EQ(core::app().SelectedRecordNum, QStringLiteral("0"));
    });
    EXPECT_EQ(masterRows(), 0);
    EXPECT_EQ(countRows(), 0);
}

// Types single keys into the sponge editor for a label cell and for a count cell, then follows
// Enter and a click.
TEST_F(NursesRecord, CountEditorKeyFilterAndEnter)
{
    withRecord([](frmChart_QZ &w, widgets::ModalScript &) {
        struct Case
        {
            int col;
            char key;
            bool kept;
        };
        // Column 1 holds counts and takes digits, the point and the slash. Column 0 holds labels
        // and takes letters and digits but neither the blank nor the comma.
        const Case cases[]
            = {{1, '7', true},  {1, '.', true}, {1, '/', true},  {1, 'a', false}, {1, ' ', false},
               {1, '-', false}, {0, 'a', true}, {0, ' ', false}, {0, ',', false}, {0, '5', true}};
        for (const Case &c : cases) {
            w.mshSponge->setRow(2);
            w.mshSponge->setCol(c.col);
            // Raised by hand so that the editor serves the cell just chosen, with that column's
            // rule for keys.
            emit w.mshSponge->enterCell();
            // Starting from empty makes the length tell the result: 1 if the key was taken, 0 if
            // it was refused.
            w.txtxt->clear();
            QTest::keyClick(w.txtxt, c.key);
            EXPECT_EQ(w.txtxt->text().size(), c.kept ? 1 : 0) << c.col << " " << c.key;
            if (c.kept) {
                // Letters are stored in capitals, a becoming A; digits and signs are unchanged by
                // this.
                EXPECT_EQ(w.txtxt->text(), QString(QChar(c.key)).toUpper());
            }
            // The cell follows the editor at each key without waiting for Enter. After a refused
            // key both are empty.
            EXPECT_EQ(w.mshSponge->textMatrix(2, c.col), w.txtxt->text());
        }
        // Enter puts the editor away without moving to the next row; a click on the grid brings it
        // back with the text of the current cell.
        QTest::keyClick(w.txtxt, Qt::Key_Return);
        EXPECT_TRUE(w.txtxt->isHidden());
        EXPECT_EQ(w.mshSponge->row(), 2);
        emit w.mshSponge->click();
        EXPECT_FALSE(w.txtxt->isHidden());
        EXPECT_EQ(w.txtxt->text(), w.mshSponge->textMatrix(2, 0));
    });
}

// A click on a count cell offers its count for typing over: 23 typed over the stored 24 and
// saved without Enter is stored as 23, never added to it ("2423"); a name typed over its label
// alike.
TEST_F(NursesRecord, ACountTypedOverAClickedCellReplacesIt)
{
    core::app().SelectedRecordNum = addNursesRecord({{"SurgeonID1", "D01"}});
    const QString number = core::app().SelectedRecordNum;
    // Both counts start at 24, so the test can tell the one typed over from its neighbour, which
    // must stay.
    fixture.insert(QStringLiteral("STATION..tbSpongeCount"),
                   {{"Column1", "INSTRUMENT COUNT"},
                    {"Column2", "24"},
                    {"Column3", "24"},
                    {"RowNum", 1},
                    {"OPERATINGNUM", number},
                    {"IDNUM", "A001"},
                    {"TYPE", 2}});
    withRecord([this](frmChart_QZ &w, widgets::ModalScript &script) {
        fillValid(w);
        // The grids have to be visible and laid out, or the clicks below would not land on their
        // cells.
        w.SSTab2->setTab(1);
        w.SSTab1->setTab(2);
        testsupport::settle();
        for (const auto &[grid, editor, col, typed] :
             {std::tuple {w.mshOtherCount, w.TXTXTXT, 2, "23"},
              std::tuple {w.mshSponge, w.txtxt, 0, "LAP"}}) {
            SCOPED_TRACE(typed);
            // The click goes to the viewport, so the middle of the cell is mapped from the grid's
            // coordinates to the viewport's.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->viewport()->mapFrom(grid, grid->cellRect(1, col).center()));
            // Must hold before typing, otherwise the keys would go to another cell.
            ASSERT_EQ(grid->col(), col);
            // The old text is selected whole, so the first key typed replaces it.
            EXPECT_EQ(editor->selectedText(), grid->textMatrix(1, col)) << "offered whole";
            QTest::keyClicks(editor, QString::fromLatin1(typed));
        }
        EXPECT_TRUE(w.holdsChange());
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        // Clicked with the last typed cell still being edited; no Enter has been pressed for
        // either grid.
        w.cmdOption[0]->click();
        EXPECT_EQ(boxes.texts().last(), QStringLiteral("Details of operation saved."));
    });
    // Reads row 1 of the given type. Grid columns count from 0 and table columns from 1, so the
    // count typed in grid column 2 is looked for in Column3.
    const auto stored = [this](int type, const char *column) {
        return value(QStringLiteral("SELECT %1 FROM STATION..tbSpongeCount WHERE TYPE = %2 AND "
                                    "RowNum = 1")
                         .arg(QLatin1String(column))
                         .arg(type))
            .toString();
    };
    EXPECT_EQ(stored(2, "Column3"), QStringLiteral("23"));
    EXPECT_EQ(stored(2, "Column2"), QStringLiteral("24"));
    EXPECT_EQ(stored(1, "Column1"), QStringLiteral("LAP"));
}

// Clicks both print buttons and notes which form each opens and the value of its first parameter.
TEST_F(NursesRecord, PrintsTakeTheOperatingNumberAlone)
{
    // The forms are found under the program folder, which points at the source tree for this test
    // and is reset at its end.
    sys::setProgramFolder(testsupport::sourceDir());
    QStringList values;
    withRecord([&](frmChart_QZ &w, widgets::ModalScript &script) {
        for (int i : {2, 3}) {
            // Queued before the click, since the viewer is modal over the record. The report is
            // read while the viewer is open, and closing it lets the click return.
            script.then([&](QDialog *dialog) {
                auto *viewer = qobject_cast<core::frmReportMedicationsheet *>(dialog);
                ASSERT_NE(viewer, nullptr);
                const report::Report &form = *core::app().CurrentReport;
                values << form.name() << form.parameterValue(form.parameterNames()[0]).toString();
                viewer->close();
            });
            w.cmdOption[i]->click();
        }
    });
    // No record has been saved, so the number handed over is "0". Printing writes no station log
    // either.
    EXPECT_EQ(values, (QStringList {"OperationProcedure.RPT", "0", "RecordOperation.RPT", "0"}));
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbStationLogs")), 0);
    sys::setProgramFolder(QString());
}

// Follows a delete through a refused validation to its end, then tries one where there is no
// record.
TEST_F(NursesRecord, DeleteLoopsOnARefusedValidationAndLogs)
{
    const QString number = addNursesRecord({{"SurgeonID1", "D01"}});
    core::app().SelectedRecordNum = number;
    fixture.insert(QStringLiteral("STATION..tbSpongeCount"),
                   {{"Column1", "8x4"},
                    {"RowNum", 1},
                    {"OPERATINGNUM", number},
                    {"IDNUM", "A001"},
                    {"TYPE", 1}});
    withRecord([this](frmChart_QZ &w, widgets::ModalScript &script) {
        // The empty answer makes the first validation fail and the second goes through. The boxes
        // match this: Yes, then Yes again to the repeated question, then OK for the result.
        answerValidation(script, QString());
        answerValidation(script, QStringLiteral("N102"), QStringLiteral("DUPLICATE"));
        boxes.answer(widgets::vbYes).answer(widgets::vbYes).answer(widgets::vbOK);
        w.cmdReset->click();
        // Entry 1 is the second question, which opens by saying that nothing was changed because
        // the validation before it was refused.
        EXPECT_EQ(boxes.shown()[1].text,
                  QStringLiteral("No records changed.\r\nAre you sure you want to reset saved "
                                 "information for this operation?"));
        EXPECT_EQ(boxes.texts().last(), QStringLiteral("Information successfully reset."));
        // A successful delete closes the window by itself.
        EXPECT_FALSE(w.isLoaded());
    });
    EXPECT_EQ(masterRows(), 0);
    EXPECT_EQ(countRows(), 1) << "count rows stay";
    // The log takes the reason given at validation and puts it after a fixed text; its user is the
    // one who validated, N102.
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbStationLogs"),
                            QStringLiteral("Remarks = 'RESET OR CHART: DUPLICATE' AND UserID = "
                                           "'N102' AND StationID = 'OR'")),
              1);
    // Number "0": nothing to delete, nothing logged, the window stays.
    core::app().SelectedRecordNum = QStringLiteral("0");
    withRecord([this](frmChart_QZ &w, widgets::ModalScript &script) {
        // The question and the validation still come first here; only then is it found that there
        // is no record.
        answerValidation(script, QStringLiteral("N102"));
        boxes.answer(widgets::vbYes).answer(widgets::vbOK);
        w.cmdReset->click();
        EXPECT_EQ(boxes.texts().last(), QStringLiteral("Sorry, no clinical operation record."));
        EXPECT_TRUE(w.isLoaded());
    });
    // Still the one entry from the first delete.
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbStationLogs")), 1);
}

} // namespace

namespace {

// Asks the stored procedure directly, without opening a window, which record number belongs to a
// posted operation.
TEST_F(NursesRecord, ThePostedProceduresShowTheNursesRecordAtItsSite)
{
    // The section and the bill row make OR01 a posted procedure. Its reference C1 is the one
    // addNursesRecord uses by default, which ties a record to this posting.
    fixture.connection().execute(QStringLiteral(
        "UPDATE BUILD_FILE..tbCoOtherRevenue SET ORSection = 'OR1' WHERE OtherRevenueID = 'OR01'"));
    fixture.insert(QStringLiteral("BILLING..tbBillDailyBill"),
                   {{"IDNum", "A001"},
                    {"RefNum", "C1"},
                    {"RevenueID", "OR"},
                    {"ItemID", "OR01"},
                    {"TransDate", QDateTime(saveDay, QTime(9, 0))},
                    {"UserID", "N001"}});
    addRecord({{"PHICCODE", "59514"}}); // the full record's row is not the nurses' record
    // A missing row gives a text of its own, so a procedure that is not listed cannot be taken for
    // one listed with record number "0".
    const auto recordNumber = [this] {
        data::Recordset rs = fixture.connection().call(
            QStringLiteral("STATION..sp_Get_Patient_PostedProcedure"),
            {QStringLiteral("H001"), QStringLiteral("OR"), QStringLiteral("1")});
        return rs.eof() ? QStringLiteral("<no row>")
                        : rs.field(QStringLiteral("RecordNum")).toString();
    };
    EXPECT_EQ(recordNumber(), QStringLiteral("0"));
    const QString number = addNursesRecord({{"SurgeonID1", "D01"}});
    EXPECT_EQ(recordNumber(), number);
    // The posting itself is untouched, so the procedure is still listed and only its record number
    // goes back to "0".
    fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbORMasterFile"));
    EXPECT_EQ(recordNumber(), QStringLiteral("0")) << "a deleted record shows as none";
}

} // namespace
