// The sound files the build made for the game folder: every name the game
// uses is there and decodes, the loops have no seam, the lengths fit their use.
#include "Audio.h"
#include "Sound.h"
#include "hge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Checks the built sound files by opening them on a silent device and measuring what it mixes.
// Game-style names with backslashes go through OnDisk to become real paths, and an empty path
// counts as a missing file. The tests then pull samples with Mix as fast as they like instead of
// waiting for playback, so a loop can be heard up to its end and past it. Without the generated
// folder the fixture skips its tests.
constexpr int Rate = 44100;

std::string GameDir()
{
    // An unset and an empty variable are treated alike: both fall back to the working directory.
    const char* env = std::getenv("MWT_GAME_DIR");
    return env && *env ? env : fs::current_path().string();
}

// The name must begin with its own separator, because it is appended to the folder directly.
std::string OnDisk(const std::string& gameName)
{
    return ResolvePath((GameDir() + gameName).c_str());
}

class GeneratedAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip raised in SetUp also keeps the test body from running.
        if (!fs::exists(GameDir() + "/Audio/Sounds"))
            GTEST_SKIP() << "no generated sounds in " << GameDir() << " (content build off?)";
    }
    snd::AudioDevicePtr dev = snd::OpenSilentDevice(Rate);

    // Length is in frames; the cast keeps the fraction, so 66150 frames at 44100 give 1.5 and not
    // 1.
    double Seconds(const snd::OutputStreamPtr& s) { return double(s->getLength()) / s->getRate(); }
};

TEST_F(GeneratedAudio, EffectsAreShortMonoOneShots)
{
    for (int id = 0; id < GameSoundCount; ++id) {
        SCOPED_TRACE(GameSoundFiles[id]);
        std::string path = OnDisk(GameSoundFiles[id]);
        ASSERT_FALSE(path.empty());
        auto s = snd::OpenSound(dev, path.c_str(), false);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getChannels(), 1);
        EXPECT_GT(Seconds(s), 0.15);
        EXPECT_LT(Seconds(s), id == 4 ? 1.25 : 1.6); // the alarm repeats every 1.25 s
        // Audible, and not clipped.
        s->play();
        // The mix is interleaved stereo even for a mono file, hence two floats per frame.
        std::vector<float> out(size_t(s->getLength()) * 2);
        dev->Mix(out.data(), int(s->getLength()));
        float peak = 0;
        for (float v : out)
            peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LT(peak, 0.99f);
    }
}

