// The 22 tutorial pictures of pack 4: 256x256 textures shown at 274x207 under
// the page text, so each is drawn in 274x207 units and stretched onto its
// texture. Each shows a miniature board in the board atlas's element look
// (Ice crystals, Air orbs, Earth stones and the special tiles) with arrows and
// marks that explain the page's topic.
#include "ElementArt.h"
#include "Paint.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Paints the tutorial pages as small scenes and saves each as its own texture. MakeTutorials hands
// a page function to SaveTutorial, which sets up a scaled context so that pages work in TW x TH
// units. A page draws the Panel, then fills a Board with rows of element codes and marks and
// passes it to DrawBoard, and last lays arrows, bursts and icons on top; that order matters, as
// whatever comes later covers what is there. Extras placed through the board's CX and CY follow
// when the board moves.
constexpr double TW = 274, TH = 207;

using Theme = ElementLook;

// ---------------------------------------------------------------- elements

// The lightning tile (the atlas has none; it is an animation of its own).
void Lightning(cairo_t* cr)
{
    // Drawn about the origin in a box of 64 units, so the caller must translate and scale first.
    // Element scales by size / 64, PowerIcon by r / 30.
    SoftGlow(cr, 0, 0, 32, {1, 0.95, 0.5, 0.7});
    PolygonPath(cr, {6, -28, -14, 4, -2, 4, -8, 28, 14, -6, 2, -6, 10, -28});
    FillLinear(cr, 0, -28, 0, 28, {{0, Hex(0xffffff)}, {0.5, Hex(0xfff080)}, {1, Hex(0xffb020)}}, true);
    StrokeWith(cr, Hex(0xa06010), 1.5);
}

