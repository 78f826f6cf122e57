// The air backdrops: the entrance with its floating islands over a sea of
// clouds, the air gate, the hall and the archives.
#include "BackdropPaint.h"
#include "BackdropScenes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace backdrop {

namespace {

// Paints the sky, then a warm glow high in the middle, then six half-transparent clouds over both.
// The cloud centres stay between y 60 and 260, which leaves the lower part to the caller. Each
// cloud gets its own seed, counted up from the caller's.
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
    // The outline is a flat list of x, y pairs: the left corner, seven points along the underside,
    // then the right corner. The sine is 0 at both ends and 1 in the middle, so the rock hangs
    // deepest at its centre. With a width of 380 the middle point lies 114 to 209 pixels below the
    // top, depending on the random factor.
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
    // The grass is drawn after the rock and centred on its straight upper edge, so it hides that
    // edge and gives the island a rounded rim.
    Ellipse(cr, cx, top, w / 2, w * 0.06);
    FillLinear(cr, 0, top - w * 0.06, 0, top + w * 0.06, {{0, Hex(0xc8ecb0)}, {1, Hex(0x8ac08a)}});
}

// A hall of white columns in perspective, open to the sky.
void AirHallRoom(cairo_t* cr, uint32_t seed)
{
    // Works from back to front: sky, glow and clouds first, then the floor from y 520 down, the
    // ceiling band and the columns. Each layer covers part of the one before, so the order
    // matters.
    Sky(cr, {{0, Hex(0x9aa4e8)}, {0.5, Hex(0xe0d8f4)}, {1, Hex(0xfff4ec)}});
    SoftGlow(cr, 640, 330, 520, Hex(0xffffff, 0.6));
    Rng rng(seed);
    for (int i = 0; i < 5; ++i)
        Cloud(cr, rng.Range(200, 1080), rng.Range(200, 400), rng.Range(160, 300), 60, Hex(0xffffff), Hex(0xd8d0f4),
              seed + 20 + i, 0.7);
    // Floor of pale marble with reflections.
    VerticalFill(cr, -10, 520, PW + 10, PH + 10, {{0, Hex(0xf0ecfa)}, {1, Hex(0xa8a0d0)}});
    // The joints of the floor are 30 pixels apart at y 520 and 190 apart at y 780. Drawn further
    // up, they would all meet near (640, 471), the vanishing point.
    for (int i = -10; i <= 10; ++i) {
        cairo_move_to(cr, 640 + i * 30, 520);
        cairo_line_to(cr, 640 + i * 190, 780);
    }
    // All the joints form one path and are stroked together, so the see-through colour does not
    // build up where lines touch.
    StrokeWith(cr, Hex(0x8a82b8, 0.3), 1.5);
    EllipseGlow(cr, 640, 560, 300, 40, Hex(0xffffff, 0.6));
    // Ceiling band.
    VerticalFill(cr, -10, -10, PW + 10, 70, {{0, Hex(0xb8b0e0)}, {1, Hex(0xf4f0ff)}});
    // Columns receding toward the centre.
    for (int s = -1; s <= 1; s += 2)
        for (int k = 4; k >= 0; --k) {
            // Depth runs from 1 at the far end to 0 at the front, and the far columns come first
            // so that nearer ones cover them. At depth 1 a column stands 120 pixels from the
            // centre, 30 wide, from y 150 to 510. At depth 0 it stands 640 away, 100 wide, from y
            // 10 to 740.
            double depth = k / 4.0;
            double x = 640 + s * (120 + 520 * (1 - depth) * (1 - depth * 0.3));
            double w = 30 + 70 * (1 - depth);
            double top = 70 - 60 * (1 - depth) + depth * 80, bottom = 520 + 220 * (1 - depth) - depth * 10;
            // The shadow colour moves towards the paler tone with depth, so distant columns look
            // hazy.
            Column(cr, x, top, bottom, w, Hex(0xfcfaff), Mix(Hex(0xa098d0), Hex(0xd8d0f0), depth));
        }
}

} // namespace

// ------------------------------------------------------------ the air halls

