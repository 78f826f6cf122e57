// The trophies of pack 5: two atlases of 128x128 pictures on a 129-texel pitch
// (x = 1 + 129 c, y = 1 + 129 r) and the shelves they stand on. Tiers are told
// apart by metal (bronze, silver, gold) since the shelf also draws them at
// 64, 96 and 128 pixels; families by their shape.
#include "Paint.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Draws the trophy pictures and the shelf picture, and saves them into the trophies pack.
// MakeTrophies gives SaveAtlas a list of places; for each one it clips and shifts the context to a
// 128x128 cell and calls DrawTrophy, which picks the figure by family. The figures share one
// frame, centred near x 64 with the pedestal's top at y 96, so a figure that is changed must still
// end there. Parts are painted back to front, and later ones hide the joins of earlier ones.
enum class Family { Arcade, Combo, Puzzle, Relaxed, Story, Empty };

struct Metal {
    Rgba light, base, dark;
};

Metal MetalOf(int tier)
{
    switch (tier) {
    case 0: return {Hex(0xf8c898), Hex(0xc07a3a), Hex(0x5a3010)};
    case 1: return {Hex(0xffffff), Hex(0xb8c0d0), Hex(0x4a5060)};
    // Story trophies use tiers 0 to 4 to pick a cover, so their tiers 3 and 4 land here too and
    // glow gold.
    default: return {Hex(0xfff4b0), Hex(0xe8b030), Hex(0x7a5008)};
    }
}

// The gradient runs across only, with its brightest stop at 0.38, left of the middle, which makes
// a flat shape look round. On the bowl, from 30 to 98, that is x 56. With preserve true the path
// stays for an outline.
void FillMetal(cairo_t* cr, const Metal& m, double x0, double x1, bool preserve = false)
{
    FillLinear(cr, x0, 0, x1, 0,
               {{0, m.dark}, {0.22, m.base}, {0.38, m.light}, {0.55, m.base}, {1, m.dark}}, preserve);
}

// The pedestal every trophy stands on, its top at y 96 and its foot at 124.
void Pedestal(cairo_t* cr, const Rgba& stone)
{
    RoundedRect(cr, 30, 110, 68, 14, 3);
    FillLinear(cr, 30, 0, 98, 0, {{0, Darker(stone, 0.3)}, {0.4, Lighter(stone, 0.2)}, {1, Darker(stone, 0.5)}});
    RoundedRect(cr, 38, 96, 52, 16, 3);
    FillLinear(cr, 38, 0, 90, 0, {{0, Darker(stone, 0.2)}, {0.4, Lighter(stone, 0.3)}, {1, Darker(stone, 0.45)}});
}

