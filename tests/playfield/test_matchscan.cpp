// The match scan on boards written as text: defusing before the first
// selection, lines of three, four and five, the special tiles, the sounds,
// the swap-back, and the explosion a destroyed cell starts.
#include "BoardFixture.h"
#include "GameGlobals.h"

#include "GameMode.h"
#include "InGame.h"
#include "MainMenu.h"

#include <gtest/gtest.h>

#include <cstring>

using board::Rows;

namespace {

// The map with nothing marked, ten rows of thirteen columns. Tests copy it and paint the expected
// cells in, so a row is picked first and then a column, as in r[y][x].
const Rows None(10, ".............");

class MatchScan : public ::testing::Test {
protected:
    // The board is set up and cleared before the globals are set, and the probe is emptied last so
    // that nothing from the setup counts as played. Tests start from these values and change only
    // what they need.
    void SetUp() override
    {
        board::InitPlayField();
        board::Clear();
        mwt_test::ResetGameGlobals();
        // The scan has two modes. With this flag true it counts and marks lines, while false makes
        // it defuse them by changing the centre tile, so the defusing tests turn it off again.
        HasSelected = true;
        // No cell has the coordinate -1, so a recorded match centre can be told from one that was
        // never written.
        Match4X = Match4Y = Match5X = Match5Y = -1;
        // The pool of codes that defusing draws from. A cell's SourceID is its index into this
        // list.
        vFallIn = {1, 2, 3, 4, 5, 6};
        LevelType = 1;
        // No trophy award may interfere with the sounds observed.
        for (int i = 0; i < 3; i++)
            UnlockedCombo[i] = UnlockedArcade[i] = UnlockedPuzzle[i] = true;
        sounds.Clear();
    }

    // Runs one scan with the sound randomness scripted.
    void Scan(const std::vector<int>& randoms = {0, 0, 0, 0, 0, 0, 0, 0})
    {
        // Emptied before each scan, so a test that scans twice sees only the sounds of the latest
        // scan. The script is removed afterwards and does not reach random draws outside the scan.
        sounds.Clear();
        hge->Random_Script(randoms);
        CheckElementBoom();
        hge->Random_Script({});
    }

