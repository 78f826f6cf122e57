// The real game binary on a fresh home folder: a new player starts the
// relaxed story, answers the hint question, reads the first scenes (Next),
// steps through the gate's portal into the next scene and enters the first
// level, which opens its first page; a second start resumes the story at
// that level without asking again. 800x600 runs on SDL's offscreen driver, 1280x720 on a virtual X
// display when there is one.
#include "EndToEnd.h"
#include "TestSupport.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <SimpleIni.h>

#include <memory>

namespace {

using namespace e2e;

struct Layout {
    int W, H;
};

class StoryRun : public ::testing::TestWithParam<Layout> {};

TEST_P(StoryRun, NewPlayerReadsTheFirstScenesIntoTheFirstLevelAndResumesThere)
{
    if (!mwt_test::PacksBuilt())
        GTEST_SKIP() << "no asset packs in the game folder (content build off?)";
    const Layout L = GetParam();
    const LayoutDisplay screen(L.W, L.H);
    if (!screen.Ok())
        GTEST_SKIP() << "no X server of " << L.W << "x" << L.H << " (Xvfb) for this layout";
    const Env display = screen.Env();
    mwt_test::TempHome home;
    mwt_test::TempDir scratch;
    const std::string save = home.Documents() + "/Mwt_Saves_2";
    const std::string tag = std::to_string(L.W) + "x" + std::to_string(L.H);
    const char* keep = getenv("MWT_KEEP_SHOTS");
    const std::string shots = keep && *keep ? std::string(keep) : scratch.Path();
    auto shot = [&](const char* name) { return shots + "/story-run-" + tag + "-" + name + ".png"; };

    float newGameX, newGameY, relaxedX, relaxedY;
    MenuButton(L.W, L.H, 4, newGameX, newGameY);
    MenuButton(L.W, L.H, 3, relaxedX, relaxedY);
    // The story window's "Next" in its bottom-right corner, the hint
    // question's Yes, and the gate's portal on the backdrop picture.
    const bool large = L.W > 800;
    const float nextX = float(L.W) - (large ? 90.0f : 75.0f), nextY = float(L.H) - (large ? 25.0f : 20.0f);
    const float yesX = float(L.W / 2 - 110), yesY = float(L.H / 2 + 26 + 27);
    const float portalX = large ? float(L.W / 2 - 640 + 654) : float(L.W / 2 - 500 + 654 / 1.28);
    const float portalY = large ? 346.0f : float(346 / 1.28);

    std::string first = "0 move 5000 5000\n130 key 32\n" + NewPlayerAnn(180, L.W, L.H);
    first += ClickAt(285, newGameX, newGameY);
    first += ClickAt(315, relaxedX, relaxedY);
    first += "345 shot " + shot("hint-question") + "\n";
    first += ClickAt(350, yesX, yesY);
    first += Move(360, 5, 5);
    first += "400 shot " + shot("scene-00") + "\n";
    first += ClickAt(405, nextX, nextY);
    first += Move(412, 5, 5) + "425 shot " + shot("scene-01") + "\n";
    first += ClickAt(430, portalX, portalY);
    first += "450 shot " + shot("scene-02") + "\n";
    first += ClickAt(455, nextX, nextY) + ClickAt(475, nextX, nextY);
    first += "495 shot " + shot("scene-04") + "\n";
    first += ClickAt(500, nextX, nextY);
    first += Move(510, 5, 5) + "570 shot " + shot("level") + "\n580 close\n";
    ASSERT_EQ(RunGame(home.Path(), scratch.Write("first.txt", first), display), 0);

    CSimpleIniA config(false, false, false);
    ASSERT_GE(config.LoadFile((save + "/Config.ini").c_str()), 0);
    EXPECT_STREQ(config.GetValue("MARWENTIDE_CONFIG", "Hint", ""), "1");
    CSimpleIniA ann(false, false, false);
    ASSERT_GE(ann.LoadFile((save + "/Ann.ini").c_str()), 0);
    EXPECT_STREQ(ann.GetValue("PROFILE", "TP", ""), "\\Data\\GameModes\\Story\\L01.mwg");
    {
        LogicalShot question(shot("hint-question"), L.W, L.H), s00(shot("scene-00"), L.W, L.H),
            s01(shot("scene-01"), L.W, L.H), s02(shot("scene-02"), L.W, L.H), s04(shot("scene-04"), L.W, L.H),
            level(shot("level"), L.W, L.H);
        ASSERT_TRUE(question.ok && s00.ok && s01.ok && s02.ok && s04.ok && level.ok) << IMG_GetError();
        // The question's window holds white text; each scene's subtitle is
        // white in its box, and each scene says something else.
        EXPECT_GT(question.White(L.W / 2 - 200, L.H / 2 - 140, 400, 100), 40);
        const int tx = 288, ty = L.H - 134, tw = L.W - 310 - 120, th = 60;
        for (const LogicalShot* s : {&s00, &s01, &s02, &s04})
            EXPECT_GT(s->White(tx, ty, tw, th), 100);
        EXPECT_GT(s01.Difference(s00, tx, ty, tw, th), 5.0);
        EXPECT_GT(s02.Difference(s01, tx, ty, tw, th), 5.0);
        // The portrait beside the text, the hint box of the first scene.
        EXPECT_GT(s00.Mean(40, L.H - 200, 160, 160), 150);
        EXPECT_GT(s00.White(L.W / 2 - 200, 10, 400, 60), 40);
        // In the level the story window has gone.
        EXPECT_GT(level.Difference(s00, tx, ty, tw, th), 20.0);
    }

    // Second start: the relaxed story goes straight back to the stored level.
    std::string second = "0 move 5000 5000\n130 key 32\n";
    second += ClickAt(200, newGameX, newGameY);
    second += ClickAt(230, relaxedX, relaxedY);
    second += Move(240, 5, 5) + "300 shot " + shot("resumed") + "\n310 close\n";
    ASSERT_EQ(RunGame(home.Path(), scratch.Write("second.txt", second), display), 0);
    LogicalShot resumed(shot("resumed"), L.W, L.H), question(shot("hint-question"), L.W, L.H),
        level(shot("level"), L.W, L.H);
    ASSERT_TRUE(resumed.ok && question.ok && level.ok);
    // No hint question this time: the level opens with the same first page
    // as in the first run.
    const int wx = L.W / 2 - 200, wy = L.H / 2 - 200, ww = 400, wh = 300;
    EXPECT_LT(resumed.Difference(level, wx, wy, ww, wh), 3.0);
    EXPECT_GT(resumed.Difference(question, wx, wy, ww, wh), 20.0);
    CSimpleIniA again(false, false, false);
    ASSERT_GE(again.LoadFile((save + "/Ann.ini").c_str()), 0);
    EXPECT_STREQ(again.GetValue("PROFILE", "TP", ""), "\\Data\\GameModes\\Story\\L01.mwg");
}

INSTANTIATE_TEST_SUITE_P(Layouts, StoryRun, ::testing::Values(Layout{800, 600}, Layout{1280, 720}),
                         [](const testing::TestParamInfo<Layout>& info) {
                             return "W" + std::to_string(info.param.W) + "x" + std::to_string(info.param.H);
                         });

} // namespace
