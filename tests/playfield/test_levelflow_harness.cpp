/*
 * Keeps one scripted mouse and one clock in file-level state, which RunFrame hands to the engine
 * at each step. FreshLevel or KeeperLevel has to come first, since they build the engine on first
 * use and put the level's globals in a known state. The click helpers and Settle then work purely
 * by setting the mouse and calling RunFrame. After each frame the effect slots are polled and
 * silenced, so a sound is credited to the frame that started it. The clock is not rewound by a
 * fresh level.
 */
#include "test_levelflow_harness.h"

#include "Audio.h"
#include "GameGlobals.h"
#include "GameMode.h"
#include "MainMenu.h"
#include "TestSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

namespace flow {

namespace {

float Now = 0;
float MouseX = 5, MouseY = 5;
bool Left = false, Right = false;
// Replaced on each frame, while Collected keeps growing until ClearSounds.
std::set<int> FrameSounds;
std::vector<int> Collected;
std::unique_ptr<mwt_test::TempDir> SoundDir;

void StopAllSounds()
{
    for (int id = 0; id < GameSoundCount; id++) {
        snd::OutputStreamPtr* slot = GameSoundSlot(id);
        if (slot && *slot) {
            (*slot)->stop();
            (*slot)->reset();
        }
    }
}

// A slot is polled once per frame, so an effect triggered twice within one frame is recorded once.
// The stop at the end is what keeps a sound from being counted again in the next frame.
void RecordSounds()
{
    FrameSounds.clear();
    for (int id = 0; id < GameSoundCount; id++) {
        snd::OutputStreamPtr* slot = GameSoundSlot(id);
        if (slot && *slot && (*slot)->isPlaying()) {
            FrameSounds.insert(id);
            Collected.push_back(id);
        }
    }
    StopAllSounds();
}

} // namespace

void SetUpPlayField()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Another fixture in the same program may have created the engine already; it is then reused.
    if (!hge)
        hge = hgeCreate(0x180);
    hge->System_SetState(HGE_SCREENWIDTH, 1280);
    hge->System_SetState(HGE_SCREENHEIGHT, 720);
    InitInGame();

    // Every effect is a short silent sound on a device that only mixes when
    // asked, so a sound that was played is still playing when the frame ends.
    SoundDir = std::make_unique<mwt_test::TempDir>();
    const std::string file = SoundDir->Path() + "/effect.ogg";
    std::vector<float> silence(4410, 0.0f);
    snd::WriteOgg(file.c_str(), silence.data(), long(silence.size()), 1, 44100);
    device = snd::OpenSilentDevice();
    for (int id = 0; id < GameSoundCount; id++)
        *GameSoundSlot(id) = snd::OpenSound(device, file.c_str(), false);
    SetSoundVolume = 1;
    SetMusicVolume = 0;
}

void FreshLevel(int objective)
{
    SetUpPlayField();
    board::Clear();
    // The reset comes before the assignments below, which set up what differs from the reset
    // state.
    mwt_test::ResetGameGlobals();

    GM_Objective = objective;
    GM_NxtSceneryName = "none";
    GM_NxtLevelName = "none";
    GM_TutorialIndex = "none";
    LevelType = 1;
    vFallIn = {1, 2, 3, 4, 5, 6};
    currentState = gsInGame;

    DeactivateDecision();
    ElementAlphas = 1;
    HasSelected = true;
    MultiLevelMap_CurrentLevel = 1;
    TrophyPosX = 1280;
    for (int i = 0; i < 3; i++)
        GameBtns[i].PointedAt = GameBtns[i].WasPointedAt = false;
    for (hgeParticleManager* pm : {P_Manager, BombSparks, CoreManager, FuseManager, BlueManager, GreenManager})
        pm->KillAll();
    for (hgeParticleSystem* ps : {HintParticles, SelParticles, Sel2Particles})
        ps->Stop(true);
    hge->Random_Script({});
    MouseAway();
    ClearSounds();
}

