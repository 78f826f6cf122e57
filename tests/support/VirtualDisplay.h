// An X server of a given size (Xvfb) for end-to-end runs in the layouts that
// the headless driver cannot give, started for one test and ended with it.
#pragma once

#include <string>
#include <sys/types.h>

namespace mwt_test {

class VirtualDisplay {
public:
    // Starts Xvfb with one screen of W x H x 24; Name() is empty when no
    // server could be started (no Xvfb installed, or none came up in time).
    VirtualDisplay(int W, int H);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    // ":<number>", for DISPLAY.
    const std::string& Name() const { return display; }

private:
    pid_t pid = -1;
    std::string display;
};

} // namespace mwt_test
