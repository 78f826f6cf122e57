// The profile store: its log lines for loading, creating, selecting and
// deleting; renumbering and the current player after a deletion; what the
// saves write (and never create); refused names; and files that stay whole
// when the program is killed in the middle of saving.
#include "FrontendFixture.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SimpleIni.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace frontend_test;

namespace {

// Blocks of log lines that the expected logs are assembled from. Loading a list logs Found, then
// one block per slot 0 to 4, then one more block for the current slot, then Loaded. With Ann and
// Bob and current slot 1 that gives Exists, Exists, Free, Free, Free and a last Exists.
const std::vector<std::string> Found = {"ProfileList.ini found.", "Loading profile data..."};
const std::vector<std::string> Loaded = {"Profile data successfully loaded."};
// Logged when a slot is in use and its progress file is there. It also appears after a selection
// or a deletion that loads a player's progress.
const std::vector<std::string> Exists = {"Profile data initialization requested.", "Linked profile file exists.",
                                         "Loading saved progress from profile...", "Successfully loaded all values."};
const std::vector<std::string> Free = {"Profile data initialization requested.", "No profile found at specified slot."};
// A used slot whose file is gone gets a new file on the spot. So with only Ann listed and no
// Ann.ini, slot 0 logs this block, while the closing load of the current slot already logs Exists.
const std::vector<std::string> Missing = {"Profile data initialization requested.", "Linked profile not found.",
                                          "Creating linked profile...", "File creation successful."};
const std::vector<std::string> ListSaved = {"Saving profile information...",
                                            "Saved profile information into ProfileList.ini."};
const std::vector<std::string> Removed = {"Linked profile successfully removed."};
// "Last" in this message means slot 4, not the last player in the list. Deleting the only player,
// in slot 0, therefore still expects these two lines.
const std::vector<std::string> Moved = {"The profile is not the last, move elements of array.",
                                        "Array elements were successfully moved."};

// Flattens the blocks in the order given, and a block may be passed several times. The order
// matters because the logs are compared line by line.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Puts each line on its own indented row, so that a failed comparison prints a readable log.
std::string Show(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += "  " + l + "\n";
    return out;
}

// Adds nothing to the fixture. It gives these tests their suite name and the tables a type to hand
// to their prepare steps.
class Store : public FrontEnd {};

TEST_F(Store, LogLinesOfEveryOperation)
{
    struct Case {
        const char* name;
        // Gets the fixture as a parameter because the table is built before any row runs. Whatever
        // this step logs is thrown away.
        std::function<void(Store&)> prepare; // files, then whatever runs before the logged step
        std::function<void()> run;
        // A deletion contains an Exists block when progress is loaded again: when slot 4 is
        // deleted, or when the current player is deleted and another takes the slot. Deleting Ann
        // while Bob is current renumbers Bob but loads nothing, so that row has no such block.
        std::vector<std::string> log;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"first run", [](Store&) {}, [] { InitProfiles(); },
         {"ProfileList.ini not found.", "Creating profile data...", "Profile data created."}},
        {"existing list", [](Store& t) { t.WriteList({"Ann", "Bob"}, 1); }, [] { InitProfiles(); },
         Join({Found, Exists, Exists, Free, Free, Free, Exists, Loaded})},
        {"current slot free", [](Store& t) { t.WriteList({"Ann", "Bob"}, 3); }, [] { InitProfiles(); },
         Join({Found, Exists, Exists, Free, Free, Free, Free, Loaded})},
        {"missing progress file", [](Store& t) { t.WriteList({"Ann"}, 0, false); }, [] { InitProfiles(); },
         Join({Found, Missing, Free, Free, Free, Free, Exists, Loaded})},
        {"create", [](Store&) { InitProfiles(); }, [] { CreateProfile(0, "Ann"); },
         Join({{"User pressed ENTER, requesting save of current profile."}, ListSaved, Missing,
               {"Successfully created new profile."}})},
        {"select", [](Store& t) { t.WriteList({"Ann", "Bob"}, 0); InitProfiles(); }, [] { SelectProfile(1); },
         Join({Exists, ListSaved})},
        {"delete the last of five", [](Store& t) { t.WriteList({"A", "B", "C", "D", "E"}, 0); InitProfiles(); },
         [] { DeleteProfile(4); },
         Join({{"User wants to delete a profile."}, Removed, {"The profile is the last one, just delete it."}, Exists,
               ListSaved, {"Profile successfully deleted, changes were saved."}})},
        {"delete the first of two", [](Store& t) { t.WriteList({"Ann", "Bob"}, 1); InitProfiles(); },
         [] { DeleteProfile(0); },
         Join({{"User wants to delete a profile."}, Removed, Moved, ListSaved,
               {"Profile successfully deleted, changes were saved."}})},
        {"delete the current player, a later one follows",
         [](Store& t) { t.WriteList({"Ann", "Bob"}, 0); InitProfiles(); }, [] { DeleteProfile(0); },
         Join({{"User wants to delete a profile."}, Removed, Moved, Exists, ListSaved,
               {"Profile successfully deleted, changes were saved."}})},
        {"delete a player whose file is gone",
         [](Store& t) {
             // The file has to go after InitProfiles, because loading would create a missing one
             // again and the deletion would then find it. The expected log shows that the failed
             // removal is only a warning: the slot is still cleared and the list saved.
             t.WriteList({"Ann", "Bob"}, 0);
             InitProfiles();
             remove(t.SaveFile("Bob.ini").c_str());
         },
         [] { DeleteProfile(1); },
         Join({{"User wants to delete a profile.", "Error deleting profile settings!", "Access is blocked to save folder.",
                "WARNING! Profile was not fully removed. Normally, this should not happen."},
               Moved, ListSaved, {"Profile successfully deleted, changes were saved."}})},
        {"delete the only player", [](Store& t) { t.WriteList({"Ann"}, 0); InitProfiles(); },
         [] { DeleteProfile(0); },
         Join({{"User wants to delete a profile."}, Removed, Moved, ListSaved,
               {"Profile successfully deleted, changes were saved."}})},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework sets the fixture up once per test, not once per row. This pair gives each
        // row a fresh one: the first TearDown closes the framework's own SetUp, and the last SetUp
        // is closed by the framework's TearDown. Tearing down first keeps the calls balanced.
        TearDown();
        SetUp();
        c.prepare(*this);
        // Drops the lines of SetUp and prepare, so the next call returns just what the step under
        // test logged.
        TakeLog();
        c.run();
        const std::vector<std::string> log = TakeLog();
        EXPECT_EQ(log, c.log) << c.name << ":\n" << Show(log);
    }
}

