// The display-mode choice from the desktop size and the modes on offer, and
// the log line on the modes found.
#include "main.h"

#include <gtest/gtest.h>

namespace {

struct ModeCase {
    int desktopW, desktopH;
    bool has1280, has1024;
    int w, h;
};

TEST(DisplayMode, ChoiceFollowsDesktopShapeAndOfferedModes)
{
    const ModeCase cases[] = {
        // wide desktops
        {1920, 1080, true, true, 1280, 720},
        {1920, 1080, true, false, 1280, 720},
        {1920, 1080, false, true, 1024, 768},
        {1920, 1080, false, false, 800, 600},
        {1410, 1000, true, true, 1280, 720}, // r = 141: wide
        // narrow desktops, 1280x720 offered or not
        {1400, 1000, true, true, 1024, 768}, // r = 140: narrow
        {1600, 1200, true, true, 1024, 768}, // r = 133
        {1280, 1024, true, true, 1024, 768},
        {1280, 1024, true, false, 800, 600},
        {1280, 1024, false, false, 800, 600},
        // 800 pixels wide or less: always 800x600
        {800, 600, true, true, 800, 600},
        {800, 400, true, true, 800, 600},
        {640, 480, false, true, 800, 600},
        {801, 450, true, true, 1280, 720}, // r = 178
        {801, 600, true, true, 1024, 768}, // r = 133
        // a desktop whose height is not known cannot count as wide
        {1920, 0, true, true, 1024, 768},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.desktopW) + "x" + std::to_string(c.desktopH) + " 1280:" +
                     std::to_string(c.has1280) + " 1024:" + std::to_string(c.has1024));
        ScreenMode m = ChooseDisplayMode(c.desktopW, c.desktopH, c.has1280, c.has1024);
        EXPECT_EQ(m.Width, c.w);
        EXPECT_EQ(m.Height, c.h);
    }
}

TEST(DisplayMode, LogLineReportsTheModesFoundNotTheModeChosen)
{
    EXPECT_STREQ(DisplayModeLogLine(true, true), "Marwentide 2 detected support for widescreen mode.");
    EXPECT_STREQ(DisplayModeLogLine(true, false), "Marwentide 2 detected support for widescreen mode.");
    EXPECT_STREQ(DisplayModeLogLine(false, true), "Resolution 1280x720 unsupported. Fall back to 1024x768.");
    EXPECT_STREQ(DisplayModeLogLine(false, false),
                 "Resolutions 1280x720 and 1024x768 unsupported. Fall back to 800x600.");
    // A narrow desktop offering 1280x720 reports widescreen support and runs at 1024x768.
    EXPECT_EQ(ChooseDisplayMode(1280, 1024, true, true).Width, 1024);
}

} // namespace
