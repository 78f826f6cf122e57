// The story characters: portraits for the story window's porthole (256x256
// quadrants of two 512x512 JPG sheets, shown at 240x240) and Adam as a full
// figure (512x1024 PNG shown at 170x450, so it is drawn in 170x450 units and
// stretched onto the texture).
#include "Paint.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Neutral has no case of its own: in Features it takes the default branch of both switches and the
// 9.5 eye height. A mood added here without new cases would therefore come out as a neutral face.
// The cheeks in HumanPortrait also read the mood and redden more for Angry.
enum class Mood { Neutral, Smiling, Angry, Surprised };

// The colours of one human character, shared by the portrait and, for Adam, the full figure. The
// constants below fill it by position, so reordering or inserting a colour shifts every later
// value without a compile error. AdamFigure does not use the two bg colours or longHair.
struct Look {
    Rgba skin, skinShade, hair, hairShade, iris, cloth, clothShade, bgInner, bgOuter;
    bool longHair;
};

// The backdrop of a portrait cell: a soft radial light and a few motes.
void PortraitBackground(cairo_t* cr, const Rgba& inner, const Rgba& outer, uint32_t seed)
{
    // Works in cell coordinates and covers the whole 256x256 cell, so it has to run before
    // anything else in a portrait. The light is centred above the middle at (128, 100); the bottom
    // corners, about 202 away, lie just beyond the outer radius of 190.
    cairo_rectangle(cr, 0, 0, 256, 256);
    FillRadial(cr, 128, 100, 10, 190, {{0, inner}, {1, outer}});
    Rng rng(seed);
    // The generator is seeded on entry, so each portrait gets its own repeatable scatter of motes.
    // They stay above y 200, mostly clear of the clothing that is painted over the bottom of the
    // cell.
    for (int i = 0; i < 14; ++i)
        SoftGlow(cr, rng.Range(10, 246), rng.Range(10, 200), rng.Range(8, 22), WithAlpha(Lighter(inner, 0.5), 0.25));
}

