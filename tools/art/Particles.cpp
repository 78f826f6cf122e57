// Pack 6, "Particles\": the particle atlas, the twelve animation strips and
// the eight particle descriptions. A strip's frame n lies at column n mod C,
// row n div C of its picture, with C = picture width / frame width, so each
// strip's picture width is a multiple of its frame width.
#include "Jobs.h"
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

namespace {

inline double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline double Smooth(double e0, double e1, double x)
{
    double t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Writes a rectangle pixel by pixel: fn(u, v) gives a straight colour with
// alpha for the pixel at (u, v) inside the rectangle.
void PaintPixels(cairo_surface_t* pic, int x0, int y0, int w, int h, const std::function<Rgba(int, int)>& fn)
{
    cairo_surface_flush(pic);
    const int stride = cairo_image_surface_get_stride(pic) / 4;
    uint32_t* px = (uint32_t*)cairo_image_surface_get_data(pic);
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) {
            Rgba c = fn(u, v);
            double a = Clamp01(c.a);
            auto ch = [a](double x) { return (uint32_t)std::lround(Clamp01(x) * a * 255); };
            px[(size_t)(y0 + v) * stride + (x0 + u)] =
                ((uint32_t)std::lround(a * 255) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
        }
    cairo_surface_mark_dirty(pic);
}

// A strip: frames of fw x fh laid left to right, then on the next row.
struct Strip {
    const char* file;
    int frames, fw, fh, width, height;
};

void MakeStrip(const Strip& s, bool additive, const std::function<void(cairo_surface_t*, cairo_t*, int, int, int)>& frame)
{
    cairo_surface_t* pic = NewPicture(s.width, s.height);
    const int cols = s.width / s.fw;
    cairo_t* cr = cairo_create(pic);
    for (int i = 0; i < s.frames; ++i) {
        const int x = (i % cols) * s.fw, y = (i / cols) * s.fh;
        cairo_save(cr);
        cairo_rectangle(cr, x, y, s.fw, s.fh);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        frame(pic, cr, i, x, y);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    if (additive)
        MakeAdditive(pic, 0, 0, s.width, s.height);
    SavePicture(pic, PackParticles, s.file);
}

// Fire colours: black - red - orange - yellow - white, by heat 0..1.
Rgba FireRamp(double heat)
{
    heat = Clamp01(heat);
    if (heat < 0.35)
        return Mix({0.3, 0.02, 0, 0}, {0.85, 0.15, 0.02, 0.8}, heat / 0.35);
    if (heat < 0.65)
        return Mix({0.85, 0.15, 0.02, 0.8}, {1, 0.55, 0.08, 1}, (heat - 0.35) / 0.3);
    if (heat < 0.9)
        return Mix({1, 0.55, 0.08, 1}, {1, 0.9, 0.35, 1}, (heat - 0.65) / 0.25);
    return Mix({1, 0.9, 0.35, 1}, {1, 1, 0.9, 1}, (heat - 0.9) / 0.1);
}

// Looping flame: noise rising through a tongue-shaped mask; t in 0..1 loops.
double FlameHeat(double x, double y, double t, uint32_t seed, double width)
{
    // x -1..1 across, y 0 (bottom) .. 1 (top). The noise field rises; two
    // copies a period apart cross-fade so the last frame meets the first.
    const double period = 1.5;
    auto field = [&](double dy, uint32_t s) { return Fbm(x * 3.0 + 11, (y + dy) * 2.2, 4, s); };
    auto looped = [&](uint32_t s) {
        const double rise = t * period;
        return field(-rise, s) * (1 - t) + field(-rise + period, s) * t;
    };
    const double sway = (looped(seed + 5) - 0.5) * 0.9 * y; // tongues lean more higher up
    const double xs = std::abs(x + sway);
    const double w = width * (1.0 - 0.85 * y);
    if (w <= 0)
        return 0;
    const double mask = Clamp01(1 - xs / w);
    const double n = looped(seed);
    // Strong turbulence: the noise carves tongues and loose wisps out of the body.
    double heat = mask * (1.35 - y * 0.9) * (0.25 + 1.5 * n) - 0.35 * y;
    heat *= Smooth(0.0, 0.08, y + 0.02); // soft at the very bottom
    return Clamp01(heat);
}

// ---------------------------------------------------------------- the atlas

void Sparkle(cairo_t* cr, double cx, double cy, double r, const Rgba& c)
{
    SoftGlow(cr, cx, cy, r, c, 1.6);
    StarPath(cr, cx, cy, r * 0.95, r * 0.12, 4, 0);
    FillRadial(cr, cx, cy, 0, r, {{0, {1, 1, 1, 1}}, {0.4, Lighter(c, 0.5)}, {1, WithAlpha(c, 0)}});
    SoftGlow(cr, cx, cy, r * 0.35, {1, 1, 1, 1}, 1.2);
}

void MakeAtlas()
{
    cairo_surface_t* pic = NewPicture(256, 256);
    cairo_t* cr = cairo_create(pic);
    // P_Title: a soft ray glow behind the logo (drawn additive).
    cairo_save(cr);
    cairo_rectangle(cr, 1, 1, 128, 128);
    cairo_clip(cr);
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        double len = i % 2 ? 50 : 63;
        cairo_move_to(cr, 65, 65);
        cairo_line_to(cr, 65 + len * std::cos(a - 0.09), 65 + len * std::sin(a - 0.09));
        cairo_line_to(cr, 65 + len * std::cos(a + 0.09), 65 + len * std::sin(a + 0.09));
        cairo_close_path(cr);
    }
    FillRadial(cr, 65, 65, 0, 63, {{0, {1, 0.97, 0.85, 1}}, {0.5, {1, 0.88, 0.55, 0.6}}, {1, {1, 0.8, 0.4, 0}}});
    SoftGlow(cr, 65, 65, 56, {1, 0.92, 0.75, 1}, 1.8);
    cairo_restore(cr);
    // P_Nature: a firefly, a green-yellow glow with a dark body and wings.
    SoftGlow(cr, 146, 50, 15, {0.8, 1, 0.3, 0.9}, 1.5);
    cairo_save(cr);
    cairo_translate(cr, 146, 50);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        cairo_translate(cr, 4, -4);
        cairo_rotate(cr, -0.5);
        cairo_scale(cr, 1, 0.5);
        cairo_arc(cr, 0, 0, 5, 0, 2 * M_PI);
        cairo_restore(cr);
        FillWith(cr, {0.95, 1, 1, 0.6});
    }
    cairo_arc(cr, 0, 1, 2.6, 0, 2 * M_PI);
    FillWith(cr, {1, 1, 0.6, 1});
    cairo_restore(cr);
    // The glowing sparkles and dots (additive).
    Sparkle(cr, 17, 179, 15.5, {1, 0.85, 0.4, 1});   // P_Hint
    Sparkle(cr, 50, 146, 15.5, {0.3, 0.6, 1, 1});    // P_Sel
    Sparkle(cr, 50, 179, 15.5, {0.3, 1, 0.35, 1});   // P_Sel2
    SoftGlow(cr, 17, 146, 15.5, {1, 0.2, 0.1, 1}, 1.4); // P_Red
    SoftGlow(cr, 17, 146, 6, {1, 0.8, 0.7, 1}, 1.2);
    SoftGlow(cr, 83, 146, 15.5, {1, 0.85, 0.1, 1}, 1.4); // P_Yellow
    SoftGlow(cr, 83, 146, 6, {1, 1, 0.8, 1}, 1.2);
    // P_Explo: a fiery puff.
    cairo_save(cr);
    cairo_translate(cr, 163, 34);
    PaintPixels(pic, 163, 34, 64, 64, [](int u, int v) {
        double dx = (u - 31.5) / 31.5, dy = (v - 31.5) / 31.5;
        double r = std::sqrt(dx * dx + dy * dy);
        double n = Fbm(u / 12.0, v / 12.0, 4, 91);
        double heat = Clamp01((1 - r) * 1.5 - (1 - n) * 0.55);
        Rgba c = FireRamp(heat);
        c.a = Clamp01(heat * 1.4);
        return c;
    });
    cairo_restore(cr);
    // P_Spark: a small bright spark (normal blend).
    SoftGlow(cr, 179, 17, 15.5, {1, 0.7, 0.2, 0.9}, 1.6);
    StarPath(cr, 179, 17, 13, 2.2, 4, M_PI / 4);
    FillWith(cr, {1, 0.95, 0.6, 1});
    SoftGlow(cr, 179, 17, 5, {1, 1, 1, 1}, 1);
    // P_Snow: a soft snowflake.
    cairo_save(cr);
    cairo_rectangle(cr, 67, 163, 96, 93);
    cairo_clip(cr);
    cairo_translate(cr, 115, 211);
    SoftGlow(cr, 0, 0, 40, {1, 1, 1, 0.45}, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        double ca = std::cos(a), sa = std::sin(a);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 34 * ca, 34 * sa);
        for (double d : {14.0, 24.0}) {
            cairo_move_to(cr, d * ca, d * sa);
            cairo_line_to(cr, d * ca + 9 * std::cos(a + 0.7), d * sa + 9 * std::sin(a + 0.7));
            cairo_move_to(cr, d * ca, d * sa);
            cairo_line_to(cr, d * ca + 9 * std::cos(a - 0.7), d * sa + 9 * std::sin(a - 0.7));
        }
    }
    StrokeWith(cr, {1, 1, 1, 0.95}, 4);
    cairo_restore(cr);
    cairo_destroy(cr);
    MakeAdditive(pic, 0, 0, 130, 130);   // P_Title
    MakeAdditive(pic, 0, 129, 67, 67);   // P_Red, P_Hint, P_Sel, P_Sel2
    MakeAdditive(pic, 66, 129, 34, 34);  // P_Yellow
    MakeAdditive(pic, 163, 34, 64, 64);  // P_Explo
    SavePicture(pic, PackParticles, "Particles\\particles.png");
}

