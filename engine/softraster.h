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
// FrameDrawer records a frame's drawing and plays it back later, in
// horizontal strips on a few threads; the pixels are the same as drawing
// every call at once on one thread.
#pragma once

#include "hge.h"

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
// by Finish. A fill drops everything recorded before it and is itself
// applied only where the opaque pictures drawn first leave pixels uncovered
// (a backdrop copied over the whole frame leaves none). Textures are held by
// pointer: finish (or drop) before a texture recorded is freed or changed.
class FrameDrawer {
public:
    explicit FrameDrawer(int threads);
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    void Quad(const Texture* tex, const hgeQuad& q, Blend blend);
    void Fill(uint32_t colour);
    void Line(float x1, float y1, float x2, float y2, uint32_t colour);
    // Nothing recorded is waiting.
    bool Idle() const { return commands.empty() && !fillPending; }
    // Draws what is recorded into t and forgets it.
    void Finish(const Target& t);
    // Forgets what is recorded without drawing it.
    void Drop();

    struct Command {
        enum class Kind : uint8_t { Quad, Textured, Line } kind;
        Blend blend;
        float top, bottom; // the rows it can touch, in frame coordinates
        Texture tex;
        hgeQuad q; // a line: v[0].x/y to v[1].x/y in v[0].col
    };
    static const int kMaxCovers = 8; // leading opaque rectangles looked at to spare the fill

private:
    void DrawStrip(int index);
    void DrawStrips(); // on any thread: takes strips until none is left
    void Work();       // a worker thread's loop

    std::vector<Command> commands;
    bool fillPending = false;
    uint32_t fillColour = 0;

    // Playing back: the strips of `target` are handed out one by one. The
    // playback's state is set before the strips are handed out (under the
    // mutex) and read by whoever takes one.
    Target target;
    Rect covers[kMaxCovers];
    int stripRows = 0, coverCount = 0;
    int stripCount = 1, nextStrip = 0, stripsDone = 0; // guarded by mutex
    long generation = 0;              // guarded by mutex: bumped per playback
    bool stop = false;                // guarded by mutex
    int threads = 1;
    std::mutex mutex;
    std::condition_variable start, finished;
    std::vector<std::thread> workers;
};

} // namespace mwt_engine::soft
