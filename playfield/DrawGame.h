// The play field's drawing, split in its board half (DrawGame.cpp) and its
// interface half (DrawInterface.cpp): the themed interface pieces (which
// sprite each theme, Ice, Air or Earth, draws for the board frame, the level
// markers, the help button, the buttons, the bars and the windows, with the
// theme's own sizes and offsets), the button drawing shared by the play field
// and the tutorial window, and the interface steps DrawGame runs.
#pragma once

#include "LoadAssets.h"
#include "main.h"

// The play field's own sizes and placements per theme (LevelType 1 to 3);
// the sprites themselves come from the catalogue's ThemeParts.
struct FieldLayout {
    float FrameLarge[4]; // board frame over (OriginX + [0], OriginY + [1])-(OriginX + [2], OriginY + [3])
    float FrameSmall[4];
    float BarHeight;                     // drawn height of the play field's bars
    float TimeCutY, StepCutY, CutHeight; // texture rows of the time and target fills
    float WatchY, WatchW, WatchH;        // stopwatch: y from the bar's top, drawn size
    // the tutorial window's bar mock-ups: the target bars' height and the
    // glows' offsets from the half-full bar's end and top
    float MockStepHeight, MockStepFlareY, MockTimeFlareX, MockTimeFlareY;
};
// The current theme's sprites and the play field's layout of them; false
// (and nothing of the theme drawn) for a LevelType outside 1 to 3.
bool CurrentFieldTheme(ThemeParts& parts, const FieldLayout*& layout);

// A screen button in the current theme: the nine themed button sprites get
// (1, 1, 1, alpha); idle when not pointed at, hover when pointed at with no
// mouse button down, pressed with either down; the caption in fnt_Sm in the
// theme's colours at the same alpha.
void DrawThemedButton(const Btn& button, float alpha);

// Sets a sprite's colour from four floats (a null sprite is left alone).
void Tint(hgeSprite* sprite, float r, float g, float b, float a);
// Stretches a sprite over (x1, y1)-(x2, y2) (a null sprite draws nothing).
void Stretch(hgeSprite* sprite, float x1, float y1, float x2, float y2);

// The interface steps of DrawGame, in the order it runs them. W, H: screen
// size; MX, MY: the frame's hit-test point.
void DrawThemeBlock(int W, int H, float MX, float MY, bool HaveFrame); // frame, markers, help button
void DrawPowerupIcons(int W);
void DrawGameButtons();
void DrawTimeBar(int W, int H);
void DrawTargetBar(int W, int H);
void DrawLevelLabel(int W, int H);
void DrawTrophyPopup();
void DrawCentralText(int W, int H);
void DrawFirstLevelHints(int W);
