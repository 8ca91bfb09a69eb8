#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/UrlOpener.h"
#include "engine/render/RenderSystem.h"

// Headless, an address is recorded instead of opened; anything but a plain https address (another scheme,
// a space or control character that a desktop opener could split or misread) is refused and not recorded.
TEST(UrlOpener, RecordsHttpsAddressesAndRefusesTheRest) {
    engine::Engine engine;
    engine.Module<engine::RenderSystem>().SetBackend(engine::MakeNullBackend({540, 960}));
    auto& opener = engine::UrlOpener::Current();
    EXPECT_TRUE(opener.Open("https://example.org/privacy"));
    for (const char* bad : {"http://example.org", "file:///etc/passwd", "https://", "https://a b", "https://a\nb",
                            "--help https://x", "javascript:alert(1)", ""})
        EXPECT_FALSE(opener.Open(bad)) << bad;
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://example.org/privacy"});
}
