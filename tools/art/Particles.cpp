// Pack 6, "Particles\": the particle atlas, the twelve animation strips and
// the eight particle descriptions. A strip's frame n lies at column n mod C,
// row n div C of its picture, with C = picture width / frame width, so each
// strip's picture width is a multiple of its frame width.
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <thread>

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

// An explosion's progress t 0..1 to a fading, growing shape.
void MakeIceExplosion()
{
    MakeStrip({"Particles\\Explo_Ice.png", 43, 96, 96, 960, 480}, false, [](cairo_surface_t*, cairo_t* cr, int i, int, int) {
        const double t = i / 42.0;
        const double fade = 1 - Smooth(0.45, 1.0, t);
        SoftGlow(cr, 48, 48, 20 + 40 * t, {0.7, 0.95, 1, 0.9 * (1 - t)}, 1.6);
        Rng rng(43);
        for (int k = 0; k < 12; ++k) {
            double a = rng.Range(0, 2 * M_PI), speed = rng.Range(22, 44), size = rng.Range(4, 8);
            double d = speed * (1 - std::pow(1 - t, 2));
            double sx = 48 + d * std::cos(a), sy = 48 + d * std::sin(a);
            cairo_save(cr);
            cairo_translate(cr, sx, sy);
            cairo_rotate(cr, a + t * rng.Range(-6, 6));
            PolygonPath(cr, {size * 1.6, 0, 0, size * 0.6, -size, 0, 0, -size * 0.6});
            FillWith(cr, {0.85, 0.97, 1, fade}, true);
            StrokeWith(cr, {0.3, 0.6, 0.9, fade}, 1);
            cairo_restore(cr);
        }
        if (t < 0.3)
            Sparkle(cr, 48, 48, 30 * (1 - t / 0.3) + 4, {0.6, 0.9, 1, 1});
    });
}

void MakeAirExplosion()
{
    MakeStrip({"Particles\\Explo_Air.png", 40, 96, 96, 960, 384}, false, [](cairo_surface_t*, cairo_t* cr, int i, int, int) {
        const double t = i / 39.0;
        const double fade = 1 - Smooth(0.3, 1.0, t);
        // Expanding rings of wind and a few puffs.
        for (int k = 0; k < 2; ++k) {
            double r = (8 + 38 * t) * (1 - 0.3 * k);
            cairo_arc(cr, 48, 48, r, 0, 2 * M_PI);
            StrokeWith(cr, {0.95, 0.95, 1, fade * (0.8 - 0.3 * k)}, 4 * (1 - t) + 1);
        }
        Rng rng(40);
        for (int k = 0; k < 8; ++k) {
            double a = k * M_PI / 4 + rng.Range(-0.3, 0.3);
            double d = 36 * (1 - std::pow(1 - t, 2.5));
            SoftGlow(cr, 48 + d * std::cos(a), 48 + d * std::sin(a), 9 + 6 * t, {0.9, 0.88, 1, 0.8 * fade});
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int k = 0; k < 4; ++k) {
            double a0 = k * M_PI / 2 + t * 3;
            cairo_arc(cr, 48, 48, 14 + 24 * t, a0, a0 + 0.9);
            StrokeWith(cr, {1, 1, 1, fade}, 2);
        }
        if (t < 0.25)
            SoftGlow(cr, 48, 48, 30, {1, 1, 1, 1 - t / 0.25});
    });
}

void MakeEarthExplosion()
{
    MakeStrip({"Particles\\Explo_Earth.png", 43, 96, 96, 960, 480}, false, [](cairo_surface_t*, cairo_t* cr, int i, int, int) {
        const double t = i / 42.0;
        const double fade = 1 - Smooth(0.5, 1.0, t);
        // A dust cloud and flying pebbles that fall a little.
        SoftGlow(cr, 48, 50, 18 + 28 * t, {0.65, 0.5, 0.32, 0.7 * (1 - t)}, 1.5);
        Rng rng(19);
        for (int k = 0; k < 10; ++k) {
            double a = rng.Range(0, 2 * M_PI), speed = rng.Range(20, 40), size = rng.Range(3, 6.5);
            double d = speed * (1 - std::pow(1 - t, 2));
            double sx = 48 + d * std::cos(a), sy = 48 + d * std::sin(a) + 18 * t * t;
            Rgba c = Mix(Hex(0x8a6a48), Hex(0x5a4a3a), rng.Unit());
            cairo_save(cr);
            cairo_translate(cr, sx, sy);
            cairo_rotate(cr, t * rng.Range(-8, 8));
            RegularPolygon(cr, 0, 0, size, 5, rng.Range(0, 1));
            FillWith(cr, WithAlpha(c, fade), true);
            StrokeWith(cr, WithAlpha(Darker(c, 0.5), fade), 1);
            cairo_restore(cr);
        }
        if (t < 0.2)
            SoftGlow(cr, 48, 48, 26, {1, 0.9, 0.6, 1 - t / 0.2});
    });
}

void MakeBombExplosion()
{
    // Drawn additive: a fireball from white heat through orange to nothing.
    MakeStrip({"Particles\\Explo_Bomb.png", 30, 128, 128, 1024, 512}, true,
              [](cairo_surface_t* pic, cairo_t*, int i, int x, int y) {
                  const double t = i / 29.0;
                  const double radius = 0.25 + 0.75 * std::sqrt(t);
                  PaintPixels(pic, x, y, 128, 128, [&](int u, int v) {
                      double dx = (u - 63.5) / 63.5, dy = (v - 63.5) / 63.5;
                      double r = std::sqrt(dx * dx + dy * dy) / radius;
                      double n = Fbm(u / 14.0 + t * 3, v / 14.0 - t * 2, 4, 301);
                      double heat = (1 - r) * 1.4 + (n - 0.5) * 0.9;
                      heat *= (1 - t * 0.85);
                      heat += (1 - t) * 0.5 * std::exp(-r * r * 4) - 0.1;
                      Rgba c = FireRamp(heat);
                      c.a = Clamp01(heat * 2);
                      return c;
                  });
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
    std::vector<std::thread> threads;
    threads.emplace_back([] {
        FireStrip({"Particles\\Fire.png", 64, 128, 128, 1024, 1024}, true, 17, 0.7);
        MakeFlare();
    });
    threads.emplace_back([] {
        FireStrip({"Particles\\FireBook.png", 64, 128, 128, 1024, 1024}, false, 29, 0.85);
        MakeGateEffect();
    });
    threads.emplace_back([] {
        MakeBombExplosion();
        MakeIceExplosion();
        MakeAirExplosion();
        MakeEarthExplosion();
    });
    threads.emplace_back([] {
        MakeAtlas();
        MakeElectricity();
        MakeLightningElement();
        MakeFrozen();
        MakeDescriptions();
    });
    for (std::thread& t : threads)
        t.join();
}
