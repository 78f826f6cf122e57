// Scenes, quads, lines, textures and screenshots: the part both renderer
// backends share (backend.h). The engine's graphics calls check their
// arguments, apply the blend rule, keep the texture handles and the finished
// frames, and hand the drawing to the backend chosen at initiate.
#include "backend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace mwt_engine {

namespace {

// Handle 0 and a handle that was never given out or has been freed both give null, so callers need
// one test. The pointer leads into the texture map and is good only while that entry stays in it.
const TextureInfo* FindTexture(const Engine& e, HTEXTURE tex)
{
    if (!tex)
        return nullptr;
    auto it = e.textures.find(tex);
    return it == e.textures.end() ? nullptr : &it->second;
}

// A texture from a decoded picture, which the backend may take over; 0 on
// failure.
HTEXTURE AddTexture(Engine& e, Picture& picture)
{
    // Refuses the picture before the backend sees it, so makeTexture can count on pixels and
    // positive sides.
    if (!e.renderer || !picture.pixels || picture.width <= 0 || picture.height <= 0)
        return 0;
    if (picture.redFirst != e.backend->redFirst) { // red and blue change places
        uint32_t* p = picture.pixels.get();
        // Alpha and green stay in place while the outer colours swap: 0xFF112233 keeps 0xFF002200,
        // gains 0x11 at the bottom and 0x33 in the red place, and becomes 0xFF332211. The loop
        // works in place, so redFirst must be updated with it or a second pass would swap the
        // colours back.
        for (size_t i = 0, n = size_t(picture.width) * size_t(picture.height); i < n; i++)
            p[i] = (p[i] & 0xFF00FF00u) | ((p[i] >> 16) & 0xFFu) | ((p[i] & 0xFFu) << 16);
        picture.redFirst = e.backend->redFirst;
    }
    TextureInfo info;
    info.width = picture.width;
    info.height = picture.height;
    info.opaque = picture.opaque;
    // The map entry is made only after the backend has succeeded, so a failure leaves no handle
    // behind.
    if (!e.backend->makeTexture(e, picture, info))
        return 0;
    HTEXTURE handle = e.nextTexture++;
    // 0 means "no texture" to every caller, so it must never be given out as a handle.
    if (!handle) // wrapped after four billion textures
        handle = e.nextTexture++;
    e.textures[handle] = std::move(info);
    return handle;
}

} // namespace

// Maps two opposite corners of the logical screen to window coordinates; the rectangle between
// them leaves out any bars beside a scaled picture. If the corners come back empty or reversed,
// the logical size itself is used.
SDL_Rect ScreenRect(const Engine& e)
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    SDL_RenderLogicalToWindow(e.renderer, 0, 0, &x0, &y0);
    SDL_RenderLogicalToWindow(e.renderer, float(e.screenWidth), float(e.screenHeight), &x1, &y1);
    if (x1 <= x0 || y1 <= y0)
        return SDL_Rect{0, 0, e.screenWidth, e.screenHeight};
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// The caller owns the returned surface and must free it; null means that creating it or reading
// into it failed. ARGB8888 gives each pixel the 0xAARRGGBB layout that SurfacePixel copies out
// unchanged.
SDL_Surface* ReadRendererOutput(Engine& e)
{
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
    // The half takes the centre of the logical pixel, so a scaled frame is sampled inside the
    // right block. With a 600-high screen on a 1200-high surface, y = 10 gives 10.5 * 1200 / 600 =
    // 21, the second of rows 20 and 21.
    int sy = int((y + 0.5) * s->h / e.screenHeight);
    if (sx < 0 || sy < 0 || sx >= s->w || sy >= s->h)
        return 0;
    DWORD p;
    // Rows are pitch bytes apart, which may be more than width * 4, so the address is built in
    // bytes. The surface must have four bytes a pixel.
    memcpy(&p, static_cast<const Uint8*>(s->pixels) + sy * s->pitch + sx * 4, 4);
    return p;
}

void GraphicsShutdown(Engine& e)
{
    e.backend->shutdown(e); // first: nothing held back is drawn any more
    // Textures are freed after the backend's own shutdown, so freeTexture has to work in that
    // state. Clearing the map afterwards makes all old handles unknown.
    for (auto& t : e.textures)
        e.backend->freeTexture(e, t.second);
    e.textures.clear();
    if (e.lastFrame)
        SDL_FreeSurface(e.lastFrame);
    e.lastFrame = nullptr;
    e.inScene = false;
}

