// The play test: a bot plays every story level and the first arcade levels
// in timed play through the play field's own frame routine, with a fixed
// frame time and the mouse, and must win each before its clock runs out.
// It prints the moves and the time each level took, so the difficulty can be
// read along the story.
#include "test_story_fixture.h"

#include "GameGlobals.h"
#include "GameMode.h"
#include "InGame.h"
#include "TutWnd.h"

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <filesystem>
#include <set>
#include <tuple>
#include <vector>

using namespace story_test;

namespace {

namespace fs = std::filesystem;

bool Playable(int x, int y)
{
    const E_Tile& t = Elements[x][y];
    return t.Element > 0 && t.Element != etRock && !t.IsFrozen && !t.DisabledTile;
}

int CodeAt(int x, int y)
{
    if (x < 0 || y < 0 || x >= MaxBoardW || y >= MaxBoardH || Elements[x][y].DisabledTile)
        return -1;
    return Elements[x][y].Element;
}

// A cell the level wants cleared: frozen, on a background tile, a fire book,
// a bomb or a lightning tile (they break rocks and books), or next to a rock.
bool Wanted(int x, int y)
{
    const E_Tile& t = Elements[x][y];
    if (t.IsFrozen || Bck_TileElements[x][y] > 0 || t.Element == etBomb || t.Element == etLightning ||
        t.Element == etFireBook)
        return true;
    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
        if (CodeAt(x + dx, y + dy) == etRock)
            return true;
    return false;
}

// The longest line through (x, y) on the board as it stands, and how many
// wanted cells it covers.
int LineThrough(int x, int y, int& wanted)
{
    const int c = CodeAt(x, y);
    if (c <= 0 || c == etRock)
        return 0;
    int best = 0;
    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
        int n = 1, w = Wanted(x, y);
        for (int s = 1; CodeAt(x + dx * s, y + dy * s) == c; s++)
            n++, w += Wanted(x + dx * s, y + dy * s);
        for (int s = 1; CodeAt(x - dx * s, y - dy * s) == c; s++)
            n++, w += Wanted(x - dx * s, y - dy * s);
        if (n >= 3)
            wanted += w;
        best = std::max(best, n);
    }
    return best;
}

struct Swap {
    int x1, y1, x2, y2;
    bool operator<(const Swap& o) const
    {
        return std::tie(x1, y1, x2, y2) < std::tie(o.x1, o.y1, o.x2, o.y2);
    }
};

// The best swap that makes a line: the most frozen or background cells
// cleared first, then the longest line, then the lowest on the board (it
// moves the most tiles and brings pieces down). The game's
// own move search decides whether there is a move at all.
bool ChooseSwap(const std::set<Swap>& refused, Swap& out)
{
    CheckForMoves();
    int bestScore = -1;
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++)
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                const int x2 = x + dx, y2 = y + dy;
                if (x2 >= MaxBoardW || y2 >= MaxBoardH || !Playable(x, y) || !Playable(x2, y2))
                    continue;
                const Swap s{x, y, x2, y2};
                if (refused.count(s) || Elements[x][y].Element == Elements[x2][y2].Element)
                    continue;
                std::swap(Elements[x][y].Element, Elements[x2][y2].Element);
                int wanted = 0;
                const int line = std::max(LineThrough(x, y, wanted), LineThrough(x2, y2, wanted));
                std::swap(Elements[x][y].Element, Elements[x2][y2].Element);
                if (line < 3)
                    continue;
                const int score = wanted * 1000 + line * 100 + std::max(y, y2) * 10 + (x % 7);
                if (score > bestScore) {
                    bestScore = score;
                    out = s;
                }
            }
    if (bestScore >= 0)
        return true;
    // Moves of special tiles the line test does not see: the hint's tile
    // with each neighbour in turn.
    if (StillHasMoves && HintX >= 0) {
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int x2 = HintX + dx, y2 = HintY + dy;
            if (x2 < 0 || y2 < 0 || x2 >= MaxBoardW || y2 >= MaxBoardH || !Playable(x2, y2))
                continue;
            const Swap s{HintX, HintY, x2, y2};
            if (!refused.count(s)) {
                out = s;
                return true;
            }
        }
    }
    return false;
}

bool BoardAtRest()
{
    if (CheckIfValid || Selected)
        return false;
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++) {
            const E_Tile& t = Elements[x][y];
            if (t.Moved || t.MovedLastFrame || t.MarkedForDestruction || t.ExploType != 0)
                return false;
        }
    return true;
}

struct Result {
    bool won = false;
    int moves = 0, resets = 0;
    float seconds = 0;
    float limit = 0;
    std::string why;
};

class Bot : public Story {
protected:
    // The small layout: the same rules, fewer pixels to draw.
    int ScreenW() const override { return 800; }
    int ScreenH() const override { return 600; }

public:
    void SetUp() override
    {
        Story::SetUp();
        ASSERT_EQ(chdir(GameDir().c_str()), 0);
        static bool ready = false;
        if (!ready) {
            InitTutWnd();
            InitInGame();
            ready = true;
        }
        SetMusicVolume = SetSoundVolume = 0;
        IsTimedMode = true;
    }

    float now = 0;
    float mouseX = 5, mouseY = 5;
    bool down = false;

