// The credits panel: its slide and place in both layouts, reopening while it
// slides out, and where the headings and the name lines are drawn.
#include "WindowsFixture.h"

#include "FrontendFixture.h"

namespace {

using windows_test::Differing;
using windows_test::Layout;
using windows_test::Screen;

class Credits : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override { screen.Open(GetParam().W, GetParam().H); }
    Screen screen;
};

TEST_P(Credits, SlidesUpToTheCentreAndReopensFromTheBottomWhileSlidingOut)
{
    const int W = GetParam().W, H = GetParam().H;
    EXPECT_EQ(WndY, float(H));
    EXPECT_FALSE(IsCreditsActive || WasCrActive);
    DisplayCredits();
    EXPECT_EQ(WndX, float(W / 2 - 256 - (W <= 800 ? 96 : 0)));
    EXPECT_EQ(WndTargetY, float(H / 2 - 256));
    EXPECT_EQ(WndY, float(H));
    ProgressCredits(0.2f);
    EXPECT_FLOAT_EQ(WndY, H - 270.0f);
    ProgressCredits(1);
    EXPECT_EQ(WndY, WndTargetY);
    if (W == 1280)
        EXPECT_TRUE(WndX == 384 && WndY == 104);
    else
        EXPECT_TRUE(WndX == 48 && WndY == 44);

    HideCredits();
    ProgressCredits(0.1f);
    EXPECT_FLOAT_EQ(WndY, WndTargetY + 135);
    DisplayCredits();
    EXPECT_EQ(WndY, float(H));
    EXPECT_TRUE(IsCreditsActive && WasCrActive);
    HideCredits();
    ProgressCredits(0.001f);
    EXPECT_EQ(WndY, float(H));
    EXPECT_FALSE(WasCrActive);
}

TEST_P(Credits, HeadingsAndNamesSitAtTheirHeightsOnTheCentreLine)
{
    const int W = GetParam().W;
    const float cx = float(W / 2 - (W <= 800 ? 96 : 0));
    DisplayCredits();
    ProgressCredits(1);
    auto panel = [&] { return screen.Pixels(int(WndX), int(WndY), 512, 512); };
    screen.Frame([] { DrawCredits(); });
    const std::vector<DWORD> drawn = panel();

    // The panel built by hand from its parts at the places they belong: the
    // picture is the same.
    const int d = W <= 800 ? 96 : 0;
    screen.Frame([&] {
        SprGenericWnd_Earth->Render(WndX, WndY);
        SGameLogo->RenderStretch(float(W / 2 - 160 - d), WndY - 48, float(W / 2 + 160 - d), WndY + 182);
        const std::pair<const char*, float> headings[] = {
            {"GFX", 118}, {"VA", 220}, {"Snd_Design", 352}, {"Story_Code_Mus", 430}};
        fnt_Sm->SetColor(hgeColorRGB(0.84f, 0.62f, 0.33f, 1).GetHWColor());
        for (const auto& h : headings)
            fnt_Sm->Render(cx, WndY + h.second, HGETEXT_CENTER, LngText(CreditsStrings, h.first));
        fnt_Sm->SetColor(0xFFFFFFFF);
        const float heights[7] = {148, 178, 250, 280, 310, 382, 460};
        for (int i = 0; i < 7; i++)
            fnt_Sm->Render(cx, WndY + heights[i], HGETEXT_CENTER, CreditLines[i]);
    });
    EXPECT_EQ(Differing(drawn, panel()), 0);
    // The headings are really there: without them the picture changes.
    hgeStringTable* real = CreditsStrings;
    hgeStringTable none(nullptr);
    CreditsStrings = &none;
    screen.Frame([] { DrawCredits(); });
    CreditsStrings = real;
    EXPECT_GT(Differing(drawn, panel()), 200);
}

TEST_P(Credits, TheParkedPanelShowsOnlyTheLogosTopAboveTheBottomEdge)
{
    const int H = GetParam().H;
    screen.Frame([] { DrawCredits(); });
    // Parked at y = H: nothing of the panel, at most the logo's top 48 rows.
    const int W = GetParam().W;
    int lit = 0;
    for (DWORD p : screen.Pixels(0, 0, W, H - 48))
        lit += (p & 0xFFFFFF) != 0;
    EXPECT_EQ(lit, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Credits, ::testing::Values(Layout{1280, 720}, Layout{800, 600}),
                         windows_test::LayoutName);

} // namespace

namespace {

class CreditsFromTheMenu : public frontend_test::FrontEnd {};

TEST_F(CreditsFromTheMenu, TheStorysEndOpensThemOverTheMenuAndBackClosesThem)
{
    WriteList({"Ann"}, 0);
    InitializeMainMenu();
    // The story's last scene returns to the menu and opens the credits.
    MState = msNewGame;
    IsStory = true;
    MenuDisplayCredits();
    EXPECT_EQ(MState, msCredits);
    EXPECT_TRUE(IsCreditsActive && WasCrActive);
    EXPECT_EQ(WndY, 720);
    EXPECT_TRUE(IsStory);
    for (int i = 1; i < 5; i++)
        EXPECT_EQ(Btns[i].BtnTxt, HiddenCaption);
    EXPECT_STREQ(Btns[0].BtnTxt, LngText(Strings, "Back"));
    for (int f = 0; f < 30; f++)
        ProgressMainMenu(1.0f / 60);
    EXPECT_EQ(WndY, WndTargetY);
    // A release over "Back": the panel slides out and the top menu returns.
    const Btn back = Btns[0];
    Input(back.x + 20, back.y + 20, true);
    ProgressMainMenu(1.0f / 60);
    Input(back.x + 20, back.y + 20, false);
    ProgressMainMenu(1.0f / 60);
    EXPECT_EQ(MState, msMain);
    EXPECT_FALSE(IsCreditsActive);
    for (int f = 0; f < 60; f++)
        ProgressMainMenu(1.0f / 60);
    EXPECT_FALSE(WasCrActive);
    EXPECT_EQ(WndY, 720);
}

} // namespace
