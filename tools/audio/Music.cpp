// The music: the menu theme and one loop per theme, mode and story part.
// Each piece is a melody over a four-chord progression with a pad, a bass
// line, an arpeggio and soft percussion, composed from a fixed seed. A piece
// is a whole number of bars long and rendered into a looping buffer, so the
// tails of its last notes (and its reverb) ring on into its first bar and the
// loop has no seam.
#include "Generator.h"

#include <algorithm>
#include <array>

namespace gen {

namespace {

// A sine by table, for the many partials.
struct SineTable {
    // 4096 steps for one cycle plus a closing entry, so interpolation from index 4095 can read its
    // right-hand neighbour.
    std::array<float, 4097> t;
    SineTable()
    {
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = float(std::sin(TwoPi * double(i) / 4096.0));
    }
    // The argument is in cycles, not radians: 0.25 lands on index 1024, the crest. Taking the
    // floor also brings negative phases into range, -0.25 becoming 0.75, which the frequency
    // modulation below needs because its phase can dip under zero early in a note.
    float operator()(double cycles) const
    {
        double x = (cycles - std::floor(cycles)) * 4096.0;
        size_t i = size_t(x);
        float f = float(x - double(i));
        return t[i] + (t[i + 1] - t[i]) * f;
    }
};
// Filled during static initialisation and only read after that, so jobs on different threads can
// share it.
const SineTable Sin;

enum class Voice { Harp, Celesta, Flute, Marimba, Pulse, EPiano, Pad, Bass };

// Adds sample(t) for t from 0 over len seconds from frame start on, at pan.
template <class Sample>
void AddNote(Buffer& b, long start, double len, float pan, Sample sample)
{
    long n = long(len * Rate);
    for (long i = 0; i < n; ++i)
        b.Add(start + i, sample(double(i) / Rate), pan);
}

// One note of an instrument into the (looping, stereo) buffer.
void Note(Buffer& b, Voice v, long start, double dur, double hz, float amp, float pan, Rng& rng)
{
    // Only Harp and Flute draw from rng. Compose passes the same generator to the drums, so giving
    // a piece another instrument also changes the noise in the notes and hits that follow.
    switch (v) {
    case Voice::Harp: {
        // Plucked string (Karplus-Strong).
        size_t period = std::max<size_t>(2, size_t(Rate / hz + 0.5));
        // The delay line holds one period of the string, and its length sets the pitch: 440 Hz
        // gives 100 frames. Rounding to whole frames means high notes are tuned more coarsely than
        // low ones.
        std::vector<float> line(period);
        LowPass lp;
        // The pluck is noise, low-passed at six times the pitch so that brightness follows the
        // note.
        for (float& s : line)
            s = lp.Run(rng.Bi(), hz * 6);
        long n = long((dur + 1.2) * Rate);
        size_t p = 0;
        float prev = 0;
        for (long i = 0; i < n; ++i) {
            float cur = line[p];
            // Averaging two neighbouring samples wears down the high partials first, as on a real
            // string, and the factor just under 1 makes the whole note die away.
            float out = 0.5f * (cur + prev) * 0.996f;
            prev = cur;
            line[p] = out;
            p = (p + 1) % period;
            double t = double(i) / Rate;
            // The decay argument is 0 because the string already fades by itself; the envelope
            // only softens the pluck and closes the last 0.3 s without a click.
            b.Add(start + i, cur * amp * 1.6f * Env(t, 0.001, 0, double(n) / Rate, 0.3), pan);
        }
        break;
    }
    case Voice::Celesta:
    case Voice::EPiano: {
        // FM: a bell (ratio 4) or an electric piano (ratio 1 and a tine).
        bool bell = v == Voice::Celesta;
        double len = dur + (bell ? 1.0 : 0.8);
        AddNote(b, start, len, pan, [&](double t) {
            // The modulation depth falls with time, so a bright attack mellows into a nearly pure
            // tone. For the bell it drops from 1.6 to about 0.59 after 0.25 s.
            double index = (bell ? 1.6 : 1.2) * std::exp(-t / (bell ? 0.25 : 0.5));
            double mod = Sin(hz * (bell ? 4.0 : 1.0) * t) * index;
            double tine = bell ? 0 : 0.15 * Sin(hz * 14 * t) * std::exp(-t / 0.02);
            // Sin takes cycles, hence the division by TwoPi. The factor 2 doubles the depth, so an
            // index of 1.6 swings the phase by 3.2 radians.
            double s = Sin(hz * t + mod / TwoPi * 2) + tine;
            // After dur the note is damped further as if released. The extra factor is exactly 1
            // at t == dur, so there is no jump in level.
            float e = Env(t, 0.002, bell ? 0.6 : 0.9, len, 0.15) * (t > dur ? float(std::exp(-(t - dur) / 0.25)) : 1.0f);
            return float(s) * amp * e;
        });
        break;
    }
    case Voice::Marimba: {
        double len = dur + 0.4;
        AddNote(b, start, len, pan, [&](double t) {
            // The upper partials are not whole multiples of the pitch and vanish within a few
            // hundredths of a second, leaving a wooden knock on top of a plain sine.
            double s = Sin(hz * t) + 0.35 * Sin(hz * 3.93 * t) * std::exp(-t / 0.04) + 0.1 * Sin(hz * 9.2 * t) * std::exp(-t / 0.01);
            return float(s) * amp * Env(t, 0.001, 0.32, len, 0.05);
        });
        break;
    }
    case Voice::Flute: {
        double len = dur + 0.12;
        // The filter keeps its state across calls of the lambda, so the samples must be computed
        // in time order, as AddNote does.
        BandPass breath;
        AddNote(b, start, len, pan, [&](double t) {
            double vib = 1 + 0.004 * std::sin(TwoPi * 5.2 * t) * std::min(1.0, t / 0.3);
            double ph = hz * vib * t;
            double s = Sin(ph) + 0.22 * Sin(2 * ph) + 0.08 * Sin(3 * ph);
            float air = breath.Run(rng.Bi(), hz * 2, 2.0) * 0.12f;
            // Starts with an accent and settles to 0.85 of the level, while the 0.06 s attack
            // keeps the onset soft.
            float e = Env(t, 0.06, 0, len, 0.12) * (0.85f + 0.15f * float(std::exp(-t / 0.15)));
            return (float(s) + air) * amp * e;
        });
        break;
    }
    case Voice::Pulse: {
        // A soft square lead: odd harmonics, gently rolled off.
        double len = dur + 0.08;
        AddNote(b, start, len, pan, [&](double t) {
            double s = 0;
            // Partials at 9 kHz and above are skipped, which keeps high notes from turning harsh.
            // The weights fall from 1 for the fundamental to about 0.17 for the third harmonic.
            for (int h = 1; h <= 9; h += 2)
                if (hz * h < 9000)
                    s += Sin(hz * h * t) / (h * h * 0.6 + 0.4);
            float e = Env(t, 0.008, 0, len, 0.08) * (0.6f + 0.4f * float(std::exp(-t / 0.12)));
            return float(s) * amp * e;
        });
        break;
    }
    case Voice::Pad: {
        // Three slightly detuned soft voices with slow edges.
        double len = dur + 0.6;
        long n = long(len * Rate);
        const double detune[3] = {0.997, 1.0, 1.003};
        const float side[3] = {-0.6f, 0.0f, 0.6f};
        // Each detuned voice has its own place in the stereo field, so the gains are worked out
        // once here and the mix goes through AddLR. Add would have to recompute its single
        // remembered pan for each voice on each frame.
        float gl[3], gr[3];
        for (int k = 0; k < 3; ++k) {
            float a = float((std::clamp(pan + side[k], -1.0f, 1.0f) + 1) * Pi / 4);
            // The factor 1.4142 gives a centred voice a gain of 1 on both sides before the
            // division by 3 shares the level among the voices.
            gl[k] = std::cos(a) * 1.4142f / 3;
            gr[k] = std::sin(a) * 1.4142f / 3;
        }
        for (long i = 0; i < n; ++i) {
            double t = double(i) / Rate;
            // The 0.6 s release begins exactly at dur. With dur equal to a bar, as Compose passes
            // it, the old chord fades while the next one swells.
            float e = Env(t, 0.35, 0, len, 0.6) * amp;
            float l = 0, r = 0;
            for (int k = 0; k < 3; ++k) {
                double ph = hz * detune[k] * t;
                float s = float(Sin(ph) + 0.3 * Sin(2 * ph) + 0.12 * Sin(3 * ph)) * e;
                l += s * gl[k];
                r += s * gr[k];
            }
            b.AddLR(start + i, l, r);
        }
        break;
    }
    case Voice::Bass: {
        double len = dur + 0.05;
        AddNote(b, start, len, pan, [&](double t) {
            // The overtones fade faster than the fundamental, so the note has a clear start and a
            // round tail.
            double s = Sin(hz * t) + 0.3 * Sin(2 * hz * t) * std::exp(-t / 0.2) + 0.1 * Sin(3 * hz * t) * std::exp(-t / 0.08);
            float e = Env(t, 0.005, 0, len, 0.05) * (0.55f + 0.45f * float(std::exp(-t / 0.25)));
            return float(s) * amp * e;
        });
        break;
    }
    }
}

enum class Drum { Kick, Snare, Rim, Hat, Shaker };

// Mixes one drum stroke into the buffer. Each drum has a fixed length that does not depend on the
// tempo, and a stroke near the end of a looping buffer wraps into its start. Filter state is
// local, so strokes do not affect one another.
void Hit(Buffer& b, Drum d, long start, float amp, Rng& rng)
{
    switch (d) {
    case Drum::Kick: {
        double ph = 0;
        for (long i = 0; i < long(0.3 * Rate); ++i) {
            double t = double(i) / Rate;
            // The pitch slides from 148 Hz towards 48 Hz, so the phase is summed frame by frame;
            // multiplying the current frequency by t would give a different slide.
            ph += (48 + 100 * std::exp(-t / 0.035)) / Rate;
            b.Add(start + i, Sin(ph) * amp * Env(t, 0.001, 0.12, 0.3, 0.05));
        }
        break;
    }
    case Drum::Snare: {
        BandPass bp;
        for (long i = 0; i < long(0.2 * Rate); ++i) {
            double t = double(i) / Rate;
            // Band-passed noise for the wires and a 190 Hz tone for the drum head, the tone dying
            // twice as fast.
            float n = bp.Run(rng.Bi(), 2200, 0.9) * Env(t, 0.001, 0.06, 0.2, 0.03);
            float tone = Sin(190 * t) * Env(t, 0.001, 0.03, 0.2, 0.03);
            b.Add(start + i, (n * 0.9f + tone * 0.5f) * amp, 0.1f);
        }
        break;
    }
    case Drum::Rim: {
        BandPass bp;
        for (long i = 0; i < long(0.06 * Rate); ++i) {
            double t = double(i) / Rate;
            b.Add(start + i, (bp.Run(rng.Bi(), 1700, 4) * 0.6f + Sin(820 * t) * 0.5f) * amp * Env(t, 0.0005, 0.012, 0.06, 0.01), -0.2f);
        }
        break;
    }
    case Drum::Hat: {
        HighPass hp;
        for (long i = 0; i < long(0.05 * Rate); ++i) {
            double t = double(i) / Rate;
            b.Add(start + i, hp.Run(rng.Bi(), 7000) * amp * Env(t, 0.0005, 0.012, 0.05, 0.01), 0.35f);
        }
        break;
    }
    case Drum::Shaker: {
        BandPass bp;
        for (long i = 0; i < long(0.07 * Rate); ++i) {
            double t = double(i) / Rate;
            // The 20 ms attack makes this a swish instead of a tick. Its pan mirrors that of the
            // hat.
            b.Add(start + i, bp.Run(rng.Bi(), 5500, 1.5) * amp * Env(t, 0.02, 0.015, 0.07, 0.02), -0.35f);
        }
        break;
    }
    }
}

enum class Groove { Soft, Pop, Waltz, Drive };

// The recipe for one piece. Compose derives all notes from these fields, so changing the seed
// gives a new tune while key, chords and instruments stay.
struct Piece {
    const char* file;
    uint64_t seed;
    int root;      // MIDI note of the tonic, melody an octave above
    bool minor;
    double bpm;
    int beats;     // per bar: 4 or 3
    // Compose and Phrase both index this by bar % 4, which keeps tune and accompaniment on the
    // same chord.
    int prog[4];   // scale degrees of the four chords (0 = tonic)
    Voice lead;
    Voice arp;
    Groove groove;
    int bars;      // a multiple of 8
    double swing;  // 0 straight .. 0.33 triplet feel
    float reverb;
};

// The pieces. Keys, tempi and instruments differ from piece to piece.
const Piece Pieces[] = {
    // file                    seed root minor  bpm beats progression    lead            arp              groove         bars swing reverb
    {"Audio/MainMenu.ogg",       11, 60, false,  96, 4, {0, 4, 5, 3}, Voice::Harp,    Voice::Celesta, Groove::Soft,  24, 0.10, 1.6f},
    {"Audio/Music/Ice.ogg",      21, 57, true,   84, 4, {0, 5, 2, 6}, Voice::Celesta, Voice::Harp,    Groove::Soft,  24, 0.00, 2.2f},
    {"Audio/Music/Air.ogg",      31, 62, false, 108, 4, {0, 5, 3, 4}, Voice::Flute,   Voice::Harp,    Groove::Pop,   32, 0.12, 1.6f},
    {"Audio/Music/Earth.ogg",    41, 55, false, 132, 3, {0, 3, 5, 4}, Voice::Marimba, Voice::Harp,    Groove::Waltz, 48, 0.00, 1.2f},
    {"Audio/Music/Arcade.ogg",   51, 64, true,  124, 4, {0, 5, 6, 4}, Voice::Pulse,   Voice::Marimba, Groove::Drive, 32, 0.00, 1.0f},
    {"Audio/Music/Puzzle.ogg",   61, 65, false,  80, 4, {0, 3, 1, 4}, Voice::EPiano,  Voice::Marimba, Groove::Soft,  24, 0.15, 1.8f},
    {"Audio/Music/Story.ogg",    71, 62, true,   72, 4, {0, 3, 6, 2}, Voice::Flute,   Voice::Harp,    Groove::Soft,  24, 0.00, 2.4f},
    {"Audio/Music/Finale.ogg",   81, 60, false, 112, 4, {3, 4, 0, 5}, Voice::Celesta, Voice::Harp,    Groove::Pop,   32, 0.08, 2.0f},
};

// Turns a scale degree of any size into a MIDI note. In a major key, degree 9 is one octave plus
// the third step: root + 12 + 4.
int Degree(const Piece& p, int d)
{
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int minor[7] = {0, 2, 3, 5, 7, 8, 10};
    // Rounds down for negative degrees, where plain division would round towards zero. Degree -1
    // gives octave -1 and k = 6, the seventh step just below the tonic.
    int oct = d >= 0 ? d / 7 : -((6 - d) / 7);
    int k = d - oct * 7;
    return p.root + 12 * oct + (p.minor ? minor : major)[k];
}

// True for the root, third and fifth of the triad built on chord, in any octave. Degree 8 over
// chord 4 leaves 4, the fifth, and fits; degree 9 leaves 5 and does not. The second modulo handles
// negative differences.
bool InChord(int degree, int chord)
{
    int r = ((degree - chord) % 7 + 7) % 7;
    return r == 0 || r == 2 || r == 4;
}

// One melody note: position in eighths from the phrase start, length in
// eighths, scale degree.
struct MelNote {
    // at counts from the start of the phrase, not of the bar; Compose splits it again by dividing
    // by the slots in a bar.
    int at, len, degree;
};

// An eight-bar phrase.
std::vector<MelNote> Phrase(const Piece& p, Rng& rng, int lowest, int highest)
{
    // Each list holds the eighths of a bar on which notes begin. Entries must rise, start at 0 and
    // stay below the slots of the bar: 8 in 4/4, 6 in 3/4.
    static const std::vector<std::vector<int>> rhythms4 = {
        {0, 2, 4, 6}, {0, 3, 4, 6}, {0, 2, 3, 4, 6}, {0, 1, 2, 4, 6}, {0, 4, 6}, {0, 2, 4, 5, 6}, {0, 3, 6}, {0, 2, 4}};
    static const std::vector<std::vector<int>> rhythms3 = {{0, 2, 4}, {0, 3, 4}, {0, 2, 3, 4}, {0, 4}, {0, 1, 2, 4}, {0, 2}};
    const auto& rhythms = p.beats == 4 ? rhythms4 : rhythms3;
    const int slots = p.beats * 2;
    std::vector<MelNote> notes;
    int deg = (lowest + highest) / 2;
    // Bars 1-2 and 5-6 share a rhythm, which makes the phrase sing.
    int motif = rng.Range(0, int(rhythms.size()) - 1);
    for (int bar = 0; bar < 8; ++bar) {
        int chord = p.prog[bar % 4];
        std::vector<int> r;
        // Bars 3 and 7, counted from 0, are resting points: two notes halfway through the phrase,
        // one bar-long note at its end. Bars 0 and 4 repeat the motif, and the remaining bars draw
        // a rhythm of their own.
        if (bar == 7 || bar == 3)
            r = bar == 7 ? std::vector<int>{0} : std::vector<int>{0, p.beats == 4 ? 4 : 2};
        else if (bar == 0 || bar == 4)
            r = rhythms[size_t(motif)];
        else
            r = rhythms[size_t(rng.Range(0, int(rhythms.size()) - 1))];
        for (size_t k = 0; k < r.size(); ++k) {
            int slot = r[k];
            // A note lasts until the next one begins or the bar ends, so no note crosses a bar
            // line. Starts {0, 3, 4, 6} give lengths 3, 1, 2, 2.
            int end = k + 1 < r.size() ? r[k + 1] : slots;
            // Strong slots are 0 and 4 in 4/4, and 0, 2 and 4 in 3/4.
            bool strong = slot % (p.beats == 4 ? 4 : 2) == 0;
            if (strong) {
                // A chord tone close to where the tune is.
                int best = deg, bestCost = 1000;
                for (int c = lowest; c <= highest; ++c) {
                    if (!InChord(c, chord))
                        continue;
                    // Distance counts double and chance adds up to 3. A degree already in the
                    // chord costs at most 3 while the nearest other chord tone costs at least 4,
                    // so the tune stays put. Between two chord tones one step away, each costs 2
                    // to 5 and chance decides.
                    int cost = std::abs(c - deg) * 2 + rng.Range(0, 3);
                    if (cost < bestCost)
                        bestCost = cost, best = c;
                }
                deg = best;
            } else {
                // Weak slots walk on from the last note, three times in four by one scale step and
                // otherwise by two, whether or not the result fits the chord. The next strong slot
                // pulls the tune back to a chord tone.
                int step = rng.Chance(0.75) ? (rng.Chance(0.5) ? 1 : -1) : (rng.Chance(0.5) ? 2 : -2);
                deg = std::clamp(deg + step, lowest, highest);
            }
            notes.push_back({bar * slots + slot, end - slot, deg});
        }
    }
    return notes;
}

// Writes one whole piece: melody first, then pad, bass, arpeggio and percussion bar by bar into
// the same buffer, then effects, level and file. Returns the result of Save. It changes nothing
// outside its own locals, so pieces can be rendered in parallel.
bool Compose(const Piece& p, const std::string& path)
{
    Rng rng(p.seed);
    // An eighth is half a beat, so 30 / bpm seconds. At 96 bpm that is 13781.25 frames, rounded to
    // 13781; building bars from whole eighths makes the loop length an exact number of frames.
    const long eighth = long(std::lround(Rate * 30.0 / p.bpm));
    const int slots = p.beats * 2;
    const long barLen = eighth * slots;
    Buffer b(barLen * p.bars, 2, true);
    auto at = [&](int bar, int slot) {
        long s = long(bar) * barLen + long(slot) * eighth;
        // Swing delays the off-beat eighths only, so beats and bar lines stay on the grid. At 0.10
        // and 96 bpm the delay is 1378 frames.
        if (slot % 2 == 1)
            s += long(p.swing * double(eighth));
        return s;
    };
    const double eighthSec = double(eighth) / Rate;

    // Melody: phrases A and B, then A and B again with new endings.
    Rng ra(p.seed * 7 + 1), rb(p.seed * 7 + 2);
    // The phrases have generators separate from rng, so the tunes do not depend on how many random
    // numbers the instruments use. Degrees 7 to 14 span the octave above the tonic; B lies two
    // steps higher.
    std::vector<MelNote> A = Phrase(p, ra, 7, 14);
    std::vector<MelNote> B = Phrase(p, rb, 9, 16);
    Rng rv(p.seed * 7 + 3);
    std::vector<MelNote> A2 = Phrase(p, rv, 7, 14);
    std::vector<MelNote> Avar; // A with the last two bars of another phrase
    // The cut after six bars splits no note, because Phrase ends its notes at bar lines.
    for (auto& n : A)
        if (n.at < 6 * slots)
            Avar.push_back(n);
    for (auto& n : A2)
        if (n.at >= 6 * slots)
            Avar.push_back(n);

    const int sections = p.bars / 8;
    for (int s = 0; s < sections; ++s) {
        // With 24 bars the order is A, B, Avar. Longer pieces go on alternating B and Avar, and
        // the plain A is heard only once per loop.
        const std::vector<MelNote>& mel = s % 2 == 0 ? (s == 0 ? A : Avar) : B;
        for (const MelNote& n : mel) {
            int bar = s * 8 + n.at / slots;
            int slot = n.at % slots;
            float amp = slot == 0 ? 0.30f : 0.24f;
            Note(b, p.lead, at(bar, slot), n.len * eighthSec * 0.92, MidiHz(Degree(p, n.degree)), amp, 0.05f, rng);
        }
    }

    for (int bar = 0; bar < p.bars; ++bar) {
        int section = bar / 8;
        int chord = p.prog[bar % 4];
        // Pad: the chord, held for the bar.
        for (int k = 0; k < 3; ++k)
            Note(b, Voice::Pad, at(bar, 0), barLen / double(Rate), MidiHz(Degree(p, chord + 2 * k)), 0.075f, k == 1 ? -0.2f : 0.2f, rng);
        // Bass: the root, with the fifth answering in 4/4.
        double root = MidiHz(Degree(p, chord) - 24);
        // Both bass notes lie two octaves below their scale degrees. In bar 1 of the menu theme,
        // chord 4 on root 60 gives MIDI 43 for the root and 50 for the fifth.
        double fifth = MidiHz(Degree(p, chord + 4) - 24);
        if (p.beats == 3) {
            Note(b, Voice::Bass, at(bar, 0), eighthSec * 5.5, root, 0.30f, 0, rng);
        } else {
            Note(b, Voice::Bass, at(bar, 0), eighthSec * 2.8, root, 0.30f, 0, rng);
            Note(b, Voice::Bass, at(bar, 3), eighthSec * 0.9, root, 0.20f, 0, rng);
            Note(b, Voice::Bass, at(bar, 4), eighthSec * 2.8, (bar % 2) ? fifth : root, 0.26f, 0, rng);
        }
        // Arpeggio from the second section on (and in the last two bars of
        // the first, leading in).
        if (section > 0 || bar % 8 >= 6) {
            // Steps above the chord root: its triad and the octave, up and down. A 3/4 bar uses
            // only the first six entries.
            static const int up[8] = {0, 2, 4, 7, 4, 2, 4, 7};
            for (int sl = 0; sl < slots; ++sl) {
                int d = chord + up[sl % 8];
                Note(b, p.arp, at(bar, sl), eighthSec * 0.9, MidiHz(Degree(p, d)), sl % 2 ? 0.07f : 0.09f, 0.45f, rng);
            }
        }
        // Percussion: lighter in the first section.
        bool full = section > 0;
        for (int sl = 0; sl < slots; ++sl) {
            long t = at(bar, sl);
            // Slots are eighths, so beats fall on even numbers. In 4/4 the snare marks slots 2 and
            // 6, the second and fourth beats; in the waltz slots 2 and 4 answer the kick on 0.
            switch (p.groove) {
            case Groove::Soft:
                Hit(b, Drum::Shaker, t, sl % 2 ? 0.10f : 0.16f, rng);
                if (sl == 0 && full)
                    Hit(b, Drum::Kick, t, 0.35f, rng);
                if (sl == 4 && full)
                    Hit(b, Drum::Rim, t, 0.22f, rng);
                break;
            case Groove::Pop:
                Hit(b, Drum::Hat, t, sl % 2 ? 0.10f : 0.15f, rng);
                if (sl == 0 || (sl == 5 && full))
                    Hit(b, Drum::Kick, t, 0.42f, rng);
                if ((sl == 2 || sl == 6) && full)
                    Hit(b, Drum::Snare, t, 0.20f, rng);
                break;
            case Groove::Waltz:
                if (sl == 0)
                    Hit(b, Drum::Kick, t, 0.38f, rng);
                if (sl == 2 || sl == 4)
                    Hit(b, full ? Drum::Rim : Drum::Shaker, t, 0.18f, rng);
                Hit(b, Drum::Shaker, t, 0.08f, rng);
                break;
            case Groove::Drive:
                Hit(b, Drum::Hat, t, sl % 2 ? 0.12f : 0.17f, rng);
                if (sl == 0 || sl == 4 || (full && sl == 7))
                    Hit(b, Drum::Kick, t, 0.45f, rng);
                if ((sl == 2 || sl == 6) && full)
                    Hit(b, Drum::Snare, t, 0.24f, rng);
                break;
            }
        }
    }

    // The order matters: the reverb adds energy and may shift the offset, removing the offset
    // moves the peaks, and Level must see the final signal to hold it under the ceiling.
    Reverb(b, p.reverb, 0.78f, 0.35f);
    RemoveDc(b);
    Level(b, MusicLufs, Ceiling);
    return Save(b, path, 0.3f);
}

} // namespace

std::vector<Job> MusicJobs()
{
    std::vector<Job> jobs;
    // The jobs keep a reference to the table entry and run later. That works because p refers to
    // the static Pieces; looping over copies would leave the reference dangling.
    for (const Piece& p : Pieces)
        jobs.push_back({p.file, [&p](const std::string& path) { return Compose(p, path); }});
    return jobs;
}

} // namespace gen
