// Bitmap fonts: the description's parser, text layout (lines, alignment,
// word wrap) and glyph drawing through one sprite over the glyph picture.
#include "font.h"

#include "textlines.h"

#include <cmath>
#include <cstring>

using mwt_engine::IsBlank;
using mwt_engine::ReadNumbers;

// Loads a font description and its picture, then measures, wraps and draws text with them. The
// constructor fills the glyph table first and sets loaded only once the texture exists; drawing
// and GetStringWidth do nothing useful before that. Render splits text at newlines, while
// RenderBox takes its lines from WrapSpans; both place each line by its LineWidth and hand it to
// RenderLine. That shares one sprite between all glyphs, so colour and blend mode are set on it
// before the first line.
hgeFont::hgeFont(const char* filename, bool bMipmap) : hge(hgeCreate(0x180))
{
    if (!filename)
        return;
    std::vector<unsigned char> data;
    if (!hge->Resource_Load(filename, data) || data.empty())
        return;
    std::string picture = ParseDescription(reinterpret_cast<const char*>(data.data()), data.size());
    if (picture.empty() || !(lineHeight > 0))
        return;
    // The picture sits beside the description.
    std::string folder = filename;
    // Either kind of slash ends the folder, and it is kept: "fonts/a.txt" gives "fonts/", a bare
    // name gives an empty folder.
    size_t slash = folder.find_last_of("\\/");
    folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
    texture = hge->Texture_Load((folder + picture).c_str(), 0, bMipmap);
    if (!texture)
        return;
    glyphSprite = std::make_unique<hgeSprite>(texture, 0.0f, 0.0f, 0.0f, 0.0f);
    loaded = true;
}

hgeFont::~hgeFont()
{
    // The sprite was made over the texture, so it goes first; the engine is released last because
    // Texture_Free is called through it.
    glyphSprite.reset();
    if (texture)
        hge->Texture_Free(texture);
    hge->Release();
}

// Returns the picture's name, empty if none is given. Settings that are unknown or malformed are
// passed over, and a repeated one replaces the earlier.
std::string hgeFont::ParseDescription(const char* data, size_t size)
{
    std::string picture;
    mwt_engine::TextLines lines(data, size);
    std::string key, value;
    while (lines.NextSetting(key, value)) {
        if (key == "picture") {
            picture = value;
        } else if (key == "height") {
            float h = 0;
            if (ReadNumbers(value, &h, 1) == 1 && h > 0)
                lineHeight = h;
        } else if (key == "glyph") {
            float n[8];
            // The code indexes the glyph table, so it must be a whole number from 1 to 255. A
            // width or height of 0 is accepted, for a glyph that only moves the pen.
            if (ReadNumbers(value, n, 8) == 8 && n[0] >= 1 && n[0] <= 255 && n[0] == std::floor(n[0]) &&
                n[3] >= 0 && n[4] >= 0) {
                Glyph& g = glyphs[int(n[0])];
                g.present = true;
                g.x = n[1];
                g.y = n[2];
                g.w = n[3];
                g.h = n[4];
                g.xoff = n[5];
                g.yoff = n[6];
                g.advance = n[7];
            }
        }
    }
    return picture;
}

// When the glyph is absent the three outputs are left untouched.
bool hgeFont::GetGlyph(unsigned char code, float* rect, float* offset, float* advance) const
{
    const Glyph& g = glyphs[code];
    if (!g.present)
        return false;
    rect[0] = g.x;
    rect[1] = g.y;
    rect[2] = g.w;
    rect[3] = g.h;
    offset[0] = g.xoff;
    offset[1] = g.yoff;
    *advance = g.advance;
    return true;
}

// Sums the advances alone, just as RenderLine moves its pen; the two must agree or centred and
// right-aligned text shifts. Characters without a glyph add nothing.
float hgeFont::LineWidth(const char* begin, const char* end) const
{
    float w = 0;
    for (const char* p = begin; p < end; ++p) {
        const Glyph& g = glyphs[(unsigned char)*p];
        if (g.present)
            w += g.advance;
    }
    return w;
}

float hgeFont::GetStringWidth(const char* text, bool bMultiline) const
{
    if (!text || !loaded)
        return 0;
    float widest = 0;
    const char* p = text;
    for (;;) {
        const char* e = std::strchr(p, '\n');
        if (!e)
            e = p + std::strlen(p);
        float w = LineWidth(p, e);
        if (w > widest)
            widest = w;
        // Without bMultiline only the text before the first newline is measured.
        if (!*e || !bMultiline)
            break;
        p = e + 1;
    }
    return widest;
}

void hgeFont::RenderLine(float x, float y, const char* begin, const char* end)
{
    float pen = x;
    for (const char* p = begin; p < end; ++p) {
        const Glyph& g = glyphs[(unsigned char)*p];
        if (!g.present)
            continue;
        if (g.w > 0 && g.h > 0) {
            glyphSprite->SetTextureRect(g.x, g.y, g.w, g.h);
            glyphSprite->Render(pen + g.xoff, y + g.yoff);
        }
        pen += g.advance;
    }
}

