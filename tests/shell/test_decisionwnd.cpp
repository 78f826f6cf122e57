// The decision window: geometry, the slide, the strict hit tests and the
// rules of the answer.
#include "ShellFixture.h"

using namespace shell_test;

namespace {

class Decision : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetShellGlobals();
        hge = hgeCreate(0x180);
        hge->System_SetState(HGE_SCREENWIDTH, 1024);
        hge->System_SetState(HGE_SCREENHEIGHT, 768);
        InitDecision();
        Mouse(0, 0, false, false);
    }
    void TearDown() override
    {
        hge->Release();
        hge = nullptr;
        ResetShellGlobals();
    }
    // One frame of input and the window's progress.
    void Frame(float mx, float my, bool left, bool right, float dt = 0.016f)
    {
        Mouse(mx, my, left, right);
        ProgressDecisionWnd(dt);
    }
    void Mouse(float mx, float my, bool left, bool right) { hge->Input_SetTestState(mx, my, true, left, right); }
    // Opens the window and lets it come to rest (no button held).
    void OpenAtRest()
    {
        ActivateDecision("Question?", "Yes", "No");
        for (int i = 0; i < 40; i++)
            Frame(0, 0, false, false);
        ASSERT_FLOAT_EQ(WndPosY, 218);
    }
    // The mouse position that puts the hit point (mouse - (10, 3)) at (x, y).
    static float MX(float x) { return x + 10; }
    static float MY(float y) { return y + 3; }
};

TEST_F(Decision, GeometryAndSlide)
{
    ActivateDecision("Q", "Yes", "No");
    EXPECT_TRUE(IsActive);
    EXPECT_FALSE(WasActive);
    EXPECT_FLOAT_EQ(DecideBtns[0].x, 302); // W/2 - 210
    EXPECT_FLOAT_EQ(DecideBtns[1].x, 522); // W/2 + 10
    EXPECT_FLOAT_EQ(WndPosX, 256);
    EXPECT_FLOAT_EQ(WndPosY, 768);
    EXPECT_FLOAT_EQ(WndTargetPosY, 218);
    EXPECT_FLOAT_EQ(WndBottomLeftX, 768);
    EXPECT_FLOAT_EQ(WndBottomLeftY, 1100);
    EXPECT_STREQ(DecideBtns[0].BtnTxt, "Yes");
    EXPECT_STREQ(DecisionTxt, "Q");

    // 550 pixels at 1350 per second: still moving after 0.4 s, at rest after 0.41 s.
    for (int i = 0; i < 40; i++)
        Frame(0, 0, false, false, 0.01f);
    EXPECT_NEAR(WndPosY, 768 - 540, 0.01);
    Frame(0, 0, false, false, 0.01f);
    EXPECT_FLOAT_EQ(WndPosY, 218);
    EXPECT_FLOAT_EQ(WndBottomLeftY, 550);
    EXPECT_FLOAT_EQ(DecideBtns[0].y, 410); // H/2 + 26
    Frame(0, 0, false, false, 0.5f);
    EXPECT_FLOAT_EQ(WndPosY, 218);

    // Closing slides it down to the screen's bottom edge, then it is closed.
    DeactivateDecision();
    EXPECT_FALSE(IsActive);
    EXPECT_TRUE(WasActive);
    Frame(0, 0, false, false, 0.2f);
    EXPECT_FLOAT_EQ(WndPosY, 218 + 270);
    EXPECT_FLOAT_EQ(DecideBtns[0].y, 218 + 192); // placed before the move
    Frame(0, 0, false, false, 0.3f);
    EXPECT_FLOAT_EQ(WndPosY, 768);
    EXPECT_FALSE(WasActive);
}

TEST_F(Decision, SmallScreenUsesTheSameGeometry)
{
    hge->System_SetState(HGE_SCREENWIDTH, 800);
    hge->System_SetState(HGE_SCREENHEIGHT, 600);
    ActivateDecision("Q", "Yes", "No");
    EXPECT_FLOAT_EQ(WndPosX, 144);
    EXPECT_FLOAT_EQ(WndBottomLeftX, 656);
    EXPECT_FLOAT_EQ(WndTargetPosY, 134);
    EXPECT_FLOAT_EQ(DecideBtns[0].x, 190);
    EXPECT_FLOAT_EQ(DecideBtns[1].x, 410);
}

