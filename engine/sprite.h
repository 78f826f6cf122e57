// A texture rectangle drawn at a point (about its hot spot), rotated and
// scaled, or stretched into a screen rectangle. Colour and blend value are the
// sprite's own and are applied at every draw, so sprites that share a texture
// can differ in both.
#pragma once

#include "hge.h"

class hgeSprite {
public:
    // Texture rectangle in texels of the picture as stored; tex 0 draws an
    // untextured quad in the sprite's colour. Colour 0xFFFFFFFF, blend 2,
    // hot spot 0,0 (the rectangle's top-left corner).
    hgeSprite(HTEXTURE tex, float x, float y, float w, float h);
    hgeSprite(const hgeSprite& other);
    hgeSprite& operator=(const hgeSprite& other) = default;
    virtual ~hgeSprite();

    // Hot spot at (x, y), drawn at the sprite's size.
    void Render(float x, float y);
    // Hot spot at (x, y), rotated by rot radians (clockwise on screen) and
    // scaled about the hot spot; vscale 0 means "same as hscale". A scale of
    // 0 draws nothing; a negative scale mirrors.
    void RenderEx(float x, float y, float rot, float hscale = 1.0f, float vscale = 0.0f);
    // The whole rectangle into (x1, y1)-(x2, y2); the hot spot is ignored.
    // Inverted rectangles draw mirrored, empty ones draw nothing.
    void RenderStretch(float x1, float y1, float x2, float y2);

    // Changes the texture (and the texture size the rectangle is measured in).
    void SetTexture(HTEXTURE tex);
    // Re-cut the texture rectangle (float texels, 0 allowed); with adjSize the
    // drawn size follows, so a narrower rectangle shows the left part of the
    // picture at its natural scale.
    void SetTextureRect(float x, float y, float w, float h, bool adjSize = true);
    void SetColor(DWORD col); // all four corners
    void SetBlendMode(int blend) { quad.blend = blend; }
    void SetHotSpot(float x, float y)
    {
        hotX = x;
        hotY = y;
    }

    HTEXTURE GetTexture() const { return quad.tex; }
    void GetTextureRect(float* x, float* y, float* w, float* h) const;
    DWORD GetColor() const { return quad.v[0].col; }
    int GetBlendMode() const { return quad.blend; }
    void GetHotSpot(float* x, float* y) const
    {
        *x = hotX;
        *y = hotY;
    }
    // The drawn size (the rectangle's size unless re-cut without adjSize).
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }

protected:
    // The texture's size in texels for the UVs; the rectangle's size (at
    // least 1) when the texture is 0 or its size is unknown.
    void ReadTextureSize();
    void UpdateUV();
    void Submit();

    HGE* hge;
    // The quad's colour, blend, texture and UVs; its corners are set at each
    // draw, and it is submitted with the values current at that moment.
    hgeQuad quad;
    float rectX, rectY, rectW, rectH; // texture rectangle in texels
    float width, height;              // drawn size
    float texW, texH;
    float hotX, hotY;
};
