// Every way out of an entry window holding unsaved lines (its Exit or Close, Escape in a
// dialog, the close box, Ctrl+F4 on a child of the frame) asks what its Exit asks, and No keeps
// the lines and the window: Escape, Ctrl+F4 and the close box once dropped them without a word.
#include "charges/frmBuildPackage.h"
#include "charges/frmCharge.h"
#include "core/app_state.h"
#include "core/frmMessage.h"
#include "nursing/frmPrecautions.h"
#include "orders/grid_entry_window.h"
#include "platform/widgets/flex_grid.h"
#include "window_catalogue.h"
#include "workspace/frmFinal.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QtGui/qpa/qwindowsysteminterface.h>

namespace {

// Entry windows whose lines are not the person's unsaved work.
const QStringList asksNothingHere {
    QStringLiteral("frmBuildPackage"), // no package open: the lines are the list's, walked below
};

QString questionOf(const QString &window)
{
    if (window == u"frmCharge")
        return QStringLiteral("Are you sure to leave Post Charges?");
    // A line not ready to post: the return window asks whether to leave at all.
    if (window == u"frmReturn")
        return QStringLiteral("Are you sure to leave this window?");
    return QStringLiteral("You have unsaved entry.  Do you wish to exit?");
}

// The window's own way out: its Exit or Close button.
QPushButton *wayOutButton(QWidget &window)
{
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        const QString caption = QString(button->text()).remove(QLatin1Char('&')).trimmed();
        if (button->isVisible() && button->isEnabled()
            && (caption == u"Exit" || caption == u"Close"))
            return button;
    }
    return nullptr;
}

struct Way
{
    const char *name;
    std::function<void()> take;
};

// The ways a nurse leaves `w`: its Exit or Close where it has one, the close box (as Ctrl+F4
// and Alt+F4 close it) and, in a dialog, Escape where the keyboard is.
QList<Way> waysOutOf(widgets::Window &w)
{
    QList<Way> ways {{"close box (Alt+F4, Ctrl+F4)", [&w] {
                          if (QMdiSubWindow *frame = w.subWindow())
                              frame->close();
                          else
                              w.close();
                      }}};
    if (QPushButton *button = wayOutButton(w))
        ways.prepend({"its Exit or Close", [button] {
                          QTest::mouseClick(button, Qt::LeftButton);
                      }});
    if (w.kind() == widgets::WindowKind::Dialog)
        ways.append({"Escape", [&w] {
                         QWidget *focus = QApplication::focusWidget();
                         QTest::keyClick(focus && w.isAncestorOf(focus) ? focus : &w,
                                         Qt::Key_Escape);
                     }});
    return ways;
}

// Each way out with No answered asks `question` once under "Confirmation" and keeps the window
// and what was entered; then the first way with Yes leaves.
void expectEveryWayAsks(widgets::Window &w, const QString &question,
                        const std::function<bool()> &kept)
{
    const QList<Way> ways = waysOutOf(w);
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        widgets::MsgBoxScript asked;
        asked.answer(widgets::vbNo);
        way.take();
        ASSERT_EQ(asked.texts(), QStringList {question});
        EXPECT_EQ(asked.shown().first().title, u"Confirmation");
        ASSERT_TRUE(w.isLoaded()) << "No keeps the window";
        EXPECT_TRUE(kept()) << "No keeps what was entered";
    }
    widgets::MsgBoxScript asked;
    asked.answer(widgets::vbYes);
    ways.first().take();
    EXPECT_FALSE(w.isLoaded()) << "Yes leaves";
}

TEST_F(WalkTest, EveryWayOutOfUnsavedLinesAsksAndNoKeepsThem)
{
    int walked = 0;
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        auto *entry = qobject_cast<orders::GridEntryWindow *>(&e.instance());
        const QString name = QLatin1String(e.name);
        if (!entry || asksNothingHere.contains(name))
            continue;
        SCOPED_TRACE(e.name);
        ++walked;
        showAsOpened(*entry, widgets::vbOK, [&](QWidget &) {
            QApplication::setActiveWindow(entry->window());
            entry->mshflexEntry->setTextMatrix(1, 1, QStringLiteral("XX")); // a line entered
            ASSERT_NE(wayOutButton(*entry), nullptr) << "no Exit or Close button";
            expectEveryWayAsks(*entry, questionOf(name),
                               [entry] { return entry->mshflexEntry->textMatrix(1, 1) == u"XX"; });
        });
    }
    EXPECT_GE(walked, 10) << "the entry windows were not walked";
}

