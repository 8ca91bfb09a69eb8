/*
 * Supplies the steps the play loops share, while the flow itself stays with the derived loop
 * behind its pure virtual handlers. A tap on a win button or the home button gives feedback first
 * and then reaches its handler, which can use the helpers here to extend a sequence, float an
 * effect or leave the level. Two flags guard what may happen once: _winTaken for the win and
 * _leaving for every exit, and nothing here resets either. View references are tested before use,
 * so a scene without one of them just loses that step.
 */
#include "gameplay/BaseGameplayLoop.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "features/stories_skins_shop/SkinBackground.h"
#include "foundation/ui/BaseHapticManager.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "game/CurrencyView.h"
#include "game/GameConstants.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "game/GameSkinManager.h"
#include "gameplay/BaseWinResultView.h"
#include "gameplay/FailResultView.h"
#include "gameplay/FloatingEffect.h"
#include "gameplay/GameplayLoopSteps.h"
#include "gameplay/RootScalableView.h"
#include "level/board/Person.h"

namespace kinloom {

void BaseGameplayLoop::OnGameManagerHardCurrencyChanged(int balance) {
    if (auto* view = _hardCurrencyView.Get()) view->AnimateValue(balance);
}

void BaseGameplayLoop::OnGameManagerSoundFlagChanged(bool on) { GameplayLoopSteps::ApplySoundFlag(on); }

// The sequences built here run callbacks tied to this loop, so its tweens are killed before it
// goes. A derived loop that overrides this has to call it too.
void BaseGameplayLoop::OnDestroy() { engine::tween::KillAll(*this); }

void BaseGameplayLoop::ApplyBackgroundSkin() {
    GameManager* gm = GameManager::Instance();
    GameSkinManager* skins = gm ? gm->SkinManager() : nullptr;
    const SkinBackground* skin = skins ? skins->GetSkinBackground() : nullptr;
    engine::ui::Image* image = _backgroundImage.Get();
    // Without a skin, an image or a sprite the picture and its tint both stay as they were.
    if (!skin || !image || skin->Sprite().Empty()) return;
    image->SetSprite(skin->Sprite());
    // The image's colour would tint the picture.
    image->SetColor(engine::Color::White());
}

void BaseGameplayLoop::PlaySound(const engine::Ref<OneShotAudioPlayer>& player) const {
    if (auto* p = player.Get()) p->PlayOneShot();
}

void BaseGameplayLoop::WireWinHomeAndCoins(BaseWinResultView* win) {
    using GameplayLoopSteps::Feedback;
    if (win) {
        win->GetSceneObject().SetActive(true);
        win->ActionButtonCallback.Add(*this, [this] {
            Feedback();
            OnWinButton();
        });
        win->DoubleButtonCallback.Add(*this, [this] {
            Feedback();
            OnWinDouble();
        });
        // The view raises this one itself when its rewards have landed, not on a tap, so it gives
        // no feedback.
        win->PreButtonShowCallback.Add(*this, [this] { OnWinPreButtonShow(); });
    }
    if (auto* home = _homeButton.Get())
        home->onClick.Add(*this, [this] {
            Feedback();
            OnHomeButton();
        });
    GameManager* gm = GameManager::Current();
    if (auto* currency = gm ? gm->CurrencyManager() : nullptr) {
        // Goes through the virtual handler, so a derived loop's override also receives balance
        // changes.
        currency->HardCurrencyChangedCallback.Add(*this, [this](int balance) { OnGameManagerHardCurrencyChanged(balance); });
        if (auto* view = _hardCurrencyView.Get()) view->ImmediateValue(currency->HardCurrency());
    }
}

void BaseGameplayLoop::AppendHideTopViews(engine::tween::Sequence& sequence, bool appendFirst) {
    for (auto& view : _topScalableViews)
        if (auto* v = view.Get()) {
            if (appendFirst) sequence.Append(v->AnimateHide());
            else sequence.Join(v->AnimateHide());
            // Cleared only after a live view, so empty references don't use up the append: for
            // {empty, A, B} with appendFirst true, A is appended and B joins it. With false, every
            // view joins whatever the caller added last.
            appendFirst = false;
        }
}

void BaseGameplayLoop::AppendFailResult(engine::tween::Sequence& sequence, bool showActionButton, bool showNavButton) {
    sequence.AppendCallback(*this, [] {
        if (auto* h = GameplayLoopSteps::Haptics()) h->HapticFailure();
    });
    AppendHideTopViews(sequence, true);
    if (auto* fail = _failResultView.Get()) sequence.Append(fail->AnimateShow(showActionButton, showNavButton));
}

engine::Vec2 BaseGameplayLoop::ViewportPos(engine::Vec3 worldPos) const {
    auto* viewporter = _worldToViewporter.Get();
    return viewporter ? viewporter->GetViewportPos(worldPos) : engine::Vec2{};
}

engine::Vec2 BaseGameplayLoop::ViewportPosOf(const Person& person) const {
    if (!_worldToViewporter) return {};
    // The card's top may be missing; its own transform then gives the position.
    const engine::Transform* top = person.TopRef().Get();
    return ViewportPos(top ? top->GetPosition() : person.GetTransform().GetPosition());
}

FloatingEffect* BaseGameplayLoop::FloatEffectAt(const engine::Prefab& prefab, engine::Vec2 anchoredPosition) {
    auto* parent = _effectParentTransform.Get();
    if (!prefab.IsValid() || !parent) return nullptr;
    auto* effect = engine::Instantiate<FloatingEffect>(prefab, &parent->GetSceneObject());
    if (!effect) return nullptr;
    // Placed before the float starts, so the animation begins from the right spot.
    if (auto* rect = effect->GetSceneObject().GetRectTransform()) rect->SetAnchoredPosition(anchoredPosition);
    effect->AnimateFloat(true);
    return effect;
}

FloatingEffect* BaseGameplayLoop::FloatEffectOver(const engine::Prefab& prefab, const Person& person, engine::Vec2 offset) {
    // Without a transformer the position is zero, so the effect lands at the bare offset.
    return FloatEffectAt(prefab, ViewportPosOf(person) + offset);
}

bool BaseGameplayLoop::TakeWinOnce(BaseWinResultView* win) {
    if (_winTaken) return false;
    _winTaken = true;
    if (win) win->LockButtons();
    return true;
}

void BaseGameplayLoop::AbandonLevel(const char* tag, const std::string& what, const std::string& why) {
    // Logged before the exit check, so the reason is recorded even when the player is already on
    // the way out.
    engine::Log::Error(tag, what + " cannot be played: " + why);
    if (_leaving) return;
    _leaving = true;
    if (GameManager* gm = GameManager::Current()) gm->AnimateGoToScene(std::string(GameConstants::SceneNameMenu), false);
}

void BaseGameplayLoop::QuitMainLevel(int levelNumber, const std::string& levelType) {
    if (_leaving) return;
    // Reported only while no exit is under way, so a second tap can't report the quit twice. The
    // flag is left to LeaveToMainMenuHome, which would return at once if it were set here.
    GameplayLoopSteps::ReportQuit(levelNumber, levelType);
    LeaveToMainMenuHome();
}

void BaseGameplayLoop::LeaveToMainMenuHome() {
    if (_leaving) return;
    _leaving = true;
    GameplayLoopSteps::GoToMainMenuHome();
}

void BaseGameplayLoop::LeaveToLevelScene(int levelNumber) {
    // The manager is checked before the flag is set, so a call without one doesn't use up the
    // single exit.
    if (!GameManager::Current() || _leaving) return;
    _leaving = true;
    GameplayLoopSteps::GoToLevelScene(*this, levelNumber);
}

}  // namespace kinloom