    // Played() is compared as a set of ids, so a sound started several times in one scan shows up
    // once, and the order of the sounds is not checked.
    board::SoundProbe sounds;
};

// ---------------------------------------------------------------- defusing

TEST_F(MatchScan, BeforeTheFirstSelectionTheCentreTakesTheNextPoolCode)
{
    HasSelected = false;
    board::Set(board::RocksWith({{4, 3, "1"}, {4, 4, "1"}, {4, 5, "1"}}));
    // The index moves on before the code is read: SourceID 0 becomes 1, and vFallIn[1] is 2. Only
    // the centre (4, 4) changes, which is enough to break the line.
    Elements[4][4].SourceID = 0;
    vFallIn = {1, 2, 3};
    Scan();
    EXPECT_EQ(Elements[4][4].Element, 2);
    EXPECT_EQ(Elements[4][4].SourceID, 1);
    EXPECT_EQ(board::MarkedMap(), None);
    EXPECT_EQ(MatchesMade, 0);
    EXPECT_TRUE(sounds.Played().empty());
}

TEST_F(MatchScan, DefusingWrapsTheSourceIndexToTheFirstPoolCode)
{
    HasSelected = false;
    board::Set(board::RocksWith({{2, 6, "3"}, {3, 6, "3"}, {4, 6, "3"}}));
    vFallIn = {3, 5, 3};
    // The centre of this horizontal line is (3, 6). Index 2 is the last of three, so the next one
    // wraps to 0, where the pool holds 3, the same code as the neighbours. The second scan reaches
    // index 1 and the 5 there ends the line.
    Elements[3][6].SourceID = 2;
    Scan();
    // Wrapped to index 0, which holds 3 again: the line stands until the next frame.
    EXPECT_EQ(Elements[3][6].SourceID, 0);
    EXPECT_EQ(Elements[3][6].Element, 3);
    Scan();
    EXPECT_EQ(Elements[3][6].SourceID, 1);
    EXPECT_EQ(Elements[3][6].Element, 5);
}

TEST_F(MatchScan, DefusingNeedsEnabledNeighboursButIgnoresTheirMotion)
{
    // In the cell texts a trailing d stands for a disabled tile and a trailing m for a moving one.
    // The three columns lie apart, so no group can influence another.
    HasSelected = false;
    // Column 2: the top neighbour is disabled. Column 6: the neighbours move.
    board::Set(board::RocksWith({{2, 3, "1d"}, {2, 4, "1"}, {2, 5, "1"},
                                 {6, 3, "4m"}, {6, 4, "4"}, {6, 5, "4m"},
                                 {9, 3, "5"}, {9, 4, "5m"}, {9, 5, "5"}}));
    Scan();
    EXPECT_EQ(Elements[2][4].Element, 1) << "a disabled neighbour stops the defusing";
    EXPECT_EQ(Elements[6][4].Element, vFallIn[1]) << "moving neighbours are defused all the same";
    EXPECT_EQ(Elements[9][4].Element, 5) << "a moving centre is no centre";
}

TEST_F(MatchScan, ARandomBoardIsDefusedWithoutAnyExplosion)
{
    HasSelected = false;
    board::Set(Rows(10, "1 1 1 1 1 1 1 1 1 1 1 1 1"));
    // A single pass may not be enough, because a replaced centre can form a new line with tiles
    // next to it. Repeated passes let the board settle. They call the scan directly, without the
    // scripted draws.
    for (int i = 0; i < 60; i++)
        CheckElementBoom();
    // No line of three is left, nothing is marked or counted.
    for (int x = 0; x < MaxBoardW; x++) {
        for (int y = 0; y < MaxBoardH; y++) {
            const int c = Elements[x][y].Element;
            // Only a cell with a neighbour on both sides can be the centre of a line. The limits 1
            // to 8 here and 1 to 11 for the columns keep the neighbour lookups on the ten by
            // thirteen board.
            if (y >= 1 && y <= 8) {
                EXPECT_FALSE(Elements[x][y - 1].Element == c && Elements[x][y + 1].Element == c) << x << "," << y;
            }
            if (x >= 1 && x <= 11) {
                EXPECT_FALSE(Elements[x - 1][y].Element == c && Elements[x + 1][y].Element == c) << x << "," << y;
            }
            EXPECT_FALSE(Elements[x][y].MarkedForDestruction);
        }
    }
    EXPECT_EQ(MatchesMade, 0);
}

// ---------------------------------------------------------------- counting lines

struct LineCase {
    const char* name;
    std::vector<board::Cell> cells;
    // Every centre with an equal neighbour on both sides counts as one match, so a straight line
    // of n tiles gives n - 2: three tiles give 1, four give 2 and five give 3. A line of five also
    // raises the count of fours by one. An L or T of five tiles is two lines of three, so it gives
    // 2 matches and no four or five.
    float matches, fours, fives;
    Rows marked;
    std::set<int> sounds; // with every random sound draw scripted to its lowest id
};

// Inherits the fixture, so each case starts from a fresh SetUp.
class LineCount : public MatchScan, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineCount, CountsMarksAndSounds)
{
    const LineCase& c = GetParam();
    board::Set(board::RocksWith(c.cells));
    Scan();
    EXPECT_EQ(MatchesMade, c.matches);
    // The second counter is compared as an integer. It equals the total because SetUp resets the
    // globals and only one scan has run.
    EXPECT_EQ(MatchesMadeSinceUserInteraction, int(c.matches));
    EXPECT_EQ(FourMatches, c.fours);
    EXPECT_EQ(FiveMatches, c.fives);
    EXPECT_EQ(board::MarkedMap(), c.marked) << board::Show(board::MarkedMap());
    EXPECT_EQ(sounds.Played(), c.sounds);
}

// Takes cells as (x, y) pairs, column first, and turns them round for the row-first text map. A
// cell listed twice is harmless.
Rows MarkedAt(const std::vector<std::pair<int, int>>& cells)
{
    Rows r = None;
    for (auto [x, y] : cells)
        r[y][x] = '#';
    return r;
}

