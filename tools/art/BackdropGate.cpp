// The gate backdrop: the stone gate in a forest glade under warm light, and
// the four light streaks laid over it.
#include "BackdropPaint.h"
#include "BackdropScenes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace backdrop {

namespace {

// The ring of the gate and its lamp places, around the portal centre (654, 346).
void GateRing(cairo_t* cr)
{
    // Everything in the ring is measured from this centre and these two pairs of radii, which make
    // it 52 to 53 units thick. The steps, spire and lamps further down have fixed coordinates and
    // do not follow a change here.
    const double cx = 654, cy = 346;
    const double orx = 150, ory = 165, irx = 98, iry = 112;
    const Rgba stone = Hex(0x9a907a);
    // Two plinths that carry the ring.
    for (int s = -1; s <= 1; s += 2) {
        // The plinths stand at 532 and 776 and are drawn first, so the ring covers their upper
        // inner parts.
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
            // Each of the five arms winds outwards from radius 8 to about 95, inside the opening
            // of 98 by 112. Their offset of 1.25 is close to a fifth of a turn, which spreads them
            // evenly.
            double r = 8 + t * 16, a = t * 1.6 + k * 1.25;
            double x = cx + std::cos(a) * r * 0.9, y = cy + std::sin(a) * r;
            // t starts at exactly 0, so the comparison holds for the first point alone.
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
    // With the even-odd rule two nested ellipses in one path mean the band between them. The
    // portal stays unpainted by the fill, and the clip made from the same path leaves it out too.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Ellipse(cr, cx, cy, orx, ory);
    Ellipse(cr, cx, cy, irx, iry);
    cairo_path_t* ring = cairo_copy_path(cr);
    FillLinear(cr, cx - orx, cy - ory, cx + orx, cy + ory,
               {{0, Hex(0xcfc4a6)}, {0.45, Hex(0x9b9079)}, {1, Hex(0x4f4738)}});
    cairo_append_path(cr, ring);
    cairo_clip(cr);
    for (int k = 0; k < 18; ++k) {
        // Eighteen joints 20 degrees apart, turned by 0.08. The rune loop repeats both numbers
        // plus half a step, so its marks fall in the middle of the stones.
        double a = k * 2 * M_PI / 18 + 0.08;
        cairo_move_to(cr, cx + std::cos(a) * irx, cy + std::sin(a) * iry);
        cairo_line_to(cr, cx + std::cos(a) * orx, cy + std::sin(a) * ory);
    }
    StrokeWith(cr, Hex(0x2e281f, 0.55), 3);
    Rng rng(11);
    for (int i = 0; i < 40; ++i) {
        // With y downwards, 1.5 pi is the top, so the moss grows on the left side and just past
        // the crown. Clumps beyond the outer edge are cut by the clip.
        double a = rng.Range(M_PI * 0.95, M_PI * 1.65), t = rng.Range(0.75, 1.05);
        double x = cx + std::cos(a) * orx * t, y = cy + std::sin(a) * ory * t;
        cairo_arc(cr, x, y, rng.Range(4, 11), 0, 2 * M_PI);
        FillWith(cr, WithAlpha(Mix(Hex(0x4f7a2e), Hex(0x86a84a), rng.Unit()), 0.85));
    }
    for (int k = 0; k < 18; ++k) {
        double a = (k + 0.5) * 2 * M_PI / 18 + 0.08;
        double x = cx + std::cos(a) * (irx + orx) / 2, y = cy + std::sin(a) * (iry + ory) / 2;
        // The dark rune and a thinner pale copy one unit up and to the left make the sign look
        // carved.
        Rune(cr, x, y, 18, k, Hex(0x2e281f, 0.6), 2.5);
        Rune(cr, x - 1, y - 1, 18, k, Hex(0xb8f0b0, 0.35), 1.2);
    }
    cairo_restore(cr);
    // The outlines come after the restore; inside the clip, half of each edge line would be cut
    // away.
    Ellipse(cr, cx, cy, irx, iry);
    StrokeWith(cr, Hex(0x1d1912), 6);
    Ellipse(cr, cx, cy, irx + 5, iry + 5);
    StrokeWith(cr, Hex(0xe0d8bc, 0.35), 2);
    Ellipse(cr, cx, cy, orx, ory);
    StrokeWith(cr, Hex(0x231e16), 3);
    cairo_path_destroy(ring);
    // Steps in front of the gate; the light bar lies on the top step (544..764, 455..530).
    struct Step {
        // Left and right edges, then top and bottom.
        double x0, x1, y0, y1;
    };
    // Listed from the lowest step to the top one. Neighbours overlap by 4 units, 526 to 530 and
    // 556 to 560, so each higher step covers the upper edge of the one below and no gap shows.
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
        // The cup comes before the orb, which then seems to sit in it. Under the third lamp it
        // reaches y 183 and overlaps the spire drawn above.
        PolygonPath(cr, {x - 15, y + 6, x + 15, y + 6, x + 9, y + 22, x - 9, y + 22});
        FillLinear(cr, x - 15, 0, x + 15, 0, {{0, Hex(0x6d6a66)}, {1, Hex(0x25231f)}});
        cairo_arc(cr, x, y, 13, 0, 2 * M_PI);
        // The gradient's centre is up and to the left of the orb's, at the same spot as the white
        // glint below, so both suggest one light.
        FillRadial(cr, x - 4, y - 5, 0, 16, {{0, Hex(0x9ec9a8)}, {0.35, Hex(0x4a6b55)}, {1, Hex(0x142119)}});
        cairo_arc(cr, x, y, 13, 0, 2 * M_PI);
        StrokeWith(cr, Hex(0x1a1a18), 2);
        for (int b = -1; b <= 1; ++b) {
            // For b = -1, 0 and 1 this gives three prongs that bow outwards and draw together
            // above the orb; one stroke draws them all.
            cairo_move_to(cr, x + b * 8, y + 8);
            cairo_curve_to(cr, x + b * 13, y, x + b * 11, y - 10, x + b * 3, y - 15);
        }
        StrokeWith(cr, Hex(0x2d2b28), 1.8);
        cairo_arc(cr, x - 4, y - 5, 3, 0, 2 * M_PI);
        FillWith(cr, Hex(0xffffff, 0.6));
    }
}

// A light streak: soft diagonal rays falling from the upper left.
void DrawStreak(cairo_t* cr, int index)
{
    Rng rng(500 + index);
    // An even index gives two rays, an odd one three. The seed also depends on the index, so the
    // streaks differ from each other.
    const int rays = 2 + index % 2;
    for (int i = 0; i < rays; ++i) {
        double x0 = rng.Range(10, 150), w0 = rng.Range(10, 26);
        double shift = rng.Range(70, 120), w1 = w0 * rng.Range(2.2, 3.2);
        // The rays run from -5 to 261, past the top and bottom of the 256-unit picture, so their
        // ends stay out of sight. They become 2.2 to 3.2 times wider on the way down.
        Beam(cr, x0, x0 + w0, -5, x0 + shift, x0 + shift + w1, 261, Hex(0xfff2c8, rng.Range(0.55, 0.85)));
    }
}

} // namespace

