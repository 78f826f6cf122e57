// The asset catalogue after loading, checked by what the screens rely on
// rather than against a copy of its rows: every handle it names exists and is
// made once from its own file, every texture covers each rectangle cut from
// it (animation frames included, as the engine lays them out), the board's
// element slots and outline pieces sit where the board draws them,
// animations are ready to play, and the fonts cover the string tables. A
// missing pack leaves blank sprites, and freeing releases everything. The
// tests that load the packs are skipped when the build made no content.
#include "ShellFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

using namespace shell_test;
namespace fs = std::filesystem;

namespace {

hgeSprite* SpriteOf(const CatalogueEntry& e) { return e.Sprite ? e.Sprite : e.Animation; }

class Catalogue : public EngineOnly {
protected:
    void SetUp() override
    {
        EngineOnly::SetUp();
        if (HasFatalFailure())
            return;
        if (!mwt_test::PacksBuilt())
            GTEST_SKIP() << "no asset packs in the game folder (content build off?)";
    }
    void Load()
    {
        LoadPreLoadingData();
        LoadGameAssets();
    }
};

TEST_F(Catalogue, EveryHandleItNamesExistsAndIsMadeOnceFromItsOwnFile)
{
    Load();
    const std::vector<TextureEntry> textures = ListTextures();
    ASSERT_FALSE(textures.empty());
    std::set<HTEXTURE> handles;
    std::set<std::string> files, textureNames;
    for (const TextureEntry& t : textures) {
        SCOPED_TRACE(std::string(t.Name) + " " + t.File);
        EXPECT_NE(t.Handle, 0u) << "did not load";
        EXPECT_TRUE(handles.insert(t.Handle).second) << "a handle shared with another row";
        EXPECT_TRUE(files.insert(t.File).second) << "a file loaded twice";
        EXPECT_TRUE(textureNames.insert(t.Name).second) << "a name used twice";
        // Files are named as the game names them: backslashes, never slashes.
        EXPECT_EQ(std::string(t.File).find('/'), std::string::npos);
    }

    std::set<const hgeSprite*> distinct;
    std::set<std::string> names;
    std::vector<std::string> withoutTexture;
    for (const CatalogueEntry& e : ListCatalogue()) {
        SCOPED_TRACE(e.Name);
        EXPECT_NE(e.Sprite == nullptr, e.Animation == nullptr) << "exactly one of sprite and animation";
        hgeSprite* s = SpriteOf(e);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(distinct.insert(s).second) << "a handle shared with another entry";
        EXPECT_TRUE(names.insert(e.Name).second) << "a name used twice";
        // Every sprite is cut from a texture of the catalogue itself.
        if (s->GetTexture() == 0)
            withoutTexture.push_back(e.Name);
        else
            EXPECT_TRUE(handles.count(s->GetTexture())) << "cut from a texture the catalogue does not own";
        // Nothing is left tinted: the screens set their own colours.
        EXPECT_EQ(s->GetColor(), 0xFFFFFFFFu);
        EXPECT_TRUE(s->GetBlendMode() == BLEND_ALPHABLEND || s->GetBlendMode() == BLEND_ALPHAADD);
    }
    // Only the selection square is a plain quad without a picture.
    EXPECT_EQ(withoutTexture, std::vector<std::string>{"SprSelectionSquare"});
    EXPECT_EQ(SprSelectionSquare->GetWidth(), 0);

    // Four fonts, each from its own description, growing from tiny to big.
    const std::vector<FontEntry> fonts = ListFonts();
    std::set<std::string> fontFiles;
    for (const FontEntry& f : fonts) {
        ASSERT_NE(f.Font, nullptr) << f.Name;
        EXPECT_TRUE(f.Font->IsLoaded()) << f.Name;
        EXPECT_TRUE(fontFiles.insert(f.File).second) << f.File;
    }
    ASSERT_EQ(fonts.size(), 4u);
    EXPECT_LT(fnt_Tny->GetHeight(), fnt_Sm->GetHeight());
    EXPECT_LT(fnt_Sm->GetHeight(), fnt_Med->GetHeight());
    EXPECT_LT(fnt_Med->GetHeight(), fnt_Big->GetHeight());
}

TEST_F(Catalogue, EveryTextureCoversEveryRectangleAndAnimationFrameCutFromIt)
{
    Load();
    for (const CatalogueEntry& e : ListCatalogue()) {
        SCOPED_TRACE(e.Name);
        hgeSprite* s = SpriteOf(e);
        ASSERT_NE(s, nullptr);
        const HTEXTURE tex = s->GetTexture();
        if (tex == 0)
            continue; // the plain quad
        const int tw = hge->Texture_GetWidth(tex, true), th = hge->Texture_GetHeight(tex, true);
        const int frames = e.Animation ? e.Animation->GetFrames() : 1;
        const int keep = e.Animation ? e.Animation->GetFrame() : 0;
        for (int f = 0; f < frames; ++f) {
            if (e.Animation)
                e.Animation->SetFrame(f);
            float x, y, w, h;
            s->GetTextureRect(&x, &y, &w, &h);
            EXPECT_TRUE(w > 0 && h > 0) << "frame " << f << " is empty";
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= tw && y + h <= th)
                << "frame " << f << ": " << x << "," << y << " " << w << "x" << h << " outside " << tw << "x" << th;
        }
        if (e.Animation)
            e.Animation->SetFrame(keep);
    }

