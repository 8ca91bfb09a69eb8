#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "lobby/GameWindows.h"
#include "lobby/GlobalWindows.h"
#include "lobby/LobbyWindows.h"
#include "lobby/RootContext.h"

namespace engine::di {
class LifetimeScope;
class Resolver;
}  // namespace engine::di

namespace kinloom {

// The window registry of the lobby and of the gameplay scene, one component in each, registered in its
// scene's scope. It holds one handle per window: the views placed in the scene (set by the scene) and the
// windows made from their keys on first use under `parent`, through the scope, so their injected fields are
// filled. Handlers reach every window through it and never find or create one themselves. An addressable
// property is nullptr when the context does not build its set.
class UIRoot : public engine::Component {
public:
    engine::Ref<engine::SceneObject> parent;
    RootContext context = RootContext::Lobby;
    LobbyWindows lobbyWindows;
    GameWindows gameWindows;
    GlobalWindows globalWindows;

    // The injection: Construct with the scope that injects it.
    void Inject(engine::di::Resolver& resolver);
    // Builds the addressable handles: the lobby or the game set for its context, then the global set; for
    // any other context nothing at all.
    void Construct(engine::di::LifetimeScope* resolver);

    DirectReferenceUI<kinloom::FooterArea>& Footer() { return lobbyWindows.Footer; }
    DirectReferenceUI<kinloom::SectionWindow>& Section() { return lobbyWindows.Section; }
    DirectReferenceUI<kinloom::HeaderArea>& Header() { return lobbyWindows.Header; }
    DirectReferenceUI<kinloom::PlayWindow>& PlayWindow() { return lobbyWindows.PlayWindow; }
    DirectReferenceUI<kinloom::StoryWindow>& StoryWindow() { return lobbyWindows.StoryWindow; }
    DirectReferenceUI<kinloom::SkinWindow>& SkinWindow() { return lobbyWindows.SkinWindow; }
    DirectReferenceUI<kinloom::CalendarWindow>& CalendarWindow() { return lobbyWindows.CalendarWindow; }
    DirectReferenceUI<kinloom::TownWindow>& TownWindow() { return lobbyWindows.TownWindow; }
    AddressableUI<SettingsWindow>* Settings() { return lobbyWindows.Settings.get(); }
    AddressableUI<NotEnoughHammersWindow>* NotEnoughHammers() { return lobbyWindows.NotEnoughHammers.get(); }
    AddressableUI<BuildingSelectionWindow>* BuildingSelection() { return lobbyWindows.BuildingSelection.get(); }
    AddressableUI<PersonSelectionWindow>* PersonSelection() { return lobbyWindows.PersonSelection.get(); }
    AddressableUI<DailyChallengeOfferWindow>* DailyChallengeOffer() { return lobbyWindows.DailyChallengeOffer.get(); }
    AddressableUI<DailyRewardWindow>* DailyReward() { return lobbyWindows.DailyReward.get(); }
    AddressableUI<RaceResultWindow>* RaceResult() { return lobbyWindows.RaceResult.get(); }
    AddressableUI<RaceOfferWindow>* RaceOffer() { return lobbyWindows.RaceOffer.get(); }
    AddressableUI<RaceCooldownWindow>* RaceCooldown() { return lobbyWindows.RaceCooldown.get(); }
    AddressableUI<RaceProgressWindow>* RaceProgress() { return lobbyWindows.RaceProgress.get(); }
    AddressableUI<GenericRewardWindow>* GenericReward() { return lobbyWindows.GenericReward.get(); }
    AddressableUI<CloudSyncConflictPopup>* SyncConflict() { return lobbyWindows.SyncConflict.get(); }
    AddressableUI<CloudSyncResultPopup>* SyncResult() { return lobbyWindows.SyncResult.get(); }
    AddressableUI<NotEnoughCoinsWindow>* NotEnoughCoins() { return lobbyWindows.NotEnoughCoins.get(); }

    DirectReferenceUI<kinloom::IngameHeaderArea>& IngameHeader() { return gameWindows.IngameHeader; }
    DirectReferenceUI<kinloom::RegularGameplayView>& RegularView() { return gameWindows.RegularView; }
    DirectReferenceUI<kinloom::CoupleGameplayView>& CoupleView() { return gameWindows.CoupleView; }
    AddressableUI<HardLevelWindow>* HardLevel() { return gameWindows.HardLevel.get(); }
    AddressableUI<BoosterUnlockWindow>* BoosterUnlock() { return gameWindows.BoosterUnlock.get(); }
    AddressableUI<kinloom::ReviveWindow>* ReviveWindow() { return gameWindows.ReviveWindow.get(); }
    AddressableUI<BoosterPurchaseWindow>* BoosterPurchase() { return gameWindows.BoosterPurchase.get(); }
    AddressableUI<IngameSettingsWindow>* IngameSettings() { return gameWindows.IngameSettings.get(); }
    AddressableUI<VictoryWindow>* Victory() { return gameWindows.Victory.get(); }
    AddressableUI<LoseWindow>* Lose() { return gameWindows.Lose.get(); }

    DirectReferenceUI<kinloom::ShopHeader>& ShopHeader() { return globalWindows.ShopHeader; }
    AddressableUI<LanguageSelectWindow>* LanguageSelect() { return globalWindows.LanguageSelect.get(); }
    AddressableUI<kinloom::AdInfoWindow>* AdInfoWindow() { return globalWindows.AdInfoWindow.get(); }
    AddressableUI<StoryOfferWindow>* StoryOffer() { return globalWindows.StoryOffer.get(); }
    AddressableUI<SkinOfferWindow>* SkinOffer() { return globalWindows.SkinOffer.get(); }
    AddressableUI<PurchaseSuccessWindow>* PurchaseSuccess() { return globalWindows.PurchaseSuccess.get(); }
};

}  // namespace kinloom
