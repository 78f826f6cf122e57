// The earth backdrops: the forest gate, the clearing, the mountain gate and
// the final forest with its cliff and stone-ground overlays.
#include "BackdropPaint.h"
#include "BackdropScenes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace backdrop {

namespace {

// The rock face round the mountain gate: layered strata with joints and
// cracks, a fine noise texture, light from the sunset on the right, a few
// ledges with moss, and a darker recess where the gate is carved.
double MountainTop(double x)
{
    // d is -1 at x 200, 0 at 640 and 1 at 1080, so the crest is a parabola from 60 in the middle
    // to 480 at both ends. The two sines add at most 40 either way. y grows downwards here, as
    // everywhere in these pictures.
    const double d = (x - 640) / 440;
    return 60 + 420 * d * d + 25 * std::sin(x / 37) + 15 * std::sin(x / 13);
}

// One stratum boundary k across the face: gently dipping and wavy.
double StratumY(int k, double x)
{
    // The result depends on k and x alone, so the bands, seams, joints and moss that call this
    // separately land on the same curve. Boundaries lie nominally 52 apart; the sine of k makes
    // some strata thicker than others, and the 0.05 slope lowers the right end by 44 against the
    // left.
    return 95 + k * 52 + 14 * std::sin(k * 2.7) + (x - 640) * 0.05 + 9 * std::sin(x / 110 + k * 1.3) + 14 * (Fbm(x / 90, k * 3.1, 3, 1230) - 0.5);
}

// x is the middle of the ledge and y the height of its front top edge. Depth and face height
// follow from the width, so w = 90 gives 9 and 18. The layers go shadow, front, lid, lip, moss,
// each painted over the one before. One generator feeds them in turn, so an added draw changes the
// shapes after it.
void RockLedge(cairo_t* cr, double x, double y, double w, uint32_t seed)
{
    Rng rng(seed);
    const double depth = w * 0.1, face = w * 0.2;
    // The shadow it casts on the face below.
    cairo_save(cr);
    // The shadow sits slightly to the left because the light comes from the right. The translation
    // must come before the scale: the glow is drawn at the origin and squashed to 0.3 of its
    // height about its own centre.
    cairo_translate(cr, x - w * 0.05, y + face + 2);
    cairo_scale(cr, 1, 0.3);
    SoftGlow(cr, 0, 0, w * 0.6, Hex(0x0a0806, 0.55), 1.1);
    cairo_restore(cr);
    // The broken front of the outcrop, then its top lit from the right.
    const int n = 8;
    // Both lists are flat x, y pairs, so point k is at 2k and 2k + 1. With n = 8 the top edge has
    // nine points.
    std::vector<double> front, top;
    for (int k = 0; k <= n; ++k)
        top.insert(top.end(), {x - w / 2 + k * w / n, y + rng.Range(-1.5, 1.5)});
    // The outline runs along the top edge from left to right and then back underneath from right
    // to left, which closes it without crossing itself.
    front = top;
    for (int k = n; k >= 0; --k) {
        const double u = k / (double)n;
        // The sine makes the underside bulge: it hangs 0.35 of the face height at both ends and
        // the whole of it in the middle. For a face of 18 that is 6.3 and 18, before the factor of
        // 0.7 to 1.1.
        front.insert(front.end(), {x - w / 2 + u * w + rng.Range(-3, 3), y + face * (0.35 + 0.65 * std::sin(u * M_PI)) * rng.Range(0.7, 1.1)});
    }
    PolygonPath(cr, front);
    // The trailing true keeps the outline in place for the stroke on the next line; fills without
    // it are followed by a newly built path.
    FillLinear(cr, 0, y, 0, y + face, {{0, Hex(0x6a6054)}, {1, Hex(0x2e2a26)}}, true);
    StrokeWith(cr, Hex(0x1a1612, 0.6), 1.2);
    // The lid starts from the very points the front was built on, so the two meet along the lip
    // with no gap. Its back edge is lifted by the depth and pushed a little to the left.
    std::vector<double> lid = top;
    for (int k = n; k >= 0; --k)
        lid.insert(lid.end(), {top[2 * k] - depth * 0.3 + rng.Range(-2, 2), y - depth + rng.Range(-1.5, 1.5)});
    PolygonPath(cr, lid);
    FillLinear(cr, x - w / 2, 0, x + w / 2, 0, {{0, Hex(0x7a7062)}, {1, Hex(0xb4a48a)}});
    PolygonPath(cr, top);
    cairo_path_t* lip = cairo_copy_path(cr);
    cairo_new_path(cr);
    // The highlight runs as an open line through the jittered front edge, leaving the back of the
    // lid unlit.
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
    // The round cap is set outside any save in this method. MountainFace calls it between its own
    // save and restore, which ends the setting there.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 6; ++k) {
        const double mx = x - w / 2 + w * rng.Range(0.1, 0.85), len = face * rng.Range(0.3, 1.0);
        cairo_move_to(cr, mx, y);
        // A strand starts on the lip; control points one unit to either side bend it into a slight
        // S. It is at most one face height long.
        cairo_curve_to(cr, mx + 1, y + len * 0.4, mx - 1, y + len * 0.7, mx + rng.Range(-2, 2), y + len);
        StrokeWith(cr, Hex(0x3e5a24, 0.8), rng.Range(1, 2));
    }
}