// ---------------------------------------------------------------- strips

void FireStrip(const Strip& s, bool additive, uint32_t seed, double width)
{
    MakeStrip(s, additive, [&](cairo_surface_t* pic, cairo_t*, int i, int x, int y) {
        const double t = (double)i / s.frames;
        PaintPixels(pic, x, y, s.fw, s.fh, [&](int u, int v) {
            double fx = (u - s.fw / 2.0) / (s.fw / 2.0);
            double fy = 1 - (v + 0.5) / s.fh; // 0 at the bottom
            double heat = FlameHeat(fx, fy * 0.9 - 0.02, t, seed, width);
            Rgba c = FireRamp(heat);
            c.a = additive ? Clamp01(heat * 1.8) : Clamp01(heat * 2.2);
            return c;
        });
    });
}

void MakeFlare()
{
    // Rays turning slowly; eight rays, so 1/8 of a turn loops.
    MakeStrip({"Particles\\Flare.png", 64, 128, 128, 1024, 1024}, false, [](cairo_surface_t*, cairo_t* cr, int i, int, int) {
        const double rot = (double)i / 64 * (2 * M_PI / 8);
        SoftGlow(cr, 64, 64, 60, {1, 0.95, 0.6, 0.55}, 2.0);
        for (int k = 0; k < 8; ++k) {
            double a = rot + k * M_PI / 4;
            double len = k % 2 ? 42 : 60;
            cairo_move_to(cr, 64, 64);
            cairo_line_to(cr, 64 + len * std::cos(a - 0.07), 64 + len * std::sin(a - 0.07));
            cairo_line_to(cr, 64 + len * std::cos(a + 0.07), 64 + len * std::sin(a + 0.07));
            cairo_close_path(cr);
        }
        FillRadial(cr, 64, 64, 0, 60, {{0, {1, 1, 0.9, 0.95}}, {0.6, {1, 0.85, 0.4, 0.4}}, {1, {1, 0.8, 0.3, 0}}});
        const double pulse = 0.75 + 0.25 * std::sin(i / 64.0 * 4 * M_PI);
        SoftGlow(cr, 64, 64, 18 * pulse + 6, {1, 1, 1, 0.9}, 1.4);
    });
}

