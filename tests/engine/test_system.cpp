// The engine object, the frame loop (fixed frame time, render after frame,
// exit function, frame caps, the frame-time bound), the display check and
// the random numbers.
#include "hge.h"
#include "internal.h"
#include "TestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

HGE* gHge = nullptr;
int gFrames = 0, gRenders = 0, gExitCalls = 0, gStopAt = 0;
std::vector<float> gDeltas, gTimes;
bool gExitAnswer = true;

bool CountingFrame()
{
    gFrames++;
    gDeltas.push_back(gHge->Timer_GetDelta());
    gTimes.push_back(gHge->Timer_GetTime());
    return gStopAt > 0 && gFrames >= gStopAt;
}

bool CountingRender()
{
    gRenders++;
    gHge->Gfx_BeginScene();
    gHge->Gfx_EndScene();
    return false;
}

bool ExitAsked()
{
    gExitCalls++;
    return gExitAnswer || gExitCalls >= 2;
}

class EngineLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        gHge = hge = hgeCreate(0x180);
        gFrames = gRenders = gExitCalls = gStopAt = 0;
        gDeltas.clear();
        gTimes.clear();
        gExitAnswer = true;
        hge->System_SetState(HGE_SCREENWIDTH, 32);
        hge->System_SetState(HGE_SCREENHEIGHT, 32);
        hge->System_SetState(HGE_FRAMEFUNC, CountingFrame);
        hge->System_SetState(HGE_RENDERFUNC, CountingRender);
    }
    void TearDown() override
    {
        hge->System_Shutdown();
        hge->Release();
        gHge = nullptr;
    }
    HGE* hge = nullptr;
};

TEST_F(EngineLoop, FixedFrameTimeAndRenderAfterEveryFrameThatGoesOn)
{
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    hge->Timer_SetFixedDelta(0.125f);
    gStopAt = 5;
    EXPECT_TRUE(hge->System_Start());
    EXPECT_EQ(gFrames, 5);
    EXPECT_EQ(gRenders, 4); // not after the frame that ended the loop
    for (int i = 0; i < 5; i++) {
        EXPECT_FLOAT_EQ(gDeltas[i], 0.125f);
        EXPECT_FLOAT_EQ(gTimes[i], 0.125f * (i + 1));
    }
    // A second run starts the clock again.
    gFrames = 0;
    gTimes.clear();
    EXPECT_TRUE(hge->System_Start());
    EXPECT_FLOAT_EQ(gTimes[0], 0.125f);
}