// Eyes, brows and mouth for a mood; the face is centred at (cx, cy).
void Features(cairo_t* cr, double cx, double cy, Mood mood, const Rgba& iris, const Rgba& brow, const Rgba& lip,
              const Rgba& lid, double scale = 1.0)
{
    // Everything below is placed relative to (cx, cy) and mostly multiplied by scale. With the
    // portrait's centre (128, 116) and scale 1 the eyes sit at x 105 and 151, y 112.
    const double ex = 23 * scale, ey = cy - 4 * scale;
    // These are half-heights, not full heights: a surprised eye is 24 units tall at scale 1, a
    // smiling one 14 and the others 19.
    const double eyeH = (mood == Mood::Surprised ? 12 : (mood == Mood::Smiling ? 7 : 9.5)) * scale;
    const double eyeW = 12 * scale;
    // The round cap is not reset on return. It lasts until the caller's cairo_restore, so the hair
    // strands that HumanPortrait strokes after this call get round ends too.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // s is the side, -1 for the eye on the left of the picture and 1 for the right. Multiplying x
    // offsets by it mirrors a shape about cx.
    for (int s = -1; s <= 1; s += 2) {
        const double x = cx + s * ex;
        if (mood == Mood::Smiling) {
            // Happy, half-closed eyes: an upward arc with the iris peeking below.
            cairo_save(cr);
            // cairo_clip consumes the path, so the same ellipse is built again for the white fill.
            // The clip is what half-closes the eye: at scale 1 the iris reaches down to ey + 10
            // but is cut off at ey + 8.
            Ellipse(cr, x, ey + 1, eyeW, eyeH);
            cairo_clip(cr);
            Ellipse(cr, x, ey + 1, eyeW, eyeH);
            FillWith(cr, Hex(0xffffff));
            cairo_arc(cr, x, ey + 3, 7 * scale, 0, 2 * M_PI);
            FillWith(cr, iris);
            cairo_arc(cr, x, ey + 3, 3.5 * scale, 0, 2 * M_PI);
            FillWith(cr, Hex(0x101010));
            cairo_restore(cr);
            // Cairo's y axis points down, so angles from 1.1 pi to 1.9 pi run over the top of the
            // circle. At scale 1 the arc peaks at about ey - 6.6 and covers the upper edge of the
            // eye. It is stroked after the restore so that the clip doesn't trim it.
            cairo_arc(cr, x, ey + 6 * scale, eyeW * 1.05, M_PI * 1.1, M_PI * 1.9);
            StrokeWith(cr, Hex(0x2a1a14), 3 * scale);
        } else {
            Ellipse(cr, x, ey, eyeW, eyeH);
            FillWith(cr, Hex(0xffffff));
            // The surprised eye is taller but its iris is smaller, which leaves a wide ring of
            // white around it. That ring is what makes the stare.
            const double ir = (mood == Mood::Surprised ? 6 : 7.5) * scale;
            cairo_save(cr);
            Ellipse(cr, x, ey, eyeW, eyeH);
            cairo_clip(cr);
            cairo_arc(cr, x + s * 0.5, ey + 1, ir, 0, 2 * M_PI);
            FillRadial(cr, x, ey - 2, 0, ir, {{0, Lighter(iris, 0.3)}, {1, Darker(iris, 0.35)}});
            cairo_arc(cr, x + s * 0.5, ey + 1, ir * 0.45, 0, 2 * M_PI);
            FillWith(cr, Hex(0x101010));
            // The lid is a skin-coloured polygon, slanted down towards the nose. For the right eye
            // (s = 1, eyeH 9.5) its edge runs from ey - 5.7 at the outer corner to about ey + 1 at
            // the inner one, and the two factors swap for the left eye. It may overshoot the eye
            // by 2 units because the eye clip is still active.
            if (mood == Mood::Angry) {
                // Lowered upper lids.
                PolygonPath(cr, {x - eyeW - 2, ey - eyeH - 2, x + eyeW + 2, ey - eyeH - 2,
                                 x + eyeW + 2, ey - eyeH * (s > 0 ? 0.6 : -0.1), x - eyeW - 2,
                                 ey - eyeH * (s > 0 ? -0.1 : 0.6)});
                FillWith(cr, lid);
                cairo_move_to(cr, x - eyeW - 2, ey - eyeH * (s > 0 ? -0.1 : 0.6));
                cairo_line_to(cr, x + eyeW + 2, ey - eyeH * (s > 0 ? 0.6 : -0.1));
                StrokeWith(cr, Hex(0x1a0e0a), 3.2 * scale);
            }
            cairo_restore(cr);
            // The highlight is offset up and left on both eyes instead of being mirrored with s,
            // so both reflect one light. It and the outline come after the restore, since the clip
            // would cut away the outer half of the outline.
            cairo_arc(cr, x - 3 * scale, ey - 3 * scale, 2.4 * scale, 0, 2 * M_PI);
            FillWith(cr, Hex(0xffffff, 0.95));
            Ellipse(cr, x, ey, eyeW, eyeH);
            StrokeWith(cr, Hex(0x2a1a14), 2.2 * scale);
            // Upper lash line.
            cairo_save(cr);
            // The arc is built under an unequal scale to make it elliptical, but stroked after the
            // restore. Cairo keeps the path across a restore and applies the pen width in the
            // current scale, so the lash line has an even thickness. Stroking before the restore
            // would also multiply the width by eyeW and eyeH.
            cairo_translate(cr, x, ey);
            cairo_scale(cr, eyeW, eyeH);
            cairo_arc(cr, 0, 0, 1, M_PI * 1.05, M_PI * 1.95);
            cairo_restore(cr);
            StrokeWith(cr, Hex(0x1a0e0a), 3.2 * scale);
        }
        // Brows.
        double inner = 0, outer = 0, lift = 0;
        // inner and outer shift the brow's ends and lift moves all of it; positive values go down.
        // At scale 1 with cy 116 the resting height is y 95, so an angry brow runs from y 102 near
        // the nose up to y 90 at the temple, while a surprised one starts from y 86.
        switch (mood) {
        case Mood::Angry: inner = 7; outer = -5; break;
        case Mood::Surprised: lift = -9; inner = -2; outer = 1; break;
        case Mood::Smiling: lift = -2; inner = -1; outer = 1; break;
        default: break;
        }
        const double by = ey - 17 * scale + lift * scale;
        cairo_move_to(cr, cx + s * 10 * scale, by + inner * scale);
        cairo_curve_to(cr, cx + s * 18 * scale, by - 4 * scale + inner * 0.5 * scale, cx + s * 28 * scale,
                       by - 5 * scale + outer * 0.5 * scale, cx + s * 36 * scale, by + outer * scale);
        StrokeWith(cr, brow, 4.5 * scale);
    }
    // Mouth.
    const double my = cy + 32 * scale;
    switch (mood) {
    // Two curves between the same corners enclose a crescent: the first sags to form the lower
    // lip, the second returns less deeply along the upper one. The fill's last argument keeps the
    // path, so the outline can be stroked without building it again.
    case Mood::Smiling:
        cairo_move_to(cr, cx - 17 * scale, my - 3 * scale);
        cairo_curve_to(cr, cx - 8 * scale, my + 11 * scale, cx + 8 * scale, my + 11 * scale, cx + 17 * scale,
                       my - 3 * scale);
        cairo_curve_to(cr, cx + 8 * scale, my + 3 * scale, cx - 8 * scale, my + 3 * scale, cx - 17 * scale,
                       my - 3 * scale);
        FillWith(cr, Hex(0xffffff), true);
        StrokeWith(cr, Darker(lip, 0.4), 2.2 * scale);
        break;
    // The corners lie 8 units below the control points at scale 1, which turns the mouth down. The
    // default case bends the other way by a much smaller amount.
    case Mood::Angry:
        cairo_move_to(cr, cx - 13 * scale, my + 5 * scale);
        cairo_curve_to(cr, cx - 5 * scale, my - 3 * scale, cx + 5 * scale, my - 3 * scale, cx + 13 * scale,
                       my + 5 * scale);
        StrokeWith(cr, Darker(lip, 0.45), 3.2 * scale);
        break;
    case Mood::Surprised:
        Ellipse(cr, cx, my + 2 * scale, 7 * scale, 9 * scale);
        FillWith(cr, Hex(0x5a1e1e), true);
        StrokeWith(cr, Darker(lip, 0.4), 2 * scale);
        break;
    default:
        cairo_move_to(cr, cx - 11 * scale, my);
        cairo_curve_to(cr, cx - 4 * scale, my + 2.5 * scale, cx + 4 * scale, my + 2.5 * scale, cx + 11 * scale, my);
        StrokeWith(cr, Darker(lip, 0.35), 2.8 * scale);
        break;
    }
}

