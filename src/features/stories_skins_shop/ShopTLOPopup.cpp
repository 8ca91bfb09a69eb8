/*
 * Drives the common part of the offer popup: its texts and pictures, a countdown refreshed each
 * second, and the show and hide tweens. AnimateShow starts a run of Countdown, and both ways of
 * hiding end it through StartHide. The function handed to AnimateShow is held until
 * RunHideCallback takes it, when the fade ends or at once in ImmediateHide. The setters test their
 * widget reference first, so a form that lacks a widget skips that part.
 */
#include "features/stories_skins_shop/ShopTLOPopup.h"

#include <utility>

#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/TopRibbonCloseButton.h"
#include "foundation/util/IntExtension.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {

int64_t SecondsLeft(const sdk::liveops::ActiveOffer& offer) {
    return offer.GetSecondsLeftBeforeDeactivation(sdk::liveops::ConfigService::Instance().Clock().UnixNow());
}

}  // namespace

void ShopTLOPopup::Start() {
    if (auto* b = _buyButton.Get()) b->onClick.Add(*this, [this] { BuyCallback.InvokeCatching(*this); });
    if (auto* ribbon = _closeButton.Get()) ribbon->ClickedCallback.Add(*this, [this] { OnCloseButtonClicked(); });
}

void ShopTLOPopup::SetOfferInfo(sdk::liveops::ActiveOffer offer) {
    _offerInfo = std::move(offer);
    // Read from the stored offer, since `offer` has already been moved from.
    SetTimerText(SecondsLeft(*_offerInfo));
}

void ShopTLOPopup::SetTimerText(int64_t seconds) {
    if (auto* t = _timerText.Get()) t->SetText(IntExtension::FormatTime(seconds));
}

void ShopTLOPopup::SetTitleText(const std::string& text) {
    if (auto* t = _titleText.Get()) t->SetText(text);
}

void ShopTLOPopup::SetPriceText(const std::string& text) {
    if (auto* t = _priceText.Get()) t->SetText(text);
}

void ShopTLOPopup::SetBackgroundSprite(const engine::Sprite& sprite) {
    if (auto* i = _backgroundImage.Get()) i->SetSprite(sprite);
}

void ShopTLOPopup::SetIconSprite(const engine::Sprite& sprite) {
    if (auto* i = _iconImage.Get()) i->SetSprite(sprite);
}

void ShopTLOPopup::SetLabelSprite(const engine::Sprite& sprite) {
    if (auto* i = _labelImage.Get()) i->SetSprite(sprite);
}

void ShopTLOPopup::SetLabelText(const std::string& text) {
    if (auto* i = _labelImage.Get()) i->GetSceneObject().SetActive(!text.empty());
    if (auto* t = _labelText.Get()) t->SetText(text);
}

void ShopTLOPopup::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

tw::Sequence ShopTLOPopup::AnimateShow(std::function<void()> onHide) {
    _hideCallback = std::move(onHide);
    _isShow = true;
    if (auto* g = _canvasGroup.Get()) g->SetAlpha(1);
    PopupLook::SetInput(_canvasGroup, true);
    // The new run number makes a loop still waiting from an earlier show stop, so two loops never
    // write the timer together: from 3 the bump gives 4, the new loop is handed 4 and the one
    // holding 3 returns.
    StopCountdown();
    Countdown(_countdownRun).Forget();

    // A fade still in progress must stop here, or its last step would run the callback just
    // stored.
    _showHideTween.Kill();
    _showHideTween = tw::MakeSequence(*this);
    if (auto* body = _popupRectTransform.Get()) {
        body->SetLocalScale(1.2f);
        _showHideTween.Append(tw::Scale(*body, 1, 0.5f).SetEase(tw::Ease::OutBack, 2));
    }
    if (auto* ribbon = _closeButton.Get()) {
        ribbon->ImmediateHide();
        _showHideTween.Append(ribbon->AnimateEntrance());
    }
    return _showHideTween;
}

// The run is tested again after the wait, as a hide or a new show may have come within that
// second. An inactive popup skips the write but keeps looping; the time comes from the clock, so
// skipped ticks cause no drift.
engine::Task<> ShopTLOPopup::Countdown(int run) {
    while (run == _countdownRun) {
        co_await engine::Delay(1.0);
        if (run != _countdownRun) co_return;
        if (GetSceneObject().IsActiveInHierarchy() && _offerInfo) SetTimerText(SecondsLeft(*_offerInfo));
    }
}

void ShopTLOPopup::StartHide() {
    _isShow = false;
    PopupLook::SetInput(_canvasGroup, false);
    StopCountdown();
    _showHideTween.Kill();
}

// The member is emptied before the call, so a callback that shows the popup again can store a new
// one without losing it.
void ShopTLOPopup::RunHideCallback() {
    // Once per show: a later hide, or an immediate hide after the fade, finds it cleared.
    if (auto callback = std::exchange(_hideCallback, nullptr)) callback();
}

tw::Sequence ShopTLOPopup::AnimateHide() {
    StartHide();
    _showHideTween = tw::MakeSequence(*this);
    _showHideTween.Append(PopupLook::FadeGroup(*this, _canvasGroup, 0, 0.3f));
    _showHideTween.AppendCallback(*this, [this] { RunHideCallback(); });
    return _showHideTween;
}

// Called during a fade, this kills the tween before its last step, so the pending callback is run
// here instead.
void ShopTLOPopup::ImmediateHide() {
    StartHide();
    if (auto* g = _canvasGroup.Get()) g->SetAlpha(0);
    RunHideCallback();
}

// CloseCallback fires as the fade begins; the hide callback follows when the 0.3-second fade ends.
void ShopTLOPopup::OnCloseButtonClicked() {
    AnimateHide();
    CloseCallback.Invoke();
}

}  // namespace kinloom
