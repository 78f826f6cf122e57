// The level's frame flow: the clock, the alarm, the idle hint, the hover
// tint, the pause under a question or the tutorial window, the buttons with
// the quit and defeat questions, Undo and Reset, the lost-level sequence,
// the trophy pop-up and the winning fade with what follows it.
#include "test_levelflow_harness.h"

#include "GameMode.h"
#include "MainMenu.h"
#include "SceneryFiles.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace flow;
using board::Cell;

namespace {

// Mouse points that hit-test inside the three buttons.
float ButtonMouseX(int i) { return GameBtns[i].x + GameBtns[i].Width / 2 + 10; }
float ButtonMouseY(int i) { return GameBtns[i].y + GameBtns[i].Height / 2 + 3; }
// Button 0 asks to quit, 1 resets the board and 2 undoes the last swap.
void ClickButton(int i) { ClickAt(ButtonMouseX(i), ButtonMouseY(i)); }

// The smallest level the loader accepts. Objective 0 is loNone, so after starting from
// loRocksDisappear a test can tell by the objective that this file was loaded. It names neither a
// scene nor a next level.
const char* const MiniLevel = "[MARWENTIDE GAME MODE]\n"
                              "GM_LevelType=Ice\n"
                              "GM_Objective=0\n"
                              "GM_Music=\\Audio\\Level.ogg\n";

} // namespace

