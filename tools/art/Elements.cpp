// The board atlas of pack 7, "Elements\elements.png": 64 x 64 cells on a
// 65-texel pitch (column c, row r at 1 + 65 c, 1 + 65 r). Three element sets
// in three styles - Ice: faceted crystals, Air: glowing orbs with a bright
// sign, Earth: carved stones - where each of the six colours also has a
// shape of its own; the special tiles; the cell backgrounds and the frost.
#include "ElementArt.h"
#include "Paint.h"

#include <cmath>

namespace {

// The painters below work in these units around the origin, with y downward, so the visible range
// is -32 to 32 on both axes.
constexpr double Cell = 64;

// The six colours of a set, from the hover tints of the board.
const Rgba kBlue = {0.22, 0.62, 1.0, 1};
// These colours serve the Ice and Air sets; Earth takes its own table in DrawCode.
const Rgba kYellow = {1.0, 0.86, 0.18, 1};
const Rgba kOrange = {0.98, 0.50, 0.08, 1};
const Rgba kRed = {0.92, 0.14, 0.12, 1};
const Rgba kGreen = {0.18, 0.85, 0.22, 1};
const Rgba kPurple = {0.66, 0.40, 0.98, 1};

// The order is tied to the codes '1' to '6' and to the colour and seed tables in DrawCode, which
// use these values as indexes. A new order here needs the same order there.
enum Shape { ShBlue, ShYellow, ShOrange, ShRed, ShGreen, ShPurple };

// Like the other path helpers here, this one only builds the outline around the origin and leaves
// the painting to the caller. The point is at the bottom, because y grows downward.
void HeartPath(cairo_t* cr, double s)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, s * 0.95);
    cairo_curve_to(cr, -s * 0.35, s * 0.6, -s * 1.05, s * 0.2, -s * 1.0, -s * 0.3);
    cairo_curve_to(cr, -s * 0.95, -s * 0.9, -s * 0.2, -s * 1.0, 0, -s * 0.45);
    cairo_curve_to(cr, s * 0.2, -s * 1.0, s * 0.95, -s * 0.9, s * 1.0, -s * 0.3);
    cairo_curve_to(cr, s * 1.05, s * 0.2, s * 0.35, s * 0.6, 0, s * 0.95);
    cairo_close_path(cr);
}

// The leaf runs from its stem at the lower left, (-0.8 s, 0.8 s), to its tip at the upper right.
// TreeBranch draws its vein along that diagonal.
void LeafPath(cairo_t* cr, double s)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -s * 0.8, s * 0.8);
    cairo_curve_to(cr, -s * 1.0, -s * 0.3, -s * 0.2, -s * 0.9, s * 0.9, -s * 0.9);
    cairo_curve_to(cr, s * 0.9, s * 0.2, s * 0.3, s * 1.0, -s * 0.8, s * 0.8);
    cairo_close_path(cr);
}

// The outer arc goes from 63 to 297 degrees by way of the left side. A smaller circle, moved
// right, is then followed back the other way, which cuts out the hollow and leaves a crescent open
// to the right.
void MoonPath(cairo_t* cr, double s)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, s, M_PI * 0.35, M_PI * 1.65);
    cairo_arc_negative(cr, s * 0.45, -s * 0.1, s * 0.78, M_PI * 1.45, M_PI * 0.62);
    cairo_close_path(cr);
}

// The drop is taller below its centre: it reaches from -1.05 s to 1.15 s. The half circle from 0
// to pi passes through the bottom and starts where the right-hand curve ends.
void DropPath(cairo_t* cr, double s)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -s * 1.05);
    cairo_curve_to(cr, s * 0.35, -s * 0.5, s * 0.8, -s * 0.05, s * 0.8, s * 0.35);
    cairo_arc(cr, 0, s * 0.35, s * 0.8, 0, M_PI);
    cairo_curve_to(cr, -s * 0.8, -s * 0.05, -s * 0.35, -s * 0.5, 0, -s * 1.05);
    cairo_close_path(cr);
}

void SunPath(cairo_t* cr, double s)
{
    StarPath(cr, 0, 0, s, s * 0.72, 12, -M_PI / 2);
}

// The sign of each colour (Air orbs, Earth runes): drop, star, sun, heart, leaf, moon.
void SignPath(cairo_t* cr, Shape shape, double s)
{
    // The factors trim shapes of different reach. With s = 14 the drop is built at 12.6, so its
    // lowest point lies at about 14.5.
    switch (shape) {
    case ShBlue: DropPath(cr, s * 0.9); break;
    case ShYellow: StarPath(cr, 0, 0, s * 1.05, s * 0.45, 5, -M_PI / 2); break;
    case ShOrange: SunPath(cr, s); break;
    case ShRed: HeartPath(cr, s * 0.95); break;
    case ShGreen: LeafPath(cr, s * 0.95); break;
    case ShPurple: MoonPath(cr, s * 0.95); break;
    }
}

// ---------------------------------------------------------------- Ice set: crystals

