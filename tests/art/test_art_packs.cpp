// The generated art against the game's catalogue: the ten packs open with
// their passwords only, every catalogue file sits in the pack of its folder,
// the animation strips hold pictures in their frames, the particle
// descriptions load and suit how the game fires them, and a few sprites drawn
// through the engine show the expected colours. (What the catalogue cuts from
// the pictures is checked in tests/shell/test_catalogue.cpp.) Without the
// packs (a build with the content off) these tests are skipped.
#include "LoadAssets.h"
#include "TestSupport.h"
#include "animation.h"
#include "font.h"
#include "hge.h"
#include "main.h"
#include "particles.h"
#include "sprite.h"

#include <PackageTable.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    return s;
}

std::string EntryName(const std::string& gameName)
{
    std::string s = gameName;
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

std::string PackPath(int pack)
{
    return EntryName(PackageTable[pack].File); // relative to the working directory, the game folder
}

// The entry names of a pack, lower case ("" entries when it cannot be opened).
std::set<std::string> EntriesOf(int pack)
{
    std::set<std::string> names;
    int err = 0;
    zip_t* za = zip_open(PackPath(pack).c_str(), ZIP_RDONLY, &err);
    if (!za)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        names.insert(Lower(zip_get_name(za, (zip_uint64_t)i, 0)));
    zip_close(za);
    return names;
}

// Which pack a file belongs to, by its folder.
int PackOfFile(const std::string& file)
{
    static const std::pair<const char*, int> folders[] = {
        {"GUI\\", 2},       {"Fonts\\", 3},    {"Tutorials\\", 4}, {"Trophies\\", 5},
        {"Particles\\", 6}, {"Elements\\", 7}, {"Backdrops\\", 8}, {"Characters\\", 9},
    };
    for (const auto& f : folders)
        if (file.rfind(f.first, 0) == 0)
            return f.second;
    return file == "LoadingScrn.png" ? 0 : 1;
}

// ---------------------------------------------------------------- packs

class ArtPacks : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!mwt_test::PacksBuilt())
            GTEST_SKIP() << "no asset packs in the game folder (content build off?)";
    }
};

TEST_F(ArtPacks, EachPackOpensWithItsPasswordOnly)
{
    ASSERT_EQ(PackageCount, 10);
    for (int p = 0; p < PackageCount; ++p) {
        SCOPED_TRACE(PackageTable[p].File);
        int err = 0;
        zip_t* za = zip_open(PackPath(p).c_str(), ZIP_RDONLY, &err);
        ASSERT_NE(za, nullptr) << "cannot open the pack";
        const zip_int64_t n = zip_get_num_entries(za, 0);
        ASSERT_GT(n, 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            zip_stat_t st;
            ASSERT_EQ(zip_stat_index(za, (zip_uint64_t)i, 0, &st), 0);
            EXPECT_EQ(st.encryption_method, ZIP_EM_AES_256) << st.name;
            EXPECT_EQ(std::string(st.name).find('\\'), std::string::npos) << st.name;
        }
        // The first entry: unreadable without a password or with a wrong one.
        EXPECT_EQ(zip_fopen_index(za, 0, 0), nullptr);
        zip_file_t* wrong = zip_fopen_index_encrypted(za, 0, 0, "not-the-password");
        if (wrong) {
            char buf[64];
            EXPECT_LT(zip_fread(wrong, buf, sizeof buf), 0) << "read with a wrong password";
            zip_fclose(wrong);
        }
        zip_file_t* f = zip_fopen_index_encrypted(za, 0, 0, PackageTable[p].Password);
        ASSERT_NE(f, nullptr) << zip_strerror(za);
        zip_stat_t st;
        zip_stat_index(za, 0, 0, &st);
        std::vector<char> data(st.size);
        EXPECT_EQ(zip_fread(f, data.data(), st.size), (zip_int64_t)st.size);
        zip_fclose(f);
        zip_close(za);
    }
}

TEST_F(ArtPacks, EveryCatalogueFileIsInThePackOfItsFolder)
{
    std::vector<std::set<std::string>> entries;
    for (int p = 0; p < PackageCount; ++p)
        entries.push_back(EntriesOf(p));
    std::vector<TextureEntry> textures = ListTextures();
    ASSERT_EQ(textures.size(), 126u);
    for (const TextureEntry& t : textures) {
        const int p = PackOfFile(t.File);
        EXPECT_TRUE(entries[p].count(Lower(EntryName(t.File)))) << t.Name << " " << t.File << " not in "
                                                                 << PackageTable[p].File;
    }
    for (const FontEntry& f : ListFonts())
        EXPECT_TRUE(entries[3].count(Lower(EntryName(f.File)))) << f.File;
    for (const char* psi : {"Sel_Particle", "Explo", "Core", "Bomb_Spark", "FuseHorzXPlode", "FuseVertXPlode",
                            "Nature_Bugs", "SnowStorm"})
        EXPECT_TRUE(entries[6].count(Lower(std::string("particles/") + psi + ".psi"))) << psi;
    EXPECT_TRUE(fs::exists("Images/Mwt_Icon.png"));
}

