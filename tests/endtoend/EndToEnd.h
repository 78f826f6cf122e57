// Shared by the end-to-end runs: the real game binary started on a fresh
// home with an input script (on SDL's offscreen driver, or on a virtual X
// display of a given size), its screenshots read back in logical pixels, its
// log lines, and the script lines for mouse clicks and typing.
#pragma once

#include "TestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace endtoend {

struct Layout {
    int W, H;
};

// An X server of the given size for the game's display modes, or none.
class VirtualDisplay {
public:
    VirtualDisplay(int W, int H)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen = std::to_string(W) + "x" + std::to_string(H) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[32] = {0};
        const ssize_t n = pid > 0 ? read(fds[0], buf, sizeof buf - 1) : -1;
        close(fds[0]);
        if (n > 0)
            display = ":" + std::string(buf, strcspn(buf, "\n"));
    }
    ~VirtualDisplay()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    const std::string& Name() const { return display; }

private:
    pid_t pid = -1;
    std::string display;
};

inline std::string GameDir()
{
    const char* dir = getenv("MWT_GAME_DIR");
    if (dir && *dir)
        return dir;
    char buf[4096];
    return getcwd(buf, sizeof buf) ? buf : ".";
}

// Runs the binary with a home, a script and (when given) an X display; the
// exit status, or -1 when it did not end in time.
inline int Play(const std::string& home, const std::string& script, const std::string& display)
{
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
        if (display.empty()) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        } else {
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("DISPLAY", display.c_str(), 1);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("MWT_FIXED_DT", "0.016", 1);
        setenv("MWT_INPUT_SCRIPT", script.c_str(), 1);
        if (chdir(GameDir().c_str()) != 0)
            _exit(126);
        execl((GameDir() + "/marwentide").c_str(), "marwentide", static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; pid > 0 && i < 1200; i++) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return -1;
}

// A screenshot, read in the game's logical pixels: in full screen the frame
// is scaled up (and letterboxed) to the display, so rectangles are mapped.
struct Shot {
    SDL_Surface* s = nullptr;
    double scale = 1, ox = 0, oy = 0;
    Shot(const std::string& file, int W, int H)
    {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
        if (s) {
            scale = std::min(double(s->w) / W, double(s->h) / H);
            ox = (s->w - W * scale) / 2;
            oy = (s->h - H * scale) / 2;
        }
    }
    ~Shot() { SDL_FreeSurface(s); }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;
    // Red + green + blue (0 to 765) at a logical pixel.
    int At(int x, int y, int* r = nullptr, int* g = nullptr, int* b = nullptr) const
    {
        const int px = std::clamp(int(ox + (x + 0.5) * scale), 0, s->w - 1);
        const int py = std::clamp(int(oy + (y + 0.5) * scale), 0, s->h - 1);
        const Uint32 p = static_cast<const Uint32*>(s->pixels)[size_t(py) * (s->pitch / 4) + px];
        const int R = (p >> 16) & 0xFF, G = (p >> 8) & 0xFF, B = p & 0xFF;
        if (r)
            *r = R, *g = G, *b = B;
        return R + G + B;
    }
    double Mean(int x, int y, int w, int h) const
    {
        double sum = 0;
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++)
                sum += At(i, j);
        return sum / (double(w) * h);
    }
    // Mean absolute brightness difference to another picture over a rectangle.
    double Difference(const Shot& o, int x, int y, int w, int h) const
    {
        double sum = 0;
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++)
                sum += std::abs(At(i, j) - o.At(i, j));
        return sum / (double(w) * h);
    }
    // Pixels brighter than `level` in every channel (white text).
    int White(int x, int y, int w, int h, int level = 220) const
    {
        int n = 0;
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++) {
                int r, g, b;
                At(i, j, &r, &g, &b);
                n += r > level && g > level && b > level;
            }
        return n;
    }
};

inline std::vector<std::string> LogLines(const std::string& file)
{
    return mwt_test::Lines(mwt_test::ReadFile(file));
}

// The index of the first line equal to `what` at or after `from`, or -1.
inline int FindLine(const std::vector<std::string>& lines, const std::string& what, int from = 0)
{
    for (int i = std::max(from, 0); i < int(lines.size()); i++)
        if (lines[i] == what)
            return i;
    return -1;
}

// The input script's mouse positions are the engine's; the game hit-tests
// 10 pixels left of and 3 above them.
inline std::string Move(int frame, float x, float y)
{
    return std::to_string(frame) + " move " + std::to_string(int(x + 10)) + " " + std::to_string(int(y + 3)) + "\n";
}
inline std::string ClickAt(int frame, float x, float y)
{
    return Move(frame, x, y) + std::to_string(frame + 2) + " press left\n" + std::to_string(frame + 4) +
           " release left\n";
}
inline std::string TypeChar(int frame, char c)
{
    return std::to_string(frame) + " key " + std::to_string(int(c >= 'a' && c <= 'z' ? c - 32 : c)) + "\n" +
           std::to_string(frame) + " char " + c + "\n";
}

// The X display a layout runs on: none for 800x600 (SDL's offscreen
// driver), a virtual one of the layout's size for the others. False when
// that display cannot be had (no Xvfb).
inline bool DisplayFor(const Layout& L, std::unique_ptr<VirtualDisplay>& x, std::string& display)
{
    display.clear();
    if (L.W == 800)
        return true;
    x = std::make_unique<VirtualDisplay>(L.W, L.H);
    display = x->Name();
    return !display.empty();
}

// One run's folders: a fresh home with its save folder, a scratch folder for
// the scripts, and where the screenshots go (MWT_KEEP_SHOTS keeps them for a
// look by eye).
struct RunFolders {
    mwt_test::TempHome home;
    mwt_test::TempDir scratch;
    std::string save, tag, shots;
    explicit RunFolders(const Layout& L)
    {
        save = home.Documents() + "/Mwt_Saves_2";
        tag = std::to_string(L.W) + "x" + std::to_string(L.H);
        const char* keep = getenv("MWT_KEEP_SHOTS");
        shots = keep && *keep ? std::string(keep) : scratch.Path();
    }
    std::string ShotFile(const std::string& run, const char* name) const
    {
        return shots + "/" + run + "-" + tag + "-" + name + ".png";
    }
};

// Script lines from `frame` on for a first start: New in the profile window,
// "Ann" typed and entered, Select; the menu is up some 60 frames later.
inline std::string NewPlayerAnn(int frame, int W, int H)
{
    const float X = float(W / 2 - 256), Y = float(H / 2 - 256);
    std::string s = ClickAt(frame, X + 148, Y + 379); // New
    s += TypeChar(frame + 10, 'A') + TypeChar(frame + 12, 'n') + TypeChar(frame + 14, 'n');
    s += std::to_string(frame + 25) + " key 13\n";
    s += ClickAt(frame + 35, X + 148, Y + 437); // Select
    return s + Move(frame + 60, 5, 5);
}

// The centre of the main menu's button i (0 the bottom one).
inline void MenuButton(int W, int H, int i, float& x, float& y)
{
    x = float(W - 220) + 100;
    y = float(H - 96 - 62 * i + (W <= 800 ? 32 : 0)) + 27;
}

} // namespace endtoend
