// The engine's INI calls (before initiate, write-through, no INI file, int
// read back as float, other keys kept in order, a folder in the file's
// place, a full disk, values out of range) and the log file (started afresh,
// text written verbatim, a failed write said once).
#include "AllocationGuard.h"
#include "hge.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>

namespace {

class EngineIni : public ::testing::Test {
protected:
    void SetUp() override { hge = hgeCreate(0x180); }
    void TearDown() override { hge->Release(); }
    HGE* hge = nullptr;
    mwt_test::TempDir dir;
};

const char* kSection = "MARWENTIDE_CONFIG";

TEST_F(EngineIni, WritesGoToTheFileAtOnceBeforeInitiate)
{
    std::string file = dir.Path() + "\\Mwt_Saves_2\\Config.ini";
    std::filesystem::create_directories(dir.Path() + "/Mwt_Saves_2");
    hge->System_SetState(HGE_INIFILE, file.c_str());
    EXPECT_EQ(hge->Ini_GetInt(kSection, "FullScreen", 0), 0); // no file yet: the fallback

    hge->Ini_SetInt(kSection, "FullScreen", 1);
    hge->Ini_SetInt(kSection, "SoundVol", 1);
    hge->Ini_SetFloat(kSection, "MusicVol", 0.3f);
    std::string text = mwt_test::ReadFile(dir.Path() + "/Mwt_Saves_2/Config.ini");
    EXPECT_NE(text.find("FullScreen"), std::string::npos) << text;
    EXPECT_NE(text.find("0.3"), std::string::npos) << text;

    EXPECT_EQ(hge->Ini_GetInt(kSection, "FullScreen", 0), 1);
    EXPECT_EQ(hge->Ini_GetFloat(kSection, "SoundVol", 0.0f), 1.0f); // an int read as a float
    EXPECT_EQ(hge->Ini_GetFloat(kSection, "MusicVol", 0.0f), 0.3f);
    EXPECT_EQ(hge->Ini_GetInt("marwentide_config", "fullscreen", 0), 1); // names ignore case
    EXPECT_EQ(hge->Ini_GetInt(kSection, "Missing", 7), 7);
    EXPECT_EQ(hge->Ini_GetFloat("NoSuchSection", "MusicVol", 2.5f), 2.5f);

    // Floats read back exactly.
    const float values[] = {1.0f / 3, 0.1f, 123456.789f, 1e-7f, -4.0f, 0.0f};
    for (float v : values) {
        hge->Ini_SetFloat(kSection, "F", v);
        EXPECT_EQ(hge->Ini_GetFloat(kSection, "F", 99.0f), v);
    }
    hge->Ini_SetString(kSection, "Name", "Sophie 2");
    EXPECT_EQ(hge->Ini_GetString(kSection, "Name", ""), "Sophie 2");
    EXPECT_EQ(hge->Ini_GetString(kSection, "None", "fallback"), "fallback");
}

TEST_F(EngineIni, OtherKeysAndTheirOrderAreKept)
{
    dir.Write("Config.ini", "; comment kept\n[MARWENTIDE_CONFIG]\nLang=2\nHint=1\nMusicVol=0.5\n\n[Other]\nX=1\n");
    hge->System_SetState(HGE_INIFILE, (dir.Path() + "\\config.INI").c_str());
    hge->Ini_SetInt(kSection, "Hint", 0);
    std::string text = mwt_test::ReadFile(dir.Path() + "/Config.ini");
    size_t lang = text.find("Lang"), hint = text.find("Hint = 0"), music = text.find("MusicVol"),
           other = text.find("[Other]");
    ASSERT_NE(hint, std::string::npos) << text;
    EXPECT_LT(lang, hint) << text;
    EXPECT_LT(hint, music) << text;
    EXPECT_LT(music, other) << text;
    EXPECT_NE(text.find("; comment kept"), std::string::npos) << text;
    EXPECT_EQ(hge->Ini_GetInt("Other", "X", 0), 1);
    // Another writer changes the file: the next read sees it.
    dir.Write("Config.ini", "[MARWENTIDE_CONFIG]\nLang=5\n");
    EXPECT_EQ(hge->Ini_GetInt(kSection, "Lang", 0), 5);
}

TEST_F(EngineIni, WithoutAnIniFileReadsGiveTheFallbackAndWritesNothing)
{
    EXPECT_EQ(hge->System_GetState(HGE_INIFILE), nullptr);
    hge->Ini_SetInt(kSection, "FullScreen", 1);
    hge->Ini_SetFloat(kSection, "MusicVol", 1.0f);
    EXPECT_EQ(hge->Ini_GetInt(kSection, "FullScreen", 0), 0);
    EXPECT_EQ(hge->Ini_GetFloat(kSection, "MusicVol", 0.25f), 0.25f);
    // An INI file in a folder that does not exist behaves the same.
    hge->System_SetState(HGE_INIFILE, (dir.Path() + "/missing/Config.ini").c_str());
    hge->Ini_SetInt(kSection, "FullScreen", 1);
    EXPECT_EQ(hge->Ini_GetInt(kSection, "FullScreen", 3), 3);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/missing"));
}

TEST_F(EngineIni, LogStartsAfreshAndKeepsTextVerbatim)
{
    hge->System_Log("before any log file: dropped");
    std::string log = dir.Write("Saves/Mwt_2.log", "old contents\n");
    // The game joins the log name with a doubled separator.
    hge->System_SetState(HGE_LOGFILE, (dir.Path() + "\\saves\\\\Mwt_2.log").c_str());
    EXPECT_EQ(mwt_test::ReadFile(log), "");
    hge->System_Log("Marwentide 2 started");
    hge->System_Log("100%s and %d%n stay literal");
    hge->System_Log("");
    // Flushed at once: readable while the log is still open.
    EXPECT_EQ(mwt_test::ReadFile(log), "Marwentide 2 started\n100%s and %d%n stay literal\n\n");

    hge->System_SetState(HGE_SCREENWIDTH, 32);
    hge->System_SetState(HGE_SCREENHEIGHT, 32);
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    hge->System_Log("after initiate");
    hge->System_Shutdown();
    // The engine adds no lines of its own.
    EXPECT_EQ(mwt_test::ReadFile(log), "Marwentide 2 started\n100%s and %d%n stay literal\n\nafter initiate\n");

    // Setting it again starts it afresh.
    hge->System_SetState(HGE_LOGFILE, log.c_str());
    hge->System_Log("second run");
    EXPECT_EQ(mwt_test::ReadFile(log), "second run\n");
}

TEST_F(EngineIni, AFolderInTheFilesPlaceReadsAsNoFile)
{
    std::filesystem::create_directories(dir.Path() + "/Config.ini/inside");
    hge->System_SetState(HGE_INIFILE, (dir.Path() + "/Config.ini").c_str());
    mwt_test::ResetLargestAllocation();
    EXPECT_EQ(hge->Ini_GetInt(kSection, "FullScreen", 4), 4);
    EXPECT_EQ(hge->Ini_GetString(kSection, "Name", "none"), "none");
    testing::internal::CaptureStderr();
    hge->Ini_SetInt(kSection, "FullScreen", 1); // cannot replace a folder
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write the INI file"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() + "/Config.ini/inside"));
    EXPECT_LT(mwt_test::LargestAllocation(), size_t(1) << 20);
}

// Writes beyond `bytes` bytes into any file fail, as on a full disk.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        oldSignal = signal(SIGXFSZ, SIG_IGN);
        rlimit now = old;
        now.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &now);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldSignal);
    }

