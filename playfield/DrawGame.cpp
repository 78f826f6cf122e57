// The play field's draw routine and its board half: cell backgrounds and
// elements, the outline around the cells the board shape leaves out, frost,
// explosions and lightning bolts, bomb blasts and the particle effects. The
// board is drawn from scratch every frame in three passes over the cells;
// the only state it changes is the frost animation's counter.
#include "DrawGame.h"

#include "GameMode.h"
#include "InGame.h"

namespace {

struct BoardGeometry {
    bool large;
    int TS, TZ;
    float tileW, tileH; // drawn tile size
};

BoardGeometry Geometry(int W)
{
    BoardGeometry g;
    g.large = W > 800;
    g.TS = TileSpacing;
    g.TZ = TileSize;
    g.tileW = (float(14 * g.TS + OriginX - g.TZ + 7) - float(OriginX)) / 13 - 4;
    g.tileH = (float(11 * g.TS + OriginY - g.TZ + 7) - float(OriginY)) / 10 - 4;
    return g;
}

// The picture of an element code in the theme: rocks and bombs have a
// picture per theme, the lightning tile is an animation, and codes without a
// picture draw nothing.
hgeSprite* ElementPicture(int code, const ThemeParts& theme)
{
    int slot = code;
    if (code == etRock)
        slot = theme.RockSlot;
    else if (code == etBomb)
        slot = theme.BombSlot;
    else if (code == etLightning)
        return P_Lightning;
    if (slot <= 0 || slot >= 48)
        return nullptr;
    return ElementSpr[slot];
}

bool Inside(int x, int y) { return x >= 0 && x < MaxBoardW && y >= 0 && y < MaxBoardH; }
// A neighbour that is part of the board / one that the shape leaves out;
// outside the grid a cell is neither.
bool Open(int x, int y) { return Inside(x, y) && !Elements[x][y].DisabledTile; }
bool Closed(int x, int y) { return Inside(x, y) && Elements[x][y].DisabledTile; }

void DrawCellBackground(const BoardGeometry& g, const ThemeParts& theme, int x, int y)
{
    const E_Tile& cell = Elements[x][y];
    const float bx = float(x * g.TS + OriginX), by = float(y * g.TS + OriginY);
    // A background tile still to clear shows on disabled cells too.
    if (GM_HasBck && Bck_TileElements[x][y] > 0)
        Stretch(BckTile, bx + 13, by + 13, bx + 13 + g.tileW + 4, by + 13 + g.tileH + 4);
    if (!cell.DisabledTile && !(GM_HasBck && Bck_TileElements[x][y] != 0))
        Stretch(Tile, bx + 15, by + 15, bx + 15 + g.tileW, by + 15 + g.tileH);

    hgeSprite* pic = ElementPicture(cell.Element, theme);
    if (!pic)
        return;
    // While the field fades every element of the board shows its opacity (and
    // one off the board none); at full opacity each shows its own.
    float a = 0;
    if (ElementAlphas < 1 && !cell.DisabledTile)
        a = ElementAlphas;
    if (ElementAlphas >= 1)
        a = cell.Alpha;
    Tint(pic, 1, 1, 1, a);
    const float shift = g.large ? 0.0f : 6.0f;
    const float ex = cell.PosX - float(g.TS / 2) + shift, ey = cell.PosY - float(g.TS / 2) + shift;
    pic->RenderStretch(ex, ey, ex + g.tileW, ey + g.tileH);
}

// The outline pieces of one cell; true when the cell is part of the board on
// the grid's edge (the theme frame then covers the edge).
bool DrawCellOutline(const BoardGeometry& g, int x, int y, hgeSprite* const pieces[8])
{
    const int AddLeft = g.large ? 0 : 10, AddTop = g.large ? 0 : 12, AddTopMinor = g.large ? 0 : 1;
    const int x0 = (x + 1) * g.TS + OriginX - 49, y0 = (y + 1) * g.TS + OriginY - 49;
    auto piece = [&](int k, int x1, int y1, int x2, int y2) {
        Stretch(pieces[k], float(x1), float(y1), float(x2), float(y2));
    };
    const bool up = Open(x, y - 1), down = Open(x, y + 1), left = Open(x - 1, y), right = Open(x + 1, y);
    if (Elements[x][y].DisabledTile) {
        // The concave corners where the shape bites into the board.
        if (up && left)
            piece(0, x0 + AddLeft, y0 + AddTop, x0 + 74, y0 + 74);
        if (up && right)
            piece(1, x0 - 8 + AddLeft, y0 + AddTop, x0 + 66, y0 + 74);
        if (down && left)
            piece(2, x0 + AddLeft, y0 - 8 + AddTop, x0 + 74, y0 + 66);
        if (down && right)
            piece(3, x0 - 8 + AddLeft, y0 - 8 + AddTop, x0 + 66, y0 + 66);
        return false;
    }
    const bool cUp = Closed(x, y - 1), cDown = Closed(x, y + 1), cLeft = Closed(x - 1, y), cRight = Closed(x + 1, y);
    const bool top = y == 0, bottom = y == MaxBoardH - 1, first = x == 0, last = x == MaxBoardW - 1;
    if (cUp && cLeft)
        piece(0, x0 + AddLeft, y0 - 2 + AddTop, x0 + 74, y0 + 72);
    if (cUp && cRight)
        piece(1, x0 - 8 + AddLeft, y0 - 2 + AddTop, x0 + 66, y0 + 72);
    if (cDown && cLeft)
        piece(2, x0 - 1 + AddLeft, y0 - 6 + AddTop, x0 + 73, y0 + 68);
    if (cDown && cRight)
        piece(3, x0 - 6 + AddLeft, y0 - 6 + AddTop, x0 + 68, y0 + 68);
    // Straight edges: the closed neighbour and both diagonal ones beside it
    // (the grid's end counts like a closed diagonal), the other two sides open.
    if (x > 0 && cLeft && (Closed(x - 1, y - 1) || top) && (Closed(x - 1, y + 1) || bottom) && (up || top) &&
        (down || bottom))
        piece(4, x0 + AddLeft, y0 - 2 + AddTop, x0 + 74, y0 + 72);
    if (x < MaxBoardW - 1 && cRight && (Closed(x + 1, y - 1) || top) && (Closed(x + 1, y + 1) || bottom) &&
        (up || top) && (down || bottom))
        piece(5, x0 - 6, y0 - 2 + AddTop, x0 + 68, y0 + 72);
    if (y > 0 && cUp && (Closed(x - 1, y - 1) || first) && (Closed(x + 1, y - 1) || last) && (left || first) &&
        (right || last))
        piece(6, x0 + AddLeft, y0 - 3 + AddTop + AddTopMinor, x0 + 74 - AddLeft, y0 + 71 + AddTopMinor);
    if (y < MaxBoardH - 1 && cDown && (Closed(x - 1, y + 1) || first) && (Closed(x + 1, y + 1) || last) &&
        (left || first) && (right || last))
        piece(7, x0 + AddLeft, y0 - 6 - AddTopMinor, x0 + 74 - AddLeft, y0 + 68 - AddTopMinor);
    return top || bottom || first || last;
}

// An animation at one of its frames, centred on a point.
void DrawFrameAt(hgeAnimation* anim, int frame, float x, float y)
{
    if (!anim)
        return;
    anim->SetFrame(frame);
    anim->Render(x, y);
}

// A lightning bolt fading out as the explosion's frame counter rises.
void DrawBolt(hgeAnimation* bolt, int frame, float x1, float y1, float x2, float y2)
{
    if (!bolt)
        return;
    Tint(bolt, 1, 1, 1, float(255 - frame) / 255);
    bolt->RenderStretch(x1, y1, x2, y2);
}

void DrawFrostAndExplosions(const BoardGeometry& g, int W, int H, int x, int y)
{
    E_Tile& cell = Elements[x][y];
    // The centre an animation is drawn about: the cell's home in the large
    // layout, a few pixels further on in the small one.
    float cx = TileHomeX(x), cy = TileHomeY(y);
    if (g.large) {
        if (cell.IsFrozen && !cell.DisabledTile) {
            const float fx = float(x * g.TS + OriginX + 13), fy = float(y * g.TS + OriginY + 13);
            Stretch(FrozenTile, fx, fy, fx + float(g.TZ + 4), fy + float(g.TZ + 4));
        }
    } else {
        cx = float((x + 1) * g.TS + OriginX + g.TZ / 2 - 35);
        cy = float((y + 1) * g.TS + OriginY + g.TZ / 2 - 35);
        if (cell.IsFrozen) {
            const float fx = float((x + 1) * g.TS + OriginX - 35), fy = float((y + 1) * g.TS + OriginY - 35);
            Stretch(FrozenTile, fx, fy, fx + float(g.TZ), fy + float(g.TZ));
        }
    }
    // A newly frozen cell's frost animation: one frame per drawn frame, 32 in all.
    if (FreezeAnim[x][y] > 0) {
        DrawFrameAt(P_Frozen_Created, FreezeAnim[x][y], cx, cy);
        FreezeAnim[x][y] += 1;
        if (FreezeAnim[x][y] > 32)
            FreezeAnim[x][y] = 0;
    }
    switch (cell.ExploType) {
    case exIce: DrawFrameAt(P_Explo_Ice, cell.CurrentExploFrame, cx, cy); break;
    case exAir: DrawFrameAt(P_Explo_Air, cell.CurrentExploFrame, cx, cy); break;
    case exEarth: DrawFrameAt(P_Explo_Earth, cell.CurrentExploFrame, cx, cy); break;
    case exBoltHorizontal: // across the whole row
        if (g.large)
            DrawBolt(P_Electricity_Horz, cell.CurrentExploFrame, float(W / 2 - 372), cy - 32, float(W / 2 + 378),
                     cy + 32);
        else
            DrawBolt(P_Electricity_Horz, cell.CurrentExploFrame, float(W / 2 - 300), cy - 32, float(W / 2 + 300),
                     cy + 32);
        break;
    case exBoltVertical: // down the whole column
        if (g.large)
            DrawBolt(P_Electricity_Vert, cell.CurrentExploFrame, cx - 32, float(H / 2 - 320), cx + 32,
                     float(H / 2 + 296));
        else
            DrawBolt(P_Electricity_Vert, cell.CurrentExploFrame, cx - 32, float(H / 2 - 252), cx + 32,
                     float(H / 2 + 240));
        break;
    default: break;
    }
}

// Bomb blasts go over every other cell's pictures, so they cover the neighbours.
void DrawBombBlasts(const BoardGeometry& g)
{
    if (!P_Explo_Bomb)
        return;
    P_Explo_Bomb->SetBlendMode(BLEND_ALPHAADD);
    Tint(P_Explo_Bomb, 1, 1, 1, ElementAlphas);
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++) {
            const E_Tile& cell = Elements[x][y];
            if (cell.ExploType != exBomb)
                continue;
            P_Explo_Bomb->SetFrame(cell.CurrentExploFrame);
            if (g.large) {
                const float hx = TileHomeX(x), hy = TileHomeY(y);
                P_Explo_Bomb->RenderStretch(hx - 128, hy - 128, hx + 128, hy + 128);
            } else {
                P_Explo_Bomb->Render(float((x + 1) * g.TS + OriginX + g.TZ / 2 - 35),
                                     float((y + 1) * g.TS + OriginY + g.TZ / 2 - 35));
            }
        }
}