TEST_F(Decision, HitTestsAreStrictAndTakenAtTheCursorTip)
{
    OpenAtRest();
    struct Case {
        float x, y; // hit point
        bool left, right;
    };
    // Button 0 spans x 302..502, y 410..465.
    const Case cases[] = {
        {303, 411, true, false},  {501, 464, true, false}, {302, 430, false, false}, {502, 430, false, false},
        {400, 410, false, false}, {400, 465, false, false}, {400, 437, true, false},  {522, 437, false, false},
        {523, 437, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Frame(MX(c.x), MY(c.y), false, false);
        EXPECT_EQ(DecideBtns[0].PointedAt, c.left);
        EXPECT_EQ(DecideBtns[1].PointedAt, c.right);
    }
    // A release exactly on the edge does not count.
    Frame(MX(302), MY(430), true, false);
    Frame(MX(302), MY(430), false, false);
    EXPECT_FALSE(Chosen_Yes);
    EXPECT_FALSE(Chosen_No);
}

TEST_F(Decision, ReleaseOverAButtonAnswersUntilTheCallerCloses)
{
    OpenAtRest();
    // Pressed outside the buttons, released over the left one.
    Frame(MX(100), MY(100), true, false);
    EXPECT_FALSE(Chosen_Yes);
    Frame(MX(400), MY(437), true, false);
    EXPECT_FALSE(Chosen_Yes); // still held
    Frame(MX(400), MY(437), false, false);
    EXPECT_TRUE(Chosen_Yes);
    EXPECT_FALSE(Chosen_No);
    for (int i = 0; i < 10; i++)
        Frame(MX(100), MY(100), false, false);
    EXPECT_TRUE(Chosen_Yes); // the answer stays set

    // Both buttons released over the right button: only "no".
    Frame(MX(600), MY(437), true, true);
    Frame(MX(600), MY(437), false, false);
    EXPECT_FALSE(Chosen_Yes);
    EXPECT_TRUE(Chosen_No);

    // The right mouse button alone counts as well.
    Frame(MX(400), MY(437), false, true);
    Frame(MX(400), MY(437), false, false);
    EXPECT_TRUE(Chosen_Yes);

    DeactivateDecision();
    EXPECT_FALSE(Chosen_Yes);
    EXPECT_FALSE(Chosen_No);
    // Reopening during the slide-out starts again from the bottom, answer clear.
    Frame(0, 0, false, false);
    ActivateDecision("Again?", "Yes", "No");
    EXPECT_FLOAT_EQ(WndPosY, 768);
    EXPECT_TRUE(IsActive);
    EXPECT_FALSE(Chosen_Yes);
}

TEST_F(Decision, AButtonHeldWhenTheWindowOpensCountsOnlyIfAnOpenFrameSawItHeld)
{
    // Held while the window was closed, released in the first open frame:
    // no open frame saw it held, so nothing is chosen.
    Frame(MX(400), MY(437), true, false); // closed: the window takes no input
    ActivateDecision("Q", "Yes", "No");
    WndPosY = WndTargetPosY;
    Frame(MX(400), MY(437), false, false);
    EXPECT_FALSE(Chosen_Yes);

    // Held in an open frame, released over the button in the next: counts.
    // The window is still sliding in; the buttons move with it.
    ActivateDecision("Q", "Yes", "No");
    Frame(MX(100), MY(100), true, false);
    ASSERT_GT(WndPosY, WndTargetPosY);
    const float nextButtonTop = WndPosY - 1350 * 0.016f + 192;
    Frame(MX(400), MY(nextButtonTop + 20), false, false);
    EXPECT_TRUE(DecideBtns[0].PointedAt);
    EXPECT_TRUE(Chosen_Yes);
}

} // namespace