void Cup(cairo_t* cr, const Metal& m)
{
    // Handles.
    for (int s = -1; s <= 1; s += 2) {
        // The handles are centred on the ends of the bowl's top edge and come first, so that the
        // bowl covers their inner sides. The thinner second stroke leaves a dark edge of 1.5 on
        // either side.
        cairo_arc(cr, 64 + s * 34, 44, 14, 0, 2 * M_PI);
        StrokeWith(cr, m.dark, 8);
        cairo_arc(cr, 64 + s * 34, 44, 14, 0, 2 * M_PI);
        StrokeWith(cr, m.base, 5);
    }
    // Bowl, stem and foot.
    cairo_move_to(cr, 30, 22);
    cairo_line_to(cr, 98, 22);
    cairo_curve_to(cr, 98, 60, 84, 72, 70, 76);
    cairo_line_to(cr, 58, 76);
    cairo_curve_to(cr, 44, 72, 30, 60, 30, 22);
    cairo_close_path(cr);
    FillMetal(cr, m, 30, 98);
    // The rim of the bowl.
    cairo_save(cr);
    cairo_translate(cr, 64, 22);
    cairo_scale(cr, 34, 6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Cairo does not keep the path in the saved state, so the ellipse, 68 wide and 12 high,
    // outlives the restore.
    cairo_restore(cr);
    FillWith(cr, m.dark);
    cairo_rectangle(cr, 58, 76, 12, 12);
    FillMetal(cr, m, 58, 70);
    PolygonPath(cr, {46, 96, 82, 96, 74, 86, 54, 86});
    FillMetal(cr, m, 46, 82);
    StarPath(cr, 64, 46, 14, 6, 5, -M_PI / 2);
    FillWith(cr, m.dark, true);
    StrokeWith(cr, m.light, 1.5);
}

void ComboStar(cairo_t* cr, const Metal& m)
{
    // Rings of a chain reaction around a star.
    for (int i = 0; i < 3; ++i) {
        // Radii are 20, 29 and 38, with alpha 0.7, 0.5 and 0.3. The star's tips reach 30, so it
        // partly covers the inner rings.
        cairo_arc(cr, 64, 50, 20 + i * 9, 0, 2 * M_PI);
        StrokeWith(cr, WithAlpha(m.light, 0.7 - i * 0.2), 3);
    }
    StarPath(cr, 64, 50, 30, 13, 8, -M_PI / 2);
    FillRadial(cr, 58, 42, 0, 34, {{0, m.light}, {0.5, m.base}, {1, m.dark}}, true);
    StrokeWith(cr, m.dark, 2);
    cairo_arc(cr, 64, 50, 8, 0, 2 * M_PI);
    FillWith(cr, Hex(0xff5a3a));
    cairo_rectangle(cr, 59, 78, 10, 18);
    FillMetal(cr, m, 59, 69);
}

void PuzzlePiece(cairo_t* cr, const Metal& m)
{
    // A jigsaw piece: a square with a knob on top and on the right, a socket on the left.
    const double x = 38, y = 30, s = 46;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + s * 0.35, y);
    cairo_arc(cr, x + s * 0.5, y - 2, s * 0.17, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + s, y);
    cairo_line_to(cr, x + s, y + s * 0.35);
    cairo_arc(cr, x + s + 2, y + s * 0.5, s * 0.17, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, x + s, y + s);
    cairo_line_to(cr, x, y + s);
    cairo_line_to(cr, x, y + s * 0.65);
    // The path climbs the left side here. Going from pi/2 down to -pi/2, the negative arc passes
    // through angle 0 and cuts into the piece; cairo_arc would go round the other way and make a
    // knob.
    cairo_arc_negative(cr, x + 2, y + s * 0.5, s * 0.15, M_PI / 2, -M_PI / 2);
    cairo_close_path(cr);
    // The extra 10 units bring the gradient's end to x 94, just past the tip of the right knob.
    FillMetal(cr, m, x, x + s + 10, true);
    StrokeWith(cr, m.dark, 2);
    cairo_rectangle(cr, 56, 76, 16, 20);
    FillMetal(cr, m, 56, 72);
}

void Lotus(cairo_t* cr)
{
    // Relaxed: a golden lotus under a soft sun.
    SoftGlow(cr, 64, 40, 40, Hex(0xfff0a0, 0.7));
    const Metal gold = MetalOf(2);
    for (int i = -2; i <= 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 64, 80);
        cairo_rotate(cr, i * 0.45);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -16, -20, -10, -42, 0, -52);
        cairo_curve_to(cr, 10, -42, 16, -20, 0, 0);
        cairo_restore(cr);
        // The petal's path was built under the rotation but is filled after the restore, so one
        // gradient lies across the whole flower instead of turning with each petal.
        FillLinear(cr, 40, 30, 90, 80, {{0, Hex(0xc8f0a0)}, {0.5, Hex(0x6ab04a)}, {1, Hex(0x2a6a2a)}}, true);
        StrokeWith(cr, Hex(0x1a4a1a), 1.5);
    }
    cairo_arc(cr, 64, 78, 10, 0, 2 * M_PI);
    FillMetal(cr, gold, 54, 74);
    cairo_rectangle(cr, 58, 86, 12, 10);
    FillMetal(cr, gold, 58, 70);
}

