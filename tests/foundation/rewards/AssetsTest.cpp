/*
 * Checks the helpers that reward screens use to find and show assets: keyframe lookups, a fill
 * bar, and components that load a prefab or a sprite by key. The keyframe tests are plain calls,
 * while the others run in the engine fixture. The loaders build the full key from prefix, key and
 * suffix, work asynchronously and may fall back to another asset. Their tests therefore start a
 * load, drop the returned task with Forget, step a few frames and only then look at the object,
 * sprite or log.
 */
#include <gtest/gtest.h>

#include "app/SpriteAtlas.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "features/events/EventDataService.h"
#include "foundation/assets/AddressableObject.h"
#include "foundation/assets/AddressableSprite.h"
#include "foundation/assets/AddressableSpriteRenderer.h"
#include "foundation/assets/AnimationModeExtensions.h"
#include "foundation/assets/FillObject.h"
#include "sdk/liveops/ConfigService.h"
#include "support/GameEngineFixture.h"

using namespace engine;
using namespace kinloom;

namespace {

using Nodes = std::vector<AnimationNode<int>>;

TEST(KeyframesTest, FloorAndCeilingBetweenAndOutsideTheKeyframes) {
    // The value climbs from 0 to 10 over the time 0 to 1, so 0.55 gives 5.5: floor 5, ceiling 6.
    // Times outside the range take the value of the nearest end, as 2 gives 10 and -1 gives 0.
    const Nodes ramp{{0, 0}, {10, 1}};
    struct Case {
        float time;
        int floor, ceil;
    } cases[] = {
        {0.55f, 5, 6}, {2, 10, 10}, {-1, 0, 0}, {0, 0, 0}, {1, 10, 10},
        // Single precision: 0.3 of 10 is exactly 3, not a hair above it.
        {0.3f, 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnimationModeExtensions::AnimationValueFloor<int>(ramp, c.time), c.floor) << c.time;
        EXPECT_EQ(AnimationModeExtensions::AnimationValueCeil<int>(ramp, c.time), c.ceil) << c.time;
    }
    // 0.75 lies halfway between the keyframes at 0.5 and 1, so the value is 2 + 0.5 * (8 - 2) = 5.
    const Nodes steps{{0, 0}, {2, 0.5f}, {8, 1}};
    EXPECT_EQ(AnimationModeExtensions::AnimationValueFloor<int>(steps, 0.75f), 5);
    // With a single keyframe there is no pair to blend, and its value holds at other times too.
    EXPECT_EQ(AnimationModeExtensions::AnimationValueFloor<int>(Nodes{{7, 0.5f}}, 0.9f), 7);
}

TEST(KeyframesTest, MinMaxTakesTheFirstOfEqualTimes) {
    // Two nodes share time 0 and two share time 1, so the value tells which of the equals was
    // picked. Outside the range both halves of the pair are the same node.
    const Nodes nodes{{1, 0}, {2, 0}, {3, 1}, {4, 1}};
    auto before = AnimationModeExtensions::GetMinMax<int>(nodes, -1);
    EXPECT_EQ(before.first.Value, 1);
    EXPECT_EQ(before.second.Value, 1);
    auto after = AnimationModeExtensions::GetMinMax<int>(nodes, 5);
    EXPECT_EQ(after.first.Value, 3);
    EXPECT_EQ(after.second.Value, 3);
    auto between = AnimationModeExtensions::GetMinMax<int>(nodes, 0.5f);
    EXPECT_EQ(between.first.Value, 2);  // the last at or before
    EXPECT_EQ(between.second.Value, 3);  // the first after
    // (5 - 2) / (4 - 2) = 1.5: the result is not clamped to 1. With equal bounds that division
    // would be by zero, and the value 5 comes back instead.
    EXPECT_FLOAT_EQ(AnimationModeExtensions::MappedValue(2, 4, 5), 1.5f);
    EXPECT_FLOAT_EQ(AnimationModeExtensions::MappedValue(2, 2, 5), 5);
}

class RewardAssetsTest : public testsupport::GameEngineFixture {
protected:
    SceneObject& Ui(std::string name, SceneObject* parent = nullptr) { return SceneObject::CreateUI(std::move(name), parent); }
};

TEST_F(RewardAssetsTest, FillBarIsClampedAndNeverNarrowerThanItsMinimum) {
    auto& root = Ui("Bar");
    root.GetRectTransform()->SetSizeDelta({400, 40});
    auto& inner = Ui("Fill", &root);
    // Anchored to the left edge at full height, the fill starts 0 wide and keeps the bar's height
    // of 40.
    inner.GetRectTransform()->SetAnchors({0, 0}, {0, 1});
    inner.GetRectTransform()->SetSizeDelta({0, 0});
    auto& fill = root.AddComponent<FillObject>();
    fill.fillObject = inner.GetRectTransform();
    fill.minValue = 0.1f;
    // The minimum affects only the drawn width: a fill of 0 still reports 0 but is 0.1 * 400 = 40
    // wide. 1.5 is cut to 1 and gives 400; -2 is raised to 0 and again gives 40.
    struct Case {
        float fill, amount, width;
    } cases[] = {{1.5f, 1, 400}, {0, 0, 40}, {0.5f, 0.5f, 200}, {-2, 0, 40}};
    for (const auto& c : cases) {
        fill.SetFill(c.fill);
        EXPECT_FLOAT_EQ(fill.FillAmount(), c.amount) << c.fill;
        EXPECT_FLOAT_EQ(inner.GetRectTransform()->GetSize().x, c.width) << c.fill;
        EXPECT_FLOAT_EQ(inner.GetRectTransform()->GetSize().y, 40) << c.fill;
    }
}

class AddressableObjectTest : public RewardAssetsTest {
protected:
    void SetUp() override {
        // A bare "banner" exists beside the prefixed one, so a test can tell which of the two was
        // built. The badge exists only with its prefix.
        for (std::string key : {"ev_banner", "banner", "ev_badge"})
            GetEngine().GetRegistry().AddPrefab({key, [this, key](SceneObject&) { ++built[key]; }});
        holder = &Create("Holder");
        loader = &holder->AddComponent<AddressableObject>();
        loader->parent = &holder->GetTransform();
        loader->keyPrefix = "ev_";
    }
    int Children() const { return holder->GetTransform().ChildCount(); }

