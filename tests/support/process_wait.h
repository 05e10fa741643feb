// Waiting for a game process a test started, never for ever: one that hangs is killed and
// reaped, and the test fails rather than waits.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <time.h>

namespace processtest {

/// Longer than any run of the game in a test takes.
constexpr int WAIT_LIMIT_SECONDS = 240;

/// The wait status of `pid` once it ends, within `seconds`; past them it is killed and
/// reaped, and the result is -1.
inline int WaitAtMost(pid_t pid, int seconds = WAIT_LIMIT_SECONDS) {
    const timespec pause{0, 1000000};  // 1 ms
    for (long waited = 0; waited < seconds * 1000L; ++waited) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return status;
        if (done < 0) return -1;
        nanosleep(&pause, nullptr);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

}  // namespace processtest
