// Placeholder until the board and interface drawing are built: draws the cells and their elements plainly, and makes the state changes the level relies on (frost counters, power-up caps and ready signal, help button, mouse-button edges).
#include "InGame.h"
#include "GameMode.h"
#include "GameFlow.h"

namespace {

// Caps a power-up charge at its requirement and sounds the ready signal on
// the first draw at which it is full.
void ShowPowerupCharge(float& charge, float requirement, bool& ready)
{
    if (charge > requirement)
        charge = requirement;
    if (charge == requirement) {
        if (!ready) {
            ready = true;
            PlayGameSound(11);
            PlayGameSound(15);
            PlayGameSound(5);
        }
    } else {
        ready = false;
    }
}

bool OneButtonObjective()
{
    switch (GM_Objective) {
    case 0: case 1: case 7: case 8: case 10: case 11: return true;
    default: return false;
    }
}

hgeSprite* ElementPicture(int code)
{
    int slot = code;
    if (code == etRock)
        slot = LevelType == 1 ? 7 : LevelType == 2 ? 27 : LevelType == 3 ? 19 : -1;
    else if (code == etBomb)
        slot = LevelType == 1 ? 8 : LevelType == 2 ? 28 : LevelType == 3 ? 18 : -1;
    else if (code == etLightning)
        return P_Lightning;
    if (slot <= 0 || slot > 47)
        return nullptr;
    return ElementSpr[slot];
}

} // namespace

void DrawGame()
{
    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    float mx, my;
    hge->Input_GetMousePos(&mx, &my);
    mx -= 10;
    my -= 3;
    const bool L = hge->Input_GetKeyState(HGEK_LBUTTON), R = hge->Input_GetKeyState(HGEK_RBUTTON);
    const float TS = float(TileSpacing), TZ = float(TileSize);

    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++) {
            const E_Tile& cell = Elements[x][y];
            const float tx = float(x * TileSpacing + OriginX + 15), ty = float(y * TileSpacing + OriginY + 15);
            if (!cell.DisabledTile && Tile) {
                Tile->SetColor(hgeColorRGB(1, 1, 1, ElementAlphas).GetHWColor());
                Tile->RenderStretch(tx, ty, tx + TZ, ty + TZ);
            }
            if (hgeSprite* pic = ElementPicture(cell.Element)) {
                float a = ElementAlphas < 1 ? (cell.DisabledTile ? 0.0f : ElementAlphas) : cell.Alpha;
                pic->SetColor(hgeColorRGB(1, 1, 1, a).GetHWColor());
                const float ex = cell.PosX - float(TileSpacing / 2), ey = cell.PosY - float(TileSpacing / 2);
                pic->RenderStretch(ex, ey, ex + TS - 4, ey + TS - 4);
            }
            if (cell.IsFrozen && !cell.DisabledTile && FrozenTile) {
                FrozenTile->SetColor(hgeColorRGB(1, 1, 1, ElementAlphas).GetHWColor());
                FrozenTile->RenderStretch(tx - 2, ty - 2, tx + TZ + 2, ty + TZ + 2);
            }
            // The frost animation of a newly frozen cell runs 32 rendered frames.
            if (FreezeAnim[x][y] > 0) {
                FreezeAnim[x][y] += 1;
                if (FreezeAnim[x][y] > 32)
                    FreezeAnim[x][y] = 0;
            }
        }

    // Help button: a press opens the level's tutorial page.
    const bool large = W > 800;
    const bool overHelp = large ? (mx > W / 2 + 398 && mx < W / 2 + 438 && my > 62 && my < 102)
                                : (mx > 718 && mx < 758 && my > 40 && my < 80);
    if (overHelp && ((L && !LastStateDrawL) || (R && !LastStateDrawR)) && !IsTutorialActive)
        DisplayLevelTutWnd();

    // Power-up icons exist only beside the lone To_Menu button.
    if (OneButtonObjective()) {
        if (!GM_DisablePowerup)
            ShowPowerupCharge(FourMatches, PowerupRequirement, LastFrameHadDynamite);
        if (!GM_DisableSpreadPower)
            ShowPowerupCharge(FiveMatches, PowerupRequirementFive, LastFrameHadSpreadPower);
        if (GM_EnableLightningPowerup)
            ShowPowerupCharge(Cascades, PowerupRequirementLight, LastFrameHadLightning);
    }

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

    LastStateDrawL = L;
    LastStateDrawR = R;
}
