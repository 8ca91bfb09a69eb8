/*
 * Checks when the sprite loader calls back: once for a known or an unknown reference, not at all
 * for an empty one or after the owner's lifetime has ended.
 */
#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "foundation/config/LoadSprite.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

class LoadSpriteTest : public testsupport::GameEngineFixture {};

TEST_F(LoadSpriteTest, AReferenceLoadsItsSpriteAndNoReferenceNeverCallsBack) {
    engine::Assets::Current().AddValue("Coin", std::make_shared<engine::Sprite>(engine::Sprite::Emoji("\xF0\x9F\xAA\x99")));
    engine::Lifetime owner;
    std::shared_ptr<engine::Sprite> got;
    int calls = 0;
    config::LoadSprite({"Coin"}, owner, [&](auto s) {
        got = s;
        ++calls;
    });
    config::LoadSprite({}, owner, [&](auto) { ++calls; });
    config::LoadSprite({"Missing"}, owner, [&](auto s) {
        EXPECT_EQ(s, nullptr);
        ++calls;
    });
    Step(3);
    // Coin and Missing count one call each; the empty reference adds none.
    EXPECT_EQ(calls, 2);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->key, engine::Sprite::Emoji("\xF0\x9F\xAA\x99").key);

    engine::Lifetime gone;
    bool late = false;
    config::LoadSprite({"Coin"}, gone, [&](auto) { late = true; });
    // Ended before the first step, while the callback is still to come.
    gone.End();
    Step(3);
    EXPECT_FALSE(late);
}
