// Staff and procedure code entry of the surgical record: the doctor, nurse, anaesthesia-type,
// procedure and RVS roads, the Tab that follows a find, the signature removals with their log
// rows, the values left on the code-search component, and the save's four checks.
#include "components/pick_list_dialog.h"
#include "delivery/frmStaff.h"
#include "or_record/frmPHICRVS.h"
#include "or_record_fixture.h"
#include "platform/widgets/flex_grid.h"
#include "support/waiting.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using components::CodeFinderLib::clsCodeSearch;
using or_record::frmSurgicalMemo;

namespace {

// Gives the tests the shared code-search component that the window's look-ups also use, so a test
// can preset SearchMode and read the SearchMode and OtherSectionID that a look-up leaves behind.
// The pointer is dereferenced at once, so the component must already be registered with the
// application.
clsCodeSearch &codes()
{
    return *core::app().CodeSearch.get<clsCodeSearch>();
}

// Sends one typed character to a box's key handler; answers what the box would receive.
int press(QLineEdit *box, int keyAscii)
{
    // The handler gets the key by reference and changes it in place: 'd' comes back as 'D', and an
    // Enter (13) it has consumed comes back as 0. Nothing is inserted into the box, so the tests
    // set its text separately.
    emit widgets::ControlEvents::of(box)->keyPress(keyAscii);
    return keyAscii;
}

// Adds a record with signed roles to the shared fixture, plus two readers that look past the
// window into the database. Only signedRecord() sets recordNumber, so stored() is of use only
// after it.
class CodeEntry : public OrRecordTest
{
protected:
    // A saved record with the roles signed, shown with its signature buttons.
    void signedRecord()
    {
        // Without this switch the load would leave the signature buttons alone, and the colour
        // checks would have nothing to compare.
        settings(QStringLiteral("DEMO"), {"ORShowSignature"});
        // Surgeon, assistant, circulating nurse and scrub nurse are signed; the anaesthesiologist
        // is left unsigned for the step that expects no question. The signer's id (DOC1) differs
        // from the doctor's code (D01), so a check cannot pass by mixing them up.
        core::app().SelectedRecordNum = addRecord({{"SurgeonID1", "D01"},
                                                   {"SurgeonSignID", "DOC1"},
                                                   {"ASurgeonSignID", "DOC1"},
                                                   {"CnurseID1", "N010"},
                                                   {"CNurseSignID", "N010"},
                                                   {"SnurseID1", "N010"},
                                                   {"SNurseSignID", "N010"}});
        // Kept apart from the application's number, because a test may point that at another
        // record while stored() must go on reading this one.
        recordNumber = core::app().SelectedRecordNum;
    }

    // Reads one column of the signed record straight from the table. The column name is joined
    // into the SQL and so must be a plain column name; the record number is bound. A Null comes
    // back as an invalid QVariant, which is how the tests recognise a removed signature.
    QVariant stored(const QString &column)
    {
        const data::Recordset rs = fixture.connection().open(
            QStringLiteral("SELECT ") + column
                + QStringLiteral(" AS V FROM STATION..tbDRChart WHERE OperatingNum = ?"),
            {recordNumber});
        return rs.field(QStringLiteral("V"));
    }

