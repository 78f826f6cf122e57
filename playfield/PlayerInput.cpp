// Player input and power-ups: selecting a tile, swapping it by a second
// click or by dragging onto a neighbour, the undo snapshot, the armed
// dynamite, and the three power-up icons with the spread power's projectiles.
#include "InGame.h"
#include "GameMode.h"
#include "GameFlow.h"

#include <cstdlib>
#include <initializer_list>

namespace {

// Projectile speed of the spread power on each axis, px/s.
constexpr float SpeedMultiplier = 350;

// A mouse button went down while neither was down in the previous frame.
bool PressEdge()
{
    bool down = hge->Input_GetKeyState(HGEK_LBUTTON) || hge->Input_GetKeyState(HGEK_RBUTTON);
    return down && !LastStateL && !LastStateR;
}

bool ReleaseEdge()
{
    return (LastStateL && !hge->Input_GetKeyState(HGEK_LBUTTON)) ||
           (LastStateR && !hge->Input_GetKeyState(HGEK_RBUTTON));
}

bool OnBoard(int x, int y) { return x >= 0 && x < MaxBoardW && y >= 0 && y < MaxBoardH; }

void MarkBlock(int x1, int x2, int y1, int y2)
{
    for (int x = x1; x <= x2; x++)
        for (int y = y1; y <= y2; y++)
            if (OnBoard(x, y))
                Elements[x][y].MarkedForDestruction = true;
}

// The armed dynamite blows up the 3x3 block round the pressed tile.
void UseDynamite(bool press)
{
    if (!press)
        return;
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++) {
            E_Tile& cell = Elements[x][y];
            if (cell.Moved || !cell.PointedAt || cell.Element <= 0 || cell.DisabledTile)
                continue;
            MarkBlock(x - 1, x + 1, y - 1, y + 1);
            cell.Element = etBomb;
            PlayGameSound(sfxBombExplo);
            FourMatches = 0;
            SelectedDynamite = false;
            MatchesMade += 3;
            return;
        }
}

void PushUndoSnapshot()
{
    States snap;
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++) {
            snap.StateElements[x][y] = Elements[x][y];
            snap.StateElements[x][y].MarkedForDestruction = false;
            snap.StateElements[x][y].PointedAt = false;
        }
    vMove.push_back(snap);
}

// Selects the pressed tile or swaps it with the selected neighbour. False
// when the press did neither.
bool SelectOrSwap(bool press)
{
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++) {
            E_Tile& cell = Elements[x][y];
            if (cell.Moved)
                continue;
            const bool playable = cell.PointedAt && cell.Element > 0 && !cell.IsFrozen && !cell.DisabledTile;
            if (!Selected) {
                if (press && playable) {
                    SelX = x;
                    SelY = y;
                    Selected = true;
                    HasSelected = true;
                    return true;
                }
                continue;
            }
            const bool neighbour = (x != SelX || y != SelY) && std::abs(x - SelX) <= 1 && std::abs(y - SelY) <= 1 &&
                                   (x == SelX || y == SelY);
            if (playable && neighbour) {
                PushUndoSnapshot();
                SwapElements(x, y, SelX, SelY);
                igs_FiveSecDelay = 0;
                LastX1 = x;
                LastY1 = y;
                LastX2 = SelX;
                LastY2 = SelY;
                CheckIfValid = true;
                cell.Moved = true;
                cell.MovedLastFrame = true;
                Selected = false;
                MatchesMadeSinceUserInteraction = 0;
                return true;
            }
        }
    return false;
}

struct Projectile {
    float* px;
    float* py;
    bool* done;
    hgeParticleManager* manager;
    hgeParticleSystem* trail;
    int targetDX, targetDY; // target relative to the screen centre
    bool movesLeft;
    int bombColumn, bombRow; // three bombs from this row down
    int x1, x2, y1, y2;      // the block it clears
};

Projectile Projectiles(int n)
{
    switch (n) {
    case 0: return {&E1X, &E1Y, &EffectDone1, CoreManager, CoreParticles, -256, 125, true, 2, 5, 1, 3, 4, 8};
    case 1: return {&E2X, &E2Y, &EffectDone2, FuseManager, FuseParticles, -128, -144, true, 4, 1, 3, 5, 0, 4};
    case 2: return {&E3X, &E3Y, &EffectDone3, BlueManager, BlueParticles, 133, -144, false, 9, 1, 8, 10, 0, 4};
    default: return {&E4X, &E4Y, &EffectDone4, GreenManager, GreenParticles, 261, 125, false, 11, 5, 10, 12, 4, 8};
    }
}

