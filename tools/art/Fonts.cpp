// The four fonts of pack 3: white DejaVu Sans glyphs with a soft dark
// outline, packed into one glyph picture per font, with a description in
// our .fnt format. Codes are ISO-8859-1 bytes: printable ASCII and the
// Latin-1 letters (German, French, Spanish and the rest).
#include "Paint.h"

#include <cmath>
#include <sstream>

namespace {

struct FontSpec {
    const char* description; // inside the pack
    const char* picture;     // beside it
    int lineHeight;
    double size;             // pixels per em
    bool bold;
    double outline;          // outline half-width in pixels
    int pictureWidth;
};

// One Latin-1 byte as UTF-8.
std::string Utf8(unsigned char code)
{
    std::string s;
    if (code < 0x80) {
        s += (char)code;
    } else {
        s += (char)(0xC0 | (code >> 6));
        s += (char)(0x80 | (code & 0x3F));
    }
    return s;
}

struct GlyphPic {
    int code;
    cairo_surface_t* pic = nullptr;
    int w = 0, h = 0;     // picture size (0 for the blank)
    int xoff = 0, yoff = 0;
    int advance = 0;
    int x = 0, y = 0;     // place in the glyph picture
};

void MakeFont(const FontSpec& spec)
{
    cairo_surface_t* scratch = NewPicture(8, 8);
    cairo_t* mc = cairo_create(scratch);
    cairo_select_font_face(mc, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           spec.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(mc, spec.size);
    cairo_font_extents_t fe;
    cairo_font_extents(mc, &fe);
    // The baseline sits so that ascent and descent are centred in the line.
    const double baseline = std::round(fe.ascent + (spec.lineHeight - (fe.ascent + fe.descent)) / 2);
    const int pad = (int)std::ceil(spec.outline) + 2;

    std::vector<GlyphPic> glyphs;
    for (int code = 32; code <= 255; ++code) {
        if (code > 126 && code < 160)
            continue;
        GlyphPic g;
        g.code = code;
        const std::string text = Utf8((unsigned char)(code == 160 ? 32 : code));
        cairo_text_extents_t te;
        cairo_text_extents(mc, text.c_str(), &te);
        g.advance = (int)std::lround(te.x_advance);
        if (te.width > 0 && te.height > 0) {
            const int x0 = (int)std::floor(te.x_bearing) - pad;
            const int y0 = (int)std::floor(baseline + te.y_bearing) - pad;
            const int x1 = (int)std::ceil(te.x_bearing + te.width) + pad;
            const int y1 = (int)std::ceil(baseline + te.y_bearing + te.height) + pad;
            g.w = x1 - x0;
            g.h = y1 - y0;
            g.xoff = x0;
            g.yoff = y0;
            // Outline: the glyph stroked in dark, softened; then the white glyph on top.
            cairo_surface_t* outline = NewPicture(g.w, g.h);
            cairo_t* cr = cairo_create(outline);
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                   spec.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, spec.size);
            cairo_move_to(cr, -x0, baseline - y0);
            cairo_text_path(cr, text.c_str());
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            StrokeWith(cr, {0.05, 0.04, 0.08, 0.95}, spec.outline * 2, true);
            FillWith(cr, {0.05, 0.04, 0.08, 0.95});
            cairo_destroy(cr);
            BlurPicture(outline, 1);
            cr = cairo_create(outline);
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                   spec.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, spec.size);
            cairo_move_to(cr, -x0, baseline - y0);
            cairo_text_path(cr, text.c_str());
            FillWith(cr, {1, 1, 1, 1});
            cairo_destroy(cr);
            g.pic = outline;
        }
        glyphs.push_back(g);
    }
    cairo_destroy(mc);
    cairo_surface_destroy(scratch);

    // Shelf packing, left to right, rows downward; a blank 2x2 corner for the blanks.
    int x = 3, y = 1, rowH = 2, height = 0;
    for (GlyphPic& g : glyphs) {
        if (!g.pic)
            continue;
        if (x + g.w + 1 > spec.pictureWidth) {
            x = 1;
            y += rowH + 1;
            rowH = 0;
        }
        g.x = x;
        g.y = y;
        x += g.w + 1;
        rowH = std::max(rowH, g.h);
        height = y + rowH + 1;
    }
    int picH = 32;
    while (picH < height)
        picH *= 2;

    cairo_surface_t* atlas = NewPicture(spec.pictureWidth, picH);
    cairo_t* cr = cairo_create(atlas);
    std::ostringstream fnt;
    fnt << "# " << spec.description << ": DejaVu Sans" << (spec.bold ? " Bold" : "") << ", "
        << spec.size << " px, white with a dark outline; codes are ISO-8859-1\n";
    fnt << "picture=" << spec.picture << "\n";
    fnt << "height=" << spec.lineHeight << "\n";
    for (GlyphPic& g : glyphs) {
        if (g.pic) {
            cairo_set_source_surface(cr, g.pic, g.x, g.y);
            cairo_paint(cr);
            cairo_surface_destroy(g.pic);
            fnt << "glyph=" << g.code << " " << g.x << " " << g.y << " " << g.w << " " << g.h << " " << g.xoff << " "
                << g.yoff << " " << g.advance << "\n";
        } else {
            fnt << "glyph=" << g.code << " 0 0 0 0 0 0 " << g.advance << "\n";
        }
    }
    cairo_destroy(cr);
    SavePicture(atlas, PackFonts, std::string("Fonts\\") + spec.picture);
    SaveText(fnt.str(), PackFonts, spec.description);
}

} // namespace

void MakeFonts()
{
    static const FontSpec specs[] = {
        {"Fonts\\Mwt_Font_Tny.fnt", "Mwt_Font_Tny.png", 18, 14.0, false, 1.3, 256},
        {"Fonts\\Mwt_Font.fnt", "Mwt_Font.png", 28, 21.0, true, 1.8, 512},
        {"Fonts\\Mwt_Font_Med.fnt", "Mwt_Font_Med.png", 32, 24.0, true, 2.0, 512},
        {"Fonts\\Mwt_Font_Big.fnt", "Mwt_Font_Big.png", 48, 37.0, true, 2.8, 512},
    };
    for (const FontSpec& spec : specs)
        MakeFont(spec);
}
