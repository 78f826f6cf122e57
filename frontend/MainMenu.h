// The front end's shared header: the main menu and its sub-states, the flags
// by which the rest of the game knows how a game was started, the current
// player, the story progress kept per player, the trophy flags, the trophy
// check and the backdrops.
#pragma once

#include "GameFlow.h"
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
extern std::string CurrentUserName;


// ------------------------------------------------------------ profiles (Profiles.cpp)

// Trophy flags of the current player (three tiers each; the story ones are never set).
extern bool UnlockedCombo[3];
extern bool UnlockedArcade[3];
extern bool UnlockedPuzzle[3];
extern bool UnlockedRelaxed;
extern bool UnlockedStory[6];


// ------------------------------------------------------------ backdrops (Backdrop.cpp)

extern float Backdrop_Alpha;       // fade-in alpha, 0 to 1
