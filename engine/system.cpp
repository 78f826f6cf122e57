// The engine object, its states, initiate/start/shutdown with the frame loop,
// the timer and the random numbers.
#include "backend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace mwt_engine {

Engine* gEngine = nullptr;

namespace {

// SplitMix64: small, fast and good enough for a game; kept apart from rand().
uint64_t NextRandom(Engine& e)
{
    uint64_t z = (e.rngState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t ClockSeed()
{
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           (uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) << 1);
}

double Now()
{
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void SleepUntil(double target)
{
    double left = target - Now();
    if (left > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

// Asks the exit function (if any) whether the window may close.
bool ConfirmClose(Engine& e)
{
    return !e.exitFunc || e.exitFunc();
}

// Reads the events that arrived since the last frame. Returns true when the
// loop is to end (the window was closed and the exit function agreed).
bool PumpEvents(Engine& e)
{
    bool close = e.closeRequested;
    e.closeRequested = false;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT:
            close = true;
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
                close = true;
            } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                InputFocusLost(e);
                if (e.focusLostFunc)
                    e.focusLostFunc();
            } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                if (e.focusGainFunc)
                    e.focusGainFunc();
            } else {
                InputHandleEvent(e, ev);
            }
            break;
        default:
            InputHandleEvent(e, ev);
            break;
        }
    }
    return close && ConfirmClose(e);
}

// A driver SDL may choose by itself that shows nothing on any screen.
bool HeadlessDriver(const char* driver)
{
    return driver && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0);
}

// Whether a video driver was asked for by name (the environment or a hint).
bool DriverAskedFor()
{
    const char* env = getenv("SDL_VIDEODRIVER");
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return (env && *env) || (hint && *hint);
}

// The OpenGL driver's own name for what draws (GL_RENDERER), or "" when the
// renderer is no OpenGL one or does not say.
std::string GlRendererName(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || strncmp(info.name, "opengl", 6) != 0)
        return std::string();
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned GlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(GlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

// SDL's own software renderer among its render drivers, -1 when it has
// none. Asked for by index, so that a render-driver hint (SDL_RENDER_DRIVER
// in the environment) cannot hand back the accelerated renderer the engine
// has just turned down.
int SoftwareRenderDriver()
{
    for (int i = 0; i < SDL_GetNumRenderDrivers(); i++) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && strcmp(info.name, "software") == 0)
            return i;
    }
    return -1;
}

} // namespace

std::string gDeviceFolder = "/dev";

bool AcceleratedKept(const char* setting)
{
    // MWT_ACCELERATED=1 keeps the accelerated renderer even on a software
    // rasteriser (the engine's pixel tests draw on both backends that way).
    return setting && strcmp(setting, "1") == 0;
}

bool GraphicsDevicePresent(const char* devFolder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dev = devFolder;
    // DRM nodes: every open-source driver, and NVIDIA's own with its DRM
    // module.
    for (fs::directory_iterator it(dev / "dri", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0)
            return true;
    }
    // NVIDIA's own device nodes, and the GPU of a Windows host under WSL.
    for (fs::directory_iterator it(dev, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("nvidia", 0) == 0 || name == "dxg")
            return true;
    }
    return false;
}

RendererChoice ChooseRenderer(const char* renderer, const char* glRenderer, const char* forceAccelerated)
{
    RendererChoice choice;
    // No accelerated renderer was made, or SDL gave its own software one
    // (as asked for by its render-driver hint).
    if (!renderer || !*renderer || strcmp(renderer, "software") == 0) {
        choice.log = "software";
        return choice;
    }
    const std::string gl = glRenderer ? glRenderer : "";
    // Mesa's llvmpipe, softpipe and swrast (and its old "Software Rasterizer").
    bool cpu = false;
    if (strncmp(renderer, "opengl", 6) == 0)
        for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
            cpu |= gl.find(name) != std::string::npos;
    if (cpu && !AcceleratedKept(forceAccelerated)) {
        // OpenGL drawn on the CPU costs several times the engine's own
        // software path for the same frame.
        choice.log = "software (the OpenGL driver " + gl + " draws on the CPU)";
        return choice;
    }
    choice.accelerated = true;
    choice.log = std::string("accelerated (") + renderer + (gl.empty() ? "" : ", " + gl) + ")";
    return choice;
}

