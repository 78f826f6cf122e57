// The match scan: lines of three on the live board, lines of four and five,
// the special tiles' effects, explosion sounds, match counting and the
// swap-back of a swap that made no line. Also the tile swap, the start of a
// cell's explosion and the big central message.
//
// The scan works in place, column by column and each column from the top,
// vertical test before horizontal: whatever one cell changes is seen by the
// cells scanned after it (and by its own horizontal test). A line of four is
// therefore found as two overlapping lines of three, a line of five as three.
#include "InGame.h"

#include "GameFlow.h"

#include <utility>

namespace {

inline bool OnBoard(int x, int y) { return x >= 0 && x < MaxBoardW && y >= 0 && y < MaxBoardH; }

// Does the cell hold c? A cell off the board holds nothing.
inline bool Holds(int x, int y, int c) { return OnBoard(x, y) && Elements[x][y].Element == c; }
inline bool HoldsEnabled(int x, int y, int c) { return Holds(x, y, c) && !Elements[x][y].DisabledTile; }

inline void SetCode(int x, int y, int code)
{
    if (OnBoard(x, y))
        Elements[x][y].Element = code;
}

void SpawnExplosion(int x, int y)
{
    if (P_Manager && XPloParticles)
        P_Manager->SpawnPS(&XPloParticles->info, Elements[x][y].PosX, Elements[x][y].PosY);
}

const char* PlayFieldText(const char* key) { return LngText(GameStrings, key); }

// The centre of a line changes to the next code of the spawn pool.
void Defuse(E_Tile& t)
{
    const int n = int(vFallIn.size());
    if (n == 0)
        return;
    t.SourceID++;
    if (t.SourceID >= n || t.SourceID < 0)
        t.SourceID = 0;
    t.Element = vFallIn[t.SourceID];
}

// The cloud's pattern around the centre of a vertical or horizontal line.
// Writes codes only (no marks); the centre always ends as lightning.
void WriteCloudPattern(int x, int y, bool horizontal)
{
    for (int k = -1; k <= 1; k++) {
        if (!horizontal) {
            if (x + 1 <= 12 && y + k + 1 <= 9) {
                SetCode(x + 1, y + k + 1, etSeventh);
                SetCode(x + 1, y + 1, etLightning);
            }
            if (x - 1 >= 0 && y + k - 1 >= 0) {
                SetCode(x - 1, y + k - 1, etLightning);
                SetCode(x - 1, y - 1, etSeventh);
            }
            if (x + 1 <= 12 && y + k - 1 >= 0) {
                SetCode(x + 1, y + k - 1, etLightning);
                SetCode(x + 1, y - 1, etSeventh);
            }
            if (x - 1 >= 0 && y + k + 1 <= 9) {
                SetCode(x - 1, y + k + 1, etSeventh);
                SetCode(x - 1, y + 1, etLightning);
            }
            if (y + k + 1 <= 9)
                SetCode(x, y + k + 1, etSeventh);
            if (y + k - 1 >= 0)
                SetCode(x, y + k - 1, etLightning);
        } else {
            if (x + k + 1 <= 12 && y + 1 <= 9) {
                SetCode(x + k + 1, y + 1, etSeventh);
                SetCode(x + 1, y + 1, etLightning);
            }
            if (x + k - 1 >= 0 && y - 1 >= 0) {
                SetCode(x + k - 1, y - 1, etLightning);
                SetCode(x - 1, y - 1, etSeventh);
            }
            if (x + k + 1 <= 12 && y - 1 >= 0) {
                SetCode(x + k + 1, y - 1, etLightning);
                SetCode(x + 1, y - 1, etSeventh);
            }
            if (x + k - 1 >= 0 && y + 1 <= 9) {
                SetCode(x + k - 1, y + 1, etSeventh);
                SetCode(x - 1, y + 1, etLightning);
            }
            if (x + k + 1 <= 12)
                SetCode(x + k + 1, y, etSeventh);
            if (x + k - 1 >= 0)
                SetCode(x + k - 1, y, etLightning);
        }
    }
}

void Mark(int x, int y)
{
    if (OnBoard(x, y))
        Elements[x][y].MarkedForDestruction = true;
}

void Freeze(int x, int y)
{
    if (OnBoard(x, y) && Elements[x][y].Element > 0) {
        Elements[x][y].IsFrozen = true;
        FreezeAnim[x][y] = 1;
    }
}

// The explosion sounds by the centre's code as it stands after its effect.
void PlayLineSounds(int c)
{
    const ElementFamily family = FamilyOf(c);
    if (c == etEmpty || family == efIce)
        PlayGameSound(hge->Random_Int(sfxIceExplo1, sfxIceExplo3));
    if (family == efAir || c == etCloud)
        PlayGameSound(hge->Random_Int(sfxAirExplo1, sfxAirExplo3));
    if (family == efEarth)
        PlayGameSound(hge->Random_Int(sfxEarthExplo1, sfxEarthExplo3));
    if (c == etBomb)
        PlayGameSound(sfxBombExplo);
    if (c == etLightning || c == etLightningVertical)
        PlayGameSound(sfxElectricity);
}

// Counts a line of three centred on (x, y). The line runs along the
// direction (dx, dy): (0, 1) vertical, (1, 0) horizontal. Cell "at offset i"
// is (x + i*dx, y + i*dy).
void CountLine(int x, int y, int dx, int dy, int c, bool& found4, bool& found5)
{
    const bool horizontal = dx != 0;
    auto cx = [&](int i) { return x + i * dx; };
    auto cy = [&](int i) { return y + i * dy; };

    Mark(x, y);
    Mark(cx(-1), cy(-1));
    Mark(cx(1), cy(1));

    if (!found4 && HoldsEnabled(cx(2), cy(2), c) && !Holds(cx(-2), cy(-2), c)) {
        FourMatches += 1;
        Match4X = x;
        Match4Y = y;
        for (int i : {0, -1, 1, 2})
            SpawnExplosion(cx(i), cy(i));
        PlayGameSound(sfxMatch4);
        found4 = true;
    }
    if (!found4 && HoldsEnabled(cx(-2), cy(-2), c) && !Holds(cx(2), cy(2), c)) {
        FourMatches += 1;
        Match4X = x;
        Match4Y = y;
        for (int i : {0, -1, -2, 1})
            SpawnExplosion(cx(i), cy(i));
        PlayGameSound(sfxMatch4);
        found4 = true;
    }
    if (!found5 && HoldsEnabled(cx(-2), cy(-2), c) && HoldsEnabled(cx(2), cy(2), c)) {
        FiveMatches += 1;
        Match5X = x;
        Match5Y = y;
        DisplayCentralTxt(PlayFieldText("Match-5"));
        for (int i : {0, -1, -2, 1, 2})
            SpawnExplosion(cx(i), cy(i));
        PlayGameSound(sfxMatch5);
        found5 = true;
    }

    // Special effects by the centre's code, in this order: a cloud turns the
    // centre into lightning, whose effect then follows at once.
    E_Tile& centre = Elements[x][y];
    if (centre.Element == etBomb) {
        // Vertical: columns x-1..x+1, rows y-2..y+2; horizontal: the transpose.
        const int ax = horizontal ? 2 : 1, ay = horizontal ? 1 : 2;
        for (int i = x - ax; i <= x + ax; i++)
            for (int j = y - ay; j <= y + ay; j++)
                Mark(i, j);
    }
    if (centre.Element == etCloud)
        WriteCloudPattern(x, y, horizontal);
    if (centre.Element == etIceCube) {
        // Two cells each way along the line, one each way beside it.
        for (int i = -2; i <= 2; i++)
            Freeze(cx(i), cy(i));
        for (int i = -1; i <= 1; i++) {
            Freeze(cx(i) + dy, cy(i) + dx);
            Freeze(cx(i) - dy, cy(i) - dx);
        }
    }
    if (centre.Element == etLightning) {
        if (!horizontal) {
            for (int k = 0; k < MaxBoardH; k++) {
                Elements[x][k].MarkedForDestruction = true;
                if (Elements[x][k].Element == etLightning)
                    Elements[x][k].Element = etLightningVertical;
            }
        } else {
            for (int k = 0; k < MaxBoardW; k++)
                Elements[k][y].MarkedForDestruction = true;
        }
    }

    PlayLineSounds(centre.Element);

    MatchesMade += 1;
    MatchesMadeSinceUserInteraction += 1;
    CheckTrophyConditions();
    CheckIfValid = false;
}

// The line through (x, y) along (dx, dy), if its two neighbours hold the
// centre's code: defused before the player's first selection, counted after.
void TestLine(int x, int y, int dx, int dy, bool& found4, bool& found5)
{
    E_Tile& centre = Elements[x][y];
    const int c = centre.Element;
    const int ax = x - dx, ay = y - dy, bx = x + dx, by = y + dy;
    if (!Holds(ax, ay, c) || !Holds(bx, by, c))
        return;
    const E_Tile& a = Elements[ax][ay];
    const E_Tile& b = Elements[bx][by];
    if (a.DisabledTile || b.DisabledTile)
        return;
    if (!HasSelected) {
        Defuse(centre);
        return;
    }
    if (a.Moved || b.Moved)
        return;
    CountLine(x, y, dx, dy, c, found4, found5);
}

} // namespace

