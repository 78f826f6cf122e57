// The interface half of the play field's drawing: the theme's board frame,
// the story level markers and the help button, the power-up icons with their
// charge, the buttons, the time and target bars, the level label, the trophy
// pop-up, the central message and the first level's hint boxes. Drawing here
// also caps the power-up charges, sounds their ready signal and opens the
// level's tutorial page from the help button.
#include "DrawGame.h"

#include "GameMode.h"
#include "InGame.h"

#include <cstdio>

void Tint(hgeSprite* sprite, float r, float g, float b, float a)
{
    if (sprite)
        sprite->SetColor(hgeColorRGB(r, g, b, a).GetHWColor());
}

void Stretch(hgeSprite* sprite, float x1, float y1, float x2, float y2)
{
    if (sprite)
        sprite->RenderStretch(x1, y1, x2, y2);
}

bool CurrentFieldTheme(ThemeParts& parts, const FieldLayout*& layout)
{
    static const FieldLayout layouts[3] = {
        // Ice
        {{0, 0, 795, 630}, {8, 8, 630, 504}, 32, 188, 127, 60, -6, 32, 32, 40, -32, -52, -32},
        // Air
        {{0, 0, 795, 623}, {6, 2, 632, 496}, 24, 410, 359, 51, -8, 25, 32, 36, -30, -52, -28},
        // Earth
        {{0, 0, 795, 623}, {6, 2, 632, 496}, 28, 188, 127, 60, -8, 25, 32, 40, -30, -48, -28},
    };
    parts = CurrentThemeParts();
    if (parts.Theme < 1 || parts.Theme > 3)
        return false;
    layout = &layouts[parts.Theme - 1];
    return true;
}

void DrawThemedButton(const Btn& button, float alpha)
{
    hgeSprite* buttons[ThemedButtonCount];
    ThemedButtons(buttons);
    for (hgeSprite* s : buttons)
        Tint(s, 1, 1, 1, alpha);
    const ThemeParts t = CurrentThemeParts();
    if (!t.Theme)
        return;
    hgeSprite* face = t.BtnIdle;
    if (button.PointedAt) {
        const bool down = hge->Input_GetKeyState(HGEK_LBUTTON) || hge->Input_GetKeyState(HGEK_RBUTTON);
        face = down ? t.BtnPressed : t.BtnHover;
    }
    Stretch(face, button.x, button.y, button.x + button.Width, button.y + button.Height);
    if (!fnt_Sm)
        return;
    hgeColorRGB c = button.PointedAt ? t.CaptionPointed : t.CaptionIdle;
    c.a = alpha;
    fnt_Sm->SetColor(c.GetHWColor());
    fnt_Sm->Render(button.x + button.Width / 2, button.y + button.Height / 2 - t.CaptionDY, HGETEXT_CENTER,
                   button.BtnTxt ? button.BtnTxt : "");
}

// ------------------------------------------------------------ theme block

