// Small Ogg files made on the spot for the audio tests.
#pragma once

#include "Sound.h"
#include "TestSupport.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace mwt_test {

constexpr double Pi = 3.14159265358979323846;

// Writes `frames` frames of `fn(frame, channel)` as an Ogg Vorbis file,
// creating the folders on the way; returns the path.
inline std::string MakeOgg(const std::string& path, long frames, int channels, int rate,
                           const std::function<float(long, int)>& fn, float quality = 0.6f)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<float> pcm(size_t(frames) * channels);
    for (long i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            pcm[size_t(i) * channels + c] = fn(i, c);
    if (!snd::WriteOgg(path.c_str(), pcm.data(), frames, channels, rate, quality))
        return "";
    return path;
}

// A sine of `hz` at amplitude `amp`, mono.
inline std::string MakeSine(const std::string& path, long frames, int rate, double hz, float amp)
{
    return MakeOgg(path, frames, 1, rate,
                   [=](long i, int) { return float(amp * std::sin(2 * Pi * hz * double(i) / rate)); });
}

// A slow ramp from -0.8 to 0.8 over the whole file, mono: the value tells the
// position.
inline float RampValue(long i, long frames) { return float(-0.8 + 1.6 * double(i) / double(frames)); }
inline std::string MakeRamp(const std::string& path, long frames, int rate)
{
    return MakeOgg(path, frames, 1, rate, [=](long i, int) { return RampValue(i, frames); });
}

// Mixes `frames` frames from a device and returns the left channel.
inline std::vector<float> MixLeft(const snd::AudioDevicePtr& dev, int frames)
{
    std::vector<float> st(size_t(frames) * 2);
    dev->Mix(st.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        left[size_t(i)] = st[size_t(i) * 2];
    return left;
}

} // namespace mwt_test
