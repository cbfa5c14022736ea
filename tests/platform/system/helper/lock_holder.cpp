// Usage: lock_holder <lock file>
// Prints "locked" once it holds the lock (then waits for a line on standard input, or its end,
// and exits, releasing the lock) or "refused" when another copy holds it (and exits 1).
#include "platform/system/single_copy.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    sys::SingleCopyGuard guard(QString::fromLocal8Bit(argv[1]));
    if (!guard.tryAcquire()) {
        std::puts("refused");
        std::fflush(stdout);
        return 1;
    }
    std::puts("locked");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return 0;
}
