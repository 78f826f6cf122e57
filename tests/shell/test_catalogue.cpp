// The asset catalogue after loading: counts, the board slots and hot spots,
// which animations play, the blend values, a pack missing, and the release.
#include "ShellFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <set>

using namespace shell_test;

namespace {

class Catalogue : public EngineOnly {
protected:
    void Load()
    {
        LoadPreLoadingData();
        LoadGameAssets();
    }
    static std::map<std::string, CatalogueEntry> ByName()
    {
        std::map<std::string, CatalogueEntry> out;
        for (const CatalogueEntry& e : ListCatalogue())
            out[e.Name] = e;
        return out;
    }
    static hgeSprite* Sprite(const CatalogueEntry& e) { return e.Sprite ? e.Sprite : e.Animation; }
};

TEST_F(Catalogue, EverythingIsCreatedOnceFromItsOwnFile)
{
    Load();
    const std::vector<TextureEntry> textures = ListTextures();
    EXPECT_EQ(textures.size(), 126u);
    std::set<HTEXTURE> handles;
    std::set<std::string> files;
    for (const TextureEntry& t : textures) {
        EXPECT_NE(t.Handle, 0u) << t.Name << " " << t.File;
        handles.insert(t.Handle);
        files.insert(t.File);
    }
    EXPECT_EQ(handles.size(), 126u);
    EXPECT_EQ(files.size(), 126u);

    int sprites = 0, animations = 0;
    std::set<const hgeSprite*> distinct;
    for (const CatalogueEntry& e : ListCatalogue()) {
        EXPECT_NE(e.Sprite == nullptr, e.Animation == nullptr) << e.Name;
        sprites += e.Sprite != nullptr;
        animations += e.Animation != nullptr;
        distinct.insert(Sprite(e));
    }
    EXPECT_EQ(sprites, 226);
    EXPECT_EQ(animations, 12);
    EXPECT_EQ(distinct.size(), 238u);

    for (const FontEntry& f : ListFonts()) {
        ASSERT_NE(f.Font, nullptr) << f.Name;
        EXPECT_TRUE(f.Font->IsLoaded()) << f.Name;
        EXPECT_GT(f.Font->GetHeight(), 0) << f.Name;
    }
    EXPECT_EQ(ListFonts().size(), 4u);
}

TEST_F(Catalogue, BoardSlotsRectanglesAndHotSpots)
{
    Load();
    EXPECT_EQ(ElementSpr[0], nullptr);
    for (int k = 32; k < 48; k++)
        EXPECT_EQ(ElementSpr[k], nullptr) << k;
    for (int k = 1; k <= 31; k++) {
        ASSERT_NE(ElementSpr[k], nullptr) << k;
        float hx, hy, x, y, w, h;
        ElementSpr[k]->GetHotSpot(&hx, &hy);
        ElementSpr[k]->GetTextureRect(&x, &y, &w, &h);
        EXPECT_EQ(hx, 32) << k;
        EXPECT_EQ(hy, 32) << k;
        EXPECT_EQ(w, 64) << k;
        EXPECT_EQ(int(x - 1) % 65, 0) << k;
        EXPECT_EQ(int(y - 1) % 65, 0) << k;
        EXPECT_EQ(ElementSpr[k]->GetTexture(), ElementTex);
    }
    struct Rect {
        hgeSprite* spr;
        float x, y, w, h, hx, hy;
    };
    const Rect rects[] = {
        {ElementSpr[1], 66, 1, 64, 64, 32, 32},       {ElementSpr[31], 261, 261, 64, 64, 32, 32},
        {ElementSpr[18], 131, 196, 64, 64, 32, 32},   {ElementSpr[19], 66, 196, 64, 64, 32, 32},
        {Tile, 326, 66, 64, 64, 32, 32},              {BckTile, 326, 261, 64, 64, 32, 32},
        {FrozenTile, 1, 66, 64, 64, 32, 32},          {T_Combo_3, 259, 130, 128, 128, 0, 0},
        {Earth_StopWatch, 139, 142, 49, 64, 32, 32},  {Air_StopWatch, 139, 71, 49, 64, 25, 32},
        {Air_CurDiamond, 87, 70, 29, 53, 0, 0},       {Earth_Bar_GreenBonus, 1, 250, 481, 61, 0, 0},
        {SGateLight, 20, 332, 166, 166, 83, 83},      {P_Snow, 67, 163, 96, 93, 48, 48},
        {Sophie_Angry, 0, 0, 256, 256, 0, 0},         {Sophie_Neutral, 256, 0, 256, 256, 0, 0},
        {Adam_Smiling, 256, 0, 256, 256, 0, 0},       {Adam_Full, 0, 0, 512, 1024, 0, 0},
        {S_LoadScrn, 0, 0, 1024, 1024, 0, 0},         {PU_Lght_OFF, 384, 128, 128, 128, 0, 0},
        {P_Electricity_Vert, 0, 0, 128, 512, 64, 256}, {SProfileBck, 0, 0, 128, 128, 0, 0},
    };
    for (const Rect& r : rects) {
        ASSERT_NE(r.spr, nullptr);
        float x, y, w, h, hx, hy;
        r.spr->GetTextureRect(&x, &y, &w, &h);
        r.spr->GetHotSpot(&hx, &hy);
        EXPECT_EQ(x, r.x);
        EXPECT_EQ(y, r.y);
        EXPECT_EQ(w, r.w);
        EXPECT_EQ(h, r.h);
        EXPECT_EQ(hx, r.hx);
        EXPECT_EQ(hy, r.hy);
    }
    // Outline pieces: index 8 t + p over the picture of that index.
    const std::vector<TextureEntry> textures = ListTextures();
    auto textureOf = [&](const std::string& file) {
        for (const TextureEntry& t : textures)
            if (file == t.File)
                return t.Handle;
        return HTEXTURE(0);
    };
    EXPECT_EQ(FrameSpr[0]->GetTexture(), textureOf("GUI\\Frames\\Earth\\Frame_TopLeft.png"));
    EXPECT_EQ(FrameSpr[8]->GetTexture(), textureOf("GUI\\Frames\\Ice\\Frame_TopLeft.png"));
    EXPECT_EQ(FrameSpr[16]->GetTexture(), textureOf("GUI\\Frames\\Air\\Frame_TopLeft.png"));
    EXPECT_EQ(FrameSpr[23]->GetTexture(), textureOf("GUI\\Frames\\Air\\Frame_Bottom.png"));
    EXPECT_EQ(SprSelectionSquare->GetTexture(), 0u);
    EXPECT_EQ(SprSelectionSquare->GetWidth(), 0);
}

TEST_F(Catalogue, AnimationsAndBlendValues)
{
    Load();
    for (hgeAnimation* a : {P_FireAnim, P_FlareGFX, P_GateEffect, P_Lightning, P_Electricity_Horz, P_Electricity_Vert}) {
        EXPECT_TRUE(a->IsPlaying());
        EXPECT_EQ(a->GetMode(), HGEANIM_LOOP);
    }
    EXPECT_FALSE(P_FireBookGFX->IsPlaying());
    EXPECT_EQ(P_FireBookGFX->GetMode(), HGEANIM_LOOP);
    for (hgeAnimation* a : {P_Explo_Ice, P_Explo_Air, P_Explo_Earth, P_Explo_Bomb, P_Frozen_Created}) {
        EXPECT_FALSE(a->IsPlaying());
        EXPECT_EQ(a->GetMode(), HGEANIM_FWD);
        EXPECT_EQ(a->GetFrame(), 0);
    }
    EXPECT_EQ(P_Explo_Ice->GetFrames(), 43);
    EXPECT_EQ(P_Explo_Air->GetFrames(), 40);
    EXPECT_EQ(P_Explo_Bomb->GetFrames(), 30);
    EXPECT_FLOAT_EQ(P_FireBookGFX->GetSpeed(), 25);

    const std::set<std::string> additive = {"P_FireAnim", "SGateLight", "IceGlow", "P_Hint", "P_Sel",
                                            "P_Sel2",     "P_Explo",    "P_Red",   "P_Yellow"};
    for (const CatalogueEntry& e : ListCatalogue()) {
        EXPECT_EQ(Sprite(e)->GetBlendMode(), additive.count(e.Name) ? BLEND_ALPHAADD : BLEND_ALPHABLEND) << e.Name;
        EXPECT_EQ(Sprite(e)->GetColor(), 0xFFFFFFFFu) << e.Name;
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

TEST_F(Catalogue, FreeReleasesEverythingAndDetachesThePacks)
{
    Load();
    FreeGameAssets();
    for (const CatalogueEntry& e : ListCatalogue())
        EXPECT_EQ(Sprite(e), nullptr) << e.Name;
    for (const TextureEntry& t : ListTextures())
        EXPECT_EQ(t.Handle, 0u) << t.Name;
    for (const FontEntry& f : ListFonts())
        EXPECT_EQ(f.Font, nullptr) << f.Name;
    for (hgeSprite* s : ElementSpr)
        EXPECT_EQ(s, nullptr);
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(hge->Resource_Load("LoadingScrn.png", bytes)); // only inside pack 0
    FreeGameAssets(); // a second call finds nothing to release
}

TEST(CatalogueFree, SafeWhenNothingWasLoaded)
{
    ResetShellGlobals();
    hge = hgeCreate(0x180); // never initiated
    FreeGameAssets();
    EXPECT_EQ(S_LoadScrn, nullptr);
    EXPECT_EQ(ListCatalogue().size(), 238u);
    for (const CatalogueEntry& e : ListCatalogue())
        EXPECT_EQ(e.Sprite ? e.Sprite : e.Animation, nullptr) << e.Name;
    hge->Release();
    hge = nullptr;
}

} // namespace