// Draws one element code at (cx, cy) in a cell of the given size: the
// atlas's pictures (see DrawElement), and 'Z' the lightning tile.
void Element(cairo_t* cr, char code, Theme th, double cx, double cy, double size)
{
    if (code != 'Z') {
        DrawElement(cr, code, th, cx, cy, size);
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 64, size / 64);
    Lightning(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- picture parts

struct Board {
    // Top left corner and cell size, in picture units. With x 27 and cell 44, CX(2) is 27 + 2.5 *
    // 44 = 137, the middle of the third column.
    double x, y, cell;
    std::vector<std::string> rows; // element codes; ' ' = no cell
    std::vector<std::string> marks; // 'f' frozen, 'g' background tile, 'h' highlight, 'x' burst
    double CX(int c) const { return x + (c + 0.5) * cell; }
    double CY(int r) const { return y + (r + 0.5) * cell; }
};

void DrawBoard(cairo_t* cr, const Board& b, Theme th)
{
    // All cell backgrounds go down first, then the pieces. In a single pass the next cell's
    // background would cut off a burst's glow, which reaches 0.7 of a cell from the centre and so
    // past the border at 0.5.
    for (size_t r = 0; r < b.rows.size(); ++r)
        for (size_t c = 0; c < b.rows[r].size(); ++c) {
            if (b.rows[r][c] == ' ')
                continue;
            // A row or cell without a mark counts as '.', so marks may be shorter than rows or
            // left empty, as in Shapes.
            const char m = r < b.marks.size() && c < b.marks[r].size() ? b.marks[r][c] : '.';
            DrawElement(cr, m == 'g' ? 'g' : 'c', th, b.CX((int)c), b.CY((int)r), b.cell);
        }
    for (size_t r = 0; r < b.rows.size(); ++r)
        for (size_t c = 0; c < b.rows[r].size(); ++c) {
            const char m = r < b.marks.size() && c < b.marks[r].size() ? b.marks[r][c] : '.';
            if (m == 'h') {
                RoundedRect(cr, b.x + c * b.cell + 1, b.y + r * b.cell + 1, b.cell - 2, b.cell - 2, b.cell * 0.15);
                FillWith(cr, Hex(0xfff4b0, 0.35), true);
                StrokeWith(cr, Hex(0xfff4b0, 0.95), 1.8);
            }
            // At 0.92 a piece in a cell of 44 gets a size of about 40, which leaves room for the
            // highlight's rim around it. The 'f' picture takes the whole cell and must come after
            // the piece to lie on top.
            Element(cr, b.rows[r][c], th, b.CX((int)c), b.CY((int)r), b.cell * 0.92);
            if (m == 'f')
                DrawElement(cr, 'f', th, b.CX((int)c), b.CY((int)r), b.cell);
            if (m == 'x') {
                SoftGlow(cr, b.CX((int)c), b.CY((int)r), b.cell * 0.7, Hex(0xfff0a0, 0.9));
                StarPath(cr, b.CX((int)c), b.CY((int)r), b.cell * 0.42, b.cell * 0.16, 8, 0.2);
                FillWith(cr, Hex(0xffffff, 0.9));
            }
        }
}

// The picture's frame: a themed panel with a soft inner light.
void Panel(cairo_t* cr, Theme th)
{
    const Rgba top = th == Theme::Ice ? Hex(0x2a5a8a) : th == Theme::Air ? Hex(0x8a80c8) : Hex(0x5a6a30);
    const Rgba bottom = th == Theme::Ice ? Hex(0x0c1e3a) : th == Theme::Air ? Hex(0x3a3470) : Hex(0x2a2414);
    const Rgba rim = th == Theme::Ice ? Hex(0xbfe8ff) : th == Theme::Air ? Hex(0xf4eaff) : Hex(0xd8b070);
    RoundedRect(cr, 3, 3, TW - 6, TH - 6, 14);
    FillLinear(cr, 0, 0, 0, TH, {{0, top}, {1, bottom}});
    SoftGlow(cr, TW / 2, TH * 0.4, TW * 0.55, WithAlpha(Lighter(top, 0.5), 0.35));
    // The outline is built again because the glow is painted between the fill and the rim; this
    // way the rim stays bright on top of it.
    RoundedRect(cr, 3, 3, TW - 6, TH - 6, 14);
    StrokeWith(cr, rim, 3);
    RoundedRect(cr, 7, 7, TW - 14, TH - 14, 11);
    StrokeWith(cr, WithAlpha(rim, 0.3), 1.2);
}

// A bold arrow from (x0, y0) to (x1, y1).
void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& c, double w = 6, bool both = false)
{
    // head is the length of a tip's slanted side. The shaft stops 0.8 of it short of the point, so
    // that its round cap stays hidden inside the tip. For w 5 head is 12, the tip is about 10.5
    // deep and the shaft ends 9.6 from the point, just within it.
    const double a = std::atan2(y1 - y0, x1 - x0), head = w * 2.4;
    auto tip = [&](double x, double y, double ang) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - head * std::cos(ang - 0.5), y - head * std::sin(ang - 0.5));
        cairo_line_to(cr, x - head * std::cos(ang + 0.5), y - head * std::sin(ang + 0.5));
        cairo_close_path(cr);
    };
    const double sx = both ? x0 + head * 0.8 * std::cos(a) : x0, sy = both ? y0 + head * 0.8 * std::sin(a) : y0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        // The whole arrow is laid down in black first, 3 units thicker, and then in its colour.
        // That leaves an even edge of 1.5 around shaft and tips; outlining the tips separately
        // would draw a dark line across the shaft.
        const Rgba col = pass == 0 ? Hex(0x000000, 0.6) : c;
        const double lw = pass == 0 ? w + 3 : w;
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, x1 - head * 0.8 * std::cos(a), y1 - head * 0.8 * std::sin(a));
        StrokeWith(cr, col, lw);
        tip(x1, y1, a);
        if (both)
            tip(x0, y0, a + M_PI);
        if (pass == 0) {
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            StrokeWith(cr, col, 3, true);
        }
        FillWith(cr, col);
    }
}

// A pointing hand cursor with its fingertip at (x, y).
void Hand(cairo_t* cr, double x, double y, double s = 1.0)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    // Turning about the origin, where the fingertip lies, keeps the tip on (x, y) whatever the
    // scale, while the palm swings to the lower right.
    cairo_rotate(cr, -0.35);
    RoundedRect(cr, -4, 0, 8, 22, 4);
    RoundedRect(cr, -4, 14, 24, 22, 7);
    FillWith(cr, Hex(0xfff4e8), true);
    StrokeWith(cr, Hex(0x3a2a20), 1.6);
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, 4 + i * 6, 16);
        cairo_line_to(cr, 4 + i * 6, 22);
    }
    StrokeWith(cr, Hex(0x3a2a20), 1.2);
    cairo_restore(cr);
}

