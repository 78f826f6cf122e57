// The backdrops in the running game, in every screen size: the menu over the
// gate with its light streaks and bugs moving, and an arcade and a puzzle
// level over their backdrops, the arcade one greyed behind the board.
//
// Each size runs on a virtual X server (Xvfb) of that size, which offers the
// game just that display mode; without one, 800x600 runs under SDL's
// offscreen driver and the larger sizes are skipped. MWT_KEEP_SHOTS=<folder> keeps the screenshots.
#include "GameRun.h"
#include "TestSupport.h"

#include "GameFlow.h"
#include "main.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Layout {
    int W, H;
};

// Where the screenshots go: MWT_KEEP_SHOTS, or a scratch folder.
class ShotFolder {
public:
    ShotFolder() : path(mwt_test::ShotFolder(scratch.Path())) {}
    std::string File(const std::string& name) const { return path + "/" + name; }

private:
    mwt_test::TempDir scratch;
    std::string path;
};

int Brightness(unsigned p) { return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF); }

class Backdrops : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override
    {
        if (!mwt_test::PacksBuilt())
            GTEST_SKIP() << "the game's packs were not built";
        const Layout l = GetParam();
        screen = std::make_unique<e2e::VirtualDisplay>(l.W, l.H);
        if (!screen->Ok() && l.W != 800)
            GTEST_SKIP() << "no virtual X server for " << l.W << "x" << l.H;
    }
    // Without a virtual display the run uses SDL's offscreen driver, whose
    // display makes the game choose 800x600 (its window, and so the
    // screenshots, may be larger).
    bool Offscreen() const { return !screen->Ok(); }
    e2e::Env Display() const { return screen->Ok() ? screen->Env() : e2e::Env{}; }
    std::string Shot(const std::string& name) const
    {
        return shots.File(name + "_" + std::to_string(GetParam().W) + "x" + std::to_string(GetParam().H) + ".png");
    }
    void Load(const std::string& file, mwt_test::ArgbPicture& pic) const
    {
        ASSERT_TRUE(mwt_test::LoadPictureFile(file, pic)) << file;
        if (Offscreen()) {
            ASSERT_EQ(pic.w * 3, pic.h * 4) << file;
        } else {
            ASSERT_EQ(pic.w, GetParam().W) << file;
            ASSERT_EQ(pic.h, GetParam().H) << file;
        }
    }

    std::unique_ptr<e2e::VirtualDisplay> screen;
    ShotFolder shots;
    mwt_test::TempHome home;
};

// 0.016 s frames: the load runs in frame 62 and backdrop 1 has faded in by
// frame 124; a key skips the splash screens to the menu.
TEST_P(Backdrops, TheMenuStandsOnTheGateWithMovingStreaksAndBugs)
{
    const std::string first = Shot("menu_a"), second = Shot("menu_b");
    mwt_test::TempDir scratch;
    const std::string script = scratch.Write("run.txt", "0 move 5000 5000\n130 key 32\n"
                                                        "200 shot " + first + "\n"
                                                        "260 shot " + second + "\n"
                                                        "262 close\n");
    ASSERT_EQ(e2e::RunGame(home.Path(), script, Display()), 0);
    mwt_test::ArgbPicture a, b;
    Load(first, a);
    Load(second, b);
    if (HasFatalFailure())
        return;
    // The picture fills the screen: no black rows or columns at the edges.
    int dark = 0, samples = 0, moved = 0;
    for (int y = 2; y < a.h; y += 12)
        for (int x = 2; x < a.w; x += 12) {
            samples++;
            dark += Brightness(a.At(x, y)) < 30;
            moved += std::abs(Brightness(a.At(x, y)) - Brightness(b.At(x, y))) > 12;
        }
    EXPECT_LT(dark, samples / 50) << "the backdrop does not fill the screen";
    for (int y : {1, a.h / 2, a.h - 2})
        for (int x : {1, a.w / 2, a.w - 2})
            EXPECT_GT(Brightness(a.At(x, y)), 30) << x << "," << y;
    // The streaks pulse over the middle and the bugs drift: a second later
    // a good part of the picture has changed, but not all of it.
    EXPECT_GT(moved, samples / 20);
    EXPECT_LT(moved, samples * 9 / 10);
}

// A level started by a frame hook at `startFrame` (as the menu's buttons do),
// after the hook moved the menu to the level's backdrop at frame 140 so that
// the shot at frame 215 shows that backdrop in the menu.
int PlayLevel(const char* mode, int backdrop)
{
    static const char* gMode;
    static int gBackdrop, gFrame;
    gMode = mode;
    gBackdrop = backdrop;
    gFrame = 0;
    FrameTestHook = [](float) {
        gFrame++;
        if (gFrame == 140 && currentState == gsMenu)
            SetBackdrop(gBackdrop);
        if (gFrame == 220 && currentState == gsMenu)
            StartGameMode(gMode);
    };
    return WinMain();
}

struct LevelCase {
    const char* name;
    const char* mode;
    int backdrop;
    float grey; // the level's backdrop over the menu's
};

TEST_P(Backdrops, LevelsStandOnTheirBackdropsGreyWhereTheyShouldBe)
{
    const LevelCase cases[] = {
        {"arcade", "\\Data\\GameModes\\Mode_Arcade.mwg", 12, 0.75f},
        {"puzzle", "\\Data\\GameModes\\Mode_Puzzle.mwg", 4, 1.0f},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string menu = Shot(std::string(c.name) + "_menu"), level = Shot(c.name);
        mwt_test::TempDir scratch;
        const std::string script = scratch.Write("run.txt", "0 move 5000 5000\n130 key 32\n"
                                                            "215 shot " + menu + "\n"
                                                            "320 shot " + level + "\n"
                                                            "322 close\n");
        ASSERT_EQ(e2e::RunGame(home.Path(), script, Display(), [&] { return PlayLevel(c.mode, c.backdrop); }), 0);
        mwt_test::ArgbPicture m, l;
        Load(menu, m);
        Load(level, l);
        if (HasFatalFailure())
            return;
        // Along the screen's left and right edges, outside the play field's
        // frame and panels, the level shows the menu's backdrop times grey.
        std::vector<float> ratios;
        for (int y = 4; y < m.h - 4; y += 6)
            for (int x : {2, 6, 10, m.w - 11, m.w - 7, m.w - 3}) {
                const int before = Brightness(m.At(x, y));
                if (before > 60)
                    ratios.push_back(float(Brightness(l.At(x, y))) / float(before));
            }
        ASSERT_GT(ratios.size(), 40u);
        std::nth_element(ratios.begin(), ratios.begin() + long(ratios.size() / 2), ratios.end());
        EXPECT_NEAR(ratios[ratios.size() / 2], c.grey, 0.04f);
        // The level draws over the middle of the screen (a puzzle board has
        // many empty cells, whose tiles let the backdrop show through).
        int changed = 0, samples = 0;
        for (int y = m.h / 4; y < m.h * 3 / 4; y += 10)
            for (int x = m.w / 4; x < m.w * 3 / 4; x += 10) {
                samples++;
                changed += std::abs(Brightness(l.At(x, y)) - Brightness(m.At(x, y))) > 40;
            }
        EXPECT_GT(changed, samples / 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Screen, Backdrops, ::testing::Values(Layout{1280, 720}, Layout{1024, 768}, Layout{800, 600}),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             return std::to_string(info.param.W) + "x" + std::to_string(info.param.H);
                         });

} // namespace
