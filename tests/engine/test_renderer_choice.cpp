// Which path draws: an OpenGL driver that rasterises on the CPU (Mesa's
// llvmpipe, softpipe, swrast) is swapped for the engine's own software path,
// unless MWT_ACCELERATED=1 keeps it; anything else keeps the accelerated
// renderer. Without a graphics device no OpenGL driver is loaded at all.
// The line the engine says about it is part of the choice.
#include "RendererFixture.h"
#include "TestSupport.h"
#include "backend.h"
#include "hge.h"
#include "internal.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(EngineRendererChoice, CpuDrawnOpenGlGoesToTheSoftwarePathUnlessKept)
{
    struct Case {
        const char* renderer; // SDL's name for the renderer it made; null: none was made
        const char* gl;       // GL_RENDERER
        const char* force;    // MWT_ACCELERATED
        bool accelerated;
        const char* log;
    };
    const Case cases[] = {
        {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", nullptr, false,
         "software (the OpenGL driver llvmpipe (LLVM 15.0.6, 256 bits) draws on the CPU)"},
        {"opengl", "softpipe", nullptr, false, "software (the OpenGL driver softpipe draws on the CPU)"},
        {"opengl", "Software Rasterizer", nullptr, false,
         "software (the OpenGL driver Software Rasterizer draws on the CPU)"},
        {"opengl", "Mesa DRI swrast", nullptr, false, "software (the OpenGL driver Mesa DRI swrast draws on the CPU)"},
        {"opengles2", "llvmpipe (LLVM 15.0.6, 256 bits)", nullptr, false,
         "software (the OpenGL driver llvmpipe (LLVM 15.0.6, 256 bits) draws on the CPU)"},
        {"opengl", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", nullptr, true,
         "accelerated (opengl, AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49))"},
        {"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "0", true,
         "accelerated (opengl, Mesa Intel(R) UHD Graphics 620 (KBL GT2))"},
        // The driver did not say what draws: kept.
        {"opengl", "", nullptr, true, "accelerated (opengl)"},
        {"opengl", nullptr, nullptr, true, "accelerated (opengl)"},
        // Not OpenGL at all: no GL string to judge by.
        {"vulkan", nullptr, nullptr, true, "accelerated (vulkan)"},
        // Kept on the CPU-drawn driver when asked for; only "1" asks.
        {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", "1", true,
         "accelerated (opengl, llvmpipe (LLVM 15.0.6, 256 bits))"},
        {"opengl", "softpipe", "1", true, "accelerated (opengl, softpipe)"},
        {"opengl", "softpipe", "yes", false, "software (the OpenGL driver softpipe draws on the CPU)"},
        {"opengl", "softpipe", "", false, "software (the OpenGL driver softpipe draws on the CPU)"},
        // No accelerated renderer (a headless driver, or it failed).
        {nullptr, nullptr, nullptr, false, "software"},
        {nullptr, nullptr, "1", false, "software"},
        {"", "llvmpipe", nullptr, false, "software"},
        // SDL's own software renderer (its render-driver hint asked for it).
        {"software", nullptr, nullptr, false, "software"},
        {"software", nullptr, "1", false, "software"},
    };
    for (const Case& c : cases) {
        const mwt_engine::RendererChoice got = mwt_engine::ChooseRenderer(c.renderer, c.gl, c.force);
        const std::string what = std::string(c.renderer ? c.renderer : "(none)") + " / " + (c.gl ? c.gl : "(null)") +
                                 " / " + (c.force ? c.force : "(unset)");
        EXPECT_EQ(got.accelerated, c.accelerated) << what;
        EXPECT_EQ(got.log, c.log) << what;
    }
}

