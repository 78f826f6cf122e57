/*
 * Keeps one engine alive across tests and gives each test its own home folder, save files and log.
 * SetUp makes the home, has UseScreen build or reuse the engine, resets the globals and then
 * points the engine's log and INI file into that home; TearDown undoes this but leaves the engine
 * running. The remaining helpers write save files in the store's format or read back what the game
 * wrote.
 */
#include "FrontendFixture.h"

#include "GameGlobals.h"
#include "LoadAssets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <SimpleIni.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>

namespace frontend_test {

namespace {

// Size the running engine was set up with, compared by UseScreen to decide on reuse; zero while
// there is none.
int currentW = 0, currentH = 0;

void DropEngine()
{
    if (!hge)
        return;
    mwt_test::ReleaseGameEngine();
    currentW = currentH = 0;
}

// The engine goes with the test program.
struct EngineKeeper {
    // Runs at program exit, since no test's TearDown releases the engine.
    ~EngineKeeper() { DropEngine(); }
} keeper;

} // namespace

void UseScreen(int W, int H)
{
    // Done before the reuse check, so the working directory is set again even when the engine is
    // kept. With the variable unset or empty it stays as it is.
    const char* game = getenv("MWT_GAME_DIR");
    if (game && *game && chdir(game) != 0)
        ADD_FAILURE() << "cannot enter the game folder " << game;
    if (hge && currentW == W && currentH == H)
        return;
    // hgeCreate hands out a shared, counted instance, so without this drop the call below would
    // return the old engine.
    DropEngine();
    hge = hgeCreate(0x180);
    hge->System_SetState(HGE_WINDOWED, true);
    hge->System_SetState(HGE_SCREENWIDTH, W);
    hge->System_SetState(HGE_SCREENHEIGHT, H);
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    hge->Timer_SetFixedDelta(0.016f);
    LoadPreLoadingData();
    // The size is recorded only after the loads, so an engine that failed to initiate isn't taken
    // for a ready one.
    LoadGameAssets();
    currentW = W;
    currentH = H;
}

void ResetFrontEnd()
{
    mwt_test::ResetGameGlobals();
    currentState = gsMenu;
    LevelType = 3;
}

void FrontEnd::SetUp()
{
    home = std::make_unique<mwt_test::TempHome>();
    UseScreen(ScreenW(), ScreenH());
    ResetFrontEnd();
    // mkdir makes one level at a time, so the parent comes first.
    mkdir(home->Documents().c_str(), 0755);
    mkdir(SaveFolder().c_str(), 0755);
    // Outside the save folder, so SaveFiles doesn't list it.
    logFile = home->Path() + "/test.log";
    hge->System_SetState(HGE_LOGFILE, logFile.c_str());
    hge->System_SetState(HGE_INIFILE, SaveFile("Config.ini").c_str());
    CurrentLngName = "English";
}

void FrontEnd::TearDown()
{
    // The engine outlives this test, so it must let go of paths inside the home before that is
    // reset.
    if (hge) {
        hge->System_SetState(HGE_LOGFILE, "");
        hge->System_SetState(HGE_INIFILE, "");
    }
    FreeMainMenu();
    ResetFrontEnd();
    home.reset();
}

void FrontEnd::WriteSave(const std::string& name, const std::string& text) const
{
    FILE* f = fopen(SaveFile(name).c_str(), "wb");
    ASSERT_NE(f, nullptr) << name;
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

bool FrontEnd::SaveExists(const std::string& name) const
{
    struct stat st;
    return stat(SaveFile(name).c_str(), &st) == 0;
}

// A file that can't be loaded gives an empty map, just like a section without keys; use SaveExists
// to tell them apart.
std::map<std::string, std::string> FrontEnd::Keys(const std::string& name, const std::string& section) const
{
    std::map<std::string, std::string> out;
    CSimpleIniA ini(false, false, false);
    if (ini.LoadFile(SaveFile(name).c_str()) < 0)
        return out;
    CSimpleIniA::TNamesDepend keys;
    ini.GetAllKeys(section.c_str(), keys);
    for (const auto& k : keys)
        out[k.pItem] = ini.GetValue(section.c_str(), k.pItem, "");
    return out;
}

std::vector<std::string> FrontEnd::SaveFiles() const
{
    std::vector<std::string> out;
    DIR* d = opendir(SaveFolder().c_str());
    if (!d)
        return out;
    while (dirent* e = readdir(d))
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0)
            out.push_back(e->d_name);
    closedir(d);
    // readdir promises no order, so sorting lets tests compare whole lists.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> FrontEnd::TakeLog()
{
    std::vector<std::string> lines = mwt_test::Lines(mwt_test::ReadFile(logFile));
    hge->System_SetState(HGE_LOGFILE, logFile.c_str()); // starts the log afresh
    return lines;
}

// Writes five slots whatever the length of names: {"Ann", "", "Bob"} gives Pr_0=Ann, Pr_1=none,
// Pr_2=Bob, then none twice, with HasPr flags 1, 0, 1, 0, 0. Names past the fifth are dropped.
std::string ListText(const std::vector<std::string>& names, int current)
{
    std::string text = "[MARWENTIDE PROFILES]\nCurrentPr=" + std::to_string(current) + "\n";
    for (size_t n = 0; n < 5; n++)
        text += "Pr_" + std::to_string(n) + "=" + (n < names.size() && !names[n].empty() ? names[n] : "none") + "\n";
    for (size_t n = 0; n < 5; n++)
        text += "HasPr_" + std::to_string(n) + "=" + (n < names.size() && !names[n].empty() ? "1" : "0") + "\n";
    return text;
}

std::string ProgressText(int pcl, const std::string& tp)
{
    std::string text = "[PROFILE]\nPCL=" + std::to_string(pcl) + "\nTP=" + tp + "\n";
    for (const char* k : {"T_R",  "T_A0", "T_A1", "T_A2", "T_P0", "T_P1", "T_P2", "T_C0", "T_C1", "T_C2", "T_S0",
                          "T_S1", "T_S2", "T_S3", "T_S4", "T_S5", "SH_0", "SH_1", "SH_2", "SH_3", "SH_4", "SH_5"})
        text += std::string(k) + "=0\n";
    return text;
}

void FrontEnd::WriteList(const std::vector<std::string>& names, int current, bool progressFiles) const
{
    WriteSave("ProfileList.ini", ListText(names, current));
    if (!progressFiles)
        return;
    // Free slots get no file but keep their number, so a name at index 2 gets PCL=20 even when
    // index 1 is empty.
    for (size_t n = 0; n < names.size(); n++)
        if (!names[n].empty())
            WriteSave(names[n] + ".ini", ProgressText(int(n) * 10));
}

void FrontEnd::Input(float x, float y, bool left, bool right, int key, int chr)
{
    hge->Input_SetTestState(x, y, true, left, right, key, chr);
}

} // namespace frontend_test