TEST_F(Store, FirstRunCreatesTheListAndOpensTheWindowWithNoPlayer)
{
    InitProfiles();
    // Compares the whole text, so the order of the keys counts as well as their values.
    EXPECT_EQ(ReadSave("ProfileList.ini"),
              "[MARWENTIDE PROFILES]\nCurrentPr=0\nPr_0=none\nPr_1=none\nPr_2=none\n"
              "Pr_3=none\nPr_4=none\nHasPr_0=0\nHasPr_1=0\nHasPr_2=0\nHasPr_3=0\nHasPr_4=0\n");
    // A single space, unlike the "stranger" shown when a list exists but its current slot is free.
    EXPECT_EQ(CurrentUserName, " ");
    EXPECT_TRUE(NoProfileAtAll);
    EXPECT_EQ(MState, msProfile);
    EXPECT_TRUE(IsProfileActive);
    for (const Profile& p : Profiles) {
        EXPECT_EQ(p.ProfileName, "none");
        EXPECT_FALSE(p.HasProfile);
    }
    EXPECT_EQ(StoryCurrentPuzzlePath, ""); // no progress loaded yet

    ASSERT_TRUE(CreateProfile(0, "Ann"));
    // A new progress file holds 24 keys: PCL, TP and the 22 flags appended below, all flags 0. The
    // text is compared exactly, so a new key must be added here at the position where it is
    // written.
    std::string expected = "[PROFILE]\nPCL=0\nTP=none\n";
    for (const char* k : {"T_R",  "T_A0", "T_A1", "T_A2", "T_P0", "T_P1", "T_P2", "T_C0", "T_C1", "T_C2", "T_S0",
                          "T_S1", "T_S2", "T_S3", "T_S4", "T_S5", "SH_0", "SH_1", "SH_2", "SH_3", "SH_4", "SH_5"})
        expected += std::string(k) + "=0\n";
    EXPECT_EQ(ReadSave("Ann.ini"), expected);
    // The path was empty before the creation, so "none" shows that creating a player also loads
    // its file into the globals.
    EXPECT_EQ(StoryCurrentPuzzlePath, "none");
    EXPECT_FALSE(NoProfileAtAll);
    EXPECT_EQ(CurrentUserName, "Ann");
    EXPECT_EQ(Keys("ProfileList.ini", "MARWENTIDE PROFILES")["HasPr_0"], "1");
}

