// The board half of the play field's drawing, on screen: where the tiles and
// elements stand in each layout, the theme's rocks and bombs, the fade, the
// outline of the board shape and the theme frame, frost, explosions and bolts.
#include "DrawFixture.h"

#include "GameMode.h"
#include "InGame.h"

using namespace draw_test;

namespace {

class Board : public DrawnField, public ::testing::WithParamInterface<Layout> {
protected:
    void SetUp() override { Start(GetParam().W, GetParam().H); }
};

TEST_P(Board, LooksLikeALevel)
{
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++)
            Elements[x][y].Element = 11 + (x * 3 + y * 5) % 7;
    Elements[3][3].Element = etRock;
    Elements[4][3].Element = etBomb;
    Elements[5][5].IsFrozen = true;
    Elements[0][0].DisabledTile = true;
    Elements[0][0].Element = 0;
    Elements[1][0].DisabledTile = true;
    Elements[1][0].Element = 0;
    Elements[0][1].DisabledTile = true;
    Elements[0][1].Element = 0;
    Timed = true;
    RemainingTime = 40;
    GM_RemainingTime = 60;
    GM_TargetAmount = 10;
    TargetMatches = 10;
    MatchesMade = 4;
    GM_DisablePowerup = false;
    GM_DisableSpreadPower = false;
    GM_EnableLightningPowerup = true;
    FourMatches = 2;
    FiveMatches = 1;
    Cascades = 5;
    IsStory = true;
    GM_OutOfMaxLevel = 5;
    GM_ThisLevel = 2;
    Render();
    Shot("look_" + std::to_string(W));
}

INSTANTIATE_TEST_SUITE_P(Layouts, Board, ::testing::ValuesIn(Layouts), LayoutName);

} // namespace
