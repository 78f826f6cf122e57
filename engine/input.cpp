// Mouse and keyboard. Events change a live state between frames; once per
// frame, before the frame function, the live state is copied into the
// snapshot that the game reads for the whole frame (frame and render
// functions alike). Input scripts and tests feed the same two states.
#include "internal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace mwt_engine {

namespace {

// Codes outside 1 to 255 are dropped, which keeps the 256-entry tables in bounds and lets callers
// pass the 0 of an unmapped key or button.
void Press(InputState& in, int code)
{
    if (code <= 0 || code > 255)
        return;
    in.liveDown[code] = true;
    in.pressedSince[code] = true; // a press and release between two frames still shows
    // Only one key is reported per frame: of several presses between two frames, the last one
    // wins, though all of them show in the down table.
    in.pendingKey = code;
}

// pressedSince is left alone on purpose, so a click shorter than a frame still reaches the next
// snapshot.
void Release(InputState& in, int code)
{
    if (code > 0 && code <= 255)
        in.liveDown[code] = false;
}

int MouseCode(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return HGEK_LBUTTON;
    case SDL_BUTTON_RIGHT: return HGEK_RBUTTON;
    case SDL_BUTTON_MIDDLE: return HGEK_MBUTTON;
    }
    return 0;
}

// Writes to the live state as real events do, so the game cannot tell a scripted run from a played
// one when it reads the snapshot.
void ApplyScriptEvent(Engine& e, const hgeScriptEvent& ev)
{
    InputState& in = e.input;
    switch (ev.kind) {
    case hgeScriptEvent::Move:
        in.liveX = ev.x;
        in.liveY = ev.y;
        break;
    case hgeScriptEvent::Press: Press(in, ev.code); break;
    case hgeScriptEvent::Release: Release(in, ev.code); break;
    case hgeScriptEvent::Key:
        if (ev.code > 0 && ev.code <= 255) {
            // liveDown is not touched, so a scripted key needs no release: InputBeginFrame clears
            // the mark after one snapshot.
            in.pressedSince[ev.code] = true; // held for this one frame
            in.pendingKey = ev.code;
        }
        break;
    case hgeScriptEvent::Char: in.pendingChar = ev.code; break;
    case hgeScriptEvent::Screenshot:
        in.shotsThisFrame.push_back(ev.file);
        // Makes Gfx_EndScene keep a copy of this frame, without keeping all the later ones.
        e.keepThisFrame = true;
        break;
    case hgeScriptEvent::Close: e.closeRequested = true; break;
    }
}

// One script line; false when it cannot be read. Blank and comment lines
// give true with `ok` false.
bool ParseScriptLine(const std::string& raw, hgeScriptEvent& ev, bool& ok)
{
    ok = false;
    // Everything from '#' on is cut off; without one, find gives npos and the whole line stays.
    // "12 press left # start" becomes frame 12, kind Press, code HGEK_LBUTTON.
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream in(line);
    std::string word;
    if (!(in >> word))
        return true;
    char* end = nullptr;
    long frame = strtol(word.c_str(), &end, 10);
    // The whole word must be a number: "12x" stops at the 'x' and is refused.
    if (*end || frame < 0)
        return false;
    ev = hgeScriptEvent();
    ev.frame = int(frame);
    std::string kind;
    if (!(in >> kind))
        return false;
    if (kind == "move") {
        ev.kind = hgeScriptEvent::Move;
        if (!(in >> ev.x >> ev.y))
            return false;
    } else if (kind == "press" || kind == "release") {
        ev.kind = kind == "press" ? hgeScriptEvent::Press : hgeScriptEvent::Release;
        std::string button;
        in >> button;
        if (button == "left")
            ev.code = HGEK_LBUTTON;
        else if (button == "right")
            ev.code = HGEK_RBUTTON;
        else
            return false;
    } else if (kind == "key") {
        ev.kind = hgeScriptEvent::Key;
        // The same range as the key tables, so a bad code is reported with its line instead of
        // being dropped during play.
        if (!(in >> ev.code) || ev.code <= 0 || ev.code > 255)
            return false;
    } else if (kind == "char") {
        ev.kind = hgeScriptEvent::Char;
        std::string c;
        // Exactly one byte that is not a blank, as the stream skips blanks. The cast below keeps
        // bytes above 127 positive.
        if (!(in >> c) || c.size() != 1)
            return false;
        ev.code = (unsigned char)c[0];
    } else if (kind == "shot") {
        ev.kind = hgeScriptEvent::Screenshot;
        if (!(in >> ev.file))
            return false;
    } else if (kind == "close") {
        ev.kind = hgeScriptEvent::Close;
    } else {
        return false;
    }
    std::string rest;
    // Any word left over makes the line invalid, so "5 close now" is refused rather than half
    // understood.
    if (in >> rest)
        return false;
    ok = true;
    return true;
}

} // namespace

