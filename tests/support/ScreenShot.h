#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

namespace testsupport {

// Saves the frame where KINLOOM_KEEP_SHOTS says (to look at), else in `dir`; expects it not blank and every
// text on screen drawn with glyphs of its language (of those `drawn` picks, where given: a run with views built
// but hidden keeps texts of other scripts in them).
inline void ExpectShot(engine::Engine& engine, const TempDir& dir, const std::string& name,
                       const std::function<bool(const engine::ui::Text&)>& drawn = {}) {
    const char* keep = std::getenv("KINLOOM_KEEP_SHOTS");
    const std::string file = keep ? std::string(keep) + "/" + name : (dir / name).string();
    ASSERT_TRUE(engine.Module<engine::RenderSystem>().SaveScreenshot(file));
    auto png = PngImage::Load(file);
    ASSERT_FALSE(png.Empty());
    EXPECT_GT(png.ColourCount(3), 300u) << name;
    auto& fonts = engine.Module<engine::FontSet>();
    for (auto* text : engine.GetWorld().FindObjectsOfType<engine::ui::Text>()) {
        if (!text->GetText().empty() && (!drawn || drawn(*text))) {
            EXPECT_TRUE(engine::MissingGlyphs(fonts, text->GetText(), text->GetStyle()).empty()) << text->GetText();
        }
    }
}

// The same for a run on the null backend: the drawing backend stands in for the one frame `step` draws.
template <class Step>
inline void ExpectShotOfOneDrawnFrame(engine::Engine& engine, const TempDir& dir, const std::string& name, engine::PixelSize size, Step step) {
    auto& render = engine.Module<engine::RenderSystem>();
    render.SetBackend(engine::MakeOffscreenBackend(size));
    step();
    ExpectShot(engine, dir, name);
    render.SetBackend(engine::MakeNullBackend(size));
}

}  // namespace testsupport