void IceCrystal(cairo_t* cr, Shape shape, const Rgba& base)
{
    // Every crystal sits on a faint cold halo.
    SoftGlow(cr, 0, 0, 31, WithAlpha(Lighter(base, 0.5), 0.35));
    // A turn of -pi/2 puts a corner at the top. The triangle is centred 3 lower because its point
    // reaches twice as far as its flat side: with radius 29 it spans about -26 to 17.5.
    switch (shape) {
    case ShBlue: FacetedGem(cr, 0, 0, 26, 6, base, M_PI / 6, 0.5); break;  // hexagon
    case ShYellow: FacetedGem(cr, 0, 3, 29, 3, base, -M_PI / 2, 0.45); break; // triangle
    case ShOrange: FacetedGem(cr, 0, 0, 26, 8, base, M_PI / 8, 0.55); break; // octagon
    case ShRed: FacetedGem(cr, 0, 0, 27, 4, base, 0, 0.5); break;          // rhombus
    case ShGreen: FacetedGem(cr, 0, 1, 27, 5, base, -M_PI / 2, 0.5); break; // pentagon
    case ShPurple: {                                                          // tall shard
        cairo_save(cr);
        // Squeezing a square gem sideways makes the shard: about 18 units to each side against 29
        // up and down. The saved state keeps the squeeze from reaching later drawing.
        cairo_scale(cr, 0.62, 1.0);
        FacetedGem(cr, 0, 0, 29, 4, base, -M_PI / 2, 0.42);
        cairo_restore(cr);
        break;
    }
    }
}

// ---------------------------------------------------------------- Air set: glowing orbs

void AirOrb(cairo_t* cr, Shape shape, const Rgba& base)
{
    // The layers go on from back to front: glow, bubble, sign, wisps, shine. Moving a call changes
    // what covers what.
    SoftGlow(cr, 0, 0, 32, WithAlpha(Lighter(base, 0.3), 0.55), 1.6);
    // A pale, translucent bubble.
    cairo_arc(cr, 0, 0, 24, 0, 2 * M_PI);
    FillRadial(cr, -6, -8, 2, 30,
               {{0, WithAlpha(Lighter(base, 0.85), 0.95)},
                {0.6, WithAlpha(Lighter(base, 0.45), 0.75)},
                {1, WithAlpha(base, 0.85)}});
    // The fill used up the path, so the circle is built again for the rim. Where two paints share
    // one path, as with the sign below, the first call passes true to keep it.
    cairo_arc(cr, 0, 0, 24, 0, 2 * M_PI);
    StrokeWith(cr, WithAlpha(Lighter(base, 0.9), 0.9), 1.6);
    // The glowing sign inside, in the full colour, outlined in white.
    SoftGlow(cr, 0, 0, 20, WithAlpha(base, 0.6));
    SignPath(cr, shape, 14);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The white line goes on before the fill. Half of its 3.2 width lies inside the sign and is
    // painted over, so a rim of 1.6 stays outside.
    StrokeWith(cr, {1, 1, 1, 0.95}, 3.2, true);
    FillLinear(cr, 0, -14, 0, 14, {{0, Lighter(base, 0.25)}, {1, Darker(base, 0.25)}});
    // Wisps of air around the orb.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // With y downward, these angles put this wisp at the upper left (189 to 261 degrees) and the
    // next one at the lower right (9 to 72 degrees).
    cairo_arc(cr, 0, 0, 28, M_PI * 1.05, M_PI * 1.45);
    StrokeWith(cr, {1, 1, 1, 0.7}, 1.8);
    cairo_arc(cr, 0, 0, 28, M_PI * 0.05, M_PI * 0.4);
    StrokeWith(cr, {1, 1, 1, 0.55}, 1.6);
    // The bubble's shine.
    cairo_save(cr);
    cairo_translate(cr, -9, -12);
    cairo_scale(cr, 1.0, 0.6);
    cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
    cairo_restore(cr);
    // The circle was built under the squeezed scale and keeps that shape after the restore, so an
    // ellipse of 7 by 4.2 is filled.
    FillWith(cr, {1, 1, 1, 0.8});
}

// ---------------------------------------------------------------- Earth set: carved stones

