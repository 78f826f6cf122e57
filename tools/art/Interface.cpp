// Pack 2, "GUI\": cursors, buttons, help buttons and markers, bars and
// flares, power-up icons, board frames and outline pieces, windows and
// panels. Three looks: Ice (deep blue, faceted, cyan rims), Air (slate
// violet with pale glowing rims), Earth (sandstone and wood, warm gold).
#include "Paint.h"

#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

// Code that picks a look by if and else tests Ice and Air by name and lets Earth take the last
// branch, or tests Earth and lets the other two share one. A new theme would drop into those
// branches without an error.
enum Theme { Ice, Air, Earth };

// LookOf fills this by position, and the fields share one type, so reordering them would still
// compile but swap colours silently. Keep the order here and the three initialisers in step.
struct Look {
    // The panel colours carry an alpha from 0.92 to 0.97, so a little of what lies behind a window
    // shows through it.
    Rgba panelTop, panelBottom; // window interiors
    Rgba rim, rimDark;          // borders
    Rgba accent;                // gems, glows
    Rgba plateTop, plateBottom; // button plates
};

// Returns a fresh copy, so callers may lighten or darken the colours freely. Earth shares its case
// with default, which gives a value outside the enum a look as well.
Look LookOf(Theme t)
{
    switch (t) {
    case Ice:
        return {Hex(0x173a6a, 0.94), Hex(0x081a38, 0.96), Hex(0x9ae4ff), Hex(0x1c4a7a), Hex(0x4ac8ff),
                Hex(0x1d4c84), Hex(0x0a2048)};
    case Air:
        return {Hex(0x6a6aa8, 0.92), Hex(0x34346a, 0.95), Hex(0xf2f0ff), Hex(0x8a84c0), Hex(0xd8c8ff),
                Hex(0x6e66a8), Hex(0x3e3878)};
    case Earth:
    default:
        return {Hex(0x5a3a1e, 0.95), Hex(0x2e1c0c, 0.97), Hex(0xe0b868), Hex(0x5a3812), Hex(0xf0c050),
                Hex(0xf2e0b4), Hex(0xc8a870)};
    }
}

// Gives the drawing a context of its own. Operator, clip, fill rule and transform therefore end
// with the call, while the pixels stay, so several calls on one picture build up layer by layer.
void WithContext(cairo_surface_t* pic, const std::function<void(cairo_t*)>& draw)
{
    cairo_t* cr = cairo_create(pic);
    draw(cr);
    cairo_destroy(cr);
}

// Clip to a rectangle and move the origin there.
void InRect(cairo_t* cr, double x, double y, double w, double h, const std::function<void(cairo_t*)>& draw)
{
    // The save and restore pair undoes the clip, the move and whatever line caps, operators or
    // fill rules the callback sets. Without it each cell of a sheet would be clipped to the cells
    // before it as well.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // The move comes after the clip, so the rectangle is in the caller's coordinates and the
    // callback then sees its own corner as (0, 0).
    cairo_translate(cr, x, y);
    draw(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- cursors

// The arrow, tip at (1, 1); the head has a socket at (15, 27) where the gem shows.
void ArrowPath(cairo_t* cr)
{
    // The list holds x, y pairs. The points (13, 40), (24, 61), (34, 56) and (23, 36) make the
    // tail; the lowest, y = 61, leaves room for half of the 4.5 wide shadow stroke inside a 64
    // pixel cell.
    PolygonPath(cr, {1, 1, 1, 50, 13, 40, 24, 61, 34, 56, 23, 36, 42, 34});
}

// Three layers: a dark stroke 4.5 wide, the body, then an edge 2 wide, which leaves 1.25 pixels of
// dark outside the edge. The path is laid again after the first stroke because that stroke uses it
// up; the fill passes true to keep it for the edge.
void Arrow(cairo_t* cr, const Rgba& body, const Rgba& edge, bool socket)
{
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    ArrowPath(cr);
    StrokeWith(cr, {0, 0, 0, 0.55}, 4.5);
    ArrowPath(cr);
    FillLinear(cr, 0, 0, 40, 60, {{0, Lighter(body, 0.5)}, {0.5, body}, {1, Darker(body, 0.35)}}, true);
    StrokeWith(cr, edge, 2);
    if (socket) {
        // CLEAR turns the socket fully transparent instead of painting it, so what is drawn
        // beneath the arrow can show through. OVER must be back before the rim is stroked, or the
        // rim would be erased too.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        RegularPolygon(cr, 15, 27, 7.5, 4, 0);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        RegularPolygon(cr, 15, 27, 8.5, 4, 0);
        StrokeWith(cr, edge, 1.5);
    }
    cairo_restore(cr);
}

// The gem is drawn round the origin after the move, so stretching leaves its centre in place. For
// Air, radius 13 with factors 0.95 and 1.85 spans at most 12.35 by 24.05 from (14.5, 26.5), which
// stays inside the 29 by 53 cell.
void WhiteGem(cairo_t* cr, double cx, double cy, double r, int sides, double sx = 1, double sy = 1)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, sx, sy);
    // A quarter turn would leave a four-sided outline as it is, but it does change how the
    // six-sided Earth gem stands.
    FacetedGem(cr, 0, 0, r, sides, Hex(0xd8d8d8), sides == 4 ? 0 : -M_PI / 2, 0.45);
    cairo_restore(cr);
}

// The crown starts 8 pixels above the case whatever the radius, so the caller needs cy - r - 8 to
// be at least 0. Ice has 34 - 24 - 8 = 2, the other two 36 - 21 - 8 = 7.
void Stopwatch(cairo_t* cr, double cx, double cy, double r, const Rgba& trim)
{
    cairo_save(cr);
    // Crown and buttons.
    RoundedRect(cr, cx - 4, cy - r - 8, 8, 7, 2);
    FillWith(cr, Hex(0xdedede));
    cairo_save(cr);
    // Moving to the rim at the upper right and then turning by 45 degrees lets the side button be
    // drawn as an upright rectangle that ends up pointing outward.
    cairo_translate(cr, cx + r * 0.72, cy - r * 0.72);
    cairo_rotate(cr, M_PI / 4);
    RoundedRect(cr, -3, -5, 6, 6, 1.5);
    FillWith(cr, Hex(0xcfcfcf));
    cairo_restore(cr);
    // Case and face: light, so the alarm tint reads.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    FillRadial(cr, cx - r * 0.3, cy - r * 0.3, 0, r * 1.3, {{0, Hex(0xffffff)}, {0.7, Hex(0xe6e6e6)}, {1, Hex(0xb8b8b8)}});
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    StrokeWith(cr, trim, 3);
    cairo_arc(cr, cx, cy, r - 4, 0, 2 * M_PI);
    FillWith(cr, Hex(0xfbfbfb));
    // Twelve ticks, 30 degrees apart, gathered in one path and stroked once. Where i divides by 3
    // the tick runs from r - 6 to r - 10, four pixels long; the others stop at r - 8.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_move_to(cr, cx + (r - 6) * std::cos(a), cy + (r - 6) * std::sin(a));
        cairo_line_to(cr, cx + (r - (i % 3 ? 8 : 10)) * std::cos(a), cy + (r - (i % 3 ? 8 : 10)) * std::sin(a));
    }
    StrokeWith(cr, Hex(0x707070), 1.2);
    // Set after the ticks are stroked, so they keep their square ends and the hands get round
    // ones. With r = 24 the long hand is 15 pixels and the short one about 9.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - (r - 9));
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + (r - 12) * 0.7, cy + (r - 12) * 0.3);
    StrokeWith(cr, Hex(0x404040), 2);
    cairo_restore(cr);
}

