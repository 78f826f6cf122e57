// Board motion: the refill of the top row, the per-frame board scan (motion
// bookkeeping, explosion frames, destruction of marked tiles, bomb sparks and
// the facts the objectives read), gravity and sliding, the fall effects of
// tree branches and ice balls, the cascade count and the reaction to a board
// without moves. Motion is time based; explosions count rendered frames.
#include "InGame.h"
#include "GameMode.h"
#include "GameFlow.h"

namespace {

bool AtHome(const E_Tile& cell, int x, int y) { return DistanceBetween(cell.PosX, cell.PosY, TileHomeX(x), TileHomeY(y)) <= 1.0f; }

void MarkMoving(E_Tile& cell, bool& NoneMoved)
{
    cell.Moved = true;
    cell.MovedLastFrame = true;
    NoneMoved = false;
}

// A code for the top row's refill: bombs, rocks and ice cubes are made rarer
// by a second draw.
int DrawRefillSource()
{
    const int last = int(vFallIn.size()) - 1;
    int source = hge->Random_Int(0, last);
    if (vFallIn[source] == etBomb && hge->Random_Int(0, 100) > 50)
        source = hge->Random_Int(0, last);
    if ((vFallIn[source] == etRock || vFallIn[source] == etIceCube) && hge->Random_Int(0, 100) > 30)
        source = hge->Random_Int(0, last);
    return source;
}

} // namespace

bool LevelRefills()
{
    return !IsFixedTileObjective(GM_Objective);
}

void RefillTopRow()
{
    if (Defeat || SetFadeOut || !LevelRefills() || vFallIn.empty())
        return;
    for (int x = 0; x < MaxBoardW; x++) {
        E_Tile& cell = Elements[x][0];
        if (cell.Element != 0)
            continue;
        cell.SourceID = DrawRefillSource();
        cell.Alpha = 0;
        cell.Element = vFallIn[cell.SourceID];
        cell.PosX = TileHomeX(x);
        cell.PosY = TileHomeY(0) - 60;
    }
}

void StepExplosion(E_Tile& cell)
{
    if (cell.RequiredFrameDelay == BoltFrameDelay)
        cell.FrameDelay = 0;
    if (cell.FrameDelay > 0)
        cell.FrameDelay -= 1;
    if (cell.ExploType > exNone && cell.FrameDelay <= 0) {
        cell.CurrentExploFrame += 1;
        if (cell.RequiredFrameDelay == BoltFrameDelay)
            cell.CurrentExploFrame += 4;
        cell.FrameDelay = cell.RequiredFrameDelay;
    }
    if (cell.CurrentExploFrame >= cell.ExploMaxFrame) {
        cell.ExploType = exNone;
        cell.CurrentExploFrame = 0;
    }
}

void ResetObjectiveFacts(bool& HaveWon)
{
    HaveWon = true;
    AmountOfRocks = 0;
    AmountOfSeventh = 0;
    AmountOfCores = 0;
}

void ScanBoard(float DeltaT, bool& NoneMoved, bool& HaveWon)
{
    HaveClearedBck = true;
    HaveClearedTheIce = true;
    SeventhAtBottom = false;
    SophieAtBottom = false;
    bool HasWaterDrop = false;
    NoFireBooks = true;
    const bool refills = LevelRefills();
    const bool small = hge->System_GetState(HGE_SCREENWIDTH) <= 800;

    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++) {
            E_Tile& cell = Elements[x][y];
            if (cell.Element == etSeventh)
                HasWaterDrop = true;
            // Motion pipeline: a tile counts as moving in the frame after its move too.
            cell.Moved = false;
            if (cell.MovedLastFrame) {
                cell.Moved = true;
                cell.MovedLastFrame = false;
                NoneMoved = false;
            }
            if (cell.MarkedForDestruction && cell.DisabledTile)
                cell.MarkedForDestruction = false;
            if (cell.Element == etFireBook)
                NoFireBooks = false;
            StepExplosion(cell);
            if (Bck_TileElements[x][y] > 0)
                HaveClearedBck = false;
            if (cell.IsFrozen)
                HaveClearedTheIce = false;
            if (cell.Element == etSeventh && y >= 8)
                SeventhAtBottom = true;
            if (cell.Element == etSophie && y == 9)
                SophieAtBottom = true;
            if (cell.Element == etRock)
                AmountOfRocks += 1;
            if (HaveWon && cell.Element != 0 && !cell.DisabledTile)
                HaveWon = false;
            // An empty cell waits for the refill.
            if (cell.Element == 0 && refills)
                MarkMoving(cell, NoneMoved);
            if (cell.MarkedForDestruction)
                DestroyElement(x, y);
            if (cell.ParticleDelay > 0)
                cell.ParticleDelay -= DeltaT;
            if (cell.Element == etBomb && cell.ParticleDelay <= 0 && !cell.DisabledTile) {
                float sx = small ? cell.PosX + 18 : cell.PosX + 25;
                float sy = small ? cell.PosY - 18 : cell.PosY - 31;
                if (BombSparks && SparkParticles)
                    BombSparks->SpawnPS(&SparkParticles->info, sx, sy);
                cell.ParticleDelay = 0.35f;
            }
        }

    // The quest piece of objective 11 is always on the board.
    if (GM_Objective == loSeventhAtBottom && !HasWaterDrop) {
        Elements[6][0].Element = etSeventh;
        Elements[6][0].IsFrozen = false;
    }
}

