/*
 * Converts the compact reward record from the live configuration, and to and from JSON. The
 * configuration side rests on LiveOpsSimpleItem, which the bag and list forms reuse; on the JSON
 * side ListFromJson calls FromJson for each object. Input that does not fit becomes a default
 * value or is left out, and the caller gets no error back.
 */
#include "features/stories_skins_shop/SimpleGameItem.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "foundation/config/EconomySchema.h"
#include "game/GameItem.h"
#include "game/GameItemExtension.h"
#include "game/GameItemTypeExtensions.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "SimpleGameItem";

// By number, or by the member's name; none for anything else.
std::optional<GameItemType> ReadType(const engine::Json& v) {
    // A number is tried first and cast as it is, which is how the output of ToJson is read back.
    if (auto number = engine::json::TryInt(v)) return static_cast<GameItemType>(*number);
    // The search by name runs from 0 to TemporaryNoAds, so a member added after that one is found
    // by name only if this bound moves too.
    if (auto name = engine::json::TryString(v))
        for (int i = 0; i <= static_cast<int>(GameItemType::TemporaryNoAds); ++i)
            if (ToString(static_cast<GameItemType>(i)) == *name) return static_cast<GameItemType>(i);
    return std::nullopt;
}

}  // namespace

std::optional<SimpleGameItem> SimpleGameItem::LiveOpsSimpleItem(const config::SimpleGameItem* item) {
    if (!item) return std::nullopt;
    std::optional<int> target;
    if (item->HasTarget()) target = item->Target;
    return SimpleGameItem(GameItemTypeExtensions::ToGameItemType(item->Type), item->Count, target, item->StringTarget);
}

GameItem SimpleGameItem::LiveOpsGameItem(const config::SimpleGameItem* item) {
    return GameItemExtension::ToGameItem(LiveOpsSimpleItem(item));
}

std::vector<SimpleGameItem> SimpleGameItem::LiveOpsSimpleItemList(const std::vector<std::shared_ptr<config::SimpleGameItem>>& items) {
    std::vector<SimpleGameItem> out;
    out.reserve(items.size());
    // Counted by index so that the log line can name the position: of three items with the second
    // null, the first and third are returned and item 1 is logged. Positions in the result may
    // therefore differ from those in the input.
    for (size_t i = 0; i < items.size(); ++i) {
        if (auto converted = LiveOpsSimpleItem(items[i].get()))
            out.push_back(std::move(*converted));
        else
            engine::Log::Warning(kTag, "Item " + std::to_string(i) + " of a configuration list does not resolve; it is left out");
    }
    return out;
}

// Each field is read on its own, so one that does not fit leaves the others intact: a "Type" of
// "Coin", a "Count" of 5 and a "Target" of "x" give five coins without a target, and a warning.
SimpleGameItem SimpleGameItem::FromJson(const engine::Json& j, std::string_view what) {
    SimpleGameItem item;
    if (!j.is_object()) {
        engine::Log::Warning(kTag, std::string(what) + " is not an object; it is read as no item");
        return item;
    }
    if (auto it = j.find("Type"); it != j.end()) {
        if (auto type = ReadType(*it))
            item.Type = *type;
        else
            engine::Log::Warning(kTag, std::string(what) + ": \"Type\" " + engine::json::Dump(*it) + " is neither a number nor an item type; read as None");
    }
    item.Count = engine::json::GetInt(j, "Count");
    // Null passes without a warning because ToJson writes it for an absent target.
    if (auto it = j.find("Target"); it != j.end() && !it->is_null()) {
        if (auto target = engine::json::TryInt(*it))
            item.Target = *target;
        else
            engine::Log::Warning(kTag, std::string(what) + ": \"Target\" is not a number; read as no target");
    }
    item.StringTarget = engine::json::GetString(j, "StringTarget");
    return item;
}

std::vector<SimpleGameItem> SimpleGameItem::ListFromJson(const engine::Json& j, std::string_view what) {
    std::vector<SimpleGameItem> out;
    if (!j.is_array()) {
        if (!j.is_null()) engine::Log::Warning(kTag, std::string(what) + " is not a list; no items are read");
        return out;
    }
    for (const auto& element : j) {
        // Tested here because FromJson would turn such an element into a default item instead of
        // dropping it.
        if (!element.is_object()) {
            engine::Log::Warning(kTag, std::string(what) + ": an element that is not an object is left out");
            continue;
        }
        out.push_back(FromJson(element, what));
    }
    return out;
}

engine::Json SimpleGameItem::ToJson() const {
    engine::Json j = engine::Json::object();
    j["Type"] = static_cast<int>(Type);
    j["Count"] = Count;
    // Tests whether a target is present, not its value, so a target of 0 is written as 0.
    j["Target"] = Target ? engine::Json(*Target) : engine::Json(nullptr);
    j["StringTarget"] = StringTarget;
    return j;
}

}  // namespace kinloom
