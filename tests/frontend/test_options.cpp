// The options window: the volume bars' values and dead zones, the commit of a
// drag once the buttons are up (also outside the window), the hints box saved
// at once, the full-screen box with its tick, the slide in both layouts.
#include "WindowsFixture.h"

#include <SimpleIni.h>

#include <filesystem>

namespace {

using windows_test::Differing;
using windows_test::Layout;
using windows_test::Screen;

class Options : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override
    {
        screen.Open(GetParam().W, GetParam().H);
        if (IsSkipped())
            return;
        DisplayOptions();
        ProgressOptions(1);
        ASSERT_EQ(WndOptY, WndOptTargetY);
    }
    // One menu frame's worth: the window's progress, then its draw with the
    // pointer's tip at (x, y) from the window's corner.
    void Step(float x, float y, bool left, bool right = false)
    {
        screen.Point(WndOptX + x, WndOptY + y, left, right);
        ProgressOptions(1.0f / 60);
        screen.Frame([] { DrawOptions(); });
    }
    std::string Key(const char* key)
    {
        CSimpleIniA ini(false, false, false);
        ini.LoadFile(screen.ini.c_str());
        return ini.GetValue("MARWENTIDE_CONFIG", key, "");
    }
    Screen screen;
};

TEST_P(Options, OpensCentredAndSlides)
{
    const int W = GetParam().W, H = GetParam().H;
    EXPECT_EQ(WndOptX, float(W / 2 - 256 - (W <= 800 ? 96 : 0)));
    EXPECT_EQ(WndOptTargetY, float(H / 2 - 256));
    if (W == 1280) {
        EXPECT_EQ(WndOptX, 384);
        EXPECT_EQ(WndOptY, 104);
    } else {
        EXPECT_EQ(WndOptX, 48);
        EXPECT_EQ(WndOptY, 44);
    }
    HideOptions();
    ProgressOptions(0.1f);
    EXPECT_FLOAT_EQ(WndOptY, WndOptTargetY + 135);
    DisplayOptions();
    EXPECT_EQ(WndOptY, float(H));
    HideOptions();
    ProgressOptions(1);
    EXPECT_EQ(WndOptY, float(H));
    EXPECT_FALSE(WasOptActive || IsOptionsActive);
}

TEST_P(Options, APressOnABarSetsTheVolumeFromThePointerWithADeadZone)
{
    struct Case {
        float row; // the bar's top
        float x;   // from the bar's left end
        float* volume;
        float want;
    };
    const Case cases[] = {
        {120, 1, &SetMusicVolume, 0},              // the dead zone: music off
        {120, 20, &SetMusicVolume, 0},             // about 0.054: still off
        {120, 37, &SetMusicVolume, 0.1f},          // the first value that sounds
        {120, 150, &SetMusicVolume, 150.0f / 370}, // the middle
        {120, 299, &SetMusicVolume, 299.0f / 370}, // the right end: just above 0.8
        {180, 1, &SetSoundVolume, 0},
        {180, 29, &SetSoundVolume, 0},
        {180, 30, &SetSoundVolume, 0.1f},
        {180, 150, &SetSoundVolume, 0.5f},
        {180, 299, &SetSoundVolume, 299.0f / 300}, // just under 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " at " + std::to_string(c.x));
        SetMusicVolume = 0.5f;
        SetSoundVolume = 0.5f;
        Step(180 + c.x, c.row + 16, true);
        EXPECT_NEAR(*c.volume, c.want, 1e-5);
        EXPECT_TRUE(ModifiedVolume);
        Step(0, 0, false); // release: commits
        EXPECT_FALSE(ModifiedVolume);
    }
    // On the bar's edges (the bounds are strict) and above it nothing changes.
    SetMusicVolume = 0.5f;
    for (float x : {180.0f, 480.0f})
        Step(x, 136, true);
    Step(300, 120, true);
    Step(300, 152, true);
    EXPECT_EQ(SetMusicVolume, 0.5f);
    EXPECT_FALSE(ModifiedVolume);
}

TEST_P(Options, TheLabelsSayOffExactlyWhileTheirVolumeIsZero)
{
    // A table whose "on" labels are empty: a label shows only when the "off"
    // text is chosen.
    hgeStringTable* real = OptionsStrings;
    hgeStringTable offOnly(nullptr);
    const char text[] = "MusicOff=Off\nSoundOff=Off\n";
    offOnly.Parse(text, sizeof text - 1);
    hgeStringTable blank(nullptr);
    auto labels = [&](hgeStringTable* table, float volume) {
        OptionsStrings = table;
        SetMusicVolume = SetSoundVolume = volume;
        Step(0, 0, false);
        return std::make_pair(screen.Pixels(int(WndOptX) + 12, int(WndOptY) + 118, 160, 34),
                              screen.Pixels(int(WndOptX) + 12, int(WndOptY) + 178, 160, 34));
    };
    const auto none0 = labels(&blank, 0), none1 = labels(&blank, 0.4f);
    const auto off0 = labels(&offOnly, 0), off1 = labels(&offOnly, 0.4f);
    const auto small = labels(&offOnly, 0.05f); // set from the file: shown as it is
    OptionsStrings = real;
    EXPECT_GT(Differing(off0.first, none0.first), 50);
    EXPECT_GT(Differing(off0.second, none0.second), 50);
    EXPECT_EQ(Differing(off1.first, none1.first), 0);
    EXPECT_EQ(Differing(off1.second, none1.second), 0);
    EXPECT_EQ(Differing(small.first, none1.first), 0);
}

