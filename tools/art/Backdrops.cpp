// The backdrops: thirteen locations, each a 1280x768 picture shown as two
// 640x768 halves stretched from 1024x1024 textures, plus their overlays
// (light streaks, the ice bridge, the cliff and the stone ground).
//
// Every scene is drawn as vector shapes in 1280x768 picture coordinates; each
// half is rendered with a transform that stretches its 640x768 part onto the
// 1024x1024 texture, so nothing is resampled and both halves meet exactly.
// The story overlays sit on fixed picture points (gate lamps, portal, the
// ice-world glow, the lecterns, the fire creatures' ledge), and the scenes put
// their features there.
#include "Jobs.h"
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr double PW = 1280, PH = 768;
using Draw = std::function<void(cairo_t*)>;

// ------------------------------------------------------------ rendering

// Renders a 1280x768 composition into its two 1024x1024 halves.
void SaveHalves(const Draw& draw, const std::string& left, const std::string& right, double noise,
                uint32_t seed)
{
    for (int half = 0; half < 2; ++half) {
        cairo_surface_t* pic = NewPicture(1024, 1024);
        cairo_t* cr = cairo_create(pic);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_scale(cr, 1024.0 / 640.0, 1024.0 / 768.0);
        cairo_translate(cr, -640.0 * half, 0);
        draw(cr);
        cairo_destroy(cr);
        if (noise > 0)
            AddNoise(pic, 0, 0, 1024, 1024, noise, seed * 2 + half);
        SavePicture(pic, PackBackdrops, half ? right : left);
    }
}

// Renders a composition of compW x compH units into a w x h texture.
void SaveStretched(const Draw& draw, double compW, double compH, int w, int h, ArtPack pack,
                   const std::string& name, double noise, uint32_t seed, bool opaque)
{
    cairo_surface_t* pic = NewPicture(w, h);
    cairo_t* cr = cairo_create(pic);
    if (opaque) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    cairo_scale(cr, w / compW, h / compH);
    draw(cr);
    cairo_destroy(cr);
    if (noise > 0)
        AddNoise(pic, 0, 0, w, h, noise, seed);
    SavePicture(pic, pack, name);
}

// ------------------------------------------------------------ basic fills

void VerticalFill(cairo_t* cr, double x0, double y0, double x1, double y1, const std::vector<Stop>& stops)
{
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    FillLinear(cr, 0, y0, 0, y1, stops);
}

void Sky(cairo_t* cr, const std::vector<Stop>& stops) { VerticalFill(cr, -10, -10, PW + 10, PH + 10, stops); }

// A horizontal band of mist, strongest at its middle.
void MistBand(cairo_t* cr, double y0, double y1, const Rgba& c)
{
    VerticalFill(cr, -10, y0, PW + 10, y1,
                 {{0, WithAlpha(c, 0)}, {0.5, c}, {1, WithAlpha(c, 0)}});
}

// Darkens the picture towards its corners.
void EdgeShade(cairo_t* cr, double strength, const Rgba& c = {0, 0, 0, 1})
{
    cairo_save(cr);
    cairo_translate(cr, PW / 2, PH / 2);
    cairo_scale(cr, 1.0, PH / PW);
    cairo_rectangle(cr, -PW, -PW, 2 * PW, 2 * PW);
    FillRadial(cr, 0, 0, PW * 0.35, PW * 0.75,
               {{0, WithAlpha(c, 0)}, {0.6, WithAlpha(c, strength * 0.5)}, {1, WithAlpha(c, strength)}});
    cairo_restore(cr);
}

// A soft elliptical glow.
void EllipseGlow(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgba& c)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx / ry, 1);
    SoftGlow(cr, 0, 0, ry, c);
    cairo_restore(cr);
}

// A light beam from a top segment widening to a bottom segment.
void Beam(cairo_t* cr, double tx0, double tx1, double ty, double bx0, double bx1, double by, const Rgba& c)
{
    cairo_move_to(cr, tx0, ty);
    cairo_line_to(cr, tx1, ty);
    cairo_line_to(cr, bx1, by);
    cairo_line_to(cr, bx0, by);
    cairo_close_path(cr);
    FillLinear(cr, 0, ty, 0, by, {{0, c}, {1, WithAlpha(c, 0)}});
}

// ------------------------------------------------------------ landscape

// A silhouette between x0 and x1 whose top follows height(x), filled down to bottom.
void Silhouette(cairo_t* cr, double x0, double x1, double bottom, const std::function<double(double)>& top,
                double step = 4)
{
    cairo_move_to(cr, x0, bottom);
    for (double x = x0; x < x1 + step; x += step)
        cairo_line_to(cr, std::min(x, x1), top(std::min(x, x1)));
    cairo_line_to(cr, x1, bottom);
    cairo_close_path(cr);
}

// Rolling hills from fractal noise.
void Hills(cairo_t* cr, double baseY, double amp, double scale, uint32_t seed, const Rgba& top, const Rgba& bottom,
           double bottomY = PH + 10)
{
    Silhouette(cr, -10, PW + 10, bottomY,
               [&](double x) { return baseY - amp * (Fbm(x / scale, 0.5, 4, seed) - 0.5) * 2; });
    FillLinear(cr, 0, baseY - amp, 0, bottomY, {{0, top}, {1, bottom}});
}

// Low-poly mountains: alternating peaks and valleys, each peak's left face lit.
void FacetedRange(cairo_t* cr, double x0, double x1, double baseY, double amp, int peaks, uint32_t seed,
                  const Rgba& shade, const Rgba& lit, double snow, const Rgba& snowColor)
{
    Rng rng(seed);
    std::vector<double> xs, ys;
    const double span = (x1 - x0) / peaks;
    for (int i = 0; i <= peaks * 2; ++i) {
        double x = x0 + span * i / 2 + (i > 0 && i < peaks * 2 ? rng.Range(-0.18, 0.18) * span : 0);
        bool peak = i % 2 == 1;
        double y = peak ? baseY - amp * rng.Range(0.55, 1.0) : baseY - amp * rng.Range(0.05, 0.35);
        xs.push_back(x);
        ys.push_back(y);
    }
    const double bottom = baseY + 400;
    cairo_move_to(cr, x0, bottom);
    for (size_t i = 0; i < xs.size(); ++i)
        cairo_line_to(cr, xs[i], ys[i]);
    cairo_line_to(cr, x1, bottom);
    cairo_close_path(cr);
    FillLinear(cr, 0, baseY - amp, 0, baseY + 60, {{0, shade}, {1, Darker(shade, 0.25)}});
    for (size_t i = 1; i + 1 < xs.size(); i += 2) {
        // The lit face: from the left valley up to the peak and down its fall line.
        double footX = xs[i] + (xs[i + 1] - xs[i]) * 0.25;
        cairo_move_to(cr, xs[i - 1], ys[i - 1]);
        cairo_line_to(cr, xs[i], ys[i]);
        cairo_line_to(cr, footX, baseY + 40);
        cairo_line_to(cr, xs[i - 1], baseY + 40);
        cairo_close_path(cr);
        FillLinear(cr, 0, ys[i], 0, baseY + 40, {{0, lit}, {1, WithAlpha(lit, 0.15)}});
        if (snow > 0) {
            double h = (baseY - ys[i]) * snow;
            double tL = h / std::max(1.0, ys[i - 1] - ys[i]);
            double tR = h / std::max(1.0, ys[i + 1] - ys[i]);
            tL = std::min(tL, 0.8);
            tR = std::min(tR, 0.8);
            double lx = xs[i] + (xs[i - 1] - xs[i]) * tL, ly = ys[i] + (ys[i - 1] - ys[i]) * tL;
            double rx = xs[i] + (xs[i + 1] - xs[i]) * tR, ry = ys[i] + (ys[i + 1] - ys[i]) * tR;
            double mx = xs[i] + (footX - xs[i]) * 0.35, my = ys[i] + h * 0.9;
            PolygonPath(cr, {xs[i], ys[i], lx, ly, (lx + mx) / 2, my - h * 0.2, mx, my});
            FillWith(cr, snowColor);
            PolygonPath(cr, {xs[i], ys[i], mx, my, (mx + rx) / 2, my - h * 0.25, rx, ry});
            FillWith(cr, Darker(snowColor, 0.18));
        }
    }
}

// Smooth mountains with a ridged outline.
void SmoothRange(cairo_t* cr, double baseY, double amp, double scale, uint32_t seed, const Rgba& top,
                 const Rgba& bottom)
{
    Silhouette(cr, -10, PW + 10, PH + 10, [&](double x) {
        double n = Fbm(x / scale, 1.7, 5, seed);
        double r = 1 - std::fabs(2 * n - 1);
        return baseY - amp * r * r;
    });
    FillLinear(cr, 0, baseY - amp, 0, baseY + 200, {{0, top}, {1, bottom}});
}

// A round leafy tree: a tapered trunk and a crown of shaded leaf clusters.
void LeafyTree(cairo_t* cr, double x, double groundY, double h, const Rgba& trunk, const Rgba& leaf,
               uint32_t seed, double crownScale = 1.0)
{
    Rng rng(seed);
    const double tw = h * 0.07;
    const double crownY = groundY - h * 0.68;
    // Trunk with a slight bend and two limbs.
    double bend = rng.Range(-0.06, 0.06) * h;
    cairo_move_to(cr, x - tw * 1.4, groundY);
    cairo_curve_to(cr, x - tw * 0.7, groundY - h * 0.2, x - tw * 0.5 + bend, groundY - h * 0.45, x - tw * 0.35 + bend,
                   crownY);
    cairo_line_to(cr, x + tw * 0.35 + bend, crownY);
    cairo_curve_to(cr, x + tw * 0.5 + bend, groundY - h * 0.45, x + tw * 0.7, groundY - h * 0.2, x + tw * 1.4,
                   groundY);
    cairo_close_path(cr);
    FillLinear(cr, x - tw, 0, x + tw, 0, {{0, Lighter(trunk, 0.2)}, {0.6, trunk}, {1, Darker(trunk, 0.4)}});
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, x + bend, groundY - h * 0.45);
        cairo_curve_to(cr, x + bend + s * h * 0.08, groundY - h * 0.55, x + bend + s * h * 0.15, crownY,
                       x + bend + s * h * 0.2, crownY - h * 0.05);
        StrokeWith(cr, Darker(trunk, 0.15), tw * 0.45);
    }
    // Crown: a dark underlayer, the lit clusters, then highlights.
    const double R = h * 0.34 * crownScale;
    struct Blob {
        double x, y, r;
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 26; ++i) {
        double a = rng.Range(0, 2 * M_PI), d = std::sqrt(rng.Unit()) * R * 0.8;
        blobs.push_back({x + bend + std::cos(a) * d * 1.15, crownY + std::sin(a) * d * 0.8, R * rng.Range(0.24, 0.4)});
    }
    for (const Blob& b : blobs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, b.x + R * 0.06, b.y + R * 0.08, b.r, 0, 2 * M_PI);
    }
    FillWith(cr, Darker(leaf, 0.55));
    std::sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.y > b.y; });
    for (const Blob& b : blobs) {
        cairo_arc(cr, b.x, b.y, b.r, 0, 2 * M_PI);
        double lightK = std::clamp((crownY + R - b.y) / (2 * R), 0.0, 1.0);
        Rgba c = Mix(Darker(leaf, 0.3), Lighter(leaf, 0.12), lightK);
        FillRadial(cr, b.x - b.r * 0.4, b.y - b.r * 0.45, 0, b.r * 1.3,
                   {{0, Lighter(c, 0.25)}, {0.6, c}, {1, Darker(c, 0.35)}});
        // Leaf speckles on the lit side of each cluster.
        for (int k = 0; k < 7; ++k) {
            double a = rng.Range(M_PI * 0.9, M_PI * 1.9), d = b.r * rng.Range(0.3, 0.85);
            double lx = b.x + std::cos(a) * d, ly = b.y + std::sin(a) * d;
            Ellipse(cr, lx, ly, b.r * 0.12, b.r * 0.07);
            FillWith(cr, WithAlpha(Lighter(c, 0.35), 0.6));
        }
    }
}

// A conifer made of jagged tiers, lit from the left.
void Pine(cairo_t* cr, double x, double groundY, double h, const Rgba& c, uint32_t seed, bool flat = false)
{
    Rng rng(seed);
    const double w = h * 0.36;
    cairo_rectangle(cr, x - h * 0.02, groundY - h * 0.15, h * 0.04, h * 0.15);
    FillWith(cr, flat ? c : Darker(c, 0.5));
    const int tiers = 5;
    for (int t = 0; t < tiers; ++t) {
        double yb = groundY - h * 0.1 - t * h * 0.17;
        double yt = yb - h * 0.34;
        double hw = w * (1 - t / (double)(tiers + 0.5)) * 0.5 * rng.Range(0.9, 1.1);
        std::vector<double> pts = {x, yt};
        const int teeth = 4;
        for (int k = 0; k <= teeth; ++k) {
            double u = k / (double)teeth;
            pts.push_back(x + hw * u);
            pts.push_back(yt + (yb - yt) * (0.55 + 0.45 * u) + (k % 2 ? -h * 0.02 : 0));
        }
        for (int k = teeth; k >= 0; --k) {
            double u = k / (double)teeth;
            pts.push_back(x - hw * u);
            pts.push_back(yt + (yb - yt) * (0.55 + 0.45 * u) + (k % 2 ? -h * 0.02 : 0));
        }
        PolygonPath(cr, pts);
        if (flat)
            FillWith(cr, c);
        else
            FillLinear(cr, x - hw, 0, x + hw, 0, {{0, Lighter(c, 0.2)}, {0.5, c}, {1, Darker(c, 0.35)}});
    }
}

// A row of flat-coloured trees for distant forest layers.
void ForestLine(cairo_t* cr, double x0, double x1, double groundY, double h, const Rgba& c, uint32_t seed,
                bool pines)
{
    Rng rng(seed);
    VerticalFill(cr, x0, groundY - h * 0.12, x1, PH + 10, {{0, c}, {1, c}});
    for (double x = x0; x < x1; x += h * rng.Range(0.18, 0.32)) {
        double th = h * rng.Range(0.65, 1.1);
        if (pines) {
            Pine(cr, x, groundY, th, c, rng.Int(0, 1 << 30), true);
        } else {
            for (int k = 0; k < 4; ++k) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x + rng.Range(-0.15, 0.15) * th, groundY - th * rng.Range(0.35, 0.75),
                          th * rng.Range(0.18, 0.3), 0, 2 * M_PI);
            }
            FillWith(cr, c);
        }
    }
}

