// The program: start-up (save folder, configuration, display mode, log,
// engine), the engine's frame, render and focus callbacks with the game-state
// machine, the one-frame start-up load, and the orderly shutdown.
#include "main.h"

#include "GameFlow.h"
#include "LoadAssets.h"

#include <PackageTable.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

HGE* hge = nullptr;
GameState currentState = gsSplash;
int LevelType = 0;

bool DoExit = false;
bool FullScreen = false;
bool IsHintOn = false;
float LoadWait = 0.0f;
float TotalSeconds = 0.0f;
DWORD CurColor = 0;

bool HotSpotProgress[6] = {false, false, false, false, false, false};
std::string StoryCurrentPuzzlePath;

void (*FrameTestHook)(float DeltaT) = nullptr;

namespace {

// The modes found offered at start-up, for the log line after initiation.
bool Found1280x720 = false;
bool Found1024x768 = false;

// Makes the configuration file the engine's INI file and writes the defaults
// of a first start (the first write creates the file; a write that fails
// leaves no file, so the next start writes the defaults again).
void CreateConfig(const std::string& iniPath)
{
    hge->System_SetState(HGE_INIFILE, iniPath.c_str());
    hge->Ini_SetInt(ConfigSection, "FullScreen", 1);
    hge->Ini_SetFloat(ConfigSection, "MusicVol", 0.8f);
    hge->Ini_SetInt(ConfigSection, "SoundVol", 1);
    hge->Ini_SetInt(ConfigSection, "Lang", 0);
    hge->Ini_SetInt(ConfigSection, "Hint", 1);
}

// The save folder and the configuration file in it; nothing without a
// documents folder.
void PrepareConfig()
{
    std::string save;
    if (!GetSaveFolder(save))
        return;
    const std::string iniPath = PathAppend(save, "Config.ini");
    if (!IsFolder(save)) {
        MakeFolders(save);
        CreateConfig(iniPath);
    } else if (fexist(iniPath.c_str()) == 0) {
        hge->System_SetState(HGE_INIFILE, iniPath.c_str());
    } else {
        CreateConfig(iniPath);
    }
}

// The theme's diamond at the mouse, tinted with the cursor colour.
void DrawCursorDiamond(const ThemeParts& theme, float mx, float my)
{
    if (!theme.CursorDiamond)
        return;
    theme.CursorDiamond->SetColor(CurColor);
    theme.CursorDiamond->RenderEx(mx + theme.DiamondDX, my + theme.DiamondDY, 0, theme.DiamondScaleX,
                                  theme.DiamondScaleY);
}

// A volume from the configuration, held to 0..1 whatever a hand-edited file
// says (not a number: silence).
float ConfigVolume(const char* key)
{
    const float v = hge->Ini_GetFloat(ConfigSection, key, 0.0f);
    return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;
}

void DrawCursor()
{
    float mx, my;
    hge->Input_GetMousePos(&mx, &my);
    const ThemeParts theme = CurrentThemeParts();
    if (theme.DiamondUnderArrow)
        DrawCursorDiamond(theme, mx, my);
    if (theme.Cursor)
        theme.Cursor->RenderEx(mx - 10, my - 3, 0, 0.75f, 0.75f);
    if (!theme.DiamondUnderArrow)
        DrawCursorDiamond(theme, mx, my);
}

// Moves the music toward the user's volume at 0.15 per second and keeps it
// paused, playing or open as the volume asks.
void MusicUpkeep(float dt)
{
    if (SetMusicVolume > MusicVolume && Music && SetMusicVolume > 0) {
        MusicVolume += 0.15f * dt;
        if (MusicVolume > SetMusicVolume)
            MusicVolume = SetMusicVolume;
        Music->setVolume(MusicVolume);
    }
    if (MusicVolume > SetMusicVolume && Music && SetMusicVolume > 0) {
        MusicVolume -= 0.15f * dt;
        if (MusicVolume < SetMusicVolume)
            MusicVolume = SetMusicVolume;
        Music->setVolume(MusicVolume);
    }
    if (SetMusicVolume <= 0 && Music && Music->isPlaying())
        Music->stop();
    if (SetMusicVolume > 0 && Music && !Music->isPlaying())
        Music->play();
    if (SetMusicVolume > 0 && !Music)
        SetCurrentMusic(Mus, true);
}

// Holds the backdrop's ambient loop at the sound volume.
void AmbientUpkeep()
{
    if (!EnvSndOn)
        return;
    if (SetSoundVolume > 0 && Env)
        Env->setVolume(SetSoundVolume);
    if (SetSoundVolume <= 0 && Env && Env->isPlaying())
        Env->stop();
    if (SetSoundVolume > 0 && Env && !Env->isPlaying())
        Env->play();
    if (SetSoundVolume > 0 && !Env)
        SetCurrentEnvSound(EnvPath);
}

} // namespace