// Sixty frames make one second, so a running clock goes from 30 to 29. Timed is set in each case,
// which leaves IsTimedMode and the pause to decide, and a clock at 0 must stay there instead of
// going negative.
TEST(LevelFlow, ClockRunsOnlyInTimedPlay)
{
    struct Case {
        const char* name;
        bool timedMode, paused;
        float start, after;
    };
    const Case cases[] = {
        {"timed play", true, false, 30, 29},
        {"relaxed play", false, false, 30, 30},
        {"timed play, no time left", true, false, 0, 0},
        {"timed play under the tutorial window", true, true, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeeperLevel(loNone);
        Timed = true;
        IsTimedMode = c.timedMode;
        RemainingTime = c.start;
        IsTutorialActive = c.paused;
        RunFrames(60);
        EXPECT_NEAR(RemainingTime, c.after, 0.001);
    }
}

TEST(LevelFlow, AlarmBelowTwelveSeconds)
{
    struct Case {
        const char* name;
        bool timed, timedMode;
        float start;
        int alarms; // in three seconds
    };
    const Case cases[] = {
        {"counting down from 3 s", true, true, 3, 3},        // at 0, 1.25 and 2.5 s
        {"12 s standing still", true, false, 12, 0},         // exactly 12 is not below
        {"11.9 s standing still", true, false, 11.9f, 3},    // a relaxed level shorter than 12 s
        {"counting down from 12 s", true, true, 12, 3},      // below 12 after the first frame
        {"no time limit", false, true, 5, 0},
        {"time is up", true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeeperLevel(loNone);
        Timed = c.timed;
        IsTimedMode = c.timedMode;
        RemainingTime = c.start;
        // Counting down from 12 must sound in this very frame, so the clock has to be advanced
        // before the alarm is tested: 12 - 1/60 is already below the limit.
        RunFrame();
        EXPECT_EQ(Sounds().count(4) == 1, c.alarms > 0);
        if (c.alarms > 0) {
            EXPECT_FLOAT_EQ(AlarmColoring, 1);
        }
        // With the frame above this makes 180 frames, or three seconds. The alarms at 0, 1.25 and
        // 2.5 seconds fit into it, and the total includes the first one.
        RunFrames(179);
        EXPECT_EQ(Count(4), c.alarms);
    }
}

TEST(LevelFlow, AlarmColouringFades)
{
    KeeperLevel(loNone);
    Timed = true;
    RemainingTime = 5;
    RunFrame();
    ASSERT_FLOAT_EQ(AlarmColoring, 1);
    // The colouring loses 0.75 a second, so 1 falls to 0.25. One second is short enough that the
    // next alarm, due after 1.25 seconds, does not set it back to 1.
    RunFrames(60);
    EXPECT_NEAR(AlarmColoring, 0.25, 0.02);
}

TEST(LevelFlow, HintAfterFiveIdleSeconds)
{
    struct Case {
        const char* name;
        bool hintOn, lost;
        bool shown;
    };
    const Case cases[] = {
        {"hints on", true, false, true},
        {"hints off", false, false, false},
        {"level lost", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeeperLevel(loNone);
        GM_HasHint = c.hintOn;
        Defeat = c.lost;
        CentralTxtAlpha = 1; // keeps the defeat question away
        bool early = false;
        // 299 frames end just before the five seconds are over. A stopped particle system reports
        // an age of -2, so any other age would mean that the hint came early.
        for (int i = 0; i < 299; i++) {
            RunFrame();
            early = early || HintParticles->GetAge() != -2.0f;
        }
        EXPECT_FALSE(early);
        // The 300th frame completes the five seconds; the two extra frames absorb rounding in the
        // summed frame times.
        RunFrames(3);
        EXPECT_EQ(HintParticles->GetAge() != -2.0f, c.shown);
        // The hint cell is checked with hints off too: the move is still looked up, and the
        // setting only decides whether the particles start.
        if (!c.lost) {
            EXPECT_EQ(HintX, 9); // the keeper's tile
            EXPECT_EQ(HintY, 9);
        }
    }
}

TEST(LevelFlow, SelectionSparkles)
{
    KeeperLevel(loNone);
    Elements[3][3].Element = 2;
    ClickCell(3, 3);
    RunFrame();
    // An age of -2 is that of a stopped system, so both selection effects must have been started.
    EXPECT_NE(SelParticles->GetAge(), -2.0f);
    EXPECT_NE(Sel2Particles->GetAge(), -2.0f);
}

TEST(LevelFlow, HoverTint)
{
    struct Case {
        const char* token;
        DWORD tint;
        bool pointed;
    };
    const Case cases[] = {
        {"1", hgeColorRGB(0.22f, 0.73f, 1.0f, 1.0f).GetHWColor(), true},
        {"11", hgeColorRGB(0.95f, 0.17f, 0.1f, 1.0f).GetHWColor(), true},
        {"26", hgeColorRGB(0.68f, 0.49f, 1.0f, 1.0f).GetHWColor(), true},
        {".", hgeColorRGB(0.31f, 0.27f, 0.27f, 1.0f).GetHWColor(), true},
        {"19", hgeColorRGB(0.23f, 0.93f, 0.75f, 1.0f).GetHWColor(), true},
        {"14", 0xFFFFFFFF, true},
        {"_", 0xFFFFFFFF, true},
        {"1d", 0xFFFFFFFF, false},
    };
    // White stands for no tint. Tile 14 and the empty cell stay white but still count as pointed
    // at, while a disabled cell does not react to the mouse at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        FreshLevel(loNone);
        GM_HasPredefined = true;
        GM_Objective = loAllDisappear;
        board::Set(board::RocksWith({{5, 0, c.token}}));
        MouseOnCell(5, 0);
        // Zero is none of the expected tints, so a white result has to be written by this frame
        // and cannot be left over.
        CurColor = 0;
        RunFrame();
        EXPECT_EQ(CurColor, c.tint);
        EXPECT_EQ(Elements[5][0].PointedAt, c.pointed);
    }
    // Paused, the tint keeps its last value.
    IsTutorialActive = true;
    CurColor = 0x12345678;
    RunFrame();
    EXPECT_EQ(CurColor, 0x12345678u);
}

TEST(LevelFlow, PausedFieldRunsOnlyTheTail)
{
    // Both pauses must have the same effect. The clock, a tile 30 pixels above its place and a
    // press on that tile are all set up so that each would visibly change something if the field
    // were running.
    for (int pause = 0; pause < 2; pause++) {
        SCOPED_TRACE(pause ? "question" : "tutorial");
        KeeperLevel(loNone);
        Elements[3][3].Element = 2;
        Elements[3][3].PosY -= 30;
        if (pause)
            DecisionActive = true;
        else
            IsTutorialActive = true;
        IsTimedMode = Timed = true;
        RemainingTime = 10;
        DisplayingTrophy = true;
        MouseOnCell(3, 3, true);
        RunFrames(10);
        EXPECT_FLOAT_EQ(RemainingTime, 10);                    // no clock
        EXPECT_FLOAT_EQ(Elements[3][3].PosY, TileHomeY(3) - 30); // no motion
        EXPECT_FALSE(Selected);                                // no input
        EXPECT_LT(TrophyPosX, 1280);                           // the pop-up slides on
    }
}

TEST(LevelFlow, SelectionOnAnEmptiedCellIsDropped)
{
    KeeperLevel(loNone);
    Elements[3][0].Element = 2;
    ClickCell(3, 0);
    ASSERT_TRUE(Selected);
    Elements[3][0].MarkedForDestruction = true; // nothing falls into the top row within the frame
    RunFrame();
    EXPECT_FALSE(Selected);
}

TEST(LevelFlow, ButtonsArmOnlyWhileNoMouseButtonIsDown)
{
    struct Case {
        const char* name;
        bool pressInside, releaseInside;
        bool asked;
    };
    const Case cases[] = {
        {"press and release on it", true, true, true},
        {"press on it, release away", true, false, false},
        {"press away, release on it", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeeperLevel(loNone);
        const float inX = ButtonMouseX(0), inY = ButtonMouseY(0);
        // The button is armed here in all three cases, as the mouse rests on it with nothing
        // pressed. Pressing elsewhere takes that away, and coming back with the button still held
        // does not arm it again, so the last case asks nothing.
        Mouse(inX, inY);
        RunFrame();
        Mouse(c.pressInside ? inX : 5, c.pressInside ? inY : 5, true);
        RunFrame();
        Mouse(c.releaseInside ? inX : 5, c.releaseInside ? inY : 5, true);
        RunFrame();
        Mouse(c.releaseInside ? inX : 5, c.releaseInside ? inY : 5, false);
        RunFrame();
        EXPECT_EQ(DecisionActive, c.asked);
        EXPECT_EQ(IsActive, c.asked);
    }
}

TEST(LevelFlow, QuitQuestion)
{
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        KeeperLevel(loNone);
        ClickButton(0);
        ASSERT_TRUE(DecisionActive);
        EXPECT_FALSE(GameBtns[0].PointedAt);
        MouseAway();
        // Without an answer the question just waits, and the game state stays as it is.
        RunFrames(3);
        EXPECT_EQ(currentState, gsInGame);
        (yes ? Chosen_Yes : Chosen_No) = true;
        // The answer flags are set directly instead of clicking in the question. One frame must
        // take the answer, close the question and, for yes, go to the menu.
        RunFrame();
        EXPECT_FALSE(DecisionActive);
        EXPECT_FALSE(IsActive);
        EXPECT_EQ(currentState, yes ? gsMenu : gsInGame);
    }
}

TEST(LevelFlow, QuitIgnoredOnALostLevel)
{
    KeeperLevel(loNone);
    Defeat = true;
    // A visible message holds back the defeat question, so an open question could only come from
    // the quit button.
    CentralTxtAlpha = 1;
    ClickButton(0);
    EXPECT_FALSE(DecisionActive);
}

TEST(LevelFlow, LostLevelExplodesTheBoardThenAsks)
{
    FreshLevel(loRocksDisappear);
    board::Set(board::RocksWith(WithKeeper({{2, 2, "1"}, {4, 4, "3d"}})));
    Timed = true; // lost on time
    Defeat = true;
    CentralTxtAlpha = 1;
    RunFrame();
    // One frame empties the whole board, the rocks included. Only the disabled cell keeps its 3.
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(Elements[x][y].Element, Elements[x][y].DisabledTile ? 3 : 0);
        }
    // The explosions keep running while the message fades (3.33 s).
    int iceFrames = 1;
    for (int i = 0; i < 60; i++) {
        RunFrame();
        iceFrames += Elements[2][2].ExploType == 1;
    }
    // The frame that started the explosion is counted in advance, so 42 of the 60 frames in the
    // loop must still show it.
    EXPECT_EQ(iceFrames, 43);
    // The message fades by 0.3 a second and needs 200 frames. This is frame 191, so the question
    // must still be closed; the next 20 frames go past the end of the fade.
    RunFrames(130);
    EXPECT_FALSE(DecisionActive) << CentralTxtAlpha;
    RunFrames(20);
    EXPECT_TRUE(DecisionActive);
    EXPECT_TRUE(IsActive);
}

TEST(LevelFlow, DefeatQuestionAnswers)
{
    ScratchWorkingDir wd;
    // The answer yes loads the level named in CurrentMode again, so the file has to exist below
    // the working directory.
    wd.Write("Data/GameModes/Retry.mwg", MiniLevel);
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        KeeperLevel(loRocksDisappear);
        CurrentMode = "\\Data\\GameModes\\Retry.mwg";
        Timed = true;
        Defeat = true;
        // With the message already gone the question opens in the first frame, without waiting for
        // the fade.
        CentralTxtAlpha = 0;
        RunFrame();
        ASSERT_TRUE(DecisionActive);
        (yes ? Chosen_Yes : Chosen_No) = true;
        RunFrame();
        EXPECT_FALSE(DecisionActive);
        EXPECT_FALSE(IsActive);
        if (yes) {
            // The same level again: a fresh, filled board.
            EXPECT_EQ(currentState, gsInGame);
            EXPECT_FALSE(Defeat);
            EXPECT_EQ(GM_Objective, loNone);
            EXPECT_GT(Elements[5][5].Element, 0);
            EXPECT_STREQ(CurrentMode, "\\Data\\GameModes\\Retry.mwg");
        } else {
            EXPECT_EQ(currentState, gsMenu);
        }
    }
}