void CheckElementBoom()
{
    bool found4 = false, found5 = false;
    for (int x = 0; x < MaxBoardW; x++) {
        for (int y = 0; y < MaxBoardH; y++) {
            const E_Tile& t = Elements[x][y];
            if (t.Element <= 0 || t.Element == etRock || t.DisabledTile || t.Moved)
                continue;
            if (y >= 1 && y <= 8)
                TestLine(x, y, 0, 1, found4, found5);
            if (x >= 1 && x <= 11)
                TestLine(x, y, 1, 0, found4, found5);
        }
    }

    // A swap of the player's that made no line slides back once both tiles
    // have come to rest.
    if (CheckIfValid && OnBoard(LastX1, LastY1) && OnBoard(LastX2, LastY2) && !Elements[LastX1][LastY1].Moved &&
        !Elements[LastX2][LastY2].Moved) {
        CheckIfValid = false;
        const int c = Elements[LastX1][LastY1].Element;
        // The Ice colours, the rock and the bomb bounce back with the Ice sound.
        if (c >= etIceBlue && c <= etBomb)
            PlayGameSound(sfxIceCannotMove);
        else if (FamilyOf(c) == efAir)
            PlayGameSound(sfxAirCannotMove);
        else if (FamilyOf(c) == efEarth)
            PlayGameSound(sfxEarthCannotMove);
        if (!vMove.empty())
            vMove.pop_back();
        SwapElements(LastX1, LastY1, LastX2, LastY2);
    }
}

