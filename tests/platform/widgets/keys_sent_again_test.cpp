#include "platform/widgets/keys_sent_again.h"

#include <gtest/gtest.h>

using widgets::detail::KeysSentAgain;

namespace {

xcb_key_press_event_t keyPress(quint8 keycode, xcb_timestamp_t time)
{
    xcb_key_press_event_t key {};
    key.response_type = XCB_KEY_PRESS;
    key.detail = keycode;
    key.time = time;
    key.event = 0x400001;
    return key;
}

// As the display hands a key back that a client sent: marked, with its own request number.
xcb_key_press_event_t asSent(xcb_key_press_event_t key)
{
    key.response_type |= 0x80;
    key.sequence = 4711;
    return key;
}

} // namespace

// Only the keeper's own keys count as back: a key another program sent (a tool typing into a
// window) is a key as any other, and neither stands for one of ours nor takes its place.
TEST(KeysSentAgain, OnlyTheKeepersOwnKeysComeBack)
{
    KeysSentAgain sent;
    sent.sent(keyPress(57, 100), 0);
    EXPECT_FALSE(sent.comesBack(keyPress(57, 100))) << "typed on the keyboard, not sent";
    EXPECT_FALSE(sent.comesBack(asSent(keyPress(58, 100)))) << "another program's key";
    EXPECT_FALSE(sent.isEmpty());
    EXPECT_TRUE(sent.comesBack(asSent(keyPress(57, 100))));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(sent.comesBack(asSent(keyPress(57, 100)))) << "back once only";
}

// A key that never comes back is given up after the keeper's ten seconds, not before: the keys
// after it then go on (they were all taken, none sent, for as long as the program ran).
TEST(KeysSentAgain, AKeyThatNeverComesBackIsGivenUpAfterTenSeconds)
{
    KeysSentAgain sent;
    sent.sent(keyPress(57, 100), 1000);
    sent.sent(keyPress(57, 130), 1000 + KeysSentAgain::lostAfterMs / 2);
    EXPECT_FALSE(sent.forgetLost(1000 + KeysSentAgain::lostAfterMs - 1));
    EXPECT_FALSE(sent.forgetLost(1000 + KeysSentAgain::lostAfterMs)) << "the second is young";
    EXPECT_FALSE(sent.isEmpty());
    EXPECT_TRUE(sent.forgetLost(1000 + KeysSentAgain::lostAfterMs * 3 / 2));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(sent.forgetLost(1000 + KeysSentAgain::lostAfterMs * 2)) << "none was left";
}

// The keeper looks again for as long as keys are on their way, at the time the oldest is given
// up: a look that came early gave none up, and with no later look every key after it was taken
// and none sent until the program ended.
TEST(KeysSentAgain, AnEarlyLookIsFollowedByOneWhenTheOldestIsDue)
{
    KeysSentAgain sent;
    EXPECT_EQ(sent.msUntilNextGiveUp(0), -1) << "nothing on the way: no look";
    sent.sent(keyPress(57, 100), 1000);
    sent.sent(keyPress(57, 130), 4000);
    const qint64 early = 1000 + KeysSentAgain::lostAfterMs * 955 / 1000; // a coarse timer
    EXPECT_FALSE(sent.forgetLost(early));
    EXPECT_EQ(sent.msUntilNextGiveUp(early), 1000 + KeysSentAgain::lostAfterMs - early);
    EXPECT_EQ(sent.msUntilNextGiveUp(1000 + KeysSentAgain::lostAfterMs + 5), 0) << "overdue";
    EXPECT_FALSE(sent.forgetLost(1000 + KeysSentAgain::lostAfterMs));
    EXPECT_EQ(sent.msUntilNextGiveUp(1000 + KeysSentAgain::lostAfterMs), 3000) << "the second";
    EXPECT_TRUE(sent.comesBack(asSent(keyPress(57, 130))));
    EXPECT_EQ(sent.msUntilNextGiveUp(5000), -1);
}