// Turns SDL key codes into Windows virtual-key numbers, and unknown keys into 0. The ranges rely
// on both sides running in step: SDLK_c is two past SDLK_a, so it gives 0x41 + 2 = 0x43.
int MapKey(SDL_Keycode k)
{
    if (k >= SDLK_a && k <= SDLK_z)
        return HGEK_A + int(k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9)
        return HGEK_0 + int(k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return HGEK_F1 + int(k - SDLK_F1);
    // Keypad 0 is not in this range because SDL numbers it after keypad 9; the switch below
    // handles it.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return 0x61 + int(k - SDLK_KP_1);
    switch (k) {
    case SDLK_BACKSPACE: return HGEK_BACKSPACE;
    case SDLK_TAB: return HGEK_TAB;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return HGEK_ENTER;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return HGEK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return HGEK_CTRL;
    case SDLK_LALT:
    case SDLK_RALT: return HGEK_ALT;
    case SDLK_PAUSE: return 0x13;
    case SDLK_CAPSLOCK: return 0x14;
    case SDLK_ESCAPE: return HGEK_ESCAPE;
    case SDLK_SPACE: return HGEK_SPACE;
    case SDLK_PAGEUP: return HGEK_PGUP;
    case SDLK_PAGEDOWN: return HGEK_PGDN;
    case SDLK_END: return HGEK_END;
    case SDLK_HOME: return HGEK_HOME;
    case SDLK_LEFT: return HGEK_LEFT;
    case SDLK_UP: return HGEK_UP;
    case SDLK_RIGHT: return HGEK_RIGHT;
    case SDLK_DOWN: return HGEK_DOWN;
    case SDLK_PRINTSCREEN: return 0x2C;
    case SDLK_INSERT: return HGEK_INSERT;
    case SDLK_DELETE: return HGEK_DELETE;
    case SDLK_KP_0: return 0x60;
    case SDLK_KP_MULTIPLY: return 0x6A;
    case SDLK_KP_PLUS: return 0x6B;
    case SDLK_KP_MINUS: return 0x6D;
    case SDLK_KP_PERIOD: return 0x6E;
    case SDLK_KP_DIVIDE: return 0x6F;
    case SDLK_SEMICOLON: return 0xBA;
    case SDLK_EQUALS: return 0xBB;
    case SDLK_COMMA: return 0xBC;
    case SDLK_MINUS: return 0xBD;
    case SDLK_PERIOD: return 0xBE;
    case SDLK_SLASH: return 0xBF;
    case SDLK_BACKQUOTE: return 0xC0;
    case SDLK_LEFTBRACKET: return 0xDB;
    case SDLK_BACKSLASH: return 0xDC;
    case SDLK_RIGHTBRACKET: return 0xDD;
    case SDLK_QUOTE: return 0xDE;
    }
    return 0;
}

void InputReset(Engine& e)
{
    InputState& in = e.input;
    // The script, its position and its active flag survive the reset, so a script loaded earlier
    // still plays. All the other input state returns to its defaults.
    std::vector<hgeScriptEvent> script = std::move(in.script);
    size_t next = in.nextEvent;
    bool active = in.scriptActive;
    in = InputState();
    in.script = std::move(script);
    in.nextEvent = next;
    in.scriptActive = active;
    if (e.window) {
        in.liveOver = SDL_GetMouseFocus() == e.window;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        float lx = float(x), ly = float(y);
        // SDL_GetMouseState gives window coordinates, unlike the mouse events, so they are
        // converted here. Without a renderer they are used as they are.
        if (e.renderer)
            SDL_RenderWindowToLogical(e.renderer, x, y, &lx, &ly);
        // Live state and snapshot are both filled, so the position is right even before the first
        // frame begins.
        in.liveX = in.x = lx;
        in.liveY = in.y = ly;
        in.over = in.liveOver;
    }
}

void InputHandleEvent(Engine& e, const SDL_Event& ev)
{
    InputState& in = e.input;
    if (in.scriptActive)
        return; // a scripted run is driven by its script alone
    switch (ev.type) {
    case SDL_MOUSEMOTION:
        // The renderer has already turned the position into logical pixels.
        in.liveX = float(ev.motion.x);
        in.liveY = float(ev.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // The press carries its own position, so the click lands where it was made even if no
        // motion event came before it.
        in.liveX = float(ev.button.x);
        in.liveY = float(ev.button.y);
        Press(in, MouseCode(ev.button.button));
        break;
    case SDL_MOUSEBUTTONUP:
        Release(in, MouseCode(ev.button.button));
        break;
    case SDL_KEYDOWN: {
        int code = MapKey(ev.key.keysym.sym);
        if (code)
            Press(in, code); // repeats too: they suit Backspace and the arrows
        break;
    }
    case SDL_KEYUP:
        Release(in, MapKey(ev.key.keysym.sym));
        break;
    case SDL_TEXTINPUT: {
        // Only the first byte of the UTF-8 text is looked at. Bytes from 128 up begin a non-ASCII
        // character and are ignored.
        unsigned char c = (unsigned char)ev.text.text[0];
        if (c > 0 && c < 128)
            in.pendingChar = c;
        break;
    }
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_ENTER)
            in.liveOver = true;
        else if (ev.window.event == SDL_WINDOWEVENT_LEAVE)
            in.liveOver = false;
        break;
    }
}

void InputFocusLost(Engine& e)
{
    // Releases that happen while another window has the focus never arrive.
    InputState& in = e.input;
    if (in.scriptActive)
        return;
    // Without this a key held while switching windows would stay down. Presses already marked in
    // pressedSince still show for one frame, and a script's held buttons are not affected.
    memset(in.liveDown, 0, sizeof in.liveDown);
}

void InputBeginFrame(Engine& e)
{
    InputState& in = e.input;
    // Stops at the first event of a later frame, so the script must be sorted. With events at
    // frames 0, 3, 3 and 7, frame 3 plays both middle ones and leaves the last; events whose frame
    // has passed are played at once.
    while (in.nextEvent < in.script.size() && in.script[in.nextEvent].frame <= e.frameIndex)
        ApplyScriptEvent(e, in.script[in.nextEvent++]);

    in.x = in.liveX;
    in.y = in.liveY;
    in.over = in.liveOver;
    for (int i = 0; i < 256; i++)
        in.down[i] = in.liveDown[i] || in.pressedSince[i];
    in.key = in.pendingKey;
    in.chr = in.pendingChar;
    // Cleared only after the copy above. A held key therefore stays down through liveDown, while
    // key and chr are reported for a single frame unless a new event arrives.
    memset(in.pressedSince, 0, sizeof in.pressedSince);
    in.pendingKey = 0;
    in.pendingChar = 0;
}

} // namespace mwt_engine

