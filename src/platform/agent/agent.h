#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

namespace agent {

class CharacterWidget;

// The assistant-character control: holds characters loaded from their files under an id and
// passes each operation to the character of that id. Operations on an id that is not loaded do
// nothing. A click on a character is reported with its id, the button, the shift state and the
// screen position.
class Agent : public QObject
{
    Q_OBJECT
public:
    explicit Agent(QObject *parent = nullptr);
    ~Agent() override;

    // Loads a character file under id. False, with the reason in lastError(), when the file is
    // missing, unreadable or not a character file, or when id is empty or already loaded.
    bool load(const QString &file, const QString &id);
    QString lastError() const { return error; }
    bool isLoaded(const QString &id) const;

    void show(const QString &id);
    bool play(const QString &id, const QString &animation); // false: unknown id or animation
    void speak(const QString &id, const QString &text);
    void stop(const QString &id);
    void hide(const QString &id);
    void unload(const QString &id);

    // The character's window, for placing it or for tests; null when id is not loaded.
    CharacterWidget *character(const QString &id) const;

signals:
    void click(const QString &characterId, Qt::MouseButton button, Qt::KeyboardModifiers shift,
               int x, int y);

private:
    QHash<QString, QPointer<CharacterWidget>> characters;
    QString error;
};

} // namespace agent