// One sheet with a row per theme: arrow, gem, stopwatch. In Ice and Earth the gem is centred at
// (15, 27) of its cell, the same spot as the arrow's socket, so the two line up when the cells are
// laid over each other. Moving the socket means moving the gem too.
void MakeCursors()
{
    cairo_surface_t* pic = NewPicture(256, 256);
    WithContext(pic, [](cairo_t* cr) {
        // Ice: cyan arrow; white gem at the socket.
        InRect(cr, 1, 1, 64, 64, [](cairo_t* c) { Arrow(c, Hex(0x5ac8f0), Hex(0xe0f8ff), true); });
        InRect(cr, 66, 1, 64, 64, [](cairo_t* c) { WhiteGem(c, 15, 27, 11, 4); });
        InRect(cr, 131, 1, 64, 64, [](cairo_t* c) { Stopwatch(c, 32, 34, 24, Hex(0x8ab8d8)); });
        // Air: a pale arrow; the tall gem rides beside it.
        InRect(cr, 1, 65, 64, 64, [](cairo_t* c) { Arrow(c, Hex(0xe8e4ff), Hex(0x8a80c8), false); });
        InRect(cr, 87, 70, 29, 53, [](cairo_t* c) { WhiteGem(c, 14.5, 26.5, 13, 4, 0.95, 1.85); });
        InRect(cr, 139, 71, 49, 64, [](cairo_t* c) { Stopwatch(c, 24.5, 36, 21, Hex(0xb8b0e8)); });
        // Earth: a bronze arrow over its gem.
        InRect(cr, 6, 137, 60, 64, [](cairo_t* c) { Arrow(c, Hex(0xc08a40), Hex(0xffe0a0), true); });
        InRect(cr, 79, 138, 60, 64, [](cairo_t* c) { WhiteGem(c, 15, 27, 11, 6); });
        InRect(cr, 139, 142, 49, 64, [](cairo_t* c) { Stopwatch(c, 24.5, 36, 21, Hex(0xc8a060)); });
    });
    SavePicture(pic, PackInterface, "GUI\\cur.png");
}

// ---------------------------------------------------------------- buttons

enum PlateState { Idle, Pressed, Hover };

// Layers from back to front: shadow, rim, body, gloss, end ornaments, hover line. Sizes follow w
// and h, but the margins are fixed: at h = 64 the rim covers rows 2 to 60 and the body, inset by
// 3, rows 5 to 57.
void Plate(cairo_t* cr, Theme t, PlateState s, double w, double h)
{
    const Look L = LookOf(t);
    const double r = h * 0.38;
    // One pixel more when pressed narrows the body and thickens the rim; the gloss and hover line
    // use the same inset, and the ornaments move inward with it.
    const double inset = s == Pressed ? 4 : 3;
    Rgba top = L.plateTop, bottom = L.plateBottom;
    if (s == Hover) {
        top = Lighter(top, 0.18);
        bottom = Lighter(bottom, 0.12);
    } else if (s == Pressed) {
        // The lighter colour moves to the bottom, which makes the plate look sunken. The darkening
        // after the swap therefore falls on what was the bottom colour.
        std::swap(top, bottom);
        top = Darker(top, 0.1);
    }
    cairo_save(cr);
    // Shadow, rim and body.
    RoundedRect(cr, 3, 5, w - 6, h - 7, r);
    FillWith(cr, {0, 0, 0, 0.35});
    RoundedRect(cr, 2, 2, w - 4, h - 6, r);
    FillLinear(cr, 0, 0, 0, h, {{0, Lighter(L.rim, 0.2)}, {1, L.rimDark}});
    // The radius shrinks by the inset, so the body's corners run parallel to the rim's. At h = 64
    // that is 24.32 outside and 21.32 inside.
    RoundedRect(cr, 2 + inset, 2 + inset, w - 4 - 2 * inset, h - 6 - 2 * inset, r - inset);
    FillLinear(cr, 0, 2 + inset, 0, h - 4 - inset, {{0, top}, {1, bottom}});
    // Gloss on the upper half.
    if (s != Pressed) {
        // The gloss keeps 4 pixels clear of the body at both ends: with w = 255 and inset 3 the
        // body spans 5 to 250 and the gloss 9 to 246.
        RoundedRect(cr, 2 + inset + 4, 2 + inset + 1, w - 12 - 2 * inset, (h - 6) * 0.42, r * 0.7);
        FillLinear(cr, 0, 3 + inset, 0, 3 + inset + (h - 6) * 0.42, {{0, {1, 1, 1, 0.32}}, {1, {1, 1, 1, 0.04}}});
    }
    // Theme ornaments at both ends.
    for (int side = 0; side < 2; ++side) {
        // The two centres mirror each other. For w = 255, h = 64 and inset 3 they lie at about
        // 26.9 and 228.1.
        double cx = side == 0 ? 2 + inset + r * 0.9 : w - 2 - inset - r * 0.9;
        double cy = (h - 4) / 2;
        if (t == Ice)
            FacetedGem(cr, cx, cy, h * 0.13, 4, s == Hover ? Hex(0x9af0ff) : L.accent, 0, 0.4);
        else if (t == Air)
            SoftGlow(cr, cx, cy, h * 0.22, WithAlpha(L.accent, s == Hover ? 1.0 : 0.75));
        else {
            cairo_arc(cr, cx, cy, h * 0.09, 0, 2 * M_PI);
            FillRadial(cr, cx - 1, cy - 1, 0, h * 0.1, {{0, Hex(0xfff0c0)}, {1, Hex(0x8a5a20)}});
        }
    }
    // Drawn last so that the line lies over the gloss and the ornaments. It repeats the body's
    // rectangle exactly, so a change to one must be made to the other.
    if (s == Hover) {
        RoundedRect(cr, 2 + inset, 2 + inset, w - 4 - 2 * inset, h - 6 - 2 * inset, r - inset);
        StrokeWith(cr, WithAlpha(t == Earth ? Hex(0xfff0c0) : L.accent, 0.9), 2);
    }
    cairo_restore(cr);
}

