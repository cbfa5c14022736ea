#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QMessageBox;
class QWidget;

namespace widgets {

// Message box styles and answers, combined as the classic desktop runtime combines them:
// buttons | icon | default button.
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNoCancel = 3, // Escape answers Cancel
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
};

enum MsgAnswer : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

// The program's own title, used when a box is given none.
inline const QString &programTitle()
{
    static const QString title = QStringLiteral("Kestrum");
    return title;
}

// Shows a modal message box and returns the button pressed. Texts keep their CR LF breaks.
// In tests the answer comes from MsgBoxScript instead of a person.
int msgBox(const QString &text, int style = vbOKOnly, const QString &title = QString());

// A notice or refusal in a box titled "Notification", the station's title for them.
int notify(const QString &text, int icon = vbInformation);

// One box as it was shown.
struct ShownBox
{
    QString text;
    QString title; // as shown (programTitle() when none was given)
    int style = 0;
    int answer = 0;
};

// Test script for message boxes. While active, msgBox() shows nothing: it records the box and
// answers with the next queued answer. A box with no queued answer fails the running test with
// the box's text (and answers OK / the default button so the code under test can go on).
class MsgBoxScript
{
public:
    MsgBoxScript(); // activates the script
    ~MsgBoxScript(); // deactivates it; the script active before it takes over again

    MsgBoxScript &answer(int answer); // queue one answer
    // The next box is the real one, and `person` (run once it shows, inside its loop) answers
    // it as a person would: with keys or clicks on the box itself.
    using Person = std::function<void(QMessageBox *)>;
    MsgBoxScript &answerInTheBox(Person person);
    const QList<ShownBox> &shown() const;
    QStringList texts() const;
    int pending() const; // queued answers not used yet

    static MsgBoxScript *active();

private:
    friend int msgBox(const QString &, int, const QString &);
    struct Answer
    {
        int answer;
        Person person;
    };
    QList<Answer> m_answers;
    QList<ShownBox> m_shown;
};

// Shows modal dialogs. Every modal dialog of the program goes through exec(). In tests a
// ModalScript decides what happens instead of a person.
int execModal(QDialog *dialog);

// Test script for modal dialogs: each queued handler is called with the dialog once it is
// shown (inside its own event loop), and may drive the real dialog (type, click) or stand in for
// it (set result values and call done()). A dialog with no queued handler fails the running test
// with the dialog's class name and is rejected.
class ModalScript
{
public:
    using Handler = std::function<void(QDialog *)>;
    ModalScript();
    ~ModalScript();

    ModalScript &then(Handler handler);
    const QStringList &shownDialogs() const; // class names (objectName when set), in order
    int pending() const;

    static ModalScript *active();

private:
    friend int execModal(QDialog *);
    QList<Handler> m_handlers;
    QStringList m_shown;
};

} // namespace widgets