TEST_F(Store, LoadingMakesTheListedCurrentPlayerCurrentWithItsProgress)
{
    WriteList({"Ann", "Bob", "Cid"}, 1);
    // Replaces the file WriteList made for Bob. One flag is set in each of three groups, at a
    // different index each time, so a mix-up of groups or indexes would show. Keys left out, such
    // as T_A0, must read as unset.
    WriteSave("Bob.ini", "[PROFILE]\nPCL=-1\nTP=\\Data\\GameModes\\Story\\L05.mwg\nT_A1=1\nSH_2=1\nT_S3=1\n");
    InitProfiles();
    EXPECT_EQ(CurrentProfileID, 1);
    EXPECT_EQ(CurrentUserName, "Bob");
    EXPECT_FALSE(NoProfileAtAll);
    EXPECT_EQ(MState, msMain);
    EXPECT_FALSE(IsProfileActive);
    EXPECT_EQ(PuzzleCurrentLvl, -1);
    EXPECT_EQ(StoryCurrentPuzzlePath, "\\Data\\GameModes\\Story\\L05.mwg");
    EXPECT_TRUE(UnlockedArcade[1]);
    EXPECT_TRUE(HotSpotProgress[2]);
    EXPECT_TRUE(UnlockedStory[3]);
    EXPECT_FALSE(UnlockedArcade[0]);

    // Current slot free: the window opens, the stranger is welcomed and the
    // highest used slot's progress is what the globals hold.
    TearDown();
    SetUp();
    WriteList({"Ann", "Bob", "Cid"}, 4);
    InitProfiles();
    EXPECT_TRUE(NoProfileAtAll);
    EXPECT_EQ(CurrentUserName, "stranger");
    // The slots are loaded in ascending order into the same globals: Ann 0, Bob 10, Cid 20. Slot 4
    // is free and overwrites nothing, so Cid's 20 remains.
    EXPECT_EQ(PuzzleCurrentLvl, 20);
    EXPECT_EQ(MState, msProfile);

    // A current slot that is not a number or outside 0 to 4 counts as 0.
    for (const char* bad : {"x", "7", "-1", ""}) {
        TearDown();
        SetUp();
        // Starts from current slot 1, so that falling back to 0 can be told apart from leaving the
        // value as it was.
        WriteList({"Ann", "Bob"}, 1);
        std::string list = ReadSave("ProfileList.ini");
        // 11 is the length of "CurrentPr=1". If WriteList wrote this line differently, find would
        // return npos and replace would throw, so the test cannot pass without the edit.
        list.replace(list.find("CurrentPr=1"), 11, std::string("CurrentPr=") + bad);
        WriteSave("ProfileList.ini", list);
        InitProfiles();
        EXPECT_EQ(CurrentProfileID, 0) << bad;
        EXPECT_EQ(CurrentUserName, "Ann") << bad;
    }
}