void MakeGateEffect()
{
    // A swirling portal: four spiral arms; a quarter turn per loop.
    MakeStrip({"Particles\\GateEffect.png", 16, 256, 256, 1024, 1024}, false,
              [](cairo_surface_t* pic, cairo_t*, int i, int x, int y) {
                  const double rot = (double)i / 16 * (2 * M_PI / 4);
                  PaintPixels(pic, x, y, 256, 256, [&](int u, int v) {
                      double dx = (u - 127.5) / 127.5, dy = (v - 127.5) / 127.5;
                      double r = std::sqrt(dx * dx + dy * dy);
                      if (r >= 1)
                          return Rgba{0, 0, 0, 0};
                      double a = std::atan2(dy, dx);
                      double arms = 0.5 + 0.5 * std::cos(4 * (a - rot) + r * 9);
                      double core = std::exp(-r * r * 9);
                      double edge = Smooth(1.0, 0.55, r);
                      double k = Clamp01((arms * 0.7 + 0.3) * edge + core);
                      Rgba c = Mix({0.35, 0.6, 1, 1}, {0.9, 1, 1, 1}, Clamp01(core + arms * 0.3));
                      c.a = k * edge;
                      return c;
                  });
              });
}

// An explosion's progress t 0..1 to a fading, growing shape. The frames are
// stretched onto a board cell (56 or 46 px), so the bursts are bold and fill
// most of the frame at their peak, a third of the way through.
inline double EaseOut(double t, double power) { return 1 - std::pow(1 - Clamp01(t), power); }

// A pointed ice shard along +x: white at the tip, deep blue at the base.
void IceShard(cairo_t* cr, double len, double wid, double alpha)
{
    PolygonPath(cr, {len, 0, len * 0.1, wid * 0.5, -len * 0.4, wid * 0.12, -len * 0.4, -wid * 0.12, len * 0.1,
                     -wid * 0.5});
    FillLinear(cr, len, 0, -len * 0.4, 0,
               {{0, {1, 1, 1, alpha}}, {0.4, {0.62, 0.93, 1, alpha}}, {1, {0.2, 0.6, 0.95, alpha}}}, true);
    StrokeWith(cr, {0.12, 0.38, 0.75, alpha * 0.9}, 1.1);
    // The lit facet: a bright ridge down the upper half.
    PolygonPath(cr, {len, 0, len * 0.1, -wid * 0.5, -len * 0.3, -wid * 0.08});
    FillWith(cr, {1, 1, 1, alpha * 0.55});
}