// DrawTrophy passes its tier as the index, which must be 0 to 4 because it selects one of the five
// covers directly.
void StoryBook(cairo_t* cr, int index)
{
    const Rgba covers[5] = {Hex(0x3a7ab8), Hex(0x9a5ad0), Hex(0x4a9a38), Hex(0xc04a2a), Hex(0xe0b030)};
    const Metal gold = MetalOf(2);
    PolygonPath(cr, {30, 40, 64, 52, 98, 40, 98, 86, 64, 96, 30, 86});
    FillWith(cr, Darker(covers[index], 0.4));
    PolygonPath(cr, {33, 36, 64, 47, 95, 36, 95, 80, 64, 90, 33, 80});
    FillLinear(cr, 0, 36, 0, 90, {{0, Hex(0xfff4d8)}, {1, Hex(0xd8c090)}});
    cairo_move_to(cr, 64, 47);
    cairo_line_to(cr, 64, 90);
    StrokeWith(cr, Hex(0x8a6a40), 1.5);
    cairo_arc(cr, 64, 26, 12, 0, 2 * M_PI);
    FillRadial(cr, 60, 22, 0, 14, {{0, Lighter(covers[index], 0.6)}, {1, covers[index]}}, true);
    StrokeWith(cr, gold.dark, 2);
    SoftGlow(cr, 64, 26, 24, WithAlpha(Lighter(covers[index], 0.5), 0.5));
}

void EmptyPlace(cairo_t* cr)
{
    // The silhouette of a trophy still to be won, with a question mark.
    cairo_push_group(cr);
    Pedestal(cr, Hex(0xffffff));
    Cup(cr, MetalOf(1));
    cairo_pattern_t* shape = cairo_pop_group(cr);
    cairo_set_source_rgba(cr, 0.08, 0.08, 0.12, 0.55);
    cairo_mask(cr, shape);
    cairo_pattern_destroy(shape);
    OutlinedText(cr, "?", 64, 66, 40, Hex(0xffffff, 0.6), Hex(0x000000, 0.4), 2);
}

void DrawTrophy(cairo_t* cr, Family f, int tier)
{
    if (f == Family::Empty) {
        EmptyPlace(cr);
        return;
    }
    const Metal m = MetalOf(tier);
    SoftGlow(cr, 64, 60, 62, WithAlpha(m.light, 0.3));
    Pedestal(cr, f == Family::Relaxed ? Hex(0x7a9a6a) : Hex(0x8a7a6a));
    switch (f) {
    case Family::Arcade: Cup(cr, m); break;
    case Family::Combo: ComboStar(cr, m); break;
    case Family::Puzzle: PuzzlePiece(cr, m); break;
    case Family::Relaxed: Lotus(cr); break;
    case Family::Story: StoryBook(cr, tier); break;
    default: break;
    }
    // A sparkle on the upper left.
    StarPath(cr, 36, 26, 7, 1.5, 4, 0);
    FillWith(cr, Hex(0xffffff, 0.9));
}

struct Place {
    int r, c;
    Family f;
    int tier;
};

