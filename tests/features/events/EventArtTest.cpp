/*
 * Checks the event art table from two sides: first the parser on a small inline document, then the
 * shipped table together with the atlas that serves its pictures. The two meet at the row key,
 * which the table looks up and the atlas takes as a sprite name, with a suffix for the background.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/SpriteAtlas.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "features/events/EventArt.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

namespace {

TEST(EventArtTableTest, RowsThatCouldNotDressAViewSafelyAreLeftOutAndUnknownKeysGetTheDefault) {
    engine::LogCapture log;
    auto table = EventArtTable::Parse(R"({
        "default": {"glyph": "*", "background": "#000000", "accent": "#FFFFFF"},
        "events": [
            {"key": "cny", "glyph": "L", "background": "#A8202C", "accent": "#F2C14E"},
            {"key": "../cny", "glyph": "X", "background": "#A8202C", "accent": "#F2C14E"},
            {"key": "", "glyph": "X", "background": "#A8202C", "accent": "#F2C14E"},
            {"key": "red", "glyph": "X", "background": "red", "accent": "#F2C14E"},
            {"key": "bare", "background": "#A8202C", "accent": "#F2C14E"},
            "cny"]})");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->events.size(), 1u);
    EXPECT_EQ(table->For("cny").glyph, "L");
    EXPECT_FLOAT_EQ(table->For("cny").background.r, 0xA8 / 255.f);
    for (const char* key : {"../cny", "red", "bare", "", "dragon"}) EXPECT_EQ(table->For(key).glyph, "*") << key;
    // Six rows go in and one stays. The path-like key, the empty key, the background that is no
    // hex colour, the missing glyph and the bare string give one error each, hence 5.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "left out"), 5);

    // Without a complete default row there is no table at all, since a lookup of an unknown key
    // has to end at that row.
    for (const char* bad : {"", "[]", "{\"events\": []}", "{\"default\": {\"glyph\": \"*\"}}"}) EXPECT_FALSE(EventArtTable::Parse(bad)) << bad;
}

class EventArtTest : public testsupport::GameEngineFixture {};

TEST_F(EventArtTest, TheShippedTableDressesTheLanternFestivalFirstAndItsAtlasHoldsGlyphAndBackgroundByKey) {
    auto table = engine::Assets::Current().Load<EventArtTable>(EventArt::TableKey);
    ASSERT_TRUE(table);
    ASSERT_FALSE(table->events.empty());
    EXPECT_EQ(table->events.front().key, "cny");
    auto atlas = engine::Assets::Current().Load<SpriteAtlas>(EventArt::AtlasKey);
    ASSERT_TRUE(atlas);
    for (const auto& e : table->events) {
        auto glyph = atlas->GetSprite(e.key);
        auto background = atlas->GetSprite(e.key + EventArt::BackgroundSuffix);
        ASSERT_TRUE(glyph && background) << e.key;
        EXPECT_EQ(glyph->key, "emoji/" + e.glyph);
        // With position 0, rfind tests only the beginning, so the gradient's colours may change
        // without breaking this.
        EXPECT_EQ(background->key.rfind("shape/gradient?from=#", 0), 0u) << background->key;
    }
    EXPECT_TRUE(atlas->GetSprite("default"));
    EXPECT_FALSE(atlas->GetSprite("../cny"));
    EXPECT_EQ(EventArt::For("../cny").key, "default");
}

}  // namespace