// A round help button with a question mark.
void HelpButton(cairo_t* cr, Theme t, bool lit)
{
    const Look L = LookOf(t);
    // Centre of the 40 by 40 cell the callers give. The lit glow has radius 20 and just reaches
    // the cell's edge, so a larger one would be cut off square.
    const double c = 20;
    if (lit)
        SoftGlow(cr, c, c, 20, WithAlpha(L.accent, 0.9), 1.4);
    cairo_arc(cr, c, c, 15.5, 0, 2 * M_PI);
    FillWith(cr, lit ? Lighter(L.rim, 0.3) : L.rim);
    // The smaller disc over the first leaves a rim 2.5 pixels wide, from 13 to 15.5.
    cairo_arc(cr, c, c, 13, 0, 2 * M_PI);
    Rgba body = t == Ice ? Hex(0x2a78c8) : t == Air ? Hex(0x8a5ad0) : Hex(0x3a8a30);
    if (lit)
        body = Lighter(body, 0.3);
    FillRadial(cr, c - 4, c - 5, 0, 18, {{0, Lighter(body, 0.45)}, {1, Darker(body, 0.3)}});
    OutlinedText(cr, "?", c, c + 7.5, 21, {1, 1, 1, 1}, {0, 0, 0, 0.6}, 1.5, true, true);
}

// A level marker: done shows a lit gem with a tick, not done an empty socket.
void Marker(cairo_t* cr, Theme t, bool done)
{
    // Centre of the 42 by 42 cell. The discs of radius 18 and 15 leave a metal ring 3 pixels wide,
    // the same for both states.
    const double c = 21;
    Rgba body = t == Ice ? Hex(0x38a8f8) : t == Air ? Hex(0xa070f0) : Hex(0x48b838);
    cairo_arc(cr, c, c, 18, 0, 2 * M_PI);
    FillLinear(cr, 0, 3, 0, 39, {{0, Hex(0xe8e8e8)}, {1, Hex(0x707070)}});
    // This path is laid once for both branches; whichever is taken starts by filling it.
    cairo_arc(cr, c, c, 15, 0, 2 * M_PI);
    if (done) {
        FillRadial(cr, c - 5, c - 6, 0, 20, {{0, Lighter(body, 0.5)}, {0.6, body}, {1, Darker(body, 0.4)}});
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_move_to(cr, c - 8, c + 1);
        cairo_line_to(cr, c - 2, c + 7);
        cairo_line_to(cr, c + 9, c - 7);
        // The path is kept for the second stroke. White 3.5 wide over dark 6 wide leaves 1.25
        // pixels of shadow on either side of the tick.
        StrokeWith(cr, {0, 0, 0, 0.45}, 6, true);
        StrokeWith(cr, {1, 1, 1, 1}, 3.5);
    } else {
        // The gradient's centre sits to the lower right here and to the upper left when done.
        // Together with the dark arc over the upper left quarter, this makes the socket look
        // hollow instead of domed.
        FillRadial(cr, c + 3, c + 4, 0, 20, {{0, Darker(body, 0.55)}, {1, Darker(body, 0.85)}});
        cairo_arc(cr, c, c, 15, M_PI, 1.5 * M_PI);
        StrokeWith(cr, {0, 0, 0, 0.5}, 2);
    }
}

// Ice and Air share the first sheet, left and right half; Earth has the second to itself. The
// rectangles are the layout of the sheets, so whatever cuts the buttons out must use the same
// numbers.
void MakeButtons()
{
    cairo_surface_t* pic = NewPicture(512, 256);
    WithContext(pic, [](cairo_t* cr) {
        // The order of the states is the order of the rows from top to bottom and must match the
        // row tables below.
        const PlateState states[] = {Idle, Pressed, Hover};
        const int iceY[] = {1, 66, 131};
        // These rows touch, 0 to 63, 64 to 127 and 128 to 191, while the Ice rows leave one row
        // free between them. Plate keeps its outermost pixels clear, so touching plates do not run
        // into each other.
        const int airY[] = {0, 64, 128};
        for (int i = 0; i < 3; ++i) {
            // The Ice plates end at column 255 and the Air ones start at 257:
            // column 256 is shared by both rectangles.
            InRect(cr, 1, iceY[i], 255, 64, [&](cairo_t* c) { Plate(c, Ice, states[i], 255, 64); });
            InRect(cr, 257, airY[i], 255, 64, [&](cairo_t* c) { Plate(c, Air, states[i], 255, 64); });
        }
        // Mind the order within a pair: markers come done first, help buttons come unlit first.
        InRect(cr, 15, 202, 42, 42, [](cairo_t* c) { Marker(c, Ice, true); });
        InRect(cr, 65, 202, 42, 42, [](cairo_t* c) { Marker(c, Ice, false); });
        InRect(cr, 126, 204, 40, 40, [](cairo_t* c) { HelpButton(c, Ice, false); });
        InRect(cr, 173, 204, 40, 40, [](cairo_t* c) { HelpButton(c, Ice, true); });
        InRect(cr, 280, 205, 42, 42, [](cairo_t* c) { Marker(c, Air, true); });
        InRect(cr, 330, 205, 42, 42, [](cairo_t* c) { Marker(c, Air, false); });
        InRect(cr, 390, 206, 40, 40, [](cairo_t* c) { HelpButton(c, Air, false); });
        InRect(cr, 437, 206, 40, 40, [](cairo_t* c) { HelpButton(c, Air, true); });
    });
    SavePicture(pic, PackInterface, "GUI\\btn.png");

    // The variable is simply reused. Nothing in these functions touches or destroys a picture once
    // it has gone to SavePicture, and new code should keep to that.
    pic = NewPicture(256, 256);
    WithContext(pic, [](cairo_t* cr) {
        const PlateState states[] = {Idle, Pressed, Hover};
        const int y[] = {0, 66, 131};
        for (int i = 0; i < 3; ++i)
            InRect(cr, 0, y[i], 256, 64, [&](cairo_t* c) { Plate(c, Earth, states[i], 256, 64); });
        InRect(cr, 10, 201, 42, 42, [](cairo_t* c) { Marker(c, Earth, true); });
        InRect(cr, 60, 201, 42, 42, [](cairo_t* c) { Marker(c, Earth, false); });
        InRect(cr, 129, 204, 40, 40, [](cairo_t* c) { HelpButton(c, Earth, false); });
        InRect(cr, 176, 204, 40, 40, [](cairo_t* c) { HelpButton(c, Earth, true); });
    });
    SavePicture(pic, PackInterface, "GUI\\btn_Earth.png");
}

// ---------------------------------------------------------------- bars

// The empty bar: a light rim round a dark translucent groove.
void EmptyBar(cairo_t* cr, double w, double h, const Rgba& rim)
{
    const double r = h * 0.45;
    RoundedRect(cr, 1, 1, w - 2, h - 2, r);
    FillLinear(cr, 0, 0, 0, h, {{0, Lighter(rim, 0.6)}, {0.5, rim}, {1, Darker(rim, 0.25)}});
    // The margin of 7 and the radius h * 0.45 - 6 are repeated in FillBar and must change
    // together. For 480 by 60 the groove is 466 by 46 with radius 21.
    RoundedRect(cr, 7, 7, w - 14, h - 14, r - 6);
    FillLinear(cr, 0, 7, 0, h - 7, {{0, {0.08, 0.08, 0.1, 0.8}}, {1, {0.25, 0.25, 0.3, 0.7}}});
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, r);
    StrokeWith(cr, {0.2, 0.2, 0.25, 0.9}, 1.5);
}

