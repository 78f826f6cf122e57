// The real game binary on a fresh home folder: a new player starts the
// relaxed story, answers the hint question, reads the first scenes (Next),
// watches the gate's four lights come on and its portal open, grow and carry
// the story into the next scene, and enters the first level, which opens its
// first page; a second start resumes the story at that level without asking
// again. A timed run into the finale shows the fireballs, the explosions and
// the fall, ends on the credits and keeps the relaxed trophy. 800x600 runs on
// SDL's offscreen driver, 1280x720 on a virtual X display when there is one.
#include "EndToEnd.h"
#include "TestSupport.h"

#include "GameFlow.h"
#include "main.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <SimpleIni.h>

#include <memory>

namespace {

using namespace e2e;

struct Layout {
    int W, H;
};

// A run of the game in one layout on a fresh home, its screenshots kept in
// MWT_KEEP_SHOTS when that names a folder.
class StoryRun : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override
    {
        if (!mwt_test::PacksBuilt())
            GTEST_SKIP() << "no asset packs in the game folder (content build off?)";
        screen = std::make_unique<LayoutDisplay>(L.W, L.H);
        if (!screen->Ok())
            GTEST_SKIP() << "no X server of " << L.W << "x" << L.H << " (Xvfb) for this layout";
        shots = mwt_test::ShotFolder(scratch.Path());
    }
    std::string shot(const char* name) const
    {
        return shots + "/story-run-" + std::to_string(L.W) + "x" + std::to_string(L.H) + "-" + name + ".png";
    }
    e2e::Env display() const { return screen->Env(); }

    const Layout L = GetParam();
    const bool large = L.W > 800;
    std::unique_ptr<LayoutDisplay> screen;
    mwt_test::TempHome home;
    mwt_test::TempDir scratch;
    const std::string save = home.Documents() + "/Mwt_Saves_2";
    std::string shots;
    // The story window's "Next" in its bottom-right corner.
    const float nextX = float(L.W) - (large ? 90.0f : 75.0f), nextY = float(L.H) - (large ? 25.0f : 20.0f);
};

