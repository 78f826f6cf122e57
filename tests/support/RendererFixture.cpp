#include "RendererFixture.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace mwt_test {

namespace {

// The renderer of the engine's window (the only window of a test program).
bool WindowRenderer(SDL_RendererInfo& info)
{
    for (Uint32 id = 1; id < 65536; id++) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w && SDL_GetRenderer(w) && SDL_GetRendererInfo(SDL_GetRenderer(w), &info) == 0)
            return true;
    }
    return false;
}

} // namespace

bool RendererFixture::StartEngine(int w, int h)
{
    const bool accelerated = GetParam() == Renderer::Accelerated;
    const char* display = getenv("DISPLAY");
    if (accelerated && (!display || !*display)) {
        [] { GTEST_SKIP() << "no X display (DISPLAY is not set): the accelerated renderer's variant runs under "
                             "xvfb-run, as .ci/run does"; }();
        return false;
    }
    // The engine picks the renderer by SDL's video driver: a headless one
    // always draws in software, a real one gets the accelerated renderer.
    const char* old = getenv("SDL_VIDEODRIVER");
    hadDriver = old != nullptr;
    oldDriver = old ? old : "";
    driverChanged = true;
    setenv("SDL_VIDEODRIVER", accelerated ? "x11" : "offscreen", 1);
    // Mesa's software rasteriser would otherwise be swapped for the
    // engine's own software path.
    if (accelerated)
        setenv("MWT_ACCELERATED", "1", 1);
    // The driver is chosen when SDL's video starts; nothing else in a test
    // program may hold it across tests.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "SDL video is still running: the renderer cannot be chosen";

    hge = hgeCreate(0x180);
    hge->System_SetState(HGE_WINDOWED, true);
    hge->System_SetState(HGE_SCREENWIDTH, w);
    hge->System_SetState(HGE_SCREENHEIGHT, h);
    if (!hge->System_Initiate()) {
        ADD_FAILURE() << "System_Initiate: " << hge->System_GetErrorMessage();
        return false;
    }
    SDL_RendererInfo info{};
    if (!WindowRenderer(info)) {
        ADD_FAILURE() << "the engine's window has no renderer";
        return false;
    }
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software == accelerated) {
        ADD_FAILURE() << "wanted the " << ::testing::PrintToString(GetParam()) << " renderer, the engine got \""
                      << info.name << "\" on the " << SDL_GetCurrentVideoDriver() << " driver";
        return false;
    }
    return true;
}

void RendererFixture::TearDown()
{
    if (hge) {
        hge->System_Shutdown();
        hge->Release();
        hge = nullptr;
    }
    if (driverChanged) {
        if (hadDriver)
            setenv("SDL_VIDEODRIVER", oldDriver.c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        driverChanged = false;
        unsetenv("MWT_ACCELERATED");
    }
}

std::string RendererName(const ::testing::TestParamInfo<Renderer>& info)
{
    return info.param == Renderer::Accelerated ? "Accelerated" : "Software";
}

void PrintTo(Renderer r, std::ostream* out)
{
    *out << RendererName({r, 0});
}

} // namespace mwt_test