// --- every window of the program ---------------------------------------------------------------

const char *const unsavedEntry = "You have unsaved entry.  Do you wish to exit?";

// What each window asks when a nurse has typed into it and takes a way out; nullptr where what
// its boxes hold is no work of hers (a search, an answer the window asks for, a setting shown):
// say why. A window without a row fails the walk.
// clang-format off
const QHash<QString, const char *> &leaveQuestions()
{
    static const QHash<QString, const char *> questions {
        // The grid-entry windows: a line entered.
        {"frmAssessmentClinical", unsavedEntry},
        {"frmCashAssessment", unsavedEntry},
        {"frmAssessmentEntry", unsavedEntry},
        {"frmBuildPackage", unsavedEntry}, // a package open, its items changed
        {"frmCharge", "Are you sure to leave Post Charges?"},
        {"frmRecievable", unsavedEntry},
        {"frmRequest", unsavedEntry},
        {"frmCSREntry", unsavedEntry},
        {"frmPHEntry", unsavedEntry},
        {"frmPHEntrywithDosage", unsavedEntry},
        {"frmPHEntrywithRouting", unsavedEntry},
        {"frmTranscription", unsavedEntry},
        {"frmReturn", "Are you sure to leave this window?"}, // a line not ready to post
        {"frmPHICRVS", unsavedEntry},
        // The records.
        {"frmChart", "Are you sure to close this window?"},
        {"frmChart_QZ", "Are you sure to close this window?"},
        {"frmSurgicalMemo", "Are you sure to close this window?"},
        {"frmDelivery", unsavedEntry},
        // The workspace asks what Back to Patient List asks, after offering unsaved orders.
        {"frmFinal", "Do you want to close the current window?"},
        // Entries of their own, asked about while changed.
        {"frmCF4Entry", unsavedEntry},
        {"frmClearPatient", unsavedEntry},
        {"frmDischargeComm", unsavedEntry},
        {"frmHBPS", unsavedEntry},
        {"frmLabor", unsavedEntry},
        {"frmPostDiet", unsavedEntry},
        {"frmPrecautions", unsavedEntry},
        {"frmUserRights", unsavedEntry},
        // What their boxes hold is a search, a pick or an answer the window asks for.
        {"frmSearch", nullptr},             // the patient list: its boxes search
        {"frmPatientIndex", nullptr},       // a search of patients
        {"frmSearchRecievable", nullptr},   // a search of patients
        {"frmUser", nullptr},               // picks a user
        {"frmUserLogs", nullptr},           // a search of the logs
        {"frmStaff", nullptr},              // picks a staff member
        {"frmDoctorsFee", nullptr},         // picks a fee
        {"frmCMRemarks", nullptr},          // picks a remark
        {"frmListPackage", nullptr},        // picks a package; its lines go to Post Charges
        {"frmDischargeNotice", nullptr},    // picks a notice
        {"frmLaborComm", nullptr},          // a list; Edit opens the labour dialog, which asks
        {"frmDischargeMenu", unsavedEntry}, // the room transfer's new room
        {"frmPharmacyRequest", nullptr},    // a menu; its request windows ask
        {"frmMessage", nullptr},            // a question
        {"frmInfo", nullptr},               // shows the patient
        {"frmSplash", nullptr},             // closes itself
        {"frmSupervisorAccessCode", nullptr},       // an access code, the answer asked for
        {"frmTransaction_UserValidation", nullptr}, // an access code and reason, the same
        {"frmChargeSlipVerification", nullptr},     // one number, set by Save or called off
        {"frmMarkUp", nullptr},             // the mark-up of a line, Cancel answers none
        {"frmMeals", nullptr},              // only OK leaves: nothing is dropped
        {"frmSpecimenEntry", nullptr},      // only Enter leaves: nothing is dropped
        {"frmClinicalAssessmentRemarks", nullptr}, // its close box answers as Ok
        {"frmRemarks", nullptr},            // Escape calls the exam off, its remarks with it
        {"frmRequestingDoctor", nullptr},   // its way out asks the save's own question
        {"frmPSIReading", nullptr},         // Close answers the oxygen line: no reading
        {"frmMarkupSettings", nullptr},     // Save and Edit hold one type at a time
        {"frmReport", nullptr},             // a report's parameters
        {"frmReportMedicationsheet", nullptr},
        {"frmReportMonth", nullptr},
        {"frmStockMonitoring", nullptr},
        {"frmReportViewer", nullptr},       // shows a report
        {"frmCdfViewing", nullptr},         // shows the claim form
        {"frmReprintLabForm", nullptr},     // picks forms to reprint
        {"frmRequestReprint", nullptr},     // picks forms to reprint
        {"frmTranscriptionStatus", nullptr}, // a list
        {"frmAutoPrint", nullptr},          // results to print
        {"frmXray", nullptr},               // shows results
        {"frmForLabRelease", nullptr},      // a list
        {"frmPatientLabResultReceived", nullptr}, // a list
        {"frmListPosted", nullptr},         // a list of what was posted
        // The exam pickers: a tick writes its order into the workspace's grid at once, where
        // leaving the workspace asks.
        {"frmAudio", nullptr},
        {"frmCTfile", nullptr},
        {"frmHeart", nullptr},
        {"frmNuclear", nullptr},
        {"frmPTFile", nullptr},
        {"frmRTfile", nullptr},
    };
    return questions;
}
// clang-format on