// A fill: uniform along its length (it is cut from the left, so a part of it
// ends square), rounded at both ends like the empty bar's groove, so that a
// full bar fills the groove exactly.
void FillBar(cairo_t* cr, double w, double h, const Rgba& c)
{
    const double r = h * 0.45 - 6;
    RoundedRect(cr, 7, 7, w - 14, h - 14, r);
    FillLinear(cr, 0, 7, 0, h - 7,
               {{0, Lighter(c, 0.75)}, {0.35, Lighter(c, 0.25)}, {0.7, c}, {1, Darker(c, 0.15)}});
    cairo_rectangle(cr, 12, 10, w - 24, (h - 14) * 0.22);
    FillWith(cr, {1, 1, 1, 0.35});
}

// Sized for a 64 pixel cell: the widest glow has radius 31 round (32, 32), so it fades out before
// the clip.
void Flare(cairo_t* cr, const Rgba& c)
{
    SoftGlow(cr, 32, 32, 31, c, 1.8);
    SoftGlow(cr, 32, 32, 12, Lighter(c, 0.7), 1.5);
    cairo_save(cr);
    // ADD sums the star's light with the glows, so their overlap brightens instead of being
    // covered. The restore below ends it before the next drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    StarPath(cr, 32, 32, 28, 2.5, 4, 0);
    // The outer stop keeps the colour and drops the alpha to 0 at radius 28, the length of the
    // rays, so their tips fade out without a hard end.
    FillRadial(cr, 32, 32, 0, 28, {{0, WithAlpha(Lighter(c, 0.8), 0.8)}, {1, WithAlpha(c, 0)}});
    cairo_restore(cr);
}

// Flares and bars share a sheet but are treated differently: the flares go through MakeAdditive,
// the bars do not. A shape that moves or grows must stay on its side of the border between the two
// areas.
void MakeBars()
{
    cairo_surface_t* pic = NewPicture(512, 512);
    WithContext(pic, [](cairo_t* cr) {
        const Rgba flares[] = {Hex(0x50ff60), Hex(0x50b8ff), Hex(0xc070ff), Hex(0xff5040)};
        for (int i = 0; i < 4; ++i)
            InRect(cr, 1 + 65 * i, 1, 64, 64, [&](cairo_t* c) { Flare(c, flares[i]); });
        // Ice: rows of 60; the bonus row starts at 247, inside the time row.
        InRect(cr, 1, 66, 480, 60, [](cairo_t* c) { EmptyBar(c, 480, 60, Hex(0xd8eeff)); });
        InRect(cr, 1, 127, 480, 60, [](cairo_t* c) { FillBar(c, 480, 60, Hex(0x60b8ff)); });
        // Drawn as 60 high but clipped to 59, because the next row begins at 248. The fill ends at
        // row 53, so the clip takes clear margin alone and the fill still fits the empty bar's
        // groove.
        InRect(cr, 1, 188, 480, 59, [](cairo_t* c) { FillBar(c, 480, 60, Hex(0x80f0e8)); });
        InRect(cr, 1, 248, 480, 59, [](cairo_t* c) { FillBar(c, 480, 60, Hex(0x7090ff)); });
        // Air: rows of 51.
        InRect(cr, 1, 308, 480, 51, [](cairo_t* c) { EmptyBar(c, 480, 51, Hex(0xf4f0ff)); });
        InRect(cr, 1, 359, 480, 51, [](cairo_t* c) { FillBar(c, 480, 51, Hex(0xb8a0ff)); });
        InRect(cr, 1, 410, 480, 51, [](cairo_t* c) { FillBar(c, 480, 51, Hex(0xe8e4ff)); });
        InRect(cr, 1, 461, 480, 51, [](cairo_t* c) { FillBar(c, 480, 51, Hex(0xd080ff)); });
    });
    // Runs after the drawing context is gone and before the save. The four flares end at column
    // 260 and row 65; the area of 262 by 66 covers them and stops where the first bar row begins.
    MakeAdditive(pic, 0, 0, 262, 66);
    SavePicture(pic, PackInterface, "GUI\\bars.png");

    pic = NewPicture(512, 512);
    WithContext(pic, [](cairo_t* cr) {
        // Empty bar first, then three fills, each 61 high. The bars end at row 311, above the area
        // at 320 that is made additive below.
        InRect(cr, 1, 66, 481, 61, [](cairo_t* c) { EmptyBar(c, 481, 61, Hex(0xf0dcb0)); });
        InRect(cr, 1, 127, 481, 61, [](cairo_t* c) { FillBar(c, 481, 61, Hex(0xf0b040)); });
        InRect(cr, 1, 188, 481, 61, [](cairo_t* c) { FillBar(c, 481, 61, Hex(0x90e070)); });
        InRect(cr, 1, 250, 481, 61, [](cairo_t* c) { FillBar(c, 481, 61, Hex(0x48c838)); });
        // The two backdrop glows: a warm lamp light and a cold shimmer.
        InRect(cr, 20, 332, 166, 166, [](cairo_t* c) {
            SoftGlow(c, 83, 83, 82, Hex(0xffd890), 1.6);
            SoftGlow(c, 83, 83, 30, Hex(0xfff8e0), 1.5);
        });
        InRect(cr, 202, 343, 128, 128, [](cairo_t* c) {
            SoftGlow(c, 64, 64, 63, Hex(0x80d8ff), 1.7);
            SoftGlow(c, 64, 64, 22, Hex(0xe8fcff), 1.5);
        });
    });
    // Covers both glows, which span columns 20 to 330 and rows 332 to 498, and reaches to the
    // bottom of the sheet.
    MakeAdditive(pic, 0, 320, 340, 192);
    SavePicture(pic, PackInterface, "GUI\\bars_Earth.png");
}

// ---------------------------------------------------------------- power-ups

void DynamiteIcon(cairo_t* cr)
{
    cairo_save(cr);
    // The bundle is drawn upright round its own centre and tilted as a whole by about 20 degrees
    // anticlockwise.
    cairo_translate(cr, 64, 70);
    cairo_rotate(cr, -0.35);
    for (int i = -1; i <= 1; ++i) {
        // Sticks 16 wide at a pitch of 17 span -25 to 25, so the two straps from -27 to 27 stick
        // out by 2 on both sides.
        RoundedRect(cr, i * 17 - 8, -32, 16, 64, 5);
        FillLinear(cr, i * 17 - 8, 0, i * 17 + 8, 0, {{0, Hex(0xff7050)}, {0.4, Hex(0xe02818)}, {1, Hex(0x801008)}}, true);
        StrokeWith(cr, Hex(0x400804), 2);
    }
    cairo_rectangle(cr, -27, -12, 54, 9);
    FillWith(cr, Hex(0x302820));
    cairo_rectangle(cr, -27, 10, 54, 9);
    FillWith(cr, Hex(0x302820));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 0, -32);
    cairo_curve_to(cr, 4, -44, 16, -44, 20, -52);
    StrokeWith(cr, Hex(0xd8c090), 3);
    cairo_restore(cr);
    // The restore comes first, so the spark is placed in the icon's plain coordinates and does not
    // turn with the bundle.
    SoftGlow(cr, 88, 14, 14, {1, 0.85, 0.3, 1});
    StarPath(cr, 88, 14, 9, 2.5, 5, 0.2);
    FillWith(cr, {1, 1, 0.85, 1});
}

