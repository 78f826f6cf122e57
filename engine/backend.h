// The two ways the engine draws a frame, behind one small table of functions.
//
// graphics.cpp holds what both share (the engine's graphics calls, the
// blend rule, texture handles, kept frames, screenshots) and calls the
// table chosen at initiate:
//   accelerated.cpp  SDL_Renderer on the GPU: quads batched into
//                    SDL_RenderGeometry, textures as SDL textures
//   software.cpp     SDL's software renderer: the engine rasterises every
//                    quad itself (softraster.cpp) into a frame in memory
// Private to the engine, like internal.h.
#pragma once

#include "internal.h"
#include "softraster.h"

namespace mwt_engine {

// How a quad's colour meets the frame (the rasteriser's three cases; the
// accelerated backend maps them onto SDL's blend modes).
using Blend = soft::Blend;

struct Backend {
    const char* name;
    // The byte order of the pictures makeTexture takes (Picture::redFirst):
    // pictures are decoded in it, and others are turned into it first.
    bool redFirst = false;
    // A texture from a decoded picture: fills the backend's part of `out`,
    // taking the picture's pixels over when it keeps them.
    bool (*makeTexture)(Engine& e, Picture& picture, TextureInfo& out);
    void (*freeTexture)(Engine& e, TextureInfo& t);
    // A new frame, all black.
    void (*beginScene)(Engine& e);
    // tex null: untextured, in the vertex colours.
    void (*quad)(Engine& e, const TextureInfo* tex, const hgeQuad& q, Blend blend);
    void (*clear)(Engine& e, DWORD colour);
    void (*line)(Engine& e, float x1, float y1, float x2, float y2, DWORD colour);
    // Sends what is drawn but held back (a batch) to the renderer.
    void (*flush)(Engine& e);
    // The frame is finished: everything reaches the renderer's output, ready
    // to be read back and presented.
    void (*endScene)(Engine& e);
    // The frame as drawn so far, as a new ARGB8888 surface in output pixels
    // (in full screen larger than the logical screen); null on failure.
    // ended: endScene has run for this frame.
    SDL_Surface* (*readFrame)(Engine& e, bool ended);
    // One logical pixel of the frame being drawn (x, y on the screen).
    DWORD (*readPixel)(Engine& e, int x, int y);
    // Drops what is held back and frees the backend's own objects at
    // shutdown; the textures are freed one by one after it.
    void (*shutdown)(Engine& e);
};

extern const Backend kAcceleratedBackend;
extern const Backend kSoftwareBackend;

// Shared by both (graphics.cpp).
// The part of the output that shows the logical screen, in output pixels.
SDL_Rect ScreenRect(const Engine& e);
// The renderer's output showing the logical screen, read back as a new
// ARGB8888 surface; null on failure.
SDL_Surface* ReadRendererOutput(Engine& e);
// A logical pixel of a frame held in a surface (of logical or output size).
DWORD SurfacePixel(const Engine& e, const SDL_Surface* s, int x, int y);

} // namespace mwt_engine
