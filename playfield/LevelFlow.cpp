// The level's per-frame routine. ProgressGame runs the steps of a frame in a
// fixed order; each step below is one call or one short block, numbered as
// the frame runs them. While a question or the tutorial window is open only
// the tail (the winning fade, the answers, the trophy pop-up and the effect
// updates) runs.
#include "InGame.h"
#include "GameMode.h"
#include "GameFlow.h"

#include <cmath>
#include <string>

namespace {

// Screen size, read at the top of every unpaused frame and of the tail.
int W = 0, H = 0;

// The hover tint of an element; false for codes without one.
bool HoverTint(int code, DWORD& tint)
{
    float r, g, b;
    switch (code) {
    case etIceBlue: case etEarthBlue: case etAirBlue: r = 0.22f; g = 0.73f; b = 1.0f; break;
    case etIceYellow: case etEarthYellow: case etAirYellow: r = 1.0f; g = 0.91f; b = 0.25f; break;
    case etIceOrange: case etEarthOrange: case etAirOrange: r = 0.95f; g = 0.4f; b = 0.07f; break;
    case etIceRed: case etEarthRed: case etAirRed: r = 0.95f; g = 0.17f; b = 0.1f; break;
    case etIceGreen: case etEarthGreen: case etAirGreen: r = 0.0f; g = 1.0f; b = 0.0f; break;
    case etIcePurple: case etEarthPurple: case etAirPurple: r = 0.68f; g = 0.49f; b = 1.0f; break;
    case etRock: r = 0.31f; g = 0.27f; b = 0.27f; break;
    case etBomb: r = 0.55f; g = 0.15f; b = 0.0f; break;
    case etIceCube: r = 0.46f; g = 0.93f; b = 1.0f; break;
    case etTreeBranch: r = 1.0f; g = 0.45f; b = 0.0f; break;
    case etLightning: r = 0.23f; g = 0.93f; b = 0.75f; break;
    default: return false;
    }
    tint = hgeColorRGB(r, g, b, 1.0f).GetHWColor();
    return true;
}

// Centre of a cell for the orbiting sparkles.
void SparkleCentre(int x, int y, float& cx, float& cy)
{
    cx = float(OriginX + x * TileSpacing + TileSize / 2 + 15);
    cy = float(OriginY + y * TileSpacing + TileSize / 2 + 14);
}

float SparkleRadius() { return W <= 800 ? 27.0f : 30.0f; }

// 1. Frame start.
void StartFrame()
{
    W = hge->System_GetState(HGE_SCREENWIDTH);
    H = hge->System_GetState(HGE_SCREENHEIGHT);
}

// 3. Board fade-in, level clock and move search.
void AdvanceClockAndSearchMoves(float DeltaT)
{
    if (SetFadeOut)
        return;
    if (ElementAlphas < 1.0f) {
        ElementAlphas += 1.5f * DeltaT;
        if (ElementAlphas > 1.0f)
            ElementAlphas = 1.0f;
    }
    if (RemainingTime > 0 && IsTimedMode)
        RemainingTime -= DeltaT;
    CheckForMoves();
}

// 4. Idle hint: sparkles circle the hint cell 5 s after the last swap.
void ShowIdleHint(float DeltaT, float CurrentTime)
{
    if (igs_FiveSecDelay < 5)
        igs_FiveSecDelay += DeltaT;
    if (HintX > -1 && HintY > -1 && StillHasMoves && igs_FiveSecDelay >= 5 && GM_HasHint && !Defeat) {
        igs += DeltaT;
        if (igs > 0.01f) {
            double a = DegToRad(CurrentTime) * 170;
            float cx, cy;
            SparkleCentre(HintX, HintY, cx, cy);
            float r = SparkleRadius();
            if (HintParticles)
                HintParticles->FireAt(cx + r * float(std::sin(a)), cy + r * float(std::cos(a)));
            igs = 0;
        }
    }
}

// 5. Selection sparkles: two sparkles opposite each other round the selected tile.
void ShowSelectionSparkles(float DeltaT, float CurrentTime)
{
    if (!(Selected && SelX > -1 && SelY > -1 && !Defeat && !SetFadeOut))
        return;
    igm += DeltaT;
    if (igm > 0.01f) {
        double a = DegToRad(CurrentTime) * 180;
        float cx, cy;
        SparkleCentre(SelX, SelY, cx, cy);
        float r = SparkleRadius();
        float dx = r * float(std::sin(a)), dy = r * float(std::cos(a));
        if (SelParticles)
            SelParticles->FireAt(cx + dx, cy + dy);
        if (Sel2Particles)
            Sel2Particles->FireAt(cx - dx, cy - dy);
        igm = 0;
    }
}

// 7. Lost level: every tile explodes at once, the explosions run on, and the
// defeat question opens once the "time is up" message has faded.
void RunLostLevelSequence()
{
    if (!Defeat)
        return;
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++) {
            E_Tile& cell = Elements[x][y];
            StepExplosion(cell);
            if (cell.Element > 0 && !cell.DisabledTile) {
                cell.MarkedForDestruction = true;
                DestroyElement(x, y);
            }
        }
    if (CentralTxtAlpha <= 0 && !DecisionActive) {
        ActivateDecision(LngText(GameStrings, "Defeat_Question"), LngText(GameStrings, "D_Yes"),
                         LngText(GameStrings, "D_No"));
        DecisionActive = true;
    }
}

