// The game manager's purchase and cloud-save flows.
#include "features/challenges/DailyChallengePassPopup.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "game/GameManager.h"
#include "menu/SettingPopup.h"

namespace kinloom {

namespace tw = engine::tween;

void GameManager::WirePurchaseStore() {}
void GameManager::WireLiveOpsAdapters() {}
void GameManager::WireCloudLoginButton() {}

void GameManager::OnSettingRestorePurchase() {
    if (auto* p = SettingPopup()) p->SetRestoreButtonRestoring();
    HandleIAPRestore(false, "Not initialized yet");
}

void GameManager::HandleIAPRestore(bool isSuccess, const std::string&) {
    auto* p = SettingPopup();
    if (!p) return;
    if (isSuccess) p->SetRestoreButtonRestoreSuccess();
    else p->SetRestoreButtonRestoreFail();
}

void GameManager::OnDailyChallengePassBuyClicked() {}

tw::Sequence GameManager::AnimateShowDailyChallengePass(const engine::DateTime& dateTime, std::function<void()> onHide) {
    auto* p = DailyChallengePassPopup();
    if (!p) return tw::MakeSequence(*this);
    const bool hasLevelIntAd = _dailyChallengeManager && _dailyChallengeManager->HasLevelIntAd();
    return p->AnimateShow(dateTime, hasLevelIntAd, std::move(onHide));
}

void GameManager::OnSettingPlatformLoginClicked() {}
void GameManager::OnCloudSyncConflictChoose(const std::optional<CloudSaveSnapshot>&) {}
void GameManager::OnCloudSyncResultResync() {}

}  // namespace kinloom
