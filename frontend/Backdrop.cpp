// The backdrops: which location is current, its one-second fade-in, the
// ambient loop and element theme a change selects, the per-frame ambience
// (bugs, snow, light streaks, the ice bridge, the burning books, the fire
// creatures) and the drawing of every location in both screen layouts.
#include "Backdrop.h"

#include "LoadAssets.h"
#include "MainMenu.h"

#include "animation.h"
#include "color.h"
#include "particles.h"
#include "sprite.h"

#include <cstdlib>
#include <ctime>

int Backdrop_Type = 0;
float Backdrop_Alpha = 0.0f;
bool FinishedFadeIn = false;
int SpecialFeatureEnabled = 0;

float StreakAlphasVariant[4] = {0.3f, 0.2f, 0.45f, 0.37f};
float StreakAlphas[4] = {0, 0, 0, 0};
bool SwapStreakAnim[4] = {false, false, false, false};
float BridgeAlpha = 0.0f;
bool PlayedAnim = false;
hgeParticleSystem* BugParticles = nullptr;
hgeParticleSystem* SnowParticles = nullptr;

bool EnabledLight1 = false, EnabledLight2 = false, EnabledLight3 = false, EnabledLight4 = false;
int LightEnabler = 0;
float ES = 0.0f;
bool WasFour = false;
int FallY = 0;
float Zoom = 0.0f;
float ProjectileX = 0.0f, ProjectileY = 0.0f;
int CurrentExploFrame = 0;

namespace {

int ScreenW() { return hge->System_GetState(HGE_SCREENWIDTH); }
int ScreenH() { return hge->System_GetState(HGE_SCREENHEIGHT); }

// The ambient loop of a backdrop that has one; the nature loop also brings
// the Earth theme.
void StartLoop(const char* path)
{
    EnvPath = path;
    SetCurrentEnvSound(EnvPath);
    EnvSndOn = true;
}

void StartNatureLoop()
{
    StartLoop("\\Audio\\Sounds\\Nature_Loop.ogg");
    LevelType = 3;
}

// Two bursts of the bug swarm at random points of the screen: moving the
// emitter twice a frame spreads the bugs over the whole picture.
void ScatterBugs()
{
    const int W = ScreenW(), H = ScreenH();
    if (!BugParticles || W <= 0 || H <= 0)
        return;
    for (int burst = 0; burst < 2; burst++) {
        const int x = rand() % W;
        const int y = rand() % H;
        BugParticles->FireAt(float(x), float(y));
    }
}

void UpdateBugs(float DeltaT)
{
    if (BugParticles)
        BugParticles->Update(DeltaT);
}

void RenderParticles(hgeParticleSystem* ps)
{
    if (ps)
        ps->Render();
}

void Animate(hgeAnimation* anim, float DeltaT)
{
    if (anim)
        anim->Update(DeltaT);
}

// Each light streak rises to 1 and falls back to 0 at its own rate; one that
// reaches 1 starts down in the same frame.
void PulseStreaks(float DeltaT)
{
    for (int i = 0; i < 4; i++) {
        if (!SwapStreakAnim[i]) {
            if (StreakAlphas[i] < 1.0f)
                StreakAlphas[i] += StreakAlphasVariant[i] * DeltaT;
            if (StreakAlphas[i] >= 1.0f) {
                StreakAlphas[i] = 1.0f;
                SwapStreakAnim[i] = true;
            }
        }
        if (SwapStreakAnim[i]) {
            if (StreakAlphas[i] > 0.0f)
                StreakAlphas[i] -= StreakAlphasVariant[i] * DeltaT;
            if (StreakAlphas[i] <= 0.0f) {
                StreakAlphas[i] = 0.0f;
                SwapStreakAnim[i] = false;
            }
        }
    }
}

// The light streaks over the gate, additive: squares of the screen's height
// stepping right by 128 pixels; the small layout leaves out the first one.
void DrawStreaks()
{
    const int W = ScreenW(), H = ScreenH();
    hgeSprite* const streaks[4] = {SNatureStreaks1, SNatureStreaks2, SNatureStreaks3, SNatureStreaks4};
    const int left[4] = {W / 2 - 428, W / 2 - 384, W / 2 - 256, W / 2 - 128};
    const int right[4] = {W / 2 + H - 448, W / 2 + H - 384, W / 2 + H - 256, W / 2 + H - 128};
    for (int i = LargeBackdropLayout() ? 0 : 1; i < 4; i++) {
        if (!streaks[i])
            continue;
        streaks[i]->SetBlendMode(BLEND_ALPHAADD);
        streaks[i]->SetColor(hgeColorRGB(StreakGrey, StreakGrey, StreakGrey, StreakAlphas[i]).GetHWColor());
        streaks[i]->RenderStretch(float(left[i]), 0, float(right[i]), float(H));
    }
}

// Backdrops 1, 10 and 12 are greyed behind a level.
DWORD OutdoorColor() { return BackdropColor(currentState == gsInGame ? Darken : 1.0f); }

void DrawPictureOf(int id, DWORD color)
{
    hgeSprite *left, *right;
    if (BackdropHalves(id, left, right))
        DrawBackdropPicture(left, right, color);
}

// The burning book on the archives' lectern: flames, then the book itself,
// both at full strength whatever the fade-in.
void DrawBurningBook(int largeY, int smallY)
{
    if (SpecialFeatureEnabled <= 0 || !PlayedAnim)
        return;
    const bool large = LargeBackdropLayout();
    const float x = float(ScreenW() / 2), y = float(large ? largeY : smallY);
    if (P_FireBookGFX)
        P_FireBookGFX->RenderEx(x, y, 0, large ? 2.0f : 1.3f);
    if (hgeSprite* book = ElementSpr[29]) {
        book->SetColor(hgeColorRGB(1, 1, 1, 1).GetHWColor());
        if (large)
            book->RenderEx(x, y, 0, 1.3f);
        else
            book->Render(x, y);
    }
}

void DrawIceWorld()
{
    const bool large = LargeBackdropLayout();
    const int W = ScreenW();
    DrawPictureOf(2, BackdropColor());
    if (SpecialFeatureEnabled == 1 && IceGlow) {
        if (large)
            IceGlow->RenderEx(float(W / 2 - 89), 447, 0, 1.25f);
        else
            IceGlow->RenderEx(331, 347, 0, 1.05f);
    }
    if (SpecialFeatureEnabled == 2 && SIceBridge) {
        SIceBridge->SetColor(hgeColorRGB(1, 1, 1, BridgeAlpha).GetHWColor());
        if (large)
            SIceBridge->RenderStretch(float(W / 2 - 640), 0, float(W / 2 + 640), 768);
        else
            SIceBridge->RenderStretch(float(W / 2 - 400), 0, float(W / 2 + 400), 600);
    }
    RenderParticles(SnowParticles);
}

// The forest finale: the picture, the sequence's phase overlays, the cliff,
// the two fire creatures and the fireballs' trails.
void DrawForestFinal()
{
    const bool large = LargeBackdropLayout();
    const int W = ScreenW(), H = ScreenH();
    const int phase = SpecialFeatureEnabled;
    if (phase <= 4)
        DrawPictureOf(13, BackdropColor());
    DrawFinaleSequence();
    if (phase <= 3 && SCliff) {
        SCliff->SetColor(BackdropColor());
        SCliff->RenderStretch(float(W / 2), 0, float(W / 2 + (large ? 640 : 500)), float(large ? 768 : H));
    }
    if (phase <= 4 && P_FireAnim) {
        if (large) {
            P_FireAnim->RenderEx(float(W / 2 - 195), 220, 0, 1.9f);
            P_FireAnim->RenderEx(float(W / 2 - 52), 220, 0, 1.5f);
        } else {
            P_FireAnim->RenderEx(250, 165, 0, 1.5f, 1.6f);
            P_FireAnim->RenderEx(359, 165, 0, 1.2f, 1.3f);
        }
    }
    if (P_Manager)
        P_Manager->Render();
}

} // namespace

