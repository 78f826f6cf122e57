// The language window and the switch of every string table while the game
// runs: opened directly (nothing in the game opens it), a pick stores "Lang",
// loads the tables from the other folder, and every caption that pointed into
// an old table points into a new one, whatever state the menu is in and with
// the hint question open.
#include "WindowsFixture.h"

#include "DecisionWnd.h"
#include "InGame.h"
#include "TutWnd.h"

#include <SimpleIni.h>

#include <filesystem>

namespace {

using windows_test::Layout;
using windows_test::Screen;

const char* const MenuKeys[] = {"New_Game",     "Options",     "Trophies",      "Credits", "Exit_Game",     "Mode_Main",
                                "Mode_Relaxed", "Mode_Arcade", "Mode_Puzzle",   "Back",    "Hint_Question", "D_Yes",
                                "D_No",         "Welcome",     "Change_Player", "Lang"};

// The captions each sub-state shows, bottom button first (null: hidden).
const char* const* StateKeys(MenuState state)
{
    static const char* const mainKeys[5] = {"Exit_Game", "Credits", "Trophies", "Options", "New_Game"};
    static const char* const modeKeys[5] = {"Back", "Mode_Puzzle", "Mode_Arcade", "Mode_Relaxed", "Mode_Main"};
    static const char* const windowKeys[5] = {"Back", nullptr, nullptr, nullptr, nullptr};
    if (state == msMain || state == msProfile)
        return mainKeys;
    if (state == msNewGame)
        return modeKeys;
    return windowKeys;
}

struct Case {
    MenuState State;
    bool HintOpen;
};

class LanguageSwitch : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        screen.Open(1280, 720);
        if (IsSkipped())
            return;
        // A working folder with the game's language tree; where the game does
        // not ship a menu table yet, a small one in each language.
        namespace fs = std::filesystem;
        fs::copy("Lng", work.Path() + "/Lng", fs::copy_options::recursive);
        for (const char* language : {"English", "Deutsch"}) {
            const std::string menu = work.Path() + "/Lng/" + language + "/Lng_Menu.lng";
            if (fs::exists(menu))
                continue;
            std::string text;
            for (const char* key : MenuKeys)
                text += std::string(key) + "=" + language + " " + key + "\n";
            work.Write(std::string("Lng/") + language + "/Lng_Menu.lng", text);
        }
        char buf[4096];
        ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
        oldCwd = buf;
        ASSERT_EQ(chdir(work.Path().c_str()), 0);
        LoadLanguage(0);
        InitTutWnd();
        InitInGame();
        InitializeMainMenu();
    }
    void TearDown() override
    {
        if (oldCwd.empty())
            return;
        FreeGame();
        FreeMainMenu();
        FreeRetiredStringTables();
        EXPECT_EQ(chdir(oldCwd.c_str()), 0);
    }
    std::string Key(const char* key)
    {
        CSimpleIniA ini(false, false, false);
        ini.LoadFile(screen.ini.c_str());
        return ini.GetValue("MARWENTIDE_CONFIG", key, "");
    }
    // The pointer's tip on entry k of the open window, a button held.
    void PickEntry(int k)
    {
        screen.Point(640, WndLngWndY + 110 + 40 * k + 18, true);
        screen.Frame([] { DrawLngWnd(); });
        screen.Mouse(-100, -100);
    }

    Screen screen;
    mwt_test::TempDir work;
    std::string oldCwd;
};

