// The move search: every shape of a move (drawn as a board window), the hint
// cell in column order, frozen and disabled cells.
#include "BoardFixture.h"

#include "InGame.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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

// The move shapes, each drawn as a 7 by 7 window of the board around the
// tile, which sits in the window's centre at board cell (6, 5). In the
// window C is the tile, t the cell it moves into and P its two partners;
// every other cell is a rock.
struct MoveShape {
    const char* name;
    std::vector<std::string> window;
};

const MoveShape Shapes[] = {
    // A step sideways into the middle of a column of two.
    {"LeftIntoTheMiddle", {". . . . . . .",
                           ". . . . . . .",
                           ". . P . . . .",
                           ". . t C . . .",
                           ". . P . . . .",
                           ". . . . . . .",
                           ". . . . . . ."}},
    {"RightIntoTheMiddle", {". . . . . . .",
                            ". . . . . . .",
                            ". . . . P . .",
                            ". . . C t . .",
                            ". . . . P . .",
                            ". . . . . . .",
                            ". . . . . . ."}},
    // A step sideways to the end of a column of two.
    {"LeftOntoAPairBelow", {". . . . . . .",
                            ". . . . . . .",
                            ". . . . . . .",
                            ". . t C . . .",
                            ". . P . . . .",
                            ". . P . . . .",
                            ". . . . . . ."}},
    {"LeftOntoAPairAbove", {". . . . . . .",
                            ". . P . . . .",
                            ". . P . . . .",
                            ". . t C . . .",
                            ". . . . . . .",
                            ". . . . . . .",
                            ". . . . . . ."}},
    {"RightOntoAPairBelow", {". . . . . . .",
                             ". . . . . . .",
                             ". . . . . . .",
                             ". . . C t . .",
                             ". . . . P . .",
                             ". . . . P . .",
                             ". . . . . . ."}},
    {"RightOntoAPairAbove", {". . . . . . .",
                             ". . . . P . .",
                             ". . . . P . .",
                             ". . . C t . .",
                             ". . . . . . .",
                             ". . . . . . .",
                             ". . . . . . ."}},
    // A step up or down into the middle of a row of two.
    {"UpIntoTheMiddle", {". . . . . . .",
                         ". . . . . . .",
                         ". . P t P . .",
                         ". . . C . . .",
                         ". . . . . . .",
                         ". . . . . . .",
                         ". . . . . . ."}},
    {"DownIntoTheMiddle", {". . . . . . .",
                           ". . . . . . .",
                           ". . . . . . .",
                           ". . . C . . .",
                           ". . P t P . .",
                           ". . . . . . .",
                           ". . . . . . ."}},
    // A step up or down to the end of a row of two.
    {"UpOntoAPairRight", {". . . . . . .",
                          ". . . . . . .",
                          ". . . t P P .",
                          ". . . C . . .",
                          ". . . . . . .",
                          ". . . . . . .",
                          ". . . . . . ."}},
    {"UpOntoAPairLeft", {". . . . . . .",
                         ". . . . . . .",
                         ". P P t . . .",
                         ". . . C . . .",
                         ". . . . . . .",
                         ". . . . . . .",
                         ". . . . . . ."}},
    {"DownOntoAPairRight", {". . . . . . .",
                            ". . . . . . .",
                            ". . . . . . .",
                            ". . . C . . .",
                            ". . . t P P .",
                            ". . . . . . .",
                            ". . . . . . ."}},
    {"DownOntoAPairLeft", {". . . . . . .",
                           ". . . . . . .",
                           ". . . . . . .",
                           ". . . C . . .",
                           ". P P t . . .",
                           ". . . . . . .",
                           ". . . . . . ."}},
    // A push along the tile's own line onto a pair beyond the next cell.
    {"PushDown", {". . . . . . .",
                  ". . . . . . .",
                  ". . . . . . .",
                  ". . . C . . .",
                  ". . . t . . .",
                  ". . . P . . .",
                  ". . . P . . ."}},
    {"PushUp", {". . . P . . .",
                ". . . P . . .",
                ". . . t . . .",
                ". . . C . . .",
                ". . . . . . .",
                ". . . . . . .",
                ". . . . . . ."}},
    {"PushRight", {". . . . . . .",
                   ". . . . . . .",
                   ". . . . . . .",
                   ". . . C t P P",
                   ". . . . . . .",
                   ". . . . . . .",
                   ". . . . . . ."}},
    {"PushLeft", {". . . . . . .",
                  ". . . . . . .",
                  ". . . . . . .",
                  "P P t C . . .",
                  ". . . . . . .",
                  ". . . . . . .",
                  ". . . . . . ."}},
};

