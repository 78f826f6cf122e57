// The tutorial window: a 512 by 512 panel that slides up to the screen's
// centre with one page (a text of the tutorial string table and a picture
// chosen by the page id) and a Close button; it slides down again when Close
// is released. It is run and drawn in every state after loading.
#include "TutWnd.h"

#include "DrawGame.h"
#include "GameMode.h"
#include "InGame.h"

#include <cstring>

bool IsTutorialActive = false;
bool WasTrWndActive = false;
float WndTrX = 0, WndTrY = 0, WndTrTargetY = 0;
hgeStringTable* TutorialStrings = nullptr;
Btn CloseBtn;
std::string TutTxt;
std::string TutPicID;
bool LKSLState = false, LKSRState = false;

namespace {

const float SlideSpeed = 1350; // pixels per second, both ways

int ScreenW() { return hge->System_GetState(HGE_SCREENWIDTH); }
int ScreenH() { return hge->System_GetState(HGE_SCREENHEIGHT); }

// The Close button's top: 430 pixels below the window's top.
float CloseTop() { return WndTrY + 512 - 32 - CloseBtn.Height; }

// The picture of a page id; the theme picks among three for a few pages.
hgeSprite* PagePicture(const std::string& id)
{
    auto byTheme = [](hgeSprite* ice, hgeSprite* air, hgeSprite* earth) -> hgeSprite* {
        return LevelType == 1 ? ice : LevelType == 2 ? air : LevelType == 3 ? earth : nullptr;
    };
    static const struct {
        const char* id;
        hgeSprite* const* picture;
    } pages[] = {
        {"Tut_00", &Tut_00}, {"Tut_05", &Tut_03}, {"Tut_06", &Tut_04}, {"Tut_07", &Tut_04}, {"Tut_08", &Tut_13},
        {"Tut_09", &Tut_15}, {"Tut_10", &Tut_14}, {"Tut_11", &Tut_05}, {"Tut_13", &Tut_11}, {"Tut_14", &Tut_06},
        {"Tut_15", &Tut_12}, {"Tut_19", &Tut_12}, {"Tut_16", &Tut_07}, {"Tut_17", &Tut_08}, {"Tut_18", &Tut_09},
        {"Tut_20", &Tut_10}, {"Tut_21", &Tut_16}, {"Tut_23", &Tut_17},
    };
    if (id == "Tut_03")
        return byTheme(Tut_01a, Tut_01c, Tut_01b);
    if (id == "Tut_04" || id == "Tut_22" || id == "M_Puzzle")
        return byTheme(Tut_02a, Tut_02c, Tut_02b);
    for (const auto& p : pages)
        if (id == p.id)
            return *p.picture;
    return nullptr;
}

void CutAndStretch(hgeSprite* s, float cutY, float cutW, float cutH, float x1, float y1, float x2, float y2)
{
    if (!s)
        return;
    s->SetTextureRect(1, cutY, cutW, cutH);
    s->RenderStretch(x1, y1, x2, y2);
}

void DrawFlare(hgeSprite* flare, float x, float y)
{
    if (!flare)
        return;
    flare->SetBlendMode(BLEND_ALPHAADD);
    flare->RenderStretch(x, y, x + 96, y + 96);
}

// Three target bars one below the other: empty, half full with its glow, full.
void DrawTargetBarMockup()
{
    ThemeParts t;
    const FieldLayout* l;
    if (!CurrentFieldTheme(t, l))
        return;
    for (int theme = 1; theme <= 3; theme++)
        for (hgeSprite* s : {ThemePartsOf(theme).BarEmpty, ThemePartsOf(theme).BarStep})
            Tint(s, 1, 1, 1, 1);
    const float BX = float(ScreenW() / 2 - 170), BY = CloseTop() - 160, h = l->MockStepHeight;
    Stretch(t.BarEmpty, BX, BY, BX + 340, BY + h);
    Stretch(t.BarEmpty, BX, BY + 45, BX + 340, BY + 45 + h);
    CutAndStretch(t.BarStep, l->StepCutY, 240, l->CutHeight, BX, BY + 45, BX + 170, BY + 45 + h);
    CutAndStretch(t.BarStep, l->StepCutY, 480, l->CutHeight, BX, BY + 90, BX + 340, BY + 90 + h);
    DrawFlare(Bar_FlareBlue, BX + 170 - 52, BY + 45 + l->MockStepFlareY);
}

// Three time bars growing upward: empty, half full with its glow, full.
void DrawTimeBarMockup()
{
    ThemeParts t;
    const FieldLayout* l;
    if (!CurrentFieldTheme(t, l))
        return;
    for (int theme = 1; theme <= 3; theme++)
        for (hgeSprite* s : {ThemePartsOf(theme).BarEmpty, ThemePartsOf(theme).BarTime})
            Tint(s, 1, 1, 1, 1);
    const float BX = float(ScreenW() / 2 - 170), BY = CloseTop() - 70;
    Stretch(t.BarEmpty, BX, BY, BX + 340, BY + 40);
    Stretch(t.BarEmpty, BX, BY - 45, BX + 340, BY - 5);
    CutAndStretch(t.BarTime, l->TimeCutY, 240, l->CutHeight, BX, BY - 45, BX + 170, BY - 5);
    DrawFlare(Bar_FlareGreen, BX + 170 + l->MockTimeFlareX, BY - 45 + l->MockTimeFlareY);
    CutAndStretch(t.BarTime, l->TimeCutY, 480, l->CutHeight, BX, BY - 90, BX + 340, BY - 50);
}

void DrawPagePicture()
{
    const std::string& id = TutPicID;
    if (id == "Tut_01" || id == "M_Arcade")
        return DrawTargetBarMockup();
    if (id == "Tut_02" || id == "Tut_12")
        return DrawTimeBarMockup();
    const int W = ScreenW();
    if (id == "M_Puzzle_Win") {
        const float x = float(W / 2 - 64), y = CloseTop() - 160;
        if (T_Puzzle_2)
            T_Puzzle_2->RenderStretch(x, y, x + T_Puzzle_2->GetWidth(), y + T_Puzzle_2->GetHeight());
        return;
    }
    // Pictures stand on the Close button's top edge, untinted.
    hgeSprite* pic = PagePicture(id);
    if (!pic)
        return;
    Tint(pic, 1, 1, 1, 1);
    const float PX = float(W / 2 - 137), PY = CloseTop() - 207;
    pic->RenderStretch(PX, PY, PX + 274, PY + 207);
}

} // namespace