TEST_P(LanguageSwitch, APickStoresTheLanguageReloadsEveryTableAndRepointsEveryCaption)
{
    const Case c = GetParam();
    // The menu in its state, its captions pointing into the English table.
    MState = c.State;
    PrevState = msMain;
    const char* const* keys = StateKeys(c.State);
    for (int i = 0; i < 5; i++)
        Btns[i].BtnTxt = keys[i] ? Strings->GetString(keys[i]) : " ";
    if (c.HintOpen) {
        ActivateDecision(Strings->GetString("Hint_Question"), Strings->GetString("D_Yes"), Strings->GetString("D_No"));
        HintDecisionActive = true;
    }
    const std::string englishBack = LngText(Strings, "Back");
    const std::string englishMenuButton = LngText(GameStrings, "To_Menu");
    ASSERT_EQ(std::string(GameBtns[0].BtnTxt), englishMenuButton);

    DisplayLngWnd();
    EXPECT_EQ(WndLngWndX, 384);
    EXPECT_EQ(WndTargetLngWndY, 104);
    ProgressLngWnd(1);
    ASSERT_EQ(WndLngWndY, 104);
    PickEntry(1);

    EXPECT_EQ(CurrentLngName, "Deutsch");
    EXPECT_EQ(Key("Lang"), "1");
    EXPECT_FALSE(IsLngWndActive);
    EXPECT_TRUE(WasLngWndActive); // sliding out
    EXPECT_EQ(MState, msOptions);

    // Every table now comes from the German folder.
    EXPECT_STREQ(LngText(OptionsStrings, "WndTitle"), "Optionen");
    EXPECT_STREQ(LngText(CreditsStrings, "VA"), "Stimmen");
    EXPECT_STREQ(LngText(TrophiesStrings, "T_Combo"), "Kettentroph\xE4"
                                                      "en");
    EXPECT_STRNE(LngText(GameStrings, "To_Menu"), englishMenuButton.c_str());
    EXPECT_STRNE(LngText(Strings, "Back"), englishBack.c_str());
    EXPECT_EQ(WndLngTitle, LngText(Strings, "Lang"));

    // Each caption points into the new tables: the options state's captions,
    // the play field's buttons, the hint question.
    EXPECT_EQ(Btns[0].BtnTxt, Strings->GetString("Back"));
    EXPECT_EQ(Btns[1].BtnTxt, Strings->GetString("Lang"));
    for (int i = 2; i < 5; i++)
        EXPECT_STREQ(Btns[i].BtnTxt, " ");
    EXPECT_EQ(GameBtns[0].BtnTxt, GameStrings->GetString("To_Menu"));
    EXPECT_EQ(GameBtns[1].BtnTxt, GameStrings->GetString("Reset"));
    EXPECT_EQ(GameBtns[2].BtnTxt, GameStrings->GetString("Undo"));
    if (c.HintOpen) {
        EXPECT_EQ(DecisionTxt, Strings->GetString("Hint_Question"));
        EXPECT_EQ(DecideBtns[0].BtnTxt, Strings->GetString("D_Yes"));
        EXPECT_EQ(DecideBtns[1].BtnTxt, Strings->GetString("D_No"));
    }

    // The profile window's captions and titles come from the new table.
    EXPECT_EQ(WndPTitle, ProfileStrings->GetString("Players"));
    EXPECT_EQ(WndITitle, ProfileStrings->GetString("Type_Instruct"));
    for (const Btn& b : PBtns)
        EXPECT_GT(strlen(b.BtnTxt), 0u);

    // The screens draw with their captions (under the address sanitizer a
    // caption left pointing into a released table shows here).
    screen.Frame([] {
        DrawMainMenu();
        DrawProfiles();
        DrawDecisionWnd();
    });
    for (const Btn& b : Btns)
        EXPECT_GT(strlen(b.BtnTxt), 0u);

    // Back to English from the same window.
    DisplayLngWnd();
    ProgressLngWnd(1);
    PickEntry(0);
    EXPECT_EQ(CurrentLngName, "English");
    EXPECT_EQ(Key("Lang"), "0");
    EXPECT_EQ(LngText(Strings, "Back"), englishBack);
    EXPECT_STREQ(LngText(OptionsStrings, "WndTitle"), "Options");
}

INSTANTIATE_TEST_SUITE_P(MenuStates, LanguageSwitch,
                         ::testing::Values(Case{msMain, false}, Case{msNewGame, false}, Case{msNewGame, true},
                                           Case{msOptions, false}, Case{msTrophies, false}, Case{msCredits, false},
                                           Case{msProfile, false}, Case{msLang, false}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "State" + std::to_string(int(info.param.State)) +
                                    (info.param.HintOpen ? "WithHintQuestion" : "");
                         });