// With the draws scripted to the lowest id, a line of four adds sound 16 and a line of five adds
// 17 on top of 16. In the case of two separate fours the matches add up to 2 + 2 = 4, yet only one
// four is counted, since a single scan grants at most one.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineCount,
    ::testing::Values(
        LineCase{"Vertical3", {{4, 3, "1"}, {4, 4, "1"}, {4, 5, "1"}}, 1, 0, 0, MarkedAt({{4, 3}, {4, 4}, {4, 5}}), {0}},
        LineCase{"Vertical4",
                 {{4, 0, "2"}, {4, 1, "2"}, {4, 2, "2"}, {4, 3, "2"}},
                 2, 1, 0, MarkedAt({{4, 0}, {4, 1}, {4, 2}, {4, 3}}), {0, 16}},
        LineCase{"Vertical5",
                 {{7, 5, "3"}, {7, 6, "3"}, {7, 7, "3"}, {7, 8, "3"}, {7, 9, "3"}},
                 3, 1, 1, MarkedAt({{7, 5}, {7, 6}, {7, 7}, {7, 8}, {7, 9}}), {0, 16, 17}},
        LineCase{"Horizontal4Air",
                 {{9, 2, "21"}, {10, 2, "21"}, {11, 2, "21"}, {12, 2, "21"}},
                 2, 1, 0, MarkedAt({{9, 2}, {10, 2}, {11, 2}, {12, 2}}), {12, 16}},
        LineCase{"Horizontal5Earth",
                 {{0, 9, "11"}, {1, 9, "11"}, {2, 9, "11"}, {3, 9, "11"}, {4, 9, "11"}},
                 3, 1, 1, MarkedAt({{0, 9}, {1, 9}, {2, 9}, {3, 9}, {4, 9}}), {8, 16, 17}},
        LineCase{"LShape",
                 {{2, 2, "5"}, {2, 3, "5"}, {2, 4, "5"}, {3, 4, "5"}, {4, 4, "5"}},
                 2, 0, 0, MarkedAt({{2, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 4}}), {0}},
        LineCase{"TShape",
                 {{1, 2, "6"}, {2, 2, "6"}, {3, 2, "6"}, {2, 3, "6"}, {2, 4, "6"}},
                 2, 0, 0, MarkedAt({{1, 2}, {2, 2}, {3, 2}, {2, 3}, {2, 4}}), {0}},
        LineCase{"TwoFoursCountOneMatch4",
                 {{0, 0, "1"}, {0, 1, "1"}, {0, 2, "1"}, {0, 3, "1"}, {5, 7, "2"}, {6, 7, "2"}, {7, 7, "2"}, {8, 7, "2"}},
                 4, 1, 0, MarkedAt({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {5, 7}, {6, 7}, {7, 7}, {8, 7}}), {0, 16}},
        LineCase{"RocksNeverMatch", {{3, 3, "."}, {4, 3, "."}, {5, 3, "."}}, 0, 0, 0, None, {}},
        LineCase{"DisabledNeighbourBreaksTheLine", {{4, 3, "1"}, {4, 4, "1"}, {4, 5, "1d"}}, 0, 0, 0, None, {}},
        LineCase{"MovingNeighbourWaits", {{4, 3, "1m"}, {4, 4, "1"}, {4, 5, "1"}}, 0, 0, 0, None, {}},
        LineCase{"EmptyCellsNeverMatch", {{4, 3, "_"}, {4, 4, "_"}, {4, 5, "_"}}, 0, 0, 0, None, {}},
        LineCase{"IceBallSeventhAndFireBook",
                 {{0, 0, "20"}, {0, 1, "20"}, {0, 2, "20"}, {2, 0, "30"}, {2, 1, "30"}, {2, 2, "30"},
                  {4, 0, "29"}, {4, 1, "29"}, {4, 2, "29"}},
                 3, 0, 0, MarkedAt({{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}, {4, 0}, {4, 1}, {4, 2}}), {0}},
        LineCase{"TreeBranchesPlayEarth", {{6, 4, "10"}, {7, 4, "10"}, {8, 4, "10"}}, 1, 0, 0,
                 MarkedAt({{6, 4}, {7, 4}, {8, 4}}), {8}},
        LineCase{"SophieIsSilent", {{6, 4, "31"}, {7, 4, "31"}, {8, 4, "31"}}, 1, 0, 0,
                 MarkedAt({{6, 4}, {7, 4}, {8, 4}}), {}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST_F(MatchScan, LineOfFiveShowsTheMatch5TextAndRecordsTheCentres)
{
    board::Set(board::RocksWith({{7, 5, "3"}, {7, 6, "3"}, {7, 7, "3"}, {7, 8, "3"}, {7, 9, "3"}}));
    CheckIfValid = true;
    // The pending swap is given as its two cells, (7, 9) and (6, 9). If the scan found no line it
    // would exchange them again, and the 3 at the foot of the line would leave (7, 9).
    LastX1 = 7, LastY1 = 9, LastX2 = 6, LastY2 = 9;
    Scan();
    // The match-4 centre is the second tile of the line, at row 6, and the match-5 centre is the
    // middle one, at row 7.
    EXPECT_EQ(Match4X, 7);
    EXPECT_EQ(Match4Y, 6);
    EXPECT_EQ(Match5X, 7);
    EXPECT_EQ(Match5Y, 7);
    ASSERT_NE(GameStrings->GetString("Match-5"), nullptr);
    EXPECT_EQ(CentralTxt, GameStrings->GetString("Match-5"));
    EXPECT_EQ(CentralTxtAlpha, 1);
    EXPECT_FALSE(CheckIfValid) << "a counted line confirms the swap";
    EXPECT_EQ(Elements[7][9].Element, 3) << "no swap-back";
    // Explosion effects of the match-4 and the match-5 (4 + 5 spawns).
    EXPECT_EQ(P_Manager->GetSystemCount(), 9);
    // The spawned effects are removed so that they do not outlive this test in the shared manager,
    // where they would add to a later count.
    P_Manager->KillAll();
}

TEST_F(MatchScan, OnlyOneMatch4PerCallAcrossBothDirections)
{
    board::Set(board::RocksWith({{1, 1, "4"}, {1, 2, "4"}, {1, 3, "4"}, {1, 4, "4"},
                                 {6, 8, "5"}, {7, 8, "5"}, {8, 8, "5"}, {9, 8, "5"}}));
    Scan();
    EXPECT_EQ(FourMatches, 1);
    // The scan goes column by column, so the vertical line in column 1 is met before the
    // horizontal one in columns 6 to 9 and takes the single match-4. Both lines still add their
    // two matches each.
    EXPECT_EQ(Match4X, 1);
    EXPECT_EQ(Match4Y, 2);
    EXPECT_EQ(MatchesMade, 4);
    // The next frame's scan may count the other line's match-4.
    Scan();
    EXPECT_EQ(FourMatches, 2);
}

// ---------------------------------------------------------------- special tiles

TEST_F(MatchScan, BombLinesBlastABlockClippedAtTheEdges)
{
    // A vertical bomb line blasts three columns by five rows around its centre. With the centre at
    // (0, 4) that is columns -1 to 1 and rows 2 to 6, and column -1 is cut off.
    board::Set(board::RocksWith({{0, 3, "8"}, {0, 4, "8"}, {0, 5, "8"}}));
    Scan();
    Rows expect = None;
    for (int y = 2; y <= 6; y++)
        expect[y] = "##...........";
    EXPECT_EQ(board::MarkedMap(), expect) << board::Show(board::MarkedMap());
    EXPECT_EQ(sounds.Played(), std::set<int>({6}));

    // A horizontal line turns the block to five columns by three rows: around (5, 9) that is
    // columns 3 to 7 and rows 8 to 10, of which row 10 is off the board. The comparison relies on
    // board::Set dropping the marks of the first board.
    board::Set(board::RocksWith({{4, 9, "8"}, {5, 9, "8"}, {6, 9, "8"}}));
    Scan();
    expect = None;
    expect[8] = "...#####.....";
    expect[9] = "...#####.....";
    EXPECT_EQ(board::MarkedMap(), expect) << board::Show(board::MarkedMap());
}

TEST_F(MatchScan, IceCubeLinesFreezeTheRingAroundThemOnTheBoard)
{
    // Vertical at the left edge; (0, 7) is empty and stays unfrozen.
    board::Set(board::RocksWith({{0, 4, "9"}, {0, 5, "9"}, {0, 6, "9"}, {0, 7, "_"}}));
    Scan();
    // The frost covers the three line tiles, one cell beyond each end and the cells alongside
    // them, but no diagonal corners. That is why (1, 3) stays free.
    Rows expect = None;
    expect[3] = "#............";
    expect[4] = "##...........";
    expect[5] = "##...........";
    expect[6] = "##...........";
    EXPECT_EQ(board::FrozenMap(), expect) << board::Show(board::FrozenMap());
    // A cell that freezes also gets its animation started, and the skipped empty cell must not get
    // one.
    EXPECT_EQ(FreezeAnim[1][5], 1);
    EXPECT_EQ(FreezeAnim[0][7], 0);
    EXPECT_EQ(sounds.Played(), std::set<int>({0}));

    // For a horizontal line the ring is row 0 from column 4 to 8 and row 1 from column 5 to 7. The
    // row above would be -1 and is left out.
    board::Set(board::RocksWith({{5, 0, "9"}, {6, 0, "9"}, {7, 0, "9"}}));
    Scan();
    expect = None;
    expect[0] = "....#####....";
    expect[1] = ".....###.....";
    EXPECT_EQ(board::FrozenMap(), expect) << board::Show(board::FrozenMap());
}

TEST_F(MatchScan, VerticalLightningClearsItsColumnAsVerticalBolts)
{
    // The lightning at (5, 8) is not part of the line but shares its column, so it is turned into
    // a vertical bolt as well. The empty cell at (5, 9) is marked like the rest, while rocks are
    // marked and keep their code.
    board::Set(board::RocksWith({{5, 2, "19"}, {5, 3, "19"}, {5, 4, "19"}, {5, 8, "19"}, {5, 9, "_"}}));
    Scan();
    Rows expect = None;
    for (auto& r : expect)
        r[5] = '#';
    EXPECT_EQ(board::MarkedMap(), expect) << board::Show(board::MarkedMap());
    for (int y : {2, 3, 4, 8})
        EXPECT_EQ(Elements[5][y].Element, etLightningVertical) << y;
    EXPECT_EQ(Elements[5][0].Element, etRock);
    EXPECT_EQ(sounds.Played(), std::set<int>({7})) << "only the electricity sound";
}

TEST_F(MatchScan, HorizontalLightningClearsItsRowAndKeepsTheCode)
{
    // The line touches the right edge and (2, 9) lies far away from it, so the test shows that the
    // whole row is cleared and not just the surroundings. Unlike the vertical case, the lightning
    // tiles keep their code.
    board::Set(board::RocksWith({{10, 9, "19"}, {11, 9, "19"}, {12, 9, "19"}, {2, 9, "19"}}));
    Scan();
    Rows expect = None;
    expect[9] = "#############";
    EXPECT_EQ(board::MarkedMap(), expect);
    for (int x : {2, 10, 11, 12})
        EXPECT_EQ(Elements[x][9].Element, etLightning) << x;
    EXPECT_EQ(sounds.Played(), std::set<int>({8, 7})) << "an Earth explosion and the electricity";
}

TEST_F(MatchScan, ACrossOfLightningClearsOnlyItsColumn)
{
    // The vertical test comes first and turns the centre into a vertical
    // bolt, so the same cell's horizontal test no longer sees a line.
    board::Set(board::RocksWith({{5, 4, "19"}, {5, 5, "19"}, {5, 6, "19"}, {4, 5, "19"}, {6, 5, "19"}}));
    Scan();
    Rows expect = None;
    for (auto& r : expect)
        r[5] = '#';
    EXPECT_EQ(board::MarkedMap(), expect) << board::Show(board::MarkedMap());
    EXPECT_EQ(MatchesMade, 1);
    // The side tiles of the cross are neither marked nor changed, since the horizontal line was
    // never counted.
    EXPECT_EQ(Elements[4][5].Element, etLightning);
    EXPECT_EQ(Elements[5][5].Element, etLightningVertical);
}

// The cloud pattern away from the edges; S Seventh, L lightning (190 in the
// centre's column, where the lightning effect turns it into a vertical bolt).
// Its bottom row is a line of three Seventh pieces, which the scan of the
// centre's column counts at once.
TEST_F(MatchScan, VerticalCloudLineLeavesItsPatternAndClearsItsColumn)
{
    // The centre is (5, 4), so the pattern of three columns by five rows begins at column 4 and
    // row 2. The table below is read row first, the board column first.
    board::Set(board::RocksWith({{5, 3, "14"}, {5, 4, "14"}, {5, 5, "14"}}));
    Scan();
    // Rows 2..6 of columns 4, 5, 6.
    const int expect[5][3] = {{19, 190, 19}, {30, 190, 30}, {19, 190, 19}, {19, 30, 19}, {30, 30, 30}};
    for (int r = 0; r < 5; r++)
        for (int c = 0; c < 3; c++)
            EXPECT_EQ(Elements[4 + c][2 + r].Element, expect[r][c]) << "column " << 4 + c << " row " << 2 + r;
    Rows marked = None;
    for (auto& r : marked)
        r[5] = '#';
    // The lightning effect has already marked column 5. The Seventh line in row 6 adds columns 4
    // and 6, and together with the cloud line that makes two matches.
    marked[6] = "....###......";
    EXPECT_EQ(board::MarkedMap(), marked) << board::Show(board::MarkedMap());
    EXPECT_EQ(MatchesMade, 2);
    EXPECT_EQ(sounds.Played(), std::set<int>({0, 7})) << "electricity, then the Seventh line";
}

TEST_F(MatchScan, HorizontalCloudLineLeavesItsPatternAndClearsItsRow)
{
    board::Set(board::RocksWith({{5, 5, "14"}, {6, 5, "14"}, {7, 5, "14"}}));
    Scan();
    // Rows 4..6, columns 4..8 around the centre (6, 5).
    const int expect[3][5] = {{19, 30, 19, 30, 19}, {19, 19, 19, 30, 30}, {30, 19, 30, 19, 30}};
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 5; c++)
            EXPECT_EQ(Elements[4 + c][4 + r].Element, expect[r][c]) << "column " << 4 + c << " row " << 4 + r;
    Rows marked = None;
    marked[5] = "#############";
    EXPECT_EQ(board::MarkedMap(), marked) << board::Show(board::MarkedMap());
    // The middle row of the pattern has lightning in columns 4 to 6, which is a line centred on
    // column 5. The pattern is written while column 6 is scanned, so column 5 has already been
    // passed and the line is not counted in this scan.
    EXPECT_EQ(MatchesMade, 1);
    EXPECT_EQ(sounds.Played(), std::set<int>({8, 7}));
}

TEST_F(MatchScan, CloudLineAtTheEdgeWritesOnlyOnTheBoard)
{
    // The centre is (0, 1), so the pattern would span columns -1 to 1 and rows -1 to 3. Only
    // columns 0 and 1 and rows 0 to 3 exist, and (1, 4) just below must still be rock.
    board::Set(board::RocksWith({{0, 0, "14"}, {0, 1, "14"}, {0, 2, "14"}}));
    Scan();
    Rows marked = None;
    for (auto& r : marked)
        r[0] = '#';
    EXPECT_EQ(board::MarkedMap(), marked) << board::Show(board::MarkedMap());
    EXPECT_EQ(Elements[0][1].Element, etLightningVertical);
    for (int y = 0; y <= 3; y++) {
        const int c = Elements[1][y].Element;
        EXPECT_TRUE(c == etSeventh || c == etLightning) << "row " << y << " holds " << c;
    }
    EXPECT_EQ(Elements[1][4].Element, etRock);
}

TEST_F(MatchScan, TheCloudPatternCanCompleteASecondLineInTheSamePass)
{
    // The pattern puts lightning at (6, 2); with two lightning tiles right of
    // it the scan of column 7 finds a horizontal lightning line at once (the
    // cloud line, the Seventh line below it, and this one).
    board::Set(board::RocksWith({{5, 3, "14"}, {5, 4, "14"}, {5, 5, "14"}, {7, 2, "19"}, {8, 2, "19"}}));
    Scan();
    EXPECT_EQ(MatchesMade, 3);
    // Row 2 is marked from edge to edge only if the third line was found, since the cloud line by
    // itself clears column 5 alone.
    EXPECT_EQ(board::MarkedMap()[2], "#############");
}

// ---------------------------------------------------------------- swap-back

struct SwapBackCase {
    // The tile placed in the first swapped cell. The second cell holds a 2 in every case, so a
    // difference in sound comes from this code.
    int code;
    std::set<int> sounds;
};

class SwapBack : public MatchScan, public ::testing::WithParamInterface<SwapBackCase> {};

TEST_P(SwapBack, AnUnmatchedSwapSlidesBackWithItsSound)
{
    const SwapBackCase& c = GetParam();
    board::Set(board::RocksWith({{3, 3, std::to_string(c.code)}, {4, 3, "2"}}));
    // Two entries are enough to show that taking back a swap removes exactly one of them and does
    // not empty the list.
    vMove.resize(2);
    CheckIfValid = true;
    LastX1 = 3, LastY1 = 3, LastX2 = 4, LastY2 = 3;
    // Remembered before the scan because the swap-back exchanges positions along with the tiles.
    // The 2 ends up in cell (3, 3) but is still drawn at the old x of column 4, and slides from
    // there.
    const float x1 = Elements[3][3].PosX, x2 = Elements[4][3].PosX;
    Elements[3][3].IsFrozen = true;
    Scan();
    EXPECT_FALSE(CheckIfValid);
    EXPECT_EQ(Elements[3][3].Element, 2);
    EXPECT_EQ(Elements[4][3].Element, c.code);
    EXPECT_EQ(Elements[3][3].PosX, x2) << "the tiles slide back from where they were";
    EXPECT_EQ(Elements[4][3].PosX, x1);
    EXPECT_TRUE(Elements[3][3].IsFrozen) << "frost stays with the cell";
    EXPECT_EQ(vMove.size(), 1u);
    EXPECT_EQ(sounds.Played(), c.sounds);
}

INSTANTIATE_TEST_SUITE_P(ByMovedTile, SwapBack,
                         ::testing::Values(SwapBackCase{1, {3}}, SwapBackCase{7, {3}}, SwapBackCase{8, {3}},
                                           SwapBackCase{9, {}}, SwapBackCase{10, {11}}, SwapBackCase{14, {}},
                                           SwapBackCase{17, {11}}, SwapBackCase{19, {11}}, SwapBackCase{20, {}},
                                           SwapBackCase{21, {15}}, SwapBackCase{27, {15}}, SwapBackCase{29, {}},
                                           SwapBackCase{31, {}}),
                         [](const ::testing::TestParamInfo<SwapBackCase>& info) {
                             // The test names within a suite must differ, which holds because no
                             // code is listed twice.
                             return "Code" + std::to_string(info.param.code);
                         });

TEST_F(MatchScan, SwapBackWaitsForBothTilesToRest)
{
    // One moving tile is enough to postpone the decision. The swap stays pending, and neither the
    // tiles nor the move list change until a scan finds both at rest.
    board::Set(board::RocksWith({{3, 3, "1"}, {4, 3, "2m"}}));
    CheckIfValid = true;
    LastX1 = 3, LastY1 = 3, LastX2 = 4, LastY2 = 3;
    vMove.resize(1);
    Scan();
    EXPECT_TRUE(CheckIfValid);
    EXPECT_EQ(Elements[3][3].Element, 1);
    EXPECT_EQ(vMove.size(), 1u);
    EXPECT_TRUE(sounds.Played().empty());
}

TEST_F(MatchScan, ALineAnywhereKeepsTheSwap)
{
    // The line in column 10 has nothing to do with the swapped cells. Any counted line in the scan
    // confirms the swap, so the move entry stays and only the line's own sound plays.
    board::Set(board::RocksWith({{3, 3, "1"}, {4, 3, "2"}, {10, 6, "5"}, {10, 7, "5"}, {10, 8, "5"}}));
    CheckIfValid = true;
    LastX1 = 3, LastY1 = 3, LastX2 = 4, LastY2 = 3;
    vMove.resize(1);
    Scan();
    EXPECT_FALSE(CheckIfValid);
    EXPECT_EQ(Elements[3][3].Element, 1);
    EXPECT_EQ(vMove.size(), 1u);
    EXPECT_EQ(sounds.Played(), std::set<int>({0}));
}

TEST_F(MatchScan, SwapElementsMovesOnlyTheTile)
{
    board::Clear();
    // These references are bound to the cells, not to the tiles. After the swap, a still means
    // cell (2, 2) and holds what was in (2, 3).
    E_Tile& a = Elements[2][2];
    E_Tile& b = Elements[2][3];
    a.Element = 5, a.AmountFallen = 2, a.Alpha = 0.5f, a.IsFrozen = true, a.MarkedForDestruction = true;
    a.ExploType = 3, a.SourceID = 4, a.DisabledTile = true;
    b.Element = 9, b.AmountFallen = 0, b.Alpha = 1;
    const float ay = a.PosY, by = b.PosY;
    SwapElements(2, 2, 2, 3);
    EXPECT_EQ(a.Element, 9);
    EXPECT_EQ(b.Element, 5);
    EXPECT_EQ(b.AmountFallen, 2);
    EXPECT_EQ(b.Alpha, 0.5f);
    // The code, the fall amount, the alpha and the position travel with the tile. Frost, the mark,
    // the disabled flag, the explosion kind and the source index belong to the cell and stay
    // behind. Both cells share a column, so only PosY can show the exchange.
    EXPECT_EQ(a.PosY, by);
    EXPECT_EQ(b.PosY, ay);
    EXPECT_TRUE(a.IsFrozen && a.MarkedForDestruction && a.DisabledTile);
    EXPECT_EQ(a.ExploType, 3);
    EXPECT_EQ(a.SourceID, 4);
    EXPECT_FALSE(b.IsFrozen || b.MarkedForDestruction || b.DisabledTile);
}

// ---------------------------------------------------------------- DestroyElement

struct DestroyCase {
    int code, theme;
    // A kind of 0 means that no explosion starts. In those cases the frame limit and the delay are
    // not written, which the -1 stands for.
    int kind, maxFrame, delay; // maxFrame/delay -1: left as they were
};

class Destroy : public MatchScan, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(Destroy, StartsTheExplosionOfTheCodeAndTheme)
{
    const DestroyCase& c = GetParam();
    // Overrides the theme from SetUp. It matters for code 7, whose explosion is kind 1 in theme 1,
    // kind 4 in theme 2 and kind 3 in theme 3.
    LevelType = c.theme;
    E_Tile& t = Elements[4][4];
    t.Element = c.code;
    t.MarkedForDestruction = true;
    t.IsFrozen = true;
    // Every field starts with a value that differs from its reset value. A leftover kind of 1 must
    // become 0 for codes without an explosion, while 77 and 66 are unlike any listed frame limit
    // or delay and so reveal whether those fields were written.
    t.ExploType = 1;
    t.ExploMaxFrame = 77;
    t.RequiredFrameDelay = 66;
    t.CurrentExploFrame = 5;
    t.FrameDelay = 3;
    Bck_TileElements[4][4] = 1;
    DestroyElement(4, 4);
    EXPECT_EQ(t.Element, 0);
    EXPECT_FALSE(t.MarkedForDestruction);
    EXPECT_FALSE(t.IsFrozen);
    EXPECT_EQ(Bck_TileElements[4][4], 0);
    // The running frame and its delay counter go back to zero in every case, even for codes that
    // start no explosion.
    EXPECT_EQ(t.CurrentExploFrame, 0);
    EXPECT_EQ(t.FrameDelay, 0);
    EXPECT_EQ(t.ExploType, c.kind);
    EXPECT_EQ(t.ExploMaxFrame, c.maxFrame < 0 ? 77 : c.maxFrame);
    EXPECT_EQ(t.RequiredFrameDelay, c.delay < 0 ? 66 : c.delay);
}

// Frame counts of the explosion animations: ice 43, air 40, earth 43, bomb 30.
INSTANTIATE_TEST_SUITE_P(
    ByCode, Destroy,
    ::testing::Values(DestroyCase{1, 3, 1, 43, 1}, DestroyCase{6, 2, 1, 43, 1}, DestroyCase{7, 1, 1, 43, 1},
                      DestroyCase{7, 2, 4, 40, 1}, DestroyCase{7, 3, 3, 43, 1}, DestroyCase{8, 1, 2, 30, 2},
                      DestroyCase{9, 3, 1, 43, 1}, DestroyCase{10, 1, 3, 43, 1}, DestroyCase{13, 1, 3, 43, 1},
                      DestroyCase{14, 1, 0, -1, -1}, DestroyCase{17, 1, 3, 43, 1}, DestroyCase{18, 1, 0, -1, -1},
                      DestroyCase{19, 1, 19, 255, 9876}, DestroyCase{20, 2, 1, 43, 1}, DestroyCase{21, 1, 4, 40, 1},
                      DestroyCase{27, 1, 4, 40, 1}, DestroyCase{28, 1, 0, -1, -1}, DestroyCase{29, 1, 2, 30, 2},
                      DestroyCase{30, 3, 1, 43, 1}, DestroyCase{31, 1, 0, -1, -1},
                      DestroyCase{190, 1, 190, 255, 9876}, DestroyCase{0, 1, 0, -1, -1}),
    [](const ::testing::TestParamInfo<DestroyCase>& info) {
        // The theme is part of the name because code 7 appears three times, and the code alone
        // would give the same name to several tests.
        return "Code" + std::to_string(info.param.code) + "Theme" + std::to_string(info.param.theme);
    });

} // namespace
