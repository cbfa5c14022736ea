#include "platform/widgets/keys_sent_again.h"

#include <algorithm>

namespace widgets::detail {

namespace {

// The display keeps a sent key as it was sent, but for the mark of a sent key and the number of
// the request it came with.
bool sameKey(const xcb_key_press_event_t &a, const xcb_key_press_event_t &b)
{
    return (a.response_type & 0x7f) == (b.response_type & 0x7f) && a.detail == b.detail
        && a.time == b.time && a.event == b.event && a.state == b.state && a.root_x == b.root_x
        && a.root_y == b.root_y;
}

} // namespace

void KeysSentAgain::sent(const xcb_key_press_event_t &key, qint64 nowMs)
{
    m_sent.append(Sent {key, nowMs});
}

bool KeysSentAgain::comesBack(const xcb_key_press_event_t &key)
{
    if (!(key.response_type & 0x80))
        return false; // from the keyboard itself
    const auto mine = std::find_if(m_sent.begin(), m_sent.end(),
                                   [&key](const Sent &sent) { return sameKey(sent.key, key); });
    if (mine == m_sent.end())
        return false;
    m_sent.erase(mine);
    return true;
}

bool KeysSentAgain::forgetLost(qint64 nowMs)
{
    const qsizetype before = m_sent.size();
    m_sent.removeIf([nowMs](const Sent &sent) { return nowMs - sent.sentAtMs >= lostAfterMs; });
    return before > 0 && m_sent.isEmpty();
}

qint64 KeysSentAgain::msUntilNextGiveUp(qint64 nowMs) const
{
    if (m_sent.isEmpty())
        return -1;
    const auto oldest
        = std::min_element(m_sent.cbegin(), m_sent.cend(),
                           [](const Sent &a, const Sent &b) { return a.sentAtMs < b.sentAtMs; });
    return std::max<qint64>(0, oldest->sentAtMs + lostAfterMs - nowMs);
}

} // namespace widgets::detail
