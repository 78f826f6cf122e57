// mwt_art: draws every picture, font and particle description of the game.
//   mwt_art <staging root> <game folder>
// Each pack of the pack table gets the staging folder <staging root>/<pack
// stem>/ (the stem of the pack's file name, e.g. "Interface"); the window icon
// goes straight to <game folder>/Images/Mwt_Icon.png. The drawing groups are
// independent jobs on a pool of threads; every group that fails is listed and
// the generator exits with 1.
#include "Jobs.h"
#include "PackStem.h"
#include "Paint.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

static_assert(PackageCount > PackCharacters, "the pack table lists fewer packs than the generator draws");

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mwt_art <staging root> <game folder>\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> stems;
    for (const PackageRow& row : PackageTable)
        stems.push_back(tools::PackStem(row.File));
    SetStagingFolders(argv[1], stems);
    const std::string gameDir = argv[2];

    // Heaviest first, so the long groups start at once.
    const std::vector<tools::Job> jobs = {
        {"backdrops", MakeBackdrops},
        {"particles", MakeParticles},
        {"interface", MakeInterface},
        {"characters", MakeCharacters},
        {"loading screen", MakeLoadingScreen},
        {"tutorials", MakeTutorials},
        {"trophies", MakeTrophies},
        {"logos", MakeLogos},
        {"elements", MakeElements},
        {"fonts", MakeFonts},
        {"icon",
         [&] {
             std::filesystem::create_directories(gameDir + "/Images");
             MakeIcon(gameDir + "/Images/Mwt_Icon.png");
         }},
    };
    const std::vector<tools::JobFailure> failures = tools::RunJobs(jobs);
    for (const tools::JobFailure& f : failures)
        std::fprintf(stderr, "mwt_art: %s: %s\n", f.job.c_str(), f.message.c_str());
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("mwt_art: %d files drawn in %.1f s\n", SavedFileCount(), secs);
    if (!failures.empty())
        std::fprintf(stderr, "mwt_art: %zu failures\n", failures.size());
    return failures.empty() ? 0 : 1;
}