    // Counts builds by full prefab key, whereas the loader reports the key without prefix.
    std::map<std::string, int> built;
    SceneObject* holder = nullptr;
    AddressableObject* loader = nullptr;
};

TEST_F(AddressableObjectTest, TheSameKeyInstantiatesOnceAnotherKeyReplacesIt) {
    loader->SetObject("banner").Forget();
    Step(3);
    // The key is already loaded, so this second call must keep the object and build nothing.
    loader->SetObject("banner").Forget();
    Step(3);
    EXPECT_EQ(built["ev_banner"], 1);
    EXPECT_EQ(loader->InstantiatedKey(), "banner");
    SceneObject* first = loader->InstantiatedObj();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetParent(), holder);

    int told = 0;
    // Added after the banner was loaded, so it hears only of the badge. The new object carries the
    // full prefab key as its name.
    loader->InstantiatedObject.Add(*holder, [&](SceneObject& o) { told += o.GetName() == "ev_badge"; });
    loader->SetObject("badge").Forget();
    Step(3);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(loader->InstantiatedKey(), "badge");
    EXPECT_EQ(Children(), 1);
}

TEST_F(AddressableObjectTest, OverlappingLoadsLeaveExactlyOneObject) {
    for (auto [a, b] : {std::pair{"banner", "badge"}, std::pair{"badge", "badge"}}) {
        loader->SetObject(a).Forget();
        // No step between the two calls, so the second request arrives before any frame has passed
        // for the first. The later key has to win, with no leftover child.
        loader->SetObject(b).Forget();
        Step(4);
        EXPECT_EQ(Children(), 1) << a << " then " << b;
        EXPECT_EQ(loader->InstantiatedKey(), b);
    }
}

TEST_F(AddressableObjectTest, FallbackToTheBareKeyAndTheErrorWhenNothingIsFound) {
    loader->keyPrefix = "xx_";
    loader->keySuffix = "_big";
    LogCapture log;
    loader->SetObject("banner").Forget();
    Step(4);
    EXPECT_EQ(Children(), 0);
    EXPECT_TRUE(log.Contains("No Object with key xx_banner_big found, fix AddressableObject"));

    loader->fallback = true;
    // The same key as in the failed attempt is tried again, so a failure must not count as loaded.
    // "xx_banner_big" is still missing, and the bare "banner" is used.
    loader->SetObject("banner").Forget();
    Step(4);
    EXPECT_EQ(built["banner"], 1);
    EXPECT_EQ(Children(), 1);

    CancelSource cancel;
    loader->SetObject("badge", cancel.Token()).Forget();
    cancel.Cancel();
    Step(4);
    EXPECT_EQ(loader->InstantiatedKey(), "");  // the old object went; the cancelled load made none
    EXPECT_EQ(built["ev_badge"], 0);
}

