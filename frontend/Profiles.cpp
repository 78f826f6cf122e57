// The profile store: five player slots, the profile list "ProfileList.ini"
// that names them and marks the current player, and one progress file
// "<name>.ini" per player with the puzzle position, the story position, the
// trophy flags and the story hotspot flags. Every file is rewritten whole
// through a temporary file and a rename, so a crash mid-save leaves either
// the old or the new file, never a torn one.
#include "MainMenu.h"

#include "atomicfile.h"

#include <SimpleIni.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

Profile Profiles[MaxProfiles];
int CurrentProfileID = 0;
bool NoProfileAtAll = false;
int SelectedAProfile = 0;
std::string szPath;
std::string pPath;

bool UnlockedCombo[3] = {false, false, false};
bool UnlockedArcade[3] = {false, false, false};
bool UnlockedPuzzle[3] = {false, false, false};
bool UnlockedRelaxed = false;
bool UnlockedStory[6] = {false, false, false, false, false, false};

namespace {

const char* const ListSection = "MARWENTIDE PROFILES";
const char* const ProgressSection = "PROFILE";
const char* const ListFile = "ProfileList.ini";

// The profile list as read during loading (it keeps keys the game does not
// know) and the progress file being read or written.
CSimpleIniA ini(false, false, false);
CSimpleIniA Prini(false, false, false);

// The 22 flags of a progress file, in file order.
struct FlagKey {
    const char* Key;
    bool* Flag;
};
// clang-format off
const FlagKey ProgressFlags[] = {
    {"T_R", &UnlockedRelaxed},
    {"T_A0", &UnlockedArcade[0]}, {"T_A1", &UnlockedArcade[1]}, {"T_A2", &UnlockedArcade[2]},
    {"T_P0", &UnlockedPuzzle[0]}, {"T_P1", &UnlockedPuzzle[1]}, {"T_P2", &UnlockedPuzzle[2]},
    {"T_C0", &UnlockedCombo[0]},  {"T_C1", &UnlockedCombo[1]},  {"T_C2", &UnlockedCombo[2]},
    {"T_S0", &UnlockedStory[0]},  {"T_S1", &UnlockedStory[1]},  {"T_S2", &UnlockedStory[2]},
    {"T_S3", &UnlockedStory[3]},  {"T_S4", &UnlockedStory[4]},  {"T_S5", &UnlockedStory[5]},
    {"SH_0", &HotSpotProgress[0]}, {"SH_1", &HotSpotProgress[1]}, {"SH_2", &HotSpotProgress[2]},
    {"SH_3", &HotSpotProgress[3]}, {"SH_4", &HotSpotProgress[4]}, {"SH_5", &HotSpotProgress[5]},
};
// clang-format on

void Log(const char* line)
{
    if (hge)
        hge->System_Log(line);
}

bool ValidSlot(int slot) { return slot >= 0 && slot < MaxProfiles; }

// Names of the game's own files in the save folder: a player of that name
// would share its file (names are matched without regard to case).
bool IsReservedName(const std::string& name)
{
    return strcasecmp(name.c_str(), "Config") == 0 || strcasecmp(name.c_str(), "ProfileList") == 0;
}

// The full path of a file in the save folder; false without a documents folder.
bool FormSavePath(const std::string& file, std::string& out)
{
    std::string save;
    if (!GetSaveFolder(save))
        return false;
    out = PathAppend(save, file);
    return true;
}

// pPath for a player's progress file; false when the name may not name a
// file or there is no documents folder.
bool FormProgressPath(const std::string& name)
{
    if (!IsUsableProfileName(name))
        return false;
    return FormSavePath(name + ".ini", pPath);
}

bool FileExists(const std::string& path) { return fexist(path.c_str()) == 0; }

// Reads a file into an emptied document (a missing file leaves it empty).
void ReadInto(CSimpleIniA& doc, const std::string& path)
{
    doc.Reset();
    const std::string real = ResolvePath(path.c_str());
    if (!real.empty())
        doc.LoadFile(real.c_str());
}

// Writes a document through a temporary file beside the target.
bool WriteDocument(CSimpleIniA& doc, const std::string& path)
{
    std::string text;
    doc.SetSpaces(false);
    if (doc.Save(text, false) < 0)
        return false;
    const std::string real = ResolvePath(path.c_str(), true);
    return !real.empty() && WriteFileAtomically(real, text);
}

// A decimal integer; `fallback` when the text is missing or not a number.
int ReadInt(const char* text, int fallback)
{
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    errno = 0;
    const long value = strtol(text, &end, 10);
    if (end == text || errno == ERANGE || value < -2147483647L || value > 2147483647L)
        return fallback;
    return int(value);
}

bool ReadFlag(const CSimpleIniA& doc, const char* section, const char* key)
{
    return atob(ReadInt(doc.GetValue(section, key, nullptr), 0));
}

void SetInt(CSimpleIniA& doc, const char* section, const char* key, int value)
{
    doc.SetValue(section, key, std::to_string(value).c_str());
}

// The progress globals into Prini, in file order.
void PutProgress()
{
    SetInt(Prini, ProgressSection, "PCL", PuzzleCurrentLvl);
    Prini.SetValue(ProgressSection, "TP", StoryCurrentPuzzlePath.c_str());
    for (const FlagKey& f : ProgressFlags)
        Prini.SetValue(ProgressSection, f.Key, *f.Flag ? "1" : "0");
}

void StartingProgress()
{
    PuzzleCurrentLvl = 0;
    StoryCurrentPuzzlePath = "none";
    for (const FlagKey& f : ProgressFlags)
        *f.Flag = false;
}

void PutList()
{
    SetInt(ini, ListSection, "CurrentPr", CurrentProfileID);
    for (int n = 0; n < MaxProfiles; n++)
        ini.SetValue(ListSection, ("Pr_" + std::to_string(n)).c_str(), Profiles[n].ProfileName.c_str());
    for (int n = 0; n < MaxProfiles; n++)
        ini.SetValue(ListSection, ("HasPr_" + std::to_string(n)).c_str(), Profiles[n].HasProfile ? "1" : "0");
}

// The current player settled after the deletion in `slot` has moved the later
// slots down; `before` is the current slot as it was before the deletion.
void SettleCurrentAfterDeletion(int slot, int before)
{
    if (!Profiles[slot].HasProfile) {
        for (int i = 0; i < MaxProfiles - 1; i++)
            if (Profiles[i].HasProfile) {
                SelectedAProfile = i;
                CurrentProfileID = i;
                CurrentUserName = Profiles[i].ProfileName;
            }
    } else if (CurrentProfileID > slot) {
        CurrentProfileID--;
    } else if (CurrentProfileID == slot) {
        CurrentUserName = Profiles[slot].ProfileName;
    }
    // The slot the current player held before the deletion: a different
    // player (the deleted one's successor, or another one) brings its own
    // progress, so that the next save writes it into its own file.
    if (!ValidSlot(CurrentProfileID) || !Profiles[CurrentProfileID].HasProfile)
        return;
    const int heldBefore = CurrentProfileID < slot ? CurrentProfileID : CurrentProfileID + 1;
    if (heldBefore != before)
        ApplyProfileSettings(CurrentProfileID);
}

} // namespace