// How long a frame must at least last, 0 for no cap.
double FramePeriod(int fps, bool vsync, float fixedDelta)
{
    if (fixedDelta > 0)
        return 0; // scripted and test runs go as fast as they can
    if (fps > 0)
        return 1.0 / fps;
    if (fps == HGEFPS_VSYNC && !vsync)
        return 1.0 / 60; // no working retrace: many effects count frames
    return 0;
}

// When the frame that ends now at `now` may let the next one start: one
// period after the last deadline (deadlines are absolute, so a late frame is
// made up by a shorter one), or afresh from now once more than a period
// behind.
double NextDeadline(double lastDeadline, double period, double now)
{
    double next = lastDeadline + period;
    return next < now - period ? now : next;
}

// The frame time the game is told: the fixed one, or the real time since the
// previous frame, but never more than MaxFrameDelta. A stall or a long load
// inside a frame is not play time: fades, music and motion go on from where
// they were instead of jumping.
float FrameDelta(double elapsed, float fixedDelta)
{
    if (fixedDelta > 0)
        return fixedDelta;
    if (!(elapsed > 0))
        return 0;
    return float(elapsed < MaxFrameDelta ? elapsed : MaxFrameDelta);
}

// Whether SDL picked a headless driver although none was asked for: then
// there is no display, and a window would never be seen.
bool NoDisplayFound(const char* driver, bool askedFor)
{
    return !askedFor && HeadlessDriver(driver);
}

// Whether a renderer that asked for the retrace really waits for it, judged
// from the intervals of its first frames. The median is used, so that one
// long frame (the first present, a load done inside a frame) cannot pass for
// a working retrace. With the display's refresh known, frames clearly
// shorter than its period mean the retrace does not hold them back; without
// it, the display is taken to refresh at 60 Hz (virtual displays report
// none and may present hundreds of frames a second).
bool RetraceHoldsFrames(std::vector<double> intervals, int refreshHz)
{
    if (intervals.empty())
        return true;
    auto mid = intervals.begin() + intervals.size() / 2;
    std::nth_element(intervals.begin(), mid, intervals.end());
    return *mid >= 0.75 / (refreshHz > 0 ? refreshHz : 60);
}

} // namespace mwt_engine

using namespace mwt_engine;

HGE* hgeCreate(int /*ver*/)
{
    if (!gEngine) {
        gEngine = new Engine;
        const char* fixed = getenv("MWT_FIXED_DT");
        if (fixed && *fixed)
            gEngine->fixedDelta = float(atof(fixed));
        // A scripted run also gets the same random numbers every time.
        const char* seed = getenv("MWT_RANDOM_SEED");
        if (seed && *seed) {
            int value = atoi(seed);
            gEngine->rngState = uint64_t(uint32_t(value)) * 0x2545F4914F6CDD1Dull;
            gEngine->seeded = value != 0;
        }
    }
    gEngine->refs++;
    return &gEngine->api;
}

void HGE::Release()
{
    Engine* e = gEngine;
    if (!e || --e->refs > 0)
        return;
    System_Shutdown();
    ResourceShutdown(*e);
    CloseLog(*e);
    gEngine = nullptr;
    delete e;
}

// ---------------------------------------------------------------- states

void HGE::System_SetState(hgeBoolState state, bool value)
{
    Engine& e = *gEngine;
    switch (state) {
    case HGE_WINDOWED:
        if (e.windowed != value) {
            e.windowed = value;
            if (e.initiated)
                ApplyFullscreen(e);
        }
        break;
    case HGE_USESOUND: e.useSound = value; break;
    case HGE_SHOWSPLASH: e.showSplash = value; break;
    case HGE_HIDEMOUSE:
        e.hideMouse = value;
        if (e.initiated)
            SDL_ShowCursor(value ? SDL_DISABLE : SDL_ENABLE);
        break;
    }
}

