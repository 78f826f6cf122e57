// The software rasteriser's recorded frames: a frame recorded and drawn in
// strips on several threads has exactly the pixels of the same calls drawn
// at once on one thread (fills between draws, opaque pictures covering the
// frame so that a fill is spared, lines, every kind of quad), the blending
// arithmetic for every row length and alpha pattern, the thread setting, and
// a texture freed in the middle of a scene.
#include "hge.h"
#include "QuadHelpers.h"
#include "RendererFixture.h"
#include "TestSupport.h"
#include "softraster.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace mwt_engine;

const int kW = 256, kH = 160;

// The rasteriser takes the texture and blend apart from the quad.
hgeQuad Rect(float x1, float y1, float x2, float y2, uint32_t col, float u1 = 0, float v1 = 0, float u2 = 1,
             float v2 = 1)
{
    return MakeQuad(x1, y1, x2, y2, 0, col, BLEND_DEFAULT, u1, v1, u2, v2);
}

hgeQuad Rotated(float cx, float cy, float half, float angle, uint32_t col)
{
    hgeQuad q = Rect(0, 0, 0, 0, col);
    const float ox[4] = {-1, 1, 1, -1}, oy[4] = {-1, -1, 1, 1};
    const float c = std::cos(angle) * half, s = std::sin(angle) * half;
    for (int i = 0; i < 4; i++) {
        q.v[i].x = cx + ox[i] * c - oy[i] * s;
        q.v[i].y = cy + ox[i] * s + oy[i] * c;
    }
    return q;
}

// Pictures with texels fully clear, fully opaque and in between, in runs and
// alone, so that every shortcut of the blending is taken somewhere.
struct Pictures {
    std::vector<uint32_t> sprite, opaque, glyphs;
    soft::Texture tSprite, tOpaque, tGlyphs;
    // A picture a scene changes after it has been drawn (as a texture freed
    // and its memory taken by another picture).
    mutable std::vector<uint32_t> changing = std::vector<uint32_t>(size_t(16 * 16));
    soft::Texture tChanging{changing.data(), 16, 16};
    Pictures()
    {
        std::mt19937 rng(7);
        sprite.resize(48 * 40);
        for (size_t i = 0; i < sprite.size(); i++) {
            int x = int(i % 48), y = int(i / 48);
            uint32_t a = (x < 8 || y < 6) ? 0 : (x > 30 && y > 20) ? 255 : rng() & 255;
            sprite[i] = (a << 24) | (rng() & 0xFFFFFF);
        }
        opaque.resize(64 * 64);
        for (uint32_t& p : opaque)
            p = 0xFF000000u | (rng() & 0xFFFFFF);
        glyphs.resize(128 * 32);
        for (size_t i = 0; i < glyphs.size(); i++)
            glyphs[i] = ((i * 37) % 5 == 0 ? 0u : uint32_t(rng() & 255) << 24) | 0xFFFFFF;
        tSprite = soft::Texture{sprite.data(), 48, 40};
        tOpaque = soft::Texture{opaque.data(), 64, 64};
        tGlyphs = soft::Texture{glyphs.data(), 128, 32};
    }
};

// What a frame asks for, to be sent either to a FrameDrawer or straight to
// the drawing functions.
struct Painter {
    std::function<void(const soft::Texture*, const hgeQuad&, soft::Blend)> quad;
    std::function<void(uint32_t)> fill;
    std::function<void(float, float, float, float, uint32_t)> line;
    // What a pixel read, a screenshot or a freed texture asks for in the
    // middle of a frame: everything recorded so far is in the frame.
    std::function<void()> settle;
};

struct Scene {
    const char* name;
    void (*draw)(const Pictures& p, const Painter& out);
};

void Backdrop(const Pictures& p, const Painter& out, float split)
{
    out.fill(0xFF203040u);
    out.quad(&p.tOpaque, Rect(0, 0, split, kH, 0xFFFFFFFFu), soft::Blend::Copy);
    out.quad(&p.tOpaque, Rect(split, 0, kW, kH, 0xFFFFFFFFu, 1, 0, 0, 1), soft::Blend::Copy);
}