// ------------------------------------------------------------ display mode

ScreenMode ChooseDisplayMode(int desktopW, int desktopH, bool has1280x720, bool has1024x768)
{
    if (desktopW <= 800)
        return {800, 600};
    // r = 100 Wd / Hd in integers: 141 and above is wide, 140 and below narrow.
    const int r = desktopH > 0 ? (100 * desktopW) / desktopH : 0;
    const bool wide = r >= 141;
    if (wide && has1280x720)
        return {1280, 720};
    if (has1024x768)
        return {1024, 768};
    return {800, 600};
}

const char* DisplayModeLogLine(bool has1280x720, bool has1024x768)
{
    if (has1280x720)
        return "Marwentide 2 detected support for widescreen mode.";
    if (has1024x768)
        return "Resolution 1280x720 unsupported. Fall back to 1024x768.";
    return "Resolutions 1280x720 and 1024x768 unsupported. Fall back to 800x600.";
}

void QueryDisplayModes(bool& has1280x720, bool& has1024x768)
{
    has1280x720 = false;
    has1024x768 = false;
    const bool started = !SDL_WasInit(SDL_INIT_VIDEO);
    if (started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; i++) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0)
            break;
        if (mode.w == 1280 && mode.h == 720)
            has1280x720 = true;
        if (mode.w == 1024 && mode.h == 768)
            has1024x768 = true;
    }
    if (started)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// ------------------------------------------------------------ start-up and shutdown

bool StartUp()
{
    DoExit = false;
    hge = hgeCreate(0x180);
    hge->System_SetState(HGE_FRAMEFUNC, FrameFunc);
    hge->System_SetState(HGE_RENDERFUNC, RenderFunc);
    hge->System_SetState(HGE_TITLE, "Marwentide 2");
    hge->System_SetState(HGE_ICON, "Images\\Mwt_Icon.png");

    PrepareConfig();

    FullScreen = hge->Ini_GetInt(ConfigSection, "FullScreen", 0) == 0;
    hge->System_SetState(HGE_WINDOWED, FullScreen);

    int desktopW = 0, desktopH = 0;
    GetDesktopResolution(desktopW, desktopH);
    QueryDisplayModes(Found1280x720, Found1024x768);
    const ScreenMode mode = ChooseDisplayMode(desktopW, desktopH, Found1280x720, Found1024x768);
    hge->System_SetState(HGE_SCREENWIDTH, mode.Width);
    hge->System_SetState(HGE_SCREENHEIGHT, mode.Height);
    hge->System_SetState(HGE_FPS, HGEFPS_VSYNC);

    SetMusicVolume = ConfigVolume("MusicVol");
    SetSoundVolume = ConfigVolume("SoundVol");
    IsHintOn = hge->Ini_GetInt(ConfigSection, "Hint", 0) != 0;
    LoadLanguage(hge->Ini_GetInt(ConfigSection, "Lang", 0));

    hge->System_SetState(HGE_USESOUND, false);
    hge->System_SetState(HGE_SHOWSPLASH, false);
    hge->System_SetState(HGE_FOCUSLOSTFUNC, LostFocus);
    hge->System_SetState(HGE_FOCUSGAINFUNC, GainedFocus);

    // Without a device both volumes become 0, so nothing is ever opened.
    OpenAudioDevice();

    std::string save;
    if (GetSaveFolder(save))
        hge->System_SetState(HGE_LOGFILE, PathAppend(save, "Mwt_2.log").c_str());

    hge->System_Log("Marwentide 2 - log started");

    if (!hge->System_Initiate()) {
        ShowErrorBox("Error", hge->System_GetErrorMessage());
        return false;
    }

    hge->System_Log(DisplayModeLogLine(Found1280x720, Found1024x768));
    hge->System_Log(" ");

    LoadWait = 1.0f;
    currentState = gsLoading;
    CurColor = 0xFFFFFFFF;

    hge->System_Log(PackageTable[0].LogLine);
    LoadPreLoadingData();
    return true;
}

void ShutDown()
{
    // The play field's particle systems are built on the catalogue's particle
    // sprites, so the units release their own resources before the catalogue.
    FreeGame();
    FreeMainMenu();
    FreeRetiredStringTables();
    FreeGameAssets();
    char line[64];
    snprintf(line, sizeof line, "Total runtime: %.4g seconds.", double(TotalSeconds));
    hge->System_Log(line);
    hge->System_Shutdown();
    hge->Release();
    hge = nullptr;
}

