#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "features/seasonal/EndCountdown.h"
#include "features/seasonal/TownCollectEventProgressData.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/localisation/L10NData.h"

namespace engine {
class CanvasGroup;
class Particles;
class RectTransform;
class SceneObject;
namespace ui {
class Button;
class Image;
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class LocalizerBase;
class SimpleGameItemView;
namespace Alert {
class AlertView;
}

// One reward of a row of the egg hunt's ladder: the free one or the premium one.
class Easter24RewardView : public engine::Component {
public:
    enum class RewardState { None = 0, Claimable = 1, Claimed = 2 };
    struct Data {
        int RewardId = 0;
        SimpleGameItem Reward;
        Easter24RewardView::RewardState RewardState = Easter24RewardView::RewardState::None;
        bool HavePremium = false;
    };

    engine::Ref<SimpleGameItemView> reward;
    engine::Ref<engine::SceneObject> claimedBg, defaultBg, claimableBg, checkMark, premiumLock, claimObject, alertClickObject;
    engine::Ref<Alert::AlertView> alert;
    engine::Ref<engine::ui::Button> alertBtn, claimBtn;
    engine::Ref<engine::Particles> particleFX;
    float alertTime = 0.5f;
    EventRewardType rewardType = EventRewardType::Regular;
    std::function<void(EventRewardType, int)> ClaimAction;

    RewardState State() const { return _state; }
    int RewardId() const { return rewardId; }

    void SetUp(const Data& data);
    void SetRewardState(RewardState state);
    void OnClaim();
    void OnAlert();
    void PlayVFX();
    void Initialize();

private:
    int rewardId = 0;
    RewardState _state = RewardState::None;
};

// A row of the ladder: its egg goal, its stretch of the progress bar and its two rewards.
class Easter24EventEntry : public engine::Component {
public:
    struct Data {
        Easter24RewardView::Data FreeReward;
        Easter24RewardView::Data PremiumReward;
        bool Claimed = false;
        int MinGoal = 0;
        int Goal = 0;
        int CurrentProgress = 0;
    };

    engine::Ref<engine::ui::Image> progressBar;
    engine::Ref<engine::SceneObject> claimedBadge, goalBadge;
    engine::Ref<engine::ui::Text> goalAmount;
    engine::Ref<Easter24RewardView> freeReward, premiumReward;
    engine::Ref<engine::RectTransform> progressBarContainer;
    std::vector<engine::Ref<engine::ui::Text>> claimLabels, findMoreEggsLabels;
    L10NData claim{"general.claim_caps", "CLAIM", "UI"};
    L10NData findMoreEggs{"easter24.findMoreEggs", "Find more eggs", "UI"};
    std::function<void(EventRewardType, int)> ClaimAction;

    void SetUp(const Data& data);
    // The bar's share between two goals, 0 at or below min and 1 past max.
    static float Fill(int min, int max, int current);
    void SetFill(int min, int max, int current);
    void SetLocalization(LocalizerBase* localizer);
    engine::RectTransform* GetProgressObject() const;
    void OnClaim(EventRewardType type, int index);
    void Initialize();
};

// The marker with the egg count that slides along the ladder.
class Easter24CurrentProgressItem : public engine::Component {
public:
    engine::Ref<engine::RectTransform> progressSliderArea, progressEgg;
    engine::Ref<engine::ui::Text> currentAmount;
    engine::Ref<engine::SceneObject> comeBackTomorrowPopup;

    void InitCalcValues(float elementH, float topP);
    void SetUp(int currentEggs, bool dailyReached, int maxEggs);
    void SetEggPosition(int maxValue, int currentValue);
    void SetSlidingArea(int maxValue, int currentValue);
    // The marker's share of the strip, 0 to 1.
    float EggShare() const { return _share; }

private:
    float elementHeight = 0, topPadding = 0, elementHalf = 0;
    float _share = 0;
};

// The egg hunt's reward ladder, with the time left, the premium purchase, the "all found" banner and a
// short how-to; claims and the purchase go out through its callbacks.
class Easter24EventWindow : public engine::Component {
public:
    struct Data {
        int CurrentEggs = 0;
        int DailyEggs = 0;
        int64_t EndsIn = 0;  // epoch of the hunt's end, on the device clock
        std::string PremiumPrice;
        bool PremiumPurchased = false;
        bool DailyLimitReached = false;
        bool Completed = false;
        int MaxEggs = 0;
        std::vector<Easter24EventEntry::Data> EventEntries;
        bool Focus = false;
        bool NoAds = false;
    };

