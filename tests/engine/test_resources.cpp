// Name resolution (case, separators, empty folder parts, names for writing)
// and resource packs (AES-256 ZIPs made here with libzip): right and wrong
// passwords, corrupt archives, lookup order, packs before the disk.
#include "hge.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Writes a pack with every entry encrypted with WinZip AES-256.
bool MakePack(const std::string& path, const char* password, const Entries& entries)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    for (const auto& [name, content] : entries) {
        zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
        zip_int64_t i = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (i < 0 || zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_AES_256, password) != 0) {
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

std::string Load(HGE* hge, const char* name)
{
    std::vector<unsigned char> data;
    if (!hge->Resource_Load(name, data))
        return "<none>";
    return std::string(data.begin(), data.end());
}

// Runs the body with the working directory set to `dir`.
class InDir {
public:
    explicit InDir(const std::string& dir) : old(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~InDir() { std::filesystem::current_path(old); }

private:
    std::filesystem::path old;
};

class EngineNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.Path();
        dir.Write("Data/GameModes/Level1.mwg", "level");
        dir.Write("Lng/English/Lng_Menu.lng", "menu");
        dir.Write("Mixed/File.TXT", "upper");
        dir.Write("Mixed/file.txt", "lower");
        dir.Write("Mixed/other.Txt", "other");
    }
    mwt_test::TempDir dir;
    std::string root;
};

TEST_F(EngineNames, ResolvesCaseAndSeparators)
{
    struct Case {
        std::string name;
        bool forWriting;
        std::string want; // relative to root; "" for not found, "*" for root itself
    };
    const Case cases[] = {
        {"\\DATA\\gamemodes\\LEVEL1.MWG", false, "/Data/GameModes/Level1.mwg"},
        {"/Data/GameModes/Level1.mwg", false, "/Data/GameModes/Level1.mwg"},
        {"\\data/GAMEMODES\\level1.mwg", false, "/Data/GameModes/Level1.mwg"},
        // An exact match wins over other spellings; otherwise the first in name order.
        {"\\Mixed\\file.txt", false, "/Mixed/file.txt"},
        {"\\Mixed\\File.TXT", false, "/Mixed/File.TXT"},
        {"\\MIXED\\FILE.txt", false, "/Mixed/File.TXT"},
        {"\\mixed\\OTHER.TXT", false, "/Mixed/other.Txt"},
        {"\\Data\\GameModes\\Level2.mwg", false, ""},
        {"\\Nowhere\\Level1.mwg", false, ""},
        // An empty folder part finds nothing when reading.
        {"\\Lng\\\\Lng_Menu.lng", false, ""},
        {"\\Lng\\English\\\\Lng_Menu.lng", false, ""},
        {"\\lng\\english\\lng_menu.LNG", false, "/Lng/English/Lng_Menu.lng"},
        // A folder, with or without a trailing separator.
        {"\\data\\", false, "/Data"},
        {"\\data", false, "/Data"},
        // For writing: folders matched, doubled separators folded, a new
        // last part kept as given, a missing folder fails.
        {"\\DATA\\gamemodes\\New Player.ini", true, "/Data/GameModes/New Player.ini"},
        {"\\data\\\\Mwt_2.log", true, "/Data/Mwt_2.log"},
        {"\\data\\gamemodes\\level1.MWG", true, "/Data/GameModes/Level1.mwg"},
        {"\\Missing\\Config.ini", true, ""},
        {"\\Missing\\Deeper\\Config.ini", true, ""},
    };
    for (const Case& c : cases) {
        std::string want = c.want.empty() ? "" : root + c.want;
        EXPECT_EQ(ResolvePath((root + c.name).c_str(), c.forWriting), want) << c.name << " " << c.forWriting;
    }
    EXPECT_EQ(ResolvePath(nullptr), "");
    EXPECT_EQ(ResolvePath(""), "");
}

TEST_F(EngineNames, RelativeNamesStartAtTheWorkingDirectory)
{
    InDir in(root);
    EXPECT_EQ(ResolvePath("data\\GAMEMODES\\level1.mwg"), "Data/GameModes/Level1.mwg");
    EXPECT_EQ(ResolvePath("Lng\\\\Lng_Menu.lng"), "");
    EXPECT_EQ(ResolvePath("DATA\\fresh.txt", true), "Data/fresh.txt");
    // Files made while running are found at once: nothing is cached.
    EXPECT_EQ(ResolvePath("Data\\Late.txt"), "");
    dir.Write("Data/late.TXT", "late");
    EXPECT_EQ(ResolvePath("Data\\Late.txt"), "Data/late.TXT");
    std::filesystem::remove(root + "/Data/late.TXT");
    EXPECT_EQ(ResolvePath("Data\\Late.txt"), "");
}

