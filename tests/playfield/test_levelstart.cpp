// Level start from a game-mode file: the spawn pool, the random fill, the
// predefined board, shape and frost, the objective seeds, what is reset and
// what is kept; the shipped arcade and puzzle modes and the puzzle chain;
// the board clear and the way back to the menu.
#include "BoardFixture.h"
#include "AllocationGuard.h"
#include "GameGlobals.h"
#include "TestSupport.h"

#include "GameMode.h"
#include "InGame.h"
#include "MainMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Relative to the working directory, which the fixture points at its scratch folder; WriteMode
// writes this same file with forward slashes.
const char* const ModePath = "\\Data\\GameModes\\Test.mwg";

// Each test gets an empty scratch folder as its working directory, writes the mode file and maps
// it needs there, and then starts the level from them.
class LevelStart : public ::testing::Test {
protected:
    // A page opened by a level start must not pause the next test's level.
    void TearDown() override { IsTutorialActive = false; }

    // Several globals get values a level start has to change or leave alone, so the checks can
    // tell the two apart. The state is the menu's, for instance, so finding gsInGame afterwards
    // proves the start switched it.
    void SetUp() override
    {
        board::InitPlayField();
        board::Clear();
        mwt_test::ResetGameGlobals();
        IsTimedMode = true;
        IsHintOn = true;
        Backdrop_Type = 12;
        FinishedFadeIn = true;
        TutPicID = "unchanged";
        currentState = gsMenu;
    }

    // A game-mode file in the scratch folder, Earth on backdrop 12 unless
    // the lines given say otherwise.
    void WriteMode(const std::string& lines, const std::string& type = "Earth")
    {
        dir.Write("Data/GameModes/Test.mwg", "[MARWENTIDE GAME MODE]\nGM_LevelType=" + type +
                                                 "\nGM_Backdrop=12\nGM_Music=\\Audio\\Music\\Test.ogg\n" + lines);
    }
    // The name goes without its extension, as the GM_ map keys also give it. The values are listed
    // column by column.
    void WriteMap(const std::string& name, const std::vector<int>& values)
    {
        std::string body;
        for (int v : values)
            body += std::to_string(v) + " ";
        dir.Write("Data/Maps/" + name + ".mwt", body);
    }
    // Tests that script the random numbers call the two steps themselves, so that the script can
    // be set between them.
    void Start(const std::string& lines, const std::string& type = "Earth")
    {
        WriteMode(lines, type);
        StartGameMode(ModePath);
    }

    // Members are destroyed in reverse order, so the working directory is given up before the
    // folder is removed. Swapping the two would also build cwd from a folder that does not exist
    // yet.
    mwt_test::TempDir dir;
    board::ScopedCwd cwd{dir.Path()};
};