// Grass blades along a band.
void Grass(cairo_t* cr, double x0, double x1, double y0, double y1, int count, const Rgba& dark, const Rgba& light,
           uint32_t seed, double len = 18)
{
    Rng rng(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(x0, x1), y = rng.Range(y0, y1);
        double k = (y - y0) / std::max(1.0, y1 - y0);
        double l = len * (0.6 + 0.8 * k) * rng.Range(0.6, 1.3);
        double lean = rng.Range(-0.5, 0.5) * l;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x, y - l * 0.5, x + lean * 0.5, y - l * 0.8, x + lean, y - l);
        StrokeWith(cr, Mix(dark, light, rng.Unit()), 1.2 + k * 1.5);
    }
}

// A fern: arching fronds from one root.
void Fern(cairo_t* cr, double x, double y, double size, const Rgba& c, uint32_t seed)
{
    Rng rng(seed);
    for (int f = 0; f < 7; ++f) {
        double a = -M_PI / 2 + rng.Range(-1.2, 1.2);
        double len = size * rng.Range(0.6, 1.0);
        double ex = x + std::cos(a) * len, ey = y + std::sin(a) * len * 0.7;
        double mx = x + std::cos(a) * len * 0.5, my = y + std::sin(a) * len * 0.7 - len * 0.25;
        Rgba fc = Mix(c, Lighter(c, 0.3), rng.Unit());
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, mx, my, mx, my, ex, ey);
        StrokeWith(cr, fc, 2);
        for (int l = 1; l < 9; ++l) {
            double t = l / 9.0;
            double px = (1 - t) * (1 - t) * x + 2 * (1 - t) * t * mx + t * t * ex;
            double py = (1 - t) * (1 - t) * y + 2 * (1 - t) * t * my + t * t * ey;
            double ll = size * 0.16 * (1 - t * 0.7);
            for (int s = -1; s <= 1; s += 2) {
                cairo_move_to(cr, px, py);
                cairo_line_to(cr, px + s * ll * 0.6, py + ll * 0.5);
                cairo_line_to(cr, px + s * ll * 0.1, py + ll * 0.1);
                cairo_close_path(cr);
            }
            FillWith(cr, fc);
        }
    }
}

// Clouds: overlapping puffs, shaded from a lit top to a soft underside.
void Cloud(cairo_t* cr, double cx, double cy, double w, double h, const Rgba& lit, const Rgba& shade, uint32_t seed,
           double alpha = 1.0)
{
    Rng rng(seed);
    cairo_push_group(cr);
    const int n = 14;
    for (int pass = 0; pass < 2; ++pass) {
        Rng r2(seed + 7);
        for (int i = 0; i < n; ++i) {
            double u = r2.Range(-1, 1);
            double px = cx + u * w * 0.5;
            double pr = h * (0.35 + 0.45 * (1 - u * u)) * r2.Range(0.7, 1.0);
            double py = cy + h * 0.1 - pr * 0.35 + r2.Range(-0.1, 0.1) * h;
            if (pass == 0) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, px, py + h * 0.12, pr, 0, 2 * M_PI);
            } else {
                cairo_arc(cr, px, py, pr * 0.92, 0, 2 * M_PI);
                FillRadial(cr, px - pr * 0.3, py - pr * 0.5, 0, pr * 1.4, {{0, lit}, {0.55, Mix(lit, shade, 0.3)}, {1, shade}});
            }
        }
        if (pass == 0)
            FillWith(cr, Darker(shade, 0.1));
    }
    (void)rng;
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// An ice crystal: a pointed prism, its left face lit, its right face in shade.
void Crystal(cairo_t* cr, double bx, double by, double w, double h, double angle, const Rgba& c, double alpha = 0.92)
{
    cairo_save(cr);
    cairo_translate(cr, bx, by);
    cairo_rotate(cr, angle);
    const double hw = w / 2;
    Rgba litC = WithAlpha(Lighter(c, 0.45), alpha), midC = WithAlpha(c, alpha),
         darkC = WithAlpha(Darker(c, 0.35), alpha);
    PolygonPath(cr, {-hw, 0, -hw, -h * 0.72, 0, -h, -hw * 0.1, 0});
    FillLinear(cr, 0, -h, 0, 0, {{0, litC}, {1, midC}});
    PolygonPath(cr, {-hw * 0.1, 0, 0, -h, hw, -h * 0.74, hw, 0});
    FillLinear(cr, 0, -h, 0, 0, {{0, midC}, {1, darkC}});
    cairo_move_to(cr, 0, -h);
    cairo_line_to(cr, -hw * 0.1, 0);
    StrokeWith(cr, WithAlpha(Lighter(c, 0.8), alpha * 0.8), std::max(1.0, w * 0.04));
    PolygonPath(cr, {-hw, 0, -hw, -h * 0.72, 0, -h, hw, -h * 0.74, hw, 0});
    StrokeWith(cr, WithAlpha(Darker(c, 0.5), alpha * 0.6), std::max(0.8, w * 0.025));
    cairo_restore(cr);
}

// A cluster of crystals fanning out from one base point.
void CrystalCluster(cairo_t* cr, double x, double y, double size, const Rgba& c, uint32_t seed, int count = 5)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double a = rng.Range(-0.7, 0.7);
        double h = size * rng.Range(0.45, 1.0) * (1 - std::fabs(a) * 0.5);
        Crystal(cr, x + a * size * 0.25, y, h * 0.3, h, a, Mix(c, Lighter(c, 0.3), rng.Unit()));
    }
}

// Icicles hanging from a line y = top(x).
void Icicles(cairo_t* cr, double x0, double x1, const std::function<double(double)>& top, double maxLen,
             const Rgba& c, uint32_t seed)
{
    Rng rng(seed);
    for (double x = x0; x < x1; x += rng.Range(6, 22)) {
        double w = rng.Range(5, 14), len = maxLen * rng.Range(0.2, 1.0);
        double y = top(x) - 4;
        PolygonPath(cr, {x - w / 2, y, x + w / 2, y, x + w * 0.05, y + len});
        FillLinear(cr, x - w / 2, 0, x + w / 2, 0, {{0, Lighter(c, 0.4)}, {0.5, c}, {1, Darker(c, 0.3)}});
    }
}

void Stars(cairo_t* cr, double x0, double y0, double x1, double y1, int count, uint32_t seed, const Rgba& c)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(x0, x1), y = rng.Range(y0, y1), r = rng.Range(0.5, 1.6);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        FillWith(cr, WithAlpha(c, rng.Range(0.3, 1.0)));
        if (r > 1.4)
            SoftGlow(cr, x, y, r * 5, WithAlpha(c, 0.35));
    }
}

// Small glowing motes (fireflies, sparks, snowflakes).
void Motes(cairo_t* cr, double x0, double y0, double x1, double y1, int count, double r, const Rgba& c, uint32_t seed)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(x0, x1), y = rng.Range(y0, y1), rr = r * rng.Range(0.5, 1.2);
        SoftGlow(cr, x, y, rr * 4, WithAlpha(c, c.a * 0.4));
        cairo_arc(cr, x, y, rr, 0, 2 * M_PI);
        FillWith(cr, c);
    }
}

// A big framing tree trunk running off the top of the picture.
void FrameTrunk(cairo_t* cr, double x, double w, double groundY, const Rgba& bark, uint32_t seed, double lean)
{
    Rng rng(seed);
    cairo_move_to(cr, x - w * 0.9, groundY + 20);
    cairo_curve_to(cr, x - w * 0.55, groundY - 60, x - w * 0.5 + lean * 0.5, groundY - 300, x - w * 0.45 + lean, -20);
    cairo_line_to(cr, x + w * 0.45 + lean, -20);
    cairo_curve_to(cr, x + w * 0.5 + lean * 0.5, groundY - 300, x + w * 0.55, groundY - 60, x + w * 0.9, groundY + 20);
    cairo_close_path(cr);
    cairo_path_t* outline = cairo_copy_path(cr);
    FillLinear(cr, x - w, 0, x + w, 0,
               {{0, Darker(bark, 0.3)}, {0.3, Lighter(bark, 0.15)}, {0.65, bark}, {1, Darker(bark, 0.6)}});
    // Bark furrows.
    cairo_save(cr);
    cairo_append_path(cr, outline);
    cairo_clip(cr);
    for (int i = 0; i < 14; ++i) {
        double fx = x + rng.Range(-0.6, 0.6) * w;
        double y0 = rng.Range(-20, groundY), len = rng.Range(60, 220);
        cairo_move_to(cr, fx, y0);
        cairo_curve_to(cr, fx + rng.Range(-8, 8), y0 + len * 0.3, fx + rng.Range(-8, 8), y0 + len * 0.6,
                       fx + lean * len / 800, y0 + len);
        StrokeWith(cr, WithAlpha(Darker(bark, 0.6), 0.55), rng.Range(1.5, 4));
    }
    cairo_restore(cr);
    cairo_path_destroy(outline);
}

// Hanging leaf clusters along the top edge.
void Canopy(cairo_t* cr, double x0, double x1, double depth, const Rgba& leaf, uint32_t seed)
{
    Rng rng(seed);
    for (int layer = 0; layer < 2; ++layer) {
        Rgba c = layer == 0 ? Darker(leaf, 0.45) : leaf;
        for (double x = x0; x < x1; x += rng.Range(25, 55)) {
            double r = rng.Range(30, 60) * (layer ? 0.8 : 1.0);
            double y = rng.Range(-20, depth) * (layer ? 0.8 : 1.0);
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            FillRadial(cr, x - r * 0.3, y - r * 0.4, 0, r * 1.3, {{0, Lighter(c, 0.25)}, {0.6, c}, {1, Darker(c, 0.4)}});
        }
    }
}

// A stone block wall texture inside a rectangle.
void StoneBlocks(cairo_t* cr, double x, double y, double w, double h, double bw, double bh, const Rgba& c,
                 uint32_t seed)
{
    Rng rng(seed);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    int row = 0;
    for (double yy = y; yy < y + h; yy += bh, ++row) {
        double off = (row % 2) * bw * 0.5;
        for (double xx = x - off; xx < x + w; xx += bw) {
            Rgba bc = Mix(Darker(c, 0.15), Lighter(c, 0.12), rng.Unit());
            RoundedRect(cr, xx + 1.5, yy + 1.5, bw - 3, bh - 3, 3);
            FillLinear(cr, 0, yy, 0, yy + bh, {{0, Lighter(bc, 0.12)}, {1, Darker(bc, 0.15)}});
        }
    }
    cairo_restore(cr);
}

// A bookshelf: frame, boards and rows of book spines.
void Bookshelf(cairo_t* cr, double x, double y, double w, double h, int rows, const Rgba& wood,
               const std::vector<Rgba>& books, uint32_t seed, double frost = 0)
{
    Rng rng(seed);
    cairo_rectangle(cr, x, y, w, h);
    FillWith(cr, Darker(wood, 0.55));
    const double board = h * 0.035, side = w * 0.05;
    const double rowH = (h - board) / rows;
    for (int r = 0; r < rows; ++r) {
        double by = y + board + r * rowH;
        double bottom = by + rowH - board;
        cairo_rectangle(cr, x + side, by, w - 2 * side, rowH - board);
        FillLinear(cr, 0, by, 0, bottom, {{0, Darker(wood, 0.8)}, {1, Darker(wood, 0.6)}});
        for (double bx = x + side + 2; bx < x + w - side - 6;) {
            double bw = rng.Range(0.028, 0.06) * w;
            if (bx + bw > x + w - side - 2)
                break;
            double bh = (rowH - board) * rng.Range(0.62, 0.92);
            Rgba bc = books[rng.Int(0, (int)books.size() - 1)];
            bc = Mix(bc, Darker(bc, 0.3), rng.Unit() * 0.5);
            cairo_rectangle(cr, bx, bottom - bh, bw - 1, bh);
            FillLinear(cr, bx, 0, bx + bw, 0, {{0, Lighter(bc, 0.2)}, {0.4, bc}, {1, Darker(bc, 0.4)}});
            cairo_rectangle(cr, bx, bottom - bh * 0.8, bw - 1, bh * 0.05);
            FillWith(cr, WithAlpha(Lighter(bc, 0.5), 0.5));
            bx += bw + (rng.Unit() < 0.08 ? rng.Range(4, 12) : 0.5);
        }
        cairo_rectangle(cr, x, bottom, w, board);
        FillLinear(cr, 0, bottom, 0, bottom + board, {{0, Lighter(wood, 0.2)}, {1, Darker(wood, 0.2)}});
        if (frost > 0) {
            cairo_rectangle(cr, x, bottom - 2, w, board * 0.6);
            FillWith(cr, Hex(0xf0faff, frost));
        }
    }
    cairo_rectangle(cr, x, y, side, h);
    cairo_rectangle(cr, x + w - side, y, side, h);
    cairo_rectangle(cr, x, y, w, board);
    FillLinear(cr, x, 0, x + w, 0, {{0, Lighter(wood, 0.15)}, {0.5, wood}, {1, Darker(wood, 0.3)}});
    if (frost > 0) {
        cairo_rectangle(cr, x, y - 3, w, board * 0.8);
        FillWith(cr, Hex(0xf0faff, frost));
    }
}

// A round column from top to bottom with a capital and a base.
void Column(cairo_t* cr, double cx, double top, double bottom, double w, const Rgba& c, const Rgba& shadeC)
{
    const double hw = w / 2;
    cairo_rectangle(cr, cx - hw, top, w, bottom - top);
    FillLinear(cr, cx - hw, 0, cx + hw, 0,
               {{0, shadeC}, {0.25, Lighter(c, 0.3)}, {0.45, c}, {0.8, Mix(c, shadeC, 0.6)}, {1, shadeC}});
    for (int f = -2; f <= 2; ++f) {
        cairo_move_to(cr, cx + f * w * 0.17, top + w * 0.3);
        cairo_line_to(cr, cx + f * w * 0.17, bottom - w * 0.3);
    }
    StrokeWith(cr, WithAlpha(shadeC, 0.35), std::max(1.0, w * 0.03));
    for (int k = 0; k < 2; ++k) {
        double y = k == 0 ? top - w * 0.1 : bottom - w * 0.2;
        cairo_rectangle(cr, cx - hw * 1.35, y, w * 1.35, w * 0.3);
        FillLinear(cr, cx - hw * 1.35, 0, cx + hw * 1.35, 0, {{0, Lighter(c, 0.3)}, {0.5, c}, {1, shadeC}});
    }
}

