#include <gtest/gtest.h>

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

}  // namespace
