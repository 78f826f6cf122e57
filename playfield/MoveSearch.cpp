// Move search: is there still a swap that lines a tile up with two of its
// kind, and which tile should the hint point at?
#include "InGame.h"

#include <climits>

namespace {

// A move: the tile steps into the target cell and lines up with two partners.
struct MovePattern {
    int tx, ty;   // target, relative to the tile
    int p1x, p1y; // partners, relative to the tile
    int p2x, p2y;
};

// Tested in this order; the first one that fits decides.
constexpr MovePattern Patterns[16] = {
    {-1, 0, -1, -1, -1, 1},  {-1, 0, -1, 1, -1, 2},  {-1, 0, -1, -1, -1, -2},
    {1, 0, 1, -1, 1, 1},     {1, 0, 1, 1, 1, 2},     {1, 0, 1, -1, 1, -2},
    {0, -1, -1, -1, 1, -1},  {0, -1, 1, -1, 2, -1},  {0, -1, -1, -1, -2, -1},
    {0, 1, -1, 1, 1, 1},     {0, 1, 1, 1, 2, 1},     {0, 1, -1, 1, -2, 1},
    {0, 1, 0, 2, 0, 3},      {0, -1, 0, -2, 0, -3},  {1, 0, 2, 0, 3, 0},
    {-1, 0, -2, 0, -3, 0},
};

// The board as the search sees it, with a margin of three cells on every
// side so that no pattern needs a bounds test: Code holds each cell's code
// for a partner (a disabled cell or the margin holds NoPartner, which lies
// outside the range of int, so no tile's code matches it, not even a
// negative one from a map); Blocked marks targets a tile cannot move into
// (frozen, disabled, or off the board).
constexpr int Pad = 3;
constexpr long long NoPartner = LLONG_MIN;
long long Code[MaxBoardW + 2 * Pad][MaxBoardH + 2 * Pad];
bool Blocked[MaxBoardW + 2 * Pad][MaxBoardH + 2 * Pad];

void Snapshot()
{
    for (int x = 0; x < MaxBoardW + 2 * Pad; x++) {
        for (int y = 0; y < MaxBoardH + 2 * Pad; y++) {
            Code[x][y] = NoPartner;
            Blocked[x][y] = true;
        }
    }
    for (int x = 0; x < MaxBoardW; x++) {
        for (int y = 0; y < MaxBoardH; y++) {
            const E_Tile& t = Elements[x][y];
            Code[x + Pad][y + Pad] = t.DisabledTile ? NoPartner : t.Element;
            Blocked[x + Pad][y + Pad] = t.IsFrozen || t.DisabledTile;
        }
    }
}

bool CellHasMove(int x, int y)
{
    const E_Tile& t = Elements[x][y];
    const int c = t.Element;
    if (c == etEmpty || c == etRock || t.IsFrozen || t.DisabledTile)
        return false;
    const int px = x + Pad, py = y + Pad;
    for (const MovePattern& p : Patterns) {
        if (Code[px + p.p1x][py + p.p1y] == c && Code[px + p.p2x][py + p.p2y] == c && !Blocked[px + p.tx][py + p.ty])
            return true;
    }
    return false;
}

} // namespace

void CheckForMoves()
{
    StillHasMoves = false;
    HintX = -1;
    HintY = -1;
    Snapshot();
    for (int x = 0; x < MaxBoardW; x++) {
        for (int y = 0; y < MaxBoardH; y++) {
            if (CellHasMove(x, y)) {
                HintX = x;
                HintY = y;
                StillHasMoves = true;
                return;
            }
        }
    }
}
