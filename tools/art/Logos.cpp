// The three start-up logos of pack 1, each 512x512 with alpha: the
// publisher's ("Qelvara Games"), the studio's ("Orvel Lantern Studio") and the
// game's title. The title is shown at about 4:3 everywhere (640x480 on the
// splash, 480x344 in the menu), so it is drawn in 640x480 units and stretched
// onto the square texture.
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace {

// Publisher: a ringed comet forming a Q.
void DrawPublisher(cairo_t* cr)
{
    const double cx = 256, cy = 210;
    SoftGlow(cr, cx, cy, 200, Hex(0x60c8ff, 0.35));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, cx, cy, 110, 0, 2 * M_PI);
    StrokeWith(cr, Hex(0x0a2a4a), 34);
    cairo_arc(cr, cx, cy, 110, 0, 2 * M_PI);
    cairo_pattern_t* ring = LinearGradient(cx - 110, cy - 110, cx + 110, cy + 110,
                                           {{0, Hex(0x9ff0ff)}, {0.5, Hex(0x3a9ae8)}, {1, Hex(0x6a4ad0)}});
    cairo_set_source(cr, ring);
    cairo_set_line_width(cr, 24);
    cairo_stroke(cr);
    cairo_pattern_destroy(ring);
    // The comet's tail crossing the ring: the stroke of the Q.
    cairo_move_to(cr, cx + 20, cy + 30);
    cairo_curve_to(cr, cx + 70, cy + 80, cx + 110, cy + 120, cx + 170, cy + 140);
    StrokeWith(cr, Hex(0x0a2a4a), 30, true);
    StrokeWith(cr, Hex(0xfff0b0), 18);
    SoftGlow(cr, cx + 20, cy + 30, 40, Hex(0xffffff, 0.9));
    cairo_arc(cr, cx + 20, cy + 30, 14, 0, 2 * M_PI);
    FillWith(cr, Hex(0xffffff));
    Rng rng(71);
    for (int i = 0; i < 24; ++i) {
        double a = rng.Range(0, 2 * M_PI), r = rng.Range(40, 90);
        StarPath(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, rng.Range(2, 5), 1, 4, 0);
        FillWith(cr, Hex(0xffffff, rng.Range(0.4, 0.9)));
    }
    OutlinedText(cr, "QELVARA", 256, 408, 64, Hex(0xffffff), Hex(0x0a2a4a), 5);
    OutlinedText(cr, "G A M E S", 256, 456, 30, Hex(0x9fe0ff), Hex(0x0a2a4a), 4);
}

// Studio: a glowing lantern.
void DrawStudio(cairo_t* cr)
{
    const double cx = 256, cy = 200;
    SoftGlow(cr, cx, cy + 10, 190, Hex(0xffb040, 0.5));
    // Hanger ring and cap.
    cairo_arc(cr, cx, cy - 128, 16, 0, 2 * M_PI);
    StrokeWith(cr, Hex(0x3a2410), 7);
    PolygonPath(cr, {cx - 60, cy - 70, cx + 60, cy - 70, cx + 30, cy - 112, cx - 30, cy - 112});
    FillLinear(cr, cx - 60, 0, cx + 60, 0, {{0, Hex(0x5a3a1a)}, {0.4, Hex(0xc08a40)}, {1, Hex(0x3a2410)}});
    // The glass with its flame.
    RoundedRect(cr, cx - 52, cy - 70, 104, 150, 18);
    FillRadial(cr, cx, cy + 10, 5, 100, {{0, Hex(0xfffae0)}, {0.35, Hex(0xffd070)}, {1, Hex(0xc06a20)}});
    cairo_move_to(cr, cx, cy - 30);
    cairo_curve_to(cr, cx + 22, cy + 10, cx + 18, cy + 40, cx, cy + 44);
    cairo_curve_to(cr, cx - 18, cy + 40, cx - 22, cy + 10, cx, cy - 30);
    FillLinear(cr, 0, cy - 30, 0, cy + 44, {{0, Hex(0xffffff)}, {1, Hex(0xffa030)}});
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx + i * 34, cy - 70);
        cairo_line_to(cr, cx + i * 34, cy + 80);
    }
    StrokeWith(cr, Hex(0x3a2410), 6);
    RoundedRect(cr, cx - 52, cy - 70, 104, 150, 18);
    StrokeWith(cr, Hex(0x3a2410), 8);
    PolygonPath(cr, {cx - 66, cy + 80, cx + 66, cy + 80, cx + 50, cy + 104, cx - 50, cy + 104});
    FillLinear(cr, cx - 66, 0, cx + 66, 0, {{0, Hex(0x5a3a1a)}, {0.4, Hex(0xc08a40)}, {1, Hex(0x3a2410)}});
    OutlinedText(cr, "ORVEL", 256, 400, 70, Hex(0xffe0a0), Hex(0x2a1808), 5);
    OutlinedText(cr, "LANTERN STUDIO", 256, 448, 28, Hex(0xffffff), Hex(0x2a1808), 4);
}

