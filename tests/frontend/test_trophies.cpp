// The trophies: the award rule after every counted triple (tiers, sound,
// pop-up picture), and the trophy panel (held and empty places, the hover
// titles and next-tier texts, the slide in both layouts).
#include "WindowsFixture.h"

#include "BoardFixture.h"
#include "FrontendFixture.h"

#include <cstring>

namespace {

using windows_test::Differing;
using windows_test::Layout;
using windows_test::Screen;

// Each test starts with the counters at zero and no pop-up, then sets the counters it needs and
// runs the check. CheckTrophyConditions works on globals, so a counter left over from an earlier
// test could earn a tier here.
class Trophies : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen.Open(1280, 720);
        // A skip raised inside Open only leaves Open, so SetUp has to ask for itself before it
        // goes on.
        if (IsSkipped())
            return;
        MatchesMadeSinceUserInteraction = 0;
        MultiLevelMap_CurrentLevel = 0;
        PuzzleCurrentLvl = 0;
        TrophyDisplay = nullptr;
        DisplayingTrophy = false;
    }
    // One counted triple: the check, with the pop-up state and the sounds
    // observed from a clean start.
    void Triple()
    {
        // Old sounds and the old pop-up go first, so that what is seen afterwards comes from this
        // check. The counters and flags are left alone: two calls in a row repeat the same
        // situation with the tiers now held.
        probe.Clear();
        TrophyDisplay = nullptr;
        DisplayingTrophy = false;
        CheckTrophyConditions();
    }
    bool Awarded(hgeSprite* picture)
    {
        // The set must be exactly slot 5; silence or a second effect sounding fails the test just
        // as a wrong picture does.
        return DisplayingTrophy && TrophyDisplay == picture && probe.Played() == std::set<int>{5};
    }
    bool Quiet() { return !DisplayingTrophy && TrophyDisplay == nullptr && probe.Played().empty(); }

    Screen screen;
    // Declared after screen and so destroyed before it: the old effect slots and volume are back
    // while screen still exists.
    board::SoundProbe probe;
};

TEST_F(Trophies, AChainOfTwentyTriplesAwardsTheComboTiersAtTheFifthTenthAndTwentieth)
{
    ASSERT_NE(T_Combo_3, nullptr);
    for (int n = 1; n <= 20; n++) {
        SCOPED_TRACE(n);
        MatchesMadeSinceUserInteraction = n;
        Triple();
        // The numbers in the picture names are not the thresholds: T_Combo_3 comes at 5 triples,
        // T_Combo_5 at 10 and T_Combo_10 at 20.
        if (n == 5)
            EXPECT_TRUE(Awarded(T_Combo_3));
        else if (n == 10)
            EXPECT_TRUE(Awarded(T_Combo_5));
        else if (n == 20)
            EXPECT_TRUE(Awarded(T_Combo_10));
        else
            EXPECT_TRUE(Quiet());
        // An earned flag stays set for the rest of the chain. At n = 7 the first is true, the
        // other two are false, and the triple itself is quiet.
        EXPECT_EQ(UnlockedCombo[0], n >= 5);
        EXPECT_EQ(UnlockedCombo[1], n >= 10);
        EXPECT_EQ(UnlockedCombo[2], n >= 20);
    }
    // Another long chain earns nothing more.
    Triple();
    EXPECT_TRUE(Quiet());
}

TEST_F(Trophies, ArcadeAndPuzzleTiersComeWithTheFirstTripleAtTheirCounter)
{
    struct Case {
        int* counter;
        int value;
        bool* flag; // null: nothing is awarded
        hgeSprite* picture;
    };
    // Flags and counters carry over from row to row, so the order matters. The puzzle values 73,
    // -1 and 75 stand before 74, while the third tier is still open, so their silence shows that
    // they do not earn it; after 74 the held flag would keep them quiet anyway.
    const Case cases[] = {
        {&MultiLevelMap_CurrentLevel, 3, nullptr, nullptr},
        {&MultiLevelMap_CurrentLevel, 4, &UnlockedArcade[0], T_Arcade_0},
        {&MultiLevelMap_CurrentLevel, 7, nullptr, nullptr},
        {&MultiLevelMap_CurrentLevel, 8, &UnlockedArcade[1], T_Arcade_1},
        {&MultiLevelMap_CurrentLevel, 12, &UnlockedArcade[2], T_Arcade_2},
        {&MultiLevelMap_CurrentLevel, 13, nullptr, nullptr},
        {&PuzzleCurrentLvl, 23, nullptr, nullptr},
        {&PuzzleCurrentLvl, 24, &UnlockedPuzzle[0], T_Puzzle_0},
        {&PuzzleCurrentLvl, 48, nullptr, nullptr},
        {&PuzzleCurrentLvl, 49, &UnlockedPuzzle[1], T_Puzzle_1},
        {&PuzzleCurrentLvl, 73, nullptr, nullptr},
        {&PuzzleCurrentLvl, -1, nullptr, nullptr}, // past the last puzzle
        {&PuzzleCurrentLvl, 75, nullptr, nullptr},
        {&PuzzleCurrentLvl, 74, &UnlockedPuzzle[2], T_Puzzle_2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value));
        *c.counter = c.value;
        Triple();
        if (c.flag) {
            EXPECT_TRUE(*c.flag);
            EXPECT_TRUE(Awarded(c.picture));
        } else {
            EXPECT_TRUE(Quiet());
        }
    }
    // Nothing is taken away and nothing is given twice.
    Triple();
    // The counters still stand at 13 and 74, and 74 has just earned a tier, so here it is the held
    // flag that keeps the check quiet.
    EXPECT_TRUE(Quiet());
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(UnlockedArcade[i] && UnlockedPuzzle[i]);
    // The combo counter stayed at 0 throughout, so the other two families must not have touched
    // its flags.
    EXPECT_FALSE(UnlockedCombo[0]);
}