// Builds the mountain from its outline inwards. The outline is copied once and used three times:
// as the body to fill, as the clip for what is laid on the rock, and as the rim light at the end.
// Details come before the large shades, so strata, cracks and ledges darken and warm together.
void MountainFace(cairo_t* cr)
{
    Silhouette(cr, 200, 1080, PH + 10, MountainTop);
    // A fill uses up the current path, so the outline is copied before it. The copy belongs to
    // this method and is freed on its last line.
    cairo_path_t* face = cairo_copy_path(cr);
    FillLinear(cr, 200, 0, 1080, 0,
               {{0, Hex(0x5a544c)}, {0.4, Hex(0x8a8272)}, {0.62, Hex(0xa49a86)}, {0.85, Hex(0x8a7e6c)}, {1, Hex(0x4a443c)}});
    cairo_save(cr);
    // From here to the restore at the end, drawing is cut to the rock. The strips, rectangles and
    // ledges below can therefore run past the crest.
    cairo_append_path(cr, face);
    cairo_clip(cr);
    // Strata: alternate bands a little warmer or cooler, each boundary a dark
    // seam with a lit lip under it.
    for (int k = -1; k < 13; ++k) {
        // A band goes right along boundary k and returns left along k + 1. Starting at -1 covers
        // the rock above boundary 0, and the last band ends at boundary 13, nominally 95 + 13 * 52
        // = 771, near the foot.
        cairo_move_to(cr, 200, StratumY(k, 200));
        for (double x = 208; x <= 1080; x += 8)
            cairo_line_to(cr, x, StratumY(k, x));
        for (double x = 1080; x >= 200; x -= 8)
            cairo_line_to(cr, x, StratumY(k + 1, x));
        cairo_close_path(cr);
        // For k = -1 the remainder is -1, which still counts as true, so the warm and cool bands
        // alternate from the first one on.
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
        // At two units a pixel this covers 880 by 740 units from (200, 40), the full width of the
        // face and down to y 780.
        const int tw = 440, th = 370;
        cairo_surface_t* tex = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
        // Cairo gives the stride in bytes and may pad rows. Dividing by 4 turns it into pixels for
        // the uint32_t pointer, and rows must be stepped by it and not by tw.
        const int stride = cairo_image_surface_get_stride(tex) / 4;
        uint32_t* px = (uint32_t*)cairo_image_surface_get_data(tex);
        for (int v = 0; v < th; ++v)
            for (int u = 0; u < tw; ++u) {
                const double x = 200 + u * 2.0, y = 40 + v * 2.0;
                // The first noise is sampled 2.5 times finer in y than in x, which draws the grain
                // out along the beds. The second adds broad patches.
                const double n = 0.6 * (Fbm(x / 70, y / 28, 5, 1231) - 0.5) + 0.9 * (Fbm(x / 220, y / 150, 3, 1232) - 0.5);
                // The sign of n chooses dark or light and its size becomes the opacity. ARGB32
                // wants colours already multiplied by alpha, so the light colour is scaled by A.
                // For n = 0.2, a is 0.22, A is 56 and the red, green and blue are 52, 49 and 43.
                // Dark pixels are plain black with alpha.
                const double a = std::min(1.0, std::abs(n) * 1.1);
                const uint32_t A = (uint32_t)std::lround(a * 255);
                px[(size_t)v * stride + u] =
                    n < 0 ? A << 24 : (A << 24) | ((A * 240 / 255) << 16) | ((A * 226 / 255) << 8) | (A * 200 / 255);
            }
        // Cairo must be told that the pixels were written directly, or it may go on using what it
        // had stored for the surface.
        cairo_surface_mark_dirty(tex);
        cairo_save(cr);
        // The offset and the factor of 2 repeat the mapping used for sampling above. Change one
        // and the other must follow, or the grain shifts against the rock.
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
            // A joint starts 2 below its upper boundary and covers half to all of the way to 1
            // above the next, so it stays in its stratum at that x. With boundaries at 200 and 252
            // it starts at 202 and ends between 226.5 and 251.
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
        // A crack starts just under the crest. Every step adds at least 14 to y, so it wanders
        // sideways but never turns back up.
        double x = rng.Range(250, 1030), y = MountainTop(x) + 4;
        cairo_move_to(cr, x, y);
        const int steps = rng.Int(6, 11);
        for (int s = 0; s < steps; ++s) {
            x += rng.Range(-14, 14);
            y += rng.Range(14, 30);
            cairo_line_to(cr, x, y);
            // A fork is a side line drawn into the same path. The move back to (x, y) lets the
            // main crack go on from where it branched.
            if (rng.Unit() < 0.25) {
                cairo_line_to(cr, x + rng.Range(-30, 30), y + rng.Range(15, 35));
                cairo_move_to(cr, x, y);
            }
        }
        cairo_path_t* crack = cairo_copy_path(cr);
        StrokeWith(cr, Hex(0x16120e, 0.6), 2.4);
        cairo_save(cr);
        // The light copy is moved right and down, so the dark crack seems to have a lit edge on
        // that side.
        cairo_translate(cr, 1.8, 0.6);
        cairo_append_path(cr, crack);
        StrokeWith(cr, Hex(0xf0dcb8, 0.18), 1.2);
        cairo_restore(cr);
        cairo_path_destroy(crack);
    }
    // Moss in the lower seams.
    for (int k = 0; k < 60; ++k) {
        // Band 6 lies nominally at 95 + 6 * 52 = 407, which keeps the moss off the upper half of
        // the face.
        const int band = rng.Int(6, 12);
        const double x = rng.Range(210, 1070), y = StratumY(band, x) + rng.Range(-2, 4);
        const double r = rng.Range(3, 9);
        Ellipse(cr, x, y, r * 1.6, r * 0.6);
        FillWith(cr, Mix(Hex(0x3a5222, 0.7), Hex(0x6a8436, 0.7), rng.Unit()));
    }
    // Ledges with moss, clear of the gate.
    RockLedge(cr, 385, 300, 90, 1240);
    // The pillars added later reach from 435 to 845. The first ledge ends at 385 + 45 = 430 and
    // the innermost one on the right starts at 877.5, so a wider or shifted ledge can easily end
    // up behind the stonework.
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
    // The stroke is centred on the outline and the clip hides its outer half, so 3.5 of the 7
    // units show, all on the rock.
    cairo_append_path(cr, face);
    cairo_set_line_width(cr, 7);
    // The rim fades from 0.6 on the sunset side to 0.05 on the left. Cairo holds its own reference
    // to the pattern after cairo_set_source, so it can be released right after the stroke.
    cairo_pattern_t* rim = LinearGradient(200, 0, 1080, 0, {{0, Hex(0xffd8a0, 0.05)}, {0.5, Hex(0xffd8a0, 0.3)}, {1, Hex(0xffd8a0, 0.6)}});
    cairo_set_source(cr, rim);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    cairo_restore(cr);
    cairo_path_destroy(face);
}

} // namespace

