/*
 * Works out level time limits from a remotely configured JSON table and a level's size, and
 * supplies the timer settings with fallbacks. The text is parsed anew on each lookup, the row for
 * the level is picked, and its seconds are multiplied by slots and clues. No state is kept between
 * calls, so a changed remote configuration takes effect at the next call.
 */
#include "app/GenerationStats.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/Json.h"
#include "engine/Log.h"
#include "foundation/config/DataEditor.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "TimeGeneration";

// Null when either the experiment configs or their time-generation record is absent, so each
// caller picks its own fallback. The returned shared pointer keeps the record alive while it is
// read.
std::shared_ptr<config::TimeGenConfig> Remote() {
    const auto& experiments = DataEditor::Configs::ExperimentConfigs;
    return experiments ? experiments->TimeGenerationConfig.Get() : nullptr;
}
}  // namespace

bool TimeGeneration::GetGeneratedStats(const std::string& json, std::vector<GenerationStats>& list) {
    list.clear();
    // No table configured: nothing to tell.
    if (json.empty()) return false;
    std::string error;
    auto parsed = engine::json::Parse(json, &error);
    // One bad row rejects the whole table: rows read before it are cleared too, so a caller never
    // works with half a table.
    auto refuse = [&](const std::string& why) {
        engine::Log::Warning(kTag, "TimeGenerationJson is read as no statistics: " + why);
        list.clear();
        return false;
    };
    if (!parsed) return refuse(error);
    if (!parsed->is_array()) return refuse("not an array");
    for (const auto& row : *parsed) {
        if (!row.is_object()) return refuse("an entry is not an object");
        GenerationStats stats;
        for (auto [key, field] : {std::pair{"Level", &stats.Level}, {"PerPerson", &stats.PerPerson}, {"PerClue", &stats.PerClue}}) {
            auto it = row.find(key);
            // A missing key keeps its 0, so a row without "Level" applies from level 0 on.
            if (it == row.end()) continue;
            auto value = engine::json::TryInt(*it);
            if (!value) return refuse(std::string("\"") + key + "\" is not a whole number");
            *field = *value;
        }
        list.push_back(stats);
    }
    return !list.empty();
}

bool TimeGeneration::GetTimeGenData(const std::string& json, int level, GenerationStats& stats) {
    std::vector<GenerationStats> list;
    if (!GetGeneratedStats(json, list)) return false;
    const GenerationStats* best = nullptr;
    // With rows for levels 1, 10 and 20, level 15 takes row 10. The strict comparison keeps the
    // earlier of two equal rows, and the table need not be sorted.
    for (const auto& entry : list)
        if (entry.Level <= level && (!best || entry.Level > best->Level)) best = &entry;
    if (!best) return false;
    stats = *best;
    return true;
}

bool TimeGeneration::GetTimeGenData(int level, GenerationStats& stats) {
    auto config = Remote();
    return config && GetTimeGenData(config->TimeGenerationJson, level, stats);
}

int TimeGeneration::CalculateDuration(int perPerson, int perClue, int puttableSlots, int clues) {
    // In 64 bits: remote values times counts must not overflow.
    const int64_t sum = int64_t{perPerson} * puttableSlots + int64_t{perClue} * clues;
    // Rounds up to whole tens: 5 x 7 + 3 x 2 = 41 gives 50 / 10 = 5, so 50 seconds. Division
    // truncates toward zero, hence the separate negative branch: -41 gives -40.
    const int64_t tens = sum >= 0 ? (sum + 9) / 10 : -((-sum) / 10);
    return static_cast<int>(std::clamp<int64_t>(tens * 10, INT32_MIN, INT32_MAX));
}

int TimeGeneration::CalculateDuration(int perPerson, int perClue, const kinloom::Level& level) {
    int clues = 0;
    for (const auto& sublevel : level.Sublevels())
        if (sublevel) clues += static_cast<int>(sublevel->Hints().size());
    return CalculateDuration(perPerson, perClue, static_cast<int>(level.GetPuttableSlots().size()), clues);
}

int TimeGeneration::GetReviveDuration() {
    auto config = Remote();
    return config ? config->ReviveSeconds : 30;
}

int TimeGeneration::WrongMoveSeconds() {
    auto config = Remote();
    return config ? config->WrongMoveSeconds : -1;
}

bool TimeGeneration::StartCountImmediately() {
    auto config = Remote();
    return config && config->StartCountImmediately;
}

}  // namespace kinloom
