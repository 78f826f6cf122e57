// The whole start as a player waits for it, on each renderer: the start-up
// (window, renderer, audio device, the first pack and the loading screen),
// the loading screen's deliberate one-second wait (counted apart, not run),
// and the loading frame (the nine other packs, every texture, sprite, font
// and animation, the windows, the effects, the menu music and ambient loop,
// the backdrops, the menu and the play field). Beside it, in the same run:
// every picture of the ten packs read, decrypted and decoded on one thread,
// and the peak memory against the decoded textures (and, apart, what was
// resident before the loading frame: on the accelerated path mostly the
// OpenGL driver). The window with its renderer and the audio device are also
// timed apart, between the start-ups (from the second on, at the size the
// first one took).
//
// Runs in the game folder (MWT_GAME_DIR, else ../run beside this program),
// with the save folder in a scratch home. Each renderer runs in a process of
// its own (so each has its own peak memory): the software one on SDL's
// offscreen driver, the accelerated one on the X display named by DISPLAY
// (kept even on Mesa's software rasteriser), and on that display the one
// the game chooses for a player (the software path where the OpenGL driver
// draws on the CPU), e.g.
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_startup [start-ups]
#include "BenchRenderers.h"
#include "Sound.h"
#include "internal.h"
#include "main.h"

#include <PackageTable.h>

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A line of /proc/self/status in kilobytes: "VmHWM:" the peak resident
// memory, "VmRSS:" the resident memory now.
long StatusKilobytes(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return atol(line.c_str() + strlen(key));
    return -1;
}

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Every picture entry of the ten packs read, decrypted and decoded on this
// one thread, as the loading frame once did them; returns the seconds, and
// the number of pictures in `count`.
double DecodeOnOneThread(int& count)
{
    count = 0;
    const double start = Now();
    for (const PackageRow& row : PackageTable) {
        std::string path = ResolvePath(row.File);
        int err = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &err);
        if (!archive)
            continue;
        zip_set_default_password(archive, row.Password);
        zip_int64_t entries = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < entries; i++) {
            zip_stat_t st;
            zip_file_t* f = zip_stat_index(archive, zip_uint64_t(i), 0, &st) == 0
                                ? zip_fopen_index(archive, zip_uint64_t(i), 0)
                                : nullptr;
            if (!f)
                continue;
            std::vector<unsigned char> bytes(size_t(st.size));
            bool ok = zip_fread(f, bytes.data(), st.size) == zip_int64_t(st.size);
            zip_fclose(f);
            mwt_engine::Picture picture;
            if (ok && mwt_engine::DecodePicture(bytes, mwt_engine::MaxPictureSide, picture))
                count++;
        }
        zip_discard(archive);
    }
    return Now() - start;
}

// The pixel bytes of every texture the engine holds.
double TextureMegabytes()
{
    double bytes = 0;
    for (const auto& t : mwt_engine::gEngine->textures)
        bytes += double(t.second.width) * double(t.second.height) * 4;
    return bytes / 1048576.0;
}

// Two parts of the start-up measured apart, each on its own, as the start-up
// does them: the engine's initiate (the window and the renderer, at the size
// the game takes on this display) and opening the audio device.
void StartUpParts(int w, int h, std::vector<double>& window, std::vector<double>& audio)
{
    double t0 = Now();
    HGE* engine = hgeCreate(0x180);
    engine->System_SetState(HGE_WINDOWED, true);
    engine->System_SetState(HGE_SCREENWIDTH, w);
    engine->System_SetState(HGE_SCREENHEIGHT, h);
    engine->System_SetState(HGE_FPS, HGEFPS_VSYNC);
    const bool started = engine->System_Initiate();
    window.push_back(Now() - t0);
    if (started)
        engine->System_Shutdown();
    engine->Release();
    t0 = Now();
    snd::AudioDevicePtr device = snd::OpenDevice();
    audio.push_back(Now() - t0);
}

