// The credits panel: the game's logo over a wooden panel with four role
// headings (from the string table) and the names credited for each. It opens
// from the menu's "Credits" button and after the story's last scene.
#include "Windows.h"

#include "LoadAssets.h"

float WndX = 0, WndY = 0;
float WndTargetY = 0;
bool IsCreditsActive = false;
bool WasCrActive = false;
hgeStringTable* CreditsStrings = nullptr;

// Everything in the game is made by its own generators (pictures, fonts,
// sounds, music, voices) on a few open libraries; the names read the same in
// every language.
const char* const CreditLines[7] = {
    "mwt_art", // pictures
    "Cairo, DejaVu Sans",
    "espeak-ng", // voices
    "mwt_audiogen",
    "libvorbis",
    "mwt_audiogen",          // sound design
    "The Marwentide 2 team", // story, code and music
};

namespace {

// The headings and the heights of their name lines, from the panel's top.
struct CreditBlock {
    const char* Key;
    float HeadingY;
    int FirstLine, Lines;
};

const CreditBlock Blocks[4] = {
    {"GFX", 118, 0, 2},
    {"VA", 220, 2, 3},
    {"Snd_Design", 352, 5, 1},
    {"Story_Code_Mus", 430, 6, 1},
};

} // namespace

void InitCredits()
{
    ParkSlidingWindow(WndY, IsCreditsActive, WasCrActive);
    delete CreditsStrings;
    CreditsStrings = new hgeStringTable(LngTablePath("Lng_Credits.lng").c_str());
}

void DisplayCredits()
{
    ShowSlidingWindow(WndY, IsCreditsActive, WasCrActive);
    MenuWindowPlace(WndX, WndTargetY);
}

void HideCredits() { IsCreditsActive = false; }

void ProgressCredits(float DeltaT) { SlideWindow(WndY, WndTargetY, IsCreditsActive, WasCrActive, DeltaT); }

void DrawCredits()
{
    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    const int d = W <= 800 ? 96 : 0;
    const float cx = float(W / 2 - d);
    if (SprGenericWnd_Earth)
        SprGenericWnd_Earth->Render(WndX, WndY);
    if (SGameLogo) {
        SGameLogo->SetColor(0xFFFFFFFF);
        SGameLogo->RenderStretch(float(W / 2 - 160 - d), WndY - 48, float(W / 2 + 160 - d), WndY + 182);
    }
    if (!fnt_Sm)
        return;
    const DWORD gold = ThemePartsOf(3).CaptionPointed.GetHWColor();
    for (const CreditBlock& b : Blocks) {
        fnt_Sm->SetColor(gold);
        fnt_Sm->Render(cx, WndY + b.HeadingY, HGETEXT_CENTER, LngText(CreditsStrings, b.Key));
        fnt_Sm->SetColor(0xFFFFFFFF);
        for (int i = 0; i < b.Lines; i++)
            fnt_Sm->Render(cx, WndY + b.HeadingY + 30 * (i + 1), HGETEXT_CENTER, CreditLines[b.FirstLine + i]);
    }
}
