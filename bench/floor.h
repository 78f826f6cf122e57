// The floor a frame is measured against: the least a frame of this size can
// cost on a renderer, with SDL alone.
//   accelerated ("opengl"): one full-screen texture copy and the present;
//   software: the frame uploaded into a streaming texture (as the engine's
//   software path does), one copy and the present.
// Header-only, so that bench_floor (floor.cpp) and bench_frame measure the
// same thing in their own runs.
#pragma once

#include "BenchRenderers.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

using FloorFigures = FrameFigures;

// The window is shown, not minimised, and its renderer has pixels to draw.
inline bool OnScreen(SDL_Window* window, SDL_Renderer* renderer)
{
    const Uint32 flags = SDL_GetWindowFlags(window);
    int w = 0, h = 0;
    return (flags & SDL_WINDOW_SHOWN) && !(flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) &&
           SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0;
}

// A floor below this per frame did not copy and present a full screen (one
// run printed 0.01 ms): it is reported as such, not divided by.
const double kLeastPlausibleFloorMs = 0.05;

inline bool Plausible(const FloorFigures& f)
{
    return f.ok && f.wallMs >= kLeastPlausibleFloorMs;
}

// One frame of the floor: the picture uploaded (software), copied and
// presented.
inline void FloorFrame(SDL_Renderer* renderer, SDL_Texture* texture, bool upload, const std::vector<Uint32>& frame,
                       int w)
{
    if (upload)
        SDL_UpdateTexture(texture, nullptr, frame.data(), w * 4);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

// A full-screen picture of w x h with every pixel different.
inline std::vector<Uint32> FloorPicture(int w, int h)
{
    std::vector<Uint32> frame(size_t(w) * size_t(h));
    for (size_t i = 0; i < frame.size(); i++)
        frame[i] = 0xFF000000u | Uint32(i * 2654435761u >> 8);
    return frame;
}

// Runs the floor on SDL's render driver `driver` ("opengl" or "software") at
// w x h for `frames` frames (after a few untimed ones). With an output size
// (outW x outH) the window has that size and the w x h frame is stretched
// into it, letterboxed, as full screen on a larger desktop shows it.
inline FloorFigures MeasureFloor(const char* driver, int w, int h, int frames, int outW = 0, int outH = 0)
{
    FloorFigures f;
    const bool software = strcmp(driver, "software") == 0;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return f;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          outW > 0 ? outW : w, outH > 0 ? outH : h, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer && outW > 0 && outH > 0)
        SDL_RenderSetLogicalSize(renderer, w, h);
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        software ? SDL_TEXTUREACCESS_STREAMING
                                                                 : SDL_TEXTUREACCESS_STATIC,
                                                        w, h)
                                    : nullptr;
    SDL_RendererInfo info{};
    if (texture && (SDL_GetRendererInfo(renderer, &info) != 0 || strcmp(info.name, driver) != 0)) {
        SDL_SetError("got the renderer %s", info.name ? info.name : "?");
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (texture) {
        // A copy and a present cost what they do only in a window that is on
        // the screen: a hidden or minimised one (or one of no size) presents
        // nothing. Show it and give the window system a moment to map it.
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
        for (int i = 0; i < 50 && !OnScreen(window, renderer); i++) {
            SDL_PumpEvents();
            SDL_Delay(10);
        }
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (!OnScreen(window, renderer)) {
            SDL_SetError("the floor's window is not on the screen (flags 0x%x)", SDL_GetWindowFlags(window));
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    if (texture) {
        const std::vector<Uint32> frame = FloorPicture(w, h);
        SDL_UpdateTexture(texture, nullptr, frame.data(), w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        FrameTimes times, warmUp;
        for (int i = -10; i < frames; i++)
            (i < 0 ? warmUp : times).Time([&] { FloorFrame(renderer, texture, software, frame, w); });
        f = times.Medians();
        SDL_DestroyTexture(texture);
    }
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return f;
}

// Whether the floor can be measured on the engine's own renderer: not for
// "chosen", whose floor is the accelerated renderer's while the engine may
// draw on its software path there.
inline bool FloorOnEngineRenderer(const char* driver) { return strcmp(driver, "chosen") != 0; }

// The floor measured on the engine's own window and renderer, one floor
// frame after each of the game's (Step), so that on a machine whose speed
// drifts from second to second both are measured under the same
// conditions. The picture is drawn at the engine's logical size, which is
// the window's.
class FloorBeside {
public:
    // For the frames of `driver` on the renderer SDL gave (`got`); nothing
    // is measured where the floor is not the engine's renderer's.
    FloorBeside(const char* driver, const std::string& got, int w, int h)
        : renderer(EngineRenderer()), upload(got == "software"), w(w), frame(FloorPicture(w, h))
    {
        if (!renderer || !FloorOnEngineRenderer(driver))
            return;
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                    upload ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
        if (!texture)
            return;
        SDL_UpdateTexture(texture, nullptr, frame.data(), w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        for (int i = 0; i < 10; i++)
            FloorFrame(renderer, texture, upload, frame, w);
    }
    ~FloorBeside()
    {
        if (texture)
            SDL_DestroyTexture(texture);
    }
    FloorBeside(const FloorBeside&) = delete;
    FloorBeside& operator=(const FloorBeside&) = delete;
    void Step()
    {
        if (texture)
            times.Time([&] { FloorFrame(renderer, texture, upload, frame, w); });
    }
    FloorFigures Figures() { return texture ? times.Medians() : FloorFigures{}; }

private:
    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
    bool upload;
    int w;
    std::vector<Uint32> frame;
    FrameTimes times;
};

// Prints the floor of `driver` and a frame's medians against it as ratios
// (the targets: 1.5 accelerated, 2.5 software): `beside`, measured between
// the frames, where it was, else measured now on a window of its own.
inline void PrintAgainstFloor(const char* driver, const FloorFigures& frame, int frames,
                              const FloorFigures& beside = FloorFigures{})
{
    const bool software = strcmp(driver, "software") == 0;
    const FloorFigures floor = beside.ok ? beside : MeasureFloor(FloorDriver(driver), 1280, 720, frames);
    if (!floor.ok) {
        printf("%-9s floor not available: %s\n", driver, SDL_GetError());
        return;
    }
    printf("%-9s floor (%s%s, %s) median per frame: %6.2f ms CPU (main thread), %6.2f ms wall, %6.2f ms CPU all"
           " threads\n",
           driver, software ? "upload and copy" : "one full-screen copy", software ? "" : " on opengl",
           beside.ok ? "between the frames" : "measured apart", floor.cpuMs, floor.wallMs, floor.allCpuMs);
    if (!Plausible(floor)) {
        printf("%-9s floor implausible (%.3f ms wall per frame: nothing was copied or presented); no ratio printed\n",
               driver, floor.wallMs);
        return;
    }
    printf("%-9s frame / floor: %.2f wall, %.2f CPU all threads (target: at most %s)\n", driver,
           frame.wallMs / floor.wallMs, frame.allCpuMs / floor.allCpuMs, software ? "2.5" : "1.5");
}

} // namespace bench
