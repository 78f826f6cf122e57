// Input: SDL events turned into the per-frame snapshot (virtual-key numbers,
// clicks as keys, characters, a click shorter than a frame), the test state,
// and input scripts played over a few frames with a fixed frame time.
#include "hge.h"
#include "TestSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Checks what the engine's input getters report, frame by frame. Sample reads the getters into a
// Seen, and the two callbacks installed by the fixture append samples to gFrameSeen and
// gRenderSeen while System_Start runs the loop. After its own sample the frame callback runs
// gBeforeFrame, where a test queues SDL events, so an event pushed in frame n shows in sample n +
// 1. The callbacks are plain functions and share their state through the globals, which SetUp
// resets. Hooks must therefore be set after SetUp and before System_Start.
struct Seen {
    float x = 0, y = 0;
    bool left = false, right = false, over = false;
    int key = 0, chr = 0;
    bool operator==(const Seen& o) const
    {
        return x == o.x && y == o.y && left == o.left && right == o.right && over == o.over && key == o.key &&
               chr == o.chr;
    }
};

HGE* gIn = nullptr;
std::vector<Seen> gFrameSeen, gRenderSeen;
std::function<void(int)> gBeforeFrame; // called at the start of frame n
// Frame number at which RecordFrame ends the run. 0 means it never does, so something else has to
// stop the loop, such as a script's close.
int gLastFrame = 0;

// Reading must not use a key up: the script test samples once in the frame callback and once in
// the render callback and expects the same values.
Seen Sample()
{
    Seen s;
    gIn->Input_GetMousePos(&s.x, &s.y);
    s.left = gIn->Input_GetKeyState(HGEK_LBUTTON);
    s.right = gIn->Input_GetKeyState(HGEK_RBUTTON);
    s.over = gIn->Input_IsMouseOver();
    s.key = gIn->Input_GetKey();
    s.chr = gIn->Input_GetChar();
    return s;
}

bool RecordFrame()
{
    int n = int(gFrameSeen.size());
    gFrameSeen.push_back(Sample());
    if (gBeforeFrame)
        gBeforeFrame(n);
    // The sample is stored before the run ends, so gLastFrame = 4 leaves five samples, 0 to 4.
    return gLastFrame > 0 && n >= gLastFrame;
}

bool RecordRender()
{
    gRenderSeen.push_back(Sample());
    gIn->Gfx_BeginScene();
    // The sample is already stored, so size 3 means frame 2. It alone is red, and the script test
    // knows its screenshot by that.
    gIn->Gfx_Clear(gRenderSeen.size() == 3 ? 0xFFFF0000 : 0xFF0000FF);
    gIn->Gfx_EndScene();
    return false;
}

class EngineInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        gIn = hge = hgeCreate(0x180);
        gFrameSeen.clear();
        gRenderSeen.clear();
        gBeforeFrame = nullptr;
        gLastFrame = 0;
        hge->System_SetState(HGE_SCREENWIDTH, 40);
        hge->System_SetState(HGE_SCREENHEIGHT, 30);
        hge->System_SetState(HGE_FRAMEFUNC, RecordFrame);
        hge->System_SetState(HGE_RENDERFUNC, RecordRender);
        ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
        hge->Timer_SetFixedDelta(0.02f);
    }
    void TearDown() override
    {
        // The hook may refer to locals of the test body, which are gone by now, so it is dropped
        // before the engine shuts down.
        gBeforeFrame = nullptr;
        hge->System_Shutdown();
        hge->Release();
        gIn = nullptr;
    }
    HGE* hge = nullptr;
};

// SDL_PushEvent copies the event into its queue, so the local may go out of scope. Fields not set
// here stay zero.
void PushKey(SDL_Keycode sym, bool down, bool repeat = false)
{
    SDL_Event ev{};
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.key.repeat = repeat;
    ev.key.keysym.sym = sym;
    ev.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    SDL_PushEvent(&ev);
}

void PushButton(Uint8 button, bool down, int x, int y)
{
    SDL_Event ev{};
    ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.button = button;
    ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.button.x = x;
    ev.button.y = y;
    SDL_PushEvent(&ev);
}