const Scene kScenes[] = {
    {"SpritesAtFractionalPlaces",
     [](const Pictures& p, const Painter& out) {
         out.fill(0xFF000000u);
         for (int i = 0; i < 40; i++) {
             float x = -20.0f + float(i % 8) * 37.3f, y = -10.0f + float(i / 8) * 33.7f;
             out.quad(&p.tSprite, Rect(x, y, x + 48, y + 40, i % 3 ? 0xFFFFFFFFu : 0x80FF8040u), soft::Blend::Alpha);
         }
     }},
    {"MirroredAndStretched",
     [](const Pictures& p, const Painter& out) {
         out.fill(0xFF102030u);
         out.quad(&p.tSprite, Rect(200, 10, 10, 150, 0xFFFFFFFFu), soft::Blend::Alpha);
         out.quad(&p.tSprite, Rect(30, 140, 90, 20, 0xC0FFFFFFu, 0.1f, 0.2f, 0.9f, 0.7f), soft::Blend::Alpha);
         out.quad(&p.tOpaque, Rect(100.5f, 40.25f, 250.75f, 60.5f, 0xFFFFFFFFu), soft::Blend::Copy);
     }},
    {"RotatedAdditiveParticles",
     [](const Pictures& p, const Painter& out) {
         Backdrop(p, out, 128);
         for (int i = 0; i < 60; i++) {
             float t = float(i) * 0.61f;
             out.quad(&p.tSprite, Rotated(128 + 110 * std::cos(t), 80 + 70 * std::sin(t * 1.3f), 6.0f + float(i % 5) * 4, t,
                                         (uint32_t(96 + i) << 24) | 0xFF8040u),
                      soft::Blend::Add);
         }
     }},
    {"GlyphsOfEveryWidth",
     [](const Pictures& p, const Painter& out) {
         out.fill(0xFF000000u);
         float x = 2;
         for (int w = 1; w <= 23; w++) {
             float u = float(w * 5 % 100) / 128.0f;
             out.quad(&p.tGlyphs, Rect(x, 10, x + float(w), 30, 0xFFFFFFFFu, u, 0, u + float(w) / 128.0f, 20.0f / 32),
                      soft::Blend::Alpha);
             out.quad(&p.tGlyphs, Rect(x, 40, x + float(w), 60, 0xFFFFE080u, u, 0, u + float(w) / 128.0f, 20.0f / 32),
                      soft::Blend::Alpha);
             x += float(w) + 0.5f;
         }
     }},
    {"UntexturedAndCornerColours",
     [](const Pictures& p, const Painter& out) {
         Backdrop(p, out, 100.5f);
         out.quad(nullptr, Rect(10, 10, 120, 70, 0x80FF0000u), soft::Blend::Alpha);
         out.quad(nullptr, Rect(60, 30, 200, 150, 0x6000FF00u), soft::Blend::Add);
         hgeQuad g = Rect(20, 80, 230, 140, 0xFFFFFFFFu);
         g.v[1].col = 0x40FF0000u;
         g.v[2].col = 0x000000FFu;
         out.quad(&p.tSprite, g, soft::Blend::Alpha);
         hgeQuad skew = Rect(140, 5, 250, 60, 0xFF00FFFFu);
         skew.v[2].x += 30; // not a parallelogram: two triangles
         out.quad(nullptr, skew, soft::Blend::Copy);
     }},
    {"LinesAcrossStrips",
     [](const Pictures& p, const Painter& out) {
         Backdrop(p, out, 64);
         for (int i = 0; i < 24; i++)
             out.line(float(i * 11) - 5, -3, float(kW - i * 9), float(kH + 4), 0xC0FFFFFFu - uint32_t(i) * 0x050000u);
         out.line(0, 77.5f, kW, 77.5f, 0xFFFF0000u);
         out.line(-1000, -1000, 3000, 2000, 0x80FFFF00u);
     }},
    {"ClearsBetweenDraws",
     [](const Pictures& p, const Painter& out) {
         out.fill(0xFF000000u);
         out.quad(&p.tSprite, Rect(0, 0, 200, 100, 0xFFFFFFFFu), soft::Blend::Alpha);
         out.fill(0xFF405060u); // everything before is painted over
         out.quad(&p.tSprite, Rect(50, 20, 150, 120, 0xFFFFFFFFu), soft::Blend::Alpha);
         out.line(0, 0, kW, kH, 0xFFFFFFFFu);
         out.fill(0xFF605040u);
         out.quad(&p.tOpaque, Rect(10, 10, 100, 100, 0xFFFFFFFFu), soft::Blend::Copy);
         out.quad(&p.tSprite, Rect(80, 60, 220, 150, 0xFFFFFFFFu), soft::Blend::Alpha);
     }},
    {"BackdropsLeavingGapsAndOverlaps",
     [](const Pictures& p, const Painter& out) {
         out.fill(0xFFFF00FFu);
         // A column and a row the opaque pictures miss, and two overlapping.
         out.quad(&p.tOpaque, Rect(-0.5f, -0.5f, 99.4f, 80.2f, 0xFFFFFFFFu), soft::Blend::Copy);
         out.quad(&p.tOpaque, Rect(100.6f, 0, 257, 80.2f, 0xFFFFFFFFu), soft::Blend::Copy);
         out.quad(&p.tOpaque, Rect(0, 81.7f, 180, 161, 0xFFFFFFFFu, 0, 1, 1, 0), soft::Blend::Copy);
         out.quad(&p.tOpaque, Rect(150, 81.7f, 256, 161, 0xFF8080FFu), soft::Blend::Copy);
         out.quad(&p.tSprite, Rect(90, 60, 170, 110, 0xFFFFFFFFu), soft::Blend::Alpha);
     }},
    {"OnlyAFill",
     [](const Pictures&, const Painter& out) { out.fill(0xFF123456u); }},
    {"FewerCallsThanABatch",
     [](const Pictures& p, const Painter& out) {
         Backdrop(p, out, 90);
         for (int i = 0; i < 3; i++)
             out.quad(&p.tSprite, Rect(10.0f + float(i) * 60, 30, 70.0f + float(i) * 60, 90, 0xFFFFFFFFu),
                      soft::Blend::Alpha);
     }},
    {"SpritesOverManyBatches",
     [](const Pictures& p, const Painter& out) {
         Backdrop(p, out, 160);
         for (int i = 0; i < 9 * soft::FrameDrawer::kBatch + 5; i++) {
             float x = float((i * 37) % (kW + 40)) - 40, y = float((i * 53) % (kH + 30)) - 30;
             out.quad(&p.tSprite, Rect(x, y, x + 48, y + 40, i % 4 ? 0xFFFFFFFFu : 0xA0FFC080u),
                      i % 5 ? soft::Blend::Alpha : soft::Blend::Add);
             if (i % 97 == 0)
                 out.line(x, y, x + 90, y + 70, 0xC0FFFFFFu);
         }
     }},
    {"ExactlyABatchThenOneMore",
     [](const Pictures& p, const Painter& out) {
         out.fill(0xFF000000u);
         out.quad(&p.tOpaque, Rect(0, 0, kW, kH, 0xFFFFFFFFu), soft::Blend::Copy);
         for (int i = 0; i < soft::FrameDrawer::kBatch - 1; i++)
             out.quad(&p.tGlyphs, Rect(float(i * 5 % kW), float(i * 3 % kH), float(i * 5 % kW) + 20,
                                       float(i * 3 % kH) + 20, 0xFFFFFFFFu, 0, 0, 0.2f, 0.6f),
                      soft::Blend::Alpha);
         out.quad(nullptr, Rect(5, 5, 50, 50, 0x80FF0000u), soft::Blend::Alpha);
     }},
    {"MoreCallsThanTheRecordingFirstHolds",
     [](const Pictures& p, const Painter& out) {
         out.fill(0xFF302010u);
         for (int i = 0; i < 3000; i++) {
             float x = float((i * 7) % kW), y = float((i * 11) % kH);
             out.quad(&p.tSprite, Rect(x, y, x + 6, y + 5, 0xFFFFFFFFu, 0.5f, 0.5f, 0.8f, 0.8f), soft::Blend::Alpha);
         }
     }},
    {"MoreOpaqueTilesThanTheFillLooksAt",
     [](const Pictures& p, const Painter& out) {
         out.fill(0xFF00FF00u);
         // Twelve tiles cover the frame; the fill looks at the first eight
         // only, and the last four cover what it painted.
         for (int i = 0; i < 12; i++) {
             float x = float(i % 4) * kW / 4, y = float(i / 4) * kH / 3;
             out.quad(&p.tOpaque, Rect(x, y, x + kW / 4.0f, y + kH / 3.0f, 0xFFFFFFFFu), soft::Blend::Copy);
         }
         for (int i = 0; i < 2 * soft::FrameDrawer::kBatch; i++)
             out.quad(&p.tSprite, Rect(float(i * 3), float(i % 40) * 3, float(i * 3) + 30, float(i % 40) * 3 + 30,
                                       0xFFFFFFFFu),
                      soft::Blend::Alpha);
     }},
    {"ReadBetweenBatches",
     [](const Pictures& p, const Painter& out) {
         Backdrop(p, out, 30);
         for (int i = 0; i < 5 * soft::FrameDrawer::kBatch; i++) {
             if (i == 3 * soft::FrameDrawer::kBatch + 7)
                 out.settle();
             float x = float((i * 29) % kW) - 20, y = float((i * 17) % kH) - 20;
             out.quad(&p.tSprite, Rect(x, y, x + 48, y + 40, 0xFFFFFFFFu), soft::Blend::Alpha);
         }
     }},
    {"ReadWhileTheOpeningPicturesAreStillComing",
     [](const Pictures& p, const Painter& out) {
         out.fill(0xFF4080C0u);
         out.quad(&p.tOpaque, Rect(0, 0, 128, kH, 0xFFFFFFFFu), soft::Blend::Copy);
         out.settle(); // the fill spares only the left half
         out.quad(&p.tOpaque, Rect(128, 0, kW, kH, 0xFFFFFFFFu, 1, 0, 0, 1), soft::Blend::Copy);
         for (int i = 0; i < 2 * soft::FrameDrawer::kBatch; i++)
             out.quad(&p.tSprite, Rect(float(i * 2), float(i), float(i * 2) + 48, float(i) + 40, 0x90FFFFFFu),
                      soft::Blend::Add);
     }},
    {"PictureChangedAfterARead",
     [](const Pictures& p, const Painter& out) {
         Backdrop(p, out, 100);
         std::fill(p.changing.begin(), p.changing.end(), 0xC0FF0000u);
         for (int i = 0; i < 3 * soft::FrameDrawer::kBatch; i++)
             out.quad(&p.tChanging, Rect(float(i % 16) * 16, float(i / 16) * 16, float(i % 16) * 16 + 12,
                                         float(i / 16) * 16 + 12, 0xFFFFFFFFu),
                      soft::Blend::Alpha);
         out.settle(); // then the picture is freed and its memory reused
         std::fill(p.changing.begin(), p.changing.end(), 0x800000FFu);
         for (int i = 0; i < 2 * soft::FrameDrawer::kBatch; i++)
             out.quad(&p.tChanging, Rect(float(i % 16) * 16 + 4, float(i / 16) * 16 + 4,
                                         float(i % 16) * 16 + 16, float(i / 16) * 16 + 16, 0xFFFFFFFFu),
                      soft::Blend::Alpha);
     }},
    {"FillAfterBatchesAndAgainAtOnce",
     [](const Pictures& p, const Painter& out) {
         Backdrop(p, out, 70);
         for (int i = 0; i < 4 * soft::FrameDrawer::kBatch; i++)
             out.quad(&p.tSprite, Rect(float(i % kW), float(i % kH), float(i % kW) + 48, float(i % kH) + 40,
                                       0xFFFFFFFFu),
                      soft::Blend::Alpha);
         out.fill(0xFF10E010u); // what the strips drew already is painted over
         out.fill(0xFF808080u);
         out.quad(&p.tOpaque, Rect(20, 20, 200, 120, 0xFFFFFFFFu), soft::Blend::Copy);
         for (int i = 0; i < soft::FrameDrawer::kBatch + 3; i++)
             out.quad(&p.tGlyphs, Rect(float(i * 4), 30, float(i * 4) + 16, 60, 0xFFFFFFFFu, 0, 0, 0.125f, 1),
                      soft::Blend::Alpha);
     }},
};

