// The front end's shared header: the main menu and its sub-states, the player
// profiles with their progress files and the profile window, the menu's
// windows (options, credits, trophies, language), the trophy flags and the
// backdrops.
#pragma once

#include "GameFlow.h"
#include "main.h"

#include <string>

// ------------------------------------------------------------ main menu (MainMenu.cpp)

enum MenuState {
    msMain = 0,
    msNewGame = 1,
    msOptions = 2,
    msTrophies = 3,
    msCredits = 4,
    msProfile = 5,
    msLang = 6,
};

extern MenuState MState;
extern MenuState PrevState;     // where the profile window returns to
extern Btn Btns[5];             // 0 the bottom button, 4 the top one
extern hgeStringTable* Strings; // the menu's texts, "Lng_Menu.lng"
extern float Alphas;            // opacity of the menu's decoration and buttons
extern float P_Rotation;        // angle of the title glow, radians
extern bool LastKeyStateL, LastKeyStateR;
extern bool HintDecisionActive; // the hint question is open
extern bool PointedAtProfile;   // the mouse is over the player area
extern std::string CurrentUserName;

// The one caption that hides a menu button: a button showing this very text
// (not merely a blank) is not drawn.
extern const char* const HiddenCaption;

// The front end's hit test: strictly inside the rectangle (the point is the
// mouse position less 10, 3, where the cursor picture points).
inline bool PointInside(float mx, float my, float x, float y, float w, float h)
{
    return mx > x && mx < x + w && my > y && my < y + h;
}

// The front end's caption colour at an opacity: the Earth look's brown when
// idle, its gold when pointed at or highlighted.
DWORD EarthCaptionColor(bool pointed, float alpha);
// A front-end button in the Earth look (whatever the theme): idle, hover or,
// while a mouse button is held, pressed face stretched over its rectangle,
// the caption centred in fnt_Sm. The caller colours the three faces first.
void DrawEarthButton(const Btn& b, float captionAlpha, bool mouseDown);

// Opens the credits panel as a menu sub-state (the menu's Credits button and
// the story's last scene).
void MenuDisplayCredits();
// Re-reads the two captions a language switch changes.
void UpdateCachedTexts();
// The level file a story button resumes: the stored story level, or "" when
// the story has to begin with its first scene (no stored level, or a level
// file that is gone).
std::string StoryResumePath();

// ------------------------------------------------------------ profile store (Profiles.cpp)

// One player slot.
struct Profile {
    std::string ProfileName; // "none" in a free slot once the list is read
    bool HasProfile = false;
    bool PointedAt = false; // the mouse is over the slot's row in the profile window
};

const int MaxProfiles = 5;
const int MaxProfileNameLength = 63; // characters of a player's name

extern Profile Profiles[MaxProfiles];
extern int CurrentProfileID;
extern bool NoProfileAtAll;  // no current player to play with
extern int SelectedAProfile; // highlighted row of the profile window
extern std::string szPath;   // the profile list's full path, formed during loading
extern std::string pPath;    // the last progress file's full path

// Trophy flags of the current player (three tiers each; the story ones are never set).
extern bool UnlockedCombo[3];
extern bool UnlockedArcade[3];
extern bool UnlockedPuzzle[3];
extern bool UnlockedRelaxed;
extern bool UnlockedStory[6];

// Prepares the profile window, reads or creates the profile list and loads
// the current player's progress; opens the profile window when there is no
// current player.
void InitProfiles();
// Loads a slot's progress into the progress globals (creating a missing file
// with starting values).
void ApplyProfileSettings(int ProfileID);
// Writes the current slot and the five slots into the profile list.
void SaveINI();
// The three changes of the player set, run by the profile window.
bool CreateProfile(int slot, const std::string& name);
void SelectProfile(int slot);
void DeleteProfile(int slot);
// Whether a name may become a player: 1 to 63 characters of A-Z, a-z, 0-9,
// and not the base name of one of the game's own files in the save folder.
bool IsUsableProfileName(const std::string& name);

// ------------------------------------------------------------ profile window (ProfileWnd.cpp)

extern Btn PBtns[4]; // 0 New, 1 Delete, 2 Select, 3 Cancel
extern float WndPX, WndPY, WndTargetPY;
extern bool IsProfileActive; // open (sliding up or resting)
extern bool WasPrActive;     // opened and not yet slid back below the screen
extern hgeStringTable* ProfileStrings;
extern const char* WndPTitle;
extern const char* WndITitle;
extern bool AskedDeletion; // the delete question is open
extern bool Typing;        // the name entry is open
extern int TypeID;         // the slot the entry fills
extern char m_Text[MaxProfileNameLength + 1];
extern int m_Pos; // cursor position in m_Text
extern bool ShowBlinkCur;
extern float BlinkCurDelay;
extern bool LKStateL, LKStateR;

// The window's set-up, run at the start of InitProfiles.
void InitProfileWnd();
void DisplayProfiles();
void HideProfiles();
void ProgressProfiles(float DeltaT);
void DrawProfiles();
void UpdateCachedProfileTexts();

// ------------------------------------------------------------ the menu's other windows

// Options, credits and trophies; the language window is the shell's (main.h).
#include "Windows.h"

// ------------------------------------------------------------ backdrops (Backdrop.cpp)

extern float Backdrop_Alpha; // fade-in alpha, 0 to 1
