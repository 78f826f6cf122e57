// The mixer's pacing and its locks. A device that takes samples without
// ever blocking must not have the mixer run more than its lead ahead of the
// clock (the fill loop runs here on a simulated clock, so the figures are
// exact and no test waits on real time), and control calls must never wait
// for a stream's decoding: the decode probe stops the mix in the middle of
// each decode while another thread changes the sound.
#include "TestOgg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A simulated clock: time passes only by what a fill costs and by the
// pacer's sleeps, as with a device that never blocks.
struct SimClock {
    double now = 100.0;
    double slept = 0;
    int sleeps = 0;
    static double Now(void* c) { return static_cast<SimClock*>(c)->now; }
    static void Sleep(void* c, double s)
    {
        auto* clock = static_cast<SimClock*>(c);
        clock->now += s;
        clock->slept += s;
        clock->sleeps++;
    }
    snd::PaceClock Pace() { return snd::PaceClock{&SimClock::Now, &SimClock::Sleep, this}; }
};

float Peak(const std::vector<float>& v)
{
    float p = 0;
    for (float x : v)
        p = std::max(p, std::abs(x));
    return p;
}

class MixPacing : public ::testing::Test {
protected:
    std::string Sine(const std::string& name, long frames)
    {
        return mwt_test::MakeSine(dir.Path() + "/" + name, frames, 44100, 440.0, 0.5f);
    }
    // A silent device at `rate` on `clock`, playing the file streamed and
    // repeating (null when it cannot be opened).
    static snd::OutputStreamPtr PlayLoop(int rate, SimClock& clock, const std::string& path, snd::AudioDevicePtr& dev)
    {
        dev = snd::OpenSilentDevice(rate);
        dev->SetPaceClock(clock.Pace());
        snd::OutputStreamPtr s = snd::OpenSound(dev, path.c_str(), true);
        if (s) {
            s->setRepeat(true);
            s->play();
        }
        return s;
    }
    mwt_test::TempDir dir;
};

TEST_F(MixPacing, ANeverBlockingDeviceIsHeldToTheLeadAndTheMixerSleeps)
{
    struct Case {
        int rate, buffer;
        double fillCost; // seconds a fill takes by the simulated clock
    };
    const Case cases[] = {
        {44100, 1024, 0.0},     {44100, 1024, 0.0002}, {48000, 256, 0.0001},
        {22050, 4096, 0.001},   {44100, 11025, 0.0},
        // A fill that costs more than the audio it makes: no sleep, no burst.
        {44100, 1024, 0.03},
    };
    const std::string path = Sine("Loop.ogg", 30000);
    ASSERT_FALSE(path.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + ", buffer " + std::to_string(c.buffer) + ", cost " +
                     std::to_string(c.fillCost));
        SimClock clock;
        snd::AudioDevicePtr dev;
        snd::OutputStreamPtr s = PlayLoop(c.rate, clock, path, dev);
        ASSERT_TRUE(s);
        const double start = clock.now;
        const double audioSeconds = 12.0;
        std::vector<float> out(size_t(c.buffer) * 2);
        long handed = 0;
        int fills = 0;
        double worstLead = -1e9;
        float loudest = 0;
        while (double(handed) / c.rate < audioSeconds) {
            dev->Fill(out.data(), c.buffer);
            clock.now += c.fillCost;
            handed += c.buffer;
            fills++;
            loudest = std::max(loudest, Peak(out));
            // Ahead of the clock as the next fill starts.
            worstLead = std::max(worstLead, double(handed) / c.rate - (clock.now - start));
        }
        const double elapsed = clock.now - start;
        EXPECT_GT(loudest, 0.3f) << "the stream plays while the mixer is paced";
        EXPECT_LE(worstLead, snd::MixPacer::MaxLead + 1e-9);
        // As many fills as the audio needs: per second of the clock, no more
        // than a real device would ask for.
        const double fillsPerSecond = fills / elapsed, deviceRate = double(c.rate) / c.buffer;
        EXPECT_LE(fillsPerSecond, deviceRate * (audioSeconds / (audioSeconds - snd::MixPacer::MaxLead)) + 1e-6);
        if (c.fillCost * deviceRate < 1) {
            EXPECT_GT(clock.sleeps, 0);
            EXPECT_GE(elapsed, audioSeconds - snd::MixPacer::MaxLead);
        } else {
            EXPECT_EQ(clock.sleeps, 0) << "a slow fill is never made to wait";
        }
    }
}

