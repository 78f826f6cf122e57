// The engine's own quad rasteriser for the software renderer (see
// softraster.h for the rules).
//
// A quad that is a parallelogram in both position and texture coordinates
// (every sprite, rotated or not) with one colour is scanned as one convex
// polygon with one affine texture mapping; anything else is split into the
// triangles 0-1-2 and 0-2-3, each with its own mapping and, where the corner
// colours differ, interpolated colours. Each row of pixels is fetched from
// the picture (straight from it when drawn at its own scale, one picture row
// per span when upright) and then combined with the frame by a loop
// specialised for the blend and for colour modulation (skipped for white).
// An upright rectangle (a sprite drawn unrotated) finds its pixel rows and
// columns once instead of row by row; drawn at another scale than its
// picture's, or mirrored, it also finds the picture column of each pixel
// once, in a table every row reads through.
//
// FrameDrawer (at the end) records a frame and draws it in strips of rows
// on a few threads, as it is recorded; every function above draws only the target's rows,
// from coordinates of the whole frame, so a strip gets exactly the pixels a
// whole-frame drawing would give it.
#include "softraster.h"

#include <SDL_cpuinfo.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace mwt_engine::soft {

namespace {

typedef uint32_t u32;
typedef int64_t i64;

const double kFix = 65536.0; // texture coordinates and colours step in 16.16 fixed point

// One attribute as a plane over the screen: value(x, y) = a + dx*x + dy*y.
struct Plane {
    double a = 0, dx = 0, dy = 0;
    double At(double x, double y) const { return a + dx * x + dy * y; }
};

// The plane through three corners' values; false for a triangle of no area.
bool MakePlane(const hgeVertex& p0, const hgeVertex& p1, const hgeVertex& p2, double a0, double a1, double a2,
               Plane* out)
{
    double x10 = double(p1.x) - p0.x, y10 = double(p1.y) - p0.y;
    double x20 = double(p2.x) - p0.x, y20 = double(p2.y) - p0.y;
    double det = x10 * y20 - x20 * y10;
    if (std::fabs(det) < 1e-9)
        return false;
    out->dx = ((a1 - a0) * y20 - (a2 - a0) * y10) / det;
    out->dy = ((a2 - a0) * x10 - (a1 - a0) * x20) / det;
    out->a = a0 - out->dx * p0.x - out->dy * p0.y;
    return true;
}

// floor and ceil without a library call (the baseline x86-64 has no
// rounding instruction, and these run for every row): the same values as
// std::floor and std::ceil, the sign of a zero aside.
inline double Floor(double x)
{
    if (!(std::fabs(x) < 4503599627370496.0)) // 2^52: integral already (or not a number)
        return x;
    double t = double(i64(x));
    return t > x ? t - 1 : t;
}

inline double Ceil(double x)
{
    return -Floor(-x);
}

// The rows a target draws: its clip rows inside the frame.
int FirstRow(const Target& t) { return std::max(0, t.top); }
int EndRow(const Target& t) { return std::min(t.height, t.bottom); }

// The first and one past the last row (or column) whose pixel centres lie
// at or after lo and before hi, clipped to 0..n.
int FirstCentre(double lo, int n) { return std::max(0, int(Ceil(std::clamp(lo, -1.0, n + 1.0) - 0.5))); }
int EndCentre(double hi, int n) { return std::min(n, int(Ceil(std::clamp(hi, -1.0, n + 1.0) - 0.5))); }

// Calls span(y, x0, x1) for every row of the convex polygon p[0..n-1] with
// the pixels x0..x1-1 whose centres lie inside it, clipped to the target.
template <class Span>
void ScanConvex(const Target& t, const hgeVertex* const* p, int n, Span&& span)
{
    struct Edge {
        double y0, y1, x0, slope;
    } edges[4];
    int ne = 0;
    double ymin = p[0]->y, ymax = p[0]->y;
    for (int i = 0; i < n; i++) {
        const hgeVertex* a = p[i];
        const hgeVertex* b = p[(i + 1) % n];
        ymin = std::min(ymin, double(a->y));
        ymax = std::max(ymax, double(a->y));
        if (a->y == b->y)
            continue;
        if (a->y > b->y)
            std::swap(a, b); // the same edge gives the same x in both triangles of a quad
        edges[ne++] = Edge{a->y, b->y, a->x, (double(b->x) - a->x) / (double(b->y) - a->y)};
    }
    int y0 = std::max(FirstRow(t), FirstCentre(ymin, t.height));
    int y1 = std::min(EndRow(t), EndCentre(ymax, t.height));
    for (int y = y0; y < y1; y++) {
        double yc = y + 0.5, xl = 1e30, xr = -1e30;
        for (int i = 0; i < ne; i++) {
            const Edge& e = edges[i];
            if (!(e.y0 <= yc && yc < e.y1))
                continue;
            double x = e.x0 + (yc - e.y0) * e.slope;
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
        if (!(xl < xr))
            continue;
        int x0 = std::max(0, int(Ceil(std::max(xl, -1.0) - 0.5)));
        int x1 = std::min(t.width, int(Ceil(std::min(xr, t.width + 1.0) - 0.5)));
        if (x0 < x1)
            span(y, x0, x1);
    }
}

// A quad that is an upright rectangle with its picture upright in it (a
// sprite drawn unrotated, mirrored or not): the pixels ScanConvex would give
// it, found once instead of row by row. False for anything else, and for a
// rectangle that covers no pixel.
bool UprightRect(const Target& t, const hgeQuad& q, Rect* r)
{
    const hgeVertex* v = q.v;
    if (!(v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x && v[0].x != v[1].x &&
          v[0].y != v[3].y && v[0].tx == v[3].tx && v[1].tx == v[2].tx && v[0].ty == v[1].ty && v[2].ty == v[3].ty))
        return false;
    // The two upright edges give the same x on every row, so the row loop of
    // ScanConvex reduces to these bounds.
    double xl = std::min(v[0].x, v[1].x), xr = std::max(v[0].x, v[1].x);
    double yt = std::min(v[0].y, v[3].y), yb = std::max(v[0].y, v[3].y);
    r->x0 = std::max(0, int(Ceil(std::max(xl, -1.0) - 0.5)));
    r->x1 = std::min(t.width, int(Ceil(std::min(xr, t.width + 1.0) - 0.5)));
    r->y0 = FirstCentre(yt, t.height);
    r->y1 = EndCentre(yb, t.height);
    return r->x0 < r->x1 && r->y0 < r->y1;
}

// Colour multipliers 1..256 per channel, so that white changes nothing.
struct Mul {
    u32 a, r, g, b;
    explicit Mul(u32 c) : a((c >> 24) + 1), r(((c >> 16) & 255) + 1), g(((c >> 8) & 255) + 1), b((c & 255) + 1) {}
};

inline u32 Modulate(u32 s, const Mul& m)
{
    return ((((s >> 24) * m.a) >> 8) << 24) | (((((s >> 16) & 255) * m.r) >> 8) << 16) |
           (((((s >> 8) & 255) * m.g) >> 8) << 8) | (((s & 255) * m.b) >> 8);
}

// One source pixel onto one frame pixel (the per-pixel path of interpolated
// colours and lines; Combine below does the same two pixels at a time).
template <Blend B>
inline void Put(u32& d, u32 s)
{
    if constexpr (B == Blend::Copy) {
        d = s | 0xFF000000u;
    } else {
        u32 a = s >> 24;
        u32 w = a + (a >> 7); // 0..256
        if constexpr (B == Blend::Alpha) {
            // Red and blue side by side, then green; no channel carries into the next.
            u32 rb = (((s & 0xFF00FFu) * w + (d & 0xFF00FFu) * (256 - w)) >> 8) & 0xFF00FFu;
            u32 g = (((s & 0xFF00u) * w + (d & 0xFF00u) * (256 - w)) >> 8) & 0xFF00u;
            d = 0xFF000000u | rb | g;
        } else {
            u32 r = std::min(255u, ((d >> 16) & 255) + ((((s >> 16) & 255) * w) >> 8));
            u32 g = std::min(255u, ((d >> 8) & 255) + ((((s >> 8) & 255) * w) >> 8));
            u32 b = std::min(255u, (d & 255) + (((s & 255) * w) >> 8));
            d = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
}

void PutAny(Blend b, u32& d, u32 s)
{
    switch (b) {
    case Blend::Copy: Put<Blend::Copy>(d, s); break;
    case Blend::Alpha: Put<Blend::Alpha>(d, s); break;
    default: Put<Blend::Add>(d, s); break;
    }
}

// Spans are drawn in two steps: the texels a span covers are fetched into a
// row (or found in the picture as one already), then that row is combined
// with the frame. The combining works on eight pixels at a time (GCC/Clang
// vector types, without intrinsics; -O2 does not vectorise the plain loop by
// itself): each pixel's blue and red, then its green and alpha, sit in two
// 16-bit halves of a 32-bit lane, so one 16-bit multiply weighs two
// channels of eight pixels. On x86-64 a second copy is compiled for AVX2
// and chosen at run time where the processor has it, so the baseline build
// still runs on any x86-64.
const int kChunk = 256; // pixels per fetch

// The 32-byte vectors below never cross a call: every helper taking or
// giving one is inlined (GCC warns that such a call would differ without AVX).
#pragma GCC diagnostic ignored "-Wpsabi"
typedef uint32_t V32 __attribute__((vector_size(32)));
typedef uint16_t V16 __attribute__((vector_size(32)));

inline __attribute__((always_inline)) V32 Load8(const u32* p)
{
    V32 v;
    memcpy(&v, p, 32);
    return v;
}

inline __attribute__((always_inline)) u32 AlphaOr(const V32& in)
{
    V32 v = in;
    v |= __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3);
    v |= __builtin_shufflevector(v, v, 2, 3, 0, 1, 6, 7, 4, 5);
    return (v[0] | v[1]) >> 24;
}

inline __attribute__((always_inline)) u32 AlphaAnd(const V32& in)
{
    V32 v = in;
    v &= __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3);
    v &= __builtin_shufflevector(v, v, 2, 3, 0, 1, 6, 7, 4, 5);
    return (v[0] & v[1]) >> 24;
}

// Up to seven pixels, in pieces of fixed size (no call to the library's
// copy for a few bytes).
inline __attribute__((always_inline)) void CopyFew(u32* to, const u32* from, int n)
{
    int o = 0;
    if (n & 4) {
        memcpy(to, from, 16);
        o = 4;
    }
    if (n & 2) {
        memcpy(to + o, from + o, 8);
        o += 2;
    }
    if (n & 1)
        to[o] = from[o];
}

template <Blend B, bool Modulated>
inline __attribute__((always_inline)) void CombineRow(u32* d, const u32* s, int n, const Mul& mul)
{
    const V32 lowBytes = V32{} + 0x00FF00FFu;
    // The multipliers as 16-bit pairs: (blue, red) and (green, alpha).
    const V16 mBR = V16(V32{} + (mul.b | (mul.r << 16)));
    const V16 mGA = V16(V32{} + (mul.g | (mul.a << 16)));
    // Eight pixels of s onto eight of d.
    auto step = [&](u32* d, const u32* s) __attribute__((always_inline)) {
        V32 sv = Load8(s);
        if constexpr (B != Blend::Copy) {
            // Texels with alpha 0 change nothing (also when modulated);
            // unmodulated ones with alpha 255 simply replace the frame.
            if (AlphaOr(sv) == 0)
                return;
            if constexpr (B == Blend::Alpha && !Modulated)
                if (AlphaAnd(sv) == 255) {
                    memcpy(d, s, 32);
                    return;
                }
        }
        V16 br = V16(sv & lowBytes), ga = V16((sv >> 8) & lowBytes);
        if constexpr (Modulated) {
            br = (br * mBR) >> 8;
            ga = (ga * mGA) >> 8;
        }
        V32 res;
        if constexpr (B == Blend::Copy) {
            res = V32(br) | (V32(ga) << 8);
        } else {
            V32 a = V32(ga) >> 16;          // alpha, 0..255
            V32 w32 = a + (a >> 7);         // 0..256
            V16 w = V16(w32 | (w32 << 16)); // in both halves
            V32 dv = Load8(d);
            V16 dbr = V16(dv & lowBytes), dga = V16((dv >> 8) & lowBytes);
            if constexpr (B == Blend::Alpha) {
                V16 rest = 256 - w;
                br = (br * w + dbr * rest) >> 8;
                ga = (ga * w + dga * rest) >> 8;
            } else {
                br = dbr + ((br * w) >> 8);
                ga = dga + ((ga * w) >> 8);
                br = (br | V16(br > 255)) & 255; // saturate
                ga = (ga | V16(ga > 255)) & 255;
            }
            res = V32(br) | (V32(ga) << 8);
        }
        res |= 0xFF000000u;
        memcpy(d, &res, 32);
    };
    int i = 0;
    for (; i + 8 <= n; i += 8)
        step(d + i, s + i);
    if (i < n) { // the last few through a padded copy (clear texels change nothing)
        u32 ts[8] = {}, td[8] = {};
        const int rest = n - i;
        CopyFew(ts, s + i, rest);
        CopyFew(td, d + i, rest);
        step(td, ts);
        CopyFew(d + i, td, rest);
    }
}

// n pixels in one colour, eight at a time (-O2 keeps the plain loop to one
// pixel a step).
void FillRow(u32* p, int n, u32 colour)
{
    const V32 c = V32{} + colour;
    int i = 0;
    for (; i + 8 <= n; i += 8)
        memcpy(p + i, &c, 32);
    for (; i < n; i++)
        p[i] = colour;
}

typedef void (*CombineFn)(u32*, const u32*, int, const Mul&);

template <Blend B, bool Modulated>
void Combine(u32* d, const u32* s, int n, const Mul& mul)
{
    CombineRow<B, Modulated>(d, s, n, mul);
}

#if defined(__x86_64__) && !defined(__AVX2__)
#define MWT_SOFT_AVX2 1
template <Blend B, bool Modulated>
__attribute__((target("avx2"))) void CombineAvx2(u32* d, const u32* s, int n, const Mul& mul)
{
    CombineRow<B, Modulated>(d, s, n, mul);
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

template <Blend B>
CombineFn PickCombine(bool modulated)
{
#ifdef MWT_SOFT_AVX2
    if (HasAvx2())
        return modulated ? CombineAvx2<B, true> : CombineAvx2<B, false>;
#endif
    return modulated ? Combine<B, true> : Combine<B, false>;
}

CombineFn PickCombine(Blend b, bool modulated)
{
    switch (b) {
    case Blend::Copy: return PickCombine<Blend::Copy>(modulated);
    case Blend::Alpha: return PickCombine<Blend::Alpha>(modulated);
    default: return PickCombine<Blend::Add>(modulated);
    }
}

// A texture walk along one span in 16.16 fixed point.
struct Walk {
    const u32* px;
    int w, h;
    i64 u, v, du, dv;
};

inline int Clamp(i64 f, int n) { return int(std::clamp<i64>(f >> 16, 0, n - 1)); }

// The texels of n pixels (n <= kChunk) of a walk: a pointer into the
// picture when the span reads one row at its own scale, else into out.
const u32* Fetch(const Walk& k, int n, u32* out)
{
    i64 ue = k.u + k.du * (n - 1), ve = k.v + k.dv * (n - 1);
    bool inside = k.w < 32768 && k.h < 32768 && std::min(k.u, ue) >= 0 && std::max(k.u, ue) < (i64(k.w) << 16) &&
                  std::min(k.v, ve) >= 0 && std::max(k.v, ve) < (i64(k.h) << 16);
    if (!inside) { // an edge texel rounded just outside, or coordinates beyond the picture
        i64 u = k.u, v = k.v;
        for (int i = 0; i < n; i++, u += k.du, v += k.dv)
            out[i] = k.px[size_t(Clamp(v, k.h)) * size_t(k.w) + size_t(Clamp(u, k.w))];
        return out;
    }
    // Inside the picture everything fits in 32 bits.
    int32_t u = int32_t(k.u), v = int32_t(k.v), du = int32_t(k.du), dv = int32_t(k.dv);
    if (dv == 0) { // upright: one row of the picture
        const u32* row = k.px + size_t(v >> 16) * size_t(k.w);
        if (du == 65536)
            return row + (u >> 16);
        for (int i = 0; i < n; i++, u += du)
            out[i] = row[u >> 16];
        return out;
    }
    for (int i = 0; i < n; i++, u += du, v += dv)
        out[i] = k.px[(v >> 16) * k.w + (u >> 16)];
    return out;
}

// An upright rectangle drawn from its picture at another scale, or
// mirrored: every row reads the same picture columns, so the column of each
// pixel is found once into a table and each row gathers through it. A row
// that reads the same picture row as the row above reuses the texels
// gathered for it (for an opaque copy, the frame pixels it wrote). u0, du:
// the walk along every row (u0 at the rectangle's first column); v(y): the
// 16.16 picture row of frame row y. False, with nothing drawn, for a
// rectangle wider than the table.
const int kMaxColumns = 4096;
std::atomic<bool> columnTables{true};

template <class RowOf>
bool DrawStretchedRect(const Target& t, const Texture& tex, const Rect& r, i64 u0, i64 du, RowOf&& v, bool direct,
                       CombineFn combine, const Mul& mul)
{
    const int n = r.x1 - r.x0;
    if (n > kMaxColumns)
        return false;
    int32_t cols[kMaxColumns];
    u32 texels[kMaxColumns];
    i64 u = u0;
    for (int i = 0; i < n; i++, u += du)
        cols[i] = Clamp(u, tex.width);
    const u32* last = nullptr; // the picture row of the row above
    u32* lastOut = nullptr;
    for (int y = std::max(r.y0, FirstRow(t)), y1 = std::min(r.y1, EndRow(t)); y < y1; y++) {
        const u32* src = tex.pixels + size_t(Clamp(v(y), tex.height)) * size_t(tex.width);
        u32* d = t.pixels + size_t(y) * size_t(t.pitch) + r.x0;
        if (direct) {
            if (src == last)
                memcpy(d, lastOut, size_t(n) * 4);
            else
                for (int i = 0; i < n; i++)
                    d[i] = src[cols[i]];
            lastOut = d;
        } else {
            if (src != last)
                for (int i = 0; i < n; i++)
                    texels[i] = src[cols[i]];
            combine(d, texels, n, mul);
        }
        last = src;
    }
    return true;
}

bool Finite(const hgeQuad& q)
{
    for (const hgeVertex& v : q.v)
        if (!(std::fabs(v.x) < 1e7f && std::fabs(v.y) < 1e7f && std::fabs(v.tx) < 1e4f && std::fabs(v.ty) < 1e4f))
            return false;
    return true;
}

// The convex polygon p[0..n-1] with the texture mapping and the colours of
// the triangle c0-c1-c2 (corners of q). rect: the polygon is that upright
// rectangle (UprightRect), drawn without the per-row edge search.
void DrawConvex(const Target& t, const Texture* tex, const hgeQuad& q, const hgeVertex* const* p, int n, int c0,
                int c1, int c2, Blend blend, const Rect* rect = nullptr)
{
    const hgeVertex &v0 = q.v[c0], &v1 = q.v[c1], &v2 = q.v[c2];
    Plane pu, pv;
    if (tex) {
        double w = tex->width, h = tex->height;
        if (!MakePlane(v0, v1, v2, v0.tx * w, v1.tx * w, v2.tx * w, &pu) ||
            !MakePlane(v0, v1, v2, v0.ty * h, v1.ty * h, v2.ty * h, &pv))
            return;
    }
    auto row = [&](int y) { return t.pixels + size_t(y) * size_t(t.pitch); };
    const i64 du = tex ? i64(Floor(pu.dx * kFix)) : 0, dv = tex ? i64(Floor(pv.dx * kFix)) : 0;
    auto walk = [&](int y, int x0) {
        double xc = x0 + 0.5, yc = y + 0.5;
        return Walk{tex->pixels,       tex->width, tex->height, i64(Floor(pu.At(xc, yc) * kFix)),
                    i64(Floor(pv.At(xc, yc) * kFix)), du,   dv};
    };

    u32 col = v0.col;
    if (v1.col == col && v2.col == col && q.v[0].col == col && q.v[3].col == col) {
        bool modulated = tex && col != 0xFFFFFFFFu;
        CombineFn combine = PickCombine(blend, modulated);
        Mul mul(col);
        u32 buffer[kChunk];
        if (!tex)
            std::fill_n(buffer, kChunk, col);
        auto span = [&](int y, int x0, int x1) {
            u32* d = row(y);
            Walk k{};
            if (tex)
                k = walk(y, x0);
            for (int x = x0; x < x1; x += kChunk) {
                int len = std::min(kChunk, x1 - x);
                const u32* s = buffer;
                if (tex) {
                    // An opaque picture copied as it is goes straight into the frame.
                    bool direct = blend == Blend::Copy && !modulated;
                    s = Fetch(k, len, direct ? d + x : buffer);
                    k.u += k.du * len;
                    k.v += k.dv * len;
                    if (direct) {
                        if (s != d + x)
                            memcpy(d + x, s, size_t(len) * 4);
                        continue;
                    }
                }
                combine(d + x, s, len, mul);
            }
        };
        // A stretched or mirrored upright picture: the walk along a row is
        // the same on every row (u does not change with y, v not with x).
        if (rect && tex && du != 65536 && columnTables.load(std::memory_order_relaxed) && dv == 0 && pu.dy == 0.0) {
            const double xc = rect->x0 + 0.5;
            const i64 u0 = i64(Floor(pu.At(xc, 0.5) * kFix));
            auto v = [&](int y) { return i64(Floor(pv.At(xc, y + 0.5) * kFix)); };
            if (DrawStretchedRect(t, *tex, *rect, u0, du, v, blend == Blend::Copy && !modulated, combine, mul))
                return;
        }
        if (rect) {
            for (int y = std::max(rect->y0, FirstRow(t)), y1 = std::min(rect->y1, EndRow(t)); y < y1; y++)
                span(y, rect->x0, rect->x1);
        } else {
            ScanConvex(t, p, n, span);
        }
        return;
    }

    // Corner colours differ: each channel is interpolated too (rare: fades).
    Plane pc[4];
    for (int ch = 0; ch < 4; ch++) {
        int sh = 24 - 8 * ch;
        if (!MakePlane(v0, v1, v2, (v0.col >> sh) & 255, (v1.col >> sh) & 255, (v2.col >> sh) & 255, &pc[ch]))
            return;
    }
    ScanConvex(t, p, n, [&](int y, int x0, int x1) {
        u32* d = row(y) + x0;
        Walk k{};
        if (tex)
            k = walk(y, x0);
        double xc = x0 + 0.5, yc = y + 0.5;
        i64 c[4], dc[4];
        for (int ch = 0; ch < 4; ch++) {
            c[ch] = i64(pc[ch].At(xc, yc) * kFix);
            dc[ch] = i64(pc[ch].dx * kFix);
        }
        for (int i = 0; i < x1 - x0; i++) {
            u32 cc = 0;
            for (int ch = 0; ch < 4; ch++) {
                cc = (cc << 8) | u32(std::clamp<i64>(c[ch] >> 16, 0, 255));
                c[ch] += dc[ch];
            }
            u32 s = cc;
            if (tex) {
                s = Modulate(k.px[size_t(Clamp(k.v, k.h)) * size_t(k.w) + size_t(Clamp(k.u, k.w))], Mul(cc));
                k.u += k.du;
                k.v += k.dv;
            }
            PutAny(blend, d[i], s);
        }
    });
}

// A colour that leaves the frame as it is under any texel: alpha 0 when
// blending, or adding less than one step to every channel. (The colour
// scales each texel channel to at most its own value.)
bool NothingShows(u32 col, Blend blend)
{
    const u32 a = col >> 24, w = a + (a >> 7);
    const u32 most = std::max({(col >> 16) & 255, (col >> 8) & 255, col & 255});
    return blend == Blend::Alpha ? a == 0 : blend == Blend::Add && most * w < 256;
}

} // namespace

void DrawQuad(const Target& t, const Texture* tex, const hgeQuad& q, Blend blend)
{
    if (!t.pixels || !Finite(q))
        return;
    if (tex && (!tex->pixels || tex->width <= 0 || tex->height <= 0))
        tex = nullptr;
    const hgeVertex* v = q.v;
    auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-4f * (1 + std::fabs(a)); };
    bool parallelogram = same(v[0].x + v[2].x, v[1].x + v[3].x) && same(v[0].y + v[2].y, v[1].y + v[3].y) &&
                         same(v[0].tx + v[2].tx, v[1].tx + v[3].tx) && same(v[0].ty + v[2].ty, v[1].ty + v[3].ty);
    bool oneColour = v[0].col == v[1].col && v[0].col == v[2].col && v[0].col == v[3].col;
    if (oneColour && NothingShows(v[0].col, blend))
        return;
    if (parallelogram && oneColour) {
        const hgeVertex* p[4] = {&v[0], &v[1], &v[2], &v[3]};
        Rect rect;
        DrawConvex(t, tex, q, p, 4, 0, 1, 2, blend, UprightRect(t, q, &rect) ? &rect : nullptr);
        return;
    }
    const hgeVertex* a[3] = {&v[0], &v[1], &v[2]};
    const hgeVertex* b[3] = {&v[0], &v[2], &v[3]};
    DrawConvex(t, tex, q, a, 3, 0, 1, 2, blend);
    DrawConvex(t, tex, q, b, 3, 0, 2, 3, blend);
}

void UseColumnTables(bool on)
{
    columnTables.store(on);
}

void Fill(const Target& t, uint32_t colour)
{
    colour |= 0xFF000000u;
    for (int y = FirstRow(t); y < EndRow(t); y++)
        FillRow(t.pixels + size_t(y) * size_t(t.pitch), t.width, colour);
}

void DrawLine(const Target& t, float x1, float y1, float x2, float y2, uint32_t colour)
{
    if (!t.pixels || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    // Clip to the target (one pixel of margin) so far-off ends cost nothing.
    double lo = 0, hi = 1, dx = double(x2) - x1, dy = double(y2) - y1;
    auto clip = [&](double p, double q) { // keep p*s <= q
        if (p == 0)
            return q >= 0;
        double r = q / p;
        if (p < 0)
            lo = std::max(lo, r);
        else
            hi = std::min(hi, r);
        return lo <= hi;
    };
    if (!clip(-dx, x1 + 1.0) || !clip(dx, t.width + 1.0 - x1) || !clip(-dy, y1 + 1.0) ||
        !clip(dy, t.height + 1.0 - y1))
        return;
    int ax = int(Floor(x1 + lo * dx)), ay = int(Floor(y1 + lo * dy));
    int bx = int(Floor(x1 + hi * dx)), by = int(Floor(y1 + hi * dy));
    // Bresenham, both ends included.
    int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    int ex = std::abs(bx - ax), ey = -std::abs(by - ay), err = ex + ey;
    for (;;) {
        if (ax >= 0 && ay >= FirstRow(t) && ax < t.width && ay < EndRow(t))
            Put<Blend::Alpha>(t.pixels[size_t(ay) * size_t(t.pitch) + size_t(ax)], colour);
        if (ax == bx && ay == by)
            break;
        int e2 = 2 * err;
        if (e2 >= ey) {
            err += ey;
            ax += sx;
        }
        if (e2 <= ex) {
            err += ex;
            ay += sy;
        }
    }
}

// ---- Recording a frame and drawing it in strips ----

int RasterThreads()
{
    if (const char* env = getenv("MWT_RASTER_THREADS")) {
        int n = atoi(env);
        if (n >= 1)
            return std::min(n, 16);
    }
    return std::clamp(SDL_GetCPUCount(), 1, 6);
}

namespace {

// The pixels of the frame a command writes every one of, as an upright
// rectangle: an opaque copy of an upright picture or colour (a backdrop).
bool Covers(const Target& t, const FrameDrawer::Command& c, Rect* r)
{
    if (c.kind == FrameDrawer::Command::Kind::Line || c.blend != Blend::Copy)
        return false;
    const hgeVertex* v = c.q.v;
    return v[0].col == v[1].col && v[0].col == v[2].col && v[0].col == v[3].col && UprightRect(t, c.q, r);
}

// Rows y0..y1-1 of one frame into another of the same size.
void CopyRows(const Target& from, const Target& to, int y0, int y1)
{
    const int w = std::min(from.width, to.width);
    for (int y = std::max(y0, 0); y < std::min({y1, from.height, to.height}); y++)
        memcpy(to.pixels + size_t(y) * size_t(to.pitch), from.pixels + size_t(y) * size_t(from.pitch), size_t(w) * 4);
}

// The fill colour in the rows of t that the rectangles leave uncovered.
void FillUncovered(const Target& t, uint32_t colour, const Rect* covers, int count)
{
    colour |= 0xFF000000u;
    for (int y = FirstRow(t); y < EndRow(t); y++) {
        int starts[FrameDrawer::kMaxCovers], ends[FrameDrawer::kMaxCovers], n = 0;
        for (int i = 0; i < count; i++)
            if (covers[i].y0 <= y && y < covers[i].y1) {
                // Kept in order of their first column.
                int j = n++;
                for (; j > 0 && starts[j - 1] > covers[i].x0; j--) {
                    starts[j] = starts[j - 1];
                    ends[j] = ends[j - 1];
                }
                starts[j] = covers[i].x0;
                ends[j] = covers[i].x1;
            }
        uint32_t* row = t.pixels + size_t(y) * size_t(t.pitch);
        int x = 0;
        for (int i = 0; i < n; i++) {
            if (starts[i] > x)
                FillRow(row + x, starts[i] - x, colour);
            x = std::max(x, ends[i]);
        }
        if (x < t.width)
            FillRow(row + x, t.width - x, colour);
    }
}

// The workers time themselves with the standard library's clock: SDL's
// counter sets up its start time on first use without a lock, which is a race
// when two workers are the first to ask.
using Clock = std::chrono::steady_clock;

// Waits a little (at most kSpinMicros) for v to differ from seen, without
// sleeping: true when it did.
const int kSpinMicros = 50;

bool SpinUntilChanged(const std::atomic<unsigned>& v, unsigned seen)
{
    const auto end = Clock::now() + std::chrono::microseconds(kSpinMicros);
    for (int i = 1;; i++) {
        if (v.load(std::memory_order_acquire) != seen)
            return true;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        if (i % 16 == 0 && Clock::now() >= end)
            return false;
    }
}

} // namespace

FrameDrawer::FrameDrawer(int threadCount) : threads(std::clamp(threadCount, 1, 16))
{
    commands.reserve(1024);
}

FrameDrawer::~FrameDrawer()
{
    Drop();
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
        Announce();
    }
    start.notify_all();
    for (std::thread& w : workers)
        w.join();
}

void FrameDrawer::Start(const Target& t)
{
    if (started || !t.pixels)
        return;
    const int rows = EndRow(t) - FirstRow(t);
    // Strips of at least 16 rows, a few per thread so that a busy part of
    // the screen does not hold the others up.
    const int count = threads == 1 ? 1 : std::clamp(rows / 16, 1, threads * 3);
    {
        // Nothing is published, so no strip is being drawn.
        std::lock_guard<std::mutex> lock(mutex);
        target = t;
        stripRows = rows > 0 ? (rows + count - 1) / count : 0;
        if (int(strips.size()) != count)
            strips.assign(size_t(count), Strip{});
    }
    if (count > 1 && workers.empty())
        for (int i = 1; i < threads; i++)
            workers.emplace_back([this, i] { Work(i); });
    started = true;

    for (const Command& c : commands)
        if (!decided)
            Decide(c);
    if (decided && int(commands.size()) - published >= kBatch)
        Publish();
}

void FrameDrawer::Decide(const Command& c)
{
    // The fill is spared where the leading opaque pictures cover the frame;
    // the strips wait until those are all known.
    if (!fillPending || coverCount == kMaxCovers || !Covers(target, c, &covers[coverCount]) ||
        ++coverCount == kMaxCovers)
        decided = true;
}

void FrameDrawer::Record(const Command& c)
{
    if (commands.size() == commands.capacity() && published > 0)
        WaitDrawn(); // the storage is about to move: nobody may be reading it
    commands.push_back(c);
    if (!started)
        return;
    if (!decided) {
        Decide(c);
        // The opening pictures (a backdrop over the whole frame) are the
        // costliest calls of a frame: they are handed out at once.
        if (decided)
            Publish();
        return;
    }
    if (int(commands.size()) - published >= kBatch)
        Publish();
}

void FrameDrawer::Quad(const Texture* tex, const hgeQuad& q, Blend blend)
{
    if (!Finite(q))
        return; // drawn as nothing
    Command c;
    c.kind = Command::Kind::Quad;
    c.tex = Texture{};
    if (tex && tex->pixels && tex->width > 0 && tex->height > 0) {
        c.kind = Command::Kind::Textured;
        c.tex = *tex;
    }
    c.blend = blend;
    c.q = q;
    c.top = std::min({q.v[0].y, q.v[1].y, q.v[2].y, q.v[3].y});
    c.bottom = std::max({q.v[0].y, q.v[1].y, q.v[2].y, q.v[3].y});
    Record(c);
}

void FrameDrawer::Fill(uint32_t colour)
{
    // Everything drawn before is painted over: what the strips drew of it
    // already is painted over too, by the fill and the pictures after it.
    if (published > 0 || playFill)
        WaitDrawn();
    Reset();
    fillPending = true;
    fillColour = colour;
}

void FrameDrawer::Line(float x1, float y1, float x2, float y2, uint32_t colour)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    Command c{};
    c.kind = Command::Kind::Line;
    c.blend = Blend::Alpha;
    c.q.v[0].x = x1;
    c.q.v[0].y = y1;
    c.q.v[1].x = x2;
    c.q.v[1].y = y2;
    c.q.v[0].col = colour;
    c.top = std::min(y1, y2);
    c.bottom = std::max(y1, y2);
    Record(c);
}

