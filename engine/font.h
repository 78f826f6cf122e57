// Bitmap fonts read from a font description (see README.md, "Font
// description"); the glyph picture is named inside it and loaded from beside
// it. Texts are drawn literally: they are never used as formats. Each byte is
// a glyph code (8-bit text); a byte without a glyph draws nothing and does
// not advance. A font whose description or picture cannot be read exists,
// draws nothing and measures 0.
#pragma once

#include "sprite.h"

#include <memory>
#include <string>
#include <vector>

#define HGETEXT_LEFT 0
#define HGETEXT_RIGHT 1
#define HGETEXT_CENTER 2
#define HGETEXT_HORZMASK 0x03
#define HGETEXT_TOP 0
#define HGETEXT_BOTTOM 4
#define HGETEXT_MIDDLE 8
#define HGETEXT_VERTMASK 0x0C

class hgeFont {
public:
    hgeFont(const char* filename, bool bMipmap = false);
    ~hgeFont();
    hgeFont(const hgeFont&) = delete;
    hgeFont& operator=(const hgeFont&) = delete;

    // One or more lines ('\n' breaks) aligned about (x, y): left, centre or
    // right of x; top, middle or bottom of the block at y. Line starts land on
    // whole pixels. A null text draws nothing.
    void Render(float x, float y, int align, const char* text);
    // Word-wraps the text into the box (x, y, w, h) (see WrapText) and aligns
    // each line in the box's width and the block in its height; lines past
    // the box's bottom are still drawn.
    void RenderBox(float x, float y, float w, float h, int align, const char* text);

    void SetColor(DWORD col) { color = col; } // multiplies the glyphs, alpha included
    DWORD GetColor() const { return color; }
    void SetBlendMode(int blend) { blendMode = blend; }

    // Width in pixels (the sum of the advances): of the widest line when
    // multiline, else up to the first line break. 0 for a null text.
    float GetStringWidth(const char* text, bool bMultiline = true) const;
    float GetHeight() const { return lineHeight; }
    bool IsLoaded() const { return loaded; }

    // The lines RenderBox draws for a box of this width: breaks at '\n' and
    // at runs of blanks (the blanks at a break are dropped); a word wider
    // than the box stands on a line of its own; blanks inside a line are kept.
    std::vector<std::string> WrapText(const char* text, float width) const;

    // Reads a description's text (the file's bytes; also for tests). Returns
    // the picture name it gives ("" when none).
    std::string ParseDescription(const char* data, size_t size);
    // The glyph of a byte, for tests: false when the font has none.
    bool GetGlyph(unsigned char code, float* rect, float* offset, float* advance) const;

private:
    struct Glyph {
        bool present = false;
        float x = 0, y = 0, w = 0, h = 0; // rectangle in the glyph picture
        float xoff = 0, yoff = 0;         // where the rectangle goes from the pen, line top
        float advance = 0;
    };
    typedef std::pair<const char*, const char*> Span;
    float LineWidth(const char* begin, const char* end) const;
    void WrapSpans(const char* text, float width, std::vector<Span>& out) const;
    void RenderLine(float x, float y, const char* begin, const char* end);

    HGE* hge;
    HTEXTURE texture = 0;
    bool loaded = false; // picture read and a positive line height
    std::unique_ptr<hgeSprite> glyphSprite;
    Glyph glyphs[256];
    float lineHeight = 0;
    DWORD color = 0xFFFFFFFF;
    int blendMode = BLEND_DEFAULT;
    std::vector<Span> spans; // reused by RenderBox
};
