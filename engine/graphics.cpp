// Scenes, quads, lines, textures and screenshots, drawn with SDL_Renderer.
//
// Quads go through SDL_RenderGeometry with float texture coordinates, so
// fractional texture rectangles, rotation and mirrored or empty rectangles
// draw exactly. Consecutive quads with the same texture and blend mode are
// collected and sent in one call; the batch is flushed when either changes
// and before anything else touches the frame (clear, line, pixel reads, end
// of the scene).
//
// With SDL's software renderer the engine draws the frame itself instead
// (softraster.cpp, several times faster than SDL's triangle path): quads,
// clears and lines go at once into a frame in memory at the logical size,
// which Gfx_EndScene hands to SDL as one texture copy (scaled and
// letterboxed by SDL in full screen). Textures then live in memory only.
#include "internal.h"
#include "softraster.h"

#include <SDL_image.h>

#include <cstring>

namespace mwt_engine {

namespace {

const TextureInfo* FindTexture(const Engine& e, HTEXTURE tex)
{
    if (!tex)
        return nullptr;
    auto it = e.textures.find(tex);
    return it == e.textures.end() ? nullptr : &it->second;
}

// The software path's frame, made on first use.
soft::Target SoftTarget(Engine& e)
{
    if (!e.softFrame) {
        e.softFrame = SDL_CreateRGBSurfaceWithFormat(0, e.screenWidth, e.screenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!e.softFrame) {
            fprintf(stderr, "engine: cannot make the frame: %s\n", SDL_GetError());
            return soft::Target{};
        }
        SDL_FillRect(e.softFrame, nullptr, 0xFF000000u);
    }
    return soft::Target{static_cast<uint32_t*>(e.softFrame->pixels), e.softFrame->w, e.softFrame->h,
                        e.softFrame->pitch / 4};
}

// The output is larger than the logical screen (full screen): SDL scales the
// software path's frame up when it is presented.
bool SoftFrameScaled(const Engine& e)
{
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(e.renderer, &ow, &oh);
    return ow != e.screenWidth || oh != e.screenHeight;
}

// Hands the software path's frame to the renderer (the caller presents).
void PresentSoftFrame(Engine& e)
{
    if (!e.softFrame)
        return;
    if (!e.softPresent) {
        // The window's own layout (the alpha byte unused) makes SDL's copy a
        // plain memory copy; ARGB8888 has the same bytes.
        Uint32 format = SDL_GetWindowPixelFormat(e.window) == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                                     : SDL_PIXELFORMAT_ARGB8888;
        e.softPresent = SDL_CreateTexture(e.renderer, format, SDL_TEXTUREACCESS_STREAMING, e.softFrame->w,
                                          e.softFrame->h);
        if (!e.softPresent) {
            fprintf(stderr, "engine: cannot present the frame: %s\n", SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(e.softPresent, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(e.softPresent, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(e.softPresent, nullptr, e.softFrame->pixels, e.softFrame->pitch);
    if (SoftFrameScaled(e)) { // letterbox bars
        SDL_SetRenderDrawColor(e.renderer, 0, 0, 0, 255);
        SDL_RenderClear(e.renderer);
    }
    SDL_RenderCopy(e.renderer, e.softPresent, nullptr, nullptr);
}

SDL_Color ToColor(DWORD c)
{
    return SDL_Color{Uint8(GETR(c)), Uint8(GETG(c)), Uint8(GETB(c)), Uint8(GETA(c))};
}

// The part of the output that shows the logical screen, in output pixels.
SDL_Rect ScreenRect(const Engine& e)
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    SDL_RenderLogicalToWindow(e.renderer, 0, 0, &x0, &y0);
    SDL_RenderLogicalToWindow(e.renderer, float(e.screenWidth), float(e.screenHeight), &x1, &y1);
    if (x1 <= x0 || y1 <= y0)
        return SDL_Rect{0, 0, e.screenWidth, e.screenHeight};
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// The frame as drawn so far, as an ARGB8888 surface in output pixels (as
// shown: in full screen larger than the logical screen). softCopied: the
// software path's frame has been handed to the renderer already.
SDL_Surface* ReadFrame(Engine& e, bool softCopied = false)
{
    if (e.softwareRenderer) {
        SoftTarget(e);
        if (!e.softFrame)
            return nullptr;
        if (!SoftFrameScaled(e))
            return SDL_DuplicateSurface(e.softFrame);
        if (!softCopied)
            PresentSoftFrame(e); // scaled as it will be shown, then read back below
    }
    FlushBatch(e);
    SDL_Rect r = ScreenRect(e);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return nullptr;
    if (SDL_RenderReadPixels(e.renderer, &r, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

DWORD SurfacePixel(const Engine& e, const SDL_Surface* s, int x, int y)
{
    // Logical pixel -> surface pixel (the same in a window).
    int sx = int((x + 0.5) * s->w / e.screenWidth);
    int sy = int((y + 0.5) * s->h / e.screenHeight);
    if (sx < 0 || sy < 0 || sx >= s->w || sy >= s->h)
        return 0;
    DWORD p;
    memcpy(&p, static_cast<const Uint8*>(s->pixels) + sy * s->pitch + sx * 4, 4);
    return p;
}

bool IsOpaque(const SDL_Surface* s)
{
    for (int y = 0; y < s->h; y++) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x++)
            if ((row[x] >> 24) != 0xFF)
                return false;
    }
    return true;
}

SDL_Texture* MakeSdlTexture(Engine& e, SDL_Surface* s);

// A texture from an ARGB8888 surface; 0 on failure.
HTEXTURE AddTexture(Engine& e, SDL_Surface* s)
{
    if (!e.renderer || !s || s->w <= 0 || s->h <= 0)
        return 0;
    TextureInfo info;
    info.width = s->w;
    info.height = s->h;
    info.opaque = IsOpaque(s);
    if (e.softwareRenderer) {
        info.pixels.resize(size_t(s->w) * size_t(s->h));
        for (int y = 0; y < s->h; y++)
            memcpy(info.pixels.data() + size_t(y) * size_t(s->w), static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                   size_t(s->w) * 4);
    } else {
        info.texture = MakeSdlTexture(e, s);
        if (!info.texture)
            return 0;
    }
    HTEXTURE handle = e.nextTexture++;
    if (!handle) // wrapped after four billion textures
        handle = e.nextTexture++;
    e.textures[handle] = std::move(info);
    return handle;
}

SDL_Texture* MakeSdlTexture(Engine& e, SDL_Surface* s)
{
    SDL_Texture* t = SDL_CreateTexture(e.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (!t) {
        fprintf(stderr, "engine: cannot make a %dx%d texture: %s\n", s->w, s->h, SDL_GetError());
        return 0;
    }
    SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

} // namespace

bool DecodePicture(const std::vector<unsigned char>& bytes, SDL_Surface** out)
{
    *out = nullptr;
    if (bytes.empty())
        return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s)
        return false;
    *out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return *out != nullptr;
}

void FlushBatch(Engine& e)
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

void GraphicsShutdown(Engine& e)
{
    e.batchVerts.clear();
    e.batchIndices.clear();
    e.batchTexture = nullptr;
    for (auto& t : e.textures)
        if (t.second.texture)
            SDL_DestroyTexture(t.second.texture);
    e.textures.clear();
    if (e.lastFrame)
        SDL_FreeSurface(e.lastFrame);
    e.lastFrame = nullptr;
    if (e.softPresent)
        SDL_DestroyTexture(e.softPresent);
    e.softPresent = nullptr;
    if (e.softFrame)
        SDL_FreeSurface(e.softFrame);
    e.softFrame = nullptr;
    e.inScene = false;
}

void ApplyFullscreen(Engine& e)
{
    if (!e.window)
        return;
    FlushBatch(e);
    SDL_SetWindowFullscreen(e.window, e.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (e.windowed) {
        SDL_SetWindowSize(e.window, e.screenWidth, e.screenHeight);
        SDL_SetWindowPosition(e.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    SDL_RenderSetLogicalSize(e.renderer, e.screenWidth, e.screenHeight);
}

void ApplyIcon(Engine& e)
{
    if (!e.window || e.icon.empty())
        return;
    std::vector<unsigned char> bytes;
    SDL_Surface* s = nullptr;
    if (gEngine->api.Resource_Load(e.icon.c_str(), bytes) && DecodePicture(bytes, &s)) {
        SDL_SetWindowIcon(e.window, s);
        SDL_FreeSurface(s);
    }
}

} // namespace mwt_engine

using namespace mwt_engine;

bool HGE::Gfx_BeginScene()
{
    Engine& e = *gEngine;
    if (!e.renderer)
        return false;
    e.inScene = true;
    e.batchVerts.clear();
    e.batchIndices.clear();
    if (e.softwareRenderer) {
        soft::Fill(SoftTarget(e), 0xFF000000u);
        return true;
    }
    // What a frame starts with is undefined after a present; make it black.
    SDL_SetRenderDrawColor(e.renderer, 0, 0, 0, 255);
    SDL_RenderClear(e.renderer);
    return true;
}

void HGE::Gfx_EndScene()
{
    Engine& e = *gEngine;
    if (!e.renderer || !e.inScene)
        return;
    FlushBatch(e);
    if (e.softwareRenderer)
        PresentSoftFrame(e);
    if (e.keepFrames || e.keepThisFrame) {
        if (e.lastFrame)
            SDL_FreeSurface(e.lastFrame);
        e.lastFrame = ReadFrame(e, true);
    }
    e.keepThisFrame = false;
    SDL_RenderPresent(e.renderer);
    e.inScene = false;
}

void HGE::Gfx_Clear(DWORD color)
{
    Engine& e = *gEngine;
    if (!e.renderer)
        return;
    if (e.softwareRenderer) {
        soft::Fill(SoftTarget(e), color);
        return;
    }
    FlushBatch(e);
    SDL_SetRenderDrawColor(e.renderer, Uint8(GETR(color)), Uint8(GETG(color)), Uint8(GETB(color)),
                           Uint8(GETA(color)));
    SDL_RenderClear(e.renderer);
}

void HGE::Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color, float /*z*/)
{
    Engine& e = *gEngine;
    if (!e.renderer)
        return;
    if (e.softwareRenderer) {
        soft::DrawLine(SoftTarget(e), x1, y1, x2, y2, color);
        return;
    }
    FlushBatch(e);
    SDL_SetRenderDrawBlendMode(e.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(e.renderer, Uint8(GETR(color)), Uint8(GETG(color)), Uint8(GETB(color)),
                           Uint8(GETA(color)));
    SDL_RenderDrawLineF(e.renderer, x1, y1, x2, y2);
}

void HGE::Gfx_RenderQuad(const hgeQuad* quad)
{
    Engine& e = *gEngine;
    if (!e.renderer || !quad)
        return;
    const TextureInfo* info = FindTexture(e, quad->tex);
    // Bit 2 set: alpha blending; clear: the colour times alpha is added.
    SDL_BlendMode mode = (quad->blend & BLEND_ALPHABLEND) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD;
    if (mode == SDL_BLENDMODE_BLEND && info && info->opaque &&
        (quad->v[0].col & quad->v[1].col & quad->v[2].col & quad->v[3].col) >> 24 == 0xFF)
        mode = SDL_BLENDMODE_NONE; // nothing to blend: a plain copy is faster

    if (e.softwareRenderer) {
        soft::Texture st;
        if (info)
            st = soft::Texture{info->pixels.data(), info->width, info->height};
        soft::Blend b = mode == SDL_BLENDMODE_NONE ? soft::Blend::Copy
                        : mode == SDL_BLENDMODE_ADD ? soft::Blend::Add
                                                    : soft::Blend::Alpha;
        soft::DrawQuad(SoftTarget(e), info ? &st : nullptr, *quad, b);
        return;
    }
    SDL_Texture* tex = info ? info->texture : nullptr;

    if (tex != e.batchTexture || mode != e.batchBlend) {
        FlushBatch(e);
        e.batchTexture = tex;
        e.batchBlend = mode;
    }
    int base = int(e.batchVerts.size());
    for (const hgeVertex& v : quad->v) {
        SDL_Vertex sv;
        sv.position = SDL_FPoint{v.x, v.y};
        sv.color = ToColor(v.col);
        sv.tex_coord = SDL_FPoint{v.tx, v.ty};
        e.batchVerts.push_back(sv);
    }
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order)
        e.batchIndices.push_back(base + i);
}

bool HGE::Gfx_SaveScreenshot(const char* file)
{
    Engine& e = *gEngine;
    if (!e.renderer || !file)
        return false;
    e.keepFrames = true;
    std::string path = ResolvePath(file, true);
    if (path.empty())
        return false;
    SDL_Surface* s = nullptr;
    bool own = false;
    if (e.inScene || !e.lastFrame) {
        s = ReadFrame(e);
        own = true;
    } else {
        s = e.lastFrame;
    }
    if (!s)
        return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (own)
        SDL_FreeSurface(s);
    return ok;
}

DWORD HGE::Gfx_GetPixel(int x, int y)
{
    Engine& e = *gEngine;
    if (!e.renderer || x < 0 || y < 0 || x >= e.screenWidth || y >= e.screenHeight)
        return 0;
    e.keepFrames = true; // from now on every finished frame is kept for reading
    if (!e.inScene && e.lastFrame)
        return SurfacePixel(e, e.lastFrame, x, y);
    if (e.softwareRenderer) { // the frame being drawn, or the last one presented
        SoftTarget(e);
        return e.softFrame ? SurfacePixel(e, e.softFrame, x, y) : 0;
    }
    // The frame being drawn (with the software renderer this also holds the
    // last presented frame).
    FlushBatch(e);
    int wx = 0, wy = 0;
    SDL_RenderLogicalToWindow(e.renderer, x + 0.5f, y + 0.5f, &wx, &wy);
    SDL_Rect r{wx, wy, 1, 1};
    DWORD p = 0;
    if (SDL_RenderReadPixels(e.renderer, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0)
        return 0;
    return p;
}

HTEXTURE HGE::Texture_Load(const char* filename, DWORD /*size*/, bool /*bMipmap*/)
{
    Engine& e = *gEngine;
    if (!e.renderer || !filename)
        return 0;
    std::vector<unsigned char> bytes;
    SDL_Surface* s = nullptr;
    if (!Resource_Load(filename, bytes) || !DecodePicture(bytes, &s)) {
        fprintf(stderr, "engine: cannot load the texture %s\n", filename);
        return 0;
    }
    HTEXTURE t = AddTexture(e, s);
    SDL_FreeSurface(s);
    return t;
}

HTEXTURE HGE::Texture_FromPixels(const DWORD* pixels, int width, int height)
{
    Engine& e = *gEngine;
    if (!e.renderer || !pixels || width <= 0 || height <= 0)
        return 0;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<DWORD*>(pixels), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    HTEXTURE t = AddTexture(e, s);
    if (s)
        SDL_FreeSurface(s);
    return t;
}

void HGE::Texture_Free(HTEXTURE tex)
{
    Engine& e = *gEngine;
    auto it = e.textures.find(tex);
    if (!tex || it == e.textures.end())
        return;
    if (it->second.texture && e.batchTexture == it->second.texture) {
        FlushBatch(e);
        e.batchTexture = nullptr;
    }
    if (it->second.texture)
        SDL_DestroyTexture(it->second.texture);
    e.textures.erase(it);
}

int HGE::Texture_GetWidth(HTEXTURE tex, bool /*bOriginal*/)
{
    const TextureInfo* info = FindTexture(*gEngine, tex);
    return info ? info->width : 0;
}

int HGE::Texture_GetHeight(HTEXTURE tex, bool /*bOriginal*/)
{
    const TextureInfo* info = FindTexture(*gEngine, tex);
    return info ? info->height : 0;
}