using namespace mwt_engine;

void HGE::Input_GetMousePos(float* x, float* y)
{
    if (x)
        *x = gEngine->input.x;
    if (y)
        *y = gEngine->input.y;
}

void HGE::Input_SetMousePos(float x, float y)
{
    Engine& e = *gEngine;
    // The snapshot changes at once for the current frame, and the live state with it, or the next
    // frame would bring the old position back.
    e.input.x = e.input.liveX = x;
    e.input.y = e.input.liveY = y;
    // Moves the real cursor along, in window coordinates. A scripted run leaves the user's mouse
    // alone.
    if (e.window && e.renderer && !e.input.scriptActive) {
        int wx = 0, wy = 0;
        SDL_RenderLogicalToWindow(e.renderer, x, y, &wx, &wy);
        SDL_WarpMouseInWindow(e.window, wx, wy);
    }
}

bool HGE::Input_IsMouseOver()
{
    // Scripts have no event for entering the window, so the mouse counts as over it for as long as
    // one is active.
    return gEngine->input.scriptActive || gEngine->input.over;
}

bool HGE::Input_GetKeyState(int key)
{
    // Reads the snapshot, so the answer stays the same through a frame even when events arrive.
    // Codes outside 1 to 255 count as up.
    return key > 0 && key < 256 && gEngine->input.down[key];
}

