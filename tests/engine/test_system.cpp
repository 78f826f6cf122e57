// The engine object, the frame loop (fixed frame time, render after frame,
// exit function, frame caps) and the random numbers.
#include "hge.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <set>
#include <vector>

namespace mwt_engine {
bool RetraceHoldsFrames(std::vector<double> intervals, int refreshHz); // system.cpp
}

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

TEST_F(EngineLoop, NoFrameCapWithAFixedFrameTime)
{
    hge->System_SetState(HGE_FPS, HGEFPS_VSYNC); // no retrace headless: normally 60 Hz
    ASSERT_TRUE(hge->System_Initiate());
    hge->Timer_SetFixedDelta(1.0f / 60);
    gStopAt = 120;
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(hge->System_Start());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(gFrames, 120);
    EXPECT_LT(seconds, 1.0); // a 60 Hz cap would take two seconds
}

TEST_F(EngineLoop, FrameCapHoldsRealTimeFrames)
{
    hge->System_SetState(HGE_FPS, 50);
    ASSERT_TRUE(hge->System_Initiate());
    gStopAt = 6;
    EXPECT_TRUE(hge->System_Start());
    // Five frame intervals of at least 20 ms each; the delta is the real time.
    EXPECT_GE(gTimes[5] - gTimes[0], 0.095f);
    EXPECT_GE(gDeltas[3], 0.015f);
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
    };
    for (const Case& c : cases) {
        std::vector<double> v(30, c.frame);
        if (c.longOne > 0)
            v[0] = c.longOne;
        EXPECT_EQ(RetraceHoldsFrames(v, c.refreshHz), c.holds)
            << c.frame << " s frames, " << c.longOne << " s long one, " << c.refreshHz << " Hz";
    }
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