// 8. Objective facts, board scan, Seventh seed and gravity.
void MoveBoard(float DeltaT, bool& NoneMoved, bool& HaveWon)
{
    ResetObjectiveFacts(HaveWon);
    if (Defeat || SetFadeOut)
        return;
    ScanBoard(DeltaT, NoneMoved, HaveWon);
    GravityPass(DeltaT, NoneMoved);
}

// 11. Hover pass: fall effects, the pointed-at cells and the cursor tint.
void HoverPass(float MX, float MY)
{
    CurColor = 0xFFFFFFFF;
    const int h = TileSpacing / 2 + 2;
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++) {
            ApplyFallEffects(x, y);
            E_Tile& cell = Elements[x][y];
            cell.PointedAt = false;
            int cx = (x + 1) * TileSpacing + OriginX - 15;
            int cy = (y + 1) * TileSpacing + OriginY - 15;
            if (cx - h - 9 < MX && MX < cx + h - 9 && cy - h - 1 < MY && MY < cy + h - 3 && !cell.DisabledTile) {
                DWORD tint;
                if (HoverTint(cell.Element, tint))
                    CurColor = tint;
                cell.PointedAt = true;
            }
        }
}

// 13. Alarm: below 12 seconds of a timed level, a beep every 1.25 s.
void SoundAlarm(float DeltaT)
{
    if (AlarmDelay > 0) {
        AlarmDelay -= DeltaT;
        AlarmColoring -= 0.75f * DeltaT;
    }
    if (Timed && RemainingTime < 12 && RemainingTime > 0 && AlarmDelay <= 0) {
        AlarmDelay = 1.25f;
        PlayGameSound(sfxAlarm);
        AlarmColoring = 1;
    }
}

// 14. The central message fades out.
void FadeCentralText(float DeltaT)
{
    if (CentralTxtAlpha > 0) {
        CentralTxtAlpha -= 0.3f * DeltaT;
        if (CentralTxtAlpha < 0)
            CentralTxtAlpha = 0;
    }
}

// 15. A selection whose tile is gone is dropped.
void DropEmptySelection()
{
    if (Elements[SelX][SelY].Element == 0)
        Selected = false;
}

// 16. The three buttons: hover, arming, and a click on a release.
void UpdateButtons(float MX, float MY, bool L, bool R, bool clicked[3])
{
    bool released = (LastStateL && !L) || (LastStateR && !R);
    for (int i = 0; i < 3; i++) {
        auto& b = GameBtns[i];
        b.PointedAt = MX > b.x && MX < b.x + b.Width && MY > b.y && MY < b.y + b.Height;
        if (b.PointedAt && !L && !R && !LastStateL && !LastStateR)
            b.WasPointedAt = true;
        if (!b.PointedAt)
            b.WasPointedAt = false;
        clicked[i] = b.PointedAt && b.WasPointedAt && released;
    }
}