// Fills the current path as a lit stone: gradient, speckles, dark rim.
void StoneFill(cairo_t* cr, const Rgba& base, double r, uint32_t seed)
{
    // The outline is needed three times, for the gradient, the clip and the rim, and painting uses
    // it up. This copy brings it back and must be destroyed at the end. The caller must have set
    // the path, with r close to its half size.
    cairo_path_t* outline = cairo_copy_path(cr);
    FillRadial(cr, -r * 0.35, -r * 0.4, 0, r * 1.6,
               {{0, Lighter(base, 0.45)}, {0.5, base}, {1, Darker(base, 0.6)}});
    cairo_save(cr);
    cairo_append_path(cr, outline);
    cairo_clip(cr);
    // The seed is the only source of chance here, so a stone keeps its speckles from one run to
    // the next, and another seed gives another pattern.
    Rng rng(seed);
    for (int i = 0; i < 40; ++i) {
        // Speckles are scattered over the whole square from -r to r; the clip drops those that
        // fall outside the stone.
        cairo_arc(cr, rng.Range(-r, r), rng.Range(-r, r), rng.Range(0.4, 1.1), 0, 2 * M_PI);
        FillWith(cr, WithAlpha(rng.Unit() < 0.5 ? Darker(base, 0.5) : Lighter(base, 0.5), 0.45));
    }
    // The clip must be gone before the rim is drawn, or the outer half of its line would be cut
    // away. Drawing the rim last also covers speckles that touch the edge.
    cairo_restore(cr);
    cairo_append_path(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokeWith(cr, Darker(base, 0.72), 2.2);
    cairo_path_destroy(outline);
}

// The switch only builds the outline, StoneFill paints it, and the rune is then cut on top.
void EarthStone(cairo_t* cr, Shape shape, const Rgba& base, uint32_t seed)
{
    // The stone's outline differs per colour as well as its rune.
    switch (shape) {
    case ShBlue: cairo_arc(cr, 0, 0, 26, 0, 2 * M_PI); break;            // round pebble
    case ShYellow:                                                        // amber oval
        cairo_save(cr);
        // The scale applies while the circle is built, which gives an oval about 21.8 wide to each
        // side and 28 high. StoneFill then runs at normal scale, so its rim keeps an even width.
        cairo_scale(cr, 0.78, 1.0);
        cairo_arc(cr, 0, 0, 28, 0, 2 * M_PI);
        cairo_restore(cr);
        break;
    case ShOrange: RegularPolygon(cr, 0, 3, 30, 3, -M_PI / 2); break;    // triangle
    case ShRed: RoundedRect(cr, -24, -24, 48, 48, 9); break;             // square block
    case ShGreen: RegularPolygon(cr, 0, 0, 27, 6, 0); break;             // hexagon
    case ShPurple: RegularPolygon(cr, 0, 0, 28, 4, -M_PI / 2); break;    // diamond
    }
    StoneFill(cr, base, 28, seed);
    // The carved rune: a dark groove with a light lower lip.
    const double s = shape == ShOrange ? 10 : 12;
    // The triangle is narrow at the top and spans -27 to 18, so its rune is smaller and sits 6
    // lower, where the stone is wider.
    const double dy = shape == ShOrange ? 6 : 0;
    cairo_save(cr);
    // The light copy is drawn first, a little to the right and down. The dark rune then covers all
    // but a thin edge of it, which reads as the lit lip.
    cairo_translate(cr, 0.8, dy + 1.0);
    SignPath(cr, shape, s);
    FillWith(cr, WithAlpha(Lighter(base, 0.6), 0.7));
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, dy);
    SignPath(cr, shape, s);
    FillWith(cr, Darker(base, 0.6));
    cairo_restore(cr);
}

// ---------------------------------------------------------------- special tiles

void Rock(cairo_t* cr, const Rgba& base, uint32_t seed, int look)
{
    Rng rng(seed);
    std::vector<double> xy;
    const int n = 9;
    for (int i = 0; i < n; ++i) {
        // Nine corners stand 40 degrees apart and shift by at most 0.15 radians, about 8.6
        // degrees. Neighbours therefore can't swap places, and the outline doesn't cross itself.
        double a = 2 * M_PI * i / n + rng.Range(-0.15, 0.15);
        double r = rng.Range(22, 28);
        xy.push_back(r * std::cos(a));
        // The height is pressed to 0.88 and moved down by 2, so the rock stays between about -22.6
        // and 26.6.
        xy.push_back(r * std::sin(a) * 0.88 + 2);
    }
    PolygonPath(cr, xy);
    // The speckles use the next seed, so they don't repeat the number sequence that shaped the
    // outline.
    StoneFill(cr, base, 28, seed + 1);
    // Cracks.
    cairo_move_to(cr, -6, -14);
    cairo_line_to(cr, -1, -4);
    cairo_line_to(cr, -8, 6);
    // The second crack starts at a corner of the first, so the two join into a fork and are
    // stroked together.
    cairo_move_to(cr, -1, -4);
    cairo_line_to(cr, 10, 2);
    cairo_line_to(cr, 13, 12);
    StrokeWith(cr, Darker(base, 0.65), 1.6);
    // These numbers follow the order of ElementLook: 0 Ice, 1 Air, and the rest falls to Earth.
    if (look == 0) { // Ice: a snow cap
        cairo_move_to(cr, -22, -8);
        cairo_curve_to(cr, -14, -26, 12, -28, 22, -10);
        cairo_curve_to(cr, 12, -14, 6, -8, 0, -12);
        cairo_curve_to(cr, -8, -8, -14, -12, -22, -8);
        FillWith(cr, {0.93, 0.97, 1.0, 0.95});
    } else if (look == 1) { // Air: pale wisps round a floating rock
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, -29, 22);
        cairo_curve_to(cr, -12, 30, 12, 30, 29, 20);
        StrokeWith(cr, {1, 1, 1, 0.7}, 2.2);
    } else { // Earth: moss
        // The moss goes on with the generator that shaped the outline, so a change to the number
        // of corners moves the moss too. The absolute value pushes patches downward only, which
        // keeps their centres between -24 and -6, on the upper part of the rock.
        for (int i = 0; i < 14; ++i) {
            cairo_arc(cr, rng.Range(-18, 14), rng.Range(-24, -12) + std::abs(rng.Range(-6, 6)), rng.Range(2, 4), 0,
                      2 * M_PI);
            FillWith(cr, WithAlpha(Mix(Hex(0x4f7a28), Hex(0x86a83a), rng.Unit()), 0.85));
        }
    }
}

