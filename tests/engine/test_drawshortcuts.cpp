// The shortcuts a frame takes must not change a pixel, on both renderer
// backends: the frame's clear is left out only where opaque pictures cover
// the whole screen, and pictures drawn at their own size on whole pixels
// show every texel exactly, while stretched ones and ones between pixels stay
// filtered (accelerated) or nearest (software) in any order in one frame.
#include "hge.h"
#include "QuadHelpers.h"
#include "RendererFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class DrawShortcuts : public mwt_test::RendererFixture {
protected:
    void SetUp() override
    {
        if (StartEngine(64, 48))
            hge->Gfx_GetPixel(0, 0); // keep every finished frame for reading
    }
    bool Accelerated() const { return GetParam() == mwt_test::Renderer::Accelerated; }
    HTEXTURE Solid(DWORD colour, int w = 4, int h = 4)
    {
        std::vector<DWORD> px(size_t(w * h), colour);
        return hge->Texture_FromPixels(px.data(), w, h);
    }
    void Draw(const hgeQuad& q) { hge->Gfx_RenderQuad(&q); }
    // Two whole frames of white, so that whatever a buffer still holds from
    // earlier frames is white where a clear is missing.
    void WhiteFrames()
    {
        for (int i = 0; i < 2; i++) {
            ASSERT_TRUE(hge->Gfx_BeginScene());
            Draw(MakeQuad(0, 0, 64, 48, 0, 0xFFFFFFFF, BLEND_ALPHABLEND));
            hge->Gfx_EndScene();
        }
    }
};

MWT_RENDERER_TESTS(DrawShortcuts);

// A picture with no two neighbouring texels alike.
std::vector<DWORD> Noise(int w, int h)
{
    std::vector<DWORD> px(size_t(w * h));
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            px[size_t(y * w + x)] = ARGB(255, (x * 71 + y * 13) & 255, (x * 29 + y * 97) & 255, (x * y * 37 + 11) & 255);
    return px;
}