// ---------------------------------------------------------------- through the engine

class ArtCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        home = new mwt_test::TempHome();
        hge = hgeCreate(0x180);
        hge->System_SetState(HGE_WINDOWED, true);
        hge->System_SetState(HGE_SCREENWIDTH, 800);
        hge->System_SetState(HGE_SCREENHEIGHT, 600);
        hge->System_SetState(HGE_LOGFILE, (home->Path() + "/art.log").c_str());
        ready = hge->System_Initiate();
        if (ready) {
            LoadPreLoadingData();
            LoadGameAssets();
        }
    }
    static void TearDownTestSuite()
    {
        if (ready) {
            FreeGameAssets();
            hge->System_Shutdown();
        }
        hge->Release();
        hge = nullptr;
        delete home;
        home = nullptr;
    }
    void SetUp() override
    {
        if (!mwt_test::PacksBuilt())
            GTEST_SKIP() << "no asset packs in the game folder (content build off?)";
        ASSERT_TRUE(ready) << hge->System_GetErrorMessage();
    }

    static hgeSprite* Find(const std::string& name)
    {
        for (const CatalogueEntry& e : ListCatalogue())
            if (name == e.Name)
                return e.Sprite ? e.Sprite : e.Animation;
        return nullptr;
    }

    static mwt_test::TempHome* home;
    static bool ready;
};

mwt_test::TempHome* ArtCatalogue::home = nullptr;
bool ArtCatalogue::ready = false;

TEST_F(ArtCatalogue, StripsHoldTheirFrameCounts)
{
    // The explosion lengths are read at run time, so the strips must hold them.
    const std::map<std::string, int> frames = {
        {"P_FireAnim", 64},  {"P_FlareGFX", 64},  {"P_GateEffect", 16},       {"P_FireBookGFX", 64},
        {"P_Explo_Ice", 43}, {"P_Explo_Air", 40}, {"P_Explo_Earth", 43},      {"P_Explo_Bomb", 30},
        {"P_Lightning", 64}, {"P_Electricity_Horz", 16}, {"P_Electricity_Vert", 16}, {"P_Frozen_Created", 32},
    };
    for (const auto& [name, count] : frames) {
        hgeSprite* s = Find(name);
        ASSERT_NE(s, nullptr) << name;
        hgeAnimation* a = static_cast<hgeAnimation*>(s);
        EXPECT_EQ(a->GetFrames(), count) << name;
        // A frame halfway through shows a picture where the engine cuts it:
        // drawn on black, some of it lights up.
        const int keep = a->GetFrame();
        a->SetFrame(count / 2);
        ASSERT_TRUE(hge->Gfx_BeginScene());
        hge->Gfx_Clear(0xFF000000);
        a->SetColor(0xFFFFFFFF);
        a->RenderStretch(0, 0, 64, 64);
        hge->Gfx_EndScene();
        a->SetFrame(keep);
        int lit = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                DWORD p = hge->Gfx_GetPixel(x, y);
                if (GETR(p) + GETG(p) + GETB(p) > 60)
                    ++lit;
            }
        EXPECT_GT(lit, 40) << name << " frame " << count / 2 << " is empty";
    }
}

