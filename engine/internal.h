// Private state shared by the engine's source files. Not part of the public
// interface: the game and the helper classes include hge.h only.
#pragma once

#include "hge.h"

#include <SDL.h>
#include <sys/stat.h>
#include <zip.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace mwt_engine {

struct Backend; // backend.h
namespace soft {
class FrameDrawer; // softraster.h
}

// A decoded picture: width x height pixels in 0xAARRGGBB rows, no padding
// (bytes B,G,R,A in memory); or, with redFirst, in 0xAABBGGRR rows (bytes
// R,G,B,A), the order the accelerated backend's textures keep.
struct Picture {
    int width = 0, height = 0;
    bool opaque = false; // no pixel with alpha below 255
    bool redFirst = false;
    std::unique_ptr<uint32_t[]> pixels;
};

struct TextureInfo {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool opaque = false; // no pixel with alpha below 255
    // Software backend: the picture itself (taken over from the decoder, not
    // copied) for the engine's own rasteriser; no SDL texture is made then.
    std::unique_ptr<uint32_t[]> pixels;
};

// Reading ahead (resources.cpp): once a pack is attached, a few worker
// threads decrypt its entries into memory, so that Resource_Load mostly finds
// the bytes ready. Each worker reads through a zip_t of its own (libzip
// handles are not shared between threads); the pack's own `archive` is used
// by the calling thread only. Guarded by ReadAhead::mutex.
struct PackJobs {
    enum class Entry : unsigned char {
        Direct,  // read on the calling thread: not queued, handed over once, or a worker failed
        Queued,  // waiting for a worker
        Reading, // a worker is reading it now
        Ready,   // read: the bytes wait in `bytes`
    };
    // The archive as attached; a worker opens it again and reads only when
    // it is still that same file.
    std::string path, password;
    bool hasPassword = false;
    struct stat file = {};

    std::vector<Entry> state;                      // by entry index
    // By entry index, while Ready; and a picture read while attaching, while
    // it waits Queued for a worker to decode it.
    std::vector<std::vector<unsigned char>> bytes;
    // By entry index, while Ready: a picture entry the worker also decoded
    // (its bytes are then dropped).
    std::vector<Picture> pictures;
    int maxSide = 0; // the largest picture side the renderer takes
    bool redFirst = false; // pictures are decoded in the renderer's byte order (Picture::redFirst)
    std::vector<zip_uint64_t> order;               // the entries to read ahead, in archive order
    size_t next = 0;                               // the first of `order` no worker has looked at
    int reading = 0;                               // workers reading an entry of this pack now
    std::vector<zip_t*> idle;                      // the workers' handles between two reads
};

struct Pack {
    std::string name;     // as given to Resource_AttachPack
    std::string path;     // as found on disk
    zip_uint64_t bytes = 0; // the pack file's size
    zip_t* archive = nullptr;
    // Entry names folded to lower case with '/' separators -> entry index.
    std::unordered_map<std::string, zip_uint64_t> index;
    std::unique_ptr<PackJobs> jobs; // null when nothing is read ahead
};

// The engine's one pool of read-ahead workers, started with the first pack
// that has entries to read and joined at the last Release.
struct ReadAhead {
    std::mutex mutex;
    std::condition_variable work;     // workers: entries were queued, or stop
    std::condition_variable done;     // a worker finished reading an entry
    // Packs with entries no worker has looked at: in attach order, but a
    // pack the game reads from before the workers got to it goes first.
    std::vector<PackJobs*> queue;
    std::vector<std::thread> threads;
    bool stop = false;
    // Pixel bytes of pictures decoded ahead and not yet taken: the workers
    // decode only while this stays within `pictureBudget` (set as a pack is
    // queued: on the software path a picture taken becomes the texture
    // itself, so what is decoded ahead costs nothing extra once it is loaded;
    // the accelerated one frees it after the upload).
    size_t decodedBytes = 0;
    size_t pictureBudget = 0;
    // Pictures read while the budget had no room: their bytes wait Ready,
    // and a worker decodes them as soon as taking pictures makes room.
    std::vector<std::pair<PackJobs*, zip_uint64_t>> deferred;
};
constexpr size_t SoftwarePictureBudget = size_t(128) << 20;
constexpr size_t AcceleratedPictureBudget = size_t(48) << 20;