    // Joins each log row as "Idnum|Remarks|UserID|StationID". The query has no ORDER BY, so an
    // expectation must not depend on row order; the one test that expects two rows expects
    // identical ones.
    QStringList logRows()
    {
        QStringList rows;
        const data::Recordset rs = fixture.connection().open(
            QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs"));
        for (const QVariantList &r : rs.rows())
            rows << QStringList {r.value(0).toString(), r.value(1).toString(),
                                 r.value(2).toString(), r.value(3).toString()}
                        .join(QLatin1Char('|'));
        return rows;
    }

    QString recordNumber;
};

} // namespace

// Uses one window for all roles, so the steps build on each other: the signatures removed and the
// questions answered early on are still counted in the message and log checks further down.
TEST_F(CodeEntry, DoctorRoadsWithAndWithoutASignedRole)
{
    signedRecord();
    core::app().ValidatedUserID = QStringLiteral("LEFTOVER"); // never written to the log
    withMemo([this](frmSurgicalMemo &w) {
        // An assistant anaesthesiologist: upper-cased keys, found code, consumed Enter, Tab.
        w.txtAnesth[0]->setFocus();
        EXPECT_EQ(press(w.txtAnesth[0], 'd'), int('D'));
        w.txtAnesth[0]->setText(QStringLiteral("d02"));
        EXPECT_EQ(press(w.txtAnesth[0], 13), 0);
        EXPECT_EQ(w.txtAnesth[0]->text(), QStringLiteral("D02"));
        EXPECT_EQ(w.lblInfo[10]->text(), QStringLiteral("BONIFACIO, ANDRES"));
        // The Tab is only queued by the key handler, so the focus moves once the event loop runs.
        // Checking straight after press() would still find the old box focused.
        EXPECT_TRUE(testsupport::waitUntil([&w] {
            return QApplication::focusWidget() != w.txtAnesth[0];
        })) << "a Tab was queued";
        EXPECT_TRUE(codes().SearchMode);

        // Nobody found: the pick list opens (SearchMode on); closed, nothing changes.
        widgets::ModalScript list;
        // Must be scripted before the key is sent: the list is modal and runs inside the handler,
        // so press() returns only after the dialog has closed.
        list.then([](QDialog *d) { d->reject(); });
        w.txtAnesth[1]->setText(QStringLiteral("ZZZ"));
        // Enter comes back unconsumed because no doctor was taken, in contrast to the 0 after a
        // find.
        EXPECT_EQ(press(w.txtAnesth[1], 13), 13);
        EXPECT_EQ(w.txtAnesth[1]->text(), QStringLiteral("ZZZ"));
        EXPECT_EQ(w.lblInfo[12]->text(), QString());

        // The signed surgeon: No puts the stored surgeon back beside the name and signature;
        // Yes changes and unsigns.
        widgets::MsgBoxScript boxes;
        // The answers are used in order: No to the first change of surgeon, Yes to the second, Yes
        // to the change of assistant. An extra or missing question would shift the later answers.
        boxes.answer(widgets::vbNo).answer(widgets::vbYes).answer(widgets::vbYes);
        w.txtSurgeon[0]->setText(QStringLiteral("D02"));
        EXPECT_EQ(press(w.txtSurgeon[0], 13), 13);
        EXPECT_EQ(stored(QStringLiteral("SurgeonSignID")).toString(), QStringLiteral("DOC1"));
        // The typed D02 is replaced by the stored D01, so the code, the name and the signature
        // colour again speak of the same person.
        EXPECT_EQ(w.txtSurgeon[0]->text(), QStringLiteral("D01"));
        EXPECT_EQ(w.lblInfo[0]->text(), QStringLiteral("RIZAL, JOSE"));
        EXPECT_EQ(or_record::backColour(w.cmdSignature[0]), or_record::signedColour);
        w.txtSurgeon[0]->setText(QStringLiteral("D02"));
        EXPECT_EQ(press(w.txtSurgeon[0], 13), 0);
        EXPECT_EQ(w.lblInfo[0]->text(), QStringLiteral("BONIFACIO, ANDRES"));
        EXPECT_EQ(or_record::backColour(w.cmdSignature[0]), or_record::unsignedColour);
        // Signer and signing date are cleared together; a date left behind would describe a
        // signature that no longer exists.
        EXPECT_FALSE(stored(QStringLiteral("SurgeonSignID")).isValid());
        EXPECT_FALSE(stored(QStringLiteral("SurgeonDateSign")).isValid());
        // The second assistant shares the first assistant's signature.
        w.txtSurgeon[2]->setText(QStringLiteral("D01"));
        EXPECT_EQ(press(w.txtSurgeon[2], 13), 0);
        EXPECT_FALSE(stored(QStringLiteral("ASurgeonSignID")).isValid());
        EXPECT_EQ(boxes.texts(),
                  (QStringList {"Do you want to change the Surgeon?",
                                "Do you want to change the Surgeon?",
                                "Do you want to change the Surgical Assistant?"}));
        EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Clarification"));
        EXPECT_EQ(boxes.shown().at(0).style, widgets::vbYesNo | widgets::vbQuestion);
        // Two rows for three questions: the No logged nothing, and the assistant's removal carries
        // the same remark as the surgeon's. The user column holds N001, not the LEFTOVER set at
        // the start.
        EXPECT_EQ(logRows(),
                  (QStringList {"A001|Edit Surgeon Signatory|N001|OR",
                                "A001|Edit Surgeon Signatory|N001|OR"}));

        // An unsigned role asks nothing; a found doctor keeps it light red.
        w.txtAnesthesiologist->setText(QStringLiteral("D01"));
        EXPECT_EQ(press(w.txtAnesthesiologist, 13), 0);
        EXPECT_EQ(or_record::backColour(w.cmdSignature[3]), or_record::unsignedColour);
    });
}

// A sign-off removed by a change of person goes from the record the window shows, even when the
// process-wide number has come to name another record meanwhile.
TEST_F(CodeEntry, ASignatureRemovalAddressesTheWindowsOwnRecord)
{
    signedRecord();
    const QString other = addRecord({{"SurgeonID1", "D01"}, {"SurgeonSignID", "DOC1"}});
    // Makes the signed record the selected one when the window opens. The number is switched to
    // the other record only once the window is up, which is the situation under test.
    core::app().SelectedRecordNum = recordNumber;
    withMemo([&](frmSurgicalMemo &w) {
        core::app().SelectedRecordNum = other;
        widgets::MsgBoxScript boxes;
        boxes.answer(widgets::vbYes);
        w.txtSurgeon[0]->setText(QStringLiteral("D02"));
        EXPECT_EQ(press(w.txtSurgeon[0], 13), 0);
    });
    // Both sides are needed: the window's own record has lost its signature, and the record named
    // by the application's number still has its own.
    EXPECT_FALSE(stored(QStringLiteral("SurgeonSignID")).isValid());
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChart"),
                            QStringLiteral("OperatingNum = ? AND SurgeonSignID = 'DOC1'"), {other}),
              1);
}

