// The real game binary with a player whose progress file holds an arcade
// trophy, driven by input scripts, in each screen layout: the options window
// takes a drag of the music bar and a click on the hints box, and a second
// start comes up with those values; the trophy shelf shows the trophy held;
// the credits open and "Back" returns to the menu.
#include "EndToEnd.h"
#include "GameRun.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <SimpleIni.h>

#include <filesystem>
#include <memory>

namespace {

using e2e::ClickAt;
using e2e::Move;
using Shot = e2e::LogicalShot;

struct Layout {
    int W, H;
};

std::string Key(const std::string& file, const char* section, const char* key)
{
    CSimpleIniA ini(false, false, false);
    ini.LoadFile(file.c_str());
    return ini.GetValue(section, key, "");
}

class WindowsRun : public ::testing::TestWithParam<Layout> {};

TEST_P(WindowsRun, OptionsTrophiesAndCreditsFromTheMenu)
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
    auto shot = [&](const char* name) { return shots + "/windows-" + tag + "-" + name + ".png"; };

    // Ann is the current player and holds the first arcade trophy; the game
    // runs in a window with the first start's settings.
    std::string progress = "[PROFILE]\nPCL=0\nTP=none\n";
    for (const char* k : {"T_R",  "T_A0", "T_A1", "T_A2", "T_P0", "T_P1", "T_P2", "T_C0", "T_C1", "T_C2", "T_S0",
                          "T_S1", "T_S2", "T_S3", "T_S4", "T_S5", "SH_0", "SH_1", "SH_2", "SH_3", "SH_4", "SH_5"})
        progress += std::string(k) + (std::string(k) == "T_A0" ? "=1\n" : "=0\n");
    std::string list = "[MARWENTIDE PROFILES]\nCurrentPr=0\nPr_0=Ann\n";
    for (int n = 1; n < 5; n++)
        list += "Pr_" + std::to_string(n) + "=none\n";
    list += "HasPr_0=1\n";
    for (int n = 1; n < 5; n++)
        list += "HasPr_" + std::to_string(n) + "=0\n";
    auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::create_directories(save);
        FILE* f = fopen((save + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    };
    write("ProfileList.ini", list);
    write("Ann.ini", progress);
    write("Config.ini", "[MARWENTIDE_CONFIG]\nFullScreen=0\nMusicVol=0.8\nSoundVol=1\nLang=0\nHint=1\n");

    const int d = L.W <= 800 ? 96 : 0;
    const float X = float(L.W / 2 - 256 - d), Y = float(L.H / 2 - 256);                       // options and credits
    const float TX = float(L.W / 2 - 350), TY = float(L.H / 2 - 280 - (L.W <= 800 ? 22 : 0)); // trophies
    auto button = [&](int i, float& bx, float& by) {
        bx = float(L.W - 220) + 100;
        by = float(L.H - 96 - 62 * i + (L.W <= 800 ? 32 : 0)) + 27;
    };
    float bx[5], by[5];
    for (int i = 0; i < 5; i++)
        button(i, bx[i], by[i]);

    std::string first = "0 move 5000 5000\n130 key 32\n200 shot " + shot("menu") + "\n";
    first += ClickAt(205, bx[3], by[3]); // Options
    // A drag along the music bar, released off the window.
    first += Move(250, X + 220, Y + 136) + "252 press left\n";
    for (int f = 254, px = 240; px <= 330; f += 2, px += 10)
        first += Move(f, X + float(px), Y + 136);
    first += "275 shot " + shot("dragging") + "\n";
    first += Move(276, X + 560, Y + 20) + "278 release left\n";
    first += ClickAt(285, X + 117, Y + 321); // the hints box
    first += Move(295, X + 600, Y + 200);
    first += "300 shot " + shot("options") + "\n";
    first += ClickAt(305, bx[0], by[0]);    // Back
    first += ClickAt(345, bx[2], by[2]);    // Trophies
    first += Move(395, TX + 400, TY + 140); // over the arcade family
    first += "400 shot " + shot("trophies") + "\n";
    first += ClickAt(405, bx[0], by[0]);
    first += ClickAt(445, bx[1], by[1]); // Credits
    first += "495 shot " + shot("credits") + "\n";
    first += ClickAt(500, bx[0], by[0]);
    first += Move(506, 5, 5);
    first += "560 shot " + shot("menu-again") + "\n570 close\n";
    ASSERT_EQ(e2e::RunGame(home.Path(), scratch.Write("first.txt", first), display), 0);

    // The drag was saved once it ended, the hints box at once.
    const std::string config = save + "/Config.ini";
    EXPECT_NEAR(std::stof(Key(config, "MARWENTIDE_CONFIG", "MusicVol")), 150.0f / 370, 0.01);
    EXPECT_EQ(Key(config, "MARWENTIDE_CONFIG", "SoundVol"), "1");
    EXPECT_EQ(Key(config, "MARWENTIDE_CONFIG", "Hint"), "0");
    EXPECT_EQ(Key(config, "MARWENTIDE_CONFIG", "FullScreen"), "0");

    {
        Shot menu(shot("menu"), L.W, L.H), options(shot("options"), L.W, L.H), trophies(shot("trophies"), L.W, L.H),
            credits(shot("credits"), L.W, L.H), again(shot("menu-again"), L.W, L.H);
        ASSERT_TRUE(menu.ok && options.ok && trophies.ok && credits.ok && again.ok) << IMG_GetError();
        // The options window covers the middle of the screen; its music bar
        // is filled to a bit over a third, the rest of the bar is empty.
        EXPECT_GT(options.Difference(menu, int(X) + 40, int(Y) + 40, 400, 300), 20);
        EXPECT_GT(options.Mean(int(X) + 190, int(Y) + 128, 60, 16),
                  options.Mean(int(X) + 400, int(Y) + 128, 60, 16) + 60);
        // The held arcade trophy stands where the empty place of the puzzle
        // family's first tier stands one shelf lower; its title shows above.
        double held = 0, empty = 0;
        for (int j = 0; j < 64; j++)
            for (int i = 0; i < 64; i++) {
                int r, g, b, r2, g2, b2;
                trophies.At(int(TX) + 352 + i, int(TY) + 174 + j, &r, &g, &b);
                trophies.At(int(TX) + 352 + i, int(TY) + 378 + j, &r2, &g2, &b2);
                held += std::abs(r - g) + std::abs(g - b);
                empty += std::abs(r2 - g2) + std::abs(g2 - b2);
            }
        EXPECT_NE(held, empty);
        EXPECT_GT(trophies.White(int(TX) + 352, int(TY) + 200, 200, 32), 40);
        // The credits panel covers the middle; Back takes it away again (the
        // backdrop behind moves, so the menu is not compared pixel for pixel).
        EXPECT_GT(credits.Difference(menu, int(X) + 40, int(Y) + 120, 400, 300), 20);
        EXPECT_GT(again.Difference(credits, int(X) + 40, int(Y) + 120, 400, 300), 20);
        EXPECT_LT(again.Difference(menu, int(X) + 40, int(Y) + 120, 400, 300),
                  again.Difference(credits, int(X) + 40, int(Y) + 120, 400, 300));
    }

    // A second start comes up with the saved values: the same fill and the
    // hints box unticked.
    std::string second = "0 move 5000 5000\n130 key 32\n";
    second += ClickAt(205, bx[3], by[3]);
    second += Move(240, X + 600, Y + 200);
    second += "300 shot " + shot("options-again") + "\n310 close\n";
    ASSERT_EQ(e2e::RunGame(home.Path(), scratch.Write("second.txt", second), display), 0);
    Shot options(shot("options"), L.W, L.H), optionsAgain(shot("options-again"), L.W, L.H);
    ASSERT_TRUE(options.ok && optionsAgain.ok);
    EXPECT_LT(optionsAgain.Difference(options, int(X) + 180, int(Y) + 120, 300, 32), 2);
    EXPECT_LT(optionsAgain.Difference(options, int(X) + 96, int(Y) + 300, 42, 42), 2);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WindowsRun, ::testing::Values(Layout{800, 600}, Layout{1280, 720}),
                         [](const testing::TestParamInfo<Layout>& info) {
                             return "W" + std::to_string(info.param.W) + "x" + std::to_string(info.param.H);
                         });

} // namespace
