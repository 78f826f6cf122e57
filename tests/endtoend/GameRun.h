// Running the real game binary for the end-to-end tests: headless (SDL's
// offscreen driver) or on a virtual X display of a chosen size, with a
// temporary home, a fixed frame time and an input script; and reading back
// the screenshots it writes.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

using Env = std::vector<std::pair<std::string, std::string>>;

// Runs the game in its folder with the given home, script and extra
// environment (which may replace the video driver); the exit status, or -1
// when it did not end within the time limit. With `inside`, the child runs
// that function of the test program instead of the game binary (for runs
// that drive the game's own code through a frame hook).
int RunGame(const std::string& home, const std::string& script, const Env& env = {},
            const std::function<int()>& inside = nullptr);

// A virtual X display (Xvfb) of one screen size for the life of the object:
// the game picks its layout from the desktop's size. Ok() is false where no
// Xvfb can be started; Env() gives what RunGame needs to use it.
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    bool Ok() const { return pid > 0 && !name.empty(); }
    e2e::Env Env() const;

private:
    int pid = -1;
    std::string name; // ":<number>"
};

// The display a layout's run uses: SDL's offscreen driver for 800x600 (whose
// display makes the game choose that layout), a virtual X server of the
// layout's size otherwise. Ok() is false when that server did not start.
class LayoutDisplay {
public:
    LayoutDisplay(int width, int height)
    {
        if (width != 800)
            x = std::make_unique<VirtualDisplay>(width, height);
    }
    bool Ok() const { return !x || x->Ok(); }
    e2e::Env Env() const { return x ? x->Env() : e2e::Env{}; }

private:
    std::unique_ptr<VirtualDisplay> x;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<Uint32> px; // 0xAARRGGBB
    Uint32 At(int x, int y) const { return px[size_t(y) * w + x]; }
    // Sum of red, green and blue.
    int Brightness(int x, int y) const
    {
        Uint32 p = At(x, y);
        return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
    }
};
bool LoadPicture(const std::string& file, Picture& pic);

// The index of a line (-1 if none).
int Find(const std::vector<std::string>& lines, const std::string& what, int from = 0);

} // namespace e2e
