// The game-mode file: its keys and their conversions, the missing level
// type, the tutorial variants, the story hotspot, the hints setting, the
// backdrop and music, and the side maps read column by column.
#include "BoardFixture.h"
#include "GameGlobals.h"
#include "TestSupport.h"

#include "GameMode.h"
#include "InGame.h"
#include "MainMenu.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Writes small game-mode and map files into a scratch folder, runs the real loaders on them and
// checks the globals they leave behind. The fixture makes that folder the working directory,
// because the loaders are given full paths built from it. Most tests build a file body with
// Mode(), pass it to Load() and read the globals, while the map tests first write number lists
// with WriteMap() and Values(). The loaded values live in globals shared by the whole program, so
// SetUp puts them in a known state before each test. Maps named by a game-mode file have to be
// written before Load() runs.
class GameModeFile : public ::testing::Test {
protected:
    // A page opened by a level start must not pause the next test's level.
    void TearDown() override { IsTutorialActive = false; }

    // The assignments follow the reset so that it cannot overwrite them. Backdrop 12 matches the
    // one Mode() writes, so a plain load counts as no backdrop change, and "unchanged" is a marker
    // that shows whether a load touched the tutorial picture.
    void SetUp() override
    {
        board::InitPlayField();
        board::Clear();
        mwt_test::ResetGameGlobals();
        IsHintOn = true;
        Backdrop_Type = 12;
        FinishedFadeIn = true;
        TutPicID = "unchanged";
    }

    // Writes a game-mode file below the scratch folder and loads it the way
    // the level start does (working directory + relative name).
    void Load(const std::string& body, const std::string& name = "\\Data\\GameModes\\Test.mwg")
    {
        dir.Write(ToSlashes(name), body);
        LoadGameMode(WorkingDirPath(name).c_str());
    }

    // The loader's names use backslashes and start with one, while the scratch folder wants a
    // relative name: "\Data\GameModes\Test.mwg" becomes "Data/GameModes/Test.mwg".
    static std::string ToSlashes(std::string s)
    {
        for (char& c : s)
            if (c == '\\')
                c = '/';
        while (!s.empty() && s[0] == '/')
            s.erase(0, 1);
        return s;
    }

    // A file with every key but the ones given, which replace or add lines.
    static std::string Mode(const std::string& extra, const std::string& type = "GM_LevelType=Earth\n")
    {
        // Both arguments must bring their own line ends, since the next key follows directly after
        // the type. An empty type gives a file without a level type.
        return "[MARWENTIDE GAME MODE]\n" + type + "GM_Backdrop=12\nGM_Music=\\Audio\\Music\\Test.ogg\n" + extra;
    }

    // The name is given without its extension, as the loaders are also called without it and still
    // find the .mwt file.
    void WriteMap(const std::string& name, const std::string& body) { dir.Write("Data/Maps/" + name + ".mwt", body); }

    mwt_test::TempDir dir;
    // Members are built in declaration order and cwd needs the folder's path, so dir has to stay
    // above it. Destruction runs the other way round, so cwd goes before the folder it points to.
    board::ScopedCwd cwd{dir.Path()};
};

