/*
 * Puts the story screen into a known state inside a throwaway game folder and steps it frame by
 * frame. SetUp enters that folder and sets the game's globals; a test then writes and loads
 * scenes, and Mouse stores the input that the following Frame calls hand to the engine. GameDir
 * keeps its first answer, so it has to be asked before the directory changes. TearDown lets go of
 * the sounds before their device and leaves the folder before releasing it.
 */
#include "test_story_fixture.h"

#include "LoadAssets.h"
#include "MainMenu.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace story_test {

namespace fs = std::filesystem;

namespace {

std::string Cwd()
{
    // With the error code a failure gives an empty string instead of an exception; TearDown then
    // skips the way back.
    std::error_code ec;
    return fs::current_path(ec).string();
}

} // namespace

std::string GameDir()
{
    // Asked first while the working directory is still the game folder.
    static const std::string dir = [] {
        const char* game = getenv("MWT_GAME_DIR");
        return game && *game ? std::string(game) : Cwd();
    }();
    return dir;
}

std::string SceneText(const std::vector<std::string>& lines)
{
    std::map<std::string, std::string> keys = {
        {"Background", "14"}, {"Music", "continue"}, {"HotSpot_W", "0"}, {"HotSpot_H", "0"},
        {"PlaySnd", "none"},  {"Subtitle", "none"},  {"Character", "none"},
        {"AfterSound_Scn", "none"}, {"AfterSound_Lvl", "none"},
        {"HintTxt_Line0", "none"},  {"HintTxt_Line1", "none"}, {"BckFeatures", "0"},
    };
    for (int i = 0; i < HotSpotCount; i++) {
        const std::string h = "HotSpot_" + std::to_string(i);
        keys[h + "_X"] = keys[h + "_Y"] = "-10000";
        keys[h + "_Scn"] = keys[h + "_Lvl"] = "none";
    }
    // Each line needs an "=". Only the first one splits, so a value may contain more, and a key
    // named twice keeps its last value.
    for (const std::string& line : lines) {
        const size_t eq = line.find('=');
        keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    std::string text = "[SCENERY]\n";
    for (const auto& [k, v] : keys)
        text += k + "=" + v + "\n";
    return text;
}

void Story::SetUp()
{
    FrontEnd::SetUp();
    ClearSceneryDocument();

    // A game folder of our own: the real sounds, texts, pictures, levels and
    // maps, and a scene folder for the test's scenes.
    game = std::make_unique<mwt_test::TempDir>();
    const fs::path src = GameDir(), dst = game->Path();
    // These are links to the real folders, so a test must not write through them; Data/Scenery is
    // a real folder of its own.
    for (const char* part : {"Audio", "Lng", "Images"})
        fs::create_directory_symlink(src / part, dst / part);
    fs::create_directories(dst / "Data" / "Scenery");
    for (const char* part : {"GameModes", "Maps", "Puzzles"})
        fs::create_directory_symlink(src / "Data" / part, dst / "Data" / part);
    oldCwd = Cwd();
    ASSERT_EQ(chdir(game->Path().c_str()), 0);

    device = snd::OpenSilentDevice();
    SetMusicVolume = 0.8f;
    SetSoundVolume = 1.0f;
    MusicVolume = 0;
    Music.reset();
    Voice.reset();
    Env.reset();
    EnvSndOn = false;

    CurrentLngName = "English";
    LevelType = 3;
    currentState = gsStory;
    InitScenery();
    ClickedNxt = false;
    HintAlpha = 0;
    LKSL = LKSR = false;
    FinishedSubtitleAnim = false;
    for (HotSpot& h : HotSpots)
        h.HSAlpha = 0, h.FlashOn = false;
    // A backdrop that is current and has faded in.
    SetBackdrop(14);
    // Frame runs the scene logic only once the fade is finished, so the end of the fade is set by
    // hand here.
    Backdrop_Alpha = 1;
    FinishedFadeIn = true;
    Mouse(5, 5);
}

void Story::TearDown()
{
    StopVoiceFile();
    Music.reset();
    Voice.reset();
    Env.reset();
    device.reset();
    if (!oldCwd.empty() && chdir(oldCwd.c_str()) != 0)
        ADD_FAILURE() << "cannot go back to " << oldCwd;
    // The pointer is a global that outlives the test, so it is cleared to keep the next one off
    // freed memory.
    delete StoryStrings;
    StoryStrings = nullptr;
    ClearSceneryDocument();
    game.reset();
    FrontEnd::TearDown();
}

void Story::WriteScene(const std::string& name, const std::string& text) const
{
    game->Write("Data/Scenery/" + name, text);
}

void Story::Mouse(float x, float y, bool l, bool r)
{
    mx = x, my = y, left = l, right = r;
}

void Story::Frame(float dt)
{
    hge->Input_SetTestState(mx, my, true, left, right);
    UpdateBackdrop(dt);
    if (FinishedFadeIn && currentState == gsStory)
        ProgressScenery(dt);
    // Asked again because the logic just above may have left the story state, and then there is no
    // scene to draw.
    if (currentState == gsStory) {
        hge->Gfx_BeginScene();
        hge->Gfx_Clear(0);
        DrawScenery();
        hge->Gfx_EndScene();
    }
}

void Story::Frames(int n, float dt)
{
    for (int i = 0; i < n; i++)
        Frame(dt);
}

std::string Story::Log() const { return mwt_test::ReadFile(logFile); }

} // namespace story_test