void FrameDrawer::Publish()
{
    bool wake;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (published == 0)
            playFill = fillPending;
        published = int(commands.size());
        base = commands.data();
        Announce();
        // A worker awake wakes the others when it takes a strip.
        wake = sleepers == int(workers.size()) && WakeOne();
    }
    if (wake)
        start.notify_one();
}

void FrameDrawer::Announce()
{
    news.fetch_add(1, std::memory_order_release);
}

bool FrameDrawer::WakeOne()
{
    if (sleepers <= wakes)
        return false;
    wakes++;
    return true;
}

bool FrameDrawer::WakeAll()
{
    if (sleepers <= wakes)
        return false;
    wakes = sleepers;
    return true;
}

void FrameDrawer::Reset()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        published = 0;
        base = nullptr;
        playFill = false;
        copying = false;
        for (Strip& s : strips) {
            s.drawn = 0;
            s.filled = false;
            s.copied = false;
        }
    }
    commands.clear();
    fillPending = false;
    coverCount = 0;
    decided = false;
}

void FrameDrawer::Drop()
{
    std::unique_lock<std::mutex> lock(mutex);
    published = 0; // nothing more is taken
    playFill = false;
    finishing = true;
    finished.wait(lock, [this] { return Settled(); });
    finishing = false;
    lock.unlock();
    Reset();
    started = false;
}

