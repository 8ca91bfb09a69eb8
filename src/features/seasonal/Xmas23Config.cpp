/*
 * Turns the event's JSON text into a configuration and decides whether the event may run. Load
 * fetches the text and hands it to Parse, which reads it over the struct's defaults and lets Check
 * judge the filled result. The verdict travels in problem, so a caller must ask IsUsable first: a
 * refused configuration still carries whatever was read.
 */
#include "features/seasonal/Xmas23Config.h"

#include <nlohmann/json.hpp>

#include <set>

#include "engine/Log.h"
#include "foundation/config/BuiltInConfig.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Xmas23";

// Gives the first problem found, or an empty string when there is none.
std::string Check(const Xmas23Config& c) {
    if (c.snowmanRepo.PartCosts().empty()) return "the price list is empty";
    std::set<std::string> ids;
    for (const auto& part : c.snowmanRepo.GetAllParts()) {
        if (part.PartId.empty()) return "a part has no id";
        if (!IsSnowmanPartKind(part.PartType)) return "the part " + part.PartId + " is of no kind";
        if (!ids.insert(part.PartId).second) return "the part id " + part.PartId + " is there twice";
    }
    // Spare gifts pass, missing ones do not: 2 gifts against the default 10, 20, 30 give "2 gifts
    // for 3 milestones".
    if (c.giftRewards.size() < c.giftMilestones.size())
        return std::to_string(c.giftRewards.size()) + " gifts for " + std::to_string(c.giftMilestones.size()) + " milestones";
    return {};
}

}  // namespace

Xmas23Config Xmas23Config::Parse(std::string_view text, std::string_view name) {
    using namespace engine::json;
    Xmas23Config c;
    auto doc = builtin_config::ParseObject(text, name, kTag, "Christmas event data");
    if (!doc) {
        c.problem = "not readable";
        engine::Log::Error(kTag, std::string(name) + " is not readable; the Christmas event stays off");
        return c;
    }
    const engine::Json& j = *doc;
    // The current member is the fallback, so a missing key keeps the struct's default.
    c.year = GetInt(j, "year", c.year);
    c.startDay = GetInt(j, "startDay", c.startDay);
    c.duration = GetInt(j, "duration", c.duration);
    if (Has(j, "slotInterval")) c.slotIntervalRange = RandomRangeInt::FromJson(GetObject(j, "slotInterval"));
    std::vector<SnowmanPart> parts;
    for (const auto& p : GetArray(j, "parts")) {
        if (!p.is_object()) continue;
        SnowmanPart part;
        part.PartId = GetString(p, "id");
        // An unknown type name stays in the list as None, so Check refuses the data instead of the
        // part vanishing unnoticed.
        part.PartType = ParseSnowmanPartType(GetString(p, "type")).value_or(SnowmanPartType::None);
        part.ShopSprite = GetString(p, "shopSprite");
        // ShopSprite must be read first, as it stands in for a missing partSprite.
        part.PartSprite = GetString(p, "partSprite", part.ShopSprite);
        parts.push_back(std::move(part));
    }
    std::vector<int> costs;
    // An entry that is no integer is dropped and later prices move up: [5, "x", 7] becomes 5, 7.
    for (const auto& v : GetArray(j, "partCosts"))
        if (auto cost = TryInt(v)) costs.push_back(*cost);
    c.snowmanRepo = SnowmanRepo(std::move(parts), std::move(costs));
    if (Has(j, "giftMilestones")) {
        // Cleared so that the authored list replaces the default milestones instead of following
        // them.
        c.giftMilestones.clear();
        for (const auto& v : GetArray(j, "giftMilestones"))
            if (auto m = TryInt(v)) c.giftMilestones.push_back(*m);
    }
    for (const auto& g : GetArray(j, "giftRewards"))
        if (g.is_object()) c.giftRewards.emplace_back(g);
    const engine::Json& gens = GetObject(j, "calendarGenerators");
    c.normalCalendarRewardGenerator = CurrencyItemGenerator::FromJson(GetObject(gens, "normal"));
    c.day24CalendarRewardGenerator = CurrencyItemGenerator::FromJson(GetObject(gens, "day24"));
    c.day25CalendarRewardGenerator = CurrencyItemGenerator::FromJson(GetObject(gens, "day25"));
    // Runs last because it judges the filled lists. An empty result overwrites "not loaded" and so
    // makes the configuration usable.
    c.problem = Check(c);
    if (!c.problem.empty())
        engine::Log::Error(kTag, std::string(name) + " refused: " + c.problem + "; the Christmas event stays off");
    return c;
}

Xmas23Config Xmas23Config::Load(std::string_view resource) {
    auto text = builtin_config::LoadText(resource, kTag, "the Christmas event stays off");
    if (!text) {
        Xmas23Config missing;
        missing.problem = "missing";
        return missing;
    }
    return Parse(*text, resource);
}

}  // namespace kinloom
