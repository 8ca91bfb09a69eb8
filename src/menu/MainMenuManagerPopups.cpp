// The old main menu's home popup queue and the flows behind its popups.
#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "analytics/AnalyticManager.h"
#include "app/Clock.h"
#include "app/GenericPopupRequest.h"
#include "app/HomePopupData.h"
#include "app/RuntimeData.h"
#include "engine/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAwait.h"
#include "features/challenges/DailyChallengeOfferPopup.h"
#include "features/challenges/DailyRewardPopup.h"
#include "features/events/CalendarEventWindow.h"
#include "features/events/CalendarWelcomeWindow.h"
#include "features/events/EventPersonalData.h"
#include "features/events/EventWindow.h"
#include "features/events/EventWindowManager.h"
#include "features/events/GameCalendarManager.h"
#include "features/race/GameRaceManager.h"
#include "features/race/RaceConfigRepo.h"
#include "features/race/RaceData.h"
#include "features/race/RaceCooldownPopup.h"
#include "features/race/RaceHomeButton.h"
#include "features/race/RaceOfferPopup.h"
#include "features/race/RaceProgressPopup.h"
#include "features/race/RaceResultClaim.h"
#include "features/race/RaceResultPopup.h"
#include "features/stories_skins_shop/ShopTLOPopup.h"
#include "foundation/persistence/GenericPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/InfoPopup.h"
#include "foundation/ui/rewards/RewardAnimUtil.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameDailyRewardManager.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "game/progress/GameProgressManager.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/liveops/ServiceModels.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupService.h"
#include "menu/HomeManager.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuDailyChallengeManager.h"
#include "menu/MenuLevelStart.h"
#include "platform/RVAdManager.h"

