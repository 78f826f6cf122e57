// The real game binary plays a level: started from its game-mode file, it
// shows the level's tutorial page, the page closes on its Close button, the
// board fades in, and a swap made by two clicks changes the board. Run in
// every layout: headless in a window (the offscreen driver's display modes
// give the 800x600 layout), and on virtual displays of 1280x720 and
// 1024x768 where Xvfb is installed.
#include "GameRun.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace e2e;
using mwt_test::Lines;

namespace {

struct Screen {
    int W, H;
    bool virtualDisplay;
    int originX, originY, spacing; // the board's placement in this layout
};

std::string ScreenName(const ::testing::TestParamInfo<Screen>& info)
{
    return std::to_string(info.param.W) + "x" + std::to_string(info.param.H);
}

// The mean colour of a square of 12 pixels around a point.
struct Mean {
    int r = 0, g = 0, b = 0;
};
Mean MeanAround(const Picture& p, int cx, int cy)
{
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = cy - 6; y < cy + 6; y++)
        for (int x = cx - 6; x < cx + 6; x++) {
            const Uint32 c = p.At(x, y);
            r += (c >> 16) & 0xFF;
            g += (c >> 8) & 0xFF;
            b += c & 0xFF;
            n++;
        }
    return {int(r / n), int(g / n), int(b / n)};
}

class PlayedLevel : public ::testing::TestWithParam<Screen> {
protected:
    // Where the game's hit test sees a cell's centre, in the script's
    // (engine) coordinates: the cursor's tip is 10 and 3 pixels off.
    int CellX(int x) const { return (x + 1) * GetParam().spacing + GetParam().originX - 15; }
    int CellY(int y) const { return (y + 1) * GetParam().spacing + GetParam().originY - 15; }
};