TEST_F(Trophies, SeveralAwardsInOneTripleLeaveTheLastPictureAndAHeldFlagIsNotAwardedAgain)
{
    // With no tier held, 20 triples reach the combo steps 5, 10 and 20 together, and 12 does the
    // same for the arcade steps 4, 8 and 12. One check therefore sets six flags, and the arcade
    // picture is the one that remains.
    MatchesMadeSinceUserInteraction = 20;
    MultiLevelMap_CurrentLevel = 12;
    Triple();
    EXPECT_TRUE(Awarded(T_Arcade_2));
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(UnlockedCombo[i] && UnlockedArcade[i]);

    // A pop-up already showing keeps showing; a held flag changes nothing.
    DisplayingTrophy = true;
    // A picture that the check above did not leave, so that any overwriting would be noticed.
    TrophyDisplay = T_Relaxed;
    probe.Clear();
    CheckTrophyConditions();
    EXPECT_TRUE(DisplayingTrophy);
    EXPECT_EQ(TrophyDisplay, T_Relaxed);
    EXPECT_TRUE(probe.Played().empty());
}

TEST_F(Trophies, InitClearsTheCountedAndStoryFlagsButNotTheRelaxedOne)
{
    for (int i = 0; i < 3; i++)
        UnlockedCombo[i] = UnlockedArcade[i] = UnlockedPuzzle[i] = true;
    for (bool& f : UnlockedStory)
        f = true;
    UnlockedRelaxed = true;
    InitTrophies();
    for (int i = 0; i < 3; i++)
        EXPECT_FALSE(UnlockedCombo[i] || UnlockedArcade[i] || UnlockedPuzzle[i]);
    for (bool f : UnlockedStory)
        EXPECT_FALSE(f);
    EXPECT_TRUE(UnlockedRelaxed);
    EXPECT_FALSE(IsTrophiesActive || WasTrActive);
    // 720 is the screen height: the closed panel is parked just below the bottom edge.
    EXPECT_EQ(WndTY, 720);
}

// ------------------------------------------------------------ the shelf

class Shelf : public Trophies {
protected:
    void SetUp() override
    {
        Trophies::SetUp();
        if (IsSkipped())
            return;
        DisplayTrophies();
        // The panel moves 1350 pixels a second, so a whole second covers more than the 640 from
        // 720 up to 80, and the move is stopped at the target.
        ProgressTrophies(1); // straight to its resting place
        ASSERT_EQ(WndTY, WndTTargetY);
    }
    // The panel's pixels, drawn with the mouse where it is.
    std::vector<DWORD> Panel()
    {
        screen.Frame([] { DrawTrophies(); });
        // The cut starts at the panel's own corner, so the places and mouse points in the tests
        // below count from there.
        return screen.Pixels(int(WndTX), int(WndTY), 700, 560);
    }
    // The panel with the mouse away, then the title and text drawn over it
    // where the panel puts them.
    std::vector<DWORD> PanelWith(float titleX, float titleY, const char* titleKey, const char* textKey)
    {
        // Away from every area the panel draws no hover text, so the texts rendered below are the
        // only ones in the expected picture.
        screen.Mouse(-100, -100);
        screen.Frame([&] {
            DrawTrophies();
            fnt_Med->SetColor(0xFFFFFFFF);
            fnt_Med->Render(WndTX + titleX, WndTY + titleY, HGETEXT_CENTER, LngText(TrophiesStrings, titleKey));
            if (textKey)
                fnt_Med->Render(WndTX + 350, WndTY + 505, HGETEXT_CENTER, LngText(TrophiesStrings, textKey));
        });
        return screen.Pixels(int(WndTX), int(WndTY), 700, 560);
    }
};