// A crude rune glyph: a few strokes inside a square of side s.
void Rune(cairo_t* cr, double cx, double cy, double s, int kind, const Rgba& c, double width)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s / 2, s / 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (kind % 8) {
    case 0: // arrow up
        cairo_move_to(cr, 0, 1); cairo_line_to(cr, 0, -1);
        cairo_move_to(cr, -0.6, -0.3); cairo_line_to(cr, 0, -1); cairo_line_to(cr, 0.6, -0.3);
        break;
    case 1: // diamond with a tail
        cairo_move_to(cr, 0, -1); cairo_line_to(cr, 0.6, -0.2); cairo_line_to(cr, 0, 0.5);
        cairo_line_to(cr, -0.6, -0.2); cairo_close_path(cr);
        cairo_move_to(cr, 0, 0.5); cairo_line_to(cr, 0, 1);
        break;
    case 2: // lightning
        cairo_move_to(cr, 0.3, -1); cairo_line_to(cr, -0.4, 0); cairo_line_to(cr, 0.4, 0);
        cairo_line_to(cr, -0.3, 1);
        break;
    case 3: // tree
        cairo_move_to(cr, 0, 1); cairo_line_to(cr, 0, -1);
        cairo_move_to(cr, 0, -0.2); cairo_line_to(cr, -0.6, -0.8);
        cairo_move_to(cr, 0, -0.2); cairo_line_to(cr, 0.6, -0.8);
        cairo_move_to(cr, 0, 0.4); cairo_line_to(cr, 0.5, -0.1);
        break;
    case 4: // eye
        cairo_move_to(cr, -1, 0); cairo_curve_to(cr, -0.4, -0.8, 0.4, -0.8, 1, 0);
        cairo_curve_to(cr, 0.4, 0.8, -0.4, 0.8, -1, 0);
        cairo_new_sub_path(cr); cairo_arc(cr, 0, 0, 0.22, 0, 2 * M_PI);
        break;
    case 5: // crossed wave
        cairo_move_to(cr, -0.9, -0.4); cairo_curve_to(cr, -0.3, -1, 0.3, 0.2, 0.9, -0.4);
        cairo_move_to(cr, -0.9, 0.4); cairo_curve_to(cr, -0.3, -0.2, 0.3, 1, 0.9, 0.4);
        cairo_move_to(cr, 0, -1); cairo_line_to(cr, 0, 1);
        break;
    case 6: // sun
        cairo_new_sub_path(cr); cairo_arc(cr, 0, 0, 0.45, 0, 2 * M_PI);
        for (int i = 0; i < 6; ++i) {
            double a = i * M_PI / 3;
            cairo_move_to(cr, std::cos(a) * 0.65, std::sin(a) * 0.65);
            cairo_line_to(cr, std::cos(a) * 1.0, std::sin(a) * 1.0);
        }
        break;
    default: // fork
        cairo_move_to(cr, 0, 1); cairo_line_to(cr, 0, -0.1);
        cairo_line_to(cr, -0.6, -1); cairo_move_to(cr, 0, -0.1); cairo_line_to(cr, 0.6, -1);
        cairo_move_to(cr, -0.5, 0.5); cairo_line_to(cr, 0.5, 0.5);
        break;
    }
    cairo_restore(cr);
    StrokeWith(cr, c, width);
}

// ------------------------------------------------------------ 1 Gate

// The ring of the gate and its lamp places, around the portal centre (654, 346).
void GateRing(cairo_t* cr)
{
    const double cx = 654, cy = 346;
    const double orx = 150, ory = 165, irx = 98, iry = 112;
    const Rgba stone = Hex(0x9a907a);
    // Two plinths that carry the ring.
    for (int s = -1; s <= 1; s += 2) {
        double px = cx + s * 122;
        RoundedRect(cr, px - 34, 420, 68, 78, 5);
        FillLinear(cr, px - 34, 0, px + 34, 0, {{0, Lighter(stone, 0.15)}, {0.6, stone}, {1, Darker(stone, 0.4)}});
    }
    // The dormant portal: deep green dusk with faint swirls.
    Ellipse(cr, cx, cy, irx, iry);
    FillRadial(cr, cx, cy, 0, iry, {{0, Hex(0x3d6e62)}, {0.6, Hex(0x1c3b35)}, {1, Hex(0x0b1915)}});
    cairo_save(cr);
    Ellipse(cr, cx, cy, irx, iry);
    cairo_clip(cr);
    for (int k = 0; k < 5; ++k) {
        cairo_new_path(cr);
        for (double t = 0; t < 5.5; t += 0.05) {
            double r = 8 + t * 16, a = t * 1.6 + k * 1.25;
            double x = cx + std::cos(a) * r * 0.9, y = cy + std::sin(a) * r;
            if (t == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        StrokeWith(cr, Hex(0x9fe8c8, 0.12), 3);
    }
    SoftGlow(cr, cx, cy, 70, Hex(0x8fe0b0, 0.25));
    cairo_restore(cr);
    // The ring: stone voussoirs, a bevelled inner edge, moss and runes.
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Ellipse(cr, cx, cy, orx, ory);
    Ellipse(cr, cx, cy, irx, iry);
    cairo_path_t* ring = cairo_copy_path(cr);
    FillLinear(cr, cx - orx, cy - ory, cx + orx, cy + ory,
               {{0, Hex(0xcfc4a6)}, {0.45, Hex(0x9b9079)}, {1, Hex(0x4f4738)}});
    cairo_append_path(cr, ring);
    cairo_clip(cr);
    for (int k = 0; k < 18; ++k) {
        double a = k * 2 * M_PI / 18 + 0.08;
        cairo_move_to(cr, cx + std::cos(a) * irx, cy + std::sin(a) * iry);
        cairo_line_to(cr, cx + std::cos(a) * orx, cy + std::sin(a) * ory);
    }
    StrokeWith(cr, Hex(0x2e281f, 0.55), 3);
    Rng rng(11);
    for (int i = 0; i < 40; ++i) {
        double a = rng.Range(M_PI * 0.95, M_PI * 1.65), t = rng.Range(0.75, 1.05);
        double x = cx + std::cos(a) * orx * t, y = cy + std::sin(a) * ory * t;
        cairo_arc(cr, x, y, rng.Range(4, 11), 0, 2 * M_PI);
        FillWith(cr, WithAlpha(Mix(Hex(0x4f7a2e), Hex(0x86a84a), rng.Unit()), 0.85));
    }
    for (int k = 0; k < 18; ++k) {
        double a = (k + 0.5) * 2 * M_PI / 18 + 0.08;
        double x = cx + std::cos(a) * (irx + orx) / 2, y = cy + std::sin(a) * (iry + ory) / 2;
        Rune(cr, x, y, 18, k, Hex(0x2e281f, 0.6), 2.5);
        Rune(cr, x - 1, y - 1, 18, k, Hex(0xb8f0b0, 0.35), 1.2);
    }
    cairo_restore(cr);
    Ellipse(cr, cx, cy, irx, iry);
    StrokeWith(cr, Hex(0x1d1912), 6);
    Ellipse(cr, cx, cy, irx + 5, iry + 5);
    StrokeWith(cr, Hex(0xe0d8bc, 0.35), 2);
    Ellipse(cr, cx, cy, orx, ory);
    StrokeWith(cr, Hex(0x231e16), 3);
    cairo_path_destroy(ring);
    // Steps in front of the gate; the light bar lies on the top step (544..764, 455..530).
    struct Step {
        double x0, x1, y0, y1;
    };
    const Step steps[] = {{440, 868, 556, 590}, {470, 838, 526, 560}, {505, 803, 490, 530}};
    for (const Step& s : steps) {
        RoundedRect(cr, s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0, 6);
        FillLinear(cr, 0, s.y0, 0, s.y1, {{0, Lighter(stone, 0.2)}, {0.25, stone}, {1, Darker(stone, 0.45)}});
    }
    // The top spire that holds the third lamp.
    PolygonPath(cr, {640, 186, 668, 181, 686, 176, 684, 190, 662, 196});
    FillLinear(cr, 640, 0, 690, 0, {{0, Hex(0xbfb498)}, {1, Hex(0x5b5242)}});
    // Lamps: dark crystal orbs in iron cups at the four light points.
    const double lamps[4][2] = {{538, 335}, {556, 230}, {678, 161}, {753, 228}};
    for (const auto& l : lamps) {
        const double x = l[0], y = l[1];
        PolygonPath(cr, {x - 15, y + 6, x + 15, y + 6, x + 9, y + 22, x - 9, y + 22});
        FillLinear(cr, x - 15, 0, x + 15, 0, {{0, Hex(0x6d6a66)}, {1, Hex(0x25231f)}});
        cairo_arc(cr, x, y, 13, 0, 2 * M_PI);
        FillRadial(cr, x - 4, y - 5, 0, 16, {{0, Hex(0x9ec9a8)}, {0.35, Hex(0x4a6b55)}, {1, Hex(0x142119)}});
        cairo_arc(cr, x, y, 13, 0, 2 * M_PI);
        StrokeWith(cr, Hex(0x1a1a18), 2);
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr, x + b * 8, y + 8);
            cairo_curve_to(cr, x + b * 13, y, x + b * 11, y - 10, x + b * 3, y - 15);
        }
        StrokeWith(cr, Hex(0x2d2b28), 1.8);
        cairo_arc(cr, x - 4, y - 5, 3, 0, 2 * M_PI);
        FillWith(cr, Hex(0xffffff, 0.6));
    }
}

void DrawGate(cairo_t* cr)
{
    Sky(cr, {{0, Hex(0x17352f)}, {0.3, Hex(0x3e6a52)}, {0.52, Hex(0xd9c487)}, {0.62, Hex(0x8c9a5e)}, {1, Hex(0x2b3a1e)}});
    SoftGlow(cr, 660, 330, 560, Hex(0xfff0b8, 0.6));
    ForestLine(cr, -20, PW + 20, 430, 150, Hex(0x6e8a6a, 0.75), 21, false);
    MistBand(cr, 360, 470, Hex(0xf4e4b0, 0.45));
    ForestLine(cr, -20, PW + 20, 470, 210, Hex(0x3f5d3d, 0.9), 22, false);
    MistBand(cr, 420, 520, Hex(0xe8dba0, 0.35));
    // The ground: a glade rising towards the gate, with a path.
    Hills(cr, 495, 14, 260, 23, Hex(0x5d7a36), Hex(0x22301a));
    cairo_move_to(cr, 560, 585);
    cairo_curve_to(cr, 540, 640, 420, 700, 300, 780);
    cairo_line_to(cr, 720, 780);
    cairo_curve_to(cr, 740, 700, 760, 640, 750, 585);
    cairo_close_path(cr);
    FillLinear(cr, 0, 585, 0, 768, {{0, Hex(0xa08b5c)}, {1, Hex(0x5f4d30)}});
    for (int i = 0; i < 12; ++i) {
        Rng r(300 + i);
        double t = i / 12.0;
        double x = 640 - t * 200 + r.Range(-60, 60), y = 600 + t * 160;
        Pebble(cr, x, y, 8 + 10 * t, 5 + 6 * t, Hex(0x8a8370), 310 + i);
    }
    // Trees on the glade, clear of the gate.
    LeafyTree(cr, 300, 520, 430, Hex(0x4a3626), Hex(0x3f6a2c), 31);
    LeafyTree(cr, 420, 505, 300, Hex(0x4a3626), Hex(0x4f7a34), 32);
    LeafyTree(cr, 1010, 520, 440, Hex(0x4a3626), Hex(0x3f6a2c), 33);
    LeafyTree(cr, 900, 505, 290, Hex(0x4a3626), Hex(0x527d36), 34);
    GateRing(cr);
    // Warm light spilling over the glade.
    EllipseGlow(cr, 654, 520, 360, 120, Hex(0xffe8a0, 0.18));
    // Framing trunks and the canopy above.
    FrameTrunk(cr, 60, 110, 700, Hex(0x4b3624), 41, 30);
    FrameTrunk(cr, 1225, 120, 700, Hex(0x4b3624), 42, -40);
    Canopy(cr, -40, PW + 40, 70, Hex(0x35602a), 43);
    // Undergrowth.
    Grass(cr, 0, PW, 600, 770, 900, Hex(0x2e4a1e), Hex(0x8db050), 44, 22);
    Fern(cr, 150, 760, 150, Hex(0x3f6e2a), 45);
    Fern(cr, 330, 775, 110, Hex(0x4a7a30), 46);
    Fern(cr, 1120, 765, 160, Hex(0x3f6e2a), 47);
    Fern(cr, 960, 780, 100, Hex(0x4a7a30), 48);
    for (int i = 0; i < 6; ++i) {
        Rng r(60 + i);
        double x = r.Range(120, 1180), y = r.Range(660, 740);
        cairo_rectangle(cr, x - 2, y - 14, 4, 14);
        FillWith(cr, Hex(0xe8dcc0));
        cairo_arc(cr, x, y - 14, 9, M_PI, 2 * M_PI);
        FillWith(cr, Hex(0xd8643a));
        SoftGlow(cr, x, y - 16, 26, Hex(0xffc070, 0.3));
    }
    Motes(cr, 150, 250, 1150, 650, 40, 2.2, Hex(0xfff4a0, 0.9), 49);
    EdgeShade(cr, 0.55);
}

// A light streak: soft diagonal rays falling from the upper left.
void DrawStreak(cairo_t* cr, int index)
{
    Rng rng(500 + index);
    const int rays = 2 + index % 2;
    for (int i = 0; i < rays; ++i) {
        double x0 = rng.Range(10, 150), w0 = rng.Range(10, 26);
        double shift = rng.Range(70, 120), w1 = w0 * rng.Range(2.2, 3.2);
        Beam(cr, x0, x0 + w0, -5, x0 + shift, x0 + shift + w1, 261, Hex(0xfff2c8, rng.Range(0.55, 0.85)));
    }
}

void MakeStreak(int index)
{
    cairo_surface_t* pic = NewPicture(256, 256);
    cairo_t* cr = cairo_create(pic);
    DrawStreak(cr, index);
    cairo_destroy(cr);
    BlurPicture(pic, 6);
    SavePicture(pic, PackBackdrops, "Backdrops\\Gate\\Streak" + std::to_string(index) + ".png");
}

// ------------------------------------------------------------ 2 IceWorld