    // Rectangles the screens cut at run time: the Options volume fill takes the
    // bonus row of the Earth bars; the full spread icon starts one row higher.
    struct Recut {
        hgeSprite* sprite;
        int right, bottom;
    } recuts[] = {{Earth_Bar_Step, 481, 310}, {PU_Des_ON, 128, 257}, {Bar_BlueBonus, 481, 307}};
    for (const Recut& r : recuts) {
        ASSERT_NE(r.sprite, nullptr);
        EXPECT_GE(hge->Texture_GetWidth(r.sprite->GetTexture(), true), r.right);
        EXPECT_GE(hge->Texture_GetHeight(r.sprite->GetTexture(), true), r.bottom);
    }
}

TEST_F(Catalogue, ElementSlotsAndOutlinePiecesSitWhereTheBoardDrawsThem)
{
    Load();
    // Slots 1 to 31 hold the elements by code; the others stay empty, so a
    // code without a picture draws nothing.
    EXPECT_EQ(ElementSpr[0], nullptr);
    for (int k = 32; k < 48; k++)
        EXPECT_EQ(ElementSpr[k], nullptr) << k;
    // A cell's pictures are 64x64 from the element texture and drawn about
    // the cell's centre; different codes look different.
    std::set<std::pair<float, float>> corners;
    auto cellPicture = [&](hgeSprite* s, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_NE(s, nullptr);
        float hx, hy, x, y, w, h;
        s->GetHotSpot(&hx, &hy);
        s->GetTextureRect(&x, &y, &w, &h);
        EXPECT_EQ(s->GetTexture(), ElementTex);
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 64);
        EXPECT_EQ(hx, 32);
        EXPECT_EQ(hy, 32);
        EXPECT_TRUE(corners.insert({x, y}).second) << "cut at the same place as another cell picture";
    };
    for (int k = 1; k <= 31; k++)
        cellPicture(ElementSpr[k], "ElementSpr[" + std::to_string(k) + "]");
    cellPicture(Tile, "Tile");
    cellPicture(BckTile, "BckTile");
    cellPicture(FrozenTile, "FrozenTile");

    // Board-outline piece i is the whole of its own picture FrameElements[i].
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(FrameSpr[i], nullptr);
        ASSERT_NE(FrameElements[i], 0u);
        EXPECT_EQ(FrameSpr[i]->GetTexture(), FrameElements[i]);
        float x, y, w, h;
        FrameSpr[i]->GetTextureRect(&x, &y, &w, &h);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(w, hge->Texture_GetWidth(FrameElements[i], true));
        EXPECT_EQ(h, hge->Texture_GetHeight(FrameElements[i], true));
    }
}

TEST_F(Catalogue, AnimationsAreReadyToPlay)
{
    Load();
    int animations = 0;
    for (const CatalogueEntry& e : ListCatalogue()) {
        if (!e.Animation)
            continue;
        SCOPED_TRACE(e.Name);
        ++animations;
        hgeAnimation* a = e.Animation;
        EXPECT_GT(a->GetFrames(), 1);
        EXPECT_GT(a->GetSpeed(), 0);
        EXPECT_EQ(a->GetFrame(), 0);
        // A one-shot waits at its first frame until the game fires it; the
        // rest loop.
        if (a->GetMode() == HGEANIM_FWD)
            EXPECT_FALSE(a->IsPlaying());
        else
            EXPECT_EQ(a->GetMode(), HGEANIM_LOOP);
    }
    EXPECT_GT(animations, 0);
    // The explosions are one-shots: each plays once where cells burst.
    for (hgeAnimation* a : {P_Explo_Ice, P_Explo_Air, P_Explo_Earth, P_Explo_Bomb, P_Frozen_Created})
        EXPECT_EQ(a->GetMode(), HGEANIM_FWD);
}