void DrawThemeBlock(int W, int H, float MX, float MY, bool HaveFrame)
{
    ThemeParts t;
    const FieldLayout* l;
    if (!CurrentFieldTheme(t, l))
        return;
    const float EA = ElementAlphas;
    for (hgeSprite* s : {t.BoardFrame, t.HelpBtn, t.HelpBtnLit})
        Tint(s, 1, 1, 1, EA);
    const bool large = W > 800;
    const float* f = large ? l->FrameLarge : l->FrameSmall;
    if (HaveFrame)
        Stretch(t.BoardFrame, float(OriginX) + f[0], float(OriginY) + f[1], float(OriginX) + f[2],
                float(OriginY) + f[3]);

    // Story levels: a column of markers growing upward, the done ones over
    // the first places.
    if (IsStory) {
        const int markerX = large ? W / 2 - 450 : 0;
        const int markerY = large ? (W > 1200 ? H - 114 : H - 138) : H - 40;
        for (int i = 0; i < GM_OutOfMaxLevel; i++)
            if (t.LevelMarker)
                t.LevelMarker->Render(float(markerX), float(markerY - 40 * i));
        for (int i = 0; i < GM_ThisLevel; i++)
            if (t.LevelMarkerDone)
                t.LevelMarkerDone->Render(float(markerX), float(markerY - 40 * i));
    }

    // The help button: a press (not a held button moved onto it) opens the
    // level's tutorial page.
    const float hx = large ? float(W / 2 + 418) : 738.0f;
    const float hy = large ? 82.0f : 60.0f;
    if (t.HelpBtn)
        t.HelpBtn->Render(hx, hy);
    if (MX > hx - 20 && MX < hx + 20 && MY > hy - 20 && MY < hy + 20) {
        if (t.HelpBtnLit)
            t.HelpBtnLit->Render(hx, hy);
        const bool L = hge->Input_GetKeyState(HGEK_LBUTTON), R = hge->Input_GetKeyState(HGEK_RBUTTON);
        if (((L && !LastStateDrawL) || (R && !LastStateDrawR)) && !IsTutorialActive)
            DisplayLevelTutWnd();
    }
}

// ------------------------------------------------------------ power-up icons

namespace {

struct PowerupIcon {
    float* Charge;
    float Requirement;
    bool* Ready;
    hgeSprite *Off, *On;
    float CutX, CutBottom; // the on sprite's texture column and the bottom of its rows
    hgeSprite* Flare;
    float FlareX; // left end of the glow from the icon's x
};

void DrawPowerupIcon(const PowerupIcon& p, float X, float Y)
{
    float& c = *p.Charge;
    const float r = p.Requirement;
    if (c > r)
        c = r;
    if (c == r) {
        if (!*p.Ready) {
            *p.Ready = true;
            PlayGameSound(sfxEarthCannotMove);
            PlayGameSound(sfxAirCannotMove);
            PlayGameSound(sfxAchievement);
        }
        if (P_FlareGFX)
            P_FlareGFX->RenderEx(X + 32, Y + 32, 0, 2.5f);
    }
    if (c < r)
        *p.Ready = false;
    float f = r > 0 ? c / r * 64 : 64;
    float h = r > 0 ? c / r * 128 : 128;
    if (f > 64)
        f = 64;
    if (h > 128)
        h = 128;
    const float EA = ElementAlphas;
    Tint(p.Off, 1, 1, 1, EA);
    Stretch(p.Off, X, Y, X + 64, Y + 64);
    if (p.On) {
        p.On->SetTextureRect(p.CutX, p.CutBottom - h, 128, h);
        Tint(p.On, 1, 1, 1, EA);
        Stretch(p.On, X, Y + 64 - f, X + 64, Y + 64);
    }
    if (h > 0 && h < 128 && p.Flare) {
        p.Flare->SetBlendMode(BLEND_ALPHAADD);
        const float FX = X + p.FlareX, FY = Y + 64 - f - 48 - 4;
        p.Flare->RenderStretch(FX, FY, FX + 320, FY + 96);
    }
}

} // namespace

void DrawPowerupIcons(int W)
{
    // The icons stand where Reset and Undo stand when three buttons show.
    if (!IsOneButtonObjective(GM_Objective) || !GameBtns)
        return;
    const float X = float(W / 2 - 198), Y = GameBtns[0].y - 8;
    if (!GM_DisablePowerup) {
        DrawPowerupIcon({&FourMatches, PowerupRequirement, &LastFrameHadDynamite, PU_Dyn_OFF, PU_Dyn_ON, 0, 128,
                         Bar_FlareRed, 32 - 160},
                        X, Y);
        if (SelectedDynamite)
            Stretch(PU_Sel, X, Y, X + 64, Y + 64);
    }
    if (!GM_DisableSpreadPower)
        DrawPowerupIcon({&FiveMatches, PowerupRequirementFive, &LastFrameHadSpreadPower, PU_Des_OFF, PU_Des_ON, 0, 256,
                         Bar_FlareGreen, 32 - 170},
                        X + 72, Y);
    if (GM_EnableLightningPowerup)
        DrawPowerupIcon({&Cascades, PowerupRequirementLight, &LastFrameHadLightning, PU_Lght_OFF, PU_Lght_ON, 384, 128,
                         Bar_FlareGreen, 32 - 170},
                        X + 144, Y);
}