// Pixels a frame left behind, which no pixel of a new frame may show.
void Stale(std::vector<uint32_t>& px)
{
    for (size_t i = 0; i < px.size(); i++)
        px[i] = 0xFF000000u | uint32_t(i * 2654435761u);
}

// The scene drawn call by call, as it comes.
std::vector<uint32_t> DrawnAtOnce(const Scene& sc, const Pictures& p)
{
    std::vector<uint32_t> px(size_t(kW * kH));
    Stale(px);
    soft::Target t{px.data(), kW, kH, kW};
    Painter out{[&](const soft::Texture* tex, const hgeQuad& q, soft::Blend b) { soft::DrawQuad(t, tex, q, b); },
                [&](uint32_t c) { soft::Fill(t, c); },
                [&](float x1, float y1, float x2, float y2, uint32_t c) { soft::DrawLine(t, x1, y1, x2, y2, c); },
                [] {}};
    sc.draw(p, out);
    return px;
}

// The scene recorded and drawn by the drawer: at the end only, or
// (overlapped) by its workers while the recording goes on, the rest at the
// end. A settle in the middle draws what is recorded and starts anew on the
// same frame, as the engine does.
std::vector<uint32_t> DrawnRecorded(const Scene& sc, const Pictures& p, soft::FrameDrawer& drawer, bool overlapped)
{
    std::vector<uint32_t> px(size_t(kW * kH));
    Stale(px);
    const soft::Target t{px.data(), kW, kH, kW};
    if (overlapped)
        drawer.Start(t);
    Painter out{[&](const soft::Texture* tex, const hgeQuad& q, soft::Blend b) { drawer.Quad(tex, q, b); },
                [&](uint32_t c) { drawer.Fill(c); },
                [&](float x1, float y1, float x2, float y2, uint32_t c) { drawer.Line(x1, y1, x2, y2, c); },
                [&] {
                    drawer.Finish(t);
                    EXPECT_TRUE(drawer.Idle());
                    if (overlapped)
                        drawer.Start(t);
                }};
    sc.draw(p, out);
    EXPECT_FALSE(drawer.Idle());
    drawer.Finish(t);
    EXPECT_TRUE(drawer.Idle());
    EXPECT_FALSE(drawer.Started());
    return px;
}