// A human portrait: shoulders, neck, hair, head and the mood's features.
void HumanPortrait(cairo_t* cr, const Look& look, Mood mood, uint32_t seed)
{
    // The portrait is painted back to front, each layer hiding the rough ends of the one before:
    // background, long hair, clothing, neck, ears, head, features, then the hair on top.
    PortraitBackground(cr, look.bgInner, look.bgOuter, seed);
    const double cx = 128, cy = 116;
    // Long hair behind the head.
    if (look.longHair) {
        // The hair runs down to cy + 160, which is y 276 and past the cell's lower edge. SaveSheet
        // clips each cell, so the surplus never reaches the portrait below.
        cairo_move_to(cr, cx - 62, cy - 20);
        cairo_curve_to(cr, cx - 92, cy + 60, cx - 80, cy + 130, cx - 96, cy + 160);
        cairo_line_to(cr, cx + 96, cy + 160);
        cairo_curve_to(cr, cx + 80, cy + 130, cx + 92, cy + 60, cx + 62, cy - 20);
        cairo_close_path(cr);
        FillLinear(cr, cx - 90, 0, cx + 90, 0, {{0, look.hairShade}, {0.4, look.hair}, {1, look.hairShade}});
    }
    // Shoulders and clothing.
    cairo_move_to(cr, 10, 262);
    // The shoulders start and end at y 262, 6 units below the cell, so their closing edge stays
    // out of sight.
    cairo_curve_to(cr, 14, 205, 60, 186, cx, 184);
    cairo_curve_to(cr, 196, 186, 242, 205, 246, 262);
    cairo_close_path(cr);
    FillLinear(cr, 0, 180, 0, 256, {{0, Lighter(look.cloth, 0.15)}, {1, look.clothShade}});
    // Neck.
    cairo_rectangle(cr, cx - 17, cy + 40, 34, 40);
    // The neck spans y 156 to 196. Its top is hidden by the head, whose chin is at y 182, and its
    // bottom overlaps the clothing that starts at y 184, so no gap can show at either end.
    FillLinear(cr, cx - 17, 0, cx + 17, 0, {{0, look.skinShade}, {0.5, look.skin}, {1, look.skinShade}});
    cairo_move_to(cr, cx - 34, 186);
    // The neckline sags to y 201 at its middle, just under the neck's square lower edge at y 196,
    // and so finishes it off.
    cairo_curve_to(cr, cx - 15, 206, cx + 15, 206, cx + 34, 186);
    StrokeWith(cr, Darker(look.cloth, 0.35), 5);
    // Ears and head.
    for (int s = -1; s <= 1; s += 2) {
        // The ears are drawn before the head, which covers their inner part. They reach cx +/- 63
        // while the head is about 56 wide on each side, so only a narrow rim shows.
        Ellipse(cr, cx + s * 54, cy + 2, 9, 14);
        FillWith(cr, look.skinShade);
    }
    cairo_move_to(cr, cx, cy - 70);
    cairo_curve_to(cr, cx + 44, cy - 70, cx + 58, cy - 38, cx + 56, cy);
    cairo_curve_to(cr, cx + 54, cy + 42, cx + 28, cy + 66, cx, cy + 66);
    cairo_curve_to(cr, cx - 28, cy + 66, cx - 54, cy + 42, cx - 56, cy);
    cairo_curve_to(cr, cx - 58, cy - 38, cx - 44, cy - 70, cx, cy - 70);
    cairo_close_path(cr);
    // The bright centre is shifted up and to the left, which lights the face from that side.
    FillRadial(cr, cx - 14, cy - 16, 8, 80, {{0, Lighter(look.skin, 0.15)}, {0.7, look.skin}, {1, look.skinShade}});
    // Cheeks and nose.
    for (int s = -1; s <= 1; s += 2)
        SoftGlow(cr, cx + s * 32, cy + 18, 14, Hex(0xff8a7a, mood == Mood::Angry ? 0.5 : 0.3));
    cairo_move_to(cr, cx - 2, cy + 4);
    cairo_curve_to(cr, cx - 6, cy + 14, cx - 5, cy + 18, cx + 2, cy + 19);
    StrokeWith(cr, WithAlpha(Darker(look.skinShade, 0.2), 0.8), 2.2);
    // The lid colour must match the face, because an angry lid is painted as a patch over the eye.
    // The hair follows this call and so lies over the brows where they meet.
    Features(cr, cx, cy, mood, look.iris, Darker(look.hair, 0.25), Hex(0xc85a5a), look.skin);
    // Hair on top: a cap with a swept fringe.
    cairo_move_to(cr, cx - 60, cy + (look.longHair ? 30 : -6));
    // With long hair the cap's sides come down to cy + 30 and cover the ears, which end at cy +
    // 16. Short hair stops near cy - 6 and leaves most of each ear visible. The outline starts and
    // ends at the same point, so the longHair test at both ends has to stay the same.
    cairo_curve_to(cr, cx - 66, cy - 60, cx - 30, cy - 86, cx + 6, cy - 84);
    cairo_curve_to(cr, cx + 48, cy - 82, cx + 68, cy - 50, cx + 60, cy + (look.longHair ? 30 : -4));
    cairo_curve_to(cr, cx + 52, cy - 30, cx + 40, cy - 44, cx + 22, cy - 46);
    cairo_curve_to(cr, cx + 10, cy - 34, cx - 14, cy - 30, cx - 30, cy - 40);
    cairo_curve_to(cr, cx - 44, cy - 30, cx - 52, cy - 10, cx - 60, cy + (look.longHair ? 30 : -6));
    cairo_close_path(cr);
    FillLinear(cr, cx - 60, cy - 86, cx + 60, cy, {{0, Lighter(look.hair, 0.25)}, {0.5, look.hair}, {1, look.hairShade}});
    Rng rng(seed + 3);
    // All ten strands are collected in one path and stroked once after the loop. Their colour is
    // half transparent, so stroking them one by one would make the crossings brighter.
    for (int i = 0; i < 10; ++i) {
        double x = cx + rng.Range(-40, 40);
        cairo_move_to(cr, x, cy - 78);
        cairo_curve_to(cr, x + rng.Range(-10, 10), cy - 60, x + rng.Range(-14, 14), cy - 50, x + rng.Range(-16, 16),
                       cy - 40);
    }
    StrokeWith(cr, WithAlpha(Lighter(look.hair, 0.4), 0.5), 1.5);
}

