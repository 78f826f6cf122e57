/*
 * Finishes rendered buffers and writes them to disk: echo, edge fades, offset removal, loudness
 * matching, peak limiting and saving. Level ties the measuring parts together: it takes the
 * loudness and the peak, applies one gain and hands the result to Limit. Where a filter or gain
 * carries state from frame to frame, a looping buffer is run through twice, so that the state at
 * the start is the one the end leaves behind. The functions share no global state and, apart from
 * Loudness and Save, change the buffer in place.
 */
#include "Synth.h"

#include "Sound.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace gen {

namespace {

// A recirculating delay of n frames. The output is read before the slot is overwritten, and what
// is fed back first goes through a one-pole low-pass, so each echo is duller than the last. A
// higher damp dulls faster.
struct Comb {
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0;
    explicit Comb(size_t n) : buf(n, 0.0f) {}
    float Run(float x, float feedback, float damp)
    {
        float out = buf[pos];
        store = out * (1 - damp) + store * damp;
        buf[pos] = x + store * feedback;
        pos = (pos + 1) % buf.size();
        return out;
    }
};

// Smears the comb echoes into a denser tail without favouring particular pitches much.
struct AllPass {
    std::vector<float> buf;
    size_t pos = 0;
    explicit AllPass(size_t n) : buf(n, 0.0f) {}
    float Run(float x)
    {
        float b = buf[pos];
        buf[pos] = x + b * 0.5f;
        pos = (pos + 1) % buf.size();
        return b - x;
    }
};

} // namespace

void Reverb(Buffer& b, float wet, float roomSize, float damping)
{
    // The unequal lengths keep the echoes from piling up at the same moments. The second channel's
    // delays are 23 frames longer, which makes the tail differ between left and right.
    const size_t combLen[4] = {1557, 1617, 1491, 1422};
    const size_t apLen[2] = {556, 441};
    const int spread = 23;
    const long n = b.Frames();
    // The input sums both channels, and the first channel is already overwritten when the second
    // is processed, so a dry copy is needed.
    std::vector<float> dry = b.data;
    for (int ch = 0; ch < b.channels; ++ch) {
        std::vector<Comb> combs;
        std::vector<AllPass> aps;
        for (size_t l : combLen)
            combs.emplace_back(l + size_t(ch * spread));
        for (size_t l : apLen)
            aps.emplace_back(l + size_t(ch * spread));
        int passes = b.loop ? 2 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            for (long i = 0; i < n; ++i) {
                size_t k = size_t(i) * size_t(b.channels) + size_t(ch);
                float in = 0;
                for (int c = 0; c < b.channels; ++c)
                    in += dry[size_t(i) * size_t(b.channels) + size_t(c)];
                in *= 0.015f;
                float out = 0;
                // The feedback must stay below 1 or the tail would grow; a roomSize of 0.78 gives
                // about 0.918.
                for (Comb& c : combs)
                    out += c.Run(in, roomSize * 0.28f + 0.7f, damping);
                for (AllPass& a : aps)
                    out = a.Run(out);
                // The first pass over a loop only fills the delay lines; writing then as well
                // would do no more than be overwritten.
                if (pass == passes - 1)
                    b.data[k] = dry[k] + out * wet;
            }
        }
    }
}

void Normalize(Buffer& b, float peak)
{
    float m = 0;
    for (float v : b.data)
        m = std::max(m, std::fabs(v));
    // Silence is left alone, which avoids dividing by zero.
    if (m > 0)
        for (float& v : b.data)
            v *= peak / m;
}

void FadeEdges(Buffer& b, double inSeconds, double outSeconds)
{
    long n = b.Frames();
    long in = long(inSeconds * Rate), out = long(outSeconds * Rate);
    for (long i = 0; i < n; ++i) {
        float g = 1;
        if (i < in)
            g = float(i) / float(in);
        // The last frame reaches exactly 0. Where the fades overlap in a short sound the lower
        // gain wins, and a fade of length 0 never gets to its division.
        if (i >= n - out)
            g = std::min(g, float(n - 1 - i) / float(out));
        for (int c = 0; c < b.channels; ++c)
            b.data[size_t(i) * size_t(b.channels) + size_t(c)] *= g;
    }
}

