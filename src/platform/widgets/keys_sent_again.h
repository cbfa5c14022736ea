#pragma once

#include <QList>
#include <xcb/xcb.h>

namespace widgets::detail {

// The keys the keeper of typed-ahead keys sent to the program again (X11), on their way back.
// The display marks every key a client sent, and another program may send keys to our windows
// too (a tool that types into one): a key is known as one of these by its contents. One that
// does not come back (its window went before the display delivered it) is given up after a
// while, so that the keys taken out after it do not wait for it for ever.
class KeysSentAgain
{
public:
    static constexpr qint64 lostAfterMs = 10000;

    void sent(const xcb_key_press_event_t &key, qint64 nowMs);

    // Whether `key` is one of them, now back: it is no longer waited for.
    bool comesBack(const xcb_key_press_event_t &key);

    // Gives up those sent `lostAfterMs` or more before `nowMs`; true when that left none on
    // the way.
    bool forgetLost(qint64 nowMs);

    // How long from `nowMs` until the oldest still on the way is given up (0: due now); -1 when
    // none is on the way. A timer may fire a little early: the keeper looks again then.
    qint64 msUntilNextGiveUp(qint64 nowMs) const;

    bool isEmpty() const { return m_sent.isEmpty(); }

private:
    struct Sent
    {
        xcb_key_press_event_t key;
        qint64 sentAtMs;
    };
    QList<Sent> m_sent;
};

} // namespace widgets::detail