bool IsUsableProfileName(const std::string& name)
{
    if (name.empty() || name.size() > size_t(MaxProfileNameLength))
        return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return !IsReservedName(name);
}

void InitProfiles()
{
    InitProfileWnd();

    if (FormSavePath(ListFile, szPath)) {
        if (FileExists(szPath)) {
            Log("ProfileList.ini found.");
            Log("Loading profile data...");
            ReadInto(ini, szPath);
            CurrentProfileID = ReadInt(ini.GetValue(ListSection, "CurrentPr", nullptr), 0);
            if (!ValidSlot(CurrentProfileID))
                CurrentProfileID = 0;
            for (int n = 0; n < MaxProfiles; n++) {
                const std::string k = std::to_string(n);
                Profiles[n].ProfileName = ini.GetValue(ListSection, ("Pr_" + k).c_str(), "none");
                Profiles[n].HasProfile = ReadFlag(ini, ListSection, ("HasPr_" + k).c_str());
            }
            CurrentUserName = LngText(ProfileStrings, "stranger");
            NoProfileAtAll = true;
            if (Profiles[CurrentProfileID].HasProfile) {
                NoProfileAtAll = false;
                CurrentUserName = Profiles[CurrentProfileID].ProfileName;
            }
            for (int n = 0; n < MaxProfiles; n++)
                ApplyProfileSettings(n);
            ApplyProfileSettings(CurrentProfileID);
            Log("Profile data successfully loaded.");
        } else {
            Log("ProfileList.ini not found.");
            Log("Creating profile data...");
            for (Profile& p : Profiles) {
                p.ProfileName = "none";
                p.HasProfile = false;
            }
            CurrentProfileID = 0;
            ini.Reset();
            PutList();
            const bool written = WriteDocument(ini, szPath);
            CurrentUserName = " ";
            NoProfileAtAll = true;
            Log(written ? "Profile data created." : "Profile data could not be written.");
        }
    }

    if (NoProfileAtAll) {
        MState = msProfile;
        DisplayProfiles();
    }
}

