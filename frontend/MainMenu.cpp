// The main menu.
// Placeholder until the main menu is built: it loads its string table, shows
// nothing and takes no input; the other front-end screens are not set up.
#include "MainMenu.h"
#include "LoadAssets.h"

#include "SceneryFiles.h"

MenuState MState = msMain;
MenuState PrevState = msMain;
Btn Btns[5];
hgeStringTable* Strings = nullptr;
bool HintDecisionActive = false;
bool IsStory = false;
bool IsTimedMode = false;
std::string CurrentUserName;

void InitializeMainMenu()
{
    Strings = new hgeStringTable(LngTablePath("Lng_Menu.lng").c_str());
    InitScenery();
}

void ProgressMainMenu(float DeltaT)
{
    (void)DeltaT;
}

void DrawMainMenu()
{
}

void FreeMainMenu()
{
    delete Strings;
    Strings = nullptr;
}
