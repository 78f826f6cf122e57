// The trophies: the award rule run after every counted triple of a level, and
// the trophy panel over the main menu, a set of shelves with every trophy,
// held or not, and a title and a hint for the next tier of the family under
// the mouse.
#include "MainMenu.h"
#include "Windows.h"

#include "LoadAssets.h"

float WndTX = 0, WndTY = 0;
float WndTTargetY = 0;
bool IsTrophiesActive = false;
bool WasTrActive = false;
hgeStringTable* TrophiesStrings = nullptr;

namespace {

// One tier of the three counted families: its flag, the counter and the
// smallest value that earns it (the last puzzle tier wants its value exactly).
struct TrophyTier {
    bool* Flag;
    const int* Counter;
    int Least;
    bool Exactly;
    hgeSprite* const* Picture;
};

// clang-format off
const TrophyTier Tiers[9] = {
    {&UnlockedCombo[0], &MatchesMadeSinceUserInteraction, 5, false, &T_Combo_3},
    {&UnlockedCombo[1], &MatchesMadeSinceUserInteraction, 10, false, &T_Combo_5},
    {&UnlockedCombo[2], &MatchesMadeSinceUserInteraction, 20, false, &T_Combo_10},
    {&UnlockedArcade[0], &MultiLevelMap_CurrentLevel, 4, false, &T_Arcade_0},
    {&UnlockedArcade[1], &MultiLevelMap_CurrentLevel, 8, false, &T_Arcade_1},
    {&UnlockedArcade[2], &MultiLevelMap_CurrentLevel, 12, false, &T_Arcade_2},
    {&UnlockedPuzzle[0], &PuzzleCurrentLvl, 24, false, &T_Puzzle_0},
    {&UnlockedPuzzle[1], &PuzzleCurrentLvl, 49, false, &T_Puzzle_1},
    {&UnlockedPuzzle[2], &PuzzleCurrentLvl, 74, true, &T_Puzzle_2},
};
// clang-format on

// A tiered family on the shelves: its three flags, the pictures of its tiers,
// the places of the small, middle and big tier (x1, y1, x2, y2 from the
// panel's corner; the big one is drawn last, over the others), its hover
// area, where its title goes, and its text keys.
struct TrophyFamily {
    const bool* Flags;
    hgeSprite* const* Pictures[3];
    float Places[3][4];
    float Area[4];
    float TitleX, TitleY;
    const char* Name;         // title while no tier is held
    const char* TierTitle[3]; // title once tier k is the highest held
    const char* NextTier[3];  // how to earn tier k
};

// clang-format off
const TrophyFamily Families[3] = {
    {UnlockedCombo, {&T_Combo_3, &T_Combo_5, &T_Combo_10},
     {{96, 378, 160, 442}, {211, 346, 307, 442}, {122, 314, 250, 442}},
     {96, 314, 266, 454}, 197, 420,
     "T_Combo", {"Combo_0", "Combo_1", "Combo_2"},
     {"Combo_0_Descript", "Combo_1_Descript", "Combo_2_Descript"}},
    {UnlockedArcade, {&T_Arcade_0, &T_Arcade_1, &T_Arcade_2},
     {{352, 174, 416, 238}, {467, 142, 563, 238}, {378, 110, 506, 238}},
     {352, 110, 522, 250}, 452, 215,
     "T_Arcade", {"Arcade_0", "Arcade_1", "Arcade_2"},
     {"Arcade_0_Descript", "Arcade_1_Descript", "Arcade_2_Descript"}},
    {UnlockedPuzzle, {&T_Puzzle_0, &T_Puzzle_1, &T_Puzzle_2},
     {{352, 378, 416, 442}, {467, 346, 563, 442}, {378, 314, 506, 442}},
     {352, 314, 522, 454}, 452, 420,
     "T_Puzzle", {"Puzzle_0", "Puzzle_1", "Puzzle_2"},
     {"Puzzle_0_Descript", "Puzzle_1_Descript", "Puzzle_2_Descript"}},
};
// clang-format on

// The picture of a place: the trophy when held, else the empty place.
void DrawPlace(bool held, hgeSprite* picture, float x1, float y1, float x2, float y2)
{
    hgeSprite* sprite = held ? picture : EmptyTrophy;
    if (sprite)
        sprite->RenderStretch(x1, y1, x2, y2);
}

bool Inside(float mx, float my, float x1, float y1, float x2, float y2)
{
    return mx > x1 && mx < x2 && my > y1 && my < y2;
}

void DrawTitle(float x, float y, const char* key)
{
    if (fnt_Med)
        fnt_Med->Render(x, y, HGETEXT_CENTER, LngText(TrophiesStrings, key));
}

} // namespace