TEST(LevelFlow, UndoGoesBackOneSnapshot)
{
    // A swap that made a line, then one that did not and slid back: Undo
    // restores the board of before the first swap.
    FreshLevel(loRocksDisappear);
    // Only rocks fall in, so the refill is predictable and cannot form a line of its own.
    vFallIn = {etRock};
    // Swapping (0, 4) with (0, 5) brings the 1 down into row 5, next to the ones in columns 1 and
    // 2. The pair in row 2 has no partner and slides back.
    board::Set(board::RocksWith(
        WithKeeper({{0, 4, "1"}, {0, 5, "2"}, {1, 5, "1"}, {2, 5, "1"}, {6, 2, "1"}, {7, 2, "2"}})));
    const board::Rows before = board::Get();
    ClickCell(0, 4);
    ClickCell(0, 5);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(MatchesMade, 1);
    ClickCell(6, 2);
    ClickCell(7, 2);
    MouseAway();
    ASSERT_TRUE(Settle());
    // The swap that slid back has left no snapshot, so the one remaining belongs to the first swap
    // and a single Undo passes over both.
    ASSERT_EQ(vMove.size(), 1u);
    // A value other than 0 makes it visible that Undo also restarts the cascade count.
    MatchesMadeSinceUserInteraction = 1;
    ClickButton(2);
    EXPECT_EQ(board::Get(), before);
    EXPECT_TRUE(vMove.empty());
    EXPECT_EQ(MatchesMadeSinceUserInteraction, 0);
    EXPECT_FALSE(GameBtns[2].PointedAt);
    // Nothing more to undo.
    ClickButton(2);
    EXPECT_EQ(board::Get(), before);
}

