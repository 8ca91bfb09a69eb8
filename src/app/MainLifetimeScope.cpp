#include "app/MainLifetimeScope.h"

#include "app/DailyRewardService.h"
#include "app/SceneComponentRow.h"
#include "app/ShopService.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "lobby/UIRoot.h"

namespace kinloom {

MainLifetimeScope::MainLifetimeScope(Fields fields, engine::di::LifetimeScope* parent)
    : LifetimeScope("Lobby", parent), fields_(std::move(fields)) {
    Configure();
}

// The rows in table order; a class that comes later takes its row's place here.
void MainLifetimeScope::Configure() {
    RegisterSceneComponent(*this, fields_.uiRoot, "uiRoot");  // 1
    RegisterSceneComponent(*this, fields_.worldToViewporter, "worldToViewporter");  // 5
    RegisterEntryPoint<ShopService>(  // 19
        &ShopService::Make, engine::di::Calls<engine::di::Call::Initialize, engine::di::Call::Dispose>{});
    RegisterEntryPoint<DailyRewardService>([](LifetimeScope&) { return std::make_unique<DailyRewardService>(); },  // 23
                                           engine::di::Calls<engine::di::Call::Initialize>{});
}

}  // namespace kinloom
