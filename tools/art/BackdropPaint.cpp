// The backdrops' drawing primitives.
#include "BackdropPaint.h"

#include <algorithm>
#include <cmath>

namespace backdrop {

// ------------------------------------------------------------ rendering

void SaveHalves(const Draw& draw, const std::string& left, const std::string& right, double noise,
                uint32_t seed)
{
    // The whole scene is drawn once for each half and shifted so that the wanted 640 units land on
    // the square. The callback runs twice and must paint the same thing both times, or the halves
    // will not meet at the seam; seeding its generators inside the callback ensures that.
    for (int half = 0; half < 2; ++half) {
        cairo_surface_t* pic = NewPicture(1024, 1024);
        cairo_t* cr = cairo_create(pic);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        // The two axes scale differently, 1.6 across and 1.333 down, so the stored picture is
        // stretched and has to be shown at 640 by 768 to look right.
        cairo_scale(cr, 1024.0 / 640.0, 1024.0 / 768.0);
        // The shift comes after the scale and therefore counts in scene units: for the right half,
        // x = 640 lands on pixel column 0.
        cairo_translate(cr, -640.0 * half, 0);
        draw(cr);
        // Drawing is finished and the context released before the noise is worked into the
        // surface.
        cairo_destroy(cr);
        if (noise > 0)
            AddNoise(pic, 0, 0, 1024, 1024, noise, seed * 2 + half);
        SavePicture(pic, PackBackdrops, half ? right : left);
    }
}

// Draws a scene laid out in compW by compH units into a picture of w by h pixels. Each axis has
// its own scale, so the proportions may change; 1280 units into 1024 pixels gives 0.8. Both layout
// sizes must be non-zero.
void SaveStretched(const Draw& draw, double compW, double compH, int w, int h, ArtPack pack,
                   const std::string& name, double noise, uint32_t seed, bool opaque)
{
    cairo_surface_t* pic = NewPicture(w, h);
    cairo_t* cr = cairo_create(pic);
    // Without the black base, parts that the callback leaves unpainted keep the state of the new
    // picture, which is what an overlay needs.
    if (opaque) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    cairo_scale(cr, w / compW, h / compH);
    draw(cr);
    cairo_destroy(cr);
    // A noise of zero or less skips the step, so flat areas stay flat.
    if (noise > 0)
        AddNoise(pic, 0, 0, w, h, noise, seed);
    SavePicture(pic, pack, name);
}

// ------------------------------------------------------------ basic fills

void VerticalFill(cairo_t* cr, double x0, double y0, double x1, double y1, const std::vector<Stop>& stops)
{
    // The gradient is tied to the rectangle's own top and bottom, so stop 0 is at y0 and stop 1 at
    // y1 wherever the band lies.
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    FillLinear(cr, 0, y0, 0, y1, stops);
}

// The fill reaches 10 units past each side, so no half-covered pixels appear along the border.
void Sky(cairo_t* cr, const std::vector<Stop>& stops) { VerticalFill(cr, -10, -10, PW + 10, PH + 10, stops); }

// The band is strongest at mid-height and clear at both edges; from 330 to 430 the peak is at 380.
// The outer stops keep the colour and change just the alpha, so the fade does not shift in hue.
void MistBand(cairo_t* cr, double y0, double y1, const Rgba& c)
{
    VerticalFill(cr, -10, y0, PW + 10, y1,
                 {{0, WithAlpha(c, 0)}, {0.5, c}, {1, WithAlpha(c, 0)}});
}

// Lays a radial vignette over all that has been painted so far, which is why the scenes call it
// last.
void EdgeShade(cairo_t* cr, double strength, const Rgba& c)
{
    cairo_save(cr);
    cairo_translate(cr, PW / 2, PH / 2);
    // Squeezing y by PH / PW turns the circular gradient into an ellipse with the picture's
    // proportions. The middle of each side is then 0.5 PW from the centre and gets about 31% of
    // strength, while the corners at 0.71 PW get about 87%.
    cairo_scale(cr, 1.0, PH / PW);
    cairo_rectangle(cr, -PW, -PW, 2 * PW, 2 * PW);
    FillRadial(cr, 0, 0, PW * 0.35, PW * 0.75,
               {{0, WithAlpha(c, 0)}, {0.6, WithAlpha(c, strength * 0.5)}, {1, WithAlpha(c, strength)}});
    cairo_restore(cr);
}

// Draws a round glow of radius ry and stretches it sideways by rx / ry, so ry must not be zero.
// The save and restore keep the stretch from reaching later drawing.
void EllipseGlow(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgba& c)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx / ry, 1);
    SoftGlow(cr, 0, 0, ry, c);
    cairo_restore(cr);
}