// The values follow the field order of Look; the final true selects the long hair.
const Look kSophie = {Hex(0xf6d2b8), Hex(0xd8a088), Hex(0xc0542a), Hex(0x7a2e16), Hex(0x3a9a5a),
                      Hex(0x5a8ac8), Hex(0x2a4a80), Hex(0xbfe0e8), Hex(0x3a6a8a), true};
// Used by both portraits and by AdamFigure, so a colour changed here keeps his cell pictures and
// full figure alike.
const Look kAdam = {Hex(0xeec4a4), Hex(0xc89274), Hex(0x6a4426), Hex(0x3a2412), Hex(0x6a4a2a),
                    Hex(0x4a7a3a), Hex(0x24401c), Hex(0xe0e8b8), Hex(0x4a6a3a), false};

// Adam wears a leather collar over his tunic.
void AdamCollar(cairo_t* cr)
{
    // The points are in cell coordinates and fit the neck and shoulders of HumanPortrait, so
    // moving those means moving the collar. The inner edge forms a V down to (128, 230) that
    // leaves the neck open, and the outer edge follows it down to y 250.
    PolygonPath(cr, {90, 190, 128, 230, 166, 190, 180, 200, 128, 250, 76, 200});
    FillLinear(cr, 76, 0, 180, 0, {{0, Hex(0x9a6a3a)}, {1, Hex(0x5a3a1e)}});
}

// The tree creature: a bark face under a crown of leaves, amber eyes.
void EntPortrait(cairo_t* cr)
{
    PortraitBackground(cr, Hex(0xc8d8a0), Hex(0x2a4a24), 901);
    const double cx = 128, cy = 124;
    // Branches like antlers.
    for (int s = -1; s <= 1; s += 2) {
        // Branch and twig are two subpaths of one stroke. The twig starts at (cx + s * 60, cy -
        // 92), which is the midpoint of the branch's curve, so the two stay joined only if they
        // are changed together.
        cairo_move_to(cr, cx + s * 30, cy - 60);
        cairo_curve_to(cr, cx + s * 50, cy - 90, cx + s * 70, cy - 100, cx + s * 96, cy - 110);
        cairo_move_to(cr, cx + s * 60, cy - 92);
        cairo_line_to(cr, cx + s * 70, cy - 122);
        StrokeWith(cr, Hex(0x5a3e24), 9);
    }
    // Body / shoulders of roots and bark.
    cairo_move_to(cr, 4, 262);
    cairo_curve_to(cr, 20, 200, 70, 180, cx, 180);
    cairo_curve_to(cr, 186, 180, 236, 200, 252, 262);
    cairo_close_path(cr);
    FillLinear(cr, 0, 180, 0, 256, {{0, Hex(0x6a4a2a)}, {1, Hex(0x2a1a0e)}});
    // The long bark head.
    cairo_move_to(cr, cx - 52, cy + 70);
    cairo_curve_to(cr, cx - 64, cy + 10, cx - 60, cy - 60, cx, cy - 72);
    cairo_curve_to(cr, cx + 60, cy - 60, cx + 64, cy + 10, cx + 52, cy + 70);
    cairo_curve_to(cr, cx + 20, cy + 84, cx - 20, cy + 84, cx - 52, cy + 70);
    cairo_close_path(cr);
    // The fill below consumes the outline, so a copy is kept to clip the bark grooves with. The
    // copy belongs to this function and is destroyed once the clip is no longer needed.
    cairo_path_t* head = cairo_copy_path(cr);
    FillLinear(cr, cx - 60, 0, cx + 60, 0, {{0, Hex(0x5a3c22)}, {0.35, Hex(0x9a7048)}, {1, Hex(0x3a2614)}});
    cairo_save(cr);
    cairo_append_path(cr, head);
    cairo_clip(cr);
    Rng rng(902);
    // The grooves run from cy - 80 to cy + 90, longer than the head, and rely on the clip to end
    // exactly at its outline. Each has a random width, so each needs its own stroke.
    for (int i = 0; i < 16; ++i) {
        double x = cx + rng.Range(-55, 55);
        cairo_move_to(cr, x, cy - 80);
        cairo_curve_to(cr, x + rng.Range(-10, 10), cy - 20, x + rng.Range(-10, 10), cy + 20, x + rng.Range(-6, 6),
                       cy + 90);
        StrokeWith(cr, Hex(0x2a1a0c, 0.5), rng.Range(1.5, 3.5));
    }
    cairo_restore(cr);
    cairo_path_destroy(head);
    // Deep-set glowing eyes under a heavy brow, a knot-hole mouth.
    for (int s = -1; s <= 1; s += 2) {
        // The layers go from a dark socket through a glow to the bright eye. The glow's radius of
        // 20 is larger than the socket, so it also lights the bark around it.
        Ellipse(cr, cx + s * 24, cy - 6, 15, 11);
        FillWith(cr, Hex(0x1a0e06));
        SoftGlow(cr, cx + s * 24, cy - 6, 20, Hex(0xffc040, 0.6));
        Ellipse(cr, cx + s * 24, cy - 6, 7, 6);
        FillWith(cr, Hex(0xffe080));
        cairo_move_to(cr, cx + s * 6, cy - 18);
        cairo_curve_to(cr, cx + s * 20, cy - 26, cx + s * 34, cy - 24, cx + s * 44, cy - 18);
        StrokeWith(cr, Hex(0x3a2412), 7);
    }
    PolygonPath(cr, {cx - 6, cy - 4, cx + 6, cy - 4, cx + 10, cy + 22, cx - 10, cy + 22});
    FillWith(cr, Hex(0x7a5432));
    Ellipse(cr, cx, cy + 40, 16, 8);
    FillWith(cr, Hex(0x1a0e06));
    Ellipse(cr, cx, cy + 40, 16, 8);
    StrokeWith(cr, Hex(0x4a3018), 3);
    // Moss beard and a crown of leaves.
    for (int i = 0; i < 30; ++i) {
        // Angles between 0.15 pi and 0.85 pi point downwards in Cairo, and halving the vertical
        // part flattens the ring into a beard. Straight down, radii of 40 to 60 give y from cy +
        // 60 to cy + 70, which leaves the mouth, ending near cy + 50, uncovered.
        double a = rng.Range(0.15, 0.85) * M_PI, r = rng.Range(40, 60);
        cairo_arc(cr, cx + std::cos(a) * r, cy + 40 + std::sin(a) * r * 0.5, rng.Range(4, 8), 0, 2 * M_PI);
        FillWith(cr, Mix(Hex(0x4a7a2a), Hex(0x8ab04a), rng.Unit()));
    }
    for (int i = 0; i < 26; ++i) {
        // The last term lowers a leaf by a quarter of its distance from the middle, so the crown
        // follows the rounded head: a leaf at cx + 70 sits 17.5 units lower than one at cx.
        double x = cx + rng.Range(-70, 70), y = cy - 70 + rng.Range(-20, 14) + std::fabs(x - cx) * 0.25;
        cairo_save(cr);
        // Each leaf is drawn around the origin after moving and turning the axes. Its gradient
        // turns with it, so the light end stays at the same tip of every leaf.
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.Range(-1.2, 1.2));
        Ellipse(cr, 0, 0, 14, 7);
        FillLinear(cr, -14, 0, 14, 0, {{0, Hex(0x8ac04a)}, {1, Hex(0x3a6a22)}});
        cairo_restore(cr);
    }
}

