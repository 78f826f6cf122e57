// The move search: the sixteen move patterns, the hint cell in column
// order, frozen and disabled cells.
#include "BoardFixture.h"

#include "InGame.h"

#include <gtest/gtest.h>

namespace {

class MoveSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        board::InitPlayField();
        board::Clear();
    }

    void ExpectHint(int x, int y)
    {
        CheckForMoves();
        EXPECT_TRUE(StillHasMoves) << board::Show(board::Get());
        EXPECT_EQ(HintX, x);
        EXPECT_EQ(HintY, y);
    }

    void ExpectNoMove()
    {
        CheckForMoves();
        EXPECT_FALSE(StillHasMoves) << board::Show(board::Get());
        EXPECT_EQ(HintX, -1);
        EXPECT_EQ(HintY, -1);
    }
};

// A pattern relative to the tile: the target cell and the two partners.
struct Pattern {
    int tx, ty, p1x, p1y, p2x, p2y;
};

const Pattern Patterns[16] = {
    {-1, 0, -1, -1, -1, 1},  {-1, 0, -1, 1, -1, 2},  {-1, 0, -1, -1, -1, -2}, {1, 0, 1, -1, 1, 1},
    {1, 0, 1, 1, 1, 2},      {1, 0, 1, -1, 1, -2},   {0, -1, -1, -1, 1, -1},  {0, -1, 1, -1, 2, -1},
    {0, -1, -1, -1, -2, -1}, {0, 1, -1, 1, 1, 1},    {0, 1, 1, 1, 2, 1},      {0, 1, -1, 1, -2, 1},
    {0, 1, 0, 2, 0, 3},      {0, -1, 0, -2, 0, -3},  {1, 0, 2, 0, 3, 0},      {-1, 0, -2, 0, -3, 0},
};

class EachPattern : public MoveSearch, public ::testing::WithParamInterface<int> {
protected:
    // The tile at (6, 5) with its two partners frozen (frost on a partner
    // does not matter, but it keeps the partners from being hinted).
    void Lay(const std::string& tile, const std::string& partner, const std::string& target = ".")
    {
        const Pattern& p = Patterns[GetParam()];
        board::Set(board::RocksWith({{6, 5, tile},
                                     {6 + p.p1x, 5 + p.p1y, partner},
                                     {6 + p.p2x, 5 + p.p2y, partner},
                                     {6 + p.tx, 5 + p.ty, target}}));
    }
};

TEST_P(EachPattern, MovesTheTileIntoALine)
{
    Lay("1", "1f");
    ExpectHint(6, 5);
}

TEST_P(EachPattern, TheTargetsOwnCodeDoesNotMatter)
{
    Lay("8", "8f", "3");
    ExpectHint(6, 5);
}

TEST_P(EachPattern, ATileMovingNowIsSearchedToo)
{
    Lay("2m", "2f");
    ExpectHint(6, 5);
}

TEST_P(EachPattern, NoMoveIntoAFrozenOrDisabledCell)
{
    Lay("1", "1f", ".f");
    ExpectNoMove();
    Lay("1", "1f", "X");
    ExpectNoMove();
}

TEST_P(EachPattern, NoMoveForAFrozenTileOrWithADisabledPartner)
{
    Lay("1f", "1f");
    ExpectNoMove();
    Lay("1", "1d");
    ExpectNoMove();
    Lay("1", "2f");
    ExpectNoMove();
}

INSTANTIATE_TEST_SUITE_P(Patterns, EachPattern, ::testing::Range(0, 16),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Pattern" + std::to_string(info.param + 1);
                         });

TEST_F(MoveSearch, PatternsNeedEveryCellOnTheBoard)
{
    // Pattern 16 needs x-3 >= 0: at column 2 the pair would lie at -1 and 0.
    board::Set(board::RocksWith({{2, 4, "1"}, {0, 4, "1f"}}));
    ExpectNoMove();
    // Pattern 13 at the bottom: no cells below row 9.
    board::Set(board::RocksWith({{4, 8, "1"}, {4, 9, "1f"}}));
    ExpectNoMove();
}

TEST_F(MoveSearch, PushAlongAPairInTheFirstColumns)
{
    board::Set(board::RocksWith({{0, 4, "5"}, {1, 4, "5"}, {3, 4, "5"}}));
    ExpectHint(3, 4);
}

TEST_F(MoveSearch, TheFirstMovableTileInColumnOrderIsHinted)
{
    // A move in column 7 (pattern 1) and one in column 2 (pattern 4).
    board::Set(board::RocksWith({{7, 1, "3"}, {6, 0, "3f"}, {6, 2, "3f"},
                                 {2, 8, "4"}, {3, 7, "4f"}, {3, 9, "4f"}}));
    ExpectHint(2, 8);
    // Within a column the top row comes first.
    board::Set(board::RocksWith({{5, 6, "3"}, {6, 5, "3f"}, {6, 7, "3f"},
                                 {5, 2, "4"}, {4, 1, "4f"}, {4, 3, "4f"}}));
    ExpectHint(5, 2);
}

TEST_F(MoveSearch, AFrozenPartnerStillCompletesALine)
{
    board::Set(board::RocksWith({{6, 5, "9f"}, {6, 6, "9f"}, {6, 8, "9"}}));
    ExpectHint(6, 8);
}

TEST_F(MoveSearch, RocksAndEmptyCellsNeverMove)
{
    board::Set(board::Rocks());
    ExpectNoMove();
    board::Set(std::vector<std::string>(10, "_ _ . _ _ . . _ _ _ . . _"));
    ExpectNoMove();
    // An empty cell between two pairs of rocks: nothing to move either.
    board::Set(board::RocksWith({{4, 4, "_"}}));
    ExpectNoMove();
}

TEST_F(MoveSearch, SpecialTilesCountLikeAnyCode)
{
    for (const char* code : {"14", "19", "30", "31", "29", "190"}) {
        board::Set(board::RocksWith({{4, 2, code}, {5, 1, std::string(code) + "f"}, {5, 3, std::string(code) + "f"}}));
        ExpectHint(4, 2);
    }
}

} // namespace

namespace {

// A map may hold negative codes; such a tile moves like any other, and the
// cells beyond the edge or outside the board's shape are still no partners.
TEST_F(MoveSearch, NegativeCodesFindNoPartnersOffTheBoardOrOutsideTheShape)
{
    // Pattern 2 at (1, 8): target (0, 8), partners (0, 9) and (0, 10), which
    // lies below the board.
    board::Set(board::Rocks());
    Elements[1][8].Element = -1;
    Elements[0][9].Element = -1;
    Elements[0][9].IsFrozen = true;
    ExpectNoMove();
    // Pattern 1 at (5, 5) with one partner in a cell outside the shape.
    board::Set(board::RocksWith({{4, 4, "X"}}));
    Elements[5][5].Element = -1;
    Elements[4][4].Element = -1;
    Elements[4][6].Element = -1;
    Elements[4][6].IsFrozen = true;
    ExpectNoMove();
    // With the partner enabled the move is there.
    Elements[4][4].DisabledTile = false;
    Elements[4][4].IsFrozen = true;
    ExpectHint(5, 5);
}

} // namespace
