// The backdrops' own state and drawing helpers, shared by the backdrop code
// (Backdrop.cpp) and the story sequences that play on the gate (backdrop 1)
// and the forest finale (backdrop 13) (BackdropSequences.cpp).
//
// What other units need (Backdrop_Type, FinishedFadeIn, SpecialFeatureEnabled
// and the four routines) is in GameFlow.h; Backdrop_Alpha is in MainMenu.h.
#pragma once

#include "GameFlow.h"
#include "main.h"

class hgeParticleSystem;
class hgeSprite;

// ------------------------------------------------------------ ambience

extern float StreakAlphasVariant[4];     // pulse rate of each light streak, alpha per second
extern float StreakAlphas[4];            // current alpha of each light streak
extern bool SwapStreakAnim[4];           // false: the streak is rising, true: falling
extern float BridgeAlpha;                // the ice bridge's alpha on backdrop 2
extern bool PlayedAnim;                  // the burning book has been lit on this backdrop
extern hgeParticleSystem* BugParticles;  // the bug swarm (made once by InitBackdrops)
extern hgeParticleSystem* SnowParticles; // the snowstorm (made once by InitBackdrops)

// Grey level of backdrops 1, 10 and 12 behind a level.
const float Darken = 0.75f;
// Grey level of the light streaks.
const float StreakGrey = 0.7f;

// ------------------------------------------------------------ story sequence state

// Reset by every SetBackdrop. Which of the gate's four lights are on:
extern bool EnabledLight1, EnabledLight2, EnabledLight3, EnabledLight4;
extern int LightEnabler; // the gate sequence's frame counter
extern float ES;         // scale of the gate's portal
extern bool WasFour;     // Adam has been shown in flames on this backdrop
extern int FallY;        // vertical offset of the falling forest, 0 or negative
extern float Zoom;       // growth of the stone ground beyond its rectangle
// Kept across backdrop changes.
extern float ProjectileX, ProjectileY; // the finale's current fireball, (0, 0): none launched
extern int CurrentExploFrame;          // frame counter of the finale's current explosion

// ------------------------------------------------------------ story sequence steps

// The gate's per-frame step on backdrop 1 (lights, portal growth, the scene
// the portal leads to); runs inside UpdateBackdrop after the bug swarm moved.
// The open portal moves on only in the story and splash states.
void GateSequenceStep(float DeltaT);
// The gate's overlays (Adam, the lights, the portal, the shaking gate), drawn
// over the gate picture; they draw nothing in the menu and in a level.
void DrawGateSequence();
// The finale's per-frame step on backdrop 13 (the fireballs); runs inside
// UpdateBackdrop between the fire creatures' animation and the particle
// manager's update.
void FinaleSequenceStep(float DeltaT);
// The finale's phase overlays (explosions, the shaking and falling forest,
// the stone ground), drawn after the forest picture and before the cliff.
void DrawFinaleSequence();

// ------------------------------------------------------------ drawing helpers

// The large layout: screens wider than 800 pixels.
bool LargeBackdropLayout();
// The backdrop colour: white at the fade-in alpha, or grey at that alpha.
DWORD BackdropColor(float grey = 1.0f);
// The two picture halves of backdrop id, or false for an id without a picture.
bool BackdropHalves(int id, hgeSprite*& left, hgeSprite*& right);
// Draws a location picture in the current layout, both halves in color,
// moved by (dx, dy) pixels.
void DrawBackdropPicture(hgeSprite* left, hgeSprite* right, DWORD color, float dx = 0, float dy = 0);
// A fresh shake offset: rx and ry each a random 0 to 8 (rx drawn first); a
// shaken picture moves by rx - 4 and ry - 4.
void ShakeOffset(int& rx, int& ry);
// The shaken copy: the picture again in the normal colour, moved by a fresh
// shake offset, -4 to +4 pixels each way.
void DrawShakenBackdropPicture(hgeSprite* left, hgeSprite* right);
