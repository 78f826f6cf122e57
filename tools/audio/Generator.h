// The sound generator: every sound file the game names, made at build time.
// Each file is one job; the jobs run on several threads.
#pragma once

#include "Synth.h"

#include <functional>
#include <string>
#include <vector>

namespace gen {

struct Job {
    std::string file;                                // below the game folder, '/' separated
    std::function<bool(const std::string& path)> run; // writes the file; false on failure
};

std::vector<Job> EffectJobs();   // Audio/Sounds: the 18 effects
std::vector<Job> AmbientJobs();  // Audio/Sounds: the three ambient loops
std::vector<Job> MusicJobs();    // Audio/MainMenu.ogg and Audio/Music
// Audio/Voice: one job per line of the voice list ("<file name>|<text>" or
// "<file name>|<text>|<espeak voice>"); false with a message when the list is
// malformed.
bool VoiceJobs(const std::string& listFile, const std::string& espeak, std::vector<Job>& jobs);

} // namespace gen
