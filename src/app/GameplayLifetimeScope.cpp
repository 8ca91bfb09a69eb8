#include "app/GameplayLifetimeScope.h"

#include "app/SceneComponentRow.h"
#include "app/ShopService.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "level/camera/BottomLevelArranger.h"
#include "level/drag/PersonDragger.h"
#include "lobby/UIRoot.h"

namespace kinloom {

GameplayLifetimeScope::GameplayLifetimeScope(Fields fields, engine::di::LifetimeScope* parent)
    : LifetimeScope("Gameplay", parent), fields_(std::move(fields)) {
    Configure();
}

// The rows in table order; a class that comes later takes its row's place here.
void GameplayLifetimeScope::Configure() {
    RegisterSceneComponent(*this, fields_.uiRoot, "uiRoot");  // 1
    RegisterSceneComponent(*this, fields_.levelArranger, "levelArranger");                    // 2
    RegisterSceneComponent(*this, fields_.personDragger, "personDragger");                    // 3
    RegisterSceneComponent(*this, fields_.worldToViewTransformer, "worldToViewTransformer");  // 4
    RegisterEntryPoint<ShopService>(  // 16
        &ShopService::Make, engine::di::Calls<engine::di::Call::Initialize, engine::di::Call::Dispose>{});
}

}  // namespace kinloom