void SpreadIcon(cairo_t* cr)
{
    // Four projectiles bursting from a centre, in the colours of the spread shots.
    const Rgba shots[] = {Hex(0xff4030), Hex(0xffd030), Hex(0x40a0ff), Hex(0x40e050)};
    SoftGlow(cr, 64, 64, 40, {1, 0.95, 0.7, 0.9});
    for (int i = 0; i < 4; ++i) {
        // Angles of -45, 45, 135 and 225 degrees. As y grows downward, the first shot goes to the
        // upper right, about (88, 40), and the others follow clockwise.
        double a = -M_PI / 4 + i * M_PI / 2;
        double x = 64 + 34 * std::cos(a), y = 64 + 34 * std::sin(a);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The trail runs from radius 10 to the middle of the ball, which is painted afterwards and
        // hides the square overlap with the round cap.
        cairo_move_to(cr, 64 + 10 * std::cos(a), 64 + 10 * std::sin(a));
        cairo_line_to(cr, x, y);
        StrokeWith(cr, WithAlpha(shots[i], 0.8), 7);
        cairo_arc(cr, x, y, 13, 0, 2 * M_PI);
        FillRadial(cr, x - 4, y - 4, 0, 16, {{0, Lighter(shots[i], 0.7)}, {0.6, shots[i]}, {1, Darker(shots[i], 0.5)}}, true);
        StrokeWith(cr, Darker(shots[i], 0.6), 2);
    }
    StarPath(cr, 64, 64, 16, 7, 8, 0);
    FillWith(cr, {1, 1, 0.9, 1});
}

void LightningIcon(cairo_t* cr)
{
    SoftGlow(cr, 64, 64, 50, {0.6, 0.8, 1, 0.8});
    const std::vector<double> bolt = {72, 8, 30, 70, 58, 70, 44, 120, 98, 50, 68, 50, 86, 8};
    PolygonPath(cr, bolt);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Half of this stroke falls inside the bolt and is covered by the fill, which leaves 3 pixels
    // of dark outline. The path is kept through the fill for the thin bright line at the end.
    StrokeWith(cr, Hex(0x203870), 6, true);
    FillLinear(cr, 30, 8, 98, 120, {{0, Hex(0xffffff)}, {0.4, Hex(0xfff080)}, {1, Hex(0xf0a020)}}, true);
    StrokeWith(cr, Hex(0xfffff0), 1.5);
}

// Paints an icon twice from a single drawing, in colour at the first place and greyed at the
// second. The plate and border belong to the drawing, so they turn grey as well.
void IconPair(cairo_t* cr, cairo_surface_t* atlas, double onX, double onY, double offX, double offY,
              void (*icon)(cairo_t*))
{
    cairo_surface_t* one = NewPicture(128, 128);
    WithContext(one, [&](cairo_t* c) {
        RoundedRect(c, 4, 4, 120, 120, 22);
        FillLinear(c, 0, 4, 0, 124, {{0, Hex(0x505870, 0.9)}, {1, Hex(0x181c28, 0.95)}}, true);
        StrokeWith(c, Hex(0xc8d0e0), 3);
        cairo_save(c);
        // Clips the icon to the inside of the plate, so that glows and strokes which reach too far
        // do not run over the border or out of the tile.
        RoundedRect(c, 6, 6, 116, 116, 20);
        cairo_clip(c);
        icon(c);
        cairo_restore(c);
    });
    // The source is transparent outside its 128 by 128 pixels, so painting without a rectangle
    // leaves the rest of the sheet alone.
    cairo_set_source_surface(cr, one, onX, onY);
    cairo_paint(cr);
    // Changes the tile in place, so the coloured copy must have been painted before this point.
    Greyscale(one, 0.55);
    cairo_set_source_surface(cr, one, offX, offY);
    cairo_paint(cr);
    // Cairo counts references, so the tile may be released here even while the context still holds
    // it as its source.
    cairo_surface_destroy(one);
    (void)atlas;
}

// In the top row the tiles and the ring touch without overlapping: 129 to 256, 257 to 383, then
// 384 onward. The lightning pair is stacked vertically, the other two pairs lie side by side.
void MakePowerups()
{
    cairo_surface_t* pic = NewPicture(512, 512);
    WithContext(pic, [pic](cairo_t* cr) {
        IconPair(cr, pic, 0, 0, 129, 0, DynamiteIcon);
        IconPair(cr, pic, 0, 129, 129, 129, SpreadIcon);
        IconPair(cr, pic, 384, 0, 384, 128, LightningIcon);
        // The ring over the armed dynamite, inside columns 257..383.
        InRect(cr, 257, 0, 127, 128, [](cairo_t* c) {
            RoundedRect(c, 5, 5, 117, 118, 22);
            // The wide faint stroke gives the glow and keeps the path for the bright line. Nothing
            // is filled, so the icon beneath the ring stays visible. It reaches to half a pixel
            // from the cell's edge.
            StrokeWith(c, {1, 0.8, 0.2, 0.5}, 9, true);
            StrokeWith(c, {1, 0.95, 0.6, 1}, 3.5);
        });
    });
    SavePicture(pic, PackInterface, "GUI\\Powerups.png");
}

// ---------------------------------------------------------------- frames and windows

// A border band between the outer rectangle and the inner one, lit from the top.
void BorderBand(cairo_t* cr, Theme t, double x, double y, double w, double h, double band, double radius)
{
    const Look L = LookOf(t);
    cairo_save(cr);
    // With the even-odd rule the inner rectangle counts as outside, so filling both at once paints
    // the ring alone and leaves the window's interior untouched.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    RoundedRect(cr, x, y, w, h, radius);
    // The inner corner loses the band's width from its radius to stay parallel. The floor of 2
    // guards against a band wider than the radius; the present calls give 4 to 10.
    RoundedRect(cr, x + band, y + band, w - 2 * band, h - 2 * band, std::max(2.0, radius - band));
    if (t == Earth)
        FillLinear(cr, x, y, x + w * 0.2, y + h, {{0, Hex(0x9a6a34)}, {0.5, Hex(0x6a4420)}, {1, Hex(0x4a2c12)}}, true);
    else
        FillLinear(cr, x, y, x, y + h, {{0, Lighter(L.rim, 0.3)}, {0.5, L.rim}, {1, L.rimDark}}, true);
    // The fill above kept its path, so it has to be dropped here or the first stroke would draw
    // both fill outlines again.
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
    StrokeWith(cr, Darker(L.rimDark, 0.4), 1.5);
    RoundedRect(cr, x + band - 0.5, y + band - 0.5, w - 2 * band + 1, h - 2 * band + 1, std::max(2.0, radius - band));
    StrokeWith(cr, t == Earth ? Hex(0xe0b868) : Lighter(L.rim, 0.5), 1.5);
    // A centre line along the band.
    RoundedRect(cr, x + band / 2, y + band / 2, w - band, h - band, std::max(2.0, radius - band / 2));
    StrokeWith(cr, WithAlpha(t == Earth ? Hex(0x3a2008) : Lighter(L.rim, 0.7), 0.5), 1);
    cairo_restore(cr);
}

