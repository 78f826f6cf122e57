// The per-theme sets of interface sprites: every theme has a whole set of its
// own, the windows and frames come from the theme's own pictures, and a value
// that is no theme has no members.
#include "ShellFixture.h"

#include <map>
#include <set>
#include <string>

using namespace shell_test;

namespace {

class ThemeSet : public EngineOnly {
protected:
    void SetUp() override
    {
        EngineOnly::SetUp();
        LoadPreLoadingData();
        LoadGameAssets();
    }

    // Every sprite member of a set, with the name of the family it stands for.
    static std::map<std::string, hgeSprite*> Members(const ThemeParts& t)
    {
        std::map<std::string, hgeSprite*> m = {
            {"Cursor", t.Cursor},         {"CursorDiamond", t.CursorDiamond},
            {"StopWatch", t.StopWatch},   {"BtnIdle", t.BtnIdle},
            {"BtnHover", t.BtnHover},     {"BtnPressed", t.BtnPressed},
            {"HelpBtn", t.HelpBtn},       {"HelpBtnLit", t.HelpBtnLit},
            {"LevelMarker", t.LevelMarker}, {"LevelMarkerDone", t.LevelMarkerDone},
            {"BarEmpty", t.BarEmpty},     {"BarStep", t.BarStep},
            {"BarTime", t.BarTime},       {"BarBonus", t.BarBonus},
            {"BoardFrame", t.BoardFrame}, {"DecisionWnd", t.DecisionWnd},
            {"GenericWnd", t.GenericWnd}, {"StoryWnd", t.StoryWnd},
        };
        for (int p = 0; p < 8; p++)
            m["FramePieces[" + std::to_string(p) + "]"] = t.FramePieces[p];
        return m;
    }

    // The file a sprite's picture was loaded from ("" when not found).
    static std::string FileOf(const hgeSprite* spr)
    {
        for (const TextureEntry& e : ListTextures())
            if (spr && e.Handle == spr->GetTexture())
                return e.File;
        return "";
    }
};

TEST_F(ThemeSet, EveryThemeHasAWholeSetOfItsOwn)
{
    std::map<std::string, std::set<hgeSprite*>> byFamily;
    for (int theme = 1; theme <= 3; theme++) {
        const ThemeParts t = ThemePartsOf(theme);
        EXPECT_EQ(t.Theme, theme);
        for (const auto& [family, spr] : Members(t)) {
            EXPECT_NE(spr, nullptr) << "theme " << theme << " " << family;
            byFamily[family].insert(spr);
        }
        ASSERT_GT(t.RockSlot, 0);
        ASSERT_GT(t.BombSlot, 0);
        EXPECT_NE(ElementSpr[t.RockSlot], nullptr) << theme;
        EXPECT_NE(ElementSpr[t.BombSlot], nullptr) << theme;
        EXPECT_GT(t.CaptionIdle.a, 0.0f);
        EXPECT_FALSE(t.CaptionIdle == t.CaptionPointed) << theme;
    }
    for (const auto& [family, sprites] : byFamily)
        EXPECT_EQ(sprites.size(), 3u) << family << " is shared between themes";

    // The three rock looks and the three bomb looks are six different slots.
    std::set<int> slots;
    for (int theme = 1; theme <= 3; theme++) {
        slots.insert(ThemePartsOf(theme).RockSlot);
        slots.insert(ThemePartsOf(theme).BombSlot);
    }
    EXPECT_EQ(slots.size(), 6u);

    hgeSprite* buttons[ThemedButtonCount];
    ThemedButtons(buttons);
    const std::set<hgeSprite*> distinct(buttons, buttons + ThemedButtonCount);
    EXPECT_EQ(distinct.size(), size_t(ThemedButtonCount));
    EXPECT_EQ(distinct.count(nullptr), 0u);
}

TEST_F(ThemeSet, WindowsAndFramesComeFromTheThemesOwnPictures)
{
    if (!mwt_test::PacksBuilt())
        GTEST_SKIP() << "no asset packs in the game folder (content build off?)";
    const struct {
        int theme;
        const char* word; // the theme's word in its file names; Ice has none
    } cases[] = {{1, "Ice"}, {2, "Air"}, {3, "Earth"}};
    for (const auto& c : cases) {
        const ThemeParts t = ThemePartsOf(c.theme);
        for (hgeSprite* spr : {t.BoardFrame, t.DecisionWnd, t.GenericWnd, t.StoryWnd}) {
            const std::string file = FileOf(spr);
            ASSERT_FALSE(file.empty()) << c.word;
            for (const char* other : {"Air", "Earth"}) {
                const bool own = std::string(other) == c.word;
                EXPECT_EQ(file.find(other) != std::string::npos, own) << c.word << ": " << file;
            }
        }
        for (hgeSprite* spr : t.FramePieces)
            EXPECT_NE(FileOf(spr).find(std::string("\\") + c.word + "\\"), std::string::npos)
                << c.word << ": " << FileOf(spr);
    }
    // Only the Earth buttons and bars have pictures of their own.
    EXPECT_NE(FileOf(ThemePartsOf(3).BtnIdle).find("Earth"), std::string::npos);
    EXPECT_NE(FileOf(ThemePartsOf(3).BarEmpty).find("Earth"), std::string::npos);
    EXPECT_EQ(FileOf(ThemePartsOf(2).BtnIdle).find("Earth"), std::string::npos);
}

TEST_F(ThemeSet, AValueThatIsNoThemeHasNoMembers)
{
    for (int value : {0, 4, -1, 99}) {
        const ThemeParts t = ThemePartsOf(value);
        EXPECT_EQ(t.Theme, 0) << value;
        for (const auto& [family, spr] : Members(t))
            EXPECT_EQ(spr, nullptr) << value << " " << family;
        EXPECT_EQ(t.RockSlot, -1);
        EXPECT_EQ(t.BombSlot, -1);
    }
}

TEST_F(ThemeSet, TheCurrentSetFollowsTheLevelType)
{
    for (int theme : {1, 2, 3, 0}) {
        LevelType = theme;
        EXPECT_EQ(CurrentThemeParts().Theme, theme);
        EXPECT_EQ(CurrentThemeParts().DecisionWnd, ThemePartsOf(theme).DecisionWnd);
    }
}

} // namespace
