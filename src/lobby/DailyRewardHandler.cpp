/*
 * Claims a login reward, plain or multiplied. A multiplier of 1 goes straight to
 * CollectDailyReward; any other value reaches it from the callback of a rewarded advertisement.
 * There the claim is recorded first, and a refused record stops the rest. The window's animation
 * is then queued, and the grant and the analytics follow without waiting for it.
 */
#include "lobby/DailyRewardHandler.h"

#include "analytics/AnalyticService.h"
#include "app/CurrencyExtensions.h"
#include "app/DailyRewardService.h"
#include "app/ProductService.h"
#include "engine/di/LifetimeScope.h"
#include "engine/tween/Tween.h"
#include "features/challenges/DailyRewardWindow.h"
#include "features/stories_skins_shop/AdInfoOpener.h"
#include "game/GameItemExtension.h"
#include "lobby/UIRoot.h"
#include "platform/RvAdService.h"

namespace kinloom {

namespace {
// Compared with the day index just to set the flag sent to analytics; it does not change the
// reward.
constexpr int kSpecialDayIndex = 6;
constexpr float kHideDelay = 0.3f;
}  // namespace

DailyRewardHandler::DailyRewardHandler(UIRoot* uiRoot, DailyRewardService& dailyRewardService, RvAdService* rvAdService,
                                       ProductService* productService, AnalyticService* analyticService)
    : uiRoot(uiRoot),
      dailyRewardService(&dailyRewardService),
      rvAdService(rvAdService),
      productService(productService),
      analyticService(analyticService) {}

std::unique_ptr<DailyRewardHandler> DailyRewardHandler::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<DailyRewardHandler>(scope.TryResolve<UIRoot>(), scope.Resolve<DailyRewardService>(),
                                                scope.TryResolve<RvAdService>(), scope.TryResolve<ProductService>(),
                                                scope.TryResolve<AnalyticService>());
}

void DailyRewardHandler::Collect(int dayIndex, std::vector<SimpleGameItem> rewards, int multiplier) {
    if (multiplier == 1) {
        CollectDailyReward(dayIndex, rewards, 1);
        return;
    }
    // The callback owns the rewards, because it may run after this call has returned.
    ShowRewardedOrInfo(*this, uiRoot, rvAdService, DoublePlacement, "DailyReward", "",
                       [this, dayIndex, rewards = std::move(rewards), multiplier] { CollectDailyReward(dayIndex, rewards, multiplier); });
}

void DailyRewardHandler::CollectDailyReward(int dayIndex, const std::vector<SimpleGameItem>& rewards, int multiplier) {
    // One list serves the record, the grant and the analytics, so they agree: 50 of an item at
    // multiplier 2 is 100 in each.
    const std::vector<SimpleGameItem> multiplied = CurrencyExtensions::Multiply(rewards, multiplier);
    if (!dailyRewardService->RecordClaimReward(dayIndex, multiplied)) return;
    AddressableUI<DailyRewardWindow>* handle = uiRoot ? uiRoot->DailyReward() : nullptr;
    if (DailyRewardWindow* window = handle ? handle->Get() : nullptr) {
        // Switched off before the animation, so a second tap cannot start another claim meanwhile.
        window->SetCollectButtonsInteractable(false);
        engine::tween::Sequence s = engine::tween::MakeSequence(*window);
        if (multiplier > 1) s.Append(window->AnimateDoubleReward());
        s.Append(window->AnimateClaimReward());
        s.AppendInterval(kHideDelay);
        // The window may be gone once the animations and the delay have passed, so it is held by a
        // Ref and tested.
        s.AppendCallback(*window, [w = engine::Ref<DailyRewardWindow>(window)] {
            if (w) w->AnimateHide();
        });
    }
    const GameItem bag = GameItemExtension::ToGameItem(multiplied);
    if (productService) productService->ProcessReward(bag, true);
    if (AnalyticService* analytics = analyticService.Get()) {
        const bool special = dayIndex == kSpecialDayIndex;
        analytics->Send([&](BaseAnalyticClient& c) {
            if (multiplier == 1) c.CollectDailyReward(special, bag);
            else c.DoubleDailyReward(special, bag);
        });
    }
}

void DailyRewardHandler::OpenAdInfoWindow() { kinloom::OpenAdInfoWindow(*this, uiRoot, "DailyReward").Forget(); }

}  // namespace kinloom