// A map with value v at the given cells (x, y) and 0 elsewhere.
std::vector<int> MapWith(const std::vector<std::pair<int, int>>& cells, int v = 1)
{
    // There are 13 columns of 10 cells, stored column by column: cell (12, 4) is at index 12 * 10
    // + 4 = 124.
    std::vector<int> m(130, 0);
    for (auto [x, y] : cells)
        m[x * 10 + y] = v;
    return m;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct PoolCase {
    const char* name;
    const char* type;
    const char* flags;
    std::vector<int> pool;
};

class SpawnPool : public LevelStart, public ::testing::WithParamInterface<PoolCase> {};

// The order matters as well as the content, because the random fill picks by index into this pool.
TEST_P(SpawnPool, ThemeCodesThenStartTilesThenRefillOnlyTiles)
{
    Start(GetParam().flags, GetParam().type);
    EXPECT_EQ(vFallIn, GetParam().pool);
}

// The order of the flags in the file does not decide the order of the pool: the first case names
// ice cubes before rocks, yet rock (7) comes before ice cube (9). In the second Ice case,
// GM_HasRock and GM_FallInRock together still give a single 7.
INSTANTIATE_TEST_SUITE_P(
    Levels, SpawnPool,
    ::testing::Values(
        PoolCase{"EarthIceCubesRocks", "Earth", "GM_HasIceCube=1\nGM_HasRock=1\n", {11, 12, 13, 15, 16, 17, 7, 9}},
        PoolCase{"EarthWithBombsAndLightning", "Earth", "GM_HasIceCube=1\nGM_HasRock=1\nGM_HasBomb=1\nGM_HasLightning=1\n",
                 {11, 12, 13, 15, 16, 17, 7, 9, 8, 19}},
        PoolCase{"IceEverything", "Ice",
                 "GM_HasIceCube=1\nGM_HasRock=1\nGM_FallInRock=1\nGM_HasTreeBranch=1\nGM_HasCloud=1\n"
                 "GM_HasLightning=1\nGM_HasIceBall=1\nGM_HasBomb=1\n",
                 {1, 2, 3, 4, 5, 6, 7, 10, 14, 9, 20, 8, 19}},
        PoolCase{"AirFallInRock", "Air", "GM_FallInRock=1\n", {21, 22, 23, 24, 25, 26, 7}}),
    [](const ::testing::TestParamInfo<PoolCase>& info) { return std::string(info.param.name); });

// The fill runs down column 0 first. Each ice cube costs a second draw, which keeps it at 40 and
// rerolls it at 41; a rerolled cell takes no further ice cube test, or the third 6 in the script
// would be read as a roll.
TEST_F(LevelStart, RandomFillRerollsIceCubesOnce)
{
    WriteMode("GM_HasIceCube=1\n", "Ice");
    // (0,0): ice cube, 41 > 40, redrawn as an ice cube again, which stands;
    // (0,1): ice cube, 40 keeps it; (0,2): index 0.
    hge->Random_Script({6, 41, 6, 6, 40, 0});
    StartGameMode(ModePath);
    hge->Random_Script({});
    EXPECT_EQ(Elements[0][0].Element, etIceCube);
    EXPECT_EQ(Elements[0][0].SourceID, 6);
    EXPECT_EQ(Elements[0][1].Element, etIceCube);
    EXPECT_EQ(Elements[0][2].Element, 1);
    EXPECT_EQ(Elements[0][2].SourceID, 0);
}

// The script read in order: 7 draws code 9, 90 rejects it, 6 draws code 7, 100 rejects that, and 0
// settles on code 11. The remaining 6 and 10 belong to (0,1), where 10 keeps the rock. SourceID
// holds the pool index of the final draw, not of the first.
TEST_F(LevelStart, RandomFillRerollsARockAfterTheIceCubeTest)
{
    WriteMode("GM_HasIceCube=1\nGM_HasRock=1\n");
    // Pool 11 12 13 15 16 17 7 9. (0,0): ice cube, rerolled into a rock,
    // which faces the rock test and is rerolled into index 0; (0,1): rock kept.
    hge->Random_Script({7, 90, 6, 100, 0, 6, 10});
    StartGameMode(ModePath);
    hge->Random_Script({});
    EXPECT_EQ(Elements[0][0].Element, 11);
    EXPECT_EQ(Elements[0][0].SourceID, 0);
    EXPECT_EQ(Elements[0][1].Element, etRock);
    EXPECT_EQ(Elements[0][1].SourceID, 6);
}

// The rock sits at the end of the pool, and the starting fill must not reach that far. The last
// check makes sure the rock is in the pool at all, without which the loop would prove nothing.
TEST_F(LevelStart, RocksThatOnlyFallInAreNotOnTheStartingBoard)
{
    Start("GM_FallInRock=1\n");
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++)
            EXPECT_NE(Elements[x][y].Element, etRock);
    EXPECT_EQ(vFallIn.back(), etRock);
}

