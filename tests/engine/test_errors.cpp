// Failures the engine reports: each one sets the error message the game can
// ask for (System_GetErrorMessage) and writes one line to stderr and to the
// log file, whichever call failed.
#include "hge.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using mwt_test::Lines;

class EngineErrors : public ::testing::Test {
protected:
    void SetUp() override
    {
        hge = hgeCreate(0x180);
        log = dir.Path() + "/Mwt_2.log";
        hge->System_SetState(HGE_LOGFILE, log.c_str());
    }
    void TearDown() override
    {
        hge->System_Shutdown();
        hge->Release();
    }

    HGE* hge = nullptr;
    mwt_test::TempDir dir;
    std::string log;
};

TEST_F(EngineErrors, EachFailureSetsTheMessageAndWritesOneLogLine)
{
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    EXPECT_STREQ(hge->System_GetErrorMessage(), "");
    dir.Write("Broken.png", "not a picture");
    dir.Write("Bad.pak", "not an archive either");
    dir.Write("Script.txt", "0 move 1 2\n3 jump\n");

    struct Case {
        const char* what;
        std::function<bool()> call; // false: it failed, as it should
        std::string message;        // the whole message the game is given
    } cases[] = {
        {"missing texture", [&] { return hge->Texture_Load((dir.Path() + "/Missing.png").c_str()) != 0; },
         "cannot load the texture " + dir.Path() + "/Missing.png: no such file"},
        {"not a picture", [&] { return hge->Texture_Load((dir.Path() + "/Broken.png").c_str()) != 0; },
         "cannot load the texture " + dir.Path() + "/Broken.png: "},
        {"INI write",
         [&] {
             // In a folder that does not exist: nothing can be written.
             hge->System_SetState(HGE_INIFILE, (dir.Path() + "/Saves/Config.ini").c_str());
             hge->Ini_SetInt("S", "K", 1);
             return false;
         },
         "cannot write the INI file " + dir.Path() + "/Saves/Config.ini"},
        {"input script", [&] { return hge->Input_LoadScript((dir.Path() + "/Script.txt").c_str()); },
         dir.Path() + "/Script.txt:2: cannot read \"3 jump\""},
        {"missing pack", [&] { return hge->Resource_AttachPack((dir.Path() + "/None.pak").c_str(), "pw"); },
         "cannot attach the pack " + dir.Path() + "/None.pak: no such file"},
        {"bad pack", [&] { return hge->Resource_AttachPack((dir.Path() + "/Bad.pak").c_str(), "pw"); },
         "cannot attach the pack " + dir.Path() + "/Bad.pak: not a readable archive"},
        {"screenshot", [&] { return hge->Gfx_SaveScreenshot((dir.Path() + "/no/folder/shot.png").c_str()); },
         "cannot save the screenshot " + dir.Path() + "/no/folder/shot.png: no such folder"},
        {"start", [&] { return hge->System_Start(); }, "System_Start: no frame function"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.call());
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string message = hge->System_GetErrorMessage();
        // A message that ends in ": " is followed by the decoder's own reason.
        if (c.message.back() == ' ') {
            EXPECT_EQ(message.substr(0, c.message.size()), c.message);
            EXPECT_GT(message.size(), c.message.size());
        } else {
            EXPECT_EQ(message, c.message);
        }
        EXPECT_EQ(err, "engine: " + message + "\n");
        const std::vector<std::string> lines = Lines(mwt_test::ReadFile(log));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "engine: " + message);
    }
    // One line per failure, nothing else.
    EXPECT_EQ(Lines(mwt_test::ReadFile(log)).size(), std::size(cases));
}

TEST_F(EngineErrors, AFailedInitiateIsTheMessageTheGameShows)
{
    const char* old = getenv("SDL_VIDEODRIVER");
    const std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(hge->System_Initiate());
    const std::string err = testing::internal::GetCapturedStderr();
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);

    const std::string message = hge->System_GetErrorMessage();
    // Ours first, then SDL's own reason.
    EXPECT_EQ(message.rfind("cannot start the video: ", 0), 0u) << message;
    EXPECT_GT(message.size(), std::string("cannot start the video: ").size());
    EXPECT_EQ(err, "engine: " + message + "\n");
    EXPECT_EQ(mwt_test::ReadFile(log), "engine: " + message + "\n");
    // Without a log file the line still goes to stderr.
    hge->System_SetState(HGE_LOGFILE, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(hge->System_Start());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "engine: System_Start: the engine is not initiated\n");
    EXPECT_STREQ(hge->System_GetErrorMessage(), "System_Start: the engine is not initiated");
}

} // namespace
