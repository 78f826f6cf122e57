#include "Synth.h"

#include "Sound.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace gen {

namespace {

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
    const size_t combLen[4] = {1557, 1617, 1491, 1422};
    const size_t apLen[2] = {556, 441};
    const int spread = 23;
    const long n = b.Frames();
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
                for (Comb& c : combs)
                    out += c.Run(in, roomSize * 0.28f + 0.7f, damping);
                for (AllPass& a : aps)
                    out = a.Run(out);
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
        if (i >= n - out)
            g = std::min(g, float(n - 1 - i) / float(out));
        for (int c = 0; c < b.channels; ++c)
            b.data[size_t(i) * size_t(b.channels) + size_t(c)] *= g;
    }
}

bool Save(const Buffer& b, const std::string& path, float quality, int rate)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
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