// Disabled cells still get a tile code and a home position, so code that walks the board cannot
// take a positive code to mean a playable cell.
TEST_F(LevelStart, ShapeCellsGetACodeButAreDisabled)
{
    Elements[5][5].DisabledTile = true; // the previous level's shape
    // The value 5 shows that a shape entry need not be 1 to disable a cell. The cells include both
    // ends of column 0 and one in the last column, where a mix-up of x and y would show.
    WriteMap("Shape", MapWith({{0, 0}, {0, 9}, {12, 4}}, 5));
    Start("GM_MapShapeName=\\Data\\Maps\\Shape\n");
    for (int x = 0; x < MaxBoardW; x++) {
        for (int y = 0; y < MaxBoardH; y++) {
            const bool shaped = (x == 0 && (y == 0 || y == 9)) || (x == 12 && y == 4);
            EXPECT_EQ(Elements[x][y].DisabledTile, shaped) << x << "," << y;
            EXPECT_GT(Elements[x][y].Element, 0);
            EXPECT_EQ(Elements[x][y].PosX, TileHomeX(x));
            EXPECT_EQ(Elements[x][y].PosY, TileHomeY(y));
        }
    }
}

// Covers the three side maps together and what a predefined board leaves of the previous level's
// tiles.
TEST_F(LevelStart, PredefinedBoardWithShapeAndFrost)
{
    std::vector<int> level(130);
    // Counts 1 to 6 over and over down the columns. Cell (3, 3) is index 33, so it holds 1 + 33 %
    // 6 = 4. Neighbours always differ, so no line stands on this board.
    for (int i = 0; i < 130; i++)
        level[i] = 1 + i % 6;
    WriteMap("Board", level);
    WriteMap("Shape", MapWith({{3, 3}}));
    WriteMap("Frost", MapWith({{4, 4}, {3, 3}}));
    // Left over from a previous level, at a cell that none of the frost entries touch.
    Elements[7][7].SourceID = 4;
    Elements[7][7].IsFrozen = true;
    Start("GM_HasPredefined=1\nGM_MapName=\\Data\\Maps\\Board\nGM_MapShapeName=\\Data\\Maps\\Shape\n"
          "GM_HasFrozen=1\nGM_FrozenName=\\Data\\Maps\\Frost\n");
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++)
            EXPECT_EQ(Elements[x][y].Element, 1 + (x * 10 + y) % 6) << x << "," << y;
    EXPECT_TRUE(Elements[3][3].DisabledTile);
    EXPECT_FALSE(Elements[4][3].DisabledTile);
    // FrozenMap is indexed by row, with one character per column. Cell (3, 3) is in both maps, so
    // it ends up disabled and frozen at once.
    EXPECT_EQ(board::FrozenMap()[4], "....#........");
    EXPECT_EQ(board::FrozenMap()[3], "...#.........");
    EXPECT_FALSE(Elements[7][7].IsFrozen) << "a predefined board clears the frost first";
    EXPECT_EQ(Elements[7][7].SourceID, 4) << "and keeps the source index";
    EXPECT_EQ(Elements[9][2].PosX, TileHomeX(9));
}

TEST_F(LevelStart, FrostNeedsItsFlag)
{
    WriteMap("Frost", MapWith({{4, 4}}));
    // A stale entry from an earlier level, which must not freeze the cell any more than the named
    // file does without GM_HasFrozen=1.
    FrozenTiles[4][4] = 1;
    Start("GM_FrozenName=\\Data\\Maps\\Frost\n");
    EXPECT_FALSE(Elements[4][4].IsFrozen);
}

// The frost map covers both (6, 0) and (6, 1), and only the second stays frozen: the piece has to
// win over the frost at its own cell.
TEST_F(LevelStart, TheQuestPieceStartsUnfrozenAtTheTopOfColumnSix)
{
    WriteMap("Frost", MapWith({{6, 0}, {6, 1}}));
    Start("GM_Objective=11\nGM_HasFrozen=1\nGM_FrozenName=\\Data\\Maps\\Frost\n");
    EXPECT_EQ(Elements[6][0].Element, etSeventh);
    EXPECT_FALSE(Elements[6][0].IsFrozen);
    EXPECT_TRUE(Elements[6][1].IsFrozen);
}