// Picks a mode of exactly w by h and returns false, with chosen untouched, when there is none or
// the desktop already has that size.
bool ChooseFullscreenMode(int w, int h, const SDL_DisplayMode& desktop, const std::vector<SDL_DisplayMode>& modes,
                          SDL_DisplayMode& chosen)
{
    if (desktop.w == w && desktop.h == h)
        return false; // the desktop itself shows the frame at its own size
    const SDL_DisplayMode* best = nullptr;
    for (const SDL_DisplayMode& m : modes) {
        if (m.w != w || m.h != h)
            continue;
        // The desktop's refresh rate where the size has it, else the highest.
        const bool same = m.refresh_rate == desktop.refresh_rate;
        // With a 60 Hz desktop and modes of 75, 60 and 85 Hz, 75 is taken first, 60 replaces it as
        // the desktop's rate, and 85 can no longer win. Without the 60 Hz mode, 85 would win as
        // the highest.
        if (!best || (same && best->refresh_rate != desktop.refresh_rate) ||
            (!same && best->refresh_rate != desktop.refresh_rate && m.refresh_rate > best->refresh_rate))
            best = &m;
    }
    if (!best)
        return false;
    chosen = *best;
    return true;
}

void ApplyFullscreen(Engine& e)
{
    if (!e.window)
        return;
    // Drawing held back so far belongs to the old window size, so it goes out before the window
    // changes.
    if (e.backend && e.renderer) // not while the window is being made
        e.backend->flush(e);
    // Cleared first, so that it ends up true only when both steps of the mode switch below
    // succeed.
    e.ownDisplayMode = false;
    if (e.windowed) {
        SDL_SetWindowFullscreen(e.window, 0);
        SDL_SetWindowSize(e.window, e.screenWidth, e.screenHeight);
        SDL_SetWindowPosition(e.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
        // A display mode of the logical size where the display has one:
        // then each frame is one copy at its own size instead of a copy
        // stretched to the whole desktop.
        const int display = std::max(SDL_GetWindowDisplayIndex(e.window), 0);
        SDL_DisplayMode desktop{}, mode{};
        std::vector<SDL_DisplayMode> modes;
        for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; i++)
            if (SDL_GetDisplayMode(display, i, &mode) == 0)
                modes.push_back(mode);
        // The mode is set on the window before full screen is entered, because
        // SDL_WINDOW_FULLSCREEN uses the window's display mode. A failure at any step falls
        // through to the desktop full screen below.
        if (SDL_GetDesktopDisplayMode(display, &desktop) == 0 &&
            ChooseFullscreenMode(e.screenWidth, e.screenHeight, desktop, modes, mode))
            e.ownDisplayMode = SDL_SetWindowDisplayMode(e.window, &mode) == 0 &&
                               SDL_SetWindowFullscreen(e.window, SDL_WINDOW_FULLSCREEN) == 0;
        if (!e.ownDisplayMode)
            SDL_SetWindowFullscreen(e.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    if (e.renderer)
        SDL_RenderSetLogicalSize(e.renderer, e.screenWidth, e.screenHeight);
}

void ApplyIcon(Engine& e)
{
    // A missing icon file is passed over silently below, while one that is found but cannot be
    // decoded is reported.
    if (!e.window || e.icon.empty())
        return;
    std::vector<unsigned char> bytes;
    Picture picture;
    if (!gEngine->api.Resource_Load(e.icon.c_str(), bytes))
        return;
    if (DecodePicture(bytes, MaxIconSide, picture)) {
        // The surface borrows the picture's pixels instead of copying them, so the picture must
        // outlive it. Freeing the surface leaves the pixels to the picture, and SDL keeps its own
        // copy of the icon.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.get(), picture.width, picture.height, 32,
                                                            picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (s) {
            SDL_SetWindowIcon(e.window, s);
            SDL_FreeSurface(s);
        }
    } else {
        ReportError(e, "cannot use the icon %s: %s", e.icon.c_str(), SDL_GetError());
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
    e.backend->beginScene(e);
    return true;
}

void HGE::Gfx_EndScene()
{
    Engine& e = *gEngine;
    // An end without a matching begin does nothing, so no frame is presented twice.
    if (!e.renderer || !e.inScene)
        return;
    e.backend->endScene(e);
    // keepFrames stays on once a screenshot or pixel read has asked for it; keepThisFrame holds
    // for one frame and is set by a scripted screenshot. Other frames skip the slow read back.
    if (e.keepFrames || e.keepThisFrame) {
        if (e.lastFrame)
            SDL_FreeSurface(e.lastFrame);
        // The copy is taken before the present, since SDL does not promise the back buffer's
        // contents afterwards. If the read fails, lastFrame is null and later reads turn to the
        // backend.
        e.lastFrame = e.backend->readFrame(e, true);
    }
    e.keepThisFrame = false;
    SDL_RenderPresent(e.renderer);
    e.inScene = false;
}

void HGE::Gfx_Clear(DWORD color)
{
    Engine& e = *gEngine;
    if (e.renderer)
        e.backend->clear(e, color);
}

void HGE::Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color, float /*z*/)
{
    Engine& e = *gEngine;
    if (e.renderer)
        e.backend->line(e, x1, y1, x2, y2, color);
}

void HGE::Gfx_RenderQuad(const hgeQuad* quad)
{
    Engine& e = *gEngine;
    if (!e.renderer || !quad)
        return;
    const TextureInfo* info = FindTexture(e, quad->tex);
    // Bit 2 set: alpha blending; clear: the colour times alpha is added.
    Blend blend = (quad->blend & BLEND_ALPHABLEND) ? Blend::Alpha : Blend::Add;
    // The AND of the four colours has a top byte of 0xFF only when every corner is fully opaque:
    // 0xFF with one 0x80 gives 0x80 and keeps blending. An untextured quad has no info and keeps
    // blending too.
    if (blend == Blend::Alpha && info && info->opaque &&
        (quad->v[0].col & quad->v[1].col & quad->v[2].col & quad->v[3].col) >> 24 == 0xFF)
        blend = Blend::Copy; // nothing to blend: a plain copy is faster
    e.backend->quad(e, info, *quad, blend);
}

bool HGE::Gfx_SaveScreenshot(const char* file)
{
    Engine& e = *gEngine;
    if (!e.renderer || !file)
        return false;
    // Set before the frame is looked up, so that even if this call finds no kept frame, the frames
    // finished later will be there.
    e.keepFrames = true;
    std::string path = ResolvePath(file, true);
    if (path.empty())
        return ReportError(e, "cannot save the screenshot %s: no such folder", file);
    SDL_Surface* s = nullptr;
    bool own = false;
    // Inside a scene the frame being drawn is read and the new surface is ours to free. Outside
    // one, the engine's kept frame is borrowed and must not be freed here.
    if (e.inScene || !e.lastFrame) {
        s = e.backend->readFrame(e, false);
        own = true;
    } else {
        s = e.lastFrame;
    }
    if (!s)
        return ReportError(e, "cannot save the screenshot %s: cannot read the frame", file);
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (own)
        SDL_FreeSurface(s);
    return ok || ReportError(e, "cannot save the screenshot %s: %s", file, IMG_GetError());
}

DWORD HGE::Gfx_GetPixel(int x, int y)
{
    Engine& e = *gEngine;
    // Coordinates are logical pixels. Outside the screen the answer is 0, the same as for a fully
    // transparent black pixel.
    if (!e.renderer || x < 0 || y < 0 || x >= e.screenWidth || y >= e.screenHeight)
        return 0;
    e.keepFrames = true; // from now on every finished frame is kept for reading
    if (!e.inScene && e.lastFrame)
        return SurfacePixel(e, e.lastFrame, x, y);
    return e.backend->readPixel(e, x, y);
}

HTEXTURE HGE::Texture_Load(const char* filename, DWORD /*size*/, bool /*bMipmap*/)
{
    Engine& e = *gEngine;
    if (!e.renderer || !filename)
        return 0;
    // Mostly decoded already by a read-ahead worker; else decoded here.
    std::vector<unsigned char> bytes;
    Picture picture;
    // On success either the picture already has pixels or bytes holds the file still to be
    // decoded. Each load makes a new texture, even for a name loaded before.
    if (!LoadPictureResource(e, filename, bytes, picture)) {
        ReportError(e, "cannot load the texture %s: no such file", filename);
        return 0;
    }
    const int maxSide = MaxTextureSide(e);
    // A picture decoded ahead is checked against the renderer's limit here; one decoded below gets
    // the limit passed to DecodePicture.
    if (picture.pixels && (picture.width > maxSide || picture.height > maxSide)) {
        ReportError(e, "cannot load the texture %s: a %dx%d picture (at most %d pixels a side)", filename,
                    picture.width, picture.height, maxSide);
        return 0;
    }
    if (!picture.pixels && !DecodePicture(bytes, maxSide, picture, e.backend->redFirst)) {
        ReportError(e, "cannot load the texture %s: %s", filename, SDL_GetError());
        return 0;
    }
    return AddTexture(e, picture);
}

HTEXTURE HGE::Texture_FromPixels(const DWORD* pixels, int width, int height)
{
    Engine& e = *gEngine;
    if (!e.renderer || !pixels || width <= 0 || height <= 0)
        return 0;
    // Multiplied as size_t because int would overflow: 50000 by 50000 is 2,500,000,000, past the
    // int limit of 2,147,483,647.
    const size_t count = size_t(width) * size_t(height);
    Picture picture;
    picture.pixels.reset(new (std::nothrow) uint32_t[count]);
    if (!picture.pixels)
        return 0;
    // The pixels are copied, so the caller may drop its array at once, and a colour swap in
    // AddTexture never touches it.
    memcpy(picture.pixels.get(), pixels, count * 4);
    picture.width = width;
    picture.height = height;
    picture.opaque = PictureOpaque(picture.pixels.get(), count);
    return AddTexture(e, picture);
}

void HGE::Texture_Free(HTEXTURE tex)
{
    Engine& e = *gEngine;
    auto it = e.textures.find(tex);
    // Freeing 0 or an unknown handle does nothing. The backend must release its part before the
    // erase, which destroys the info it works on.
    if (!tex || it == e.textures.end())
        return;
    e.backend->freeTexture(e, it->second);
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
