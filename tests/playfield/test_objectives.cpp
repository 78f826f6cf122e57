// Objectives and level outcome: every objective's win and time-out tests in
// their order, the arcade level-up and the puzzle chain.
#include "test_levelflow_harness.h"

#include "GameMode.h"
#include "MainMenu.h"
#include "TestSupport.h"

#include <functional>
#include <string>

using namespace flow;

namespace {

// Sets the facts of an objective's goal to met or not met; returns the
// HaveWon argument to pass.
using Goal = std::function<bool(bool met)>;

// One row of the table that the first test crosses with its six timing cases.
struct Objective {
    int code;
    Goal goal;
};

// Only loAllDisappear takes its result from the HaveWon argument; the other rows write a global
// and pass false. The match target is met by equality: 10 of 10 wins, 9 of 10 does not.
const Objective Objectives[] = {
    {loRocksDisappear, [](bool met) { AmountOfRocks = met ? 0 : 2; return false; }},
    {loSeventhDisappear, [](bool met) { AmountOfSeventh = met ? 0 : 1; return false; }},
    {loCoreDisappear, [](bool met) { AmountOfCores = met ? 0 : 1; return false; }},
    {loAllDisappear, [](bool met) { return met; }},
    {loSophieAtBottom, [](bool met) { SophieAtBottom = met; return false; }},
    {loMatchTargetAmount, [](bool met) { TargetMatches = 10; MatchesMade = met ? 10 : 9; return false; }},
    {loIceCleared, [](bool met) { HaveClearedTheIce = met; return false; }},
    {loBckCleared, [](bool met) { HaveClearedBck = met; return false; }},
    {loSeventhAtBottom, [](bool met) { SeventhAtBottom = met; return false; }},
    {loNoFireBooks, [](bool met) { NoFireBooks = met; return false; }},
};

// Facts that meet no goal: rocks left, no piece at the bottom, ice, ...
void UnmetFacts()
{
    AmountOfRocks = 3;
    // Zero is the met value for loSeventhDisappear and loCoreDisappear, so a test of those codes
    // must run the goal after this function.
    AmountOfSeventh = AmountOfCores = 0;
    SophieAtBottom = SeventhAtBottom = false;
    HaveClearedTheIce = HaveClearedBck = NoFireBooks = false;
    MatchesMade = 0;
    TargetMatches = 10;
}

// A puzzle file whose every cell holds the code.
std::string Uniform(int code)
{
    std::string s;
    // 130 codes in lines of 10; as they are all equal, the order in which cells are read does not
    // matter.
    for (int i = 0; i < 130; i++)
        s += std::to_string(code) + (i % 10 == 9 ? "\n" : " ");
    return s;
}

} // namespace

// CheckObjectives is called directly, without a frame, so no board scan replaces the facts set by
// hand and no clock tick changes the remaining time.
TEST(Objectives, WinTestComesFirstThenTheTimeOut)
{
    struct Case {
        const char* name;
        bool met, timed;
        float remaining;
        bool won, lost;
    };
    // The won column looks at the goal alone. The second row therefore has both won and lost set,
    // and the loop turns won into false because 0 s are left. The last row shows that a negative
    // clock loses nothing in an untimed level.
    const Case cases[] = {
        {"met with time left", true, true, 10, true, false},
        {"met as the time runs out", true, true, 0, true, true},
        {"met in an untimed level", true, false, 0, true, false},
        {"not met, time out", false, true, -0.01f, false, true},
        {"not met, time left", false, true, 5, false, false},
        {"not met, untimed", false, false, -1, false, false},
    };
    for (const Objective& o : Objectives) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(o.code) + ": " + c.name);
            FreshLevel(o.code);
            UnmetFacts();
            Timed = c.timed;
            RemainingTime = c.remaining;
            // Must follow UnmetFacts, which would overwrite the fact set here.
            const bool haveWon = o.goal(c.met);
            CheckObjectives(haveWon);
            // A goal met with no time left does not win: the win needs time left.
            const bool won = c.won && !(c.timed && c.remaining <= 0);
            EXPECT_EQ(SetFadeOut, won);
            EXPECT_EQ(Defeat, c.lost);
            EXPECT_EQ(CentralTxtAlpha, c.lost ? 1.0f : 0.0f);
        }
    }
}

TEST(Objectives, NoneNeverEndsAndPuzzleHasNoTimeOut)
{
    for (int code : {int(loNone), int(loPuzzle), 13, -1}) {
        SCOPED_TRACE(code);
        FreshLevel(code);
        UnmetFacts();
        // No rocks would win loRocksDisappear, and the expired clock below would lose it, so a
        // code handled like that objective by mistake would fail the test.
        AmountOfRocks = 0;
        Timed = true;
        RemainingTime = -1;
        CheckObjectives(false);
        EXPECT_FALSE(SetFadeOut);
        EXPECT_FALSE(Defeat);
    }
}

TEST(Objectives, DefeatIsDeclaredOnce)
{
    FreshLevel(loRocksDisappear);
    UnmetFacts();
    Timed = true;
    RemainingTime = 0;
    CheckObjectives(false);
    ASSERT_TRUE(Defeat);
    // A half-faded text serves as a marker: declaring the defeat again would put it back to 1.
    CentralTxtAlpha = 0.5f;
    CheckObjectives(false);
    EXPECT_FLOAT_EQ(CentralTxtAlpha, 0.5f);
}

