// The game-mode loader (one level's rules and resources from a ".mwg" file)
// and the side-map readers (13 by 10 integer maps in ".mwt" files).
#include "GameMode.h"

#include "InGame.h"
#include "GameFlow.h"

#include <SimpleIni.h>
#include <regularfile.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

bool GM_HasBomb = false;
bool GM_DisablePowerup = false;
bool GM_DisableSpreadPower = false;
bool GM_EnableLightningPowerup = false;
bool GM_HasIceCube = false;
bool GM_HasRock = false;
bool GM_FallInRock = false;
bool GM_HasTreeBranch = false;
bool GM_HasCloud = false;
bool GM_HasLightning = false;
bool GM_HasIceBall = false;
float GM_RemainingTime = 0;
float GM_TimeMultiplier = 0;
int GM_TargetAmount = 0;
int GM_TargetAmountMultiplier = 0;
bool GM_HasHint = false;
int GM_Backdrop = 0;
bool GM_HasPredefined = false;
bool GM_HasBck = false;
bool GM_HasFrozen = false;
int GM_Objective = 0;
std::string GM_Music;
std::string GM_MapName;
std::string GM_BckName;
std::string GM_FrozenName;
std::string GM_NxtSceneryName;
std::string GM_NxtLevelName;
std::string GM_TutorialIndex;
int GM_ThisLevel = 0;
int GM_OutOfMaxLevel = 0;
std::string GM_MapShapeName;
std::string OriginalIndex;

int Level[130];
int Frozen_Level[130];
int Shape_Level[130];
int Bck_Level[130];

namespace {

const char* const Section = "MARWENTIDE GAME MODE";

// The file's values, read as text and converted the way the level wants them.
struct ModeFile {
    CSimpleIniA ini{false, false, false};

    const char* Text(const char* key, const char* def) { return ini.GetValue(Section, key, def); }
    int Int(const char* key) { return std::atoi(Text(key, "0")); }
    float Float(const char* key) { return float(std::atof(Text(key, "0"))); }
    bool Flag(const char* key) { return atob(Int(key)); }
};

// The tutorial pages that have a timed ("a") and a relaxed ("b") variant.
bool HasTimedVariant(const std::string& id)
{
    for (const char* v : {"Tut_02", "Tut_11", "Tut_12", "Tut_16", "Tut_17", "Tut_19", "Tut_20"})
        if (id == v)
            return true;
    return false;
}

// Reads up to 130 integers into buffer; stops at the end of the file, at a
// token that is not an integer, or when the file cannot be opened.
void ReadMap(std::string FileName, int* buffer)
{
    FileName += ".mwt";
    const std::string real = ResolvePath(FileName.c_str());
    if (real.empty())
        return;
    std::ifstream in(real);
    int value;
    for (int i = 0; i < 130 && (in >> value); i++)
        buffer[i] = value;
}

void CopyToBoard(const int* buffer, int (*board)[MaxBoardH])
{
    for (int k = 0; k < 130; k++)
        board[k / 10][k % 10] = buffer[k];
}

} // namespace

int lttoi(std::string Text)
{
    if (Text == "Ice")
        return 1;
    if (Text == "Air")
        return 2;
    if (Text == "Earth")
        return 3;
    return 0;
}

void LoadFrozen(std::string FileName)
{
    ReadMap(FileName, Frozen_Level);
    CopyToBoard(Frozen_Level, FrozenTiles);
}

void LoadShape(std::string FileName)
{
    ReadMap(FileName, Shape_Level);
    CopyToBoard(Shape_Level, ShapeTiles);
}

void LoadBck(std::string FileName)
{
    ReadMap(FileName, Bck_Level);
    CopyToBoard(Bck_Level, Bck_TileElements);
}

void LoadPreDefined(std::string FileName) { ReadMap(FileName, Level); }