TEST_P(PlayedLevel, ShowsItsPageClosesItAndTakesASwap)
{
    if (!mwt_test::PacksBuilt())
        GTEST_SKIP() << "no asset packs in the game folder (content build off?)";
    const Screen s = GetParam();
    std::unique_ptr<VirtualDisplay> display;
    Env env = {{"MWT_START_LEVEL", "story:\\Data\\GameModes\\Story\\L05.mwg"}};
    if (s.virtualDisplay) {
        display = std::make_unique<VirtualDisplay>(s.W, s.H);
        if (!display->Ok())
            GTEST_SKIP() << "no virtual display (Xvfb) for the " << s.W << "x" << s.H << " layout";
        for (const auto& e : display->Env())
            env.push_back(e);
    }
    mwt_test::TempHome home;
    mwt_test::TempDir scratch;
    // Windowed (the screenshots then show the layout's own pixels), no hints.
    const std::string config = home.Documents() + "/Mwt_Saves_2/Config.ini";
    std::filesystem::create_directories(home.Documents() + "/Mwt_Saves_2");
    std::ofstream(config) << "[MARWENTIDE_CONFIG]\nFullScreen = 0\nMusicVol = 0\nSoundVol = 0\nLang = 0\nHint = 0\n";
    const std::string dir = mwt_test::ShotFolder(scratch.Path());
    const std::string tag = "/level_" + ScreenName({s, 0}) + "_";
    const std::string page = dir + tag + "page.png", board = dir + tag + "board.png", moving = dir + tag + "moving.png",
                      after = dir + tag + "after.png";
    // The level's board (a fixed map) has a red tile in cell (0, 5) beside
    // two red ones above cell (1, 5): swapping (0, 5) and (1, 5) makes a line.
    const int top = s.H / 2 - 256;
    const std::string closeAt = std::to_string(s.W / 2 + 10) + " " + std::to_string(top + 455 + 3);
    const std::string a = std::to_string(CellX(0) + 1) + " " + std::to_string(CellY(5) + 1);
    const std::string b = std::to_string(CellX(1) + 1) + " " + std::to_string(CellY(5) + 1);
    // 0.016 s frames: the load and the level start run in frame 62; the page
    // has slid up by frame 100; once closed it slides out and the board fades
    // in within about 45 frames.
    const std::string script = scratch.Write("run.txt", "0 move 5000 5000\n"
                                                        "140 shot " +
                                                            page +
                                                            "\n"
                                                            "150 move " +
                                                            closeAt +
                                                            "\n"
                                                            "152 press left\n"
                                                            "154 release left\n"
                                                            "215 shot " +
                                                            board +
                                                            "\n"
                                                            "220 move " +
                                                            a +
                                                            "\n"
                                                            "222 press left\n"
                                                            "224 release left\n"
                                                            "230 move " +
                                                            b +
                                                            "\n"
                                                            "232 press left\n"
                                                            "234 release left\n"
                                                            "237 shot " +
                                                            moving +
                                                            "\n"
                                                            "330 shot " +
                                                            after +
                                                            "\n"
                                                            "340 close\n");
    ASSERT_EQ(RunGame(home.Path(), script, env), 0);
    const std::vector<std::string> log = Lines(mwt_test::ReadFile(home.Documents() + "/Mwt_Saves_2/Mwt_2.log"));
    EXPECT_GE(Find(log, "Loading complete."), 0);

    Picture pg, bd, mv, af;
    ASSERT_TRUE(LoadPicture(page, pg));
    ASSERT_TRUE(LoadPicture(board, bd));
    ASSERT_TRUE(LoadPicture(moving, mv));
    ASSERT_TRUE(LoadPicture(after, af));
    ASSERT_EQ(pg.w, s.W) << "the layout the game chose";
    ASSERT_EQ(pg.h, s.H);

    // The page: white text at the top of the window, a picture under it; the
    // board is still faded out around it.
    int text = 0;
    for (int y = top + 48; y < top + 200; y++)
        for (int x = s.W / 2 - 208; x < s.W / 2 + 208; x++)
            text += pg.Brightness(x, y) > 600;
    EXPECT_GT(text, 500) << "the page text";
    int windowChanged = 0, samples = 0;
    for (int y = top + 20; y < top + 500; y += 16)
        for (int x = s.W / 2 - 236; x < s.W / 2 + 236; x += 16) {
            samples++;
            windowChanged += std::abs(pg.Brightness(x, y) - bd.Brightness(x, y)) > 60;
        }
    EXPECT_GT(windowChanged, samples / 2) << "the window is gone after Close";
    // Under the page the left column's cells show the backdrop, not yet
    // their tiles.
    int unfaded = 0;
    for (int y = 0; y < 10; y++)
        unfaded += std::abs(pg.Brightness(CellX(0), CellY(y)) - bd.Brightness(CellX(0), CellY(y))) > 40;
    EXPECT_GE(unfaded, 5) << "the board has not faded in under the page";
    EXPECT_GT(bd.Brightness(CellX(0), CellY(0)), 90) << "the board after the page closed";

    // The swap: the red tile moves right into the line, which bursts; the
    // green tile from (1, 5) takes its place.
    const Mean redBefore = MeanAround(bd, CellX(0), CellY(5)), greenBefore = MeanAround(bd, CellX(1), CellY(5));
    EXPECT_GT(redBefore.r, redBefore.g + 40) << "cell (0, 5) starts red";
    EXPECT_GT(greenBefore.g, greenBefore.r + 20) << "cell (1, 5) starts green";
    const Mean greenAfter = MeanAround(af, CellX(0), CellY(5));
    EXPECT_GT(greenAfter.g, greenAfter.r + 20) << "the green tile stands in cell (0, 5)";
    int columnChanged = 0;
    for (int y = 0; y <= 5; y++) {
        const Mean m0 = MeanAround(bd, CellX(1), CellY(y)), m1 = MeanAround(af, CellX(1), CellY(y));
        columnChanged += std::abs(m0.r - m1.r) + std::abs(m0.g - m1.g) + std::abs(m0.b - m1.b) > 40;
    }
    EXPECT_GE(columnChanged, 3) << "the column above the line fell";
    // Half way through the swap the tile is between the cells.
    const Mean between = MeanAround(mv, (CellX(0) + CellX(1)) / 2, CellY(5));
    const Mean gap = MeanAround(bd, (CellX(0) + CellX(1)) / 2, CellY(5));
    EXPECT_GT(std::abs(between.r - gap.r) + std::abs(between.g - gap.g), 40) << "a tile is on its way";
    // Far from the swap nothing moved.
    const Mean far0 = MeanAround(bd, CellX(12), CellY(0)), far1 = MeanAround(af, CellX(12), CellY(0));
    EXPECT_LT(std::abs(far0.r - far1.r) + std::abs(far0.g - far1.g) + std::abs(far0.b - far1.b), 30);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PlayedLevel,
                         ::testing::Values(Screen{800, 600, false, 76, 47, 47}, Screen{1280, 720, true, 243, 41, 59},
                                           Screen{1024, 768, true, 115, 65, 59}),
                         ScreenName);

} // namespace