TEST(Objectives, GoalMetInTheFrameTheClockRunsOutLoses)
{
    // The frame takes Dt off the clock before the objectives are judged: half a Dt ends below zero
    // and loses, while 1 s leaves time to win.
    for (float remaining : {0.5f * Dt, 1.0f}) {
        SCOPED_TRACE(remaining);
        FreshLevel(loMatchTargetAmount);
        // Pushing the tile from column 9 to 10 completes a line with 11 and 12. This keeps the
        // no-moves reaction, which can clear the board or reset the clock, out of the frame.
        board::Set(board::RocksWith({{9, 9, "1"}, {11, 9, "1"}, {12, 9, "1"}})); // one move left
        IsTimedMode = true;
        Timed = true;
        RemainingTime = remaining;
        TargetMatches = 5;
        MatchesMade = 5;
        RunFrame();
        EXPECT_EQ(Defeat, remaining < Dt);
        EXPECT_EQ(SetFadeOut, remaining > Dt);
    }
}

// The new values use the level number before the increase, 2: 120 + 10 * 2 = 140 s and 20 + 5 * 2
// = 30 matches. Neither the surplus match (26 of 25) nor the 3 s left are carried over.
TEST(Objectives, ArcadeLevelUp)
{
    FreshLevel(loArcade);
    GM_RemainingTime = 120;
    GM_TimeMultiplier = 10;
    GM_TargetAmount = 20;
    GM_TargetAmountMultiplier = 5;
    MultiLevelMap_CurrentLevel = 2;
    board::Set(board::Rocks());
    Elements[0][0].DisabledTile = true;
    TargetMatches = 25;
    MatchesMade = 26;
    RemainingTime = 3;
    CheckObjectives(false);
    EXPECT_EQ(MultiLevelMap_CurrentLevel, 3);
    EXPECT_FLOAT_EQ(RemainingTime, 140);
    EXPECT_FLOAT_EQ(TargetMatches, 30);
    EXPECT_EQ(MatchesMade, 0);
    EXPECT_FLOAT_EQ(CentralTxtAlpha, 1);
    EXPECT_EQ(Elements[5][5].Element, 0); // the board is cleared for the next level
    EXPECT_EQ(Elements[0][0].Element, etRock);
    EXPECT_FALSE(Defeat);
    EXPECT_FALSE(SetFadeOut);
}

TEST(Objectives, ArcadeTimeOutIgnoresTheTimedFlag)
{
    struct Case {
        float matches, remaining;
        bool timed;
        int level;
        bool lost;
    };
    // Reaching the target exactly, 30 of 30, is enough for a level-up, but only with time left.
    const Case cases[] = {
        {30, 0, true, 1, true},     // the target reached with 0 s left is a defeat
        {29, -0.5f, false, 1, true}, // untimed, still lost
        {29, 4, false, 1, false},
        {30, 4, false, 2, false},
    };
    for (const Case& c : cases) {
        FreshLevel(loArcade);
        GM_RemainingTime = 60;
        TargetMatches = 30;
        MatchesMade = c.matches;
        RemainingTime = c.remaining;
        Timed = c.timed;
        CheckObjectives(false);
        EXPECT_EQ(MultiLevelMap_CurrentLevel, c.level);
        EXPECT_EQ(Defeat, c.lost);
    }
}

TEST(Objectives, PuzzleChainRunsToTheWinPageAndStartsOver)
{
    ScratchWorkingDir wd;
    // Only the two puzzles that the chain loads here are written; their different codes, 3 and 5,
    // tell which one is on the board.
    wd.Write("Data/Puzzles/0.mwt", Uniform(3));
    wd.Write("Data/Puzzles/74.mwt", Uniform(5));
    FreshLevel(loPuzzle);
    // The cells are empty from the start, so in the next call it is the false argument alone that
    // holds the chain back.
    board::Set(board::Rows(10, "_ _ _ _ _ _ _ _ _ _ _ _ _"));

    PuzzleCurrentLvl = 73;
    CheckObjectives(false); // the board is not empty yet
    EXPECT_EQ(PuzzleCurrentLvl, 73);

    CheckObjectives(true);
    EXPECT_EQ(PuzzleCurrentLvl, 74);
    EXPECT_EQ(Elements[7][3].Element, 5);
    EXPECT_FLOAT_EQ(ElementAlphas, 0);
    EXPECT_FLOAT_EQ(CentralTxtAlpha, 1);

    board::Set(board::Rows(10, "_ _ _ _ _ _ _ _ _ _ _ _ _"));
    // Both are reset so that the checks below see what this call does: it names the win page but
    // shows no central text.
    CentralTxtAlpha = 0;
    TutPicID.clear();
    CheckObjectives(true); // the 75th puzzle is solved
    // With -1 stored, the next solved call goes on to puzzle 0, just as 73 led to 74.
    EXPECT_EQ(PuzzleCurrentLvl, -1);
    EXPECT_EQ(TutPicID, "M_Puzzle_Win");
    EXPECT_EQ(Elements[7][3].Element, 0);
    EXPECT_FLOAT_EQ(CentralTxtAlpha, 0);

    HideTutWnd();
    CheckObjectives(true); // the board is still empty: the chain starts over
    EXPECT_EQ(PuzzleCurrentLvl, 0);
    EXPECT_EQ(Elements[7][3].Element, 3);
    EXPECT_FLOAT_EQ(CentralTxtAlpha, 1);
}
