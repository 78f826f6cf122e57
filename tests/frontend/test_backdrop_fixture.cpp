/*
 * Brings up a real engine for the backdrop tests and predicts which picture texel each screen
 * pixel should show. A test loads a location's two halves, draws one frame and reads pixels back;
 * the geometry here maps each pixel to a half and a texel, and the colour helpers judge whether
 * the two agree. Comparison points are chosen from the picture itself, so the halves must be
 * loaded before points are asked for. The global hge is shared throughout, so picture loading and
 * pixel reading work only between set-up and tear-down.
 */
#include "test_backdrop_fixture.h"

#include "GameGlobals.h"
#include "TestSupport.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace backdrop_test {

std::string LayoutName(const ::testing::TestParamInfo<Layout>& info)
{
    return std::to_string(info.param.W) + "x" + std::to_string(info.param.H);
}

void ResetBackdropGlobals()
{
    // Runs first, so the values assigned below stand whatever it sets.
    mwt_test::ResetGameGlobals();
    for (int i = 0; i < 4; i++) {
        StreakAlphas[i] = 0;
        SwapStreakAnim[i] = false;
    }
    BridgeAlpha = 0;
    PlayedAnim = false;
    EnabledLight1 = EnabledLight2 = EnabledLight3 = EnabledLight4 = false;
    LightEnabler = 0;
    ES = 0;
    WasFour = false;
    FallY = 0;
    Zoom = 0;
    ProjectileX = ProjectileY = 0;
    CurrentExploFrame = 0;
    currentState = gsMenu;
    LevelType = 0;
    EnvPath.clear();
    EnvSndOn = false;
    SetSoundVolume = 0;
}

// On failure the previous size and pixels stay untouched, since the members are assigned only
// after decoding succeeds.
bool Texels::Load(const char* name)
{
    std::vector<unsigned char> bytes;
    mwt_test::ArgbPicture pic;
    if (!hge->Resource_Load(name, bytes) || !mwt_test::DecodePicture(bytes.data(), bytes.size(), pic))
        return false;
    w = pic.w;
    h = pic.h;
    px = std::move(pic.px);
    return true;
}

// Coordinates past an edge take the edge texel, so MatchesTexel can ask for neighbours at -1 or
// 1024. The picture must be loaded: an empty one gives clamp an upper bound below its lower one.
unsigned Texels::At(int x, int y) const
{
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return px[size_t(y) * size_t(w) + size_t(x)];
}

// Valid for ids 1 to 13 only; the index is not checked.
HalfFiles LocationFiles(int id)
{
    static const HalfFiles files[13] = {
        {"Backdrops\\Gate\\Gate_1.png", "Backdrops\\Gate\\Gate_2.png"},
        {"Backdrops\\IceWorld\\IceWorld_1.jpg", "Backdrops\\IceWorld\\IceWorld_2.jpg"},
        {"Backdrops\\RuneStone\\RuneStone_1.jpg", "Backdrops\\RuneStone\\RuneStone_2.jpg"},
        {"Backdrops\\Icecave\\icecave_1.png", "Backdrops\\Icecave\\icecave_2.png"},
        {"Backdrops\\IceArchives\\IceArchives_1.jpg", "Backdrops\\IceArchives\\IceArchives_2.jpg"},
        {"Backdrops\\AirEntrance\\AirEntrance_1.jpg", "Backdrops\\AirEntrance\\AirEntrance_2.jpg"},
        {"Backdrops\\AirGate\\AirGate_1.jpg", "Backdrops\\AirGate\\AirGate_2.jpg"},
        {"Backdrops\\AirHall\\AirHall_1.jpg", "Backdrops\\AirHall\\AirHall_2.jpg"},
        {"Backdrops\\AirArchives\\AirArchives_1.jpg", "Backdrops\\AirArchives\\AirArchives_2.jpg"},
        {"Backdrops\\ForestGate\\ForestGate1.jpg", "Backdrops\\ForestGate\\ForestGate2.jpg"},
        {"Backdrops\\Clearing\\Clearing1.jpg", "Backdrops\\Clearing\\Clearing2.jpg"},
        {"Backdrops\\MountainGate\\MountainGate1.jpg", "Backdrops\\MountainGate\\MountainGate2.jpg"},
        {"Backdrops\\ForestFinal\\ForestFinal_1.jpg", "Backdrops\\ForestFinal\\ForestFinal_2.jpg"},
    };
    return files[id - 1];
}

void BackdropScreen::SetUp()
{
    if (!mwt_test::PacksBuilt())
        GTEST_SKIP() << "the game's packs were not built";
    ResetBackdropGlobals();
    hge = hgeCreate(0x180);
    hge->System_SetState(HGE_WINDOWED, true);
    hge->System_SetState(HGE_SCREENWIDTH, W());
    hge->System_SetState(HGE_SCREENHEIGHT, H());
    // The window mode and screen size are set before this call, which starts the engine with them.
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    LoadPreLoadingData();
    LoadGameAssets();
    InitBackdrops();
    // Seeded after loading, so any rand() calls made there cannot shift the sequence a test sees.
    srand(7);
}