size_t Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, std::string* first)
{
    size_t n = 0;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i] != b[i] && n++ == 0)
            *first = "at " + std::to_string(i % kW) + "," + std::to_string(i / kW);
    return n;
}

TEST(SoftRaster, RecordedFramesOnAnyNumberOfThreadsMatchDrawingAtOnce)
{
    Pictures p;
    for (bool overlapped : {false, true})
        for (int threads : {1, 2, 3, 4, 7}) {
            // A new drawer each time: its recording starts small and grows.
            soft::FrameDrawer drawer(threads);
            for (const Scene& sc : kScenes) {
                SCOPED_TRACE(std::string(sc.name) + " on " + std::to_string(threads) + " threads" +
                             (overlapped ? ", drawn while recorded" : ", drawn at the end"));
                std::vector<uint32_t> want = DrawnAtOnce(sc, p);
                // The stale pixels are all gone (every scene starts with a fill).
                for (size_t i = 0; i < want.size(); i += 97)
                    ASSERT_EQ(want[i] >> 24, 0xFFu);
                std::string where;
                EXPECT_EQ(Differences(DrawnRecorded(sc, p, drawer, overlapped), want, &where), 0u) << where;
            }
        }
}

TEST(SoftRaster, AFillPaintsWhatTheOpaquePicturesLeaveUncovered)
{
    // Two opaque halves with a one-column gap between them.
    Pictures p;
    soft::FrameDrawer drawer(4);
    std::vector<uint32_t> px(size_t(kW * kH));
    Stale(px);
    drawer.Fill(0xFF00FF00u);
    drawer.Quad(&p.tOpaque, Rect(0, 0, 100, kH, 0xFFFFFFFFu), soft::Blend::Copy);
    drawer.Quad(&p.tOpaque, Rect(101, 0, kW, kH, 0xFFFFFFFFu), soft::Blend::Copy);
    drawer.Finish(soft::Target{px.data(), kW, kH, kW});
    for (int y = 0; y < kH; y++) {
        ASSERT_EQ(px[size_t(y * kW + 100)], 0xFF00FF00u) << "row " << y;
        const int v = int((y + 0.5) * 64 / kH);
        ASSERT_EQ(px[size_t(y * kW + 99)], p.opaque[size_t(v * 64 + 63)]) << "row " << y;
    }
    // Nothing recorded: the frame is left as it is.
    px[0] = 0xFF123456u;
    drawer.Finish(soft::Target{px.data(), kW, kH, kW});
    EXPECT_EQ(px[0], 0xFF123456u);
}