// ------------------------------------------------------------ forest gate, clearing, mountain gate

void DrawForestGate(cairo_t* cr)
{
    // The scene is painted from far to near, and later layers hide parts of earlier ones. The edge
    // shading must stay last so that it darkens them all.
    Sky(cr, {{0, Hex(0x1e3a2c)}, {0.4, Hex(0x5a7a4a)}, {0.55, Hex(0xe0d090)}, {1, Hex(0x1e2a14)}});
    SoftGlow(cr, 640, 380, 400, Hex(0xfff0b0, 0.7));
    ForestLine(cr, -20, PW + 20, 440, 170, Hex(0x6a8a5a, 0.8), 1001, true);
    MistBand(cr, 380, 480, Hex(0xf0e4b0, 0.5));
    ForestLine(cr, -20, PW + 20, 480, 230, Hex(0x3a5a32), 1002, true);
    Hills(cr, 500, 10, 200, 1003, Hex(0x5a7a30), Hex(0x1e2a12));
    // The path into the forest.
    cairo_move_to(cr, 610, 500);
    // The path widens from 60 units at y 500 to 540 at y 780, which gives the depth. The second
    // curve climbs back to the top, so the points form one loop.
    cairo_curve_to(cr, 560, 600, 420, 700, 360, 780);
    cairo_line_to(cr, 900, 780);
    cairo_curve_to(cr, 820, 700, 700, 600, 670, 500);
    cairo_close_path(cr);
    FillLinear(cr, 0, 500, 0, 768, {{0, Hex(0xc8b078)}, {1, Hex(0x6a5430)}});
    // Two great trees whose limbs meet overhead, and a carved wooden lintel between them.
    const Rgba bark = Hex(0x5a4028);
    // s is the side, -1 or 1, and mirrors the offsets: the trunks stand at 380 and 900, with seeds
    // 1009 and 1011. Both limbs end at (640, 80), where they join into an arch.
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
        // The glow goes down before the disc, so the lantern keeps a crisp edge.
        SoftGlow(cr, 640 + s * 200, 255, 40, Hex(0xffd070, 0.7));
        cairo_arc(cr, 640 + s * 200, 255, 11, 0, 2 * M_PI);
        FillWith(cr, Hex(0xffe8a0));
    }
    // Ivy hanging from the lintel.
    Rng rng(1020);
    for (int i = 0; i < 18; ++i) {
        // x keeps within the lintel, which runs from 360 to 920, so no strand starts in empty air.
        double x = rng.Range(370, 910), len = rng.Range(30, 120);
        cairo_move_to(cr, x, 196);
        cairo_curve_to(cr, x + 8, 196 + len * 0.3, x - 8, 196 + len * 0.7, x, 196 + len);
        StrokeWith(cr, Hex(0x3a6a28), 2);
        // Leaves sit every 12 units until the strand ends. A strand of 30 ends at 226 and gets
        // two, at 205 and 217.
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

// Painted back to front like the forest gate. Each random element has its own fixed seed, so one
// can be changed by its seed without disturbing the rest.
void DrawClearing(cairo_t* cr)
{
    Sky(cr, {{0, Hex(0x5a9ad0)}, {0.45, Hex(0xb8dcec)}, {0.6, Hex(0xf0f0d0)}, {1, Hex(0x4a6a2a)}});
    Cloud(cr, 300, 120, 360, 80, Hex(0xffffff), Hex(0xd8e4ec), 1101, 0.8);
    Cloud(cr, 950, 90, 300, 70, Hex(0xffffff), Hex(0xd8e4ec), 1102, 0.8);
    ForestLine(cr, -20, PW + 20, 420, 180, Hex(0x5a8a5a, 0.85), 1103, false);
    ForestLine(cr, -20, PW + 20, 450, 220, Hex(0x3a6a32), 1104, false);
    // The sunny meadow.
    Hills(cr, 470, 12, 300, 1105, Hex(0x8ab848), Hex(0x3a5a1a));
    // The sunlight is laid on the meadow before the pond and the stump, so it does not wash out
    // their colours.
    EllipseGlow(cr, 640, 560, 500, 140, Hex(0xfff8c0, 0.35));
    // A small pond.
    Ellipse(cr, 820, 600, 170, 40);
    FillLinear(cr, 0, 560, 0, 640, {{0, Hex(0xb8e0f0)}, {1, Hex(0x4a8ab0)}});
    // The fill used up the ellipse, so it is built again for the bank line.
    Ellipse(cr, 820, 600, 170, 40);
    StrokeWith(cr, Hex(0x5a7a3a), 4);
    // An old tree stump and a fallen log.
    PolygonPath(cr, {360, 600, 370, 540, 440, 540, 452, 600});
    FillLinear(cr, 360, 0, 450, 0, {{0, Hex(0x8a6a40)}, {1, Hex(0x4a3420)}});
    // The cut face is 72 wide against the 70 of the trunk's top edge, so it covers the straight
    // edge and makes the stump look round.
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
        // Flowers grow towards the viewer: the radius is 2.5 at y 600 and 6.5 at y 760.
        double x = rng.Range(0, PW), y = rng.Range(600, 760), r = 2.5 + (y - 600) / 40;
        // Places on the pond are dropped and not drawn again, so fewer than 80 flowers may appear.
        // The box is 10 wider and 5 taller on each side than the water's half sizes of 170 and 40.
        if (std::fabs(x - 820) < 180 && std::fabs(y - 600) < 45)
            continue;
        // The bounds must match the four entries of petals.
        Rgba c = petals[rng.Int(0, 3)];
        for (int p = 0; p < 5; ++p) {
            // Five petals stand 72 degrees apart at distance r. Neighbouring centres are about
            // 1.18 r apart and the petals 1.4 r across, so they overlap into a closed flower; the
            // centre is drawn last over the join.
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

// The gate is put together on the finished face: pillars, then the gable on top, the doorway over
// both and the stairs from its sill. These parts share hard-coded coordinates and have to be moved
// together.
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
        // The fill has used up the rectangle, so the path holds just the six joint lines, from y
        // 240 to 540, and one stroke draws them.
        for (int k = 0; k < 6; ++k) {
            cairo_move_to(cr, x - 35, 240 + k * 60);
            cairo_line_to(cr, x + 35, 240 + k * 60);
        }
        StrokeWith(cr, Hex(0x3a342a, 0.5), 2);
    }
    // The gable rests on the pillar tops at y 220 and overhangs their outer edges, 435 and 845, by
    // 15 on each side.
    PolygonPath(cr, {420, 220, 860, 220, 820, 150, 460, 150});
    FillLinear(cr, 0, 150, 0, 220, {{0, Lighter(stone, 0.2)}, {1, Darker(stone, 0.3)}});
    for (int i = 0; i < 5; ++i)
        Rune(cr, 530 + i * 55, 185, 26, i + 3, Hex(0x3a3020, 0.8), 3);
    // The dark doorway with a faint warm glow deep inside.
    cairo_move_to(cr, 530, 580);
    cairo_line_to(cr, 530, 320);
    // With y downwards, the arc from pi to 2 pi passes over the top. It peaks at 320 - 110 = 210,
    // 10 units into the gable, so the doorway has to be drawn after it.
    cairo_arc(cr, 640, 320, 110, M_PI, 2 * M_PI);
    cairo_line_to(cr, 750, 580);
    cairo_close_path(cr);
    FillRadial(cr, 640, 450, 0, 180, {{0, Hex(0x5a3a20)}, {0.5, Hex(0x24180e)}, {1, Hex(0x0a0806)}});
    SoftGlow(cr, 640, 470, 80, Hex(0xffa050, 0.35));
    // Stairs up to the gate.
    for (int i = 0; i < 6; ++i) {
        // The steps are counted from the top down. Step 0 starts at the sill, y 580, and is 260
        // wide; step 5 starts at 740 and is 610 wide, spreading towards the viewer.
        double y = 580 + i * 32, w = 260 + i * 70;
        cairo_rectangle(cr, 640 - w / 2, y, w, 32);
        FillLinear(cr, 0, y, 0, y + 32, {{0, Lighter(stone, 0.1)}, {0.3, stone}, {1, Darker(stone, 0.5)}});
    }
    // Pines on the slopes and in front.
    Pine(cr, 250, 520, 240, Hex(0x2e4a30), 1210);
    // On each side the pines go from far to near, with sizes 240, 320 and 420 on the left, so the
    // nearer ones overlap those behind.
    Pine(cr, 150, 600, 320, Hex(0x2a4428), 1211);
    Pine(cr, 1040, 530, 250, Hex(0x2e4a30), 1212);
    Pine(cr, 1150, 620, 340, Hex(0x2a4428), 1213);
    Pine(cr, 40, 740, 420, Hex(0x22381e), 1214);
    Pine(cr, 1250, 760, 440, Hex(0x22381e), 1215);
    // The two strips leave 420 to 860 open and the middle of the stairs clear. The wider lower
    // steps get blades over their ends.
    Grass(cr, 0, 420, 640, 770, 300, Hex(0x2a3a18), Hex(0x8a9a50), 1216, 20);
    Grass(cr, 860, PW, 640, 770, 300, Hex(0x2a3a18), Hex(0x8a9a50), 1217, 20);
    Motes(cr, 200, 200, 1100, 650, 25, 2, Hex(0xfff0a0, 0.8), 1218);
    EdgeShade(cr, 0.55);
}

// ------------------------------------------------------------ the final forest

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
    // Beyond x 600 the ground falls 3 units for every unit across, 270 by x 690, so the bank
    // breaks off into the abyss.
    Silhouette(cr, -20, 690, PH + 10, [](double x) { return 470 + 40 * std::sin(x / 160) + (x > 600 ? (x - 600) * 3 : 0); });
    FillLinear(cr, 0, 420, 0, PH, {{0, Hex(0x3a2418)}, {1, Hex(0x120a06)}});
    LeafyTree(cr, 216, 500, 420, Hex(0x2a1810), Hex(0x3a3a1e), 1305);
    Pine(cr, 80, 560, 380, Hex(0x1e1a10), 1306);
    // The rocky outcrop where the two fire creatures stand, (445, 220) and (588, 220):
    // its top runs at about y 325, lit from below by their fire.
    const std::vector<double> rock = {300, 520, 330, 430, 372, 352, 400, 330, 440, 322, 470, 326, 510, 318,
                                      560, 322, 600, 316, 630, 326, 660, 350, 690, 420, 720, 520};
    // The list names the points from the lower left over the top to the lower right; closing it
    // draws the base along y 520.
    PolygonPath(cr, rock);
    FillLinear(cr, 300, 300, 720, 520, {{0, Hex(0x5a3e30)}, {0.5, Hex(0x3a2820)}, {1, Hex(0x1a100b)}});
    // The lit strip repeats the outline's points from (372, 352) to (660, 350) and returns just
    // beneath them. A change to the top of the rock has to be made in both lists.
    PolygonPath(cr, {372, 352, 400, 330, 440, 322, 470, 326, 510, 318, 560, 322, 600, 316, 630, 326, 660, 350,
                     600, 346, 520, 340, 440, 344});
    FillLinear(cr, 0, 316, 0, 350, {{0, Hex(0xc07a48)}, {1, Hex(0x6a3e28)}});
    // Broken rock faces: lit facets on the left, shade to the right.
    const double facets[][8] = {{330, 430, 372, 352, 430, 350, 400, 470}, {430, 350, 520, 342, 500, 440, 400, 470},
                                {520, 342, 600, 346, 610, 430, 500, 440}, {600, 346, 660, 350, 690, 420, 610, 430},
                                {300, 520, 330, 430, 400, 470, 380, 520}, {400, 470, 500, 440, 540, 520, 380, 520},
                                {500, 440, 610, 430, 640, 520, 540, 520}, {610, 430, 690, 420, 720, 520, 640, 520}};
    for (int i = 0; i < 8; ++i) {
        // Neighbouring facets share corners, so no gap shows between them. The corner (400, 470),
        // for one, appears in four facets and must be moved in all four.
        PolygonPath(cr, std::vector<double>(facets[i], facets[i] + 8));
        // The facets form two rows of four. k goes 0, 1/3, 2/3, 1 from left to right in each row,
        // from the warm tint to the shade.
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
    // The leaves end at x 560, which leaves the sky over the abyss open.
    Canopy(cr, -40, 560, 40, Hex(0x2a2414), 1308);
    EdgeShade(cr, 0.6);
}

// The cliff in front of the abyss, over the right half (640x768 units).
void DrawCliff(cairo_t* cr)
{
    // The cliff's top edge, shared by the outline, the grassy rim and the roots of the pines, so a
    // change here moves them together. It climbs to the right by 0.18 per unit.
    auto edge = [](double x) { return 500 - x * 0.18 + 18 * std::sin(x / 23) + 10 * std::sin(x / 7); };
    cairo_move_to(cr, 60, 780);
    // The step back from x 100 to 80 makes a small overhang. On the right and at the bottom the
    // outline runs to 660 and 780, past the 640 by 768 picture, so those sides never show.
    cairo_line_to(cr, 100, 640);
    cairo_line_to(cr, 80, 560);
    for (double x = 100; x <= 660; x += 6)
        cairo_line_to(cr, x, edge(x));
    cairo_line_to(cr, 660, 780);
    cairo_close_path(cr);
    cairo_path_t* outline = cairo_copy_path(cr);
    FillLinear(cr, 60, 400, 400, 780, {{0, Hex(0x7a5a44)}, {0.4, Hex(0x4a3428)}, {1, Hex(0x1a120c)}});
    cairo_save(cr);
    // The clip holds the random cracks and the lit left face inside the cliff.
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
    // The clip has to end here, because the grass and pines stand above the edge.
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
    // This dark ground is the colour of the cracks: it shows wherever the shrunken slabs leave it
    // bare.
    VerticalFill(cr, -10, -10, PW + 10, PH + 10, {{0, Hex(0x1a1a20)}, {1, Hex(0x101014)}});
    Rng rng(1501);
    // Slabs of stone on a jittered grid, separated by dark cracks.
    const int cols = 11, rows = 8;
    // Corner (r, c) is at r * 12 + c. The whole grid of 12 by 9 corners is filled first, because a
    // slab also reads the next row and column and must share its corners with its neighbours.
    std::vector<double> gx((cols + 1) * (rows + 1)), gy((cols + 1) * (rows + 1));
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            const int i = r * (cols + 1) + c;
            // Border corners stay unjittered, 40 units outside the picture. Inner columns are
            // about 124 apart and move at most 40, so neighbours stay at least 43 apart and never
            // change places.
            gx[i] = -40 + c * (PW + 80) / cols + (c > 0 && c < cols ? rng.Range(-40, 40) : 0);
            gy[i] = -40 + r * (PH + 80) / rows + (r > 0 && r < rows ? rng.Range(-30, 30) : 0);
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // a and b are the upper corners, d and e the lower ones. The outline below takes them
            // as a, b, e, d; in the order a, b, d, e it would cross itself.
            const int a = r * (cols + 1) + c, b = a + 1, d = a + cols + 1, e = d + 1;
            const double mx = (gx[a] + gx[e]) / 2, my = (gy[a] + gy[e]) / 2;
            auto in = [&](int i, double k) {
                return std::pair<double, double>(mx + (gx[i] - mx) * k, my + (gy[i] - my) * k);
            };
            // One factor serves all four corners, so the slab shrinks evenly towards its middle.
            // At 0.9 a corner 60 units away moves in by 6, and the neighbour's own shrinking adds
            // to the gap.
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
                // The scratches are not clipped to the slab. One that strays to the right or
                // downwards may be covered by slabs painted later.
                double px = mx + rng.Range(-40, 40), py = my + rng.Range(-30, 30);
                cairo_move_to(cr, px, py);
                cairo_line_to(cr, px + rng.Range(-30, 30), py + rng.Range(-25, 25));
                cairo_line_to(cr, px + rng.Range(-30, 30), py + rng.Range(-25, 25));
                StrokeWith(cr, Hex(0x2a2a2e, 0.5), 1.5);
            }
        }
    // Frost and ice crystals of the cave below.
    for (int i = 0; i < 14; ++i) {
        // The crystals wait until the floor is finished, so no slab can cover them.
        double x = rng.Range(40, PW - 40), y = rng.Range(80, PH);
        CrystalCluster(cr, x, y, rng.Range(40, 90), Hex(0x8ad0f0), 1600 + i, 4);
        SoftGlow(cr, x, y - 20, 60, Hex(0x9fe8ff, 0.25));
    }
    EdgeShade(cr, 0.6);
}

} // namespace backdrop