void MakeIceExplosion()
{
    MakeStrip({"Particles\\Explo_Ice.png", 43, 96, 96, 960, 480}, false, [](cairo_surface_t*, cairo_t* cr, int i, int, int) {
        const double t = i / 42.0;
        const double grow = EaseOut(t, 3);
        const double fade = 1 - Smooth(0.4, 1.0, t);
        // A cold haze that swells and thins out.
        SoftGlow(cr, 48, 48, 20 + 27 * grow, {0.55, 0.88, 1, 0.8 * fade}, 1.2);
        // The frost shock ring.
        if (t < 0.6) {
            const double k = t / 0.6, r = 8 + 38 * EaseOut(k, 2);
            cairo_arc(cr, 48, 48, r, 0, 2 * M_PI);
            StrokeWith(cr, {0.75, 0.96, 1, 0.85 * (1 - k)}, 2 + 6 * (1 - k));
        }
        Rng rng(43);
        // Big shards thrown outward, pointing along their flight, then small splinters.
        for (int k = 0; k < 26; ++k) {
            const bool big = k < 14;
            const double a = big ? k * 2 * M_PI / 14 + rng.Range(-0.18, 0.18) : rng.Range(0, 2 * M_PI);
            const double reach = big ? rng.Range(20, 29) : rng.Range(25, 34);
            const double len = big ? rng.Range(14, 20) : rng.Range(6, 9);
            const double wid = len * rng.Range(0.38, 0.5);
            const double spin = rng.Range(-1.5, 1.5);
            const double d = 5 + reach * grow;
            const double scale = Smooth(0.0, 0.07, t) * (1 - 0.4 * t);
            if (scale <= 0.01)
                continue;
            cairo_save(cr);
            cairo_translate(cr, 48 + d * std::cos(a), 48 + d * std::sin(a));
            cairo_rotate(cr, a + spin * t);
            cairo_scale(cr, scale, scale);
            IceShard(cr, len, wid, fade);
            cairo_restore(cr);
        }
        // Twinkling frost glints among the shards.
        for (int k = 0; k < 12; ++k) {
            const double a = rng.Range(0, 2 * M_PI), d = 8 + rng.Range(14, 38) * grow;
            const double tw = 0.5 + 0.5 * std::sin(t * 25 + k * 1.7);
            if (t > 0.08) {
                const double gx = 48 + d * std::cos(a), gy = 48 + d * std::sin(a), r = 2 + 4 * tw;
                SoftGlow(cr, gx, gy, r * 1.3, {0.7, 0.95, 1, 0.8 * fade}, 1.6);
                StarPath(cr, gx, gy, r, r * 0.18, 4, 0);
                FillWith(cr, {1, 1, 1, fade});
            }
        }
        // The white-cyan flash at the start.
        if (t < 0.35) {
            const double k = t / 0.35;
            SoftGlow(cr, 48, 48, 24 + 22 * k, {1, 1, 1, 0.9 * (1 - k)}, 1.4);
            Sparkle(cr, 48, 48, 36 * (1 - k) + 8, {0.6, 0.9, 1, 1});
        }
    });
}

// A white puff of air with a lilac shaded underside.
void AirPuff(cairo_t* cr, double cx, double cy, double r, double alpha, Rng& rng)
{
    double blobs[4][3];
    for (auto& b : blobs) {
        const double a = rng.Range(0, 2 * M_PI), d = rng.Range(0.2, 0.55) * r;
        b[0] = cx + d * std::cos(a);
        b[1] = cy + d * std::sin(a);
        b[2] = r * rng.Range(0.5, 0.75);
    }
    for (auto& b : blobs)
        SoftGlow(cr, b[0] + r * 0.12, b[1] + r * 0.16, b[2] * 1.25, {0.66, 0.56, 0.9, 0.6 * alpha}, 1.3);
    for (auto& b : blobs) {
        cairo_arc(cr, b[0], b[1], b[2], 0, 2 * M_PI);
        FillRadial(cr, b[0] - b[2] * 0.35, b[1] - b[2] * 0.4, 0, b[2] * 1.35,
                   {{0, {1, 1, 1, 0.95 * alpha}}, {0.55, {0.93, 0.9, 1, 0.8 * alpha}},
                    {1, {0.76, 0.68, 0.96, 0}}});
    }
}

void MakeAirExplosion()
{
    MakeStrip({"Particles\\Explo_Air.png", 40, 96, 96, 960, 384}, false, [](cairo_surface_t*, cairo_t* cr, int i, int, int) {
        const double t = i / 39.0;
        const double grow = EaseOut(t, 2.5);
        const double fade = 1 - Smooth(0.35, 1.0, t);
        SoftGlow(cr, 48, 48, 22 + 25 * grow, {0.9, 0.86, 1, 0.65 * fade}, 1.3);
        // Two rings of wind blown outward.
        for (int k = 0; k < 2; ++k) {
            const double r = (10 + 36 * grow) * (1 - 0.28 * k);
            cairo_arc(cr, 48, 48, r, 0, 2 * M_PI);
            StrokeWith(cr, {0.96, 0.94, 1, fade * (0.75 - 0.3 * k)}, 5 * (1 - t) + 1.5);
        }
        // A wreath of puffs rolling outward and swelling.
        Rng rng(40);
        for (int k = 0; k < 10; ++k) {
            const double a = k * M_PI / 5 + rng.Range(-0.25, 0.25) + t * 0.6;
            const double d = 6 + rng.Range(24, 31) * grow;
            const double r = (7 + 9 * grow) * rng.Range(0.85, 1.15);
            AirPuff(cr, 48 + d * std::cos(a), 48 + d * std::sin(a), r, fade * Smooth(0, 0.06, t + 0.02), rng);
        }
        // Swirling gust streaks.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int k = 0; k < 5; ++k) {
            const double a0 = k * 2 * M_PI / 5 + t * 4;
            const double r = 12 + 28 * grow + (k % 2) * 4;
            cairo_arc(cr, 48, 48, r, a0, a0 + 1.0 - 0.4 * t);
            StrokeWith(cr, {1, 1, 1, 0.95 * fade}, 3.2 * (1 - t) + 1);
            cairo_arc(cr, 48, 48, r - 5, a0 + 0.3, a0 + 0.9);
            StrokeWith(cr, {0.82, 0.74, 1, 0.7 * fade}, 1.6);
        }
        // The bright gust at the start.
        if (t < 0.3) {
            const double k = t / 0.3;
            SoftGlow(cr, 48, 48, 26 + 20 * k, {1, 1, 1, 1 - k}, 1.3);
        }
    });
}

