// Start-up, the configuration file, the log, the loading frame, the frame
// loop's exception handler and the shutdown, through the real engine loop.
#include "ShellFixture.h"

#include <SDL.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

using namespace shell_test;

namespace {

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Index of the first line equal to `line` at or after `from`, or -1.
int FindLine(const std::vector<std::string>& lines, const std::string& line, int from = 0)
{
    for (int i = from; i < int(lines.size()); i++)
        if (lines[i] == line)
            return i;
    return -1;
}

using Config = ShellRun;

TEST_F(Config, NewFileGetsTheDefaultsInOrderAndIsReadBack)
{
    ASSERT_TRUE(StartUp());
    const std::string ini = mwt_test::ReadFile(SaveFolder() + "/Config.ini");
    ASSERT_FALSE(ini.empty());
    size_t section = ini.find("MARWENTIDE_CONFIG");
    size_t fs = ini.find("FullScreen"), mv = ini.find("MusicVol"), sv = ini.find("SoundVol"),
           lang = ini.find("Lang"), hint = ini.find("Hint");
    ASSERT_NE(section, std::string::npos);
    ASSERT_NE(hint, std::string::npos);
    EXPECT_LT(section, fs);
    EXPECT_LT(fs, mv);
    EXPECT_LT(mv, sv);
    EXPECT_LT(sv, lang);
    EXPECT_LT(lang, hint);

    // A first start: full screen, music 0.8, sound 1, hints on, language 0.
    EXPECT_FALSE(FullScreen);
    EXPECT_FALSE(hge->System_GetState(HGE_WINDOWED));
    EXPECT_FLOAT_EQ(SetMusicVolume, 0.8f);
    EXPECT_FLOAT_EQ(SetSoundVolume, 1.0f);
    EXPECT_TRUE(IsHintOn);
    EXPECT_EQ(CurrentLngName, "English");
    EXPECT_EQ(hge->System_GetState(HGE_FPS), HGEFPS_VSYNC);
    EXPECT_STREQ(hge->System_GetState(HGE_TITLE), "Marwentide 2");
}

TEST_F(Config, MissingKeysReadAsZeroNotAsTheDefaults)
{
    mwt_test::TempDir unused;
    {
        std::string dir = SaveFolder();
        mkdir(home.Documents().c_str(), 0755);
        mkdir(dir.c_str(), 0755);
        std::ofstream(dir + "/Config.ini") << "[MARWENTIDE_CONFIG]\nLang=1\n";
    }
    ASSERT_TRUE(StartUp());
    EXPECT_TRUE(FullScreen); // no "FullScreen" key: windowed
    EXPECT_TRUE(hge->System_GetState(HGE_WINDOWED));
    EXPECT_FLOAT_EQ(SetMusicVolume, 0.0f);
    EXPECT_FLOAT_EQ(SetSoundVolume, 0.0f);
    EXPECT_FALSE(IsHintOn);
    EXPECT_EQ(CurrentLngName, "Deutsch");
    // The existing file is used as it is: no defaults are added.
    EXPECT_EQ(mwt_test::ReadFile(SaveFolder() + "/Config.ini").find("MusicVol"), std::string::npos);
}

TEST_F(Config, VolumesFromAHandEditedFileAreHeldToZeroToOne)
{
    struct Case {
        const char* text;
        float volume;
    };
    const Case cases[] = {{"0.4", 0.4f}, {"1e9", 1.0f}, {"inf", 1.0f}, {"1.0001", 1.0f},
                          {"nan", 0.0f}, {"-3", 0.0f},  {"-inf", 0.0f}, {"0", 0.0f}};
    mkdir(home.Documents().c_str(), 0755);
    mkdir(SaveFolder().c_str(), 0755);
    for (const Case& c : cases) {
        std::ofstream(SaveFolder() + "/Config.ini")
            << "[MARWENTIDE_CONFIG]\nMusicVol=" << c.text << "\nSoundVol=" << c.text << "\n";
        ASSERT_TRUE(StartUp()) << c.text;
        EXPECT_EQ(SetMusicVolume, c.volume) << c.text;
        EXPECT_EQ(SetSoundVolume, c.volume) << c.text;
        ShutDown();
        ReleaseAudio();
        ResetShellGlobals();
    }
}

TEST_F(Config, ExistingFolderWithoutTheFileGetsANewFile)
{
    mkdir(home.Documents().c_str(), 0755);
    mkdir(SaveFolder().c_str(), 0755);
    ASSERT_TRUE(StartUp());
    EXPECT_NE(mwt_test::ReadFile(SaveFolder() + "/Config.ini").find("Hint"), std::string::npos);
    EXPECT_FALSE(FullScreen);
    EXPECT_TRUE(IsHintOn);
}

TEST_F(Config, NoDocumentsFolderStartsWindowedSilentAndWithoutALog)
{
    unsetenv("HOME");
    ASSERT_TRUE(StartUp());
    EXPECT_TRUE(FullScreen);
    EXPECT_FLOAT_EQ(SetMusicVolume, 0.0f);
    EXPECT_FLOAT_EQ(SetSoundVolume, 0.0f);
    EXPECT_FALSE(IsHintOn);
    EXPECT_EQ(CurrentLngName, "English");
    const char* ini = hge->System_GetState(HGE_INIFILE);
    const char* log = hge->System_GetState(HGE_LOGFILE);
    EXPECT_TRUE(!ini || !*ini);
    EXPECT_TRUE(!log || !*log);
    ShutDown();
    EXPECT_FALSE(Exists(home.Documents()));
}

TEST_F(Config, AnExistingFileIsKeptWhenTheHomeEndsInASeparator)
{
    mkdir(home.Documents().c_str(), 0755);
    mkdir(SaveFolder().c_str(), 0755);
    {
        std::ofstream(SaveFolder() + "/Config.ini") << "[MARWENTIDE_CONFIG]\nFullScreen=0\nMusicVol=0.25\n";
    }
    setenv("HOME", (home.Path() + "/").c_str(), 1);
    ASSERT_TRUE(StartUp());
    EXPECT_TRUE(FullScreen);
    EXPECT_FLOAT_EQ(SetMusicVolume, 0.25f);
    EXPECT_EQ(mwt_test::ReadFile(SaveFolder() + "/Config.ini").find("Hint"), std::string::npos);
}

using StartUpLoad = ShellRun;

TEST_F(StartUpLoad, LogLinesInOrderAndTheStateAfterLoading)
{
    ASSERT_TRUE(StartUp());
    EXPECT_EQ(currentState, gsLoading);
    EXPECT_FLOAT_EQ(LoadWait, 1.0f);
    EXPECT_EQ(CurColor, 0xFFFFFFFFu);
    ASSERT_NE(S_LoadScrn, nullptr);
    EXPECT_EQ(SQelLogo, nullptr); // only the loading picture before the loop

    // 0.25 s frames: the countdown lands exactly on 0 in the fourth frame.
    int loadFrame = -1;
    FrameWatcher() = [&](int frame) {
        if (loadFrame < 0 && currentState != gsLoading) {
            loadFrame = frame;
            EXPECT_EQ(currentState, gsSplash);
            EXPECT_EQ(LevelType, 3);
            EXPECT_FLOAT_EQ(LoadWait, 0.0f);
            EXPECT_EQ(Backdrop_Type, 1);
            EXPECT_FALSE(FinishedFadeIn);
            EXPECT_EQ(Mus, "\\Audio\\MainMenu.ogg");
            EXPECT_EQ(EnvPath, "\\Audio\\Sounds\\Nature_Loop.ogg");
            EXPECT_TRUE(EnvSndOn);
            EXPECT_NE(SQelLogo, nullptr);
            EXPECT_NE(ElementSpr[1], nullptr);
            EXPECT_FALSE(IsActive);
            EXPECT_EQ(DecideBtns[0].Width, 200);
            EXPECT_EQ(DecideBtns[1].Height, 55);
        }
    };
    RunFrames(6, 0.25f);
    EXPECT_EQ(loadFrame, 3);
    ShutDown();

    const std::vector<std::string> lines = Lines(Log());
    const std::vector<std::string> expected = {
        "Marwentide 2 - log started",
        "", // the display-mode line, checked below
        " ",
        "Loading Asset Package: 'PreLoad.pak'",
        "Loading Asset Package: 'Logos.pak'",
        "Loading Asset Package: 'Interface.pak'",
        "Loading Asset Package: 'Fonts.pak'",
        "Loading Asset Package: 'Tutorials.pak'",
        "Loading Asset Package: 'Trophies.pak'",
        "Loading Asset Package: 'Particles.pak'",
        "Loading Asset Package: 'Elements.pak'",
        "Loading Asset Package: 'Backdrops.pak'",
        "Loading Asset Package: 'Characters.pak'",
        "Initializing game windows...",
        "Initializing audio...",
        "Loading backdrops...",
        "Preparing main menu...",
        "Initialize in-game settings...",
        "Loading complete.",
        "Total runtime: 1.5 seconds.",
    };
    int at = FindLine(lines, expected[0]);
    ASSERT_GE(at, 0) << Log();
    ASSERT_GT(int(lines.size()), at + 2);
    const std::string& modeLine = lines[at + 1];
    EXPECT_TRUE(modeLine == DisplayModeLogLine(true, false) || modeLine == DisplayModeLogLine(false, true) ||
                modeLine == DisplayModeLogLine(false, false))
        << modeLine;
    EXPECT_EQ(lines[at + 2], " ");
    // The package lines follow one another; the rest keep their order.
    int pre = FindLine(lines, expected[3]);
    ASSERT_GT(pre, at);
    for (int i = 4; i <= 12; i++)
        EXPECT_EQ(lines[pre + i - 3], expected[i]);
    int last = pre + 9;
    for (size_t i = 13; i < expected.size(); i++) {
        int found = FindLine(lines, expected[i], last + 1);
        EXPECT_GT(found, last) << expected[i] << "\n" << Log();
        if (found > last)
            last = found;
    }
}

TEST_F(StartUpLoad, TheLoadingFrameAlreadyFadesTheMusicIn)
{
    ASSERT_TRUE(StartUp());
    ASSERT_GT(SetMusicVolume, 0.0f);
    float afterLoad = -1;
    FrameWatcher() = [&](int frame) {
        if (frame == 3)
            afterLoad = MusicVolume;
    };
    RunFrames(24, 0.25f);
    if (!Music)
        GTEST_SKIP() << "no menu music in the game folder";
    // The load frame opens the music at 0 and the upkeep of the same frame
    // raises it by 0.15 per second.
    EXPECT_NEAR(afterLoad, 0.0375f, 1e-5);
    // 21 frames of a quarter second: 5.25 s, so 0.8 is not reached yet (5.33 s).
    EXPECT_NEAR(MusicVolume, 0.15f * 0.25f * 21, 1e-4);
    EXPECT_LT(MusicVolume, 0.8f);
    EXPECT_TRUE(Music->isPlaying());

    // Music off: paused in the next frame, the applied volume kept.
    const float kept = MusicVolume;
    SetMusicVolume = 0;
    RunFrames(1, 0.25f);
    EXPECT_FALSE(Music->isPlaying());
    EXPECT_FLOAT_EQ(MusicVolume, kept);
    // Back on, lower than before: the same stream resumes and fades down.
    snd::OutputStream* same = Music.get();
    SetMusicVolume = 0.5f;
    RunFrames(1, 0.25f);
    EXPECT_EQ(Music.get(), same);
    EXPECT_TRUE(Music->isPlaying());
    EXPECT_NEAR(MusicVolume, kept - 0.0375f, 1e-5);
}

// In real time, a slow load is not play time: the frame after it goes on
// from where the loading frame left the fades, so the backdrop and the music
// fade in and the first logo starts from nothing.
TEST_F(StartUpLoad, AfterASlowLoadInRealTimeEverythingFadesInFromTheStart)
{
    ASSERT_TRUE(StartUp());
    LoadWait = 0; // load in the first frame
    FrameTestHook = [](float) {
        if (currentState == gsLoading)
            SDL_Delay(400); // a slow machine's load
    };
    struct Seen {
        float delta, backdrop, logo, music;
        GameState state;
        int logoId;
    };
    std::vector<Seen> seen;
    FrameWatcher() = [&](int) {
        seen.push_back({hge->Timer_GetDelta(), Backdrop_Alpha, Logo_Alpha, MusicVolume, currentState, LogoID});
    };
    // Real time (no fixed frame time), paced at 60 frames a second: two and
    // a half seconds of play at least, past the backdrop's one-second fade.
    hgeScriptEvent close;
    close.frame = 150;
    close.kind = hgeScriptEvent::Close;
    hge->Input_SetScript({close});
    hge->System_SetState(HGE_FRAMEFUNC, WatchedFrame);
    hge->System_Start();
    ASSERT_EQ(seen.size(), 150u);
    ASSERT_EQ(seen[0].state, gsSplash);

    for (const Seen& s : seen)
        EXPECT_LE(s.delta, 0.1f);
    EXPECT_LE(seen[1].backdrop, 0.2f + 1e-4f) << "the backdrop faded in at once";
    if (Music) {
        EXPECT_LE(seen[1].music, 0.15f * 0.2f + 1e-4f) << "the music jumped";
    }
    size_t first = 0;
    while (first < seen.size() && seen[first].logo == 0)
        first++;
    ASSERT_LT(first, seen.size()) << "the first logo never showed";
    EXPECT_EQ(seen[first].logoId, 0);
    EXPECT_LE(seen[first].logo, 0.1f + 1e-4f) << "the first logo's fade-in was skipped";
    EXPECT_GE(first, 2u); // the backdrop took more than one frame
}

TEST_F(StartUpLoad, TheAmbientLoopIsHeldAtTheSoundVolumeAndEmptySlotsReopen)
{
    ASSERT_TRUE(StartUp());
    RunFrames(4, 0.25f); // the load runs in the last of these frames
    if (!Env || !Music)
        GTEST_SKIP() << "no menu music or ambient loop in the game folder";
    ASSERT_TRUE(EnvSndOn);

    // A fall sound's raised volume is brought back in the next frame.
    SetSoundVolume = 0.5f;
    SetCurrentFallSound("\\Audio\\Sounds\\IceCave_Loop.ogg");
    ASSERT_TRUE(Env);
    EXPECT_FLOAT_EQ(Env->getVolume(), 2.0f);
    RunFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(Env->getVolume(), 0.5f);

    // Sound off pauses the loop; back on, the same stream resumes at the new volume.
    snd::OutputStream* same = Env.get();
    SetSoundVolume = 0;
    RunFrames(1, 0.25f);
    EXPECT_FALSE(Env->isPlaying());
    SetSoundVolume = 0.7f;
    RunFrames(1, 0.25f);
    EXPECT_EQ(Env.get(), same);
    EXPECT_TRUE(Env->isPlaying());
    EXPECT_FLOAT_EQ(Env->getVolume(), 0.7f);

    // A backdrop without a loop: the stream is left alone.
    EnvSndOn = false;
    Env->stop();
    Env->setVolume(0.1f);
    RunFrames(1, 0.25f);
    EXPECT_FALSE(Env->isPlaying());
    EXPECT_FLOAT_EQ(Env->getVolume(), 0.1f);

    // Empty slots with the channel on: the ambient path and the music path
    // are opened again, the music at 0 to fade in from the following frame.
    EnvSndOn = true;
    Env.reset();
    Music.reset();
    RunFrames(1, 0.25f);
    ASSERT_TRUE(Env);
    EXPECT_TRUE(Env->isPlaying());
    EXPECT_FLOAT_EQ(Env->getVolume(), 0.7f);
    ASSERT_TRUE(Music);
    EXPECT_TRUE(Music->isPlaying());
    EXPECT_FLOAT_EQ(MusicVolume, 0.0f);
    RunFrames(1, 0.25f);
    EXPECT_NEAR(MusicVolume, 0.0375f, 1e-6);
    EXPECT_NEAR(Music->getVolume(), 0.0375f, 1e-6);
}

TEST_F(StartUpLoad, FocusLossPausesMusicAndAmbientAndTheVoiceStaysPaused)
{
    ASSERT_TRUE(StartUp());
    RunFrames(6, 0.25f);
    if (!Music || !Env)
        GTEST_SKIP() << "no menu music or ambient loop in the game folder";
    PlayAVoiceFile("\\Audio\\MainMenu.ogg");
    ASSERT_TRUE(Voice && Voice->isPlaying());
    LostFocus();
    EXPECT_FALSE(Music->isPlaying());
    EXPECT_FALSE(Env->isPlaying());
    EXPECT_FALSE(Voice->isPlaying());
    GainedFocus();
    EXPECT_TRUE(Music->isPlaying());
    EXPECT_TRUE(Env->isPlaying());
    EXPECT_FALSE(Voice->isPlaying());
    EXPECT_FALSE(IsVoicePlaying());
}

using FrameLoop = ShellRun;

TEST_F(FrameLoop, AnExceptionInAFrameIsLoggedAndEndsTheLoop)
{
    ASSERT_TRUE(StartUp());
    static int frames;
    frames = 0;
    FrameTestHook = [](float) {
        if (++frames == 3)
            throw std::runtime_error("the level file has no level type");
    };
    int watched = 0;
    FrameWatcher() = [&](int) { watched++; };
    RunFrames(50, 0.1f);
    EXPECT_EQ(watched, 3); // the loop ended with the failing frame
    EXPECT_EQ(currentState, gsLoading);
    FrameTestHook = nullptr;
    ShutDown();
    const std::vector<std::string> lines = Lines(Log());
    int at = FindLine(lines, "Exception: the level file has no level type");
    ASSERT_GE(at, 0) << Log();
    // The normal shutdown follows; three frames of 0.1 s ran.
    EXPECT_GT(FindLine(lines, "Total runtime: 0.3 seconds.", at), at) << Log();
}

TEST_F(FrameLoop, ExitFlagEndsTheLoopAtTheNextFrame)
{
    ASSERT_TRUE(StartUp());
    int watched = 0;
    FrameWatcher() = [&](int frame) {
        watched++;
        if (frame == 1)
            DoExit = true;
    };
    RunFrames(50, 0.1f);
    EXPECT_EQ(watched, 3);
    // The frame that sees the flag ends at once: no time is added for it.
    EXPECT_NEAR(TotalSeconds, 0.2f, 1e-6);
}

TEST_F(FrameLoop, ScreensWaitForTheBackdropFadeInWhileTheWindowsRun)
{
    ASSERT_TRUE(StartUp());
    // Quarter-second frames: the load runs in frame 3 and backdrop 1 has
    // faded in by frame 6. A key in frame 5 comes too early; one in frame 8
    // skips the logos in that very frame.
    std::vector<GameState> states;
    std::vector<float> alphas, windowY;
    FrameWatcher() = [&](int frame) {
        if (frame == 4)
            ActivateDecision("Q", "Yes", "No");
        states.push_back(currentState);
        alphas.push_back(Logo_Alpha);
        windowY.push_back(WndPosY);
    };
    RunFrames(10, 0.25f, {KeyAt(5, HGEK_SPACE), KeyAt(8, HGEK_SPACE)});
    ASSERT_EQ(states.size(), 10u);
    EXPECT_EQ(states[5], gsSplash);
    EXPECT_FLOAT_EQ(alphas[5], 0.0f); // no splash frame during the fade-in
    EXPECT_FLOAT_EQ(windowY[5], windowY[4] - 1350 * 0.25f); // the decision window slides all the same
    EXPECT_FLOAT_EQ(alphas[6], 0.25f); // the first splash frame is the one ending the fade-in
    EXPECT_EQ(states[7], gsSplash);
    EXPECT_EQ(states[8], gsMenu);
    EXPECT_EQ(LogoID, 3);
}

// Runs the whole program with SDL's video started afresh (earlier starts in
// this test program leave it running: the desktop size is asked before the
// engine starts, and the driver is only chosen when video starts) and
// returns what it wrote on stderr.
std::string FailingRun(int& result)
{
    while (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    testing::internal::CaptureStderr();
    result = WinMain();
    return testing::internal::GetCapturedStderr();
}

TEST(FailedStart, MessageAndNormalShutdownWhenTheEngineCannotStart)
{
    mwt_test::TempHome home;
    ResetShellGlobals();
    int result = -1;
    std::string err;
    {
        mwt_test::ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
        err = FailingRun(result);
    }

    EXPECT_EQ(result, 0);
    EXPECT_EQ(hge, nullptr);
    EXPECT_NE(err.find("Error"), std::string::npos) << err;
    EXPECT_EQ(S_LoadScrn, nullptr);
    EXPECT_EQ(fnt_Sm, nullptr);
    const std::vector<std::string> lines =
        Lines(mwt_test::ReadFile(home.Documents() + "/Mwt_Saves_2/Mwt_2.log"));
    const int banner = FindLine(lines, "Marwentide 2 - log started");
    ASSERT_GE(banner, 0);
    EXPECT_GT(FindLine(lines, "Total runtime: 0 seconds."), banner);
    EXPECT_EQ(FindLine(lines, " "), -1);
    EXPECT_EQ(FindLine(lines, "Loading Asset Package: 'PreLoad.pak'"), -1);
    ResetShellGlobals();
}

TEST(FailedStart, NoDisplayIsSaidAndTheGameEnds)
{
    mwt_test::TempHome home;
    ResetShellGlobals();
    int result = -1;
    std::string err;
    {
        // No driver asked for and no display to reach.
        mwt_test::ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
        mwt_test::ScopedEnv x11("DISPLAY", ":9731");
        mwt_test::ScopedEnv wayland("WAYLAND_DISPLAY", "mwt-no-such-display");
        err = FailingRun(result);
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(hge, nullptr);
    EXPECT_NE(err.find("Error: no display found"), std::string::npos) << err;
    ResetShellGlobals();
}

} // namespace
