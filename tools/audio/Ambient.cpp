// The three ambient loops of the backdrops: nature, the ice world, the ice
// cave. Every slow movement (wind swells, filter sweeps) has a period that
// divides the loop's length; filters run twice round the loop so their state
// at the start is the one the end leaves; events near the end ring on into
// the start. The loops therefore have no seam.
#include "Generator.h"

#include <algorithm>

namespace gen {

namespace {

// A value that goes round `cycles` times in the loop (0..1).
double Lfo(long i, long n, int cycles, double phase = 0)
{
    return 0.5 + 0.5 * std::sin(TwoPi * (double(cycles) * double(i) / double(n) + phase));
}

// Filtered noise laid into the loop: `shape(i, x, state)` gives the sample
// for white noise x at frame i; run twice round so the end meets the start.
template <typename Shape>
void NoiseBed(Buffer& b, uint64_t seed, float pan, Shape shape)
{
    long n = b.Frames();
    Rng rng(seed);
    std::vector<float> noise(static_cast<size_t>(n));
    for (float& x : noise)
        x = rng.Bi();
    for (long k = 0; k < 2 * n; ++k) {
        long i = k % n;
        float v = shape(i, noise[size_t(i)]);
        if (k >= n)
            b.Add(i, v, pan);
    }
}

void Chirp(Buffer& b, long start, double f0, double f1, double len, float amp, float pan)
{
    long m = long(len * Rate);
    double ph = 0;
    for (long i = 0; i < m; ++i) {
        double t = double(i) / Rate;
        double x = t / len;
        double hz = f0 + (f1 - f0) * std::sin(x * Pi / 2);
        ph += hz / Rate;
        float e = float(std::sin(Pi * x));
        b.Add(start + i, float(std::sin(TwoPi * ph)) * amp * e * e, pan);
    }
}

void Ping(Buffer& b, long start, double hz, float amp, double decay, float pan)
{
    long m = long(decay * 6 * Rate);
    for (long i = 0; i < m; ++i) {
        double t = double(i) / Rate;
        double s = std::sin(TwoPi * hz * t) + 0.3 * std::sin(TwoPi * hz * 2.76 * t) * std::exp(-t / (decay * 0.3));
        b.Add(start + i, float(s) * amp * Env(t, 0.002, decay, decay * 6, 0.05), pan);
    }
}

bool Nature(const std::string& path)
{
    const long n = 24L * Rate;
    Buffer b(n, 2, true);
    // Leaves and a light breeze, swelling twice and three times a loop.
    for (int side = 0; side < 2; ++side) {
        LowPass lp, lp2;
        HighPass hp;
        NoiseBed(b, 10 + uint64_t(side), side ? 0.6f : -0.6f, [&](long i, float x) {
            double swell = 0.35 + 0.65 * Lfo(i, n, 2, side * 0.3) * Lfo(i, n, 3, 0.1 + side * 0.4);
            float v = lp2.Run(lp.Run(hp.Run(x, 150), 900 + 500 * Lfo(i, n, 5)), 1400);
            return v * float(0.22 * swell);
        });
    }
    // Birds: little groups of chirps here and there.
    Rng rng(12);
    for (int g = 0; g < 14; ++g) {
        long start = long(rng.Uni() * double(n));
        float pan = rng.Bi() * 0.8f;
        double base = 2600 + rng.Uni() * 2200;
        int calls = rng.Range(2, 5);
        int kind = rng.Range(0, 2);
        for (int c = 0; c < calls; ++c) {
            double len = 0.05 + rng.Uni() * 0.08;
            double f0 = base * (kind == 0 ? 0.8 : 1.1), f1 = base * (kind == 0 ? 1.25 : 0.75);
            Chirp(b, start, f0, f1, len, 0.05f + float(rng.Uni()) * 0.04f, pan);
            start += long((len + 0.04 + rng.Uni() * 0.1) * Rate);
        }
    }
    Reverb(b, 0.6f, 0.6f, 0.5f);
    RemoveDc(b);
    Level(b, AmbientLufs, Ceiling);
    return Save(b, path, 0.3f);
}

bool IceWorld(const std::string& path)
{
    const long n = 24L * Rate;
    Buffer b(n, 2, true);
    // Cold wind: resonant noise whose pitch wanders round the loop.
    for (int side = 0; side < 2; ++side) {
        BandPass bp;
        LowPass lp;
        NoiseBed(b, 20 + uint64_t(side), side ? 0.5f : -0.5f, [&](long i, float x) {
            double centre = 450 + 500 * Lfo(i, n, 3, side * 0.25) + 200 * Lfo(i, n, 7, 0.5);
            double gust = 0.3 + 0.7 * Lfo(i, n, 2, side * 0.5 + 0.2);
            return (bp.Run(x, centre, 6.0) * 0.5f + lp.Run(x, 300) * 0.5f) * float(0.35 * gust);
        });
    }
    // A low, soft drone on A, breathing with the wind.
    for (long i = 0; i < n; ++i) {
        double t = double(i) / Rate;
        double v = std::sin(TwoPi * 110.0 * t) * 0.5 + std::sin(TwoPi * 165.0 * t) * 0.25;
        b.Add(i, float(v * 0.03 * (0.6 + 0.4 * Lfo(i, n, 2))), 0);
    }
    // Ice crystals: sparse high glassy pings.
    Rng rng(22);
    const double notes[5] = {1760.0, 1975.5, 2217.5, 2637.0, 2960.0};
    for (int k = 0; k < 16; ++k)
        Ping(b, long(rng.Uni() * double(n)), notes[rng.Range(0, 4)], 0.025f + float(rng.Uni()) * 0.02f, 0.25, rng.Bi() * 0.9f);
    Reverb(b, 1.8f, 0.85f, 0.3f);
    RemoveDc(b);
    Level(b, AmbientLufs, Ceiling);
    return Save(b, path, 0.3f);
}

bool IceCave(const std::string& path)
{
    const long n = 20L * Rate;
    Buffer b(n, 2, true);
    // A hollow, low air movement.
    for (int side = 0; side < 2; ++side) {
        LowPass lp, lp2;
        NoiseBed(b, 30 + uint64_t(side), side ? 0.4f : -0.4f, [&](long i, float x) {
            double swell = 0.5 + 0.5 * Lfo(i, n, 2, side * 0.5);
            return lp2.Run(lp.Run(x, 220 + 60 * Lfo(i, n, 4)), 300) * float(0.6 * swell);
        });
    }
    // A deep hum.
    for (long i = 0; i < n; ++i) {
        double t = double(i) / Rate;
        double v = std::sin(TwoPi * 55.0 * t) + 0.4 * std::sin(TwoPi * 82.5 * t);
        b.Add(i, float(v * 0.05 * (0.7 + 0.3 * Lfo(i, n, 1))), 0);
    }
    // Water drops: a quick rising plink, echoed by the cave.
    Rng rng(32);
    for (int k = 0; k < 22; ++k) {
        long start = long(rng.Uni() * double(n));
        double hz = 900 + rng.Uni() * 900;
        float pan = rng.Bi() * 0.8f;
        float amp = 0.08f + float(rng.Uni()) * 0.06f;
        long m = long(0.09 * Rate);
        double ph = 0;
        for (long i = 0; i < m; ++i) {
            double t = double(i) / Rate;
            ph += hz * (1 + 1.2 * t / 0.09) / Rate;
            b.Add(start + i, float(std::sin(TwoPi * ph)) * amp * Env(t, 0.001, 0.025, 0.09, 0.01), pan);
        }
    }
    Reverb(b, 3.0f, 0.9f, 0.2f);
    RemoveDc(b);
    Level(b, AmbientLufs, Ceiling);
    return Save(b, path, 0.3f);
}

} // namespace

std::vector<Job> AmbientJobs()
{
    return {
        {"Audio/Sounds/Nature_Loop.ogg", Nature},
        {"Audio/Sounds/IceWorld_Loop.ogg", IceWorld},
        {"Audio/Sounds/IceCave_Loop.ogg", IceCave},
    };
}

} // namespace gen