    void PlayFrame()
    {
        hge->Input_SetTestState(mouseX, mouseY, true, down, false);
        if (IsTutorialActive)
            HideTutWnd();
        ProgressGame(Dt, now);
        ProgressTutWnd(Dt);
        // The drawing also moves the game on (power-up charges, frost).
        hge->Gfx_BeginScene();
        DrawGame();
        hge->Gfx_EndScene();
        now += Dt;
    }
    void ClickAt(float x, float y)
    {
        mouseX = x;
        mouseY = y;
        PlayFrame();
        down = true;
        PlayFrame();
        down = false;
        PlayFrame();
    }
    void Click(int x, int y) { ClickAt(TileHomeX(x) + 1, TileHomeY(y) + 1); }

    // Plays the level until it is won, lost or out of time; done(...) may end
    // it early as a success (the arcade's level-ups).
    template <typename Done>
    Result Play(const std::string& level, float maxSeconds, Done done)
    {
        Result r;
        const float start = now;
        // The same boards on every run.
        hge->Random_Seed(int(std::hash<std::string>{}(level) % 100000) + 1);
        StartGameMode(level.c_str());
        r.limit = Timed ? RemainingTime : 0;
        std::set<Swap> refused;
        int lastMatches = -1, stuck = 0;
        const int maxFrames = int(maxSeconds / Dt);
        for (int f = 0; f < maxFrames; f++) {
            // A won level fades out and moves on into the story.
            if (SetFadeOut || done() || currentState == gsStory) {
                r.won = true;
                break;
            }
            if (Defeat || DecisionActive || currentState != gsInGame) {
                r.why = Defeat ? "lost" : "left the level for state " + std::to_string(int(currentState));
                break;
            }
            if (!BoardAtRest()) {
                PlayFrame();
                continue;
            }
            if (int(MatchesMade) != lastMatches) {
                refused.clear();
                lastMatches = int(MatchesMade);
            }
            Swap s;
            if (!ChooseSwap(refused, s)) {
                // Stuck with no swap that lines up: as a player would, lay
                // the board out again with Reset where the level has it.
                if (++stuck > 120 && !IsOneButtonObjective(GM_Objective)) {
                    const GameBtn& reset = GameBtns[1];
                    ClickAt(reset.x + reset.Width / 2 + 10, reset.y + reset.Height / 2 + 3);
                    refused.clear();
                    r.resets++;
                    stuck = 0;
                }
                PlayFrame();
                continue;
            }
            stuck = 0;
            const size_t undo = vMove.size();
            Click(s.x1, s.y1);
            Click(s.x2, s.y2);
            if (vMove.size() > undo) {
                r.moves++;
                refused.insert(s); // a swap without a line is undone: not again on this board
            } else {
                Selected = false; // the clicks came while the board took no input
            }
        }
        r.seconds = now - start;
        if (!r.won && r.why.empty())
            r.why = "no win in " + std::to_string(int(maxSeconds)) + " s";
        return r;
    }
};

// The story levels in the game folder, by name; MWT_BOT_LEVEL=<name> plays
// that one level only (for tuning a level). One test per level, so the
// levels play side by side under ctest.
std::vector<std::string> StoryLevels()
{
    std::set<std::string> levels;
    std::error_code ec;
    for (const auto& f :
         fs::directory_iterator(ResolvePath(WorkingDirPath("\\Data\\GameModes\\Story\\").c_str()), ec))
        if (f.path().extension() == ".mwg")
            levels.insert(f.path().stem().string());
    if (const char* one = getenv("MWT_BOT_LEVEL"); one && *one)
        levels = {one};
    return {levels.begin(), levels.end()};
}

TEST_F(Bot, TheStoryHasItsLevels)
{
    if (getenv("MWT_BOT_LEVEL"))
        GTEST_SKIP() << "one level chosen";
    EXPECT_GE(StoryLevels().size(), 20u);
}

class StoryBot : public Bot, public ::testing::WithParamInterface<std::string> {};

TEST_P(StoryBot, WinsWithinItsClockInTimedPlay)
{
#ifdef MWT_SANITIZED_BUILD
    GTEST_SKIP() << "the bot plays the story in the ordinary build; the sanitizers would make it take many minutes";
#endif
    const std::string& name = GetParam();
    mwt_test::ResetGameGlobals();
    IsTimedMode = IsStory = true;
    const std::string level = "\\Data\\GameModes\\Story\\" + name + ".mwg";
    const Result r = Play(level, 600, [] { return false; });
    std::printf("story level %-4s %s: %3d moves, %d resets, %5.1f s of %5.1f s\n", name.c_str(),
                r.won ? "won " : "LOST", r.moves, r.resets, r.seconds, r.limit);
    std::fflush(stdout);
    EXPECT_TRUE(r.won) << r.why;
    if (r.limit > 0) {
        EXPECT_LT(r.seconds, r.limit);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, StoryBot, ::testing::ValuesIn(StoryLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_F(Bot, ReachesTheFourthArcadeLevelBeforeTheClockRunsOut)
{
    IsStory = false;
    const Result r = Play("\\Data\\GameModes\\Mode_Arcade.mwg", 900, [] { return MultiLevelMap_CurrentLevel >= 4; });
    std::printf("arcade levels 1-3: %3d moves, %5.1f s\n", r.moves, r.seconds);
    EXPECT_TRUE(r.won) << r.why;
}

} // namespace