TEST_F(GameModeFile, EveryKeyIsReadAndConverted)
{
    Load("[MARWENTIDE GAME MODE]\n"
         "GM_LevelType=Air\n"
         "GM_HasBomb=1\nGM_DisablePowerup=1\nGM_DisableSpreadPower=1\nGM_EnableLightningPowerup=1\n"
         "GM_HasIceCube=1\nGM_HasRock=1\nGM_FallInRock=1\nGM_HasTreeBranch=1\nGM_HasCloud=1\n"
         "GM_HasLightning=1\nGM_HasIceBall=1\n"
         "GM_RemainingTime=90.5\nGM_TimeMultiplier=7.25\nGM_TargetAmount=15 matches\nGM_TargetAmountMultiplier=5\n"
         "GM_HasHint=1\nGM_Backdrop=7\nGM_HasPredefined=0\nGM_HasBck=0\nGM_HasFrozen=0\nGM_Objective=11\n"
         "GM_Music=\\Audio\\Music\\Air.ogg\nGM_MapName=\\Data\\Maps\\A\nGM_BckName=\\Data\\Maps\\B\n"
         "GM_FrozenName=\\Data\\Maps\\F\nGM_NxtSceneryName=\\Data\\Scenery\\13.scn\n"
         "GM_NxtLevelName=\\Data\\GameModes\\Story\\A2.mwg\nGM_TutorialIndex=Tut_13\nGM_ThisLevel=2\n"
         "GM_OutOfMaxLevel=8\nGM_MapShapeName=none\nSetHotSpot=0\n");
    // Air is 2. The backdrop changes from 12 to 7 in this load as well, and the level type still
    // ends as 2.
    EXPECT_EQ(LevelType, 2);
    EXPECT_TRUE(GM_HasBomb && GM_DisablePowerup && GM_DisableSpreadPower && GM_EnableLightningPowerup);
    EXPECT_TRUE(GM_HasIceCube && GM_HasRock && GM_FallInRock && GM_HasTreeBranch && GM_HasCloud);
    // GM_HasHint keeps the file's 1 only because SetUp switched hints on in the options.
    EXPECT_TRUE(GM_HasLightning && GM_HasIceBall && GM_HasHint);
    // The three map flags are 0, so the map names can point to files that do not exist.
    EXPECT_FALSE(GM_HasPredefined || GM_HasBck || GM_HasFrozen);
    EXPECT_FLOAT_EQ(GM_RemainingTime, 90.5f);
    EXPECT_FLOAT_EQ(GM_TimeMultiplier, 7.25f);
    EXPECT_EQ(GM_TargetAmount, 15) << "the leading digits";
    EXPECT_EQ(GM_TargetAmountMultiplier, 5);
    EXPECT_EQ(GM_Backdrop, 7);
    EXPECT_EQ(GM_Objective, 11);
    EXPECT_EQ(GM_Music, "\\Audio\\Music\\Air.ogg");
    EXPECT_EQ(GM_MapName, "\\Data\\Maps\\A");
    EXPECT_EQ(GM_BckName, "\\Data\\Maps\\B");
    EXPECT_EQ(GM_FrozenName, "\\Data\\Maps\\F");
    EXPECT_EQ(GM_NxtSceneryName, "\\Data\\Scenery\\13.scn");
    EXPECT_EQ(GM_NxtLevelName, "\\Data\\GameModes\\Story\\A2.mwg");
    EXPECT_EQ(GM_TutorialIndex, "Tut_13");
    EXPECT_EQ(OriginalIndex, "Tut_13");
    EXPECT_EQ(TutPicID, "Tut_13");
    EXPECT_EQ(GM_ThisLevel, 2);
    EXPECT_EQ(GM_OutOfMaxLevel, 8);
    EXPECT_EQ(GM_MapShapeName, "none");
    // Mus and Backdrop_Type are the values in use, apart from the GM_ copies of the file, and the
    // same load updates both sets.
    EXPECT_EQ(Mus, "\\Audio\\Music\\Air.ogg");
    EXPECT_EQ(Backdrop_Type, 7);
}

TEST_F(GameModeFile, MissingKeysReadAsZeroFalseAndNone)
{
    // Everything starts with a value other than the default, so a key that was skipped instead of
    // reset would show up as a leftover.
    GM_HasBomb = GM_HasRock = true;
    GM_Objective = 5;
    GM_TargetAmount = 9;
    Mus = "\\Audio\\Previous.ogg";
    OriginalIndex = "Tut_05";
    Load("[MARWENTIDE GAME MODE]\nGM_LevelType=Ice\n");
    EXPECT_EQ(LevelType, 1);
    EXPECT_FALSE(GM_HasBomb || GM_HasRock || GM_HasHint);
    EXPECT_EQ(GM_Objective, 0);
    EXPECT_EQ(GM_TargetAmount, 0);
    EXPECT_EQ(GM_RemainingTime, 0);
    EXPECT_EQ(GM_Backdrop, 0);
    for (const std::string* s : {&GM_MapName, &GM_BckName, &GM_FrozenName, &GM_NxtSceneryName, &GM_NxtLevelName,
                                 &GM_TutorialIndex, &GM_MapShapeName})
        EXPECT_EQ(*s, "none");
    EXPECT_EQ(OriginalIndex, "Tut_05") << "changes only when a level names a page";
    EXPECT_EQ(TutPicID, "unchanged") << "no page opens";
    EXPECT_EQ(Mus, "\\Audio\\Previous.ogg") << "without a music path the music stays";
}

