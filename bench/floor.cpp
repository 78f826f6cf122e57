// The floor alone (floor.h): per renderer, the median time of a frame that
// only copies one full-screen texture (accelerated) or uploads and copies it
// (software), at 1280x720. Then what an 800x600 screen costs in full screen
// on the desktop: stretched to the desktop's size (full screen on the
// desktop, where the display has no 800x600 mode) against shown at its own
// size (a display mode of its own, which costs what a window of that size
// does), and the engine's own stretch of such a frame against SDL's.
//   ./bench_floor [frames] [renderer...]
// Under the offscreen driver only the software renderer runs; for the
// accelerated one: xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_floor
#include "floor.h"
#include "softstretch.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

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

// Where the software path shows 800x600 stretched (no display mode of its
// own), it stretches the frame itself: that stretch against SDL's linear
// one (the same pixels), on one thread, at the size full screen shows it.
void PrintStretches(int desktopW, int desktopH, int frames)
{
    const double scale = std::min(desktopW / 800.0, desktopH / 600.0);
    const int w = int(800 * scale), h = int(600 * scale);
    std::vector<uint32_t> frame(800 * 600), out(size_t(w) * h);
    for (size_t i = 0; i < frame.size(); i++)
        frame[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(frame.data(), 800, 600, 32, 800 * 4, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGB888);
    mwt_engine::soft::StretchPlan plan;
    if (!src || !dst || !mwt_engine::soft::PlanStretch(plan, 800, 600, w, h)) {
        printf("stretch: not measured\n");
        return;
    }
    std::vector<double> sdl, own;
    for (int i = 0; i < frames; i++) {
        double t0 = bench::Seconds(CLOCK_THREAD_CPUTIME_ID);
        SDL_SoftStretchLinear(src, nullptr, dst, nullptr);
        double t1 = bench::Seconds(CLOCK_THREAD_CPUTIME_ID);
        mwt_engine::soft::StretchRows(plan, frame.data(), 800, out.data(), w, 0, h);
        double t2 = bench::Seconds(CLOCK_THREAD_CPUTIME_ID);
        sdl.push_back(t1 - t0);
        own.push_back(t2 - t1);
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    const double sdlMs = bench::MedianMs(sdl), ownMs = bench::MedianMs(own);
    printf("stretch of the 800x600 frame to %dx%d, median CPU: SDL's linear stretch %.2f ms, the engine's %.2f ms"
           " (%.2f of SDL's)\n",
           w, h, sdlMs, ownMs, sdlMs > 0 ? ownMs / sdlMs : 0);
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
    PrintStretches(desktop.w, desktop.h, frames);
    return 0;
}
