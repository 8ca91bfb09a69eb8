/*
 * Builds a large dependency scope out of recording types and checks what the container does with
 * it during Build. Entry points are constructed by factories that count them, and their Initialize
 * calls write a shared log, so one comparison covers both the order of calls and the fact that
 * construction was finished first. Existing scene objects are registered by reference and receive
 * the message bus through Inject. A child scope built at the end shows which lookups stay local
 * and which go on to the parent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/MessageBus.h"
#include "engine/di/LifetimeScope.h"
#include "engine/task/Awaitables.h"
#include "support/EngineFixture.h"

// The game's global scope, written as registrations with stand-in types: each stand-in has the operations the
// container calls on the real class, and records them.
namespace kinloom_test {

namespace di = engine::di;
using engine::di::Call;
using engine::di::LifetimeScope;

struct Calls {
    std::vector<std::string> log;
    int made = 0;
};

// The row number makes each alias a type of its own, which matters because services are resolved
// by type. It also appears in the log, so a wrong order can be read off directly.
template <int Row, bool HasInitialize>
class Standin {
public:
    explicit Standin(Calls& calls) : calls_(calls) { ++calls_.made; }
    void Initialize()
        requires HasInitialize
    {
        calls_.log.push_back("Initialize " + std::to_string(Row) + " (" + std::to_string(calls_.made) + " made)");
    }

private:
    Calls& calls_;
};

// Keeps StartAsync in a log of its own, so the shared one holds nothing but Initialize lines and
// can be compared whole.
class StartUpService : public Standin<1, true> {
public:
    using Standin<1, true>::Standin;
    engine::Task<> StartAsync(engine::CancelToken token) {
        log_.push_back("StartAsync 1");
        // Nothing is awaited, so the body runs to its end once started; the test finds the entry
        // right after Build, without stepping a frame.
        co_return;
    }
    std::vector<std::string> log_;
};

template <int Row>
struct SceneStandin {
    // Stays null until the container calls Inject, so a non-null value shows that an object the
    // container did not make was still injected.
    engine::MessageBus* bus = nullptr;
    void Inject(engine::di::Resolver& r) { bus = &r.Resolve<engine::MessageBus>(); }
};
using ApplicationFlow = SceneStandin<3>;
using SceneLoader = SceneStandin<4>;
using AudioManager = SceneStandin<5>;
using LoadingTransition = SceneStandin<6>;
using FontFallbackers = SceneStandin<7>;
using AnalyticService = SceneStandin<8>;
using LocalReposService = SceneStandin<9>;

using SettingsService = Standin<10, true>;
using LocalizerService = Standin<11, true>;
using ProgressService = Standin<12, true>;
using GameService = Standin<13, false>;
using GameCommands = Standin<14, true>;
using GameDataHolder = Standin<15, false>;
using CurrencyService = Standin<16, true>;
using LiveOpsHelper = Standin<17, true>;
using PowerUpService = Standin<18, false>;
using HapticService = Standin<19, false>;
using SkinService = Standin<20, true>;
using RvAdService = Standin<21, true>;
using IntAdService = Standin<22, true>;
using BannerAdService = Standin<23, true>;
using RemoteConfigService = Standin<24, true>;  // its Initialize is the start-up's to call
using AttributionService = Standin<25, true>;
using AdMediationService = Standin<26, true>;
using StoreReviewService = Standin<27, true>;
using IapService = Standin<28, false>;
using GameInventoryService = Standin<29, true>;
using GameRewardService = Standin<30, false>;
using ProductService = Standin<31, true>;
using StoryService = Standin<32, false>;
using DailyChallengeService = Standin<33, false>;
using RaceService = Standin<34, true>;  // its Initialize is an ordinary method
using LoadingStateService = Standin<35, true>;
using CloudSaveService = Standin<36, true>;

class GlobalScopeTest : public testsupport::EngineFixture {
protected:
    template <class T>
    auto Make() {
        // The factory reads calls through the fixture, which outlives the scopes because they are
        // locals of the test body.
        return [this](LifetimeScope&) { return std::make_unique<T>(calls); };
    }

    Calls calls;
    engine::MessageBus bus;
    ApplicationFlow applicationFlow;
    SceneLoader sceneLoader;
    AudioManager audioManager;
    LoadingTransition loadingTransition;
    FontFallbackers fontFallbackers;
    AnalyticService analyticService;
    LocalReposService localReposService;
};

// The rows add up to 36: the start-up service, the bus, seven scene components and the 27 services
// numbered 10 to 36.
TEST_F(GlobalScopeTest, TheThirtySixEntriesAsRegistrations) {
    LifetimeScope scope("Global");
    StartUpService* startUp = nullptr;
    scope.RegisterEntryPoint<StartUpService>([&](LifetimeScope&) {
             auto s = std::make_unique<StartUpService>(calls);
             // The service cannot be resolved later, so the factory keeps a raw pointer for the
             // checks. The scope owns the object, and the pointer is good for as long as the scope
             // lives.
             startUp = s.get();
             return s;
         }, di::Calls<Call::Initialize, Call::StartAsync>{})
        .NotInjectable();
    scope.RegisterInstance(bus);
    scope.RegisterComponent(applicationFlow);
    scope.RegisterComponent(sceneLoader);
    scope.RegisterComponent(audioManager);
    scope.RegisterComponent(loadingTransition);
    scope.RegisterComponent(fontFallbackers);
    scope.RegisterComponent(analyticService);
    scope.RegisterComponent(localReposService);
    scope.RegisterEntryPoint<SettingsService>(Make<SettingsService>(), di::Calls<Call::Initialize>{});
    scope.RegisterEntryPoint<LocalizerService>(Make<LocalizerService>(), di::Calls<Call::Initialize>{});
    scope.RegisterEntryPoint<ProgressService>(Make<ProgressService>(), di::Calls<Call::Initialize>{});
    scope.RegisterEntryPoint<GameService>(Make<GameService>());
    scope.RegisterEntryPoint<GameCommands>(Make<GameCommands>(), di::Calls<Call::Initialize>{});
    scope.RegisterEntryPoint<GameDataHolder>(Make<GameDataHolder>());
    scope.RegisterEntryPoint<CurrencyService>(Make<CurrencyService>(), di::Calls<Call::Initialize>{});
    scope.RegisterEntryPoint<LiveOpsHelper>(Make<LiveOpsHelper>(), di::Calls<Call::Initialize>{});
    scope.RegisterEntryPoint<PowerUpService>(Make<PowerUpService>());
    scope.RegisterEntryPoint<HapticService>(Make<HapticService>());
    scope.RegisterEntryPoint<SkinService>(Make<SkinService>(), di::Calls<Call::Initialize>{});
    scope.RegisterEntryPoint<RvAdService>(Make<RvAdService>(), di::Calls<Call::Initialize>{});
    scope.RegisterEntryPoint<IntAdService>(Make<IntAdService>(), di::Calls<Call::Initialize>{});
    scope.RegisterEntryPoint<BannerAdService>(Make<BannerAdService>(), di::Calls<Call::Initialize>{});
    // The type has an Initialize, but Skips tells the container to leave it alone. Rows 24, 25, 26
    // and 34 are made like the others and must be missing from the expected log.
    scope.RegisterEntryPoint<RemoteConfigService>(Make<RemoteConfigService>(), di::Skips<Call::Initialize>{});
    scope.RegisterEntryPoint<AttributionService>(Make<AttributionService>(), di::Skips<Call::Initialize>{});
    scope.RegisterEntryPoint<AdMediationService>(Make<AdMediationService>(), di::Skips<Call::Initialize>{});
    scope.RegisterEntryPoint<StoreReviewService>(Make<StoreReviewService>(), di::Calls<Call::Initialize>{});
    scope.RegisterEntryPoint<IapService>(Make<IapService>());
    scope.RegisterEntryPoint<GameInventoryService>(Make<GameInventoryService>(), di::Calls<Call::Initialize>{});
    scope.RegisterEntryPoint<GameRewardService>(Make<GameRewardService>());
    scope.RegisterEntryPoint<ProductService>(Make<ProductService>(), di::Calls<Call::Initialize>{});
    scope.RegisterEntryPoint<StoryService>(Make<StoryService>());
    scope.RegisterEntryPoint<DailyChallengeService>(Make<DailyChallengeService>());
    scope.RegisterEntryPoint<RaceService>(Make<RaceService>(), di::Skips<Call::Initialize>{});
    scope.RegisterEntryPoint<LoadingStateService>(Make<LoadingStateService>(), di::Calls<Call::Initialize>{});
    scope.RegisterEntryPoint<CloudSaveService>(Make<CloudSaveService>(), di::Calls<Call::Initialize>{});
    scope.Build();

    // Every entry point was made before the first Initialize; Initialize in table order, then the start flow.
    std::vector<std::string> expected;
    // Of the 28 entry points, eight have no Initialize and four skip it, which leaves these 16. A
    // count below 28 in a line would mean that a service was initialized while others were still
    // to be made.
    for (int row : {1, 10, 11, 12, 14, 16, 17, 20, 21, 22, 23, 27, 29, 31, 35, 36})
        expected.push_back("Initialize " + std::to_string(row) + " (28 made)");
    EXPECT_EQ(calls.log, expected);
    ASSERT_NE(startUp, nullptr);
    EXPECT_EQ(startUp->log_, (std::vector<std::string>{"StartAsync 1"}));

    // NotInjectable hides the type from lookups, although the container made it and ran both of
    // its calls.
    EXPECT_EQ(scope.TryResolve<StartUpService>(), nullptr);  // run by the container only
    EXPECT_EQ(&scope.Resolve<engine::MessageBus>(), &bus);
    EXPECT_EQ(sceneLoader.bus, &bus);  // scene components are injected, not made
    EXPECT_EQ(&scope.Resolve<LocalReposService>(), &localReposService);
    EXPECT_NE(scope.TryResolve<CloudSaveService>(), nullptr);

    // The scene scopes are its children and receive what they lack from it.
    LifetimeScope lobby("Lobby", &scope);
    lobby.RegisterEntryPoint<SettingsService>(Make<SettingsService>(), di::Calls<Call::Initialize>{});
    lobby.Build();
    // The child's own registration wins over the parent's for the same type, giving two separate
    // instances. GameDataHolder is not registered in the child, so the lookup goes on to the
    // parent and yields the same object.
    EXPECT_NE(&lobby.Resolve<SettingsService>(), &scope.Resolve<SettingsService>());
    EXPECT_EQ(&lobby.Resolve<GameDataHolder>(), &scope.Resolve<GameDataHolder>());
}

}  // namespace kinloom_test
