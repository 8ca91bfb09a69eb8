#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "menu/IMenuNavManager.h"
#include "menu/StarBarSequence.h"

namespace engine {
class RectTransform;
namespace ui {
class GridLayoutGroup;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class ChallengeItem;
class Localizable;

// The challenge tab of the old main menu: the challenge levels in a grid, each in its state, unlocked for
// coins and started (free for their free attempts, then after a rewarded advertisement), and the star bar.
class MenuChallengeManager : public engine::Component, public INotifMenuNavManager {
public:
    StarBarSequence _starBarSequence;
    engine::Ref<engine::ui::GridLayoutGroup> _gridLayout;
    engine::Ref<engine::RectTransform> _gridRectTransform;
    // In challenge order; more challenges than slots show the slots' worth.
    std::vector<engine::Ref<ChallengeItem>> _challengeItems;
    std::vector<engine::Ref<Localizable>> _localizables;
    // How long a challenge's level may take to load before the tab gives up and lifts the curtain.
    double _levelLoadBound = 15;

    // Once, at the menu's start-up, after the claim manager.
    void Initialize();
    bool HasNotif() const override { return _hasNotif; }
    void HandleMenuActiveChanged(bool activeStatus) override;

    void UpdateAllItems();
    void UpdateItem(ChallengeItem& item, int challengeNumber);
    // The grid's anchored y that brings challenge k's row up, never past the grid's end.
    float GetScrollPosition(int challengeNumber) const;
    // Some challenge up to the unlocked count never attempted.
    bool ComputeHasNotif() const;

    void OnUnlockableClicked(ChallengeItem& item);
    void OnPlayClicked(ChallengeItem& item);
    // Energy, then the free attempts (offline: the no-internet popup) or a rewarded advertisement.
    void CheckToPlayChallenge(int challengeNumber);
    void PlayChallenge(int challengeNumber);
    void OnLanguageChanged();

private:
    int ActiveItemCount() const;
    bool _hasNotif = false;
};

}  // namespace kinloom
