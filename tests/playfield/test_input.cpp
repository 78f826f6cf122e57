// Player input through whole frames: selecting, swapping by a second click
// and by dragging, the swap-back of a swap that makes no line, and the
// selection rules for frozen, moving, empty and distant cells.
#include "test_levelflow_harness.h"

#include "GameMode.h"

#include <string>
#include <vector>

using namespace flow;
using board::Cell;

namespace {

// Two tiles side by side that make no line when swapped.
void NoLineBoard() { KeeperLevel(loNone, {{3, 5, "1"}, {4, 5, "2"}}); }

} // namespace

TEST(Input, SwapWithoutALineSlidesBackOnceBothTilesRest)
{
    NoLineBoard();
    const board::Rows before = board::Get();
    ClickCell(3, 5);
    ASSERT_TRUE(Selected);
    EXPECT_EQ(SelX, 3);
    EXPECT_EQ(SelY, 5);
    MouseOnCell(4, 5, true);
    RunFrame();
    // Swapped: the pressed cell now holds the selected tile, still drawn where it was.
    EXPECT_EQ(Elements[4][5].Element, 1);
    EXPECT_EQ(Elements[3][5].Element, 2);
    EXPECT_FLOAT_EQ(Elements[4][5].PosX, TileHomeX(3));
    EXPECT_EQ(vMove.size(), 1u);
    EXPECT_TRUE(CheckIfValid);
    EXPECT_EQ(LastX1, 4);
    EXPECT_EQ(LastX2, 3);
    EXPECT_FALSE(Selected);
    MouseAway();

    int restFrames = 0, soundFrames = 0, restBeforeSound = -1;
    for (int i = 0; i < 40; i++) {
        const int rest = restFrames;
        RunFrame();
        if (Sounds().count(3)) {
            soundFrames++;
            restBeforeSound = rest;
        }
        restFrames = TileAtHome(3, 5) && TileAtHome(4, 5) ? restFrames + 1 : 0;
    }
    EXPECT_EQ(soundFrames, 1);       // the Ice "cannot move" sound
    EXPECT_EQ(restBeforeSound, 2);   // both tiles at rest and out of the motion pipeline
    EXPECT_EQ(board::Get(), before); // slid back
    EXPECT_TRUE(vMove.empty());
    EXPECT_FALSE(CheckIfValid);
    EXPECT_EQ(MatchesMade, 0);
}

TEST(Input, SwapThatMakesALineStays)
{
    FreshLevel(loNone);
    vFallIn = {etRock};
    board::Set(board::RocksWith(WithKeeper({{0, 4, "1"}, {0, 5, "2"}, {1, 5, "1"}, {2, 5, "1"}})));
    ClickCell(0, 4);
    ClickCell(0, 5);
    MouseAway();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(MatchesMade, 1);
    EXPECT_FALSE(CheckIfValid);
    EXPECT_EQ(vMove.size(), 1u);
    EXPECT_EQ(Count(3), 0);
    EXPECT_EQ(Elements[0][5].Element, 2); // the 2 swapped up, then fell back into the gap
}

TEST(Input, DragAndSecondClick)
{
    struct Step {
        int x, y;
        bool down;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool swapped;
    };
    const Case cases[] = {
        {"second click", {{3, 5, true}, {3, 5, false}, {4, 5, true}}, true},
        {"drag onto the neighbour", {{3, 5, true}, {4, 5, true}}, true},
        {"drag over a diagonal, then on", {{3, 5, true}, {4, 6, true}, {4, 5, true}}, true},
        {"drag onto a diagonal", {{3, 5, true}, {4, 6, true}}, false},
        {"drag two cells away", {{3, 5, true}, {5, 5, true}}, false},
        {"press on the neighbour without a selection", {{4, 5, true}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NoLineBoard();
        for (const Step& s : c.steps) {
            MouseOnCell(s.x, s.y, s.down);
            RunFrame();
        }
        EXPECT_EQ(Elements[4][5].Element == 1, c.swapped);
        EXPECT_EQ(vMove.size(), c.swapped ? 1u : 0u);
    }
}

TEST(Input, RightButtonSelectsAndSwapsToo)
{
    NoLineBoard();
    MouseOnCell(3, 5, false, true);
    RunFrame();
    MouseOnCell(3, 5);
    RunFrame();
    MouseOnCell(4, 5, false, true);
    RunFrame();
    EXPECT_EQ(Elements[4][5].Element, 1);
}

TEST(Input, SelectionRules)
{
    struct Case {
        const char* name;
        bool preselect;   // (3,5) selected first
        int x, y;         // the press
        const char* cell; // token put at the pressed cell, "" to leave it
        bool selected;
        int selX;
    };
    const Case cases[] = {
        {"frozen tile", false, 6, 2, "3f", false, 0},
        {"empty cell", false, 6, 2, "_", false, 0},
        {"moving tile", false, 6, 2, "3m", false, 0},
        {"playable tile", false, 6, 2, "3", true, 6},
        {"tile two cells away moves the selection", true, 5, 5, "3", true, 5},
        {"the selected tile again", true, 3, 5, "", true, 3},
        {"frozen neighbour drops it", true, 4, 5, "2f", false, 3},
        {"moving neighbour drops it", true, 4, 5, "2m", false, 3},
        {"empty neighbour drops it", true, 4, 5, "_", false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Cell> cells{{3, 5, "1"}, {4, 5, "2"}};
        if (*c.cell)
            cells.push_back({c.x, c.y, c.cell});
        FreshLevel(loNone);
        vFallIn = {etRock};
        board::Set(board::RocksWith(WithKeeper(cells)));
        if (std::string(c.cell).find('m') != std::string::npos)
            Elements[c.x][c.y].PosY -= 30; // still sliding in
        if (c.preselect)
            ClickCell(3, 5);
        MouseOnCell(c.x, c.y, true);
        RunFrame();
        EXPECT_EQ(Selected, c.selected);
        if (c.selected) {
            EXPECT_EQ(SelX, c.selX);
        }
        EXPECT_TRUE(vMove.empty()); // none of these swaps
    }
}

TEST(Input, PressOutsideTheBoardDropsTheSelection)
{
    NoLineBoard();
    ClickCell(3, 5);
    ASSERT_TRUE(Selected);
    MouseAway(true);
    RunFrame();
    EXPECT_FALSE(Selected);
}

TEST(Input, FirstSelectionEndsTheDefusing)
{
    NoLineBoard();
    HasSelected = false;
    ClickCell(3, 5);
    EXPECT_TRUE(HasSelected);
}

TEST(Input, SwapRestartsTheHintDelayAndTheCascadeCount)
{
    NoLineBoard();
    igs_FiveSecDelay = 4;
    MatchesMadeSinceUserInteraction = 1;
    ClickCell(3, 5);
    MouseOnCell(4, 5, true);
    RunFrame();
    EXPECT_LT(igs_FiveSecDelay, 0.1f);
    EXPECT_EQ(MatchesMadeSinceUserInteraction, 0);
}

TEST(Input, NothingReactsOnALostLevel)
{
    NoLineBoard();
    ClickCell(3, 5);
    Defeat = true;
    CentralTxtAlpha = 1;
    MouseOnCell(4, 5, true);
    RunFrame();
    EXPECT_TRUE(vMove.empty());
}