// The blending rule for one texel on one frame pixel, channel by channel.
uint32_t Blended(uint32_t d, uint32_t s, uint32_t col, soft::Blend b)
{
    auto ch = [](uint32_t c, int i) { return (c >> (8 * i)) & 255; };
    uint32_t m[4];
    for (int i = 0; i < 4; i++)
        m[i] = (ch(s, i) * (ch(col, i) + 1)) >> 8;
    uint32_t w = m[3] + (m[3] >> 7), out = 0xFF000000u;
    for (int i = 0; i < 3; i++) {
        uint32_t v = b == soft::Blend::Copy    ? m[i]
                     : b == soft::Blend::Alpha ? (m[i] * w + ch(d, i) * (256 - w)) >> 8
                                               : std::min(255u, ch(d, i) + ((m[i] * w) >> 8));
        out |= v << (8 * i);
    }
    return out;
}

TEST(SoftRaster, RowsOfEveryLengthBlendEachPixelByTheRule)
{
    // Texel rows with runs of clear, opaque and partial alpha, drawn at their
    // own size onto a known frame: every length (the last pixels of a row
    // take their own path), with and without a colour.
    std::mt19937 rng(3);
    std::vector<uint32_t> tex(size_t(64 * 4));
    for (size_t i = 0; i < tex.size(); i++) {
        int run = int(i / 8) % 4;
        uint32_t a = run == 0 ? 0 : run == 1 ? 255 : run == 2 ? rng() & 255 : (i % 2 ? 0 : 255);
        tex[i] = (a << 24) | (rng() & 0xFFFFFF);
    }
    // Copying is only asked for with opaque pictures.
    std::vector<uint32_t> opaque = tex;
    for (uint32_t& p : opaque)
        p |= 0xFF000000u;
    std::vector<uint32_t> frame(size_t(kW * kH));
    const soft::Target target{frame.data(), kW, kH, kW};
    struct Case {
        soft::Blend blend;
        uint32_t col;
    } cases[] = {{soft::Blend::Alpha, 0xFFFFFFFFu}, {soft::Blend::Alpha, 0xA0FF8020u}, {soft::Blend::Add, 0xFFFFFFFFu},
                 {soft::Blend::Add, 0x80FFC040u},   {soft::Blend::Copy, 0xFFFFFFFFu},  {soft::Blend::Copy, 0xFF80FF40u},
                 // Colours at the edge of showing nothing.
                 {soft::Blend::Alpha, 0x00FFFFFFu}, {soft::Blend::Alpha, 0x01FFFFFFu}, {soft::Blend::Add, 0x01FFFFFFu},
                 {soft::Blend::Add, 0x02FF0000u},   {soft::Blend::Add, 0x80000001u},   {soft::Blend::Add, 0x81000080u}};
    for (const Case& c : cases)
        for (int len = 1; len <= 40; len++)
            for (int row = 0; row < 4; row++) {
                SCOPED_TRACE("blend " + std::to_string(int(c.blend)) + " colour " + std::to_string(c.col) + " length " +
                             std::to_string(len) + " row " + std::to_string(row));
                for (uint32_t& p : frame)
                    p = 0xFF000000u | (rng() & 0xFFFFFF);
                const std::vector<uint32_t> before = frame;
                const std::vector<uint32_t>& texels = c.blend == soft::Blend::Copy ? opaque : tex;
                const soft::Texture t{texels.data(), 64, 4};
                const int u0 = (len * 3 + row) % (64 - len + 1), x0 = 5 + len % 7;
                soft::DrawQuad(target, &t,
                               Rect(float(x0), 10, float(x0 + len), 11, c.col, float(u0) / 64, float(row) / 4,
                                    float(u0 + len) / 64, float(row + 1) / 4),
                               c.blend);
                for (int i = -1; i <= len; i++) {
                    const size_t at = size_t(10 * kW + x0 + i);
                    uint32_t want = i < 0 || i == len ? before[at]
                                                      : Blended(before[at], texels[size_t(row * 64 + u0 + i)], c.col, c.blend);
                    ASSERT_EQ(frame[at], want) << "pixel " << i;
                }
            }
}

