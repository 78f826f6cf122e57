// The device, the sounds and the mixer. See Sound.h for the contract.
#include "Sound.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace snd {

namespace {

// Frames decoded per read of a streamed file: small, so that one audio
// callback only ever decodes a little.
constexpr int StreamChunkFrames = 1024;

} // namespace

// The file side of a sound: either the whole file decoded in memory, or an
// open Vorbis file with a small buffer of decoded frames.
struct OutputStream::Decoder {
    int rate = 0;
    int channels = 0;
    long length = -1;

    // Loaded whole: every frame, interleaved.
    std::vector<float> whole;

    // Streamed.
    bool open = false;
    OggVorbis_File vf{};
    std::vector<float> chunk; // interleaved frames decoded and not yet used
    int chunkFrames = 0;
    int chunkPos = 0;
    bool ended = false; // Refill found the end of the file
    // Where in `chunk` the file ended and its start follows (decoded ahead
    // across the end for a repeating sound), in order.
    std::vector<int> seams;

    // The device's decode probe (tests).
    const std::atomic<void (*)(void*)>* probe = nullptr;
    const std::atomic<void*>* probeUser = nullptr;

    // Frames decoded and not yet used.
    int Ready() const { return chunkFrames - chunkPos; }

    void Probe() const {
        if (probe)
            if (void (*p)(void*) = probe->load())
                p(probeUser->load());
    }

    // Decodes ahead until at least `frames` frames are ready, keeping what
    // is not used yet. At the end of the file a repeating sound goes on from
    // the file's start (a seam marks the place); else decoding stops there.
    void DecodeAhead(int frames, bool repeat) {
        if (!open || Ready() >= frames || (ended && !repeat))
            return;
        std::vector<float> kept(chunk.begin() + size_t(chunkPos) * channels,
                                chunk.begin() + size_t(chunkFrames) * channels);
        for (int& at : seams)
            at -= chunkPos;
        int sinceSeam = -1; // frames decoded since going back to the start here
        while (int(kept.size() / size_t(channels)) < frames) {
            if (ended) {
                if (!repeat || sinceSeam == 0)
                    break; // not repeating, or a file with no frames at all
                Probe();
                if (ov_pcm_seek(&vf, 0) != 0)
                    break;
                ended = false;
                seams.push_back(int(kept.size() / size_t(channels)));
                sinceSeam = 0;
            }
            Probe();
            if (!Refill()) {
                ended = true;
                continue;
            }
            kept.insert(kept.end(), chunk.begin(), chunk.begin() + size_t(chunkFrames) * channels);
            if (sinceSeam >= 0)
                sinceSeam += chunkFrames;
        }
        chunk.swap(kept);
        chunkFrames = int(chunk.size() / size_t(channels));
        chunkPos = 0;
    }

    ~Decoder() {
        if (open)
            ov_clear(&vf);
    }

    // Decodes the next piece of a streamed file into `chunk`; false at the
    // end of the file (or on a read error, which ends the sound the same way).
    bool Refill() {
        chunkFrames = 0;
        chunkPos = 0;
        for (int tries = 0; tries < 8; ++tries) {
            float** pcm = nullptr;
            int section = 0;
            long got = ov_read_float(&vf, &pcm, StreamChunkFrames, &section);
            if (got == OV_HOLE)
                continue; // a gap in the data: skip it
            if (got <= 0)
                return false;
            vorbis_info* info = ov_info(&vf, section);
            int ch = info ? info->channels : channels;
            chunk.resize(size_t(got) * size_t(channels));
            for (long i = 0; i < got; ++i)
                for (int c = 0; c < channels; ++c)
                    chunk[size_t(i) * channels + c] = pcm[std::min(c, ch - 1)][i];
            chunkFrames = int(got);
            return true;
        }
        return false;
    }

    void Rewind() {
        chunkFrames = 0;
        chunkPos = 0;
        ended = false;
        seams.clear();
        if (open) {
            Probe();
            ov_pcm_seek(&vf, 0);
        }
    }
};

// ---------------------------------------------------------------- device

AudioDevice::AudioDevice(int r) : rate(r) {}

