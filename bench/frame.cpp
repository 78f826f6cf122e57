// One representative play-field frame at 1280x720, drawn through the engine:
// two stretched 1024x1024 backdrop halves (no alpha), 130 tile and 130
// element sprites from one 64x64 atlas, 300 additive particles (rotated and
// scaled), 40 interface sprites and about 300 glyphs of text.
//
// Prints the median time per frame (wall clock and process CPU time) for the
// accelerated renderer ("opengl", kept even on Mesa's software rasteriser;
// "chosen", drawn on the path the game chooses there) and SDL's software
// renderer, each beside its floor (floor.h: one full-screen copy, or an
// upload and a copy) as ratios. The floor is measured on the same renderer
// between the frames ("chosen": apart, on the accelerated renderer). For
// the accelerated one on a machine without a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_frame
// Under the offscreen driver only the software renderer runs.
//   ./bench_frame [frames] [renderer...]
#include "BenchRenderers.h"
#include "floor.h"
#include "font.h"
#include "hge.h"
#include "sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

HGE* hge = nullptr;

// A picture with some structure (so nothing is uniform), opaque or with a
// soft alpha edge.
std::vector<DWORD> Picture(int w, int h, bool alpha, unsigned seed)
{
    std::vector<DWORD> px(size_t(w) * size_t(h));
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            DWORD a = 255;
            if (alpha) {
                int cx = x % 64 - 32, cy = y % 64 - 32;
                int d = 255 - (cx * cx + cy * cy) / 4;
                a = DWORD(std::clamp(d, 0, 255));
            }
            px[size_t(y) * size_t(w) + size_t(x)] =
                ARGB(a, (x * 7 + seed) & 255, (y * 5 + seed * 3) & 255, ((x ^ y) + seed) & 255);
        }
    return px;
}

HTEXTURE MakeTexture(int w, int h, bool alpha, unsigned seed)
{
    std::vector<DWORD> px = Picture(w, h, alpha, seed);
    return hge->Texture_FromPixels(px.data(), w, h);
}

// Writes a font description and its glyph picture (16x16 glyphs of 14x20)
// into dir and returns the description's name.
std::string MakeFont(const std::string& dir)
{
    const int gw = 14, gh = 20, cell = 16;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16 * cell, 8 * 24, 32, SDL_PIXELFORMAT_ARGB8888);
    std::vector<DWORD> px = Picture(s->w, s->h, true, 9);
    for (int y = 0; y < s->h; y++)
        memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, px.data() + size_t(y) * size_t(s->w), size_t(s->w) * 4);
    std::string png = dir + "/BenchFont.png";
    IMG_SavePNG(s, png.c_str());
    SDL_FreeSurface(s);
    std::string fnt = dir + "/BenchFont.fnt";
    FILE* f = fopen(fnt.c_str(), "w");
    fprintf(f, "picture=BenchFont.png\nheight=24\n");
    for (int c = 32; c < 128; c++) {
        int i = c - 32;
        fprintf(f, "glyph=%d %d %d %d %d 0 2 %d\n", c, (i % 16) * cell, (i / 16) * 24, gw, gh, gw - 1);
    }
    fclose(f);
    return fnt;
}

struct Scene {
    HTEXTURE backLeft = 0, backRight = 0, atlas = 0, particles = 0, gui = 0;
    std::vector<std::unique_ptr<hgeSprite>> tiles, elements, gui40;
    std::unique_ptr<hgeSprite> backL, backR, particle;
    std::unique_ptr<hgeFont> font;
};

void Build(Scene& sc, const std::string& fontFile)
{
    sc.backLeft = MakeTexture(1024, 1024, false, 1);
    sc.backRight = MakeTexture(1024, 1024, false, 2);
    sc.atlas = MakeTexture(1024, 1024, true, 3);
    sc.particles = MakeTexture(128, 128, true, 4);
    sc.gui = MakeTexture(512, 512, true, 5);
    sc.backL = std::make_unique<hgeSprite>(sc.backLeft, 0, 0, 1024, 1024);
    sc.backR = std::make_unique<hgeSprite>(sc.backRight, 0, 0, 1024, 1024);
    for (int i = 0; i < 130; i++) {
        int c = i % 15, r = i / 15;
        sc.tiles.push_back(std::make_unique<hgeSprite>(sc.atlas, 1 + 65 * c, 1 + 65 * (r % 7), 64, 64));
        sc.elements.push_back(std::make_unique<hgeSprite>(sc.atlas, 1 + 65 * ((c + 3) % 15), 1 + 65 * (8 + r % 7), 64, 64));
    }
    sc.particle = std::make_unique<hgeSprite>(sc.particles, 0, 0, 32, 32);
    sc.particle->SetHotSpot(16, 16);
    sc.particle->SetBlendMode(BLEND_ALPHAADD);
    for (int i = 0; i < 40; i++) {
        float w = 40.0f + float(i % 5) * 30, h = 24.0f + float(i % 3) * 20;
        sc.gui40.push_back(std::make_unique<hgeSprite>(sc.gui, float((i * 37) % 300), float((i * 53) % 400), w, h));
    }
    sc.font = std::make_unique<hgeFont>(fontFile.c_str());
}

