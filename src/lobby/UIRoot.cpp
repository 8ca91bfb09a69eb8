/*
 * Creates the handles through which the lobby or gameplay scene reaches its addressable windows.
 * Inject hands its resolver to Construct, which fills the set for the context and then the global
 * set. Construct reads context and parent as it runs, so both must be set before injection.
 */
#include "lobby/UIRoot.h"

#include "engine/Log.h"
#include "engine/di/LifetimeScope.h"

namespace kinloom {

// A resolver that is not a LifetimeScope makes the cast yield null, and the handles are then
// created with a null scope.
void UIRoot::Inject(engine::di::Resolver& resolver) { Construct(dynamic_cast<engine::di::LifetimeScope*>(&resolver)); }

void UIRoot::Construct(engine::di::LifetimeScope* resolver) {
    // T is deduced from the handle's own type, so the key must name a window of that type.
    // Assigning replaces an existing handle, so a second Construct discards the earlier ones.
    auto make = [&]<class T>(std::unique_ptr<AddressableUI<T>>& handle, const char* key) {
        handle = std::make_unique<AddressableUI<T>>(key, parent, resolver);
    };
    switch (context) {
        case RootContext::Game: {
            GameWindows& g = gameWindows;
            make(g.HardLevel, "HardLevelWindow");
            make(g.BoosterUnlock, "BoosterUnlockWindow");
            make(g.ReviveWindow, "ReviveView");
            make(g.BoosterPurchase, "BoosterPurchase");
            make(g.IngameSettings, "IngameSettings");
            make(g.Victory, "VictoryWindow");
            make(g.Lose, "LoseWindow");
            break;
        }
        case RootContext::Lobby: {
            LobbyWindows& l = lobbyWindows;
            make(l.Settings, "SettingsWindow");
            make(l.NotEnoughHammers, "NotEnoughHammers");
            make(l.BuildingSelection, "BuildingSelection");
            make(l.PersonSelection, "PersonSelection");
            make(l.DailyChallengeOffer, "DailyChallengeOffer");
            make(l.DailyReward, "DailyRewardWindow");
            make(l.RaceResult, "RaceResultWindow");
            make(l.RaceOffer, "RaceOfferWindow");
            make(l.RaceCooldown, "RaceCooldownWindow");
            make(l.RaceProgress, "RaceProgressWindow");
            make(l.GenericReward, "GenericRewardWindow");
            make(l.SyncConflict, "SyncConflict");
            make(l.SyncResult, "SyncResult");
            make(l.NotEnoughCoins, "NotEnoughCoins");
            break;
        }
        default:
            engine::Log::Warning("UIRoot", "context " + std::to_string(static_cast<int>(context)) + " builds no windows");
            // Returns instead of breaking, so the global set is skipped as well.
            return;
    }
    GlobalWindows& g = globalWindows;
    make(g.LanguageSelect, "LanguageSelect");
    make(g.AdInfoWindow, "AdInfoWindow");
    make(g.StoryOffer, "StoryPopup");
    make(g.SkinOffer, "SkinPopup");
    make(g.PurchaseSuccess, "PurchaseSuccess");
}

}  // namespace kinloom
