// Colours from four floats, packed to 0xAARRGGBB for the drawing calls.
#pragma once

#include "hge.h"

class hgeColorRGB {
public:
    float r, g, b, a;

    hgeColorRGB(float _r, float _g, float _b, float _a) : r(_r), g(_g), b(_b), a(_a) {}
    explicit hgeColorRGB(DWORD col) { SetHWColor(col); }
    hgeColorRGB() : r(0), g(0), b(0), a(0) {}

    hgeColorRGB operator+(const hgeColorRGB& c) const { return hgeColorRGB(r + c.r, g + c.g, b + c.b, a + c.a); }
    hgeColorRGB operator-(const hgeColorRGB& c) const { return hgeColorRGB(r - c.r, g - c.g, b - c.b, a - c.a); }
    hgeColorRGB operator*(float s) const { return hgeColorRGB(r * s, g * s, b * s, a * s); }
    bool operator==(const hgeColorRGB& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }

    void Clamp()
    {
        r = clamp01(r);
        g = clamp01(g);
        b = clamp01(b);
        a = clamp01(a);
    }
    void SetHWColor(DWORD col)
    {
        a = GETA(col) / 255.0f;
        r = GETR(col) / 255.0f;
        g = GETG(col) / 255.0f;
        b = GETB(col) / 255.0f;
    }
    // Components outside 0..1 are clamped before packing; NaN packs as 0.
    DWORD GetHWColor() const
    {
        return ARGB(DWORD(clamp01(a) * 255.0f), DWORD(clamp01(r) * 255.0f), DWORD(clamp01(g) * 255.0f),
                    DWORD(clamp01(b) * 255.0f));
    }

private:
    // NaN (a particle colour driven by an absurd description) counts as 0.
    static float clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }
};
