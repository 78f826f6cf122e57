// The backdrops: thirteen locations, each a 1280x768 picture shown as two
// 640x768 halves stretched from 1024x1024 textures, plus their overlays
// (light streaks, the ice bridge, the cliff and the stone ground).
//
// Every scene is drawn as vector shapes in 1280x768 picture coordinates; each
// half is rendered with a transform that stretches its 640x768 part onto the
// 1024x1024 texture, so nothing is resampled and both halves meet exactly.
// The story overlays sit on fixed picture points (gate lamps, portal, the
// ice-world glow, the lecterns, the fire creatures' ledge), and the scenes put
// their features there.
//
// This file holds the table of scenes and their texture names; the drawing
// primitives are in BackdropPaint.cpp and the scenes in one file per theme
// (BackdropGate, BackdropIce, BackdropAir, BackdropEarth).
#include "BackdropPaint.h"
#include "BackdropScenes.h"
#include "Jobs.h"

#include <string>
#include <vector>

namespace {

struct Backdrop {
    const char* name;
    backdrop::Draw draw;
    const char* left;
    const char* right;
};

} // namespace

void MakeBackdrops()
{
    using namespace backdrop;
    const std::vector<Backdrop> table = {
        {"gate", DrawGate, "Backdrops\\Gate\\Gate_1.png", "Backdrops\\Gate\\Gate_2.png"},
        {"ice world", DrawIceWorld, "Backdrops\\IceWorld\\IceWorld_1.jpg", "Backdrops\\IceWorld\\IceWorld_2.jpg"},
        {"rune stone", DrawRuneStone, "Backdrops\\RuneStone\\RuneStone_1.jpg", "Backdrops\\RuneStone\\RuneStone_2.jpg"},
        {"ice cave", DrawIcecave, "Backdrops\\Icecave\\icecave_1.png", "Backdrops\\Icecave\\icecave_2.png"},
        {"ice archives", DrawIceArchives, "Backdrops\\IceArchives\\IceArchives_1.jpg",
         "Backdrops\\IceArchives\\IceArchives_2.jpg"},
        {"air entrance", DrawAirEntrance, "Backdrops\\AirEntrance\\AirEntrance_1.jpg",
         "Backdrops\\AirEntrance\\AirEntrance_2.jpg"},
        {"air gate", DrawAirGate, "Backdrops\\AirGate\\AirGate_1.jpg", "Backdrops\\AirGate\\AirGate_2.jpg"},
        {"air hall", DrawAirHall, "Backdrops\\AirHall\\AirHall_1.jpg", "Backdrops\\AirHall\\AirHall_2.jpg"},
        {"air archives", DrawAirArchives, "Backdrops\\AirArchives\\AirArchives_1.jpg",
         "Backdrops\\AirArchives\\AirArchives_2.jpg"},
        {"forest gate", DrawForestGate, "Backdrops\\ForestGate\\ForestGate1.jpg",
         "Backdrops\\ForestGate\\ForestGate2.jpg"},
        {"clearing", DrawClearing, "Backdrops\\Clearing\\Clearing1.jpg", "Backdrops\\Clearing\\Clearing2.jpg"},
        {"mountain gate", DrawMountainGate, "Backdrops\\MountainGate\\MountainGate1.jpg",
         "Backdrops\\MountainGate\\MountainGate2.jpg"},
        {"final forest", DrawForestFinal, "Backdrops\\ForestFinal\\ForestFinal_1.jpg",
         "Backdrops\\ForestFinal\\ForestFinal_2.jpg"},
    };
    // The scenes are independent: draw them on a few threads of our own.
    std::vector<tools::Job> jobs;
    for (size_t i = 0; i < table.size(); ++i)
        jobs.push_back({table[i].name, [&table, i] {
                            SaveHalves(table[i].draw, table[i].left, table[i].right, 0.025, 100 + (uint32_t)i);
                        }});
    for (int s = 1; s <= 4; ++s)
        jobs.push_back({"streak " + std::to_string(s), [s] { MakeStreak(s); }});
    jobs.push_back({"bridge", [] {
                        SaveStretched(DrawBridge, PW, PH, 512, 512, PackBackdrops, "Backdrops\\IceWorld\\Bridge.png", 0,
                                      0, false);
                    }});
    jobs.push_back({"cliff", [] {
                        SaveStretched(DrawCliff, 640, PH, 1024, 1024, PackBackdrops,
                                      "Backdrops\\ForestFinal\\Cliff.png", 0, 0, false);
                    }});
    jobs.push_back({"stone", [] {
                        SaveStretched(DrawStone, PW, PH, 1024, 1024, PackBackdrops, "Backdrops\\ForestFinal\\Stone.jpg",
                                      0.03, 77, true);
                    }});
    tools::RunJobsOrThrow(jobs, 4);
}
