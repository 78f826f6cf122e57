// The front end's shared header: the main menu and its sub-states, the flags
// by which the rest of the game knows how a game was started, the current
// player, the story progress kept per player, the trophy flags, the trophy
// check and the backdrops.
#pragma once

#include "main.h"

#include <string>

// ------------------------------------------------------------ main menu (MainMenu.cpp)

enum MenuState {
    msMain = 0,
    msNewGame = 1,
    msOptions = 2,
    msTrophies = 3,
    msCredits = 4,
    msProfile = 5,
    msLang = 6,
};

extern MenuState MState;
extern MenuState PrevState;
extern Btn Btns[5];            // 0 the bottom button, 4 the top one
extern hgeStringTable* Strings; // the menu's texts
extern bool HintDecisionActive;
extern bool IsStory;            // the current game was started from a story button
extern bool IsTimedMode;        // the game chosen in the menu is timed; only the menu sets it
extern std::string CurrentUserName;

void InitializeMainMenu();
void ProgressMainMenu(float DeltaT);
void DrawMainMenu();
void FreeMainMenu();

// ------------------------------------------------------------ profiles (Profiles.cpp)

// Trophy flags of the current player (three tiers each; the story ones are never set).
extern bool UnlockedCombo[3];
extern bool UnlockedArcade[3];
extern bool UnlockedPuzzle[3];
extern bool UnlockedRelaxed;
extern bool UnlockedStory[6];

// Writes the progress globals into the current player's existing file.
void SaveToProfile();

// ------------------------------------------------------------ trophies (TrophiesMenu.cpp)

// Awards combo, arcade and puzzle trophies (the pop-up goes through the play
// field's TrophyDisplay and DisplayingTrophy) and saves the progress.
void CheckTrophyConditions();

// ------------------------------------------------------------ backdrops (Backdrop.cpp)

extern int Backdrop_Type;          // current backdrop id, 0 until the start-up load
extern float Backdrop_Alpha;       // fade-in alpha, 0 to 1
extern bool FinishedFadeIn;        // the current backdrop's one-second fade-in is over
extern int SpecialFeatureEnabled;  // story phase of the current backdrop

void InitBackdrops();
void SetBackdrop(int ID);
void UpdateBackdrop(float DeltaT);
void DrawBackdrop();