// Fills a four-sided shape that is at full colour at the top edge and clear at the bottom. The
// corners go top left, top right, bottom right, bottom left; swapping the last two would make the
// sides cross.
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

void Silhouette(cairo_t* cr, double x0, double x1, double bottom, const std::function<double(double)>& top,
                double step)
{
    // Builds a closed path and leaves it unpainted, so the caller must fill or clip right after. A
    // bottom value above the curve encloses the area over it instead, as for a ceiling.
    cairo_move_to(cr, x0, bottom);
    // Running to x1 + step with the clamp puts the last sample exactly on x1 even if the width is
    // no multiple of step: from 0 to 10 in steps of 4 the samples are 0, 4, 8, 10. The step must
    // be positive or the loop does not end.
    for (double x = x0; x < x1 + step; x += step)
        cairo_line_to(cr, std::min(x, x1), top(std::min(x, x1)));
    cairo_line_to(cr, x1, bottom);
    cairo_close_path(cr);
}

void Hills(cairo_t* cr, double baseY, double amp, double scale, uint32_t seed, const Rgba& top, const Rgba& bottom,
           double bottomY)
{
    // The noise is centred on 0.5 and doubled: a value of 0.5 lies on baseY, 1 gives baseY - amp
    // and 0 gives baseY + amp.
    Silhouette(cr, -10, PW + 10, bottomY,
               [&](double x) { return baseY - amp * (Fbm(x / scale, 0.5, 4, seed) - 0.5) * 2; });
    FillLinear(cr, 0, baseY - amp, 0, bottomY, {{0, top}, {1, bottom}});
}

