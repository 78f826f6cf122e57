// mwt_art: draws every picture, font and particle description of the game.
//   mwt_art <packages.txt> <staging root> <game folder>
// Each pack gets the staging folder <staging root>/<pack stem>/ (the stem of
// the pack's file name, e.g. "Interface"); the window icon goes straight to
// <game folder>/Images/Mwt_Icon.png. The drawing groups are independent and
// run on threads of their own.
#include "Paint.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The stems of the pack files, in table order, from data/packages.txt.
std::vector<std::string> ReadPackStems(const std::string& table)
{
    std::ifstream in(table);
    std::vector<std::string> stems;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        size_t a = line.find('|');
        size_t b = a == std::string::npos ? a : line.find('|', a + 1);
        if (b == std::string::npos)
            continue;
        const int number = std::atoi(line.substr(0, a).c_str());
        std::string file = line.substr(a + 1, b - a - 1);
        size_t slash = file.find_last_of("\\/");
        std::string stem = file.substr(slash == std::string::npos ? 0 : slash + 1);
        size_t dot = stem.rfind('.');
        if (dot != std::string::npos)
            stem.resize(dot);
        if (number >= 0 && number < 64) {
            if ((int)stems.size() <= number)
                stems.resize(number + 1);
            stems[number] = stem;
        }
    }
    return stems;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: mwt_art <packages.txt> <staging root> <game folder>\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> stems = ReadPackStems(argv[1]);
    if (stems.size() < 10) {
        std::fprintf(stderr, "mwt_art: %s lists fewer than ten packs\n", argv[1]);
        return 1;
    }
    SetStagingFolders(argv[2], stems);
    const std::string gameDir = argv[3];
    std::filesystem::create_directories(gameDir + "/Images");

    // Heaviest first, so the long groups start at once.
    const std::vector<std::pair<const char*, std::function<void()>>> jobs = {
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
        {"icon", [&] { MakeIcon(gameDir + "/Images/Mwt_Icon.png"); }},
    };
    std::mutex failMutex;
    std::vector<std::string> failures;
    std::vector<std::thread> threads;
    for (const auto& job : jobs)
        threads.emplace_back([&job, &failMutex, &failures] {
            try {
                job.second();
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(failMutex);
                failures.push_back(std::string(job.first) + ": " + e.what());
            }
        });
    for (std::thread& t : threads)
        t.join();
    for (const std::string& f : failures)
        std::fprintf(stderr, "mwt_art: %s\n", f.c_str());
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("mwt_art: %d files drawn in %.1f s\n", SavedFileCount(), secs);
    return failures.empty() ? 0 : 1;
}