// A code typed into a staff box and left without Enter: a doctor's box shows the doctor of that
// code or no name; a nurse's box, which only the staff picker fills, shows no name.
TEST_F(CodeEntry, ACodeLeftWithoutEnterNeverKeepsAnotherPersonsName)
{
    signedRecord();
    withMemo([&](frmSurgicalMemo &w) {
        // Key clicks make the edit count as typed, since QLineEdit emits textEdited for them but
        // not for setText(). The focus-out event is sent directly, so the result does not depend
        // on which window the desktop has active.
        const auto typeAndLeave = [](QLineEdit *box, const QString &text) {
            box->clear();
            QTest::keyClicks(box, text);
            QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(box, &leaving);
        };
        // The old name has to be showing first; otherwise the later checks could not tell a
        // replaced or cleared name from one that was never there.
        ASSERT_EQ(w.lblInfo[0]->text(), QStringLiteral("RIZAL, JOSE"));
        typeAndLeave(w.txtSurgeon[0], QStringLiteral("d02"));
        EXPECT_EQ(w.txtSurgeon[0]->text(), QStringLiteral("D02"));
        EXPECT_EQ(w.lblInfo[0]->text(), QStringLiteral("BONIFACIO, ANDRES"));
        EXPECT_TRUE(codes().SearchMode) << "the search mode stays as it was";
        // D99 belongs to no doctor, so the name just found for D02 must go instead of standing
        // beside a code that is not his.
        typeAndLeave(w.txtSurgeon[0], QStringLiteral("D99"));
        EXPECT_EQ(w.lblInfo[0]->text(), QString());

        // Guards the check below: an empty name proves something only if the load had filled it.
        ASSERT_FALSE(w.lblInfo[5]->text().isEmpty());
        typeAndLeave(w.txtCNurse[0], QStringLiteral("N011"));
        EXPECT_EQ(w.txtCNurse[0]->text(), QStringLiteral("N011"));
        EXPECT_EQ(w.lblInfo[5]->text(), QString());

        // Leaving a box whose code a look-up wrote changes nothing.
        w.txtAnesth[0]->setText(QStringLiteral("D01"));
        // Here the look-up itself wrote code and name. A focus-out that treated this text as typed
        // could clear or look up again what Enter had just settled.
        EXPECT_EQ(press(w.txtAnesth[0], 13), 0);
        QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w.txtAnesth[0], &leaving);
        EXPECT_EQ(w.lblInfo[10]->text(), QStringLiteral("RIZAL, JOSE"));
    });
    // Leaving the signed surgeon's and nurse's boxes with other codes removed no signature, so no
    // removal was logged.
    EXPECT_TRUE(logRows().isEmpty());
}

