// The three power-ups through whole frames: their exact charges, when a
// click on an icon arms or fires them, the dynamite's blast, the spread
// power's four projectiles, the lightning, and the ready signal with the cap
// that the drawing puts on each charge.
#include "test_levelflow_harness.h"

#include "GameMode.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace flow;
using board::Cell;

namespace {

// The screen point that hit-tests at the centre of power-up icon k.
float IconMouseX(int k) { return float(1280 / 2 - 198 + 72 * k + 32 + 10); }
float IconMouseY() { return GameBtns[0].y - 8 + 32 + 3; }
void ClickIcon(int k) { ClickAt(IconMouseX(k), IconMouseY()); }

int CountMarks()
{
    int n = 0;
    for (const std::string& row : board::MarkedMap())
        for (char ch : row)
            n += ch == '#';
    return n;
}

} // namespace

TEST(Powerups, DynamiteArmsOnlyAtItsExactCharge)
{
    struct Case {
        const char* name;
        int objective;
        float charge;
        bool disabled;
        bool armed;
    };
    const Case cases[] = {
        {"charged", loNone, 4, false, true},
        {"not yet charged", loNone, 3, false, false},
        {"switched off by the level", loNone, 4, true, false},
        {"over-charged, capped by the drawing", loNone, 6, false, true},
        {"icons hidden, exact charge still fires", loRocksDisappear, 4, false, true},
        {"icons hidden, an over-charge is never capped", loRocksDisappear, 5, false, false},
        {"no power-ups while clearing the board", loAllDisappear, 4, false, false},
        {"no power-ups in puzzles", loPuzzle, 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeeperLevel(c.objective);
        GM_HasPredefined = true;
        GM_DisablePowerup = c.disabled;
        FourMatches = c.charge;
        ClickIcon(0);
        EXPECT_EQ(SelectedDynamite, c.armed);
        if (c.armed) {
            ClickIcon(0); // a second click disarms
            EXPECT_FALSE(SelectedDynamite);
        }
    }
}

TEST(Powerups, DynamiteBlowsUpTheBlockRoundThePressedTile)
{
    struct Case {
        int x, y;
        const char* token;
        int marked;
    };
    const Case cases[] = {{0, 0, "2", 4}, {5, 0, "2", 6}, {5, 5, "2", 9}, {5, 5, "2f", 9}, {12, 9, "1", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + c.token);
        FreshLevel(loNone);
        vFallIn = {etRock};
        board::Set(board::RocksWith(WithKeeper({{c.x, c.y, c.token}})));
        FourMatches = 4;
        SelectedDynamite = true;
        MatchesMade = 2;
        MouseOnCell(c.x, c.y, true);
        RunFrame();
        EXPECT_EQ(CountMarks(), c.marked);
        EXPECT_EQ(Elements[c.x][c.y].Element, etBomb);
        EXPECT_TRUE(Sounds().count(6));
        EXPECT_EQ(FourMatches, 0);
        EXPECT_EQ(MatchesMade, 5);
        EXPECT_FALSE(SelectedDynamite);
        // The same press selects the tile under the mouse, unless it is frozen.
        const bool frozen = std::string(c.token).find('f') != std::string::npos;
        EXPECT_EQ(Selected, !frozen);
        MouseOnCell(c.x, c.y);
        RunFrame();
        EXPECT_EQ(Elements[c.x][c.y].ExploType, 2); // explodes as a bomb, frost or not
        EXPECT_FALSE(Elements[c.x][c.y].IsFrozen);
        EXPECT_FALSE(Selected); // its cell is empty now
    }
}

TEST(Powerups, DynamiteNeedsAPressEdge)
{
    KeeperLevel(loNone);
    FourMatches = 4;
    SelectedDynamite = true;
    MouseAway(true);
    RunFrame();
    MouseOnCell(5, 5, true); // dragged in with the button held
    RunFrame();
    EXPECT_EQ(CountMarks(), 0);
    EXPECT_TRUE(SelectedDynamite);
}

TEST(Powerups, ReadySignalOncePerCharge)
{
    KeeperLevel(loNone);
    FourMatches = 3;
    RunFrame();
    EXPECT_FALSE(Sounds().count(11));
    FourMatches = 4;
    RunFrame();
    EXPECT_EQ(Sounds(), (std::set<int>{5, 11, 15}));
    EXPECT_TRUE(LastFrameHadDynamite);
    RunFrame();
    EXPECT_TRUE(Sounds().empty());
    FourMatches = 7; // capped, still ready: no new signal
    RunFrame();
    EXPECT_EQ(FourMatches, 4);
    EXPECT_TRUE(Sounds().empty());
    FourMatches = 0;
    RunFrame();
    EXPECT_FALSE(LastFrameHadDynamite);
    Cascades = 15;
    GM_EnableLightningPowerup = true;
    RunFrame();
    EXPECT_EQ(Sounds(), (std::set<int>{5, 11, 15}));

    // Behind three buttons the icons are not drawn: no cap and no signal.
    KeeperLevel(loRocksDisappear);
    FiveMatches = 3;
    RunFrame();
    EXPECT_EQ(FiveMatches, 3);
    EXPECT_TRUE(Sounds().empty());
}

TEST(Powerups, SpreadPowerBombsFourBlocks)
{
    KeeperLevel(loNone);
    FiveMatches = 1;
    Selected = true;
    SelX = 0;
    SelY = 0;
    ClearSounds();
    ClickIcon(1);
    EXPECT_TRUE(EffectIsOn);
    EXPECT_EQ(FiveMatches, 0);
    EXPECT_FALSE(Selected);
    EXPECT_EQ(std::count(AllSounds().begin(), AllSounds().end(), 7), 1);

    // Blocks of 3 columns by 5 rows, bombs in the middle column's three cells.
    struct Block {
        int x1, y1, bombX, bombY;
    };
    const Block blocks[] = {{1, 4, 2, 5}, {3, 0, 4, 1}, {8, 0, 9, 1}, {10, 4, 11, 5}};
    std::set<std::pair<int, int>> expected, bombs, exploded, bombed;
    for (const Block& b : blocks) {
        for (int x = b.x1; x < b.x1 + 3; x++)
            for (int y = b.y1; y < b.y1 + 5; y++)
                expected.insert({x, y});
        for (int y = b.bombY; y < b.bombY + 3; y++)
            bombs.insert({b.bombX, y});
    }
    ASSERT_EQ(expected.size(), 58u);

    int frames = 0;
    while (EffectIsOn && frames < 300) {
        RunFrame();
        frames++;
        for (int x = 0; x < MaxBoardW; x++)
            for (int y = 0; y < MaxBoardH; y++) {
                if (Elements[x][y].ExploType != 0)
                    exploded.insert({x, y});
                if (Elements[x][y].ExploType == 2)
                    bombed.insert({x, y});
            }
    }
    EXPECT_FALSE(EffectIsOn);
    EXPECT_EQ(MatchesMade, 12); // 3 for each projectile
    EXPECT_EQ(exploded, expected);
    EXPECT_EQ(bombed, bombs);
    EXPECT_GE(std::count(AllSounds().begin(), AllSounds().end(), 6), 1);
}

TEST(Powerups, ProjectilesKeepTheBoardUnsettled)
{
    KeeperLevel(loNone);
    EffectIsOn = true;
    E1X = E2X = E3X = E4X = 640;
    E1Y = E2Y = E3Y = E4Y = 675;
    EffectDone1 = EffectDone2 = EffectDone3 = EffectDone4 = false;
    MatchesMadeSinceUserInteraction = 2;
    RunFrames(5);
    EXPECT_EQ(Cascades, 0);
    EXPECT_EQ(MatchesMadeSinceUserInteraction, 2);
}

TEST(Powerups, LightningClearsThreeColumnsAndTwoRows)
{
    KeeperLevel(loNone);
    GM_EnableLightningPowerup = true;
    Cascades = 15;
    Elements[0][4].DisabledTile = true;
    ClearSounds();
    ClickIcon(2);
    EXPECT_EQ(Elements[4][4].Element, etLightning);
    EXPECT_EQ(Elements[6][5].Element, etLightning);
    EXPECT_EQ(Elements[8][6].Element, etLightning);
    EXPECT_EQ(CountMarks(), 50);
    EXPECT_EQ(MatchesMade, 10);
    EXPECT_EQ(Cascades, 0);
    EXPECT_EQ(std::count(AllSounds().begin(), AllSounds().end(), 7), 1);
    MouseAway();
    RunFrame();
    EXPECT_EQ(Elements[4][4].ExploType, 19);
    EXPECT_EQ(Elements[6][5].ExploType, 19);
    EXPECT_EQ(Elements[8][6].ExploType, 19);
    EXPECT_EQ(Elements[0][4].Element, etRock); // the mark on a disabled cell was dropped
    EXPECT_EQ(Elements[0][4].ExploType, 0);
}

TEST(Powerups, ChargedPowerupStillFiresOnALostLevel)
{
    KeeperLevel(loNone);
    GM_EnableLightningPowerup = true;
    Cascades = 15;
    Defeat = true;
    CentralTxtAlpha = 1; // the defeat question is not open yet
    ClickIcon(2);
    EXPECT_EQ(MatchesMade, 10);
    EXPECT_EQ(Cascades, 0);
}