// ------------------------------------------------------------ drawing helpers

bool LargeBackdropLayout() { return ScreenW() > 800; }

DWORD BackdropColor(float grey) { return hgeColorRGB(grey, grey, grey, Backdrop_Alpha).GetHWColor(); }

bool BackdropHalves(int id, hgeSprite*& left, hgeSprite*& right)
{
    // clang-format off
    hgeSprite** const halves[13][2] = {
        {&SGateBck_1, &SGateBck_2},           {&SIceWorld1, &SIceWorld2},
        {&SRuneStone_1, &SRuneStone_2},       {&SIcecave1, &SIcecave2},
        {&SIceArchives1, &SIceArchives2},     {&SAirEntrance_1, &SAirEntrance_2},
        {&SAirGate1, &SAirGate2},             {&SAirHall1, &SAirHall2},
        {&SAirchives_1, &SAirchives_2},       {&SForestGate_1, &SForestGate_2},
        {&SClearing_1, &SClearing_2},         {&SMountainGate_1, &SMountainGate_2},
        {&SForestFinal_1, &SForestFinal_2},
    };
    // clang-format on
    if (id < 1 || id > 13)
        return false;
    left = *halves[id - 1][0];
    right = *halves[id - 1][1];
    return left && right;
}

void DrawBackdropPicture(hgeSprite* left, hgeSprite* right, DWORD color, float dx, float dy)
{
    const int W = ScreenW(), H = ScreenH();
    const bool large = LargeBackdropLayout();
    const float halfW = large ? 640.0f : 500.0f;
    const float bottom = large ? 768.0f : float(H);
    const float mid = float(W / 2) + dx;
    left->SetColor(color);
    left->RenderStretch(mid - halfW, dy, mid, bottom + dy);
    right->SetColor(color);
    right->RenderStretch(mid, dy, mid + halfW, bottom + dy);
}

void ShakeOffset(int& rx, int& ry)
{
    rx = hge->Random_Int(0, 8);
    ry = hge->Random_Int(0, 8);
}

void DrawShakenBackdropPicture(hgeSprite* left, hgeSprite* right)
{
    int rx, ry;
    ShakeOffset(rx, ry);
    DrawBackdropPicture(left, right, BackdropColor(), float(rx - 4), float(ry - 4));
}

