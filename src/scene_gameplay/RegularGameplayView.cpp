/*
 * Passes signals both ways between the handlers and the child widgets. Awake subscribes to the
 * children and forwards their events through the view's callbacks, while the setters and
 * animations push changes down to them. Child references are checked at each use, so a missing
 * part just drops its share. Clue rows can appear after Awake, so wiredRows remembers how far they
 * have been connected. Methods that return a Sequence give an empty one when the child is absent,
 * so callers can still chain or await it.
 */
#include "scene_gameplay/RegularGameplayView.h"

#include "app/HapticService.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "features/stories_skins_shop/SimplePanelSkin.h"
#include "engine/tween/TweenAwait.h"
#include "gameplay/InfinityCursor.h"
#include "gameplay/PowerupDescPanel.h"
#include "gameplay/ZoomSliderView.h"
#include "scene_gameplay/EffectView.h"
#include "scene_gameplay/GameplayPanelSkin.h"

namespace kinloom {

void RegularGameplayView::Inject(engine::di::Resolver& resolver) { hapticService = resolver.TryResolve<HapticService>(); }

void RegularGameplayView::Awake() {
    if (auto* hints = hintView.Get()) hints->BeginDragCallback.Add(*this, [this] { HintBeginDragCallback.InvokeLogged("RegularGameplayView.BeginDrag"); });
    if (auto* zoom = zoomView.Get()) {
        // The zoom buttons only add the haptic here; the new zoom value goes out through the
        // slider callback.
        zoom->ZoomInClickedCallback.Add(*this, [this] { Haptic(); });
        zoom->ZoomOutClickedCallback.Add(*this, [this] { Haptic(); });
        zoom->SliderValueChangedCallback.Add(*this, [this](float value) { ZoomValueChangedCallback.InvokeLogged("RegularGameplayView.Zoom", value); });
    }
    for (const auto& ref : powerUpButtons) {
        auto* button = ref.Get();
        if (!button) continue;
        button->OnActivate.Add(*this, [this](PowerupType type) {
            Haptic();
            TryActivatePowerUpCallback.InvokeLogged("RegularGameplayView.Activate", type);
        });
        button->OnDeactivate.Add(*this, [this](PowerupType type) {
            Haptic();
            DeactivatePowerUpCallback.InvokeLogged("RegularGameplayView.Deactivate", type);
        });
    }
    // Takes the rows that already exist; later ones come through OnHintsSet.
    WireNewRows();
}

void RegularGameplayView::Haptic() {
    if (hapticService) hapticService->HapticLight();
}

// Connects each row once, or one tap would be reported several times. With 6 rows wired and the
// list grown to 8, only indexes 6 and 7 are visited. This relies on new rows being added at the
// end.
void RegularGameplayView::WireNewRows() {
    auto* hints = hintView.Get();
    if (!hints) return;
    const auto& rows = hints->HintItems();
    for (; wiredRows < rows.size(); ++wiredRows)
        if (auto* row = rows[wiredRows].Get())
            row->ClickedCallback.Add(*this, [this](HintItemNew& clicked) { HintClickedCallback.InvokeLogged("RegularGameplayView.HintClicked", clicked); });
}

engine::tween::Sequence RegularGameplayView::AnimateHintsSelectable(bool value) {
    if (auto* view = hintView.Get()) return view->AnimateHintsSelectable(value);
    return engine::tween::MakeSequence(*this);
}

void RegularGameplayView::SetZoomSlider(bool canZoomPan) {
    auto* zoom = zoomView.Get();
    if (!zoom) return;
    zoom->SetVisible(canZoomPan);
    zoom->SetSliderEnabled(canZoomPan);
}

// Used when the zoom changed elsewhere, so the value is not sent back out through
// ZoomValueChangedCallback.
void RegularGameplayView::SetZoomSliderValueWithoutNotify(float orthoPct) {
    if (auto* zoom = zoomView.Get()) zoom->SetValueWithoutNotify(orthoPct);
}

void RegularGameplayView::SetInfinityCursor(bool state) {
    auto* cursor = infinityCursor.Get();
    if (!cursor) return;
    if (state) {
        // The object must be active before its animations start. Hiding only starts the hide
        // animation and does not switch the object off here.
        cursor->GetSceneObject().SetActive(true);
        cursor->AnimateShow();
        cursor->Play();
    } else {
        cursor->AnimateHide();
    }
}

void RegularGameplayView::SetPowerUps(const std::vector<PowerupButtonNew::Data>& datas, LocalizerBase* localizerService) {
    for (const auto& data : datas)
        for (const auto& ref : powerUpButtons) {
            auto* button = ref.Get();
            if (!button || button->PowerupType() != data.Type) continue;
            button->GetSceneObject().SetActive(data.Active);
            button->SetButtonState(data.State);
            button->SetLockLevelText(data.UnlockLevel, localizerService);
            button->SetPaymentView(data.Owned);
        }
}

// Updates face and count only; visibility and the lock text stay as SetPowerUps left them.
void RegularGameplayView::SetPowerUp(PowerupType type, PowerupButtonState state, int count) {
    for (const auto& ref : powerUpButtons)
        if (auto* button = ref.Get(); button && button->PowerupType() == type) {
            button->SetButtonState(state);
            button->SetPaymentView(count);
        }
}

void RegularGameplayView::AnimatePowerUpDesc(const std::string& title, const std::string& desc) {
    auto* panel = powerUpDescPanel.Get();
    if (!panel) return;
    panel->SetTitleText(title);
    panel->SetDescText(desc);
    // The texts are set before the panel appears, so the previous power-up's description does not
    // show.
    panel->GetSceneObject().SetActive(true);
    panel->AnimateShow();
}

engine::Task<> RegularGameplayView::AnimateHidePowerUpDesc() {
    if (!powerUpDescPanel) co_return;
    engine::tween::Tween hide = powerUpDescPanel->AnimateHide();
    co_await hide;
    // The panel is looked up again because it may have been destroyed during the slide. Switching
    // it off before the wait would cut the animation short.
    if (auto* panel = powerUpDescPanel.Get()) panel->GetSceneObject().SetActive(false);
}

engine::tween::Sequence RegularGameplayView::AnimateFreeze() {
    // Stays at zero if there is no Freeze button, so the effect still plays, just from the origin.
    engine::Vec3 from{};
    for (const auto& ref : powerUpButtons)
        if (auto* button = ref.Get(); button && button->PowerupType() == PowerupType::Freeze) {
            from = button->GetTransform().GetPosition();
            break;
        }
    if (auto* effects = effectView.Get()) return effects->AnimateFreeze(from);
    // PowerUpHandler::UseFreeze appends this result, so an empty sequence lets it finish normally
    // without an effect layer.
    return engine::tween::MakeSequence(*this);
}

void RegularGameplayView::PlayWrongTimeEffect(int removeSeconds, engine::Vec2 positon) {
    if (auto* effects = effectView.Get()) effects->PlayWrongTimeEffect(removeSeconds, positon);
}

void RegularGameplayView::PlayWrongLifeEffect(engine::Vec2 position, LevelStatsType type) {
    if (auto* effects = effectView.Get()) effects->PlayWrongLifeEffect(position, type);
}

void RegularGameplayView::SetDangerView(bool state) {
    if (auto* effects = effectView.Get()) effects->SetDangerView(state);
}

void RegularGameplayView::SetFreezeEffect(bool b) {
    if (auto* effects = effectView.Get()) effects->SetFreezeView(b);
}

engine::Task<> RegularGameplayView::ApplySkin(SimplePanelSkin panelSkin) {
    // Without a panel skin the task completes at once, so a caller awaiting it is not held up.
    if (!gameplayPanelSkin) co_return;
    engine::Task<> apply = gameplayPanelSkin->ApplySkins(std::move(panelSkin));
    co_await apply;
}

}  // namespace kinloom