TEST_F(GameModeFile, SectionAndKeyNamesIgnoreLetterCase)
{
    // Only the section and key names vary in case here. The value keeps its exact spelling,
    // because level type words are compared strictly.
    Load("[marwentide game mode]\ngm_leveltype=Earth\nGM_HASBOMB=1\ngm_objective=7\n");
    EXPECT_EQ(LevelType, 3);
    EXPECT_TRUE(GM_HasBomb);
    EXPECT_EQ(GM_Objective, 7);
}

TEST_F(GameModeFile, AMissingLevelTypeFailsBeforeAnythingIsStored)
{
    // Each value differs from what the file asks for, so a single one stored before the exception
    // would be noticed. SetHotSpot=2 would set index 1.
    LevelType = 2;
    GM_HasBomb = true;
    GM_Objective = 4;
    EXPECT_THROW(Load("[MARWENTIDE GAME MODE]\nGM_HasBomb=0\nGM_Objective=9\nSetHotSpot=2\n"), std::logic_error);
    EXPECT_EQ(LevelType, 2);
    EXPECT_TRUE(GM_HasBomb);
    EXPECT_EQ(GM_Objective, 4);
    EXPECT_FALSE(HotSpotProgress[1]);

    // A missing file has no level type to offer, so it ends in the same exception as a file
    // without the key.
    EXPECT_THROW(LoadGameMode(WorkingDirPath("\\Data\\GameModes\\Missing.mwg").c_str()), std::logic_error);
    // The level type words are exact: an unknown word is as fatal.
    EXPECT_THROW(Load(Mode("", "GM_LevelType=earth\n")), std::logic_error);
    EXPECT_EQ(LevelType, 2);
}

// The result 0 means that no word matched, and a level type of that kind makes the load throw.
// Neither another letter case nor a trailing space is forgiven.
TEST(LevelTypeWords, AreExact)
{
    EXPECT_EQ(lttoi("Ice"), 1);
    EXPECT_EQ(lttoi("Air"), 2);
    EXPECT_EQ(lttoi("Earth"), 3);
    EXPECT_EQ(lttoi("earth"), 0);
    EXPECT_EQ(lttoi("Earth "), 0);
    EXPECT_EQ(lttoi(""), 0);
}

struct TutorialCase {
    const char* id;
    bool timed;
    const char* page;
};

// The parameter comes in through WithParamInterface because GameModeFile already derives from
// Test; TestWithParam would bring in that base a second time.
class TutorialVariant : public GameModeFile, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialVariant, TimedPlayShowsTheAPageRelaxedPlayTheBPage)
{
    // The mode must be set before the load, since the page letter is chosen while the file is
    // read.
    IsTimedMode = GetParam().timed;
    Load(Mode(std::string("GM_TutorialIndex=") + GetParam().id + "\n"));
    EXPECT_EQ(GM_TutorialIndex, GetParam().page);
    EXPECT_EQ(OriginalIndex, GetParam().id);
    EXPECT_EQ(TutPicID, GetParam().id) << "the picture keeps the plain id";
}

// Tut_03 keeps its name in both modes, as it has no variants. Tut_021 begins like Tut_02 but gets
// no letter, which shows that the whole id is compared and not its start.
INSTANTIATE_TEST_SUITE_P(Pages, TutorialVariant,
                         ::testing::Values(TutorialCase{"Tut_02", false, "Tut_02b"}, TutorialCase{"Tut_02", true, "Tut_02a"},
                                           TutorialCase{"Tut_11", true, "Tut_11a"}, TutorialCase{"Tut_12", false, "Tut_12b"},
                                           TutorialCase{"Tut_16", true, "Tut_16a"}, TutorialCase{"Tut_17", false, "Tut_17b"},
                                           TutorialCase{"Tut_19", true, "Tut_19a"}, TutorialCase{"Tut_20", false, "Tut_20b"},
                                           TutorialCase{"Tut_03", true, "Tut_03"}, TutorialCase{"Tut_03", false, "Tut_03"},
                                           TutorialCase{"Tut_021", false, "Tut_021"}));

