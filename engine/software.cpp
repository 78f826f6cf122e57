// The software backend, used with SDL's software renderer: the engine draws
// the frame itself (softraster.cpp, several times faster than SDL's triangle
// path). Quads, clears and lines are recorded as they come and drawn, in
// strips on a few threads, into a frame in memory at the logical size: the
// worker threads draw the recording in batches while the game goes on
// recording, and the rest is drawn when the scene ends (or before anything
// reads the frame or frees a texture); that frame is the pixels of a
// streaming texture. At the end of the scene the drawing threads copy it,
// strip by strip, into the window's surface where it is shown at its own
// size; scaled, the engine stretches it there itself or SDL copies the
// texture. Textures live in memory only.
#include "backend.h"
#include "softstretch.h"

#include <cstring>

namespace mwt_engine {

namespace {

// A 32-bit surface's pixels as a target.
soft::Target SurfaceTarget(const SDL_Surface* s)
{
    return soft::Target{static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

// The frame while it is locked for drawing, else no target.
soft::Target Locked(const Engine& e) { return e.softFrame ? SurfaceTarget(e.softFrame) : soft::Target{}; }

// The frame lives in the streaming texture it is presented through: SDL's
// software renderer keeps such a texture as a surface in memory, and locking
// it gives that surface's own pixels, so the frame is drawn where SDL copies
// it from (no upload of a second frame) and stays there between locks. The
// texture is locked while softFrame (a surface over the locked pixels) is
// set, and unlocked only for the copy to the output.
soft::Target Frame(Engine& e)
{
    bool made = false;
    if (!e.softPresent) {
        // The window's own layout (the alpha byte unused) makes SDL's copy a
        // plain memory copy; ARGB8888 has the same bytes.
        Uint32 format = SDL_GetWindowPixelFormat(e.window) == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                                     : SDL_PIXELFORMAT_ARGB8888;
        e.softPresent =
            SDL_CreateTexture(e.renderer, format, SDL_TEXTUREACCESS_STREAMING, e.screenWidth, e.screenHeight);
        if (!e.softPresent) {
            ReportError(e, "cannot make the frame: %s", SDL_GetError());
            return soft::Target{};
        }
        SDL_SetTextureBlendMode(e.softPresent, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(e.softPresent, SDL_ScaleModeLinear);
        made = true;
    }
    if (!e.softFrame) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(e.softPresent, nullptr, &pixels, &pitch) != 0) {
            ReportError(e, "cannot draw the frame: %s", SDL_GetError());
            return soft::Target{};
        }
        e.softFrame = SDL_CreateRGBSurfaceWithFormatFrom(pixels, e.screenWidth, e.screenHeight, 32, pitch,
                                                         SDL_PIXELFORMAT_ARGB8888);
        if (!e.softFrame) {
            SDL_UnlockTexture(e.softPresent);
            ReportError(e, "cannot draw the frame: %s", SDL_GetError());
            return soft::Target{};
        }
        if (made)
            SDL_FillRect(e.softFrame, nullptr, 0xFF000000u);
    }
    return Locked(e);
}

// Ends drawing into the frame until the next Frame (the texture unlocked).
void Unlock(Engine& e)
{
    if (!e.softFrame)
        return;
    SDL_FreeSurface(e.softFrame); // the surface only: the pixels are the texture's
    e.softFrame = nullptr;
    SDL_UnlockTexture(e.softPresent);
}

soft::FrameDrawer& Drawer(Engine& e)
{
    if (!e.softDrawer)
        e.softDrawer = new soft::FrameDrawer(soft::RasterThreads());
    return *e.softDrawer;
}

// The drawer, drawing into the frame while the game records when the frame
// is locked for drawing (from the start of the scene until something reads
// it or it is presented).
soft::FrameDrawer& Recording(Engine& e)
{
    soft::FrameDrawer& d = Drawer(e);
    if (!d.Started() && e.softFrame)
        d.Start(Locked(e));
    return d;
}

// Draws what is recorded into the frame.
void DrawRecorded(Engine& e)
{
    if (e.softDrawer && !e.softDrawer->Idle())
        e.softDrawer->Finish(Frame(e));
}

// The output is larger than the logical screen (full screen on a larger
// desktop): the frame is stretched when it is presented.
bool Scaled(const Engine& e)
{
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(e.renderer, &ow, &oh);
    return ow != e.screenWidth || oh != e.screenHeight;
}

// The window's surface (the pixels SDL presents) where the engine can write
// it directly: a 32-bit layout with the frame's bytes, needing no lock.
// Null otherwise (SDL copies the frame's texture there instead).
SDL_Surface* WindowSurface(Engine& e)
{
    SDL_Surface* out = SDL_GetWindowSurface(e.window);
    if (!out || SDL_MUSTLOCK(out) ||
        (out->format->format != SDL_PIXELFORMAT_RGB888 && out->format->format != SDL_PIXELFORMAT_ARGB8888))
        return nullptr;
    return out;
}

// The frame stretched by the engine itself straight into the window's
// surface, with black bars around it; false (nothing drawn) where there is
// no room to stretch it into.
bool StretchToWindow(Engine& e, SDL_Surface* out)
{
    static soft::StretchPlan plan;
    SDL_Rect r = ScreenRect(e);
    SDL_Rect all{0, 0, out->w, out->h};
    if (!SDL_IntersectRect(&r, &all, &r) || !soft::PlanStretch(plan, e.screenWidth, e.screenHeight, r.w, r.h))
        return false;
    const SDL_Rect bars[4] = {{0, 0, out->w, r.y},
                              {0, r.y + r.h, out->w, out->h - r.y - r.h},
                              {0, r.y, r.x, r.h},
                              {r.x + r.w, r.y, out->w - r.x - r.w, r.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0)
            SDL_FillRect(out, &bar, SDL_MapRGB(out->format, 0, 0, 0));
    const soft::Target from = Locked(e), to = SurfaceTarget(out);
    soft::StretchRows(plan, from.pixels, from.pitch, to.pixels + size_t(r.y) * to.pitch + r.x, to.pitch, 0, r.h);
    return true;
}

// Hands the frame to the renderer (the caller presents).
void Present(Engine& e)
{
    const bool scaled = Scaled(e);
    SDL_Surface* window = WindowSurface(e);
    if (!scaled && window && window->w == e.screenWidth && window->h == e.screenHeight) {
        // The strips copy themselves into the window's surface as they are
        // drawn, on the drawing threads, instead of SDL's copy of the whole
        // frame on this one.
        const soft::Target frame = Frame(e);
        if (frame.pixels) {
            const soft::Target to = SurfaceTarget(window);
            Drawer(e).Finish(frame, &to);
            Unlock(e);
            return;
        }
    }
    DrawRecorded(e);
    Frame(e); // also when nothing new was drawn
    if (!e.softFrame)
        return;
    const bool stretched = scaled && window && StretchToWindow(e, window);
    Unlock(e);
    if (stretched)
        return;
    if (scaled) { // letterbox bars
        SDL_SetRenderDrawColor(e.renderer, 0, 0, 0, 255);
        SDL_RenderClear(e.renderer);
    }
    SDL_RenderCopy(e.renderer, e.softPresent, nullptr, nullptr);
}

bool MakeTexture(Engine& /*e*/, Picture& picture, TextureInfo& out)
{
    out.pixels = std::move(picture.pixels); // the one copy of the picture
    return true;
}

void FreeTexture(Engine& e, TextureInfo& t)
{
    DrawRecorded(e); // the frame may still have to read it
    t.pixels.reset();
}

void BeginScene(Engine& e)
{
    Frame(e);
    Recording(e).Fill(0xFF000000u);
}

void Quad(Engine& e, const TextureInfo* info, const hgeQuad& q, Blend blend)
{
    soft::Texture st;
    if (info)
        st = soft::Texture{info->pixels.get(), info->width, info->height};
    Recording(e).Quad(info ? &st : nullptr, q, blend);
}

void Clear(Engine& e, DWORD colour)
{
    Recording(e).Fill(colour);
}

void Line(Engine& e, float x1, float y1, float x2, float y2, DWORD colour)
{
    Recording(e).Line(x1, y1, x2, y2, colour);
}

void Flush(Engine& e)
{
    DrawRecorded(e);
}

SDL_Surface* ReadFrame(Engine& e, bool ended)
{
    DrawRecorded(e);
    Frame(e);
    if (!e.softFrame)
        return nullptr;
    if (!Scaled(e))
        return SDL_DuplicateSurface(e.softFrame);
    if (!ended)
        Present(e); // scaled as it will be shown, then read back
    return ReadRendererOutput(e);
}

DWORD ReadPixel(Engine& e, int x, int y)
{
    // The frame being drawn, or the last one presented.
    DrawRecorded(e);
    Frame(e);
    return e.softFrame ? SurfacePixel(e, e.softFrame, x, y) : 0;
}

void Shutdown(Engine& e)
{
    delete e.softDrawer; // what is recorded is dropped
    e.softDrawer = nullptr;
    Unlock(e);
    if (e.softPresent)
        SDL_DestroyTexture(e.softPresent);
    e.softPresent = nullptr;
}

} // namespace

const Backend kSoftwareBackend = {
    .name = "software",
    .makeTexture = MakeTexture,
    .freeTexture = FreeTexture,
    .beginScene = BeginScene,
    .quad = Quad,
    .clear = Clear,
    .line = Line,
    .flush = Flush,
    .endScene = Present,
    .readFrame = ReadFrame,
    .readPixel = ReadPixel,
    .shutdown = Shutdown,
};

} // namespace mwt_engine
