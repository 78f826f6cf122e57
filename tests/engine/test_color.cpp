// Colour packing: components outside 0..1 are clamped, NaN packs as 0 (an
// absurd particle description can drive a colour to NaN or infinity).
#include "color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ColorPacking, ClampsOutOfRangeAndNanComponents)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    struct Case {
        float r, g, b, a;
        DWORD packed;
    } cases[] = {
        {1, 0.5f, 0, 1, 0xFFFF7F00},
        {2, -1, 1e30f, -inf, 0x00FF00FF},
        {nan, inf, -0.0f, nan, 0x0000FF00},
    };
    for (const Case& c : cases) {
        hgeColorRGB col;
        col.r = c.r, col.g = c.g, col.b = c.b, col.a = c.a;
        EXPECT_EQ(col.GetHWColor(), c.packed) << c.r << " " << c.g << " " << c.b << " " << c.a;
    }
}