class EnginePacks : public EngineNames {
protected:
    void SetUp() override
    {
        EngineNames::SetUp();
        hge = hgeCreate(0x180);
        ASSERT_TRUE(MakePack(root + "/Images/First.pak", "sefnor248",
                             {{"GUI/Bars.png", "first bars"}, {"Fonts/Main.fnt", "font"}, {"Shared.txt", "first"}}));
        ASSERT_TRUE(MakePack(root + "/Images/Second.pak", "CobaltWindowsRemainBrisk",
                             {{"Shared.txt", "second"}, {"Particles/Fire.psi", "fire"}}));
        dir.Write("GUI/Bars.png", "disk bars");
        dir.Write("Disk.txt", "disk only");
        dir.Write("Lng/Lng_Menu.lng", "should not be found");
    }
    void TearDown() override
    {
        if (hge) {
            hge->Resource_RemoveAllPacks();
            hge->Release();
        }
    }
    HGE* hge = nullptr;
};

TEST_F(EnginePacks, PacksComeFirstInAttachOrderThenTheDisk)
{
    InDir in(root);
    EXPECT_EQ(Load(hge, "GUI\\Bars.png"), "disk bars");
    ASSERT_TRUE(hge->Resource_AttachPack("images\\FIRST.PAK", "sefnor248"));
    ASSERT_TRUE(hge->Resource_AttachPack("Images\\Second.pak", "CobaltWindowsRemainBrisk"));
    EXPECT_TRUE(hge->Resource_AttachPack("Images\\First.pak", "sefnor248")); // already attached
    EXPECT_EQ(Load(hge, "GUI\\Bars.png"), "first bars");
    EXPECT_EQ(Load(hge, "gui\\BARS.PNG"), "first bars");
    EXPECT_EQ(Load(hge, "gui/bars.png"), "first bars");
    EXPECT_EQ(Load(hge, "Shared.txt"), "first");
    EXPECT_EQ(Load(hge, "PARTICLES\\fire.psi"), "fire");
    EXPECT_EQ(Load(hge, "disk.TXT"), "disk only");
    EXPECT_EQ(Load(hge, "GUI\\Missing.png"), "<none>");
    // An empty folder part finds nothing, in packs and on disk.
    EXPECT_EQ(Load(hge, "GUI\\\\Bars.png"), "<none>");
    EXPECT_EQ(Load(hge, "Lng\\\\Lng_Menu.lng"), "<none>");
    EXPECT_EQ(Load(hge, "Lng\\Lng_Menu.lng"), "should not be found");

    hge->Resource_RemovePack("Images\\First.pak");
    EXPECT_EQ(Load(hge, "Shared.txt"), "second");
    EXPECT_EQ(Load(hge, "GUI\\Bars.png"), "disk bars");
    hge->Resource_RemoveAllPacks();
    EXPECT_EQ(Load(hge, "Particles\\Fire.psi"), "<none>");
}

TEST_F(EnginePacks, BadPacksArePassedOver)
{
    InDir in(root);
    dir.Write("Images/Corrupt.pak", "PK\x03\x04 this is not really a zip archive");
    {
        // A real archive cut short.
        std::string whole = mwt_test::ReadFile(root + "/Images/First.pak");
        dir.Write("Images/Cut.pak", whole.substr(0, whole.size() / 2));
    }
    EXPECT_FALSE(hge->Resource_AttachPack("Images\\First.pak", "wrong password"));
    EXPECT_FALSE(hge->Resource_AttachPack("Images\\First.pak", nullptr));
    EXPECT_FALSE(hge->Resource_AttachPack("Images\\Corrupt.pak", "sefnor248"));
    EXPECT_FALSE(hge->Resource_AttachPack("Images\\Cut.pak", "sefnor248"));
    EXPECT_FALSE(hge->Resource_AttachPack("Images\\Missing.pak", "sefnor248"));
    EXPECT_FALSE(hge->Resource_AttachPack(nullptr, "x"));
    EXPECT_EQ(Load(hge, "Fonts\\Main.fnt"), "<none>");
    EXPECT_EQ(Load(hge, "GUI\\Bars.png"), "disk bars");
    // The right password still works after the failures.
    EXPECT_TRUE(hge->Resource_AttachPack("Images\\First.pak", "sefnor248"));
    EXPECT_EQ(Load(hge, "Fonts\\Main.fnt"), "font");
}

TEST_F(EnginePacks, TexturesLoadFromPacks)
{
    InDir in(root);
    // A 3x2 PNG inside a pack (a minimal valid file written by hand is
    // fragile, so borrow SDL_image through the engine's own screenshot).
    hge->System_SetState(HGE_SCREENWIDTH, 3);
    hge->System_SetState(HGE_SCREENHEIGHT, 2);
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    ASSERT_TRUE(hge->Gfx_BeginScene());
    hge->Gfx_Clear(0xFF336699);
    hge->Gfx_EndScene();
    ASSERT_TRUE(hge->Gfx_SaveScreenshot("tiny.png"));
    ASSERT_TRUE(MakePack(root + "/Images/Pictures.pak", "tirouvn3816",
                         {{"Elements/Tiny.png", mwt_test::ReadFile(root + "/tiny.png")}}));
    ASSERT_TRUE(hge->Resource_AttachPack("Images\\Pictures.pak", "tirouvn3816"));
    HTEXTURE t = hge->Texture_Load("ELEMENTS\\tiny.png");
    ASSERT_NE(t, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(t), 3);
    EXPECT_EQ(hge->Texture_GetHeight(t), 2);
    hge->System_Shutdown();
}

} // namespace
