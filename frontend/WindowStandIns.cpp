// Stand-ins for the menu's options, credits, trophy and language windows
// until they are built: each opens and closes like every menu window
// (sliding from below the screen at 1350 pixels per second) and shows a
// plain panel with its title. The trophy set-up clears the flags the
// profile store then loads.
#include "MainMenu.h"

#include "LoadAssets.h"

// Each window keeps the same five values: its corner, the height it slides to, and two flags. The
// Is flag says the window is wanted open; the Was flag stays set until a closed window has slid
// off the screen.
float WndOptX = 0, WndOptY = 0, WndOptTargetY = 0;
bool IsOptionsActive = false, WasOptActive = false;
hgeStringTable* OptionsStrings = nullptr;

float WndX = 0, WndY = 0, WndTargetY = 0;
bool IsCreditsActive = false, WasCrActive = false;
hgeStringTable* CreditsStrings = nullptr;

float WndTX = 0, WndTY = 0, WndTTargetY = 0;
bool IsTrophiesActive = false, WasTrActive = false;
hgeStringTable* TrophiesStrings = nullptr;

std::string WndLngTitle;

namespace {

int ScreenW() { return hge->System_GetState(HGE_SCREENWIDTH); }
int ScreenH() { return hge->System_GetState(HGE_SCREENHEIGHT); }

// Centres a 512-wide panel, moved 96 pixels left on narrow screens: W = 1024 gives x = 256, W =
// 800 gives x = 48. Sliding restarts from the bottom edge on each call, even if the window was
// still on its way out.
void Open(float& x, float& y, float& targetY, bool& active, bool& was)
{
    const int W = ScreenW(), H = ScreenH();
    x = float(W / 2 - 256 - (W <= 800 ? 96 : 0));
    y = float(H);
    targetY = float(H / 2 - 256);
    active = was = true;
}

// Moves y by at most one step a frame and clamps it in the same call, so no overshoot is ever
// drawn. With H = 768 the target is 128, and the 640 pixels take about half a second.
void Slide(float& y, float targetY, bool active, bool& was, float dt)
{
    const float H = float(ScreenH());
    if (was && !active) {
        if (y < H)
            y += 1350.0f * dt;
        // Only here does a closing window drop its second flag, once it is fully below the screen.
        if (y >= H) {
            was = false;
            y = H;
        }
    }
    if (active) {
        if (y > targetY)
            y -= 1350.0f * dt;
        if (y < targetY)
            y = targetY;
    }
}

// The title comes from the shared Strings table; the per-window tables above are not used for it.
void DrawPanel(float x, float y, const char* titleKey)
{
    if (SprGenericWnd_Earth) {
        SprGenericWnd_Earth->SetColor(0xFFFFFFFF);
        SprGenericWnd_Earth->Render(x, y);
    }
    if (SprLine) {
        SprLine->SetColor(0xFFFFFFFF);
        SprLine->RenderStretch(x + 12, y + 72, x + 492, y + 104);
    }
    if (fnt_Med) {
        fnt_Med->SetColor(EarthCaptionColor(true, 1));
        fnt_Med->Render(x + 256, y + 36, HGETEXT_CENTER, LngText(Strings, titleKey));
    }
}

} // namespace

void InitOptions()
{
    // Parked at the bottom edge with both flags down, so Slide leaves the window alone until Open
    // runs.
    WndOptY = float(ScreenH());
    WasOptActive = IsOptionsActive = false;
}
void DisplayOptions() { Open(WndOptX, WndOptY, WndOptTargetY, IsOptionsActive, WasOptActive); }
void HideOptions() { IsOptionsActive = false; }
void ProgressOptions(float DeltaT) { Slide(WndOptY, WndOptTargetY, IsOptionsActive, WasOptActive, DeltaT); }
void DrawOptions() { DrawPanel(WndOptX, WndOptY, "Options"); }

void InitCredits()
{
    WndY = float(ScreenH());
    WasCrActive = IsCreditsActive = false;
}
void DisplayCredits() { Open(WndX, WndY, WndTargetY, IsCreditsActive, WasCrActive); }
void HideCredits() { IsCreditsActive = false; }
void ProgressCredits(float DeltaT) { Slide(WndY, WndTargetY, IsCreditsActive, WasCrActive, DeltaT); }
void DrawCredits() { DrawPanel(WndX, WndY, "Credits"); }

void InitTrophies()
{
    WndTY = float(ScreenH());
    WasTrActive = IsTrophiesActive = false;
    for (int i = 0; i < 3; i++)
        UnlockedCombo[i] = UnlockedArcade[i] = UnlockedPuzzle[i] = false;
    for (bool& f : UnlockedStory)
        f = false;
}
void DisplayTrophies() { Open(WndTX, WndTY, WndTTargetY, IsTrophiesActive, WasTrActive); }
void HideTrophies() { IsTrophiesActive = false; }
void ProgressTrophies(float DeltaT) { Slide(WndTY, WndTTargetY, IsTrophiesActive, WasTrActive, DeltaT); }
void DrawTrophies() { DrawPanel(WndTX, WndTY, "Trophies"); }

// The language window is never opened: it stays parked below the screen.
void ProgressLngWnd(float DeltaT) { (void)DeltaT; }
void DrawLngWnd() {}