void DrawFrame(Scene& sc, int frame)
{
    hge->Gfx_BeginScene();
    sc.backL->RenderStretch(0, 0, 640, 720);
    sc.backR->RenderStretch(640, 0, 1280, 720);
    // The 13x10 board.
    for (int i = 0; i < 130; i++) {
        float x = 220.0f + float(i % 13) * 64, y = 40.0f + float(i / 13) * 64;
        sc.tiles[size_t(i)]->Render(x, y);
    }
    for (int i = 0; i < 130; i++) {
        float x = 220.0f + float(i % 13) * 64, y = 40.0f + float(i / 13) * 64 + float((frame + i) % 8);
        sc.elements[size_t(i)]->Render(x, y);
    }
    for (int i = 0; i < 300; i++) {
        float t = float(frame) * 0.02f + float(i) * 0.37f;
        sc.particle->SetColor(ARGB(128 + i % 128, 255, 128 + (i * 3) % 128, 64));
        sc.particle->RenderEx(640 + 400 * std::cos(t), 360 + 250 * std::sin(t * 1.3f), t, 0.5f + float(i % 4) * 0.25f);
    }
    for (int i = 0; i < 40; i++) {
        hgeSprite& s = *sc.gui40[size_t(i)];
        s.SetColor(i % 4 ? 0xFFFFFFFF : 0xC0FFFFFF);
        s.Render(float((i % 8) * 150), i < 20 ? 4.0f : 680.0f);
    }
    if (sc.font) {
        static const char* lines[] = {
            "Score: 1234567   Moves left: 12   Level 42",
            "Match three or more elements of one kind",
            "to clear them. Frozen cells need two matches",
            "next to them. Bombs clear a three by three area",
            "and the lightning clears a whole row. Time: 01:23",
            "Hint: look for an L shape in the lower left.",
            "Objectives: 30 fire, 20 water, 10 ice crystals.",
        }; // about 300 glyphs
        for (int i = 0; i < 7; i++)
            sc.font->Render(20, 120.0f + float(i) * 26, HGETEXT_LEFT, lines[i]);
    }
    hge->Gfx_EndScene();
}

// Runs one renderer; false when it cannot be had here. `figures` gets the
// medians per frame.
bool Run(const char* driver, int frames, const std::string& fontFile, bench::FrameFigures& figures,
         bench::FloorFigures& floor)
{
    hge = bench::StartEngine(driver, "bench_frame");
    if (!hge)
        return false;
    {
        Scene sc;
        Build(sc, fontFile);
        const std::string got = bench::RendererGot();
        for (int i = 0; i < 20; i++)
            DrawFrame(sc, i);
        // Wall time includes waiting for the rasteriser (Mesa's llvmpipe
        // threads stand in for a GPU here); the main thread's CPU time is
        // what the engine itself costs per frame.
        bench::FrameTimes times;
        bench::FloorBeside beside(driver, got, 1280, 720);
        for (int i = 0; i < frames; i++) {
            times.Time([&] { DrawFrame(sc, i); });
            beside.Step();
        }
        figures = times.Medians();
        floor = beside.Figures();
        printf("%-9s (got %-8s) median per frame: %6.2f ms CPU (main thread), %6.2f ms wall, %6.2f ms CPU all"
               " threads  [%d frames, font %s%s]\n",
               driver, got.c_str(), figures.cpuMs, figures.wallMs, figures.allCpuMs, frames,
               sc.font && sc.font->IsLoaded() ? "yes" : "NO", bench::DrawingThreads(got).c_str());
        for (HTEXTURE t : {sc.backLeft, sc.backRight, sc.atlas, sc.particles, sc.gui})
            hge->Texture_Free(t);
    }
    hge->System_Shutdown();
    hge->Release();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int frames = 0;
    const std::vector<const char*> drivers = bench::Renderers(argc, argv, frames);
    std::string dir = (std::filesystem::temp_directory_path() / "mwt-bench-frame").string();
    std::filesystem::create_directories(dir);
    std::string fontFile = MakeFont(dir); // SDL_image needs no window for this
    printf("bench_frame: 1280x720, 2 backdrops + 260 sprites + 300 additive particles + 40 interface + ~300 glyphs\n");
    for (const char* d : drivers) {
        bench::FrameFigures frame;
        bench::FloorFigures floor;
        if (Run(d, frames, fontFile, frame, floor))
            bench::PrintAgainstFloor(d, frame, frames, floor);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
