#include "GameRun.h"

#include <SDL_image.h>

#include <poll.h>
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

int RunGame(const std::string& home, const std::string& script, const Env& env)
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
        setenv("MWT_INPUT_SCRIPT", script.c_str(), 1);
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        if (chdir(game.c_str()) != 0)
            _exit(126);
        execl((game + "/marwentide").c_str(), "marwentide", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        return -1;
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

VirtualDisplay::VirtualDisplay(int width, int height)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The server picks a free display and writes its number when ready.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    pollfd p{fds[0], POLLIN, 0};
    char buf[32] = {};
    if (poll(&p, 1, 10000) == 1) {
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        if (n > 0) {
            buf[n] = 0;
            const int number = atoi(buf);
            if (number > 0 || buf[0] == '0')
                name = ":" + std::to_string(number);
        }
    }
    close(fds[0]);
}

VirtualDisplay::~VirtualDisplay()
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

Env VirtualDisplay::Env() const { return {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", name}}; }

bool LoadPicture(const std::string& file, Picture& pic)
{
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded)
        return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb)
        return false;
    pic.w = argb->w;
    pic.h = argb->h;
    pic.px.resize(size_t(pic.w) * pic.h);
    for (int y = 0; y < pic.h; y++)
        memcpy(&pic.px[size_t(y) * pic.w], static_cast<Uint8*>(argb->pixels) + y * argb->pitch, size_t(pic.w) * 4);
    SDL_FreeSurface(argb);
    return true;
}

int Find(const std::vector<std::string>& lines, const std::string& what, int from)
{
    for (int i = from; i < int(lines.size()); i++)
        if (lines[i] == what)
            return i;
    return -1;
}

} // namespace e2e
