// Shared set-up of the shell tests: a temporary home, the shell's globals back
// at their start values, and a way to run the real frame loop for a number of
// frames with a fixed frame time, watching each frame.
#pragma once

#include "GameGlobals.h"
#include "TestSupport.h"

#include "InGame.h"
#include "MainMenu.h"
#include "main.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace shell_test {

// The game's globals as they are when the program starts, with the language,
// the audio service's volumes and paths and the frame hook.
inline void ResetShellGlobals()
{
    mwt_test::ResetGameGlobals();
    CurrentLngName.clear();
    SetMusicVolume = SetSoundVolume = MusicVolume = 0;
    Mus.clear();
    EnvPath.clear();
    EnvSndOn = true;
    FrameTestHook = nullptr;
}

using mwt_test::Lines;

// Watches every frame: called after FrameFunc with its frame number (0 first).
inline std::function<void(int)>& FrameWatcher()
{
    static std::function<void(int)> watcher;
    return watcher;
}
inline int& FrameNumber()
{
    static int n = 0;
    return n;
}
inline bool WatchedFrame()
{
    const bool stop = FrameFunc();
    if (FrameWatcher())
        FrameWatcher()(FrameNumber());
    FrameNumber()++;
    return stop;
}

// Runs the engine's loop after StartUp: `frames` frames of dt seconds each
// (the script's close comes before frame `frames`), with extra script events.
inline void RunFrames(int frames, float dt, std::vector<hgeScriptEvent> events = {})
{
    FrameNumber() = 0;
    hge->Timer_SetFixedDelta(dt);
    hgeScriptEvent close;
    close.frame = frames;
    close.kind = hgeScriptEvent::Close;
    events.push_back(close);
    hge->Input_SetScript(events);
    hge->System_SetState(HGE_FRAMEFUNC, WatchedFrame);
    hge->System_Start();
}

inline hgeScriptEvent KeyAt(int frame, int code)
{
    hgeScriptEvent ev;
    ev.frame = frame;
    ev.kind = hgeScriptEvent::Key;
    ev.code = code;
    return ev;
}

// A started game in a temporary home, shut down at the end of the test.
class ShellRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetShellGlobals();
        FrameWatcher() = nullptr;
    }
    void TearDown() override
    {
        FrameWatcher() = nullptr;
        if (hge)
            ShutDown();
        // The program releases its audio objects only when its globals are
        // destroyed; a test program starts the game many times, so each run
        // lets go of its device and streams before the next opens its own.
        ReleaseAudio();
        ResetShellGlobals();
    }
    std::string SaveFolder() const { return home.Documents() + "/Mwt_Saves_2"; }
    std::string Log() const { return mwt_test::ReadFile(SaveFolder() + "/Mwt_2.log"); }

    mwt_test::TempHome home;
};

// An initiated 800x600 engine without the game's start-up, for tests of the
// asset catalogue; whatever the test loaded is released at the end.
class EngineOnly : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetShellGlobals();
        hge = hgeCreate(0x180);
        hge->System_SetState(HGE_WINDOWED, true);
        hge->System_SetState(HGE_SCREENWIDTH, 800);
        hge->System_SetState(HGE_SCREENHEIGHT, 600);
        ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    }
    void TearDown() override
    {
        FreeGameAssets();
        hge->System_Shutdown();
        hge->Release();
        hge = nullptr;
        ResetShellGlobals();
    }
};

} // namespace shell_test
