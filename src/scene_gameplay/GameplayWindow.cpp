/*
 * Gives the result windows their common plumbing: static build steps lay out the backdrop, canvas
 * group, translated labels and offer banner, and the instance methods localise, fade, scale and
 * play sounds. The build steps fill _canvasGroup, _localizables and offerArea on the window, and
 * the instance methods work on those. BuildFrame has to run before fading or input gating, because
 * it creates the canvas group both act on. Audio and localizer are optional, and a window without
 * them stays silent or localises without a service.
 */
#include "scene_gameplay/GameplayWindow.h"

#include "app/AudioManager.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "liveops/BaseOfferBannerHolder.h"
#include "scene_gameplay/GeneralHandler.h"

namespace kinloom {

namespace tw = engine::tween;

void GameplayWindow::Inject(engine::di::Resolver& resolver) {
    audioManager = resolver.TryResolve<AudioManager>();
    generalHandler = resolver.TryResolve<GeneralHandler>();
    localizer = resolver.TryResolve<LocalizerService>();
}

// A later activation just localises again. The flag keeps it from registering a second language
// callback, which would repeat the work at each change.
void GameplayWindow::OnEnable() {
    Localize();
    if (_followsLanguage) return;
    _followsLanguage = true;
    Localizable::FollowLanguage(*this, [this] {
        if (!GetSceneObject().IsActiveInHierarchy()) return;  // an activation localises anyway
        Localize();
        ShowTranslatedTexts();
    });
}

void GameplayWindow::Localize() {
    if (localizer) LocalizableExtension::LocalizeAll(_localizables, *localizer);
    else LocalizableExtension::LocalizeAll(_localizables);
}

// Completing first puts the animated values at their end state, so the next show or hide does not
// start from a half-faded window.
void GameplayWindow::EndShowHide() {
    if (_showHideTween.IsActive()) _showHideTween.Complete();
    _showHideTween.Kill();
    _showHideTween = {};
}

void GameplayWindow::SetInput(bool on) { PopupLook::SetInput(_canvasGroup, on); }

tw::Tween GameplayWindow::Fade(float alpha, float duration) { return PopupLook::FadeGroup(*this, _canvasGroup, alpha, duration); }

// The target is read before the scale is zeroed: {1, 1, 1} starts at {1, 0, 1} and grows back to
// {1, 1, 1}. Calling this during a running scale would take the half-grown size as the target.
tw::Tween GameplayWindow::ScaleYFromZero(engine::RectTransform& rect, float duration) {
    engine::Vec3 to = rect.GetLocalScale();
    rect.SetLocalScale({to.x, 0, to.z});
    return tw::Scale(rect, to, duration).SetEase(tw::Ease::OutBack);
}

tw::Tween GameplayWindow::ScaleFromZero(engine::RectTransform& rect, float duration, float overshoot) {
    engine::Vec3 to = rect.GetLocalScale();
    rect.SetLocalScale({0, 0, 0});
    return tw::Scale(rect, to, duration).SetEase(tw::Ease::OutBack, overshoot);
}

void GameplayWindow::PlayClip(const char* id) {
    if (audioManager) audioManager->PlayClip(id);
}

bool GameplayWindow::HasOffers() const {
    const BaseOfferBannerHolder* area = offerArea.Get();
    return area && area->HasOffersToDisplay();
}

void GameplayWindow::SetOfferArea(bool shown) {
    if (BaseOfferBannerHolder* area = offerArea.Get()) area->SetShown(shown);
}

void GameplayWindow::BuildFrame(engine::ui::ViewBuilder& b, GameplayWindow& window) {
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    b.Root().GetRectTransform()->SetSizeDelta({0, 0});
    window._canvasGroup = &b.Root().GetOrAddComponent<engine::CanvasGroup>();
    PopupLook::HideNow(window._canvasGroup);
    b.Image("Backdrop", PopupLook::Dim).Stretch();
}

// The English text and the id are stored on the label, and the list entry is what makes Localize
// reach it.
void GameplayWindow::Translate(GameplayWindow& window, engine::SceneObject& textObject, const char* id, const char* english) {
    auto& label = textObject.AddComponent<TextLocalizable>();
    label._uiText = textObject.GetComponent<engine::ui::Text>();
    label._overrideL10NId = id;
    label._origTextValue = english;
    window._localizables.push_back(&label);
}

void GameplayWindow::TranslateLabel(GameplayWindow& window, engine::SceneObject& button, const char* id, const char* english) {
    if (engine::SceneObject* label = engine::ui::FindChildChecked(button, "Label")) Translate(window, *label, id, english);
}

void GameplayWindow::BuildOfferArea(engine::ui::ViewBuilder& b, GameplayWindow& window, const char* placement, float y) {
    b.Panel("OfferArea").Anchor({0.5f, 0}).Pos({0, y}).Size({600, 150});
    BaseOfferBannerHolder& holder = BaseOfferBannerHolder::AddTo(b.Last(), placement);
    b.End();
    // The area starts hidden and stays so until SetOfferArea(true).
    holder.SetShown(false);
    window.offerArea = &holder;
}

}  // namespace kinloom