// A round button with a symbol: 0 = undo (back arrow), 1 = reset (circular arrow).
void RoundButton(cairo_t* cr, double cx, double cy, double r, Theme th, int symbol)
{
    const Rgba c = th == Theme::Ice ? Hex(0x3a9ae0) : th == Theme::Air ? Hex(0xb090f0) : Hex(0x6a9a3a);
    cairo_arc(cr, cx, cy + 2, r, 0, 2 * M_PI);
    FillWith(cr, Hex(0x000000, 0.4));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    FillRadial(cr, cx - r * 0.3, cy - r * 0.4, 0, r * 1.3, {{0, Lighter(c, 0.5)}, {0.6, c}, {1, Darker(c, 0.4)}});
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    StrokeWith(cr, Lighter(c, 0.7), 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (symbol == 0) {
        // The arc starts at the upper left and runs clockwise over the top to the lower right. The
        // head sits at its start, not its end, which makes the arrow read as turning back.
        cairo_arc(cr, cx + r * 0.05, cy + r * 0.1, r * 0.42, M_PI * 1.2, M_PI * 2.4);
        StrokeWith(cr, Hex(0xffffff), r * 0.16);
        PolygonPath(cr, {cx - r * 0.62, cy - r * 0.5, cx - r * 0.18, cy - r * 0.5, cx - r * 0.42, cy - r * 0.05});
        FillWith(cr, Hex(0xffffff));
    } else {
        cairo_arc(cr, cx, cy, r * 0.45, M_PI * 0.1, M_PI * 1.7);
        StrokeWith(cr, Hex(0xffffff), r * 0.16);
        // (ex, ey) is the end of the arc, so this arrow runs clockwise. A change to the arc's
        // radius or end angle must be made here too, or the head comes loose.
        const double ex = cx + r * 0.45 * std::cos(M_PI * 1.7), ey = cy + r * 0.45 * std::sin(M_PI * 1.7);
        PolygonPath(cr, {ex - r * 0.25, ey - r * 0.2, ex + r * 0.28, ey - r * 0.05, ex - r * 0.05, ey + r * 0.32});
        FillWith(cr, Hex(0xffffff));
    }
}

// A power-up icon: 0 dynamite, 1 spread, 2 lightning.
void PowerIcon(cairo_t* cr, double cx, double cy, double r, int kind)
{
    RoundedRect(cr, cx - r, cy - r, 2 * r, 2 * r, r * 0.3);
    FillLinear(cr, 0, cy - r, 0, cy + r, {{0, Hex(0x5a4a7a)}, {1, Hex(0x1a1430)}}, true);
    StrokeWith(cr, Hex(0xffe8a0), 2);
    SoftGlow(cr, cx, cy, r * 1.1, Hex(0xfff0a0, 0.35));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The symbols are drawn for a half size of 30, so a radius of 24 shrinks them to 0.8.
    cairo_scale(cr, r / 30, r / 30);
    if (kind == 0) {
        for (int i = -1; i <= 1; ++i) {
            RoundedRect(cr, i * 11 - 5, -14, 10, 34, 3);
            FillLinear(cr, i * 11 - 5, 0, i * 11 + 5, 0, {{0, Hex(0xf06050)}, {1, Hex(0x8a1a10)}});
        }
        cairo_rectangle(cr, -17, 2, 34, 5);
        FillWith(cr, Hex(0x3a2a1a));
        cairo_move_to(cr, 0, -14);
        cairo_curve_to(cr, 2, -22, 10, -20, 12, -26);
        StrokeWith(cr, Hex(0xd8c090), 2);
        SoftGlow(cr, 12, -26, 8, Hex(0xfff080, 1));
    } else if (kind == 1) {
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            Arrow(cr, 6 * std::cos(a), 6 * std::sin(a), 24 * std::cos(a), 24 * std::sin(a), Hex(0x8af0a0), 3.5);
        }
        cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
        FillWith(cr, Hex(0xffffff));
    } else {
        Lightning(cr);
    }
    cairo_restore(cr);
}

