// mwt_audiogen <game folder> <voice list> [espeak-ng program]
//
// Makes every sound file of the game below <game folder>/Audio: the effects,
// the ambient loops, the music and the story's voice lines.
#include "Generator.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mwt_audiogen <game folder> <voice list> [espeak-ng program]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string espeak = argc > 3 ? argv[3] : "espeak-ng";
    auto begin = std::chrono::steady_clock::now();

    std::vector<gen::Job> jobs;
    for (auto* make : {gen::MusicJobs, gen::AmbientJobs, gen::EffectJobs})
        for (gen::Job& j : make())
            jobs.push_back(std::move(j));
    if (!gen::VoiceJobs(argv[2], espeak, jobs))
        return 1;

    // The long pieces come first so the threads finish together.
    std::atomic<size_t> next{0};
    std::atomic<int> failed{0};
    std::mutex logLock;
    const bool verbose = std::getenv("MWT_AUDIOGEN_VERBOSE") != nullptr;
    auto worker = [&] {
        for (size_t i; (i = next++) < jobs.size();) {
            auto t0 = std::chrono::steady_clock::now();
            bool ok = jobs[i].run(out + "/" + jobs[i].file);
            if (verbose) {
                std::lock_guard<std::mutex> g(logLock);
                std::printf("  %-34s %.2f s\n", jobs[i].file.c_str(),
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            }
            if (!ok) {
                std::lock_guard<std::mutex> g(logLock);
                std::fprintf(stderr, "mwt_audiogen: failed to make %s\n", jobs[i].file.c_str());
                ++failed;
            }
        }
    };
    unsigned n = std::max(1u, std::min(std::thread::hardware_concurrency(), unsigned(jobs.size())));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t)
        threads.emplace_back(worker);
    for (std::thread& t : threads)
        t.join();

    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (failed > 0)
        return 1;
    std::printf("mwt_audiogen: %zu sound files in %s (%.1f s)\n", jobs.size(), out.c_str(), secs);
    return 0;
}