// Every value checked here is first set to something the start would not give it, so a field that
// the start forgets shows up as a failure. A new per-level global belongs in both halves of this
// test.
TEST_F(LevelStart, ResetsTheLevelAndKeepsWhatItDoesNotOwn)
{
    Defeat = true, igs = 3, igs_FiveSecDelay = 4, MatchesMade = 5, SeventhMatches = 1;
    FourMatches = 2, FiveMatches = 1, Cascades = 3, AlarmColoring = 1, AlarmDelay = 1;
    Timed = true, MultiLevelMap = true, CentralTxtAlpha = 1, ElementAlphas = 1;
    CheckIfValid = Selected = EffectIsOn = SelectedDynamite = HasSelected = true;
    DisplayingTrophy = DisplayOver = true, TrophyPosX = 5;
    MultiLevelMap_CurrentLevel = 7;
    vMove.resize(2);
    Match4X = Match4Y = 2;
    Elements[2][2].Alpha = 0.3f, Elements[2][2].AmountFallen = 2, Elements[2][2].ExploType = 3;
    Elements[2][2].ExploMaxFrame = 40;
    // Not the level start's: kept.
    MatchesMadeSinceUserInteraction = 4, Match5X = 3, Match5Y = 4, HintX = 2, RemainingTime = 33;

    Start("GM_TargetAmount=25\n");
    EXPECT_FALSE(Defeat || Timed || MultiLevelMap || CheckIfValid || Selected || EffectIsOn || SelectedDynamite ||
                 HasSelected || DisplayingTrophy || DisplayOver);
    // A braced list needs a single element type, so a counter of another type has to be checked on
    // a line of its own.
    for (float v : {igs, igs_FiveSecDelay, MatchesMade, FourMatches, FiveMatches, Cascades, AlarmColoring, AlarmDelay,
                    CentralTxtAlpha, ElementAlphas})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(SeventhMatches, 0);
    EXPECT_EQ(TrophyPosX, 1280);
    EXPECT_EQ(MultiLevelMap_CurrentLevel, 1);
    EXPECT_EQ(TargetMatches, 25);
    EXPECT_TRUE(vMove.empty());
    EXPECT_EQ(Match4X, -1);
    EXPECT_EQ(Match4Y, -1);
    EXPECT_EQ(Elements[2][2].Alpha, 1);
    EXPECT_EQ(Elements[2][2].AmountFallen, 0);
    EXPECT_EQ(Elements[2][2].ExploType, 0);
    EXPECT_EQ(Elements[2][2].ExploMaxFrame, 0);
    EXPECT_EQ(currentState, gsInGame);

    EXPECT_EQ(MatchesMadeSinceUserInteraction, 4);
    EXPECT_EQ(Match5X, 3);
    EXPECT_EQ(Match5Y, 4);
    EXPECT_EQ(HintX, 2);
    EXPECT_EQ(RemainingTime, 33) << "an untimed level leaves the clock as it was";
}

// SetUp has already chosen timed play; the limit in the file is what makes the difference, as the
// test above gives none and ends up untimed.
TEST_F(LevelStart, ATimeLimitMakesTheLevelTimed)
{
    Start("GM_RemainingTime=120\n");
    EXPECT_TRUE(Timed);
    EXPECT_EQ(RemainingTime, 120);
}

