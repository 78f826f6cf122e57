// The game's shared header: the engine object, the game state, the element
// theme, the user's settings, the exit flag, the cursor tint, the story
// progress kept by the shell, the screen button record and the small helpers
// every unit uses. It also brings in the shell's audio service and decision
// window.
#pragma once

#include "hge.h"
#include "animation.h"
#include "color.h"
#include "font.h"
#include "particles.h"
#include "sprite.h"
#include "stringtable.h"

#include <string>

// ------------------------------------------------------------ game state

enum GameState {
    gsSplash = 0,
    gsMenu = 1,
    gsInGame = 2,
    gsStory = 3,
    gsLoading = 4,
};

extern HGE* hge;
extern GameState currentState;

// Element theme: 1 Ice, 2 Air, 3 Earth. Picks every themed sprite.
extern int LevelType;

// Board size in columns and rows.
const int MaxBoardW = 13;
const int MaxBoardH = 10;

// ------------------------------------------------------------ shell globals

extern bool DoExit;       // set by the menu's exit button; the next frame ends the loop
extern bool FullScreen;   // holds the WINDOWED flag: true means windowed
extern bool IsHintOn;     // hints wanted
extern float LoadWait;    // loading countdown in seconds
extern float TotalSeconds; // sum of all frame times, logged at shutdown
extern DWORD CurColor;    // tint of the cursor diamond (0xAARRGGBB)

// The section of the configuration file "Config.ini" that holds the settings.
const char* const ConfigSection = "MARWENTIDE_CONFIG";

// Story progress: flag n-1 is set when a level naming hotspot n starts; the
// level file last started in story play.
extern bool HotSpotProgress[6];
extern std::string StoryCurrentPuzzlePath;

// ------------------------------------------------------------ screen button

// A screen button: top-left origin, screen pixels; PointedAt: the mouse is
// over it this frame. BtnTxt is not owned.
struct Btn {
    float x = 0, y = 0;
    float Width = 0, Height = 0;
    bool PointedAt = false;
    const char* BtnTxt = nullptr;
};

// ------------------------------------------------------------ helpers (Helpers.cpp)

// A newly allocated NUL-terminated copy of str; the caller owns it (delete[]).
char* ConvertStrToChar(std::string str);
// 1 when the file cannot be examined (missing), 0 when it exists.
int fexist(const char* filename);
double DegToRad(double angle);
float DistanceBetween(float X1, float Y1, float X2, float Y2);
// The point every screen hit-tests: 10 pixels left of and 3 above the mouse
// position, where the cursor's drawn tip is.
void GetHitTestPoint(float& x, float& y);
// The integer value of an INI flag as a bool: 0 false, 1 (any other) true.
bool atob(int value);

// Whether the real path names a folder.
bool IsFolder(const std::string& path);
// Creates the folder (a real path) and any missing parents; true when the
// folder is there afterwards.
bool MakeFolders(const std::string& path);
// The user's documents folder, created when missing; false when there is no
// home folder. The save folder is "Mwt_Saves_2" inside it.
bool GetDocumentsFolder(std::string& path);
// Joins a folder and a name with exactly one '/' between them; separators
// ('\' or '/') at the join are dropped, so "\Mwt_Saves_2\" appends cleanly.
std::string PathAppend(const std::string& folder, const std::string& name);
// The save folder ("<documents>/Mwt_Saves_2"), false when there are no documents.
bool GetSaveFolder(std::string& path);
// The working directory followed by a relative name that starts with a
// backslash ("\Audio\MainMenu.ogg"), as the game names its data files.
std::string WorkingDirPath(const std::string& relative);
// The desktop's width and height in pixels (SDL's desktop mode of the display
// the window opens on).
void GetDesktopResolution(int& horizontal, int& vertical);
// An error message: SDL's message box with the error icon, and standard error.
void ShowErrorBox(const char* title, const char* text);

// ------------------------------------------------------------ sliding windows (Helpers.cpp)