class LanguageWindow : public LanguageSwitch {};

TEST_F(LanguageWindow, AClosedWindowTakesNoPickAndAHeldButtonPicksOnArrival)
{
    // Parked below the screen: a press where the entries would be does nothing.
    screen.Point(640, 720 - 3, true);
    screen.Frame([] { DrawLngWnd(); });
    EXPECT_EQ(CurrentLngName, "English");
    EXPECT_EQ(Key("Lang"), "0");

    DisplayLngWnd();
    ProgressLngWnd(1);
    // Held while moving: off the entries nothing happens, then on arrival the
    // entry is picked at once (the held state counts, not a fresh press).
    screen.Point(640 + 170, WndLngWndY + 110 + 40 + 18, true); // beside the hit box
    screen.Frame([] { DrawLngWnd(); });
    EXPECT_TRUE(IsLngWndActive);
    screen.Point(640, WndLngWndY + 110 + 40, true); // on the box's top edge: strict
    screen.Frame([] { DrawLngWnd(); });
    EXPECT_TRUE(IsLngWndActive);
    screen.Point(640 + 150, WndLngWndY + 110 + 40 + 1, true);
    screen.Frame([] { DrawLngWnd(); });
    EXPECT_FALSE(IsLngWndActive);
    EXPECT_EQ(CurrentLngName, "Deutsch");
}

TEST_F(LanguageWindow, TheMenusBackClosesTheLanguageWindow)
{
    for (MenuState state : {msOptions, msLang}) {
        SCOPED_TRACE(int(state));
        MState = state;
        Btns[0].BtnTxt = LngText(Strings, "Back");
        DisplayLngWnd();
        ProgressMainMenu(1);
        ASSERT_EQ(WndLngWndY, WndTargetLngWndY);
        const Btn back = Btns[0];
        screen.Mouse(back.x + 20, back.y + 20, true);
        ProgressMainMenu(1.0f / 60);
        screen.Mouse(back.x + 20, back.y + 20, false);
        ProgressMainMenu(1.0f / 60);
        EXPECT_FALSE(IsLngWndActive);
        EXPECT_EQ(MState, msMain);
        ProgressMainMenu(1);
        EXPECT_FALSE(WasLngWndActive);
    }
}

TEST(LanguageWindowLayout, InTheSmallLayoutTheWindowMovesLeftButTheEntriesStayCentred)
{
    Screen screen;
    screen.Open(800, 600);
    if (IsSkipped())
        return;
    DisplayLngWnd();
    EXPECT_EQ(WndLngWndX, 800 / 2 - 256 - 96);
    EXPECT_EQ(WndTargetLngWndY, 600 / 2 - 256);
    ProgressLngWnd(0.1f);
    EXPECT_FLOAT_EQ(WndLngWndY, 600 - 135.0f);
    ProgressLngWnd(1);
    // The highlight spans W/2 - 288 to W/2 + 96: pointed at, the entry's row
    // changes there and nowhere right of it.
    const float y = WndLngWndY + 110;
    WndLngTitle.clear();
    IsLngWndActive = false; // looks only
    screen.Mouse(-100, -100);
    screen.Frame([] { DrawLngWnd(); });
    const std::vector<DWORD> idle = screen.Pixels(0, int(y) + 30, 800, 4);
    screen.Point(400 + 155, y + 2);
    screen.Frame([] { DrawLngWnd(); });
    const std::vector<DWORD> lit = screen.Pixels(0, int(y) + 30, 800, 4);
    int inside = 0, outside = 0;
    for (int row = 0; row < 4; row++)
        for (int x = 0; x < 800; x++) {
            const size_t i = size_t(row) * 800 + size_t(x);
            if (idle[i] == lit[i])
                continue;
            (x >= 400 - 288 && x < 400 + 96 ? inside : outside)++;
        }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
}

} // namespace