// Covers the lifetime of the path. CurrentMode must not point into the caller's string, and a
// retry passes CurrentMode itself as the argument, so StartGameMode must not destroy its old copy
// before it has finished with the text.
TEST_F(LevelStart, StoryPlayRecordsTheLevelAndTheModePathIsKept)
{
    StoryCurrentPuzzlePath = "none";
    // Outside story play this marker has to survive the start.
    Start("");
    EXPECT_EQ(StoryCurrentPuzzlePath, "none");
    IsStory = true;
    std::string name = ModePath;
    StartGameMode(name.c_str());
    EXPECT_EQ(StoryCurrentPuzzlePath, ModePath);
    ASSERT_NE(CurrentMode, nullptr);
    EXPECT_STREQ(CurrentMode, ModePath);
    // The level keeps its own copy: the caller's text may go away.
    name.assign(name.size(), 'x');
    EXPECT_STREQ(CurrentMode, ModePath);
    // A retry starts the running level's own path again.
    StartGameMode(CurrentMode);
    EXPECT_STREQ(CurrentMode, ModePath);
    EXPECT_EQ(currentState, gsInGame);
}

TEST_F(LevelStart, AMissingModeFileIsFatal)
{
    EXPECT_THROW(StartGameMode("\\Data\\GameModes\\Nowhere.mwg"), std::logic_error);
    // A folder in the file's place is a missing file too.
    std::filesystem::create_directories(dir.Path() + "/Data/GameModes/Folder.mwg/inside");
    // Reset just before the call, so that only the start's own allocations are measured.
    mwt_test::ResetLargestAllocation();
    EXPECT_THROW(StartGameMode("\\Data\\GameModes\\Folder.mwg"), std::logic_error);
    // A folder can be opened on some platforms and then report a meaningless size. The limit of 1
    // MiB shows that no buffer of such a size was requested before the error was raised.
    EXPECT_LT(mwt_test::LargestAllocation(), size_t(1) << 20);
}

// A disabled cell is left as it is, whether it holds a tile (5d) or none (X), while the rocks
// around both are removed.
TEST_F(LevelStart, ClearBoardEmptiesOnlyEnabledCells)
{
    board::Set(board::RocksWith({{3, 3, "5d"}, {4, 4, "X"}}));
    ClearBoard();
    board::Rows expect(10, "_ _ _ _ _ _ _ _ _ _ _ _ _");
    expect[3] = "_ _ _ 5d _ _ _ _ _ _ _ _ _";
    expect[4] = "_ _ _ _ X _ _ _ _ _ _ _ _";
    EXPECT_EQ(board::Get(), expect);
}

// Starts on a backdrop and level type other than the menu's, so that both changes are visible.
TEST_F(LevelStart, ReturnToTheMenu)
{
    Backdrop_Type = 12;
    LevelType = 1;
    currentState = gsInGame;
    board::Set(board::RocksWith({{1, 1, "3"}}));
    ReturnToMainMenu();
    EXPECT_EQ(currentState, gsMenu);
    EXPECT_EQ(Mus, "\\Audio\\MainMenu.ogg");
    EXPECT_EQ(Backdrop_Type, 1);
    EXPECT_FALSE(FinishedFadeIn);
    EXPECT_EQ(LevelType, 3);
    EXPECT_EQ(Elements[1][1].Element, 3) << "the board is not touched";

    // The second call finds the menu's backdrop in place. Restarting the fade there would clear
    // this flag again.
    FinishedFadeIn = true;
    ReturnToMainMenu();
    EXPECT_TRUE(FinishedFadeIn) << "backdrop 1 is shown already: no new fade-in";
}

// ---------------------------------------------------------------- the shipped modes

class ShippedModes : public ::testing::Test {
protected:
    void TearDown() override { IsTutorialActive = false; }

    // No scratch folder is set up here: these tests read the shipped Data folder through the
    // program's own working directory.
    void SetUp() override
    {
        board::InitPlayField();
        board::Clear();
        mwt_test::ResetGameGlobals();
        IsHintOn = true;
        Backdrop_Type = 1;
        TutPicID = "unchanged";
    }
};

