/*
 * Checks how sprites are fetched by name from an atlas that loads over several frames. The fixture
 * registers an atlas whose loader counts its runs; the tests make requests, step frames until
 * these finish, and compare the count. Together they show that requests share one load, that a
 * loaded atlas answers without waiting, and that a failed load is tried again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/AtlasAddressableRef.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

namespace {

// An atlas "test_atlas" whose loads are counted: "gold" is stored as "gold(Clone)", "plate" as it is.
class AtlasAddressableRefTest : public testsupport::GameEngineFixture {
protected:
    AtlasAddressableRefTest() {
        // The loader runs when the atlas is really loaded, not here, so `loads` counts loads and
        // not requests.
        engine::Assets::Current().Add<SpriteAtlas>("test_atlas", [this] {
            ++loads;
            auto atlas = std::make_shared<SpriteAtlas>();
            atlas->Add("gold(Clone)", engine::Sprite::Shape("shape/outline?r=30&w=10"));
            atlas->Add("plate", engine::Sprite::Shape("shape/rounded?r=8"));
            return atlas;
        });
    }
    int loads = 0;
};

TEST_F(AtlasAddressableRefTest, RequestsInOneFrameShareOneLoadAndFindSpritesByName) {
    auto gold = AtlasAddressableRef::LoadSprite(GetEngine(), "test_atlas", "gold");
    auto plate = AtlasAddressableRef::LoadSprite(GetEngine(), AtlasAddress("test_atlas", "plate"));
    auto missing = AtlasAddressableRef::LoadSprite(GetEngine(), "test_atlas", "silver");
    // All three requests are made before a frame is stepped, so the load is still open and can be
    // shared.
    EXPECT_FALSE(AtlasAddressableRef::IsLoaded("test_atlas"));
    ASSERT_TRUE(StepUntil([&] { return gold.IsDone() && plate.IsDone() && missing.IsDone(); }, 10));
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(AtlasAddressableRef::IsLoaded("test_atlas"));
    EXPECT_EQ(gold.Result()->key, "shape/outline?r=30&w=10") << "found without its (Clone) suffix";
    EXPECT_EQ(plate.Result()->key, "shape/rounded?r=8");
    // An unknown name in a good atlas ends normally with no sprite. Only an atlas that cannot load
    // makes the request fault, as the next test shows.
    EXPECT_EQ(missing.Result(), std::nullopt);

    // Names are cut while loading, so "gold(Clone)" is now known only as "gold".
    auto again = AtlasAddressableRef::LoadSprite(GetEngine(), "test_atlas", "gold(Clone)");
    EXPECT_TRUE(again.IsDone()) << "a loaded atlas answers at once";
    EXPECT_EQ(again.Result(), std::nullopt) << "only the cut name is kept";
    EXPECT_EQ(loads, 1);
}

TEST_F(AtlasAddressableRefTest, PreloadLoadsOnceAndAFailedAtlasLoadsAgainLater) {
    auto first = AtlasAddressableRef::PreloadAtlasAsync(GetEngine(), "test_atlas");
    auto second = AtlasAddressableRef::PreloadAtlasAsync(GetEngine(), "test_atlas");
    // Done does not mean loaded here: the second call does not wait for the load in progress, so
    // the test steps on the first one.
    EXPECT_TRUE(second.IsDone()) << "already loading: returns at once";
    ASSERT_TRUE(StepUntil([&] { return first.IsDone(); }, 10));
    EXPECT_TRUE(AtlasAddressableRef::IsLoaded("test_atlas"));
    EXPECT_EQ(loads, 1);

    // The loader holds a reference to this local, so it may run only while the test body does.
    int broken = 0;
    engine::Assets::Current().Add<SpriteAtlas>("broken_atlas", [&] {
        ++broken;
        // A null pointer is how a loader reports that it failed.
        return std::shared_ptr<SpriteAtlas>();
    });
    engine::LogCapture log;
    auto preload = AtlasAddressableRef::PreloadAtlasAsync(GetEngine(), "broken_atlas");
    ASSERT_TRUE(StepUntil([&] { return preload.IsDone(); }, 10));
    EXPECT_TRUE(log.Contains("Could not load atlas broken_atlas"));
    auto sprite = AtlasAddressableRef::LoadSprite(GetEngine(), "broken_atlas", "x");
    ASSERT_TRUE(StepUntil([&] { return sprite.IsDone(); }, 10));
    EXPECT_TRUE(sprite.IsFaulted());
    // One load came from the preload and one from the sprite request, so the failure was not kept
    // as an answer.
    EXPECT_EQ(broken, 2);
    EXPECT_FALSE(AtlasAddressableRef::IsLoaded("broken_atlas"));
}

}  // namespace