TEST_P(StoryRun, NewPlayerReadsTheFirstScenesThroughTheGateIntoTheFirstLevelAndResumesThere)
{
    float newGameX, newGameY, relaxedX, relaxedY;
    MenuButton(L.W, L.H, 4, newGameX, newGameY);
    MenuButton(L.W, L.H, 3, relaxedX, relaxedY);
    // The hint question's Yes.
    const float yesX = float(L.W / 2 - 110), yesY = float(L.H / 2 + 26 + 27);

    std::string first = "0 move 5000 5000\n130 key 32\n" + NewPlayerAnn(180, L.W, L.H);
    first += ClickAt(285, newGameX, newGameY);
    first += ClickAt(315, relaxedX, relaxedY);
    first += "345 shot " + shot("hint-question") + "\n";
    first += ClickAt(350, yesX, yesY);
    first += Move(360, 5, 5);
    first += "400 shot " + shot("scene-00") + "\n";
    // Scene 01 loads at about frame 410: its lights come on 1, 90, 180 and
    // 270 frames later, the portal opens at 360 and reaches its full size
    // some 40 frames after, stays 100 frames, then grows over the screen for
    // 48 frames and the next scene loads, at about frame 960.
    first += ClickAt(405, nextX, nextY);
    first += Move(412, 5, 5) + "425 shot " + shot("scene-01") + "\n";
    first += "540 shot " + shot("gate-two-lights") + "\n";
    first += "720 shot " + shot("gate-four-lights") + "\n";
    first += "860 shot " + shot("gate-portal") + "\n";
    first += "940 shot " + shot("gate-rush") + "\n";
    first += "1000 shot " + shot("scene-02") + "\n";
    first += ClickAt(1005, nextX, nextY) + Move(1012, 5, 5) + "1020 shot " + shot("scene-03") + "\n";
    first += ClickAt(1025, nextX, nextY);
    first += "1045 shot " + shot("scene-04") + "\n";
    first += ClickAt(1050, nextX, nextY);
    first += Move(1060, 5, 5) + "1120 shot " + shot("level") + "\n1130 close\n";
    ASSERT_EQ(RunGame(home.Path(), scratch.Write("first.txt", first), display()), 0);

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
    {
        // The gate opening, against the first scene on the same picture.
        LogicalShot s00(shot("scene-00"), L.W, L.H), two(shot("gate-two-lights"), L.W, L.H),
            four(shot("gate-four-lights"), L.W, L.H), portal(shot("gate-portal"), L.W, L.H),
            rush(shot("gate-rush"), L.W, L.H), s02(shot("scene-02"), L.W, L.H), s03(shot("scene-03"), L.W, L.H);
        ASSERT_TRUE(two.ok && four.ok && portal.ok && rush.ok && s02.ok && s03.ok) << IMG_GetError();
        const int c = L.W / 2;
        // The lamps on the gate, against the gate at rest in the next scene:
        // the first two lit after 90 frames, the other two only later.
        struct Lamp {
            int x, y;
        };
        const Lamp lamps[4] = {large ? Lamp{c - 102, 335} : Lamp{319, 263}, large ? Lamp{c - 84, 230} : Lamp{334, 179},
                               large ? Lamp{c + 38, 161} : Lamp{430, 127}, large ? Lamp{c + 113, 228} : Lamp{489, 180}};
        auto glow = [&](const LogicalShot& s, const Lamp& l) { return s.Mean(l.x - 6, l.y - 6, 12, 12); };
        for (int i = 0; i < 4; i++) {
            SCOPED_TRACE(i);
            if (i < 2) {
                EXPECT_GT(glow(two, lamps[i]), glow(s02, lamps[i]) + 60);
            } else {
                EXPECT_LT(glow(two, lamps[i]), glow(s02, lamps[i]) + 30);
            }
            EXPECT_GT(glow(four, lamps[i]), glow(s02, lamps[i]) + 60);
        }
        // The portal inside the gate's ring, then over the whole screen.
        const int px = large ? c + 14 : 411, py = large ? 346 : 255, pr = large ? 50 : 40;
        EXPECT_GT(portal.Difference(four, px - pr, py - pr, 2 * pr, 2 * pr), 40.0);
        EXPECT_GT(rush.Mean(c - 150, py - 60, 300, 120), 600);
        // Adam beside the gate while the lights come on; the next scene shows
        // the gate at rest, without him.
        const int ax = large ? c + 140 : c + 110, ay = large ? 300 : 220;
        EXPECT_GT(four.Difference(s02, ax, ay, 100, 120), 30.0);
        // Then he stands there in flames.
        EXPECT_GT(s03.Difference(s02, ax, ay, 100, 120), 30.0);
        EXPECT_GT(s03.Difference(four, ax, ay, 100, 120), 15.0);
        EXPECT_GT(portal.Mean(px - pr, py - pr, 2 * pr, 2 * pr), s02.Mean(px - pr, py - pr, 2 * pr, 2 * pr) + 60);
    }

    // Second start: the relaxed story goes straight back to the stored level.
    std::string second = "0 move 5000 5000\n130 key 32\n";
    second += ClickAt(200, newGameX, newGameY);
    second += ClickAt(230, relaxedX, relaxedY);
    second += Move(240, 5, 5) + "300 shot " + shot("resumed") + "\n310 close\n";
    ASSERT_EQ(RunGame(home.Path(), scratch.Write("second.txt", second), display()), 0);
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

// The finale, reached from the menu as the story reaches it: a frame hook
// loads its first scene in timed play once the new player is in the menu.
int PlayFinale()
{
    static int frame;
    frame = 0;
    FrameTestHook = [](float) {
        if (++frame == 280 && currentState == gsMenu) {
            IsStory = true;
            IsTimedMode = true;
            LoadScenery("\\Data\\Scenery\\17.scn");
        }
    };
    return WinMain();
}

TEST_P(StoryRun, TheFinalesFireballsExplosionsAndFallEndOnTheCreditsWithTheRelaxedTrophy)
{
    // Scene 17 loads at frame 280 and fades in for a second. Next at 380
    // brings the first fireball (about 90 frames in flight, then a 60-frame
    // explosion); Next at 545 the second (about 85 frames, then the
    // explosion, the fall some 56 frames into it, and the stone ground).
    std::string run = "0 move 5000 5000\n130 key 32\n" + NewPlayerAnn(180, L.W, L.H);
    run += "370 shot " + shot("finale-17") + "\n";
    run += ClickAt(380, nextX, nextY) + Move(388, 5, 5);
    run += "430 shot " + shot("finale-fireball-1") + "\n";
    run += "485 shot " + shot("finale-explosion-1") + "\n";
    run += ClickAt(545, nextX, nextY) + Move(553, 5, 5);
    run += "600 shot " + shot("finale-fireball-2") + "\n";
    run += "655 shot " + shot("finale-explosion-2") + "\n";
    run += "702 shot " + shot("finale-fall") + "\n";
    run += "760 shot " + shot("finale-ground") + "\n";
    // The last scene fades in on black for a second before its Next.
    run += ClickAt(770, nextX, nextY) + ClickAt(790, nextX, nextY) + ClickAt(870, nextX, nextY);
    run += Move(880, 5, 5) + "940 shot " + shot("finale-credits") + "\n950 close\n";
    ASSERT_EQ(RunGame(home.Path(), scratch.Write("finale.txt", run), display(), PlayFinale), 0);

    CSimpleIniA ann(false, false, false);
    ASSERT_GE(ann.LoadFile((save + "/Ann.ini").c_str()), 0);
    EXPECT_STREQ(ann.GetValue("PROFILE", "T_R", ""), "1");

    LogicalShot s17(shot("finale-17"), L.W, L.H), ball1(shot("finale-fireball-1"), L.W, L.H),
        blast1(shot("finale-explosion-1"), L.W, L.H), ball2(shot("finale-fireball-2"), L.W, L.H),
        blast2(shot("finale-explosion-2"), L.W, L.H), fall(shot("finale-fall"), L.W, L.H),
        ground(shot("finale-ground"), L.W, L.H), credits(shot("finale-credits"), L.W, L.H);
    ASSERT_TRUE(s17.ok && ball1.ok && blast1.ok && ball2.ok && blast2.ok && fall.ok && ground.ok && credits.ok)
        << IMG_GetError();
    const int c = L.W / 2;
    // The first fireball's trail, from the left creature toward the forest.
    const int t1x = large ? c - 300 : 150, t1y = large ? 225 : 170;
    EXPECT_GT(ball1.Difference(s17, t1x - 60, t1y - 30, 120, 60), 15.0);
    // Its explosion on the target.
    const int e1x = large ? c - 424 : 65, e1y = large ? 248 : 190;
    EXPECT_GT(blast1.Difference(s17, std::max(0, e1x - 50), e1y - 50, 100, 100), 40.0);
    // The second fireball on its way down to the right.
    const int t2x = large ? c + 50 : 460, t2y = large ? 500 : 440;
    EXPECT_GT(ball2.Difference(s17, t2x - 60, t2y - 60, 120, 120), 15.0);
    // The second explosion lights the whole middle of the screen.
    EXPECT_GT(blast2.Mean(c - 200, L.H / 2 - 150, 400, 200), s17.Mean(c - 200, L.H / 2 - 150, 400, 200) + 60);
    // The forest falls away and the stone ground fills the screen.
    const int gx = c - (large ? 600 : 380), gy = 60, gw = large ? 500 : 300, gh = L.H / 2;
    EXPECT_GT(fall.Difference(s17, gx, gy, gw, gh), 30.0);
    EXPECT_GT(ground.Difference(s17, gx, gy, gw, gh), 30.0);
    EXPECT_GT(ground.Difference(fall, gx, gy, gw, gh), 10.0);
    // The credits panel over the menu after the last scene.
    EXPECT_GT(credits.Difference(ground, c - 200, L.H / 2 - 150, 400, 300), 30.0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, StoryRun, ::testing::Values(Layout{800, 600}, Layout{1280, 720}),
                         [](const testing::TestParamInfo<Layout>& info) {
                             return "W" + std::to_string(info.param.W) + "x" + std::to_string(info.param.H);
                         });

} // namespace
