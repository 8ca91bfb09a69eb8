#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/Log.h"
#include "engine/render/RendererChoice.h"

namespace {

TEST(RendererChoice, SoftwareRasterisersAreToldFromGpus) {
    const struct {
        const char* gl;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"Gallium 0.4 on softpipe", true},
        {"Software Rasterizer (swrast)", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::IsSoftwareGlRenderer(c.gl), c.software) << c.gl;
}

TEST(RendererChoice, OnlyTheThreeNamesAreRead) {
    EXPECT_EQ(engine::ParseRendererChoice("auto"), engine::RendererChoice::Auto);
    EXPECT_EQ(engine::ParseRendererChoice("software"), engine::RendererChoice::Software);
    EXPECT_EQ(engine::ParseRendererChoice("accelerated"), engine::RendererChoice::Accelerated);
    for (const char* bad : {"", "Software", "gpu", "software "}) EXPECT_FALSE(engine::ParseRendererChoice(bad)) << bad;
}

// SDL's display-less driver offers only its software renderer: asked for the accelerated one, a window takes
// the software one and says so in one line; asked for software, it says nothing; left to choose, one line says
// why it took software (no GPU device, or no accelerated renderer), never two.
TEST(RendererChoice, AWindowFallsBackToTheRendererTheMachineHasWithOneLine) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    const bool dummy = std::string_view(SDL_GetCurrentVideoDriver()) == "dummy";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!dummy) GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy, which has no accelerated renderer";
    const struct {
        engine::RendererChoice asked;
        int fallbackLines;  // accelerated asked for: that very line
        int choiceLines;    // lines saying which renderer the window took
    } cases[] = {{engine::RendererChoice::Accelerated, 1, 1},
                 {engine::RendererChoice::Software, 0, 0},
                 {engine::RendererChoice::Auto, -1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.asked));
        engine::LogCapture log;
        auto window = engine::MakeWindowBackend("test", {40, 30}, c.asked);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->Name(), "window (software)");
        if (c.fallbackLines >= 0)
            EXPECT_EQ(log.Count("no accelerated renderer; using the software renderer"), c.fallbackLines);
        EXPECT_EQ(log.Count("; using the "), c.choiceLines);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

}  // namespace
