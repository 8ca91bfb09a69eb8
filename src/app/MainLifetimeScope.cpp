/*
 * Builds the lobby's dependency scope. Construction stores the scene's fields and registers two
 * scene components, followed by the handlers and services as entry points, each with a factory
 * and, for most, a list of lifecycle calls. Once the scope is built, OnBuilt runs the base step
 * and then injects the object trees that the scene listed. Everything it needs from the scene
 * comes through fields_, which is read both during construction and in OnBuilt.
 */
#include "app/MainLifetimeScope.h"

#include "app/DailyRewardService.h"
#include "app/SceneComponentRow.h"
#include "app/ShopService.h"
#include "engine/SceneObject.h"
#include "features/race/RaceHandler.h"
#include "features/stories_skins_shop/SkinSectionHandler.h"
#include "features/stories_skins_shop/StorySectionHandler.h"
#include "features/town/TownSectionHandler.h"
#include "features/town/TownService.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "lobby/CalendarSectionHandler.h"
#include "lobby/DailyRewardHandler.h"
#include "lobby/HeaderHandler.h"
#include "lobby/MainMenuHandler.h"
#include "lobby/MainSceneFlowHandler.h"
#include "lobby/OutOfCurrencyHandler.h"
#include "lobby/PlaySectionHandler.h"
#include "lobby/PurchaseSuccessHandler.h"
#include "lobby/SectionHandler.h"
#include "lobby/SettingsHandler.h"
#include "lobby/UIRoot.h"

namespace kinloom {

// Configure reads fields_, so it must run in the body, after the move in the initializer list. The
// parameter `fields` has been moved from by then and must not be read.
MainLifetimeScope::MainLifetimeScope(Fields fields, engine::di::LifetimeScope* parent)
    : LifetimeScope("Lobby", parent), fields_(std::move(fields)) {
    Configure();
}

// The rows in table order; a class that comes later takes its row's place here.
void MainLifetimeScope::Configure() {
    // The trailing numbers are table places, not a count of lines: they go from 1 to 5 to 10 here,
    // so a row 7 would go after worldToViewporter and before SectionHandler.
    RegisterSceneComponent(*this, fields_.uiRoot, "uiRoot");  // 1
    RegisterSceneComponent(*this, fields_.worldToViewporter, "worldToViewporter");  // 5
    using engine::di::Call;
    using engine::di::Calls;
    // The Calls list names the lifecycle steps requested for the type. A handler that gains or
    // loses a step needs its list changed here as well.
    RegisterEntryPoint<SectionHandler>(&SectionHandler::Make, Calls<Call::Initialize, Call::Dispose>{});          // 10
    RegisterEntryPoint<PlaySectionHandler>(&PlaySectionHandler::Make, Calls<Call::Initialize, Call::Dispose>{});  // 11
    RegisterEntryPoint<SkinSectionHandler>(&SkinSectionHandler::Make, Calls<Call::Initialize, Call::Dispose>{});  // 12
    RegisterEntryPoint<StorySectionHandler>(&StorySectionHandler::Make, Calls<Call::Initialize, Call::Dispose>{});  // 13
    RegisterEntryPoint<CalendarSectionHandler>(&CalendarSectionHandler::Make, Calls<Call::Initialize, Call::Dispose>{});  // 14
    RegisterEntryPoint<TownService>(&TownService::Make);  // 15
    RegisterEntryPoint<TownSectionHandler>(&TownSectionHandler::Make, Calls<Call::Initialize, Call::Dispose>{});  // 16
    RegisterEntryPoint<HeaderHandler>(&HeaderHandler::Make, Calls<Call::Initialize, Call::Dispose>{});           // 17
    RegisterEntryPoint<SettingsHandler>(&SettingsHandler::Make, Calls<Call::Initialize, Call::Dispose>{});       // 18
    RegisterEntryPoint<ShopService>(&ShopService::Make, Calls<Call::Initialize, Call::Dispose>{});               // 19
    RegisterEntryPoint<PurchaseSuccessHandler>(&PurchaseSuccessHandler::Make, Calls<Call::Initialize, Call::Dispose>{});  // 20
    RegisterEntryPoint<MainMenuHandler>(&MainMenuHandler::Make, Calls<Call::Initialize>{});                      // 21
    // The only row that also asks for Start.
    RegisterEntryPoint<MainSceneFlowHandler>(&MainSceneFlowHandler::Make,                                         // 22
                                             Calls<Call::Initialize, Call::Start, Call::Dispose>{});
    // Built by a lambda that ignores the scope, because this service is default-constructed and
    // takes no dependencies from it.
    RegisterEntryPoint<DailyRewardService>([](LifetimeScope&) { return std::make_unique<DailyRewardService>(); },  // 23
                                           Calls<Call::Initialize>{});
    RegisterEntryPoint<DailyRewardHandler>(&DailyRewardHandler::Make);  // 24
    RegisterEntryPoint<RaceHandler>(&RaceHandler::Make);  // 25
    RegisterEntryPoint<OutOfCurrencyHandler>(&OutOfCurrencyHandler::Make, Calls<Call::Initialize, Call::Dispose>{});  // 26
}

void MainLifetimeScope::OnBuilt(engine::Scene& scene) {
    // The base step comes first, so the views below are injected only after it has finished with
    // the rows.
    LifetimeScope::OnBuilt(scene);
    // A reference that yields no object is skipped, and an empty list injects nothing.
    for (const auto& view : fields_.autoInject)
        if (engine::SceneObject* root = view.Get()) InjectTree(*root);
}

}  // namespace kinloom