void LoadGameMode(const char* FileName)
{
    ModeFile f;
    // A missing file reads as a file without keys, which the level type
    // test below turns into the error.
    std::string text; // anything but a regular file reads as a missing file
    if (ReadRegularFile(ResolvePath(FileName), text))
        f.ini.LoadData(text);

    const char* type = f.Text("GM_LevelType", nullptr);
    if (!type)
        throw std::logic_error(std::string("The game mode file has no GM_LevelType: ") + FileName);
    // Every themed picture and the spawn pool need one of the three themes.
    const int theme = lttoi(type);
    if (theme == 0)
        throw std::logic_error(std::string("The game mode file has an unknown GM_LevelType: ") + FileName);
    LevelType = theme;

    GM_HasBomb = f.Flag("GM_HasBomb");
    GM_DisablePowerup = f.Flag("GM_DisablePowerup");
    GM_DisableSpreadPower = f.Flag("GM_DisableSpreadPower");
    GM_EnableLightningPowerup = f.Flag("GM_EnableLightningPowerup");
    GM_HasIceCube = f.Flag("GM_HasIceCube");
    GM_HasRock = f.Flag("GM_HasRock");
    GM_FallInRock = f.Flag("GM_FallInRock");
    GM_HasTreeBranch = f.Flag("GM_HasTreeBranch");
    GM_HasCloud = f.Flag("GM_HasCloud");
    GM_HasLightning = f.Flag("GM_HasLightning");
    GM_HasIceBall = f.Flag("GM_HasIceBall");
    GM_RemainingTime = f.Float("GM_RemainingTime");
    GM_TimeMultiplier = f.Float("GM_TimeMultiplier");
    GM_TargetAmount = f.Int("GM_TargetAmount");
    GM_TargetAmountMultiplier = f.Int("GM_TargetAmountMultiplier");
    GM_HasHint = f.Flag("GM_HasHint");
    GM_Backdrop = f.Int("GM_Backdrop");
    GM_HasPredefined = f.Flag("GM_HasPredefined");
    GM_HasBck = f.Flag("GM_HasBck");
    GM_HasFrozen = f.Flag("GM_HasFrozen");
    GM_Objective = f.Int("GM_Objective");
    const char* music = f.Text("GM_Music", nullptr);
    GM_Music = music ? music : "";
    GM_MapName = f.Text("GM_MapName", "none");
    GM_BckName = f.Text("GM_BckName", "none");
    GM_FrozenName = f.Text("GM_FrozenName", "none");
    GM_NxtSceneryName = f.Text("GM_NxtSceneryName", "none");
    GM_NxtLevelName = f.Text("GM_NxtLevelName", "none");
    GM_TutorialIndex = f.Text("GM_TutorialIndex", "none");
    GM_ThisLevel = f.Int("GM_ThisLevel");
    GM_OutOfMaxLevel = f.Int("GM_OutOfMaxLevel");
    GM_MapShapeName = f.Text("GM_MapShapeName", "none");

    if (!IsHintOn)
        GM_HasHint = false;

    const int hotspot = f.Int("SetHotSpot");
    if (hotspot >= 1 && hotspot <= 6)
        HotSpotProgress[hotspot - 1] = true;

    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++)
            ShapeTiles[x][y] = 0;
    if (GM_MapShapeName != "none")
        LoadShape(WorkingDirPath(GM_MapShapeName));
    if (GM_HasFrozen)
        LoadFrozen(WorkingDirPath(GM_FrozenName));
    if (GM_HasBck)
        LoadBck(WorkingDirPath(GM_BckName));
    if (GM_HasPredefined)
        LoadPreDefined(WorkingDirPath(GM_MapName));

    if (GM_TutorialIndex != "none") {
        OriginalIndex = GM_TutorialIndex;
        if (HasTimedVariant(GM_TutorialIndex))
            GM_TutorialIndex += IsTimedMode ? "a" : "b";
        DisplayTutWnd(GM_TutorialIndex, OriginalIndex);
    }

    if (Backdrop_Type != GM_Backdrop)
        SetBackdrop(GM_Backdrop);

    // Without a music path the current music keeps playing.
    if (music) {
        Mus = GM_Music;
        SetCurrentMusic(Mus, false);
    }
}