// Objectives whose interface shows Reset and Undo beside To_Menu.
bool HasResetAndUndo()
{
    return !IsOneButtonObjective(GM_Objective);
}

// Undo: the board as it was before the last swap.
void UndoLastSwap()
{
    const States& snap = vMove.back();
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++) {
            E_Tile& cell = Elements[x][y];
            const E_Tile& was = snap.StateElements[x][y];
            cell.Element = was.Element;
            cell.PosX = was.PosX;
            cell.PosY = was.PosY;
            cell.ParticleDelay = was.ParticleDelay;
            cell.IsFrozen = was.IsFrozen;
            cell.MarkedForDestruction = false;
            cell.PointedAt = false;
        }
    vMove.pop_back();
    MatchesMadeSinceUserInteraction = 0;
    // A swap still waiting for a line is undone with the board; left pending,
    // the automatic swap-back would swap the restored tiles again.
    CheckIfValid = false;
}

// 20. Button actions: the quit question, Reset and Undo.
void ActOnButtons(const bool clicked[3])
{
    if (clicked[0] && !Defeat) {
        ActivateDecision(LngText(GameStrings, "Quit_Question"), LngText(GameStrings, "D_Yes"),
                         LngText(GameStrings, "D_No"));
        GameBtns[0].PointedAt = false;
        DecisionActive = true;
    }
    if (!HasResetAndUndo() || Defeat)
        return;
    if (clicked[1]) {
        AssignMapFromPredefined();
        if (GM_HasFrozen)
            for (int x = 0; x < MaxBoardW; x++)
                for (int y = 0; y < MaxBoardH; y++)
                    if (FrozenTiles[x][y] > 0)
                        Elements[x][y].IsFrozen = true;
        RemainingTime = GM_RemainingTime;
        // As with Undo: a swap still waiting for a line must not be swapped
        // back on the fresh board.
        CheckIfValid = false;
        GameBtns[1].PointedAt = false;
    }
    if (clicked[2] && !vMove.empty()) {
        UndoLastSwap();
        GameBtns[2].PointedAt = false;
    }
}

// 21. Winning fade; at its end the next scene or the next level follows.
// Returns true when the frame must end here.
bool RunWinningFade(float DeltaT)
{
    if (!SetFadeOut)
        return false;
    if (ElementAlphas > 0)
        ElementAlphas -= 1.5f * DeltaT;
    if (ElementAlphas > 0)
        return false;
    ElementAlphas = 0;
    SetFadeOut = false;
    if (GM_NxtSceneryName != "none") {
        ClickedNxt = false;
        LoadScenery(GM_NxtSceneryName.c_str());
        return true;
    }
    if (GM_NxtLevelName != "none") {
        ClickedNxt = false;
        StartGameMode(GM_NxtLevelName.c_str());
        return true;
    }
    // A won level that leads nowhere ends in the main menu. An open quit
    // question would lead there too, so it is closed on the way.
    if (DecisionActive) {
        DecisionActive = false;
        DeactivateDecision();
    }
    ReturnToMainMenu();
    return true;
}

// 22. and 23. Answers to the quit and the defeat question.
void ReadQuestionAnswers()
{
    if (DecisionActive && !Defeat) {
        if (Chosen_Yes) {
            DecisionActive = false;
            ReturnToMainMenu();
            DeactivateDecision();
        } else if (Chosen_No) {
            DecisionActive = false;
            DeactivateDecision();
        }
    }
    if (DecisionActive && Defeat) {
        if (Chosen_Yes) {
            DecisionActive = false;
            DeactivateDecision();
            StartGameMode(CurrentMode);
        } else if (Chosen_No) {
            DecisionActive = false;
            ReturnToMainMenu();
            DeactivateDecision();
        }
    }
}

