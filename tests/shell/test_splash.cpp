// The splash screens: logo timing, the key skip, and where the logos go.
#include "ShellFixture.h"

using namespace shell_test;

namespace {

class Splash : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetShellGlobals();
        hge = hgeCreate(0x180);
        currentState = gsSplash;
    }
    void TearDown() override
    {
        hge->Release();
        hge = nullptr;
        ResetShellGlobals();
    }
    void Step(float dt, int key = 0)
    {
        hge->Input_SetTestState(0, 0, true, false, false, key);
        ProgressSplashScreens(dt);
    }
};

TEST_F(Splash, EachLogoFadesInHoldsAndFadesOut)
{
    // 1/16 s frames (exact in binary): 26 frames up to 1.6 (the turn frame
    // already starts down), then 25 frames down to 0.
    const float dt = 0.0625f;
    int frames = 0;
    while (LogoID == 0 && frames < 1000) {
        Step(dt);
        frames++;
        if (frames == 16) {
            EXPECT_FLOAT_EQ(Logo_Alpha, 1.0f); // fully visible after one second
        }
        if (frames == 26) {
            EXPECT_TRUE(SwapAlphaAnim);
            EXPECT_FLOAT_EQ(Logo_Alpha, 1.6f - dt);
        }
    }
    EXPECT_EQ(frames, 51);
    EXPECT_EQ(LogoID, 1);
    EXPECT_FLOAT_EQ(Logo_Alpha, 0.0f);
    EXPECT_FALSE(SwapAlphaAnim);
    EXPECT_EQ(currentState, gsSplash);

    for (int i = 0; i < 51; i++)
        Step(dt);
    EXPECT_EQ(LogoID, 2);
    EXPECT_EQ(currentState, gsSplash);
    for (int i = 0; i < 50; i++)
        Step(dt);
    EXPECT_EQ(currentState, gsSplash);
    Step(dt);
    EXPECT_EQ(LogoID, 3);
    EXPECT_EQ(currentState, gsMenu);
}

TEST_F(Splash, AlphaReachingExactlyZeroAdvances)
{
    Logo_Alpha = 0.5f;
    SwapAlphaAnim = true;
    Step(0.25f);
    EXPECT_EQ(LogoID, 0);
    Step(0.25f);
    EXPECT_EQ(LogoID, 1);
    EXPECT_FALSE(SwapAlphaAnim);
}

TEST_F(Splash, AnyKeySkipsToTheMenuInTheSameFrame)
{
    for (int i = 0; i < 60; i++)
        Step(0.0625f);
    ASSERT_EQ(LogoID, 1);
    Step(0.0625f, HGEK_SPACE);
    EXPECT_EQ(LogoID, 3);
    EXPECT_EQ(currentState, gsMenu);
}

// Drawn into an 800x600 frame with plain white quads in place of the logos.
class SplashDraw : public ShellRun {
protected:
    void SetUp() override
    {
        ShellRun::SetUp();
        hge = hgeCreate(0x180);
        hge->System_SetState(HGE_WINDOWED, true);
        hge->System_SetState(HGE_SCREENWIDTH, 800);
        hge->System_SetState(HGE_SCREENHEIGHT, 600);
        ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
        SQelLogo = new hgeSprite(0, 0, 0, 512, 512);
        SGameLogo = new hgeSprite(0, 0, 0, 512, 512);
        hge->Gfx_GetPixel(0, 0); // keep every finished frame for reading
    }
    void TearDown() override
    {
        delete SQelLogo;
        delete SGameLogo;
        SQelLogo = SGameLogo = nullptr;
        hge->System_Shutdown();
        hge->Release();
        hge = nullptr;
        ShellRun::TearDown();
    }
    bool Lit(int x, int y) { return (hge->Gfx_GetPixel(x, y) & 0x00FFFFFF) != 0; }
    void Draw()
    {
        hge->Gfx_BeginScene();
        DrawSplashScreens();
        hge->Gfx_EndScene();
    }
};

TEST_F(SplashDraw, LogosAreCentredAtTheirSizes)
{
    Logo_Alpha = 1.6f; // drawn at alpha 1
    LogoID = 0;
    Draw();
    EXPECT_TRUE(Lit(144, 44));  // (W/2 - 256, H/2 - 256)
    EXPECT_TRUE(Lit(655, 555));
    EXPECT_FALSE(Lit(143, 300));
    EXPECT_FALSE(Lit(656, 300));
    EXPECT_FALSE(Lit(400, 43));

    LogoID = 2; // stretched to 640x480: 80..720 by 60..540
    Draw();
    EXPECT_TRUE(Lit(80, 60));
    EXPECT_TRUE(Lit(719, 539));
    EXPECT_FALSE(Lit(79, 300));
    EXPECT_FALSE(Lit(720, 300));
    EXPECT_FALSE(Lit(400, 540));

    LogoID = 3;
    Draw();
    EXPECT_FALSE(Lit(400, 300));

    // Fading: alpha below 1 dims the logo.
    LogoID = 0;
    Logo_Alpha = 0.5f;
    Draw();
    const DWORD half = hge->Gfx_GetPixel(400, 300);
    EXPECT_GT(GETR(half), 90u);
    EXPECT_LT(GETR(half), 165u);
}

} // namespace