// Nurse codes come from the staff picker, whose choice travels through the application's
// SelectedStaffCode and SelectedStaffName. A scripted picker plays the user, and the same script
// object serves both openings.
TEST_F(CodeEntry, NurseRoadsThroughTheStaffPicker)
{
    signedRecord();
    // Builds one picker visit: it notes the search key and heading the window opened the picker
    // with, then leaves a choice and closes. The closure copies the two pointers, so the strings
    // behind them must outlive the modal script's run.
    const auto pick = [](const QString &code, const QString &name, QString *key, QString *heading) {
        return [=](QDialog *d) {
            auto *staff = qobject_cast<delivery::frmStaff *>(d);
            ASSERT_NE(staff, nullptr);
            *key = staff->SearchKey;
            *heading = staff->lblHead->text();
            // The choice has to be in place before unload(), because the waiting key handler goes
            // on as soon as the picker closes. An empty code stands for a picker closed without a
            // choice.
            core::app().SelectedStaffCode = code;
            core::app().SelectedStaffName = name;
            staff->unload();
        };
    };
    withMemo([&](frmSurgicalMemo &w) {
        QString key, heading;
        // An assistant nurse: the typed text starts the picker's search.
        widgets::ModalScript modal;
        modal.then(pick(QStringLiteral("N010"), QStringLiteral("SANTOS ,ANA "), &key, &heading));
        w.txtANurse[0]->setText(QStringLiteral("SAN"));
        EXPECT_EQ(press(w.txtANurse[0], 13), 0);
        EXPECT_EQ(key, QStringLiteral("SAN"));
        EXPECT_EQ(heading, QStringLiteral("TEST HOSPITAL"));
        EXPECT_EQ(w.txtANurse[0]->text(), QStringLiteral("N010"));
        EXPECT_EQ(w.lblInfo[11]->text(), QStringLiteral("SANTOS ,ANA "));

        // A signed circulating nurse, Yes, picker closed: emptied, unsigned, focus kept.
        widgets::MsgBoxScript boxes;
        // Yes is for the circulating nurse and No for the scrub nurse asked about afterwards.
        boxes.answer(widgets::vbYes).answer(widgets::vbNo);
        modal.then(pick(QString(), QString(), &key, &heading));
        w.txtCNurse[1]->setFocus();
        w.txtCNurse[1]->setText(QStringLiteral("X"));
        // Enter is not consumed because nobody was picked, yet the signature is gone: the Yes
        // alone removes it, whatever the picker brings back.
        EXPECT_EQ(press(w.txtCNurse[1], 13), 13);
        EXPECT_EQ(w.txtCNurse[1]->text(), QString());
        EXPECT_EQ(w.lblInfo[6]->text(), QString());
        EXPECT_FALSE(stored(QStringLiteral("CNurseSignID")).isValid());
        EXPECT_EQ(or_record::backColour(w.cmdSignature[6]), or_record::unsignedColour);
        // The procedure-room nurse asks about the scrub nurse; No changes nothing.
        EXPECT_EQ(press(w.txtSNurse[2], 13), 13);
        EXPECT_EQ(stored(QStringLiteral("SNurseSignID")).toString(), QStringLiteral("N010"));
        EXPECT_EQ(boxes.texts(),
                  (QStringList {"Do you want to edit Circulating Nurse?",
                                "Do you want to edit Scrub Nurse?"}));
        EXPECT_EQ(boxes.shown().at(0).style, widgets::vbYesNo | widgets::vbInformation);
        // One row for two questions: answering No about the scrub nurse wrote nothing.
        EXPECT_EQ(logRows(), QStringList {"A001|Edit Circulating Nurse Signatory|N001|OR"});
    });
}

TEST_F(CodeEntry, AnaesthesiaTypeAndProcedure)
{
    settings(QStringLiteral("DEMO"), {"ClinicalOperationWithNoPostCharge"});
    withMemo([](frmSurgicalMemo &w) {
        // Preset to the opposite of what a doctor look-up leaves, so the test can see that the
        // anaesthesia road does not touch the mode while the procedure road turns it on.
        codes().SearchMode = false;
        w.txtAnesthesia->setText(QStringLiteral("EA1"));
        EXPECT_EQ(press(w.txtAnesthesia, 13), 0);
        EXPECT_EQ(w.txtAnesthesia->text(), QStringLiteral("SPINAL ANESTHESIA")) << "the name";
        // The section last searched stays on the component: EA after the anaesthesia type, OR
        // after the procedure.
        EXPECT_EQ(codes().OtherSectionID, QStringLiteral("EA"));
        EXPECT_FALSE(codes().SearchMode) << "runs under the last writer's mode";

        EXPECT_EQ(press(w.txtOPerformed, 'x'), int('X'));
        w.txtOPerformed->setText(QStringLiteral("OR01"));
        EXPECT_EQ(press(w.txtOPerformed, 13), 0);
        EXPECT_EQ(w.lblInfo[9]->text(), QStringLiteral("CESAREAN SECTION"));
        EXPECT_TRUE(codes().SearchMode);
        EXPECT_EQ(codes().OtherSectionID, QStringLiteral("OR"));
    });
}