std::vector<board::Cell> WithKeeper(std::vector<board::Cell> cells)
{
    cells.push_back({9, 9, "1"});
    cells.push_back({11, 9, "1"});
    cells.push_back({12, 9, "1"});
    return cells;
}

void KeeperLevel(int objective, const std::vector<board::Cell>& cells)
{
    FreshLevel(objective);
    // Has to follow FreshLevel, which fills the pool with 1 to 6.
    vFallIn = {etRock};
    board::Set(board::RocksWith(WithKeeper(cells)));
}

void Mouse(float x, float y, bool left, bool right)
{
    MouseX = x;
    MouseY = y;
    Left = left;
    Right = right;
}

float CellMouseX(int x) { return TileHomeX(x) + 1; }
float CellMouseY(int y) { return TileHomeY(y) + 1; }

void MouseOnCell(int x, int y, bool left, bool right) { Mouse(CellMouseX(x), CellMouseY(y), left, right); }

void MouseAway(bool left, bool right) { Mouse(5, 5, left, right); }

void RunFrame(float dt)
{
    hge->Input_SetTestState(MouseX, MouseY, true, Left, Right);
    // As the frame callback does: the play field runs only in its own state.
    if (currentState == gsInGame) {
        ProgressGame(dt, Now);
        DrawGame();
    }
    // Time moves on even in a frame where the play field did not run.
    Now += dt;
    RecordSounds();
}

void RunFrames(int n, float dt)
{
    for (int i = 0; i < n; i++)
        RunFrame(dt);
}

// Needs two quiet frames in a row, as a single one can fall between two steps of a cascade. At
// least two frames are therefore run, and a limit of 1 gives false.
bool Settle(int maxFrames)
{
    int quiet = 0;
    for (int i = 0; i < maxFrames; i++) {
        RunFrame();
        bool moving = false;
        for (int x = 0; x < MaxBoardW; x++)
            for (int y = 0; y < MaxBoardH; y++) {
                const E_Tile& t = Elements[x][y];
                if (t.Moved || t.MovedLastFrame || t.MarkedForDestruction || t.ExploType != 0)
                    moving = true;
            }
        quiet = moving ? 0 : quiet + 1;
        if (quiet >= 2)
            return true;
    }
    return false;
}

const std::set<int>& Sounds() { return FrameSounds; }
const std::vector<int>& AllSounds() { return Collected; }
void ClearSounds() { Collected.clear(); }
int Count(int id) { return int(std::count(Collected.begin(), Collected.end(), id)); }

void ClickCell(int x, int y)
{
    MouseOnCell(x, y, true);
    RunFrame();
    MouseOnCell(x, y, false);
    RunFrame();
}

// The first frame moves the pointer with the button up, so the second is a real press even if an
// earlier call left the button held.
void ClickAt(float x, float y)
{
    Mouse(x, y, false);
    RunFrame();
    Mouse(x, y, true);
    RunFrame();
    Mouse(x, y, false);
    RunFrame();
}

bool TileAtHome(int x, int y)
{
    return std::fabs(Elements[x][y].PosX - TileHomeX(x)) <= 1 && std::fabs(Elements[x][y].PosY - TileHomeY(y)) <= 1;
}

std::string MapFile(const board::Rows& rows)
{
    int codes[MaxBoardW][MaxBoardH] = {};
    for (int y = 0; y < MaxBoardH && y < int(rows.size()); y++) {
        std::istringstream in(rows[y]);
        for (int x = 0; x < MaxBoardW; x++)
            if (!(in >> codes[x][y]))
                codes[x][y] = 0;
    }
    std::string out;
    for (int x = 0; x < MaxBoardW; x++) {
        for (int y = 0; y < MaxBoardH; y++)
            out += std::to_string(codes[x][y]) + " ";
        out += "\n";
    }
    return out;
}

} // namespace flow