// A small clock face.
void Clock(cairo_t* cr, double cx, double cy, double r, const Rgba& rim)
{
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    FillRadial(cr, cx - r * 0.3, cy - r * 0.3, 0, r * 1.2, {{0, Hex(0xffffff)}, {1, Hex(0xd8d8e0)}}, true);
    StrokeWith(cr, rim, r * 0.18);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.72, cy + std::sin(a) * r * 0.72);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.85, cy + std::sin(a) * r * 0.85);
    }
    StrokeWith(cr, Hex(0x3a3a40), 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.6);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.42, cy + r * 0.1);
    StrokeWith(cr, Hex(0x2a2a30), 2.5);
}

// A fiery burst for explosions.
void Burst(cairo_t* cr, double cx, double cy, double r)
{
    SoftGlow(cr, cx, cy, r * 1.3, Hex(0xffa030, 0.8));
    StarPath(cr, cx, cy, r, r * 0.45, 10, 0.1);
    FillRadial(cr, cx, cy, 0, r, {{0, Hex(0xffffff)}, {0.5, Hex(0xfff080)}, {1, Hex(0xff7020)}});
}

// A yellow bolt across a stretch.
void Bolt(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t seed)
{
    Rng rng(seed);
    cairo_move_to(cr, x0, y0);
    const int n = 10;
    for (int i = 1; i < n; ++i) {
        const double t = i / (double)n;
        // (nx, ny) is the stretch turned by a quarter, and dividing by len makes it a unit step
        // sideways. A level bolt thus moves only up and down, by at most 6. The two ends are not
        // shifted, and they must differ, or len would be zero.
        const double nx = -(y1 - y0), ny = x1 - x0, len = std::hypot(nx, ny);
        const double off = rng.Range(-6, 6);
        cairo_line_to(cr, x0 + (x1 - x0) * t + nx / len * off, y0 + (y1 - y0) * t + ny / len * off);
    }
    cairo_line_to(cr, x1, y1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokeWith(cr, Hex(0xfff080, 0.5), 9, true);
    StrokeWith(cr, Hex(0xffffff), 2.5);
}

// A tick in a green disc, marking a good result.
void Tick(cairo_t* cr, double cx, double cy, double r)
{
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    FillWith(cr, Hex(0x3ab04a), true);
    StrokeWith(cr, Hex(0xffffff), 2);
    cairo_move_to(cr, cx - r * 0.5, cy);
    cairo_line_to(cr, cx - r * 0.1, cy + r * 0.4);
    cairo_line_to(cr, cx + r * 0.55, cy - r * 0.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    StrokeWith(cr, Hex(0xffffff), r * 0.28);
}

void SaveTutorial(const std::string& name, const std::function<void(cairo_t*)>& draw)
{
    cairo_surface_t* pic = NewPicture(256, 256);
    cairo_t* cr = cairo_create(pic);
    // The factors differ, 256 / 274 = 0.93 across and 256 / 207 = 1.24 down, so a circle is stored
    // as a tall ellipse and looks round again when the page shows it at 274x207.
    cairo_scale(cr, 256.0 / TW, 256.0 / TH);
    draw(cr);
    cairo_destroy(cr);
    SavePicture(pic, PackTutorials, "Tutorials\\" + name + ".png");
}

const Rgba kArrow = Hex(0xfff4b0);

// ---------------------------------------------------------------- the pages

// Swap two neighbours to make a line of three.
void Swapping(cairo_t* cr)
{
    const Theme th = Theme::Earth;
    Panel(cr, th);
    // The middle row reads 1, 1, 2, 1; swapping the two highlighted pieces gives 1, 1, 1, 2. The
    // double arrow lies 26 above the row's centre, just outside its cells, which reach 22.
    Board b{27, 26, 44, {"2543", "1121", "3654"}, {"....", "..hh", "...."}};
    DrawBoard(cr, b, th);
    Arrow(cr, b.CX(2) - 4, b.CY(1) - 26, b.CX(3) + 4, b.CY(1) - 26, kArrow, 5, true);
    Hand(cr, b.CX(3) + 8, b.CY(1) + 10, 1.1);
    Tick(cr, 228, 150, 14);
}

// Rocks: lines next to a rock crack it; rocks cannot be swapped.
void Rocks(cairo_t* cr, Theme th)
{
    Panel(cr, th);
    // The line of 1s lies below one rock and to the left of the other, so both are neighbours of
    // it and each gets its own arrow.
    Board b{27, 26, 44, {"2R43", "111R", "3654"}, {"....", "xxx.", "...."}};
    DrawBoard(cr, b, th);
    for (double dx : {-8.0, 8.0}) {
        cairo_move_to(cr, b.CX(1) + dx, b.CY(0) - 10);
        cairo_line_to(cr, b.CX(1) + dx * 0.4, b.CY(0) + 2);
        cairo_line_to(cr, b.CX(1) + dx, b.CY(0) + 14);
    }
    StrokeWith(cr, Hex(0x1a1a1a), 2.5);
    Arrow(cr, b.CX(1), b.CY(1) - 12, b.CX(1), b.CY(0) + 16, kArrow, 4);
    Arrow(cr, b.CX(2) + 10, b.CY(1), b.CX(3) - 16, b.CY(1), kArrow, 4);
}

// Reset and Undo beside a fixed board.
void ResetUndo(cairo_t* cr, Theme th)
{
    Panel(cr, th);
    Board b{18, 26, 40, {"1213", "4356", "2124"}, {"....", "....", "...."}};
    DrawBoard(cr, b, th);
    RoundButton(cr, 222, 70, 26, th, 0);
    RoundButton(cr, 222, 142, 26, th, 1);
    // The board ends at x 178 and the buttons begin at 196, so each arrow starts beside its button
    // and ends on the last column.
    Arrow(cr, 190, 70, 170, 70, kArrow, 4);
    Arrow(cr, 190, 142, 170, 142, kArrow, 4);
}

// Bombs blow up their neighbours.
void Bombs(cairo_t* cr)
{
    const Theme th = Theme::Earth;
    Panel(cr, th);
    Board b{27, 14, 44, {"2543", "1B21", "3654", "6121"}, {"xxx.", "xxx.", "xxx.", "...."}};
    DrawBoard(cr, b, th);
    // DrawBoard has put an 'x' burst on the centre cell too, over the bomb. It is drawn again
    // here, at the full cell size, before the larger explosion goes on top.
    Element(cr, 'B', th, b.CX(1), b.CY(1), 44);
    Burst(cr, b.CX(1), b.CY(1), 34);
    RoundedRect(cr, b.x + 2, b.y + 2, b.cell * 3 - 4, b.cell * 3 - 4, 8);
    StrokeWith(cr, Hex(0xffd050), 3);
}

// Ice cubes freeze their neighbours; clear the ice with lines.
void IceCubes(cairo_t* cr)
{
    const Theme th = Theme::Ice;
    Panel(cr, th);
    // 'f' marks the four side neighbours of the cube at row 1, column 1. The arrows below point to
    // the same cells: their tips, 34 from the cube's centre, end 12 past the border at 22.
    Board b{27, 14, 44, {"2543", "1C21", "3654", "6121"}, {".f..", "f.f.", ".f..", "...."}};
    DrawBoard(cr, b, th);
    for (int d = 0; d < 4; ++d) {
        const double a = d * M_PI / 2;
        Arrow(cr, b.CX(1) + std::cos(a) * 14, b.CY(1) + std::sin(a) * 14, b.CX(1) + std::cos(a) * 34,
              b.CY(1) + std::sin(a) * 34, Hex(0xdff8ff), 3.5);
    }
    Burst(cr, b.CX(3), b.CY(3), 14);
}

// Bring a piece (the quest piece, Sophie) down to the bottom row; its
// picture stands beside the board at iconSize.
void BringDown(cairo_t* cr, Theme th, char piece, double iconSize)
{
    Panel(cr, th);
    Board b{27, 14, 44, {"2543", "1521", "3654", "6123"}, {"....", "....", "....", ".h.."}};
    // The '5' in row 0 only holds the place for the piece, which must be set before DrawBoard
    // runs. The highlighted cell is straight below it in the last row.
    b.rows[0][1] = piece;
    DrawBoard(cr, b, th);
    Arrow(cr, b.CX(1) + 30, b.CY(0), b.CX(1) + 30, b.CY(3) + 8, kArrow, 5);
    cairo_move_to(cr, b.x, b.y + 4 * b.cell + 4);
    cairo_line_to(cr, b.x + 4 * b.cell, b.y + 4 * b.cell + 4);
    StrokeWith(cr, Hex(0x8affa0), 4);
    Element(cr, piece, th, 238, 60, iconSize);
    Tick(cr, 238, 150, 14);
}

// Lightning tiles strike along their row and column.
void LightningTiles(cairo_t* cr)
{
    const Theme th = Theme::Air;
    Panel(cr, th);
    Board b{27, 14, 44, {"2543", "1Z21", "3654", "6121"}, {"....", "....", "....", "...."}};
    DrawBoard(cr, b, th);
    // Different seeds give the two bolts their own zigzags. The tile is drawn again after them,
    // since they cross over its centre.
    Bolt(cr, b.x + 4, b.CY(1), b.x + 4 * b.cell - 4, b.CY(1), 61);
    Bolt(cr, b.CX(1), b.y + 4, b.CX(1), b.y + 4 * b.cell - 4, 62);
    Element(cr, 'Z', th, b.CX(1), b.CY(1), 44);
}

// Dynamite: a charged power-up clears a block of the board.
void Dynamite(cairo_t* cr)
{
    const Theme th = Theme::Air;
    Panel(cr, th);
    Board b{20, 14, 44, {"2543", "1121", "3654", "6121"}, {"xxx.", "xxx.", "xxx.", "...."}};
    DrawBoard(cr, b, th);
    Burst(cr, b.CX(1), b.CY(1), 30);
    PowerIcon(cr, 230, 60, 24, 0);
    Arrow(cr, 210, 82, b.CX(1) + 26, b.CY(1) - 8, kArrow, 4);
    Hand(cr, 236, 70, 0.9);
}

// Spread: one colour spreads over its neighbours.
void Spread(cairo_t* cr)
{
    const Theme th = Theme::Air;
    Panel(cr, th);
    // The marks form a plus around the 5 at row 1, column 1, and the arrows leave that piece for
    // its four side neighbours.
    Board b{20, 14, 44, {"2543", "1525", "3554", "6121"}, {".h..", "hhh.", ".h..", "...."}};
    DrawBoard(cr, b, th);
    for (int d = 0; d < 4; ++d) {
        const double a = d * M_PI / 2;
        Arrow(cr, b.CX(1) + std::cos(a) * 12, b.CY(1) + std::sin(a) * 12, b.CX(1) + std::cos(a) * 32,
              b.CY(1) + std::sin(a) * 32, Hex(0x8af0a0), 3.5);
    }
    PowerIcon(cr, 230, 60, 24, 1);
    Hand(cr, 236, 70, 0.9);
}

// Cascades: lines made by falling pieces, and the lightning power-up.
void Cascades(cairo_t* cr)
{
    const Theme th = Theme::Air;
    Panel(cr, th);
    // The space in the top row leaves column 1 without a cell there, and a 3 is drawn separately
    // in mid-fall. It comes down on the 3s in rows 1 and 2, making a line of three down the
    // column.
    Board b{20, 14, 44, {"2 43", "1321", "3354", "6121"}, {"....", ".h..", "hh..", "...."}};
    DrawBoard(cr, b, th);
    Element(cr, '3', th, b.CX(1), b.CY(0) - 6, 40);
    Arrow(cr, b.CX(1), b.CY(0) + 6, b.CX(1), b.CY(1) - 14, kArrow, 4);
    for (int i = 0; i < 3; ++i) {
        const double x = 208 + i * 10, y = 112 + i * 22;
        OutlinedText(cr, i == 0 ? "x2" : i == 1 ? "x3" : "x4", x + 12, y + 10, 14 + i * 3, Hex(0xfff080),
                     Hex(0x3a2a10), 2);
    }
    PowerIcon(cr, 232, 50, 22, 2);
}

// Clouds drift on the board; lines beside them blow them away.
void Clouds(cairo_t* cr)
{
    const Theme th = Theme::Air;
    Panel(cr, th);
    // The line of 1s has one cloud above its middle and one at its right end; the third, in the
    // bottom left corner, does not touch it.
    Board b{27, 14, 44, {"2L43", "111L", "3654", "L121"}, {"....", "xxx.", "....", "...."}};
    DrawBoard(cr, b, th);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, b.CX(1) + 18, b.CY(0) - 8 + i * 8);
        cairo_curve_to(cr, b.CX(1) + 28, b.CY(0) - 14 + i * 8, b.CX(1) + 36, b.CY(0) - 2 + i * 8, b.CX(1) + 46,
                       b.CY(0) - 8 + i * 8);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    StrokeWith(cr, Hex(0xffffff, 0.85), 2.5);
    Arrow(cr, b.CX(1), b.CY(1) - 12, b.CX(1), b.CY(0) + 16, kArrow, 4);
}

// Ice balls smash the rocks they land on.
void IceBalls(cairo_t* cr)
{
    const Theme th = Theme::Ice;
    Panel(cr, th);
    // The space in row 1 opens the way between the ball in row 0 and the rock in row 2, so the
    // arrow crosses no other piece.
    Board b{27, 14, 44, {"2I43", "1 21", "3R54", "6121"}, {"....", "....", "....", "...."}};
    DrawBoard(cr, b, th);
    Arrow(cr, b.CX(1), b.CY(0) + 18, b.CX(1), b.CY(2) - 20, kArrow, 5);
    Burst(cr, b.CX(1) + 12, b.CY(2) - 12, 14);
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + (i - 2) * 0.5;
        PolygonPath(cr, {b.CX(1) + std::cos(a) * 26, b.CY(2) + std::sin(a) * 26 + 10, b.CX(1) + std::cos(a) * 34 + 4,
                         b.CY(2) + std::sin(a) * 34 + 10, b.CX(1) + std::cos(a) * 32, b.CY(2) + std::sin(a) * 32 + 16});
        FillWith(cr, Hex(0x8a8a98));
    }
}