TEST_F(Shelf, EachHeldTrophyFillsItsOwnPlaceOnly)
{
    screen.Mouse(-100, -100);
    // The baseline for all places; it only serves if no trophy is held at this moment.
    const std::vector<DWORD> empty = Panel();
    struct Place {
        bool* flag;
        int x1, y1, x2, y2;
    };
    const Place places[] = {
        {&UnlockedRelaxed, 122, 110, 250, 238},   {&UnlockedCombo[0], 96, 378, 160, 442},
        {&UnlockedCombo[1], 211, 346, 307, 442},  {&UnlockedCombo[2], 122, 314, 250, 442},
        {&UnlockedArcade[0], 352, 174, 416, 238}, {&UnlockedArcade[1], 467, 142, 563, 238},
        {&UnlockedArcade[2], 378, 110, 506, 238}, {&UnlockedPuzzle[0], 352, 378, 416, 442},
        {&UnlockedPuzzle[1], 467, 346, 563, 442}, {&UnlockedPuzzle[2], 378, 314, 506, 442},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(std::to_string(p.x1) + "," + std::to_string(p.y1));
        *p.flag = true;
        // Only this place's flag is set while the picture is taken, and it is cleared again at
        // once, so a change elsewhere cannot come from another trophy.
        const std::vector<DWORD> held = Panel();
        *p.flag = false;
        int inside = 0, outside = 0;
        for (int y = 0; y < 560; y++)
            for (int x = 0; x < 700; x++) {
                // Pixels come row by row, 700 to a row: x = 96, y = 378 is index 264696.
                const size_t i = size_t(y) * 700 + size_t(x);
                if (held[i] == empty[i])
                    continue;
                if (x >= p.x1 && x < p.x2 && y >= p.y1 && y < p.y2)
                    inside++;
                else
                    outside++;
            }
        // A tenth of the area is enough, as a trophy need not cover its square: 409 of the 4096
        // pixels of a 64 by 64 place.
        EXPECT_GT(inside, (p.x2 - p.x1) * (p.y2 - p.y1) / 10) << "the trophy does not show";
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(Shelf, HoverShowsTheHighestTierHeldAndHowToEarnTheNext)
{
    struct Family {
        bool* flags;
        float mx, my;        // a point in its area
        float tx, ty;        // where its title goes
        const char* keys[8]; // name, tiers 0-2, next-tier texts 0-2, unused
    };
    const Family families[] = {
        {UnlockedCombo,
         100,
         320,
         197,
         420,
         {"T_Combo", "Combo_0", "Combo_1", "Combo_2", "Combo_0_Descript", "Combo_1_Descript", "Combo_2_Descript"}},
        {UnlockedArcade,
         520,
         248,
         452,
         215,
         {"T_Arcade", "Arcade_0", "Arcade_1", "Arcade_2", "Arcade_0_Descript", "Arcade_1_Descript",
          "Arcade_2_Descript"}},
        {UnlockedPuzzle,
         360,
         450,
         452,
         420,
         {"T_Puzzle", "Puzzle_0", "Puzzle_1", "Puzzle_2", "Puzzle_0_Descript", "Puzzle_1_Descript",
          "Puzzle_2_Descript"}},
    };
    for (const Family& f : families) {
        for (int held = 0; held <= 3; held++) {
            SCOPED_TRACE(std::string(f.keys[0]) + " with " + std::to_string(held) + " held");
            // Tiers are held from the lowest up. With held = 2 the flags are true, true, false,
            // the title is keys[2] and the text is keys[6], which tells how to earn the third
            // tier. With all three held there is no text.
            for (int k = 0; k < 3; k++)
                f.flags[k] = k < held;
            screen.Point(WndTX + f.mx, WndTY + f.my);
            // Must be taken before PanelWith, which moves the mouse away.
            const std::vector<DWORD> hovered = Panel();
            const char* title = held == 0 ? f.keys[0] : f.keys[held];
            const char* text = held < 3 ? f.keys[4 + held] : nullptr;
            EXPECT_EQ(Differing(hovered, PanelWith(f.tx, f.ty, title, text)), 0);
            // The panel without the hover differs: the texts are really there.
            screen.Mouse(-100, -100);
            EXPECT_GT(Differing(hovered, Panel()), 100);
        }
        // Cleared so that the next family is compared on a shelf without these trophies.
        for (int k = 0; k < 3; k++)
            f.flags[k] = false;
    }
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "relaxed held" : "relaxed not held");
        UnlockedRelaxed = held;
        screen.Point(WndTX + 200, WndTY + 150);
        const std::vector<DWORD> hovered = Panel();
        // Relaxed has a single tier: once it is held the title changes and there is no next step
        // to describe.
        EXPECT_EQ(Differing(hovered,
                            PanelWith(186, 198, held ? "Relaxed" : "T_Relaxed", held ? nullptr : "Relaxed_Descript")),
                  0);
    }
    // The bounds are strict: on an area's edge nothing shows.
    UnlockedRelaxed = false;
    screen.Mouse(-100, -100);
    const std::vector<DWORD> idle = Panel();
    // 122 is the left edge of the relaxed area, and y = 150 was inside it above, so x alone
    // decides here.
    screen.Point(WndTX + 122, WndTY + 150);
    EXPECT_EQ(Differing(Panel(), idle), 0);
}