int HGE::Input_GetKey()
{
    // Reading does not use the key up: every call within the frame returns the same one.
    return gEngine->input.key;
}

int HGE::Input_GetChar()
{
    return gEngine->input.chr;
}

void HGE::Input_SetTestState(float mx, float my, bool mouseOver, bool left, bool right, int key, int chr)
{
    InputState& in = gEngine->input;
    // The position, the hover and the buttons last until changed; the key
    // and the character belong to this frame only.
    in.x = in.liveX = mx;
    in.y = in.liveY = my;
    in.over = in.liveOver = mouseOver;
    in.down[HGEK_LBUTTON] = in.liveDown[HGEK_LBUTTON] = left;
    in.down[HGEK_RBUTTON] = in.liveDown[HGEK_RBUTTON] = right;
    // Only the snapshot is set, so the next InputBeginFrame replaces both values with whatever is
    // pending.
    in.key = key;
    in.chr = chr;
}

bool HGE::Input_LoadScript(const char* file)
{
    if (!file)
        return false;
    std::string path = ResolvePath(file);
    std::ifstream f(path);
    if (path.empty() || !f)
        return ReportError(*gEngine, "cannot read the input script %s", file);
    std::vector<hgeScriptEvent> events;
    std::string line;
    int number = 0;
    while (std::getline(f, line)) {
        number++;
        // getline leaves the '\r' of a Windows line ending in place; it is dropped so that error
        // messages show the plain line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        hgeScriptEvent ev;
        bool ok = false;
        // One unreadable line rejects the whole file. The events are gathered locally, so the
        // script set before stays in force.
        if (!ParseScriptLine(line, ev, ok))
            return ReportError(*gEngine, "%s:%d: cannot read \"%s\"", file, number, line.c_str());
        if (ok)
            events.push_back(ev);
    }
    Input_SetScript(events);
    return true;
}

void HGE::Input_SetScript(const std::vector<hgeScriptEvent>& events)
{
    InputState& in = gEngine->input;
    in.script = events;
    // Events play in frame order; equal frames keep their order in the file.
    std::stable_sort(in.script.begin(), in.script.end(),
                     [](const hgeScriptEvent& a, const hgeScriptEvent& b) { return a.frame < b.frame; });
    in.nextEvent = 0;
    // An empty list switches scripting off and lets real events through again.
    in.scriptActive = !in.script.empty();
    // Real releases are ignored while a script is active, so a button held at this moment would
    // otherwise stay down for the whole run.
    memset(in.liveDown, 0, sizeof in.liveDown);
}