struct InputState {
    // Live state, changed by events (or the script) between frames.
    float liveX = 0, liveY = 0;
    bool liveOver = false;
    bool liveDown[256] = {};
    bool pressedSince[256] = {}; // pressed since the last snapshot
    int pendingKey = 0, pendingChar = 0;

    // The snapshot the game reads during one frame.
    float x = 0, y = 0;
    bool over = false;
    bool down[256] = {};
    int key = 0, chr = 0;

    // Input script.
    std::vector<hgeScriptEvent> script;
    size_t nextEvent = 0;
    bool scriptActive = false;
    std::vector<std::string> shotsThisFrame;
};

struct Engine {
    int refs = 0;
    HGE api; // the object handed out by hgeCreate (it has no data of its own)

    // States.
    bool windowed = true, useSound = true, showSplash = true, hideMouse = true;
    hgeCallback frameFunc = nullptr, renderFunc = nullptr, focusLostFunc = nullptr,
                focusGainFunc = nullptr, exitFunc = nullptr;
    int screenWidth = 800, screenHeight = 600, fps = 0;
    std::string title = "Game", icon, iniFile, logFile;

    std::string error;

    // Window and renderer.
    bool initiated = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    const Backend* backend = nullptr; // how frames are drawn, chosen at initiate (backend.h)
    bool ownDisplayMode = false; // full screen in a display mode of the logical size (no scaled copy)
    bool vsync = false;        // the renderer presents on the vertical retrace
    bool vsyncChecked = false; // the retrace was seen to hold frames back (or not)
    bool running = false;
    bool closeRequested = false;

    // Timer.
    float fixedDelta = 0;
    double time = 0;
    float delta = 0;
    int framesPerSecond = 0;
    long frameIndex = 0;

    // Random numbers.
    uint64_t rngState = 0;
    bool seeded = false;
    std::deque<int> randomScript;

    // Input.
    InputState input;

    // Graphics.
    std::unordered_map<HTEXTURE, TextureInfo> textures;
    HTEXTURE nextTexture = 1;
    bool inScene = false;
    bool keepFrames = false;     // copy every finished frame (pixel reads, screenshots)
    bool keepThisFrame = false;  // copy the frame now being drawn (a scripted screenshot)
    SDL_Surface* lastFrame = nullptr;
    // Accelerated backend: the quads not yet sent, as runs that share a
    // texture, blend mode and filter (accelerated.cpp). Normally one run is
    // held; at the start of a frame, while the frame's clear is still
    // waiting, the opaque pictures drawn first are held as well, so that the
    // clear is left out when they cover the whole output.
    struct Run {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_ScaleMode scale = SDL_ScaleModeLinear;
        size_t firstVertex = 0, firstIndex = 0; // indices count from firstVertex
    };
    std::vector<Run> batchRuns;
    std::vector<SDL_Vertex> batchVerts;
    std::vector<int> batchIndices;
    bool clearPending = false;   // the frame's clear is not sent yet
    DWORD clearColour = 0;       // ... and clears to this
    bool holdingCovers = false;  // the held runs are all opaque rectangles
    std::vector<SDL_FRect> covers; // ... covering these parts of the screen
    bool noBars = false;         // the logical screen fills the output (no letterbox bars)
    bool unscaled = false;       // ... at one output pixel per logical pixel
    // Software backend: quads are drawn into the pixels of softPresent, a
    // streaming texture at the logical size, by softraster.cpp; softFrame
    // is an ARGB8888 surface over them while the texture is locked.
    SDL_Surface* softFrame = nullptr;
    SDL_Texture* softPresent = nullptr;
    // What is asked for is recorded there and drawn into the frame before
    // the frame is presented or read (software.cpp owns it).
    soft::FrameDrawer* softDrawer = nullptr;

    // Resources.
    std::vector<Pack> packs;
    ReadAhead readAhead;

    // Log.
    FILE* log = nullptr;
    bool logFailed = false; // a write failed and stderr was told
};

// The current engine object (null before the first hgeCreate).
extern Engine* gEngine;

// error.cpp: every failure the engine reports goes through here. The text
// (printf-style) becomes the error message that System_GetErrorMessage
// gives, and "engine: <text>" is written as one line to stderr and, while
// one is open, to the log file. Returns false, for `return ReportError(...)`.
bool ReportError(Engine& e, const char* format, ...) __attribute__((format(printf, 2, 3)));

