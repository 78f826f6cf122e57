// Whole-file writes: the new text replaces the old in one step, a failed
// write leaves the old file and no temporary file behind.
#include "atomicfile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using mwt_test::ReadFile;
using mwt_test::TempDir;

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporary)
{
    TempDir dir;
    std::string path = dir.Write("Ann.ini", "[OLD]\nA=1\n");
    ASSERT_TRUE(WriteFileAtomically(path, "[NEW]\nB=2\n"));
    EXPECT_EQ(ReadFile(path), "[NEW]\nB=2\n");
    EXPECT_FALSE(fs::exists(path + ".~tmp"));
    // An empty text is a valid (empty) file, not a failure.
    ASSERT_TRUE(WriteFileAtomically(path, ""));
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST(AtomicFile, FailureKeepsTheOldFile)
{
    TempDir dir;
    std::string path = dir.Write("Config.ini", "kept\n");
    // A folder where the temporary file would go makes the write fail.
    fs::create_directory(path + ".~tmp");
    EXPECT_FALSE(WriteFileAtomically(path, "lost\n"));
    EXPECT_EQ(ReadFile(path), "kept\n");
    fs::remove(path + ".~tmp");
    // A missing folder and an empty path fail too.
    EXPECT_FALSE(WriteFileAtomically(dir.Path() + "/no/such/folder/x.ini", "x"));
    EXPECT_FALSE(WriteFileAtomically("", "x"));
}
