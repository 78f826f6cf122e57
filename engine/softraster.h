// The engine's own quad rasteriser, used when SDL gave us its software
// renderer: quads are drawn straight into a 0xAARRGGBB frame in memory, which
// is presented once per frame. SDL's general triangle path costs several
// times more per pixel than these loops.
//
// Rules: a pixel is drawn when its centre lies inside the quad (left and top
// edges inclusive, right and bottom exclusive); textures are sampled at the
// nearest texel to the pixel centre (clamped to the picture); the colour
// multiplies the texture; the frame's alpha stays 255.
#pragma once

#include "hge.h"

#include <cstdint>

namespace mwt_engine::soft {

struct Target {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0; // in pixels
};

struct Texture {
    const uint32_t* pixels = nullptr; // rows of width pixels, 0xAARRGGBB
    int width = 0, height = 0;
};

enum class Blend {
    Copy,  // dst = src (an opaque picture, an opaque colour)
    Alpha, // dst = src*a + dst*(1-a)
    Add,   // dst += src*a, saturated
};

// tex null: an untextured quad in the vertex colours.
void DrawQuad(const Target& t, const Texture* tex, const hgeQuad& q, Blend blend);
// Every pixel in one colour (alpha forced to 255).
void Fill(const Target& t, uint32_t colour);
// A one-pixel line, both ends included, alpha blended.
void DrawLine(const Target& t, float x1, float y1, float x2, float y2, uint32_t colour);

} // namespace mwt_engine::soft