AudioDevice::~AudioDevice() {
    if (sdlDevice != 0) {
        lockWaiters++; // the callback stops pacing, so that SDL can stop it
        SDL_CloseAudioDevice(sdlDevice);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

AudioDevicePtr OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    AudioDevicePtr dev(new AudioDevice(44100));
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = dev.get();
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0 || have.freq <= 0) {
        if (id != 0)
            SDL_CloseAudioDevice(id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    dev->rate = have.freq;
    dev->sdlDevice = id;
    SDL_PauseAudioDevice(id, 0);
    return dev;
}

AudioDevicePtr OpenSilentDevice(int rate) {
    if (rate <= 0)
        return nullptr;
    return AudioDevicePtr(new AudioDevice(rate));
}

double MixPacer::After(int frames, int rate, double now) {
    if (start < 0) {
        start = now;
        handed = 0;
    }
    handed += frames;
    lead = handed / double(rate) - (now - start);
    if (lead > MaxLead)
        return lead - MaxLead / 2;
    if (lead < -MaxLead) // the device fell behind (a stall): count afresh
        start = -1;
    return 0;
}

namespace {

double RealSeconds(void*) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void RealSleep(void*, double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace

void AudioDevice::Callback(void* user, uint8_t* stream, int len) {
    static_cast<AudioDevice*>(user)->Fill(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
}

void AudioDevice::Fill(float* out, int frames) {
    Mix(out, frames);
    const bool real = !clock.now || !clock.sleep;
    double wait = pacer.After(frames, rate, real ? RealSeconds(nullptr) : clock.now(clock.user));
    // In short steps, and not while a thread waits for SDL's lock of the
    // device: SDL holds it through the callback, and it is not fair (the
    // waiting thread, closing the device, could wait through many sleeps).
    const double step = 0.005;
    while (wait > 0 && lockWaiters.load() == 0) {
        (real ? RealSleep : clock.sleep)(clock.user, std::min(wait, step));
        wait -= step;
    }
}

void AudioDevice::SetPaceClock(const PaceClock& c) {
    lockWaiters++;
    if (sdlDevice != 0)
        SDL_LockAudioDevice(sdlDevice);
    clock = c;
    pacer = MixPacer();
    if (sdlDevice != 0)
        SDL_UnlockAudioDevice(sdlDevice);
    lockWaiters--;
}

void AudioDevice::SetDecodeProbe(void (*probe)(void*), void* user) {
    probeUser.store(user);
    decodeProbe.store(probe);
}

void AudioDevice::Mix(float* out, int frames) {
    if (frames <= 0)
        return;
    std::lock_guard<std::mutex> mixing(mixLock);
    // First, with the state lock held only to look: which streams play and
    // how many file frames this mix takes from each.
    pending.clear();
    {
        std::lock_guard<std::mutex> guard(lock);
        for (OutputStream* s : sounds) {
            if (!s->streamed || !s->playing)
                continue;
            int need = int(std::ceil(double(frames) * double(s->fileRate) / double(rate))) + 2;
            pending.push_back({s, need, s->rewindPending, s->repeat});
            s->rewindPending = false;
        }
    }
    // Decoding, without the state lock: only the mix touches a decoder.
    for (const Pending& p : pending) {
        if (p.rewind)
            p.sound->decoder->Rewind();
        p.sound->decoder->DecodeAhead(p.frames, p.repeat);
    }
    std::lock_guard<std::mutex> guard(lock);
    scratch.assign(size_t(frames) * 2, 0.0f);
    for (OutputStream* s : sounds)
        if (s->playing)
            s->MixInto(scratch.data(), frames, rate);
    for (size_t i = 0; i < scratch.size(); ++i)
        out[i] = std::clamp(scratch[i], -1.0f, 1.0f);
}

void AudioDevice::Mix(int16_t* out, int frames) {
    if (frames <= 0)
        return;
    std::vector<float> tmp(size_t(frames) * 2);
    Mix(tmp.data(), frames);
    for (size_t i = 0; i < tmp.size(); ++i)
        out[i] = int16_t(std::lround(tmp[i] * 32767.0f));
}

int AudioDevice::PlayingCount() {
    std::lock_guard<std::mutex> guard(lock);
    int n = 0;
    for (OutputStream* s : sounds)
        n += s->playing ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------- opening

namespace {

bool OpenVorbis(const char* path, OggVorbis_File& vf) {
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    if (ov_open_callbacks(f, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
        std::fclose(f);
        return false;
    }
    return true; // vf owns the file now
}

} // namespace

OutputStreamPtr OpenSound(const AudioDevicePtr& device, const char* path, bool streaming) {
    if (!device || !path || !*path)
        return nullptr;
    auto dec = std::make_unique<OutputStream::Decoder>();
    if (!OpenVorbis(path, dec->vf))
        return nullptr;
    dec->open = true;
    dec->probe = &device->decodeProbe;
    dec->probeUser = &device->probeUser;
    vorbis_info* info = ov_info(&dec->vf, -1);
    if (!info || info->channels < 1 || info->rate <= 0)
        return nullptr;
    dec->rate = int(info->rate);
    dec->channels = std::min(info->channels, 2);
    ogg_int64_t total = ov_pcm_total(&dec->vf, -1);
    dec->length = total >= 0 ? long(total) : -1;

    if (!streaming) {
        // Decode everything now, then the file can go.
        while (dec->Refill())
            dec->whole.insert(dec->whole.end(), dec->chunk.begin(),
                              dec->chunk.begin() + size_t(dec->chunkFrames) * dec->channels);
        ov_clear(&dec->vf);
        dec->open = false;
        dec->chunk.clear();
        dec->chunkFrames = 0;
        dec->length = long(dec->whole.size() / size_t(dec->channels));
    }
    return OutputStreamPtr(new OutputStream(device, std::move(dec), streaming));
}

// ---------------------------------------------------------------- sounds

OutputStream::OutputStream(AudioDevicePtr dev, std::unique_ptr<Decoder> d, bool stream)
    : device(std::move(dev)), decoder(std::move(d)), streamed(stream) {
    fileRate = decoder->rate;
    channels = decoder->channels;
    length = decoder->length;
    std::lock_guard<std::mutex> mixing(device->mixLock);
    std::lock_guard<std::mutex> guard(device->lock);
    device->sounds.push_back(this);
}

OutputStream::~OutputStream() {
    // Leave the mix first: from here on the audio thread no longer sees us.
    std::lock_guard<std::mutex> mixing(device->mixLock);
    std::lock_guard<std::mutex> guard(device->lock);
    auto& v = device->sounds;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void OutputStream::play() {
    std::lock_guard<std::mutex> guard(device->lock);
    playing = true;
}

void OutputStream::stop() {
    std::lock_guard<std::mutex> guard(device->lock);
    playing = false;
}

void OutputStream::reset() {
    std::lock_guard<std::mutex> guard(device->lock);
    // The decoder belongs to the mix: it goes back at the next one.
    RewindState();
    rewindPending = true;
}

bool OutputStream::isPlaying() {
    std::lock_guard<std::mutex> guard(device->lock);
    return playing;
}

void OutputStream::setRepeat(bool r) {
    std::lock_guard<std::mutex> guard(device->lock);
    repeat = r;
}

bool OutputStream::getRepeat() {
    std::lock_guard<std::mutex> guard(device->lock);
    return repeat;
}

void OutputStream::setVolume(float v) {
    std::lock_guard<std::mutex> guard(device->lock);
    volume = v;
}

float OutputStream::getVolume() {
    std::lock_guard<std::mutex> guard(device->lock);
    return volume;
}

long OutputStream::getPosition() {
    std::lock_guard<std::mutex> guard(device->lock);
    if (!primed)
        return readPos;
    // `cur` is the frame being played; `next` was the last one fetched.
    long p = readPos - 2;
    if (p < 0 && length > 0)
        p += length;
    return std::max(p, 0L);
}

void OutputStream::Ended() {
    RewindState();
    // A file in memory goes back with the read side; a streamed one is
    // rewound by the next mix that plays it, before the state lock.
    rewindPending = streamed;
}

void OutputStream::RewindState() {
    readPos = 0;
    primed = false;
    nextIsEnd = false;
    frac = 0;
}

bool OutputStream::Fetch(float frame[2]) {
    Decoder& d = *decoder;
    for (int pass = 0; pass < 2; ++pass) {
        if (!streamed) {
            long n = long(d.whole.size() / size_t(d.channels));
            if (readPos < n) {
                const float* f = &d.whole[size_t(readPos) * d.channels];
                frame[0] = f[0];
                frame[1] = d.channels > 1 ? f[1] : f[0];
                ++readPos;
                return true;
            }
        } else {
            const bool seam = !d.seams.empty() && d.chunkPos == d.seams.front();
            if (seam)
                d.seams.erase(d.seams.begin()); // the frames from here on are the file's start
            // Only a miscounted mix would find nothing decoded before the end
            // of the file; it decodes here then, under the lock.
            if (!seam && (d.chunkPos < d.chunkFrames || (!d.ended && (d.Probe(), d.Refill())))) {
                const float* f = &d.chunk[size_t(d.chunkPos) * d.channels];
                frame[0] = f[0];
                frame[1] = d.channels > 1 ? f[1] : f[0];
                ++d.chunkPos;
                ++readPos;
                return true;
            }
            if (seam && repeat && readPos > 0) {
                readPos = 0;
                continue;
            }
        }
        // The end of the file: a repeating sound goes on with its first frame.
        if (!repeat || readPos == 0)
            return false;
        if (streamed) // repeat was set after this mix decoded ahead: rare, decoded here
            d.Rewind();
        readPos = 0;
    }
    return false;
}

void OutputStream::MixInto(float* acc, int frames, int deviceRate) {
    if (rewindPending) {
        // reset() since this mix decoded ahead: a stream waits for the next
        // mix to rewind its decoder; a file in memory has nothing to rewind.
        if (streamed)
            return;
        rewindPending = false;
    }
    if (!primed) {
        if (!Fetch(cur)) {
            playing = false;
            Ended();
            return;
        }
        nextIsEnd = !Fetch(next);
        if (nextIsEnd)
            next[0] = next[1] = 0.0f;
        frac = 0;
        primed = true;
    }
    const double step = double(fileRate) / double(deviceRate);
    const float gain = volume > 0.0f ? volume : 0.0f;
    for (int i = 0; i < frames; ++i) {
        float t = float(frac);
        acc[2 * i] += (cur[0] + (next[0] - cur[0]) * t) * gain;
        acc[2 * i + 1] += (cur[1] + (next[1] - cur[1]) * t) * gain;
        frac += step;
        while (frac >= 1.0) {
            frac -= 1.0;
            if (nextIsEnd) {
                // Ended by itself: stop and go back to the start.
                playing = false;
                Ended();
                return;
            }
            cur[0] = next[0];
            cur[1] = next[1];
            nextIsEnd = !Fetch(next);
            if (nextIsEnd)
                next[0] = next[1] = 0.0f;
        }
    }
}

} // namespace snd