// Tree branches break after a long fall.
void Branches(cairo_t* cr)
{
    const Theme th = Theme::Earth;
    Panel(cr, th);
    // The three spaces leave column 1 open beneath the branch, so its fall covers three rows, and
    // the 'x' marks where it lands.
    Board b{27, 14, 44, {"2T43", "1 21", "3 54", "6 21"}, {"....", "....", "....", ".x.."}};
    DrawBoard(cr, b, th);
    // The dash pattern belongs to the saved state, so the restore keeps it out of the solid arrow
    // that follows.
    cairo_save(cr);
    const double dash[] = {6, 5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, b.CX(1), b.CY(0) + 20);
    cairo_line_to(cr, b.CX(1), b.CY(3) - 16);
    StrokeWith(cr, kArrow, 3);
    cairo_restore(cr);
    Arrow(cr, b.CX(1), b.CY(2), b.CX(1), b.CY(3) - 10, kArrow, 4);
    // Broken twigs at the bottom.
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, b.CX(1) - 16 + i * 11, b.CY(3) + (i % 2 ? 6 : -4));
        cairo_rotate(cr, i * 1.3);
        cairo_rectangle(cr, -8, -2.5, 16, 5);
        FillWith(cr, Hex(0x8a5a2a));
        cairo_restore(cr);
    }
}