void Bomb(cairo_t* cr, const Rgba& band)
{
    // Body low left, so the fuse can run to the top-right corner.
    const double bx = -5, by = 6, br = 22;
    cairo_arc(cr, bx, by, br, 0, 2 * M_PI);
    FillRadial(cr, bx - 8, by - 9, 1, br * 1.4,
               {{0, Hex(0x6a6a78)}, {0.35, Hex(0x2a2a33)}, {1, Hex(0x050508)}});
    // The band of the theme.
    cairo_save(cr);
    // The body serves as the clip, so the ends of the straight band follow the round edge.
    cairo_arc(cr, bx, by, br, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_rectangle(cr, bx - br, by - 3, br * 2, 7);
    FillWith(cr, band);
    cairo_rectangle(cr, bx - br, by - 3, br * 2, 1.5);
    FillWith(cr, Lighter(band, 0.5));
    cairo_restore(cr);
    // Cap and fuse.
    cairo_save(cr);
    // The cap is centred at (9, -10), about 21 from the middle of the body, just inside its radius
    // of 22, and is turned 45 degrees to face the fuse.
    cairo_translate(cr, bx + 14, by - 16);
    cairo_rotate(cr, M_PI / 4);
    RoundedRect(cr, -6, -5, 12, 9, 2);
    FillLinear(cr, -6, 0, 6, 0, {{0, Hex(0x8a7a5a)}, {0.5, Hex(0xd8c89a)}, {1, Hex(0x6a5a3a)}});
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, bx + 17, by - 20);
    cairo_curve_to(cr, 18, -26, 22, -22, 28, -29);
    // The wide dark stroke keeps the path and the narrow light one goes over it, which leaves a
    // dark edge of 0.9 on both sides.
    StrokeWith(cr, Hex(0x5a4020), 3.2, true);
    StrokeWith(cr, Hex(0xc8a060), 1.4);
    // Spark at the tip, the top-right corner.
    SoftGlow(cr, 28, -29, 9, {1, 0.85, 0.3, 1});
    StarPath(cr, 28, -29, 5, 1.5, 4, 0.3);
    FillWith(cr, {1, 1, 0.8, 1});
    // Shine.
    cairo_arc(cr, bx - 9, by - 10, 5, 0, 2 * M_PI);
    FillWith(cr, {1, 1, 1, 0.35});
}

void IceCube(cairo_t* cr)
{
    // An isometric cube: top, left and right faces.
    const double s = 22;
    // The faces share their corners, so they meet without gaps. With s = 22 the top is (0, -24),
    // (22, -13), (0, -2), (-22, -13), and the side faces run down to (0, 26). A moved corner must
    // be changed in each face that uses it.
    const double top[] = {0, -s - 2, s, -s / 2 - 2, 0, -2, -s, -s / 2 - 2};
    const double left[] = {-s, -s / 2 - 2, 0, -2, 0, s + 4, -s, s / 2 + 4};
    const double right[] = {s, -s / 2 - 2, 0, -2, 0, s + 4, s, s / 2 + 4};
    SoftGlow(cr, 0, 0, 31, {0.6, 0.95, 1.0, 0.35});
    // Eight numbers make the four x, y pairs of a face.
    PolygonPath(cr, std::vector<double>(left, left + 8));
    FillLinear(cr, -s, 0, 0, 0, {{0, {0.55, 0.85, 0.98, 0.85}}, {1, {0.35, 0.7, 0.92, 0.85}}});
    PolygonPath(cr, std::vector<double>(right, right + 8));
    FillLinear(cr, 0, 0, s, 0, {{0, {0.3, 0.62, 0.88, 0.85}}, {1, {0.2, 0.5, 0.8, 0.85}}});
    PolygonPath(cr, std::vector<double>(top, top + 8));
    FillLinear(cr, -s, -s, s, 0, {{0, {0.95, 1, 1, 0.95}}, {1, {0.7, 0.92, 1, 0.9}}});
    // The edges are drawn after the three fills; otherwise the fill of one face would cover half
    // of the line it shares with the next.
    for (const double* f : {top, left, right}) {
        PolygonPath(cr, std::vector<double>(f, f + 8));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        StrokeWith(cr, {0.92, 1, 1, 0.95}, 1.6);
    }
    // Glints and an inner crack.
    cairo_move_to(cr, -s + 5, -2);
    cairo_line_to(cr, -s + 5, 10);
    cairo_move_to(cr, s - 6, 0);
    cairo_line_to(cr, s - 10, 8);
    cairo_line_to(cr, s - 7, 14);
    StrokeWith(cr, {1, 1, 1, 0.8}, 1.4);
    SoftGlow(cr, -4, -s / 2 - 3, 7, {1, 1, 1, 0.9});
}