namespace {

// A biquad in transposed direct form II.
struct Biquad {
    // The order of the first five fields matters, since KWeighting fills them by position; its
    // assignment also puts z1 and z2 back to 0.
    double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
    double Run(double x)
    {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The K-weighting filter pair: a high shelf (+4 dB above ~1.7 kHz) and a
// high-pass near 38 Hz, designed for the given rate.
void KWeighting(double rate, Biquad& shelf, Biquad& highPass)
{
    double k = std::tan(Pi * 1681.974450955533 / rate), q = 0.7071752369554196;
    double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    shelf = {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    k = std::tan(Pi * 38.13547087602444 / rate);
    q = 0.5003270373238773;
    a0 = 1 + k / q + k * k;
    highPass = {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

float Peak(const Buffer& b)
{
    float m = 0;
    for (float v : b.data)
        m = std::max(m, std::fabs(v));
    return m;
}

} // namespace

double Loudness(const Buffer& b, int rate)
{
    const long n = b.Frames();
    if (n == 0)
        return -100;
    // K-weighted energy per frame, summed over the channels.
    std::vector<double> e(size_t(n), 0.0);
    for (int ch = 0; ch < b.channels; ++ch) {
        Biquad shelf, hp;
        KWeighting(rate, shelf, hp);
        // A one-shot starts at pass 1 with filters at rest; a loop runs pass 0 without counting
        // its energy.
        for (int pass = b.loop ? 0 : 1; pass < 2; ++pass) // a loop warms the filters on its end
            for (long i = 0; i < n; ++i) {
                double y = hp.Run(shelf.Run(b.data[size_t(i) * size_t(b.channels) + size_t(ch)]));
                if (pass == 1)
                    e[size_t(i)] += y * y * (b.channels == 1 ? 2 : 1);
            }
    }
    // At 44100 Hz a block is 17640 frames and the hop 4410. The lower bound of 1 keeps the hop
    // from being 0 on tiny sounds, which would never end the loop below.
    const long block = std::min(n, long(0.4 * rate)), hop = std::max(1L, block / 4);
    std::vector<double> blocks;
    double sum = 0;
    for (long i = 0; i < block; ++i)
        sum += e[size_t(i)];
    for (long s = 0;; s += hop) {
        blocks.push_back(sum / double(block));
        if (s + hop + block > n)
            break;
        // Slides the running sum by one hop instead of adding up the whole block again. Frames
        // left over after the last full block are not measured.
        for (long i = s; i < s + hop; ++i)
            sum += e[size_t(i + block)] - e[size_t(i)];
    }
    // Silence maps to -100, as the logarithm of 0 is not finite.
    auto lufs = [](double ms) { return ms > 0 ? -0.691 + 10 * std::log10(ms) : -100.0; };
    auto gatedMean = [&](double gate) {
        double m = 0;
        int k = 0;
        for (double z : blocks)
            if (lufs(z) > gate)
                m += z, ++k;
        return k ? m / k : 0.0;
    };
    // The first mean skips near-silence, the second also skips quiet passages: a first result of
    // -16 sets the gate at -26. When no block passes, the mean is 0 and the result -100.
    double relative = lufs(gatedMean(-70)) - 10;
    return lufs(gatedMean(std::max(-70.0, relative)));
}

void RemoveDc(Buffer& b)
{
    const long n = b.Frames();
    for (int ch = 0; ch < b.channels && n > 0; ++ch) {
        double sum = 0;
        for (long i = 0; i < n; ++i)
            sum += b.data[size_t(i) * size_t(b.channels) + size_t(ch)];
        float dc = float(sum / double(n));
        for (long i = 0; i < n; ++i)
            b.data[size_t(i) * size_t(b.channels) + size_t(ch)] -= dc;
    }
}

void Limit(Buffer& b, float ceiling, double releaseSeconds, int rate)
{
    const long n = b.Frames();
    if (n == 0 || Peak(b) <= ceiling)
        return;
    // The gain each frame needs at most.
    std::vector<double> g(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) {
        float m = 0;
        for (int ch = 0; ch < b.channels; ++ch)
            m = std::max(m, std::fabs(b.data[size_t(i) * size_t(b.channels) + size_t(ch)]));
        g[size_t(i)] = m > ceiling ? ceiling / m : 1.0;
    }
    // Lead into each dip (backwards), then recover from it (forwards); both
    // only lower the gain, so it stays under what every frame needs.
    const double lead = std::exp(-1.0 / (0.005 * rate)), release = std::exp(-1.0 / (releaseSeconds * rate));
    const int passes = b.loop ? 2 : 1;
    // cur carries over from one pass to the next, so on a loop a peak near the start also lowers
    // the gain at the end.
    double cur = 1;
    for (int pass = 0; pass < passes; ++pass)
        for (long i = n - 1; i >= 0; --i) {
            // The distance from full gain shrinks by a fixed ratio per frame away from a peak. A
            // dip to 0.5 has eased to about 0.82 some 220 frames earlier, at 44100 Hz.
            cur = std::min(g[size_t(i)], 1 - (1 - cur) * lead);
            g[size_t(i)] = cur;
        }
    cur = 1;
    for (int pass = 0; pass < passes; ++pass)
        for (long i = 0; i < n; ++i) {
            cur = std::min(g[size_t(i)], 1 - (1 - cur) * release);
            g[size_t(i)] = cur;
        }
    for (long i = 0; i < n; ++i)
        for (int ch = 0; ch < b.channels; ++ch)
            b.data[size_t(i) * size_t(b.channels) + size_t(ch)] *= float(g[size_t(i)]);
}

void Level(Buffer& b, double lufs, float ceiling, double maxLimitDb, int rate)
{
    float peak = Peak(b);
    if (peak <= 0)
        return;
    double gain = std::pow(10.0, (lufs - Loudness(b, rate)) / 20);
    // The cap wins over the loudness target. With a peak of 0.5, a ceiling of 0.87 and maxLimitDb
    // 0, a wanted gain of 2 becomes 1.74 and the sound stays quieter than lufs.
    gain = std::min(gain, double(ceiling) / peak * std::pow(10.0, maxLimitDb / 20));
    for (float& v : b.data)
        v = float(v * gain);
    Limit(b, ceiling, 0.08, rate);
}

bool Save(const Buffer& b, const std::string& path, float quality, int rate)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Clips a copy, so the caller's buffer stays as it was.
    std::vector<float> clipped(b.data);
    for (float& v : clipped)
        v = std::clamp(v, -1.0f, 1.0f);
    if (!snd::WriteOgg(path.c_str(), clipped.data(), b.Frames(), b.channels, rate, quality)) {
        std::fprintf(stderr, "mwt_audiogen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace gen