TEST_F(Store, SavesRewriteTheCurrentFileKeepUnknownKeysAndNeverCreateFiles)
{
    WriteList({"Ann", "Bob"}, 0);
    // Holds just two of the game's own keys, plus a note and a section the game does not know. The
    // save has to add the missing keys and leave the foreign ones alone.
    WriteSave("Ann.ini", "; Ann's progress\n[PROFILE]\nPCL=3\nTP=none\nMyNote=keep me\n[OTHER]\nx=1\n");
    // A line added at the end belongs to the last section of the file, which has to be the profile
    // section for the Volume check further down.
    std::string list = ReadSave("ProfileList.ini") + "Volume=11\n";
    WriteSave("ProfileList.ini", list);
    InitProfiles();

    // Progress lives in these globals and not in the profile array. SaveToProfile writes them into
    // the file of whichever slot is current.
    PuzzleCurrentLvl = -1;
    StoryCurrentPuzzlePath = "\\Data\\GameModes\\Story\\A7.mwg";
    UnlockedCombo[2] = true;
    HotSpotProgress[5] = true;
    SaveToProfile();
    auto ann = Keys("Ann.ini", "PROFILE");
    EXPECT_EQ(ann["PCL"], "-1");
    EXPECT_EQ(ann["TP"], "\\Data\\GameModes\\Story\\A7.mwg");
    EXPECT_EQ(ann["T_C2"], "1");
    EXPECT_EQ(ann["SH_5"], "1");
    EXPECT_EQ(ann["T_C1"], "0");
    EXPECT_EQ(ann["MyNote"], "keep me");
    EXPECT_EQ(Keys("Ann.ini", "OTHER")["x"], "1");
    // The 24 progress keys plus MyNote. A lost key or a duplicate under another name would change
    // the count.
    EXPECT_EQ(ann.size(), 25u);
    EXPECT_EQ(Keys("Bob.ini", "PROFILE")["PCL"], "10"); // only the current player's file

    // PCL -1 reads back as -1.
    PuzzleCurrentLvl = 0;
    // The level was set to 0 just before, so the -1 can only come from the file.
    ApplyProfileSettings(0);
    EXPECT_EQ(PuzzleCurrentLvl, -1);

    // A free slot is not a player to choose.
    SelectProfile(3);
    EXPECT_EQ(CurrentProfileID, 0);
    EXPECT_EQ(CurrentUserName, "Ann");

    SelectProfile(1);
    // Selecting a player saves the list, and that save has to carry the unknown key along.
    EXPECT_EQ(Keys("ProfileList.ini", "MARWENTIDE PROFILES")["Volume"], "11");
    EXPECT_EQ(Keys("ProfileList.ini", "MARWENTIDE PROFILES")["CurrentPr"], "1");

    // A file that disappeared is not recreated by a save, and a free current
    // slot saves nothing.
    remove(SaveFile("Bob.ini").c_str());
    SaveToProfile();
    EXPECT_FALSE(SaveExists("Bob.ini"));
    // Set directly because SelectProfile refuses a free slot.
    CurrentProfileID = 3;
    // Taken after Bob.ini was removed, so the comparison also shows that the file is still not
    // back.
    const std::vector<std::string> before = SaveFiles();
    SaveToProfile();
    EXPECT_EQ(SaveFiles(), before);
}