int RunOne(const char* renderer, int startUps)
{
    std::vector<double> windowPart, audioPart;
    int gameW = 0, gameH = 0;
    std::vector<double> startUp, load, loadCpu;
    double textures = 0, beforeLoad = 0;
    for (int i = 0; i < startUps; i++) {
        if (gameW > 0)
            StartUpParts(gameW, gameH, windowPart, audioPart);
        const double t0 = Now();
        if (!StartUp()) {
            printf("%s: the engine did not start\n", renderer);
            ShutDown();
            return 1;
        }
        if (i == 0) // the program, the window, the renderer and its driver, the audio device
            beforeLoad = double(StatusKilobytes("VmRSS:")) / 1024.0;
        const double t1 = Now(), c1 = bench::Seconds(CLOCK_THREAD_CPUTIME_ID);
        gameW = hge->System_GetState(HGE_SCREENWIDTH);
        gameH = hge->System_GetState(HGE_SCREENHEIGHT);
        StartUpLoad();
        const double t2 = Now();
        loadCpu.push_back(bench::Seconds(CLOCK_THREAD_CPUTIME_ID) - c1);
        startUp.push_back(t1 - t0);
        load.push_back(t2 - t1);
        textures = TextureMegabytes();
        ShutDown();
    }
    const double peak = double(StatusKilobytes("VmHWM:")) / 1024.0;
    std::vector<double> single;
    int pictures = 0;
    for (int i = 0; i < 3; i++)
        single.push_back(DecodeOnOneThread(pictures));
    const double loadMedian = Median(load), singleMedian = Median(single);
    printf("[%s] %d start-ups, medians:\n", renderer, startUps);
    printf("[%s]   start-up (window, renderer, audio device, first pack, loading screen): %7.1f ms\n", renderer,
           Median(startUp) * 1e3);
    printf("[%s]     of which, measured apart at %dx%d: window and renderer %.1f ms, audio device %.1f ms;"
           " the rest (display modes, settings, first pack, loading screen and the first frame drawn) %.1f ms\n",
           renderer, gameW, gameH, Median(windowPart) * 1e3, Median(audioPart) * 1e3,
           (Median(startUp) - Median(windowPart) - Median(audioPart)) * 1e3);
    printf("[%s]   the loading screen's wait (deliberate, counted apart):               1000.0 ms\n", renderer);
    printf("[%s]   loading frame: %7.1f ms (longest %.1f ms, main thread's CPU %.1f ms; target at most 500 ms)\n",
           renderer, loadMedian * 1e3, *std::max_element(load.begin(), load.end()) * 1e3, Median(loadCpu) * 1e3);
    printf("[%s]   the %d pictures of the ten packs read, decrypted and decoded on one thread: %7.1f ms;"
           " loading frame / that = %.2f\n",
           renderer, pictures, singleMedian * 1e3, singleMedian > 0 ? loadMedian / singleMedian : 0);
    printf("[%s]   whole start as a player waits: %7.1f ms + the 1 s wait\n", renderer,
           (Median(startUp) + loadMedian) * 1e3);
    printf("[%s]   peak memory %.1f MiB = decoded textures %.1f MiB + %.1f MiB (target on the software path:"
           " + at most 50 MiB)\n",
           renderer, peak, textures, peak - textures);
    // On the accelerated path the engine keeps no pixels after an upload:
    // the textures counted are the driver's own copies (with Mesa's
    // llvmpipe, in this process's memory), and the start-up's share is
    // mostly the driver (its compiler and shaders).
    printf("[%s]     of the + %.1f MiB: resident before the loading frame (program, window, renderer and its driver,"
           " audio device, loading screen) %.1f MiB, the rest %.1f MiB\n",
           renderer, peak - textures, beforeLoad, peak - textures - beforeLoad);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int startUps = 5;
    const char* renderer = nullptr;
    for (int i = 1; i < argc; i++) {
        if (strncmp(argv[i], "--renderer=", 11) == 0)
            renderer = argv[i] + 11;
        else if (atoi(argv[i]) > 0)
            startUps = atoi(argv[i]);
    }
    if (!renderer) { // one process for each renderer
        const char* display = getenv("DISPLAY");
        int failed = 0;
        // "software": SDL's offscreen driver; "accelerated": the X display's
        // accelerated renderer, kept even where it rasterises on the CPU;
        // "chosen": the X display with the renderer the game itself picks
        // there, as a player starts it (on a CPU-drawn OpenGL driver, the
        // software path).
        for (const char* r : {"software", "accelerated", "chosen"}) {
            const bool onDisplay = strcmp(r, "software") != 0;
            if (onDisplay && (!display || !*display)) {
                printf("[%s] not measured: no X display (run under xvfb-run)\n", r);
                continue;
            }
            const char* environment = !onDisplay                      ? "SDL_VIDEODRIVER=offscreen "
                                      : strcmp(r, "accelerated") == 0 ? "SDL_VIDEODRIVER=x11 MWT_ACCELERATED=1 "
                                                                      : "SDL_VIDEODRIVER=x11 env -u MWT_ACCELERATED ";
            std::string command = std::string(environment) + "'/proc/" + std::to_string(getpid()) +
                                  "/exe' --renderer=" + r + " " + std::to_string(startUps);
            fflush(stdout);
            failed |= system(command.c_str()) != 0;
        }
        return failed;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    char home[] = "/tmp/mwt-bench-XXXXXX";
    if (!mkdtemp(home))
        return 1;
    setenv("HOME", home, 1);
    setenv("XDG_CONFIG_HOME", (std::string(home) + "/.config").c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    if (chdir(bench::GameDir().c_str()) != 0) {
        fprintf(stderr, "no game folder at %s\n", bench::GameDir().c_str());
        return 1;
    }
    const int rc = RunOne(renderer, startUps);
    std::string cleanup = std::string("rm -rf '") + home + "'";
    return system(cleanup.c_str()) == 0 ? rc : 1;
}
