/*
 * Builds the root dependency table of the game: the message bus, the components placed in the
 * scene, and the services that live across scenes. Configure only describes each row; the
 * factories look up their dependencies through the scope, so a row may depend on one further down.
 * Resolve marks a dependency the service cannot do without, TryResolve one that may be null. Three
 * services are also published under adapter interfaces, which is how the start-up service finds
 * them. Current gives other code a way to reach the scope from the loaded scenes.
 */
#include "app/GlobalLifetimeScope.h"

#include <memory>

#include "analytics/AnalyticService.h"
#include "app/ApplicationFlow.h"
#include "app/AudioManager.h"
#include "app/CurrencyService.h"
#include "app/GameInventoryService.h"
#include "app/GameRewardService.h"
#include "app/DailyChallengeService.h"
#include "app/GameCommands.h"
#include "app/GameDataHolder.h"
#include "app/GameService.h"
#include "app/HapticService.h"
#include "app/LoadingStateService.h"
#include "app/LoadingTransition.h"
#include "app/LocalReposService.h"
#include "app/PowerUpService.h"
#include "app/ProductService.h"
#include "app/ProgressService.h"
#include "app/RaceService.h"
#include "app/SceneComponentRow.h"
#include "app/SceneLoader.h"
#include "app/SettingsService.h"
#include "app/SkinService.h"
#include "app/StartUpService.h"
#include "app/StoryService.h"
#include "engine/MessageBus.h"
#include "engine/SceneManager.h"
#include "foundation/localisation/FontFallbackers.h"
#include "foundation/localisation/LocalizerService.h"
#include "liveops/InventoryService.h"
#include "liveops/PurchaseService.h"
#include "liveops/RewardService.h"
#include "platform/AdMediationService.h"
#include "platform/AttributionService.h"
#include "platform/BannerAdService.h"
#include "platform/CloudSaveService.h"
#include "platform/IapService.h"
#include "platform/IntAdService.h"
#include "platform/LiveOpsHelper.h"
#include "platform/RemoteConfigService.h"
#include "platform/RvAdService.h"
#include "platform/StoreReviewService.h"

