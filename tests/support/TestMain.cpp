// The entry of every test program. Tests always run headless and never see
// the real home folder, however they are started (by ctest or by hand):
// SDL gets its offscreen video and dummy audio drivers, and HOME points at a
// scratch folder that is removed when the program ends.
#include "AllocationGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    // Every test program refuses single allocations beyond the guard's limit.
    mwt_test::ResetLargestAllocation();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("MWT_GAME_DIR", MWT_TEST_GAME_DIR, 0);
    setenv("MWT_SOURCE_DIR", MWT_TEST_SOURCE_DIR, 0);

    std::string home = (std::filesystem::temp_directory_path() / "mwt-home-XXXXXX").string();
    if (!mkdtemp(home.data())) {
        fprintf(stderr, "cannot make a scratch home folder\n");
        return 1;
    }
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");

    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();

    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return result;
}
