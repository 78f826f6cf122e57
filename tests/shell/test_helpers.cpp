// The shared helpers and the documents folder.
#include "TestSupport.h"

#include "main.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

// Gives false, not an error, for a path that does not exist. stat follows symbolic links, so a
// link to a folder counts as a folder.
bool IsFolder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(Helpers, SmallHelpers)
{
    // The explicit length keeps the zero byte in the middle; built from the literal alone, the
    // string would end after "a".
    std::string text("a\0b", 3);
    char* copy = ConvertStrToChar(text);
    // Four bytes are compared, the three of the text and the closing zero. A string comparison
    // would stop at the inner zero. The copy belongs to the caller, who frees it with delete[].
    EXPECT_EQ(memcmp(copy, "a\0b\0", 4), 0);
    delete[] copy;

    EXPECT_DOUBLE_EQ(DegToRad(180.0), 3.141592653589793);
    EXPECT_DOUBLE_EQ(DegToRad(90.0), 3.141592653589793 / 2);
    // The differences are 3 and 4, so the distance is sqrt(9 + 16) = 5, whichever point comes
    // first.
    EXPECT_FLOAT_EQ(DistanceBetween(1, 2, 4, 6), 5.0f);
    EXPECT_FLOAT_EQ(DistanceBetween(4, 6, 1, 2), 5.0f);
    EXPECT_FALSE(atob(0));
    EXPECT_TRUE(atob(1));

    // Separators at both ends of the second part are dropped and backslashes become '/', so the
    // parts meet at exactly one '/'.
    EXPECT_EQ(PathAppend("/home/x/Documents", "\\Mwt_Saves_2\\"), "/home/x/Documents/Mwt_Saves_2");
    EXPECT_EQ(PathAppend("/home/x/Documents/Mwt_Saves_2/", "Config.ini"), "/home/x/Documents/Mwt_Saves_2/Config.ini");
    EXPECT_EQ(PathAppend("/a", "b\\c.ini"), "/a/b/c.ini");
}

TEST(Helpers, FexistGivesOneForAMissingFile)
{
    mwt_test::TempDir dir;
    std::string file = dir.Write("here.ini", "x");
    // The result is not a truth value: 0 means the file is there, 1 means it is missing, and a
    // null name counts as missing.
    EXPECT_EQ(fexist(file.c_str()), 0);
    EXPECT_EQ(fexist((dir.Path() + "/missing.ini").c_str()), 1);
    EXPECT_EQ(fexist(nullptr), 1);
}

TEST(Helpers, DocumentsFolderIsCreatedInTheHome)
{
    mwt_test::TempHome home;
    std::string docs;
    ASSERT_TRUE(GetDocumentsFolder(docs));
    EXPECT_EQ(docs, home.Documents());
    EXPECT_TRUE(IsFolder(docs));
    std::string save;
    ASSERT_TRUE(GetSaveFolder(save));
    EXPECT_EQ(save, home.Documents() + "/Mwt_Saves_2");
}

TEST(Helpers, DocumentsFolderFollowsTheUserDirsFile)
{
    mwt_test::TempHome home;
    mwt_test::TempDir scratch;
    // XDG_CONFIG_HOME points at the folder holding user-dirs.dirs.
    setenv("XDG_CONFIG_HOME", (scratch.Path() + "/cfg").c_str(), 1);
    scratch.Write("cfg/user-dirs.dirs", "# written by xdg-user-dirs-update\n"
                                        "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                        "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    std::string docs;
    ASSERT_TRUE(GetDocumentsFolder(docs));
    EXPECT_EQ(docs, home.Path() + "/Dokumente");
    EXPECT_TRUE(IsFolder(docs));

    // This path is absolute, without $HOME, and neither of its last two folders exists yet, so
    // both have to be created.
    scratch.Write("cfg/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + scratch.Path() + "/elsewhere/docs\"\n");
    ASSERT_TRUE(GetDocumentsFolder(docs));
    EXPECT_EQ(docs, scratch.Path() + "/elsewhere/docs");
    EXPECT_TRUE(IsFolder(docs));
}

TEST(Helpers, TrailingSeparatorsInTheHomeGiveCleanNames)
{
    // A home or config folder given with a trailing '/' must not put a
    // doubled separator into the names built on it: such a name finds no
    // file, so the configuration would count as missing at every start.
    mwt_test::TempHome home;
    setenv("HOME", (home.Path() + "/").c_str(), 1);
    std::string docs;
    ASSERT_TRUE(GetDocumentsFolder(docs));
    EXPECT_EQ(docs, home.Documents());
    std::string save;
    ASSERT_TRUE(GetSaveFolder(save));
    EXPECT_EQ(save, home.Documents() + "/Mwt_Saves_2");

    // The user-dirs file is still found through a config folder with a trailing '/'.
    setenv("XDG_CONFIG_HOME", (home.Path() + "/cfg/").c_str(), 1);
    mkdir((home.Path() + "/cfg").c_str(), 0755);
    {
        // The unnamed stream is destroyed at the end of the statement, which writes and closes the
        // file before the next call reads it.
        std::ofstream(home.Path() + "/cfg/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    }
    ASSERT_TRUE(GetDocumentsFolder(docs));
    EXPECT_EQ(docs, home.Path() + "/Dokumente");
}

TEST(Helpers, NoHomeMeansNoDocumentsFolder)
{
    mwt_test::TempHome home;
    // An empty HOME and an unset one are separate cases; null stands for unset here. The cast
    // gives both list elements one type, which the loop needs.
    for (const char* value : {"", static_cast<const char*>(nullptr)}) {
        if (value)
            setenv("HOME", value, 1);
        else
            unsetenv("HOME");
        // The marker text shows that a failed call leaves the caller's string as it was.
        std::string docs = "unchanged";
        EXPECT_FALSE(GetDocumentsFolder(docs));
        EXPECT_EQ(docs, "unchanged");
        EXPECT_FALSE(GetSaveFolder(docs));
    }
}

} // namespace