void TreeBranch(cairo_t* cr)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -26, 20);
    cairo_curve_to(cr, -10, 12, 4, 2, 26, -18);
    // The dark stroke is 3 wider than the brown one over it, so 1.5 of it shows on both sides as
    // bark.
    StrokeWith(cr, Hex(0x3a2410), 10, true);
    StrokeWith(cr, Hex(0x8a5a2a), 7);
    cairo_move_to(cr, -26, 20);
    cairo_curve_to(cr, -10, 12, 4, 2, 26, -18);
    cairo_translate(cr, -1, -1.5);
    StrokeWith(cr, Hex(0xb8844a), 2);
    cairo_translate(cr, 1, 1.5);
    cairo_move_to(cr, -4, 8);
    cairo_curve_to(cr, -6, -6, -12, -12, -18, -16);
    StrokeWith(cr, Hex(0x3a2410), 6, true);
    StrokeWith(cr, Hex(0x8a5a2a), 4);
    // Leaves, autumn orange and green.
    const double leaves[][4] = {{-18, -18, -0.6, 0}, {26, -20, 0.5, 1}, {10, -12, -1.8, 0},
                                {-6, -14, 1.2, 1},   {16, -2, 2.4, 0}};
    // A row holds x, y, a turn in radians and a colour flag: above 0 is orange, otherwise green.
    // So {26, -20, 0.5, 1} is an orange leaf at the end of the branch.
    for (const auto& l : leaves) {
        cairo_save(cr);
        cairo_translate(cr, l[0], l[1]);
        cairo_rotate(cr, l[2]);
        LeafPath(cr, 9);
        Rgba c = l[3] > 0 ? Hex(0xf07818) : Hex(0x5aa030);
        // The fill keeps the path because the same leaf outline is stroked next.
        FillLinear(cr, -9, 0, 9, 0, {{0, Lighter(c, 0.3)}, {1, Darker(c, 0.2)}}, true);
        StrokeWith(cr, Darker(c, 0.5), 1.2);
        cairo_move_to(cr, -7, 7);
        cairo_line_to(cr, 7, -7);
        StrokeWith(cr, Darker(c, 0.4), 0.8);
        cairo_restore(cr);
    }
}

// Three circles and a rounded bar overlap to make one shape, placed by dx and dy and scaled by k.
// A new sub-path before each arc keeps cairo from joining it to the previous piece with a straight
// line.
void CloudPath(cairo_t* cr, double dx, double dy, double k)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, dx - 14 * k, dy + 4 * k, 11 * k, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, dx - 2 * k, dy - 6 * k, 15 * k, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, dx + 14 * k, dy + 2 * k, 12 * k, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    RoundedRect(cr, dx - 24 * k, dy + 2 * k, 48 * k, 13 * k, 6.5 * k);
}

void Cloud(cairo_t* cr)
{
    // The pieces overlap, and the winding rule fills the overlaps as well. With the even-odd rule
    // they could turn into holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A stroke would show the arcs inside the cloud, so the outline is a darker copy, 1.12 times
    // as large and slightly lower, that shows around the white one.
    CloudPath(cr, 1, 2, 1.12);
    FillWith(cr, {0.45, 0.55, 0.7, 0.9}); // the outline
    CloudPath(cr, 0, 0, 1.0);
    FillLinear(cr, 0, -22, 0, 18, {{0, {1, 1, 1, 1}}, {0.7, {0.9, 0.94, 1, 1}}, {1, {0.72, 0.8, 0.92, 1}}});
    SoftGlow(cr, -4, -12, 10, {1, 1, 1, 0.9});
}

void IceBall(cairo_t* cr)
{
    SoftGlow(cr, 0, 0, 32, {0.7, 0.9, 1, 0.45});
    cairo_arc(cr, 0, 0, 24, 0, 2 * M_PI);
    FillRadial(cr, -8, -9, 1, 34, {{0, {1, 1, 1, 1}}, {0.45, {0.78, 0.9, 1, 1}}, {1, {0.35, 0.58, 0.85, 1}}});
    cairo_arc(cr, 0, 0, 24, 0, 2 * M_PI);
    StrokeWith(cr, {0.25, 0.45, 0.7, 1}, 1.8);
    // A six-armed snowflake engraved on it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The arms are 60 degrees apart and 15 long, with two twigs that leave at 9, about 46 degrees
    // to either side. The whole flake is one path stroked once, so its translucent lines don't
    // build up where they cross.
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        double ca = std::cos(a), sa = std::sin(a);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 15 * ca, 15 * sa);
        double bx = 9 * ca, by = 9 * sa;
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + 5 * std::cos(a + 0.8), by + 5 * std::sin(a + 0.8));
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + 5 * std::cos(a - 0.8), by + 5 * std::sin(a - 0.8));
    }
    StrokeWith(cr, {0.4, 0.65, 0.95, 0.9}, 2.0);
    SoftGlow(cr, -9, -10, 6, {1, 1, 1, 1});
}

void FireBook(cairo_t* cr)
{
    // Flames behind the book.
    SoftGlow(cr, 0, -8, 30, {1, 0.5, 0.1, 0.6});
    // The flames stand at x = -12, 0 and 12, and the middle one is 30 high against 22. They are
    // wider than their spacing, so each one overlaps the one before.
    for (int i = 0; i < 3; ++i) {
        double x = -12 + 12 * i, h = i == 1 ? 30 : 22;
        cairo_move_to(cr, x - 9, 0);
        cairo_curve_to(cr, x - 10, -h * 0.5, x - 2, -h * 0.6, x, -h);
        cairo_curve_to(cr, x + 3, -h * 0.6, x + 10, -h * 0.5, x + 9, 0);
        cairo_close_path(cr);
        FillLinear(cr, 0, -h, 0, 0, {{0, {1, 0.95, 0.4, 1}}, {0.5, {1, 0.55, 0.1, 1}}, {1, {0.8, 0.15, 0.05, 1}}});
    }
    // The book, seen slightly from above: cover, pages, spine.
    PolygonPath(cr, {-26, 2, 0, 10, 26, 2, 26, 22, 0, 30, -26, 22});
    FillWith(cr, Hex(0x3a0a08));
    // The pages are a slightly smaller copy laid over the dark cover, so a margin of it stays
    // visible. The red strip then goes over the lower edge.
    PolygonPath(cr, {-24, 0, 0, 7, 24, 0, 24, 18, 0, 25, -24, 18});
    FillLinear(cr, 0, 0, 0, 25, {{0, Hex(0xfff2d0)}, {1, Hex(0xd8c090)}});
    PolygonPath(cr, {-26, 18, 0, 26, 26, 18, 26, 22, 0, 30, -26, 22});
    FillWith(cr, Hex(0xa01c14));
    // The lines of text mirror each other about the spine and slope down towards it like the
    // pages. For i = 1 the left one runs from (-22, 7) to (-3, 13).
    for (int i = 1; i <= 3; ++i) {
        cairo_move_to(cr, -22, 3 + i * 4);
        cairo_line_to(cr, -3, 9 + i * 4);
        cairo_move_to(cr, 22, 3 + i * 4);
        cairo_line_to(cr, 3, 9 + i * 4);
    }
    StrokeWith(cr, {0.45, 0.3, 0.2, 0.6}, 1);
    cairo_move_to(cr, 0, 7);
    cairo_line_to(cr, 0, 28);
    StrokeWith(cr, Hex(0x601010), 1.5);
}