TEST(SoftRaster, StretchedUprightPicturesThroughTheColumnTableMatchTheWalk)
{
    // Upright pictures at other scales, mirrored either way, from part of a
    // picture and from coordinates beyond it (clamped), at fractional
    // places and partly off the frame: drawn through the table of columns,
    // whole and in strips, they give the pixels of the pixel-by-pixel walk.
    Pictures p;
    std::mt19937 rng(11);
    struct Case {
        float scale;
        bool mirrorX, mirrorY;
        float u1, v1, u2, v2;
    } cases[] = {{0.5f, false, false, 0, 0, 1, 1},       {0.87f, false, false, 0, 0, 1, 1},
                 {1.25f, false, false, 0, 0, 1, 1},      {2.0f, false, false, 0, 0, 1, 1},
                 {0.87f, true, false, 0, 0, 1, 1},       {1.25f, false, true, 0, 0, 1, 1},
                 {2.0f, true, true, 0.25f, 0.1f, 0.75f, 0.6f}, {1.6f, false, false, -0.2f, -0.1f, 1.3f, 1.2f}};
    const struct {
        soft::Blend blend;
        uint32_t col;
    } paints[] = {{soft::Blend::Copy, 0xFFFFFFFFu}, {soft::Blend::Copy, 0xFFC0A060u}, {soft::Blend::Alpha, 0xFFFFFFFFu},
                  {soft::Blend::Alpha, 0x80FF8040u}, {soft::Blend::Add, 0xFFFFFFFFu},  {soft::Blend::Add, 0xC040FF80u}};
    std::vector<uint32_t> background(size_t(kW * kH));
    for (uint32_t& px : background)
        px = 0xFF000000u | (rng() & 0xFFFFFF);
    for (const Case& c : cases)
        for (const auto& paint : paints)
            for (float x : {3.3f, -17.6f, 180.25f}) {
                SCOPED_TRACE("scale " + std::to_string(c.scale) + (c.mirrorX ? " mirrored" : "") +
                             (c.mirrorY ? " upside down" : "") + " blend " + std::to_string(int(paint.blend)) +
                             " colour " + std::to_string(paint.col) + " at " + std::to_string(x));
                const soft::Texture& tex = paint.blend == soft::Blend::Copy ? p.tOpaque : p.tSprite;
                const float w = float(tex.width) * c.scale, h = float(tex.height) * c.scale, y = 10.6f - x / 8;
                float x1 = x, x2 = x + w, y1 = y, y2 = y + h;
                if (c.mirrorX)
                    std::swap(x1, x2);
                if (c.mirrorY)
                    std::swap(y1, y2);
                const hgeQuad q = Rect(x1, y1, x2, y2, paint.col, c.u1, c.v1, c.u2, c.v2);
                auto drawn = [&](bool tables, int strips) {
                    soft::UseColumnTables(tables);
                    std::vector<uint32_t> px = background;
                    for (int i = 0; i < strips; i++) {
                        soft::Target t{px.data(), kW, kH, kW};
                        t.top = kH * i / strips;
                        t.bottom = kH * (i + 1) / strips;
                        soft::DrawQuad(t, &tex, q, paint.blend);
                    }
                    soft::UseColumnTables(true);
                    return px;
                };
                const std::vector<uint32_t> want = drawn(false, 1);
                ASSERT_NE(want, background) << "the quad draws something";
                for (int strips : {1, 7}) {
                    std::string where;
                    EXPECT_EQ(Differences(drawn(true, strips), want, &where), 0u) << where << ", " << strips << " strips";
                }
            }
}