// ------------------------------------------------------------ the gate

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
    // The path begins at y 585, just above the foot of the lowest step at 590. GateRing paints the
    // steps later and hides the straight start.
    cairo_move_to(cr, 560, 585);
    cairo_curve_to(cr, 540, 640, 420, 700, 300, 780);
    cairo_line_to(cr, 720, 780);
    cairo_curve_to(cr, 740, 700, 760, 640, 750, 585);
    cairo_close_path(cr);
    FillLinear(cr, 0, 585, 0, 768, {{0, Hex(0xa08b5c)}, {1, Hex(0x5f4d30)}});
    for (int i = 0; i < 12; ++i) {
        // Each pebble has its own generator, so changing one leaves the others in place. They
        // drift left and grow with t: number 6 has t = 0.5 and lies around (540, 680) with size 13
        // by 8.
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
        // The arc from pi to 2 pi is the upper half of a disc, set as a cap on the top end of the
        // stem.
        cairo_arc(cr, x, y - 14, 9, M_PI, 2 * M_PI);
        FillWith(cr, Hex(0xd8643a));
        SoftGlow(cr, x, y - 16, 26, Hex(0xffc070, 0.3));
    }
    Motes(cr, 150, 250, 1150, 650, 40, 2.2, Hex(0xfff4a0, 0.9), 49);
    EdgeShade(cr, 0.55);
}

void MakeStreak(int index)
{
    // The picture is the 256-unit square that DrawStreak's coordinates assume.
    cairo_surface_t* pic = NewPicture(256, 256);
    cairo_t* cr = cairo_create(pic);
    DrawStreak(cr, index);
    // The context is finished before the blur works on the picture. The blur comes last before
    // saving, as it softens the edges of the rays.
    cairo_destroy(cr);
    BlurPicture(pic, 6);
    SavePicture(pic, PackBackdrops, "Backdrops\\Gate\\Streak" + std::to_string(index) + ".png");
}

} // namespace backdrop
