// The language index "\Lng\Languages.ini", the paths of the screens' string
// tables, and the language window with the switch of every table while the
// game runs.
#include "main.h"

#include "GameFlow.h"
#include "LoadAssets.h"

#include <SimpleIni.h>
#include <regularfile.h>

#include <vector>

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

// ------------------------------------------------------------ table reloads

namespace {
// Tables replaced by a language switch. A caption or a question elsewhere may
// still point into one, so they live on until the program ends.
std::vector<hgeStringTable*> RetiredTables;
} // namespace

void ReloadStringTable(hgeStringTable*& table, const char* file)
{
    if (table)
        RetiredTables.push_back(table);
    table = new hgeStringTable(LngTablePath(file).c_str());
}

void FreeRetiredStringTables()
{
    for (hgeStringTable* table : RetiredTables)
        delete table;
    RetiredTables.clear();
}

// ------------------------------------------------------------ language window

float WndLngWndX = 0, WndLngWndY = 0;
float WndTargetLngWndY = 0;
bool IsLngWndActive = false;
bool WasLngWndActive = false;
std::string WndLngTitle;

void InitLngWnd()
{
    ParkSlidingWindow(WndLngWndY, IsLngWndActive, WasLngWndActive);
}

void DisplayLngWnd()
{
    ShowSlidingWindow(WndLngWndY, IsLngWndActive, WasLngWndActive);
    MenuWindowPlace(WndLngWndX, WndTargetLngWndY);
}

void HideLngWnd()
{
    IsLngWndActive = false;
}

void ProgressLngWnd(float DeltaT)
{
    SlideWindow(WndLngWndY, WndTargetLngWndY, IsLngWndActive, WasLngWndActive, DeltaT);
}

void ApplyLanguageSettings()
{
    ReloadFrontEndTexts();
    ReloadPlayFieldTexts();
}

void DrawLngWnd()
{
    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    const float X = WndLngWndX, Y = WndLngWndY;
    if (SprGenericWnd)
        SprGenericWnd->Render(X, Y);
    if (SprLine)
        SprLine->RenderStretch(X + 12, Y + 72, X + 492, Y + 104);
    if (fnt_Med) {
        fnt_Med->SetColor(hgeColorRGB(0.84f, 0.64f, 0.22f, 1).GetHWColor());
        fnt_Med->Render(X + 256, Y + 36, HGETEXT_CENTER, WndLngTitle.c_str());
    }

    float mx, my;
    GetHitTestPoint(mx, my);
    const bool pressed = hge->Input_GetKeyState(HGEK_LBUTTON) || hge->Input_GetKeyState(HGEK_RBUTTON);
    const float cx = float(W / 2);
    for (int k = 0; k < 2; k++) {
        const float top = Y + 110 + 40 * k;
        if (mx > cx - 160 && mx < cx + 160 && my > top && my < top + 36) {
            if (SprSelectionSquare) {
                SprSelectionSquare->SetColor(hgeColorRGB(0.84f, 0.64f, 0.22f, 0.4f).GetHWColor());
                SprSelectionSquare->RenderStretch(X + 64, top, X + 448, top + 36);
            }
            // A held button selects (not only a fresh press); the pick closes
            // the window, so it happens once.
            if (IsLngWndActive && pressed) {
                LoadLanguage(k);
                hge->Ini_SetInt(ConfigSection, "Lang", k);
                ApplyLanguageSettings();
                HideLngWnd();
                MenuShowOptions();
            }
        }
        if (fnt_Med) {
            fnt_Med->SetColor(0xFFFFFFFF);
            fnt_Med->Render(cx, top, HGETEXT_CENTER, k == 0 ? Lng1.c_str() : Lng2.c_str());
        }
    }
}
