// The real game binary, headless, driven by an input script: it starts,
// loads, shows the first splash logo, a key skips to the menu and the
// window's close ends it with the normal shutdown.
#include "GameRun.h"
#include "TestSupport.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace e2e;
using mwt_test::Lines;

// How far two pictures' colours at (x, y) are apart by the differences
// red - green and green - blue (blind to added grey).
int HueDistance(const Picture& p, const Picture& q, int x, int y)
{
    auto hue = [](Uint32 c, int& rg, int& gb) {
        const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
        rg = r - g;
        gb = g - b;
    };
    int rg1, gb1, rg2, gb2;
    hue(p.At(x, y), rg1, gb1);
    hue(q.At(x, y), rg2, gb2);
    return std::abs(rg1 - rg2) + std::abs(gb1 - gb2);
}

TEST(EndToEnd, StartsShowsTheSplashSkipsToTheMenuAndShutsDown)
{
    mwt_test::TempHome home;
    mwt_test::TempDir scratch;
    const std::string before = scratch.Path() + "/before.png";
    const std::string logo = scratch.Path() + "/logo.png";
    const std::string after = scratch.Path() + "/after.png";
    // 0.016 s frames: the load runs in frame 62, backdrop 1 has faded in by
    // frame 124, the first logo is fully visible from frame 186 to about 260.
    const std::string script = scratch.Write("run.txt", "# start, splash, skip, close\n"
                                                        "0 move 5000 5000\n"
                                                        "123 shot " + before + "\n"
                                                        "210 shot " + logo + "\n"
                                                        "230 key 32\n"
                                                        "232 shot " + after + "\n"
                                                        "240 close\n");
    ASSERT_EQ(RunGame(home.Path(), script), 0);

    // The log, in order.
    const std::vector<std::string> lines =
        Lines(mwt_test::ReadFile(home.Documents() + "/Mwt_Saves_2/Mwt_2.log"));
    ASSERT_FALSE(lines.empty()) << "no log file";
    const char* const ordered[] = {
        "Loading Asset Package: 'PreLoad.pak'",    "Loading Asset Package: 'Logos.pak'",
        "Loading Asset Package: 'Characters.pak'", "Initializing game windows...",
        "Initializing audio...",                   "Loading backdrops...",
        "Preparing main menu...",                  "Initialize in-game settings...",
        "Loading complete.",
    };
    int at = Find(lines, " ");
    ASSERT_GE(at, 1);
    const std::string& modeLine = lines[at - 1];
    EXPECT_TRUE(modeLine == "Marwentide 2 detected support for widescreen mode." ||
                modeLine == "Resolution 1280x720 unsupported. Fall back to 1024x768." ||
                modeLine == "Resolutions 1280x720 and 1024x768 unsupported. Fall back to 800x600.")
        << modeLine;
    for (const char* line : ordered) {
        int next = Find(lines, line, at + 1);
        EXPECT_GT(next, at) << line;
        if (next > at)
            at = next;
    }
    ASSERT_FALSE(lines.empty());
    const std::string& last = lines.back();
    EXPECT_EQ(last.rfind("Total runtime: ", 0), 0u) << last;
    EXPECT_NE(last.find(" seconds."), std::string::npos) << last;
    EXPECT_NE(last.find("3.84"), std::string::npos) << last; // 240 frames of 0.016 s

    // The first logo sits in the middle over the backdrop.
    Picture b, l, a;
    ASSERT_TRUE(LoadPicture(before, b)) << IMG_GetError();
    ASSERT_TRUE(LoadPicture(logo, l)) << IMG_GetError();
    ASSERT_TRUE(LoadPicture(after, a)) << IMG_GetError();
    ASSERT_EQ(l.w, b.w);
    ASSERT_EQ(l.h, b.h);
    const int cx = l.w / 2, cy = l.h / 2;
    // Inside the 512 x 512 logo box, sampled every 20 pixels.
    int changed = 0, lit = 0, backToBackdrop = 0, samples = 0;
    for (int dy = -240; dy <= 240; dy += 20)
        for (int dx = -240; dx <= 240; dx += 20) {
            const int x = cx + dx, y = cy + dy;
            samples++;
            const bool logoShows = std::abs(l.Brightness(x, y) - b.Brightness(x, y)) > 40;
            changed += logoShows;
            lit += l.Brightness(x, y) > 30;
            // Where the logo showed, the backdrop is back. Its grey light
            // streaks pulse meanwhile and brighten all three channels alike,
            // so the colours are compared by their hue differences.
            backToBackdrop += logoShows && HueDistance(a, b, x, y) < HueDistance(a, l, x, y);
        }
    // The logo art has dark parts of its own, so only a share of the box is lit.
    EXPECT_GT(lit, samples / 8) << "the logo is missing or black";
    EXPECT_GT(changed, samples / 8) << "the middle does not show the logo";
    // After the key the logo is gone: the splash screens gave way to the menu.
    EXPECT_GT(backToBackdrop, changed / 2);
}

} // namespace