void FrameDrawer::Finish(const Target& t, const Target* copy)
{
    if (!started && !Idle())
        Start(t);
    if (!started) { // nothing recorded, or no target
        Drop();
        if (copy && t.pixels)
            CopyRows(t, *copy, FirstRow(t), EndRow(t));
        return;
    }
    if (copy) {
        decided = true;
        Publish(); // everything: a strip drawn to the end is drawn for good
        std::lock_guard<std::mutex> lock(mutex);
        copying = true;
        copyTo = *copy;
    }
    WaitDrawn();
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (Strip& s : strips) {
            s.lastCost = s.cost;
            s.cost = 0;
        }
    }
    Reset();
    started = false;
}

void FrameDrawer::WaitDrawn()
{
    decided = true; // what is recorded of the opening pictures is all there is
    if (int(commands.size()) > published || (published == 0 && fillPending))
        Publish();
    std::unique_lock<std::mutex> lock(mutex);
    finishing = true;
    // Nothing more to record: every worker asleep is woken now, rather than
    // one by one through a first one that may be slow to come up.
    if (WakeAll()) {
        lock.unlock();
        start.notify_all();
        lock.lock();
    }
    for (;;) {
        // The recording thread draws too, instead of waiting idle.
        const int s = Claimable(0);
        if (s >= 0) {
            DrawClaimed(s, 0, lock);
            continue;
        }
        if (Settled())
            break;
        // The last strips are being drawn: a short look before sleeping.
        const unsigned seen = news.load(std::memory_order_relaxed);
        lock.unlock();
        const bool moved = SpinUntilChanged(news, seen);
        lock.lock();
        if (!moved)
            finished.wait(lock, [this] { return Settled(); });
    }
    finishing = false;
}

