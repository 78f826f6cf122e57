// The main menu driven frame by frame: every button's action on release in
// each sub-state, the early return of the game-starting actions, the hint
// question, the timed flag after each mode, the player area over an open
// window, the fades, the drawing of hidden buttons, and both layouts.
#include "FrontendFixture.h"

#include "InGame.h"
#include "LoadAssets.h"

#include <SimpleIni.h>

using namespace frontend_test;

namespace {

class Menu : public FrontEnd {
public:
    void SetUp() override
    {
        FrontEnd::SetUp();
        WriteList({"Ann"}, 0);
        InitializeMainMenu();
        InitInGame();
        currentState = gsMenu;
        Alphas = 1;
    }
    void TearDown() override
    {
        FreeGame();
        FrontEnd::TearDown();
    }

protected:
    void Frame(float x, float y, bool left = false, bool right = false)
    {
        Input(x, y, left, right);
        ProgressMainMenu(0.016f);
    }
    static float X(const Btn& b) { return b.x + b.Width / 2 + 10; }
    static float Y(const Btn& b) { return b.y + b.Height / 2 + 3; }
    // Press over the button, then release over it (the right mouse button
    // when asked); the menu is back in its state before each click.
    void Click(int i, bool right = false)
    {
        Frame(X(Btns[i]), Y(Btns[i]), !right, right);
        if (currentState == gsMenu)
            Frame(X(Btns[i]), Y(Btns[i]));
    }
    void Idle(int frames = 1)
    {
        for (int i = 0; i < frames; i++)
            Frame(5, 5);
    }
    void ClickPlayerArea()
    {
        const float x = float(hge->System_GetState(HGE_SCREENWIDTH) / 2) + 10;
        const float y = float(hge->System_GetState(HGE_SCREENHEIGHT)) - 30;
        Frame(x, y, true);
        Frame(x, y);
    }
    std::string Caption(int i) const { return Btns[i].BtnTxt ? Btns[i].BtnTxt : "(null)"; }
    int ConfigHint() const
    {
        CSimpleIniA ini(false, false, false);
        ini.LoadFile(SaveFile("Config.ini").c_str());
        return std::atoi(ini.GetValue("MARWENTIDE_CONFIG", "Hint", "-1"));
    }
};

TEST_F(Menu, StartsInTheTopMenuWithAPlayerAndInTheProfileWindowWithout)
{
    EXPECT_EQ(MState, msMain);
    EXPECT_EQ(CurrentUserName, "Ann");
    EXPECT_EQ(Caption(4), "New Game");
    EXPECT_EQ(Caption(0), "Exit Game");
    EXPECT_EQ(WndLngTitle, "Language");

    TearDown();
    FrontEnd::SetUp();
    InitializeMainMenu();
    Alphas = 0;
    EXPECT_EQ(MState, msProfile);
    EXPECT_TRUE(IsProfileActive);
    // The menu stays invisible behind the window and its buttons are inert.
    Idle(30);
    EXPECT_EQ(Alphas, 0);
    Click(0);
    EXPECT_FALSE(DoExit);
    EXPECT_EQ(MState, msProfile);
    // Closing the window (a player created and chosen) fades the menu in.
    ASSERT_TRUE(CreateProfile(0, "Ann"));
    SelectProfile(0);
    HideProfiles();
    MState = PrevState;
    EXPECT_EQ(MState, msMain);
    Idle(10);
    EXPECT_NEAR(Alphas, 0.24f, 1e-4);
    Idle(40);
    EXPECT_EQ(Alphas, 1);
}

TEST_F(Menu, EveryButtonActsOnReleaseInEachSubState)
{
    struct Case {
        MenuState from;
        int button;
        MenuState to;
        const char* caption0; // the bottom caption afterwards
        bool exits;
        bool optionsOpen, trophiesOpen, creditsOpen;
    };
    const std::vector<Case> cases = {
        {msMain, 4, msNewGame, "Back", false, false, false, false},
        {msMain, 3, msOptions, "Back", false, true, false, false},
        {msMain, 2, msTrophies, "Back", false, false, true, false},
        {msMain, 1, msCredits, "Back", false, false, false, true},
        {msMain, 0, msMain, "Exit Game", true, false, false, false},
        {msNewGame, 0, msMain, "Exit Game", false, false, false, false},
        {msOptions, 0, msMain, "Exit Game", false, false, false, false},
        {msTrophies, 0, msMain, "Exit Game", false, false, false, false},
        {msCredits, 0, msMain, "Exit Game", false, false, false, false},
        {msOptions, 3, msOptions, "Back", false, true, false, false},
        {msTrophies, 1, msTrophies, "Back", false, false, true, false},
        {msCredits, 4, msCredits, "Back", false, false, false, true},
    };
    for (bool right : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "from " << c.from << " button " << c.button << (right ? " right" : ""));
            TearDown();
            SetUp();
            // Reach the starting sub-state through the menu itself.
            if (c.from == msNewGame)
                Click(4);
            if (c.from == msOptions)
                Click(3);
            if (c.from == msTrophies)
                Click(2);
            if (c.from == msCredits)
                Click(1);
            ASSERT_EQ(MState, c.from);
            // Pressing does nothing.
            const MenuState before = MState;
            Frame(X(Btns[c.button]), Y(Btns[c.button]), !right, right);
            EXPECT_EQ(MState, before);
            EXPECT_FALSE(DoExit);
            // The release does; a second release frame finds nothing held.
            Frame(X(Btns[c.button]), Y(Btns[c.button]));
            Frame(X(Btns[c.button]), Y(Btns[c.button]));
            EXPECT_EQ(MState, c.to);
            EXPECT_EQ(Caption(0), c.caption0);
            EXPECT_EQ(DoExit, c.exits);
            EXPECT_EQ(IsOptionsActive, c.optionsOpen);
            EXPECT_EQ(IsTrophiesActive, c.trophiesOpen);
            EXPECT_EQ(IsCreditsActive, c.creditsOpen);
            const bool windowOpen = c.to == msOptions || c.to == msTrophies || c.to == msCredits;
            for (int i = 1; i < 5; i++) {
                EXPECT_EQ(Btns[i].BtnTxt == HiddenCaption, windowOpen) << i;
            }
        }
    }
}

