// The 2D engine layer: one flat interface on SDL2.
//
// The game talks to one engine object, obtained with hgeCreate(). It owns the
// window, the frame loop, input, drawing, textures, resource packs, the INI
// file and the log. The implementation is split by concern:
//   system.cpp     states, initiate/start/shutdown, the frame loop, timer, random
//   graphics.cpp   scenes, quads, lines, textures, screenshots, on one of two
//                  renderer backends (accelerated.cpp, software.cpp)
//   input.cpp      mouse and keyboard snapshot, test input, input scripts
//   resources.cpp  name resolution, packs, resource loading
//   inilog.cpp     INI file and log file
// See README.md beside this file for the behaviour and the file formats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef uint32_t DWORD;
typedef uint32_t HTEXTURE; // 0 means "no texture"

// Packed colours are 0xAARRGGBB.
#define ARGB(a, r, g, b) ((DWORD(a) << 24) + (DWORD(r) << 16) + (DWORD(g) << 8) + DWORD(b))
#define GETA(col) ((col) >> 24)
#define GETR(col) (((col) >> 16) & 0xFF)
#define GETG(col) (((col) >> 8) & 0xFF)
#define GETB(col) ((col)&0xFF)

// Blend values of sprites, animations and quads. 2 is the default: the colour
// multiplies the texture and alpha blends. 0 adds (colour times alpha is added
// to what is below): a glow.
#define BLEND_ALPHAADD 0
#define BLEND_ALPHABLEND 2
#define BLEND_DEFAULT BLEND_ALPHABLEND

// Frame rate value: tie frames to the display refresh.
#define HGEFPS_VSYNC (-1)

typedef bool (*hgeCallback)();

enum hgeBoolState {
    HGE_WINDOWED = 1,   // true: a window; false: desktop full screen at the same size
    HGE_USESOUND = 2,   // accepted and ignored: the engine has no sound of its own
    HGE_SHOWSPLASH = 3, // accepted and ignored: the engine shows no splash
    HGE_HIDEMOUSE = 4,  // hide the system cursor over the window (default true)
};

enum hgeFuncState {
    HGE_FRAMEFUNC = 10,     // called once per frame; returning true ends the loop
    HGE_RENDERFUNC = 11,    // called after every frame function that returned false
    HGE_FOCUSLOSTFUNC = 12, // the window lost the focus (between frames)
    HGE_FOCUSGAINFUNC = 13, // the window regained the focus (between frames)
    HGE_EXITFUNC = 14,      // the window was closed; returning false keeps it open
};

enum hgeIntState {
    HGE_SCREENWIDTH = 20,
    HGE_SCREENHEIGHT = 21,
    HGE_FPS = 22, // HGEFPS_VSYNC, 0 for unlimited, or a frame cap in Hz
};

enum hgeStringState {
    HGE_TITLE = 30,   // window title
    HGE_ICON = 31,    // window icon: a picture file name, resolved like any resource
    HGE_INIFILE = 32, // the INI file; reads and writes work before initiation
    HGE_LOGFILE = 33, // the log file; started afresh when set
};

// Mouse buttons as keys, and the Windows virtual-key numbers the game uses.
enum {
    HGEK_LBUTTON = 0x01,
    HGEK_RBUTTON = 0x02,
    HGEK_MBUTTON = 0x04,
    HGEK_BACKSPACE = 0x08,
    HGEK_TAB = 0x09,
    HGEK_ENTER = 0x0D,
    HGEK_SHIFT = 0x10,
    HGEK_CTRL = 0x11,
    HGEK_ALT = 0x12,
    HGEK_ESCAPE = 0x1B,
    HGEK_SPACE = 0x20,
    HGEK_PGUP = 0x21,
    HGEK_PGDN = 0x22,
    HGEK_END = 0x23,
    HGEK_HOME = 0x24,
    HGEK_LEFT = 0x25,
    HGEK_UP = 0x26,
    HGEK_RIGHT = 0x27,
    HGEK_DOWN = 0x28,
    HGEK_INSERT = 0x2D,
    HGEK_DELETE = 0x2E,
    HGEK_0 = 0x30, // 0x30..0x39 digits, 0x41..0x5A letters
    HGEK_A = 0x41,
    HGEK_F1 = 0x70, // 0x70..0x7B F1..F12
};

// One corner of a quad: position in screen pixels, packed colour, texture
// coordinates in 0..1.
struct hgeVertex {
    float x, y;
    float z;
    DWORD col;
    float tx, ty;
};

// A quad with corners in the order top-left, top-right, bottom-right,
// bottom-left; tex 0 draws an untextured quad in the vertex colours.
struct hgeQuad {
    hgeVertex v[4];
    HTEXTURE tex;
    int blend;
};

// One timed step of an input script (see README.md, "Driving the game").
struct hgeScriptEvent {
    int frame = 0;
    enum Kind { Move, Press, Release, Key, Char, Screenshot, Close } kind = Move;
    float x = 0, y = 0; // Move
    int code = 0;       // Press/Release: HGEK_LBUTTON or HGEK_RBUTTON; Key: key code; Char: character
    std::string file;   // Screenshot: PNG file name
};

