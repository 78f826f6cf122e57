// The shipped story as data: the graph of scenes and levels from the first
// scene and from every level a progress file can hold, every link, map,
// voice line and text, and every subtitle and hint line measured with the
// real fonts in both languages and every layout.
#include "test_story_fixture.h"

#include "GameMode.h"
#include "InGame.h"
#include "LoadAssets.h"

#include <SimpleIni.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

using namespace story_test;

namespace {

namespace fs = std::filesystem;

// Scene and level names keep this backslash form as map keys and in links; they become a path on
// disk only when a file is opened.
const char* const First = "\\Data\\Scenery\\00.scn";
const char* const StoryLevels = "\\Data\\GameModes\\Story\\";

// The callers take an empty result as a file that does not exist.
std::string Real(const std::string& name) { return ResolvePath(WorkingDirPath(name).c_str()); }

using Keys = std::map<std::string, std::string>;

// One file's keys of one section (empty when it cannot be read).
Keys Read(const std::string& name, const char* section)
{
    Keys out;
    CSimpleIniA ini(false, false, false);
    const std::string real = Real(name);
    if (real.empty() || ini.LoadFile(real.c_str()) < 0)
        return out;
    // A file without the section gives an empty map too, so Walk reports it just like one that
    // cannot be opened.
    CSimpleIniA::TNamesDepend keys;
    ini.GetAllKeys(section, keys);
    for (const auto& k : keys)
        out[k.pItem] = ini.GetValue(section, k.pItem, "");
    return out;
}

std::vector<std::string> SceneKeys()
{
    std::vector<std::string> keys = {"Background", "Music",    "HotSpot_W", "HotSpot_H",      "PlaySnd",
                                     "Subtitle",   "Character", "AfterSound_Scn", "AfterSound_Lvl",
                                     "HintTxt_Line0", "HintTxt_Line1", "BckFeatures"};
    // Four keys per hotspot, such as HotSpot_0_X, HotSpot_0_Y, HotSpot_0_Scn and HotSpot_0_Lvl, on
    // top of the 12 fixed ones.
    for (int i = 0; i < HotSpotCount; i++)
        for (const char* s : {"_X", "_Y", "_Scn", "_Lvl"})
            keys.push_back("HotSpot_" + std::to_string(i) + s);
    return keys;
}

// The whole story, walked from its first scene and from every story level.
struct StoryGraph {
    // Filled only with files that could be read. Scenes and levels are kept apart because the kind
    // of link decides which section is read.
    std::map<std::string, Keys> scenes, levels;
    std::vector<std::string> problems;
    bool reachesCredits = false;

    void Problem(const std::string& p) { problems.push_back(p); }

