#include "app/MainLifetimeScope.h"

#include "app/DailyRewardService.h"
#include "app/SceneComponentRow.h"
#include "foundation/ui/WorldToViewportTransformer.h"

namespace kinloom {

MainLifetimeScope::MainLifetimeScope(Fields fields, engine::di::LifetimeScope* parent)
    : LifetimeScope("Lobby", parent), fields_(std::move(fields)) {
    Configure();
}

// The rows in table order; a class that comes later takes its row's place here.
void MainLifetimeScope::Configure() {
    RegisterSceneComponent(*this, fields_.worldToViewporter, "worldToViewporter");  // 5
    RegisterEntryPoint<DailyRewardService>([](LifetimeScope&) { return std::make_unique<DailyRewardService>(); },  // 23
                                           engine::di::Calls<engine::di::Call::Initialize>{});
}

}  // namespace kinloom
