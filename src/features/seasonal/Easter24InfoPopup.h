/*
 * Declares a popup that shows one of four states at a time and reports taps without acting on them
 * itself. The owner sets OnActionButton, passes a Data to SetUp and then calls AnimateShow; a
 * later change of state goes through SetUp again. The view refs, texts and durations are public so
 * that the view can be put together from outside the instance, while the state, the end time and
 * the tween stay private.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/localisation/L10NData.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class LocalizerBase;

// The egg hunt's information popup: what the hunt is and the one thing to do now (start it, see what was
// found once it ended, buy the premium track, or nothing left), with the time left and a short how-to.
class Easter24InfoPopup : public engine::Component {
public:
    // Picks the layout and the texts, and whether the timer runs: Unlock and GetPremium count
    // down, EventEnded and FinishedAll don't.
    enum class WindowState { Unlock = 0, EventEnded = 1, GetPremium = 2, FinishedAll = 3 };
    // Not every state reads every field: CurrentEggs matters to EventEnded, MaxEggs to EventEnded
    // and FinishedAll, PremiumPrice to GetPremium. DailyEggs is used in all of them, for the
    // how-to's title.
    struct Data {
        WindowState State = WindowState::Unlock;
        int MaxEggs = 0;
        int CurrentEggs = 0;
        int DailyEggs = 0;
        int64_t EndsIn = 0;  // epoch of the hunt's end
        std::string PremiumPrice;
    };

    engine::Ref<engine::ui::Button> mainActionButton, openTutorialButton, closePopupButton, closeTutorialButton;
    engine::Ref<engine::ui::Text> titleText, timerText, subtitleText, infoText, buttonText, premiumPrice;
    engine::Ref<engine::ui::Text> premiumButtonText, tutorialTitleText, tutorialText1Label, tutorialText2Label;
    engine::Ref<engine::SceneObject> regularObj, premiumObj, tutorialContainer;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> contentRectTransform;
    float showDuration = 0.4f;
    float hideDuration = 0.4f;
    // Gets the state of the last SetUp, from the main button and, except in GetPremium, from the
    // close button too. It may stay empty; taps then do nothing.
    std::function<void(WindowState)> OnActionButton;

    L10NData title{"easter24.event.title", "Family Egg Hunt"};
    L10NData timerEnded{"easter24.info.timer_ended", "Ended"};
    L10NData subtitleCta{"easter24.info.subtitle_cta", "Don't yolk around"};
    L10NData subtitleHappyEaster{"easter24.info.happy_easter", "Happy Easter!"};
    L10NData subtitleAllDone{"easter24.event.congrats", "Congratulations!"};
    // Translations have to keep the {0} and {1} places, as the counts are formatted in after
    // translating.
    L10NData infoCta{"easter24.info.info_cta",
                     "Find eggs to get awesome rewards! The bunny leaves <nobr><color=#FFF500><u>{0} new eggs</u></color></nobr> every day!"};
    L10NData infoInProgress{"easter24.info.info_in_progress",
                            "You found <nobr><color=#FFF500>{0}</color> of {1} eggs!</nobr> Make sure to collect all rewards!"};
    L10NData infoGetPremium{"easter24.info.info_get_premium", "You found all eggs! Get premium to get more rewards!"};
    L10NData infoAllDone{"easter24.info.info_all_done",
                         "You found all <nobr><color=#FFF500>{0}</color> eggs</nobr> and collected all possible rewards! Well done!"};
    L10NData actionButtonCta{"easter24.info.button_cta", "LET'S GO!"};
    L10NData actionButtonInProgress{"general.ok_caps", "OK"};
    L10NData actionBtnGetPremium{"easter24.event.getpremium", "GET PREMIUM"};
    L10NData tutorialTitle{"easter24.tutorial.title",
                           "<u>Every day</u> Easter bunny leaves <u><nobr>{0} eggs</nobr></u> throughout your towns!"};
    L10NData tutorialText1{"easter24.tutorial.step1", "Find hidden eggs until Easter"};
    L10NData tutorialText2{"easter24.tutorial.step2", "Exchange them for awesome rewards!"};

    WindowState CurrentState() const { return currentWindowState; }
    // True once the timer has run out, but also in FinishedAll while the hunt still has time left.
    bool HasEnded() const { return hasEnded; }

    void SetUp(const Data& data);
    // SetUp calls the one that fits its state. Called alone, these four write texts but neither
    // switch the layout nor store the state and end time.
    void SetUnlockState(int dailyEggs);
    void SetEventEnded(int currentEggs, int maxEggs);
    void SetPremium(const std::string& price);
    void SetFinished(int maxEggs);
    void SetTime();
    // Runs each time the popup is enabled, so a language chosen while it was off is picked up.
    void SetStaticText(LocalizerBase* localizer);
    void ActionButtonPressed();
    void ClosePopup();
    virtual engine::tween::Tween AnimateShow();
    virtual engine::tween::Tween AnimateHide();
    void ImmediateHide();
    void SetActive(bool state);
    // Wires the buttons and hides the how-to; run once when the popup is built.
    void Initialize();

    // The popup over a dimmed 720x1280 screen; it starts hidden.
    static Easter24InfoPopup& BuildInto(engine::SceneObject& root);

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::string Translate(const L10NData& text) const;
    void SetText(engine::Ref<engine::ui::Text>& text, const std::string& value);
    void ShowTutorial(bool shown);

    engine::tween::Tween _showHideTween;
    WindowState currentWindowState = WindowState::Unlock;
    bool hasEnded = false;
    int64_t endTime = 0;
    // The engine second of the last timer refresh. It starts at -1 so that second 0 differs from
    // it and gets written.
    int64_t lastSecond = -1;
};

}  // namespace kinloom
