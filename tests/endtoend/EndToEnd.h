// Script lines and picture measures shared by the end-to-end runs: mouse
// clicks and typing in the input script's terms, a first start's new player,
// the main menu's buttons, and brightness measures over a screenshot in the
// game's logical pixels.
#pragma once

#include "GameRun.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace e2e {

// The input script's mouse positions are the engine's; the game hit-tests
// 10 pixels left of and 3 above them.
inline std::string Move(int frame, float x, float y)
{
    return std::to_string(frame) + " move " + std::to_string(int(x + 10)) + " " + std::to_string(int(y + 3)) + "\n";
}
inline std::string ClickAt(int frame, float x, float y)
{
    return Move(frame, x, y) + std::to_string(frame + 2) + " press left\n" + std::to_string(frame + 4) +
           " release left\n";
}
inline std::string TypeChar(int frame, char c)
{
    return std::to_string(frame) + " key " + std::to_string(int(c >= 'a' && c <= 'z' ? c - 32 : c)) + "\n" +
           std::to_string(frame) + " char " + c + "\n";
}

// Script lines from `frame` on for a first start: New in the profile window,
// "Ann" typed and entered, Select; the menu is up some 60 frames later.
inline std::string NewPlayerAnn(int frame, int W, int H)
{
    const float X = float(W / 2 - 256), Y = float(H / 2 - 256);
    std::string s = ClickAt(frame, X + 148, Y + 379); // New
    s += TypeChar(frame + 10, 'A') + TypeChar(frame + 12, 'n') + TypeChar(frame + 14, 'n');
    s += std::to_string(frame + 25) + " key 13\n";
    s += ClickAt(frame + 35, X + 148, Y + 437); // Select
    return s + Move(frame + 60, 5, 5);
}

// The centre of the main menu's button i (0 the bottom one).
inline void MenuButton(int W, int H, int i, float& x, float& y)
{
    x = float(W - 220) + 100;
    y = float(H - 96 - 62 * i + (W <= 800 ? 32 : 0)) + 27;
}

// A screenshot measured in the game's W x H logical pixels: a full-screen
// frame scaled up (and letterboxed) to the display is mapped back.
struct LogicalShot {
    Picture pic;
    bool ok = false;
    double scale = 1, ox = 0, oy = 0;
    LogicalShot(const std::string& file, int W, int H)
    {
        ok = LoadPicture(file, pic) && pic.w > 0 && pic.h > 0;
        if (ok) {
            scale = std::min(double(pic.w) / W, double(pic.h) / H);
            ox = (pic.w - W * scale) / 2;
            oy = (pic.h - H * scale) / 2;
        }
    }
    Uint32 At(int x, int y) const
    {
        return pic.At(std::clamp(int(ox + (x + 0.5) * scale), 0, pic.w - 1),
                      std::clamp(int(oy + (y + 0.5) * scale), 0, pic.h - 1));
    }
    // Red + green + blue (0 to 765) at a logical pixel, and each channel.
    int At(int x, int y, int* r, int* g, int* b) const
    {
        const Uint32 p = At(x, y);
        *r = int((p >> 16) & 0xFF), *g = int((p >> 8) & 0xFF), *b = int(p & 0xFF);
        return *r + *g + *b;
    }
    static int Sum(Uint32 p) { return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF); }
    // Mean brightness (red + green + blue) over a rectangle.
    double Mean(int x, int y, int w, int h) const
    {
        double sum = 0;
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++)
                sum += Sum(At(i, j));
        return sum / (double(w) * h);
    }
    // Mean absolute brightness difference to another shot over a rectangle.
    double Difference(const LogicalShot& o, int x, int y, int w, int h) const
    {
        double sum = 0;
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++)
                sum += std::abs(Sum(At(i, j)) - Sum(o.At(i, j)));
        return sum / (double(w) * h);
    }
    // Pixels brighter than `level` in every channel (white text).
    int White(int x, int y, int w, int h, int level = 220) const
    {
        int n = 0;
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++) {
                const Uint32 p = At(i, j);
                n += int((p >> 16) & 0xFF) > level && int((p >> 8) & 0xFF) > level && int(p & 0xFF) > level;
            }
        return n;
    }
};

} // namespace e2e
