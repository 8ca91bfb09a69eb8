#pragma once
#include <functional>
#include <string>

#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/modes/ICamOrthoLimits.h"

namespace kinloom {

class DailyChallengeLevel;
class GameDailyChallengeManager;
class PreIntAdView;

// The old generation's play loop of a daily challenge: the main loop's board, hearts, revive and power-ups
// on the level of the chosen day. Every start marks the day played; a win marks it won, grants its rewards at
// once and is animated on the menu's calendar. A long level may meet one interstitial in its middle, and the
// monthly pass is offered once a month before the result buttons. The main level number never changes; every
// way out returns to the menu's daily-challenge tab.
class GameplayDailyChallengeManager : public GameplayManager, public ICamOrthoLimits {
public:
    float CamOrthoMin() const override { return _camOrthoMin; }
    float CamOrthoMax() const override { return GameplayManager::CamOrthoMax(); }
    engine::Ref<PreIntAdView> _preIntAdView;
    // The win view, wired here: the main loop's own wiring would advance the main level.
    engine::Ref<WinResultView> _dailyWinResultView;
    engine::Ref<engine::SceneObject> _levelHeaderGO;

    DailyChallengeLevel* CurrentDailyLevel() const;
    int DailyChallengeNumber() const;
    int AttemptCount() const { return _attemptCount; }
    // Placements and the clues they completed since the level start or the last mid-level interstitial.
    int CompletePersonCount() const { return _completePersonCount; }
    int CompleteClueCount() const { return _completeClueCount; }

    void StartDailyLevel();
    void OnLevelCompleted(BaseLevel& baseLevel, bool isWin) override;
    void OnPutCompleted() override;
    void FinalizeLevelIntAd();
    void OnDailyWinPreButtonShow();
    void OnDailyWinButton();
    void OnDailyWinDouble();
    void DoDailyDouble();
    void OnFailPreButtonShow() override;
    void QuitLevel() override;
    void GoToMainMenuDailyChallenge();

protected:
    void Start() override;
    void OnPutFinalizing(PersonSlot& slot, int completedClues) override;
    void ReportSublevelStep(int, int) override {}
    std::string RevivePlacement() const override;
    void ReportRevive(const GameItem& cost) override;
    void ReportDeclineRevive() override;
    void GoToMainMenu() override { GoToMainMenuDailyChallenge(); }
    void OnRetryTaken() override { ++_attemptCount; }
    void RestartLevel() override { StartDailyLevel(); }

private:
    void WireDailyViews();
    void OnPlayLevelReady(ProgressLevelData& entry);
    void LeaveToDailyTab(const std::string& why);
    void ShowBannerIfAllowed();
    void TryShowLevelIntAd();
    void ShowLevelIntAd();
    // C12: the rewards go with the won day, so leaving on the win view keeps them.
    void GrantWinRewards(Level& level);
    // The month's pass popup before `then` when it may be offered (once a month in a run), else `then` at once.
    void OfferPassThen(std::function<void()> then);
    // The result buttons after the interstitial at `placement` unless the month's pass is owned.
    void ShowResultButtons(const std::string& placement, std::function<void()> showButtons);
    bool IsPassOwned() const;
    engine::DateTime PlayDate() const;

    int _attemptCount = 1;
    int _completePersonCount = 0;
    int _completeClueCount = 0;
    bool _winTaken = false;
};

}  // namespace kinloom
