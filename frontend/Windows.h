// The main menu's windows: the options window, the credits panel and the
// trophy panel. Each is set up once while loading, opened and closed by the
// menu's buttons, slid every menu frame and drawn every menu render, open or
// not (a closed window is parked just below the screen).
#pragma once

#include "main.h"

// ------------------------------------------------------------ options (Options.cpp)

extern float WndOptX, WndOptY; // top-left corner; WndOptY slides
extern float WndOptTargetY;    // WndOptY of the open window
extern bool IsOptionsActive;   // open (sliding in or resting)
extern bool WasOptActive;      // on screen or still sliding out
extern hgeStringTable* OptionsStrings;
// A volume or the display mode was changed and waits to be applied and saved
// once both mouse buttons are up.
extern bool ModifiedVolume;
extern bool LBState, RBState; // mouse buttons down at the end of the previous DrawOptions

void InitOptions();
void DisplayOptions();
void HideOptions();
// The slide, and the commit of a change once both mouse buttons are up.
void ProgressOptions(float DeltaT);
// Draws the window and takes its input (bars, full-screen and hints boxes).
void DrawOptions();

// ------------------------------------------------------------ credits (Credits.cpp)

extern float WndX, WndY;     // top-left corner; WndY slides
extern float WndTargetY;     // WndY of the open panel
extern bool IsCreditsActive; // open (sliding in or resting)
extern bool WasCrActive;     // on screen or still sliding out
extern hgeStringTable* CreditsStrings;

// The name lines under the four headings, in drawing order (the same in
// every language).
extern const char* const CreditLines[7];

void InitCredits();
void DisplayCredits();
void HideCredits();
void ProgressCredits(float DeltaT);
void DrawCredits();

// ------------------------------------------------------------ trophies (TrophiesMenu.cpp)

extern float WndTX, WndTY;    // top-left corner of the 700 by 560 panel; WndTY slides
extern float WndTTargetY;     // WndTY of the open panel
extern bool IsTrophiesActive; // open (sliding up or resting)
extern bool WasTrActive;      // on screen or still sliding out
extern hgeStringTable* TrophiesStrings;

void InitTrophies();
void DisplayTrophies();
void HideTrophies();
void ProgressTrophies(float DeltaT);
void DrawTrophies();
