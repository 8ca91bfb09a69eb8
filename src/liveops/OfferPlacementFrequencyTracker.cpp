/*
 * Decides whether a placement's configured frequency lets the current request through.
 * InitPlacements fills a map with the placements that have a limit; IsPlacementValid looks the
 * name up there and picks the check for its frequency type. Impression counts live in memory,
 * while display times are written to Prefs and so outlast the run. A request must be tracked as an
 * impression before it is validated, and as a display once it is accepted.
 */
#include "liveops/OfferPlacementFrequencyTracker.h"

#include <charconv>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "foundation/config/DataEditor.h"
#include "liveops/LiveOpsClock.h"
#include "liveops/LiveOpsService.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "OFFER SYSTEM";
}

OfferPlacementFrequencyTracker::OfferPlacementFrequencyTracker(LiveOpsService& liveOps) {
    // Until the placements are read the map is empty, so IsPlacementValid passes any name and the
    // Track methods record nothing.
    if (liveOps.IsInitialized) InitPlacements();
    else liveOps.OnLiveOpsInitialized.Add(_lifetime, [this] { InitPlacements(); });
}

void OfferPlacementFrequencyTracker::InitPlacements() {
    _popupPlacements.clear();
    auto settings = DataEditor::Offers::OfferPopupSettings;
    if (!settings) return;
    for (const auto& p : settings->EventPlacements.Get()) {
        if (!p || p->Frequency == config::FrequencyType::ALWAYS) continue;
        // emplace leaves an existing key alone, so of two limited entries with one name the first
        // counts.
        _popupPlacements.emplace(p->PlacementName, p);
    }
}

const config::PopupEventPlacement* OfferPlacementFrequencyTracker::IsPlacementExist(const std::string& name) const {
    auto it = _popupPlacements.find(name);
    return it == _popupPlacements.end() ? nullptr : it->second.get();
}

bool OfferPlacementFrequencyTracker::IsPlacementValid(const std::string& name) {
    const config::PopupEventPlacement* placement = IsPlacementExist(name);
    if (!placement) return true;
    switch (placement->Frequency) {
    case config::FrequencyType::IMPRESSIONS_COUNT: return IsImpressionCountValid(*placement);
    case config::FrequencyType::INTERVAL_SECONDS: return IsInvervalValid(*placement);
    default:
        engine::Log::Warning(kTag, "Placement " + name + " has an unknown frequency " +
                                       std::to_string(static_cast<int>(placement->Frequency)) + "; it passes");
        return true;
    }
}

bool OfferPlacementFrequencyTracker::IsImpressionCountValid(const config::PopupEventPlacement& placement) const {
    // Keeps the remainder below from dividing by zero; a Value of 0 blocks the placement.
    if (placement.Value == 0) return false;
    // The count already includes the current request: with Value 3, counts 1, 4 and 7 pass, while
    // 2 and 3 leave remainders 1 and 2.
    return (GetImpressionsCount(placement.PlacementName) - 1) % placement.Value == 0;
}

bool OfferPlacementFrequencyTracker::IsInvervalValid(const config::PopupEventPlacement& placement) const {
    const std::string stored = engine::Prefs::Current().GetString(GetPrefsKey(placement.PlacementName));
    if (stored.empty()) return true;
    int64_t last = 0;
    const char* end = stored.data() + stored.size();
    auto [at, error] = std::from_chars(stored.data(), end, last);
    // The number must use up the whole text: "2024-05-01" would otherwise be read as second 2024.
    if (error != std::errc() || at != end) {
        // A key written by an older build holds a date text.
        auto date = engine::DateTime::Parse(stored);
        if (!date) return true;
        last = date->ToUnixSeconds();
    }
    // Strictly more than Value: with last 1000 and Value 60, 1060 is refused and 1061 passes.
    return static_cast<double>(Now() - last) > placement.Value;
}

void OfferPlacementFrequencyTracker::TrackPlacementImpression(const std::string& name) {
    const config::PopupEventPlacement* placement = IsPlacementExist(name);
    if (placement && placement->Frequency == config::FrequencyType::IMPRESSIONS_COUNT) IncreaseImpressionsCount(name);
}

void OfferPlacementFrequencyTracker::TrackPlacementDisplay(const std::string& name) {
    const config::PopupEventPlacement* placement = IsPlacementExist(name);
    // Unix seconds, so a change of language or locale cannot misread the last display.
    if (placement && placement->Frequency == config::FrequencyType::INTERVAL_SECONDS)
        engine::Prefs::Current().SetString(GetPrefsKey(name), std::to_string(Now()));
}

// Stored times are found by this exact text; another suffix would make placements look never
// displayed.
std::string OfferPlacementFrequencyTracker::GetPrefsKey(const std::string& name) { return name + "_INTERVAL_SECONDS"; }

int OfferPlacementFrequencyTracker::GetImpressionsCount(const std::string& name) const {
    auto it = _impressionsCount.find(name);
    return it == _impressionsCount.end() ? 0 : it->second;
}

void OfferPlacementFrequencyTracker::IncreaseImpressionsCount(const std::string& name) { ++_impressionsCount[name]; }

int64_t OfferPlacementFrequencyTracker::Now() { return LiveOpsClock::UnixNow(); }

}  // namespace kinloom
