// mwt_listen [game folder] [seconds per loop]
//
// A listening check of the game's sounds through the game's own sound layer:
// every effect once, then the first seconds of every loop and piece of music.
#include "Sound.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// Exit status is 1 when no device opens or when a listed effect or stream fails to open, otherwise
// 0. Playback runs one item at a time on this thread.
int main(int argc, char** argv)
{
    const std::string dir = argc > 1 ? argv[1] : ".";
    // Text that is not a number gives 0, and then the streams are opened and started but not
    // waited for.
    const double seconds = argc > 2 ? std::atof(argv[2]) : 4.0;
    snd::AudioDevicePtr dev = snd::OpenDevice();
    if (!dev) {
        std::fprintf(stderr, "mwt_listen: no audio output device\n");
        return 1;
    }
    auto sleep = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
    const char* effects[] = {"IceXPlo_0", "IceXPlo_1", "IceXPlo_2", "Ice_CannotMove", "Alarm", "Achievement",
                             "Explosion", "Electricity", "EarthXPlo_0", "EarthXPlo_1", "EarthXPlo_2",
                             "Earth_CannotMove", "AirXPlo_0", "AirXPlo_1", "AirXPlo_2", "Air_CannotMove",
                             "Match_4", "Match_5"};
    // Counts failed effects and streams. A sound that fails to open in the three-sound signal is
    // left out without being counted here.
    int missing = 0;
    for (const char* e : effects) {
        std::string path = dir + "/Audio/Sounds/" + e + ".ogg";
        snd::OutputStreamPtr s = snd::OpenSound(dev, path.c_str(), false);
        std::printf("effect  %-18s %s\n", e, s ? "" : "(missing)");
        std::fflush(stdout);
        if (!s) {
            ++missing;
            continue;
        }
        s->play();
        while (s->isPlaying())
            sleep(0.02);
        sleep(0.25);
    }
    // The power-up-ready signal: three effects at once.
    {
        std::printf("effect  power-up ready (Earth_CannotMove + Air_CannotMove + Achievement)\n");
        // The sounds are all opened before the first one starts, so opening time does not spread
        // out their starts. The list keeps the handles until the wait below is over.
        std::vector<snd::OutputStreamPtr> chord;
        for (const char* e : {"Earth_CannotMove", "Air_CannotMove", "Achievement"})
            if (auto s = snd::OpenSound(dev, (dir + "/Audio/Sounds/" + e + ".ogg").c_str(), false))
                chord.push_back(s);
        for (auto& s : chord)
            s->play();
        sleep(1.6);
    }
    std::vector<std::string> loops = {"Audio/MainMenu.ogg", "Audio/Sounds/Nature_Loop.ogg",
                                      "Audio/Sounds/IceWorld_Loop.ogg", "Audio/Sounds/IceCave_Loop.ogg"};
    std::vector<std::string> extra;
    for (const char* sub : {"Audio/Music", "Audio/Voice"}) {
        // With an error code, a folder that cannot be opened yields an empty listing instead of an
        // exception, so it adds nothing to the missing count.
        std::error_code ec;
        for (const auto& f : std::filesystem::directory_iterator(dir + "/" + sub, ec))
            if (f.path().extension() == ".ogg")
                extra.push_back(std::string(sub) + "/" + f.path().filename().string());
    }
    // Directory order is unspecified; sorting gives the same playing order on each run, music
    // before voice.
    std::sort(extra.begin(), extra.end());
    loops.insert(loops.end(), extra.begin(), extra.end());
    for (const std::string& l : loops) {
        snd::OutputStreamPtr s = snd::OpenSound(dev, (dir + "/" + l).c_str(), true);
        std::printf("stream  %-34s %s\n", l.c_str(), s ? "" : "(missing)");
        std::fflush(stdout);
        if (!s) {
            ++missing;
            continue;
        }
        // Voice lines play once, so they may end before the time limit; the other streams repeat.
        s->setRepeat(l.find("/Voice/") == std::string::npos);
        s->play();
        for (double t = 0; t < seconds && s->isPlaying(); t += 0.05)
            sleep(0.05);
    }
    return missing ? 1 : 0;
}
