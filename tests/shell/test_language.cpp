// The language index, the string-table paths, and the shipped string tables.
#include "AllocationGuard.h"
#include "TestSupport.h"

#include "main.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace {

// Runs the test in a scratch working directory holding the given index.
class LanguageIndex : public ::testing::Test {
protected:
    // The old directory is noted before the change, since TearDown needs it to get back. The
    // chosen folder name is a global, so it is cleared on both sides of each test.
    void SetUp() override
    {
        char buf[4096];
        ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
        oldCwd = buf;
        ASSERT_EQ(chdir(dir.Path().c_str()), 0);
        CurrentLngName.clear();
    }
    // Leaves the scratch folder before the dir member is destroyed, and puts back the working
    // directory that later tests in the same process resolve their relative paths against.
    void TearDown() override
    {
        EXPECT_EQ(chdir(oldCwd.c_str()), 0);
        CurrentLngName.clear();
    }
    void Index(const std::string& text) { dir.Write("Lng/Languages.ini", text); }

    mwt_test::TempDir dir;
    std::string oldCwd;
};

TEST_F(LanguageIndex, AFolderInTheIndexsPlaceIsAMissingIndex)
{
    // Languages.ini itself becomes a folder here. On Linux a folder can be opened for reading like
    // a file, yet the size found for it says nothing about readable content.
    std::filesystem::create_directories(dir.Path() + "/Lng/Languages.ini/English");
    mwt_test::ResetLargestAllocation();
    LoadLanguage(0);
    EXPECT_EQ(CurrentLngName, "");
    // The limit is 1 MiB. The record is reset right before the load, so a buffer sized from a
    // folder's bogus length would show up here.
    EXPECT_LT(mwt_test::LargestAllocation(), size_t(1) << 20);
}

TEST_F(LanguageIndex, NumbersZeroAndOnePickTheirFolderOthersChangeNothing)
{
    Index("[LANGUAGES]\nLng_Default=English\nLng_1=Deutsch\n");
    LoadLanguage(1);
    EXPECT_EQ(CurrentLngName, "Deutsch");
    // Both keys are read whichever number is asked for: Lng1 holds the folder of number 0 and Lng2
    // that of number 1.
    EXPECT_EQ(Lng1, "English");
    EXPECT_EQ(Lng2, "Deutsch");
    EXPECT_EQ(LngTablePath("Lng_Menu.lng"), "Lng\\Deutsch\\Lng_Menu.lng");
    LoadLanguage(0);
    EXPECT_EQ(CurrentLngName, "English");
    for (int other : {2, -1, 100}) {
        LoadLanguage(other);
        EXPECT_EQ(CurrentLngName, "English") << other;
    }
    // Starting again from an empty name shows that an unknown number does not fall back to the
    // default language either.
    CurrentLngName.clear();
    LoadLanguage(2);
    EXPECT_EQ(CurrentLngName, "");
    // An empty folder part finds no table.
    EXPECT_EQ(LngTablePath("Lng_Menu.lng"), "Lng\\\\Lng_Menu.lng");
    EXPECT_EQ(ResolvePath(LngTablePath("Lng_Menu.lng").c_str()), "");
}

TEST_F(LanguageIndex, SectionAndKeysMatchWithoutRegardToCase)
{
    Index("[languages]\nlng_default=Eng\nLNG_1=Ger\n");
    LoadLanguage(0);
    EXPECT_EQ(CurrentLngName, "Eng");
    LoadLanguage(1);
    EXPECT_EQ(CurrentLngName, "Ger");
}

TEST_F(LanguageIndex, MissingIndexOrKeyGivesAnEmptyFolder)
{
    LoadLanguage(0);
    EXPECT_EQ(CurrentLngName, "");
    Index("[LANGUAGES]\nLng_Default=English\n");
    LoadLanguage(1);
    EXPECT_EQ(CurrentLngName, "");
    // The default folder is still read although number 1 was asked for; the missing key empties
    // only the chosen name.
    EXPECT_EQ(Lng1, "English");
}

