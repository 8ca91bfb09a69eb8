#pragma once
#include <optional>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/ui/TweenSlot.h"
#include "menu/IMenuNavManager.h"

namespace engine {
class RectTransform;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class DailyChallengeBar;
class DailyChallengeCalendar;
class DailyChallengeCalItem;
class DailyChallengePlayButton;
class GameDailyChallengeManager;
class GameItem;
class IAPManager;
class Localizable;
class MenuClaimRewardManager;
class OneShotAudioPlayer;
class SpawnExplodeSpawner;

// The daily-challenge tab of the old main menu: a month of days with the won ones crowned, the month's crown
// bar with its chests, the play button for the chosen day and the month's pass. Today plays free, an earlier
// day after a rewarded advertisement, every day free with the pass; a new win flies its crown into the bar and
// a reached chest opens in the claim screen.
class MenuDailyChallengeManager : public engine::Component, public INotifMenuNavManager {
public:
    static constexpr const char* kPlayPrevPlacement = "play_prev_daily_challenge";

    engine::Ref<DailyChallengeCalendar> _calendar;
    engine::Ref<DailyChallengeBar> _bar;
    engine::Ref<DailyChallengePlayButton> _playButton;
    engine::Ref<engine::Transform> _buttonParentTransform;
    engine::Ref<engine::ui::Button> _iapPassButton;
    engine::Ref<engine::ui::Text> _iapPassPriceText;
    engine::Ref<MenuClaimRewardManager> _claimRewardManager;
    engine::Ref<SpawnExplodeSpawner> _crownExploder;
    engine::Ref<engine::Transform> _crownFlyToTransform;
    engine::Ref<OneShotAudioPlayer> _crownSpawnOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _crownCollectOneShotPlayer;
    std::vector<engine::Ref<engine::RectTransform>> _layoutRectTransforms;
    std::vector<engine::Ref<Localizable>> _localizables;
    L10NData _playButtonL10N{"daily_challenge.play_button", "PLAY {0}", "UI"};
    float _buttonHideDuration = 0.2f;
    float _buttonShowDuration = 0.4f;
    float _buttonShowDelay = 0.4f;
    float _wonPause = 0.2f;

    // Raised whenever the date to play changes; none hides the play button.
    engine::Callback<std::optional<engine::DateTime>> PlayDateChangedCallback;

    // Once, at the menu's start-up.
    void Initialize();
    bool HasNotif() const override { return _hasNotif; }
    void HandleMenuActiveChanged(bool activeStatus) override;
    // Energy, then today free (offline: the no-internet popup) or another day after a rewarded advertisement.
    void InitiateChallengeLevel(engine::DateTime dateTime);

    // The month shown, the bar, the crown of a new win and a reached chest; the play button comes back last.
    engine::tween::Sequence AnimateSetupCalendar(const engine::DateTime& calDate);
    void ResetCalendar(int month, int year);
    void UpdateCalendarDayAndButton();
    // The latest playable day of the month of a win still to show, else of the shown month, else overall.
    std::optional<engine::DateTime> GetRecommendedPlayDate() const;
    void UpdatePlayButton(const std::optional<engine::DateTime>& date);
    void PlayChallengeLevel(const engine::DateTime& dateTime);
    engine::tween::Sequence AnimateCrownExplode(engine::Transform& spawnRefTransform, int barToValue);
    void RecordClaimChest(const engine::DateTime& dateTime, int index, const GameItem& chestReward);
    void OnClaimChestFinished();
    void IncrementCalendarMonth(int addition);
    bool CheckHasNotif() const;
    void SetHasNotif(bool value);
    void SetPlayDate(const std::optional<engine::DateTime>& date);
    const std::optional<engine::DateTime>& PlayDate() const { return _playDate; }
    // "PLAY {0}" with the date's "MMM dd" in the running language, upper-cased.
    std::string PlayLabel(const engine::DateTime& date) const;

    void OnCalendarReset();
    void OnCalendarDateClicked(DailyChallengeCalItem& item);
    void OnCalendarDateSelected(const engine::DateTime& date);
    void OnCalendarPrevClicked() { IncrementCalendarMonth(-1); }
    void OnCalendarNextClicked() { IncrementCalendarMonth(1); }
    void OnPlayButtonClicked();
    void OnIAPPassButtonClicked();
    void OnIAPManagerInitialized(IAPManager& iap);
    void OnChallengeManagerPassActive(const engine::DateTime& date);
    void OnLocalizerActiveLanguageChanged();

private:
    bool IsShownMonth(const engine::DateTime& date) const;
    void SetPassButton();
    void UpdateBar(bool animFrom);

    std::optional<engine::DateTime> _playDate;
    int _lastCalMonth = 0;
    bool _hasNotif = false;
    TweenSlot _setupTween;
    TweenSlot _buttonGroupTween;
};

}  // namespace kinloom