void WaterDrop(cairo_t* cr)
{
    SoftGlow(cr, 0, 2, 32, {0.4, 0.8, 1, 0.55});
    DropPath(cr, 26);
    // The drop is filled and then outlined, so its path is copied before the fill uses it up and
    // destroyed after the stroke.
    cairo_path_t* p = cairo_copy_path(cr);
    FillLinear(cr, -20, -26, 20, 26, {{0, Hex(0x9ae6ff)}, {0.5, Hex(0x2a9ae8)}, {1, Hex(0x0a3a9a)}});
    cairo_append_path(cr, p);
    StrokeWith(cr, {0.9, 1, 1, 0.95}, 2);
    cairo_path_destroy(p);
    cairo_save(cr);
    cairo_translate(cr, -8, 4);
    cairo_rotate(cr, -0.5);
    // The squeeze comes last in the code and so acts on the circle first. This gives a clean
    // ellipse of 4.5 by 10 that is then tilted; with the order reversed it would be skewed.
    cairo_scale(cr, 0.45, 1);
    cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
    cairo_restore(cr);
    FillWith(cr, {1, 1, 1, 0.7});
    StarPath(cr, 9, -4, 6, 1.5, 4, 0);
    FillWith(cr, {1, 1, 1, 0.9});
}

void SophieToken(cairo_t* cr)
{
    // A golden medallion with Sophie's portrait: hair, face, eyes.
    cairo_arc(cr, 0, 0, 28, 0, 2 * M_PI);
    FillRadial(cr, -8, -10, 2, 40, {{0, Hex(0xfff0a0)}, {0.5, Hex(0xe0a830)}, {1, Hex(0x8a5a10)}});
    // The blue disc of radius 23 over the gold one of 28 leaves a gold ring 5 wide.
    cairo_arc(cr, 0, 0, 23, 0, 2 * M_PI);
    FillLinear(cr, 0, -23, 0, 23, {{0, Hex(0x8ad0f0)}, {1, Hex(0x3a78b0)}});
    cairo_save(cr);
    // The portrait is clipped to the blue disc. The shoulders, a circle around y = 30 with radius
    // 17, would otherwise run over the ring and out of the medallion.
    cairo_arc(cr, 0, 0, 23, 0, 2 * M_PI);
    cairo_clip(cr);
    // Hair behind.
    cairo_save(cr);
    cairo_translate(cr, 0, 0);
    cairo_scale(cr, 1.0, 1.15);
    cairo_arc(cr, 0, 0, 15, 0, 2 * M_PI);
    cairo_restore(cr);
    FillWith(cr, Hex(0xa04a1a));
    // This block in the same colour lengthens the hair below the round part. The shoulders and
    // face are drawn later and cover its middle.
    cairo_rectangle(cr, -15, 0, 30, 22);
    FillWith(cr, Hex(0xa04a1a));
    // Shoulders.
    cairo_arc(cr, 0, 30, 17, 0, 2 * M_PI);
    FillWith(cr, Hex(0x3a8a4a));
    // Face.
    cairo_save(cr);
    cairo_scale(cr, 0.85, 1.0);
    cairo_arc(cr, 0, 1, 11, 0, 2 * M_PI);
    cairo_restore(cr);
    FillWith(cr, Hex(0xf8d0b0));
    // Fringe.
    cairo_move_to(cr, -11, -2);
    cairo_curve_to(cr, -8, -14, 8, -14, 11, -2);
    cairo_curve_to(cr, 5, -8, -2, -8, -11, -2);
    FillWith(cr, Hex(0xb85a22));
    cairo_arc(cr, -4, 2, 1.5, 0, 2 * M_PI);
    // Without a new sub-path, cairo would link the two eyes with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 4, 2, 1.5, 0, 2 * M_PI);
    FillWith(cr, Hex(0x2a2030));
    // The arc from 36 to 144 degrees is the lower part of the circle, as y grows downward, so the
    // mouth smiles.
    cairo_arc(cr, 0, 5.5, 3, 0.2 * M_PI, 0.8 * M_PI);
    StrokeWith(cr, Hex(0xa04040), 1.2);
    cairo_restore(cr);
    // The ring lines come after the clip is lifted, so they keep their full width and cover the
    // cut edge of the portrait.
    cairo_arc(cr, 0, 0, 23, 0, 2 * M_PI);
    StrokeWith(cr, Hex(0x7a4a08), 1.5);
    cairo_arc(cr, 0, 0, 28, 0, 2 * M_PI);
    StrokeWith(cr, Hex(0x5a3a08), 1.5);
    SoftGlow(cr, -12, -16, 7, {1, 1, 0.9, 0.8});
}

