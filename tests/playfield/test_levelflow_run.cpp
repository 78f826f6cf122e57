// Whole games through ProgressGame with scripted mouse input: an arcade
// level from its game-mode file through the first swap to the level-up, and
// a small fixture puzzle chain from its first swap to the next puzzle.
#include "test_levelflow_harness.h"

#include "GameMode.h"
#include "MainMenu.h"

using namespace flow;
using board::Cell;

namespace {

const char* const ArcadeMode = "[MARWENTIDE GAME MODE]\n"
                               "GM_LevelType=Ice\n"
                               "GM_RemainingTime=60\n"
                               "GM_TimeMultiplier=10\n"
                               "GM_TargetAmount=1\n"
                               "GM_TargetAmountMultiplier=1\n"
                               "GM_Objective=1\n"
                               "GM_HasPredefined=1\n"
                               "GM_MapName=\\Data\\Maps\\Arcade\n"
                               "GM_Music=\\Audio\\Level.ogg\n";

const char* const PuzzleMode = "[MARWENTIDE GAME MODE]\n"
                               "GM_LevelType=Ice\n"
                               "GM_Objective=9\n"
                               "GM_Music=\\Audio\\Level.ogg\n";

board::Rows Empty() { return board::Rows(MaxBoardH, "0 0 0 0 0 0 0 0 0 0 0 0 0"); }

} // namespace

TEST(LevelRun, ArcadeFromTheFirstSwapToTheLevelUp)
{
    ScratchWorkingDir wd;
    wd.Write("Data/GameModes/Arcade.mwg", ArcadeMode);
    board::Rows map = board::RocksWith(
        {{0, 4, "1"}, {0, 5, "2"}, {1, 5, "1"}, {2, 5, "1"}, {9, 9, "1"}, {11, 9, "1"}, {12, 9, "1"}});
    for (std::string& row : map)
        for (char& ch : row)
            if (ch == '.')
                ch = '7';
    wd.Write("Data/Maps/Arcade.mwt", MapFile(map));

    FreshLevel(loNone);
    IsTimedMode = true; // the arcade button chooses timed play
    StartGameMode("\\Data\\GameModes\\Arcade.mwg");
    ASSERT_EQ(currentState, gsInGame);
    ASSERT_EQ(GM_Objective, loArcade);
    ASSERT_TRUE(Timed);
    HideTutWnd(); // the arcade's introduction page
    EXPECT_EQ(Elements[0][4].Element, 1);
    EXPECT_FALSE(HasSelected);

    MouseAway();
    RunFrames(60); // the board fades in and the clock runs
    EXPECT_FLOAT_EQ(ElementAlphas, 1);
    EXPECT_NEAR(RemainingTime, 59, 0.01);
    EXPECT_EQ(MatchesMade, 0);

    ClickCell(0, 4);
    ASSERT_TRUE(Selected);
    ClickCell(0, 5);
    MouseAway();
    for (int i = 0; i < 30 && MultiLevelMap_CurrentLevel == 1; i++)
        RunFrame();
    EXPECT_EQ(MultiLevelMap_CurrentLevel, 2);
    EXPECT_NEAR(RemainingTime, 70, 0.5); // (2 - 1) * 10 + 60, set anew
    EXPECT_FLOAT_EQ(TargetMatches, 2);
    EXPECT_EQ(MatchesMade, 0);
    EXPECT_GT(CentralTxtAlpha, 0.9f);
    EXPECT_FALSE(Defeat);

    // The cleared board fills again from the top.
    ASSERT_TRUE(Settle(3000));
    int tiles = 0;
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++)
            tiles += Elements[x][y].Element > 0;
    EXPECT_EQ(tiles, 130);
    EXPECT_EQ(currentState, gsInGame);
}

TEST(LevelRun, PuzzleFromTheFirstSwapToTheNextPuzzle)
{
    ScratchWorkingDir wd;
    wd.Write("Data/GameModes/Puzzle.mwg", PuzzleMode);
    // One swap in the bottom row makes two lines at once and empties the board.
    board::Rows first = Empty();
    first[7] = "0 0 0 2 0 0 0 0 0 0 0 0 0";
    first[8] = "0 0 0 2 0 0 0 0 0 0 0 0 0";
    first[9] = "1 1 2 1 0 0 0 0 0 0 0 0 0";
    wd.Write("Data/Puzzles/0.mwt", MapFile(first));
    board::Rows second = Empty();
    second[6] = "0 0 0 0 0 0 4 5 0 0 0 0 0";
    wd.Write("Data/Puzzles/1.mwt", MapFile(second));

    FreshLevel(loNone);
    PuzzleCurrentLvl = 0;
    StartGameMode("\\Data\\GameModes\\Puzzle.mwg");
    ASSERT_EQ(GM_Objective, loPuzzle);
    HideTutWnd(); // the puzzle introduction
    EXPECT_EQ(Elements[3][9].Element, 1);
    EXPECT_EQ(Elements[3][7].Element, 2);

    MouseAway();
    RunFrames(40);
    EXPECT_EQ(PuzzleCurrentLvl, 0); // no refill, no win yet
    ClickCell(2, 9);
    ClickCell(3, 9);
    MouseAway();
    for (int i = 0; i < 60 && PuzzleCurrentLvl == 0; i++)
        RunFrame();
    EXPECT_EQ(PuzzleCurrentLvl, 1);
    EXPECT_EQ(MatchesMade, 2);
    EXPECT_EQ(Elements[6][6].Element, 4);
    EXPECT_EQ(Elements[7][6].Element, 5);
    EXPECT_LT(ElementAlphas, 0.1f); // the next puzzle fades in
    RunFrames(60);
    EXPECT_EQ(PuzzleCurrentLvl, 1);
    EXPECT_FLOAT_EQ(ElementAlphas, 1);
    EXPECT_EQ(currentState, gsInGame);
}
