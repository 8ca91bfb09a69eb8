/*
 * Keeps each story's attempts, unlock flag and best stars, and turns them into JSON text and back.
 * Reading takes either a list of stories or the earlier map keyed by id, while writing gives the
 * list, so an earlier record changes form when it is next written. Lookups search the records by
 * id from the front.
 */
#include "features/stories_skins_shop/StoryPersonalData.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "StoryPersonalData";

// The value under `key` when it is there and of the type; a wrong type is logged and counts as missing.
template <class T, class Try>
void ReadIfPresent(const engine::Json& j, const char* key, T& into, Try tryRead) {
    // A missing or mistyped value leaves `into` as it was, so the field keeps its default or its
    // former value.
    auto it = j.find(key);
    if (it == j.end()) return;
    if (auto v = tryRead(*it))
        into = *v;
    else
        engine::Log::Warning(kTag, std::string("\"") + key + "\" " + engine::json::Dump(*it) + " has the wrong type; read as missing");
}

// An element of the earlier map form, keyed by its id.
StoryData FromEarlierForm(const std::string& id, const engine::Json& j) {
    // In the map form the id is the key, not a field of the element.
    StoryData data(id);
    ReadIfPresent(j, "attempts", data.AttemptCount, engine::json::TryInt);
    ReadIfPresent(j, "unlocked", data.IsUnlocked, engine::json::TryBool);
    ReadIfPresent(j, "stars", data.StarCount, engine::json::TryInt);
    return data;
}

}  // namespace

void StoryData::RecordWin(int starCount) {
    ++AttemptCount;
    // A worse win does not lower the result: one star after three leaves three, though the attempt
    // counts.
    StarCount = std::max(StarCount, starCount);
}

engine::Json StoryData::Serialize() const {
    engine::Json j = engine::Json::object();
    j[KeyId] = StoryId;
    j[KeyAttemptCount] = AttemptCount;
    j[KeyIsUnlocked] = IsUnlocked;
    j[KeyStarCount] = StarCount;
    return j;
}

void StoryData::Deserialize(const engine::Json& j) {
    // Anything but an object leaves the story unchanged.
    if (!j.is_object()) return;
    ReadIfPresent(j, KeyId, StoryId, engine::json::TryString);
    ReadIfPresent(j, KeyAttemptCount, AttemptCount, engine::json::TryInt);
    ReadIfPresent(j, KeyIsUnlocked, IsUnlocked, engine::json::TryBool);
    ReadIfPresent(j, KeyStarCount, StarCount, engine::json::TryInt);
}

std::string StoryPersonalData::Serialize() const {
    engine::Json stories = engine::Json::array();
    for (const StoryData& data : _storiesData) stories.push_back(data.Serialize());
    engine::Json j = engine::Json::object();
    j[KeyStories] = std::move(stories);
    return engine::json::Dump(j);
}

void StoryPersonalData::Deserialize(const std::string& value) {
    const engine::Json j = ReadObject(value, "StoryPersonalData");
    auto it = j.find(KeyStories);
    // Without the key the stories already held stay; they are not cleared.
    if (it == j.end()) return;
    // Filled apart and moved in at the end, so the exception below leaves the stories already held
    // untouched.
    std::deque<StoryData> stories;
    if (it->is_array()) {
        for (const auto& element : *it) {
            if (!element.is_object()) {
                engine::Log::Warning(kTag, "A story that is not an object is left out: " + engine::json::Dump(element));
                continue;
            }
            stories.emplace_back(element);
        }
    } else if (it->is_object()) {
        for (const auto& [id, element] : it->items()) {
            if (!element.is_object()) {
                engine::Log::Warning(kTag, "The story " + id + " is not an object; it is left out");
                continue;
            }
            stories.push_back(FromEarlierForm(id, element));
        }
    } else {
        throw std::runtime_error("\"stories\" is neither a list nor a map of stories");
    }
    _storiesData = std::move(stories);
}

StoryData& StoryPersonalData::GetOrCreateData(const std::string& storyId) {
    auto it = std::find_if(_storiesData.begin(), _storiesData.end(), [&](const StoryData& d) { return d.StoryId == storyId; });
    if (it != _storiesData.end()) return *it;
    // Adding at the end of a deque does not move its elements, so references handed out earlier
    // stay valid; Deserialize, which replaces the deque, does end them.
    return _storiesData.emplace_back(storyId);
}

const StoryData* StoryPersonalData::FindData(const std::string& storyId) const {
    auto it = std::find_if(_storiesData.begin(), _storiesData.end(), [&](const StoryData& d) { return d.StoryId == storyId; });
    return it == _storiesData.end() ? nullptr : &*it;
}

int StoryPersonalData::GetCollectedStarCount() const {
    int sum = 0;
    // Each story adds its best result only, so replaying a three-star story adds nothing.
    for (const StoryData& data : _storiesData) sum += data.StarCount;
    return sum;
}

}  // namespace kinloom
