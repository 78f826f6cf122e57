// Animations: frame timing and the frame rectangles of a strip.
#include "animation.h"

#include <cmath>

// Turns elapsed time into a frame number, and that number into a texture rectangle. Play, Update,
// SetFrame and SetFrames all end in ShowFrame, which moves the current frame and the sprite's
// rectangle together. A frame count below 1 becomes 1, so the remainders taken by it never divide
// by zero.
hgeAnimation::hgeAnimation(HTEXTURE tex, int nframes, float FPS, float x, float y, float w, float h)
    : hgeSprite(tex, x, y, w, h), firstX(x), firstY(y), frameW(w), frameH(h), frameCount(nframes > 0 ? nframes : 1),
      fps(FPS)
{
}

void hgeAnimation::Play()
{
    playing = true;
    sinceFrame = 0;
    ShowFrame(0);
}

void hgeAnimation::Update(float dt)
{
    if (!playing || fps <= 0 || !(dt > 0))
        return;
    sinceFrame += dt;
    float frameTime = 1.0f / fps;
    if (sinceFrame < frameTime)
        return;
    // All frames due are taken at once and the rest is carried over: at 10 fps, 0.25 seconds give
    // two steps and leave 0.05.
    float steps = std::floor(sinceFrame / frameTime);
    sinceFrame -= steps * frameTime;
    if (mode & HGEANIM_LOOP) {
        ShowFrame(int(std::fmod(float(curFrame) + steps, float(frameCount))));
    } else if (float(curFrame) + steps >= float(frameCount - 1)) {
        ShowFrame(frameCount - 1);
        playing = false;
    } else {
        ShowFrame(curFrame + int(steps));
    }
}

void hgeAnimation::SetFrame(int n)
{
    n %= frameCount;
    if (n < 0)
        n += frameCount;
    ShowFrame(n);
}

void hgeAnimation::SetFrames(int n)
{
    frameCount = n > 0 ? n : 1;
    if (curFrame >= frameCount)
        ShowFrame(0);
}

void hgeAnimation::ShowFrame(int n)
{
    curFrame = n;
    // Frames on the first row, then on every following row of the texture.
    const float eps = 1e-3f;
    int firstRow = 1, perRow = 1;
    if (frameW > 0) {
        firstRow = int(std::floor((texW - firstX) / frameW + eps));
        perRow = int(std::floor(texW / frameW + eps));
    }
    if (firstRow < 1)
        firstRow = 1;
    if (perRow < 1)
        perRow = 1;
    float fx, fy;
    // A texture 256 wide with frames 64 wide from x 64 has firstRow 3 and perRow 4: frame 5 lands
    // at x 128, one row down.
    if (n < firstRow) {
        fx = firstX + float(n) * frameW;
        fy = firstY;
    } else {
        int rest = n - firstRow;
        fx = float(rest % perRow) * frameW;
        fy = firstY + float(1 + rest / perRow) * frameH;
    }
    SetTextureRect(fx, fy, frameW, frameH, false);
}
