// Board motion through whole frames: gravity one cell at a time and the
// slide home, the refill's rerolls, explosion lengths in frames, the fall
// effects of tree branches and ice balls, the Seventh seed, the settled-board
// test with the cascade count, and the reaction to a board without moves.
#include "test_levelflow_harness.h"

#include "GameMode.h"

#include <string>
#include <vector>

using namespace flow;
using board::Cell;

namespace {

// A level without refill and without a no-more-moves reaction.
void StillLevel() { FreshLevel(loAllDisappear), GM_HasPredefined = true; }

// Column 0 emptied, with the given tokens at the given rows.
board::Rows ColumnZero(const std::vector<std::pair<int, std::string>>& tiles)
{
    std::vector<Cell> cells;
    for (int y = 0; y < MaxBoardH; y++)
        cells.push_back({0, y, "_"});
    for (auto& [y, tok] : tiles)
        cells.push_back({0, y, tok});
    return board::RocksWith(cells);
}

int RowOfCode(int x, int code)
{
    for (int y = 0; y < MaxBoardH; y++)
        if (Elements[x][y].Element == code)
            return y;
    return -1;
}

} // namespace

TEST(Motion, TileFallsOneCellAtATimeAndSlidesHome)
{
    StillLevel();
    board::Set(ColumnZero({{6, "1"}}));
    // 560 px/s at 60 frames a second: 9.33 px a frame, 7 frames per cell of 59 px.
    RunFrame();
    EXPECT_EQ(Elements[0][6].Element, 0);
    ASSERT_EQ(Elements[0][7].Element, 1);
    EXPECT_EQ(Elements[0][7].AmountFallen, 1);
    EXPECT_NEAR(Elements[0][7].PosY, TileHomeY(6) + 560 * Dt, 0.01);
    EXPECT_FLOAT_EQ(Elements[0][7].PosX, TileHomeX(0));

    std::vector<int> rows{7};
    for (int n = 2; n <= 21; n++) {
        RunFrame();
        rows.push_back(RowOfCode(0, 1));
    }
    for (int n = 1; n <= 21; n++)
        EXPECT_EQ(rows[n - 1], 7 + (n - 1) / 7) << "frame " << n;
    EXPECT_TRUE(TileAtHome(0, 9));
    EXPECT_EQ(Elements[0][9].AmountFallen, 3);
    // The fall is judged two frames after the tile came to rest.
    RunFrame();
    EXPECT_EQ(Elements[0][9].AmountFallen, 3);
    RunFrame();
    EXPECT_EQ(Elements[0][9].AmountFallen, 0);
}

TEST(Motion, AColumnAboveAGapMovesDownTogether)
{
    StillLevel();
    board::Set(ColumnZero({{2, "1"}, {3, "2"}, {4, "3"}}));
    RunFrame();
    EXPECT_EQ(board::Get()[5].substr(0, 1), "3");
    EXPECT_EQ(Elements[0][4].Element, 2);
    EXPECT_EQ(Elements[0][3].Element, 1);
    EXPECT_EQ(Elements[0][2].Element, 0);
}

TEST(Motion, FallEffectsAfterLongFalls)
{
    struct Case {
        int code;
        int startRow; // lands on row 8, above a rock in row 9
        bool breaksBelow, breaksItself;
        int sound;
    };
    const Case cases[] = {
        {etIceBall, 5, true, false, 9},
        {etIceBall, 6, false, false, -1},
        {etTreeBranch, 5, false, true, 0},
        {etTreeBranch, 6, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " from row " + std::to_string(c.startRow));
        StillLevel();
        board::Set(ColumnZero({{c.startRow, std::to_string(c.code)}, {9, "."}}));
        ClearSounds();
        bool belowBroke = false, selfBroke = false;
        for (int i = 0; i < 60; i++) {
            RunFrame();
            if (Elements[0][9].ExploType != 0)
                belowBroke = true;
            if (Elements[0][8].ExploType != 0)
                selfBroke = true;
        }
        EXPECT_EQ(belowBroke, c.breaksBelow);
        EXPECT_EQ(selfBroke, c.breaksItself);
        bool played = false;
        for (int id : AllSounds())
            played = played || id == c.sound;
        EXPECT_EQ(played, c.sound >= 0);
    }
}

TEST(Motion, IceBallInTheBottomRowBreaksNothing)
{
    StillLevel();
    board::Set(ColumnZero({{6, "20"}}));
    RunFrames(40);
    EXPECT_EQ(Elements[0][9].Element, etIceBall);
    EXPECT_EQ(Elements[0][9].AmountFallen, 0);
    for (int y = 0; y < MaxBoardH; y++)
        EXPECT_EQ(Elements[0][y].ExploType, 0);
}