TEST_F(Menu, TheReleaseCountsWhereverThePressBegan)
{
    // Press over "Options", release over "New Game": the mode list opens.
    Frame(X(Btns[3]), Y(Btns[3]), true);
    Frame(X(Btns[4]), Y(Btns[4]));
    EXPECT_EQ(MState, msNewGame);
    // A release outside every button does nothing.
    Frame(X(Btns[4]), Y(Btns[4]), true);
    Frame(300, 300);
    EXPECT_EQ(MState, msNewGame);
    // "Back" on the slot of "Exit_Game" returns and does not also exit.
    Click(0);
    EXPECT_EQ(MState, msMain);
    EXPECT_FALSE(DoExit);
    EXPECT_FALSE(IsStory);
}

TEST_F(Menu, GameStartsEndTheMenuFrameAndSetTheModeFlags)
{
    struct Case {
        int button;
        bool timedBefore;
        bool story, timed;
        const char* level;
    };
    // Story progress: the story buttons resume the stored level.
    const char* const storyLevel = "\\Data\\GameModes\\Story\\L05.mwg";
    const std::vector<Case> cases = {
        {4, false, true, true, storyLevel},
        {3, true, true, false, storyLevel},
        {2, false, false, true, "\\Data\\GameModes\\Mode_Arcade.mwg"},
        {1, false, false, false, "\\Data\\GameModes\\Mode_Puzzle.mwg"},
        {1, true, false, true, "\\Data\\GameModes\\Mode_Puzzle.mwg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TearDown();
        SetUp();
        StoryCurrentPuzzlePath = storyLevel;
        Click(4);
        ASSERT_EQ(MState, msNewGame);
        IsTimedMode = c.timedBefore;
        Frame(X(Btns[c.button]), Y(Btns[c.button]), true);
        const float rotation = P_Rotation, profileY = WndPY;
        DisplayOptions(); // a moving window shows whether the windows ran
        const float movingY = WndOptY;
        Frame(X(Btns[c.button]), Y(Btns[c.button]));
        EXPECT_EQ(currentState, gsInGame);
        EXPECT_EQ(IsStory, c.story);
        EXPECT_EQ(IsTimedMode, c.timed);
        EXPECT_STREQ(CurrentMode, c.level);
        EXPECT_FALSE(HintDecisionActive);
        // The early return: no window moved, the glow did not turn, and no
        // stale click is left for the menu's return.
        EXPECT_EQ(P_Rotation, rotation);
        EXPECT_EQ(WndOptY, movingY);
        EXPECT_EQ(WndPY, profileY);
        EXPECT_FALSE(Btns[c.button].PointedAt);
        EXPECT_FALSE(LastKeyStateL);
        EXPECT_FALSE(LastKeyStateR);
        EXPECT_EQ(MState, msNewGame); // the menu reopens where it was left
    }
}

TEST_F(Menu, TheHintQuestionComesBeforeAFirstStory)
{
    struct Case {
        int button;
        const char* stored; // the story level stored for the player
        bool yes;
    };
    const std::vector<Case> cases = {
        {4, "none", true},
        {3, "none", false},
        {4, "", true},                                    // no progress applied
        {3, "\\Data\\GameModes\\Story\\Gone.mwg", false}, // a level file that is gone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " '" << c.stored << "' " << c.yes);
        TearDown();
        SetUp();
        StoryCurrentPuzzlePath = c.stored;
        Click(4);
        Frame(X(Btns[c.button]), Y(Btns[c.button]), true);
        const float rotation = P_Rotation;
        Frame(X(Btns[c.button]), Y(Btns[c.button]));
        EXPECT_TRUE(HintDecisionActive);
        EXPECT_TRUE(IsActive);
        EXPECT_STREQ(DecisionTxt, LngText(Strings, "Hint_Question"));
        EXPECT_EQ(P_Rotation, rotation);
        EXPECT_EQ(currentState, gsMenu);
        EXPECT_TRUE(IsStory);
        EXPECT_EQ(IsTimedMode, c.button == 4);

        // Pending: the buttons and the player area are inert.
        Click(0);
        EXPECT_EQ(MState, msNewGame);
        EXPECT_FALSE(Btns[0].PointedAt);
        ClickPlayerArea();
        EXPECT_EQ(MState, msNewGame);
        EXPECT_FALSE(IsProfileActive);

        IsHintOn = !c.yes;
        LevelType = 1;
        (c.yes ? Chosen_Yes : Chosen_No) = true;
        Idle();
        EXPECT_FALSE(HintDecisionActive);
        EXPECT_FALSE(IsActive);
        EXPECT_FALSE(Chosen_Yes || Chosen_No);
        EXPECT_EQ(IsHintOn, c.yes);
        EXPECT_EQ(ConfigHint(), c.yes ? 1 : 0);
        EXPECT_EQ(LevelType, 3);
        EXPECT_EQ(currentState, gsStory);
    }
}

TEST_F(Menu, ThePlayerAreaOpensTheProfileWindowOverAnotherWindow)
{
    Click(3);
    ASSERT_EQ(MState, msOptions);
    Idle(40);
    ClickPlayerArea();
    EXPECT_EQ(MState, msProfile);
    EXPECT_EQ(PrevState, msOptions);
    EXPECT_TRUE(IsProfileActive);
    EXPECT_TRUE(IsOptionsActive);
    // Open: the player area and the menu's buttons are inert.
    Idle(40);
    ClickPlayerArea();
    Click(0);
    EXPECT_EQ(MState, msProfile);
    EXPECT_TRUE(IsOptionsActive);
    // Cancel returns to the options, which are still open.
    const Btn& cancel = PBtns[3];
    Frame(cancel.x + 110, cancel.y + 30, true);
    Frame(cancel.x + 110, cancel.y + 30);
    EXPECT_EQ(MState, msOptions);
    EXPECT_FALSE(IsProfileActive);
    EXPECT_TRUE(IsOptionsActive);
    EXPECT_EQ(Caption(0), "Back");
    // The decoration faded out with the window open (the "Back" stays drawn opaque).
    EXPECT_EQ(Alphas, 0);
}

TEST_F(Menu, HiddenButtonsAreNotDrawnButABlankCaptionIs)
{
    SKIP_WITHOUT_PACKS();
    Click(3);
    Idle(60);
    MState = msOptions;
    HideOptions();
    for (int i = 0; i < 60; i++)
        ProgressOptions(0.016f);
    // A point on button 3's face away from its caption.
    const int px = int(Btns[3].x + 12), py = int(Btns[3].y + Btns[3].Height / 2);
    auto pixelAt = [&] {
        hge->Gfx_BeginScene();
        DrawMainMenu();
        const DWORD p = hge->Gfx_GetPixel(px, py);
        hge->Gfx_EndScene();
        return p & 0xFFFFFF;
    };
    EXPECT_EQ(pixelAt(), 0u); // hidden: the black of the cleared frame
    static const char blank[] = " ";
    Btns[3].BtnTxt = blank;
    EXPECT_NE(pixelAt(), 0u); // a caption that merely is a blank: drawn
}

class SmallMenu : public Menu {
protected:
    int ScreenW() const override { return 800; }
    int ScreenH() const override { return 600; }
};

TEST_F(Menu, LargeLayout)
{
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(Btns[i].x, 1060) << i;
        EXPECT_EQ(Btns[i].y, 720 - 96 - 62 * i) << i;
        EXPECT_EQ(Btns[i].Width, 200);
        EXPECT_EQ(Btns[i].Height, 55);
    }
    EXPECT_EQ(WndPX, 384);
    EXPECT_EQ(WndTargetPY, 104);
}

TEST_F(SmallMenu, SmallLayoutSitsLower)
{
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(Btns[i].x, 580) << i;
        EXPECT_EQ(Btns[i].y, 600 - 96 - 62 * i + 32) << i;
    }
    EXPECT_EQ(Btns[0].y, 600 - 64);
    EXPECT_EQ(Btns[0].y + Btns[0].Height, 600 - 9);
    EXPECT_EQ(WndPX, 144);
    EXPECT_EQ(WndTargetPY, 44);
    // The player area is centred on the small screen too.
    ClickPlayerArea();
    EXPECT_EQ(MState, msProfile);
}

} // namespace
