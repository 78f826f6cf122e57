// mwt_contactsheet: a review aid. Loads the game's catalogue through the
// engine (headless) and draws every sprite, then every animation frame, each
// with its handle name, onto PNG pages.
//   mwt_contactsheet <out folder> [game folder]
// The game folder (default: the working directory) holds Images\*.pak.
#include "LoadAssets.h"
#include "animation.h"
#include "font.h"
#include "hge.h"
#include "main.h"
#include "sprite.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The page size is also the screen size given to the engine, so one screenshot is one page. Cells
// of 160 x 150 give 10 columns and 8 rows, 80 pictures a page.
constexpr int PageW = 1600, PageH = 1200;

// Either sprite or anim is set, and frame counts only with anim. The pointers are borrowed from
// the catalogue and are not freed here.
struct Item {
    std::string label;
    hgeSprite* sprite;
    hgeAnimation* anim;
    int frame;
};

// Add opens a scene for the first cell of a page and closes it after the last one. A page left
// part full is written only when the caller ends with Finish.
class Pager {
public:
    Pager(std::string folder, std::string prefix, int cellW, int cellH, int box)
        : folder(std::move(folder)), prefix(std::move(prefix)), cellW(cellW), cellH(cellH), box(box)
    {
    }

    void Add(const Item& item)
    {
        const int cols = PageW / cellW, rows = PageH / cellH;
        if (slot == 0)
            Begin();
        // Cells fill row by row: with 10 columns of 160 x 150, slot 13 is column 3 of row 1, at
        // (480, 150).
        const int cx = (slot % cols) * cellW, cy = (slot / cols) * cellH;
        Draw(item, cx, cy);
        if (++slot == cols * rows)
            Finish();
    }

    void Finish()
    {
        // Slot 0 means that no scene is open, so a Finish right after a full page, or with nothing
        // added, writes no file.
        if (slot == 0)
            return;
        hge->Gfx_EndScene();
        char name[64];
        std::snprintf(name, sizeof name, "%s_%02d.png", prefix.c_str(), ++page);
        const std::string path = folder + "/" + name;
        if (hge->Gfx_SaveScreenshot(path.c_str()))
            std::printf("%s\n", path.c_str());
        else
            std::fprintf(stderr, "mwt_contactsheet: cannot write %s\n", path.c_str());
        slot = 0;
    }

private:
    void Begin()
    {
        hge->Gfx_BeginScene();
        hge->Gfx_Clear(0xFF2A2E36);
    }

    void Quad(float x1, float y1, float x2, float y2, DWORD col)
    {
        hgeQuad q{};
        const float xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
        for (int i = 0; i < 4; ++i) {
            q.v[i].x = xs[i];
            q.v[i].y = ys[i];
            q.v[i].z = 0.5f;
            q.v[i].col = col;
        }
        q.tex = 0;
        q.blend = BLEND_DEFAULT;
        hge->Gfx_RenderQuad(&q);
    }

    void Draw(const Item& item, int cx, int cy)
    {
        // A checker behind the picture shows its transparency.
        const int bx = cx + (cellW - box) / 2, by = cy + 2;
        // The box should be a multiple of 8, or the checker stops short of its edge: 128 gives
        // steps of 16, 80 gives 10.
        const int step = box / 8;
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 8; ++i)
                Quad(float(bx + i * step), float(by + j * step), float(bx + (i + 1) * step), float(by + (j + 1) * step),
                     (i + j) % 2 ? 0xFF3C424C : 0xFF323740);
        hgeSprite* s = item.anim ? item.anim : item.sprite;
        float tx, ty, w, h;
        // The frame must be set before the texture rectangle is read, since each frame has its
        // own.
        if (item.anim)
            item.anim->SetFrame(item.frame);
        s->GetTextureRect(&tx, &ty, &w, &h);
        if (w <= 0 || h <= 0) { // the texture-less quad
            w = h = float(box);
            s->SetColor(0xFF8090A0);
        }
        // The smaller ratio keeps the proportions: 64 x 32 in a box of 128 gives k = 2, so 128 x
        // 64 with 32 above and below.
        const float k = std::min(float(box) / w, float(box) / h);
        const float dw = w * k, dh = h * k;
        const float dx = bx + (box - dw) / 2, dy = by + (box - dh) / 2;
        s->RenderStretch(dx, dy, dx + dw, dy + dh);
        if (fnt_Tny) {
            fnt_Tny->SetColor(0xFFFFFFFF);
            fnt_Tny->Render(float(cx + cellW / 2), float(by + box + 1), HGETEXT_CENTER, item.label.c_str());
        }
    }

    std::string folder, prefix;
    int cellW, cellH, box;
    int slot = 0, page = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: mwt_contactsheet <out folder> [game folder]\n");
        return 2;
    }
    // Made absolute before the working directory changes, or a relative output folder would end up
    // under the game folder.
    const std::string out = std::filesystem::absolute(argv[1]).string();
    std::filesystem::create_directories(out);
    if (argc == 3)
        std::filesystem::current_path(argv[2]);
    // SDL reads these variables when it starts, so they are set before the engine. A driver chosen
    // in the environment is kept.
    if (!std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER"))
        setenv("SDL_AUDIODRIVER", "dummy", 1);

    hge = hgeCreate(0x180);
    hge->System_SetState(HGE_WINDOWED, true);
    hge->System_SetState(HGE_SCREENWIDTH, PageW);
    hge->System_SetState(HGE_SCREENHEIGHT, PageH);
    hge->System_SetState(HGE_LOGFILE, (out + "/contactsheet.log").c_str());
    if (!hge->System_Initiate()) {
        std::fprintf(stderr, "mwt_contactsheet: %s\n", hge->System_GetErrorMessage());
        hge->Release();
        return 1;
    }
    LoadPreLoadingData();
    LoadGameAssets();

    std::vector<CatalogueEntry> all = ListCatalogue();
    Pager sprites(out, "sprites", 160, 150, 128);
    for (const CatalogueEntry& e : all)
        if (e.Sprite)
            sprites.Add({e.Name, e.Sprite, nullptr, 0});
    sprites.Finish();

    Pager frames(out, "frames", 100, 100, 80);
    for (const CatalogueEntry& e : all)
        if (e.Animation) {
            // Drawing moves the shared animation to other frames, so its current frame is put back
            // afterwards.
            const int keep = e.Animation->GetFrame();
            // The label drops the first two characters of the name, which must have at least two,
            // as substr throws beyond the end.
            for (int f = 0; f < e.Animation->GetFrames(); ++f)
                frames.Add({std::string(e.Name).substr(2) + " " + std::to_string(f), nullptr, e.Animation, f});
            e.Animation->SetFrame(keep);
        }
    frames.Finish();

    FreeGameAssets();
    hge->System_Shutdown();
    hge->Release();
    return 0;
}
