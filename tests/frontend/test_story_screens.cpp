// The story screen as drawn: real scenes of the story in the large and the
// small layout, each frame saved as a picture (story-<scene>-<W>x<H>.png in
// the test's output folder) and checked where its parts must show.
#include "test_story_fixture.h"

#include "LoadAssets.h"
#include "MainMenu.h"

#include <unistd.h>

#include <cstdlib>

using namespace story_test;

namespace {

class StoryScreens : public StoryOnScreen {
public:
    void SetUp() override
    {
        Story::SetUp();
        ASSERT_EQ(chdir(GameDir().c_str()), 0);
        SetMusicVolume = SetSoundVolume = 0;
    }
    // Draws a whole frame as the render callback does in the story state.
    void Render()
    {
        hge->Gfx_BeginScene();
        hge->Gfx_Clear(0);
        DrawBackdrop();
        DrawScenery();
        hge->Gfx_EndScene();
    }
    std::string Shot(const std::string& scene) const
    {
        return mwt_test::ShotFolder(scratch.Path()) + "/story-" + scene + "-" + std::to_string(GetParam().W) +
               "x" + std::to_string(GetParam().H) + ".png";
    }
    // Brightness of a pixel of the last frame (0 to 765).
    static int Light(int x, int y)
    {
        const DWORD c = hge->Gfx_GetPixel(x, y);
        return int((c >> 16) & 255) + int((c >> 8) & 255) + int(c & 255);
    }
    mwt_test::TempDir scratch;
};

TEST_P(StoryScreens, SceneShowsPortraitWindowSubtitleAndNext)
{
    const int W = GetParam().W, H = GetParam().H;
    for (const char* scene : {"00", "03", "08", "21"}) {
        SCOPED_TRACE(scene);
        LoadScenery((std::string("\\Data\\Scenery\\") + scene + ".scn").c_str());
        FinishedFadeIn = true;
        Backdrop_Alpha = 1;
        Frames(60);
        ASSERT_FLOAT_EQ(SubtitleWndY, float(H - 256));
        Render();
        EXPECT_TRUE(hge->Gfx_SaveScreenshot(Shot(scene).c_str()));
        // The portrait fills its square; the window (but for the closing
        // words) spans the bottom; the button sits in the corner.
        EXPECT_GT(Light(128, H - 128), 60);
        if (SubID != "ToBeCo") {
            EXPECT_GT(Light(W - 40, H - 150), 30);
        }
        EXPECT_GT(Light(int(NextBtn.x + 10), int(NextBtn.y + NextBtn.Height / 2)), 30);
        EXPECT_FLOAT_EQ(NextBtn.x + NextBtn.Width, float(W));
        if (HintLine_0 != "none") {
            EXPECT_GT(HintAlpha, 0.9f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, StoryScreens, ::testing::Values(Screen{1280, 720}, Screen{800, 600}));

} // namespace
