#pragma once
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/Json.h"
#include "features/seasonal/EventItem.h"
#include "features/town/TownManagerService.h"
#include "support/FileText.h"

namespace eggtest {

// The first egg of the run's pool lying on a spawn point of a town; none when no egg does.
inline const kinloom::EventItem::PoolState* PlacedEgg() {
    const auto& pool = kinloom::TownManagerService::ItemPoolStates();
    auto it = std::find_if(pool.begin(), pool.end(), [](const kinloom::EventItem::PoolState& s) { return s.Active && s.TownPositionIndex >= 0; });
    return it == pool.end() ? nullptr : &*it;
}

// The hunt's progress as the event record in `data` holds it; null without one.
inline engine::Json SavedProgress(const std::filesystem::path& data) {
    const engine::Json file = engine::Json::parse(testsupport::ReadFile(data / "EventPersonalData.dat"));
    for (const auto& element : engine::Json::parse(file["events"].get<std::string>()))
        if (element["Type"] == 2)
            return engine::Json::parse(engine::Json::parse(element["Data"].get<std::string>())["event_data"].get<std::string>());
    return nullptr;
}

}  // namespace eggtest