void DrawAirEntrance(cairo_t* cr)
{
    // Painted from the far sky to the near clouds. The three small islands come before the sea of
    // clouds, and the large one with the archway after it, so the archway stands in front.
    AirSky(cr, 601);
    Island(cr, 200, 250, 180, Hex(0xb8aad0), 602);
    Island(cr, 1110, 200, 140, Hex(0xb8aad0), 603);
    Island(cr, 1000, 420, 90, Hex(0xb8aad0), 604);
    // A sea of clouds below.
    for (int i = 0; i < 9; ++i)
        Cloud(cr, i * 160 - 20, 560 + (i % 2) * 30, 340, 120, Hex(0xffffff), Hex(0xd0c4ec), 610 + i);
    // The entrance: a white archway on a floating platform, reached by steps of cloud stone.
    const double ax = 640, ay = 380;
    // The island's top is at y 440, exactly where the two columns end, so moving one means moving
    // the other.
    Island(cr, ax, ay + 60, 380, Hex(0xc8bce0), 620);
    for (int s = -1; s <= 1; s += 2) {
        Column(cr, ax + s * 110, ay - 170, ay + 60, 36, Hex(0xf8f4ff), Hex(0xa8a0d0));
    }
    // Two half discs of radius 140 and 100 share a centre. Under the even-odd rule the inner one
    // cuts a hole, which leaves an arch 40 pixels thick resting on the columns.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, ax, ay - 170, 140, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    // Without a new sub-path, cairo would join the point left by the closed outer arc to the start
    // of the inner one with a stray line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, ax, ay - 170, 100, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    FillLinear(cr, ax - 140, 0, ax + 140, 0, {{0, Hex(0xffffff)}, {0.6, Hex(0xe8e0f8)}, {1, Hex(0xa8a0d0)}});
    // The fill rule stays set in the context, so it is put back before other shapes are filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The glowing doorway.
    cairo_move_to(cr, ax - 92, ay + 60);
    // The half width of 92 is the columns' distance of 110 less half their width of 36, so the
    // doorway exactly fills the gap between them.
    cairo_line_to(cr, ax - 92, ay - 170);
    cairo_arc(cr, ax, ay - 170, 92, M_PI, 2 * M_PI);
    cairo_line_to(cr, ax + 92, ay + 60);
    cairo_close_path(cr);
    FillRadial(cr, ax, ay - 80, 0, 200, {{0, Hex(0xffffff)}, {0.5, Hex(0xfff0d8)}, {1, Hex(0xd8c8f0)}});
    SoftGlow(cr, ax, ay - 80, 260, Hex(0xfffae8, 0.5));
    // Steps of floating stone leading up to it.
    for (int i = 0; i < 6; ++i) {
        // Runs from 0 at the nearest, lowest step to 1 at the top one.
        double t = i / 5.0;
        double x = ax - 40 + t * 260 - 260, y = 720 - t * 250;
        x = ax + (1 - t) * 280 - 140 * (1 - t);
        // The first step is centred on x 780 at y 720 and is 180 wide; the last is centred on 640
        // at y 470 and is 140 wide. The left edge moves out by half of the added width, which
        // keeps each step centred while the flight narrows with distance.
        RoundedRect(cr, x - 70 + (1 - t) * -20, y, 140 + (1 - t) * 40, 22, 10);
        FillLinear(cr, 0, y, 0, y + 22, {{0, Hex(0xffffff)}, {1, Hex(0xb0a8d8)}});
        EllipseGlow(cr, x, y + 30, 80, 14, Hex(0xffffff, 0.4));
    }
    // These clouds come after the steps and the island, so they lie in front of them.
    Cloud(cr, 140, 700, 420, 140, Hex(0xffffff), Hex(0xc8bce8), 630);
    Cloud(cr, 1180, 710, 460, 150, Hex(0xffffff), Hex(0xc8bce8), 631);
    Motes(cr, 0, 0, PW, PH, 50, 1.8, Hex(0xffffff, 0.9), 632);
    // The shading comes last so that it darkens the edges of everything painted before.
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
        // The sign mirrors the tower about the centre line, giving x 340 and 940.
        double x = cx + s * 300;
        Column(cr, x, 150, 620, 70, Hex(0xf4f0ff), Hex(0x9c94c8));
        // The roof is 96 wide on a column of 70, so it overhangs by 13 on each side.
        PolygonPath(cr, {x - 48, 150, x + 48, 150, x, 60});
        FillLinear(cr, x - 48, 0, x + 48, 0, {{0, Hex(0xffffff)}, {1, Hex(0xa8a0d0)}});
        SoftGlow(cr, x, 40, 70, Hex(0xfff0c0, 0.8));
        // The orb reaches down to y 56 and the roof's tip is at y 60, so it floats just above. Its
        // glow is drawn first, which keeps the disc itself sharp.
        cairo_arc(cr, x, 40, 16, 0, 2 * M_PI);
        FillWith(cr, Hex(0xfffbe8));
    }
    // The gate: tall doors of pale gold under wings.
    RoundedRect(cr, cx - 200, 220, 400, 400, 20);
    FillLinear(cr, cx - 200, 0, cx + 200, 0, {{0, Hex(0xe8e0f8)}, {0.5, Hex(0xffffff)}, {1, Hex(0xb0a8d8)}});
    cairo_move_to(cr, cx - 150, 620);
    cairo_line_to(cr, cx - 150, 330);
    // The arc's radius is half the width of the doors. It peaks at y 180, 40 pixels above the
    // frame behind it, and the seam between the doors starts at that same height.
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
        // Three bars on each door, at y 260, 350 and 440, are gathered into one path and stroked
        // once after the loop.
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, cx + s * 20, 260 + k * 90);
            cairo_line_to(cr, cx + s * 130, 260 + k * 90);
        }
        StrokeWith(cr, Hex(0xb8904a, 0.7), 3);
        // Wings spreading from the top of the gate.
        for (int f = 0; f < 6; ++f) {
            // Later feathers are shorter, steeper and start lower: the length falls from 260 to
            // 110 and the angle goes from -0.25 to -0.85. Negative angles point up, because y
            // grows downwards. The shorter ones are painted over the longer.
            double len = 260 - f * 30, a = -0.25 - f * 0.12;
            double bx = cx + s * 150, by = 230 + f * 12;
            cairo_move_to(cr, bx, by);
            // Only the x offsets carry the sign, so the left wing is the mirror image of the
            // right. The tip of the first right feather lands near (1042, 191).
            cairo_curve_to(cr, bx + s * len * 0.4, by - 60, bx + s * len * std::cos(a) * 0.8, by + len * std::sin(a),
                           bx + s * len * std::cos(a), by + len * std::sin(a) * 0.6);
            // The second curve leads back below the first and ends 24 pixels under the starting
            // point, which gives the feather its thickness at the root.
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

void DrawAirHall(cairo_t* cr)
{
    // The room is shared with the archives, but another seed gives each its own clouds outside.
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
    // The shelves keep the same distance from the centre line, and their different seeds let the
    // rows of books differ.
    Bookshelf(cr, 60, 190, 250, 400, 5, Hex(0xf4f0ff), books, 902);
    Bookshelf(cr, 970, 190, 250, 400, 5, Hex(0xf4f0ff), books, 903);
    // Books drifting in the air.
    Rng rng(904);
    for (int i = 0; i < 9; ++i) {
        double x = rng.Range(340, 940), y = rng.Range(90, 480);
        // Keeps the space around the pedestal free: a book at (700, 200) is dropped, one at (700,
        // 400) stays. A dropped book is not placed again, so fewer than nine may appear.
        if (std::fabs(x - 640) < 120 && y < 330)
            continue;
        cairo_save(cr);
        // Moves the origin to the book's middle, so that it turns about itself and its parts can
        // be given as offsets.
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.Range(-0.6, 0.6));
        RoundedRect(cr, -22, -15, 44, 30, 3);
        // The index range matches the six colours above; a shorter list needs a smaller upper
        // bound.
        FillWith(cr, books[rng.Int(0, 5)]);
        cairo_rectangle(cr, -20, 10, 40, 4);
        FillWith(cr, Hex(0xffffff, 0.8));
        // The glow below uses picture coordinates again, so the shift and turn must be undone
        // first.
        cairo_restore(cr);
        SoftGlow(cr, x, y, 40, Hex(0xffffff, 0.3));
    }
    // The floating pedestal for the burning book at (640, 228).
    SoftGlow(cr, 640, 240, 160, Hex(0xfff4d8, 0.4));
    Lectern(cr, 640, 228, Hex(0xe8e0fa), true);
    // Drawn after the lectern, so the cloud lies in front of whatever it overlaps there.
    Cloud(cr, 640, 400, 200, 50, Hex(0xffffff), Hex(0xe0d4f8), 905, 0.8);
    Motes(cr, 300, 100, 980, 600, 50, 1.6, Hex(0xffffff, 0.95), 906);
    EdgeShade(cr, 0.3, Hex(0x3a3070));
}

} // namespace backdrop
