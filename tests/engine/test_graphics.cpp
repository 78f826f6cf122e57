// The drawing rules through Gfx_RenderQuad, read back pixel by pixel on both
// renderer backends: blend values, colour modulation, float texture coordinates,
// untextured quads, mirrored and empty quads, draw order across batches,
// lines, textures from files, screenshots, and initiate/shutdown cycles.
#include "hge.h"
#include "QuadHelpers.h"
#include "RendererFixture.h"
#include "TestSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class EngineGfx : public mwt_test::RendererFixture {
protected:
    void SetUp() override { StartEngine(64, 48); }
    HTEXTURE Solid(DWORD color, int w = 4, int h = 4)
    {
        std::vector<DWORD> px(size_t(w * h), color);
        return hge->Texture_FromPixels(px.data(), w, h);
    }
    void Draw(const hgeQuad& q) { hge->Gfx_RenderQuad(&q); }
};

MWT_RENDERER_TESTS(EngineGfx);

TEST_P(EngineGfx, AlphaBlendAndAdditiveOnOneTextureInOneFrame)
{
    HTEXTURE tex = Solid(ARGB(128, 200, 0, 0));
    ASSERT_NE(tex, 0u);
    ASSERT_TRUE(hge->Gfx_BeginScene());
    hge->Gfx_Clear(ARGB(255, 100, 100, 100));
    Draw(MakeQuad(0, 0, 16, 16, tex, 0xFFFFFFFF, BLEND_ALPHABLEND));
    Draw(MakeQuad(20, 0, 36, 16, tex, 0xFFFFFFFF, BLEND_ALPHAADD));
    Draw(MakeQuad(40, 0, 56, 16, tex, 0xFFFFFFFF, BLEND_ALPHABLEND));
    // Alpha blend: src*a + dst*(1-a), a = 128/255.
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(8, 8), 150, 50, 50));
    // Additive: dst + src*a, alpha not subtracted from what is below.
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(28, 8), 200, 100, 100));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(48, 8), 150, 50, 50));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(18, 8), 100, 100, 100)); // between the quads
    hge->Gfx_EndScene();
}

TEST_P(EngineGfx, ColourMultipliesTheTextureAndItsAlphaBlends)
{
    HTEXTURE white = Solid(0xFFFFFFFF); // opaque picture
    HTEXTURE grey = Solid(ARGB(255, 128, 128, 128));
    ASSERT_TRUE(hge->Gfx_BeginScene());
    hge->Gfx_Clear(ARGB(255, 0, 0, 200));
    Draw(MakeQuad(0, 0, 16, 16, white, ARGB(255, 128, 255, 64), BLEND_ALPHABLEND));
    // An opaque picture with a translucent colour must still blend.
    Draw(MakeQuad(20, 0, 36, 16, white, ARGB(128, 255, 255, 255), BLEND_ALPHABLEND));
    Draw(MakeQuad(40, 0, 56, 16, grey, ARGB(255, 255, 128, 0), BLEND_ALPHABLEND));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(8, 8), 128, 255, 64));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(28, 8), 128, 128, 227));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(48, 8), 128, 64, 0));
    hge->Gfx_EndScene();
}

TEST_P(EngineGfx, FractionalTextureRectangles)
{
    // Four columns: red, green, blue, white.
    const DWORD px[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    HTEXTURE tex = hge->Texture_FromPixels(px, 4, 1);
    ASSERT_NE(tex, 0u);
    ASSERT_TRUE(hge->Gfx_BeginScene());
    // Exactly the green column, stretched.
    Draw(MakeQuad(0, 0, 16, 16, tex, 0xFFFFFFFF, BLEND_ALPHABLEND, 1.0f / 4, 0, 2.0f / 4, 1));
    // A bar filled to a fraction, drawn at the texture's scale: 2.5 texels
    // wide on 2.5 pixels, stretched in height.
    Draw(MakeQuad(20, 0, 22.5f, 16, tex, 0xFFFFFFFF, BLEND_ALPHABLEND, 0, 0, 2.5f / 4, 1));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(8, 8), 0, 255, 0, 40));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(20, 8), 255, 0, 0, 60));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(21, 8), 0, 255, 0, 60));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(23, 8), 0, 0, 0, 0)); // nothing past the fill
    hge->Gfx_EndScene();
}