void PushText(const char* text)
{
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    SDL_strlcpy(ev.text.text, text, sizeof ev.text.text);
    SDL_PushEvent(&ev);
}

// One frame per table entry comes first, then a held Backspace, its repeat and the mouse buttons.
// With 14 entries, samples 1 to 14 belong to the table and 15 to 19 to the rest.
TEST_F(EngineInput, KeysAreVirtualKeyNumbersAndClicksReportAsKeys)
{
    struct KeyCase {
        SDL_Keycode sym;
        int code;
    };
    const KeyCase keys[] = {
        {SDLK_BACKSPACE, 8}, {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27}, {SDLK_LEFT, 37},
        {SDLK_RIGHT, 39},    {SDLK_DELETE, 46}, {SDLK_a, 0x41},      {SDLK_z, 0x5A},    {SDLK_0, 0x30},
        {SDLK_9, 0x39},      {SDLK_SPACE, 32},  {SDLK_F1, 0x70},     {SDLK_UP, 0x26},
    };
    const int n = int(sizeof keys / sizeof keys[0]);
    // Frame i pushes the events that frame i + 1 sees.
    gBeforeFrame = [&](int frame) {
        if (frame < n) {
            // Down and up go into the same frame, so the key must be reported although it is
            // already released when sampled.
            PushKey(keys[frame].sym, true);
            PushKey(keys[frame].sym, false);
        } else if (frame == n) {
            PushKey(SDLK_BACKSPACE, true);
        } else if (frame == n + 1) {
            PushKey(SDLK_BACKSPACE, true, true); // auto-repeat while held
        } else if (frame == n + 2) {
            PushKey(SDLK_BACKSPACE, false);
            PushButton(SDL_BUTTON_LEFT, true, 12, 7);
            PushText("k");
        } else if (frame == n + 3) {
            PushButton(SDL_BUTTON_LEFT, false, 12, 7);
            PushButton(SDL_BUTTON_RIGHT, true, 13, 8);
            PushText("\xc3\xa9"); // not ASCII: no character
        }
    };
    // The last push, in frame n + 3, shows in n + 4; one more frame proves that its key has gone.
    // For n = 14 that makes 20 samples, 0 to 19.
    gLastFrame = n + 5;
    ASSERT_TRUE(hge->System_Start());
    ASSERT_EQ(int(gFrameSeen.size()), n + 6);
    EXPECT_EQ(gFrameSeen[0].key, 0);
    for (int i = 0; i < n; i++)
        EXPECT_EQ(gFrameSeen[i + 1].key, keys[i].code) << "key case " << i;
    EXPECT_EQ(gFrameSeen[n + 1].key, HGEK_BACKSPACE);
    EXPECT_EQ(gFrameSeen[n + 2].key, HGEK_BACKSPACE); // the repeat
    const Seen& click = gFrameSeen[n + 3];
    EXPECT_EQ(click.key, HGEK_LBUTTON);
    EXPECT_TRUE(click.left);
    EXPECT_EQ(click.chr, 'k');
    EXPECT_EQ(click.x, 12.0f);
    EXPECT_EQ(click.y, 7.0f);
    const Seen& right = gFrameSeen[n + 4];
    EXPECT_EQ(right.key, HGEK_RBUTTON);
    EXPECT_FALSE(right.left);
    EXPECT_TRUE(right.right);
    EXPECT_EQ(right.chr, 0);
    EXPECT_EQ(gFrameSeen[n + 5].key, 0); // keys belong to one frame
    EXPECT_TRUE(gFrameSeen[n + 5].right); // held buttons stay held
}

