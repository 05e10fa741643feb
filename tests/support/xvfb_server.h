// An X server of the test's own: Xvfb picks a free display itself and names it through
// -displayfd, so tests running side by side never race for a number. Its own output goes
// to /dev/null, so a test reads only what the game says.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace xvfbtest {

class XvfbServer {
public:
    /// Starts Xvfb with one screen of `width` x `height` at 24 bits and waits until it
    /// takes connections; Display() is empty and Error() says why when it could not.
    XvfbServer(int width, int height) { Start(width, height); }
    ~XvfbServer() { Stop(); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    /// ":N", for DISPLAY; empty when the server did not start.
    const std::string& Display() const { return display; }
    const std::string& Error() const { return error; }
    /// The start of a shell command that runs its client on this server, whatever
    /// display the test itself was started on.
    std::string ShellPrefix() const {
        return "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + display + " ";
    }

    /// Ends the server and waits for it; the X clients on it should be gone by then.
    void Stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
        display.clear();
    }

private:
    // Long enough for a loaded machine; Xvfb is ready in a few tens of milliseconds.
    static constexpr int START_TIMEOUT_MS = 20000;

    void Start(int width, int height) {
        int fds[2];
        if (pipe(fds) != 0) {
            error = "no pipe for Xvfb";
            return;
        }
        // Everything the child needs is made before the fork: after it, only plain calls.
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        const pid_t parent = getpid();
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server outlives a crashed test
            if (getppid() != parent) _exit(1);
            close(fds[0]);
            int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
            // A black screen (-br), so a test can tell when a window was first painted.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-br",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        const std::string number = pid > 0 ? ReadDisplayNumber(fds[0]) : "";
        close(fds[0]);
        if (number.empty()) {
            error = "Xvfb did not start (is the xvfb package installed?)";
            Stop();
            return;
        }
        display = ":" + number;
    }

    // The number and a newline, once the server listens; nothing if it dies first.
    static std::string ReadDisplayNumber(int fd) {
        std::string number;
        pollfd ready{fd, POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, START_TIMEOUT_MS) > 0 && read(fd, &c, 1) == 1 && c != '\n')
            number += c;
        return number;
    }

    pid_t pid = -1;
    std::string display;
    std::string error;
};

/// Runs a Python script that imports the window tests' X client (support/x_client.py); the
/// script's path and arguments follow.
inline const char* const PYTHON_WITH_X_CLIENT = "PYTHONPATH=" NUMHOP_TEST_SUPPORT " python3 ";

}  // namespace xvfbtest
