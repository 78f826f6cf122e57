// The floor alone (floor.h): per renderer, the median time of a frame that
// only copies one full-screen texture (accelerated) or uploads and copies it
// (software), at 1280x720. Then what an 800x600 screen costs in full screen
// on the desktop: stretched to the desktop's size (full screen on the
// desktop, where the display has no 800x600 mode) against shown at its own
// size (a display mode of its own, which costs what a window of that size
// does).
//   ./bench_floor [frames] [renderer...]
// Under the offscreen driver only the software renderer runs; for the
// accelerated one: xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_floor
#include "floor.h"

#include <cstdio>

namespace {

void Print(const char* driver, const char* what, const bench::FloorFigures& f)
{
    if (!f.ok)
        printf("%-9s %s: not available: %s\n", driver, what, SDL_GetError());
    else if (!bench::Plausible(f))
        printf("%-9s %s: implausible, %.3f ms wall per frame (nothing was copied or presented)\n", driver, what,
               f.wallMs);
    else
        printf("%-9s %s median per frame: %6.2f ms CPU (main thread), %6.2f ms wall, %6.2f ms CPU all threads\n",
               driver, what, f.cpuMs, f.wallMs, f.allCpuMs);
}

} // namespace

int main(int argc, char** argv)
{
    int frames = 0;
    const std::vector<const char*> drivers = bench::Renderers(argc, argv, frames, false);
    SDL_DisplayMode desktop{};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_GetDesktopDisplayMode(0, &desktop);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    for (const char* d : drivers)
        Print(d, "floor", bench::MeasureFloor(d, 1280, 720, frames));
    if (desktop.w <= 800 || desktop.h <= 600)
        return 0;
    printf("800x600 in full screen on the %dx%d desktop:\n", desktop.w, desktop.h);
    char stretched[64];
    snprintf(stretched, sizeof stretched, "stretched to %dx%d", desktop.w, desktop.h);
    for (const char* d : drivers) {
        const bench::FloorFigures big = bench::MeasureFloor(d, 800, 600, frames, desktop.w, desktop.h);
        const bench::FloorFigures own = bench::MeasureFloor(d, 800, 600, frames);
        Print(d, stretched, big);
        Print(d, "at its own size", own);
        if (bench::Plausible(big) && bench::Plausible(own))
            printf("%-9s own size / stretched: %.2f wall, %.2f CPU all threads\n", d, own.wallMs / big.wallMs,
                   own.allCpuMs / big.allCpuMs);
    }
    return 0;
}
