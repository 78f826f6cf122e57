// Full screen: which way a logical screen smaller than the desktop is shown
// (a display mode of its own size where the display has one, else the
// desktop with the frame scaled up), and that a full-screen 800x600 frame
// reads back right, entered at initiate or later.
#include "hge.h"
#include "internal.h"
#include "QuadHelpers.h"
#include "RendererFixture.h"
#include "TestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

SDL_DisplayMode Mode(int w, int h, int hz)
{
    SDL_DisplayMode m{};
    m.format = SDL_PIXELFORMAT_RGB888;
    m.w = w;
    m.h = h;
    m.refresh_rate = hz;
    return m;
}

TEST(FullscreenMode, AModeOfTheLogicalSizeIsUsedWhereTheDisplayHasOne)
{
    const std::vector<SDL_DisplayMode> monitor = {Mode(1920, 1080, 60), Mode(1920, 1080, 144), Mode(1280, 720, 60),
                                                  Mode(1024, 768, 75),  Mode(1024, 768, 60),   Mode(800, 600, 75),
                                                  Mode(800, 600, 56),   Mode(640, 480, 60)};
    struct Case {
        const char* name;
        int w, h;
        SDL_DisplayMode desktop;
        std::vector<SDL_DisplayMode> modes;
        bool own;
        int hz; // of the mode chosen
    } cases[] = {
        {"800x600 on a 1080p desktop with such a mode", 800, 600, Mode(1920, 1080, 60), monitor, true, 75},
        {"the desktop's refresh rate first", 1024, 768, Mode(1920, 1080, 60), monitor, true, 60},
        {"else the highest", 1024, 768, Mode(1920, 1080, 144), monitor, true, 75},
        {"no 800x600 mode: the desktop, scaled", 800, 600, Mode(1920, 1080, 60),
         {Mode(1920, 1080, 60), Mode(1024, 768, 60)}, false, 0},
        {"a mode of the same shape but larger is no match", 800, 600, Mode(1920, 1080, 60),
         {Mode(1600, 1200, 60), Mode(832, 624, 60)}, false, 0},
        {"the desktop already has the size", 1280, 720, Mode(1280, 720, 60), monitor, false, 0},
        {"a display that lists no modes", 800, 600, Mode(1920, 1080, 60), {}, false, 0},
        {"a larger screen than the desktop, with a mode", 1280, 720, Mode(1024, 768, 60), monitor, true, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_DisplayMode chosen = Mode(0, 0, -1);
        ASSERT_EQ(mwt_engine::ChooseFullscreenMode(c.w, c.h, c.desktop, c.modes, chosen), c.own);
        if (c.own) {
            EXPECT_EQ(chosen.w, c.w);
            EXPECT_EQ(chosen.h, c.h);
            EXPECT_EQ(chosen.refresh_rate, c.hz);
        }
    }
}

class FullscreenFrame : public mwt_test::RendererFixture {
protected:
    void SetUp() override { StartEngine(800, 600); }
    // Four quadrants in four colours with a white square in the middle.
    void DrawAndCheck()
    {
        hge->Gfx_GetPixel(0, 0); // keep the finished frame
        ASSERT_TRUE(hge->Gfx_BeginScene());
        const DWORD colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
        for (int i = 0; i < 4; i++) {
            const float x = float(i % 2) * 400, y = float(i / 2) * 300;
            hgeQuad q = MakeQuad(x, y, x + 400, y + 300, 0, colours[i], BLEND_ALPHABLEND);
            hge->Gfx_RenderQuad(&q);
        }
        hgeQuad mid = MakeQuad(380, 280, 420, 320, 0, 0xFFFFFFFF, BLEND_ALPHABLEND);
        hge->Gfx_RenderQuad(&mid);
        hge->Gfx_EndScene();
        struct Pixel {
            int x, y;
            DWORD want;
        } pixels[] = {{5, 5, 0xFFFF0000},     {794, 5, 0xFF00FF00},   {5, 594, 0xFF0000FF},
                      {794, 594, 0xFFFFFF00}, {400, 300, 0xFFFFFFFF}, {370, 290, 0xFFFF0000},
                      {430, 290, 0xFF00FF00}, {395, 5, 0xFFFF0000},   {405, 594, 0xFFFFFF00}};
        for (const Pixel& p : pixels)
            EXPECT_TRUE(Near(hge->Gfx_GetPixel(p.x, p.y), int(GETR(p.want)), int(GETG(p.want)), int(GETB(p.want)), 0))
                << p.x << "," << p.y;
        // The way taken is the one the display's modes call for.
        SDL_Window* window = mwt_engine::gEngine->window;
        const int display = SDL_GetWindowDisplayIndex(window);
        SDL_DisplayMode desktop{}, mode{};
        ASSERT_EQ(SDL_GetDesktopDisplayMode(display, &desktop), 0);
        std::vector<SDL_DisplayMode> modes;
        for (int i = 0; i < SDL_GetNumDisplayModes(display); i++)
            if (SDL_GetDisplayMode(display, i, &mode) == 0)
                modes.push_back(mode);
        const bool own = mwt_engine::ChooseFullscreenMode(800, 600, desktop, modes, mode);
        EXPECT_EQ(mwt_engine::gEngine->ownDisplayMode, own);
        const Uint32 flags = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        EXPECT_EQ(flags, own ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP);
        // The screenshot is the frame as shown: at its own size in a mode of
        // its own, else scaled up to fill the desktop's height or width.
        mwt_test::TempDir dir;
        const std::string file = dir.Path() + "/shot.png";
        ASSERT_TRUE(hge->Gfx_SaveScreenshot(file.c_str()));
        mwt_test::ArgbPicture shot;
        ASSERT_TRUE(mwt_test::LoadPictureFile(file, shot));
        if (own || (desktop.w == 800 && desktop.h == 600)) {
            EXPECT_EQ(shot.w, 800);
            EXPECT_EQ(shot.h, 600);
        } else {
            const double scale = std::min(desktop.w / 800.0, desktop.h / 600.0);
            EXPECT_NEAR(shot.w, 800 * scale, 1.0);
            EXPECT_NEAR(shot.h, 600 * scale, 1.0);
        }
        EXPECT_EQ(shot.At(shot.w / 4, shot.h / 4) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(shot.At(shot.w * 3 / 4, shot.h * 3 / 4) & 0xFFFFFF, 0xFFFF00u);
    }
};

// On the software backend only: under Xvfb there is no window manager to
// make a window full screen, so the X window keeps its size while SDL draws
// for the desktop's, and an accelerated frame cannot be read back there.
INSTANTIATE_TEST_SUITE_P(Renderers, FullscreenFrame, ::testing::Values(mwt_test::Renderer::Software),
                         mwt_test::RendererName);

TEST_P(FullscreenFrame, SwitchedToFullScreenAndBack)
{
    hge->System_SetState(HGE_WINDOWED, false);
    DrawAndCheck();
    hge->System_SetState(HGE_WINDOWED, true);
    EXPECT_FALSE(mwt_engine::gEngine->ownDisplayMode);
    EXPECT_EQ(SDL_GetWindowFlags(mwt_engine::gEngine->window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    int w = 0, h = 0;
    SDL_GetWindowSize(mwt_engine::gEngine->window, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
}

TEST_P(FullscreenFrame, FullScreenFromTheStart)
{
    hge->System_Shutdown();
    hge->System_SetState(HGE_WINDOWED, false);
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    EXPECT_TRUE(SDL_GetWindowFlags(mwt_engine::gEngine->window) & SDL_WINDOW_SHOWN);
    DrawAndCheck();
}

// Shown larger than its logical size, the frame is the picture SDL's own
// linear stretch makes of it, pixel for pixel (the engine stretches it
// itself, and must not change what a player sees).
TEST_P(FullscreenFrame, AScaledFrameIsSdlsLinearStretchOfIt)
{
    hge->System_SetState(HGE_WINDOWED, false);
    if (mwt_engine::gEngine->ownDisplayMode)
        GTEST_SKIP() << "the display has an 800x600 mode: the frame is not scaled";
    std::vector<DWORD> noise(800 * 600);
    uint32_t seed = 12345;
    for (DWORD& p : noise) {
        seed = seed * 1664525u + 1013904223u;
        p = 0xFF000000u | ((seed >> 8) & 0xFFFFFFu);
    }
    const HTEXTURE tex = hge->Texture_FromPixels(noise.data(), 800, 600);
    ASSERT_NE(tex, 0u);
    ASSERT_TRUE(hge->Gfx_BeginScene());
    hgeQuad q = MakeQuad(0, 0, 800, 600, tex, 0xFFFFFFFF, BLEND_ALPHABLEND);
    hge->Gfx_RenderQuad(&q);
    hge->Gfx_EndScene();
    mwt_test::TempDir dir;
    const std::string file = dir.Path() + "/shot.png";
    ASSERT_TRUE(hge->Gfx_SaveScreenshot(file.c_str()));
    mwt_test::ArgbPicture shot;
    ASSERT_TRUE(mwt_test::LoadPictureFile(file, shot));
    ASSERT_GT(shot.w, 800);

    std::vector<uint32_t> want(size_t(shot.w) * shot.h);
    SDL_Surface* src =
        SDL_CreateRGBSurfaceWithFormatFrom(noise.data(), 800, 600, 32, 800 * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst =
        SDL_CreateRGBSurfaceWithFormatFrom(want.data(), shot.w, shot.h, 32, shot.w * 4, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(src && dst);
    EXPECT_EQ(SDL_SoftStretchLinear(src, nullptr, dst, nullptr), 0) << SDL_GetError();
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    int differing = 0;
    for (int y = 0; y < shot.h; y++)
        for (int x = 0; x < shot.w; x++)
            if ((shot.At(x, y) & 0xFFFFFFu) != (want[size_t(y) * shot.w + x] & 0xFFFFFFu) && differing++ == 0)
                ADD_FAILURE() << "first difference at " << x << "," << y << ": " << std::hex << shot.At(x, y)
                              << ", SDL " << want[size_t(y) * shot.w + x];
    EXPECT_EQ(differing, 0);
    hge->Texture_Free(tex);
}

} // namespace
