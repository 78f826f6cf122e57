// The audio layer: one output device, any number of Ogg Vorbis sounds mixed
// together on SDL2's audio callback.
//
//   snd::AudioDevicePtr dev = snd::OpenDevice();          // null: no audio here
//   snd::OutputStreamPtr s = snd::OpenSound(dev, "/real/path/x.ogg", true);
//   if (s) { s->setRepeat(true); s->setVolume(0.8f); s->play(); }
//
// A sound is either streamed (decoded while it plays, for long files) or
// loaded whole (decoded once at open, for short effects). Either way it is an
// OutputStream with the same controls. Handles are shared pointers: the last
// handle to go releases the sound, and a sound that is playing at that moment
// simply drops out of the mix. Every sound keeps its device alive, so the
// device is always released after its sounds.
//
// Paths are real file paths; the caller resolves the game's own names first.
// All calls may be made from any thread; they take the device's lock only for
// a moment. The mixer runs on SDL's audio thread and decodes streamed files
// there, one callback's worth at a time, without holding the lock the control
// calls take. See README.md beside this file.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace snd {

class AudioDevice;
class OutputStream;
using AudioDevicePtr = std::shared_ptr<AudioDevice>;
using OutputStreamPtr = std::shared_ptr<OutputStream>;

// Opens the default output device (stereo, 44.1 kHz asked, whatever rate the
// system gives is used). Null when the audio system or the device cannot be
// opened; nothing else happens then.
AudioDevicePtr OpenDevice();

// A device without an output: nothing plays by itself, the caller pulls the
// mixed samples with AudioDevice::Mix. For tests and tools.
AudioDevicePtr OpenSilentDevice(int rate = 44100);

// Opens an Ogg Vorbis file, streamed or loaded whole. Null for a null device
// or a file that is missing or is no readable Ogg Vorbis file. A new sound is
// stopped, at its start, not repeating, at volume 1.
OutputStreamPtr OpenSound(const AudioDevicePtr& device, const char* path, bool streaming);

// Encodes interleaved float samples (-1..1) to an Ogg Vorbis file with the
// given quality (-0.1 .. 1). False when the file cannot be written. Used by the
// content generator and the tests; the game itself only decodes.
bool WriteOgg(const char* path, const float* samples, long frames, int channels, int rate,
              float quality = 0.3f);

// How the audio thread keeps from running ahead of real time. SDL calls
// for samples as fast as the device takes them, and a device that never
// blocks (an ALSA "null" device) takes them at once: the thread would mix
// without pause. After each fill the pacer is told how many frames were
// handed over and the time, and says how long to sleep so that the frames
// handed over stay at most MaxLead seconds ahead of the time since the
// first fill (a device that falls far behind, after a stall, starts the
// count afresh).
class MixPacer {
public:
    static constexpr double MaxLead = 0.25;
    // Seconds to sleep now (0 for none); `now` in seconds of a steady clock.
    double After(int frames, int rate, double now);
    // Seconds of samples handed over beyond the time since the first fill,
    // as of the last call.
    double Lead() const { return lead; }

private:
    double start = -1;
    double handed = 0;
    double lead = 0;
};

// The clock the audio thread paces itself by: real time unless set
// otherwise (tests run the fill loop on a simulated clock).
struct PaceClock {
    double (*now)(void* user) = nullptr;               // seconds
    void (*sleep)(void* user, double seconds) = nullptr;
    void* user = nullptr;
};

class AudioDevice {
public:
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    int GetRate() const { return rate; }
    // True when SDL drives the mix; false for a silent device.
    bool HasOutput() const { return sdlDevice != 0; }

    // Mixes the next `frames` stereo frames (interleaved left, right) of every
    // playing sound into `out`, replacing its contents, and advances them.
    // Clipped to -1..1. Called by the audio callback; tests call it directly on
    // a silent device (on a device with an output the callback already does).
    void Mix(float* out, int frames);
    void Mix(int16_t* out, int frames);

    // How many sounds are playing right now.
    int PlayingCount();

