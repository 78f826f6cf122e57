// The audio layer, driven without a sound card: a silent device whose mix is
// pulled by the test, and SDL's dummy driver for the real device.
#include "Sound.h"
#include "TestOgg.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace mwt_test;

namespace {

constexpr int Rate = 44100;

float MaxAbs(const std::vector<float>& v, size_t from = 0, size_t to = size_t(-1))
{
    float m = 0;
    for (size_t i = from; i < std::min(to, v.size()); ++i)
        m = std::max(m, std::fabs(v[i]));
    return m;
}

float MaxStep(const std::vector<float>& v)
{
    float m = 0;
    for (size_t i = 1; i < v.size(); ++i)
        m = std::max(m, std::fabs(v[i] - v[i - 1]));
    return m;
}

// Both ways of opening a sound must behave the same.
class SoundModes : public ::testing::TestWithParam<bool> {
protected:
    TempDir dir;
    snd::AudioDevicePtr dev = snd::OpenSilentDevice(Rate);
    bool streaming() const { return GetParam(); }
};

TEST_P(SoundModes, StopKeepsThePositionAndResetRewinds)
{
    const long n = Rate; // one second
    std::string path = MakeRamp(dir.Path() + "/ramp.ogg", n, Rate);
    ASSERT_FALSE(path.empty());

    // The reference: the first 30000 frames played straight through.
    auto refSound = snd::OpenSound(dev, path.c_str(), streaming());
    ASSERT_TRUE(refSound);
    EXPECT_EQ(refSound->getLength(), n);
    refSound->play();
    std::vector<float> ref = MixLeft(dev, 30000);
    refSound.reset();

    auto s = snd::OpenSound(dev, path.c_str(), streaming());
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_TRUE(s->isPlaying());
    std::vector<float> a = MixLeft(dev, 11025);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(MaxAbs(MixLeft(dev, 4410)), 0.0f); // silent while stopped
    EXPECT_NEAR(double(s->getPosition()), 11025.0, 2.0);
    s->play();
    std::vector<float> b = MixLeft(dev, 30000 - 11025);
    a.insert(a.end(), b.begin(), b.end());
    ASSERT_EQ(a.size(), ref.size());
    for (size_t i = 0; i < ref.size(); ++i)
        ASSERT_NEAR(a[i], ref[i], 1e-6) << "frame " << i;
    // And the decoded file is the ramp it was made from.
    EXPECT_NEAR(a[20000], RampValue(20000, n), 0.03);

    // Rewind while playing: the same start again.
    s->reset();
    std::vector<float> c = MixLeft(dev, 5000);
    for (size_t i = 0; i < c.size(); ++i)
        ASSERT_NEAR(c[i], ref[i], 1e-6) << "frame " << i;
    // Rewind while stopped: play starts from the beginning.
    s->stop();
    s->reset();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->getPosition(), 0);
    s->play();
    std::vector<float> d = MixLeft(dev, 5000);
    for (size_t i = 0; i < d.size(); ++i)
        ASSERT_NEAR(d[i], ref[i], 1e-6) << "frame " << i;
}

TEST_P(SoundModes, LoopHasNoGapOrClickAtTheSeam)
{
    // 441 Hz is exactly 100 frames a period; one second holds 441 periods.
    std::string path = MakeSine(dir.Path() + "/sine.ogg", Rate, Rate, 441.0, 0.5f);
    auto s = snd::OpenSound(dev, path.c_str(), streaming());
    ASSERT_TRUE(s);
    s->setRepeat(true);
    EXPECT_TRUE(s->getRepeat());
    s->play();
    std::vector<float> out = MixLeft(dev, Rate * 5 / 2); // two seams
    EXPECT_TRUE(s->isPlaying());
    // A sine of 441 Hz at 0.5 never moves more than 0.031 between frames.
    EXPECT_LT(MaxStep(out), 0.06f);
    // No stretch of silence anywhere: every period reaches near full height.
    for (size_t p = 0; p + 100 <= out.size(); p += 100)
        ASSERT_GT(MaxAbs(out, p, p + 100), 0.4f) << "period at frame " << p;
}

TEST_P(SoundModes, FinishedOneShotStopsAndRewinds)
{
    const long n = Rate / 5;
    std::string path = MakeRamp(dir.Path() + "/short.ogg", n, Rate);
    auto s = snd::OpenSound(dev, path.c_str(), streaming());
    ASSERT_TRUE(s);
    s->play();
    std::vector<float> first = MixLeft(dev, Rate / 2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->getPosition(), 0);
    EXPECT_GT(MaxAbs(first, 0, size_t(n) - 10), 0.5f);
    EXPECT_EQ(MaxAbs(first, size_t(n) + 1), 0.0f); // nothing after the end
    EXPECT_EQ(dev->PlayingCount(), 0);
    // Playing again starts from the top.
    s->play();
    std::vector<float> again = MixLeft(dev, 2000);
    for (size_t i = 0; i < again.size(); ++i)
        ASSERT_NEAR(again[i], first[i], 1e-6);
}

