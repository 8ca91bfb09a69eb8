#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/FileText.h"

namespace testsupport {

// One popup offer ("Offer <placement>") for each of `placements`, shown once per request, as many times as
// asked, added to the configuration `doc`.
inline void AddOffers(nlohmann::ordered_json& doc, const std::vector<std::string>& placements) {
    auto& m = doc["models"];
    m["TLOPopupUI"] = nlohmann::ordered_json::array({{{"id", "popup_ui"}, {"Name", "Popup"}, {"Asset", "TLOPopup"}}});
    m["MyStoreItem"] = nlohmann::ordered_json::array(
        {{{"id", "si_fixture"}, {"Name", "Fixture"}, {"Price", {{"Type", 1}, {"Items", {{{"ItemId", "item_coins"}, {"Count", 10}}}}}},
          {"Reward", {{{"ItemId", "item_hammers"}, {"Count", 1}}}}}});
    auto offers = nlohmann::ordered_json::array(), events = nlohmann::ordered_json::array(),
         slots = nlohmann::ordered_json::array(), names = nlohmann::ordered_json::array();
    for (const std::string& p : placements) {
        offers.push_back({{"id", "tlo_" + p}, {"Name", "Offer " + p}, {"StoreItem", "si_fixture"}, {"PopupUI", "popup_ui"}, {"Priority", 1}});
        events.push_back({{"id", "ev_" + p}, {"Name", p}, {"StartTime", 1'000'000'000}, {"Offers", {"tlo_" + p}}});
        slots.push_back({{"id", "pl_" + p}, {"PlacementName", p}, {"Events", {"ev_" + p}}, {"Frequency", 0}, {"MaxPopups", 1},
                         {"SessionLimit", 0}});
        names.push_back("pl_" + p);
    }
    m["OfferTLO"] = offers;
    m["LiveGameEvent"] = events;
    m["PopupEventPlacement"] = slots;
    m["OfferPopupSettings"] = nlohmann::ordered_json::array({{{"id", "offer_popups"}, {"EventPlacements", names}}});
}

// The shipped game configuration with the offers of AddOffers, written to `file`, where the live-ops stand-in
// reads it.
inline void WriteOfferConfig(const std::filesystem::path& file, const std::vector<std::string>& placements) {
    auto doc = nlohmann::ordered_json::parse(ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
    AddOffers(doc, placements);
    WriteFile(file, doc.dump());
}

}  // namespace testsupport
