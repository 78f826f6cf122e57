// The yes/no decision window: a 512 by 332 themed panel that slides up from
// below the screen at 1350 pixels per second with a question and two 200 by
// 55 buttons. A mouse button released over a button sets the answer; the
// window stays open until the caller closes it.
#include "LoadAssets.h"
#include "main.h"

// Runs one shared question window whose whole state lives in these globals, so only one question
// can be open at a time. InitDecision sizes the buttons once, ActivateDecision places everything
// and opens the window, and ProgressDecisionWnd then moves it and turns mouse releases into
// Chosen_Yes or Chosen_No each frame. The caller must read the answer before DeactivateDecision,
// which clears it and starts the slide out. Drawing only reads the positions and hover flags that
// the progress step left behind.
Btn DecideBtns[2];
bool Chosen_Yes = false, Chosen_No = false;
float WndPosX = 0, WndPosY = 0;
float WndBottomLeftX = 0, WndBottomLeftY = 0;
float WndTargetPosY = 0;
bool IsActive = false;
bool WasActive = false;
const char* DecisionTxt = nullptr;
bool LastMStateL = false, LastMStateR = false;

namespace {

const float SlideSpeed = 1350.0f;
const float PanelW = 512.0f, PanelH = 332.0f;
const float ButtonTop = 192.0f; // button y below the panel's top edge

int ScreenW()
{
    return hge->System_GetState(HGE_SCREENWIDTH);
}
int ScreenH()
{
    return hge->System_GetState(HGE_SCREENHEIGHT);
}

} // namespace

void InitDecision()
{
    for (Btn& b : DecideBtns) {
        b.Width = 200;
        b.Height = 55;
    }
}

void ActivateDecision(const char* DecisionText, const char* BtnTxt_1, const char* BtnTxt_2)
{
    const int W = ScreenW(), H = ScreenH();
    // On an 800 wide screen the buttons start at x 190 and 410, which leaves a gap of 20 between
    // them inside a panel that spans 144 to 656.
    for (int i = 0; i < 2; i++)
        DecideBtns[i].x = float(W / 2 + 220 * i - 210);
    DecideBtns[0].BtnTxt = BtnTxt_1;
    DecideBtns[1].BtnTxt = BtnTxt_2;
    // An answer left from an earlier question would otherwise be taken as the reply to this one.
    Chosen_Yes = false;
    Chosen_No = false;
    WndPosX = float(W / 2 - 256);
    // The panel starts just below the visible area. On a screen 600 high it rises from 600 to 134,
    // which takes about 0.35 seconds.
    WndPosY = float(H);
    WndTargetPosY = float(H / 2 - 166);
    WndBottomLeftX = WndPosX + PanelW;
    WndBottomLeftY = WndPosY + PanelH;
    // Only the pointer is kept, so the text must stay alive until the window has finished sliding
    // out.
    DecisionTxt = DecisionText;
    IsActive = true;
}

void DeactivateDecision()
{
    IsActive = false;
    // Keeps the window drawn and moving after it has closed; ProgressDecisionWnd clears the flag
    // once the panel is below the screen.
    WasActive = true;
    Chosen_Yes = false;
    Chosen_No = false;
}

void ProgressDecisionWnd(float DeltaT)
{
    const float H = float(ScreenH());

    if (!IsActive && WasActive) {
        for (Btn& b : DecideBtns)
            b.y = WndPosY + ButtonTop;
        if (WndPosY < H) {
            WndPosY += SlideSpeed * DeltaT;
            WndBottomLeftY = WndPosY + PanelH;
        }
        // Tested after the move, so the slide ends in the same frame in which the panel passes the
        // bottom edge.
        if (WndPosY >= H) {
            WasActive = false;
            WndPosY = H;
        }
    }

    if (IsActive) {
        float mx, my;
        GetHitTestPoint(mx, my);

        if (WndPosY > WndTargetPosY) {
            WndPosY -= SlideSpeed * DeltaT;
            // A long frame can carry the panel past its target, so it is clamped there.
            if (WndPosY < WndTargetPosY)
                WndPosY = WndTargetPosY;
            WndBottomLeftY = WndPosY + PanelH;
        }

        const bool left = hge->Input_GetKeyState(HGEK_LBUTTON);
        const bool right = hge->Input_GetKeyState(HGEK_RBUTTON);
        for (int i = 0; i < 2; i++) {
            Btn& b = DecideBtns[i];
            b.y = WndPosY + ButtonTop;
            // The buttons follow the panel, so they can be hit while it is still rising. The
            // comparisons are strict: a point exactly on an edge is outside.
            b.PointedAt = b.x < mx && mx < b.x + b.Width && b.y < my && my < b.y + b.Height;
            // A release is a button that was down in the previous call and is up in this one.
            // Where the press began does not matter.
            if (b.PointedAt && ((!left && LastMStateL) || (!right && LastMStateR))) {
                Chosen_Yes = (i == 0);
                Chosen_No = (i == 1);
            }
        }
        // Stored only after both buttons have been tested; doing it inside the loop would hide the
        // release from the second one.
        LastMStateL = left;
        LastMStateR = right;
    }
}

void DrawDecisionWnd()
{
    if (!IsActive && !WasActive)
        return;
    const int W = ScreenW();

    const ThemeParts theme = CurrentThemeParts();
    hgeSprite* panel = theme.DecisionWnd;

    if (panel) {
        panel->SetColor(0xFFFFFFFF);
        panel->RenderStretch(WndPosX, WndPosY, WndBottomLeftX, WndBottomLeftY);
    }

    if (fnt_Sm) {
        fnt_Sm->SetColor(0xFFFFFFFF);
        fnt_Sm->Render(float(W / 2), WndPosY + 110, HGETEXT_CENTER, DecisionTxt);
    }

    hgeSprite* buttons[ThemedButtonCount];
    ThemedButtons(buttons);
    // A sprite keeps its colour between draws, so the tint is put back to opaque white before the
    // buttons are rendered.
    for (hgeSprite* spr : buttons)
        if (spr)
            spr->SetColor(hgeColorRGB(1, 1, 1, 1).GetHWColor());

    if (!theme.BtnIdle)
        return;
    const bool anyDown = hge->Input_GetKeyState(HGEK_LBUTTON) || hge->Input_GetKeyState(HGEK_RBUTTON);
    for (const Btn& b : DecideBtns) {
        // The pressed look follows either mouse button being held over the button, matching the
        // two buttons accepted as a click.
        hgeSprite* spr = !b.PointedAt ? theme.BtnIdle : (anyDown ? theme.BtnPressed : theme.BtnHover);
        spr->RenderStretch(b.x, b.y, b.x + b.Width, b.y + b.Height);
        if (fnt_Sm) {
            fnt_Sm->SetColor((b.PointedAt ? theme.CaptionPointed : theme.CaptionIdle).GetHWColor());
            fnt_Sm->Render(b.x + b.Width / 2, b.y + b.Height / 2 - theme.CaptionDY, HGETEXT_CENTER, b.BtnTxt);
        }
    }
}