// Creates a zigzag of valleys and peaks, fills it in the shade colour, then lays a lit face and an
// optional snow cap on each peak. At least one peak is needed, because the width is divided by the
// count.
void FacetedRange(cairo_t* cr, double x0, double x1, double baseY, double amp, int peaks, uint32_t seed,
                  const Rgba& shade, const Rgba& lit, double snow, const Rgba& snowColor)
{
    Rng rng(seed);
    std::vector<double> xs, ys;
    const double span = (x1 - x0) / peaks;
    // Even indices are valleys and odd ones peaks, so 7 peaks give 15 points, starting and ending
    // in a valley.
    for (int i = 0; i <= peaks * 2; ++i) {
        // Neighbours are half a span apart and move by 0.18 of a span at most, so their order from
        // left to right cannot change. The outer points stay fixed, so the range fills the
        // requested width.
        double x = x0 + span * i / 2 + (i > 0 && i < peaks * 2 ? rng.Range(-0.18, 0.18) * span : 0);
        bool peak = i % 2 == 1;
        // The lowest peak (0.55) still lies above the highest valley (0.35), so each peak stands
        // out by at least a fifth of amp.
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
    // Starting at 1 in steps of 2 visits the peaks, and the bound makes sure that a valley exists
    // on both sides.
    for (size_t i = 1; i + 1 < xs.size(); i += 2) {
        // The lit face: from the left valley up to the peak and down its fall line.
        double footX = xs[i] + (xs[i + 1] - xs[i]) * 0.25;
        // footX lies a quarter of the way to the right valley: with the peak at 100 and the valley
        // at 200 it is 125. The part to the right of that line keeps the shade colour, which gives
        // the mountain its fold.
        cairo_move_to(cr, xs[i - 1], ys[i - 1]);
        cairo_line_to(cr, xs[i], ys[i]);
        cairo_line_to(cr, footX, baseY + 40);
        cairo_line_to(cr, xs[i - 1], baseY + 40);
        cairo_close_path(cr);
        FillLinear(cr, 0, ys[i], 0, baseY + 40, {{0, lit}, {1, WithAlpha(lit, 0.15)}});
        if (snow > 0) {
            // The snow's depth is a share of the peak's height over baseY. With baseY 380, a peak
            // at 200 and snow 0.28 it is 50.4 px; a left valley at 340 gives a drop of 140, so the
            // cap covers 0.36 of that slope.
            double h = (baseY - ys[i]) * snow;
            double tL = h / std::max(1.0, ys[i - 1] - ys[i]);
            double tR = h / std::max(1.0, ys[i + 1] - ys[i]);
            // The cap ends at 80% of the slope, so snow does not fill a shallow valley. The max
            // above it avoids dividing by a drop near zero.
            tL = std::min(tL, 0.8);
            tR = std::min(tR, 0.8);
            double lx = xs[i] + (xs[i - 1] - xs[i]) * tL, ly = ys[i] + (ys[i - 1] - ys[i]) * tL;
            double rx = xs[i] + (xs[i + 1] - xs[i]) * tR, ry = ys[i] + (ys[i + 1] - ys[i]) * tR;
            // This point near the fold belongs to both halves of the cap, so they meet without a
            // gap. Each half has a raised middle point on its lower edge, which makes the snow
            // line ragged.
            double mx = xs[i] + (footX - xs[i]) * 0.35, my = ys[i] + h * 0.9;
            PolygonPath(cr, {xs[i], ys[i], lx, ly, (lx + mx) / 2, my - h * 0.2, mx, my});
            FillWith(cr, snowColor);
            PolygonPath(cr, {xs[i], ys[i], mx, my, (mx + rx) / 2, my - h * 0.25, rx, ry});
            FillWith(cr, Darker(snowColor, 0.18));
        }
    }
}

void SmoothRange(cairo_t* cr, double baseY, double amp, double scale, uint32_t seed, const Rgba& top,
                 const Rgba& bottom)
{
    Silhouette(cr, -10, PW + 10, PH + 10, [&](double x) {
        // Folding the noise turns its crossings of 0.5 into ridges: n = 0.5 gives r = 1, n = 0 or
        // 1 gives 0. Squaring narrows them, since r = 0.5 rises to just a quarter of amp. The line
        // never drops below baseY.
        double n = Fbm(x / scale, 1.7, 5, seed);
        double r = 1 - std::fabs(2 * n - 1);
        return baseY - amp * r * r;
    });
    FillLinear(cr, 0, baseY - amp, 0, baseY + 200, {{0, top}, {1, bottom}});
}

void LeafyTree(cairo_t* cr, double x, double groundY, double h, const Rgba& trunk, const Rgba& leaf,
               uint32_t seed, double crownScale)
{
    // One generator feeds bend, crown and speckles in turn, so an added draw changes everything
    // after it for the same seed.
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
    // The limbs are mirror images, s = -1 to the left and 1 to the right, and leave the trunk at
    // 45% of the height, following its bend.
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
    // The clusters are computed before any is painted, because the dark underlayer and the lit
    // pass must use the same positions.
    std::vector<Blob> blobs;
    for (int i = 0; i < 26; ++i) {
        // The square root spreads the centres evenly over the disc; a plain random radius would
        // crowd them in the middle.
        double a = rng.Range(0, 2 * M_PI), d = std::sqrt(rng.Unit()) * R * 0.8;
        blobs.push_back({x + bend + std::cos(a) * d * 1.15, crownY + std::sin(a) * d * 0.8, R * rng.Range(0.24, 0.4)});
    }
    for (const Blob& b : blobs) {
        // A new sub-path stops Cairo from joining the circles with straight lines, so all of them
        // can go into a single fill.
        cairo_new_sub_path(cr);
        cairo_arc(cr, b.x + R * 0.06, b.y + R * 0.08, b.r, 0, 2 * M_PI);
    }
    FillWith(cr, Darker(leaf, 0.55));
    // Larger y comes first, so the lower clusters are painted first and the brighter upper ones
    // overlap them.
    std::sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.y > b.y; });
    for (const Blob& b : blobs) {
        cairo_arc(cr, b.x, b.y, b.r, 0, 2 * M_PI);
        // Brightness follows height in the crown: 1 at crownY - R, 0.5 at crownY and 0 at crownY +
        // R. The clamp catches centres beyond that span.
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

// With flat set, trunk and branches take the plain colour c, which makes a silhouette for distant
// trees; otherwise both are shaded.
void Pine(cairo_t* cr, double x, double groundY, double h, const Rgba& c, uint32_t seed, bool flat)
{
    Rng rng(seed);
    const double w = h * 0.36;
    cairo_rectangle(cr, x - h * 0.02, groundY - h * 0.15, h * 0.04, h * 0.15);
    FillWith(cr, flat ? c : Darker(c, 0.5));
    const int tiers = 5;
    for (int t = 0; t < tiers; ++t) {
        double yb = groundY - h * 0.1 - t * h * 0.17;
        double yt = yb - h * 0.34;
        // Dividing by tiers + 0.5 keeps some width at the top: the factor falls from 1 for tier 0
        // to about 0.27 for tier 4.
        double hw = w * (1 - t / (double)(tiers + 0.5)) * 0.5 * rng.Range(0.9, 1.1);
        std::vector<double> pts = {x, yt};
        const int teeth = 4;
        // The points run outwards on the right and then, in the second loop, inwards on the left,
        // so the outline closes. Odd points are raised by 0.02 h, which gives the lower branches
        // their teeth.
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

// Puts trees side by side on a solid strip of ground in the same colour, so trunks and soil merge
// into one silhouette. h must be positive, since the spacing is derived from it and zero would
// never advance.
void ForestLine(cairo_t* cr, double x0, double x1, double groundY, double h, const Rgba& c, uint32_t seed,
                bool pines)
{
    Rng rng(seed);
    // Two equal stops make the gradient a plain colour. The strip starts 0.12 h above the ground
    // line, which hides the feet of the trees.
    VerticalFill(cr, x0, groundY - h * 0.12, x1, PH + 10, {{0, c}, {1, c}});
    for (double x = x0; x < x1; x += h * rng.Range(0.18, 0.32)) {
        double th = h * rng.Range(0.65, 1.1);
        if (pines) {
            // The pine gets a seed drawn from this generator, so changes inside Pine leave the
            // spacing and sizes of the row alone.
            Pine(cr, x, groundY, th, c, rng.Int(0, 1 << 30), true);
        } else {
            // A broadleaf tree is four overlapping circles filled together; the new sub-path keeps
            // lines from appearing between them.
            for (int k = 0; k < 4; ++k) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x + rng.Range(-0.15, 0.15) * th, groundY - th * rng.Range(0.35, 0.75),
                          th * rng.Range(0.18, 0.3), 0, 2 * M_PI);
            }
            FillWith(cr, c);
        }
    }
}

void Grass(cairo_t* cr, double x0, double x1, double y0, double y1, int count, const Rgba& dark, const Rgba& light,
           uint32_t seed, double len)
{
    Rng rng(seed);
    // This setting is not wrapped in a save and restore, so later strokes on the same context
    // start with round caps too.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(x0, x1), y = rng.Range(y0, y1);
        // k is the depth, 0 at y0 and 1 at y1. Blades lower in the picture are longer (1.4 against
        // 0.6 of len, before the random factor) and thicker (2.7 against 1.2). The max avoids
        // dividing by zero when the band has no height.
        double k = (y - y0) / std::max(1.0, y1 - y0);
        double l = len * (0.6 + 0.8 * k) * rng.Range(0.6, 1.3);
        double lean = rng.Range(-0.5, 0.5) * l;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x, y - l * 0.5, x + lean * 0.5, y - l * 0.8, x + lean, y - l);
        StrokeWith(cr, Mix(dark, light, rng.Unit()), 1.2 + k * 1.5);
    }
}