// The radius is a measure and not a limit: Air's glow reaches 1.8 times as far. Callers near an
// area that must stay clear have to allow for that or wipe it afterwards.
void CornerJewel(cairo_t* cr, Theme t, double cx, double cy, double r)
{
    const Look L = LookOf(t);
    if (t == Ice)
        FacetedGem(cr, cx, cy, r, 4, L.accent, 0, 0.45);
    else if (t == Air) {
        SoftGlow(cr, cx, cy, r * 1.8, WithAlpha(L.accent, 0.9), 1.5);
        cairo_arc(cr, cx, cy, r * 0.6, 0, 2 * M_PI);
        FillWith(cr, {1, 1, 1, 0.95});
    } else {
        // The last argument comes from the position, so stones at different corners get different
        // numbers and the same corner gets the same one in each run. At (13, 13) it is 104. The
        // centre must not be negative, as the cast to an unsigned type needs a value it can hold.
        Pebble(cr, cx, cy, r, r, Hex(0x8a8070), (uint32_t)(cx * 7 + cy));
        cairo_arc(cr, cx, cy, r * 0.4, 0, 2 * M_PI);
        FillRadial(cr, cx - 1, cy - 1, 0, r * 0.45, {{0, Hex(0xfff0a0)}, {1, Hex(0xb07820)}});
    }
}

// The board frame: a thin band round a transparent interior (the cells).
void MakeBoardFrame(Theme t, const char* file, double innerTop, double innerBottom)
{
    cairo_surface_t* pic = NewPicture(1024, 1024);
    WithContext(pic, [&](cairo_t* cr) {
        // Band from the picture's edge to the interior, which stays clear.
        const Look L = LookOf(t);
        // innerTop and innerBottom bound the rows of cells; the band stops 3 pixels short of them.
        // For Ice, 24 and 978 give an opening from 21 to 981.
        const double left = 16, top = innerTop - 3, right = 1024 - 16, bottom = innerBottom + 3;
        auto bandPath = [&] {
            cairo_new_path(cr);
            RoundedRect(cr, 2, 2, 1020, 1020, 26);
            RoundedRect(cr, left, top, right - left, bottom - top, 10);
        };
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        bandPath();
        if (t == Earth)
            FillLinear(cr, 0, 0, 200, 1024, {{0, Hex(0x9a6a34)}, {0.5, Hex(0x6a4420)}, {1, Hex(0x4a2c12)}});
        else
            FillLinear(cr, 0, 0, 0, 1024, {{0, Lighter(L.rim, 0.3)}, {0.5, L.rim}, {1, L.rimDark}});
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        RoundedRect(cr, 2.5, 2.5, 1019, 1019, 26);
        StrokeWith(cr, Darker(L.rimDark, 0.4), 2);
        RoundedRect(cr, left - 1, top - 1, right - left + 2, bottom - top + 2, 10);
        StrokeWith(cr, t == Earth ? Hex(0xe0b868) : Lighter(L.rim, 0.5), 2.5);
        RoundedRect(cr, 9, 9, 1006, 1006, 20);
        StrokeWith(cr, WithAlpha(t == Earth ? Hex(0x3a2008) : Lighter(L.rim, 0.7), 0.5), 1.5);
        // Jewels on the band, outside the interior.
        const double jr = 8;
        // Halfway between the opening and the outer edge, so the jewels sit in the middle of the
        // lower band: 1001.5 for Ice, 1007 for the other two.
        const double by = (bottom + 1022) / 2;
        CornerJewel(cr, t, 10, 12, jr);
        CornerJewel(cr, t, 1014, 12, jr);
        CornerJewel(cr, t, 10, by, jr);
        CornerJewel(cr, t, 1014, by, jr);
        CornerJewel(cr, t, 512, by, jr * 1.3);
    });
    // Keep the cells clear whatever the band drew.
    WithContext(pic, [&](cairo_t* cr) {
        // The jewels can reach into the cells. Air's middle one glows to 8 * 1.3 * 1.8 = 18.72
        // above row 1007, which is 988.28 and so just inside the limit of 989. This pass must
        // therefore stay the last one.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, 19, innerTop, 1003 - 19, innerBottom - innerTop);
        cairo_fill(cr);
    });
    SavePicture(pic, PackInterface, file);
}

// A window panel with a header ornament; the interior stays mostly calm for text.
void WindowPanel(cairo_t* cr, Theme t, double x, double y, double w, double h, double band, bool header)
{
    // Shadow, interior, texture, border, jewels and crest go on in that order. The shadow reaches
    // 2 pixels below y + h and the crest a little above y, so the caller must leave that room in
    // the picture.
    const Look L = LookOf(t);
    RoundedRect(cr, x + 4, y + 6, w - 4, h - 4, 22);
    FillWith(cr, {0, 0, 0, 0.35});
    RoundedRect(cr, x, y, w, h, 22);
    FillLinear(cr, 0, y, 0, y + h, {{0, L.panelTop}, {1, L.panelBottom}});
    // A faint texture: ice facets, air swirls or wood grain.
    cairo_save(cr);
    RoundedRect(cr, x, y, w, h, 22);
    cairo_clip(cr);
    // The seed depends on the theme alone: 7, 108 or 209. Windows of one theme thus draw from the
    // same sequence, and the texture does not change from run to run. An extra draw in a loop
    // shifts the values that follow it.
    Rng rng(t * 101 + 7);
    if (t == Ice) {
        for (int i = 0; i < 10; ++i) {
            double px = x + rng.Range(0, w), py = y + rng.Range(0, h), s = rng.Range(40, 120);
            PolygonPath(cr, {px, py - s, px + s * 0.6, py, px, py + s * 0.8, px - s * 0.5, py});
            FillWith(cr, {0.6, 0.85, 1, rng.Range(0.03, 0.07)});
        }
    } else if (t == Air) {
        for (int i = 0; i < 8; ++i) {
            double px = x + rng.Range(0, w), py = y + rng.Range(0, h), s = rng.Range(40, 110);
            // The start lies between 0 and 3 and the end between 3.5 and 6, so the arc has some
            // length and does not close to a circle.
            cairo_arc(cr, px, py, s, rng.Range(0, 3), rng.Range(3.5, 6));
            StrokeWith(cr, {1, 1, 1, rng.Range(0.05, 0.1)}, rng.Range(3, 8));
        }
    } else {
        for (int i = 0; i < 40; ++i) {
            double py = y + rng.Range(0, h);
            cairo_move_to(cr, x, py);
            // Both ends are at the same height and the two control points stray by up to 8 pixels,
            // which gives a gentle wave across the full width.
            cairo_curve_to(cr, x + w * 0.3, py + rng.Range(-8, 8), x + w * 0.7, py + rng.Range(-8, 8), x + w, py);
            StrokeWith(cr, {0.1, 0.05, 0, rng.Range(0.08, 0.18)}, rng.Range(1, 3));
        }
    }
    // Lifts the clip before the border and crest, as the crest rises above the panel's top edge
    // and would be cut off.
    cairo_restore(cr);
    BorderBand(cr, t, x, y, w, h, band, 22);
    // The centre lies 4 pixels further in than the middle of the band. With band 16 that is 12
    // from both edges, equal to the radius of 12, so the jewel just touches the panel's edge.
    CornerJewel(cr, t, x + band * 0.5 + 4, y + band * 0.5 + 4, band * 0.75);
    CornerJewel(cr, t, x + w - band * 0.5 - 4, y + band * 0.5 + 4, band * 0.75);
    CornerJewel(cr, t, x + band * 0.5 + 4, y + h - band * 0.5 - 4, band * 0.75);
    CornerJewel(cr, t, x + w - band * 0.5 - 4, y + h - band * 0.5 - 4, band * 0.75);
    if (header) {
        // A crest at the top centre.
        double cx = x + w / 2;
        RoundedRect(cr, cx - 70, y - 2, 140, band + 6, 8);
        FillLinear(cr, 0, y, 0, y + band + 6, {{0, Lighter(L.rim, 0.3)}, {1, L.rimDark}}, true);
        StrokeWith(cr, Darker(L.rimDark, 0.4), 1.5);
        // The crest runs from y - 2 to y + band + 4, so band / 2 + 1 is its middle.
        CornerJewel(cr, t, cx, y + band / 2 + 1, band * 0.8);
    }
}

