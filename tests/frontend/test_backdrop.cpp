// The backdrops' selection, fade-in and ambience: what a change sets, how the
// fade-in runs and holds back the screens, the light streaks' pulse, the
// snowstorm, the ice bridge, the burning books and the bug swarm.
#include "test_backdrop_fixture.h"

#include "../shell/ShellFixture.h"

#include <cmath>

using namespace backdrop_test;

namespace {

class BackdropLogic : public BackdropScreen {};

TEST_P(BackdropLogic, FadeInLastsOneSecondOfFrameTimeWithTheStreaksFollowing)
{
    SetBackdrop(3);
    EXPECT_FALSE(FinishedFadeIn);
    EXPECT_EQ(Backdrop_Alpha, 0.0f);
    for (int i = 0; i < 3; i++) {
        UpdateBackdrop(0.25f);
        EXPECT_FALSE(FinishedFadeIn) << i;
    }
    EXPECT_FLOAT_EQ(Backdrop_Alpha, 0.75f);
    for (float a : StreakAlphas)
        EXPECT_FLOAT_EQ(a, 0.75f);
    UpdateBackdrop(0.25f);
    EXPECT_TRUE(FinishedFadeIn);
    EXPECT_EQ(Backdrop_Alpha, 1.0f);

    // One long frame right after a change ends the fade-in at once.
    SetBackdrop(5);
    EXPECT_FALSE(FinishedFadeIn);
    UpdateBackdrop(1.7f);
    EXPECT_TRUE(FinishedFadeIn);
    EXPECT_EQ(Backdrop_Alpha, 1.0f);
}

TEST_P(BackdropLogic, TheSameIdAgainRestartsTheFadeClearsBugsAndStateButKeepsLoopAndTheme)
{
    SetBackdrop(1);
    for (int i = 0; i < 90; i++)
        UpdateBackdrop(1.0f / 60);
    ASSERT_TRUE(FinishedFadeIn);
    ASSERT_GT(BugParticles->GetParticlesAlive(), 0);

    SpecialFeatureEnabled = 3;
    FallY = -200;
    Zoom = 12;
    EnabledLight1 = EnabledLight2 = EnabledLight3 = EnabledLight4 = true;
    LightEnabler = 400;
    ES = 5;
    WasFour = true;
    BridgeAlpha = 0.5f;
    PlayedAnim = true;
    ProjectileX = 10;
    ProjectileY = 20;
    CurrentExploFrame = 33;
    // Something else changed the theme and the loop meanwhile.
    LevelType = 1;
    EnvPath = "\\Audio\\Sounds\\IceCave_Loop.ogg";
    EnvSndOn = false;

    SetBackdrop(1);
    EXPECT_EQ(Backdrop_Type, 1);
    EXPECT_FALSE(FinishedFadeIn);
    EXPECT_EQ(Backdrop_Alpha, 0.0f);
    EXPECT_EQ(SpecialFeatureEnabled, 0);
    EXPECT_EQ(BugParticles->GetParticlesAlive(), 0);
    EXPECT_EQ(FallY, 0);
    EXPECT_EQ(Zoom, 0.0f);
    EXPECT_FALSE(EnabledLight1 || EnabledLight2 || EnabledLight3 || EnabledLight4);
    EXPECT_EQ(LightEnabler, 0);
    EXPECT_EQ(ES, 0.0f);
    EXPECT_FALSE(WasFour);
    EXPECT_EQ(BridgeAlpha, 0.0f);
    EXPECT_FALSE(PlayedAnim);
    // The finale's fireball and explosion counter survive a change.
    EXPECT_EQ(ProjectileX, 10.0f);
    EXPECT_EQ(ProjectileY, 20.0f);
    EXPECT_EQ(CurrentExploFrame, 33);
    // Neither the loop nor the theme is touched by the same id.
    EXPECT_EQ(LevelType, 1);
    EXPECT_EQ(EnvPath, "\\Audio\\Sounds\\IceCave_Loop.ogg");
    EXPECT_FALSE(EnvSndOn);
}

TEST_P(BackdropLogic, EachIdSetsItsLoopAndTheme)
{
    const std::string nature = "\\Audio\\Sounds\\Nature_Loop.ogg";
    const std::string before = "\\Audio\\Sounds\\Before.ogg";
    struct Case {
        int id;
        std::string loop;
        bool on;
        int theme; // 9: unchanged
    };
    // clang-format off
    const Case cases[] = {
        {1, nature, true, 3},
        {2, "\\Audio\\Sounds\\IceWorld_Loop.ogg", true, 1},
        {3, before, false, 9},
        {4, "\\Audio\\Sounds\\IceCave_Loop.ogg", true, 9},
        {5, before, false, 9},
        {6, before, false, 2},
        {7, before, false, 9},
        {8, before, false, 9},
        {9, before, false, 9},
        {10, nature, true, 3},
        {11, before, false, 9},
        {12, before, false, 9},
        {13, before, false, 9},
        {14, before, false, 9},
        {15, before, false, 9},
        {0, before, true, 9},
        {-2, before, true, 9},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Backdrop_Type = 50;
        EnvPath = before;
        EnvSndOn = true;
        LevelType = 9;
        SetBackdrop(c.id);
        EXPECT_EQ(Backdrop_Type, c.id);
        EXPECT_EQ(EnvPath, c.loop);
        EXPECT_EQ(EnvSndOn, c.on);
        EXPECT_EQ(LevelType, c.theme);
        EXPECT_FALSE(FinishedFadeIn);
    }
    // From the gate to the rune stone: the nature loop stops, the theme stays Earth.
    Backdrop_Type = 0;
    SetBackdrop(1);
    SetBackdrop(3);
    EXPECT_FALSE(EnvSndOn);
    EXPECT_EQ(LevelType, 3);
}

TEST_P(BackdropLogic, StreaksPulseOnlyOnTheirBackdropsOnceFadedIn)
{
    SetBackdrop(1);
    UpdateBackdrop(1.0f);
    ASSERT_TRUE(FinishedFadeIn);
    // Set apart: rising, one about to reach the top, falling, one about to reach 0.
    const float start[4] = {0.5f, 0.98f, 0.5f, 0.01f};
    const bool falling[4] = {false, false, true, true};
    for (int i = 0; i < 4; i++) {
        StreakAlphas[i] = start[i];
        SwapStreakAnim[i] = falling[i];
    }
    UpdateBackdrop(0.1f);
    EXPECT_FLOAT_EQ(StreakAlphas[0], 0.5f + 0.3f * 0.1f);
    EXPECT_FALSE(SwapStreakAnim[0]);
    // Reached 1 in this frame and already on its way down.
    EXPECT_FLOAT_EQ(StreakAlphas[1], 1.0f - 0.2f * 0.1f);
    EXPECT_TRUE(SwapStreakAnim[1]);
    EXPECT_FLOAT_EQ(StreakAlphas[2], 0.5f - 0.45f * 0.1f);
    EXPECT_TRUE(SwapStreakAnim[2]);
    EXPECT_EQ(StreakAlphas[3], 0.0f);
    EXPECT_FALSE(SwapStreakAnim[3]);

    // Backdrops 2, 3 and 11 pulse too; the others hold their streaks.
    for (int id : {2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}) {
        SCOPED_TRACE(id);
        SetBackdrop(id);
        UpdateBackdrop(1.0f);
        for (int i = 0; i < 4; i++) {
            StreakAlphas[i] = 0.5f;
            SwapStreakAnim[i] = false;
        }
        UpdateBackdrop(0.1f);
        const bool pulses = id <= 3 || id == 11;
        EXPECT_EQ(StreakAlphas[0] != 0.5f, pulses);
    }

    // While the picture fades in, the streaks follow it and do not pulse.
    SetBackdrop(1);
    UpdateBackdrop(0.4f);
    for (float a : StreakAlphas)
        EXPECT_FLOAT_EQ(a, 0.4f);
}

TEST_P(BackdropLogic, SnowIsRefiredOnlyWhileFewFlakesAreLeftAndTheBridgeFadesPerFrame)
{
    SetBackdrop(2);
    int fired = 0, held = 0;
    for (int frame = 0; frame < 400; frame++) {
        UpdateBackdrop(1.0f / 60);
        // A fire restarts the emitter's clock; the count it was decided on
        // is the count after the frame's update.
        const bool refired = SnowParticles->GetAge() == 0.0f;
        const int alive = SnowParticles->GetParticlesAlive();
        EXPECT_EQ(refired, alive <= 9) << "frame " << frame << ", " << alive << " flakes";
        fired += refired;
        held += !refired;
        if (frame < 99) {
            EXPECT_NEAR(BridgeAlpha, 0.01f * float(frame + 1), 1e-4f) << frame;
        }
    }
    EXPECT_GT(fired, 0);
    EXPECT_GT(held, 0);
    EXPECT_EQ(BridgeAlpha, 1.0f);

    // The bridge counts frames, not seconds.
    SetBackdrop(3);
    SetBackdrop(2);
    UpdateBackdrop(0.5f);
    EXPECT_FLOAT_EQ(BridgeAlpha, 0.01f);
}

TEST_P(BackdropLogic, TheBookBurnsFromTheFirstFrameWithAPhaseAndGoesOnBurning)
{
    for (int id : {5, 9}) {
        SCOPED_TRACE(id);
        SetBackdrop(id);
        P_FireBookGFX->Stop();
        for (int i = 0; i < 5; i++)
            UpdateBackdrop(1.0f / 60);
        EXPECT_FALSE(PlayedAnim);
        EXPECT_FALSE(P_FireBookGFX->IsPlaying());

        SpecialFeatureEnabled = 1;
        UpdateBackdrop(1.0f / 60);
        EXPECT_TRUE(PlayedAnim);
        EXPECT_TRUE(P_FireBookGFX->IsPlaying());
        // The phase returns to 0: the flames go on.
        SpecialFeatureEnabled = 0;
        const int frame = P_FireBookGFX->GetFrame();
        for (int i = 0; i < 10; i++)
            UpdateBackdrop(1.0f / 60);
        EXPECT_TRUE(PlayedAnim);
        EXPECT_NE(P_FireBookGFX->GetFrame(), frame);
    }
    // Other backdrops light no book.
    SetBackdrop(3);
    SpecialFeatureEnabled = 1;
    UpdateBackdrop(1.0f / 60);
    EXPECT_FALSE(PlayedAnim);
}

TEST_P(BackdropLogic, BugsSwarmOnTheOutdoorBackdropsOnly)
{
    for (int id : {1, 10, 11, 12, 2, 3, 13}) {
        SCOPED_TRACE(id);
        SetBackdrop(id);
        for (int i = 0; i < 60; i++)
            UpdateBackdrop(1.0f / 60);
        const bool swarm = id == 1 || (id >= 10 && id <= 12);
        EXPECT_EQ(BugParticles->GetParticlesAlive() > 0, swarm);
    }
}

INSTANTIATE_TEST_SUITE_P(Screen, BackdropLogic, ::testing::Values(Layout{1280, 720}), LayoutName);

// The real frame loop: no screen's logic runs while a backdrop fades in.
class FadeGating : public shell_test::ShellRun {};

TEST_F(FadeGating, ScreensWaitForTheFadeIn)
{
    ASSERT_TRUE(StartUp());
    std::vector<float> logo;
    std::vector<bool> faded;
    shell_test::FrameWatcher() = [&](int frame) {
        logo.push_back(Logo_Alpha);
        faded.push_back(FinishedFadeIn);
        if (frame == 150)
            SetBackdrop(3);
    };
    // 0.02 s frames: the load runs at frame 50, the first fade ends at 100.
    shell_test::RunFrames(260, 0.02f);
    ASSERT_EQ(logo.size(), 260u);
    int firstShown = -1;
    for (int f = 0; f < 260; f++)
        if (faded[size_t(f)] && firstShown < 0)
            firstShown = f;
    ASSERT_GT(firstShown, 50);
    ASSERT_LT(firstShown, 110);
    // The splash logo waited for the fade-in, then began to fade in itself.
    for (int f = 0; f < firstShown; f++)
        EXPECT_EQ(logo[size_t(f)], 0.0f) << f;
    EXPECT_GT(logo[150], 0.0f);
    // The second change holds the splash screen for a second.
    for (int f = 151; f < 199; f++) {
        EXPECT_FALSE(faded[size_t(f)]) << f;
        EXPECT_EQ(logo[size_t(f)], logo[150]) << f;
    }
    EXPECT_TRUE(faded[205]);
    EXPECT_NE(logo[259], logo[150]);
}

} // namespace
