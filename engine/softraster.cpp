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
#include "softraster.h"

#include <algorithm>
#include <cmath>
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
    int y0 = std::max(0, int(std::ceil(std::clamp(ymin, -1.0, t.height + 1.0) - 0.5)));
    int y1 = std::min(t.height, int(std::ceil(std::clamp(ymax, -1.0, t.height + 1.0) - 0.5)));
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
        int x0 = std::max(0, int(std::ceil(std::max(xl, -1.0) - 0.5)));
        int x1 = std::min(t.width, int(std::ceil(std::min(xr, t.width + 1.0) - 0.5)));
        if (x0 < x1)
            span(y, x0, x1);
    }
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
// with the frame. The combining works on two pixels at a time as eight
// 16-bit channels (GCC/Clang vector types: SSE2 or NEON without
// intrinsics; -O2 does not vectorise the plain loop by itself).
const int kChunk = 256; // pixels per fetch

typedef uint8_t V8 __attribute__((vector_size(8)));
typedef uint16_t V16 __attribute__((vector_size(16)));

inline V16 Load2(const u32* p)
{
    V8 b;
    memcpy(&b, p, 8);
    return __builtin_convertvector(b, V16);
}

inline void Store2(u32* p, V16 v)
{
    V8 b = __builtin_convertvector(v, V8);
    memcpy(p, &b, 8);
}

// Channels in memory order (B, G, R, A) of two pixels.
const V16 kAlphaOnly = {0, 0, 0, 255, 0, 0, 0, 255};

template <Blend B, bool Modulated>
void Combine(u32* d, const u32* s, int n, V16 m, const Mul& mul)
{
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        V16 sv = Load2(s + i);
        if constexpr (Modulated)
            sv = (sv * m) >> 8;
        V16 r;
        if constexpr (B == Blend::Copy) {
            r = sv;
        } else {
            V16 a = __builtin_shufflevector(sv, sv, 3, 3, 3, 3, 7, 7, 7, 7);
            V16 w = a + (a >> 7);
            V16 dv = Load2(d + i);
            if constexpr (B == Blend::Alpha) {
                r = (sv * w + dv * (256 - w)) >> 8;
            } else {
                r = dv + ((sv * w) >> 8);
                r = (r | V16(r > 255)) & 255; // saturate
            }
        }
        Store2(d + i, r | kAlphaOnly);
    }
    if (i < n)
        Put<B>(d[i], Modulated ? Modulate(s[i], mul) : s[i]);
}

typedef void (*CombineFn)(u32*, const u32*, int, V16, const Mul&);

template <Blend B>
CombineFn PickCombine(bool modulated)
{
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

bool Finite(const hgeQuad& q)
{
    for (const hgeVertex& v : q.v)
        if (!(std::fabs(v.x) < 1e7f && std::fabs(v.y) < 1e7f && std::fabs(v.tx) < 1e4f && std::fabs(v.ty) < 1e4f))
            return false;
    return true;
}

// The convex polygon p[0..n-1] with the texture mapping and the colours of
// the triangle c0-c1-c2 (corners of q).
void DrawConvex(const Target& t, const Texture* tex, const hgeQuad& q, const hgeVertex* const* p, int n, int c0,
                int c1, int c2, Blend blend)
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
    auto walk = [&](int y, int x0) {
        double xc = x0 + 0.5, yc = y + 0.5;
        return Walk{tex->pixels,
                    tex->width,
                    tex->height,
                    i64(std::floor(pu.At(xc, yc) * kFix)),
                    i64(std::floor(pv.At(xc, yc) * kFix)),
                    i64(std::floor(pu.dx * kFix)),
                    i64(std::floor(pv.dx * kFix))};
    };

    u32 col = v0.col;
    if (v1.col == col && v2.col == col && q.v[0].col == col && q.v[3].col == col) {
        bool modulated = tex && col != 0xFFFFFFFFu;
        CombineFn combine = PickCombine(blend, modulated);
        Mul mul(col);
        uint16_t b = uint16_t(mul.b), g = uint16_t(mul.g), r = uint16_t(mul.r), a = uint16_t(mul.a);
        V16 m = {b, g, r, a, b, g, r, a};
        u32 buffer[kChunk];
        if (!tex)
            std::fill_n(buffer, kChunk, col);
        ScanConvex(t, p, n, [&](int y, int x0, int x1) {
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
                combine(d + x, s, len, m, mul);
            }
        });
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
    if (parallelogram && oneColour) {
        const hgeVertex* p[4] = {&v[0], &v[1], &v[2], &v[3]};
        DrawConvex(t, tex, q, p, 4, 0, 1, 2, blend);
        return;
    }
    const hgeVertex* a[3] = {&v[0], &v[1], &v[2]};
    const hgeVertex* b[3] = {&v[0], &v[2], &v[3]};
    DrawConvex(t, tex, q, a, 3, 0, 1, 2, blend);
    DrawConvex(t, tex, q, b, 3, 0, 2, 3, blend);
}

void Fill(const Target& t, uint32_t colour)
{
    colour |= 0xFF000000u;
    for (int y = 0; y < t.height; y++)
        std::fill_n(t.pixels + size_t(y) * size_t(t.pitch), t.width, colour);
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
    int ax = int(std::floor(x1 + lo * dx)), ay = int(std::floor(y1 + lo * dy));
    int bx = int(std::floor(x1 + hi * dx)), by = int(std::floor(y1 + hi * dy));
    // Bresenham, both ends included.
    int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    int ex = std::abs(bx - ax), ey = -std::abs(by - ay), err = ex + ey;
    for (;;) {
        if (ax >= 0 && ay >= 0 && ax < t.width && ay < t.height)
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

} // namespace mwt_engine::soft