// Test names and failure messages show the shape by its name.
void PrintTo(const MoveShape& shape, std::ostream* os) { *os << shape.name; }

class EachShape : public MoveSearch, public ::testing::WithParamInterface<MoveShape> {
protected:
    // Lays the shape's window over a board of rocks with the tokens for the
    // tile, its partners and the target cell (a rock unless given).
    void Lay(const std::string& tile, const std::string& partner, const std::string& target = ".")
    {
        std::vector<board::Cell> cells;
        const std::vector<std::string>& window = GetParam().window;
        for (int wy = 0; wy < int(window.size()); wy++) {
            std::istringstream row(window[wy]);
            std::string mark;
            for (int wx = 0; row >> mark; wx++) {
                const std::string token = mark == "C" ? tile : mark == "P" ? partner : mark == "t" ? target : "";
                if (!token.empty())
                    cells.push_back({6 - 3 + wx, 5 - 3 + wy, token});
            }
        }
        ASSERT_EQ(cells.size(), 4u) << GetParam().name;
        board::Set(board::RocksWith(cells));
    }
};

TEST_P(EachShape, MovesTheTileIntoALine)
{
    Lay("1", "1f");
    ExpectHint(6, 5);
}

TEST_P(EachShape, TheTargetsOwnCodeDoesNotMatter)
{
    Lay("8", "8f", "3");
    ExpectHint(6, 5);
}

TEST_P(EachShape, ATileMovingNowIsSearchedToo)
{
    Lay("2m", "2f");
    ExpectHint(6, 5);
}

TEST_P(EachShape, NoMoveIntoAFrozenOrDisabledCell)
{
    Lay("1", "1f", ".f");
    ExpectNoMove();
    Lay("1", "1f", "X");
    ExpectNoMove();
}

TEST_P(EachShape, NoMoveForAFrozenTileOrWithADisabledPartner)
{
    Lay("1f", "1f");
    ExpectNoMove();
    Lay("1", "1d");
    ExpectNoMove();
    Lay("1", "2f");
    ExpectNoMove();
}

INSTANTIATE_TEST_SUITE_P(Shapes, EachShape, ::testing::ValuesIn(Shapes),
                         [](const ::testing::TestParamInfo<MoveShape>& info) { return info.param.name; });

TEST_F(MoveSearch, MovesNeedEveryCellOnTheBoard)
{
    // A push to the left from column 2 would need a pair at columns -1 and 0.
    board::Set(board::RocksWith({{2, 4, "1"}, {0, 4, "1f"}}));
    ExpectNoMove();
    // A push down from row 8: there are no cells below row 9.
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
    // A move in column 7 (left into the middle) and one in column 2 (right
    // into the middle).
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
    // Left onto a pair below from (1, 8): target (0, 8), partners (0, 9) and
    // (0, 10), which lies below the board.
    board::Set(board::Rocks());
    Elements[1][8].Element = -1;
    Elements[0][9].Element = -1;
    Elements[0][9].IsFrozen = true;
    ExpectNoMove();
    // Left into the middle from (5, 5) with one partner in a cell outside the
    // shape.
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
