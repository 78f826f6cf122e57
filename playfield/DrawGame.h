// The play field's drawing, split in its board half (DrawGame.cpp) and its
// interface half (DrawInterface.cpp): the themed interface pieces (which
// sprite each theme, Ice, Air or Earth, draws for the board frame, the level
// markers, the help button, the buttons, the bars and the windows, with the
// theme's own sizes and offsets), the button drawing shared by the play field
// and the tutorial window, and the interface steps DrawGame runs.
#pragma once

#include "LoadAssets.h"
#include "main.h"

struct UiTheme {
    hgeSprite *Frame;
    float FrameLarge[4]; // board frame over (OriginX + [0], OriginY + [1])-(OriginX + [2], OriginY + [3])
    float FrameSmall[4];
    hgeSprite *MarkerOpen, *MarkerDone;
    hgeSprite *Help, *HelpLit;
    hgeSprite *BtnIdle, *BtnHover, *BtnPressed;
    float Caption[3], CaptionLit[3]; // caption colours, not pointed at / pointed at
    float CaptionOffset;             // caption y from the button's middle
    hgeSprite* BarEmpty;
    float BarHeight;                  // drawn height of the play field's bars
    hgeSprite *BarTime, *BarStep;     // time and target fills
    float TimeCutY, StepCutY, CutHeight; // texture rows of the fills
    float MockBarHeight;              // target-bar height in the tutorial's mock-up
    hgeSprite* Watch;
    float WatchY, WatchW, WatchH; // y offset from the bar's top, drawn size
    hgeSprite* Window;            // the generic 512 by 512 window
};

// The pieces of the current LevelType; null for a value outside 1 to 3.
const UiTheme* CurrentUiTheme();

// A screen button in the current theme: the nine button sprites get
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