private:
    rlimit old{};
    void (*oldSignal)(int) = nullptr;
};

TEST_F(EngineIni, AFullDiskLeavesTheFileAsItWas)
{
    const std::string before = "[MARWENTIDE_CONFIG]\nFullScreen=1\nMusicVol=0.8\nSoundVol=1\nLang=0\nHint=1\n";
    const std::string config = dir.Write("Config.ini", before);
    hge->System_SetState(HGE_INIFILE, config.c_str());
    {
        FullDisk full(16);
        hge->Ini_SetInt(kSection, "Hint", 0);
        hge->Ini_SetFloat(kSection, "MusicVol", 0.5f);
    }
    EXPECT_EQ(mwt_test::ReadFile(config), before);
    EXPECT_EQ(hge->Ini_GetInt(kSection, "Hint", 7), 1);

    // A first start on a full disk leaves no file (so the next start writes
    // the defaults again), and no temporary file either.
    hge->System_SetState(HGE_INIFILE, (dir.Path() + "/Fresh.ini").c_str());
    {
        FullDisk full(0);
        hge->Ini_SetInt(kSection, "FullScreen", 1);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/Fresh.ini"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/Fresh.ini.~tmp"));
    hge->Ini_SetInt(kSection, "FullScreen", 1);
    EXPECT_EQ(hge->Ini_GetInt(kSection, "FullScreen", 0), 1);
}