namespace kinloom {

namespace di = engine::di;
using di::Call;

// No parent is passed, so every dependency resolved below has to come from this table. The fields
// are stored first because Configure reads them immediately.
GlobalLifetimeScope::GlobalLifetimeScope(Fields fields) : LifetimeScope("Global"), fields_(std::move(fields)) {
    Configure();
}

// Looks the scope up afresh on each call instead of keeping a static pointer, so it cannot return
// a scope whose scene has been unloaded. The result is null while no loaded scene carries a global
// scope, and callers have to check for that.
GlobalLifetimeScope* GlobalLifetimeScope::Current() {
    for (engine::Scene* scene : engine::SceneManager::Current().LoadedScenes())
        if (auto* scope = dynamic_cast<GlobalLifetimeScope*>(scene->GetScope())) return scope;
    return nullptr;
}

// The rows in table order; a class that comes later takes its row's place here.
void GlobalLifetimeScope::Configure() {
    // Start-up stands first although it needs services from rows far below; its lookups run inside
    // the factory, after the table is complete. It is the one row with both Initialize and
    // StartAsync, and the one marked NotInjectable, so other services should not ask for it.
    RegisterEntryPoint<StartUpService>(                                         // 1
        [](LifetimeScope& s) {
            // Remote configuration, attribution and ad mediation are required, hence the address
            // of a resolved reference. Analytics and the three adapters may be null. The adapters
            // are found by interface, which depends on the As calls of rows 28 to 30. The order
            // must match the members of Sdks.
            StartUpService::Sdks sdks{s.TryResolve<AnalyticService>(),    &s.Resolve<RemoteConfigService>(),
                                      &s.Resolve<AttributionService>(),   &s.Resolve<AdMediationService>(),
                                      s.TryResolve<IPurchaseAdapter>(),   s.TryResolve<IInventoryAdapter>(),
                                      s.TryResolve<IRewardAdapter>()};
            return std::make_unique<StartUpService>(s.Resolve<SceneLoader>(), s.Resolve<LoadingTransition>(),
                                                    s.Resolve<engine::MessageBus>(), sdks);
        },
        di::Calls<Call::Initialize, Call::StartAsync>{})
        .NotInjectable();
    // The bus exists before this scope and is registered as an instance, so the services here
    // share the same bus as code that uses MessageBus::Current directly.
    RegisterInstance(engine::MessageBus::Current());                             // 2
    // Rows 3 to 9 register components that the scene already holds, taken from fields_. Each
    // string repeats its field's name.
    RegisterSceneComponent(*this, fields_.applicationFlow, "applicationFlow");  // 3
    RegisterSceneComponent(*this, fields_.sceneLoader, "sceneLoader");          // 4
    RegisterSceneComponent(*this, fields_.audioManager, "audioManager");        // 5
    RegisterSceneComponent(*this, fields_.loadingTransition, "loadingTransition");  // 6
    RegisterSceneComponent(*this, fields_.fontFallbackers, "fontFallbackers");  // 7
    // Every factory in this table asks for analytics with TryResolve, so a scene without it can
    // still build the services. A new row should do the same.
    RegisterSceneComponent(*this, fields_.analyticService, "analyticService");  // 8
    RegisterSceneComponent(*this, fields_.localReposService, "localReposService");  // 9
    RegisterEntryPoint<SettingsService>(                                        // 10
        [](LifetimeScope& s) {
            // HapticService is row 19.
            return std::make_unique<SettingsService>(s.Resolve<HapticService>(), s.Resolve<engine::MessageBus>());
        },
        di::Calls<Call::Initialize>{});
    RegisterEntryPoint<LocalizerService>(                                       // 11
        [](LifetimeScope& s) {
            // This constructor takes pointers where most others take references, but both
            // dependencies are still required because they come from Resolve.
            return std::make_unique<LocalizerService>(&s.Resolve<FontFallbackers>(), &s.Resolve<engine::MessageBus>());
        },
        di::Calls<Call::Initialize>{});
    // Progress depends on the bus alone. Many rows build on it, so giving it a dependency on one
    // of them, such as the daily challenge, would close a loop.
    RegisterEntryPoint<ProgressService>(                                        // 12
        [](LifetimeScope& s) { return std::make_unique<ProgressService>(s.Resolve<engine::MessageBus>()); },
        di::Calls<Call::Initialize>{});
    RegisterEntryPoint<GameService>(                                            // 13
        [](LifetimeScope& s) {
            // Holds the required game data, story and daily-challenge services together; just
            // analytics may be null. No Calls list is given for this row.
            return std::make_unique<GameService>(s.Resolve<ProgressService>(), s.Resolve<engine::MessageBus>(),
                                                 s.Resolve<GameDataHolder>(), s.Resolve<StoryService>(),
                                                 s.TryResolve<AnalyticService>(), s.Resolve<DailyChallengeService>());
        });
    RegisterEntryPoint<GameCommands>(                                           // 14
        [](LifetimeScope& s) {
            return std::make_unique<GameCommands>(s.Resolve<SceneLoader>(), s.Resolve<engine::MessageBus>());
        },
        di::Calls<Call::Initialize>{});
    // The holder carries the level request between scenes, so it belongs to this scope: the
    // gameplay scope is rebuilt on every retry and would lose it.
    RegisterEntryPoint<GameDataHolder>([](LifetimeScope&) { return std::make_unique<GameDataHolder>(); });  // 15
    RegisterEntryPoint<CurrencyService>(                                        // 16
        [](LifetimeScope& s) {
            // The currency service looks up products and the daily challenge, and neither of those
            // factories looks up currency. Keep it that way, since a lookup in the other direction
            // would make the two wait on each other's construction.
            return std::make_unique<CurrencyService>(s.Resolve<engine::MessageBus>(), s.TryResolve<ProductService>(),
                                                     s.TryResolve<DailyChallengeService>(), s.TryResolve<AnalyticService>());
        },
        di::Calls<Call::Initialize>{});
    RegisterEntryPoint<LiveOpsHelper>(                                          // 17
        [](LifetimeScope& s) {
            // Progress and the bus are required; the product, story and skin services are
            // optional.
            return std::make_unique<LiveOpsHelper>(s.Resolve<ProgressService>(), s.Resolve<engine::MessageBus>(),
                                                   s.TryResolve<ProductService>(), s.TryResolve<StoryService>(),
                                                   s.TryResolve<SkinService>());
        },
        di::Calls<Call::Initialize>{});
    RegisterEntryPoint<PowerUpService>([](LifetimeScope&) { return std::make_unique<PowerUpService>(); });  // 18
    RegisterEntryPoint<HapticService>([](LifetimeScope&) { return std::make_unique<HapticService>(); });    // 19
    RegisterEntryPoint<SkinService>([](LifetimeScope&) { return std::make_unique<SkinService>(); },         // 20
                                    di::Calls<Call::Initialize>{});
    RegisterEntryPoint<RvAdService>(                                            // 21
        [](LifetimeScope& s) { return std::make_unique<RvAdService>(s.Resolve<engine::MessageBus>(), s.TryResolve<AnalyticService>()); },
        di::Calls<Call::Initialize>{});
    RegisterEntryPoint<IntAdService>(                                           // 22
        [](LifetimeScope& s) {
            // Interstitial ads need just the bus for certain. The other four can be null, and
            // their order follows the constructor.
            return std::make_unique<IntAdService>(s.Resolve<engine::MessageBus>(), s.TryResolve<ProductService>(),
                                                  s.TryResolve<CurrencyService>(), s.TryResolve<ProgressService>(),
                                                  s.TryResolve<AnalyticService>());
        },
        di::Calls<Call::Initialize>{});
    RegisterEntryPoint<BannerAdService>(                                        // 23
        [](LifetimeScope& s) {
            return std::make_unique<BannerAdService>(s.Resolve<engine::MessageBus>(), s.TryResolve<ProductService>(),
                                                     s.TryResolve<ProgressService>(), s.TryResolve<AnalyticService>());
        },
        di::Calls<Call::Initialize>{});
    // Rows 24 to 26 name Initialize under Skips and not under Calls. These are the same three
    // services that start-up receives as required entries of its Sdks.
    RegisterEntryPoint<RemoteConfigService>([](LifetimeScope&) { return std::make_unique<RemoteConfigService>(); },  // 24
                                            di::Skips<Call::Initialize>{});
    RegisterEntryPoint<AttributionService>([](LifetimeScope&) { return std::make_unique<AttributionService>(); },  // 25
                                           di::Skips<Call::Initialize>{});
    RegisterEntryPoint<AdMediationService>([](LifetimeScope&) { return std::make_unique<AdMediationService>(); },  // 26
                                           di::Skips<Call::Initialize>{});
    RegisterEntryPoint<StoreReviewService>([](LifetimeScope&) { return std::make_unique<StoreReviewService>(); },  // 27
                                           di::Calls<Call::Initialize>{});
    // Published twice: start-up asks for IPurchaseAdapter, while the product and daily-challenge
    // rows ask for IapService itself. Both lookups have to keep working if this row is changed.
    RegisterEntryPoint<IapService>(                                             // 28
        [](LifetimeScope& s) { return std::make_unique<IapService>(s.Resolve<engine::MessageBus>()); })
        .As<IPurchaseAdapter>();
    // The reward service resolves this row by its concrete class and start-up resolves it as
    // IInventoryAdapter, so both names are needed here too.
    RegisterEntryPoint<GameInventoryService>(                                   // 29
        [](LifetimeScope& s) {
            return std::make_unique<GameInventoryService>(s.Resolve<CurrencyService>(), s.Resolve<engine::MessageBus>());
        },
        di::Calls<Call::Initialize>{})
        .As<IInventoryAdapter>();
    RegisterEntryPoint<GameRewardService>(                                      // 30
        [](LifetimeScope& s) {
            // Ends the longest chain of the table: rewards need the inventory, which needs
            // currency, which looks up products, which need the purchase service. The loading
            // transition, currency and skins may be null for rewards themselves.
            return std::make_unique<GameRewardService>(s.Resolve<GameInventoryService>(), s.TryResolve<LoadingTransition>(),
                                                       s.Resolve<engine::MessageBus>(), s.TryResolve<CurrencyService>(),
                                                       s.TryResolve<SkinService>());
        })
        .As<IRewardAdapter>();
    RegisterEntryPoint<ProductService>(                                         // 31
        [](LifetimeScope& s) {
            // The purchase service is the required pointer here; the repositories, skins, stories
            // and daily challenge may be null, unlike in the story and daily-challenge rows, where
            // the repositories are required.
            return std::make_unique<ProductService>(s.TryResolve<LocalReposService>(), &s.Resolve<IapService>(),
                                                    s.TryResolve<SkinService>(), s.TryResolve<StoryService>(),
                                                    s.Resolve<engine::MessageBus>(), s.TryResolve<DailyChallengeService>());
        },
        di::Calls<Call::Initialize>{});
    RegisterEntryPoint<StoryService>(                                           // 32
        [](LifetimeScope& s) { return std::make_unique<StoryService>(s.Resolve<LocalReposService>()); });
    RegisterEntryPoint<DailyChallengeService>(                                  // 33
        [](LifetimeScope& s) {
            // The purchase service is resolved once and its pointer captured, so the callback can
            // be asked later without going through the scope. It reports the state at the time of
            // each call, not at construction, when purchases may not be initialised yet. The
            // pointer must stay valid for as long as the daily-challenge service can use the
            // callback.
            IapService* iap = &s.Resolve<IapService>();
            return std::make_unique<DailyChallengeService>(s.Resolve<LocalReposService>(), s.Resolve<ProgressService>(),
                                                           [iap] { return iap->IsInitialized(); });
        });
    // Its Initialize waits for the remote configuration: Start subscribes it.
    RegisterEntryPoint<RaceService>(                                            // 34
        [](LifetimeScope& s) {
            // All three are required, so the race cannot be built without progress, repositories
            // and bus. Gameplay code still looks the race up as optional.
            return std::make_unique<RaceService>(s.Resolve<ProgressService>(), s.Resolve<LocalReposService>(),
                                                 s.Resolve<engine::MessageBus>());
        },
        di::Calls<Call::Start>{}, di::Skips<Call::Initialize>{});
    // Depends on the bus alone.
    RegisterEntryPoint<LoadingStateService>(                                    // 35
        [](LifetimeScope& s) { return std::make_unique<LoadingStateService>(s.Resolve<engine::MessageBus>()); },
        di::Calls<Call::Initialize>{});
    // The class's own Make is the factory, so a change to its dependencies is made there and not
    // in this table.
    RegisterEntryPoint<CloudSaveService>(&CloudSaveService::Make, di::Calls<Call::Initialize>{});  // 36
}

}  // namespace kinloom
