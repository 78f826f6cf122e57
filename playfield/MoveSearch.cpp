// Move search: is there still a swap that lines a tile up with two of its
// kind, and which tile should the hint point at?
#include "InGame.h"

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

inline bool OnBoard(int x, int y) { return x >= 0 && x < MaxBoardW && y >= 0 && y < MaxBoardH; }

bool PartnerHolds(int x, int y, int c)
{
    return OnBoard(x, y) && Elements[x][y].Element == c && !Elements[x][y].DisabledTile;
}

bool CellHasMove(int x, int y)
{
    const E_Tile& t = Elements[x][y];
    const int c = t.Element;
    if (c == etEmpty || c == etRock || t.IsFrozen || t.DisabledTile)
        return false;
    for (const MovePattern& p : Patterns) {
        const int tx = x + p.tx, ty = y + p.ty;
        if (!OnBoard(tx, ty) || Elements[tx][ty].IsFrozen || Elements[tx][ty].DisabledTile)
            continue;
        if (PartnerHolds(x + p.p1x, y + p.p1y, c) && PartnerHolds(x + p.p2x, y + p.p2y, c))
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
