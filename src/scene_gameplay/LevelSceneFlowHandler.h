#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/PowerUpConfig.h"
#include "engine/task/Task.h"
#include "scene_gameplay/GameplayScopeHandler.h"

namespace kinloom {

class CurrencyService;
class GameDataHolder;
class GameState;
class IntAdService;
class LocalizerService;
class PowerUpService;
class ProductService;
class ProgressService;
class SkinService;
class StoryService;
class UIRoot;
struct SimpleBaseSkin;
struct StoryLevel;

// The flows that put windows, offers and interstitials between the steps of a level: before play (hard-level
// intro, power-up unlock), before the victory window (skin offer or win interstitial), after it (story offer),
// after the lose window (lose interstitial) and on giving up (quit interstitial). Each returns once what it
// showed is over. Every wait is a wait of this handler's flows, so it ends with the gameplay scope: a flow still
// waiting when the scene unloads never resumes.
class LevelSceneFlowHandler : public GameplayScopeHandler {
public:
    static constexpr const char* kBeforeInterstitial = "BeforeInterstitial";
    static constexpr const char* kAfterInterstitial = "AfterInterstitial";
    static constexpr int kAfterInterstitialRepeat = 3;
    static constexpr double kAfterInterstitialPause = 0.4;

    struct Deps {
        UIRoot* uiRoot = nullptr;
        GameDataHolder* holder = nullptr;
        PowerUpService* powerUpService = nullptr;
        ProgressService* progressService = nullptr;
        IntAdService* intAdService = nullptr;
        SkinService* skinService = nullptr;
        StoryService* storyService = nullptr;
        LocalizerService* localizerService = nullptr;
        ProductService* productService = nullptr;
        CurrencyService* currencyService = nullptr;
    };

    // `lifetime` is the gameplay scope's: a flow under way ends with the scene.
    LevelSceneFlowHandler(Deps deps, engine::Lifetime& lifetime) : GameplayScopeHandler(lifetime), d(deps) {}
    explicit LevelSceneFlowHandler(engine::Lifetime& lifetime) : GameplayScopeHandler(lifetime) {}
    static std::unique_ptr<LevelSceneFlowHandler> Make(engine::di::LifetimeScope& scope);

    engine::Task<> LevelStartFlow();
    engine::Task<> LevelEndFlow();
    engine::Task<> AfterVictory();
    engine::Task<> LevelLoseFlow();
    engine::Task<> LevelQuitFlow();

    engine::Task<> WaitForHardLevelIntro();
    engine::Task<> WaitForBoosterUnlock(SimplePowerUpData data);
    engine::Task<> ShowInterstitialFlow(std::string placement);
    engine::Task<> TryShowBeforeInterstitial();
    void TryShowAfterInterstitial(std::function<void()> onFinished);
    engine::Task<> ShowSkinOffer(const SimpleBaseSkin* baseSkin);
    // The story is the catalogue's record, which outlives the scene.
    engine::Task<> ShowStoryOffer(const StoryLevel* storyLevel);
    const SimpleBaseSkin* GetOfferExclusiveSkin(int levelNumber) const;
    const StoryLevel* GetOfferStoryLevel(int levelNumber) const;

    std::string GetWinIntAdPlacement() const;
    std::string GetLoseIntAdPlacement() const;
    std::string GetQuitIntAdPlacement() const;

private:
    GameState* State() const;
    bool IsIntAdShowable(int levelNumber) const;
    int LevelNumber() const;

    Deps d;
};

}  // namespace kinloom