TEST(SoftRaster, ThreadCountFromTheEnvironment)
{
    const struct {
        const char* value;
        int want; // 0: the default
    } cases[] = {{"1", 1}, {"3", 3}, {"16", 16}, {"40", 16}, {"0", 0}, {"-2", 0}, {"many", 0}, {"", 0}};
    int fallback = 0;
    {
        mwt_test::ScopedEnv unset("MWT_RASTER_THREADS", nullptr);
        fallback = soft::RasterThreads();
    }
    // The processor count, at most 6.
    EXPECT_EQ(fallback, std::clamp(SDL_GetCPUCount(), 1, 6));
    for (const auto& c : cases) {
        mwt_test::ScopedEnv env("MWT_RASTER_THREADS", c.value);
        EXPECT_EQ(soft::RasterThreads(), c.want ? c.want : fallback) << "\"" << c.value << "\"";
    }
}

class SoftFrameTextures : public mwt_test::RendererFixture {
protected:
    void SetUp() override { StartEngine(64, 48); }
};

MWT_RENDERER_TESTS(SoftFrameTextures);

TEST_P(SoftFrameTextures, ATextureFreedInTheMiddleOfASceneStillShowsWhereItWasDrawn)
{
    std::vector<DWORD> red(16, 0xFFFF0000u), blue(16, 0xFF0000FFu);
    HTEXTURE a = hge->Texture_FromPixels(red.data(), 4, 4);
    ASSERT_NE(a, 0u);
    ASSERT_TRUE(hge->Gfx_BeginScene());
    hgeQuad q = MakeQuad(0, 0, 32, 48, a, 0xFFFFFFFFu, BLEND_DEFAULT);
    hge->Gfx_RenderQuad(&q);
    hge->Texture_Free(a);
    // A new picture may take the freed one's memory.
    HTEXTURE b = hge->Texture_FromPixels(blue.data(), 4, 4);
    hgeQuad r = MakeQuad(32, 0, 64, 48, b, 0xFFFFFFFFu, BLEND_DEFAULT);
    hge->Gfx_RenderQuad(&r);
    EXPECT_EQ(hge->Gfx_GetPixel(10, 20) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(hge->Gfx_GetPixel(50, 20) & 0xFFFFFFu, 0x0000FFu);
    hge->Gfx_EndScene();
    hge->Texture_Free(b);
}


// A busy frame through the engine on the software renderer, with something in
// the middle of it that needs the frame as drawn so far (a pixel read, a
// screenshot, a texture freed, a switch to full screen): drawn on six threads
// while it is recorded, it has the pixels of the same frame drawn on one
// thread at the end.
struct Interruption {
    const char* name;
    int at; // after this many sprites
    void (*act)(HGE* hge, HTEXTURE& sprite, const std::string& folder);
};

const Interruption kInterruptions[] = {
    {"nothing", 0, [](HGE*, HTEXTURE&, const std::string&) {}},
    {"a pixel read among the opening pictures", -1,
     [](HGE* hge, HTEXTURE&, const std::string&) { hge->Gfx_GetPixel(3, 4); }},
    {"a pixel read between batches", 2 * soft::FrameDrawer::kBatch + 5,
     [](HGE* hge, HTEXTURE&, const std::string&) { hge->Gfx_GetPixel(100, 60); }},
    {"a screenshot", 3 * soft::FrameDrawer::kBatch,
     [](HGE* hge, HTEXTURE&, const std::string& folder) {
         EXPECT_TRUE(hge->Gfx_SaveScreenshot((folder + "/middle.png").c_str()));
     }},
    {"a texture freed and another made in its place", soft::FrameDrawer::kBatch + 1,
     [](HGE* hge, HTEXTURE& sprite, const std::string&) {
         hge->Texture_Free(sprite);
         std::vector<DWORD> green(64, 0x9000FF00u);
         sprite = hge->Texture_FromPixels(green.data(), 8, 8);
     }},
    {"a switch to full screen and back", 4 * soft::FrameDrawer::kBatch - 1,
     [](HGE* hge, HTEXTURE&, const std::string&) {
         hge->System_SetState(HGE_WINDOWED, false);
         hge->System_SetState(HGE_WINDOWED, true);
     }},
};

// The pixels SDL presents: the engine's window's surface.
std::vector<DWORD> Presented()
{
    std::vector<DWORD> px;
    for (Uint32 id = 1; id < 65536 && px.empty(); id++) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        SDL_Surface* s = w ? SDL_GetWindowSurface(w) : nullptr;
        if (!s || s->format->BytesPerPixel != 4)
            continue;
        for (int y = 0; y < s->h; y++)
            for (int x = 0; x < s->w; x++)
                px.push_back(static_cast<const DWORD*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)] |
                             0xFF000000u);
    }
    return px;
}