// ------------------------------------------------------------ buttons

void DrawGameButtons()
{
    if (!GameBtns)
        return;
    const int DrawBtnCount = IsOneButtonObjective(GM_Objective) ? 1 : 3;
    for (int i = 0; i < DrawBtnCount; i++)
        DrawThemedButton(GameBtns[i], ElementAlphas);
}

// ------------------------------------------------------------ time and target bars

namespace {

const int BarModif = -20;

float BarRowY(int H)
{
    const int TS = TileSpacing;
    return float(H / 2 - (TS * 9) / 2 - TS + BarModif);
}

// An empty bar with its fill cut to BarRect texels and stretched to BarWidth
// pixels, and the glow at the fill's end while the bar is partly full.
void DrawBar(const ThemeParts& t, const FieldLayout& l, hgeSprite* fill, float cutY, float x, float y, float BarWidth,
             float BarRect, hgeSprite* flare, DWORD tint)
{
    if (t.BarEmpty)
        t.BarEmpty->SetColor(tint);
    Stretch(t.BarEmpty, x, y, x + 300, y + l.BarHeight);
    if (fill) {
        fill->SetTextureRect(1, cutY, BarRect, l.CutHeight);
        fill->SetColor(tint);
        fill->RenderStretch(x, y, x + BarWidth, y + l.BarHeight);
    }
    if (BarWidth > 0 && BarWidth < 295 && flare) {
        flare->SetBlendMode(BLEND_ALPHAADD);
        const float FX = x + BarWidth - 52, FY = y + 16 - 52;
        flare->RenderStretch(FX, FY, FX + 96, FY + 96);
    }
}

} // namespace

void DrawTimeBar(int W, int H)
{
    ThemeParts t;
    const FieldLayout* l;
    if (!Timed || !CurrentFieldTheme(t, l))
        return;
    const float x = float(W / 2 - 310), y = BarRowY(H);
    // The level's full time; an arcade level's grows with the level number.
    const float full = float(MultiLevelMap_CurrentLevel - 1) * GM_TimeMultiplier + GM_RemainingTime;
    const float q = full != 0 ? RemainingTime / full : 0;
    // The bar turns red as the alarm colouring rises.
    const DWORD tint = hgeColorRGB(1, 1 - AlarmColoring, 1 - AlarmColoring, ElementAlphas).GetHWColor();
    DrawBar(t, *l, t.BarTime, l->TimeCutY, x, y, q * 300, q * 480, Bar_FlareGreen, tint);
    if (t.StopWatch) {
        t.StopWatch->SetColor(tint);
        t.StopWatch->RenderStretch(x - 34, y + l->WatchY, x - 34 + l->WatchW, y + l->WatchY + l->WatchH);
    }
}

void DrawTargetBar(int W, int H)
{
    ThemeParts t;
    const FieldLayout* l;
    if (GM_TargetAmount <= 0 || !CurrentFieldTheme(t, l))
        return;
    // An ice-clearing level counts a counter that stays zero, so its bar stays empty.
    const float v = GM_Objective == loIceCleared ? float(SeventhMatches) : MatchesMade;
    const float q = TargetMatches > 0 ? v / TargetMatches : 1;
    float BarRect = q * 480, BarWidth = q * 300;
    if (BarRect > 480)
        BarRect = 480;
    if (BarWidth > 300)
        BarWidth = 300;
    DrawBar(t, *l, t.BarStep, l->StepCutY, float(W / 2 + 10), BarRowY(H), BarWidth, BarRect, Bar_FlareBlue,
            hgeColorRGB(1, 1, 1, ElementAlphas).GetHWColor());
}