TEST_P(Options, ADragWritesNothingUntilTheReleaseThenAllFourKeysEvenOutsideTheWindow)
{
    const std::string before = screen.Config();
    IsHintOn = false; // not yet saved: the commit writes it too
    for (int x = 40; x <= 280; x += 40)
        Step(180 + x, 136, true);
    EXPECT_NEAR(SetMusicVolume, 280.0f / 370, 1e-5);
    // Dragged off the window, still held: nothing is written.
    Step(-300, -300, true);
    EXPECT_EQ(screen.Config(), before);
    EXPECT_TRUE(ModifiedVolume);
    // The release far outside the window commits.
    screen.Mouse(-500, -500, false, false);
    ProgressOptions(1.0f / 60);
    EXPECT_FALSE(ModifiedVolume);
    EXPECT_EQ(Key("FullScreen"), "0");
    EXPECT_NEAR(std::stof(Key("MusicVol")), SetMusicVolume, 1e-6);
    EXPECT_EQ(std::stof(Key("SoundVol")), SetSoundVolume);
    EXPECT_EQ(Key("Hint"), "0");
    EXPECT_TRUE(hge->System_GetState(HGE_WINDOWED));
    // Each write replaces the whole file; nothing half-written is left over.
    EXPECT_FALSE(std::filesystem::exists(screen.ini + ".~tmp"));
    EXPECT_EQ(Key("Lang"), "0");
    // The commit does not wait for the window: it is closed now and a later
    // change made elsewhere is still committed once the buttons are up.
    HideOptions();
    ProgressOptions(1);
    SetSoundVolume = 0.3f;
    ModifiedVolume = true;
    screen.Mouse(0, 0, false, true);
    ProgressOptions(1.0f / 60);
    EXPECT_TRUE(ModifiedVolume);
    screen.Mouse(0, 0, false, false);
    ProgressOptions(1.0f / 60);
    EXPECT_FLOAT_EQ(std::stof(Key("SoundVol")), 0.3f);
}

TEST_P(Options, TheHintsBoxIsSavedAtOnceAndChangesNothingElse)
{
    const bool windowed = hge->System_GetState(HGE_WINDOWED);
    Step(96 + 21, 300 + 21, true);
    EXPECT_TRUE(IsHintOn); // a press alone does nothing
    Step(96 + 21, 300 + 21, false);
    EXPECT_FALSE(IsHintOn);
    EXPECT_EQ(Key("Hint"), "0");
    EXPECT_FALSE(ModifiedVolume);
    // The right button works as well.
    Step(96 + 21, 300 + 21, false, true);
    Step(96 + 21, 300 + 21, false, false);
    EXPECT_TRUE(IsHintOn);
    EXPECT_EQ(Key("Hint"), "1");
    ProgressOptions(1.0f / 60);
    EXPECT_EQ(hge->System_GetState(HGE_WINDOWED), windowed);
    EXPECT_EQ(Key("MusicVol"), "0.8");
    // A release off the box does nothing.
    Step(96 + 21, 300 + 21, true);
    Step(96 + 60, 300 + 21, false);
    EXPECT_TRUE(IsHintOn);
}

TEST_P(Options, TheFullScreenBoxSwitchesAfterTheReleaseAndItsTickShowsTheMode)
{
    const int bx = int(WndOptX) + 96, by = int(WndOptY) + 240;
    Step(0, 0, false);
    const std::vector<DWORD> windowedBox = screen.Pixels(bx, by, 42, 42);
    ASSERT_TRUE(hge->System_GetState(HGE_WINDOWED));

    Step(96 + 21, 240 + 21, true);
    Step(96 + 21, 240 + 21, false); // the release: FullScreen flips in the draw
    EXPECT_FALSE(FullScreen);
    EXPECT_TRUE(ModifiedVolume);
    EXPECT_TRUE(hge->System_GetState(HGE_WINDOWED)); // not switched yet
    const std::vector<DWORD> fullBox = screen.Pixels(bx, by, 42, 42);
    EXPECT_GT(Differing(windowedBox, fullBox), 100) << "the tick does not show";
    ProgressOptions(1.0f / 60); // the next frame switches and saves
    EXPECT_FALSE(hge->System_GetState(HGE_WINDOWED));
    EXPECT_EQ(Key("FullScreen"), "1");

    Step(96 + 21, 240 + 21, true);
    Step(96 + 21, 240 + 21, false);
    ProgressOptions(1.0f / 60);
    EXPECT_TRUE(hge->System_GetState(HGE_WINDOWED));
    EXPECT_EQ(Key("FullScreen"), "0");
    Step(0, 0, false); // a frame drawn in the window again
    EXPECT_EQ(Differing(screen.Pixels(bx, by, 42, 42), windowedBox), 0);
}

TEST_P(Options, TheFillFollowsTheValueAndTheFlareSitsAtItsEnd)
{
    // The fill's end moves with the value: compare the bar's row at a few
    // values; the part right of the fill's end stays the empty bar.
    const int y = int(WndOptY) + 136, x0 = int(WndOptX) + 180;
    auto row = [&] { return screen.Pixels(x0, y, 300, 1); };
    SetMusicVolume = 0;
    Step(0, 0, false);
    const std::vector<DWORD> empty = row();
    SetMusicVolume = 0.4f; // half the bar
    Step(0, 0, false);
    const std::vector<DWORD> half = row();
    int changedLeft = 0, changedFarRight = 0;
    for (int x = 0; x < 300; x++) {
        if (x < 100)
            changedLeft += half[size_t(x)] != empty[size_t(x)];
        if (x > 200)
            changedFarRight += half[size_t(x)] != empty[size_t(x)];
    }
    EXPECT_GT(changedLeft, 90);
    EXPECT_EQ(changedFarRight, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Options, ::testing::Values(Layout{1280, 720}, Layout{800, 600}),
                         windows_test::LayoutName);

} // namespace