void FrostOverlay(cairo_t* cr)
{
    // Translucent ice over the cell: clear in the middle, frosted edges and crystals.
    RoundedRect(cr, -31, -31, 62, 62, 8);
    // The opacity grows from 0.22 in the middle towards 0.85 at the outer radius. The corners lie
    // farther out than the sides and so look more frosted.
    FillRadial(cr, 0, 0, 8, 46, {{0, {0.8, 0.95, 1, 0.22}}, {0.6, {0.8, 0.95, 1, 0.4}}, {1, {0.95, 1, 1, 0.85}}});
    RoundedRect(cr, -30, -30, 60, 60, 8);
    StrokeWith(cr, {1, 1, 1, 0.9}, 2);
    Rng rng(77);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double corners[][2] = {{-24, -24}, {24, -24}, {-24, 24}, {24, 24}};
    for (const auto& c : corners) {
        for (int i = 0; i < 5; ++i) {
            // The first term is the direction from the corner to the centre, and the random part
            // turns it by up to 46 degrees either way. For the corner (-24, -24) it is atan2(24,
            // 24), 45 degrees, so the needles point into the cell.
            double a = std::atan2(-c[1], -c[0]) + rng.Range(-0.8, 0.8);
            double len = rng.Range(8, 16);
            double ex = c[0] + len * std::cos(a), ey = c[1] + len * std::sin(a);
            cairo_move_to(cr, c[0], c[1]);
            cairo_line_to(cr, ex, ey);
            // A short twig of length 4 leaves the middle of the needle, turned by 0.9 radians.
            cairo_move_to(cr, (c[0] + ex) / 2, (c[1] + ey) / 2);
            cairo_line_to(cr, (c[0] + ex) / 2 + 4 * std::cos(a + 0.9), (c[1] + ey) / 2 + 4 * std::sin(a + 0.9));
        }
    }
    StrokeWith(cr, {1, 1, 1, 0.75}, 1.3);
    cairo_move_to(cr, -20, -6);
    cairo_line_to(cr, -8, -18);
    cairo_move_to(cr, -16, 2);
    cairo_line_to(cr, 0, -14);
    StrokeWith(cr, {1, 1, 1, 0.55}, 2.5);
}

void CellTile(cairo_t* cr)
{
    // A semi-transparent dark cell with a soft lit edge: the board shows through.
    RoundedRect(cr, -31, -31, 62, 62, 7);
    FillLinear(cr, 0, -31, 0, 31, {{0, {0.12, 0.14, 0.22, 0.42}}, {1, {0.05, 0.06, 0.1, 0.52}}});
    // Half a unit inside the fill, a line of width 1 covers 30 to 31 and ends flush with the tile.
    // BackgroundTile does the same with an inset of 1 for its line of width 2.
    RoundedRect(cr, -30.5, -30.5, 61, 61, 7);
    StrokeWith(cr, {1, 1, 1, 0.16}, 1);
}

void BackgroundTile(cairo_t* cr)
{
    // A tile still to be cleared: warm gold, opaque, with a carved pattern.
    RoundedRect(cr, -31, -31, 62, 62, 7);
    FillLinear(cr, -31, -31, 31, 31, {{0, Hex(0xf0c860, 0.92)}, {0.5, Hex(0xc08a28, 0.92)}, {1, Hex(0x7a5010, 0.92)}});
    RoundedRect(cr, -30, -30, 60, 60, 7);
    StrokeWith(cr, Hex(0xffe8a0, 0.9), 2);
    // Four corners with no turn put the points on the axes, so this is a diamond. The studs below
    // sit on the diagonals, about 15.6 from both axes.
    RegularPolygon(cr, 0, 0, 16, 4, 0);
    StrokeWith(cr, Hex(0x6a4008, 0.7), 2);
    RegularPolygon(cr, 0, 0, 7, 4, 0);
    FillWith(cr, Hex(0xfff0b0, 0.8));
    for (int i = 0; i < 4; ++i) {
        double a = M_PI / 4 + i * M_PI / 2;
        cairo_arc(cr, 22 * std::cos(a) * 1.0, 22 * std::sin(a), 3, 0, 2 * M_PI);
        FillWith(cr, Hex(0x6a4008, 0.6));
    }
}

