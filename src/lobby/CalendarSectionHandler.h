#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/Callback.h"
#include "engine/DateTime.h"
#include "lobby/LobbyHandler.h"

namespace engine::di {
class LifetimeScope;
}

namespace kinloom {

class AnalyticService;
class CalendarItemNew;
class CalendarWindow;
class CurrencyService;
class DailyChallengeService;
class GameService;
class IapService;
class BaseOfferPopup;
class OfferPopupService;
class RvAdService;

// The lobby's calendar section: the month of daily challenges with its won days, crowns and chests, the
// monthly pass and the play button. Today plays free; an earlier day after a rewarded advertisement unless the
// month's pass is owned. Opening the section hands out a chest whose milestone has been reached.
class CalendarSectionHandler : public LobbyHandler {
public:
    static constexpr const char* PlayPrevPlacement = "play_prev_daily_challenge";

    struct Services {
        RvAdService* rvAdService = nullptr;
        CurrencyService* currencyService = nullptr;
        AnalyticService* analyticService = nullptr;
        IapService* iapService = nullptr;
    };
    CalendarSectionHandler(UIRoot* uiRoot, engine::MessageBus& onToggleSection, DailyChallengeService& dailyChallengeService,
                           GameService& gameService, Services services);
    static std::unique_ptr<CalendarSectionHandler> Make(engine::di::LifetimeScope& scope);

    void Initialize();

    engine::Task<> OnToggleSection(SectionWindow::SectionType type, engine::CancelToken cancellation);
    void HandleMenuActivated();
    engine::Task<> HandleCalendarClaim(engine::DateTime date);

    void OnDateClicked(CalendarItemNew& item);
    void OnPrevClicked() { IncrementCalendarMonth(-1); }
    void OnNextClicked() { IncrementCalendarMonth(1); }
    void OpenIapPass();
    void LaunchCalendarLevel(engine::DateTime date);

    void SetCalendarWindow(const engine::DateTime& date);
    std::optional<engine::DateTime> GetRecommendedPlayDate() const;
    void SetSelectedDate(const engine::DateTime& date);
    void IncrementCalendarMonth(int step);
    void ClaimCalendarChest(const engine::DateTime& date, int index, const std::vector<SimpleGameItem>& rewards);
    void IncrementDailyBought();
    void OpenAdInfoWindow();

    // The first day of the month shown; none until the section first opens.
    const std::optional<engine::DateTime>& CalDate() const { return calDate; }
    bool ClaimRunning() const { return claimRunning; }

private:
    CalendarWindow* Window() const;
    OfferPopupService* Offers();
    // The pass offer names the month being bought.
    static void AddPassMonthLine(engine::SceneObject& popup);

    DailyChallengeService* dailyChallengeService;
    GameService* gameService;
    Services services;
    OfferPopupService* offerPopupService = nullptr;
    // Until the pass offer's popup has been made.
    engine::Callback<BaseOfferPopup&>::Connection passPopupShown;
    std::optional<engine::DateTime> calDate;
    // A chest is being shown and claimed: another opening meanwhile hands out nothing.
    bool claimRunning = false;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