// The read-only flag would not stop press(), which raises the signal directly. The unchanged 'x'
// and the unconsumed 13 therefore show that the handler itself does nothing when the switch is
// off.
TEST_F(CodeEntry, ProcedureBoxIsInertWithoutTheSwitch)
{
    settings(QStringLiteral("DEMO"));
    withMemo([](frmSurgicalMemo &w) {
        EXPECT_TRUE(w.txtOPerformed->isReadOnly());
        EXPECT_EQ(press(w.txtOPerformed, 'x'), int('x'));
        EXPECT_EQ(press(w.txtOPerformed, 13), 13);
        EXPECT_EQ(w.txtOPerformed->text(), QStringLiteral("OR01"));
    });
}

// Three ways through the code box: a known code fills description and points, an unknown one opens
// the picker, and a picker closed without a choice empties the fields.
TEST_F(CodeEntry, RvsCodeRoads)
{
    settings(QStringLiteral("DEMO"));
    withMemo([](frmSurgicalMemo &w) {
        // Any key empties description and points; the window upper-cases it itself.
        w.txtRVSDescription->setPlainText(QStringLiteral("OLD"));
        w.lblInfo[15]->setText(QStringLiteral("9"));
        EXPECT_EQ(press(w.txtPhicCode, 'a'), int('A'));
        EXPECT_EQ(w.txtRVSDescription->toPlainText(), QString());
        EXPECT_EQ(w.lblInfo[15]->text(), QString());
        // A known code: described and pointed; Enter is never consumed.
        w.txtPhicCode->setText(QStringLiteral("59514"));
        EXPECT_EQ(press(w.txtPhicCode, 13), 13);
        EXPECT_EQ(w.txtRVSDescription->toPlainText(), QStringLiteral("CESAREAN DELIVERY"));
        EXPECT_EQ(w.lblInfo[15]->text(), QStringLiteral("12.5"));
        // An unknown code: the picker, searched with the typed text; Select takes its row.
        widgets::ModalScript modal;
        modal.then([](QDialog *d) {
            auto *rvs = qobject_cast<or_record::frmPHICRVS *>(d);
            ASSERT_NE(rvs, nullptr);
            EXPECT_EQ(rvs->txtKey->text(), QStringLiteral("CESAREAN"));
            // The script chooses no row itself, so Select takes the row that is current after the
            // search for "CESAREAN".
            rvs->cmdSelect->click();
        });
        w.txtPhicCode->setText(QStringLiteral("CESAREAN"));
        EXPECT_EQ(press(w.txtPhicCode, 13), 13);
        EXPECT_EQ(w.txtPhicCode->text(), QStringLiteral("59514"));
        EXPECT_EQ(w.txtRVSDescription->toPlainText(), QStringLiteral("CESAREAN DELIVERY"));
        EXPECT_EQ(w.lblInfo[15]->text(), QStringLiteral("12.5"));
        // Closed: three empty values.
        widgets::MsgBoxScript boxes;
        // Both the message and the picker are modal within the one press(), so both answers must
        // be waiting before the key is sent.
        boxes.answer(widgets::vbOK);
        modal.then([](QDialog *d) { qobject_cast<or_record::frmPHICRVS *>(d)->cmdClose->click(); });
        w.txtPhicCode->setText(QStringLiteral("NOSUCH"));
        press(w.txtPhicCode, 13);
        EXPECT_EQ(w.txtPhicCode->text(), QString());
        EXPECT_EQ(boxes.texts(),
                  QStringList {"Sorry, no match for code or description was found."});
    });
}

