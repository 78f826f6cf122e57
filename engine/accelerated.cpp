// The accelerated backend: SDL_Renderer on the GPU (OpenGL or whatever SDL
// picked).
//
// Quads go through SDL_RenderGeometry with float texture coordinates, so
// fractional texture rectangles, rotation and mirrored or empty rectangles
// draw exactly, with linear filtering. Consecutive quads with the same
// texture, blend mode and filter are collected into a run and sent in one
// call; runs are sent when the key changes and before anything else touches
// the frame (clear, line, pixel reads, end of the scene).
//
// Two things keep a frame near the cost of a plain full-screen copy where
// the GPU is slow (a CPU-drawn OpenGL driver):
//   - The clear is lazy. Gfx_BeginScene and Gfx_Clear only note the colour;
//     the opaque upright pictures drawn first (a backdrop, often in halves)
//     are held back, and when they cover the whole output the clear is left
//     out, as nothing of it would be seen. Otherwise it is sent before them.
//   - An upright quad drawn at its picture's own size on whole pixels, with
//     the logical screen unscaled, samples every texel at its centre: linear
//     filtering gives exactly the texel there, so it is drawn with nearest
//     filtering, which costs the rasteriser less.
#include "backend.h"

#include <algorithm>
#include <cmath>

namespace mwt_engine {

namespace {

// The most opaque pictures held back with the frame's clear.
constexpr size_t MaxCovers = 8;

// Textures keep R,G,B,A bytes: OpenGL drivers (Mesa's among them) store
// 8-bit RGBA textures in that order, so an upload is a plain copy, where
// B,G,R,A bytes would be swapped texel by texel on the main thread.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ABGR8888;

SDL_BlendMode ToSdl(Blend b)
{
    switch (b) {
    case Blend::Copy: return SDL_BLENDMODE_NONE;
    case Blend::Add: return SDL_BLENDMODE_ADD;
    case Blend::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

void SetDrawColour(Engine& e, DWORD c)
{
    SDL_SetRenderDrawColor(e.renderer, Uint8(GETR(c)), Uint8(GETG(c)), Uint8(GETB(c)), Uint8(GETA(c)));
}

// An upright rectangle in the order sprites give (top left, top right,
// bottom right, bottom left), with its left, top, right and bottom edges.
bool Upright(const hgeQuad& q, float& x0, float& y0, float& x1, float& y1)
{
    const hgeVertex* v = q.v;
    if (v[0].x != v[3].x || v[1].x != v[2].x || v[0].y != v[1].y || v[2].y != v[3].y)
        return false;
    if (v[0].tx != v[3].tx || v[1].tx != v[2].tx || v[0].ty != v[1].ty || v[2].ty != v[3].ty)
        return false;
    x0 = v[0].x, y0 = v[0].y, x1 = v[2].x, y1 = v[2].y;
    return x1 > x0 && y1 > y0;
}

// Whether `a` (in texels) is within a thousandth of a texel of a whole number.
bool Whole(double a)
{
    return std::fabs(a - std::round(a)) < 1e-3;
}

// Whether linear filtering gives exactly the nearest texel for this quad:
// upright, one texel per pixel, texel centres on pixel centres.
bool TexelPerPixel(const Engine& e, const TextureInfo& t, const hgeQuad& q)
{
    float x0, y0, x1, y1;
    if (!e.unscaled || !Upright(q, x0, y0, x1, y1))
        return false;
    const double u0 = double(q.v[0].tx) * t.width, u1 = double(q.v[2].tx) * t.width;
    const double v0 = double(q.v[0].ty) * t.height, v1 = double(q.v[2].ty) * t.height;
    return std::fabs((u1 - u0) - (x1 - x0)) < 1e-3 && std::fabs((v1 - v0) - (y1 - y0)) < 1e-3 && Whole(x0 - u0) &&
           Whole(y0 - v0);
}

// Whether the rectangles cover the logical screen: every cell of the grid
// their edges make inside the screen lies in one of them.
bool CoverScreen(const std::vector<SDL_FRect>& rects, float w, float h)
{
    std::vector<float> xs{0, w}, ys{0, h};
    for (const SDL_FRect& r : rects) {
        for (float x : {r.x, r.x + r.w})
            if (x > 0 && x < w)
                xs.push_back(x);
        for (float y : {r.y, r.y + r.h})
            if (y > 0 && y < h)
                ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (size_t i = 0; i + 1 < xs.size(); i++)
        for (size_t j = 0; j + 1 < ys.size(); j++) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j])
                continue;
            const float cx = (xs[i] + xs[i + 1]) / 2, cy = (ys[j] + ys[j + 1]) / 2;
            bool inside = false;
            for (const SDL_FRect& r : rects)
                inside = inside || (cx > r.x && cx < r.x + r.w && cy > r.y && cy < r.y + r.h);
            if (!inside)
                return false;
        }
    return true;
}

void SendRuns(Engine& e)
{
    for (size_t i = 0; i < e.batchRuns.size(); i++) {
        const Engine::Run& run = e.batchRuns[i];
        const bool last = i + 1 == e.batchRuns.size();
        const size_t vEnd = last ? e.batchVerts.size() : e.batchRuns[i + 1].firstVertex;
        const size_t iEnd = last ? e.batchIndices.size() : e.batchRuns[i + 1].firstIndex;
        if (iEnd == run.firstIndex)
            continue;
        if (run.texture) {
            SDL_BlendMode blend;
            if (SDL_GetTextureBlendMode(run.texture, &blend) != 0 || blend != run.blend)
                SDL_SetTextureBlendMode(run.texture, run.blend);
            SDL_ScaleMode scale;
            if (SDL_GetTextureScaleMode(run.texture, &scale) != 0 || scale != run.scale) {
                // SDL may apply a texture's filter at once rather than in
                // command order: what is queued with the old one goes first.
                SDL_RenderFlush(e.renderer);
                SDL_SetTextureScaleMode(run.texture, run.scale);
            }
        } else {
            SDL_SetRenderDrawBlendMode(e.renderer, run.blend);
        }
        SDL_RenderGeometry(e.renderer, run.texture, e.batchVerts.data() + run.firstVertex,
                           int(vEnd - run.firstVertex), e.batchIndices.data() + run.firstIndex,
                           int(iEnd - run.firstIndex));
    }
    e.batchRuns.clear();
    e.batchVerts.clear();
    e.batchIndices.clear();
}

// Sends the frame's clear, unless the opaque pictures held cover the whole
// output, and then everything held.
void Flush(Engine& e)
{
    if (e.clearPending) {
        e.clearPending = false;
        if (!(e.holdingCovers && e.noBars &&
              CoverScreen(e.covers, float(e.screenWidth), float(e.screenHeight)))) {
            SetDrawColour(e, e.clearColour);
            SDL_RenderClear(e.renderer);
        }
    }
    e.holdingCovers = false;
    e.covers.clear();
    SendRuns(e);
}

bool MakeTexture(Engine& e, Picture& p, TextureInfo& out)
{
    SDL_Texture* t = SDL_CreateTexture(e.renderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
    if (!t)
        return ReportError(e, "cannot make a %dx%d texture: %s", p.width, p.height, SDL_GetError());
    SDL_UpdateTexture(t, nullptr, p.pixels.get(), p.width * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    out.texture = t;
    return true;
}

void FreeTexture(Engine& e, TextureInfo& t)
{
    if (!t.texture)
        return;
    for (const Engine::Run& run : e.batchRuns)
        if (run.texture == t.texture) { // draw what uses it while it lives
            Flush(e);
            break;
        }
    SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
}

// A clear of the whole frame, sent only when something else is drawn.
void NoteClear(Engine& e, DWORD colour)
{
    // Nothing held is seen once the frame is cleared.
    e.batchRuns.clear();
    e.batchVerts.clear();
    e.batchIndices.clear();
    e.covers.clear();
    e.clearPending = true;
    e.clearColour = colour;
    e.holdingCovers = true;
}

void BeginScene(Engine& e)
{
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(e.renderer, &ow, &oh) != 0)
        ow = oh = 0;
    e.noBars = ow > 0 && int64_t(ow) * e.screenHeight == int64_t(oh) * e.screenWidth;
    e.unscaled = ow == e.screenWidth && oh == e.screenHeight;
    // What a frame starts with is undefined after a present; make it black.
    NoteClear(e, 0xFF000000);
}

void Quad(Engine& e, const TextureInfo* info, const hgeQuad& q, Blend blend)
{
    SDL_Texture* tex = info ? info->texture : nullptr;
    const SDL_BlendMode mode = ToSdl(blend);
    const SDL_ScaleMode scale = tex && TexelPerPixel(e, *info, q) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (e.holdingCovers) {
        // Still at the frame's start: an opaque upright picture is held
        // with the clear; anything else decides the clear now.
        // A few pictures at most (a backdrop and its parts): the cover test
        // grows with the cube of their number.
        float x0, y0, x1, y1;
        if (blend == Blend::Copy && e.covers.size() < MaxCovers && Upright(q, x0, y0, x1, y1))
            e.covers.push_back(SDL_FRect{x0, y0, x1 - x0, y1 - y0});
        else
            Flush(e);
    }
    if (e.batchRuns.empty() || e.batchRuns.back().texture != tex || e.batchRuns.back().blend != mode ||
        e.batchRuns.back().scale != scale) {
        if (!e.holdingCovers)
            SendRuns(e);
        e.batchRuns.push_back(Engine::Run{tex, mode, scale, e.batchVerts.size(), e.batchIndices.size()});
    }
    const Engine::Run& run = e.batchRuns.back();
    const int base = int(e.batchVerts.size() - run.firstVertex);
    const size_t vAt = e.batchVerts.size(), iAt = e.batchIndices.size();
    e.batchVerts.resize(vAt + 4);
    e.batchIndices.resize(iAt + 6);
    SDL_Vertex* out = e.batchVerts.data() + vAt;
    for (const hgeVertex& v : q.v) {
        out->position = SDL_FPoint{v.x, v.y};
        out->color = SDL_Color{Uint8(GETR(v.col)), Uint8(GETG(v.col)), Uint8(GETB(v.col)), Uint8(GETA(v.col))};
        out->tex_coord = SDL_FPoint{v.tx, v.ty};
        out++;
    }
    int* idx = e.batchIndices.data() + iAt;
    for (int i : {0, 1, 2, 0, 2, 3})
        *idx++ = base + i;
}

void Clear(Engine& e, DWORD colour)
{
    NoteClear(e, colour);
}

void Line(Engine& e, float x1, float y1, float x2, float y2, DWORD colour)
{
    Flush(e);
    SDL_SetRenderDrawBlendMode(e.renderer, SDL_BLENDMODE_BLEND);
    SetDrawColour(e, colour);
    SDL_RenderDrawLineF(e.renderer, x1, y1, x2, y2);
}

SDL_Surface* ReadFrame(Engine& e, bool /*ended*/)
{
    Flush(e);
    return ReadRendererOutput(e);
}

DWORD ReadPixel(Engine& e, int x, int y)
{
    Flush(e);
    int wx = 0, wy = 0;
    SDL_RenderLogicalToWindow(e.renderer, x + 0.5f, y + 0.5f, &wx, &wy);
    SDL_Rect r{wx, wy, 1, 1};
    DWORD p = 0;
    if (SDL_RenderReadPixels(e.renderer, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0)
        return 0;
    return p;
}

void Shutdown(Engine& e)
{
    e.batchRuns.clear();
    e.batchVerts.clear();
    e.batchIndices.clear();
    e.covers.clear();
    e.clearPending = e.holdingCovers = false;
}

} // namespace

const Backend kAcceleratedBackend = {
    .name = "accelerated",
    .redFirst = true,
    .makeTexture = MakeTexture,
    .freeTexture = FreeTexture,
    .beginScene = BeginScene,
    .quad = Quad,
    .clear = Clear,
    .line = Line,
    .flush = Flush,
    .endScene = Flush,
    .readFrame = ReadFrame,
    .readPixel = ReadPixel,
    .shutdown = Shutdown,
};

} // namespace mwt_engine