// A graphics device an OpenGL driver could draw on, from what the device
// folder holds: without one the engine never loads an OpenGL driver.
TEST(EngineRendererChoice, AGraphicsDeviceIsADrmNvidiaOrWslNode)
{
    struct Case {
        std::vector<std::string> files; // below the device folder; "" makes no file
        bool present;
    };
    const Case cases[] = {
        {{}, false},
        {{"null", "tty0", "shm/x", "loop0"}, false},
        {{"dri/"}, false}, // the folder, empty
        {{"dri/by-path/pci-0000:00:02.0-card"}, false},
        {{"dri/card0"}, true},
        {{"dri/renderD128"}, true},
        {{"dri/card1", "dri/renderD129"}, true},
        {{"nvidia0", "nvidiactl"}, true},
        {{"nvidiactl"}, true},
        {{"dxg"}, true},
        {{"dxgkrnl"}, false},
        {{"card0", "renderD128"}, false}, // not below dri/
    };
    for (const Case& c : cases) {
        mwt_test::TempDir dev;
        std::string what;
        for (const std::string& f : c.files) {
            what += f + " ";
            if (f.back() == '/')
                std::filesystem::create_directories(dev.Path() + "/" + f);
            else
                dev.Write(f, "");
        }
        EXPECT_EQ(mwt_engine::GraphicsDevicePresent(dev.Path().c_str()), c.present) << "[" << what << "]";
    }
    EXPECT_FALSE(mwt_engine::GraphicsDevicePresent("/no/such/folder"));
}

// On a real display: the renderer the engine ends up with is the one the
// choice names, and the line on stderr says so. Under Xvfb (Mesa's
// llvmpipe) that is the software path, or the accelerated one when kept.
// Named as an accelerated variant, so that it runs with the accelerated
// pixel tests under Xvfb.
class EngineRendererChoiceOnADisplay : public ::testing::TestWithParam<mwt_test::Renderer> {};

TEST_P(EngineRendererChoiceOnADisplay, TheEngineDrawsWithTheChosenPathAndSaysSo)
{
    const char* display = getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display (DISPLAY is not set): runs under xvfb-run, as .ci/run does";
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    mwt_test::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    // A device folder with a DRM node, so that the accelerated renderer is
    // tried and judged by its GL driver, and one with none.
    mwt_test::TempDir withDevice, withoutDevice;
    withDevice.Write("dri/card0", "");
    const std::string savedFolder = mwt_engine::gDeviceFolder;
    struct Case {
        const char* force;      // MWT_ACCELERATED
        const char* renderHint; // SDL_RENDER_DRIVER: asking SDL for OpenGL by name
        bool device;
    };
    for (const Case c : {Case{nullptr, nullptr, true}, Case{"1", nullptr, true}, Case{nullptr, "opengl", true},
                         Case{"1", "opengl", true}, Case{nullptr, nullptr, false}, Case{nullptr, "opengl", false},
                         Case{"1", nullptr, false}}) {
        const char* force = c.force;
        mwt_test::ScopedEnv keep("MWT_ACCELERATED", force);
        mwt_test::ScopedEnv hint("SDL_RENDER_DRIVER", c.renderHint);
        mwt_engine::gDeviceFolder = (c.device ? withDevice : withoutDevice).Path();
        HGE* hge = hgeCreate(0x180);
        hge->System_SetState(HGE_SCREENWIDTH, 64);
        hge->System_SetState(HGE_SCREENHEIGHT, 48);
        testing::internal::CaptureStderr();
        const bool started = hge->System_Initiate();
        const std::string err = std::string("MWT_ACCELERATED=") + (force ? force : "(unset)") +
                                " SDL_RENDER_DRIVER=" + (c.renderHint ? c.renderHint : "(unset)") +
                                (c.device ? " with" : " without") +
                                " a device: " + testing::internal::GetCapturedStderr();
        ASSERT_TRUE(started) << hge->System_GetErrorMessage();
        const bool software = mwt_engine::gEngine->backend == &mwt_engine::kSoftwareBackend;
        const bool cpuDrawn =
            err.find("draw on the CPU") != std::string::npos || err.find("draws on the CPU") != std::string::npos;
        EXPECT_NE(err.find("engine: drawing "), std::string::npos) << err;
        EXPECT_EQ(software, cpuDrawn) << err;
        if (force) {
            EXPECT_FALSE(software) << err;
        } else if (!c.device) {
            EXPECT_NE(err.find("engine: drawing software (no graphics device: OpenGL would draw on the CPU)"),
                      std::string::npos)
                << err;
        }
        // Whatever the GL driver, the log line names the path taken.
        EXPECT_NE(err.find(software ? "engine: drawing software" : "engine: drawing accelerated ("), std::string::npos)
            << err;
        hge->System_Shutdown();
        hge->Release();
    }
    mwt_engine::gDeviceFolder = savedFolder;
}

INSTANTIATE_TEST_SUITE_P(Renderers, EngineRendererChoiceOnADisplay, ::testing::Values(mwt_test::Renderer::Accelerated),
                         mwt_test::RendererName);

} // namespace