TEST(Motion, RefillRerollsBombsRocksAndIceCubes)
{
    struct Case {
        std::vector<int> pool;
        std::vector<int> script;
        int expected;
    };
    const Case cases[] = {
        {{1, 8}, {1, 50}, 8},           // a bomb stands with r <= 50
        {{1, 8}, {1, 51, 0}, 1},        // and is drawn again above
        {{1, 7}, {1, 30}, 7},           // a rock stands with r <= 30
        {{1, 7}, {1, 31, 0}, 1},
        {{1, 9}, {1, 31, 0}, 1},        // an ice cube too
        {{1, 9}, {1, 30}, 9},
        {{1, 7, 8}, {2, 51, 1, 30}, 7},    // a bomb redrawn into a rock faces the second test
        {{1, 7, 8}, {2, 51, 1, 31, 2}, 8}, // whose redraw stands whatever it is
        {{2, 3}, {1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("expected " + std::to_string(c.expected));
        FreshLevel(loNone);
        board::Set(board::RocksWith(WithKeeper({{4, 0, "_"}})));
        vFallIn = c.pool;
        hge->Random_Script(c.script);
        RunFrame();
        const E_Tile& t = Elements[4][0];
        EXPECT_EQ(t.Element, c.expected);
        EXPECT_EQ(c.pool[t.SourceID], c.expected);
        // Dropped in 60 px above its home with opacity 0, then moved and faded for one frame.
        EXPECT_NEAR(t.PosY, TileHomeY(0) - 60 + 560 * Dt, 0.01);
        EXPECT_NEAR(t.Alpha, 6 * Dt, 0.001);
    }
}

TEST(Motion, NewTileReachesItsHomeAfterSixtyPixels)
{
    FreshLevel(loNone);
    board::Set(board::RocksWith(WithKeeper({{4, 0, "_"}})));
    vFallIn = {2};
    RunFrames(6);
    EXPECT_FALSE(TileAtHome(4, 0));
    RunFrame(); // 60 / 560 s = 6.4 frames
    EXPECT_TRUE(TileAtHome(4, 0));
    EXPECT_NEAR(Elements[4][0].Alpha, 0.7, 0.001); // 6 per second
    RunFrames(3);
    EXPECT_FLOAT_EQ(Elements[4][0].Alpha, 1);
}

TEST(Motion, NoRefillForObjectivesFiveSixAndNine)
{
    for (int objective : {loAllDisappear, loSophieAtBottom, loPuzzle}) {
        SCOPED_TRACE(objective);
        FreshLevel(objective);
        GM_HasPredefined = true;
        board::Set(board::RocksWith(WithKeeper({{4, 0, "_"}})));
        RunFrames(3);
        EXPECT_EQ(Elements[4][0].Element, 0);
        // The empty cell does not keep the board unsettled: a cascade is counted.
        MatchesMadeSinceUserInteraction = 2;
        RunFrames(3);
        EXPECT_EQ(Cascades, 1);
    }
}

TEST(Motion, ExplosionLengthsInRenderedFrames)
{
    struct Case {
        int code;
        int exploType;
        int frames;
    };
    // Bomb: 30 animation frames, one every 2 rendered frames; ice: 43, one a
    // frame; bolts: 5 frames a step up to 255.
    const Case cases[] = {{etBomb, 2, 59}, {etIceBlue, 1, 43}, {etLightning, 19, 51}, {etLightningVertical, 190, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        StillLevel();
        board::Set(board::RocksWith({{5, 9, std::to_string(c.code)}}));
        Elements[5][9].MarkedForDestruction = true;
        int shown = 0;
        for (int i = 0; i < 120; i++) {
            RunFrame();
            if (Elements[5][9].ExploType == c.exploType)
                shown++;
        }
        EXPECT_EQ(shown, c.frames);
    }
}

TEST(Motion, ExplosionStaysWithItsCellWhileTilesFallThrough)
{
    StillLevel();
    board::Set(board::RocksWith({{5, 9, "8"}}));
    Elements[5][9].MarkedForDestruction = true;
    RunFrame();
    ASSERT_EQ(Elements[5][9].ExploType, 2);
    RunFrames(10);
    EXPECT_EQ(Elements[5][9].ExploType, 2);
    EXPECT_EQ(Elements[5][9].Element, etRock); // the rock above has fallen in
    EXPECT_EQ(Elements[5][0].Element, 0);
}

TEST(Motion, SeventhSeedForObjectiveEleven)
{
    FreshLevel(loSeventhAtBottom);
    board::Set(board::RocksWith(WithKeeper({{6, 0, "2f"}})));
    RunFrame();
    EXPECT_EQ(Elements[6][0].Element, etSeventh);
    EXPECT_FALSE(Elements[6][0].IsFrozen);

    // With a Seventh elsewhere the seed cell keeps its tile.
    FreshLevel(loSeventhAtBottom);
    board::Set(board::RocksWith(WithKeeper({{6, 0, "2"}, {3, 4, "30"}})));
    RunFrame();
    EXPECT_EQ(Elements[6][0].Element, 2);
}

TEST(Motion, CascadeCountWaitsForTheBoardToSettle)
{
    struct Case {
        int sinceSwap;
        bool moving;
        float cascades;
        int left;
    };
    const Case cases[] = {{2, false, 1, 0}, {1, false, 0, 1}, {5, true, 0, 5}, {0, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sinceSwap);
        FreshLevel(loNone);
        board::Set(board::RocksWith(WithKeeper({})));
        if (c.moving)
            Elements[3][3].PosX += 30;
        MatchesMadeSinceUserInteraction = c.sinceSwap;
        RunFrame();
        EXPECT_EQ(Cascades, c.cascades);
        EXPECT_EQ(MatchesMadeSinceUserInteraction, c.left);
    }
}

TEST(Motion, TileStoppedOneFrameAgoStillCountsAsMoving)
{
    FreshLevel(loNone);
    board::Set(board::RocksWith(WithKeeper({})));
    Elements[3][3].PosX += 5; // one frame of sliding left
    MatchesMadeSinceUserInteraction = 2;
    RunFrame();
    EXPECT_TRUE(TileAtHome(3, 3));
    EXPECT_EQ(Cascades, 0);
    RunFrame(); // moved in the previous frame
    EXPECT_EQ(Cascades, 0);
    RunFrame();
    EXPECT_EQ(Cascades, 1);
}

TEST(Motion, NoMoreMovesReaction)
{
    struct Case {
        int objective;
        bool predefined;
        const char* outcome; // "cleared", "reloaded", "nothing"
    };
    const Case cases[] = {
        {loNone, false, "cleared"},         {loAllDisappear, false, "cleared"}, {loRocksDisappear, true, "reloaded"},
        {loNone, true, "reloaded"},         {loAllDisappear, true, "nothing"},  {loSophieAtBottom, true, "nothing"},
        {loPuzzle, false, "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.objective) + (c.predefined ? " predefined" : " random"));
        FreshLevel(c.objective);
        GM_HasPredefined = c.predefined;
        GM_RemainingTime = 30;
        RemainingTime = 5;
        for (int i = 0; i < 130; i++)
            Level[i] = (i / 10 + i % 10) % 2 ? 2 : 3; // a checkerboard of 2 and 3
        board::Set(board::Rocks());
        Elements[4][4].DisabledTile = true;
        RunFrame();
        const std::string outcome = Elements[0][0].Element == 0 ? "cleared"
                                    : Elements[0][0].Element == 3 ? "reloaded"
                                                                  : "nothing";
        EXPECT_EQ(outcome, c.outcome);
        if (outcome == "cleared") {
            for (int x = 0; x < MaxBoardW; x++)
                for (int y = 0; y < MaxBoardH; y++) {
                    EXPECT_TRUE(Elements[x][y].DisabledTile || Elements[x][y].Element == 0) << x << "," << y;
                }
            EXPECT_EQ(Elements[4][4].Element, etRock); // a disabled cell keeps its tile
            EXPECT_GT(CentralTxtAlpha, 0.99f);
        }
        if (outcome == "reloaded") {
            EXPECT_EQ(Elements[0][1].Element, 2);
            EXPECT_FLOAT_EQ(RemainingTime, 30);
            EXPECT_FLOAT_EQ(ElementAlphas, 0);
            EXPECT_GT(CentralTxtAlpha, 0.99f);
        }
        if (outcome == "nothing") {
            EXPECT_FLOAT_EQ(RemainingTime, 5);
        }
    }
}

TEST(Motion, NoReactionWhileTheBoardMoves)
{
    FreshLevel(loNone);
    board::Set(board::Rocks());
    Elements[2][2].PosY -= 20;
    RunFrame();
    EXPECT_EQ(Elements[0][0].Element, etRock);
}

TEST(Motion, EmptiedRandomBoardWinsObjectiveFive)
{
    FreshLevel(loAllDisappear);
    board::Set(board::Rocks());
    RunFrame(); // no moves: the board is cleared
    EXPECT_FALSE(SetFadeOut);
    RunFrame(); // the scan finds no tile on an enabled cell
    EXPECT_TRUE(SetFadeOut);
}

TEST(Motion, FactsCountDisabledCellsButWinningIgnoresThem)
{
    FreshLevel(loNone);
    GM_HasPredefined = true;
    GM_Objective = loAllDisappear;
    board::Set(board::Rows(10, "_ _ _ _ _ _ _ _ _ _ _ _ _"));
    Elements[3][9].Element = etFireBook;
    Elements[3][9].DisabledTile = true;
    Elements[5][5].DisabledTile = true;
    Elements[5][5].IsFrozen = true;
    Elements[7][9].Element = etRock;
    Elements[7][9].DisabledTile = true;
    Bck_TileElements[1][1] = 1;
    Elements[1][1].DisabledTile = true;
    RunFrame();
    EXPECT_TRUE(SetFadeOut);
    EXPECT_FALSE(NoFireBooks);
    EXPECT_FALSE(HaveClearedTheIce);
    EXPECT_FALSE(HaveClearedBck);
    EXPECT_EQ(AmountOfRocks, 1);
}
