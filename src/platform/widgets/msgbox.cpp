#include "platform/widgets/msgbox.h"

#include "platform/widgets/script_failure.h"
#include "platform/widgets/text_fit.h"
#include "platform/widgets/type_ahead.h"
#include "platform/widgets/window_model.h"
#include "platform/widgets/window_placement.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpacerItem>
#include <QTimer>

namespace widgets {

namespace {

// Scripts nest: the latest one alive answers; when it goes, the one before it takes over.
QList<MsgBoxScript *> boxScripts;
QList<ModalScript *> modalScripts;

ScriptFailureHandler &failureHandler()
{
    static ScriptFailureHandler handler;
    return handler;
}

int buttonsOf(int style)
{
    return style & 0x0F;
}

int iconOf(int style)
{
    return style & 0x70;
}

// The answer of the default button, used when nobody answers.
int defaultAnswer(int style)
{
    const bool second = style & vbDefaultButton2;
    switch (buttonsOf(style)) {
    case vbOKCancel:
        return second ? vbCancel : vbOK;
    case vbYesNo:
    case vbYesNoCancel:
        return second ? vbNo : vbYes;
    default:
        return vbOK;
    }
}

// The answer of a box whose loop ended with no button pressed (the program is ending): the one
// that goes no further, never the default, so that a save does not go on unasked.
int unansweredAnswer(int style)
{
    switch (buttonsOf(style)) {
    case vbOKCancel:
    case vbYesNoCancel:
        return vbCancel;
    case vbYesNo:
        return vbNo;
    default:
        return vbOK;
    }
}

QString shownTitle(const QString &title)
{
    return title.isEmpty() ? programTitle() : title;
}

// A short text makes a narrow box whose title bar cuts the caption; the box is widened so that
// the caption, the frame's icon and its three buttons fit.
void keepTitleReadable(QMessageBox &box)
{
    const int wanted = titleBarWidth(box.windowTitle());
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

// A box answered from the keyboard answers at once: its letter (Y, N, O, C), or Escape, clicks
// the button without the press a button plays first, so the keys typed next never meet the box.
class AnswerAtOnce : public QObject
{
public:
    explicit AnswerAtOnce(QMessageBox *box) : QObject(box), m_box(box) { }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            return false;
        QAbstractButton *button = nullptr;
        if (key->matches(QKeySequence::Cancel))
            button = m_box->escapeButton();
        else
            button = buttonOfLetter(key->key());
        if (!button)
            return false;
        pressAtOnce(button);
        return true;
    }

private:
    QAbstractButton *buttonOfLetter(int letter) const
    {
        for (QAbstractButton *button : m_box->buttons()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
            if (!mnemonic.isEmpty() && mnemonic[0].key() == Qt::Key(letter))
                return button;
        }
        return nullptr;
    }

    QMessageBox *m_box;
};

QMessageBox *buildBox(const QString &text, int style, const QString &title)
{
    // Over the window in front, so that the window manager reorders nothing behind it.
    auto *box = new QMessageBox(frontWindow());
    box->setWindowTitle(shownTitle(title));
    box->setTextFormat(Qt::PlainText);
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // A time keeps its AM or PM on its line ("10:15:00 AM"): wrapped, it stood on a line alone.
    static const QRegularExpression timeOfDay(
        QStringLiteral("(\\d:\\d\\d(?::\\d\\d)?) ([AP]M)\\b"));
    shown.replace(timeOfDay, QStringLiteral("\\1") + QChar(QChar::Nbsp) + QStringLiteral("\\2"));
    box->setText(shown);
    switch (iconOf(style)) {
    case vbCritical:
        box->setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box->setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box->setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box->setIcon(QMessageBox::Information);
        break;
    default:
        box->setIcon(QMessageBox::NoIcon);
        break;
    }
    return box;
}

struct Choice
{
    QMessageBox::StandardButton button;
    int answer;
};

QList<Choice> choicesOf(int style)
{
    switch (buttonsOf(style)) {
    case vbOKCancel:
        return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbYesNoCancel:
        return {
            {QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    default:
        return {{QMessageBox::Ok, vbOK}};
    }
}

// The real box. `person`, when set, stands for the person at it (a test that drives the real
// box's keys); it runs once the box is shown, inside its loop.
int realMsgBox(const QString &text, int style, const QString &title,
               const MsgBoxScript::Person &person = {})
{
    QMessageBox *box = buildBox(text, style, title);
    // Hidden at once when answered; kept until keys typed after the answer have found their way.
    const auto retire = qScopeGuard([box] { retireClosedWindow(box); });
    const QList<Choice> choices = choicesOf(style);
    for (const Choice &c : choices)
        box->addButton(c.button);
    const int def = (style & vbDefaultButton2) && choices.size() > 1 ? 1 : 0;
    box->setDefaultButton(choices.at(def).button);
    if (buttonsOf(style) == vbOKCancel || buttonsOf(style) == vbYesNoCancel)
        box->setEscapeButton(QMessageBox::Cancel);
    else if (buttonsOf(style) == vbOKOnly)
        box->setEscapeButton(QMessageBox::Ok);
    keepTitleReadable(*box);
    auto *atOnce = new AnswerAtOnce(box);
    for (QAbstractButton *button : box->buttons())
        button->installEventFilter(atOnce);
    box->installEventFilter(atOnce);
    if (person) {
        QPointer<QMessageBox> guard(box);
        QTimer::singleShot(0, box, [guard, person] {
            if (guard)
                person(guard.data());
        });
    }
    box->exec(); // a message box is no window of ours: no activation follows it
    const auto clicked = box->standardButton(box->clickedButton());
    for (const Choice &c : choices) {
        if (c.button == clicked)
            return c.answer;
    }
    return unansweredAnswer(style);
}

QString dialogName(const QDialog *dialog)
{
    return dialog->objectName().isEmpty() ? QString::fromLatin1(dialog->metaObject()->className())
                                          : dialog->objectName();
}

} // namespace

// --- Failure reporting ---------------------------------------------------------------------------

void setScriptFailureHandler(ScriptFailureHandler handler)
{
    failureHandler() = std::move(handler);
}

bool hasScriptFailureHandler()
{
    return bool(failureHandler());
}

void reportScriptFailure(const QString &message)
{
    if (failureHandler())
        failureHandler()(message);
    else
        qWarning().noquote() << message;
}

// --- Message boxes -------------------------------------------------------------------------------

int notify(const QString &text, int icon)
{
    return msgBox(text, icon, QStringLiteral("Notification"));
}

int msgBox(const QString &text, int style, const QString &title)
{
    MsgBoxScript *script = MsgBoxScript::active();
    if (!script && !hasScriptFailureHandler())
        return realMsgBox(text, style, title);

    ShownBox box {text, shownTitle(title), style, 0};
    if (script && !script->m_answers.isEmpty()) {
        MsgBoxScript::Answer next = script->m_answers.takeFirst();
        box.answer = next.person ? realMsgBox(text, style, title, next.person) : next.answer;
    } else {
        box.answer = defaultAnswer(style);
        reportScriptFailure(
            QStringLiteral("Unexpected message box \"%1\" (title \"%2\")").arg(text, box.title));
    }
    if (script)
        script->m_shown << box;
    return box.answer;
}

MsgBoxScript::MsgBoxScript()
{
    boxScripts.append(this);
}

MsgBoxScript::~MsgBoxScript()
{
    boxScripts.removeOne(this);
}

MsgBoxScript &MsgBoxScript::answer(int answer)
{
    m_answers << Answer {answer, {}};
    return *this;
}

MsgBoxScript &MsgBoxScript::answerInTheBox(Person person)
{
    m_answers << Answer {0, std::move(person)};
    return *this;
}

const QList<ShownBox> &MsgBoxScript::shown() const
{
    return m_shown;
}

QStringList MsgBoxScript::texts() const
{
    QStringList list;
    for (const ShownBox &b : m_shown)
        list << b.text;
    return list;
}

int MsgBoxScript::pending() const
{
    return int(m_answers.size());
}

MsgBoxScript *MsgBoxScript::active()
{
    return boxScripts.isEmpty() ? nullptr : boxScripts.last();
}

// --- Modal host ----------------------------------------------------------------------------------

namespace {
QList<QPointer<QDialog>> running; // the dialogs execModal runs, the newest last
} // namespace

QList<QDialog *> detail::runningModals()
{
    QList<QDialog *> dialogs;
    for (const QPointer<QDialog> &dialog : running)
        if (dialog)
            dialogs << dialog.data();
    return dialogs;
}

namespace {

// The window a dialog stood over is asked for again once the dialog has closed. The window
// manager gives the focus back by itself, but not always: a dialog closing right after its own
// message box ("Patient has been cleared for discharge.") left no window with the focus, and
// the main window took no key (its menus' letters) until it was clicked.
void giveActivationBack(const QPointer<QWidget> &before)
{
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return;
    QWidget *back = before && before->isVisible() ? before.data() : frontWindow();
    if (back && back->isVisible())
        back->activateWindow();
}

} // namespace

int execModal(QDialog *dialog)
{
    Window *owner = Window::activeWindow();
    running << QPointer<QDialog>(dialog);
    const auto done = qScopeGuard([] { running.removeLast(); });
    int result = QDialog::Rejected;
    ModalScript *script = ModalScript::active();
    if (!script && !hasScriptFailureHandler()) {
        const QPointer<QWidget> before = frontWindow(dialog);
        result = dialog->exec();
        giveActivationBack(before);
    } else {
        const QString name = dialogName(dialog);
        if (script)
            script->m_shown << name;
        if (script && !script->m_handlers.isEmpty()) {
            ModalScript::Handler handler = script->m_handlers.takeFirst();
            QPointer<QDialog> guard(dialog);
            // Runs inside the dialog's own loop, once it is shown. A dialog the handler leaves
            // open would wait for a person, so it fails the test and is rejected.
            QTimer::singleShot(0, dialog, [guard, handler, name] {
                handler(guard.data());
                if (guard && guard->isVisible()) {
                    reportScriptFailure(
                        QStringLiteral("Dialog %1 was left open by its script").arg(name));
                    guard->reject();
                }
            });
            result = dialog->exec();
        } else {
            reportScriptFailure(QStringLiteral("Unexpected dialog %1").arg(name));
            dialog->setResult(QDialog::Rejected);
        }
    }
    detail::modalClosed(owner);
    return result;
}

ModalScript::ModalScript()
{
    modalScripts.append(this);
}

ModalScript::~ModalScript()
{
    modalScripts.removeOne(this);
}

ModalScript &ModalScript::then(Handler handler)
{
    m_handlers << std::move(handler);
    return *this;
}

const QStringList &ModalScript::shownDialogs() const
{
    return m_shown;
}

int ModalScript::pending() const
{
    return int(m_handlers.size());
}

ModalScript *ModalScript::active()
{
    return modalScripts.isEmpty() ? nullptr : modalScripts.last();
}

} // namespace widgets
