// The game flow between the units: the flags by which one unit knows how the
// others stand, and the routines by which they hand over to each other (the
// shell runs each screen, the menu starts a level, a level returns to the menu
// or moves on into the story, the trophy check hands the play field its
// pop-up). Every unit may include this header; a unit's own header holds only
// what the unit uses inside itself.
#pragma once

#include <string>

class hgeParticleManager;
class hgeParticleSystem;
class hgeSprite;

// ------------------------------------------------------------ how the game was started (main menu)

extern bool IsStory;     // the current game was started from a story button
extern bool IsTimedMode; // the game chosen in the menu is timed; only the menu sets it

// Set-up, per-frame logic, drawing and release of the main menu (with its
// windows: options, credits, trophies, profiles).
void InitializeMainMenu();
void ProgressMainMenu(float DeltaT);
void DrawMainMenu();
void FreeMainMenu();

// ------------------------------------------------------------ player progress (profiles, trophies)

// Writes the progress globals into the current player's existing file.
void SaveToProfile();
// Awards combo, arcade and puzzle trophies (the pop-up goes through
// TrophyDisplay and DisplayingTrophy below) and saves the progress.
void CheckTrophyConditions();

// ------------------------------------------------------------ language switch (front end)

// Loads the front end's string tables again from the current language folder
// (menu, options, credits, trophies, profiles, story) and points every caption
// it keeps at the new texts: the menu's buttons, the open hint question, the
// language window's title and the profile window.
void ReloadFrontEndTexts();
// After a language pick: the menu shows its options state, with the text of
// "Lang" on button 1 and of "Back" on button 0.
void MenuShowOptions();

// ------------------------------------------------------------ backdrops

extern int Backdrop_Type;         // current backdrop id, 0 until the start-up load
extern bool FinishedFadeIn;       // the current backdrop's one-second fade-in is over
extern int SpecialFeatureEnabled; // story phase of the current backdrop

void InitBackdrops();
// Restarts the fade-in and the story phase; sets the ambient loop and the
// theme when the id is new. Callers compare ID with Backdrop_Type first.
void SetBackdrop(int ID);
void UpdateBackdrop(float DeltaT);
void DrawBackdrop();

// ------------------------------------------------------------ story scenes

extern bool ClickedNxt; // the story window's "Next" button was clicked

void InitScenery();
// Makes the scenery file the current scene and enters the story state.
void LoadScenery(const char* Filename);
void ProgressScenery(float DeltaT);
void DrawScenery();

// ------------------------------------------------------------ the play field

// Set-up once in the loading frame, per-frame logic, drawing and release.
void InitInGame();
void ProgressGame(float DeltaT, float CurrentTime);
void DrawGame();
void FreeGame();
// Starts the level of a game-mode file (relative path, "\Data\...").
void StartGameMode(const char* Filename);
// Leaves a level or the story for the main menu, with its music, backdrop 1
// and the Earth theme.
void ReturnToMainMenu();

extern int PuzzleCurrentLvl;        // index in the chain of 75 puzzles
extern int MatchesMadeSinceUserInteraction; // triples since the player's last swap
extern int MultiLevelMap_CurrentLevel;      // level number within an arcade game
extern hgeSprite* TrophyDisplay;    // the trophy picture of the pop-up
extern bool DisplayingTrophy;       // the pop-up is showing; the play field clears it
// The play field's explosion effects; the forest finale's backdrop also
// spawns, moves and draws its fireball trails with them.
extern hgeParticleManager* P_Manager;
extern hgeParticleSystem* XPloParticles;

// Loads the play field's and the tutorial window's string tables again from
// the current language folder and refreshes the buttons' captions.
void ReloadPlayFieldTexts();

// The tutorial window: set up in the loading frame, run and drawn every frame.
void InitTutWnd();
void ProgressTutWnd(float DeltaT);
void DrawTutWnd();