void Aurora(cairo_t* cr, double y, double amp, const Rgba& c, uint32_t seed)
{
    for (int band = 0; band < 3; ++band) {
        cairo_new_path(cr);
        for (double x = -20; x <= PW + 20; x += 10) {
            double yy = y + band * 28 + amp * std::sin(x / 170 + band + seed) + 30 * (Fbm(x / 300, band, 3, seed) - 0.5);
            if (x == -20)
                cairo_move_to(cr, x, yy);
            else
                cairo_line_to(cr, x, yy);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        StrokeWith(cr, WithAlpha(c, c.a * 0.35), 46 - band * 10, true);
        StrokeWith(cr, WithAlpha(Lighter(c, 0.4), c.a * 0.45), 6);
    }
}

void DrawIceWorld(cairo_t* cr)
{
    Sky(cr, {{0, Hex(0x081432)}, {0.35, Hex(0x1d4274)}, {0.6, Hex(0x6fb6d8)}, {1, Hex(0xbfe8f4)}});
    Stars(cr, 0, 0, PW, 260, 160, 201, Hex(0xe8f6ff));
    Aurora(cr, 90, 40, Hex(0x6ff0c8, 0.8), 2);
    Aurora(cr, 150, 30, Hex(0x7fb0ff, 0.6), 5);
    FacetedRange(cr, -20, PW + 20, 380, 200, 7, 202, Hex(0x5e8fb8), Hex(0xb6dcf2), 0.28, Hex(0xf2faff));
    MistBand(cr, 330, 430, Hex(0xd8f0ff, 0.55));
    FacetedRange(cr, -40, PW + 40, 420, 120, 9, 203, Hex(0x3f6f9a), Hex(0x9ccbe6), 0.35, Hex(0xe8f6ff));
    // The ice palace on the far side of the chasm.
    for (int i = 0; i < 5; ++i) {
        double x = 960 + i * 48 - (i == 2 ? 0 : 0), h = (i == 2 ? 230 : 130 + (i % 2) * 50);
        Crystal(cr, x, 420, 34, h, 0, Hex(0x9fd8f4), 0.95);
    }
    SoftGlow(cr, 1056, 300, 140, Hex(0xdff8ff, 0.35));
    // The far cliff (right) and the chasm between.
    VerticalFill(cr, 560, 430, 900, PH + 10, {{0, Hex(0x2c5c86)}, {0.5, Hex(0x0f2544)}, {1, Hex(0x050c1c)}});
    MistBand(cr, 520, 640, Hex(0x9fd0f0, 0.35));
    Silhouette(cr, 860, PW + 20, PH + 10, [](double x) { return 418 - 8 * std::sin(x / 60) - (x - 860) * 0.03; });
    FillLinear(cr, 860, 0, 1000, 0, {{0, Hex(0x4d86b4)}, {1, Hex(0x2c5a88)}});
    {
        // The far wall's face: a jagged ice edge with hanging icicles.
        Rng j(204);
        std::vector<double> face = {862, 418};
        for (double y = 430; y <= 780; y += 24)
            face.insert(face.end(), {862 + j.Range(-14, 16) + (y - 430) * 0.06, y});
        face.insert(face.end(), {930, 780, 930, 418});
        PolygonPath(cr, face);
        FillLinear(cr, 850, 0, 930, 0, {{0, Hex(0xcfeefc)}, {0.5, Hex(0x8cc0e0)}, {1, Hex(0x4d86b4)}});
        Icicles(cr, 870, 1280, [](double x) { return 424 - (x - 860) * 0.03; }, 30, Hex(0xcfeefc), 205);
    }
    VerticalFill(cr, 860, 400, PW + 20, 430, {{0, Hex(0xf6fcff)}, {1, Hex(0xcfe8f6, 0)}});
    // The near cliff (left), ending at the glow stone on its edge (551, 447).
    Silhouette(cr, -20, 575, PH + 10, [](double x) { return 455 + 10 * std::sin(x / 90) - (575 - x) * 0.02; });
    FillLinear(cr, 0, 430, 0, PH, {{0, Hex(0xe9f6ff)}, {0.1, Hex(0xa8d2ec)}, {1, Hex(0x3f73a0)}});
    {
        Rng j(206);
        std::vector<double> face = {540, 452, 575, 452};
        for (double y = 470; y <= 780; y += 22)
            face.insert(face.end(), {578 + j.Range(-10, 14) - (y - 470) * 0.04, y});
        face.insert(face.end(), {540, 780});
        PolygonPath(cr, face);
        FillLinear(cr, 540, 0, 590, 0, {{0, Hex(0x3f73a0)}, {0.7, Hex(0x6fa8d0)}, {1, Hex(0x2a5a86)}});
    }
    for (int i = 0; i < 14; ++i) {
        Rng r(220 + i);
        Crystal(cr, 558 + r.Range(0, 40), 470 + i * 20, 16, 40, 0.6 + r.Range(-0.3, 0.3), Hex(0x8cc4e8), 0.8);
    }
    // The glow stone: a short pillar whose crystal catches the glow of phase 1.
    PolygonPath(cr, {536, 500, 566, 500, 561, 462, 541, 462});
    FillLinear(cr, 536, 0, 566, 0, {{0, Hex(0xd8ecf8)}, {1, Hex(0x5c8ab0)}});
    Crystal(cr, 551, 466, 18, 36, 0, Hex(0x9ff0ff), 0.95);
    SoftGlow(cr, 551, 447, 40, Hex(0xc8f8ff, 0.4));
    // Foreground: snow drifts and crystal clusters.
    Silhouette(cr, -20, PW + 20, PH + 10, [](double x) { return 700 + 25 * std::sin(x / 130) + 12 * std::sin(x / 37); });
    FillLinear(cr, 0, 660, 0, PH, {{0, Hex(0xf4fbff)}, {1, Hex(0xa6cde6)}});
    CrystalCluster(cr, 90, 740, 220, Hex(0x7fc6ee), 230, 6);
    CrystalCluster(cr, 1190, 750, 260, Hex(0x7fc6ee), 231, 7);
    CrystalCluster(cr, 380, 690, 90, Hex(0x9fd8f4), 232, 4);
    Motes(cr, 0, 0, PW, PH, 120, 1.6, Hex(0xffffff, 0.8), 233);
    EdgeShade(cr, 0.4, Hex(0x020818));
}

// The ice bridge over the chasm, a full-picture overlay (1280x768 units).
void DrawBridge(cairo_t* cr)
{
    const double x0 = 548, y0 = 462, x1 = 884, y1 = 418;
    const double archY = 330;
    auto deck = [&](double t) {
        double x = x0 + (x1 - x0) * t;
        double y = (1 - t) * (1 - t) * y0 + 2 * (1 - t) * t * archY + t * t * y1;
        return std::pair<double, double>(x, y);
    };
    // The arch underneath, translucent ice.
    cairo_new_path(cr);
    for (int i = 0; i <= 40; ++i) {
        auto [x, y] = deck(i / 40.0);
        cairo_line_to(cr, x, y);
    }
    for (int i = 40; i >= 0; --i) {
        auto [x, y] = deck(i / 40.0);
        double t = i / 40.0;
        cairo_line_to(cr, x, y + 18 + 40 * (1 - 4 * (t - 0.5) * (t - 0.5)) * 0.2 + 28 * std::fabs(t - 0.5) * 2);
    }
    cairo_close_path(cr);
    FillLinear(cr, 0, archY, 0, 500, {{0, Hex(0xe6fbff, 0.95)}, {0.4, Hex(0x8fd6f4, 0.85)}, {1, Hex(0x3f8ec0, 0.75)}});
    // Icicles under the deck.
    for (int i = 1; i < 40; ++i) {
        auto [x, y] = deck(i / 40.0);
        Rng r(900 + i);
        double len = r.Range(12, 40);
        PolygonPath(cr, {x - 4, y + 16, x + 4, y + 16, x, y + 16 + len});
        FillWith(cr, Hex(0xbfefff, 0.8));
    }
    // Railing posts and the rail.
    for (int i = 0; i <= 10; ++i) {
        auto [x, y] = deck(i / 10.0);
        Crystal(cr, x, y + 2, 9, 30, 0, Hex(0xaee8ff), 0.9);
    }
    cairo_new_path(cr);
    for (int i = 0; i <= 40; ++i) {
        auto [x, y] = deck(i / 40.0);
        cairo_line_to(cr, x, y - 22);
    }
    StrokeWith(cr, Hex(0xe8fcff, 0.9), 4);
    for (int i = 0; i <= 40; ++i) {
        auto [x, y] = deck(i / 40.0);
        SoftGlow(cr, x, y, 16, Hex(0xdff8ff, 0.12));
    }
}

// ------------------------------------------------------------ 3 RuneStone

// The centres of the six rune places on the stone (picture pixels).
const double kRunePlaces[6][2] = {{640, 150}, {770, 225}, {770, 375}, {640, 450}, {510, 375}, {510, 225}};

void DrawRuneStone(cairo_t* cr)
{
    Sky(cr, {{0, Hex(0x2a2850)}, {0.35, Hex(0x6a5a8a)}, {0.58, Hex(0xe6a878)}, {0.7, Hex(0x8a8a6a)}, {1, Hex(0x2a3420)}});
    SoftGlow(cr, 640, 420, 520, Hex(0xffd8a0, 0.45));
    SmoothRange(cr, 430, 150, 420, 301, Hex(0x6a6a8a), Hex(0x4a5a5a));
    MistBand(cr, 380, 480, Hex(0xf0d8c0, 0.5));
    Hills(cr, 470, 30, 300, 302, Hex(0x5a7040), Hex(0x28361c));
    MistBand(cr, 440, 540, Hex(0xe0d0c0, 0.3));
    // Standing stones around the great rune stone.
    const double menhirs[][3] = {{180, 540, 120}, {330, 520, 90}, {950, 520, 95}, {1110, 545, 130}};
    for (const auto& m : menhirs) {
        double x = m[0], y = m[1], h = m[2];
        PolygonPath(cr, {x - h * 0.22, y, x - h * 0.18, y - h * 0.85, x, y - h, x + h * 0.2, y - h * 0.8, x + h * 0.24, y});
        FillLinear(cr, x - h * 0.25, 0, x + h * 0.25, 0, {{0, Hex(0x9a968a)}, {1, Hex(0x4a4840)}});
        Rune(cr, x, y - h * 0.55, h * 0.2, (int)x, Hex(0x2a2820, 0.6), 2);
    }
    // The great rune stone: a round standing disc on a plinth.
    const double cx = 640, cy = 300, R = 215;
    RoundedRect(cr, 470, 480, 340, 90, 10);
    FillLinear(cr, 0, 480, 0, 570, {{0, Hex(0xa09a88)}, {1, Hex(0x4a463c)}});
    RoundedRect(cr, 420, 550, 440, 60, 10);
    FillLinear(cr, 0, 550, 0, 610, {{0, Hex(0x8e887a)}, {1, Hex(0x3a3830)}});
    cairo_arc(cr, cx + 10, cy + 12, R, 0, 2 * M_PI);
    FillWith(cr, Hex(0x000000, 0.35));
    cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
    FillRadial(cr, cx - 70, cy - 80, 20, R * 1.25, {{0, Hex(0xc8c2ae)}, {0.6, Hex(0x8a8474)}, {1, Hex(0x4a463c)}});
    cairo_arc(cr, cx, cy, R - 14, 0, 2 * M_PI);
    StrokeWith(cr, Hex(0x3a362c, 0.6), 4);
    cairo_arc(cr, cx, cy, 70, 0, 2 * M_PI);
    StrokeWith(cr, Hex(0x3a362c, 0.6), 4);
    // Carved lines joining the places, and moss.
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, cx + (kRunePlaces[i][0] - cx) * 0.48, cy + (kRunePlaces[i][1] - cy) * 0.48);
        cairo_line_to(cr, cx + (kRunePlaces[i][0] - cx) * 0.7, cy + (kRunePlaces[i][1] - cy) * 0.7);
    }
    StrokeWith(cr, Hex(0x3a362c, 0.5), 3);
    Rng rng(303);
    cairo_save(cr);
    cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
    cairo_clip(cr);
    for (int i = 0; i < 70; ++i) {
        double a = rng.Range(M_PI * 0.5, M_PI * 1.3), d = rng.Range(R * 0.75, R * 1.05);
        cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, rng.Range(5, 14), 0, 2 * M_PI);
        FillWith(cr, WithAlpha(Mix(Hex(0x4a6a2a), Hex(0x8aa84a), rng.Unit()), 0.8));
    }
    cairo_restore(cr);
    Rune(cr, cx, cy, 70, 6, Hex(0x2a2820, 0.7), 5);
    Rune(cr, cx, cy, 70, 6, Hex(0xffe0a0, 0.35), 2);
    // The six rune places: round carved sockets, each with a faintly glowing rune.
    for (int i = 0; i < 6; ++i) {
        double x = kRunePlaces[i][0], y = kRunePlaces[i][1];
        cairo_arc(cr, x, y, 40, 0, 2 * M_PI);
        FillRadial(cr, x + 10, y + 12, 0, 46, {{0, Hex(0x6a6454)}, {1, Hex(0x2e2a22)}});
        cairo_arc(cr, x, y, 40, 0, 2 * M_PI);
        StrokeWith(cr, Hex(0xd8d0b8, 0.5), 2);
        SoftGlow(cr, x, y, 44, Hex(0x9ff0d0, 0.25));
        Rune(cr, x, y, 40, i, Hex(0x10140e, 0.8), 6);
        Rune(cr, x, y, 40, i, Hex(0xb8ffe0, 0.9), 2.5);
    }
    Grass(cr, 0, PW, 560, 770, 700, Hex(0x2e3e1e), Hex(0x9aa860), 304, 20);
    Motes(cr, 300, 100, 1000, 500, 25, 1.8, Hex(0xd0ffe8, 0.8), 305);
    EdgeShade(cr, 0.55);
}

// ------------------------------------------------------------ 4 Icecave

