// mwt_audiogen <game folder> <voice list> [espeak-ng program]
//
// Makes every sound file of the game below <game folder>/Audio: the effects,
// the ambient loops, the music and the story's voice lines.
#include "Generator.h"
#include "Jobs.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

// Gathers the jobs of all the makers into one list, runs them on the shared job runner and turns
// the outcome into an exit code: 0 for success, 1 for a rejected voice list or a failed job, 2 for
// missing arguments. A gen::Job reports failure by returning false while the runner records
// exceptions, so a wrapper translates between them. The wrappers hold references to the jobs, the
// output path and the log mutex, so these must stay in place until RunJobs returns.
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
    // Checked before any job runs, so a bad list ends the program without making a sound file.
    if (!gen::VoiceJobs(argv[2], espeak, jobs))
        return 1;

    // The long pieces come first so the threads finish together.
    const bool verbose = std::getenv("MWT_AUDIOGEN_VERBOSE") != nullptr;
    std::mutex logLock;
    std::vector<tools::Job> work;
    for (const gen::Job& job : jobs)
        work.push_back({job.file, [&out, &job, verbose, &logLock] {
                            auto t0 = std::chrono::steady_clock::now();
                            const bool ok = job.run(out + "/" + job.file);
                            if (verbose) {
                                std::lock_guard<std::mutex> g(logLock);
                                std::printf(
                                    "  %-34s %.2f s\n", job.file.c_str(),
                                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
                            }
                            // RunJobs catches this and pairs the text with the job's name for the
                            // report below.
                            if (!ok)
                                throw std::runtime_error("not written");
                        }});
    const std::vector<tools::JobFailure> failures = tools::RunJobs(work);
    for (const tools::JobFailure& f : failures)
        std::fprintf(stderr, "mwt_audiogen: failed to make %s: %s\n", f.job.c_str(), f.message.c_str());

    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (!failures.empty())
        return 1;
    std::printf("mwt_audiogen: %zu sound files in %s (%.1f s)\n", jobs.size(), out.c_str(), secs);
    return 0;
}