TEST(LevelFlow, UndoRightAfterASwapKeepsTheRestoredBoard)
{
    FreshLevel(loRocksDisappear);
    vFallIn = {etRock};
    board::Set(board::RocksWith(WithKeeper({{6, 2, "1"}, {7, 2, "2"}})));
    const board::Rows before = board::Get();
    ClickCell(6, 2);
    ClickCell(7, 2); // the tiles are still sliding
    // The check for a line is still pending at this moment. Undo has to cancel it as well, or it
    // would later swap two tiles of the restored board.
    ClickButton(2);
    MouseAway();
    // Sounds from before the Undo are dropped, so the count below covers only what happens while
    // the board settles.
    ClearSounds();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board::Get(), before);
    EXPECT_EQ(Count(3), 0); // no swap-back of the undone swap
}

TEST(LevelFlow, ResetAndUndoOnlyBesideThreeButtons)
{
    struct Case {
        int objective;
        bool acts;
    };
    const Case cases[] = {{loRocksDisappear, true}, {loNoFireBooks, true}, {loNone, false},
                          {loMatchTargetAmount, false}, {loIceCleared, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objective);
        KeeperLevel(c.objective);
        // The map buffer, the frozen map and the time limit all differ from the current board, so
        // each shows separately whether the reset took place.
        for (int i = 0; i < 130; i++)
            Level[i] = 7;
        // Cell (3, 3) is index 3 * 10 + 3 = 33. The board gets a 5 there below, so a 2 can only
        // have come from the buffer.
        Level[33] = 2; // cell (3, 3)
        GM_HasFrozen = true;
        FrozenTiles[1][1] = 1;
        GM_RemainingTime = 40;
        RemainingTime = 12;
        Cascades = 3;
        Elements[3][3].Element = 5;
        ClickButton(1);
        EXPECT_EQ(Elements[3][3].Element == 2, c.acts);
        EXPECT_EQ(Elements[1][1].IsFrozen, c.acts);
        EXPECT_EQ(RemainingTime == 40, c.acts);
        EXPECT_EQ(Cascades, 3); // counters stay
    }
}

