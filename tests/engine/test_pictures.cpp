// Pictures that must not be decoded: larger than a texture may be, an icon
// larger than an icon may be, files that are no PNG or JPEG, and headers
// that lie about the size.
#include "AllocationGuard.h"
#include "TestSupport.h"
#include "hge.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

namespace {

class EnginePictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        hge = hgeCreate(0x180);
        hge->System_SetState(HGE_SCREENWIDTH, 64);
        hge->System_SetState(HGE_SCREENHEIGHT, 64);
        ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    }
    void TearDown() override
    {
        hge->System_Shutdown();
        hge->Release();
    }
    // Writes a w x h picture (PNG, JPEG or BMP by the name's ending) and
    // returns its path.
    std::string Picture(const std::string& name, int w, int h)
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_NE(s, nullptr);
        if (!s)
            return "";
        SDL_FillRect(s, nullptr, 0xFF2080C0);
        const std::string path = dir.Path() + "/" + name;
        const std::string ext = name.substr(name.size() - 3);
        int rc = ext == "png" ? IMG_SavePNG(s, path.c_str())
                 : ext == "jpg" ? IMG_SaveJPG(s, path.c_str(), 90)
                                : SDL_SaveBMP(s, path.c_str());
        SDL_FreeSurface(s);
        EXPECT_EQ(rc, 0) << name;
        return path;
    }
    int Width(const std::string& path)
    {
        HTEXTURE t = hge->Texture_Load(path.c_str());
        int w = hge->Texture_GetWidth(t);
        hge->Texture_Free(t);
        return w;
    }
    HGE* hge = nullptr;
    mwt_test::TempDir dir;
};

TEST_F(EnginePictures, TexturesLargerThanTheRendererAllowsAreUnreadable)
{
    // The software renderer sets no limit of its own: the engine's bound of
    // 8192 pixels a side holds there.
    EXPECT_EQ(Width(Picture("Edge.png", 8192, 1)), 8192);
    EXPECT_EQ(Width(Picture("Wide.png", 8193, 1)), 0);
    EXPECT_EQ(Width(Picture("Tall.png", 1, 8193)), 0);
    EXPECT_EQ(Width(Picture("Wide.jpg", 8193, 8)), 0);
    EXPECT_EQ(Width(Picture("Fine.jpg", 40, 8)), 40);
}

TEST_F(EnginePictures, OnlyPngAndJpegAreDecoded)
{
    EXPECT_EQ(Width(Picture("Plain.bmp", 16, 16)), 0);
    // Cut short behind the header, or a header that claims a size far beyond
    // what the data holds: nothing to draw, and nothing allocated for it.
    const std::string png = mwt_test::ReadFile(Picture("Small.png", 20, 10));
    const std::string jpg = mwt_test::ReadFile(Picture("Small.jpg", 20, 10));
    std::string giant = png;
    const unsigned char side[4] = {0x00, 0x00, 0x75, 0x30}; // 30000
    giant.replace(16, 4, reinterpret_cast<const char*>(side), 4);
    giant.replace(20, 4, reinterpret_cast<const char*>(side), 4);
    const std::string cases[] = {png.substr(0, 30), png.substr(0, 8), jpg.substr(0, 2), jpg.substr(0, jpg.size() / 3),
                                 giant, "\xFF\xD8\xFF\xDA", ""};
    mwt_test::ResetLargestAllocation();
    for (size_t i = 0; i < std::size(cases); i++)
        EXPECT_EQ(Width(dir.Write("Case" + std::to_string(i) + ".png", cases[i])), 0) << i;
    EXPECT_LT(mwt_test::LargestAllocation(), size_t(1) << 20);
    EXPECT_EQ(Width(dir.Write("Whole.png", png)), 20);
}

TEST_F(EnginePictures, AnIconLargerThanAnIconIsNotUsed)
{
    struct Case {
        int side;
        bool used;
    };
    const Case cases[] = {{32, true}, {256, true}, {257, false}, {4000, false}};
    for (const Case& c : cases) {
        const std::string path = Picture("Icon" + std::to_string(c.side) + ".png", c.side, c.side);
        testing::internal::CaptureStderr();
        hge->System_SetState(HGE_ICON, path.c_str());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("cannot use the icon") == std::string::npos, c.used) << c.side << ": " << err;
    }
    // A missing icon is simply no icon.
    testing::internal::CaptureStderr();
    hge->System_SetState(HGE_ICON, (dir.Path() + "/Missing.png").c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
