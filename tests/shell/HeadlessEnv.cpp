// The shell tests always run headless: without a display and with the dummy
// audio output, even when started by hand outside the test runner.
#include <cstdlib>

namespace {

struct Headless {
    Headless()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} headless;

} // namespace
