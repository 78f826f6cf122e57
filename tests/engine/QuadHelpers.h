// What the engine's pixel tests share: a colour check with a tolerance and a
// quad built from its corners.
#pragma once

#include "hge.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

inline ::testing::AssertionResult Near(DWORD p, int r, int g, int b, int tol = 3)
{
    int pr = int(GETR(p)), pg = int(GETG(p)), pb = int(GETB(p));
    if (abs(pr - r) <= tol && abs(pg - g) <= tol && abs(pb - b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << pr << "," << pg << "," << pb << ") wanted (" << r << ","
                                         << g << "," << b << ") +-" << tol;
}

// An upright quad from (x1, y1) to (x2, y2) showing the texture rectangle
// (u1, v1)-(u2, v2), corners in the order sprites give them.
inline hgeQuad MakeQuad(float x1, float y1, float x2, float y2, HTEXTURE tex, DWORD col, int blend, float u1 = 0,
                        float v1 = 0, float u2 = 1, float v2 = 1)
{
    hgeQuad q;
    q.tex = tex;
    q.blend = blend;
    const float xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    const float us[4] = {u1, u2, u2, u1}, vs[4] = {v1, v1, v2, v2};
    for (int i = 0; i < 4; i++) {
        q.v[i].x = xs[i];
        q.v[i].y = ys[i];
        q.v[i].z = 0.5f;
        q.v[i].col = col;
        q.v[i].tx = us[i];
        q.v[i].ty = vs[i];
    }
    return q;
}

} // namespace