TEST_P(EngineGfx, UntexturedQuadsUseTheirColourAndBlendValue)
{
    ASSERT_TRUE(hge->Gfx_BeginScene());
    hge->Gfx_Clear(ARGB(255, 0, 0, 255));
    Draw(MakeQuad(0, 0, 16, 16, 0, ARGB(102, 255, 0, 0), BLEND_ALPHABLEND));
    Draw(MakeQuad(20, 0, 36, 16, 0, ARGB(102, 255, 0, 0), BLEND_ALPHAADD));
    // A handle that names no texture draws untextured as well.
    Draw(MakeQuad(40, 0, 56, 16, 12345, ARGB(255, 0, 255, 0), BLEND_ALPHABLEND));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(8, 8), 102, 0, 153));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(28, 8), 102, 0, 255));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(48, 8), 0, 255, 0));
    hge->Gfx_EndScene();
}

TEST_P(EngineGfx, MirroredAndEmptyQuads)
{
    std::vector<DWORD> px(16 * 4); // left half red, right half blue
    for (int i = 0; i < 16 * 4; i++)
        px[size_t(i)] = i % 16 < 8 ? 0xFFFF0000 : 0xFF0000FF;
    HTEXTURE tex = hge->Texture_FromPixels(px.data(), 16, 4);
    ASSERT_TRUE(hge->Gfx_BeginScene());
    hge->Gfx_Clear(0xFF000000);
    Draw(MakeQuad(40, 0, 8, 16, tex, 0xFFFFFFFF, BLEND_ALPHABLEND));  // inverted in x
    Draw(MakeQuad(8, 40, 40, 24, tex, 0xFFFFFFFF, BLEND_ALPHABLEND)); // inverted in y
    Draw(MakeQuad(50, 10, 50, 30, tex, 0xFFFFFFFF, BLEND_ALPHABLEND)); // zero width
    Draw(MakeQuad(45, 20, 60, 20, 0, 0xFFFFFFFF, BLEND_ALPHABLEND));   // zero height
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(10, 8), 0, 0, 255, 10));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(38, 8), 255, 0, 0, 10));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(10, 32), 255, 0, 0, 10));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(38, 32), 0, 0, 255, 10));
    for (int y = 8; y < 32; y += 4)
        EXPECT_TRUE(Near(hge->Gfx_GetPixel(50, y), 0, 0, 0, 0)) << y;
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(52, 20), 0, 0, 0, 0));
    hge->Gfx_EndScene();
}

TEST_P(EngineGfx, LaterQuadsCoverEarlierOnesAcrossBatches)
{
    HTEXTURE red = Solid(0xFFFF0000), green = Solid(0xFF00FF00);
    ASSERT_TRUE(hge->Gfx_BeginScene());
    Draw(MakeQuad(0, 0, 30, 30, red, 0xFFFFFFFF, BLEND_ALPHABLEND));
    Draw(MakeQuad(10, 10, 40, 40, green, 0xFFFFFFFF, BLEND_ALPHABLEND));
    Draw(MakeQuad(20, 20, 50, 44, red, 0xFFFFFFFF, BLEND_ALPHABLEND));
    Draw(MakeQuad(25, 25, 30, 30, 0, 0xFF0000FF, BLEND_ALPHABLEND));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(5, 5), 255, 0, 0));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(15, 15), 0, 255, 0));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(22, 22), 255, 0, 0));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(27, 27), 0, 0, 255));
    // A texture freed in the middle of a batch has been drawn already.
    hge->Texture_Free(green);
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(15, 15), 0, 255, 0));
    hge->Gfx_EndScene();
    // After the scene, reads give the finished frame.
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(15, 15), 0, 255, 0));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(45, 42), 255, 0, 0));
    EXPECT_EQ(hge->Gfx_GetPixel(-1, 0), 0u);
    EXPECT_EQ(hge->Gfx_GetPixel(64, 0), 0u);
}