TEST_F(GameModeFile, TheHotspotFlagIsSetOnlyForOneToSix)
{
    // The key counts from one and the array from zero, so 3 sets index 2 and 6 sets index 5.
    Load(Mode("SetHotSpot=3\n"));
    EXPECT_EQ(std::vector<bool>(HotSpotProgress, HotSpotProgress + 6),
              std::vector<bool>({false, false, true, false, false, false}));
    // The empty string leaves the key out, which reads as 0. The flags are cleared before each
    // load, so a true afterwards could only come from that load.
    for (const char* v : {"SetHotSpot=0\n", "SetHotSpot=9\n", "SetHotSpot=-1\n", ""}) {
        for (bool& f : HotSpotProgress)
            f = false;
        Load(Mode(v));
        for (bool f : HotSpotProgress)
            EXPECT_FALSE(f) << v;
    }
    Load(Mode("SetHotSpot=6\n"));
    EXPECT_TRUE(HotSpotProgress[5]);
}

TEST_F(GameModeFile, HintsOffInTheOptionsSwitchTheLevelsHintOff)
{
    IsHintOn = false;
    Load(Mode("GM_HasHint=1\n"));
    EXPECT_FALSE(GM_HasHint);
    IsHintOn = true;
    // The same file gives the hint back once the option is on: the switch acts on the loaded flag
    // at each load and is not remembered.
    Load(Mode("GM_HasHint=1\n"));
    EXPECT_TRUE(GM_HasHint);
}

TEST_F(GameModeFile, TheBackdropChangesOnlyWhenItDiffersAndSetsItsTheme)
{
    Load(Mode(""));
    EXPECT_TRUE(FinishedFadeIn) << "backdrop 12 is already shown: no new fade-in";
    // Backdrop 2 brings the Ice theme after the file's Earth.
    Load("[MARWENTIDE GAME MODE]\nGM_LevelType=Earth\nGM_Backdrop=2\nGM_Music=\\Audio\\Music\\Ice.ogg\n");
    EXPECT_EQ(Backdrop_Type, 2);
    EXPECT_FALSE(FinishedFadeIn);
    // Earth alone would give 3. The 1 shows that the backdrop's theme is applied after the level
    // type from the file.
    EXPECT_EQ(LevelType, 1);
    EXPECT_EQ(Mus, "\\Audio\\Music\\Ice.ogg");
}

// ---------------------------------------------------------------- side maps

std::string Values(const std::vector<int>& v)
{
    // Lines break after seven numbers although a board column has ten, so the maps load correctly
    // only if the reader ignores line ends and counts values.
    std::string s;
    for (size_t i = 0; i < v.size(); i++)
        s += std::to_string(v[i]) + ((i % 7 == 6) ? "\n" : " ");
    return s;
}

TEST_F(GameModeFile, MapsListTheBoardColumnByColumn)
{
    // A full map has 13 columns of 10 rows, and cell (x, y) is value x * 10 + y. The first ten
    // values therefore fill column 0.
    std::vector<int> v(130, 0);
    for (int i = 0; i < 10; i++)
        v[i] = 1;
    v[10 * 12 + 9] = 4; // column 12, row 9
    WriteMap("Col0", Values(v));
    LoadFrozen(WorkingDirPath("\\Data\\Maps\\Col0"));
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++)
            EXPECT_EQ(FrozenTiles[x][y], x == 0 ? 1 : (x == 12 && y == 9 ? 4 : 0)) << x << "," << y;
    // The flat buffer keeps the same order as the file: 12 * 10 + 9 = 129 is the last cell.
    EXPECT_EQ(Frozen_Level[129], 4);
}

