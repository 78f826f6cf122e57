// The 18 effect sounds: short mono one-shots.
#include "Generator.h"

#include <algorithm>

namespace gen {

namespace {

// Every effect is brought to the same loudness (EffectLufs). The peaks of
// the punchiest may be held down by up to this much; the bass-heavy thuds,
// which would need more, stay quieter with their peaks at the ceiling.
constexpr double EffectLimitDb = 3.0;

Buffer Mono(double seconds) { return Buffer(long(seconds * Rate), 1); }

// A bell-like tone: a few inharmonic partials with their own decays.
void Bell(Buffer& b, double start, double hz, float amp, double decay, double length)
{
    const double ratio[5] = {1.0, 2.0, 2.76, 4.07, 5.42};
    const double gain[5] = {1.0, 0.45, 0.3, 0.16, 0.08};
    long s = long(start * Rate);
    long n = long(length * Rate);
    for (long i = 0; i < n; ++i) {
        double t = double(i) / Rate;
        double v = 0;
        for (int p = 0; p < 5; ++p)
            v += gain[p] * std::sin(TwoPi * hz * ratio[p] * t) * Env(t, 0.002, decay / (1 + p * 0.8), length, 0.02);
        b.Add(s + i, float(v * amp));
    }
}

// A soft mallet tone (sine with a touch of its octave), for the blips.
void Mallet(Buffer& b, double start, double hz, float amp, double decay, double length)
{
    long s = long(start * Rate);
    long n = long(length * Rate);
    for (long i = 0; i < n; ++i) {
        double t = double(i) / Rate;
        double v = std::sin(TwoPi * hz * t) + 0.25 * std::sin(TwoPi * 2 * hz * t) * std::exp(-t / 0.03) +
                   0.08 * std::sin(TwoPi * 4 * hz * t) * std::exp(-t / 0.01);
        b.Add(s + i, float(v * amp * Env(t, 0.003, decay, length, 0.015)));
    }
}

// Ice: a glassy shatter, bright noise and a cluster of high glass partials.
Buffer IceExplosion(int variant)
{
    Rng rng(100 + uint64_t(variant));
    Buffer b = Mono(0.6);
    HighPass hp;
    double cut = 2500 + 900 * variant;
    for (long i = 0; i < b.Frames(); ++i) {
        double t = double(i) / Rate;
        float n = hp.Run(rng.Bi(), cut);
        b.Add(i, n * 0.55f * Env(t, 0.001, 0.05 + 0.02 * variant, 0.6, 0.05));
    }
    // Glass fragments: short high pings scattered over the first 0.25 s.
    for (int k = 0; k < 9; ++k) {
        double start = rng.Uni() * 0.22;
        double hz = 1800 + rng.Uni() * 2600 + 300 * variant;
        Bell(b, start, hz, 0.18f * float(1 - start * 2), 0.06 + rng.Uni() * 0.06, 0.35);
    }
    // A clear body tone, different per variant.
    Bell(b, 0.0, 1046.5 * std::pow(2.0, variant * 3 / 12.0), 0.25f, 0.12, 0.5);
    FadeEdges(b, 0.0005, 0.04);
    Level(b, EffectLufs, Ceiling, EffectLimitDb);
    return b;
}

// Earth: a dull thud with a crumble of gravel.
Buffer EarthExplosion(int variant)
{
    Rng rng(200 + uint64_t(variant));
    Buffer b = Mono(0.6);
    LowPass lp;
    double f0 = 110 - 15 * variant;
    double phase = 0;
    for (long i = 0; i < b.Frames(); ++i) {
        double t = double(i) / Rate;
        double hz = f0 * (0.5 + 0.5 * std::exp(-t / 0.05));
        phase += TwoPi * hz / Rate;
        double thud = std::sin(phase) * Env(t, 0.002, 0.09, 0.6, 0.05);
        float dust = lp.Run(rng.Bi(), 900 + 300 * variant) * 1.6f * Env(t, 0.001, 0.08, 0.6, 0.05);
        b.Add(i, float(thud * 0.8) + dust);
    }
    // Grains: small clicks of low-passed noise.
    for (int k = 0; k < 26; ++k) {
        long start = long((0.02 + rng.Uni() * rng.Uni() * 0.4) * Rate);
        LowPass g;
        double hz = 1200 + rng.Uni() * 1800;
        float amp = float(0.35 * (1 - double(start) / (0.45 * Rate)));
        for (long i = 0; i < 600; ++i)
            b.Add(start + i, g.Run(rng.Bi(), hz) * amp * Env(double(i) / Rate, 0.0005, 0.003, 0.014, 0.001));
    }
    FadeEdges(b, 0.0005, 0.05);
    Level(b, EffectLufs, Ceiling, EffectLimitDb);
    return b;
}

// Air: a soft pop and a rising and falling whoosh.
Buffer AirExplosion(int variant)
{
    Rng rng(300 + uint64_t(variant));
    Buffer b = Mono(0.5);
    BandPass bp;
    for (long i = 0; i < b.Frames(); ++i) {
        double t = double(i) / Rate;
        double sweep = 700 + 2600 * std::sin(Pi * std::min(t / 0.42, 1.0)) + 250 * variant;
        float n = bp.Run(rng.Bi(), sweep, 3.0) * 0.9f * Env(t, 0.03, 0.16, 0.5, 0.08);
        double pop = std::sin(TwoPi * (330 + 60 * variant) * t * (1 + 2 * std::exp(-t / 0.01))) *
                     Env(t, 0.001, 0.03, 0.12, 0.01);
        b.Add(i, n + float(pop * 0.5));
    }
    // A puff of airy overtones.
    Mallet(b, 0.0, 1318.5 * std::pow(2.0, -variant * 2 / 12.0), 0.12f, 0.1, 0.3);
    FadeEdges(b, 0.0005, 0.05);
    Level(b, EffectLufs, Ceiling, EffectLimitDb);
    return b;
}

// "Cannot move": two short soft notes falling a third. All three themes use
// notes of the C major chord, so they sit well with the achievement arpeggio.
Buffer CannotMoveBlip(double firstHz, double secondHz, double decay)
{
    Buffer b = Mono(0.26);
    Mallet(b, 0.0, firstHz, 0.5f, decay, 0.11);
    Mallet(b, 0.09, secondHz, 0.5f, decay, 0.16);
    FadeEdges(b, 0.0005, 0.02);
    Level(b, EffectLufs, Ceiling, EffectLimitDb);
    return b;
}

// The clock alarm: two quick two-tone beeps, 0.7 s in all (it repeats every
// 1.25 s).
Buffer AlarmSound()
{
    Buffer b = Mono(0.7);
    for (int beep = 0; beep < 2; ++beep) {
        double start = beep * 0.32;
        for (int half = 0; half < 2; ++half) {
            double hz = half == 0 ? 987.8 : 784.0;
            long s = long((start + half * 0.12) * Rate);
            for (long i = 0; i < long(0.12 * Rate); ++i) {
                double t = double(i) / Rate;
                // A softened square: odd harmonics, rolled off.
                double v = std::sin(TwoPi * hz * t) + std::sin(TwoPi * 3 * hz * t) / 5 + std::sin(TwoPi * 5 * hz * t) / 14;
                b.Add(s + i, float(v * 0.4 * Env(t, 0.004, 0, 0.12, 0.02)));
            }
        }
    }
    FadeEdges(b, 0.0005, 0.01);
    // A warning: a few dB over the other effects.
    Level(b, EffectLufs + 4, Ceiling);
    return b;
}

// The achievement: a rising C major arpeggio of bells with a sparkle.
Buffer AchievementSound()
{
    Rng rng(500);
    Buffer b = Mono(1.5);
    const double notes[4] = {523.25, 659.26, 783.99, 1046.5};
    for (int k = 0; k < 4; ++k)
        Bell(b, k * 0.08, notes[k], 0.35f, 0.35, 1.2);
    for (int k = 0; k < 12; ++k)
        Bell(b, 0.3 + rng.Uni() * 0.6, 2093.0 * std::pow(2.0, rng.Range(0, 7) * 2 / 12.0), 0.05f, 0.05, 0.2);
    FadeEdges(b, 0.0005, 0.1);
    Level(b, EffectLufs, Ceiling, EffectLimitDb);
    return b;
}

// The bomb: a deep boom with a long rumble.
Buffer BombSound()
{
    Rng rng(600);
    Buffer b = Mono(1.4);
    LowPass lp, lp2;
    double phase = 0;
    for (long i = 0; i < b.Frames(); ++i) {
        double t = double(i) / Rate;
        double hz = 38 + 90 * std::exp(-t / 0.08);
        phase += TwoPi * hz / Rate;
        double boom = std::sin(phase) * Env(t, 0.003, 0.35, 1.4, 0.2);
        float crack = rng.Bi() * Env(t, 0.0005, 0.025, 1.4, 0.1);
        float rumble = lp2.Run(lp.Run(rng.Bi(), 500 * std::exp(-t / 0.5) + 120), 700) * 3.0f * Env(t, 0.005, 0.45, 1.4, 0.3);
        b.Add(i, float(boom) + crack * 0.6f + rumble);
    }
    FadeEdges(b, 0.0005, 0.2);
    Level(b, EffectLufs, Ceiling, EffectLimitDb);
    return b;
}

// Electricity: a buzzing, crackling discharge.
Buffer ElectricitySound()
{
    Rng rng(700);
    Buffer b = Mono(0.85);
    HighPass hp;
    double phase = 0;
    float crackle = 0;
    for (long i = 0; i < b.Frames(); ++i) {
        double t = double(i) / Rate;
        double hz = 90 + 30 * std::sin(TwoPi * 7 * t) + 20 * rng.Bi();
        phase += hz / Rate;
        double saw = 2 * (phase - std::floor(phase)) - 1;
        if (rng.Chance(0.0025))
            crackle = 1.0f;
        crackle *= 0.994f;
        float spark = hp.Run(rng.Bi(), 3000) * crackle;
        float flicker = 0.6f + 0.4f * float(std::sin(TwoPi * 23 * t) > 0);
        b.Add(i, float(saw * 0.35 * flicker) * Env(t, 0.01, 0, 0.85, 0.25) + spark * 0.8f * Env(t, 0.001, 0, 0.85, 0.2));
    }
    FadeEdges(b, 0.001, 0.05);
    Level(b, EffectLufs, Ceiling, EffectLimitDb);
    return b;
}

// Match of four: two rising chime notes; of five: three brighter ones and a
// shimmer.
Buffer MatchChime(int count)
{
    Rng rng(800 + uint64_t(count));
    Buffer b = Mono(count == 4 ? 0.9 : 1.3);
    const double four[2] = {783.99, 1046.5};
    const double five[3] = {783.99, 1046.5, 1318.5};
    int n = count == 4 ? 2 : 3;
    for (int k = 0; k < n; ++k)
        Bell(b, k * 0.07, count == 4 ? four[k] : five[k], 0.35f, 0.28, count == 4 ? 0.8 : 1.1);
    if (count == 5)
        for (int k = 0; k < 10; ++k)
            Bell(b, 0.2 + rng.Uni() * 0.5, 2637.0 * std::pow(2.0, rng.Range(0, 5) * 2 / 12.0), 0.06f, 0.05, 0.2);
    FadeEdges(b, 0.0005, 0.08);
    Level(b, EffectLufs, Ceiling, EffectLimitDb);
    return b;
}

} // namespace

std::vector<Job> EffectJobs()
{
    std::vector<Job> jobs;
    auto add = [&](const char* name, std::function<Buffer()> make) {
        jobs.push_back({std::string("Audio/Sounds/") + name, [make](const std::string& path) {
                            return Save(make(), path, 0.3f);
                        }});
    };
    for (int v = 0; v < 3; ++v) {
        add(("IceXPlo_" + std::to_string(v) + ".ogg").c_str(), [v] { return IceExplosion(v); });
        add(("EarthXPlo_" + std::to_string(v) + ".ogg").c_str(), [v] { return EarthExplosion(v); });
        add(("AirXPlo_" + std::to_string(v) + ".ogg").c_str(), [v] { return AirExplosion(v); });
    }
    add("Ice_CannotMove.ogg", [] { return CannotMoveBlip(1318.5, 1046.5, 0.05); }); // E6 C6, glassy
    add("Earth_CannotMove.ogg", [] { return CannotMoveBlip(392.0, 329.6, 0.06); });  // G4 E4, woody
    add("Air_CannotMove.ogg", [] { return CannotMoveBlip(783.99, 659.26, 0.07); });  // G5 E5, light
    add("Alarm.ogg", [] { return AlarmSound(); });
    add("Achievement.ogg", [] { return AchievementSound(); });
    add("Explosion.ogg", [] { return BombSound(); });
    add("Electricity.ogg", [] { return ElectricitySound(); });
    add("Match_4.ogg", [] { return MatchChime(4); });
    add("Match_5.ogg", [] { return MatchChime(5); });
    return jobs;
}

} // namespace gen
