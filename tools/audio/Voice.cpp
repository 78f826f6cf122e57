// The story's voice lines: spoken by espeak-ng from the voice list, then
// trimmed, levelled and encoded like every other sound.
#include "Generator.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gen {

namespace {

// Turns each entry of a text list into a job that makes one speech file. VoiceJobs parses and
// checks the list up front, and each job keeps its own copies of the program name, text and voice,
// so it can run long after the parse. When a job runs, Speak writes the text into a temporary
// folder of its own, runs the synthesiser through Run, reads the result back with ReadWav and
// passes the trimmed, levelled buffer to Save.
bool SafeFileName(const std::string& s)
{
    // The length test has to come first: on a shorter string size() - 4 would wrap around. Five
    // characters is one plus ".ogg".
    if (s.size() < 5 || s.size() > 64 || s.compare(s.size() - 4, 4, ".ogg") != 0 || s[0] == '.')
        return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

bool SafeVoiceName(const std::string& s)
{
    // A leading '-' is refused so that the name, passed after "-v", cannot look like an option.
    return !s.empty() && s.size() < 32 && s[0] != '-' && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '_';
    });
}

std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Runs a program with its arguments (no shell); its exit code, or -1.
int Run(const std::vector<std::string>& args)
{
    // These pointers borrow from args, which has to outlive the exec call; execvp needs the
    // closing null.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        // Keep espeak's chatter off the build log.
        if (FILE* null = std::freopen("/dev/null", "w", stdout))
            (void)null;
        execvp(argv[0], argv.data());
        // Reached only when execvp fails. Speak reads 127 as "program cannot be run"; _exit skips
        // the exit handlers and stdio buffers copied from the parent.
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Little-endian: bytes 44 AC 00 00 give 0xAC44 = 44100. The uint8_t casts stop bytes above 127
// from sign-extending. The caller checks that all four bytes exist.
uint32_t U32(const std::string& d, size_t at) { return uint8_t(d[at]) | uint8_t(d[at + 1]) << 8 | uint8_t(d[at + 2]) << 16 | uint32_t(uint8_t(d[at + 3])) << 24; }
uint16_t U16(const std::string& d, size_t at) { return uint16_t(uint8_t(d[at]) | uint8_t(d[at + 1]) << 8); }

// Reads a 16-bit PCM WAV file (what espeak-ng writes) as mono floats.
bool ReadWav(const std::string& path, std::vector<float>& out, int& rate)
{
    std::ifstream in(path, std::ios::binary);
    std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0)
        return false;
    int channels = 0, bits = 0;
    rate = 0;
    for (size_t p = 12; p + 8 <= d.size();) {
        std::string id = d.substr(p, 4);
        size_t len = U32(d, p + 4);
        size_t body = p + 8;
        if (id == "fmt " && body + 16 <= d.size()) {
            channels = U16(d, body + 2);
            rate = int(U32(d, body + 4));
            bits = U16(d, body + 14);
        } else if (id == "data") {
            // Still zero when no usable "fmt " chunk came before the data, so such a file is
            // refused here.
            if (channels < 1 || bits != 16 || rate <= 0)
                return false;
            size_t end = std::min(d.size(), body + len); // a streamed header may give no size
            // Steps one frame at a time but reads only its first channel; an incomplete last frame
            // is dropped. A sample of 16384 becomes 0.5.
            for (size_t q = body; q + size_t(2 * channels) <= end; q += size_t(2 * channels))
                out.push_back(float(int16_t(U16(d, q))) / 32768.0f);
            return true;
        }
        // Chunks are padded to an even length: a body at 20 with length 5 puts the next header at
        // 26.
        p = body + len + (len & 1);
    }
    return false;
}

bool Speak(const std::string& espeak, const std::string& text, const std::string& voice, const std::string& path)
{
    char dirTemplate[] = "/tmp/mwt-voice-XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::fprintf(stderr, "mwt_audiogen: cannot make a temporary folder\n");
        return false;
    }
    std::string dir = dirTemplate;
    std::string txt = dir + "/line.txt", wav = dir + "/line.wav";
    {
        // The inner scope closes the stream, so the text is on disk before espeak-ng opens it.
        std::ofstream t(txt, std::ios::binary);
        t << text << "\n";
    }
    int rc = Run({espeak, "-v", voice, "-s", "150", "-p", "45", "-f", txt, "-w", wav});
    std::vector<float> pcm;
    int rate = 0;
    bool read = rc == 0 && ReadWav(wav, pcm, rate);
    std::error_code ec;
    // Removed before the checks below, so their early returns leave no folder behind; with ec a
    // failed removal does not throw.
    std::filesystem::remove_all(dir, ec);
    if (rc == 127 || rc < 0) {
        std::fprintf(stderr,
                     "mwt_audiogen: cannot run '%s'. The story's voice lines are spoken by espeak-ng: "
                     "install it (Debian package espeak-ng) and build again.\n",
                     espeak.c_str());
        return false;
    }
    if (!read || pcm.empty()) {
        std::fprintf(stderr, "mwt_audiogen: espeak-ng made no speech for %s (exit code %d)\n", path.c_str(), rc);
        return false;
    }
    // Trim the silence around the line, keep a short breath on either side.
    size_t a = 0, z = pcm.size();
    // 0.01 is 40 dB below full scale. If nothing is louder, a meets z and only the padding
    // remains.
    while (a < z && std::fabs(pcm[a]) < 0.01f)
        ++a;
    while (z > a && std::fabs(pcm[z - 1]) < 0.01f)
        --z;
    // A twentieth of a second: 1102 samples at a rate of 22050.
    long pad = rate / 20;
    Buffer b(long(z - a) + 2 * pad, 1);
    for (size_t i = a; i < z; ++i)
        b.data[size_t(pad) + (i - a)] = pcm[i];
    // Speech peaks far above its average: the limiter takes up to 5 dB off
    // them so the lines sit at the music's loudness.
    Level(b, VoiceLufs, Ceiling, 5, rate);
    return Save(b, path, 0.3f, rate);
}

} // namespace

// Stops at the first malformed line and returns false; jobs added before it stay in the caller's
// list.
bool VoiceJobs(const std::string& listFile, const std::string& espeak, std::vector<Job>& jobs)
{
    std::ifstream in(listFile);
    if (!in) {
        std::fprintf(stderr, "mwt_audiogen: cannot read the voice list %s\n", listFile.c_str());
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        std::vector<std::string> parts;
        std::stringstream ss(t);
        std::string part;
        while (std::getline(ss, part, '|'))
            parts.push_back(Trim(part));
        std::string voice = parts.size() > 2 && !parts[2].empty() ? parts[2] : "en";
        // The count is tested before parts[0] and parts[1] are touched. "a.ogg|Hello" passes with
        // voice "en"; a second '|' inside the text would make its tail the voice.
        if (parts.size() < 2 || parts.size() > 3 || !SafeFileName(parts[0]) || parts[1].empty() || !SafeVoiceName(voice)) {
            std::fprintf(stderr,
                         "%s:%d: expected '<file name>.ogg|<text>' or '<file name>.ogg|<text>|<espeak voice>' "
                         "(file name of letters, digits, '_', '-', '.')\n",
                         listFile.c_str(), number);
            return false;
        }
        std::string text = parts[1];
        jobs.push_back({"Audio/Voice/" + parts[0], [espeak, text, voice](const std::string& path) {
                            return Speak(espeak, text, voice, path);
                        }});
    }
    return true;
}

} // namespace gen
