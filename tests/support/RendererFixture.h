// A fixture for tests that draw and read pixels back: every test runs once
// on each of the engine's renderer backends.
//
//   Software     SDL's offscreen driver, the engine's own rasteriser
//                (headless, as every test program starts);
//   Accelerated  SDL's X11 driver with an OpenGL renderer, on the display
//                named by DISPLAY (Xvfb with Mesa in CI). Without a display
//                this variant is skipped, with a message saying so.
//
// Use TEST_P and instantiate with MWT_RENDERER_TESTS(Fixture).
#pragma once

#include "hge.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace mwt_test {

enum class Renderer { Software, Accelerated };

class RendererFixture : public ::testing::TestWithParam<Renderer> {
protected:
    // In SetUp: makes the engine object, sets a window of w x h and
    // initiates it on this test's renderer. False when the test must not go
    // on (skipped for want of a display, or failed); `hge` is set then only
    // if it was made.
    bool StartEngine(int w, int h);
    // Shuts the engine down and releases it (if started). A fixture with a
    // TearDown of its own frees its objects first, then calls this.
    void TearDown() override;

    HGE* hge = nullptr;

private:
    bool driverChanged = false;
    bool hadDriver = false;
    std::string oldDriver;
};

std::string RendererName(const ::testing::TestParamInfo<Renderer>& info);
// How gtest (and so ctest's test names) show the parameter.
void PrintTo(Renderer r, std::ostream* out);

} // namespace mwt_test

#define MWT_RENDERER_TESTS(Fixture)                                                                                 \
    INSTANTIATE_TEST_SUITE_P(Renderers, Fixture,                                                                    \
                             ::testing::Values(mwt_test::Renderer::Software, mwt_test::Renderer::Accelerated),     \
                             mwt_test::RendererName)