// Background tiles: lines made over them clear them.
void BackgroundTiles(cairo_t* cr)
{
    const Theme th = Theme::Earth;
    Panel(cr, th);
    // A cell holds one mark, so the cells of the line have 'x' and are drawn on plain backgrounds,
    // as if their tiles were already gone; the 'g' cells are the ones still to clear.
    Board b{27, 14, 44, {"2543", "1121", "3654", "6121"}, {"gg..", "xxx.", "g.gg", ".gg."}};
    DrawBoard(cr, b, th);
    Tick(cr, 238, 60, 14);
}

// Boards come in many shapes.
void Shapes(cairo_t* cr)
{
    const Theme th = Theme::Earth;
    Panel(cr, th);
    // Each row has six characters, and the leading spaces are needed to keep the columns in line.
    Board b{49, 12, 36, {"  25  ", " 1436 ", "263152", " 5214 ", "  63  "}, {}};
    DrawBoard(cr, b, th);
}

// Fire books burn; put them out with lines beside them.
void FireBooks(cairo_t* cr)
{
    const Theme th = Theme::Air;
    Panel(cr, th);
    Board b{27, 14, 44, {"2543", "1F21", "3654", "6121"}, {"....", "....", "xxx.", "...."}};
    // Replaces the third row before drawing, so that a line of 3s lies directly under the book, in
    // the cells marked 'x'.
    b.rows[2] = "3334";
    DrawBoard(cr, b, th);
    Arrow(cr, b.CX(1), b.CY(2) - 14, b.CX(1), b.CY(1) + 18, kArrow, 4);
    Element(cr, 'F', th, 238, 60, 44);
}