void GravityPass(float DeltaT, bool& NoneMoved)
{
    const float step = FallingSpeed * DeltaT;
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = MaxBoardH - 1; y >= 0; y--) {
            // A tile at rest above an empty cell falls one cell.
            if (y >= 1) {
                E_Tile& above = Elements[x][y - 1];
                if (Elements[x][y].Element == 0 && above.Element > 0 && AtHome(above, x, y - 1)) {
                    above.AmountFallen += 1;
                    SwapElements(x, y, x, y - 1);
                    MarkMoving(Elements[x][y], NoneMoved);
                    MarkMoving(Elements[x][y - 1], NoneMoved);
                }
            }
            E_Tile& cell = Elements[x][y];
            // Tiles outside the board's shape fade away, the others fade in.
            if (cell.DisabledTile && cell.Alpha > 0) {
                cell.Alpha -= 8 * DeltaT;
                if (cell.Alpha < 0)
                    cell.Alpha = 0;
            }
            if (!cell.DisabledTile && cell.Alpha < 1) {
                cell.Alpha += 6 * DeltaT;
                if (cell.Alpha > 1)
                    cell.Alpha = 1;
            }
            // Slide toward the cell's home, each axis on its own.
            const float hx = TileHomeX(x), hy = TileHomeY(y);
            if (cell.Element > 0 && !AtHome(cell, x, y)) {
                if (hx > cell.PosX) {
                    cell.PosX += step;
                    if (cell.PosX > hx)
                        cell.PosX = hx;
                    MarkMoving(cell, NoneMoved);
                }
                if (cell.PosX > hx) {
                    cell.PosX -= step;
                    if (cell.PosX < hx)
                        cell.PosX = hx;
                    MarkMoving(cell, NoneMoved);
                }
                if (hy > cell.PosY) {
                    cell.PosY += step;
                    if (cell.PosY > hy)
                        cell.PosY = hy;
                    MarkMoving(cell, NoneMoved);
                }
                if (cell.PosY > hy) {
                    cell.PosY -= step;
                    if (cell.PosY < hy)
                        cell.PosY = hy;
                    MarkMoving(cell, NoneMoved);
                }
            }
        }
}

void ApplyFallEffects(int x, int y)
{
    E_Tile& cell = Elements[x][y];
    if (cell.Moved)
        return;
    // An ice ball that fell three cells or more breaks the tile below it.
    if (cell.Element == etIceBall && cell.AmountFallen > 2 && y <= 8) {
        if (!cell.DisabledTile && !Elements[x][y + 1].DisabledTile) {
            Elements[x][y + 1].MarkedForDestruction = true;
            PlayGameSound(sfxEarthExplo2);
        }
    }
    // A tree branch that fell so far breaks itself.
    if (cell.Element == etTreeBranch && cell.AmountFallen > 2) {
        if (!cell.DisabledTile) {
            cell.MarkedForDestruction = true;
            PlayGameSound(sfxIceExplo1);
        }
    }
    cell.AmountFallen = 0;
}

void CountCascade(bool NoneMoved)
{
    if (NoneMoved && MatchesMadeSinceUserInteraction > 1) {
        Cascades += 1;
        MatchesMadeSinceUserInteraction = 0;
    }
}

void ReactToNoMoreMoves(bool NoneMoved)
{
    if (!NoneMoved || StillHasMoves || SetFadeOut || Defeat || GM_Objective == loPuzzle)
        return;
    if (!GM_HasPredefined) {
        ClearBoard();
        DisplayCentralTxt(LngText(GameStrings, "NoMoreMoves"));
    } else if (GM_Objective != loAllDisappear && GM_Objective != loSophieAtBottom) {
        ElementAlphas = 0;
        RemainingTime = GM_RemainingTime;
        AssignMapFromPredefined();
        DisplayCentralTxt(LngText(GameStrings, "NoMoreMoves"));
    }
}
