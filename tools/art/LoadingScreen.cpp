// The loading picture of pack 0: shown at 800x600 from a 1024x1024 texture,
// so it is drawn in 800x600 units and stretched onto the texture. A dusk over
// the three lands of the game (ice peaks, sky islands, a forest) with the
// title and a "Loading" caption.
#include "Paint.h"

#include <cmath>

namespace {

constexpr double LW = 800, LH = 600;

// A small tree on an island: trunk and a round canopy lit from the left.
void IslandTree(cairo_t* cr, double x, double ground, double h)
{
    cairo_rectangle(cr, x - h * 0.06, ground - h * 0.45, h * 0.12, h * 0.45);
    FillWith(cr, Hex(0x3a2a20));
    const double cy = ground - h * 0.68, r = h * 0.34;
    Ellipse(cr, x + r * 0.15, cy + r * 0.1, r, r * 0.9);
    FillWith(cr, Hex(0x1e4a2a));
    Ellipse(cr, x, cy, r * 0.92, r * 0.84);
    FillRadial(cr, x - r * 0.4, cy - r * 0.4, 0, r * 1.3, {{0, Hex(0x8ad070)}, {0.6, Hex(0x3a8a44)}, {1, Hex(0x1e5a2e)}});
}

// A glowing crystal standing on an island.
void IslandCrystal(cairo_t* cr, double x, double ground, double h, double lean, const Rgba& c)
{
    SoftGlow(cr, x, ground - h * 0.5, h * 0.9, WithAlpha(c, 0.45), 1.6);
    cairo_save(cr);
    cairo_translate(cr, x, ground);
    cairo_rotate(cr, lean);
    const double w = h * 0.22;
    PolygonPath(cr, {-w, 0, -w, -h * 0.7, 0, -h, w, -h * 0.7, w, 0});
    FillLinear(cr, -w, 0, w, 0, {{0, Lighter(c, 0.55)}, {0.5, c}, {1, Darker(c, 0.45)}}, true);
    StrokeWith(cr, Darker(c, 0.6), 0.8);
    PolygonPath(cr, {-w * 0.3, -h * 0.1, -w * 0.3, -h * 0.68, 0, -h * 0.9, w * 0.05, -h * 0.68, w * 0.05, -h * 0.1});
    FillWith(cr, Hex(0xffffff, 0.45));
    cairo_restore(cr);
}

// A floating island: a rocky underside tapering to a point, lit warm from the
// sunset below, a grassy top with trees or crystals, and a soft shadow.
void SkyIsland(cairo_t* cr, double x, double y, double w, int kind)
{
    Rng rng(700 + kind);
    // The soft shadow it throws on the haze below, and a faint halo.
    cairo_save(cr);
    cairo_translate(cr, x + w * 0.1, y + w * 1.25);
    cairo_scale(cr, 1, 0.35);
    SoftGlow(cr, 0, 0, w * 1.1, Hex(0x1a1030, 0.35), 1.4);
    cairo_restore(cr);
    SoftGlow(cr, x, y + 10, w * 1.5, Hex(0xffffff, 0.15));
    // The underside: a jagged cone.
    std::vector<double> rock = {x - w, y};
    const int n = 12;
    for (int k = 0; k <= n; ++k) {
        const double u = 1 - 2.0 * k / n;
        const double depth = w * (0.15 + 0.95 * std::pow(1 - u * u, 1.4)) * rng.Range(0.8, 1.1);
        rock.insert(rock.end(), {x + u * w * 0.96 - w * 0.08 * (1 - u * u), y + depth});
    }
    rock.insert(rock.end(), {x - w, y});
    PolygonPath(cr, rock);
    cairo_path_t* body = cairo_copy_path(cr);
    FillLinear(cr, 0, y, 0, y + w * 1.1, {{0, Hex(0x8a7a9a)}, {0.5, Hex(0x5a4a72)}, {1, Hex(0x2a2040)}});
    cairo_save(cr);
    cairo_append_path(cr, body);
    cairo_clip(cr);
    // Facets converging on the tip, alternately lit and shaded.
    const double tipX = x - w * 0.05, tipY = y + w * 1.1;
    for (int k = 0; k < 7; ++k) {
        const double x0 = x - w + k * w * 2 / 7, x1 = x0 + w * 2 / 7;
        PolygonPath(cr, {x0, y, x1, y, tipX + (x1 - x) * 0.15, tipY});
        FillWith(cr, k % 2 ? Hex(0x1a1028, 0.22) : Hex(0xe8d8ff, 0.1));
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, tipX + (x0 - x) * 0.15, tipY);
        StrokeWith(cr, Hex(0x1a1028, 0.2), 1);
    }
    // Strata across the rock.
    for (int k = 1; k <= 2; ++k) {
        const double sy = y + w * 0.22 * k;
        cairo_move_to(cr, x - w, sy);
        for (double sx = x - w; sx <= x + w; sx += 6)
            cairo_line_to(cr, sx, sy + 2.5 * std::sin(sx / 9 + k * 2));
        StrokeWith(cr, Hex(0x20182e, 0.22), 1.2);
    }
    // Warm light from the sunset on the lower right, shade on the left.
    cairo_rectangle(cr, x - w, y, w * 2, w * 1.2);
    FillLinear(cr, x - w, y, x + w, y + w,
               {{0, Hex(0x100818, 0.45)}, {0.55, Hex(0x100818, 0)}, {1, Hex(0xffb070, 0.35)}});
    cairo_restore(cr);
    cairo_append_path(cr, body);
    StrokeWith(cr, Hex(0x1a1028, 0.6), 1);
    cairo_path_destroy(body);
    // Roots dangling from the underside.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 4; ++k) {
        const double rx = x + rng.Range(-0.6, 0.5) * w, ry = y + w * 0.15 + rng.Range(0, 0.25) * w;
        const double len = rng.Range(8, 18);
        cairo_move_to(cr, rx, ry);
        cairo_curve_to(cr, rx + 3, ry + len * 0.4, rx - 3, ry + len * 0.7, rx + rng.Range(-3, 3), ry + len);
        StrokeWith(cr, Hex(0x3a2a2a, 0.8), 1);
    }
    // The turf: a dark earthy rim, the bright top, grass over the edge.
    Ellipse(cr, x, y + 2.5, w, 8);
    FillWith(cr, Hex(0x4a5a30));
    Ellipse(cr, x, y - 0.5, w * 0.97, 6.5);
    FillRadial(cr, x - w * 0.3, y - 3, 0, w, {{0, Hex(0xc8eca0)}, {0.6, Hex(0x8ac06a)}, {1, Hex(0x5a8a4a)}});
    for (int k = 0; k < 26; ++k) {
        const double a = rng.Range(0.15, M_PI - 0.15);
        const double gx = x + w * 0.98 * std::cos(a), gy = y + 2.5 + 7.5 * std::sin(a);
        cairo_move_to(cr, gx - 1.5, gy - 1);
        cairo_line_to(cr, gx + rng.Range(-1, 1), gy + rng.Range(2, 5));
        cairo_line_to(cr, gx + 1.5, gy - 1);
        cairo_close_path(cr);
        FillWith(cr, Hex(0x4a7a3a));
    }
    // What grows on it.
    if (kind == 0) {
        IslandTree(cr, x - w * 0.45, y + 1, 34);
        IslandTree(cr, x + w * 0.05, y - 1, 44);
        IslandTree(cr, x + w * 0.5, y + 1, 28);
        // A thin waterfall spilling off the edge.
        const double fx = x + w * 0.72;
        cairo_rectangle(cr, fx - 1.5, y + 4, 3, w * 0.9);
        FillLinear(cr, 0, y + 4, 0, y + 4 + w * 0.9, {{0, Hex(0xe0f4ff, 0.85)}, {1, Hex(0xe0f4ff, 0)}});
    } else if (kind == 1) {
        IslandCrystal(cr, x - w * 0.25, y + 1, 24, -0.15, Hex(0x5ac8f0));
        IslandCrystal(cr, x + w * 0.1, y, 32, 0.05, Hex(0x8a7af0));
        IslandCrystal(cr, x + w * 0.4, y + 1, 18, 0.25, Hex(0x5ac8f0));
    } else {
        IslandTree(cr, x - w * 0.3, y, 32);
        IslandCrystal(cr, x + w * 0.35, y + 1, 20, 0.12, Hex(0x6ad0d8));
    }
}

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
    // Sky islands in the middle.
    for (int i = 0; i < 3; ++i)
        SkyIsland(cr, 330 + i * 90, 250 + (i % 2) * 40, 70 - i * 10, i);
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