TEST_F(LanguageIndex, TablesAreReadFromTheChosenFolder)
{
    Index("[LANGUAGES]\nLng_Default=English\nLng_1=Deutsch\n");
    // The byte 0xFC is the u-umlaut in Latin-1. The literal is split because 'c' is a hex digit
    // and would otherwise be taken into the escape.
    dir.Write("Lng/Deutsch/Lng_Menu.lng", "Back=Zur\xFC" "ck\n");
    LoadLanguage(1);
    // The path is built from the current folder name, so the language must be loaded before the
    // table is constructed.
    hgeStringTable table(LngTablePath("Lng_Menu.lng").c_str());
    ASSERT_NE(table.GetString("Back"), nullptr);
    EXPECT_STREQ(table.GetString("Back"), "Zur\xFC" "ck");
}

// ------------------------------------------------------------ the shipped tables

std::vector<std::string> FilesIn(const std::string& folder)
{
    // A folder that cannot be opened gives an empty list. Names starting with a dot are skipped,
    // which also drops "." and "..". readdir promises no order, so the names are sorted to make
    // two folders comparable.
    std::vector<std::string> out;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                out.push_back(e->d_name);
        closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::set<std::string> Keys(const std::string& text)
{
    // Blank lines, comment lines and lines without '=' give no key, and a repeated key counts
    // once.
    std::set<std::string> keys;
    for (const std::string& line : mwt_test::Lines(text)) {
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == ';' || line[first] == '#')
            continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string key = line.substr(0, eq);
        // Trims both ends, so "  Back = x" gives "Back". For a key of blanks only, the first erase
        // empties it; the second search then finds nothing, and npos + 1 wraps to 0, a valid
        // position.
        key.erase(0, key.find_first_not_of(" \t"));
        key.erase(key.find_last_not_of(" \t") + 1);
        keys.insert(key);
    }
    return keys;
}

TEST(ShippedLanguages, IndexNamesBothFoldersAndEveryTableHasTheSameKeysInBoth)
{
    // The source tree: from the environment, else three folders above this file.
    std::string source = getenv("MWT_SOURCE_DIR") ? getenv("MWT_SOURCE_DIR") : "";
    if (source.empty()) {
        // Each pass cuts one path part: /src/tests/shell/test_language.cpp becomes
        // /src/tests/shell, then /src/tests, then /src.
        source = __FILE__;
        for (int i = 0; i < 3; i++)
            source = source.substr(0, source.find_last_of('/'));
    }
    const std::string lng = source + "/data/game/Lng";

    CurrentLngName.clear();
    LoadLanguage(0); // the game folder's copy of the index
    EXPECT_EQ(CurrentLngName, "English");
    LoadLanguage(1);
    EXPECT_EQ(CurrentLngName, "Deutsch");
    CurrentLngName.clear();

    const std::vector<std::string> english = FilesIn(lng + "/English");
    const std::vector<std::string> german = FilesIn(lng + "/Deutsch");
    EXPECT_EQ(english, german);
    for (const std::string& file : english) {
        SCOPED_TRACE(file);
        const std::string en = mwt_test::ReadFile(lng + "/English/" + file);
        const std::string de = mwt_test::ReadFile(lng + "/Deutsch/" + file);
        EXPECT_EQ(Keys(en), Keys(de));
        // 8-bit text: an umlaut is one byte, never a UTF-8 pair.
        for (const std::string* text : {&en, &de})
            for (size_t i = 0; i + 1 < text->size(); i++)
                EXPECT_FALSE((unsigned char)(*text)[i] == 0xC3 && ((unsigned char)(*text)[i + 1] & 0xC0) == 0x80)
                    << "UTF-8 sequence at byte " << i;
    }
}

} // namespace