int WinMain()
{
    if (StartUp())
        hge->System_Start();
    ShutDown();
    return 0;
}

// ------------------------------------------------------------ the start-up load

namespace {

// Runs without a player (demos, end-to-end checks) may go straight from the
// loading into a level: MWT_START_LEVEL names its game-mode file, optionally
// after "story:" (played as part of the story) and "timed:" (timed play),
// e.g. "timed:story:\Data\GameModes\Story\L01.mwg".
void StartScriptedLevel()
{
    const char* level = getenv("MWT_START_LEVEL");
    if (!level || !*level)
        return;
    bool story = false, timed = false;
    for (bool more = true; more;) {
        more = false;
        if (strncmp(level, "story:", 6) == 0) {
            story = more = true;
            level += 6;
        }
        if (strncmp(level, "timed:", 6) == 0) {
            timed = more = true;
            level += 6;
        }
    }
    IsStory = story;
    IsTimedMode = timed;
    StartGameMode(level);
}

} // namespace

void StartUpLoad()
{
    currentState = gsSplash;
    LoadGameAssets();

    hge->System_Log("Initializing game windows...");
    InitDecision();
    InitTutWnd();
    InitLngWnd();

    hge->System_Log("Initializing audio...");
    LoadSnd();
    Mus = "\\Audio\\MainMenu.ogg";
    SetCurrentMusic(Mus, true);
    EnvPath = "\\Audio\\Sounds\\Nature_Loop.ogg";
    SetCurrentEnvSound(EnvPath);

    hge->System_Log("Loading backdrops...");
    InitBackdrops();

    hge->System_Log("Preparing main menu...");
    InitializeMainMenu();

    hge->System_Log("Initialize in-game settings...");
    InitInGame();

    SetBackdrop(1);
    hge->System_Log("Loading complete.");
    LoadWait = 0.0f;
    LevelType = 3;
    StartScriptedLevel();
}

// ------------------------------------------------------------ callbacks

bool FrameFunc()
{
    if (DoExit)
        return true;
    try {
        const float dt = hge->Timer_GetDelta();
        TotalSeconds += dt;
        if (FrameTestHook)
            FrameTestHook(dt);

        if (currentState == gsLoading) {
            if (LoadWait > 0)
                LoadWait -= dt;
            if (LoadWait <= 0)
                StartUpLoad();
        }
        if (currentState == gsLoading)
            return false;

        MusicUpkeep(dt);
        AmbientUpkeep();

        UpdateBackdrop(dt);

        // Separate tests: a routine that switches to a state tested later
        // lets that state run in the same frame.
        if (FinishedFadeIn) {
            if (currentState == gsSplash)
                ProgressSplashScreens(dt);
            if (currentState == gsMenu)
                ProgressMainMenu(dt);
            if (currentState == gsInGame)
                ProgressGame(dt, hge->Timer_GetTime());
            if (currentState == gsStory)
                ProgressScenery(dt);
        }

        ProgressDecisionWnd(dt);
        ProgressTutWnd(dt);
        return false;
    } catch (const std::exception& e) {
        const std::string text = std::string("Exception: ") + e.what();
        hge->System_Log(text.c_str());
        ShowErrorBox("Error", text.c_str());
        return true;
    }
}

bool RenderFunc()
{
    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    const int H = hge->System_GetState(HGE_SCREENHEIGHT);
    hge->Gfx_BeginScene();
    if (!FinishedFadeIn)
        hge->Gfx_Clear(0);
    if (currentState != gsLoading)
        DrawBackdrop();

    if (currentState == gsSplash)
        DrawSplashScreens();
    if (currentState == gsMenu)
        DrawMainMenu();
    if (currentState == gsInGame)
        DrawGame();
    if (currentState == gsStory)
        DrawScenery();
    if (currentState == gsLoading && S_LoadScrn)
        S_LoadScrn->RenderStretch(float(W / 2 - 400), float(H / 2 - 300), float(W / 2 + 400), float(H / 2 + 300));

    if (currentState != gsLoading) {
        DrawDecisionWnd();
        DrawTutWnd();
        if (hge->Input_IsMouseOver())
            DrawCursor();
    }
    hge->Gfx_EndScene();
    return false;
}

bool LostFocus()
{
    if (SetMusicVolume > 0 && Music)
        Music->stop();
    if (EnvSndOn && SetSoundVolume > 0 && Env)
        Env->stop();
    if (SetSoundVolume > 0 && Voice && Voice->isPlaying())
        Voice->stop();
    return false;
}

bool GainedFocus()
{
    if (SetMusicVolume > 0 && Music)
        Music->play();
    if (EnvSndOn && SetSoundVolume > 0 && Env)
        Env->play();
    return false;
}