TEST_P(DrawShortcuts, ClearIsLeftOutOnlyWhereOpaquePicturesCoverTheScreen)
{
    HTEXTURE red = Solid(0xFFFF0000), blue = Solid(0xFF0000FF), halfRed = Solid(ARGB(128, 255, 0, 0));
    ASSERT_TRUE(red && blue && halfRed);
    struct Pixel {
        int x, y, r, g, b;
    };
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::vector<Pixel> want;
    };
    const Case cases[] = {
        {"two halves cover the screen",
         [&] {
             Draw(MakeQuad(0, 0, 32, 48, red, 0xFFFFFFFF, BLEND_ALPHABLEND));
             Draw(MakeQuad(32, 0, 64, 48, blue, 0xFFFFFFFF, BLEND_ALPHABLEND));
         },
         {{10, 10, 255, 0, 0}, {50, 40, 0, 0, 255}, {31, 47, 255, 0, 0}, {32, 0, 0, 0, 255}}},
        {"halves leave a column between them",
         [&] {
             Draw(MakeQuad(0, 0, 31, 48, red, 0xFFFFFFFF, BLEND_ALPHABLEND));
             Draw(MakeQuad(33, 0, 64, 48, blue, 0xFFFFFFFF, BLEND_ALPHABLEND));
         },
         {{31, 20, 0, 0, 0}, {32, 20, 0, 0, 0}, {10, 10, 255, 0, 0}, {40, 10, 0, 0, 255}}},
        {"one picture larger than the screen",
         [&] { Draw(MakeQuad(-10, -10, 80, 60, red, 0xFFFFFFFF, BLEND_ALPHABLEND)); },
         {{0, 0, 255, 0, 0}, {63, 47, 255, 0, 0}}},
        {"a translucent quad over the covering halves",
         [&] {
             Draw(MakeQuad(0, 0, 32, 48, red, 0xFFFFFFFF, BLEND_ALPHABLEND));
             Draw(MakeQuad(32, 0, 64, 48, blue, 0xFFFFFFFF, BLEND_ALPHABLEND));
             Draw(MakeQuad(16, 0, 48, 16, 0, ARGB(128, 0, 255, 0), BLEND_ALPHABLEND));
         },
         {{20, 8, 127, 128, 0}, {40, 8, 0, 128, 127}, {20, 30, 255, 0, 0}}},
        {"a translucent picture first",
         [&] { Draw(MakeQuad(0, 0, 64, 48, halfRed, 0xFFFFFFFF, BLEND_ALPHABLEND)); },
         {{10, 10, 128, 0, 0}}},
        {"an opaque picture with a translucent colour",
         [&] { Draw(MakeQuad(0, 0, 64, 48, red, ARGB(128, 255, 255, 255), BLEND_ALPHABLEND)); },
         {{10, 10, 128, 0, 0}}},
        {"an additive picture first",
         [&] { Draw(MakeQuad(0, 0, 64, 48, red, 0xFFFFFFFF, BLEND_ALPHAADD)); },
         {{10, 10, 255, 0, 0}, {60, 40, 255, 0, 0}}},
        {"a cleared colour under half a screen",
         [&] {
             hge->Gfx_Clear(ARGB(255, 0, 0, 200));
             Draw(MakeQuad(0, 0, 32, 48, red, 0xFFFFFFFF, BLEND_ALPHABLEND));
         },
         {{10, 10, 255, 0, 0}, {50, 10, 0, 0, 200}}},
        {"a clear after quads hides them",
         [&] {
             Draw(MakeQuad(0, 0, 64, 48, red, 0xFFFFFFFF, BLEND_ALPHABLEND));
             Draw(MakeQuad(0, 0, 20, 20, 0, 0xFF0000FF, BLEND_ALPHABLEND));
             hge->Gfx_Clear(ARGB(255, 0, 90, 0));
             Draw(MakeQuad(40, 0, 64, 20, blue, 0xFFFFFFFF, BLEND_ALPHABLEND));
         },
         {{10, 10, 0, 90, 0}, {30, 30, 0, 90, 0}, {50, 10, 0, 0, 255}}},
        {"a covering picture freed before the frame ends",
         [&] {
             HTEXTURE green = Solid(0xFF00FF00);
             Draw(MakeQuad(0, 0, 64, 48, green, 0xFFFFFFFF, BLEND_ALPHABLEND));
             hge->Texture_Free(green);
             Draw(MakeQuad(0, 0, 10, 10, red, 0xFFFFFFFF, BLEND_ALPHABLEND));
         },
         {{5, 5, 255, 0, 0}, {30, 30, 0, 255, 0}}},
        {"a line over the cover",
         [&] {
             Draw(MakeQuad(0, 0, 64, 48, blue, 0xFFFFFFFF, BLEND_ALPHABLEND));
             hge->Gfx_RenderLine(10, 5, 10, 33, 0xFFFFFF00);
         },
         {{10, 20, 255, 255, 0}, {12, 20, 0, 0, 255}}},
        {"a board of many opaque tiles",
         [&] {
             for (int i = 0; i < 64; i++) {
                 const float x = float(i % 8) * 8, y = float(i / 8) * 6;
                 Draw(MakeQuad(x, y, x + 8, y + 6, i % 2 ? red : blue, 0xFFFFFFFF, BLEND_ALPHABLEND));
             }
         },
         {{4, 3, 0, 0, 255}, {12, 3, 255, 0, 0}, {60, 45, 255, 0, 0}, {52, 45, 0, 0, 255}}},
        {"nothing drawn", [] {}, {{10, 10, 0, 0, 0}, {63, 47, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WhiteFrames();
        ASSERT_TRUE(hge->Gfx_BeginScene());
        c.draw();
        hge->Gfx_EndScene();
        for (const Pixel& p : c.want)
            EXPECT_TRUE(Near(hge->Gfx_GetPixel(p.x, p.y), p.r, p.g, p.b, 2)) << p.x << "," << p.y;
    }
}

TEST_P(DrawShortcuts, PicturesAtTheirOwnSizeShowEveryTexel)
{
    const int w = 24, h = 16;
    const std::vector<DWORD> px = Noise(w, h);
    HTEXTURE tex = hge->Texture_FromPixels(px.data(), w, h);
    ASSERT_NE(tex, 0u);
    ASSERT_TRUE(hge->Gfx_BeginScene());
    // The whole picture at (3, 2); texels 5..20 x 4..13 of it (a sprite in
    // an atlas) at (30, 20); a picture from a file would do the same.
    Draw(MakeQuad(3, 2, 3 + w, 2 + h, tex, 0xFFFFFFFF, BLEND_ALPHABLEND));
    Draw(MakeQuad(30, 20, 46, 30, tex, 0xFFFFFFFF, BLEND_ALPHABLEND, 5.0f / w, 4.0f / h, 21.0f / w, 14.0f / h));
    hge->Gfx_EndScene();
    int wrong = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            wrong += hge->Gfx_GetPixel(3 + x, 2 + y) != px[size_t(y * w + x)];
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 16; x++)
            wrong += hge->Gfx_GetPixel(30 + x, 20 + y) != px[size_t((y + 4) * w + x + 5)];
    EXPECT_EQ(wrong, 0) << "pixels that are not exactly their texel";
}

TEST_P(DrawShortcuts, StretchedAndHalfPixelPicturesStayFilteredBesideUnscaledOnes)
{
    // One row: red, blue. Linear filtering (accelerated) mixes them between
    // the texel centres; the software path takes the nearest texel.
    const DWORD px[2] = {0xFFFF0000, 0xFF0000FF};
    HTEXTURE tex = hge->Texture_FromPixels(px, 2, 1);
    ASSERT_NE(tex, 0u);
    ASSERT_TRUE(hge->Gfx_BeginScene());
    // Stretched 4 times, at its own size, stretched again, and at its own
    // size a quarter pixel to the right: the filter of one draw never leaks
    // into another of the same picture.
    Draw(MakeQuad(0, 0, 8, 8, tex, 0xFFFFFFFF, BLEND_ALPHABLEND));
    Draw(MakeQuad(20, 0, 22, 1, tex, 0xFFFFFFFF, BLEND_ALPHABLEND));
    Draw(MakeQuad(0, 10, 8, 18, tex, 0xFFFFFFFF, BLEND_ALPHABLEND));
    Draw(MakeQuad(30.25f, 0, 32.25f, 1, tex, 0xFFFFFFFF, BLEND_ALPHABLEND));
    hge->Gfx_EndScene();
    // Pixel 3 of the stretched rows samples 0.375 of the way from red to blue.
    const int mixR = Accelerated() ? 159 : 255, mixB = Accelerated() ? 96 : 0;
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(3, 4), mixR, 0, mixB, 4));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(3, 14), mixR, 0, mixB, 4));
    EXPECT_TRUE(Near(hge->Gfx_GetPixel(0, 4), 255, 0, 0, 0));
    EXPECT_EQ(hge->Gfx_GetPixel(20, 0), 0xFFFF0000u);
    EXPECT_EQ(hge->Gfx_GetPixel(21, 0), 0xFF0000FFu);
    // A quarter pixel off: pixel 31's centre lies a quarter texel past the
    // centre of the blue one.
    if (Accelerated())
        EXPECT_TRUE(Near(hge->Gfx_GetPixel(31, 0), 64, 0, 191, 4));
    else
        EXPECT_EQ(hge->Gfx_GetPixel(31, 0), 0xFF0000FFu);
}

} // namespace
