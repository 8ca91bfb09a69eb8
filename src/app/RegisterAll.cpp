/*
 * Puts together what an engine needs before its first scene. RegisterAll passes one registry to
 * the registering function of each feature. PrepareEngine runs that first, then fills the engine's
 * asset store, hands over the level keys, and last adds the initialisers that run later. A new
 * feature may therefore need a line in both functions, as the eggs and the couple templates have.
 */
#include "app/RegisterAll.h"

#include "app/AppRegistration.h"
#include "app/AudioClip.h"
#include "app/GameAtlases.h"
#include "app/ProgressService.h"
#include "engine/Engine.h"
#include "features/challenges/DailyChallengeLevelList.h"
#include "features/challenges/DailyChallengeOfferWindow.h"
#include "features/challenges/DailyRewardWindow.h"
#include "features/challenges/GenericRewardWindow.h"
#include "features/events/EventArt.h"
#include "features/race/RaceCooldownWindow.h"
#include "features/race/RaceOfferWindow.h"
#include "features/race/RaceProgressWindow.h"
#include "features/race/RaceResultWindow.h"
#include "features/stories_skins_shop/ShopTemplates.h"
#include "features/stories_skins_shop/StoryLevelAssets.h"
#include "features/seasonal/EggAssets.h"
#include "features/town/TownAssets.h"
#include "features/seasonal/Xmas23CalClaimView.h"
#include "features/seasonal/Xmas23Calendar.h"
#include "features/seasonal/Xmas23Popup.h"
#include "foundation/ui/rewards/CurrencyAtlases.h"
#include "foundation/ui/transitions/TransitionViews.h"
#include "game/DebugOptions.h"
#include "game/GameRegistration.h"
#include "game/progress/LevelAssets.h"
#include "gameplay/modes/CoupleTemplates.h"
#include "gameplay/modes/GameplayCoupleScene.h"
#include "gameplay/GameplayScene.h"
#include "level/board/BoardTemplates.h"
#include "level/build/BuildTemplates.h"
#include "level/tray/TrayTemplates.h"
#include "liveops/NoAdsViews.h"
#include "liveops/OfferPopupTemplates.h"
#include "liveops/ShopSlotTemplates.h"
#include "lobby/LobbyScene.h"
#include "lobby/SettingsHandler.h"
#include "menu/MainMenuScene.h"
#include "scene_gameplay/GameplaySceneNew.h"
#include "scene_gameplay/IngameWindows.h"

namespace kinloom {

// Works on the registry it is given and has no engine at hand, so the asset catalogues are not
// added here: a caller that needs them goes through PrepareEngine.
void RegisterAll(engine::Registry& registry) {
    app::Register(registry);
    BoardTemplates::Register(registry);
    BuildTemplates::Register(registry);
    CoupleTemplates::Register(registry);
    GameRegistration::Register(registry);
    TransitionViews::Register(registry);
    TrayTemplates::Register(registry);
    GameplayScene::Register(registry);
    // SceneLoader looks scenes up in the registry by name before loading them; for a name without
    // an entry it logs a warning and the loading screen stays up.
    LobbyScene::Register(registry);
    ShopTemplates::Register(registry);
    MainMenuScene::Register(registry);
    GameplayCoupleScene::Register(registry);
    IngameWindows::Register(registry);
    GameplaySceneNew::Register(registry);
    GenericRewardWindow::Register(registry);
    SettingsHandler::Register(registry);
    // The shared LobbyPopupWindow template registers each of these windows by its type, so another
    // window of this kind needs one more line here.
    LobbyPopupWindow::Register<DailyRewardWindow>(registry);
    LobbyPopupWindow::Register<DailyChallengeOfferWindow>(registry);
    LobbyPopupWindow::Register<RaceOfferWindow>(registry);
    LobbyPopupWindow::Register<RaceResultWindow>(registry);
    LobbyPopupWindow::Register<RaceCooldownWindow>(registry);
    LobbyPopupWindow::Register<RaceProgressWindow>(registry);
    TownAssets::Register(registry);
    EggAssets::Register(registry);
    Xmas23Popup::Register(registry);
    Xmas23Calendar::Register(registry);
    Xmas23CalClaimView::Register(registry);
    NoAdsExpireReminder::Register(registry);
    TemporaryNoAdsView::Register(registry);
    ShopSlotTemplates::Register(registry);
    OfferPopupTemplates::Register(registry);
}

void PrepareEngine(engine::Engine& engine) {
    RegisterAll(engine.GetRegistry());
    // The calls that take GetAssets() fill the asset store, which is separate from the registry
    // filled above.
    CurrencyAtlases::AddTo(engine.GetAssets());
    EventArt::AddTo(engine.GetAssets());
    EggAssets::AddTo(engine.GetAssets());
    // The main levels the newer progression names (the old root adds its own tables' keys when it starts).
    LevelAssets::Register(ProgressService::gameLevelConfig().LevelKeys());
    // The daily challenge levels come from their own shipped list, so their keys are handed over
    // besides those of the main progression.
    LevelAssets::Register(DailyChallengeLevelList::Shipped().Levels);
    GameAtlases::AddTo(engine.GetAssets());
    AudioClip::AddTo(engine.GetAssets());
    StoryLevelAssets::AddTo(engine.GetAssets());
    CoupleTemplates::AddLevelAssets(engine.GetAssets());
    // The initialisers are ordered, so the boot ones are added ahead of DebugOptions.
    app::AddBootInitializers(engine);
    // The lambda captures nothing, so it can run later without relying on anything in this call.
    engine.AddInitializer("DebugOptions", [] { DebugOptions::Register(); });
}

}  // namespace kinloom
