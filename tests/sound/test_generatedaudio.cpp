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

// Every mix here runs at this rate, so a buffer holds this many frames per second of sound, at two
// floats a frame.
constexpr int Rate = 44100;

std::string GameDir()
{
    // An environment variable that is set but empty counts as unset, and the current folder is
    // used instead.
    const char* env = std::getenv("MWT_GAME_DIR");
    return env && *env ? env : fs::current_path().string();
}

// Game names start with a backslash, so they are joined straight onto the folder. Callers take an
// empty result to mean the file is missing.
std::string OnDisk(const std::string& gameName)
{
    return ResolvePath((GameDir() + gameName).c_str());
}

class GeneratedAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping here in SetUp keeps the test body from running at all, so a tree without
        // generated sounds reports skips and not failures.
        if (!fs::exists(GameDir() + "/Audio/Sounds"))
            GTEST_SKIP() << "no generated sounds in " << GameDir() << " (content build off?)";
    }
    // gtest builds a new fixture for each test, so sounds left playing by one test cannot leak
    // into another's mix.
    snd::AudioDevicePtr dev = snd::OpenSilentDevice(Rate);

    // Divides by the file's own rate, not the mix rate, so the result is right for a file at any
    // rate.
    double Seconds(const snd::OutputStreamPtr& s) { return double(s->getLength()) / s->getRate(); }

    // The loudness of a sound as the game plays it (mixed to stereo, mono on
    // both speakers), in LUFS: K-weighted, 400 ms blocks, gated at -70 and
    // 10 LU under the ungated mean.
    double Lufs(const std::string& gameName)
    {
        auto s = snd::OpenSound(dev, OnDisk(gameName).c_str(), false);
        if (!s) {
            ADD_FAILURE() << "cannot open " << gameName;
            return -100;
        }
        // The length is counted in the file's frames but the mix in the device's: 22050 frames of
        // a 22050 Hz file take 44100 frames of output.
        long n = long(double(s->getLength()) * Rate / s->getRate());
        std::vector<float> out(size_t(n) * 2);
        s->play();
        dev->Mix(out.data(), int(n));
        // The device is shared by all the measurements of a test, so a sound still playing would
        // add to the next figure.
        s->stop();
        // A second-order filter with its coefficients already divided by a0. z1 and z2 carry the
        // past samples, so each channel needs its own fresh pair of filters.
        struct Biquad {
            double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
            double Run(double x)
            {
                double y = b0 * x + z1;
                z1 = b1 * x - a1 * y + z2;
                z2 = b2 * x - a2 * y;
                return y;
            }
        };
        // Weighted power per frame, summed over both channels. A mono sound on two speakers thus
        // reads about 3 dB higher than on one.
        std::vector<double> e(size_t(n), 0.0);
        for (int ch = 0; ch < 2; ++ch) {
            // The tan() term fits the analogue corner frequency to the sample rate, so the
            // coefficients follow Rate. The shelf leaves low frequencies alone and lifts the
            // highest by vh, about 4 dB.
            double k = std::tan(M_PI * 1681.97445 / Rate), q = 0.70717524, vh = std::pow(10.0, 3.99984385 / 20);
            double vb = std::pow(vh, 0.49966677), a0 = 1 + k / q + k * k;
            Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                         2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
            // Reuses k, q and a0 for the high-pass, which is possible only because the shelf has
            // already been built from the old values. The order within the line matters too, as a0
            // needs the new k and q.
            k = std::tan(M_PI * 38.1354709 / Rate), q = 0.50032704, a0 = 1 + k / q + k * k;
            Biquad hp{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
            for (long i = 0; i < n; ++i) {
                double y = hp.Run(shelf.Run(out[size_t(i) * 2 + size_t(ch)]));
                e[size_t(i)] += y * y;
            }
        }
        // Blocks of 17640 frames start every 4410, so they overlap by three quarters. A sound
        // shorter than 400 ms becomes one block of its whole length, and the hop is at least 1 so
        // that the loop advances.
        const long block = std::min(n, long(0.4 * Rate)), hop = std::max(1L, block / 4);
        std::vector<double> blocks;
        for (long at = 0; at + block <= n; at += hop) {
            double sum = 0;
            for (long i = at; i < at + block; ++i)
                sum += e[size_t(i)];
            blocks.push_back(sum / double(block));
        }
        // Silence has no logarithm, so it gets -100, which lies below every gate used here.
        auto lufs = [](double ms) { return ms > 0 ? -0.691 + 10 * std::log10(ms) : -100.0; };
        // Averages the power, not the decibels, of the blocks above the gate. When none passes it
        // returns 0, which lufs() turns into -100.
        auto mean = [&](double gate) {
            double m = 0;
            int c = 0;
            for (double z : blocks)
                if (lufs(z) > gate)
                    m += z, ++c;
            return c ? m / c : 0.0;
        };
        // The inner mean sets the second gate: a first result of -18 drops blocks at or below -28,
        // while one of -65 keeps the gate at -70.
        return lufs(mean(std::max(-70.0, lufs(mean(-70)) - 10)));
    }
};

