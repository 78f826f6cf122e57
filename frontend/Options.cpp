// The options window: music and sound volume bars, the full-screen and hints
// boxes. The volumes follow a drag at once (the shell's audio upkeep applies
// them); the display mode and the configuration file are brought up to date
// once both mouse buttons are up again. The hints box is saved at once.
#include "Windows.h"

#include "LoadAssets.h"

float WndOptX = 0, WndOptY = 0;
float WndOptTargetY = 0;
bool IsOptionsActive = false;
bool WasOptActive = false;
hgeStringTable* OptionsStrings = nullptr;
bool ModifiedVolume = false;
bool LBState = false, RBState = false;

namespace {

const float BarLeft = 180, BarWidth = 300, BarHeight = 32;
const float BoxSize = 42;

// The front end's caption colours: the Earth theme's gold and brown.
DWORD Gold() { return ThemePartsOf(3).CaptionPointed.GetHWColor(); }

DWORD Brown() { return ThemePartsOf(3).CaptionIdle.GetHWColor(); }

struct Pointer {
    float x, y;
    bool down;     // either button held now
    bool released; // a button held at the previous draw is up now
};

bool Inside(const Pointer& p, float x, float y, float w, float h)
{
    return p.x > x && p.x < x + w && p.y > y && p.y < y + h;
}

// One volume row: its label, the empty bar, the fill cut from the bar
// picture in proportion to the value (full at `full`), the flare at the
// fill's end, and the drag that sets the volume (`perPixel` pixels of the
// bar make a volume of 1; values under 0.1 switch the channel off).
void VolumeRow(float rowY, float& volume, float full, float perPixel, const char* offKey, const char* onKey,
               const Pointer& p)
{
    const float X = WndOptX, Y = WndOptY + rowY;
    const float value = 10 * volume;
    if (fnt_Sm) {
        fnt_Sm->SetColor(Gold());
        fnt_Sm->Render(X + 96, Y, HGETEXT_CENTER, LngText(OptionsStrings, value <= 0 ? offKey : onKey));
    }
    if (Earth_Bar_Empty) {
        Earth_Bar_Empty->SetColor(0xFFFFFFFF);
        Earth_Bar_Empty->RenderStretch(X + BarLeft, Y, X + BarLeft + BarWidth, Y + BarHeight);
    }
    if (value > 0) {
        const float f = value / full;
        const float w = BarWidth * f;
        if (Earth_Bar_Step) {
            Earth_Bar_Step->SetTextureRect(1, 250, 480 * f, 60);
            Earth_Bar_Step->SetColor(0xFFFFFFFF);
            Earth_Bar_Step->RenderStretch(X + BarLeft, Y, X + BarLeft + w, Y + BarHeight);
        }
        if (w > 20 && w < 295 && Bar_FlareGreen) {
            Bar_FlareGreen->SetBlendMode(0);
            Bar_FlareGreen->RenderStretch(X + BarLeft + w - 52, Y - 32, X + BarLeft + w + 44, Y + 64);
        }
    }
    if (Inside(p, X + BarLeft, Y, BarWidth, BarHeight) && p.down) {
        volume = (p.x - (X + BarLeft)) / perPixel;
        if (volume < 0.1f)
            volume = 0;
        ModifiedVolume = true;
    }
}

// A tick box's empty look; true when a mouse button was released over it.
bool TickBoxClicked(float rowY, const Pointer& p)
{
    const float cx = WndOptX + 96, cy = WndOptY + rowY;
    if (Compl_DarkGreen)
        Compl_DarkGreen->Render(cx, cy);
    return Inside(p, cx, cy, BoxSize, BoxSize) && p.released;
}

// The tick (after the click has been taken) and the label, gold while ticked.
void TickLabel(float rowY, const char* key, bool ticked)
{
    const float cx = WndOptX + 96, cy = WndOptY + rowY;
    if (ticked && Compl_Green)
        Compl_Green->Render(cx, cy);
    if (fnt_Sm) {
        fnt_Sm->SetColor(ticked ? Gold() : Brown());
        fnt_Sm->Render(cx + 50, cy + 6, HGETEXT_LEFT, LngText(OptionsStrings, key));
    }
}

} // namespace

void InitOptions()
{
    ParkSlidingWindow(WndOptY, IsOptionsActive, WasOptActive);
    delete OptionsStrings;
    OptionsStrings = new hgeStringTable(LngTablePath("Lng_Options.lng").c_str());
}

void DisplayOptions()
{
    ShowSlidingWindow(WndOptY, IsOptionsActive, WasOptActive);
    MenuWindowPlace(WndOptX, WndOptTargetY);
}

void HideOptions() { IsOptionsActive = false; }

void ProgressOptions(float DeltaT)
{
    SlideWindow(WndOptY, WndOptTargetY, IsOptionsActive, WasOptActive, DeltaT);
    const bool down = hge->Input_GetKeyState(HGEK_LBUTTON) || hge->Input_GetKeyState(HGEK_RBUTTON);
    if (ModifiedVolume && !down) {
        ModifiedVolume = false;
        hge->System_SetState(HGE_WINDOWED, FullScreen);
        hge->Ini_SetInt(ConfigSection, "FullScreen", FullScreen ? 0 : 1);
        hge->Ini_SetFloat(ConfigSection, "MusicVol", SetMusicVolume);
        hge->Ini_SetFloat(ConfigSection, "SoundVol", SetSoundVolume);
        hge->Ini_SetInt(ConfigSection, "Hint", IsHintOn ? 1 : 0);
    }
}

void DrawOptions()
{
    const bool left = hge->Input_GetKeyState(HGEK_LBUTTON);
    const bool right = hge->Input_GetKeyState(HGEK_RBUTTON);
    Pointer p;
    GetHitTestPoint(p.x, p.y);
    p.down = left || right;
    p.released = (LBState && !left) || (RBState && !right);

    const float X = WndOptX, Y = WndOptY;
    if (SprGenericWnd_Earth)
        SprGenericWnd_Earth->RenderStretch(X, Y, X + 512, Y + 400);
    if (fnt_Med) {
        fnt_Med->SetColor(Gold());
        fnt_Med->Render(X + 256, Y + 32, HGETEXT_CENTER, LngText(OptionsStrings, "WndTitle"));
    }
    if (SprLine)
        SprLine->RenderStretch(X + 12, Y + 67, X + 492, Y + 99);

    // The music bar is full at 0.8 (a new configuration's value) and a press
    // reaches just above it; the sound bar is full at 1.
    VolumeRow(120, SetMusicVolume, 8, 370, "MusicOff", "Music", p);
    VolumeRow(180, SetSoundVolume, 10, 300, "SoundOff", "Sound", p);

    // FullScreen holds the windowed flag: the box is ticked in full screen.
    if (TickBoxClicked(240, p)) {
        FullScreen = !FullScreen;
        ModifiedVolume = true;
    }
    TickLabel(240, "FullScrn", !FullScreen);

    if (TickBoxClicked(300, p)) {
        IsHintOn = !IsHintOn;
        hge->Ini_SetInt(ConfigSection, "Hint", IsHintOn ? 1 : 0);
    }
    TickLabel(300, "Hints", IsHintOn);

    LBState = left;
    RBState = right;
}
