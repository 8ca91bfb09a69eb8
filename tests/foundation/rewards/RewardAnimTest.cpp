/*
 * Plays the reward animations frame by frame: icons burst out of a chest, fly to a counter in the
 * header, and the counter runs up to its new number. The fixture builds a screen with two counters
 * and two spawners that put their icons under one shared panel, which is where the tests look for
 * them. Timings are checked by stepping 60 frames to the second and noting the frame in which an
 * icon first changes. The last test renders a picture and looks for coin-coloured pixels.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/RectTransform.h"
#include "engine/Registry.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/PopupShots.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/rewards/CoinHeaderView.h"
#include "foundation/ui/rewards/CurrencyTweener.h"
#include "foundation/ui/rewards/RewardAnimUtil.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItem.h"
#include "support/GameEngineFixture.h"

using namespace engine;
using namespace kinloom;

namespace {

// A reward screen: a header with the coin and hammer counters, a chest the icons pop out of, and the
// spawners that make the icons under the screen.
class RewardAnimTest : public testsupport::GameEngineFixture {
protected:
    void SetUp() override {
        // A fixed seed, so that anything drawn from the engine's random numbers repeats from run
        // to run.
        engine::Engine::Current().SeedRandom(7);
        for (auto [key, emoji] : {std::pair{"coin_icon", "🪙"}, std::pair{"hammer_icon", "🔨"}}) {
            // The callback runs when an icon is spawned, long after this loop has ended, so it
            // takes the emoji by value. It also wires the effect to its own rect, which the
            // animations work on.
            GetEngine().GetRegistry().AddPrefab({.key = key, .build = [emoji](SceneObject& root) {
                root.GetRectTransform()->SetSizeDelta({72, 72});
                root.AddComponent<ui::Image>().SetSprite(Sprite::Emoji(emoji));
                root.AddComponent<SpawnEffect>()._rectTransform = root.GetRectTransform();
            }, .uiRoot = true});
        }
        screen = &SceneObject::CreateUI("Screen");
        screen->AddComponent<Canvas>();
        // The names given in this tree are looked up again below and in the helpers. Renaming a
        // node here means changing them too, since the results are used without a null check.
        ui::ViewBuilder(*screen)
            .Image("Backdrop", Color::FromBytes(92, 120, 190)).Stretch()
            .Panel("Header", Color::FromBytes(40, 52, 96)).Top(120)
                .Panel("Coins").Anchor({1, 0.5f}).Pos({-140, 0}).Size({220, 80}).Group()
                    .Image("CoinIcon", Sprite::Emoji("🪙")).Anchor({0, 0.5f}).Pos({40, 0}).Size({70, 70})
                    .Text("CoinText", "100", 40).Stretch({.left = 84}).Color(Color::White())
                .End()
                .Panel("Hammers").Anchor({0, 0.5f}).Pos({140, 0}).Size({220, 80}).Group()
                    .Image("HammerIcon", Sprite::Emoji("🔨")).Anchor({0, 0.5f}).Pos({40, 0}).Size({70, 70})
                    .Text("HammerText", "3", 40).Stretch({.left = 84}).Color(Color::White())
                .End()
            .End()
            .Image("Chest", Sprite::Emoji("🎁")).Anchor({0.5f, 0.5f}).Pos({0, -200}).Size({200, 200})
            .Panel("Flying").Stretch()
            .End();
        coins = &MakeCounter("Coins", "CoinIcon", "CoinText", 100);
        hammers = &MakeCounter("Hammers", "HammerIcon", "HammerText", 3);
        coinSpawner = &MakeSpawner("coin_icon");
        hammerSpawner = &MakeSpawner("hammer_icon");
        chest = &ui::FindInView(*screen, "Chest")->GetTransform();
        Step();
    }
    // Sets the number without animation. The tests count on these starting values, 100 coins and 3
    // hammers.
    CurrencyView& MakeCounter(const char* name, const char* icon, const char* text, int value) {
        auto& view = ui::FindInView(*screen, name)->AddComponent<CurrencyView>();
        view._iconRectTransform = ui::FindInView(*screen, icon)->GetRectTransform();
        view._currencyText = ui::FindInView<ui::Text>(*screen, text);
        view.ImmediateValue(value);
        return view;
    }
    // The key must already be registered, as the found prefab is dereferenced directly. Both
    // spawners share the "Flying" parent, so Icons() returns the icons of either.
    SpawnExplodeSpawner& MakeSpawner(const char* key) {
        auto& spawner = screen->AddComponent<SpawnExplodeSpawner>();
        spawner._spawnEffectTemplate = *GetEngine().GetRegistry().FindPrefab(key);
        spawner._parentTransform = &ui::FindInView(*screen, "Flying")->GetTransform();
        return spawner;
    }
    // The player's object is named after the clip, and Played() later counts by the same clip id.
    OneShotAudioPlayer& Sound(const char* clip) {
        auto& o = SceneObject::Create(clip);
        auto& source = o.AddComponent<AudioSource>();
        source.SetClip(clip);
        auto& player = o.AddComponent<OneShotAudioPlayer>();
        player._audioSource = source;
        return player;
    }
    // Counts everything in the audio module's list of played sounds, not only what the last step
    // added.
    static int Played(std::string_view clip) {
        int n = 0;
        for (const auto& p : Audio::Current().Played()) n += p.id == clip;
        return n;
    }
    // A landed icon can still hang in the tree while it is being destroyed, so those are left out.
    // The raw pointers may dangle after a later step; tests that outlive the icons keep Ref
    // copies.
    std::vector<SpawnEffect*> Icons() const {
        std::vector<SpawnEffect*> out;
        for (auto* e : ui::FindInView(*screen, "Flying")->GetComponentsInChildren<SpawnEffect>())
            if (!e->GetSceneObject().IsDestroying()) out.push_back(e);
        return out;
    }

    SceneObject* screen = nullptr;
    CurrencyView* coins = nullptr;
    CurrencyView* hammers = nullptr;
    SpawnExplodeSpawner* coinSpawner = nullptr;
    SpawnExplodeSpawner* hammerSpawner = nullptr;
    Transform* chest = nullptr;
};

TEST_F(RewardAnimTest, FlightsLastByDistanceUpToTheirCap) {
    auto& world = SceneObject::CreateUI("World");
    auto& effect = world.AddComponent<SpawnEffect>();
    effect._rectTransform = world.GetRectTransform();
    // Without a canvas a flight takes 0.1 s a unit: 4 units last 0.4 s, and 30 units would last 3
    // s but are capped at 1 s.
    EXPECT_FLOAT_EQ(effect.GetFlyDuration({4, 0, 0}), 0.4f);
    EXPECT_FLOAT_EQ(effect.GetFlyDuration({0, 3, 9}), 0.3f);  // depth does not count
    EXPECT_FLOAT_EQ(effect.GetFlyDuration({30, 0, 0}), 1);
    // On a canvas a unit is 100 UI pixels, whatever the screen's size.
    auto* icon = Icons().empty() ? coinSpawner->Spawn() : Icons()[0];
    ASSERT_NE(icon, nullptr);
    // Positions are in screen pixels, so UI distances are multiplied by the scale. 250 UI pixels
    // are 2.5 units, hence 0.25 s.
    float scale = screen->GetComponent<Canvas>()->ScaleFactor();
    Vec3 from = icon->GetTransform().GetPosition();
    EXPECT_NEAR(icon->GetFlyDuration(from + Vec3{0, 250 * scale, 0}), 0.25f, 1e-4f);

    auto fly = icon->AnimateFly(from + Vec3{0, 400 * scale, 0});
    EXPECT_NEAR(fly.Duration(), 0.4f, 1e-4f);
    // 12 of the flight's 24 frames, so the icon is destroyed halfway.
    Step(12);
    engine::Destroy(icon->GetSceneObject());
    Step();
    EXPECT_FALSE(fly.IsActive());  // a destroyed icon's flight ends with it
}

TEST_F(RewardAnimTest, IconsBurstStaggeredAndTheCounterCountsFromTheFirstIconsArrival) {
    int added = 0;
    // Stays -1 if the callback never runs, which then fails the check on icons still under way.
    int iconsLeftWhenAdded = -1;
    bool firstHadLanded = false;
    // Declared before the animation because the callback captures it by reference, and filled only
    // once the icons exist. That works because the callback waits for the first landing, many
    // frames later.
    Ref<SpawnEffect> first;
    float twitched = 0;
    const float interval = CurrencyTweener::SpawnInterval(50, CurrencyTweener::currencySpawnInterval,
                                                          CurrencyTweener::maxCurrencySpawnDuration);
    auto effect = CurrencyTweener::AnimateCurrency(*coinSpawner, 50, interval,
                                                   *chest, *coins, 350, &Sound("pop"), &Sound("coin_tick"), [&] {
                                                       ++added;
                                                       iconsLeftWhenAdded = static_cast<int>(Icons().size());
                                                       firstHadLanded = first->GetSceneObject().IsDestroying();
                                                   });
    // No step is needed first: all 50 icons exist as soon as the call returns, and each stays at
    // scale 0 until its turn.
    auto icons = Icons();
    ASSERT_EQ(icons.size(), 50u);
    std::vector<Ref<SpawnEffect>> refs(icons.begin(), icons.end());
    first = refs[0];
    // The frame in which each icon first has a size, or -1 until then. With 1.8 frames between
    // icons, icon 10 is expected near frame 1 + 18 = 19.
    std::vector<int> burst(50, -1);
    // At most 4 s, so an animation that never ends fails the check after the loop instead of
    // hanging the test.
    for (int frame = 1; frame <= 240 && effect.IsActive(); ++frame) {
        Step();
        for (size_t i = 0; i < refs.size(); ++i)
            if (burst[i] < 0 && refs[i] && refs[i]->GetTransform().GetLocalScale().x > 0) burst[i] = frame;
        // The counter may not move before the first icon lands; until the callback has run it must
        // show the old 100.
        if (added == 0) {
            EXPECT_EQ(coins->CurrentValue(), 100);
        }
        // The twitch swells and shrinks again within a few frames, so the largest scale seen is
        // kept.
        twitched = std::max(twitched, coins->_iconRectTransform->GetLocalScale().x);
    }
    EXPECT_FALSE(effect.IsActive());
    // 2.5 s of 0.05 s pauses is more than 1.5 s allows: 0.03 s apart, 1.8 frames.
    for (int i : {0, 1, 10, 25, 49}) EXPECT_NEAR(burst[i], 1 + i * 1.8, 1.0) << i;
    EXPECT_EQ(added, 1);
    // The callback runs when the first icon is already marked for destruction but can still be
    // reached through its Ref.
    EXPECT_TRUE(firstHadLanded);
    EXPECT_GT(iconsLeftWhenAdded, 30);  // most icons still on their way
    EXPECT_EQ(coins->CurrentValue(), 350);
    EXPECT_GT(twitched, 1.05f) << "the counter's icon twitches as icons land";
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(Played("pop"), 1);  // one spawn sound for the whole burst, one landing sound an icon
    EXPECT_EQ(Played("coin_tick"), 50);
}

TEST_F(RewardAnimTest, ARewardBagBurstsThenFliesEachCurrencyToItsCounter) {
    GameCurrencyManager wallet;
    auto& util = screen->AddComponent<RewardAnimUtil>();
    util._hardCurrencyExploder = *coinSpawner;
    util._townCurrencyExploder = *hammerSpawner;
    util._hardCurrencyView = *coins;
    util._townCurrencyView = *hammers;
    util.SetCurrencyManager(&wallet);
    GameItem bag;
    bag.AddHardCurrency(100);  // 25 icons

    auto spawned = util.AnimateAndProcessSpawns(bag, *chest, *chest);
    // Only coins are in the bag, so the coin list is set and the hammer list is absent, not merely
    // empty.
    ASSERT_TRUE(spawned.hardCurrencySpawns);
    EXPECT_EQ(spawned.hardCurrencySpawns->size(), 25u);
    EXPECT_FALSE(spawned.townCurrencySpawns);
    // 12 frames are exactly 0.2 s, so the first icon must still have scale 0; two frames later it
    // must have begun to grow.
    Step(12);  // the 0.2 s before the first burst
    EXPECT_EQ((*spawned.hardCurrencySpawns)[0]->GetTransform().GetLocalScale().x, 0);
    Step(2);
    EXPECT_GT((*spawned.hardCurrencySpawns)[0]->GetTransform().GetLocalScale().x, 0);
    while (spawned.tween.IsActive()) Step();
    // Spawning and flying are separate halves. The icons survive the end of the first tween and
    // wait to be handed to the second.
    EXPECT_EQ(Icons().size(), 25u);  // burst, waiting to fly

    // The 99 for the hammers must have no effect: with no hammer icons to land, that counter keeps
    // its 3.
    auto fly = util.AnimateSpawnsFly(bag, spawned.hardCurrencySpawns, 200, spawned.townCurrencySpawns, 99);
    ASSERT_TRUE(StepUntil([&] { return !fly.IsActive(); }, 300));
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(coins->CurrentValue(), 200);
    EXPECT_EQ(hammers->CurrentValue(), 3);
}

// The frames (from the start) at which each icon first grows out of its spawn and first leaves its burst spot.
struct IconFrames {
    std::vector<int> burst, flight;
};

TEST_F(RewardAnimTest, ARewardBagStaggersSpawnsAndFlightsWithinTheirCaps) {
    GameCurrencyManager wallet;  // 4 coins an icon, at most 50 icons
    auto& util = screen->AddComponent<RewardAnimUtil>();
    util._hardCurrencyExploder = *coinSpawner;
    util._hardCurrencyView = *coins;
    util.SetCurrencyManager(&wallet);
    // At 4 coins an icon, 40 coins make 10 icons and 200 make 50. Fifty gaps of 0.03 s would take
    // 1.5 s, so they shrink to 1.2 / 50 = 0.024 s for spawns and 1 / 50 = 0.02 s for flights.
    struct Case {
        int coins;
        size_t icons;
        float spawnGap, flightGap;
    } cases[] = {
        {40, 10, 0.03f, 0.03f},     // 0.3 s of spawns and of flights: both under their caps
        {200, 50, 0.024f, 0.02f},   // 1.5 s each: squeezed into 1.2 s of spawns and 1 s of flights
    };
    for (const auto& c : cases) {
        GameItem bag;
        bag.AddHardCurrency(c.coins);
        auto spawned = util.AnimateAndProcessSpawns(bag, *chest, *chest);
        ASSERT_TRUE(spawned.hardCurrencySpawns);
        // A copy of the list, so the icons can still be followed after the spawns are passed on to
        // the flight.
        const auto icons = *spawned.hardCurrencySpawns;
        ASSERT_EQ(icons.size(), c.icons);
        // -1 means not seen yet. Both loops below count from frame 1 again, so each list is
        // relative to the start of its own half.
        IconFrames frames{std::vector<int>(c.icons, -1), std::vector<int>(c.icons, -1)};
        for (int frame = 1; frame <= 200 && spawned.tween.IsActive(); ++frame) {
            Step();
            for (size_t i = 0; i < icons.size(); ++i)
                if (frames.burst[i] < 0 && icons[i]->GetTransform().GetLocalScale().x > 0) frames.burst[i] = frame;
        }
        // Taken once the burst is over, when the icons stand still; any later change of position
        // is the start of the flight.
        std::vector<Vec3> rest;
        for (const auto& icon : icons) rest.push_back(icon->GetTransform().GetPosition());
        auto fly = util.AnimateSpawnsFly(bag, spawned.hardCurrencySpawns, 100 + c.coins, std::nullopt, 0);
        for (int frame = 1; frame <= 200 && fly.IsActive(); ++frame) {
            Step();
            // An icon that is already gone counts as having left. Its reference is tested first,
            // because the position of a destroyed icon cannot be read.
            for (size_t i = 0; i < icons.size(); ++i)
                if (frames.flight[i] < 0 && (!icons[i] || icons[i]->GetTransform().GetPosition() != rest[i]))
                    frames.flight[i] = frame;
        }
        EXPECT_FALSE(fly.IsActive());
        // Each half waits 0.2 s; then icon i starts i gaps after the first.
        for (size_t i : {size_t{0}, size_t{1}, c.icons / 2, c.icons - 1}) {
            EXPECT_NEAR(frames.burst[i], 1 + 60 * (0.2f + i * c.spawnGap), 1.0) << c.coins << " coins, icon " << i;
            EXPECT_NEAR(frames.flight[i], 1 + 60 * (0.2f + i * c.flightGap), 1.0) << c.coins << " coins, icon " << i;
        }
        // The count, started by the first arrival, may still run.
        EXPECT_TRUE(StepUntil([&] { return coins->CurrentValue() == 100 + c.coins; }, 60)) << c.coins;
        // The first case leaves 140 on the counter, while the next expects to end at 100 plus its
        // own coins.
        coins->ImmediateValue(100);
    }
}

TEST_F(RewardAnimTest, TheHeaderCounterRestartsFromTheNumberShownAndTwitches) {
    auto& header = SceneObject::CreateUI("Header");
    auto& view = header.AddComponent<CoinHeaderView>();
    view.coinAmount = SceneObject::CreateUI("Amount", &header).AddComponent<ui::Text>();
    view.iconTransform = SceneObject::CreateUI("Icon", &header).GetRectTransform();
    view.ImmediateValue(1000);
    EXPECT_EQ(view.coinAmount->GetText(), "1000");
    view.AnimateValue(2000);
    Step(9);  // 0.15 of 0.45 s
    const int shown = view.CurrentValue();
    EXPECT_GT(shown, 1000);
    EXPECT_LT(shown, 2000);
    // Started while the first count is still running, so it has to replace that one; two counts at
    // once would fight over the number.
    auto again = view.AnimateValue(0, 0.3f);
    Step();
    // Only one of the 18 frames in 0.3 s has passed, so less than a fifth may be gone. A restart
    // from 2000 would show more than before.
    EXPECT_LT(view.CurrentValue(), shown);
    EXPECT_GT(view.CurrentValue(), shown * 4 / 5);  // from where it stood, not from 1000 or 2000
    // With the step above this makes 19 frames, one more than the count needs.
    Step(18);
    EXPECT_FALSE(again.IsActive());
    EXPECT_EQ(view.coinAmount->GetText(), "0");

    auto twitch = view.AnimateTwitch();
    EXPECT_NEAR(twitch.Duration(), 0.2f, 1e-4f);
    // The twitch lasts 12 frames: after 6 the icon is at its peak of 1.18, and after 6 more it is
    // back at its normal size.
    Step(6);
    EXPECT_NEAR(view.iconTransform->GetLocalScale().x, 1.18f, 1e-3f);
    Step(6);
    EXPECT_NEAR(view.iconTransform->GetLocalScale().x, 1, 1e-3f);
}

TEST_F(RewardAnimTest, OffScreenPictureOfCoinsInFlight) {
    testsupport::TempDir dir;
    // Replaces the renderer before anything is animated. The picture is 540 by 960 pixels, which
    // bounds the loops that read it below.
    GetEngine().Module<RenderSystem>().SetBackend(MakeOffscreenBackend({540, 960}));
    // The short form takes no interval and no callback, and the two null players mean neither
    // spawn nor landing makes a sound. Both animations run at the same time towards different
    // counters.
    CurrencyTweener::AnimateCurrency(*coinSpawner, 20, *chest, *coins, 180, nullptr, nullptr);
    CurrencyTweener::AnimateCurrency(*hammerSpawner, 8, *chest, *hammers, 11, nullptr, nullptr);
    Step(66);  // the first ones on their way up, the last still bursting
    auto shot = popuptest::Shot(GetEngine(), dir, "coins_in_flight.png");
    ASSERT_TRUE(shot);
    // Gold of coins between the chest and the header, where only the blue backdrop is when nothing flies.
    int gold = 0;
    for (int y = 120; y < 560; y += 2)
        for (int x = 0; x < 540; x += 2) {
            auto p = popuptest::Pixel(shot.get(), x, y);
            gold += p.r > 180 && p.g > 120 && p.b < 110;
        }
    EXPECT_GT(gold, 150);
    // The animations go on after the picture, and both counters have to reach their own totals
    // even though the icons flew together.
    ASSERT_TRUE(StepUntil([&] { return Icons().empty(); }, 300));
    EXPECT_EQ(coins->CurrentValue(), 180);
    EXPECT_EQ(hammers->CurrentValue(), 11);
}

}  // namespace
