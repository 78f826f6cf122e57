// What the frame benchmarks share: the engine started at 1280x720 on one
// renderer, the name of the renderer SDL really gave, the clocks, the median,
// the renderers to run from the command line, and the game folder with a
// scratch home for benchmarks of the game itself.
#pragma once

#include "hge.h"
#include "softraster.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <string>
#include <vector>

namespace bench {

inline double Seconds(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The median of the times in milliseconds (sorts them).
inline double MedianMs(std::vector<double>& v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2] * 1e3;
}

// Medians per frame: wall clock, the main thread's CPU and the CPU of all
// the process's threads.
struct FrameFigures {
    bool ok = false;
    double wallMs = 0, cpuMs = 0, allCpuMs = 0;
};

// The three clocks of each frame timed, and their medians.
class FrameTimes {
public:
    template <class F> void Time(F&& frame)
    {
        const double w0 = Seconds(CLOCK_MONOTONIC), c0 = Seconds(CLOCK_THREAD_CPUTIME_ID),
                     a0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        frame();
        wall.push_back(Seconds(CLOCK_MONOTONIC) - w0);
        cpu.push_back(Seconds(CLOCK_THREAD_CPUTIME_ID) - c0);
        all.push_back(Seconds(CLOCK_PROCESS_CPUTIME_ID) - a0);
    }
    FrameFigures Medians() { return FrameFigures{!wall.empty(), MedianMs(wall), MedianMs(cpu), MedianMs(all)}; }

private:
    std::vector<double> wall, cpu, all;
};

// The renderers the frame benchmarks take:
//   "opengl"   the accelerated renderer, kept even where the engine would
//              draw in software instead (an OpenGL driver that rasterises
//              on the CPU), so its own cost is measured;
//   "chosen"   the accelerated renderer asked for as the game asks for it,
//              drawn on whatever path the engine then chooses (on such a
//              driver, its software path): what a player's frame costs on
//              this machine, against the accelerated renderer's floor;
//   "software" SDL's software renderer.
// The SDL render driver asked for, and the one whose floor a frame is
// measured against.
inline const char* FloorDriver(const char* driver) { return strcmp(driver, "chosen") == 0 ? "opengl" : driver; }

// The engine object initiated in a 1280x720 window on the renderer named
// (no vsync, no cap); null (with a line saying so) when it cannot be had.
inline HGE* StartEngine(const char* driver, const char* title)
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, FloorDriver(driver));
    if (strcmp(driver, "opengl") == 0)
        setenv("MWT_ACCELERATED", "1", 1);
    else
        unsetenv("MWT_ACCELERATED");
    HGE* engine = hgeCreate(0x180);
    engine->System_SetState(HGE_WINDOWED, true);
    engine->System_SetState(HGE_SCREENWIDTH, 1280);
    engine->System_SetState(HGE_SCREENHEIGHT, 720);
    engine->System_SetState(HGE_FPS, 0);
    engine->System_SetState(HGE_TITLE, title);
    if (!engine->System_Initiate()) {
        printf("%-9s  not available: %s\n", driver, engine->System_GetErrorMessage());
        engine->Release();
        return nullptr;
    }
    return engine;
}

// The renderer of the engine's window (the only one with a renderer), or
// null.
inline SDL_Renderer* EngineRenderer()
{
    SDL_Renderer* found = nullptr;
    for (Uint32 id = 1; id < 1000; id++) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w && SDL_GetRenderer(w))
            found = SDL_GetRenderer(w);
    }
    return found;
}

// The name of the renderer SDL gave the engine's window.
inline std::string RendererGot()
{
    SDL_RendererInfo info{};
    SDL_Renderer* r = EngineRenderer();
    return r && SDL_GetRendererInfo(r, &info) == 0 ? info.name : "?";
}

// ", drawn on N threads" where the engine's own rasteriser draws (SDL's
// software renderer, as RendererGot names it; MWT_RASTER_THREADS sets N),
// else "".
inline std::string DrawingThreads(const std::string& got)
{
    if (got != "software")
        return "";
    return ", drawn on " + std::to_string(mwt_engine::soft::RasterThreads()) + " threads";
}

// "[frames] [renderer...]": the frame count (300 by default) and the
// renderers, by default the accelerated one as such and as the game chooses
// ("opengl" and "chosen", not under the offscreen driver) and the software
// one; `chosen` false leaves out "chosen" (for what does not draw through
// the engine).
inline std::vector<const char*> Renderers(int argc, char** argv, int& frames, bool chosen = true)
{
    frames = argc > 1 ? atoi(argv[1]) : 300;
    if (frames <= 0)
        frames = 300;
    std::vector<const char*> drivers;
    for (int i = 2; i < argc; i++)
        drivers.push_back(argv[i]);
    if (drivers.empty()) {
        const char* video = getenv("SDL_VIDEODRIVER");
        if (!video || strcmp(video, "offscreen") != 0) {
            drivers.push_back("opengl");
            if (chosen)
                drivers.push_back("chosen");
        }
        drivers.push_back("software");
    }
    return drivers;
}

// MWT_GAME_DIR, else ../run beside this program.
inline std::string GameDir()
{
    const char* dir = getenv("MWT_GAME_DIR");
    if (dir && *dir)
        return dir;
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return ".";
    exe[n] = '\0';
    std::string path = exe;
    path = path.substr(0, path.find_last_of('/'));
    return path.substr(0, path.find_last_of('/')) + "/run";
}

// A game run's surroundings: a scratch home (so the save folder lands
// there, removed at the end) and the game folder as the working folder.
class GameRun {
public:
    GameRun()
    {
        char home[] = "/tmp/mwt-bench-XXXXXX";
        if (!mkdtemp(home))
            return;
        dir = home;
        setenv("HOME", home, 1);
        setenv("XDG_CONFIG_HOME", (dir + "/.config").c_str(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
        if (chdir(GameDir().c_str()) != 0) {
            fprintf(stderr, "no game folder at %s\n", GameDir().c_str());
            return;
        }
        ready = true;
    }
    ~GameRun()
    {
        std::error_code ec;
        if (!dir.empty())
            std::filesystem::remove_all(dir, ec);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;
    bool Ready() const { return ready; }

private:
    std::string dir;
    bool ready = false;
};

} // namespace bench