// ------------------------------------------------------------ level label

void DrawLevelLabel(int W, int H)
{
    if (!MultiLevelMap && GM_Objective != loPuzzle)
        return;
    const bool large = W > 800;
    const int TS = TileSpacing;
    float LvlX = float((W / 2 - (TS * 13) / 2) + TS / 3);
    float LvlY = float(H / 2 + TS * 5 + TS / 3 - 4);
    if (GM_Objective == loPuzzle && !large) {
        LvlX = float(W / 2);
        LvlY = 12;
    }
    hgeFont* font = large ? fnt_Med : fnt_Sm;
    if (!font)
        return;
    font->SetColor(hgeColorRGB(1, 1, 1, ElementAlphas).GetHWColor());
    const char* word = LngText(GameStrings, "Level");
    font->Render(LvlX, LvlY, HGETEXT_CENTER, word);

    // The whole number, however long: a number wider than three digits moves
    // right by its extra width so that it never runs into the word.
    const int n = GM_Objective == loPuzzle ? PuzzleCurrentLvl + 1 : MultiLevelMap_CurrentLevel;
    char number[16];
    snprintf(number, sizeof number, "%d", n);
    const float StrW = font->GetStringWidth(word);
    float nx = LvlX + StrW - (large ? 14 : 10);
    const float extra = font->GetStringWidth(number) - font->GetStringWidth("000");
    if (extra > 0)
        nx += extra / 2;
    font->Render(nx, LvlY, HGETEXT_CENTER, number);
}

// ------------------------------------------------------------ trophy pop-up and central text

void DrawTrophyPopup()
{
    const ThemeParts t = CurrentThemeParts();
    if (!DisplayingTrophy || !t.Theme)
        return;
    Stretch(t.GenericWnd, TrophyPosX, -128, TrophyPosX + 256, 128);
    Stretch(TrophyDisplay, TrophyPosX + 24, 8, TrophyPosX + 120, 104);
}

void DrawCentralText(int W, int H)
{
    if (CentralTxtAlpha <= 0 || !fnt_Big)
        return;
    fnt_Big->SetColor(hgeColorRGB(1, 1, 1, CentralTxtAlpha).GetHWColor());
    fnt_Big->Render(float(W / 2), float(H / 2 - 24), HGETEXT_CENTER, CentralTxt ? CentralTxt : "");
}

// ------------------------------------------------------------ first-level hint boxes

void DrawFirstLevelHints(int W)
{
    if (!IsStory || GM_TutorialIndex != "Tut_00")
        return;
    const bool large = W > 800;
    hgeFont* font = large ? fnt_Sm : fnt_Tny;
    Tint(Spr_Earth_DecisionWnd, 1, 1, 1, ElementAlphas);
    if (font)
        font->SetColor(hgeColorRGB(1, 1, 1, ElementAlphas).GetHWColor());
    struct Box {
        float wx1, wy1, wx2, wy2; // window
        float tx, ty, tw, th;     // text box
        const char* key;
    };
    const float c = float(W / 2), w = float(W);
    const Box largeBoxes[2] = {{c - 512, 400, c - 192, 560, c - 488, 432, 288, 112, "TutLeft"},
                               {c + 192, 100, c + 512, 260, c + 216, 132, 288, 112, "TutRight"}};
    const Box smallBoxes[2] = {{c - 400, 350, c - 144, 480, c - 376, 374, 210, 112, "TutLeft"},
                               {w - 256, 80, w, 210, w - 232, 104, 210, 100, "TutRight"}};
    for (const Box& b : large ? largeBoxes : smallBoxes) {
        Stretch(Spr_Earth_DecisionWnd, b.wx1, b.wy1, b.wx2, b.wy2);
        if (font)
            font->RenderBox(b.tx, b.ty, b.tw, b.th, HGETEXT_LEFT | HGETEXT_TOP, LngText(GameStrings, b.key));
    }
}