// Spread (loudest minus quietest) of a set of loudness figures.
double Spread(const std::vector<double>& v)
{
    // The iterators are dereferenced unchecked, so the list must not be empty.
    return *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end());
}

// A plain average of the decibel figures, so each piece weighs the same however long it is. The
// list must not be empty.
double Mean(const std::vector<double>& v)
{
    double m = 0;
    for (double x : v)
        m += x;
    return m / double(v.size());
}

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
        // An alarm longer than its repeat interval would be cut off by its own restart, hence the
        // tighter limit for id 4.
        EXPECT_LT(Seconds(s), id == 4 ? 1.25 : 1.6); // the alarm repeats every 1.25 s
        // Audible, and not clipped.
        s->play();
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
        // Only the ambient loops have "_Loop" in their names; the main menu piece counts as music
        // although it lies outside the Music folder.
        bool music = std::string(name).find("_Loop") == std::string::npos;
        EXPECT_EQ(s->getChannels(), 2);
        if (std::string(name).find("\\Music\\") != std::string::npos) {
            EXPECT_GE(Seconds(s), 60.0);
        }
        EXPECT_GE(Seconds(s), 15.0);
        // Play the last two seconds and on across the seam.
        long n = s->getLength();
        // From here on file frames and mixed frames are counted as the same thing, which holds
        // only when the two rates are equal.
        ASSERT_EQ(s->getRate(), Rate);
        s->setRepeat(true);
        s->play();
        std::vector<float> skip(size_t(n - 2 * Rate) * 2);
        dev->Mix(skip.data(), int(n - 2 * Rate));
        std::vector<float> out(size_t(4 * Rate) * 2);
        dev->Mix(out.data(), 4 * Rate);
        EXPECT_TRUE(s->isPlaying());
        // The skip stopped two seconds before the end, so the file's first frame comes round again
        // at frame 88200 of this buffer.
        const long seam = 2 * Rate;
        float stepAtSeam = 0, stepElsewhere = 0;
        for (long i = 1; i < 4 * Rate; ++i) {
            float d = std::fabs(out[size_t(i) * 2] - out[size_t(i - 1) * 2]);
            // The reference picks which maximum this step updates: within 63 frames of the seam,
            // or anywhere else.
            float& step = std::labs(i - seam) < 64 ? stepAtSeam : stepElsewhere;
            step = std::max(step, d);
        }
        // The sound's own largest step is the yardstick, since a bright piece has big steps
        // throughout. The 0.02 floor keeps a very smooth one from failing over a tiny step.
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
            double before = 0, after = 0;
            for (long i = seam - Rate / 5; i < seam; ++i)
                before += double(out[size_t(i) * 2]) * out[size_t(i) * 2];
            for (long i = seam; i < seam + Rate / 5; ++i)
                after += double(out[size_t(i) * 2]) * out[size_t(i) * 2];
            // Both sums cover 8820 frames, so the root of their ratio is the ratio of RMS levels,
            // allowed from 0.5 to 1.5.
            EXPECT_NEAR(std::sqrt(after / before), 1.0, 0.5);
        }
    }
}