// 24. Trophy pop-up: slides in from the right, stays 8 s, slides out.
void MoveTrophyPopup(float DeltaT)
{
    if (!DisplayingTrophy)
        return;
    const float shown = float(W - 128);
    if (!DisplayOver && TrophyPosX > shown) {
        TrophyPosX -= 200 * DeltaT;
        // A step that lands exactly on a stop ends the slide too; otherwise
        // the pop-up would never move on from there.
        if (TrophyPosX <= shown) {
            TrophyPosX = shown;
            TrophyDisplayDelay = 8;
            DisplayOver = true;
        }
    }
    if (DisplayOver && TrophyDisplayDelay > 0)
        TrophyDisplayDelay -= DeltaT;
    if (DisplayOver && TrophyDisplayDelay <= 0 && TrophyPosX < W) {
        TrophyPosX += 200 * DeltaT;
        if (TrophyPosX >= W) {
            TrophyPosX = float(W);
            DisplayOver = false;
            DisplayingTrophy = false;
        }
    }
}

// 25. Particle effects and animations advance; the mouse buttons are kept
// for the next frame's edges.
void UpdateEffects(float DeltaT)
{
    for (hgeParticleSystem* ps : {HintParticles, SelParticles, Sel2Particles, CoreSteadyParticles})
        if (ps)
            ps->Update(DeltaT);
    for (hgeParticleManager* pm : {P_Manager, CoreManager, FuseManager, BombSparks, BlueManager, GreenManager})
        if (pm)
            pm->Update(DeltaT);
    for (hgeAnimation* anim : {P_Lightning, P_Electricity_Horz, P_Electricity_Vert, P_FlareGFX})
        if (anim)
            anim->Update(DeltaT);
    LastStateL = hge->Input_GetKeyState(HGEK_LBUTTON);
    LastStateR = hge->Input_GetKeyState(HGEK_RBUTTON);
}

} // namespace

void ProgressGame(float DeltaT, float CurrentTime)
{
    if (!DecisionActive && !IsTutorialActive) {
        // 1. Frame start.
        StartFrame();
        bool NoneMoved = true;
        bool HaveWon = true;
        // 2. Spread-power projectiles.
        if (EffectIsOn)
            FlySpreadPowerProjectiles(DeltaT, NoneMoved);
        // 3. Board fade-in, level clock, move search.
        AdvanceClockAndSearchMoves(DeltaT);
        // 4. Idle hint.
        ShowIdleHint(DeltaT, CurrentTime);
        // 5. Selection sparkles.
        ShowSelectionSparkles(DeltaT, CurrentTime);
        // 6. Refill of the top row.
        RefillTopRow();
        // 7. Lost-level sequence.
        RunLostLevelSequence();
        // 8. Objective facts, board scan, Seventh seed, gravity.
        MoveBoard(DeltaT, NoneMoved, HaveWon);
        // 9. Match scan.
        if (!SetFadeOut)
            CheckElementBoom();
        // 10. No more moves.
        ReactToNoMoreMoves(NoneMoved);
        // 11. Hover pass.
        float MX, MY;
        GetHitTestPoint(MX, MY);
        HoverPass(MX, MY);
        // 12. Objectives.
        CheckObjectives(HaveWon);
        // 13. Alarm.
        SoundAlarm(DeltaT);
        // 14. Central message.
        FadeCentralText(DeltaT);
        // 15. A selection on an empty cell is dropped.
        DropEmptySelection();
        // 16. Buttons.
        const bool L = hge->Input_GetKeyState(HGEK_LBUTTON);
        const bool R = hge->Input_GetKeyState(HGEK_RBUTTON);
        bool clicked[3];
        UpdateButtons(MX, MY, L, R, clicked);
        // 17. Input.
        if (L || R)
            Game_HandleMouseClickEvents();
        // 18. Cascade count.
        CountCascade(NoneMoved);
        // 19. Power-up icons.
        HandlePowerupIcons(MX, MY);
        // 20. Button actions.
        ActOnButtons(clicked);
    } else {
        StartFrame(); // the tail needs the screen size too
    }
    // 21. Winning fade, and the step to the next scene or level.
    if (RunWinningFade(DeltaT))
        return;
    // 22., 23. Answers to the quit and the defeat question.
    ReadQuestionAnswers();
    // 24. Trophy pop-up.
    MoveTrophyPopup(DeltaT);
    // 25. Effect updates and the mouse buttons for the next frame.
    UpdateEffects(DeltaT);
}
