// The real game binary on a fresh home folder, driven by input scripts, in
// each screen layout: the first start opens the profile window with only New
// enabled, "Ann" is typed and chosen, the menu greets her, New Game and
// Arcade start the arcade level; a second start finds Ann current with her
// progress file, and Exit Game ends the program with its runtime line.
// 800x600 runs on SDL's offscreen driver; 1280x720 and 1024x768 need an X
// server of that size (Xvfb), and are skipped without one.
#include "EndToEnd.h"
#include "GameRun.h"
#include "TestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <SimpleIni.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using e2e::ClickAt;
using e2e::Move;
using Shot = e2e::LogicalShot;
using e2e::TypeChar;

struct Layout {
    int W, H;
};


std::vector<std::string> LogLines(const std::string& file)
{
    return mwt_test::Lines(mwt_test::ReadFile(file));
}

class MenuRun : public ::testing::TestWithParam<Layout> {};

TEST_P(MenuRun, FirstStartCreatesAnnWhoIsFoundAgainAtTheNextStart)
{
    if (!mwt_test::PacksBuilt())
        GTEST_SKIP() << "no asset packs in the game folder (content build off?)";
    const Layout L = GetParam();
    const e2e::LayoutDisplay screen(L.W, L.H);
    if (!screen.Ok())
        GTEST_SKIP() << "no X server of " << L.W << "x" << L.H << " (Xvfb) for this layout";
    const e2e::Env display = screen.Env();
    mwt_test::TempHome home;
    mwt_test::TempDir scratch;
    const std::string save = home.Documents() + "/Mwt_Saves_2";
    const std::string tag = std::to_string(L.W) + "x" + std::to_string(L.H);
    const std::string shots = mwt_test::ShotFolder(scratch.Path());
    auto shot = [&](const char* name) { return shots + "/menu-" + tag + "-" + name + ".png"; };

    // Layout of the profile window and the menu's buttons.
    const float X = float(L.W / 2 - 256), Y = float(L.H / 2 - 256);
    auto button = [&](int i, float& bx, float& by) {
        bx = float(L.W - 220) + 100;
        by = float(L.H - 96 - 62 * i + (L.W <= 800 ? 32 : 0)) + 27;
    };
    float b4x, b4y, b2x, b2y, b0x, b0y;
    button(4, b4x, b4y);
    button(2, b2x, b2y);
    button(0, b0x, b0y);

    // First start: frame 62 loads, the backdrop has faded in by frame 124,
    // a key skips the splash, the window has slid up by frame 175.
    std::string first = "0 move 5000 5000\n130 key 32\n175 shot " + shot("profiles-empty") + "\n";
    first += ClickAt(180, X + 148, Y + 379); // New
    first += TypeChar(190, 'A') + TypeChar(192, 'n') + TypeChar(194, 'n');
    first += "200 shot " + shot("profiles-typing") + "\n";
    first += "205 key 13\n210 shot " + shot("profiles-created") + "\n";
    first += ClickAt(215, X + 148, Y + 437); // Select
    first += Move(240, 5, 5);
    first += "280 shot " + shot("menu-main") + "\n";
    first += ClickAt(285, b4x, b4y); // New Game
    first += "310 shot " + shot("menu-modes") + "\n";
    first += ClickAt(315, b2x, b2y); // Arcade
    first += "390 shot " + shot("arcade") + "\n400 close\n";
    ASSERT_EQ(e2e::RunGame(home.Path(), scratch.Write("first.txt", first), display), 0);

    std::vector<std::string> log = LogLines(save + "/Mwt_2.log");
    int at = e2e::Find(log, "ProfileList.ini not found.");
    for (const char* line :
         {"Creating profile data...", "Profile data created.", "Loading complete.",
          "User pressed ENTER, requesting save of current profile.", "Saved profile information into ProfileList.ini.",
          "Linked profile not found.", "File creation successful.", "Successfully created new profile.",
          "Successfully loaded all values.", "Saved profile information into ProfileList.ini."}) {
        const int next = e2e::Find(log, line, at + 1);
        EXPECT_GT(next, at) << line;
        at = std::max(at, next);
    }
    {
        Shot empty(shot("profiles-empty"), L.W, L.H), typing(shot("profiles-typing"), L.W, L.H),
            menu(shot("menu-main"), L.W, L.H), modes(shot("menu-modes"), L.W, L.H), arcade(shot("arcade"), L.W, L.H);
        ASSERT_TRUE(empty.ok && typing.ok && menu.ok && modes.ok && arcade.ok) << IMG_GetError();
        ASSERT_GE(empty.pic.w, L.W);
        ASSERT_GE(empty.pic.h, L.H);
        // Only New is enabled: the other three buttons are drawn dark.
        const double newFace = empty.Mean(int(X + 60), int(Y + 360), 40, 40);
        for (float bx : {X + 276, X + 60}) {
            for (float by : {Y + 360, Y + 418}) {
                if (bx != X + 60 || by != Y + 360) {
                    EXPECT_LT(empty.Mean(int(bx), int(by), 40, 40), newFace * 0.6) << bx << "," << by;
                }
            }
        }
        // The typed name shows in white in the first row.
        EXPECT_EQ(empty.White(int(X + 64), int(Y + 110), 200, 36), 0);
        EXPECT_GT(typing.White(int(X + 64), int(Y + 110), 200, 36), 40);
        // The menu: its buttons down the right edge and the welcome panel.
        EXPECT_GT(menu.Mean(L.W - 200, int(b0y - 20), 160, 40), 150);
        EXPECT_GT(menu.White(L.W / 2 - 120, L.H - 70, 240, 34), 40);
        // The mode list differs from the top menu; the arcade level replaced the menu.
        EXPECT_GT(modes.Difference(menu, L.W - 200, int(b4y - 20), 160, 40), 3.0);
        EXPECT_LT(arcade.Mean(L.W - 200, int(b0y - 20), 160, 40), menu.Mean(L.W - 200, int(b0y - 20), 160, 40) * 0.8);
    }

    // Ann's progress file holds every key; the arcade level start saved into it.
    CSimpleIniA ini(false, false, false);
    ASSERT_GE(ini.LoadFile((save + "/Ann.ini").c_str()), 0);
    for (const char* k :
         {"PCL",  "TP",   "T_R",  "T_A0", "T_A1", "T_A2", "T_P0", "T_P1", "T_P2", "T_C0", "T_C1", "T_C2",
          "T_S0", "T_S1", "T_S2", "T_S3", "T_S4", "T_S5", "SH_0", "SH_1", "SH_2", "SH_3", "SH_4", "SH_5"})
        EXPECT_NE(ini.GetValue("PROFILE", k, nullptr), nullptr) << k;
    EXPECT_STREQ(ini.GetValue("PROFILE", "TP", ""), "none");
    CSimpleIniA list(false, false, false);
    ASSERT_GE(list.LoadFile((save + "/ProfileList.ini").c_str()), 0);
    EXPECT_STREQ(list.GetValue("MARWENTIDE PROFILES", "Pr_0", ""), "Ann");
    EXPECT_STREQ(list.GetValue("MARWENTIDE PROFILES", "HasPr_0", ""), "1");

    // Second start: Ann is current, the menu greets her; Exit Game ends it.
    std::string second = "0 move 5000 5000\n130 key 32\n200 shot " + shot("menu-again") + "\n";
    second += ClickAt(205, b0x, b0y);
    second += "400 close\n";
    ASSERT_EQ(e2e::RunGame(home.Path(), scratch.Write("second.txt", second), display), 0);
    log = LogLines(save + "/Mwt_2.log");
    at = e2e::Find(log, "ProfileList.ini found.");
    EXPECT_GE(at, 0);
    EXPECT_GT(e2e::Find(log, "Profile data successfully loaded.", at), at);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().rfind("Total runtime: ", 0), 0u) << log.back();
    // The exit came with the click (frame 209), long before the script's close.
    EXPECT_NE(log.back().find("3.3"), std::string::npos) << log.back();
    Shot again(shot("menu-again"), L.W, L.H);
    ASSERT_TRUE(again.ok);
    EXPECT_GT(again.White(L.W / 2 - 120, L.H - 70, 240, 34), 40);
    EXPECT_GT(again.Mean(L.W - 200, int(b0y - 20), 160, 40), 150);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MenuRun, ::testing::Values(Layout{800, 600}, Layout{1280, 720}, Layout{1024, 768}),
                         [](const testing::TestParamInfo<Layout>& info) {
                             return "W" + std::to_string(info.param.W) + "x" + std::to_string(info.param.H);
                         });

} // namespace
