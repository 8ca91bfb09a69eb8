#pragma once
#include <functional>
#include <memory>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "engine/task/Task.h"
#include "platform/QuickBreakData.h"

namespace kinloom::config {
struct QuickBreakConfig;
}

namespace kinloom {

class QuickBreakWindow;

// The quick-break notice of the old generation: its rules (how many placements, which level, how often per
// run), the window shown before the interstitial, and the coins it pays. Every quick break that starts with
// ShowQuickBreak(true) ends with ShowQuickBreak(false), whatever its interstitial does.
class QuickBreakService {
public:
    QuickBreakService();
    engine::Lifetime& GetLifetime() { return _lifetime; }
    ~QuickBreakService() { _lifetime.End(); }

    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

    // The configuration's record, taken on first use and kept for the run; null while it has none. While an
    // override waits for its break, its six numbers stand in for the record's.
    std::shared_ptr<config::QuickBreakConfig> GetQuickBreakData();
    // Numbers for the next quick break only (the first Override counts); the one after it reads the record again.
    QuickBreakData& OverrideData() { return _override; }
    void SetQuickBreakData(std::shared_ptr<config::QuickBreakConfig> record) { _record = std::move(record); }
    // A gameplay quick break may show after this many right placements.
    bool CanShowQuickBreak(int peoplePlaced);
    void IncrementShown() { ++quickBreaksShown; }
    int QuickBreaksShown() const { return quickBreaksShown; }

    // Shows the window for the record's ShowTime seconds (game time), then starts its hide without waiting.
    engine::Task<> OpenQuickBreak(bool reward);
    void HideQuickBreak();
    void ForceHideQuickBreak();
    // The record's coins, saved at once; nothing for 0 or without a record.
    void GiveReward();

    engine::Callback<bool> ShowQuickBreak;

    // The interstitial gate of the default gameplay mode at a main level; the game core's until replaced.
    std::function<bool(int levelNumber)> interstitialGate;
    // The window; the game core's until replaced.
    std::function<QuickBreakWindow*()> windowSource;

private:
    QuickBreakWindow* Window() const;

    engine::Lifetime _lifetime;
    std::shared_ptr<config::QuickBreakConfig> _record;
    QuickBreakData _override;
    bool _overrideSpent = false;
    bool _recordTaken = false;
    int quickBreaksShown = 0;
    bool _isInitialized = false;
};

}  // namespace kinloom
