#include "VirtualDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace mwt_test {

namespace {

bool Accepts(const std::string& socketPath)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    strncpy(addr.sun_path, socketPath.c_str(), sizeof addr.sun_path - 1);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

} // namespace

VirtualDisplay::VirtualDisplay(int W, int H)
{
    const std::string screen = std::to_string(W) + "x" + std::to_string(H) + "x24";
    // Test programs run side by side, each with its own servers. A display
    // number freed by one server can be taken by the next one while the old
    // server is still removing its socket file, which then takes the new
    // server's socket with it; so each process starts from a number of its
    // own, far from the low numbers, and a number in use moves on to the next.
    const int first = 200 + int(getpid() % 3000) * 3;
    for (int number = first; number < first + 12 && display.empty(); number++) {
        const std::string name = ":" + std::to_string(number);
        if (access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0)
            continue;
        pid = fork();
        if (pid < 0)
            return;
        if (pid == 0) {
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        // Up to ten seconds for the server to take connections; one that
        // ends first (the number was taken, or no Xvfb) moves on.
        for (int i = 0; i < 200; i++) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
                    return; // no Xvfb on this machine
                break;
            }
            if (Accepts("/tmp/.X11-unix/X" + std::to_string(number))) {
                display = name;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (display.empty() && pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
}

VirtualDisplay::~VirtualDisplay()
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

} // namespace mwt_test