std::vector<DWORD> EngineFrame(const char* threads, const Interruption& in, const std::string& folder)
{
    const int w = 200, h = 150;
    mwt_test::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    mwt_test::ScopedEnv env("MWT_RASTER_THREADS", threads);
    HGE* hge = hgeCreate(0x180);
    hge->System_SetState(HGE_WINDOWED, true);
    hge->System_SetState(HGE_SCREENWIDTH, w);
    hge->System_SetState(HGE_SCREENHEIGHT, h);
    std::vector<DWORD> frame;
    if (!hge->System_Initiate()) {
        ADD_FAILURE() << hge->System_GetErrorMessage();
        hge->Release();
        return frame;
    }
    std::vector<DWORD> back(64 * 64), sprite(16 * 16);
    for (size_t i = 0; i < back.size(); i++)
        back[i] = 0xFF000000u | DWORD(i * 2654435761u >> 8);
    for (size_t i = 0; i < sprite.size(); i++)
        sprite[i] = DWORD((i * 40503u) & 0xFF) << 24 | DWORD(i * 977u & 0xFFFFFF);
    HTEXTURE tb = hge->Texture_FromPixels(back.data(), 64, 64);
    HTEXTURE ts = hge->Texture_FromPixels(sprite.data(), 16, 16);
    EXPECT_TRUE(hge->Gfx_BeginScene());
    hge->Gfx_Clear(0xFF204060u);
    hgeQuad left = MakeQuad(0, 0, 120, h, tb, 0xFFFFFFFFu, BLEND_DEFAULT);
    hge->Gfx_RenderQuad(&left);
    if (in.at < 0)
        in.act(hge, ts, folder);
    hgeQuad right = MakeQuad(120, 0, w, h - 10, tb, 0xFFFFFFFFu, BLEND_DEFAULT, 1, 0, 0, 1);
    hge->Gfx_RenderQuad(&right);
    for (int i = 0; i < 6 * soft::FrameDrawer::kBatch; i++) {
        if (i == in.at)
            in.act(hge, ts, folder);
        const float x = float((i * 23) % (w + 20)) - 20, y = float((i * 13) % (h + 20)) - 20;
        hgeQuad q = MakeQuad(x, y, x + 24, y + 20, ts, i % 3 ? 0xFFFFFFFFu : 0xC0FF8040u,
                             i % 4 ? BLEND_DEFAULT : BLEND_ALPHAADD);
        hge->Gfx_RenderQuad(&q);
        if (i % 50 == 0)
            hge->Gfx_RenderLine(x, y, x + 60, y + 45, 0xC0FFFFFFu);
    }
    hge->Gfx_EndScene();
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            frame.push_back(hge->Gfx_GetPixel(x, y));
    // What is presented is that frame, every row of it.
    EXPECT_TRUE(Presented() == frame) << "the window shows another frame than the one drawn";
    hge->Texture_Free(tb);
    hge->Texture_Free(ts);
    hge->System_Shutdown();
    hge->Release();
    return frame;
}

TEST(SoftRaster, FramesDrawnWhileRecordedMatchOneThreadAcrossReadsFreesAndSwitches)
{
    mwt_test::TempDir dir;
    for (const Interruption& in : kInterruptions) {
        SCOPED_TRACE(in.name);
        const std::vector<DWORD> serial = EngineFrame("1", in, dir.Path());
        const std::vector<DWORD> threaded = EngineFrame("6", in, dir.Path());
        ASSERT_EQ(serial.size(), size_t(200 * 150));
        ASSERT_EQ(threaded.size(), serial.size());
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < serial.size(); i++)
            if (serial[i] != threaded[i] && differ++ == 0)
                first = i;
        EXPECT_EQ(differ, 0u) << "first at " << first % 200 << "," << first / 200;
        // The frame is drawn: the backdrop shows, not the clear colour.
        EXPECT_NE(serial[size_t(75 * 200 + 10)] & 0xFFFFFFu, 0x204060u);
    }
}

} // namespace
