// The software path's own stretch of the frame to a larger output: every
// pixel must be the one SDL's linear surface stretch gives (what the frame
// looked like when SDL scaled it), at every size, at the edges, in strips.
#include "softstretch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Pixels with every byte spread over 0..255 (the alpha byte too), from a
// fixed sequence.
std::vector<uint32_t> Noise(int w, int h, uint32_t seed)
{
    std::vector<uint32_t> p(size_t(w) * h);
    for (uint32_t& v : p) {
        seed = seed * 1664525u + 1013904223u;
        v = seed ^ (seed >> 13);
    }
    return p;
}

// SDL's own linear stretch of the whole picture onto dw x dh.
std::vector<uint32_t> SdlStretch(std::vector<uint32_t>& src, int sw, int sh, int dw, int dh)
{
    std::vector<uint32_t> out(size_t(dw) * dh, 0);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), sw, sh, 32, sw * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), dw, dh, 32, dw * 4, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_TRUE(s && d);
    if (s && d) {
        EXPECT_EQ(SDL_SoftStretchLinear(s, nullptr, d, nullptr), 0) << SDL_GetError();
    }
    SDL_FreeSurface(s);
    SDL_FreeSurface(d);
    return out;
}

std::string FirstDifference(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want, int w)
{
    for (size_t i = 0; i < got.size(); i++)
        if (got[i] != want[i]) {
            char text[96];
            snprintf(text, sizeof text, "first difference at (%d, %d): %08x, SDL %08x", int(i % w), int(i / w), got[i],
                     want[i]);
            return text;
        }
    return "";
}

TEST(SoftStretch, EveryPixelIsSdlsLinearStretch)
{
    struct Case {
        int sw, sh, dw, dh;
    };
    const Case cases[] = {
        {800, 600, 1280, 960},   // 800x600 on a 1280x1024 desktop
        {1024, 768, 1280, 960},  // 1024x768 there
        {800, 600, 1440, 1080},  // on 1920x1080, letterboxed
        {1280, 720, 1920, 1080}, // exactly 1.5
        {1024, 768, 1351, 1013}, // odd sizes
        {800, 600, 800, 600},    // the same size
        {1280, 720, 800, 450},   // smaller
        {2, 2, 7, 5},            // the smallest source: all edges
        {3, 7, 640, 2},          // wider, and rows squeezed
        {5, 3, 5, 300},          // only the rows stretched
    };
    // With the processor's AVX2 loops where it has them, and with the
    // baseline ones.
    for (const bool avx2 : {true, false}) {
        mwt_engine::soft::StretchWithAvx2(avx2);
        for (const Case& c : cases) {
            std::vector<uint32_t> src = Noise(c.sw, c.sh, uint32_t(c.sw * 31 + c.dh));
            const std::vector<uint32_t> want = SdlStretch(src, c.sw, c.sh, c.dw, c.dh);
            mwt_engine::soft::StretchPlan plan;
            ASSERT_TRUE(mwt_engine::soft::PlanStretch(plan, c.sw, c.sh, c.dw, c.dh));
            std::vector<uint32_t> got(size_t(c.dw) * c.dh, 0);
            mwt_engine::soft::StretchRows(plan, src.data(), c.sw, got.data(), c.dw, 0, c.dh);
            EXPECT_EQ(FirstDifference(got, want, c.dw), "")
                << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh << (avx2 ? "" : ", without AVX2");
        }
    }
    mwt_engine::soft::StretchWithAvx2(true);
}

TEST(SoftStretch, StripsWithPitchesGiveTheWholeStretch)
{
    const int sw = 800, sh = 600, dw = 1280, dh = 960, srcPitch = 832, dstPitch = 1300;
    std::vector<uint32_t> src = Noise(srcPitch, sh, 7);
    std::vector<uint32_t> packed(size_t(sw) * sh);
    for (int y = 0; y < sh; y++)
        for (int x = 0; x < sw; x++)
            packed[size_t(y) * sw + x] = src[size_t(y) * srcPitch + x];
    const std::vector<uint32_t> want = SdlStretch(packed, sw, sh, dw, dh);

    mwt_engine::soft::StretchPlan plan;
    ASSERT_TRUE(mwt_engine::soft::PlanStretch(plan, sw, sh, dw, dh));
    const uint32_t untouched = 0x12345678u;
    std::vector<uint32_t> out(size_t(dstPitch) * dh, untouched);
    // Strips of one row, many rows, and one running past the last row.
    const int bounds[] = {0, 1, 333, 334, 700, dh + 50};
    for (size_t i = 0; i + 1 < std::size(bounds); i++)
        mwt_engine::soft::StretchRows(plan, src.data(), srcPitch, out.data(), dstPitch, bounds[i], bounds[i + 1]);
    std::vector<uint32_t> got(size_t(dw) * dh);
    for (int y = 0; y < dh; y++)
        for (int x = 0; x < dw; x++)
            got[size_t(y) * dw + x] = out[size_t(y) * dstPitch + x];
    EXPECT_EQ(FirstDifference(got, want, dw), "");
    // Nothing past the row's width is written.
    for (int y = 0; y < dh; y++)
        for (int x = dw; x < dstPitch; x++)
            ASSERT_EQ(out[size_t(y) * dstPitch + x], untouched) << x << ", " << y;
}

TEST(SoftStretch, TooSmallASourceOrAnEmptyOutputIsRefused)
{
    mwt_engine::soft::StretchPlan plan;
    EXPECT_FALSE(mwt_engine::soft::PlanStretch(plan, 1, 600, 1280, 960));
    EXPECT_FALSE(mwt_engine::soft::PlanStretch(plan, 800, 1, 1280, 960));
    EXPECT_FALSE(mwt_engine::soft::PlanStretch(plan, 800, 600, 0, 960));
    EXPECT_FALSE(mwt_engine::soft::PlanStretch(plan, 800, 600, 1280, -1));
    // A plan made again for another size is that size's.
    ASSERT_TRUE(mwt_engine::soft::PlanStretch(plan, 4, 4, 8, 8));
    ASSERT_TRUE(mwt_engine::soft::PlanStretch(plan, 4, 4, 6, 10));
    EXPECT_EQ(plan.columns.first.size(), 6u);
    EXPECT_EQ(plan.rows.first.size(), 10u);
}

} // namespace
