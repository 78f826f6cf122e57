// The story scenes: the scenery-file loader, the merged scene document, the
// six hotspots and the scene state the story screen works on.
#pragma once

// The scene loader and the story screen's routines that the rest of the game
// calls are in GameFlow.h.
#include "GameFlow.h"
#include "main.h"

#include <string>

// One clickable area on the backdrop picture, in screen pixels (centre and
// size), with the scene and the level it leads to ("none" for no link).
struct HotSpot {
    float X, Y, W, H;
    std::string LinkedScenery;
    std::string LinkedLevel;
    float HSAlpha; // a slow pulse, stepped every frame; nothing draws it
    bool FlashOn;  // the pulse is falling
};
const int HotSpotCount = 6;
extern HotSpot HotSpots[HotSpotCount];

// The current scene, as the last load left it.
extern std::string LoadMus;        // "Music": a path, "none" or "continue"
extern std::string VoiceFile;      // "PlaySnd": a voice file or "none"
extern std::string SubID;          // "Subtitle": a story-table key or "none"
extern std::string Subtitle;       // its text, or "none"
extern std::string Character;      // the portrait's name
extern std::string AfterSound_Scn; // the next scene, "Credits" or "none"
extern std::string AfterSound_Lvl; // the level after the scene, or "none"
extern std::string HintLine_0, HintLine_1; // the hint lines' texts, or "none"
extern bool PlayedSnd;            // the scene's voice step has run
extern bool FinishedSubtitleAnim; // the story window has slid into place
extern float SubtitleWndY;        // top edge of the story window on the screen
extern Btn NextBtn;               // the story window's "Next" button
extern hgeStringTable* StoryStrings;
extern float HintAlpha;           // alpha of the hint box
extern bool LKSL, LKSR;           // mouse buttons in the previous story frame

// Forgets every scene merged so far (for tests: the game keeps them all).
void ClearSceneryDocument();
// The merged value of a scene key, or def when no scene had it.
const char* SceneryValue(const char* key, const char* def);
