// The play field's set-up: geometry by screen size, the three buttons and
// their captions, the particle effects, and their release.
#include "BoardFixture.h"

#include "InGame.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// One screen size with the results worked out by hand. The home00 pair is the home of cell (0, 0),
// the home129 pair that of cell (12, 9). A home is (index + 1) * spacing + origin - 15: at 1280 by
// 720, x runs from 59 + 243 - 15 = 287 to 13 * 59 + 243 - 15 = 995.
struct GeometryCase {
    int w, h;
    int tileSize, spacing, speed, originX, originY;
    float home00x, home00y, home129x, home129y;
    // The divisions drop their remainders: at 1280 by 720, R = 640 + 767 / 2 + 59 / 4 = 640 + 383
    // + 14 = 1037, and the row is 360 + 295 + 14 - 2 = 667.
    float btnRight, btnY; // the right end R and the button row
};

class Geometry : public ::testing::TestWithParam<GeometryCase> {
protected:
    // The geometry is held in globals, so the default 1280 by 720 is put back for the tests that
    // follow.
    void TearDown() override { board::InitPlayField(); }
};

TEST_P(Geometry, FollowsTheScreenSize)
{
    const GeometryCase& c = GetParam();
    board::InitPlayField(c.w, c.h);
    EXPECT_EQ(TileSize, c.tileSize);
    EXPECT_EQ(TileSpacing, c.spacing);
    EXPECT_EQ(FallingSpeed, c.speed);
    EXPECT_EQ(OriginX, c.originX);
    EXPECT_EQ(OriginY, c.originY);
    EXPECT_EQ(TileHomeX(0), c.home00x);
    EXPECT_EQ(TileHomeY(0), c.home00y);
    EXPECT_EQ(TileHomeX(12), c.home129x);
    EXPECT_EQ(TileHomeY(9), c.home129y);
    ASSERT_NE(GameBtns, nullptr);
    // "To_Menu" 200 px left of R, "Reset" 405, "Undo" 610, all on one row.
    const float left[3] = {200, 405, 610};
    for (int i = 0; i < 3; i++) {
        // With R = 1037 the first button starts at 837 and, being 200 wide, ends exactly at R; the
        // next starts at 632, which leaves 5 px between them.
        EXPECT_EQ(GameBtns[i].x, c.btnRight - left[i]) << i;
        EXPECT_EQ(GameBtns[i].y, c.btnY) << i;
        EXPECT_EQ(GameBtns[i].Width, 200);
        EXPECT_EQ(GameBtns[i].Height, 55);
        EXPECT_FALSE(GameBtns[i].PointedAt || GameBtns[i].WasPointedAt);
    }
}

// R = W/2 + (13*TS)/2 + TS/4; B = H/2 + 5*TS + TS/4 - 2 (W > 800) or
// H/2 + 5*TS + TS/8 + 2.
INSTANTIATE_TEST_SUITE_P(Screens, Geometry,
                         ::testing::Values(GeometryCase{1280, 720, 56, 59, 560, 243, 41, 287, 85, 995, 616, 1037, 667},
                                           GeometryCase{1024, 768, 56, 59, 560, 115, 65, 159, 109, 867, 640, 909, 691},
                                           GeometryCase{800, 600, 46, 47, 460, 76, 47, 108, 79, 672, 502, 716, 542}),
                         [](const ::testing::TestParamInfo<GeometryCase>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST(PlayFieldSetUp, CaptionsComeFromThePlayFieldTable)
{
    board::InitPlayField();
    ASSERT_NE(GameStrings, nullptr);
    const char* keys[3] = {"To_Menu", "Reset", "Undo"};
    for (int i = 0; i < 3; i++) {
        ASSERT_NE(GameStrings->GetString(keys[i]), nullptr) << keys[i];
        // Compares addresses, not letters: the caption has to be the table's own string.
        EXPECT_EQ(GameBtns[i].BtnTxt, GameStrings->GetString(keys[i]));
    }
    EXPECT_STREQ(GameBtns[2].BtnTxt, "Undo");
    // Every key the play field reads is in the table.
    for (const char* key : {"Match-5", "NoMoreMoves", "Quit_Question", "Defeat_Question", "D_Yes", "D_No", "Level",
                            "TutLeft", "TutRight", "NextLvl", "GameOver_Time"})
        EXPECT_NE(GameStrings->GetString(key), nullptr) << key;
}

TEST(PlayFieldSetUp, CreatesEveryEffectAndReleasesThem)
{
    board::InitPlayField();
    for (hgeParticleManager* m : {P_Manager, BombSparks, CoreManager, FuseManager, BlueManager, GreenManager})
        EXPECT_NE(m, nullptr);
    for (hgeParticleSystem* s : {HintParticles, SelParticles, Sel2Particles, XPloParticles, CoreParticles, SparkParticles,
                                 CoreSteadyParticles, FuseParticles, FuseHorzXPloParticles, FuseVertXPloParticles,
                                 BlueParticles, GreenParticles})
        EXPECT_NE(s, nullptr);
    // A running system and a filled vMove give the release something to clear; with both idle the
    // checks below would prove less.
    P_Manager->SpawnPS(&XPloParticles->info, 10, 10);
    vMove.resize(3);
    FreeGame();
    EXPECT_TRUE(vMove.empty());
    EXPECT_EQ(P_Manager, nullptr);
    EXPECT_EQ(GreenParticles, nullptr);
    // FreeGame leaves the handles null, so the play field is built again for later tests.
    board::InitPlayField();
}

TEST(PlayFieldSetUp, TheFixtureReadsBackWhatItWrites)
{
    board::InitPlayField();
    const board::Rows rows = {
        ". . . . . . . . . . . . .", "_ 1 2 3 4 5 6 7 8 9 10 11 12", "13 14 15 16 17 19 20 21 22 23 24 25 26",
        "29 30 31 190 X 3d . . . . . . .", ". . . . . . . . . . . . .", ". . . . . . . . . . . . .",
        ". . . . . . . . . . . . .", ". . . . . . . . . . . . .", ". . . . . . . . . . . . .",
        ". . . . . . . . . . . . 1f"};
    board::Set(rows);
    // Two cells come back in another form: the 7 in the second row is the rock code and reads as
    // ".", and the frozen suffix of the last cell is not reported. That is why IsFrozen is checked
    // directly below, with Elements indexed column first.
    board::Rows back = rows;
    back[1] = "_ 1 2 3 4 5 6 . 8 9 10 11 12";
    back[9] = ". . . . . . . . . . . . 1";
    EXPECT_EQ(board::Get(), back);
    EXPECT_TRUE(Elements[12][9].IsFrozen);
    EXPECT_TRUE(Elements[4][3].DisabledTile);
    EXPECT_EQ(Elements[3][3].Element, 190);
}

} // namespace
