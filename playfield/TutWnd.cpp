// The tutorial window.
// Placeholder until the tutorial window is built: it loads its string table
// and remembers the page asked for, but never opens, so nothing pauses.
#include "TutWnd.h"

#include "GameMode.h"
#include "main.h"

bool IsTutorialActive = false;
bool WasTrWndActive = false;
float WndTrX = 0, WndTrY = 0, WndTrTargetY = 0;
hgeStringTable* TutorialStrings = nullptr;
Btn CloseBtn;
std::string TutTxt;
std::string TutPicID;

void InitTutWnd()
{
    WndTrY = float(hge->System_GetState(HGE_SCREENHEIGHT));
    WasTrWndActive = false;
    IsTutorialActive = false;
    TutorialStrings = new hgeStringTable(LngTablePath("Lng_Tutorial.lng").c_str());
}

void DisplayTutWnd(std::string TxtIdentifier, std::string PicIdent)
{
    const char* text = TutorialStrings ? TutorialStrings->GetString(TxtIdentifier.c_str()) : nullptr;
    TutTxt = text ? text : "";
    TutPicID = PicIdent;
}

void DisplayLevelTutWnd()
{
    if (GM_Objective == 1)
        DisplayTutWnd("M_Arcade", "M_Arcade");
    else if (GM_Objective == 9)
        DisplayTutWnd("M_Puzzle", "M_Puzzle");
    else
        DisplayTutWnd(GM_TutorialIndex, OriginalIndex);
}

void HideTutWnd()
{
    IsTutorialActive = false;
}

void ProgressTutWnd(float DeltaT)
{
    (void)DeltaT;
}

void DrawTutWnd()
{
}