    engine::Ref<Easter24CurrentProgressItem> currentProgress;
    std::vector<engine::Ref<Easter24EventEntry>> eventEntries;
    engine::Ref<engine::ui::Text> timerText, priceText;
    engine::Ref<engine::ui::Button> openTutorialButton, closePopupButton, purchasePremiumButton, closeTutorialButton;
    engine::Ref<engine::SceneObject> completedObj, tutorialContainer;
    engine::Ref<engine::ui::ScrollView> scroller;
    engine::Ref<engine::RectTransform> safeAreaContent, contentRectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // Texts the localiser fills.
    engine::Ref<engine::ui::Text> titleText, congratsText, foundAllText, getPremiumText, comeBackTomorrowText, foundAllDailyText;
    engine::Ref<engine::ui::Text> tutorialTitleText, tutorialText1Label, tutorialText2Label;
    std::vector<engine::Ref<engine::ui::Text>> freeTexts;
    float scrollTime = 0.25f;
    float showDuration = 0.4f;
    float hideDuration = 0.4f;
    std::function<void(EventRewardType, int)> ClaimAction;
    std::function<void()> PurchasePremium;
    // Told once a hide has ended, however it was asked.
    std::function<void()> OnHidden;
    // The banner's height in pixels; the ad SDK's adaptive height times its density by default.
    std::function<float()> bannerHeightSource;

    L10NData timerEnded{"easter24.info.timer_ended", "Ended", "UI"};
    L10NData title{"easter24.event.title", "Family Egg Hunt", "UI"};
    L10NData congrats{"easter24.event.congrats", "Congratulations!", "UI"};
    L10NData foundAll{"easter24.event.foundAll", "You found all hidden eggs! <br> Be sure to collect all rewards!", "UI"};
    L10NData actionBtnGetPremium{"easter24.event.getpremium", "GET PREMIUM", "UI"};
    L10NData foundAllDaily{"easter24.event.foundAllDaily", "You Found All {0} Daily eggs", "UI"};
    L10NData comeBackTomorrow{"easter24.event.comebacktomorrow", "Come back Tomorrow", "UI"};
    L10NData free{"general.free_caps", "FREE", "UI"};
    L10NData tutorialTitle{"easter24.tutorial.title",
                           "<u>Every day</u> Easter bunny leaves <u><nobr>{0} eggs</nobr></u> throughout your towns!", "UI"};
    L10NData tutorialText1{"easter24.tutorial.step1", "Find hidden eggs until Easter", "UI"};
    L10NData tutorialText2{"easter24.tutorial.step2", "Exchange them for awesome rewards!", "UI"};

    bool HasEnded() const { return countdown.hasEnded; }
    int FocusRow() const { return _focusRow; }

    void SetUp(const Data& data);
    void SetEventEntries(const std::vector<Easter24EventEntry::Data>& datas, bool focus);
    // The last row whose stretch holds the egg count, 0 when none does.
    static int FocusIndex(const std::vector<Easter24EventEntry::Data>& datas);
    void SetTime();
    void SetFormattedText(int dailyEggs);
    void SetStaticText(LocalizerBase* localizer);
    void InitCalcValues();
    void SetBottomSafeArea(bool noAds);
    float GetBannerHeight() const;
    virtual engine::tween::Tween AnimateShow();
    virtual engine::tween::Tween AnimateHide();
    void ImmediateHide();
    void SetActive(bool state);
    void OnClaim(EventRewardType type, int index);
    void OnPurchasePremium();
    void Initialize();

    // The window over a 720x1280 screen with `rows` rows; it starts hidden.
    static Easter24EventWindow& BuildInto(engine::SceneObject& root, int rows);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::string Translate(const L10NData& text) const;
    void ShowTutorial(bool shown);
    void StartFocus();
    engine::Task<> GlideToFocus(engine::CancelToken token);
    void CancelGlide();

    engine::tween::Tween _showHideTween;
    EndCountdown countdown;
    // The running glide to the focus row; a new one, or the window hiding, stops it.
    std::optional<engine::CancelSource> _glide;
    bool _focusPending = false;
    bool initCalc = false;
    int _focusRow = 0;
};

}  // namespace kinloom