// ------------------------------------------------------------ the slide

class TrophySlide : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override { screen.Open(GetParam().W, GetParam().H); }
    Screen screen;
};

TEST_P(TrophySlide, SlidesUpToItsRestingPlaceAndBackOutAndReopensFromTheBottom)
{
    const int W = GetParam().W, H = GetParam().H;
    // Centred for a height of 560, and 22 higher in the small layout: 80 at 1280x720, but -2 at
    // 800x600, slightly above the screen's top.
    const float target = float(H / 2 - 280 - (W <= 800 ? 22 : 0));
    DisplayTrophies();
    EXPECT_EQ(WndTX, float(W / 2 - 350));
    EXPECT_EQ(WndTTargetY, target);
    EXPECT_EQ(WndTY, float(H));
    ProgressTrophies(0.1f);
    // A tenth of a second at 1350 pixels a second is 135.
    EXPECT_FLOAT_EQ(WndTY, H - 135.0f);
    ProgressTrophies(1);
    // The full second would carry the panel past the target; it has to stop there, and stay there
    // on the next step.
    EXPECT_EQ(WndTY, target);
    ProgressTrophies(1);
    EXPECT_EQ(WndTY, target);

    HideTrophies();
    ProgressTrophies(0.1f);
    EXPECT_FLOAT_EQ(WndTY, target + 135);
    // WasTrActive remains true while the panel is still sliding out, after HideTrophies.
    EXPECT_TRUE(WasTrActive);
    // Opened again while sliding out: it starts from the bottom edge.
    DisplayTrophies();
    EXPECT_EQ(WndTY, float(H));
    EXPECT_TRUE(IsTrophiesActive && WasTrActive);
    HideTrophies();
    ProgressTrophies(0.01f);
    // One hundredth of a second would move it 13.5 pixels below the edge; it is held at H, and
    // reaching H is what ends the slide and clears WasTrActive.
    EXPECT_EQ(WndTY, float(H));
    EXPECT_FALSE(WasTrActive);
}

// The two sizes take both sides of the W <= 800 case in the target.
INSTANTIATE_TEST_SUITE_P(Layouts, TrophySlide, ::testing::Values(Layout{1280, 720}, Layout{800, 600}),
                         windows_test::LayoutName);

} // namespace

// ------------------------------------------------------------ the save

namespace {

class TrophySave : public frontend_test::FrontEnd {};

TEST_F(TrophySave, EveryCheckSavesTheProgressAndAHeldTierGivesNoSoundAndNoPopUp)
{
    WriteList({"Ann"}, 0);
    // InitTrophies clears the combo flags, so it has to run before the test sets one.
    InitTrophies();
    InitProfiles();
    ASSERT_EQ(CurrentUserName, "Ann");
    board::SoundProbe probe;
    UnlockedCombo[0] = true;
    // 7 is past the first step, whose tier is held, and short of the second at 10, so nothing is
    // due and only the saving remains to be seen.
    MatchesMadeSinceUserInteraction = 7;
    PuzzleCurrentLvl = 3;
    TrophyDisplay = nullptr;
    DisplayingTrophy = false;
    CheckTrophyConditions();
    EXPECT_TRUE(probe.Played().empty());
    EXPECT_FALSE(DisplayingTrophy);
    EXPECT_EQ(TrophyDisplay, nullptr);
    auto progress = Keys("Ann.ini", "PROFILE");
    EXPECT_EQ(progress["PCL"], "3");
    EXPECT_EQ(progress["T_C0"], "1");
    EXPECT_EQ(progress["T_C1"], "0");

    // An award is saved at once.
    MatchesMadeSinceUserInteraction = 10;
    CheckTrophyConditions();
    EXPECT_EQ(probe.Played(), std::set<int>{sfxAchievement});
    // The file is read again, since progress holds what it contained before the award.
    EXPECT_EQ(Keys("Ann.ini", "PROFILE")["T_C1"], "1");
}

} // namespace