TEST_P(SoundModes, VolumeIsALinearGainClippedByTheMix)
{
    std::string path = MakeSine(dir.Path() + "/sine.ogg", Rate, Rate, 441.0, 0.5f);
    auto s = snd::OpenSound(dev, path.c_str(), streaming());
    ASSERT_TRUE(s);
    s->setRepeat(true);
    s->play();
    std::vector<float> unity = MixLeft(dev, 4410);
    s->reset();
    s->setVolume(0.5f);
    EXPECT_FLOAT_EQ(s->getVolume(), 0.5f);
    std::vector<float> half = MixLeft(dev, 4410);
    for (size_t i = 0; i < half.size(); ++i)
        ASSERT_NEAR(half[i], unity[i] * 0.5f, 1e-6);

    s->reset();
    s->setVolume(4.0f); // amplified, then clipped at full scale
    std::vector<float> loud = MixLeft(dev, 4410);
    EXPECT_EQ(MaxAbs(loud), 1.0f);
    long clipped = std::count_if(loud.begin(), loud.end(), [](float v) { return std::fabs(v) == 1.0f; });
    EXPECT_GT(clipped, 4410 / 3);
    for (size_t i = 0; i < loud.size(); ++i) {
        if (std::fabs(unity[i]) < 0.2f) {
            ASSERT_NEAR(loud[i], unity[i] * 4, 1e-5);
        }
    }

    s->setVolume(-0.3f); // below zero is silence, and the sound keeps running
    EXPECT_EQ(MaxAbs(MixLeft(dev, 4410)), 0.0f);
    EXPECT_TRUE(s->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Sound, SoundModes, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Streamed" : "Whole"; });

TEST(SoundLayer, RestartingAnEffectCutsTheRunningOne)
{
    TempDir dir;
    auto dev = snd::OpenSilentDevice(Rate);
    std::string path = MakeRamp(dir.Path() + "/fx.ogg", Rate / 2, Rate);
    auto s = snd::OpenSound(dev, path.c_str(), false);
    ASSERT_TRUE(s);
    s->play();
    std::vector<float> ref = MixLeft(dev, 3000);
    s->reset();
    s->play();
    MixLeft(dev, 6000); // well into the sound
    // What the game does for a second play: stop, rewind, play.
    s->stop();
    s->reset();
    s->play();
    std::vector<float> cut = MixLeft(dev, 3000);
    // One instance from the top, not the old one on top of a new one.
    for (size_t i = 0; i < cut.size(); ++i)
        ASSERT_NEAR(cut[i], ref[i], 1e-6);
    EXPECT_EQ(dev->PlayingCount(), 1);
}

TEST(SoundLayer, OtherRatesAndChannelLayouts)
{
    TempDir dir;
    auto dev = snd::OpenSilentDevice(Rate);
    // 22050 Hz mono, 441 Hz: still 441 Hz on a 44.1 kHz device, twice the frames.
    std::string lo = MakeSine(dir.Path() + "/lo.ogg", 22050 / 2, 22050, 441.0, 0.5f);
    auto s = snd::OpenSound(dev, lo.c_str(), true);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getRate(), 22050);
    EXPECT_EQ(s->getChannels(), 1);
    s->play();
    std::vector<float> st(size_t(Rate) * 2);
    dev->Mix(st.data(), Rate);
    int crossings = 0;
    for (int i = 1; i < Rate / 2 - 200; ++i) {
        EXPECT_EQ(st[size_t(i) * 2], st[size_t(i) * 2 + 1]); // mono on both sides
        if (st[size_t(i - 1) * 2] < 0 && st[size_t(i) * 2] >= 0)
            ++crossings;
    }
    EXPECT_NEAR(crossings, 219, 3); // 441 Hz over ~0.495 s
    EXPECT_FALSE(s->isPlaying()); // half a second of file, one second mixed
    EXPECT_GT(std::fabs(st[size_t(Rate / 2 - 300) * 2]) + std::fabs(st[size_t(Rate / 2 - 310) * 2]), 0.05f);
    EXPECT_EQ(st[size_t(Rate / 2 + 10) * 2], 0.0f);

    // Stereo keeps its sides apart; 32 kHz is converted too.
    std::string stereo = MakeOgg(dir.Path() + "/st.ogg", 32000, 2, 32000, [](long i, int c) {
        return c == 0 ? float(0.5 * std::sin(2 * Pi * 400.0 * double(i) / 32000)) : 0.0f;
    });
    auto t = snd::OpenSound(dev, stereo.c_str(), false);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getChannels(), 2);
    t->play();
    dev->Mix(st.data(), 20000);
    float left = 0, right = 0;
    for (int i = 1000; i < 20000; ++i) {
        left = std::max(left, std::fabs(st[size_t(i) * 2]));
        right = std::max(right, std::fabs(st[size_t(i) * 2 + 1]));
    }
    EXPECT_GT(left, 0.45f);
    EXPECT_LT(right, 0.02f);
}