void DrawIcecave(cairo_t* cr)
{
    VerticalFill(cr, -10, -10, PW + 10, PH + 10, {{0, Hex(0x0a1a34)}, {0.5, Hex(0x15406a)}, {1, Hex(0x0a1f3a)}});
    // Light from an opening at the back.
    EllipseGlow(cr, 700, 340, 340, 260, Hex(0x9fe8ff, 0.6));
    // The cave mouth, with the frozen land outside.
    std::vector<double> mouth;
    {
        Rng m(402);
        for (int i = 0; i < 18; ++i) {
            double a = M_PI + i * M_PI / 17;
            double r = m.Range(0.85, 1.1);
            mouth.insert(mouth.end(), {700 + std::cos(a) * 190 * r, 470 + std::sin(a) * 290 * r});
        }
        mouth.insert(mouth.end(), {900, 520, 500, 520});
    }
    PolygonPath(cr, mouth);
    cairo_path_t* mouthPath = cairo_copy_path(cr);
    FillLinear(cr, 0, 170, 0, 520, {{0, Hex(0xcff0ff)}, {0.6, Hex(0xf4fcff)}, {1, Hex(0xffffff)}});
    cairo_save(cr);
    cairo_append_path(cr, mouthPath);
    cairo_clip(cr);
    FacetedRange(cr, 480, 920, 470, 150, 3, 403, Hex(0x8ab8d8), Hex(0xd8f0fc), 0.3, Hex(0xffffff));
    VerticalFill(cr, 480, 450, 920, 530, {{0, Hex(0xe8f8ff)}, {1, Hex(0xbfe4f4)}});
    cairo_restore(cr);
    cairo_append_path(cr, mouthPath);
    StrokeWith(cr, Hex(0x0c2444), 10);
    cairo_path_destroy(mouthPath);
    Beam(cr, 620, 780, 200, 420, 1060, 768, Hex(0xcff6ff, 0.25));
    // Cave walls: layered faceted shapes closing in from both sides and the top.
    Rng rng(401);
    for (int layer = 0; layer < 3; ++layer) {
        Rgba c = Mix(Hex(0x3a7aae), Hex(0x0c2444), layer / 2.0);
        double inset = 460 - layer * 120;
        // Left wall.
        std::vector<double> l = {-20, -20};
        for (double y = -20; y <= PH + 20; y += 60)
            l.insert(l.end(), {std::max(-20.0, inset - 260 + rng.Range(-50, 50) - std::fabs(y - 360) * 0.3), y});
        l.insert(l.end(), {-20, PH + 20});
        PolygonPath(cr, l);
        FillLinear(cr, 0, 0, inset, 0, {{0, Darker(c, 0.4)}, {1, Lighter(c, 0.15)}});
        std::vector<double> r = {PW + 20, -20};
        for (double y = -20; y <= PH + 20; y += 60)
            r.insert(r.end(), {std::min(PW + 20, PW - inset + 300 + rng.Range(-50, 50) + std::fabs(y - 360) * 0.3), y});
        r.insert(r.end(), {PW + 20, PH + 20});
        PolygonPath(cr, r);
        FillLinear(cr, PW - inset, 0, PW, 0, {{0, Lighter(c, 0.15)}, {1, Darker(c, 0.4)}});
        // Ceiling.
        auto ceil = [&](double x) { return 60 - layer * 30 + 50 * std::sin(x / 110 + layer) + 30 * std::sin(x / 41); };
        Silhouette(cr, -20, PW + 20, -20, ceil);
        FillLinear(cr, 0, -20, 0, 140, {{0, Darker(c, 0.5)}, {1, c}});
        Icicles(cr, -20, PW + 20, ceil, 80 + layer * 40, Lighter(c, 0.25), 410 + layer);
    }
    // Floor: a frozen pool with reflections, crystal clusters.
    Silhouette(cr, -20, PW + 20, PH + 20, [](double x) { return 560 + 20 * std::sin(x / 150); });
    FillLinear(cr, 0, 540, 0, PH, {{0, Hex(0x6ab8e0)}, {0.3, Hex(0x2a6a9c)}, {1, Hex(0x0c2444)}});
    EllipseGlow(cr, 700, 600, 300, 50, Hex(0xdff8ff, 0.5));
    for (int i = 0; i < 10; ++i) {
        double y = 580 + i * 18;
        cairo_move_to(cr, 200 + i * 30, y);
        cairo_line_to(cr, 1100 - i * 20, y + 4);
        StrokeWith(cr, Hex(0xe8fbff, 0.08), 2);
    }
    CrystalCluster(cr, 140, 700, 260, Hex(0x5ab0e8), 420, 7);
    CrystalCluster(cr, 1150, 690, 300, Hex(0x6ac0f0), 421, 7);
    CrystalCluster(cr, 470, 600, 120, Hex(0x9fe0ff), 422, 5);
    CrystalCluster(cr, 930, 610, 140, Hex(0x9fe0ff), 423, 5);
    SoftGlow(cr, 140, 620, 140, Hex(0x8fe0ff, 0.25));
    SoftGlow(cr, 1150, 600, 160, Hex(0x8fe0ff, 0.25));
    Motes(cr, 200, 100, 1100, 600, 50, 1.6, Hex(0xe0fcff, 0.8), 424);
    EdgeShade(cr, 0.5, Hex(0x020818));
}

// ------------------------------------------------------------ 5 IceArchives

// An ice lectern whose slanted top carries the book at (cx, bookY).
void Lectern(cairo_t* cr, double cx, double bookY, const Rgba& c, bool floating)
{
    const double top = bookY + 22;
    PolygonPath(cr, {cx - 62, top + 14, cx + 62, top + 14, cx + 56, top - 4, cx - 56, top - 4});
    FillLinear(cr, 0, top - 4, 0, top + 14, {{0, Lighter(c, 0.5)}, {1, Darker(c, 0.1)}});
    PolygonPath(cr, {cx - 62, top + 14, cx + 62, top + 14, cx + 50, top + 30, cx - 50, top + 30});
    FillWith(cr, Darker(c, 0.3));
    if (floating) {
        PolygonPath(cr, {cx - 40, top + 30, cx + 40, top + 30, cx, top + 110});
        FillLinear(cr, cx - 40, 0, cx + 40, 0, {{0, Lighter(c, 0.3)}, {1, Darker(c, 0.4)}});
        EllipseGlow(cr, cx, top + 130, 70, 18, WithAlpha(Lighter(c, 0.6), 0.5));
        return;
    }
    cairo_rectangle(cr, cx - 18, top + 30, 36, 150);
    FillLinear(cr, cx - 18, 0, cx + 18, 0, {{0, Lighter(c, 0.35)}, {0.5, c}, {1, Darker(c, 0.4)}});
    PolygonPath(cr, {cx - 60, top + 200, cx + 60, top + 200, cx + 34, top + 176, cx - 34, top + 176});
    FillLinear(cr, 0, top + 176, 0, top + 200, {{0, Lighter(c, 0.3)}, {1, Darker(c, 0.3)}});
}

void DrawIceArchives(cairo_t* cr)
{
    VerticalFill(cr, -10, -10, PW + 10, PH + 10, {{0, Hex(0x0e2240)}, {0.6, Hex(0x24507a)}, {1, Hex(0x10243c)}});
    // Back wall with tall arched windows of pale light.
    StoneBlocks(cr, 0, 0, PW, 560, 90, 45, Hex(0x3c6a94), 501);
    for (int i = 0; i < 3; ++i) {
        double x = 440 + i * 200, w = 110;
        cairo_move_to(cr, x, 480);
        cairo_line_to(cr, x, 180);
        cairo_arc(cr, x + w / 2, 180, w / 2, M_PI, 2 * M_PI);
        cairo_line_to(cr, x + w, 480);
        cairo_close_path(cr);
        FillLinear(cr, 0, 120, 0, 480, {{0, Hex(0xeafaff)}, {1, Hex(0x7ab8dc)}});
        cairo_rectangle(cr, x + w / 2 - 3, 125, 6, 355);
        cairo_rectangle(cr, x, 300, w, 6);
        FillWith(cr, Hex(0x2a4a6a));
    }
    EllipseGlow(cr, 640, 300, 420, 260, Hex(0xcff4ff, 0.35));
    // Shelves along both sides, in perspective.
    const std::vector<Rgba> books = {Hex(0x3a6a9a), Hex(0x5a8ab0), Hex(0x2a4a7a), Hex(0x7a9ac0), Hex(0x6a5a8a),
                                     Hex(0x8ab0c8), Hex(0x4a7a8a)};
    Bookshelf(cr, 20, 120, 330, 470, 5, Hex(0x8ab8d8), books, 502, 0.6);
    Bookshelf(cr, 930, 120, 330, 470, 5, Hex(0x8ab8d8), books, 503, 0.6);
    Bookshelf(cr, 340, 200, 90, 370, 4, Hex(0x7aa8c8), books, 504, 0.5);
    Bookshelf(cr, 850, 200, 90, 370, 4, Hex(0x7aa8c8), books, 505, 0.5);
    // Icicles from the top of the shelves and the ceiling.
    Icicles(cr, 20, 350, [](double) { return 122.0; }, 40, Hex(0xcfefff), 506);
    Icicles(cr, 930, 1260, [](double) { return 122.0; }, 40, Hex(0xcfefff), 507);
    VerticalFill(cr, -10, -10, PW + 10, 60, {{0, Hex(0x0a1830)}, {1, Hex(0x0a1830, 0)}});
    Icicles(cr, -10, PW + 10, [](double) { return 10.0; }, 60, Hex(0x9fd0f0), 508);
    // Floor of polished ice tiles.
    VerticalFill(cr, -10, 560, PW + 10, PH + 10, {{0, Hex(0x7ab4d8)}, {1, Hex(0x1a3a5a)}});
    for (int i = -8; i <= 8; ++i) {
        cairo_move_to(cr, 640 + i * 40, 560);
        cairo_line_to(cr, 640 + i * 200, 780);
    }
    for (double y = 580; y < 780; y += (y - 540) * 0.35) {
        cairo_move_to(cr, -10, y);
        cairo_line_to(cr, PW + 10, y);
    }
    StrokeWith(cr, Hex(0x1a3a5a, 0.4), 2);
    EllipseGlow(cr, 640, 600, 220, 40, Hex(0xeafaff, 0.5));
    // A beam of light on the lectern; the burning book rests at (640, 368).
    Beam(cr, 600, 680, 0, 540, 740, 600, Hex(0xe8fbff, 0.3));
    Lectern(cr, 640, 368, Hex(0x9fd6f4), false);
    SoftGlow(cr, 640, 380, 90, Hex(0xeafaff, 0.35));
    CrystalCluster(cr, 250, 760, 150, Hex(0x8ad0f4), 509, 5);
    CrystalCluster(cr, 1040, 770, 170, Hex(0x8ad0f4), 510, 5);
    Motes(cr, 300, 60, 980, 560, 40, 1.4, Hex(0xe8fcff, 0.7), 511);
    EdgeShade(cr, 0.55, Hex(0x020818));
}

// ------------------------------------------------------------ Air

void AirSky(cairo_t* cr, uint32_t seed)
{
    Sky(cr, {{0, Hex(0x7a8ad8)}, {0.35, Hex(0xb8b4ec)}, {0.65, Hex(0xf4dcec)}, {1, Hex(0xfff4e4)}});
    SoftGlow(cr, 640, 300, 600, Hex(0xfff8e0, 0.55));
    Rng rng(seed);
    for (int i = 0; i < 6; ++i)
        Cloud(cr, rng.Range(0, PW), rng.Range(60, 260), rng.Range(200, 380), rng.Range(50, 90), Hex(0xffffff),
              Hex(0xc8bce8), seed + 10 + i, 0.6);
}

// A floating island of pale rock with a grassy top.
void Island(cairo_t* cr, double cx, double top, double w, const Rgba& rock, uint32_t seed)
{
    Rng rng(seed);
    std::vector<double> pts = {cx - w / 2, top};
    for (int i = 1; i < 8; ++i) {
        double t = i / 8.0;
        pts.insert(pts.end(), {cx - w / 2 + w * t, top + w * 0.5 * std::sin(t * M_PI) * rng.Range(0.6, 1.1)});
    }
    pts.insert(pts.end(), {cx + w / 2, top});
    PolygonPath(cr, pts);
    FillLinear(cr, cx - w / 2, top, cx + w / 2, top + w * 0.4,
               {{0, Lighter(rock, 0.3)}, {0.5, rock}, {1, Darker(rock, 0.4)}});
    Ellipse(cr, cx, top, w / 2, w * 0.06);
    FillLinear(cr, 0, top - w * 0.06, 0, top + w * 0.06, {{0, Hex(0xc8ecb0)}, {1, Hex(0x8ac08a)}});
}

