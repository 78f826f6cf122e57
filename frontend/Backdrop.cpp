// The backdrops: which one is current, its one-second fade-in, and the
// ambient loop and element theme a change selects.
// Placeholder until the backdrop drawing and ambience are built: a change
// sets the loop and theme and fades in for one second; the backdrop is black.
#include "MainMenu.h"
#include "LoadAssets.h"

int Backdrop_Type = 0;
float Backdrop_Alpha = 0.0f;
bool FinishedFadeIn = false;
int SpecialFeatureEnabled = 0;

// The nature loop and the Earth theme of backdrops 1 and 10.
static void StartNatureLoop()
{
    EnvPath = "\\Audio\\Sounds\\Nature_Loop.ogg";
    SetCurrentEnvSound(EnvPath);
    EnvSndOn = true;
    LevelType = 3;
}

void InitBackdrops()
{
}

void SetBackdrop(int ID)
{
    if (ID != Backdrop_Type) {
        if (ID == 1)
            StartNatureLoop();
        if (ID > 1) {
            StopEnvSound();
            EnvSndOn = false;
        }
        if (ID == 2) {
            EnvPath = "\\Audio\\Sounds\\IceWorld_Loop.ogg";
            SetCurrentEnvSound(EnvPath);
            EnvSndOn = true;
            LevelType = 1;
        }
        if (ID == 4) {
            EnvPath = "\\Audio\\Sounds\\IceCave_Loop.ogg";
            SetCurrentEnvSound(EnvPath);
            EnvSndOn = true;
        }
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
}

void UpdateBackdrop(float DeltaT)
{
    if (Backdrop_Alpha < 1.0f)
        Backdrop_Alpha += DeltaT;
    if (Backdrop_Alpha >= 1.0f) {
        Backdrop_Alpha = 1.0f;
        FinishedFadeIn = true;
    }
}

void DrawBackdrop()
{
    hge->Gfx_Clear(0);
}
