// The engine's own quad rasteriser, used when SDL gave us its software
// renderer: quads are drawn straight into a 0xAARRGGBB frame in memory, which
// is presented once per frame. SDL's general triangle path costs several
// times more per pixel than these loops.
//
// Rules: a pixel is drawn when its centre lies inside the quad (left and top
// edges inclusive, right and bottom exclusive); textures are sampled at the
// nearest texel to the pixel centre (clamped to the picture); the colour
// multiplies the texture; the frame's alpha stays 255.
//
// FrameDrawer records a frame's drawing and draws it, in horizontal strips
// on a few threads, while the recording grows and at its end; the pixels are
// the same as drawing every call at once on one thread.
#pragma once

#include "hge.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace mwt_engine::soft {

struct Target {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0; // in pixels
    // Only the rows top..bottom-1 are drawn (clipped to the height); the
    // coordinates stay those of the whole frame.
    int top = 0, bottom = 1 << 30;
};

struct Texture {
    const uint32_t* pixels = nullptr; // rows of width pixels, 0xAARRGGBB
    int width = 0, height = 0;
};

// The pixels of an upright rectangle: columns x0..x1-1, rows y0..y1-1.
struct Rect {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

enum class Blend {
    Copy,  // dst = src (an opaque picture, an opaque colour)
    Alpha, // dst = src*a + dst*(1-a)
    Add,   // dst += src*a, saturated
};

// tex null: an untextured quad in the vertex colours.
void DrawQuad(const Target& t, const Texture* tex, const hgeQuad& q, Blend blend);
// Every pixel in one colour (alpha forced to 255).
void Fill(const Target& t, uint32_t colour);
// Stretched or mirrored upright pictures are drawn through a table of
// picture columns found once per quad (on by default); off, they are walked
// pixel by pixel like any other quad. The pixels are the same either way:
// tests hold the two to that.
void UseColumnTables(bool on);
// A one-pixel line, both ends included, alpha blended.
void DrawLine(const Target& t, float x1, float y1, float x2, float y2, uint32_t colour);

// The threads a frame is drawn on: MWT_RASTER_THREADS when set (1 to 16),
// else the processor count, at most 6 (a busy frame drew little faster on
// more).
int RasterThreads();

// A frame's drawing, recorded as it is asked for and drawn into the target
// in horizontal strips on a few threads. A fill drops everything recorded
// before it and is itself applied only where the opaque pictures drawn first
// leave pixels uncovered (a backdrop copied over the whole frame leaves
// none). Once Start has named the target, the worker threads draw the
// recording while it grows: each batch of calls is handed to them as it is
// complete (held back only until the opening opaque pictures are known), and
// every strip draws every call in the order recorded, so the pixels are
// those of drawing the whole frame at once. Textures are held by pointer:
// finish (or drop) before a texture recorded is freed or changed, and before
// anything else reads or writes the target.
class FrameDrawer {
public:
    explicit FrameDrawer(int threads);
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // Draws what is recorded from here on (and before) into t while the
    // recording goes on; t stays valid and untouched by others until Finish
    // or Drop.
    void Start(const Target& t);
    bool Started() const { return started; }
    void Quad(const Texture* tex, const hgeQuad& q, Blend blend);
    void Fill(uint32_t colour);
    void Line(float x1, float y1, float x2, float y2, uint32_t colour);
    // Nothing recorded is waiting.
    bool Idle() const { return commands.empty() && !fillPending; }
    // Draws the rest of what is recorded, into the target Start named (or,
    // not started, into t), waits until every strip is drawn, and forgets
    // the recording. copy: also copies the whole frame into these pixels of
    // the same size, each strip by the thread that drew it last.
    void Finish(const Target& t, const Target* copy = nullptr);
    // Forgets what is recorded without drawing the rest of it (a strip being
    // drawn is waited for).
    void Drop();

    struct Command {
        enum class Kind : uint8_t { Quad, Textured, Line } kind;
        Blend blend;
        float top, bottom; // the rows it can touch, in frame coordinates
        Texture tex;
        hgeQuad q; // a line: v[0].x/y to v[1].x/y in v[0].col
    };
    static const int kMaxCovers = 8; // leading opaque rectangles looked at to spare the fill
    static const int kBatch = 48;    // calls recorded before the workers are handed more

private:
    struct Strip {
        int drawn = 0;       // commands drawn into it
        bool filled = false; // the fill drawn into it
        bool copied = false; // copied to `copyTo` once drawn
        bool busy = false;   // a thread is drawing it
        int thread = -1;   // the thread that drew it last (its rows are in that core's cache)
        double cost = 0, lastCost = 0; // time spent drawing it this frame and the last (counter ticks)
    };
    void Record(const Command& c);
    void Decide(const Command& c); // the opening opaque pictures, while they are not known
    void Publish();                // hands everything recorded to the workers
    void Announce();               // under the mutex: news for a thread watching `news`
    bool WakeOne();                // under the mutex: true when a sleeping worker is to be woken
    bool WakeAll();                // under the mutex: true when sleeping workers are to be woken
    void WaitDrawn();              // draws and waits until every strip has drawn all handed out
    void Reset();                  // forgets the recording (nothing being drawn)
    int Claimable(int thread) const;
    bool Pending(const Strip& s) const;
    bool Settled() const;
    void DrawClaimed(int strip, int thread, std::unique_lock<std::mutex>& lock);
    void DrawStrip(int index, const Command* from, const Command* to, bool fill, bool copy);
    void Work(int thread); // a worker thread's loop

    // The recording, written by the recording thread only. The workers read
    // the first `published` commands through `base`; the storage never moves
    // while they may (it grows only after every strip has caught up).
    std::vector<Command> commands;
    bool started = false, decided = false;
    bool fillPending = false;
    uint32_t fillColour = 0;
    Rect covers[kMaxCovers];
    int coverCount = 0;

    // Guarded by mutex: what the strips draw, and the strips.
    Target target;
    const Command* base = nullptr;
    int published = 0;
    bool playFill = false; // the published recording starts with a fill
    bool copying = false;  // strips are copied to copyTo once drawn
    Target copyTo;
    bool finishing = false;
    int stripRows = 0;
    std::vector<Strip> strips;
    bool stop = false;
    int sleepers = 0; // workers waiting on `start`
    int wakes = 0;    // of them, those woken and not up yet
    int threads = 1;
    std::mutex mutex;
    std::condition_variable start, finished;
    std::vector<std::thread> workers;
    // Bumped (under the mutex) when a strip is drawn or a batch handed out:
    // the recording thread, waiting for the last strips, watches it for a
    // short while before it sleeps.
    std::atomic<unsigned> news{0};
};

} // namespace mwt_engine::soft