bool isPickerBox(const QWidget *box)
{
    // A date or time picker's own box: its typing is read on leaving, not text of its own.
    for (const QWidget *w = box->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QAbstractSpinBox *>(w))
            return true;
    return false;
}

QString enteredText(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText();
    return qobject_cast<const QTextEdit *>(box)->toPlainText();
}

// The first box of the window a nurse can type into.
QWidget *firstEntryBox(QWidget &window)
{
    for (QWidget *c : window.findChildren<QWidget *>()) {
        // Hidden, disabled, or said by the window to hold no entry (a search box).
        if (!c->isVisible() || !c->isEnabled() || c->property("orvantaNotAnEntry").toBool())
            continue;
        if (auto *line = qobject_cast<QLineEdit *>(c);
            line && !line->isReadOnly() && !isPickerBox(line))
            return line;
        if (auto *plain = qobject_cast<QPlainTextEdit *>(c); plain && !plain->isReadOnly())
            return plain;
        if (auto *rich = qobject_cast<QTextEdit *>(c); rich && !rich->isReadOnly())
            return rich;
    }
    return nullptr;
}

// Types into the window what a nurse enters: a line of its entry grid, else text into its
// first box. Returns how to see that it is still there; empty when the window takes no entry.
std::function<bool()> enterSomething(widgets::Window &w)
{
    // The precautions are typed once Edit has unlocked them.
    if (auto *precautions = qobject_cast<nursing::frmPrecautions *>(&w))
        precautions->cmdBtn[1]->click();
    // Package Entry takes items once a package is open (as a double-click opens it).
    if (auto *build = qobject_cast<charges::frmBuildPackage *>(&w)) {
        build->mshflexPackage->setRow(1);
        build->openPackage();
        build->cmdItemOption[int(charges::PackageItemOption::AddItem)]->click();
    }
    if (auto *entry = qobject_cast<orders::GridEntryWindow *>(&w); entry && entry->mshflexEntry) {
        entry->mshflexEntry->setTextMatrix(1, 1, QStringLiteral("XX"));
        return [entry] {
            return entry->mshflexEntry->textMatrix(1, 1) == u"XX";
        };
    }
    QWidget *box = firstEntryBox(w);
    if (!box) {
        // A window of pickers only (the labour times): one moved on.
        for (QAbstractSpinBox *picker : w.findChildren<QAbstractSpinBox *>()) {
            if (!picker->isVisible() || !picker->isEnabled() || picker->isReadOnly())
                continue;
            const QString before = picker->text();
            picker->stepBy(-1);
            if (picker->text() == before)
                picker->stepBy(1);
            const QString after = picker->text();
            if (after == before)
                continue;
            QPointer<QAbstractSpinBox> kept(picker);
            return [kept, after] {
                return kept && kept->text() == after;
            };
        }
        return {};
    }
    box->setFocus();
    for (const QString &typed : {QStringLiteral("MA"), QStringLiteral("12")}) {
        const QString before = enteredText(box);
        QTest::keyClicks(box, typed);
        const QString after = enteredText(box);
        if (after != before) {
            QPointer<QWidget> kept(box);
            return [kept, after] {
                return kept && enteredText(kept) == after;
            };
        }
    }
    return {};
}

