// The language index "\Lng\Languages.ini" and the paths of the screens'
// string tables; the language window's set-up.
#include "main.h"

#include <SimpleIni.h>
#include <regularfile.h>

std::string CurrentLngName;
std::string Lng1 = " ";
std::string Lng2 = " ";

void LoadLanguage(int ID)
{
    CSimpleIniA ini(false, false, false);
    std::string text; // anything but a regular file reads as a missing index
    if (ReadRegularFile(ResolvePath(WorkingDirPath("\\Lng\\Languages.ini").c_str()), text))
        ini.LoadData(text);
    // A missing index or key leaves the folder name empty: no table is found.
    Lng1 = ini.GetValue("LANGUAGES", "Lng_Default", "");
    Lng2 = ini.GetValue("LANGUAGES", "Lng_1", "");
    if (ID == 0)
        CurrentLngName = Lng1;
    if (ID == 1)
        CurrentLngName = Lng2;
}

std::string LngTablePath(const char* file)
{
    return "Lng\\" + CurrentLngName + "\\" + file;
}

const char* LngText(hgeStringTable* table, const char* key)
{
    const char* text = (table && key) ? table->GetString(key) : nullptr;
    return text ? text : "";
}

// ------------------------------------------------------------ language window

float WndLngWndX = 0, WndLngWndY = 0;
float WndTargetLngWndY = 0;
bool IsLngWndActive = false;
bool WasLngWndActive = false;

// Placeholder until the language window is built: it is set up closed and
// parked below the screen, and nothing opens it.
void InitLngWnd()
{
    WndLngWndY = float(hge->System_GetState(HGE_SCREENHEIGHT));
    WasLngWndActive = false;
    IsLngWndActive = false;
}