TEST_P(EngineGfx, LineAndClearInTheMiddleOfAScene)
{
    HTEXTURE red = Solid(0xFFFF0000);
    ASSERT_TRUE(hge->Gfx_BeginScene());
    Draw(MakeQuad(0, 0, 64, 48, red, 0xFFFFFFFF, BLEND_ALPHABLEND));
    hge->Gfx_Clear(0xFF000000); // must come after the batched quad, not before
    hge->Gfx_RenderLine(10, 5, 10, 33);
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(5, 40), 0, 0, 0, 0));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(10, 20), 255, 255, 255, 0));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(12, 20), 0, 0, 0, 0));
    hge->Gfx_EndScene();
}

TEST_P(EngineGfx, TexturesFromFilesKeepTheirRealSize)
{
    mwt_test::TempDir dir;
    // A 37x21 PNG with alpha and a JPEG, written through SDL_image.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0x8000FF00);
    std::string png = dir.Path() + "/Pictures/Glow.png";
    dir.Write("Pictures/placeholder", "");
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
    std::string jpg = dir.Path() + "/Pictures/Photo.jpg";
    ASSERT_EQ(IMG_SaveJPG(s, jpg.c_str(), 90), 0);
    SDL_FreeSurface(s);
    dir.Write("Pictures/Broken.png", "not a picture at all");

    HTEXTURE t = hge->Texture_Load((dir.Path() + "\\pictures\\GLOW.PNG").c_str());
    ASSERT_NE(t, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(t), 37);
    EXPECT_EQ(hge->Texture_GetHeight(t), 21);
    HTEXTURE j = hge->Texture_Load((dir.Path() + "\\Pictures\\Photo.jpg").c_str());
    ASSERT_NE(j, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(j), 37);

    // The PNG's alpha is used: half-transparent green over red.
    ASSERT_TRUE(hge->Gfx_BeginScene());
    hge->Gfx_Clear(0xFFFF0000);
    Draw(MakeQuad(0, 0, 37, 21, t, 0xFFFFFFFF, BLEND_ALPHABLEND));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(10, 10), 127, 128, 0, 4));
    hge->Gfx_EndScene();

    EXPECT_EQ(hge->Texture_Load((dir.Path() + "\\Pictures\\Broken.png").c_str()), 0u);
    EXPECT_EQ(hge->Texture_Load((dir.Path() + "\\Pictures\\Missing.png").c_str()), 0u);
    EXPECT_EQ(hge->Texture_GetWidth(0), 0);
    EXPECT_EQ(hge->Texture_GetHeight(12345), 0);
    hge->Texture_Free(0);
    hge->Texture_Free(t);
    EXPECT_EQ(hge->Texture_GetWidth(t), 0);
    hge->Texture_Free(t); // twice is harmless
}

TEST_P(EngineGfx, ScreenshotIsAPngOfTheLastFrame)
{
    mwt_test::TempDir dir;
    ASSERT_TRUE(hge->Gfx_BeginScene());
    hge->Gfx_Clear(ARGB(255, 10, 20, 30));
    Draw(MakeQuad(0, 0, 8, 8, 0, 0xFFFFFF00, BLEND_ALPHABLEND));
    hge->Gfx_EndScene();
    std::string file = dir.Path() + "/shot.png";
    ASSERT_TRUE(hge->Gfx_SaveScreenshot(file.c_str()));
    EXPECT_EQ(mwt_test::ReadFile(file).substr(1, 3), "PNG");
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->w, 64);
    EXPECT_EQ(c->h, 48);
    auto at = [&](int x, int y) { return static_cast<Uint32*>(c->pixels)[y * c->pitch / 4 + x]; };
    EXPECT_TRUE(Near(at(4, 4), 255, 255, 0, 0));
    EXPECT_TRUE(Near(at(30, 30), 10, 20, 30, 0));
    SDL_FreeSurface(c);
    EXPECT_FALSE(hge->Gfx_SaveScreenshot((dir.Path() + "/no/such/folder/shot.png").c_str()));
}

