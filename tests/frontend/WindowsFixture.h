// Shared set-up of the menu-window tests: an initiated engine in one of the
// game's layouts with the whole catalogue loaded (real pictures and fonts),
// the configuration file in a scratch folder, the English tables, and the
// windows set up closed. Input is set directly; drawing goes into frames that
// the tests read back pixel by pixel.
#pragma once

#include "GameGlobals.h"
#include "TestSupport.h"

#include "GameFlow.h"
#include "LoadAssets.h"
#include "MainMenu.h"
#include "Windows.h"
#include "main.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace windows_test {

struct Layout {
    int W, H;
};
inline std::string LayoutName(const ::testing::TestParamInfo<Layout>& info)
{
    return std::to_string(info.param.W) + "x" + std::to_string(info.param.H);
}

class Screen {
public:
    // Skips the running test when the game folder has no asset packs.
    void Open(int W, int H)
    {
        if (!mwt_test::PacksBuilt())
            GTEST_SKIP() << "no asset packs in the game folder (content build off?)";
        mwt_test::ResetGameGlobals();
        hge = hgeCreate(0x180);
        hge->System_SetState(HGE_WINDOWED, true);
        hge->System_SetState(HGE_SCREENWIDTH, W);
        hge->System_SetState(HGE_SCREENHEIGHT, H);
        ini = dir.Write("Config.ini", "[MARWENTIDE_CONFIG]\nFullScreen=0\nMusicVol=0.8\nSoundVol=1\nLang=0\nHint=1\n");
        hge->System_SetState(HGE_INIFILE, ini.c_str());
        ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
        LoadPreLoadingData();
        LoadGameAssets();
        LoadLanguage(0);
        FullScreen = true;
        IsHintOn = true;
        SetMusicVolume = 0.8f;
        SetSoundVolume = 1;
        ModifiedVolume = LBState = RBState = false;
        InitLngWnd();
        InitOptions();
        InitCredits();
        InitTrophies();
        Mouse(-100, -100);
        hge->Gfx_GetPixel(0, 0); // keep every finished frame for reading
    }
    void Close()
    {
        if (!hge)
            return;
        mwt_test::ReleaseGameEngine();
        CurrentLngName.clear();
    }
    ~Screen() { Close(); }

    // The mouse at (x, y) as the engine reports it (the windows subtract
    // (10, 3) for the pointer's tip), with the buttons held or not.
    void Mouse(float x, float y, bool left = false, bool right = false)
    {
        hge->Input_SetTestState(x, y, true, left, right);
    }
    // The pointer's tip at (x, y): the mouse position the windows test.
    void Point(float x, float y, bool left = false, bool right = false) { Mouse(x + 10, y + 3, left, right); }

    // Draws one frame and keeps its pixels.
    void Frame(const std::function<void()>& draw)
    {
        hge->Gfx_BeginScene();
        draw();
        hge->Gfx_EndScene();
    }
    // The pixels of a rectangle of the last frame, row by row.
    std::vector<DWORD> Pixels(int x, int y, int w, int h)
    {
        std::vector<DWORD> out;
        out.reserve(size_t(w) * size_t(h));
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++)
                out.push_back(hge->Gfx_GetPixel(i, j) | 0xFF000000);
        return out;
    }
    // The configuration file as it stands.
    std::string Config() const { return mwt_test::ReadFile(ini); }

    mwt_test::TempDir dir;
    std::string ini;
};

// Counts the pixels that differ between two equal-sized pictures.
inline int Differing(const std::vector<DWORD>& a, const std::vector<DWORD>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        n += a[i] != b[i];
    return n + int(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

} // namespace windows_test