void DrawParticleEffects()
{
    for (hgeParticleSystem* ps : {HintParticles, SelParticles, Sel2Particles})
        if (ps)
            ps->Render();
    for (hgeParticleManager* pm : {BombSparks, P_Manager})
        if (pm)
            pm->Render();
    if (CoreSteadyParticles)
        CoreSteadyParticles->Render();
    for (hgeParticleManager* pm : {CoreManager, FuseManager, BlueManager, GreenManager})
        if (pm)
            pm->Render();
}

} // namespace

void DrawGame()
{
    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    const int H = hge->System_GetState(HGE_SCREENHEIGHT);
    float MX, MY;
    GetHitTestPoint(MX, MY);
    const BoardGeometry g = Geometry(W);
    const ThemeParts theme = CurrentThemeParts();
    const float EA = ElementAlphas;

    for (hgeSprite* s : FrameSpr)
        Tint(s, 1, 1, 1, EA);
    for (hgeSprite* s : {FrozenTile, BckTile, Tile, static_cast<hgeSprite*>(P_Lightning)})
        Tint(s, 1, 1, 1, EA);
    bool HaveFrame = false;

    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++)
            DrawCellBackground(g, theme, x, y);

    for (hgeAnimation* a : {P_Explo_Ice, P_Explo_Air, P_Explo_Earth, P_Electricity_Horz, P_Electricity_Vert})
        Tint(a, 1, 1, 1, EA);
    // The outline of a level without a theme takes the Earth pieces.
    const ThemeParts outline = theme.Theme ? theme : ThemePartsOf(3);
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++) {
            if (DrawCellOutline(g, x, y, outline.FramePieces))
                HaveFrame = true;
            DrawFrostAndExplosions(g, W, H, x, y);
        }

    DrawBombBlasts(g);

    DrawThemeBlock(W, H, MX, MY, HaveFrame);
    DrawPowerupIcons(W);
    DrawGameButtons();
    DrawTimeBar(W, H);
    DrawTargetBar(W, H);
    DrawParticleEffects();
    DrawLevelLabel(W, H);
    DrawTrophyPopup();
    DrawCentralText(W, H);
    DrawFirstLevelHints(W);

    LastStateDrawL = hge->Input_GetKeyState(HGEK_LBUTTON);
    LastStateDrawR = hge->Input_GetKeyState(HGEK_RBUTTON);
}