TEST_F(Store, DeletionRenumbersAndSettlesTheCurrentPlayer)
{
    // One deletion per row. Later players move down one slot and the current slot follows its
    // player: with C current in slot 2, deleting slot 0 leaves C current in slot 1. If the current
    // player is deleted, the one moving into the slot takes over, or the one before it when none
    // follows.
    struct Case {
        const char* name;
        std::vector<std::string> players;
        int current;
        int selected;                   // the deleted slot
        std::vector<std::string> after; // names of slots 0 to 4 ("none" when free)
        int currentAfter;
        int selectedAfter;
        // When nobody is left the old name stays in CurrentUserName, and noneLeft is what marks
        // the empty store.
        const char* userAfter;
        int pclAfter; // the current player's progress (slot number times ten when written)
        bool noneLeft;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"below the current player", {"A", "B", "C"}, 2, 0, {"B", "C", "none", "none", "none"}, 1, 0, "C", 20, false},
        {"the current player, a later one follows", {"A", "B", "C"}, 1, 1, {"A", "C", "none", "none", "none"}, 1, 1,
         "C", 20, false},
        {"the current player, last in the list", {"A", "B", "C"}, 2, 2, {"A", "B", "none", "none", "none"}, 1, 1, "B",
         10, false},
        {"above the current player", {"A", "B", "C"}, 0, 1, {"A", "C", "none", "none", "none"}, 0, 1, "A", 0, false},
        {"slot 4 moves nothing", {"A", "B", "C", "D", "E"}, 4, 4, {"A", "B", "C", "D", "none"}, 3, 3, "D", 30, false},
        {"slot 0 of five moves four", {"A", "B", "C", "D", "E"}, 0, 0, {"B", "C", "D", "E", "none"}, 0, 0, "B", 10,
         false},
        {"the last remaining player", {"A"}, 0, 0, {"none", "none", "none", "none", "none"}, 0, 0, "A", 0, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        WriteList(c.players, c.current);
        InitProfiles();
        // Mirrors the window, where the highlighted row is the one deleted. The selection stays on
        // its slot if a player moves into it, and otherwise steps back, for example from 4 to 3.
        SelectedAProfile = c.selected;
        DeleteProfile(c.selected);
        for (int n = 0; n < 5; n++) {
            EXPECT_EQ(Profiles[n].ProfileName, c.after[n]) << n;
            EXPECT_EQ(Profiles[n].HasProfile, c.after[n] != "none") << n;
        }
        EXPECT_EQ(CurrentProfileID, c.currentAfter);
        EXPECT_EQ(SelectedAProfile, c.selectedAfter);
        EXPECT_EQ(CurrentUserName, c.userAfter);
        // Progress belongs to the file and not to the slot number: C was written in slot 2 with 20
        // and still has 20 after moving to slot 1.
        EXPECT_EQ(PuzzleCurrentLvl, c.pclAfter);
        EXPECT_EQ(NoProfileAtAll, c.noneLeft);
        EXPECT_FALSE(SaveExists(c.players[c.selected] + ".ini"));
        auto list = Keys("ProfileList.ini", "MARWENTIDE PROFILES");
        EXPECT_EQ(list["CurrentPr"], std::to_string(c.currentAfter));
        for (int n = 0; n < 5; n++)
            EXPECT_EQ(list["Pr_" + std::to_string(n)], c.after[n]);

        // The next save writes the current player's progress into its own file.
        PuzzleCurrentLvl = 55;
        // A save that still used the old slot or name would put 55 into the wrong file or into
        // none.
        SaveToProfile();
        // Here n is the slot before the deletion, so an untouched file must still hold n times
        // ten. The deleted player has no file and is skipped, which leaves nothing to check in the
        // row with a single player.
        for (size_t n = 0; n < c.players.size(); n++)
            if (int(n) != c.selected) {
                const bool current = !c.noneLeft && c.players[n] == c.userAfter;
                EXPECT_EQ(Keys(c.players[n] + ".ini", "PROFILE")["PCL"], current ? "55" : std::to_string(n * 10))
                    << c.players[n];
            }
    }
}

TEST_F(Store, RefusedNamesChangeNothing)
{
    struct Case {
        const char* name;
        int slot;
        const char* reason;
    };
    // One character over the limit. It is a named variable because the table keeps just the
    // pointer from c_str, and the string has to outlive the loop.
    const std::string longName(64, 'a');
    // clang-format off
    const std::vector<Case> cases = {
        {"", 1, "The new username does not contain string information."},
        {"Config", 1, "The new username is reserved for the game's own files."},
        {"config", 1, "The new username is reserved for the game's own files."},
        {"PROFILELIST", 1, "The new username is reserved for the game's own files."},
        {"ProfileList", 1, "The new username is reserved for the game's own files."},
        {"ann", 1, "The new username is already taken by another profile."},
        {"ANN", 1, "The new username is already taken by another profile."},
        {longName.c_str(), 1, "The new username is reserved for the game's own files."},
        {"Bad.Name", 1, "The new username is reserved for the game's own files."},
        {"Bob", 0, "There is no free profile slot for the new username."},
        {"Bob", 5, "There is no free profile slot for the new username."},
        {"Bob", -1, "There is no free profile slot for the new username."},
    };
    // clang-format on
    WriteList({"Ann"}, 0);
    // Ann holds slot 0 and slot 1 stays free, so rows with slot 1 are refused for the name alone.
    // The last three rows use a good name with a taken slot and with numbers on either side of the
    // valid range.
    InitProfiles();
    const std::string config = "[MARWENTIDE_CONFIG]\nHint=1\n";
    WriteSave("Config.ini", config);
    // Taken once, after Config.ini exists and before the first attempt. A change made by one row
    // would therefore also fail the rows after it.
    const std::vector<std::string> files = SaveFiles();
    const std::string list = ReadSave("ProfileList.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TakeLog();
        EXPECT_FALSE(CreateProfile(c.slot, c.name));
        const std::vector<std::string> log = TakeLog();
        // The first line is the request, the second the reason and the third the abort. This must
        // be an ASSERT, because the indexes below would run past the end of a shorter log.
        ASSERT_EQ(log.size(), 3u) << Show(log);
        EXPECT_EQ(log[1], c.reason);
        EXPECT_EQ(log[2], "Profile name saving aborted.");
        EXPECT_EQ(SaveFiles(), files);
        EXPECT_EQ(ReadSave("ProfileList.ini"), list);
        EXPECT_EQ(Profiles[1].HasProfile, false);
        EXPECT_EQ(CurrentUserName, "Ann");
        EXPECT_EQ(CurrentProfileID, 0);
    }
    EXPECT_EQ(ReadSave("Config.ini"), config);

    // 63 characters are a name.
    EXPECT_TRUE(CreateProfile(1, std::string(63, 'b')));
    EXPECT_TRUE(SaveExists(std::string(63, 'b') + ".ini"));
}