// A stone chip: an irregular polygon lit from the upper left, glowing hot
// at its rim while fresh.
void StoneChip(cairo_t* cr, double size, const Rgba& c, double alpha, double hot, Rng& rng)
{
    const int n = rng.Int(5, 7);
    std::vector<double> pts;
    for (int k = 0; k < n; ++k) {
        const double a = k * 2 * M_PI / n + rng.Range(-0.3, 0.3), r = size * rng.Range(0.65, 1.1);
        pts.push_back(r * std::cos(a));
        pts.push_back(r * std::sin(a));
    }
    PolygonPath(cr, pts);
    FillLinear(cr, -size, -size, size, size,
               {{0, WithAlpha(Lighter(c, 0.35), alpha)}, {0.5, WithAlpha(c, alpha)}, {1, WithAlpha(Darker(c, 0.5), alpha)}},
               true);
    StrokeWith(cr, WithAlpha(Darker(c, 0.6), alpha), 1.1, hot > 0.02);
    if (hot > 0.02)
        StrokeWith(cr, {1, 0.6, 0.2, alpha * hot}, 1.6);
}

void MakeEarthExplosion()
{
    MakeStrip({"Particles\\Explo_Earth.png", 43, 96, 96, 960, 480}, false, [](cairo_surface_t*, cairo_t* cr, int i, int, int) {
        const double t = i / 42.0;
        const double grow = EaseOut(t, 2.5);
        const double fade = 1 - Smooth(0.45, 1.0, t);
        const double dustFade = 1 - Smooth(0.3, 1.0, t);
        Rng rng(19);
        // A billowing ochre dust cloud that drifts up as it settles.
        for (int k = 0; k < 11; ++k) {
            const double a = k * 2 * M_PI / 11 + rng.Range(-0.3, 0.3);
            const double d = 4 + rng.Range(18, 27) * grow;
            const double r = (11 + 15 * grow) * rng.Range(0.85, 1.15);
            const Rgba c = Mix(Hex(0xc08a52), Hex(0x7a5636), rng.Unit());
            const double cx = 48 + d * std::cos(a), cy = 48 + d * std::sin(a) - 6 * t;
            SoftGlow(cr, cx + r * 0.15, cy + r * 0.2, r, WithAlpha(Darker(c, 0.35), 0.6 * dustFade), 1.0);
            SoftGlow(cr, cx, cy, r * 0.85, WithAlpha(Lighter(c, 0.15), 0.65 * dustFade), 1.1);
        }
        // The hot orange blast at the heart.
        if (t < 0.45) {
            const double k = t / 0.45;
            SoftGlow(cr, 48, 48, 22 + 24 * k, {1, 0.62, 0.22, 0.95 * (1 - k)}, 1.3);
            if (k < 0.7) {
                const double q = k / 0.7;
                cairo_arc(cr, 48, 48, 10 + 34 * EaseOut(q, 2), 0, 2 * M_PI);
                StrokeWith(cr, {1, 0.72, 0.35, 0.7 * (1 - q)}, 1.5 + 4 * (1 - q));
            }
        }
        // Stone chips flung out, tumbling and falling a little; grit between them.
        for (int k = 0; k < 18; ++k) {
            const bool big = k < 11;
            const double a = big ? k * 2 * M_PI / 11 + rng.Range(-0.25, 0.25) : rng.Range(0, 2 * M_PI);
            const double reach = big ? rng.Range(22, 34) : rng.Range(28, 42);
            const double size = big ? rng.Range(5.5, 8.5) : rng.Range(2.5, 4);
            const double spin = rng.Range(-7, 7);
            const Rgba c = Mix(Hex(0xb07a48), Hex(0x6a4c34), rng.Unit());
            const double d = 4 + reach * grow;
            cairo_save(cr);
            cairo_translate(cr, 48 + d * std::cos(a), 48 + d * std::sin(a) + 16 * t * t);
            cairo_rotate(cr, spin * t + rng.Range(0, 3));
            const double s = Smooth(0.0, 0.06, t + 0.01);
            cairo_scale(cr, s, s);
            StoneChip(cr, size, c, fade, 1 - Smooth(0, 0.4, t), rng);
            cairo_restore(cr);
        }
        for (int k = 0; k < 16; ++k) {
            const double a = rng.Range(0, 2 * M_PI), d = 6 + rng.Range(18, 42) * grow;
            cairo_arc(cr, 48 + d * std::cos(a), 48 + d * std::sin(a) + 12 * t * t, rng.Range(0.8, 1.8), 0, 2 * M_PI);
            FillWith(cr, WithAlpha(Hex(0x5a4030), fade));
        }
        // The first flash.
        if (t < 0.2)
            SoftGlow(cr, 48, 48, 30, {1, 0.92, 0.65, 1 - t / 0.2}, 1.4);
    });
}