TEST_F(GeneratedAudio, LoopsRunOnWithoutASeam)
{
    const char* loops[] = {"\\Audio\\MainMenu.ogg", "\\Audio\\Sounds\\Nature_Loop.ogg",
                           "\\Audio\\Sounds\\IceWorld_Loop.ogg", "\\Audio\\Sounds\\IceCave_Loop.ogg",
                           "\\Audio\\Music\\Ice.ogg", "\\Audio\\Music\\Air.ogg", "\\Audio\\Music\\Earth.ogg",
                           "\\Audio\\Music\\Arcade.ogg", "\\Audio\\Music\\Puzzle.ogg", "\\Audio\\Music\\Story.ogg",
                           "\\Audio\\Music\\Finale.ogg"};
    for (const char* name : loops) {
        SCOPED_TRACE(name);
        std::string path = OnDisk(name);
        ASSERT_FALSE(path.empty());
        auto s = snd::OpenSound(dev, path.c_str(), true);
        ASSERT_TRUE(s);
        // The menu tune counts as music here, which exempts it from the level check below, but it
        // lies outside the Music folder and so needs only 15 seconds.
        bool music = std::string(name).find("_Loop") == std::string::npos;
        EXPECT_EQ(s->getChannels(), 2);
        if (std::string(name).find("\\Music\\") != std::string::npos) {
            EXPECT_GE(Seconds(s), 60.0);
        }
        EXPECT_GE(Seconds(s), 15.0);
        // Play the last two seconds and on across the seam.
        long n = s->getLength();
        // The frame arithmetic below takes Rate frames as one second, so another rate must stop
        // the test here.
        ASSERT_EQ(s->getRate(), Rate);
        s->setRepeat(true);
        s->play();
        // Mixed only to move the play position. A 15 s loop has 661500 frames: 573300 are skipped
        // and 88200 remain, which puts the seam at frame 88200 of the next buffer.
        std::vector<float> skip(size_t(n - 2 * Rate) * 2);
        dev->Mix(skip.data(), int(n - 2 * Rate));
        std::vector<float> out(size_t(4 * Rate) * 2);
        dev->Mix(out.data(), 4 * Rate);
        EXPECT_TRUE(s->isPlaying());
        const long seam = 2 * Rate;
        float stepAtSeam = 0, stepElsewhere = 0;
        for (long i = 1; i < 4 * Rate; ++i) {
            float d = std::fabs(out[size_t(i) * 2] - out[size_t(i - 1) * 2]);
            // Left-channel jumps less than 64 frames from the seam, 88137 to 88263, go to one
            // maximum and the others to the second.
            float& step = std::labs(i - seam) < 64 ? stepAtSeam : stepElsewhere;
            step = std::max(step, d);
        }
        // The bound is relative, since loud material has large steps anyway; 0.02 is the floor for
        // quiet loops.
        EXPECT_LE(stepAtSeam, std::max(stepElsewhere, 0.02f)) << "a click at the seam";
        // No silent gap: sound in every 20 ms around the seam.
        for (long w = seam - Rate / 10; w < seam + Rate / 10; w += Rate / 50) {
            float m = 0;
            for (long i = w; i < w + Rate / 50; ++i)
                m = std::max(m, std::fabs(out[size_t(i) * 2]));
            EXPECT_GT(m, 0.005f) << "silence at frame " << w - seam << " from the seam";
        }
        // An ambient loop keeps its level across the seam.
        if (!music) {
            // Both sums cover 8820 frames, so the root of their ratio is the RMS ratio, accepted
            // from 0.5 to 1.5.
            double before = 0, after = 0;
            for (long i = seam - Rate / 5; i < seam; ++i)
                before += double(out[size_t(i) * 2]) * out[size_t(i) * 2];
            for (long i = seam; i < seam + Rate / 5; ++i)
                after += double(out[size_t(i) * 2]) * out[size_t(i) * 2];
            EXPECT_NEAR(std::sqrt(after / before), 1.0, 0.5);
        }
    }
}

TEST_F(GeneratedAudio, VoiceLinesOfTheListExist)
{
    const char* src = std::getenv("MWT_SOURCE_DIR");
    // Three parents up from tests/sound/GeneratedAudioTest.cpp is the source root.
    std::string root = src && *src ? src : fs::path(__FILE__).parent_path().parent_path().parent_path().string();
    std::string list = root + "/data/voice-lines.txt";
    std::ifstream in(list);
    if (!in)
        GTEST_SKIP() << "no voice list at " << list;
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.find('|') == std::string::npos)
            continue;
        std::string file = line.substr(0, line.find('|'));
        SCOPED_TRACE(file);
        std::string path = OnDisk("\\Audio\\Voice\\" + file);
        ASSERT_FALSE(path.empty());
        auto s = snd::OpenSound(dev, path.c_str(), true);
        ASSERT_TRUE(s);
        EXPECT_GT(Seconds(s), 0.5); // spoken, not an empty file
        ++count;
    }
    // A list with no usable line would otherwise pass without checking anything.
    EXPECT_GT(count, 0);
}

TEST_F(GeneratedAudio, TheWholeSetIsSmall)
{
    uintmax_t total = 0;
    for (const auto& f : fs::recursive_directory_iterator(GameDir() + "/Audio"))
        if (f.is_regular_file())
            total += f.file_size();
    EXPECT_LT(total, uintmax_t(30) << 20);
}

} // namespace
