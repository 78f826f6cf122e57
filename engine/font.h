// Bitmap fonts read from a font description (see README.md, "Font
// description"); the glyph picture is named inside it and loaded from beside
// it. Texts are drawn literally: they are never used as formats. A font whose
// description cannot be read exists, draws nothing and measures 0.
#pragma once

#include "sprite.h"

#include <memory>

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

    // One or more lines ('\n' breaks) aligned about (x, y); a null text draws nothing.
    void Render(float x, float y, int align, const char* text);
    // Word-wraps the text into the box (x, y, w, h): breaks at blanks and at
    // '\n'; a word longer than the box width stands on a line of its own.
    // Vertical alignment places the wrapped block in the box; lines past the
    // box's bottom are still drawn.
    void RenderBox(float x, float y, float w, float h, int align, const char* text);

    void SetColor(DWORD col) { color = col; }
    DWORD GetColor() const { return color; }
    void SetBlendMode(int blend) { blendMode = blend; }

    // Width in pixels: of the widest line when multiline, else up to the first
    // line break.
    float GetStringWidth(const char* text, bool bMultiline = true) const;
    float GetHeight() const { return lineHeight; }
    bool IsLoaded() const { return texture != 0; }

private:
    struct Glyph {
        bool present = false;
        float x = 0, y = 0, w = 0, h = 0; // rectangle in the glyph picture
        float xoff = 0, yoff = 0;         // where the rectangle goes from the pen, line top
        float advance = 0;
    };
    float LineWidth(const char* begin, const char* end) const;
    void RenderLine(float x, float y, const char* begin, const char* end);

    HTEXTURE texture = 0;
    std::unique_ptr<hgeSprite> glyphSprite;
    Glyph glyphs[256];
    float lineHeight = 0;
    DWORD color = 0xFFFFFFFF;
    int blendMode = BLEND_DEFAULT;
};
