// One whole level frame (ProgressGame) on a busy board at 1280x720: a random
// board full of lines that cascade, bombs that spark, several explosions
// running and particle effects spawning. The board is laid out afresh every
// 60 frames, so every measured frame has work to do.
//   ./bench_levelframe
#include "GameMode.h"
#include "InGame.h"
#include "MainMenu.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

E_Tile BusyBoard[MaxBoardW][MaxBoardH];

// Particle presets that emit, so spawned effects have particles to move.
void GiveEffectsParticles()
{
    hgeParticleSystemInfo info;
    info.emission = 120;
    info.lifetime = 0.2f;
    info.particleLifeMin = 0.3f;
    info.particleLifeMax = 0.6f;
    info.spread = 6.28f;
    info.speedMin = 40;
    info.speedMax = 120;
    info.colorEnd = hgeColorRGB(1, 1, 1, 0);
    for (hgeParticleSystem* ps : {XPloParticles, SparkParticles, CoreParticles, FuseParticles, BlueParticles,
                                  GreenParticles, HintParticles, SelParticles, Sel2Particles})
        ps->info = info;
}

void SetUpLevel()
{
    if (!hge)
        hge = hgeCreate(0x180);
    hge->System_SetState(HGE_SCREENWIDTH, 1280);
    hge->System_SetState(HGE_SCREENHEIGHT, 720);
    InitInGame();
    GiveEffectsParticles();
    hge->Random_Seed(12345);

    GM_Objective = loNone;
    GM_HasHint = true;
    GM_HasBomb = true;
    LevelType = 1;
    vFallIn = {1, 2, 3, 4, 5, 6, etBomb};
    currentState = gsInGame;
    HasSelected = true; // lines count and explode
    ElementAlphas = 1;
    IsTimedMode = Timed = true;
    RemainingTime = 1e9f;
    igs_FiveSecDelay = 10; // the hint sparkles run
    Selected = true;
    SelX = SelY = 6;

    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++) {
            E_Tile t{};
            t.PosX = TileHomeX(x);
            t.PosY = TileHomeY(y);
            t.Alpha = 1;
            t.SourceID = hge->Random_Int(0, 5);
            t.Element = vFallIn[t.SourceID];
            BusyBoard[x][y] = t;
        }
    // Bombs that spark, and a few cells already exploding.
    for (int i = 0; i < 8; i++)
        BusyBoard[i][(i * 3) % 10].Element = etBomb;
    for (int i = 0; i < 6; i++)
        BusyBoard[i * 2][9 - i].MarkedForDestruction = true;
}

void BM_LevelFrame(benchmark::State& state)
{
    SetUpLevel();
    const float dt = 1.0f / 60.0f;
    float now = 0;
    int frame = 0;
    for (auto _ : state) {
        if (frame % 60 == 0)
            std::memcpy(Elements, BusyBoard, sizeof Elements);
        hge->Input_SetTestState(TileHomeX(4) + 1, TileHomeY(4) + 1, true, false, false);
        ProgressGame(dt, now);
        now += dt;
        frame++;
    }
    state.counters["particle systems"] = P_Manager->GetSystemCount() + BombSparks->GetSystemCount();
    state.counters["matches"] = MatchesMade;
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