class AddressableSpriteTest : public RewardAssetsTest {
protected:
    void SetUp() override {
        auto atlas = std::make_shared<SpriteAtlas>();
        // The same event name has a different picture with and without the prefix, so the sprite
        // shown tells which lookup succeeded.
        atlas->Add("icon_xmas", Sprite::Emoji("🎄"));
        atlas->Add("xmas", Sprite::Emoji("⛄"));
        Assets::Current().AddValue<SpriteAtlas>("event_icons", atlas);
        // The service is shared by the whole process. It is reset before and after each test so
        // that registered models do not leak into the next one.
        sdk::liveops::ConfigService::ResetInstance();
    }
    void TearDown() override {
        RewardAssetsTest::TearDown();
        sdk::liveops::ConfigService::ResetInstance();
    }
    // An active calendar event whose key is "xmas".
    void StartCalendarEvent() {
        auto& models = sdk::liveops::ConfigService::Instance().Models();
        // The live event refers to its data by id "d1", and the key "xmas" sits in that data, not
        // in the event.
        models.SetDocument(Json::parse(R"({"models": {
            "EventData": [{"id": "d1", "EventType": 1, "EventKey": "xmas"}],
            "LiveGameEvent": [{"id": "e1", "Name": "Xmas", "EventData": "d1"}]}})"));
        models.Register<config::EventData>("EventData");
        auto events = models.Register<config::LiveGameEvent>("LiveGameEvent");
        auto service = std::make_shared<EventDataService>();
        service->SetActiveEvents(events);
        EventDataService::Install(service);
    }
    // Works for the image and the sprite renderer component alike, as both have these fields. With
    // this prefix the key "xmas" looks up "icon_xmas".
    template <class T>
    T& Make(SceneObject& o) {
        auto& a = o.AddComponent<T>();
        a.address = "event_icons";
        a.keyPrefix = "icon_";
        return a;
    }
};

TEST_F(AddressableSpriteTest, AnEmptyKeyTakesTheRunningEventsKey) {
    // The case without an event must come first, because a started event stays active for the rest
    // of the test.
    for (bool running : {false, true}) {
        if (running) StartCalendarEvent();
        auto& o = Ui(running ? "With" : "Without");
        auto& image = o.AddComponent<ui::Image>();
        auto& a = Make<AddressableSprite>(o);
        a.image = image;
        // No SetImage call follows: the component loads by itself during the steps, with its key
        // left empty.
        a.autoInit = true;
        a.eventType = config::EventType::CalendarEvent;
        Step(4);
        EXPECT_EQ(image.GetSprite(), running ? Sprite::Emoji("🎄") : Sprite{}) << running;
    }
}

TEST_F(AddressableSpriteTest, FallbacksAndMissingSprites) {
    LogCapture log;
    auto& o = Ui("Icon");
    auto& image = o.AddComponent<ui::Image>();
    auto& a = Make<AddressableSprite>(o);
    a.image = image;
    a.keySuffix = "_big";
    a.SetImage("snow").Forget();
    Step(3);
    EXPECT_TRUE(log.Contains("No Sprite for event_icons with key icon_snow_big found, fix AddressableSprite"));
    a.keySuffix = "";
    a.keyPrefix = "none_";
    a.fallback = true;
    // "none_xmas" is not in the atlas, so the bare "xmas" supplies the snowman.
    a.SetImage("xmas").Forget();
    Step(3);
    EXPECT_EQ(image.GetSprite(), Sprite::Emoji("⛄"));

    auto& w = Create("World");
    auto& renderer = w.AddComponent<SpriteRenderer>();
    auto& r = Make<AddressableSpriteRenderer>(w);
    r.image = renderer;
    r.turnOffIfNull = true;
    // The message logged above would also match the check below. With turnOffIfNull a missing
    // sprite hides the renderer and is not reported as an error.
    log.Clear();
    r.SetImage("snow").Forget();
    Step(3);
    EXPECT_FALSE(renderer.IsEnabled());
    EXPECT_FALSE(log.Contains("fix AddressableSprite"));

    // The fallback icon comes before the bare key, and the fallback colour goes on either sprite.
    r.fallback = true;
    r.fallbackIcon = Sprite::Emoji("❄");
    r.fallbackColor = Color(1, 0, 0, 1);
    r.SetImage("xmas").Forget();
    Step(3);
    EXPECT_EQ(renderer.GetSprite(), Sprite::Emoji("🎄"));
    EXPECT_EQ(renderer.GetColor(), Color(1, 0, 0, 1));
    r.SetImage("snow").Forget();
    Step(3);
    EXPECT_EQ(renderer.GetSprite(), Sprite::Emoji("❄"));
}

}  // namespace