void HGE::System_SetState(hgeFuncState state, hgeCallback value)
{
    Engine& e = *gEngine;
    switch (state) {
    case HGE_FRAMEFUNC: e.frameFunc = value; break;
    case HGE_RENDERFUNC: e.renderFunc = value; break;
    case HGE_FOCUSLOSTFUNC: e.focusLostFunc = value; break;
    case HGE_FOCUSGAINFUNC: e.focusGainFunc = value; break;
    case HGE_EXITFUNC: e.exitFunc = value; break;
    }
}

void HGE::System_SetState(hgeIntState state, int value)
{
    Engine& e = *gEngine;
    switch (state) {
    case HGE_SCREENWIDTH:
        if (!e.initiated && value > 0)
            e.screenWidth = value;
        break;
    case HGE_SCREENHEIGHT:
        if (!e.initiated && value > 0)
            e.screenHeight = value;
        break;
    case HGE_FPS:
        if (value < HGEFPS_VSYNC)
            value = 0;
        if (e.fps != value) {
            e.fps = value;
            if (e.initiated) {
                e.vsync = value == HGEFPS_VSYNC && SDL_RenderSetVSync(e.renderer, 1) == 0;
                if (value != HGEFPS_VSYNC)
                    SDL_RenderSetVSync(e.renderer, 0);
                e.vsyncChecked = false;
            }
        }
        break;
    }
}

void HGE::System_SetState(hgeStringState state, const char* value)
{
    Engine& e = *gEngine;
    std::string v = value ? value : "";
    switch (state) {
    case HGE_TITLE:
        e.title = v;
        if (e.window)
            SDL_SetWindowTitle(e.window, e.title.c_str());
        break;
    case HGE_ICON:
        e.icon = v;
        if (e.window)
            ApplyIcon(e);
        break;
    case HGE_INIFILE: e.iniFile = v; break;
    case HGE_LOGFILE:
        e.logFile = v;
        OpenLog(e);
        break;
    }
}

bool HGE::System_GetState(hgeBoolState state)
{
    Engine& e = *gEngine;
    switch (state) {
    case HGE_WINDOWED: return e.windowed;
    case HGE_USESOUND: return e.useSound;
    case HGE_SHOWSPLASH: return e.showSplash;
    case HGE_HIDEMOUSE: return e.hideMouse;
    }
    return false;
}

hgeCallback HGE::System_GetState(hgeFuncState state)
{
    Engine& e = *gEngine;
    switch (state) {
    case HGE_FRAMEFUNC: return e.frameFunc;
    case HGE_RENDERFUNC: return e.renderFunc;
    case HGE_FOCUSLOSTFUNC: return e.focusLostFunc;
    case HGE_FOCUSGAINFUNC: return e.focusGainFunc;
    case HGE_EXITFUNC: return e.exitFunc;
    }
    return nullptr;
}

int HGE::System_GetState(hgeIntState state)
{
    Engine& e = *gEngine;
    switch (state) {
    case HGE_SCREENWIDTH: return e.screenWidth;
    case HGE_SCREENHEIGHT: return e.screenHeight;
    case HGE_FPS: return e.fps;
    }
    return 0;
}

const char* HGE::System_GetState(hgeStringState state)
{
    Engine& e = *gEngine;
    const std::string* s = nullptr;
    switch (state) {
    case HGE_TITLE: return e.title.c_str();
    case HGE_ICON: s = &e.icon; break;
    case HGE_INIFILE: s = &e.iniFile; break;
    case HGE_LOGFILE: s = &e.logFile; break;
    }
    return s && !s->empty() ? s->c_str() : nullptr;
}

const char* HGE::System_GetErrorMessage()
{
    return gEngine->error.c_str();
}

// ------------------------------------------------------ initiate / shutdown