// Frame 0 holds a whole click, so left must read as down in sample 1 and up in sample 2. Right
// goes down in frame 2 and gets no release event; the focus loss pushed in frame 3 has to clear it
// by sample 4.
TEST_F(EngineInput, AClickShorterThanAFrameIsStillSeenAndFocusLossReleases)
{
    gBeforeFrame = [&](int frame) {
        if (frame == 0) {
            PushButton(SDL_BUTTON_LEFT, true, 5, 5);
            PushButton(SDL_BUTTON_LEFT, false, 5, 5);
        } else if (frame == 2) {
            PushButton(SDL_BUTTON_RIGHT, true, 5, 5);
        } else if (frame == 3) {
            SDL_Event ev{};
            ev.type = SDL_WINDOWEVENT;
            ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&ev);
        }
    };
    gLastFrame = 4;
    ASSERT_TRUE(hge->System_Start());
    EXPECT_TRUE(gFrameSeen[1].left);
    EXPECT_FALSE(gFrameSeen[2].left);
    EXPECT_TRUE(gFrameSeen[3].right);
    EXPECT_FALSE(gFrameSeen[4].right); // its release never comes while unfocused
}

// In full screen the chosen size is the logical size, letterboxed on the
// desktop; the mouse is read in those logical pixels.
TEST_F(EngineInput, MouseIsInLogicalPixelsInFullScreen)
{
    hge->System_SetState(HGE_WINDOWED, false);
    SDL_Window* window = nullptr;
    // SDL numbers windows upwards from 1, and earlier tests in the same process may have used some
    // ids, so they are tried in turn.
    for (Uint32 id = 1; id < 64 && !window; id++)
        window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    ASSERT_GT(ww, 40); // the desktop, larger than the 40x30 game screen
    // The 40x30 screen scaled by s and centred: window point -> logical point.
    float s = std::min(ww / 40.0f, wh / 30.0f);
    // On a 1920x1080 desktop s = min(48, 36) = 36, so the picture is 1440 wide with ox = 240 and
    // oy = 0.
    float ox = (ww - 40 * s) / 2, oy = (wh - 30 * s) / 2;
    gBeforeFrame = [&](int frame) {
        SDL_Event ev{};
        ev.type = SDL_MOUSEMOTION;
        ev.motion.windowID = SDL_GetWindowID(window);
        // Aims at the middle of a logical pixel, so that cutting to int stays inside it: on that
        // desktop 20.5 gives 240 + 738 = 978.
        ev.motion.x = int(ox + (frame == 0 ? 20.5f : 30.5f) * s);
        ev.motion.y = int(oy + (frame == 0 ? 15.5f : 3.5f) * s);
        SDL_PushEvent(&ev);
    };
    gLastFrame = 2;
    ASSERT_TRUE(hge->System_Start());
    EXPECT_NEAR(gFrameSeen[1].x, 20, 1);
    EXPECT_NEAR(gFrameSeen[1].y, 15, 1);
    EXPECT_NEAR(gFrameSeen[2].x, 30, 1);
    EXPECT_NEAR(gFrameSeen[2].y, 3, 1);
    hge->System_SetState(HGE_WINDOWED, true);
    SDL_GetWindowSize(window, &ww, &wh);
    EXPECT_EQ(ww, 40);
    EXPECT_EQ(wh, 30);
}

TEST_F(EngineInput, TestStateReplacesTheSnapshot)
{
    // The point lies outside the 40x30 screen, yet the mouse must count as over it: the flags are
    // taken as given, not worked out from the position.
    hge->Input_SetTestState(100, 50, true, true, false, HGEK_ENTER, 'x');
    Seen s = Sample();
    EXPECT_EQ(s.x, 100.0f);
    EXPECT_EQ(s.y, 50.0f);
    EXPECT_TRUE(s.over);
    EXPECT_TRUE(s.left);
    EXPECT_FALSE(s.right);
    EXPECT_EQ(s.key, HGEK_ENTER);
    EXPECT_EQ(s.chr, 'x');
    EXPECT_FALSE(hge->Input_GetKeyState(0));
    EXPECT_FALSE(hge->Input_GetKeyState(999));
    // On the next frame the key and character are gone; the rest stays.
    gLastFrame = 0;
    gBeforeFrame = nullptr;
    // Takes the place of RecordFrame and returns true at once, so the run has one frame. Without
    // captures the lambda converts to a plain function pointer.
    hge->System_SetState(HGE_FRAMEFUNC, [] {
        gFrameSeen.push_back(Sample());
        return true;
    });
    ASSERT_TRUE(hge->System_Start());
    ASSERT_EQ(gFrameSeen.size(), 1u);
    EXPECT_EQ(gFrameSeen[0].key, 0);
    EXPECT_EQ(gFrameSeen[0].chr, 0);
    EXPECT_TRUE(gFrameSeen[0].left);
    EXPECT_EQ(gFrameSeen[0].x, 100.0f);
}

