#pragma once
#include <functional>
#include <string>

#include "engine/task/Task.h"

namespace kinloom {

class ProgressLevelData;

// The menus' last step into a level, behind the curtain: once the entry's level asset is there its scene
// loads and the idle advertisement counts the player in a level. The wait is bounded: a load that fails or
// takes longer than `bound` seconds is logged, the curtain lifts and the player stays on the menu.
class MenuLevelStart {
public:
    // Read again on every look, so a table replaced meanwhile is never read through a stale pointer.
    using EntryOf = std::function<ProgressLevelData*()>;

    // True once the level's scene loads; false (logged, curtain up) for an entry without a level, a failed
    // load or one past the bound.
    static engine::Task<bool> GoToLevel(engine::TaskOwner owner, EntryOf entryOf, double bound, std::string what);

    // The gates in front of a menu's level: out of energy, the refill popup; a free start offline (without
    // no-ads), the no-internet popup with `retry` as its try-again, else `play`; a start that is not free, a
    // rewarded advertisement at `placement` with `onReward` (none ready: the info popup). The callbacks
    // outlive the menu in the popups: they must check that their owner still lives.
    static void CheckGates(bool isFree, std::function<void()> retry, std::function<void()> play, const std::string& placement,
                           std::function<void()> onReward);
    // The gates one by one, for menus that choose between them. Energy refreshed and saved; true (the refill
    // popup shown with its no-energy effect) when the energy system is on and empty.
    static bool OutOfEnergy();
    // Offline without no-ads: the no-internet popup with `retry`; else `play`, and the popup hides.
    static void PlayOnline(std::function<void()> retry, std::function<void()> play);
    // A rewarded advertisement at `placement` with `onReward`; none ready: the info popup.
    static void PlayRewarded(const std::string& placement, std::function<void()> onReward);
};

}  // namespace kinloom