// Draws the picture of an element code (see DrawElement) centred at the
// origin of a 64-unit cell; false for an unknown code.
bool DrawCode(cairo_t* cr, char code, ElementLook look)
{
    if (code >= '1' && code <= '6') {
        // The digit becomes an index: '4' gives 3, which is ShRed, and picks the red entries of
        // the tables below.
        const Shape shape = Shape(code - '1');
        // Earth: warmer, earthier versions of the colours.
        static const Rgba kLight[6] = {kBlue, kYellow, kOrange, kRed, kGreen, kPurple};
        static const uint32_t kEarth[6] = {0x3a7ab8, 0xe0b030, 0xe07020, 0xc0382a, 0x4a9a38, 0x8a5ab0};
        // The seeds are fixed for each shape, so redrawing an Earth stone elsewhere gives the same
        // speckles as in the atlas.
        static const uint32_t kEarthSeed[6] = {12, 16, 17, 11, 15, 13};
        switch (look) {
        case ElementLook::Ice: IceCrystal(cr, shape, kLight[shape]); break;
        case ElementLook::Air: AirOrb(cr, shape, kLight[shape]); break;
        case ElementLook::Earth: EarthStone(cr, shape, Hex(kEarth[shape]), kEarthSeed[shape]); break;
        }
        return true;
    }
    // The three-entry tables below and the tests in Rock depend on Ice being 0, Air 1 and Earth 2.
    const int set = int(look);
    switch (code) {
    case 'R': {
        static const uint32_t kBase[3] = {0x7a8494, 0x9a98a8, 0x7a6a58};
        static const uint32_t kSeed[3] = {7, 27, 19};
        Rock(cr, Hex(kBase[set]), kSeed[set], set);
        return true;
    }
    case 'B': {
        static const uint32_t kBand[3] = {0x4aa8e8, 0xb888f0, 0xc89030};
        Bomb(cr, Hex(kBand[set]));
        return true;
    }
    // From here on the look has no effect. Case matters: 'C' is the ice cube but 'c' the empty
    // cell.
    case 'C': IceCube(cr); return true;
    case 'T': TreeBranch(cr); return true;
    case 'L': Cloud(cr); return true;
    case 'I': IceBall(cr); return true;
    case 'F': FireBook(cr); return true;
    case 'W': WaterDrop(cr); return true;
    case 'S': SophieToken(cr); return true;
    case 'c': CellTile(cr); return true;
    case 'g': BackgroundTile(cr); return true;
    case 'f': FrostOverlay(cr); return true;
    default: return false;
    }
}

} // namespace

// The caller's transform, clip and line settings come back unchanged, although the painters alter
// them freely. Its current path does not: it should be empty on entry, because it would be added
// to the clip rectangle.
bool DrawElement(cairo_t* cr, char code, ElementLook look, double cx, double cy, double size)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Moving before scaling keeps cx and cy in the caller's units. A size of 32 gives a scale of
    // 0.5, so the drawing covers 16 units to each side of the centre.
    cairo_scale(cr, size / Cell, size / Cell);
    cairo_rectangle(cr, -Cell / 2, -Cell / 2, Cell, Cell);
    cairo_clip(cr);
    // The result is held so that the saved state is restored for an unknown code as well.
    const bool drawn = DrawCode(cr, code, look);
    cairo_restore(cr);
    return drawn;
}

void MakeElements()
{
    // The cells in use end at 455 across (column 6) and 325 down (row 4), so they fit with room to
    // spare.
    cairo_surface_t* pic = NewPicture(512, 512);
    cairo_t* cr = cairo_create(pic);

    using L = ElementLook;
    // Cell (column, row) of the atlas and what it holds.
    struct Placed {
        int c, r;
        char code;
        L look;
    };
    // The place of a picture is set by its column and row, not by its position in this list. Codes
    // that ignore the look carry Ice as a filler.
    const Placed cells[] = {
        // Ice set.
        {1, 0, '1', L::Ice}, {0, 2, '2', L::Ice}, {3, 2, '3', L::Ice},
        {5, 0, '4', L::Ice}, {6, 0, '5', L::Ice}, {4, 0, '6', L::Ice},
        // Earth set.
        {2, 2, '4', L::Earth}, {3, 0, '1', L::Earth}, {3, 1, '6', L::Earth},
        {2, 1, '5', L::Earth}, {6, 2, '2', L::Earth}, {0, 3, '3', L::Earth},
        // Air set.
        {6, 3, '1', L::Air}, {0, 4, '2', L::Air}, {5, 2, '3', L::Air},
        {6, 1, '4', L::Air}, {1, 4, '5', L::Air}, {4, 1, '6', L::Air},
        // Rocks and bombs in the three looks.
        {3, 3, 'R', L::Ice}, {4, 2, 'R', L::Air}, {1, 3, 'R', L::Earth},
        {1, 2, 'B', L::Ice}, {2, 4, 'B', L::Air}, {2, 3, 'B', L::Earth},
        // The other specials.
        {0, 0, 'C', L::Ice}, {2, 0, 'T', L::Ice}, {1, 1, 'L', L::Ice}, {5, 3, 'I', L::Ice},
        {3, 4, 'F', L::Ice}, {4, 3, 'W', L::Ice}, {4, 4, 'S', L::Ice},
        // Cell tiles.
        {5, 1, 'c', L::Ice}, {5, 4, 'g', L::Ice}, {0, 1, 'f', L::Ice},
    };
    // Half a cell is added because DrawElement wants the centre: column 6, row 3 gives (423, 228).
    // The clip there keeps the one-texel gaps between cells empty, so neighbours don't bleed into
    // each other.
    for (const Placed& p : cells)
        DrawElement(cr, p.code, p.look, 1 + 65 * p.c + Cell / 2, 1 + 65 * p.r + Cell / 2, Cell);

    // The context is released first, so drawing on the surface has ended before it is saved.
    cairo_destroy(cr);
    SavePicture(pic, PackElements, "Elements\\elements.png");
}