// Under the mutex: a strip with commands it has not drawn that nobody is
// drawing, or -1. Its own strips first (their rows are still in its cache);
// at the end of the frame, the strips with the most left to draw by the
// last frame's times first, so that none is left alone at the end.
int FrameDrawer::Claimable(int thread) const
{
    int best = -1;
    for (int i = 0; i < int(strips.size()); i++) {
        const Strip& s = strips[i];
        if (s.busy || !Pending(s))
            continue;
        if (best < 0)
            best = i;
        if (finishing) {
            if (s.lastCost - s.cost > strips[best].lastCost - strips[best].cost)
                best = i;
        } else if (s.thread == thread) {
            return i;
        }
    }
    return best;
}

// Under the mutex: the strip has published drawing it has not done.
bool FrameDrawer::Pending(const Strip& s) const
{
    return s.drawn < published || (playFill && !s.filled) || (copying && !s.copied);
}

// Under the mutex: no strip is being drawn and each has drawn all published.
bool FrameDrawer::Settled() const
{
    for (const Strip& s : strips)
        if (s.busy || Pending(s))
            return false;
    return true;
}

void FrameDrawer::DrawClaimed(int index, int thread, std::unique_lock<std::mutex>& lock)
{
    Strip& s = strips[index];
    s.busy = true;
    s.thread = thread;
    const Command* from = base + s.drawn;
    const Command* to = base + published;
    const bool fill = playFill && !s.filled;
    const bool copy = copying; // set once everything is published: this draws the strip to its end
    const int drawnTo = published;
    // Workers asleep while there are strips to draw: a worker wakes them all
    // (the recording thread does so once it has recorded everything).
    const bool wakeAll = thread != 0 && WakeAll();
    lock.unlock();
    if (wakeAll)
        start.notify_all();
    const auto t0 = Clock::now();
    DrawStrip(index, from, to, fill, copy);
    const double spent = std::chrono::duration<double>(Clock::now() - t0).count();
    lock.lock();
    s.busy = false;
    s.drawn = drawnTo;
    s.filled = s.filled || fill;
    s.copied = s.copied || copy;
    s.cost += spent;
    Announce();
    if (finishing && Settled())
        finished.notify_all();
}

