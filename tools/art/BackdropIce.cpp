// The ice backdrops: the ice world with its bridge overlay, the rune stone,
// the ice cave and the ice archives.
#include "BackdropPaint.h"
#include "BackdropScenes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace backdrop {

namespace {

// The centres of the six rune places on the stone (picture pixels).
const double kRunePlaces[6][2] = {{640, 150}, {770, 225}, {770, 375}, {640, 450}, {510, 375}, {510, 225}};

// Builds three wavy polylines, 28 px apart, and strokes the same path twice: a wide faint band,
// then a thin bright core. The seed picks the noise and is also added to the sine phase, so
// another seed moves the waves. The alpha of c scales both strokes: 0.8 gives 0.28 for the band
// and 0.36 for the core.
void Aurora(cairo_t* cr, double y, double amp, const Rgba& c, uint32_t seed)
{
    for (int band = 0; band < 3; ++band) {
        cairo_new_path(cr);
        for (double x = -20; x <= PW + 20; x += 10) {
            double yy = y + band * 28 + amp * std::sin(x / 170 + band + seed) + 30 * (Fbm(x / 300, band, 3, seed) - 0.5);
            // The exact comparison works because x starts from this same literal, so the first
            // pass opens the path and later ones extend it.
            if (x == -20)
                cairo_move_to(cr, x, yy);
            else
                cairo_line_to(cr, x, yy);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The widths run 46, 36 and 26 from the top band down. This stroke has to leave the path
        // in place, because the core stroke after it builds none of its own.
        StrokeWith(cr, WithAlpha(c, c.a * 0.35), 46 - band * 10, true);
        StrokeWith(cr, WithAlpha(Lighter(c, 0.4), c.a * 0.45), 6);
    }
}

} // namespace

// ------------------------------------------------------------ the ice world

void DrawIceWorld(cairo_t* cr)
{
    // The picture is painted from back to front with no depth sorting, so moving a call changes
    // what hides what. The sky comes first because it covers the whole picture.
    Sky(cr, {{0, Hex(0x081432)}, {0.35, Hex(0x1d4274)}, {0.6, Hex(0x6fb6d8)}, {1, Hex(0xbfe8f4)}});
    Stars(cr, 0, 0, PW, 260, 160, 201, Hex(0xe8f6ff));
    Aurora(cr, 90, 40, Hex(0x6ff0c8, 0.8), 2);
    Aurora(cr, 150, 30, Hex(0x7fb0ff, 0.6), 5);
    // The far range has the taller amplitude (200 against 120) and the mist is laid over it before
    // the nearer range is drawn, so the haze separates the two.
    FacetedRange(cr, -20, PW + 20, 380, 200, 7, 202, Hex(0x5e8fb8), Hex(0xb6dcf2), 0.28, Hex(0xf2faff));
    MistBand(cr, 330, 430, Hex(0xd8f0ff, 0.55));
    FacetedRange(cr, -40, PW + 40, 420, 120, 9, 203, Hex(0x3f6f9a), Hex(0x9ccbe6), 0.35, Hex(0xe8f6ff));
    // The ice palace on the far side of the chasm.
    for (int i = 0; i < 5; ++i) {
        // The heights come out as 130, 180, 230, 180 and 130, a symmetric group around the tallest
        // crystal at x = 1056. The glow after the loop uses that same x, so the two have to move
        // together.
        double x = 960 + i * 48 - (i == 2 ? 0 : 0), h = (i == 2 ? 230 : 130 + (i % 2) * 50);
        Crystal(cr, x, 420, 34, h, 0, Hex(0x9fd8f4), 0.95);
    }
    SoftGlow(cr, 1056, 300, 140, Hex(0xdff8ff, 0.35));
    // The far cliff (right) and the chasm between.
    VerticalFill(cr, 560, 430, 900, PH + 10, {{0, Hex(0x2c5c86)}, {0.5, Hex(0x0f2544)}, {1, Hex(0x050c1c)}});
    MistBand(cr, 520, 640, Hex(0x9fd0f0, 0.35));
    Silhouette(cr, 860, PW + 20, PH + 10, [](double x) { return 418 - 8 * std::sin(x / 60) - (x - 860) * 0.03; });
    // Silhouette only leaves a path behind; this fill is what makes the cliff visible and must
    // follow it directly.
    FillLinear(cr, 860, 0, 1000, 0, {{0, Hex(0x4d86b4)}, {1, Hex(0x2c5a88)}});
    {
        // The far wall's face: a jagged ice edge with hanging icicles.
        Rng j(204);
        // The outline is a flat list of x, y pairs. It starts at the cliff's top edge, runs down
        // the jagged side and is closed through x = 930 inside the cliff, where the far cliff's
        // own fill continues.
        std::vector<double> face = {862, 418};
        for (double y = 430; y <= 780; y += 24)
            face.insert(face.end(), {862 + j.Range(-14, 16) + (y - 430) * 0.06, y});
        // The jagged edge drifts right by 0.06 px for each pixel of depth, about 20 px at the last
        // point (y = 766). The near cliff drifts left, so the chasm widens downwards.
        face.insert(face.end(), {930, 780, 930, 418});
        PolygonPath(cr, face);
        FillLinear(cr, 850, 0, 930, 0, {{0, Hex(0xcfeefc)}, {0.5, Hex(0x8cc0e0)}, {1, Hex(0x4d86b4)}});
        Icicles(cr, 870, 1280, [](double x) { return 424 - (x - 860) * 0.03; }, 30, Hex(0xcfeefc), 205);
    }
    // A snow cap over the cliff's edge that keeps one hue family and fades to nothing at y = 430,
    // so it has no hard lower border.
    VerticalFill(cr, 860, 400, PW + 20, 430, {{0, Hex(0xf6fcff)}, {1, Hex(0xcfe8f6, 0)}});
    // The near cliff (left), ending at the glow stone on its edge (551, 447).
    Silhouette(cr, -20, 575, PH + 10, [](double x) { return 455 + 10 * std::sin(x / 90) - (575 - x) * 0.02; });
    FillLinear(cr, 0, 430, 0, PH, {{0, Hex(0xe9f6ff)}, {0.1, Hex(0xa8d2ec)}, {1, Hex(0x3f73a0)}});
    {
        // A generator of its own keeps this edge unchanged when random draws are added or removed
        // elsewhere in the scene.
        Rng j(206);
        std::vector<double> face = {540, 452, 575, 452};
        // Steps of 22 from 470 end at 778, where the drift of -0.04 per pixel has pulled the edge
        // about 12 px to the left, under the cliff's lip.
        for (double y = 470; y <= 780; y += 22)
            face.insert(face.end(), {578 + j.Range(-10, 14) - (y - 470) * 0.04, y});
        face.insert(face.end(), {540, 780});
        PolygonPath(cr, face);
        FillLinear(cr, 540, 0, 590, 0, {{0, Hex(0x3f73a0)}, {0.7, Hex(0x6fa8d0)}, {1, Hex(0x2a5a86)}});
    }
    // Each crystal gets its own seed, so changing the loop count leaves the existing ones as they
    // are. The angles lie between 0.3 and 0.9 radians, which tilts the tips to the right, out over
    // the chasm.
    for (int i = 0; i < 14; ++i) {
        Rng r(220 + i);
        Crystal(cr, 558 + r.Range(0, 40), 470 + i * 20, 16, 40, 0.6 + r.Range(-0.3, 0.3), Hex(0x8cc4e8), 0.8);
    }
    // The glow stone: a short pillar whose crystal catches the glow of phase 1.
    PolygonPath(cr, {536, 500, 566, 500, 561, 462, 541, 462});
    FillLinear(cr, 536, 0, 566, 0, {{0, Hex(0xd8ecf8)}, {1, Hex(0x5c8ab0)}});
    // The base sits 4 px below the pillar's top at 462, so no gap shows. The tip reaches 466 - 36
    // = 430, and the glow at 447 lies close to the crystal's middle.
    Crystal(cr, 551, 466, 18, 36, 0, Hex(0x9ff0ff), 0.95);
    SoftGlow(cr, 551, 447, 40, Hex(0xc8f8ff, 0.4));
    // Foreground: snow drifts and crystal clusters.
    Silhouette(cr, -20, PW + 20, PH + 10, [](double x) { return 700 + 25 * std::sin(x / 130) + 12 * std::sin(x / 37); });
    // The gradient starts at 660 because the highest possible drift is 700 - 25 - 12 = 663, so the
    // brightest snow falls on the crests.
    FillLinear(cr, 0, 660, 0, PH, {{0, Hex(0xf4fbff)}, {1, Hex(0xa6cde6)}});
    CrystalCluster(cr, 90, 740, 220, Hex(0x7fc6ee), 230, 6);
    CrystalCluster(cr, 1190, 750, 260, Hex(0x7fc6ee), 231, 7);
    CrystalCluster(cr, 380, 690, 90, Hex(0x9fd8f4), 232, 4);
    Motes(cr, 0, 0, PW, PH, 120, 1.6, Hex(0xffffff, 0.8), 233);
    // The vignette goes last so that it darkens all the layers together.
    EdgeShade(cr, 0.4, Hex(0x020818));
}

// The ice bridge over the chasm, a full-picture overlay (1280x768 units).
void DrawBridge(cairo_t* cr)
{
    // The end points lie on the two cliffs as DrawIceWorld paints them, so a change to either
    // cliff edge has to be carried over here. No background is painted, which leaves the area
    // around the bridge as it was.
    const double x0 = 548, y0 = 462, x1 = 884, y1 = 418;
    const double archY = 330;
    // Maps t in 0..1 to a point on the walking line: x is linear and y is a quadratic curve with
    // archY as its control value. The curve does not reach archY: at t = 0.5 it gives 0.25 * 462 +
    // 0.5 * 330 + 0.25 * 418 = 385. Posts, rail, icicles and glow all use it, so they follow any
    // change of shape.
    auto deck = [&](double t) {
        double x = x0 + (x1 - x0) * t;
        double y = (1 - t) * (1 - t) * y0 + 2 * (1 - t) * t * archY + t * t * y1;
        return std::pair<double, double>(x, y);
    };
    // The arch underneath, translucent ice.
    cairo_new_path(cr);
    // After cairo_new_path the first cairo_line_to acts as a move, so the loop needs no special
    // first step.
    for (int i = 0; i <= 40; ++i) {
        auto [x, y] = deck(i / 40.0);
        cairo_line_to(cr, x, y);
    }
    // The lower edge runs back from right to left, so that the two edges form one closed outline
    // that does not cross itself.
    for (int i = 40; i >= 0; --i) {
        auto [x, y] = deck(i / 40.0);
        double t = i / 40.0;
        // The thickness is 18 + 0 + 28 = 46 at both ends and 18 + 8 + 0 = 26 at mid-span, so the
        // arch looks heavier where it meets the cliffs.
        cairo_line_to(cr, x, y + 18 + 40 * (1 - 4 * (t - 0.5) * (t - 0.5)) * 0.2 + 28 * std::fabs(t - 0.5) * 2);
    }
    cairo_close_path(cr);
    FillLinear(cr, 0, archY, 0, 500, {{0, Hex(0xe6fbff, 0.95)}, {0.4, Hex(0x8fd6f4, 0.85)}, {1, Hex(0x3f8ec0, 0.75)}});
    // Icicles under the deck.
    for (int i = 1; i < 40; ++i) {
        // The two end points are left out, so no icicle hangs where the bridge touches the rock.
        // The roots start 16 px below the deck, inside the ice; at mid-span, where the arch is 26
        // px thick, even the shortest icicle of 12 px shows 2 px below it.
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
        // The posts stand from 2 px below the deck to 28 px above it, so a rail at 22 px crosses
        // them just under their tips.
        cairo_line_to(cr, x, y - 22);
    }
    StrokeWith(cr, Hex(0xe8fcff, 0.9), 4);
    // The glows are 8.4 px apart with a radius of 16, so they run together into one soft line; the
    // low alpha allows for that build-up.
    for (int i = 0; i <= 40; ++i) {
        auto [x, y] = deck(i / 40.0);
        SoftGlow(cr, x, y, 16, Hex(0xdff8ff, 0.12));
    }
}

// ------------------------------------------------------------ the rune stone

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
    // The rows hold centre x, ground y and height. The outline is given in fractions of the
    // height, so one shape serves for all sizes.
    for (const auto& m : menhirs) {
        double x = m[0], y = m[1], h = m[2];
        PolygonPath(cr, {x - h * 0.22, y, x - h * 0.18, y - h * 0.85, x, y - h, x + h * 0.2, y - h * 0.8, x + h * 0.24, y});
        FillLinear(cr, x - h * 0.25, 0, x + h * 0.25, 0, {{0, Hex(0x9a968a)}, {1, Hex(0x4a4840)}});
        // The x position doubles as the rune number, which Rune reduces modulo 8: 180 gives 4
        // (eye), 330 gives 2 (lightning), 950 and 1110 both give 6 (sun). Moving a stone can
        // therefore change its sign.
        Rune(cr, x, y - h * 0.55, h * 0.2, (int)x, Hex(0x2a2820, 0.6), 2);
    }
    // The great rune stone: a round standing disc on a plinth.
    const double cx = 640, cy = 300, R = 215;
    // The plinth is painted before the disc, whose lower edge at 300 + 215 = 515 then covers the
    // middle of the upper block, so the disc seems to stand in it.
    RoundedRect(cr, 470, 480, 340, 90, 10);
    FillLinear(cr, 0, 480, 0, 570, {{0, Hex(0xa09a88)}, {1, Hex(0x4a463c)}});
    RoundedRect(cr, 420, 550, 440, 60, 10);
    FillLinear(cr, 0, 550, 0, 610, {{0, Hex(0x8e887a)}, {1, Hex(0x3a3830)}});
    // A shadow of the same radius, shifted by (10, 12). The disc painted over it leaves just a
    // crescent at the lower right, which matches the highlight at the upper left.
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
        // The places lie about 150 px from the centre, so each line runs from radius 72 to 105:
        // from just outside the inner ring (70) to just short of the socket's edge (110).
        cairo_move_to(cr, cx + (kRunePlaces[i][0] - cx) * 0.48, cy + (kRunePlaces[i][1] - cy) * 0.48);
        cairo_line_to(cr, cx + (kRunePlaces[i][0] - cx) * 0.7, cy + (kRunePlaces[i][1] - cy) * 0.7);
    }
    StrokeWith(cr, Hex(0x3a362c, 0.5), 3);
    Rng rng(303);
    cairo_save(cr);
    // The clip cuts the moss at the stone's rim, since patches are placed up to 1.05 R and would
    // spill over it. The restore afterwards is needed, or the rest of the scene would be clipped
    // too.
    cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
    cairo_clip(cr);
    for (int i = 0; i < 70; ++i) {
        // With y pointing down, these angles run from the bottom over the left side to the upper
        // left, so the moss grows on that flank alone.
        double a = rng.Range(M_PI * 0.5, M_PI * 1.3), d = rng.Range(R * 0.75, R * 1.05);
        cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, rng.Range(5, 14), 0, 2 * M_PI);
        FillWith(cr, WithAlpha(Mix(Hex(0x4a6a2a), Hex(0x8aa84a), rng.Unit()), 0.8));
    }
    cairo_restore(cr);
    // Kind 6 is the sun; the sockets use kinds 0 to 5, so it stays unique on the stone. The wide
    // dark stroke is the carving and the thin pale one on top is the light in it.
    Rune(cr, cx, cy, 70, 6, Hex(0x2a2820, 0.7), 5);
    Rune(cr, cx, cy, 70, 6, Hex(0xffe0a0, 0.35), 2);
    // The six rune places: round carved sockets, each with a faintly glowing rune.
    for (int i = 0; i < 6; ++i) {
        // The index picks both the place and the rune, so the order of kRunePlaces decides which
        // sign stands where: entry 0, at the top, shows the upward arrow, and the rest follow
        // clockwise.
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

// ------------------------------------------------------------ the ice cave

void DrawIcecave(cairo_t* cr)
{
    VerticalFill(cr, -10, -10, PW + 10, PH + 10, {{0, Hex(0x0a1a34)}, {0.5, Hex(0x15406a)}, {1, Hex(0x0a1f3a)}});
    // Light from an opening at the back.
    EllipseGlow(cr, 700, 340, 340, 260, Hex(0x9fe8ff, 0.6));
    // The cave mouth, with the frozen land outside.
    std::vector<double> mouth;
    {
        // Eighteen points span the upper half of an ellipse around (700, 470), from angle pi to 2
        // pi, with each radius scaled by 0.85 to 1.1 for a rough edge. Two fixed points at y = 520
        // close the bottom, which the floor hides later.
        Rng m(402);
        for (int i = 0; i < 18; ++i) {
            double a = M_PI + i * M_PI / 17;
            double r = m.Range(0.85, 1.1);
            mouth.insert(mouth.end(), {700 + std::cos(a) * 190 * r, 470 + std::sin(a) * 290 * r});
        }
        mouth.insert(mouth.end(), {900, 520, 500, 520});
    }
    PolygonPath(cr, mouth);
    // The outline is needed three times, for the fill, the clip and the border, and filling uses
    // up the current path. The copy belongs to this function until cairo_path_destroy.
    cairo_path_t* mouthPath = cairo_copy_path(cr);
    FillLinear(cr, 0, 170, 0, 520, {{0, Hex(0xcff0ff)}, {0.6, Hex(0xf4fcff)}, {1, Hex(0xffffff)}});
    cairo_save(cr);
    // Clipping keeps the outside view within the opening; the mountain range alone would otherwise
    // reach 400 px below its base line.
    cairo_append_path(cr, mouthPath);
    cairo_clip(cr);
    FacetedRange(cr, 480, 920, 470, 150, 3, 403, Hex(0x8ab8d8), Hex(0xd8f0fc), 0.3, Hex(0xffffff));
    VerticalFill(cr, 480, 450, 920, 530, {{0, Hex(0xe8f8ff)}, {1, Hex(0xbfe4f4)}});
    cairo_restore(cr);
    // The border is stroked after the clip is lifted, because inside it the outer half of the 10
    // px line would be cut off.
    cairo_append_path(cr, mouthPath);
    StrokeWith(cr, Hex(0x0c2444), 10);
    cairo_path_destroy(mouthPath);
    // The beam comes before walls and floor, so it seems to end where they begin.
    Beam(cr, 620, 780, 200, 420, 1060, 768, Hex(0xcff6ff, 0.25));
    // Cave walls: layered faceted shapes closing in from both sides and the top.
    Rng rng(401);
    // Layers go from light and deep to dark and near, while inset shrinks from 460 to 340 to 220.
    // Nearer layers stay closer to the picture's edge and leave the earlier ones visible. All of
    // them draw from one generator, so a different point count in one layer reshapes those after
    // it.
    for (int layer = 0; layer < 3; ++layer) {
        Rgba c = Mix(Hex(0x3a7aae), Hex(0x0c2444), layer / 2.0);
        double inset = 460 - layer * 120;
        // Left wall.
        std::vector<double> l = {-20, -20};
        // The wall reaches furthest in around y = 360 and recedes by 0.3 px per pixel above and
        // below. For layer 0 that is 460 - 260 = 200, give or take 50. The clamp keeps the edge
        // from crossing the wall's own outer side at -20.
        for (double y = -20; y <= PH + 20; y += 60)
            l.insert(l.end(), {std::max(-20.0, inset - 260 + rng.Range(-50, 50) - std::fabs(y - 360) * 0.3), y});
        l.insert(l.end(), {-20, PH + 20});
        PolygonPath(cr, l);
        FillLinear(cr, 0, 0, inset, 0, {{0, Darker(c, 0.4)}, {1, Lighter(c, 0.15)}});
        std::vector<double> r = {PW + 20, -20};
        // The right wall mirrors the left: the slope is added and the clamp is a minimum. The
        // offset of 300 instead of 260 makes it 40 px thinner.
        for (double y = -20; y <= PH + 20; y += 60)
            r.insert(r.end(), {std::min(PW + 20, PW - inset + 300 + rng.Range(-50, 50) + std::fabs(y - 360) * 0.3), y});
        r.insert(r.end(), {PW + 20, PH + 20});
        PolygonPath(cr, r);
        FillLinear(cr, PW - inset, 0, PW, 0, {{0, Lighter(c, 0.15)}, {1, Darker(c, 0.4)}});
        // Ceiling.
        auto ceil = [&](double x) { return 60 - layer * 30 + 50 * std::sin(x / 110 + layer) + 30 * std::sin(x / 41); };
        // Passing a bottom of -20, above the curve, turns the silhouette upside down, so the area
        // over the line is filled. The icicles take the same function and hang from exactly this
        // edge.
        Silhouette(cr, -20, PW + 20, -20, ceil);
        FillLinear(cr, 0, -20, 0, 140, {{0, Darker(c, 0.5)}, {1, c}});
        Icicles(cr, -20, PW + 20, ceil, 80 + layer * 40, Lighter(c, 0.25), 410 + layer);
    }
    // Floor: a frozen pool with reflections, crystal clusters.
    Silhouette(cr, -20, PW + 20, PH + 20, [](double x) { return 560 + 20 * std::sin(x / 150); });
    FillLinear(cr, 0, 540, 0, PH, {{0, Hex(0x6ab8e0)}, {0.3, Hex(0x2a6a9c)}, {1, Hex(0x0c2444)}});
    EllipseGlow(cr, 700, 600, 300, 50, Hex(0xdff8ff, 0.5));
    // Faint reflection lines that shorten with depth, from 900 px for the first to 450 px for the
    // last, each falling 4 px to the right.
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

// ------------------------------------------------------------ the ice archives

void DrawIceArchives(cairo_t* cr)
{
    VerticalFill(cr, -10, -10, PW + 10, PH + 10, {{0, Hex(0x0e2240)}, {0.6, Hex(0x24507a)}, {1, Hex(0x10243c)}});
    // Back wall with tall arched windows of pale light.
    StoneBlocks(cr, 0, 0, PW, 560, 90, 45, Hex(0x3c6a94), 501);
    // Each window runs up the left side, over a half circle and down the right. The arch's top is
    // 180 - 55 = 125, which is also where the upright bar starts. Both bars go into one fill, so
    // their crossing is painted once.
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
    // The constant 122 matches the shelf tops at 120: Icicles starts 4 px above the given line, so
    // the roots sit on the top board.
    Icicles(cr, 930, 1260, [](double) { return 122.0; }, 40, Hex(0xcfefff), 507);
    VerticalFill(cr, -10, -10, PW + 10, 60, {{0, Hex(0x0a1830)}, {1, Hex(0x0a1830, 0)}});
    // These come after the dark fade at the ceiling, which would otherwise dim them.
    Icicles(cr, -10, PW + 10, [](double) { return 10.0; }, 60, Hex(0x9fd0f0), 508);
    // Floor of polished ice tiles.
    VerticalFill(cr, -10, 560, PW + 10, PH + 10, {{0, Hex(0x7ab4d8)}, {1, Hex(0x1a3a5a)}});
    // The joints are 40 px apart at the floor's far edge and 200 px apart at y = 780, so they aim
    // at one vanishing point near (640, 505).
    for (int i = -8; i <= 8; ++i) {
        cairo_move_to(cr, 640 + i * 40, 560);
        cairo_line_to(cr, 640 + i * 200, 780);
    }
    // The distance from y = 540 grows by 1.35 with each row: 580, 594, 613, 638, 673, 719. The
    // start value must stay above 540, since a step of zero would never end the loop.
    for (double y = 580; y < 780; y += (y - 540) * 0.35) {
        cairo_move_to(cr, -10, y);
        cairo_line_to(cr, PW + 10, y);
    }
    StrokeWith(cr, Hex(0x1a3a5a, 0.4), 2);
    EllipseGlow(cr, 640, 600, 220, 40, Hex(0xeafaff, 0.5));
    // A beam of light on the lectern; the burning book rests at (640, 368).
    Beam(cr, 600, 680, 0, 540, 740, 600, Hex(0xe8fbff, 0.3));
    // Drawn after the beam so that it stands in front of the light. The foot ends at 368 + 222 =
    // 590, which is on the floor that begins at 560.
    Lectern(cr, 640, 368, Hex(0x9fd6f4), false);
    SoftGlow(cr, 640, 380, 90, Hex(0xeafaff, 0.35));
    CrystalCluster(cr, 250, 760, 150, Hex(0x8ad0f4), 509, 5);
    CrystalCluster(cr, 1040, 770, 170, Hex(0x8ad0f4), 510, 5);
    Motes(cr, 300, 60, 980, 560, 40, 1.4, Hex(0xe8fcff, 0.7), 511);
    EdgeShade(cr, 0.55, Hex(0x020818));
}

} // namespace backdrop
