// Sprites drawn through both renderer backends: placement by the hot
// spot, rotation and non-uniform scale, stretched and inverted rectangles,
// re-cut texture rectangles, per-sprite blend values on a shared texture.
#include "sprite.h"

#include "RendererFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const DWORD kBlack = 0xFF000000;
const DWORD kRed = 0xFFFF0000;
const DWORD kGreen = 0xFF00FF00;

class SpriteTest : public mwt_test::RendererFixture {
protected:
    void SetUp() override
    {
        if (!StartEngine(128, 128))
            return;
        // 16 x 8: the left half red, the right half green.
        std::vector<DWORD> px(16 * 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                px[y * 16 + x] = x < 8 ? kRed : kGreen;
        tex = hge->Texture_FromPixels(px.data(), 16, 8);
        ASSERT_NE(tex, 0u);
        ASSERT_TRUE(hge->Gfx_BeginScene());
    }
    void TearDown() override
    {
        if (hge) {
            hge->Gfx_EndScene();
            if (tex)
                hge->Texture_Free(tex);
        }
        RendererFixture::TearDown();
    }
    // Colour of a pixel without its alpha byte, for comparisons.
    DWORD Px(int x, int y) { return hge->Gfx_GetPixel(x, y) | 0xFF000000; }

    HTEXTURE tex = 0;
};

MWT_RENDERER_TESTS(SpriteTest);

struct PixelCase {
    int x, y;
    DWORD want;
};

TEST_P(SpriteTest, DefaultsAndRenderPlacesTheHotSpot)
{
    hgeSprite spr(tex, 0, 0, 16, 8);
    EXPECT_EQ(spr.GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(spr.GetBlendMode(), BLEND_ALPHABLEND);
    float hx = -1, hy = -1;
    spr.GetHotSpot(&hx, &hy);
    EXPECT_EQ(hx, 0.0f);
    EXPECT_EQ(hy, 0.0f);

    spr.SetHotSpot(8, 4);
    spr.Render(50, 50); // covers 42..58 x 46..54
    for (const PixelCase& c : std::vector<PixelCase>{{43, 47, kRed},
                                                     {57, 53, kGreen},
                                                     {41, 50, kBlack},
                                                     {59, 50, kBlack},
                                                     {50, 45, kBlack},
                                                     {50, 55, kBlack}})
        EXPECT_EQ(Px(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST_P(SpriteTest, RenderExScalesNonUniformlyAndRotatesClockwiseAboutTheHotSpot)
{
    hgeSprite spr(tex, 0, 0, 16, 8);
    // 2 x 3: 32 x 24 from the hot spot (top-left corner) at (10, 10).
    spr.RenderEx(10, 10, 0, 2, 3);
    for (const PixelCase& c : std::vector<PixelCase>{{12, 12, kRed},
                                                     {40, 32, kGreen},
                                                     {43, 20, kBlack},
                                                     {20, 35, kBlack},
                                                     {20, 9, kBlack}})
        EXPECT_EQ(Px(c.x, c.y), c.want) << "scaled, at " << c.x << "," << c.y;

    // A quarter turn clockwise: the picture's right points down the screen.
    spr.RenderEx(100, 50, float(M_PI / 2), 2, 3); // x 76..100, y 50..82
    for (const PixelCase& c : std::vector<PixelCase>{{88, 55, kRed},
                                                     {88, 78, kGreen},
                                                     {102, 60, kBlack},
                                                     {74, 60, kBlack},
                                                     {88, 84, kBlack}})
        EXPECT_EQ(Px(c.x, c.y), c.want) << "turned, at " << c.x << "," << c.y;

    // Half a turn about a centred hot spot: same place, red now on the right.
    spr.SetHotSpot(8, 4);
    spr.RenderEx(30, 100, float(M_PI), 1);
    EXPECT_EQ(Px(24, 100), kGreen);
    EXPECT_EQ(Px(36, 100), kRed);
    EXPECT_EQ(Px(20, 100), kBlack);
    EXPECT_EQ(Px(40, 100), kBlack);
}

TEST_P(SpriteTest, ZeroScaleAndEmptyRectanglesDrawNothing)
{
    hgeSprite spr(tex, 0, 0, 16, 8);
    spr.SetHotSpot(8, 4);
    spr.RenderEx(64, 64, 0, 0);    // scale 0, vscale defaults to it
    spr.RenderEx(64, 64, 1, 0, 2); // one scale 0
    spr.RenderStretch(10, 10, 10, 60);
    spr.RenderStretch(10, 10, 60, 10);
    hgeSprite empty(0, 0, 0, 0, 0);
    empty.Render(64, 64);
    for (int y = 0; y < 128; y += 3)
        for (int x = 0; x < 128; x += 3)
            ASSERT_EQ(Px(x, y), kBlack) << x << "," << y;
}

TEST_P(SpriteTest, RenderStretchIgnoresTheHotSpotAndMirrorsInvertedRectangles)
{
    hgeSprite spr(tex, 0, 0, 16, 8);
    spr.SetHotSpot(8, 4);
    spr.RenderStretch(20, 10, 80, 30);
    EXPECT_EQ(Px(21, 11), kRed);
    EXPECT_EQ(Px(78, 28), kGreen);
    EXPECT_EQ(Px(19, 20), kBlack);
    EXPECT_EQ(Px(50, 9), kBlack);

    // Right edge given first: the picture is mirrored.
    spr.RenderStretch(80, 60, 20, 90);
    EXPECT_EQ(Px(75, 75), kRed);
    EXPECT_EQ(Px(25, 75), kGreen);
    // Upside down too: still inside the same rectangle.
    spr.RenderStretch(120, 126, 100, 100);
    EXPECT_EQ(Px(118, 110), kRed);
    EXPECT_EQ(Px(102, 110), kGreen);
    EXPECT_EQ(Px(110, 98), kBlack);
}

TEST_P(SpriteTest, ShortTextureRectShowsTheLeftPartAtNaturalScale)
{
    hgeSprite spr(tex, 0, 0, 16, 8);
    spr.SetTextureRect(0, 0, 7.5f, 8); // a fill of 7.5 texels: red only
    EXPECT_FLOAT_EQ(spr.GetWidth(), 7.5f);
    spr.Render(10, 10);
    for (int x = 10; x <= 16; ++x)
        EXPECT_EQ(Px(x, 14), kRed) << x;
    EXPECT_EQ(Px(18, 14), kBlack);

    // The same fill stretched: still only the left part of the picture.
    spr.RenderStretch(10, 40, 70, 50);
    EXPECT_EQ(Px(68, 45), kRed);

    // Re-cut to the right half, and to nothing.
    spr.SetTextureRect(8, 0, 8, 8);
    spr.Render(10, 70);
    EXPECT_EQ(Px(11, 72), kGreen);
    spr.SetTextureRect(0, 0, 0, 8);
    spr.Render(10, 100);
    EXPECT_EQ(Px(10, 104), kBlack);
    float x, y, w, h;
    spr.GetTextureRect(&x, &y, &w, &h);
    EXPECT_EQ(w, 0.0f);
    EXPECT_EQ(h, 8.0f);
}

TEST_P(SpriteTest, BlendAndColourArePerSpriteOnASharedTexture)
{
    std::vector<DWORD> px(8 * 8, 0x80FF0000); // half-transparent red
    HTEXTURE half = hge->Texture_FromPixels(px.data(), 8, 8);
    ASSERT_NE(half, 0u);
    hgeSprite blended(half, 0, 0, 8, 8), added(half, 0, 0, 8, 8), faint(half, 0, 0, 8, 8);
    added.SetBlendMode(BLEND_ALPHAADD);
    faint.SetColor(0x80FFFFFF);
    hge->Gfx_Clear(0xFF0000FF);
    // Interleaved, so each draw must carry its own mode and colour.
    blended.Render(10, 10);
    added.Render(30, 10);
    faint.Render(50, 10);
    blended.Render(70, 10);
    added.Render(90, 10);

    auto near = [](DWORD got, int r, int g, int b) {
        return std::abs(int(GETR(got)) - r) <= 3 && std::abs(int(GETG(got)) - g) <= 3 &&
               std::abs(int(GETB(got)) - b) <= 3;
    };
    DWORD p = Px(14, 14);
    EXPECT_TRUE(near(p, 128, 0, 127)) << std::hex << p; // alpha blend over blue
    p = Px(34, 14);
    EXPECT_TRUE(near(p, 128, 0, 255)) << std::hex << p; // added to blue
    p = Px(54, 14);
    EXPECT_TRUE(near(p, 64, 0, 191)) << std::hex << p; // colour alpha multiplies
    p = Px(74, 14);
    EXPECT_TRUE(near(p, 128, 0, 127)) << std::hex << p;
    p = Px(94, 14);
    EXPECT_TRUE(near(p, 128, 0, 255)) << std::hex << p;
    hge->Texture_Free(half);
}

TEST_P(SpriteTest, UntexturedQuadDrawsInItsColour)
{
    hgeSprite square(0, 0, 0, 0, 0); // as the selection square is made
    square.SetColor(0x66FFFFFF);     // alpha 0.4
    square.RenderStretch(20, 20, 40, 40);
    DWORD p = Px(30, 30);
    EXPECT_NEAR(int(GETR(p)), 102, 3);
    EXPECT_NEAR(int(GETG(p)), 102, 3);
    EXPECT_EQ(Px(45, 30), kBlack);

    hgeSprite solid(0, 0, 0, 10, 10);
    solid.SetColor(kGreen);
    solid.SetHotSpot(5, 5);
    solid.Render(80, 80);
    EXPECT_EQ(Px(76, 76), kGreen);
    EXPECT_EQ(Px(86, 80), kBlack);
}

} // namespace
