/*
 * Publishes every message in a table once and compares the fields its listener reads with values
 * written out beside it, giving each row a bus of its own. The fixture tests then look at timing
 * on the current bus: a buffered value reaches a listener that subscribes late, a plain one is
 * lost without a listener, and an asynchronous one returns to its publisher while listeners are
 * still waiting. Subscriptions are held in locals, so they end with their scope, and the data a
 * listener refers to is declared before them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "app/signals/ActiveLanguageChangedSignal.h"
#include "app/signals/AdMediationInitializedSignal.h"
#include "app/signals/BannerShowChangedSignal.h"
#include "app/signals/CurrencyChangedSignal.h"
#include "app/signals/GameLoadedSignal.h"
#include "app/signals/HeaderSetSignal.h"
#include "app/signals/IapInitializedSignal.h"
#include "app/signals/IntAdEndSignal.h"
#include "app/signals/IntAdFailedSignal.h"
#include "app/signals/IntAdShowSignal.h"
#include "app/signals/IntAdStartedSignal.h"
#include "app/signals/LevelCompletedSignal.h"
#include "app/signals/LevelIncreasedSignal.h"
#include "app/signals/LiveOpsInitializedSignal.h"
#include "app/signals/LoadGameplaySignal.h"
#include "app/signals/LoadingSceneSignal.h"
#include "app/signals/OnApplicationPaused.h"
#include "app/signals/OnPurchaseFailedSignal.h"
#include "app/signals/OnPurchaseStartSignal.h"
#include "app/signals/OnPurchaseSuccessSignal.h"
#include "app/signals/OnRestorePurchaseSignal.h"
#include "app/signals/OpenOutOfCoinsSignal.h"
#include "app/signals/OpenPurchaseSuccessSignal.h"
#include "app/signals/ProcessRewardSignal.h"
#include "app/signals/RvAdEndSignal.h"
#include "app/signals/RvAdShowFailedSignal.h"
#include "app/signals/RvAdShowSignal.h"
#include "app/signals/RvAdStartedSignal.h"
#include "app/signals/SceneChangedSignal.h"
#include "app/signals/SectionSetSignal.h"
#include "app/signals/SoundFlagChangedSignal.h"
#include "app/signals/SubLevelCompletedSignal.h"
#include "app/signals/TownInitializedSignal.h"
#include "app/signals/VibrateFlagChangedSignal.h"
#include "engine/MessageBus.h"
#include "engine/task/Awaitables.h"
#include "lobby/MenuButton.h"
#include "support/EngineFixture.h"

namespace {

using engine::MessageBus;
using namespace kinloom;
using Section = SectionWindow::SectionType;

// Plain and Buffered rows both go through Publish and differ only in what IsBufferedMessage must
// say for the type. Async rows go through SubscribeAsync and PublishAsync, and their type must not
// be buffered either.
enum class Delivery { Plain, Buffered, Async };

// One message of the catalogue: it is made with its constructor, goes through the bus by its delivery kind,
// and the listener reads its fields, in order, as they were given.
struct CatalogueRow {
    std::string name;
    // Owns copies of the sample, the field reader and the expected tuple, so it can run after the
    // arguments of Message are gone. std::function needs a copyable closure, so a message type
    // must be copyable to get a row.
    std::function<void(MessageBus&)> check;
};

// The body of an asynchronous listener that has nothing to wait for.
engine::Task<> Run(engine::TaskOwner, std::function<void()> work) {
    // Nothing is awaited around this call, so the work is finished once the coroutine has run at
    // all. That lets the caller count the delivery right after PublishAsync without stepping a
    // frame.
    work();
    co_return;
}

// Turns one sample into a row. The closure subscribes, publishes the sample once and has fields
// turn the received message into a tuple that must equal expected.
// CurrencyChangedSignal(GameItemType::Hammer, 7) must read back as (Hammer, 7), so a constructor
// that puts an argument into the wrong field fails here. Subscribing comes first because a plain
// message without a listener is not kept.
template <class T, class Fields, class Expected>
CatalogueRow Message(std::string name, Delivery delivery, T sample, Fields fields, Expected expected) {
    return {name, [=](MessageBus& bus) {
                // Works in both directions: a type that became buffered without its row saying so
                // fails just like one that stopped being buffered.
                EXPECT_EQ(engine::IsBufferedMessage<T>, delivery == Delivery::Buffered) << name;
                int received = 0;
                auto listen = [&](const T& m) {
                    ++received;
                    EXPECT_EQ(fields(m), expected) << name;
                };
                if (delivery == Delivery::Async) {
                    engine::Lifetime owner;
                    // The inner closure copies m, because the parameter is gone once this lambda
                    // has returned the task; listen can go by reference since it outlives the
                    // block.
                    auto sub = bus.SubscribeAsync<T>(
                        [&](T m, engine::CancelToken) { return Run(owner, [&listen, m] { listen(m); }); });
                    bus.PublishAsync(sample);
                } else {
                    auto sub = bus.Subscribe<T>(listen);
                    bus.Publish(sample);
                }
                // Backs up the comparison inside listen, which would never run, and so never fail,
                // for a message that did not arrive.
                EXPECT_EQ(received, 1) << name;
            }};
}

// Reader for rows that name no fields. Two empty tuples are always equal, so such a row tests just
// the buffered trait and the single delivery.
constexpr auto None = [](const auto&) { return std::tuple<>(); };

TEST(SignalsTest, EveryMessageCarriesItsFieldsInOrderByItsDeliveryKind) {
    testsupport::HeadlessEngine headless;
    const GameItem reward(engine::Json::parse(R"({"hard_currency": 5, "town_currency": 2})"));
    const std::vector<SimpleGameItem> rewards{SimpleGameItem::Coins(5), SimpleGameItem::Hammers(2)};
    sdk::store::Product product;
    product.definition.id = "no_ads";
    // The purchase messages are given this address, so product has to live until the loop at the
    // end has run all checks.
    const sdk::store::Product* store = &product;
    const auto bought = [](const auto& m) { return std::tuple(m.Product, m.Product->definition.id); };
    const auto boughtNoAds = std::tuple(store, std::string("no_ads"));
    const auto declined = sdk::store::PurchaseFailureReason::PaymentDeclined;
    sdk::ads::AdInfo ad;
    ad.AdUnitIdentifier = "inter_unit";
    ad.NetworkName = "house";
    ad.Placement = "level_end";
    ad.Revenue = 0.02;
    // Reads the ad field by field, so AdInfo itself needs no equality operator. The six rows that
    // carry an ad share this reader.
    const auto shown = [](const auto& m) {
        return std::tuple(m.AdInfo.AdUnitIdentifier, m.AdInfo.NetworkName, m.AdInfo.Placement, m.AdInfo.Revenue);
    };
    const auto shownAd = std::tuple(ad.AdUnitIdentifier, ad.NetworkName, ad.Placement, ad.Revenue);
    // Neighbouring arguments of the same type get different values, so that a swap shows: of the
    // two pause flags, false belongs to Paused and true to FirstFocus. The callback of
    // OpenPurchaseSuccessSignal is checked for presence only, because std::function values cannot
    // be compared with each other.
    const std::vector<CatalogueRow> catalogue = {
        Message("LiveOpsInitializedSignal", Delivery::Plain, LiveOpsInitializedSignal{}, None, std::tuple<>()),
        Message("AdMediationInitializedSignal", Delivery::Plain, AdMediationInitializedSignal{}, None, std::tuple<>()),
        Message("GameLoadedSignal", Delivery::Plain, GameLoadedSignal{}, None, std::tuple<>()),
        Message("OnApplicationPaused", Delivery::Plain, OnApplicationPaused(false, true, engine::TimeSpan::FromSeconds(90)),
                [](const OnApplicationPaused& m) { return std::tuple(m.Paused, m.FirstFocus, m.SinceLastPause); },
                std::tuple(false, true, std::optional(engine::TimeSpan::FromSeconds(90)))),
        Message("SceneChangedSignal", Delivery::Plain, SceneChangedSignal(SceneLoader::SceneType::Game),
                [](const SceneChangedSignal& m) { return std::tuple(m.Scene); }, std::tuple(SceneLoader::SceneType::Game)),
        Message("LoadingSceneSignal", Delivery::Plain, LoadingSceneSignal(true, LoadingType::EventTransition),
                [](const LoadingSceneSignal& m) { return std::tuple(m.Loading, m.Type); },
                std::tuple(true, LoadingType::EventTransition)),
        Message("LoadGameplaySignal", Delivery::Plain, LoadGameplaySignal(GameplayMode::StoryGraph),
                [](const LoadGameplaySignal& m) { return std::tuple(m.Mode); }, std::tuple(GameplayMode::StoryGraph)),
        Message("LevelIncreasedSignal", Delivery::Plain, LevelIncreasedSignal(12),
                [](const LevelIncreasedSignal& m) { return std::tuple(m.Level); }, std::tuple(12)),
        Message("CurrencyChangedSignal", Delivery::Plain, CurrencyChangedSignal(GameItemType::Hammer, 7),
                [](const CurrencyChangedSignal& m) { return std::tuple(m.Type, m.Value); }, std::tuple(GameItemType::Hammer, 7)),
        Message("ProcessRewardSignal", Delivery::Plain, ProcessRewardSignal(reward),
                [](const ProcessRewardSignal& m) { return std::tuple(m.Reward.HardCurrency(), m.Reward.TownCurrency()); },
                std::tuple(5, 2)),
        Message("LevelCompletedSignal", Delivery::Plain, LevelCompletedSignal{}, None, std::tuple<>()),
        Message("SubLevelCompletedSignal", Delivery::Plain, SubLevelCompletedSignal{}, None, std::tuple<>()),
        Message("ActiveLanguageChangedSignal", Delivery::Plain, ActiveLanguageChangedSignal(Language::German),
                [](const ActiveLanguageChangedSignal& m) { return std::tuple(m.Language); }, std::tuple(Language::German)),
        Message("SoundFlagChangedSignal", Delivery::Buffered, SoundFlagChangedSignal(false),
                [](const SoundFlagChangedSignal& m) { return std::tuple(m.Value); }, std::tuple(false)),
        Message("VibrateFlagChangedSignal", Delivery::Buffered, VibrateFlagChangedSignal(false),
                [](const VibrateFlagChangedSignal& m) { return std::tuple(m.Value); }, std::tuple(false)),
        Message("SectionSetSignal", Delivery::Plain, SectionSetSignal(Section::Calendar),
                [](const SectionSetSignal& m) { return std::tuple(m.SectionType); }, std::tuple(Section::Calendar)),
        Message("HeaderSetSignal", Delivery::Plain, HeaderSetSignal{}, None, std::tuple<>()),
        Message("TownInitializedSignal", Delivery::Plain, TownInitializedSignal{}, None, std::tuple<>()),
        Message("MenuButton.ToggleSection", Delivery::Async, MenuButton::ToggleSection(Section::Town),
                [](const MenuButton::ToggleSection& m) { return std::tuple(m.SectionType); }, std::tuple(Section::Town)),
        Message("OpenOutOfCoinsSignal", Delivery::Plain, OpenOutOfCoinsSignal(40, "skin_section"),
                [](const OpenOutOfCoinsSignal& m) { return std::tuple(m.Missing, m.Placement); },
                std::tuple(40, std::string("skin_section"))),
        Message("OpenPurchaseSuccessSignal", Delivery::Plain, OpenPurchaseSuccessSignal(rewards, [] {}),
                [](const OpenPurchaseSuccessSignal& m) { return std::tuple(m.Rewards, static_cast<bool>(m.OnHide)); },
                std::tuple(rewards, true)),
        Message("OnPurchaseStartSignal", Delivery::Plain, OnPurchaseStartSignal(store), bought, boughtNoAds),
        Message("OnPurchaseSuccessSignal", Delivery::Plain, OnPurchaseSuccessSignal(store), bought, boughtNoAds),
        Message("OnPurchaseFailedSignal", Delivery::Plain, OnPurchaseFailedSignal(declined),
                [](const OnPurchaseFailedSignal& m) { return std::tuple(m.Reason); }, std::tuple(declined)),
        Message("OnRestorePurchaseSignal", Delivery::Plain, OnRestorePurchaseSignal(store), bought, boughtNoAds),
        Message("IapInitializedSignal", Delivery::Plain, IapInitializedSignal{}, None, std::tuple<>()),
        Message("IntAdStartedSignal", Delivery::Plain, IntAdStartedSignal{}, None, std::tuple<>()),
        Message("IntAdShowSignal", Delivery::Plain, IntAdShowSignal(ad), shown, shownAd),
        Message("IntAdFailedSignal", Delivery::Plain, IntAdFailedSignal(ad), shown, shownAd),
        Message("IntAdEndSignal", Delivery::Plain, IntAdEndSignal(ad), shown, shownAd),
        Message("RvAdStartedSignal", Delivery::Plain, RvAdStartedSignal{}, None, std::tuple<>()),
        Message("RvAdShowSignal", Delivery::Plain, RvAdShowSignal(ad), shown, shownAd),
        Message("RvAdShowFailedSignal", Delivery::Plain, RvAdShowFailedSignal(ad), shown, shownAd),
        Message("RvAdEndSignal", Delivery::Plain, RvAdEndSignal(ad), shown, shownAd),
        Message("BannerShowChangedSignal", Delivery::Plain, BannerShowChangedSignal(true),
                [](const BannerShowChangedSignal& m) { return std::tuple(m.Active); }, std::tuple(true)),
    };
    for (const CatalogueRow& row : catalogue) {
        // A new bus per row keeps subscriptions and buffered values of one check out of the next,
        // so the order of the catalogue does not matter.
        MessageBus bus;
        row.check(bus);
    }
}

class SignalDeliveryTest : public testsupport::EngineFixture {
protected:
    MessageBus& bus() { return MessageBus::Current(); }
};

// With true and then false published before anyone listens, subscribing must hand over the last
// value alone. Nothing is published after Subscribe, so the value has to arrive during that call
// and not on a later frame.
TEST_F(SignalDeliveryTest, ASettingsWindowOpenedAfterSoundWentOffShowsItOffAtOnce) {
    bus().Publish(SoundFlagChangedSignal(true));
    bus().Publish(SoundFlagChangedSignal(false));
    std::vector<bool> shown;
    auto sub = bus().Subscribe<SoundFlagChangedSignal>([&](const SoundFlagChangedSignal& m) { shown.push_back(m.Value); });
    EXPECT_EQ(shown, std::vector<bool>{false});
    // Vibration keeps its own value: nothing was switched there.
    int vibrate = 0;
    // The buffer goes by message type. As no VibrateFlagChangedSignal was published, a new
    // listener is not called at all, not even with a default value.
    auto other = bus().Subscribe<VibrateFlagChangedSignal>([&](const VibrateFlagChangedSignal&) { ++vibrate; });
    EXPECT_EQ(vibrate, 0);
}

TEST_F(SignalDeliveryTest, ASectionSetWhileNobodyListensIsLost) {
    bus().Publish(SectionSetSignal(Section::Play));
    std::vector<Section> seen;
    auto sub = bus().Subscribe<SectionSetSignal>([&](const SectionSetSignal& m) { seen.push_back(m.SectionType); });
    EXPECT_TRUE(seen.empty());
    // Shows that the list was empty because the message was lost and not because the subscription
    // is dead: Town arrives, and Play is not delivered late in front of it.
    bus().Publish(SectionSetSignal(Section::Town));
    EXPECT_EQ(seen, std::vector<Section>{Section::Town});
}

// A section listener that takes a frame to show its section.
engine::Task<> ShowSection(engine::TaskOwner, std::shared_ptr<std::vector<std::string>> journal, std::string who,
                           MenuButton::ToggleSection m) {
    journal->push_back(who + " started");
    // Suspends here, so control goes back to the publisher with just the started entry written.
    // The journal pointer, who and m are by-value parameters kept in the coroutine frame, which is
    // why they are still valid on resuming.
    co_await engine::NextFrame();
    journal->push_back(who + " finished " + std::to_string(static_cast<int>(m.SectionType)));
}

TEST_F(SignalDeliveryTest, ToggleSectionReturnsToItsPublisherBeforeAnyListenerHasFinished) {
    // Serves as owner for the subscriptions and for each ShowSection task. As the first local it
    // is destroyed last, after the journal pointer and both subscriptions.
    engine::Lifetime listeners;
    auto journal = std::make_shared<std::vector<std::string>>();
    auto a = bus().SubscribeAsync<MenuButton::ToggleSection>(
        listeners, [&](MenuButton::ToggleSection m, engine::CancelToken) { return ShowSection(listeners, journal, "header", m); });
    auto b = bus().SubscribeAsync<MenuButton::ToggleSection>(
        listeners, [&](MenuButton::ToggleSection m, engine::CancelToken) { return ShowSection(listeners, journal, "section", m); });
    // Starts the listeners in the order they subscribed and runs each as far as its first wait,
    // then returns. Both started entries are therefore in the journal before the next line adds
    // its own.
    bus().PublishAsync(MenuButton::ToggleSection(Section::Shop));
    journal->push_back("published");
    // One frame is enough to resume both listeners, again in the order they subscribed.
    Step();
    // The trailing 5 is Section::Shop converted to int, read from the message after the wait.
    EXPECT_EQ(*journal, (std::vector<std::string>{"header started", "section started", "published", "header finished 5",
                                                  "section finished 5"}));
}

}  // namespace
