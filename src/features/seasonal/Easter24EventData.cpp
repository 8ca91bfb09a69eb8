/*
 * Reads the egg hunt's settings and reward steps from JSON and answers lookups by town and by
 * step. Parse fills a fresh object and uses its problem text as the verdict: the text stays set on
 * each refusal and is cleared only at the end. ForRun hands out the run's data and gives a failed
 * load its own problem text. Callers should ask IsUsable before they rely on the steps.
 */
#include "features/seasonal/Easter24EventData.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "foundation/config/BuiltInConfig.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Easter24";
constexpr const char* kOff = "the egg hunt stays off";

// Entries that are not objects are dropped, so the steps after one move up an index. The order is
// the list's own: nothing is sorted here.
std::vector<Easter24RewardItem> Steps(const engine::Json& list, std::string_view what) {
    std::vector<Easter24RewardItem> steps;
    for (const auto& s : list) {
        if (!s.is_object()) continue;
        Easter24RewardItem item;
        item.UnlockAtProgress = engine::json::GetInt(s, "UnlockAtProgress");
        item.Reward = SimpleGameItem::FromJson(engine::json::GetObject(s, "Reward"), what);
        steps.push_back(std::move(item));
    }
    return steps;
}

}  // namespace

ChanceConfig Easter24EventData::GetTownChanceConfig(int townId) const {
    const auto& list = TownSpawnConfig.TownChanceConfig;
    if (list.empty()) return {};
    // With 3 entries, town 1 gets the second one, while town 7 and town -1 both get the last.
    if (townId >= 0 && static_cast<size_t>(townId) < list.size()) return list[static_cast<size_t>(townId)];
    return list.back();
}

// The pointer leads into PremiumRewards, so it holds only while that list is left unchanged.
const Easter24RewardItem* Easter24EventData::PremiumAt(int index) const {
    return index >= 0 && static_cast<size_t>(index) < PremiumRewards.size() ? &PremiumRewards[static_cast<size_t>(index)] : nullptr;
}

Easter24EventData Easter24EventData::Parse(std::string_view text, std::string_view name) {
    using namespace engine::json;
    // A new object starts with a problem already set, so a return before the clear below leaves it
    // unusable.
    Easter24EventData d;
    auto doc = builtin_config::ParseObject(text, name, kTag, "egg hunt data");
    if (!doc) {
        d.problem = "not readable";
        return d;
    }
    const engine::Json& j = *doc;
    d.SpawnLevelInterval = GetInt(j, "SpawnLevelInterval");
    d.SpawnMinuteInterval = GetInt(j, "SpawnMinuteInterval");
    d.DailyEggs = GetInt(j, "DailyEggs");
    for (const auto& c : GetArray(GetObject(j, "TownSpawnConfig"), "TownChanceConfig"))
        if (c.is_object()) d.TownSpawnConfig.TownChanceConfig.push_back({GetFloat(c, "SecondChance"), GetFloat(c, "ThirdChance")});
    d.RegularRewards = Steps(GetArray(j, "RegularRewards"), "regular egg hunt reward");
    d.PremiumRewards = Steps(GetArray(j, "PremiumRewards"), "premium egg hunt reward");
    // The values read so far stay in the refused object; only the problem text tells it apart.
    if (d.RegularRewards.empty()) {
        d.problem = "no regular steps";
        engine::Log::Error(kTag, std::string(name) + " has no regular steps; " + kOff);
        return d;
    }
    // A short premium list is no reason to refuse: PremiumAt returns null for the steps it lacks.
    if (d.PremiumRewards.size() < d.RegularRewards.size())
        engine::Log::Warning(kTag, std::string(name) + ": " + std::to_string(d.PremiumRewards.size()) + " premium steps for " +
                                       std::to_string(d.RegularRewards.size()) + " regular ones; the missing ones give nothing");
    d.problem.clear();
    return d;
}

const Easter24EventData& Easter24EventData::ForRun() {
    return builtin_config::ForRun<Easter24EventData>([] {
        Easter24EventData d = builtin_config::Load<Easter24EventData>(kResource, kTag, kOff);
        // The starting text is still there when the load never replaced it. Other problem texts
        // pass through unchanged.
        if (d.problem == "not loaded") d.problem = "missing";
        return d;
    });
}

}  // namespace kinloom
