#pragma once

// Waiting for another workstation's lock. A statement that finds the database locked waits for
// it, at most the connection's command time-out (the bound), and then fails with
// lockWaitGaveUpText(); a poll's LockWait sets a shorter bound, past which it fails in the
// database's words ("database is locked"), a skipped tick. While one waits longer than
// lockWaitNoticeDelay() the station says so: the shell installs the notice (a busy cursor and a
// status text), so the platform layers stay free of window code. Two stations saving at once
// queue for a moment all day long; only a lock held on is worth a word.

#include <QString>
#include <chrono>
#include <functional>

namespace data {

struct LockWaitNotice
{
    std::function<void()> show; // a statement has waited lockWaitNoticeDelay()
    std::function<void()> hide; // it ran, failed or gave up
};

// The one notice of the process; an empty one shows nothing.
void setLockWaitNotice(LockWaitNotice notice);

// For the backends. Only the user-interface thread shows anything: a connection opened on a
// worker thread (the data folder's first open) waits silently.
void showLockWaitNotice();
void hideLockWaitNotice() noexcept;

// How long a wait goes unnoticed (3 s); tests shorten it. A negative delay restores the default.
std::chrono::milliseconds lockWaitNoticeDelay();
void setLockWaitNoticeDelay(std::chrono::milliseconds delay);

// The failure of a statement that gave up after waiting `milliseconds` for the lock.
QString lockWaitGaveUpText(int milliseconds);

} // namespace data
