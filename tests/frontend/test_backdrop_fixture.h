// Shared set-up of the backdrop tests: the engine at one screen size with the
// game's catalogue loaded and the backdrops set up, the backdrop globals back
// at their start values, one drawn frame read back pixel by pixel, and the
// location pictures' own pixels to compare it with.
#pragma once

#include "Backdrop.h"
#include "LoadAssets.h"
#include "MainMenu.h"
#include "main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace backdrop_test {

struct Layout {
    int W, H;
};
std::string LayoutName(const ::testing::TestParamInfo<Layout>& info);

// The backdrop globals, the theme, the game state and the ambient-loop flags
// as the program starts them.
void ResetBackdropGlobals();

// A 0xAARRGGBB picture read from a game package.
struct Texels {
    int w = 0, h = 0;
    std::vector<unsigned> px;
    bool Load(const char* name);
    unsigned At(int x, int y) const;
};

// The package files of a location's two halves.
struct HalfFiles {
    const char* left;
    const char* right;
};
HalfFiles LocationFiles(int id);

// The engine at the layout's size with the catalogue and the backdrops set
// up; released at the end of each test.
class BackdropScreen : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override;
    void TearDown() override;

    int W() const { return GetParam().W; }
    int H() const { return GetParam().H; }
    bool Large() const { return GetParam().W > 800; }

    // One frame: black, the backdrop, nothing else; its pixels stay readable.
    void DrawFrame();
    // The pixel of the last frame.
    unsigned Pixel(int x, int y) const;

    // Where screen pixel (x, y) samples the location picture drawn with its
    // centre line moved by (dx, dy): the half (0 left, 1 right) and the
    // texel; false outside the picture.
    bool PictureTexel(int x, int y, int& half, int& tx, int& ty, float dx = 0, float dy = 0) const;
    // The screen points at which the tests compare pictures: a grid over the
    // whole screen.
    std::vector<std::pair<int, int>> GridPoints(int columns = 9, int rows = 7) const;
    // Near each grid point, the point where the picture has the most detail
    // (so that a picture drawn a few pixels off shows there): the texel
    // differs most from those 6 screen pixels to the right and below.
    std::vector<std::pair<int, int>> DetailPoints(const Texels halves[2]) const;
};

// True when colour c is the texel's colour times grey (within a small
// rounding margin) at (tx, ty) or one of its eight neighbours.
bool MatchesTexel(unsigned c, const Texels& pic, int tx, int ty, float grey);

// The sum of the channel differences of two colours.
int ColourDistance(unsigned a, unsigned b);
int Red(unsigned c);
int Green(unsigned c);
int Blue(unsigned c);
int Brightness(unsigned c);

} // namespace backdrop_test