void Fern(cairo_t* cr, double x, double y, double size, const Rgba& c, uint32_t seed)
{
    Rng rng(seed);
    for (int f = 0; f < 7; ++f) {
        // Fronds fan out around straight up by at most 1.2 radians to either side, and their rise
        // is flattened to 70%.
        double a = -M_PI / 2 + rng.Range(-1.2, 1.2);
        double len = size * rng.Range(0.6, 1.0);
        double ex = x + std::cos(a) * len, ey = y + std::sin(a) * len * 0.7;
        double mx = x + std::cos(a) * len * 0.5, my = y + std::sin(a) * len * 0.7 - len * 0.25;
        Rgba fc = Mix(c, Lighter(c, 0.3), rng.Unit());
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, mx, my, mx, my, ex, ey);
        StrokeWith(cr, fc, 2);
        // The leaflets run from 1/9 to 8/9 of the frond, leaving root and tip bare, and shrink
        // along the way from about 92% to 38% of their full length.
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

void Cloud(cairo_t* cr, double cx, double cy, double w, double h, const Rgba& lit, const Rgba& shade, uint32_t seed,
           double alpha)
{
    Rng rng(seed);
    // The puffs are painted opaque into a group that is blended once at the end. Applying alpha to
    // each puff would make the overlaps show as denser spots.
    cairo_push_group(cr);
    const int n = 14;
    for (int pass = 0; pass < 2; ++pass) {
        // Restarting from the same seed gives both passes identical puffs, so the draws must stay
        // ahead of the pass check and keep their number and order.
        Rng r2(seed + 7);
        for (int i = 0; i < n; ++i) {
            double u = r2.Range(-1, 1);
            double px = cx + u * w * 0.5;
            // Puffs are largest in the middle, 0.8 h at u = 0 against 0.35 h at the ends, before
            // the random factor.
            double pr = h * (0.35 + 0.45 * (1 - u * u)) * r2.Range(0.7, 1.0);
            double py = cy + h * 0.1 - pr * 0.35 + r2.Range(-0.1, 0.1) * h;
            // The first pass collects all circles, moved down by 0.12 h, into one dark base; the
            // second paints smaller shaded ones on top, so a darker underside remains.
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
    // Every push needs this matching pop, or later drawing would go on into the group.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Draws in local coordinates with the base at the origin and the tip at -h, so bx, by is the foot
// and the angle turns the crystal around it. A positive angle leans it to the right.
void Crystal(cairo_t* cr, double bx, double by, double w, double h, double angle, const Rgba& c, double alpha)
{
    cairo_save(cr);
    cairo_translate(cr, bx, by);
    cairo_rotate(cr, angle);
    const double hw = w / 2;
    Rgba litC = WithAlpha(Lighter(c, 0.45), alpha), midC = WithAlpha(c, alpha),
         darkC = WithAlpha(Darker(c, 0.35), alpha);
    // The two faces share the line from the tip to a point slightly left of the base centre. The
    // shoulders differ a little (0.72 and 0.74 of the height), so the shape is not quite
    // symmetric.
    PolygonPath(cr, {-hw, 0, -hw, -h * 0.72, 0, -h, -hw * 0.1, 0});
    FillLinear(cr, 0, -h, 0, 0, {{0, litC}, {1, midC}});
    PolygonPath(cr, {-hw * 0.1, 0, 0, -h, hw, -h * 0.74, hw, 0});
    FillLinear(cr, 0, -h, 0, 0, {{0, midC}, {1, darkC}});
    cairo_move_to(cr, 0, -h);
    cairo_line_to(cr, -hw * 0.1, 0);
    // The minimum widths keep ridge and outline visible on small crystals: at w = 9 the ridge
    // would be 0.36 wide and is raised to 1.
    StrokeWith(cr, WithAlpha(Lighter(c, 0.8), alpha * 0.8), std::max(1.0, w * 0.04));
    PolygonPath(cr, {-hw, 0, -hw, -h * 0.72, 0, -h, hw, -h * 0.74, hw, 0});
    StrokeWith(cr, WithAlpha(Darker(c, 0.5), alpha * 0.6), std::max(0.8, w * 0.025));
    cairo_restore(cr);
}

void CrystalCluster(cairo_t* cr, double x, double y, double size, const Rgba& c, uint32_t seed, int count)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double a = rng.Range(-0.7, 0.7);
        // Leaning crystals are shorter: at 0.7 radians the factor is 0.65. For a size of 220 the
        // heights lie between about 64 and 220.
        double h = size * rng.Range(0.45, 1.0) * (1 - std::fabs(a) * 0.5);
        // The foot moves in the direction of the lean, by up to 0.175 of size, so the crystals
        // spread out like a fan and do not cross.
        Crystal(cr, x + a * size * 0.25, y, h * 0.3, h, a, Mix(c, Lighter(c, 0.3), rng.Unit()));
    }
}

void Icicles(cairo_t* cr, double x0, double x1, const std::function<double(double)>& top, double maxLen,
             const Rgba& c, uint32_t seed)
{
    Rng rng(seed);
    // The steps of 6 to 22 and widths of 5 to 14 are independent, so some icicles overlap and
    // others leave a gap. The last may stick out past x1 by half its width.
    for (double x = x0; x < x1; x += rng.Range(6, 22)) {
        double w = rng.Range(5, 14), len = maxLen * rng.Range(0.2, 1.0);
        // The root is raised 4 px above the edge so that it stays joined to a sloping line.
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
        // Radii run from 0.5 to 1.6, so roughly one star in six is large enough to get a halo.
        if (r > 1.4)
            SoftGlow(cr, x, y, r * 5, WithAlpha(c, 0.35));
    }
}

void Motes(cairo_t* cr, double x0, double y0, double x1, double y1, int count, double r, const Rgba& c, uint32_t seed)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(x0, x1), y = rng.Range(y0, y1), rr = r * rng.Range(0.5, 1.2);
        // The halo has four times the dot's radius and 40% of its alpha, and goes first so that
        // the dot stays crisp on top.
        SoftGlow(cr, x, y, rr * 4, WithAlpha(c, c.a * 0.4));
        cairo_arc(cr, x, y, rr, 0, 2 * M_PI);
        FillWith(cr, c);
    }
}