void InitTutWnd()
{
    WndTrY = float(ScreenH());
    WasTrWndActive = false;
    IsTutorialActive = false;
    delete TutorialStrings;
    TutorialStrings = new hgeStringTable(LngTablePath("Lng_Tutorial.lng").c_str());
    CloseBtn.Width = 180;
    CloseBtn.Height = 50;
    CloseBtn.x = float(ScreenW() / 2) - 180 / 2;
    CloseBtn.y = WndTrY + 10;
}

void DisplayTutWnd(std::string TxtIdentifier, std::string PicIdent)
{
    WndTrY = float(ScreenH());
    WndTrX = float(ScreenW() / 2 - 256);
    WndTrTargetY = float(ScreenH() / 2 - 256);
    WasTrWndActive = true;
    IsTutorialActive = true;
    TutPicID = PicIdent;
    TutTxt = LngText(TutorialStrings, TxtIdentifier.c_str());
}

void DisplayLevelTutWnd()
{
    if (GM_Objective == loArcade)
        DisplayTutWnd("M_Arcade", "M_Arcade");
    else if (GM_Objective == loPuzzle)
        DisplayTutWnd("M_Puzzle", "M_Puzzle");
    else if (GM_TutorialIndex == "none")
        // A level without a page of its own gets the general help page.
        DisplayTutWnd("none", "none");
    else
        DisplayTutWnd(GM_TutorialIndex, OriginalIndex);
}

void HideTutWnd() { IsTutorialActive = false; }

void ProgressTutWnd(float DeltaT)
{
    const float H = float(ScreenH());
    if (WasTrWndActive && !IsTutorialActive) {
        if (WndTrY < H)
            WndTrY += SlideSpeed * DeltaT;
        if (WndTrY >= H) {
            WasTrWndActive = false;
            WndTrY = H;
        }
        CloseBtn.y = CloseTop();
    }
    const bool L = hge->Input_GetKeyState(HGEK_LBUTTON), R = hge->Input_GetKeyState(HGEK_RBUTTON);
    if (IsTutorialActive) {
        float mx, my;
        GetHitTestPoint(mx, my);
        if (WndTrY > WndTrTargetY) {
            WndTrY -= SlideSpeed * DeltaT;
            if (WndTrY < WndTrTargetY)
                WndTrY = WndTrTargetY;
        }
        CloseBtn.y = CloseTop();
        CloseBtn.PointedAt =
            mx > CloseBtn.x && mx < CloseBtn.x + CloseBtn.Width && my > CloseBtn.y && my < CloseBtn.y + CloseBtn.Height;
        // Close acts on a release over it, also while the window still slides in.
        if (CloseBtn.PointedAt && ((!L && LKSLState) || (!R && LKSRState))) {
            HideTutWnd();
            CloseBtn.PointedAt = false;
        }
    }
    LKSLState = L;
    LKSRState = R;
}

void DrawTutWnd()
{
    // The generic windows are drawn in the catalogue's colour.
    if (hgeSprite* window = CurrentThemeParts().GenericWnd)
        window->RenderStretch(WndTrX, WndTrY, WndTrX + window->GetWidth(), WndTrY + window->GetHeight());
    if (fnt_Sm) {
        fnt_Sm->SetColor(hgeColorRGB(1, 1, 1, 1).GetHWColor());
        fnt_Sm->RenderBox(WndTrX + 48, WndTrY + 48, 416, 416, HGETEXT_LEFT | HGETEXT_TOP, TutTxt.c_str());
    }
    DrawPagePicture();
    CloseBtn.BtnTxt = LngText(TutorialStrings, "Close");
    DrawThemedButton(CloseBtn, 1);
}