TEST(SoundLayer, ManySoundsMixTogetherAndADestroyedOneDropsOut)
{
    TempDir dir;
    auto dev = snd::OpenSilentDevice(Rate);
    std::string path = MakeSine(dir.Path() + "/sine.ogg", Rate, Rate, 441.0, 0.04f);
    std::vector<snd::OutputStreamPtr> all;
    for (int i = 0; i < 21; ++i) {
        all.push_back(snd::OpenSound(dev, path.c_str(), i < 3));
        ASSERT_TRUE(all.back());
        all.back()->setRepeat(true);
        all.back()->play();
    }
    EXPECT_EQ(dev->PlayingCount(), 21);
    std::vector<float> one;
    {
        auto solo = snd::OpenSilentDevice(Rate);
        auto s = snd::OpenSound(solo, path.c_str(), false);
        s->play();
        one = MixLeft(solo, 2000);
    }
    std::vector<float> mix = MixLeft(dev, 2000);
    for (size_t i = 0; i < mix.size(); ++i)
        ASSERT_NEAR(mix[i], 21 * one[i], 1e-4);
    // Replacing the handle in a slot releases the sound, playing or not.
    all[0] = snd::OpenSound(dev, path.c_str(), true);
    all[5].reset();
    EXPECT_EQ(dev->PlayingCount(), 19);
    mix = MixLeft(dev, 2000);
    EXPECT_LT(MaxAbs(mix), 19 * 0.04f + 0.01f);
}

TEST(SoundLayer, FailuresGiveNull)
{
    TempDir dir;
    auto dev = snd::OpenSilentDevice(Rate);
    EXPECT_FALSE(snd::OpenSound(dev, (dir.Path() + "/missing.ogg").c_str(), true));
    EXPECT_FALSE(snd::OpenSound(dev, (dir.Path() + "/missing.ogg").c_str(), false));
    EXPECT_FALSE(snd::OpenSound(dev, "", false));
    EXPECT_FALSE(snd::OpenSound(dev, nullptr, false));
    EXPECT_FALSE(snd::OpenSound(dev, dir.Path().c_str(), true)); // a folder
    std::string junk = dir.Write("junk.ogg", std::string(5000, 'x'));
    EXPECT_FALSE(snd::OpenSound(dev, junk.c_str(), true));
    EXPECT_FALSE(snd::OpenSound(dev, junk.c_str(), false));
    std::string path = MakeSine(dir.Path() + "/ok.ogg", 1000, Rate, 441.0, 0.5f);
    EXPECT_FALSE(snd::OpenSound(nullptr, path.c_str(), false));
    EXPECT_TRUE(snd::OpenSound(dev, path.c_str(), false));
    EXPECT_FALSE(snd::WriteOgg((dir.Path() + "/no/such/folder/x.ogg").c_str(), nullptr, 0, 1, Rate));
}

TEST(SoundLayer, NoAudioDriverGivesANullDevice)
{
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
        EXPECT_FALSE(snd::OpenDevice());
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u); // nothing left open
}

// The real device on SDL's dummy driver: the callback runs on its own thread
// at the pace of the clock.
TEST(SoundLayer, DeviceMixesOnTheAudioThread)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TempDir dir;
    std::string path = MakeSine(dir.Path() + "/short.ogg", Rate / 20, Rate, 441.0, 0.5f);
    std::string loop = MakeSine(dir.Path() + "/loop.ogg", Rate, Rate, 441.0, 0.5f);
    {
        auto dev = snd::OpenDevice();
        ASSERT_TRUE(dev);
        EXPECT_TRUE(dev->HasOutput());
        EXPECT_GT(dev->GetRate(), 0);
        auto s = snd::OpenSound(dev, path.c_str(), false);
        ASSERT_TRUE(s);
        s->play();
        // A 50 ms effect ends by itself (the ten seconds allowed only stop
        // a hang; a loaded machine may be slow to run the mixer).
        for (int i = 0; i < 1000 && s->isPlaying(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(s->isPlaying());

        // The game thread opening, replacing, controlling and dropping sounds
        // while the callback mixes them.
        std::vector<snd::OutputStreamPtr> slots(4);
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        for (int k = 0; std::chrono::steady_clock::now() < until; ++k) {
            auto& slot = slots[size_t(k) % slots.size()];
            slot = snd::OpenSound(dev, (k % 2 ? loop : path).c_str(), k % 3 == 0);
            ASSERT_TRUE(slot);
            slot->setRepeat(k % 2 == 1);
            slot->setVolume(float(k % 5) * 0.5f);
            slot->play();
            if (k % 7 == 0)
                slot->reset();
            if (k % 11 == 0)
                slot->stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The device goes last, after every sound that holds it.
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

} // namespace
