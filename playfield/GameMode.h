// Level settings read from a game-mode file (".mwg", section
// "MARWENTIDE GAME MODE") and the readers of the side maps (".mwt").
#pragma once

#include <string>

// --- level settings (all 0, false or empty at program start) ---
extern bool GM_HasBomb;
extern bool GM_DisablePowerup;
extern bool GM_DisableSpreadPower;
extern bool GM_EnableLightningPowerup;
extern bool GM_HasIceCube;
extern bool GM_HasRock;
extern bool GM_FallInRock;
extern bool GM_HasTreeBranch;
extern bool GM_HasCloud;
extern bool GM_HasLightning;
extern bool GM_HasIceBall;
extern float GM_RemainingTime;
extern float GM_TimeMultiplier;
extern int GM_TargetAmount;
extern int GM_TargetAmountMultiplier;
extern bool GM_HasHint;
extern int GM_Backdrop;
extern bool GM_HasPredefined;
extern bool GM_HasBck;
extern bool GM_HasFrozen;
extern int GM_Objective;
extern std::string GM_Music;
extern std::string GM_MapName;
extern std::string GM_BckName;
extern std::string GM_FrozenName;
extern std::string GM_NxtSceneryName; // scene after a won level, or "none"
extern std::string GM_NxtLevelName;   // level after a won level, or "none"
extern std::string GM_TutorialIndex;  // tutorial page (with its variant suffix), or "none"
extern int GM_ThisLevel;
extern int GM_OutOfMaxLevel;
extern std::string GM_MapShapeName;
extern std::string OriginalIndex;     // tutorial page id without its variant suffix

// --- side-map buffers: 130 values, column by column (index x*10 + y) ---
extern int Level[130];        // predefined board or puzzle: element codes
extern int Frozen_Level[130];
extern int Shape_Level[130];
extern int Bck_Level[130];

// Reads a game-mode file (absolute path: working directory + relative
// name). Throws std::logic_error when the file has no "GM_LevelType".
void LoadGameMode(const char* FileName);

// "Ice" 1, "Air" 2, "Earth" 3 (exact); anything else 0.
int lttoi(std::string Text);

// Side-map readers: FileName is the path without the ".mwt" extension.
void LoadFrozen(std::string FileName);
void LoadShape(std::string FileName);
void LoadBck(std::string FileName);
void LoadPreDefined(std::string FileName);
