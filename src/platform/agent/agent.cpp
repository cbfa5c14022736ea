/*
 * Keeps a table of character widgets by id and forwards each operation to the widget found there.
 * A character enters through load and leaves through unload or the destructor. The table holds
 * guarded pointers, so a widget destroyed elsewhere reads as null and its id counts as not loaded.
 */
#include "platform/agent/agent.h"

#include "platform/agent/character.h"
#include "platform/agent/character_widget.h"

namespace agent {

Agent::Agent(QObject *parent) : QObject(parent) { }

Agent::~Agent()
{
    // The widgets are created without a parent, so they are deleted here; deleting a null entry
    // does nothing.
    for (const QPointer<CharacterWidget> &c : std::as_const(characters))
        delete c.data();
}

bool Agent::load(const QString &file, const QString &id)
{
    error.clear();
    if (id.isEmpty() || isLoaded(id)) {
        error = id.isEmpty() ? QStringLiteral("no character id")
                             : QStringLiteral("character \"%1\" is already loaded").arg(id);
        return false;
    }
    // The file is read before a widget exists, so a bad file leaves the table unchanged.
    const std::optional<Character> data = readCharacterFile(file, &error);
    if (!data)
        return false;
    auto *widget = new CharacterWidget(id, *data);
    connect(widget, &CharacterWidget::clicked, this,
            [this, id](Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos) {
                emit click(id, button, shift, pos.x(), pos.y());
            });
    characters.insert(id, widget);
    return true;
}

bool Agent::isLoaded(const QString &id) const
{
    return character(id) != nullptr;
}

CharacterWidget *Agent::character(const QString &id) const
{
    return characters.value(id).data();
}

void Agent::show(const QString &id)
{
    if (CharacterWidget *c = character(id))
        c->appear();
}

bool Agent::play(const QString &id, const QString &animation)
{
    CharacterWidget *c = character(id);
    return c && c->play(animation);
}

void Agent::speak(const QString &id, const QString &text)
{
    if (CharacterWidget *c = character(id))
        c->speak(text);
}

void Agent::stop(const QString &id)
{
    if (CharacterWidget *c = character(id))
        c->stop();
}

void Agent::hide(const QString &id)
{
    if (CharacterWidget *c = character(id))
        c->disappear();
}

void Agent::unload(const QString &id)
{
    // The pointer is taken before the entry goes. The id is free for a new load at once, even
    // while the old widget still awaits deletion.
    CharacterWidget *c = character(id);
    characters.remove(id);
    if (c) {
        c->disappear();
        // Later, since unload may be called from the character's own click.
        c->deleteLater();
    }
}

} // namespace agent