namespace {

int FramesOf(hgeAnimation* anim, int fallback) { return anim ? anim->GetFrames() : fallback; }

} // namespace

void DestroyElement(int x, int y)
{
    if (!OnBoard(x, y))
        return;
    E_Tile& t = Elements[x][y];
    Bck_TileElements[x][y] = 0;
    t.IsFrozen = false;
    t.ExploType = exNone;

    const int c = t.Element;
    // A rock explodes in the look of the level's theme.
    const ElementFamily family = c == etRock ? ThemeFamily(LevelType) : FamilyOf(c);
    int kind = exNone;
    if (family == efIce)
        kind = exIce;
    if (family == efAir)
        kind = exAir;
    if (family == efEarth)
        kind = exEarth;
    if (c == etBomb || c == etFireBook)
        kind = exBomb;
    if (c == etLightning)
        kind = exBoltHorizontal;
    if (c == etLightningVertical)
        kind = exBoltVertical;
    t.ExploType = kind;

    t.Element = 0;
    t.MarkedForDestruction = false;
    t.CurrentExploFrame = 0;
    t.FrameDelay = 0;

    // The frame counts fall back to the catalogue's when the animations are
    // not loaded (the rules run without pictures in tools and tests).
    switch (kind) {
    case exIce:
        t.ExploMaxFrame = FramesOf(P_Explo_Ice, 43);
        t.RequiredFrameDelay = 1;
        break;
    case exBomb:
        t.ExploMaxFrame = FramesOf(P_Explo_Bomb, 30);
        t.RequiredFrameDelay = 2;
        break;
    case exEarth:
        t.ExploMaxFrame = FramesOf(P_Explo_Earth, 43);
        t.RequiredFrameDelay = 1;
        break;
    case exAir:
        t.ExploMaxFrame = FramesOf(P_Explo_Air, 40);
        t.RequiredFrameDelay = 1;
        break;
    case exBoltHorizontal:
    case exBoltVertical:
        t.ExploMaxFrame = 255;
        t.RequiredFrameDelay = BoltFrameDelay;
        break;
    default:
        break;
    }
}

void SwapElements(int X1, int Y1, int X2, int Y2)
{
    E_Tile& a = Elements[X1][Y1];
    E_Tile& b = Elements[X2][Y2];
    std::swap(a.Element, b.Element);
    std::swap(a.AmountFallen, b.AmountFallen);
    std::swap(a.Alpha, b.Alpha);
    std::swap(a.PosX, b.PosX);
    std::swap(a.PosY, b.PosY);
}

void DisplayCentralTxt(const char* Text)
{
    CentralTxt = Text;
    CentralTxtAlpha = 1;
}
