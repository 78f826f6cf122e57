// Animations: frame rectangles of strips that wrap onto the next texture row,
// frame numbers taken modulo the count, once-mode stop, looping wrap, and a
// frame drawn through both renderer backends.
#include "animation.h"

#include "RendererFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class AnimationTest : public mwt_test::RendererFixture {
protected:
    void SetUp() override
    {
        if (!StartEngine(64, 64))
            return;
    }
    void TearDown() override
    {
        for (HTEXTURE t : textures)
            hge->Texture_Free(t);
        RendererFixture::TearDown();
    }
    HTEXTURE Blank(int w, int h)
    {
        std::vector<DWORD> px(size_t(w) * h, 0xFFFFFFFF);
        HTEXTURE t = hge->Texture_FromPixels(px.data(), w, h);
        textures.push_back(t);
        return t;
    }

    std::vector<HTEXTURE> textures;
};

MWT_RENDERER_TESTS(AnimationTest);

void ExpectFrameAt(hgeAnimation& a, int frame, float x, float y, const char* what)
{
    a.SetFrame(frame);
    float fx, fy, fw, fh;
    a.GetTextureRect(&fx, &fy, &fw, &fh);
    EXPECT_FLOAT_EQ(fx, x) << what << " frame " << frame;
    EXPECT_FLOAT_EQ(fy, y) << what << " frame " << frame;
}

TEST_P(AnimationTest, StripsWrapOntoTheNextRowOfTheTexture)
{
    struct Case {
        int texW, texH;
        float firstX, firstY, w, h;
        int frame;
        float x, y;
    };
    const Case cases[] = {
        {1024, 1024, 0, 0, 128, 128, 0, 0, 0},      // the game's strips start at 0,0
        {1024, 1024, 0, 0, 128, 128, 7, 896, 0},    // eight to a row
        {1024, 1024, 0, 0, 128, 128, 8, 0, 128},    // ninth: next row
        {1024, 1024, 0, 0, 128, 128, 63, 896, 896}, // 64 frames fill the picture
        {1024, 1024, 0, 0, 96, 96, 10, 0, 96},      // 96 px: ten to a row
        {1024, 1024, 0, 0, 96, 96, 42, 192, 384},   // last explosion frame
        {1024, 512, 0, 0, 512, 128, 15, 512, 896},  // two to a row
        {1000, 512, 0, 0, 128, 128, 7, 0, 128},     // a width that is no multiple
        {512, 512, 256, 32, 64, 64, 3, 448, 32},    // offset start: four on its row
        {512, 512, 256, 32, 64, 64, 4, 0, 96},      // later rows start at the left edge
        {512, 512, 256, 32, 64, 64, 12, 0, 160},
    };
    for (const Case& c : cases) {
        hgeAnimation a(Blank(c.texW, c.texH), 64, 30, c.firstX, c.firstY, c.w, c.h);
        ExpectFrameAt(a, c.frame, c.x, c.y, "strip");
        EXPECT_FLOAT_EQ(a.GetWidth(), c.w);
        EXPECT_FLOAT_EQ(a.GetHeight(), c.h);
    }
}

TEST_P(AnimationTest, SetFrameTakesNumbersModuloTheCountAlsoWhileStopped)
{
    hgeAnimation frost(Blank(1024, 1024), 32, 60, 0, 0, 128, 128);
    frost.SetMode(HGEANIM_FWD);
    EXPECT_EQ(frost.GetFrames(), 32);
    const int cases[][2] = {{0, 0}, {1, 1}, {31, 31}, {32, 0}, {33, 1}, {65, 1}, {-1, 31}, {-32, 0}, {-33, 31}};
    for (const auto& c : cases) {
        frost.SetFrame(c[0]);
        EXPECT_EQ(frost.GetFrame(), c[1]) << "SetFrame(" << c[0] << ")";
        EXPECT_FALSE(frost.IsPlaying());
    }
    // Frame 32 shows the first frame's rectangle.
    ExpectFrameAt(frost, 32, 0, 0, "frame 32");
    ExpectFrameAt(frost, 9, 128, 128, "frame 9");
}

TEST_P(AnimationTest, OnceModeStopsOnTheLastFrame)
{
    hgeAnimation a(Blank(512, 64), 4, 10, 0, 0, 64, 64);
    a.SetMode(HGEANIM_FWD);
    a.Update(1.0f); // not playing: stays
    EXPECT_EQ(a.GetFrame(), 0);
    a.Play();
    EXPECT_TRUE(a.IsPlaying());
    a.Update(0.1f);
    EXPECT_EQ(a.GetFrame(), 1);
    a.Update(0.05f);
    EXPECT_EQ(a.GetFrame(), 1);
    a.Update(0.05f);
    EXPECT_EQ(a.GetFrame(), 2);
    a.Update(0.1f);
    EXPECT_EQ(a.GetFrame(), 3);
    EXPECT_FALSE(a.IsPlaying());
    a.Update(1.0f);
    EXPECT_EQ(a.GetFrame(), 3);
    // A long step also ends on the last frame, and Play starts over.
    a.Play();
    EXPECT_EQ(a.GetFrame(), 0);
    a.Update(5.0f);
    EXPECT_EQ(a.GetFrame(), 3);
    EXPECT_FALSE(a.IsPlaying());
}

TEST_P(AnimationTest, LoopingWrapsAndOnlyAdvancesWhilePlaying)
{
    hgeAnimation a(Blank(512, 64), 4, 10, 0, 0, 64, 64);
    EXPECT_EQ(a.GetMode(), HGEANIM_LOOP);
    a.SetMode(HGEANIM_LOOP);
    a.Play();
    for (int i = 0; i < 5; ++i)
        a.Update(0.1f);
    EXPECT_EQ(a.GetFrame(), 1);
    EXPECT_TRUE(a.IsPlaying());
    a.Update(1.05f); // ten frames and a half
    EXPECT_EQ(a.GetFrame(), 3);
    a.Update(0.06f);
    EXPECT_EQ(a.GetFrame(), 0);
    a.Stop();
    a.Update(1.0f);
    EXPECT_EQ(a.GetFrame(), 0);
    a.Resume();
    a.Update(0.1f);
    EXPECT_EQ(a.GetFrame(), 1);
    a.SetSpeed(20);
    a.Update(0.1f);
    EXPECT_EQ(a.GetFrame(), 3);
}

TEST_P(AnimationTest, DrawsTheCurrentFrameOfTheStrip)
{
    // 32 x 16 with 16 x 8 frames: red, green on the first row, blue, white below.
    const DWORD colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    std::vector<DWORD> px(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            px[y * 32 + x] = colours[(y / 8) * 2 + x / 16];
    HTEXTURE t = hge->Texture_FromPixels(px.data(), 32, 16);
    textures.push_back(t);
    hgeAnimation a(t, 4, 10, 0, 0, 16, 8);
    a.SetHotSpot(8, 4);
    ASSERT_TRUE(hge->Gfx_BeginScene());
    for (int f = 0; f < 4; ++f) {
        a.SetFrame(f); // one shared animation, a different frame per draw
        a.Render(10.0f + 14 * f, 20);
    }
    a.SetFrame(6);
    a.RenderStretch(0, 40, 64, 64);
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(hge->Gfx_GetPixel(10 + 14 * f, 20) | 0xFF000000, colours[f]) << "frame " << f;
    EXPECT_EQ(hge->Gfx_GetPixel(32, 52) | 0xFF000000, colours[2]);
    hge->Gfx_EndScene();
}

} // namespace