TEST_F(ArtCatalogue, ParticleDescriptionsSuitHowTheGameFiresThem)
{
    hgeSprite* spr = Find("P_Sel");
    ASSERT_NE(spr, nullptr);
    auto info = [](const char* file) {
        std::vector<unsigned char> data;
        hgeParticleSystemInfo psi;
        EXPECT_TRUE(hge->Resource_Load(file, data)) << file;
        EXPECT_TRUE(hgeParseParticleInfo((const char*)data.data(), data.size(), psi)) << file;
        return psi;
    };
    // Spawned by managers: they must end by themselves, soon.
    for (const char* file : {"Particles\\Explo.psi", "Particles\\Core.psi", "Particles\\Bomb_Spark.psi",
                             "Particles\\FuseHorzXPlode.psi", "Particles\\FuseVertXPlode.psi"}) {
        hgeParticleSystemInfo psi = info(file);
        EXPECT_GT(psi.lifetime, 0) << file;
        EXPECT_LE(psi.lifetime + psi.particleLifeMax, 1.0f) << file;
        EXPECT_GT(psi.emission, 0) << file;
        hgeParticleSystem ps(file, spr);
        ps.FireAt(100, 100);
        for (int i = 0; i < 90; ++i)
            ps.Update(1.0f / 60);
        EXPECT_TRUE(ps.IsFinished()) << file << " still running after 1.5 s";
    }
    // Re-fired every frame (hint, selection, bugs): something is alive at 60 Hz
    // and at 144 Hz within the first frames, and firing keeps them coming.
    for (const char* file : {"Particles\\Sel_Particle.psi", "Particles\\Nature_Bugs.psi"})
        for (float hz : {60.0f, 144.0f}) {
            hgeParticleSystem ps(file, spr);
            int firstAlive = -1, aliveAtEnd = 0;
            for (int frame = 0; frame < int(hz); ++frame) {
                ps.Update(1.0f / hz);
                ps.FireAt(100 + frame, 100);
                if (file == std::string("Particles\\Nature_Bugs.psi"))
                    ps.FireAt(400, 300 - frame);
                if (firstAlive < 0 && ps.GetParticlesAlive() > 0)
                    firstAlive = frame;
                aliveAtEnd = ps.GetParticlesAlive();
            }
            EXPECT_GE(firstAlive, 0) << file << " at " << hz << " Hz";
            EXPECT_LE(firstAlive, int(hz / 10)) << file << " at " << hz << " Hz";
            EXPECT_GT(aliveAtEnd, 0) << file << " at " << hz << " Hz";
            EXPECT_LT(aliveAtEnd, hgeParticleSystem::MaxParticles) << file << " saturates at " << hz << " Hz";
        }
    // Snow: fired right of the screen, blowing leftward far enough to cross it.
    hgeParticleSystemInfo snow = info("Particles\\SnowStorm.psi");
    EXPECT_LT(std::cos(snow.direction), -0.9f);
    EXPECT_GT(snow.lifetime, 0);
    EXPECT_GE(snow.speedMin * snow.particleLifeMin, 1280 + 300);
    hgeParticleSystem storm("Particles\\SnowStorm.psi", Find("P_Snow"));
    storm.FireAt(1580, 384);
    storm.Update(0.5f);
    EXPECT_GT(storm.GetParticlesAlive(), 9);
}

DWORD Pixel(int x, int y) { return hge->Gfx_GetPixel(x, y); }

TEST_F(ArtCatalogue, SpritesDrawnThroughTheEngineShowTheirColours)
{
    ASSERT_TRUE(hge->Gfx_BeginScene());
    hge->Gfx_Clear(0xFF000000);
    // The Ice set's blue, red and green elements, at their own size.
    ElementSpr[1]->Render(40, 40);
    ElementSpr[4]->Render(120, 40);
    ElementSpr[5]->Render(200, 40);
    // A bar fill is light (the alarm tints it).
    Bar_Time->RenderStretch(300, 20, 600, 52);
    // The board frame's interior and the story window's porthole are clear.
    SprFrame->RenderStretch(0, 100, 400, 400);
    SprStoryWnd->RenderStretch(400, 300, 800, 380);
    // The big font draws light glyphs.
    fnt_Big->SetColor(0xFFFFFFFF);
    fnt_Big->Render(420, 120, HGETEXT_LEFT, "MWM");
    hge->Gfx_EndScene();

    auto rgb = [](DWORD p) { return std::vector<int>{int(GETR(p)), int(GETG(p)), int(GETB(p))}; };
    std::vector<int> blue = rgb(Pixel(40, 40)), red = rgb(Pixel(120, 40)), green = rgb(Pixel(200, 40));
    EXPECT_TRUE(blue[2] > blue[0] + 40 && blue[2] > blue[1]) << blue[0] << "," << blue[1] << "," << blue[2];
    EXPECT_TRUE(red[0] > red[1] + 60 && red[0] > red[2] + 60) << red[0] << "," << red[1] << "," << red[2];
    EXPECT_TRUE(green[1] > green[0] + 60 && green[1] > green[2] + 60) << green[0] << "," << green[1] << "," << green[2];
    std::vector<int> bar = rgb(Pixel(450, 36));
    EXPECT_GT(bar[0] + bar[1] + bar[2], 3 * 150);
    // Black shows through the frame's interior and the porthole.
    EXPECT_EQ(Pixel(200, 250) & 0xFFFFFF, 0u);
    EXPECT_EQ(Pixel(440, 340) & 0xFFFFFF, 0u);
    // ...while the frame's band is drawn.
    EXPECT_NE(Pixel(2, 250) & 0xFFFFFF, 0u);
    int bright = 0;
    for (int y = 120; y < 168; ++y)
        for (int x = 420; x < 520; ++x) {
            std::vector<int> c = rgb(Pixel(x, y));
            if (c[0] > 200 && c[1] > 200 && c[2] > 200)
                ++bright;
        }
    EXPECT_GT(bright, 100) << "the big font drew no light glyphs";
}

} // namespace
