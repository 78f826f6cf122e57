// Catalogue rows held against their expected values: for a sample of sprites
// from every family, the file of the texture it is cut from (exact letter case
// and backslashes), its rectangle, hot spot and blend; every animation row; the
// font files; and a sample of texture handles with their files.
#include "ShellFixture.h"

#include <map>
#include <string>

using namespace shell_test;

namespace {

// Turns the loaded lists into two lookup maps, so a test can go from a row's name to its entry,
// from there to the sprite or animation and its texture handle, and from the handle back to a file
// name.
class CatalogueRows : public EngineOnly {
protected:
    // The maps are filled only after both load calls, because they copy the handles and entries as
    // they stand at that moment. An asset loaded later in a test would not be found in them.
    void SetUp() override
    {
        EngineOnly::SetUp();
        // A fatal assertion inside the base SetUp only returns from that function. Without this
        // check the loads below would run on an engine that did not start.
        if (HasFatalFailure())
            return;
        LoadPreLoadingData();
        LoadGameAssets();
        // Handles are the keys, so if two entries shared one handle the later file would replace
        // the earlier one.
        for (const TextureEntry& t : ListTextures())
            if (t.Handle) // a texture that failed to load names no file
                fileOf[t.Handle] = t.File;
        // Names have to be unique in the catalogue for the lookups to mean anything: with a
        // duplicate name, the last entry wins.
        for (const CatalogueEntry& e : ListCatalogue())
            byName[e.Name] = e;
    }
    // Gives a readable placeholder for an unknown handle instead of failing, so the caller's
    // comparison reports it next to the expected file. A zero handle ends up there too, as SetUp
    // never stores one.
    std::string FileOf(HTEXTURE tex) const
    {
        auto it = fileOf.find(tex);
        return it == fileOf.end() ? std::string("<no texture>") : it->second;
    }