// The menu's windows slide up from the bottom edge of the screen to a resting
// height and back down, at 1350 pixels per second. Each keeps its y, its
// resting y and two flags: open (sliding in or resting) and on screen (open,
// or still sliding out). A closed window rests at y = H, just below the screen.

// A closed window parked just below the screen.
void ParkSlidingWindow(float& y, bool& open, bool& onScreen);
// Opens a window: it starts at the bottom edge (even if it was sliding out).
void ShowSlidingWindow(float& y, bool& open, bool& onScreen);
// One frame of the slide: a closing window moves down until it reaches the
// screen height, where it leaves the screen; an open one moves up until it
// reaches targetY.
void SlideWindow(float& y, float targetY, bool open, bool& onScreen, float DeltaT);
// The place of a 512-pixel menu window: centred (96 pixels further left when
// W <= 800), resting at H/2 - 256.
void MenuWindowPlace(float& x, float& targetY);

// ------------------------------------------------------------ start-up (main.cpp)

// Display-mode choice from the desktop size and the modes on offer.
struct ScreenMode {
    int Width, Height;
};
ScreenMode ChooseDisplayMode(int desktopW, int desktopH, bool has1280x720, bool has1024x768);
// The log line on the modes found (not on the mode chosen).
const char* DisplayModeLogLine(bool has1280x720, bool has1024x768);
// Asks SDL which of the two modes the display offers.
void QueryDisplayModes(bool& has1280x720, bool& has1024x768);

// The program: StartUp runs every start-up step up to the engine's loop and
// tells whether the loop may start; ShutDown releases everything in order.
// WinMain is StartUp, the engine's loop, ShutDown.
bool StartUp();
void ShutDown();
int WinMain();

// The engine's callbacks.
bool FrameFunc();
bool RenderFunc();
bool LostFocus();
bool GainedFocus();

// Tests: called by FrameFunc inside its exception handler, right after the
// frame time is added to the total.
extern void (*FrameTestHook)(float DeltaT);

// The one-frame start-up load (run by FrameFunc when the countdown ends).
void StartUpLoad();

// ------------------------------------------------------------ splash screens

extern int LogoID;
extern float Logo_Alpha;
extern bool SwapAlphaAnim;
void ProgressSplashScreens(float DeltaT);
void DrawSplashScreens();

// ------------------------------------------------------------ languages (Lng.cpp)

extern std::string CurrentLngName; // folder of the current language below "Lng\"
extern std::string Lng1, Lng2;     // folders of languages 0 and 1 as last read
void LoadLanguage(int ID);
// "Lng\" + CurrentLngName + "\" + file, the path of a screen's string table.
std::string LngTablePath(const char* file);
// The text of key in table; "" when the table is missing or lacks the key, so
// every screen can draw and copy a looked-up text without a null test.
const char* LngText(hgeStringTable* table, const char* key);

// The language window: lists the two languages of the index; a pick switches
// every screen to that language while the game runs. The main menu moves and
// draws it; it takes its input while it is drawn.
extern float WndLngWndX, WndLngWndY; // top-left corner; WndLngWndY slides
extern float WndTargetLngWndY;       // WndLngWndY of the open window
extern bool IsLngWndActive;          // open (sliding in or resting)
extern bool WasLngWndActive;         // on screen or still sliding out
extern std::string WndLngTitle;      // the menu table's "Lang" text, set by the menu
void InitLngWnd();
void DisplayLngWnd();
void HideLngWnd();
void ProgressLngWnd(float DeltaT);
void DrawLngWnd();
// Loads every screen's string table again from the current language folder
// and refreshes the captions that point into them.
void ApplyLanguageSettings();
// Replaces a screen's string table with the one of the current language.
// The old table is kept until the program ends, so a text taken from it
// earlier stays readable; FreeRetiredStringTables releases them at exit.
void ReloadStringTable(hgeStringTable*& table, const char* file);
void FreeRetiredStringTables();

#include "Audio.h"
#include "DecisionWnd.h"