// The final trial: everything at once, against the clock.
void FinalTrial(cairo_t* cr)
{
    const Theme th = Theme::Earth;
    Panel(cr, th);
    // The frozen cell in row 1 stands next to the ice cube, in keeping with the page on ice cubes.
    Board b{20, 14, 44, {"2R4B", "1C21", "3T5S", "6W21"}, {"....", "..f.", "....", "...."}};
    DrawBoard(cr, b, th);
    Clock(cr, 236, 56, 22, Hex(0xd8b070));
    StarPath(cr, 236, 140, 24, 10, 5, -M_PI / 2);
    FillRadial(cr, 230, 132, 0, 26, {{0, Hex(0xfff8c0)}, {1, Hex(0xe0a020)}}, true);
    StrokeWith(cr, Hex(0x7a5010), 2);
}

} // namespace

void MakeTutorials()
{
    SaveTutorial("Tut_00", Swapping);
    // Lambdas supply the arguments of page functions that take more than the context. For pages 01
    // and 02 the letters a, b and c stand for Ice, Earth and Air, so a name and its theme must be
    // changed together.
    SaveTutorial("Tut_01a", [](cairo_t* cr) { Rocks(cr, Theme::Ice); });
    SaveTutorial("Tut_01b", [](cairo_t* cr) { Rocks(cr, Theme::Earth); });
    SaveTutorial("Tut_01c", [](cairo_t* cr) { Rocks(cr, Theme::Air); });
    SaveTutorial("Tut_02a", [](cairo_t* cr) { ResetUndo(cr, Theme::Ice); });
    SaveTutorial("Tut_02b", [](cairo_t* cr) { ResetUndo(cr, Theme::Earth); });
    SaveTutorial("Tut_02c", [](cairo_t* cr) { ResetUndo(cr, Theme::Air); });
    SaveTutorial("Tut_03", Bombs);
    SaveTutorial("Tut_04", IceCubes);
    SaveTutorial("Tut_05", [](cairo_t* cr) { BringDown(cr, Theme::Ice, 'W', 40); });
    SaveTutorial("Tut_06", LightningTiles);
    SaveTutorial("Tut_07", Dynamite);
    SaveTutorial("Tut_08", Spread);
    SaveTutorial("Tut_09", Cascades);
    SaveTutorial("Tut_10", [](cairo_t* cr) { BringDown(cr, Theme::Earth, 'S', 44); });
    SaveTutorial("Tut_11", Clouds);
    SaveTutorial("Tut_12", IceBalls);
    SaveTutorial("Tut_13", Branches);
    SaveTutorial("Tut_14", BackgroundTiles);
    SaveTutorial("Tut_15", Shapes);
    SaveTutorial("Tut_16", FireBooks);
    SaveTutorial("Tut_17", FinalTrial);
}
