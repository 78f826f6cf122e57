// The tutorial window on screen: its slide, where it rests, its page text and
// picture (timed and relaxed variants, the arcade and puzzle help, the puzzle
// win page, the general help page), a second page replacing the first, the
// Close button acting on a release inside it, a start without any string
// table, and every page text of both languages fitting its box.
#include "DrawFixture.h"

#include "GameMode.h"
#include "InGame.h"
#include "TestSupport.h"

#include <map>

using namespace draw_test;

namespace {

const float Dt = 1.0f / 60;
const int Rim = 6; // clear rims of the pictures

class TutorialWindow : public DrawnField, public ::testing::WithParamInterface<Layout> {
protected:
    void SetUp() override
    {
        Start(GetParam().W, GetParam().H);
        DrawField = false;
    }
    // Frames until the window rests (or at most n).
    void Settle(int n = 60)
    {
        for (int i = 0; i < n; i++)
            ProgressTutWnd(Dt);
    }
    // One frame with the hit-test point at (x, y).
    void Frame(float x, float y, bool left)
    {
        Mouse(x + 10, y + 3, left);
        ProgressTutWnd(Dt);
    }
    int Top() const { return H / 2 - 256; }
    int Left() const { return W / 2 - 256; }
};

TEST_P(TutorialWindow, SlidesUpToTheCentreAndRestsThere)
{
    EXPECT_EQ(WndTrY, float(H)) << "parked below the screen";
    DisplayTutWnd("Tut_05", "Tut_05");
    EXPECT_EQ(WndTrY, float(H));
    EXPECT_TRUE(IsTutorialActive);
    EXPECT_TRUE(WasTrWndActive);
    int frames = 0;
    while (WndTrY > WndTrTargetY && frames < 100) {
        ProgressTutWnd(Dt);
        frames++;
    }
    // 1350 pixels a second over H/2 + 256 pixels.
    EXPECT_EQ(frames, int((H / 2 + 256) / (1350 * Dt)) + 1);
    EXPECT_EQ(WndTrX, float(Left()));
    EXPECT_EQ(WndTrY, float(Top()));
    EXPECT_EQ(CloseBtn.x, float(W / 2 - 90));
    EXPECT_EQ(CloseBtn.y, float(Top() + 430));
    const Box window = DrawnBy(SprGenericWnd_Earth);
    EXPECT_NEAR(window.x1, Left(), Rim) << window;
    EXPECT_NEAR(window.y1, Top(), Rim) << window;
    EXPECT_NEAR(window.x2, Left() + 511, Rim) << window;
    EXPECT_NEAR(window.y2, Top() + 511, Rim + 2) << window;
}

TEST_P(TutorialWindow, ThePagePictureStandsOnTheCloseButton)
{
    DisplayTutWnd("Tut_05", "Tut_05");
    Settle();
    EXPECT_EQ(TutTxt, LngText(TutorialStrings, "Tut_05"));
    const Box pic = DrawnBy(Tut_03);
    EXPECT_NEAR(pic.x1, W / 2 - 137, Rim) << pic;
    EXPECT_NEAR(pic.x2, W / 2 + 137, Rim) << pic;
    EXPECT_NEAR(pic.y1, Top() + 223, Rim) << pic;
    EXPECT_NEAR(pic.y2, Top() + 430, Rim) << pic;
    const Box close = DrawnBy(Earth_Btn_Idle);
    EXPECT_NEAR(close.x1, W / 2 - 90, Rim) << close;
    EXPECT_NEAR(close.x2, W / 2 + 90, Rim) << close;
    EXPECT_NEAR(close.y1, Top() + 430, Rim) << close;
    EXPECT_NEAR(close.y2, Top() + 480, Rim) << close;
    // The text, in the box above the picture.
    const Box text = DrawnBy(fnt_Sm);
    EXPECT_GE(text.x1, Left() + 48 - Rim) << text;
    EXPECT_LE(text.x2, Left() + 48 + 416) << text;
    EXPECT_GE(text.y1, Top() + 48) << text;
}

TEST_P(TutorialWindow, CloseActsOnAReleaseInsideItsBoxOnly)
{
    DisplayTutWnd("Tut_05", "Tut_05");
    Settle();
    const float cx = float(W / 2), cy = float(Top() + 455);
    // Pressed on the button, released elsewhere: stays open.
    Frame(cx, cy, false);
    Frame(cx, cy, true);
    Frame(cx + 200, cy, true);
    Frame(cx + 200, cy, false);
    EXPECT_TRUE(IsTutorialActive);
    // Pressed elsewhere, released on the button: closes.
    Frame(cx + 200, cy, true);
    Frame(cx, cy, true);
    EXPECT_TRUE(IsTutorialActive) << "a held button does not close it";
    Frame(cx, cy, false);
    EXPECT_FALSE(IsTutorialActive);
    EXPECT_TRUE(WasTrWndActive);
    // Then it slides out and parks.
    Settle();
    EXPECT_FALSE(WasTrWndActive);
    EXPECT_EQ(WndTrY, float(H));
    // The button's border does not count.
    DisplayTutWnd("Tut_05", "Tut_05");
    Settle();
    Frame(float(W / 2 + 90), cy, true);
    Frame(float(W / 2 + 90), cy, false);
    EXPECT_TRUE(IsTutorialActive);
    // A release closes it also while it still slides in.
    DisplayTutWnd("Tut_05", "Tut_05");
    for (int i = 0; i < 5; i++)
        ProgressTutWnd(Dt);
    const float sliding = CloseBtn.y + 25;
    Frame(cx, sliding, true);
    Frame(cx, sliding - 22.5f, false);
    EXPECT_FALSE(IsTutorialActive);
}

TEST_P(TutorialWindow, ASecondPageReplacesTheFirstAndSlidesInAgain)
{
    DisplayTutWnd("Tut_05", "Tut_05");
    for (int i = 0; i < 10; i++)
        ProgressTutWnd(Dt);
    EXPECT_LT(WndTrY, float(H));
    DisplayTutWnd("Tut_13", "Tut_13");
    EXPECT_EQ(WndTrY, float(H));
    EXPECT_EQ(TutTxt, LngText(TutorialStrings, "Tut_13"));
    Settle();
    EXPECT_TRUE(DrawnBy(Tut_03).Empty());
    EXPECT_FALSE(DrawnBy(Tut_11).Empty());
}

TEST_P(TutorialWindow, TimedAndRelaxedPlayShowTheirVariantWithOnePicture)
{
    mwt_test::TempDir dir;
    const std::string file = dir.Write("level.mwg", "[MARWENTIDE GAME MODE]\nGM_LevelType=Ice\nGM_Backdrop=0\n"
                                                    "GM_TutorialIndex=Tut_16\n");
    for (bool timed : {true, false}) {
        IsTimedMode = timed;
        LoadGameMode(file.c_str());
        Settle();
        EXPECT_EQ(TutTxt, LngText(TutorialStrings, timed ? "Tut_16a" : "Tut_16b"));
        EXPECT_NE(TutTxt, "");
        EXPECT_EQ(TutPicID, "Tut_16");
        EXPECT_FALSE(DrawnBy(Tut_07).Empty());
        EXPECT_FALSE(DrawnBy(SprGenericWnd).Empty()) << "the Ice window";
    }
}

TEST_P(TutorialWindow, ArcadeHelpShowsTheTargetBarsAndPuzzleHelpTheThemesPicture)
{
    GM_Objective = loArcade;
    GM_TutorialIndex = "Tut_03";
    OriginalIndex = "Tut_03";
    DisplayLevelTutWnd();
    Settle();
    EXPECT_EQ(TutPicID, "M_Arcade");
    EXPECT_EQ(TutTxt, LngText(TutorialStrings, "M_Arcade"));
    // Three bars 340 wide: empty, half full with its glow, full.
    const Box bars = DrawnBy(Earth_Bar_Empty);
    EXPECT_NEAR(bars.x1, W / 2 - 170, Rim) << bars;
    EXPECT_NEAR(bars.x2, W / 2 + 170, Rim) << bars;
    EXPECT_NEAR(bars.y1, Top() + 270, Rim) << bars;
    const Box fill = DrawnBy(Earth_Bar_Step);
    EXPECT_NEAR(fill.y1, Top() + 270 + 45, Rim) << fill;
    EXPECT_NEAR(fill.x2, W / 2 + 170, Rim) << fill;
    EXPECT_FALSE(DrawnBy(Bar_FlareBlue).Empty());
    EXPECT_EQ(Bar_FlareBlue->GetBlendMode(), BLEND_ALPHAADD);

    GM_Objective = loPuzzle;
    const struct {
        int theme;
        hgeSprite** picture;
    } themes[] = {{1, &Tut_02a}, {2, &Tut_02c}, {3, &Tut_02b}};
    for (const auto& t : themes) {
        LevelType = t.theme;
        DisplayLevelTutWnd();
        Settle();
        EXPECT_EQ(TutPicID, "M_Puzzle");
        EXPECT_EQ(TutTxt, LngText(TutorialStrings, "M_Puzzle"));
        for (const auto& other : themes)
            EXPECT_EQ(DrawnBy(*other.picture).Empty(), other.picture != t.picture) << t.theme;
    }
}

TEST_P(TutorialWindow, TheTimeBarPageGrowsUpward)
{
    DisplayTutWnd("Tut_02a", "Tut_02");
    Settle();
    const Box bars = DrawnBy(Earth_Bar_Empty);
    EXPECT_NEAR(bars.y1, Top() + 360 - 45, Rim) << bars;
    EXPECT_NEAR(bars.y2, Top() + 400, Rim) << bars;
    const Box fill = DrawnBy(Earth_Bar_Time);
    EXPECT_NEAR(fill.y1, Top() + 360 - 90, Rim) << "the full bar on top: " << fill;
    EXPECT_FALSE(DrawnBy(Bar_FlareGreen).Empty());
}

TEST_P(TutorialWindow, ThePuzzleWinPageShowsTheTopTrophyAtItsOwnSize)
{
    DisplayTutWnd("M_Puzzle_Win", "M_Puzzle_Win");
    Settle();
    const Box trophy = DrawnBy(T_Puzzle_2);
    EXPECT_GE(trophy.x1, W / 2 - 64) << trophy;
    EXPECT_LE(trophy.x2, W / 2 + 64) << trophy;
    EXPECT_GE(trophy.y1, Top() + 270) << trophy;
    EXPECT_LE(trophy.y2, Top() + 270 + 128) << trophy;
    EXPECT_GT(trophy.x2 - trophy.x1, 64) << trophy;
}

TEST_P(TutorialWindow, ALevelWithoutAPageGetsTheGeneralHelpAndNoPicture)
{
    // The last level's page is still remembered.
    GM_Objective = loMatchTargetAmount;
    OriginalIndex = "Tut_03";
    GM_TutorialIndex = "none";
    DisplayLevelTutWnd();
    Settle();
    EXPECT_EQ(TutTxt, LngText(TutorialStrings, "none"));
    EXPECT_NE(TutTxt, "");
    EXPECT_TRUE(DrawnBy(Tut_01b).Empty());
    // An unknown id draws no picture either; text and button still show.
    DisplayTutWnd("Tut_99", "Tut_99");
    Settle();
    EXPECT_EQ(TutTxt, "");
    EXPECT_FALSE(DrawnBy(Earth_Btn_Idle).Empty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, TutorialWindow, ::testing::ValuesIn(Layouts), LayoutName);

// Without any string table the level, its page and its interface still draw.
TEST(TutorialTexts, AStartWithAnEmptyLanguageFolderPlaysALevelAndItsPage)
{
    struct Field : DrawnField {
        void TestBody() override {}
        using DrawnField::Render;
        using DrawnField::Start;
        using DrawnField::TearDown;
    } field;
    field.Start(1280, 720);
    if (::testing::Test::IsSkipped())
        return;
    CurrentLngName = "Nowhere";
    InitInGame();
    InitTutWnd();
    IsStory = true;
    StartGameMode("\\Data\\GameModes\\Story\\L01.mwg");
    ASSERT_EQ(GM_TutorialIndex, "Tut_00");
    EXPECT_TRUE(IsTutorialActive);
    EXPECT_EQ(TutTxt, "");
    for (int i = 0; i < 40; i++) {
        ProgressGame(Dt, Dt * float(i));
        ProgressTutWnd(Dt);
        field.Render();
    }
    EXPECT_EQ(std::string(CloseBtn.BtnTxt), "");
    EXPECT_EQ(std::string(GameBtns[0].BtnTxt), "");
    DisplayLevelTutWnd();
    field.Render();
    IsStory = false;
    field.TearDown();
}

// Every page text of both languages fits above its picture in the window's
// text box, and the Close caption fits its button.
TEST(TutorialTexts, EveryPageOfBothLanguagesFitsItsBox)
{
    struct Field : DrawnField {
        void TestBody() override {}
        using DrawnField::Start;
        using DrawnField::TearDown;
    } field;
    field.Start(1280, 720);
    if (::testing::Test::IsSkipped())
        return;
    const char* pages[] = {"Tut_00",  "Tut_01",  "Tut_02a", "Tut_02b",  "Tut_03",   "Tut_04",       "Tut_05",
                           "Tut_06",  "Tut_07",  "Tut_08",  "Tut_09",   "Tut_10",   "Tut_11a",      "Tut_11b",
                           "Tut_12a", "Tut_12b", "Tut_13",  "Tut_14",   "Tut_15",   "Tut_16a",      "Tut_16b",
                           "Tut_17a", "Tut_17b", "Tut_18",  "Tut_19a",  "Tut_19b",  "Tut_20a",      "Tut_20b",
                           "Tut_21",  "Tut_22",  "Tut_23",  "M_Arcade", "M_Puzzle", "M_Puzzle_Win", "none"};
    // Room above the page's picture, from the text box's top: pictures stand
    // 223 pixels below the window's top, the bar pages and the trophy 270;
    // the general help has no picture.
    auto room = [](const std::string& key) {
        if (key == "none")
            return 416;
        if (key == "Tut_01" || key.rfind("Tut_02", 0) == 0 || key.rfind("Tut_12", 0) == 0 || key[0] == 'M')
            return 270 - 48;
        return 223 - 48;
    };
    for (const char* language : {"English", "Deutsch"}) {
        hgeStringTable table(("Lng\\" + std::string(language) + "\\Lng_Tutorial.lng").c_str());
        for (const char* key : pages) {
            const char* text = table.GetString(key);
            ASSERT_NE(text, nullptr) << language << " " << key;
            EXPECT_GT(strlen(text), 20u) << language << " " << key;
            const std::vector<std::string> lines = fnt_Sm->WrapText(text, 416);
            EXPECT_LE(float(lines.size()) * fnt_Sm->GetHeight(), float(room(key)))
                << language << " " << key << ": " << lines.size() << " lines";
            for (const std::string& line : lines)
                EXPECT_LE(fnt_Sm->GetStringWidth(line.c_str()), 416) << language << " " << key << ": " << line;
            float rect[4], offset[2], advance;
            for (const char* p = text; *p; p++)
                EXPECT_TRUE(fnt_Sm->GetGlyph(static_cast<unsigned char>(*p), rect, offset, &advance))
                    << language << " " << key << ": no glyph for " << int(static_cast<unsigned char>(*p));
        }
        const char* close = table.GetString("Close");
        ASSERT_NE(close, nullptr) << language;
        EXPECT_LE(fnt_Sm->GetStringWidth(close), 180 - 40) << language;
    }
    // The play field's hint boxes of the first level.
    for (const char* language : {"English", "Deutsch"}) {
        hgeStringTable table(("Lng\\" + std::string(language) + "\\Lng_PlayField.lng").c_str());
        struct HintBox {
            hgeFont* font;
            float w, h;
        };
        for (const char* key : {"TutLeft", "TutRight"})
            for (const HintBox& b : {HintBox{fnt_Sm, 288, 112}, HintBox{fnt_Tny, 210, 100}}) {
                const std::vector<std::string> lines = b.font->WrapText(LngText(&table, key), b.w);
                EXPECT_LE(float(lines.size()) * b.font->GetHeight(), b.h) << language << " " << key;
            }
    }
    field.TearDown();
}

} // namespace