void MakeWindows()
{
    // The four tables share the index i; a theme and its three file names must stand at the same
    // place in each.
    const Theme themes[] = {Ice, Air, Earth};
    const char* decision[] = {"GUI\\DecisionWnd.png", "GUI\\DecisionWnd_Air.png", "GUI\\DecisionWnd_Earth.png"};
    const char* generic[] = {"GUI\\Generic_Wnd.png", "GUI\\Generic_Wnd_Air.png", "GUI\\Generic_Wnd_Earth.png"};
    const char* story[] = {"GUI\\Story_GUI.png", "GUI\\Story_GUI_Air.png", "GUI\\Story_GUI_Earth.png"};
    for (int i = 0; i < 3; ++i) {
        const Theme t = themes[i];
        // Decision windows are drawn at 65% height: thicker bands vertically.
        cairo_surface_t* pic = NewPicture(512, 512);
        WithContext(pic, [t](cairo_t* cr) {
            cairo_save(cr);
            // Stretches the drawing by 1 / 0.65 to cancel the later squeeze, so that jewels come
            // out round. The panel's lower edge, 6 + 318.8 = 324.8, lands at about row 500 of 512.
            cairo_scale(cr, 1.0, 1.0 / 0.65);
            WindowPanel(cr, t, 6, 6, 500, 512 * 0.65 - 14, 14, true);
            cairo_restore(cr);
        });
        SavePicture(pic, PackInterface, decision[i]);

        pic = NewPicture(512, 512);
        WithContext(pic, [t](cairo_t* cr) { WindowPanel(cr, t, 6, 8, 500, 496, 16, true); });
        SavePicture(pic, PackInterface, generic[i]);

        // Story subtitle window: drawn 1280 wide from 1024, over the portrait,
        // which shows through the porthole at 6..199 x 8..248.
        pic = NewPicture(1024, 256);
        WithContext(pic, [t](cairo_t* cr) {
            const Look L = LookOf(t);
            cairo_save(cr);
            cairo_scale(cr, 0.8, 1.0); // compose at the drawn width
            // In picture columns the panel runs from 262 * 0.8 = 209.6 to 1272 * 0.8 = 1017.6, so
            // it begins at the edge of the porthole's frame, which ends at 210.
            WindowPanel(cr, t, 262, 100, 1010, 152, 12, false);
            cairo_restore(cr);
            // The porthole's frame, outside the transparent porthole.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            RoundedRect(cr, 0, 1, 210, 254, 14);
            RoundedRect(cr, 6, 8, 193, 240, 8);
            FillLinear(cr, 0, 0, 0, 256, {{0, Lighter(L.rim, 0.3)}, {0.5, L.rim}, {1, L.rimDark}}, true);
            cairo_new_path(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            RoundedRect(cr, 0.5, 1.5, 209, 253, 14);
            StrokeWith(cr, Darker(L.rimDark, 0.5), 1.5);
            RoundedRect(cr, 5.5, 7.5, 194, 241, 8);
            StrokeWith(cr, Darker(L.rimDark, 0.5), 1.5);
            CornerJewel(cr, t, 204, 128, 7);
            // The jewel at column 204 with radius 7 reaches back to 197, and Air's glow further,
            // past the opening's edge at 199. The opening is therefore wiped last, and with square
            // corners.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_rectangle(cr, 6, 8, 193, 240);
            cairo_fill(cr);
        });
        SavePicture(pic, PackInterface, story[i]);
    }

    // The trophy panel's background: opaque, dark and warm.
    cairo_surface_t* pic = NewPicture(1024, 1024);
    WithContext(pic, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 1024, 1024);
        FillLinear(cr, 0, 0, 0, 1024, {{0, Hex(0x4a2e18)}, {1, Hex(0x22140a)}});
        BorderBand(cr, Earth, 0, 0, 1024, 1024, 26, 30);
        CornerJewel(cr, Earth, 13, 13, 10);
        CornerJewel(cr, Earth, 1011, 13, 10);
        CornerJewel(cr, Earth, 13, 1011, 10);
        CornerJewel(cr, Earth, 1011, 1011, 10);
    });
    AddNoise(pic, 0, 0, 1024, 1024, 0.04, 5);
    // Opaque throughout, the corners included.
    WithContext(pic, [](cairo_t* cr) {
        // DEST_OVER paints beneath what is there: opaque pixels keep their colour and the brown
        // shows where alpha is below 1. With the default operator this paint would cover the whole
        // picture.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
        cairo_set_source_rgb(cr, 0.13, 0.08, 0.04);
        cairo_paint(cr);
    });
    SavePicture(pic, PackInterface, "GUI\\FrameFilled.png");

    // The player panel behind the welcome line.
    pic = NewPicture(128, 128);
    WithContext(pic, [](cairo_t* cr) {
        // At 140 high the rectangle runs past the 128 rows of the picture, so its bottom line is
        // cut off and the panel stays open below.
        RoundedRect(cr, 2, 2, 124, 140, 18);
        FillLinear(cr, 0, 0, 0, 128, {{0, Hex(0x3a2410, 0.85)}, {1, Hex(0x1a0e04, 0.9)}}, true);
        StrokeWith(cr, Hex(0xe0b868), 3);
    });
    SavePicture(pic, PackInterface, "GUI\\ProfileBck.png");

    // The fade behind the menu buttons: clear on the left, dark on the right.
    pic = NewPicture(128, 128);
    WithContext(pic, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 128, 128);
        // The colour is the same at the three stops and the alpha alone rises, from 0 through 0.55
        // at column 77 to 0.8, so the fade does not change hue.
        FillLinear(cr, 0, 0, 128, 0, {{0, {0.02, 0.02, 0.05, 0}}, {0.6, {0.02, 0.02, 0.05, 0.55}}, {1, {0.02, 0.02, 0.05, 0.8}}});
    });
    SavePicture(pic, PackInterface, "GUI\\FadeBck.png");

    // The separator line.
    pic = NewPicture(512, 32);
    WithContext(pic, [](cairo_t* cr) {
        cairo_rectangle(cr, 8, 14, 496, 4);
        // The ends keep their colour with alpha 0, so the line dissolves at 8 and 504 and is
        // brightest at 256, where the diamond sits.
        FillLinear(cr, 8, 0, 504, 0, {{0, Hex(0xf0d080, 0)}, {0.2, Hex(0xf0d080, 0.9)}, {0.5, Hex(0xfff4c8, 1)},
                                      {0.8, Hex(0xf0d080, 0.9)}, {1, Hex(0xf0d080, 0)}});
        cairo_rectangle(cr, 8, 18, 496, 1.5);
        FillLinear(cr, 8, 0, 504, 0, {{0, {0, 0, 0, 0}}, {0.5, {0, 0, 0, 0.5}}, {1, {0, 0, 0, 0}}});
        RegularPolygon(cr, 256, 16, 7, 4, 0);
        FillWith(cr, Hex(0xfff0b0));
    });
    SavePicture(pic, PackInterface, "GUI\\line.png");
}