TEST(EngineTimer, FramePeriodFollowsTheCapAndNoneWithAFixedFrameTime)
{
    using mwt_engine::FramePeriod;
    struct Case {
        int fps;
        bool vsync;      // a retrace that holds frames back
        float fixedDelta;
        double period;
    };
    const Case cases[] = {
        {0, false, 0, 0},                   // no cap
        {50, false, 0, 0.02},
        {HGEFPS_VSYNC, true, 0, 0},         // the retrace paces the frames
        {HGEFPS_VSYNC, false, 0, 1.0 / 60}, // no retrace: 60 Hz
        {HGEFPS_VSYNC, false, 1.0f / 60, 0}, // scripted and test runs go as fast as they can
        {50, false, 0.25f, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FramePeriod(c.fps, c.vsync, c.fixedDelta), c.period) << c.fps << " " << c.fixedDelta;
}

TEST(EngineTimer, DeadlinesAreAbsoluteUntilFarBehind)
{
    using mwt_engine::NextDeadline;
    const double p = 0.02;
    // On time: one period after the last deadline.
    EXPECT_DOUBLE_EQ(NextDeadline(1.0, p, 1.005), 1.02);
    // A late frame (ended 15 ms after its deadline) keeps the beat: the next
    // frame is short by design, so that the frames still average the period.
    EXPECT_DOUBLE_EQ(NextDeadline(1.0, p, 1.035), 1.02);
    EXPECT_DOUBLE_EQ(NextDeadline(1.0, p, 1.04), 1.02);
    // More than a period behind: counting starts afresh from now.
    EXPECT_DOUBLE_EQ(NextDeadline(1.0, p, 1.5), 1.5);
}

TEST(EngineTimer, FrameDeltaIsTheRealTimeUpToABound)
{
    using mwt_engine::FrameDelta;
    using mwt_engine::MaxFrameDelta;
    EXPECT_FLOAT_EQ(FrameDelta(0.016, 0), 0.016f);
    EXPECT_FLOAT_EQ(FrameDelta(MaxFrameDelta, 0), float(MaxFrameDelta));
    EXPECT_FLOAT_EQ(FrameDelta(1.7, 0), float(MaxFrameDelta)); // a long load is not play time
    EXPECT_FLOAT_EQ(FrameDelta(-0.001, 0), 0.0f);              // a clock that stepped back
    EXPECT_FLOAT_EQ(FrameDelta(1.7, 0.25f), 0.25f);            // a fixed frame time is exact
    EXPECT_FLOAT_EQ(FrameDelta(0.001, 2.0f), 2.0f);
}

TEST_F(EngineLoop, FrameCapHoldsRealTimeFrames)
{
    hge->System_SetState(HGE_FPS, 50);
    ASSERT_TRUE(hge->System_Initiate());
    gStopAt = 6;
    EXPECT_TRUE(hge->System_Start());
    // Five frame intervals of at least 20 ms each (a loaded machine only
    // makes them longer); the deltas are the real time.
    EXPECT_GE(gTimes[5] - gTimes[0], 0.095f);
}

TEST_F(EngineLoop, AStallInsideAFrameReportsAtMostTheBound)
{
    ASSERT_TRUE(hge->System_Initiate());
    gStopAt = 4;
    hge->System_SetState(HGE_FRAMEFUNC, [] {
        // The second frame stalls, as a long load does.
        if (CountingFrame())
            return true;
        if (gFrames == 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(350));
        return false;
    });
    EXPECT_TRUE(hge->System_Start());
    ASSERT_EQ(gDeltas.size(), 4u);
    for (float d : gDeltas)
        EXPECT_LE(d, float(mwt_engine::MaxFrameDelta));
    EXPECT_FLOAT_EQ(gDeltas[2], float(mwt_engine::MaxFrameDelta)); // the frame after the stall
    EXPECT_LE(gTimes[3], 4 * float(mwt_engine::MaxFrameDelta));
}

TEST_F(EngineLoop, ScriptedCloseAsksTheExitFunction)
{
    hge->System_SetState(HGE_EXITFUNC, ExitAsked);
    ASSERT_TRUE(hge->System_Initiate());
    hge->Timer_SetFixedDelta(0.01f);
    gExitAnswer = false; // the first close is refused, the second accepted
    std::vector<hgeScriptEvent> script(2);
    script[0].frame = 3;
    script[0].kind = hgeScriptEvent::Close;
    script[1].frame = 6;
    script[1].kind = hgeScriptEvent::Close;
    hge->Input_SetScript(script);
    EXPECT_TRUE(hge->System_Start());
    EXPECT_EQ(gExitCalls, 2);
    EXPECT_EQ(gFrames, 6); // frames 0..5 ran; the close before frame 6 ended the loop
}

// The close button and SIGTERM/SIGINT end the loop as the frame function's
// own "true" would (after asking the exit function); System_Start returns
// normally, so the game's shutdown runs.
TEST_F(EngineLoop, WindowCloseAndSignalsEndTheLoop)
{
    hge->System_SetState(HGE_EXITFUNC, ExitAsked);
    ASSERT_TRUE(hge->System_Initiate());
    hge->Timer_SetFixedDelta(0.01f);
    static int trigger = 0;
    const int triggers[] = {0, SIGTERM, SIGINT};
    for (int t : triggers) {
        trigger = t;
        gFrames = gRenders = gExitCalls = 0;
        gStopAt = 50; // a safety net: the close should come long before
        hge->System_SetState(HGE_FRAMEFUNC, [] {
            if (++gFrames == 2) {
                if (trigger) {
                    raise(trigger);
                } else {
                    SDL_Event ev{};
                    ev.type = SDL_WINDOWEVENT;
                    ev.window.event = SDL_WINDOWEVENT_CLOSE;
                    SDL_PushEvent(&ev);
                }
            }
            return gFrames >= gStopAt;
        });
        EXPECT_TRUE(hge->System_Start()) << "trigger " << t;
        EXPECT_EQ(gFrames, 2) << "trigger " << t; // no frame after the close
        EXPECT_EQ(gRenders, 2) << "trigger " << t;
        EXPECT_EQ(gExitCalls, 1) << "trigger " << t;
    }
}

TEST(EngineTimer, RetraceCheckIsNotFooledByOneLongFrame)
{
    using mwt_engine::RetraceHoldsFrames;
    struct Case {
        double frame;    // seconds, most frames
        double longOne;  // one frame of this length (0: none)
        int refreshHz;   // 0: not known
        bool holds;
    };
    const Case cases[] = {
        {0.0001, 0.0, 0, false},   // thousands of frames a second
        {0.0001, 0.5, 0, false},   // the same with a half-second load among them
        {1.0 / 60, 0.5, 0, true},  // a real 60 Hz retrace
        {1.0 / 60, 0.0, 60, true},
        {1.0 / 144, 0.0, 144, true},
        {0.008, 0.0, 60, false},   // 125 frames a second on a 60 Hz display
        {0.008, 0.3, 60, false},
        // A display that reports no refresh rate counts as 60 Hz: 200
        // frames a second is no retrace there.
        {0.005, 0.0, 0, false},
        {0.005, 0.5, 0, false},
        {1.0 / 59, 0.0, 0, true},
    };
    for (const Case& c : cases) {
        std::vector<double> v(30, c.frame);
        if (c.longOne > 0)
            v[0] = c.longOne;
        EXPECT_EQ(RetraceHoldsFrames(v, c.refreshHz), c.holds)
            << c.frame << " s frames, " << c.longOne << " s long one, " << c.refreshHz << " Hz";
    }
}

TEST(EngineDisplay, NoDisplayIsAFailureUnlessAHeadlessDriverWasAskedFor)
{
    using mwt_engine::NoDisplayFound;
    EXPECT_TRUE(NoDisplayFound("offscreen", false));
    EXPECT_TRUE(NoDisplayFound("dummy", false));
    EXPECT_FALSE(NoDisplayFound("offscreen", true)); // tests and scripted runs ask for it
    EXPECT_FALSE(NoDisplayFound("x11", false));
    EXPECT_FALSE(NoDisplayFound("wayland", false));
    EXPECT_FALSE(NoDisplayFound(nullptr, false));

    // No driver named and no display to reach: SDL falls back to its
    // offscreen driver, and the engine refuses to start with no window.
    {
        mwt_test::ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
        mwt_test::ScopedEnv x11("DISPLAY", ":9731");
        mwt_test::ScopedEnv wayland("WAYLAND_DISPLAY", "mwt-no-such-display");
        while (SDL_WasInit(SDL_INIT_VIDEO))
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        HGE* hge = hgeCreate(0x180);
        hge->System_SetState(HGE_SCREENWIDTH, 16);
        hge->System_SetState(HGE_SCREENHEIGHT, 16);
        EXPECT_FALSE(hge->System_Initiate());
        EXPECT_STREQ(hge->System_GetErrorMessage(), "no display found");
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
        hge->System_Shutdown();
        hge->Release();
    }
    // Asked for by name, the same driver starts.
    HGE* hge = hgeCreate(0x180);
    hge->System_SetState(HGE_SCREENWIDTH, 16);
    hge->System_SetState(HGE_SCREENHEIGHT, 16);
    EXPECT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    hge->System_Shutdown();
    hge->Release();
}

TEST_F(EngineLoop, StartNeedsAnInitiatedEngineAndAFrameFunction)
{
    EXPECT_FALSE(hge->System_Start());
    EXPECT_STRNE(hge->System_GetErrorMessage(), "");
    ASSERT_TRUE(hge->System_Initiate());
    hge->System_SetState(HGE_FRAMEFUNC, nullptr);
    EXPECT_FALSE(hge->System_Start());
}

TEST(EngineObject, SharedInstanceWithReferenceCount)
{
    HGE* a = hgeCreate(0x180);
    HGE* b = hgeCreate(0x180);
    EXPECT_EQ(a, b);
    a->System_SetState(HGE_TITLE, "Marwentide 2");
    a->System_SetState(HGE_SCREENWIDTH, 1280);
    a->Release();
    EXPECT_STREQ(b->System_GetState(HGE_TITLE), "Marwentide 2"); // still alive
    b->Release();
    HGE* c = hgeCreate(0x180); // a fresh object with the default states
    EXPECT_STRNE(c->System_GetState(HGE_TITLE), "Marwentide 2");
    EXPECT_EQ(c->System_GetState(HGE_SCREENWIDTH), 800);
    EXPECT_TRUE(c->System_GetState(HGE_WINDOWED));
    EXPECT_TRUE(c->System_GetState(HGE_HIDEMOUSE));
    EXPECT_EQ(c->System_GetState(HGE_LOGFILE), nullptr);
    EXPECT_EQ(c->System_GetState(HGE_FRAMEFUNC), nullptr);
    EXPECT_EQ(c->Timer_GetTime(), 0.0f);
    c->Release();
}

TEST(EngineObject, FixedFrameTimeFromTheEnvironment)
{
    setenv("MWT_FIXED_DT", "0.25", 1);
    gHge = hgeCreate(0x180);
    unsetenv("MWT_FIXED_DT");
    gFrames = 0;
    gDeltas.clear();
    gTimes.clear();
    gStopAt = 3;
    gHge->System_SetState(HGE_SCREENWIDTH, 16);
    gHge->System_SetState(HGE_SCREENHEIGHT, 16);
    gHge->System_SetState(HGE_FRAMEFUNC, CountingFrame);
    ASSERT_TRUE(gHge->System_Initiate());
    EXPECT_TRUE(gHge->System_Start());
    EXPECT_FLOAT_EQ(gDeltas.at(2), 0.25f);
    EXPECT_FLOAT_EQ(gTimes.at(2), 0.75f);
    gHge->System_Shutdown();
    gHge->Release();
    gHge = nullptr;
}

TEST(EngineRandom, IntegersIncludeBothBounds)
{
    HGE* hge = hgeCreate(0x180);
    hge->Random_Seed(1234);
    std::set<int> seen;
    for (int i = 0; i < 2000; i++) {
        int r = hge->Random_Int(0, 8);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 8);
        seen.insert(r);
        int n = hge->Random_Int(-3, -1);
        ASSERT_GE(n, -3);
        ASSERT_LE(n, -1);
        float f = hge->Random_Float(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(hge->Random_Int(5, 5), 5);
    int wide = hge->Random_Int(-2147483647 - 1, 2147483647); // no overflow
    (void)wide;

    // The same seed gives the same numbers; it is not C's rand().
    hge->Random_Seed(77);
    std::vector<int> first;
    for (int i = 0; i < 20; i++)
        first.push_back(hge->Random_Int(0, 1000));
    srand(1);
    hge->Random_Seed(77);
    for (int i = 0; i < 20; i++) {
        (void)rand();
        EXPECT_EQ(hge->Random_Int(0, 1000), first[i]);
    }
    hge->Release();
}

TEST(EngineRandom, InitiateSeedsFromTheClockUnlessSeeded)
{
    auto run = [](int seed) {
        HGE* hge = hgeCreate(0x180);
        hge->System_SetState(HGE_SCREENWIDTH, 16);
        hge->System_SetState(HGE_SCREENHEIGHT, 16);
        if (seed)
            hge->Random_Seed(seed);
        EXPECT_TRUE(hge->System_Initiate());
        std::vector<int> v;
        for (int i = 0; i < 16; i++)
            v.push_back(hge->Random_Int(0, 1000000));
        hge->System_Shutdown();
        hge->Release();
        return v;
    };
    EXPECT_NE(run(0), run(0));   // fresh numbers every run
    EXPECT_EQ(run(42), run(42)); // a seed given before initiate is kept

    // A scripted run of the game sets its seed from outside.
    std::vector<int> a, b, c;
    {
        mwt_test::ScopedEnv seed("MWT_RANDOM_SEED", "9");
        a = run(0);
        b = run(0);
    }
    {
        mwt_test::ScopedEnv seed("MWT_RANDOM_SEED", "10");
        c = run(0);
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(run(0), a); // unset again: from the clock
}

TEST(EngineRandom, ScriptedValuesAreClampedThenTheGeneratorResumes)
{
    HGE* hge = hgeCreate(0x180);
    hge->Random_Seed(5);
    hge->Random_Script({3, 50, -7, 100, 2});
    EXPECT_EQ(hge->Random_Int(0, 8), 3);
    EXPECT_EQ(hge->Random_Int(0, 8), 8);     // clamped to the top
    EXPECT_EQ(hge->Random_Int(0, 8), 0);     // clamped to the bottom
    EXPECT_EQ(hge->Random_Int(0, 100), 100); // the top is inclusive
    EXPECT_EQ(hge->Random_Float(0, 1) < 1.0f, true); // floats do not take scripted values
    EXPECT_EQ(hge->Random_Int(0, 100), 2);
    std::set<int> after;
    for (int i = 0; i < 200; i++)
        after.insert(hge->Random_Int(10, 12));
    EXPECT_EQ(after, (std::set<int>{10, 11, 12}));
    hge->Release();
}

} // namespace