void InitTrophies()
{
    ParkSlidingWindow(WndTY, IsTrophiesActive, WasTrActive);
    delete TrophiesStrings;
    TrophiesStrings = new hgeStringTable(LngTablePath("Lng_Trophies.lng").c_str());
    for (int i = 0; i < 3; i++)
        UnlockedCombo[i] = UnlockedArcade[i] = UnlockedPuzzle[i] = false;
    for (bool& flag : UnlockedStory)
        flag = false;
}

void CheckTrophyConditions()
{
    for (const TrophyTier& tier : Tiers) {
        const int value = *tier.Counter;
        const bool earned = tier.Exactly ? value == tier.Least : value >= tier.Least;
        if (*tier.Flag || !earned)
            continue;
        *tier.Flag = true;
        PlayGameSound(sfxAchievement);
        TrophyDisplay = *tier.Picture;
        DisplayingTrophy = true;
    }
    SaveToProfile();
}

void DisplayTrophies()
{
    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    const int H = hge->System_GetState(HGE_SCREENHEIGHT);
    ShowSlidingWindow(WndTY, IsTrophiesActive, WasTrActive);
    WndTX = float(W / 2 - 350);
    WndTTargetY = float(H / 2 - 280);
    if (W <= 800)
        WndTTargetY -= 22;
}

void HideTrophies() { IsTrophiesActive = false; }

void ProgressTrophies(float DeltaT) { SlideWindow(WndTY, WndTTargetY, IsTrophiesActive, WasTrActive, DeltaT); }

void DrawTrophies()
{
    const float X = WndTX, Y = WndTY;
    if (SprFrameFilled)
        SprFrameFilled->RenderStretch(X, Y, X + 700, Y + 560);
    if (SShelves)
        SShelves->RenderStretch(X + 32, Y + 32, X + 668, Y + 528);

    float mx, my;
    GetHitTestPoint(mx, my);
    if (fnt_Med)
        fnt_Med->SetColor(0xFFFFFFFF);
    const char* description = " ";

    DrawPlace(UnlockedRelaxed, T_Relaxed, X + 122, Y + 110, X + 250, Y + 238);
    if (Inside(mx, my, X + 122, Y + 110, X + 250, Y + 238)) {
        if (!UnlockedRelaxed) {
            DrawTitle(X + 186, Y + 198, "T_Relaxed");
            description = LngText(TrophiesStrings, "Relaxed_Descript");
        } else {
            DrawTitle(X + 186, Y + 198, "Relaxed");
        }
    }

    for (const TrophyFamily& f : Families) {
        for (int k = 0; k < 3; k++)
            DrawPlace(f.Flags[k], *f.Pictures[k], X + f.Places[k][0], Y + f.Places[k][1], X + f.Places[k][2],
                      Y + f.Places[k][3]);
        if (!Inside(mx, my, X + f.Area[0], Y + f.Area[1], X + f.Area[2], Y + f.Area[3]))
            continue;
        // The title names the highest tier held, the text below tells how to
        // earn the next one.
        const float tx = X + f.TitleX, ty = Y + f.TitleY;
        if (!f.Flags[0]) {
            DrawTitle(tx, ty, f.Name);
            description = LngText(TrophiesStrings, f.NextTier[0]);
        } else if (!f.Flags[1]) {
            DrawTitle(tx, ty, f.TierTitle[0]);
            description = LngText(TrophiesStrings, f.NextTier[1]);
        } else if (!f.Flags[2]) {
            DrawTitle(tx, ty, f.TierTitle[1]);
            description = LngText(TrophiesStrings, f.NextTier[2]);
        } else {
            DrawTitle(tx, ty, f.TierTitle[2]);
        }
    }

    if (SprLine)
        SprLine->Render(X + 94, Y + 487);
    if (fnt_Med)
        fnt_Med->Render(X + 350, Y + 505, HGETEXT_CENTER, description);
}
