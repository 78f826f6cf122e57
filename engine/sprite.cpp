// Sprites: one textured (or untextured) quad per draw, submitted with the
// sprite's colour, blend value and texture rectangle as they are at the call.
#include "sprite.h"

#include <cmath>

namespace {

// Sets a pair of fields of the four vertices (the position, or the texture
// coordinates) to an upright rectangle's corners, clockwise from the top left.
void SetCorners(hgeQuad& quad, float hgeVertex::*fx, float hgeVertex::*fy, float x1, float y1, float x2, float y2)
{
    quad.v[0].*fx = x1;
    quad.v[0].*fy = y1;
    quad.v[1].*fx = x2;
    quad.v[1].*fy = y1;
    quad.v[2].*fx = x2;
    quad.v[2].*fy = y2;
    quad.v[3].*fx = x1;
    quad.v[3].*fy = y2;
}

} // namespace

hgeSprite::hgeSprite(HTEXTURE tex, float x, float y, float w, float h)
    : hge(hgeCreate(0x180)), rectX(x), rectY(y), rectW(w), rectH(h), width(w), height(h), texW(1), texH(1),
      hotX(0), hotY(0)
{
    quad.tex = tex;
    quad.blend = BLEND_DEFAULT;
    for (hgeVertex& v : quad.v) {
        v.x = v.y = 0;
        v.z = 0.5f;
        v.col = 0xFFFFFFFF;
        v.tx = v.ty = 0;
    }
    ReadTextureSize();
    UpdateUV();
}

hgeSprite::hgeSprite(const hgeSprite& other)
    : hge(hgeCreate(0x180)), quad(other.quad), rectX(other.rectX), rectY(other.rectY), rectW(other.rectW),
      rectH(other.rectH), width(other.width), height(other.height), texW(other.texW), texH(other.texH),
      hotX(other.hotX), hotY(other.hotY)
{
}

hgeSprite::~hgeSprite()
{
    hge->Release();
}

void hgeSprite::ReadTextureSize()
{
    int tw = quad.tex ? hge->Texture_GetWidth(quad.tex) : 0;
    int th = quad.tex ? hge->Texture_GetHeight(quad.tex) : 0;
    // Without a known size the UVs do not matter (an untextured quad); keep
    // them finite.
    texW = tw > 0 ? float(tw) : (rectW > 0 ? rectW : 1.0f);
    texH = th > 0 ? float(th) : (rectH > 0 ? rectH : 1.0f);
}

void hgeSprite::UpdateUV()
{
    float u1 = rectX / texW, v1 = rectY / texH;
    float u2 = (rectX + rectW) / texW, v2 = (rectY + rectH) / texH;
    SetCorners(quad, &hgeVertex::tx, &hgeVertex::ty, u1, v1, u2, v2);
}

void hgeSprite::Submit()
{
    for (const hgeVertex& v : quad.v)
        if (!std::isfinite(v.x) || !std::isfinite(v.y))
            return;
    hge->Gfx_RenderQuad(&quad);
}

void hgeSprite::Render(float x, float y)
{
    if (width == 0 || height == 0)
        return;
    float x1 = x - hotX, y1 = y - hotY;
    float x2 = x1 + width, y2 = y1 + height;
    SetCorners(quad, &hgeVertex::x, &hgeVertex::y, x1, y1, x2, y2);
    Submit();
}

void hgeSprite::RenderEx(float x, float y, float rot, float hscale, float vscale)
{
    if (vscale == 0)
        vscale = hscale;
    if (hscale == 0 || vscale == 0 || width == 0 || height == 0)
        return;
    // Corners relative to the hot spot, scaled, then rotated (with y pointing
    // down, a positive angle turns clockwise on screen).
    float x1 = -hotX * hscale, y1 = -hotY * vscale;
    float x2 = (width - hotX) * hscale, y2 = (height - hotY) * vscale;
    const float cx[4] = {x1, x2, x2, x1};
    const float cy[4] = {y1, y1, y2, y2};
    float c = 1.0f, s = 0.0f;
    if (rot != 0) {
        c = std::cos(rot);
        s = std::sin(rot);
    }
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = x + cx[i] * c - cy[i] * s;
        quad.v[i].y = y + cx[i] * s + cy[i] * c;
    }
    Submit();
}

void hgeSprite::RenderStretch(float x1, float y1, float x2, float y2)
{
    if (x1 == x2 || y1 == y2)
        return;
    SetCorners(quad, &hgeVertex::x, &hgeVertex::y, x1, y1, x2, y2);
    Submit();
}

void hgeSprite::SetTexture(HTEXTURE tex)
{
    quad.tex = tex;
    ReadTextureSize();
    UpdateUV();
}

void hgeSprite::SetTextureRect(float x, float y, float w, float h, bool adjSize)
{
    rectX = x;
    rectY = y;
    rectW = w;
    rectH = h;
    if (adjSize) {
        width = w;
        height = h;
    }
    UpdateUV();
}

void hgeSprite::SetColor(DWORD col)
{
    for (hgeVertex& v : quad.v)
        v.col = col;
}

void hgeSprite::GetTextureRect(float* x, float* y, float* w, float* h) const
{
    *x = rectX;
    *y = rectY;
    *w = rectW;
    *h = rectH;
}