void MakeBombExplosion()
{
    // Drawn additive: a fireball from white heat through orange to nothing,
    // black at the frame's edges so no square shows.
    MakeStrip({"Particles\\Explo_Bomb.png", 30, 128, 128, 1024, 512}, true,
              [](cairo_surface_t* pic, cairo_t* cr, int i, int x, int y) {
                  const double t = i / 29.0;
                  const double radius = 0.3 + 0.66 * EaseOut(t, 3);
                  const double power = 1.3 - 0.85 * std::pow(t, 1.1);
                  PaintPixels(pic, x, y, 128, 128, [&](int u, int v) {
                      const double dx = (u - 63.5) / 63.5, dy = (v - 63.5) / 63.5;
                      const double dist = std::sqrt(dx * dx + dy * dy);
                      const double n = Fbm(u / 15.0 + t * 2.5, v / 15.0 - t * 3.5, 4, 301);
                      const double r = dist / radius * (0.7 + 0.6 * n);
                      double heat = (1 - r * r * r) * power + (n - 0.5) * 0.9;
                      // The fireball tears into ragged tongues as it burns out.
                      heat -= t * 0.55 * (1 - n);
                      // The shock front, bright early.
                      const double ring = (dist / radius * (0.9 + 0.2 * n) - 0.98) / 0.07;
                      heat += 0.7 * (1 - Smooth(0, 0.45, t)) * std::exp(-ring * ring);
                      heat += 1.1 * std::pow(1 - t, 3) * std::exp(-dist * dist * 10);
                      heat *= 1 - Smooth(0.86, 1.0, dist);
                      Rgba c = FireRamp(heat);
                      c.a = Clamp01(heat * 2);
                      return c;
                  });
                  // Embers shooting outward.
                  Rng rng(331);
                  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                  const double fly = EaseOut(t, 2);
                  for (int k = 0; k < 22; ++k) {
                      const double a = rng.Range(0, 2 * M_PI), reach = rng.Range(30, 58);
                      const double d = 10 + reach * fly, len = 4 + 10 * (1 - t);
                      const double alpha = (1 - Smooth(0.4, 0.95, t)) * rng.Range(0.6, 1);
                      // Only outside the fireball's bright body, and inside the frame.
                      if (t < 0.12 || d - len < radius * 63.5 * 0.75 || d > 60)
                          continue;
                      cairo_move_to(cr, 64 + d * std::cos(a), 64 + d * std::sin(a));
                      cairo_line_to(cr, 64 + (d - len) * std::cos(a), 64 + (d - len) * std::sin(a));
                      StrokeWith(cr, {1, 0.85, 0.45, alpha}, 2);
                  }
              });
}

void Bolt(cairo_t* cr, double x0, double y0, double x1, double y1, double jag, Rng& rng, int depth)
{
    // Midpoint displacement along the line.
    std::vector<std::pair<double, double>> pts = {{x0, y0}, {x1, y1}};
    for (int d = 0; d < depth; ++d) {
        std::vector<std::pair<double, double>> next;
        for (size_t k = 0; k + 1 < pts.size(); ++k) {
            auto [ax, ay] = pts[k];
            auto [bx, by] = pts[k + 1];
            double mx = (ax + bx) / 2, my = (ay + by) / 2;
            double len = std::hypot(bx - ax, by - ay);
            double nx = -(by - ay) / len, ny = (bx - ax) / len;
            double off = rng.Range(-jag, jag) * len / std::hypot(x1 - x0, y1 - y0);
            next.push_back(pts[k]);
            next.push_back({mx + nx * off, my + ny * off});
        }
        next.push_back(pts.back());
        pts = next;
    }
    cairo_move_to(cr, pts[0].first, pts[0].second);
    for (auto& p : pts)
        cairo_line_to(cr, p.first, p.second);
}

void GlowStroke(cairo_t* cr, double width)
{
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokeWith(cr, {0.35, 0.55, 1, 0.25}, width * 5);
    cairo_append_path(cr, path);
    StrokeWith(cr, {0.5, 0.75, 1, 0.5}, width * 2.5);
    cairo_append_path(cr, path);
    StrokeWith(cr, {0.95, 0.98, 1, 1}, width);
    cairo_path_destroy(path);
}

void MakeElectricity()
{
    MakeStrip({"Particles\\Electricity_Horz.png", 16, 512, 128, 1024, 1024}, false,
              [](cairo_surface_t*, cairo_t* cr, int i, int, int) {
                  Rng rng(1000 + i);
                  cairo_rectangle(cr, 0, 40, 512, 48);
                  FillLinear(cr, 0, 40, 0, 88, {{0, {0.4, 0.6, 1, 0}}, {0.5, {0.4, 0.6, 1, 0.25}}, {1, {0.4, 0.6, 1, 0}}});
                  Bolt(cr, 0, 64, 512, 64, 40, rng, 7);
                  GlowStroke(cr, 3);
                  Bolt(cr, 0, 64 + rng.Range(-10, 10), 512, 64 + rng.Range(-10, 10), 55, rng, 6);
                  GlowStroke(cr, 1.5);
              });
    MakeStrip({"Particles\\Electricity_Vert.png", 16, 128, 512, 1024, 1024}, false,
              [](cairo_surface_t*, cairo_t* cr, int i, int, int) {
                  Rng rng(2000 + i);
                  cairo_rectangle(cr, 40, 0, 48, 512);
                  FillLinear(cr, 40, 0, 88, 0, {{0, {0.4, 0.6, 1, 0}}, {0.5, {0.4, 0.6, 1, 0.25}}, {1, {0.4, 0.6, 1, 0}}});
                  Bolt(cr, 64, 0, 64, 512, 40, rng, 7);
                  GlowStroke(cr, 3);
                  Bolt(cr, 64 + rng.Range(-10, 10), 0, 64 + rng.Range(-10, 10), 512, 55, rng, 6);
                  GlowStroke(cr, 1.5);
              });
}