// A flame tongue rising from (x, y) to height h.
void Flame(cairo_t* cr, double x, double y, double w, double h, double lean, const Rgba& outer, const Rgba& inner)
{
    // The base is w wide and centred on x. lean moves only the upper part, with the tip at (x +
    // lean, y - h), so a negative value bends the flame to the left while its foot stays put.
    cairo_move_to(cr, x - w / 2, y);
    cairo_curve_to(cr, x - w * 0.6, y - h * 0.4, x + lean * 0.3, y - h * 0.6, x + lean, y - h);
    cairo_curve_to(cr, x + lean * 0.2 + w * 0.2, y - h * 0.55, x + w * 0.7, y - h * 0.35, x + w / 2, y);
    cairo_close_path(cr);
    // Both ends fade to nothing, so overlapping flames blend without hard bases or tips. For y 250
    // and h 100 the outer colour is strongest at y 185 and the inner one at y 225. The clear ends
    // keep their own hue and change only in alpha.
    FillLinear(cr, 0, y - h, 0, y, {{0, WithAlpha(outer, 0.0)}, {0.35, outer}, {0.75, inner}, {1, WithAlpha(inner, 0.0)}});
}

// The fire prince: ember skin, a crown, hair of flames, a cold smile.
void FirePrincePortrait(cairo_t* cr)
{
    PortraitBackground(cr, Hex(0x8a2a14), Hex(0x1a0806), 903);
    const double cx = 128, cy = 122;
    Rng rng(904);
    // The flames are drawn before the head, which hides the feet of the middle ones; those further
    // out rely on their faded base. They rise 70 to 120 units from y 92, so the tallest are cut
    // off by the top of the cell.
    for (int i = 0; i < 14; ++i) {
        double x = cx + rng.Range(-70, 70);
        Flame(cr, x, cy - 30, rng.Range(20, 34), rng.Range(70, 120), rng.Range(-20, 20), Hex(0xff6a1a),
              Hex(0xffd040));
    }
    cairo_move_to(cr, 8, 262);
    cairo_curve_to(cr, 14, 200, 60, 184, cx, 184);
    cairo_curve_to(cr, 196, 184, 242, 200, 248, 262);
    cairo_close_path(cr);
    FillLinear(cr, 0, 180, 0, 256, {{0, Hex(0x6a1a10)}, {1, Hex(0x1a0604)}});
    PolygonPath(cr, {80, 190, 128, 240, 176, 190, 170, 214, 128, 256, 86, 214});
    FillWith(cr, Hex(0xe0a030));
    cairo_rectangle(cr, cx - 16, cy + 40, 32, 40);
    FillWith(cr, Hex(0x8a3a1e));
    cairo_move_to(cr, cx, cy - 66);
    cairo_curve_to(cr, cx + 44, cy - 66, cx + 54, cy - 30, cx + 52, cy + 4);
    cairo_curve_to(cr, cx + 48, cy + 40, cx + 24, cy + 66, cx, cy + 68);
    cairo_curve_to(cr, cx - 24, cy + 66, cx - 48, cy + 40, cx - 52, cy + 4);
    cairo_curve_to(cr, cx - 54, cy - 30, cx - 44, cy - 66, cx, cy - 66);
    cairo_close_path(cr);
    FillRadial(cr, cx - 12, cy - 10, 6, 80, {{0, Hex(0xf0905a)}, {0.65, Hex(0xc0502a)}, {1, Hex(0x6a2010)}});
    // Glowing cracks in the skin.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, cx + s * 46, cy + 10);
        cairo_line_to(cr, cx + s * 36, cy + 22);
        cairo_line_to(cr, cx + s * 40, cy + 36);
    }
    // Both cheeks' cracks are gathered in one path and stroked together after the loop.
    StrokeWith(cr, Hex(0xffd060, 0.8), 2);
    // Eyes: burning gold.
    for (int s = -1; s <= 1; s += 2) {
        PolygonPath(cr, {cx + s * 10, cy - 4, cx + s * 24, cy - 12, cx + s * 38, cy - 6, cx + s * 24, cy + 2});
        FillWith(cr, Hex(0xfff0a0));
        // The glow comes between the eye and the pupil. Painted last, it would wash out the dark
        // pupil.
        SoftGlow(cr, cx + s * 24, cy - 5, 18, Hex(0xffd040, 0.6));
        cairo_arc(cr, cx + s * 24, cy - 5, 3, 0, 2 * M_PI);
        FillWith(cr, Hex(0xa02a0a));
        cairo_move_to(cr, cx + s * 8, cy - 16);
        cairo_line_to(cr, cx + s * 38, cy - 22);
        StrokeWith(cr, Hex(0x3a0a04), 5);
    }
    cairo_move_to(cr, cx - 2, cy + 4);
    cairo_curve_to(cr, cx - 6, cy + 14, cx - 4, cy + 18, cx + 3, cy + 19);
    StrokeWith(cr, Hex(0x6a2010), 2.2);
    // A thin, one-sided smile.
    cairo_move_to(cr, cx - 16, cy + 34);
    cairo_curve_to(cr, cx - 4, cy + 38, cx + 10, cy + 36, cx + 20, cy + 28);
    StrokeWith(cr, Hex(0x3a0a04), 3);
    // The crown.
    PolygonPath(cr, {cx - 46, cy - 50, cx - 46, cy - 80, cx - 30, cy - 62, cx - 16, cy - 92, cx, cy - 64, cx + 16,
                     cy - 92, cx + 30, cy - 62, cx + 46, cy - 80, cx + 46, cy - 50});
    // The gradient is fixed to the crown's own height, from its tallest points at cy - 92 to its
    // lower rim at cy - 50. The rim lies below the top of the head at cy - 66 and covers it.
    FillLinear(cr, 0, cy - 92, 0, cy - 50, {{0, Hex(0xfff0a0)}, {0.5, Hex(0xe0a030)}, {1, Hex(0x8a5a14)}});
    for (int i = -1; i <= 1; ++i) {
        cairo_arc(cr, cx + i * 24, cy - 58, 4.5, 0, 2 * M_PI);
        FillWith(cr, i == 0 ? Hex(0xff3a2a) : Hex(0xffa030));
    }
    // The sparks come last and so float over the face as well. They continue the generator used
    // for the flames, so changing the number of flames also rearranges the sparks.
    for (int i = 0; i < 30; ++i)
        SoftGlow(cr, rng.Range(0, 256), rng.Range(0, 256), rng.Range(2, 5), Hex(0xffc060, 0.8));
}

