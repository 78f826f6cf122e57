// A drawn play field for the drawing tests: the engine initiated headless at
// one of the three screen sizes with the real catalogue and the English
// texts, a level's settings and board set by the test, and frames rendered
// through the play field's and the tutorial window's draw routines, read
// back pixel by pixel.
#pragma once

#include "BoardFixture.h"

#include "main.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace draw_test {

// Board geometry of a layout, worked out by hand from its screen size.
struct Layout {
    int W, H;
    int OriginX, OriginY, TS, TZ;
};
inline const Layout Layouts[] = {
    {1280, 720, 243, 41, 59, 56},
    {1024, 768, 115, 65, 59, 56},
    {800, 600, 76, 47, 47, 46},
};
std::string LayoutName(const ::testing::TestParamInfo<Layout>& info);

// The pixels that differ between two frames, as a box (inclusive).
struct Box {
    int x1 = INT_MAX, y1 = INT_MAX, x2 = -1, y2 = -1;
    int count = 0;
    bool Empty() const { return count == 0; }
};
std::ostream& operator<<(std::ostream& out, const Box& b);

// Hides a catalogue handle (the drawing skips a null one) for its lifetime.
template <class T> class Hidden {
public:
    explicit Hidden(T*& slot) : slot(slot), kept(slot) { slot = nullptr; }
    ~Hidden() { slot = kept; }
    Hidden(const Hidden&) = delete;
    Hidden& operator=(const Hidden&) = delete;

private:
    T*& slot;
    T* kept;
};

// Red, green, blue of a packed colour and their sum.
int R(DWORD c);
int G(DWORD c);
int B(DWORD c);
int Sum(DWORD c);

class DrawnField : public ::testing::Test {
protected:
    // Initiates the engine at W x H, loads the catalogue, the play field and
    // the tutorial window, and puts a quiet level on screen: objective 0 in
    // the given theme, the board all rocks at rest, full opacity, no bars,
    // no icons, no tutorial page.
    void Start(int W, int H, int theme = 3);
    void TearDown() override;

    // One rendered frame of DrawGame and DrawTutWnd (mouse as last set).
    void Render();
    DWORD Pixel(int x, int y) { return hge->Gfx_GetPixel(x, y); }
    // The whole last frame.
    std::vector<DWORD> Frame();
    // Where a handle draws: the frame with it and without it, compared.
    template <class T> Box DrawnBy(T*& slot)
    {
        Render();
        const std::vector<DWORD> with = Frame();
        {
            Hidden<T> hide(slot);
            Render();
        }
        return Changed(with, Frame());
    }
    Box Changed(const std::vector<DWORD>& a, const std::vector<DWORD>& b) const;
    // The mouse for the next frames: the engine's position (the game hits
    // 10 px left of and 3 px above it) and the two buttons.
    void Mouse(float x, float y, bool left = false, bool right = false);
    // With MWT_KEEP_SHOTS set, saves the last frame there as <name>.png.
    void Shot(const std::string& name);

    int W = 0, H = 0;
    bool DrawField = true; // false: Render draws the tutorial window alone

private:
    bool started = false; // this fixture made (and shuts down) the engine object
    bool hadEngine = false;
    float mx = -100, my = -100;
    bool left = false, right = false;
};

} // namespace draw_test