void MakeLightningElement()
{
    // The lightning element: a charged orb with crackling arcs.
    MakeStrip({"Particles\\Lightning.png", 64, 64, 64, 512, 512}, false, [](cairo_surface_t*, cairo_t* cr, int i, int, int) {
        Rng rng(500 + i);
        const double pulse = 0.85 + 0.15 * std::sin(i / 64.0 * 8 * M_PI);
        SoftGlow(cr, 32, 32, 31, {0.5, 0.7, 1, 0.6 * pulse}, 1.5);
        cairo_arc(cr, 32, 32, 20, 0, 2 * M_PI);
        FillRadial(cr, 26, 25, 1, 26, {{0, {1, 1, 1, 1}}, {0.35, {0.6, 0.8, 1, 1}}, {1, {0.15, 0.25, 0.75, 1}}});
        cairo_arc(cr, 32, 32, 20, 0, 2 * M_PI);
        StrokeWith(cr, {0.8, 0.9, 1, 0.9}, 1.5);
        // A bolt sign in the orb.
        PolygonPath(cr, {35, 14, 24, 34, 31, 34, 27, 50, 41, 28, 34, 28, 39, 14});
        FillWith(cr, {1, 1, 0.75, 1}, true);
        StrokeWith(cr, {0.9, 0.6, 0.1, 1}, 1);
        // Arcs flickering round it, new every frame.
        for (int k = 0; k < 2; ++k) {
            double a = rng.Range(0, 2 * M_PI), b = a + rng.Range(0.8, 1.8);
            Bolt(cr, 32 + 22 * std::cos(a), 32 + 22 * std::sin(a), 32 + 27 * std::cos(b), 32 + 27 * std::sin(b), 8, rng,
                 4);
            GlowStroke(cr, 1.2);
        }
    });
}

void MakeFrozen()
{
    // Frost forming on a frozen cell: frames 1..31 grow crystals from the
    // edges inward and fade a flash; frame 0, shown last, is a faint glint.
    MakeStrip({"Particles\\FrozenCreated.png", 32, 128, 128, 1024, 512}, false,
              [](cairo_surface_t*, cairo_t* cr, int i, int, int) {
                  const double t = i == 0 ? 1.05 : i / 31.0;
                  const double fade = i == 0 ? 0.25 : 1 - Smooth(0.7, 1.0, t);
                  SoftGlow(cr, 64, 64, 60, {0.75, 0.95, 1, 0.7 * (1 - t) + 0.05});
                  Rng rng(32);
                  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                  for (int k = 0; k < 16; ++k) {
                      double a = k * M_PI / 8 + rng.Range(-0.15, 0.15);
                      double r0 = 56, len = 30 * std::min(1.0, t * 1.4) * rng.Range(0.6, 1.0);
                      double sx = 64 + r0 * std::cos(a), sy = 64 + r0 * std::sin(a);
                      double ex = 64 + (r0 - len) * std::cos(a), ey = 64 + (r0 - len) * std::sin(a);
                      cairo_move_to(cr, sx, sy);
                      cairo_line_to(cr, ex, ey);
                      double mx = (sx + ex) / 2, my = (sy + ey) / 2;
                      cairo_move_to(cr, mx, my);
                      cairo_line_to(cr, mx + len * 0.3 * std::cos(a + 2.4), my + len * 0.3 * std::sin(a + 2.4));
                      cairo_move_to(cr, mx, my);
                      cairo_line_to(cr, mx + len * 0.3 * std::cos(a - 2.4), my + len * 0.3 * std::sin(a - 2.4));
                  }
                  StrokeWith(cr, {1, 1, 1, 0.9 * fade}, 2);
                  if (t > 0.6)
                      Sparkle(cr, 46, 44, 14 * fade + 2, {0.7, 0.95, 1, fade});
              });
}

// ---------------------------------------------------------------- descriptions

struct Psi {
    const char* file;
    const char* comment;
    int emission;
    double lifetime, lifeMin, lifeMax, direction, spread;
    double speedMin, speedMax, gravMin, gravMax, radialMin, radialMax;
    double sizeStart, sizeEnd, sizeVar, spinStart, spinEnd;
    Rgba start, end;
    double colorVar, alphaVar;
};