TEST_P(EngineGfx, FullScreenSwitchKeepsTheSize)
{
    hge->System_SetState(HGE_WINDOWED, false);
    EXPECT_FALSE(hge->System_GetState(HGE_WINDOWED));
    hge->System_SetState(HGE_WINDOWED, false); // the same value again: nothing happens
    hge->System_SetState(HGE_WINDOWED, true);
    EXPECT_EQ(hge->System_GetState(HGE_SCREENWIDTH), 64);
    EXPECT_EQ(hge->System_GetState(HGE_SCREENHEIGHT), 48);
    hge->System_SetState(HGE_SCREENWIDTH, 1000); // ignored once initiated
    EXPECT_EQ(hge->System_GetState(HGE_SCREENWIDTH), 64);
    ASSERT_TRUE(hge->Gfx_BeginScene());
    hge->Gfx_Clear(0xFF00FF00);
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(63, 47), 0, 255, 0, 0));
    hge->Gfx_EndScene();
}

TEST_P(EngineGfx, RotatedStretchedAndClippedQuads)
{
    // 2x2 picture: red, green / blue, white.
    const DWORD px[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    HTEXTURE tex = hge->Texture_FromPixels(px, 2, 2);
    ASSERT_TRUE(hge->Gfx_BeginScene());
    // Stretched (an opaque copy), with the colour halving green. Read where
    // the nearest texel (software) and linear filtering (accelerated) agree:
    // pixels whose centres lie within half a texel of the picture's edges.
    Draw(MakeQuad(0, 0, 16, 16, tex, ARGB(255, 255, 128, 255), BLEND_ALPHABLEND));
    // A square of side 12 turned by 45 degrees about (40, 12), additive red.
    hgeQuad d = MakeQuad(0, 0, 0, 0, 0, ARGB(255, 255, 0, 0), BLEND_ALPHAADD);
    const float r = 12 / std::sqrt(2.0f), cx = 40, cy = 12;
    const float xs[4] = {cx, cx + r, cx, cx - r}, ys[4] = {cy - r, cy, cy + r, cy};
    for (int i = 0; i < 4; i++) {
        d.v[i].x = xs[i];
        d.v[i].y = ys[i];
    }
    Draw(d);
    Draw(d); // twice: the sum saturates
    // Mostly off screen on the left and bottom: the visible corner is drawn.
    Draw(MakeQuad(-1000, 40, 4, 1000, tex, 0xFFFFFFFF, BLEND_ALPHABLEND));
    struct Case {
        int x, y, r, g, b;
    } cases[] = {
        {3, 3, 255, 0, 0},    {12, 3, 0, 128, 0},   {3, 12, 0, 0, 255},  {12, 12, 255, 128, 255},
        {40, 12, 255, 0, 0},  {40, 4, 255, 0, 0},   {47, 12, 255, 0, 0}, // inside the diamond
        {33, 5, 0, 0, 0},     {47, 19, 0, 0, 0},    {40, 1, 0, 0, 0},    // its bounding box's corners
        {2, 44, 0, 255, 0},   {4, 44, 0, 0, 0},     {2, 39, 0, 0, 0}, // the clipped corner
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(hge->Gfx_GetPixel(c.x, c.y), c.r, c.g, c.b, 2)) << c.x << "," << c.y;
    hge->Gfx_EndScene();
}

TEST_P(EngineGfx, SplitQuadsCoverEachPixelOnceAndCornerColoursBlend)
{
    ASSERT_TRUE(hge->Gfx_BeginScene());
    // A trapezoid (not a parallelogram: drawn as two triangles) at half
    // alpha: no pixel on the shared diagonal may be blended twice.
    hgeQuad t = MakeQuad(0, 0, 0, 0, 0, ARGB(128, 255, 255, 255), BLEND_ALPHABLEND);
    const float xs[4] = {3.3f, 20.7f, 28.2f, 0.4f}, ys[4] = {2.6f, 2.6f, 21.5f, 21.5f};
    for (int i = 0; i < 4; i++) {
        t.v[i].x = xs[i];
        t.v[i].y = ys[i];
    }
    Draw(t);
    // Two half-alpha quads meeting at x = 40.5: one column each, none twice.
    Draw(MakeQuad(34.25f, 30, 40.5f, 40, 0, ARGB(128, 255, 255, 255), BLEND_ALPHABLEND));
    Draw(MakeQuad(40.5f, 30, 46.75f, 40, 0, ARGB(128, 255, 255, 255), BLEND_ALPHABLEND));
    // Red on the left corners, blue on the right: a gradient across.
    hgeQuad g = MakeQuad(0, 30, 32, 46, 0, 0xFFFF0000, BLEND_ALPHABLEND);
    g.v[1].col = g.v[2].col = 0xFF0000FF;
    Draw(g);
    for (int y = 3; y < 21; y++)
        for (int x = 5; x < 19; x++)
            ASSERT_TRUE(Near(hge->Gfx_GetPixel(x, y), 128, 128, 128, 2)) << x << "," << y;
    for (int x = 34; x < 47; x++)
        EXPECT_TRUE(Near(hge->Gfx_GetPixel(x, 35), 128, 128, 128, 2)) << x;
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(33, 35), 0, 0, 0, 0));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(47, 35), 0, 0, 0, 0));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(0, 38), 251, 0, 4, 6));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(16, 38), 128, 0, 128, 6));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(31, 38), 4, 0, 251, 6));
    hge->Gfx_EndScene();
}

