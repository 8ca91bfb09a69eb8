#pragma once
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "game/PowerupType.h"
#include "scene_gameplay/GameplayScopeHandler.h"

namespace kinloom {

class AnalyticService;
class CurrencyService;
class GameDataHolder;
class GameService;
class HapticService;
class IntAdService;
class PowerUpService;
class ProductService;
class ProgressService;
class RvAdService;
class SkinService;
class StoryService;
class UIRoot;
struct SimpleBaseSkin;
struct StoryLevel;

// Carries out the buttons of the windows the level flows put up: the skin and story offers after a win (paid by
// a rewarded advertisement) and the power-up unlock at a level's start. Stateless; lives with the gameplay scope.
class LevelGenericWindowHandler : public GameplayScopeHandler {
public:
    struct Services {
        UIRoot* uiRoot = nullptr;
        ProductService* productService = nullptr;
        SkinService* skinService = nullptr;
        StoryService* storyService = nullptr;
        RvAdService* rvAdService = nullptr;
        HapticService* hapticService = nullptr;
        AnalyticService* analyticService = nullptr;
        GameService* gameService = nullptr;
        GameDataHolder* gameDataHolder = nullptr;
        IntAdService* intAdService = nullptr;
        ProgressService* progressService = nullptr;
        CurrencyService* currencyService = nullptr;
        PowerUpService* powerUpService = nullptr;
    };

    LevelGenericWindowHandler(Services services, engine::Lifetime& lifetime);
    static std::unique_ptr<LevelGenericWindowHandler> Make(engine::di::LifetimeScope& scope);

    void OnSkinOfferAction();
    void OnStoryOfferAction(const StoryLevel& storyLevel);
    // One free use of the power-up, and its unlock window never again.
    void OnBoosterUnlocked(PowerupType powerUp);

    void AcceptSkinOffer(const SimpleBaseSkin& skin);
    void ClaimSkin(const std::string& id);
    void AcceptStoryOffer(const StoryLevel& storyLevel);
    engine::Task<> OpenAdInfoWindow();

private:
    Services s_;
    engine::Ref<AnalyticService> analyticService_;
};

}  // namespace kinloom