void BackdropScreen::TearDown()
{
    // A skipped set-up returns before creating the engine, yet tear-down still runs.
    if (!hge)
        return;
    mwt_test::ReleaseGameEngine();
    ResetBackdropGlobals();
}

// Does not call UpdateBackdrop, so the fade and phase values a test has set are the ones
// DrawBackdrop receives.
void BackdropScreen::DrawFrame()
{
    hge->Gfx_BeginScene();
    DrawBackdrop();
    hge->Gfx_EndScene();
}

unsigned BackdropScreen::Pixel(int x, int y) const { return hge->Gfx_GetPixel(x, y); }

// Each half is taken as 1024 by 1024 texels stretched to halfW by picH. At 1280x720, pixel (700,
// 360) has its centre 60.5 right of the middle, giving half 1, tx = 96 and ty = 480; the picture's
// last 48 rows fall below the screen. At 800x600, 100 pixels are cropped on either side.
bool BackdropScreen::PictureTexel(int x, int y, int& half, int& tx, int& ty, float dx, float dy) const
{
    const float halfW = Large() ? 640.0f : 500.0f;
    const float picH = Large() ? 768.0f : float(H());
    const float mid = float(W() / 2) + dx;
    const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
    if (cx < mid - halfW || cx >= mid + halfW || cy < dy || cy >= dy + picH)
        return false;
    half = cx >= mid ? 1 : 0;
    const float left = half ? mid : mid - halfW;
    tx = int(std::floor((cx - left) / halfW * 1024.0f));
    ty = int(std::floor((cy - dy) / picH * 1024.0f));
    return true;
}

// Leaves a 3-pixel margin: at width 1280 the columns run from 3 to 1276. Needs at least two
// columns and two rows, because of the divisions.
std::vector<std::pair<int, int>> BackdropScreen::GridPoints(int columns, int rows) const
{
    std::vector<std::pair<int, int>> points;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++)
            points.push_back({3 + c * (W() - 7) / (columns - 1), 3 + r * (H() - 7) / (rows - 1)});
    return points;
}

std::vector<std::pair<int, int>> BackdropScreen::DetailPoints(const Texels halves[2]) const
{
    std::vector<std::pair<int, int>> points;
    const int gap = 6;
    for (auto [gx, gy] : GridPoints()) {
        int best = -1, bx = gx, by = gy;
        for (int y = gy - 16; y <= gy + 16; y += 2)
            for (int x = gx - 16; x <= gx + 16; x += 2) {
                // Keeps the point and its compared neighbours well inside the screen.
                if (x < gap || y < gap || x >= W() - 2 * gap || y >= H() - 2 * gap)
                    continue;
                int h0, h1, h2, tx, ty, rx, ry, dx, dy;
                // Both corners must lie in one half, so that all three texels can be read from the
                // same picture.
                if (!PictureTexel(x - gap, y - gap, h0, tx, ty) || !PictureTexel(x + gap, y + gap, h1, rx, ry) ||
                    h0 != h1)
                    continue;
                PictureTexel(x, y, h0, tx, ty);
                PictureTexel(x + gap, y, h1, rx, ry);
                PictureTexel(x, y + gap, h2, dx, dy);
                const Texels& pic = halves[h0];
                // The smaller of the two differences counts, so a plain horizontal or vertical
                // edge scores low and a shift along either axis shows.
                const int contrast = std::min(ColourDistance(pic.At(tx, ty), pic.At(rx, ry)),
                                              ColourDistance(pic.At(tx, ty), pic.At(dx, dy)));
                if (contrast > best) {
                    best = contrast;
                    bx = x;
                    by = y;
                }
            }
        // Without a usable candidate the grid point itself is kept, so the result has as many
        // points as the grid.
        points.push_back({bx, by});
    }
    return points;
}

// Ignores alpha; ranges from 0 to 765.
int ColourDistance(unsigned a, unsigned b)
{
    return std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b));
}

int Red(unsigned c) { return int((c >> 16) & 0xFF); }
int Green(unsigned c) { return int((c >> 8) & 0xFF); }
int Blue(unsigned c) { return int(c & 0xFF); }
int Brightness(unsigned c) { return Red(c) + Green(c) + Blue(c); }

bool MatchesTexel(unsigned c, const Texels& pic, int tx, int ty, float grey)
{
    for (int oy = -1; oy <= 1; oy++)
        for (int ox = -1; ox <= 1; ox++) {
            const unsigned t = pic.At(tx + ox, ty + oy);
            const float a = float((t >> 24) & 0xFF) / 255.0f;
            const auto near = [&](int got, int texel) {
                return std::abs(float(got) - float(texel) * grey * a) <= 4.0f;
            };
            if (near(Red(c), Red(t)) && near(Green(c), Green(t)) && near(Blue(c), Blue(t)))
                return true;
        }
    return false;
}

} // namespace backdrop_test