    void Walk(const std::string& start, bool scene)
    {
        std::vector<std::pair<std::string, bool>> todo = {{start, scene}};
        while (!todo.empty()) {
            // Copied, not referenced: pop_back destroys the entry on the next line.
            auto [name, isScene] = todo.back();
            todo.pop_back();
            auto& seen = isScene ? scenes : levels;
            // Links may lead back to an earlier scene or level; without this check such a loop
            // would never end.
            if (seen.count(name))
                continue;
            Keys k = Read(name, isScene ? "SCENERY" : "MARWENTIDE GAME MODE");
            // The name is not marked as seen, so each further link to it reports the problem
            // again.
            if (k.empty()) {
                Problem("cannot read " + name);
                continue;
            }
            // The map gets its own copy: the [] lookups below add an empty entry for a missing
            // key, and the stored keys must not gain it, since a test counts them.
            seen[name] = k;
            auto link = [&](const std::string& target, bool toScene) {
                if (target != "none")
                    todo.push_back({target, toScene});
            };
            if (isScene) {
                int ways = 0;
                // "Credits" is a word, not a file, so nothing is queued for it. AfterSound_Lvl is
                // looked at only when AfterSound_Scn is "none".
                if (k["AfterSound_Scn"] == "Credits") {
                    reachesCredits = true;
                    ways++;
                } else if (k["AfterSound_Scn"] != "none") {
                    link(k["AfterSound_Scn"], true);
                    ways++;
                } else if (k["AfterSound_Lvl"] != "none") {
                    link(k["AfterSound_Lvl"], false);
                    ways++;
                }
                for (int i = 0; i < HotSpotCount; i++) {
                    const std::string h = "HotSpot_" + std::to_string(i);
                    // A hotspot that names both a scene and a level counts as one way, and only
                    // the scene is followed.
                    if (k[h + "_Scn"] != "none") {
                        link(k[h + "_Scn"], true);
                        ways++;
                    } else if (k[h + "_Lvl"] != "none") {
                        link(k[h + "_Lvl"], false);
                        ways++;
                    }
                }
                // A scene with a link after its sound and two linked hotspots has 3 ways; with
                // every link at "none" the count stays 0.
                if (!ways)
                    Problem(name + " has no way out");
            } else {
                if (k["GM_NxtSceneryName"] != "none")
                    link(k["GM_NxtSceneryName"], true);
                else if (k["GM_NxtLevelName"] != "none")
                    link(k["GM_NxtLevelName"], false);
                else
                    Problem(name + " leads nowhere when won");
            }
        }
    }
};

// The real game folder as the working directory.
class StoryData : public Story {
public:
    // The base set-up has just entered its scratch folder, where no scenes have been written, so
    // this goes back to the shipped ones. The base TearDown restores the directory.
    void SetUp() override
    {
        Story::SetUp();
        ASSERT_EQ(chdir(GameDir().c_str()), 0);
    }
};

TEST_F(StoryData, EveryLinkResolvesAndEveryPathEndsOnTheCredits)
{
    StoryGraph g;
    g.Walk(First, true);
    // The counts below mean little after a broken walk, so this stops the test. The message is
    // evaluated only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(g.problems.empty()) << g.problems.front();
    EXPECT_TRUE(g.reachesCredits);
    const size_t fromStart = g.levels.size();

    // Every story level a progress file can hold leads on to the credits too.
    std::set<std::string> files;
    // Built with the same prefix as the links, because the names are compared as plain text below.
    for (const auto& f : fs::directory_iterator(Real(StoryLevels)))
        files.insert(std::string(StoryLevels) + f.path().filename().string());
    for (const std::string& level : files) {
        // Each level needs a fresh graph: in g it would already be seen, and reachesCredits would
        // still hold the first walk's answer.
        StoryGraph from;
        from.Walk(level, false);
        EXPECT_TRUE(from.problems.empty()) << level << ": " << from.problems.front();
        EXPECT_TRUE(from.reachesCredits) << level;
    }
    // And the first scene reaches every one of them: no level is left out.
    EXPECT_EQ(fromStart, files.size());
    // The counts alone could match with one level missing and one linked from another folder; with
    // this check the two sets are the same.
    for (const std::string& level : files)
        EXPECT_TRUE(g.levels.count(level)) << level << " is not reached from the first scene";
    EXPECT_GE(g.scenes.size(), 20u);
}

TEST_F(StoryData, EveryFileWritesEveryKeyAndNamesFilesThatExist)
{
    StoryGraph g;
    g.Walk(First, true);
    // Checked both ways: a scene may show only these, and the comparison after the loop wants each
    // of them shown at least once.
    const std::set<std::string> portraits = {"Sophie_Neutral", "Sophie_Angry", "Sophie_Smiling", "Sophie_Surprised",
                                             "Adam_Neutral",   "Adam_Smiling", "Ent_Neutral",    "FirePrince"};
    std::set<std::string> shownPortraits;
    std::set<int> backdrops;
    for (auto& [name, k] : g.scenes) {
        SCOPED_TRACE(name);
        // This has to run before the k[...] lookups below, which create a missing key and would
        // hide the gap.
        for (const std::string& key : SceneKeys())
            EXPECT_TRUE(k.count(key)) << key;
        EXPECT_TRUE(portraits.count(k["Character"])) << k["Character"];
        shownPortraits.insert(k["Character"]);
        backdrops.insert(std::atoi(k["Background"].c_str()));
        ASSERT_NE(k["PlaySnd"], "none");
        EXPECT_NE(Real(k["PlaySnd"]), "") << k["PlaySnd"];
        if (k["Music"] != "none" && k["Music"] != "continue") {
            EXPECT_NE(Real(k["Music"]), "") << k["Music"];
        }
        // Hotspots without a link lie off the picture.
        for (int i = 0; i < HotSpotCount; i++) {
            const std::string h = "HotSpot_" + std::to_string(i);
            if (k[h + "_Scn"] == "none" && k[h + "_Lvl"] == "none") {
                EXPECT_LT(std::atoi(k[h + "_X"].c_str()), -1000) << h;
            }
        }
    }
    EXPECT_EQ(shownPortraits, portraits);

    std::set<std::string> pages;
    std::set<int> objectives, hubPlaces, themes;
    std::set<std::string> mapKinds;
    for (auto& [name, k] : g.levels) {
        SCOPED_TRACE(name);
        backdrops.insert(std::atoi(k["GM_Backdrop"].c_str()));
        EXPECT_NE(Real(k["GM_Music"]), "") << k["GM_Music"];
        pages.insert(k["GM_TutorialIndex"]);
        objectives.insert(std::atoi(k["GM_Objective"].c_str()));
        themes.insert(lttoi(k["GM_LevelType"]));
        // A value of 0, or one that is not a number, adds no place.
        if (int h = std::atoi(k["SetHotSpot"].c_str()))
            hubPlaces.insert(h);
        for (const char* key : {"GM_MapName", "GM_BckName", "GM_FrozenName", "GM_MapShapeName"}) {
            if (k[key] == "none")
                continue;
            mapKinds.insert(key);
            // A full map: 130 numbers.
            std::ifstream in(Real(k[key] + ".mwt"));
            // Reading stops at the first text that is not a number, so a stray word after 50
            // numbers gives n = 50; a file that does not open gives 0.
            int v, n = 0;
            while (in >> v)
                n++;
            EXPECT_EQ(n, 130) << k[key];
        }
        // A level never ends on its own or waits for a time-out only.
        EXPECT_NE(k["GM_Objective"], "0");
        EXPECT_NE(k["GM_Objective"], "1");
        EXPECT_NE(k["GM_Objective"], "9");
        // The level starts: every map and its theme load.
        EXPECT_NO_THROW(LoadGameMode(WorkingDirPath(name).c_str()));
    }
    // The story shows all of the game.
    for (int b = 1; b <= 14; b++)
        EXPECT_TRUE(backdrops.count(b)) << "backdrop " << b;
    for (int p = 0; p <= 23; p++) {
        // Tut_00 to Tut_23: six characters and the closing zero fit the 8 bytes.
        char id[8];
        std::snprintf(id, sizeof id, "Tut_%02d", p);
        EXPECT_TRUE(pages.count(id)) << id;
    }
    // 0, 1 and 9 are left out because the loop above refuses them.
    for (int o : {2, 3, 4, 5, 6, 7, 8, 10, 11, 12})
        EXPECT_TRUE(objectives.count(o)) << "objective " << o;
    // Whole sets are compared, so a value outside the list fails as well as one that no level
    // uses.
    EXPECT_EQ(hubPlaces, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(themes, (std::set<int>{1, 2, 3}));
    // The set holds key names, not map names: 4 means that each kind of map is used by at least
    // one level.
    EXPECT_EQ(mapKinds.size(), 4u);
}

// Every text the story names exists in both languages and fits its place.
class StoryTexts : public StoryData, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    int ScreenW() const override { return GetParam().first; }
    int ScreenH() const override { return GetParam().second; }
};

TEST_P(StoryTexts, EverySubtitleAndHintFitsInBothLanguages)
{
    const int W = GetParam().first;
    StoryGraph g;
    g.Walk(First, true);
    // The 1280 and 1024 wide screens measure with fnt_Sm, the 800 wide one with fnt_Tny.
    hgeFont* subtitleFont = W > 800 ? fnt_Sm : fnt_Tny;
    ASSERT_NE(subtitleFont, nullptr);
    ASSERT_NE(fnt_Sm, nullptr);
    for (const char* language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language);
        // Both passes ask for the same table name, so this has to be set before the table is
        // opened.
        CurrentLngName = language;
        hgeStringTable table(LngTablePath("Lng_Story.lng").c_str());
        EXPECT_STRNE(LngText(&table, "Next"), "");
        EXPECT_LE(fnt_Sm->GetStringWidth(LngText(&table, "Next"), false), 150 - 20);
        for (auto& [name, k] : g.scenes) {
            SCOPED_TRACE(name);
            ASSERT_NE(k["Subtitle"], "none");
            const char* text = LngText(&table, k["Subtitle"].c_str());
            EXPECT_STRNE(text, "") << k["Subtitle"];
            EXPECT_STRNE(text, "none");
            // The box from x 288, W - 310 wide and 96 high, clear of the
            // "Next" button in the window's corner below it.
            const std::vector<std::string> lines = subtitleFont->WrapText(text, float(W - 310));
            // With a font 20 high, for example, four lines take 80 and fit, while five take 100
            // and fail.
            EXPECT_LE(lines.size() * subtitleFont->GetHeight(), 96.0f) << text;
            // The wrapped lines are measured again, so the test does not rely on the wrapping
            // alone to keep to the width.
            for (const std::string& line : lines)
                EXPECT_LE(subtitleFont->GetStringWidth(line.c_str(), false), float(W - 310)) << line;
            for (const char* hint : {"HintTxt_Line0", "HintTxt_Line1"}) {
                if (k[hint] == "none")
                    continue;
                const char* line = LngText(&table, k[hint].c_str());
                EXPECT_STRNE(line, "") << k[hint];
                // Inside the hint box, 512 wide.
                EXPECT_LE(fnt_Sm->GetStringWidth(line, false), 480) << line;
            }
        }
    }
}

// The subtitle width W - 310 comes to 970, 714 and 490 for these screens, so a text can fit on one
// and fail on another.
INSTANTIATE_TEST_SUITE_P(Screens, StoryTexts,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(1024, 768),
                                           std::make_pair(800, 600)));

} // namespace