TEST_F(Store, ANameFromAnEditedListThatNamesNoPlayerFileGetsNoFileOperation)
{
    // Hand-edited: a path, the configuration's own name and a dotted name.
    WriteSave("ProfileList.ini", "[MARWENTIDE PROFILES]\nCurrentPr=1\nPr_0=..\\..\\x\nHasPr_0=1\nPr_1=config\n"
                                 "HasPr_1=1\nPr_2=a.b\nHasPr_2=1\n");
    // Differs from the player name "config" only in case. On a file system that ignores case, both
    // would be the same file.
    const std::string config = "[MARWENTIDE_CONFIG]\nHint=0\n";
    WriteSave("Config.ini", config);
    InitProfiles();
    // Loading normally creates a missing file for each used slot, so an unchanged folder shows
    // that all three names were passed over.
    EXPECT_EQ(SaveFiles(), (std::vector<std::string>{"Config.ini", "ProfileList.ini"}));
    PuzzleCurrentLvl = 9;
    // The current slot is 1, the one named config, so this save and the deletion after it both aim
    // at the configuration's name.
    SaveToProfile();
    DeleteProfile(1);
    EXPECT_EQ(ReadSave("Config.ini"), config);
    // The slot is cleared and the later player moves down even though no file was deleted.
    EXPECT_EQ(Profiles[1].ProfileName, "a.b");
}

TEST_F(Store, AFileLeftBehindIsLoadedWhenItsPlayerIsCreatedAgain)
{
    InitProfiles();
    // Written after InitProfiles while every slot is still free, so the values below can only have
    // been loaded by CreateProfile. An existing file is kept and not reset to zeros.
    WriteSave("Ann.ini", ProgressText(42, "\\Data\\GameModes\\Story\\L05.mwg"));
    ASSERT_TRUE(CreateProfile(0, "Ann"));
    EXPECT_EQ(PuzzleCurrentLvl, 42);
    EXPECT_EQ(StoryCurrentPuzzlePath, "\\Data\\GameModes\\Story\\L05.mwg");
}

TEST_F(Store, FailedWritesAreLoggedAsFailures)
{
    // A folder where the temporary file would go makes every write of that file fail.
    mkdir(SaveFile("Ann.ini.~tmp").c_str(), 0755);
    mkdir(SaveFile("ProfileList.ini.~tmp").c_str(), 0755);
    TakeLog();
    InitProfiles();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"ProfileList.ini not found.", "Creating profile data...",
                                                   "Profile data could not be written."}));
    EXPECT_FALSE(SaveExists("ProfileList.ini"));
    EXPECT_TRUE(NoProfileAtAll);
    // Creation succeeds although neither file can be written: the player exists in memory and the
    // log alone tells of the failures. The list is tried first, then the progress file.
    ASSERT_TRUE(CreateProfile(0, "Ann"));
    const std::vector<std::string> log = TakeLog();
    EXPECT_EQ(log, (std::vector<std::string>{
                       "User pressed ENTER, requesting save of current profile.", "Saving profile information...",
                       "Could not save profile information into ProfileList.ini.",
                       "Profile data initialization requested.", "Linked profile not found.",
                       "Creating linked profile...", "File creation failed.", "Successfully created new profile."}))
        << Show(log);
    EXPECT_FALSE(SaveExists("Ann.ini"));
    EXPECT_FALSE(SaveExists("ProfileList.ini"));
}