void DrawAirEntrance(cairo_t* cr)
{
    AirSky(cr, 601);
    Island(cr, 200, 250, 180, Hex(0xb8aad0), 602);
    Island(cr, 1110, 200, 140, Hex(0xb8aad0), 603);
    Island(cr, 1000, 420, 90, Hex(0xb8aad0), 604);
    // A sea of clouds below.
    for (int i = 0; i < 9; ++i)
        Cloud(cr, i * 160 - 20, 560 + (i % 2) * 30, 340, 120, Hex(0xffffff), Hex(0xd0c4ec), 610 + i);
    // The entrance: a white archway on a floating platform, reached by steps of cloud stone.
    const double ax = 640, ay = 380;
    Island(cr, ax, ay + 60, 380, Hex(0xc8bce0), 620);
    for (int s = -1; s <= 1; s += 2) {
        Column(cr, ax + s * 110, ay - 170, ay + 60, 36, Hex(0xf8f4ff), Hex(0xa8a0d0));
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, ax, ay - 170, 140, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, ax, ay - 170, 100, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    FillLinear(cr, ax - 140, 0, ax + 140, 0, {{0, Hex(0xffffff)}, {0.6, Hex(0xe8e0f8)}, {1, Hex(0xa8a0d0)}});
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The glowing doorway.
    cairo_move_to(cr, ax - 92, ay + 60);
    cairo_line_to(cr, ax - 92, ay - 170);
    cairo_arc(cr, ax, ay - 170, 92, M_PI, 2 * M_PI);
    cairo_line_to(cr, ax + 92, ay + 60);
    cairo_close_path(cr);
    FillRadial(cr, ax, ay - 80, 0, 200, {{0, Hex(0xffffff)}, {0.5, Hex(0xfff0d8)}, {1, Hex(0xd8c8f0)}});
    SoftGlow(cr, ax, ay - 80, 260, Hex(0xfffae8, 0.5));
    // Steps of floating stone leading up to it.
    for (int i = 0; i < 6; ++i) {
        double t = i / 5.0;
        double x = ax - 40 + t * 260 - 260, y = 720 - t * 250;
        x = ax + (1 - t) * 280 - 140 * (1 - t);
        RoundedRect(cr, x - 70 + (1 - t) * -20, y, 140 + (1 - t) * 40, 22, 10);
        FillLinear(cr, 0, y, 0, y + 22, {{0, Hex(0xffffff)}, {1, Hex(0xb0a8d8)}});
        EllipseGlow(cr, x, y + 30, 80, 14, Hex(0xffffff, 0.4));
    }
    Cloud(cr, 140, 700, 420, 140, Hex(0xffffff), Hex(0xc8bce8), 630);
    Cloud(cr, 1180, 710, 460, 150, Hex(0xffffff), Hex(0xc8bce8), 631);
    Motes(cr, 0, 0, PW, PH, 50, 1.8, Hex(0xffffff, 0.9), 632);
    EdgeShade(cr, 0.25, Hex(0x3a3070));
}

void DrawAirGate(cairo_t* cr)
{
    AirSky(cr, 701);
    for (int i = 0; i < 9; ++i)
        Cloud(cr, i * 160 - 20, 600 + (i % 2) * 25, 360, 130, Hex(0xffffff), Hex(0xd0c4ec), 710 + i);
    const double cx = 640;
    // Two towers with glowing orbs frame the gate.
    for (int s = -1; s <= 1; s += 2) {
        double x = cx + s * 300;
        Column(cr, x, 150, 620, 70, Hex(0xf4f0ff), Hex(0x9c94c8));
        PolygonPath(cr, {x - 48, 150, x + 48, 150, x, 60});
        FillLinear(cr, x - 48, 0, x + 48, 0, {{0, Hex(0xffffff)}, {1, Hex(0xa8a0d0)}});
        SoftGlow(cr, x, 40, 70, Hex(0xfff0c0, 0.8));
        cairo_arc(cr, x, 40, 16, 0, 2 * M_PI);
        FillWith(cr, Hex(0xfffbe8));
    }
    // The gate: tall doors of pale gold under wings.
    RoundedRect(cr, cx - 200, 220, 400, 400, 20);
    FillLinear(cr, cx - 200, 0, cx + 200, 0, {{0, Hex(0xe8e0f8)}, {0.5, Hex(0xffffff)}, {1, Hex(0xb0a8d8)}});
    cairo_move_to(cr, cx - 150, 620);
    cairo_line_to(cr, cx - 150, 330);
    cairo_arc(cr, cx, 330, 150, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + 150, 620);
    cairo_close_path(cr);
    FillLinear(cr, cx - 150, 0, cx + 150, 0, {{0, Hex(0xe8c880)}, {0.5, Hex(0xfff0c0)}, {1, Hex(0xc8a060)}});
    cairo_move_to(cr, cx, 180);
    cairo_line_to(cr, cx, 620);
    StrokeWith(cr, Hex(0x8a6a3a), 4);
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, cx + s * 40, 440, 12, 0, 2 * M_PI);
        FillWith(cr, Hex(0x8a6a3a));
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, cx + s * 20, 260 + k * 90);
            cairo_line_to(cr, cx + s * 130, 260 + k * 90);
        }
        StrokeWith(cr, Hex(0xb8904a, 0.7), 3);
        // Wings spreading from the top of the gate.
        for (int f = 0; f < 6; ++f) {
            double len = 260 - f * 30, a = -0.25 - f * 0.12;
            double bx = cx + s * 150, by = 230 + f * 12;
            cairo_move_to(cr, bx, by);
            cairo_curve_to(cr, bx + s * len * 0.4, by - 60, bx + s * len * std::cos(a) * 0.8, by + len * std::sin(a),
                           bx + s * len * std::cos(a), by + len * std::sin(a) * 0.6);
            cairo_curve_to(cr, bx + s * len * 0.6, by + 10, bx + s * 40, by + 30, bx, by + 24);
            cairo_close_path(cr);
            FillLinear(cr, bx, 0, bx + s * len, 0, {{0, Hex(0xffffff)}, {1, Hex(0xd8d0f4)}});
            cairo_move_to(cr, bx, by);
            StrokeWith(cr, Hex(0xa8a0d0, 0.5), 1.5);
        }
    }
    SoftGlow(cr, cx, 430, 240, Hex(0xfff4d0, 0.35));
    Cloud(cr, 100, 730, 460, 150, Hex(0xffffff), Hex(0xc8bce8), 730);
    Cloud(cr, 1180, 720, 460, 150, Hex(0xffffff), Hex(0xc8bce8), 731);
    Cloud(cr, 640, 700, 640, 110, Hex(0xffffff), Hex(0xd8cef0), 732, 0.9);
    Motes(cr, 0, 0, PW, PH, 50, 1.8, Hex(0xffffff, 0.9), 733);
    EdgeShade(cr, 0.25, Hex(0x3a3070));
}

// A hall of white columns in perspective, open to the sky.
void AirHallRoom(cairo_t* cr, uint32_t seed)
{
    Sky(cr, {{0, Hex(0x9aa4e8)}, {0.5, Hex(0xe0d8f4)}, {1, Hex(0xfff4ec)}});
    SoftGlow(cr, 640, 330, 520, Hex(0xffffff, 0.6));
    Rng rng(seed);
    for (int i = 0; i < 5; ++i)
        Cloud(cr, rng.Range(200, 1080), rng.Range(200, 400), rng.Range(160, 300), 60, Hex(0xffffff), Hex(0xd8d0f4),
              seed + 20 + i, 0.7);
    // Floor of pale marble with reflections.
    VerticalFill(cr, -10, 520, PW + 10, PH + 10, {{0, Hex(0xf0ecfa)}, {1, Hex(0xa8a0d0)}});
    for (int i = -10; i <= 10; ++i) {
        cairo_move_to(cr, 640 + i * 30, 520);
        cairo_line_to(cr, 640 + i * 190, 780);
    }
    StrokeWith(cr, Hex(0x8a82b8, 0.3), 1.5);
    EllipseGlow(cr, 640, 560, 300, 40, Hex(0xffffff, 0.6));
    // Ceiling band.
    VerticalFill(cr, -10, -10, PW + 10, 70, {{0, Hex(0xb8b0e0)}, {1, Hex(0xf4f0ff)}});
    // Columns receding toward the centre.
    for (int s = -1; s <= 1; s += 2)
        for (int k = 4; k >= 0; --k) {
            double depth = k / 4.0;
            double x = 640 + s * (120 + 520 * (1 - depth) * (1 - depth * 0.3));
            double w = 30 + 70 * (1 - depth);
            double top = 70 - 60 * (1 - depth) + depth * 80, bottom = 520 + 220 * (1 - depth) - depth * 10;
            Column(cr, x, top, bottom, w, Hex(0xfcfaff), Mix(Hex(0xa098d0), Hex(0xd8d0f0), depth));
        }
}

void DrawAirHall(cairo_t* cr)
{
    AirHallRoom(cr, 801);
    // A glowing cloud floating at the heart of the hall.
    Cloud(cr, 640, 400, 300, 80, Hex(0xffffff), Hex(0xe0d4f8), 810);
    SoftGlow(cr, 640, 380, 220, Hex(0xfff4d8, 0.45));
    Motes(cr, 300, 200, 980, 600, 70, 1.8, Hex(0xffffff, 0.95), 811);
    EdgeShade(cr, 0.3, Hex(0x3a3070));
}

void DrawAirArchives(cairo_t* cr)
{
    AirHallRoom(cr, 901);
    const std::vector<Rgba> books = {Hex(0xb8a0e0), Hex(0x8a9ad8), Hex(0xe0b8d8), Hex(0xf0e0b0), Hex(0xa8d0e8),
                                     Hex(0xc8b0f0)};
    Bookshelf(cr, 60, 190, 250, 400, 5, Hex(0xf4f0ff), books, 902);
    Bookshelf(cr, 970, 190, 250, 400, 5, Hex(0xf4f0ff), books, 903);
    // Books drifting in the air.
    Rng rng(904);
    for (int i = 0; i < 9; ++i) {
        double x = rng.Range(340, 940), y = rng.Range(90, 480);
        if (std::fabs(x - 640) < 120 && y < 330)
            continue;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.Range(-0.6, 0.6));
        RoundedRect(cr, -22, -15, 44, 30, 3);
        FillWith(cr, books[rng.Int(0, 5)]);
        cairo_rectangle(cr, -20, 10, 40, 4);
        FillWith(cr, Hex(0xffffff, 0.8));
        cairo_restore(cr);
        SoftGlow(cr, x, y, 40, Hex(0xffffff, 0.3));
    }
    // The floating pedestal for the burning book at (640, 228).
    SoftGlow(cr, 640, 240, 160, Hex(0xfff4d8, 0.4));
    Lectern(cr, 640, 228, Hex(0xe8e0fa), true);
    Cloud(cr, 640, 400, 200, 50, Hex(0xffffff), Hex(0xe0d4f8), 905, 0.8);
    Motes(cr, 300, 100, 980, 600, 50, 1.6, Hex(0xffffff, 0.95), 906);
    EdgeShade(cr, 0.3, Hex(0x3a3070));
}

// ------------------------------------------------------------ Earth: forest gate, clearing, mountain gate

void DrawForestGate(cairo_t* cr)
{
    Sky(cr, {{0, Hex(0x1e3a2c)}, {0.4, Hex(0x5a7a4a)}, {0.55, Hex(0xe0d090)}, {1, Hex(0x1e2a14)}});
    SoftGlow(cr, 640, 380, 400, Hex(0xfff0b0, 0.7));
    ForestLine(cr, -20, PW + 20, 440, 170, Hex(0x6a8a5a, 0.8), 1001, true);
    MistBand(cr, 380, 480, Hex(0xf0e4b0, 0.5));
    ForestLine(cr, -20, PW + 20, 480, 230, Hex(0x3a5a32), 1002, true);
    Hills(cr, 500, 10, 200, 1003, Hex(0x5a7a30), Hex(0x1e2a12));
    // The path into the forest.
    cairo_move_to(cr, 610, 500);
    cairo_curve_to(cr, 560, 600, 420, 700, 360, 780);
    cairo_line_to(cr, 900, 780);
    cairo_curve_to(cr, 820, 700, 700, 600, 670, 500);
    cairo_close_path(cr);
    FillLinear(cr, 0, 500, 0, 768, {{0, Hex(0xc8b078)}, {1, Hex(0x6a5430)}});
    // Two great trees whose limbs meet overhead, and a carved wooden lintel between them.
    const Rgba bark = Hex(0x5a4028);
    for (int s = -1; s <= 1; s += 2) {
        double x = 640 + s * 260;
        FrameTrunk(cr, x, 80, 620, bark, 1010 + s, -s * 60);
        cairo_move_to(cr, x - s * 30, 200);
        cairo_curve_to(cr, x - s * 120, 120, x - s * 200, 90, 640, 80);
        StrokeWith(cr, Darker(bark, 0.2), 34);
    }
    RoundedRect(cr, 360, 150, 560, 46, 8);
    FillLinear(cr, 0, 150, 0, 196, {{0, Hex(0xa07848)}, {1, Hex(0x5a3e20)}});
    for (int i = 0; i < 7; ++i)
        Rune(cr, 420 + i * 73, 173, 22, i + 2, Hex(0x2a1a0a, 0.8), 3);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, 640 + s * 200, 196);
        cairo_line_to(cr, 640 + s * 200, 240);
        StrokeWith(cr, Hex(0x6a5030), 3);
        SoftGlow(cr, 640 + s * 200, 255, 40, Hex(0xffd070, 0.7));
        cairo_arc(cr, 640 + s * 200, 255, 11, 0, 2 * M_PI);
        FillWith(cr, Hex(0xffe8a0));
    }
    // Ivy hanging from the lintel.
    Rng rng(1020);
    for (int i = 0; i < 18; ++i) {
        double x = rng.Range(370, 910), len = rng.Range(30, 120);
        cairo_move_to(cr, x, 196);
        cairo_curve_to(cr, x + 8, 196 + len * 0.3, x - 8, 196 + len * 0.7, x, 196 + len);
        StrokeWith(cr, Hex(0x3a6a28), 2);
        for (double y = 205; y < 196 + len; y += 12) {
            cairo_arc(cr, x + ((int)y % 24 ? 4 : -4), y, 5, 0, 2 * M_PI);
            FillWith(cr, Hex(0x5a9a3a));
        }
    }
    Canopy(cr, -40, PW + 40, 80, Hex(0x3a6a2a), 1021);
    LeafyTree(cr, 120, 620, 520, bark, Hex(0x3a6a2a), 1022);
    LeafyTree(cr, 1170, 620, 540, bark, Hex(0x3a6a2a), 1023);
    Grass(cr, 0, PW, 580, 770, 900, Hex(0x2a4018), Hex(0x9ab850), 1024, 22);
    Fern(cr, 250, 770, 140, Hex(0x3f6e2a), 1025);
    Fern(cr, 1040, 770, 150, Hex(0x3f6e2a), 1026);
    Motes(cr, 200, 250, 1100, 650, 35, 2.2, Hex(0xfff4a0, 0.9), 1027);
    EdgeShade(cr, 0.55);
}

void DrawClearing(cairo_t* cr)
{
    Sky(cr, {{0, Hex(0x5a9ad0)}, {0.45, Hex(0xb8dcec)}, {0.6, Hex(0xf0f0d0)}, {1, Hex(0x4a6a2a)}});
    Cloud(cr, 300, 120, 360, 80, Hex(0xffffff), Hex(0xd8e4ec), 1101, 0.8);
    Cloud(cr, 950, 90, 300, 70, Hex(0xffffff), Hex(0xd8e4ec), 1102, 0.8);
    ForestLine(cr, -20, PW + 20, 420, 180, Hex(0x5a8a5a, 0.85), 1103, false);
    ForestLine(cr, -20, PW + 20, 450, 220, Hex(0x3a6a32), 1104, false);
    // The sunny meadow.
    Hills(cr, 470, 12, 300, 1105, Hex(0x8ab848), Hex(0x3a5a1a));
    EllipseGlow(cr, 640, 560, 500, 140, Hex(0xfff8c0, 0.35));
    // A small pond.
    Ellipse(cr, 820, 600, 170, 40);
    FillLinear(cr, 0, 560, 0, 640, {{0, Hex(0xb8e0f0)}, {1, Hex(0x4a8ab0)}});
    Ellipse(cr, 820, 600, 170, 40);
    StrokeWith(cr, Hex(0x5a7a3a), 4);
    // An old tree stump and a fallen log.
    PolygonPath(cr, {360, 600, 370, 540, 440, 540, 452, 600});
    FillLinear(cr, 360, 0, 450, 0, {{0, Hex(0x8a6a40)}, {1, Hex(0x4a3420)}});
    Ellipse(cr, 405, 540, 36, 10);
    FillWith(cr, Hex(0xd8b880));
    Ellipse(cr, 405, 540, 20, 5);
    StrokeWith(cr, Hex(0x8a6a40), 2);
    // Sun rays across the clearing.
    for (int i = 0; i < 4; ++i)
        Beam(cr, 200 + i * 140, 250 + i * 140, -10, 400 + i * 200, 520 + i * 200, 700, Hex(0xfffae0, 0.18));
    // Trees around the edge.
    LeafyTree(cr, 100, 640, 560, Hex(0x5a4028), Hex(0x4a7a30), 1110);
    LeafyTree(cr, 250, 560, 380, Hex(0x5a4028), Hex(0x5a8a38), 1111);
    LeafyTree(cr, 1180, 650, 580, Hex(0x5a4028), Hex(0x4a7a30), 1112);
    LeafyTree(cr, 1030, 560, 360, Hex(0x5a4028), Hex(0x5a8a38), 1113);
    Grass(cr, 0, PW, 560, 770, 1100, Hex(0x3a6020), Hex(0xb8d860), 1114, 20);
    // Flowers.
    Rng rng(1115);
    const Rgba petals[] = {Hex(0xf0e060), Hex(0xf08080), Hex(0xffffff), Hex(0xc0a0f0)};
    for (int i = 0; i < 80; ++i) {
        double x = rng.Range(0, PW), y = rng.Range(600, 760), r = 2.5 + (y - 600) / 40;
        if (std::fabs(x - 820) < 180 && std::fabs(y - 600) < 45)
            continue;
        Rgba c = petals[rng.Int(0, 3)];
        for (int p = 0; p < 5; ++p) {
            double a = p * 2 * M_PI / 5;
            cairo_arc(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.7, 0, 2 * M_PI);
            FillWith(cr, c);
        }
        cairo_arc(cr, x, y, r * 0.5, 0, 2 * M_PI);
        FillWith(cr, Hex(0xf0a020));
    }
    Motes(cr, 200, 200, 1100, 650, 30, 2, Hex(0xfffae0, 0.8), 1116);
    EdgeShade(cr, 0.4);
}