// At JUN the same box opens the general pick list instead of the RVS picker. The description also
// differs, "Cesarean delivery only" against "CESAREAN DELIVERY" at DEMO, which shows that the text
// comes from the chosen list row.
TEST_F(CodeEntry, RvsListAtTheHandOverSites)
{
    settings(QStringLiteral("JUN"));
    withMemo([](frmSurgicalMemo &w) {
        widgets::ModalScript modal;
        modal.then([](QDialog *d) {
            auto *list = qobject_cast<components::frmPickList *>(d);
            ASSERT_NE(list, nullptr);
            // Return picks the current row, so a cell must be made current first.
            list->grdList->setCurrentCell(0, 0);
            QTest::keyClick(list->grdList, Qt::Key_Return);
        });
        w.txtPhicCode->setText(QStringLiteral("595"));
        EXPECT_EQ(press(w.txtPhicCode, 13), 13);
        EXPECT_EQ(w.txtPhicCode->text(), QStringLiteral("59514"));
        EXPECT_EQ(w.txtRVSDescription->toPlainText(), QStringLiteral("Cesarean delivery only"));
        EXPECT_EQ(w.lblInfo[15]->text(), QStringLiteral("12.5"));
    });
}

// Escape in the list is no pick: code, description and points stay as they were.
TEST_F(CodeEntry, RvsListLeftWithEscapeKeepsTheFields)
{
    settings(QStringLiteral("VOQ"));
    withMemo([](frmSurgicalMemo &w) {
        w.txtPhicCode->setText(QStringLiteral("59514"));
        w.txtRVSDescription->setPlainText(QStringLiteral("Cesarean delivery only"));
        w.lblInfo[15]->setText(QStringLiteral("12.5"));
        widgets::ModalScript modal;
        modal.then([](QDialog *d) {
            auto *list = qobject_cast<components::frmPickList *>(d);
            ASSERT_NE(list, nullptr);
            QTest::keyClick(list, Qt::Key_Escape);
            EXPECT_FALSE(list->isVisible());
        });
        EXPECT_EQ(press(w.txtPhicCode, 13), 13);
        // Proves that the list was really opened; without it the unchanged fields below would also
        // pass if Enter had done nothing.
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(w.txtPhicCode->text(), QStringLiteral("59514"));
        EXPECT_EQ(w.txtRVSDescription->toPlainText(), QStringLiteral("Cesarean delivery only"));
        EXPECT_EQ(w.lblInfo[15]->text(), QStringLiteral("12.5"));
    });
}

TEST_F(CodeEntry, TheSavesFourChecks)
{
    settings(QStringLiteral("DEMO"));
    withMemo([](frmSurgicalMemo &w) {
        // The texts for the three surgeon boxes and the answer expected for them together.
        struct Surgeons
        {
            const char *codes[3];
            bool valid;
        };
        // One known code among the three is enough: "ZZZ", "", "D02" passes through its third box.
        // Blanks alone fail, and so do unknown codes alone.
        const Surgeons cases[]
            = {{{"", " ", ""}, false}, {{"ZZZ", "", "D02"}, true}, {{"ZZZ", "YYY", ""}, false}};
        for (const Surgeons &c : cases) {
            // All three boxes are rewritten in every round, so a code from the case before cannot
            // decide the next one.
            for (int i = 0; i < 3; ++i)
                w.txtSurgeon[i]->setText(QString::fromLatin1(c.codes[i]));
            EXPECT_EQ(w.SurgeonCodesValid(), c.valid);
        }
        EXPECT_FALSE(codes().SearchMode) << "silent look-ups open no list";
        w.txtAnesthesiologist->setText(QStringLiteral("  "));
        EXPECT_FALSE(w.AnesthesiologistCodeValid());
        w.txtAnesthesiologist->setText(QStringLiteral("D01"));
        EXPECT_TRUE(w.AnesthesiologistCodeValid());
        w.txtAnesthesia->setText(QStringLiteral("   "));
        // Spaces count as empty, as they do for the surgeons and the anaesthesiologist.
        EXPECT_FALSE(w.AnesthesiaTypeGiven());
        w.txtOPerformed->setText(QStringLiteral("DR05")); // only in the delivery room's list
        EXPECT_TRUE(w.ProcedureCodeValid());
        // The section that held the code is left on the component, DR for DR05 and OR for OR01, so
        // the check also tells which list the procedure came from.
        EXPECT_EQ(codes().OtherSectionID, QStringLiteral("DR"));
        w.txtOPerformed->setText(QStringLiteral("OR01"));
        EXPECT_TRUE(w.ProcedureCodeValid());
        EXPECT_EQ(codes().OtherSectionID, QStringLiteral("OR"));
        w.txtOPerformed->setText(QStringLiteral("EA1"));
        // EA1 is a known code, but of an anaesthesia type; being found in section EA does not make
        // it a procedure.
        EXPECT_FALSE(w.ProcedureCodeValid());
    });
}
