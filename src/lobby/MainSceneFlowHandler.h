#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "game/GameplayMode.h"
#include "lobby/ServicedLobbyHandler.h"

namespace kinloom {

class CurrencyService;
class DailyChallengeService;
class DailyRewardService;
class IntAdService;
class LoadingTransition;
class NoAdsService;
class OfferPopupService;
class ProductService;
class ProgressService;
class RaceHandler;
class RaceService;

// What the home popups' flow handler is made with; null where the scope has none.
struct MainSceneFlowServices {
    ProductService* productService = nullptr;
    CurrencyService* currencyService = nullptr;
    DailyChallengeService* dailyChallengeService = nullptr;
    RaceService* raceService = nullptr;
    ProgressService* progressService = nullptr;
    DailyRewardService* dailyRewardService = nullptr;
    IntAdService* intAdService = nullptr;
    RaceHandler* raceHandler = nullptr;
    LoadingTransition* loadingTransition = nullptr;

    static MainSceneFlowServices From(engine::di::LifetimeScope& scope);
};

// The lobby's home popups: on landing and whenever the play section shows, the popups that are due show one at
// a time in a fixed order (session offers, the no-ads offer, the offers after a main level, the daily reward,
// the race offer and result, the daily-challenge offer); each one's close runs the next step, and a step that
// finds nothing new ends the run.
class MainSceneFlowHandler : public ServicedLobbyHandler<MainSceneFlowHandler, MainSceneFlowServices> {
public:
    static constexpr int SessionStartId = 100;
    static constexpr int SessionStartNoAdsId = 200;
    static constexpr int ReturnHomeId = 300;
    static constexpr int DailyRewardId = 400;
    static constexpr int RaceOfferId = 500;
    static constexpr int RaceResultId = 600;
    static constexpr int DailyChallengeOfferId = 700;

    using ServicedLobbyHandler::ServicedLobbyHandler;

    void Initialize();
    void Start() { StartRun(); }
    void Dispose();

    engine::Task<> OnSectionToggle(SectionWindow::SectionType type, engine::CancelToken cancellation);
    // One step of the chain; the close callback of its windows.
    void CheckToShowHomePopups();
    // The close callback of its offer popups: a step only when the popup just shown was one.
    void TriggerCheckHomePopups();
    // An offer popup or a window of the chain is open, or still loading.
    bool IsAnyHomePopupsShown() const;
    const std::vector<int>& ShownHomePopupIds() const { return _shownHomePopupIds; }

    bool CheckToShowSessionStart();
    bool CheckToShowSessionStartNoAds();
    bool CheckReturnFromLevelHome();
    bool CheckToShowDailyReward();
    bool CheckToShowRaceOffer();
    bool CheckToShowRaceResult();
    bool CheckToShowDailyChallengeOffer();
    // A due no-ads reminder is recorded (saved) and flagged for the offer popups.
    bool WillRemindNoAds();
    // The reminder due for a temporary no-ads period with `left` to run, given those already recorded: under
    // 72 hours "reminder_one_day", under 24 "reminder_three_days", once over "reminder_expired", each once.
    static std::optional<std::string> DueNoAdsReminder(bool noAdsActive, engine::TimeSpan left,
                                                       const std::map<std::string, bool>& given);
    bool TryShowComingFromLevel(GameplayMode mode, std::function<void()> callback);

    engine::Task<> OpenDailyReward(int dayIndex, std::vector<SimpleGameItem> rewards);
    engine::Task<> OpenRaceOffer(int levelNumber);
    engine::Task<> ShowDailyChallengePopup(engine::DateTime dateTime);

private:
    // The live-ops services once the registry has them; none before.
    OfferPopupService* OfferPopups() const;
    NoAdsService* NoAds() const;
    bool ShowOffers(const std::string& placement);
    // A new run of the chain: at once, or once the loading screen the lobby was built behind has gone.
    void StartRun();
    engine::Task<> StartRunAfterLoading();
    bool LoadingScreenUp() const;
    // The body of a step: the first popup due, or the end of the run.
    void TryNextPopup();
    void EndRun();
    // The race result through the race handler; a result that did not open ends the run.
    engine::Task<> ShowRaceResult();

    mutable OfferPopupService* m_offerPopupService = nullptr;
    mutable NoAdsService* m_noAdsService = nullptr;
    engine::CancelSource popupFlowCts;
    std::vector<int> _shownHomePopupIds;
    bool triggerCheck = false;
    int stepDepth = 0;
    bool runFailed = false;
    bool waitingForLoading = false;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