void ApplyProfileSettings(int ProfileID)
{
    Log("Profile data initialization requested.");
    if (!ValidSlot(ProfileID) || !Profiles[ProfileID].HasProfile) {
        Log("No profile found at specified slot.");
        return;
    }
    if (!FormProgressPath(Profiles[ProfileID].ProfileName))
        return;
    if (FileExists(pPath)) {
        Log("Linked profile file exists.");
        Log("Loading saved progress from profile...");
        ReadInto(Prini, pPath);
        PuzzleCurrentLvl = ReadInt(Prini.GetValue(ProgressSection, "PCL", nullptr), 0);
        StoryCurrentPuzzlePath = Prini.GetValue(ProgressSection, "TP", "none");
        for (const FlagKey& f : ProgressFlags)
            *f.Flag = ReadFlag(Prini, ProgressSection, f.Key);
        Log("Successfully loaded all values.");
    } else {
        Log("Linked profile not found.");
        Log("Creating linked profile...");
        StartingProgress();
        Prini.Reset();
        PutProgress();
        Log(WriteDocument(Prini, pPath) ? "File creation successful." : "File creation failed.");
    }
}

void SaveToProfile()
{
    if (!ValidSlot(CurrentProfileID) || !Profiles[CurrentProfileID].HasProfile)
        return;
    if (!FormProgressPath(Profiles[CurrentProfileID].ProfileName))
        return;
    if (!FileExists(pPath))
        return;
    ReadInto(Prini, pPath);
    PutProgress();
    WriteDocument(Prini, pPath);
}

void SaveINI()
{
    Log("Saving profile information...");
    PutList();
    if (!szPath.empty() && WriteDocument(ini, szPath))
        Log("Saved profile information into ProfileList.ini.");
    else
        Log("Could not save profile information into ProfileList.ini.");
}

bool CreateProfile(int slot, const std::string& name)
{
    Log("User pressed ENTER, requesting save of current profile.");
    if (name.empty()) {
        Log("The new username does not contain string information.");
        Log("Profile name saving aborted.");
        return false;
    }
    if (!ValidSlot(slot) || Profiles[slot].HasProfile) {
        Log("There is no free profile slot for the new username.");
        Log("Profile name saving aborted.");
        return false;
    }
    if (!IsUsableProfileName(name)) {
        Log("The new username is reserved for the game's own files.");
        Log("Profile name saving aborted.");
        return false;
    }
    for (const Profile& p : Profiles)
        if (p.HasProfile && strcasecmp(p.ProfileName.c_str(), name.c_str()) == 0) {
            Log("The new username is already taken by another profile.");
            Log("Profile name saving aborted.");
            return false;
        }
    Profiles[slot].ProfileName = name;
    Profiles[slot].HasProfile = true;
    NoProfileAtAll = false;
    CurrentProfileID = SelectedAProfile = slot;
    CurrentUserName = name;
    SaveINI();
    ApplyProfileSettings(slot);
    Log("Successfully created new profile.");
    return true;
}

void SelectProfile(int slot)
{
    // A free slot is no player: choosing it would make "none" the current
    // name while another player's progress stays in memory.
    if (!ValidSlot(slot) || !Profiles[slot].HasProfile)
        return;
    CurrentUserName = Profiles[slot].ProfileName;
    CurrentProfileID = slot;
    ApplyProfileSettings(slot);
    SaveINI();
}

void DeleteProfile(int slot)
{
    Log("User wants to delete a profile.");
    if (!ValidSlot(slot))
        return;
    const int before = CurrentProfileID;
    if (Profiles[slot].HasProfile && FormProgressPath(Profiles[slot].ProfileName)) {
        const std::string real = ResolvePath(pPath.c_str());
        if (real.empty() || remove(real.c_str()) != 0) {
            Log("Error deleting profile settings!");
            Log("Access is blocked to save folder.");
            Log("WARNING! Profile was not fully removed. Normally, this should not happen.");
        } else {
            Log("Linked profile successfully removed.");
        }
    }
    if (slot < MaxProfiles - 1) {
        Log("The profile is not the last, move elements of array.");
        for (int i = slot; i < MaxProfiles - 1; i++) {
            Profiles[i].HasProfile = Profiles[i + 1].HasProfile;
            Profiles[i].ProfileName = Profiles[i + 1].ProfileName;
        }
        Log("Array elements were successfully moved.");
    } else {
        Log("The profile is the last one, just delete it.");
    }
    Profiles[MaxProfiles - 1].HasProfile = false;
    Profiles[MaxProfiles - 1].ProfileName = "none";

    SettleCurrentAfterDeletion(slot, before);

    NoProfileAtAll = true;
    for (int i = 0; i < MaxProfiles - 1; i++)
        if (Profiles[i].HasProfile)
            NoProfileAtAll = false;
    SaveINI();
    Log("Profile successfully deleted, changes were saved.");
}