TEST_F(GameModeFile, ShortLongAndMissingMapsKeepThePreviousValues)
{
    // Each value is its index plus one, so a cell tells which position it was read from. The steps
    // below build on one another, because the buffer keeps its contents between loads.
    std::vector<int> all(130);
    for (int i = 0; i < 130; i++)
        all[i] = i + 1;
    WriteMap("Full", Values(all));
    LoadBck(WorkingDirPath("\\Data\\Maps\\Full"));
    EXPECT_EQ(Bck_TileElements[12][9], 130);

    // 20 values: columns 0 and 1 only.
    WriteMap("Short", Values(std::vector<int>(20, 0)));
    LoadBck(WorkingDirPath("\\Data\\Maps\\Short"));
    EXPECT_EQ(Bck_TileElements[0][0], 0);
    EXPECT_EQ(Bck_TileElements[1][9], 0);
    // Cell (2, 0) is index 20, the first one the short map does not reach, so it still holds 21
    // from the full map.
    EXPECT_EQ(Bck_TileElements[2][0], 21);
    EXPECT_EQ(Bck_TileElements[12][9], 130);

    // A token that is not a number ends the read.
    WriteMap("Word", "7 7 x 7 7");
    // Two values are stored before the x; the two numbers after it are never reached.
    LoadBck(WorkingDirPath("\\Data\\Maps\\Word"));
    EXPECT_EQ(Bck_TileElements[0][1], 7);
    EXPECT_EQ(Bck_TileElements[0][2], 0) << "kept from the short map";

    // 131 values: the last one is ignored.
    std::vector<int> longer(131, 2);
    longer[130] = 99;
    WriteMap("Long", Values(longer));
    LoadBck(WorkingDirPath("\\Data\\Maps\\Long"));
    EXPECT_EQ(Bck_TileElements[12][9], 2);

    // A missing file stores nothing; the board array gets the buffer again.
    Bck_TileElements[5][5] = 77;
    LoadBck(WorkingDirPath("\\Data\\Maps\\Nowhere"));
    EXPECT_EQ(Bck_TileElements[5][5], 2);
}

TEST_F(GameModeFile, PredefinedMapsFillOnlyTheLevelBuffer)
{
    // Signs, spaces, tabs and a Windows line end all separate or form numbers correctly. Six
    // values are read, so index 6 must keep its 55.
    WriteMap("Board", "-3 +4 5\t6\r\n31 190");
    Level[6] = 55;
    LoadPreDefined(WorkingDirPath("\\Data\\Maps\\Board"));
    EXPECT_EQ(std::vector<int>(Level, Level + 7), std::vector<int>({-3, 4, 5, 6, 31, 190, 55}));
}

TEST_F(GameModeFile, TheShapeMapIsResetOnEveryLoadAndAnyPositiveValueDisablesACell)
{
    // The first three values are rows 0 to 2 of column 0. They reach the grid unchanged, the
    // negative one included.
    std::vector<int> v(130, 0);
    v[0] = 5;
    v[1] = -2;
    v[2] = 1;
    WriteMap("Shape", Values(v));
    Load(Mode("GM_MapShapeName=\\Data\\Maps\\Shape\n"));
    EXPECT_EQ(ShapeTiles[0][0], 5);
    EXPECT_EQ(ShapeTiles[0][1], -2);
    EXPECT_EQ(ShapeTiles[0][2], 1);

    // This file names no shape map, so the grid must go back to zero instead of keeping the
    // previous level's shape.
    Load(Mode(""));
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++)
            EXPECT_EQ(ShapeTiles[x][y], 0);
}

TEST_F(GameModeFile, MapsAreReadOnlyWhenTheirFlagAsksForThem)
{
    WriteMap("Ones", Values(std::vector<int>(130, 1)));
    // The cells start at 0 and the map holds only ones, so a 1 proves that the map was read. The
    // first load names existing files but leaves the flags out.
    FrozenTiles[3][3] = 0;
    Bck_TileElements[3][3] = 0;
    Level[0] = 0;
    Load(Mode("GM_FrozenName=\\Data\\Maps\\Ones\nGM_BckName=\\Data\\Maps\\Ones\nGM_MapName=\\Data\\Maps\\Ones\n"));
    EXPECT_EQ(FrozenTiles[3][3], 0);
    EXPECT_EQ(Bck_TileElements[3][3], 0);
    EXPECT_EQ(Level[0], 0);
    Load(Mode("GM_HasFrozen=1\nGM_FrozenName=\\Data\\Maps\\Ones\nGM_HasBck=1\nGM_BckName=\\Data\\Maps\\Ones\n"
              "GM_HasPredefined=1\nGM_MapName=\\Data\\Maps\\Ones\n"));
    EXPECT_EQ(FrozenTiles[3][3], 1);
    EXPECT_EQ(Bck_TileElements[3][3], 1);
    EXPECT_EQ(Level[0], 1);
}

} // namespace