bool InsideIcon(float MX, float MY, float x, float y) { return MX > x && MX < x + 64 && MY > y && MY < y + 64; }

} // namespace

void Game_HandleMouseClickEvents()
{
    if (Defeat)
        return;
    bool CanDo = true;
    const bool press = PressEdge();
    if (SelectedDynamite)
        UseDynamite(press);
    if (!SelectedDynamite && SelectOrSwap(press))
        CanDo = false;
    // A press that neither selected nor swapped drops the selection and is
    // tried once more without it, so it may select the pressed tile.
    if (Selected && CanDo && press) {
        Selected = false;
        Game_HandleMouseClickEvents();
    }
}

void FlySpreadPowerProjectiles(float DeltaT, bool& NoneMoved)
{
    NoneMoved = false;
    const int W = hge->System_GetState(HGE_SCREENWIDTH), H = hge->System_GetState(HGE_SCREENHEIGHT);
    const float step = SpeedMultiplier * DeltaT;
    bool allDone = true;
    for (int n = 0; n < 4; n++) {
        Projectile p = Projectiles(n);
        if (p.manager && p.trail)
            p.manager->SpawnPS(&p.trail->info, *p.px, *p.py);
        if (!*p.done) {
            const float tx = float(W / 2 + p.targetDX), ty = float(H / 2 + p.targetDY);
            bool moved = false;
            if (p.movesLeft && *p.px > tx) {
                *p.px -= step;
                moved = true;
            }
            if (!p.movesLeft && *p.px < tx) {
                *p.px += step;
                moved = true;
            }
            if (*p.py > ty) {
                *p.py -= step;
                moved = true;
            }
            if (!moved) {
                MatchesMade += 3;
                *p.done = true;
                PlayGameSound(sfxBombExplo);
                for (int r = p.bombRow; r < p.bombRow + 3; r++)
                    Elements[p.bombColumn][r].Element = etBomb;
                MarkBlock(p.x1, p.x2, p.y1, p.y2);
            }
        }
        allDone = allDone && *p.done;
    }
    if (allDone)
        EffectIsOn = false;
}

void HandlePowerupIcons(float MX, float MY)
{
    if (IsFixedTileObjective(GM_Objective))
        return;
    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    const float PU_X = float(W / 2 - 198), PU_Y = GameBtns[0].y - 8;
    const bool click = ReleaseEdge();

    // Dynamite: a click arms it, a second click disarms it.
    if (FourMatches == PowerupRequirement && !GM_DisablePowerup && click && InsideIcon(MX, MY, PU_X, PU_Y))
        SelectedDynamite = !SelectedDynamite;

    // Spread power: four projectiles fly out and bomb four blocks.
    if (FiveMatches == PowerupRequirementFive && !GM_DisableSpreadPower && click &&
        InsideIcon(MX, MY, PU_X + 72, PU_Y)) {
        FiveMatches = 0;
        EffectIsOn = true;
        const float sx = float(W / 2), sy = GameBtns[0].y + 8;
        for (float* px : {&E1X, &E2X, &E3X, &E4X})
            *px = sx;
        for (float* py : {&E1Y, &E2Y, &E3Y, &E4Y})
            *py = sy;
        PlayGameSound(sfxElectricity);
        EffectDone1 = EffectDone2 = EffectDone3 = EffectDone4 = false;
        Selected = false;
    }

    // Lightning: three bolts clear columns 4, 6 and 8 and rows 4 and 5.
    if (Cascades == PowerupRequirementLight && GM_EnableLightningPowerup && click &&
        InsideIcon(MX, MY, PU_X + 144, PU_Y)) {
        Elements[4][4].Element = etLightning;
        Elements[6][5].Element = etLightning;
        Elements[8][6].Element = etLightning;
        for (int x : {4, 6, 8})
            MarkBlock(x, x, 0, MaxBoardH - 1);
        for (int y : {4, 5})
            MarkBlock(0, MaxBoardW - 1, y, y);
        MatchesMade += 10;
        PlayGameSound(sfxElectricity);
        Cascades = 0;
    }
}