// The title, in 640x480 units: "Marwentide" over a tide swirl, a big 2, and
// the three element themes as gems.
void DrawTitle(cairo_t* cr)
{
    const double cx = 320;
    // A soft dark halo so the title reads over any backdrop.
    cairo_save(cr);
    cairo_translate(cr, cx, 240);
    cairo_scale(cr, 1.6, 0.55);
    SoftGlow(cr, 0, 0, 190, Hex(0x06101e, 0.55), 1.4);
    cairo_restore(cr);
    // The tide: two sweeping waves under the word.
    for (int k = 0; k < 2; ++k) {
        cairo_move_to(cr, 60, 300 + k * 26);
        cairo_curve_to(cr, 200, 230 + k * 20, 330, 360 + k * 10, 590, 280 + k * 22);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        StrokeWith(cr, Hex(0x0a1a30, 0.8), 22 - k * 6, true);
        StrokeWith(cr, k == 0 ? Hex(0x5ad0ff) : Hex(0xb8a0ff), 12 - k * 4);
    }
    // The word, with a metallic gradient fill.
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 104);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, "Marwentide", &ext);
    const double scaleX = std::min(1.0, 560 / ext.x_advance);
    cairo_translate(cr, cx - ext.x_advance * scaleX / 2, 250);
    cairo_scale(cr, scaleX, 1.0);
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, "Marwentide");
    cairo_path_t* word = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokeWith(cr, Hex(0x0a1020), 16, true);
    StrokeWith(cr, Hex(0xfff0c0), 5);
    cairo_append_path(cr, word);
    FillLinear(cr, 0, -90, 0, 10, {{0, Hex(0xfffbe8)}, {0.45, Hex(0xf0c050)}, {0.55, Hex(0xc08020)}, {1, Hex(0xf8d890)}});
    cairo_path_destroy(word);
    cairo_restore(cr);
    // The big 2 in a medallion.
    const double mx = cx, my = 370;
    cairo_arc(cr, mx, my, 62, 0, 2 * M_PI);
    FillRadial(cr, mx - 20, my - 24, 5, 80, {{0, Hex(0x8ae0ff)}, {0.6, Hex(0x2a6ab0)}, {1, Hex(0x0a1a40)}}, true);
    StrokeWith(cr, Hex(0xf0c050), 6);
    OutlinedText(cr, "2", mx, my + 36, 100, Hex(0xffffff), Hex(0x0a1a40), 5, true, true);
    // The three themes around the medallion.
    FacetedGem(cr, mx - 120, my - 6, 30, 6, Hex(0x3aa8f0), M_PI / 6);
    SoftGlow(cr, mx + 120, my - 6, 42, Hex(0xe8d8ff, 0.8), 1.6);
    cairo_arc(cr, mx + 120, my - 6, 28, 0, 2 * M_PI);
    FillRadial(cr, mx + 112, my - 16, 2, 34, {{0, Hex(0xffffff)}, {0.6, Hex(0xd8c8ff)}, {1, Hex(0x9a7ad8)}});
    Pebble(cr, mx - 200, my + 10, 24, 20, Hex(0x6a9a3a), 73);
    Pebble(cr, mx + 200, my + 10, 24, 20, Hex(0xb07a3a), 74);
    Rng rng(75);
    for (int i = 0; i < 20; ++i) {
        StarPath(cr, rng.Range(80, 560), rng.Range(140, 300), rng.Range(3, 7), 1.2, 4, 0);
        FillWith(cr, Hex(0xffffff, rng.Range(0.5, 1)));
    }
}

} // namespace

void MakeLogos()
{
    cairo_surface_t* pic = NewPicture(512, 512);
    cairo_t* cr = cairo_create(pic);
    DrawPublisher(cr);
    cairo_destroy(cr);
    SavePicture(pic, PackLogos, "splash_1024x768.png");

    pic = NewPicture(512, 512);
    cr = cairo_create(pic);
    DrawStudio(cr);
    cairo_destroy(cr);
    SavePicture(pic, PackLogos, "OrvLogo.png");

    pic = NewPicture(512, 512);
    cr = cairo_create(pic);
    cairo_scale(cr, 512.0 / 640.0, 512.0 / 480.0);
    // Everything keeps to the picture's rows 100 to 332 (in 640x480 units):
    // the menu draws the picture's top quarter above the screen's top edge,
    // the credits panel, parked below the screen, shows the picture's top
    // fifth at the screen's bottom edge, and its first heading is written over
    // the picture's lowest third.
    cairo_translate(cr, 320, 112);
    cairo_scale(cr, 0.78, 0.78);
    cairo_translate(cr, -320, -150);
    DrawTitle(cr);
    cairo_destroy(cr);
    SavePicture(pic, PackLogos, "GameLogo.png");
}
