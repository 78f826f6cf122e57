// One whole rendered frame of a busy level at 1280x720, drawn by the game's
// own RenderFunc with the real catalogue: all 130 cells with their elements,
// a gap in the board with its outline, frost, explosions of three kinds, two
// bomb blasts and a bolt, sparks and explosion particles, the theme frame,
// level markers, power-up icons with their glow, the bars, the buttons and
// the cursor; the tutorial window closed (parked below the screen).
//
// Prints the median time per frame for the accelerated renderer ("opengl",
// kept even on Mesa's software rasteriser; "chosen", drawn on the path the
// game chooses there) and SDL's software renderer, each beside its floor
// (floor.h: one full-screen copy, or an upload and a copy) as ratios. The
// floor is measured on the same renderer between the frames ("chosen":
// apart, on the accelerated renderer). Run it in the game folder (build/run), e.g.
//   cd build/run && ../bench/bench_fieldframe
// On a machine without a display the accelerated renderer needs one:
//   Xvfb :99 &  DISPLAY=:99 SDL_VIDEODRIVER=x11 ../bench/bench_fieldframe
// Under the offscreen driver only the software renderer runs.
//   ../bench/bench_fieldframe [frames] [renderer...]
#include "BenchRenderers.h"
#include "GameMode.h"
#include "floor.h"
#include "InGame.h"
#include "MainMenu.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

void SetUpBusyLevel()
{
    currentState = gsInGame;
    FinishedFadeIn = true;
    LevelType = 3;
    IsStory = true;
    GM_Objective = loNone;
    GM_ThisLevel = 2;
    GM_OutOfMaxLevel = 5;
    GM_DisablePowerup = GM_DisableSpreadPower = false;
    GM_EnableLightningPowerup = true;
    GM_RemainingTime = 120;
    GM_TargetAmount = 30;
    GM_TutorialIndex = "Tut_05";
    Timed = true;
    RemainingTime = 70;
    TargetMatches = 30;
    MatchesMade = 12;
    FourMatches = 3;
    FiveMatches = 0;
    Cascades = 9;
    ElementAlphas = 1;
    static const int codes[6] = {11, 12, 13, 15, 16, 17};
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++) {
            E_Tile& t = Elements[x][y];
            t = E_Tile{};
            t.PosX = TileHomeX(x);
            t.PosY = TileHomeY(y);
            t.Alpha = 1;
            t.Element = codes[(x * 7 + y * 3) % 6];
        }
    for (int x = 5; x <= 6; x++)
        for (int y = 4; y <= 5; y++)
            Elements[x][y].DisabledTile = true;
    for (int i = 0; i < 10; i++)
        Elements[i][(i * 7) % 10].IsFrozen = true;
    for (int i = 0; i < 6; i++)
        Elements[(i * 5) % 13][(i * 3) % 10].Element = i % 2 ? etRock : etBomb;
}

// The frame's moving parts, outside the measured drawing: explosions running
// through their frames, explosion particles spawned and moving.
void StepScene(int frame)
{
    const int kinds[3] = {exIce, exEarth, exAir};
    for (int i = 0; i < 6; i++) {
        E_Tile& t = Elements[(i * 2 + 1) % 13][(i * 3 + 2) % 10];
        t.ExploType = kinds[i % 3];
        t.CurrentExploFrame = (frame + i * 5) % 40;
    }
    for (int i = 0; i < 2; i++) {
        E_Tile& t = Elements[3 + i * 6][7];
        t.ExploType = exBomb;
        t.CurrentExploFrame = (frame + i * 10) % 30;
    }
    Elements[8][2].ExploType = exBoltHorizontal;
    Elements[8][2].CurrentExploFrame = (frame * 5) % 255;
    if (frame % 10 == 0 && XPloParticles && SparkParticles)
        for (int i = 0; i < 4; i++) {
            P_Manager->SpawnPS(&XPloParticles->info, TileHomeX((frame / 10 + i * 3) % 13), TileHomeY(i * 2));
            BombSparks->SpawnPS(&SparkParticles->info, TileHomeX((i * 5) % 13), TileHomeY(7));
        }
    const float dt = 1.0f / 60;
    for (hgeParticleManager* pm : {P_Manager, BombSparks})
        pm->Update(dt);
    HintParticles->Update(dt);
    for (hgeAnimation* a : {P_Lightning, P_Electricity_Horz, P_FlareGFX})
        a->Update(dt);
    hge->Input_SetTestState(TileHomeX(4), TileHomeY(4), true, false, false);
}

bool Run(const char* driver, int frames, bench::FrameFigures& figures, bench::FloorFigures& floor)
{
    hge = bench::StartEngine(driver, "bench_fieldframe");
    if (!hge)
        return false;
    CurrentLngName = "English";
    LoadPreLoadingData();
    LoadGameAssets();
    InitDecision();
    InitTutWnd();
    InitInGame();
    SetUpBusyLevel();
    HintParticles->FireAt(TileHomeX(2), TileHomeY(2));

    const std::string got = bench::RendererGot();
    for (int i = 0; i < 30; i++) {
        StepScene(i);
        RenderFunc();
    }
    {
        bench::FrameTimes times;
        bench::FloorBeside beside(driver, got, 1280, 720);
        for (int i = 0; i < frames; i++) {
            StepScene(30 + i);
            times.Time([] { RenderFunc(); });
            beside.Step();
        }
        figures = times.Medians();
        floor = beside.Figures();
    }
    const int systems = P_Manager->GetSystemCount() + BombSparks->GetSystemCount();
    printf("%-9s (got %-8s) median per frame: %6.2f ms wall, %6.2f ms CPU (main thread), %6.2f ms CPU all threads"
           "  [%d frames, %d particle systems%s]\n",
           driver, got.c_str(), figures.wallMs, figures.cpuMs, figures.allCpuMs, frames, systems,
           bench::DrawingThreads(got).c_str());
    FreeGame();
    FreeGameAssets();
    hge->System_Shutdown();
    hge->Release();
    hge = nullptr;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int frames = 0;
    const std::vector<const char*> drivers = bench::Renderers(argc, argv, frames);
    printf("bench_fieldframe: 1280x720, a busy level drawn by RenderFunc (board, effects, interface, cursor)\n");
    for (const char* d : drivers) {
        bench::FrameFigures frame;
        bench::FloorFigures floor;
        if (Run(d, frames, frame, floor))
            bench::PrintAgainstFloor(d, frame, frames, floor);
    }
    return 0;
}