// ---------------------------------------------------------------- board-outline pieces

void MakeOutlinePieces()
{
    const Theme themes[] = {Earth, Ice, Air};
    const char* folders[] = {"Earth", "Ice", "Air"};
    // The code below works with the index: 0 to 3 are corners, 4 and 5 the sides, 6 and 7 top and
    // bottom. Reordering the names would put pieces into the wrong files.
    const char* pieces[] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight", "Left", "Right", "Top", "Bottom"};
    for (int t = 0; t < 3; ++t)
        for (int p = 0; p < 8; ++p) {
            const Theme th = themes[t];
            const Look L = LookOf(th);
            cairo_surface_t* pic = NewPicture(64, 64);
            WithContext(pic, [&](cairo_t* cr) {
                // Pieces are drawn as the top-left corner, the left side or the
                // top side, then mirrored into place.
                cairo_translate(cr, 32, 32);
                const bool right = p == 1 || p == 3 || p == 5;
                const bool bottom = p == 2 || p == 3 || p == 7;
                // Between the two moves this mirrors about the middle, so x becomes 64 - x and y
                // likewise: a band at 1 to 10 ends up at 54 to 63. The gradient is mirrored with
                // it. BottomRight is flipped both ways.
                cairo_scale(cr, right ? -1 : 1, bottom ? -1 : 1);
                cairo_translate(cr, -32, -32);
                const double band = 9;
                auto bandPaint = [&](double x0, double y0, double x1, double y1) {
                    if (th == Earth)
                        FillLinear(cr, x0, y0, x1, y1, {{0, Hex(0x9a6a34)}, {0.5, Hex(0x6a4420)}, {1, Hex(0x4a2c12)}});
                    else
                        FillLinear(cr, x0, y0, x1, y1, {{0, Lighter(L.rim, 0.3)}, {0.5, L.rim}, {1, L.rimDark}});
                };
                if (p <= 3) {
                    // A rounded corner: the band turns through a quarter circle.
                    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                    // The outline runs left along the outer edge, round to (1, 64), across the
                    // band, then back along the inner edge. The arms end at the picture's edge
                    // with the same 1 to 10 cross-section as the straight pieces, so the parts
                    // join without a step.
                    cairo_move_to(cr, 64, 1);
                    cairo_line_to(cr, 18, 1);
                    // The negative direction takes the short quarter from the top to the left. A
                    // plain cairo_arc between these angles would go the other way, through three
                    // quarters of the circle.
                    cairo_arc_negative(cr, 18, 18, 17, -M_PI / 2, M_PI);
                    cairo_line_to(cr, 1, 64);
                    cairo_line_to(cr, 1 + band, 64);
                    cairo_line_to(cr, 1 + band, 18);
                    // The same centre with radius 17 - 9 = 8 keeps the band equally wide through
                    // the turn.
                    cairo_arc(cr, 18, 18, 17 - band, M_PI, 1.5 * M_PI);
                    cairo_line_to(cr, 64, 1 + band);
                    cairo_close_path(cr);
                    bandPaint(0, 0, band * 1.5, band * 1.5);
                    CornerJewel(cr, th, 6, 6, 4.5);
                } else if (p == 4 || p == 5) {
                    // The band covers the full height of the picture, so pieces stacked above each
                    // other join without a gap.
                    cairo_rectangle(cr, 1, 0, band, 64);
                    bandPaint(1, 0, 1 + band, 0);
                } else {
                    cairo_rectangle(cr, 0, 1, 64, band);
                    bandPaint(0, 1, 0, 1 + band);
                }
            });
            SavePicture(pic, PackInterface,
                        std::string("GUI\\Frames\\") + folders[t] + "\\Frame_" + pieces[p] + ".png");
        }
}

} // namespace

// The steps share no state and write different files, so their order does not matter.
void MakeInterface()
{
    MakeCursors();
    MakeButtons();
    MakeBars();
    MakePowerups();
    // The two numbers are the first row of the cells and the row after the last. They differ
    // between the themes and must match where the board is drawn.
    MakeBoardFrame(Ice, "GUI\\Frame.png", 24, 978);
    MakeBoardFrame(Air, "GUI\\Frame_Air.png", 25, 989);
    MakeBoardFrame(Earth, "GUI\\Frame_Earth.png", 25, 989);
    MakeWindows();
    MakeOutlinePieces();
}

// The window icon: a faceted gem on a dark rounded square, outside the packs.
void MakeIcon(const std::string& file)
{
    cairo_surface_t* pic = NewPicture(64, 64);
    cairo_t* cr = cairo_create(pic);
    RoundedRect(cr, 2, 2, 60, 60, 12);
    FillLinear(cr, 0, 2, 0, 62, {{0, Hex(0x1d4c84)}, {1, Hex(0x081a38)}}, true);
    StrokeWith(cr, Hex(0x9ae4ff), 2.5);
    FacetedGem(cr, 32, 33, 22, 6, Hex(0x38a0ff), M_PI / 6, 0.5);
    cairo_destroy(cr);
    // Finishes pending drawing before the pixels are read for the file.
    cairo_surface_flush(pic);
    // Writes straight to the given path instead of through SavePicture, so the picture is released
    // here on both ways out, before the throw as well as at the end. A failed write reaches the
    // caller as an exception.
    if (cairo_surface_write_to_png(pic, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pic);
        throw std::runtime_error("cannot write " + file);
    }
    cairo_surface_destroy(pic);
}