TEST_F(MixPacing, AfterAStallTheMixerCountsAfreshInsteadOfCatchingUp)
{
    const std::string path = Sine("Loop.ogg", 30000);
    SimClock clock;
    snd::AudioDevicePtr dev;
    snd::OutputStreamPtr s = PlayLoop(44100, clock, path, dev);
    ASSERT_TRUE(s);
    std::vector<float> out(2048);
    for (int i = 0; i < 200; i++)
        dev->Fill(out.data(), 1024);
    clock.now += 3.0; // the process was stopped for three seconds
    const double resumed = clock.now;
    long handed = 0;
    int sleepsBefore = clock.sleeps;
    for (int i = 0; i < 200; i++) {
        dev->Fill(out.data(), 1024);
        handed += 1024;
        // Never more than the lead (and the buffer that found the stall)
        // ahead of the time since the stall.
        EXPECT_LE(double(handed) / 44100 - (clock.now - resumed), snd::MixPacer::MaxLead + 1024.0 / 44100 + 1e-9) << i;
    }
    EXPECT_GT(clock.sleeps, sleepsBefore);
}

// The probe runs on the mixing thread in the middle of a decode; there it
// has another thread change the sound and waits for it. With the state lock
// held through the decode the other thread could not get in.
struct ProbeRun {
    snd::OutputStream* sound = nullptr;
    int probes = 0, changesIn = 0, stuck = 0;
    float lastVolume = 1.0f;
    bool enabled = true;

    static void Probe(void* user)
    {
        auto* run = static_cast<ProbeRun*>(user);
        if (!run->enabled)
            return;
        run->probes++;
        const float volume = run->probes % 2 ? 0.0f : 1.0f;
        struct Handshake {
            std::mutex m;
            std::condition_variable cv;
            bool done = false;
        };
        auto hand = std::make_shared<Handshake>();
        snd::OutputStream* sound = run->sound;
        std::thread other([hand, sound, volume] {
            sound->setVolume(volume);
            (void)sound->isPlaying();
            (void)sound->getPosition();
            std::lock_guard lock(hand->m);
            hand->done = true;
            hand->cv.notify_one();
        });
        bool in = false;
        {
            // Far beyond any machine's need: only a held lock keeps it out.
            std::unique_lock lock(hand->m);
            in = hand->cv.wait_for(lock, std::chrono::seconds(20), [&] { return hand->done; });
        }
        if (in) {
            run->changesIn++;
            run->lastVolume = volume;
            other.join();
        } else {
            run->stuck++;
            run->enabled = false; // one is enough to tell
            other.detach();       // it gets in once this mix lets go of the lock
        }
    }
};

TEST_F(MixPacing, ControlCallsNeverWaitForADecodeAndApplyToTheMixUnderWay)
{
    // Short files, so that the mix decodes across the loop seam, rewinds
    // after reset() and after a one-shot's end.
    const std::string loopPath = Sine("Loop.ogg", 5000), shotPath = Sine("Shot.ogg", 3000);
    snd::AudioDevicePtr dev = snd::OpenSilentDevice(44100);
    snd::OutputStreamPtr loop = snd::OpenSound(dev, loopPath.c_str(), true);
    snd::OutputStreamPtr shot = snd::OpenSound(dev, shotPath.c_str(), true);
    ASSERT_TRUE(loop && shot);
    ProbeRun run;
    run.sound = loop.get();
    dev->SetDecodeProbe(&ProbeRun::Probe, &run);
    loop->setRepeat(true);
    loop->play();
    std::vector<float> out(2048);
    int checked = 0;
    for (int i = 0; i < 120; i++) {
        if (i % 25 == 10)
            loop->reset();
        if (i % 10 == 0) {
            shot->reset();
            shot->play(); // ends by itself within the next few mixes
        }
        const int before = run.changesIn;
        dev->Mix(out.data(), 1024);
        // A volume set while this mix decoded is what this mix played at
        // (the one-shot is silenced, so that the loop alone is heard).
        if (run.changesIn > before && !shot->isPlaying() && i % 10 >= 4) {
            checked++;
            if (run.lastVolume == 0.0f)
                EXPECT_EQ(Peak(out), 0.0f) << i;
            else
                EXPECT_GT(Peak(out), 0.2f) << i;
        }
    }
    dev->SetDecodeProbe(nullptr, nullptr);
    EXPECT_EQ(run.stuck, 0) << "a control call waited for a decode";
    EXPECT_GT(run.probes, 30);
    EXPECT_EQ(run.changesIn, run.probes);
    EXPECT_GT(checked, 5);
}