TEST(EngineLifecycle, RepeatedInitiateLeavesOtherSubsystemsAlone)
{
    // The game opens audio and queries the display before the engine starts.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_GT(SDL_GetNumVideoDisplays(), 0);
    for (int round = 0; round < 3; round++) {
        HGE* hge = hgeCreate(0x180);
        hge->System_SetState(HGE_SCREENWIDTH, 32);
        hge->System_SetState(HGE_SCREENHEIGHT, 32);
        ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
        const DWORD px = 0xFF123456;
        HTEXTURE t = hge->Texture_FromPixels(&px, 1, 1);
        EXPECT_NE(t, 0u);
        ASSERT_TRUE(hge->Gfx_BeginScene());
        hge->Gfx_EndScene();
        hge->System_Shutdown();
        // Textures die with the renderer; freeing one afterwards is harmless.
        hge->Texture_Free(t);
        EXPECT_EQ(hge->Texture_GetWidth(t), 0);
        EXPECT_FALSE(hge->Gfx_BeginScene());
        hge->Release();
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
}

TEST(EngineLifecycle, FailedInitiateReportsTheSdlError)
{
    const char* old = getenv("SDL_VIDEODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    HGE* hge = hgeCreate(0x180);
    EXPECT_FALSE(hge->System_Initiate());
    EXPECT_STRNE(hge->System_GetErrorMessage(), "");
    EXPECT_EQ(hge->Texture_FromPixels(nullptr, 1, 1), 0u);
    EXPECT_FALSE(hge->System_Start());
    hge->System_Shutdown(); // the game shuts down after a failed start too
    hge->Release();
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

} // namespace