TEST_F(EngineIni, ValuesOutOfRangeReadAsTheNearestValue)
{
    hge->System_SetState(HGE_INIFILE, dir.Write("Config.ini", "[S]\nBig=99999999999\nSmall=-99999999999\nHuge=1e999\n"
                                                              "Tiny=-1e999\nWord=loud\nHalf=0.5x\n").c_str());
    EXPECT_EQ(hge->Ini_GetInt("S", "Big", 0), INT_MAX);
    EXPECT_EQ(hge->Ini_GetInt("S", "Small", 0), INT_MIN);
    EXPECT_EQ(hge->Ini_GetFloat("S", "Huge", 0), INFINITY);
    EXPECT_EQ(hge->Ini_GetFloat("S", "Tiny", 0), -INFINITY);
    EXPECT_EQ(hge->Ini_GetFloat("S", "Word", 3), 0.0f);
    EXPECT_EQ(hge->Ini_GetFloat("S", "Half", 3), 0.5f);

    // Every float is written in its shortest form and reads back as itself.
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{0.1f, "0.1"}, {0.8f, "0.8"}, {1e9f, "1e+09"}, {1.0f / 3, "0.33333334"},
                          {FLT_MAX, "3.4028235e+38"}, {FLT_TRUE_MIN, "1e-45"}, {INFINITY, "inf"},
                          {-INFINITY, "-inf"}, {-0.0f, "-0"}};
    for (const Case& c : cases) {
        hge->Ini_SetFloat("S", "F", c.value);
        EXPECT_EQ(hge->Ini_GetString("S", "F", ""), c.text);
        EXPECT_EQ(hge->Ini_GetFloat("S", "F", 99), c.value) << c.text;
    }
    hge->Ini_SetFloat("S", "F", NAN);
    EXPECT_TRUE(std::isnan(hge->Ini_GetFloat("S", "F", 99)));
}

TEST_F(EngineIni, AFailedLogWriteIsSaidOnceOnStandardError)
{
    testing::internal::CaptureStderr();
    hge->System_SetState(HGE_LOGFILE, "/dev/full"); // opens, but every write fails
    for (int i = 0; i < 5; i++)
        hge->System_Log("a line that finds no room");
    std::string err = testing::internal::GetCapturedStderr();
    const std::string said = "cannot write the log file /dev/full";
    ASSERT_NE(err.find(said), std::string::npos) << err;
    EXPECT_EQ(err.find(said, err.find(said) + 1), std::string::npos) << err;

    // A log that works says nothing.
    testing::internal::CaptureStderr();
    hge->System_SetState(HGE_LOGFILE, (dir.Path() + "/Mwt_2.log").c_str());
    hge->System_Log("fine");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
