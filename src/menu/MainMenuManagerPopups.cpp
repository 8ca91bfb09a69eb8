// The old main menu's home popup queue and the flows behind its popups.
#include <algorithm>

#include <fmt/format.h>

#include "app/Clock.h"
#include "app/HomePopupData.h"
#include "app/RuntimeData.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "features/challenges/DailyChallengeOfferPopup.h"
#include "features/challenges/DailyRewardPopup.h"
#include "features/events/GameCalendarManager.h"
#include "features/race/RaceCooldownPopup.h"
#include "features/race/RaceHomeButton.h"
#include "features/race/RaceOfferPopup.h"
#include "features/race/RaceProgressPopup.h"
#include "features/race/RaceResultPopup.h"
#include "foundation/ui/InfoPopup.h"
#include "foundation/ui/rewards/RewardAnimUtil.h"
#include "game/GameDailyRewardManager.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupService.h"
#include "menu/HomeManager.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuDailyChallengeManager.h"
#include "platform/RVAdManager.h"

namespace kinloom {

namespace {

constexpr int kSessionStartId = 1000;
constexpr int kSessionStartNoAdsId = 2000;
constexpr int kReturnHomeId = 1007;
constexpr int kCalendarId = 1008;
constexpr int kDailyRewardId = 1002;
constexpr int kRaceOfferId = 1003;
constexpr int kRaceResultId = 1004;
constexpr int kDailyChallengeOfferId = 1005;
constexpr int kEventCurrencyId = 1101;

GameManager* Root() { return GameManager::Current(); }

void Feedback() {
    if (GameManager* gm = Root()) gm->TriggerButtonFeedback();
}

template <class Popup>
bool Showing(const engine::Ref<Popup>& popup) {
    auto* p = popup.Get();
    return p && p->IsShow();
}

}  // namespace

void MainMenuManager::WireHomeRace() {
    auto* home = _homeManager.Get();
    if (!home) return;
    if (auto* race = home->_raceButton.Get()) {
        race->ClickedCallback.Add(*this, [] { Feedback(); });
        race->ClickedCallback.Add(*this, [this] { OnRaceButtonClicked(); });
    }
    _raceFinishedConnection = home->RaceFinishedCallback.Add(*this, [this] { OnHomeTimerRaceFinished(); });
    home->MenuActiveChangedCallback.Add(*this, [this](bool active) { OnHomeActiveStatusChanged(active); });
}

void MainMenuManager::WirePopups() {
    GameManager* gm = Root();
    GameCurrencyManager* wallet = gm ? gm->CurrencyManager() : nullptr;
    if (auto* p = _dailyRewardPopup.Get()) {
        p->CompleteHide();
        if (auto* anim = p->_rewardAnimUtil.Get()) anim->SetCurrencyManager(wallet);
        p->CollectCallback.Add(*this, [](int, const GameItem&, int) { Feedback(); });
        p->CollectCallback.Add(*this, [this](int day, const GameItem& reward, int multiplier) { OnDailyRewardPopupCollect(day, reward, multiplier); });
        p->ClaimCallback.Add(*this, [] { Feedback(); });
    }
    if (auto* p = _raceOfferPopup.Get()) {
        p->CompleteHide();
        p->ShowCallback.Add(*this, [this] { OnRaceOfferShow(); });
        p->JoinCallback.Add(*this, [] { Feedback(); });
        p->JoinCallback.Add(*this, [this] { OnRaceOfferJoinClicked(); });
        p->CloseCallback.Add(*this, [] { Feedback(); });
    }
    if (auto* p = _raceProgressPopup.Get()) {
        p->CompleteHide();
        p->CloseCallback.Add(*this, [] { Feedback(); });
    }
    if (auto* p = _raceResultPopup.Get()) {
        p->CompleteHide();
        if (auto* anim = p->_rewardAnimUtil.Get()) anim->SetCurrencyManager(wallet);
        p->ShowCallback.Add(*this, [this] { OnRaceResultPopupShow(); });
        p->CloseCallback.Add(*this, [] { Feedback(); });
    }
    if (auto* p = _raceCooldownPopup.Get()) {
        p->CompleteHide();
        p->CloseCallback.Add(*this, [] { Feedback(); });
        p->SkipCallback.Add(*this, [] { Feedback(); });
        p->SkipCallback.Add(*this, [this] { OnRaceCooldownSkipClicked(); });
    }
    if (auto* p = _dailyChallengeOfferPopup.Get()) {
        p->HideImmediate();
        p->CloseCallback.Add(*this, [] { Feedback(); });
        p->PlayCallback.Add(*this, [] { Feedback(); });
        p->PlayCallback.Add(*this, [this] { OnDailyChallengeOfferPopupPlayClicked(); });
    }
}

void MainMenuManager::OnHomeActiveStatusChanged(bool active) {
    if (active)
        CheckToShowHomePopups();
    else
        _shownHomePopupIds.clear();
}

void MainMenuManager::CheckToShowHomePopups() {
    if (!popupFlowCts || popupFlowCts->IsCancellationRequested()) return;
    // The check runs first, so one whose id is listed already still shows its popup.
    auto step = [this](bool started, int id) {
        if (!started || std::find(_shownHomePopupIds.begin(), _shownHomePopupIds.end(), id) != _shownHomePopupIds.end()) return false;
        _shownHomePopupIds.push_back(id);
        return true;
    };
    if (step(CheckToShowSessionStart(), kSessionStartId) || step(CheckToShowSessionStartNoAds(), kSessionStartNoAdsId)) {
        triggerCheck = true;
        return;
    }
    if (step(CheckReturnFromLevelHome(), kReturnHomeId)) triggerCheck = true;
    if (step(ShowCalendarEventPopup(), kCalendarId) || step(CheckToShowDailyReward(), kDailyRewardId) ||
        step(CheckToShowRaceOffer(), kRaceOfferId) || step(CheckToShowRaceResult(), kRaceResultId))
        return;
    if (_shownHomePopupIds.empty() && CheckToShowDailyChallengeOffer()) {
        _shownHomePopupIds.push_back(kDailyChallengeOfferId);
        return;
    }
    if (step(CheckToShowEventCurrencyAddAnimation(), kEventCurrencyId)) return;
    _shownHomePopupIds.clear();
}

void MainMenuManager::TriggerCheckHomePopups() {
    if (!triggerCheck) return;
    triggerCheck = false;
    CheckToShowHomePopups();
}

bool MainMenuManager::IsAnyHomePopupsShown() const {
    auto* system = engine::Engine::CurrentModule<LiveOpsSystem>();
    if (system && system->IsInitialized() && system->Find<OfferPopupService>().IsPopupVisible()) return true;
    return Showing(_dailyRewardPopup) || Showing(_raceOfferPopup) || Showing(_raceResultPopup) || Showing(_dailyChallengeOfferPopup);
}

bool MainMenuManager::ShowOffers(const std::string& placement, std::function<void()> onClosed) {
    auto* system = engine::Engine::CurrentModule<LiveOpsSystem>();
    if (system && system->IsInitialized()) return system->Find<OfferPopupService>().ShowOffers(placement, std::move(onClosed));
    if (onClosed) onClosed();
    return false;
}

bool MainMenuManager::CheckToShowSessionStart() {
    const char* placement = "SessionStart";
    if (IsAnyHomePopupsShown() || RuntimeData::HomePopupData().GetPlacementCount(placement) > 0) return false;
    if (!ShowOffers(placement, [this] { TriggerCheckHomePopups(); })) return false;
    RuntimeData::HomePopupData().CountPlacement(placement);
    return true;
}

bool MainMenuManager::CheckToShowSessionStartNoAds() {
    const char* placement = "SessionStartNoAds";
    GameManager* gm = Root();
    if (IsAnyHomePopupsShown() || !gm || (gm->ShopManager() && gm->ShopManager()->IsNoAds()) ||
        RuntimeData::HomePopupData().GetPlacementCount(placement) > 0)
        return false;
    if (!gm->IsIntAdsUnlocked()) {
        RuntimeData::HomePopupData().CountPlacement(placement);
        return false;
    }
    if (!ShowOffers(placement, [this] { TriggerCheckHomePopups(); })) return false;
    RuntimeData::HomePopupData().CountPlacement(placement);
    return true;
}

bool MainMenuManager::CheckReturnFromLevelHome() {
    const auto& from = RuntimeData::HomePopupData().ComingFromLevelType;
    if (from != GameplayMode::Default) return false;
    return TryShowComingFromLevel(GameplayMode::Default, [this] { TriggerCheckHomePopups(); });
}

std::string MainMenuManager::GetFromGamePlayPlacement(GameplayMode mode) { return HomePopupData::GetFromGamePlayPlacement(mode); }

bool MainMenuManager::TryShowComingFromLevel(GameplayMode mode, std::function<void()> callback) {
    const std::string placement = GetFromGamePlayPlacement(mode);
    RuntimeData::HomePopupData().ComingFromLevelType.reset();
    return !placement.empty() && ShowOffers(placement, std::move(callback));
}

bool MainMenuManager::ShowCalendarEventPopup() {
    // The calendar window and its flows come with the calendar event on the home screen.
    GameManager* gm = Root();
    if (IsAnyHomePopupsShown() || !gm || !gm->CalendarManager() || !gm->CalendarManager()->IsEventOngoing()) return false;
    return false;
}

bool MainMenuManager::CheckToShowDailyReward() {
    GameManager* gm = Root();
    auto* rewards = gm ? gm->DailyRewardManager() : nullptr;
    auto* popup = _dailyRewardPopup.Get();
    if (IsAnyHomePopupsShown() || !rewards || !popup || !rewards->CanClaim()) return false;
    const int dayIndex = rewards->ClaimCount() % 7;
    if (dayIndex < 0) return false;
    const GameItem reward = rewards->GetClaimReward(dayIndex);
    engine::Log::Info("DailyReward", fmt::format("{} {}", dayIndex, reward.IsEmpty() ? "True" : "False"));
    popup->AnimateShow(dayIndex, reward);
    return true;
}

// The race record and its statuses come with the race; until then there is no race to offer or to finish.
bool MainMenuManager::CheckToShowRaceOffer() { return false; }

bool MainMenuManager::CheckToShowRaceResult() { return false; }

// The offer's counters come with the daily-challenge tab.
bool MainMenuManager::CheckToShowDailyChallengeOffer() { return false; }

// The event currency's fly-in comes with the calendar event on the home screen.
bool MainMenuManager::CheckToShowEventCurrencyAddAnimation() { return false; }

void MainMenuManager::OnDailyRewardPopupCollect(int dayIndex, const GameItem& reward, int multiplier) {
    if (multiplier == 1) {
        CollectDailyReward(dayIndex, reward, 1);
        return;
    }
    GameManager* gm = Root();
    RVAdManager* rv = gm ? gm->RVAdManager() : nullptr;
    if (!rv || !rv->IsReady()) {
        if (auto* info = gm ? gm->InfoPopup() : nullptr) info->AnimateShow();
        return;
    }
    rv->Show("double_daily_reward", [this, dayIndex, reward, multiplier] { CollectDailyReward(dayIndex, reward, multiplier); });
}

void MainMenuManager::CollectDailyReward(int dayIndex, const GameItem& reward, int multiplier) {
    GameManager* gm = Root();
    if (!gm) return;
    GameItem granted = reward;
    granted.Multiply(multiplier);
    if (auto* rewards = gm->DailyRewardManager()) rewards->RecordClaimReward(dayIndex, reward);
    if (auto* popup = _dailyRewardPopup.Get()) {
        popup->SetCollectButtonsInteractable(false);
        engine::tween::Sequence s = engine::tween::MakeSequence(*this);
        s.AppendInterval(0.3f);
        s.Append(popup->AnimateHide());
        s.AppendCallback(*this, [this] { CheckToShowHomePopups(); });
    }
    if (auto* shop = gm->ShopManager()) shop->ProcessReward(granted, true);
}

// The race's own steps (offer, join, result, cooldown skip) act on the race record, which comes with the race.
void MainMenuManager::OnRaceButtonClicked() {}

void MainMenuManager::OnHomeTimerRaceFinished() {
    CheckToShowHomePopups();
    _raceFinishedConnection.Disconnect();
}

void MainMenuManager::OnRaceOfferShow() {}

void MainMenuManager::OnRaceOfferJoinClicked() {}

void MainMenuManager::OnRaceResultPopupShow() {}

void MainMenuManager::OnRaceCooldownSkipClicked() {}

void MainMenuManager::OnDailyChallengeOfferPopupPlayClicked() {
    if (auto* p = _dailyChallengeOfferPopup.Get()) p->AnimateHide();
    // Today by the game clock, as the tab counts it: a device date that differs would ask for an advertisement.
    const engine::DateTime now = Clock::Now();
    if (auto* tab = _menuDailyChallengeManager.Get()) tab->InitiateChallengeLevel(engine::DateTime(now.Year(), now.Month(), now.Day()));
}

void MainMenuManager::OnStoryActiveStatusChanged(bool active) {
    const auto from = RuntimeData::HomePopupData().ComingFromLevelType;
    if (active && (from == GameplayMode::StoryClassic || from == GameplayMode::StoryGraph)) TryShowComingFromLevel(*from, nullptr);
}

void MainMenuManager::OnDailyChallengeActiveStatusChanged(bool active) {
    const auto from = RuntimeData::HomePopupData().ComingFromLevelType;
    if (active && from == GameplayMode::DailyChallenge) TryShowComingFromLevel(*from, nullptr);
}

}  // namespace kinloom