TEST_F(WalkTest, EveryWindowHoldingWhatANurseEnteredAsksOnEveryWayOut)
{
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        const QString name = QLatin1String(e.name);
        SCOPED_TRACE(e.name);
        const auto row = leaveQuestions().constFind(name);
        if (row == leaveQuestions().cend()) {
            ADD_FAILURE() << e.name << " has no row: say what leaving it asks";
            continue;
        }
        const char *question = *row;
        // Entries that a pick opens first (a user, a patient, a notice): their own tests take
        // the way out after the pick.
        static const QStringList entryAfterAPick {"frmUserRights", "frmDischargeComm",
                                                  "frmClearPatient",
                                                  // its lines are walked with the grids above
                                                  "frmPHICRVS",
                                                  // its orders are: its own test walks them
                                                  "frmFinal"};
        if (!question || entryAfterAPick.contains(name))
            continue;
        widgets::Window &w = e.instance();
        const bool shown = showAsOpened(w, widgets::vbOK, [&](QWidget &) {
            QApplication::setActiveWindow(w.window());
            const std::function<bool()> kept = enterSomething(w);
            ASSERT_TRUE(kept) << "nothing could be entered";
            expectEveryWayAsks(w, QLatin1String(question), kept);
        });
        EXPECT_TRUE(shown);
    }
}

// A window left as it opened closes by its close box unasked: what it showed on opening is no
// entry. The windows whose way out asks every time are left out.
TEST_F(WalkTest, AWindowLeftAsItOpenedClosesUnasked)
{
    const QStringList asksEveryTime {"frmFinal", "frmCharge", "frmReturn"};
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        const QString name = QLatin1String(e.name);
        if (!leaveQuestions().value(name) || asksEveryTime.contains(name))
            continue;
        SCOPED_TRACE(e.name);
        widgets::Window &w = e.instance();
        const bool shown = showAsOpened(w, widgets::vbOK, [&](QWidget &) {
            widgets::MsgBoxScript asked;
            asked.answer(widgets::vbYes);
            if (QMdiSubWindow *frame = w.subWindow())
                frame->close();
            else
                w.close();
            EXPECT_EQ(asked.texts(), QStringList {});
            EXPECT_FALSE(w.isLoaded());
        });
        EXPECT_TRUE(shown);
    }
}

// --- ending the program ------------------------------------------------------------------------

// The main window's close box, Alt+F4 and Exit Application all reach its close.
bool endTheProgram(shell::mdiDRMenu &frame)
{
    return frame.close();
}

const walk::CatalogueEntry &catalogued(const char *name)
{
    for (const walk::CatalogueEntry &e : walk::windowCatalogue())
        if (qstrcmp(e.name, name) == 0)
            return e;
    throw std::runtime_error(std::string(name) + " is not in the catalogue");
}

// The workspace's orders: one entered, as a tick in a list of exams enters it.
std::function<bool()> enterAnOrder(workspace::frmFinal &w)
{
    w.mshflexOrders->setTextMatrix(1, 1, QStringLiteral("LB"));
    return [&w] {
        return w.isLoaded() && w.mshflexOrders->textMatrix(1, 1) == u"LB";
    };
}

// Its offer of the unsaved orders, answered NO (not sent).
void declineTheOffer(widgets::ModalScript &modal)
{
    modal.then([](QDialog *dialog) {
        auto *offer = qobject_cast<core::frmMessage *>(dialog);
        ASSERT_NE(offer, nullptr) << "expected the offer of the unsaved orders";
        offer->cmdOption[1]->click();
    });
}

// Ending the program asks each window holding work its own leave question first, and No keeps
// the program, the window and the work: the workspace's ticked orders, like every window's
// lines, were dropped with the program at once. The windows walked are those that show beside
// the main window; a modal window keeps it from closing at all (the toolkit refuses a window
// manager's close of a window it blocks). The workspace is walked below.
TEST_F(WalkTest, EndingTheProgramAsksEachWindowHoldingWorkAndNoKeepsIt)
{
    QStringList walked;
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        const QString name = QLatin1String(e.name);
        const char *question = leaveQuestions().value(name);
        widgets::Window &w = e.instance();
        if (!question || name == u"frmFinal" || w.kind() == widgets::WindowKind::Dialog)
            continue;
        SCOPED_TRACE(e.name);
        const bool shown = showAsOpened(w, widgets::vbOK, [&](QWidget &) {
            ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "shown modally";
            const std::function<bool()> kept = enterSomething(w);
            ASSERT_TRUE(kept) << "nothing could be entered";
            widgets::MsgBoxScript asked;
            asked.answer(widgets::vbNo);
            EXPECT_FALSE(endTheProgram(*window));
            EXPECT_EQ(asked.texts(), QStringList {QLatin1String(question)});
            EXPECT_TRUE(window->isVisible()) << "No keeps the program";
            EXPECT_NE(core::app().SqlConnection, nullptr);
            ASSERT_TRUE(w.isLoaded()) << "No keeps the window";
            EXPECT_TRUE(kept()) << "No keeps the work";
            walked << name;
        });
        EXPECT_TRUE(shown);
    }
    EXPECT_GE(walked.size(), 4) << walked.join(u' ').toStdString();
}