void SaveAtlas(const std::string& name, const std::vector<Place>& places)
{
    cairo_surface_t* pic = NewPicture(512, 512);
    cairo_t* cr = cairo_create(pic);
    for (const Place& p : places) {
        cairo_save(cr);
        // The clip keeps glows out of the one-texel gaps between cells. Rows and columns run from
        // 0 to 2: a fourth would start at 388 and need 516 of the 512 texels.
        cairo_rectangle(cr, 1 + 129 * p.c, 1 + 129 * p.r, 128, 128);
        cairo_clip(cr);
        cairo_translate(cr, 1 + 129 * p.c, 1 + 129 * p.r);
        DrawTrophy(cr, p.f, p.tier);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    SavePicture(pic, PackTrophies, name);
}

// The shelves: a wooden cabinet, drawn in the 636x496 units it is shown at.
// The trophies stand on two boards whose tops lie at y 206 and 410.
void DrawShelves(cairo_t* cr)
{
    const double W = 636, H = 496;
    cairo_rectangle(cr, 0, 0, W, H);
    FillLinear(cr, 0, 0, W, 0, {{0, Hex(0x3a2414)}, {0.5, Hex(0x5a3a20)}, {1, Hex(0x3a2414)}});
    // Back panel planks with grain.
    Rng rng(5001);
    // Planks start at 24, 72 and so on to 600, with a gap of one unit between them. The last runs
    // past the cabinet's edge, and the right post, drawn later, covers it.
    for (double x = 24; x < W - 24; x += 48) {
        cairo_rectangle(cr, x, 20, 47, H - 40);
        FillLinear(cr, x, 0, x + 47, 0, {{0, Hex(0x4a2e18)}, {0.5, Hex(0x6a4426)}, {1, Hex(0x42281a)}});
        for (int g = 0; g < 5; ++g) {
            double gx = x + rng.Range(6, 40);
            cairo_move_to(cr, gx, 20);
            cairo_curve_to(cr, gx + rng.Range(-5, 5), 160, gx + rng.Range(-5, 5), 320, gx + rng.Range(-4, 4), H - 20);
            StrokeWith(cr, Hex(0x2a180c, 0.35), 1.2);
        }
    }
    // Warm light behind each shelf row.
    for (double y : {110.0, 314.0}) {
        cairo_save(cr);
        cairo_translate(cr, W / 2, y);
        cairo_scale(cr, 3.2, 1);
        SoftGlow(cr, 0, 0, 110, Hex(0xffd890, 0.35));
        cairo_restore(cr);
    }
    // Frame.
    cairo_rectangle(cr, 0, 0, W, 22);
    cairo_rectangle(cr, 0, H - 22, W, 22);
    FillLinear(cr, 0, 0, 0, 22, {{0, Hex(0x8a5a30)}, {1, Hex(0x4a2e18)}});
    for (double x : {0.0, W - 24}) {
        cairo_rectangle(cr, x, 0, 24, H);
        FillLinear(cr, x, 0, x + 24, 0, {{0, Hex(0x8a5a30)}, {0.5, Hex(0x6a4426)}, {1, Hex(0x3a2414)}});
    }
    // The two boards.
    for (double y : {206.0, 410.0}) {
        // The shadow falls on the back panel below the board. The board itself reaches 8 units
        // over each post, so it must follow the frame.
        cairo_rectangle(cr, 24, y + 16, W - 48, 18);
        FillLinear(cr, 0, y + 16, 0, y + 34, {{0, Hex(0x000000, 0.45)}, {1, Hex(0x000000, 0)}});
        cairo_rectangle(cr, 16, y, W - 32, 16);
        FillLinear(cr, 0, y, 0, y + 16, {{0, Hex(0xc08a50)}, {0.3, Hex(0x9a6a3a)}, {1, Hex(0x4a2e18)}});
        cairo_rectangle(cr, 16, y, W - 32, 2);
        FillWith(cr, Hex(0xf0c890, 0.6));
    }
}

} // namespace

// This stays outside the unnamed namespace: it needs external linkage to be called from other
// files and to replace its weak placeholder.
void MakeTrophies()
{
    SaveAtlas("Trophies\\trophies_0.png",
              {{0, 0, Family::Arcade, 0}, {0, 1, Family::Arcade, 1}, {0, 2, Family::Arcade, 2},
               // Stored in the order tier 1, tier 2, tier 0 (10, 20 and 5 triples).
               {1, 0, Family::Combo, 1}, {1, 1, Family::Combo, 2}, {1, 2, Family::Combo, 0},
               {2, 0, Family::Empty, 0}, {2, 1, Family::Relaxed, 2}});
    SaveAtlas("Trophies\\trophies_1.png",
              {{0, 0, Family::Puzzle, 0}, {0, 1, Family::Puzzle, 1}, {0, 2, Family::Puzzle, 2},
               {1, 0, Family::Story, 0}, {1, 1, Family::Story, 1}, {1, 2, Family::Story, 2},
               {2, 0, Family::Story, 3}, {2, 1, Family::Story, 4}});
    cairo_surface_t* pic = NewPicture(1024, 1024);
    cairo_t* cr = cairo_create(pic);
    cairo_scale(cr, 1024.0 / 636.0, 1024.0 / 496.0);
    DrawShelves(cr);
    cairo_destroy(cr);
    // The noise goes straight onto the finished 1024x1024 texels, so it is not stretched by the
    // scale used for the drawing.
    AddNoise(pic, 0, 0, 1024, 1024, 0.03, 5002);
    SavePicture(pic, PackTrophies, "Trophies\\Shelves.jpg");
}
