// The sound generator's toolkit: a seeded random source, buffers, a few
// oscillators, envelopes and filters, a small reverb, and saving as Ogg.
// Everything is deterministic: the same build makes the same sounds.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

constexpr int Rate = 44100;
constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2 * Pi;

// A small fixed-seed generator (splitmix64).
class Rng {
public:
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    uint64_t Next()
    {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uni() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); } // 0..1
    float Bi() { return float(Uni() * 2 - 1); }                               // -1..1
    int Range(int lo, int hi) { return lo + int(Next() % uint64_t(hi - lo + 1)); } // inclusive
    bool Chance(double p) { return Uni() < p; }

private:
    uint64_t s;
};

// Interleaved samples, mono or stereo. A looping buffer wraps writes past its
// end around to its start, so tails of late notes run on into the beginning
// and the end of the file continues seamlessly into its start.
struct Buffer {
    int channels;
    bool loop;
    std::vector<float> data;

    Buffer(long frames, int ch, bool looping = false)
        : channels(ch), loop(looping), data(size_t(frames) * size_t(ch), 0.0f) {}
    long Frames() const { return long(data.size() / size_t(channels)); }

    // Adds a sample (stereo: with a pan -1 left .. 1 right, equal power).
    void Add(long frame, float v, float pan = 0)
    {
        if (!Place(frame))
            return;
        if (channels == 1) {
            data[size_t(frame)] += v;
        } else {
            if (pan != lastPan) {
                float a = float((pan + 1) * Pi / 4);
                lastPan = pan;
                gainL = std::cos(a) * 1.4142f;
                gainR = std::sin(a) * 1.4142f;
            }
            data[size_t(frame) * 2] += v * gainL;
            data[size_t(frame) * 2 + 1] += v * gainR;
        }
    }

    // Adds a stereo pair as it is.
    void AddLR(long frame, float l, float r)
    {
        if (!Place(frame))
            return;
        data[size_t(frame) * size_t(channels)] += l;
        data[size_t(frame) * size_t(channels) + size_t(channels - 1)] += r;
    }

private:
    // A frame number into the buffer: wrapped round a loop; false when it
    // falls outside a buffer that does not loop.
    bool Place(long& frame) const
    {
        long n = Frames();
        if (loop) {
            frame %= n;
            if (frame < 0)
                frame += n;
            return true;
        }
        return frame >= 0 && frame < n;
    }

    float lastPan = 2, gainL = 1, gainR = 1; // the pan gains last worked out
};

inline double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// An envelope: linear attack, then exponential decay with time constant
// `decay` seconds (0: hold), and a linear release over the last `release`
// seconds of `length`.
inline float Env(double t, double attack, double decay, double length, double release)
{
    if (t < 0 || t >= length)
        return 0;
    double a = attack > 0 && t < attack ? t / attack : 1.0;
    double d = decay > 0 ? std::exp(-(t - std::min(t, attack)) / decay) : 1.0;
    double r = release > 0 && t > length - release ? (length - t) / release : 1.0;
    return float(a * d * r);
}

// One-pole low-pass and high-pass filters (cutoff in Hz; may change per sample).
struct LowPass {
    float z = 0;
    float Run(float x, double hz)
    {
        float a = float(1 - std::exp(-TwoPi * hz / Rate));
        z += a * (x - z);
        return z;
    }
};
struct HighPass {
    LowPass lp;
    float Run(float x, double hz) { return x - lp.Run(x, hz); }
};

// A resonant band-pass (state-variable filter).
struct BandPass {
    float low = 0, band = 0;
    float Run(float x, double hz, double q)
    {
        float f = float(2 * std::sin(Pi * std::min(hz, Rate / 6.0) / Rate));
        float damp = float(1.0 / q);
        low += f * band;
        float high = x - low - damp * band;
        band += f * high;
        return band;
    }
};

// A plain stereo reverb (parallel combs into all-passes). On a looping
// buffer it runs twice over the whole loop so the echoes of the end are
// already in the start.
void Reverb(Buffer& b, float wet, float roomSize = 0.8f, float damping = 0.3f);

// Scales the buffer so its peak is `peak`.
void Normalize(Buffer& b, float peak);
// Short linear fades at the start and the end (one-shots).
void FadeEdges(Buffer& b, double inSeconds, double outSeconds);

// Loudness of the buffer in LUFS: K-weighted mean square over 400 ms blocks
// (75 % overlap), gated at -70 LUFS and 10 LU below the ungated mean. A
// sound shorter than a block is measured as one block. A mono sound counts
// as played on both speakers, as the game's sound layer plays it, so mono and
// stereo sounds compare as heard.
double Loudness(const Buffer& b, int rate = Rate);
// Removes a constant offset per channel (loops: the seam stays as it is).
void RemoveDc(Buffer& b);
// A peak limiter: a gain that dips smoothly (5 ms ahead of a peak, recovering
// over `releaseSeconds`) so no sample exceeds `ceiling`. Runs round a looping
// buffer so the gain at the start is the one the end leaves.
void Limit(Buffer& b, float ceiling, double releaseSeconds = 0.08, int rate = Rate);
// Brings the buffer to `lufs`, but never more than `maxLimitDb` above what
// its peak allows under `ceiling`; whatever is left over the ceiling is
// taken off by the limiter. Every sound passes through this before saving,
// so the groups of sounds sit at known levels against each other.
void Level(Buffer& b, double lufs, float ceiling, double maxLimitDb = 0, int rate = Rate);

// Levels used across the generator (LUFS) and the peak ceiling (-1.2 dBFS,
// leaving room for the encoder's overshoot).
constexpr double MusicLufs = -16.0;
constexpr double AmbientLufs = -19.0;  // under the music it plays with
constexpr double VoiceLufs = -16.0;
constexpr double EffectLufs = -13.0;   // short, so a little over the music
constexpr float Ceiling = 0.87f;

// Writes the buffer as Ogg Vorbis; false on failure (reported on stderr).
bool Save(const Buffer& b, const std::string& path, float quality = 0.3f, int rate = Rate);

} // namespace gen