// The workspace and Post Charges opened from it, both holding work: the window opened last is
// asked first; a Yes goes on to the next, whose No keeps the program; Yes to all ends it.
TEST_F(WalkTest, EndingTheProgramAsksLastOpenedFirstAndEndsOnYes)
{
    auto &workspace = widgets::instance<workspace::frmFinal>();
    const std::function<bool()> orderKept = enterAnOrder(workspace);
    walk::openAsTheProgramDoes(catalogued("frmCharge"));
    auto &post = widgets::instance<charges::frmCharge>();
    ASSERT_TRUE(post.isVisible());
    post.mshflexEntry->setTextMatrix(1, 1, QStringLiteral("XX"));
    const QStringList bothAsked {QStringLiteral("Are you sure to leave Post Charges?"),
                                 QStringLiteral("Do you want to close the current window?")};
    {
        widgets::ModalScript offer;
        declineTheOffer(offer);
        widgets::MsgBoxScript asked;
        asked.answer(widgets::vbYes).answer(widgets::vbNo);
        EXPECT_FALSE(endTheProgram(*window));
        EXPECT_EQ(asked.texts(), bothAsked);
        EXPECT_EQ(offer.shownDialogs(), QStringList {"frmMessage"});
        EXPECT_TRUE(window->isVisible()) << "No keeps the program";
        EXPECT_TRUE(orderKept()) << "and the orders";
        EXPECT_EQ(window->mdiArea->activeSubWindow(), workspace.subWindow())
            << "the window whose work stays is in front";
    }
    widgets::ModalScript offer;
    declineTheOffer(offer);
    widgets::MsgBoxScript asked;
    asked.answer(widgets::vbYes).answer(widgets::vbYes);
    EXPECT_TRUE(endTheProgram(*window));
    EXPECT_EQ(asked.texts(), bothAsked);
    EXPECT_FALSE(workspace.isLoaded());
    EXPECT_FALSE(post.isLoaded());
    EXPECT_EQ(core::app().SqlConnection, nullptr) << "the program ended";
}

// Windows holding no work ask nothing, those whose way out asks every time included: the
// program ends as before.
TEST_F(WalkTest, EndingTheProgramAsksNothingWhereNoWorkIsHeld)
{
    walk::openAsTheProgramDoes(catalogued("frmCharge"));
    ASSERT_TRUE(widgets::instance<charges::frmCharge>().isVisible());
    widgets::MsgBoxScript asked;
    EXPECT_TRUE(endTheProgram(*window));
    EXPECT_EQ(asked.texts(), QStringList {});
    EXPECT_EQ(core::app().SqlConnection, nullptr) << "the program ended";
}

} // namespace

namespace {

// The window manager's close of the main window read while Post Charges' save opens its box (a
// loaded machine reads Alt+S and Alt+F4 at once) is dropped, as the toolkit drops a close of a
// window a box shuts off: the program, the window and the save's box live on. (It ended the
// program under the save, which then went on in a window already gone.)
TEST_F(WalkTest, AWindowManagersCloseReadWhileTheSavesBoxOpensIsDropped)
{
    walk::openAsTheProgramDoes(catalogued("frmCharge"));
    auto &post = widgets::instance<charges::frmCharge>();
    ASSERT_TRUE(post.isVisible());
    widgets::MsgBoxScript asked;
    asked.answerInTheBox([](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); });
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window->windowHandle());
    post.Command1[0]->click(); // Save, with no line
    QCoreApplication::processEvents();
    ASSERT_EQ(asked.shown().size(), 1);
    EXPECT_EQ(asked.shown().first().title, QStringLiteral("Notification"));
    EXPECT_TRUE(window->isVisible()) << "the program lives";
    EXPECT_NE(core::app().SqlConnection, nullptr);
    EXPECT_TRUE(post.isLoaded());
}

} // namespace
