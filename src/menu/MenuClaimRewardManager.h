#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Image;
}  // namespace engine::ui

namespace kinloom {

class ClaimRewardView;
class CurrencyView;
class GameItem;
class Localizable;
class RewardAnimUtil;

// The main menu's one claim flow for star milestones and daily-challenge chests: it shows the claim screen,
// grants the reward on the tap, and flies the coins and hammers into the menu's counters.
class MenuClaimRewardManager : public engine::Component {
public:
    engine::Ref<ClaimRewardView> _claimView;
    engine::Ref<RewardAnimUtil> _rewardAnimUtil;
    engine::Ref<CurrencyView> _hardCurrencyView;
    engine::Ref<CurrencyView> _townCurrencyView;
    std::vector<engine::Ref<Localizable>> _localizables;
    // Between the opening and the burst of icons.
    float _openToSpawnDelay = 0.8f;

    // Once, before the tabs: the screen hidden, the texts following the language.
    void Initialize();
    engine::tween::Sequence AnimateShowBox(const GameItem& reward, engine::ui::Image* refImage, std::function<void()> onRequestOpen,
                                           std::function<void()> onClaimFinished);
    engine::tween::Sequence AnimateShowChest(const GameItem& reward, engine::ui::Image* refImage, std::function<void()> onRequestOpen,
                                             std::function<void()> onClaimFinished);
    void Localize();
    // From a claim's start until its end hook has run.
    bool IsClaiming() const { return static_cast<bool>(_onClaimFinished); }

private:
    using ShowForm = engine::tween::Sequence (ClaimRewardView::*)(const GameItem&, engine::ui::Image*, std::function<void(const GameItem&)>);
    engine::tween::Sequence Show(ShowForm form, const GameItem& reward, engine::ui::Image* refImage, std::function<void()> onRequestOpen,
                                 std::function<void()> onClaimFinished);
    void Store(std::function<void()> onRequestOpen, std::function<void()> onClaimFinished);
    // The tap: granted and saved at once; the counters keep the old balances until the icons land.
    void Open(const GameItem& item);
    void FinishClaim();

    std::function<void()> _onRequestOpen;
    std::function<void()> _onClaimFinished;
};

}  // namespace kinloom