// One sheet of four 256x256 portraits.
void SaveSheet(const std::vector<std::function<void(cairo_t*)>>& cells, const std::string& name)
{
    // cells must hold at least four functions: the loop always runs four times and indexes them
    // unchecked, and any beyond the fourth are ignored.
    cairo_surface_t* pic = NewPicture(512, 512);
    cairo_t* cr = cairo_create(pic);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // Cells fill row by row: i = 1 lands at (256, 0) and i = 2 at (0, 256). The clip is set in
        // sheet coordinates before the origin moves, and it lets the portraits draw past their
        // edges. The restore drops both the clip and any state a portrait left behind, such as its
        // line cap.
        cairo_rectangle(cr, (i % 2) * 256, (i / 2) * 256, 256, 256);
        cairo_clip(cr);
        cairo_translate(cr, (i % 2) * 256, (i / 2) * 256);
        cells[i](cr);
        cairo_restore(cr);
    }
    // Drawing is finished here, so the context is released before the noise is applied to the
    // surface. One pass covers the whole sheet, so the grain is continuous across the cell
    // borders.
    cairo_destroy(cr);
    AddNoise(pic, 0, 0, 512, 512, 0.02, 905);
    SavePicture(pic, PackCharacters, name);
}

// ---------------------------------------------------------------- Adam, full figure