void hgeFont::Render(float x, float y, int align, const char* text)
{
    if (!text || !loaded)
        return;
    glyphSprite->SetColor(color);
    glyphSprite->SetBlendMode(blendMode);
    // One more than the newlines, so a trailing newline counts as an empty last line and raises
    // middle or bottom aligned text.
    int lines = 1;
    for (const char* p = text; *p; ++p)
        if (*p == '\n')
            ++lines;
    float top = y;
    // Three lines of height 20 at y 100 start at 70 for middle and at 40 for bottom.
    if (align & HGETEXT_MIDDLE)
        top = y - lines * lineHeight / 2;
    else if (align & HGETEXT_BOTTOM)
        top = y - lines * lineHeight;
    const char* p = text;
    for (int i = 0; i < lines; ++i) {
        const char* e = std::strchr(p, '\n');
        if (!e)
            e = p + std::strlen(p);
        float lx = x;
        int h = align & HGETEXT_HORZMASK;
        if (h == HGETEXT_CENTER)
            lx = x - LineWidth(p, e) / 2;
        else if (h == HGETEXT_RIGHT)
            lx = x - LineWidth(p, e);
        // Line starts are rounded to whole pixels, 10.5 becoming 11, so centring an odd width does
        // not put glyphs on half pixels.
        RenderLine(std::floor(lx + 0.5f), std::floor(top + i * lineHeight + 0.5f), p, e);
        p = *e ? e + 1 : e;
    }
}

// The spans point into text and hold only while it lives. Null gives no spans, but an empty string
// gives one empty span.
void hgeFont::WrapSpans(const char* text, float width, std::vector<Span>& out) const
{
    out.clear();
    if (!text)
        return;
    const char* p = text;
    for (;;) {
        const char* paraEnd = std::strchr(p, '\n');
        if (!paraEnd)
            paraEnd = p + std::strlen(p);
        // Greedy fill: a word joins the line while the line stays within the
        // width; the first word of a line always stays.
        const char* lineStart = p;
        const char* lineEnd = p;
        bool hasWord = false;
        const char* pos = p;
        for (;;) {
            const char* word = pos;
            while (word < paraEnd && IsBlank(*word))
                ++word;
            if (word >= paraEnd)
                break;
            const char* wordEnd = word;
            while (wordEnd < paraEnd && !IsBlank(*wordEnd))
                ++wordEnd;
            // The width is measured from the line's start, blanks between words included. With
            // every advance 10 and a width of 50, "ab cd" fits exactly and "ef" after it starts a
            // new line.
            if (hasWord && LineWidth(lineStart, wordEnd) > width) {
                out.emplace_back(lineStart, lineEnd);
                // Starting at the word drops the blanks at the break; those that open a paragraph
                // stay in its first line.
                lineStart = word;
            }
            lineEnd = wordEnd;
            hasWord = true;
            pos = wordEnd;
        }
        // A paragraph without words still gives an empty span, which keeps blank lines in the
        // layout.
        out.emplace_back(lineStart, hasWord ? lineEnd : lineStart);
        if (!*paraEnd)
            break;
        p = paraEnd + 1;
    }
}

std::vector<std::string> hgeFont::WrapText(const char* text, float width) const
{
    std::vector<Span> s;
    WrapSpans(text, width, s);
    std::vector<std::string> lines;
    for (const Span& sp : s)
        lines.emplace_back(sp.first, sp.second);
    return lines;
}

void hgeFont::RenderBox(float x, float y, float w, float h, int align, const char* text)
{
    if (!text || !loaded)
        return;
    WrapSpans(text, w, spans);
    glyphSprite->SetColor(color);
    glyphSprite->SetBlendMode(blendMode);
    float block = float(spans.size()) * lineHeight;
    float top = y;
    // A block of 60 in a box 100 high starts 20 below y; one of 140 starts 20 above it, as nothing
    // here cuts text to the box.
    if (align & HGETEXT_MIDDLE)
        top = y + (h - block) / 2;
    else if (align & HGETEXT_BOTTOM)
        top = y + h - block;
    int horz = align & HGETEXT_HORZMASK;
    for (size_t i = 0; i < spans.size(); ++i) {
        float lx = x;
        if (horz == HGETEXT_CENTER)
            lx = x + (w - LineWidth(spans[i].first, spans[i].second)) / 2;
        else if (horz == HGETEXT_RIGHT)
            lx = x + w - LineWidth(spans[i].first, spans[i].second);
        RenderLine(std::floor(lx + 0.5f), std::floor(top + float(i) * lineHeight + 0.5f), spans[i].first,
                   spans[i].second);
    }
}