// Every file of the save folder parses and holds every key of its kind.
void ExpectWhole(const std::string& folder, int round)
{
    const std::vector<const char*> progressKeys = {"PCL",  "TP",   "T_R",  "T_A0", "T_A1", "T_A2", "T_P0", "T_P1",
                                                   "T_P2", "T_C0", "T_C1", "T_C2", "T_S0", "T_S1", "T_S2", "T_S3",
                                                   "T_S4", "T_S5", "SH_0", "SH_1", "SH_2", "SH_3", "SH_4", "SH_5"};
    // Both players are checked because the killed process switches between them. Leftover
    // temporary files are not looked at, as a kill may leave one behind.
    for (const char* file : {"Ann.ini", "Bob.ini"}) {
        CSimpleIniA ini(false, false, false);
        ASSERT_GE(ini.LoadFile((folder + "/" + file).c_str()), 0) << file << " round " << round;
        // A file cut short can still parse, since the lines before the cut are valid. Asking for
        // each key finds the cut, and the nullptr default tells a missing key from an empty value.
        for (const char* k : progressKeys)
            EXPECT_NE(ini.GetValue("PROFILE", k, nullptr), nullptr) << file << " " << k << " round " << round;
    }
    CSimpleIniA list(false, false, false);
    ASSERT_GE(list.LoadFile((folder + "/ProfileList.ini").c_str()), 0) << round;
    for (const char* k :
         {"CurrentPr", "Pr_0", "Pr_1", "Pr_2", "Pr_3", "Pr_4", "HasPr_0", "HasPr_1", "HasPr_2", "HasPr_3", "HasPr_4"})
        EXPECT_NE(list.GetValue("MARWENTIDE PROFILES", k, nullptr), nullptr) << k << " round " << round;
    EXPECT_STREQ(list.GetValue("MARWENTIDE PROFILES", "Pr_1", ""), "Bob") << round;
}

TEST_F(Store, KilledWhileSavingEveryFileStaysWhole)
{
    WriteList({"Ann", "Bob"}, 0);
    InitProfiles();
    // A long story path makes every file a few kilobytes, so a kill lands
    // inside a write often.
    StoryCurrentPuzzlePath = "\\Data\\GameModes\\Story\\" + std::string(4000, 'L') + ".mwg";
    // Set before the fork, so that each child inherits it.
    hge->System_SetState(HGE_LOGFILE, "");
    for (int round = 0; round < 40; round++) {
        // The child works on a copy of the globals, so its changes never reach this process and
        // each round starts from the same memory. The files are shared and carry over from round
        // to round.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Has no exit on purpose: a child that left the loop would go on running the test as a
            // second process.
            for (int i = 0;; i++) {
                // Consecutive saves differ in content, and the slot below alternates between Ann
                // and Bob, so both progress files are being replaced when the kill comes.
                PuzzleCurrentLvl = i % 75;
                CurrentProfileID = i % 2;
                SaveToProfile();
                SaveINI();
            }
        }
        // Waits from 2000 to 11000 microseconds in seven steps, so the kills land at different
        // points of the save loop.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + 1500 * (round % 7)));
        // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up a write.
        kill(pid, SIGKILL);
        // Reaps the child and also makes sure it is gone before the files are read. Otherwise it
        // could still be writing during the check.
        waitpid(pid, nullptr, 0);
        ExpectWhole(SaveFolder(), round);
        // An ASSERT inside ExpectWhole leaves just that function, so the failure has to be asked
        // for here. Stopping keeps another round from writing over the damaged files.
        if (HasFailure())
            break;
    }
}

} // namespace
