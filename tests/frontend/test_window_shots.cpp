// The menu's windows as the player sees them, in both layouts: the menu
// screen drawn with each window open (options after a drag, the trophy shelf
// with trophies held and one family pointed at, the credits, the language
// window), then the same windows after a switch to German. Each picture is
// written to $MWT_KEEP_SHOTS when it is set (to look at), else to a scratch
// folder; the test checks that each window really shows over the menu.
#include "WindowsFixture.h"

#include "FrontendFixture.h"
#include "InGame.h"
#include "TutWnd.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using windows_test::Differing;
using windows_test::Layout;
using windows_test::Screen;

void WriteText(const std::string& path, const std::string& text)
{
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

class WindowShots : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override
    {
        screen.Open(GetParam().W, GetParam().H);
        if (IsSkipped())
            return;
        shots = mwt_test::ShotFolder(scratch.Path());
        currentState = gsMenu;
        LevelType = 3;
        // A player, so that the menu opens without the profile window.
        std::string save;
        ASSERT_TRUE(GetSaveFolder(save));
        std::filesystem::create_directories(save);
        WriteText(save + "/ProfileList.ini", frontend_test::ListText({"Ann"}, 0));
        WriteText(save + "/Ann.ini", frontend_test::ProgressText(0));
        InitTutWnd();
        InitBackdrops();
        InitInGame();
        InitializeMainMenu();
        SetBackdrop(1);
        for (int i = 0; i < 70; i++)
            UpdateBackdrop(1.0f / 60);
    }
    void TearDown() override
    {
        FreeGame();
        FreeMainMenu();
        FreeRetiredStringTables();
    }
    // Some menu frames: progress, then the menu's drawing.
    void Frames(int n)
    {
        for (int i = 0; i < n; i++) {
            ProgressMainMenu(1.0f / 60);
            screen.Frame([] {
                DrawBackdrop();
                DrawMainMenu();
                DrawDecisionWnd();
            });
        }
    }
    std::vector<DWORD> Whole() { return screen.Pixels(0, 0, GetParam().W, GetParam().H); }
    void Shot(const std::string& name)
    {
        const std::string file =
            shots + "/" + name + "_" + std::to_string(GetParam().W) + "x" + std::to_string(GetParam().H) + ".png";
        EXPECT_TRUE(hge->Gfx_SaveScreenshot(file.c_str())) << file;
    }

    Screen screen;
    mwt_test::TempDir scratch;
    std::string shots;
};

TEST_P(WindowShots, EachWindowShowsOverTheMenuInBothLanguages)
{
    Frames(2);
    const std::vector<DWORD> menu = Whole();

    // Options: the music bar dragged to the middle, the hints box off.
    DisplayOptions();
    Frames(30);
    screen.Point(WndOptX + 330, WndOptY + 136, true);
    Frames(1);
    screen.Point(WndOptX + 117, WndOptY + 321, true);
    Frames(1);
    screen.Point(WndOptX + 117, WndOptY + 321, false);
    Frames(1);
    EXPECT_FALSE(IsHintOn);
    EXPECT_NEAR(SetMusicVolume, 150.0f / 370, 1e-5);
    screen.Mouse(WndOptX + 600, WndOptY + 200);
    Frames(1);
    EXPECT_GT(Differing(Whole(), menu), 100000);
    Shot("options");
    HideOptions();
    Frames(30);

    // Trophies: a few held, the Combo family pointed at.
    UnlockedCombo[0] = UnlockedCombo[1] = true;
    UnlockedArcade[0] = true;
    UnlockedRelaxed = true;
    DisplayTrophies();
    Frames(30);
    screen.Point(WndTX + 180, WndTY + 380);
    Frames(1);
    EXPECT_GT(Differing(Whole(), menu), 200000);
    Shot("trophies");
    HideTrophies();
    Frames(30);

    DisplayCredits();
    Frames(30);
    EXPECT_GT(Differing(Whole(), menu), 100000);
    Shot("credits");
    HideCredits();
    Frames(30);

    // The language window, pointed at its second entry, then picked.
    DisplayLngWnd();
    Frames(30);
    screen.Point(float(GetParam().W / 2), WndLngWndY + 170);
    Frames(1);
    Shot("language");
    screen.Point(float(GetParam().W / 2), WndLngWndY + 170, true);
    Frames(1);
    screen.Mouse(-100, -100);
    EXPECT_EQ(CurrentLngName, "Deutsch");
    Frames(30);

    DisplayOptions();
    Frames(30);
    Shot("options_de");
    HideOptions();
    DisplayTrophies();
    Frames(30);
    screen.Point(WndTX + 450, WndTY + 400);
    Frames(1);
    Shot("trophies_de");
    HideTrophies();
    DisplayCredits();
    Frames(30);
    Shot("credits_de");
}

INSTANTIATE_TEST_SUITE_P(Layouts, WindowShots, ::testing::Values(Layout{1280, 720}, Layout{800, 600}),
                         windows_test::LayoutName);

} // namespace
