// The start-up load: the loading frame's work (the nine packs, every
// texture, sprite, font and animation, the windows, the 18 effects, the menu
// music and ambient loop, the backdrops, the menu and the play field), timed
// over whole start-ups, with the peak memory after it.
//
// Runs in the game folder (MWT_GAME_DIR, else ../run beside this program),
// headless, with the save folder in a scratch home.
#include "BenchRenderers.h"
#include "main.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// VmHWM of /proc/self/status in kilobytes.
long PeakKilobytes()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return atol(line.c_str() + 6);
    return -1;
}

void BM_StartUpLoad(benchmark::State& state)
{
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!StartUp()) {
            state.SkipWithError("the engine did not start");
            ShutDown();
            break;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        StartUpLoad();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        if (seconds > longest)
            longest = seconds;
        ShutDown();
        state.ResumeTiming();
    }
    state.counters["longest_s"] = longest;
    state.counters["VmHWM_MB"] = double(PeakKilobytes()) / 1024.0;
    printf("start-up load: longest %.3f s, peak memory after it %.1f MB (target: under 1.5 s)\n", longest,
           double(PeakKilobytes()) / 1024.0);
}
BENCHMARK(BM_StartUpLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    bench::GameRun run;
    if (!run.Ready())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