// Adam standing, in 170x450 units (the size he is shown at), feet at y 440.
void AdamFigure(cairo_t* cr)
{
    // Like the portraits, the figure is layered from back to front: shadow, cloak, legs, tunic,
    // belt, collar, arms, neck and head. Nothing fills the background, so the area around him
    // keeps whatever the picture started with.
    const double cx = 85;
    const Look& l = kAdam;
    // Shadow on the ground.
    Ellipse(cr, cx, 440, 52, 8);
    FillWith(cr, Hex(0x000000, 0.35));
    // Cloak behind him.
    cairo_move_to(cr, cx - 36, 96);
    // The cloak is wider than the tunic and ends at y 400, below the tunic's hem at y 290, so it
    // frames him on both sides and behind the legs.
    cairo_curve_to(cr, cx - 60, 200, cx - 66, 320, cx - 58, 400);
    cairo_line_to(cr, cx + 58, 400);
    cairo_curve_to(cr, cx + 66, 320, cx + 60, 200, cx + 36, 96);
    cairo_close_path(cr);
    FillLinear(cr, cx - 60, 0, cx + 60, 0, {{0, Hex(0x5a2a1e)}, {0.5, Hex(0x8a3e26)}, {1, Hex(0x3a1a12)}});
    // Legs and boots.
    for (int s = -1; s <= 1; s += 2) {
        const double lx = cx + s * 16;
        // The legs begin at y 262, 28 units above the tunic's hem, and the boots at y 380 overlap
        // the trousers, which end at y 392. The overlaps keep gaps from opening at the joins.
        PolygonPath(cr, {lx - 13, 262, lx + 13, 262, lx + 11, 392, lx - 11, 392});
        FillLinear(cr, lx - 13, 0, lx + 13, 0, {{0, Hex(0x6a5a44)}, {1, Hex(0x3a3024)}});
        cairo_move_to(cr, lx - 13, 380);
        cairo_line_to(cr, lx + 13, 380);
        cairo_line_to(cr, lx + 14 + s * 8, 432);
        cairo_curve_to(cr, lx + s * 10, 442, lx - 14, 442, lx - 15, 432);
        cairo_close_path(cr);
        FillLinear(cr, lx - 15, 0, lx + 20, 0, {{0, Hex(0x7a4a26)}, {1, Hex(0x3a2210)}});
    }
    // Tunic.
    cairo_move_to(cr, cx - 34, 104);
    cairo_curve_to(cr, cx - 44, 160, cx - 46, 230, cx - 42, 290);
    cairo_line_to(cr, cx + 42, 290);
    cairo_curve_to(cr, cx + 46, 230, cx + 44, 160, cx + 34, 104);
    cairo_close_path(cr);
    FillLinear(cr, cx - 46, 0, cx + 46, 0, {{0, Lighter(l.cloth, 0.2)}, {0.5, l.cloth}, {1, l.clothShade}});
    // Belt with a buckle.
    cairo_rectangle(cr, cx - 43, 214, 86, 14);
    FillWith(cr, Hex(0x5a3a1e));
    cairo_rectangle(cr, cx - 8, 212, 16, 18);
    StrokeWith(cr, Hex(0xd8b050), 3);
    // Leather collar.
    PolygonPath(cr, {cx - 34, 104, cx, 140, cx + 34, 104, cx + 40, 116, cx, 152, cx - 40, 116});
    FillLinear(cr, cx - 40, 0, cx + 40, 0, {{0, Hex(0x9a6a3a)}, {1, Hex(0x5a3a1e)}});
    // Arms hanging at his sides.
    for (int s = -1; s <= 1; s += 2) {
        const double ax = cx + s * 42;
        cairo_move_to(cr, ax - s * 6, 108);
        cairo_curve_to(cr, ax + s * 10, 130, ax + s * 12, 190, ax + s * 8, 250);
        // The sleeve is the same curve stroked twice, 22 units wide in shade and then 17 in cloth
        // colour, which leaves a dark edge of 2.5 on each side. Both copies of the curve must stay
        // identical.
        StrokeWith(cr, l.clothShade, 22);
        cairo_move_to(cr, ax - s * 6, 108);
        cairo_curve_to(cr, ax + s * 10, 130, ax + s * 12, 190, ax + s * 8, 250);
        StrokeWith(cr, l.cloth, 17);
        cairo_arc(cr, ax + s * 8, 262, 10, 0, 2 * M_PI);
        FillRadial(cr, ax + s * 6, 258, 1, 12, {{0, l.skin}, {1, l.skinShade}});
        cairo_rectangle(cr, ax + s * 8 - 10, 240, 20, 10);
        FillWith(cr, Hex(0x7a4a26));
    }
    // Neck and head.
    cairo_rectangle(cr, cx - 9, 84, 18, 24);
    FillWith(cr, l.skinShade);
    cairo_save(cr);
    // This offset puts the portrait's head centre (128, 116) on (85, 58) after scaling by 0.42: 85
    // - 53.76 + 128 * 0.42 gives 85. The code below can then use portrait coordinates. The chin
    // ends up near y 86, over the top of the neck at y 84.
    cairo_translate(cr, cx - 128 * 0.42, 58 - 116 * 0.42);
    cairo_scale(cr, 0.42, 0.42);
    // The head of the portrait, drawn small: ears, face, features and hair.
    const double hx = 128, hy = 116;
    for (int s = -1; s <= 1; s += 2) {
        Ellipse(cr, hx + s * 54, hy + 2, 9, 14);
        FillWith(cr, l.skinShade);
    }
    Ellipse(cr, hx, hy - 2, 56, 68);
    FillRadial(cr, hx - 14, hy - 16, 8, 80, {{0, Lighter(l.skin, 0.15)}, {0.7, l.skin}, {1, l.skinShade}});
    // The face is drawn 15 percent larger in proportion to the head than in the portraits; with
    // the 0.42 scale its features come out at about 0.48 of portrait size.
    Features(cr, hx, hy, Mood::Neutral, l.iris, Darker(l.hair, 0.25), Hex(0xc85a5a), l.skin, 1.15);
    // This is the short-haired outline of HumanPortrait with the same numbers, so a change to his
    // hair has to be made in both places.
    cairo_move_to(cr, hx - 60, hy - 6);
    cairo_curve_to(cr, hx - 66, hy - 60, hx - 30, hy - 86, hx + 6, hy - 84);
    cairo_curve_to(cr, hx + 48, hy - 82, hx + 68, hy - 50, hx + 60, hy - 4);
    cairo_curve_to(cr, hx + 52, hy - 30, hx + 40, hy - 44, hx + 22, hy - 46);
    cairo_curve_to(cr, hx + 10, hy - 34, hx - 14, hy - 30, hx - 30, hy - 40);
    cairo_curve_to(cr, hx - 44, hy - 30, hx - 52, hy - 10, hx - 60, hy - 6);
    cairo_close_path(cr);
    FillLinear(cr, hx - 60, hy - 86, hx + 60, hy, {{0, Lighter(l.hair, 0.25)}, {0.5, l.hair}, {1, l.hairShade}});
    cairo_restore(cr);
}

