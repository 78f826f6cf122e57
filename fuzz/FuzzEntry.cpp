// The libFuzzer entry of one harness program; MWT_FUZZ_TARGET names the
// harness function (see FuzzTargets.h).
#include "FuzzTargets.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Headless, as the tests run; a display or a sound card would only slow
    // every input down.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return MWT_FUZZ_TARGET(data, size);
}