// The music pieces play at one loudness, the ambient loops a little under
// them, the voice lines like the music; the effects of a kind match each
// other and none shouts over the rest.
TEST_F(GeneratedAudio, SoundsAreLevelledAgainstEachOther)
{
    std::vector<double> music;
    for (const char* name : {"\\Audio\\MainMenu.ogg", "\\Audio\\Music\\Ice.ogg", "\\Audio\\Music\\Air.ogg",
                             "\\Audio\\Music\\Earth.ogg", "\\Audio\\Music\\Arcade.ogg", "\\Audio\\Music\\Puzzle.ogg",
                             "\\Audio\\Music\\Story.ogg", "\\Audio\\Music\\Finale.ogg"})
        music.push_back(Lufs(name));
    EXPECT_LE(Spread(music), 2.0) << "the music pieces differ in loudness";
    // This average is the reference for the ambient loops and voice lines below.
    const double musicLevel = Mean(music);
    EXPECT_GT(musicLevel, -20.0);
    EXPECT_LT(musicLevel, -12.0);
    for (const char* name : {"\\Audio\\Sounds\\Nature_Loop.ogg", "\\Audio\\Sounds\\IceWorld_Loop.ogg",
                             "\\Audio\\Sounds\\IceCave_Loop.ogg"}) {
        SCOPED_TRACE(name);
        // Positive when the loop is quieter: music at -16 and a loop at -19 give 3.
        double under = musicLevel - Lufs(name);
        EXPECT_GE(under, 1.0) << "an ambient loop as loud as the music";
        EXPECT_LE(under, 6.0) << "an ambient loop lost under the music";
    }
    for (const auto& f : fs::directory_iterator(GameDir() + "/Audio/Voice")) {
        SCOPED_TRACE(f.path().filename().string());
        EXPECT_NEAR(Lufs("\\Audio\\Voice\\" + f.path().filename().string()), musicLevel, 3.0);
    }

    std::vector<double> effects(static_cast<size_t>(GameSoundCount));
    for (int id = 0; id < GameSoundCount; ++id)
        effects[size_t(id)] = Lufs(GameSoundFiles[id]);
    // Finds an effect by part of its file name; the first match wins. An unknown name records a
    // failure and yields 0 so that the test can go on.
    auto level = [&](const std::string& file) {
        for (int id = 0; id < GameSoundCount; ++id)
            if (std::string(GameSoundFiles[id]).find(file) != std::string::npos)
                return effects[size_t(id)];
        ADD_FAILURE() << "no effect " << file;
        return 0.0;
    };
    const std::vector<std::vector<std::string>> kinds = {
        {"IceXPlo_0", "IceXPlo_1", "IceXPlo_2"},
        {"EarthXPlo_0", "EarthXPlo_1", "EarthXPlo_2"},
        {"AirXPlo_0", "AirXPlo_1", "AirXPlo_2"},
        {"Ice_CannotMove", "Earth_CannotMove", "Air_CannotMove"},
        {"Match_4", "Match_5"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind[0]);
        std::vector<double> v;
        for (const std::string& f : kind)
            v.push_back(level(f));
        EXPECT_LE(Spread(v), 2.0) << "effects of one kind differ in loudness";
    }
    // Sorts a copy, because effects must stay indexed by sound id for the loop below.
    std::vector<double> sorted = effects;
    std::sort(sorted.begin(), sorted.end());
    // With an even count this is the upper of the two middle values. A median is hardly moved by
    // the one odd effect the loop is looking for.
    const double median = sorted[sorted.size() / 2];
    for (int id = 0; id < GameSoundCount; ++id) {
        SCOPED_TRACE(GameSoundFiles[id]);
        EXPECT_LE(effects[size_t(id)], median + 5.0) << "an effect far louder than the others";
        EXPECT_GE(effects[size_t(id)], median - 8.0) << "an effect far quieter than the others";
    }
}

TEST_F(GeneratedAudio, VoiceLinesOfTheListExist)
{
    const char* src = std::getenv("MWT_SOURCE_DIR");
    // Without the variable, the root is found by going up from this source file through sound and
    // tests.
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
        // The file name is what stands before the first bar; the rest of the line is not used
        // here.
        std::string file = line.substr(0, line.find('|'));
        SCOPED_TRACE(file);
        std::string path = OnDisk("\\Audio\\Voice\\" + file);
        ASSERT_FALSE(path.empty());
        auto s = snd::OpenSound(dev, path.c_str(), true);
        ASSERT_TRUE(s);
        EXPECT_GT(Seconds(s), 0.5); // spoken, not an empty file
        ++count;
    }
    // Without this, a list with no usable lines would pass having checked nothing.
    EXPECT_GT(count, 0);
}

TEST_F(GeneratedAudio, TheWholeSetIsSmall)
{
    uintmax_t total = 0;
    for (const auto& f : fs::recursive_directory_iterator(GameDir() + "/Audio"))
        if (f.is_regular_file())
            total += f.file_size();
    // The shift by 20 turns 30 into mebibytes: 31457280 bytes.
    EXPECT_LT(total, uintmax_t(30) << 20);
}

} // namespace