TEST(LevelFlow, TrophyPopupSlidesInStaysAndLeaves)
{
    KeeperLevel(loNone);
    DisplayingTrophy = true;
    TrophyPosX = 1280;
    IsTutorialActive = true; // it also runs while the play field is paused
    // At 200 pixels a second, 38 frames cover about 126.7 of the 128 pixels, which leaves the
    // pop-up just short of 1152. The next frame would overshoot and has to be held at the stop.
    RunFrames(38);
    EXPECT_GT(TrophyPosX, 1152) << TrophyPosX;
    RunFrame(); // 39 frames at 200 px/s pass 128 px
    EXPECT_FLOAT_EQ(TrophyPosX, 1152);
    EXPECT_TRUE(DisplayOver);
    // 475 frames are about 7.9 seconds, so the pop-up has not started to leave yet.
    RunFrames(475); // 8 s
    EXPECT_FLOAT_EQ(TrophyPosX, 1152);
    // Five frames finish the wait and 39 slide the pop-up out, which leaves one to spare.
    RunFrames(45);
    EXPECT_FLOAT_EQ(TrophyPosX, 1280);
    EXPECT_FALSE(DisplayingTrophy);
    EXPECT_FALSE(DisplayOver);
}

TEST(LevelFlow, CentralMessageFades)
{
    KeeperLevel(loNone);
    DisplayCentralTxt("NoMoreMoves");
    // The message loses 0.3 a second, so 1 becomes 0.7 after 60 frames. The later 150 frames go
    // past the 3.33 seconds it lasts, and the value must stop at 0.
    RunFrames(60);
    EXPECT_NEAR(CentralTxtAlpha, 0.7, 0.001);
    RunFrames(150);
    EXPECT_FLOAT_EQ(CentralTxtAlpha, 0);
}