// graphics.cpp
void GraphicsShutdown(Engine& e);
// Puts the window into full screen or back into a window, as e.windowed says.
void ApplyFullscreen(Engine& e);
// How full screen shows a logical screen of w x h on a display whose desktop
// is `desktop` and that offers `modes`: true with the mode to switch to when
// one has exactly that size and the desktop has not (the frame is then shown
// at its own size and the monitor scales it); false for the desktop's own
// size, with the frame scaled up and letterboxed by the renderer.
bool ChooseFullscreenMode(int w, int h, const SDL_DisplayMode& desktop, const std::vector<SDL_DisplayMode>& modes,
                          SDL_DisplayMode& chosen);
void ApplyIcon(Engine& e);

// input.cpp
void InputReset(Engine& e);                     // at initiate
void InputHandleEvent(Engine& e, const SDL_Event& ev);
void InputFocusLost(Engine& e);
void InputBeginFrame(Engine& e);                // script events due, then the snapshot
int MapKey(SDL_Keycode key);                    // SDL key -> virtual-key number, 0 if none

// resources.cpp
void ResourceShutdown(Engine& e); // closes the packs and joins the read-ahead workers

// No game file in a pack is larger than this; a record claiming more is damaged.
constexpr zip_uint64_t MaxEntryBytes = zip_uint64_t(256) << 20;
// Pictures: no side beyond the renderer's maximum texture size, and never
// beyond MaxPictureSide (the renderer may report no limit, or one far past
// what a game picture needs); the window icon no side beyond MaxIconSide.
constexpr int MaxPictureSide = 8192;
constexpr int MaxIconSide = 256;
int MaxTextureSide(const Engine& e);
// The width and height a PNG or JPEG file's header gives, without decoding
// it; false for anything else.
bool PictureSize(const unsigned char* bytes, size_t size, int& width, int& height);
// picture.cpp: decodes a PNG or JPEG straight into a Picture (with its
// bytes R,G,B,A when redFirst); false (and no decoding at all) when it is
// neither, or when a side is 0 or larger than maxSide. Any thread may call
// it.
bool DecodePicture(const std::vector<unsigned char>& bytes, int maxSide, Picture& out, bool redFirst = false);
bool PictureOpaque(const uint32_t* pixels, size_t count);
// A resource for Texture_Load: the picture as a read-ahead worker decoded it
// when there is one (picture.pixels set), else the file's bytes.
bool LoadPictureResource(Engine& e, const char* filename, std::vector<unsigned char>& bytes, Picture& picture);

// system.cpp
constexpr double MaxFrameDelta = 0.1; // seconds: the most one frame may report
double FramePeriod(int fps, bool vsync, float fixedDelta);
double NextDeadline(double lastDeadline, double period, double now);
float FrameDelta(double elapsed, float fixedDelta);
bool NoDisplayFound(const char* driver, bool askedFor);
bool RetraceHoldsFrames(std::vector<double> intervals, int refreshHz);
// Which path draws, from the renderer SDL made (its name, null for none),
// the OpenGL driver's renderer string (null or "" when unknown) and the
// MWT_ACCELERATED setting: the accelerated one, unless there is none or an
// OpenGL driver draws on the CPU and the setting is not "1". `log` is what
// the engine says of it after "engine: drawing ".
struct RendererChoice {
    bool accelerated = false;
    std::string log;
};
RendererChoice ChooseRenderer(const char* renderer, const char* glRenderer, const char* forceAccelerated);
// Whether the MWT_ACCELERATED setting keeps the accelerated renderer ("1").
bool AcceleratedKept(const char* setting);
// Whether the device folder (/dev) holds a graphics device an OpenGL driver
// could draw on: a DRM node (dri/card*, dri/renderD*), an NVIDIA node
// (nvidia*) or WSL's GPU (dxg). Without one every OpenGL driver draws on
// the CPU, and the engine draws in software without loading one.
bool GraphicsDevicePresent(const char* devFolder);
// The device folder System_Initiate looks in: "/dev" (tests point it at a
// folder of their own).
extern std::string gDeviceFolder;

// inilog.cpp
void OpenLog(Engine& e);
void CloseLog(Engine& e);

} // namespace mwt_engine
