/*
 * Runs the game, or a function of the test program, in a forked child whose environment is set up
 * for repeatable headless play, and turns its end into one int. A virtual display starts an Xvfb
 * child in the same way and keeps it until destruction. Its environment pairs, passed to the game
 * run, send the game to that server. Both kinds of child are polled without blocking, so a hang
 * ends in a kill instead of a stuck test.
 */
#include "GameRun.h"
#include "TestSupport.h"

#include <SDL_image.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace e2e {

namespace {

std::string GameDir()
{
    const char* dir = getenv("MWT_GAME_DIR");
    if (dir && *dir)
        return dir;
    char buf[4096];
    return getcwd(buf, sizeof buf) ? buf : ".";
}

} // namespace

int RunGame(const std::string& home, const std::string& script, const Env& env, const std::function<int()>& inside)
{
    const std::string game = GameDir();
    pid_t pid = fork();
    if (pid == 0) {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("MWT_FIXED_DT", "0.016", 1);
        setenv("MWT_RANDOM_SEED", "1", 1); // the same boards and effects every run
        setenv("MWT_INPUT_SCRIPT", script.c_str(), 1);
        // Applied last and overwriting, so a caller's SDL_VIDEODRIVER=x11 replaces the offscreen
        // default set above.
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        if (chdir(game.c_str()) != 0)
            _exit(126);
        // _exit skips the exit handlers and stdio buffers copied from the test program, which
        // would otherwise run or be flushed a second time.
        if (inside)
            _exit(inside());
        execl((game + "/marwentide").c_str(), "marwentide", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        return -1;
    // 1200 polls 50 ms apart allow about 60 seconds. A child ended by a signal gives -1, just as a
    // timeout does.
    for (int i = 0; i < 1200; i++) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

namespace {

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Starts Xvfb on display n; its pid once its socket is there, -1 when it
// could not start or exited (the display was taken meanwhile).
int StartXvfb(int n, const std::string& screen)
{
    const std::string display = ":" + std::to_string(n), socket = "/tmp/.X11-unix/X" + std::to_string(n);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        return -1;
    for (int i = 0; i < 200; i++) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return -1;
        if (Exists(socket)) {
            // The socket can appear before the server has settled, so a second look after 100 ms
            // catches one that quit straight away.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (waitpid(pid, &status, WNOHANG) == pid)
                return -1;
            return pid;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return -1;
}

} // namespace

VirtualDisplay::VirtualDisplay(int width, int height)
{
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // Other servers may run on this machine: take a display number that no
    // socket or lock file names, away from the low numbers.
    for (int tries = 0, n = 200 + int(getpid() % 500); tries < 20; tries++, n++) {
        // With process id 1234 the search starts at 200 + 234 = 434 and tries up to 453; test
        // processes running side by side thus mostly start apart.
        const std::string id = std::to_string(n);
        if (Exists("/tmp/.X11-unix/X" + id) || Exists("/tmp/.X" + id + "-lock"))
            continue;
        // A failed start leaves -1 here and the name empty, so Ok() stays false and the destructor
        // has nothing to stop.
        pid = StartXvfb(n, screen);
        if (pid > 0) {
            name = ":" + id;
            return;
        }
    }
}

VirtualDisplay::~VirtualDisplay()
{
    if (pid <= 0)
        return;
    // SIGTERM, unlike SIGKILL, lets Xvfb remove its socket and lock file; the wait then reaps it.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

Env VirtualDisplay::Env() const { return {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", name}}; }

bool LoadPicture(const std::string& file, Picture& pic)
{
    mwt_test::ArgbPicture argb;
    if (!mwt_test::LoadPictureFile(file, argb))
        return false;
    pic.w = argb.w;
    pic.h = argb.h;
    pic.px.assign(argb.px.begin(), argb.px.end());
    return true;
}

int Find(const std::vector<std::string>& lines, const std::string& what, int from)
{
    // Only whole lines match; a negative start counts as 0, and one past the end finds nothing.
    for (int i = from < 0 ? 0 : from; i < int(lines.size()); i++)
        if (lines[i] == what)
            return i;
    return -1;
}

} // namespace e2e