// The same figure wreathed in fire.
void AdamInFlames(cairo_t* cr)
{
    // The figure, darkened and reddened by the blaze.
    cairo_push_group(cr);
    // AdamFigure runs twice: this first group is painted as it is, while the second is kept as a
    // pattern and used only for its shape.
    AdamFigure(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_push_group(cr);
    AdamFigure(cr);
    cairo_pattern_t* figure = cairo_pop_group(cr);
    // cairo_mask uses only the alpha of the figure, so the dark red tints him and not the space
    // around him. Where he is opaque, 30 percent of his own colour remains. The popped group
    // belongs to this function and has to be destroyed after use.
    cairo_set_source_rgba(cr, 0.35, 0.07, 0.01, 0.7);
    cairo_mask(cr, figure);
    cairo_pattern_destroy(figure);
    // A glow behind and tongues of fire all over.
    cairo_save(cr);
    // DEST_OVER paints beneath what is already there, so the glow ends up behind the figure
    // although it is drawn later. The restore below brings back the normal operator; without it
    // the flames would go behind him too.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
    cairo_translate(cr, 85, 250);
    // Squeezing the width turns the round glow into an upright ellipse, about 90 units to each
    // side and 200 up and down.
    cairo_scale(cr, 0.45, 1.0);
    SoftGlow(cr, 0, 0, 200, Hex(0xff8a2a, 0.75));
    cairo_restore(cr);
    Rng rng(950);
    for (int i = 0; i < 46; ++i) {
        double x = 85 + rng.Range(-55, 55);
        double y = rng.Range(120, 445);
        // Flames grow with their distance down the figure: the factor is 0.6 at y 120 and about
        // 1.14 at y 445. Heights therefore range from 30 to 72 at the shoulders and from about 57
        // to 137 at the feet.
        double h = rng.Range(50, 120) * (0.6 + (y - 120) / 600);
        Flame(cr, x, y, rng.Range(14, 28), h, rng.Range(-14, 14), Hex(0xff5a10, 0.85), Hex(0xffd040, 0.9));
    }
    for (int i = 0; i < 16; ++i) {
        // A second, smaller set with paler cores covers the head and shoulders, where the first
        // loop places no bases above y 120.
        double x = 85 + rng.Range(-40, 40);
        Flame(cr, x, rng.Range(60, 140), rng.Range(10, 20), rng.Range(40, 80), rng.Range(-10, 10), Hex(0xff7a1a, 0.8),
              Hex(0xfff0a0, 0.9));
    }
    for (int i = 0; i < 30; ++i)
        SoftGlow(cr, 85 + rng.Range(-70, 70), rng.Range(10, 440), rng.Range(3, 6), Hex(0xffd080, 0.9));
}

// draw must work in 170x450 units; the scaling to the texture happens here.
void SaveFigure(void (*draw)(cairo_t*), const std::string& name)
{
    cairo_surface_t* pic = NewPicture(512, 1024);
    cairo_t* cr = cairo_create(pic);
    // The two factors differ, about 3.01 across and 2.28 down, so a circle of radius 10 becomes
    // roughly 30 by 23 pixels. Showing the texture at 170x450 undoes the stretch, so the figure
    // must not be corrected for it.
    cairo_scale(cr, 512.0 / 170.0, 1024.0 / 450.0);
    draw(cr);
    cairo_destroy(cr);
    SavePicture(pic, PackCharacters, name);
}

} // namespace

// The position of a function in each list decides its quadrant on the sheet, so reordering them
// moves faces to other cells. Seeds are fixed, and each human portrait has its own, so its motes
// and hair strands differ from the others'.
void MakeCharacters()
{
    // Sophie: angry, neutral, smiling, surprised (left to right, top to bottom).
    SaveSheet({[](cairo_t* cr) { HumanPortrait(cr, kSophie, Mood::Angry, 801); },
               [](cairo_t* cr) { HumanPortrait(cr, kSophie, Mood::Neutral, 802); },
               [](cairo_t* cr) { HumanPortrait(cr, kSophie, Mood::Smiling, 803); },
               [](cairo_t* cr) { HumanPortrait(cr, kSophie, Mood::Surprised, 804); }},
              "Characters\\Sophie.jpg");
    // Adam neutral and smiling, the tree creature, the fire prince.
    SaveSheet({[](cairo_t* cr) {
                   // The collar goes on after the portrait because it has to cover the clothing
                   // that HumanPortrait paints.
                   HumanPortrait(cr, kAdam, Mood::Neutral, 811);
                   AdamCollar(cr);
               },
               [](cairo_t* cr) {
                   HumanPortrait(cr, kAdam, Mood::Smiling, 812);
                   AdamCollar(cr);
               },
               EntPortrait, FirePrincePortrait},
              "Characters\\Mixed.jpg");
    // AdamInFlames draws AdamFigure itself, so both pictures show the same pose at the same place,
    // and changes to the figure reach both.
    SaveFigure(AdamFigure, "Characters\\Adam_Full.png");
    SaveFigure(AdamInFlames, "Characters\\Adam_Fire.png");
}