// The board as the puzzle file lists it.
std::vector<int> PuzzleFile(int n)
{
    // The numbers come in the order BoardCodes uses, so the two vectors compare directly. A file
    // that cannot be opened gives an empty vector, which then fails the comparison or the size
    // check.
    std::ifstream in(ResolvePath(("Data\\Puzzles\\" + std::to_string(n) + ".mwt").c_str()));
    std::vector<int> v;
    int x;
    while (in >> x)
        v.push_back(x);
    return v;
}

// Walks column by column to match the map files; swapping the loops would break each comparison
// with PuzzleFile.
std::vector<int> BoardCodes()
{
    std::vector<int> v;
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++)
            v.push_back(Elements[x][y].Element);
    return v;
}

// The amounts are only required to be positive, so the shipped numbers can be tuned without
// touching this test.
TEST_F(ShippedModes, ArcadeIsATimedRandomEarthLevel)
{
    IsTimedMode = true;
    StartGameMode("\\Data\\GameModes\\Mode_Arcade.mwg");
    EXPECT_EQ(GM_Objective, loArcade);
    EXPECT_TRUE(MultiLevelMap);
    EXPECT_TRUE(Timed);
    EXPECT_GT(RemainingTime, 0);
    EXPECT_GT(TargetMatches, 0);
    EXPECT_GT(GM_TimeMultiplier, 0);
    EXPECT_GT(GM_TargetAmountMultiplier, 0);
    EXPECT_EQ(TutPicID, "M_Arcade");
    EXPECT_EQ(LevelType, 3);
    // Only the theme's six codes are compared, as what follows them depends on the flags in the
    // mode file.
    EXPECT_EQ(std::vector<int>(vFallIn.begin(), vFallIn.begin() + 6), std::vector<int>({11, 12, 13, 15, 16, 17}));
    for (int c : BoardCodes())
        EXPECT_GT(c, 0);
    EXPECT_FALSE(HasSelected);
}

TEST_F(ShippedModes, PuzzleModeLaysOutTheStoredPuzzle)
{
    PuzzleCurrentLvl = 0;
    StartGameMode("\\Data\\GameModes\\Mode_Puzzle.mwg");
    EXPECT_EQ(GM_Objective, loPuzzle);
    EXPECT_FALSE(Timed);
    EXPECT_EQ(TutPicID, "M_Puzzle");
    EXPECT_EQ(BoardCodes(), PuzzleFile(0));

    // Puts the marker back, since the first start replaced it with the introduction's page.
    TutPicID = "unchanged";
    PuzzleCurrentLvl = 5;
    StartGameMode("\\Data\\GameModes\\Mode_Puzzle.mwg");
    EXPECT_EQ(TutPicID, "unchanged") << "the introduction opens only at the first puzzle";
    EXPECT_EQ(BoardCodes(), PuzzleFile(5));
}

TEST_F(ShippedModes, AStoredPuzzleIndexOutsideTheChainStartsAtTheFirstPuzzle)
{
    // One value below the range, the first one past the last puzzle (74), and one far outside.
    for (int stored : {-1, 75, 1000}) {
        PuzzleCurrentLvl = stored;
        StartGameMode("\\Data\\GameModes\\Mode_Puzzle.mwg");
        EXPECT_EQ(PuzzleCurrentLvl, 0) << stored;
        EXPECT_EQ(BoardCodes(), PuzzleFile(0)) << stored;
    }
}