bool HGE::System_Initiate()
{
    Engine& e = *gEngine;
    if (e.initiated)
        return true;
    e.error.clear();

    // We never touch the GPU state behind SDL's back, so its command
    // batching is safe (and it is off by default when a driver is named).
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return ReportError(e, "cannot start the video: %s", SDL_GetError());
    // Without a display SDL falls back to a headless driver by itself; the
    // game would then run with no window at all.
    if (NoDisplayFound(SDL_GetCurrentVideoDriver(), DriverAskedFor())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return ReportError(e, "no display found");
    }

    // Full screen is entered before the window is first shown, and the
    // window shown once its renderer is made (which may make the window
    // again), so that the display's mode changes once and no window flashes
    // up in between.
    e.window = SDL_CreateWindow(e.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                e.screenWidth, e.screenHeight, e.windowed ? 0 : SDL_WINDOW_HIDDEN);
    if (!e.window) {
        ReportError(e, "cannot open the window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (!e.windowed)
        ApplyFullscreen(e);

    // When drawing in software, present the window's pixels directly rather
    // than through a GL texture (on a machine without a GPU that would be a
    // second software rasteriser at every frame). Only the software renderer
    // uses the window surface, so this costs the accelerated one nothing.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // Headless drivers have no GPU: draw in software there. Nor is there
    // one without a graphics device, where any OpenGL driver would draw on
    // the CPU: the accelerated renderer is not even tried there, as loading
    // an OpenGL driver only to turn it down keeps some 60 MiB of it
    // resident for the whole run.
    const bool headless = HeadlessDriver(SDL_GetCurrentVideoDriver());
    const bool noDevice =
        !headless && !AcceleratedKept(getenv("MWT_ACCELERATED")) && !GraphicsDevicePresent(gDeviceFolder.c_str());
    if (!headless && !noDevice) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED;
        if (e.fps == HGEFPS_VSYNC)
            rflags |= SDL_RENDERER_PRESENTVSYNC;
        e.renderer = SDL_CreateRenderer(e.window, -1, rflags);
    }
    SDL_RendererInfo made{};
    if (e.renderer && SDL_GetRendererInfo(e.renderer, &made) != 0)
        made.name = nullptr;
    RendererChoice choice =
        ChooseRenderer(e.renderer ? made.name : nullptr, e.renderer ? GlRendererName(e.renderer).c_str() : nullptr,
                       getenv("MWT_ACCELERATED"));
    if (noDevice)
        choice.log = "software (no graphics device: OpenGL would draw on the CPU)";
    if (e.renderer && !choice.accelerated) {
        SDL_DestroyRenderer(e.renderer);
        e.renderer = nullptr;
    }
    if (!e.renderer)
        e.renderer = SDL_CreateRenderer(e.window, SoftwareRenderDriver(), SDL_RENDERER_SOFTWARE);
    // Said on stderr: the game's log has lines of its own, in its own order.
    if (e.renderer)
        fprintf(stderr, "engine: drawing %s\n", choice.log.c_str());
    if (!e.renderer) {
        ReportError(e, "cannot make a renderer: %s", SDL_GetError());
        SDL_DestroyWindow(e.window);
        e.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_ShowWindow(e.window);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(e.renderer, &info);
    e.backend = (info.flags & SDL_RENDERER_SOFTWARE) ? &kSoftwareBackend : &kAcceleratedBackend;
    e.vsync = e.fps == HGEFPS_VSYNC && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    e.vsyncChecked = false;
    SDL_RenderSetLogicalSize(e.renderer, e.screenWidth, e.screenHeight);

    ApplyIcon(e);
    SDL_ShowCursor(e.hideMouse ? SDL_DISABLE : SDL_ENABLE);
    SDL_StartTextInput();

    if (!e.seeded)
        Random_Seed(0);

    e.initiated = true;
    InputReset(e);
    SDL_SetRenderDrawColor(e.renderer, 0, 0, 0, 255);
    SDL_RenderClear(e.renderer);
    SDL_RenderPresent(e.renderer);
    return true;
}

void HGE::System_Shutdown()
{
    Engine& e = *gEngine;
    if (!e.initiated)
        return;
    SDL_StopTextInput();
    GraphicsShutdown(e);
    SDL_DestroyRenderer(e.renderer);
    e.renderer = nullptr;
    SDL_DestroyWindow(e.window);
    e.window = nullptr;
    SDL_ShowCursor(SDL_ENABLE);
    // Only what we started: the audio device (opened by the game) lives on.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    e.initiated = false;
}

// ------------------------------------------------------------ frame loop

bool HGE::System_Start()
{
    Engine& e = *gEngine;
    if (!e.initiated)
        return ReportError(e, "System_Start: the engine is not initiated");
    if (!e.frameFunc)
        return ReportError(e, "System_Start: no frame function");
    if (!e.input.scriptActive) {
        const char* script = getenv("MWT_INPUT_SCRIPT");
        if (script && *script)
            Input_LoadScript(script); // a failure is reported there
    }

    e.running = true;
    e.time = 0;
    e.delta = 0;
    e.frameIndex = 0;
    e.framesPerSecond = 0;
    double start = Now();
    double last = start;
    double nextDeadline = start;
    double fpsTime = 0;
    int fpsFrames = 0;
    // Checking that the retrace really holds frames back (virtual displays
    // may accept vsync and ignore it).
    std::vector<double> vsyncIntervals;
    double vsyncLast = start;

    while (e.running) {
        if (PumpEvents(e))
            break;
        InputBeginFrame(e);
        if (e.closeRequested) { // a scripted close
            e.closeRequested = false;
            if (ConfirmClose(e))
                break;
        }

        double now = Now();
        e.delta = FrameDelta(now - last, e.fixedDelta);
        last = now;
        e.time += e.delta;
        fpsTime += e.delta;
        fpsFrames++;
        if (fpsTime >= 1.0) {
            e.framesPerSecond = int(fpsFrames / fpsTime + 0.5);
            fpsTime = 0;
            fpsFrames = 0;
        }

        if (e.frameFunc())
            break;
        if (e.renderFunc)
            e.renderFunc();
        for (const std::string& shot : e.input.shotsThisFrame)
            Gfx_SaveScreenshot(shot.c_str()); // a failure is reported there
        e.input.shotsThisFrame.clear();
        e.frameIndex++;

        if (e.vsync && !e.vsyncChecked && e.fixedDelta <= 0) {
            double t = Now();
            vsyncIntervals.push_back(t - vsyncLast);
            vsyncLast = t;
            if (vsyncIntervals.size() >= 30) {
                // Thirty frames seen: where the retrace does not hold them
                // back, the frame cap takes over.
                e.vsyncChecked = true;
                SDL_DisplayMode mode{};
                int display = SDL_GetWindowDisplayIndex(e.window);
                int refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
                if (!RetraceHoldsFrames(vsyncIntervals, refresh))
                    e.vsync = false;
                vsyncIntervals.clear(); // a later HGE_FPS change checks afresh
            }
        }

        double period = FramePeriod(e.fps, e.vsync, e.fixedDelta);
        if (period > 0) {
            nextDeadline = NextDeadline(nextDeadline, period, Now());
            SleepUntil(nextDeadline);
        } else {
            nextDeadline = Now();
        }
    }
    e.running = false;
    return true;
}

// -------------------------------------------------------------- random

void HGE::Random_Seed(int seed)
{
    Engine& e = *gEngine;
    e.rngState = seed ? uint64_t(uint32_t(seed)) * 0x2545F4914F6CDD1Dull : ClockSeed();
    e.seeded = seed != 0;
}

int HGE::Random_Int(int min, int max)
{
    Engine& e = *gEngine;
    if (!e.randomScript.empty()) {
        int v = e.randomScript.front();
        e.randomScript.pop_front();
        if (max < min)
            return min;
        return v < min ? min : v > max ? max : v;
    }
    if (max <= min)
        return min;
    uint64_t range = uint64_t(int64_t(max) - int64_t(min)) + 1;
    return int(int64_t(min) + int64_t(NextRandom(e) % range));
}

float HGE::Random_Float(float min, float max)
{
    Engine& e = *gEngine;
    double u = double(NextRandom(e) >> 11) * (1.0 / 9007199254740992.0); // [0, 1)
    return float(min + (max - min) * u);
}

void HGE::Random_Script(const std::vector<int>& values)
{
    gEngine->randomScript.assign(values.begin(), values.end());
}

// --------------------------------------------------------------- timer

float HGE::Timer_GetTime()
{
    return float(gEngine->time);
}

float HGE::Timer_GetDelta()
{
    return gEngine->delta;
}

int HGE::Timer_GetFPS()
{
    return gEngine->framesPerSecond;
}

void HGE::Timer_SetFixedDelta(float dt)
{
    gEngine->fixedDelta = dt > 0 ? dt : 0;
}
