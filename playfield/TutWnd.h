// The tutorial window: a 512 by 512 panel with one tutorial page (a text of
// the tutorial string table and a picture chosen by a page id) and a Close
// button. While it is open the play field pauses.
#pragma once

#include "GameFlow.h"

#include <string>

class hgeStringTable;
struct Btn;

extern bool IsTutorialActive; // open: takes input, the play field pauses
extern bool WasTrWndActive;   // on screen: open or still sliding out
extern float WndTrX, WndTrY, WndTrTargetY;
extern hgeStringTable* TutorialStrings;
extern Btn CloseBtn;
extern std::string TutTxt;
extern std::string TutPicID;
extern bool LKSLState, LKSRState; // the mouse buttons were down in the previous ProgressTutWnd

// Opens the window with the text of key TxtIdentifier and the picture id PicIdent.
void DisplayTutWnd(std::string TxtIdentifier, std::string PicIdent);
// The help button's action: the page of the current level (the arcade or
// puzzle introduction in those modes, the general help page for a level
// without a page of its own).
void DisplayLevelTutWnd();
void HideTutWnd();