std::string Describe(const Psi& p)
{
    std::ostringstream o;
    o << "# " << p.comment << "\n";
    o << "emission=" << p.emission << "\n";
    o << "lifetime=" << p.lifetime << "\n";
    o << "particle_life=" << p.lifeMin << " " << p.lifeMax << "\n";
    o << "direction=" << p.direction << "\n";
    o << "spread=" << p.spread << "\n";
    o << "relative=0\n";
    o << "speed=" << p.speedMin << " " << p.speedMax << "\n";
    o << "gravity=" << p.gravMin << " " << p.gravMax << "\n";
    o << "radial_accel=" << p.radialMin << " " << p.radialMax << "\n";
    o << "tangential_accel=0 0\n";
    o << "size=" << p.sizeStart << " " << p.sizeEnd << " " << p.sizeVar << "\n";
    o << "spin=" << p.spinStart << " " << p.spinEnd << " 0.5\n";
    o << "color_start=" << p.start.r << " " << p.start.g << " " << p.start.b << " " << p.start.a << "\n";
    o << "color_end=" << p.end.r << " " << p.end.g << " " << p.end.b << " " << p.end.a << "\n";
    o << "color_var=" << p.colorVar << "\n";
    o << "alpha_var=" << p.alphaVar << "\n";
    return o.str();
}

void MakeDescriptions()
{
    const Psi all[] = {
        // Re-fired every frame on an orbit round a cell: each fire keeps the
        // emitter running a little longer, and it emits several particles per
        // frame at any display rate.
        {"Particles\\Sel_Particle.psi", "sparkle trail round the hint or selected cell; re-fired every frame",
         240, 0.1, 0.3, 0.6, 270, 360, 4, 18, 0, 0, -10, 0, 0.7, 0.1, 0.3, 0, 90, {1, 1, 1, 1}, {1, 1, 1, 0}, 0, 0.2},
        // Spawned bursts: a short emission, particles that die, then the system ends.
        {"Particles\\Explo.psi", "burst over a cell of a match of four or five; ends by itself", 500, 0.08, 0.2,
         0.4, 270, 360, 60, 180, 0, 0, -60, -20, 0.9, 0.2, 0.3, 0, 180, {1, 1, 1, 1}, {1, 0.7, 0.3, 0}, 0.1, 0.1},
        {"Particles\\Core.psi", "trail puff of a spread-power shot, spawned every frame; ends by itself", 300, 0.05,
         0.2, 0.35, 270, 360, 0, 25, 0, 0, 0, 0, 0.8, 0.15, 0.2, 0, 0, {1, 1, 1, 1}, {1, 1, 1, 0}, 0, 0.1},
        {"Particles\\Bomb_Spark.psi", "sparks from a bomb's fuse, spawned every 0.35 s; ends by itself", 160, 0.1,
         0.3, 0.6, 300, 110, 40, 120, 180, 260, 0, 0, 0.5, 0.1, 0.3, 0, 0, {1, 1, 0.8, 1}, {1, 0.4, 0.1, 0}, 0.1, 0},
        {"Particles\\FuseHorzXPlode.psi", "a fuse burst along a row", 400, 0.15, 0.3, 0.5, 0, 20, 250, 500, 0, 0, 0,
         0, 0.8, 0.2, 0.2, 0, 0, {1, 1, 0.7, 1}, {1, 0.5, 0.1, 0}, 0.1, 0},
        {"Particles\\FuseVertXPlode.psi", "a fuse burst down a column", 400, 0.15, 0.3, 0.5, 90, 20, 250, 500, 0, 0,
         0, 0, 0.8, 0.2, 0.2, 0, 0, {1, 1, 0.7, 1}, {1, 0.5, 0.1, 0}, 0.1, 0},
        // Fired twice a frame at random points of the screen: a handful of
        // slow fireflies per second, each drifting for a few seconds.
        {"Particles\\Nature_Bugs.psi", "fireflies drifting over the nature backdrops; re-fired every frame", 14, 0.1,
         3.0, 5.0, 270, 360, 6, 22, -6, 6, 0, 0, 0.45, 0.25, 0.4, 0, 0, {1, 1, 1, 1}, {1, 1, 1, 0}, 0.1, 0.3},
        // Fired right of the screen whenever few flakes are left: a gust of
        // flakes blowing left across the whole picture.
        {"Particles\\SnowStorm.psi", "snow blowing leftward across the screen from its right edge", 90, 1.0, 4.0,
         6.0, 180, 70, 400, 620, 15, 45, 0, 0, 0.35, 0.2, 0.6, 0, 60, {1, 1, 1, 0.9}, {1, 1, 1, 0.25}, 0, 0.3},
    };
    for (const Psi& p : all)
        SaveText(Describe(p), PackParticles, p.file);
}

} // namespace

void MakeParticles()
{
    // The strips are independent pictures: draw them on a few threads.
    tools::RunJobsOrThrow(
        {
            {"fire",
             [] {
                 FireStrip({"Particles\\Fire.png", 64, 128, 128, 1024, 1024}, true, 17, 0.7);
                 MakeFlare();
             }},
            {"fire book",
             [] {
                 FireStrip({"Particles\\FireBook.png", 64, 128, 128, 1024, 1024}, false, 29, 0.85);
                 MakeGateEffect();
             }},
            {"explosions",
             [] {
                 MakeBombExplosion();
                 MakeIceExplosion();
                 MakeAirExplosion();
                 MakeEarthExplosion();
             }},
            {"atlas and effects",
             [] {
                 MakeAtlas();
                 MakeElectricity();
                 MakeLightningElement();
                 MakeFrozen();
                 MakeDescriptions();
             }},
        },
        4);
}