// The rock face round the mountain gate: layered strata with joints and
// cracks, a fine noise texture, light from the sunset on the right, a few
// ledges with moss, and a darker recess where the gate is carved.
double MountainTop(double x)
{
    const double d = (x - 640) / 440;
    return 60 + 420 * d * d + 25 * std::sin(x / 37) + 15 * std::sin(x / 13);
}

// One stratum boundary k across the face: gently dipping and wavy.
double StratumY(int k, double x)
{
    return 95 + k * 52 + 14 * std::sin(k * 2.7) + (x - 640) * 0.05 + 9 * std::sin(x / 110 + k * 1.3) + 14 * (Fbm(x / 90, k * 3.1, 3, 1230) - 0.5);
}

void RockLedge(cairo_t* cr, double x, double y, double w, uint32_t seed)
{
    Rng rng(seed);
    const double depth = w * 0.1, face = w * 0.2;
    // The shadow it casts on the face below.
    cairo_save(cr);
    cairo_translate(cr, x - w * 0.05, y + face + 2);
    cairo_scale(cr, 1, 0.3);
    SoftGlow(cr, 0, 0, w * 0.6, Hex(0x0a0806, 0.55), 1.1);
    cairo_restore(cr);
    // The broken front of the outcrop, then its top lit from the right.
    const int n = 8;
    std::vector<double> front, top;
    for (int k = 0; k <= n; ++k)
        top.insert(top.end(), {x - w / 2 + k * w / n, y + rng.Range(-1.5, 1.5)});
    front = top;
    for (int k = n; k >= 0; --k) {
        const double u = k / (double)n;
        front.insert(front.end(), {x - w / 2 + u * w + rng.Range(-3, 3), y + face * (0.35 + 0.65 * std::sin(u * M_PI)) * rng.Range(0.7, 1.1)});
    }
    PolygonPath(cr, front);
    FillLinear(cr, 0, y, 0, y + face, {{0, Hex(0x6a6054)}, {1, Hex(0x2e2a26)}}, true);
    StrokeWith(cr, Hex(0x1a1612, 0.6), 1.2);
    std::vector<double> lid = top;
    for (int k = n; k >= 0; --k)
        lid.insert(lid.end(), {top[2 * k] - depth * 0.3 + rng.Range(-2, 2), y - depth + rng.Range(-1.5, 1.5)});
    PolygonPath(cr, lid);
    FillLinear(cr, x - w / 2, 0, x + w / 2, 0, {{0, Hex(0x7a7062)}, {1, Hex(0xb4a48a)}});
    PolygonPath(cr, top);
    cairo_path_t* lip = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, top[0], top[1]);
    for (int k = 1; k <= n; ++k)
        cairo_line_to(cr, top[2 * k], top[2 * k + 1]);
    StrokeWith(cr, Hex(0xf0d8b0, 0.45), 1.3);
    cairo_path_destroy(lip);
    // Moss clumps on the top and over the lip, a few strands hanging down.
    for (int k = 0; k < 26; ++k) {
        const double mx = x - w / 2 + w * rng.Range(0.02, 0.9), mr = rng.Range(1.8, 4.5);
        const double my = y - depth * rng.Range(0.1, 0.9);
        Ellipse(cr, mx, my, mr * 1.3, mr * 0.8);
        FillWith(cr, Mix(Hex(0x2e4a1e), Hex(0x5e7a30), rng.Unit()));
        Ellipse(cr, mx - mr * 0.2, my - mr * 0.3, mr * 0.7, mr * 0.4);
        FillWith(cr, Hex(0x8aa04a, 0.45));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 6; ++k) {
        const double mx = x - w / 2 + w * rng.Range(0.1, 0.85), len = face * rng.Range(0.3, 1.0);
        cairo_move_to(cr, mx, y);
        cairo_curve_to(cr, mx + 1, y + len * 0.4, mx - 1, y + len * 0.7, mx + rng.Range(-2, 2), y + len);
        StrokeWith(cr, Hex(0x3e5a24, 0.8), rng.Range(1, 2));
    }
}

void MountainFace(cairo_t* cr)
{
    Silhouette(cr, 200, 1080, PH + 10, MountainTop);
    cairo_path_t* face = cairo_copy_path(cr);
    FillLinear(cr, 200, 0, 1080, 0,
               {{0, Hex(0x5a544c)}, {0.4, Hex(0x8a8272)}, {0.62, Hex(0xa49a86)}, {0.85, Hex(0x8a7e6c)}, {1, Hex(0x4a443c)}});
    cairo_save(cr);
    cairo_append_path(cr, face);
    cairo_clip(cr);
    // Strata: alternate bands a little warmer or cooler, each boundary a dark
    // seam with a lit lip under it.
    for (int k = -1; k < 13; ++k) {
        cairo_move_to(cr, 200, StratumY(k, 200));
        for (double x = 208; x <= 1080; x += 8)
            cairo_line_to(cr, x, StratumY(k, x));
        for (double x = 1080; x >= 200; x -= 8)
            cairo_line_to(cr, x, StratumY(k + 1, x));
        cairo_close_path(cr);
        FillWith(cr, k % 2 ? Hex(0xd8b890, 0.13) : Hex(0x2a2838, 0.14));
    }
    for (int k = 0; k < 13; ++k) {
        cairo_move_to(cr, 200, StratumY(k, 200));
        for (double x = 208; x <= 1080; x += 8)
            cairo_line_to(cr, x, StratumY(k, x));
        cairo_path_t* seam = cairo_copy_path(cr);
        StrokeWith(cr, Hex(0x221e1a, 0.4), 2.2);
        cairo_save(cr);
        cairo_translate(cr, 0, 2.5);
        cairo_append_path(cr, seam);
        StrokeWith(cr, Hex(0xf0dcb8, 0.22), 1.5);
        cairo_restore(cr);
        cairo_path_destroy(seam);
    }
    // A fine rock texture from noise, drawn at half resolution and stretched.
    {
        const int tw = 440, th = 370;
        cairo_surface_t* tex = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
        const int stride = cairo_image_surface_get_stride(tex) / 4;
        uint32_t* px = (uint32_t*)cairo_image_surface_get_data(tex);
        for (int v = 0; v < th; ++v)
            for (int u = 0; u < tw; ++u) {
                const double x = 200 + u * 2.0, y = 40 + v * 2.0;
                const double n = 0.6 * (Fbm(x / 70, y / 28, 5, 1231) - 0.5) + 0.9 * (Fbm(x / 220, y / 150, 3, 1232) - 0.5);
                const double a = std::min(1.0, std::abs(n) * 1.1);
                const uint32_t A = (uint32_t)std::lround(a * 255);
                px[(size_t)v * stride + u] =
                    n < 0 ? A << 24 : (A << 24) | ((A * 240 / 255) << 16) | ((A * 226 / 255) << 8) | (A * 200 / 255);
            }
        cairo_surface_mark_dirty(tex);
        cairo_save(cr);
        cairo_translate(cr, 200, 40);
        cairo_scale(cr, 2, 2);
        cairo_set_source_surface(cr, tex, 0, 0);
        cairo_paint_with_alpha(cr, 0.75);
        cairo_restore(cr);
        cairo_surface_destroy(tex);
    }
    Rng rng(1202);
    // Joints: short near-vertical breaks inside the strata, making blocks.
    for (int k = 0; k < 12; ++k)
        for (int j = 0; j < 7; ++j) {
            if (j > 3)
                break;
            const double x = rng.Range(210, 1070);
            const double y0 = StratumY(k, x) + 2;
            const double y1 = y0 + (StratumY(k + 1, x) - 1 - y0) * rng.Range(0.5, 1.0);
            cairo_move_to(cr, x, y0);
            cairo_line_to(cr, x + rng.Range(-8, 8), y1);
            StrokeWith(cr, Hex(0x221e1a, 0.45), 2);
            cairo_move_to(cr, x + 2, y0);
            cairo_line_to(cr, x + 2 + rng.Range(-3, 3), y1);
            StrokeWith(cr, Hex(0xf0dcb8, 0.15), 1.2);
        }
    // Long cracks running down from the crest, forking now and then.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int c = 0; c < 9; ++c) {
        double x = rng.Range(250, 1030), y = MountainTop(x) + 4;
        cairo_move_to(cr, x, y);
        const int steps = rng.Int(6, 11);
        for (int s = 0; s < steps; ++s) {
            x += rng.Range(-14, 14);
            y += rng.Range(14, 30);
            cairo_line_to(cr, x, y);
            if (rng.Unit() < 0.25) {
                cairo_line_to(cr, x + rng.Range(-30, 30), y + rng.Range(15, 35));
                cairo_move_to(cr, x, y);
            }
        }
        cairo_path_t* crack = cairo_copy_path(cr);
        StrokeWith(cr, Hex(0x16120e, 0.6), 2.4);
        cairo_save(cr);
        cairo_translate(cr, 1.8, 0.6);
        cairo_append_path(cr, crack);
        StrokeWith(cr, Hex(0xf0dcb8, 0.18), 1.2);
        cairo_restore(cr);
        cairo_path_destroy(crack);
    }
    // Moss in the lower seams.
    for (int k = 0; k < 60; ++k) {
        const int band = rng.Int(6, 12);
        const double x = rng.Range(210, 1070), y = StratumY(band, x) + rng.Range(-2, 4);
        const double r = rng.Range(3, 9);
        Ellipse(cr, x, y, r * 1.6, r * 0.6);
        FillWith(cr, Mix(Hex(0x3a5222, 0.7), Hex(0x6a8436, 0.7), rng.Unit()));
    }
    // Ledges with moss, clear of the gate.
    RockLedge(cr, 385, 300, 90, 1240);
    RockLedge(cr, 330, 425, 110, 1241);
    RockLedge(cr, 300, 545, 85, 1242);
    RockLedge(cr, 925, 330, 95, 1243);
    RockLedge(cr, 975, 470, 100, 1244);
    RockLedge(cr, 1010, 590, 75, 1245);
    // Light and shade: the sunset lights the right, the left falls into shadow,
    // the foot is dim, and the crest catches a warm rim.
    cairo_rectangle(cr, 200, 0, 880, PH + 10);
    FillLinear(cr, 200, 0, 1080, 0,
               {{0, Hex(0x0e0c14, 0.55)}, {0.45, Hex(0x0e0c14, 0.05)}, {0.8, Hex(0xffc080, 0.1)}, {1, Hex(0x0e0c14, 0.35)}});
    cairo_rectangle(cr, 200, 480, 880, PH - 470);
    FillLinear(cr, 0, 480, 0, PH, {{0, Hex(0x0e0c14, 0)}, {1, Hex(0x0e0c14, 0.45)}});
    SoftGlow(cr, 640, 380, 330, Hex(0x0e0a08, 0.45), 1.3); // the carved recess round the gate
    cairo_append_path(cr, face);
    cairo_set_line_width(cr, 7);
    cairo_pattern_t* rim = LinearGradient(200, 0, 1080, 0, {{0, Hex(0xffd8a0, 0.05)}, {0.5, Hex(0xffd8a0, 0.3)}, {1, Hex(0xffd8a0, 0.6)}});
    cairo_set_source(cr, rim);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    cairo_restore(cr);
    cairo_path_destroy(face);
}

void DrawMountainGate(cairo_t* cr)
{
    Sky(cr, {{0, Hex(0x2a3050)}, {0.4, Hex(0x7a6a8a)}, {0.62, Hex(0xf0b078)}, {1, Hex(0x3a3028)}});
    SoftGlow(cr, 900, 380, 380, Hex(0xffd090, 0.55));
    SmoothRange(cr, 420, 260, 380, 1201, Hex(0x7a7490), Hex(0x5a5868));
    MistBand(cr, 360, 460, Hex(0xf0c8a0, 0.45));
    // The mountain face with the carved gate.
    MountainFace(cr);
    // Pillars and lintel carved into the rock.
    const Rgba stone = Hex(0xb0a690);
    for (int s = -1; s <= 1; s += 2) {
        double x = 640 + s * 170;
        cairo_rectangle(cr, x - 35, 220, 70, 360);
        FillLinear(cr, x - 35, 0, x + 35, 0, {{0, Lighter(stone, 0.2)}, {0.5, stone}, {1, Darker(stone, 0.45)}});
        for (int k = 0; k < 6; ++k) {
            cairo_move_to(cr, x - 35, 240 + k * 60);
            cairo_line_to(cr, x + 35, 240 + k * 60);
        }
        StrokeWith(cr, Hex(0x3a342a, 0.5), 2);
    }
    PolygonPath(cr, {420, 220, 860, 220, 820, 150, 460, 150});
    FillLinear(cr, 0, 150, 0, 220, {{0, Lighter(stone, 0.2)}, {1, Darker(stone, 0.3)}});
    for (int i = 0; i < 5; ++i)
        Rune(cr, 530 + i * 55, 185, 26, i + 3, Hex(0x3a3020, 0.8), 3);
    // The dark doorway with a faint warm glow deep inside.
    cairo_move_to(cr, 530, 580);
    cairo_line_to(cr, 530, 320);
    cairo_arc(cr, 640, 320, 110, M_PI, 2 * M_PI);
    cairo_line_to(cr, 750, 580);
    cairo_close_path(cr);
    FillRadial(cr, 640, 450, 0, 180, {{0, Hex(0x5a3a20)}, {0.5, Hex(0x24180e)}, {1, Hex(0x0a0806)}});
    SoftGlow(cr, 640, 470, 80, Hex(0xffa050, 0.35));
    // Stairs up to the gate.
    for (int i = 0; i < 6; ++i) {
        double y = 580 + i * 32, w = 260 + i * 70;
        cairo_rectangle(cr, 640 - w / 2, y, w, 32);
        FillLinear(cr, 0, y, 0, y + 32, {{0, Lighter(stone, 0.1)}, {0.3, stone}, {1, Darker(stone, 0.5)}});
    }
    // Pines on the slopes and in front.
    Pine(cr, 250, 520, 240, Hex(0x2e4a30), 1210);
    Pine(cr, 150, 600, 320, Hex(0x2a4428), 1211);
    Pine(cr, 1040, 530, 250, Hex(0x2e4a30), 1212);
    Pine(cr, 1150, 620, 340, Hex(0x2a4428), 1213);
    Pine(cr, 40, 740, 420, Hex(0x22381e), 1214);
    Pine(cr, 1250, 760, 440, Hex(0x22381e), 1215);
    Grass(cr, 0, 420, 640, 770, 300, Hex(0x2a3a18), Hex(0x8a9a50), 1216, 20);
    Grass(cr, 860, PW, 640, 770, 300, Hex(0x2a3a18), Hex(0x8a9a50), 1217, 20);
    Motes(cr, 200, 200, 1100, 650, 25, 2, Hex(0xfff0a0, 0.8), 1218);
    EdgeShade(cr, 0.55);
}