TEST_F(Catalogue, FontsCoverTheStringTables)
{
    Load();
    // Every byte the string tables use, plus printable ASCII and the German letters.
    std::set<unsigned char> needed;
    for (int c = 32; c <= 126; ++c)
        needed.insert((unsigned char)c);
    for (unsigned char c : {0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF, 0xE9, 0xE8, 0xE0, 0xE7, 0xF1, 0xBF, 0xA1})
        needed.insert(c);
    int tables = 0;
    if (fs::is_directory("Lng"))
        for (const auto& e : fs::recursive_directory_iterator("Lng")) {
            std::string ext = e.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return (char)std::tolower(c); });
            if (e.is_regular_file() && ext == ".lng") {
                ++tables;
                for (unsigned char c : mwt_test::ReadFile(e.path().string()))
                    if (c >= 32 && c != 127)
                        needed.insert(c);
            }
        }
    EXPECT_GT(tables, 0) << "no string tables in the game folder";

    const std::map<std::string, float> heights = {{"fnt_Tny", 18}, {"fnt_Sm", 28}, {"fnt_Med", 32}, {"fnt_Big", 48}};
    std::vector<FontEntry> fonts = ListFonts();
    ASSERT_EQ(fonts.size(), 4u);
    for (const FontEntry& f : fonts) {
        ASSERT_NE(f.Font, nullptr) << f.Name;
        EXPECT_TRUE(f.Font->IsLoaded()) << f.Name;
        EXPECT_NEAR(f.Font->GetHeight(), heights.at(f.Name), 2) << f.Name;
        for (unsigned char c : needed) {
            float rect[4], off[2], adv = 0;
            EXPECT_TRUE(f.Font->GetGlyph(c, rect, off, &adv)) << f.Name << " lacks code " << int(c);
            EXPECT_GT(adv, 0) << f.Name << " code " << int(c);
        }
        // Digits share one width, so counters do not jitter.
        EXPECT_FLOAT_EQ(f.Font->GetStringWidth("0000"), f.Font->GetStringWidth("1987")) << f.Name;
    }
}

TEST_F(Catalogue, AMissingPackLeavesBlankSpritesAndTheRestLoads)
{
    // A game folder without the logo pack.
    mwt_test::TempDir folder;
    char buf[4096];
    ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
    const std::string game = buf;
    mkdir((folder.Path() + "/Images").c_str(), 0755);
    for (const char* pack : {"PreLoad", "Interface", "Fonts", "Tutorials", "Trophies", "Particles", "Elements",
                             "Backdrops", "Characters"}) {
        const std::string name = std::string("/Images/") + pack + ".pak";
        ASSERT_EQ(symlink((game + name).c_str(), (folder.Path() + name).c_str()), 0);
    }
    ASSERT_EQ(chdir(folder.Path().c_str()), 0);
    Load();
    EXPECT_EQ(chdir(game.c_str()), 0);

    ASSERT_NE(SQelLogo, nullptr);
    EXPECT_EQ(QelLogo, 0u);
    EXPECT_EQ(GameLogo, 0u);
    EXPECT_EQ(SGameLogo->GetTexture(), 0u);
    EXPECT_NE(ElementTex, 0u);
    EXPECT_NE(Tex_LoadScrn, 0u);
    EXPECT_TRUE(fnt_Sm->IsLoaded());
}

// Freeing needs no packs: without them the catalogue holds blank sprites.
using CatalogueFreeAfterLoad = EngineOnly;

TEST_F(CatalogueFreeAfterLoad, ReleasesEverythingAndDetachesThePacks)
{
    LoadPreLoadingData();
    LoadGameAssets();
    FreeGameAssets();
    for (const CatalogueEntry& e : ListCatalogue())
        EXPECT_EQ(SpriteOf(e), nullptr) << e.Name;
    for (const TextureEntry& t : ListTextures())
        EXPECT_EQ(t.Handle, 0u) << t.Name;
    for (const FontEntry& f : ListFonts())
        EXPECT_EQ(f.Font, nullptr) << f.Name;
    for (hgeSprite* s : ElementSpr)
        EXPECT_EQ(s, nullptr);
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(hge->Resource_Load("LoadingScrn.png", bytes)); // only inside pack 0
    // A second call finds nothing to release.
    FreeGameAssets();
}

TEST(CatalogueFree, SafeWhenNothingWasLoaded)
{
    ResetShellGlobals();
    hge = hgeCreate(0x180); // never initiated
    FreeGameAssets();
    EXPECT_EQ(S_LoadScrn, nullptr);
    EXPECT_FALSE(ListCatalogue().empty());
    for (const CatalogueEntry& e : ListCatalogue())
        EXPECT_EQ(SpriteOf(e), nullptr) << e.Name;
    hge->Release();
    hge = nullptr;
}

} // namespace