TEST_F(EngineInput, ScriptPlaysFrameByFrame)
{
    mwt_test::TempDir dir;
    std::string shot = dir.Path() + "/frame2.png";
    // The leading number is the frame whose own sample shows the effect, one frame sooner than
    // with a pushed event. Blank lines and text after # are skipped. gLastFrame stays 0, so the
    // close ends the run.
    std::string script = dir.Write("Run.txt",
                                   "# a short run\n"
                                   "\n"
                                   "0 move 10 20\n"
                                   "1 press left   # press\n"
                                   "2 move 11.5 21\n"
                                   "2 shot " + shot + "\n"
                                   "3 release left\n"
                                   "3 press right\n"
                                   "3 release right\n"
                                   "4 key 13\n"
                                   "4 char Q\n"
                                   "6 close\n");
    // Real events are ignored while a script drives the run.
    gBeforeFrame = [](int frame) {
        // Would show as a left press at (1, 1) in sample 5, whose expected row has no button down
        // and keeps the script's position.
        if (frame == 4)
            PushButton(SDL_BUTTON_LEFT, true, 1, 1);
    };
    ASSERT_TRUE(hge->Input_LoadScript(script.c_str()));
    ASSERT_TRUE(hge->System_Start());
    ASSERT_EQ(gFrameSeen.size(), 6u); // frames 0..5; the close came before frame 6
    // Columns are x, y, left, right, over, key, chr. Position and held buttons carry over, while a
    // key lasts one frame: in row 2 left is still true but key is 0.
    const Seen want[6] = {
        {10, 20, false, false, true, 0, 0},
        {10, 20, true, false, true, HGEK_LBUTTON, 0},
        {11.5f, 21, true, false, true, 0, 0},
        {11.5f, 21, false, true, true, HGEK_RBUTTON, 0}, // pressed and released: seen for one frame
        {11.5f, 21, false, false, true, HGEK_ENTER, 'Q'},
        {11.5f, 21, false, false, true, 0, 0},
    };
    for (int i = 0; i < 6; i++) {
        EXPECT_TRUE(gFrameSeen[i] == want[i]) << "frame " << i;
        // The render function sees the same snapshot as the frame function.
        EXPECT_TRUE(gRenderSeen[i] == gFrameSeen[i]) << "render " << i;
    }
    // The screenshot holds frame 2's picture (the only red one).
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr) << shot;
    EXPECT_EQ(s->w, 40);
    EXPECT_EQ(s->h, 30);
    Uint8 r = 0, g = 0, b = 0;
    SDL_LockSurface(s);
    // The loaded picture may have fewer than 4 bytes a pixel; starting from 0 leaves the bytes
    // that are not copied clear.
    Uint32 p = 0;
    memcpy(&p, static_cast<Uint8*>(s->pixels) + 10 * s->pitch + 10 * s->format->BytesPerPixel,
           s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    SDL_GetRGB(p, s->format, &r, &g, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(b, 0);
    SDL_FreeSurface(s);
}

TEST_F(EngineInput, BadScriptsAreRefused)
{
    mwt_test::TempDir dir;
    const char* bad[] = {
        "1 jump\n", "x move 1 2\n", "1 move 1\n", "1 press middle\n", "1 key 0\n", "1 char ab\n", "1 close now\n",
        "-1 close\n",
    };
    for (const char* text : bad) {
        // The valid first line shows that a single bad line is enough to have the whole file
        // refused.
        std::string file = dir.Write("bad.txt", std::string("0 move 1 1\n") + text);
        EXPECT_FALSE(hge->Input_LoadScript(file.c_str())) << text;
    }
    EXPECT_FALSE(hge->Input_LoadScript((dir.Path() + "/none.txt").c_str()));
}

} // namespace