// ------------------------------------------------------------ 13 ForestFinal

void DrawForestFinal(cairo_t* cr)
{
    Sky(cr, {{0, Hex(0x1a0e1e)}, {0.35, Hex(0x5a1e28)}, {0.55, Hex(0xd8602a)}, {0.7, Hex(0x6a2a1a)}, {1, Hex(0x1a0e0a)}});
    SoftGlow(cr, 420, 420, 520, Hex(0xff8a3a, 0.45));
    Stars(cr, 0, 0, PW, 180, 60, 1301, Hex(0xffe0d0));
    // Far burning forest.
    ForestLine(cr, -20, PW + 20, 440, 160, Hex(0x4a1e1a, 0.9), 1302, true);
    Rng rng(1303);
    for (int i = 0; i < 8; ++i)
        EllipseGlow(cr, rng.Range(0, PW), 430, rng.Range(60, 140), 50, Hex(0xff7a2a, 0.4));
    MistBand(cr, 380, 480, Hex(0x8a3a2a, 0.5));
    // The abyss on the right, behind the cliff.
    VerticalFill(cr, 640, 430, PW + 20, PH + 10, {{0, Hex(0x3a1a18)}, {0.5, Hex(0x140a0a)}, {1, Hex(0x050303)}});
    MistBand(cr, 560, 700, Hex(0x6a2a20, 0.4));
    // The left bank of forest with the big tree the first fireball hits (216, 248).
    Hills(cr, 470, 20, 200, 1304, Hex(0x2a1a12), Hex(0x120a08));
    Silhouette(cr, -20, 690, PH + 10, [](double x) { return 470 + 40 * std::sin(x / 160) + (x > 600 ? (x - 600) * 3 : 0); });
    FillLinear(cr, 0, 420, 0, PH, {{0, Hex(0x3a2418)}, {1, Hex(0x120a06)}});
    LeafyTree(cr, 216, 500, 420, Hex(0x2a1810), Hex(0x3a3a1e), 1305);
    Pine(cr, 80, 560, 380, Hex(0x1e1a10), 1306);
    // The rocky outcrop where the two fire creatures stand, (445, 220) and (588, 220):
    // its top runs at about y 325, lit from below by their fire.
    const std::vector<double> rock = {300, 520, 330, 430, 372, 352, 400, 330, 440, 322, 470, 326, 510, 318,
                                      560, 322, 600, 316, 630, 326, 660, 350, 690, 420, 720, 520};
    PolygonPath(cr, rock);
    FillLinear(cr, 300, 300, 720, 520, {{0, Hex(0x5a3e30)}, {0.5, Hex(0x3a2820)}, {1, Hex(0x1a100b)}});
    PolygonPath(cr, {372, 352, 400, 330, 440, 322, 470, 326, 510, 318, 560, 322, 600, 316, 630, 326, 660, 350,
                     600, 346, 520, 340, 440, 344});
    FillLinear(cr, 0, 316, 0, 350, {{0, Hex(0xc07a48)}, {1, Hex(0x6a3e28)}});
    // Broken rock faces: lit facets on the left, shade to the right.
    const double facets[][8] = {{330, 430, 372, 352, 430, 350, 400, 470}, {430, 350, 520, 342, 500, 440, 400, 470},
                                {520, 342, 600, 346, 610, 430, 500, 440}, {600, 346, 660, 350, 690, 420, 610, 430},
                                {300, 520, 330, 430, 400, 470, 380, 520}, {400, 470, 500, 440, 540, 520, 380, 520},
                                {500, 440, 610, 430, 640, 520, 540, 520}, {610, 430, 690, 420, 720, 520, 640, 520}};
    for (int i = 0; i < 8; ++i) {
        PolygonPath(cr, std::vector<double>(facets[i], facets[i] + 8));
        const double k = (i % 4) / 3.0;
        FillWith(cr, Mix(Hex(0xb06a40, 0.35), Hex(0x000000, 0.3), k));
        PolygonPath(cr, std::vector<double>(facets[i], facets[i] + 8));
        StrokeWith(cr, Hex(0x140c08, 0.45), 1.5);
    }
    EllipseGlow(cr, 445, 326, 80, 20, Hex(0xffa050, 0.6));
    EllipseGlow(cr, 588, 322, 66, 18, Hex(0xffa050, 0.6));
    // Right side: a far cliff wall across the abyss.
    Silhouette(cr, 1080, PW + 20, PH + 10, [](double x) { return 300 + (PW - x) * 0.8 + 20 * std::sin(x / 20); });
    FillLinear(cr, 1080, 0, PW, 0, {{0, Hex(0x3a2018)}, {1, Hex(0x1a0e0a)}});
    // Embers in the air.
    Motes(cr, 0, 100, PW, 700, 70, 1.6, Hex(0xffb060, 0.9), 1307);
    Canopy(cr, -40, 560, 40, Hex(0x2a2414), 1308);
    EdgeShade(cr, 0.6);
}

// The cliff in front of the abyss, over the right half (640x768 units).
void DrawCliff(cairo_t* cr)
{
    auto edge = [](double x) { return 500 - x * 0.18 + 18 * std::sin(x / 23) + 10 * std::sin(x / 7); };
    cairo_move_to(cr, 60, 780);
    cairo_line_to(cr, 100, 640);
    cairo_line_to(cr, 80, 560);
    for (double x = 100; x <= 660; x += 6)
        cairo_line_to(cr, x, edge(x));
    cairo_line_to(cr, 660, 780);
    cairo_close_path(cr);
    cairo_path_t* outline = cairo_copy_path(cr);
    FillLinear(cr, 60, 400, 400, 780, {{0, Hex(0x7a5a44)}, {0.4, Hex(0x4a3428)}, {1, Hex(0x1a120c)}});
    cairo_save(cr);
    cairo_append_path(cr, outline);
    cairo_clip(cr);
    Rng rng(1401);
    for (int i = 0; i < 30; ++i) {
        double x = rng.Range(80, 640), y = rng.Range(480, 768);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.Range(-40, 40), y + rng.Range(30, 90));
        StrokeWith(cr, Hex(0x140c08, 0.5), rng.Range(1.5, 3.5));
    }
    // The left face, lit by the fires.
    PolygonPath(cr, {60, 780, 100, 640, 80, 560, 100, 500, 170, 520, 150, 640, 140, 780});
    FillLinear(cr, 60, 0, 170, 0, {{0, Hex(0xd07a40, 0.8)}, {1, Hex(0x6a3a20, 0.2)}});
    cairo_restore(cr);
    // Grass and roots along the top.
    cairo_new_path(cr);
    for (double x = 100; x <= 660; x += 6)
        cairo_line_to(cr, x, edge(x) + 4);
    StrokeWith(cr, Hex(0x3a3a1a), 8);
    Grass(cr, 100, 640, 470, 520, 400, Hex(0x2a2a12), Hex(0x7a6a30), 1402, 14);
    Pine(cr, 520, edge(520) + 10, 300, Hex(0x1e1a10), 1403);
    Pine(cr, 610, edge(610) + 10, 360, Hex(0x1a160e), 1404);
    cairo_path_destroy(outline);
}

// The stone ground seen after the fall (1280x768 units).
void DrawStone(cairo_t* cr)
{
    VerticalFill(cr, -10, -10, PW + 10, PH + 10, {{0, Hex(0x1a1a20)}, {1, Hex(0x101014)}});
    Rng rng(1501);
    // Slabs of stone on a jittered grid, separated by dark cracks.
    const int cols = 11, rows = 8;
    std::vector<double> gx((cols + 1) * (rows + 1)), gy((cols + 1) * (rows + 1));
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            const int i = r * (cols + 1) + c;
            gx[i] = -40 + c * (PW + 80) / cols + (c > 0 && c < cols ? rng.Range(-40, 40) : 0);
            gy[i] = -40 + r * (PH + 80) / rows + (r > 0 && r < rows ? rng.Range(-30, 30) : 0);
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int a = r * (cols + 1) + c, b = a + 1, d = a + cols + 1, e = d + 1;
            const double mx = (gx[a] + gx[e]) / 2, my = (gy[a] + gy[e]) / 2;
            auto in = [&](int i, double k) {
                return std::pair<double, double>(mx + (gx[i] - mx) * k, my + (gy[i] - my) * k);
            };
            const double k = rng.Range(0.86, 0.93);
            auto [x0, y0] = in(a, k);
            auto [x1, y1] = in(b, k);
            auto [x2, y2] = in(e, k);
            auto [x3, y3] = in(d, k);
            PolygonPath(cr, {x0, y0, (x0 + x1) / 2, (y0 + y1) / 2 + rng.Range(-6, 6), x1, y1, x2, y2,
                             (x2 + x3) / 2 + rng.Range(-6, 6), (y2 + y3) / 2, x3, y3});
            Rgba base = Mix(Hex(0x6a6870), Hex(0x9a948a), rng.Unit());
            FillLinear(cr, x0, y0, x2, y2, {{0, Lighter(base, 0.15)}, {0.6, base}, {1, Darker(base, 0.35)}});
            for (int s2 = 0; s2 < 2; ++s2) {
                double px = mx + rng.Range(-40, 40), py = my + rng.Range(-30, 30);
                cairo_move_to(cr, px, py);
                cairo_line_to(cr, px + rng.Range(-30, 30), py + rng.Range(-25, 25));
                cairo_line_to(cr, px + rng.Range(-30, 30), py + rng.Range(-25, 25));
                StrokeWith(cr, Hex(0x2a2a2e, 0.5), 1.5);
            }
        }
    // Frost and ice crystals of the cave below.
    for (int i = 0; i < 14; ++i) {
        double x = rng.Range(40, PW - 40), y = rng.Range(80, PH);
        CrystalCluster(cr, x, y, rng.Range(40, 90), Hex(0x8ad0f0), 1600 + i, 4);
        SoftGlow(cr, x, y - 20, 60, Hex(0x9fe8ff, 0.25));
    }
    EdgeShade(cr, 0.6);
}

// ------------------------------------------------------------ the table

struct Backdrop {
    Draw draw;
    const char* left;
    const char* right;
};

} // namespace

void MakeBackdrops()
{
    const std::vector<Backdrop> table = {
        {DrawGate, "Backdrops\\Gate\\Gate_1.png", "Backdrops\\Gate\\Gate_2.png"},
        {DrawIceWorld, "Backdrops\\IceWorld\\IceWorld_1.jpg", "Backdrops\\IceWorld\\IceWorld_2.jpg"},
        {DrawRuneStone, "Backdrops\\RuneStone\\RuneStone_1.jpg", "Backdrops\\RuneStone\\RuneStone_2.jpg"},
        {DrawIcecave, "Backdrops\\Icecave\\icecave_1.png", "Backdrops\\Icecave\\icecave_2.png"},
        {DrawIceArchives, "Backdrops\\IceArchives\\IceArchives_1.jpg", "Backdrops\\IceArchives\\IceArchives_2.jpg"},
        {DrawAirEntrance, "Backdrops\\AirEntrance\\AirEntrance_1.jpg", "Backdrops\\AirEntrance\\AirEntrance_2.jpg"},
        {DrawAirGate, "Backdrops\\AirGate\\AirGate_1.jpg", "Backdrops\\AirGate\\AirGate_2.jpg"},
        {DrawAirHall, "Backdrops\\AirHall\\AirHall_1.jpg", "Backdrops\\AirHall\\AirHall_2.jpg"},
        {DrawAirArchives, "Backdrops\\AirArchives\\AirArchives_1.jpg", "Backdrops\\AirArchives\\AirArchives_2.jpg"},
        {DrawForestGate, "Backdrops\\ForestGate\\ForestGate1.jpg", "Backdrops\\ForestGate\\ForestGate2.jpg"},
        {DrawClearing, "Backdrops\\Clearing\\Clearing1.jpg", "Backdrops\\Clearing\\Clearing2.jpg"},
        {DrawMountainGate, "Backdrops\\MountainGate\\MountainGate1.jpg", "Backdrops\\MountainGate\\MountainGate2.jpg"},
        {DrawForestFinal, "Backdrops\\ForestFinal\\ForestFinal_1.jpg", "Backdrops\\ForestFinal\\ForestFinal_2.jpg"},
    };
    // The scenes are independent: draw them on a few threads of our own.
    std::vector<tools::Job> jobs;
    for (size_t i = 0; i < table.size(); ++i)
        jobs.push_back({table[i].left, [&table, i] {
                            SaveHalves(table[i].draw, table[i].left, table[i].right, 0.025, 100 + (uint32_t)i);
                        }});
    for (int s = 1; s <= 4; ++s)
        jobs.push_back({"streak " + std::to_string(s), [s] { MakeStreak(s); }});
    jobs.push_back({"bridge", [] {
        SaveStretched(DrawBridge, PW, PH, 512, 512, PackBackdrops, "Backdrops\\IceWorld\\Bridge.png", 0, 0, false);
    }});
    jobs.push_back({"cliff", [] {
        SaveStretched(DrawCliff, 640, PH, 1024, 1024, PackBackdrops, "Backdrops\\ForestFinal\\Cliff.png", 0, 0, false);
    }});
    jobs.push_back({"stone", [] {
        SaveStretched(DrawStone, PW, PH, 1024, 1024, PackBackdrops, "Backdrops\\ForestFinal\\Stone.jpg", 0.03, 77, true);
    }});
    tools::RunJobsOrThrow(jobs, 4);
}
