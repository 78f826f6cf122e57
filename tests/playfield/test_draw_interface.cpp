// The interface half of the play field's drawing, on screen in each layout:
// the bars' row, the level markers, the help button and its press edge, the
// power-up icons with their charge, glow, flare, cap and ready signal, the
// buttons, the level label, the trophy pop-up, the central text and the
// first level's hint boxes.
#include "DrawFixture.h"

#include "GameMode.h"
#include "InGame.h"

using namespace draw_test;

namespace {

struct Expected {
    int barY, timeX, targetX; // the bars' row and left ends
    int markerX, markerY;     // the lowest level marker's corner
    int helpX, helpY;         // the help button's centre
};

// The pictures have clear rims of a few pixels: a drawn box may start that
// far inside the rectangle it is stretched over.
const int Rim = 4;

class Interface : public DrawnField, public ::testing::WithParamInterface<Layout> {
protected:
    void SetUp() override { Start(GetParam().W, GetParam().H); }
    bool Large() const { return W > 800; }
    Expected Where() const
    {
        if (W == 1280)
            return {16, 330, 650, 190, 606, 1058, 82};
        if (W == 1024)
            return {40, 202, 522, 62, 630, 930, 82};
        return {22, 90, 410, 0, 560, 738, 60};
    }
    void Bars()
    {
        Timed = true;
        GM_RemainingTime = RemainingTime = 60;
        GM_TimeMultiplier = 0;
        MultiLevelMap_CurrentLevel = 1;
        AlarmColoring = 0;
        GM_TargetAmount = 10;
        TargetMatches = 10;
        MatchesMade = 0;
    }
    // Puts the mouse where the game's hit test sees (x, y).
    void PointAt(float x, float y, bool left = false, bool right = false) { Mouse(x + 10, y + 3, left, right); }
};

TEST_P(Interface, TheTimeAndTargetBarsShareOneRowLeftAndRightOfTheCentre)
{
    Bars();
    const Expected e = Where();
    const Box empty = DrawnBy(Earth_Bar_Empty);
    EXPECT_NEAR(empty.x1, e.timeX, Rim) << empty;
    EXPECT_NEAR(empty.x2, e.targetX + 300, Rim) << empty;
    EXPECT_NEAR(empty.y1, e.barY, Rim) << empty;
    EXPECT_LE(empty.y2, e.barY + 28) << empty;
    // The clock's fill covers the time bar only; the stopwatch stands left of it.
    const Box fill = DrawnBy(Earth_Bar_Time);
    EXPECT_NEAR(fill.x1, e.timeX, Rim + 1) << fill;
    EXPECT_LE(fill.x2, e.timeX + 300) << fill;
    const Box watch = DrawnBy(Earth_StopWatch);
    EXPECT_GE(watch.x1, e.timeX - 34) << watch;
    EXPECT_LE(watch.x2, e.timeX - 34 + 25) << watch;
    EXPECT_GE(watch.y1, e.barY - 8) << watch;
    // A full clock shows no glow; an empty target bar neither.
    EXPECT_TRUE(DrawnBy(Bar_FlareGreen).Empty());
    EXPECT_TRUE(DrawnBy(Bar_FlareBlue).Empty());
    MatchesMade = 5;
    RemainingTime = 30;
    const Box blue = DrawnBy(Bar_FlareBlue), green = DrawnBy(Bar_FlareGreen);
    EXPECT_NEAR((blue.x1 + blue.x2) / 2.0, e.targetX + 150 - 4, 4) << blue;
    EXPECT_NEAR((green.x1 + green.x2) / 2.0, e.timeX + 150 - 4, 4) << green;
    EXPECT_EQ(Bar_FlareBlue->GetBlendMode(), BLEND_ALPHAADD);
}

TEST_P(Interface, TheAlarmTurnsTheTimeBarRedAndAnIceLevelsTargetBarStaysEmpty)
{
    Bars();
    AlarmColoring = 1;
    Render();
    EXPECT_EQ(Earth_StopWatch->GetColor(), 0xFFFF0000u);
    // Only the red channel shows in the time bar (the target bar beside it is untinted).
    const Expected e = Where();
    int red = 0, other = 0;
    for (int y = e.barY; y < e.barY + 20; y++) // clear of the board frame below
        for (int x = e.timeX; x < e.timeX + 300; x++) {
            red += R(Pixel(x, y)) > 0;
            other += G(Pixel(x, y)) + B(Pixel(x, y)) > 0;
        }
    EXPECT_GT(red, 1000);
    EXPECT_EQ(other, 0);
    int targetGreen = 0;
    for (int x = e.targetX; x < e.targetX + 300; x++)
        targetGreen += G(Pixel(x, e.barY + 14)) > 0;
    EXPECT_GT(targetGreen, 100);
    // The target fill is cut to the share made, at most the whole bar.
    MatchesMade = 25;
    Render();
    float x, y, w, h;
    Earth_Bar_Step->GetTextureRect(&x, &y, &w, &h);
    EXPECT_EQ(w, 480);
    EXPECT_EQ(y, 127);
    GM_Objective = loIceCleared;
    EXPECT_TRUE(DrawnBy(Earth_Bar_Step).Empty());
}

TEST_P(Interface, StoryLevelsShowAColumnOfMarkersWithTheDoneOnesAtTheBottom)
{
    const Expected e = Where();
    EXPECT_TRUE(DrawnBy(Compl_DarkGreen).Empty()) << "not a story game";
    IsStory = true;
    GM_OutOfMaxLevel = 5;
    GM_ThisLevel = 2;
    const Box open = DrawnBy(Compl_DarkGreen), done = DrawnBy(Compl_Green);
    // The done markers cover the lowest two places, the open ones show above.
    EXPECT_NEAR(done.x1, e.markerX, Rim) << done;
    EXPECT_NEAR(done.y1, e.markerY - 40, Rim) << done;
    EXPECT_NEAR(done.y2, e.markerY + 41, Rim) << done;
    EXPECT_NEAR(open.x1, e.markerX, Rim) << open;
    EXPECT_NEAR(open.y1, e.markerY - 160, Rim) << open;
    // In the Ice theme the markers are the blue ones.
    LevelType = 1;
    EXPECT_FALSE(DrawnBy(Compl_Blue).Empty());
    EXPECT_TRUE(DrawnBy(Compl_Green).Empty());
}

TEST_P(Interface, TheHelpButtonOpensTheLevelsPageOnAPressInsideItsBox)
{
    const Expected e = Where();
    const Box help = DrawnBy(QMark_Grn);
    EXPECT_NEAR((help.x1 + help.x2) / 2.0, e.helpX, 2) << help;
    EXPECT_NEAR((help.y1 + help.y2) / 2.0, e.helpY, 2) << help;
    EXPECT_TRUE(DrawnBy(QMark_GrnLit).Empty());

    GM_Objective = loMatchTargetAmount;
    GM_TutorialIndex = "Tut_08";
    OriginalIndex = "Tut_08";
    // Held elsewhere, then moved onto it: no press edge, no page.
    PointAt(float(e.helpX - 100), float(e.helpY), true);
    Render();
    PointAt(float(e.helpX), float(e.helpY), true);
    EXPECT_FALSE(DrawnBy(QMark_GrnLit).Empty());
    EXPECT_FALSE(IsTutorialActive);
    // The box's border does not count.
    PointAt(float(e.helpX + 20), float(e.helpY));
    Render();
    PointAt(float(e.helpX + 20), float(e.helpY), true);
    Render();
    EXPECT_FALSE(IsTutorialActive);
    // A press of either button inside it does.
    for (bool right : {false, true}) {
        IsTutorialActive = false;
        PointAt(float(e.helpX + 19), float(e.helpY - 19));
        Render();
        PointAt(float(e.helpX + 19), float(e.helpY - 19), !right, right);
        Render();
        EXPECT_TRUE(IsTutorialActive) << (right ? "right" : "left");
        EXPECT_EQ(TutPicID, "Tut_08");
        EXPECT_EQ(TutTxt, LngText(TutorialStrings, "Tut_08"));
    }
    // While a page is open the button does nothing.
    WndTrY = 200;
    PointAt(float(e.helpX), float(e.helpY));
    Render();
    PointAt(float(e.helpX), float(e.helpY), true);
    Render();
    EXPECT_EQ(WndTrY, 200);
}

TEST_P(Interface, PowerupIconsFillFromTheBottomWithAGlowAndFlareWhenReady)
{
    GM_DisablePowerup = false;
    GM_DisableSpreadPower = false;
    GM_EnableLightningPowerup = true;
    const float X = float(W / 2 - 198), Y = GameBtns[0].y - 8;
    FourMatches = 3;
    const Box dyn = DrawnBy(PU_Dyn_ON);
    float x, y, w, h;
    PU_Dyn_ON->GetTextureRect(&x, &y, &w, &h);
    EXPECT_EQ(y, 32);
    EXPECT_EQ(h, 96);
    EXPECT_GE(dyn.y1, Y + 16 - 1) << "filled 48 of 64 pixels: " << dyn;
    EXPECT_GE(dyn.x1, X) << dyn;
    EXPECT_LE(dyn.x2, X + 64) << dyn;
    const Box glow = DrawnBy(Bar_FlareRed);
    ASSERT_FALSE(glow.Empty());
    EXPECT_NEAR((glow.y1 + glow.y2) / 2.0, Y + 16, 8) << "the glow rides the charge: " << glow;
    // The spread icon (full at one match of five) and the lightning icon.
    const Box spread = DrawnBy(PU_Des_OFF), light = DrawnBy(PU_Lght_OFF);
    EXPECT_NEAR(spread.x1, X + 72, Rim) << spread;
    EXPECT_NEAR(light.x1, X + 144, Rim) << light;

    // Full: no glow, the big flare turns over it, the signal sounds once.
    board::SoundProbe sounds;
    FourMatches = 5;
    Render();
    EXPECT_EQ(FourMatches, 4);
    EXPECT_TRUE(LastFrameHadDynamite);
    EXPECT_EQ(sounds.Played(), (std::set<int>{5, 11, 15}));
    sounds.Clear();
    EXPECT_TRUE(DrawnBy(Bar_FlareRed).Empty());
    EXPECT_FALSE(DrawnBy(P_FlareGFX).Empty());
    EXPECT_TRUE(sounds.Played().empty()) << "once per rise";
    FourMatches = 2;
    Render();
    EXPECT_FALSE(LastFrameHadDynamite);
    // An armed dynamite is marked.
    SelectedDynamite = true;
    const Box sel = DrawnBy(PU_Sel);
    EXPECT_NEAR(sel.x1, X, Rim) << sel;
}

TEST_P(Interface, ThreeButtonLevelsShowResetAndUndoInsteadOfTheIcons)
{
    GM_DisablePowerup = false;
    GM_Objective = loRocksDisappear;
    FourMatches = 6;
    EXPECT_TRUE(DrawnBy(PU_Dyn_OFF).Empty());
    EXPECT_EQ(FourMatches, 6) << "an icon not drawn caps nothing";
    const Box three = DrawnBy(Earth_Btn_Idle);
    EXPECT_NEAR(three.x1, GameBtns[2].x, Rim) << three;
    EXPECT_NEAR(three.x2, GameBtns[0].x + 200, Rim) << three;
    GM_Objective = loMatchTargetAmount;
    const Box one = DrawnBy(Earth_Btn_Idle);
    EXPECT_NEAR(one.x1, GameBtns[0].x, Rim) << one;
    EXPECT_FALSE(DrawnBy(PU_Dyn_OFF).Empty());
    // Pointed at: hover with no mouse button down, pressed with one down.
    GameBtns[0].PointedAt = true;
    EXPECT_FALSE(DrawnBy(Earth_Btn_Hover).Empty());
    Mouse(0, 0, false, true);
    EXPECT_FALSE(DrawnBy(Earth_Btn_Pressed).Empty());
    EXPECT_TRUE(DrawnBy(Earth_Btn_Hover).Empty());
}

TEST_P(Interface, TheLevelLabelShowsTheWholeNumber)
{
    MultiLevelMap = true;
    for (int i = 0; i < 3; i++)
        GameBtns[i].BtnTxt = ""; // the button captions share the small font
    hgeFont*& font = Large() ? fnt_Med : fnt_Sm;
    MultiLevelMap_CurrentLevel = 7;
    const Box seven = DrawnBy(font);
    MultiLevelMap_CurrentLevel = 100;
    const Box hundred = DrawnBy(font);
    MultiLevelMap_CurrentLevel = 1000;
    const Box thousand = DrawnBy(font);
    ASSERT_FALSE(seven.Empty());
    // Just below the board's left end.
    EXPECT_NEAR(seven.y1, H / 2 + 5 * GetParam().TS + GetParam().TS / 3 - 4, 8) << seven;
    EXPECT_LT(seven.x1, W / 2 - 13 * GetParam().TS / 2 + GetParam().TS / 3) << seven;
    // The word stays; a fourth digit is drawn too, further right.
    EXPECT_EQ(thousand.x1, seven.x1);
    EXPECT_GT(thousand.x2, hundred.x2) << hundred << " " << thousand;
    EXPECT_GT(thousand.count, hundred.count) << hundred << " " << thousand;

    // A puzzle counts from 1; in the small layout its label stands at the top centre.
    MultiLevelMap = false;
    GM_Objective = loPuzzle;
    PuzzleCurrentLvl = 0;
    const Box puzzle = DrawnBy(font);
    if (!Large()) {
        EXPECT_GE(puzzle.y1, 12) << puzzle;
        EXPECT_LT(puzzle.y2, 12 + 40) << puzzle;
        EXPECT_LT(puzzle.x1, W / 2) << puzzle;
        EXPECT_GT(puzzle.x2, W / 2) << puzzle;
    } else {
        EXPECT_EQ(puzzle.y1, seven.y1);
    }
}

TEST_P(Interface, ATrophyPopupShowsItsLowerHalfWithTheTrophyInIt)
{
    DisplayingTrophy = true;
    TrophyDisplay = T_Arcade_0;
    TrophyPosX = float(W - 128);
    const Box trophy = DrawnBy(TrophyDisplay);
    EXPECT_GE(trophy.x1, W - 104) << trophy;
    EXPECT_LE(trophy.x2, W - 8) << trophy;
    EXPECT_GE(trophy.y1, 8) << trophy;
    EXPECT_LE(trophy.y2, 104) << trophy;
    const Box window = DrawnBy(SprGenericWnd_Earth);
    EXPECT_GE(window.x1, W - 128) << window;
    EXPECT_LE(window.y2, 127) << window;
    // Not faded with the play field.
    ElementAlphas = 0.3f;
    Render();
    EXPECT_EQ(GETA(SprGenericWnd_Earth->GetColor()), 255u);
}

TEST_P(Interface, TheCentralTextStandsInTheMiddle)
{
    CentralTxt = "Match 5!";
    CentralTxtAlpha = 1;
    const Box text = DrawnBy(fnt_Big);
    EXPECT_NEAR((text.x1 + text.x2) / 2.0, W / 2, 3) << text;
    EXPECT_GE(text.y1, H / 2 - 24) << text;
    CentralTxt = nullptr;
    Render(); // a missing text draws nothing
    CentralTxtAlpha = 0;
    CentralTxt = "Match 5!";
    EXPECT_TRUE(DrawnBy(fnt_Big).Empty());
}

TEST_P(Interface, TheFirstStoryLevelShowsTwoHintBoxes)
{
    GM_TutorialIndex = "Tut_00";
    EXPECT_TRUE(DrawnBy(Spr_Earth_DecisionWnd).Empty()) << "only in story play";
    IsStory = true;
    const Box boxes = DrawnBy(Spr_Earth_DecisionWnd);
    ASSERT_FALSE(boxes.Empty());
    if (Large()) {
        EXPECT_NEAR(boxes.x1, W / 2 - 512, Rim) << boxes;
        EXPECT_NEAR(boxes.x2, W / 2 + 511, Rim) << boxes;
        EXPECT_NEAR(boxes.y1, 100, Rim) << boxes;
        EXPECT_NEAR(boxes.y2, 559, Rim) << boxes;
    } else {
        EXPECT_NEAR(boxes.x2, W - 1, Rim) << "the right box touches the screen's edge: " << boxes;
        EXPECT_NEAR(boxes.y1, 80, Rim) << boxes;
    }
    // Both texts are drawn in their boxes.
    hgeFont*& font = Large() ? fnt_Sm : fnt_Tny;
    const Box text = DrawnBy(font);
    EXPECT_GE(text.x1, boxes.x1) << text;
    EXPECT_LE(text.x2, boxes.x2) << text;
    GM_TutorialIndex = "Tut_01";
    EXPECT_TRUE(DrawnBy(Spr_Earth_DecisionWnd).Empty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, Interface, ::testing::ValuesIn(Layouts), LayoutName);

} // namespace