void FrameTrunk(cairo_t* cr, double x, double w, double groundY, const Rgba& bark, uint32_t seed, double lean)
{
    Rng rng(seed);
    // The trunk runs from 20 px below the ground to 20 px above the picture, so neither end shows.
    // It narrows from 1.8 w at the foot to 0.9 w at the top; lean moves the top by its full value
    // and the middle by half.
    cairo_move_to(cr, x - w * 0.9, groundY + 20);
    cairo_curve_to(cr, x - w * 0.55, groundY - 60, x - w * 0.5 + lean * 0.5, groundY - 300, x - w * 0.45 + lean, -20);
    cairo_line_to(cr, x + w * 0.45 + lean, -20);
    cairo_curve_to(cr, x + w * 0.5 + lean * 0.5, groundY - 300, x + w * 0.55, groundY - 60, x + w * 0.9, groundY + 20);
    cairo_close_path(cr);
    // The fill uses up the path, and the outline is needed again as a clip for the furrows. The
    // copy is released at the end of the function.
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

void Canopy(cairo_t* cr, double x0, double x1, double depth, const Rgba& leaf, uint32_t seed)
{
    Rng rng(seed);
    // The dark layer hangs deeper and has larger clumps; the lighter one on top uses 80% of both,
    // so a dark fringe remains along the lower edge. Clumps may reach up to 60 px below depth.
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

void StoneBlocks(cairo_t* cr, double x, double y, double w, double h, double bw, double bh, const Rgba& c,
                 uint32_t seed)
{
    Rng rng(seed);
    // Blocks at the border stick out of the rectangle, most of all in the shifted rows, and the
    // clip cuts them off cleanly.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    int row = 0;
    // Odd rows start half a block further left, so the joints are staggered. bw and bh must be
    // positive, or the loops do not advance.
    for (double yy = y; yy < y + h; yy += bh, ++row) {
        double off = (row % 2) * bw * 0.5;
        for (double xx = x - off; xx < x + w; xx += bw) {
            Rgba bc = Mix(Darker(c, 0.15), Lighter(c, 0.12), rng.Unit());
            // The inset leaves 3 px between blocks. Nothing is painted there, so the joints show
            // whatever lay behind the wall.
            RoundedRect(cr, xx + 1.5, yy + 1.5, bw - 3, bh - 3, 3);
            FillLinear(cr, 0, yy, 0, yy + bh, {{0, Lighter(bc, 0.12)}, {1, Darker(bc, 0.15)}});
        }
    }
    cairo_restore(cr);
}

void Bookshelf(cairo_t* cr, double x, double y, double w, double h, int rows, const Rgba& wood,
               const std::vector<Rgba>& books, uint32_t seed, double frost)
{
    Rng rng(seed);
    cairo_rectangle(cr, x, y, w, h);
    FillWith(cr, Darker(wood, 0.55));
    const double board = h * 0.035, side = w * 0.05;
    // One board at the top plus one under each row fill the height exactly: with h = 470 and 5
    // rows, 16.45 + 5 * 90.71 = 470. At least one row is needed.
    const double rowH = (h - board) / rows;
    for (int r = 0; r < rows; ++r) {
        double by = y + board + r * rowH;
        double bottom = by + rowH - board;
        cairo_rectangle(cr, x + side, by, w - 2 * side, rowH - board);
        FillLinear(cr, 0, by, 0, bottom, {{0, Darker(wood, 0.8)}, {1, Darker(wood, 0.6)}});
        for (double bx = x + side + 2; bx < x + w - side - 6;) {
            double bw = rng.Range(0.028, 0.06) * w;
            // A book that would run into the side post ends the row, which leaves a small gap
            // there and no cut-off book.
            if (bx + bw > x + w - side - 2)
                break;
            double bh = (rowH - board) * rng.Range(0.62, 0.92);
            // The list of colours must not be empty, because the index is drawn from 0 to size -
            // 1.
            Rgba bc = books[rng.Int(0, (int)books.size() - 1)];
            bc = Mix(bc, Darker(bc, 0.3), rng.Unit() * 0.5);
            cairo_rectangle(cr, bx, bottom - bh, bw - 1, bh);
            FillLinear(cr, bx, 0, bx + bw, 0, {{0, Lighter(bc, 0.2)}, {0.4, bc}, {1, Darker(bc, 0.4)}});
            cairo_rectangle(cr, bx, bottom - bh * 0.8, bw - 1, bh * 0.05);
            FillWith(cr, WithAlpha(Lighter(bc, 0.5), 0.5));
            // About one book in twelve is followed by a gap of 4 to 12 px; the others stand almost
            // touching.
            bx += bw + (rng.Unit() < 0.08 ? rng.Range(4, 12) : 0.5);
        }
        cairo_rectangle(cr, x, bottom, w, board);
        FillLinear(cr, 0, bottom, 0, bottom + board, {{0, Lighter(wood, 0.2)}, {1, Darker(wood, 0.2)}});
        // Frost is both the switch and the opacity of the pale strip: zero leaves the boards bare.
        if (frost > 0) {
            cairo_rectangle(cr, x, bottom - 2, w, board * 0.6);
            FillWith(cr, Hex(0xf0faff, frost));
        }
    }
    // Posts and top board come after the rows, so they cover the ends of the shelf boards.
    cairo_rectangle(cr, x, y, side, h);
    cairo_rectangle(cr, x + w - side, y, side, h);
    cairo_rectangle(cr, x, y, w, board);
    FillLinear(cr, x, 0, x + w, 0, {{0, Lighter(wood, 0.15)}, {0.5, wood}, {1, Darker(wood, 0.3)}});
    if (frost > 0) {
        cairo_rectangle(cr, x, y - 3, w, board * 0.8);
        FillWith(cr, Hex(0xf0faff, frost));
    }
}

void Column(cairo_t* cr, double cx, double top, double bottom, double w, const Rgba& c, const Rgba& shadeC)
{
    const double hw = w / 2;
    cairo_rectangle(cr, cx - hw, top, w, bottom - top);
    FillLinear(cr, cx - hw, 0, cx + hw, 0,
               {{0, shadeC}, {0.25, Lighter(c, 0.3)}, {0.45, c}, {0.8, Mix(c, shadeC, 0.6)}, {1, shadeC}});
    // The five grooves lie at 0, 0.17 and 0.34 of the width on either side of the centre, inside
    // the shaft's half width of 0.5.
    for (int f = -2; f <= 2; ++f) {
        cairo_move_to(cr, cx + f * w * 0.17, top + w * 0.3);
        cairo_line_to(cr, cx + f * w * 0.17, bottom - w * 0.3);
    }
    StrokeWith(cr, WithAlpha(shadeC, 0.35), std::max(1.0, w * 0.03));
    for (int k = 0; k < 2; ++k) {
        // Capital and foot are the same slab, 0.3 w high, and both stand out 0.1 w past the shaft:
        // for w = 100 the capital runs from top - 10 to top + 20.
        double y = k == 0 ? top - w * 0.1 : bottom - w * 0.2;
        cairo_rectangle(cr, cx - hw * 1.35, y, w * 1.35, w * 0.3);
        FillLinear(cr, cx - hw * 1.35, 0, cx + hw * 1.35, 0, {{0, Lighter(c, 0.3)}, {0.5, c}, {1, shadeC}});
    }
}

// The signs are defined in a box from -1 to 1, and s / 2 scales that box, so s is the full height.
// A kind above 7 wraps around, while a negative remainder ends in the default sign.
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
        // The new sub-path keeps a line from being drawn between the corner of the eye and the
        // pupil.
        cairo_new_sub_path(cr); cairo_arc(cr, 0, 0, 0.22, 0, 2 * M_PI);
        break;
    case 5: // crossed wave
        cairo_move_to(cr, -0.9, -0.4); cairo_curve_to(cr, -0.3, -1, 0.3, 0.2, 0.9, -0.4);
        cairo_move_to(cr, -0.9, 0.4); cairo_curve_to(cr, -0.3, -0.2, 0.3, 1, 0.9, 0.4);
        cairo_move_to(cr, 0, -1); cairo_line_to(cr, 0, 1);
        break;
    case 6: // sun
        cairo_new_sub_path(cr); cairo_arc(cr, 0, 0, 0.45, 0, 2 * M_PI);
        // Six rays, 60 degrees apart, start at 0.65 and so stay clear of the circle at 0.45.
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
    // The path survives the restore, but the scale does not, so the stroke width is in picture
    // units and does not grow with s.
    cairo_restore(cr);
    StrokeWith(cr, c, width);
}

// ------------------------------------------------------------ buildings

void Lectern(cairo_t* cr, double cx, double bookY, const Rgba& c, bool floating)
{
    // bookY is the height at which the book lies, and everything else is measured from the slab 22
    // px below it. A standing lectern ends at bookY + 222, which a scene has to match to its
    // floor.
    const double top = bookY + 22;
    PolygonPath(cr, {cx - 62, top + 14, cx + 62, top + 14, cx + 56, top - 4, cx - 56, top - 4});
    FillLinear(cr, 0, top - 4, 0, top + 14, {{0, Lighter(c, 0.5)}, {1, Darker(c, 0.1)}});
    PolygonPath(cr, {cx - 62, top + 14, cx + 62, top + 14, cx + 50, top + 30, cx - 50, top + 30});
    FillWith(cr, Darker(c, 0.3));
    // The floating form gets a pointed underside and a glow beneath it, then returns before the
    // column and foot are drawn.
    if (floating) {
        PolygonPath(cr, {cx - 40, top + 30, cx + 40, top + 30, cx, top + 110});
        FillLinear(cr, cx - 40, 0, cx + 40, 0, {{0, Lighter(c, 0.3)}, {1, Darker(c, 0.4)}});
        EllipseGlow(cr, cx, top + 130, 70, 18, WithAlpha(Lighter(c, 0.6), 0.5));
        return;
    }
    cairo_rectangle(cr, cx - 18, top + 30, 36, 150);
    FillLinear(cr, cx - 18, 0, cx + 18, 0, {{0, Lighter(c, 0.35)}, {0.5, c}, {1, Darker(c, 0.4)}});
    // The foot begins 4 px above the column's end at top + 180, so no seam shows between them.
    PolygonPath(cr, {cx - 60, top + 200, cx + 60, top + 200, cx + 34, top + 176, cx - 34, top + 176});
    FillLinear(cr, 0, top + 176, 0, top + 200, {{0, Lighter(c, 0.3)}, {1, Darker(c, 0.3)}});
}

} // namespace backdrop