class HGE {
public:
    // The engine object is a single shared instance; every hgeCreate() adds a
    // reference and every Release() drops one.
    void Release();

    // --- system (system.cpp) ---
    bool System_Initiate();
    void System_Shutdown();
    bool System_Start();
    const char* System_GetErrorMessage();
    void System_Log(const char* text); // one line, written exactly as given

    void System_SetState(hgeBoolState state, bool value);
    void System_SetState(hgeFuncState state, hgeCallback value);
    void System_SetState(hgeIntState state, int value);
    void System_SetState(hgeStringState state, const char* value);
    bool System_GetState(hgeBoolState state);
    hgeCallback System_GetState(hgeFuncState state);
    int System_GetState(hgeIntState state);
    const char* System_GetState(hgeStringState state);

    // --- INI file (inilog.cpp); the file is read and written at every call ---
    void Ini_SetInt(const char* section, const char* name, int value);
    int Ini_GetInt(const char* section, const char* name, int def_val);
    void Ini_SetFloat(const char* section, const char* name, float value);
    float Ini_GetFloat(const char* section, const char* name, float def_val);
    void Ini_SetString(const char* section, const char* name, const char* value);
    std::string Ini_GetString(const char* section, const char* name, const char* def_val);

    // --- random numbers (system.cpp) ---
    void Random_Seed(int seed = 0); // 0 seeds from the clock
    int Random_Int(int min, int max); // both bounds inclusive
    float Random_Float(float min, float max);
    // Tests: the next Random_Int calls return these values in order (each
    // clamped into the call's range), then the generator takes over again.
    void Random_Script(const std::vector<int>& values);

    // --- timer (system.cpp) ---
    float Timer_GetTime();  // seconds since System_Start
    float Timer_GetDelta(); // real time of the last frame, not clamped
    int Timer_GetFPS();
    // Tests and scripted runs: every frame lasts exactly dt seconds (0: real time).
    void Timer_SetFixedDelta(float dt);

    // --- input (input.cpp); sampled once per frame, before the frame function ---
    void Input_GetMousePos(float* x, float* y); // logical screen pixels
    void Input_SetMousePos(float x, float y);
    bool Input_IsMouseOver();
    bool Input_GetKeyState(int key); // held now
    int Input_GetKey();  // key pressed this frame (mouse presses report 1 or 2), 0 for none
    int Input_GetChar(); // character typed this frame (ASCII), 0 for none
    // Tests: replace the current frame's snapshot directly.
    void Input_SetTestState(float mx, float my, bool mouseOver, bool left, bool right, int key = 0, int chr = 0);
    // Load an input script; the loop then plays it frame by frame.
    bool Input_LoadScript(const char* file);
    void Input_SetScript(const std::vector<hgeScriptEvent>& events);

    // --- graphics (graphics.cpp) ---
    bool Gfx_BeginScene();
    void Gfx_EndScene();
    void Gfx_Clear(DWORD color);
    void Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color = 0xFFFFFFFF, float z = 0.5f);
    void Gfx_RenderQuad(const hgeQuad* quad);
    // Tests: save the last finished frame as a PNG; read one pixel (0xAARRGGBB)
    // of the frame being drawn or, after Gfx_EndScene, of the last frame.
    bool Gfx_SaveScreenshot(const char* file);
    DWORD Gfx_GetPixel(int x, int y);

    // A texture file read through the resource lookup (packs, then disk).
    // 0 when it cannot be found or decoded.
    HTEXTURE Texture_Load(const char* filename, DWORD size = 0, bool bMipmap = false);
    // A texture from 0xAARRGGBB pixels, rows top to bottom (tools and tests).
    HTEXTURE Texture_FromPixels(const DWORD* pixels, int width, int height);
    void Texture_Free(HTEXTURE tex);
    int Texture_GetWidth(HTEXTURE tex, bool bOriginal = false);
    int Texture_GetHeight(HTEXTURE tex, bool bOriginal = false);

    // --- resources (resources.cpp) ---
    // Attach a password-protected pack; a missing file, a corrupt archive or
    // a wrong password is passed over (false).
    bool Resource_AttachPack(const char* filename, const char* password = nullptr);
    void Resource_RemovePack(const char* filename);
    void Resource_RemoveAllPacks();
    // The bytes of a named resource: the attached packs first, in the order
    // they were attached, then the working directory. False when not found.
    bool Resource_Load(const char* filename, std::vector<unsigned char>& data);
};

HGE* hgeCreate(int ver);

// The one name-resolution function. Every file the game opens goes through it.
// A name uses backslashes and Windows letter case, relative to the working
// directory or absolute; the result is the real path on disk with '/' and the
// letter case of the files found, or "" when there is no such file. A name
// with an empty folder part ("Lng\\Lng_Menu.lng") finds nothing.
// For a file about to be created (forWriting), the existing folders are
// matched, doubled separators are folded, and a missing last part is kept as
// given; "" only when a folder is missing.
std::string ResolvePath(const char* name, bool forWriting = false);