namespace kinloom {

namespace {

// The popup service outlives the menu: a close that comes after the menu has gone checks nothing.
std::function<void()> RecheckHomePopups(MainMenuManager& menu) {
    return [menu = engine::Ref<MainMenuManager>(&menu)] {
        // The close goes through TriggerCheckHomePopups, not straight to the check, so it starts a
        // new pass just when an earlier pass armed triggerCheck. A close reported with the flag
        // down does nothing.
        if (MainMenuManager* m = menu.Get()) m->TriggerCheckHomePopups();
    };
}

// These ids are compared with one another in _shownHomePopupIds and nowhere ranked: the order of
// the popups is the order of the calls in CheckToShowHomePopups. A new popup needs a value not
// used here, or step() would take it for one already listed.
constexpr int kSessionStartId = 1000;
constexpr int kSessionStartNoAdsId = 2000;
constexpr int kReturnHomeId = 1007;
constexpr int kCalendarId = 1008;
constexpr int kDailyRewardId = 1002;
constexpr int kRaceOfferId = 1003;
constexpr int kRaceResultId = 1004;
constexpr int kDailyChallengeOfferId = 1005;
constexpr int kEventCurrencyId = 1101;

// Looked up at each use instead of being kept, because the callbacks and coroutines below run
// frames later. The result can be null, so callers test it.
GameManager* Root() { return GameManager::Current(); }

void Feedback() {
    if (GameManager* gm = Root()) gm->TriggerButtonFeedback();
}

// An empty reference counts as not showing, so a menu without one of the popups does not block the
// queue.
template <class Popup>
bool Showing(const engine::Ref<Popup>& popup) {
    auto* p = popup.Get();
    return p && p->IsShow();
}

GameRaceManager* Races() {
    GameManager* gm = Root();
    return gm ? gm->RaceManager() : nullptr;
}

GameCalendarManager* Calendar() {
    GameManager* gm = Root();
    return gm ? gm->CalendarManager() : nullptr;
}

// Falls back to level 1 when the root or its progress manager is missing, so the race popups and
// JoinCurrentRace still get a usable number.
int MainLevel() {
    GameManager* gm = Root();
    return gm && gm->ProgressManager() ? gm->ProgressManager()->LevelNumber() : 1;
}

// Takes a callable that is handed a client and picks the event to send. With no root or no
// analytics manager the event is dropped without a word, and the flow that reports it carries on.
template <class F>
void Analytics(F&& event) {
    GameManager* gm = Root();
    if (auto* analytics = gm ? gm->AnalyticManager() : nullptr) analytics->Send(std::forward<F>(event));
}

// The full loading view of a flow: shown and hidden by the flow, and hidden on every way out of it.
class LoadingCover {
public:
    LoadingCover() : gm_(Root()) {}
    ~LoadingCover() { Hide(); }
    // A copy would carry shown_ with it and hide the same loading view a second time from its own
    // destructor.
    LoadingCover(const LoadingCover&) = delete;
    LoadingCover& operator=(const LoadingCover&) = delete;
    void Show() {
        // shown_ keeps the root's calls paired: a second Show asks for nothing more, and the
        // destructor's Hide after an explicit one is a no-op. The flag changes even when the root
        // has gone, so the pairing holds within this object.
        if (auto* gm = gm_.Get(); gm && !shown_) gm->ShowLoading();
        shown_ = true;
    }
    void Hide() {
        if (auto* gm = gm_.Get(); gm && shown_) gm->HideLoading();
        shown_ = false;
    }

private:
    // A reference rather than a raw pointer, since the cover lives in a coroutine frame across
    // several waits and the root may go in the meantime.
    engine::Ref<GameManager> gm_;
    bool shown_ = false;
};

}  // namespace

void MainMenuManager::WireHomeRace() {
    auto* home = _homeManager.Get();
    if (!home) return;
    if (auto* race = home->_raceButton.Get()) {
        race->ClickedCallback.Add(*this, [] { Feedback(); });
        race->ClickedCallback.Add(*this, [this] { OnRaceButtonClicked(); });
    }
    // The connection is kept because OnHomeTimerRaceFinished cuts it after the first finish it
    // handles.
    _raceFinishedConnection = home->RaceFinishedCallback.Add(*this, [this] { OnHomeTimerRaceFinished(); });
    // This is what drives the popup queue: the home tab becoming active starts a pass, and its
    // leaving empties the list of shown ids.
    home->MenuActiveChangedCallback.Add(*this, [this](bool active) { OnHomeActiveStatusChanged(active); });
}

// Puts each popup that exists into its hidden state before binding its controls. The two popups
// that animate rewards also get the wallet and the header's currency views, so their icons land on
// the same counters the menu shows.
void MainMenuManager::WirePopups() {
    GameManager* gm = Root();
    GameCurrencyManager* wallet = gm ? gm->CurrencyManager() : nullptr;
    if (auto* p = _dailyRewardPopup.Get()) {
        p->CompleteHide();
        if (auto* anim = p->_rewardAnimUtil.Get()) {
            anim->SetCurrencyManager(wallet);
            anim->_hardCurrencyView = _hardCurrencyView;
            anim->_townCurrencyView = _townCurrencyView;
        }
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
        // A first value only: OnRaceButtonClicked and JoinRace set the keeper again right before
        // they show this popup.
        p->_raceKeeper = Races();
        p->CloseCallback.Add(*this, [] { Feedback(); });
    }
    if (auto* p = _raceResultPopup.Get()) {
        p->CompleteHide();
        if (auto* anim = p->_rewardAnimUtil.Get()) {
            anim->SetCurrencyManager(wallet);
            anim->_hardCurrencyView = _hardCurrencyView;
            anim->_townCurrencyView = _townCurrencyView;
        }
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

// Runs the checks in order of priority and leaves at the first one that starts something, except
// for the return-from-level offer, which lets the pass run on. Without a live popupFlowCts no pass
// runs, which also stops callbacks that arrive after the flow was cancelled.
void MainMenuManager::CheckToShowHomePopups() {
    if (!popupFlowCts || popupFlowCts->IsCancellationRequested()) return;
    // The check runs first, so one whose id is listed already still shows its popup.
    auto step = [this](bool started, int id) {
        // Says true just when the popup started and its id is new to this run. If it started but
        // was listed before, the pass moves on to the next check, and the later checks then
        // decline because they see a popup showing.
        if (!started || std::find(_shownHomePopupIds.begin(), _shownHomePopupIds.end(), id) != _shownHomePopupIds.end()) return false;
        _shownHomePopupIds.push_back(id);
        return true;
    };
    // The flag is raised after ShowOffers has returned. When there is nothing to show, ShowOffers
    // has already called the close callback by then, and with the flag down that callback does not
    // start a pass inside this one.
    if (step(CheckToShowSessionStart(), kSessionStartId) || step(CheckToShowSessionStartNoAds(), kSessionStartNoAdsId)) {
        triggerCheck = true;
        return;
    }
    // No return here, but the pass ends quietly all the same. Say the offer starts: the list
    // becomes {1007} and the flag goes up, the checks below decline while the request runs, and
    // the list is cleared at the end. When the offer closes, the raised flag lets the queue run
    // again.
    if (step(CheckReturnFromLevelHome(), kReturnHomeId)) triggerCheck = true;
    // These four do not need triggerCheck: their popups and flows call CheckToShowHomePopups
    // themselves. Thanks to the short circuit, a later check is not even called once an earlier
    // one has started.
    if (step(ShowCalendarEventPopup(), kCalendarId) || step(CheckToShowDailyReward(), kDailyRewardId) ||
        step(CheckToShowRaceOffer(), kRaceOfferId) || step(CheckToShowRaceResult(), kRaceResultId))
        return;
    // Offered only when nothing else was shown in this run. If the daily reward was just closed,
    // the list holds 1002, so this offer is skipped for this pass.
    if (_shownHomePopupIds.empty() && CheckToShowDailyChallengeOffer()) {
        _shownHomePopupIds.push_back(kDailyChallengeOfferId);
        return;
    }
    if (step(CheckToShowEventCurrencyAddAnimation(), kEventCurrencyId)) return;
    // Reached when no step took the pass over: the run is finished, and the next pass starts with
    // an empty list.
    _shownHomePopupIds.clear();
}

void MainMenuManager::TriggerCheckHomePopups() {
    if (!triggerCheck) return;
    // Lowered before the pass, since the pass may raise it again for an offer of its own. Lowering
    // it afterwards would lose that, and the new offer's close would not bring the queue back.
    triggerCheck = false;
    CheckToShowHomePopups();
}

bool MainMenuManager::IsAnyHomePopupsShown() const {
    // An offer request counts from its start: its popup arrives a frame or more later, and nothing may open meanwhile.
    if (auto* offers = LiveOpsSystem::FindIfInitialized<OfferPopupService>();
        offers && (offers->IsPopupVisible() || offers->IsRequestRunning()))
        return true;
    // These are the menu popups the queue itself opens. The race progress and race cooldown popups
    // are not counted, so they do not hold a pass back.
    if (Showing(_dailyRewardPopup) || Showing(_raceOfferPopup) || Showing(_raceResultPopup) || Showing(_dailyChallengeOfferPopup)) return true;
    GameManager* gm = Root();
    // Calendar windows live in the event window manager, so any active window there also counts as
    // a popup of the queue.
    auto* windows = gm ? gm->EventWindowManager() : nullptr;
    return windows && windows->AnyWindowActive();
}

bool MainMenuManager::ShowOffers(const std::string& placement, std::function<void()> onClosed) {
    // The service is only used if it is already initialised. Without it the callback is called
    // here, so a caller that waits for the close is not left hanging; an empty callback is
    // allowed.
    if (auto* offers = LiveOpsSystem::FindIfInitialized<OfferPopupService>()) return offers->ShowOffers(placement, std::move(onClosed));
    if (onClosed) onClosed();
    return false;
}

bool MainMenuManager::CheckToShowSessionStart() {
    const char* placement = "SessionStart";
    // A count above zero means the placement has had its showing. It is counted further down only
    // once an offer has really started, so a pass that finds no offer leaves the placement open
    // for a later one.
    if (IsAnyHomePopupsShown() || RuntimeData::HomePopupData().GetPlacementCount(placement) > 0) return false;
    if (!ShowOffers(placement, RecheckHomePopups(*this))) return false;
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
        // Counted although nothing is shown: while that count stands, this placement is not tried
        // again, even if interstitial ads are unlocked later.
        RuntimeData::HomePopupData().CountPlacement(placement);
        return false;
    }
    // Called after the cheaper tests because it has a lasting effect: a due reminder is recorded
    // as given. Asking earlier could use up a reminder in a pass that then shows nothing for
    // another reason.
    const bool remind = WillRemindNoAds();
    // During a temporary no-ads period the offer appears only as a due reminder. With the period
    // running and remind false this returns; with remind true, or with no period running, it goes
    // on to ask for the offer.
    if (!remind && gm->CurrencyManager() && gm->CurrencyManager()->IsTempNoAds()) return false;
    if (!ShowOffers(placement, RecheckHomePopups(*this))) return false;
    RuntimeData::HomePopupData().CountPlacement(placement);
    return true;
}

bool MainMenuManager::WillRemindNoAds() {
    GameManager* gm = Root();
    GameCurrencyManager* wallet = gm ? gm->CurrencyManager() : nullptr;
    // A player who has never had no-ads has nothing to be reminded of, and the saved reminder data
    // is left untouched.
    if (!wallet || !wallet->HaveHadNoAds()) return false;
    return GenericPersonalData::RecordDueNoAdsReminder(wallet->IsTempNoAds(), wallet->GetNoAdsExpireTime());
}

bool MainMenuManager::CheckReturnFromLevelHome() {
    const auto& from = RuntimeData::HomePopupData().ComingFromLevelType;
    // The stored mode is optional, and an empty one equals no mode, so this also covers a menu
    // that was not reached from a level. Other modes are left in place for the story and daily
    // challenge tabs to pick up.
    if (from != GameplayMode::Default) return false;
    return TryShowComingFromLevel(GameplayMode::Default, RecheckHomePopups(*this));
}

std::string MainMenuManager::GetFromGamePlayPlacement(GameplayMode mode) { return HomePopupData::GetFromGamePlayPlacement(mode); }

bool MainMenuManager::TryShowComingFromLevel(GameplayMode mode, std::function<void()> callback) {
    const std::string placement = GetFromGamePlayPlacement(mode);
    // Cleared before the offer is asked for and whatever the outcome, so one return from a level
    // gives one attempt. The next pass finds the value empty.
    RuntimeData::HomePopupData().ComingFromLevelType.reset();
    // With an empty placement the callback is not called, unlike in ShowOffers, so a caller must
    // rely on the return value here.
    return !placement.empty() && ShowOffers(placement, std::move(callback));
}

bool MainMenuManager::ShowCalendarEventPopup() {
    GameCalendarManager* calendar = Calendar();
    if (IsAnyHomePopupsShown() || !calendar || !calendar->IsEventOngoing()) return false;
    // The calendar opens by itself only while it has not ended, still has days to claim and has
    // not been offered yet.
    if (Clock::Now() >= calendar->CalendarMaxDateTime() || calendar->IsAllCalendarDayClaimed() || calendar->IsCalendarOffered()) return false;
    const int today = calendar->GetEventToday();
    if (today == -1) return false;
    const CalendarCalDayState state = calendar->GetCalendarDayState(today);
    // Today must be waiting to be claimed, free or locked. In any other state the calendar does
    // not open by itself.
    if (state != CalendarCalDayState::ClaimableFree && state != CalendarCalDayState::ClaimableLocked) return false;
    const EventStateData* eventState = calendar->TryGetEventState();
    if (!eventState) return false;
    // The state is copied into the flow's own parameter, so what the calendar does with its object
    // during the flow's waits does not matter. Nobody waits for the flow; true means it was
    // launched, not that a window opened.
    OpenCalendarFlow(*eventState).Forget();
    return true;
}

bool MainMenuManager::CheckToShowDailyReward() {
    GameManager* gm = Root();
    auto* rewards = gm ? gm->DailyRewardManager() : nullptr;
    auto* popup = _dailyRewardPopup.Get();
    if (IsAnyHomePopupsShown() || !rewards || !popup || !rewards->CanClaim()) return false;
    // The claims run round the popup's days: once the count reaches kDayCount the index is 0
    // again. The remainder keeps the sign of a negative count, for example -1 for a count of -1,
    // which is why the index is tested below.
    const int dayIndex = rewards->ClaimCount() % DailyRewardPopup::kDayCount;
    if (dayIndex < 0) {
        engine::Log::Warning("DailyReward", fmt::format("day {} is outside the popup's days: not shown", dayIndex));
        return false;
    }
    const GameItem reward = rewards->GetClaimReward(dayIndex);
    // The second value tells whether the reward is empty: "True" in the log means there is nothing
    // in it.
    engine::Log::Info("DailyReward", fmt::format("{} {}", dayIndex, reward.IsEmpty() ? "True" : "False"));
    popup->AnimateShow(dayIndex, reward);
    return true;
}

bool MainMenuManager::CheckToShowRaceOffer() {
    GameRaceManager* races = Races();
    auto* popup = _raceOfferPopup.Get();
    if (IsAnyHomePopupsShown() || !_canShowRaceOffer || !races || !popup) return false;
    const RaceData& race = races->GetCurrentRace();
    // Only a race that is ready and not yet offered comes up by itself. After that the player
    // reaches the same popup through the race button.
    if (race.GetRaceStatus() != RaceStatus::Ready || race._isOffered) return false;
    popup->AnimateShowUnlocked(race, MainLevel(), [this] { CheckToShowHomePopups(); });
    return true;
}

bool MainMenuManager::CheckToShowRaceResult() {
    GameRaceManager* races = Races();
    if (IsAnyHomePopupsShown() || !races || !_raceResultPopup || races->GetCurrentRace().GetRaceStatus() != RaceStatus::Finished) return false;
    // The callback can run before ShowRaceResult returns, when the result turns out to be taken
    // already. In that case the queue passes once more inside this check.
    ShowRaceResult([this] { CheckToShowHomePopups(); });
    return true;
}

// Today by the device's date, as the offer has always read it.
bool MainMenuManager::CheckToShowDailyChallengeOffer() {
    GameManager* gm = Root();
    GameDailyChallengeManager* daily = gm ? gm->DailyChallengeManager() : nullptr;
    auto* popup = _dailyChallengeOfferPopup.Get();
    if (IsAnyHomePopupsShown() || !daily || !popup) return false;
    // Read once, so the test for a win and the popup speak of the same moment even around
    // midnight.
    const engine::DateTime now = engine::DateTime::Now();
    if (daily->HasWon(now) || !daily->IsOfferCanShow()) return false;
    popup->AnimateShow(now, [this] { CheckToShowHomePopups(); });
    daily->SetIsOfferShown(true);
    return true;
}

// One fly-in at a time: the queue it reruns at its end must not start another for the same amount.
bool MainMenuManager::CheckToShowEventCurrencyAddAnimation() {
    GameManager* gm = Root();
    GameCalendarManager* calendar = Calendar();
    GameCurrencyManager* wallet = gm ? gm->CurrencyManager() : nullptr;
    // The amount stays in the wallet until the fly-in resets it, so a gain that cannot be shown
    // now is found by a later pass.
    if (IsAnyHomePopupsShown() || !calendar || !calendar->IsEventOngoing() || !wallet || wallet->EventCurrencyAdd() <= 0) return false;
    if (_eventCurrencyFlyInRunning) return false;
    EventCurrencyAddSequence().Forget();
    return true;
}

void MainMenuManager::OnDailyRewardPopupCollect(int dayIndex, const GameItem& reward, int multiplier) {
    if (multiplier == 1) {
        CollectDailyReward(dayIndex, reward, 1);
        return;
    }
    // A multiplied reward is collected only when the rewarded ad calls back. That can be much
    // later, so the reward is captured by value and the menu is reached only if its reference
    // still resolves.
    MenuLevelStart::PlayRewarded("double_daily_reward", [this, life = engine::Ref<MainMenuManager>(this), dayIndex, reward, multiplier] {
        if (life) CollectDailyReward(dayIndex, reward, multiplier);
    });
}

void MainMenuManager::CollectDailyReward(int dayIndex, const GameItem& reward, int multiplier) {
    GameManager* gm = Root();
    if (!gm) return;
    GameItem granted = reward;
    granted.Multiply(multiplier);
    auto* rewards = gm->DailyRewardManager();
    // The claim is recorded with the plain reward, and a refused record ends the method before
    // anything is granted. Granting first would pay out a claim that was not accepted.
    if (!rewards || !rewards->RecordClaimReward(dayIndex, reward)) return;
    GameCurrencyManager* wallet = gm->CurrencyManager();
    // Balances from before the grant, for the animation to count up from. With 100 hard currency
    // and a reward of 20 at multiplier 2, granted holds 40 and the animation is still given 100
    // and the multiplier.
    const int coins = wallet ? wallet->HardCurrency() : 0;
    const int hammers = wallet ? wallet->TownCurrency() : 0;
    // Granted before the claim animation is made: the counters' own count to the new balance is then cut short
    // by the animation, which puts them back on the old one and counts them up as the icons land.
    if (auto* shop = gm->ShopManager()) shop->ProcessReward(granted, true);
    if (auto* popup = _dailyRewardPopup.Get()) {
        // Switched off for the length of the sequence, so another tap cannot start a second
        // collect while the first is still animating.
        popup->SetCollectButtonsInteractable(false);
        engine::tween::Sequence s = engine::tween::MakeSequence(*this);
        if (multiplier > 1) s.Append(popup->AnimateDoubleReward());
        s.Append(popup->AnimateClaimReward(coins, hammers, multiplier));
        s.AppendInterval(0.3f);
        s.Append(popup->AnimateHide());
        // The queue goes on only after the popup has hidden; a pass while it still showed would
        // find it open and decline everything that checks for one.
        s.AppendCallback(*this, [this] { CheckToShowHomePopups(); });
    }
    // The day index counts from zero, so 6 is the seventh day.
    const bool finalDay = dayIndex == 6;
    Analytics([&](BaseAnalyticClient& c) {
        if (multiplier == 1) c.CollectDailyReward(finalDay, granted);
        else c.DoubleDailyReward(finalDay, granted);
    });
}

void MainMenuManager::OnRaceButtonClicked() {
    GameRaceManager* races = Races();
    if (!races) return;
    // Refreshed before the status is read, so the tap is answered by the race's present state and
    // not by the one the menu last saw.
    races->RefreshRaceData();
    const RaceData& race = races->GetCurrentRace();
    switch (race.GetRaceStatus()) {
        case RaceStatus::Locked:
            if (auto* p = _raceOfferPopup.Get()) {
                const RaceConfigRepo* config = races->RaceConfig();
                // The popup is given the first level at which the race is open, one past the
                // number of levels to complete: a configured 10 gives 11, and no configuration
                // gives 1.
                p->AnimateShowLocked((config ? config->_minLevelCompleteNumber : 0) + 1, nullptr);
            }
            break;
        case RaceStatus::Ready:
            // No callback, here or in the locked and finished cases: the player opened the popup
            // by hand, so its close does not restart the queue.
            if (auto* p = _raceOfferPopup.Get()) p->AnimateShowUnlocked(race, MainLevel(), nullptr);
            break;
        case RaceStatus::InProgress:
            if (auto* p = _raceProgressPopup.Get()) {
                p->_raceKeeper = Races();
                p->AnimateShowProgress(race);
            }
            break;
        case RaceStatus::Finished: ShowRaceResult(nullptr); break;
        case RaceStatus::InCooldown:
        case RaceStatus::OverCooldown:
            if (auto* p = _raceCooldownPopup.Get()) p->AnimateShow(race);
            break;
        default: break;
    }
}

void MainMenuManager::OnHomeTimerRaceFinished() {
    // Answers only the first finish the home timer reports; the connection is cut right after the
    // pass. Later finished races are found by the ordinary passes and by the race button.
    CheckToShowHomePopups();
    _raceFinishedConnection.Disconnect();
}

void MainMenuManager::OnRaceOfferShow() {
    GameRaceManager* races = Races();
    // The popup reports its showing for taps on the race button as well as for the queue, so a
    // race that is already marked must not be marked again.
    if (races && !races->GetCurrentRace()._isOffered) races->SetCurrentRaceAsOffered();
}

// Only a race still waiting to be joined: the join button stays under the finger while the offer hides.
void MainMenuManager::OnRaceOfferJoinClicked() {
    GameRaceManager* races = Races();
    if (!races) return;
    const RaceData& race = races->GetCurrentRace();
    if (race.GetRaceStatus() != RaceStatus::Ready) {
        engine::Log::Info("Race", "The race is not waiting to be joined");
        return;
    }
    switch (race._paymentType) {
        case PaymentType::Ads:
            MenuLevelStart::PlayRewarded("join_race", [this, life = engine::Ref<MainMenuManager>(this)] {
                if (life) JoinRace();
            });
            break;
        case PaymentType::HardCurrency: {
            GameManager* gm = Root();
            GameCurrencyManager* wallet = gm ? gm->CurrencyManager() : nullptr;
            if (!wallet) return;
            // A balance equal to the cost is enough: with a cost of 50, 50 joins the race while 49
            // opens the shop and leaves the race as it was. The root needs no test of its own,
            // since the wallet came from it.
            if (wallet->HardCurrency() < race._paymentCost) {
                gm->ShowShopPopup(true, "join_race");
                return;
            }
            // Paid and joined in the same call, with no wait between them in which the race could
            // change state.
            wallet->AddHardCurrency(-race._paymentCost, true);
            JoinRace();
            break;
        }
        case PaymentType::None: JoinRace(); break;
        default: break;
    }
}

void MainMenuManager::JoinRace() {
    GameRaceManager* races = Races();
    if (!races) return;
    races->JoinCurrentRace(MainLevel());
    const RaceData& race = races->GetCurrentRace();
    const int joinCount = races->JoinRaceCount();
    Analytics([&](BaseAnalyticClient& c) { c.JoinRace(joinCount, race._paymentType, race._paymentCost); });
    engine::tween::Sequence s = engine::tween::MakeSequence(*this);
    if (auto* offer = _raceOfferPopup.Get()) s.Append(offer->AnimateHide());
    // The progress popup waits until the offer has hidden. The race manager is looked up again at
    // that time, because the sequence ends frames after this method has returned.
    s.AppendCallback(*this, [this] {
        GameRaceManager* current = Races();
        if (auto* progress = _raceProgressPopup.Get(); progress && current) {
            progress->_raceKeeper = current;
            progress->AnimateShowMatchmaking(current->GetCurrentRace());
        }
    });
}

// The grant, the end of the race and its save happen in one step before the popup shows, so a second caller
// (the home queue and a button tap) finds the race ended and only closes its own step.
void MainMenuManager::ShowRaceResult(std::function<void()> onHide) {
    GameRaceManager* races = Races();
    auto* popup = _raceResultPopup.Get();
    if (!races || !popup) {
        // Each way out of this method either calls onHide or hands it to the popup. The queue
        // relies on it to go on, so a new early return must call it too.
        if (onHide) onHide();
        return;
    }
    GameManager* gm = Root();
    GameCurrencyManager* wallet = gm ? gm->CurrencyManager() : nullptr;
    std::optional<RaceResultClaim> claim = RaceResultClaim::Take(*races, [&](const GameItem& reward) {
        // The counters jump to where they are, so the grant does not fly into a count still running.
        if (wallet) {
            if (auto* v = _hardCurrencyView.Get()) v->ImmediateValue(wallet->HardCurrency());
            if (auto* v = _townCurrencyView.Get()) v->ImmediateValue(wallet->TownCurrency());
        }
        if (auto* shop = gm ? gm->ShopManager() : nullptr) shop->ProcessReward(reward, true);
    });
    if (!claim) {
        engine::Log::Info("Race", "The race result is already taken: nothing to show");
        if (onHide) onHide();
        return;
    }
    // A place from 1 to 3 is expected to carry a reward, so its absence is logged. Rank 4 without
    // one is an ordinary result and stays silent.
    if (!claim->hasReward && claim->playerRank >= 1 && claim->playerRank <= 3)
        engine::Log::Warning("Race", "No reward for the winning rank " + std::to_string(claim->playerRank));
    Analytics([&](BaseAnalyticClient& c) { claim->Report(c); });
    // The balances are read after the claim has been taken, unlike in CollectDailyReward, which
    // reads them before its grant. Without a reward the popup gets an empty optional and shows the
    // rank alone.
    popup->AnimateShow(claim->hasReward ? std::optional<GameItem>(claim->reward) : std::nullopt, claim->playerRank,
                       wallet ? wallet->HardCurrency() : 0, wallet ? wallet->TownCurrency() : 0, std::move(onHide));
}

void MainMenuManager::OnRaceCooldownSkipClicked() {
    MenuLevelStart::PlayRewarded("skip_race_cooldown", [this, life = engine::Ref<MainMenuManager>(this)] {
        if (life) SkipRaceCooldown();
    });
}

void MainMenuManager::SkipRaceCooldown() {
    GameRaceManager* races = Races();
    if (!races) return;
    races->SkipRaceCooldown();
    if (auto* p = _raceCooldownPopup.Get()) p->AnimateHide();
    const int joinCount = races->JoinRaceCount();
    Analytics([&](BaseAnalyticClient& c) { c.SkipRaceCooldown(joinCount); });
}

void MainMenuManager::OnDailyChallengeOfferPopupPlayClicked() {
    if (auto* p = _dailyChallengeOfferPopup.Get()) p->AnimateHide();
    // The device's date, as the offer read it.
    const engine::DateTime now = engine::DateTime::Now();
    // Only the calendar day is passed on: a tap at 14:30 asks for the level of that day at 00:00.
    if (auto* tab = _menuDailyChallengeManager.Get()) tab->InitiateChallengeLevel(engine::DateTime(now.Year(), now.Month(), now.Day()));
}

void MainMenuManager::OnStoryActiveStatusChanged(bool active) {
    // A copy, since TryShowComingFromLevel clears the stored value. A mode that is not a story one
    // is left there for the tab it belongs to.
    const auto from = RuntimeData::HomePopupData().ComingFromLevelType;
    if (active && (from == GameplayMode::StoryClassic || from == GameplayMode::StoryGraph)) TryShowComingFromLevel(*from, nullptr);
}

void MainMenuManager::OnDailyChallengeActiveStatusChanged(bool active) {
    const auto from = RuntimeData::HomePopupData().ComingFromLevelType;
    if (active && from == GameplayMode::DailyChallenge) TryShowComingFromLevel(*from, nullptr);
}

void MainMenuManager::OnShopTLOPopupBuy(ShopTLOPopup& popup) {
    std::string productId;
    if (const auto& info = popup.OfferInfo(); info && info->offer) {
        auto item = sdk::liveops::ConfigService::Instance().Models().Get<sdk::liveops::StoreItem>(info->offer->StoreItemId);
        if (item) productId = item->Product.productId;
    }
    if (GameManager* gm = Root())
        gm->InitiateIAPBuy(productId, "tlo_offer", [held = engine::Ref<ShopTLOPopup>(&popup)] {
            // The purchase answers later, when the popup may be gone, so it is held by reference
            // and hidden only if it still exists.
            if (auto* p = held.Get()) p->AnimateHide();
        });
    // Reports the press of the buy button; it is sent at once and says nothing about how the
    // purchase ends.
    Analytics([](BaseAnalyticClient& c) { c.UIInteraction("tlo_offer", "accept"); });
}

void MainMenuManager::OnShopTLOPopupClose() {
    Analytics([](BaseAnalyticClient& c) { c.UIInteraction("tlo_offer", "reject"); });
}

// --- the calendar event and its currency ----------------------------------------------------------------

engine::Task<> MainMenuManager::OpenCalendarFlow(EventStateData eventState) {
    // An event that has not started takes the longer way through the welcome, which then opens the
    // calendar itself.
    if (!eventState.EventStarted) {
        co_await CalendarWelcomeFlow();
        co_return;
    }
    GameManager* gm = Root();
    engine::Ref<EventWindowManager> windows(gm ? gm->EventWindowManager() : nullptr);
    if (!windows) {
        engine::Log::Error("Calendar", "No event window manager: the calendar is not opened");
        co_return;
    }
    // Offered before the opening: a window that cannot open runs the queue again at once, which must not
    // start this flow again.
    if (GameCalendarManager* calendar = Calendar()) calendar->SetIsCalendarOffered(true);
    engine::Task<engine::Ref<CalendarEventWindow>> opening =
        windows->OpenWindow<CalendarEventWindow>(config::EventType::CalendarEvent, "calendar_event", [menu = engine::Ref<MainMenuManager>(this)] {
            if (auto* m = menu.Get()) m->CheckToShowHomePopups();
        });
    // Only the opening is awaited. The close comes through the callback above, which carries the
    // queue on.
    engine::Ref<CalendarEventWindow> window = co_await opening;
    (void)window;
}

// Leads the player through a new event in strict order: welcome window, start of the event,
// calendar window, then the event town once all windows are closed, and at last back to the popup
// queue. A window that fails to open ends the flow there, and the cover's destructor takes down
// any loading view still up.
engine::Task<> MainMenuManager::CalendarWelcomeFlow() {
    LoadingCover cover;
    GameManager* gm = Root();
    engine::Ref<EventWindowManager> windows(gm ? gm->EventWindowManager() : nullptr);
    if (!windows) {
        engine::Log::Error("Calendar", "No event window manager: the event is not welcomed");
        co_return;
    }

    // Turns a window's close callback into something the coroutine can wait for. It is made before
    // the window opens, and the callback holds its own copy.
    auto welcomeClosed = GenericPopupRequest::Request();
    cover.Show();
    engine::Task<engine::Ref<CalendarWelcomeWindow>> openingWelcome = windows->OpenWindow<CalendarWelcomeWindow>(
        config::EventType::CalendarEvent, "calendar_welcome", [welcomeClosed] { welcomeClosed->OnFinished(); });
    engine::Ref<CalendarWelcomeWindow> welcome = co_await openingWelcome;
    cover.Hide();
    // Without the welcome the event is not started and the calendar not marked as offered, so a
    // later pass can try again.
    if (!welcome) co_return;
    co_await welcomeClosed->WhenFinished();

    if (GameCalendarManager* calendar = Calendar()) calendar->TryStartEvent();

    auto calendarClosed = GenericPopupRequest::Request();
    cover.Show();
    // Tested again because the manager may have gone while the welcome was open.
    if (!windows) co_return;
    engine::Task<engine::Ref<CalendarEventWindow>> openingCalendar =
        windows->OpenWindow<CalendarEventWindow>(config::EventType::CalendarEvent, "calendar_event", [calendarClosed] { calendarClosed->OnFinished(); });
    engine::Ref<CalendarEventWindow> calendarWindow = co_await openingCalendar;
    cover.Hide();
    if (!calendarWindow) co_return;
    calendarWindow->IgnoreHideClear = true;
    co_await calendarClosed->WhenFinished();

    // Marked after the calendar has closed, whereas OpenCalendarFlow marks it before opening. A
    // welcome or calendar window that failed to open therefore leaves it unmarked.
    if (GameCalendarManager* calendar = Calendar()) calendar->SetIsCalendarOffered(true);
    // Named first: a capturing lambda inside the await's operand is destroyed twice by g++ 12.
    engine::ConditionAwaiter windowsClosed = engine::WaitWhile([windows] { return windows && windows->AnyWindowActive(); });
    co_await windowsClosed;
    // The wait may have outlasted the menu's popup flow, so the token is checked again before the
    // home manager is used.
    if (!popupFlowCts || popupFlowCts->IsCancellationRequested()) co_return;

    HomeManager* home = _homeManager.Get();
    if (!home) co_return;
    auto townOpened = GenericPopupRequest::Request();
    home->OpenCalendarTown(popupFlowCts->Token(), [townOpened] { townOpened->OnFinished(); });
    cover.Show();
    co_await townOpened->WhenFinished();
    cover.Hide();

    // The town took over the queue that brought the welcome: once it closes, the queue goes on, so the event
    // currency the winning level brought flies into the town button instead of waiting for the next visit.
    engine::ConditionAwaiter townClosed = engine::WaitWhile([this] {
        HomeManager* h = _homeManager.Get();
        // A home manager that has gone also ends the wait, so the flow cannot hang on it.
        return h && h->IsOnEventTown();
    });
    co_await townClosed;
    if (!popupFlowCts || popupFlowCts->IsCancellationRequested()) co_return;
    CheckToShowHomePopups();
}

engine::Task<> MainMenuManager::EventCurrencyAddSequence() {
    // Lowers the flag when the coroutine's frame goes, whether it ran to the end or was destroyed
    // during a wait. Left raised, it would block every later fly-in of this menu.
    struct Running {
        engine::Ref<MainMenuManager> menu;
        ~Running() {
            if (auto* m = menu.Get()) m->_eventCurrencyFlyInRunning = false;
        }
    };
    _eventCurrencyFlyInRunning = true;
    Running running{engine::Ref<MainMenuManager>(this)};
    engine::ConditionAwaiter transitionOver = engine::WaitWhile([] {
        GameManager* gm = Root();
        return gm && gm->IsScreenTransitionActive();
    });
    co_await transitionOver;
    co_await engine::Delay(0.2);
    // Declared outside the block so that only the sequence lives across the wait, while the raw
    // pointers used to build it end with the block.
    std::optional<engine::tween::Sequence> flyIn;
    {
        GameManager* gm = Root();
        GameCurrencyManager* wallet = gm ? gm->CurrencyManager() : nullptr;
        HomeManager* home = _homeManager.Get();
        // The amount is read here, after the transition and the delay, so currency added during
        // those waits flies in as well.
        if (home && wallet) flyIn = home->AnimateEventCurrencyAdd(wallet->EventCurrencyAdd());
    }
    if (flyIn) co_await *flyIn;
    // Still running while the queue reruns: the amount is reset only after it, so the rerun must not start
    // another fly-in that would fly in whatever is earned before its own delay ends.
    CheckToShowHomePopups();
    GameManager* gm = Root();
    if (GameCurrencyManager* wallet = gm ? gm->CurrencyManager() : nullptr) wallet->ResetEventCurrencyAdd(true);
}

}  // namespace kinloom
