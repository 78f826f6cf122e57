// The backdrops in frames of the game at 1280x720, with the game's own
// pictures: the whole menu frame (the gate with its light streaks and a full
// bug swarm, the menu, the windows and the cursor, as the render callback
// draws it), the gate alone, and a level's greyed mountain gate with its bugs.
//
// Prints the median time per frame (main-thread CPU and wall clock) for the
// accelerated renderer ("opengl"; "chosen", drawn on the path the game
// chooses there) and SDL's software renderer. Runs in the
// game folder (MWT_GAME_DIR, else ../run beside this program) with the save
// folder in a scratch home. For the accelerated renderer on a machine
// without a display:
//   Xvfb :99 -screen 0 1280x720x24 &  DISPLAY=:99 SDL_VIDEODRIVER=x11 ./bench_backdrop
// Under the offscreen driver only the software renderer runs.
//   ./bench_backdrop [frames] [renderer...]
#include "Backdrop.h"
#include "LoadAssets.h"
#include "main.h"

#include "BenchRenderers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Figures {
    double cpu, wall;
};

// Median times of `frames` draws, after 20 draws to warm up.
Figures Measure(int frames, const std::function<void()>& draw)
{
    for (int i = 0; i < 20; i++)
        draw();
    std::vector<double> cpu, wall;
    for (int i = 0; i < frames; i++) {
        double w0 = bench::Seconds(CLOCK_MONOTONIC), c0 = bench::Seconds(CLOCK_THREAD_CPUTIME_ID);
        draw();
        wall.push_back(bench::Seconds(CLOCK_MONOTONIC) - w0);
        cpu.push_back(bench::Seconds(CLOCK_THREAD_CPUTIME_ID) - c0);
    }
    return {bench::MedianMs(cpu), bench::MedianMs(wall)};
}

// Moves the backdrop on by a frame and draws it alone.
void BackdropFrame()
{
    UpdateBackdrop(1.0f / 60);
    hge->Gfx_BeginScene();
    DrawBackdrop();
    hge->Gfx_EndScene();
}

// Runs one renderer; false when it cannot be had here.
bool Run(const char* driver, int frames)
{
    hge = bench::StartEngine(driver, "bench_backdrop");
    if (!hge)
        return false;
    LoadPreLoadingData();
    StartUpLoad(); // the game's loading frame: catalogue, windows, backdrops, menu, play field, backdrop 1
    const std::string got = bench::RendererGot();

    // The menu over the gate, faded in, its swarm grown for three seconds.
    currentState = gsMenu;
    for (int i = 0; i < 180; i++)
        UpdateBackdrop(1.0f / 60);
    const int bugs = BugParticles ? BugParticles->GetParticlesAlive() : 0;
    const Figures menu = Measure(frames, [] {
        UpdateBackdrop(1.0f / 60);
        RenderFunc();
    });
    const Figures gate = Measure(frames, BackdropFrame);

    // A level's greyed backdrop: the arcade's mountain gate with its bugs.
    SetBackdrop(12);
    currentState = gsInGame;
    for (int i = 0; i < 180; i++)
        UpdateBackdrop(1.0f / 60);
    const Figures level = Measure(frames, BackdropFrame);

    printf("%-9s (got %-8s) median per frame, main-thread CPU / wall, %d frames:\n", driver, got.c_str(), frames);
    printf("  whole menu frame (gate, %3d bugs, menu, cursor): %6.2f / %6.2f ms\n", bugs, menu.cpu, menu.wall);
    printf("  gate backdrop alone with streaks and bugs:       %6.2f / %6.2f ms\n", gate.cpu, gate.wall);
    printf("  level's greyed mountain gate with bugs:          %6.2f / %6.2f ms\n", level.cpu, level.wall);

    ShutDown();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    int frames = 0;
    const std::vector<const char*> renderers = bench::Renderers(argc, argv, frames);
    bench::GameRun run;
    if (!run.Ready())
        return 1;
    printf("bench_backdrop: 1280x720, the game's pictures (targets for the whole menu frame: accelerated 3 ms,"
           " software 12 ms)\n");
    for (const char* d : renderers)
        Run(d, frames);
    return 0;
}