// Every puzzle: 130 values, a settled board with tiles, no line standing
// (so nothing is defused), and a first move.
TEST_F(ShippedModes, EveryPuzzleIsASettledBoardWithoutLinesAndWithAMove)
{
    vFallIn = {1, 2, 3, 4, 5, 6};
    for (int n = 0; n < 75; n++) {
        const std::vector<int> file = PuzzleFile(n);
        ASSERT_EQ(file.size(), 130u) << "puzzle " << n;
        board::Clear();
        // The path is passed without .mwt, unlike in PuzzleFile, which adds the extension itself.
        LoadPreDefined(WorkingDirPath("\\Data\\Puzzles\\" + std::to_string(n)));
        AssignMapFromPredefined();
        const std::vector<int> before = BoardCodes();
        int tiles = 0;
        for (int x = 0; x < MaxBoardW; x++) {
            // Rows count downwards, so y + 1 is the cell below; the bottom row has none and is
            // left out. A tile over a gap would fall as soon as play began, and the player would
            // not get the stored layout.
            for (int y = 0; y + 1 < MaxBoardH; y++)
                EXPECT_FALSE(Elements[x][y].Element > 0 && Elements[x][y + 1].Element == 0)
                    << "puzzle " << n << ": tile over a gap at " << x << "," << y;
            for (int y = 0; y < MaxBoardH; y++)
                tiles += Elements[x][y].Element > 0;
        }
        EXPECT_GE(tiles, 6) << "puzzle " << n;
        // The state before the player's first selection. The board is compared with its snapshot
        // after the line check, so a standing line shows up as changed codes.
        HasSelected = false;
        CheckElementBoom();
        EXPECT_EQ(BoardCodes(), before) << "puzzle " << n << " has a line of three";
        CheckForMoves();
        EXPECT_TRUE(StillHasMoves) << "puzzle " << n;
    }
}

// Every shipped level starts; the maps its flags ask for and the level that
// follows it exist; a predefined board starts without a line of three.
TEST_F(ShippedModes, EveryShippedLevelStartsWithItsMaps)
{
    namespace fs = std::filesystem;
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator("Data/GameModes")) {
        if (entry.path().extension() != ".mwg")
            continue;
        // Rebuilds the form the game uses, with a leading backslash:
        // Data/GameModes/Mode_Arcade.mwg becomes \Data\GameModes\Mode_Arcade.mwg.
        std::string rel = "\\" + entry.path().generic_string();
        for (char& c : rel)
            if (c == '/')
                c = '\\';
        SCOPED_TRACE(rel);
        count++;
        // Set again for each file, so that the result does not depend on the order in which the
        // folder is walked.
        Backdrop_Type = 1;
        PuzzleCurrentLvl = 0;
        // Ends the test on failure, because the checks below read globals that would otherwise
        // still describe the level before.
        ASSERT_NO_THROW(StartGameMode(rel.c_str()));
        EXPECT_GE(LevelType, 1);
        EXPECT_LE(LevelType, 3);
        EXPECT_GE(GM_Objective, 0);
        EXPECT_LE(GM_Objective, 12);
        EXPECT_FALSE(GM_Music.empty());
        // ResolvePath gives an empty string when it finds no such file. Map names need .mwt added,
        // while GM_NxtLevelName already carries its extension.
        auto exists = [](const std::string& name) { return !ResolvePath(WorkingDirPath(name).c_str()).empty(); };
        if (GM_HasPredefined) {
            EXPECT_TRUE(exists(GM_MapName + ".mwt")) << GM_MapName;
        }
        if (GM_HasFrozen) {
            EXPECT_TRUE(exists(GM_FrozenName + ".mwt")) << GM_FrozenName;
        }
        if (GM_HasBck) {
            EXPECT_TRUE(exists(GM_BckName + ".mwt")) << GM_BckName;
        }
        if (GM_MapShapeName != "none") {
            EXPECT_TRUE(exists(GM_MapShapeName + ".mwt")) << GM_MapShapeName;
        }
        if (GM_NxtLevelName != "none") {
            EXPECT_TRUE(exists(GM_NxtLevelName)) << GM_NxtLevelName;
        }
        // A random board is not held to this, only one laid out by a map.
        if (GM_HasPredefined) {
            const std::vector<int> before = BoardCodes();
            CheckElementBoom();
            EXPECT_EQ(BoardCodes(), before) << "a line of three on the predefined board";
        }
    }
    // Keeps the test from passing when the walk finds nothing; the arcade and puzzle modes alone
    // make two.
    EXPECT_GE(count, 2);
}

} // namespace
