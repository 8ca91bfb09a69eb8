/*
 * Turns a JSON text into an ordered list of level keys, dropping single bad entries rather than
 * the whole list.
 */
#include "features/challenges/DailyChallengeLevelList.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "foundation/config/BuiltInConfig.h"
#include "game/progress/LevelAssets.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "DailyChallenge";
}

DailyChallengeLevelList DailyChallengeLevelList::Parse(std::string_view text, std::string_view name) {
    DailyChallengeLevelList list;
    std::optional<engine::Json> doc = builtin_config::ParseObject(text, name, kTag, "daily level list");
    if (!doc) return list;
    for (const engine::Json& entry : engine::json::GetArray(*doc, "Levels")) {
        // The kind is tested first because get<std::string>() throws on a number or an object.
        std::string key = entry.is_string() ? entry.get<std::string>() : std::string();
        if (!LevelAssets::IsLevelKey(key)) {
            engine::Log::Error(kTag, std::string(name) + ": " + entry.dump() + " is no level key; left out");
            continue;
        }
        // Order and repeats are kept, but a dropped entry leaves no gap: if the second of three is
        // bad, the third lands at index 1.
        list.Levels.push_back(std::move(key));
    }
    return list;
}

const DailyChallengeLevelList& DailyChallengeLevelList::Shipped() {
    return builtin_config::ForRun<DailyChallengeLevelList>([] {
        return builtin_config::Load<DailyChallengeLevelList>(DAILY_CHALLENGE_LEVELS, kTag, "no date has a daily challenge");
    });
}

}  // namespace kinloom
