// The loading picture of pack 0: shown at 800x600 from a 1024x1024 texture,
// so it is drawn in 800x600 units and stretched onto the texture. A dusk over
// the three lands of the game (ice peaks, sky islands, a forest) with the
// title and a "Loading" caption.
#include "Paint.h"

#include <cmath>

namespace {

constexpr double LW = 800, LH = 600;

void DrawLoading(cairo_t* cr)
{
    cairo_rectangle(cr, 0, 0, LW, LH);
    FillLinear(cr, 0, 0, 0, LH, {{0, Hex(0x0c1430)}, {0.45, Hex(0x3a3a78)}, {0.7, Hex(0xe0a070)}, {1, Hex(0x2a2018)}});
    Rng rng(31);
    for (int i = 0; i < 120; ++i) {
        cairo_arc(cr, rng.Range(0, LW), rng.Range(0, 260), rng.Range(0.5, 1.6), 0, 2 * M_PI);
        FillWith(cr, Hex(0xffffff, rng.Range(0.3, 0.9)));
    }
    SoftGlow(cr, 400, 400, 380, Hex(0xffd8a0, 0.5));
    // Ice peaks on the left.
    const double peaks[][3] = {{60, 250, 90}, {170, 200, 110}, {270, 280, 80}};
    for (const auto& p : peaks) {
        PolygonPath(cr, {p[0] - p[2], 470, p[0], p[1], p[0] + p[2], 470});
        FillLinear(cr, p[0] - p[2], 0, p[0] + p[2], 0, {{0, Hex(0xcfeeff)}, {0.5, Hex(0x8ac0e8)}, {1, Hex(0x3a6a9a)}});
        PolygonPath(cr, {p[0] - p[2] * 0.3, p[1] + (470 - p[1]) * 0.3, p[0], p[1], p[0] + p[2] * 0.3,
                         p[1] + (470 - p[1]) * 0.3, p[0], p[1] + (470 - p[1]) * 0.4});
        FillWith(cr, Hex(0xffffff, 0.9));
    }
    // Sky islands and clouds in the middle.
    for (int i = 0; i < 3; ++i) {
        const double x = 330 + i * 90, y = 250 + (i % 2) * 40, w = 70 - i * 10;
        PolygonPath(cr, {x - w, y, x + w, y, x + w * 0.3, y + w * 0.8, x - w * 0.2, y + w * 0.6});
        FillLinear(cr, 0, y, 0, y + w, {{0, Hex(0xd8ccf0)}, {1, Hex(0x6a5a9a)}});
        Ellipse(cr, x, y, w, 8);
        FillWith(cr, Hex(0xb8e0a0));
        SoftGlow(cr, x, y + 10, w * 1.5, Hex(0xffffff, 0.25));
    }
    // The forest on the right.
    for (int i = 0; i < 9; ++i) {
        const double x = 560 + i * 30 + rng.Range(-8, 8), h = rng.Range(120, 200);
        PolygonPath(cr, {x - h * 0.22, 480, x, 480 - h, x + h * 0.22, 480});
        FillWith(cr, Mix(Hex(0x1e3a22), Hex(0x2e5a2a), rng.Unit()));
    }
    // Ground.
    cairo_move_to(cr, 0, 470);
    cairo_curve_to(cr, 200, 450, 600, 490, 800, 460);
    cairo_line_to(cr, 800, 600);
    cairo_line_to(cr, 0, 600);
    cairo_close_path(cr);
    FillLinear(cr, 0, 450, 0, 600, {{0, Hex(0x3a3a2a)}, {1, Hex(0x0e0c08)}});
    // Title and caption.
    cairo_save(cr);
    cairo_translate(cr, 400, 150);
    cairo_scale(cr, 2.2, 1);
    SoftGlow(cr, 0, 0, 130, Hex(0x060a18, 0.6), 1.4);
    cairo_restore(cr);
    OutlinedText(cr, "Marwentide 2", 400, 170, 72, Hex(0xf8d070), Hex(0x10141e), 6);
    OutlinedText(cr, "Loading...", 400, 552, 30, Hex(0xffffff), Hex(0x10141e), 4);
    FacetedGem(cr, 300, 542, 10, 6, Hex(0x3aa8f0), M_PI / 6);
    FacetedGem(cr, 500, 542, 10, 6, Hex(0x6ac04a), M_PI / 6);
}

} // namespace

void MakeLoadingScreen()
{
    cairo_surface_t* pic = NewPicture(1024, 1024);
    cairo_t* cr = cairo_create(pic);
    cairo_scale(cr, 1024.0 / LW, 1024.0 / LH);
    DrawLoading(cr);
    cairo_destroy(cr);
    AddNoise(pic, 0, 0, 1024, 1024, 0.02, 32);
    SavePicture(pic, PackPreLoad, "LoadingScrn.png");
}
