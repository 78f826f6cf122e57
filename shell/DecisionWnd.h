// The yes/no decision window shared by every screen: a themed panel that
// slides up with a question and two buttons and reports which button the
// player released a mouse button over. The caller reads Chosen_Yes or
// Chosen_No and closes the window with DeactivateDecision.
#pragma once

struct Btn;

extern Btn DecideBtns[2];       // 0 the left (yes) button, 1 the right (no) button
extern bool Chosen_Yes, Chosen_No;
extern float WndPosX, WndPosY;  // top-left corner of the panel
extern float WndBottomLeftX, WndBottomLeftY; // bottom-right corner of the panel
extern float WndTargetPosY;
extern bool IsActive;           // open
extern bool WasActive;          // closed and sliding out
extern const char* DecisionTxt; // not owned
extern bool LastMStateL, LastMStateR;

void InitDecision();
void ActivateDecision(const char* DecisionText, const char* BtnTxt_1, const char* BtnTxt_2);
void DeactivateDecision();
void ProgressDecisionWnd(float DeltaT);
void DrawDecisionWnd();
