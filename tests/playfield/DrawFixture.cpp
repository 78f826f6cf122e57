/*
 * Brings up a real engine at a chosen screen size, puts a still, empty level on it and turns
 * rendered frames into pixel data that tests can compare. Start must run first, since it records
 * the size that the frame reading relies on and sets up the level. A test then changes the game's
 * globals, calls Render, and reads the result through Frame; Changed reduces two such frames to
 * the box where they differ. TearDown undoes what Start did.
 */
#include "DrawFixture.h"

#include "GameGlobals.h"
#include "GameMode.h"
#include "InGame.h"
#include "TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace draw_test {

std::string LayoutName(const ::testing::TestParamInfo<Layout>& info)
{
    return std::to_string(info.param.W) + "x" + std::to_string(info.param.H);
}

std::ostream& operator<<(std::ostream& out, const Box& b)
{
    if (b.Empty())
        return out << "(nothing)";
    return out << "(" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2 << "), " << b.count << " px";
}

int R(DWORD c) { return int((c >> 16) & 0xFF); }
int G(DWORD c) { return int((c >> 8) & 0xFF); }
int B(DWORD c) { return int(c & 0xFF); }
int Sum(DWORD c) { return R(c) + G(c) + B(c); }

void DrawnField::Start(int w, int h, int theme)
{
    // The skip leaves only Start and comes before started is set, so TearDown then resets the
    // globals and touches no engine.
    if (!mwt_test::PacksBuilt())
        GTEST_SKIP() << "no asset packs in the game folder (content build off?)";
    W = w;
    H = h;
    // Remembers whether an engine object was there before, because TearDown may clear the global
    // pointer only if this fixture brought it in.
    hadEngine = hge != nullptr;
    hge = hgeCreate(0x180);
    started = true;
    hge->System_SetState(HGE_WINDOWED, true);
    hge->System_SetState(HGE_SCREENWIDTH, W);
    hge->System_SetState(HGE_SCREENHEIGHT, H);
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    CurrentLngName = "English";
    LoadPreLoadingData();
    LoadGameAssets();
    InitTutWnd();
    InitInGame();

    mwt_test::ResetGameGlobals();
    LevelType = theme;
    GM_TutorialIndex = "none";
    GM_DisablePowerup = true;
    GM_DisableSpreadPower = true;
    ElementAlphas = 1;
    board::Set(board::Rocks());
    // Set leaves the cells enabled and at rest at their homes; emptying the codes afterwards keeps
    // those positions, so a test only has to write an Element.
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++)
            Elements[x][y].Element = 0;
    if (HintParticles)
        HintParticles->Stop(true);
    Mouse(-100, -100);
    Pixel(0, 0); // keep every finished frame for reading
}

void DrawnField::TearDown()
{
    mwt_test::ResetGameGlobals();
    if (!started)
        return;
    started = false;
    // The assets go first, while the engine that made them is still running.
    FreeGameAssets();
    hge->System_Shutdown();
    hge->Release();
    if (!hadEngine)
        hge = nullptr;
}

void DrawnField::Mouse(float x, float y, bool l, bool r)
{
    mx = x;
    my = y;
    left = l;
    right = r;
    hge->Input_SetTestState(mx, my, true, left, right);
}

void DrawnField::Render()
{
    hge->Input_SetTestState(mx, my, true, left, right);
    hge->Gfx_BeginScene();
    if (DrawField)
        DrawGame();
    DrawTutWnd();
    hge->Gfx_EndScene();
}

std::vector<DWORD> DrawnField::Frame()
{
    std::vector<DWORD> px(size_t(W) * size_t(H));
    // Row by row from the top: pixel (x, y) is at y * W + x, so (3, 2) at width 1280 is entry
    // 2563.
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            px[size_t(y) * size_t(W) + size_t(x)] = hge->Gfx_GetPixel(x, y);
    return px;
}

Box DrawnField::Changed(const std::vector<DWORD>& a, const std::vector<DWORD>& b) const
{
    Box box;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            const size_t i = size_t(y) * size_t(W) + size_t(x);
            // The top byte, alpha, is left out: 0xFF102030 and 0x00102030 count as the same pixel.
            if ((a[i] & 0xFFFFFF) == (b[i] & 0xFFFFFF))
                continue;
            box.count++;
            box.x1 = std::min(box.x1, x);
            box.y1 = std::min(box.y1, y);
            box.x2 = std::max(box.x2, x);
            box.y2 = std::max(box.y2, y);
        }
    return box;
}

void DrawnField::Shot(const std::string& name)
{
    const std::string dir = mwt_test::ShotFolder("");
    if (!dir.empty())
        hge->Gfx_SaveScreenshot((dir + "/" + name + ".png").c_str());
}

} // namespace draw_test