// ------------------------------------------------------------ the three routines

void InitBackdrops()
{
    srand(unsigned(time(nullptr)));
    const float variants[4] = {0.3f, 0.2f, 0.45f, 0.37f};
    for (int i = 0; i < 4; i++)
        StreakAlphasVariant[i] = variants[i];
    // Made once per run; a second set-up (tests start the game many times)
    // replaces the first.
    delete BugParticles;
    delete SnowParticles;
    BugParticles = new hgeParticleSystem("Particles\\Nature_Bugs.psi", P_Nature);
    SnowParticles = new hgeParticleSystem("Particles\\SnowStorm.psi", P_Snow);
}

void SetBackdrop(int ID)
{
    FallY = 0;
    Zoom = 0;
    EnabledLight1 = EnabledLight2 = EnabledLight3 = EnabledLight4 = false;
    LightEnabler = 0;
    BridgeAlpha = 0;
    ES = 0;
    PlayedAnim = false;
    WasFour = false;

    if (ID != Backdrop_Type) {
        if (ID == 1)
            StartNatureLoop();
        if (ID > 1) {
            StopEnvSound();
            EnvSndOn = false;
        }
        if (ID == 2) {
            StartLoop("\\Audio\\Sounds\\IceWorld_Loop.ogg");
            LevelType = 1;
        }
        if (ID == 4)
            StartLoop("\\Audio\\Sounds\\IceCave_Loop.ogg");
        if (ID == 6) {
            EnvSndOn = false;
            LevelType = 2;
        }
        if (ID == 10)
            StartNatureLoop();
    }

    SpecialFeatureEnabled = 0;
    Backdrop_Type = ID;
    Backdrop_Alpha = 0.0f;
    FinishedFadeIn = false;
    if (BugParticles)
        BugParticles->Stop(true);
}

void UpdateBackdrop(float DeltaT)
{
    if (Backdrop_Alpha < 1.0f) {
        Backdrop_Alpha += DeltaT;
        for (float& a : StreakAlphas)
            a = Backdrop_Alpha;
    }
    if (Backdrop_Alpha >= 1.0f) {
        Backdrop_Alpha = 1.0f;
        FinishedFadeIn = true;
    }

    const int id = Backdrop_Type;
    if ((id <= 3 || id == 11) && Backdrop_Alpha == 1.0f)
        PulseStreaks(DeltaT);

    if (id == 1) {
        UpdateBugs(DeltaT);
        GateSequenceStep(DeltaT);
        ScatterBugs();
        Animate(P_GateEffect, DeltaT);
    }
    if (id == 2) {
        if (SnowParticles) {
            SnowParticles->Update(DeltaT);
            if (SnowParticles->GetParticlesAlive() <= 9)
                SnowParticles->FireAt(float(ScreenW() + 300), float(ScreenH() / 2));
        }
        // Counted in frames, not seconds.
        if (BridgeAlpha < 1.0f) {
            BridgeAlpha += 0.01f;
            if (BridgeAlpha > 1.0f)
                BridgeAlpha = 1.0f;
        }
    }
    if (id == 5 || id == 9) {
        if (SpecialFeatureEnabled > 0 && !PlayedAnim) {
            if (P_FireBookGFX)
                P_FireBookGFX->Play();
            PlayedAnim = true;
        }
        if (PlayedAnim)
            Animate(P_FireBookGFX, DeltaT);
    }
    if (id == 10 || id == 11 || id == 12) {
        ScatterBugs();
        UpdateBugs(DeltaT);
    }
    if (id == 13) {
        Animate(P_FireAnim, DeltaT);
        FinaleSequenceStep(DeltaT);
        if (P_Manager)
            P_Manager->Update(DeltaT);
    }
}

void DrawBackdrop()
{
    const int id = Backdrop_Type;
    if (id == 1) {
        DrawPictureOf(1, OutdoorColor());
        DrawGateSequence(); // only outside the menu and the levels
        DrawStreaks();
        RenderParticles(BugParticles);
    }
    if (id == 2)
        DrawIceWorld();
    if (id == 3 || id == 4 || id == 6 || id == 7 || id == 8)
        DrawPictureOf(id, BackdropColor());
    if (id == 5 || id == 9) {
        DrawPictureOf(id, BackdropColor());
        if (id == 5)
            DrawBurningBook(368, 288);
        else
            DrawBurningBook(228, 178);
    }
    if (id == 10 || id == 12) {
        DrawPictureOf(id, OutdoorColor());
        RenderParticles(BugParticles);
    }
    if (id == 11) {
        DrawPictureOf(11, BackdropColor());
        hgeSprite *left, *right;
        if (SpecialFeatureEnabled == 1 && BackdropHalves(11, left, right))
            DrawShakenBackdropPicture(left, right);
        RenderParticles(BugParticles);
    }
    if (id == 13)
        DrawForestFinal();
    // Backdrop 14 is a black screen. An id without a location clears to
    // black too, so nothing of the previous frame shows behind the screens.
    if (id == 14 || id < 1 || id > 14)
        hge->Gfx_Clear(0);
}
