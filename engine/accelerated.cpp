// The accelerated backend: SDL_Renderer on the GPU (OpenGL or whatever SDL
// picked).
//
// Quads go through SDL_RenderGeometry with float texture coordinates, so
// fractional texture rectangles, rotation and mirrored or empty rectangles
// draw exactly, with linear filtering. Consecutive quads with the same
// texture and blend mode are collected and sent in one call; the batch is
// flushed when either changes and before anything else touches the frame
// (clear, line, pixel reads, end of the scene).
#include "backend.h"

namespace mwt_engine {

namespace {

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

void Flush(Engine& e)
{
    if (e.batchIndices.empty())
        return;
    if (e.batchTexture)
        SDL_SetTextureBlendMode(e.batchTexture, e.batchBlend);
    else
        SDL_SetRenderDrawBlendMode(e.renderer, e.batchBlend);
    SDL_RenderGeometry(e.renderer, e.batchTexture, e.batchVerts.data(), int(e.batchVerts.size()),
                       e.batchIndices.data(), int(e.batchIndices.size()));
    e.batchVerts.clear();
    e.batchIndices.clear();
}

bool MakeTexture(Engine& e, Picture& p, TextureInfo& out)
{
    SDL_Texture* t =
        SDL_CreateTexture(e.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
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
    if (e.batchTexture == t.texture) { // draw what uses it while it lives
        Flush(e);
        e.batchTexture = nullptr;
    }
    SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
}

void BeginScene(Engine& e)
{
    e.batchVerts.clear();
    e.batchIndices.clear();
    // What a frame starts with is undefined after a present; make it black.
    SDL_SetRenderDrawColor(e.renderer, 0, 0, 0, 255);
    SDL_RenderClear(e.renderer);
}

void Quad(Engine& e, const TextureInfo* info, const hgeQuad& q, Blend blend)
{
    SDL_Texture* tex = info ? info->texture : nullptr;
    SDL_BlendMode mode = ToSdl(blend);
    if (tex != e.batchTexture || mode != e.batchBlend) {
        Flush(e);
        e.batchTexture = tex;
        e.batchBlend = mode;
    }
    int base = int(e.batchVerts.size());
    for (const hgeVertex& v : q.v) {
        SDL_Vertex sv;
        sv.position = SDL_FPoint{v.x, v.y};
        sv.color = SDL_Color{Uint8(GETR(v.col)), Uint8(GETG(v.col)), Uint8(GETB(v.col)), Uint8(GETA(v.col))};
        sv.tex_coord = SDL_FPoint{v.tx, v.ty};
        e.batchVerts.push_back(sv);
    }
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order)
        e.batchIndices.push_back(base + i);
}

void Clear(Engine& e, DWORD colour)
{
    Flush(e);
    SetDrawColour(e, colour);
    SDL_RenderClear(e.renderer);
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
    e.batchVerts.clear();
    e.batchIndices.clear();
    e.batchTexture = nullptr;
}

} // namespace

const Backend kAcceleratedBackend = {
    .name = "accelerated",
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
