#pragma once
#include "engine/Math.h"
#include "engine/di/LifetimeScope.h"
#include "engine/task/Task.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/ViewParts.h"
#include "game/GameItemType.h"
#include "game/PowerupType.h"

namespace kinloom {

class LevelGenericWindowHandler;
struct SimplePowerUpData;

// Announces a power-up that opens at this level and gives one for free: the claim hides the window (the
// start flow goes on as the hide starts) and lets the level's window handler grant it.
class BoosterUnlockWindow : public engine::Component, public engine::di::Injectable, public PopupShowHideTimings {
public:
    // Its panel rises from a little lower, to the middle.
    BoosterUnlockWindow() {
        _popupFromPos = {0, -120};
        _popupToPos = {0, 0};
    }

    static constexpr const char* Key = "BoosterUnlockWindow";
    static constexpr const char* CurrencyAtlas = "new_currency";

    LocalizerService* localizer = nullptr;
    LevelGenericWindowHandler* genericHandler = nullptr;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _popupRectTransform;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Text> _unlockedText;
    engine::Ref<engine::ui::Text> _descText;
    engine::Ref<engine::ui::Button> _claimButton;
    std::vector<engine::Ref<Localizable>> _localizables;
    std::function<void()> _startHideCallback;
    PowerupType powerUp = PowerupType::None;

    void Inject(engine::di::Resolver& resolver) override;
    virtual engine::tween::Sequence AnimateShow(const SimplePowerUpData& data, std::function<void()> onStartHide);
    engine::tween::Sequence AnimateHide();
    void ImmediateHide();
    void Localize();
    void OnClaimButtonClicked();

    static void BuildInto(engine::SceneObject& root);

protected:
    // Also follows the language while shown.
    void Awake() override;

private:
    // The unlocked power-up's title and description in the language shown.
    void ShowTexts();
    engine::Task<> SetImage(GameItemType item);
};

}  // namespace kinloom