    // What the audio callback does with each buffer: mixes `frames` frames
    // into `out`, then keeps the pace (it may sleep). Tests call it in a
    // loop as a device that never blocks would.
    void Fill(float* out, int frames);
    // The clock Fill paces by (both functions set; else real time). Safe
    // while the device plays: the callback is held off meanwhile.
    void SetPaceClock(const PaceClock& clock);
    // For tests: called on the mixing thread whenever a streamed sound is
    // about to decode a piece of its file or seek in it (null: none).
    void SetDecodeProbe(void (*probe)(void* user), void* user);

private:
    friend class OutputStream;
    friend AudioDevicePtr OpenDevice();
    friend AudioDevicePtr OpenSilentDevice(int);
    friend OutputStreamPtr OpenSound(const AudioDevicePtr&, const char*, bool);
    explicit AudioDevice(int rate);
    static void Callback(void* user, uint8_t* stream, int len);

    int rate;
    uint32_t sdlDevice = 0;
    // Two locks, always taken in this order: `mixLock` is held through a
    // whole mix, decoding included, and by whatever adds or removes a sound;
    // `lock` guards the sounds' state and is held only for the mixing
    // arithmetic, so control calls never wait for a decode.
    std::mutex mixLock;
    std::mutex lock;                     // guards every sound's state
    std::vector<OutputStream*> sounds;   // every open sound (changed under both locks)
    std::vector<float> scratch;          // the mix accumulator (under mixLock)
    struct Pending {
        OutputStream* sound;
        int frames;
        bool rewind;
        bool repeat;
    };
    std::vector<Pending> pending;        // streams to decode ahead (under mixLock)
    // The audio thread's pacing (only Fill touches these).
    MixPacer pacer;
    PaceClock clock;
    std::atomic<int> lockWaiters{0}; // threads about to take SDL's lock of the device: Fill does not sleep
    std::atomic<void (*)(void*)> decodeProbe{nullptr};
    std::atomic<void*> probeUser{nullptr};
};

class OutputStream {
public:
    ~OutputStream();
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    void play();            // start, or resume where it was stopped
    void stop();            // pause; the position is kept
    void reset();           // back to the start (playing or not)
    bool isPlaying();       // false while stopped and once it has ended
    void setRepeat(bool repeat); // loop seamlessly from the end into the start
    bool getRepeat();
    // Linear gain: 1 is the file as it is, above 1 amplifies (the mix clips),
    // 0 or below is silence.
    void setVolume(float volume);
    float getVolume();

    // Position and length in frames of the file's own rate (length -1 when
    // not known). A sound that ends by itself stops and goes back to 0.
    long getPosition();
    long getLength() const { return length; }
    int getRate() const { return fileRate; }
    int getChannels() const { return channels; }
    bool isStreamed() const { return streamed; }

private:
    friend class AudioDevice;
    friend OutputStreamPtr OpenSound(const AudioDevicePtr&, const char*, bool);
    struct Decoder;
    OutputStream(AudioDevicePtr device, std::unique_ptr<Decoder> decoder, bool streamed);

    // All below run under the device's locks (both), and never decode:
    // the mix decodes ahead without the state lock what these use.
    bool Fetch(float frame[2]);  // next frame of the file (looping), false at the end
    void Ended();                // back to the start; the decoder goes back at the next mix
    void RewindState();          // the read side only
    void MixInto(float* acc, int frames, int deviceRate);

    AudioDevicePtr device;
    std::unique_ptr<Decoder> decoder;
    bool streamed;
    int fileRate = 0;
    int channels = 0;
    long length = -1;

    bool playing = false;
    bool rewindPending = false; // reset() asked: the decoder goes back at the next mix
    bool repeat = false;
    float volume = 1.0f;

    // Read side: the frame index of the next frame Fetch returns.
    long readPos = 0;
    // Linear interpolation between two neighbouring frames of the file.
    bool primed = false;
    bool nextIsEnd = false;
    float cur[2] = {0, 0};
    float next[2] = {0, 0};
    double frac = 0;
};

} // namespace snd