TEST(LevelFlow, WinningFadeThenWhatFollows)
{
    ScratchWorkingDir wd;
    // Only the level file is needed: when a scene is named it takes precedence and the level is
    // not started.
    wd.Write("Data/GameModes/Next.mwg", MiniLevel);
    struct Case {
        const char* scene;
        const char* level;
        GameState after;
    };
    const Case cases[] = {
        {"\\Data\\Scenery\\05.scn", "\\Data\\GameModes\\Next.mwg", gsStory}, // the scene wins
        {"none", "\\Data\\GameModes\\Next.mwg", gsInGame},
        {"none", "none", gsMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " / " + c.level);
        KeeperLevel(loRocksDisappear);
        GM_NxtSceneryName = c.scene;
        GM_NxtLevelName = c.level;
        SetFadeOut = true;
        ClickedNxt = true;
        IsTutorialActive = true; // the fade finishes under the tutorial window
        // The fade takes 1.5 a second, so 39 frames leave 1 - 0.975 = 0.025. Nothing may follow
        // yet, because the board has not quite vanished.
        RunFrames(39);
        EXPECT_NEAR(ElementAlphas, 1 - 39 * 1.5f * Dt, 0.001);
        EXPECT_EQ(currentState, gsInGame);
        IsTutorialActive = false;
        RunFrames(2); // 1 / 1.5 s, give or take the rounding of the sum
        EXPECT_EQ(currentState, c.after);
        EXPECT_FALSE(SetFadeOut);
        EXPECT_FLOAT_EQ(ElementAlphas, 0);
        if (c.after != gsMenu) {
            EXPECT_FALSE(ClickedNxt);
        }
        if (c.after == gsInGame) {
            EXPECT_STREQ(CurrentMode, "\\Data\\GameModes\\Next.mwg");
            // The objective was loRocksDisappear before, so loNone shows that the next level's
            // file was really loaded.
            EXPECT_EQ(GM_Objective, loNone);
        }
    }
}

TEST(LevelFlow, WonLevelLeadingNowhereClosesAnOpenQuestion)
{
    KeeperLevel(loRocksDisappear);
    SetFadeOut = true;
    // The question opens while the fade is already running, and the frames of this click count
    // towards it.
    ClickButton(0);
    ASSERT_TRUE(DecisionActive);
    // The fade needs 40 frames in all, so it surely ends here. Going to the menu must also clear
    // the question, or it would stay open with no level behind it.
    RunFrames(40);
    EXPECT_EQ(currentState, gsMenu);
    EXPECT_FALSE(DecisionActive);
    EXPECT_FALSE(IsActive);
}

TEST(LevelFlow, TrophyPopupEndsWhenItsStepsLandExactlyOnTheStops)
{
    // At 50 frames a second a step is exactly 4 px: 32 steps in, 8 s, 32 out.
    const float dt = 0.02f;
    KeeperLevel(loNone);
    DisplayingTrophy = true;
    TrophyPosX = 1280;
    RunFrames(32, dt);
    // At this frame rate the pop-up reaches 1152 exactly instead of passing it. Landing on the
    // stop has to count as arriving, or the eight seconds would never begin.
    EXPECT_FLOAT_EQ(TrophyPosX, 1152);
    EXPECT_TRUE(DisplayOver);
    // 390 frames are 7.8 seconds, so the pop-up must still be standing.
    RunFrames(390, dt);
    EXPECT_FLOAT_EQ(TrophyPosX, 1152);
    // About ten frames finish the wait and 32 carry it out; the rest leave room for rounding. The
    // way out ends exactly on 1280, which again has to count as the end.
    RunFrames(60, dt); // the rest of the 8 s and 32 steps out
    EXPECT_FLOAT_EQ(TrophyPosX, 1280);
    EXPECT_FALSE(DisplayingTrophy);
    EXPECT_FALSE(DisplayOver);
    // So the next award shows again.
    DisplayingTrophy = true;
    // The pop-up must move in from the start again, which needs both flags and the position to be
    // back at their resting values.
    RunFrame(dt);
    EXPECT_LT(TrophyPosX, 1280);
}

TEST(LevelFlow, ResetRightAfterASwapKeepsTheFreshBoard)
{
    KeeperLevel(loRocksDisappear, {{6, 2, "1"}, {7, 2, "2"}});
    // The current board is copied into the map buffer column by column, so Reset must bring back
    // exactly the board of before the swap.
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++)
            Level[x * 10 + y] = Elements[x][y].Element;
    const board::Rows map = board::Get();
    ClickCell(6, 2);
    ClickCell(7, 2); // the tiles are still sliding
    // Confirms that the line check is really waiting. If Reset left it pending, it would find no
    // line and swap the two fresh tiles.
    ASSERT_TRUE(CheckIfValid);
    ClickButton(1);
    MouseAway();
    ClearSounds();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board::Get(), map) << board::Show(board::Get());
    EXPECT_EQ(Count(3), 0); // no swap-back on the fresh board
}