    std::map<HTEXTURE, std::string> fileOf;
    // Array elements are listed under their full text, so "FrameSpr[13]" is an ordinary string key
    // here and not an index.
    std::map<std::string, CatalogueEntry> byName;
};

// The rows are filled by position, so a field added or moved here shifts the values of every row
// below. The rectangle and hot spot are in texels, and blend is the raw number that GetBlendMode
// returns.
struct SpriteRow {
    const char* name;
    const char* file;
    float x, y, w, h;
    float hx, hy;
    int blend;
};

// Checks a sample only: a catalogue entry without a row here passes unnoticed, while a row whose
// name is gone from the catalogue fails.
TEST_F(CatalogueRows, SampleSpritesAreCutFromTheirOwnFileAtTheirOwnRectangle)
{
    // Hot spots are either the top left corner or the middle of the rectangle; the 49 texel wide
    // Air_StopWatch rounds 24.5 up to 25. Sheet positions follow from the pitch: T_Relaxed, in
    // column 1 and row 2 counted from 0, is at 1 + 129 = 130 and 1 + 2 * 129 = 259. The board
    // pieces use a pitch of 65, so ElementSpr[7] is at 1 + 3 * 65 = 196 both ways.
    const SpriteRow rows[] = {
        // interface: cursors, buttons, help buttons, level markers
        {"Earth_CurSpr", "GUI\\cur.png", 6, 137, 60, 64, 0, 0, 2},
        {"CurDiamond", "GUI\\cur.png", 66, 1, 64, 64, 0, 0, 2},
        {"Air_StopWatch", "GUI\\cur.png", 139, 71, 49, 64, 25, 32, 2},
        {"StopWatch", "GUI\\cur.png", 131, 1, 64, 64, 32, 32, 2},
        {"Btn_Pressed", "GUI\\btn.png", 1, 66, 256, 64, 0, 0, 2},
        {"Air_Btn_Pressed", "GUI\\btn.png", 256, 64, 256, 64, 0, 0, 2},
        {"Earth_Btn_Hover", "GUI\\btn_Earth.png", 0, 131, 256, 64, 0, 0, 2},
        {"QMark_Grn", "GUI\\btn_Earth.png", 129, 204, 40, 40, 20, 20, 2},
        {"QMark_BluLit", "GUI\\btn.png", 173, 204, 40, 40, 20, 20, 2},
        {"QMark_PrpLit", "GUI\\btn.png", 437, 206, 40, 40, 20, 20, 2},
        {"Compl_DarkGreen", "GUI\\btn_Earth.png", 60, 201, 42, 42, 0, 0, 2},
        {"Compl_Blue", "GUI\\btn.png", 15, 202, 42, 42, 0, 0, 2},
        {"Compl_Purple", "GUI\\btn.png", 280, 205, 42, 42, 0, 0, 2},
        // bars and flares
        {"Bar_BlueBonus", "GUI\\bars.png", 1, 247, 480, 60, 0, 0, 2},
        {"Air_Bar_Time", "GUI\\bars.png", 1, 410, 480, 51, 0, 0, 2},
        {"Earth_Bar_Step", "GUI\\bars_Earth.png", 1, 127, 481, 61, 0, 0, 2},
        {"Bar_FlareGreen", "GUI\\bars.png", 1, 1, 64, 64, 32, 32, 2},
        {"Bar_FlareRed", "GUI\\bars.png", 196, 1, 64, 64, 32, 32, 2},
        // power-ups
        {"PU_Des_OFF", "GUI\\Powerups.png", 129, 129, 128, 128, 0, 0, 2},
        {"PU_Sel", "GUI\\Powerups.png", 257, 0, 128, 128, 0, 0, 2},
        {"PU_Lght_ON", "GUI\\Powerups.png", 384, 0, 128, 128, 0, 0, 2},
        // whole pictures
        {"BorderFade", "GUI\\FadeBck.png", 0, 0, 128, 128, 0, 0, 2},
        {"SprLine", "GUI\\line.png", 0, 0, 512, 32, 0, 0, 2},
        {"Spr_Air_Frame", "GUI\\Frame_Air.png", 0, 0, 1024, 1024, 0, 0, 2},
        {"SprFrameFilled", "GUI\\FrameFilled.png", 0, 0, 1024, 1024, 0, 0, 2},
        {"Spr_Earth_DecisionWnd", "GUI\\DecisionWnd_Earth.png", 0, 0, 512, 512, 0, 0, 2},
        {"SprGenericWnd_Air", "GUI\\Generic_Wnd_Air.png", 0, 0, 512, 512, 0, 0, 2},
        {"SProfileBck", "GUI\\ProfileBck.png", 0, 0, 128, 128, 0, 0, 2},
        {"SprStoryWnd_Earth", "GUI\\Story_GUI_Earth.png", 0, 0, 1024, 256, 0, 0, 2},
        {"SShelves", "Trophies\\Shelves.jpg", 0, 0, 1024, 1024, 0, 0, 2},
        // board-outline pieces: 13 is the Ice right edge, 6 the Earth top edge
        {"FrameSpr[13]", "GUI\\Frames\\Ice\\Frame_Right.png", 0, 0, 64, 64, 0, 0, 2},
        {"FrameSpr[6]", "GUI\\Frames\\Earth\\Frame_Top.png", 0, 0, 64, 64, 0, 0, 2},
        {"FrameSpr[18]", "GUI\\Frames\\Air\\Frame_BottomLeft.png", 0, 0, 64, 64, 0, 0, 2},
        // trophies on the 129-texel pitch
        {"T_Combo_5", "Trophies\\trophies_0.png", 1, 130, 128, 128, 0, 0, 2},
        {"T_Relaxed", "Trophies\\trophies_0.png", 130, 259, 128, 128, 0, 0, 2},
        {"T_Puzzle_2", "Trophies\\trophies_1.png", 259, 1, 128, 128, 0, 0, 2},
        {"T_Story_4", "Trophies\\trophies_1.png", 130, 259, 128, 128, 0, 0, 2},
        // board
        {"ElementSpr[7]", "Elements\\elements.png", 196, 196, 64, 64, 32, 32, 2},
        {"ElementSpr[9]", "Elements\\elements.png", 1, 1, 64, 64, 32, 32, 2},
        {"ElementSpr[27]", "Elements\\elements.png", 261, 131, 64, 64, 32, 32, 2},
        {"ElementSpr[28]", "Elements\\elements.png", 131, 261, 64, 64, 32, 32, 2},
        {"BckTile", "Elements\\elements.png", 326, 261, 64, 64, 32, 32, 2},
        // characters
        {"Sophie_Surprised", "Characters\\Sophie.jpg", 256, 256, 256, 256, 0, 0, 2},
        {"Ent_Neutral", "Characters\\Mixed.jpg", 0, 256, 256, 256, 0, 0, 2},
        {"FirePrince", "Characters\\Mixed.jpg", 256, 256, 256, 256, 0, 0, 2},
        {"Adam_Fire", "Characters\\Adam_Fire.png", 0, 0, 512, 1024, 0, 0, 2},
        // backdrops and overlays
        {"SGateBck_2", "Backdrops\\Gate\\Gate_2.png", 0, 0, 1024, 1024, 0, 0, 2},
        {"SIcecave1", "Backdrops\\Icecave\\icecave_1.png", 0, 0, 1024, 1024, 0, 0, 2},
        {"SAirchives_2", "Backdrops\\AirArchives\\AirArchives_2.jpg", 0, 0, 1024, 1024, 0, 0, 2},
        {"SForestGate_1", "Backdrops\\ForestGate\\ForestGate1.jpg", 0, 0, 1024, 1024, 0, 0, 2},
        {"SForestFinal_2", "Backdrops\\ForestFinal\\ForestFinal_2.jpg", 0, 0, 1024, 1024, 0, 0, 2},
        {"SNatureStreaks3", "Backdrops\\Gate\\Streak3.png", 0, 0, 256, 256, 0, 0, 2},
        {"SIceBridge", "Backdrops\\IceWorld\\Bridge.png", 0, 0, 512, 512, 0, 0, 2},
        {"SStoneGrnd", "Backdrops\\ForestFinal\\Stone.jpg", 0, 0, 1024, 1024, 0, 0, 2},
        {"IceGlow", "GUI\\bars_Earth.png", 202, 343, 128, 128, 64, 64, 0},
        {"SGateLight", "GUI\\bars_Earth.png", 20, 332, 166, 166, 83, 83, 0},
        // tutorials and logos
        {"Tut_01c", "Tutorials\\Tut_01c.png", 0, 0, 256, 256, 0, 0, 2},
        {"Tut_02b", "Tutorials\\Tut_02b.png", 0, 0, 256, 256, 0, 0, 2},
        {"Tut_17", "Tutorials\\Tut_17.png", 0, 0, 256, 256, 0, 0, 2},
        {"SQelLogo", "splash_1024x768.png", 0, 0, 512, 512, 0, 0, 2},
        {"SMyLogo", "OrvLogo.png", 0, 0, 512, 512, 0, 0, 2},
        // loading picture and particle sprites
        {"S_LoadScrn", "LoadingScrn.png", 0, 0, 1024, 1024, 0, 0, 2},
        {"P_Title", "Particles\\particles.png", 1, 1, 128, 128, 64, 64, 2},
        {"P_Nature", "Particles\\particles.png", 130, 34, 32, 32, 16, 16, 2},
        {"P_Hint", "Particles\\particles.png", 1, 163, 32, 32, 16, 16, 0},
        {"P_Sel2", "Particles\\particles.png", 34, 163, 32, 32, 16, 16, 0},
        {"P_Explo", "Particles\\particles.png", 163, 34, 64, 64, 32, 32, 0},
        {"P_Spark", "Particles\\particles.png", 163, 1, 32, 32, 16, 16, 2},
        {"P_Yellow", "Particles\\particles.png", 67, 130, 32, 32, 16, 16, 0},
    };
    for (const SpriteRow& r : rows) {
        // The comparisons below print only values, so the trace adds the row's name to each
        // failure.
        SCOPED_TRACE(r.name);
        // Uses find because the [] operator would add an empty entry for a missing name and hide
        // that it is absent.
        auto it = byName.find(r.name);
        // This check and the null check are fatal, as the lines after them dereference the result.
        // They end the whole test, so later rows stay unchecked, whereas a wrong number lets the
        // loop go on.
        ASSERT_NE(it, byName.end());
        hgeSprite* s = it->second.Sprite;
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(FileOf(s->GetTexture()), r.file);
        float x, y, w, h, hx, hy;
        s->GetTextureRect(&x, &y, &w, &h);
        s->GetHotSpot(&hx, &hy);
        // Exact comparison of floats works because the expected values are small whole numbers,
        // which a float holds without rounding.
        EXPECT_EQ(x, r.x);
        EXPECT_EQ(y, r.y);
        EXPECT_EQ(w, r.w);
        EXPECT_EQ(h, r.h);
        EXPECT_EQ(hx, r.hx);
        EXPECT_EQ(hy, r.hy);
        EXPECT_EQ(s->GetBlendMode(), r.blend);
    }
}

// Unlike the sprite sample, this table must be complete: a new, removed or reordered animation
// needs the same change in the rows.
TEST_F(CatalogueRows, EveryAnimationRow)
{
    struct AnimRow {
        const char* name;
        const char* file;
        int frames;
        float fps, w, h, hx, hy;
        int mode;
        bool playing;
        int blend;
    };
    // The width and height are those of one frame, and the hot spot is the frame's middle, for
    // example 256, 64 for the 512 by 128 P_Electricity_Horz.
    const AnimRow rows[] = {
        {"P_FireAnim", "Particles\\Fire.png", 64, 30, 128, 128, 64, 64, 4, true, 0},
        {"P_FlareGFX", "Particles\\Flare.png", 64, 30, 128, 128, 64, 64, 4, true, 2},
        {"P_GateEffect", "Particles\\GateEffect.png", 16, 30, 256, 256, 128, 128, 4, true, 2},
        {"P_FireBookGFX", "Particles\\FireBook.png", 64, 25, 128, 128, 64, 64, 4, false, 2},
        {"P_Explo_Ice", "Particles\\Explo_Ice.png", 43, 60, 96, 96, 48, 48, 0, false, 2},
        {"P_Explo_Air", "Particles\\Explo_Air.png", 40, 60, 96, 96, 48, 48, 0, false, 2},
        {"P_Explo_Earth", "Particles\\Explo_Earth.png", 43, 60, 96, 96, 48, 48, 0, false, 2},
        {"P_Explo_Bomb", "Particles\\Explo_Bomb.png", 30, 60, 128, 128, 64, 64, 0, false, 2},
        {"P_Lightning", "Particles\\Lightning.png", 64, 60, 64, 64, 32, 32, 4, true, 2},
        {"P_Electricity_Horz", "Particles\\Electricity_Horz.png", 16, 30, 512, 128, 256, 64, 4, true, 2},
        {"P_Electricity_Vert", "Particles\\Electricity_Vert.png", 16, 30, 128, 512, 64, 256, 4, true, 2},
        {"P_Frozen_Created", "Particles\\FrozenCreated.png", 32, 60, 128, 128, 64, 64, 0, false, 2},
    };
    // In creation order, after the last board slot and before the particle sprites.
    std::vector<std::string> order;
    // Keeps the order of ListCatalogue, which byName cannot provide because a map sorts its keys
    // by name.
    for (const CatalogueEntry& e : ListCatalogue())
        if (e.Animation)
            order.push_back(e.Name);
    // Has to be fatal: with one animation too many, the next loop would read past the end of rows.
    ASSERT_EQ(order.size(), std::size(rows));
    for (size_t i = 0; i < order.size(); i++)
        EXPECT_EQ(order[i], rows[i].name);

    for (const AnimRow& r : rows) {
        SCOPED_TRACE(r.name);
        // A name mismatch above is not fatal, so a wrong name can get this far. The [] operator
        // then adds a default entry, and the null check has to stop the test before the pointer is
        // used.
        hgeAnimation* a = byName[r.name].Animation;
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(FileOf(a->GetTexture()), r.file);
        EXPECT_EQ(a->GetFrames(), r.frames);
        // Allows for rounding, unlike the checks around it: HGE keeps the time per frame, so the
        // rate comes back as the reciprocal of a reciprocal.
        EXPECT_FLOAT_EQ(a->GetSpeed(), r.fps);
        EXPECT_EQ(a->GetMode(), r.mode);
        EXPECT_EQ(a->IsPlaying(), r.playing);
        EXPECT_EQ(a->GetBlendMode(), r.blend);
        // Nothing has advanced the animations since loading, so even those already playing must
        // still be on their first frame.
        EXPECT_EQ(a->GetFrame(), 0);
        float x, y, w, h, hx, hy;
        a->GetTextureRect(&x, &y, &w, &h);
        a->GetHotSpot(&hx, &hy);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(w, r.w);
        EXPECT_EQ(h, r.h);
        EXPECT_EQ(hx, r.hx);
        EXPECT_EQ(hy, r.hy);
    }
}

TEST_F(CatalogueRows, FontsAndTextureHandlesNameTheirFiles)
{
    const std::vector<FontEntry> fonts = ListFonts();
    // The array copies the font pointers when it is built, which is after SetUp has loaded them.
    // Its order must match that of ListFonts, since the two are compared index by index.
    const std::pair<hgeFont*, const char*> fontRows[] = {
        {fnt_Tny, "Fonts\\Mwt_Font_Tny.fnt"},
        {fnt_Sm, "Fonts\\Mwt_Font.fnt"},
        {fnt_Med, "Fonts\\Mwt_Font_Med.fnt"},
        {fnt_Big, "Fonts\\Mwt_Font_Big.fnt"},
    };
    // Fatal because the loop uses the index of fonts to read fontRows.
    ASSERT_EQ(fonts.size(), std::size(fontRows));
    for (size_t i = 0; i < fonts.size(); i++) {
        // Two null pointers would compare equal on the next line, so null is ruled out first. The
        // height checks after the loop also rely on this.
        ASSERT_NE(fontRows[i].first, nullptr) << i;
        EXPECT_EQ(fonts[i].Font, fontRows[i].first) << i;
        // Compares the characters; a plain equality check would compare the two addresses.
        EXPECT_STREQ(fonts[i].File, fontRows[i].second) << i;
    }
    // Distinct heights: each handle reads its own description.
    EXPECT_LT(fnt_Tny->GetHeight(), fnt_Sm->GetHeight());
    // Only these two pairs are compared, so nothing here fixes how fnt_Sm relates to fnt_Med.
    EXPECT_LT(fnt_Med->GetHeight(), fnt_Big->GetHeight());

    // Holds the addresses of the handle variables, so each handle is read in the loop. This is a
    // sample, and a handle left out is not checked.
    const std::pair<HTEXTURE*, const char*> textures[] = {
        {&Tex_LoadScrn, "LoadingScrn.png"},
        {&QelLogo, "splash_1024x768.png"},
        {&TexAdam, "Characters\\Mixed.jpg"},
        {&RightFade, "GUI\\FadeBck.png"},
        {&Earth_Bars, "GUI\\bars_Earth.png"},
        {&StoryGUI_Air, "GUI\\Story_GUI_Air.png"},
        {&GenericWnd, "GUI\\Generic_Wnd.png"},
        {&FrameElements[8], "GUI\\Frames\\Ice\\Frame_TopLeft.png"},
        {&FrameElements[19], "GUI\\Frames\\Air\\Frame_BottomRight.png"},
        {&Shelves, "Trophies\\Shelves.jpg"},
        {&AirArchives1, "Backdrops\\AirArchives\\AirArchives_1.jpg"},
        {&Icecave2, "Backdrops\\Icecave\\icecave_2.png"},
        {&ForestCliff, "Backdrops\\ForestFinal\\Cliff.png"},
        {&NatureStreaks4, "Backdrops\\Gate\\Streak4.png"},
        {&ElementTex, "Elements\\elements.png"},
        {&Particles, "Particles\\particles.png"},
        {&Frozen_Created, "Particles\\FrozenCreated.png"},
        {&TexT_01_2, "Tutorials\\Tut_01b.png"},
        {&TexT_02_3, "Tutorials\\Tut_02c.png"},
        {&TexT_09, "Tutorials\\Tut_09.png"},
    };
    for (const auto& [handle, file] : textures) {
        // Reports a handle that was never filled separately from one that leads to the wrong file.
        // Both checks let the loop continue, so one run lists every bad handle.
        EXPECT_NE(*handle, 0u) << file;
        EXPECT_EQ(FileOf(*handle), file);
    }
}

} // namespace
