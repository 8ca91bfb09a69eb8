#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/GameItemType.h"
#include "sdk/debug/OptionsPanel.h"

namespace kinloom {

// The game's tester tools in the debug options panel: banner switches, the live-ops time shift and profile
// tools, the running A/B tests and segments, the balances and the main level, and the advertisement SDKs'
// debuggers. One container per run, registered with the panel at start-up.
class DebugOptions : public sdk::debug::OptionContainer {
public:
    // Makes the container and registers it with this run's panel.
    static void Register();

    std::vector<sdk::debug::Option> Options() override;

    // --- "Ads"
    void EnableBannerAdsDebug();
    void DisableBannerAdsDebug();
    void ClearBannerAdsDebug();
    // --- "LiveOps"
    // The live-ops debug service's cheat hours, whole hours towards zero.
    int CheatHourOffset() const;
    void CheatHourOffset(int hours);
    // 24 more cheat hours, then the panel is reopened on its options tab so every value is read anew.
    void AddLiveOpsDay();
    void ResetLiveOpsProfile();
    void LogAllLiveOps();
    void ResetProfileAndDisplayABTest();
    // The debug flag of the live-ops profile's activity; false, and writes ignored, while it is not loaded.
    bool SetLiveOpsDebug() const;
    void SetLiveOpsDebug(bool value);
    // --- "LiveOpsDisplay": each replaces the text options it added before
    void DisplayABTestData();
    void DisplayActiveExperiments();
    void DisplayActiveSegments();
    // --- "Currency" and "Progress": the old generation's wallet and level; the newer one's hooks (0 read)
    int Currency(GameItemType type) const;
    void Currency(GameItemType type, int value);
    int LevelNumber() const;
    void LevelNumber(int value);
    // --- "Mediation"
    void ShowMediationDebugger();
    void EnablePreBidTesting();

    const std::vector<sdk::debug::OptionsPanel::OptionId>& ABTestOptions() const { return _abTestOptionsList; }

private:
    void ReplaceTexts(std::vector<sdk::debug::OptionsPanel::OptionId>& list, const std::string& name,
                      const std::string& category, int sortOrder, const std::vector<std::string>& texts);

    std::vector<sdk::debug::OptionsPanel::OptionId> _abTestOptionsList;
    std::vector<sdk::debug::OptionsPanel::OptionId> _experimentOptionsList;
    std::vector<sdk::debug::OptionsPanel::OptionId> _segmentOptionsList;
};

}  // namespace kinloom
