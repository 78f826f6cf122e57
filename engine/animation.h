// A sprite with frames: a strip of equal rectangles laid left to right from
// the first frame's rectangle. When the strip reaches the texture's right
// edge it continues on the next row of the texture, at its left edge (x 0,
// one frame height lower). The first row holds floor((texture width - first
// x) / w) frames, every later row floor(texture width / w), at least one.
#pragma once

#include "sprite.h"

// Play modes: 0 plays forward once and stops on the last frame, 4 loops.
// Other mode bits are ignored. A new animation loops and is stopped on frame 0.
#define HGEANIM_FWD 0
#define HGEANIM_LOOP 4

class hgeAnimation : public hgeSprite {
public:
    hgeAnimation(HTEXTURE tex, int nframes, float FPS, float x, float y, float w, float h);

    void Play(); // from the first frame
    void Stop() { playing = false; }
    void Resume() { playing = true; }
    // Advances at the frame rate only while playing: looping wraps, once-mode
    // stops (not playing) as it reaches the last frame.
    void Update(float fDeltaTime);
    bool IsPlaying() const { return playing; }

    void SetMode(int m) { mode = m; }
    void SetSpeed(float FPS) { fps = FPS; } // 0 or less: Update does not advance
    // Shows frame n at once, also while stopped; n is taken modulo the frame
    // count in every mode (negative n too).
    void SetFrame(int n);
    void SetFrames(int n); // at least 1; the current frame is kept if it still exists

    int GetMode() const { return mode; }
    float GetSpeed() const { return fps; }
    int GetFrame() const { return curFrame; }
    int GetFrames() const { return frameCount; }

private:
    void ShowFrame(int n);

    float firstX, firstY; // the first frame's rectangle corner
    float frameW, frameH;
    int frameCount;
    int curFrame = 0;
    int mode = HGEANIM_LOOP;
    bool playing = false;
    float fps;
    float sinceFrame = 0; // time since the current frame was shown
};
