#include <gtest/gtest.h>

#include "engine/Clipboard.h"
#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"

// Without a window (headless, or drawing off screen) the text stays with the engine, so a test reads back
// what the game copied; a new engine starts empty.
TEST(Clipboard, WithoutAWindowTheTextStaysInMemoryForTheRun) {
    {
        engine::Engine engine;
        engine.Module<engine::RenderSystem>().SetBackend(engine::MakeNullBackend({540, 960}));
        EXPECT_EQ(engine::Clipboard::Current().GetText(), "");
        engine::Clipboard::Current().SetText("player-42");
        EXPECT_EQ(engine::Clipboard::Current().GetText(), "player-42");
        engine::Clipboard::Current().SetText("");
        EXPECT_EQ(engine::Clipboard::Current().GetText(), "");
        engine::Clipboard::Current().SetText("again");
    }
    engine::Engine next;
    EXPECT_EQ(engine::Clipboard::Current().GetText(), "");
}