// The sound layer on a device whose callback never blocks, on its own
// thread against the real clock, while the game thread runs its frames:
// the game gets through them, and the mixer slept instead of spinning (its
// fills per second of audio made are what the audio needs, and it never got
// more than the lead ahead).
TEST_F(MixPacing, TheGameKeepsItsFramesWhileANeverBlockingDeviceIsFed)
{
    const std::string path = Sine("Loop.ogg", 30000);
    snd::AudioDevicePtr dev = snd::OpenSilentDevice(44100);
    struct Counting {
        std::atomic<int> sleeps{0};
        static double Now(void*)
        {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        }
        static void Sleep(void* c, double s)
        {
            static_cast<Counting*>(c)->sleeps++;
            std::this_thread::sleep_for(std::chrono::duration<double>(s));
        }
    } counting;
    dev->SetPaceClock(snd::PaceClock{&Counting::Now, &Counting::Sleep, &counting});
    snd::OutputStreamPtr music = snd::OpenSound(dev, path.c_str(), true);
    ASSERT_TRUE(music);
    music->setRepeat(true);
    music->play();

    std::atomic<bool> stop{false};
    std::atomic<long> fills{0};
    const double started = Counting::Now(nullptr);
    std::thread device([&] {
        std::vector<float> out(2048);
        while (!stop) {
            dev->Fill(out.data(), 1024);
            fills++;
        }
    });
    // The game: frames of control calls, until the mixer has made two
    // seconds of audio (which by the pacing takes at least 1.75 s).
    long frames = 0;
    while (fills.load() * 1024 < 2 * 44100) {
        music->setVolume(frames % 2 ? 0.8f : 0.9f);
        (void)music->isPlaying();
        (void)dev->PlayingCount();
        frames++;
        std::this_thread::yield();
    }
    stop = true;
    device.join();
    const double elapsed = Counting::Now(nullptr) - started;
    const double audio = double(fills.load()) * 1024 / 44100;
    EXPECT_GT(frames, 100);
    EXPECT_GT(counting.sleeps.load(), 0) << "the mixer never slept";
    // Made no faster than the clock allows.
    EXPECT_LE(audio, elapsed + snd::MixPacer::MaxLead + 2 * 1024.0 / 44100);
}

// A real device (SDL's dummy driver runs the callback on a thread of its
// own, holding SDL's lock of the device through it) on a clock that never
// moves, so that the pacer would sleep for ever: closing the device still
// ends at once, because the callback stops sleeping as soon as a thread
// waits for that lock.
TEST_F(MixPacing, ClosingADeviceIsNotHeldUpByThePacersSleep)
{
    struct Frozen {
        std::atomic<int> sleeps{0}, sleepsWhileClosing{0};
        std::atomic<bool> closing{false};
        static double Now(void*) { return 0; }
        static void Sleep(void* c, double s)
        {
            auto* f = static_cast<Frozen*>(c);
            f->sleeps++;
            if (f->closing)
                f->sleepsWhileClosing++;
            std::this_thread::sleep_for(std::chrono::duration<double>(s));
        }
    } frozen;
    snd::AudioDevicePtr dev = snd::OpenDevice();
    ASSERT_TRUE(dev && dev->HasOutput());
    dev->SetPaceClock(snd::PaceClock{&Frozen::Now, &Frozen::Sleep, &frozen});
    const std::string path = Sine("Loop.ogg", 30000);
    snd::OutputStreamPtr music = snd::OpenSound(dev, path.c_str(), true);
    ASSERT_TRUE(music);
    music->setRepeat(true);
    music->play();
    // Until the pacer is asleep (a quarter of a second of audio in).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (frozen.sleeps.load() < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GE(frozen.sleeps.load(), 3);
    frozen.closing = true;
    music.reset();
    dev.reset(); // closes the device: returns once SDL's thread has ended
    EXPECT_LE(frozen.sleepsWhileClosing.load(), 2);
}

} // namespace