void FrameDrawer::DrawStrip(int index, const Command* from, const Command* to, bool fill, bool copy)
{
    Target s = target;
    s.top = FirstRow(target) + index * stripRows;
    s.bottom = std::min(EndRow(target), s.top + stripRows);
    if (s.top >= s.bottom)
        return;
    if (fill)
        FillUncovered(s, fillColour, covers, coverCount);
    for (const Command* c = from; c != to; c++) {
        // Rows the command cannot reach (one row of margin for lines).
        if (c->bottom < float(s.top) - 1 || c->top >= float(s.bottom) + 1)
            continue;
        switch (c->kind) {
        case Command::Kind::Quad: DrawQuad(s, nullptr, c->q, c->blend); break;
        case Command::Kind::Textured: DrawQuad(s, &c->tex, c->q, c->blend); break;
        case Command::Kind::Line:
            DrawLine(s, c->q.v[0].x, c->q.v[0].y, c->q.v[1].x, c->q.v[1].y, c->q.v[0].col);
            break;
        }
    }
    if (copy)
        CopyRows(target, copyTo, s.top, s.bottom);
}

void FrameDrawer::Work(int thread)
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        const int s = Claimable(thread);
        if (s >= 0) {
            DrawClaimed(s, thread, lock);
            continue;
        }
        if (stop)
            return;
        sleepers++;
        start.wait(lock, [this] { return stop || wakes > 0; });
        sleepers--;
        if (wakes > 0)
            wakes--;
    }
}

} // namespace mwt_engine::soft
