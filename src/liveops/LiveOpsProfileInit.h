#pragma once
#include <optional>

namespace kinloom {

// Pushes the local facts (no-ads bought, every story and every skin unlocked) into the live-ops player
// profile, only when one changed.
class LiveOpsProfileInit {
public:
    LiveOpsProfileInit();

    void UpdateIsNoAdsPurchased(bool value) { Update(_isNoAdsPurchased, value, "IsNoAdsPurchased"); }
    void UpdateIsAllStoriesUnlocked(bool value) { Update(_isAllStoriesUnlocked, value, "IsAllStoriesUnlocked"); }
    void UpdateIsAllSkinsUnlocked(bool value) { Update(_isAllSkinsUnlocked, value, "IsAllSkinsUnlocked"); }

    std::optional<bool> IsNoAdsPurchased() const { return _isNoAdsPurchased; }
    std::optional<bool> IsAllStoriesUnlocked() const { return _isAllStoriesUnlocked; }
    std::optional<bool> IsAllSkinsUnlocked() const { return _isAllSkinsUnlocked; }
    // Facts written so far (a repeated value writes nothing).
    int Writes() const { return _writes; }

private:
    void Update(std::optional<bool>& fact, bool value, const char* name);

    std::optional<bool> _isNoAdsPurchased, _isAllStoriesUnlocked, _isAllSkinsUnlocked;
    int _writes = 0;
};

}  // namespace kinloom
