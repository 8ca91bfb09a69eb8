/*
 * Sells the unlock of all stories as a timed offer. SetOfferInfo stores the offer and switches the
 * inherited product id to the one the offer is sold as, while a coroutine refreshes the timer from
 * the stored offer. Enabling the view starts that coroutine and disabling it ends it, by way of a
 * run number both sides compare.
 */
#include "features/stories_skins_shop/TLOUnlockStoryIAPView.h"

#include <utility>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/util/IntExtension.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {

int64_t SecondsLeft(const sdk::liveops::ActiveOffer& offer) {
    return offer.GetSecondsLeftBeforeDeactivation(sdk::liveops::ConfigService::Instance().Clock().UnixNow());
}

// The store product the offer's item is paid with; empty when it is not sold for money.
std::string ProductIdOf(const sdk::liveops::ActiveOffer& offer) {
    // An offer without data, an item missing from the models and a price that is not an in-app one
    // all give the empty string, which SetOfferInfo takes as nothing to sell.
    if (!offer.offer) return {};
    auto item = sdk::liveops::ConfigService::Instance().Models().Get<sdk::liveops::StoreItem>(offer.offer->StoreItemId);
    return item && item->Price.IsInApp() ? item->Price.Product.productId : std::string();
}

}  // namespace

void TLOUnlockStoryIAPView::SetOfferInfo(sdk::liveops::ActiveOffer offer) {
    _offerInfo = std::move(offer);
    // Reads the stored offer, since the parameter has been moved from. The offer is kept even if
    // it has no product, so the timer still counts it down.
    std::string productId = ProductIdOf(*_offerInfo);
    if (productId.empty()) {
        engine::Log::Warning("Story", "The unlock-all offer " + _offerInfo->instanceId + " has no store product; the view keeps selling " + _iapItemId);
        return;
    }
    _iapItemId = std::move(productId);
}

void TLOUnlockStoryIAPView::SetTitleText(const std::string& text) {
    if (auto* t = _titleText.Get()) t->SetText(text);
}

void TLOUnlockStoryIAPView::SetIconSprite(const engine::Sprite& sprite) {
    if (auto* i = _iconImage.Get()) i->SetSprite(sprite);
}

void TLOUnlockStoryIAPView::SetTimerText(int64_t seconds) {
    if (auto* t = _timerText.Get()) t->SetText(IntExtension::FormatTime(seconds));
}

void TLOUnlockStoryIAPView::OnEnable() {
    // Raises the run number first, which ends a loop left from an earlier enable. Enabling at 0
    // starts run 1; disabling makes the number 2, and the loop of run 1 stops when it next wakes.
    StopCountdown();
    _countingDown = true;
    Countdown(_countdownRun).Forget();
}

void TLOUnlockStoryIAPView::OnDisable() { StopCountdown(); }

engine::Task<> TLOUnlockStoryIAPView::Countdown(int run) {
    while (run == _countdownRun) {
        co_await engine::Delay(1.0);
        // The view may have been disabled, or disabled and enabled again, during the wait, so the
        // run is checked again before the timer is touched.
        if (run != _countdownRun) co_return;
        if (GetSceneObject().IsActiveInHierarchy() && _offerInfo) SetTimerText(SecondsLeft(*_offerInfo));
    }
}

TLOUnlockStoryIAPView& TLOUnlockStoryIAPView::Build(engine::SceneObject& parent) {
    namespace ui = engine::ui;
    using engine::Color;
    using engine::Sprite;
    ui::ViewBuilder b(parent);
    b.Panel("TLOUnlockStoryIAPView", Sprite::Shape("shape/rounded?r=36"), Color::FromBytes(255, 236, 214)).Anchor({0.5f, 0.5f}).Size({640, 300});
    auto& view = b.Last().AddComponent<TLOUnlockStoryIAPView>();
    b.Text("Title", "", 40).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -20}).Size({580, 60}).Color(PopupLook::Ink).RaycastTarget(false).Bind(view._titleText);
    b.Get<ui::Text>()->SetBold(true);
    b.Image("Icon", Sprite::Emoji("📚")).Anchor({0, 0.5f}).Pos({110, -10}).Size({140, 140}).RaycastTarget(false).Bind(view._iconImage);
    b.Panel("Timer", Sprite::Shape("shape/rounded?r=26"), Color::FromBytes(70, 52, 44)).Anchor({0.5f, 0.5f}).Pos({80, 10}).Size({260, 60});
    b.Image("Clock", Sprite::Emoji("⏱️")).Anchor({0, 0.5f}).Pos({34, 0}).Size({40, 40}).RaycastTarget(false);
    b.Text("Time", "", 34).Stretch({60, 10, 0, 0}).Color(Color::White()).RaycastTarget(false).Bind(view._timerText);
    // Closes the timer's panel, so that the buy button is built in the offer's panel and not
    // inside the timer.
    b.End();
    view.BuildBuyButton(b, {80, 62});
    b.End();
    view.NameCatalogueProduct();
    return view;
}

}  // namespace kinloom
